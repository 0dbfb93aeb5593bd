// The sample page of the golden screenshot: a picture, bevelled panels and
// Japanese text, composed in an 8-bit page as the screens do.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/win_gdi.h"

namespace gdi_sample {

// Composes one 320 x 200 page of 8-bit pixels in three steps. Palette supplies the colour table,
// Picture writes table indices straight into pixel memory, and Decorate draws panels, text and a
// frame on top through a DC. Picture must run before Decorate because it sets every pixel of the
// page. The index ranges in Picture rely on the ramps Palette lays down at 100, 140 and 160 and on
// white at 245, so the two must change together.
constexpr int kW = 320, kH = 200;

inline std::vector<RGBQUAD> Palette() {
  std::vector<RGBQUAD> t(256, RGBQUAD{0, 0, 0, 0});
  PALETTEENTRY sys[256];
  GetSystemPaletteEntries(nullptr, 0, 256, sys);
  // The system entries hold red first and RGBQUAD holds blue first, so the fields are swapped one
  // by one. The slots written below then replace part of this base.
  for (int i = 0; i < 256; ++i) t[i] = RGBQUAD{sys[i].peBlue, sys[i].peGreen, sys[i].peRed, 0};
  // The greys land in slots 10 to 15; 93 and 128 are the exact shades Decorate asks for in its
  // bevel edges and corners.
  const BYTE grey[6] = {0, 53, 93, 128, 172, 219};
  for (int i = 0; i < 6; ++i) t[10 + i] = RGBQUAD{grey[i], grey[i], grey[i], 0};
  for (int i = 0; i < 32; ++i)  // sky: deep to pale blue
    t[100 + i] = RGBQUAD{static_cast<BYTE>(200 + i), static_cast<BYTE>(120 + i * 3), static_cast<BYTE>(60 + i * 4), 0};
  for (int i = 0; i < 16; ++i)  // grass
    t[140 + i] = RGBQUAD{static_cast<BYTE>(30 + i * 2), static_cast<BYTE>(110 + i * 5), static_cast<BYTE>(30 + i * 2), 0};
  for (int i = 0; i < 8; ++i)  // dirt
    t[160 + i] = RGBQUAD{static_cast<BYTE>(60 + i * 6), static_cast<BYTE>(110 + i * 8), static_cast<BYTE>(160 + i * 8), 0};
  t[170] = RGBQUAD{233, 73, 68, 0};    // title blue (68, 73, 233)
  t[171] = RGBQUAD{60, 30, 20, 0};     // panel ink
  t[172] = RGBQUAD{200, 235, 250, 0};  // panel paper
  t[245] = RGBQUAD{255, 255, 255, 0};
  return t;
}

// The picture, written straight into the page's pixels (top-down).
inline void Picture(std::uint8_t* bits) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      std::uint8_t v;
      if (y < 90) {
        // Row 0 gives 100 and row 89 gives 100 + 31 = 131, the last slot of the sky ramp.
        v = static_cast<std::uint8_t>(100 + y * 32 / 90);
        // A cloud.
        const int cx = x - 230, cy = y - 30;
        // Two overlapping ellipses, twice as wide as high: one centred at (230, 30) reaching 30
        // across and 15 down, a smaller one at (205, 36).
        if (cx * cx + 4 * cy * cy < 900 || (cx + 25) * (cx + 25) + 4 * (cy - 6) * (cy - 6) < 500) v = 245;
      } else {
        // An 8-pixel checkerboard adds 0 or 3 to a slope of 0 to 9, so the index stays within 140
        // to 152, inside the grass ramp.
        v = static_cast<std::uint8_t>(140 + ((x / 8 + y / 8) & 1) * 3 + (y - 90) * 10 / 110);
        // The infield diamond around home plate at (240, 185).
        const int ax = x - 240 < 0 ? 240 - x : x - 240;
        const int ay = 185 - y;
        // The diamond is centred 45 rows above the plate, at (240, 140), and is cut off below row
        // 185. At that row the dirt index is 160 + 95 / 16 = 165.
        if (ay >= 0 && ax + (ay > 45 ? ay - 45 : 45 - ay) < 60) v = static_cast<std::uint8_t>(160 + (y - 90) / 16);
        // Bases.
        const int bases[4][2] = {{240, 183}, {284, 140}, {240, 97}, {196, 140}};
        for (const auto& b : bases) {
          const int dx = x - b[0] < 0 ? b[0] - x : x - b[0], dy = y - b[1] < 0 ? b[1] - y : y - b[1];
          if (dx + dy <= 3) v = 245;
        }
      }
      // Rows are packed with no padding, which suits a DIB because 320 is already a multiple of
      // four bytes.
      bits[y * kW + x] = v;
    }
  }
}

