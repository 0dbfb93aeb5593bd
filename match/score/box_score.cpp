// The box score read from the scorebook, the tallies and the score.
#include "match/score/box_score.h"

#include <cstdio>

#include "match/score/scorebook.h"

namespace {

// Turns a match's books into a plain value and that value into text. Box_Build reads the context
// without changing it: runs, hits and errors come from the score, batting lines from ReadBatters,
// pitching lines from ReadPitchers. One index serves the lineup, the batter tallies and the
// scorebook rows, so CellsBooked can count plate appearances for the entry whose tally is being
// read. Box_Format needs only the finished BoxScore, so it can run after the match context is
// gone.
std::uint16_t CellsBooked(const Scorebook& book, int row) {
  std::uint16_t n = 0;
  // The book's own column count may be larger than the limit, so the scan stops at
  // kScorebookColumns at the latest.
  const int columns = book.columns < kScorebookColumns ? book.columns : kScorebookColumns;
  for (int c = 0; c < columns; ++c)
    if (book.cells[row][c].fielder != kScoreEmpty) ++n;
  return n;
}

void ReadBatters(const MatchSide& side, BoxTeam& team) {
  for (int e = 0; e < kBatterTallyEntries; ++e) {
    const MatchLineupEntry& l = side.lineup[e];
    const BatterTally& t = side.batters[e];
    BoxBatterLine b;
    b.entry = static_cast<std::uint8_t>(e);
    b.player = l.player;
    b.order = l.order;
    b.atBats = t.atBats;
    b.runs = t.runs;
    b.hits = t.hits;
    b.doubles = t.doubles;
    b.triples = t.triples;
    b.homeRuns = t.homeRuns;
    b.runsBattedIn = t.runsBattedIn;
    b.walks = t.walks;
    b.hitByPitch = t.hitByPitch;
    b.strikeOuts = t.strikeOuts;
    b.stolenBases = t.stolenBases;
    b.caughtStealing = t.caughtStealing;
    b.sacrificeFlies = t.sacrificeFlies;
    // The sacrifices tally holds bunts and flies together: 3 sacrifices with 1 fly give 2 bunts.
    // This relies on every fly being counted in both tallies.
    b.sacrificeBunts = static_cast<std::uint16_t>(t.sacrifices - t.sacrificeFlies);
    b.plateAppearances = CellsBooked(side.scorebook, e);
    // Who appeared: in the batting order, or anything booked for him.
    const bool appeared = l.order <= 8 || b.plateAppearances != 0 || b.runs != 0 || b.stolenBases != 0 ||
                          b.caughtStealing != 0;
    // An entry taken out (order 10) with nothing booked is dropped, so positions in the list need
    // not match lineup entries; `entry` keeps the link.
    if (appeared) team.batters.push_back(b);
  }
}

void ReadPitchers(const MatchSide& side, BoxTeam& team) {
  for (const PitcherTally& t : side.pitchers) {
    // Appearances fill the tallies from the front, so the first entry without a player ends the
    // list.
    if (t.player == -1) break;
    BoxPitcherLine p;
    p.player = static_cast<std::uint8_t>(t.player);
    p.outs = t.outs;
    p.batters = t.battersFaced;
    p.pitches = t.pitches;
    p.straightBalls = t.straightBalls;
    p.maxSpeed = t.maxSpeed;
    p.hits = t.hits;
    p.homeRuns = t.homeRuns;
    p.walks = t.walks;
    p.hitBatsmen = t.hitBatsmen;
    p.strikeOuts = t.strikeOuts;
    p.runs = t.runs;
    p.earnedRuns = t.earnedRuns;
    team.pitchers.push_back(p);
  }
}

}  // namespace

