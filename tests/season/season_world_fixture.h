// A new season game for whole-year runs (the year test and the year
// benchmark): every prefecture's database filled, the user's school a
// generated club with school people and the five alumni of an established
// club, practice planned on every free day, April 1 of year 0 (a Sunday),
// and the school files of the user's prefecture in the game folder.
#pragma once

#include <cstdint>

#include "data/alumni.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/gen_staff.h"
#include "data/school_file.h"
#include "data/school_people.h"
#include "media/random.h"
#include "season/calendar/calendar.h"

namespace seasontest {

struct SeasonWorld {
  std::int32_t seed = 1;
  int prefecture = 13;       // the user's; the user's school is its school 0
  int own_schools = 8;       // schools of the user's prefecture
  int other_schools = 4;     // schools of every other prefecture
  U8 second_years = 9;       // of every database school
  U8 third_years = 8;
  // The user's school before its club is generated (-1 keeps the database's).
  int own_managers = -1;
  int own_second_years = -1;
  int own_third_years = -1;
  bool varied_practice_menus = false;  // every player's five entries differ
  // The other schools' files: copies of the user's club, or empty clubs.
  bool files_copy_own_club = false;
  bool write_own_file = false;  // the user's school's file too
  // The day and the club's situation, for the command screens' scenes
  // (each applied after the club is generated; -1 / false leaves it).
  int month = 3;                // 0 = January; April
  int day = 0;                  // of the month, from 0
  int weather = 0;              // 0 fine, 1 rain, 2 snow
  int female_managers = -1;     // the first n club managers female, the others male
  int absent_players = 0;       // the last n club players absent
  int skipping_players = 0;     // the first n club players skipping practice
  int captain = -1;             // the club player who is captain
  bool boys_only = false;       // every person of the school male
  int reputation = -1;          // the own school's, 0..999
};

// The game records of a new game (every record cleared first, then the
// generator seeded).
inline void NewSeasonGame(const SeasonWorld& w) {
  Game_Reset();
  Rand_Seed(w.seed);
  GameState& g = Game_State();
  for (int p = 0; p < PREFECTURES; ++p) {
    g.prefectures[static_cast<std::size_t>(p)].school_count =
        static_cast<U8>(p == w.prefecture ? w.own_schools : w.other_schools);
    for (int s = 0; s < SCHOOLS_PER_PREFECTURE; ++s) {
      SchoolRecord& r = g.school_db[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
      r.prefecture = static_cast<U8>(p);
      r.school = static_cast<U8>(s);
      r.strength = static_cast<U8>(s % 7);
      r.manager_count = 2;
      r.second_years = w.second_years;
      r.third_years = w.third_years;
    }
  }
  g.system.prefecture = static_cast<U8>(w.prefecture);
  g.system.school = 0;
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  g.school = g.school_db[static_cast<std::size_t>(w.prefecture)][0];
  if (w.own_managers >= 0) g.school.manager_count = static_cast<U8>(w.own_managers);
  if (w.own_second_years >= 0) g.school.second_years = static_cast<U8>(w.own_second_years);
  if (w.own_third_years >= 0) g.school.third_years = static_cast<U8>(w.own_third_years);
  Gen_GenerateSchool(g.school, g.director, g.managers.data(), g.team.data());
  Gen_GeneratePlayers(kGenIntake, 0, 0, g.team.data(), g.school, g.director);
  if (w.varied_practice_menus) {
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
      for (int e = 0; e < 5; ++e) {
        g.team[static_cast<std::size_t>(i)].practice_menu[e] = static_cast<U16>(1 + (i + 7 * e) % 26);
      }
    }
  }
  Gen_GenerateKounai(g.kounai, g.school, kKounaiNewGame);
  Gen_MakeInitialAlumni(g.alumni, g.school, g.director);
  g.schedule.first_day_offset = 0;
  Cal_BuildDayMarks(g.schedule);
  for (int c = 0; c < SCHEDULE_CELLS; ++c) {
    if (g.schedule.codes[c] == 0) g.schedule.codes[c] = 1 + c % 4;
  }
  DateWord d = 0;
  DateWord_SetMonth(d, static_cast<unsigned>(w.month));
  DateWord_SetDay(d, static_cast<unsigned>(w.day));
  DateWord_SetWeather(d, static_cast<unsigned>(w.weather));
  g.system.date = d;
  if (w.female_managers >= 0) {
    for (int i = 0; i < SCHOOL_MANAGERS; ++i) {
      Manager_SetFemale(g.managers[static_cast<std::size_t>(i)], i < w.female_managers ? 1u : 0u);
    }
  }
  const int club = School_PlayerCount(g.school);
  for (int i = 0; i < w.absent_players && i < club; ++i) {
    Player_SetAbsent(g.team[static_cast<std::size_t>(club - 1 - i)], 1);
  }
  for (int i = 0; i < w.skipping_players && i < club; ++i) {
    PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    p.flags = static_cast<U8>(p.flags | 0x80);  // the skipping flag
  }
  if (w.captain >= 0 && w.captain < club) {
    for (int i = 0; i < club; ++i) Player_SetCaptain(g.team[static_cast<std::size_t>(i)], i == w.captain ? 1u : 0u);
  }
  if (w.boys_only) {
    for (PlayerRecord& p : g.kounai) p.sex = 0;
  }
  if (w.reputation >= 0) g.school.reputation = static_cast<U16>(w.reputation);
}

// The club world the app roads play in: eight schools of prefecture 13, a
// club of three managers, twelve second- and nine third-years, its school
// file written and copied among the others.
inline SeasonWorld ClubWorld(std::int32_t seed) {
  SeasonWorld w;
  w.seed = seed;
  w.prefecture = 13;
  w.own_schools = 8;
  w.own_managers = 3;
  w.own_second_years = 12;
  w.own_third_years = 9;
  w.files_copy_own_club = true;
  w.write_own_file = true;
  return w;
}

// The school files of the user's prefecture in the game folder.
inline void WriteSeasonSchoolFiles(const SeasonWorld& w) {
  GameState& g = Game_State();
  const std::uint8_t flag = 0;
  for (int s = w.write_own_file ? 0 : 1; s < w.own_schools; ++s) {
    SchoolRecord school =
        s == 0 ? g.school : g.school_db[static_cast<std::size_t>(w.prefecture)][static_cast<std::size_t>(s)];
    DirectorRecord director{};
    ManagerTable managers{};
    TeamBlock players{};
    if (w.files_copy_own_club) {
      director = g.director;
      managers = g.managers;
      players = g.team;
    }
    Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, &school, sizeof school, &director, sizeof director,
                          managers.data(), sizeof managers, players.data(), sizeof players, s == 0 ? 1 : 0);
  }
}

}  // namespace seasontest
