// The match screen's logic without its window: the match state of both
// teams and the side switch, the set-up of a match for its kind, and the
// glue between the pitching view and the field view (the play starts, the
// end of a plate appearance, the end of a play and the change of sides).
//
// What the screen draws (information windows, name labels, pictures) stays
// behind the match services; nothing here asks whether a window exists.
// Operations that draw random numbers expect a MatchRandScope of the match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/match_teams.h"
#include "match/context.h"
#include "match/field/play_hooks.h"

// --- Match state and side switch ---------------------------------------------------

// Every per-match value to its start; both teams copied from their pre-match
// slots (teams[0] bats first); lineups, tallies and the side tables built
// for the top of the 1st. The side switch has not run yet.
void Siai_ResetMatchState(MatchContext& m, const MatchTeamSlot& first, const MatchTeamSlot& second);

// The side tables follow the half-inning's parity; the fielder and batter
// figures are filled from the lineups; first appearances are credited and
// the defending pitcher recorded.
void Siai_SwitchSides(MatchContext& m);
// The fielder half of the side switch after a pitcher change (the starting
// pitcher is left alone).
void Siai_PlaceFielders(MatchContext& m);
// A side's defensive change closed: the pinch-entry marks of its players in
// the batting order are cleared.
void Siai_ClearPinchEntryBits(MatchContext& m, int side);
// The side's players in the batting order whose pinch-entry mark is set,
// one bit per player index.
std::uint64_t Siai_PinchEntryPlayers(const MatchContext& m, int side);

// One lineup entry of the side batting first / second / at bat / in the
// field; a null out-parameter is skipped. False for a slot outside 0..15.
bool Siai_GetFirstLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                              std::int16_t* position);
bool Siai_GetSecondLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                               std::int16_t* position);
bool Siai_GetAttackLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                               std::int16_t* position);
bool Siai_GetDefenceLineupEntry(const MatchContext& m, int slot, std::int16_t* player, std::int16_t* order,
                                std::int16_t* position);
// First slot 0..15 holding the player, or -1.
int Siai_FindFirstSlotOfPlayer(const MatchContext& m, int player);
int Siai_FindSecondSlotOfPlayer(const MatchContext& m, int player);
// Position of the first entry with that batting order, or -1.
int Siai_FirstPositionOfOrder(const MatchContext& m, int order);
int Siai_SecondPositionOfOrder(const MatchContext& m, int order);
int Siai_AttackPositionOfOrder(const MatchContext& m, int order);
int Siai_DefencePositionOfOrder(const MatchContext& m, int order);

// The names a figure's labels show. The full name is the family name, a
// full-width space and the given name; the short name is the family name,
// or, when another player of the team (by index, within its player count)
// has the same family name, the family name with the first character of
// the given name in brackets. Both return the length in bytes; `out` holds
// kFigureNameBytes.
constexpr int kFigureNameBytes = 20;
int Siai_FullName(const PlayerRecord& p, char* out);
int Siai_ShortName(const MatchContext& m, int side, int player, char* out, bool* sameName);

// The runner of slot 0..3 has the special skill in one of his six slots.
bool Siai_RunnerHasSkill(const MatchContext& m, int slot, int skill);
// Siai_AbilityGrade (the fielder grade) is in match/field/throwing.h.

// One out pitched for the defending side's current pitcher.
void Siai_CountPitcherOut(MatchContext& m);
// The winning and losing pitcher after a run charged to `pitcher`, or with
// 99 at the end of the bottom of the 5th.
void Siai_UpdatePitchersOfRecord(MatchContext& m, int pitcher);

// --- Match set-up ----------------------------------------------------------------------

// Statistics block of a match kind: 0 practice and tournament mode, 3 the
// prefectural and regional tournaments, 1 the two national tournaments, 2
// internet matches.
std::uint8_t Match_StatBlockIndex(int kind);
// The seed a match kind plays with: the clock in tournament mode, 0 for the
// season's matches, the network's own for an internet match.
std::uint32_t Match_SeedForKind(int kind, std::uint32_t clockMs, std::uint32_t internetSeed);

struct MatchStart {
  std::uint8_t kind = 0;             // MatchKind 0..7
  std::uint8_t userBatsSecond = 0;   // the user's (local) team bats second
  bool tournamentMode = false;       // the computer directs both teams
  bool tournamentMatch = false;      // an official tournament day or tournament mode
  // A tournament match's round and its number among the day's matches, for
  // the result record; 0 outside a tournament.
  std::uint8_t round = 0;
  std::uint8_t gameOfDay = 0;
  std::uint8_t speed = 3;            // speed setting 0..3
  std::uint8_t wait = 0;             // pause between pitches 0..2 (86, 43, 21 frames)
  std::uint32_t clockMs = 0;         // the system time when the window opens
  std::uint32_t internetSeed = 0;    // the seed an internet match agreed on
  // The game's own match (not a simulation on another thread): the last
  // match kind is written for the record books.
  bool recordLastKind = true;
  // The result record names the schools by their second name form (the
  // settings' choice, SystemRecord mode_flags bit 3).
  bool secondSchoolNames = false;
  // The calendar events are on (SystemRecord +4): the bench manager's
  // comments may show.
  bool benchComments = false;
  // A simulation chooses its own seed instead of the kind's.
  bool seedGiven = false;
  std::uint32_t seed = 0;
};

