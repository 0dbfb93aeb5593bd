// GDI objects and device contexts: creation, selection with reference
// counts, deletion, stock objects, palettes and DIB sections.
//
// An object that is deleted while a device context still holds it stays
// alive, marked, until the last context lets go of it; a bitmap selected
// into a context refuses deletion, as on Windows.
#include <algorithm>
#include <cstring>

#include "platform/gdi_internal.h"
#include "platform/handles.h"

namespace platform::gdi {

// Keeps GDI objects and device contexts in two handle tables and counts how many contexts hold
// each object. A context starts with stock objects retained in its slots; SelectObject and
// SelectPalette swap a slot by retaining the new object and releasing the old, and freeing the
// context releases what is left. Release completes a deletion that DeleteObject had to put off.
// Handles are looked up again on each call, so a stale one yields null. Bitmaps expose their
// pixels to the drawing code as a Surface, and palettes serve to resolve palette-index colours.
const PALETTEENTRY kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

namespace {

constexpr int kStockCount = 18;
// Bounds the storage too: 16384 x 16384 at 4 bytes is 2^30 bytes, which fits the DWORD
// biSizeImage.
constexpr int kMaxDimension = 16384;

// Owns the objects and contexts through its tables. The arrays beside them hold plain handles to
// stock entries, which DeleteObject leaves alone, so these stay valid.
struct State {
  HandleTable<Object> objects{HandleKind::GdiObject};
  HandleTable<Dc> dcs{HandleKind::Dc};
  HGDIOBJ stock[kStockCount] = {};
  HGDIOBJ default_bitmap = nullptr;

  // Fills the stock slots by adding to its own table directly. It must not call S() or a helper
  // that does, such as AddObject, because the static is still under construction at that point.
  State() {
    auto brush = [&](int index, COLORREF c, UINT style) {
      auto o = std::make_unique<Object>();
      o->type = OBJ_BRUSH;
      o->stock = true;
      o->color = c;
      o->brush_style = style;
      stock[index] = objects.Add(std::move(o));
    };
    auto pen = [&](int index, COLORREF c, int style) {
      auto o = std::make_unique<Object>();
      o->type = OBJ_PEN;
      o->stock = true;
      o->color = c;
      o->pen_style = style;
      stock[index] = objects.Add(std::move(o));
    };
    auto font = [&](int index, LONG height, BYTE pitch) {
      auto o = std::make_unique<Object>();
      o->type = OBJ_FONT;
      o->stock = true;
      o->font.lfHeight = height;
      o->font.lfWeight = FW_NORMAL;
      o->font.lfCharSet = SHIFTJIS_CHARSET;
      o->font.lfPitchAndFamily = pitch;
      stock[index] = objects.Add(std::move(o));
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255), BS_SOLID);
    brush(LTGRAY_BRUSH, RGB(192, 192, 192), BS_SOLID);
    brush(GRAY_BRUSH, RGB(128, 128, 128), BS_SOLID);
    brush(DKGRAY_BRUSH, RGB(64, 64, 64), BS_SOLID);
    brush(BLACK_BRUSH, RGB(0, 0, 0), BS_SOLID);
    brush(NULL_BRUSH, 0, BS_NULL);
    pen(WHITE_PEN, RGB(255, 255, 255), PS_SOLID);
    pen(BLACK_PEN, RGB(0, 0, 0), PS_SOLID);
    pen(NULL_PEN, 0, PS_NULL);
    // The system font of a Japanese desktop is a 16-pixel fixed-pitch
    // gothic; the GUI font a 12-pixel one.
    font(SYSTEM_FONT, 16, FIXED_PITCH | FF_MODERN);
    // In a LOGFONT a positive height means the cell and a negative one the character height, so
    // the two sizes are measured differently.
    font(DEFAULT_GUI_FONT, -12, VARIABLE_PITCH | FF_SWISS);
    auto pal = std::make_unique<Object>();
    pal->type = OBJ_PAL;
    pal->stock = true;
    pal->palette.assign(std::begin(kStaticColors), std::end(kStaticColors));
    stock[DEFAULT_PALETTE] = objects.Add(std::move(pal));

