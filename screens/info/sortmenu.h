// "［ 表示選択項目－… ］": the display-selection menu of one display mode of
// the player list. The left box lists the items not shown, the right box
// the shown ones in column order; items move between the boxes and up and
// down the right box; OK stores the right box into the mode's row of the
// ListColumnTable and fills the list again; Reset takes the built-in
// defaults. The player list's frame is disabled while it is open. Opened
// by a right click on a tab of the player list.
#pragma once

#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "platform/win_types.h"
#include "screens/info/player_rules.h"

constexpr char SORTMENU_CLASS[] = "ZRN SORTMENU WINDOW";
constexpr int SORTMENU_FRAME_ID = 515;
constexpr int SORTMENU_CONTENT_ID = 516;
constexpr int SORTMENU_WIDTH = 372;
constexpr int SORTMENU_HEIGHT = 230;

// Command ids of the arrows.
constexpr int SORTMENU_TO_RIGHT = 279;
constexpr int SORTMENU_TO_LEFT = 280;
constexpr int SORTMENU_UP = 281;
constexpr int SORTMENU_DOWN = 282;
constexpr int SORTMENU_RESET = 139;

struct SortmenuState {
  DibSurface surface;
  ImageView view{};
  HWND ok = nullptr, cancel = nullptr, reset = nullptr;
  HWND bars[2] = {};
  int mode = 0;
  SortModel model;
};

// The menu's own handle pair (the frame handle stays stale after a close;
// the next open tests it).
WindowHolder* Sortmenu_Handles();

int Sortmenu_Register();
// Opens the menu of a mode 0..10; -1 when holder is null or its frame is
// still a window (one menu at a time), or the menu could not be made.
int Sortmenu_Create(WindowHolder* holder, HWND parent, int mode);
LRESULT CALLBACK Sortmenu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
