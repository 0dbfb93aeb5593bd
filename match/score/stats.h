// The statistics of a match: the counters that add to a cell of a player's
// StatBlocks, and the result updaters that book one kind of plate-appearance
// result into the batter's and the pitcher's cells and the match's tallies.
//
// A counter adds to the block the match kind writes and, for the official
// tournament kinds 1..5, the same amount to block 0; a count never passes
// 9,999. Player indices name one of the side's 50 records; an index outside
// them counts nothing.
#pragma once

#include <cstdint>

#include "data/person.h"

struct MatchContext;

constexpr std::int32_t kStatCountMax = 9999;

// The StatBlock a match of this kind writes: 0 practice and tournament mode,
// 1 national tournaments, 2 internet matches, 3 prefectural and regional
// tournaments.
int Stat_BlockIndex(std::uint8_t matchKind);

// Adds n to cell `cell` of `player` of side `side` (0 first, 1 second).
void Stat_Add(MatchContext& m, int side, int player, StatCellId cell, std::int32_t n = 1);
// The same for the side at bat and the side in the field.
void Stat_AddAttacking(MatchContext& m, int player, StatCellId cell, std::int32_t n = 1);
void Stat_AddDefending(MatchContext& m, int player, StatCellId cell, std::int32_t n = 1);

// The named counters.
#define ZRN_STAT_COUNTER(name, how, cell) \
  inline void name(MatchContext& m, int player) { how(m, player, cell); }
