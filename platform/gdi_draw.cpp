// Drawing: colour mapping, clipped fills, lines, rectangles, pixels and the
// three ways of copying pixels (BitBlt, StretchDIBits, SetDIBitsToDevice).
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "platform/gdi_internal.h"
#include "platform/gdi_page_row.h"

namespace platform::gdi {

// Turns GDI calls in logical coordinates into clipped writes to a block of pixels. A drawing call
// opens a Canvas on its DC, adds the canvas offset to its coordinates, resolves its colour to a
// pixel value of that surface, and hands surface coordinates to FillBox, PutPixel or CopyBlock,
// which cut the work to the clip rectangles. What they write is gathered in the canvas's dirty
// rectangle, and Close reports it for the desktop, so a call that draws must end with Close.
// Copies go through PixelMap, which converts between 8, 24 and 32-bit pixels. Rectangles are
// half-open throughout: right and bottom lie just outside.
bool RectIntersect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *out = r;
  return true;
}

// Smallest squared distance in RGB wins, and the strict comparison gives ties to the lowest index.
// The largest possible distance is 3 * 255 * 255 = 195075, so entry 0 always replaces the starting
// value. With n = 0 the result is 0.
int NearestIndex(const RGBQUAD* colors, int n, COLORREF rgb) {
  const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
  int best = 0;
  int best_d = 0x7FFFFFFF;
  for (int i = 0; i < n; ++i) {
    const int dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < best_d) {
      best_d = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

// For 24 and 32 bits the pixel is 0x00RRGGBB, the reverse of a COLORREF's 0x00BBGGRR: RGB(255, 0,
// 0) is 0x000000FF as a COLORREF and becomes 0x00FF0000. An 8-bit surface gets an index, found by
// a linear search, so callers compute the pixel once per shape and not per pixel.
std::uint32_t PixelFor(const Surface& s, COLORREF rgb) {
  if (s.bpp == 8) return static_cast<std::uint32_t>(NearestIndex(s.colors, s.ncolors, rgb));
  return (static_cast<std::uint32_t>(GetRValue(rgb)) << 16) | (static_cast<std::uint32_t>(GetGValue(rgb)) << 8) |
         GetBValue(rgb);
}

// Inverse of PixelFor, except that on an 8-bit surface the result is the table's colour, which may
// differ from the one first asked for.
COLORREF ColorOfPixel(const Surface& s, std::uint32_t pixel) {
  if (s.bpp == 8) {
    const RGBQUAD& q = s.colors[pixel & 0xFF];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

namespace {

// Yields an index for 8 bits and 0x00RRGGBB for the deeper formats. The unused top byte of a
// 32-bit pixel is masked off, so 24 and 32-bit values are interchangeable and PixelMap can use
// 0xFFFFFFFF as a value no pixel has.
inline std::uint32_t Load(const std::uint8_t* p, int bpp) {
  switch (bpp) {
    case 8: return *p;
    case 24: return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                    (static_cast<std::uint32_t>(p[2]) << 16);
    default: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v & 0x00FFFFFF;
    }
  }
}

// Writes the low byte first, giving blue, green, red in memory. The memcpy makes the 32-bit case
// independent of the pointer's alignment.
inline void Store(std::uint8_t* p, int bpp, std::uint32_t v) {
  switch (bpp) {
    case 8: *p = static_cast<std::uint8_t>(v); break;
    case 24:
      p[0] = static_cast<std::uint8_t>(v);
      p[1] = static_cast<std::uint8_t>(v >> 8);
      p[2] = static_cast<std::uint8_t>(v >> 16);
      break;
    default: std::memcpy(p, &v, 4); break;
  }
}

// Fills columns x0 up to but not including x1. It does no clipping and needs x1 >= x0, since a
// negative count would turn into a huge size in memset; FillBox passes it the non-empty result of
// RectIntersect.
void FillRow(std::uint8_t* row, int bpp, int x0, int x1, std::uint32_t v) {
  const int n = x1 - x0;
  if (bpp == 8) {
    std::memset(row + x0, static_cast<int>(v & 0xFF), static_cast<std::size_t>(n));
  } else if (bpp == 32) {
    auto* p = reinterpret_cast<std::uint32_t*>(row) + x0;
    std::fill(p, p + n, v);
  } else {
    for (int x = x0; x < x1; ++x) Store(row + 3 * x, 24, v);
  }
}

}  // namespace

// Does no bounds check: x and y must lie inside the surface. GetPixel tests them against the clip
// first.
std::uint32_t ReadPixel(const Surface& s, int x, int y) { return Load(s.Row(y) + x * (s.bpp / 8), s.bpp); }

// Resets clip and dirty before anything else, so a Canvas can be opened again. It fails for an
// unknown DC, a memory DC without a bitmap, or a missing desktop surface; on failure the surface
// must not be used. An empty clip is not a failure: the calls then succeed and draw nothing.
bool Canvas::Open(HDC hdc) {
  dc = GetDc(hdc);
  if (!dc) return false;
  clip.clear();
  dirty = RECT{0, 0, 0, 0};
  if (dc->memory) {
    Object* o = GetObjOfType(dc->bitmap, OBJ_BITMAP);
    if (!o) return false;
    surf = o->bitmap->GetSurface();
    // A memory DC's surface starts at its own bitmap's corner, so the viewport origin alone makes
    // up the offset.
    offset = dc->viewport;
    desktop = false;
    clip.push_back(RECT{0, 0, surf.width, surf.height});
    return true;
  }
  if (!DesktopSurface(&surf)) return false;
  // Has to come before origin and clip are read below, because the position and visible region of
  // a kept DC are what it brings up to date.
  if (dc->own) RefreshOwnDc(dc);
  desktop = true;
  offset = POINT{dc->viewport.x + dc->origin.x, dc->viewport.y + dc->origin.y};
  const RECT bounds{0, 0, surf.width, surf.height};
  // The clip is cut to the desktop here, once, so the pixel writers can rely on it for memory
  // bounds. A window partly off the screen loses those parts, and one wholly outside ends up with
  // an empty clip.
  for (const RECT& r : dc->clip) {
    RECT c;
    if (RectIntersect(r, bounds, &c)) clip.push_back(c);
  }
  return true;
}

void Canvas::Close() {
  if (desktop && dirty.right > dirty.left && dirty.bottom > dirty.top) {
    // Only the clip's rectangles were drawn in: a paint of a few small
    // areas far apart marks those areas, not the whole span between them.
    if (clip.size() == 1) {
      DesktopDirty(dirty);
    } else {
      for (const RECT& c : clip) {
        RECT d;
        if (RectIntersect(c, dirty, &d)) DesktopDirty(d);
      }
    }
  }
  // With the rectangle empty again, a second Close reports nothing.
  dirty = RECT{0, 0, 0, 0};
}

// Pieces that do not meet r are dropped. If none are left the clip is empty and further drawing
// has no effect; the clip can't be widened again except by a new Open.
void Canvas::Intersect(const RECT& r) {
  std::vector<RECT> out;
  for (const RECT& c : clip) {
    RECT i;
    if (RectIntersect(c, r, &i)) out.push_back(i);
  }
  clip.swap(out);
}

// Grows dirty to the bounding box of itself and r. Memory bitmaps need no report, so they skip it.
void Canvas::Touch(const RECT& r) {
  if (!desktop) return;
  // An empty dirty is replaced, not joined: uniting {0, 0, 0, 0} with {10, 10, 20, 20} would give
  // {0, 0, 20, 20} and mark too much.
  if (dirty.right <= dirty.left || dirty.bottom <= dirty.top) {
    dirty = r;
    return;
  }
  dirty.left = std::min(dirty.left, r.left);
  dirty.top = std::min(dirty.top, r.top);
  dirty.right = std::max(dirty.right, r.right);
  dirty.bottom = std::max(dirty.bottom, r.bottom);
}

// r may be empty, inverted or far outside the surface, because RectIntersect rejects what leaves
// no area. The pixel must already be in the surface's format, as PixelFor returns it.
void FillBox(Canvas& cv, RECT r, std::uint32_t pixel) {
  for (const RECT& c : cv.clip) {
    RECT i;
    if (!RectIntersect(r, c, &i)) continue;
    for (int y = i.top; y < i.bottom; ++y) FillRow(cv.surf.Row(y), cv.surf.bpp, i.left, i.right, pixel);
    cv.Touch(i);
  }
}

void PutPixel(Canvas& cv, int x, int y, std::uint32_t pixel) {
  for (const RECT& c : cv.clip) {
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
      Store(cv.surf.Row(y) + x * (cv.surf.bpp / 8), cv.surf.bpp, pixel);
      cv.Touch(RECT{x, y, x + 1, y + 1});
      // One containing rectangle is enough; going on would at best store the same value again.
      return;
    }
  }
}

// The mask has w bytes per row with no padding. Zero bytes leave the surface as it was, yet the
// whole clipped box is reported as touched.
void PutMask(Canvas& cv, int x, int y, int w, int h, const std::uint8_t* mask, std::uint32_t pixel) {
  const RECT box{x, y, x + w, y + h};
  const int step = cv.surf.bpp / 8;
  for (const RECT& c : cv.clip) {
    RECT i;
    if (!RectIntersect(box, c, &i)) continue;
    for (int py = i.top; py < i.bottom; ++py) {
      // Mask positions are taken relative to the unclipped box, so clipping doesn't shift the
      // shape: with x = -2 and a clip starting at 0, the first pixel drawn uses mask column 2.
      const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(py - y) * w;
      std::uint8_t* row = cv.surf.Row(py);
      for (int px = i.left; px < i.right; ++px) {
        if (m[px - x]) Store(row + px * step, cv.surf.bpp, pixel);
      }
    }
    cv.Touch(i);
  }
}

namespace {

// The 8-to-32-bit table of the last colours converted.
struct PageTable {
  RGBQUAD colors[256]{};
  PageRowTable table;
  PageRowFn row = nullptr;  // null until made
};

// One table per thread, so it is shared by successive PixelMap objects without a lock.
PageTable& KeptPageTable() {
  thread_local PageTable kept;
  return kept;
}

// Maps pixel values of one surface to those of another.
class PixelMap {
 public:
  // Picks the conversion once for the whole copy: identity, a 256-entry table for 8-bit sources,
  // or a lookup per value in Map when a deeper source goes to 8 bits. Both surfaces are held by
  // reference and must outlive the map. An 8-bit source needs 256 readable colour entries,
  // whatever its ncolors says.
  PixelMap(const Surface& src, const Surface& dst) : src_(src), dst_(dst) {
    if (src.bpp == 8) {
      if (dst.bpp == 8 && SameTable(src, dst)) {
        identity_ = true;
        return;
      }
      if (dst.bpp == 32) {
        // The page-to-screen path: a page is drawn in many pieces with the
        // same colours, and the table made for them is kept.
        PageTable& kept = KeptPageTable();
        // The test of row covers first use, when the zeroed colours would otherwise match an
        // all-black source table. The destination's colours needn't be compared, since a 32-bit
        // pixel value depends on the source colour alone.
        if (!kept.row || std::memcmp(kept.colors, src.colors, sizeof kept.colors) != 0) {
          std::memcpy(kept.colors, src.colors, sizeof kept.colors);
          for (int i = 0; i < 256; ++i) {
            const RGBQUAD& q = src.colors[i];
            kept.table.pixels[i] = PixelFor(dst, RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
          }
          bool needs_planes = false;
          kept.row = PageRow_Best(&needs_planes);
          // Comes after the loop because it is handed the table with its 256 pixels already filled
          // in.
          if (needs_planes) PageRow_Prepare(kept.table);
        }
        // The map takes its own copy, so a later map that rebuilds the kept table leaves this one
        // unchanged.
        table_ = kept.table;
        row_ = kept.row;
        return;
      }
      for (int i = 0; i < 256; ++i) {
        const RGBQUAD& q = src.colors[i];
        table_.pixels[i] = PixelFor(dst, RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
      }
    } else {
      // Equal depths above 8 bits can be copied byte for byte. 24 to 32 bits and back isn't
      // identity, as the pixel sizes differ, but Map still passes the value through.
      identity_ = src.bpp == dst.bpp;
    }
  }

  bool identity() const { return identity_; }

  // Results of the nearest-colour search are remembered, since images repeat colours: first the
  // last value, which catches runs of one colour, then the hash table. The search over the colour
  // table runs once per distinct colour in the life of the map.
  std::uint32_t Map(std::uint32_t v) {
    if (identity_) return v;
    if (src_.bpp == 8) return table_.pixels[v & 0xFF];
    if (dst_.bpp != 8) return v;
    if (v == last_in_) return last_out_;
    auto it = cache_.find(v);
    std::uint32_t out;
    if (it != cache_.end()) {
      out = it->second;
    } else {
      out = PixelFor(dst_, RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v)));
      cache_.emplace(v, out);
    }
    last_in_ = v;
    last_out_ = out;
    return out;
  }

  // Converts n pixels starting at s into d.
  void Row(const std::uint8_t* s, std::uint8_t* d, int n) {
    const int sb = src_.bpp / 8, db = dst_.bpp / 8;
    if (identity_) {
      // Identity implies equal pixel sizes, so the source size gives the byte count for both
      // sides.
      std::memmove(d, s, static_cast<std::size_t>(n) * static_cast<std::size_t>(sb));
    } else if (src_.bpp == 8 && dst_.bpp == 32) {
      // The page-to-screen path: a table lookup per pixel, no branch.
      if (!row_) {
        bool needs_planes = false;
        row_ = PageRow_Best(&needs_planes);
        if (needs_planes) PageRow_Prepare(table_);
      }
      row_(s, d, n, table_);
    } else if (src_.bpp == 8 && dst_.bpp == 8) {
      for (int i = 0; i < n; ++i) d[i] = static_cast<std::uint8_t>(table_.pixels[s[i]]);
    } else {
      for (int i = 0; i < n; ++i) Store(d + i * db, dst_.bpp, Map(Load(s + i * sb, src_.bpp)));
    }
  }

 private:
  // Compares the entries in use and ignores the reserved byte. Tables of different length count as
  // different even if the shorter matches the start of the longer, which costs a conversion but
  // not a wrong colour.
  static bool SameTable(const Surface& a, const Surface& b) {
    if (a.ncolors != b.ncolors) return false;
    for (int i = 0; i < a.ncolors; ++i) {
      if (a.colors[i].rgbRed != b.colors[i].rgbRed || a.colors[i].rgbGreen != b.colors[i].rgbGreen ||
          a.colors[i].rgbBlue != b.colors[i].rgbBlue)
        return false;
    }
    return true;
  }

  const Surface& src_;
  const Surface& dst_;
  bool identity_ = false;
  PageRowTable table_;
  PageRowFn row_ = nullptr;  // chosen at the first 8-to-32-bit row
  // Load never returns this value for a 24 or 32-bit pixel, so the first lookup can't hit by
  // accident.
  std::uint32_t last_in_ = 0xFFFFFFFF;
  std::uint32_t last_out_ = 0;
  std::unordered_map<std::uint32_t, std::uint32_t> cache_;
};

// The bytes a surface spans.
std::pair<std::uintptr_t, std::uintptr_t> Span(const Surface& s) {
  auto first = reinterpret_cast<std::uintptr_t>(s.top);
  auto last = reinterpret_cast<std::uintptr_t>(s.Row(s.height - 1));
  if (last < first) std::swap(first, last);
  return {first, last + static_cast<std::uintptr_t>(s.width) * static_cast<std::uintptr_t>(s.bpp / 8)};
}

// Compares whole surfaces, not the blocks to be copied. Two distant blocks of one bitmap therefore
// count as overlapping, which costs a scratch copy but never gives a wrong result.
bool Overlaps(const Surface& a, const Surface& b) {
  const auto sa = Span(a), sb = Span(b);
  return sa.first < sb.second && sb.first < sa.second;
}

// Copies the w x h block of src whose top-left is (sx, sy) to (dx, dy) of
// the canvas (surface coordinates), clipped to both.
void CopyBlock(Canvas& cv, const Surface& src, int sx, int sy, int dx, int dy, int w, int h) {
  // Keep the source inside its surface.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  // Moves the destination by as much as is cut from the source, so the remaining pixels land where
  // they would have: sy = -3, dy = 5, h = 10 becomes sy = 0, dy = 8, h = 7.
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  w = std::min(w, src.width - sx);
  h = std::min(h, src.height - sy);
  if (w <= 0 || h <= 0) return;
  const RECT dest{dx, dy, dx + w, dy + h};

  // A copy within one surface goes through a scratch copy of the source so
  // that overlapping blocks and several clip pieces read the original.
  std::vector<std::uint8_t> scratch;
  // Copies the description and not the pixels, so the colour table pointer and depth stay valid
  // when the scratch buffer takes over as the pixel source.
  Surface from = src;
  if (Overlaps(src, cv.surf)) {
    const int bytes = src.bpp / 8;
    scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(bytes));
    for (int y = 0; y < h; ++y) {
      std::memcpy(scratch.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w * bytes),
                  src.Row(sy + y) + sx * bytes, static_cast<std::size_t>(w * bytes));
    }
    from.top = scratch.data();
    from.pitch = w * bytes;
    from.width = w;
    from.height = h;
    // The scratch buffer begins at the block's own corner, so the offsets into the old surface no
    // longer apply.
    sx = sy = 0;
  }

  PixelMap map(from, cv.surf);
  const int sb = from.bpp / 8, db = cv.surf.bpp / 8;
  for (const RECT& c : cv.clip) {
    RECT i;
    if (!RectIntersect(dest, c, &i)) continue;
    for (int y = i.top; y < i.bottom; ++y) {
      // Steps back from destination to source: with dx = 100, sx = 10 and a clip piece starting at
      // 120, reading starts at source column 30. The cuts above keep the source position in range.
      map.Row(from.Row(sy + y - dy) + (sx + i.left - dx) * sb, cv.surf.Row(y) + i.left * db, i.right - i.left);
    }
    cv.Touch(i);
  }
}

// A DIB handed to StretchDIBits or SetDIBitsToDevice, as a surface.
struct DibImage {
  // For 8-bit images its colours pointer refers to the table below, in the same object, so a
  // filled DibImage must not be copied or moved and then used after the first one is gone.
  Surface surf;
  int image_height = 0;  // |biHeight|
  bool top_down = false;
  std::array<RGBQUAD, 256> table{};  // in place: a page drawn in many pieces reads it each time
};

// `first` and `lines` select the rows that `bits` holds (counted from the
// bottom for a bottom-up DIB, from the top for a top-down one); the surface
// then covers image rows [row0, row0 + lines) counted from the top.
bool ReadDib(const Dc* dc, const BITMAPINFO* bmi, const void* bits, UINT usage, int first, int lines,
             DibImage* out, int* row0) {
  if (!bmi || !bits) return false;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biCompression != BI_RGB)
    return false;
  const int bpp = h.biBitCount;
  if (bpp != 8 && bpp != 24 && bpp != 32) return false;
  constexpr LONG kMaxSide = 0x10000;
  // The limits keep the stride calculation within an int and make the negation of biHeight below
  // valid, as the most negative LONG is refused here.
  if (h.biWidth > kMaxSide || h.biHeight > kMaxSide || h.biHeight < -kMaxSide) return false;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so 16
  // bytes.
  const int stride = ((h.biWidth * bpp + 31) / 32) * 4;
  out->top_down = h.biHeight < 0;
  out->image_height = height;
  first = std::clamp(first, 0, height);
  // Clamped after first, so that first + lines never passes the image height. Callers may pass a
  // huge count to mean all rows.
  lines = std::clamp(lines, 0, height - first);
  if (lines == 0) return false;
  auto* base = static_cast<std::uint8_t*>(const_cast<void*>(bits));
  Surface& s = out->surf;
  s.width = h.biWidth;
  s.height = lines;
  s.bpp = bpp;
  if (out->top_down) {
    s.top = base;
    s.pitch = stride;
    *row0 = first;
  } else {
    // Storage begins with the lowest row, so the top row is the last one held and the pitch is
    // negative. For a height of 100, first = 10 and lines = 20, the surface covers image rows 70
    // to 89 from the top.
    s.top = base + static_cast<std::ptrdiff_t>(lines - 1) * stride;
    s.pitch = -static_cast<std::ptrdiff_t>(stride);
    *row0 = height - first - lines;
  }
  if (bpp == 8) {
    const int used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : static_cast<int>(h.biClrUsed);
    out->table.fill(RGBQUAD{0, 0, 0, 0});
    // The table follows the header at biSize bytes, so longer header versions work too.
    const auto* table = reinterpret_cast<const std::uint8_t*>(bmi) + h.biSize;
    if (usage == DIB_PAL_COLORS) {
      for (int i = 0; i < used; ++i) {
        WORD index;
        std::memcpy(&index, table + 2 * i, 2);
        // Under DIB_PAL_COLORS the entries are 16-bit indices into the DC's palette, not colours.
        // ResolveColor gives entry 0 for an index beyond the palette.
        const COLORREF c = ResolveColor(dc, PALETTEINDEX(index));
        out->table[static_cast<std::size_t>(i)] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
      }
    } else {
      std::memcpy(out->table.data(), table, static_cast<std::size_t>(used) * sizeof(RGBQUAD));
    }
    s.colors = out->table.data();
    s.ncolors = used;
  }
  return true;
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
  Dc* dc = GetDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->viewport;
  dc->viewport = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, POINT* origin) {
  Dc* dc = GetDc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->viewport;
  return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  Dc* dc = GetDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->pos;
  dc->pos = POINT{x, y};
  return TRUE;
}

