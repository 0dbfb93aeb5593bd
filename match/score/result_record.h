// The box score of the last match as the result screen and the HTML page
// read it: title, line scores with the schools' emblems, batting and
// pitching lines, a scorecard row per player who appeared, and the marks
// (winning and losing pitcher, home-run hitters). The match set-up presets
// it (Kekka_ResetResultRecord); at the end of the match it is filled from
// the match state (Kekka_BuildResultRecord), which also gives the outcome
// for whoever started the match.
//
// Fields keep the record's widths: names of 16 bytes (marks 20), counters
// as their low bytes, the pitches capped at 255. Texts are CP932.
#pragma once

#include <cstdint>

struct MatchContext;

constexpr int kResultInnings = 18;
constexpr int kResultBatterRows = 16;    // one per lineup entry
constexpr int kResultPitcherRows = 101;  // one per pitcher appearance
constexpr int kResultNameBytes = 16;
constexpr int kResultMarkNameBytes = 20;
constexpr int kResultTitleBytes = 40;
constexpr int kResultScoreColumns = 54;
constexpr int kResultMarks = 20;
constexpr std::uint8_t kResultNone = 255;

// Mark kinds; a list ends at the first kResultMarkNone.
constexpr std::uint8_t kResultMarkWinner = 1;
constexpr std::uint8_t kResultMarkSaver = 2;  // never written
constexpr std::uint8_t kResultMarkLoser = 3;
constexpr std::uint8_t kResultMarkHomeRun = 4;
constexpr std::uint8_t kResultMarkNone = 255;

struct ResultTeamLine {
  char name[kResultNameBytes] = {};
  std::uint16_t emblem[3] = {};  // frames of emblem pictures A, B, C (0 none)
  std::uint8_t runs[kResultInnings] = {};  // first side: 255 for an inning never reached
  std::uint8_t hits[kResultInnings] = {};
  std::uint8_t runsTotal = 0;
  std::uint8_t hitsTotal = 0;
  std::uint8_t errors = 0;
};

struct ResultBatterLine {
  char name[kResultNameBytes] = {};
  std::uint8_t atBats = 0, hits = 0, doubles = 0, triples = 0, homeRuns = 0, runsBattedIn = 0, runs = 0;
  std::uint8_t strikeOuts = 0, sacrifices = 0, walksHitByPitch = 0, stolenBases = 0, errors = 0;
};

struct ResultBattingTable {
  std::uint8_t rows = 16;
  ResultBatterLine line[kResultBatterRows];
};

struct ResultPitcherLine {
  char name[kResultNameBytes] = {};
  std::uint8_t innings = 0;  // whole innings (outs / 3)
  std::uint8_t battersFaced = 0, pitches = 0, hits = 0, homeRuns = 0, strikeOuts = 0, walksHitBatsmen = 0;
  std::uint8_t runs = 0, earnedRuns = 0;
  // 1 no out at all; 0 whole innings; 2 one third, 3 two thirds.
  std::uint8_t thirds = 0;
};

struct ResultPitchingTable {
  std::uint8_t rows = kResultPitcherRows;
  ResultPitcherLine line[kResultPitcherRows];
  std::uint8_t winningRow = kResultNone;
  std::uint8_t losingRow = kResultNone;
  std::uint8_t savingRow = kResultNone;
};

// One scorebook cell as copied: fielder byte and code byte, 255 empty.
struct ResultCell {
  std::uint8_t fielder = 255;
  std::uint8_t code = 255;
  bool operator==(const ResultCell&) const = default;
};

struct ResultScoreRow {
  std::uint8_t uniformNumber = 0;
  std::int8_t positions[3] = {};  // the batting slot's history marks
  char name[kResultNameBytes] = {};
  std::uint8_t battingSide = 0;  // 0 right, 1 left, 2 switch
  ResultCell cells[kResultScoreColumns];
};

struct ResultScorecard {
  std::uint8_t rows = 16;
  std::uint8_t columns[kResultInnings] = {};  // scorecard columns used per inning
  ResultScoreRow row[kResultBatterRows];
};

struct ResultMark {
  std::uint8_t kind = kResultMarkNone;
  char name[kResultMarkNameBytes] = {};
};

struct MatchResultRecord {
  std::uint8_t innings = 9;
  // 1 when the side batting second did not complete its last half.
  std::uint8_t lastHalf = 0;
  ResultTeamLine team[2];
  ResultBattingTable batting[2];
  ResultPitchingTable pitching[2];
  ResultScorecard scorecard[2];
  ResultMark marks[kResultMarks];
  char title[kResultTitleBytes] = {};
  // The headline: a tournament match's round and its number among the
  // day's matches (0 outside a tournament), the match's length in hours
  // and minutes, the attendance in thousands (never counted: 0).
  std::uint8_t round = 0, gameOfDay = 0, hours = 0, minutes = 0, attendance = 0;
};

// The outcome of a match for whoever started it, from the user's side.
struct MatchOutcome {
  std::uint8_t opponentRuns = 0;
  std::uint8_t result = 0;  // 2 won, 1 drawn, 0 lost
  std::uint8_t userRuns = 0;
  std::uint8_t userErrors = 0;
  // Per lineup entry of the user's team: 0 still on the bench (or no
  // player), 1 appeared.
  std::uint8_t appeared[16] = {};
};

// The preset before a match: the half-width title, nine innings, 16 rows
// with uniform numbers 1..16 and empty cells, 101 pitching rows, no marks.
void Kekka_ResetResultRecord(MatchResultRecord& r);

// Fills the record from the match at its end and returns the outcome.
// Draws nothing from the random sequence. Reads only the match (both sides' books, tallies, histories and roster
// copies, the score and the pitchers of record); `secondSchoolName` picks
// the school names' second form (SystemRecord mode_flags bit 3).
MatchOutcome Kekka_BuildResultRecord(const MatchContext& m, MatchResultRecord& r, bool secondSchoolName);

// The length of a match in minutes (rounded) from what was played in it:
// 15 s a pitch, 20 s a plate appearance, 90 s a half-inning with its change
// of sides, 2 min a pitcher coming on in relief. A nine-inning match of
// some 280 pitches and 75 batters lasts about two hours.
constexpr long kSecondsPerPitch = 15;
constexpr long kSecondsPerPlateAppearance = 20;
constexpr long kSecondsPerHalfInning = 90;
constexpr long kSecondsPerReliever = 120;
int Kekka_MatchMinutes(long pitches, long plateAppearances, int halfInnings, int relievers);

// A player's name in the record: his family name, or with a team-mate of
// the same family name "family(g)" with the given name's first character.
void Kekka_ResultName(const MatchContext& m, int side, int player, char* out, int size);
