// Entry points of the match screen, the substitutions and the match results
// that are not built yet, and the match state that the scene sequencer and
// the command dispatcher touch. The match flow itself (match/) works on a
// MatchContext that the match screen will own; until that screen exists
// there is no current match, and the forms below without one stand in.
#pragma once

#include <cstdint>

#include "app/shell/command_enable.h"
#include "app/shell/shell_globals.h"
#include "data/person.h"
#include "data/school.h"
#include "platform/win_types.h"

// The match state written by the sequencer and the dispatcher.
struct MatchOrderState {
  // MatchSetup: [0] 255 after the data-select screen, [4] the user's side
  // (0 = the user's team bats first), [26] tournament mode; its MatchKind
  // (byte 3) is ActiveMatchKind of the command enabling.
  std::uint8_t setup[27] = {};
  // The side of the coming match set by the day's schedule or the
  // tournament: 1 = the user's team bats first.
  std::uint8_t coming_user_first = 0;
  std::int8_t order_code = -1;  // -1 none, else 0..77
  std::uint8_t substitution_open = 0;
  std::uint8_t lineup_request = 0;  // 1, 11, 21, 31 sent; + 1 refused, + 2 accepted
  std::uint8_t timeout_request = 0;
  std::uint8_t timeout = 0;
  std::uint8_t half_inning = 0;  // even: the side batting first bats
  std::uint32_t step = 0;        // the match's exchange step
  std::uint32_t peer_step = 0;   // the peer's
  std::uint8_t runner_on[3] = {};  // 1 while a runner stands on first, second, third
};
extern MatchOrderState MatchOrders;

constexpr int MATCH_SETUP_USER_SIDE = 4;
constexpr int MATCH_SETUP_TOURNAMENT_MODE = 26;

// One side of a match: school, director, managers and players.
struct MatchSideRecords {
  SchoolRecord school;
  DirectorRecord director;
  ManagerRecord managers[SCHOOL_MANAGERS];
  PlayerRecord players[TEAM_PLAYERS];
};
// Side 0 bats first, side 1 second.
extern MatchSideRecords MatchSides[2];
// The match window ("ZRN SIAI"), null while none is open.
extern HWND MatchWindow;
// The seed a match or a new game starts from.
extern std::uint32_t MatchSeed;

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
