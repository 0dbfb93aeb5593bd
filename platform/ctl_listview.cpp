// Image lists and the list view ("SysListView32") in icon view: items
// with a label and an image, laid out left to right in rows, one
// selection, and WM_NOTIFY LVN_ITEMCHANGING (-100) then LVN_ITEMCHANGED
// (-101) for every state change; a parent answering TRUE to the first
// keeps the old state.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/controls_internal.h"
#include "platform/resources.h"

// The object behind an HIMAGELIST. The pixel vectors hold cx * cy values each, because
// ImageList_AddIcon scales an icon to that size before storing it.
struct ImageListObject {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  std::vector<std::vector<std::uint32_t>> images;  // 0xAARRGGBB, top row first
};

namespace platform::ctl {
namespace ctl_listview {
namespace {

// The set of live image lists. Handles are plain pointers, so membership is tested before one is
// dereferenced; a list destroyed while a view still refers to it then counts as having no images.
std::set<HIMAGELIST>& Lists() {
  static std::set<HIMAGELIST> s;
  return s;
}
bool Valid(HIMAGELIST l) { return l && Lists().count(l) != 0; }

struct LvItem {
  std::string text;
  // An index into the normal image list. Paint skips the picture for a negative one.
  int image = -1;
  LPARAM param = 0;
  // LVIS_ bits. Once an item is inserted they change through ChangeState alone, so that the parent
  // is asked and told.
  UINT state = 0;
};

// State of one list view window. It holds image list handles without owning them: they are not
// destroyed with the window, and Valid is asked on use because the owner may have destroyed one
// already.
struct ListView : StateBase {
  std::vector<LvItem> items;
  HIMAGELIST normal = nullptr;
  HIMAGELIST small = nullptr;
  HFONT font = nullptr;
  bool focused = false;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
HFONT FontOf(const ListView* v) { return v->font ? v->font : DefaultFont(); }

// Size of one grid cell: a fixed width, and a height for the image, a gap, two lines of label and
// a margin. An image 32 high and a font of height 12 give 32 + 6 + 24 + 6 = 68. Without a live
// image list, 32 stands in for the image height, so the grid keeps a usable size.
SIZE Cell(const ListView* v) {
  const int icon = Valid(v->normal) ? v->normal->cy : 32;
  return SIZE{76, icon + 6 + 2 * FontHeight(FontOf(v)) + 6};
}

int Columns(HWND hwnd, const ListView* v) {
  RECT r;
  GetClientRect(hwnd, &r);
  // A view narrower than one cell still has one column, which keeps the divisions in ItemRect away
  // from zero.
  return std::max(1, static_cast<int>((r.right - r.left) / Cell(v).cx));
}

// Positions are computed on demand and stored nowhere, so inserting, deleting or resizing
// rearranges the items by itself. A client width of 320 holds 4 columns of 76; item 6 is then in
// column 2 of row 1, with its left edge at 152.
RECT ItemRect(HWND hwnd, const ListView* v, int i) {
  const SIZE c = Cell(v);
  const int cols = Columns(hwnd, v);
  const int x = (i % cols) * c.cx;
  const int y = (i / cols) * c.cy;
  return RECT{x, y, x + c.cx, y + c.cy};
}

// The whole cell counts as the item, including the blank area round the image and label. The
// result is -1 when the point is in no cell.
int ItemAt(HWND hwnd, const ListView* v, POINT pt) {
  for (int i = 0; i < static_cast<int>(v->items.size()); ++i) {
    const RECT r = ItemRect(hwnd, v, i);
    if (PtInRect(&r, pt)) return i;
  }
  return -1;
}

// Changes an item's state, asking the parent first. False when refused.
bool ChangeState(HWND hwnd, int i, UINT state, UINT mask) {
  ListView* v = State<ListView>(hwnd);
  if (!v || i < 0 || i >= static_cast<int>(v->items.size())) return false;
  const UINT old_state = v->items[static_cast<std::size_t>(i)].state;
  // Bits outside the mask keep their old value. With old state 3, state 0 and mask 2 the result is
  // 1. If nothing changes, the call succeeds without troubling the parent.
  const UINT new_state = (old_state & ~mask) | (state & mask);
  if (new_state == old_state) return true;
  NMLISTVIEW nm{};
  nm.hdr.hwndFrom = hwnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  nm.hdr.code = LVN_ITEMCHANGING;
  nm.iItem = i;
  nm.uNewState = new_state;
  nm.uOldState = old_state;
  nm.uChanged = LVIF_STATE;
  nm.lParam = v->items[static_cast<std::size_t>(i)].param;
  HWND parent = GetParent(hwnd);
  if (parent && SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm))) return false;
  // The parent may have deleted items or destroyed the window while answering, so both the state
  // and the index are checked again before the write.
  if (!(v = State<ListView>(hwnd)) || i >= static_cast<int>(v->items.size())) return false;
  v->items[static_cast<std::size_t>(i)].state = new_state;
  InvalidateRect(hwnd, nullptr, TRUE);
  // The second notification reuses the same structure with a new code, and goes out after the
  // state is stored, so a parent that queries the item sees the new value.
  nm.hdr.code = LVN_ITEMCHANGED;
  if (parent) SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  return true;
}

// Makes the target the one selected and focused item; -1 clears the selection. The target must be
// -1 or a valid index, since it is used before ChangeState can check it. A target that is already
// selected ends the call with no notifications.
void SelectOnly(HWND hwnd, int target) {
  ListView* v = State<ListView>(hwnd);
  if (!v) return;
  if (target >= 0 && (v->items[static_cast<std::size_t>(target)].state & LVIS_SELECTED)) return;
  for (int i = 0; i < static_cast<int>(v->items.size()); ++i) {
    if (i == target) continue;
    // The other items are cleared before the target is set, so a parent hears the deselections
    // first. Items that have neither bit are skipped.
    if (v->items[static_cast<std::size_t>(i)].state & (LVIS_SELECTED | LVIS_FOCUSED)) {
      // When the selection is cleared with -1, the focus bit is left in place, so the arrow keys
      // can continue from the same item.
      ChangeState(hwnd, i, 0, LVIS_SELECTED | (target >= 0 ? LVIS_FOCUSED : 0));
      // Handlers run inside ChangeState and may destroy the window, hence the new lookup before
      // the loop goes on.
      if (!(v = State<ListView>(hwnd))) return;
    }
  }
  if (target >= 0) ChangeState(hwnd, target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void Paint(HWND hwnd, ListView* v) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, SysColor(COLOR_WINDOW));
  HGDIOBJ old = SelectObject(dc, FontOf(v));
  SetBkMode(dc, TRANSPARENT);
  // Without the focus a selection shows only under LVS_SHOWSELALWAYS, and then in the button face
  // colour with normal text.
  const bool show_sel = v->focused || (Style(hwnd) & LVS_SHOWSELALWAYS);
  for (int i = 0; i < static_cast<int>(v->items.size()); ++i) {
    const LvItem& it = v->items[static_cast<std::size_t>(i)];
    const RECT cell = ItemRect(hwnd, v, i);
    // Cells come in row order, so once one starts below the client area the rest do too.
    if (cell.top >= client.bottom) break;
    const int icon_w = Valid(v->normal) ? v->normal->cx : 32;
    const int icon_h = Valid(v->normal) ? v->normal->cy : 32;
    if (Valid(v->normal) && it.image >= 0) {
      // The image is centred across the cell: an image 32 wide in a cell of 76 starts 22 pixels
      // in.
      ImageList_Draw(v->normal, it.image, dc, cell.left + (cell.right - cell.left - icon_w) / 2, cell.top + 2, 0);
    }
    RECT text{cell.left + 2, cell.top + icon_h + 6, cell.right - 2, cell.bottom - 2};
    RECT calc = text;
    // DT_CALCRECT draws nothing and shrinks the copy to the wrapped label. The copy is needed
    // because the real drawing further down must still centre in the full width.
    DrawTextA(dc, it.text.c_str(), -1, &calc, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const int tw = calc.right - calc.left;
    // Places the highlight where DT_CENTER will put the label, one pixel wider on each side. The
    // label area is 72 wide, so a text of 40 starts 16 in, and the bar runs from 15 with a width
    // of 42.
    RECT back{text.left + (text.right - text.left - tw) / 2 - 1, text.top, 0, text.top + calc.bottom - calc.top};
    back.right = back.left + tw + 2;
    const bool sel = (it.state & LVIS_SELECTED) && show_sel;
    if (sel) FillSolid(dc, back, v->focused ? SysColor(COLOR_HIGHLIGHT) : SysColor(COLOR_BTNFACE));
    SetTextColor(dc, sel && v->focused ? SysColor(COLOR_HIGHLIGHTTEXT) : SysColor(COLOR_WINDOWTEXT));
    DrawTextA(dc, it.text.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// Writes just the fields that the caller's mask asks for. Text is copied into the caller's buffer
// within cchTextMax and is skipped when there is no buffer; state is limited to the bits in
// stateMask.
void FillItem(const LvItem& it, LVITEMA* out) {
  if (out->mask & LVIF_TEXT) {
    if (out->pszText && out->cchTextMax > 0) CopyBounded(it.text, out->pszText, static_cast<std::size_t>(out->cchTextMax));
  }
  if (out->mask & LVIF_IMAGE) out->iImage = it.image;
  if (out->mask & LVIF_PARAM) out->lParam = it.param;
  if (out->mask & LVIF_STATE) out->state = it.state & out->stateMask;
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ListView* v = State<ListView>(hwnd);
  if (!v && msg != WM_NCCREATE) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCREATE:
      CreateState<ListView>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      FreeState<ListView>(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(hwnd, v);
      return 0;
    case WM_SETFONT:
      v->font = reinterpret_cast<HFONT>(wparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(v->font);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      v->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Taking the focus runs other handlers at once, and one of them may destroy this window.
      if (!(v = State<ListView>(hwnd))) return 0;
      const int i = ItemAt(hwnd, v, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      // A click on empty space gives -1 here and so clears the selection.
      SelectOnly(hwnd, i);
      return 0;
    }
    case WM_KEYDOWN: {
      const int n = static_cast<int>(v->items.size());
      if (n == 0) return 0;
      int cur = -1;
      for (int i = 0; i < n; ++i) {
        // The last item with the focus bit wins if several have it; with none, cur stays -1.
        if (v->items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) cur = i;
      }
      const int cols = Columns(hwnd, v);
      int next = cur;
      switch (wparam) {
        case VK_LEFT: next = cur - 1; break;
        case VK_RIGHT: next = cur + 1; break;
        case VK_UP: next = cur - cols; break;
        // With nothing focused, Down starts at item 0, and Right gets there by -1 + 1. Left and Up
        // then give a negative index, which is ignored below.
        case VK_DOWN: next = cur < 0 ? 0 : cur + cols; break;
        case VK_HOME: next = 0; break;
        case VK_END: next = n - 1; break;
        default: return 0;
      }
      // A move that leaves the list is dropped instead of clamped: with 10 items in 4 columns,
      // Down from 7 would be 11, so the selection stays where it is.
      if (next >= 0 && next < n && next != cur) SelectOnly(hwnd, next);
      return 0;
    }
    case LVM_SETIMAGELIST: {
      // Any kind other than LVSIL_NORMAL goes to the small slot. Cell and Paint read the normal
      // one. The previous handle is returned, so the caller can still destroy it.
      HIMAGELIST previous = wparam == LVSIL_NORMAL ? v->normal : v->small;
      (wparam == LVSIL_NORMAL ? v->normal : v->small) = reinterpret_cast<HIMAGELIST>(lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(v->items.size());
    case LVM_INSERTITEMA: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lparam);
      if (!in) return -1;
      LvItem it;
      if ((in->mask & LVIF_TEXT) && in->pszText) it.text = in->pszText;
      if (in->mask & LVIF_IMAGE) it.image = in->iImage;
      if (in->mask & LVIF_PARAM) it.param = in->lParam;
      if (in->mask & LVIF_STATE) it.state = in->state & in->stateMask;
      // An index past the end appends and a negative one inserts at the front. The result tells
      // the caller where the item went.
      const int at = std::clamp(in->iItem, 0, static_cast<int>(v->items.size()));
      v->items.insert(v->items.begin() + at, it);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_DELETEITEM: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(v->items.size())) return FALSE;
      v->items.erase(v->items.begin() + i);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_DELETEALLITEMS:
      v->items.clear();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMA: {
      auto* out = reinterpret_cast<LVITEMA*>(lparam);
      if (!out || out->iItem < 0 || out->iItem >= static_cast<int>(v->items.size())) return FALSE;
      FillItem(v->items[static_cast<std::size_t>(out->iItem)], out);
      return TRUE;
    }
    case LVM_SETITEMA: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lparam);
      if (!in || in->iItem < 0 || in->iItem >= static_cast<int>(v->items.size())) return FALSE;
      LvItem& it = v->items[static_cast<std::size_t>(in->iItem)];
      if ((in->mask & LVIF_TEXT) && in->pszText) it.text = in->pszText;
      if (in->mask & LVIF_IMAGE) it.image = in->iImage;
      if (in->mask & LVIF_PARAM) it.param = in->lParam;
      InvalidateRect(hwnd, nullptr, TRUE);
      // The state change goes last: its notifications may let the parent insert or delete items,
      // which would leave the reference to this item dangling. The other fields stay changed even
      // if the parent refuses the new state.
      if (in->mask & LVIF_STATE) ChangeState(hwnd, in->iItem, in->state, in->stateMask);
      return TRUE;
    }
    case LVM_SETITEMSTATE: {
      const auto* in = reinterpret_cast<const LVITEMA*>(lparam);
      if (!in) return FALSE;
      const auto i = static_cast<INT_PTR>(wparam);
      if (i == -1) {
        for (int k = 0; k < static_cast<int>(v->items.size()); ++k) ChangeState(hwnd, k, in->state, in->stateMask);
        return TRUE;
      }
      // The range check is left to ChangeState, which returns false for a bad index just as it
      // does for a refusal.
      return ChangeState(hwnd, static_cast<int>(i), in->state, in->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE: {
      const auto i = static_cast<INT_PTR>(wparam);
      if (i < 0 || i >= static_cast<INT_PTR>(v->items.size())) return 0;
      return static_cast<LRESULT>(v->items[static_cast<std::size_t>(i)].state & static_cast<UINT>(lparam));
    }
    case LVM_GETNEXTITEM: {
      const int start = static_cast<int>(static_cast<INT_PTR>(wparam));
      const UINT flags = static_cast<UINT>(lparam);
      // The search begins after start, so -1 examines the whole list and passing back the last
      // result moves on to the next match. LVNI_SELECTED is the one flag looked at; without it,
      // the next index is returned.
      for (int i = start + 1; i < static_cast<int>(v->items.size()); ++i) {
        if (!(flags & LVNI_SELECTED) || (v->items[static_cast<std::size_t>(i)].state & LVIS_SELECTED)) return i;
      }
      return -1;
    }
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      const auto i = static_cast<INT_PTR>(wparam);
      if (!r || i < 0 || i >= static_cast<INT_PTR>(v->items.size())) return FALSE;
      *r = ItemRect(hwnd, v, static_cast<int>(i));
      return TRUE;
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace
}  // namespace ctl_listview

ATOM RegisterListView() {
  return RegisterClassOf("SysListView32", ctl_listview::ListViewProc, CS_DBLCLKS, nullptr, nullptr);
}

}  // namespace platform::ctl

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // The size field identifies the structure version, and any other size is refused before a class
  // flag is read.
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  platform::ctl::SetCommonControlsReady(init->dwICC);
  return TRUE;
}

void WINAPI InitCommonControls() { platform::ctl::SetCommonControlsReady(ICC_WIN95_CLASSES); }

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto* l = new ImageListObject();
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  // The initial count reserves room and adds no images, so a new list has a count of 0. A negative
  // count is treated as 0, since converting it to an unsigned size would ask for a huge amount.
  l->images.reserve(static_cast<std::size_t>(std::max(initial, 0)));
  platform::ctl::ctl_listview::Lists().insert(l);
  return l;
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST list) {
  if (!platform::ctl::ctl_listview::Valid(list)) return FALSE;
  // The handle leaves the set before the object is deleted, so later calls with it fail in Valid.
  // A second destroy returns FALSE for the same reason.
  platform::ctl::ctl_listview::Lists().erase(list);
  delete list;
  return TRUE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST list) {
  return platform::ctl::ctl_listview::Valid(list) ? static_cast<int>(list->images.size()) : 0;
}

// Returns the index of the new image, or -1 with the list unchanged when the handle or the icon
// cannot be used. An icon without pixels still takes up an index, as a fully transparent image.
int WINAPI ImageList_AddIcon(HIMAGELIST list, HICON icon) {
  if (!platform::ctl::ctl_listview::Valid(list)) return -1;
  platform::IconImage img;
  if (!platform::Res_GetIconImage(icon, &img)) return -1;
  std::vector<std::uint32_t> px(static_cast<std::size_t>(list->cx) * static_cast<std::size_t>(list->cy), 0);
  if (img.width > 0 && img.height > 0 && !img.argb.empty()) {
    for (int y = 0; y < list->cy; ++y) {
      for (int x = 0; x < list->cx; ++x) {
        // Scales by picking the nearest source pixel. For an icon 48 wide in a list 32 wide,
        // column 31 reads 31 * 48 / 32 = 46. As x is below cx, the source column stays below the
        // icon width; the same holds for rows.
        const int sx = x * img.width / list->cx;
        const int sy = y * img.height / list->cy;
        px[static_cast<std::size_t>(y) * static_cast<std::size_t>(list->cx) + static_cast<std::size_t>(x)] =
            img.argb[static_cast<std::size_t>(sy) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(sx)];
      }
    }
  }
  list->images.push_back(std::move(px));
  return static_cast<int>(list->images.size()) - 1;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
  if (!platform::ctl::ctl_listview::Valid(list) || index < 0 || index >= static_cast<int>(list->images.size()))
    return FALSE;
  const std::vector<std::uint32_t>& px = list->images[static_cast<std::size_t>(index)];
  for (int j = 0; j < list->cy; ++j) {
    for (int i = 0; i < list->cx; ++i) {
      const std::uint32_t p = px[static_cast<std::size_t>(j) * static_cast<std::size_t>(list->cx) + static_cast<std::size_t>(i)];
      // Alpha is a yes or no choice here, with no blending: 127 and below leaves the background,
      // 128 and above paints the pixel solid.
      if ((p >> 24) < 128) continue;
      // Pixels are stored with red in the high colour byte, while a COLORREF has red in the low
      // one, so the channels are passed one by one: 0xFF336699 becomes RGB(0x33, 0x66, 0x99).
      SetPixel(dc, x + i, y + j, RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p)));
    }
  }
  return TRUE;
}
