/*
 * Checks which entries of the record books a player's statistics may change, and how the school's
 * team totals are added up. The RecordBookTest cases work on Game_State and LastMatchKind, so the
 * fixture resets both; the RecordBookChecks cases instead pass a private Books set and the match
 * kind through KirokuBooks. Match kind and category together choose the book and entry, and a new
 * value must beat the holder's, since a tie changes nothing. Feat lists have no such contest: the
 * newest name goes in front.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/record_books.h"

namespace {

class RecordBookTest : public ::testing::Test {
 protected:
  void SetUp() override { Game_Reset(); }
  void TearDown() override {
    Game_Reset();
    LastMatchKind = 0;
  }
  // Puts the numbers in block 1, from which the average is taken, with one game played. The name
  // is eight bytes at offset 7, padded with zeros.
  static PlayerRecord Batter(int at_bats, int hits, int walks) {
    PlayerRecord p{};
    std::memcpy(Rec_Span(p, 7, 8), "YAMADA\0\0", 8);
    p.stats[1].cells[STAT_AT_BATS].count = at_bats;
    p.stats[1].cells[STAT_HITS].count = hits;
    p.stats[1].cells[STAT_WALKS].count = walks;
    p.stats[1].cells[STAT_GAMES_PLAYED].count = 1;
    return p;
  }
};

// With one national game the limit is 3.1 appearances, at-bats and walks together: 3 + 0 falls
// short and 3 + 1 passes. The average is stored in rounded thousandths, so 2 / 3 becomes 667.
TEST_F(RecordBookTest, NationalAverageNeedsMoreThanThreePointOnePerGame) {
  SchoolRecord school{};
  Rec_SetU16(school, 100, 1);  // one national game
  std::memcpy(school.name, "TESTKOU", 7);
  LastMatchKind = 5;
  RecordEntry& summer = Game_State().record_books[RECORD_BOOK_SUMMER][0];

  Kiroku_CheckBattingAverage(Batter(3, 3, 0), school, 0);  // 3 appearances: not enough
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 0u);
  Kiroku_CheckBattingAverage(Batter(3, 2, 1), school, 0);  // 4 appearances, .667
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 667u);
  EXPECT_EQ(static_cast<std::uint32_t>(summer.flag), 1u);
  EXPECT_EQ(std::string(summer.school_name, 7), "TESTKOU");

  PlayerRecord tie = Batter(3, 2, 1);
  std::memcpy(Rec_Span(tie, 7, 8), "SUZUKI\0\0", 8);
  Kiroku_CheckBattingAverage(tie, school, 0);  // a tie keeps the holder
  EXPECT_EQ(std::string(summer.family_name, 6), "YAMADA");

  Kiroku_CheckBattingAverage(Batter(4, 4, 0), school, 1);  // category 1: no book
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 667u);
  Kiroku_CheckBattingAverage(Batter(4, 4, 0), school, 2);
  EXPECT_EQ(static_cast<std::uint32_t>(Game_State().record_books[RECORD_BOOK_SCHOOL][0].value), 1000u);

  LastMatchKind = 1;  // prefectural matches enter no average
  Kiroku_CheckBattingAverage(Batter(9, 9, 0), school, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(summer.value), 667u);
}

// The books under test, apart from the game's: a system record with the
// editions (spring 70, otherwise 80; date 0, so the game year adds 0), the
// own school with 5 internet games, and a match school with 2 national and
// 6 prefectural games.
struct Books {
  std::array<RecordBook, RECORD_BOOKS> books{};
  SystemRecord system{};
  SchoolRecord own{};
  SchoolRecord school{};
  Books() {
    Rec_SetU16(system, 32, 70);
    Rec_SetU16(system, 34, 80);
    Rec_SetU16(own, 116, 5);
    Rec_SetU16(school, 100, 2);
    Rec_SetU16(school, 108, 6);
    std::memcpy(school.name, "TESTKOU", 7);
  }
  // The result points into this object, so a check writes straight into its books, and the object
  // must outlive it. A copy taken before the call is not affected and serves as the reference.
  KirokuBooks For(int kind) {
    KirokuBooks k;
    k.books = &books;
    k.system = &system;
    k.ownSchool = &own;
    k.kind = kind;
    return k;
  }
  RecordEntry& At(int book, int entry) {
    return books[static_cast<std::size_t>(book)][static_cast<std::size_t>(entry)];
  }
  // Copies the name without a terminator, so it must be at most 8 bytes and the entry must be zero
  // before, as in a fresh Books.
  void Hold(int book, int entry, std::uint32_t value, const char* family) {
    RecordEntry& e = At(book, entry);
    e.value = value;
    std::memcpy(e.family_name, family, std::strlen(family));
  }
};

std::string Family(const RecordEntry& e) { return std::string(e.family_name, strnlen(e.family_name, 8)); }

PlayerRecord Named(const char* family) {
  PlayerRecord p{};
  std::memcpy(Rec_Span(p, 7, 8), family, std::strlen(family));
  return p;
}

constexpr int kNone = -1;

TEST(RecordBookChecks, CountingRecordsByKindAndCategory) {
  // The player: home runs 4 / 1 / 7 in blocks 1 / 3 / 2; hits in block 1
  // 3 singles, a double, a triple and the 4 home runs.
  struct Case {
    const char* what;
    int kind, category;
    KirokuCount which;
    std::uint32_t held;  // by SUZUKI in the entry the check writes
    int book, entry;     // kNone: no book changes
    std::uint32_t value, games, year;
    bool replaced;
  };
  // Entry A takes block 1 and the 2 national games: 4 home runs. Entry B adds block 3, 4 + 1 = 5,
  // with the 6 prefectural games. Kind 7 takes block 2 alone, 7, with the own school's 5 games,
  // and edition 70 like the spring kind.
  const Case cases[] = {
      {"national, category 0: summer entry A", 5, 0, KIROKU_HOME_RUNS, 3, RECORD_BOOK_SUMMER, 1, 4, 2, 80, true},
      {"a tie keeps the holder", 5, 0, KIROKU_HOME_RUNS, 4, RECORD_BOOK_SUMMER, 1, 4, 0, 0, false},
      {"spring invitational: its book and edition", 3, 0, KIROKU_HOME_RUNS, 0, RECORD_BOOK_SPRING, 1, 4, 2, 70, true},
      {"national, category 1: in-school entry B", 5, 1, KIROKU_HOME_RUNS, 0, RECORD_BOOK_SCHOOL, 2, 5, 6, 80, true},
      {"national, category 2: in-school entry A", 5, 2, KIROKU_HOME_RUNS, 0, RECORD_BOOK_SCHOOL, 1, 4, 2, 80, true},
      {"prefectural: in-school entry B", 4, 0, KIROKU_HOME_RUNS, 0, RECORD_BOOK_SCHOOL, 2, 5, 6, 80, true},
      {"hits: the four kinds", 5, 0, KIROKU_HITS, 0, RECORD_BOOK_SUMMER, 3, 9, 2, 80, true},
      {"internet: entry B, block 2", 7, 0, KIROKU_HOME_RUNS, 0, RECORD_BOOK_INTERNET, 2, 7, 5, 70, true},
      {"practice enters nothing", 0, 0, KIROKU_HOME_RUNS, 0, kNone, 0, 0, 0, 0, false},
      {"tournament mode enters nothing", 6, 2, KIROKU_HOME_RUNS, 0, kNone, 0, 0, 0, 0, false},
  };
  PlayerRecord p = Named("YAMADA");
  p.stats[1].cells[STAT_HOME_RUNS].count = 4;
  p.stats[3].cells[STAT_HOME_RUNS].count = 1;
  p.stats[2].cells[STAT_HOME_RUNS].count = 7;
  // STAT_HITS itself stays 0, so the 9 hits expected can only come from adding the four kinds: 3 +
  // 1 + 1 + 4.
  p.stats[1].cells[STAT_SINGLES].count = 3;
  p.stats[1].cells[STAT_DOUBLES].count = 1;
  p.stats[1].cells[STAT_TRIPLES].count = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Books b;
    if (c.book != kNone) b.Hold(c.book, c.entry, c.held, "SUZUKI");
    const Books before = b;
    Kiroku_CheckCount(b.For(c.kind), c.which, p, b.school, c.category);
    if (c.book == kNone) {
      EXPECT_EQ(std::memcmp(&b.books, &before.books, sizeof b.books), 0);
      continue;
    }
    const RecordEntry& e = b.At(c.book, c.entry);
    if (!c.replaced) {
      EXPECT_EQ(std::memcmp(&b.books, &before.books, sizeof b.books), 0);
      EXPECT_EQ(Family(e), "SUZUKI");
      continue;
    }
    EXPECT_EQ(static_cast<std::uint32_t>(e.value), c.value);
    EXPECT_EQ(static_cast<std::uint32_t>(e.games), c.games);
    EXPECT_EQ(static_cast<std::uint32_t>(e.year), c.year);
    EXPECT_EQ(static_cast<std::uint32_t>(e.flag), 0u) << "the flag is not touched";
    EXPECT_EQ(Family(e), "YAMADA");
    EXPECT_EQ(std::string(e.school_name, 7), "TESTKOU");
    // Nothing else changed.
    RecordEntry& written = b.At(c.book, c.entry);
    // This is the same entry as e, so its fields have to be checked before this line. With the old
    // entry put back, any difference left in the books is a write to some other place.
    written = before.books[static_cast<std::size_t>(c.book)][static_cast<std::size_t>(c.entry)];
    EXPECT_EQ(std::memcmp(&b.books, &before.books, sizeof b.books), 0);
  }
}

// Blocks 1 and 3 give 2 + 3 = 5, which beats the 4 held. Once 5 is entered, a further check of the
// same player can only tie, and a tie leaves the entry alone.
TEST(RecordBookChecks, PrefecturalEntryBIsCheckedThreeTimesAndChangesOnce) {
  Books b;
  PlayerRecord p = Named("YAMADA");
  p.stats[1].cells[STAT_STOLEN_BASES].count = 2;
  p.stats[3].cells[STAT_STOLEN_BASES].count = 3;
  b.Hold(RECORD_BOOK_SCHOOL, 14, 4, "SUZUKI");
  int changes = 0;
  for (int category = 0; category < 3; ++category) {
    const Books before = b;
    Kiroku_CheckCount(b.For(4), KIROKU_STOLEN_BASES, p, b.school, category);
    if (std::memcmp(&b.books, &before.books, sizeof b.books) != 0) ++changes;
  }
  EXPECT_EQ(changes, 1);
  const RecordEntry& e = b.At(RECORD_BOOK_SCHOOL, 14);
  EXPECT_EQ(static_cast<std::uint32_t>(e.value), 5u);
  EXPECT_EQ(Family(e), "YAMADA");
}

TEST(RecordBookChecks, BattingAverageQualification) {
  struct Case {
    const char* what;
    int kind, category, nationalGames;
    int atBats, hits, walks, gamesPlayed;
    std::uint32_t held;  // by SUZUKI
    std::uint32_t after;
    bool replaced;
  };
  // Two national games ask for more than 6.2 appearances, so 6 fall short and the 250 held stays.
  // The in-school case goes by the player's 2 games: 6 + 1 = 7 is enough, while the school's 9
  // national games would ask for 27.9.
  const Case cases[] = {
      {"one national game: 3 appearances do not count", 5, 0, 1, 3, 3, 0, 1, 0, 0, false},
      {"one national game: 4 appearances count", 5, 0, 1, 3, 2, 1, 1, 0, 667, true},
      {"a non-qualifying 1.000 offers 0", 5, 0, 2, 6, 6, 0, 2, 250, 250, false},
      {"a tie keeps the holder", 5, 0, 1, 3, 2, 1, 1, 667, 667, false},
      {"in-school: the player's own games", 5, 2, 9, 6, 3, 1, 2, 0, 500, true},
      {"national category 1 enters nothing", 5, 1, 1, 9, 9, 0, 1, 0, 0, false},
      {"prefectural matches enter nothing", 4, 0, 1, 9, 9, 0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Books b;
    Rec_SetU16(b.school, 100, static_cast<U16>(c.nationalGames));
    const int book = c.category == 2 ? RECORD_BOOK_SCHOOL : RECORD_BOOK_SUMMER;
    b.Hold(book, 0, c.held, "SUZUKI");
    PlayerRecord p = Named("YAMADA");
    p.stats[1].cells[STAT_AT_BATS].count = c.atBats;
    p.stats[1].cells[STAT_HITS].count = c.hits;
    p.stats[1].cells[STAT_WALKS].count = c.walks;
    p.stats[1].cells[STAT_GAMES_PLAYED].count = c.gamesPlayed;
    const Books before = b;
    Kiroku_CheckBattingAverage(b.For(c.kind), p, b.school, c.category);
    const RecordEntry& e = b.At(book, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(e.value), c.after);
    if (c.replaced) {
      EXPECT_EQ(Family(e), "YAMADA");
      EXPECT_EQ(static_cast<std::uint32_t>(e.flag), 1u);
      // The games written are the school's national games even in the in-school case, which
      // qualified by the player's own: 9 there and not 2.
      EXPECT_EQ(static_cast<std::uint32_t>(e.games), static_cast<std::uint32_t>(c.nationalGames));
      EXPECT_EQ(static_cast<std::uint32_t>(e.year), 80u);
    } else {
      EXPECT_EQ(std::memcmp(&b.books, &before.books, sizeof b.books), 0);
    }
  }
}

TEST(RecordBookChecks, FeatListsKeepTheNewestThree) {
  // The fourth perfect game pushes the oldest out; the no-hitters stay.
  Books b;
  // Entry 27 lies just past the three perfect games at 24 to 26, so a shift that ran one entry too
  // far would overwrite this name.
  b.Hold(RECORD_BOOK_SUMMER, 27, 0, "NOHIT");
  // Each call moves the list down by one and writes the new name at 24. After the fourth, AOKI has
  // dropped out and 26 holds BABA.
  for (const char* name : {"AOKI", "BABA", "CHIBA", "DOI"})
    Kiroku_UpdatePitchingFeat(b.For(5), Named(name), b.school, 0);
  EXPECT_EQ(Family(b.At(RECORD_BOOK_SUMMER, 24)), "DOI");
  EXPECT_EQ(Family(b.At(RECORD_BOOK_SUMMER, 25)), "CHIBA");
  EXPECT_EQ(Family(b.At(RECORD_BOOK_SUMMER, 26)), "BABA");
  EXPECT_EQ(Family(b.At(RECORD_BOOK_SUMMER, 27)), "NOHIT");
  EXPECT_EQ(std::string(b.At(RECORD_BOOK_SUMMER, 24).school_name, 7), "TESTKOU");

  // Which book a feat goes to, by the match kind and the category.
  struct Case {
    int kind, category, book;
  };
  const Case cases[] = {
      {1, 0, kNone}, {4, 1, RECORD_BOOK_SCHOOL}, {3, 0, RECORD_BOOK_SPRING}, {5, 1, RECORD_BOOK_SCHOOL},
      {7, 0, RECORD_BOOK_INTERNET}, {7, 1, kNone}, {0, 0, kNone}, {6, 1, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " category " << c.category);
    Books n;
    Kiroku_UpdateNoHitter(n.For(c.kind), Named("EDA"), n.school, c.category);
    // Looks at the same entry in each book, so a feat entered in a second book as well would show.
    // With kNone, -1 matches no index and each name must be empty.
    for (int book = 0; book < RECORD_BOOKS; ++book)
      EXPECT_EQ(Family(n.At(book, 27)), book == c.book ? "EDA" : "") << "book " << book;
  }
}

}  // namespace

#include "data/team_totals.h"

namespace {

// Block 0 of the members is summed into one area of the school record and block 2 into another, at
// the byte offsets read below. Averages are kept in thousandths and earned run averages in
// hundredths.
TEST_F(RecordBookTest, OwnTeamTotalsFillBothAreasFromTheirOwnBlocks) {
  GameState& g = Game_State();
  // Makes a team of two, so the member at index 2 must stay out of the sums.
  g.school.first_years = 2;
  g.team[0].stats[0].cells[STAT_AT_BATS].count = 30;
  g.team[0].stats[0].cells[STAT_HITS].count = 10;
  g.team[1].stats[0].cells[STAT_AT_BATS].count = 10;
  g.team[1].stats[0].cells[STAT_HITS].count = 3;
  // More than a byte can hold: the total must stop at 255 and not wrap round to 44.
  g.team[1].stats[0].cells[STAT_HOME_RUNS].count = 300;
  // No outs are entered in block 0, so the earned run average has no divisor and must become the
  // fixed 9999.
  g.team[1].stats[0].cells[STAT_EARNED_RUNS].count = 4;
  g.team[2].stats[0].cells[STAT_HITS].count = 99;  // not a member
  // Internet matches count in block 2 only.
  g.team[0].stats[2].cells[STAT_AT_BATS].count = 4;
  g.team[0].stats[2].cells[STAT_HITS].count = 1;
  g.team[1].stats[2].cells[STAT_OUTS_PITCHED].count = 27;
  g.team[1].stats[2].cells[STAT_EARNED_RUNS].count = 4;
  // The second pass also shows that the totals are worked out afresh: added to those of the first,
  // the 4 at offset 184 would become 8.
  for (std::uint8_t kind : {1, 7}) {
    LastMatchKind = kind;  // the last match's kind chooses nothing
    Stat_SumOwnTeamTotals();
    EXPECT_EQ(Rec_I32(g.school, 124), 325);  // 13 / 40
    EXPECT_EQ(Rec_U8(g.school, 128), 255);
    EXPECT_EQ(Rec_U16(g.school, 141), 9999) << "earned runs without an out";
    EXPECT_EQ(Rec_I32(g.school, 151), 4);
    EXPECT_EQ(Rec_I32(g.school, 155), 250);  // 1 / 4
    EXPECT_EQ(Rec_I32(g.school, 172), 400);  // 27 x 4 / 27 = 4.00
    EXPECT_EQ(Rec_I32(g.school, 184), 4);
  }
}

}  // namespace
