/*
 * A scroll bar drawn by the program itself, with two arrow child windows and a thumb. Mouse
 * handling turns presses and drags into WM_VSCROLL or WM_HSCROLL messages to the notify window and
 * does not change the position itself. The owner answers with ScBar_SetPos, and with redraw set
 * that moves the thumb on screen. Painting and hit testing both take the thumb from
 * ScBar_ThumbLength and ScBar_ThumbStart, so they agree. The record hangs on the window from
 * WM_CREATE to WM_DESTROY, while the state of a press is shared by all bars.
 */
#include "app/shell/scroll_bar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/shell/icon_window.h"
#include "app/shell/shell_globals.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "platform/resources.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

// Size of the square arrow at each end, and so also the first pixel the thumb can reach.
constexpr int kArrow = 16;
constexpr int kMinThumb = 8;
// How far the mouse may stray outside the bar before a drag counts as abandoned.
constexpr int kOffBarSlack = 20;
constexpr UINT_PTR kScrollBarRepeatTimer = 1;
constexpr int kArrowUpId = 100;
constexpr int kArrowDownId = 101;
constexpr int kGripVertical = 205;    // 16 x 8
constexpr int kGripHorizontal = 206;  // 8 x 16

// Only one bar can hold the mouse at a time, so the drag state is shared.
struct ScBarDrag {
  POINT press{};
  // Distance from the thumb's start to the press, kept so that the thumb does not jump to the
  // cursor.
  int grab = 0;
  // The last thumb start handled, used to skip moves that change nothing.
  int last_start = 0;
  std::int16_t area = 0;
  // 0 while the thumb is dragged, 1 during the first wait of a track press, 2 once it repeats
  // quickly.
  int repeat_phase = 0;
};
ScBarDrag Drag;

// Bit 0 of the style picks the direction; the other helpers go through this to stay independent of
// it.
bool Vertical(const ScBarRecord& r) { return (r.style & 1) != 0; }
int Length(const ScBarRecord& r) { return Vertical(r) ? r.height : r.width; }
int Along(const ScBarRecord& r, POINT pt) { return Vertical(r) ? pt.y : pt.x; }

ScBarRecord* ScrollBarRecord(HWND bar) {
  if (!Wnd_IsClass(bar, SCBAR_CLASS)) return nullptr;
  return reinterpret_cast<ScBarRecord*>(GetWindowLongPtrA(bar, GWLP_USERDATA));
}

void ScrollBarRedraw(HWND bar) {
  InvalidateRect(bar, nullptr, TRUE);
  UpdateWindow(bar);
}

// Sent, not posted, so the owner has already handled the request when this returns. The value in
// the high word is cut to 16 bits.
void Send(HWND bar, const ScBarRecord& r, int request, int high) {
  if (!r.notify) return;
  SendMessageA(r.notify, Vertical(r) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<WORD>(request), static_cast<WORD>(high)), reinterpret_cast<LPARAM>(bar));
}

bool FarOffBar(const ScBarRecord& r, POINT pt) {
  return pt.x < -kOffBarSlack || pt.y < -kOffBarSlack || pt.x > r.width + kOffBarSlack ||
         pt.y > r.height + kOffBarSlack;
}

// The track area under a point: 2 before the thumb, 3 after it, 0 on it or
// on an arrow.
std::int16_t AreaAt(const ScBarRecord& r, POINT pt) {
  const int length = Length(r);
  const int along = Along(r, pt);
  const int start = ScBar_ThumbStart(r, length);
  const int end = start + ScBar_ThumbLength(r, length);
  if (along >= kArrow && along < start) return 2;
  if (along >= end && along < length - kArrow) return 3;
  return 0;
}

// Where the thumb would start for this cursor, kept between the arrows. With length 200 and a
// thumb of 33 the limits are 16 and 151. The max keeps the upper limit from falling below the
// lower one on a very short bar, which std::clamp does not allow.
int ClampedCandidate(const ScBarRecord& r, POINT pt) {
  const int length = Length(r);
  const int thumb = ScBar_ThumbLength(r, length);
  const int hi = std::max(kArrow, length - kArrow - thumb);
  return std::clamp(Along(r, pt) - Drag.grab, kArrow, hi);
}

