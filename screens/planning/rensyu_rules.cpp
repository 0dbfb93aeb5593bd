/*
 * Decides what the practice menu screen may select, assign, move and preview, working on records
 * passed in and touching no window. An item has two numbers: its display place, used by the
 * selection and buttons, and its code, stored in the player and director records; the two order
 * tables translate between them. Selection changes pass through the availability test and report
 * whether anything changed, so the caller knows when to redraw. Player entries use code 0 for
 * resting. The backup pair must bracket the editing, since the assignments write into the records
 * directly.
 */
#include "screens/planning/rensyu_rules.h"

#include <algorithm>

#include "season/training/practice_advice.h"

// One row per menu, one column per practice code; here only zero or not zero matters, and zero
// bars the item from the menu. In the last row the codes 20 to 22 are all zero, which agrees with
// Rensyu_CategoryAllowed refusing category 2 there.
const std::uint8_t PracticeItemTable[RENSYU_MENUS][RENSYU_CODES] = {
    {0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 1, 1},
    {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 1, 1},
    {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 1, 1, 1},
    {1, 2, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 2, 1, 1, 1, 1, 2, 1, 2, 0, 1, 0, 1, 1, 1, 1},
    {1, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 2, 0, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 1},
};

// Display place to practice code: item 2 is code 8. Each code from 1 to 26 must stand here exactly
// once, or the way back in Rensyu_CodeToItem breaks. The group sizes must match kFirstItem.
const std::uint8_t PracticeDisplayOrder[RENSYU_ITEMS] = {
    7,  11, 8,  9,  10, 12,      // batting
    14, 15, 13, 16, 18, 17, 19,  // pitching
    20, 21, 22,                  // fielding
    23, 24,                      // running
    2,  5,  3,  4,  6,  1,       // physical
    26, 25,                      // other
};

namespace {

// Category k holds the items from entry k up to, but not including, entry k + 1; the extra 26
// closes the last one. Category 2 is thus items 13 to 15, codes 20 to 22.
constexpr int kFirstItem[RENSYU_CATEGORIES + 1] = {0, 6, 13, 16, 18, 24, 26};

bool MenuOk(int menu) { return menu >= 0 && menu < RENSYU_MENUS; }
bool CategoryOk(int category) { return category >= 0 && category < RENSYU_CATEGORIES; }

}  // namespace

int Rensyu_ItemToCode(int item) { return item >= 0 && item < RENSYU_ITEMS ? PracticeDisplayOrder[item] : -1; }

int Rensyu_CodeToItem(int code) {
  for (int i = 0; i < RENSYU_ITEMS; ++i) {
    if (PracticeDisplayOrder[i] == code) return i;
  }
  // Code 0, a resting player or no club item, is not in the table and ends here as -1.
  return -1;
}

int Rensyu_CategoryOf(int item) {
  for (int k = 0; k < RENSYU_CATEGORIES; ++k) {
    if (item >= kFirstItem[k] && item < kFirstItem[k + 1]) return k;
  }
  return -1;
}

int Rensyu_FirstItem(int category) { return CategoryOk(category) ? kFirstItem[category] : -1; }

// 0 for a bad category, so loops over its items simply do not run.
int Rensyu_ItemsIn(int category) { return CategoryOk(category) ? kFirstItem[category + 1] - kFirstItem[category] : 0; }

bool Rensyu_CategoryAllowed(int menu, int category) {
  return MenuOk(menu) && CategoryOk(category) && !(menu == 4 && category == 2);
}

bool Rensyu_AutoAllowed(int menu, int button) {
  return MenuOk(menu) && button >= 0 && button < RENSYU_AUTO_BUTTONS && !(menu == 4 && button == 1);
}

// Two conditions must hold: the menu allows the code, and the school's byte for that code is 1.
// Item 0 is code 7, so its school byte is 1038 + 7 = 1045. Menu and code are checked before they
// index the table.
bool Rensyu_ItemAvailable(int menu, const SchoolRecord& school, int item) {
  const int code = Rensyu_ItemToCode(item);
  if (!MenuOk(menu) || code < 0) return false;
  return PracticeItemTable[menu][code] != 0 && Rec_U8(school, 1038 + static_cast<std::size_t>(code)) == 1;
}

int Rensyu_ItemState(const RensyuSelection& sel, const SchoolRecord& school, int item) {
  // Tested first, so a current item that is not available is still shown as unavailable.
  if (!Rensyu_ItemAvailable(sel.menu, school, item)) return RENSYU_ITEM_UNAVAILABLE;
  return item == sel.item ? RENSYU_ITEM_CURRENT : RENSYU_ITEM_NORMAL;
}

