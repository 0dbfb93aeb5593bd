/*
 * Implements a grid window that shows records as rows of picture and text cells, with a clickable
 * header, frozen columns at the left, its own scroll bars and dragging of rows to other grids.
 * Pvlist_Register must run before Pvlist_Create; the window's record then hangs on GWLP_USERDATA
 * from WM_CREATE to WM_DESTROY, and WindowOf fetches it. Each row holds a private copy of its
 * record, which is painted and sorted, and the address it came from, which serves to find, reload
 * and move it. Layout flows one way: client size and bars give the area, the area gives bar ranges
 * and header positions, and painting repeats that chain before composing the page. Mouse handlers
 * work on row flags and tell the owner window through messages, some of which may change the grid
 * before they return.
 */
#include "app/shell/pvlist.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/memory.h"
#include "media/palette.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/resources.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

// Shared by all grids: set when a press in one of them turns into a drag, cleared at the next left
// press, at the release that ends the press and when a grid is created.
std::uint8_t PvlistDragActive = 0;

namespace {

constexpr int kRow = PVLIST_ROW_HEIGHT;
constexpr int kBar = PVLIST_BAR;
constexpr int kHeaderHeight = 16;
// Measured on each axis by itself: a move of (16, 0) starts a drag, a move of (15, 15) does not.
constexpr int kDragDistance = 16;
constexpr int kHBarId = 1;
constexpr int kVBarId = 2;
constexpr WORD kCursorOverRow = 379;
constexpr WORD kCursorPressed = 380;
constexpr WORD kCursorDragging = 381;
constexpr WORD kCornerBitmap = 203;

// The window's record: the plain state first, then what only the window
// itself holds (its drawing pages and fonts).
struct PvlistWindow {
  // Pvlist_GetState hands this part out as a plain copy, but the row array and the bar handles in
  // it still belong to the window.
  PvlistState s;
  DibSurface page;     // the client area, composed on every paint
  DibSurface scratch;  // one 20-pixel strip
  // Size of the page that was last created successfully; 0 means there is no page to paint on, and
  // PvlistPaint then draws nothing.
  int pageWidth = 0, pageHeight = 0;
  // Only grows while the window lives; 0 after a failed creation keeps the row loop of PvlistPaint
  // from running.
  int scratchWidth = 0;
  HFONT font12 = nullptr;
  HFONT font16 = nullptr;
};

// Gives null for a null or destroyed handle, for a window of another class, and for a grid whose
// record is not set yet or already cleared. The mouse handlers therefore also use it after a
// SendMessage to learn whether the owner destroyed the grid meanwhile.
PvlistWindow* WindowOf(HWND grid) {
  if (!grid || !IsWindow(grid)) return nullptr;
  char name[32] = {};
  GetClassNameA(grid, name, sizeof name);
  if (strcasecmp(name, PVLIST_CLASS) != 0) return nullptr;
  return reinterpret_cast<PvlistWindow*>(GetWindowLongPtrA(grid, GWLP_USERDATA));
}

// The header entry's command holds the column id, and widths are looked up by id. The position
// must lie below header.count, as nothing is checked here; CellWidth is the lookup that checks its
// arguments.
int ColumnWidth(const PvlistState& s, int position) {
  const int id = s.header.entries[position].command;
  return PvlistColumnWidths[s.columnSet][id];
}

// ---- Colours of the game palette in use

struct Colours {
  int white, black, fill, light, header, headerLit, headerLitEdge, headerEdge, background;
};

// Searches only the game's own part of the palette by squared distance, so the result always lies
// in COLOUR_GAME_FIRST..COLOUR_GAME_LAST. For a request of (219, 219, 219) an entry (220, 218,
// 219) has distance 1 + 1 + 0 = 2. On a tie the lower index stays, because only a smaller distance
// replaces it.
int Nearest(int r, int g, int b) {
  int best = COLOUR_GAME_FIRST;
  long best_d = -1;
  for (int i = COLOUR_GAME_FIRST; i <= COLOUR_GAME_LAST; ++i) {
    const RGBQUAD& q = GamePalette[static_cast<std::size_t>(i)];
    const long dr = q.rgbRed - r, dg = q.rgbGreen - g, db = q.rgbBlue - b;
    const long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// The indexes are looked up again for each paint, so they follow whatever palette is loaded at
// that time. PVS_WHITE wins over PVS_LIGHT when both are set.
Colours ColoursFor(std::uint32_t style) {
  Colours c;
  c.white = Nearest(255, 255, 255);
  c.black = Nearest(0, 0, 0);
  c.fill = Nearest(219, 219, 219);
  c.light = Nearest(238, 238, 238);
  c.header = Nearest(53, 53, 53);
  c.headerLit = Nearest(134, 47, 179);
  c.headerLitEdge = Nearest(192, 186, 227);
  c.headerEdge = c.fill;
  c.background = (style & PVS_WHITE) ? c.white : ((style & PVS_LIGHT) ? Nearest(172, 172, 172) : Nearest(128, 128, 128));
  return c;
}

// ---- Pixels

void Fill(const ImageView& v, int x, int y, int w, int h, int colour) {
  // The view's x, y, width and height act as a clip rectangle, while pixel addresses still count
  // from the start of the buffer. With a clip of x = 50, width = 100, a call with x = 40, w = 30
  // writes columns 50 to 69. The clip must lie inside the buffer, and a pixel is one byte, a
  // palette index.
  int l = x < v.x ? v.x : x, t = y < v.y ? v.y : y;
  int r = x + w > v.x + v.width ? v.x + v.width : x + w;
  int b = y + h > v.y + v.height ? v.y + v.height : y + h;
  if (l >= r || t >= b || !v.pixels) return;
  for (int row = t; row < b; ++row) {
    std::memset(v.pixels + static_cast<std::ptrdiff_t>(row) * v.stride + l, colour, static_cast<std::size_t>(r - l));
  }
}

// A one-pixel frame: top and left in `first`, bottom and right in `second`.
void Frame(const ImageView& v, int x, int y, int w, int h, int first, int second) {
  // The `second` edges are drawn last, so the bottom-left and top-right corner pixels take that
  // colour.
  Fill(v, x, y, w, 1, first);
  Fill(v, x, y, 1, h, first);
  Fill(v, x, y + h - 1, w, 1, second);
  Fill(v, x + w - 1, y, 1, h, second);
}

const Picture* Pict(int id) { return id >= 0 && id < PVP_COUNT ? PvlistPicts.pictures[id].get() : nullptr; }

// A picture that is not loaded or a frame out of range draws nothing, so callers can pass on what
// Pvlist_FormatCell gave without checking it.
void DrawFrameAt(const ImageView& v, int picture, int frame, int x, int y) {
  const Picture* p = Pict(picture);
  if (!p || frame < 0 || frame >= Pict_FrameCount(*p)) return;
  Pict_DrawClipped(*p, &v, &v, x, y, static_cast<std::uint16_t>(frame));
}

// Gives 0 for a picture or frame that does not exist; the centring sums still work, and
// DrawFrameAt then skips the picture.
int FrameW(int picture, int frame) {
  const Picture* p = Pict(picture);
  return p && frame >= 0 && frame < Pict_FrameCount(*p) ? Pict_GetFrameWidth(*p, frame) : 0;
}
int FrameH(int picture, int frame) {
  const Picture* p = Pict(picture);
  return p && frame >= 0 && frame < Pict_FrameCount(*p) ? Pict_GetFrameHeight(*p, frame) : 0;
}

// The fonts are created on first use and shared by all grids, so a caller must not delete one. Any
// height other than 10 and 12 lands in the third slot, whose font keeps the height it was first
// asked for.
HFONT SharedFont(int height) {
  static HFONT font10 = nullptr, font12 = nullptr, font16 = nullptr;
  HFONT& f = height == 10 ? font10 : height == 12 ? font12 : font16;
  if (!f) f = Font_Create(-height, 0);
  return f;
}

// The previous font is selected back, so the device context never keeps a shared font after the
// measurement.
int LineWidth(HDC dc, HFONT font, const char* text) {
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(dc, old);
  return size.cx;
}

// A text cell holds one line: a text wider than its box loses its
// full-width spaces (a long full name written without the gap between
// family and given name), then takes the 10-pixel font, so that it never
// wraps into the rows above and below or runs into the next column.
HFONT FitOneLine(HDC dc, char* text, int width) {
  // The text is shortened in place, so the buffer must be writable; the write position never
  // overtakes the read position, as characters are only dropped.
  HFONT font = SharedFont(12);
  if (LineWidth(dc, font, text) <= width) return font;
  char* out = text;
  for (const char* in = text; *in;) {
    const auto c = static_cast<unsigned char>(in[0]);
    // Walks by whole Shift-JIS characters. A plain search for the bytes 81 40 would also hit
    // inside メ followed by @, which is 83 81 40, and tear the メ apart. A lead byte right before
    // the terminator counts as a single byte, so that the loop cannot step over the end of the
    // text.
    const bool lead = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && in[1];
    if (lead && c == 0x81 && static_cast<unsigned char>(in[1]) == 0x40) {
      in += 2;
      continue;
    }
    const int n = lead ? 2 : 1;
    for (int i = 0; i < n; ++i) *out++ = *in++;
  }
  *out = 0;
  if (LineWidth(dc, font, text) <= width) return font;
  return SharedFont(10);
}

// A null device context or an empty text is skipped, which lets a caller without a context still
// draw the pictures of a cell. The background mode is transparent, so the fill under the text
// stays visible.
void Text(HDC dc, HFONT font, int x, int y, int w, int h, const char* text, std::uint32_t flags) {
  if (!dc || !text || !text[0]) return;
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  Draw_TextBox(dc, x, y, w, h, text, flags);
  SelectObject(dc, old);
}

// The content of one cell into the view (pictures) and the device context
// (texts), both with the same origin.
void DrawContent(HDC dc, const ImageView& v, int x, int y, int w, int h, const void* record, int size, int set,
                 int id) {
  // When formatting fails, the cell keeps the background and edges the caller gives it and gets no
  // content.
  PvlistCell c;
  if (Pvlist_FormatCell(record, size, set, id, &c) != 0) return;
  switch (c.kind) {
    case PVC_PLATE:
      DrawFrameAt(v, c.picture, c.frame, x + (w - FrameW(c.picture, c.frame)) / 2,
                  y + (h - FrameH(c.picture, c.frame)) / 2);
      break;
    case PVC_PICTURE: {
      // A negative offset means right-aligned with one pixel left free: in a cell of width 60 a
      // frame of width 20 starts at x + 39 and ends at x + 58. Otherwise the offset counts from
      // the left edge.
      const int px = c.offset < 0 ? x + w - FrameW(c.picture, c.frame) - 1 : x + c.offset;
      DrawFrameAt(v, c.picture, c.frame, px, y + (h - FrameH(c.picture, c.frame)) / 2);
      break;
    }
    case PVC_AT_TOP: DrawFrameAt(v, c.picture, c.frame, x + c.offset, y); break;
    case PVC_GRADE:
      // Centres by the size of frame 0 and not of the frame drawn, so that all frames of a picture
      // start at the same corner even when their sizes differ.
      DrawFrameAt(v, c.picture, c.frame, x + (w - FrameW(c.picture, 0)) / 2, y + (h - FrameH(c.picture, 0)) / 2);
      break;
    case PVC_PICTTEXT: Draw_PictText(v, x, y, w, h, c.text, PICTFONT_BLACK | 4); break;
    case PVC_TEXT:
      // A negative offset selects a box with the same inset on both sides: width 60 and inset 3
      // give a text box of 54 pixels.
      if (c.offset < 0) {
        Text(dc, SharedFont(12), x + c.inset, y, w - 2 * c.inset, h, c.text, TEXT_SHADOW);
      } else if (dc) {
        // The shadow is a pixel to the right, and a few pixels of the cell
        // stay clear before its edge, so that the text never meets the next
        // column's picture.
        const int width = w - c.offset - 4;
        const HFONT font = FitOneLine(dc, c.text, width);
        Text(dc, font, x + c.offset, y, width, h, c.text, TEXT_SHADOW | 1);
      }
      break;
    case PVC_SPEED:
      Draw_PictText(v, x + 8, y, 0, h, c.text, PICTFONT_BLACK | 1);
      Text(dc, SharedFont(16), x + 32, y + 4, 10, 12, "Km/h", TEXT_BOLD | 1);
      break;
    case PVC_SCHOOL:
      DrawFrameAt(v, c.picture, c.frame, x + 2, y + (h - FrameH(c.picture, c.frame)) / 2);
      // Here the offset is the width of the text box, measured from the right edge of the cell:
      // with width 120 and offset 80 the text box runs from x + 40 to x + 120.
      Text(dc, SharedFont(12), x + w - c.offset, y, c.offset, h, c.text, TEXT_SHADOW);
      break;
    default: break;
  }
}

// Set and id are checked here because the drawing functions outside the grid's paint take them
// straight from the caller; 0 makes the drawing code skip the cell.
int CellWidth(int set, int id) {
  return set >= 0 && set < PVLIST_COLUMN_SETS && id >= 0 && id < PVLIST_COLUMN_IDS ? PvlistColumnWidths[set][id] : 0;
}

// Either light flag chooses the light fill; the grid passes the sorted column as one and the
// cursor as the other. `sunken` swaps the edge colours and marks a selected cell. The cell's width
// is returned, 0 when nothing was drawn.
int DrawCellOn(HDC dc, const ImageView& v, const Colours& k, int x, int y, bool light, bool sunken, bool light2,
               const void* record, int size, int set, int id) {
  const int w = CellWidth(set, id);
  if (w <= 0) return 0;
  Fill(v, x, y, w, kRow, light || light2 ? k.light : k.fill);
  if (sunken) {
    Frame(v, x, y, w, kRow, k.black, k.white);
  } else {
    Frame(v, x, y, w, kRow, k.white, k.black);
  }
  DrawContent(dc, v, x, y, w, kRow, record, size, set, id);
  return w;
}

// Draws several cells as one block with a single frame around them, as the frozen columns need. A
// highlighted strip is white inside and ignores `light`. The widths are summed first because the
// fill must lie under all the contents.
int DrawStripOn(HDC dc, const ImageView& v, const Colours& k, int x, int y, bool highlighted, bool light,
                const void* record, int size, int set, const int* ids, int count) {
  int width = 0;
  for (int i = 0; i < count; ++i) width += CellWidth(set, ids[i]);
  if (width <= 0) return 0;
  if (highlighted) {
    Fill(v, x + 1, y + 1, width - 2, kRow - 2, k.white);
  } else {
    Fill(v, x, y, width, kRow, light ? k.light : k.fill);
  }
  int cx = x;
  for (int i = 0; i < count; ++i) {
    const int w = CellWidth(set, ids[i]);
    DrawContent(dc, v, cx, y, w, kRow, record, size, set, ids[i]);
    cx += w;
  }
  // The frame comes after the contents, so a picture that touches the edge cannot cover it.
  if (highlighted) {
    Frame(v, x, y, width, kRow, k.black, k.white);
  } else {
    Frame(v, x, y, width, kRow, k.white, k.black);
  }
  return width;
}

// ---- Geometry

bool RuleCovers(std::uint32_t rule, int first, int last, int position) {
  // PVH_COLUMN looks only at `first`; PVH_RANGE includes both ends, so 2..4 covers positions 2, 3
  // and 4. Any other rule covers nothing.
  switch (rule) {
    case PVH_ROW: return true;
    case PVH_COLUMN: return position == first;
    case PVH_RANGE: return first <= position && position <= last;
    default: return false;
  }
}

// The frozen columns light up as one block, and `frozen` is their number, not a position. With two
// frozen columns a range 0..1 lights the block (2 <= 1 + 1) and so does 2..4, which starts right
// beside it, while 0..0 and 3..4 do not.
bool RuleCoversFrozen(std::uint32_t rule, int first, int last, int frozen) {
  switch (rule) {
    case PVH_ROW: return true;
    case PVH_COLUMN: return first < frozen;
    case PVH_RANGE: return first <= frozen && frozen <= last + 1;
    default: return false;
  }
}

// Header cells sit 21 pixels above the rows, and only the scrolling ones are moved by hOffset.
// With area.left 5, widths 40, 60 and 80, one frozen column and hOffset 30, the cells start at 5,
// 15 and 75. Needs a current area, and must run again whenever hOffset or the columns change.
void PlaceHeader(PvlistState& s) {
  int x = s.area.left;
  for (int i = 0; i < s.header.count; ++i) {
    ButtonSetEntry& e = s.header.entries[i];
    e.x = x - (i >= s.frozenColumns ? s.hOffset : 0);
    e.y = s.area.top - 21;
    e.width = ColumnWidth(s, i);
    e.height = kHeaderHeight;
    x += e.width;
  }
}

// Derives the area from the client size and from which bars exist, so a bar handle must be set or
// cleared before this is called. The extent is the size of the whole content and does not depend
// on the scroll position.
void ComputeArea(HWND grid, PvlistState& s) {
  RECT client{};
  GetClientRect(grid, &client);
  s.area = Pvlist_AreaOf(client, s.style, s.hBar != nullptr, s.vBar != nullptr);
  s.extent.left = s.area.left;
  s.extent.top = s.area.top;
  s.extent.right = s.area.left + Pvlist_ContentWidth(s);
  s.extent.bottom = s.area.top + kRow * s.rowCount;
  PlaceHeader(s);
}

// The horizontal bar starts right of the frozen columns, as these do not scroll, and both bars
// stop short of the corner when they exist together. Reads s.area, so ComputeArea has to come
// first.
void PlaceBars(HWND grid, PvlistState& s) {
  RECT client{};
  GetClientRect(grid, &client);
  const int cw = client.right - client.left, ch = client.bottom - client.top;
  if (s.hBar) {
    const int left = s.area.left + Pvlist_FrozenWidth(s);
    const int right = cw - (s.vBar ? kBar : 0);
    MoveWindow(s.hBar, left, ch - kBar, right > left ? right - left : 0, kBar, TRUE);
  }
  if (s.vBar) MoveWindow(s.vBar, cw - kBar, 0, kBar, ch - (s.hBar ? kBar : 0), TRUE);
}

int ClampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Frozen cells are left out, as scrolling does not move them. In the styles with a margin and a
// header, area.top is 31, so the cells cover rows 10 to 25, inside this band of 4 to 26.
void InvalidateHeaderBand(HWND grid, const PvlistState& s) {
  RECT band{s.area.left + Pvlist_FrozenWidth(s), 4, s.area.right, 26};
  InvalidateRect(grid, &band, FALSE);
}

// Range 0..maximum, page and position of a bar, each set (and redrawn)
// only when it changes, so that painting the grid does not repaint its bars.
void SetBar(HWND bar, int maximum, int page, int position) {
  int lo = 0, hi = 0, pg = 0, pos = 0;
  ScBar_GetRange(bar, &lo, &hi);
  ScBar_GetPage(bar, &pg);
  ScBar_GetPos(bar, &pos);
  if (lo != 0 || hi != maximum) ScBar_SetRange(bar, 0, maximum, 0);
  if (pg != page || lo != 0 || hi != maximum) ScBar_SetPage(bar, page, 1);
  if (pos != position) ScBar_SetPos(bar, position, 1);
}

// Brings both bars up to date with the content: creates a bar when the
// content outgrows the area and destroys it when it fits again.
void UpdateBars(HWND grid, PvlistState& s) {
  // W is the width of the scrolling columns and V the room they have. With 500 pixels of columns,
  // 100 of them frozen, and an area 300 wide, W is 400 and V is 200, so hOffset may run from 0 to
  // 200.
  const int frozen = Pvlist_FrozenWidth(s);
  const int W = Pvlist_ContentWidth(s) - frozen;
  int V = s.area.right - s.area.left - frozen;
  if (V < 0) V = 0;
  if (!s.hBar) {
    if (W > V) {
      ScBar_Create(&s.hBar, SCBAR_HORIZONTAL, 0, 0, kBar, kBar, grid, kHBarId, grid);
      if (s.hBar) {
        // The new bar takes height from the area, so the area is computed before PlaceBars reads
        // it, and the bar's range after both.
        ComputeArea(grid, s);
        PlaceBars(grid, s);
        InvalidateRect(grid, nullptr, FALSE);
        int V2 = s.area.right - s.area.left - frozen;
        if (V2 < 0) V2 = 0;
        ScBar_SetRange(s.hBar, 0, W - V2 > 0 ? W - V2 : 0, 0);
        ScBar_SetPage(s.hBar, V2, 1);
      }
    }
  } else {
    // After columns went away or the window grew, the offset may point past the end. With W 400, V
    // 200 and an offset of 250 the sum 450 exceeds 400, and the offset falls back to 200. The
    // limits read here are still those of the old range, as SetBar runs later.
    if (s.hOffset + V > W) {
      int lo = 0, hi = 0;
      ScBar_GetRange(s.hBar, &lo, &hi);
      s.hOffset = ClampTo(W - V, lo, hi);
      if (s.hOffset < 0) s.hOffset = 0;
      PlaceHeader(s);
      InvalidateHeaderBand(grid, s);
    }
    if (W <= V) {
      DestroyWindow(s.hBar);
      // The handle is cleared before ComputeArea, which otherwise would still take the bar's
      // height from the area.
      s.hBar = nullptr;
      s.hOffset = 0;
      ComputeArea(grid, s);
      PlaceBars(grid, s);
      InvalidateRect(grid, nullptr, FALSE);
    } else {
      SetBar(s.hBar, W - V, V, s.hOffset);
    }
  }
  // Counted only after the horizontal bar is settled, because that bar appearing or going away
  // changes the height left for rows.
  const int R = Pvlist_PageRows(s.area);
  if (s.vBar) {
    // Keeps the last page full after rows were removed: with 10 rows, 6 on a page and firstRow 7,
    // the first row becomes 4.
    if (s.firstRow + R > s.rowCount) {
      int lo = 0, hi = 0;
      ScBar_GetRange(s.vBar, &lo, &hi);
      s.firstRow = ClampTo(s.rowCount - R, lo, hi);
      if (s.firstRow < 0) s.firstRow = 0;
    }
    if (R >= s.rowCount) {
      DestroyWindow(s.vBar);
      s.vBar = nullptr;
      s.firstRow = 0;
      ComputeArea(grid, s);
      PlaceBars(grid, s);
      InvalidateRect(grid, nullptr, FALSE);
    } else {
      SetBar(s.vBar, s.rowCount - R, R, s.firstRow);
    }
  } else if (R < s.rowCount) {
    // The call at the end of this branch goes one level deep at most: it finds vBar set and so
    // takes the branch above, which makes no further call.
    ScBar_Create(&s.vBar, SCBAR_VERTICAL, 0, 0, kBar, kBar, grid, kVBarId, grid);
    if (s.vBar) {
      ComputeArea(grid, s);
      PlaceBars(grid, s);
      InvalidateRect(grid, nullptr, FALSE);
      const int R2 = Pvlist_PageRows(s.area);
      ScBar_SetRange(s.vBar, 0, s.rowCount - R2 > 0 ? s.rowCount - R2 : 0, 0);
      ScBar_SetPage(s.vBar, R2, 1);
      // A new vertical bar narrows the area: the columns may no longer fit.
      if (!s.hBar) UpdateBars(grid, s);
    }
  }
}

// The window follows its rows in the fitting styles.
void FitToRows(HWND grid, PvlistState& s) {
  // PVS_FIT4 wins when both styles are set. With 6 rows and PVS_FIT4 the window is 4 rows high and
  // wider by one bar; with 3 rows its height is extent.bottom, which the caller must therefore
  // have updated first.
  const int most = (s.style & PVS_FIT4) ? 4 : ((s.style & PVS_FIT5) ? 5 : 0);
  if (!most) return;
  const int width = Pvlist_ContentWidth(s) + (s.rowCount > most ? kBar : 0);
  const int height = s.rowCount > most ? most * kRow : s.extent.bottom;
  RECT now{};
  GetClientRect(grid, &now);
  // SetWindowPos sends WM_WINDOWPOSCHANGED at once, and its handler runs Pvlist_Relayout inside
  // this call. Leaving early when the size already matches avoids that layout and repaint for each
  // row that changes nothing.
  if (now.right - now.left == width && now.bottom - now.top == height) return;
  SetWindowPos(grid, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The order matters: FitToRows reads the new extent, and UpdateBars must see the window at its
// final size to decide whether a bar is still needed.
void AfterRowsChanged(HWND grid, PvlistState& s) {
  s.extent.bottom = s.area.top + kRow * s.rowCount;
  FitToRows(grid, s);
  UpdateBars(grid, s);
}

// Only marks the row's rectangle for a later WM_PAINT. A row that is scrolled out of view or does
// not exist is ignored, so callers need not check it.
void RedrawRow(HWND grid, const PvlistState& s, int row) {
  const int last = s.firstRow + Pvlist_PageRows(s.area);
  if (row < s.firstRow || row >= last || row >= s.rowCount) return;
  RECT r{s.area.left, s.area.top + kRow * (row - s.firstRow), s.area.right, s.area.top + kRow * (row - s.firstRow + 1)};
  InvalidateRect(grid, &r, FALSE);
}

// PVF_CHANGED lives for one click: the handlers set it on rows whose look may differ, this marks
// them for painting, and ClearChanged then removes it.
void RedrawChanged(HWND grid, PvlistState& s) {
  for (int i = 0; i < s.rowCount; ++i) {
    if (s.rows[i].flags & PVF_CHANGED) RedrawRow(grid, s, i);
  }
}

int CountSelected(const PvlistState& s) {
  int n = 0;
  for (int i = 0; i < s.rowCount; ++i) n += (s.rows[i].flags & PVF_SELECTED) != 0;
  return n;
}

void ClearChanged(PvlistState& s) {
  for (int i = 0; i < s.rowCount; ++i) s.rows[i].flags &= ~PVF_CHANGED;
}

// When the resource cannot be loaded, the current cursor stays.
void SetCursorResource(WORD id) {
  if (HCURSOR c = LoadCursorA(DisplayInfo.instance, MAKEINTRESOURCEA(id))) SetCursor(c);
}

// Low word: the grid's control id. High word: the column position, with 0xFFFF for a point that is
// over no column.
WPARAM CellParam(HWND grid, int column) {
  return MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(grid)), static_cast<WORD>(column < 0 ? 0xFFFF : column));
}

// Posted, not sent, so the owner handles it after the current mouse handler has finished with the
// rows. PVM_CELLCLICK and PVM_CELLHOVER are sent instead, and after those the handlers have to
// check the grid again.
void Notify(HWND grid, const PvlistState& s, WORD code, HWND about) {
  if (s.notifyWindow) {
    PostMessageA(s.notifyWindow, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(grid)), code),
                 reinterpret_cast<LPARAM>(about));
  }
}

// ---- Rows

int EnsureCapacity(PvlistState& s, int wanted) {
  // Starts at 16 rows and doubles: a 17th row gives room for 32. When the allocation fails, the
  // old array and its rows stay as they were.
  if (wanted <= s.rowCapacity) return 0;
  int capacity = s.rowCapacity ? s.rowCapacity * 2 : 16;
  while (capacity < wanted) capacity *= 2;
  auto* rows = static_cast<PvlistRow*>(Mem_Alloc(sizeof(PvlistRow) * static_cast<std::size_t>(capacity)));
  if (!rows) {
    Shell_ShowSystemError();
    return -1;
  }
  for (int i = 0; i < capacity; ++i) rows[i] = PvlistRow{};
  // The record copies change hands with their pointers, so only the old array is freed below and
  // not the copies.
  for (int i = 0; i < s.rowCount; ++i) rows[i] = s.rows[i];
  Mem_Free(s.rows);
  s.rows = rows;
  s.rowCapacity = capacity;
  return 0;
}

// The grid owns each row's copy but not its source, so only the copies are freed. The state is
// left empty, and the next Pvlist_AddRow can start from it.
void FreeRows(PvlistState& s) {
  for (int i = 0; i < s.rowCount; ++i) Mem_Free(s.rows[i].copy);
  Mem_Free(s.rows);
  s.rows = nullptr;
  s.rowCount = 0;
  s.rowCapacity = 0;
}

// A row index that follows the removal of `removed`.
void FollowRemoval(std::int32_t& index, int removed) {
  // With row 3 removed, an index of 3 becomes -1, 5 becomes 4, and 2 stays.
  if (index == removed) {
    index = -1;
  } else if (index > removed) {
    --index;
  }
}

// Called by Sort_ByShortKey to move rows along with their keys. Whole rows are swapped, so the
// flags travel with their record, while index fields such as cursorRow do not; SortByClick sets
// those right afterwards.
void Pvlist_SwapRows(int i, int previous, void* context) {
  auto* rows = static_cast<PvlistRow*>(context);
  const PvlistRow t = rows[i];
  rows[i] = rows[previous];
  rows[previous] = t;
}

// ---- Scrolling

RECT RowRect(const PvlistState& s) { return Pvlist_RowRect(s); }

// Commands become a distance in rows, and only the sum is clamped to the bar's range: at firstRow
// 3 with 10 rows on a page and a maximum of 8, page down aims at 13 and stops at 8. `thumb` is an
// absolute position and counts for SCBAR_THUMB only.
void ScrollVertically(HWND grid, PvlistState& s, int code, int thumb) {
  if (!s.vBar) return;
  const RECT rr = RowRect(s);
  const int P = (rr.bottom - rr.top) / kRow;
  int lo = 0, hi = 0;
  ScBar_GetRange(s.vBar, &lo, &hi);
  int d = 0;
  switch (code) {
    case SCBAR_LINE_UP: d = -1; break;
    case SCBAR_LINE_DOWN: d = 1; break;
    case SCBAR_PAGE_UP: d = -P; break;
    case SCBAR_PAGE_DOWN: d = P; break;
    case SCBAR_THUMB: d = thumb - s.firstRow; break;
    case SCBAR_TOP: d = -s.firstRow; break;
    case SCBAR_BOTTOM: d = hi - s.firstRow; break;
    default: break;
  }
  if (d == 0) return;
  const int next = ClampTo(s.firstRow + d, lo, hi);
  ScBar_SetPos(s.vBar, next, 1);
  // Must be set before UpdateWindow, which paints at once and reads firstRow.
  s.firstRow = next;
  InvalidateRect(grid, nullptr, FALSE);
  UpdateWindow(grid);
}

// Works like ScrollVertically but in pixels: a line is 16 pixels and a page is the room right of
// the frozen columns.
void ScrollHorizontally(HWND grid, PvlistState& s, int code, int thumb) {
  if (!s.hBar) return;
  const RECT rr = RowRect(s);
  const int V = rr.right - rr.left - Pvlist_FrozenWidth(s);
  int lo = 0, hi = 0;
  ScBar_GetRange(s.hBar, &lo, &hi);
  int d = 0;
  switch (code) {
    case SCBAR_LINE_UP: d = -16; break;
    case SCBAR_LINE_DOWN: d = 16; break;
    case SCBAR_PAGE_UP: d = -V; break;
    case SCBAR_PAGE_DOWN: d = V; break;
    case SCBAR_THUMB: d = thumb - s.hOffset; break;
    case SCBAR_TOP: d = -s.hOffset; break;
    case SCBAR_BOTTOM: d = hi - s.hOffset; break;
    default: break;
  }
  if (d == 0) return;
  const int next = ClampTo(s.hOffset + d, lo, hi);
  ScBar_SetPos(s.hBar, next, 1);
  s.hOffset = next;
  PlaceHeader(s);
  InvalidateRect(grid, nullptr, FALSE);
  UpdateWindow(grid);
}

// ---- Painting

void EnsurePage(DibSurface& page, int& pw, int& ph, int w, int h) {
  // Keeps the page while the size stays the same. The stored size is zeroed before anything can
  // fail, so a failed or empty page is never taken for a usable one and the next paint tries
  // again.
  if (w == pw && h == ph && page.page_count) return;
  pw = ph = 0;
  if (w <= 0 || h <= 0) return;
  if (Dib_AllocPages(page, 1) != 0 || Dib_CreatePage(page, 0, w, h) != 0) return;
  pw = w;
  ph = h;
}

// Copies w x h pixels from (sx, sy) of one view to (dx, dy) of another,
// clipped to the target.
void CopyPixels(const ImageView& from, int sx, int sy, const ImageView& to, int dx, int dy, int w, int h) {
  // What is cut off at the target's left or top must be skipped in the source as well: dx = -3
  // with w = 20 becomes dx = 0, w = 17 and a source start 3 pixels further right. The end is then
  // limited by both views; sx and sy themselves must not be negative.
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  if (dx + w > to.width) w = to.width - dx;
  if (dy + h > to.height) h = to.height - dy;
  if (sx + w > from.width) w = from.width - sx;
  if (sy + h > from.height) h = from.height - sy;
  if (w <= 0 || h <= 0 || !from.pixels || !to.pixels) return;
  for (int r = 0; r < h; ++r) {
    std::memcpy(to.pixels + static_cast<std::ptrdiff_t>(dy + r) * to.stride + dx,
                from.pixels + static_cast<std::ptrdiff_t>(sy + r) * from.stride + sx, static_cast<std::size_t>(w));
  }
}

// The bitmap is loaded once for all grids, and a failed load is not tried again. Its bytes are
// copied as palette indexes without a look at its own colour table, so only 8-bit bitmaps are
// drawn.
void DrawCorner(const ImageView& v, int x, int y) {
  static BITMAPINFOHEADER* header = nullptr;
  static std::uint8_t* bits = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    RGBQUAD* colours = nullptr;
    if (Bmp_Load(MAKEINTRESOURCEA(kCornerBitmap), &header, &colours, &bits, BMP_FROM_RESOURCE) != 0) header = nullptr;
  }
  if (!header || header->biBitCount != 8) return;
  const int w = header->biWidth, h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 17 takes 20.
  const int stride = (w + 3) & ~3;
  for (int r = 0; r < h && r < kBar; ++r) {
    // A positive biHeight means the rows are stored bottom first: with 16 rows, the top row on
    // screen is stored row 15.
    const int src_row = header->biHeight > 0 ? h - 1 - r : r;
    for (int c = 0; c < w && c < kBar; ++c) {
      const int px = x + c, py = y + r;
      if (px < 0 || py < 0 || px >= v.width || py >= v.height) continue;
      v.pixels[static_cast<std::ptrdiff_t>(py) * v.stride + px] = bits[static_cast<std::ptrdiff_t>(src_row) * stride + c];
    }
  }
}

