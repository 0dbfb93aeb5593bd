/*
 * Composes an emblem from three picture rows and a flag colour, with a live preview, and saves the
 * four choices. MakingKousyo_Create fills each row's count, chosen, first and hover from the
 * records before MakingKousyo_Init builds the hit cells and scroll bars from them. Clicks change
 * chosen, mouse moves change hover and the bars change first; the drawing functions then work from
 * these fields alone. MakingKousyo_DrawParts must be followed by MakingKousyo_DrawMarks, since it
 * paints over the outlines. Only OnNext writes to the school record.
 */
#include "screens/making/kousyo.h"

#include <algorithm>
#include <cstring>

#include "app/shell/scene_ids.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/win_gdi.h"

namespace kousyo {
namespace {

// The values index kPictureNames and s.pictures alike. The wall must stay in slot 0, because
// MakingPage_RedrawWall takes its picture from there.
enum Pictures { kWall, kParts, kDigits, kFlag, kSwatches, kPictureCount };
constexpr const char* kPictureNames[kPictureCount] = {"making\\BgKsyo01.v12", "making\\PtKsyo01.v12",
                                                      "making\\PtKsyo02.v12", "making\\mk2_flb.v12",
                                                      "making\\mk2_fls.v12"};
constexpr int kItem = 48;
// The three parts share one picture file, each starting at its own frame: value 5 of the second
// part is frame 72 + 5 = 77.
constexpr int kPartFirstFrame[3] = {0, 72, 160};
// The colour row has four places; its fifth x is only padding, so the visible count of that row
// must not exceed four.
constexpr int kRowItemX[KOUSYO_ROWS][5] = {
    {22, 74, 126, 178, 230}, {22, 74, 126, 178, 230}, {22, 74, 126, 178, 230}, {400, 452, 504, 556, 0}};
constexpr int kRowItemY[KOUSYO_ROWS] = {94, 184, 274, 286};
constexpr int kBarX[KOUSYO_ROWS] = {18, 18, 18, 396};
constexpr int kBarY[KOUSYO_ROWS] = {145, 235, 325, 337};
constexpr int kBarWidth[KOUSYO_ROWS] = {264, 264, 264, 212};
constexpr int kBarHeight = 16;
constexpr POINT kPreviewAt[3] = {{298, 94}, {298, 184}, {298, 274}};
constexpr POINT kNumberAt[KOUSYO_ROWS] = {{310, 146}, {310, 236}, {310, 326}, {497, 254}};
constexpr POINT kFlagAt = {421, 110};
constexpr POINT kEmblemAt = {475, 134};
constexpr int kNameX = 455;
constexpr int kNameY = 194;
constexpr int kNameWidth = 84;

// The record's fields of each row: parts 1 to 3 (u16), the flag colour (byte).
constexpr int kPartOffset[3] = {52, 54, 56};
constexpr int kColourOffset = 59;

int Visible(int row) { return MakingKousyo_Visible(row); }

RECT ItemRect(int row, int item) {
  const int x = kRowItemX[row][item];
  const int y = kRowItemY[row];
  return RECT{x, y, x + kItem, y + kItem};
}

void MakingKousyo_DrawBackground(MakingKousyoState& s) {
  MakingPage_DrawStrip(s);
  Pict_DrawClipped(s.pictures[kWall], &s.view, &s.view, 0, 0, 0);
  MakingPage_DrawStrip(s);
}

void MakingKousyo_DrawSchoolName(MakingKousyoState& s) {
  const SchoolRecord& school = Game_State().school;
  // One byte longer than the field and zeroed, so a name that fills the whole field still ends in
  // a zero for DrawTextA.
  char name[MAKING_SCHOOL_NAME_BYTES + 1] = {};
  std::memcpy(name, System_SecondSchoolName(Game_State().system) ? school.name2 : school.name,
              MAKING_SCHOOL_NAME_BYTES);
  HDC dc = s.surface.dc;
  HGDIOBJ old = SelectObject(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  RECT measure{0, 0, kNameWidth, 0};
  // DT_CALCRECT draws nothing; it only sets the rectangle's bottom to the height the wrapped text
  // needs.
  DrawTextA(dc, name, -1, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  // A height of 12 leaves the top at 194, while 24 moves it up to 188, so a longer name grows
  // evenly in both directions.
  const int height = measure.bottom - measure.top;
  // The wrapped text is centred on one line's height at kNameY.
  const int top = kNameY - (height - 12) / 2;
  // The shadow lies one pixel to the right at the same height and is drawn first, so that the
  // lighter text covers it.
  RECT shadow{kNameX + 1, top, kNameX + 1 + kNameWidth, top + height};
  SetTextColor(dc, PALETTERGB(128, 128, 128));
  DrawTextA(dc, name, -1, &shadow, DT_CENTER | DT_WORDBREAK);
  RECT box{kNameX, top, kNameX + kNameWidth, top + height};
  SetTextColor(dc, PALETTERGB(219, 219, 219));
  DrawTextA(dc, name, -1, &box, DT_CENTER | DT_WORDBREAK);
  // The surface's DC outlives this call, so the old font goes back in; s.font can then be deleted
  // when the window closes.
  SelectObject(dc, old);
}

void DrawNumber(MakingKousyoState& s, int row) {
  const POINT at = kNumberAt[row];
  // The wall is restored first, or digits of the previous number would remain when the new one is
  // shorter or placed differently.
  MakingPage_RedrawWall(s, at.x, at.y, 48, 12);
  KousyoDigit digits[3];
  const int n = MakingKousyo_Digits(row, s.rows[row].chosen, at.x, digits);
  for (int i = 0; i < n; ++i) {
    Pict_DrawClipped(s.pictures[kDigits], &s.view, &s.view, digits[i].x, at.y,
                     static_cast<std::uint16_t>(digits[i].digit));
  }
}

void MakingKousyo_DrawParts(HWND client, MakingKousyoState& s) {
  if (!s.view.pixels) return;
  for (int row = 0; row < KOUSYO_ROWS; ++row) {
    const KousyoRow& r = s.rows[row];
    const int visible = Visible(row);
    const RECT first = ItemRect(row, 0);
    const RECT last = ItemRect(row, visible - 1);
    // One white box covers the row from its first to its last item, gaps included; for the first
    // row that is x 22 to 278. It also wipes the inner part of the outlines, which is why the
    // marks have to be drawn again afterwards.
    MakingPage_FillBox(s, first.left, first.top, last.right, last.bottom, PALETTERGB(255, 255, 255));
    for (int i = 0; i < visible; ++i) {
      const RECT item = ItemRect(row, i);
      // Part rows add their first frame to the value; in the colour row the value is itself the
      // frame of the swatch picture.
      if (row < 3) {
        Pict_DrawClipped(s.pictures[kParts], &s.view, &s.view, item.left, item.top,
                         static_cast<std::uint16_t>(kPartFirstFrame[row] + r.first + i));
      } else {
        Pict_DrawClipped(s.pictures[kSwatches], &s.view, &s.view, item.left, item.top,
                         static_cast<std::uint16_t>(r.first + i));
      }
    }
    if (row < 3) {
      const POINT at = kPreviewAt[row];
      MakingPage_FillBox(s, at.x, at.y, at.x + kItem, at.y + kItem, PALETTERGB(53, 53, 53));
      Pict_DrawClipped(s.pictures[kParts], &s.view, &s.view, at.x, at.y,
                       static_cast<std::uint16_t>(kPartFirstFrame[row] + r.chosen));
    }
    DrawNumber(s, row);
  }
  // The flag in its colour, then the parts from the bottom layer (part 3)
  // to the top (part 1); a part of value 0 is none.
  const int flag_width = Pict_GetFrameWidth(s.pictures[kFlag], 0);
  const int flag_height = Pict_GetFrameHeight(s.pictures[kFlag], 0);
  // The whole flag area goes back to bare wall first, so nothing of the previous emblem is left
  // around or under the new one.
  MakingPage_RedrawWall(s, kFlagAt.x, kFlagAt.y, flag_width, flag_height);
  Pict_DrawClipped(s.pictures[kFlag], &s.view, &s.view, kFlagAt.x, kFlagAt.y,
                   static_cast<std::uint16_t>(s.rows[3].chosen));
  for (int part = 2; part >= 0; --part) {
    const int value = s.rows[part].chosen;
    if (value == 0) continue;
    Pict_DrawClipped(s.pictures[kParts], &s.view, &s.view, kEmblemAt.x, kEmblemAt.y,
                     static_cast<std::uint16_t>(kPartFirstFrame[part] + value));
  }
  MakingKousyo_DrawSchoolName(s);
  MakingPage_Refresh(client);
}

void Stroke(HDC dc, std::initializer_list<POINT> points) {
  // The first point is read without a test, so the list must hold at least one.
  auto it = points.begin();
  MoveToEx(dc, it->x, it->y, nullptr);
  for (++it; it != points.end(); ++it) LineTo(dc, it->x, it->y);
}

void MakingKousyo_DrawMarks(HWND client, MakingKousyoState& s) {
  if (!s.view.pixels) return;
  HDC dc = s.surface.dc;
  // With the null brush Rectangle draws only its outline and leaves the item's picture visible.
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HPEN white = CreatePen(PS_INSIDEFRAME, 2, PALETTERGB(255, 255, 255));
  HPEN red = CreatePen(PS_INSIDEFRAME, 2, PALETTERGB(255, 0, 0));
  HPEN green = CreatePen(PS_SOLID, 2, PALETTERGB(0, 255, 0));
  HGDIOBJ old_pen = SelectObject(dc, white);
  for (int row = 0; row < KOUSYO_ROWS; ++row) {
    const KousyoRow& r = s.rows[row];
    for (int i = 0; i < Visible(row); ++i) {
      const int value = r.first + i;
      RECT m = ItemRect(row, i);
      // The outline is one pixel larger than the item on each side: item 0 of the first row, x 22
      // to 70, gets 21 to 71. The next item's outline starts at 73, so neighbours do not overlap.
      m.left -= 1;
      m.top -= 1;
      m.right += 1;
      m.bottom += 1;
      // Red marks the chosen value and white the others. A hovered value that is not chosen gets
      // no full outline here, only the green corners below; one that is both gets the red outline
      // with the corners over it.
      if (value == r.chosen) {
        SelectObject(dc, red);
        Rectangle(dc, m.left, m.top, m.right, m.bottom);
      } else if (value != r.hover) {
        SelectObject(dc, white);
        Rectangle(dc, m.left, m.top, m.right, m.bottom);
      }
      if (value == r.hover) {
        // A broken outline: the four corners.
        SelectObject(dc, green);
        const int l = m.left, t = m.top, rt = m.right, b = m.bottom;
        // The outline is 50 pixels long on each side. Down the left edge the strokes run from 0 to
        // 16 and from 32 to 50, which leaves a gap of 16 in the middle.
        Stroke(dc, {{l + 16, t}, {l, t}, {l, t + 16}});
        Stroke(dc, {{l, t + 32}, {l, b}, {l + 16, b}});
        Stroke(dc, {{l + 32, b}, {rt, b}, {rt, b - 16}});
        Stroke(dc, {{rt, b - 32}, {rt, t}, {rt - 16, t}});
      }
    }
  }
  // The pens must be out of the DC before they are deleted, as GDI does not allow deleting a
  // selected object.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(white);
  DeleteObject(red);
  DeleteObject(green);
  MakingPage_Refresh(client);
}

// The row and item under the point; false when none.
bool HitItem(MakingKousyoState& s, POINT pt, int* row, int* item) {
  for (int r = 0; r < KOUSYO_ROWS; ++r) {
    // The hit test returns the item's place in the row, the command given to it in
    // MakingKousyo_Init, or a negative number outside the items.
    const int hit = ButtonSet_HitTest(&s.rows[r].items, pt, nullptr);
    if (hit >= 0) {
      *row = r;
      *item = hit;
      return true;
    }
  }
  return false;
}

void MakingKousyo_OnClick(HWND client, MakingKousyoState& s, POINT pt) {
  int row = 0, item = 0;
  if (!HitItem(s, pt, &row, &item)) return;
  KousyoRow& r = s.rows[row];
  // A place becomes a value by adding the scroll position: with first at 10, a click on place 3
  // means value 13.
  const int value = r.first + item;
  if (value == r.chosen) return;
  r.chosen = value;
  MakingKousyo_DrawParts(client, s);
  MakingKousyo_DrawMarks(client, s);
  Snd_PlaySe(0);
}

void MakingKousyo_OnMouseMove(HWND client, MakingKousyoState& s, POINT pt) {
  for (int row = 0; row < KOUSYO_ROWS; ++row) {
    KousyoRow& r = s.rows[row];
    const int hit = ButtonSet_HitTest(&r.items, pt, nullptr);
    if (hit >= 0) {
      // Hover holds a value and not a place, so it is compared after adding first. The same value
      // needs no redraw, and the search goes on through the other rows.
      if (r.first + hit == r.hover) continue;
      r.hover = r.first + hit;
      // While an item is hovered the capture keeps mouse moves coming even outside the window, so
      // leaving it can still be noticed.
      SetCapture(client);
      MakingKousyo_DrawMarks(client, s);
      return;
    }
    // The pointer has left this row's hovered item: hover is cleared in all rows and the capture
    // given up. An item of a later row under the pointer is only picked up by the next move.
    if (r.hover >= 0) {
      for (KousyoRow& each : s.rows) each.hover = -1;
      ReleaseCapture();
      MakingKousyo_DrawMarks(client, s);
      return;
    }
  }
}

void MakingKousyo_OnScroll(HWND client, MakingKousyoState& s, WPARAM wparam, HWND bar) {
  // The bars carry consecutive control ids, so 1002 is row 2; an id outside the four rows is
  // ignored.
  const int row = GetDlgCtrlID(bar) - MAKING_KOUSYO_BAR_ID;
  if (row < 0 || row >= KOUSYO_ROWS) return;
  KousyoRow& r = s.rows[row];
  int position = r.first;
  switch (LOWORD(wparam)) {
    case SCBAR_LINE_UP: position -= 1; break;
    case SCBAR_LINE_DOWN: position += 1; break;
    case SCBAR_PAGE_UP: position -= 5; break;
    case SCBAR_PAGE_DOWN: position += 5; break;
    // The thumb's position arrives in the high word and is read as a signed 16-bit number.
    case SCBAR_THUMB: position = static_cast<short>(HIWORD(wparam)); break;
    default: return;
  }
  int low = 0, high = 0;
  ScBar_GetRange(bar, &low, &high);
  // Steps beyond the ends stop there: a page up from 3 gives -2, which becomes 0. The upper bound
  // is raised to at least low because std::clamp requires ordered bounds.
  position = std::clamp(position, low, std::max(low, high));
  if (position == r.first) return;
  ScBar_SetPos(bar, position, 1);
  // Scrolling leaves chosen alone, so the chosen item may move out of view while the preview and
  // the number still show it.
  r.first = position;
  MakingKousyo_DrawParts(client, s);
  MakingKousyo_DrawMarks(client, s);
}

void OnNext(HWND client, MakingKousyoState& s) {
  SchoolRecord& school = Game_State().school;
  // The choices are stored before MakingPage_Next, which destroys the window.
  for (int part = 0; part < 3; ++part) Rec_Put<U16>(school, kPartOffset[part], static_cast<U16>(s.rows[part].chosen));
  Rec_Put<U8>(school, kColourOffset, static_cast<U8>(s.rows[3].chosen));
  MakingPage_Next(client, s);
}

int MakingKousyo_Init(HWND client, MakingKousyoState& s) {
  if (MakingPage_MakeSurface(client, s) != 0) return -1;
  if (MakingPage_LoadPictures(s, kPictureNames, kPictureCount) != 0) return -1;
  for (int row = 0; row < KOUSYO_ROWS; ++row) {
    KousyoRow& r = s.rows[row];
    const int visible = Visible(row);
    if (ButtonSet_Create(&r.items, visible, client) != 0) return -1;
    for (int i = 0; i < visible; ++i) {
      ButtonSet_Add(&r.items, kRowItemX[row][i], kRowItemY[row], kItem, kItem, static_cast<std::uint16_t>(i), 0, 0, 0);
    }
    ButtonSet_Select(&r.items, -1, nullptr);
    if (ScBar_Create(&r.bar, SCBAR_HORIZONTAL, kBarX[row], kBarY[row], kBarWidth[row], kBarHeight, client,
                     MAKING_KOUSYO_BAR_ID + row, client) != 0) {
      return -1;
    }
    // The bar ends where the last value stands in the last place: 20 values with 5 in view give a
    // range of 0 to 15. A row that fits completely gets 0 to 0.
    ScBar_SetRange(r.bar, 0, std::max(0, r.count - visible), 0);
    ScBar_SetPage(r.bar, visible, 0);
    ScBar_SetPos(r.bar, r.first, 1);
  }
  MakingPage_NextAndBack(client);
  return 0;
}

}  // namespace
}  // namespace kousyo

int MakingKousyo_Register() { return MakingPage_RegisterClass(MAKING_KOUSYO_CLASS, MakingKousyo_WndProc); }

int MakingKousyo_Create(WindowHolder* handles, HWND frame) {
  HWND client = nullptr;
  const int begun = MakingPage_Begin(handles, frame, MAKING_KOUSYO_CLASS, SCENE_MAKING_KOUSYO, &client);
  if (begun != 0) return begun > 0 ? 0 : -1;
  auto* s = MakingPage_StateOf<MakingKousyoState>(client);
  const GameState& g = Game_State();
  // This flag only affects how many values MakingKousyo_ValueCount offers for a row.
  const bool longer = (g.system.mode_flags & 0x04) != 0;
  for (int row = 0; row < KOUSYO_ROWS; ++row) {
    KousyoRow& r = s->rows[row];
    r.count = MakingKousyo_ValueCount(row, longer);
    r.chosen = row < 3 ? Rec_U16(g.school, kousyo::kPartOffset[row]) : Rec_U8(g.school, kousyo::kColourOffset);
    r.first = MakingKousyo_FirstVisible(r.chosen, r.count, kousyo::Visible(row));
    r.hover = -1;
  }
  // The font must exist before the first MakingKousyo_DrawParts, which writes the school's name
  // with it; WM_DESTROY deletes it.
  s->font = Font_Create(-12, 0);
  kousyo::MakingKousyo_Init(client, *s);
  // The background function does not test for a surface itself, so the test stands here. The full
  // wall is painted only this once; later drawing restores just the areas it changes.
  if (s->view.pixels) {
    kousyo::MakingKousyo_DrawBackground(*s);
    kousyo::MakingKousyo_DrawParts(client, *s);
    kousyo::MakingKousyo_DrawMarks(client, *s);
  }
  MakingPage_Show(client, *s);
  return 0;
}

LRESULT CALLBACK MakingKousyo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = MakingPage_StateOf<MakingKousyoState>(window);
  switch (message) {
    case WM_CREATE:
      return MakingPage_OnCreate<MakingKousyoState>(window);
    case WM_DESTROY:
      if (s) {
        // The hit cells and the font are this page's own additions to the shared head, so they are
        // released here before the common teardown.
        for (KousyoRow& r : s->rows) ButtonSet_Destroy(&r.items);
        if (s->font) DeleteObject(s->font);
      }
      MakingPage_OnDestroy(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->view.pixels) kousyo::MakingKousyo_OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->view.pixels) kousyo::MakingKousyo_OnClick(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_HSCROLL:
      if (s && s->view.pixels) kousyo::MakingKousyo_OnScroll(window, *s, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_COMMAND:
      if (s && LOWORD(wparam) == MAKING_CMD_NEXT) {
        kousyo::OnNext(window, *s);
        return 0;
      }
      break;
    default:
      break;
  }
  LRESULT result = 0;
  if (MakingPage_HandleCommon(window, s, message, wparam, lparam, &result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}
