// The equipment shopping screen's rules without a window: the grid and its
// scroll, the cart (adding, refusing, removing with shifting, emptying,
// totals), what the budget allows, the four digit cells, and what a
// purchase writes into the club's and the director's records.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/scroll_bar.h"
#include "data/equipment_table.h"
#include "media/random.h"
#include "screens/planning/shop_rules.h"

namespace {

// Finds two items of the given prices (the catalogue has several of each).
int ItemOfPrice(int price, int other_than = -1) {
  // Returns the lowest matching index among the items for sale, or -1 when there is none, so
  // callers assert the result before using it. Passing a found item as other_than gives a second
  // one of the same price.
  for (int i = 0; i < EQUIPMENT_NOT_FOR_SALE; ++i) {
    if (EquipmentTable[i].price == price && i != other_than) return i;
  }
  return -1;
}

// make_unique zeroes both records, so a new club owns nothing, has unlocked nothing and has only
// the given budget.
struct Club {
  std::unique_ptr<SchoolRecord> school = std::make_unique<SchoolRecord>();
  std::unique_ptr<DirectorRecord> director = std::make_unique<DirectorRecord>();
  explicit Club(int budget) { school->budget = static_cast<U16>(budget); }
};

TEST(ShopCatalogue, PricesAndChipsOfTheCatalogue) {
  EXPECT_EQ(EquipmentTable[0].price, 450);
  EXPECT_EQ(EquipmentTable[19].price, 3000);
  EXPECT_EQ(EquipmentTable[14].price, 99);
  for (const EquipmentEntry& e : EquipmentTable) {
    EXPECT_TRUE(e.chip == 0 || e.chip == 1 || e.chip == 4 || e.chip == 5);
    EXPECT_GT(e.price, 0);
  }
  // Index 32 and index -1 lie outside the catalogue; they give an empty text and a price of 0.
  EXPECT_STREQ(Equipment_Description(32), "");
  EXPECT_EQ(Equipment_Price(-1), 0);
}

TEST(ShopGrid, PositionsFollowTheScrollAndItsClamp) {
  const struct {
    // An item is the position plus four per scrolled row, so position 23 at scroll 2 is 23 + 8 =
    // 31. Positions run from 0 to 23, and anything outside gives -1.
    int position, scroll, item;
  } cases[] = {{0, 0, 0}, {23, 0, 23}, {0, 1, 4}, {23, 2, 31}, {5, 2, 13}, {24, 0, -1}, {-1, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Shop_ItemAt(c.position, c.scroll), c.item) << c.position << " at " << c.scroll;
    // Checks the way back from item to position too, but only for real items, since -1 has no
    // position.
    if (c.item >= 0) {
      EXPECT_EQ(Shop_PositionOf(c.item, c.scroll), c.position);
    }
  }
  EXPECT_EQ(Shop_PositionOf(3, 1), -1);   // its row scrolled out above
  EXPECT_EQ(Shop_PositionOf(31, 0), -1);  // below the shown rows
  const struct {
    int from, request, thumb, to;
  } scrolls[] = {{0, SCBAR_LINE_UP, 0, 0},   {0, SCBAR_LINE_DOWN, 0, 1}, {2, SCBAR_LINE_DOWN, 0, 2},
                 {1, SCBAR_PAGE_DOWN, 0, 2}, {2, SCBAR_PAGE_UP, 0, 0},   {0, SCBAR_THUMB, 2, 2},
                 {0, SCBAR_THUMB, 7, 2},     {1, SCBAR_TOP, 0, 1},       {1, SCBAR_BOTTOM, 0, 1}};
  // The scroll stays between 0 and 2: a line down at 2 goes nowhere and a thumb at 7 stops at 2.
  // The top and bottom requests leave the scroll where it is.
  for (const auto& s : scrolls) {
    EXPECT_EQ(Shop_ScrollAfter(s.from, s.request, s.thumb), s.to) << s.from << " request " << s.request;
  }
  EXPECT_EQ(Shop_ClampScroll(-3), 0);
}

TEST(ShopCart, TheBudgetLeftDecidesAndARemovalFreesIt) {
  // After the item at 80 only 20 of the 100 is left, so the one at 30 must be refused until the
  // first is taken out again.
  Club club(100);
  const int dear = ItemOfPrice(80), cheap = ItemOfPrice(30);
  ASSERT_GE(dear, 0);
  ASSERT_GE(cheap, 0);
  ShopCart cart;
  EXPECT_TRUE(Shop_Click(cart, *club.school, dear));
  EXPECT_EQ(cart.total, 80);
  EXPECT_FALSE(Shop_Affordable(*club.school, cart, cheap));
  EXPECT_EQ(Shop_LookOf(*club.school, cart, cheap, cheap), SHOP_LOOK_UNAVAILABLE);
  EXPECT_FALSE(Shop_Click(cart, *club.school, cheap));
  EXPECT_EQ(cart.items[1], -1);
  Shop_Remove(cart, 0);
  EXPECT_EQ(cart.total, 0);
  // The same item under the same pointer now looks hovered instead of unavailable, because the
  // look is worked out from the cart's current total.
  EXPECT_EQ(Shop_LookOf(*club.school, cart, cheap, cheap), SHOP_LOOK_HOVERED);
  EXPECT_TRUE(Shop_Click(cart, *club.school, cheap));
  EXPECT_EQ(cart.items[0], cheap);
  // Exactly the budget left is enough.
  Club exact(30);
  ShopCart other;
  EXPECT_TRUE(Shop_Click(other, *exact.school, cheap));
}

TEST(ShopCart, RemovingTheSecondOfThreeMovesTheThirdUp) {
  Club club(9999);
  ShopCart cart;
  for (int item : {3, 7, 12}) ASSERT_TRUE(Shop_Click(cart, *club.school, item));
  EXPECT_EQ(cart.total, 30 + 20 + 150);
  // The entries after the removed one move up, so the filled part of the cart has no gap. The
  // total drops by the 20 of item 7, from 200 to 180.
  Shop_Remove(cart, 1);
  EXPECT_EQ(cart.items[0], 3);
  EXPECT_EQ(cart.items[1], 12);
  EXPECT_EQ(cart.items[2], -1);
  EXPECT_EQ(cart.total, 180);
  // A removal also clears the last click, so the guard against clicking one item twice cannot
  // refuse an item that has just been taken out.
  EXPECT_EQ(cart.last_clicked, -1);
  Shop_Remove(cart, 4);  // an empty entry: nothing
  EXPECT_EQ(cart.total, 180);
  Shop_Empty(cart);
  EXPECT_EQ(Shop_CartCount(cart), 0);
  EXPECT_EQ(cart.total, 0);
}

TEST(ShopCart, RefusalsLeaveTheCartAsItWas) {
  Club club(9999);
  // Owned entries take four bytes per item from offset 1070, which puts the flag of item 6 at
  // 1094.
  Rec_SetU8(*club.school, 1070 + 4 * 6, 1);  // item 6 owned
  ShopCart cart;
  EXPECT_FALSE(Shop_Click(cart, *club.school, EQUIPMENT_NOT_FOR_SALE));
  EXPECT_FALSE(Shop_CanHover(*club.school, EQUIPMENT_NOT_FOR_SALE));
  EXPECT_FALSE(Shop_Click(cart, *club.school, 6));
  EXPECT_FALSE(Shop_CanHover(*club.school, 6));
  EXPECT_EQ(Shop_LookOf(*club.school, cart, 6, 6), SHOP_LOOK_UNAVAILABLE);
  EXPECT_EQ(Shop_CartCount(cart), 0);
  // The same item twice: the last-click guard, then the in-cart test once
  // another item was clicked in between.
  EXPECT_TRUE(Shop_Click(cart, *club.school, 3));
  EXPECT_FALSE(Shop_Click(cart, *club.school, 3));
  EXPECT_TRUE(Shop_Click(cart, *club.school, 4));
  EXPECT_FALSE(Shop_Click(cart, *club.school, 3));
  EXPECT_EQ(Shop_CartCount(cart), 2);
  EXPECT_EQ(cart.total, 80);
  // A sixth item is refused and forgets the last click.
  for (int item : {5, 7, 9}) ASSERT_TRUE(Shop_Click(cart, *club.school, item));
  EXPECT_FALSE(Shop_Click(cart, *club.school, 10));
  EXPECT_EQ(cart.last_clicked, -1);
  EXPECT_EQ(Shop_CartCount(cart), 5);
  EXPECT_EQ(cart.total, 30 + 50 + 20 + 20 + 100);
}

TEST(ShopPurchase, BooksDrawTheirRiseInCartOrderAndStopAt999) {
  Club club(9999);
  Rec_SetU16(*club.director, 34, 100);
  ShopCart cart;
  ASSERT_TRUE(Shop_Click(cart, *club.school, 20));
  ASSERT_TRUE(Shop_Click(cart, *club.school, 25));
  // The rises are drawn at random, so the seed has to be set just before the purchase. With it the
  // two books add 15 and 50 to the same ability, and another order or number of draws could change
  // the sum.
  Rand_Seed(0);
  Shop_Buy(cart, *club.school, *club.director, 0);
  EXPECT_EQ(Rec_U16(*club.director, 34), 100 + 15 + 50);
  EXPECT_EQ(club.school->budget, 9999 - 60);
  EXPECT_EQ(cart.total, 0);
  EXPECT_EQ(Shop_CartCount(cart), 0);
  // Each book raises its own ability, and none passes 999.
  const struct {
    int item;
    std::size_t offset;
  } books[] = {{21, 36}, {22, 40}, {23, 38}, {24, 32}, {26, 36}, {27, 40}, {28, 38}, {29, 32}};
  for (const auto& b : books) {
    Club c(0);
    // Starting at 995, a rise of four or more reaches the limit, so the exact draw does not matter
    // and no seed is needed.
    Rec_SetU16(*c.director, b.offset, 995);
    Shopping_ApplyPurchase(b.item, *c.school, *c.director, 0);
    EXPECT_EQ(Rec_U16(*c.director, b.offset), 999) << b.item;
    // The other four abilities start at 0 in the new record, so a book writing to the wrong offset
    // would show up here.
    for (std::size_t other : {32u, 34u, 36u, 38u, 40u}) {
      if (other != b.offset) {
        EXPECT_EQ(Rec_U16(*c.director, other), 0) << b.item << " touched " << other;
      }
    }
  }
}

TEST(ShopPurchase, UnlocksAndTheOwnedEntryWithItsDate) {
  Club club(9999);
  DateWord date = 0;
  DateWord_SetYear(date, 2);
  DateWord_SetMonth(date, 6);
  DateWord_SetDay(date, 14);
  DateWord_SetWeekday(date, 3);
  // Calls the applying step directly, without a cart, so only the unlock bytes and the owned
  // entries should change.
  for (int item : {0, 12, 30, 17}) Shopping_ApplyPurchase(item, *club.school, *club.director, date);
  // Checks every unlock byte, offsets 1038 to 1065, not just the four expected ones, so an unlock
  // written for the wrong code fails as well.
  for (int code = 0; code < 28; ++code) {  // the unlock bytes end where the reputation starts
    const bool want = code == 1 || code == 17 || code == 12 || code == 19;
    EXPECT_EQ(Rec_U8(*club.school, 1038 + code), want ? 1 : 0) << code;
  }
  for (int item : {0, 12, 30, 17}) {
    // Each entry is a flag followed by year, month and day. For item 17 it starts at 1070 + 68 =
    // 1138.
    const std::size_t at = 1070 + 4 * static_cast<std::size_t>(item);
    EXPECT_EQ(Rec_U8(*club.school, at), 1);
    EXPECT_EQ(Rec_U8(*club.school, at + 1), 2);
    EXPECT_EQ(Rec_U8(*club.school, at + 2), 6);
    EXPECT_EQ(Rec_U8(*club.school, at + 3), 14);
    EXPECT_TRUE(Shop_Owned(*club.school, item));
  }
  EXPECT_FALSE(Shop_Owned(*club.school, 1));
  EXPECT_EQ(club.school->budget, 9999);  // applying alone pays nothing
}

TEST(ShopDigits, RightAlignedLeadingZerosBlankALoneZeroKept) {
  const struct {
    int value;
    int cells[4];
  } cases[] = {{0, {-1, -1, -1, 0}},  {7, {-1, -1, -1, 7}}, {450, {-1, 4, 5, 0}}, {3000, {3, 0, 0, 0}},
               {9999, {9, 9, 9, 9}},  {105, {-1, 1, 0, 5}}, {-40, {-1, -1, -1, 0}}, {12345, {9, 9, 9, 9}}};
  // A cell of -1 is blank. Zeros after the first digit stay, as in 105, while values outside the
  // four cells are clamped: -40 shows as 0 and 12345 as 9999.
  for (const auto& c : cases) {
    int cells[4];
    Shop_Digits(c.value, cells);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i], c.cells[i]) << c.value << " cell " << i;
  }
}

}  // namespace
