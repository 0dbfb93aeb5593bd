/*
 * Runs the school song ceremony in a child window of its own frame and then requests the match
 * result scene. Kouka_Create makes the frame and the client window, whose WM_CREATE allocates the
 * KoukaState, and then loads the pictures and renders the lyric columns ahead of time. From then
 * on a window timer calls Kouka_Tick, which asks Kouka_Step what to do and carries it out on the
 * page, the music and the interval timer. The interval timer only sets a flag in g_flags, which
 * the next tick passes to Kouka_Step. Destroying the client window stops both timers and frees the
 * state.
 */
#include "matchui/kouka.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/layout.h"
#include "data/uniform_colours.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

namespace {

constexpr std::uint32_t kKoukaFrameFlags = 0x620000;  // no close button
constexpr int kKoukaScreenIndex = 57;
constexpr UINT kTimerResolutionMs = 100;
constexpr int kFlagX = 208, kFlagY = 26;
constexpr int kEmblemX = 261, kEmblemY = 66;
constexpr int kMusicStopped = 2;

// Indexed by the KOUKA_PICT_ constants, so the order here must follow theirs.
constexpr const char* kKoukaPictureNames[KOUKA_PICT_COUNT] = {"kouka\\Koukabg.v12", "kouki\\Kk_bg.v12",
                                                              "kouki\\Kk_flg.v12", "making\\PtKsyo01.v12"};

// The one-shot timer of the current interval.
KoukaTimerFlags g_flags;
// Starts on melody 1's table so that the pointer is valid before a song has been chosen;
// Kouka_Create replaces it.
const std::uint16_t* g_intervals = Kouka_MelodyIntervals(1);
UINT g_timer = 0;
UINT g_period = 0;

// The multimedia timer calls this on a thread of its own, so it does no drawing or window work and
// leaves the rest to the next Kouka_Tick.
void CALLBACK TimerFired(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) { g_flags.fired = true; }

// Starts the one-shot for an entry of g_intervals. An index out of range starts nothing, and a
// failing timer call clears usable, after which later calls return at once. g_timer is overwritten
// here, so a running timer has to be stopped first.
void StartTimer(int interval) {
  g_timer = 0;
  if (!g_flags.usable || interval < 0 || interval >= KOUKA_INTERVALS) return;
  TIMECAPS caps{};
  if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR) {
    g_flags.usable = false;
    return;
  }
  // The wanted resolution is brought within what the device supports; timeBeginPeriod refuses a
  // value outside that range.
  UINT period = kTimerResolutionMs;
  if (period < caps.wPeriodMin) period = caps.wPeriodMin;
  if (period > caps.wPeriodMax) period = caps.wPeriodMax;
  if (timeBeginPeriod(period) != TIMERR_NOERROR) {
    g_flags.usable = false;
    return;
  }
  const MMRESULT id =
      timeSetEvent(g_intervals[interval], period, &TimerFired, 0, TIME_ONESHOT | TIME_CALLBACK_FUNCTION);
  if (id == 0) {
    // Each successful timeBeginPeriod needs a timeEndPeriod with the same value, also when no
    // event could be made. That is why the period is kept in g_period.
    timeEndPeriod(period);
    g_flags.usable = false;
    return;
  }
  g_timer = id;
  g_period = period;
  g_flags.fired = false;
}

// Calling it again does nothing, since g_timer is 0 by then. It is needed after the one-shot has
// fired too: the event is gone, but the raised timer resolution is still held.
void StopTimer() {
  if (!g_flags.usable || g_timer == 0) return;
  timeKillEvent(g_timer);
  timeEndPeriod(g_period);
  g_timer = 0;
}

ImageView ViewOf(const PixelSurface& s) {
  ImageView v{};
  Surf_GetView(s, &v);
  return v;
}

// Copies w x h pixels from (sx, sy) of one view to (dx, dy) of another.
void KoukaCopy(const ImageView& from, int sx, int sy, const ImageView& to, int dx, int dy, int w, int h) {
  // Rows and widths are cut off at the right and bottom edges of both views. The left and top are
  // not tested, so no coordinate may be negative.
  for (int row = 0; row < h; ++row) {
    if (sy + row >= from.height || dy + row >= to.height) break;
    const int n = std::min(w, std::min(from.width - sx, to.width - dx));
    if (n <= 0) return;
    // A pixel is one byte, so n pixels are n bytes.
    std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(dy + row) * to.stride + dx,
                from.pixels + static_cast<std::ptrdiff_t>(sy + row) * from.stride + sx, static_cast<std::size_t>(n));
  }
}