#define ZRN_STAT_FIRST(m, p, c) Stat_Add(m, 0, p, c)
#define ZRN_STAT_SECOND(m, p, c) Stat_Add(m, 1, p, c)
ZRN_STAT_COUNTER(Stat_AddGamesPitched, Stat_AddDefending, STAT_GAMES_PITCHED)
ZRN_STAT_COUNTER(Stat_AddWinsFirst, ZRN_STAT_FIRST, STAT_WINS)
ZRN_STAT_COUNTER(Stat_AddWinsSecond, ZRN_STAT_SECOND, STAT_WINS)
ZRN_STAT_COUNTER(Stat_AddLossesFirst, ZRN_STAT_FIRST, STAT_LOSSES)
ZRN_STAT_COUNTER(Stat_AddLossesSecond, ZRN_STAT_SECOND, STAT_LOSSES)
ZRN_STAT_COUNTER(Stat_AddCompleteGamesFirst, ZRN_STAT_FIRST, STAT_COMPLETE_GAMES)
ZRN_STAT_COUNTER(Stat_AddCompleteGamesSecond, ZRN_STAT_SECOND, STAT_COMPLETE_GAMES)
ZRN_STAT_COUNTER(Stat_AddShutoutsFirst, ZRN_STAT_FIRST, STAT_SHUTOUTS)
ZRN_STAT_COUNTER(Stat_AddShutoutsSecond, ZRN_STAT_SECOND, STAT_SHUTOUTS)
ZRN_STAT_COUNTER(Stat_AddOutsPitched, Stat_AddDefending, STAT_OUTS_PITCHED)
ZRN_STAT_COUNTER(Stat_AddHitsAllowed, Stat_AddDefending, STAT_HITS_ALLOWED)
ZRN_STAT_COUNTER(Stat_AddHomeRunsAllowed, Stat_AddDefending, STAT_HOME_RUNS_ALLOWED)
ZRN_STAT_COUNTER(Stat_AddWalksHbpAllowed, Stat_AddDefending, STAT_WALKS_HBP_ALLOWED)
ZRN_STAT_COUNTER(Stat_AddHitBatsmen, Stat_AddDefending, STAT_HIT_BATSMEN)
ZRN_STAT_COUNTER(Stat_AddStrikeoutsPitched, Stat_AddDefending, STAT_STRIKEOUTS_PITCHED)
ZRN_STAT_COUNTER(Stat_AddRunsAllowed, Stat_AddDefending, STAT_RUNS_ALLOWED)
ZRN_STAT_COUNTER(Stat_AddEarnedRuns, Stat_AddDefending, STAT_EARNED_RUNS)
ZRN_STAT_COUNTER(Stat_AddNoHittersFirst, ZRN_STAT_FIRST, STAT_PITCHING_FEAT_13)
ZRN_STAT_COUNTER(Stat_AddNoHittersSecond, ZRN_STAT_SECOND, STAT_PITCHING_FEAT_13)
ZRN_STAT_COUNTER(Stat_AddPerfectGamesFirst, ZRN_STAT_FIRST, STAT_PITCHING_FEAT_14)
ZRN_STAT_COUNTER(Stat_AddPerfectGamesSecond, ZRN_STAT_SECOND, STAT_PITCHING_FEAT_14)
ZRN_STAT_COUNTER(Stat_AddGamesPlayedFirst, ZRN_STAT_FIRST, STAT_GAMES_PLAYED)
ZRN_STAT_COUNTER(Stat_AddGamesPlayedSecond, ZRN_STAT_SECOND, STAT_GAMES_PLAYED)
ZRN_STAT_COUNTER(Stat_AddGamesPlayed, Stat_AddDefending, STAT_GAMES_PLAYED)
ZRN_STAT_COUNTER(Stat_AddGamesPlayedAlt, Stat_AddAttacking, STAT_GAMES_PLAYED)
ZRN_STAT_COUNTER(Stat_AddAtBats, Stat_AddAttacking, STAT_AT_BATS)
ZRN_STAT_COUNTER(Stat_AddAtBatsVsLefty, Stat_AddAttacking, STAT_AT_BATS_VS_LEFT)
ZRN_STAT_COUNTER(Stat_AddHits, Stat_AddAttacking, STAT_HITS)
ZRN_STAT_COUNTER(Stat_AddHitsVsLefty, Stat_AddAttacking, STAT_HITS_VS_LEFT)
ZRN_STAT_COUNTER(Stat_AddAtBatsRisp, Stat_AddAttacking, STAT_AT_BATS_RISP)
ZRN_STAT_COUNTER(Stat_AddHitsRisp, Stat_AddAttacking, STAT_HITS_RISP)
ZRN_STAT_COUNTER(Stat_AddSingles, Stat_AddAttacking, STAT_SINGLES)
ZRN_STAT_COUNTER(Stat_AddDoubles, Stat_AddAttacking, STAT_DOUBLES)
ZRN_STAT_COUNTER(Stat_AddTriples, Stat_AddAttacking, STAT_TRIPLES)
ZRN_STAT_COUNTER(Stat_AddHomeRuns, Stat_AddAttacking, STAT_HOME_RUNS)
ZRN_STAT_COUNTER(Stat_AddRunsScored, Stat_AddAttacking, STAT_RUNS)
ZRN_STAT_COUNTER(Stat_AddStrikeouts, Stat_AddAttacking, STAT_STRIKEOUTS)
ZRN_STAT_COUNTER(Stat_AddSacrificeBunts, Stat_AddAttacking, STAT_SACRIFICE_BUNTS)
ZRN_STAT_COUNTER(Stat_AddSacrificeFlies, Stat_AddAttacking, STAT_SACRIFICE_FLIES)
ZRN_STAT_COUNTER(Stat_AddWalks, Stat_AddAttacking, STAT_WALKS)
ZRN_STAT_COUNTER(Stat_AddIntentionalWalks, Stat_AddAttacking, STAT_INTENTIONAL_WALKS)
ZRN_STAT_COUNTER(Stat_AddHitByPitch, Stat_AddAttacking, STAT_HIT_BY_PITCH)
ZRN_STAT_COUNTER(Stat_AddStolenBases, Stat_AddAttacking, STAT_STOLEN_BASES)
ZRN_STAT_COUNTER(Stat_AddCaughtStealing, Stat_AddAttacking, STAT_BASE_RUNNING_35)
ZRN_STAT_COUNTER(Stat_AddCycles, Stat_AddAttacking, STAT_CYCLES)
ZRN_STAT_COUNTER(Stat_AddCell40, Stat_AddAttacking, STAT_FURTHER_40)
#undef ZRN_STAT_FIRST
#undef ZRN_STAT_SECOND
#undef ZRN_STAT_COUNTER
// Adds the runs of the play instead of 1.
inline void Stat_AddRunsBattedIn(MatchContext& m, int player, std::int32_t runs) {
  Stat_AddAttacking(m, player, STAT_RUNS_BATTED_IN, runs);
}

// The result updaters: each acts for the current batter (the batting
// side's batter figure: its player and tally entry) and the fielding side's
// pitcher on the mound.
void Stat_BookSingle(MatchContext& m);
void Stat_BookDouble(MatchContext& m);
void Stat_BookTriple(MatchContext& m);
void Stat_BookHomeRun(MatchContext& m);
void Stat_BookWalk(MatchContext& m);
void Stat_BookHitByPitch(MatchContext& m);
void Stat_BookStrikeOut(MatchContext& m);
void Stat_BookSacrificeBunt(MatchContext& m);
void Stat_BookSacrificeFly(MatchContext& m);
void Stat_BookRunsBattedIn(MatchContext& m);
// A batting-side runner of tally entry t put out on the bases: his
// statistics and his tally.
void Stat_CountCell40Play(MatchContext& m, int tallyIndex);

// Helpers the booking shares: the batting side's batter figure, and the
// fielding side's tally entry of the pitcher on the mound (none before a
// pitcher has entered).
int Stat_BatterActor(const MatchContext& m);
struct PitcherTally;
PitcherTally* Stat_MoundTally(MatchContext& m);
// The fielding side's pitcher on the mound throws left-handed.
bool Stat_PitcherThrowsLeft(const MatchContext& m);