// The current position moves even when the pen draws nothing, so a following LineTo starts at the
// right place. A line of zero length draws no pixel.
BOOL LineTo(HDC hdc, int x, int y) {
  Canvas cv;
  if (!cv.Open(hdc)) return FALSE;
  Dc* dc = cv.dc;
  const POINT from = dc->pos;
  dc->pos = POINT{x, y};
  Object* pen = GetObjOfType(dc->pen, OBJ_PEN);
  if (!pen || pen->pen_style == PS_NULL) return TRUE;
  const std::uint32_t px = PixelFor(cv.surf, ResolveColor(dc, pen->color));
  const int w = pen->pen_width;
  int x0 = from.x + cv.offset.x, y0 = from.y + cv.offset.y;
  const int x1 = x + cv.offset.x, y1 = y + cv.offset.y;
  // Bresenham, stopping before the end point.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // err weighs the two axes against each other, with dy kept negative. From (0, 0) to (3, 1): dx =
  // 3, dy = -1, err = 2, and the points drawn are (0, 0), (1, 0) and (2, 1).
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    if (w <= 1) {
      PutPixel(cv, x0, y0, px);
    } else {
      // Wide pens: a square of the pen's width centred on each point.
      FillBox(cv, RECT{x0 - w / 2, y0 - w / 2, x0 - w / 2 + w, y0 - w / 2 + w}, px);
    }
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
  cv.Close();
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  Canvas cv;
  if (!cv.Open(hdc)) return FALSE;
  Dc* dc = cv.dc;
  // Corners may come in either order; the frame arithmetic below needs left <= right and top <=
  // bottom.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  RECT r{left + cv.offset.x, top + cv.offset.y, right + cv.offset.x, bottom + cv.offset.y};
  Object* pen = GetObjOfType(dc->pen, OBJ_PEN);
  Object* brush = GetObjOfType(dc->brush, OBJ_BRUSH);
  const bool fill = brush && brush->brush_style != BS_NULL;
  const std::uint32_t brush_px = fill ? PixelFor(cv.surf, ResolveColor(dc, brush->color)) : 0;
  if (!pen || pen->pen_style == PS_NULL) {
    // Without a pen the filled area is one pixel smaller on the right and bottom.
    if (fill) FillBox(cv, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, brush_px);
    cv.Close();
    return TRUE;
  }
  const int w = pen->pen_width;
  RECT outer = r;
  if (pen->pen_style != PS_INSIDEFRAME && w > 1) {
    // A wide pen is centred on the outline.
    outer = RECT{r.left - w / 2, r.top - w / 2, r.right - 1 - w / 2 + w, r.bottom - 1 - w / 2 + w};
  }
  const std::uint32_t pen_px = PixelFor(cv.surf, ResolveColor(dc, pen->color));
  // When the opposite edges meet or cross there is no interior, so the whole area takes the pen
  // colour. A box 6 pixels wide with a 3-pixel pen is such a case.
  if (2 * w >= outer.right - outer.left || 2 * w >= outer.bottom - outer.top) {
    FillBox(cv, outer, pen_px);
  } else {
    FillBox(cv, RECT{outer.left, outer.top, outer.right, outer.top + w}, pen_px);
    FillBox(cv, RECT{outer.left, outer.bottom - w, outer.right, outer.bottom}, pen_px);
    // The side strips run between the top and bottom ones, so the corners aren't painted twice.
    FillBox(cv, RECT{outer.left, outer.top + w, outer.left + w, outer.bottom - w}, pen_px);
    FillBox(cv, RECT{outer.right - w, outer.top + w, outer.right, outer.bottom - w}, pen_px);
    if (fill) FillBox(cv, RECT{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w}, brush_px);
  }
  cv.Close();
  return TRUE;
}

