// "［ 家庭訪問 ］" (menu 1180): someone goes to the home of a player who skips
// practice to bring him back. The list on the left shows the skipping
// players; choosing one asks who goes: the director (always succeeds, costs
// him some standing), a club manager chosen from a second list (her errand
// is abandoned) or the captain when he is free. The visit plays at the
// player's home; a success clears the skipping flag and lifts motivation
// (katei_rules.h). The screen edits a working copy of the players and
// commits only the bytes it changed at the end of the visit scene; the
// director's cost, a manager's abandoned errand and the day's command are
// written at once. The menu stays usable while the screen is open. The frame,
// the explanation and the closing are the command scaffold's
// (command_screen.h).
#pragma once

#include <memory>

#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/hospital.h"
#include "screens/commands/katei_rules.h"

// The screen's own commands (replies and the manager list).
enum KateiCommand : int {
  KATEI_REMARK_DONE = 10,      // the manager's remark on her errand ended
  KATEI_MANAGER_LIST = 101,    // the manager list: high word 1 hover, 2 click
  KATEI_VISITOR_CHOSEN = 109,  // the first scene's choice (high word 1..3)
  KATEI_SHOW_MANAGERS = 110,   // "誰に行かせますか？" ended
  KATEI_VISIT_END = 204,       // the visit scene ended: commit
  KATEI_DEPARTED = 300,        // the departure line ended: the visit
};

constexpr int KATEI_CARD_X = 204;  // the player card
constexpr int KATEI_CARD_Y = 214;
constexpr int KATEI_MANAGER_CARD_X = 222;
constexpr int KATEI_MANAGER_CARD_Y = 251;
constexpr int KATEI_GRID_BACK_X = 188;  // "jinzai\kt_mng" while the manager list shows
constexpr int KATEI_GRID_BACK_Y = 171;

// The screen's record, in its client window's user data.
struct KateiState : CommandScreenState {
  Picture background;    // "katei\kt_bg"
  Picture gridBackdrop;  // "jinzai\kt_mng"
  HospitalCardPictures cards;
  PanelPictureSet managerPanel;
  HWND playerList = nullptr;
  HWND managerList = nullptr;
  SchoolRecord* school = nullptr;
  PlayerRecord* players = nullptr;           // the real 50
  ManagerRecord* managers = nullptr;         // the club's real managers
  std::unique_ptr<PlayerRecord[]> copy;      // the working copy of all 50
  std::unique_ptr<PlayerRecord[]> original;  // the 50 as they were copied
  int count = 0;
  int chosen = -1;   // the chosen player (copy index), or -1
  int manager = -1;  // the chosen manager, or -1
  int captain = -1;  // the captain who can go, or -1
  int speaker = -1;  // the manager who speaks the first scene, or -1 (the navigator)
  int visitor = 0;   // KateiVisitor, 0 while none is chosen
  bool success = false;
  KateiVisitDraw draw;
  KateiScript script;
  MessageCast cast{};
};

int Katei_Register();
// Opens the screen over the club's players, school and managers, or shows
// the open one again. 0 / -1.
int Katei_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school,
                 ManagerRecord* managers);
LRESULT CALLBACK Katei_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Katei_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
KateiState* Katei_StateOf(HWND client);
