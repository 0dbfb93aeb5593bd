// Window classes, window creation and destruction, the window tree, window
// longs and texts, and finding windows.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/gdi_seam.h"
#include "platform/win_gdi.h"
#include "platform/handles.h"
#include "platform/controls_internal.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

// Keeps windows and window classes in one shared Kernel and answers the window calls from it.
// Windows form a tree under two roots, a visible desktop and a hidden root for message-only
// windows, which the first lookup creates. A parent lists its children topmost first, and
// rectangles are relative to the parent's client area, so screen positions come from walking up
// the tree. Get turns a handle into a Window; a handler run by Send may destroy windows, so the
// handle is looked up again before the Window is used after a Send.
LRESULT CALLBACK DesktopProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(reinterpret_cast<HDC>(wparam), &r, reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_DESKTOP + 1)));
    return 1;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

// The state behind the calls here. A Window holds a raw pointer to its WndClass, so a class must
// outlive its windows; window_count is what UnregisterClassA checks for that.
struct Kernel {
  HandleTable<Window> windows{HandleKind::Window};
  // Held by unique_ptr so that a WndClass keeps its address when the vector grows; windows and
  // FindClass callers hold plain pointers to it.
  std::vector<std::unique_ptr<WndClass>> classes;
  // Class of the two roots. It is not in classes, so FindClass cannot return it and no other
  // window can be created from it.
  WndClass root_class;
  HWND desktop = nullptr;
  HWND message_root = nullptr;
  ATOM next_atom = 0xC100;
};

// A function-local static, so the state is built on first use, whichever call comes first.
Kernel& K() {
  static Kernel k;
  return k;
}

// Adds a root without going through Get: Get calls EnsureRoots, which would start over because
// desktop is still null at this point.
HWND MakeRoot(bool visible) {
  Kernel& k = K();
  auto w = std::make_unique<Window>();
  w->cls = &k.root_class;
  w->proc = DesktopProc;
  w->style = WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
  w->rect = RECT{0, 0, Desktop_Width(), Desktop_Height()};
  w->client = w->rect;
  // The plain pointer is taken before the move, because the handle exists only after Add and has
  // to be written back into the window.
  Window* raw = w.get();
  HWND h = k.windows.Add<HWND>(std::move(w));
  raw->hwnd = h;
  return h;
}

// Runs at the start of Get and of class registration, so callers need no separate start-up step. A
// set desktop handle means that both roots exist.
void EnsureRoots() {
  Kernel& k = K();
  if (k.desktop) return;
  k.root_class.name = "#32769";
  k.root_class.atom = 32769;
  k.desktop = MakeRoot(true);
  k.message_root = MakeRoot(false);
}

// Case-insensitive comparison of CP932 text: ASCII letters fold, the
// second byte of a double-byte character is compared as it is.
bool EqualNoCase(const std::string& a, const char* b) {
  // The result follows the lead byte at each step. With the bytes 83 41 against 83 61, 83 is a
  // lead byte, so 41 and 61 are compared exactly and differ; folding them as 'A' and 'a' would
  // make two different characters equal.
  const std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  bool trail = false;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (trail) {
      if (x != y) return false;
      trail = false;
      continue;
    }
    if (x != y) {
      if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
      if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
      if (x != y) return false;
    }
    // Both bytes are equal here, at least after folding, so testing x alone decides whether the
    // next byte is a second byte.
    trail = (x >= 0x81 && x <= 0x9F) || (x >= 0xE0 && x <= 0xFC);
  }
  return true;
}

// Takes either a class name or an atom passed in place of the pointer. The atom case must come
// first, since such a value is a small number and not an address that could be read.
WndClass* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  Kernel& k = K();
  if (IS_INTRESOURCE(name)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    for (auto& c : k.classes) {
      if (c->atom == atom) return c.get();
    }
    return nullptr;
  }
  for (auto& c : k.classes) {
    if (EqualNoCase(c->name, name)) return c.get();
  }
  return nullptr;
}

// Common path of both register calls. Classes are global: the instance is stored but takes no part
// in the lookup, so a second class whose name differs only in case is refused with 0.
ATOM RegisterClassCommon(const WNDCLASSEXA& wc) {
  EnsureRoots();
  if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0) return 0;
  if (IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) return 0;
  if (FindClass(wc.lpszClassName)) return 0;
  auto c = std::make_unique<WndClass>();
  c->name = wc.lpszClassName;
  c->atom = AllocAtom();
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->cls_extra = wc.cbClsExtra;
  c->wnd_extra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->icon_small = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->menu_name = wc.lpszMenuName;
  // Rounds up to whole slots: 6 extra bytes give (6 + 3) / 4 = 2 slots, reached at offsets 0 and
  // 4.
  c->extra.assign(static_cast<std::size_t>((wc.cbClsExtra + 3) / 4), 0);
  const ATOM atom = c->atom;
  K().classes.push_back(std::move(c));
  return atom;
}

