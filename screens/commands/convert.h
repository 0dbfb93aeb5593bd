// "［ コンバート ］" (menu 1030): nine boxes laid out like the field, one per
// position, each listing the players of that position. The director
// selects rows (plain, Ctrl and Shift clicks) and drags them to another
// box; OK gives the moved players their new positions and fielding values,
// Cancel changes nothing. The frame, the explanation and the closing are
// the command scaffold's (command_screen.h); the day's command is never
// used. The rules are convert_rules.h.
#pragma once

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/convert_rules.h"

enum ConvertPicture : int {
  CONVERT_PICT_WALL = 0,  // "conversion\CB_WALL"
  CONVERT_PICT_BOX,       // "conversion\CB_BOX": 0 normal, 1 under the pointer
  CONVERT_PICT_LABEL,     // "conversion\CB_POJI": frame = box, + 9 under the pointer
  CONVERT_PICT_ROW,       // "conversion\CB_BTN": 1 normal, 2 under the pointer, 3 selected
  CONVERT_PICTURES
};

constexpr int CONVERT_BOX_WIDTH = 177;
constexpr int CONVERT_BOX_HEIGHT = 132;
constexpr int CONVERT_ROW_WIDTH = 160;
constexpr int CONVERT_ROW_HEIGHT = 20;
constexpr int CONVERT_DRAG_DISTANCE = 15;
constexpr int CONVERT_SCROLL_ID = 600;  // + box
// Box k's top-left corner (boxes in reading order; kConvertSlotPosition
// names their positions).
extern const POINT kConvertBoxPlace[CONVERT_BOXES];

struct ConvertState : CommandScreenState {
  Picture pictures[CONVERT_PICTURES];
  int pressed[CONVERT_BOXES + 1];  // [0] the pressed box; [k + 1] the pressed list row of box k; -1 none
  int hover[CONVERT_BOXES + 1];    // the same for the pointer (rows on screen, not list rows)
  int rightClicked[2] = {-1, -1};  // position and list row
  ConvertLists lists{};
  bool buttonDown = false;
  bool dragging = false;
  POINT press{};
  HFONT font = nullptr;
  HWND bars[CONVERT_BOXES]{};
  int first[CONVERT_BOXES]{};  // first visible list row, by box
  ConvertSelection selection{};
  PlayerRecord* team = nullptr;
  int count = 0;
  int directorPosition = -1;
};

int Convert_Register();
// Opens the screen over the game's own club, or shows the open one again.
// 0 / -1.
int Convert_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Convert_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Convert_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
ConvertState* Convert_StateOf(HWND client);
// The box at a client point, or -1; the visible row of that box in *row
// (-1 when the point is on no row of a player).
int Convert_BoxAt(const ConvertState& s, POINT point, int* row);