    // A new memory DC holds a 1 x 1 monochrome bitmap.
    auto bmp = std::make_unique<Object>();
    bmp->type = OBJ_BITMAP;
    bmp->stock = true;
    bmp->bitmap = std::make_unique<BitmapData>();
    BitmapData& b = *bmp->bitmap;
    b.width = b.height = 1;
    b.bpp = 8;
    b.stride = 4;
    b.storage.Reset(4);
    // Has 256 entries although two are in use, because pixel conversion reads the full table of an
    // 8-bit surface. ncolors limits colour searches to black and white.
    b.colors.assign(256, RGBQUAD{0, 0, 0, 0});
    b.colors[1] = RGBQUAD{255, 255, 255, 0};
    b.ncolors = 2;
    default_bitmap = objects.Add(std::move(bmp));
  }
};

// Built on first use, so no start-up order matters to callers in other sources.
State& S() {
  static State state;
  return state;
}

// Counts one more context slot holding the object. Each Retain needs one matching Release; a
// handle that isn't in the table is ignored.
void Retain(HGDIOBJ h) {
  if (Object* o = S().objects.Get(h)) ++o->selections;
}

// May destroy the object, when the last holder lets go and deletion is pending. Pointers to it
// must not be used after this call.
void Release(HGDIOBJ h) {
  Object* o = S().objects.Get(h);
  if (!o) return;
  if (o->selections > 0) --o->selections;
  if (o->selections == 0 && o->delete_pending) S().objects.Remove(h);
}

// The table takes ownership, and the raw pointer stays good until the handle is removed. The
// bitmap slot is left null: window contexts have none, and CreateCompatibleDC fills it for memory
// contexts.
Dc* NewDcRecord(HDC* out) {
  auto dc = std::make_unique<Dc>();
  Dc* raw = dc.get();
  raw->pen = S().stock[BLACK_PEN];
  raw->brush = S().stock[WHITE_BRUSH];
  raw->font = S().stock[SYSTEM_FONT];
  raw->palette = S().stock[DEFAULT_PALETTE];
  Retain(raw->pen);
  Retain(raw->brush);
  Retain(raw->font);
  Retain(raw->palette);
  *out = S().dcs.Add<HDC>(std::move(dc));
  return raw;
}

// Takes the record out of the table first, then gives back what it held. Pens, brushes, fonts and
// palettes awaiting deletion may be freed by this.
void FreeDcRecord(HDC hdc) {
  std::unique_ptr<Dc> dc = S().dcs.Remove(hdc);
  if (!dc) return;
  Release(dc->pen);
  Release(dc->brush);
  Release(dc->font);
  Release(dc->palette);
  if (dc->bitmap) {
    // Without this the bitmap would still count as belonging to the freed context, and
    // SelectObject would refuse it in another one.
    if (Object* o = S().objects.Get(dc->bitmap)) o->bitmap->selected_in = nullptr;
    Release(dc->bitmap);
  }
}

// Bytes per row rounded up to a multiple of 4: 5 pixels of 8 bits give (40 + 31) / 32 = 2 words,
// so 8 bytes.
int StrideOf(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

// Returns an object not yet in the table, or null for a size or depth outside the supported set.
// An 8-bit bitmap starts with 256 black entries and ncolors 0; the callers set the colours and the
// count.
std::unique_ptr<Object> NewBitmap(int width, int height, int bpp, bool top_down, bool dib_section) {
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return nullptr;
  if (bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
  auto o = std::make_unique<Object>();
  o->type = OBJ_BITMAP;
  o->bitmap = std::make_unique<BitmapData>();
  BitmapData& b = *o->bitmap;
  b.width = width;
  b.height = height;
  b.bpp = bpp;
  b.stride = StrideOf(width, bpp);
  b.top_down = top_down;
  b.dib_section = dib_section;
  b.storage.Reset(static_cast<std::size_t>(b.stride) * static_cast<std::size_t>(height));
  if (bpp == 8) b.colors.assign(256, RGBQUAD{0, 0, 0, 0});
  b.header.biSize = sizeof(BITMAPINFOHEADER);
  b.header.biWidth = width;
  // The DIB sign convention: a negative height marks rows stored from the top down.
  b.header.biHeight = top_down ? -height : height;
  b.header.biPlanes = 1;
  b.header.biBitCount = static_cast<WORD>(bpp);
  b.header.biCompression = BI_RGB;
  b.header.biSizeImage = static_cast<DWORD>(b.storage.size());
  return o;
}

// Falls back to the default palette if there is no context or its palette can't be found. The
// reference points into the palette object, so it lasts only as long as that object.
const std::vector<PALETTEENTRY>& PaletteOf(const Dc* dc) {
  if (dc) {
    if (Object* p = GetObjOfType(dc->palette, OBJ_PAL)) return p->palette;
  }
  return S().objects.Get(S().stock[DEFAULT_PALETTE])->palette;
}

}  // namespace

// Describes the pixels without owning them: the Surface is valid only while the bitmap exists. For
// a bottom-up bitmap of 3 rows with stride 8, top is at byte 16 and the pitch is -8, so row 2 is
// at byte 0.
Surface BitmapData::GetSurface() {
  Surface s;
  s.width = width;
  s.height = height;
  s.bpp = bpp;
  if (top_down) {
    s.top = storage.data();
    s.pitch = stride;
  } else {
    s.top = storage.data() + static_cast<std::ptrdiff_t>(height - 1) * stride;
    s.pitch = -static_cast<std::ptrdiff_t>(stride);
  }
  if (bpp == 8) {
    s.colors = colors.data();
    s.ncolors = ncolors;
  }
  return s;
}

Object* GetObj(HGDIOBJ h) { return S().objects.Get(h); }

// Gives null for a wrong type as well as for an unknown handle, so callers may use the type's own
// fields after one null test.
Object* GetObjOfType(HGDIOBJ h, DWORD type) {
  Object* o = S().objects.Get(h);
  return (o && o->type == type) ? o : nullptr;
}

Dc* GetDc(HDC h) { return S().dcs.Get(h); }

HGDIOBJ AddObject(std::unique_ptr<Object> object) { return S().objects.Add(std::move(object)); }

// origin and clip are in surface coordinates. The context is marked as not memory, which makes
// Canvas::Open draw on the desktop and DeleteDC refuse it.
HDC NewDesktopDc(HWND hwnd, POINT origin, std::vector<RECT> clip) {
  HDC h = nullptr;
  Dc* dc = NewDcRecord(&h);
  dc->memory = false;
  dc->hwnd = hwnd;
  dc->origin = origin;
  dc->clip = std::move(clip);
  return h;
}

void FreeDesktopDc(HDC hdc) {
  Dc* dc = GetDc(hdc);
  // Leaves memory contexts alone, as DeleteDC is the way to free those.
  if (dc && !dc->memory) FreeDcRecord(hdc);
}

// A top byte of 1 marks a palette index in the low 16 bits: 0x01000005 gives entry 5. Indices past
// the end give entry 0, which exists because CreatePalette refuses an empty palette. In other
// values the top byte is dropped and the rest is the colour.
COLORREF ResolveColor(const Dc* dc, COLORREF c) {
  if ((c >> 24) == 0x01) {
    const auto& pal = PaletteOf(dc);
    const std::size_t i = c & 0xFFFF;
    const PALETTEENTRY& e = i < pal.size() ? pal[i] : pal[0];
    return RGB(e.peRed, e.peGreen, e.peBlue);
  }
  return c & 0x00FFFFFF;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HGDIOBJ GetStockObject(int index) {
  // An index in range whose slot the constructor didn't fill gives null as well.
  if (index < 0 || index >= kStockCount) return nullptr;
  return S().stock[index];
}

HDC CreateCompatibleDC(HDC hdc) {
  // Null is accepted, but a handle that names no context is refused. The given context has no
  // other effect on the new one.
  if (hdc && !GetDc(hdc)) return nullptr;
  HDC h = nullptr;
  Dc* dc = NewDcRecord(&h);
  // The one default bitmap is shared by the new memory contexts. SelectObject exempts stock
  // bitmaps from its one-context rule for this reason.
  dc->bitmap = S().default_bitmap;
  Retain(dc->bitmap);
  return h;
}

BOOL DeleteDC(HDC hdc) {
  Dc* dc = GetDc(hdc);
  if (!dc || !dc->memory) return FALSE;
  FreeDcRecord(hdc);
  return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  Dc* dc = GetDc(hdc);
  if (hdc && !dc) return nullptr;
  // An empty size yields the shared 1 x 1 stock bitmap, on which DeleteObject succeeds without
  // removing it.
  if (width <= 0 || height <= 0) return static_cast<HBITMAP>(S().default_bitmap);
  // A memory DC holding a bitmap of its own gives one of the same format;
  // otherwise the bitmap matches the 32-bit display. (A memory DC that still
  // holds its 1 x 1 default gets a display-format bitmap, not a monochrome one.)
  const BitmapData* like = nullptr;
  if (dc && dc->memory && dc->bitmap != S().default_bitmap) {
    if (Object* o = GetObjOfType(dc->bitmap, OBJ_BITMAP)) like = o->bitmap.get();
  }
  std::unique_ptr<Object> o = NewBitmap(width, height, like ? like->bpp : 32, true, like && like->dib_section);
  if (!o) return nullptr;
  if (like && like->bpp == 8) {
    // The table is copied, so the two bitmaps don't affect each other's colours later. ncolors
    // goes with it, since NewBitmap leaves it 0 and a colour search would then find index 0 for
    // everything.
    o->bitmap->colors = like->colors;
    o->bitmap->ncolors = like->ncolors;
    o->bitmap->header.biClrUsed = static_cast<DWORD>(like->ncolors);
  }
  return static_cast<HBITMAP>(AddObject(std::move(o)));
}

// Creates a bitmap whose pixels the caller can write directly. *bits is cleared first, so it is
// null on failure. Pixels are always allocated here; a file-mapping section is refused.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD offset) {
  if (bits) *bits = nullptr;
  (void)offset;
  if (!bmi || section) return nullptr;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biCompression != BI_RGB || h.biHeight == 0)
    return nullptr;
  if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return nullptr;
  Dc* dc = GetDc(hdc);
  // Palette indices have a meaning only with a context whose palette can resolve them.
  if (usage == DIB_PAL_COLORS && !dc) return nullptr;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::unique_ptr<Object> o = NewBitmap(h.biWidth, height, h.biBitCount, h.biHeight < 0, true);
  if (!o) return nullptr;
  BitmapData& b = *o->bitmap;
  if (b.bpp == 8) {
    const int used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : static_cast<int>(h.biClrUsed);
    const auto* table = reinterpret_cast<const std::uint8_t*>(bmi) + h.biSize;
    if (usage == DIB_RGB_COLORS) {
      std::memcpy(b.colors.data(), table, static_cast<std::size_t>(used) * sizeof(RGBQUAD));
    } else {
      const auto& pal = PaletteOf(dc);
      for (int i = 0; i < used; ++i) {
        WORD index;
        std::memcpy(&index, table + 2 * i, 2);
        // Resolved now and stored as colours, so a later change of palette in the context doesn't
        // alter the bitmap. An index past the end takes entry 0.
        const PALETTEENTRY& e = index < pal.size() ? pal[index] : pal[0];
        b.colors[static_cast<std::size_t>(i)] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
      }
    }
    // The caller's fourth byte may hold anything. PixelMap compares tables byte for byte when it
    // decides whether to rebuild its kept one, so equal colours should have equal bytes.
    for (auto& c : b.colors) c.rgbReserved = 0;
    b.ncolors = used;
    b.header.biClrUsed = static_cast<DWORD>(used);
  }
  b.header.biXPelsPerMeter = h.biXPelsPerMeter;
  b.header.biYPelsPerMeter = h.biYPelsPerMeter;
  // The buffer belongs to the bitmap and goes away with it. Moving the object into the table moves
  // just the owning pointer, so the address stays the same.
  if (bits) *bits = b.storage.data();
  return static_cast<HBITMAP>(AddObject(std::move(o)));
}

// Picks the context's slot from the object's type and returns what was in it. Null means nothing
// changed: an unknown handle, an object awaiting deletion, a type without a slot here, or a bitmap
// that can't go into this context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  Dc* dc = GetDc(hdc);
  Object* o = GetObj(object);
  if (!dc || !o || o->delete_pending) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (o->type) {
    case OBJ_PEN: slot = &dc->pen; break;
    case OBJ_BRUSH: slot = &dc->brush; break;
    case OBJ_FONT: slot = &dc->font; break;
    case OBJ_BITMAP: {
      if (!dc->memory) return nullptr;
      BitmapData& b = *o->bitmap;
      // Selecting the bitmap already held must end here, because the code below would clear its
      // selected_in mark while treating it as the old one.
      if (object == dc->bitmap) return object;
      // A bitmap lives in one DC at a time (the shared default excepted).
      if (!o->stock && b.selected_in && b.selected_in != hdc) return nullptr;
      if (!o->stock) b.selected_in = hdc;
      if (Object* old = GetObj(dc->bitmap)) {
        // Frees the outgoing bitmap for use in another context; stock bitmaps carry no such mark.
        if (!old->stock) old->bitmap->selected_in = nullptr;
      }
      slot = &dc->bitmap;
      break;
    }
    default:
      return nullptr;  // palettes go through SelectPalette
  }
  HGDIOBJ previous = *slot;
  if (previous == object) return previous;
  Retain(object);
  *slot = object;
  // Comes after the slot is changed, so the context never refers to an object that this call may
  // free.
  Release(previous);
  return previous;
}

