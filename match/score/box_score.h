// The box score of a match, read from its books: the line score with runs,
// hits and errors, a batting line per player who appeared and a pitching
// line per pitcher appearance, the end of the match and its pitchers of
// record. A plain value: two box scores compare equal when the matches
// ended alike, and its text form names the first line that differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/context.h"

struct BoxBatterLine {
  std::uint8_t entry = 0;   // lineup entry (the scorebook row) 0..15
  std::uint8_t player = 0;  // player index in the team
  std::uint8_t order = 0;   // batting order 0..8 as the match ended; 10 taken out
  std::uint16_t atBats = 0, runs = 0, hits = 0, doubles = 0, triples = 0, homeRuns = 0, runsBattedIn = 0;
  std::uint16_t walks = 0, hitByPitch = 0, strikeOuts = 0, stolenBases = 0, caughtStealing = 0;
  std::uint16_t sacrificeBunts = 0, sacrificeFlies = 0;
  std::uint16_t plateAppearances = 0;  // cells booked in the scorebook row

  bool operator==(const BoxBatterLine&) const = default;
};

struct BoxPitcherLine {
  std::uint8_t player = 0;
  std::int32_t outs = 0;
  std::uint16_t batters = 0;
  std::int32_t pitches = 0;
  std::int32_t straightBalls = 0;  // of the pitches, straight balls (the rest break)
  std::int32_t maxSpeed = 0;       // km/h
  std::int32_t hits = 0, homeRuns = 0;
  std::uint16_t walks = 0, hitBatsmen = 0, strikeOuts = 0, runs = 0, earnedRuns = 0;

  bool operator==(const BoxPitcherLine&) const = default;
};

struct BoxTeam {
  // Per inning, index 0 the 1st: runs (-1 for a half not played) and hits.
  std::vector<int> runsByInning;
  std::vector<int> hitsByInning;
  int runs = 0, hits = 0, errors = 0;
  std::vector<BoxBatterLine> batters;
  std::vector<BoxPitcherLine> pitchers;

  bool operator==(const BoxTeam&) const = default;
};

struct BoxScore {
  BoxTeam team[2];  // [kSideFirst], [kSideSecond]
  int innings = 0;   // the last inning begun
  int halfInnings = 0;  // half-innings begun (the half-inning counter + 1)
  std::uint8_t endCode = 0;     // 0, 1 the side batting second won in its half, 2 called after a top half
  std::uint8_t calledGame = 0;  // ended by a run margin
  // Pitchers of record (player indices, 255 none): the winner of the side
  // with more runs, the loser of the side with fewer; both 255 in a draw.
  std::uint8_t winningPitcher = 255;
  std::uint8_t losingPitcher = 255;
  int winningSide = -1;  // -1 a draw
  std::int32_t finalRand = 0;  // the match generator's state at the end

  bool operator==(const BoxScore&) const = default;
};

// Reads the box score of the match as it stands.
BoxScore Box_Build(const MatchContext& m);

// Text form, one line per row, for goldens and failure messages.
std::string Box_Format(const BoxScore& b);
