// The practice menu screen "［ 練習メニュー ］" (menu command 1010): for each
// of the five practice menus the director drags players, several at once,
// from the list of those resting (left) onto one of 26 practice items in six
// categories; resting on a category tag while dragging switches to it. One
// item per menu can be marked as the club's item; four AUTO rules and "all
// rest" assign everybody; a small figure previews the category. OK keeps
// the entries, which are written as the director works; Cancel puts back
// what was there when the screen opened. The rules are in rensyu_rules.h.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/planning/rensyu_rules.h"

constexpr char RENSYU_CLASS[] = "ZRN RENSYU WINDOW";
constexpr int RENSYU_FRAME_ID = 45;
constexpr int RENSYU_CLIENT_ID = 46;

enum RensyuCommand : int {
  RENSYU_CMD_HELP = 114,
  RENSYU_CMD_NOTICE_GONE = 120,
  RENSYU_CMD_OK = 132,
  RENSYU_CMD_CANCEL = 133,
};

// The player lists: the rest list, and one list per display item (and one
// more) at 7110 + 10 x item.
constexpr int RENSYU_REST_LIST = 7100;
constexpr int RENSYU_ITEM_LIST_0 = 7110;
constexpr int RENSYU_ITEM_LISTS = RENSYU_ITEMS + 1;
constexpr int RENSYU_LIST_STYLE_REST = 0x2E01;
constexpr int RENSYU_LIST_STYLE_ITEM = 0x2E29;

constexpr int RENSYU_TIMER_DWELL = 1;    // 50 ms: category switching while dragging
constexpr int RENSYU_TIMER_PREVIEW = 2;  // 100 ms: the preview figure
constexpr int RENSYU_DWELL_MS = 50;
constexpr int RENSYU_PREVIEW_MS = 100;

// Where things stand on the client (top-left corners).
constexpr int RENSYU_MENU_TAG_X = 186, RENSYU_MENU_TAG_W = 90, RENSYU_MENU_TAG_H = 24;
constexpr int RENSYU_TAG_X = 194, RENSYU_TAG_Y = 44, RENSYU_TAG_W = 20, RENSYU_TAG_H = 62;
constexpr int RENSYU_ITEM_X = 223, RENSYU_ITEM_Y = 49, RENSYU_ITEM_W = 129, RENSYU_ITEM_H = 32;
constexpr int RENSYU_MARK_X = 229, RENSYU_MARK_Y = 59, RENSYU_MARK_W = 16, RENSYU_MARK_H = 13;
constexpr int RENSYU_AUTO_X = 554, RENSYU_AUTO_Y = 70, RENSYU_AUTO_STEP = 36, RENSYU_AUTO_W = 82, RENSYU_AUTO_H = 32;
constexpr int RENSYU_REST_W = 186;
constexpr int RENSYU_LIST_X = 351, RENSYU_LIST_Y = 50, RENSYU_LIST_W = 189, RENSYU_LIST_H = 358;
constexpr RECT RENSYU_PREVIEW_BOX{548, 280, 634, 376};

constexpr int RENSYU_PICTURES = 11;

enum RensyuSetIndex : int { RENSYU_SET_MENUS, RENSYU_SET_TAGS, RENSYU_SET_ITEMS, RENSYU_SET_MARKS, RENSYU_SET_AUTO };
constexpr int RENSYU_SETS = 5;

struct RensyuState {
  DibSurface surface;
  ImageView view;
  Picture pictures[RENSYU_PICTURES];
  ButtonSet sets[RENSYU_SETS];
  RensyuSelection sel;
  int pressed_auto = -1;
  // What the pointer is over, -1 none.
  int hovered_menu = 0, hovered_category = 0, hovered_item = 0, hovered_mark = -1, hovered_auto = -1;
  std::uint8_t marks[TEAM_PLAYERS] = {};  // 1 after a click in the rest list, 0 after one in an item list
  RensyuDwell dwell;
  int shown_list = RENSYU_ITEM_LIST_0;
  HWND rest = nullptr;
  HWND lists[RENSYU_ITEM_LISTS] = {};
  HWND notice = nullptr;  // the explanation while it is open
  WindowHolder* holder = nullptr;
  bool set_up = false;
};

// Kept from the opening of the screen to its closing: what Cancel puts back,
// and the preview's frame counter.
extern RensyuBackup RensyuBackups;
extern int RensyuPreviewCounter;

RensyuState* Rensyu_StateOf(HWND client);

int Rensyu_Register();
// Opens the screen under parent into holder (or brings the open one back):
// 0, or -1 when its frame cannot be made, a picture is missing or a list
// cannot be made.
int Rensyu_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Rensyu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Draws the screen into its page and onto the window; the preview box once
// more with the counter's next frame.
void Rensyu_DrawAll(HWND client);
void Rensyu_DrawPreview(HWND client);
