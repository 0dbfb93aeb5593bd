// The statistics counters and the result updaters.
#include "match/score/stats.h"

#include <algorithm>

#include "match/context.h"
#include "match/score/scorebook.h"

// Books plate-appearance results in three places: the players' StatBlocks, the match tallies of
// batter and pitcher, and the hit counts of the score. Each result updater first looks up the
// current batter and mound pitcher through Now, so it must run while the batting slot and
// half-inning still belong to that plate appearance. Its counters pass through the batting-side or
// fielding-side wrapper to Stat_Add, which picks the block from the match kind. Without a tally
// entry the tally part is skipped, but the player's cells are still booked.
int Stat_BlockIndex(std::uint8_t matchKind) {
  switch (matchKind) {
    case 1:
    case 2:
    case 4:
      return 3;
    case 3:
    case 5:
      return 1;
    case kMatchKindInternet:
      return 2;
    default:
      return 0;
  }
}

namespace {

// Sums in 64 bits so that the addition cannot overflow before the cap applies: 9,998 plus 4 is
// stored as 9,999.
void AddToCell(StatCell& cell, std::int32_t n) {
  const std::int64_t sum = static_cast<std::int64_t>(static_cast<std::int32_t>(cell.count)) + n;
  cell.count = static_cast<std::int32_t>(std::min<std::int64_t>(sum, kStatCountMax));
}

// Tally counters have no cap, unlike the player cells; the cast only narrows the int sum to 16
// bits.
std::uint16_t Inc(std::uint16_t v, int n = 1) { return static_cast<std::uint16_t>(v + n); }

}  // namespace

void Stat_Add(MatchContext& m, int side, int player, StatCellId cell, std::int32_t n) {
  if (side < 0 || side > 1 || player < 0 || player >= TEAM_PLAYERS) return;
  PlayerRecord* players = m.side[side].players;
  if (players == nullptr) return;
  PlayerRecord& p = players[player];
  const int b = Stat_BlockIndex(m.setup.kind);
  AddToCell(p.stats[b].cells[cell], n);
  // Kinds 1..5 write block 1 or 3 above, so block 0 is never counted twice. A hit in a kind 3
  // match adds to blocks 1 and 0.
  if (m.setup.kind >= 1 && m.setup.kind <= 5) AddToCell(p.stats[0].cells[cell], n);
}

void Stat_AddAttacking(MatchContext& m, int player, StatCellId cell, std::int32_t n) {
  Stat_Add(m, Match_BattingSide(m), player, cell, n);
}

void Stat_AddDefending(MatchContext& m, int player, StatCellId cell, std::int32_t n) {
  Stat_Add(m, Match_FieldingSide(m), player, cell, n);
}

// Clamping yields a valid figure even with no batter due, where Score_CurrentCell returns none.
int Stat_BatterActor(const MatchContext& m) {
  const int slot = m.side[Match_BattingSide(m)].battingSlot;
  return kActorFirstBatter + std::clamp(slot, 0, 8);
}

// Entries count from 1, so entry 1 is pitchers[0] and 0 means none.
PitcherTally* Stat_MoundTally(MatchContext& m) {
  MatchSide& side = m.side[Match_FieldingSide(m)];
  const int entry = side.currentPitcherEntry;
  if (entry < 1 || entry > kPitcherTallyEntries) return nullptr;
  return &side.pitchers[entry - 1];
}

bool Stat_PitcherThrowsLeft(const MatchContext& m) {
  const MatchSide& side = m.side[Match_FieldingSide(m)];
  const int p = m.actors[kActorPitcher].playerIndex;
  if (side.players == nullptr || p >= TEAM_PLAYERS) return false;
  return Player_ThrowsLeft(side.players[p]) != 0;
}

namespace {

struct Current {
  int p;             // the batter's player index
  BatterTally* t;    // his tally entry, or none
  int pitcher;       // the pitcher on the mound (fielder figure 1)
  PitcherTally* pt;  // the pitcher's tally entry, or none
};

// The player index selects the roster record and the tally index the match entry. The pointers
// lead into the live tallies, and either may be null.
Current Now(MatchContext& m) {
  const MatchActor& batter = m.actors[Stat_BatterActor(m)];
  MatchSide& batting = m.side[Match_BattingSide(m)];
  BatterTally* t = batter.tallyIndex < kBatterTallyEntries ? &batting.batters[batter.tallyIndex] : nullptr;
  return {batter.playerIndex, t, m.actors[kActorPitcher].playerIndex, Stat_MoundTally(m)};
}

// Hit kinds: 0 single, 1 double, 2 triple, 3 home run.
void BookHit(MatchContext& m, int kind) {
  static constexpr StatCellId kCells[4] = {STAT_SINGLES, STAT_DOUBLES, STAT_TRIPLES, STAT_HOME_RUNS};
  const Current c = Now(m);
  const int batting = Match_BattingSide(m);
  Stat_AddAttacking(m, c.p, kCells[kind]);
  Stat_AddHits(m, c.p);
  if (Stat_PitcherThrowsLeft(m)) Stat_AddHitsVsLefty(m, c.p);
  // Hits need the value 2, while the at-bat count in Score_RecordPlateAppearance takes any nonzero
  // value.
  const bool risp = m.score.scoringPosition == 2;
  if (risp) Stat_AddHitsRisp(m, c.p);

  if (c.pt != nullptr) {
    ++c.pt->hits;
    if (kind == 3) ++c.pt->homeRuns;
  }
  Stat_AddHitsAllowed(m, c.pitcher);
  if (kind == 3) Stat_AddHomeRunsAllowed(m, c.pitcher);

  m.hitsInARow = static_cast<std::uint8_t>(m.hitsInARow + 1);
  m.score.hits[batting] = Inc(m.score.hits[batting]);
  // Half-innings count from 0, so 5 gives index 2, the bottom of the third. Innings past the line
  // score still count in the total above.
  const int inning = m.progress.halfInning / 2;
  if (inning < kLineScoreInnings) {
    std::uint8_t& h = m.score.lineScore[inning][2 + batting];
    h = static_cast<std::uint8_t>(h + 1);
  }

  if (c.t != nullptr) {
    BatterTally& t = *c.t;
    t.hits = Inc(t.hits);
    if (kind == 1) t.doubles = Inc(t.doubles);
    if (kind == 2) t.triples = Inc(t.triples);
    if (kind == 3) t.homeRuns = Inc(t.homeRuns);
    if (risp) t.scoringPositionHits = Inc(t.scoringPositionHits);
    // Hitting for the cycle: counted once, when the fourth kind arrives.
    t.hitTypes = static_cast<std::uint16_t>(t.hitTypes | (1u << kind));
    // Bits 1, 2, 4 and 8 stand for the four kinds and sum to 15. Adding 16 makes 31, so later hits
    // cannot match again.
    if (t.hitTypes == 15) {
      t.hitTypes = static_cast<std::uint16_t>(t.hitTypes | 16);
      t.cycles = Inc(t.cycles);
      Stat_AddCycles(m, c.p);
    }
  }
  if (c.pt != nullptr) c.pt->runnerAllowed = 1;

  if (kind == 3) {
    const bool top = (m.progress.halfInning & 1) == 0;
    // Even half-innings belong to the side batting first. Each further home run by the user's team
    // overwrites the hitter.
    const bool userBats = m.setup.userBatsSecond == 0 ? top : !top;
    if (userBats) m.records.lastHomeRunHitter = static_cast<std::uint8_t>(c.p);
  }
}

}  // namespace

