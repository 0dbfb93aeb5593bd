/*
 * Holds the rules behind the player screens as plain functions without windows: which players a
 * list mode shows, how items map to columns, how statistics become text, and how the two-box menu
 * for choosing columns behaves. In that menu a SortModel is filled by Sortmenu_Fill, changed by
 * click, hover, move and shift calls, and turned back into a list row by Sortmenu_WriteRow, with
 * the chosen items in box 1 and the rest in box 0. The menu functions record what to redraw in the
 * repaint flags and leave the painting to their caller.
 */
#include "screens/info/player_rules.h"

#include <cstdio>
#include <cstring>

#include "media/util.h"
#include "platform/cp932.h"

// ---- The player list -------------------------------------------------------

namespace player_rules {
namespace {

int Grade(const PlayerRecord& p) { return static_cast<int>((p.body_word >> 2) & 3); }
int Position(const PlayerRecord& p) { return p.position_type >> 4; }
int Number(const PlayerRecord& p) { return p.uniform_word >> 11; }

}  // namespace
}  // namespace player_rules

// Modes 2 and 3 list a player whatever lineup_block holds; the other valid modes also need it to
// be 0. Positions split into 0 for pitchers, 1 for catchers, 2 to 5 for infielders and 6 to 8 for
// outfielders, in line with the tab words.
int DataWnd_ModeLists(int mode, const PlayerRecord& p) {
  const bool available = p.lineup_block == 0;
  const int pos = player_rules::Position(p);
  switch (mode) {
    case 0:
    case 9:
    case 10:
      return available;
    case 1:
      return player_rules::Grade(p) == 2 && available;
    case 2:
      return player_rules::Grade(p) == 1;
    case 3:
      return player_rules::Grade(p) == 0;
    case 4:
      return player_rules::Number(p) != 0 && available;
    case 5:
      return pos == 0 && available;
    case 6:
      return pos == 1 && available;
    case 7:
      return pos >= 2 && pos <= 5 && available;
    case 8:
      return pos >= 6 && pos <= 8 && available;
    default:
      return 0;
  }
}

// The tests run in rising order and each relies on the ones before it. Items 5 and 11 go to
// columns elsewhere, so the items after them close up: 6 becomes 5, 12 becomes 10 and 37 becomes
// 35, while 38 becomes 37 because column 36 is not given out. An item outside 0 to 67 gives -1.
int DataWnd_ItemColumn(int item) {
  if (item < 0 || item > 67) return -1;
  if (item == 0) return 0;
  if (item == 1) return 71;
  if (item <= 4) return item;
  if (item == 5) return 65;
  if (item <= 10) return item - 1;
  if (item == 11) return 64;
  if (item <= 37) return item - 2;
  if (item <= 64) return item - 1;
  return item + 25;  // 65, 66, 67 -> 90, 91, 92
}

int DataWnd_RowColumns(const std::uint8_t row[LIST_ROW_BYTES], int out[LIST_ROW_BYTES]) {
  std::uint8_t clean[LIST_ROW_BYTES];
  ListColumns_Clean(row, clean);
  int n = 0;
  for (std::uint8_t b : clean) {
    if (b != LIST_NO_ITEM) out[n++] = DataWnd_ItemColumn(b);
  }
  return n;
}

// The first tab takes the pixels left over by the division, so the tabs fill the width exactly.
// With 11 tabs in 640 pixels, w is 58 and r is 2: tab 0 is 60 wide, tab 1 starts at 60 and tab 10
// at 582, ending at 640.
void DataWnd_TabPlace(int client_width, int tab, int* x, int* width) {
  const int w = client_width / DATAWND_TABS;
  const int r = client_width % DATAWND_TABS;
  *x = tab == 0 ? 0 : w + r + (tab - 1) * w;
  *width = tab == 0 ? w + r : w;
}

const char* DataWnd_ModeWord(int mode) {
  static const char* const kWords[DATAWND_TABS] = {"全員", "３年",   "２年",   "１年",     "スタメン", "投手",
                                                   "捕手", "内野手", "外野手", "投手成績", "打者成績"};
  return mode >= 0 && mode < DATAWND_TABS ? Sj(kWords[mode]) : nullptr;
}

