/*
 * Shows one club player in a small window with three pages: batting, pitching and practice.
 * Mini_Create finds or makes the window, turns the given record into a team index, loads the
 * pictures and draws. The player is read from the live team at each draw, so only the index and
 * page number are kept. A click turns the page and redraws it; WM_PAINT copies the finished page.
 * The client window owns the state from WM_CREATE to WM_DESTROY.
 */
#include "screens/info/mini.h"

#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "data/effective_ability.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/portrait.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/info/kantoku_info.h"
#include "screens/info/player_rules.h"
#include "screens/page_paint.h"

namespace mini {
namespace {

constexpr std::uint32_t kFrameFlags = 0x720000;  // close, maximise and minimise buttons, active at once
constexpr int kFrameWidth = 274;
constexpr int kFrameHeight = 208;

enum Slot : int { SLOT_WALL, SLOT_FORMS, SLOT_POSITIONS, SLOT_PRACTICE, SLOT_LEVELS };

const char* const kPictureNames[MINI_PICTURES] = {"mini\\MINIWALL.v12", "mini\\MINIPT.v12", "mini\\MINIPOS.v12",
                                                  "kantoku_i\\KS_Rnl0.V12", "team_i\\gsrenpt.v12"};

MiniState* StateOf(HWND window) { return reinterpret_cast<MiniState*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// Adds three counts of the school record and stops at 50, the highest limit passed on to
// Mini_TeamIndex. Counts of 20, 18 and 15 make 53 and give 50.
int ClubCount() {
  const SchoolRecord& school = Game_State().school;
  const int n = Rec_U8(school, 72) + Rec_U8(school, 73) + Rec_U8(school, 74);
  return n > 50 ? 50 : n;
}

// Ignores an unloaded picture or a frame outside it, which the page functions rely on for values
// that have no picture.
void Pic(MiniState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Most callers use scale 1; the nerve grade passes 3 and the breaking mean 0.
void Grade(MiniState& s, int value, int x, int y, int scale = 1) { Card_DrawGrade(s.view, value, scale, x, y); }

// Frees what the last set-up took.
void Mini_Release(MiniState& s) {
  for (Picture& p : s.pictures) Pict_Free(p);
  s.loaded = 0;
  // The view refers to the page in the surface, so it is reset together with it and cannot be
  // drawn into afterwards.
  s.view = ImageView{};
  Dib_Free(s.surface);
}

// The page of the client's size and the five pictures, anew at every call.
int Mini_Setup(HWND window, MiniState& s) {
  // Set-up also runs when an open window is given another player, so the earlier page and pictures
  // must go first.
  Mini_Release(s);
  RECT c{};
  GetClientRect(window, &c);
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, c.right, c.bottom) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < MINI_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  // Set only when all five pictures are in. If one fails, the page exists but this stays 0, and
  // Mini_DrawPage paints it white.
  s.loaded = 1;
  return 0;
}

// UpdateWindow makes the window paint at once, without waiting for the message queue to run empty.
void Mini_Redraw(HWND window, MiniState& s) {
  Mini_DrawPage(s);
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void Mini_DrawBattingPage(MiniState& s, const PlayerRecord& p, int pos) {
  // Position 0 shows the effective ability, positions 1 to 8 the stored fielding value, and
  // anything higher 0, which keeps the index inside the nine positions.
  Grade(s, pos == 0 ? static_cast<int>(Player_EffectiveAbility(p, EA_OWN_POSITION)) : (pos < 9 ? p.fielding[pos] : 0),
        77, 74);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_EYE)), 89, 102);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_CONTACT)), 89, 122);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_BUNT)), 89, 142);
  Grade(s, p.arm, 89, 162);
  Grade(s, p.batting_rank, 220, 102);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_POWER)), 220, 122);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_RUNNING)), 220, 142);
  Grade(s, p.nerve, 220, 162, 3);
}

