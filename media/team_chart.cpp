/*
 * Turns bytes of a school record into steps from 0 to 6 and draws them as a closed outline with
 * eight corners. The order of drawing fixes what covers what: the two pictures go through the
 * image view first, then the outline, the plate and the name follow through the device context.
 * Plate and name are left out together on request.
 */
#include "media/team_chart.h"

#include <cstring>

#include "media/display.h"
#include "media/gdi_draw.h"

// The thresholds are tested from the highest down, so the first match decides: 209 fails 240 and
// 210 and gives 4.
int Abil_Grade(int value) {
  if (value >= 240) return 6;
  if (value >= 210) return 5;
  if (value >= 170) return 4;
  if (value >= 120) return 3;
  if (value >= 70) return 2;
  if (value >= 30) return 1;
  return 0;
}

namespace {

void ThickLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 2, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

int Abil_DrawChart(HDC dc, int x, int y, const ImageView* target, const ImageView* clip, const Picture& chart,
                   const Picture& letters, const std::uint8_t* school, int no_plate, std::uint8_t system_flags) {
  const int g0 = Abil_Grade(school[43]);
  int g[9] = {};
  for (int i = 1; i <= 8; ++i) {
    g[i] = Abil_Grade(school[43 + i]);
    // At least one step keeps every corner off the centre, so the outline cannot collapse there.
    if (g[i] == 0) g[i] = 1;
  }
  Pict_DrawClipped(chart, target, clip, x, y, 0);
  // Frames run opposite to grades: grade 6 is frame 0 and grade 0 is frame 6.
  Pict_DrawClipped(letters, target, clip, x + 260, y + 202, static_cast<std::uint16_t>(6 - g0));

  // A step moves a diagonal corner 10 pixels on both axes, about 14.1 in length, and a straight
  // one 14, so equal grades give a nearly regular octagon.
  const int cx = x + 146, cy = y + 113;
  // Bytes 44..51 are g[1]..g[8]; the line runs upper right, right, lower
  // right, bottom, lower left, left, upper left, top and back.
  const POINT v[8] = {
      {cx + 10 * g[1], cy - 10 * g[1]},  // upper right: +44
      {cx + 14 * g[2], cy},              // right: +45
      {cx + 10 * g[7], cy + 10 * g[7]},  // lower right: +50
      {cx, cy + 14 * g[3]},              // bottom: +46
      {cx - 10 * g[4], cy + 10 * g[4]},  // lower left: +47
      {cx - 14 * g[5], cy},              // left: +48
      {cx - 10 * g[8], cy - 10 * g[8]},  // upper left: +51
      {cx, cy - 14 * g[6]},              // top: +49
  };
  HPEN pen = CreatePen(PS_SOLID, 2, PALETTERGB(17, 243, 144));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  POINT prev{};
  MoveToEx(dc, v[0].x, v[0].y, &prev);
  // Index 8 wraps to 0 and closes the outline.
  for (int i = 1; i <= 8; ++i) LineTo(dc, v[i % 8].x, v[i % 8].y);
  MoveToEx(dc, prev.x, prev.y, nullptr);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  if (no_plate) return 0;

  HBRUSH plate = CreateSolidBrush(PALETTERGB(53, 53, 53));
  const RECT pr{x + 2, y + 2, x + 96, y + 19};
  FillRect(dc, &pr, plate);
  DeleteObject(plate);
  ThickLine(dc, x + 2, y + 20, x + 97, y + 20, PALETTERGB(172, 172, 172));
  ThickLine(dc, x + 97, y + 2, x + 97, y + 20, PALETTERGB(172, 172, 172));
  ThickLine(dc, x + 2, y + 21, x + 98, y + 21, PALETTERGB(255, 255, 255));
  ThickLine(dc, x + 98, y + 2, x + 98, y + 21, PALETTERGB(255, 255, 255));

  // The fifteenth byte stays zero and ends a name that fills all 14.
  char name[15] = {};
  std::memcpy(name, school + ((system_flags & 0x08) ? 27 : 13), 14);
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = GetTextColor(dc);
  SIZE extent{};
  GetTextExtentPoint32A(dc, name, static_cast<int>(std::strlen(name)), &extent);
  RECT measure{x + 7, y + 5, x + 91, y + 5};
  DrawTextA(dc, name, -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX);
  const int t = measure.bottom - measure.top;
  // A single line stays at y + 5; two lines of 12 pixels start 6 higher, so both share one middle.
  const int top = y + 5 + (extent.cy - t) / 2;
  const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX;
  SetTextColor(dc, PALETTERGB(128, 128, 128));
  RECT shadow{x + 8, top, x + 92, top + t};
  DrawTextA(dc, name, -1, &shadow, format);
  SetTextColor(dc, PALETTERGB(219, 219, 219));
  RECT ink{x + 7, top, x + 91, top + t};
  DrawTextA(dc, name, -1, &ink, format);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
  DeleteObject(font);
  return 0;
}
