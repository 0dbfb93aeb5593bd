// Entry points of the match screen, the substitutions and the match results
// that are not built yet, and the two sides' records of the coming match. The match flow itself (match/) works on a
// MatchContext that the match screen will own; until that screen exists
// there is no current match, and the forms below without one stand in.
#pragma once

#include <cstdint>

#include "app/shell/command_enable.h"
#include "app/shell/shell_globals.h"
#include "data/person.h"
#include "data/school.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "platform/win_types.h"

// One side of a match: school, director, managers and players.
struct MatchSideRecords {
  SchoolRecord school;
  DirectorRecord director;
  ManagerRecord managers[SCHOOL_MANAGERS];
  PlayerRecord players[TEAM_PLAYERS];
};
// Side 0 bats first, side 1 second.
extern MatchSideRecords MatchSides[2];
// The match flow on the current match.
void Siai_EnableSignMenus();
void Siai_DisableSignMenus();
void Siai_EnableBatterSideSigns();
void Siai_ReadOffenceSigns();
void Siai_ReadDefenceSigns();
void Siai_SendNetSignal(int signal);
void Siai_SendOrderCommand();
void Siai_SendLineupBlock();
void Siai_RedrawScoreboard();
void Field_AnimationTick();

// The match screen and its windows.
int Siai_OpenFrame(WindowHolder* holder, HWND parent);
int Siai_CreateWindow();
int SiaiSubP_Create(WindowHolder* holder, HWND parent);
int SiaiSubR_Create(WindowHolder* holder, HWND parent);
int SiaiSubB_Create(WindowHolder* holder, HWND parent);
int Siai_OpenSubstitution(WindowHolder* holder, HWND parent, int side, int mode);
void Siai_VoiceTime();
void Siai_MoundVisitPrompt();

// Results.
int Kekka_Create(WindowHolder* holder, HWND parent);
int Hikiwake_Create(WindowHolder* holder, HWND parent);
int Kouka_Create(WindowHolder* holder, HWND parent);
