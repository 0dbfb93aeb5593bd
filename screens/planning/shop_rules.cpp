/*
 * Holds the shop's arithmetic and record writes; nothing here draws or touches a window. A grid
 * position and the scroll give an item number, and a click puts that item in the cart if
 * ownership, budget and cart space allow. The cart keeps a running total, so that affordability is
 * judged on the budget less what is already picked. Buying takes that total off the budget and
 * then writes the items into the records one after another.
 */
#include "screens/planning/shop_rules.h"

#include <algorithm>

#include "app/shell/scroll_bar.h"
#include "media/random.h"

namespace {

// Four bytes per item from here: the owned flag, then year, month and day of purchase. Item 12
// starts at 1070 + 48 = 1118.
constexpr std::size_t kEquipmentEntry = 1070;
constexpr std::size_t kUnlocks = 1038;

std::size_t EntryOf(int item) { return kEquipmentEntry + 4 * static_cast<std::size_t>(item); }

void Unlock(SchoolRecord& school, int code) { Rec_SetU8(school, kUnlocks + static_cast<std::size_t>(code), 1); }

// The director's coaching ability a book raises: its offset, or 0.
std::size_t AbilityOf(int item) {
  // The ten books are two sets of five in the same order, so items 20 and 25 both give case 0. The
  // caller lets in 20 to 29 only.
  switch ((item - 20) % 5) {
    case 0: return 34;  // pitching
    case 1: return 36;  // batting
    case 2: return 40;  // running
    case 3: return 38;  // fielding
    default: return 32;  // basics
  }
}

}  // namespace

int Shop_ItemAt(int position, int scroll) {
  if (position < 0 || position >= SHOP_GRID) return -1;
  // Position 23 at scroll 2 is item 23 + 4 * 2 = 31.
  const int item = position + SHOP_COLUMNS * scroll;
  return item >= 0 && item < EQUIPMENT_COUNT ? item : -1;
}

int Shop_PositionOf(int item, int scroll) {
  // Item 5 at scroll 2 gives 5 - 8 = -3: its row lies above the grid, so the result is -1.
  const int position = item - SHOP_COLUMNS * scroll;
  return position >= 0 && position < SHOP_GRID ? position : -1;
}

int Shop_ClampScroll(int scroll) { return std::clamp(scroll, 0, SHOP_MAX_SCROLL); }

int Shop_ScrollAfter(int scroll, int request, int thumb) {
  switch (request) {
    case SCBAR_LINE_UP: return Shop_ClampScroll(scroll - 1);
    case SCBAR_LINE_DOWN: return Shop_ClampScroll(scroll + 1);
    case SCBAR_PAGE_UP: return Shop_ClampScroll(scroll - 5);
    case SCBAR_PAGE_DOWN: return Shop_ClampScroll(scroll + 5);
    case SCBAR_THUMB: return Shop_ClampScroll(thumb);
    default: return scroll;
  }
}

bool Shop_Owned(const SchoolRecord& school, int item) {
  return item >= 0 && item < EQUIPMENT_COUNT && Rec_U8(school, EntryOf(item)) != 0;
}

bool Shop_Affordable(const SchoolRecord& school, const ShopCart& cart, int item) {
  // Signed arithmetic, so that a remainder below 0 compares correctly. With budget 100 and 80 in
  // the cart, an item of price 30 fails, as 20 < 30.
  return static_cast<int>(school.budget) - cart.total >= Equipment_Price(item);
}

int Shop_LookOf(const SchoolRecord& school, const ShopCart& cart, int item, int hovered) {
  if (Shop_Owned(school, item) || !Shop_Affordable(school, cart, item)) return SHOP_LOOK_UNAVAILABLE;
  return item == hovered ? SHOP_LOOK_HOVERED : SHOP_LOOK_AFFORDABLE;
}

bool Shop_CanHover(const SchoolRecord& school, int item) {
  return item >= 0 && item < EQUIPMENT_NOT_FOR_SALE && !Shop_Owned(school, item);
}

bool Shop_InCart(const ShopCart& cart, int item) {
  return std::find(std::begin(cart.items), std::end(cart.items), item) != std::end(cart.items);
}

