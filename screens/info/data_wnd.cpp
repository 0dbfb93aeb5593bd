/*
 * Shows the own club's players in a grid under a row of mode tabs, inside a frame that can be
 * resized. DataWnd_Create makes the frame, the client window, the tabs and the grid in that order;
 * DataWnd_FillList then rebuilds rows and columns for one mode, and tab clicks, refreshes and a
 * second opening all go through it. The window's record is allocated in WM_CREATE, reached through
 * the window's user data and deleted in WM_DESTROY. Rows are added from the game state's team
 * array, and a click on one hands the displayed order to the detail screen.
 */
#include "screens/info/data_wnd.h"

#include <cstring>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/list_columns.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/info/data_detail.h"
#include "screens/info/player_rules.h"
#include "screens/info/sortmenu.h"

// Set only once an opening can no longer fail, and cleared by WM_DESTROY when the closing window
// is the one it names.
WindowHolder* DataWndHandles = nullptr;

namespace data_wnd {
namespace {

constexpr std::uint32_t kFrameFlags = 0x520000;  // close and minimise buttons, active at once
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr std::uint32_t kGridStyle = PVS_SELECTABLE | PVS_BORDER | PVS_MINIPOPUP | PVS_SINGLESEL;
constexpr std::uint32_t kSelectNothing = 0x40000;  // a select rule that highlights nothing

DataWndState* StateOf(HWND window) { return reinterpret_cast<DataWndState*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// Adds three one-byte counts and caps the sum, because the result bounds an index into the team
// array: 20 + 18 + 17 = 55 gives DATA_DETAIL_TEAM, 50.
int PlayerCount() {
  const SchoolRecord& school = Game_State().school;
  const int n = Rec_U8(school, 72) + Rec_U8(school, 73) + Rec_U8(school, 74);
  return n > DATA_DETAIL_TEAM ? DATA_DETAIL_TEAM : n;
}

// Reads each entry, replaces only x and width and writes it back, so the height and the command
// given in DataWnd_Create survive a resize.
void LayOutTabs(DataWndState& s, int client_width) {
  for (int i = 0; i < DATAWND_TABS; ++i) {
    ButtonSetEntry e;
    if (ButtonSet_GetEntry(&s.tabs, i, &e) != 0) continue;
    DataWnd_TabPlace(client_width, i, &e.x, &e.width);
    ButtonSet_SetEntry(&s.tabs, i, e);
  }
}

// One tab, drawn off screen: grey with a white top and left edge and a
// dark right edge, a white bottom line unless chosen, its label centred.
void PaintTab(HDC dc, int index, int selected, const ButtonSetEntry& e, void* extra) {
  const auto* s = static_cast<const DataWndState*>(extra);
  const int w = e.width, h = e.height;
  // Tabs are added with width 0 and get a real one from LayOutTabs; until then there is nothing to
  // draw.
  if (w <= 0 || h <= 0) return;
  DibSurface surface;
  if (Dib_AllocPages(surface, 1) != 0 || Dib_CreatePage(surface, 0, w, h) != 0) return;
  HDC sdc = surface.dc;
  Draw_Box(sdc, 0, 0, w, h, 1, PALETTERGB(128, 128, 128), 1, PALETTERGB(128, 128, 128));
  Draw_Line(sdc, 0, 1, 0, h + 1, PALETTERGB(255, 255, 255));
  Draw_Line(sdc, 1, 0, w, 0, PALETTERGB(255, 255, 255));
  Draw_Line(sdc, w - 1, 1, w - 1, h + 1, PALETTERGB(96, 96, 96));
  if (!selected) Draw_Line(sdc, 0, h - 1, w, h - 1, PALETTERGB(255, 255, 255));
  const Picture& label = selected ? s->tabPictureSelected : s->tabPictureNormal;
  // The tab's index is also its frame in the label picture, so a picture with too few frames
  // leaves the tab blank. The label is centred by half the spare room: 57 wide with a 41 wide
  // label starts it at 8.
  if (label.data && index < Pict_FrameCount(label)) {
    const ImageView view = Dib_GetPageView(surface, 0);
    const int lw = Pict_GetFrameWidth(label, static_cast<std::uint32_t>(index));
    const int lh = Pict_GetFrameHeight(label, static_cast<std::uint32_t>(index));
    Pict_DrawClipped(label, &view, &view, (w - lw) / 2, (h - lh) / 2, static_cast<std::uint16_t>(index));
  }
  Dib_SetPageOrigin(surface, 0, e.x, e.y);
  Dib_DrawPage(surface, 0, dc, e.x, e.y, w, h);
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  DataWndState* s = StateOf(window);
  // Without a record nothing is drawn, but BeginPaint and EndPaint still run; otherwise the area
  // would stay invalid and WM_PAINT would keep coming.
  if (s) {
    // The PALETTERGB colours are matched against the palette selected in the device context, so it
    // has to be in place before the tabs are drawn.
    HPALETTE old = SelectPalette(dc, DisplayInfo.palette, FALSE);
    RealizePalette(dc);
    ButtonSet_Paint(dc, &s->tabs, s, &PaintTab);
    int count = 0;
    ButtonSet_GetCount(&s->tabs, &count);
    if (count > 0) {
      ButtonSetEntry last;
      ButtonSet_GetEntry(&s->tabs, count - 1, &last);
      RECT client{};
      GetClientRect(window, &client);
      // Carries the white bottom line of the tabs on from the last tab to the right edge of the
      // window.
      Draw_Line(dc, last.x + last.width, DATAWND_TAB_HEIGHT - 1, client.right, DATAWND_TAB_HEIGHT - 1,
                PALETTERGB(255, 255, 255));
    }
    if (old) SelectPalette(dc, old, FALSE);
  }
  EndPaint(window, &ps);
}

// The browse order: the club index (byte +0) of each row in display order.
void BrowseOrder(HWND grid, std::uint8_t order[DETAIL_LIST]) {
  // Entries past the last row stay 255, which the detail screen skips.
  std::memset(order, 0xFF, DETAIL_LIST);
  int n = 0;
  for (int r = 0; r < DETAIL_LIST; ++r) {
    PvlistRow row;
    if (Pvlist_GetRow(grid, r, &row) != 0) break;
    const auto* p = static_cast<const std::uint8_t*>(row.copy ? row.copy : row.source);
    // A row without data still takes an entry, so that a position in the order equals the row
    // number; OnRowClick relies on this.
    order[n++] = p ? p[0] : 0xFF;
  }
}

// Finds the row from the current cursor position in the grid's own coordinates. A point that is on
// no row opens nothing.
void OnRowClick(HWND window, DataWndState& s) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(s.grid, &p);
  int row = -1;
  if (Pvlist_RowFromPoint(s.grid, p, &row) != 0 || row < 0) return;
  s.clickedRow = row;
  std::uint8_t order[DETAIL_LIST];
  BrowseOrder(s.grid, order);
  PvlistRow first;
  if (Pvlist_GetRow(s.grid, 0, &first) != 0) return;
  // The clicked row number serves as the start position in the order, and the tab mode as the kind
  // that sets the caption.
  DataDetail_Create(DataDetail_Handles(), Screen_Host().BaseWindow(), s.players, DATA_DETAIL_TEAM, order, row, s.mode);
  (void)window;
}

void OnTab(HWND window, DataWndState& s, LPARAM lparam, bool right) {
  int index = -1, previous = -1;
  if (ButtonSet_Click(&s.tabs, PointFromLParam(lparam), window, &index, &previous) != 0) return;
  if (index < 0 || index >= DATAWND_TABS) return;
  // DataWnd_FillList does not store the mode, so it is kept here; a later refresh fills the list
  // from this field.
  s.mode = index;
  DataWnd_FillList(window, index);
  InvalidateRect(window, nullptr, FALSE);
  if (right) Sortmenu_Create(Sortmenu_Handles(), Screen_Host().BaseWindow(), index);
}

// The list's frame can be resized: the screen window follows its client
// area (and lays its tabs and grid out again in WM_WINDOWPOSCHANGED).
WNDPROC g_frame_procedure = nullptr;

// The frame's own procedure runs first, so the client area asked for below already belongs to the
// new size. A minimised frame is left out because its size says nothing about the list's layout.
LRESULT CALLBACK ListFrame_WndProc(HWND frame, UINT message, WPARAM wparam, LPARAM lparam) {
  const LRESULT result = CallWindowProcA(g_frame_procedure, frame, message, wparam, lparam);
  if (message == WM_SIZE && wparam != SIZE_MINIMIZED) {
    if (HWND client = GetDlgItem(frame, DATAWND_CONTENT_ID)) {
      RECT c{};
      Frame_GetClientArea(frame, &c);
      SetWindowPos(client, nullptr, c.left, c.top, c.right - c.left, c.bottom - c.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return result;
}

// Destroying the frame also destroys the client window, whose WM_DESTROY deletes the record, so
// the caller must not touch its state pointer afterwards. The holder is emptied last, and the -1
// can be returned directly.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

}  // namespace
}  // namespace data_wnd

int DataWnd_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = DataWnd_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = DATAWND_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

// Works in the order rows out, rows in, columns in, cursor reset, relayout. The mode must be a
// valid tab index.
int DataWnd_FillList(HWND window, int mode) {
  DataWndState* s = window ? data_wnd::StateOf(window) : nullptr;
  if (!s || mode < 0 || mode >= DATAWND_TABS) return -1;
  // Hidden during the rebuild, so that a grid with old columns and new rows is not seen.
  ShowWindow(window, SW_HIDE);
  ButtonSet_Select(&s->tabs, mode, nullptr);
  HWND grid = s->grid;
  int columns = 0, rows = 0;
  Pvlist_GetColumnCount(grid, &columns);
  // Removed from the last to the first, so the indices still to come do not shift.
  for (int i = columns - 1; i >= 0; --i) Pvlist_RemoveColumn(grid, i);
  Pvlist_GetRowCount(grid, &rows);
  for (int i = rows - 1; i >= 0; --i) Pvlist_RemoveRow(grid, i);
  GameState& g = Game_State();
  s->players = g.team.data();
  const int count = data_wnd::PlayerCount();
  for (int i = 0; i < count; ++i) {
    // The mode may leave players out, so a row number is not an index into the team array;
    // BrowseOrder reads the index from the player record instead.
    if (DataWnd_ModeLists(mode, s->players[i])) Pvlist_AddRow(grid, &s->players[i], sizeof(PlayerRecord));
  }
  int ids[LIST_ROW_BYTES];
  // Turns the mode's row of the column table into column ids; the array has room for one id per
  // byte of that row.
  const int n = DataWnd_RowColumns(ListColumns_Row(g.system, mode), ids);
  for (int i = 0; i < n; ++i) Pvlist_AddColumn(grid, ids[i], 0);
  int cursor = -1;
  if (Pvlist_GetCursorRow(grid, &cursor) != 0 || Pvlist_GetRowCount(grid, &rows) != 0) return -1;
  PvlistState copy;
  Pvlist_GetState(grid, &copy);
  // The rows may now be other players, so a cursor left on row 4, say, would mark someone the user
  // did not choose. The selection is dropped for the same reason.
  if (cursor != -1 && rows >= 1) copy.cursorRow = -1;
  copy.header.selected = -1;
  Pvlist_SetState(grid, &copy);
  Pvlist_Relayout(grid, 1);
  ShowWindow(window, SW_SHOW);
  return 0;
}

int DataWnd_Create(WindowHolder* holder, HWND parent, SchoolRecord*, PlayerRecord*, int refresh) {
  if (!parent) return -1;
  // The frame is looked up by its child id, so a parent holds one list at a time and a second
  // opening reuses it.
  if (HWND open = GetDlgItem(parent, DATAWND_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    if (HWND client = GetDlgItem(open, DATAWND_CONTENT_ID)) {
      if (DataWndState* s = data_wnd::StateOf(client)) {
        DataWnd_FillList(client, s->mode);
        InvalidateRect(client, nullptr, FALSE);
        UpdateWindow(client);
      }
    }
    if (!refresh) Frame_Restore(open);
    return 0;
  }
  if (!holder) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  // Centred in the parent: a client area of 800 by 600 puts the frame at (800 - 640) / 2 = 80 and
  // (600 - 480) / 2 = 60.
  if (Frame_Create(holder, Sj("［ 選手情報 ］"), WS_CHILD | WS_CLIPSIBLINGS, data_wnd::kFrameFlags,
                   FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, (area.right - area.left - data_wnd::kFrameWidth) / 2,
                   (area.bottom - area.top - data_wnd::kFrameHeight) / 2, data_wnd::kFrameWidth, data_wnd::kFrameHeight,
                   parent, DATAWND_FRAME_ID, DATAWND_SCREEN_INDEX) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, DATAWND_MIN_WIDTH, DATAWND_MIN_HEIGHT, -1, -1);
  // The former procedure has to be kept, since ListFrame_WndProc passes each message on to it.
  // Until the client window exists, the replacement finds no child to resize.
  data_wnd::g_frame_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&data_wnd::ListFrame_WndProc)));
  RECT c{};
  Frame_GetClientArea(frame, &c);
  const int width = c.right - c.left, height = c.bottom - c.top;
  HWND client =
      CreateWindowExA(0, DATAWND_CLASS, "", WS_CHILD, c.left, c.top, width, height, frame,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(DATAWND_CONTENT_ID)), DisplayInfo.instance, nullptr);
  // WM_CREATE has run by the time CreateWindowExA returns, so the record is already in the user
  // data.
  DataWndState* s = client ? data_wnd::StateOf(client) : nullptr;
  if (!s) return data_wnd::Fail(holder, frame);
  holder->client = client;
  if (ButtonSet_Create(&s->tabs, DATAWND_TABS, client) != 0) return data_wnd::Fail(holder, frame);
  for (int i = 0; i < DATAWND_TABS; ++i) {
    // Position and width are zero for now; LayOutTabs sets them once all tabs exist. The command
    // is the mode number.
    ButtonSet_Add(&s->tabs, 0, 0, 0, DATAWND_TAB_HEIGHT, static_cast<std::uint16_t>(i), 0, 0, 0);
  }
  data_wnd::LayOutTabs(*s, width);
  if (Pvlist_Create(&s->grid, WS_CHILD | WS_VISIBLE, data_wnd::kGridStyle, 0, DATAWND_TAB_HEIGHT, width,
                    height - DATAWND_TAB_HEIGHT, client, DATAWND_GRID_ID, PVLIST_SET_PLAYERS, 69, client) != 0) {
    return data_wnd::Fail(holder, frame);
  }
  Pvlist_SetFrozenColumns(s->grid, 3);
  DataWnd_FillList(client, 0);
  s->mode = 0;
  if (Pict_Load(s->tabPictureNormal, "system\\Ssmn2_a.v12", nullptr) != 0 ||
      Pict_Load(s->tabPictureSelected, "system\\Ssmn2_b.v12", nullptr) != 0) {
    return data_wnd::Fail(holder, frame);
  }
  DataWndHandles = holder;
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  return 0;
}