namespace {

// The system colours, for brushes given as a colour index + 1 (class
// backgrounds): the classic scheme over the 20 static colours.
const COLORREF kSystemColors[] = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(0, 0, 0),       RGB(255, 255, 225),
};

}  // namespace

// Small values are taken as system colour index + 1 before any handle lookup: 6 selects entry 5,
// white. A null or unknown brush gives 0, while a valid BS_NULL brush paints nothing and still
// gives 1.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  COLORREF color = 0;
  bool paint = true;
  const auto value = reinterpret_cast<ULONG_PTR>(brush);
  if (value >= 1 && value <= std::size(kSystemColors)) {
    color = kSystemColors[value - 1];
  } else {
    Object* b = GetObjOfType(brush, OBJ_BRUSH);
    if (!b) return 0;
    color = b->color;
    paint = b->brush_style != BS_NULL;
  }
  Canvas cv;
  if (!cv.Open(hdc)) return 0;
  if (paint) {
    const RECT r{rect->left + cv.offset.x, rect->top + cv.offset.y, rect->right + cv.offset.x,
                 rect->bottom + cv.offset.y};
    FillBox(cv, r, PixelFor(cv.surf, ResolveColor(cv.dc, color)));
  }
  cv.Close();
  return 1;
}

// Returns the colour really stored, which on an 8-bit surface is the nearest table entry. A point
// outside the clip gives CLR_INVALID and draws nothing.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Canvas cv;
  if (!cv.Open(hdc)) return CLR_INVALID;
  x += cv.offset.x;
  y += cv.offset.y;
  for (const RECT& c : cv.clip) {
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
      const std::uint32_t px = PixelFor(cv.surf, ResolveColor(cv.dc, color));
      PutPixel(cv, x, y, px);
      cv.Close();
      return ColorOfPixel(cv.surf, px);
    }
  }
  return CLR_INVALID;
}

