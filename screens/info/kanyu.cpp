/*
 * Shows chosen students in a grid and draws the card of the one under the pointer. Kanyu_Create
 * makes the frame and client, then the page, pictures and grid, and fills the grid last. The state
 * is allocated in WM_CREATE and hangs on the client window until WM_DESTROY frees it. Hover
 * notices redraw the off-screen page, and WM_PAINT brings that page to the window.
 */
#include "screens/info/kanyu.h"

#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"

namespace kanyu {
namespace {

constexpr std::uint32_t kFrameFlags = 0x620000;  // maximise and minimise buttons, active at once
constexpr int kFrameWidth = 530;
constexpr int kFrameHeight = 481;
constexpr int kReturnX = 444, kReturnY = 427;
constexpr int kColumns[3] = {0, 71, 2};  // uniform number, name, grade
// The size given to the grid with each row. OnHover reads a row's data back as a whole
// PlayerRecord, so it must cover the full record.
constexpr int kPersonBytes = static_cast<int>(sizeof(PlayerRecord));

enum Slot : int { SLOT_WALL, SLOT_POSITIONS, SLOT_HANDS, SLOT_MARKS };
const char* const kPictureNames[KANYU_PICTURES] = {"kanyu\\KY_WALL.v12", "sensyu_i\\Pmt_pos.v12",
                                                   "sensyu_i\\Sspt_03.v12", "sensyu_i\\mark00.v12"};

// Draws nothing for an unloaded picture or a frame outside it, so callers can pass a computed
// frame without testing it.
void Pic(KanyuState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Destroying the frame takes its client with it, and the client's WM_DESTROY frees the pictures
// and the state. Build and FillGrid can therefore return -1 without cleaning up, but the state
// must not be used after this call.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) holder->frame = nullptr;
  return -1;
}

// Makes the page at the client's present size, so the client must already have its final size. A
// failure at any step returns -1 and leaves the clearing up to Fail.
int Build(HWND client, KanyuState& s) {
  RECT c{};
  GetClientRect(client, &c);
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, c.right - c.left, c.bottom - c.top) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < KANYU_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (Pvlist_Create(&s.grid, WS_CHILD, PVS_SINGLESEL, 0, 0, KANYU_GRID_WIDTH, c.bottom - c.top, client, KANYU_GRID_ID,
                    0, 3, client) != 0 ||
      !s.grid) {
    // Cleared so that the hover branch of the window procedure sees that there is no grid.
    s.grid = nullptr;
    return -1;
  }
  PvlistState state;
  // The state is read first and written back whole, so that only the select rule changes.
  Pvlist_GetState(s.grid, &state);
  state.selectRule = PVH_OFF;
  Pvlist_SetState(s.grid, &state);
  const char* name = "btn\\btn_return.v12";
  // One picture serves for all four button images. The button sends CMD_RETURN to the client,
  // where Kanyu_WndProc closes the frame.
  if (!IconWnd_Create(kReturnX, kReturnY, client, CMD_RETURN, client, 1, 0, 0, ICONWND_KIND_V12, name, name, name,
                      name)) {
    return -1;
  }
  return 0;
}

// Rebuilds columns and rows from nothing, with the grid hidden meanwhile so that the half-filled
// steps do not show. On failure it returns with the grid still hidden, and the caller destroys the
// frame.
int FillGrid(KanyuState& s, const PlayerRecord* kounai) {
  ShowWindow(s.grid, SW_HIDE);
  int count = 0;
  Pvlist_GetColumnCount(s.grid, &count);
  // Removed from the last to the first, so that the indexes still to be removed do not shift. The
  // rows below go the same way.
  for (int i = count - 1; i >= 0; --i) Pvlist_RemoveColumn(s.grid, i);
  for (int c : kColumns) {
    if (Pvlist_AddColumn(s.grid, c, 1) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(s.grid, 3);
  int rows = 0;
  Pvlist_GetRowCount(s.grid, &rows);
  for (int i = rows - 1; i >= 0; --i) Pvlist_RemoveRow(s.grid, i);
  // Room for the largest number Kanyu_List can write, which is reached when every person it looks
  // at qualifies.
  const PlayerRecord* listed[KANYU_LIST_PEOPLE];
  const int n = Kanyu_List(kounai, listed);
  for (int i = 0; i < n; ++i) {
    if (Pvlist_AddRow(s.grid, listed[i], kPersonBytes) != 0) return -1;
  }
  Pvlist_Relayout(s.grid, 0);
  ShowWindow(s.grid, SW_SHOW);
  return 0;
}

// The pointer over a row: the wall again and the card of the row under the
// pointer (the grid's cursor row, which follows the pointer).
void OnHover(HWND window, KanyuState& s) {
  int row = -1;
  PvlistRow entry;
  // Every test must pass before the page is touched; with no row under the pointer the last card
  // stays. The wall is drawn first to wipe the previous card.
  if (Pvlist_GetCursorRow(s.grid, &row) == 0 && row >= 0 && Pvlist_GetRow(s.grid, row, &entry) == 0 && entry.copy) {
    Kanyu_DrawWall(s);
    Kanyu_DrawCard(s, *static_cast<const PlayerRecord*>(entry.copy));
  }
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace
}  // namespace kanyu

// Gives null for a null window, before WM_CREATE has stored the state and after WM_DESTROY has
// cleared it. Kanyu_Create relies on this to notice a client that was not made.
KanyuState* Kanyu_StateOf(HWND window) {
  return window ? reinterpret_cast<KanyuState*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

void Kanyu_DrawWall(KanyuState& s) { kanyu::Pic(s, kanyu::SLOT_WALL, 0, 0, 0); }

// Draws over whatever the page holds, so the caller must put the wall down first or parts of an
// earlier card remain. Without a page it does nothing.
void Kanyu_DrawCard(KanyuState& s, const PlayerRecord& p) {
  if (!s.view.pixels) return;
  // The backdrop of the portrait, at the same place and therefore drawn before it.
  kanyu::Pic(s, kanyu::SLOT_MARKS, 232, 42, 4);
  PortraitDesc d;
  d.target = s.view;
  d.x = 232;
  d.y = 42;
  d.face = p.face[0];
  d.clothes = p.face[2];
  d.eyes = p.face[3];
  d.hair = p.face[1];
  d.mouth = p.face[4];
  d.accessory = p.face[6];
  d.kind = PORTRAIT_CLUB_MEMBER;
  d.sex = p.sex != 0 ? 1 : 0;
  Portrait_Compose(d);

  Card_DrawNamePlate(s.surface, &p, nullptr, 220, 41);
  const char* club = Kanyu_ClubText(static_cast<std::int16_t>(p.category));
  // A category without a text gives an empty string, and then no club plate is drawn.
  if (club[0]) Card_DrawNamePlate(s.surface.dc, club, RECT{372 + 26, 41 - 16, 372 + 114, 41}, 12, PALETTERGB(0, 0, 0));
  // Two 6-bit fields share this word: bits 4 to 9 with a base of 136, and bits 10 to 15 with a
  // base of 36. A stored 34 in the first shows as 170; the ranges are 136 to 199 and 36 to 99.
  Card_DrawNumber(s.view, 136 + ((p.body_word >> 4) & 63), 412, 45, 0, CARD_LEFT);
  Card_DrawNumber(s.view, 36 + ((p.body_word >> 10) & 63), 448, 45, 0, CARD_LEFT);
  // Frames 0 and 1 of this picture come from bit 6 of the form word; the batting icon takes frames
  // 2, 3 and 5 of the same picture.
  kanyu::Pic(s, kanyu::SLOT_HANDS, 399, 82, (p.form_word >> 6) & 1);
  kanyu::Pic(s, kanyu::SLOT_HANDS, 443, 82, Kanyu_BattingFrame(p));
  kanyu::Pic(s, kanyu::SLOT_POSITIONS, 428, 108, p.position_type >> 4);
  Card_DrawNumber(s.view, Rec_U16(p, 95), 291, 156, 27, CARD_RIGHT);
  // Drawn straight from the glyph picture, so it needs its own test for a missing picture or
  // frame. It stands between the two numbers, which are right-aligned.
  if (TextPicts.glyphs_black && TextPicts.glyphs_black->data &&
      CARD_DIGIT_SLASH < Pict_FrameCount(*TextPicts.glyphs_black)) {
    Pict_DrawClipped(*TextPicts.glyphs_black, &s.view, &s.view, 318, 156, CARD_DIGIT_SLASH);
  }
  Card_DrawNumber(s.view, Rec_U16(p, 93), 327, 156, 27, CARD_RIGHT);
  Card_DrawNumber(s.view, Rec_U16(p, 115), 449, 156, 27, CARD_RIGHT);
  for (int k = 0; k < KANYU_APTITUDES; ++k) {
    // Even marks go in the left column and odd ones in the right, two to a row. Mark 4 is on row
    // 2, at x 311 and y 225.
    kanyu::Pic(s, kanyu::SLOT_MARKS, k % 2 == 0 ? 311 : 454, 189 + 18 * (k / 2), Kanyu_AptitudeFrame(p, k));
  }
  int grades[KANYU_SUMMARY_GRADES];
  Kanyu_SummaryGrades(p, grades);
  for (int k = 0; k < KANYU_SUMMARY_GRADES; ++k) {
    Card_DrawGrade(s.view, grades[k], 1, k % 2 == 0 ? 311 : 454, 261 + 18 * (k / 2));
  }
  // These rows keep the two columns and the 18 px step, from y 333 to 387. The scale, 1 or 3,
  // belongs to the byte beside it, so move the two together.
  Card_DrawGrade(s.view, Rec_U8(p, 118), 1, 311, 333);
  Card_DrawGrade(s.view, Rec_U8(p, 117), 1, 454, 333);
  Card_DrawGrade(s.view, Rec_U8(p, 112), 3, 311, 351);
  Card_DrawGrade(s.view, Rec_U8(p, 120), 1, 454, 351);
  Card_DrawGrade(s.view, Rec_U8(p, 109), 3, 311, 369);
  Card_DrawGrade(s.view, Rec_U8(p, 113), 3, 454, 369);
  Card_DrawGrade(s.view, Rec_U8(p, 114), 3, 311, 387);
}

int Kanyu_Register() { return Frame_RegisterClientClass(KANYU_CLASS, Kanyu_WndProc); }

int Kanyu_Create(WindowHolder* holder, HWND parent) {
  MSG pending;
  // Takes waiting left-button presses off the thread's queue, so that clicks made before the
  // opening do not reach the new window.
  while (PeekMessageA(&pending, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  if (!parent) return -1;
  // An open list is only brought back: the grid is not filled again, and holder is not needed on
  // this path.
  if (HWND open = GetDlgItem(parent, KANYU_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    Frame_Restore(open);
    return 0;
  }
  if (!holder) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  // The place is that of a 640 x 480 area centred in the parent, not of the smaller frame width. A
  // parent 1024 wide gives x 192.
  if (Frame_Create(holder, Sj("［ 勧誘リスト ］"), 0x44000000, kanyu::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, (area.right - area.left - 640) / 2, (area.bottom - area.top - 480) / 2,
                   kanyu::kFrameWidth, kanyu::kFrameHeight, parent, KANYU_FRAME_ID, KANYU_SCREEN_INDEX) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  holder->client = nullptr;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  HWND client = Frame_CreateClient(frame, KANYU_CLASS, KANYU_CONTENT_ID);
  KanyuState* s = Kanyu_StateOf(client);
  // A null state covers both a client that was not created and one without a record.
  if (!s) return kanyu::Fail(holder, frame);
  // Set before Build, because a failure there destroys the frame and WM_DESTROY reads both fields.
  s->holder = holder;
  s->frame = frame;
  if (kanyu::Build(client, *s) != 0) return kanyu::Fail(holder, frame);
  Kanyu_DrawWall(*s);
  if (kanyu::FillGrid(*s, Game_State().kounai.data()) != 0) return kanyu::Fail(holder, frame);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  return 0;
}

LRESULT CALLBACK Kanyu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  KanyuState* s = Kanyu_StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) KanyuState;
      // Returning -1 from WM_CREATE makes the creation of the window fail.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        WinList_Remove(window);
        for (Picture& p : s->pictures) Pict_Free(p);
        // The holder is cleared only while it still names this frame, so a holder that has since
        // taken another one is left alone.
        if (s->holder && s->holder->frame == s->frame) s->holder->frame = nullptr;
        // Cleared before the delete, so that a later message finds null and not a freed record.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
      }
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased: the page is painted over it, and erasing first would
      // flicker.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == CMD_RETURN) {
        Frame_Close(GetParent(window));
        Snd_PlaySe(1);
        return 0;
      }
      // The low word carries the control's id and the high word its notice code; both must match,
      // as other notices go to the default procedure.
      if (s && LOWORD(wparam) == KANYU_GRID_ID && HIWORD(wparam) == PVN_HOVER && s->grid) {
        kanyu::OnHover(window, *s);
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
