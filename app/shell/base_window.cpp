/*
 * Runs the base window, the area of the main frame in which the screens' frames lie, and lays out
 * what surrounds it: the shortcut bar and the two scroll bars. Frames report being created, moved
 * or closed by WM_COMMAND; the base window keeps them in its BaseRecord and measures them again in
 * Base_UpdateScrollBars, which makes or drops bars. A changed bar resizes the base window, and the
 * WM_SIZE from that starts a nested measure. Scroll positions live in the BaseRecord, while each
 * bar's handle stands both there and in the main frame's FrameRecord, so the two must change
 * together.
 */
#include "app/shell/base_window.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>

#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_bar.h"
#include "media/display.h"
#include "platform/resources.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

RECT BaseClientRect;
RECT ShortcutBarClientRect;

namespace {

constexpr int kIcon = 48;
constexpr int kVScrollId = 2000;
constexpr int kHScrollId = 2001;

// Turns a scroll command into a signed distance d, cuts it to the bar's range and moves the
// contents by -d. At position 90 with an upper end of 100, a line down asks for 16 and gets 10.
void Scroll(HWND base, BaseRecord& r, bool vertical, WPARAM wparam) {
  HWND bar = vertical ? r.vscroll : r.hscroll;
  int lo = 0, hi = 0;
  if (!ScBar_GetRange(bar, &lo, &hi)) return;
  RECT rc;
  GetClientRect(base, &rc);
  const int extent = vertical ? rc.bottom - rc.top : rc.right - rc.left;
  // A reference, so the new position is written straight into the record.
  std::int32_t& p = vertical ? r.vpos : r.hpos;
  int d;
  switch (LOWORD(wparam)) {
    case SCBAR_LINE_UP:
      d = -16;
      break;
    case SCBAR_LINE_DOWN:
      d = 16;
      break;
    case SCBAR_PAGE_UP:
      d = -(extent / 2);
      break;
    case SCBAR_PAGE_DOWN:
      d = extent / 2;
      break;
    case SCBAR_THUMB:
      // The thumb command carries the wanted position in its high word; subtracting the present
      // one gives the distance.
      d = static_cast<short>(HIWORD(wparam)) - p;
      break;
    case SCBAR_TOP:
      d = -p;
      break;
    case SCBAR_BOTTOM:
      d = hi - p;
      break;
    default:
      return;
  }
  if (p + d >= hi) d = hi - p;
  if (lo >= p + d) d = lo - p;
  if (d == 0) return;
  p = std::clamp(p + d, lo, hi);
  ScBar_SetPos(bar, p, 1);
  if (vertical) {
    // SW_SCROLLCHILDREN moves the frames along with the background, so their window positions
    // already contain the scrolling. Base_UpdateScrollBars adds the position back for that reason.
    ScrollWindowEx(base, 0, -d, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  } else {
    ScrollWindowEx(base, -d, 0, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  }
  UpdateWindow(base);
}

void BaseWindowPaint(HWND base, const BaseRecord& r, HDC dc) {
  RECT rc;
  GetClientRect(base, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  HPALETTE old_palette = DisplayInfo.palette ? SelectPalette(dc, DisplayInfo.palette, FALSE) : nullptr;
  if (old_palette) RealizePalette(dc);
  // The bitmap is loaded for each paint and deleted at its end; between paints the record keeps
  // only its id and size.
  HBITMAP tile = r.tile ? static_cast<HBITMAP>(LoadImageA(DisplayInfo.instance, MAKEINTRESOURCEA(r.tile),
                                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
                        : nullptr;
  // The size test also keeps the remainders below from dividing by zero.
  if (!tile || r.tile_width <= 0 || r.tile_height <= 0) {
    HBRUSH brush = CreateSolidBrush(RGB(122, 146, 254));
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
  } else {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, tile);
    const int tw = r.tile_width, th = r.tile_height;
    // The pattern scrolls with the contents. With w = 200, tw = 64 and hpos = 70, ox is 6 and cols
    // is 3 + 1 + 1 = 5, with tiles at -6, 58, 122, 186 and 250. The last one falls outside and is
    // clipped: the count may be one too high but leaves no gap.
    const int ox = r.hpos % tw, oy = r.vpos % th;
    const int cols = w / tw + (w % tw ? 1 : 0) + (ox ? 1 : 0);
    const int rows = h / th + (h % th ? 1 : 0) + (oy ? 1 : 0);
    for (int i = 0; i < rows; ++i) {
      // The first row is cut in the source bitmap and drawn from y = 0, whereas the first column
      // starts at a negative x and is cut by the window's edge.
      const int y = i == 0 ? 0 : i * th - oy;
      const int height = i == 0 ? th - oy : th;
      const int src_y = i == 0 ? oy : 0;
      for (int j = 0; j < cols; ++j) {
        BitBlt(dc, j * tw - ox, y, tw, height, mem, 0, src_y, SRCCOPY);
      }
    }
    // The tile must be out of the memory DC before it is deleted, as GDI does not delete a bitmap
    // that is still selected.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  if (tile) DeleteObject(tile);
  if (old_palette) SelectPalette(dc, old_palette, FALSE);
}

void OnCommand(HWND base, BaseRecord& r, WPARAM wparam, LPARAM lparam) {
  HWND frame = reinterpret_cast<HWND>(lparam);
  switch (LOWORD(wparam)) {
    case FRAME_NOTIFY_CREATED:
      // A frame that finds the array full is not listed and so does not count in the measure.
      if (r.frame_count < std::size(r.frames)) r.frames[r.frame_count++] = frame;
      Base_UpdateScrollBars(base, 1);
      break;
    // The frame leaves the list before the measure, so it no longer counts even if its window
    // still exists. The later ones move up in order; a frame that was not listed changes nothing.
    case FRAME_NOTIFY_CLOSING: {
      auto* end = r.frames + r.frame_count;
      auto* it = std::find(r.frames, end, frame);
      if (r.frame_count == 0 || it == end) return;
      std::copy(it + 1, end, it);
      r.frames[--r.frame_count] = nullptr;
      Base_UpdateScrollBars(base, 1);
      break;
    }
    case FRAME_NOTIFY_MOVED:
      Base_UpdateScrollBars(base, 1);
      break;
    default:
      break;
  }
}

// The record lives from WM_CREATE to WM_DESTROY. Messages outside that span find no record and go
// to DefWindowProcA, which is why the first switch handles creation and destruction before the
// null test.
LRESULT CALLBACK Base_WndProc(HWND base, UINT msg, WPARAM wparam, LPARAM lparam) {
  BaseRecord* r = Base_Record(base);
  switch (msg) {
    case WM_CREATE: {
      auto* record = new (std::nothrow) BaseRecord{};
      // Returning -1 makes CreateWindowExA fail, and Base_Create then returns -1.
      if (!record) return -1;
      SetWindowLongPtrA(base, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
      return 0;
    }
    case WM_DESTROY:
      delete r;
      SetWindowLongPtrA(base, GWLP_USERDATA, 0);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since BaseWindowPaint covers the whole client area and
      // erasing first would only add flicker.
      return 1;
    default:
      break;
  }
  if (!r) return DefWindowProcA(base, msg, wparam, lparam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(base, &ps);
      BaseWindowPaint(base, *r, dc);
      EndPaint(base, &ps);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == FRAME_NOTIFY_CREATED || LOWORD(wparam) == FRAME_NOTIFY_CLOSING ||
          LOWORD(wparam) == FRAME_NOTIFY_MOVED) {
        OnCommand(base, *r, wparam, lparam);
        return 0;
      }
      break;
    case WM_SIZE:
      // Also reached from inside Base_UpdateScrollBars, when Frame_PlaceBase changes the window's
      // size.
      Base_UpdateScrollBars(base, 0);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(base, *r, msg == WM_VSCROLL, wparam);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(base, msg, wparam, lparam);
}

}  // namespace

// The class is checked before the user data is read, so a handle of another class gives null and
// not a foreign pointer. It is null as well before WM_CREATE has stored the record.
BaseRecord* Base_Record(HWND base) {
  if (!Wnd_IsClass(base, BASE_CLASS)) return nullptr;
  return reinterpret_cast<BaseRecord*>(GetWindowLongPtrA(base, GWLP_USERDATA));
}

int Base_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = Base_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = BASE_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Base_Create(WindowHolder* holder, HWND main_frame) {
  RECT area;
  Frame_GetClientArea(main_frame, &area);
  // The menu argument is the child's id here; Frame_PlaceBase finds the window again by BASE_ID.
  // It is created hidden and shown once the bars are settled.
  HWND base = CreateWindowExA(0, BASE_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, area.left, area.top,
                              area.right - area.left, area.bottom - area.top, main_frame,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(BASE_ID)), DisplayInfo.instance, nullptr);
  if (!base) return -1;
  if (holder) *holder = WindowHolder{base, nullptr};
  if (Base_UpdateScrollBars(base, 1) != 0) return -1;
  ShowWindow(base, SW_SHOW);
  GetClientRect(base, &BaseClientRect);
  return 0;
}

// Loads the bitmap just to learn its size. If it cannot be loaded the size stays 0, the paint
// falls back to the plain colour, and the result is still 0. No repaint is asked for here.
int Base_SetPicture(HWND base, int bitmap_id) {
  BaseRecord* r = Base_Record(base);
  if (!r) return -1;
  r->tile = bitmap_id;
  HBITMAP tile = static_cast<HBITMAP>(
      LoadImageA(DisplayInfo.instance, MAKEINTRESOURCEA(bitmap_id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  r->tile_width = r->tile_height = 0;
  if (tile) {
    BITMAP bm{};
    GetObjectA(tile, sizeof bm, &bm);
    r->tile_width = bm.bmWidth;
    r->tile_height = bm.bmHeight;
    DeleteObject(tile);
  }
  return 0;
}

int Base_UpdateScrollBars(HWND base, int redraw) {
  BaseRecord* r = Base_Record(base);
  if (!r) return -1;
  HWND main = GetParent(base);
  // A minimised main frame has no client area: there is nothing to scroll.
  // A bar made for that empty area would stand when the frame is restored,
  // and with the screens filling the base window exactly (as during a
  // match) the two bars would then take turns without end: each one's 16
  // pixels make the other needed.
  if (main && IsIconic(main)) return 0;
  // Placing the bars sizes the base window again, which measures again
  // (WM_SIZE): a bar made there may call for the other one, and a third
  // measure finds both; deeper than that nothing changes any more.
  static int depth = 0;
  // Up to three nested calls measure; a fourth returns at once.
  if (depth >= 3) return 0;
  struct Depth {
    Depth() { ++depth; }
    // The destructor lowers the count on every way out of the function.
    ~Depth() { --depth; }
  } nested;
  RECT rc;
  GetClientRect(base, &rc);
  const int W = rc.right - rc.left, H = rc.bottom - rc.top;
  // Starting from the client edge keeps the range's end from falling below the present position.
  // After a frame closes at vpos 60, the range is at least 0 to 60, so the user can still scroll
  // back.
  int right = rc.right, bottom = rc.bottom;
  for (std::uint32_t i = 0; i < r->frame_count; ++i) {
    RECT fr;
    if (!r->frames[i] || !GetWindowRect(r->frames[i], &fr)) continue;
    // Converts the rectangle's two corners from screen to base client coordinates.
    MapWindowPoints(nullptr, base, reinterpret_cast<POINT*>(&fr), 2);
    right = std::max<int>(right, fr.right);
    bottom = std::max<int>(bottom, fr.bottom);
  }
  bool changed = false;
  if (r->vscroll) {
    // The contents' full height is the scrolled distance plus the lowest visible edge. In a client
    // 400 high, a frame ending at 500 gives a range of 100; scrolled by 60 it ends at 440, and 60
    // + 440 - 400 is 100 again. The bar therefore goes only when the position is 0 and nothing
    // sticks out.
    if (r->vpos + bottom > rc.bottom) {
      ScBar_SetRange(r->vscroll, 0, r->vpos + bottom - rc.bottom, 0);
      ScBar_SetPage(r->vscroll, H, redraw);
    } else {
      Frame_DestroyScrollBar(main, 1);
      r->vscroll = nullptr;
      r->vpos = 0;
      changed = true;
    }
  } else if (bottom > rc.bottom) {
    HWND bar = nullptr;
    // Success with a null bar means the main frame already had one, so both are tested.
    if (Frame_CreateScrollBar(main, &bar, base, 1) == 0 && bar) {
      r->vscroll = bar;
      ScBar_SetRange(bar, 0, r->vpos + bottom - rc.bottom, 0);
      ScBar_SetPage(bar, H, redraw);
      changed = true;
    }
  }
  if (r->hscroll) {
    if (r->hpos + right > rc.right && H > 0) {
      ScBar_SetRange(r->hscroll, 0, right - rc.right + r->hpos, 0);
      ScBar_SetPage(r->hscroll, W, redraw);
    } else {
      Frame_DestroyScrollBar(main, 0);
      r->hscroll = nullptr;
      r->hpos = 0;
      // Only a bar made or dropped counts as a change; a new range alone does not lay the windows
      // out again.
      changed = true;
    }
  } else if (right > rc.right && H > 16) {
    HWND bar = nullptr;
    if (Frame_CreateScrollBar(main, &bar, base, 0) == 0 && bar) {
      r->hscroll = bar;
      ScBar_SetRange(bar, 0, right - rc.right + r->hpos + 14, 0);
      ScBar_SetPage(bar, W, redraw);
      changed = true;
    }
  }
  // The base window is placed first: its WM_SIZE may make or drop the other bar, and the bars
  // placed afterwards are then the final ones.
  if (changed) {
    Frame_PlaceBase(main);
    Frame_PlaceScrollBars(main);
  }
  return 0;
}

int Base_GetScrollPos(HWND base, int* out, int vertical) {
  const BaseRecord* r = Base_Record(base);
  if (!r || !out) return -1;
  *out = vertical ? r->vpos : r->hpos;
  return 0;
}

// Unlike Base_GetScrollPos, this has no error result: 0 also stands for a missing bar or a window
// that is not a base window.
int Base_ScrollOffset(HWND base, bool vertical) {
  const BaseRecord* r = Base_Record(base);
  if (!r) return 0;
  if (vertical) return r->vscroll ? r->vpos : 0;
  return r->hscroll ? r->hpos : 0;
}

int Shortcut_IconCount(HWND bar) {
  int count = 0;
  return Shortcut_GetCount(bar, &count) == 0 ? count : 0;
}

// Gives an empty strip below the caption unless a docked bar with icons is there. In a band 640
// wide, (640 - 12) / 48 puts 13 icons in a row, so 14 icons need one more row and the strip is 96
// high. It ends at least 2 pixels above the client's bottom.
void Frame_GetShortcutRowsRect(HWND frame, RECT* out) {
  RECT band, rc;
  Frame_GetCaptionRect(frame, &band);
  GetClientRect(frame, &rc);
  *out = RECT{band.left, band.bottom, band.right, band.bottom};
  HWND bar = GetDlgItem(frame, SHORTCUT_BAR_ID);
  const FrameRecord* r = Frame_Record(frame);
  if (!bar || !r || !(r->flags & FRAME_DOCKED)) return;
  const int n = Shortcut_IconCount(bar);
  if (n == 0) return;
  const int per_row = (band.right - band.left - 12) / kIcon;
  const int more_rows = per_row != 0 ? (n - 1) / per_row : 0;
  out->bottom = band.bottom + kIcon * more_rows + kIcon;
  out->bottom = std::min<LONG>(out->bottom, rc.bottom - 2);
}

void Frame_PlaceShortcutBar(HWND frame) {
  HWND bar = GetDlgItem(frame, SHORTCUT_BAR_ID);
  if (!bar) return;
  RECT rows;
  Frame_GetShortcutRowsRect(frame, &rows);
  SetWindowPos(bar, nullptr, rows.left, rows.top, rows.right - rows.left, rows.bottom - rows.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Falls back to the data window in a frame without a base window; the shortcut rows are then left
// out. With rows present, the top moves up one pixel to overlap them.
void Frame_PlaceBase(HWND frame) {
  HWND base = GetDlgItem(frame, BASE_ID);
  HWND target = base ? base : GetDlgItem(frame, DATA_WINDOW_ID);
  if (!target) return;
  RECT area, rows{0, 0, 0, 0};
  Frame_GetClientArea(frame, &area);
  if (base) Frame_GetShortcutRowsRect(frame, &rows);
  const int band = rows.bottom - rows.top;
  area.top += band;
  if (band > 0) area.top -= 1;
  SetWindowPos(target, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top + 1,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int Frame_CreateScrollBar(HWND frame, HWND* out, HWND notify, int vertical) {
  FrameRecord* r = Frame_Record(frame);
  if (out) *out = nullptr;
  if (!r) return -1;
  HWND& field = vertical ? r->vscroll : r->hscroll;
  // An existing bar is success too, but out stays null, which tells the caller that nothing new
  // was made.
  if (field) return 0;
  HWND bar = nullptr;
  // Created without a size; Frame_PlaceScrollBars gives it its place and shows it.
  if (ScBar_Create(&bar, vertical ? SCBAR_VERTICAL : SCBAR_HORIZONTAL, 0, 0, 0, 0, frame,
                   vertical ? kVScrollId : kHScrollId, notify) != 0) {
    return -1;
  }
  field = bar;
  if (out) *out = bar;
  return 0;
}

int Frame_DestroyScrollBar(HWND frame, int vertical) {
  FrameRecord* r = Frame_Record(frame);
  if (!r) return -1;
  HWND& field = vertical ? r->vscroll : r->hscroll;
  if (field) DestroyWindow(field);
  field = nullptr;
  return 0;
}

// The last argument is 1 for the horizontal bar, the reverse of the vertical argument of
// Frame_CreateScrollBar. Where both bars exist, each gives up 16 pixels so that they do not
// overlap in the corner.
void Frame_GetScrollBarRect(HWND frame, RECT* out, int horizontal) {
  RECT c, a;
  GetClientRect(frame, &c);
  Frame_GetClientArea(frame, &a);
  const FrameRecord* r = Frame_Record(frame);
  if (horizontal) {
    *out = RECT{c.left + 2, c.bottom - 18, c.right - 2, c.bottom - 2};
    if (r && r->vscroll) out->right -= 16;
  } else {
    *out = RECT{a.right + 1, a.top - 1, a.right + 17, c.bottom - 2};
    if (r && r->hscroll) out->bottom -= 16;
  }
}

void Frame_PlaceScrollBars(HWND frame) {
  const FrameRecord* r = Frame_Record(frame);
  if (!r) return;
  if (r->hscroll) {
    RECT rc;
    Frame_GetScrollBarRect(frame, &rc, 1);
    SetWindowPos(r->hscroll, nullptr, rc.left, rc.top, rc.right - rc.left, 16, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(r->hscroll, SW_SHOWNA);
  }
  if (r->vscroll) {
    RECT rc, rows;
    Frame_GetScrollBarRect(frame, &rc, 0);
    Frame_GetShortcutRowsRect(frame, &rows);
    // The vertical bar starts below the docked shortcut rows.
    rc.top += rows.bottom - rows.top;
    SetWindowPos(r->vscroll, nullptr, rc.left, rc.top, 16, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(r->vscroll, SW_SHOWNA);
  }
}

// The flag must change before Frame_PlaceBase, which reads it through Frame_GetShortcutRowsRect.
// The bar itself is not moved here.
int Frame_SetShortcutDocked(HWND frame, int docked, int redraw) {
  FrameRecord* r = Frame_Record(frame);
  if (!r) return -1;
  if (docked) {
    r->flags |= FRAME_DOCKED;
  } else {
    r->flags &= ~FRAME_DOCKED;
  }
  Frame_PlaceBase(frame);
  if (redraw) {
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
  }
  return 0;
}

// The bar must have its new parent before the docking, since the rows are found through GetDlgItem
// on the main frame, and before the floating frame is destroyed, since that destroys its children.
void Shortcut_DockBack(HWND floating) {
  HWND bar = GetDlgItem(floating, SHORTCUT_BAR_ID);
  HWND main = MainFrame.frame;
  if (!bar || !main) return;
  ShowWindow(bar, SW_HIDE);
  SetParent(bar, main);
  Frame_SetShortcutDocked(main, 1, 1);
  Frame_PlaceShortcutBar(main);
  DestroyWindow(floating);
  ShowWindow(bar, SW_SHOW);
}

// Edits pos in place so that a resized floating frame fits whole icons: 4 pixels of width and 25
// of height are not icon space. Sizes go to the nearest icon: a width of 120 becomes 100 (two
// icons), 130 becomes 148 (three).
LRESULT Shortcut_SnapFloatingFrame(HWND frame, const FrameRecord& r, WINDOWPOS* pos) {
  if (!(r.flags & FRAME_DOCKED) || !pos) return 0;
  HWND bar = GetDlgItem(frame, SHORTCUT_BAR_ID);
  const int h = r.last_hit;
  if (!bar || h == HTCAPTION) return 0;
  const int rw = (pos->cx - 4) % kIcon;
  if (rw < 24) {
    pos->cx -= rw;
    // When the left or top edge is dragged, the position moves too, so the opposite edge stays
    // still.
    if (h == HTLEFT) pos->x += rw;
  } else {
    pos->cx += kIcon - rw;
    if (h == HTLEFT) pos->x -= kIcon - rw;
  }
  const int rh = (pos->cy - 25) % kIcon;
  if (rh < 24) {
    pos->cy -= rh;
    if (h == HTTOP) pos->y += rh;
  } else {
    pos->cy += kIcon - rh;
    if (h == HTTOP) pos->y -= kIcon - rh;
  }
  // 52 by 73 is the size for a single icon.
  if (pos->cx < 52 || pos->cy < 73) return 0;
  const int n = Shortcut_IconCount(bar);
  if (h == HTLEFT || h == HTRIGHT) {
    // A side drag fixes the width and the icon count gives the height: 10 icons at width 196 stand
    // four to a row, in three rows, 169 high.
    const int per_row = (pos->cx - 4) / kIcon;
    if (per_row > 0) pos->cy = ((n - 1) / per_row) * kIcon + 73;
    return 0;
  }
  const int rows = (pos->cy - 25) / kIcon;
  if (rows <= 0) return 0;
  // Otherwise the height fixes the rows and the width follows; leftover icons get rows of their
  // own. 11 icons in 4 rows give 2 per row and 3 left over, which add 1 full row and 1 partial
  // one, 6 in all.
  const int per_row = n / rows;
  pos->cx = per_row * kIcon + 4;
  if (n % rows != 0 && per_row != 0) {
    const int k = (n % rows) / per_row;
    pos->cy += kIcon * k;
    if (h == HTTOP) pos->y -= kIcon * k;
    if ((n % rows) % per_row != 0) {
      pos->cy += kIcon;
      if (h == HTTOP) pos->y -= kIcon;
    }
  }
  pos->y = std::max(pos->y, 0);
  return 0;
}

// Clears the two stored rectangles; windows and their records are not touched.
void Base_ResetState() {
  BaseClientRect = RECT{0, 0, 0, 0};
  ShortcutBarClientRect = RECT{0, 0, 0, 0};
}