// Reads through the same clip as drawing, so covered parts of a window give CLR_INVALID. Nothing
// is touched, so there is no Close.
COLORREF GetPixel(HDC hdc, int x, int y) {
  Canvas cv;
  if (!cv.Open(hdc)) return CLR_INVALID;
  x += cv.offset.x;
  y += cv.offset.y;
  for (const RECT& c : cv.clip) {
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return ColorOfPixel(cv.surf, ReadPixel(cv.surf, x, y));
  }
  return CLR_INVALID;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  if (rop != SRCCOPY) return FALSE;
  Canvas dst_cv, src_cv;
  if (!dst_cv.Open(dest) || !src_cv.Open(src)) return FALSE;
  // Tested after both DCs are opened, so an empty copy with a bad DC still fails.
  if (width <= 0 || height <= 0) return TRUE;
  // The source is limited to what its DC may read (its visible region).
  int sx = src_x + src_cv.offset.x, sy = src_y + src_cv.offset.y;
  int dx = x + dst_cv.offset.x, dy = y + dst_cv.offset.y;
  for (const RECT& sc : src_cv.clip) {
    RECT part;
    if (!RectIntersect(RECT{sx, sy, sx + width, sy + height}, sc, &part)) continue;
    // Each visible source piece keeps its place in the block: if part.left is 30 to the right of
    // sx, it lands 30 to the right of dx. Destination pixels whose source is outside the clip keep
    // their old value.
    CopyBlock(dst_cv, src_cv.surf, part.left, part.top, dx + part.left - sx, dy + part.top - sy,
              part.right - part.left, part.bottom - part.top);
  }
  dst_cv.Close();
  return TRUE;
}

