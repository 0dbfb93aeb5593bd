// The plain rules of the tournament guide "［ 大会ガイド ］"
// (screens/info/guide_info.*): which tournament it shows, the screen's own
// copies of the entrants read from their school files, the yearly
// statistics marker, the page and list steps, the entrant hot spots and the
// featured player chosen by the survey. Records and files, no windows.
#pragma once

#include <array>
#include <cstdint>

#include "data/match_teams.h"
#include "data/records.h"

constexpr int GUIDE_MAX_ENTRANTS = 49;
constexpr int GUIDE_LIST_POSITIONS = 12;  // the player list shows slots p .. p + 3, p in 0..12
constexpr int GUIDE_CARDS = 4;
// u16 of the SystemRecord: game year + 1 of the last statistics refresh,
// in the hundreds for the 32-school guide, in the last two digits for the
// 49-school guide.
constexpr std::size_t GUIDE_STATS_MARKER = 0x8211;
// The survey's "no featured player" (the prefecture byte of the feature).
constexpr int GUIDE_NO_FEATURE = 255;

// The screen's own records of the entrants, distinct from the survey's.
struct GuideEntrantArrays {
  std::array<MatchTeamSlot, GUIDE_MAX_ENTRANTS> entrant{};
  // False for an entry whose prefecture or school number makes no file name:
  // no plate, an empty page.
  std::array<bool, GUIDE_MAX_ENTRANTS> valid{};
  // True where the school file was read.
  std::array<bool, GUIDE_MAX_ENTRANTS> read{};
};

// 32 entrants in February and March (month field 1 or 2), else 49.
int Guide_EntrantCount(std::uint32_t date);
// The tournament's edition: game year + 73 (32 schools) or + 83.
int Guide_Edition(int entrant_count, int game_year);
// The marker digits of a guide kind, and the marker with them set to
// year_plus_one (kept to two digits for the 49-school kind) and the other
// kind's digits kept.
int Guide_MarkerDigits(std::uint16_t marker, int entrant_count);
std::uint16_t Guide_MarkerWith(std::uint16_t marker, int entrant_count, int year_plus_one);
// The year stamp a guide kind compares with its digits.
int Guide_YearStamp(int entrant_count, int game_year);

// What a load did.
struct GuideLoadReport {
  int read = 0;        // school files read
  int fabricated = 0;  // entrants given a made-up season (and written back)
  int failed_writes = 0;
};
// Reads entrant i (0 .. count - 1) of the game's TaikaiRecord from its school
// file in the game folder into arrays; the user's own school takes the live
// SchoolRecord; every other entrant has its members chosen and, on the first
// load of the year for this guide kind, a made-up season, which is written
// back to its school file (flag byte and record marks as read) so that later
// loads show the same figures. Then moves this kind's marker digits.
GuideLoadReport Guide_LoadEntrants(GuideEntrantArrays& arrays, int entrant_count);

// Back (-1) and next (+1) between the overview (0) and the school pages
// 1..count: back from the overview goes to the last entrant, next from the
// last entrant to the overview.
int Guide_StepPage(int page, int entrant_count, int step);
// A scroll bar request (SCBAR_LINE_UP .. SCBAR_THUMB) on the player list:
// the new position clamped into 0..12.
int Guide_ScrollTarget(int request, int position, int thumb);
// The hot spot of entry i of the overview's list: 148 x 14, 25 to a column.
struct GuideSpot {
  int x, y, width, height;
};
GuideSpot Guide_EntrantSpot(int i);

// The featured player as the survey left it, checked against this guide:
// entrant -1 when there is none (prefecture byte 255), or when the entrant
// index, player, phrase or goal is out of range for the guide shown.
struct GuideFeatured {
  int entrant = -1;
  int player = -1;
  int category = 0;  // 0 batting, 1 pitching, 2 fielding, 3 running
  int phrase = 0;    // 0..59, text 49 + phrase
  int goal = 0;      // 0..19, text 109 + goal
};
GuideFeatured Guide_Featured(const SystemRecord& system, const GuideEntrantArrays& arrays, int entrant_count);
// The frame of "guide\TGPHOT": the uniform group (u16 +62 of the featured
// school / 11, 0 or 1) plus twice the screen category.
int Guide_PhotoFrame(const SchoolRecord& school, int category);
