/*
 * Runs the starting-order screen: a client window that keeps one heap-allocated
 * StartingMemberState in its user data from WM_CREATE to WM_DESTROY. Faces, cards and advice text
 * are drawn into an off-screen page that WM_PAINT shows, so a change goes into the page first and
 * its area is invalidated afterwards. The two lists report to the window procedure: cell messages
 * set which cells are marked, and list commands lead to the hover and click handlers. These leave
 * the decisions to the rules functions and update lists, cards and advice to match. OK writes the
 * lineup back before the frame closes, and the cleanup requests the match scene.
 */
#include "screens/info/starting_order.h"

#include <cstdlib>
#include <new>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "season/events/notice_table.h"

namespace starting_order {
namespace {

constexpr int kFrameWidth = 688;
constexpr int kFrameHeight = 545;
constexpr std::uint32_t kFrameFlags = 0x2620000;
constexpr int kScreenIndex = 36;
constexpr std::size_t kExplainedByte = 0x819f;  // SystemRecord: the explanation was shown in this game

constexpr int kPanelY = 278;
constexpr int kPanelWidth = 306;
constexpr int kPanelBottom = 481;
constexpr int kCardWidth = 308;
constexpr int kCardHeight = 217;
constexpr int kTabWidth = 56;
constexpr int kTabHeight = 17;
constexpr int kFaceX = 371, kFaceY = 10;
constexpr int kTextX = 469, kTextY = 15, kTextW = 200, kTextH = 82;
constexpr int kTextLeft = 1;

int (*g_draw)() = nullptr;

// The source is chosen at each call, so a draw set or cleared while the screen is open takes
// effect with the next advice.
int Draw() { return g_draw ? g_draw() : std::rand(); }

// Left edge of a player card: q 0 is the left card at 8, q 1 the right card at 8 + 362 = 370, the
// x at which its background picture is drawn too.
int PanelX(int q) { return 8 + 362 * q; }

HWND FrameOf(HWND client) { return GetParent(client); }

// Takes a width and a height, while RECT wants exclusive right and bottom edges: x 370 with w 308
// covers the pixels 370 to 677.
void Invalidate(HWND client, int x, int y, int w, int h) {
  RECT r{x, y, x + w, y + h};
  InvalidateRect(client, &r, FALSE);
}

// --- Drawing into the page ---------------------------------------------------------

void DrawFace(StartingMemberState& s) {
  // With no advising manager the index is -1 and must not reach the array, so the face area keeps
  // only the background.
  if (s.manager < 0) return;
  const ManagerRecord& m = s.managers[s.manager];
  // The expression comes from the shared advice memory, so the advice has to be worked out before
  // the face is drawn. An expression of 12 selects picture 0 of the set.
  if (s.faces.data) Pict_DrawClipped(s.faces, &s.view, &s.view, kFaceX, kFaceY, StartingAdvice.expression - 12);
  PortraitDesc d;
  d.target = s.view;
  d.x = kFaceX;
  d.y = kFaceY;
  d.face = m.face[0];
  d.clothes = 0;
  d.eyes = m.face[3];
  d.hair = m.face[1];
  d.mouth = m.face[4];
  d.accessory = m.face[6];
  d.kind = PORTRAIT_STUDENT;
  d.sex = static_cast<int>(Manager_Female(m));
  Portrait_Compose(d);
}

void DrawAdviceText(StartingMemberState& s, const char* text) {
  // The text is drawn with a transparent background, so without this fill the new advice would lie
  // on top of the old one.
  View_FillRect(s.view, kTextX, kTextY, kTextW, kTextH, COLOUR_WHITE);
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = SetTextColor(dc, PALETTERGB(0, 0, 0));
  Draw_TextBox(dc, kTextX, kTextY, kTextW, kTextH, text, kTextLeft);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The font has to leave the device context before it is deleted; GDI objects must not be deleted
  // while selected.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void DrawPage(StartingMemberState& s) {
  // The two fills cover the whole page height: 488 rows of white and 32 rows of grey make the 520
  // of STARTING_MEMBER_PAGE_HEIGHT.
  View_FillRect(s.view, 0, 0, STARTING_MEMBER_PAGE_WIDTH, 488, COLOUR_WHITE);
  View_FillRect(s.view, 0, 488, STARTING_MEMBER_PAGE_WIDTH, 32, GamePalette_NearestBuiltIn(219, 219, 219));
  if (s.background.data) Pict_DrawClipped(s.background, &s.view, &s.view, 0, 0, 0);
  if (s.panelBack.data) Pict_DrawClipped(s.panelBack, &s.view, &s.view, 370, kPanelY, 0);
  if (s.headings.data) {
    Pict_DrawClipped(s.headings, &s.view, &s.view, 56, 70, 0);
    Pict_DrawClipped(s.headings, &s.view, &s.view, 418, 110, 1);
  }
  DrawFace(s);
  // The frame comes after the face because the face pictures start at nearly the same corner and
  // would cover its lines.
  View_DrawFrame(s.view, 370, 10, 90, 92, COLOUR_BLACK);
  DrawAdviceText(s, "オーダーを決めてください。"_sj);
}

// Gives -1 both when the card has no tabs yet and when none of them is selected; DrawPanel treats
// either as the batting page.
int TabSelection(const StartingMemberState& s, int q) {
  int selected = -1;
  if (s.tabsMade[q]) ButtonSet_GetSelected(&s.tabs[q], &selected);
  return selected;
}

// Adds the two tabs of a card once; tabsMade makes further calls do nothing until RemoveTabs. The
// left card starts with no tab selected, the right one takes over the left card's selection, so
// both players are first compared on the same page.
void MakeTabs(StartingMemberState& s, int q) {
  if (s.tabsMade[q]) return;
  const int x = PanelX(q);
  ButtonSet_Add(&s.tabs[q], x, kPanelY, kTabWidth, kTabHeight, 0, 0, 0, 0);
  ButtonSet_Add(&s.tabs[q], x + kTabWidth, kPanelY, kTabWidth, kTabHeight, 1, 0, 0, 0);
  s.tabsMade[q] = 1;
  ButtonSet_Select(&s.tabs[q], q == 0 ? -1 : TabSelection(s, 0), nullptr);
}

void RemoveTabs(StartingMemberState& s) {
  for (int q = 0; q < 2; ++q) {
    int count = 0;
    ButtonSet_GetCount(&s.tabs[q], &count);
    // Counting down keeps the indexes of the buttons still to be removed unchanged.
    for (int i = count - 1; i >= 0; --i) ButtonSet_Remove(&s.tabs[q], i);
    ButtonSet_Select(&s.tabs[q], -1, nullptr);
    s.tabsMade[q] = 0;
  }
}

// Redraws one card for a lineup slot. A slot out of range, such as the initial -1 of hovered,
// leaves the card as it is; an empty slot gives a blank card that still has its tabs.
void StartingMember_DrawPanel(HWND client, StartingMemberState& s, int q, int slot) {
  if (slot < 0 || slot >= LINEUP_SLOTS) return;
  const int x = PanelX(q);
  View_FillRect(s.view, x, kPanelY, kPanelWidth, kPanelBottom - kPanelY, COLOUR_WHITE);
  MakeTabs(s, q);
  if (Lineup_Filled(s.lineup.slots[slot])) {
    const int page = TabSelection(s, q) == 1 ? PANEL_PAGE_PITCHING : PANEL_PAGE_BATTING;
    PlayerPanel_Draw(s.starters, s.surface.dc, s.view, x, kPanelY, s.lineup.slots[slot].player, s.cards, page, 1, 1);
  }
  // The invalidated area, 308 by 217, is larger than the 306 by 203 cleared above.
  Invalidate(client, x, kPanelY, kCardWidth, kCardHeight);
}

// Puts the right card back to its empty look. The white fill comes first because the background is
// drawn only if its picture is loaded.
void ClearRightPanel(HWND client, StartingMemberState& s) {
  const int x = PanelX(1);
  View_FillRect(s.view, x, kPanelY, kPanelWidth, kPanelBottom - kPanelY, COLOUR_WHITE);
  if (s.panelBack.data) Pict_DrawClipped(s.panelBack, &s.view, &s.view, 370, kPanelY, 0);
  Invalidate(client, x, kPanelY, kCardWidth, kCardHeight);
}

// Asks the rules for a comment on slots a and b, either of which may be -1, and shows it beside
// the manager's face. When the rules show nothing, as for the same pair twice in a row, the old
// text and face stay.
void StartingMember_ShowAdvice(HWND client, StartingMemberState& s, int a, int b) {
  StartingAdviceInput in;
  in.lineup = &s.lineup;
  in.team = s.team;
  in.batting = &s.batting;
  in.running = &s.running;
  in.manager = s.manager;
  const StartingAdviceResult advice = StartingMember_Advise(StartingAdvice, in, a, b, &Draw);
  if (!advice.shown) return;
  // The text goes into the page as well, so a repaint keeps it.
  DrawAdviceText(s, advice.text.c_str());
  // Drawn after StartingMember_Advise has stored the new expression; the frame is then drawn again
  // because the face may cover it.
  DrawFace(s);
  View_DrawFrame(s.view, 370, 10, 90, 92, COLOUR_BLACK);
  // One area for face and text: from x 370 it is 469 + 200 - 370 = 299 wide, and its 92 rows from
  // y 10 reach past the text box, which ends at 97.
  Invalidate(client, 370, 10, kTextX + kTextW - 370, 92);
  UpdateWindow(client);
}

// --- The lists ---------------------------------------------------------------------------

HWND ListOf(const StartingMemberState& s, int list) { return list == STARTING_LIST_BENCH ? s.bench : s.starters; }

// Clears the selected flag row by row and writes back only rows that had it. A row that cannot be
// read is skipped.
void Unmark(HWND grid) {
  int count = 0;
  Pvlist_GetRowCount(grid, &count);
  for (int r = 0; r < count; ++r) {
    PvlistRow row;
    if (Pvlist_GetRow(grid, r, &row) != 0 || !(row.flags & PVF_SELECTED)) continue;
    row.flags &= ~PVF_SELECTED;
    Pvlist_SetRow(grid, r, &row);
  }
  InvalidateRect(grid, nullptr, FALSE);
}

void Reload(HWND grid) {
  Pvlist_ReloadRows(grid, 1);
  InvalidateRect(grid, nullptr, FALSE);
}

// The bench list takes no clicks during a position pick.
void EnableBench(const StartingMemberState& s, bool enable) {
  EnableWindow(s.bench, enable ? TRUE : FALSE);
  InvalidateRect(s.bench, nullptr, FALSE);
}

// List rows and lineup slots run in parallel: starters row 4 is slot 4, and bench row 2 is slot
// LINEUP_FIRST_BENCH + 2. This holds because StartingMember_Init adds the rows in slot order.
int SlotOf(int list, int row) { return list == STARTING_LIST_BENCH ? LINEUP_FIRST_BENCH + row : row; }
int ListOfSlot(int slot) { return slot >= LINEUP_FIRST_BENCH ? STARTING_LIST_BENCH : STARTING_LIST_STARTERS; }

// Drops the pick in hand: the starters list's marking as it was, the mark
// gone, the bench list usable again.
void CancelPick(HWND client, StartingMemberState& s) {
  if (!s.pick.picking) return;
  if (s.savedValid) Pvlist_SetState(s.starters, &s.saved);
  // Needs the picked slot and mode, so the pick is reset only after the marking and the bench list
  // have been dealt with.
  Unmark(ListOf(s, ListOfSlot(s.pick.slot)));
  if (s.pick.mode == STARTING_PICK_POSITION) EnableBench(s, true);
  s.pick = StartingPick{};
  ClearRightPanel(client, s);
}

// Sets which cells of a list light up under the pointer and, on a click, which get selected.
// OnClick later reads the select rule stored here to tell a position click from a name click, so
// this message has to be handled before the click command.
void StartingMember_OnCellClick(HWND client, StartingMemberState& s, WPARAM wparam, bool click) {
  const int id = LOWORD(wparam);
  if (id != STARTING_MEMBER_STARTERS_ID && id != STARTING_MEMBER_BENCH_ID) return;
  const int list = id == STARTING_MEMBER_BENCH_ID ? STARTING_LIST_BENCH : STARTING_LIST_STARTERS;
  // A column word of 0xFFFF means no column and becomes -1; HIWORD alone would give 65535.
  const int column = HIWORD(wparam) == 0xFFFF ? -1 : HIWORD(wparam);
  const StartingMarking m = StartingMember_MarkingFor(s.pick, list, column, click);
  // Comes before the state is read, because CancelPick may put the saved state back into the
  // starters list and a copy read earlier would undo that.
  if (click && m.cancelPick) CancelPick(client, s);
  HWND grid = ListOf(s, list);
  PvlistState st;
  if (Pvlist_GetState(grid, &st) != 0) return;
  if (click) {
    if (list == STARTING_LIST_STARTERS) {
      // Kept for CancelPick, which restores the marking as it was before this click.
      s.saved = st;
      s.savedValid = 1;
    }
    st.selectRule = m.rule;
    st.selectFirst = m.first;
    st.selectLast = m.last;
  }
  // The cursor rule changes on hover and click alike, the select rule only on a click, so moving
  // the pointer never alters what the pick was made with.
  st.cursorRule = m.rule;
  st.cursorFirst = m.first;
  st.cursorLast = m.last;
  Pvlist_SetState(grid, &st);
}

// Shows advice and card for the row under the pointer. With nothing picked the player goes to the
// left card; with a pick in hand the left card keeps the picked player and the right one follows
// the pointer.
void OnHover(HWND client, StartingMemberState& s, int list) {
  // Only one list may show a row under the pointer, so the other list's cursor is taken away
  // first.
  Pvlist_SetCursorRow(ListOf(s, 1 - list), -1);
  InvalidateRect(ListOf(s, 1 - list), nullptr, FALSE);
  int row = -1;
  Pvlist_GetCursorRow(ListOf(s, list), &row);
  if (row < 0) return;
  const int slot = SlotOf(list, row);
  const int q = s.pick.picking ? 1 : 0;
  s.hovered[q] = slot;
  // Keeps the right card on the page chosen on the left one. Before its tabs exist nothing is
  // needed, as MakeTabs copies the selection itself.
  if (s.pick.picking && s.tabsMade[1]) ButtonSet_Select(&s.tabs[1], TabSelection(s, 0), nullptr);
  const int picked = s.pick.picking ? s.pick.slot : -1;
  // The order of the arguments matters to the rules: the first slot is judged as the one in the
  // order, the second as the alternative. A starter under the pointer goes first, a bench player
  // second, and the pick, or -1, takes the other place.
  if (list == STARTING_LIST_STARTERS) {
    StartingMember_ShowAdvice(client, s, slot, picked);
  } else {
    StartingMember_ShowAdvice(client, s, picked, slot);
  }
  StartingMember_DrawPanel(client, s, q, slot);
}

// Turns a click on a row into a pick, a drop or an exchange through StartingMember_Click and
// brings lists and cards into line with the outcome.
void OnClick(HWND client, StartingMemberState& s, int list) {
  HWND grid = ListOf(s, list);
  int row = -1;
  Pvlist_GetSelectedRow(grid, &row);
  if (row < 0) return;
  PvlistState st;
  Pvlist_GetState(grid, &st);
  const int mode = StartingMember_ClickMode(s.pick, list, st.selectRule);
  const int slot = SlotOf(list, row);
  // StartingMember_Click clears the pick on a drop or an exchange, so the copy is what still tells
  // the old mode and slot afterwards.
  const StartingPick before = s.pick;
  switch (StartingMember_Click(s.lineup, s.pick, mode, slot)) {
    case StartingClick::Picked:
      if (mode == STARTING_PICK_POSITION) EnableBench(s, false);
      s.hovered[0] = slot;
      StartingMember_DrawPanel(client, s, 0, slot);
      break;
    case StartingClick::Dropped:
      if (before.mode == STARTING_PICK_POSITION) EnableBench(s, true);
      Unmark(grid);
      ClearRightPanel(client, s);
      StartingMember_DrawPanel(client, s, 0, slot);
      break;
    case StartingClick::Exchanged:
      if (before.mode == STARTING_PICK_POSITION) EnableBench(s, true);
      Unmark(s.starters);
      Unmark(s.bench);
      Reload(grid);
      // An exchange within one list needs one reload; one between starters and bench needs both.
      if (ListOfSlot(before.slot) != list) Reload(ListOf(s, ListOfSlot(before.slot)));
      ClearRightPanel(client, s);
      // The next DrawPanel makes the tabs again with none selected, so the cards return to the
      // batting page. Until then OnTabClick finds no tabs to hit.
      RemoveTabs(s);
      break;
    case StartingClick::Ignored:
      // The grid marked the row it was clicked on; the pick stays as it was.
      Unmark(grid);
      if (s.pick.picking) {
        PvlistRow entry;
        const int picked_list = ListOfSlot(s.pick.slot);
        // The inverse of SlotOf.
        const int picked_row = s.pick.slot - (picked_list == STARTING_LIST_BENCH ? LINEUP_FIRST_BENCH : 0);
        if (Pvlist_GetRow(ListOf(s, picked_list), picked_row, &entry) == 0) {
          entry.flags |= PVF_SELECTED;
          Pvlist_SetRow(ListOf(s, picked_list), picked_row, &entry);
        }
      }
      break;
  }
}

// Switches the page of the card whose tab was hit and redraws it for the slot it last showed; a
// click outside the tabs does nothing.
void OnTabClick(HWND client, StartingMemberState& s, POINT pt) {
  for (int q = 0; q < 2; ++q) {
    if (!s.tabsMade[q]) continue;
    const int hit = ButtonSet_HitTest(&s.tabs[q], pt, nullptr);
    if (hit < 0) continue;
    ButtonSet_Select(&s.tabs[q], hit, nullptr);
    StartingMember_DrawPanel(client, s, q, s.hovered[q]);
    Snd_PlaySe(1);
    return;
  }
}

void ShowExplanation(HWND owner, StartingMemberState& s) {
  HWND notice = nullptr;
  if (Evt_ShowNotice(owner, &notice, STARTING_MEMBER_EXPLANATION) == 0 && notice) s.notice = notice;
}

// --- Creation and destruction ------------------------------------------------------------

int AddList(HWND client, HWND* out, int x, int y, int w, int h, int id, const int* columns, int count) {
  constexpr std::uint32_t kListStyle = 0x1869;
  if (Pvlist_Create(out, WS_CHILD | WS_VISIBLE, kListStyle, x, y, w, h, client, id, 0, count, client) != 0) return -1;
  for (int i = 0; i < count; ++i) {
    if (Pvlist_AddColumn(*out, columns[i], 1) != 0) return -1;
  }
  return 0;
}

// Builds the lineup first, since the rows come from its slots, then lists, button and page. On a
// failure it returns at once and frees nothing: destroying the frame runs StartingMember_Cleanup,
// which releases whatever was made.
int StartingMember_Init(HWND client, StartingMemberState& s) {
  StartingMember_BuildSlots(*s.school, s.team, s.lineup);
  // Column order counts: StartingMember_MarkingFor marks the range 0 to 3 as the name part of a
  // starter's row, which leaves the fifth column for the position.
  static constexpr int kStarterColumns[5] = {72, 71, 2, 7, 3};
  static constexpr int kBenchColumns[4] = {0, 71, 2, 7};
  if (AddList(client, &s.starters, 57, 91, 272, 180, STARTING_MEMBER_STARTERS_ID, kStarterColumns, 5) != 0 ||
      AddList(client, &s.bench, 419, 131, 200, 140, STARTING_MEMBER_BENCH_ID, kBenchColumns, 4) != 0) {
    return -1;
  }
  // Empty starter slots get a row as well, so that row and slot numbers stay equal; bench slots
  // are filled without gaps, so benchCount rows are enough.
  for (int i = 0; i < LINEUP_STARTERS; ++i) {
    if (Pvlist_AddRow(s.starters, &s.lineup.slots[i], sizeof(LineupSlot)) != 0) return -1;
  }
  for (int i = 0; i < s.lineup.benchCount; ++i) {
    if (Pvlist_AddRow(s.bench, &s.lineup.slots[LINEUP_FIRST_BENCH + i], sizeof(LineupSlot)) != 0) return -1;
  }
  Pvlist_Relayout(s.starters, 1);
  Pvlist_Relayout(s.bench, 1);
  // Has to be known before DrawPage, which draws the manager's face.
  s.manager = StartingMember_AdvisingManager(s.managers);
  s.ok = IconWnd_Create(612, 491, client, STARTING_MEMBER_CMD_OK, client, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_ok.v12",
                        "btn\\btn_ok.v12", "btn\\btn_ok.v12", "btn\\btn_ok.v12");
  if (!s.ok) return -1;
  // OK stays disabled until StartingMember_Create has finished, so an unfinished screen cannot be
  // confirmed.
  EnableWindow(s.ok, FALSE);
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, STARTING_MEMBER_PAGE_WIDTH, STARTING_MEMBER_PAGE_HEIGHT) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.background, "stamen\\Order_BG.V12", nullptr) != 0 ||
      Pict_Load(s.panelBack, "stamen\\SMBG_01.V12", nullptr) != 0 ||
      Pict_Load(s.headings, "stamen\\SmMN.V12", nullptr) != 0 || Pict_Load(s.faces, "message\\bg0.v12", nullptr) != 0 ||
      PlayerPanel_LoadPictures(s.cards) != 0) {
    return -1;
  }
  DrawPage(s);
  return 0;
}

