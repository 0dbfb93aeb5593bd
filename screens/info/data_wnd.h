// "［ 選手情報 ］": the club's own players in the player list grid, one row a
// player, under a row of eleven tabs that choose the display mode (which
// players, which columns). A right click on a tab opens the display
// menu of its mode (sortmenu.h); a click on a row opens the player detail
// screen on that player in the list's order (data_detail.h); the grid's
// right button opens the mini pop-up. The frame can be resized; a refresh
// rebuilds the list in its mode. Menu command 1210.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char DATAWND_CLASS[] = "ZRN DATA WINDOW";
constexpr int DATAWND_FRAME_ID = 29;
constexpr int DATAWND_CONTENT_ID = 30;
constexpr int DATAWND_SCREEN_INDEX = 16;
constexpr int DATAWND_GRID_ID = 5000;
constexpr int DATAWND_MIN_WIDTH = 256;
constexpr int DATAWND_MIN_HEIGHT = 165;

// The screen's record, in its window's user data.
struct DataWndState {
  ButtonSet tabs;  // 11 entries, command = mode
  HWND grid = nullptr;
  Picture tabPictureNormal;
  Picture tabPictureSelected;
  int clickedRow = -1;
  int mode = 0;
  PlayerRecord* players = nullptr;  // the own TeamBlock
};

// The handle pair of the open screen; null while it is closed.
extern WindowHolder* DataWndHandles;

int DataWnd_Register();
// Opens the screen, or, when it is open, fills the list again in its mode
// (refresh 0 also brings the frame to the front). The record arguments are
// not read: the screen always shows the own club. 0 or -1.
int DataWnd_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, PlayerRecord* players, int refresh);
// The information refresh: the open list is filled again. 0.
int DataWnd_Refresh();
// Rebuilds the grid of the screen window for a mode: the mode's rows and
// the columns of its row of the ListColumnTable. 0, or -1 without a record.
int DataWnd_FillList(HWND window, int mode);
LRESULT CALLBACK DataWnd_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
