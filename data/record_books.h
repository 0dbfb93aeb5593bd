// The record books of individual records (spring, summer, in-school,
// internet): the batting-average check made when the own team's tournament
// is over.
#pragma once

#include <cstdint>

#include "data/records.h"

// The match kind of the last match set up (the checks choose the book by
// it): 0 practice, 1/2/4 prefectural and regional, 3 spring and 5 summer
// national, 6 tournament mode, 7 internet.
extern std::uint8_t LastMatchKind;

// The year value of a record: the tournament edition (SystemRecord +32 for
// the spring invitational, +34 otherwise) plus the game year.
std::uint32_t Kiroku_RecordDate();
// The own school's number of players.
int Kiroku_CountOwnPlayers();
// Offers the player's batting average (category 0: the national book of
// the kind, 2: the in-school book; internet matches: the internet book).
// A higher average than the holder's replaces the entry; plate appearances
// must exceed 3.1 x the games of the book's kind.
void Kiroku_CheckBattingAverage(const PlayerRecord& player, const SchoolRecord& school, int category);
