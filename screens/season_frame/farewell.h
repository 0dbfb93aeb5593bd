// The graduation farewell: when the club's summer is over the tournament
// results arm it, and the sequencer runs one step of it per idle turn. A
// club manager announces that the third-years retire today, each
// third-year player thanks the director in a short conversation and the
// director answers; then the seniors leave the club and the other schools
// of the prefecture take their graduation pass.
//
// Farewell_Step is plain code over the game's records; what it shows and
// calls outside them goes through FarewellServices, so tests watch it
// without windows.
#pragma once

#include "platform/win_types.h"
#include "season/message.h"

// The state in the SystemRecord (evt::kFarewellState).
constexpr int FAREWELL_IDLE = 0;
constexpr int FAREWELL_ARMED = 1;
constexpr int FAREWELL_RUNNING = 2;

// Character codes and the background of the farewell's scripts.
constexpr int FAREWELL_DIRECTOR = 7;
constexpr int FAREWELL_MANAGER = 0;  // the manager of cast byte +1
constexpr int FAREWELL_PLAYER = 2;   // the player of cast byte +3
constexpr int FAREWELL_BACKGROUND = 14;

constexpr int FAREWELL_PAIRS = 15;
constexpr int FAREWELL_TEXT_SIZE = 1024;

struct FarewellServices {
  // The message window (parent, the request; framed). 0 when shown.
  int (*show)(HWND* out, HWND parent, const MessageRequest* request, int framed) = nullptr;
  // The base window the conversation opens over and the hidden loop
  // window that receives its end.
  HWND parent = nullptr;
  HWND owner = nullptr;
  // Closes the player list, the player detail and the mini pop-up when
  // they are open.
  void (*close_player_screens)() = nullptr;
  // The user's seniors leave the club.
  void (*retire_seniors)(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers,
                         PlayerRecord* kounai) = nullptr;
  // The other schools' pass (game folder, mode 0: graduation).
  int (*update_other_schools)(int folder, int mode) = nullptr;
};

// The program's services: the message window, the screen host, the
// calendar's retirement and the other schools' pass.
FarewellServices Farewell_DefaultServices();

// One step. -1 finished (or nothing to do): the day goes on; 0 a
// conversation was opened: wait for its reply; 1 look at the next player on
// the next idle turn.
int Farewell_Step(const FarewellServices& services);

// The request, cast and texts of the last conversation opened (tests).
const MessageRequest& Farewell_Request();
const MessageCast& Farewell_Cast();

// The authored texts: the announcement, the narration of a club without a
// manager and the pairs (player's line, director's answer), CP932.
const char* Farewell_Announcement();
const char* Farewell_Narration();
const char* Farewell_PlayerLine(int pair);
const char* Farewell_DirectorLine(int pair);

// Installs services for Ending_GraduationFarewell in place of the program's
// (null: the program's again); returns the previous ones. The services must
// outlive their use.
const FarewellServices* Farewell_InstallServices(const FarewellServices* services);

// The sequencer's entry: one step with the program's (or the installed)
// services.
int Ending_GraduationFarewell();