// ---- The player detail screen ----------------------------------------------

int DataDetail_TakeList(const std::uint8_t list[DETAIL_LIST], int array_count, std::uint8_t out[DETAIL_LIST]) {
  // Filling out first means it must not be the same array as list. Entries that are 0xFF or not
  // below array_count are dropped and the rest close up: with a count of 5, a list starting 4,
  // 0xFF, 1, 9 and then all 0xFF gives 4, 1 and returns 2.
  std::memset(out, 0xFF, DETAIL_LIST);
  int n = 0;
  for (int i = 0; i < DETAIL_LIST; ++i) {
    if (list[i] != 0xFF && list[i] < array_count) out[n++] = list[i];
  }
  return n;
}

const char* DataDetail_Caption(int kind) {
  static const char* const kCaptions[DATAWND_TABS] = {
      "［ 選手詳細情報（全員）］",     "［ 選手詳細情報（３年）］",    "［ 選手詳細情報（２年）］",
      "［ 選手詳細情報（１年）］",     "［ 選手詳細情報（ｽﾀﾒﾝ）］",    "［ 選手詳細情報（投手）］",
      "［ 選手詳細情報（捕手）］",     "［ 選手詳細情報（内野手）］",  "［ 選手詳細情報（外野手）］",
      "［ 選手詳細情報（投手成績）］", "［ 選手詳細情報（打者成績）］"};
  return kind >= 0 && kind < DATAWND_TABS ? Sj(kCaptions[kind]) : nullptr;
}

int DataDetail_ClampPosition(int position, int count) {
  if (count <= 0 || position < 0) return 0;
  return position >= count ? count - 1 : position;
}

int DataDetail_Step(int position, int count, int step) {
  if (count <= 0) return 0;
  // The remainder of a negative number is negative in C++, hence the added count and second
  // remainder: from position 0 of 5, a step of -1 gives -1, then 4.
  return ((position + step) % count + count) % count;
}

int DataDetail_FirstPage(const PlayerRecord& player) { return player_rules::Position(player) == 0 ? 0 : 1; }

// An inning is three outs, and the odd outs follow a backslash: 17 outs print as 5\2 and 18 as 6.
// out needs room for 24 bytes.
void DataDetail_FormatInnings(char* out, std::uint32_t outs) {
  if (outs % 3 == 0) {
    std::snprintf(out, 24, "%lu", static_cast<unsigned long>(outs / 3));
  } else {
    std::snprintf(out, 24, "%lu\\%lu", static_cast<unsigned long>(outs / 3), static_cast<unsigned long>(outs % 3));
  }
}

// The text has a fixed width of four characters: a ratio of 50 is padded to .050, and 1000 or more
// becomes 1.00. out needs room for 16 bytes.
void DataDetail_FormatAverage(char* out, std::uint32_t hits, std::uint32_t at_bats) {
  const std::int32_t ratio = Calc_Ratio(hits, at_bats, 3, 1);
  if (ratio >= 1000) {
    std::snprintf(out, 16, "1.00");
  } else if (ratio <= 0) {
    std::snprintf(out, 16, ".000");
  } else {
    std::snprintf(out, 16, ".%03lu", static_cast<unsigned long>(ratio));
  }
}

// Earned runs per nine innings, which are 27 outs, with the ratio taken as hundredths: 8 runs over
// 72 outs is 216 / 72 = 3, so 300 prints as 3.00.
void DataDetail_FormatEra(char* out, std::uint32_t earned_runs, std::uint32_t outs) {
  const auto v = static_cast<std::uint32_t>(Calc_Ratio(earned_runs * 27u, outs, 2, 1));
  std::snprintf(out, 16, "%lu.%02lu", static_cast<unsigned long>(v / 100), static_cast<unsigned long>(v % 100));
}

// ---- The display-selection menu ---------------------------------------------

