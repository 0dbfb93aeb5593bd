// Two result records for the result screen and the HTML page:
//  - WalkOff: nine innings, the team batting second wins with 3 runs in
//    the last half; the first team batted around in the 6th (10 columns,
//    9 rows), the second twice (12 columns, 10 rows); a winner, a loser and
//    five home-run hitters.
//  - Draw: twelve innings, 2 to 2, no pitchers of record, 12 batting rows
//    for the first team, which is named <b>&".
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "match/score/result_record.h"
#include "platform/cp932.h"

namespace kekkatest {

// Builds complete match results from fixed patterns and literal figures, so repeated calls give
// equal records. Both builders reset a local record, write the line score and the column counts,
// let the row helpers add scorecard, batting and pitching lines, and return the record by value.
// Totals, column counts and pitchers' outs are separate literals, so a change to one has to be
// carried to the others by hand. Text put through the helper here is converted from UTF-8 to
// CP932, zero-padded and cut by bytes at the field size; a text that fills its field has no
// terminating zero.
inline void Put(char* field, int size, const char* utf8) {
  const std::string text = cp932::FromUtf8(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, text.data(), std::min(text.size(), static_cast<std::size_t>(size)));
}

// FillTeam wraps its index with % 16, so the length of this list and that modulus must change
// together.
inline const char* const kFamilies[] = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村",
                                        "小林", "加藤", "吉田", "山本", "松本", "井上", "木村", "林"};

// Rows of a team: positions 1..9 as starters who kept them, the rest
// substitutes; cells walk through a pattern of results.
inline void FillTeam(MatchResultRecord& r, int team, int rows, int columns, int seed) {
  // The record must already be reset, because cells that come out empty are skipped below and keep
  // their earlier content.
  ResultScorecard& card = r.scorecard[team];
  card.rows = static_cast<std::uint8_t>(rows);
  for (int row = 0; row < rows; ++row) {
    ResultScoreRow& s = card.row[row];
    s.uniformNumber = static_cast<std::uint8_t>(row + 1);
    // A negative number marks a starter who stayed at his position: row 0 gets -1. From row 9 on
    // the first entry is 10 and the second a fielding position, for row 9 3 + 9 % 6 = 6.
    s.positions[0] = static_cast<std::int8_t>(row < 9 ? -(row + 1) : 10);
    s.positions[1] = static_cast<std::int8_t>(row == 1 ? 3 : (row >= 9 ? 3 + row % 6 : 0));
    s.positions[2] = 0;
    if (row == 1) s.positions[0] = 2;  // a catcher moved to first base
    // The seed shifts the start in the name list, so the two teams differ; the batting line below
    // uses the same index and names the same player.
    Put(s.name, kResultNameBytes, kFamilies[(row + seed) % 16]);
    s.battingSide = static_cast<std::uint8_t>(row % 3);
    for (int c = 0; c < columns; ++c) {
      // With row 0 and seed 0, column 3 gives k = 9 and column 7 gives 21 % 11 = 10, an empty
      // cell.
      const int k = (row * 7 + c * 3 + seed) % 11;
      if (k == 10) continue;  // an empty cell
      if (k == 9) {
        // First value 10 occurs only in this branch, paired with a second value of 0 to 6; the
        // other branch yields 0 to 8 and 0 to 12.
        s.cells[c] = ResultCell{10, static_cast<std::uint8_t>((row + c) % 7)};
      } else {
        s.cells[c] =
            ResultCell{static_cast<std::uint8_t>((row + c + seed) % 9), static_cast<std::uint8_t>((k * 5 + c) % 13)};
      }
    }
    ResultBatterLine& b = r.batting[team].line[row];
    Put(b.name, kResultNameBytes, kFamilies[(row + seed) % 16]);
    // The batting figures follow the row number alone and are not counted from the cells above.
    b.atBats = static_cast<std::uint8_t>(3 + row % 3);
    b.hits = static_cast<std::uint8_t>(row % 3);
    b.doubles = static_cast<std::uint8_t>(row % 4 == 1);
    b.triples = static_cast<std::uint8_t>(row == 4);
    b.homeRuns = static_cast<std::uint8_t>(row == 2 || row == 5);
    b.runsBattedIn = static_cast<std::uint8_t>(row % 2);
    b.runs = static_cast<std::uint8_t>(row % 3 == 2);
    b.strikeOuts = static_cast<std::uint8_t>((row + 1) % 3);
    b.sacrifices = static_cast<std::uint8_t>(row == 7);
    b.walksHitByPitch = static_cast<std::uint8_t>(row % 5 == 0);
    // Gives the first row a two-digit figure.
    b.stolenBases = static_cast<std::uint8_t>(row == 0 ? 12 : 0);
    b.errors = static_cast<std::uint8_t>(row == 6);
  }
  r.batting[team].rows = static_cast<std::uint8_t>(rows);
}