void FillArea(HDC dc, const RECT& rc, COLORREF colour) {
  // Empty or reversed rectangles occur on bars shorter than their arrows and thumb, and are
  // skipped.
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

void DrawGrip(HDC dc, bool vertical, int x, int y) {
  HBITMAP grip = static_cast<HBITMAP>(
      LoadImageA(nullptr, MAKEINTRESOURCEA(vertical ? kGripVertical : kGripHorizontal), IMAGE_BITMAP, 0, 0, 0));
  // Without the bitmap the thumb is drawn with no grip.
  if (!grip) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, grip);
  BITMAP bm{};
  GetObjectA(grip, sizeof bm, &bm);
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(grip);
}

void ScrollBarPaint(HWND bar, const ScBarRecord& r, HDC dc) {
  (void)bar;
  HPALETTE old_palette = nullptr;
  // Needed on palette displays; the old palette goes back into the DC at the end.
  if (DisplayInfo.palette) {
    old_palette = SelectPalette(dc, DisplayInfo.palette, FALSE);
    RealizePalette(dc);
  }
  const bool vertical = Vertical(r);
  const int length = Length(r);
  const int breadth = vertical ? r.width : r.height;
  const int thumb = ScBar_ThumbLength(r, length);
  const int start = ScBar_ThumbStart(r, length);
  const int end = start + thumb;
  const COLORREF grey = RGB(128, 128, 128), black = RGB(0, 0, 0);
  // Rectangles along the bar, turned for a horizontal one.
  auto span = [&](int from, int to, int across_from, int across_to) {
    return vertical ? RECT{across_from, from, across_to, to} : RECT{from, across_from, to, across_to};
  };
  FillArea(dc, span(0, start, 0, breadth), grey);
  FillArea(dc, span(end, length, 0, breadth), grey);
  // The black line along the outer edge, over the whole track.
  FillArea(dc, span(kArrow, length - kArrow, breadth - 1, breadth), black);
  // The thumb, one pixel narrower than the bar.
  const RECT thumb_rect = span(start, end, 0, breadth - 1);
  Draw_Bevel(dc, thumb_rect, RGB(219, 219, 219), RGB(93, 93, 93), grey, 0, 0);
  RECT inside = span(start + 1, end - 1, 1, breadth - 2);
  FillArea(dc, inside, black);
  // The grip at the inner edge, centred along the thumb.
  const int grip_along = start + (thumb - 8) / 2;
  if (vertical) {
    DrawGrip(dc, true, 0, grip_along);
  } else {
    DrawGrip(dc, false, grip_along, 0);
  }
  if (old_palette) SelectPalette(dc, old_palette, FALSE);
}

// A press on the thumb starts a drag; a press on the track sends one page step at once and starts
// the repeat.
void OnButtonDown(HWND bar, ScBarRecord& r, POINT pt) {
  const int length = Length(r);
  const int start = ScBar_ThumbStart(r, length);
  const int along = Along(r, pt);
  if (along >= start && along < start + ScBar_ThumbLength(r, length)) {
    Drag.press = pt;
    Drag.grab = along - start;
    Drag.last_start = start;
    Drag.area = 0;
    Drag.repeat_phase = 0;
  } else {
    Drag.area = AreaAt(r, pt);
    Send(bar, r, Drag.area, 0);
    // The first repeat waits half a second, so that a short click makes a single step.
    SetTimer(bar, kScrollBarRepeatTimer, 500, nullptr);
    Drag.repeat_phase = 1;
  }
  // With the capture, moves and the release reach the bar even when the cursor has left it.
  SetCapture(bar);
}

