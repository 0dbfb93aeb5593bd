// Menus: pop-up menu objects, their items, and TrackPopupMenu, a modal
// loop over a pop-up window of the layer ("#32768"). The loop takes the
// keyboard and the mouse while it runs: a click outside the pop-up (or a
// button-down message posted to another window) closes it and is left in
// the queue, so the window under the click still gets it afterwards.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/handles.h"
#include "platform/window_internal.h"

namespace platform::ctl {
namespace {

// One entry of a menu. An item with MF_POPUP uses submenu and leaves id at 0; other items use id.
// For owner-drawn items data carries the owner's value and text stays empty.
struct MenuItem {
  UINT flags = 0;  // MF_ type and state bits
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;
  ULONG_PTR data = 0;
  RECT rect{};  // in the pop-up window while it is shown
};

struct MenuObject {
  std::vector<MenuItem> items;
  bool popup = true;
};

// Menus are reached by handle. Code that sends messages looks the handle up again afterwards,
// because a handler may have destroyed the menu.
HandleTable<MenuObject>& Menus() {
  static HandleTable<MenuObject> t(HandleKind::Menu);
  return t;
}

MenuObject* GetMenu(HMENU h) { return Menus().Get(h); }

// The item at a position or with a command id (searched through
// sub-menus too, as Windows does). Returns the menu holding it and the index.
bool FindItem(HMENU h, UINT item, UINT flags, MenuObject** menu_out, std::size_t* index_out) {
  MenuObject* m = GetMenu(h);
  if (!m) return false;
  // A position counts only within this menu; sub-menus are not entered.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return false;
    *menu_out = m;
    *index_out = item;
    return true;
  }
  // This menu's own items are tried before any sub-menu, so of two equal ids the one nearer the
  // top wins here. Sub-menu entries are passed over because they carry no command id.
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    if (!(m->items[i].flags & MF_POPUP) && m->items[i].id == item) {
      *menu_out = m;
      *index_out = i;
      return true;
    }
  }
  for (auto& it : m->items) {
    if ((it.flags & MF_POPUP) && FindItem(it.submenu, item, flags, menu_out, index_out)) return true;
  }
  return false;
}

MenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR item) {
  MenuItem it;
  // MF_BYPOSITION only says how the caller named the place, so it is not kept as a property of the
  // item.
  it.flags = flags & ~(MF_BYPOSITION);
  // The id argument has two meanings: with MF_POPUP it is the handle of the sub-menu, otherwise
  // the command id.
  if (flags & MF_POPUP) {
    it.submenu = reinterpret_cast<HMENU>(id);
  } else {
    it.id = static_cast<UINT>(id);
  }
  // For an owner-drawn item the last argument is an opaque value, not a string, so it is stored as
  // it is and not read.
  if (flags & MF_OWNERDRAW) {
    it.data = reinterpret_cast<ULONG_PTR>(item);
  } else if (!(flags & MF_SEPARATOR) && item) {
    it.text = item;
  }
  return it;
}

// ---- The tracking loop

constexpr int kBorder = 3;

// State of one running menu loop. selected is an index into the menu's items, or -1 for none.
// Handlers set done to end the loop; chosen tells a picked command from a menu that was just
// closed.
struct Track {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  HWND window = nullptr;
  int selected = -1;
  bool done = false;
  bool chosen = false;
  UINT chosen_id = 0;
};
// Points at the Track on the stack of TrackPopupMenu while its loop runs, and is null otherwise.
// PaintMenu and EndMenu reach the loop through it.
Track* g_track = nullptr;

bool Enabled(const MenuItem& it) { return !(it.flags & (MF_GRAYED | MF_DISABLED)) && !(it.flags & MF_SEPARATOR); }

void InvalidateItem(Track& t, int index) {
  MenuObject* m = GetMenu(t.menu);
  // The index may be -1 for no selection, or out of date if the owner removed items, so both are
  // ignored here.
  if (!m || index < 0 || index >= static_cast<int>(m->items.size())) return;
  InvalidateRect(t.window, &m->items[static_cast<std::size_t>(index)].rect, FALSE);
}

