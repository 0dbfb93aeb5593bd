// A school asks for a practice match: on a Monday morning (scene 3220) the
// roll of appsiai_rules.h may bring a request from one or two schools of
// the prefecture for the coming Saturday or Sunday. The screen
// "［ 試合申し込み ］" shows the asking school's chart and data panel (Next
// turns to the other one when both ask), a club manager reports the
// request in the message window with the choices, and an accepted request
// is written straight into the schedule.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char APPEVE_CLASS[] = "ZRN APPEVE WINDOW";
constexpr int APPEVE_FRAME_ID = 513;
constexpr int APPEVE_CLIENT_ID = 514;

enum AppeveCommand : int {
  APPEVE_CMD_REPLY = 132,  // from the message window: HIWORD the chosen line, or the script's end
  APPEVE_CMD_NEXT = 135,
};

// Where the panel and the chart stand.
constexpr int APPEVE_PANEL_X = 82;
constexpr int APPEVE_PANEL_Y = 15;
constexpr int APPEVE_CHART_X = 70;
constexpr int APPEVE_CHART_Y = 184;

constexpr int APPEVE_PICTURES = 20;

struct AppeveState {
  DibSurface surface;
  ImageView view;
  Picture pictures[APPEVE_PICTURES];
  std::uint8_t first = 0;  // the asking schools' numbers
  std::uint8_t second = 0;
  std::int16_t day_offset = 0;  // 6 Saturday, 7 Sunday
  int shown = 0;                // 0 the first school's panel, 1 the second's
  int result = 0;               // APPEVE_FIRST, APPEVE_SECOND or APPEVE_BOTH
  int manager = -1;             // the reporting club manager
  HFONT font = nullptr;
  HWND next = nullptr;
  WindowHolder* holder = nullptr;
  bool set_up = false;
};

AppeveState* Appeve_StateOf(HWND client);

int Appeve_Register();
// The morning's request step: rolls the request and opens the screen with
// the manager's report when a school asks; otherwise asks for the next
// morning scene (3225 in September, else 3230). In the schedule's advance
// mode nothing is rolled. 0, or -1 when the screen could not be made.
int Appeve_Create(WindowHolder* holder, HWND parent);
// The Window menu's command: brings the open screen back; rolls nothing.
int Appeve_BringBack(HWND parent);
LRESULT CALLBACK Appeve_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