// An unloaded picture or a frame outside the picture draws nothing. Flag and emblem numbers come
// straight from the school record, so this test is what bounds them.
void DrawFrame(const Picture& p, const ImageView& target, int x, int y, int frame) {
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &target, &target, x, y, static_cast<std::uint16_t>(frame));
}

// Changes only the background surface; the page shows it after Surf_DrawTo or
// Kouka_ShowBackground.
void DrawSchoolPicture(KoukaState& s) {
  const ImageView bg = ViewOf(s.background);
  DrawFrame(s.pictures[KOUKA_PICT_SCHOOL], bg, 0, 0, 0);
}

// The flag scene: the scene, the flag in its colour, the emblem from its
// bottom layer (shield) to the top (ornament).
void DrawFlagScene(KoukaState& s) {
  const ImageView bg = ViewOf(s.background);
  DrawFrame(s.pictures[KOUKA_PICT_FLAG_SCENE], bg, 0, 0, 0);
  // Designs are two frames apart: design 3 is frame 6.
  DrawFrame(s.pictures[KOUKA_PICT_FLAGS], bg, kFlagX, kFlagY, s.flagDesign * 2);
  // The three layers share one picture, each with its own first frame. Emblem values {5, 3, 2}
  // draw frames 162, 75 and 5 in that order.
  const int frames[3] = {s.emblem[2] + 160, s.emblem[1] + 72, s.emblem[0]};
  const int parts[3] = {s.emblem[2], s.emblem[1], s.emblem[0]};
  for (int i = 0; i < 3; ++i) {
    // A value of 0 means the layer is absent. The test uses the raw value because the added base
    // would hide the zero.
    if (parts[i] != 0) DrawFrame(s.pictures[KOUKA_PICT_EMBLEM], bg, kEmblemX, kEmblemY, frames[i]);
  }
}

// The background into the main page with the school's colours in the
// first uniform block.
void Kouka_ShowBackground(KoukaState& s) {
  // This draws over any lyrics in the page, so Kouka_Tick copies the finished lines back
  // afterwards.
  Surf_DrawTo(s.background, &s.view, 0, 0, -1);
  Uniform_SetColours1(s.page, s.colours[0], 0);
  Uniform_SetColours2(s.page, s.colours[1], 0);
  Uniform_SetColours3(s.page, s.colours[2], 0);
  Uniform_SetColours4(s.page, s.colours[3], 0);
  Uniform_SetColours5(s.page, s.colours[4], 0);
  Uniform_SetColours6(s.page, s.colours[5], 0);
}

// Each line's column over the page as it stands, with its phrase drawn in.
// A phrase picture that cannot be read ends the rendering there; false then.
bool RenderSet(KoukaState& s, int set) {
  for (int k = 0; k < KOUKA_SONG_LINES; ++k) {
    PixelSurface& column = s.lines[set][k];
    // The column takes the scene behind it along with the phrase, so a reveal is a plain copy. The
    // right scene must therefore be in the page before this runs.
    Surf_Grab(column, &s.view, Kouka_LineX(k), KOUKA_LYRIC_Y);
    const LyricPicturePlace place = Lyric_PicturePlace(s.song.phrase[k]);
    char name[64];
    std::snprintf(name, sizeof name, LYRIC_PICTURE_FORMAT, place.picture);
    Pict_Free(s.lyric);
    if (place.picture == 0 || Pict_Load(s.lyric, name, nullptr) != 0) return false;
    DrawFrame(s.lyric, ViewOf(column), 0, 0, place.frame);
  }
  Pict_Free(s.lyric);
  return true;
}