inline void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF c) {
  HPEN pen = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // The pen has to leave the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A raised one-pixel bevel, filled.
inline void Bevel(HDC dc, RECT r, COLORREF light, COLORREF dark, COLORREF corner, COLORREF fill) {
  // RECT's right and bottom are exclusive, so these are the last column and row inside it.
  const int rr = r.right - 1, bb = r.bottom - 1;
  SetPixel(dc, r.left, bb, corner);
  SetPixel(dc, rr, r.top, corner);
  // LineTo leaves out its end point, and the four lines are arranged so that none covers the two
  // corner pixels set above.
  Line(dc, r.left, bb - 1, r.left, r.top, light);
  Line(dc, r.left, r.top, rr, r.top, light);
  Line(dc, r.left + 1, bb, rr, bb, dark);
  Line(dc, rr, bb, rr, r.top, dark);
  HBRUSH b = CreateSolidBrush(fill);
  RECT in{r.left + 1, r.top + 1, rr, bb};
  FillRect(dc, &in, b);
  DeleteObject(b);
}

// A negative height asks for character height rather than cell height, and the escapement is in
// tenths of a degree. The caller owns the font and deletes it.
inline HFONT Font(LONG height, LONG weight = 0, LONG escapement = 0) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfEscapement = escapement;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = FF_MODERN;
  std::strcpy(lf.lfFaceName, Sj("ＭＳ ゴシック"));
  return CreateFontIndirectA(&lf);
}

inline void Text(HDC dc, int x, int y, const char* utf8) {
  const std::string s = cp932::FromUtf8(utf8);
  // The length is in CP932 bytes, not characters.
  TextOutA(dc, x, y, s.data(), static_cast<int>(s.size()));
}

// GDI work on the page: panel, bevels, text.
inline void Decorate(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  Bevel(dc, RECT{8, 8, 172, 136}, PALETTERGB(255, 255, 255), PALETTERGB(93, 93, 93), PALETTERGB(128, 128, 128),
        PALETTERGB(200, 235, 250));
  // Caption band.
  Bevel(dc, RECT{12, 12, 168, 30}, PALETTERGB(255, 255, 255), PALETTERGB(0, 0, 0), PALETTERGB(128, 128, 128),
        PALETTERGB(68, 73, 233));
  HFONT f12 = Font(-12);
  HGDIOBJ old = SelectObject(dc, f12);
  SetTextColor(dc, PALETTERGB(255, 255, 255));
  Text(dc, 18, 15, "第１試合　９回裏");
  SetTextColor(dc, PALETTERGB(20, 30, 60));
  Text(dc, 14, 36, "打者：山田　太郎");
  Text(dc, 14, 52, "打率 .312  本塁打 ７");
  HFONT bold = Font(-12, FW_BOLD);
  SelectObject(dc, bold);
  SetTextColor(dc, PALETTERGB(246, 0, 0));
  Text(dc, 14, 68, "サヨナラのチャンス！");
  SelectObject(dc, f12);
  SetTextColor(dc, PALETTERGB(20, 30, 60));
  const std::string wrap = cp932::FromUtf8("ランナー二塁、カウントは2-1。監督の指示を待っています。");
  RECT box{14, 86, 166, 132};
  DrawTextA(dc, wrap.data(), -1, &box, DT_WORDBREAK | DT_NOPREFIX);
  // A shadowed 16-pixel title over the picture.
  HFONT f16 = Font(-16);
  SelectObject(dc, f16);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  // The black copy goes first, one pixel right and down, so the white one covers all but its
  // shadow.
  Text(dc, 13, 171, "甲子園をめざせ！");
  SetTextColor(dc, PALETTERGB(255, 255, 255));
  Text(dc, 12, 170, "甲子園をめざせ！");
  // A vertical label, turned a quarter turn.
  HFONT turned = Font(-12, 0, -900);
  SelectObject(dc, turned);
  SetTextColor(dc, PALETTERGB(255, 255, 255));
  // An escapement of -900 is 90 degrees clockwise, so the text runs down the page from here.
  Text(dc, 312, 8, "ＺＲＮ高校");
  SelectObject(dc, old);
  DeleteObject(f12);
  DeleteObject(bold);
  DeleteObject(f16);
  DeleteObject(turned);
  // An inside-frame box round the diamond.
  HPEN frame = CreatePen(PS_INSIDEFRAME, 2, PALETTERGB(255, 255, 255));
  HGDIOBJ old_pen = SelectObject(dc, frame);
  // The null brush keeps Rectangle from painting over the picture inside the frame.
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 180, 92, 300, 196);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(frame);
}

}  // namespace gdi_sample
