// The practice-match application "［ 試合申し込み ］": the schedule screen's
// practice-match button opens it over the hidden schedule. The schools of
// the prefecture in a list at the left; the school under the pointer, or
// the one chosen, with its chart and data panel; OK plays the chosen
// school's answer and then hands the school to the schedule screen
// (command 8500), which writes the match into the chosen day; Cancel goes
// back to the schedule with nothing written. The rules are in
// appsiai_rules.h, the panel in appsiai_panel.h.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char APPSIAI_CLASS[] = "ZRN APPSIAI WINDOW";
constexpr int APPSIAI_FRAME_ID = 63;
constexpr int APPSIAI_CLIENT_ID = 64;
constexpr int APPSIAI_LIST_ID = 9000;

enum AppsiaiCommand : int {
  APPSIAI_CMD_HELP = 114,
  APPSIAI_CMD_NOTICE_GONE = 120,
  APPSIAI_CMD_OK = 132,
  APPSIAI_CMD_CANCEL = 133,
};

// Where the chart and the data panel stand.
constexpr int APPSIAI_CHART_X = 256;
constexpr int APPSIAI_CHART_Y = 184;
constexpr int APPSIAI_PANEL_X = 268;
constexpr int APPSIAI_PANEL_Y = 15;
constexpr int APPSIAI_LIST_WIDTH = 186;

constexpr int APPSIAI_PICTURES = 8;

struct AppsiaiState {
  DibSurface surface;
  ImageView view;
  Picture pictures[APPSIAI_PICTURES];
  int selected = -1;  // the chosen school's number
  HFONT font = nullptr;
  HWND notice = nullptr;  // the explanation; never opened here
  HWND list = nullptr;
  HWND ok = nullptr;
  std::int8_t answer_pending = 0;  // 1 while the chosen school's answer plays
  WindowHolder* holder = nullptr;
  bool set_up = false;
};

AppsiaiState* Appsiai_StateOf(HWND client);

int Appsiai_Register();
// Opens the screen under parent into holder (or re-shows the open one): 0,
// or -1 when its frame cannot be made or a picture is missing.
int Appsiai_Create(WindowHolder* holder, HWND parent);
// The Window menu's command: brings the open screen back; opens none.
int Appsiai_BringBack(HWND parent);
LRESULT CALLBACK Appsiai_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
