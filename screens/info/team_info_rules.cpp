/*
 * Turns bytes of a school record into the lists, places, counts and frame numbers that the team
 * information pages show. Nothing is kept between calls: results go into arrays or structs of the
 * caller, and the tab state is the caller's too. The equipment count sets the scroll range, and
 * the maximum of that range bounds the scroll target.
 */
#include "screens/info/team_info_rules.h"

#include <algorithm>

#include "app/shell/scroll_bar.h"

namespace {

constexpr int kEmptySlot = 63;
constexpr int kNoneSlot = 255;

struct Place {
  int x, y;
};
constexpr Place kFieldPlaces[9] = {{400, 228}, {400, 268}, {480, 180}, {480, 140}, {324, 180},
                                   {324, 140}, {324, 92},  {400, 52},  {480, 92}};
constexpr Place kBenchPlaces[TEAM_INFO_BENCH_PLACES] = {{326, 331}, {326, 351}, {326, 371}, {326, 391},
                                                        {478, 331}, {478, 351}, {478, 371}};

}  // namespace

int TeamInfo_EquipmentList(const SchoolRecord& school, std::uint8_t items[TEAM_INFO_ITEMS]) {
  int count = 0;
  for (int k = 0; k < TEAM_INFO_ITEMS; ++k) {
    if (Rec_U8(school, static_cast<std::size_t>(1070 + 4 * k)) != 0) items[count++] = static_cast<std::uint8_t>(k);
  }
  // The tail is cleared to 0, which is also a valid item number, so only the returned count tells
  // where the list ends.
  for (int k = count; k < TEAM_INFO_ITEMS; ++k) items[k] = 0;
  return count;
}

bool TeamInfo_ScrollRange(int count, int* maximum) {
  if (maximum) *maximum = std::max(0, count - TEAM_INFO_ROWS);
  return count > TEAM_INFO_ROWS;
}

int TeamInfo_ScrollTarget(int request, int position, int thumb, int maximum) {
  int target = position;
  switch (request) {
    case SCBAR_LINE_UP: target = position - 1; break;
    case SCBAR_LINE_DOWN: target = position + 1; break;
    case SCBAR_PAGE_UP: target = position - TEAM_INFO_ROWS; break;
    case SCBAR_PAGE_DOWN: target = position + TEAM_INFO_ROWS; break;
    case SCBAR_THUMB: target = thumb; break;
    default: break;
  }
  // The inner max keeps the upper bound from falling below 0, because std::clamp needs ordered
  // bounds. With maximum 3, a page down from 1 asks for 6 and gives 3.
  return std::clamp(target, 0, std::max(0, maximum));
}

int TeamInfo_DiagramPlaces(const SchoolRecord& school, TeamInfoPlace out[16]) {
  int count = 0;
  int bench = 0;
  for (int slot = 0; slot < 16; ++slot) {
    const int player = Rec_U8(school, static_cast<std::size_t>(984 + slot));
    if (player == kEmptySlot || player == kNoneSlot || player >= TEAM_PLAYERS) continue;
    const int position = Rec_U8(school, static_cast<std::size_t>(1000 + slot));
    Place at{};
    if (position <= 8) {
      at = kFieldPlaces[position];
    } else {
      // The loop goes on past a full bench, since a later slot may still hold a field position.
      if (bench >= TEAM_INFO_BENCH_PLACES) continue;
      at = kBenchPlaces[bench++];
    }
    out[count++] = TeamInfoPlace{slot, player, at.x, at.y};
  }
  return count;
}

int TeamInfo_ResultMark(int code) { return code >= 2 && code <= 4 ? code - 2 : -1; }

TeamInfoResultCounts TeamInfo_CountResults(const SchoolRecord& school, int first_offset) {
  TeamInfoResultCounts c{0, 0};
  for (int i = 0; i < 10; ++i) {
    const int code = Rec_U8(school, static_cast<std::size_t>(first_offset + i));
    if (code != 0) ++c.taken_part;
    if (code == 4) ++c.titles;
  }
  return c;
}

void TeamInfo_DigitField(int value, int digits, int frames[4]) {
  digits = std::clamp(digits, 1, 4);
  for (int i = 0; i < 4; ++i) frames[i] = -1;
  int v = std::max(0, value);
  // Digits are written from the right, and the zero test comes after the write, so a value of 0
  // still shows one digit. With three digits, 7 gives -1, -1, 7 and 1234 gives 2, 3, 4.
  for (int place = digits - 1; place >= 0; --place) {
    frames[place] = v % 10;
    v /= 10;
    if (v == 0) break;
  }
}

bool TeamInfo_ClickTab(TeamInfoTabs& tabs, int tab) {
  if (tab < 0 || tab >= TEAM_INFO_PAGES || tab == tabs.last_tab) return false;
  tabs.page = tab;
  tabs.last_tab = tab;
  return true;
}
