// Labels drawn with the platform's fonts: the text is rendered by GDI into
// a two-colour 8-bit DIB section, and its ink is painted onto the canvas.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "tools/forge/art/art.h"

namespace art {

namespace {

// A rendered string as a mask. When there was no text or no bitmap, w and h are 0 and on is empty.
struct Ink {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> on;  // w x h, 1 = ink
};

LOGFONTA FontOf(const TextStyle& style) {
  LOGFONTA lf{};
  // A negative height asks GDI for the character height, without the internal leading that a
  // positive one would include.
  lf.lfHeight = -style.size;
  lf.lfWeight = style.bold ? 700 : 400;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = FF_MODERN;
  const std::string face = cp932::FromUtf8(style.face == Face::Mincho ? "標準明朝" : "ＭＳ ゴシック");
  // The structure starts zeroed and its last byte is never written, so the face name stays
  // terminated even when it is cut.
  std::memcpy(lf.lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
  return lf;
}

// GDI belongs to one thread; pictures drawn on several threads take turns.
std::mutex& GdiLock() {
  static std::mutex m;
  return m;
}

// Measures the text, draws it in white on a black bitmap of that size and reads the pixels back as
// a mask. The lock is held for the whole call, so callers must not hold it already.
Ink Render(const std::string& utf8, const TextStyle& style) {
  std::lock_guard<std::mutex> lock(GdiLock());
  Ink ink;
  const std::string text = cp932::FromUtf8(utf8);
  if (text.empty()) return ink;
  HDC dc = CreateCompatibleDC(nullptr);
  const LOGFONTA lf = FontOf(style);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old_font = SelectObject(dc, font);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  ink.w = std::max<int>(size.cx, 1);
  ink.h = std::max<int>(size.cy, 1);
  std::vector<std::uint8_t> info_bytes(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(info_bytes.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = ink.w;
  // A negative height makes the bitmap top-down, so that row 0 is the top row of the text.
  info->bmiHeader.biHeight = -ink.h;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 8;
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biClrUsed = 256;
  RGBQUAD* table = reinterpret_cast<RGBQUAD*>(info_bytes.data() + sizeof(BITMAPINFOHEADER));
  // White is the colour of entry 1 alone, the others staying black, so text pixels are stored as
  // the value 1 that the read-back loop tests for.
  table[1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    // DIB rows are padded to a multiple of four bytes: a width of 13 has a stride of 16.
    const int stride = (ink.w + 3) & ~3;
    std::memset(bits, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(ink.h));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 0, 0, text.data(), static_cast<int>(text.size()));
    ink.on.assign(static_cast<std::size_t>(ink.w) * static_cast<std::size_t>(ink.h), 0);
    const auto* p = static_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < ink.h; ++y) {
      for (int x = 0; x < ink.w; ++x) {
        ink.on[static_cast<std::size_t>(y * ink.w + x)] = p[y * stride + x] == 1 ? 1 : 0;
      }
    }
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first; the
    // same holds for the font below.
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
  } else {
    // Drops the measured size too, so w and h never promise pixels that on does not hold.
    ink = Ink{};
  }
  SelectObject(dc, old_font);
  DeleteObject(font);
  DeleteDC(dc);
  return ink;
}

// Positions outside the mask count as blank, which lets the outline pass probe beyond the edges.
bool On(const Ink& ink, int x, int y) {
  return x >= 0 && y >= 0 && x < ink.w && y < ink.h && ink.on[static_cast<std::size_t>(y * ink.w + x)];
}

}  // namespace

int TextWidth(const std::string& utf8, const TextStyle& style) { return Render(utf8, style).w; }

int TextHeight(const std::string& utf8, const TextStyle& style) { return Render(utf8, style).h; }

void Text(Canvas& c, int x, int y, const std::string& utf8, const TextStyle& style) {
  const Ink ink = Render(utf8, style);
  if (style.outline >= 0) {
    // Starts one pixel outside the mask and ends one beyond it, because the outline of ink at the
    // edge falls there.
    for (int yy = -1; yy <= ink.h; ++yy) {
      for (int xx = -1; xx <= ink.w; ++xx) {
        if (On(ink, xx, yy)) continue;
        bool near = false;
        // d runs over the 3 x 3 neighbourhood: d = 5 gives the offset (1, 0).
        for (int d = 0; d < 9 && !near; ++d) near = On(ink, xx + d % 3 - 1, yy + d / 3 - 1);
        if (near) c.Set(x + xx, y + yy, static_cast<std::uint8_t>(style.outline));
      }
    }
  }
  if (style.shadow >= 0) {
    for (int yy = 0; yy < ink.h; ++yy) {
      for (int xx = 0; xx < ink.w; ++xx) {
        if (On(ink, xx, yy)) c.Set(x + xx + 1, y + yy + 1, static_cast<std::uint8_t>(style.shadow));
      }
    }
  }
  // The ink goes on last, over any shadow pixels that fall on it.
  for (int yy = 0; yy < ink.h; ++yy) {
    for (int xx = 0; xx < ink.w; ++xx) {
      if (On(ink, xx, yy)) c.Set(x + xx, y + yy, style.ink);
    }
  }
}

void TextCentred(Canvas& c, int x, int y, int w, int h, const std::string& utf8, const TextStyle& style) {
  const Ink ink = Render(utf8, style);
  // Text larger than the box gets a negative offset and spills over both sides.
  Text(c, x + (w - ink.w) / 2, y + (h - ink.h) / 2, utf8, style);
}

}  // namespace art
