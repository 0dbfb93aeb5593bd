// Mouse and keyboard input: the raw input queue filled by the backend,
// its conversion into window messages when the pump retrieves it (hit
// testing, capture, double clicks, mouse activation, the cursor), key
// states and the mouse capture.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

enum class Kind { Move, Button, Wheel, Key, Char, Ime };

struct RawEvent {
  Kind kind = Kind::Move;
  POINT pt{0, 0};
  int button = 0;
  bool down = false;
  int delta = 0;
  WPARAM mk = 0;  // MK_ flags after the event
  int vk = 0;
  unsigned scan = 0;
  bool extended = false;
  bool was_down = false;
  bool alt = false;
  bool ctrl = false;
  unsigned char ch = 0;
  DWORD time = 0;
  // Kind::Ime: the message, its parameters and the CP932 text it carries.
  UINT ime_msg = 0;
  WPARAM ime_wparam = 0;
  LPARAM ime_lparam = 0;
  std::string ime_text;
  long ime_cursor = 0;
};

struct Queued {
  RawEvent raw;
  bool cooked = false;
  MSG msg{};
  LRESULT hit = HTCLIENT;
};

struct ClickMemory {
  bool valid = false;
  HWND hwnd = nullptr;
  int button = 0;
  bool client = true;
  POINT pt{0, 0};
  DWORD time = 0;
};

struct InputState {
  std::deque<Queued> queue;
  POINT cursor{0, 0};
  BYTE async[256] = {};
  bool pressed_since[256] = {};
  BYTE sync[256] = {};
  HWND capture = nullptr;
  HCURSOR cursor_shape = nullptr;
  int show_count = 0;
  ClickMemory last_click;
};

InputState& S() {
  static InputState s;
  return s;
}

constexpr int kButtonVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr UINT kDownMsg[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kNcDownMsg[3] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
constexpr UINT kDoubleClickMs = 500;

WPARAM CurrentMk() {
  const InputState& s = S();
  WPARAM mk = 0;
  if (s.async[VK_LBUTTON] & 0x80) mk |= MK_LBUTTON;
  if (s.async[VK_RBUTTON] & 0x80) mk |= MK_RBUTTON;
  if (s.async[VK_MBUTTON] & 0x80) mk |= MK_MBUTTON;
  if (s.async[VK_SHIFT] & 0x80) mk |= MK_SHIFT;
  if (s.async[VK_CONTROL] & 0x80) mk |= MK_CONTROL;
  return mk;
}

void SetKey(BYTE* table, int vk, bool down) {
  if (down) {
    if (!(table[vk] & 0x80)) table[vk] ^= 0x01;
    table[vk] |= 0x80;
  } else {
    table[vk] &= static_cast<BYTE>(~0x80);
  }
}

// The generic key (VK_SHIFT ...) a left or right key also sets.
int GenericVk(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return vk;
  }
}

void ApplyKey(BYTE* table, int vk, bool down) {
  SetKey(table, vk, down);
  const int g = GenericVk(vk);
  if (g != vk) SetKey(table, g, down);
}

// The key state seen by GetKeyState follows the messages as they are
// taken from the queue.
void ApplySync(const RawEvent& e) {
  InputState& s = S();
  if (e.kind == Kind::Button) ApplyKey(s.sync, kButtonVk[e.button], e.down);
  if (e.kind == Kind::Key) ApplyKey(s.sync, e.vk, e.down);
}

