/*
 * Keeps a strip of picture buttons in step with the user's slots and with the menus. The bar's
 * state lives in a record attached to its window from WM_CREATE to WM_DESTROY, and the public
 * functions reach it through a class check. A rebuild removes the old icons, adds those of the
 * slots in force, copies the enable state of the menus and then has the main frame laid out again.
 * A click comes back to the bar as WM_COMMAND and goes on to the main frame. The class must be
 * registered before the bar is created.
 */
#include "app/shell/shortcut_bar.h"

#include <cstring>
#include <new>

#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/shell_globals.h"
#include "app/shell/shortcut_catalogue.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

HWND ShortcutBar = nullptr;

bool MatchSetInForce() { return ScreenMode == SCREEN_MODE_MATCH || ScreenMode == SCREEN_MODE_MATCH_RESULT; }

namespace {

constexpr COLORREF kShortcutBarBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kShortcutBarWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kShortcutBarGrey = PALETTERGB(128, 128, 128);

// Null until WM_CREATE has stored the record and again once WM_DESTROY has cleared it, so callers
// test the result.
ShortcutBarRecord* ShortcutBarRecordOf(HWND hwnd) {
  return reinterpret_cast<ShortcutBarRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// Icons that fit beside the handle: a width of 972 gives (972 - 12) / 48 = 20. The floor of 1
// keeps callers from dividing by zero on a very narrow bar.
int PerRow(int width) {
  const int n = (width - SHORTCUT_HANDLE) / SHORTCUT_ICON;
  return n < 1 ? 1 : n;
}

// A catalogue range of one menu-bar button.
struct Group {
  int first, last;  // catalogue numbers; 0, 0 for none
};

// The groups of catalogue numbers by menu mode and button position.
constexpr Group kSeasonGroups[7] = {{1, 1}, {2, 6}, {7, 16}, {17, 27}, {0, 0}, {28, 33}, {34, 35}};
// The index is the menu button's position. Numbers 1 to 22 occur only in the batting table and 23
// to 39 only in the fielding table, while both share the groups from 40 to 55.
constexpr Group kBattingGroups[8] = {{1, 11}, {12, 20}, {21, 22}, {40, 40}, {41, 51}, {0, 0}, {52, 53}, {54, 55}};
constexpr Group kFieldingGroups[8] = {{23, 29}, {30, 37}, {38, 39}, {40, 40}, {41, 51}, {0, 0}, {52, 53}, {54, 55}};

void ShortcutBarPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  const ShortcutBarRecord* r = ShortcutBarRecordOf(hwnd);
  const int docked = r ? r->docked : 1;
  HPALETTE old_palette = nullptr;
  if (DisplayInfo.palette) {
    // The palette has to be selected and realized before anything is drawn, and the old one goes
    // back before EndPaint gives up the DC.
    old_palette = SelectPalette(dc, DisplayInfo.palette, FALSE);
    RealizePalette(dc);
  }
  RECT rc;
  GetClientRect(hwnd, &rc);
  const int left = docked ? SHORTCUT_HANDLE : 0;
  if (rc.right > left) Draw_Box(dc, left, rc.top, rc.right, rc.bottom, 0, kShortcutBarGrey, 1, kShortcutBarGrey);
  if (docked && rc.bottom > rc.top) {
    const RECT handle{0, rc.top, SHORTCUT_HANDLE, rc.bottom};
    Draw_Bevel(dc, handle, kShortcutBarWhite, kShortcutBarBlack, kShortcutBarGrey, 0, kShortcutBarBlack);
    const RECT ring{handle.left + 1, handle.top + 1, handle.right - 1, handle.bottom - 1};
    // With a 12-pixel handle the ring spans x 1 to 11 and the inner part x 4 to 8. The four boxes
    // below fill the 3-pixel band between them.
    const RECT inner{ring.left + 3, ring.top + 3, ring.right - 3, ring.bottom - 3};
    if (ring.right > ring.left && ring.bottom > ring.top) {
      Draw_Box(dc, ring.left, ring.top, ring.right, inner.top, 0, kShortcutBarGrey, 1, kShortcutBarGrey);
      Draw_Box(dc, ring.left, inner.bottom, ring.right, ring.bottom, 0, kShortcutBarGrey, 1, kShortcutBarGrey);
      Draw_Box(dc, ring.left, ring.top, inner.left, ring.bottom, 0, kShortcutBarGrey, 1, kShortcutBarGrey);
      Draw_Box(dc, inner.right, ring.top, ring.right, ring.bottom, 0, kShortcutBarGrey, 1, kShortcutBarGrey);
    }
    // A bar of 8 pixels or less in height leaves no inner part, so its bevel is left out.
    if (inner.right > inner.left && inner.bottom > inner.top)
      Draw_Bevel(dc, inner, kShortcutBarWhite, kShortcutBarBlack, kShortcutBarGrey, 1, kShortcutBarGrey);
  }
  if (old_palette) SelectPalette(dc, old_palette, FALSE);
  EndPaint(hwnd, &ps);
}

LRESULT OnIconCommand(HWND hwnd, LPARAM lparam) {
  // Presses queued before the command are dropped here, and those that arrive while it runs are
  // dropped after the send, so a double click does not start it twice.
  Shell_FlushClicks();
  ShortcutBarRecord* r = ShortcutBarRecordOf(hwnd);
  auto button = reinterpret_cast<HWND>(lparam);
  if (!r || !button) return 0;
  ShortcutIcon* icon = nullptr;
  for (int i = 0; i < r->count; ++i) {
    if (r->icons[i].button == button) icon = &r->icons[i];
  }
  if (!icon) return 0;
  const int command = icon->command;
  // Unless no_toggle is set, each click flips the icon's state: going from 0 to 1 passes 3 to the
  // button, going back passes 2.
  if (r->no_toggle == 0) {
    icon->toggle = icon->toggle ? 0 : 1;
    IconWnd_Change(button, ICONWND_KEEP, ICONWND_KEEP, nullptr, icon->toggle ? 3 : 2, 1, ICONWND_KEEP,
                   ICONWND_KIND_V12, icon->pictures[0], icon->pictures[1], icon->pictures[2], icon->pictures[0]);
  }
  // The send returns only when the main frame has handled the command. Neither r nor icon is read
  // afterwards, because a handler that rebuilds the bar would free the array they point into.
  if (MainFrame.frame) SendMessageA(MainFrame.frame, WM_COMMAND, static_cast<WPARAM>(command), lparam);
  Shell_FlushClicks();
  return 0;
}

// Grows or shrinks the icon array to count entries in the bar's heap.
bool ResizeIcons(ShortcutBarRecord* r, int count) {
  // Destroying the private heap frees the array with it; the next icon added creates a new heap.
  if (count == 0) {
    if (r->heap) HeapDestroy(r->heap);
    r->heap = nullptr;
    r->icons = nullptr;
    return true;
  }
  if (!r->heap) {
    r->heap = HeapCreate(0, 1024, 0);
    if (!r->heap) return false;
  }
  const SIZE_T bytes = sizeof(ShortcutIcon) * static_cast<SIZE_T>(count);
  // A reallocation may move the array, so pointers to entries do not outlive this call. On failure
  // the old block and r->icons stay as they were. The count is left to the caller.
  void* p = r->icons ? HeapReAlloc(r->heap, HEAP_ZERO_MEMORY, r->icons, bytes) : HeapAlloc(r->heap, HEAP_ZERO_MEMORY, bytes);
  if (!p) return false;
  r->icons = static_cast<ShortcutIcon*>(p);
  return true;
}

void DropIcons(ShortcutBarRecord* r) {
  // The notice reads the thread's last error, so it comes before HeapDestroy, which could change
  // it.
  Shell_ShowSystemError();
  if (r->heap) HeapDestroy(r->heap);
  r->heap = nullptr;
  r->icons = nullptr;
  r->count = 0;
}

}  // namespace