// Moves the highlight and tells the owner. The index must be -1 or a real position, since it is
// used below without a range check; callers see to that.
void Select(Track& t, int index, bool by_mouse) {
  // Mouse moves within one item stop here, so the owner hears of each change once.
  if (t.selected == index) return;
  InvalidateItem(t, t.selected);
  t.selected = index;
  InvalidateItem(t, index);
  MenuObject* m = GetMenu(t.menu);
  if (m && index >= 0) {
    const MenuItem& it = m->items[static_cast<std::size_t>(index)];
    const UINT state = (it.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP)) |
                       MF_HILITE | (by_mouse ? MF_MOUSESELECT : 0);
    // The owner gets the position for an item that opens a sub-menu and the command id for any
    // other.
    const UINT id = (it.flags & MF_POPUP) ? static_cast<UINT>(index) : it.id;
    SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(state)),
                 reinterpret_cast<LPARAM>(t.menu));
  }
  // The owner's handler may have closed the window, hence the test. Painting at once shows the
  // highlight without waiting for a paint message.
  if (IsWindow(t.window)) UpdateWindow(t.window);
}

// Relies on the rectangles Layout stored, in client coordinates. PtInRect leaves out the right and
// bottom edges, so a point on the line between two items belongs to the lower one.
int ItemAt(Track& t, POINT client) {
  MenuObject* m = GetMenu(t.menu);
  if (!m) return -1;
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    if (PtInRect(&m->items[i].rect, client)) return static_cast<int>(i);
  }
  return -1;
}

// Records the choice and lets the loop end by itself. An index of -1, a greyed item, a separator
// or a sub-menu entry is ignored, so the menu stays open.
void Choose(Track& t, int index) {
  MenuObject* m = GetMenu(t.menu);
  if (!m || index < 0 || index >= static_cast<int>(m->items.size())) return;
  const MenuItem& it = m->items[static_cast<std::size_t>(index)];
  if (!Enabled(it) || (it.flags & MF_POPUP)) return;
  t.chosen = true;
  t.chosen_id = it.id;
  t.done = true;
}

void MoveSelection(Track& t, int step) {
  MenuObject* m = GetMenu(t.menu);
  if (!m || m->items.empty()) return;
  const int n = static_cast<int>(m->items.size());
  int i = t.selected;
  // At most n steps, so a menu made only of separators ends the search with the selection
  // unchanged. Greyed items do take the highlight.
  for (int k = 0; k < n; ++k) {
    // Adding n keeps the remainder from going negative. With 3 items, up from 0 gives (0 - 1 + 3)
    // % 3 = 2 and down from 2 gives 0. With nothing selected, down starts at the first item and up
    // at the last.
    i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    if (!(m->items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR)) {
      Select(t, i, false);
      return;
    }
  }
}