// Extra bytes are kept as pointer-sized slots: byte offset i (a multiple
// of 4) names slot i / 4, so 4-byte and 8-byte offsets both work.
LONG_PTR* ExtraSlot(std::vector<LONG_PTR>& extra, int index) {
  // A negative, unaligned or too large offset gives null, which the callers turn into 0. With 8
  // extra bytes there are 2 slots, so offset 4 is accepted and offset 8 is not.
  if (index < 0 || index % 4 != 0) return nullptr;
  const std::size_t slot = static_cast<std::size_t>(index / 4);
  return slot < extra.size() ? &extra[slot] : nullptr;
}

// Climbs from the window through its ancestors, telling each parent about the original hwnd, until
// it meets a window that is not a child, one with WS_EX_NOPARENTNOTIFY, or a root. The id is read
// up front because a handler may destroy the window during the climb.
void SendParentNotify(HWND hwnd, UINT event) {
  Window* w = Get(hwnd);
  if (!w) return;
  const LONG_PTR id = w->id;
  HWND cur = hwnd;
  while (true) {
    Window* c = Get(cur);
    if (!c || !(c->style & WS_CHILD) || (c->ex_style & WS_EX_NOPARENTNOTIFY)) break;
    HWND parent = c->parent;
    if (!Get(parent) || IsRoot(parent)) break;
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(id)),
         reinterpret_cast<LPARAM>(hwnd));
    cur = parent;
  }
}

// First pass of destruction: a parent gets WM_DESTROY before its children, while the whole subtree
// still exists. FreeTree does the second pass.
void SendDestroyTree(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return;
  // Set before the message, so that a handler calling DestroyWindow on the same window gets FALSE
  // instead of starting again.
  w->destroying = true;
  Send(hwnd, WM_DESTROY, 0, 0);
  w = Get(hwnd);
  if (!w) return;
  // Iterates over a copy, because handlers may change the child list or destroy the window that
  // holds it.
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) SendDestroyTree(c);
}

// Second pass: children are freed before their parent, and each window gets WM_NCDESTROY while its
// handle is still valid. CreateWindowExA also calls it directly when WM_NCCREATE is refused, so it
// does not rely on SendDestroyTree having run.
void FreeTree(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) FreeTree(c);
  Send(hwnd, WM_NCDESTROY, 0, 0);
  w = Get(hwnd);
  if (!w) return;
  // Timers, queued messages and other references to the handle are dropped before the table entry
  // goes, so this clean-up runs while the window can still be looked up.
  KillWindowTimers(hwnd);
  PurgeWindowMessages(hwnd);
  OnWindowGone(hwnd);
  if (Window* p = Get(w->parent)) {
    auto& v = p->children;
    v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
  }
  // Owned windows that survive (owned by a window destroyed as a child)
  // lose their owner.
  K().windows.ForEach<HWND>([hwnd](HWND, Window* o) {
    if (o->owner == hwnd) o->owner = nullptr;
  });
  if (w->cls) --w->cls->window_count;
  K().windows.Remove(hwnd);
}

// Appends each child followed by its own descendants, so a window comes before the windows inside
// it.
void CollectDescendants(HWND parent, std::vector<HWND>* out) {
  Window* p = Get(parent);
  if (!p) return;
  for (HWND c : p->children) {
    out->push_back(c);
    CollectDescendants(c, out);
  }
}

// For calls where a null parent means the desktop. The result is not checked, so callers look it
// up themselves.
HWND ResolveParent(HWND parent) {
  if (parent == HWND_MESSAGE) return MessageRootHwnd();
  if (!parent) return DesktopHwnd();
  return parent;
}

}  // namespace

// ---- Shared helpers

Window* Get(HWND hwnd) {
  EnsureRoots();
  return K().windows.Get(hwnd);
}

HWND DesktopHwnd() {
  EnsureRoots();
  return K().desktop;
}

HWND MessageRootHwnd() {
  EnsureRoots();
  return K().message_root;
}

bool IsRoot(HWND hwnd) { return hwnd && (hwnd == DesktopHwnd() || hwnd == MessageRootHwnd()); }