int Rensyu_FirstAvailable(int menu, const SchoolRecord& school, int category) {
  if (!CategoryOk(category)) return -1;
  for (int i = kFirstItem[category]; i < kFirstItem[category + 1]; ++i) {
    if (Rensyu_ItemAvailable(menu, school, i)) return i;
  }
  // With nothing available the category's first item is returned all the same, so the selection
  // stays a valid index. Such an item is drawn unavailable, and Rensyu_DropRule lets no rows onto
  // it.
  return kFirstItem[category];
}

RensyuSelection Rensyu_Open(const SchoolRecord& school) {
  RensyuSelection sel;
  // Filled in for menu 0; Rensyu_LandingItem checks each remembered item again for the menu in
  // use.
  for (int k = 0; k < RENSYU_CATEGORIES; ++k)
    sel.remembered[static_cast<std::size_t>(k)] = Rensyu_FirstAvailable(0, school, k);
  return sel;
}

// Prefers the item last chosen in the category. The memory is not overwritten when that item is
// unavailable, so it returns in a menu that has it.
int Rensyu_LandingItem(const RensyuSelection& sel, const SchoolRecord& school, int category) {
  if (!CategoryOk(category)) return -1;
  const int remembered = sel.remembered[static_cast<std::size_t>(category)];
  return Rensyu_ItemAvailable(sel.menu, school, remembered) ? remembered
                                                            : Rensyu_FirstAvailable(sel.menu, school, category);
}

// Category and item are kept where the new menu allows them. False, for a bad or the same menu,
// tells the caller that no list needs refilling.
bool Rensyu_SwitchMenu(RensyuSelection& sel, const SchoolRecord& school, int menu) {
  if (!MenuOk(menu) || menu == sel.menu) return false;
  sel.menu = menu;
  if (!Rensyu_CategoryAllowed(menu, sel.category)) {
    // Going to menu 4 from category 2 ends in category 0 with its remembered item. If that is item
    // 2 (code 8, zero in that row), the next test replaces it with the first available one, item 0
    // when the school has code 7.
    sel.category = 0;
    sel.item = sel.remembered[0];
  }
  if (!Rensyu_ItemAvailable(menu, school, sel.item)) sel.item = Rensyu_FirstAvailable(menu, school, sel.category);
  return true;
}

bool Rensyu_SwitchCategory(RensyuSelection& sel, const SchoolRecord& school, int category) {
  if (!Rensyu_CategoryAllowed(sel.menu, category) || category == sel.category) return false;
  sel.category = category;
  sel.item = Rensyu_LandingItem(sel, school, category);
  return true;
}

int Rensyu_ItemOfButton(int category, int button) {
  if (!CategoryOk(category) || button < 0 || button >= Rensyu_ItemsIn(category)) return -1;
  // Button 2 of category 1 is item 6 + 2 = 8; button 7 there is past its seven items and was
  // turned away above.
  return kFirstItem[category] + button;
}

bool Rensyu_SelectButton(RensyuSelection& sel, const SchoolRecord& school, int button) {
  const int item = Rensyu_ItemOfButton(sel.category, button);
  // The current item also gives false, so dragging about over its button causes no redrawing.
  if (item < 0 || item == sel.item || !Rensyu_ItemAvailable(sel.menu, school, item)) return false;
  sel.item = item;
  sel.remembered[static_cast<std::size_t>(sel.category)] = item;
  return true;
}

// ---- The players ----------------------------------------------------------------------

bool Rensyu_Listed(const PlayerRecord& p) { return p.lineup_block == 0; }

int Rensyu_Entry(const PlayerRecord& p, int menu) {
  // -1 for a bad menu cannot be mistaken for an entry, as stored entries are unsigned.
  return MenuOk(menu) ? static_cast<int>(p.practice_menu[static_cast<std::size_t>(menu)]) : -1;
}

void Rensyu_SetEntry(PlayerRecord& p, int menu, int code) {
  if (MenuOk(menu)) p.practice_menu[static_cast<std::size_t>(menu)] = static_cast<U16>(code);
}

std::vector<int> Rensyu_RestList(const PlayerRecord* team, int count, int menu) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) {
    // A player with lineup_block set is in neither this list nor an item list, whatever the entry
    // says, and is not counted either.
    if (Rensyu_Listed(team[i]) && Rensyu_Entry(team[i], menu) == 0) out.push_back(i);
  }
  return out;
}

std::vector<int> Rensyu_ItemList(const PlayerRecord* team, int count, int menu, int item) {
  std::vector<int> out;
  const int code = Rensyu_ItemToCode(item);
  if (code < 0) return out;
  for (int i = 0; i < count; ++i) {
    if (Rensyu_Listed(team[i]) && Rensyu_Entry(team[i], menu) == code) out.push_back(i);
  }
  return out;
}