// The window under a screen point, and its hit-test code. Children are
// searched before their parent; a window answering HTTRANSPARENT lets the
// search go on to the windows below it. A disabled window ends the search
// with HTERROR: neither it nor its children get mouse input.
bool HitWalk(HWND parent, POINT pt, HWND* out, LRESULT* hit) {
  Window* p = Get(parent);
  if (!p) return false;
  const std::vector<HWND> kids = p->children;
  for (HWND c : kids) {
    Window* w = Get(c);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    const RECT r = ScreenWindowRect(c);
    if (!PtInRect(&r, pt)) continue;
    if (w->style & WS_DISABLED) {
      *out = c;
      *hit = HTERROR;
      return true;
    }
    const RECT cr = ScreenClientRect(c);
    if (!(w->style & WS_MINIMIZE) && PtInRect(&cr, pt) && HitWalk(c, pt, out, hit)) return true;
    if (!Get(c)) continue;
    const LRESULT h = Send(c, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    if (h == HTTRANSPARENT) continue;
    *out = c;
    *hit = h;
    return true;
  }
  return false;
}

LPARAM PackPoint(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// Turns a raw event into the message it stands for; false to drop it.
bool Cook(Queued& q) {
  InputState& s = S();
  const RawEvent& e = q.raw;
  MSG& m = q.msg;
  m.time = e.time;
  m.pt = e.pt;
  if (e.kind == Kind::Key || e.kind == Kind::Char || e.kind == Kind::Ime) {
    HWND target = FocusHwnd();
    const bool no_focus = target == nullptr;
    if (!target) target = ActiveHwnd();
    if (!target || !IsEnabledChain(target)) return false;
    m.hwnd = target;
    if (e.kind == Kind::Ime) {
      m.message = e.ime_msg;
      m.wParam = e.ime_wparam;
      m.lParam = e.ime_lparam;
      return true;
    }
    if (e.kind == Kind::Char) {
      m.message = WM_CHAR;
      m.wParam = e.ch;
      m.lParam = 1;
      return true;
    }
    const bool sys = (e.alt && !e.ctrl) || e.vk == VK_F10 || GenericVk(e.vk) == VK_MENU || no_focus;
    m.message = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = static_cast<WPARAM>(GenericVk(e.vk));
    DWORD lp = 1u | ((e.scan & 0xFFu) << 16);
    if (e.extended) lp |= 1u << 24;
    if (e.alt) lp |= 1u << 29;
    if (e.was_down || !e.down) lp |= 1u << 30;
    if (!e.down) lp |= 1u << 31;
    m.lParam = static_cast<LPARAM>(lp);
    return true;
  }
  if (e.kind == Kind::Wheel) {
    HWND target = FocusHwnd();
    if (!target) target = ActiveHwnd();
    if (!target || !IsEnabledChain(target)) return false;
    m.hwnd = target;
    m.message = WM_MOUSEWHEEL;
    m.wParam = MAKEWPARAM(static_cast<WORD>(e.mk), static_cast<WORD>(static_cast<SHORT>(e.delta)));
    m.lParam = PackPoint(e.pt);
    return true;
  }

  HWND target = nullptr;
  LRESULT hit = HTCLIENT;
  // A window that can take no input cannot hold the mouse either: it lets
  // go, and the event goes to the window under the pointer.
  if (s.capture && Get(s.capture) && !IsEnabledChain(s.capture)) ::ReleaseCapture();
  if (s.capture && Get(s.capture)) {
    target = s.capture;
  } else if (!HitWalk(DesktopHwnd(), e.pt, &target, &hit)) {
    return false;
  }
  if (hit == HTERROR && Get(target) && e.kind == Kind::Button && e.down) {
    // A press on a disabled window is not delivered; the window hears of it
    // only through the cursor message sent once the event is dropped.
    q.hit = HTERROR;
    m.hwnd = target;
    m.message = kDownMsg[e.button];
    return false;
  }
  if (hit == HTERROR || !Get(target) || !IsEnabledChain(target)) return false;
  q.hit = hit;
  m.hwnd = target;
  const bool client = hit == HTCLIENT;
  if (e.kind == Kind::Move) {
    m.message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
  } else if (e.down) {
    m.message = client ? kDownMsg[e.button] : kNcDownMsg[e.button];
    ClickMemory& c = s.last_click;
    const bool wants_double = !client || (Get(target)->cls->style & CS_DBLCLKS);
    const int half = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    if (c.valid && wants_double && c.hwnd == target && c.button == e.button && c.client == client &&
        e.time - c.time <= kDoubleClickMs && std::abs(e.pt.x - c.pt.x) <= half && std::abs(e.pt.y - c.pt.y) <= half) {
      m.message += 2;  // ..BUTTONDOWN -> ..BUTTONDBLCLK
      c.valid = false;
    } else {
      c = ClickMemory{true, target, e.button, client, e.pt, e.time};
    }
  } else {
    m.message = (client ? kDownMsg[e.button] : kNcDownMsg[e.button]) + 1;
  }
  if (client) {
    const POINT o = ClientOrigin(target);
    m.wParam = e.mk;
    m.lParam = PackPoint(POINT{e.pt.x - o.x, e.pt.y - o.y});
  } else {
    m.wParam = static_cast<WPARAM>(hit);
    m.lParam = PackPoint(e.pt);
  }
  return true;
}

bool IsMouse(UINT msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL) ||
         (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

// A press in a child window's client area is told to its parent, and up
// the chain while each window is a child without WS_EX_NOPARENTNOTIFY:
// WM_PARENTNOTIFY with the button message and the point in the receiving
// parent's client coordinates.
void NotifyParentsOfPress(const MSG& m) {
  const POINT o = ClientOrigin(m.hwnd);
  const POINT screen{static_cast<SHORT>(LOWORD(m.lParam)) + o.x, static_cast<SHORT>(HIWORD(m.lParam)) + o.y};
  HWND cur = m.hwnd;
  while (Window* c = Get(cur)) {
    if (!(c->style & WS_CHILD) || (c->ex_style & WS_EX_NOPARENTNOTIFY)) break;
    const HWND parent = c->parent;
    if (!Get(parent) || IsRoot(parent)) break;
    const POINT po = ClientOrigin(parent);
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(m.message), 0),
         PackPoint(POINT{screen.x - po.x, screen.y - po.y}));
    cur = parent;
  }
}

// What taking a mouse message from the queue does before the caller
// sees it: a press activates (WM_MOUSEACTIVATE decides, and may eat the
// message), and the window sets the cursor (WM_SETCURSOR). False: eaten.
bool OnRemoveMouse(const MSG& m, LRESULT hit) {
  const HWND hwnd = m.hwnd;
  if (m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN) {
    NotifyParentsOfPress(m);
    if (!Get(hwnd)) return false;
  }
  if (IsButtonDown(m.message) && hwnd != ActiveHwnd()) {
    const HWND top = RootOf(hwnd);
    LRESULT r = Send(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(m.message)));
    if (r == 0) r = MA_ACTIVATE;
    if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && top && top != ActiveHwnd()) ActivateWindow(top, WA_CLICKACTIVE);
    if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return false;
    if (!Get(hwnd)) return false;
  }
  if (!S().capture && Get(hwnd)) {
    Send(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
         MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(m.message)));
  }
  return Get(hwnd) != nullptr;
}