// Also true for message-only windows, whose parent is the hidden root; TopLevelWindows lists just
// the desktop's children.
bool IsTopLevel(const Window* w) { return w && IsRoot(w->parent); }

// Climbs to the ancestor directly below a root. A root itself or an unknown handle gives null, so
// naming the desktop as the parent of a popup leaves it without an owner.
HWND RootOf(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || IsRoot(hwnd)) return nullptr;
  while (w && !IsTopLevel(w)) {
    hwnd = w->parent;
    w = Get(hwnd);
  }
  return w ? hwnd : nullptr;
}

// Sums the client offsets up to the root. A child whose client area starts at (10, 20), inside a
// top-level window whose client area starts at (104, 130), has its origin at (114, 150).
POINT ClientOrigin(HWND hwnd) {
  POINT p{0, 0};
  Window* w = Get(hwnd);
  while (w && !IsRoot(w->hwnd)) {
    p.x += w->client.left;
    p.y += w->client.top;
    w = Get(w->parent);
  }
  return p;
}

// The rectangle is relative to the parent's client area, so the parent's origin is added and not
// the window's own.
RECT ScreenWindowRect(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return RECT{0, 0, 0, 0};
  if (IsRoot(hwnd)) return w->rect;
  const POINT o = ClientOrigin(w->parent);
  return RectOffset(w->rect, o.x, o.y);
}

RECT ScreenClientRect(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return RECT{0, 0, 0, 0};
  if (IsRoot(hwnd)) return w->client;
  const POINT o = ClientOrigin(w->parent);
  return RectOffset(w->client, o.x, o.y);
}

// The window and its ancestors must all have WS_VISIBLE, up to and including the root. The message
// root lacks it, so message-only windows count as hidden whatever their own style says.
bool IsVisibleChain(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return false;
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (IsRoot(w->hwnd)) return true;
    w = Get(w->parent);
  }
  return false;
}

// Unlike IsWindowEnabled, which reads only the window's own style, this also fails when an
// ancestor is disabled.
bool IsEnabledChain(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return false;
  while (w && !IsRoot(w->hwnd)) {
    if (w->style & WS_DISABLED) return false;
    w = Get(w->parent);
  }
  return true;
}

// A window counts as its own descendant here; SetParent relies on that to refuse a window as its
// own parent.
bool IsDescendant(HWND ancestor, HWND hwnd) {
  Window* w = Get(hwnd);
  while (w) {
    if (w->hwnd == ancestor) return true;
    if (IsRoot(w->hwnd)) return false;
    w = Get(w->parent);
  }
  return false;
}

// Returns a copy, so callers can destroy or reorder windows while they go through it.
std::vector<HWND> TopLevelWindows() { return Get(DesktopHwnd())->children; }

// The width is the same on all four sides, and only the strongest frame style counts, with the
// client edge added to it: WS_THICKFRAME with WS_EX_CLIENTEDGE gives 4 + 2 = 6.
int BorderThickness(DWORD style, DWORD ex_style) {
  int t = 0;
  if (style & WS_THICKFRAME) {
    t = 4;
  } else if (style & WS_DLGFRAME) {
    t = 3;
  } else if (style & WS_BORDER) {
    t = 1;
  }
  if (ex_style & WS_EX_CLIENTEDGE) t += 2;
  return t;
}

// Atoms count up and are not reused; once the counter reaches 0xFFFF the result is 0.
ATOM AllocAtom() {
  Kernel& k = K();
  return k.next_atom == 0xFFFF ? 0 : k.next_atom++;
}

void OnDesktopResized(int width, int height) {
  EnsureRoots();
  // Both roots take the new size, but only the desktop is redrawn and only its children hear of
  // the change. The 32 in wparam is the colour depth that WM_DISPLAYCHANGE reports.
  for (HWND root : {K().desktop, K().message_root}) {
    Window* d = Get(root);
    d->rect = RECT{0, 0, width, height};
    d->client = d->rect;
  }
  Redraw(DesktopHwnd(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  for (HWND h : TopLevelWindows()) Send(h, WM_DISPLAYCHANGE, 32, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
}

// Drops the classes as well as the windows, after the windows because they point to them.
// next_atom keeps counting, so new classes do not get the atoms of the old ones.
void ResetWindows() {
  Kernel& k = K();
  k.windows.Clear();
  k.classes.clear();
  k.desktop = nullptr;
  k.message_root = nullptr;
  EnsureRoots();
}

}  // namespace platform::wk

using platform::wk::Get;
using platform::wk::Window;
namespace wk = platform::wk;

// ---------------------------------------------------------------------------
// Classes

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) return 0;
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return platform::wk::RegisterClassCommon(ex);
}

