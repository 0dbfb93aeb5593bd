// The day the walk's road tests play on: a club of eight (four first- and
// four second-years, school 34 of prefecture 12, reputation 500) on a fine
// June Wednesday of practice.
#pragma once

#include <cstring>
#include <string>

#include "data/game_state.h"
#include "platform/cp932.h"
#include "tests/app/season_club.h"

namespace walkday {

inline void FillClub(GameState& g) {
  seasonclub::SetSeasonDay(g, 1, 5, 10, 3);
  g.system.screen_flags[33] = 1;  // explained before
  seasonclub::PlanPracticeEveryDay(g);
  g.school.first_years = 4;
  g.school.second_years = 4;
  g.school.reputation = 500;
  std::memset(g.school.registered, 63, sizeof g.school.registered);
  for (int i = 0; i < 8; ++i) {
    PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    p.index = static_cast<U8>(i);
    const std::string sj = cp932::FromUtf8("青木");
    std::memcpy(p.family_name, sj.data(), sj.size());
    Player_SetYear(p, static_cast<unsigned>(i / 4));
  }
}

}  // namespace walkday