void PaintMenu(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  Track* t = g_track;
  RECT client;
  GetClientRect(hwnd, &client);
  MenuObject* m = t ? GetMenu(t->menu) : nullptr;
  FillSolid(dc, client, SysColor(COLOR_MENU));
  DrawEdge3D(dc, client, false);
  if (m) {
    HGDIOBJ old_font = SelectObject(dc, DefaultFont());
    for (std::size_t i = 0; i < m->items.size(); ++i) {
      // A copy, because the owner's WM_DRAWITEM handler may change the menu while the item is
      // being drawn.
      const MenuItem it = m->items[i];
      RECT inter;
      if (!IntersectRect(&inter, &it.rect, &ps.rcPaint)) continue;
      const bool sel = t->selected == static_cast<int>(i);
      if (it.flags & MF_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = it.id;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (sel ? ODS_SELECTED : 0) | ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                        ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0);
        // For a menu this field carries the menu handle rather than a window.
        dis.hwndItem = reinterpret_cast<HWND>(t->menu);
        dis.hDC = dc;
        dis.rcItem = it.rect;
        dis.itemData = it.data;
        SendMessageA(t->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        // The handler may have destroyed the menu. Leaving the loop still reaches the code that
        // restores the font and ends the paint.
        if (!GetMenu(t->menu)) break;
        m = GetMenu(t->menu);
        continue;
      }
      if (it.flags & MF_SEPARATOR) {
        // Two one-pixel lines, dark over light, look like a groove. For an item from 10 to 18, y
        // is 13, so rows 13 and 14 are filled.
        const int y = (it.rect.top + it.rect.bottom) / 2 - 1;
        FillSolid(dc, RECT{it.rect.left + 1, y, it.rect.right - 1, y + 1}, SysColor(COLOR_3DSHADOW));
        FillSolid(dc, RECT{it.rect.left + 1, y + 1, it.rect.right - 1, y + 2}, SysColor(COLOR_3DHIGHLIGHT));
        continue;
      }
      const bool grey = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
      FillSolid(dc, it.rect, sel ? SysColor(COLOR_HIGHLIGHT) : SysColor(COLOR_MENU));
      SetBkMode(dc, TRANSPARENT);
      RECT tr{it.rect.left + kMenuCheckWidth + 4, it.rect.top, it.rect.right - 4, it.rect.bottom};
      // Greyed text gets a light copy one pixel down and right, and the grey text goes over it for
      // an engraved look. On the highlight bar the light copy is left out.
      if (grey && !sel) {
        SetTextColor(dc, SysColor(COLOR_3DHIGHLIGHT));
        RECT sh = tr;
        OffsetRect(&sh, 1, 1);
        DrawTextA(dc, it.text.c_str(), -1, &sh, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
      }
      SetTextColor(dc, grey ? SysColor(COLOR_GRAYTEXT) : sel ? SysColor(COLOR_HIGHLIGHTTEXT) : SysColor(COLOR_MENUTEXT));
      DrawTextA(dc, it.text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
      if (it.flags & MF_CHECKED) {
        const COLORREF c = sel ? SysColor(COLOR_HIGHLIGHTTEXT) : SysColor(COLOR_MENUTEXT);
        const int cx = it.rect.left + 4;
        const int cy = (it.rect.top + it.rect.bottom) / 2;
        // The check mark is drawn in columns three pixels high. These three step down by one pixel
        // each, and the next four climb back up, which makes a tick seven pixels wide.
        for (int k = 0; k < 3; ++k) FillSolid(dc, RECT{cx + k, cy + k - 1, cx + k + 1, cy + k + 2}, c);
        for (int k = 0; k < 4; ++k) FillSolid(dc, RECT{cx + 3 + k, cy + 1 - k, cx + 4 + k, cy + 4 - k}, c);
      }
    }
    SelectObject(dc, old_font);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MenuWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT:
      PaintMenu(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background is erased. PaintMenu fills the client area itself, so erasing first
      // would only flicker.
      return 1;
    case WM_MOUSEACTIVATE:
      // A click on the menu must not take activation away from the owner's window.
      return MA_NOACTIVATE;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// Sizes every item (asking the owner for owner-drawn ones) and gives the
// size of the pop-up window.
SIZE Layout(Track& t) {
  MenuObject* m = GetMenu(t.menu);
  if (!m) return SIZE{0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, DefaultFont());
  const int text_h = FontHeight(DefaultFont());
  std::vector<SIZE> sizes;
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    // Copied because the WM_MEASUREITEM handler may change the items while this one is in use.
    MenuItem it = m->items[i];
    SIZE s{0, 0};
    if (it.flags & MF_OWNERDRAW) {
      MEASUREITEMSTRUCT mis{};
      mis.CtlType = ODT_MENU;
      mis.itemID = it.id;
      mis.itemData = it.data;
      SendMessageA(t.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      // The check-mark cell is added to the width the owner asks for.
      s.cx = static_cast<LONG>(mis.itemWidth) + kMenuCheckWidth - 1;
      s.cy = static_cast<LONG>(mis.itemHeight);
    } else if (it.flags & MF_SEPARATOR) {
      s.cy = 8;
    } else {
      s.cx = TextWidth(dc, it.text.c_str(), static_cast<int>(it.text.size())) + 2 * kMenuCheckWidth + 8;
      // Room above and below the text, with a floor: a font 13 high gives 19, and one 10 high
      // gives 18 rather than 16.
      s.cy = std::max(text_h + 6, 18);
    }
    sizes.push_back(s);
    // Looks the menu up again after each item, since the owner may have destroyed it while
    // measuring. The break still lets the font and the DC be released.
    if (!(m = GetMenu(t.menu))) break;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  if (!m) return SIZE{0, 0};
  int width = 0;
  for (const SIZE& s : sizes) width = std::max<int>(width, s.cx);
  int y = kBorder;
  // Bounded by both lists, because the owner may have added or removed items during measuring.
  // Items 18, 8 and 18 high start at 3, 21 and 29 and end at 47, so the window is 50 high.
  for (std::size_t i = 0; i < m->items.size() && i < sizes.size(); ++i) {
    m->items[i].rect = RECT{kBorder, y, kBorder + width, y + sizes[i].cy};
    y += sizes[i].cy;
  }
  return SIZE{width + 2 * kBorder, y + kBorder};
}

bool IsKeyboard(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }
// Covers the non-client messages as well, so that presses on a title bar or frame are also seen by
// the loop.
bool IsMouse(UINT msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}
// Second half of peek-then-take: the loop looks at a message without removing it, and comes here
// only once it has decided not to leave it queued. The filter is the message number, with no
// window given.
void TakeMessage(const MSG& peeked, MSG* out) {
  PeekMessageA(out, nullptr, peeked.message, peeked.message, PM_REMOVE);
}

void OnKey(Track& t, const MSG& m) {
  if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
    switch (m.wParam) {
      case VK_ESCAPE:
        t.done = true;
        return;
      case VK_UP:
        MoveSelection(t, -1);
        return;
      case VK_DOWN:
        MoveSelection(t, 1);
        return;
      case VK_RETURN:
        if (t.selected >= 0) Choose(t, t.selected);
        return;
      default:
        // Turns the key into a WM_CHAR, which the loop picks up on a later pass and hands to the
        // branch below.
        TranslateMessage(&m);
        return;
    }
  }
  if (m.message == WM_CHAR) {
    // Character keys are left to the owner. The high word of its answer is the action and the low
    // word an item position: 0x00020002 means MNC_EXECUTE on the third item. Other actions do
    // nothing.
    const LRESULT r = SendMessageA(t.owner, WM_MENUCHAR, MAKEWPARAM(static_cast<WORD>(m.wParam & 0xFF), MF_POPUP),
                                   reinterpret_cast<LPARAM>(t.menu));
    const WORD action = HIWORD(static_cast<DWORD>(r));
    const int pos = LOWORD(static_cast<DWORD>(r));
    if (action == MNC_CLOSE) {
      t.done = true;
    } else if (action == MNC_EXECUTE) {
      // The position needs no check here because Choose makes its own.
      Choose(t, pos);
    } else if (action == MNC_SELECT) {
      // An answer naming no item (0xFFFF: nothing found) selects nothing.
      MenuObject* menu = GetMenu(t.menu);
      // Select indexes the items directly, so the position must be checked first.
      if (menu && pos < static_cast<int>(menu->items.size())) Select(t, pos, false);
    }
  }
}

void OnMouse(Track& t, const MSG& m, UINT flags) {
  // Uses the screen position from the message rather than lParam, whose meaning differs between
  // client and non-client messages.
  POINT pt = m.pt;
  ScreenToClient(t.window, &pt);
  const int index = ItemAt(t, pt);
  switch (m.message) {
    case WM_MOUSEMOVE:
      Select(t, index, true);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      // A press only highlights; the release chooses. So the button can go down on one item and
      // come up on another, and the latter counts.
      Select(t, index, true);
      break;
    case WM_LBUTTONUP:
      Choose(t, index);
      break;
    case WM_RBUTTONUP:
      // The right button chooses only if the caller asked for it with TPM_RIGHTBUTTON.
      if (flags & TPM_RIGHTBUTTON) Choose(t, index);
      break;
    default:
      break;
  }
}

}  // namespace

// TrackPopupMenu creates its window from this class, so the class must be registered before the
// first menu is shown.
ATOM RegisterMenuWindow() {
  return RegisterClassOf("#32768", MenuWndProc, CS_SAVEBITS, nullptr, nullptr);
}

bool MenuLoopActive() { return g_track != nullptr; }

}  // namespace platform::ctl

namespace ctl = platform::ctl;

HMENU WINAPI CreatePopupMenu() { return ctl::Menus().Add<HMENU>(std::make_unique<ctl::MenuObject>()); }

HMENU WINAPI CreateMenu() {
  auto m = std::make_unique<ctl::MenuObject>();
  m->popup = false;
  return ctl::Menus().Add<HMENU>(std::move(m));
}

BOOL WINAPI IsMenu(HMENU menu) { return ctl::GetMenu(menu) ? TRUE : FALSE; }

BOOL WINAPI DestroyMenu(HMENU menu) {
  // The menu leaves the table before its sub-menus are visited, so one that leads back to it finds
  // no entry and the recursion ends.
  auto m = ctl::Menus().Remove(menu);
  if (!m) return FALSE;
  for (auto& it : m->items) {
    // A menu owns the sub-menus attached to it. Their handles are dead after this, too.
    if (it.flags & MF_POPUP) DestroyMenu(it.submenu);
  }
  return TRUE;
}

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR item) {
  ctl::MenuObject* m = ctl::GetMenu(menu);
  if (!m) return FALSE;
  m->items.push_back(ctl::MakeItem(flags, id, item));
  return TRUE;
}

BOOL WINAPI InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item) {
  ctl::MenuObject* m = ctl::GetMenu(menu);
  if (!m) return FALSE;
  // The default is the end of the menu, which also serves a command id that was not found.
  std::size_t index = m->items.size();
  if (flags & MF_BYPOSITION) {
    // Position 0xFFFFFFFF means append. Larger positions are cut to the end: 9 in a menu of 3
    // items becomes 3.
    if (position != 0xFFFFFFFFu) index = std::min<std::size_t>(position, m->items.size());
  } else {
    ctl::MenuObject* holder = nullptr;
    std::size_t at = 0;
    if (ctl::FindItem(menu, position, flags, &holder, &at)) {
      // The new item goes before the one found, in the menu that holds it, which may be a sub-menu
      // of the one passed in.
      holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(at), ctl::MakeItem(flags, id, item));
      return TRUE;
    }
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(index), ctl::MakeItem(flags, id, item));
  return TRUE;
}

