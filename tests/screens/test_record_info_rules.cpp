// The record books' rows as data: which lines, labels, numbers and rules a
// book gives on each screen kind, and the scrolling steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/cards.h"
#include "app/shell/scroll_bar.h"
#include "platform/cp932.h"
#include "screens/info/record_info_rows.h"

namespace {

// Fills a fixed-size field: zeros first, then at most size bytes of the CP932 text. 山田 takes 4
// bytes, so an 8-byte field ends in 4 zeros. Text that fills the field gets no terminator, and
// longer text is cut by bytes, not characters.
void Put(char* field, std::size_t size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, size);
  std::memcpy(field, sj.data(), std::min(sj.size(), size));
}

// The sizes leave room for 4, 3 and 7 double-byte characters. The last argument lands in the
// entry's flag field, which the tests below call the extra.
RecordEntry Entry(const char* family, const char* given, const char* school, U32 value, U32 games, U32 year,
                  U32 extra) {
  RecordEntry e{};
  Put(e.family_name, 8, family);
  Put(e.given_name, 6, given);
  Put(e.school_name, 14, school);
  e.value = value;
  e.games = games;
  e.year = year;
  e.flag = extra;
  return e;
}

// The items whose unscrolled y lies on the line of base b (b + 67 .. b + 90).
std::vector<RecordItem> Line(const std::vector<RecordItem>& items, int base) {
  std::vector<RecordItem> out;
  for (const RecordItem& i : items) {
    // Both limits are inclusive. Neighbouring lines are 24 apart, so bases 416 and 440 give 488 to
    // 506 and 512 to 530 and never share an item. The rows must have been built with scroll 0,
    // since y is compared as it stands.
    if (i.y >= base + 72 && i.y <= base + 90 && !(i.kind == RECORD_ITEM_PICTURE && i.picture == RECORD_PICT_TITLES)) {
      out.push_back(i);
    }
  }
  return out;
}

// A picture of -1 counts the kind whatever its picture; give a number only together with
// RECORD_ITEM_PICTURE.
int Count(const std::vector<RecordItem>& items, RecordItemKind kind, int picture = -1) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const RecordItem& i) {
    return i.kind == kind && (picture < 0 || i.picture == picture);
  }));
}

// Returns the first match or null. The pointer leads into the vector passed in, so that vector has
// to outlive it. Since only x is compared, narrow the items to one line with Line first when
// several lines use the same column.
const RecordItem* Find(const std::vector<RecordItem>& items, RecordItemKind kind, int x) {
  for (const RecordItem& i : items) {
    if (i.kind == kind && i.x == x) return &i;
  }
  return nullptr;
}

std::string Text(const RecordItem& i) { return cp932::ToUtf8(i.text.data()); }

// Entry 0 is filled so that the missing average line comes from the kind of book and not from an
// empty entry.
TEST(RecordRows, TheInternetBookHasNoAverageLineEvenWithEntryZeroFilled) {
  RecordBook book{};
  book[0] = Entry("山田", "太郎", "北高", 456, 10, 80, 0);
  const std::vector<RecordItem> national = RecordInfo_Rows(book, RECORD_KIND_NATIONAL, 0);
  const std::vector<RecordItem> internet = RecordInfo_Rows(book, RECORD_KIND_INTERNET, 0);
  EXPECT_EQ(Count(national, RECORD_ITEM_AVERAGE), 1);
  EXPECT_EQ(Count(internet, RECORD_ITEM_AVERAGE), 0);
  // No title 0 and no rule at base 0 either.
  for (const RecordItem& i : internet) {
    EXPECT_FALSE(i.kind == RECORD_ITEM_PICTURE && i.picture == RECORD_PICT_TITLES && i.frame == 0);
    // With scroll 0 the rule of base 0 would be at y 90, so no item of any kind may be there.
    EXPECT_NE(i.y, 90);
  }
  // Titles: 0..5 and 7..14 on the national screen; frame 6 never.
  std::vector<int> titles;
  for (const RecordItem& i : national) {
    if (i.kind == RECORD_ITEM_PICTURE && i.picture == RECORD_PICT_TITLES) titles.push_back(i.frame);
  }
  // The comparison covers the order too: titles have to come out from top to bottom.
  EXPECT_EQ(titles, (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}));
  // Every line has its rule: 1 + 20 + 9 lines.
  EXPECT_EQ(Count(national, RECORD_ITEM_RULE), 30);
  // One fewer than the national screen, for the average line that is left out. The other rules are
  // there although their entries are empty.
  EXPECT_EQ(Count(internet, RECORD_ITEM_RULE), 29);
}