int Shop_CartCount(const ShopCart& cart) {
  return static_cast<int>(std::count_if(std::begin(cart.items), std::end(cart.items), [](int i) { return i >= 0; }));
}

bool Shop_Click(ShopCart& cart, const SchoolRecord& school, int item) {
  if (item < 0 || item >= EQUIPMENT_NOT_FOR_SALE || item == cart.last_clicked) return false;
  if (Shop_Owned(school, item) || !Shop_Affordable(school, cart, item)) return false;
  if (Shop_CartCount(cart) == SHOP_CART_SIZE) {
    cart.last_clicked = -1;
    return false;
  }
  // Remembered before the cart test, so a click on an item already in the cart also counts as the
  // last click.
  cart.last_clicked = item;
  if (Shop_InCart(cart, item)) return false;
  for (int& entry : cart.items) {
    if (entry < 0) {
      entry = item;
      cart.total += Equipment_Price(item);
      return true;
    }
  }
  return false;
}

void Shop_Remove(ShopCart& cart, int entry) {
  if (entry < 0 || entry >= SHOP_CART_SIZE || cart.items[entry] < 0) return;
  // The price is taken off before the shift overwrites the entry. Removing entry 1 of {4, 7, 9,
  // -1, -1} leaves {4, 9, -1, -1, -1}, with no gap in front.
  cart.total -= Equipment_Price(cart.items[entry]);
  for (int i = entry; i + 1 < SHOP_CART_SIZE; ++i) cart.items[i] = cart.items[i + 1];
  cart.items[SHOP_CART_SIZE - 1] = -1;
  // Without this, an item just removed could not be put back by the next click on it.
  cart.last_clicked = -1;
}

void Shop_Empty(ShopCart& cart) { cart = ShopCart{}; }

void Shopping_ApplyPurchase(int item, SchoolRecord& school, DirectorRecord& director, DateWord date) {
  if (item < 0 || item >= EQUIPMENT_COUNT) return;
  if (item <= 2) {
    Unlock(school, 1);
  } else if (item == 12) {
    Unlock(school, 17);
  } else if (item == 30) {
    Unlock(school, 12);
    Unlock(school, 19);
  } else if (item >= 20 && item <= 29) {
    const int rise = item < 25 ? Rand_Range(10, 20) : Rand_Range(50, 80);
    const std::size_t at = AbilityOf(item);
    // The cap applies to the sum: 990 with a rise of 15 is stored as 999, not 1005.
    Rec_SetU16(director, at, static_cast<U16>(std::min(Rec_U16(director, at) + rise, SHOP_ABILITY_CAP)));
  }
  const std::size_t entry = EntryOf(item);
  Rec_SetU8(school, entry, 1);
  Rec_SetU8(school, entry + 1, static_cast<U8>(DateWord_Year(date)));
  Rec_SetU8(school, entry + 2, static_cast<U8>(DateWord_Month(date)));
  Rec_SetU8(school, entry + 3, static_cast<U8>(DateWord_Day(date)));
}

void Shop_Buy(ShopCart& cart, SchoolRecord& school, DirectorRecord& director, DateWord date) {
  // The cart never holds more than the budget pays; the budget stays at 0 or above.
  school.budget = static_cast<U16>(std::max(0, static_cast<int>(school.budget) - cart.total));
  // Cleared only after the budget has paid it.
  cart.total = 0;
  for (int& entry : cart.items) {
    if (entry < 0) continue;
    Shopping_ApplyPurchase(entry, school, director, date);
    entry = -1;
  }
}

void Shop_Digits(int value, int out[SHOP_PRICE_DIGITS]) {
  int v = std::clamp(value, 0, 9999);
  for (int cell = SHOP_PRICE_DIGITS - 1; cell >= 0; --cell) {
    // Digits come out from the right, and a zero is blank once nothing is left of the value. 305
    // gives -1, 3, 0, 5, and 0 gives -1, -1, -1, 0, as the last cell is exempt.
    const bool lead = v == 0 && cell < SHOP_PRICE_DIGITS - 1;
    out[cell] = lead ? -1 : v % 10;
    v /= 10;
  }
}
