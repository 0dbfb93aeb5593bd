// The at-bat engine: player evaluation, pitch selection, batter reaction,
// launch values of a batted ball, the fielding and running draws and the
// per-match tallies.
//
// Operations that draw random numbers expect a MatchRandScope of the same
// context to be alive; the order of their draws is part of their behaviour
// (an internet match runs one shared sequence on both copies).
#pragma once

#include <array>
#include <cstdint>

#include "match/context.h"

// --- Player evaluation -----------------------------------------------------

// Clears the work record and the pitch-type counters and lowers the
// tendencies of both directors' match copies (second side first).
void Siai_ResetAtBatEngine(MatchContext& m);

// Points the side tables at the sides of the current half-inning and
// evaluates the defence.
void Siai_SetupSides(MatchContext& m);

// Defence values of the nine fielders, then the pitcher (without streak).
void Siai_EvalDefence(MatchContext& m);

// Evaluates pitcher p of the fielding side; perAtBat 1 adds the hot streak.
void Siai_EvalPlayers(MatchContext& m, int pitcher, int perAtBat);

// Evaluates a batter of the batting side (-1: the batter due) and, with the
// hot streak, the current pitcher.
void Siai_EvalBatter(MatchContext& m, int player);

// The skill number in slot 0..4 of a player (low byte); 0 for other slots.
int Siai_GetSkillSlot(const PlayerRecord& player, int slot);

// --- Pitch selection, batter reaction, launch -------------------------------

void Siai_SelectPitch(MatchContext& m);
void Siai_BatterReact(MatchContext& m);
void Siai_ComputeLaunch(MatchContext& m);

// --- Fielding and running draws ----------------------------------------------

// 1 when fielder f (1..9) muffs the ball: catch code 0..2, steps t and k 0..2.
int Siai_DrawFieldingError(MatchContext& m, int fielder, int code, int t, int k);
// Frames of delay of a throw between two fielder rows (0..8; -1 none).
int Siai_ThrowCatchDelay(const MatchContext& m, int thrower, int receiver, int third);
// Yes/no draw against the experience of a fielder row or a batting player.
int Siai_FielderAbilityDraw(MatchContext& m, int row);
int Siai_RunnerAbilityDraw(MatchContext& m, int player);

// --- Tallies and look-ups ---------------------------------------------------

// Pitches thrown in this match by a pitcher of the fielding side (all his
// appearances).
int Siai_PitchesThrown(const MatchContext& m, int player);
// Earned runs of a pitcher of the fielding side, modulo 256.
std::uint8_t Siai_SumPitcherTallyMarks(const MatchContext& m, int player);

// Result codes of a batter's plate appearances today, ended by 99.
using BatterResultList = std::array<std::uint8_t, 128>;
void Siai_ListBatterResults(const MatchContext& m, BatterResultList& list, int player);

// Registered position of a batting-side player, 255 when out of range.
std::uint8_t Siai_PlayerLineupPosition(const MatchContext& m, int player);

// out[batting order] = player index for the fielding side's players on the
// field; other entries are left as the caller filled them.
using FieldingOrder = std::array<std::uint8_t, 16>;
void Siai_FieldingBattingOrder(const MatchContext& m, FieldingOrder& out);