TEST(RecordRows, AnEntryWithoutANameLeavesItsLineBlankWithLabelAndRule) {
  struct Case {
    const char* family;
    const char* given;
    bool shown;
  };
  const Case cases[] = {{"山田", "太郎", true}, {"", "太郎", false}, {"山田", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + "/" + c.given);
    RecordBook book{};
    book[0] = Entry(c.family, c.given, "北高", 400, 9, 80, 0);
    book[1] = Entry(c.family, c.given, "北高", 5, 9, 80, 0);    // home runs, line A (base 64)
    book[17] = Entry(c.family, c.given, "北高", 15, 9, 80, 0);  // strike-outs pitched, line A (base 768)
    const std::vector<RecordItem> rows = RecordInfo_Rows(book, RECORD_KIND_NATIONAL, 0);
    for (int base : {64, 768}) {
      const std::vector<RecordItem> line = Line(rows, base);
      EXPECT_EQ(Count(line, RECORD_ITEM_PICTURE, RECORD_PICT_LINES), 1);  // the line label stays
      EXPECT_EQ(Count(line, RECORD_ITEM_RULE), 1);
      // The two labels are the name and the school; both vanish if either part of the name is
      // empty.
      EXPECT_EQ(Count(line, RECORD_ITEM_LABEL), c.shown ? 2 : 0);
      EXPECT_EQ(Count(line, RECORD_ITEM_NUMBER), c.shown ? 3 : 0);  // value, games, edition
    }
    // The average line shows its label only with a name.
    const std::vector<RecordItem> average = Line(rows, 0);
    EXPECT_EQ(Count(average, RECORD_ITEM_PICTURE, RECORD_PICT_LINES), c.shown ? 1 : 0);
    EXPECT_EQ(Count(average, RECORD_ITEM_RULE), 1);
  }
}

