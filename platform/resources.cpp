// The program's resource table and the calls that read it.
#include "platform/resources.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "platform/gdi_internal.h"
#include "platform/handles.h"
#include "platform/win_gdi.h"

namespace platform {
namespace {

// Registered images stay where their owner put them; one process-wide table records their
// addresses by type and number and gives them out as raw bytes or as GDI objects. FindResourceA
// turns a number into a handle that LoadResource and SizeofResource look up again, while the
// Load...A calls go from the number to the entry directly. An icon or cursor is built on first
// request and its handle is reused, but a bitmap is built anew on each call. Registration must
// come before lookup, because an unknown number just gives null.
constexpr WORD kTypeCursor = 1;
constexpr WORD kTypeBitmap = 2;
constexpr WORD kTypeIcon = 3;

struct Entry {
  WORD type = 0;
  WORD id = 0;
  const void* data = nullptr;
  DWORD size = 0;
  int hot_x = 0;
  int hot_y = 0;
  HICON icon = nullptr;  // made on the first LoadIconA / LoadCursorA
};

struct Table {
  // Owns the entries; by_number holds only their handles, so both must change together, as Add
  // does.
  HandleTable<Entry> entries{HandleKind::Resource};
  std::map<std::pair<WORD, WORD>, HRSRC> by_number;
  std::map<std::pair<bool, WORD>, HICON> system;  // (cursor, number)
};

// Built on first call, so resources can be registered from static initialisers in whatever order
// those run.
Table& T() {
  static Table t;
  return t;
}

// Replacing drops the old entry along with its cached icon handle, so the next load builds from
// the new bytes.
void Add(WORD type, WORD id, const void* data, DWORD size, int hot_x, int hot_y) {
  Table& t = T();
  auto it = t.by_number.find({type, id});
  if (it != t.by_number.end()) t.entries.Remove(it->second);
  auto e = std::make_unique<Entry>();
  e->type = type;
  e->id = id;
  e->data = data;
  e->size = size;
  e->hot_x = hot_x;
  e->hot_y = hot_y;
  t.by_number[{type, id}] = t.entries.Add<HRSRC>(std::move(e));
}

// A resource name or type: a number, or a string "#number".
bool NumberOf(LPCSTR name, WORD* out) {
  // Null must be refused first: IS_INTRESOURCE would accept it as the number 0.
  if (!name) return false;
  if (IS_INTRESOURCE(name)) {
    *out = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    return true;
  }
  if (name[0] != '#' || name[1] == 0) return false;
  unsigned long v = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + static_cast<unsigned long>(*p - '0');
    // Checked after each digit, so v cannot overflow on a long string: "#65535" passes, "#65536"
    // fails on its last digit.
    if (v > 0xFFFF) return false;
  }
  *out = static_cast<WORD>(v);
  return true;
}

Entry* Find(WORD type, LPCSTR name) {
  WORD id = 0;
  if (!NumberOf(name, &id)) return nullptr;
  Table& t = T();
  auto it = t.by_number.find({type, id});
  return it == t.by_number.end() ? nullptr : t.entries.Get(it->second);
}

// The header of a packed DIB, when it is one that this layer reads.
const BITMAPINFOHEADER* PackedHeader(const void* data, DWORD size) {
  // The size is tested before a header field is read. A negative height is accepted, since it
  // marks rows stored top first.
  if (!data || size < sizeof(BITMAPINFOHEADER)) return nullptr;
  const auto* h = static_cast<const BITMAPINFOHEADER*>(data);
  if (h->biSize < sizeof(BITMAPINFOHEADER) || h->biWidth <= 0 || h->biHeight == 0) return nullptr;
  return h;
}

std::size_t ColorTableBytes(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  // A zero biClrUsed means the full palette: 4 bits per pixel give 16 entries, 64 bytes.
  const DWORD n = h.biClrUsed != 0 ? h.biClrUsed : (1u << h.biBitCount);
  return static_cast<std::size_t>(n) * sizeof(RGBQUAD);
}

// Takes only uncompressed 32-bit images, whose pixels are read from directly after the header.
HICON MakeIcon(const Entry& e, bool cursor) {
  const BITMAPINFOHEADER* h = PackedHeader(e.data, e.size);
  if (!h || h->biBitCount != 32 || h->biCompression != BI_RGB) return nullptr;
  const int width = h->biWidth;
  const int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
  // Four-byte pixels need no row padding: 32 x 32 after a 40-byte header needs 40 + 4096 = 4136
  // bytes.
  const std::size_t need = h->biSize + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (e.size < need) return nullptr;
  auto o = std::make_unique<gdi::Object>();
  o->type = gdi::kObjIcon;
  o->stock = true;
  o->icon = std::make_unique<gdi::IconData>();
  gdi::IconData& icon = *o->icon;
  icon.width = width;
  icon.height = height;
  icon.cursor = cursor;
  icon.hot_x = e.hot_x;
  icon.hot_y = e.hot_y;
  icon.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const auto* bits = static_cast<const std::uint8_t*>(e.data) + h->biSize;
  for (int y = 0; y < height; ++y) {
    // Turns bottom-up rows over: with height 32, output row 0 reads stored row 31, or row 0 if
    // biHeight is negative.
    const int row = h->biHeight < 0 ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = bits + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      // Stored order is blue, green, red, coverage: bytes 10 20 30 FF become 0xFF302010.
      icon.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          (static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[2]) << 16) |
          (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
  }
  return static_cast<HICON>(gdi::AddObject(std::move(o)));
}

HICON SystemIcon(bool cursor, LPCSTR name) {
  WORD id = 0;
  // Only true integer names count here; the string "#32512" is refused although NumberOf can read
  // it.
  if (!IS_INTRESOURCE(name) || !NumberOf(name, &id)) return nullptr;
  const bool known = cursor ? ((id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32650))
                            : (id >= 32512 && id <= 32517);
  if (!known) return nullptr;
  Table& t = T();
  // The cursor flag is part of the key because the two number ranges overlap: 32512 is valid as
  // both.
  auto it = t.system.find({cursor, id});
  if (it != t.system.end()) return it->second;
  auto o = std::make_unique<gdi::Object>();
  o->type = gdi::kObjIcon;
  o->stock = true;
  o->icon = std::make_unique<gdi::IconData>();
  o->icon->system_id = id;
  o->icon->cursor = cursor;
  o->icon->width = o->icon->height = 32;
  HICON h = static_cast<HICON>(gdi::AddObject(std::move(o)));
  t.system[{cursor, id}] = h;
  return h;
}

HICON LoadShared(HINSTANCE instance, LPCSTR name, bool cursor) {
  // The instance is only tested for null; other values all read the one table, with no fallback to
  // the system set.
  if (!instance) return SystemIcon(cursor, name);
  Entry* e = Find(cursor ? kTypeCursor : kTypeIcon, name);
  if (!e) return nullptr;
  // A failed build leaves null in the entry, so the next call tries again.
  if (!e->icon) e->icon = MakeIcon(*e, cursor);
  return e->icon;
}

}  // namespace