void DrawHeaderCell(const ImageView& v, const Colours& k, const PvlistState& s, int position, int x, int y) {
  const int w = ColumnWidth(s, position);
  const bool lit = position == s.header.selected;
  Fill(v, x, y, w, kHeaderHeight, lit ? k.headerLit : k.header);
  Frame(v, x, y, w, kHeaderHeight, lit ? k.headerLitEdge : k.headerEdge, k.black);
  const PvlistCaption cap = Pvlist_HeaderCaption(s.columnSet, s.header.entries[position].command);
  if (cap.picture < 0) return;
  int picture = cap.picture;
  // For these two captions the lit version is the picture with the next index, so the order of the
  // PVP_ values matters here.
  if (lit && (picture == PVP_SSMN_01A || picture == PVP_SSMN_02A)) ++picture;
  DrawFrameAt(v, picture, cap.frame, x + (w - FrameW(picture, cap.frame)) / 2,
              y + (kHeaderHeight - FrameH(picture, cap.frame)) / 2);
}

// Composes the whole client area off screen and copies it to the window in one go, so half-drawn
// states are never seen. Cells are clipped by drawing each row into the scratch strip and copying
// only the part that shows.
void PvlistPaint(HWND grid, PvlistWindow& w) {
  PvlistState& s = w.s;
  // Done before BeginPaint because a bar that appears or goes away invalidates the window;
  // BeginPaint clears that along with the rest, so it does not cause a second paint.
  Pvlist_Relayout(grid, 0);
  RECT client{};
  GetClientRect(grid, &client);
  const int cw = client.right, ch = client.bottom;
  EnsurePage(w.page, w.pageWidth, w.pageHeight, cw, ch);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(grid, &ps);
  if (w.pageWidth <= 0) {
    // BeginPaint and EndPaint run even without a page, as an update region left in place would
    // bring WM_PAINT back again and again.
    EndPaint(grid, &ps);
    return;
  }
  const ImageView page = Dib_GetPageView(w.page, 0);
  const Colours k = ColoursFor(s.style);
  Fill(page, 0, 0, cw, ch, k.background);

  const int frozen_w = Pvlist_FrozenWidth(s);
  const int content_w = Pvlist_ContentWidth(s);
  const int area_w = s.area.right - s.area.left;
  const int visible_w = (area_w < content_w ? area_w : content_w);
  if (s.style & PVS_BORDER) {
    // With PVS_FRAMEUP the top line lies at -1, outside the page, so Fill clips it away and the
    // side lines still run from the very top.
    RECT f{0, (s.style & PVS_FRAMEUP) ? -1 : 0, cw - (s.vBar ? kBar : 0), ch};
    if (!s.hBar) f.bottom = ch;
    Fill(page, f.left, f.top, 1, f.bottom - f.top, k.white);
    Fill(page, f.left, f.top, f.right - f.left, 1, k.white);
    Fill(page, f.right - 1, f.top, 1, f.bottom - f.top, k.black);
    // The bar covers only the part right of the frozen columns, so the bottom line is split: at
    // the client's bottom under the frozen part, and above the bar for the rest.
    if (s.hBar) {
      const int split = s.area.left + frozen_w;
      Fill(page, f.left, f.bottom - 1, split - f.left, 1, k.black);
      Fill(page, split, f.bottom - 1 - (kBar + 1), f.right - split, 1, k.black);
    } else {
      Fill(page, f.left, f.bottom - 1, f.right - f.left, 1, k.black);
    }
  }
  // Shows only when both bars exist: a single bar reaches into the corner, and the grid's
  // WS_CLIPCHILDREN style keeps this paint off it.
  if (s.hBar || s.vBar) DrawCorner(page, cw - kBar, ch - kBar);

  // Header: the frozen cells, then the scrolling ones clipped to the
  // visible width right of them.
  if (!(s.style & PVS_NOHEADER) && s.header.count > 0) {
    const int top = s.area.top - 21;
    for (int i = 0; i < s.header.count && i < s.frozenColumns; ++i) {
      DrawHeaderCell(page, k, s, i, s.header.entries[i].x, top);
    }
    const int clip_left = s.area.left + frozen_w, clip_right = s.area.left + visible_w;
    if (clip_right > clip_left) {
      // Same pixels with a smaller clip rectangle: a header cell that is partly scrolled away can
      // start left of this edge without painting over the frozen cells.
      ImageView clip = page;
      clip.x = clip_left;
      clip.y = top < 0 ? 0 : top;
      clip.width = clip_right - clip_left;
      clip.height = kHeaderHeight;
      for (int i = s.frozenColumns; i < s.header.count; ++i) {
        const ButtonSetEntry& e = s.header.entries[i];
        if (e.x + e.width <= clip_left || e.x >= clip_right) continue;
        DrawHeaderCell(clip, k, s, i, e.x, top);
      }
    }
  }

  // Rows.
  const int page_rows = Pvlist_PageRows(s.area);
  const int last = s.firstRow + page_rows < s.rowCount ? s.firstRow + page_rows : s.rowCount;
  // A narrower window keeps the wider strip. The width is zeroed first, so a failed creation skips
  // the row loop and does not draw into a strip that is not there.
  if (cw > w.scratchWidth || !w.scratch.page_count) {
    w.scratchWidth = 0;
    if (Dib_AllocPages(w.scratch, 1) == 0 && Dib_CreatePage(w.scratch, 0, cw > 1 ? cw : 1, kRow) == 0) {
      w.scratchWidth = cw > 1 ? cw : 1;
    }
  }
  int frozen_ids[PVLIST_COLUMN_IDS];
  const int n_frozen = s.frozenColumns < s.header.count ? s.frozenColumns : s.header.count;
  for (int i = 0; i < n_frozen; ++i) frozen_ids[i] = s.header.entries[i].command;
  // Can be zero or negative when the frozen columns fill the area; the scrolling part is then not
  // drawn.
  const int scroll_w = visible_w - frozen_w;
  for (int r = s.firstRow; r < last && w.scratchWidth > 0; ++r) {
    const PvlistRow& row = s.rows[r];
    const int y = s.area.top + kRow * (r - s.firstRow);
    const bool selected = row.flags & PVF_SELECTED, cursor = row.flags & PVF_CURSOR;
    const ImageView strip = Dib_GetPageView(w.scratch, 0);
    if (n_frozen > 0) {
      const bool hi = selected && RuleCoversFrozen(s.selectRule, s.selectFirst, s.selectLast, s.frozenColumns);
      const bool light = cursor && RuleCoversFrozen(s.cursorRule, s.cursorFirst, s.cursorLast, s.frozenColumns);
      const int sw = DrawStripOn(w.scratch.dc, strip, k, 0, 0, hi, light, row.copy, row.size, s.columnSet, frozen_ids,
                                 n_frozen);
      // The strip is copied out at once, because the scrolling cells of the same row reuse it from
      // its left edge.
      CopyPixels(strip, 0, 0, page, s.area.left, y, sw < visible_w ? sw : visible_w, kRow);
    }
    if (scroll_w > 0) {
      int x = 0;  // left edge of the column, counted from the first scrolling column
      Fill(strip, 0, 0, scroll_w, kRow, k.background);
      for (int i = s.frozenColumns; i < s.header.count; ++i) {
        const int cwid = ColumnWidth(s, i);
        // Skips columns that end left of the view. With widths 40, 60 and 80 and hOffset 50, the
        // first is skipped, the second is drawn at -10 and the third at 50; with scroll_w 100 the
        // loop then stops, as 50 + 80 reaches past it.
        if (x + cwid > s.hOffset) {
          const int dx = x - s.hOffset;
          DrawCellOn(w.scratch.dc, strip, k, dx, 0, i == s.header.selected,
                     selected && RuleCovers(s.selectRule, s.selectFirst, s.selectLast, i),
                     cursor && RuleCovers(s.cursorRule, s.cursorFirst, s.cursorLast, i), row.copy, row.size,
                     s.columnSet, s.header.entries[i].command);
          if (dx + cwid >= scroll_w) break;
        }
        x += cwid;
      }
      // Only scroll_w pixels are copied, so the part of the last cell that sticks out never
      // reaches the margin.
      CopyPixels(strip, 0, 0, page, s.area.left + frozen_w, y, scroll_w, kRow);
    }
  }
  Dib_DrawPage(w.page, 0, dc, 0, 0, cw, ch);
  EndPaint(grid, &ps);
}