// TRUE doesn't mean the object is gone: stock objects stay, and a pen, brush, font or palette in
// use is just marked. A marked object keeps drawing where it is selected but can't be selected
// anew.
BOOL DeleteObject(HGDIOBJ object) {
  Object* o = GetObj(object);
  if (!o || o->type == kObjIcon) return FALSE;
  if (o->stock || o->delete_pending) return TRUE;
  if (o->selections > 0) {
    // Must be selected out first; unlike the other types it isn't marked for later deletion.
    if (o->type == OBJ_BITMAP) return FALSE;
    o->delete_pending = true;  // freed when the last DC lets go
    return TRUE;
  }
  S().objects.Remove(object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  // Contexts live in a table of their own, so that one is asked before the object table.
  if (Dc* dc = GetDc(static_cast<HDC>(object))) return dc->memory ? OBJ_MEMDC : OBJ_DC;
  Object* o = GetObj(object);
  if (!o || o->type == kObjIcon) return 0;
  return o->type;
}

// With a null out the result is the size needed; otherwise it is the number of bytes written, or 0
// if the buffer is too small for the type.
int GetObjectA(HGDIOBJ object, int size, LPVOID out) {
  Object* o = GetObj(object);
  if (!o) return 0;
  switch (o->type) {
    case OBJ_BITMAP: {
      const BitmapData& b = *o->bitmap;
      DIBSECTION ds{};
      ds.dsBm.bmWidth = b.width;
      ds.dsBm.bmHeight = b.height;
      ds.dsBm.bmWidthBytes = b.stride;
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b.bpp);
      ds.dsBm.bmBits = b.dib_section ? const_cast<std::uint8_t*>(b.storage.data()) : nullptr;
      ds.dsBmih = b.header;
      int n = static_cast<int>(sizeof(BITMAP));
      // A DIB section gives the longer structure only if size has room for it, and this holds for
      // the size query too. A smaller size gets the BITMAP part, which a DIBSECTION begins with,
      // so the same source serves both copies.
      if (b.dib_section && size >= static_cast<int>(sizeof(DIBSECTION))) n = sizeof(DIBSECTION);
      if (!out) return n;
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      std::memcpy(out, &ds, static_cast<std::size_t>(n));
      return n;
    }
    case OBJ_FONT: {
      if (!out) return sizeof(LOGFONTA);
      // Unlike the other types a font may be copied in part, up to the size given.
      const int n = std::min<int>(size, sizeof(LOGFONTA));
      if (n <= 0) return 0;
      std::memcpy(out, &o->font, static_cast<std::size_t>(n));
      return n;
    }
    case OBJ_PAL: {
      // For a palette the answer is the number of entries as a WORD; the entries come from
      // GetPaletteEntries.
      if (!out) return sizeof(WORD);
      if (size < static_cast<int>(sizeof(WORD))) return 0;
      const WORD count = static_cast<WORD>(o->palette.size());
      std::memcpy(out, &count, sizeof(WORD));
      return sizeof(WORD);
    }
    case OBJ_BRUSH: {
      LOGBRUSH lb{o->brush_style, o->color, 0};
      if (!out) return sizeof(LOGBRUSH);
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      std::memcpy(out, &lb, sizeof(lb));
      return sizeof(LOGBRUSH);
    }
    default:
      return 0;
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME) return nullptr;
  auto o = std::make_unique<Object>();
  o->type = OBJ_PEN;
  o->pen_style = style;
  // Widths of 0 and below become 1, so the frame and line arithmetic in the drawing code has a
  // positive width to work with.
  o->pen_width = width < 1 ? 1 : width;
  o->color = color;
  return static_cast<HPEN>(AddObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  return CreateBrushIndirect(&lb);
}

// The brush keeps the colour as given. A palette index in it is resolved at drawing time, against
// the palette of the context drawn on.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return nullptr;
  auto o = std::make_unique<Object>();
  o->type = OBJ_BRUSH;
  o->brush_style = brush->lbStyle;
  o->color = brush->lbColor;
  return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) return nullptr;
  auto o = std::make_unique<Object>();
  o->type = OBJ_PAL;
  o->palette.resize(palette->palNumEntries);
  // The entries start after the two leading WORDs, version and count, which take 4 bytes. The
  // caller's structure must really hold palNumEntries of them.
  std::memcpy(o->palette.data(), reinterpret_cast<const std::uint8_t*>(palette) + 4,
              o->palette.size() * sizeof(PALETTEENTRY));
  return static_cast<HPALETTE>(AddObject(std::move(o)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background) {
  (void)force_background;
  Dc* dc = GetDc(hdc);
  Object* o = GetObjOfType(palette, OBJ_PAL);
  if (!dc || !o || o->delete_pending) return nullptr;
  HGDIOBJ previous = dc->palette;
  if (previous == palette) return palette;
  // The new palette is retained before the old one is released, the same order as in SelectObject.
  Retain(palette);
  dc->palette = palette;
  Release(previous);
  return static_cast<HPALETTE>(previous);
}

UINT RealizePalette(HDC hdc) {
  // The display is true colour: there is no hardware palette to map into.
  return GetDc(hdc) ? 0 : GDI_ERROR;
}

// Least squared RGB distance, lowest index on ties. The top byte of color is dropped, so a
// palette-index value is read as plain colour bits and not looked up.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  Object* o = GetObjOfType(palette, OBJ_PAL);
  if (!o) return CLR_INVALID;
  const COLORREF c = color & 0x00FFFFFF;
  UINT best = 0;
  long best_d = -1;
  for (std::size_t i = 0; i < o->palette.size(); ++i) {
    const PALETTEENTRY& e = o->palette[i];
    const long dr = static_cast<long>(e.peRed) - GetRValue(c);
    const long dg = static_cast<long>(e.peGreen) - GetGValue(c);
    const long db = static_cast<long>(e.peBlue) - GetBValue(c);
    const long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = static_cast<UINT>(i);
      if (d == 0) break;
    }
  }
  return best;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  Object* o = GetObjOfType(palette, OBJ_PAL);
  if (!o) return 0;
  const UINT size = static_cast<UINT>(o->palette.size());
  // A null buffer asks for the size, and start and count are then ignored.
  if (!entries) return size;
  if (start >= size) return 0;
  // start < size holds here, so the unsigned subtraction can't wrap: 256 entries, start 250 and
  // count 20 give 6.
  const UINT n = std::min(count, size - start);
  std::memcpy(entries, o->palette.data() + start, n * sizeof(PALETTEENTRY));
  return n;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
  (void)hdc;
  if (!entries) return 256;
  if (start >= 256) return 0;
  const UINT n = std::min<UINT>(count, 256 - start);
  for (UINT i = 0; i < n; ++i) {
    const UINT index = start + i;
    PALETTEENTRY e{0, 0, 0, 0};
    if (index < 10) e = kStaticColors[index];
    else if (index >= 246) e = kStaticColors[index - 236];
    entries[i] = e;
  }
  return n;
}