ShortcutBarRecord* Shortcut_Record(HWND bar) {
  // The class test comes first because another window's user data would be something other than a
  // ShortcutBarRecord.
  if (!bar || !Wnd_IsClass(bar, SHORTCUT_CLASS)) return nullptr;
  return ShortcutBarRecordOf(bar);
}

int IconWnd_IsDisabled(HWND button) {
  if (!IsWindow(button)) return 1;
  const IconWndRecord* r = IconWnd_GetRecord(button);
  if (!r) return 1;
  return r->disabled ? 1 : 0;
}

LRESULT CALLBACK Shortcut_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: {
      auto* r = new (std::nothrow) ShortcutBarRecord{};
      // Returning -1 from WM_CREATE makes CreateWindowExA fail, which Shortcut_CreateBase reports
      // as -1.
      if (!r) return -1;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
      return 0;
    }
    case WM_DESTROY: {
      ShortcutBarRecord* r = ShortcutBarRecordOf(hwnd);
      // The pointer is cleared before the record is deleted, so messages that still arrive during
      // destruction find no record.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      if (r) {
        if (r->heap) HeapDestroy(r->heap);
        delete r;
      }
      if (ShortcutBar == hwnd) ShortcutBar = nullptr;
      return 0;
    }
    case WM_COMMAND:
      return OnIconCommand(hwnd, lparam);
    case WM_WINDOWPOSCHANGED:
      // Runs on moves as well as on size changes. The message then goes on to DefWindowProcA,
      // which derives WM_SIZE and WM_MOVE from it.
      Shortcut_LayoutIcons(hwnd);
      break;
    case WM_ERASEBKGND:
      // WM_PAINT fills the client area itself, so erasing first would only add flicker.
      return 1;
    case WM_PAINT:
      ShortcutBarPaint(hwnd);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