void Stat_BookSingle(MatchContext& m) { BookHit(m, 0); }
void Stat_BookDouble(MatchContext& m) { BookHit(m, 1); }
void Stat_BookTriple(MatchContext& m) { BookHit(m, 2); }
void Stat_BookHomeRun(MatchContext& m) { BookHit(m, 3); }

void Stat_BookWalk(MatchContext& m) {
  const Current c = Now(m);
  Stat_AddWalks(m, c.p);
  if (c.t != nullptr) c.t->walks = Inc(c.t->walks);
  if (c.pt != nullptr) c.pt->walks = static_cast<std::uint8_t>(c.pt->walks + 1);
  Stat_AddWalksHbpAllowed(m, c.pitcher);
  // Counted on top of the ordinary walk, not instead of it.
  if (m.score.intentionalWalk != 0) Stat_AddIntentionalWalks(m, c.p);
  if (c.pt != nullptr) c.pt->runnerAllowed = 1;
}

void Stat_BookHitByPitch(MatchContext& m) {
  const Current c = Now(m);
  Stat_AddHitByPitch(m, c.p);
  if (c.t != nullptr) c.t->hitByPitch = Inc(c.t->hitByPitch);
  if (c.pt != nullptr) c.pt->hitBatsmen = static_cast<std::uint8_t>(c.pt->hitBatsmen + 1);
  Stat_AddHitBatsmen(m, c.pitcher);
  // The pitcher's player cell combines walks and hit batsmen, while his tally keeps them apart.
  Stat_AddWalksHbpAllowed(m, c.pitcher);
  if (c.pt != nullptr) c.pt->runnerAllowed = 1;
}

void Stat_BookStrikeOut(MatchContext& m) {
  const Current c = Now(m);
  Stat_AddStrikeouts(m, c.p);
  if (c.t != nullptr) c.t->strikeOuts = Inc(c.t->strikeOuts);
  if (c.pt != nullptr) c.pt->strikeOuts = Inc(c.pt->strikeOuts);
  Stat_AddStrikeoutsPitched(m, c.pitcher);
}

void Stat_BookSacrificeBunt(MatchContext& m) {
  const Current c = Now(m);
  Stat_AddSacrificeBunts(m, c.p);
  if (c.t != nullptr) c.t->sacrifices = Inc(c.t->sacrifices);
}

void Stat_BookSacrificeFly(MatchContext& m) {
  const Current c = Now(m);
  // Changes the temporary code 13 to the stored 11. The caller switches on its own copy of the
  // code, so this does not disturb the booking.
  if (ScoreCell* cell = Score_CurrentCell(m)) cell->code = kCodeSacrifice;
  Stat_AddSacrificeFlies(m, c.p);
  if (c.t != nullptr) {
    // In the tally, sacrifices include flies; the player's record counts bunts and flies in
    // separate cells.
    c.t->sacrifices = Inc(c.t->sacrifices);
    c.t->sacrificeFlies = Inc(c.t->sacrificeFlies);
  }
}

void Stat_BookRunsBattedIn(MatchContext& m) {
  const Current c = Now(m);
  // The play's run total is added in one step, and 0 leaves the counts unchanged.
  const int runs = m.score.runsThisPlateAppearance;
  Stat_AddRunsBattedIn(m, c.p, runs);
  if (c.t != nullptr) c.t->runsBattedIn = Inc(c.t->runsBattedIn, runs);
}

void Stat_CountCell40Play(MatchContext& m, int tallyIndex) {
  if (tallyIndex < 0 || tallyIndex >= kBatterTallyEntries) return;
  MatchSide& batting = m.side[Match_BattingSide(m)];
  // The runner need not be the current batter, so his player index comes from the lineup entry.
  Stat_AddCell40(m, batting.lineup[tallyIndex].player);
  batting.batters[tallyIndex].fieldPlays = Inc(batting.batters[tallyIndex].fieldPlays);
}