void Res_AddBitmap(WORD id, const void* packed_dib, DWORD size) { Add(kTypeBitmap, id, packed_dib, size, 0, 0); }
void Res_AddIcon(WORD id, const void* packed_dib, DWORD size) { Add(kTypeIcon, id, packed_dib, size, 0, 0); }
void Res_AddCursor(WORD id, const void* packed_dib, DWORD size, int hot_x, int hot_y) {
  Add(kTypeCursor, id, packed_dib, size, hot_x, hot_y);
}

// Copies the pixels too, so the result does not depend on the icon afterwards. On failure out is
// left untouched.
bool Res_GetIconImage(HICON icon, IconImage* out) {
  gdi::Object* o = gdi::GetObjOfType(icon, gdi::kObjIcon);
  if (!o || !out) return false;
  out->width = o->icon->width;
  out->height = o->icon->height;
  out->hot_x = o->icon->hot_x;
  out->hot_y = o->icon->hot_y;
  out->system_id = o->icon->system_id;
  out->argb = o->icon->argb;
  return true;
}

}  // namespace platform

using namespace platform;

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  (void)module;
  WORD type_number = 0;
  if (!NumberOf(type, &type_number)) return nullptr;
  WORD id = 0;
  if (!NumberOf(name, &id)) return nullptr;
  auto it = T().by_number.find({type_number, id});
  return it == T().by_number.end() ? nullptr : it->second;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  (void)module;
  Entry* e = T().entries.Get(resource);
  // The HGLOBAL is the registered address itself, not a copy, which is why LockResource can return
  // it unchanged. Callers must not write through it.
  return e ? const_cast<void*>(e->data) : nullptr;
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  (void)module;
  Entry* e = T().entries.Get(resource);
  return e ? e->size : 0;
}