int Shortcut_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC | CS_DBLCLKS;
  wc.lpfnWndProc = Shortcut_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SHORTCUT_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Shortcut_CreateBase(HWND* out, HWND main_frame) {
  if (out) *out = nullptr;
  RECT band{0, 0, 0, 0};
  if (main_frame) Frame_GetShortcutRowsRect(main_frame, &band);
  // The width of 972 holds the 12-pixel handle and 20 icons of 48. Without WS_VISIBLE the bar
  // starts hidden.
  HWND bar = CreateWindowExA(0, SHORTCUT_CLASS, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, band.left + 1,
                             band.top, 972, band.bottom - band.top, main_frame,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(SHORTCUT_BAR_ID)), nullptr, nullptr);
  std::memset(ShortcutEnableTable, 0, sizeof ShortcutEnableTable);
  if (!bar) return -1;
  ShortcutBarRecord* r = ShortcutBarRecordOf(bar);
  if (!r) {
    DestroyWindow(bar);
    return -1;
  }
  ShortcutBar = bar;
  if (out) *out = bar;
  return 0;
}

int Shortcut_AddIcon(HWND bar, LONG_PTR value, int command, const char* picture, const char* picture2,
                     const char* picture3) {
  ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r) return -1;
  RECT rc;
  GetClientRect(bar, &rc);
  int width = rc.right - rc.left;
  // While the main frame is minimised, the width comes from the stored rectangle instead of the
  // live client area.
  if (MainFrame.frame && IsIconic(MainFrame.frame)) width = ShortcutBarClientRect.right - ShortcutBarClientRect.left;
  const int per_row = PerRow(width);
  const int k = r->count;
  // With 20 icons per row, a docked bar puts icon 21 (counted from 0) at x = 12 + 1 * 48 = 60, y =
  // 48. Shortcut_LayoutIcons uses the same formula, and the two must agree.
  const int x = r->docked * SHORTCUT_HANDLE + (k % per_row) * SHORTCUT_ICON;
  const int y = (k / per_row) * SHORTCUT_ICON;
  HWND button = IconWnd_Create(x, y, bar, command, bar, 1, 0, 0, ICONWND_KIND_V12, picture, picture, picture3,
                               picture2);
  if (!button) return -1;
  if (!ResizeIcons(r, k + 1)) {
    DestroyWindow(button);
    DropIcons(r);
    return -1;
  }
  ShortcutIcon* icon = new (&r->icons[k]) ShortcutIcon{};
  icon->button = button;
  icon->value = value;
  icon->command = static_cast<std::uint16_t>(command);
  icon->pictures[0] = picture;
  icon->pictures[1] = picture2;
  icon->pictures[2] = picture3;
  // The count goes up only once the entry is filled, so loops over the icons do not meet a
  // half-built one.
  r->count = k + 1;
  return 0;
}

int Shortcut_RemoveIcon(HWND bar, int command) {
  ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r) return -1;
  int at = -1;
  for (int i = 0; i < r->count && at == -1; ++i) {
    if (r->icons[i].command == command) at = i;
  }
  // A command without an icon counts as success; Shortcut_Destroy relies on this when it tries
  // slot after slot.
  if (at == -1) return 0;
  HWND button = r->icons[at].button;
  --r->count;
  // Closes the gap: with 5 icons and at = 2, entries 3 and 4 move to 2 and 3. The remaining
  // buttons keep their old places on screen until the next layout.
  for (int i = at; i < r->count; ++i) r->icons[i] = r->icons[i + 1];
  if (IsWindow(button)) DestroyWindow(button);
  if (!ResizeIcons(r, r->count)) {
    DropIcons(r);
    return -1;
  }
  return 0;
}

