/*
 * Lets the user drag players between nine position boxes and writes the result back on OK. Opening
 * the screen builds one list of team indices per position; the mouse handlers then change the
 * selection and those lists, while the player records stay as they are until Convert_Commit. Boxes
 * are numbered by their place on screen, and PositionOfBox translates a box into the position that
 * indexes the lists. Drawing goes to an off-screen page, which WM_PAINT copies to the window.
 * Opening, buttons, painting and closing are shared with the other command screens.
 */
#include "screens/commands/convert.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

// A grid of three by three, numbered along the rows, with columns 224 pixels and rows 140 pixels
// apart: box 4 is the middle one at (254, 146).
const POINT kConvertBoxPlace[CONVERT_BOXES] = {{30, 6},    {254, 6},  {478, 6},   {30, 146}, {254, 146},
                                               {478, 146}, {30, 286}, {254, 286}, {478, 286}};

namespace convert {
namespace {

constexpr int kOkX = 562, kCancelX = 630, kButtonY = 427;
constexpr WORD kDragCursor = 381;

const char* const kPictureNames[CONVERT_PICTURES] = {"conversion\\CB_WALL.v12", "conversion\\CB_BOX.V12",
                                                     "conversion\\CB_POJI.V12", "conversion\\CB_BTN.V12"};

// Dereferenced without a test, so the table of command screens must keep its row for command 1030.
const CommandScreenSpec& Spec() { return *CommandScreen_Find(1030); }

ConvertState* StateOf(HWND client) { return static_cast<ConvertState*>(CommandScreen_StateOf(client)); }

void Draw(const ConvertState& s, int picture, int x, int y, int frame) {
  // A local copy, because the drawing call takes the view through non-const pointers while the
  // state here is const.
  ImageView view = s.view;
  Pict_DrawClipped(s.pictures[picture], &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

int PositionOfBox(int box) { return kConvertSlotPosition[box]; }

// The wall goes first and covers what was on the page, rows included, so DrawRows has to follow,
// as it does in Redraw.
void DrawBoxes(const ConvertState& s) {
  Draw(s, CONVERT_PICT_WALL, 0, 0, 0);
  for (int k = 0; k < CONVERT_BOXES; ++k) {
    Draw(s, CONVERT_PICT_BOX, kConvertBoxPlace[k].x, kConvertBoxPlace[k].y, 0);
    Draw(s, CONVERT_PICT_LABEL, kConvertBoxPlace[k].x + 8, kConvertBoxPlace[k].y + 8, k);
  }
  // The hovered box is drawn again over its plain picture. Label frames 0 to 8 are plain and 9 to
  // 17 marked, so box 4 changes from frame 4 to 13.
  if (const int k = s.hover[0]; k >= 0) {
    Draw(s, CONVERT_PICT_BOX, kConvertBoxPlace[k].x, kConvertBoxPlace[k].y, 1);
    Draw(s, CONVERT_PICT_LABEL, kConvertBoxPlace[k].x + 8, kConvertBoxPlace[k].y + 8, k + 9);
  }
}

void DrawName(const ConvertState& s, const PlayerRecord& p, int x, int y) {
  char name[64] = {};
  Name_FormatPlayer(name, p);
  HDC dc = s.surface.dc;
  HGDIOBJ old_font = SelectObject(dc, s.font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = SetTextColor(dc, PALETTERGB(128, 128, 128));
  // A grey copy one pixel to the right, under the black text, gives the name its shadow.
  TextOutA(dc, x + 1, y, name, static_cast<int>(std::strlen(name)));
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  TextOutA(dc, x, y, name, static_cast<int>(std::strlen(name)));
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The screen's font must not stay selected in the page's DC, since Windows does not delete a
  // font that is in use there.
  SelectObject(dc, old_font);
}

void DrawRows(ConvertState& s) {
  for (int box = 0; box < CONVERT_BOXES; ++box) {
    const int position = PositionOfBox(box);
    const int n = s.lists.count[position];
    // Moving players away can leave a list shorter than its scroll position, so the position is
    // corrected and stored before any row is drawn.
    const int f = s.first[box] = Convert_ClampFirstVisible(n, s.first[box]);
    const int x = kConvertBoxPlace[box].x, y = kConvertBoxPlace[box].y;
    for (int j = 0; j < CONVERT_VISIBLE_ROWS && f + j < n; ++j) {
      const PlayerRecord& p = s.team[s.lists.list[position][f + j]];
      int frame = 1;
      // The selection holds list rows of the pressed box alone, hence the box test and f + j. A
      // selected row (frame 3) takes precedence over a hovered one (frame 2).
      if (box == s.pressed[0] && Convert_IsSelected(s.selection, f + j)) {
        frame = 3;
      } else if (s.hover[box + 1] == j) {
        frame = 2;
      }
      Draw(s, CONVERT_PICT_ROW, x + 8, y + 24 + CONVERT_ROW_HEIGHT * j, frame);
      DrawName(s, p, x + 33, y + 28 + CONVERT_ROW_HEIGHT * j);
      Card_DrawBadges(s.view, p, x + 8, y + 44 + CONVERT_ROW_HEIGHT * j, CARD_BADGES_BOTH);
    }
    HWND bar = s.bars[box];
    if (!bar) continue;
    if (n >= CONVERT_VISIBLE_ROWS + 1) {
      // The range ends at the count less the visible rows, so the lowest scroll position still
      // shows a full box. OnScroll clamps against this same range.
      ScBar_SetRange(bar, 0, n - CONVERT_VISIBLE_ROWS, 0);
      ScBar_SetPage(bar, CONVERT_VISIBLE_ROWS, 0);
      ScBar_SetPos(bar, f, 1);
      ShowWindow(bar, SW_SHOW);
    } else {
      ShowWindow(bar, SW_HIDE);
    }
  }
}

void Redraw(HWND client, ConvertState& s) {
  DrawBoxes(s);
  DrawRows(s);
  InvalidateRect(client, nullptr, FALSE);
}

// The order matters: the view and pictures are needed by the drawing, and the bars and font must
// exist before Redraw fills the rows. A failure returns at once and leaves what was already made
// to the release at window destruction.
int Build(HWND client, CommandScreenState& base, void*) {
  auto& s = static_cast<ConvertState&>(base);
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < CONVERT_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  for (int k = 0; k < CONVERT_BOXES; ++k) {
    if (ScBar_Create(&s.bars[k], SCBAR_VERTICAL, kConvertBoxPlace[k].x + 176, kConvertBoxPlace[k].y + 24, 15, 100,
                     client, CONVERT_SCROLL_ID + k, client) != 0) {
      return -1;
    }
    ShowWindow(s.bars[k], SW_HIDE);
  }
  s.font = Font_Create(-12, 0);
  if (!s.font) return -1;
  if (CommandScreen_MakeButtons(client, s, kOkX, kCancelX, kButtonY) != 0) return -1;
  // The buttons are made disabled; OK is available from the start, as no choice has to be made
  // first.
  EnableWindow(s.ok, TRUE);
  Redraw(client, s);
  return 0;
}

void Release(CommandScreenState* base) {
  auto* s = static_cast<ConvertState*>(base);
  for (Picture& p : s->pictures) Pict_Free(p);
  // Release can follow a Build that stopped before the font was made.
  if (s->font) DeleteObject(s->font);
  s->font = nullptr;
}

// The screen's record, made with its client window: nothing pressed or
// hovered yet.
CommandScreenState* NewState() {
  auto* made = new (std::nothrow) ConvertState;
  if (made) {
    // 0 is a valid box and row, so -1 has to mean none. In both arrays entry 0 is a box and entry
    // k + 1 a row of box k, but pressed holds list rows and hover holds rows as seen on screen.
    for (int& v : made->pressed) v = -1;
    for (int& v : made->hover) v = -1;
  }
  return made;
}

// The right and bottom edges lie outside, so a point on the border of two adjoining rows belongs
// to one of them.
bool InRect(POINT p, int x, int y, int w, int h) { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }

void SetCursorResource(WORD id) {
  if (HCURSOR c = LoadCursorA(DisplayInfo.instance, MAKEINTRESOURCEA(id))) SetCursor(c);
}

void OnMove(HWND client, ConvertState& s, POINT pt) {
  // A press becomes a drag once the mouse is more than CONVERT_DRAG_DISTANCE from the press point
  // on either axis, and stays one until the button is released.
  if (s.buttonDown && !s.dragging &&
      (std::abs(pt.x - s.press.x) > CONVERT_DRAG_DISTANCE || std::abs(pt.y - s.press.y) > CONVERT_DRAG_DISTANCE)) {
    s.dragging = true;
  }
  if (s.dragging) SetCursorResource(kDragCursor);
  int row = -1;
  const int box = Convert_BoxAt(s, pt, &row);
  bool changed = box != s.hover[0];
  s.hover[0] = box;
  for (int k = 0; k < CONVERT_BOXES; ++k) {
    const int r = k == box ? row : -1;
    changed = changed || r != s.hover[k + 1];
    s.hover[k + 1] = r;
  }
  // While the button is down the capture is left alone, so a drag that leaves the boxes still gets
  // its button release here.
  if (!s.buttonDown) {
    // Held while over a box, so that leaving the window clears the marks.
    if (box >= 0 && GetCapture() != client) SetCapture(client);
    if (box < 0 && GetCapture() == client) ReleaseCapture();
  }
  if (changed) Redraw(client, s);
}

void OnLeftDown(HWND client, ConvertState& s, WPARAM keys, POINT pt) {
  s.buttonDown = true;
  s.dragging = false;
  s.press = pt;
  int screen_row = -1;
  const int box = Convert_BoxAt(s, pt, &screen_row);
  // Turns the row on screen into a list row: with the box scrolled to 4, screen row 2 is list row
  // 6. Stays -1 on an empty part of a box.
  const int row = screen_row >= 0 ? s.first[box] + screen_row : -1;
  const int before_box = s.pressed[0];
  const int before_row = box >= 0 ? s.pressed[box + 1] : -1;
  bool changed = box != before_box;
  for (int k = 0; k < CONVERT_BOXES; ++k) {
    const int r = k == box ? row : -1;
    changed = changed || r != s.pressed[k + 1];
    s.pressed[k + 1] = r;
  }
  s.pressed[0] = box;
  // A second press on the same row leaves the selection as it is, so the selected rows can be
  // dragged; the press point and button state are already set.
  if (!changed) return;
  SetCapture(client);
  // Selected rows are numbers in one box's list and mean nothing in another. For the same reason
  // the previous row is passed as -1 when the box changes.
  if (box != before_box) Convert_ClearSelection(s.selection);
  if (box >= 0) {
    Convert_Press(s.selection, row, box != before_box ? -1 : before_row, (keys & MK_CONTROL) != 0,
                  (keys & MK_SHIFT) != 0);
  }
  Redraw(client, s);
  Snd_PlaySe(1);
}

void OnLeftUp(HWND client, ConvertState& s, POINT pt) {
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  s.dragging = false;
  const bool was_down = s.buttonDown;
  s.buttonDown = false;
  if (GetCapture() == client) ReleaseCapture();
  const int from = s.pressed[0];
  const int target = Convert_BoxAt(s, pt, nullptr);
  // Players move if the press began on a row and the release falls in a different box. The
  // dragging flag is not consulted; it serves the cursor.
  if (was_down && from >= 0 && s.pressed[from + 1] >= 0 && target >= 0 && target != from) {
    Convert_MoveSelection(s.lists, PositionOfBox(from), PositionOfBox(target), s.selection);
    // The source list has changed, so the old row number may now name another player. Clearing it
    // also makes the next press there count as new.
    s.pressed[from + 1] = -1;
  }
  Redraw(client, s);
}

void OnRightDown(ConvertState& s, POINT pt) {
  int screen_row = -1;
  const int box = Convert_BoxAt(s, pt, &screen_row);
  if (box < 0 || screen_row < 0) return;
  const int position = PositionOfBox(box);
  const int row = s.first[box] + screen_row;
  // Holds the position, not the box number, unlike pressed and hover.
  s.rightClicked[0] = position;
  s.rightClicked[1] = row;
  Screen_Host().OpenPlayerCard(&s.team[s.lists.list[position][row]]);
}

void OnScroll(HWND client, ConvertState& s, WPARAM wparam, LPARAM lparam) {
  int box = -1;
  // The sending bar is recognised by its window handle in lparam; a scroll message from anything
  // else is ignored.
  for (int k = 0; k < CONVERT_BOXES; ++k) {
    if (reinterpret_cast<LPARAM>(s.bars[k]) == lparam) box = k;
  }
  if (box < 0) return;
  int pos = s.first[box];
  switch (LOWORD(wparam)) {
    case SCBAR_LINE_UP:
      pos -= 1;
      break;
    case SCBAR_LINE_DOWN:
      pos += 1;
      break;
    case SCBAR_PAGE_UP:
      pos -= CONVERT_VISIBLE_ROWS;
      break;
    case SCBAR_PAGE_DOWN:
      pos += CONVERT_VISIBLE_ROWS;
      break;
    case SCBAR_THUMB:
      pos = static_cast<std::int16_t>(HIWORD(wparam));
      break;
    default:
      return;
  }
  int low = 0, high = 0;
  ScBar_GetRange(s.bars[box], &low, &high);
  // A line up at position 0 gives -1 and is brought back to 0.
  pos = pos < low ? low : pos > high ? high : pos;
  ScBar_SetPos(s.bars[box], pos, 1);
  s.first[box] = pos;
  // The boxes need no redrawing: a bar shows just when the list has more rows than fit, so the new
  // rows cover the old ones completely.
  DrawRows(s);
  InvalidateRect(client, nullptr, FALSE);
  Shell_FlushClicks();
}

}  // namespace
}  // namespace convert

// Returns the box even where the point hits no row, leaving row at -1. A null row skips the row
// search, which suits a drop, where the box is enough.
int Convert_BoxAt(const ConvertState& s, POINT point, int* row) {
  if (row) *row = -1;
  for (int k = 0; k < CONVERT_BOXES; ++k) {
    const int x = kConvertBoxPlace[k].x, y = kConvertBoxPlace[k].y;
    if (!convert::InRect(point, x, y, CONVERT_BOX_WIDTH, CONVERT_BOX_HEIGHT)) continue;
    const int n = s.lists.count[convert::PositionOfBox(k)];
    // Tests j without the scroll offset, and so relies on the first visible row being kept within
    // the count less the visible rows.
    for (int j = 0; row && j < CONVERT_VISIBLE_ROWS && j < n; ++j) {
      if (convert::InRect(point, x + 8, y + 24 + CONVERT_ROW_HEIGHT * j, CONVERT_ROW_WIDTH, CONVERT_ROW_HEIGHT))
        *row = j;
    }
    return k;
  }
  return -1;
}

int Convert_Register() { return CommandScreen_Register(convert::Spec(), Convert_WndProc); }

ConvertState* Convert_StateOf(HWND client) { return convert::StateOf(client); }

int Convert_Create(WindowHolder* holder, HWND parent) {
  return CommandScreen_Open(
      convert::Spec(), holder, parent,
      [](HWND client, CommandScreenState& base, void*) {
        // The lists have to be ready before Build, which ends by drawing them. The team pointer
        // refers to the game's own records, not to copies.
        auto& s = static_cast<ConvertState&>(base);
        GameState& g = Game_State();
        s.team = g.team.data();
        s.count = School_PlayerCount(g.school) < TEAM_PLAYERS ? School_PlayerCount(g.school) : TEAM_PLAYERS;
        s.directorPosition = g.director.position;
        Convert_ClearSelection(s.selection);
        Convert_BuildLists(s.team, s.count, s.lists);
        return convert::Build(client, s, nullptr);
      },
      nullptr);
}

LRESULT Convert_OnCommand(HWND window, WPARAM wparam, LPARAM) {
  ConvertState* s = convert::StateOf(window);
  if (!s) return -1;
  const int id = LOWORD(wparam);
  if (CommandScreen_OnCommon(window, *s, id)) return 0;
  switch (id) {
    case COMMAND_OK:
      // The commit and the accept step both read the state, so they come before Frame_Close, which
      // takes the window and its record down. Hiding and disabling the window first keeps further
      // input away.
      Convert_Commit(s->team, s->count, s->lists, s->directorPosition);
      ShowWindow(window, SW_HIDE);
      EnableWindow(window, FALSE);
      CommandScreen_AcceptOk(*s);
      Frame_Close(GetParent(window));
      return 0;
    case COMMAND_CANCEL:
      CommandScreen_Cancel(window, *s);
      return 0;
    default:
      return DefWindowProcA(window, WM_COMMAND, wparam, 0);
  }
}

LRESULT CALLBACK Convert_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ConvertState* s = convert::StateOf(window);
  // The coordinates are signed: with the mouse captured, a point left of or above the window is
  // negative, and 0xFFFB must be read as -5.
  const POINT pt{static_cast<std::int16_t>(LOWORD(lparam)), static_cast<std::int16_t>(HIWORD(lparam))};
  switch (message) {
    case WM_DESTROY:
      // Handled here rather than by the shared default so that a capture still held from hovering
      // or dragging is given up before the record goes.
      if (GetCapture() == window) ReleaseCapture();
      CommandScreen_Destroy(window, &convert::Release);
      return 0;
    case WM_MOUSEMOVE:
      if (s) convert::OnMove(window, *s, pt);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) convert::OnLeftDown(window, *s, wparam, pt);
      return 0;
    case WM_LBUTTONUP:
      if (s) convert::OnLeftUp(window, *s, pt);
      return 0;
    case WM_RBUTTONDOWN:
      if (s) convert::OnRightDown(*s, pt);
      return 0;
    case WM_VSCROLL:
      if (s) convert::OnScroll(window, *s, wparam, lparam);
      return 0;
    case WM_COMMAND:
      return Convert_OnCommand(window, wparam, lparam);
    default:
      return CommandScreen_DefaultProc(window, message, wparam, lparam, &convert::NewState, &convert::Release);
  }
}