// The match set-up without the window, pictures and palette: reset, the
// stadium's tables (the caller has put the ground map into the context),
// the opening scene, the sides the user directs, the side switch, the seed,
// the first plate appearance, the figures, the at-bat engine and the wind.
// `groundMap` is the stadium's map file for the kind (Field_GroundMapForMatchKind).
// Writes the last match kind for the record books.
void Siai_InitMatch(MatchContext& m, const MatchStart& start, const MatchTeamSlot& first, const MatchTeamSlot& second,
                    const std::uint8_t* groundMap, std::size_t groundMapSize);

// The two halves of Siai_InitMatch, for a match window whose own set-up
// (text bitmap, printers, label buffers, page, pictures, palette) runs
// between them: the start runs up to the sides the user directs and stores
// the seed; the finish runs from the first side switch on (which finds the
// window's picture sets through MatchArt). Together they make exactly the
// draws of Siai_InitMatch, in its order.
void Siai_InitMatchStart(MatchContext& m, const MatchStart& start, const MatchTeamSlot& first,
                         const MatchTeamSlot& second, const std::uint8_t* groundMap, std::size_t groundMapSize);
void Siai_InitMatchFinish(MatchContext& m);

// The pause between pitches of a speed byte (86, 43, 21), 50 in an internet
// match.
std::uint16_t Siai_PauseBetweenPitches(const MatchContext& m);

// Redraws the current plate appearance's wind from the match's base wind.
void Siai_DrawWind(MatchContext& m);

// The opening scene is skipped (a click while it may still be skipped).
void Siai_SkipOpening(MatchContext& m);

// --- Play start and play end ---------------------------------------------------------

void Siai_StartBattedBallPlay(MatchContext& m);
void Siai_StartWalkPlay(MatchContext& m);
void Siai_StartRunnerPlay(MatchContext& m);
// The field view of a mound visit (play kind 1, the ball in the pitcher's
// hand): the fielders at their places, every runner a few steps off his
// base toward the next, standing; no crowd effect and no booking. The field
// play walks the fielders and the messenger to the mound and ends the
// visit with Siai_FinishPlay.
void Siai_StartMoundVisitScene(MatchContext& m);
// After each pitching-view frame: a decided plate appearance is booked, the
// third out or the match end goes to the field view, a hit starts its play.
void Siai_StepBattedBallPhase(MatchContext& m);
void Siai_EndPlateAppearance(MatchContext& m);
void Siai_FinishPlay(MatchContext& m);
void Siai_ResumePitching(MatchContext& m);
// The change of sides after the third out.
void Siai_BetweenPlays(MatchContext& m);

// The ball's flight from the plate with launch values: the target of the
// flight to the catch height, then the target walked out to the picture's
// edge along the batted direction and the flight of `mode` (the
// pre-computation's throw mode or the real flight's).
void Siai_SetUpBattedFlight(MatchContext& m, int angle, int speed, int direction, int mode);
// The same with the target at the picture's edge already known (from a
// set-up of the same launch values): the target's search and the walk to
// the edge depend on the launch values alone, so they are not done again.
void Siai_SetUpBattedFlightToTarget(MatchContext& m, int angle, int speed, int direction, int mode, double targetX,
                                    double targetY);

// A batted ball put in play with its launch values: the whole flight with
// its bounces pre-computed into the path table, the defence and the runners
// set up for it, and the real flight started from the plate.
void Siai_LaunchBattedBall(MatchContext& m, int angle, int speed, int direction);

// The launch values corrected by the wind: speed and direction (0..359,
// never exactly on a foul line).
void Siai_ApplyWind(int windDirection, int windStrength, int& speed, int& direction);

// --- Services --------------------------------------------------------------------------

// The match screen's steps as the match services see them: the logic above,
// with the information windows and the substitution window left to
// `windows` (none: nothing refreshed, no window opens).
class MatchScreenLogic : public MatchScreen {
 public:
  explicit MatchScreenLogic(MatchScreen* windows = nullptr) : windows_(windows) {}
  void StartRunnerPlay(MatchContext& m) override { Siai_StartRunnerPlay(m); }
  void StartWalkPlay(MatchContext& m) override { Siai_StartWalkPlay(m); }
  void RefreshInfoWindows(MatchContext& m, unsigned which) override {
    if (windows_ != nullptr) windows_->RefreshInfoWindows(m, which);
  }
  void EndPlateAppearance(MatchContext& m) override { Siai_EndPlateAppearance(m); }
  void CountPitcherOut(MatchContext& m) override { Siai_CountPitcherOut(m); }
  void UpdatePitchersOfRecord(MatchContext& m, int pitcher) override { Siai_UpdatePitchersOfRecord(m, pitcher); }
  void SwitchSides(MatchContext& m) override { Siai_SwitchSides(m); }
  void PlaceFielders(MatchContext& m) override { Siai_PlaceFielders(m); }
  void OpenDefensiveChange(MatchContext& m, int side) override {
    if (windows_ != nullptr) windows_->OpenDefensiveChange(m, side);
  }
  bool ShowManagerComment(MatchContext& m, const ManagerCommentChoice& choice) override {
    return windows_ != nullptr && windows_->ShowManagerComment(m, choice);
  }
  void CloseSubstitution(MatchContext& m) override {
    if (windows_ != nullptr) windows_->CloseSubstitution(m);
  }

 private:
  MatchScreen* windows_;
};

// The match screen's logic as the context's screen service (shared, holds
// no state).
MatchScreen& Match_ScreenLogic();