BoxScore Box_Build(const MatchContext& m) {
  BoxScore b;
  // The counter starts at 0: 16, the top of the 9th, gives 17 half-innings and 16 / 2 + 1 = 9
  // innings.
  const int last = m.progress.halfInning;
  b.halfInnings = last + 1;
  b.innings = last / 2 + 1;
  b.endCode = m.score.endCode;
  b.calledGame = m.score.calledGame;
  b.finalRand = m.rand;

  const int runs[2] = {m.score.runsFirst, m.score.runsSecond};
  for (int s = 0; s < 2; ++s) {
    BoxTeam& team = b.team[s];
    // Innings beyond the width of the line score get no element here; the totals below still
    // include them.
    for (int i = 0; i < b.innings && i < kLineScoreInnings; ++i) {
      const int h = 2 * i + s;  // this side's half of inning i
      // The running half's runs are written into the line score when the
      // half ends; until then its count stands in halfInningRuns.
      int r = -1;
      // A half after the last one keeps -1. With last = 16, the second side's 9th is half 17 and
      // counts as not played.
      if (h < last) r = m.score.lineScore[i][s];
      if (h == last) r = m.score.halfInningRuns;
      team.runsByInning.push_back(r);
      // Columns 0 and 1 of a line score row are the runs of the two sides, columns 2 and 3 their
      // hits.
      team.hitsByInning.push_back(h <= last ? m.score.lineScore[i][2 + s] : 0);
    }
    team.runs = runs[s];
    team.hits = m.score.hits[s];
    team.errors = m.score.errors[s];
    ReadBatters(m.side[s], team);
    ReadPitchers(m.side[s], team);
  }

  // Pitchers of record. With no winner recorded the first pitcher of the
  // side batting first is taken, as the settlement does; he is the winner
  // only when his side won.
  std::uint8_t winner = m.winningPitcher;
  if (winner == 255 && m.side[kSideFirst].pitchers[0].player != -1)
    winner = static_cast<std::uint8_t>(m.side[kSideFirst].pitchers[0].player);
  if (runs[0] != runs[1]) {
    b.winningSide = runs[0] > runs[1] ? kSideFirst : kSideSecond;
    b.winningPitcher = winner;
    b.losingPitcher = m.losingPitcher;
  }
  return b;
}

namespace {

// Formats through a fixed buffer, so one call adds at most 255 characters and anything longer is
// cut. A longer row needs a larger buffer.
void Append(std::string& out, const char* fmt, auto... args) {
  char line[256];
  std::snprintf(line, sizeof line, fmt, args...);
  out += line;
}

}  // namespace

std::string Box_Format(const BoxScore& b) {
  std::string out;
  Append(out, "innings %d halves %d end %d called %d winner side %d pitcher %d loser %d rand %d\n", b.innings,
         b.halfInnings, b.endCode, b.calledGame, b.winningSide, b.winningPitcher, b.losingPitcher, b.finalRand);
  // The line scores of both sides come first, then the players side by side; a change of order or
  // spacing alters every stored text it is compared with.
  for (int s = 0; s < 2; ++s) {
    const BoxTeam& t = b.team[s];
    out += s == 0 ? "first " : "second";
    for (std::size_t i = 0; i < t.runsByInning.size(); ++i) {
      if (t.runsByInning[i] < 0)
        out += " x";
      else
        Append(out, " %d", t.runsByInning[i]);
    }
    Append(out, " | R %d H %d E %d\n", t.runs, t.hits, t.errors);
  }
  for (int s = 0; s < 2; ++s) {
    const BoxTeam& t = b.team[s];
    for (const BoxBatterLine& l : t.batters)
      Append(out,
             "bat %d e%-2d p%-2d o%-2d PA %d AB %d R %d H %d 2B %d 3B %d HR %d RBI %d BB %d HBP %d K %d SB %d CS %d "
             "SH %d SF %d\n",
             s, l.entry, l.player, l.order, l.plateAppearances, l.atBats, l.runs, l.hits, l.doubles, l.triples,
             l.homeRuns, l.runsBattedIn, l.walks, l.hitByPitch, l.strikeOuts, l.stolenBases, l.caughtStealing,
             l.sacrificeBunts, l.sacrificeFlies);
    for (const BoxPitcherLine& p : t.pitchers)
      Append(out, "pit %d p%-2d outs %d BF %d NP %d ST %d MAX %d H %d HR %d BB %d HBP %d K %d R %d ER %d\n", s, p.player,
             p.outs, p.batters, p.pitches, p.straightBalls, p.maxSpeed, p.hits, p.homeRuns, p.walks, p.hitBatsmen,
             p.strikeOuts, p.runs, p.earnedRuns);
  }
  return out;
}