// ---- Mouse

int ColumnUnder(const PvlistState& s, int x) { return Pvlist_ColumnAt(s, x); }

// Uses the rectangle of the rows that exist, so the blank space under the last row and right of
// the last column does not count. The right and bottom edges are outside.
bool InRows(const PvlistState& s, POINT p) {
  const RECT r = Pvlist_RowRect(s);
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// `cell` and `previous` are header positions. A second click on the same cell reverses the order;
// another cell starts with the order Pvlist_FirstSortDescending gives for its column. The rows are
// then somewhere else, so the cursor and anchor indexes are found again from the flags.
void SortByClick(HWND grid, PvlistWindow& w, int cell, int previous) {
  PvlistState& s = w.s;
  const int id = s.header.entries[cell].command;
  if (cell == previous) {
    s.sortDescending = s.sortDescending ? 0 : 1;
  } else {
    s.sortDescending = Pvlist_FirstSortDescending(s.columnSet, id);
  }
  Pvlist_SortRows(grid, id);
  int sel = -1, cur = -1;
  for (int i = 0; i < s.rowCount; ++i) {
    // With several rows selected, the last one in the new order counts.
    if (s.rows[i].flags & PVF_SELECTED) sel = i;
    if (s.rows[i].flags & PVF_CURSOR) cur = i;
  }
  if (sel >= 0 && cur >= 0) {
    s.rows[cur].flags &= ~PVF_CURSOR;
    s.rows[sel].flags |= PVF_CURSOR;
    // The old index now names some other row. With -1 in place, Pvlist_SetCursorRow does not take
    // the cursor flag from a row that has just received it.
    s.cursorRow = -1;
    Pvlist_SetCursorRow(grid, sel);
    s.anchorRow = sel;
  } else if (cur >= 0) {
    s.cursorRow = -1;
    Pvlist_SetCursorRow(grid, cur);
    s.anchorRow = cur;
  } else {
    Pvlist_SetCursorRow(grid, -1);
    s.anchorRow = -1;
  }
  InvalidateRect(grid, nullptr, FALSE);
  UpdateWindow(grid);
  Snd_PlaySe(1);
}

// Tries the header first, then the rows. A press on a row asks the owner, changes the selection by
// style and keys, and takes the mouse capture; OnMove and OnLeftUp treat that capture as the sign
// that a press is in progress. An empty grid ignores the press altogether, its header included.
void OnLeftDown(HWND grid, PvlistWindow& w, WPARAM keys, POINT p) {
  PvlistState& s = w.s;
  if (s.rowCount == 0) return;
  if (!(s.style & PVS_NOHEADER)) {
    int index = -1, previous = -1;
    // Read before the click is handed to the header, so that SortByClick can tell a repeated click
    // from a new column.
    ButtonSet_GetSelected(&s.header, &previous);
    if (ButtonSet_Click(&s.header, p, grid, &index, nullptr) == 0 && index >= 0) {
      InvalidateHeaderBand(grid, s);
      SortByClick(grid, w, index, previous);
      return;
    }
  }
  if (InRows(s, p)) {
    int r = -1;
    Pvlist_RowFromPoint(grid, p, &r);
    if (r >= 0 && r < s.rowCount) {
      // Cleared before the message below, so a value that the owner stores with Pvlist_SetState
      // during it is what the single-selection branch finds.
      s.keepSelection = 0;
      s.pressedRow = r;
      if (s.notifyWindow) SendMessageA(s.notifyWindow, PVM_CELLCLICK, CellParam(grid, ColumnUnder(s, p.x)),
                                       reinterpret_cast<LPARAM>(grid));
      // The owner may have changed rows during the message.
      if (!WindowOf(grid) || r >= s.rowCount) return;
      if (s.selectRule != PVH_OFF) {
        // Fetched only after the message, as a row added meanwhile can replace the array.
        PvlistRow* rows = s.rows;
        const bool r_selected = rows[r].flags & PVF_SELECTED;
        if (s.style & PVS_SINGLESEL) {
          if (s.anchorRow >= 0 && s.anchorRow < s.rowCount && s.keepSelection == 0) {
            rows[s.anchorRow].flags &= ~(PVF_SELECTED | PVF_CURSOR);
            rows[s.anchorRow].flags |= PVF_CHANGED;
          }
          rows[r].flags |= PVF_SELECTED | PVF_CHANGED;
          s.anchorRow = r;
        } else if (keys & MK_CONTROL) {
          // Ctrl flips this row alone and leaves the other selected rows as they are; the row gets
          // the cursor either way.
          rows[r].flags = r_selected ? (PVF_CURSOR | PVF_CHANGED) : (PVF_SELECTED | PVF_CURSOR | PVF_CHANGED);
          s.anchorRow = r;
          if (s.multiState == 0) s.multiState = 1;
        } else if (keys & MK_SHIFT) {
          // Shift replaces the selection by the rows from the anchor to the pressed one, both
          // included, and leaves the anchor in place. With anchor 2, a press on row 5 selects
          // 2..5, and a following one on row 0 selects 0..2.
          if (s.selectionCount != 0) {
            for (int i = 0; i < s.rowCount; ++i) {
              if (rows[i].flags & PVF_SELECTED) rows[i].flags = (rows[i].flags & ~PVF_SELECTED) | PVF_CHANGED;
            }
          }
          if (s.anchorRow < 0 || s.anchorRow >= s.rowCount) {
            rows[r].flags = PVF_SELECTED | PVF_CURSOR | PVF_CHANGED;
            s.anchorRow = r;
          } else {
            const int a = s.anchorRow < r ? s.anchorRow : r, b = s.anchorRow < r ? r : s.anchorRow;
            for (int i = a; i <= b; ++i) rows[i].flags |= PVF_SELECTED | PVF_CHANGED;
          }
          if (s.multiState == 0) s.multiState = 1;
        } else {
          if (r_selected) s.keepSelection = 1;
          // A plain press on a row of a group built with Ctrl or Shift keeps the whole group, so
          // that it can be dragged; whether it shrinks to one row is decided in OnLeftUp. Any
          // other plain press clears the old selection here.
          if ((s.multiState == 0 || !r_selected) && s.selectionCount != 0) {
            for (int i = 0; i < s.rowCount; ++i) {
              if (rows[i].flags & PVF_SELECTED) rows[i].flags = (rows[i].flags & ~PVF_SELECTED) | PVF_CHANGED;
            }
          }
          // multiState 0 means no group, 1 a group built with Ctrl or Shift, and 2 a plain press
          // since then, which waits for the button to be released.
          if (s.multiState == 1) s.multiState = 2;
          rows[r].flags = PVF_SELECTED | PVF_CURSOR | PVF_CHANGED;
          s.anchorRow = r;
        }
        // Must come before ClearChanged, which removes the marks it goes by.
        RedrawChanged(grid, s);
        s.selectionCount = CountSelected(s);
        ClearChanged(s);
        Notify(grid, s, PVN_CLICK, grid);
      }
      // A Ctrl press that has just deselected the row takes no capture, so it cannot start a drag.
      if (s.rows[r].flags & PVF_SELECTED) SetCapture(grid);
    }
  }
  s.dragging = 0;
  PvlistDragActive = 0;
  // The point from which FarFromPress measures; the drag itself begins only in OnMove or
  // OnRightDown.
  s.pressPoint = p;
  Snd_PlaySe(1);
  SetCursorResource(kCursorPressed);
}

bool FarFromPress(const PvlistState& s, POINT p) {
  return std::abs(p.x - s.pressPoint.x) >= kDragDistance || std::abs(p.y - s.pressPoint.y) >= kDragDistance;
}

// With the capture held, a move can only start or continue a drag, and no hover is tracked.
// Without it, the cursor mark follows the pointer and the owner gets PVM_CELLHOVER and then
// PVN_HOVER.
void OnMove(HWND grid, PvlistWindow& w, WPARAM wparam, LPARAM lparam, POINT p) {
  PvlistState& s = w.s;
  // The parameters are passed on unchanged, so the owner receives coordinates relative to this
  // grid and not to itself.
  if (s.dragging && s.notifyWindow) PostMessageA(s.notifyWindow, WM_MOUSEMOVE, wparam, lparam);
  if (GetCapture() == grid) {
    if (!s.dragging && (s.style & PVS_DRAG) && FarFromPress(s, p)) {
      s.dragging = 1;
      PvlistDragActive = 1;
    }
    if (s.dragging) SetCursorResource(kCursorDragging);
    return;
  }
  if (!InRows(s, p)) return;
  int r = -1;
  Pvlist_RowFromPoint(grid, p, &r);
  const int c = ColumnUnder(s, p.x);
  if (s.notifyWindow) SendMessageA(s.notifyWindow, PVM_CELLHOVER, CellParam(grid, c), reinterpret_cast<LPARAM>(grid));
  // The owner may have destroyed the grid or removed rows while it handled the message, so both
  // are checked again before the row is touched.
  if (!WindowOf(grid) || r < 0 || r >= s.rowCount) return;
  if (s.cursorRule == PVH_OFF) return;
  // Under PVH_ROW a sideways move changes nothing that is drawn, so only the other rules also
  // react to a new column.
  if (r != s.cursorRow || (s.cursorRule != PVH_ROW && c != s.hoverColumn)) {
    s.hoverColumn = c;
    if (s.cursorRow >= s.rowCount) s.cursorRow = -1;
    if (s.cursorRow >= 0) {
      s.rows[s.cursorRow].flags &= ~PVF_CURSOR;
      RedrawRow(grid, s, s.cursorRow);
    }
    s.cursorRow = r;
    s.rows[r].flags |= PVF_CURSOR;
    RedrawRow(grid, s, r);
  }
  SetCursorResource(kCursorOverRow);
  Notify(grid, s, PVN_HOVER, grid);
}

// During a drag the press only passes the position on to the owner, and during a plain press it
// can turn that into a drag. Otherwise it opens the player card, but only in the PVS_MINIPOPUP
// style and on the row that has the cursor. The card receives the address given to Pvlist_AddRow,
// not the grid's copy.
void OnRightDown(HWND grid, PvlistWindow& w, WPARAM wparam, LPARAM lparam, POINT p) {
  PvlistState& s = w.s;
  if (s.dragging) {
    if (s.notifyWindow) PostMessageA(s.notifyWindow, WM_MOUSEMOVE, wparam, lparam);
    return;
  }
  if (GetCapture() == grid) {
    if ((s.style & PVS_DRAG) && FarFromPress(s, p)) s.dragging = 1;
    return;
  }
  if (!InRows(s, p)) return;
  int r = -1;
  Pvlist_RowFromPoint(grid, p, &r);
  if (r < 0 || r >= s.rowCount) return;
  if (s.cursorRule != PVH_OFF && r == s.cursorRow && (s.style & PVS_MINIPOPUP)) {
    Screen_Host().OpenPlayerCard(s.rows[r].source);
  }
  SetCursorResource(kCursorOverRow);
}

// Moves the selected rows of this grid into another grid of the same
// column set. A failure to add leaves both grids as they were.
bool MoveSelectedRows(HWND grid, PvlistState& s, HWND target) {
  // All rows are added to the target before one is removed here, so a failure can be undone by
  // cutting the target back to its former count. The new rows start with no flags and are
  // therefore not selected in the target.
  PvlistWindow* tw = WindowOf(target);
  if (!tw || tw->s.columnSet != s.columnSet) return false;
  const int before = tw->s.rowCount;
  for (int i = 0; i < s.rowCount; ++i) {
    if (!(s.rows[i].flags & PVF_SELECTED)) continue;
    if (Pvlist_AddRow(target, s.rows[i].source, s.rows[i].size) != 0) {
      while (tw->s.rowCount > before) Pvlist_RemoveRow(target, tw->s.rowCount - 1);
      return false;
    }
  }
  Pvlist_Relayout(target, 1);
  // Runs backwards because each removal moves the later rows up: with rows 1 and 3 selected,
  // removing 1 first would turn 3 into 2.
  for (int i = s.rowCount - 1; i >= 0; --i) {
    if (s.rows[i].flags & PVF_SELECTED) Pvlist_RemoveRow(grid, i);
  }
  Pvlist_Relayout(grid, 1);
  return true;
}

// Acts only when the press in progress belongs to this grid. What lies under the pointer decides:
// another grid takes the rows or has its owner told, a window whose class starts with ZRN gets a
// message, and elsewhere a pending group selection may be reduced to one row.
void OnLeftUp(HWND grid, PvlistWindow& w, POINT p) {
  PvlistState& s = w.s;
  if (GetCapture() != grid) return;
  ReleaseCapture();
  POINT screen = p;
  ClientToScreen(grid, &screen);
  HWND t = nullptr;
  const int found = Pvlist_FindDropTarget(screen, &t);
  PvlistWindow* tw = found == 1 && t != grid ? WindowOf(t) : nullptr;
  if (tw) {
    if (tw->s.style & PVS_DROPTARGET) {
      // Rows of another column set are records of another size: refused.
      if (MoveSelectedRows(grid, s, t) && (s.style & PVS_DRAG)) Notify(grid, s, PVN_DROP, t);
    } else if ((s.style & PVS_DRAG) && (tw->s.style & PVS_DROPNOTIFY) && tw->s.notifyWindow) {
      // Here the target's owner is told, and the message names the source grid; for a completed
      // move it is this grid's own owner, and the message names the target.
      PostMessageA(tw->s.notifyWindow, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(grid)), PVN_DROP),
                   reinterpret_cast<LPARAM>(grid));
    }
  } else {
    if ((s.style & PVS_DRAG) && found == 0 && t && t != grid) {
      PostMessageA(t, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(grid)), PVN_DROP),
                   reinterpret_cast<LPARAM>(grid));
    }
    // A plain press inside a group that was released without a drag, or back over this grid, was a
    // simple click after all: only the anchor, which is the pressed row, stays selected. After a
    // drag to somewhere else the group stays and only the state is reset.
    if (s.multiState == 2 && (!s.dragging || t == grid)) {
      s.multiState = 0;
      for (int i = 0; i < s.rowCount; ++i) {
        if (s.rows[i].flags & PVF_SELECTED) s.rows[i].flags = (s.rows[i].flags & ~PVF_SELECTED) | PVF_CHANGED;
      }
      if (s.anchorRow >= 0 && s.anchorRow < s.rowCount) {
        s.rows[s.anchorRow].flags = PVF_SELECTED | PVF_CURSOR | PVF_CHANGED;
      }
      RedrawChanged(grid, s);
      s.selectionCount = CountSelected(s);
      ClearChanged(s);
      s.dragging = 0;
      s.pressPoint = p;
    }
    if (s.multiState == 2) s.multiState = 0;
  }
  PvlistDragActive = 0;
}

}  // namespace