BOOL WINAPI ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR item) {
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, position, flags, &holder, &at)) return FALSE;
  // The item is replaced whole, so a check mark or greyed state is lost unless the caller passes
  // it again in flags.
  holder->items[at] = ctl::MakeItem(flags, id, item);
  return TRUE;
}

BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags) {
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, position, flags, &holder, &at)) return FALSE;
  // Only detaches the item. A sub-menu it opened stays alive and is the caller's to destroy or
  // attach again; DeleteMenu destroys it.
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(at));
  return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) {
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, position, flags, &holder, &at)) return FALSE;
  // Copied because erase destroys the item, and its sub-menu handle is needed afterwards.
  const ctl::MenuItem it = holder->items[at];
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(at));
  if (it.flags & MF_POPUP) DestroyMenu(it.submenu);
  return TRUE;
}

int WINAPI GetMenuItemCount(HMENU menu) {
  ctl::MenuObject* m = ctl::GetMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int position) {
  ctl::MenuObject* m = ctl::GetMenu(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0xFFFFFFFFu;
  const ctl::MenuItem& it = m->items[static_cast<std::size_t>(position)];
  // An entry that opens a sub-menu has no command id, so it gets the same answer as a bad
  // position.
  return (it.flags & MF_POPUP) ? 0xFFFFFFFFu : it.id;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, item, flags, &holder, &at)) return 0xFFFFFFFFu;
  return holder->items[at].flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW | MF_HILITE);
}

