/*
 * Opens the menu bar's pop-ups, draws their items and lets the pointer slide from button to button
 * while a menu is open. A click arrives as WM_COMMAND and OnButtonCommand runs the pop-up modally;
 * during that call the same window receives the menu and hover messages, whose handlers share the
 * tracking fields of MenuWndRecord. The chosen command is then posted to the pop-up's owner. The
 * WinList functions keep the Window pop-up in step with the open screens.
 */
#include "app/shell/menu_window.h"

#include <cstring>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/screen_table.h"
#include "app/shell/shortcut_bar.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "platform/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

HWND MenuWindow = nullptr;

namespace {

constexpr COLORREF kMenuWindowBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kMenuWindowWhite = PALETTERGB(255, 255, 255);
constexpr COLORREF kMenuWindowGrey = PALETTERGB(128, 128, 128);
constexpr COLORREF kFace = PALETTERGB(219, 219, 219);

// Null before WM_CREATE has stored the record and after WM_DESTROY has cleared it, so handlers
// that use the record test for that.
MenuWndRecord* RecordOf(HWND hwnd) {
  return reinterpret_cast<MenuWndRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

HWND ButtonAt(HWND mw, int mode, int position) {
  HWND main = GetParent(mw);
  const int id = Menu_ButtonIdOfMode(mode, position);
  return main && id ? GetDlgItem(main, id) : nullptr;
}

// The position of a window among the mode's buttons, or -1.
int PositionOf(HWND mw, int mode, HWND button) {
  if (!button) return -1;
  for (int i = 0; i < Menu_ButtonCountOfMode(mode); ++i) {
    if (ButtonAt(mw, mode, i) == button) return i;
  }
  return -1;
}

bool PopupHasItems(const MenuWndRecord* r, int position) {
  return position >= 0 && position < r->popup_count && GetMenuItemCount(r->popups[position].menu) > 0;
}

LPARAM ClientPoint(HWND w, POINT screen) {
  ScreenToClient(w, &screen);
  return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
}

// The press is queued and not sent, so the handler asking for it returns before the button sees
// it.
void PressLater(HWND button) {
  POINT pt;
  GetCursorPos(&pt);
  PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(button, pt));
}

// Every button of the mode gets its pictures and this window as notify
// window back, in the state given by state_of.
template <class StateOf>
void ReapplyButtons(HWND mw, int mode, StateOf state_of) {
  for (int i = 0; i < Menu_ButtonCountOfMode(mode); ++i) {
    HWND b = ButtonAt(mw, mode, i);
    if (!b) continue;
    const char* picture = Menu_ButtonPictureOfMode(mode, i);
    IconWnd_Change(b, ICONWND_KEEP, ICONWND_KEEP, mw, state_of(b), 1, ICONWND_KEEP, ICONWND_KIND_V12, picture,
                   picture, picture, picture);
  }
}

// TrackPopupMenu returns 0 when the pop-up is empty or dismissed, and then the button's own id is
// posted instead of an item's. That is how a button without items, such as 140 in the season, acts
// as a direct command.
LRESULT OnButtonCommand(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  MenuWndRecord* r = RecordOf(hwnd);
  if (!r || r->mode == -1) return DefWindowProcA(hwnd, WM_COMMAND, wparam, lparam);
  const int id = LOWORD(wparam);
  const int i = Menu_ButtonPosition(r->mode, id);
  if (i < 0 || i >= r->popup_count) return 0;
  // Taken as a copy because TrackPopupMenu dispatches messages while it runs, and the pop-up array
  // may move or be freed in that time.
  const MenuPopupEntry entry = r->popups[i];
  auto button = reinterpret_cast<HWND>(lparam);
  RECT rc{0, 0, 0, 0};
  GetWindowRect(button, &rc);
  const BOOL chosen = TrackPopupMenu(entry.menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, rc.left, rc.bottom, 0, hwnd, &rc);
  const int command = chosen ? static_cast<int>(chosen) : id;
  if (IsWindow(entry.owner)) PostMessageA(entry.owner, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(command)), 0);
  return 0;
}