// ---- Geometry

RECT Pvlist_AreaOf(const RECT& client, std::uint32_t style, bool h_bar, bool v_bar) {
  // A client of 400 x 300 without bars, in a style with header and margin, gives (5, 31) to (395,
  // 296). The 31 pixels hold the header, which starts at 10 and is 16 high, and a gap of 5 below
  // it.
  RECT a = client;
  if (v_bar) a.right -= kBar;
  if (h_bar) a.bottom -= kBar;
  if (!(style & (PVS_NOMARGIN | PVS_FIT4 | PVS_FIT5))) {
    a.left += 5;
    a.top += (style & PVS_NOHEADER) ? 8 : 31;
    a.right -= 5;
    a.bottom -= 4;
  }
  return a;
}

// A row that only partly fits is not counted: 265 pixels hold 13 rows of 20.
int Pvlist_PageRows(const RECT& area) {
  const int h = area.bottom - area.top;
  return h > 0 ? h / kRow : 0;
}

int Pvlist_ContentWidth(const PvlistState& s) {
  int w = 0;
  for (int i = 0; i < s.header.count; ++i) w += ColumnWidth(s, i);
  return w;
}

int Pvlist_FrozenWidth(const PvlistState& s) {
  int w = 0;
  for (int i = 0; i < s.header.count && i < s.frozenColumns; ++i) w += ColumnWidth(s, i);
  return w;
}