// cbSize must match exactly; a caller that leaves it unset gets 0.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) return 0;
  return platform::wk::RegisterClassCommon(*wc);
}

// Refused while a window of the class exists, since that window would be left with a dangling
// class pointer.
BOOL WINAPI UnregisterClassA(LPCSTR class_name, HINSTANCE) {
  wk::WndClass* c = wk::FindClass(class_name);
  if (!c || c->window_count > 0) return FALSE;
  auto& v = wk::K().classes;
  v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
  return TRUE;
}

BOOL WINAPI GetClassInfoExA(HINSTANCE, LPCSTR class_name, WNDCLASSEXA* out) {
  wk::WndClass* c = wk::FindClass(class_name);
  if (!c || !out) return FALSE;
  out->cbSize = sizeof(WNDCLASSEXA);
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->cls_extra;
  out->cbWndExtra = c->wnd_extra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = c->menu_name;
  // Points into the stored class, so the name is valid only as long as the class stays registered.
  out->lpszClassName = c->name.c_str();
  out->hIconSm = c->icon_small;
  // The atom serves as the TRUE result.
  return c->atom;
}

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR class_name, WNDCLASSA* out) {
  WNDCLASSEXA ex{};
  if (!out || !GetClassInfoExA(instance, class_name, &ex)) return FALSE;
  out->style = ex.style;
  out->lpfnWndProc = ex.lpfnWndProc;
  out->cbClsExtra = ex.cbClsExtra;
  out->cbWndExtra = ex.cbWndExtra;
  out->hInstance = ex.hInstance;
  out->hIcon = ex.hIcon;
  out->hCursor = ex.hCursor;
  out->hbrBackground = ex.hbrBackground;
  out->lpszMenuName = ex.lpszMenuName;
  out->lpszClassName = ex.lpszClassName;
  return TRUE;
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  Window* w = Get(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  const std::string& name = w->cls->name;
  // One byte is kept for the terminator: a 10-byte name in a buffer of 5 gives 4 bytes and returns
  // 4.
  const int n = std::min<int>(static_cast<int>(name.size()), size - 1);
  std::memcpy(buffer, name.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

namespace {

// Serves both the get and the set call and returns the old value in either case. The change is to
// the shared class: a new style is seen through existing windows too, but a new procedure reaches
// only windows created later, because each window has its own copy.
ULONG_PTR ClassLong(wk::WndClass* c, int index, bool set, LONG_PTR value) {
  // The C-style cast lets one helper handle object pointers, handles and the procedure pointer
  // alike.
  auto swap = [&](auto& field) {
    const ULONG_PTR old = (ULONG_PTR)(field);
    if (set) field = (std::remove_reference_t<decltype(field)>)(value);
    return old;
  };
  switch (index) {
    case GCL_STYLE: {
      const ULONG_PTR old = c->style;
      if (set) c->style = static_cast<UINT>(value);
      return old;
    }
    case GCLP_WNDPROC: return swap(c->proc);
    case GCLP_HCURSOR: return swap(c->cursor);
    case GCLP_HBRBACKGROUND: return swap(c->background);
    case GCLP_HICON: return swap(c->icon);
    case GCLP_HICONSM: return swap(c->icon_small);
    case GCLP_HMODULE: return swap(c->instance);
    case GCLP_MENUNAME: return swap(c->menu_name);
    // The two sizes and the atom are read-only; a set call returns the current value and changes
    // nothing.
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->wnd_extra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c->cls_extra);
    case GCW_ATOM: return c->atom;
    default: {
      LONG_PTR* slot = wk::ExtraSlot(c->extra, index);
      if (!slot) return 0;
      const ULONG_PTR old = static_cast<ULONG_PTR>(*slot);
      if (set) *slot = value;
      return old;
    }
  }
}

}  // namespace

ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index) {
  Window* w = Get(hwnd);
  return w ? ClassLong(w->cls, index, false, 0) : 0;
}

ULONG_PTR WINAPI SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Get(hwnd);
  return w ? ClassLong(w->cls, index, true, value) : 0;
}

