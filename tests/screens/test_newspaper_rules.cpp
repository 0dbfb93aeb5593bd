// The school newspaper's composition as data: the page kind and article of
// each month and season, the special issues of NewsWord, the dated event's
// numbers and the failure of an impossible summer result.
#include <gtest/gtest.h>

#include <memory>

#include "screens/info/newspaper_compose.h"
#include "season/calendar/calendar.h"

namespace {

// Bits of the help_flags byte, so cases can combine them: kInvitational | kAutumnQualified stores
// 3. February and November read the invitational bit, October and November the autumn bit, and
// July the summer one.
constexpr unsigned kAutumnQualified = 1, kInvitational = 2, kSummerNational = 8;

// The records a composition reads, held by value, so a test can change one field without touching
// another test's state. A test sets the date, results and flags first and calls Compose last,
// since the page reflects the records as they stand at that call.
struct World {
  SystemRecord sys{};
  SchoolRecord own{};
  ScheduleRecord sched{};

  World() {
    own.school = 7;
    own.prefecture = 12;
    sys.news_word = 3u << 5;  // A5 = 3, everything else 0
    System_ForgetAutumnChampions(sys);
    // The weekday of every later date hangs on this offset; the February test relies on it to find
    // its Wednesday.
    sched.first_day_offset = 2;  // April 1 on a Tuesday
    Date(4, 1);
  }
  // Month 1..12 and day 1..31 of game year 2.
  void Date(int month, int day) {
    // The word is built from zero and replaces the old date whole. Month and day are stored
    // zero-based, so Date(4, 1) stores month 3 and day 0; the weekday is left unset.
    DateWord d = 0;
    DateWord_SetYear(d, 2);
    DateWord_SetMonth(d, static_cast<unsigned>(month - 1));
    DateWord_SetDay(d, static_cast<unsigned>(day - 1));
    sys.date = d;
  }
  // The spring result code is the byte at 946 of the school record and the summer one the byte at
  // 956. Untouched, both are 0.
  void Spring(int code) { Rec_SetU8(own, 944 + 2, static_cast<U8>(code)); }
  void Summer(int code) { Rec_SetU8(own, 954 + 2, static_cast<U8>(code)); }
  // Marks the half-open range of school days from first_day, counted from 0 on April 1: Mark(216,
  // 10, 7) fills 216 to 225. There is no bounds check, so the range must fit the marks array.
  void Mark(int first_day, int days, int mark) {
    for (int d = first_day; d < first_day + days; ++d) sched.marks[d] = mark;
  }
  // Returns the page by value and hands out the return code only to callers that pass a pointer,
  // so most tests look at the page alone.
  NewsPage Compose(int senryu = 0, int* result = nullptr) const {
    NewsPage page;
    const int r = Newspaper_Compose(sys, own, sched, senryu, &page);
    if (result) *result = r;
    return page;
  }
};

// Finds the first draw placed exactly at x, y, or null if there is none; tests use the null to
// prove that a piece was left out. The pointer leads into the page's own list and is good only
// while that page lives.
const NewsDraw* At(const NewsPage& p, int x, int y) {
  for (const NewsDraw& d : p.draws) {
    if (d.x == x && d.y == y) return &d;
  }
  return nullptr;
}
// These three name a slot by its position, whatever picture fills it, so a test can check which
// picture was chosen for it.
const NewsDraw* Headline(const NewsPage& p) { return At(p, 296, 42); }
const NewsDraw* Photo(const NewsPage& p) { return At(p, 290, 92); }
const NewsDraw* Block(const NewsPage& p) { return At(p, 386, 284); }

TEST(NewspaperCompose, EachMonthsPageKind) {
  // Indexed by month - 1. With no results and no flags set, no month has an article, so the kind
  // depends on the month alone.
  const int kinds[12] = {3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
  for (int m = 1; m <= 12; ++m) {
    World w;
    w.Date(m, 10);
    const NewsPage p = w.Compose();
    EXPECT_EQ(p.kind, kinds[m - 1]) << m;
    EXPECT_EQ(p.article, -1) << m;
    // The edition's tag and mark follow the kind.
    ASSERT_GE(p.draws.size(), 2u);
    EXPECT_EQ(p.draws[0].picture, NWS_SEFT);
    EXPECT_EQ(p.draws[0].frame, p.kind);
    EXPECT_EQ(p.draws[1].picture, NWS_SEMK);
    // The columns of the kind: Nwscnt4..6 of letter a + K.
    bool col4 = false, col5 = false, col6 = false;
    // Only the first two draws have a checked place in the list; the columns may come anywhere
    // after, so the whole list is searched. Each column's pictures are numbered in the order of
    // the kinds, hence the + p.kind.
    for (const NewsDraw& d : p.draws) {
      col4 = col4 || (d.picture == NWS_CNT4A + p.kind && d.frame == 7);
      col5 = col5 || d.picture == NWS_CNT5A + p.kind;
      col6 = col6 || d.picture == NWS_CNT6A + p.kind;
    }
    EXPECT_TRUE(col4 && col5 && col6) << m;
  }
}

TEST(NewspaperCompose, FebruaryTurnsToTheInvitationalIssueOnTheSecondWednesday) {
  World w;
  w.sys.help_flags = kInvitational;
  const int wednesday = Cal_SchoolDayOfNthWeekday(w.sched, 2, 2, 3);
  // With April 1 a Tuesday, February 1 is school day 306 and a Sunday. The second Wednesday is
  // then school day 316, and 316 - 306 + 1 gives February 11. The test checks the 10th and the
  // 11th, either side of the change.
  const int day = wednesday - Cal_DayOfSchoolYearFor(1, 0) + 1;  // 1-based day of February
  w.Date(2, day - 1);
  EXPECT_EQ(w.Compose().kind, NEWS_KIND_WINTER);
  w.Date(2, day);
  const NewsPage p = w.Compose();
  EXPECT_EQ(p.kind, NEWS_KIND_ARTICLE);
  EXPECT_EQ(p.article, 99);
  EXPECT_EQ(Headline(p)->picture, NWS_TOP2);
  EXPECT_EQ(Headline(p)->frame, 1);
  EXPECT_EQ(Block(p)->picture, NWS_CNT1B);
  EXPECT_EQ(Block(p)->frame, 9);
  // Without the flag the winter page stays.
  w.sys.help_flags = 0;
  EXPECT_EQ(w.Compose().kind, NEWS_KIND_WINTER);
}

// Codes 2, 3 and 4 bring articles in the fifties, sixties and seventies, ending in 1 for spring
// and 0 for summer: code 3 gives 61 in April and 60 in August. On a tournament day code 2 gives 31
// or 30 instead. Codes 0 and 1 bring no article, yet code 1 still changes the photo.
TEST(NewspaperCompose, SpringAndSummerResults) {
  struct Case {
    int month;
    int code;
    bool tournament_day;  // PlayMode 2
    int article;
    int photo;
  };
  const Case cases[] = {
      {3, 2, false, 51, NWS_PIC4B}, {3, 2, true, 31, NWS_PIC3}, {4, 3, false, 61, NWS_PIC4A},
      {4, 4, false, 71, NWS_PIC5},  {3, 1, false, -1, NWS_PIC7}, {4, 0, false, -1, NWS_PIC6},
      {6, 2, false, 50, NWS_PIC4B}, {7, 2, true, 30, NWS_PIC3},  {8, 3, false, 60, NWS_PIC4A},
      {8, 4, false, 70, NWS_PIC5},  {7, 0, false, -1, NWS_PIC1}, {6, 1, false, -1, NWS_PIC7},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for the failure message: March, code 2, on a tournament day
    // reads 321.
    SCOPED_TRACE(c.month * 100 + c.code * 10 + c.tournament_day);
    World w;
    w.Date(c.month, 3);
    if (c.month <= 4) w.Spring(c.code); else w.Summer(c.code);
    if (c.tournament_day) w.sys.mode_flags = 2;
    const NewsPage p = w.Compose();
    EXPECT_EQ(p.article, c.article);
    EXPECT_EQ(p.kind, c.article >= 0 ? NEWS_KIND_ARTICLE : (c.month <= 4 ? NEWS_KIND_SPRING : NEWS_KIND_SUMMER));
    EXPECT_EQ(Photo(p)->picture, c.photo);
  }
  // Summer without a result but qualified for the national tournament: N = 0.
  World w;
  // Article 0 is a real article; only -1 means none, which is why the kinds above are tested with
  // >= 0.
  w.Date(7, 20);
  w.sys.help_flags = kSummerNational;
  EXPECT_EQ(w.Compose().article, 0);
}

TEST(NewspaperCompose, ASummerResultAboveFourComposesNothing) {
  for (int m : {6, 7, 8}) {
    World w;
    w.Date(m, 1);
    w.Summer(5);
    // Preset to the opposite of the expected value, here and for September below, so the check
    // cannot pass on a result that was never written. September shows that the same code 5 matters
    // only in the summer months.
    int r = 0;
    w.Compose(0, &r);
    EXPECT_EQ(r, -1) << m;
  }
  World w;
  w.Date(9, 1);
  w.Summer(5);
  int r = -1;
  w.Compose(0, &r);
  EXPECT_EQ(r, 0);
}

TEST(NewspaperCompose, TheDatedEventOfJuly) {
  World w;
  w.Date(7, 2);
  // July 1 is school day 91, so 96 is July 6, and fourteen days on from there end on July 19. The
  // four numbers are the month and day of the start, then of the end.
  w.Mark(96, 14, 5);
  NewsPage p = w.Compose();
  EXPECT_EQ(p.kind, NEWS_KIND_SUMMER);
  EXPECT_TRUE(p.dated);
  EXPECT_EQ(p.numbers[0], 7);
  EXPECT_EQ(p.numbers[1], 6);
  EXPECT_EQ(p.numbers[2], 7);
  EXPECT_EQ(p.numbers[3], 19);
  // The digits: "7" at 356, "6" at 398, "7" at 448, "1" "9" at 480 and 492.
  std::vector<NewsDraw> digits;
  for (const NewsDraw& d : p.draws) {
    if (d.picture == NWS_NUM) digits.push_back(d);
  }
  // One draw per digit with the digit as its frame: three single-digit numbers and the two digits
  // of 19, the second 12 pixels to the right of the first.
  ASSERT_EQ(digits.size(), 5u);
  EXPECT_EQ(digits[0].x, 356);
  EXPECT_EQ(digits[1].x, 398);
  EXPECT_EQ(digits[1].frame, 6);
  EXPECT_EQ(digits[3].x, 480);
  EXPECT_EQ(digits[3].frame, 1);
  EXPECT_EQ(digits[4].x, 492);
  EXPECT_EQ(digits[4].frame, 9);
  EXPECT_EQ(digits[4].y, 304);
  // The featured layout: the large base and the face of A0.
  EXPECT_EQ(At(p, 288, 274)->picture, NWS_BSE1B);
  EXPECT_EQ(At(p, 386, 338)->picture, NWS_FCE1);
  EXPECT_EQ(Block(p), nullptr);
  // No day with the mark: 0, 0, 0, 0.
  World none;
  none.Date(7, 2);
  p = none.Compose();
  EXPECT_TRUE(p.dated);
  EXPECT_EQ(p.numbers[0] + p.numbers[1] + p.numbers[2] + p.numbers[3], 0);
  // A start in a later month shows a day above the month's length.
  World later;
  later.Date(7, 2);
  // The day is counted from July 1 without carrying into the next month: 125 - 91 + 1 = 35.
  later.Mark(125, 14, 5);  // August 3
  p = later.Compose();
  EXPECT_EQ(p.numbers[1], 35);
}

TEST(NewspaperCompose, TheSpecialIssuesOfNewsWord) {
  struct Case {
    int a5;
    int block_frame;  // Nwscnt3 in May
    int headline;     // Nwstop2 in May
  };
  // A5 values 6 and 7 select a special issue, whose block comes from Nwscnt3; 3, the value World
  // starts with, stands for an ordinary one.
  const Case cases[] = {{6, 2, 6}, {7, 7, 7}, {3, 3, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a5);
    World w;
    w.sys.news_word = static_cast<U32>(c.a5) << 5;
    w.Date(5, 1);
    const NewsPage p = w.Compose();
    EXPECT_EQ(Headline(p)->picture, NWS_TOP2);
    EXPECT_EQ(Headline(p)->frame, c.headline);
    EXPECT_EQ(Block(p)->picture, c.a5 >= 6 ? NWS_CNT3 : NWS_CNT4A + 1);
    EXPECT_EQ(Block(p)->frame, c.block_frame);
  }
  // The new game's word is the first special issue.
  EXPECT_EQ(News_Fields(NEWS_WORD_NEW_GAME).a5, 6);
  // A5 takes the three bits from bit 5 up, so this proves that every other field of the new game's
  // word is 0.
  EXPECT_EQ(NEWS_WORD_NEW_GAME & ~(7u << 5), 0u);
}

TEST(NewspaperCompose, TheColumnsFollowNewsWordAndTheLayout) {
  World w;
  w.Date(9, 1);
  // A11 = 1, A12 = 2, A15 = 5, A18 = 6, A22 = 8, A0 = 1.
  w.sys.news_word = 1u | (1u << 11) | (2u << 12) | (5u << 15) | (6u << 18) | (8u << 22);
  NewsPage p = w.Compose(17);
  EXPECT_EQ(At(p, 46, 38)->picture, NWS_BSE2A);
  EXPECT_EQ(At(p, 240, 38)->picture, NWS_CNT4A + 2);
  EXPECT_EQ(At(p, 240, 38)->frame, 5);
  EXPECT_EQ(At(p, 114, 144)->frame, 5);
  EXPECT_EQ(At(p, 80, 44)->frame, 6);
  EXPECT_EQ(At(p, 88, 228)->picture, NWS_SENRYU);
  EXPECT_EQ(At(p, 88, 228)->frame, 17);
  EXPECT_EQ(At(p, 194, 232)->frame, 8);
  // Clears A11 alone, so what moves below is due to the layout: the Nwscnt4 column goes from 240,
  // 38 to 220, 92.
  w.sys.news_word &= ~(1u << 11);
  p = w.Compose(17);
  EXPECT_EQ(At(p, 46, 38)->picture, NWS_BSE2B);
  EXPECT_EQ(At(p, 220, 92)->picture, NWS_CNT4A + 2);
  EXPECT_EQ(At(p, 242, 40)->picture, NWS_CNT5A + 2);
  // January: Nwscnt3 frame A1, where 2 and 7 become 3 and 8.
  for (int a1 : {0, 2, 7, 9}) {
    World j;
    j.Date(1, 5);
    j.sys.news_word = static_cast<U32>(a1) << 1;
    EXPECT_EQ(Block(j.Compose())->frame, a1 == 2 ? 3 : a1 == 7 ? 8 : a1) << a1;
  }
}

TEST(NewspaperCompose, OctoberAndNovember) {
  // In October the article turns on whether the qualifier's champion is school 7. In November the
  // invitational bit wins over the autumn one: prefecture and school must both match 12 and 7 for
  // article 21; otherwise a count of 1 gives 23 and a count of 0 gives 22. With the autumn bit
  // alone, article 11 runs until the last marked day, and then October's rule returns.
  struct Case {
    int month;
    unsigned flags;
    int qualifier;      // +148
    int ref_pref, ref_school;
    int counts;         // own +76
    int day;
    int article;
  };
  // The regional tournament is marked from November 3 (school day 216) for 10 days.
  const Case cases[] = {
      {10, kAutumnQualified, 7, 255, 255, 0, 5, 1},
      {10, kAutumnQualified, 3, 255, 255, 0, 5, 2},
      {10, kAutumnQualified, 255, 255, 255, 0, 5, 2},  // unknown champion: not the own school
      {10, 0, 7, 255, 255, 0, 5, -1},
      {11, kInvitational | kAutumnQualified, 7, 12, 7, 0, 20, 21},
      {11, kInvitational, 7, 12, 6, 0, 20, 22},
      {11, kInvitational, 7, 11, 7, 1, 20, 23},
      {11, kInvitational, 7, 255, 255, 0, 20, 22},
      {11, kAutumnQualified, 7, 255, 255, 0, 3, 11},   // before the regional's end
      {11, kAutumnQualified, 7, 255, 255, 0, 12, 11},  // its last day
      {11, kAutumnQualified, 7, 255, 255, 0, 13, 1},   // after it: the qualifier's article
      {11, kAutumnQualified, 4, 255, 255, 0, 13, 2},
      {11, 0, 7, 255, 255, 0, 13, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.month << "/" << c.day << " flags " << c.flags << " -> " << c.article);
    World w;
    w.Mark(216, 10, 7);
    w.Date(c.month, c.day);
    w.sys.help_flags = static_cast<U8>(c.flags);
    w.sys.qualifier_champion = static_cast<U8>(c.qualifier);
    w.sys.regional_champion_prefecture = static_cast<U8>(c.ref_pref);
    w.sys.regional_champion_school = static_cast<U8>(c.ref_school);
    Rec_SetU8(w.own, 76, static_cast<U8>(c.counts));
    const NewsPage p = w.Compose();
    EXPECT_EQ(p.article, c.article);
    EXPECT_EQ(p.kind, c.article >= 0 ? NEWS_KIND_ARTICLE : NEWS_KIND_AUTUMN);
  }
  // Article 11 carries the regional tournament's dates: November 3 to 16.
  World w;
  // Ten marked days end on November 12, yet the article prints the 16th: the closing date is the
  // start plus thirteen days, not the last mark.
  w.Mark(216, 10, 7);
  w.Date(11, 5);
  w.sys.help_flags = kAutumnQualified;
  const NewsPage p = w.Compose();
  EXPECT_EQ(p.numbers[0], 11);
  EXPECT_EQ(p.numbers[1], 3);
  EXPECT_EQ(p.numbers[3], 16);
  EXPECT_EQ(Headline(p)->frame, 8);
  EXPECT_EQ(Block(p), nullptr);
}

TEST(NewspaperCompose, TwoCompositionsDifferOnlyInTheSenryu) {
  World w;
  w.Date(8, 9);
  w.sys.news_word = 0x0123456u;
  const NewsPage a = w.Compose(3);
  const NewsPage b = w.Compose(29);
  // The lists are compared index by index below, so unequal lengths must stop the test here.
  ASSERT_EQ(a.draws.size(), b.draws.size());
  int differ = 0;
  for (std::size_t i = 0; i < a.draws.size(); ++i) {
    const NewsDraw& x = a.draws[i];
    const NewsDraw& y = b.draws[i];
    if (x.picture != y.picture || x.frame != y.frame || x.x != y.x || x.y != y.y) {
      ++differ;
      EXPECT_EQ(x.picture, NWS_SENRYU);
    }
  }
  // Exactly one, so the senryu must be drawn and its number must reach the frame; a choice made at
  // random inside the composition would show up as a further difference.
  EXPECT_EQ(differ, 1);
}

}  // namespace