// Set 0 lies over the school picture and set 1 over the flag scene. The page serves as scratch
// space here and is left with the flag scene in it when both sets are made, so the caller has to
// draw the opening picture again.
void Kouka_RenderLines(KoukaState& s) {
  DrawSchoolPicture(s);
  Surf_DrawTo(s.background, &s.view, 0, 0, -1);
  if (!RenderSet(s, 0)) return;
  DrawFlagScene(s);
  Surf_DrawTo(s.background, &s.view, 0, 0, -1);
  RenderSet(s, 1);
}

void Repaint(KoukaState& s, const RECT* area) {
  InvalidateRect(s.client, area, FALSE);
  // UpdateWindow has WM_PAINT handled at once instead of after the other queued messages, so each
  // revealed strip appears in its own tick.
  UpdateWindow(s.client);
}

// Fills the state and returns -1 at the first failure without undoing anything; Kouka_Create then
// destroys the frame, and Kouka_OnDestroy releases what was made.
int Kouka_LoadArt(KoukaState& s) {
  const SchoolRecord& school = Game_State().school;
  s.song = Kouka_ReadSong(Game_State().system);
  // Six 16-bit colours at offsets 60, 62 and so on to 70 of the school record; the emblem's three
  // values are at 52, 54 and 56.
  for (int i = 0; i < 6; ++i) s.colours[i] = Rec_U16(school, 60 + 2 * static_cast<std::size_t>(i));
  s.flagDesign = Rec_U8(school, 59);
  for (int i = 0; i < 3; ++i) s.emblem[i] = Rec_U16(school, 52 + 2 * static_cast<std::size_t>(i));
  s.machine = KoukaMachine{};
  if (Dib_AllocPages(s.page, 1) != 0 || Dib_CreatePage(s.page, 0, KOUKA_PAGE_WIDTH, KOUKA_PAGE_HEIGHT) != 0) return -1;
  s.view = Dib_GetPageView(s.page, 0);
  for (int i = 0; i < KOUKA_PICT_COUNT; ++i) {
    if (Pict_Load(s.pictures[i], kKoukaPictureNames[i], SharedPaletteBuffer) != 0) return -1;
    // Every load is handed the same palette buffer, so the page takes its colours right after the
    // school picture and before the next load.
    if (i == KOUKA_PICT_SCHOOL) Dib_SetColors(s.page, SharedPaletteBuffer, 10, 245);
  }
  const Picture& school_picture = s.pictures[KOUKA_PICT_SCHOOL];
  const int width = Pict_GetFrameWidth(school_picture, 0);
  const int height = Pict_GetFrameHeight(school_picture, 0);
  // The background has the school picture's size, and the flag scene is later drawn into the same
  // surface, clipped to it.
  if (width <= 0 || height <= 0 || Surf_Alloc(s.background, width, height) != 0) return -1;
  for (auto& set : s.lines) {
    for (PixelSurface& column : set) {
      if (Surf_Alloc(column, KOUKA_LYRIC_WIDTH, KOUKA_LYRIC_HEIGHT) != 0) return -1;
    }
  }
  Kouka_RenderLines(s);
  DrawSchoolPicture(s);
  Kouka_ShowBackground(s);
  Repaint(s, nullptr);
  // Set last: this step starts the ceremony, and everything the ticks draw from must exist by
  // then.
  s.machine.step = KOUKA_STEP_MUSIC;
  return 0;
}

// Also runs on a state that Kouka_LoadArt left half filled, for instance with a page but no
// surfaces yet.
void KoukaRelease(KoukaState& s) {
  for (Picture& p : s.pictures) Pict_Free(p);
  Pict_Free(s.lyric);
  for (auto& set : s.lines) {
    for (PixelSurface& column : set) Surf_Free(column);
  }
  Surf_Free(s.background);
  Dib_Free(s.page);
}

// The finished lines 0..count - 1 of a set into the page.
void CopyLines(KoukaState& s, int set, int count) {
  for (int k = 0; k < count; ++k) {
    KoukaCopy(ViewOf(s.lines[set][k]), 0, 0, s.view, Kouka_LineX(k), KOUKA_LYRIC_Y, KOUKA_LYRIC_WIDTH,
              KOUKA_LYRIC_HEIGHT);
  }
}

