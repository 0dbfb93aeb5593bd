// The day the walk's road tests play on: a club of eight (four first- and
// four second-years, school 34 of prefecture 12, reputation 500) on a fine
// June Wednesday of practice, and its saving into slot 1 and loading back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "platform/cp932.h"

namespace walkday {

inline void FillClub(GameState& g) {
  g.system.prefecture = 12;
  g.system.school = 34;
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  DateWord d = 0;
  DateWord_SetYear(d, 1);
  DateWord_SetMonth(d, 5);
  DateWord_SetDay(d, 10);
  DateWord_SetWeekday(d, 3);
  g.system.date = d;
  g.system.screen_flags[33] = 1;  // explained before
  g.schedule.first_day_offset = 0;
  for (int i = 0; i < 380; ++i) g.schedule.codes[static_cast<std::size_t>(i)] = 1;
  g.school.prefecture = 12;
  g.school.school = 34;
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

// The school's file and slot 1 written, then the slot loaded back. Call
// with ASSERT_NO_FATAL_FAILURE.
inline void SaveAndLoad() {
  GameState& g = Game_State();
  char name[16];
  Save_MakeSchoolFileName(name, sizeof name, 12, 34);
  ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                   g.team.data()),
            0);
  ASSERT_EQ(Save_SaveGame(1), 0);
  ASSERT_EQ(Save_LoadGame(1), 0);
}

}  // namespace walkday