BOOL WINAPI GetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, MENUITEMINFOA* info) {
  if (!info) return FALSE;
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND, &holder, &at)) return FALSE;
  const ctl::MenuItem& it = holder->items[at];
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.flags & (MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP);
  if (info->fMask & MIIM_STATE) info->fState = it.flags & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE);
  if (info->fMask & MIIM_ID) info->wID = it.id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it.submenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = it.data;
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    // cch goes in as the buffer size and comes back as a length. With no buffer it is the full
    // text length without the closing zero, so a caller can ask first, allocate one byte more and
    // call again.
    if (info->dwTypeData && info->cch > 0) {
      info->cch = static_cast<UINT>(ctl::CopyBounded(it.text, info->dwTypeData, info->cch));
    } else {
      info->cch = static_cast<UINT>(it.text.size());
    }
  }
  return TRUE;
}

BOOL WINAPI SetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, const MENUITEMINFOA* info) {
  if (!info) return FALSE;
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND, &holder, &at)) return FALSE;
  ctl::MenuItem& it = holder->items[at];
  // The type is set before the text is looked at, since the last step tests MF_OWNERDRAW. One call
  // can thus turn an owner-drawn item into a text item and give it its string.
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) {
    it.flags = (it.flags & ~(MF_OWNERDRAW | MF_SEPARATOR | MF_BITMAP)) | (info->fType & (MF_OWNERDRAW | MF_SEPARATOR));
  }
  if (info->fMask & MIIM_STATE) it.flags = (it.flags & ~(MFS_GRAYED | MFS_CHECKED)) | (info->fState & (MFS_GRAYED | MFS_CHECKED));
  if (info->fMask & MIIM_ID) it.id = info->wID;
  if (info->fMask & MIIM_DATA) it.data = info->dwItemData;
  if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) && info->dwTypeData && !(it.flags & MF_OWNERDRAW)) it.text = info->dwTypeData;
  return TRUE;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check) {
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  // check has two jobs: its MF_BYPOSITION bit decides how item is looked up, and its MF_CHECKED
  // bit is the new state.
  if (!ctl::FindItem(menu, item, check, &holder, &at)) return 0xFFFFFFFFu;
  ctl::MenuItem& it = holder->items[at];
  const DWORD previous = it.flags & MF_CHECKED;
  it.flags = (it.flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, item, enable, &holder, &at)) return -1;
  ctl::MenuItem& it = holder->items[at];
  const BOOL previous = static_cast<BOOL>(it.flags & (MF_GRAYED | MF_DISABLED));
  // MF_ENABLED is zero, so passing it just clears both bits. The earlier state is returned, and -1
  // stands for an item that was not found.
  it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  ctl::MenuObject* holder = nullptr;
  std::size_t at = 0;
  if (!ctl::FindItem(menu, item, flags, &holder, &at)) return 0;
  const std::string& text = holder->items[at].text;
  // Without a usable buffer the full length is returned, so a caller can find the size it needs.
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  return ctl::CopyBounded(text, buffer, static_cast<std::size_t>(size));
}

