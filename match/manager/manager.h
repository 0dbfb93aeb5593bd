// The computer manager and the substitution phases.
//
// Before every pitch the computer gives the signs of each side it manages
// the way a human director would: a value from the director's tendencies
// or the players' ratings, terms of the situation (most of them only when
// an insight draw succeeds) and one final draw. Pinch hitters and runners
// and pitcher changes are then carried out by the substitution phases,
// which stop the pitch cycle, show the lineup board with the change
// blinking and rewrite the in-match lineup.
//
// Every decision draws from the match's generator in a fixed order (the
// draws a path does not use included): callers keep a MatchRandScope of
// the context alive.
#pragma once

#include "match/context.h"

// --- In-game flags of a match's player records ------------------------------

// Byte +1 of a player record during a match: bit 0 plays on the field, bit
// 1 waits on the bench. The substitutions write 1 (in) or 0 (out) into it
// and into the second flag byte (+2).
constexpr unsigned kInGamePlaying = 1;
constexpr unsigned kInGameBench = 2;
inline unsigned Match_InGameFlags(const PlayerRecord& p) { return p.prefecture; }
void Match_SetInGame(PlayerRecord& p, int in);

// The number of players a side chooses from (the school's three years).
int Match_PlayerCount(const SchoolRecord& school);

// --- Offence ------------------------------------------------------------------

// The batting side's signs for the coming pitch (pinch runner, pinch
// hitter, bunt/squeeze/slash, take, hit-and-run, batting style, steal), then
// the runner-order step.
void Siai_CpuOffence(MatchContext& m);
void Siai_CpuPinchRunner(MatchContext& m);
void Siai_CpuPinchHitter(MatchContext& m);
void Siai_CpuBuntOrder(MatchContext& m);
void Siai_CpuTakeOrder(MatchContext& m);
void Siai_CpuHitAndRun(MatchContext& m);
void Siai_CpuBattingStyle(MatchContext& m);
void Siai_CpuSteal(MatchContext& m);

// Hands the batting orders to the runners when they read the signs (one
// draw against the offence reading roll); the last step of either turn.
void Siai_CpuRunnerOrders(MatchContext& m);

// --- Defence ------------------------------------------------------------------

// The fielding side's signs (intentional walk, pitcher change, steal alert,
// pitch-out, pitch mix, shift and depth), then the runner-order step.
void Siai_CpuDefence(MatchContext& m);
void Siai_CpuIntentionalWalk(MatchContext& m);
void Siai_CpuPitcherChange(MatchContext& m);
void Siai_CpuStealAlert(MatchContext& m);
void Siai_CpuPitchOut(MatchContext& m);
void Siai_CpuPitchMix(MatchContext& m);
void Siai_CpuShiftAndDepth(MatchContext& m);

// Weight of each batting-order slot when an old pitcher may stay on the
// field, and the shift threshold of each slot.
constexpr int kSlotWeight[9] = {70, 60, 90, 100, 80, 50, 40, 30, 20};
constexpr int kShiftThreshold[9] = {40, 50, 20, 10, 30, 60, 70, 80, 90};

// 4 x control + 4 x pitch power + the seven pitch values of the pitcher
// evaluated last, doubled for a registered pitcher, else divided by 5.
int Siai_CpuPitcherValue(const MatchContext& m);

// --- Substitution phases --------------------------------------------------------

// Frames of one announcement stage.
constexpr int kSubstitutionStageFrames = 29;

// Pinch hitter for the batter due, pinch runner for the runner on the
// lowest occupied base (an internet opponent's: the received slot). Each
// returns at once when there is nothing to apply; both end in phase 3.
void Siai_ApplyPinchHitter(MatchContext& m);
void Siai_ApplyPinchRunner(MatchContext& m);
// The fielding side takes the target assignment of the side tables:
// players leave and enter (mark 2 on their batting slot) or move (mark 1).
void Siai_ApplyPitcherChange(MatchContext& m);

// One frame of an announcement: counts the stage's frames, moves the phase
// on at the end of a stage and draws the lineup board.
void Siai_ShowOffenceSubstitution(MatchContext& m);
void Siai_ShowPitcherChange(MatchContext& m);

// Lineup helpers on one side's lineup slot (0..15).
void Siai_EnterLineupPlayer(MatchContext& m, int side, int slot, int position, int battingSlot);
void Siai_MarkLineupEntry(MatchContext& m, int side, int slot, int position, int order);
// A move records the new position in the player's own history entry (see
// Siai_RecordMove); `automatic` for a pinch player whose position the
// change of sides recorded by itself.
void Siai_MoveLineupPlayer(MatchContext& m, int side, int slot, int position, bool automatic = false);

// A batting slot's history entry takes a moving player's position code
// (position + 1): into its first free code; for a pinch player whose
// position the change of sides recorded by itself (`automatic`), in place
// of that position instead of after it. A full entry takes it only then.
// Negative codes become positive (a starter's first position is an
// ordinary code once he has moved).
void Siai_RecordMove(SlotHistoryEntry& h, int code, bool automatic);
// Such a pinch player leaves the game: the position recorded for him is
// withdrawn (the last code of his first entry in the side's history).
void Siai_WithdrawAutomaticPosition(MatchSide& side, int player);

// Lineup slot of a player in a side's lineup, -1 when he has none.
int Siai_FindLineupSlot(const MatchContext& m, int side, int player);

// --- Services ----------------------------------------------------------------

// The computer manager and the substitution phases as the pitch cycle's
// services; the match screen installs them (a new context has do-nothing
// versions).
ComputerManager& Match_ComputerManager();
SubstitutionSteps& Match_SubstitutionPhases();
void Match_InstallManager(MatchServices& services);