// The smaller of area and content, with the height cut to whole rows. In an area 265 high with
// 20-pixel rows, 30 rows give a height of 260 and 5 rows give 100.
RECT Pvlist_RowRect(const PvlistState& s) {
  const int aw = s.area.right - s.area.left, ah = s.area.bottom - s.area.top;
  const int cw = Pvlist_ContentWidth(s), chh = kRow * s.rowCount;
  const int w = aw < cw ? aw : cw;
  const int h = kRow * ((ah < chh ? ah : chh) / kRow);
  return RECT{s.area.left, s.area.top, s.area.left + (w > 0 ? w : 0), s.area.top + (h > 0 ? h : 0)};
}

// Returns a position in the header, not a column id, or -1 beside the columns.
int Pvlist_ColumnAt(const PvlistState& s, int x) {
  const int frozen_w = Pvlist_FrozenWidth(s);
  int left = s.area.left;
  for (int i = 0; i < s.header.count && i < s.frozenColumns; ++i) {
    const int w = ColumnWidth(s, i);
    if (x >= left && x < left + w) return i;
    left += w;
  }
  // Scrolled columns slide under the frozen ones. Without this stop, a point over the frozen part
  // could match a column hidden there.
  if (x < s.area.left + frozen_w) return -1;
  left = s.area.left + frozen_w - s.hOffset;
  for (int i = s.frozenColumns; i < s.header.count; ++i) {
    const int w = ColumnWidth(s, i);
    if (x >= left && x < left + w) return i;
    left += w;
  }
  return -1;
}