int Shortcut_EnableCommand(HWND bar, int command, int enable, int set, int position) {
  // The table is written even when the bar has no record or no icon for the command. A set or
  // position out of range skips only this write.
  if ((set == SHORTCUT_SET_SEASON || set == SHORTCUT_SET_MATCH) && position >= 0 && position < SHORTCUT_SLOTS) {
    ShortcutEnableTable[set - 1][position] = static_cast<std::uint8_t>(enable ? 1 : 0);
  }
  ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r) return -1;
  for (int i = 0; i < r->count; ++i) {
    if (r->icons[i].command != command) continue;
    EnableWindow(r->icons[i].button, enable ? TRUE : FALSE);
    break;
  }
  return 0;
}

void Shortcut_Destroy() {
  const SystemRecord& sys = Game_State().system;
  const bool match = MatchSetInForce();
  for (int i = 0; i < SHORTCUT_SLOTS; ++i) {
    const int k = match ? sys.match_commands[i] : sys.season_commands[i];
    // Slot numbers come from the save file: one outside the catalogue is an
    // empty slot.
    const ShortcutCatalogueEntry* entry = Shortcut_CatalogueEntry(match ? SHORTCUT_SET_MATCH : SHORTCUT_SET_SEASON, k);
    // Icons are found through the slots and the set in force now, not by emptying the array. Code
    // that changes either must therefore call this before the change to get the old icons removed.
    if (entry) Shortcut_RemoveIcon(ShortcutBar, entry->command);
  }
}

int Shortcut_Build(int side) {
  Shortcut_Destroy();
  const SystemRecord& sys = Game_State().system;
  auto add = [](int set, int k) {
    if (const ShortcutCatalogueEntry* e = Shortcut_CatalogueEntry(set, k)) {
      Shortcut_AddIcon(ShortcutBar, reinterpret_cast<LONG_PTR>(ShortcutBar), e->command, e->picture, e->picture,
                       e->picture);
    }
  };
  if (MatchSetInForce()) {
    // Two passes fix the order: commands of the side come first, those shared by both sides after
    // them. For side 1, slots holding 45, 3 and 25 give the icons 3 and 45, and 25 is left out.
    const int first = side == 1 ? 1 : 23;
    const int last = side == 1 ? 22 : 40;
    for (int i = 0; i < SHORTCUT_SLOTS; ++i) {
      const int k = sys.match_commands[i];
      if (k >= first && k <= last) add(SHORTCUT_SET_MATCH, k);
    }
    for (int i = 0; i < SHORTCUT_SLOTS; ++i) {
      const int k = sys.match_commands[i];
      if (k >= 41 && k <= 55) add(SHORTCUT_SET_MATCH, k);
    }
  } else {
    for (int i = 0; i < SHORTCUT_SLOTS; ++i) add(SHORTCUT_SET_SEASON, sys.season_commands[i]);
  }
  // The icons must exist before their enable state can be copied, and the frame is laid out last,
  // when the number of icons is final.
  Shortcut_SyncWithMenu();
  if (MainFrame.frame) Frame_Relayout(MainFrame.frame, 1);
  return 0;
}

void Shortcut_SyncWithMenu() {
  const int mode = Menu_GetMode();
  const Group* groups = nullptr;
  int positions = 0;
  switch (mode) {
    case 0:
      groups = kSeasonGroups;
      positions = 7;
      break;
    case 1:
      groups = kBattingGroups;
      positions = 8;
      break;
    case 2:
      groups = kFieldingGroups;
      positions = 8;
      break;
    default:
      return;
  }
  const int set = mode == 0 ? SHORTCUT_SET_SEASON : SHORTCUT_SET_MATCH;
  for (int p = 0; p < positions; ++p) {
    const Group g = groups[p];
    if (g.first == 0) continue;
    HWND button = MainFrame.frame ? GetDlgItem(MainFrame.frame, Menu_ButtonIdOfMode(mode, p)) : nullptr;
    if (button) {
      // The group is first enabled as a whole, then disabled again if its menu button is. In mode
      // 0, position 1 covers numbers 2 to 6, whose bytes are at positions 1 to 5. Entries are used
      // without a null check, so the groups must stay within the catalogue.
      for (int k = g.first; k <= g.last; ++k) {
        Shortcut_EnableCommand(ShortcutBar, Shortcut_CatalogueEntry(set, k)->command, 1, set, k - 1);
      }
      if (IconWnd_IsDisabled(button)) {
        for (int k = g.first; k <= g.last; ++k) {
          Shortcut_EnableCommand(ShortcutBar, Shortcut_CatalogueEntry(set, k)->command, 0, set, k - 1);
        }
        continue;
      }
    }
    // Season position 0 takes its state from the menu button alone; no menu item is looked up for
    // it.
    if (mode == 0 && p == 0) continue;
    for (int k = g.first; k <= g.last; ++k) {
      const int command = Shortcut_CatalogueEntry(set, k)->command;
      MenuItemData item;
      // A command not found in the menu keeps the state it had from the group step.
      if (MenuWnd_GetItem(MenuWindow, p, command, 0, &item) != 0) continue;
      Shortcut_EnableCommand(ShortcutBar, command, (item.flags & MENU_ITEM_DISABLED) ? 0 : 1, set, k - 1);
    }
  }
}

