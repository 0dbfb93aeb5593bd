/*
 * Shows one school in a child frame: a header panel, tabbed pages drawn into an off-screen view,
 * and a grid control listing its players. Takou_Create makes the frame and its client window,
 * whose WM_CREATE attaches a TakouState through GWLP_USERDATA; it then stores the record pointers,
 * builds the resources and draws wall, tabs and page in that order. Painting goes through the
 * off-screen view, so a tab press redraws the tabs and page there first and then invalidates the
 * window. The same state serves the drawing and message code until WM_DESTROY frees it.
 */
#include "screens/info/takou.h"

#include <algorithm>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/team_chart.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/commands/chousa_rules.h"
#include "screens/page_paint.h"
#include "screens/planning/appsiai_panel.h"

namespace takou {
namespace {

constexpr std::uint32_t kFrameFlags = 0x620000;  // maximise and minimise buttons, active at once
constexpr int kFrameWidth = 642;
constexpr int kFrameHeight = 481;
constexpr int kReturnX = 566, kReturnY = 427;
constexpr int kHeaderX = 24, kHeaderY = 16;
constexpr int kGridY = 165;
constexpr int kFirstGridCapacity = 68;
constexpr std::uint32_t kGridStyle = PVS_WHITE | PVS_FRAMEUP;
constexpr int kFrozenColumns = 3;
constexpr int kPlayerBytes = static_cast<int>(sizeof(PlayerRecord));

// Indexes both s.pictures and kPictureNames, so the order here and the order of the names must
// change together. SLOT_CHART, for instance, is 7 and takes the eighth name.
enum Slot : int {
  SLOT_WALL,
  SLOT_PAGES,
  SLOT_TABS,
  SLOT_LEVEL_PLATE,
  SLOT_LEVEL_MARKS,
  SLOT_REGION,
  SLOT_EMBLEM,
  SLOT_CHART,
  SLOT_LETTERS,
  SLOT_PREFECTURE,
};
const char* const kPictureNames[TAKOU_PICTURES] = {
    "Takou\\TS_WALL.v12",  "Takou\\TS_RBG.v12",    "Takou\\TS_TAG.v12",    "Takou\\TS_LVBG.v12",
    "chousa\\ts_lv.v12",   "pvlist\\Pfscse03.v12", "pvlist\\Pfscse06.v12", "making\\RdrChart.v12",
    "system\\Alphabet.v12", "team_i\\Gs_TDFK.v12"};

// Draws nothing when the picture has no data or the frame is out of range, so callers may pass a
// computed frame without checking it first.
void Pic(TakouState& s, int slot, int x, int y, int frame) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Same checks as Pic, but for a picture the screen does not hold in its own slots; the pointer may
// be null.
void Bound(TakouState& s, const Picture* p, int x, int y, int frame) {
  if (!p || !p->data || frame < 0 || frame >= Pict_FrameCount(*p)) return;
  Pict_DrawClipped(*p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Values above 0x7FFFFFFF are held at that limit, because the plain cast to int would turn them
// negative before they reach Card_DrawNumber.
int Clamp32(std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, 0x7FFFFFFF)); }

// The grid's columns and rows for the page; the grid is shown afterwards.
int Takou_FillGrid(HWND window, TakouState& s, int columns, const PlayerRecord* players, const SchoolRecord& school) {
  HWND grid = GetDlgItem(window, TAKOU_GRID_ID);
  if (!grid) return -1;
  ShowWindow(grid, SW_HIDE);
  int count = 0;
  Pvlist_GetColumnCount(grid, &count);
  // Removed from the last column down, so the indexes still to be removed do not shift. Rows are
  // cleared the same way below.
  for (int i = count - 1; i >= 0; --i) Pvlist_RemoveColumn(grid, i);
  // Takou_GridColumns may write at most 68 ids here, and Takou_ListedPlayers at most 50 indexes
  // into listed.
  int ids[68];
  const int n = Takou_GridColumns(columns, ids);
  for (int i = 0; i < n; ++i) {
    if (Pvlist_AddColumn(grid, ids[i], 1) != 0) return -1;
  }
  Pvlist_SetFrozenColumns(grid, kFrozenColumns);
  int rows = 0;
  Pvlist_GetRowCount(grid, &rows);
  for (int i = rows - 1; i >= 0; --i) Pvlist_RemoveRow(grid, i);
  int listed[50];
  const int m = Takou_ListedPlayers(school, players, listed);
  for (int k = 0; k < m; ++k) {
    // listed[k] is an index into players, so the grid's row number k is not the player's place in
    // the team.
    if (Pvlist_AddRow(grid, &players[listed[k]], kPlayerBytes) != 0) return -1;
  }
  Pvlist_Relayout(grid, 0);
  ShowWindow(grid, SW_SHOW);
  s.grid = grid;
  return 0;
}

// Leaves the new grid in s.grid, or null on any failure. The grid is created without WS_VISIBLE
// and appears only when Takou_FillGrid shows it.
int MakeGrid(HWND window, TakouState& s, int x, int y, int width, int height, int capacity) {
  HWND grid = nullptr;
  if (Pvlist_Create(&grid, WS_CHILD, kGridStyle, x, y, width, height, window, TAKOU_GRID_ID, PVLIST_SET_PLAYERS,
                    capacity, window) != 0 ||
      !grid) {
    s.grid = nullptr;
    return -1;
  }
  // Presses select nothing.
  PvlistState state;
  // The state is read first and written back whole, so only the selection rule changes.
  Pvlist_GetState(grid, &state);
  state.selectRule = PVH_OFF;
  Pvlist_SetState(grid, &state);
  s.grid = grid;
  return 0;
}

// The column set and size depend on the tab, so the grid is made anew each time. The old one must
// go first: both use TAKOU_GRID_ID, and GetDlgItem could otherwise find the wrong one.
int Takou_RebuildGrid(HWND window, TakouState& s, const PlayerRecord* players, const SchoolRecord& school, int tab) {
  if (HWND old = GetDlgItem(window, TAKOU_GRID_ID)) DestroyWindow(old);
  s.grid = nullptr;
  const TakouGridShape shape = Takou_GridShape(tab);
  RECT c{};
  GetClientRect(window, &c);
  // A shape without a positive width takes the full client width.
  const int width = shape.width > 0 ? shape.width : c.right - c.left;
  if (MakeGrid(window, s, 0, kGridY, width, shape.height, shape.columns) != 0) return -1;
  return Takou_FillGrid(window, s, shape.columns, players, school);
}

void Takou_DrawHeader(TakouState& s, const SchoolRecord& school, const DirectorRecord* director) {
  AppsiaiPanelPictures pictures;
  pictures.kind = &s.pictures[SLOT_EMBLEM];
  pictures.region = &s.pictures[SLOT_REGION];
  pictures.prefecture = &s.pictures[SLOT_PREFECTURE];
  Appsiai_DrawSchoolPanel(s.surface, s.view, pictures, school, director, kHeaderX, kHeaderY);
}

void Takou_DrawReportLevel(TakouState& s, const ManagerRecord& manager) {
  const int marks = Chousa_LevelMarks(manager, Game_State().system);
  // Mark k uses frame k and stands 16 pixels right of the one before: the third (k = 2) is at x
  // offset 93 + 32 = 125.
  for (int k = 0; k < marks; ++k) Pic(s, SLOT_LEVEL_MARKS, TAKOU_PAGE_X + 93 + 16 * k, TAKOU_PAGE_Y + 97, k);
}

// The manager may be null: name plate, year picture and level marks are then left out, while the
// level plate and the school's chart are still drawn.
void ReportPage(TakouState& s, const ManagerRecord* manager, const SchoolRecord& school) {
  const int bx = TAKOU_PAGE_X, by = TAKOU_PAGE_Y;
  if (manager) {
    Card_DrawNamePlate(s.surface, nullptr, manager, bx + 77, by + 75);
    const int g = static_cast<int>(Manager_Year(*manager));
    // The year selects both the picture and the frame within it: g = 1 takes picture PVP_NPLT_1 +
    // 1 and its frame 1. Values of 3 and up draw nothing.
    if (g < 3) Bound(s, PvlistPicts.pictures[PVP_NPLT_1 + g], bx + 197, by + 55, g);
  }
  Pic(s, SLOT_LEVEL_PLATE, bx + 89, by + 93, 0);
  if (manager) Takou_DrawReportLevel(s, *manager);
  Abil_DrawChart(s.surface.dc, bx + 11, by + 149, &s.view, &s.view, s.pictures[SLOT_CHART], s.pictures[SLOT_LETTERS],
                 reinterpret_cast<const std::uint8_t*>(&school), 0, Game_State().system.mode_flags);
}

void MembersPage(TakouState& s, const SchoolRecord& school, const PlayerRecord* players) {
  const int bx = TAKOU_PAGE_X, by = TAKOU_PAGE_Y;
  const TakouMembers m = Takou_Members(school, players);
  // Listed from third to first because the rows run downwards, at y offsets 16, 38 and 60.
  const int counts[3] = {m.third, m.second, m.first};
  for (int k = 0; k < 3; ++k) Card_DrawNumber(s.view, counts[k], bx + 106, by + 16 + 22 * k, 18, CARD_RIGHT);
  Card_DrawNumber(s.view, m.total, bx + 106, by + 86, 0, CARD_LEFT);
  Card_DrawNumber(s.view, m.managers, bx + 238, by + 16, 0, CARD_LEFT);
}

void RecordPage(TakouState& s, const SchoolRecord& school) {
  const int bx = TAKOU_PAGE_X, by = TAKOU_PAGE_Y;
  static const int kX[4] = {54, 114, 162, 211};
  // Two rows of four 16-bit values: the upper from record offsets 84, 86, 88 and 90, the lower
  // from 92, 94, 96 and 98.
  for (int k = 0; k < 4; ++k) {
    Card_DrawNumber(s.view, Rec_U16(school, 84 + 2 * static_cast<std::size_t>(k)), bx + kX[k], by + 90, 36, CARD_RIGHT);
    Card_DrawNumber(s.view, Rec_U16(school, 92 + 2 * static_cast<std::size_t>(k)), bx + kX[k], by + 142, 36,
                    CARD_RIGHT);
  }
  char text[16];
  Takou_AverageText(Rec_U32(school, 124), text);
  Draw_PictText(s.view, bx + 87, by + 248, 64, 12, text, PICTFONT_BLACK | 4);
  Card_DrawNumber(s.view, Rec_U8(school, 128), bx + 87, by + 270, 64, CARD_CENTRE);
  // Byte offsets of 32-bit values that follow the single byte at 128, hence odd and unaligned;
  // read them through Rec_U32, not through a cast pointer.
  static const std::size_t kBatting[3] = {129, 133, 137};
  for (int k = 0; k < 3; ++k) {
    Card_DrawNumber(s.view, Clamp32(Rec_U32(school, kBatting[k])), bx + 87, by + 292 + 22 * k, 64, CARD_CENTRE);
  }
  Takou_EraText(Rec_U16(school, 141), text);
  Draw_PictText(s.view, bx + 221, by + 248, 64, 12, text, PICTFONT_BLACK | 4);
  static const std::size_t kPitching[3] = {143, 147, 151};
  for (int k = 0; k < 3; ++k) {
    Card_DrawNumber(s.view, Clamp32(Rec_U32(school, kPitching[k])), bx + 221, by + 270 + 22 * k, 64, CARD_CENTRE);
  }
}

// Undoes a half-made screen: the frame is destroyed if it still exists, and the holder's frame is
// cleared so it does not keep a dead handle. Returns -1 so callers can return it directly.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) holder->frame = nullptr;
  return -1;
}

void Repaint(HWND window) {
  // FALSE asks for no background erase.
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// Only a press on a different tab goes on; the open tab and places outside the tabs are ignored,
// which spares a needless grid rebuild.
void Takou_OnLButtonDown(HWND window, TakouState& s, POINT pt) {
  const int hit = ButtonSet_HitTest(&s.tabs, pt, nullptr);
  if (hit < 0 || hit >= TAKOU_TABS || hit == s.tab) return;
  int index = -1, previous = -1;
  if (ButtonSet_Click(&s.tabs, pt, window, &index, &previous) != 0 || index != hit) return;
  // Must be set before the two draw calls, since both read s.tab to choose frames, page and grid
  // shape.
  s.tab = hit;
  Takou_DrawTabs(window);
  Takou_DrawPage(window, s.manager, s.school, s.players, Takou_Director(s.manager));
  Repaint(window);
  Snd_PlaySe(0);
}

}  // namespace
}  // namespace takou

