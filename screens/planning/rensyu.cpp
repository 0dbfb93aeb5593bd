/*
 * Draws the practice menu page into an off-screen surface and turns clicks, drags and timer ticks
 * into changes of the selection and the player records. Rensyu_Create opens the window, takes the
 * Cancel backup, builds pictures, buttons and lists, and makes the first drawing; Rensyu_WndProc
 * then hands messages to the handlers, which ask the rule functions what is allowed. Changes go
 * straight into the game's team and director records, so OK has nothing left to store and Cancel
 * copies the backup back. The state hangs on the client window, and set_up holds back mouse and
 * timer work until the parts exist.
 */
#include "screens/planning/rensyu.h"

#include <algorithm>
#include <new>
#include <vector>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/info_refresh.h"
#include "app/shell/menu_window.h"
#include "app/shell/pvlist.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/planning/planning_screen.h"
#include "screens/school/gakkou.h"
#include "season/events/notice_table.h"

RensyuBackup RensyuBackups;
// Number of the next frame to draw: DrawPreviewInto uses it and then adds one, so the frame on
// view is the counter less one. Rensyu_Create does not reset it, so the figure goes on from where
// it stood.
int RensyuPreviewCounter = 0;

namespace rensyu {
namespace {

// These values index both kPictureNames and RensyuState::pictures, so a new picture needs its
// place in the enum, the name table and RENSYU_PICTURES together.
enum Pict {
  kWall,
  kMenuTags,
  kCategoryTags,
  kItems,
  kMarks,
  kAuto,
  kPanel,
  kShadow,
  kDigitsCurrent,
  kDigits,
  kDigitsRed
};
constexpr const char* kPictureNames[RENSYU_PICTURES] = {
    "rensyu\\REN_WALL.v12", "rensyu\\RENBTN1.V12", "rensyu\\RENBTN2.V12", "rensyu\\RENBTN3.V12",
    "rensyu\\RENBTN5.V12",  "rensyu\\RENBTN4.V12", "rensyu\\REN_INW.v12", "rensyu\\RNSHDW.v12",
    "rensyu\\SSFNB.v12",    "rensyu\\SSFNW.v12",   "rensyu\\SSFNR.v12"};

constexpr int kFrameWidth = 642;
constexpr int kFrameHeight = 481;
constexpr std::uint32_t kFrameFlags = 0x2620000;
constexpr int kScreenIndex = 1;
constexpr int kExplanationByte = 33137;
constexpr int kExplanationNotice = 4;
constexpr int kPanelX = 213, kPanelY = 44;
constexpr int kShadowX = 552, kShadowY = 320;
constexpr int kDigitWidth = 8;

GameState& G() { return Game_State(); }
HWND FrameOf(HWND client) { return GetParent(client); }
PlayerRecord* Team() { return G().team.data(); }
// The cap at TEAM_PLAYERS keeps the loops that run to this count inside the team array, whatever
// the school record says.
int PlayerCount() { return std::min(School_PlayerCount(G().school), TEAM_PLAYERS); }

int ListId(int item) { return RENSYU_ITEM_LIST_0 + 10 * item; }
// The display item of an item list's id, -1 for another id.
int ItemOfList(int id) {
  // Inverse of ListId: 7140 gives (7140 - 7110) / 10 = 3, while 7145 fails the remainder test and
  // 7380 would be list 27, one past the last, so both give -1.
  const int j = (id - RENSYU_ITEM_LIST_0) / 10;
  return id >= RENSYU_ITEM_LIST_0 && (id - RENSYU_ITEM_LIST_0) % 10 == 0 && j < RENSYU_ITEM_LISTS ? j : -1;
}

// Turns a list row's source back into a team index. This relies on rows being added with the
// address of a team record, as Fill and OnDrop do; a pointer outside the team gives -1.
int PlayerOf(const void* source) {
  const auto* p = static_cast<const PlayerRecord*>(source);
  const PlayerRecord* first = Team();
  return p >= first && p < first + TEAM_PLAYERS ? static_cast<int>(p - first) : -1;
}

// --- Lists -----------------------------------------------------------------------------

int MakeList(HWND client, HWND* out, std::uint32_t style, int x, int y, int w, int h, int id) {
  // Without WS_VISIBLE the list starts hidden; FirstDrawing shows the rest list and
  // ShowCurrentList the one item list that is wanted.
  if (Pvlist_Create(out, WS_CHILD, style, x, y, w, h, client, id, 0, 3, client) != 0 || !*out) return -1;
  for (int column : {0, 71, 2}) {
    if (Pvlist_AddColumn(*out, column, 0) != 0) return -1;
  }
  return Pvlist_SetFrozenColumns(*out, 3);
}

void Fill(HWND grid, const std::vector<int>& players) {
  if (!grid) return;
  int n = 0;
  Pvlist_GetRowCount(grid, &n);
  // Rows go from the last to the first, so that removing one does not shift the index of those
  // still to be removed.
  for (int i = n - 1; i >= 0; --i) Pvlist_RemoveRow(grid, i);
  for (int player : players) Pvlist_AddRow(grid, &Team()[player], sizeof(PlayerRecord));
  Pvlist_Relayout(grid, 1);
}

void FillRest(RensyuState& s) { Fill(s.rest, Rensyu_RestList(Team(), PlayerCount(), s.sel.menu)); }

void FillItemLists(RensyuState& s) {
  // The last list, number 26, stands for no display item: Rensyu_ItemList finds no code for it and
  // returns nobody, so it is left empty.
  for (int j = 0; j < RENSYU_ITEM_LISTS; ++j) Fill(s.lists[j], Rensyu_ItemList(Team(), PlayerCount(), s.sel.menu, j));
}

// Reads the rows in display order as team indexes, with -1 for a row that belongs to no team
// record. A row that cannot be read is left out of both vectors, which keeps players and selection
// flags parallel.
std::vector<int> PlayersIn(HWND grid, std::vector<bool>* selected) {
  std::vector<int> out;
  int n = 0;
  Pvlist_GetRowCount(grid, &n);
  for (int i = 0; i < n; ++i) {
    PvlistRow row;
    if (Pvlist_GetRow(grid, i, &row) != 0) continue;
    out.push_back(PlayerOf(row.source));
    if (selected) selected->push_back((row.flags & PVF_SELECTED) != 0);
  }
  return out;
}

// Only the current item's list is on view.
void ShowCurrentList(RensyuState& s) {
  for (HWND list : s.lists) {
    if (list) ShowWindow(list, SW_HIDE);
  }
  s.shown_list = ListId(s.sel.item);
  if (HWND list = s.lists[s.sel.item]) ShowWindow(list, SW_SHOW);
}

// --- Drawing ---------------------------------------------------------------------------

void Pict(RensyuState& s, int picture, int x, int y, int frame) {
  // Callers may pass -1 for "no frame"; the test has to come before the cast, which would turn -1
  // into frame 65535.
  if (frame < 0 || !s.pictures[picture].data) return;
  Pict_DrawClipped(s.pictures[picture], &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// A count of one or two digits: two from x2, one at x1.
void Count(RensyuState& s, int picture, int value, int x1, int x2, int y) {
  // With x1 = 341 and x2 = 333, the value 27 puts the 2 at 333 and the 7 at 341, while a lone 5
  // goes to 341 under the units. The category counts pass 201 and 197 instead, which centres a
  // lone digit between the two places.
  value = std::clamp(value, 0, 99);
  if (value >= 10) {
    Pict(s, picture, x2, y, value / 10);
    Pict(s, picture, x2 + kDigitWidth, y, value % 10);
  } else {
    Pict(s, picture, x1, y, value);
  }
}

// The preview box with frame n of the current category.
void PreviewAt(RensyuState& s, int n) {
  // The white fill wipes the previous frame first; the shadow and then the figure go on top of it.
  const RECT& box = RENSYU_PREVIEW_BOX;
  View_FillRect(s.view, box.left, box.top, box.right - box.left, box.bottom - box.top, COLOUR_WHITE);
  Pict(s, kShadow, kShadowX, kShadowY, s.sel.category);
  const RensyuPreview p = Rensyu_PreviewOf(s.sel.category, n);
  // The figure comes from the school map's loaded practice pictures;
  // without the map nothing is drawn.
  const Picture* sprite = Gakkou_SpritePicture(p.sprite);
  if (!sprite) return;
  // A copy of the page view narrowed to the preview box serves as the clip, so a figure larger
  // than the box cannot spill over the controls around it.
  ImageView clip = s.view;
  clip.x = box.left;
  clip.y = box.top;
  clip.width = box.right - box.left;
  clip.height = box.bottom - box.top;
  Pict_DrawClipped(*sprite, &s.view, &clip, p.x, p.y, static_cast<std::uint16_t>(p.frame));
}

// The preview's next frame.
void DrawPreviewInto(RensyuState& s) { PreviewAt(s, RensyuPreviewCounter++); }

// Paints the whole page back to front, starting from the wall, so nothing of the former state has
// to be erased. It changes only the page; Present brings it to the window.
void DrawAllInto(RensyuState& s) {
  const SchoolRecord& school = G().school;
  const RensyuSelection& sel = s.sel;
  const bool dragging = PvlistDragActive != 0;
  Pict(s, kWall, 0, 0, 0);
  Pict(s, kPanel, kPanelX, kPanelY, sel.category);
  for (int m = 0; m < RENSYU_MENUS; ++m) {
    // Two frames per menu, plain and current: menu 3 is frame 6, or 7 while it is the current one.
    Pict(s, kMenuTags, RENSYU_MENU_TAG_X + RENSYU_MENU_TAG_W * m, 0, 2 * m + (m == sel.menu ? 1 : 0));
  }
  for (int k = 0; k < RENSYU_CATEGORIES; ++k) {
    // Four looks per category tag: 0 not allowed in this menu, 1 plain, 2 under dragged rows, 3
    // current. Category 2 therefore uses frames 8 to 11. The hovered look needs a running drag, so
    // merely pointing at a tag changes nothing.
    int look = 1;
    if (!Rensyu_CategoryAllowed(sel.menu, k)) {
      look = 0;
    } else if (k == sel.category) {
      look = 3;
    } else if (dragging && k == s.hovered_category) {
      look = 2;
    }
    Pict(s, kCategoryTags, RENSYU_TAG_X, RENSYU_TAG_Y + RENSYU_TAG_H * k, 4 * k + look);
  }
  // This is -1 when the director's byte names no display item; no row equals it then and all marks
  // are drawn unset.
  const int club = Rensyu_ClubItem(G().director, sel.menu);
  const int first = Rensyu_FirstItem(sel.category);
  for (int i = 0; i < Rensyu_ItemsIn(sel.category); ++i) {
    const int item = first + i;
    const int state = Rensyu_ItemState(sel, school, item);
    const int y = RENSYU_ITEM_Y + RENSYU_ITEM_H * i;
    // The picture holds one block of 26 frames per state, so item 5 in state 2 is frame 5 + 52 =
    // 57.
    Pict(s, kItems, RENSYU_ITEM_X, y, item + RENSYU_ITEMS * state);
    // An unavailable item gets neither mark nor count, even if players are still entered for it.
    if (state == RENSYU_ITEM_UNAVAILABLE) continue;
    Pict(s, kMarks, RENSYU_MARK_X, RENSYU_MARK_Y + RENSYU_ITEM_H * i, item == club ? 1 : 0);
    Count(s, item == sel.item ? kDigitsCurrent : kDigits, Rensyu_PlayersOnItem(Team(), PlayerCount(), sel.menu, item),
          341, 333, RENSYU_MARK_Y + RENSYU_ITEM_H * i);
  }
  for (int k = 0; k < RENSYU_AUTO_BUTTONS; ++k) {
    // The same four looks as the category tags, with pressed in place of current; pressed is
    // tested before hovered because the pointer is normally over the button being pressed.
    int look = 1;
    if (!Rensyu_AutoAllowed(sel.menu, k)) {
      look = 0;
    } else if (k == s.pressed_auto) {
      look = 3;
    } else if (k == s.hovered_auto) {
      look = 2;
    }
    Pict(s, kAuto, RENSYU_AUTO_X, RENSYU_AUTO_Y + RENSYU_AUTO_STEP * k, 4 * k + look);
  }
  for (int k = 0; k < RENSYU_CATEGORIES; ++k) {
    Count(s, kDigitsCurrent, Rensyu_PlayersInCategory(Team(), PlayerCount(), sel.menu, k), 201, 197,
          88 + RENSYU_TAG_H * k);
  }
  // The page is drawn again from the wall, so the preview keeps its last
  // frame (of the category now current).
  PreviewAt(s, std::max(RensyuPreviewCounter - 1, 0));
}

void Present(HWND client) {
  // FALSE leaves the background alone, and UpdateWindow has WM_PAINT handled at once instead of
  // when the queue runs empty.
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// After a change: the lists hidden, everything drawn, the current list shown.
void AfterChange(HWND client, RensyuState& s, int sound) {
  ShowCurrentList(s);
  DrawAllInto(s);
  Present(client);
  // Sound number 0 is a real sound, so silence is asked for with a negative number.
  if (sound >= 0) Snd_PlaySe(sound);
}

// --- Input -----------------------------------------------------------------------------

int Hit(const RensyuState& s, int set, POINT pt) { return ButtonSet_HitTest(&s.sets[set], pt, nullptr); }

// Gives the pointer's place at the time of the call, which may be later than the message being
// handled.
POINT PointerOnClient(HWND client) {
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(client, &pt);
  return pt;
}

void Rensyu_OnLButtonDown(HWND client, RensyuState& s, POINT pt) {
  GameState& g = G();
  const SchoolRecord& school = g.school;
  RensyuSelection& sel = s.sel;
  // The marks must be tried first, because each lies inside an item button: the point (235, 65)
  // hits both mark 0 and button 0. When Rensyu_MarkClub refuses, the click goes on to the tests
  // below and can still make that item current.
  const int mark = Hit(s, RENSYU_SET_MARKS, pt);
  if (mark >= 0 && Rensyu_MarkClub(sel, school, g.director, Team(), PlayerCount(), mark)) {
    AfterChange(client, s, 1);
    return;
  }
  const int menu = Hit(s, RENSYU_SET_MENUS, pt);
  if (menu >= 0 && Rensyu_SwitchMenu(sel, school, menu)) {
    // Every player has a separate entry for each menu, so another menu means other contents for
    // all the lists.
    FillItemLists(s);
    FillRest(s);
    AfterChange(client, s, 1);
    return;
  }
  const int tag = Hit(s, RENSYU_SET_TAGS, pt);
  // No refill is needed for a new category or item: the lists of all items of this menu are
  // already filled, and AfterChange just shows another one.
  if (tag >= 0 && Rensyu_SwitchCategory(sel, school, tag)) {
    AfterChange(client, s, 1);
    return;
  }
  const int button = Hit(s, RENSYU_SET_ITEMS, pt);
  if (button >= 0 && Rensyu_SelectButton(sel, school, button)) {
    AfterChange(client, s, 1);
    return;
  }
  const int autob = Hit(s, RENSYU_SET_AUTO, pt);
  if (autob >= 0 && Rensyu_AutoAllowed(sel.menu, autob)) {
    // Set before AfterChange draws, so the button appears pressed; WM_LBUTTONUP takes the look
    // away again. The assignment itself is done on the press.
    s.pressed_auto = autob;
    Rensyu_AutoAssign(Team(), PlayerCount(), g.system, sel.menu, autob);
    // An AUTO rule can move any listed player to any item, so every list of the menu is rebuilt.
    FillItemLists(s);
    FillRest(s);
    AfterChange(client, s, 1);
  }
}

void Rensyu_OnMouseMove(HWND client, RensyuState& s) {
  const POINT pt = PointerOnClient(client);
  const SchoolRecord& school = G().school;
  RensyuSelection& sel = s.sel;
  // While rows are dragged, the pointer steers category and item so that the right list is there
  // to drop on; otherwise just the hover of the AUTO buttons is followed.
  if (PvlistDragActive) {
    s.hovered_menu = Hit(s, RENSYU_SET_MENUS, pt);
    s.hovered_mark = Hit(s, RENSYU_SET_MARKS, pt);
    const int tag = Hit(s, RENSYU_SET_TAGS, pt);
    const int button = Hit(s, RENSYU_SET_ITEMS, pt);
    bool redraw = tag != s.hovered_category;
    s.hovered_category = tag;
    s.hovered_item = button;
    // This only starts, keeps or stops the count for the tag; the switch itself comes from the
    // dwell timer, so it also happens when the mouse is held still.
    Rensyu_DwellMove(s.dwell, sel.menu, sel.category, tag);
    // An item of the current category becomes current as soon as the
    // dragged rows come over it.
    if (button >= 0 && Rensyu_SelectButton(sel, school, button)) {
      // The selection has already changed here, and OnDrop sends rows to the list of the current
      // item, so the list on view must follow at once.
      ShowCurrentList(s);
      redraw = true;
    }
    if (redraw) {
      DrawAllInto(s);
      Present(client);
    }
    return;
  }
  int hovered = Hit(s, RENSYU_SET_AUTO, pt);
  // A button that is not allowed in this menu counts as none, so moving onto it redraws only if
  // another button was lit before.
  if (hovered >= 0 && !Rensyu_AutoAllowed(sel.menu, hovered)) hovered = -1;
  // The whole page is redrawn below, so moves that leave the hovered button the same stop here.
  if (hovered == s.hovered_auto) return;
  s.hovered_auto = hovered;
  DrawAllInto(s);
  Present(client);
}

// Timer 1 runs the dwell over a category tag, timer 2 the preview.
void Rensyu_OnTimer(HWND client, RensyuState& s, WPARAM timer) {
  if (timer == RENSYU_TIMER_PREVIEW) Rensyu_DrawPreview(client);
  if (timer != RENSYU_TIMER_DWELL) return;
  const bool dragging = PvlistDragActive != 0;
  // The switch is tried only when the tick reports the count complete, and it goes to the tag the
  // count was started for.
  if (Rensyu_DwellTick(s.dwell, dragging, s.sel.category, s.hovered_category) &&
      Rensyu_SwitchCategory(s.sel, G().school, s.dwell.pending)) {
    AfterChange(client, s, 0);
    return;
  }
  // The drag over, the tags lose their hovered look.
  if (!dragging && s.hovered_category >= 0 && s.hovered_category != s.sel.category) {
    s.hovered_category = -1;
    DrawAllInto(s);
    Present(client);
  }
}

// Where rows dragged from `source` were let go, by the pointer's place now.
RensyuDrop DropAt(HWND client, RensyuState& s, HWND source, int source_id) {
  RensyuDrop drop;
  drop.from_rest = source_id == RENSYU_REST_LIST;
  // Availability is taken for the current item, since a drop on a button, list or tag always ends
  // in the current item's list.
  drop.item_available = Rensyu_ItemAvailable(s.sel.menu, G().school, s.sel.item);
  POINT screen{};
  GetCursorPos(&screen);
  // WindowFromPoint passes over hidden windows, so of the item lists stacked in one place only the
  // shown one can be found.
  HWND under = WindowFromPoint(screen);
  if (under && GetParent(under) == client) {
    const int id = GetDlgCtrlID(under);
    if (id == RENSYU_REST_LIST) drop.place = RENSYU_DROP_REST_LIST;
    if (ItemOfList(id) >= 0) drop.place = RENSYU_DROP_ITEM_LIST;
    drop.same_list = under == source;
    // Another child, such as the OK button, matches no list id; the search then goes on with the
    // button areas of the page.
    if (drop.place != RENSYU_DROP_ELSEWHERE) return drop;
  }
  POINT pt = screen;
  ScreenToClient(client, &pt);
  // The set has the same buttons for every category, and Rensyu_ItemOfButton rejects those past
  // its items: running has two, so button 4 gives -1 and is no target.
  if (Rensyu_ItemOfButton(s.sel.category, Hit(s, RENSYU_SET_ITEMS, pt)) >= 0) {
    drop.place = RENSYU_DROP_ITEM_BUTTON;
  } else if ((drop.tag = Hit(s, RENSYU_SET_TAGS, pt)) >= 0) {
    drop.place = RENSYU_DROP_CATEGORY_TAG;
  }
  return drop;
}

// Carries out a drop in three steps: the rule decides where the rows go, Rensyu_MoveRows changes
// the entries, and the two grids are then brought to the same state. Nothing is changed until all
// checks have passed.
void OnDrop(HWND client, RensyuState& s, int source_id, HWND source) {
  if (!source || (source_id != RENSYU_REST_LIST && ItemOfList(source_id) < 0)) return;
  const RensyuDropResult to = Rensyu_DropRule(DropAt(client, s, source, source_id), s.sel.category);
  if (to == RENSYU_MOVE_NONE) return;
  HWND target = to == RENSYU_MOVE_TO_REST ? s.rest : s.lists[s.sel.item];
  // Rows dragged from the current item's list onto a tag would come back to the same list; adding
  // and removing in one grid is avoided here.
  if (!target || target == source) return;
  const int code = to == RENSYU_MOVE_TO_REST ? 0 : Rensyu_ItemToCode(s.sel.item);
  std::vector<bool> selected;
  std::vector<int> from = PlayersIn(source, &selected);
  std::vector<int> into = PlayersIn(target, nullptr);
  // A row without a team index would make Team()[-1] below, so the whole drop is given up before
  // any entry is written.
  if (std::find(from.begin(), from.end(), -1) != from.end() || std::find(into.begin(), into.end(), -1) != into.end()) {
    return;
  }
  // Rensyu_MoveRows appends to `into`, so the rows from this index on are the new ones. With one
  // row there before and two moved, rows 1 and 2 are added to the grid.
  const std::size_t before = into.size();
  Rensyu_MoveRows(from, selected, into, Team(), s.sel.menu, code);
  for (std::size_t i = before; i < into.size(); ++i) Pvlist_AddRow(target, &Team()[into[i]], sizeof(PlayerRecord));
  Pvlist_Relayout(target, 1);
  // From the bottom up, as each removal shifts the rows below it: for selected rows 0 and 2, row 2
  // goes first and row 0 is still row 0.
  for (int i = static_cast<int>(selected.size()) - 1; i >= 0; --i) {
    if (selected[static_cast<std::size_t>(i)]) Pvlist_RemoveRow(source, i);
  }
  Pvlist_Relayout(source, 1);
  DrawAllInto(s);
  Present(client);
  // Players moved to the rest list were appended at its end; filling it again from the records
  // puts them back into team order.
  FillRest(s);
}

void OnListClick(RensyuState& s, int id, HWND grid) {
  int row = -1;
  if (!grid || Pvlist_GetSelectedRow(grid, &row) != 0 || row < 0) return;
  PvlistRow entry;
  if (Pvlist_GetRow(grid, row, &entry) != 0) return;
  const int player = PlayerOf(entry.source);
  // A row that leads to no team record gives -1 and must not be used as an index.
  if (player >= 0) s.marks[player] = id == RENSYU_REST_LIST ? 1 : 0;
}

void Close(HWND client, bool keep) {
  GameState& g = G();
  if (keep) {
    Snd_PlaySe(0);
  } else {
    // The old entries go back before the frame closes, so that Info_RefreshAll, called from
    // WM_DESTROY, already shows them. Closing by any way other than Cancel leaves the new entries
    // in place.
    Rensyu_RestoreBackup(RensyuBackups, g.team.data(), g.director);
    ShowWindow(FrameOf(client), SW_HIDE);
    EnableWindow(client, FALSE);
    Snd_PlaySe(1);
  }
  // The WM_DESTROY of the client deletes its state, so callers must not use the RensyuState after
  // this call and return at once.
  Frame_Close(FrameOf(client));
}

void Rensyu_OnCommand(HWND client, RensyuState& s, WPARAM wparam, LPARAM lparam) {
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  if (id == RENSYU_REST_LIST || ItemOfList(id) >= 0) {
    // The lists send their id and event in wparam and their own window in lparam, so one path
    // serves all of them.
    HWND grid = reinterpret_cast<HWND>(lparam);
    if (code == PVN_CLICK) OnListClick(s, id, grid);
    if (code == PVN_DROP) OnDrop(client, s, id, grid);
    return;
  }
  switch (id) {
    case RENSYU_CMD_HELP: {
      // A local handle, so that a failed call leaves the notice already recorded in the state
      // untouched.
      HWND notice = nullptr;
      // The client owns the explanation, so that its closing (120) comes
      // back here and the handle is not kept past it.
      if (Evt_ShowNotice(client, &notice, kExplanationNotice) == 0 && notice) s.notice = notice;
      return;
    }
    case RENSYU_CMD_NOTICE_GONE:
      s.notice = nullptr;
      return;
    case RENSYU_CMD_OK:
      Close(client, true);
      return;
    case RENSYU_CMD_CANCEL:
      Close(client, false);
      return;
    default:
      return;
  }
}

// --- Creation and destruction ---------------------------------------------------------

void AddButtons(ButtonSet& set, int n, int x, int y, int dx, int dy, int w, int h) {
  // Each button carries its place in the set as its number, and the handlers use the hit result
  // directly as menu, category, button or rule index. A step of 0 in dx gives a column, in dy a
  // row.
  for (int i = 0; i < n; ++i) ButtonSet_Add(&set, x + dx * i, y + dy * i, w, h, static_cast<std::uint16_t>(i), 0, 0, 0);
  ButtonSet_Select(&set, -1, nullptr);
}

// Builds everything the state owns and stops at the first failure with -1. It cleans up nothing
// itself: Rensyu_Create then destroys the frame, and Rensyu_OnDestroy frees what had been made.
int SetUp(HWND client, RensyuState& s) {
  RECT area{};
  GetClientRect(client, &area);
  const int height = area.bottom - area.top;
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, area.right - area.left, height) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < RENSYU_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  // In the order of RensyuSetIndex, because the loop below uses the same index for size and set.
  const int sizes[RENSYU_SETS] = {RENSYU_MENUS, RENSYU_CATEGORIES, RENSYU_ITEM_BUTTONS, RENSYU_ITEM_BUTTONS,
                                  RENSYU_AUTO_BUTTONS};
  for (int i = 0; i < RENSYU_SETS; ++i) {
    if (ButtonSet_Create(&s.sets[i], sizes[i], client) != 0) return -1;
  }
  AddButtons(s.sets[RENSYU_SET_MENUS], RENSYU_MENUS, RENSYU_MENU_TAG_X, 0, RENSYU_MENU_TAG_W, 0, RENSYU_MENU_TAG_W,
             RENSYU_MENU_TAG_H);
  AddButtons(s.sets[RENSYU_SET_TAGS], RENSYU_CATEGORIES, RENSYU_TAG_X, RENSYU_TAG_Y, 0, RENSYU_TAG_H, RENSYU_TAG_W,
             RENSYU_TAG_H);
  AddButtons(s.sets[RENSYU_SET_ITEMS], RENSYU_ITEM_BUTTONS, RENSYU_ITEM_X, RENSYU_ITEM_Y, 0, RENSYU_ITEM_H,
             RENSYU_ITEM_W, RENSYU_ITEM_H);
  AddButtons(s.sets[RENSYU_SET_MARKS], RENSYU_ITEM_BUTTONS, RENSYU_MARK_X, RENSYU_MARK_Y, 0, RENSYU_ITEM_H,
             RENSYU_MARK_W, RENSYU_MARK_H);
  AddButtons(s.sets[RENSYU_SET_AUTO], RENSYU_AUTO_BUTTONS, RENSYU_AUTO_X, RENSYU_AUTO_Y, 0, RENSYU_AUTO_STEP,
             RENSYU_AUTO_W, RENSYU_AUTO_H);
  if (MakeList(client, &s.rest, RENSYU_LIST_STYLE_REST, 0, 0, RENSYU_REST_W, height, RENSYU_REST_LIST) != 0) return -1;
  // All item lists share one rectangle, so at most one of them should be visible at a time.
  for (int j = 0; j < RENSYU_ITEM_LISTS; ++j) {
    if (MakeList(client, &s.lists[j], RENSYU_LIST_STYLE_ITEM, RENSYU_LIST_X, RENSYU_LIST_Y, RENSYU_LIST_W,
                 RENSYU_LIST_H, ListId(j)) != 0) {
      return -1;
    }
  }
  struct Row {
    int id;
    const char* picture;
    int x, y;
  };
  const Row rows[] = {{RENSYU_CMD_OK, "btn\\btn_ok.v12", 498, 427},
                      {RENSYU_CMD_CANCEL, "btn\\btn_cancel.v12", 566, 427}};
  for (const Row& b : rows) {
    IconWnd_Create(b.x, b.y, client, b.id, client, 1, 0, 0, ICONWND_KIND_V12, b.picture, b.picture, b.picture,
                   b.picture);
  }
  // Set last: until then the timer and mouse handlers and the public drawing functions do nothing,
  // although the timers are already running.
  s.set_up = true;
  return 0;
}

void FirstDrawing(HWND client, RensyuState& s) {
  // The full drawing repeats the last preview frame, and DrawPreviewInto then moves on to the next
  // one, all before the page is first presented.
  DrawAllInto(s);
  DrawPreviewInto(s);
  FillRest(s);
  FillItemLists(s);
  EnableWindow(s.rest, TRUE);
  ShowWindow(s.rest, SW_SHOW);
  ShowCurrentList(s);
  Present(client);
}

int Fail(HWND frame) {
  // Destroying the frame also destroys the client, whose WM_DESTROY frees the half-built state.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  return -1;
}

void Rensyu_OnCreate(RensyuState& s) {
  s.sel = Rensyu_Open(G().school);
  s.hovered_menu = s.hovered_category = s.hovered_item = 0;
  s.dwell = RensyuDwell{};
}

// Also runs after a failed set-up, so it has to cope with pictures, sets and a page that were
// never made.
void Rensyu_OnDestroy(HWND client) {
  RensyuState* s = Rensyu_StateOf(client);
  if (!s) return;
  // The open information screens show the new entries at once.
  Info_RefreshAll();
  KillTimer(client, RENSYU_TIMER_PREVIEW);
  KillTimer(client, RENSYU_TIMER_DWELL);
  // Fetched now because PlanningScreen_DropState needs the frame to tell whether the holder still
  // refers to this screen.
  HWND frame = FrameOf(client);
  WinList_Remove(frame);
  for (Picture& p : s->pictures) Pict_Free(p);
  for (ButtonSet& set : s->sets) ButtonSet_Destroy(&set);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  // Sent while the state is still hooked to the client, since the notice's closing command can
  // come back to Rensyu_OnCommand.
  if (s->notice && IsWindow(s->notice)) SendMessageA(s->notice, WM_COMMAND, RENSYU_CMD_NOTICE_GONE, 0);
  // Deletes the state; `s` must not be used below this call.
  PlanningScreen_DropState(client, frame, s);
  Menu_EnableCommands(0);
  Menu_RefreshCommands(0, 1);
}

}  // namespace
}  // namespace rensyu

RensyuState* Rensyu_StateOf(HWND client) {
  // Null until WM_CREATE has stored the state and again after it is dropped, so messages outside
  // that span find no state and callers must test for it.
  return client ? reinterpret_cast<RensyuState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

void Rensyu_DrawAll(HWND client) {
  RensyuState* s = Rensyu_StateOf(client);
  if (!s || !s->set_up || !s->view.pixels) return;
  rensyu::DrawAllInto(*s);
  rensyu::Present(client);
}

void Rensyu_DrawPreview(HWND client) {
  RensyuState* s = Rensyu_StateOf(client);
  if (!s || !s->set_up || !s->view.pixels) return;
  rensyu::DrawPreviewInto(*s);
  const RECT& box = RENSYU_PREVIEW_BOX;
  // The preview timer changes only this box, so only the box is painted again.
  InvalidateRect(client, &box, FALSE);
  UpdateWindow(client);
}

int Rensyu_Register() {
  return Frame_RegisterClientClass(RENSYU_CLASS, Rensyu_WndProc);
}

int Rensyu_Create(WindowHolder* holder, HWND parent) {
  const ScreenFrameSpec spec{"［ 練習メニュー ］"_sj,
                             rensyu::kFrameFlags,
                             640,
                             480,
                             rensyu::kFrameWidth,
                             rensyu::kFrameHeight,
                             RENSYU_FRAME_ID,
                             rensyu::kScreenIndex,
                             RENSYU_CLASS,
                             RENSYU_CLIENT_ID};
  int result = -1;
  HWND client = PlanningScreen_Open(holder, parent, spec, true, &result);
  // Null covers two cases: the screen was already open and has been shown again (0), or it could
  // not be made (-1). In the first the running screen keeps its state, timers and backup.
  if (!client) return result;
  HWND frame = holder->frame;
  RensyuState* s = Rensyu_StateOf(client);
  // Set before anything can fail, because Rensyu_OnDestroy needs the holder to empty it.
  s->holder = holder;
  s->notice = nullptr;
  GameState& g = rensyu::G();
  // Taken once per opening and before input can change an entry; a second copy taken later would
  // make Cancel return to half-edited entries.
  Rensyu_TakeBackup(RensyuBackups, g.team.data(), g.director);
  SetTimer(client, RENSYU_TIMER_DWELL, RENSYU_DWELL_MS, nullptr);
  SetTimer(client, RENSYU_TIMER_PREVIEW, RENSYU_PREVIEW_MS, nullptr);
  if (rensyu::SetUp(client, *s) != 0) return rensyu::Fail(frame);
  rensyu::FirstDrawing(client, *s);
  PlanningScreen_Raise(frame, client);
  PlanningScreen_ExplainOnce(client, rensyu::kExplanationByte, rensyu::kExplanationNotice, &s->notice);
  Menu_EnableCommands(1);
  return 0;
}

LRESULT CALLBACK Rensyu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  RensyuState* s = Rensyu_StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) RensyuState;
      // -1 from WM_CREATE makes the window's creation fail, which PlanningScreen_Open reports to
      // Rensyu_Create.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      rensyu::Rensyu_OnCreate(*state);
      return 0;
    }
    case WM_DESTROY:
      rensyu::Rensyu_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Tells Windows the background is done; the page covers it, and erasing first would flicker
      // with every preview frame.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_TIMER:
      if (s && s->set_up) rensyu::Rensyu_OnTimer(window, *s, wparam);
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->set_up) rensyu::Rensyu_OnMouseMove(window, *s);
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->set_up) rensyu::Rensyu_OnLButtonDown(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONUP:
      // Only the pressed look ends here; the rule was applied on the press, so letting go
      // elsewhere does not undo it.
      if (s && s->set_up && s->pressed_auto >= 0) {
        s->pressed_auto = -1;
        Rensyu_DrawAll(window);
      }
      break;
    case WM_COMMAND:
      if (s) {
        rensyu::Rensyu_OnCommand(window, *s, wparam, lparam);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