BOOL WINAPI EndMenu() {
  if (!ctl::g_track) return FALSE;
  // Only marks the loop as finished. TrackPopupMenu sees it when the handler that called this
  // returns, and does the closing itself.
  ctl::g_track->done = true;
  return TRUE;
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  // One loop at a time: while g_track is set, a second call returns FALSE at once.
  if (!ctl::GetMenu(menu) || !IsWindow(owner) || ctl::g_track) return FALSE;
  ctl::Track t;
  t.menu = menu;
  t.owner = owner;
  // The menu takes the mouse: a button that captured it for its press lets go.
  if (GetCapture()) ReleaseCapture();
  SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
  // The owner may fill or change the menu in this handler, so the menu is looked up and tested for
  // items only afterwards.
  SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  ctl::MenuObject* m = ctl::GetMenu(menu);
  if (!m || m->items.empty() || !IsWindow(owner)) {
    // The owner has already been told that the loop began, so it must also hear that it ended.
    if (IsWindow(owner)) SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    return FALSE;
  }
  // Set before the window exists, because PaintMenu finds the menu through it. It must be cleared
  // before returning, since t lives on this stack.
  ctl::g_track = &t;
  const SIZE size = ctl::Layout(t);
  const int desk_w = GetSystemMetrics(SM_CXSCREEN);
  const int desk_h = GetSystemMetrics(SM_CYSCREEN);
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  // Too far right slides the menu back to the edge, while too far down flips it above the point.
  // On an 800 by 600 screen, a 100 by 50 menu at 780, 580 lands at 700, 530.
  if (x + size.cx > desk_w) x = desk_w - size.cx;
  if (y + size.cy > desk_h) y = std::max<int>(0, y - size.cy);
  x = std::max(x, 0);
  y = std::max(y, 0);
  t.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "#32768", "", WS_POPUP, x, y,
                             size.cx, size.cy, owner, nullptr, nullptr, nullptr);
  if (t.window) {
    SetWindowPos(t.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(t.window);
  } else {
    // Without a window the loop is skipped, but the closing messages below still go out.
    t.done = true;
  }

  bool idle_sent = false;
  // Each pass checks the owner and the menu again, because a handler run by the last message may
  // have destroyed either.
  while (!t.done && IsWindow(owner) && ctl::GetMenu(menu)) {
    MSG m{};
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      // WM_ENTERIDLE goes out once each time the queue runs dry. The queue is then looked at again
      // before waiting, since the handler may have posted something.
      if (!idle_sent) {
        idle_sent = true;
        SendMessageA(owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(t.window));
        continue;
      }
      WaitMessage();
      continue;
    }
    idle_sent = false;
    // Left in the queue, so the program's own message loop still finds it and can end.
    if (m.message == WM_QUIT) break;
    if (ctl::IsKeyboard(m.message)) {
      MSG taken;
      ctl::TakeMessage(m, &taken);
      ctl::OnKey(t, taken);
      continue;
    }
    if (ctl::IsMouse(m.message)) {
      if (m.hwnd != t.window) {
        // A press anywhere else closes the menu and stays queued for its window.
        if (platform::wk::IsButtonDown(m.message)) break;
        MSG taken;
        ctl::TakeMessage(m, &taken);
        // Leaving the menu clears the highlight. Other mouse messages for outside windows are
        // dropped, so nothing there reacts while the menu is open.
        if (taken.message == WM_MOUSEMOVE) ctl::Select(t, -1, true);
        continue;
      }
      MSG taken;
      ctl::TakeMessage(m, &taken);
      ctl::OnMouse(t, taken, flags);
      continue;
    }
    MSG taken;
    // Everything else, such as timers and paints, is delivered as usual so that the other windows
    // keep working.
    ctl::TakeMessage(m, &taken);
    DispatchMessageA(&taken);
  }

  if (IsWindow(t.window)) DestroyWindow(t.window);
  // Cleared before the owner is told, so its handlers can already open another menu.
  ctl::g_track = nullptr;
  if (IsWindow(owner)) {
    // Flags of 0xFFFF with no menu tell the owner that the menu has closed, so it can clear a help
    // text.
    SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  if (!t.chosen) return FALSE;
  // The id is returned instead of a WM_COMMAND being posted. An item with id 0 looks the same as a
  // menu closed without a choice.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(t.chosen_id);
  // Posted, not sent, so the command runs after this call has returned to its caller.
  if (!(flags & TPM_NONOTIFY) && IsWindow(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.chosen_id), 0), 0);
  return TRUE;
}