void Push(RawEvent e) {
  e.time = static_cast<DWORD>(Clock_NowMs());
  S().queue.push_back(Queued{e});
}

}  // namespace

bool IsButtonDown(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}


bool InputRetrieve(MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
  InputState& s = S();
  for (std::size_t i = 0; i < s.queue.size();) {
    if (!s.queue[i].cooked) {
      Queued q = s.queue[i];
      const bool keep = Cook(q);
      // Cooking sends WM_NCHITTEST, which may change the queue.
      if (i >= s.queue.size()) break;
      if (!keep) {
        ApplySync(s.queue[i].raw);
        s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(i));
        // A press on a disabled window: WM_SETCURSOR with HTERROR and the
        // button message, which the default procedure passes up to the
        // parents (so a frame learns that one of its disabled controls was
        // pressed).
        if (q.hit == HTERROR && q.msg.hwnd && Get(q.msg.hwnd)) {
          Send(q.msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(q.msg.hwnd),
               MAKELPARAM(static_cast<WORD>(HTERROR), static_cast<WORD>(q.msg.message)));
        }
        continue;
      }
      q.cooked = true;
      s.queue[i] = q;
    }
    Queued& q = s.queue[i];
    if (!Get(q.msg.hwnd)) {
      ApplySync(q.raw);
      s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!MatchFilter(q.msg.hwnd, q.msg.message, filter, lo, hi)) {
      ++i;
      continue;
    }
    if (!remove) {
      *out = q.msg;
      return true;
    }
    const Queued taken = q;
    s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(i));
    ApplySync(taken.raw);
    if (IsMouse(taken.msg.message) && !OnRemoveMouse(taken.msg, taken.hit)) continue;
    if (taken.raw.kind == Kind::Ime) ImeOnRetrieve(taken.msg, taken.raw.ime_text, taken.raw.ime_cursor);
    *out = taken.msg;
    return true;
  }
  return false;
}

bool InputPending() { return !S().queue.empty(); }

void PushImeEvent(UINT msg, WPARAM wparam, LPARAM lparam, std::string text, long cursor) {
  RawEvent e;
  e.kind = Kind::Ime;
  e.ime_msg = msg;
  e.ime_wparam = wparam;
  e.ime_lparam = lparam;
  e.ime_text = std::move(text);
  e.ime_cursor = cursor;
  Push(std::move(e));
}

POINT CursorPos() { return S().cursor; }

HWND CaptureHwnd() {
  HWND c = S().capture;
  return Get(c) ? c : nullptr;
}

bool KeyDownSync(int vk) { return (S().sync[vk & 0xFF] & 0x80) != 0; }

void OnWindowGone(HWND hwnd) {
  InputState& s = S();
  if (s.capture == hwnd) s.capture = nullptr;
  if (s.last_click.hwnd == hwnd) s.last_click.valid = false;
  ImeOnWindowGone(hwnd);
}

void ResetInput() { S() = InputState{}; }

}  // namespace platform::wk

namespace wk = platform::wk;