int StretchDIBits(HDC hdc, int dest_x, int dest_y, int dest_width, int dest_height, int src_x, int src_y,
                  int src_width, int src_height, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  if (rop != SRCCOPY) return 0;
  Canvas cv;
  if (!cv.Open(hdc)) return 0;
  DibImage img;
  int row0 = 0;
  // Asking for row 0 onward with the largest count is clamped to the full height, so row0 is 0 and
  // surface rows equal image rows.
  if (!ReadDib(cv.dc, bmi, bits, usage, 0, 0x7FFFFFFF, &img, &row0)) return 0;
  const int height = img.image_height;

  bool mirror_x = false, mirror_y = false;
  if (src_width < 0) { src_x += src_width; src_width = -src_width; mirror_x = !mirror_x; }
  if (src_height < 0) { src_y += src_height; src_height = -src_height; mirror_y = !mirror_y; }
  // A negative extent is turned into a positive one from the other edge: dest_x = 50 with width
  // -20 becomes 30 with width 20. The flag is toggled, so negative widths on both sides cancel
  // out.
  if (dest_width < 0) { dest_x += dest_width; dest_width = -dest_width; mirror_x = !mirror_x; }
  if (dest_height < 0) { dest_y += dest_height; dest_height = -dest_height; mirror_y = !mirror_y; }
  if (src_width == 0 || src_height == 0 || dest_width == 0 || dest_height == 0) return 0;

  // The source row is counted from the bottom of the image, for top-down
  // DIBs as well as bottom-up ones.
  const int src_top = height - src_y - src_height;
  const int dx = dest_x + cv.offset.x, dy = dest_y + cv.offset.y;

  // At equal size and without mirroring whole rows can be converted at once, much cheaper than the
  // loop below that maps pixel by pixel.
  if (!mirror_x && !mirror_y && src_width == dest_width && src_height == dest_height) {
    CopyBlock(cv, img.surf, src_x, src_top, dx, dy, dest_width, dest_height);
    cv.Close();
    return src_height;
  }

  PixelMap map(img.surf, cv.surf);
  const RECT dest{dx, dy, dx + dest_width, dy + dest_height};
  const int sb = img.surf.bpp / 8, db = cv.surf.bpp / 8;
  for (const RECT& c : cv.clip) {
    RECT i;
    if (!RectIntersect(dest, c, &i)) continue;
    for (int y = i.top; y < i.bottom; ++y) {
      int j = y - dy;
      if (mirror_y) j = dest_height - 1 - j;
      // Nearest-row sampling, rounded down: shrinking or growing 10 rows to 25, destination row 12
      // reads source row 4 and row 24 reads row 9. The product is formed in 64 bits so large sizes
      // don't overflow. Rows and columns outside the image are skipped, leaving the destination
      // unchanged.
      const int sy = src_top + static_cast<int>(static_cast<long long>(j) * src_height / dest_height);
      if (sy < 0 || sy >= img.surf.height) continue;
      const std::uint8_t* srow = img.surf.Row(sy);
      std::uint8_t* drow = cv.surf.Row(y);
      for (int x = i.left; x < i.right; ++x) {
        int k = x - dx;
        if (mirror_x) k = dest_width - 1 - k;
        const int sx = src_x + static_cast<int>(static_cast<long long>(k) * src_width / dest_width);
        if (sx < 0 || sx >= img.surf.width) continue;
        Store(drow + x * db, cv.surf.bpp, map.Map(Load(srow + sx * sb, img.surf.bpp)));
      }
    }
    cv.Touch(i);
  }
  cv.Close();
  return src_height;
}

