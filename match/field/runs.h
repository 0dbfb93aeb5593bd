// Runs and stolen bases: a runner's touch of home plate with the rule that
// keeps a run pending while the play may still take it back, the run that
// counts at once, the crediting of the pending runs (or nothing when a
// force made the third out), and the stolen bases and caught stealing.
// The match-end test after a run is Siai_CheckGameEnd (match/flow/flow.h).
//
// The per-play marks these read and write: the pending-run lists
// (FieldingState::pending, four entries, one per runner), the extra-base
// marks (LivePlayState::extraBase, by base number) and the stolen-base
// marks (FieldPlayState::stolenBase, second, third, home). The accessors
// below are the only way in by base number: they answer nothing for a base
// outside 2..4.
#pragma once

#include <cstdint>

#include "match/context.h"

// --- Marks by base number ---------------------------------------------------

// Extra-base mark of base 2, 3 or 4: 0 none, 1 may stretch, 2 committed.
// 0 for any other base; setting another base does nothing.
std::uint8_t Field_ExtraBase(const MatchContext& m, int base);
void Field_SetExtraBase(MatchContext& m, int base, std::uint8_t mark);
// Stolen-base mark of base 2, 3 or 4 (home).
std::uint8_t Field_StolenBase(const MatchContext& m, int base);
void Field_SetStolenBase(MatchContext& m, int base, std::uint8_t mark);

// Appends the runner figure `actor` with his two charged pitchers to the
// pending runs. False (nothing appended) when the list is full or the
// figure is already in it.
bool Field_AddPendingRun(MatchContext& m, int actor);

// --- Runs -------------------------------------------------------------------

// The runner of `row` touches home: 0 the run scored or is pending (he
// walks to his bench), 255 the touch does not count now.
std::uint8_t Runner_TouchHome(MatchContext& m, int row);
// A run that counts at once: totals, statistics and tallies, pitchers of
// record; the runner walks to his bench; in a bottom half the game-end
// test follows.
void Siai_ScoreRun(MatchContext& m, int row);
// The pending runs count now, unless the third out is made, the ball is
// foul or not yet fair, or the third out was a force.
void Siai_CreditRunsScored(MatchContext& m);

// The runner figure walks to his side's bench: (540, 1600) in a top half,
// (1120, 1600) in a bottom half.
void Runner_WalkToBench(MatchContext& m, int actor);

// --- Stolen bases -------------------------------------------------------------

// The runner of slot 1..3 stole his base / was caught stealing: his tally
// and his statistics.
void Runner_CreditStolenBase(MatchContext& m, int row);
void Runner_CreditCaughtStealing(MatchContext& m, int row);

// --- Statistics helper of the calls (calls.cpp) -------------------------------

// A runner of the batting side put out at a base: his tally and statistics
// cell 40.
void Runner_CountPutOut(MatchContext& m, int row);