namespace player_rules {
namespace {

bool Selected(int state) { return state == SORT_SELECTED || state == SORT_SELECTED_HOVER; }
bool Movable(int state) { return state == SORT_NORMAL || state == SORT_HOVER; }
bool FixedItem(int item) { return item == 0 || item == 1 || item == 2 || item == DISPLAY_ITEM_SEPARATOR; }

// Empty slots are given SORT_FIXED, which is what keeps clicks, hovering and shifts from acting on
// them.
void ClearBox(SortBox& b) {
  for (int i = 0; i < SORT_SLOTS; ++i) {
    b.item[i] = -1;
    b.state[i] = SORT_FIXED;
    b.repaint[i] = 1;
  }
  b.count = 0;
  b.first = 0;
  b.anchor = -1;
}

void MarkAll(SortBox& b) { std::memset(b.repaint, 1, sizeof b.repaint); }

// One past the last slot that holds an item.
int End(const SortBox& b) {
  int end = 0;
  for (int i = 0; i < SORT_SLOTS; ++i) {
    if (b.item[i] != -1) end = i + 1;
  }
  return end;
}

// Where an item moved into the box goes: after its last item, or in the
// first empty slot when the last slot is taken.
int FreeSlot(const SortBox& b) {
  const int end = End(b);
  if (end < SORT_SLOTS) return end;
  for (int i = 0; i < SORT_SLOTS; ++i) {
    if (b.item[i] == -1) return i;
  }
  return -1;
}

void ClearSelection(SortBox& b) {
  for (int i = 0; i < SORT_SLOTS; ++i) {
    if (b.state[i] == SORT_SELECTED) b.state[i] = SORT_NORMAL, b.repaint[i] = 1;
    if (b.state[i] == SORT_SELECTED_HOVER) b.state[i] = SORT_HOVER, b.repaint[i] = 1;
  }
}

// Does not look for SORT_FIXED itself, so callers have to test it first or a fixed or empty slot
// would become selected.
void Select(SortBox& b, int slot) {
  b.state[slot] = b.state[slot] == SORT_HOVER ? SORT_SELECTED_HOVER : SORT_SELECTED;
  b.repaint[slot] = 1;
}

}  // namespace
}  // namespace player_rules

void Sortmenu_Clear(SortModel& m) {
  player_rules::ClearBox(m.box[0]);
  player_rules::ClearBox(m.box[1]);
}

// Puts the row's items in the right box and the items below the separator number that it lacks in
// the left box, in rising order. A value out of range leaves an empty slot that is not counted.
// After item 2 a fixed separator is put in: a row starting 0, 1, 2, 3 fills slots 0 to 4 with the
// separator in slot 3.
void Sortmenu_Fill(SortModel& m, const std::int16_t row[DISPLAY_DEFAULT_ITEMS]) {
  Sortmenu_Clear(m);
  SortBox& right = m.box[1];
  bool held[DISPLAY_ITEMS] = {};
  int slot = 0;
  for (int i = 0; i < DISPLAY_DEFAULT_ITEMS && slot < SORT_SLOTS; ++i) {
    const int item = row[i];
    if (item < 0 || item >= DISPLAY_ITEMS) {
      ++slot;  // an empty slot
      continue;
    }
    held[item] = true;
    right.item[slot] = static_cast<std::int16_t>(item);
    right.state[slot] = item <= 2 ? SORT_FIXED : SORT_NORMAL;
    ++slot;
    ++right.count;
    if (item == 2 && slot < SORT_SLOTS) {
      right.item[slot] = DISPLAY_ITEM_SEPARATOR;
      right.state[slot] = SORT_FIXED;
      ++slot;
      ++right.count;
    }
  }
  SortBox& left = m.box[0];
  for (int item = 0; item < DISPLAY_ITEM_SEPARATOR; ++item) {
    if (held[item]) continue;
    left.item[left.count] = static_cast<std::int16_t>(item);
    left.state[left.count] = SORT_NORMAL;
    ++left.count;
  }
}

void Sortmenu_FillFromTable(SortModel& m, const std::uint8_t row[LIST_ROW_BYTES]) {
  std::uint8_t clean[LIST_ROW_BYTES];
  ListColumns_Clean(row, clean);
  std::int16_t items[DISPLAY_DEFAULT_ITEMS];
  // The signed cast makes a byte of 0x80 or more negative, which Sortmenu_Fill takes as an empty
  // slot.
  for (int i = 0; i < DISPLAY_DEFAULT_ITEMS; ++i) items[i] = static_cast<std::int8_t>(clean[i]);
  Sortmenu_Fill(m, items);
}

