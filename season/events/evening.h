// The evening steps that finish what the manager commands started — a
// manager's scouting of another school, a search for recruits, a
// recruitment visit — and the players' recovery: strain warnings fade,
// hospital stays end, injuries heal. Each step shows one notice when it has
// something to tell; the caller waits for its reply and calls again.
#pragma once

#include "platform/win_types.h"
#include "season/replies.h"

// Results of an evening step.
constexpr int EVENING_DONE = 0;     // nothing more today
constexpr int EVENING_NOTICE = 1;   // a notice is on screen: call again after its reply
constexpr int EVENING_AGAIN = 2;    // work done without a notice: call again at once
constexpr int EVENING_FAILED = -1;  // the notice did not open


// kind 0 strain warnings, 1 hospital stays, 2 injuries; other kinds 0.
int Evt_RunRecoveryStep(HWND owner, int kind);
int Evt_FinishScouting(HWND owner);
int Evt_FinishRecruitSearch(HWND owner);

// Each step walks its players or managers once per day: its cursor starts
// again on a new date (and the recovery cursor when the kind changes).
// Starts every cursor again now and forgets today's hospital releases (a
// new or loaded game).
void Evt_ResetEveningCursors();
