// "［ 背番号設定 ］" (menu 1020, and the sequencer before every match): the
// director hands out the uniform numbers 1 to 16 by dragging players from
// the list onto the numbered plates of a field diagram (1-9 the positions,
// 10-16 the bench) or between plates, or lets Auto choose; a second tab
// names the head manager. The numbers change in the live records while the
// screen is open; OK writes the registered members and the mood of the
// players whose number changed, Cancel (and any close but OK) puts the
// numbers back. Before a match Cancel is off and the closing goes on to
// the starting order. The frame, the explanation and the closing are the
// command scaffold's (command_screen.h); the day's command is never used.
// The rules are sebango_rules.h.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/sebango_rules.h"

enum SebangoPicture : int {
  SEBANGO_PICT_WALL = 0,      // "sebango\SB_WALL": the players tab
  SEBANGO_PICT_EMPTY,         // "sebango\SB_DH": empty plates, frame = slot, + 16 lit
  SEBANGO_PICT_ROOM,          // "sebango\SB_BG2": the managers tab over the field (186, 32)
  SEBANGO_PICT_SHELF,         // "sebango\SB_BG1": the head manager's shelf (272, 44)
  SEBANGO_PICT_CARD,          // "sebango\MANE_WIN"
  SEBANGO_PICT_CARD_FIGURES,  // "sebango\MANE_WINP"
  SEBANGO_PICT_SEX,           // "sebango\MG_PRTS"
  SEBANGO_PICT_BLOOD,         // "sebango\BLOOD"
  SEBANGO_PICT_SIGN,          // "sebango\SEIZA"
  SEBANGO_PICT_TABS,          // "sebango\TAGBTN"
  SEBANGO_PICT_PLATE,         // "conversion\CB_BTN": filled plates, frame = state
  SEBANGO_PICT_POSITION,      // "conversion\CB_POJI": position labels
  SEBANGO_PICTURES
};

constexpr int SEBANGO_PLAYER_LIST = 7500;
constexpr int SEBANGO_MANAGER_LIST = 7510;
constexpr int SEBANGO_AUTO = 272;
constexpr int SEBANGO_LIST_WIDTH = 186;
constexpr int SEBANGO_TAB_X = 186;
constexpr int SEBANGO_TAB_WIDTH = 100;
constexpr int SEBANGO_TAB_HEIGHT = 23;
constexpr int SEBANGO_DRAG_DISTANCE = 15;  // a drag starts beyond this many pixels
// Slot k (number k + 1): its plate's place; 0-8 are 160 x 40, 9-15 160 x 20.
extern const POINT kSebangoSlotPlace[SEBANGO_SLOTS];

struct SebangoState : CommandScreenState {
  Picture pictures[SEBANGO_PICTURES];
  PanelPictureSet managerPanel;
  ButtonSet tabSet{};
  ButtonSet slotSet{};
  int tab = 0;            // 0 players, 1 managers
  int pressed = -1;       // the slot a drag starts from; SEBANGO_FROM_LIST from the list
  int hover = -1;         // the slot under the pointer
  int rightClicked = -1;  // the slot whose player's card was asked for
  POINT press{};
  bool armed = false;
  bool dragging = false;
  SebangoSlots slots{};
  int listSource = -1;  // the player dragged from the list
  int head = -1;        // the head manager chosen
  int shown = -1;       // the manager whose card is shown
  std::uint8_t opening[TEAM_PLAYERS]{};
  bool committed = false;  // OK wrote the numbers: the closing keeps them
  HWND playerList = nullptr;
  HWND managerList = nullptr;
  HWND autoButton = nullptr;
  PlayerRecord* team = nullptr;
  SchoolRecord* school = nullptr;
  DirectorRecord* director = nullptr;
  ManagerRecord* managers = nullptr;
  int count = 0;
  int managerCount = 0;
};

int Sebango_Register();
// Opens the screen over the game's own club, or shows the open one again.
// 0 / -1.
int Sebango_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Sebango_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Sebango_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
SebangoState* Sebango_StateOf(HWND client);
// The slot at a client point, or -1.
int Sebango_SlotAt(POINT point);
