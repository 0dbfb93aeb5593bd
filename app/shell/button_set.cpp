/*
 * Keeps a fixed-capacity array of rectangles in order and runs hit testing, selection and painting
 * over it. ButtonSet_Create allocates the array before entries can be added, and the set owns it
 * until ButtonSet_Destroy. A click goes from the hit test through the selection change and an
 * immediate repaint to a posted WM_COMMAND; drawing is left to the caller's callback. The window
 * class at the end ties a set's lifetime to a window, from WM_CREATE to WM_DESTROY.
 */
#include "app/shell/button_set.h"

#include <algorithm>
#include <new>

#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

RECT EntryRect(const ButtonSetEntry& e) { return RECT{e.x, e.y, e.x + e.width, e.y + e.height}; }

// The right and bottom edges are outside, as in a RECT, so neighbours that touch share no pixel: x
// = 10 with width 20 takes 10 to 29, and 30 belongs to the next entry.
bool Contains(const ButtonSetEntry& e, POINT pt) {
  return pt.x >= e.x && pt.x < e.x + e.width && pt.y >= e.y && pt.y < e.y + e.height;
}

}  // namespace

// Expects a set that owns no array, since the old pointer is overwritten without being freed. A
// capacity of zero or less gives a zero-length array, which is still non-null and so does not
// count as an allocation failure.
int ButtonSet_Create(ButtonSet* set, int capacity, HWND notify) {
  if (!set) return -1;
  set->entries = new (std::nothrow) ButtonSetEntry[capacity > 0 ? capacity : 0]();
  if (!set->entries) return -1;
  set->capacity = std::max(capacity, 0);
  set->count = 0;
  set->selected = -1;
  set->notify = notify;
  return 0;
}

// With capacity and count at zero, later adds fail and the loops run empty; a second call deletes
// a null pointer, which does nothing.
int ButtonSet_Destroy(ButtonSet* set) {
  if (!set) return -1;
  delete[] set->entries;
  set->entries = nullptr;
  set->capacity = set->count = 0;
  return 0;
}

int ButtonSet_Add(ButtonSet* set, int x, int y, int width, int height, std::uint16_t command, std::uint32_t flags,
                  int value, int value2) {
  if (!set || set->count >= set->capacity) return -1;
  set->entries[set->count++] = ButtonSetEntry{x, y, width, height, command, flags, value, value2};
  return 0;
}

int ButtonSet_Remove(ButtonSet* set, int index) {
  if (!set || index < 0 || index >= set->count) return -1;
  const int last = set->count - 1;
  if (index < last) {
    // Closing the gap keeps the order, and with it the hit-test priority: removing index 1 of 4
    // moves entries 2 and 3 to 1 and 2, then clears slot 3.
    std::copy(set->entries + index + 1, set->entries + set->count, set->entries + index);
    set->entries[last] = ButtonSetEntry{};
  }
  --set->count;
  return 0;
}

int ButtonSet_GetCount(const ButtonSet* set, int* count) {
  if (!set) return -1;
  if (count) *count = set->count;
  return 0;
}

int ButtonSet_GetEntry(const ButtonSet* set, int index, ButtonSetEntry* entry) {
  if (!set) return -1;
  if (entry && index >= 0 && index < set->capacity) *entry = set->entries[index];
  return 0;
}

int ButtonSet_SetEntry(ButtonSet* set, int index, const ButtonSetEntry& entry) {
  if (!set) return -1;
  if (index >= 0 && index < set->capacity) set->entries[index] = entry;
  return 0;
}

int ButtonSet_Select(ButtonSet* set, int index, int* previous) {
  if (!set) return -1;
  if (previous) *previous = set->selected;
  set->selected = index;
  return 0;
}

int ButtonSet_GetSelected(const ButtonSet* set, int* index) {
  if (!set) return -1;
  if (index) *index = set->selected;
  return 0;
}

