// The pictures of the calendar: the small event picture (320 x 240, no
// frame) that stands in the middle of the school map on the morning of an
// event day and closes after two seconds or on a click, and the season
// picture "［ イベント ］" / "［ ゲームオーバー ］" for the great days of the
// year with its background, a small looping animation and, at the
// graduation and the game over, the roll of those who leave.
#pragma once

#include "app/shell/screen_holders.h"
#include "platform/win_types.h"

inline constexpr const char* GAKEVENT_CLASS = "ZRN GAKEVENT WINDOW";
inline constexpr const char* SEASON_CLASS = "ZRN SEASON WINDOW";
inline constexpr int GAKEVENT_ID = 3200;
inline constexpr int GAKEVENT_WIDTH = 320;
inline constexpr int GAKEVENT_HEIGHT = 240;
inline constexpr UINT GAKEVENT_TIMER = 1;
inline constexpr UINT GAKEVENT_TIMER_MS = 2000;
inline constexpr int SEASON_FRAME_ID = 526;
inline constexpr UINT SEASON_TIMER = 5;
inline constexpr UINT SEASON_TIMER_MS = 100;
// The kind the Window menu passes: the open picture comes back, nothing
// opens when none is.
inline constexpr int SEASON_BRING_BACK = -1;

int Gakevent_Register();
// Opens the event picture of index `picture` (frame picture - 1 of
// "EVENT_MINI") over the school map's frame `parent`; the holder keeps the
// window. When it cannot open, the morning goes on. 0, or -1.
int Gakevent_Create(WindowHolder* holder, HWND parent, int picture);
// The open event picture, or null. The school map forwards its clicks.
HWND Gakevent_Window();
LRESULT CALLBACK Gakevent_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

int Season_Register();
// Opens the season picture of kind 0..9 under parent (or brings the open
// one back). Kind 9 closes every screen first. A picture that cannot be
// made or drawn closes again and the game goes on as after a click. 0, or
// -1.
int Season_Create(WindowHolder* holder, HWND parent, int kind);
LRESULT CALLBACK Season_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The open season picture's kind and animation frame (the frame the next
// drawing step shows), for tests; false when none is open.
bool Season_Inspect(int* kind, int* frame);