TEST(RecordRows, FromTheDoublesOnAnEntryNeedsItsSchool) {
  // Entries 1 (home runs, title 1), 3 (hits, title 2), 5 (doubles, title 3),
  // 19 (walks allowed, title 11) and 21 (title 12) without a school name.
  struct Case {
    int entry;
    int base;
    bool shown;
  };
  // For the entries in this table the base is 64 + 44 * (entry - 1): entry 5 gives 64 + 176 = 240
  // and entry 19 gives 64 + 792 = 856. The limit lies between entries 3 and 5.
  const Case cases[] = {{1, 64, true}, {3, 152, true}, {5, 240, false}, {19, 856, false}, {21, 944, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    RecordBook book{};
    book[static_cast<std::size_t>(c.entry)] = Entry("山田", "太郎", "", 7, 4, 80, 0);
    const std::vector<RecordItem> line = Line(RecordInfo_Rows(book, RECORD_KIND_SCHOOL, 0), c.base);
    // A fatal check, because the lines below dereference what Find returns.
    ASSERT_EQ(Count(line, RECORD_ITEM_LABEL), c.shown ? 2 : 0);
    if (c.shown) {
      EXPECT_EQ(Text(*Find(line, RECORD_ITEM_LABEL, 200)), "山田　太郎");
      // The brackets are drawn even with no school name between them.
      EXPECT_EQ(Text(*Find(line, RECORD_ITEM_LABEL, 312)), "［］");
    }
  }
}

// Entries 9 and 10 are the two lines of one title, 24 apart. Entry 10 has 6 games on purpose: the
// checks show that line B leaves them out even when the number is there.
TEST(RecordRows, TheExtraTheSecondLineAndTheEditionByKind) {
  RecordBook book{};
  book[9] = Entry("山田", "太郎", "北高", 12, 5, 81, 0);   // runs batted in, line A, no extra
  book[10] = Entry("川上", "次郎", "南高", 9, 6, 82, 3);   // line B, extra 3
  for (int kind : {RECORD_KIND_NATIONAL, RECORD_KIND_SCHOOL, RECORD_KIND_INTERNET}) {
    SCOPED_TRACE(kind);
    const std::vector<RecordItem> rows = RecordInfo_Rows(book, kind, 0);
    const std::vector<RecordItem> a = Line(rows, 416);
    const std::vector<RecordItem> b = Line(rows, 440);
    // Line A: value, games with "試合", edition; no extra.
    EXPECT_EQ(Count(a, RECORD_ITEM_PICTURE, RECORD_PICT_EXTRA), 0);
    ASSERT_NE(Find(a, RECORD_ITEM_NUMBER, 452), nullptr);
    EXPECT_EQ(Find(a, RECORD_ITEM_NUMBER, 452)->value, 5);
    EXPECT_EQ(Count(a, RECORD_ITEM_PICTURE, RECORD_PICT_GAMES), 1);
    EXPECT_EQ(Count(a, RECORD_ITEM_PICTURE, RECORD_PICT_EDITION), 1);
    // The value in column 148 is centred while the edition in column 564 is right-aligned.
    ASSERT_NE(Find(a, RECORD_ITEM_NUMBER, 148), nullptr);
    EXPECT_EQ(Find(a, RECORD_ITEM_NUMBER, 148)->alignment, CARD_CENTRE);
    EXPECT_EQ(Find(a, RECORD_ITEM_NUMBER, 564)->alignment, CARD_WHITE_RIGHT);
    // Line B: never games; the extra; the edition on the national screen only.
    EXPECT_EQ(Find(b, RECORD_ITEM_NUMBER, 452), nullptr);
    EXPECT_EQ(Count(b, RECORD_ITEM_PICTURE, RECORD_PICT_GAMES), 0);
    EXPECT_EQ(Count(b, RECORD_ITEM_PICTURE, RECORD_PICT_EXTRA), 1);
    ASSERT_NE(Find(b, RECORD_ITEM_NUMBER, 508), nullptr);
    EXPECT_EQ(Find(b, RECORD_ITEM_NUMBER, 508)->value, 3);
    const bool edition = kind == RECORD_KIND_NATIONAL;
    EXPECT_EQ(Count(b, RECORD_ITEM_PICTURE, RECORD_PICT_EDITION), edition ? 1 : 0);
    EXPECT_EQ(Find(b, RECORD_ITEM_NUMBER, 564) != nullptr, edition);
    // The second line's label: frame 1 on the national screen, else 2.
    const RecordItem* label = nullptr;
    for (const RecordItem& i : b) {
      // The pointer leads into b and is valid only within this pass of the loop.
      if (i.kind == RECORD_ITEM_PICTURE && i.picture == RECORD_PICT_LINES) label = &i;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame, edition ? 1 : 2);
  }
}

TEST(RecordRows, TheAverageLineAndTheFeatsAndTheScroll) {
  RecordBook book{};
  book[0] = Entry("山田", "太郎", "北高", 1000, 11, 80, 7);
  book[25] = Entry("川上", "次郎", "南高", 0, 0, 0, 0);  // the second perfect game
  const std::vector<RecordItem> rows = RecordInfo_Rows(book, RECORD_KIND_NATIONAL, 100);
  const RecordItem* average = Find(rows, RECORD_ITEM_AVERAGE, 148);
  ASSERT_NE(average, nullptr);
  EXPECT_EQ(average->value, 1000);
  // This gives -26, above the top of the page: rows scrolled out of view are still in the list,
  // with negative y.
  EXPECT_EQ(average->y, 74 - 100);
  EXPECT_EQ(average->width, 24);
  EXPECT_EQ(average->alignment, CARD_LEFT);
  // No extra on the average line.
  EXPECT_EQ(Count(Line(RecordInfo_Rows(book, RECORD_KIND_NATIONAL, 0), 0), RECORD_ITEM_PICTURE, RECORD_PICT_EXTRA), 0);
  // The feat lists: names only, at 1056 + 72 - s.
  int labels = 0;
  // The labels are counted because the loop alone would pass if none were found. The row is at
  // 1056 + 72 - 100 = 1028. Entry 25 has zero for its value, games and year, so a name and a
  // school are enough for a feat to be listed.
  for (const RecordItem& i : rows) {
    if (i.kind == RECORD_ITEM_LABEL && i.y == 1056 + 72 - 100) {
      ++labels;
      EXPECT_EQ(Text(i), i.x == 200 ? "川上　次郎" : "［南高］");
    }
  }
  EXPECT_EQ(labels, 2);
  // The no-hitters start 112 below the perfect games.
  bool title14 = false;
  for (const RecordItem& i : rows) {
    if (i.kind == RECORD_ITEM_PICTURE && i.picture == RECORD_PICT_TITLES && i.frame == 14) {
      title14 = true;
      // The title sits 67 below its base, here at 1111. The perfect games' base is 1144 - 112 =
      // 1032, and their second row, entry 25 above, is 24 lower at 1056.
      EXPECT_EQ(i.y, 1144 + 67 - 100);
    }
  }
  EXPECT_TRUE(title14);
}

// The position stays within 0 and 909. A page is 403, so 600 + 403 = 1003 is held at 909. The
// thumb takes the track position in place of the current one, under the same limits: 2000 becomes
// 909 and -5 becomes 0. Code 4 and SCBAR_TOP leave the position at 20, even with a track of 300.
TEST(RecordRows, ScrollSteps) {
  struct Case {
    int code, track, from, to;
  };
  const Case cases[] = {
      {SCBAR_LINE_DOWN, 0, 905, 909}, {SCBAR_LINE_DOWN, 0, 909, 909}, {SCBAR_LINE_UP, 0, 0, 0},
      {SCBAR_LINE_UP, 0, 5, 0},       {SCBAR_PAGE_DOWN, 0, 0, 403},   {SCBAR_PAGE_DOWN, 0, 600, 909},
      {SCBAR_PAGE_UP, 0, 403, 0},     {SCBAR_THUMB, 500, 20, 500},    {SCBAR_THUMB, 2000, 20, 909},
      {SCBAR_THUMB, -5, 20, 0},       {4, 300, 20, 20},               {SCBAR_TOP, 0, 20, 20},
  };
  for (const Case& c : cases) {
    // There is no SCOPED_TRACE here, so the code and the starting position are printed to tell
    // which row failed.
    EXPECT_EQ(RecordInfo_ScrollTo(c.code, c.track, c.from), c.to) << c.code << " " << c.from;
  }
}

// On the national screen the second argument chooses between two books, 1 for summer and 0 for
// spring. The page frames follow the same choice, with frame 2 for the internet book and frame 3
// for the school's.
TEST(RecordRows, BooksAndPageFramesByKind) {
  EXPECT_EQ(RecordInfo_BookOf(RECORD_KIND_NATIONAL, 1), RECORD_BOOK_SUMMER);
  EXPECT_EQ(RecordInfo_BookOf(RECORD_KIND_NATIONAL, 0), RECORD_BOOK_SPRING);
  EXPECT_EQ(RecordInfo_BookOf(RECORD_KIND_SCHOOL, 0), RECORD_BOOK_SCHOOL);
  EXPECT_EQ(RecordInfo_BookOf(RECORD_KIND_INTERNET, 0), RECORD_BOOK_INTERNET);
  EXPECT_EQ(RecordInfo_PageFrame(RECORD_KIND_NATIONAL, 0), 0);
  EXPECT_EQ(RecordInfo_PageFrame(RECORD_KIND_NATIONAL, 1), 1);
  EXPECT_EQ(RecordInfo_PageFrame(RECORD_KIND_SCHOOL, 0), 3);
  EXPECT_EQ(RecordInfo_PageFrame(RECORD_KIND_INTERNET, 0), 2);
}

}  // namespace