// Runs on WM_DESTROY for a normal close and for a failed StartingMember_Init alike, so it has to
// cope with a half-built state. A window without a state is left alone, and then no scene is
// requested.
void StartingMember_Cleanup(HWND client) {
  StartingMemberState* s = StartingMember_StateOf(client);
  if (!s) return;
  WinList_Remove(client);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  Pict_Free(s->background);
  Pict_Free(s->panelBack);
  Pict_Free(s->headings);
  Pict_Free(s->faces);
  PlayerPanel_FreePictures(s->cards);
  if (s->notice && IsWindow(s->notice)) SendMessageA(s->notice, WM_COMMAND, STARTING_MEMBER_CMD_NOTICE_GONE, 0);
  s->notice = nullptr;
  ButtonSet_Destroy(&s->tabs[0]);
  ButtonSet_Destroy(&s->tabs[1]);
  WindowHolder* holder = s->holder;
  // Cleared before the delete, so a message that still arrives finds a null state instead of freed
  // memory.
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
  // The holder is emptied only while it still names this window; one that has been given another
  // window keeps it.
  if (holder && holder->client == client) *holder = WindowHolder{};
  Menu_EnableCommands(0);
  // Closed by the return to the title or a reset, the reset's scene stands;
  // otherwise the match starts, with the order as OK left it or as it was.
  if (!Shell_IsClosingAllScreens()) Screen_Host().RequestScene(SCENE_MATCH_START);
}