int DataWnd_Refresh() {
  WindowHolder* h = DataWndHandles;
  // A closed list is not an error; the next opening reads the data afresh.
  if (!h || !h->frame || !IsWindow(h->frame)) return 0;
  GameState& g = Game_State();
  DataWnd_Create(h, GetParent(h->frame), &g.school, g.team.data(), 1);
  return 0;
}

LRESULT CALLBACK DataWnd_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      auto* s = new (std::nothrow) DataWndState;
      // Returning -1 makes CreateWindowExA give null, which DataWnd_Create treats as a failed
      // opening.
      if (!s) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
      return 0;
    }
    case WM_DESTROY:
      if (DataWndState* s = data_wnd::StateOf(window)) {
        WinList_Remove(window);
        Pict_Free(s->tabPictureNormal);
        Pict_Free(s->tabPictureSelected);
        ButtonSet_Destroy(&s->tabs);
        // Cleared before the delete, because the child grid is destroyed after this message and
        // anything it still sends must find no record.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
        if (DataWndHandles && DataWndHandles->client == window) {
          DataWndHandles->frame = nullptr;
          DataWndHandles = nullptr;
        }
      }
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids flicker between erasing and painting.
      return 1;
    case WM_PAINT:
      data_wnd::Paint(window);
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (DataWndState* s = data_wnd::StateOf(window)) {
        RECT c{};
        GetClientRect(window, &c);
        data_wnd::LayOutTabs(*s, c.right);
        // The grid is still null if the window is moved or sized before Pvlist_Create has run.
        if (s->grid) {
          SetWindowPos(s->grid, nullptr, 0, 0, c.right, c.bottom - DATAWND_TAB_HEIGHT,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        InvalidateRect(window, nullptr, FALSE);
      }
      // DefWindowProcA must still see this message, since it derives WM_SIZE and WM_MOVE from it.
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (DataWndState* s = data_wnd::StateOf(window)) data_wnd::OnTab(window, *s, lparam, message == WM_RBUTTONDOWN);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == DATAWND_GRID_ID && HIWORD(wparam) == PVN_CLICK) {
        if (DataWndState* s = data_wnd::StateOf(window)) data_wnd::OnRowClick(window, *s);
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
    default:
      if (message == PVM_CELLCLICK) {
        if (DataWndState* s = data_wnd::StateOf(window)) {
          PvlistState copy;
          // The state is read, changed in one field and written back, so that the grid's other
          // settings are kept.
          if (Pvlist_GetState(s->grid, &copy) == 0) {
            copy.selectRule = data_wnd::kSelectNothing;
            Pvlist_SetState(s->grid, &copy);
          }
        }
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
