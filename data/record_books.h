// The record books of individual records (spring, summer, in-school,
// internet): the ten counting records and the two pitching-feat lists the
// settlement offers the user's players to after a match, and the
// batting-average check made when the own team's tournament is over.
//
// Each check works on a KirokuBooks: the four books, the system record (the
// year value, the school-name form), the own school (its internet games)
// and the kind of the last match set up. Kiroku_GameBooks() binds the
// game's own records; the forms without a KirokuBooks use it.
#pragma once

#include <array>
#include <cstdint>

#include "data/records.h"

// The match kind of the last match set up (the checks choose the book by
// it): 0 practice, 1/2/4 prefectural and regional, 3 spring and 5 summer
// national, 6 tournament mode, 7 internet.
extern std::uint8_t LastMatchKind;

struct KirokuBooks {
  std::array<RecordBook, RECORD_BOOKS>* books = nullptr;
  const SystemRecord* system = nullptr;
  const SchoolRecord* ownSchool = nullptr;
  int kind = 0;
};
// The game's books, system record and own school, and LastMatchKind.
KirokuBooks Kiroku_GameBooks();

// The ten counting records, in the order the settlement offers them; each
// has two entries (A and B) in a book.
enum KirokuCount : int {
  KIROKU_HOME_RUNS,
  KIROKU_HITS,
  KIROKU_DOUBLES,
  KIROKU_TRIPLES,
  KIROKU_SACRIFICE_BUNTS,
  KIROKU_RUNS_BATTED_IN,
  KIROKU_STRIKEOUTS,
  KIROKU_STOLEN_BASES,
  KIROKU_STRIKEOUTS_PITCHED,
  KIROKU_WALKS_HBP_ALLOWED,
  KIROKU_COUNTS,
};

// The year value of a record: the tournament edition (SystemRecord +32 for
// the spring invitational, +34 otherwise) plus the game year.
std::uint32_t Kiroku_RecordDate(const KirokuBooks& k);
std::uint32_t Kiroku_RecordDate();
// The own school's number of players.
int Kiroku_CountOwnPlayers();

// Offers the player's count of one record (category 0..2 choose the book
// and entry by the match kind; practice and tournament-mode matches enter
// nothing). A count strictly above the holder's replaces the entry: value,
// the school's games of the kind, the year value, names and school name.
void Kiroku_CheckCount(const KirokuBooks& k, KirokuCount which, const PlayerRecord& player,
                       const SchoolRecord& school, int category);

// Offers the player's batting average (category 0: the national book of
// the kind, 2: the in-school book; internet matches: the internet book).
// A higher average than the holder's replaces the entry; plate appearances
// must exceed 3.1 x the games of the book's kind.
void Kiroku_CheckBattingAverage(const KirokuBooks& k, const PlayerRecord& player, const SchoolRecord& school,
                                int category);
void Kiroku_CheckBattingAverage(const PlayerRecord& player, const SchoolRecord& school, int category);

// A perfect game or a no-hitter: the pitcher goes to the top of the book's
// list of three (category 0 the national book of the kind, 1 the in-school
// book; the internet book once); the oldest falls out.
void Kiroku_UpdatePitchingFeat(const KirokuBooks& k, const PlayerRecord& player, const SchoolRecord& school,
                               int category);
void Kiroku_UpdateNoHitter(const KirokuBooks& k, const PlayerRecord& player, const SchoolRecord& school,
                           int category);