// ---- Class and creation

int Pvlist_Register() {
  // Fails with -1 when the class is already registered, so it should run once, after
  // DisplayInfo.instance is set.
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Pvlist_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = PVLIST_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Pvlist_Create(HWND* out, DWORD window_style, std::uint32_t list_style, int x, int y, int width, int height,
                  HWND parent, int id, int column_set, int header_capacity, HWND notify) {
  if (out) *out = nullptr;
  RECT r{0, 0, width, height};
  // width and height are meant for the client area; the frame of the window style is added around
  // them.
  AdjustWindowRect(&r, window_style | WS_CLIPCHILDREN, FALSE);
  HWND grid = CreateWindowExA(0, PVLIST_CLASS, "",
                              (window_style & ~static_cast<DWORD>(WS_VISIBLE)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x,
                              y, r.right - r.left, r.bottom - r.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), DisplayInfo.instance, nullptr);
  // WM_CREATE has already run inside CreateWindowExA, so the record can be fetched here.
  PvlistWindow* w = grid ? WindowOf(grid) : nullptr;
  if (!w) {
    if (grid) DestroyWindow(grid);
    return -1;
  }
  if (ButtonSet_Create(&w->s.header, header_capacity, grid) != 0) {
    DestroyWindow(grid);
    return -5;
  }
  PvlistState& s = w->s;
  s.style = list_style;
  // An unknown column set falls back to set 0, which keeps the width lookups by set inside their
  // table.
  s.columnSet = column_set >= 0 && column_set < PVLIST_COLUMN_SETS ? column_set : 0;
  s.notifyWindow = notify;
  PvlistDragActive = 0;
  ComputeArea(grid, s);
  s.extent.right = s.extent.left;
  s.extent.bottom = s.extent.top;
  if (window_style & WS_VISIBLE) ShowWindow(grid, SW_SHOW);
  if (out) *out = grid;
  return 0;
}

// ---- Columns

int Pvlist_AddColumn(HWND grid, int column_id, int header_flag) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  PvlistState& s = w->s;
  if (column_id < 0 || column_id >= PVLIST_COLUMN_IDS) return -1;
  // These columns get a disabled header cell. Pvlist_SortRows refuses 1 and 71 as well, so the two
  // places have to agree.
  if (column_id == 1 || column_id == 71) header_flag = 1;
  if (s.columnSet == PVLIST_SET_MANAGERS && column_id == 3) header_flag = 1;
  if (ButtonSet_Add(&s.header, 0, 0, 0, kHeaderHeight, static_cast<std::uint16_t>(column_id),
                    header_flag ? kButtonSetDisabled : 0, 0, 0) != 0) {
    return -1;
  }
  // The entry was added with no position or width; PlaceHeader fills these in through ComputeArea.
  ComputeArea(grid, s);
  UpdateBars(grid, s);
  return 0;
}