// The screen cannot be made: the match goes on with the order as it is.
int NoScreen() {
  Screen_Host().RequestScene(SCENE_MATCH_START);
  return -1;
}

void Paint(HWND client) {
  StartingMemberState* s = StartingMember_StateOf(client);
  Page_Paint(client, s && s->surface.page_count > 0 ? &s->surface : nullptr, STARTING_MEMBER_PAGE_WIDTH,
             STARTING_MEMBER_PAGE_HEIGHT);
}

}  // namespace
}  // namespace starting_order

void StartingMember_SetAdviceDraw(int (*draw)()) { starting_order::g_draw = draw; }

StartingMemberState* StartingMember_StateOf(HWND client) {
  return client ? reinterpret_cast<StartingMemberState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

int StartingMember_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = StartingMember_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = STARTING_MEMBER_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int StartingMember_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, PlayerRecord* players,
                          ManagerRecord* managers) {
  Shell_FlushClicks();
  // A second call while the screen is open shows, enables and activates the existing frame and
  // ignores the other arguments, even null records.
  if (HWND open = parent ? GetDlgItem(parent, STARTING_MEMBER_FRAME_ID) : nullptr) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    SetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Frame_Activate(open, open, 1);
    return 0;
  }
  if (!school || !players || !managers) return -1;
  if (!holder || !parent) return starting_order::NoScreen();
  Menu_ResetCommandState(0, 1);
  RECT area{};
  GetClientRect(parent, &area);
  // Centres by the page size: a parent area of 800 by 600 gives x = 58 and y = 40.
  const int x = (area.right - area.left - STARTING_MEMBER_PAGE_WIDTH) / 2;
  const int y = (area.bottom - area.top - STARTING_MEMBER_PAGE_HEIGHT) / 2;
  WindowHolder made{};
  if (Frame_Create(&made, "［ オーダー ］"_sj, WS_CHILD | WS_CLIPSIBLINGS, starting_order::kFrameFlags,
                   FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, x, y, starting_order::kFrameWidth,
                   starting_order::kFrameHeight, parent, STARTING_MEMBER_FRAME_ID, starting_order::kScreenIndex) != 0) {
    return starting_order::NoScreen();
  }
  HWND client = Frame_CreateClient(made.frame, STARTING_MEMBER_CLASS, STARTING_MEMBER_CLIENT_ID);
  // The state is there already, because WM_CREATE is handled inside the creation call. If there is
  // none, the cleanup requests no scene, so NoScreen has to do it.
  StartingMemberState* s = StartingMember_StateOf(client);
  if (!client || !s) {
    DestroyWindow(made.frame);
    return starting_order::NoScreen();
  }
  holder->frame = made.frame;
  holder->client = client;
  s->holder = holder;
  s->school = school;
  s->team = players;
  s->managers = managers;
  s->pick = StartingPick{};
  // Runs before StartingMember_Init, so the player records copied into the slots carry the byte.
  StartingMember_SetLineupBytes(players);
  if (ButtonSet_Create(&s->tabs[0], 2, client) != 0 || ButtonSet_Create(&s->tabs[1], 2, client) != 0 ||
      starting_order::StartingMember_Init(client, *s) != 0) {
    // Without the screen the match goes on with the order as it stands.
    DestroyWindow(made.frame);
    // No NoScreen here: destroying the frame has already run the cleanup, which requests the match
    // scene itself.
    return -1;
  }
  ShowWindow(client, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  StartingMember_RankMembers(*school, players, s->batting, s->running);
  EnableWindow(s->ok, TRUE);
  Shell_FlushClicks();
  Frame_Activate(made.frame, made.frame, 1);
  SystemRecord& system = Game_State().system;
  if (System_BalloonsOff(system) == 0 && Rec_U8(system, starting_order::kExplainedByte) == 0) {
    // Marked before the notice opens, so the explanation comes up by itself once per game. With
    // balloons off the byte stays 0; the help command shows the notice regardless of both.
    Rec_SetU8(system, starting_order::kExplainedByte, 1);
    starting_order::ShowExplanation(client, *s);
  }
  Menu_EnableCommands(1);
  return 0;
}

