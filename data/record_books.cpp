/*
 * Decides whether a player's result enters one of the four record books and overwrites the entry
 * in place when it does. The match kind and category select the book, and for counts and averages
 * also the stats block and the games figure. Counts and averages must beat the stored value, while
 * pitching feats are pushed onto a list of three without comparison. Writes go through the
 * pointers in KirokuBooks, so LastMatchKind must be set before the game's books are bound. In a
 * book, entry 0 is the average, 1 to 20 the counts, 24 to 26 perfect games and 27 to 29
 * no-hitters.
 */
#include "data/record_books.h"

#include <cstring>

#include "data/game_state.h"
#include "media/util.h"

// Starts as practice, a kind for which every check returns without writing.
std::uint8_t LastMatchKind = 0;

namespace {

constexpr int kEntryAverage = 0;
constexpr int kEntryPerfectGames = 24;
constexpr int kEntryNoHitters = 27;

int Count(const PlayerRecord& p, int block, int cell) { return p.stats[block].cells[cell].count; }

int PlateAppearances(const PlayerRecord& p, int block) {
  return Count(p, block, STAT_AT_BATS) + Count(p, block, STAT_SACRIFICE_BUNTS) +
         Count(p, block, STAT_SACRIFICE_FLIES) + Count(p, block, STAT_WALKS) + Count(p, block, STAT_HIT_BY_PITCH);
}

// The count of a record in one block (hits: the four kinds of hit).
int RecordCount(const PlayerRecord& p, KirokuCount which, int block) {
  // Indexed by KirokuCount, so the order must follow the enum. The STAT_SINGLES in the KIROKU_HITS
  // place is never read, because hits return before the lookup.
  static constexpr int kCell[KIROKU_COUNTS] = {
      STAT_HOME_RUNS,      STAT_SINGLES,    STAT_DOUBLES,        STAT_TRIPLES,           STAT_SACRIFICE_BUNTS,
      STAT_RUNS_BATTED_IN, STAT_STRIKEOUTS, STAT_STOLEN_BASES,   STAT_STRIKEOUTS_PITCHED, STAT_WALKS_HBP_ALLOWED,
  };
  if (which == KIROKU_HITS)
    return Count(p, block, STAT_SINGLES) + Count(p, block, STAT_DOUBLES) + Count(p, block, STAT_TRIPLES) +
           Count(p, block, STAT_HOME_RUNS);
  return Count(p, block, kCell[which]);
}

void WriteNames(RecordEntry& e, const KirokuBooks& k, const PlayerRecord& p, const SchoolRecord& s) {
  // Fixed-width copies of adjacent fields, bytes 7 to 14 and 15 to 20; no terminator is added.
  std::memcpy(e.family_name, Rec_Span(p, 7, 8), 8);
  std::memcpy(e.given_name, Rec_Span(p, 15, 6), 6);
  const bool second_name = (k.system->mode_flags & 0x08) != 0;
  std::memcpy(e.school_name, second_name ? s.name2 : s.name, sizeof e.school_name);
}

// The internet book's year value: the edition at +32 plus the game year.
std::uint32_t InternetDate(const KirokuBooks& k) {
  return static_cast<std::uint32_t>(Rec_U16(*k.system, 32) + static_cast<int>(DateWord_Year(k.system->date)));
}

RecordBook& Book(const KirokuBooks& k, int book) { return (*k.books)[static_cast<std::size_t>(book)]; }

// Any kind but 3 gives the summer book, so callers must first limit the kind to 3 or 5.
int NationalBook(int kind) { return kind == 3 ? RECORD_BOOK_SPRING : RECORD_BOOK_SUMMER; }

// Moves a list of three down by one and puts the pitcher at its top.
void PushFeat(const KirokuBooks& k, int book, int first, const PlayerRecord& p, const SchoolRecord& s) {
  RecordBook& b = Book(k, book);
  // The third place is filled before the second; in the other order the top entry would end up in
  // both.
  b[static_cast<std::size_t>(first + 2)] = b[static_cast<std::size_t>(first + 1)];
  b[static_cast<std::size_t>(first + 1)] = b[static_cast<std::size_t>(first)];
  RecordEntry& e = b[static_cast<std::size_t>(first)];
  e.value = 0;
  e.games = 0;
  e.year = 0;
  e.flag = 0;
  WriteNames(e, k, p, s);
}

// Kinds 1, 2 and 4 accept only category 1 and kind 7 only category 0, so offering one feat under
// several categories does not push it twice into the same book.
void UpdateFeat(const KirokuBooks& k, int first, const PlayerRecord& p, const SchoolRecord& s, int category) {
  switch (k.kind) {
    case 1: case 2: case 4:
      if (category == 1) PushFeat(k, RECORD_BOOK_SCHOOL, first, p, s);
      break;
    case 3: case 5:
      if (category == 0) PushFeat(k, NationalBook(k.kind), first, p, s);
      if (category == 1) PushFeat(k, RECORD_BOOK_SCHOOL, first, p, s);
      break;
    case 7:
      if (category == 0) PushFeat(k, RECORD_BOOK_INTERNET, first, p, s);
      break;
    default:
      break;
  }
}

}  // namespace

// The pointers refer to the live game state, but the kind is copied, so a later change of
// LastMatchKind does not reach an existing KirokuBooks.
KirokuBooks Kiroku_GameBooks() {
  GameState& g = Game_State();
  KirokuBooks k;
  k.books = &g.record_books;
  k.system = &g.system;
  k.ownSchool = &g.school;
  k.kind = LastMatchKind;
  return k;
}