// ---------------------------------------------------------------------------
// Creation and destruction

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  wk::WndClass* cls = wk::FindClass(class_name);
  // The standard controls and the layer's own classes register on first use.
  if (!cls && platform::ctl::RegisterSystemClass(class_name)) cls = wk::FindClass(class_name);
  // Until the window is in the tree, a failure just returns null. After that, each message may
  // destroy the window, so the handle is checked again after each step, and the result is null if
  // it is gone.
  if (!cls) return nullptr;
  HWND parent_h;
  HWND owner = nullptr;
  // Clearing WS_CHILD makes a message-only window take the top-level paths below; it gets no owner
  // and its id stays 0.
  if (parent == HWND_MESSAGE) {
    parent_h = wk::MessageRootHwnd();
    style &= ~WS_CHILD;
  } else if (style & WS_CHILD) {
    // A child needs a real window as parent; neither null nor a root will do.
    if (!Get(parent) || wk::IsRoot(parent)) return nullptr;
    parent_h = parent;
  } else {
    if (parent && !Get(parent)) return nullptr;
    parent_h = wk::DesktopHwnd();
    // The owner is the top-level window around the given parent: naming a button inside a dialog
    // makes the dialog the owner.
    owner = parent ? wk::RootOf(parent) : nullptr;
  }
  const bool top_level = !(style & WS_CHILD);
  if (top_level && !(style & WS_POPUP)) style |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped windows
  // A default x discards the given y as well.
  if (x == CW_USEDEFAULT) x = y = 0;
  // A default width replaces the height too. On a 1024 x 768 desktop an overlapped window becomes
  // 768 x 576; a child or popup gets 0 x 0.
  if (width == CW_USEDEFAULT) {
    if (top_level && !(style & WS_POPUP)) {
      width = platform::Desktop_Width() * 3 / 4;
      height = platform::Desktop_Height() * 3 / 4;
    } else {
      width = height = 0;
    }
  }
  width = std::max(width, 0);
  height = std::max(height, 0);

  auto obj = std::make_unique<Window>();
  Window* w = obj.get();
  w->cls = cls;
  w->proc = cls->proc;
  // These three bits are held back and applied through ShowWindow at the end, so the window stays
  // hidden while its creation messages run. The CREATESTRUCT still carries the full style.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->ex_style = ex_style;
  w->parent = parent_h;
  w->owner = owner;
  w->rect = RECT{x, y, x + width, y + height};
  w->client = w->rect;
  // For a child the menu argument carries the control id that GetDlgItem searches for.
  w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
  w->instance = instance;
  w->extra.assign(static_cast<std::size_t>((cls->wnd_extra + 3) / 4), 0);
  // w stays usable after the move because the table takes over the same object.
  HWND hwnd = wk::K().windows.Add<HWND>(std::move(obj));
  w->hwnd = hwnd;
  ++cls->window_count;
  Window* p = Get(parent_h);
  // The front of the list is the top of the Z order, so a new window starts above its siblings.
  p->children.insert(p->children.begin(), hwnd);

  // The structure lists height, width, y and x in that order, the reverse of the arguments. It
  // holds the parent the caller passed, not the resolved parent_h.
  CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), window_name,
                   class_name, ex_style};
  // A zero reply ends creation before WM_CREATE, so the window is freed without WM_DESTROY and
  // gets only WM_NCDESTROY.
  if (!wk::Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    wk::FreeTree(hwnd);
    return nullptr;
  }
  if (!(w = Get(hwnd))) return nullptr;
  // The handler receives the window rectangle and shrinks it in place to the client rectangle.
  // Until then client equals rect.
  RECT rc = w->rect;
  wk::Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
  if (!(w = Get(hwnd))) return nullptr;
  w->client = rc;
  // The window has been through WM_NCCREATE here, so -1 takes the full DestroyWindow path,
  // including WM_DESTROY.
  if (wk::Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!(w = Get(hwnd))) return nullptr;
  wk::Send(hwnd, WM_SIZE, SIZE_RESTORED,
           MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                      static_cast<WORD>(w->client.bottom - w->client.top)));
  if (!(w = Get(hwnd))) return nullptr;
  wk::Send(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
  if (!Get(hwnd)) return nullptr;
  if (style & WS_MAXIMIZE) {
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
  } else if (style & WS_MINIMIZE) {
    ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
  }
  if ((style & WS_VISIBLE) && Get(hwnd)) ShowWindow(hwnd, SW_SHOW);
  if (!Get(hwnd)) return nullptr;
  wk::SendParentNotify(hwnd, WM_CREATE);
  return Get(hwnd) ? hwnd : nullptr;
}

