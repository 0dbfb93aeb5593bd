// The drawn-match lottery "［ 抽選 ］": a tournament match that ended level
// is decided by cards (hikiwake_rules.h). The window lays out the eighteen
// cards on the table, lets the user point at and take them on the 636 x 480
// page, picks for the computer on its 50 ms timer, turns the cards, opens
// the ball over the winner, books and announces the result; its closing
// moves the game on (the result screen, or the defeat or championship
// picture of the national tournaments).
#pragma once

#include "app/shell/shell_globals.h"
#include "matchui/hikiwake_rules.h"
#include "media/dib.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "platform/win_types.h"

constexpr char HIKIWAKE_CLASS[] = "ZRN HIKIWAKE WINDOW";
constexpr int HIKIWAKE_FRAME_ID = 533;
constexpr int HIKIWAKE_CLIENT_ID = 533;
constexpr int HIKIWAKE_PAGE_WIDTH = 636;
constexpr int HIKIWAKE_PAGE_HEIGHT = 480;
constexpr int HIKIWAKE_CLIENT_HEIGHT = 455;
constexpr UINT HIKIWAKE_TIMER = 1;
constexpr UINT HIKIWAKE_TIMER_MS = 50;

// Replies of the two messages.
constexpr int HIKIWAKE_REPLY_OPENING = 200;
constexpr int HIKIWAKE_REPLY_RESULT = 300;

enum HikiwakePicture {
  HIKIWAKE_PICT_CARD,     // "f_little": a face-down card
  HIKIWAKE_PICT_FACE_UP,  // "z_down" (loaded, not drawn)
  HIKIWAKE_PICT_LIFTED,   // "kaiten": the card under the pointer
  HIKIWAKE_PICT_WIN,      // "o"
  HIKIWAKE_PICT_LOSE,     // "x"
  HIKIWAKE_PICT_BALL,     // "kusudama"
  HIKIWAKE_PICT_EMBLEM_A,
  HIKIWAKE_PICT_EMBLEM_B,
  HIKIWAKE_PICT_EMBLEM_C,
  HIKIWAKE_PICT_COUNT
};

// The window's record, in the client's user data from WM_CREATE to
// WM_DESTROY. The lottery itself is module-wide (one at a time).
struct HikiwakeState {
  HWND client = nullptr;
  WindowHolder* holder = nullptr;
  DibSurface page;  // 636 x 480
  ImageView view{};
  PixelSurface background;  // "hikiwake\ENCH_BG" frame 0
  Picture pictures[HIKIWAKE_PICT_COUNT];
};

// The running lottery, and whether its result has been booked.
HikiwakeLottery& Hikiwake_Lottery();
bool Hikiwake_Booked();

int Hikiwake_RegisterClass();
// Opens the lottery into holder over parent (or brings the open one up).
// 0, or -1 when it cannot be made: the lottery is then decided at once
// with the same draws, booked, and the game goes on to the next scene.
int Hikiwake_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Hikiwake_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
HikiwakeState* Hikiwake_StateOf(HWND client);
// Draws the lottery into the page and repaints the window.
void Hikiwake_Draw(HikiwakeState& s);
