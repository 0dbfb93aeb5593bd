/*
 * Runs the dialog that arranges the items of two lists, box 0 on the left and box 1 on the right,
 * and stores the result in the game's column table on OK. Mouse, button and scroll input is turned
 * into calls on the state's model, which holds items, row states and repaint marks. Changes go
 * through Changed, which updates the scroll bars, marks rows and has PaintBoxes draw the marked
 * ones. The list window is disabled while the dialog is open, and Close must enable it again.
 */
#include "screens/info/sortmenu.h"

#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/text_draw.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/info/data_wnd.h"
#include "screens/page_paint.h"

namespace sortmenu {
namespace {

constexpr std::uint32_t kFrameFlags = 0x620000;
// Left edges of the clickable rows. With kRowWidth they cover x 7 to 133 and 225 to 351; the strip
// to the right of each is left to the scroll bar.
constexpr int kBoxX[2] = {7, 225};
constexpr int kRowTop = 12;
constexpr int kRowHeight = 18;
constexpr int kRowWidth = 127;

// Null before WM_CREATE has stored the state and after WM_DESTROY has cleared it.
SortmenuState* StateOf(HWND window) {
  return reinterpret_cast<SortmenuState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// The box and visible row under a client point; false outside the rows.
bool RowAt(POINT p, int* box, int* row) {
  // Gives the visible row, so callers add the box's first to get a slot. The point (230, 50) lies
  // in box 1, row (50 - 12) / 18 = 2. On false the outputs are left untouched.
  for (int b = 0; b < 2; ++b) {
    if (p.x < kBoxX[b] || p.x >= kBoxX[b] + kRowWidth) continue;
    if (p.y < kRowTop || p.y >= kRowTop + kRowHeight * SORT_ROWS) continue;
    *box = b;
    *row = (p.y - kRowTop) / kRowHeight;
    return true;
  }
  return false;
}

// Called once, from Sortmenu_Create. Later painting touches the row rectangles alone and relies on
// this background still being on the page.
void PaintBackground(SortmenuState& s) {
  HDC dc = s.surface.dc;
  Draw_Box(dc, 0, 0, SORTMENU_WIDTH, SORTMENU_HEIGHT, 1, PALETTERGB(219, 219, 219), 1, PALETTERGB(219, 219, 219));
  const RECT boxes[2] = {{6, 11, 137, 175}, {224, 11, 362, 175}};
  for (const RECT& r : boxes) {
    Draw_Bevel(dc, r, PALETTERGB(255, 255, 255), PALETTERGB(0, 0, 0), PALETTERGB(255, 255, 255), 1,
               PALETTERGB(255, 255, 255));
  }
}

// The rows marked for repaint, then the window.
void PaintBoxes(HWND window, SortmenuState& s) {
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (int b = 0; b < 2; ++b) {
    SortBox& box = s.model.box[b];
    for (int i = 0; i < SORT_ROWS; ++i) {
      const int slot = box.first + i;
      // Unmarked rows keep what the page already shows, which keeps hover painting cheap. The slot
      // test must come first, as it guards the repaint index.
      if (slot >= SORT_SLOTS || !box.repaint[slot]) continue;
      const int left = 218 * b + 7, top = kRowTop + kRowHeight * i;
      const int state = box.state[slot];
      const int item = box.item[slot];
      COLORREF fill = PALETTERGB(255, 255, 255);
      // Both hover states share the dark fill, so a selected row under the mouse looks like any
      // hovered row; the light fill is for selected rows without the mouse.
      if (state == SORT_HOVER || state == SORT_SELECTED_HOVER) fill = PALETTERGB(135, 93, 152);
      if (state == SORT_SELECTED) fill = PALETTERGB(192, 186, 227);
      Draw_Box(dc, left, top, 218 * b + 136, top + kRowHeight, 1, fill, 1, fill);
      const char* caption = Sortmenu_ItemCaption(item);
      // A fixed row shows its caption only for items up to 2 and for the separator; other fixed
      // rows are painted blank.
      if (caption && (state != SORT_FIXED || item <= 2 || item == DISPLAY_ITEM_SEPARATOR)) {
        const bool lit = state == SORT_HOVER || state == SORT_SELECTED_HOVER;
        SetTextColor(dc, lit ? PALETTERGB(255, 255, 255) : PALETTERGB(0, 0, 0));
        // Captions are indented by 2, except on fixed rows, which start at the row's left edge.
        Draw_TextBox(dc, left + (state == SORT_FIXED ? 0 : 2), top, 0, kRowHeight, caption,
                     lit ? TEXT_RAISED | 1 : TEXT_SHADOW | 1);
      }
    }
    // Clears the marks of all slots, also those scrolled out of view. A slot that comes into view
    // later must therefore be marked again, as MarkVisible does.
    for (std::uint8_t& mark : box.repaint) mark = 0;
  }
  // The old font goes back first, because a font still selected into a device context must not be
  // deleted.
  SelectObject(dc, old_font);
  DeleteObject(font);
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

void MarkVisible(SortBox& b) {
  // Starts at the first visible slot and stops at the end of the slot array, so a box scrolled far
  // down does not write past it.
  for (int i = 0; i < SORT_ROWS + 1 && b.first + i < SORT_SLOTS; ++i) b.repaint[b.first + i] = 1;
}

// A bar for each box of more than nine items; 0 or -1.
int UpdateBars(HWND window, SortmenuState& s) {
  static const int kBarX[2] = {121, 345};
  for (int b = 0; b < 2; ++b) {
    SortBox& box = s.model.box[b];
    if (box.count > SORT_ROWS) {
      // The item count may have shrunk since the last call, so first is brought back into range
      // before the bar is set from it.
      Sortmenu_ClampView(box);
      // A bar is created when its box first needs one and then reused; later calls update just its
      // range and position.
      if (!s.bars[b]) {
        if (ScBar_Create(&s.bars[b], SCBAR_VERTICAL, kBarX[b], 11, 16, 164, window, b + 1, window) != 0) return -1;
        ShowWindow(s.bars[b], SW_SHOW);
        ScBar_SetPage(s.bars[b], SORT_ROWS, 0);
      }
      // The range counts first positions, not items: 14 items with 9 visible rows give 0 to 5.
      ScBar_SetRange(s.bars[b], 0, box.count - SORT_ROWS, 0);
      ScBar_SetPos(s.bars[b], box.first, 1);
    } else {
      if (s.bars[b]) DestroyWindow(s.bars[b]);
      // Cleared so that the next overflow creates a new bar instead of using a destroyed window.
      s.bars[b] = nullptr;
      if (box.first != 0) {
        // With no bar left, a scrolled box would hide its top rows for good, so the view returns
        // to the start and is repainted.
        box.first = 0;
        MarkVisible(box);
      }
    }
  }
  return 0;
}

void Changed(HWND window, SortmenuState& s) {
  // Comes before the marking, because it can change first and MarkVisible marks from there.
  UpdateBars(window, s);
  MarkVisible(s.model.box[0]);
  MarkVisible(s.model.box[1]);
  PaintBoxes(window, s);
  // The OK button starts disabled and is enabled once the model allows it; nothing here disables
  // it again.
  if (s.model.okEnabled) IconWnd_SetEnable(s.ok, 1, 0);
}

// The common end for OK and Cancel. With store the model is written into the table row of this
// mode; without it the table stays as it was.
void Close(HWND window, bool store) {
  SortmenuState* s = StateOf(window);
  if (!s) return;
  const int mode = s->mode;
  if (store) {
    Snd_PlaySe(0);
    Sortmenu_WriteRow(s->model, ListColumns_Row(Game_State().system, mode));
  } else {
    Snd_PlaySe(1);
  }
  HWND list_frame =
      DataWndHandles && DataWndHandles->frame && IsWindow(DataWndHandles->frame) ? DataWndHandles->frame : nullptr;
  // Comes after the row is stored, so that the refill can use the new columns.
  if (store && list_frame) DataWnd_FillList(DataWndHandles->client, mode);
  Frame_Close(GetParent(window));
  if (list_frame) {
    // Undoes the disabling done in Sortmenu_Create, after Cancel as well as OK; without it the
    // list would take no input.
    EnableWindow(list_frame, TRUE);
    Frame_Activate(list_frame, list_frame, 1);
  }
}

int Initialise(HWND window, SortmenuState& s) {
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, SORTMENU_WIDTH, SORTMENU_HEIGHT) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  // One picture name serves all four picture arguments. The returned handle is null on failure,
  // which is tested for all buttons together below.
  auto button = [&](int x, int y, int id, const char* name, int disabled) {
    return IconWnd_Create(x, y, window, id, window, 1, 0, disabled, ICONWND_KIND_V12, name, name, name, name);
  };
  // These three start disabled: Sortmenu_Create enables Cancel and Reset at its end, and Changed
  // enables OK.
  s.ok = button(80, 189, CMD_OK, "btn\\btn_ok.v12", 1);
  s.cancel = button(148, 189, CMD_CANCEL, "btn\\btn_cancel.v12", 1);
  s.reset = button(216, 189, SORTMENU_RESET, "btn\\btn_reset.v12", 1);
  // The four arrow buttons are enabled from the start and their handles are not kept, since
  // nothing here changes them later.
  if (!s.ok || !s.cancel || !s.reset || !button(148, 17, SORTMENU_TO_RIGHT, "shortcut\\SRBT01.v12", 0) ||
      !button(148, 49, SORTMENU_TO_LEFT, "shortcut\\SRBT02.v12", 0) ||
      !button(148, 113, SORTMENU_UP, "shortcut\\SRBT03.v12", 0) ||
      !button(148, 145, SORTMENU_DOWN, "shortcut\\SRBT04.v12", 0)) {
    return -1;
  }
  Sortmenu_FillFromTable(s.model, ListColumns_Row(Game_State().system, s.mode));
  return 0;
}

void OnCommand(HWND window, SortmenuState& s, int id) {
  switch (id) {
    case CMD_OK:
      // Close destroys the window and its state, so s must not be used after this call.
      Close(window, true);
      return;
    case CMD_CANCEL:
      Close(window, false);
      return;
    case SORTMENU_RESET:
      Snd_PlaySe(1);
      Sortmenu_Reset(s.model, s.mode);
      Changed(window, s);
      return;
    case SORTMENU_TO_RIGHT:
    case SORTMENU_TO_LEFT:
      // The last argument is the box that items leave: 0 when moving right, 1 when moving left.
      // Nothing is repainted when no item moved.
      if (Sortmenu_Move(s.model, id == SORTMENU_TO_RIGHT ? 0 : 1) > 0) Changed(window, s);
      return;
    case SORTMENU_UP:
    case SORTMENU_DOWN: {
      const int first = s.model.box[1].first;
      // The shift may scroll the right box without moving an item, and that needs a repaint too.
      // The call stands first so that the comparison sees the new first.
      if (Sortmenu_Shift(s.model, id == SORTMENU_UP ? -1 : 1) || s.model.box[1].first != first) Changed(window, s);
      return;
    }
    default:
      return;
  }
}

void OnScroll(HWND window, SortmenuState& s, WPARAM wparam, LPARAM lparam) {
  // The message carries the window of the bar that sent it, which tells the two boxes apart.
  const int b = reinterpret_cast<HWND>(lparam) == s.bars[0] ? 0 : reinterpret_cast<HWND>(lparam) == s.bars[1] ? 1 : -1;
  if (b < 0) return;
  SortBox& box = s.model.box[b];
  int lo = 0, hi = 0;
  ScBar_GetRange(s.bars[b], &lo, &hi);
  int first = box.first;
  switch (LOWORD(wparam)) {
    case SCBAR_LINE_UP:
      first -= 1;
      break;
    case SCBAR_LINE_DOWN:
      first += 1;
      break;
    case SCBAR_PAGE_UP:
      // A page is a tenth of the items, not the visible rows: 25 items move by 2. A bar exists
      // only for more than nine items, so the step is at least 1.
      first -= box.count / 10;
      break;
    case SCBAR_PAGE_DOWN:
      first += box.count / 10;
      break;
    case SCBAR_THUMB:
      // The position comes in the high word and is read as signed, so a negative one is clamped to
      // lo instead of becoming a large number.
      first = static_cast<short>(HIWORD(wparam));
      break;
    case SCBAR_TOP:
      first = 0;
      break;
    case SCBAR_BOTTOM:
      first = hi;
      break;
    default:
      return;
  }
  // All the cases above may overshoot; with a range of 0 to 5, a line down at 5 gives 6 and is cut
  // back to 5.
  box.first = first < lo ? lo : first > hi ? hi : first;
  Changed(window, s);
}

}  // namespace
}  // namespace sortmenu

WindowHolder* Sortmenu_Handles() { return &Holder(HOLDER_SORTMENU); }

int Sortmenu_Register() {
  WNDCLASSA wc{};
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK; without it a double click would arrive as two plain
  // clicks.
  wc.style = CS_BYTEALIGNCLIENT | CS_DBLCLKS;
  wc.lpfnWndProc = Sortmenu_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SORTMENU_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Sortmenu_Create(WindowHolder* holder, HWND parent, int mode) {
  // A second dialog on the same holder is refused while the first is open. A handle whose window
  // no longer exists does not block.
  if (!holder || !parent || (holder->frame && IsWindow(holder->frame))) return -1;
  const char* caption = Sortmenu_Caption(mode);
  // A mode without a caption is refused before any window is made.
  if (!caption) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  if (Frame_Create(holder, caption, WS_CHILD | WS_CLIPSIBLINGS, sortmenu::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, (area.right - area.left - SORTMENU_WIDTH) / 2,
                   (area.bottom - area.top - SORTMENU_HEIGHT) / 2, 376, 255, parent, SORTMENU_FRAME_ID, 255) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  RECT c{};
  Frame_GetClientArea(frame, &c);
  HWND client = CreateWindowExA(0, SORTMENU_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, c.left, c.top,
                                c.right - c.left, c.bottom - c.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(SORTMENU_CONTENT_ID)),
                                DisplayInfo.instance, nullptr);
  SortmenuState* s = client ? sortmenu::StateOf(client) : nullptr;
  if (!s) {
    // Destroying the frame also removes the child client, if there is one, and with it the state.
    DestroyWindow(frame);
    return -1;
  }
  holder->client = client;
  // Must be set before Initialise, which picks the table row by it.
  s->mode = mode;
  Shell_FlushClicks();
  if (sortmenu::Initialise(client, *s) != 0) {
    DestroyWindow(frame);
    return -1;
  }
  sortmenu::PaintBackground(*s);
  // Comes before the first PaintBoxes, since it can still correct which rows are visible.
  if (sortmenu::UpdateBars(client, *s) != 0) {
    DestroyWindow(frame);
    return -1;
  }
  sortmenu::PaintBoxes(client, *s);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  IconWnd_SetEnable(s->cancel, 1, 0);
  IconWnd_SetEnable(s->reset, 1, 0);
  Shell_FlushClicks();
  if (DataWndHandles && DataWndHandles->frame && IsWindow(DataWndHandles->frame)) {
    // Makes the dialog modal towards the list window, which Close enables again.
    EnableWindow(DataWndHandles->frame, FALSE);
  }
  Frame_Activate(frame, frame, 1);
  return 0;
}

LRESULT CALLBACK Sortmenu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  SortmenuState* s = sortmenu::StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) SortmenuState;
      if (!state) return -1;
      // The model is cleared before the state is attached, so no message handler can meet an unset
      // one.
      Sortmenu_Clear(state->model);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        // Cleared before the delete, so messages that arrive later see no state and are ignored.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, SORTMENU_WIDTH, SORTMENU_HEIGHT);
      return 0;
    case WM_COMMAND:
      if (s) sortmenu::OnCommand(window, *s, LOWORD(wparam));
      return 0;
    case WM_VSCROLL:
      if (s) sortmenu::OnScroll(window, *s, wparam, lparam);
      return 0;
    case WM_MOUSEMOVE:
      if (s) {
        int box = -1, row = -1;
        const bool over = sortmenu::RowAt(PointFromLParam(lparam), &box, &row);
        // At most one of left and right is a slot; -1 stands for no hovered row in that box.
        const int left = over && box == 0 ? s->model.box[0].first + row : -1;
        const int right = over && box == 1 ? s->model.box[1].first + row : -1;
        Sortmenu_Hover(s->model, left, right);
        if (over) sortmenu::PaintBoxes(window, *s);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (s) {
        int box = -1, row = -1;
        if (!sortmenu::RowAt(PointFromLParam(lparam), &box, &row)) return 0;
        // With first 3, a click on visible row 2 means slot 5.
        const int slot = s->model.box[box].first + row;
        if (message == WM_LBUTTONDBLCLK) {
          Sortmenu_DoubleClick(s->model, box, slot);
          sortmenu::PaintBoxes(window, *s);
          // A double click acts like the arrow button that moves items out of the clicked box,
          // including its check that something moved.
          sortmenu::OnCommand(window, *s, box == 0 ? SORTMENU_TO_RIGHT : SORTMENU_TO_LEFT);
        } else {
          // The modifier keys are read from the message itself, so they are those held at the
          // moment of the click.
          Sortmenu_Click(s->model, box, slot, (wparam & MK_CONTROL) != 0, (wparam & MK_SHIFT) != 0);
          sortmenu::PaintBoxes(window, *s);
        }
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
