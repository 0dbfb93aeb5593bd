/*
 * Paints a member's card into a single bitmap: background, grade polygon, trophies and medals,
 * then the face, each layer over the one before. Everything is drawn in memory device contexts,
 * with one scratch context reused for each source bitmap. Values from the record are bounded
 * before use, as it may come from another machine. The caller owns the returned bitmap and must
 * delete it.
 */
#include "net/member_picture.h"

#include <algorithm>
#include <vector>

#include "media/blit.h"
#include "media/palette.h"
#include "media/portrait.h"
#include "net/context.h"
#include "net/dialog_rules.h"
#include "platform/resources.h"

namespace {

constexpr int kFaceWidth = 88;
constexpr int kFaceHeight = 90;
// A part value beyond every picture's frames: the layer draws nothing, and a
// value from another machine cannot wrap round into a real frame.
constexpr std::uint32_t kNoFrame = 0x3FFF;

// The limit is applied while the value is still unsigned: 0xFFFFFFFF becomes 0x3FFF, where a plain
// cast would give -1.
int Part(std::uint32_t value) { return static_cast<int>(std::min(value, kNoFrame)); }

HBITMAP LoadNetBitmap(int id) {
  return static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
}

// Copies a whole resource bitmap to (x, y) of the device context.
void CopyBitmap(HDC target, HDC scratch, HBITMAP bitmap, int x, int y) {
  if (bitmap == nullptr) return;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  HGDIOBJ old = SelectObject(scratch, bitmap);
  BitBlt(target, x, y, info.bmWidth, info.bmHeight, scratch, 0, 0, SRCCOPY);
  // The old bitmap goes back in because GDI will not delete a bitmap that is still selected into a
  // device context.
  SelectObject(scratch, old);
}

}  // namespace

// Draws at the origin of the device context, so the caller passes one that holds only the face.
void Net_DrawMemberFace(HDC dc, const NetUserRecord& r) {
  // Only a director's portrait is drawn; a member's record may hold anything.
  if (r.face_kind != PORTRAIT_MAN || r.face_female > 1) return;
  // Starts as all zeros, and the loop below skips index 0, so pixels no layer has painted let the
  // background show through.
  std::vector<std::uint8_t> page(static_cast<std::size_t>(kFaceWidth) * kFaceHeight, 0);
  PortraitDesc d;
  d.target = View_Make(page.data(), kFaceWidth, kFaceHeight, kFaceWidth);
  d.face = Part(r.face_parts[0]);
  d.clothes = Part(r.face_parts[1]);
  d.eyes = Part(r.face_parts[2]);
  d.hair = Part(r.face_parts[3]);
  d.mouth = Part(r.face_parts[4]);
  d.accessory = Part(r.face_parts[5]);
  d.kind = PORTRAIT_MAN;
  d.sex = static_cast<std::int32_t>(r.face_female);
  Portrait_Compose(d);
  const PaletteRgb* palette = GamePalette_BuiltIn();
  for (int y = 0; y < kFaceHeight; ++y) {
    for (int x = 0; x < kFaceWidth; ++x) {
      const std::uint8_t index = page[static_cast<std::size_t>(y * kFaceWidth + x)];
      if (index == 0) continue;
      const PaletteRgb& c = palette[index];
      SetPixel(dc, x, y, RGB(c.red, c.green, c.blue));
    }
  }
}

HBITMAP Net_MakeMemberPicture(HWND window, const MemberPictureSpec& spec, const NetUserRecord* record) {
  // A null record means the user's own.
  const NetUserRecord& r = record ? *record : NetCtx.own.user;
  HDC window_dc = GetDC(window);
  // Made from the window's context: a new memory context holds a monochrome bitmap, and one
  // compatible with that would have no colours.
  HBITMAP picture = CreateCompatibleBitmap(window_dc, spec.width, spec.height);
  HDC dc = CreateCompatibleDC(window_dc);
  HDC scratch = CreateCompatibleDC(window_dc);
  HGDIOBJ old_picture = SelectObject(dc, picture);

  HBITMAP background = LoadNetBitmap(spec.background);
  CopyBitmap(dc, scratch, background, 0, 0);

  // The grade polygon.
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(119, 235, 74));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  for (int k = 0; k < 8; ++k) {
    // Wraps round to close the polygon: for k = 7 the next corner is 0. Grades above 7 are drawn
    // as 7.
    const int next = (k + 1) % 8;
    const ChartPoint a =
        Net_ChartPoint(k, static_cast<int>(std::min<std::uint32_t>(r.team_grades[k], 7)), spec.chart_x, spec.chart_y);
    const ChartPoint b = Net_ChartPoint(next, static_cast<int>(std::min<std::uint32_t>(r.team_grades[next], 7)),
                                        spec.chart_x, spec.chart_y);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
  }
  SelectObject(dc, old_pen);
  DeleteObject(pen);

  // Trophies and medals.
  HBITMAP trophy = LoadNetBitmap(NET_BMP_TROPHY);
  HBITMAP medal = LoadNetBitmap(NET_BMP_MEDAL);
  for (const MedalRowItem& item : Net_MedalRow(r.wins))
    CopyBitmap(dc, scratch, item.trophy ? trophy : medal, spec.row_x + item.x, spec.row_y);

  // The face on its own background.
  HBITMAP face = CreateCompatibleBitmap(window_dc, kFaceWidth, kFaceHeight);
  HGDIOBJ old_face = SelectObject(scratch, face);
  HBRUSH ground = CreateSolidBrush(spec.face_background);
  RECT all{0, 0, kFaceWidth, kFaceHeight};
  // A new bitmap's contents are undefined and the face leaves gaps, so the ground is filled first;
  // the later copy takes the full rectangle.
  FillRect(scratch, &all, ground);
  DeleteObject(ground);
  Net_DrawMemberFace(scratch, r);
  BitBlt(dc, spec.face_x, spec.face_y, kFaceWidth, kFaceHeight, scratch, 0, 0, SRCCOPY);
  SelectObject(scratch, old_face);
  DeleteObject(face);

  if (trophy) DeleteObject(trophy);
  if (medal) DeleteObject(medal);
  if (background) DeleteObject(background);
  // The picture must leave this context before it is handed out, since a bitmap can be selected
  // into only one context at a time.
  SelectObject(dc, old_picture);
  DeleteDC(scratch);
  DeleteDC(dc);
  ReleaseDC(window, window_dc);
  return picture;
}