inline void Pitcher(MatchResultRecord& r, int team, int row, const char* name, int outs, int pitches) {
  ResultPitcherLine& p = r.pitching[team].line[row];
  Put(p.name, kResultNameBytes, name);
  p.innings = static_cast<std::uint8_t>(outs / 3);
  // Coded fraction: 0 for full innings, 2 for one third, 3 for two thirds, and 1 for a pitcher who
  // got nobody out. 22 outs give 7 innings and code 2; 2 outs give 0 innings and code 3.
  p.thirds = static_cast<std::uint8_t>(outs == 0 ? 1 : (outs % 3 == 0 ? 0 : outs % 3 + 1));
  p.battersFaced = static_cast<std::uint8_t>(outs + 4);
  p.pitches = static_cast<std::uint8_t>(pitches);
  p.hits = 3;
  p.homeRuns = 1;
  p.strikeOuts = 5;
  p.walksHitBatsmen = 2;
  p.runs = 2;
  p.earnedRuns = 1;
}

inline void Mark(MatchResultRecord& r, int i, std::uint8_t kind, const char* name) {
  r.marks[i].kind = kind;
  Put(r.marks[i].name, kResultMarkNameBytes, name);
}

inline MatchResultRecord WalkOff() {
  MatchResultRecord r;
  // Has to precede every other write, since the helpers fill only part of the record.
  Kekka_ResetResultRecord(r);
  r.innings = 9;
  r.lastHalf = 1;
  Put(r.title, kResultTitleBytes, "全国高校野球選手権（地方大会）");
  r.round = 3;  // the third round's second game, 2 h 08 min
  r.gameOfDay = 2;
  r.hours = 2;
  r.minutes = 8;
  Put(r.team[0].name, kResultNameBytes, "北山高校");
  Put(r.team[1].name, kResultNameBytes, "南川商業");
  r.team[0].emblem[0] = 3;
  r.team[0].emblem[2] = 5;
  r.team[1].emblem[1] = 7;
  r.team[1].emblem[2] = 2;
  // The second team trails 2 to 3 after eight innings and wins 5 to 3 in the ninth. The totals set
  // below are the sums of these arrays.
  const int runs0[9] = {0, 0, 1, 0, 0, 2, 0, 0, 0}, hits0[9] = {1, 0, 2, 0, 1, 3, 0, 1, 0};
  const int runs1[9] = {0, 1, 0, 0, 0, 0, 1, 0, 3}, hits1[9] = {0, 2, 1, 0, 0, 1, 2, 0, 4};
  for (int i = 0; i < 9; ++i) {
    r.team[0].runs[i] = static_cast<std::uint8_t>(runs0[i]);
    r.team[0].hits[i] = static_cast<std::uint8_t>(hits0[i]);
    r.team[1].runs[i] = static_cast<std::uint8_t>(runs1[i]);
    r.team[1].hits[i] = static_cast<std::uint8_t>(hits1[i]);
  }
  r.team[0].runsTotal = 3;
  r.team[0].hitsTotal = 8;
  r.team[0].errors = 1;
  r.team[1].runsTotal = 5;
  r.team[1].hitsTotal = 10;
  r.team[1].errors = 0;
  const int columns0[9] = {1, 1, 1, 1, 1, 2, 1, 1, 1};
  // The 2nd, 5th and 9th innings take two columns each, so the sum is 12, the column count passed
  // to FillTeam for this team.
  const int columns1[9] = {1, 2, 1, 1, 2, 1, 1, 1, 2};
  for (int i = 0; i < 9; ++i) {
    r.scorecard[0].columns[i] = static_cast<std::uint8_t>(columns0[i]);
    r.scorecard[1].columns[i] = static_cast<std::uint8_t>(columns1[i]);
  }
  FillTeam(r, 0, 9, 10, 0);
  FillTeam(r, 1, 10, 12, 5);
  r.pitching[0].rows = 2;
  // 22 + 2 outs make eight full innings, as the ninth ended without an out; the other side's 18 +
  // 0 + 9 make nine.
  Pitcher(r, 0, 0, "山田(太)", 22, 131);
  Pitcher(r, 0, 1, "山田(次)", 2, 28);
  // Rows count from 0, so this is the second pitcher, the same name as in the loser's mark below;
  // the winning row and its mark must agree likewise.
  r.pitching[0].losingRow = 1;
  r.pitching[1].rows = 3;
  // 255 is the largest pitch count the eight-bit cast keeps.
  Pitcher(r, 1, 0, "佐藤", 18, 255);
  Pitcher(r, 1, 1, "鈴木", 0, 9);
  Pitcher(r, 1, 2, "高橋", 9, 40);
  r.pitching[1].winningRow = 2;
  Mark(r, 0, kResultMarkWinner, "高橋");
  Mark(r, 1, kResultMarkLoser, "山田(次)");
  Mark(r, 2, kResultMarkHomeRun, "鈴木");
  Mark(r, 3, kResultMarkHomeRun, "伊藤");
  Mark(r, 4, kResultMarkHomeRun, "中村");
  Mark(r, 5, kResultMarkHomeRun, "小林");
  Mark(r, 6, kResultMarkHomeRun, "吉田");
  return r;
}