// Uses where the cursor is now, not where it was pressed. Outside the bar the steps pause but the
// timer runs on, so they resume when the cursor comes back.
void ScrollBarOnTimer(HWND bar, ScBarRecord& r) {
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(bar, &pt);
  RECT rc;
  GetClientRect(bar, &rc);
  if (!PtInRect(&rc, pt)) return;
  // Each step lets the owner move the thumb towards the cursor. Once the cursor is no longer in
  // the area first pressed, the repeat ends through the same path as a released button.
  if (AreaAt(r, pt) == Drag.area && Drag.area != 0) {
    Send(bar, r, Drag.area, 0);
    if (Drag.repeat_phase == 1) {
      // Setting the same timer id again replaces the 500 ms interval.
      SetTimer(bar, kScrollBarRepeatTimer, 10, nullptr);
      Drag.repeat_phase = 2;
    }
  } else {
    // The thumb has reached the cursor.
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
}

void ScrollBarOnMouseMove(HWND bar, ScBarRecord& r, POINT pt) {
  if (GetCapture() != bar || Drag.repeat_phase != 0) return;
  // Far from the bar the press point stands in for the cursor, which brings the thumb back to
  // where the drag began: pressed at 60 on a thumb starting at 50, grab is 10 and the candidate is
  // 50 again.
  if (FarOffBar(r, pt)) pt = Drag.press;
  const int candidate = ClampedCandidate(r, pt);
  if (candidate == Drag.last_start) return;
  Drag.last_start = candidate;
  Send(bar, r, SCBAR_THUMB, ScBar_PositionAt(r, Length(r), candidate));
}

void OnButtonUp(HWND bar, ScBarRecord& r, POINT pt) {
  if (GetCapture() != bar) return;
  ReleaseCapture();
  // A track press has already sent its steps, so ending it means stopping the timer.
  if (Drag.repeat_phase != 0) {
    KillTimer(bar, kScrollBarRepeatTimer);
    Drag.repeat_phase = 0;
    return;
  }
  if (!FarOffBar(r, pt)) {
    const int length = Length(r);
    const int candidate = ClampedCandidate(r, pt);
    // A drag let go at either end asks for the end itself rather than a computed position. When
    // the thumb fills the track both ends coincide, and the top wins.
    if (candidate == kArrow) {
      Send(bar, r, SCBAR_TOP, 0);
    } else if (candidate == length - kArrow - ScBar_ThumbLength(r, length)) {
      Send(bar, r, SCBAR_BOTTOM, 0);
    }
  }
  ScrollBarRedraw(bar);
}

// Creation and destruction are handled first because they must work without a record; the second
// switch may rely on one.
LRESULT CALLBACK ScBar_WndProc(HWND bar, UINT msg, WPARAM wparam, LPARAM lparam) {
  ScBarRecord* r = reinterpret_cast<ScBarRecord*>(GetWindowLongPtrA(bar, GWLP_USERDATA));
  switch (msg) {
    case WM_CREATE: {
      auto* record = new (std::nothrow) ScBarRecord{};
      if (!record) return -1;
      SetWindowLongPtrA(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
      return 0;
    }
    case WM_DESTROY:
      if (GetCapture() == bar) ReleaseCapture();
      KillTimer(bar, kScrollBarRepeatTimer);
      // The capture and the timer go first, and the slot is cleared, so later messages find no
      // record and get the default handling.
      delete r;
      SetWindowLongPtrA(bar, GWLP_USERDATA, 0);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  if (!r) return DefWindowProcA(bar, msg, wparam, lparam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(bar, &ps);
      ScrollBarPaint(bar, *r, dc);
      EndPaint(bar, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnButtonDown(bar, *r, PointFromLParam(lparam));
      return 0;
    case WM_MOUSEMOVE:
      ScrollBarOnMouseMove(bar, *r, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(bar, *r, PointFromLParam(lparam));
      return 0;
    case WM_TIMER:
      if (wparam == kScrollBarRepeatTimer) {
        ScrollBarOnTimer(bar, *r);
        return 0;
      }
      break;
    case WM_COMMAND:
      // The arrows are child windows that report by WM_COMMAND; the request carries the position
      // before the step.
      if (LOWORD(wparam) == kArrowUpId) {
        Send(bar, *r, SCBAR_LINE_UP, r->position);
        return 0;
      }
      if (LOWORD(wparam) == kArrowDownId) {
        Send(bar, *r, SCBAR_LINE_DOWN, r->position);
        return 0;
      }
      break;
    // Keeps the stored size equal to the client area, on which all thumb arithmetic rests. The
    // first arrow stays at the origin, so the far one alone is moved; it does not exist yet while
    // the bar is being created.
    case WM_WINDOWPOSCHANGED: {
      RECT rc;
      GetClientRect(bar, &rc);
      r->width = rc.right;
      r->height = rc.bottom;
      HWND arrow = GetDlgItem(bar, kArrowDownId);
      if (arrow) {
        if (Vertical(*r)) {
          SetWindowPos(arrow, nullptr, 0, r->height - kArrow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
          SetWindowPos(arrow, nullptr, r->width - kArrow, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
      }
      break;
    }
    case WM_ENABLE:
      // A disabled bar is redrawn with a thumb that fills the track.
      r->enabled = static_cast<std::int32_t>(wparam);
      ScrollBarRedraw(bar);
      break;
    default:
      break;
  }
  return DefWindowProcA(bar, msg, wparam, lparam);
}

}  // namespace

// A page gives a proportional thumb, no page a fixed one of 16, and a disabled bar one as long as
// the track. Length 200 leaves a track of 168; with range 0 to 99 and page 25 the span is 125 and
// the thumb 168 * 25 / 125 = 33. The result is at least 8, so there is something left to grab.
int ScBar_ThumbLength(const ScBarRecord& r, int length) {
  const int track = length - 2 * kArrow;
  long long thumb;
  if (!r.enabled) {
    thumb = track;
  } else if (r.page > 0) {
    // Widened before subtracting, so that extreme limits do not overflow an int.
    const long long span = static_cast<long long>(r.maximum) - r.minimum + r.page + 1;
    thumb = span > 0 ? static_cast<long long>(track) * r.page / span : track;
  } else {
    thumb = kArrow;
  }
  return static_cast<int>(std::max<long long>(thumb, kMinThumb));
}

// Spreads the range over the room the thumb leaves free. In the same example the room is 135, so
// position 50 gives 16 + 135 * 50 / 99 = 84. An empty range or no room puts the thumb against the
// first arrow.
int ScBar_ThumbStart(const ScBarRecord& r, int length) {
  const long long range = static_cast<long long>(r.maximum) - r.minimum;
  const long long room = length - 2 * kArrow - ScBar_ThumbLength(r, length);
  if (range <= 0 || room <= 0) return kArrow;
  return kArrow + static_cast<int>(room * std::llabs(r.position) / range);
}

// The way back from pixels to a position, for drags. Both directions round down, so they need not
// meet: the start 84 from position 50 gives 68 * 99 / 135 = 49.
int ScBar_PositionAt(const ScBarRecord& r, int length, int thumb_start) {
  const long long room = length - 2 * kArrow - ScBar_ThumbLength(r, length);
  if (room <= 0) return r.minimum;
  const long long range = static_cast<long long>(r.maximum) - r.minimum;
  const long long pos = (static_cast<long long>(thumb_start) - kArrow) * range / room;
  return static_cast<int>(std::clamp<long long>(pos, r.minimum, r.maximum));
}

ATOM ScBar_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = ScBar_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SCBAR_CLASS;
  return RegisterClassA(&wc);
}

int ScBar_Create(HWND* out, std::uint32_t style, int x, int y, int width, int height, HWND parent, int id,
                 HWND notify) {
  if (out) *out = nullptr;
  // Created without WS_VISIBLE, so it is not painted before the record below is filled in;
  // ShowWindow follows at the end.
  HWND bar = CreateWindowExA(0, SCBAR_CLASS, "", WS_CHILD | WS_CLIPCHILDREN, x, y, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(id))), nullptr, nullptr);
  if (!bar) return -1;
  ScBarRecord* r = ScrollBarRecord(bar);
  if (!r) {
    DestroyWindow(bar);
    return -1;
  }
  r->style = style;
  r->notify = notify;
  r->width = width;
  r->height = height;
  r->minimum = 0;
  r->maximum = 99;
  r->position = 0;
  r->enabled = 1;
  // No page yet, hence the fixed thumb until ScBar_SetPage gets a positive value.
  r->page = -1;
  const bool vertical = Vertical(*r);
  const char* first = vertical ? "system\\scrl_up.v12" : "system\\scrl_lft.v12";
  const char* second = vertical ? "system\\scrl_dwn.v12" : "system\\scrl_rig.v12";
  HWND up = IconWnd_Create(0, 0, bar, kArrowUpId, bar, 1, 0, 0, ICONWND_KIND_V12, first, first, first, first);
  HWND down = vertical ? IconWnd_Create(0, height - kArrow, bar, kArrowDownId, bar, 1, 0, 0, ICONWND_KIND_V12, second,
                                        second, second, second)
                       : IconWnd_Create(width - kArrow, 0, bar, kArrowDownId, bar, 1, 0, 0, ICONWND_KIND_V12, second,
                                        second, second, second);
  // An arrow that could not be made is tolerated: the bar still opens and works by its track and
  // thumb.
  if (up) IconWnd_SetRepeat(up, 1);
  if (down) IconWnd_SetRepeat(down, 1);
  ShowWindow(bar, SW_SHOW);
  if (out) *out = bar;
  return 0;
}

// A position outside the range is refused with 0, not clamped, so a caller that changes both must
// set the range first. The notify window is not told.
int ScBar_SetPos(HWND bar, int position, int redraw) {
  ScBarRecord* r = ScrollBarRecord(bar);
  if (!r || position < r->minimum || position > r->maximum) return 0;
  r->position = position;
  if (redraw) ScrollBarRedraw(bar);
  return 1;
}

int ScBar_SetRange(HWND bar, int minimum, int maximum, int redraw) {
  ScBarRecord* r = ScrollBarRecord(bar);
  if (!r) return 0;
  r->minimum = minimum;
  r->maximum = maximum;
  // Pulls the position into the new range: 80 becomes 50 when the maximum drops to 50. The notify
  // window gets no message about it, so a caller that depends on the position has to read it
  // again.
  if (r->position < minimum) {
    r->position = minimum;
  } else if (r->position > maximum) {
    r->position = maximum;
  }
  if (redraw) ScrollBarRedraw(bar);
  return 1;
}

// Changes the thumb's length but not the position; zero or less returns to the fixed thumb.
int ScBar_SetPage(HWND bar, int page, int redraw) {
  ScBarRecord* r = ScrollBarRecord(bar);
  if (!r) return 0;
  r->page = page;
  if (redraw) ScrollBarRedraw(bar);
  return 1;
}

// Returns 0 and leaves the output alone when the window is not such a bar. As in the two getters
// below, a null output pointer is allowed.
int ScBar_GetPos(HWND bar, int* position) {
  const ScBarRecord* r = ScrollBarRecord(bar);
  if (!r) return 0;
  if (position) *position = r->position;
  return 1;
}

int ScBar_GetRange(HWND bar, int* minimum, int* maximum) {
  const ScBarRecord* r = ScrollBarRecord(bar);
  if (!r) return 0;
  if (minimum) *minimum = r->minimum;
  if (maximum) *maximum = r->maximum;
  return 1;
}

int ScBar_GetPage(HWND bar, int* page) {
  const ScBarRecord* r = ScrollBarRecord(bar);
  if (!r) return 0;
  // Still -1 if no page was ever set.
  if (page) *page = r->page;
  return 1;
}