namespace platform {

void Input_MouseMove(int x, int y) {
  auto& s = wk::S();
  x = std::clamp(x, 0, Desktop_Width() - 1);
  y = std::clamp(y, 0, Desktop_Height() - 1);
  s.cursor = POINT{x, y};
  // Moves coalesce, as on Windows: a move still waiting is updated.
  if (!s.queue.empty() && !s.queue.back().cooked && s.queue.back().raw.kind == wk::Kind::Move) {
    s.queue.back().raw.pt = s.cursor;
    s.queue.back().raw.mk = wk::CurrentMk();
    s.queue.back().raw.time = static_cast<DWORD>(Clock_NowMs());
    return;
  }
  wk::RawEvent e;
  e.kind = wk::Kind::Move;
  e.pt = s.cursor;
  e.mk = wk::CurrentMk();
  wk::Push(e);
}

void Input_MouseButton(int button, bool down, int x, int y) {
  if (button < 0 || button > 2) return;
  auto& s = wk::S();
  if (x != s.cursor.x || y != s.cursor.y) Input_MouseMove(x, y);
  const int vk = wk::kButtonVk[button];
  if (down) s.pressed_since[vk] = true;
  wk::ApplyKey(s.async, vk, down);
  wk::RawEvent e;
  e.kind = wk::Kind::Button;
  e.pt = s.cursor;
  e.button = button;
  e.down = down;
  e.mk = wk::CurrentMk();
  wk::Push(e);
}

void Input_MouseWheel(int delta, int x, int y) {
  auto& s = wk::S();
  if (x != s.cursor.x || y != s.cursor.y) Input_MouseMove(x, y);
  wk::RawEvent e;
  e.kind = wk::Kind::Wheel;
  e.pt = s.cursor;
  e.delta = delta;
  e.mk = wk::CurrentMk();
  wk::Push(e);
}

void Input_Key(int vk, bool down, unsigned scan, bool extended) {
  if (vk <= 0 || vk > 0xFE) return;
  auto& s = wk::S();
  wk::RawEvent e;
  e.kind = wk::Kind::Key;
  e.vk = vk;
  e.down = down;
  e.scan = scan;
  e.extended = extended;
  e.was_down = (s.async[vk] & 0x80) != 0;
  if (down) s.pressed_since[vk] = true;
  wk::ApplyKey(s.async, vk, down);
  e.alt = (s.async[VK_MENU] & 0x80) != 0;
  e.ctrl = (s.async[VK_CONTROL] & 0x80) != 0;
  wk::Push(e);
}

void Input_Char(unsigned char byte) {
  wk::RawEvent e;
  e.kind = wk::Kind::Char;
  e.ch = byte;
  wk::Push(e);
}

}  // namespace platform

HWND WINAPI SetCapture(HWND hwnd) {
  auto& s = wk::S();
  const HWND old = wk::CaptureHwnd();
  if (!wk::Get(hwnd) || wk::IsRoot(hwnd)) return nullptr;
  s.capture = hwnd;
  if (old && old != hwnd) wk::Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL WINAPI ReleaseCapture() {
  auto& s = wk::S();
  const HWND old = wk::CaptureHwnd();
  s.capture = nullptr;
  if (old) wk::Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture() { return wk::CaptureHwnd(); }

BOOL WINAPI GetCursorPos(POINT* out) {
  if (!out) return FALSE;
  *out = wk::S().cursor;
  return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
  platform::Input_MouseMove(x, y);
  return TRUE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  auto& s = wk::S();
  const HCURSOR old = s.cursor_shape;
  s.cursor_shape = cursor;
  return old;
}

HCURSOR WINAPI GetCursor() { return wk::S().cursor_shape; }

int WINAPI ShowCursor(BOOL show) {
  auto& s = wk::S();
  s.show_count += show ? 1 : -1;
  return s.show_count;
}

SHORT WINAPI GetKeyState(int vk) {
  const BYTE b = wk::S().sync[vk & 0xFF];
  return static_cast<SHORT>(((b & 0x80) ? 0xFF80 : 0) | (b & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vk) {
  auto& s = wk::S();
  vk &= 0xFF;
  const bool down = (s.async[vk] & 0x80) != 0;
  const bool pressed = s.pressed_since[vk];
  s.pressed_since[vk] = false;
  return static_cast<SHORT>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

BOOL WINAPI GetKeyboardState(BYTE* state256) {
  if (!state256) return FALSE;
  std::copy(std::begin(wk::S().sync), std::end(wk::S().sync), state256);
  return TRUE;
}

UINT WINAPI GetDoubleClickTime() { return wk::kDoubleClickMs; }

namespace platform {

HCURSOR Input_CurrentCursor() {
  auto& s = wk::S();
  return s.show_count < 0 ? nullptr : s.cursor_shape;
}

}  // namespace platform