void Sortmenu_Reset(SortModel& m, int mode) {
  if (mode < 0 || mode >= LIST_MODES) return;
  Sortmenu_Fill(m, DisplayItemDefaults[mode]);
  m.okEnabled = 1;
}

// Ctrl toggles one entry, Shift selects from the anchor to the slot, and a plain click selects
// that entry alone. The anchor is the entry last selected on its own, and a click on a fixed or
// empty slot does not move it.
void Sortmenu_Click(SortModel& m, int box, int slot, bool ctrl, bool shift) {
  if (box < 0 || box > 1 || slot < 0 || slot >= SORT_SLOTS) return;
  SortBox& b = m.box[box];
  const int state = b.state[slot];
  if (ctrl) {
    if (player_rules::Selected(state)) {
      b.state[slot] = state == SORT_SELECTED_HOVER ? SORT_HOVER : SORT_NORMAL;
      b.repaint[slot] = 1;
    } else if (player_rules::Movable(state)) {
      player_rules::Select(b, slot);
      b.anchor = slot;
    }
    return;
  }
  // The anchor stays put, so a second Shift click stretches the range from the same end: with the
  // anchor at 3, a click on 6 selects 3 to 6 and one on 1 then selects 1 to 3, leaving out fixed
  // slots. Without an anchor the click falls through and selects one entry.
  if (shift && b.anchor >= 0) {
    player_rules::ClearSelection(b);
    const int lo = b.anchor < slot ? b.anchor : slot;
    const int hi = b.anchor < slot ? slot : b.anchor;
    for (int i = lo; i <= hi; ++i) {
      if (b.state[i] != SORT_FIXED) player_rules::Select(b, i);
    }
    return;
  }
  if (!shift) player_rules::ClearSelection(b);
  if (state != SORT_FIXED) {
    player_rules::Select(b, slot);
    b.anchor = slot;
  }
}

void Sortmenu_DoubleClick(SortModel& m, int box, int slot) {
  if (box < 0 || box > 1 || slot < 0 || slot >= SORT_SLOTS) return;
  SortBox& b = m.box[box];
  player_rules::ClearSelection(b);
  if (b.state[slot] != SORT_FIXED) {
    player_rules::Select(b, slot);
    b.anchor = slot;
  }
}

int Sortmenu_Move(SortModel& m, int from) {
  if (from < 0 || from > 1) return 0;
  SortBox& src = m.box[from];
  SortBox& dst = m.box[1 - from];
  std::int16_t items[SORT_SLOTS];
  std::int8_t states[SORT_SLOTS];
  // Works from copies because ClearBox wipes the source, which is then rebuilt from slot 0 without
  // gaps. If the source holds 5, 8 and 9 with 8 selected, it ends up with 5 and 9 in its first two
  // slots, and 8 goes after the last item of the other box.
  std::memcpy(items, src.item, sizeof items);
  std::memcpy(states, src.state, sizeof states);
  const int first = src.first;
  player_rules::ClearBox(src);
  src.first = first;
  player_rules::MarkAll(dst);
  int next = 0;
  int moved = 0;
  for (int i = 0; i < SORT_SLOTS; ++i) {
    const int item = items[i];
    if (item == -1) continue;
    if (player_rules::Movable(states[i])) {
      src.item[next] = static_cast<std::int16_t>(item);
      src.state[next] = SORT_NORMAL;
      ++next;
      ++src.count;
    } else if (player_rules::FixedItem(item) || !player_rules::Selected(states[i])) {
      // The fixed items (a selected movable separator too) stay, fixed.
      src.item[next] = static_cast<std::int16_t>(item);
      src.state[next] = SORT_FIXED;
      ++next;
      ++src.count;
    } else {
      const int at = player_rules::FreeSlot(dst);
      if (at < 0) {  // no room (only a damaged row can leave none): it stays
        src.item[next] = static_cast<std::int16_t>(item);
        src.state[next] = SORT_NORMAL;
        ++next;
        ++src.count;
        continue;
      }
      dst.item[at] = static_cast<std::int16_t>(item);
      // Arriving entries stay selected, so they can be shifted or sent back at once.
      dst.state[at] = SORT_SELECTED;
      ++dst.count;
      ++moved;
    }
  }
  // The source view was put back to its old first row, which may now lie beyond the shorter list.
  Sortmenu_ClampView(src);
  Sortmenu_ClampView(dst);
  if (moved) m.okEnabled = 1;
  return moved;
}

