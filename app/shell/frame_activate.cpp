// The active frame, the window list and the saved screen positions.
#include <cstring>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_table.h"
#include "platform/win_user.h"

// Keeps track of which frame is active, which screens the window list shows and where each screen
// was last placed. Activation changes ActiveFrame first, then repaints every caption against it,
// and moves the focus last. The window list is keyed by menu command rather than by screen row, so
// rows that share a command share one entry. Positions are indexed by screen row and are stored
// with the scroll offset of the holding window added.
HWND ActiveFrame = nullptr;
int AppActive = 0;
WindowListEntry WindowList[WINDOW_LIST_SIZE];
RECT SavedPositionTable[SAVED_POSITIONS];

namespace {

// Every frame with a record inside the main frame, in z-order (topmost
// first), at every depth.
std::vector<HWND> FramesInsideMain() {
  std::vector<HWND> out;
  HWND main = MainFrame.frame;
  if (!main) return out;
  EnumChildWindows(
      main,
      [](HWND hwnd, LPARAM lp) -> BOOL {
        if (Frame_Record(hwnd)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

// Iconic frames are told their state through WM_NCACTIVATE; the others get only their caption band
// invalidated and painted at once. ActiveFrame must be set before the call.
void RepaintCaptions() {
  for (HWND f : FramesInsideMain()) {
    if (IsIconic(f)) {
      SendMessageA(f, WM_NCACTIVATE, f == ActiveFrame ? TRUE : FALSE, 0);
      continue;
    }
    RECT band;
    Frame_GetCaptionRect(f, &band);
    InvalidateRect(f, &band, FALSE);
    UpdateWindow(f);
  }
}

bool Candidate(HWND f, HWND target) { return f != target && IsWindowEnabled(f) && IsWindowVisible(f); }

// The second pass overrides the first, so the topmost open frame wins and an iconic one is taken
// only when no open frame qualifies. With no candidate at all ActiveFrame stays as it was.
void ChooseAnother(HWND target) {
  const std::vector<HWND> frames = FramesInsideMain();
  for (HWND f : frames) {
    if (IsIconic(f) && Candidate(f, target)) {
      ActiveFrame = f;
      break;
    }
  }
  for (HWND f : frames) {
    if (!IsIconic(f) && Candidate(f, target)) {
      ActiveFrame = f;
      break;
    }
  }
}

}  // namespace

// The frame argument only has to own a record; target is the frame to activate in mode 1 and the
// one to pass over in mode 2.
void Frame_Activate(HWND frame, HWND target, int mode) {
  if (!Frame_Record(frame)) return;
  switch (mode) {
    case 1:
      ActiveFrame = target;
      RepaintCaptions();
      if (ActiveFrame) SetFocus(ActiveFrame);
      break;
    case 2:
      ChooseAnother(target);
      RepaintCaptions();
      // ChooseAnother may have left the old handle in place, so it is tested before it gets the
      // focus.
      if (ActiveFrame && IsWindow(ActiveFrame)) SetFocus(ActiveFrame);
      break;
    case 4: {
      HWND kept = ActiveFrame;
      // With no active frame, every caption paints as inactive; the handle is then put back so
      // that the same frame can be activated again later.
      ActiveFrame = nullptr;
      RepaintCaptions();
      ActiveFrame = kept;
      break;
    }
    default:
      break;
  }
}

void WinList_Add(int screen_index, const char* caption) {
  const int command = ScreenTable_CommandOfRow(screen_index);
  bool listed = false;
  for (const WindowListEntry& e : WindowList) listed = listed || e.command == command;
  if (!listed) {
    for (WindowListEntry& e : WindowList) {
      // A command of -1 marks a free slot. When none is free, the title is not stored but the menu
      // item is still added.
      if (e.command != -1) continue;
      e.command = command;
      std::memset(e.title, 0, sizeof e.title);
      if (caption) std::strncpy(e.title, caption, sizeof e.title - 1);
      break;
    }
  }
  MenuWnd_AddWindowItem(command, caption);
}

void WinList_RemoveRow(int screen_index) {
  if (screen_index < 0 || screen_index >= SCREEN_TABLE_ROWS) return;
  const int command = ScreenTable_CommandOfRow(screen_index);
  // The entry stays while some frame in the table shows a row with the same command, so a closing
  // frame must have left the table, or lost its row, before this call.
  for (HWND f : FrameTable) {
    const FrameRecord* r = f ? Frame_Record(f) : nullptr;
    if (r && r->screen_index >= 0 && ScreenTable_CommandOfRow(r->screen_index) == command) return;
  }
  if (WindowListPopup != 0 && Menu_GetMode() != -1) MenuWnd_DeleteItem(MenuWindow, WindowListPopup, command);
  for (WindowListEntry& e : WindowList) {
    if (e.command != command) continue;
    e.command = -1;
    std::memset(e.title, 0, sizeof e.title);
    break;
  }
}

void Frame_SavePlacement(HWND frame, int screen_index) {
  if (screen_index < 0 || screen_index >= SAVED_POSITIONS) return;
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (!GetWindowPlacement(frame, &wp)) return;
  // The normal position is the restored rectangle even while the frame is minimised. Adding the
  // scroll offset makes it independent of scrolling: left 40 with an offset of 100 is saved as
  // 140.
  RECT rc = wp.rcNormalPosition;
  HWND base = WindowHolderBlock[1].frame;
  const int dx = Base_ScrollOffset(base, false), dy = Base_ScrollOffset(base, true);
  rc.left += dx;
  rc.right += dx;
  rc.top += dy;
  rc.bottom += dy;
  if (rc.top < 0) rc.top = 0;
  SavedPositionTable[screen_index] = rc;
}

void Frame_SaveAllPositions() {
  for (HWND f : FrameTable) {
    if (!f || !IsWindow(f)) continue;
    const FrameRecord* r = Frame_Record(f);
    if (!r || r->screen_index == -1) continue;
    const int command = ScreenTable_CommandOfRow(r->screen_index);
    for (const WindowListEntry& e : WindowList) {
      if (e.command == command) {
        Frame_SavePlacement(f, r->screen_index);
        break;
      }
    }
  }
}

void Frame_ResetState() {
  // Handles are only forgotten here; no window is destroyed.
  for (HWND& f : FrameTable) f = nullptr;
  ActiveFrame = nullptr;
  AppActive = 0;
  for (WindowListEntry& e : WindowList) e = WindowListEntry{};
  for (RECT& r : SavedPositionTable) r = RECT{0, 0, 0, 0};
  for (WindowHolder& h : WindowHolderBlock) h = WindowHolder{};
  Base_ResetState();
}