void Finish(KoukaState& s) {
  // An idle step makes the window procedure ignore clicks while the window closes.
  s.machine.step = KOUKA_STEP_IDLE;
  if (!Shell_IsClosingAllScreens()) Screen_Host().RequestScene(SCENE_MATCH_RESULT);
  // Closing the frame can destroy the client and delete s with it, so s must not be used after
  // either Frame_Close.
  if (s.holder && s.holder->frame && IsWindow(s.holder->frame)) {
    Frame_Close(s.holder->frame);
  } else if (HWND frame = GetParent(s.client)) {
    Frame_Close(frame);
  }
}

// Carries out one step's actions in a fixed order: music and timer, then a new scene, then the
// revealed strip on top of it, and the end last because s may be gone after Finish.
void Kouka_Tick(KoukaState& s) {
  const KoukaActions a = Kouka_Step(s.machine, g_flags, Game_State().system.music_mode, MusicStatus == kMusicStopped);
  // A melody outside 1..KOUKA_MELODIES plays melody 1, so 0 gives KOUKA_MUSIC_BASE + 1.
  if (a.playMusic)
    Bgm_Play(static_cast<std::int8_t>(KOUKA_MUSIC_BASE +
                                      (s.song.melody >= 1 && s.song.melody <= KOUKA_MELODIES ? s.song.melody : 1)),
             1);
  // Stop comes before start: StartTimer forgets the old timer's id, and its period could then not
  // be ended.
  if (a.stopTimer) StopTimer();
  if (a.startTimer >= 0) StartTimer(a.startTimer);
  if (a.scene == KOUKA_PHASE_FLAG) {
    DrawFlagScene(s);
    Kouka_ShowBackground(s);
    // The flag scene opens with its first three lines already complete; the return to the school
    // picture shows all six.
    CopyLines(s, 1, 3);
    Repaint(s, nullptr);
  } else if (a.scene == KOUKA_PHASE_SCHOOL_AGAIN) {
    DrawSchoolPicture(s);
    Kouka_ShowBackground(s);
    CopyLines(s, 0, 6);
    Repaint(s, nullptr);
  }
  if (a.revealLine >= 0) {
    // The set must match the scene on the page, since each column carries its own background.
    const int set = s.machine.phase == KOUKA_PHASE_FLAG ? 1 : 0;
    const int x = Kouka_RevealX(a.revealLine, a.revealColumn);
    // Lines are uncovered from right to left, one pixel column at a time: revealColumn 0 copies
    // the rightmost column, KOUKA_LYRIC_WIDTH - 1 the leftmost.
    KoukaCopy(ViewOf(s.lines[set][a.revealLine]), KOUKA_LYRIC_WIDTH - 1 - a.revealColumn, 0, s.view, x, KOUKA_LYRIC_Y,
              1, KOUKA_LYRIC_HEIGHT);
    const RECT strip{x, KOUKA_LYRIC_Y, x + 1, KOUKA_LYRIC_Y + KOUKA_LYRIC_HEIGHT};
    Repaint(s, &strip);
  }
  if (a.stopMusic) Bgm_Stop();
  if (a.finish) Finish(s);
}

void Kouka_OnDestroy(HWND client) {
  KoukaState* s = Kouka_StateOf(client);
  WinList_Remove(client);
  KillTimer(client, KOUKA_TIMER);
  StopTimer();
  // There is no state when Kouka_OnCreate failed, because Windows still sends WM_DESTROY then.
  if (!s) return;
  WindowHolder* holder = s->holder;
  KoukaRelease(*s);
  // The pointer is cleared before the delete so that messages arriving later find no state.
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
  // The holder is emptied only if it still names this window; one that has been given another
  // window is left alone.
  if (holder && holder->client == client) *holder = WindowHolder{};
}

void KoukaPaint(HWND client) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even with no page to draw, as otherwise the area stays invalid and
  // WM_PAINT keeps coming.
  HDC dc = BeginPaint(client, &ps);
  if (KoukaState* s = Kouka_StateOf(client); s && s->view.pixels) Dib_DrawPage(s->page, 0, dc, 0, 0, 640, 480);
  EndPaint(client, &ps);
}