int Pvlist_RemoveColumn(HWND grid, int position) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  PvlistState& s = w->s;
  // An empty header counts as success, unlike a position out of range.
  if (s.header.count == 0) return 0;
  if (position < 0 || position >= s.header.count) return -1;
  ButtonSet_Remove(&s.header, position);
  // The selected position follows the removal in the same way as the row indexes do in
  // FollowRemoval.
  if (s.header.selected == position) {
    s.header.selected = -1;
  } else if (s.header.selected > position) {
    --s.header.selected;
  }
  PlaceHeader(s);
  return 0;
}

int Pvlist_GetColumnCount(HWND grid, int* out) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  if (out) *out = w->s.header.count;
  return 0;
}

int Pvlist_SetFrozenColumns(HWND grid, int count) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  // May exceed the number of columns, as the loops that use it also stop at header.count. It can
  // therefore be set before the columns are added.
  w->s.frozenColumns = count < 0 ? 0 : count;
  ComputeArea(grid, w->s);
  UpdateBars(grid, w->s);
  return 0;
}

// Painting calls this with redraw 0: redraw 1 invalidates and paints at once, which from inside a
// paint would start the next one without end.
int Pvlist_Relayout(HWND grid, int redraw) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  ComputeArea(grid, w->s);
  PlaceBars(grid, w->s);
  UpdateBars(grid, w->s);
  if (redraw) {
    InvalidateRect(grid, nullptr, FALSE);
    UpdateWindow(grid);
    if (w->s.hBar) UpdateWindow(w->s.hBar);
    if (w->s.vBar) UpdateWindow(w->s.vBar);
  }
  return 0;
}

// ---- Rows

int Pvlist_AddRow(HWND grid, const void* source, int size) {
  // The source address is kept beside the copy and is read again by Pvlist_ReloadRows and when
  // rows move to another grid, so the caller's record must stay in place as long as the row may be
  // reloaded or moved. On failure the row count is unchanged.
  PvlistWindow* w = WindowOf(grid);
  if (!w || size < 0) return -1;
  PvlistState& s = w->s;
  if (EnsureCapacity(s, s.rowCount + 1) != 0) return -1;
  void* copy = Mem_Alloc(static_cast<std::size_t>(size));
  if (!copy) {
    if (s.rowCount == 0) FreeRows(s);
    return -1;
  }
  if (source && size > 0) std::memcpy(copy, source, static_cast<std::size_t>(size));
  s.rows[s.rowCount] = PvlistRow{source, copy, size, 0};
  ++s.rowCount;
  AfterRowsChanged(grid, s);
  return 0;
}

int Pvlist_RemoveRow(HWND grid, int row) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  PvlistState& s = w->s;
  if (row < 0 || row >= s.rowCount) return -1;
  Mem_Free(s.rows[row].copy);
  for (int i = row; i + 1 < s.rowCount; ++i) s.rows[i] = s.rows[i + 1];
  --s.rowCount;
  // After the shift the last slot still points to the copy that now belongs to the row before it;
  // clearing it leaves one owner.
  s.rows[s.rowCount] = PvlistRow{};
  FollowRemoval(s.anchorRow, row);
  FollowRemoval(s.cursorRow, row);
  FollowRemoval(s.pressedRow, row);
  s.selectionCount = CountSelected(s);
  // Comes before AfterRowsChanged, which works from the row count and does not need the array.
  if (s.rowCount == 0) FreeRows(s);
  AfterRowsChanged(grid, s);
  return 0;
}

// Copies each record again from its source address, which must still be valid for the size given
// when the row was added. Order and flags stay, so a sorted grid is not sorted anew.
int Pvlist_ReloadRows(HWND grid, int redraw) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  for (int i = 0; i < w->s.rowCount; ++i) {
    const PvlistRow& r = w->s.rows[i];
    if (r.source && r.copy && r.size > 0) std::memcpy(r.copy, r.source, static_cast<std::size_t>(r.size));
  }
  if (redraw) {
    InvalidateRect(grid, nullptr, FALSE);
    UpdateWindow(grid);
  }
  return 0;
}

int Pvlist_GetRowCount(HWND grid, int* out) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  if (out) *out = w->s.rowCount;
  return 0;
}

int Pvlist_GetRow(HWND grid, int row, PvlistRow* out) {
  PvlistWindow* w = WindowOf(grid);
  if (!w || row < 0 || row >= w->s.rowCount) return -1;
  // The entry's copy pointer still belongs to the grid and is freed when the row is removed.
  if (out) *out = w->s.rows[row];
  return 0;
}

int Pvlist_SetRow(HWND grid, int row, const PvlistRow* entry) {
  PvlistWindow* w = WindowOf(grid);
  if (!w || !entry || row < 0 || row >= w->s.rowCount) return -1;
  PvlistState& s = w->s;
  PvlistRow& r = s.rows[row];
  const bool was_selected = r.flags & PVF_SELECTED;
  // The copy and its size stay the grid's own.
  r.source = entry->source;
  r.flags = entry->flags;
  if ((r.flags & PVF_SELECTED) && (s.style & PVS_SELECTABLE)) {
    // With single selection the former anchor row loses its mark, so two rows are never left
    // selected by this call alone; with multiple selection the count grows only when the row was
    // not selected before.
    if (s.style & PVS_SINGLESEL) {
      s.selectionCount = 1;
      if (s.anchorRow >= 0 && s.anchorRow < s.rowCount && s.anchorRow != row) {
        s.rows[s.anchorRow].flags &= ~PVF_SELECTED;
        RedrawRow(grid, s, s.anchorRow);
      }
      s.anchorRow = row;
    } else if (s.style & PVS_MULTISEL) {
      if (!was_selected) ++s.selectionCount;
      s.anchorRow = row;
    }
  }
  RedrawRow(grid, s, row);
  return 0;
}

int Pvlist_GetSelectedRow(HWND grid, int* out) {
  PvlistWindow* w = WindowOf(grid);
  // Set first, so that -1 stands for an empty grid and also for one without a selected row, where
  // the call itself returns 0. With several rows selected, the first is reported.
  if (out) *out = -1;
  if (!w || w->s.rowCount == 0) return -1;
  for (int i = 0; i < w->s.rowCount; ++i) {
    if (w->s.rows[i].flags & PVF_SELECTED) {
      if (out) *out = i;
      break;
    }
  }
  return 0;
}

int Pvlist_GetCursorRow(HWND grid, int* out) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  if (out) *out = w->s.cursorRow;
  return 0;
}