BOOL FreeResource(HGLOBAL data) {
  (void)data;
  // Zero is this call's success value in Windows.
  return FALSE;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) { return LoadShared(instance, name, false); }

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return LoadShared(instance, name, true); }

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
  if (flags & LR_LOADFROMFILE) return nullptr;
  // Icons and cursors keep their own size; width and height are not used for them.
  if (type == IMAGE_ICON) return LoadIconA(instance, name);
  if (type == IMAGE_CURSOR) return LoadCursorA(instance, name);
  if (type != IMAGE_BITMAP) return nullptr;
  Entry* e = Find(kTypeBitmap, name);
  if (!e) return nullptr;
  const BITMAPINFOHEADER* h = PackedHeader(e->data, e->size);
  if (!h) return nullptr;
  const std::size_t offset = h->biSize + ColorTableBytes(*h);
  // Must precede the subtraction below, which is unsigned and would wrap.
  if (offset > e->size) return nullptr;
  const int bw = h->biWidth;
  const int bh = h->biHeight < 0 ? -h->biHeight : h->biHeight;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, rounded up to 8 words, 32
  // bytes.
  const std::size_t stride = static_cast<std::size_t>((bw * h->biBitCount + 31) / 32) * 4;
  if (e->size - offset < stride * static_cast<std::size_t>(bh)) return nullptr;
  // Each side falls back alone: a 100 x 50 image asked for at 200 x 0 becomes 200 x 50.
  const int w = width > 0 ? width : bw;
  const int hh = height > 0 ? height : bh;
  const auto* info = static_cast<const BITMAPINFO*>(e->data);
  const void* bits = static_cast<const std::uint8_t*>(e->data) + offset;

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = nullptr;
  if (flags & LR_CREATEDIBSECTION) {
    // Only the header and colour table are copied, because the new size must not be written into
    // the resource.
    std::vector<std::uint8_t> copy(static_cast<const std::uint8_t*>(e->data),
                                   static_cast<const std::uint8_t*>(e->data) + offset);
    auto* ch = reinterpret_cast<BITMAPINFOHEADER*>(copy.data());
    ch->biWidth = w;
    // Keeping the sign keeps the row order of the resource.
    ch->biHeight = h->biHeight < 0 ? -hh : hh;
    ch->biSizeImage = 0;
    void* out = nullptr;
    bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(copy.data()), DIB_RGB_COLORS, &out, nullptr, 0);
  } else {
    bmp = CreateCompatibleBitmap(nullptr, w, hh);
  }
  if (bmp) {
    HGDIOBJ old = SelectObject(dc, bmp);
    StretchDIBits(dc, 0, 0, w, hh, 0, 0, bw, bh, bits, info, DIB_RGB_COLORS, SRCCOPY);
    // The bitmap must leave the DC before the DC is deleted and the caller takes the bitmap over.
    SelectObject(dc, old);
  }
  DeleteDC(dc);
  return bmp;
}
