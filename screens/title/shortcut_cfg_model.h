// The shortcut settings as data: the two lists of one command set (the
// commands not on the bar, ascending, and the bar's commands in bar order),
// the selection within the active list, the last clicked entries and the
// function-key slots. The window only draws this record and forwards the
// user's clicks to it; nothing here touches a window or the stored slots
// until Store.
#pragma once

#include <cstdint>

constexpr int SHORTCUT_CFG_SLOTS = 60;
constexpr int SHORTCUT_CFG_KEYS = 12;
constexpr int SHORTCUT_CFG_ROWS = 13;  // visible rows of each list
constexpr int SHORTCUT_CFG_SEASON_SIZE = 35;
constexpr int SHORTCUT_CFG_MATCH_SIZE = 55;
// An available entry that moved to the bar, above every command number so
// that the sort puts it behind the valid entries.
constexpr std::uint8_t SHORTCUT_CFG_TAKEN = 205;

enum ShortcutCfgList : int { SHORTCUT_LIST_AVAILABLE = 0, SHORTCUT_LIST_CHOSEN = 1 };

struct ShortcutCfgModel {
  int size = SHORTCUT_CFG_SEASON_SIZE;  // N: the commands of the set
  int count[2] = {SHORTCUT_CFG_SEASON_SIZE, 0};
  int last_clicked[2] = {-1, -1};  // 0-based entries, -1 none
  int hover[2] = {-1, -1};
  int first_visible[2] = {0, 0};
  // 1-based entries of the active list, ascending; 0 after the used ones.
  int selection[SHORTCUT_CFG_SLOTS] = {};
  int anchor = 0;  // the clicked list's last clicked entry + 1 before the latest click; 0 none
  int active = SHORTCUT_LIST_AVAILABLE;
  std::uint8_t available[SHORTCUT_CFG_SLOTS] = {};  // command numbers, ascending
  std::uint8_t chosen[SHORTCUT_CFG_SLOTS] = {};     // command numbers in bar order, 0 after them
  std::uint8_t keys[SHORTCUT_CFG_KEYS] = {};        // command of F1..F12, 0 none
};

// Opens a set of size commands on the stored slots and keys. A stored
// value outside 1..size, or one that repeats an earlier slot, is left out,
// so the counts stay within 0..size; a key outside 1..size is no key.
void ShortcutCfg_Load(ShortcutCfgModel& m, int size, const std::uint8_t* slots, const std::uint8_t* keys);
// A click on entry (0-based) of a list. False when it is not taken (beyond
// the list's count, or the list's last clicked entry): nothing changes and
// no sound plays. Ctrl toggles the entry, Shift selects the run from the
// anchor (the first entry without one); in the inactive list the click
// makes that list active with the entry alone.
bool ShortcutCfg_Click(ShortcutCfgModel& m, int list, int entry, bool ctrl, bool shift);
// The buttons; each returns false and changes nothing when its condition
// is not met.
bool ShortcutCfg_Add(ShortcutCfgModel& m);
bool ShortcutCfg_Remove(ShortcutCfgModel& m);
bool ShortcutCfg_Up(ShortcutCfgModel& m);
bool ShortcutCfg_Down(ShortcutCfgModel& m);
// Gives key k (0 = F1) the last clicked command of the available list, else
// of the chosen list, else clears it.
void ShortcutCfg_Key(ShortcutCfgModel& m, int k);
void ShortcutCfg_Reset(ShortcutCfgModel& m);
// Writes the 60 chosen entries and the 12 keys.
void ShortcutCfg_Store(const ShortcutCfgModel& m, std::uint8_t* slots, std::uint8_t* keys);

// Number of used selection slots.
int ShortcutCfg_SelectionCount(const ShortcutCfgModel& m);
bool ShortcutCfg_IsSelected(const ShortcutCfgModel& m, int entry);  // 0-based entry of the active list
// The scroll range of a list of count entries: its top, or -1 when the
// list fits its 13 rows and the bar is hidden.
int ShortcutCfg_ScrollMax(int count);
// Moves a list's first visible entry to position clamped to its range;
// false when it does not change.
bool ShortcutCfg_Scroll(ShortcutCfgModel& m, int list, int position);

// The label of command k of the season (match false) or match set, CP932;
// empty outside the set.
const char* ShortcutCfg_Label(bool match, int k);
