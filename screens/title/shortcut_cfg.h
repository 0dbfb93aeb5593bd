// The shortcut settings ("［ ショートカット設定 ］", menu command 1430 in the
// season and in matches): the commands of the set in force that are not on
// the bar at the left, the bar's commands at the right, buttons between
// them, the twelve function keys below. The editing is ShortcutCfgModel's;
// OK writes the set, and the bar is built again when the screen closes.
#pragma once

#include "app/shell/button_set.h"
#include "app/shell/screen_holders.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/title/shortcut_cfg_model.h"

constexpr char SHORTCUT_CFG_CLASS[] = "ZRN SHORTCUT WINDOW";
constexpr int SHORTCUT_CFG_FRAME_ID = 93;
constexpr int SHORTCUT_CFG_CLIENT_ID = 94;
constexpr int SHORTCUT_CFG_SCROLL_ID = 1000;  // + list
// The buttons' commands.
constexpr int SHORTCUT_CFG_CMD_ADD = 281;
constexpr int SHORTCUT_CFG_CMD_REMOVE = 282;
constexpr int SHORTCUT_CFG_CMD_UP = 283;
constexpr int SHORTCUT_CFG_CMD_DOWN = 284;
constexpr int SHORTCUT_CFG_CMD_KEY = 285;  // + k for F(k + 1)
constexpr int SHORTCUT_CFG_CMD_RESET = 139;
// The lists' rows: list x, then y 24 + 18 r, 142 x 17.
constexpr int SHORTCUT_CFG_LIST_X[2] = {19, 305};
constexpr int SHORTCUT_CFG_ROW_Y = 24;
constexpr int SHORTCUT_CFG_ROW_STEP = 18;
constexpr int SHORTCUT_CFG_ROW_WIDTH = 142;
constexpr int SHORTCUT_CFG_ROW_HEIGHT = 17;

struct ShortcutCfgState {
  DibSurface surface;
  ImageView view{};
  Picture background;
  ButtonSet rows[2];
  HWND bars[2] = {nullptr, nullptr};
  bool match = false;  // the set in force when the screen opened
  ShortcutCfgModel model;
};

int ShortcutCfg_Register();
// Opens the screen over parent, or brings the open one to the front; the
// frame goes into holder, which the screen clears when it closes. 0, or -1.
int ShortcutCfg_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK ShortcutCfg_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
ShortcutCfgState* ShortcutCfg_StateOf(HWND client);
