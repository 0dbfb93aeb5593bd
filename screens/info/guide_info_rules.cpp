/*
 * Works out which tournament the guide shows and fills the screen's own entrant records, then
 * answers its paging, scrolling, hit-area and featured-player questions. Guide_LoadEntrants does
 * the file work: it compares the stored year marker with the current stamp, reads the school
 * files, makes up a season where the marker is stale, and moves the marker. The entrant count, 32
 * or 49, selects the guide kind throughout, and both kinds share one 16-bit marker. Guide_Featured
 * needs the valid flags that the load sets, so it has to run after it.
 */
#include "screens/info/guide_info_rules.h"

#include <algorithm>
#include <cstring>

#include "app/shell/scroll_bar.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/lineup.h"
#include "data/school_file.h"
#include "data/team_guide.h"

int Guide_EntrantCount(std::uint32_t date) {
  const unsigned month = DateWord_Month(date);
  return month == 1 || month == 2 ? 32 : 49;
}

int Guide_Edition(int entrant_count, int game_year) { return game_year + (entrant_count == 32 ? 73 : 83); }

// A marker of 1206 gives 12 for the 32-school guide and 6 for the other.
int Guide_MarkerDigits(std::uint16_t marker, int entrant_count) {
  return entrant_count == 32 ? marker / 100 : marker % 100;
}

std::uint16_t Guide_MarkerWith(std::uint16_t marker, int entrant_count, int year_plus_one) {
  if (entrant_count == 32) {
    // The hundreds hold at most 655 in 16 bits; a game never gets there.
    const int hundreds = std::clamp(year_plus_one, 0, 654);
    // With 654 as the ceiling the largest result is 65499, so the other kind's two digits still
    // fit in 16 bits.
    return static_cast<std::uint16_t>(hundreds * 100 + marker % 100);
  }
  // The second modulo folds a negative remainder back into 0..99, so -1 is stored as 99. Marker
  // 1203 with year_plus_one 6 becomes 1206.
  return static_cast<std::uint16_t>(marker / 100 * 100 + ((year_plus_one % 100) + 100) % 100);
}

// Limits the year in the same way as Guide_MarkerWith, so a marker just written compares equal:
// game year 99 gives stamp 0 for 49 schools, and the stored digits are 0 too.
int Guide_YearStamp(int entrant_count, int game_year) {
  const int stamp = game_year + 1;
  return entrant_count == 32 ? std::clamp(stamp, 0, 654) : stamp % 100;
}

GuideLoadReport Guide_LoadEntrants(GuideEntrantArrays& arrays, int entrant_count) {
  GameState& game = Game_State();
  const int count = std::clamp(entrant_count, 0, GUIDE_MAX_ENTRANTS);
  const int game_year = static_cast<int>(DateWord_Year(game.system.date));
  const std::uint16_t marker = Rec_U16(game.system, GUIDE_STATS_MARKER);
  // Decided once, before the loop, from the marker as it stood, so the whole field is either
  // refreshed or left alone.
  const bool refresh = Guide_MarkerDigits(marker, count) != Guide_YearStamp(count, game_year);
  GuideLoadReport report;
  for (int i = 0; i < GUIDE_MAX_ENTRANTS; ++i) {
    MatchTeamSlot& e = arrays.entrant[static_cast<std::size_t>(i)];
    // Entries past count are cleared as well, so a 32-school load leaves nothing of an earlier
    // 49-school one.
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    arrays.valid[static_cast<std::size_t>(i)] = false;
    arrays.read[static_cast<std::size_t>(i)] = false;
    if (i >= count) continue;
    const int prefecture = game.taikai.prefecture[i];
    const int number = static_cast<std::int16_t>(game.taikai.school[i]);
    char name[16];
    if (Save_MakeSchoolFileName(name, sizeof name, prefecture, number) != 0) continue;
    arrays.valid[static_cast<std::size_t>(i)] = true;
    std::uint8_t flag = 0;
    const bool read = Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, &flag, &e.school, &e.director,
                                          e.managers.data(), e.team.data()) == 0;
    arrays.read[static_cast<std::size_t>(i)] = read;
    if (read) ++report.read;
    // The file was still read above, so the director, managers and team come from it; only the
    // school record is replaced, even when the read failed.
    if (prefecture == game.school.prefecture && number == game.school.school) {
      // The own school shows its live record and is never made up.
      e.school = game.school;
      continue;
    }
    if (!read) continue;
    Lineup_AutoSelectMembers(e.team.data(), e.school, e.director);
    if (!refresh) continue;
    Guide_GenerateEntrantStats(e.school, e.team.data(), count);
    ++report.fabricated;
    // Only the managers and players in use are written, and the byte lengths below follow from
    // these counts.
    const int managers = std::min<int>(e.school.manager_count, SCHOOL_MANAGERS);
    const int players = std::min(School_PlayerCount(e.school), TEAM_PLAYERS);
    if (Save_UpdateSchoolFile(1, DATA_FOLDER_GAME, &flag, &e.school, sizeof(SchoolRecord), &e.director,
                              sizeof(DirectorRecord), e.managers.data(),
                              managers * static_cast<int>(sizeof(ManagerRecord)), e.team.data(),
                              players * static_cast<int>(sizeof(PlayerRecord)), 1) != 0) {
      ++report.failed_writes;
    }
  }
  Rec_SetU16(game.system, GUIDE_STATS_MARKER, Guide_MarkerWith(marker, count, game_year + 1));
  return report;
}

