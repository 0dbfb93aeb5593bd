// The scorebook of a match: one cell per plate appearance of each side,
// naming the fielder who handled the ball and what became of the batter.
//
// The current cell is the batting side's, in the row of the batter due
// (his figure's tally index) and the side's current column. The field play
// and the pitch cycle write it piece by piece while a play runs; the
// booking closes it and turns it into statistics (match/score/stats.h).
#pragma once

#include <cstdint>

struct MatchContext;
struct ScoreCell;

// Fielder byte.
constexpr std::uint8_t kScoreEmpty = 255;
constexpr std::uint8_t kScoreNoFielder = 10;  // walk, hit by pitch, strike-out

// Code byte with a fielder 0..8.
constexpr std::uint8_t kCodeSingle = 0;
constexpr std::uint8_t kCodeDouble = 1;
constexpr std::uint8_t kCodeTriple = 2;
constexpr std::uint8_t kCodeHomeRun = 3;
constexpr std::uint8_t kCodeDoublePlay = 4;
constexpr std::uint8_t kCodeFlyOut = 5;  // also the plain out
constexpr std::uint8_t kCodeFoulFly = 6;
constexpr std::uint8_t kCodeLineOut = 7;
constexpr std::uint8_t kCodeGroundBall = 8;
constexpr std::uint8_t kCodeError = 9;
constexpr std::uint8_t kCodeSacrifice = 11;     // a bunt; also a booked sacrifice fly
constexpr std::uint8_t kCodeSacrificeFly = 13;  // only while the plate appearance is booked
// Code byte with kScoreNoFielder.
constexpr std::uint8_t kCodeWalk = 1;
constexpr std::uint8_t kCodeHitByPitch = 2;
constexpr std::uint8_t kCodeStrikeOut = 3;

// Every cell of both books empty and both columns 0.
void Score_Reset(MatchContext& m);

// The current cell, or none (no batter due, or the book is full: a team
// whose order comes round 100 times writes no further cells).
ScoreCell* Score_CurrentCell(MatchContext& m);

void Score_CloseBatterCell(MatchContext& m);
void Score_SetPlayCode(MatchContext& m, int hitType);  // 1..6
void Score_MarkSpecial(MatchContext& m, int detail);   // 1 walk, 2 hit by pitch, 3 strike-out
void Score_SetRunnerCell(MatchContext& m, int fielderRow);
void Score_SetErrorCell(MatchContext& m, int fielderRow);
void Score_SetCode4(MatchContext& m);
void Score_SetCode5(MatchContext& m);
void Score_ClearCode(MatchContext& m);  // a batted ball turned foul
void Score_RecordPlateAppearance(MatchContext& m);

// The plate appearance of cell (fielder, code) counts as an at-bat.
bool Score_IsAtBat(std::uint8_t fielder, std::uint8_t code);
