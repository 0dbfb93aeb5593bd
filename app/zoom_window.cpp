/*
 * Plays an outline animation with ten child windows in two halves. Zoom_Open creates them,
 * computes the step tables, shows them one by one and arms a timer; the timer handler then hides
 * them, destroys them and may request the next scene. The data for the second half lives in a
 * record attached to window 0, while the step tables are global and so serve one zoom at a time.
 * Both halves sleep on the calling thread, so no messages are dispatched between their steps.
 */
#include "app/zoom_window.h"

#include "app/scene_sequencer.h"
#include "app/shell/scene_state.h"
#include "app/shell_helpers.h"
#include "app/shell/screen_holders.h"
#include "media/display.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

// There is one more step than there are windows: Zoom_Open leaves window i at step i, so step 10
// is computed but not shown.
std::int32_t ZoomX[kZoomSteps], ZoomY[kZoomSteps], ZoomW[kZoomSteps], ZoomH[kZoomSteps];

const char ZoomClassNames[kZoomWindows][50] = {
    "ZRN ZOOM-IO WINDOW 0", "ZRN ZOOM-IO WINDOW 1", "ZRN ZOOM-IO WINDOW 2", "ZRN ZOOM-IO WINDOW 3",
    "ZRN ZOOM-IO WINDOW 4", "ZRN ZOOM-IO WINDOW 5", "ZRN ZOOM-IO WINDOW 6", "ZRN ZOOM-IO WINDOW 7",
    "ZRN ZOOM-IO WINDOW 8", "ZRN ZOOM-IO WINDOW 9",
};