int Shortcut_LayoutIcons(HWND bar) {
  ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r) return -1;
  RECT rc;
  GetClientRect(bar, &rc);
  // With no width there is nothing to arrange, so the icons keep their places.
  if (rc.right - rc.left != 0) {
    const int per_row = PerRow(rc.right - rc.left);
    for (int i = 0; i < r->count; ++i) {
      SetWindowPos(r->icons[i].button, nullptr, r->docked * SHORTCUT_HANDLE + (i % per_row) * SHORTCUT_ICON,
                   (i / per_row) * SHORTCUT_ICON, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  r->last_client = rc;
  return 0;
}

int Shortcut_GetCount(HWND bar, int* count) {
  const ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r || !count) return -1;
  *count = r->count;
  return 0;
}

int Shortcut_GetDocked(HWND bar, int* docked) {
  const ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r || !docked) return -1;
  *docked = r->docked;
  return 0;
}

int Shortcut_SetDocked(HWND bar, int docked) {
  ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r) return -1;
  // Must be 0 or 1, since the layout multiplies the handle width by it.
  r->docked = docked;
  return 0;
}

int Shortcut_GetNoToggle(HWND bar, int* flag) {
  const ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r || !flag) return -1;
  *flag = r->no_toggle;
  return 0;
}

int Shortcut_SetNoToggle(HWND bar, int flag) {
  ShortcutBarRecord* r = Shortcut_Record(bar);
  if (!r) return -1;
  r->no_toggle = flag;
  return 0;
}

int Shortcut_ToggleDock(HWND bar) {
  ShortcutBarRecord* r = Shortcut_Record(bar);
  HWND main = MainFrame.frame;
  if (!r || !main) return -1;
  if (r->docked) {
    RECT wr;
    GetWindowRect(bar, &wr);
    // Rounded down to whole icons: a bar of 972 by 96 becomes 960 by 96, in a frame of 964 by 121.
    // The frame is created before anything else changes, so a failure leaves the bar docked.
    const int w = (wr.right - wr.left) / SHORTCUT_ICON * SHORTCUT_ICON;
    const int h = (wr.bottom - wr.top) / SHORTCUT_ICON * SHORTCUT_ICON;
    WindowHolder holder;
    if (Frame_Create(&holder, Sj("ポップアップウィンドウ－ショートカット"), WS_POPUP, 0x140000, FRAME_PICTURE_ACTIVE,
                     FRAME_PICTURE_INACTIVE, wr.left, wr.top, w + 4, h + 25, main, 0, 255) != 0) {
      return -1;
    }
    const int n = r->count;
    // The smallest size holds one icon (48 + 4 by 48 + 25); the largest has room for the icons in
    // a single row or a single column.
    Frame_SetSizeLimits(holder.frame, 52, 73, n * SHORTCUT_ICON + 4, n * SHORTCUT_ICON + 25);
    SetParent(bar, holder.frame);
    Frame_SetShortcutDocked(main, 0, 1);
    Frame_SetShortcutDocked(holder.frame, 1, 1);
    Frame_PlaceShortcutBar(holder.frame);
    r->docked = 0;
    // Placing the bar may already have arranged the icons under the old docked value, so they are
    // arranged again now that the handle offset is gone.
    Shortcut_LayoutIcons(bar);
  } else {
    HWND floating = GetParent(bar);
    ShowWindow(bar, SW_HIDE);
    // The bar must leave the floating frame before that frame is destroyed. Destroying a parent
    // destroys its children, and the bar's WM_DESTROY would free the record still used below.
    SetParent(bar, main);
    Frame_SetShortcutDocked(main, 1, 1);
    Frame_PlaceShortcutBar(main);
    if (floating && floating != main) DestroyWindow(floating);
    r->docked = 1;
    Shortcut_LayoutIcons(bar);
  }
  ShowWindow(bar, SW_SHOW);
  return 0;
}