// Tells the parents, destroys owned windows, hides the window and gives up activation, focus and
// capture before the two tree passes. Those steps need the window intact, and each can run
// handlers, hence the repeated checks.
BOOL WINAPI DestroyWindow(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd) || w->destroying) return FALSE;
  wk::SendParentNotify(hwnd, WM_DESTROY);
  // Owned windows go first.
  if (wk::IsTopLevel(w)) {
    for (HWND o : wk::TopLevelWindows()) {
      Window* ow = Get(o);
      // Looked up again for each entry, since destroying one owned window may already have removed
      // others in the copied list.
      if (ow && ow->owner == hwnd) DestroyWindow(o);
    }
  }
  if (!(w = Get(hwnd)) || w->destroying) return FALSE;
  if (w->style & WS_VISIBLE) {
    wk::SetWindowPosInternal(hwnd, nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!(w = Get(hwnd)) || w->destroying) return FALSE;
  if (wk::ActiveHwnd() == hwnd) wk::ActivateOther(hwnd);
  wk::ReleaseFocusFrom(hwnd);
  const HWND capture = wk::CaptureHwnd();
  if (capture && wk::IsDescendant(hwnd, capture)) ReleaseCapture();
  // Something destroyed the window while it gave up focus or capture; the caller's goal is
  // reached, so this counts as success.
  if (!Get(hwnd)) return TRUE;
  wk::SendDestroyTree(hwnd);
  wk::FreeTree(hwnd);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return Get(hwnd) != nullptr; }

// Climbs only through WS_CHILD windows, so the search stops at a popup, and a window is not its
// own child.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || !Get(parent)) return FALSE;
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = Get(w->parent);
  }
  return FALSE;
}

// A popup reports its owner instead of its tree parent. An overlapped window gives null even if it
// has an owner, which GetWindow with GW_OWNER does return.
HWND WINAPI GetParent(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd)) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

// Moves the window to the top of the new parent's children. Its rectangle is left as it is, so the
// same numbers now count from the new parent's client area, and its WS_CHILD bit does not change.
HWND WINAPI SetParent(HWND hwnd, HWND new_parent) {
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd)) return nullptr;
  HWND np = wk::ResolveParent(new_parent);
  // Refuses the window itself or anything inside it as the new parent; either would make a loop
  // that the climbs up the tree could not leave.
  if (!Get(np) || wk::IsDescendant(hwnd, np)) return nullptr;
  HWND old = w->parent;
  const bool visible = wk::IsVisibleChain(hwnd);
  if (visible) {
    Window* op = Get(old);
    // Collects the siblings after hwnd in the list, which lie beneath it and may show through
    // where it stood. This has to be done before hwnd is taken out of the list.
    std::vector<HWND> below;
    bool after = false;
    for (HWND s : op->children) {
      if (after) below.push_back(s);
      if (s == hwnd) after = true;
    }
    wk::ExposeArea(old, w->rect, below);
  }
  if (Window* op = Get(old)) {
    auto& v = op->children;
    v.erase(std::remove(v.begin(), v.end(), hwnd), v.end());
  }
  Window* p = Get(np);
  p->children.insert(p->children.begin(), hwnd);
  w->parent = np;
  if (!(w->style & WS_CHILD)) w->owner = nullptr;
  if (wk::IsVisibleChain(hwnd)) wk::Redraw(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return old == wk::DesktopHwnd() ? GetDesktopWindow() : old;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd)) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // The tree parent, so a top-level window gives the desktop here where GetParent gives its
      // owner or null.
      return w->parent;
    case GA_ROOT:
      return wk::RootOf(hwnd);
    // Alternates between owner and top-level window; owners are stored as top-level windows, so no
    // further climb is needed after each step.
    case GA_ROOTOWNER: {
      HWND r = wk::RootOf(hwnd);
      while (Window* rw = Get(r)) {
        if (!rw->owner) break;
        r = rw->owner;
      }
      return r;
    }
    default:
      return nullptr;
  }
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  // Child and owner are answered before the parent lookup, so GW_CHILD also works on the desktop.
  // The sibling commands below need a parent and fail for a root.
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  Window* p = Get(w->parent);
  if (!p || wk::IsRoot(hwnd)) return nullptr;
  const auto& v = p->children;
  const auto it = std::find(v.begin(), v.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST:
      return v.front();
    case GW_HWNDLAST:
      return v.back();
    case GW_HWNDNEXT:
      return (it == v.end() || it + 1 == v.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return (it == v.begin() || it == v.end()) ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  Window* w = Get(hwnd ? hwnd : wk::DesktopHwnd());
  if (!w || w->children.empty()) return nullptr;
  return w->children.front();
}

HWND WINAPI GetDesktopWindow() { return wk::DesktopHwnd(); }

// ---------------------------------------------------------------------------
// Window longs

namespace {

// Shared by the normal and the extended style. The WM_STYLECHANGING handler gets a pointer to ss
// and may alter styleNew, so what is stored is the value it leaves there.
LONG_PTR SetStyle(HWND hwnd, int index, DWORD value) {
  Window* w = Get(hwnd);
  STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->ex_style, value};
  // Copied before the message, so a handler that writes to ss cannot change the returned value.
  const DWORD old = ss.styleOld;
  wk::Send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  if (!(w = Get(hwnd))) return 0;
  if (index == GWL_STYLE) {
    w->style = ss.styleNew;
  } else {
    w->ex_style = ss.styleNew;
  }
  wk::Send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return static_cast<LONG_PTR>(old);
}

}  // namespace

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->ex_style);
    case GWLP_USERDATA: return w->user_data;
    default: {
      LONG_PTR* slot = wk::ExtraSlot(w->extra, index);
      return slot ? *slot : 0;
    }
  }
}