namespace {

// Null before WM_CREATE has run and after WM_DESTROY, which is why callers test it.
ZoomRecord* RecordOf(HWND window) { return reinterpret_cast<ZoomRecord*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// The school screen's frame takes no input while a zoom is on screen.
void EnableSchoolFrame(BOOL enable) {
  if (HWND school = Holder(HOLDER_GAKKOU).frame) EnableWindow(school, enable);
}

void Redraw(HWND window) { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void Zoom_OnTimer(HWND window) {
  ZoomRecord* r = RecordOf(window);
  if (!r) return;
  r->start_step = 0;
  const std::uint8_t keep_scene = r->keep_scene;
  // A Windows timer repeats until killed; stopping it first makes the closing half run once.
  KillTimer(window, kZoomTimerId);
  // Posted, not sent: the animation does not wait for the receiver to handle it.
  if (r->notify) PostMessageA(r->notify, WM_COMMAND, 132, 0);
  // The record goes with window 0: work from copies.
  HWND windows[kZoomWindows];
  for (int i = 0; i < kZoomWindows; ++i) windows[i] = r->windows[i];
  const HWND parent = r->parent;
  // Pass i hides all ten and shows only i + 1 to 9 again, so pass 0 leaves nine outlines and pass
  // 9 none. The largest outline goes first.
  for (int i = 0; i < kZoomWindows; ++i) {
    for (HWND w : windows) ShowWindow(w, SW_HIDE);
    for (int k = i + 1; k < kZoomWindows; ++k) {
      ShowWindow(windows[k], SW_SHOW);
      Redraw(windows[k]);
    }
    // The zoom windows do not erase anything themselves, so the parent must repaint to remove the
    // hidden outline.
    Redraw(parent);
    Sleep(2);
  }
  // Window 0 goes last because destroying it frees the record; r must not be used after this loop.
  for (int i = kZoomWindows - 1; i >= 0; --i) {
    if (IsWindow(windows[i])) DestroyWindow(windows[i]);
  }
  if (keep_scene == 0) Scene_Request(SCENE_TOURNAMENT_DAY);
}

}  // namespace

int Zoom_Register() {
  for (const char* name : ZoomClassNames) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_BYTEALIGNCLIENT;
    wc.lpfnWndProc = Zoom_WndProc;
    wc.hInstance = DisplayInfo.instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    // A name that is already registered fails here, so a second call returns -1.
    if (!RegisterClassExA(&wc)) return -1;
  }
  return 0;
}

// Positions move in tenths and sizes in elevenths, both in whole pixels. From left 100 to 205 the
// step is 10, giving 190 at step 9; step 10 is set to 205 directly so that the division remainder
// is not lost. Shrinking a width of 640 takes off 58 each time and ends at 60, not zero. Growing
// reaches 522 at step 9 and then the exact 640.
void Zoom_ComputeSteps(int start_left, int start_top, int end_left, int end_top, int width, int height, int shrink) {
  const int dx = (end_left - start_left) / 10;
  const int dy = (end_top - start_top) / 10;
  ZoomX[0] = start_left;
  ZoomY[0] = start_top;
  for (int i = 1; i < 10; ++i) {
    ZoomX[i] = ZoomX[i - 1] + dx;
    ZoomY[i] = ZoomY[i - 1] + dy;
  }
  ZoomX[10] = end_left;
  ZoomY[10] = end_top;
  const int sw = width / 11;
  const int sh = height / 11;
  if (shrink) {
    ZoomW[0] = width;
    ZoomH[0] = height;
    for (int i = 1; i <= 10; ++i) {
      ZoomW[i] = ZoomW[i - 1] - sw;
      ZoomH[i] = ZoomH[i - 1] - sh;
    }
  } else {
    ZoomW[0] = 0;
    ZoomH[0] = 0;
    for (int i = 1; i < 10; ++i) {
      ZoomW[i] = ZoomW[i - 1] + sw;
      ZoomH[i] = ZoomH[i - 1] + sh;
    }
    ZoomW[10] = width;
    ZoomH[10] = height;
  }
}

void Zoom_Prepare(HWND window0, const ZoomRect& rect) {
  (void)rect;  // the record already holds the caller's rectangle
  const ZoomRecord* r = RecordOf(window0);
  if (!r) return;
  Zoom_ComputeSteps(r->start_left, r->start_top, r->end_left, r->end_top, r->width, r->height, 1);
}

void Zoom_PlaceFirst(HWND window0) {
  ZoomRecord* r = RecordOf(window0);
  if (!r) return;
  // Clamped to 0 to 10 so that a bad start step cannot index outside the tables.
  const int s = r->start_step < 0 ? 0 : (r->start_step >= kZoomSteps ? kZoomSteps - 1 : r->start_step);
  SetWindowPos(window0, nullptr, ZoomX[s], ZoomY[s], ZoomW[s], ZoomH[s], SWP_NOACTIVATE | SWP_NOZORDER);
  // The record now describes the rectangle as placed; with start step 0 these values are
  // unchanged.
  r->start_left = ZoomX[s];
  r->start_top = ZoomY[s];
  r->width = ZoomW[s];
  r->height = ZoomH[s];
}

int Zoom_Open(HWND* out_window, HWND parent, HWND notify, const ZoomRect& rect, std::uint8_t keep_scene) {
  Shell_FlushClicks();
  HWND windows[kZoomWindows] = {};
  constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
  for (int i = 0; i < kZoomWindows; ++i) {
    windows[i] = CreateWindowExA(0, ZoomClassNames[i], "", kStyle, 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kZoomControlId)), DisplayInfo.instance,
                                 nullptr);
    // Only window 0 is indispensable, as it carries the record and the timer. Any other may be
    // missing, and the later loops skip its null handle.
    if (i == 0 && !windows[0]) return -1;
  }
  if (out_window) *out_window = windows[0];
  // WM_CREATE ran inside CreateWindowExA, so the record should exist by now; null means the zoom
  // cannot run.
  ZoomRecord* r = RecordOf(windows[0]);
  if (!r) {
    for (int i = kZoomWindows - 1; i >= 0; --i) {
      if (windows[i]) DestroyWindow(windows[i]);
    }
    return -1;
  }
  r->parent = parent;
  r->notify = notify;
  r->start_left = rect.start_left;
  r->start_top = rect.start_top;
  r->end_left = rect.end_left;
  r->end_top = rect.end_top;
  r->width = rect.width;
  r->height = rect.height;
  r->start_step = rect.start_step;
  r->keep_scene = keep_scene;
  for (int i = 0; i < kZoomWindows; ++i) r->windows[i] = windows[i];

  Redraw(parent);
  // Undone by Zoom_OnDestroy, so every path from here must end with the windows destroyed.
  EnableSchoolFrame(FALSE);
  Zoom_Prepare(windows[0], rect);
  Zoom_PlaceFirst(windows[0]);
  for (int i = 0; i < kZoomWindows; ++i) {
    if (!windows[i]) continue;
    SetWindowPos(windows[i], nullptr, ZoomX[i], ZoomY[i], ZoomW[i], ZoomH[i],
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    ShowWindow(windows[i], SW_SHOW);
    // Each smaller outline goes above the larger ones shown before it.
    BringWindowToTop(windows[i]);
    Sleep(5);
  }
  // Armed only after all outlines are up; the closing half starts once the message loop delivers
  // WM_TIMER.
  SetTimer(windows[0], kZoomTimerId, kZoomTimerMs, nullptr);
  return 0;
}

namespace {

// Runs for each of the ten windows, so each owns a record that Zoom_OnDestroy must delete.
void Zoom_OnCreate(HWND window) {
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ZoomRecord{}));
}

// Every zoom ends here: clicks made while it ran are dropped and the school
// screen takes clicks again.
void Zoom_OnDestroy(HWND window) {
  delete RecordOf(window);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  Shell_FlushClicks();
  EnableSchoolFrame(TRUE);
}

}  // namespace

LRESULT CALLBACK Zoom_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      Zoom_OnCreate(window);
      return 0;
    case WM_DESTROY:
      Zoom_OnDestroy(window);
      return 0;
    // No background is painted, which keeps the inside of each outline from being filled.
    case WM_ERASEBKGND:
      return 0;
    case WM_TIMER:
      Zoom_OnTimer(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
