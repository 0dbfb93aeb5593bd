// The club the road tests of the director's season commands save and load:
// its school and day in the season, its practice plan and players, each
// step written once for the roads that share it.
#pragma once

#include <cstring>
#include <string>

#include "data/game_state.h"
#include "platform/cp932.h"

namespace seasonclub {

// The own school, school `school` of prefecture `prefecture`, playing the
// season on day `day` of month `month` (both from 0) of year `year`, the
// weekday given.
inline void SetSeasonDay(GameState& g, int year, int month, int day, int weekday, int prefecture = 12,
                         int school = 34) {
  g.system.prefecture = static_cast<U8>(prefecture);
  g.system.school = static_cast<U8>(school);
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  DateWord d = 0;
  DateWord_SetYear(d, static_cast<unsigned>(year));
  DateWord_SetMonth(d, static_cast<unsigned>(month));
  DateWord_SetDay(d, static_cast<unsigned>(day));
  DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
  g.system.date = d;
  g.school.prefecture = static_cast<U8>(prefecture);
  g.school.school = static_cast<U8>(school);
}

// Practice planned on every day of the year.
inline void PlanPracticeEveryDay(GameState& g) {
  g.schedule.first_day_offset = 0;
  for (int i = 0; i < 380; ++i) g.schedule.codes[static_cast<std::size_t>(i)] = 1;
}

// Practice planned on the school days `first` to `end` (not included).
inline void PlanPracticeDays(GameState& g, int first, int end) {
  g.schedule.first_day_offset = 0;
  for (int day = first; day < end; ++day) g.schedule.codes[static_cast<std::size_t>(day)] = 1;
}

// Club player `i` of the team table, his own index and the family name
// given (UTF-8).
inline PlayerRecord& ClubPlayer(GameState& g, int i, const char* family_name) {
  PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
  p.index = static_cast<U8>(i);
  const std::string sj = cp932::FromUtf8(family_name);
  std::memcpy(p.family_name, sj.data(), sj.size());
  return p;
}

// Twelve first years, 青木 all, numbered 1 to 12 and all registered.
inline void FillTwelveFirstYears(GameState& g) {
  g.school.first_years = 12;
  std::memset(g.school.registered, 63, sizeof g.school.registered);
  for (int i = 0; i < 12; ++i) Player_SetUniformNumber(ClubPlayer(g, i, "青木"), static_cast<unsigned>(i + 1));
}

// The practice items a club has before it buys equipment, as the world's
// schools have them, and every player's practice menus all rest.
inline void PracticeAllRest(GameState& g) {
  for (int code = 2; code <= 26; ++code) {
    const bool bought = code == 12 || code == 17 || code == 19 || code == 22;
    Rec_SetU8(g.school, 1038 + static_cast<std::size_t>(code), bought ? 0 : 1);
  }
  for (PlayerRecord& p : g.team) {
    for (int m = 0; m < 5; ++m) p.practice_menu[static_cast<std::size_t>(m)] = 0;
    p.lineup_block = 0;
  }
}

// Twelve healthy, keen players, four a year, numbered 1 to 12 and all
// registered; all are 青木 but player `other`, 江藤.
inline void FillTwelvePlayers(GameState& g, int other) {
  g.school.first_years = 4;
  g.school.second_years = 4;
  g.school.third_years = 4;
  std::memset(g.school.registered, 63, sizeof g.school.registered);
  for (int i = 0; i < 12; ++i) {
    PlayerRecord& p = ClubPlayer(g, i, i == other ? "江藤" : "青木");
    Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
    Player_SetYear(p, static_cast<unsigned>(i / 4));
    Rec_SetU16(p, 91, 300);
    Rec_SetU16(p, 93, 200);
    Rec_SetU16(p, 95, 200);
    Rec_SetU8(p, 103, 255);
    Rec_SetU8(p, 105, 255);
    Rec_SetU8(p, 107, 255);
    Rec_SetU8(p, 109, 100);
    Rec_SetU8(p, 111, 100);
    Rec_SetU8(p, 113, 100);
    Rec_SetU16(p, 115, 500);
  }
}

}  // namespace seasonclub