int ButtonSet_HitTest(const ButtonSet* set, POINT pt, RECT* out) {
  if (!set) return -1;
  for (int i = 0; i < set->count; ++i) {
    if (!Contains(set->entries[i], pt)) continue;
    if (out) *out = EntryRect(set->entries[i]);
    return i;
  }
  return -1;
}

int ButtonSet_Click(ButtonSet* set, POINT pt, HWND owner, int* index, int* previous) {
  const int hit = ButtonSet_HitTest(set, pt, nullptr);
  // A null set also ends here, because the hit test gave -1 and the flags are not read. A disabled
  // entry still hides later entries under the same point.
  if (hit < 0 || (set->entries[hit].flags & kButtonSetDisabled)) return -1;
  if (index) *index = hit;
  if (previous) *previous = set->selected;
  // The selection may be -1 or, after ButtonSet_Select or ButtonSet_Remove, past the end, so it is
  // checked before it serves as an index.
  if (set->selected >= 0 && set->selected < set->count) {
    const RECT old = EntryRect(set->entries[set->selected]);
    InvalidateRect(owner, &old, TRUE);
  }
  set->selected = hit;
  const RECT now = EntryRect(set->entries[hit]);
  InvalidateRect(owner, &now, TRUE);
  // UpdateWindow paints before it returns, so the selection has to change first for the owner's
  // paint handler to see it.
  UpdateWindow(owner);
  if (set->notify) {
    PostMessageA(set->notify, WM_COMMAND, set->entries[hit].command, reinterpret_cast<LPARAM>(owner));
  }
  return 0;
}

int ButtonSet_Paint(HDC dc, const ButtonSet* set, void* extra, ButtonSetPaintProc paint) {
  if (!set) {
    MessageBoxA(nullptr, "ERR", "ERR1", MB_OK);
    return -1;
  }
  for (int i = 0; i < set->count; ++i) {
    if (paint) paint(dc, i, i == set->selected ? 1 : 0, set->entries[i], extra);
  }
  return 0;
}

int ButtonSet_PaintOne(HDC dc, const ButtonSet* set, int index, void* extra, ButtonSetPaintProc paint) {
  if (!set) {
    MessageBoxA(nullptr, "ERR", "ERR1", MB_OK);
    return -1;
  }
  if (index < 0 || index >= set->count) return -1;
  if (paint) paint(dc, index, index == set->selected ? 1 : 0, set->entries[index], extra);
  return 0;
}

namespace {

constexpr char kBtnManageClass[] = "ZRN BTN MANAGE WINDOW";

LRESULT CALLBACK BtnManage_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: {
      auto* set = new (std::nothrow) ButtonSet{};
      if (!set) return -1;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(set));
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
      FillRect(reinterpret_cast<HDC>(wparam), &rc, grey);
      DeleteObject(grey);
      return 1;
    }
    case WM_DESTROY: {
      auto* set = reinterpret_cast<ButtonSet*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
      // The pointer is null when WM_CREATE could not allocate the set; both calls accept that.
      ButtonSet_Destroy(set);
      delete set;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

ATOM BtnManage_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = BtnManage_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kBtnManageClass;
  return RegisterClassA(&wc);
}

int BtnManage_Create(HWND* out, int x, int y, int width, int height, HWND parent, int id, int capacity, HWND notify) {
  HWND hwnd = CreateWindowExA(0, kBtnManageClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, width,
                              height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (out) *out = hwnd;
  if (!hwnd) return -1;
  // WM_CREATE has already run inside CreateWindowExA, so the set exists and lacks just its array.
  // If that allocation fails, DestroyWindow frees the set through WM_DESTROY.
  auto* set = reinterpret_cast<ButtonSet*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (ButtonSet_Create(set, capacity, notify) != 0) {
    DestroyWindow(hwnd);
    if (out) *out = nullptr;
    return -1;
  }
  ShowWindow(hwnd, SW_SHOW);
  return 0;
}