// Only the sign of step counts, and 0 moves forward.
int Guide_StepPage(int page, int entrant_count, int step) {
  if (step < 0) return page <= 0 ? entrant_count : page - 1;
  return page >= entrant_count ? 0 : page + 1;
}

int Guide_ScrollTarget(int request, int position, int thumb) {
  int target = position;
  switch (request) {
    case SCBAR_LINE_UP: target = position - 1; break;
    case SCBAR_LINE_DOWN: target = position + 1; break;
    case SCBAR_PAGE_UP: target = position - GUIDE_CARDS; break;
    case SCBAR_PAGE_DOWN: target = position + GUIDE_CARDS; break;
    case SCBAR_THUMB: target = thumb; break;
    default: break;
  }
  // Paging down from 10 asks for 14 and lands on 12; an unknown request keeps the position, still
  // clamped.
  return std::clamp(target, 0, GUIDE_LIST_POSITIONS);
}

// Entry 30 falls in the second column, sixth row: x 480, y 118.
GuideSpot Guide_EntrantSpot(int i) { return GuideSpot{328 + (i / 25) * 152, 43 + (i % 25) * 15, 148, 14}; }

GuideFeatured Guide_Featured(const SystemRecord& system, const GuideEntrantArrays& arrays, int entrant_count) {
  GuideFeatured f;
  if (Rec_U8(system, 0x5c) == GUIDE_NO_FEATURE) return f;
  const int entrant = Rec_U16(system, 0x5d);
  const int player = Rec_U8(system, 0x5f);
  const int category = Rec_I32(system, 0x64);
  const int phrase = Rec_I32(system, 0x68);
  const int goal = Rec_I32(system, 0x6c);
  // The range tests on entrant come first because they guard the index into valid. Nothing is
  // copied into f until every test has passed, so the caller gets a complete feature or the
  // defaults.
  if (entrant >= entrant_count || entrant >= GUIDE_MAX_ENTRANTS || !arrays.valid[static_cast<std::size_t>(entrant)] ||
      player >= TEAM_PLAYERS || category < 0 || category > 3 || phrase < 0 || phrase >= 60 || goal < 0 || goal >= 20) {
    return f;
  }
  f.entrant = entrant;
  f.player = player;
  f.category = category;
  f.phrase = phrase;
  f.goal = goal;
  return f;
}

int Guide_PhotoFrame(const SchoolRecord& school, int category) {
  // Values of 11 and above all give group 1: 25 / 11 is 2, clamped to 1, and with category 2 the
  // frame is 5.
  const int group = std::clamp(Rec_U16(school, 62) / 11, 0, 1);
  return group + 2 * std::clamp(category, 0, 3);
}