int Sortmenu_Shift(SortModel& m, int direction) {
  SortBox& b = m.box[1];
  int swaps = 0;
  auto swap = [&](int i, int j) {
    std::int16_t item = b.item[i];
    b.item[i] = b.item[j];
    b.item[j] = item;
    std::int8_t state = b.state[i];
    b.state[i] = b.state[j];
    b.state[j] = state;
    if (b.anchor == i) {
      b.anchor = j;
    } else if (b.anchor == j) {
      b.anchor = i;
    }
    ++swaps;
  };
  if (direction < 0) {
    // Scanning from the side being moved to lets a block travel together: with 4 and 5 selected, 4
    // swaps with 3 and leaves an unselected entry in 4, which 5 then swaps with. In the other
    // order 5 would be blocked by 4. Fixed entries and empty slots also block, so the leading
    // columns stay in place.
    for (int i = 1; i < SORT_SLOTS; ++i) {
      if (player_rules::Selected(b.state[i]) && player_rules::Movable(b.state[i - 1])) swap(i, i - 1);
    }
    // After a swap the view follows only if the anchor left it; when nothing could move, it
    // scrolls one row instead, as long as an anchor is set.
    if (swaps) {
      if (b.anchor >= 0 && b.anchor < b.first) --b.first;
    } else if (b.first > 0 && b.anchor >= 0) {
      --b.first;
    }
  } else {
    for (int i = SORT_SLOTS - 2; i >= 0; --i) {
      if (player_rules::Selected(b.state[i]) && player_rules::Movable(b.state[i + 1])) swap(i, i + 1);
    }
    if (swaps) {
      if (b.anchor >= 0 && b.anchor > b.first + SORT_ROWS - 1) ++b.first;
    } else if (b.first < SORT_SLOTS - SORT_ROWS && b.anchor >= 0 && b.count > SORT_ROWS) {
      ++b.first;
    }
  }
  Sortmenu_ClampView(b);
  if (swaps) {
    player_rules::MarkAll(b);
    m.okEnabled = 1;
  }
  // 0 can also mean that only the view scrolled.
  return swaps ? 1 : 0;
}

void Sortmenu_Hover(SortModel& m, int left_slot, int right_slot) {
  const int under[2] = {left_slot, right_slot};
  for (int k = 0; k < 2; ++k) {
    SortBox& b = m.box[k];
    for (int i = 0; i < SORT_SLOTS; ++i) {
      std::int8_t want = b.state[i];
      // Taking the hover off first and setting it again leaves an entry under a resting mouse
      // unchanged, so it is not marked for repaint. A slot number that matches none, such as -1,
      // just clears the hover.
      if (want == SORT_HOVER) want = SORT_NORMAL;
      if (want == SORT_SELECTED_HOVER) want = SORT_SELECTED;
      if (i == under[k] && want != SORT_FIXED) want = want == SORT_SELECTED ? SORT_SELECTED_HOVER : SORT_HOVER;
      if (want != b.state[i]) {
        b.state[i] = want;
        b.repaint[i] = 1;
      }
    }
  }
}

void Sortmenu_ClampView(SortBox& b) {
  const int top = b.count > SORT_ROWS ? b.count - SORT_ROWS : 0;
  if (b.first > top) b.first = top;
  if (b.first < 0) b.first = 0;
}