int Rensyu_PlayersOnItem(const PlayerRecord* team, int count, int menu, int item) {
  return static_cast<int>(Rensyu_ItemList(team, count, menu, item).size());
}

int Rensyu_PlayersInCategory(const PlayerRecord* team, int count, int menu, int category) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    // A resting player's code 0 becomes item -1 and then category -1, so resting players count for
    // none of the six categories.
    if (Rensyu_Listed(team[i]) && Rensyu_CategoryOf(Rensyu_CodeToItem(Rensyu_Entry(team[i], menu))) == category) ++n;
  }
  return n;
}

int Rensyu_ClubItem(const DirectorRecord& director, int menu) {
  // The director record keeps one code per menu from byte 77 on, so menu 3 is byte 80. The result
  // is a display item, or -1 when the code has none.
  return MenuOk(menu) ? Rensyu_CodeToItem(Rec_U8(director, 77 + static_cast<std::size_t>(menu))) : -1;
}

bool Rensyu_MarkClub(const RensyuSelection& sel, const SchoolRecord& school, DirectorRecord& director,
                     const PlayerRecord* team, int count, int button) {
  const int item = Rensyu_ItemOfButton(sel.category, button);
  if (item < 0 || !Rensyu_ItemAvailable(sel.menu, school, item)) return false;
  // A club item that nobody does is refused.
  if (Rensyu_PlayersOnItem(team, count, sel.menu, item) == 0) return false;
  // Stores the code and not the display place, as Rensyu_ClubItem translates it back.
  Rec_SetU8(director, 77 + static_cast<std::size_t>(sel.menu), static_cast<std::uint8_t>(Rensyu_ItemToCode(item)));
  return true;
}

void Rensyu_AutoAssign(PlayerRecord* team, int count, const SystemRecord& system, int menu, int button) {
  if (!Rensyu_AutoAllowed(menu, button)) return;
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = team[i];
    // Stays 0, resting, for the "all rest" button and for players who are not listed, so both lose
    // their entry in this menu.
    int code = 0;
    if (button != RENSYU_AUTO_REST && Rensyu_Listed(p)) code = Train_RecomputeMenuSlot(p, system, button, menu);
    Rensyu_SetEntry(p, menu, code);
    if (button == RENSYU_AUTO_REST || !Rensyu_Listed(p)) continue;
    for (int other = 0; other < RENSYU_MENUS; ++other) {
      // The other menus are only filled up: a player's choice there stays, and just the resting
      // entries get one.
      if (other == menu || Rensyu_Entry(p, other) != 0) continue;
      // Rule 1 is not allowed in menu 4; pressed in menu 0, it fills that menu's empty entries by
      // ADVICE_BALANCED instead.
      const int rule = Rensyu_AutoAllowed(other, button) ? button : ADVICE_BALANCED;
      Rensyu_SetEntry(p, other, Train_RecomputeMenuSlot(p, system, rule, other));
    }
  }
}

// ---- Drag and drop --------------------------------------------------------------------

RensyuDropResult Rensyu_DropRule(const RensyuDrop& drop, int current_category) {
  if (drop.same_list) return RENSYU_MOVE_NONE;
  RensyuDropResult to = RENSYU_MOVE_NONE;
  switch (drop.place) {
    case RENSYU_DROP_ITEM_BUTTON:
    case RENSYU_DROP_ITEM_LIST:
      to = RENSYU_MOVE_TO_ITEM;
      break;
    case RENSYU_DROP_CATEGORY_TAG:
      // From the rest list only the current category's tag takes them.
      if (!drop.from_rest || drop.tag == current_category) to = RENSYU_MOVE_TO_ITEM;
      break;
    case RENSYU_DROP_REST_LIST:
      to = drop.from_rest ? RENSYU_MOVE_NONE : RENSYU_MOVE_TO_REST;
      break;
    default:
      break;
  }
  // Checked once for all ways of reaching an item. A move to the rest list does not depend on the
  // current item's availability.
  if (to == RENSYU_MOVE_TO_ITEM && !drop.item_available) return RENSYU_MOVE_NONE;
  return to;
}

