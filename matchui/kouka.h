// The school-song ceremony "［ 校歌 ］" after a won final: the school's
// melody plays while the eight lines of its song appear one by one as
// vertical columns from right to left, over the school seen from the
// ground, lines 3..5 over the flag with the emblem, and lines 6..7 over the
// school again, all in the school's colours. The lines follow the melody's
// intervals, measured with one-shot multimedia timers (their callbacks run
// from the message pump); the ceremony's 50 ms timer runs the step machine
// of kouka_rules.h. The end of the song or a click closes it and the
// result screen follows.
#pragma once

#include "app/shell/shell_globals.h"
#include "matchui/kouka_rules.h"
#include "media/dib.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "platform/win_types.h"

constexpr char KOUKA_CLASS[] = "ZRN KOUKA WINDOW";
constexpr int KOUKA_FRAME_ID = 539;
constexpr int KOUKA_CLIENT_ID = 540;
constexpr int KOUKA_PAGE_WIDTH = 636;
constexpr int KOUKA_PAGE_HEIGHT = 480;
constexpr int KOUKA_AREA_HEIGHT = 455;
constexpr UINT KOUKA_TIMER = 1;
constexpr UINT KOUKA_TIMER_MS = 50;

enum KoukaPicture { KOUKA_PICT_SCHOOL, KOUKA_PICT_FLAG_SCENE, KOUKA_PICT_FLAGS, KOUKA_PICT_EMBLEM, KOUKA_PICT_COUNT };

// The ceremony's record, in the client's user data from WM_CREATE to
// WM_DESTROY.
struct KoukaState {
  HWND client = nullptr;
  WindowHolder* holder = nullptr;
  DibSurface page;  // 636 x 480; the drawing area is 636 x 455
  ImageView view{};
  PixelSurface background;
  Picture pictures[KOUKA_PICT_COUNT];
  Picture lyric;  // the lyric picture being read
  // The eight lines over the school picture (set 0) and over the flag
  // scene (set 1).
  PixelSurface lines[2][KOUKA_SONG_LINES];
  KoukaMachine machine;
  KoukaSong song;
  int colours[6] = {};
  int flagDesign = 0;
  int emblem[3] = {};  // parts A, B, C
};

// The timer flags and the melody's intervals of the running ceremony.
KoukaTimerFlags& Kouka_TimerFlags();
const std::uint16_t* Kouka_Intervals();

int Kouka_RegisterClass();
// Opens the ceremony into holder over parent (or brings the open one up).
// 0, or -1 when it cannot be made; the game then goes on to the result
// screen as after the ceremony.
int Kouka_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Kouka_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
KoukaState* Kouka_StateOf(HWND client);