void Sortmenu_WriteRow(const SortModel& m, std::uint8_t row[LIST_ROW_BYTES]) {
  // Clears DISPLAY_DEFAULT_ITEMS bytes and leaves any further bytes of row as they were. Gaps and
  // the separator are skipped, and Sortmenu_Fill puts the separator back after item 2.
  std::memset(row, LIST_NO_ITEM, DISPLAY_DEFAULT_ITEMS);
  int n = 0;
  const SortBox& b = m.box[1];
  for (int i = 0; i < SORT_SLOTS && n < DISPLAY_DEFAULT_ITEMS; ++i) {
    const int item = b.item[i];
    if (item >= 0 && item < DISPLAY_ITEM_SEPARATOR) row[n++] = static_cast<std::uint8_t>(item);
  }
}

const char* Sortmenu_ItemCaption(int item) {
  // The place in the array is the item number that the rows and DataWnd_ItemColumn use, so a
  // caption cannot be added in the middle without renumbering them.
  static const char* const kCaptions[DISPLAY_ITEMS] = {"背番号",
                                                       "名前",
                                                       "学年",
                                                       "ポジション",
                                                       "利き腕(投)",
                                                       "利き腕(打)",
                                                       "投法",
                                                       "打法",
                                                       "体調",
                                                       "センス",
                                                       "根性",
                                                       "度胸",
                                                       "やる気",
                                                       "経験",
                                                       "体力/最大",
                                                       "コントロール",
                                                       "球威",
                                                       "スタミナ",
                                                       "球速",
                                                       "変化球[←]",
                                                       "変化球[←↓]",
                                                       "変化球[↓]",
                                                       "変化球[↓→]",
                                                       "変化球[→]",
                                                       "ミート",
                                                       "選球眼",
                                                       "パワー",
                                                       "バント",
                                                       "走力",
                                                       "肩力",
                                                       "守備[投手]",
                                                       "守備[捕手]",
                                                       "守備[一塁]",
                                                       "守備[二塁]",
                                                       "守備[三塁]",
                                                       "守備[遊撃]",
                                                       "守備[外野]",
                                                       "特性",
                                                       "試合数[投手]",
                                                       "防御率",
                                                       "勝数",
                                                       "敗数",
                                                       "完投",
                                                       "完封",
                                                       "投球回数",
                                                       "被安打(被本塁打)",
                                                       "与四死球(与死球)",
                                                       "奪三振",
                                                       "失点",
                                                       "自責点",
                                                       "試合数[打者]",
                                                       "打率(対左)",
                                                       "打数",
                                                       "安打数",
                                                       "二塁打",
                                                       "三塁打",
                                                       "本塁打",
                                                       "打点",
                                                       "得点",
                                                       "三振",
                                                       "犠打(犠飛)",
                                                       "四球(敬遠)",
                                                       "死球",
                                                       "盗塁",
                                                       "失策",
                                                       "連携力",
                                                       "精神力",
                                                       "====================="};
  return item >= 0 && item < DISPLAY_ITEMS ? Sj(kCaptions[item]) : nullptr;
}

const char* Sortmenu_Caption(int mode) {
  static const char* const kCaptions[LIST_MODES] = {
      "［ 表示選択項目－全員 ］",     "［ 表示選択項目－３年 ］",     "［ 表示選択項目－２年 ］",
      "［ 表示選択項目－１年 ］",     "［ 表示選択項目－スタメン ］", "［ 表示選択項目－投手 ］",
      "［ 表示選択項目－捕手 ］",     "［ 表示選択項目－内野手 ］",   "［ 表示選択項目－外野手 ］",
      "［ 表示選択項目－投手成績 ］", "［ 表示選択項目－打者成績 ］"};
  return mode >= 0 && mode < LIST_MODES ? Sj(kCaptions[mode]) : nullptr;
}

// ---- The mini pop-up --------------------------------------------------------

int Mini_TeamIndex(const PlayerRecord& record, int player_count) {
  return record.index < player_count ? record.index : -1;
}

int Mini_BreakingMean(const PlayerRecord& player) {
  int sum = 0, n = 0;
  // Zero entries are left out of both sum and count: 40, 0, 55, 0, 0, 0 gives 95 / 2 = 47, rounded
  // down. With no entry set the result is -1, which also avoids dividing by zero.
  for (int i = 0; i < 6; ++i) {
    if (player.breaking[i] != 0) {
      sum += player.breaking[i];
      ++n;
    }
  }
  return n ? sum / n : -1;
}