void Mini_DrawPitchingPage(MiniState& s, const PlayerRecord& p, int pos) {
  // Unlike the batting page, this one uses the stored fielding value for position 0 too.
  Grade(s, pos < 9 ? p.fielding[pos] : 0, 77, 74);
  // Speed is stored in steps of 2 above 120, so 15 shows as 150.
  Card_DrawNumber(s.view, p.speed * 2 + 120, 212, 108, 27, CARD_RIGHT);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_CONTROL)), 89, 138);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_PITCH_POWER)), 220, 138);
  Grade(s, static_cast<int>(Player_EffectiveAbility(p, EA_STAMINA)), 220, 158);
  const int mean = Mini_BreakingMean(p);
  // A negative mean stands for no value. The no-value glyph then takes the place of the grade,
  // provided its picture is loaded and has that frame.
  if (mean >= 0) {
    Grade(s, mean, 89, 158, 0);
  } else if (const Picture* alphabet = PvlistPicts.pictures[PVP_ALPHABET]) {
    if (alphabet->data && CARD_NO_VALUE < Pict_FrameCount(*alphabet)) {
      Pict_DrawClipped(*alphabet, &s.view, &s.view, 89, 158, CARD_NO_VALUE);
    }
  }
}

void Mini_DrawPracticePage(MiniState& s, const PlayerRecord& p) {
  // The places run down the left column and then up the right one: the fourth item is at the
  // bottom right and the fifth above it.
  static const POINT kPlaces[5] = {{34, 82}, {34, 112}, {34, 142}, {168, 142}, {168, 112}};
  for (int k = 0; k < 5; ++k) {
    const int item = p.practice_menu[k];
    // Zero is an empty slot. Any other number outside 1 to 26 gets frame -1 from
    // KantokuInfo_ItemFrame, which Pic skips.
    if (item != 0) Pic(s, SLOT_PRACTICE, kPlaces[k].x, kPlaces[k].y, KantokuInfo_ItemFrame(item));
  }
}

// Destroying the frame also destroys a client inside it, whose WM_DESTROY frees the state. The
// holder is emptied whole afterwards, because Mini_OnDestroy may still compare its client.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

}  // namespace
}  // namespace mini

WindowHolder* Mini_Handles() { return &Holder(HOLDER_MINI); }

int Mini_Register() {
  return Frame_RegisterClientClass(MINI_CLASS, Mini_WndProc);
}

// Needs the page from Mini_Setup and returns at once without one. The wall for the current page
// goes down first and covers the previous drawing.
void Mini_DrawPage(MiniState& s) {
  if (!s.view.pixels) return;
  if (!s.loaded) {
    // A picture did not load: an empty page rather than missing parts.
    View_FillRect(s.view, 0, 0, s.view.width, s.view.height, COLOUR_WHITE);
    return;
  }
  const PlayerRecord& p = Game_State().team[static_cast<std::size_t>(s.index)];
  const int pos = p.position_type >> 4;
  mini::Pic(s, mini::SLOT_WALL, 0, 0, s.page);
  if (s.page < 2) {
    // Any of the low six bits of the change days selects frame 4; otherwise two bits of the form
    // word select frame 0 to 3.
    if (s.page == 1)
      mini::Pic(s, mini::SLOT_FORMS, 61, 107, (p.form_change_days & 63) != 0 ? 4 : (p.form_word >> 7) & 3);
    mini::Pic(s, mini::SLOT_POSITIONS, 109, 74, pos);
    // Each 52 points lower the frame by one: 0 to 51 gives 4, and 104 gives 2. A value of 260 or
    // more would fall below 0 and draw nothing.
    mini::Pic(s, mini::SLOT_LEVELS, 97, 49, 4 - p.mental_110 / 52);
  } else {
    mini::Mini_DrawPracticePage(s, p);
  }
  Card_DrawNamePlate(s.surface, &p, nullptr, 8, 25);
  // After the name plate, since the badges lie at nearly the same place and would be covered by
  // it.
  Card_DrawBadges(s.view, p, 9, 25, CARD_BADGES_BOTH);
  Card_DrawNumber(s.view, p.strength_max, 84, 31, 27, CARD_RIGHT);
  Card_DrawNumber(s.view, p.strength, 120, 31, 27, s.page == 0 ? CARD_CENTRE : CARD_RIGHT);
  if (s.page == 0) mini::Mini_DrawBattingPage(s, p, pos);
  if (s.page == 1) mini::Mini_DrawPitchingPage(s, p, pos);
  PortraitDesc d;
  d.target = s.view;
  d.x = 175;
  d.y = 4;
  d.face = p.face[0];
  // A fixed number in place of the record's own clothes entry, face[2].
  d.clothes = -3;
  d.eyes = p.face[3];
  d.hair = p.face[1];
  d.mouth = p.face[4];
  d.accessory = p.face[6];
  d.kind = PORTRAIT_STUDENT;
  d.sex = p.sex;
  Portrait_Compose(d);
}