std::uint32_t Kiroku_RecordDate(const KirokuBooks& k) {
  // Kind 7 would read +34 here, which is why internet entries use InternetDate instead. An edition
  // of 80 in game year 3 gives 83.
  const int edition = Rec_U16(*k.system, k.kind == 3 ? 32 : 34);
  return static_cast<std::uint32_t>(edition + static_cast<int>(DateWord_Year(k.system->date)));
}

std::uint32_t Kiroku_RecordDate() { return Kiroku_RecordDate(Kiroku_GameBooks()); }

int Kiroku_CountOwnPlayers() { return School_PlayerCount(Game_State().school); }

void Kiroku_CheckCount(const KirokuBooks& k, KirokuCount which, const PlayerRecord& p, const SchoolRecord& s,
                       int category) {
  if (which < 0 || which >= KIROKU_COUNTS) return;
  // Entry A of each record in the book (entry B follows it).
  static constexpr int kEntryA[KIROKU_COUNTS] = {1, 3, 5, 7, 15, 9, 11, 13, 17, 19};
  // Entry B is always the next index: home runs use 1 and 2, walks and hit batters allowed 19 and
  // 20.
  const int entry_a = kEntryA[which];
  int book, entry;
  std::uint32_t value, games, year;
  // The in-school entry B: prefectural and national blocks together, with
  // the prefectural games. Entries B carry the match's year value as the
  // other entries of their book do.
  auto in_school_b = [&] {
    book = RECORD_BOOK_SCHOOL;
    entry = entry_a + 1;
    value = static_cast<std::uint32_t>(RecordCount(p, which, 1) + RecordCount(p, which, 3));
    games = Rec_U16(s, 108);
    year = Kiroku_RecordDate(k);
  };
  switch (k.kind) {
    // The category is ignored for these kinds; every call offers the combined count to in-school
    // entry B.
    case 1: case 2: case 4:
      in_school_b();
      break;
    case 3: case 5:
      if (category == 1) {
        in_school_b();
      } else {
        // Categories 0 and 2 offer the same national count and games to entry A, differing only in
        // the book.
        book = category == 0 ? NationalBook(k.kind) : RECORD_BOOK_SCHOOL;
        entry = entry_a;
        value = static_cast<std::uint32_t>(RecordCount(p, which, 1));
        games = Rec_U16(s, 100);
        year = Kiroku_RecordDate(k);
      }
      break;
    case 7:
      book = RECORD_BOOK_INTERNET;
      entry = entry_a + 1;
      value = static_cast<std::uint32_t>(RecordCount(p, which, 2));
      // The games come from the bound own school, while the names written below come from the
      // school passed in.
      games = Rec_U16(*k.ownSchool, 116);
      year = InternetDate(k);
      break;
    default:
      return;
  }
  RecordEntry& e = Book(k, book)[static_cast<std::size_t>(entry)];
  // A tie keeps the earlier holder, and a count of 0 never fills an empty entry. The entry's flag
  // is left as it was.
  if (value <= static_cast<std::uint32_t>(e.value)) return;
  e.value = value;
  e.games = games;
  e.year = year;
  WriteNames(e, k, p, s);
}

void Kiroku_CheckBattingAverage(const KirokuBooks& k, const PlayerRecord& p, const SchoolRecord& s, int category) {
  int book, block, qualifying_games;
  std::uint32_t games, year;
  const int kind = k.kind;
  if (kind == 3 || kind == 5) {
    if (category == 1) return;
    block = 1;
    book = category == 0 ? NationalBook(kind) : RECORD_BOOK_SCHOOL;
    games = Rec_U16(s, 100);
    // The in-school book qualifies a player by his own games played, the national book by the
    // school's games. The entry stores the school's games in both cases.
    qualifying_games = category == 0 ? static_cast<int>(games) : Count(p, 1, STAT_GAMES_PLAYED);
    year = Kiroku_RecordDate(k);
  } else if (kind == 7) {
    block = 2;
    book = RECORD_BOOK_INTERNET;
    games = Rec_U16(*k.ownSchool, 116);
    qualifying_games = static_cast<int>(games);
    year = InternetDate(k);
  } else {
    return;
  }
  // games x 3.1, truncated.
  const int qualifying = qualifying_games * 31 / 10;
  std::uint32_t value = 0;
  // Five games give 155 / 10 = 15, so 16 plate appearances are needed. A player who falls short
  // keeps the value 0, which the comparison below rejects.
  if (PlateAppearances(p, block) > qualifying) {
    value = static_cast<std::uint32_t>(Calc_Ratio(static_cast<std::uint32_t>(Count(p, block, STAT_HITS)),
                                                  static_cast<std::uint32_t>(Count(p, block, STAT_AT_BATS)), 3, 1));
  }
  RecordEntry& e = Book(k, book)[kEntryAverage];
  if (value <= static_cast<std::uint32_t>(e.value)) return;
  e.value = value;
  e.games = games;
  e.year = year;
  e.flag = 1;
  WriteNames(e, k, p, s);
}

void Kiroku_CheckBattingAverage(const PlayerRecord& p, const SchoolRecord& s, int category) {
  Kiroku_CheckBattingAverage(Kiroku_GameBooks(), p, s, category);
}

void Kiroku_UpdatePitchingFeat(const KirokuBooks& k, const PlayerRecord& p, const SchoolRecord& s, int category) {
  UpdateFeat(k, kEntryPerfectGames, p, s, category);
}

void Kiroku_UpdateNoHitter(const KirokuBooks& k, const PlayerRecord& p, const SchoolRecord& s, int category) {
  UpdateFeat(k, kEntryNoHitters, p, s, category);
}