int SetDIBitsToDevice(HDC hdc, int dest_x, int dest_y, DWORD width, DWORD height, int src_x, int src_y,
                      UINT start_scan, UINT scan_lines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  Canvas cv;
  if (!cv.Open(hdc)) return 0;
  DibImage img;
  int row0 = 0;
  if (!ReadDib(cv.dc, bmi, bits, usage, static_cast<int>(std::min<UINT>(start_scan, 0x7FFFFFFF)),
               static_cast<int>(std::min<UINT>(scan_lines, 0x7FFFFFFF)), &img, &row0))
    return 0;
  // The unsigned sizes are capped so that they stay positive as ints; CopyBlock then cuts them to
  // the rows and columns held.
  const int w = static_cast<int>(std::min<DWORD>(width, 0x7FFFFFFF));
  const int h = static_cast<int>(std::min<DWORD>(height, 0x7FFFFFFF));
  // The source origin is the lower-left corner of a bottom-up DIB and the
  // upper-left corner of a top-down one.
  const int src_top = img.top_down ? src_y : img.image_height - src_y - h;
  // Turns an image row into a row of the strip. For a bottom-up image of 100 rows drawn whole with
  // start_scan = 60 and 20 lines, row0 is 20 and the source row -20, so CopyBlock moves the strip
  // 20 rows down.
  CopyBlock(cv, img.surf, src_x, src_top - row0, dest_x + cv.offset.x, dest_y + cv.offset.y, w, h);
  cv.Close();
  // The number of rows taken from bits after clamping, whether or not the clip let them show.
  return img.surf.height;
}
