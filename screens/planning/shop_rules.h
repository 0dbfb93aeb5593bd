// The rules of the equipment shopping screen, apart from its window: the
// grid and its scroll, the cart of five, what the budget allows, and what
// a purchase writes into the club's and the director's records.
#pragma once

#include <cstdint>

#include "data/equipment_table.h"
#include "data/records.h"

constexpr int SHOP_CART_SIZE = 5;
constexpr int SHOP_COLUMNS = 4;
constexpr int SHOP_ROWS = 6;
constexpr int SHOP_GRID = SHOP_COLUMNS * SHOP_ROWS;  // 24 visible items
constexpr int SHOP_MAX_SCROLL = 2;                   // rows 0..2 can be the first one shown
constexpr int SHOP_PRICE_DIGITS = 4;
constexpr int SHOP_ABILITY_CAP = 999;

// Looks of an item button (frame 3 x item + look).
enum ShopLook : int { SHOP_LOOK_UNAVAILABLE = 0, SHOP_LOOK_HOVERED = 1, SHOP_LOOK_AFFORDABLE = 2 };

struct ShopCart {
  int items[SHOP_CART_SIZE] = {-1, -1, -1, -1, -1};  // filled from the front
  int last_clicked = -1;  // the item last put in; a second click on it does nothing
  int total = 0;          // the prices of the items in the cart
};

// The item at grid position 0..23 with the grid scrolled down by scroll
// rows, or -1 for a position outside the grid.
int Shop_ItemAt(int position, int scroll);
// The grid position of the item with that scroll, or -1 when its row is not shown.
int Shop_PositionOf(int item, int scroll);
// The scroll clamped to 0..2.
int Shop_ClampScroll(int scroll);
// The scroll after a scroll-bar request (SCBAR_LINE_UP .. SCBAR_THUMB with
// the thumb's position), clamped; other requests leave it unchanged.
int Shop_ScrollAfter(int scroll, int request, int thumb);

bool Shop_Owned(const SchoolRecord& school, int item);
// What the budget left after the cart still pays for the item.
bool Shop_Affordable(const SchoolRecord& school, const ShopCart& cart, int item);
// The look of an item's button: hovered and affordable, affordable, or
// neither (owned or too dear).
int Shop_LookOf(const SchoolRecord& school, const ShopCart& cart, int item, int hovered);
// Whether the pointer over the item makes it the hovered one (item 31 and
// owned items never are).
bool Shop_CanHover(const SchoolRecord& school, int item);
bool Shop_InCart(const ShopCart& cart, int item);
int Shop_CartCount(const ShopCart& cart);

// A click on the item: it goes into the first empty entry when it is not
// the last clicked one, not item 31, not owned, not in the cart yet and
// affordable. A full cart forgets the last click and takes nothing. True
// when the item went in.
bool Shop_Click(ShopCart& cart, const SchoolRecord& school, int item);
// Cart entry i taken out; the entries behind it move up.
void Shop_Remove(ShopCart& cart, int entry);
void Shop_Empty(ShopCart& cart);

// What buying the item does besides the owned entry: the practice items it
// unlocks, or the coaching ability a book raises (a draw of Rand_Range(10,
// 20) or (50, 80), at most 999); then the entry marks the item owned on
// the date.
void Shopping_ApplyPurchase(int item, SchoolRecord& school, DirectorRecord& director, DateWord date);
// The whole cart bought in its order: the budget pays its total and every
// entry is applied and emptied.
void Shop_Buy(ShopCart& cart, SchoolRecord& school, DirectorRecord& director, DateWord date);

// The frames of a number's four digit cells, right-aligned: leading zeros
// blank (-1), a lone 0 kept; values outside 0..9999 are clamped.
void Shop_Digits(int value, int out[SHOP_PRICE_DIGITS]);