// Returns the previous value; 0 can also mean failure or an old value of 0. The roots are refused,
// so their procedure and style cannot be replaced here.
LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd)) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      // Affects this window only. The returned procedure can be given to CallWindowProcA to pass
      // messages on.
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD) return 0;
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // Stored as the top-level window around the given handle, as in creation; a null or dead
      // handle removes the owner.
      w->owner = Get(reinterpret_cast<HWND>(value)) ? wk::RootOf(reinterpret_cast<HWND>(value)) : nullptr;
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return SetStyle(hwnd, index, static_cast<DWORD>(value));
    case GWLP_USERDATA:
      old = w->user_data;
      w->user_data = value;
      return old;
    default: {
      LONG_PTR* slot = wk::ExtraSlot(w->extra, index);
      if (!slot) return 0;
      old = *slot;
      *slot = value;
      return old;
    }
  }
}

// The 32-bit calls: pointer-sized longs (the procedure, the instance, the
// owner) do not fit and are refused; the others are truncated or
// sign-extended.
LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
  if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT) return 0;
  return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
  if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT) return 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    // Passing through DWORD keeps a style with the top bit set from being sign-extended:
    // 0x90000000 stays that value in 64 bits. Other longs keep their sign, so -1 is stored as -1.
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  }
  return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(value)));
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wparam, lparam);
}

// ---------------------------------------------------------------------------
// Geometry