inline MatchResultRecord Draw() {
  MatchResultRecord r;
  Kekka_ResetResultRecord(r);
  r.innings = 12;
  r.lastHalf = 0;
  Put(r.title, kResultTitleBytes, "練習試合");
  r.hours = 3;  // twelve innings: 3 h 12 min
  r.minutes = 12;
  // Copies the five characters without a terminating zero; the bytes after them stay as the reset
  // left them. They are characters with a meaning in HTML, which a page has to escape to show the
  // name as written.
  std::memcpy(r.team[0].name, "<b>&\"", 5);
  Put(r.team[1].name, kResultNameBytes, "東海林学園");
  r.team[1].emblem[0] = 1;
  r.team[1].emblem[1] = 1;
  r.team[1].emblem[2] = 1;
  for (int i = 0; i < 12; ++i) {
    r.team[0].runs[i] = static_cast<std::uint8_t>(i == 3 || i == 10 ? 1 : 0);
    r.team[1].runs[i] = static_cast<std::uint8_t>(i == 6 ? 2 : 0);
    r.team[0].hits[i] = static_cast<std::uint8_t>(i % 3);
    r.team[1].hits[i] = static_cast<std::uint8_t>(i % 2);
    r.scorecard[0].columns[i] = 1;
    r.scorecard[1].columns[i] = 1;
  }
  // The 5th inning takes a second column, which makes 13 for this team, as passed to FillTeam.
  r.scorecard[0].columns[4] = 2;
  r.team[0].runsTotal = 2;
  r.team[0].hitsTotal = 11;
  r.team[0].errors = 2;
  r.team[1].runsTotal = 2;
  r.team[1].hitsTotal = 6;
  r.team[1].errors = 1;
  FillTeam(r, 0, 12, 13, 3);
  FillTeam(r, 1, 9, 12, 8);
  r.pitching[0].rows = 1;
  Pitcher(r, 0, 0, "木村", 36, 160);
  r.pitching[1].rows = 2;
  Pitcher(r, 1, 0, "林", 30, 120);
  Pitcher(r, 1, 1, "井上", 6, 30);
  // Only the kinds are set, so both marks appear without a name being written, matching a game
  // with no pitchers of record.
  r.marks[0].kind = kResultMarkWinner;
  r.marks[1].kind = kResultMarkLoser;
  return r;
}

}  // namespace kekkatest