int Pvlist_SetCursorRow(HWND grid, int row) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  PvlistState& s = w->s;
  // The old mark is removed before the new one is set, so setting the same row again leaves it
  // marked. A row out of range, such as -1, leaves the grid without a cursor row.
  if (s.cursorRow >= 0 && s.cursorRow < s.rowCount) {
    s.rows[s.cursorRow].flags &= ~PVF_CURSOR;
    RedrawRow(grid, s, s.cursorRow);
  }
  if (row >= 0 && row < s.rowCount) {
    s.rows[row].flags |= PVF_CURSOR;
    s.cursorRow = row;
    RedrawRow(grid, s, row);
  } else {
    s.cursorRow = -1;
  }
  return 0;
}

int Pvlist_FindRow(HWND grid, const void* source, int* out) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  for (int i = 0; i < w->s.rowCount; ++i) {
    // Compares addresses, not contents. Without a match the call still returns 0 and leaves *out
    // alone, so the caller should set it to -1 beforehand.
    if (w->s.rows[i].source == source) {
      if (out) *out = i;
      break;
    }
  }
  return 0;
}

int Pvlist_RowFromPoint(HWND grid, POINT point, int* out) {
  PvlistWindow* w = WindowOf(grid);
  if (!w || !InRows(w->s, point)) return -1;
  // In client coordinates: with area.top 31, 20-pixel rows and firstRow 10, y = 75 gives 44 / 20 =
  // 2 and so row 12.
  if (out) *out = (point.y - w->s.area.top) / kRow + w->s.firstRow;
  return 0;
}

int Pvlist_ScrollToRow(HWND grid, int row) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  PvlistState& s = w->s;
  const RECT rr = Pvlist_RowRect(s);
  const int P = (rr.bottom - rr.top) / kRow;
  if (P <= 0 || !s.vBar) return 0;
  // Scrolls by whole pages: with 10 rows on a page, row 37 brings row 30 to the top, unless
  // ScrollVertically stops earlier at the end of the range. A row already in view below the top
  // one causes no scrolling.
  if (row <= s.firstRow || row >= s.firstRow + P) ScrollVertically(grid, s, SCBAR_THUMB, (row / P) * P);
  return 0;
}

// Builds one key for each row and lets Sort_ByShortKey order keys and rows together. It neither
// repaints nor corrects cursorRow and anchorRow; SortByClick does both after the call.
int Pvlist_SortRows(HWND grid, int column_id) {
  PvlistWindow* w = WindowOf(grid);
  if (!w || !w->s.rows) return -1;
  PvlistState& s = w->s;
  if (s.columnSet == PVLIST_SET_SCHOOLS || column_id == 1 || column_id == 71) return 0;
  if (!Pvlist_HasSortValue(s.columnSet, column_id)) return 0;
  // A copy shorter than this is not read at all and keeps the key 0.
  const int record_size = s.columnSet == PVLIST_SET_PLAYERS ? 1147 : 58;
  auto* values = static_cast<std::int32_t*>(Mem_Alloc(sizeof(std::int32_t) * static_cast<std::size_t>(s.rowCount)));
  if (!values) return 0;
  const bool pitching = column_id >= 37 && column_id <= 48;
  const bool batting = (column_id >= 49 && column_id <= 63) || column_id == 90;
  for (int i = 0; i < s.rowCount; ++i) {
    const PvlistRow& r = s.rows[i];
    std::int32_t v = 0;
    if (r.copy && r.size >= record_size) {
      Pvlist_GetSortValue(r.copy, s.columnSet, column_id, &v);
      if (s.columnSet == PVLIST_SET_PLAYERS && (pitching || batting)) {
        const auto* b = static_cast<const unsigned char*>(r.copy);
        // Gives 281 for the first column group and 281 + 75 = 356 for the second.
        const int at = 281 + 5 * (pitching ? 0 : 15);
        // Separates a real value of 0 from a record whose four bytes here are all zero: the first
        // becomes 1, the second stays 0, or becomes -1 in ascending order.
        if (b[at] | b[at + 1] | b[at + 2] | b[at + 3]) ++v;
        if (!s.sortDescending && v == 0) v = -1;
      }
    }
    values[i] = v;
  }
  Sort_ByShortKey(values, 4, s.rowCount, s.sortDescending ? 1 : 0, s.rows, Pvlist_SwapRows, column_id == 0 ? 0 : 1);
  Mem_Free(values);
  return 0;
}

int Pvlist_GetState(HWND grid, PvlistState* out) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  // A shallow copy: the row array and bar handles in it are the grid's own and go stale when rows
  // are added or removed.
  if (out) *out = w->s;
  return 0;
}

int Pvlist_SetState(HWND grid, const PvlistState* in) {
  PvlistWindow* w = WindowOf(grid);
  if (!w) return -1;
  if (!in) return 0;
  // Only what screens may change: a stale copy must not bring back a freed
  // row array, bar handles or geometry.
  PvlistState& s = w->s;
  s.style = in->style;
  s.selectRule = in->selectRule;
  s.selectFirst = in->selectFirst;
  s.selectLast = in->selectLast;
  s.cursorRule = in->cursorRule;
  s.cursorFirst = in->cursorFirst;
  s.cursorLast = in->cursorLast;
  s.keepSelection = in->keepSelection;
  // Indexes from an older copy may no longer fit, so anything out of range becomes -1. Row flags
  // are not touched and nothing is redrawn.
  s.cursorRow = in->cursorRow >= 0 && in->cursorRow < s.rowCount ? in->cursorRow : -1;
  s.header.selected = in->header.selected >= -1 && in->header.selected < s.header.count ? in->header.selected : -1;
  return 0;
}

int Pvlist_FindDropTarget(POINT screen_point, HWND* out) {
  // There are three outcomes: 1 with a grid in *out, 0 with a window whose class name starts with
  // ZRN, and 0 with null. A caller that gets 0 must therefore still look at *out.
  if (!out) return 0;
  HWND under = WindowFromPoint(screen_point);
  char name[257] = {};
  if (under) GetClassNameA(under, name, 256);
  if (under && strcasecmp(name, PVLIST_CLASS) == 0) {
    *out = under;
    return 1;
  }
  if (under && strncasecmp(name, "ZRN", 3) == 0) {
    *out = under;
    return 0;
  }
  *out = nullptr;
  return 0;
}

// ---- Cell drawing outside the grid's paint

void Pvlist_DrawCellContent(HWND, HDC dc, const ImageView& view, int x, int y, int width, int height,
                            const void* record, int size, int column_set, int column_id) {
  DrawContent(dc, view, x, y, width, height, record, size, column_set, column_id);
}

int Pvlist_DrawCell(HWND, HDC dc, const ImageView& view, int x, int y, int light, int sunken, int light2,
                    const void* record, int size, int column_set, int column_id) {
  // Style 0 is enough here, because the style only affects the background colour, which cells do
  // not use.
  return DrawCellOn(dc, view, ColoursFor(0), x, y, light != 0, sunken != 0, light2 != 0, record, size, column_set,
                    column_id);
}

void Pvlist_DrawCellStrip(HWND, HDC dc, int x, int y, int highlighted, int light, const void* record, int size,
                          int column_set, const int* column_ids, int count) {
  // The caller has only a device context, while DrawStripOn also needs pixels to write to, so the
  // strip is composed on a page of its own and copied out in one piece.
  if (!dc || !column_ids || count <= 0) return;
  int width = 0;
  for (int i = 0; i < count; ++i) width += CellWidth(column_set, column_ids[i]);
  if (width <= 0) return;
  DibSurface strip;
  if (Dib_AllocPages(strip, 1) != 0 || Dib_CreatePage(strip, 0, width, kRow) != 0) return;
  const ImageView v = Dib_GetPageView(strip, 0);
  DrawStripOn(strip.dc, v, ColoursFor(0), 0, 0, highlighted != 0, light != 0, record, size, column_set, column_ids,
              count);
  Dib_SetPageOrigin(strip, 0, x, y);
  Dib_DrawPage(strip, 0, dc, x, y, width, kRow);
}

// ---- Window procedure

LRESULT CALLBACK Pvlist_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The messages in this first switch must work without a record, or create or delete it; the rest
  // are handled below, once WindowOf has found one.
  switch (message) {
    case WM_CREATE: {
      auto* w = new (std::nothrow) PvlistWindow;
      // Makes CreateWindowExA fail, which Pvlist_Create reports as -1.
      if (!w) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
      return 0;
    }
    case WM_DESTROY: {
      PvlistWindow* w = reinterpret_cast<PvlistWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
      if (w) {
        FreeRows(w->s);
        ButtonSet_Destroy(&w->s.header);
        // Cleared before the record is deleted, so WindowOf gives null for whatever still arrives
        // afterwards. The scroll bars are child windows, which Windows destroys together with the
        // grid.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete w;
      }
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased; the paint covers the whole client area, and erasing first
      // would only flicker.
      return 1;
    case WM_COMMAND:
      return 0;  // the header's own clicks
    case WM_CAPTURECHANGED:
      return 0;
    default:
      break;
  }
  PvlistWindow* w = WindowOf(window);
  // Also the way for messages that come before WM_CREATE, when the user data is still 0.
  if (!w) return DefWindowProcA(window, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      PvlistPaint(window, *w);
      return 0;
    case WM_WINDOWPOSCHANGED:
      Pvlist_Relayout(window, 1);
      // Goes on to DefWindowProcA, which derives WM_SIZE and WM_MOVE from this message.
      break;
    case WM_LBUTTONDOWN:
      OnLeftDown(window, *w, wparam, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONUP:
      OnLeftUp(window, *w, PointFromLParam(lparam));
      return 0;
    case WM_MOUSEMOVE:
      OnMove(window, *w, wparam, lparam, PointFromLParam(lparam));
      return 0;
    case WM_RBUTTONDOWN:
      OnRightDown(window, *w, wparam, lparam, PointFromLParam(lparam));
      return 0;
    case WM_RBUTTONUP:
      if (GetCapture() != window && InRows(w->s, PointFromLParam(lparam))) SetCursorResource(kCursorOverRow);
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lparam) == w->s.hBar) {
        // The position travels in 16 bits and is widened with its sign, so a negative one stays
        // negative.
        ScrollHorizontally(window, w->s, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
      }
      return 0;
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lparam) == w->s.vBar) {
        ScrollVertically(window, w->s, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