BOOL WINAPI GetWindowRect(HWND hwnd, RECT* out) {
  if (!Get(hwnd) || !out) return FALSE;
  *out = wk::ScreenWindowRect(hwnd);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, RECT* out) {
  Window* w = Get(hwnd);
  if (!w || !out) return FALSE;
  *out = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, POINT* pt) {
  if (!Get(hwnd) || !pt) return FALSE;
  const POINT o = wk::ClientOrigin(hwnd);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, POINT* pt) {
  if (!Get(hwnd) || !pt) return FALSE;
  const POINT o = wk::ClientOrigin(hwnd);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

// Shifts points by the difference of the two client origins, a null window standing for the
// screen. From an origin of (100, 50) to one of (30, 20) the shift is (70, 30), so (5, 5) becomes
// (75, 35). The result packs the shift with x in the low word; 0 means either failure or equal
// origins.
int WINAPI MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  if ((from && !Get(from)) || (to && !Get(to))) return 0;
  const POINT a = from ? wk::ClientOrigin(from) : POINT{0, 0};
  const POINT b = to ? wk::ClientOrigin(to) : POINT{0, 0};
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD ex_style) {
  if (!rect) return FALSE;
  // The rectangle grows by the same width on each side, and the menu flag has no effect: with
  // WS_THICKFRAME, 0, 0, 640, 480 becomes -4, -4, 644, 484.
  const int t = wk::BorderThickness(style, ex_style);
  InflateRect(rect, t, t);
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsWindowVisible(HWND hwnd) { return wk::IsVisibleChain(hwnd); }

BOOL WINAPI IsIconic(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// ---------------------------------------------------------------------------
// Text

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated before anything can fail, so a caller that ignores the result still has a valid
  // string. The text itself comes from the window procedure through WM_GETTEXT.
  buffer[0] = '\0';
  if (!Get(hwnd)) return 0;
  return static_cast<int>(wk::Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
  if (!Get(hwnd)) return 0;
  return static_cast<int>(wk::Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!Get(hwnd)) return FALSE;
  return static_cast<BOOL>(wk::Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

// ---------------------------------------------------------------------------
// Enumeration and search

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  if (!parent) return EnumWindows(proc, lparam);
  // The whole subtree is collected before the first callback, so callbacks may destroy or move
  // windows; those gone by their turn are skipped. The result is TRUE even if a callback stops the
  // search, while EnumWindows returns FALSE then.
  std::vector<HWND> list;
  wk::CollectDescendants(parent, &list);
  for (HWND h : list) {
    if (!Get(h)) continue;
    if (!proc(h, lparam)) break;
  }
  return TRUE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  for (HWND h : wk::TopLevelWindows()) {
    if (!Get(h)) continue;
    if (!proc(h, lparam)) return FALSE;
  }
  return TRUE;
}

// Searches direct children only, topmost first, starting after child_after. To find further
// matches, pass the last result back in. A null class or title matches anything, while an empty
// title matches only windows without text.
HWND WINAPI FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name) {
  HWND p = wk::ResolveParent(parent);
  Window* pw = Get(p);
  if (!pw) return nullptr;
  wk::WndClass* cls = nullptr;
  if (class_name) {
    cls = wk::FindClass(class_name);
    // A class name that is not registered cannot match; unlike window creation, the search does
    // not register the standard controls.
    if (!cls) return nullptr;
  }
  const std::vector<HWND> kids = pw->children;
  auto it = kids.begin();
  if (child_after) {
    it = std::find(kids.begin(), kids.end(), child_after);
    if (it == kids.end()) return nullptr;
    ++it;
  }
  for (; it != kids.end(); ++it) {
    Window* w = Get(*it);
    if (!w) continue;
    if (cls && w->cls != cls) continue;
    // Compares the stored text without sending WM_GETTEXT, so no window procedure runs during the
    // search.
    if (window_name && !wk::EqualNoCase(w->text, window_name)) continue;
    return *it;
  }
  return nullptr;
}

HWND WINAPI FindWindowA(LPCSTR class_name, LPCSTR window_name) {
  return FindWindowExA(nullptr, nullptr, class_name, window_name);
}

// The deepest visible window under a screen point. A disabled window is
// not returned: the search ends at its parent.
HWND WINAPI WindowFromPoint(POINT pt) {
  // Goes down one level per round, and result holds the last window accepted. It is still null
  // when no top-level window is hit or the one hit is disabled.
  HWND result = nullptr;
  HWND parent = wk::DesktopHwnd();
  while (true) {
    Window* p = Get(parent);
    HWND found = nullptr;
    for (HWND c : p->children) {
      Window* w = Get(c);
      if (!w || !(w->style & WS_VISIBLE)) continue;
      const RECT r = wk::ScreenWindowRect(c);
      if (!PtInRect(&r, pt)) continue;
      found = c;
      // Children are listed topmost first, so the first hit covers the others and siblings beneath
      // it are not tried.
      break;
    }
    if (!found) return result;
    if (Get(found)->style & WS_DISABLED) return result;
    result = found;
    const RECT cr = wk::ScreenClientRect(found);
    // On the border the window itself is the answer; its children lie in the client area.
    if (!PtInRect(&cr, pt)) return result;
    parent = found;
  }
}

// Looks one level down only and, unlike WindowFromPoint, also counts hidden and disabled children.
// pt is in the parent's client coordinates, the same as the children's rectangles, so nothing is
// converted. Outside the client area the result is null; inside it but over no child, it is the
// parent.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) {
  Window* p = Get(parent);
  if (!p) return nullptr;
  const RECT cr{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (!PtInRect(&cr, pt)) return nullptr;
  for (HWND c : p->children) {
    Window* w = Get(c);
    if (w && PtInRect(&w->rect, pt)) return c;
  }
  return parent;
}

// Looks at direct children only. If two share an id, the one higher in the Z order is returned.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
  Window* p = Get(dialog);
  if (!p) return nullptr;
  for (HWND c : p->children) {
    Window* w = Get(c);
    if (w && static_cast<int>(w->id) == id) return c;
  }
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->id);
}

// ---------------------------------------------------------------------------
// Seam for GDI

namespace platform {

// Either output may be null when the caller needs only one rectangle; with an unknown handle
// neither is written.
bool Wnd_GetScreenRects(HWND hwnd, RECT* window, RECT* client) {
  if (!wk::Get(hwnd)) return false;
  if (window) *window = wk::ScreenWindowRect(hwnd);
  if (client) *client = wk::ScreenClientRect(hwnd);
  return true;
}

// The style bits of the class, not those of the window; 0 for an unknown handle.
UINT Wnd_ClassStyle(HWND hwnd) {
  wk::Window* w = wk::Get(hwnd);
  return w ? w->cls->style : 0;
}

}  // namespace platform
