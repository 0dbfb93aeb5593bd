// The top menu, the title screen: a 640 x 480 frame over the BASE window
// with eight picture items in two columns (new game, load, data change,
// tournament mode, member creation, internet match, settings, end). It
// holds no game data; it decides which items look available (a saved game
// exists) and forwards a click on an item. Screens opened from it disable
// its frame while they are up and enable it again when they close.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/title/title_rules.h"

constexpr int TOPMENU_FRAME_ID = 85;
constexpr int TOPMENU_CLIENT_ID = 86;
constexpr int TOPMENU_PAGE_WIDTH = 636;
constexpr int TOPMENU_PAGE_HEIGHT = 455;

// The record of the menu's client window.
struct TopmenuState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[1 + TOPMENU_ITEMS];  // 0 the background, 1..8 the items
  ButtonSet buttons;
  std::uint8_t itemAvailable[TOPMENU_ITEMS] = {};
  int hoverItem = -1;
  PointerPress pointer;  // the pressed and the activated item
};

// The holder the open top menu was made into (frame, client); its frame is
// null while no top menu is open.
extern WindowHolder* TopmenuHandles;

// Registers "ZRN TOPMENU WINDOW"; 0, or -1.
int Topmenu_Register();
// Opens the top menu under parent into holder, or re-shows the open one;
// discards the work files of a game in play first. 0, or -1.
int Topmenu_Create(WindowHolder* holder, HWND parent);
// The open top menu's frame; null when none is open.
HWND Topmenu_Frame();
// Enables or disables the open top menu's frame (nothing when none).
void Topmenu_Enable(bool enable);
// Activates an item as a click on it does.
void Topmenu_Activate(int item);
LRESULT CALLBACK Topmenu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