int Mini_Create(WindowHolder* holder, HWND parent, const PlayerRecord* player) {
  MSG pending;
  // Drops left-button presses still in the queue; one that reached the new window would turn its
  // page.
  while (PeekMessageA(&pending, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  if (!parent) return -1;
  HWND frame = GetDlgItem(parent, MINI_FRAME_ID);
  HWND client = nullptr;
  if (frame) {
    ShowWindow(frame, SW_SHOW);
    EnableWindow(frame, TRUE);
    Frame_Restore(frame);
    // Without a player, an open window is only brought back with its contents unchanged. A closed
    // one cannot be opened that way and gives -1.
    if (!player) return 0;
    client = GetDlgItem(frame, MINI_CONTENT_ID);
  } else {
    if (!player || !holder) return -1;
    RECT area{};
    GetClientRect(parent, &area);
    if (Frame_Create(holder, Sj("［ ミニ詳細 ］"), WS_CHILD | WS_CLIPSIBLINGS, mini::kFrameFlags, FRAME_PICTURE_ACTIVE,
                     FRAME_PICTURE_INACTIVE, (area.right - area.left - 640) / 2, (area.bottom - area.top - 480) / 2,
                     mini::kFrameWidth, mini::kFrameHeight, parent, MINI_FRAME_ID, MINI_SCREEN_INDEX) != 0) {
      return -1;
    }
    frame = holder->frame;
    RECT c{};
    Frame_GetClientArea(frame, &c);
    Frame_SetSizeLimits(frame, -1, -1, -1, -1);
    ShowWindow(frame, SW_SHOW);
    client =
        CreateWindowExA(0, MINI_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, c.left, c.top,
                        c.right - c.left, c.bottom - c.top, frame,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(MINI_CONTENT_ID)), DisplayInfo.instance, nullptr);
    // CreateWindowExA runs WM_CREATE before it returns, so the state must already be attached
    // here.
    if (!client || !mini::StateOf(client)) return mini::Fail(holder, frame);
    holder->client = client;
    // Only a new window starts at the first page; an open one that gets another player stays on
    // the page it was turned to.
    mini::StateOf(client)->page = 0;
  }
  MiniState* s = client ? mini::StateOf(client) : nullptr;
  if (!s) return -1;
  // Only an index of the club's own players is taken: a record of a school
  // person or a created member points past the team.
  const int index = Mini_TeamIndex(*player, mini::ClubCount());
  // For a record that is not in the team, the index already held stays in use.
  if (index >= 0) s->index = index;
  // The result needs no test, as Mini_DrawPage copes with both failures: without a page it draws
  // nothing, and without a picture it leaves the page white.
  mini::Mini_Setup(client, *s);
  mini::Mini_Redraw(client, *s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Frame_Activate(frame, frame, 1);
  return 0;
}

namespace mini {
namespace {

// The screen's record, made with its client window; -1 when memory runs out.
int Mini_OnCreate(HWND window) {
  auto* state = new (std::nothrow) MiniState;
  if (!state) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

// Frees the page and pictures before the record that holds them, and clears the window's pointer
// so that later messages find no state.
void Mini_OnDestroy(HWND window, MiniState* s) {
  WinList_Remove(window);
  Mini_Release(*s);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;
  WindowHolder* h = Mini_Handles();
  // The shared holder is touched only if it still names this client, so one filled for another
  // window keeps its frame.
  if (h->client == window) h->frame = nullptr;
}

// A click anywhere turns to the next of the three pages.
void Mini_OnLButtonDown(HWND window, MiniState& s) {
  // Wraps from page 2 back to 0, which keeps the number within the three wall frames.
  s.page = (s.page + 1) % 3;
  Mini_Redraw(window, s);
}

}  // namespace
}  // namespace mini

LRESULT CALLBACK Mini_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until WM_CREATE has stored the state and again after WM_DESTROY, hence the tests before
  // each use below.
  MiniState* s = mini::StateOf(window);
  switch (message) {
    case WM_CREATE:
      return mini::Mini_OnCreate(window);
    case WM_DESTROY:
      if (s) mini::Mini_OnDestroy(window, s);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erase, because the page is painted over the client and clearing it first would
      // flicker.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) mini::Mini_OnLButtonDown(window, *s);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
