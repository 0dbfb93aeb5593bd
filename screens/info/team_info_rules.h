// The plain rules of "［ チーム情報 ］" (screens/info/team_info.*): the
// equipment list and its scroll range, the field diagram's places, the
// result pages' marks and counts, the fixed-width digit fields and the tab
// clicks. Records in, numbers out; no windows.
#pragma once

#include <cstdint>

#include "data/records.h"

constexpr int TEAM_INFO_PAGES = 5;
constexpr int TEAM_INFO_ITEMS = 32;
constexpr int TEAM_INFO_ROWS = 5;  // equipment rows on page 4
constexpr int TEAM_INFO_BENCH_PLACES = 7;

// The equipment owned: item k (0..31) when the first byte of the school's
// entry +1070 + 4k is not zero. The owned numbers go to items, ascending;
// returns their count.
int TeamInfo_EquipmentList(const SchoolRecord& school, std::uint8_t items[TEAM_INFO_ITEMS]);
// The scroll bar of page 4: none (false) for five items or fewer, else one of
// range 0 .. count - 5 (into *maximum).
bool TeamInfo_ScrollRange(int count, int* maximum);
// A scroll bar request (SCBAR_LINE_UP .. SCBAR_THUMB) from position with the
// thumb at thumb: the new position clamped into 0..maximum.
int TeamInfo_ScrollTarget(int request, int position, int thumb, int maximum);

// One place of the field diagram: registered slot, player index and the
// plate's top-left corner.
struct TeamInfoPlace {
  int slot;
  int player;
  int x, y;
};
// The places of the registered members in slot order: a slot holding 63 or
// 255, or any other index of 50 or more, is empty; positions 0..8 take their
// fixed places, a higher position the next of the seven bench places (an
// eighth or later bench member has no place). Returns the count.
int TeamInfo_DiagramPlaces(const SchoolRecord& school, TeamInfoPlace out[16]);

// The frame of "team_i\Gstk_pt" for a yearly result code: 2, 3, 4 give
// frames 0, 1, 2; any other code no mark (-1).
int TeamInfo_ResultMark(int code);
// "%d(%d)": the years of the ten results from offset whose code is not 0,
// with the byte at extra in parentheses; the same for the code-4 years.
struct TeamInfoResultCounts {
  int taken_part;
  int titles;
};
TeamInfoResultCounts TeamInfo_CountResults(const SchoolRecord& school, int first_offset);

// A digit field of `digits` places, right-aligned, without leading zeros:
// the digit frames from the left place to the right one, -1 for a blank
// place. A value wider than the field keeps its last digits; a negative
// value shows as 0.
void TeamInfo_DigitField(int value, int digits, int frames[4]);

// The tab clicks: the first click after creation on any tab changes the
// page; later, a click on the tab of the last change does nothing.
struct TeamInfoTabs {
  int page = 0;
  int last_tab = -1;  // none at creation
};
// True when the click changed the page (the screen redraws and plays sound
// effect 1).
bool TeamInfo_ClickTab(TeamInfoTabs& tabs, int tab);
