// The match frame tick: the clock decides when a frame is due (50, 33 or
// 16 ms by the speed setting; speed 3 runs one on every call), and a frame
// runs the opening line-up scene, a frame of the pitching view, or a frame
// of the field view with its per-frame flow (effect timers, the third-out
// game-end test, caption counters, the change-over panel), whether or not
// anything is drawn.
//
// Field_RunFrame is the frame without the clock: the tick calls it when a
// frame is due, tests and the fastest runs call it directly. Both expect a
// MatchRandScope of the match to be alive.
#pragma once

#include <cstdint>
#include <string>

#include "match/context.h"

// Runs a frame when the period of the speed setting has passed since the
// last one (nowMs is the system time in milliseconds, wrapping); true when
// a frame ran. An internet match always uses 16 ms and lowers speed 3 to 2.
bool Field_AnimationTick(MatchContext& m, std::uint32_t nowMs);
// One frame, whatever the clock says; true when the field view handed the
// match back in it (a play was finished, or a mound visit ended).
bool Field_RunFrame(MatchContext& m);

// The match initialisation's start of the opening scene.
void Field_StartOpeningScene(MatchContext& m);
// One frame of the opening line-up scene.
void Field_OpeningSceneFrame(MatchContext& m);
// Ends the opening scene as its last frame does (also the user's click):
// the match seed is applied and the actors reset.
void Field_EndOpeningScene(MatchContext& m);

// The per-frame flow of the field view (run where the actors are drawn).
void Field_ViewFrame(MatchContext& m);

// The user's records while a match runs: the match copy of the user's side
// (in an internet match the local side), otherwise the game's own records
// as given.
SchoolRecord* Siai_GetUserSchool(const MatchContext& m, SchoolRecord* own);
ManagerRecord* Siai_GetUserManagers(const MatchContext& m, ManagerRecord* own);

// --- Frame driver with a per-play watchdog -------------------------------------

struct PlayRun {
  bool finished = false;  // the field view handed the match back
  int frames = 0;         // frames run
  std::string dump;       // the state when the watchdog fired
};

// Runs frames until the field view hands the match back (at once when the
// pitching view already runs), or until `limit` frames have run; then the
// result carries a dump of the play's state.
PlayRun Field_RunPlay(MatchContext& m, int limit = 3000);
// Runs frames while the opening scene lasts, at most `limit`.
PlayRun Field_RunOpeningScene(MatchContext& m, int limit = 600);
// A readable dump of the live play: its marks, the ball, the fielders and
// the runners.
std::string Field_DumpPlayState(const MatchContext& m);