TakouState* Takou_StateOf(HWND window) {
  return window ? reinterpret_cast<TakouState*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

// Byte 52 of the manager's record is the index into the director table. Null comes back without a
// manager or when the index is past the table; otherwise the pointer refers into the game state
// and is not the caller's to free.
const DirectorRecord* Takou_Director(const ManagerRecord* manager) {
  if (!manager) return nullptr;
  const int number = Rec_U8(*manager, 52);
  if (number >= DIRECTOR_INDEX_ENTRIES) return nullptr;
  return &Game_State().director_index[static_cast<std::size_t>(number)];
}

// Each failure returns -1 at once and leaves what was already made for Takou_Destroy. Takou_Create
// does not stop on that result, so the order decides how much of the screen works.
int Takou_Build(HWND window) {
  TakouState* s = Takou_StateOf(window);
  if (!s) return -1;
  RECT c{};
  GetClientRect(window, &c);
  if (Dib_AllocPages(s->surface, 1) != 0 || Dib_CreatePage(s->surface, 0, c.right - c.left, c.bottom - c.top) != 0) {
    return -1;
  }
  s->view = Dib_GetPageView(s->surface, 0);
  // Gives the view a defined content, which stays visible where no picture gets drawn.
  View_FillRect(s->view, 0, 0, s->view.width, s->view.height, COLOUR_WHITE);
  if (ButtonSet_Create(&s->tabs, TAKOU_TABS, window) != 0) return -1;
  for (int t = 0; t < TAKOU_TABS; ++t) {
    ButtonSet_Add(&s->tabs, TAKOU_TAB_X[t], 0, TAKOU_TAB_WIDTH, TAKOU_TAB_HEIGHT, static_cast<std::uint16_t>(t), 0, 0,
                  0);
  }
  ButtonSet_Select(&s->tabs, -1, nullptr);
  // Return first: the frame has no close button, so a screen whose
  // pictures are missing must still be closable.
  const char* name = "btn\\btn_return.v12";
  if (!IconWnd_Create(takou::kReturnX, takou::kReturnY, window, CMD_RETURN, window, 1, 0, 0, ICONWND_KIND_V12, name,
                      name, name, name)) {
    return -1;
  }
  // A provisional grid: the first Takou_DrawPage destroys it and makes the one that fits the tab.
  if (takou::MakeGrid(window, *s, 0, takou::kGridY, 320, 260, takou::kFirstGridCapacity) != 0) return -1;
  for (int i = 0; i < TAKOU_PICTURES; ++i) {
    if (Pict_Load(s->pictures[i], takou::kPictureNames[i], nullptr) != 0) return -1;
  }
  // Set only after every picture has loaded; the wall, tab and page drawing test it.
  s->loaded = 1;
  return 0;
}

void Takou_Destroy(HWND window) {
  TakouState* s = Takou_StateOf(window);
  if (!s) return;
  WinList_Remove(window);
  ButtonSet_Destroy(&s->tabs);
  for (Picture& p : s->pictures) Pict_Free(p);
  // Cleared before the delete, so a message arriving later finds no state instead of a freed one.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;
}

void Takou_DrawWall(HWND window) {
  TakouState* s = Takou_StateOf(window);
  if (!s || !s->loaded) return;
  takou::Pic(*s, takou::SLOT_WALL, 0, 0, 0);
}

void Takou_DrawTabs(HWND window) {
  TakouState* s = Takou_StateOf(window);
  if (!s || !s->loaded) return;
  // Each tab has two frames, the even one for the open tab: with tab 1 open, tab 0 takes frame 1
  // and tab 1 frame 2.
  for (int t = 0; t < TAKOU_TABS; ++t)
    takou::Pic(*s, takou::SLOT_TABS, TAKOU_TAB_X[t], 0, t == s->tab ? 2 * t : 2 * t + 1);
}

// Draws the page of s->tab over the header and page background, then rebuilds the grid. Without
// loaded pictures the drawing is skipped but the grid is still filled. The result is -1 when state
// or school is missing or the grid fails.
int Takou_DrawPage(HWND window, const ManagerRecord* manager, const SchoolRecord* school, const PlayerRecord* players,
                   const DirectorRecord* director) {
  TakouState* s = Takou_StateOf(window);
  if (!s || !school) return -1;
  if (s->loaded) {
    takou::Takou_DrawHeader(*s, *school, director);
    takou::Pic(*s, takou::SLOT_PAGES, TAKOU_PAGE_X, TAKOU_PAGE_Y, s->tab);
    switch (s->tab) {
      case 0:
        takou::ReportPage(*s, manager, *school);
        break;
      case 1:
        takou::MembersPage(*s, *school, players);
        break;
      default:
        takou::RecordPage(*s, *school);
        break;
    }
  }
  return takou::Takou_RebuildGrid(window, *s, players, *school, s->tab);
}

int Takou_Register() { return Frame_RegisterClientClass(TAKOU_CLASS, Takou_WndProc); }

int Takou_Create(WindowHolder* holder, HWND parent, const SchoolRecord* school, const PlayerRecord* players,
                 const ManagerRecord* manager) {
  MSG pending;
  // Drops left presses still queued for this thread's windows, so a click made before opening does
  // not land on the new screen.
  while (PeekMessageA(&pending, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  if (!parent) return -1;
  // An already open screen is only brought back, with the school it was opened for; the arguments
  // passed now are not used.
  if (HWND open = GetDlgItem(parent, TAKOU_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    Frame_Restore(open);
    return 0;
  }
  if (!holder || !school || !players) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  // Centred in the parent using 640 by 480: a client area 800 wide gives x = 80.
  if (Frame_Create(holder, Sj("［ 他校データ ］"), WS_CHILD | WS_CLIPSIBLINGS, takou::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, (area.right - area.left - 640) / 2, (area.bottom - area.top - 480) / 2,
                   takou::kFrameWidth, takou::kFrameHeight, parent, TAKOU_FRAME_ID, TAKOU_SCREEN_INDEX) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  HWND client = Frame_CreateClient(frame, TAKOU_CLASS, TAKOU_CONTENT_ID);
  // No state means the client window was not made or its WM_CREATE ran out of memory; the frame is
  // then taken down again.
  TakouState* s = Takou_StateOf(client);
  if (!s) return takou::Fail(holder, frame);
  holder->client = client;
  s->tab = 0;
  // Only the pointers are kept, and tab presses read them later, so the records must outlive the
  // window. The manager may be null.
  s->school = school;
  s->players = players;
  s->manager = manager;
  Takou_Build(client);
  Takou_DrawWall(client);
  Takou_DrawTabs(client);
  Takou_DrawPage(client, manager, school, players, Takou_Director(manager));
  ShowWindow(client, SW_SHOW);
  // Raises the frame above its siblings; the zeros are ignored because of the two flags.
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  return 0;
}

namespace takou {
namespace {

// The screen's record, made with its client window; -1 when memory runs out.
int Takou_OnCreate(HWND window) {
  auto* state = new (std::nothrow) TakouState;
  // Returning -1 from WM_CREATE makes Windows abandon the window, which Takou_Create then sees as
  // a missing state.
  if (!state) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

void Takou_OnDestroy(HWND window) {
  Takou_Destroy(window);
  WindowHolder& h = Holder(HOLDER_TAKOU);
  // The frame is cleared only if the holder still names this window, so the end of another client
  // leaves the entry alone.
  if (h.client == window) h.frame = nullptr;
}

// Return, the screen's only command, closes it with sound 1.
bool Takou_OnCommand(HWND window, int id) {
  if (id != CMD_RETURN) return false;
  Frame_Close(GetParent(window));
  Snd_PlaySe(1);
  return true;
}

}  // namespace
}  // namespace takou

LRESULT CALLBACK Takou_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until WM_CREATE has run and again after WM_DESTROY, so handlers that need the state must
  // test it.
  TakouState* s = Takou_StateOf(window);
  switch (message) {
    case WM_CREATE:
      return takou::Takou_OnCreate(window);
    case WM_DESTROY:
      takou::Takou_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, which avoids a flash before the view is painted.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) takou::Takou_OnLButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_COMMAND:
      if (takou::Takou_OnCommand(window, LOWORD(wparam))) return 0;
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