// Source [4, 7, 9] with rows 0 and 2 selected and target [2] ends as source [7] and target [2, 4,
// 9]. The moved players keep their order, and the shorter of source and selected sets the limit.
void Rensyu_MoveRows(std::vector<int>& source, const std::vector<bool>& selected, std::vector<int>& target,
                     PlayerRecord* team, int menu, int code) {
  for (std::size_t i = 0; i < source.size() && i < selected.size(); ++i) {
    if (selected[i]) target.push_back(source[i]);
  }
  // Covers the players already in the target too; their entry is this code already, so it does not
  // change.
  for (int player : target) Rensyu_SetEntry(team[player], menu, code);
  // Backwards, so that erasing an entry leaves the indexes still to be visited matching
  // `selected`.
  for (std::size_t i = std::min(source.size(), selected.size()); i-- > 0;) {
    if (selected[i]) source.erase(source.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- Category switching while dragging ------------------------------------------------

void Rensyu_DwellMove(RensyuDwell& dwell, int menu, int current_category, int tag) {
  if (tag < 0 || tag == current_category || !Rensyu_CategoryAllowed(menu, tag)) {
    // A counter of 0 means no count is running; leaving the tag throws away the time gathered so
    // far.
    dwell.counter = 0;
    return;
  }
  // Further moves over the same tag must not start again, or a slightly moving hand would never
  // reach the switch.
  if (dwell.counter != 0 && dwell.pending == tag) return;
  dwell.counter = 1;
  dwell.pending = static_cast<std::uint8_t>(tag);
}

bool Rensyu_DwellTick(RensyuDwell& dwell, bool dragging, int current_category, int tag) {
  if (dwell.counter == 0) return false;
  // Checks again on every tick, because the drag can end or the category change without another
  // mouse move.
  if (!dragging || tag < 0 || tag == current_category || tag != dwell.pending) {
    dwell.counter = 0;
    return false;
  }
  ++dwell.counter;
  // The count starts at 1 and the switch needs more than the limit, so a limit of N takes N ticks
  // on the tag. Clearing the counter afterwards makes it fire once.
  if (dwell.counter <= RENSYU_DWELL_SWITCH) return false;
  dwell.counter = 0;
  return true;
}

// ---- Cancel ---------------------------------------------------------------------------

void Rensyu_TakeBackup(RensyuBackup& backup, const PlayerRecord* team, const DirectorRecord& director) {
  // All menus and all team slots are kept, not just the menu on view, because an AUTO rule also
  // fills entries of the others.
  for (int m = 0; m < RENSYU_MENUS; ++m) {
    for (int i = 0; i < TEAM_PLAYERS; ++i) backup.entries[m][i] = static_cast<std::uint16_t>(Rensyu_Entry(team[i], m));
    backup.club[m] = Rec_U8(director, 77 + static_cast<std::size_t>(m));
  }
}

void Rensyu_RestoreBackup(const RensyuBackup& backup, PlayerRecord* team, DirectorRecord& director) {
  for (int m = 0; m < RENSYU_MENUS; ++m) {
    // Writes every slot back, changed or not, so no record of the edits is needed.
    for (int i = 0; i < TEAM_PLAYERS; ++i) Rensyu_SetEntry(team[i], m, backup.entries[m][i]);
    Rec_SetU8(director, 77 + static_cast<std::size_t>(m), backup.club[m]);
  }
}

// ---- The preview ----------------------------------------------------------------------

RensyuPreview Rensyu_PreviewOf(int category, int n) {
  // A negative n would give negative remainders and with them frames before the start of the loop.
  n = std::max(n, 0);
  RensyuPreview p{0, 0, 560, 272};
  switch (category) {
    case 0:
      // A loop of 21 frames, 126 to 146, at its own position: n = 25 gives 126 + 4 = 130.
      p = {20, 126 + n % 21, 532, 280};
      break;
    case 1: {
      const int m = n % 18;
      p.sprite = 12;
      // Frame 12 is held for six steps, then 12 to 23 run through: n = 10 gives 16, and n = 20 is
      // step 2 of the next round and gives 12 again.
      p.frame = m > 5 ? 12 + (m - 6) % 12 : 12;
      break;
    }
    case 2: {
      const int m = n % 24;
      // One round is 24 steps over two pictures: sprite 13 holds frame 6 for six steps and runs 6
      // to 11, then sprite 12 runs 12 to 23. For n = 30 the step is 6, so sprite 13, frame 6.
      if (m > 11) {
        p.sprite = 12;
        p.frame = 12 + (m - 12) % 12;
      } else {
        p.sprite = 13;
        p.frame = m >= 6 ? 6 + (m - 6) % 6 : 6;
      }
      break;
    }
    case 3:
      p.sprite = 1;
      p.frame = 20 + n % 10;
      break;
    case 4:
      p.sprite = 6;
      p.frame = 15 + n % 15;
      break;
    default: {
      // Any category without a case of its own comes here: six steps on frame 112, then 112 to
      // 127, which at 100 ms a step makes a round of about 2.2 seconds.
      const int m = n % 22;
      p.sprite = 29;
      p.frame = m > 5 ? 112 + (m - 6) % 16 : 112;
      break;
    }
  }
  return p;
}
