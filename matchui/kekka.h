// The result screen "［ 試合結果 ］": the box score of the match that has
// just ended (LastMatchResult) on seven pages, paged both ways round with
// the previous and next buttons: the summary (title, line score, winning
// and losing pitchers, home-run hitters), then for the team batting first
// and the team batting second a scrollable scorecard, the batting lines and
// the pitching lines. The HTML button writes the same result as a page in
// the game folder's "html" (kekka_html.h). Return closes the screen, and
// its end moves the game on to the after-match step.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "match/score/result_record.h"
#include "media/dib.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "platform/win_types.h"

constexpr char KEKKA_CLASS[] = "ZRN KEKKA WINDOW";
constexpr int KEKKA_FRAME_ID = 19;
constexpr int KEKKA_CLIENT_ID = 20;
constexpr int KEKKA_HBAR_ID = 21;
constexpr int KEKKA_VBAR_ID = 22;
constexpr int KEKKA_PAGE_WIDTH = 636;
constexpr int KEKKA_PAGE_HEIGHT = 480;
constexpr int KEKKA_CLIENT_HEIGHT = 455;
constexpr int KEKKA_AREA_HEIGHT = 423;  // the pages' drawing area; the button band below
constexpr int KEKKA_PAGES = 7;

// Commands of the screen's buttons.
constexpr int KEKKA_CMD_PREVIOUS = 134;
constexpr int KEKKA_CMD_NEXT = 135;
constexpr int KEKKA_CMD_RETURN = 136;
constexpr int KEKKA_CMD_HTML = 300;

// The panel pages a scorecard is drawn into once per team and shown from
// at the scroll offsets.
enum KekkaPanel { KEKKA_PANEL_LINEUP, KEKKA_PANEL_STRIP, KEKKA_PANEL_GRID, KEKKA_PANEL_COUNT };

// The screen's record, in the client window's user data from WM_CREATE to
// WM_DESTROY.
struct KekkaState {
  HWND client = nullptr;
  WindowHolder* holder = nullptr;
  const MatchResultRecord* record = nullptr;
  DibSurface main;  // 636 x 480; every page is drawn here
  ImageView view{};
  PixelSurface background;  // "kekka\QV_MOTO" frame 0
  DibSurface panel[KEKKA_PANEL_COUNT];
  ImageView panelView[KEKKA_PANEL_COUNT]{};
  int panelTeam = -1;   // the team the panel pages hold
  Picture emblem[3];    // "siai\ptksyo01A", B, C
  int columns[2] = {};  // per team: scorecard columns and rows
  int rows[2] = {};
  int hOffset[2] = {};  // per team: scroll offsets in pixels
  int vOffset[2] = {};
  int page = 0;  // 0..6
  HWND hbar = nullptr;
  HWND vbar = nullptr;
};

// Registers "ZRN KEKKA WINDOW"; 0, or -1.
int Kekka_RegisterClass();
// Opens the screen into holder over parent (or brings the open one up).
// 0, or -1 when it cannot be made; the game then goes on to the
// after-match step as if it had been closed.
int Kekka_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Kekka_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

KekkaState* Kekka_StateOf(HWND client);
// Draws the current page into the main page and repaints the window.
int Kekka_DrawPage(KekkaState& s);
