// The shortcut editor without a window: opening a set on stored slots,
// clicks with Ctrl and Shift, the four list buttons, the keys, Reset and
// the scroll range, each as scripts of steps over a small set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/title/shortcut_cfg_model.h"

namespace {

using Bytes = std::vector<int>;

// Checks the shortcut editor's model on its own, without windows or files. Open turns short lists
// of numbers into the stored byte arrays and loads a model from them; the tests then click, press
// buttons and compare the lists, the selection and the keys. Commands are numbers from 1 and 0
// means empty, while rows are counted from 0. A command is in either the available or the chosen
// list, so the two counts always have to add up to the size of the set.
ShortcutCfgModel Open(int size, const Bytes& slots, const Bytes& keys = {}) {
  std::uint8_t s[SHORTCUT_CFG_SLOTS] = {};
  std::uint8_t k[SHORTCUT_CFG_KEYS] = {};
  // A case lists at most the file's slots and keys; the rest stay empty.
  EXPECT_LE(slots.size(), sizeof s);
  EXPECT_LE(keys.size(), sizeof k);
  // Narrowed to bytes first, so that the copies below go from byte to byte. They are cut to the
  // array size because a failed EXPECT does not stop the function.
  const std::vector<std::uint8_t> slot_bytes(slots.begin(), slots.end());
  const std::vector<std::uint8_t> key_bytes(keys.begin(), keys.end());
  std::copy_n(slot_bytes.begin(), std::min(slot_bytes.size(), sizeof s), s);
  std::copy_n(key_bytes.begin(), std::min(key_bytes.size(), sizeof k), k);
  ShortcutCfgModel m;
  ShortcutCfg_Load(m, size, s, k);
  return m;
}

// Only the entries below the count belong to the list; what lies behind them is not compared.
Bytes List(const ShortcutCfgModel& m, int list) {
  const std::uint8_t* l = list == SHORTCUT_LIST_AVAILABLE ? m.available : m.chosen;
  return Bytes(l, l + m.count[list]);
}

// The entries are rows counted from 1, not commands: after Click(0, 2) the selection is {3},
// whatever command stands in that row.
Bytes Selection(const ShortcutCfgModel& m) {
  return Bytes(m.selection, m.selection + ShortcutCfg_SelectionCount(m));
}

// In the last case 9 and 205 lie beyond the set of 6, 0 is a gap, and the second 6 and 2 are
// repeats, so the bar closes up to 6, 2, 4. Key value 7 is out of range as well and becomes 0,
// while 6 stays on its own key.
TEST(ShortcutCfgModel, OpeningSplitsTheSetAndIgnoresValuesOutsideItOrRepeated) {
  struct Case {
    const char* what;
    int size;
    Bytes slots, keys;
    Bytes available, chosen, stored_keys;
  };
  const Case cases[] = {
      {"bar in its order", 8, {7, 2, 5}, {3, 0, 8}, {1, 3, 4, 6, 8}, {7, 2, 5}, {3, 0, 8}},
      {"empty bar", 4, {}, {}, {1, 2, 3, 4}, {}, {}},
      {"whole set", 3, {3, 1, 2}, {}, {}, {3, 1, 2}, {}},
      {"out of range, repeats and gaps", 6, {6, 9, 2, 6, 0, 4, 205, 2}, {7, 6}, {1, 3, 5}, {6, 2, 4}, {0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShortcutCfgModel m = Open(c.size, c.slots, c.keys);
    EXPECT_EQ(List(m, SHORTCUT_LIST_AVAILABLE), c.available);
    EXPECT_EQ(List(m, SHORTCUT_LIST_CHOSEN), c.chosen);
    EXPECT_EQ(m.count[0] + m.count[1], c.size);
    for (int k = 0; k < SHORTCUT_CFG_KEYS; ++k) {
      // Keys the case does not list are expected to be 0.
      const int want = k < static_cast<int>(c.stored_keys.size()) ? c.stored_keys[static_cast<std::size_t>(k)] : 0;
      EXPECT_EQ(m.keys[k], want) << "key " << k;
    }
  }
}

// One step of a script: a click (list, entry, ctrl, shift) or a button.
struct Step {
  char op;  // 'c' click, '+' add, '-' remove, 'u' up, 'd' down, 'k' key, 'r' reset
  int list = 0, entry = 0;
  bool ctrl = false, shift = false;
  bool taken = true;  // what the step returns
};
// The entry is a row of the list as it stands at that step. With 3, 5, 6, 8, 10 available,
// Click(0, 3) takes command 8.
Step Click(int list, int entry, bool ctrl = false, bool shift = false, bool taken = true) {
  return {'c', list, entry, ctrl, shift, taken};
}
Step Op(char op, bool taken = true) { return {op, 0, 0, false, false, taken}; }
// The key's index travels in the entry field, 0 for F1; the list is not used.
Step KeyOf(int k) { return {'k', 0, k}; }

// In the first case the available list is 3, 5, 6, 8, 10 and rows 3, 0 and 2 pick 8, 3 and 6. They
// join the bar as 3, 6, 8: the order of the commands counts, not that of the clicks.
TEST(ShortcutCfgModel, ScriptsOfClicksAndButtons) {
  struct Case {
    const char* what;
    int size;
    Bytes slots;
    std::vector<Step> steps;
    Bytes available, chosen, selection;
  };
  // The selection follows moved entries: rows 1 and 3 moved up become rows 0 and 2, written {1,
  // 3}. A block that touches the edge stays put as a whole. A Ctrl click that removes a row still
  // makes it the anchor, so the Shift click that follows runs from there and replaces the old
  // selection.
  const Case cases[] = {
      {"adding three to a list of five puts them at 6-8, ascending",
       10,
       {9, 1, 4, 2, 7},
       {Click(0, 3), Click(0, 0, true), Click(0, 2, true), Op('+')},
       {5, 10},
       {9, 1, 4, 2, 7, 3, 6, 8},
       {}},
      {"remove returns commands to their ascending places and closes the gaps",
       8,
       {8, 3, 6, 1, 5},
       {Click(1, 0), Click(1, 3, true), Click(1, 2, true), Op('-')},
       {1, 2, 4, 6, 7, 8},
       {3, 5},
       {}},
      {"up moves a non-contiguous block",
       8,
       {1, 2, 3, 4, 5},
       {Click(1, 1), Click(1, 3, true), Op('u')},
       {6, 7, 8},
       {2, 1, 4, 3, 5},
       {1, 3}},
      {"down moves a non-contiguous block",
       8,
       {1, 2, 3, 4, 5},
       {Click(1, 0), Click(1, 2, true), Op('d')},
       {6, 7, 8},
       {2, 1, 4, 3, 5},
       {2, 4}},
      {"up at the top and down at the bottom do nothing",
       6,
       {1, 2, 3},
       {Click(1, 0), Click(1, 1, true), Op('u', false), Click(1, 2), Op('d', false)},
       {4, 5, 6},
       {1, 2, 3},
       {3}},
      {"up and down in the available list do nothing",
       6,
       {1},
       {Click(0, 2), Op('u', false), Op('d', false), Op('-', false)},
       {2, 3, 4, 5, 6},
       {1},
       {3}},
      {"shift selects a run downwards", 10, {}, {Click(0, 2), Click(0, 5, false, true)}, {}, {}, {3, 4, 5, 6}},
      {"shift selects a run upwards", 10, {}, {Click(0, 6), Click(0, 3, false, true)}, {}, {}, {4, 5, 6, 7}},
      {"shift without an earlier click runs from the first entry",
       10,
       {},
       {Click(1, 0, false, false, false), Click(0, 2, false, true)},
       {},
       {},
       {1, 2, 3}},
      {"ctrl toggles entries in and out", 10, {}, {Click(0, 1), Click(0, 4, true), Click(0, 7, true), Click(0, 4, true)},
       {}, {}, {2, 8}},
      {"a click on the last clicked row is not taken, also with ctrl",
       10,
       {},
       {Click(0, 1), Click(0, 4, true), Click(0, 4, true, false, false), Click(0, 4, false, false, false)},
       {},
       {},
       {2, 5}},
      {"shift after ctrl removed the anchor still selects the run, once each",
       10,
       {},
       {Click(0, 2), Click(0, 5, true), Click(0, 2, true), Click(0, 0, false, true)},
       {},
       {},
       {1, 2, 3}},
      {"a click in the other list starts a selection there",
       8,
       {1, 2, 3},
       {Click(0, 0), Click(0, 1, true), Click(1, 2, true)},
       {4, 5, 6, 7, 8},
       {1, 2, 3},
       {3}},
      {"a row beyond the count is not taken", 8, {1, 2}, {Click(1, 2, false, false, false)}, {3, 4, 5, 6, 7, 8}, {1, 2},
       {}},
      {"add needs a click in the available list since the last add",
       6,
       {},
       {Click(0, 0), Op('+'), Op('+', false)},
       {2, 3, 4, 5, 6},
       {1},
       {}},
      {"reset empties the bar and the selection",
       6,
       {5, 3},
       {Click(1, 0), Op('r')},
       {1, 2, 3, 4, 5, 6},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShortcutCfgModel m = Open(c.size, c.slots);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // Reset returns nothing, so its steps keep this value and match the default in Step.
      bool taken = true;
      switch (s.op) {
        case 'c':
          taken = ShortcutCfg_Click(m, s.list, s.entry, s.ctrl, s.shift);
          break;
        case '+':
          taken = ShortcutCfg_Add(m);
          break;
        case '-':
          taken = ShortcutCfg_Remove(m);
          break;
        case 'u':
          taken = ShortcutCfg_Up(m);
          break;
        case 'd':
          taken = ShortcutCfg_Down(m);
          break;
        case 'r':
          ShortcutCfg_Reset(m);
          break;
        default:
          break;
      }
      EXPECT_EQ(taken, s.taken) << "step " << i;
      // Checked after each step and fatal, because List uses the counts as lengths.
      ASSERT_GE(m.count[0], 0);
      ASSERT_GE(m.count[1], 0);
      ASSERT_EQ(m.count[0] + m.count[1], c.size);
    }
    // A case about the selection alone leaves both lists empty. No set here has size 0, so two
    // empty lists can only mean that they are not compared.
    if (!c.available.empty() || !c.chosen.empty()) {
      EXPECT_EQ(List(m, SHORTCUT_LIST_AVAILABLE), c.available);
      EXPECT_EQ(List(m, SHORTCUT_LIST_CHOSEN), c.chosen);
    }
    EXPECT_EQ(Selection(m), c.selection);
  }
}

// A key takes the command of the row, not the row number: with 9, 7, 4 on the bar, row 1 gives 7.
// Adding forgets the clicked row, so a key pressed next is cleared although a row was clicked
// before.
TEST(ShortcutCfgModel, KeysTakeTheLastClickedCommandOrClear) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Bytes keys;  // F1..F3 after the steps
  };
  const Case cases[] = {
      {"available row", {Click(0, 1), KeyOf(0)}, {2, 0, 9}},
      {"chosen row", {Click(1, 1), KeyOf(2)}, {8, 0, 7}},
      {"no row clicked clears", {KeyOf(2)}, {8, 0, 0}},
      {"no row after an add clears", {Click(0, 0), Op('+'), KeyOf(0)}, {0, 0, 9}},
      {"two keys may hold the same command", {Click(1, 0), KeyOf(0), KeyOf(1)}, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The available list is 1, 2, 3, 5, 6, 8, 10, so its row 1 holds command 2.
    ShortcutCfgModel m = Open(10, {9, 7, 4}, {8, 0, 9});
    for (const Step& s : c.steps) {
      if (s.op == 'c') ShortcutCfg_Click(m, s.list, s.entry, s.ctrl, s.shift);
      if (s.op == '+') ShortcutCfg_Add(m);
      if (s.op == 'k') ShortcutCfg_Key(m, s.entry);
    }
    // Only the first three keys are compared.
    EXPECT_EQ(Bytes(m.keys, m.keys + 3), c.keys);
  }
}

TEST(ShortcutCfgModel, StoreWritesTheBarWithoutGapsAndTheKeys) {
  ShortcutCfgModel m = Open(10, {4, 2, 9}, {0, 0, 0, 0, 5});
  // Row 1 of the bar is command 2; removing it leaves 4 and 9, which must be stored side by side.
  ShortcutCfg_Click(m, 1, 1, false, false);
  ASSERT_TRUE(ShortcutCfg_Remove(m));
  std::uint8_t slots[SHORTCUT_CFG_SLOTS];
  std::uint8_t keys[SHORTCUT_CFG_KEYS];
  // A value that is not expected back, so a slot the store leaves unwritten shows up. The unused
  // tail has to be 0.
  std::fill(std::begin(slots), std::end(slots), 77);
  ShortcutCfg_Store(m, slots, keys);
  EXPECT_EQ(Bytes(slots, slots + 4), (Bytes{4, 9, 0, 0}));
  EXPECT_EQ(slots[SHORTCUT_CFG_SLOTS - 1], 0);
  EXPECT_EQ(keys[4], 5);
}

TEST(ShortcutCfgModel, ScrollRangeAndFirstVisibleAfterAdd) {
  // Thirteen rows are visible: 14 entries scroll by 1 and 35 by 22. When all of them fit, the
  // result is -1, not 0.
  EXPECT_EQ(ShortcutCfg_ScrollMax(13), -1);
  EXPECT_EQ(ShortcutCfg_ScrollMax(14), 1);
  EXPECT_EQ(ShortcutCfg_ScrollMax(35), 22);
  ShortcutCfgModel m = Open(35, {});
  // The request is held at 0, where the list already stands, and so reports no change; 40 is held
  // at 22.
  EXPECT_FALSE(ShortcutCfg_Scroll(m, 0, -3));
  EXPECT_TRUE(ShortcutCfg_Scroll(m, 0, 40));
  EXPECT_EQ(m.first_visible[0], 22);
  // Thirteen commands go to the bar: the available list's top follows its
  // shorter range, and below 13 entries it is 0.
  ShortcutCfg_Click(m, 0, 34, false, false);
  // Rows 22 to 34 are 13 commands. 35 - 13 leaves 22 entries, whose range is 22 - 13 = 9, so the
  // top moves from 22 back to 9.
  ShortcutCfg_Click(m, 0, 22, false, true);
  ASSERT_TRUE(ShortcutCfg_Add(m));
  EXPECT_EQ(m.count[0], 22);
  EXPECT_EQ(m.first_visible[0], 9);
  ShortcutCfg_Click(m, 0, 9, false, false);
  // Rows 9 to 21 are another 13, which leaves 9 entries, fewer than the visible rows.
  ShortcutCfg_Click(m, 0, 21, false, true);
  ASSERT_TRUE(ShortcutCfg_Add(m));
  EXPECT_EQ(m.count[0], 9);
  EXPECT_EQ(m.first_visible[0], 0);
}

// The two sets number their commands differently: 31 in the one has the label of 53 in the other.
// Numbers outside a set, such as 0, 36 or 56, give an empty string rather than a null pointer.
TEST(ShortcutCfgModel, LabelsOfBothSets) {
  EXPECT_STREQ(ShortcutCfg_Label(false, 31), ShortcutCfg_Label(true, 53));
  EXPECT_STRNE(ShortcutCfg_Label(false, 1), "");
  EXPECT_STREQ(ShortcutCfg_Label(false, 36), "");
  EXPECT_STREQ(ShortcutCfg_Label(true, 0), "");
  EXPECT_STREQ(ShortcutCfg_Label(true, 56), "");
}

}  // namespace