// A ceremony that cannot be made: the game goes on as after it.
int KoukaFail(HWND frame) {
  // Destroying the frame destroys the client inside it, which frees the state through
  // Kouka_OnDestroy.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (!Shell_IsClosingAllScreens()) Screen_Host().RequestScene(SCENE_MATCH_RESULT);
  return -1;
}

}  // namespace

KoukaTimerFlags& Kouka_TimerFlags() { return g_flags; }
const std::uint16_t* Kouka_Intervals() { return g_intervals; }

// Null before WM_CREATE has stored the state and again after WM_DESTROY, so callers have to test
// the result.
KoukaState* Kouka_StateOf(HWND client) {
  return client ? reinterpret_cast<KoukaState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

// Has to succeed before Kouka_Create can make the client window.
int Kouka_RegisterClass() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Kouka_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = KOUKA_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Kouka_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  // If the ceremony's frame already exists in this parent, it is shown again and nothing is loaded
  // anew.
  if (HWND open = parent ? GetDlgItem(parent, KOUKA_FRAME_ID) : nullptr) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    Frame_Restore(open);
    return 0;
  }
  if (!holder || !parent) return KoukaFail(nullptr);
  RECT area{};
  GetClientRect(parent, &area);
  // Windows are collected in a local holder first; the caller's is filled only once the client and
  // its state exist.
  WindowHolder made{};
  if (Frame_Create(&made, "［ 校歌 ］"_sj, 0x44000000, kKoukaFrameFlags, FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE,
                   (area.right - area.left - 640) / 2, (area.bottom - area.top - 480) / 2, 640, 480, parent,
                   KOUKA_FRAME_ID, kKoukaScreenIndex) != 0) {
    return KoukaFail(nullptr);
  }
  RECT client_area{};
  Frame_GetClientArea(made.frame, &client_area);
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  ShowWindow(made.frame, SW_SHOW);
  HWND client = CreateWindowExA(
      0, KOUKA_CLASS, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client_area.left, client_area.top,
      client_area.right - client_area.left, client_area.bottom - client_area.top, made.frame,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(KOUKA_CLIENT_ID)), DisplayInfo.instance, nullptr);
  // CreateWindowExA sends WM_CREATE before it returns, so the state is already attached here.
  KoukaState* s = Kouka_StateOf(client);
  if (!client || !s) return KoukaFail(made.frame);
  holder->frame = made.frame;
  holder->client = client;
  s->holder = holder;
  Shell_FlushClicks();
  // The song: the melody's intervals (melody 1's without a song), the
  // song of the system record, the own school.
  g_intervals = Kouka_MelodyIntervals(SchoolSong_Load(Game_State().system).tune);
  // On failure the frame is destroyed, which deletes s and empties the holder again.
  if (Kouka_LoadArt(*s) != 0) return KoukaFail(made.frame);
  Kouka_ShowBackground(*s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Repaint(*s, nullptr);
  BringWindowToTop(made.frame);
  Frame_Activate(made.frame, made.frame, 1);
  Shell_FlushClicks();
  return 0;
}

namespace {

// The record starts idle and the ceremony's 50 ms timer runs from here on.
int Kouka_OnCreate(HWND window) {
  auto* state = new (std::nothrow) KoukaState;
  // Returning -1 from WM_CREATE makes CreateWindowExA return null, and Kouka_Create then takes its
  // failure path.
  if (!state) return -1;
  state->client = window;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  SetTimer(window, KOUKA_TIMER, KOUKA_TIMER_MS, nullptr);
  return 0;
}

}  // namespace

LRESULT CALLBACK Kouka_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  KoukaState* s = Kouka_StateOf(window);
  switch (message) {
    case WM_CREATE:
      return Kouka_OnCreate(window);
    case WM_DESTROY:
      Kouka_OnDestroy(window);
      return 0;
    case WM_PAINT:
      KoukaPaint(window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, which avoids flicker, since the page is painted over it.
      return 1;
    case WM_TIMER:
      if (s && wparam == KOUKA_TIMER) Kouka_Tick(*s);
      return 0;
    case WM_LBUTTONDOWN:
      // A click only marks the step; the next tick passes it to Kouka_Step, which decides what
      // follows.
      if (s && s->machine.step != KOUKA_STEP_IDLE) s->machine.step = KOUKA_STEP_CLICKED;
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