void OnMeasureItem(MEASUREITEMSTRUCT* mis) {
  if (!mis || mis->CtlType != ODT_MENU) return;
  const auto* d = reinterpret_cast<const MenuItemData*>(mis->itemData);
  if (!d) return;
  // Two pixels are just the dark line and the light line OnDrawItem puts at rc.top and rc.bottom -
  // 1.
  mis->itemHeight = (d->flags & MENU_ITEM_SEPARATOR) ? 2 : 18;
  // A negative width would turn into a huge number in the cast to UINT.
  mis->itemWidth = static_cast<UINT>(d->width > 0 ? d->width : 0);
}

void DrawLabel(HDC dc, const char* text, RECT rc, COLORREF colour) {
  SetTextColor(dc, colour);
  DrawTextA(dc, text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

// Paints from the item's own block and the state Windows passes in. The DC is borrowed, so
// palette, background mode, text colour and font are put back before returning.
void OnDrawItem(const DRAWITEMSTRUCT* dis) {
  if (!dis || dis->CtlType != ODT_MENU) return;
  const auto* d = reinterpret_cast<const MenuItemData*>(dis->itemData);
  if (!d) return;
  HDC dc = dis->hDC;
  RECT rc = dis->rcItem;
  HPALETTE old_palette = nullptr;
  if (DisplayInfo.palette) {
    old_palette = SelectPalette(dc, DisplayInfo.palette, FALSE);
    RealizePalette(dc);
  }
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = GetTextColor(dc);
  const int check_width = GetSystemMetrics(SM_CXMENUCHECK);
  const bool some_checked = (d->flags & MENU_POPUP_CHECKED) != 0;
  const bool some_picture = (d->flags & MENU_POPUP_PICTURE) != 0;
  const bool some_flag1 = (d->flags & MENU_POPUP_FLAG1) != 0;
  // Extends the painted background past the item's rectangle; the text rectangle below gives the
  // same amount back.
  if (some_flag1) rc.right += check_width;

  if (d->flags & MENU_ITEM_SEPARATOR) {
    Draw_Line(dc, rc.left, rc.top, rc.right, rc.top, kMenuWindowBlack);
    Draw_Line(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, kMenuWindowWhite);
  } else {
    const bool header = (d->flags & MENU_ITEM_HEADER) != 0;
    const bool disabled = (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    COLORREF text = kMenuWindowBlack, back = kFace;
    // Tested first so that a header keeps the default black text: headers also carry the disabled
    // flag and would otherwise be drawn grey.
    if (header) {
    } else if (disabled) {
      text = kMenuWindowGrey;
    } else if (selected) {
      text = kMenuWindowWhite;
      back = kMenuWindowGrey;
    }
    if (!header && !disabled && selected) {
      Draw_Line(dc, rc.left, rc.top, rc.right, rc.top, kMenuWindowBlack);
      Draw_Line(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, kMenuWindowWhite);
      Draw_Box(dc, rc.left, rc.top + 1, rc.right, rc.bottom - 1, 0, back, 1, back);
    } else {
      Draw_Box(dc, rc.left, rc.top, rc.right, rc.bottom, 0, back, 1, back);
    }

    HFONT font = Font_Create(-12, 0);
    HGDIOBJ old_font = SelectObject(dc, font);
    if (d->flags & MENU_ITEM_CHECKED)
      DrawLabel(dc, Sj("⇒"), RECT{rc.left + 4, rc.top, rc.right, rc.bottom}, kMenuWindowBlack);
    if (d->flags & MENU_ITEM_PICTURE) {
      const int picture = selected && !disabled ? d->picture_hot : d->picture;
      if (picture > 0) {
        Draw_BitmapFile(dc, MAKEINTRESOURCEA(picture), BMP_FROM_RESOURCE, rc.left + (some_checked ? 16 : 0) + 4,
                        rc.top + 1, -1, -1);
      }
    }
    // The columns exist for the whole pop-up, so labels line up even on items without mark or
    // picture. With both columns the mark starts at 4, the picture at 20 and the text at 36; with
    // pictures alone they start at 4 and 20.
    RECT tr{rc.left + (some_checked ? 16 : 0) + (some_picture ? 16 : 0) + 4, rc.top, rc.right, rc.bottom};
    if (some_flag1) tr.right -= check_width;
    if (!header && disabled) {
      // The white copy, one pixel to the right, must be drawn before the grey text so that it
      // shows only as an edge.
      RECT shadow = tr;
      OffsetRect(&shadow, 1, 0);
      DrawLabel(dc, d->label, shadow, kMenuWindowWhite);
    }
    DrawLabel(dc, d->label, tr, text);
    SelectObject(dc, old_font);
    DeleteObject(font);
  }
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  if (old_palette) SelectPalette(dc, old_palette, FALSE);
}

LRESULT OnMenuChar(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  auto menu = reinterpret_cast<HMENU>(lparam);
  const char typed = static_cast<char>(LOWORD(wparam) & 0xFF);
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_ID;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    const auto* d = reinterpret_cast<const MenuItemData*>(info.dwItemData);
    if (!d) continue;
    bool found = false;
    for (std::size_t k = 0; k + 1 < sizeof d->label && d->label[k]; ++k) {
      if (cp932::IsLeadByte(static_cast<unsigned char>(d->label[k]))) {
        ++k;
        continue;
      }
      // Adding 32 turns an upper-case letter into its lower-case form: a label with &S matches a
      // typed s, 83 + 32 = 115.
      if (d->label[k] == '&' && static_cast<char>(d->label[k + 1] + 32) == typed) {
        found = true;
        break;
      }
    }
    if (!found) continue;
    // An item with this flag is run by the menu itself through its position. For the others the
    // command is posted to the main frame and the menu is told to close.
    if (d->flags & MENU_ITEM_FLAG1) return MAKELRESULT(i, MNC_EXECUTE);
    if (HWND main = GetParent(hwnd)) PostMessageA(main, WM_COMMAND, info.wID, 0);
    return MAKELRESULT(0, MNC_CLOSE);
  }
  return MAKELRESULT(0xFFFF, 3);
}

void OnInitMenuPopup(HWND hwnd, WPARAM wparam) {
  MenuWndRecord* r = RecordOf(hwnd);
  if (!r) return;
  POINT pt;
  GetCursorPos(&pt);
  r->cursor_x = pt.x;
  r->cursor_y = pt.y;
  // Only the first pop-up of a tracking session is kept. A non-null value tells OnButtonHover that
  // a menu is open.
  if (!r->first_popup) r->first_popup = reinterpret_cast<HMENU>(wparam);
  r->in_loop = 1;
  r->switching = 0;
  ReapplyButtons(hwnd, r->mode, [](HWND b) { return IconWnd_GetState(b); });
}

// Runs while the open menu waits for input and acts only when the pointer has moved since the last
// look. This is how a move onto another bar button is noticed during the menu loop.
void OnEnterIdle(HWND hwnd) {
  MenuWndRecord* r = RecordOf(hwnd);
  if (!r) return;
  POINT pt;
  GetCursorPos(&pt);
  if (pt.x == r->cursor_x && pt.y == r->cursor_y) return;
  r->cursor_x = pt.x;
  r->cursor_y = pt.y;
  HWND under = WindowFromPoint(pt);
  const int i = PositionOf(hwnd, r->mode, under);
  // A disabled or locked button has no pop-up to move to.
  if (i < 0 || IconWnd_GetState(under) == 3 || IconWnd_IsDisabled(under)) return;
  if (PopupHasItems(r, i)) {
    PressLater(under);
  } else {
    // The button under the pointer has no items to show, so the open pop-up is closed with a
    // posted Escape and the button is only highlighted. The flag must be set before the loop ends,
    // because OnExitMenuLoop reads it.
    r->switching = 1;
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
    if (r->hot_button && r->hot_button != under) IconWnd_SetState(r->hot_button, 1, 1);
    IconWnd_SetState(under, 3, 1);
  }
  r->hot_button = under;
}

void OnButtonHover(HWND hwnd, LPARAM lparam) {
  MenuWndRecord* r = RecordOf(hwnd);
  if (!r || r->in_loop != 1) return;
  auto button = reinterpret_cast<HWND>(lparam);
  POINT pt;
  GetCursorPos(&pt);
  if (pt.x == r->cursor_x && pt.y == r->cursor_y) {
    if (button != r->hot_button) IconWnd_SetState(button, 1, 1);
    return;
  }
  r->cursor_x = pt.x;
  r->cursor_y = pt.y;
  // Holds while a pop-up is open or was closed for an empty button. Moving onto a button with
  // items then presses it without a click from the user.
  if (r->first_popup || r->switching) {
    HWND previous = r->hot_button;
    r->hot_button = button;
    const int i = PositionOf(hwnd, r->mode, button);
    if (IconWnd_GetState(button) == 3 || i < 0 || i >= r->popup_count) return;
    if (PopupHasItems(r, i)) {
      if (previous) IconWnd_SetState(previous, 1, 1);
      PressLater(button);
    } else if (previous == button) {
      IconWnd_SetState(button, 3, 1);
    } else if (previous) {
      IconWnd_SetState(previous, 1, 1);
    }
    return;
  }
  IconWnd_SetState(button, 3, 1);
  for (int i = 0; i < Menu_ButtonCountOfMode(r->mode); ++i) {
    HWND b = ButtonAt(hwnd, r->mode, i);
    if (b && b != button) IconWnd_SetState(b, IconWnd_GetState(b) != 0 ? 1 : 0, 1);
  }
}

void OnExitMenuLoop(HWND hwnd) {
  MenuWndRecord* r = RecordOf(hwnd);
  if (!r) return;
  // The pop-up was closed only to move to an empty button. hot_button, in_loop and switching stay
  // set so that OnButtonHover goes on following the pointer; the full reset below would end the
  // session.
  if (r->switching) {
    r->selected_menu = nullptr;
    r->select_flags = 0;
    r->first_popup = nullptr;
    r->spare = 0;
    return;
  }
  MenuWnd_ResetButtons(hwnd);
}

void MenuWindowOnDestroy(HWND hwnd) {
  MenuWndRecord* r = RecordOf(hwnd);
  if (!r) return;
  // Must come before the user data is cleared, since MenuWnd_RemovePopup finds the record through
  // the window.
  for (int i = r->popup_count - 1; i >= 0; --i) MenuWnd_RemovePopup(hwnd, i);
  // Removing the last pop-up already destroys the heap; one is left here only if it was created
  // but no pop-up was ever added.
  if (r->heap) HeapDestroy(r->heap);
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  delete r;
  if (MenuWindow == hwnd) MenuWindow = nullptr;
}

}  // namespace

MenuWndRecord* MenuWnd_Record(HWND menu_window) {
  // The class check keeps another window's user data from being read as a MenuWndRecord.
  if (!menu_window || !Wnd_IsClass(menu_window, MENUWND_CLASS)) return nullptr;
  return RecordOf(menu_window);
}

LRESULT CALLBACK MenuWnd_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: {
      auto* r = new (std::nothrow) MenuWndRecord{};
      if (!r) return -1;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
      return 0;
    }
    case WM_DESTROY:
      MenuWindowOnDestroy(hwnd);
      return 0;
    case WM_MEASUREITEM:
      OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_DRAWITEM:
      OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_COMMAND:
      // A non-zero lparam means that a control sent the command, here a bar button.
      if (lparam) return OnButtonCommand(hwnd, wparam, lparam);
      break;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(hwnd, wparam);
      return 0;
    case WM_MENUSELECT:
      if (MenuWndRecord* r = RecordOf(hwnd)) {
        r->selected_menu = reinterpret_cast<HMENU>(lparam);
        r->select_flags = HIWORD(wparam);
      }
      return 0;
    case WM_MENUCHAR:
      return OnMenuChar(hwnd, wparam, lparam);
    case WM_ENTERIDLE:
      OnEnterIdle(hwnd);
      return 0;
    case WM_EXITMENULOOP:
      OnExitMenuLoop(hwnd);
      return 0;
    case ICONWND_HOVER:
      OnButtonHover(hwnd, lparam);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

int MenuWnd_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MenuWnd_WndProc;
  wc.hInstance = instance;
  wc.lpszClassName = MENUWND_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int MenuWnd_Create(WindowHolder* holder, HWND parent, HMENU id) {
  HWND hwnd = CreateWindowExA(0, MENUWND_CLASS, "", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, parent, id, nullptr,
                              nullptr);
  if (!hwnd) return -1;
  MenuWndRecord* r = RecordOf(hwnd);
  if (!r) {
    DestroyWindow(hwnd);
    return -1;
  }
  *r = MenuWndRecord{};
  // With -1 the window has no buttons, so the first Menu_Build finds nothing to tear down and
  // button commands go to the default handler.
  r->mode = -1;
  MenuWindow = hwnd;
  if (holder) *holder = WindowHolder{hwnd, nullptr};
  return 0;
}

// Must be called while the screen window still exists, because the class name leads to its table
// rows. Several rows may share a class, so the search goes on until one of them has an item that
// can be deleted.
void WinList_Remove(HWND screen) {
  char class_name[256] = {};
  if (!screen || GetClassNameA(screen, class_name, sizeof class_name) <= 0) return;
  const ScreenTableEntry* rows = ScreenTable();
  HMENU window_popup = nullptr;
  if (WindowListPopup != 0 && MenuMode != -1) MenuWnd_GetPopup(MenuWindow, WindowListPopup, &window_popup);
  int deleted = -1;
  for (int i = 0; i < SCREEN_TABLE_ROWS && window_popup && deleted == -1; ++i) {
    if (!rows[i].class_name || std::strcmp(rows[i].class_name, class_name) != 0) continue;
    if (MenuWnd_DeleteItem(MenuWindow, WindowListPopup, rows[i].command) == 0) deleted = rows[i].command;
  }
  // The list entry that goes is the one whose item was deleted; without a
  // Window pop-up, the first listed row of the class.
  int command = deleted;
  if (command == -1) {
    for (int i = 0; i < SCREEN_TABLE_ROWS && command == -1; ++i) {
      if (!rows[i].class_name || std::strcmp(rows[i].class_name, class_name) != 0) continue;
      for (const WindowListEntry& e : WindowList) {
        if (e.command == rows[i].command) {
          command = rows[i].command;
          break;
        }
      }
    }
  }
  if (command == -1) return;
  for (WindowListEntry& e : WindowList) {
    if (e.command != command) continue;
    e.command = -1;
    std::memset(e.title, 0, sizeof e.title);
    break;
  }
}

// Lists screens that are already open, found as framed children of the second holder's window with
// their client at control id 3. MenuWnd_AddWindowItem refuses a command already listed, so a
// filled pop-up gets no duplicates.
void WinList_AddFrames() {
  HWND base = WindowHolderBlock[1].frame;
  if (!base) return;
  const ScreenTableEntry* rows = ScreenTable();
  for (HWND f = GetWindow(base, GW_CHILD); f; f = GetWindow(f, GW_HWNDNEXT)) {
    if (!Wnd_IsClass(f, FRAME_CLASS) || !Frame_Record(f)) continue;
    HWND client = GetDlgItem(f, 3);
    char class_name[256] = {};
    if (!client || GetClassNameA(client, class_name, sizeof class_name) <= 0) continue;
    for (int i = 0; i < 56 && i < SCREEN_TABLE_ROWS; ++i) {
      if (!rows[i].class_name || std::strcmp(rows[i].class_name, class_name) != 0) continue;
      const char* title = "";
      for (const WindowListEntry& e : WindowList) {
        if (e.command == rows[i].command) {
          title = e.title;
          break;
        }
      }
      MenuWnd_AddWindowItem(rows[i].command, title);
      // Only the first table row of the class is tried, so one frame adds at most one item.
      break;
    }
  }
}
