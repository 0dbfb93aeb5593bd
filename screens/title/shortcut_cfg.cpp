/*
 * Runs the window in which the player picks and orders the shortcut commands and ties commands to
 * the function keys. Creating it makes a frame and a client window whose record hangs on the
 * window's user data, loads the set in force into the model, then builds the lists, bars and
 * buttons. Mouse, scroll and command messages go through the window procedure to handlers that
 * change the model, redraw the affected parts into an off-screen page and invalidate the client,
 * so painting only shows that page. Nothing reaches the game's system record until OK stores the
 * model. Closing frees the record and builds the shortcut table again, after OK and Cancel alike.
 */
#include "screens/title/shortcut_cfg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shell_globals.h"
#include "app/shell/shortcut_bar.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/frame_again.h"
#include "screens/page_paint.h"
#include "screens/title/title_frame.h"

namespace shortcut_cfg {
namespace {

constexpr int kFrameWidth = 486;
constexpr int kFrameHeight = 426;
constexpr int kScreenIndex = 29;
// The bottom edge of the last row's step: 24 + 13 rows x 18 = 258. ClearList uses it, so it must
// follow any change to the row metrics.
constexpr int kListBottom = 258;
constexpr int kScrollX[2] = {161, 446};
constexpr int kScrollY = 22;
constexpr int kScrollWidth = 16;
constexpr int kScrollHeight = 238;
// The key buttons stand in three columns and four rows, filled row by row: k = 4 (F5) is column 4
// % 3 = 1, row 4 / 3 = 1, so (161, 306).
constexpr int kKeyX[3] = {11, 161, 311};
constexpr int kKeyY[4] = {286, 306, 326, 346};

// Client position, command id and picture file of a button. The id comes back in WM_COMMAND, so a
// new one must also pass the range test in the window procedure.
struct PlacedButton {
  int x, y, command;
  const char* picture;
};
constexpr PlacedButton kListButtons[4] = {
    {209, 79, SHORTCUT_CFG_CMD_ADD, "shortcut\\SRBT01.v12"},
    {209, 111, SHORTCUT_CFG_CMD_REMOVE, "shortcut\\SRBT02.v12"},
    {209, 177, SHORTCUT_CFG_CMD_UP, "shortcut\\SRBT03.v12"},
    {209, 209, SHORTCUT_CFG_CMD_DOWN, "shortcut\\SRBT04.v12"},
};
constexpr PlacedButton kEndButtons[3] = {
    {142, 374, CMD_OK, "btn\\btn_ok.v12"},
    {210, 374, CMD_CANCEL, "btn\\btn_cancel.v12"},
    {278, 374, SHORTCUT_CFG_CMD_RESET, "btn\\btn_reset.v12"},
};

// Row 0 starts at 24 and row 12 at 24 + 18 x 12 = 240. A row is 17 high in a step of 18, which
// leaves one line free between neighbours.
int RowY(int r) { return SHORTCUT_CFG_ROW_Y + SHORTCUT_CFG_ROW_STEP * r; }

// The one picture serves for all four picture arguments, so the button looks the same in each of
// them. False means the window could not be made, and Setup then stops.
bool MakeButton(HWND client, int x, int y, int command, const char* picture) {
  return IconWnd_Create(x, y, client, command, client, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture,
                        picture) != nullptr;
}

// A command's label in the list or beside a key: left-aligned in the box
// (x + 17, y)-(x + 142, y + 17), the grey shadow one pixel to the right.
void ShortcutCfg_DrawLabel(ShortcutCfgState& s, const char* text, int x, int y, bool white) {
  // Holds at most 40 bytes and the ending zero; a longer label is cut off.
  char cut[41] = {};
  std::snprintf(cut, sizeof cut, "%s", text);
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = GetTextColor(dc);
  // DT_NOPREFIX keeps an ampersand in a label as a plain character instead of an underline mark.
  const UINT format = DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX;
  RECT shadow{x + 18, y, x + 143, y + 17};
  SetTextColor(dc, PALETTERGB(128, 128, 128));
  // The shadow goes first, so the front text covers it where the two overlap.
  DrawTextA(dc, cut, -1, &shadow, format);
  RECT front{x + 17, y, x + 142, y + 17};
  SetTextColor(dc, white ? PALETTERGB(255, 255, 255) : PALETTERGB(0, 0, 0));
  DrawTextA(dc, cut, -1, &front, format);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The old font must be back in the DC before the delete, since GDI does not free a font that is
  // still selected.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

// Whitens the whole column from 24 to 258, the lines between rows included, so no old highlight or
// text stays behind when a list gets shorter.
void ClearList(ShortcutCfgState& s, int list) {
  const int x = SHORTCUT_CFG_LIST_X[list];
  View_FillRect(s.view, x, SHORTCUT_CFG_ROW_Y, SHORTCUT_CFG_ROW_WIDTH, kListBottom - SHORTCUT_CFG_ROW_Y, COLOUR_WHITE);
}

// The visible row of an entry of a list, or -1.
int VisibleRow(const ShortcutCfgModel& m, int list, int entry) {
  // With first_visible at 5, entry 7 is on row 2, while entry 18 would be row 13, one past the
  // last, and gives -1. A hover of -1 (no entry) gives -1 too.
  const int r = entry - m.first_visible[list];
  return entry >= 0 && r >= 0 && r < SHORTCUT_CFG_ROWS ? r : -1;
}

void FillRow(ShortcutCfgState& s, int list, int row, int colour) {
  View_FillRect(s.view, SHORTCUT_CFG_LIST_X[list], RowY(row), SHORTCUT_CFG_ROW_WIDTH, SHORTCUT_CFG_ROW_HEIGHT, colour);
}

// Fills the row backgrounds and must run after ClearList and before DrawTexts, or the fills would
// cover the labels.
void DrawHighlights(ShortcutCfgState& s) {
  const ShortcutCfgModel& m = s.model;
  const int selected = GamePalette_NearestBuiltIn(137, 169, 255);
  // The selection belongs to the active list alone. It holds entry numbers plus one and ends at
  // the first 0, so a stored 3 means entry 2.
  for (int v : m.selection) {
    if (v == 0) break;
    const int r = VisibleRow(m, m.active, v - 1);
    if (r >= 0) FillRow(s, m.active, r, selected);
  }
  // The hover fill comes after the selection fill, so a row that is both shows navy.
  const int navy = GamePalette_NearestBuiltIn(0, 0, 128);
  for (int list = 0; list < 2; ++list) {
    const int r = VisibleRow(m, list, m.hover[list]);
    if (r >= 0) FillRow(s, list, r, navy);
  }
}

void DrawTexts(ShortcutCfgState& s) {
  const ShortcutCfgModel& m = s.model;
  for (int list = 0; list < 2; ++list) {
    const std::uint8_t* commands = list == SHORTCUT_LIST_AVAILABLE ? m.available : m.chosen;
    // A short list stops at its count; a longer one fills the visible rows from first_visible on.
    const int rows = std::min(m.count[list], SHORTCUT_CFG_ROWS);
    for (int r = 0; r < rows; ++r) {
      const int e = m.first_visible[list] + r;
      // Keeps the index inside the command arrays whatever first_visible holds.
      if (e >= SHORTCUT_CFG_SLOTS) break;
      // The hovered entry is drawn white because its row has just been filled navy; the others are
      // black.
      ShortcutCfg_DrawLabel(s, ShortcutCfg_Label(s.match, commands[e]), SHORTCUT_CFG_LIST_X[list], RowY(r) + 2,
                            e == m.hover[list]);
    }
  }
}

void DrawKeys(ShortcutCfgState& s) {
  for (int k = 0; k < SHORTCUT_CFG_KEYS; ++k) {
    const int x = kKeyX[k % 3], y = kKeyY[k / 3];
    // The white field beside the key's button is wiped first, so a key that lost its command (0)
    // ends up blank. For F1 the field starts at x = 45 and the text at 11 + 26 + 17 = 54.
    View_FillRect(s.view, x + 34, y + 1, 110, 16, COLOUR_WHITE);
    if (s.model.keys[k] != 0)
      ShortcutCfg_DrawLabel(s, ShortcutCfg_Label(s.match, s.model.keys[k]), x + 26, y + 4, false);
  }
}

// FALSE leaves the background alone: the page covers it at the next WM_PAINT.
void Repaint(HWND client) { InvalidateRect(client, nullptr, FALSE); }

// Redraws just the two lists, for changes that leave the keys as they are. Without a view, when
// Setup failed to make the page, there is nothing to draw into.
void RedrawLists(HWND client, ShortcutCfgState& s) {
  if (!s.view.pixels) return;
  ClearList(s, 0);
  ClearList(s, 1);
  DrawHighlights(s);
  DrawTexts(s);
  Repaint(client);
}

void DrawAll(HWND client, ShortcutCfgState& s) {
  if (!s.view.pixels) return;
  // The background comes first because everything else lies on top of it. It may be absent when
  // Setup stopped early; the page then keeps its white fill.
  if (s.background.data) Pict_DrawClipped(s.background, &s.view, &s.view, 0, 0, 0);
  ClearList(s, 0);
  ClearList(s, 1);
  DrawHighlights(s);
  DrawTexts(s);
  DrawKeys(s);
  Repaint(client);
}

// A list of 14 entries or more shows its bar over the range 0 .. count - 13.
void UpdateBar(ShortcutCfgState& s, int list) {
  HWND bar = s.bars[list];
  if (!bar) return;
  // A negative maximum means that all entries fit. With 15 entries it is 2, so the bar runs over 0
  // .. 2.
  const int top = ShortcutCfg_ScrollMax(s.model.count[list]);
  if (top < 0) {
    ShowWindow(bar, SW_HIDE);
    return;
  }
  // The range is set before the position, so that the position is given against the range of the
  // present count.
  ScBar_SetRange(bar, 0, top, 0);
  ScBar_SetPage(bar, SHORTCUT_CFG_ROWS, 0);
  ScBar_SetPos(bar, s.model.first_visible[list], 1);
  ShowWindow(bar, SW_SHOW);
}

// Builds the page, the background, the lists with their bars and then the buttons, and returns -1
// at the first failure, leaving what was already made in place for OnClose. The model must be
// loaded before, since UpdateBar reads its counts and first_visible.
int ShortcutCfg_Setup(HWND client, ShortcutCfgState& s) {
  RECT c{};
  GetClientRect(client, &c);
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, c.right, c.bottom) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  View_FillRect(s.view, 0, 0, s.view.width, s.view.height, COLOUR_WHITE);
  char name[32];
  std::snprintf(name, sizeof name, "shortcut\\%s", "SRTBG.v12");
  if (Pict_Load(s.background, name, nullptr) != 0) return -1;
  for (int list = 0; list < 2; ++list) {
    if (ButtonSet_Create(&s.rows[list], SHORTCUT_CFG_ROWS, client) != 0) return -1;
    for (int r = 0; r < SHORTCUT_CFG_ROWS; ++r) {
      // The rows are hit areas without pictures of their own, and their ids are row numbers, not
      // entries: handlers add first_visible to get the entry.
      ButtonSet_Add(&s.rows[list], SHORTCUT_CFG_LIST_X[list], RowY(r), SHORTCUT_CFG_ROW_WIDTH, SHORTCUT_CFG_ROW_HEIGHT,
                    static_cast<std::uint16_t>(r), 0, 0, 0);
    }
    ButtonSet_Select(&s.rows[list], -1, nullptr);
    if (ScBar_Create(&s.bars[list], SCBAR_VERTICAL, kScrollX[list], kScrollY, kScrollWidth, kScrollHeight, client,
                     SHORTCUT_CFG_SCROLL_ID + list, client) != 0) {
      return -1;
    }
    // The bar starts hidden, and UpdateBar shows it when the list is long enough.
    ShowWindow(s.bars[list], SW_HIDE);
    UpdateBar(s, list);
  }
  for (const PlacedButton& b : kListButtons) {
    if (!MakeButton(client, b.x, b.y, b.command, b.picture)) return -1;
  }
  for (int k = 0; k < SHORTCUT_CFG_KEYS; ++k) {
    char key[32];
    // The picture numbers start at 1 and the command ids at k = 0: F1 is SRTFK01 with id 285, F12
    // is SRTFK12 with id 296.
    std::snprintf(key, sizeof key, "shortcut\\SRTFK%02d.v12", k + 1);
    if (!MakeButton(client, kKeyX[k % 3], kKeyY[k / 3], SHORTCUT_CFG_CMD_KEY + k, key)) return -1;
  }
  for (const PlacedButton& b : kEndButtons) {
    if (!MakeButton(client, b.x, b.y, b.command, b.picture)) return -1;
  }
  return 0;
}

// The row of a list under the pointer (below the list's count), or -1.
int RowAt(ShortcutCfgState& s, int list, POINT pt) { return ButtonSet_HitTest(&s.rows[list], pt, nullptr); }

// Keeps the hover as an entry number and redraws only when it changes, so moving about within one
// row costs nothing.
void ShortcutCfg_OnMouseMove(HWND client, ShortcutCfgState& s, POINT pt) {
  ShortcutCfgModel& m = s.model;
  for (int list = 0; list < 2; ++list) {
    const int r = RowAt(s, list, pt);
    if (r >= 0) {
      // An empty row below the last entry takes no hover.
      if (r >= m.count[list]) continue;
      const int e = r + m.first_visible[list];
      if (e != m.hover[list]) {
        m.hover[list] = e;
        RedrawLists(client, s);
      }
      return;
    }
    // Leaving a list clears both hovers and returns. Going from the left list straight into the
    // right one therefore takes two moves: the first clears, the next marks the new row.
    if (m.hover[list] != -1) {
      m.hover[0] = m.hover[1] = -1;
      RedrawLists(client, s);
      return;
    }
  }
}

void ShortcutCfg_OnClick(HWND client, ShortcutCfgState& s, POINT pt, WPARAM keys) {
  ShortcutCfgModel& m = s.model;
  for (int list = 0; list < 2; ++list) {
    const int r = RowAt(s, list, pt);
    if (r < 0 || r >= m.count[list]) continue;
    // Ctrl and Shift are passed on for the model to apply. When it reports no change, there is
    // neither a redraw nor a sound.
    if (!ShortcutCfg_Click(m, list, r + m.first_visible[list], (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0)) {
      continue;
    }
    RedrawLists(client, s);
    Snd_PlaySe(1);
    return;
  }
}

void ShortcutCfg_OnScroll(HWND client, ShortcutCfgState& s, WPARAM wparam, HWND bar) {
  // The bars are told apart by window handle; a scroll message from elsewhere is ignored.
  const int list = bar == s.bars[0] ? 0 : bar == s.bars[1] ? 1 : -1;
  if (list < 0) return;
  int current = 0;
  ScBar_GetPos(bar, &current);
  int step = 0;
  switch (LOWORD(wparam)) {
    case SCBAR_LINE_UP:
      step = -1;
      break;
    case SCBAR_LINE_DOWN:
      step = 1;
      break;
    case SCBAR_PAGE_UP:
      step = -SHORTCUT_CFG_ROWS;
      break;
    case SCBAR_PAGE_DOWN:
      step = SHORTCUT_CFG_ROWS;
      break;
    case SCBAR_THUMB:
      // The thumb message carries an absolute position, turned into a step here so that all cases
      // share the call below. From 4 to thumb position 9 the step is 5, and 4 + 5 gives 9 again.
      step = static_cast<short>(HIWORD(wparam)) - current;
      break;
    default:
      return;
  }
  if (!ShortcutCfg_Scroll(s.model, list, current + step)) return;
  // The bar is set from the model's first_visible and not from the requested position, so bar and
  // list agree on what the model accepted.
  ScBar_SetPos(bar, s.model.first_visible[list], 1);
  RedrawLists(client, s);
}

// Closing the frame takes the client with it, and OnClose deletes the record, so callers must not
// use s or m after this.
void CloseFrame(HWND client) {
  if (HWND frame = GetParent(client)) Frame_Close(frame);
}

void ShortcutCfg_OnCommand(HWND client, ShortcutCfgState& s, int id) {
  ShortcutCfgModel& m = s.model;
  switch (id) {
    case SHORTCUT_CFG_CMD_ADD:
    case SHORTCUT_CFG_CMD_REMOVE:
      if (!(id == SHORTCUT_CFG_CMD_ADD ? ShortcutCfg_Add(m) : ShortcutCfg_Remove(m))) return;
      // A command moves from one list to the other, so both counts change and either bar may have
      // to appear or vanish.
      UpdateBar(s, 0);
      UpdateBar(s, 1);
      RedrawLists(client, s);
      return;
    case SHORTCUT_CFG_CMD_UP:
    case SHORTCUT_CFG_CMD_DOWN:
      if (id == SHORTCUT_CFG_CMD_UP ? ShortcutCfg_Up(m) : ShortcutCfg_Down(m)) RedrawLists(client, s);
      return;
    case CMD_OK: {
      // The table in use is taken down before its set is rewritten; OnClose builds it again.
      Shortcut_Destroy();
      SystemRecord& sys = Game_State().system;
      // Uses the choice made when the screen opened, so the edited set goes back to where it was
      // loaded from. The store must come before CloseFrame, which ends the model's life and leads
      // to the rebuild.
      if (s.match) {
        ShortcutCfg_Store(m, sys.match_commands, sys.match_keys);
      } else {
        ShortcutCfg_Store(m, sys.season_commands, sys.season_keys);
      }
      CloseFrame(client);
      Snd_PlaySe(0);
      return;
    }
    case CMD_CANCEL:
      // The table is dropped here too, as OnClose builds one on this path as well; the stored set
      // stays as it was.
      Shortcut_Destroy();
      CloseFrame(client);
      Snd_PlaySe(1);
      return;
    case SHORTCUT_CFG_CMD_RESET:
      ShortcutCfg_Reset(m);
      UpdateBar(s, 0);
      UpdateBar(s, 1);
      // Reset can change the keys as well as the lists, so the whole page is drawn again.
      DrawAll(client, s);
      Snd_PlaySe(1);
      return;
    default:
      // The id gives the key's index: 287 - 285 = 2 is F3. Other ids fall through without effect.
      if (id >= SHORTCUT_CFG_CMD_KEY && id < SHORTCUT_CFG_CMD_KEY + SHORTCUT_CFG_KEYS) {
        ShortcutCfg_Key(m, id - SHORTCUT_CFG_CMD_KEY);
        DrawKeys(s);
        Repaint(client);
      }
      return;
  }
}

// Undoes a half-made opening: destroys the frame, empties the holder so that no dead handles stay
// in it, and returns the -1 that the caller passes on.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

}  // namespace
}  // namespace shortcut_cfg

// Null for a null window, before WM_CREATE has stored the record and after OnClose has cleared it,
// so message handlers must test the result.
ShortcutCfgState* ShortcutCfg_StateOf(HWND client) {
  return client ? reinterpret_cast<ShortcutCfgState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

int ShortcutCfg_Register() { return Frame_RegisterClientClass(SHORTCUT_CFG_CLASS, ShortcutCfg_WndProc); }

int ShortcutCfg_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  if (!parent) return -1;
  // An open screen is raised before holder is checked, so this path works without a holder and
  // leaves the edits under way untouched.
  if (FrameAgain_Raise(parent, SHORTCUT_CFG_FRAME_ID) == 0) return 0;
  if (!holder) return -1;
  // Paired with the call with 0 in OnClose; the failure paths below must make that call
  // themselves, because OnClose does not run for them.
  Menu_EnableCommands(1);
  if (TitleFrame_Create(holder, parent, Sj("［ ショートカット設定 ］"), 640, 480, shortcut_cfg::kFrameWidth,
                        shortcut_cfg::kFrameHeight, SHORTCUT_CFG_FRAME_ID, shortcut_cfg::kScreenIndex) != 0) {
    Menu_EnableCommands(0);
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  ShowWindow(frame, SW_SHOW);
  HWND client = Frame_CreateClient(frame, SHORTCUT_CFG_CLASS, SHORTCUT_CFG_CLIENT_ID);
  ShortcutCfgState* s = ShortcutCfg_StateOf(client);
  // WM_CREATE runs while the client is being created, so the record is there on return. Null means
  // that the window or its record could not be made.
  if (!s) {
    Menu_EnableCommands(0);
    return shortcut_cfg::Fail(holder, frame);
  }
  holder->client = client;
  // One rule picks the set for the lists, the labels, the size and OK.
  s->match = MatchSetInForce();
  const SystemRecord& sys = Game_State().system;
  ShortcutCfg_Load(s->model, s->match ? SHORTCUT_CFG_MATCH_SIZE : SHORTCUT_CFG_SEASON_SIZE,
                   s->match ? sys.match_commands : sys.season_commands, s->match ? sys.match_keys : sys.season_keys);
  // A setup that stops half way (a missing picture, reported by the
  // picture service) leaves the screen open without the rest.
  shortcut_cfg::ShortcutCfg_Setup(client, *s);
  shortcut_cfg::DrawAll(client, *s);
  ShowWindow(client, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  return 0;
}

namespace shortcut_cfg {
namespace {

// The screen's record, made with its client window; -1 when memory runs out.
int ShortcutCfg_OnCreate(HWND window) {
  auto* state = new (std::nothrow) ShortcutCfgState;
  if (!state) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

// Closing frees the screen and rebuilds the shortcut table of the menu mode
// now in force, so the keys set here take effect at once.
void ShortcutCfg_OnClose(HWND window, ShortcutCfgState* s) {
  WinList_Remove(window);
  for (ButtonSet& b : s->rows) ButtonSet_Destroy(&b);
  Pict_Free(s->background);
  // Cleared before the delete, so that messages arriving later in the teardown find null and not a
  // freed record.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;
  WindowHolder& h = Holder(HOLDER_SHORTCUT_CFG);
  // The holder is emptied only if it still names this window, so a holder already given to another
  // one is left alone.
  if (h.client == window) h = WindowHolder{};
  Menu_EnableCommands(0);
  Shortcut_Build(Menu_GetMode());
}

}  // namespace
}  // namespace shortcut_cfg

LRESULT CALLBACK ShortcutCfg_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ShortcutCfgState* s = ShortcutCfg_StateOf(window);
  switch (message) {
    case WM_CREATE:
      return shortcut_cfg::ShortcutCfg_OnCreate(window);
    case WM_DESTROY:
      if (s) shortcut_cfg::ShortcutCfg_OnClose(window, s);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, which avoids a flash before WM_PAINT copies the page.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s) shortcut_cfg::ShortcutCfg_OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s) shortcut_cfg::ShortcutCfg_OnClick(window, *s, PointFromLParam(lparam), wparam);
      return 0;
    case WM_VSCROLL:
      if (s) shortcut_cfg::ShortcutCfg_OnScroll(window, *s, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // Takes OK, Cancel, Reset and the run 281 .. 296 (list buttons, then the twelve keys). Other
      // ids go to the default procedure.
      const bool ours = id == CMD_OK || id == CMD_CANCEL || id == SHORTCUT_CFG_CMD_RESET ||
                        (id >= SHORTCUT_CFG_CMD_ADD && id < SHORTCUT_CFG_CMD_KEY + SHORTCUT_CFG_KEYS);
      if (s && ours) {
        shortcut_cfg::ShortcutCfg_OnCommand(window, *s, id);
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
    }
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