LRESULT CALLBACK StartingMember_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      auto* s = new (std::nothrow) StartingMemberState;
      // Returning -1 from WM_CREATE makes the window creation fail, which StartingMember_Create
      // handles.
      if (!s) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
      return 0;
    }
    case WM_DESTROY:
      starting_order::StartingMember_Cleanup(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids flicker, as the page is painted over it.
      return 1;
    case WM_PAINT:
      starting_order::Paint(window);
      return 0;
    case WM_MOUSEMOVE:
      return 0;
    case WM_LBUTTONDOWN:
      if (StartingMemberState* s = StartingMember_StateOf(window)) {
        starting_order::OnTabClick(window, *s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case PVM_CELLCLICK:
    case PVM_CELLHOVER:
      if (StartingMemberState* s = StartingMember_StateOf(window))
        starting_order::StartingMember_OnCellClick(window, *s, wparam, message == PVM_CELLCLICK);
      return 0;
    case WM_COMMAND: {
      StartingMemberState* s = StartingMember_StateOf(window);
      const int id = LOWORD(wparam);
      if (!s) return DefWindowProcA(window, message, wparam, lparam);
      switch (id) {
        case STARTING_MEMBER_STARTERS_ID:
        case STARTING_MEMBER_BENCH_ID: {
          const int list = id == STARTING_MEMBER_BENCH_ID ? STARTING_LIST_BENCH : STARTING_LIST_STARTERS;
          if (HIWORD(wparam) == PVN_HOVER) starting_order::OnHover(window, *s, list);
          if (HIWORD(wparam) == PVN_CLICK) starting_order::OnClick(window, *s, list);
          return 0;
        }
        case STARTING_MEMBER_CMD_HELP:
          starting_order::ShowExplanation(window, *s);
          return 0;
        case STARTING_MEMBER_CMD_NOTICE_GONE:
          s->notice = nullptr;
          return 0;
        case STARTING_MEMBER_CMD_OK:
          Snd_PlaySe(0);
          // The lineup lives in the state that goes with the window, so it is written to the
          // school record before the close, and s must not be used after it.
          StartingMember_WriteBack(s->lineup, *s->school);
          Frame_Close(starting_order::FrameOf(window));
          return 0;
        default:
          return DefWindowProcA(window, message, wparam, lparam);
      }
    }
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
