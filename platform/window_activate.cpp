// Keyboard focus, window activation, the application's foreground state,
// and enabling and disabling windows.
#include "platform/backend.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

// Tracks which window is active and which has the focus, and sends the messages that go with each
// change. Activation requests end in ActivateWindow; SetFocus calls it first when the target lies
// under another top-level window, and only then moves the focus. All of them share one record. Any
// Send may run a handler that destroys a window or activates another, so handles and the record
// are checked again afterwards. While another application is in front, requests are merely stored
// in pending, and Input_AppActivate picks them up on return.
struct ActivationState {
  HWND focus = nullptr;
  HWND active = nullptr;
  bool app_active = false;
  bool app_blocked = false;  // the backend says another application is in front
  HWND pending = nullptr;    // the window to activate when the application returns
};

ActivationState& A() {
  static ActivationState s;
  return s;
}

// Minimized windows pass this test. ActivateOther skips them with its own check, while
// Input_AppActivate accepts them.
bool Activatable(HWND h, HWND leaving) {
  Window* w = Get(h);
  return w && h != leaving && IsTopLevel(w) && w->parent == DesktopHwnd() && (w->style & WS_VISIBLE) &&
         !(w->style & WS_DISABLED) && !(w->ex_style & WS_EX_NOACTIVATE);
}

void SetAppActive(bool on) {
  ActivationState& s = A();
  if (s.app_active == on) return;
  // Set before the messages go out, so a handler that activates a window again finds the new state
  // and does not start a second round.
  s.app_active = on;
  for (HWND h : TopLevelWindows()) {
    if (Get(h)) Send(h, WM_ACTIVATEAPP, on ? TRUE : FALSE, 0);
  }
}

}  // namespace

HWND FocusHwnd() {
  // The stored handle can outlive its window; the lookup makes a stale one read as no focus.
  HWND f = A().focus;
  return Get(f) ? f : nullptr;
}

HWND ActiveHwnd() {
  HWND a = A().active;
  return Get(a) ? a : nullptr;
}

void ActivateWindow(HWND top, WORD how) {
  ActivationState& s = A();
  if (top && !Get(top)) return;
  if (s.app_blocked) {
    s.pending = top;
    return;
  }
  const HWND old = ActiveHwnd();
  // The window that is already active still goes through the full sequence if the application
  // itself was inactive.
  if (top == old && (s.app_active || !top)) return;
  if (old && old != top) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    if (Get(old)) Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(top));
  }
  s.active = top;
  if (!top) {
    if (FocusHwnd()) SetFocus(nullptr);
    return;
  }
  if (!s.app_active) SetAppActive(true);
  // A WM_ACTIVATEAPP handler may have destroyed this window or activated another one; the newer
  // activation then stands.
  if (!Get(top) || s.active != top) return;
  Window* p = Get(Get(top)->parent);
  if (!p->children.empty() && p->children.front() != top) {
    SetWindowPosInternal(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (!Get(top) || s.active != top) return;
  Send(top, WM_NCACTIVATE, TRUE, 0);
  if (Get(top) && s.active == top) {
    // The focus is not set here: the default handling of WM_ACTIVATE calls SetFocus for a window
    // that is not minimized.
    Send(top, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(top) ? 1 : 0), reinterpret_cast<LPARAM>(old));
  }
}

void ActivateOther(HWND leaving) {
  Window* lw = Get(leaving);
  // An owned window, such as a dialog, hands activation back to its owner before the top-level
  // list is searched.
  if (lw && lw->owner && Activatable(lw->owner, leaving) && !IsIconic(lw->owner)) {
    ActivateWindow(lw->owner, WA_ACTIVE);
    return;
  }
  for (HWND h : TopLevelWindows()) {
    if (Activatable(h, leaving) && !IsIconic(h)) {
      ActivateWindow(h, WA_ACTIVE);
      return;
    }
  }
  ActivateWindow(nullptr, WA_ACTIVE);
}

void ReleaseFocusFrom(HWND hwnd) {
  const HWND f = FocusHwnd();
  if (!f || !IsDescendant(hwnd, f)) return;
  Window* w = Get(hwnd);
  HWND parent = w ? w->parent : nullptr;
  SetFocus(IsRoot(parent) ? nullptr : parent);
}

void ResetActivation() { A() = ActivationState{}; }

}  // namespace platform::wk

using platform::wk::Get;
using platform::wk::Window;
namespace wk = platform::wk;

HWND WINAPI SetFocus(HWND hwnd) {
  auto& s = wk::A();
  const HWND old = wk::FocusHwnd();
  if (!hwnd) {
    // Cleared before the message, so a WM_KILLFOCUS handler that asks for the focus gets null.
    s.focus = nullptr;
    if (old) wk::Send(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd) || !wk::IsEnabledChain(hwnd)) return nullptr;
  if (hwnd == old) return old;
  const HWND top = wk::RootOf(hwnd);
  if (top != wk::ActiveHwnd()) {
    wk::ActivateWindow(top, WA_ACTIVE);
    if (!Get(hwnd)) return nullptr;
  }
  // Read again because activation may have moved the focus. Going from a child of A to a child of
  // B, B itself can receive it through WM_ACTIVATE; B is then the window to notify, while the
  // return value remains A's child.
  const HWND before = wk::FocusHwnd();
  if (before == hwnd) return old;
  if (before) wk::Send(before, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (!Get(hwnd)) return old;
  s.focus = hwnd;
  wk::Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(before), 0);
  return old;
}

HWND WINAPI GetFocus() { return wk::FocusHwnd(); }

HWND WINAPI SetActiveWindow(HWND hwnd) {
  const HWND old = wk::ActiveHwnd();
  Window* w = Get(hwnd);
  if (!w || !wk::IsTopLevel(w) || (w->style & WS_DISABLED)) return nullptr;
  wk::ActivateWindow(hwnd, WA_ACTIVE);
  return old;
}

HWND WINAPI GetActiveWindow() { return wk::ActiveHwnd(); }

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
  const HWND top = wk::RootOf(hwnd);
  if (!top) return FALSE;
  wk::ActivateWindow(top, WA_ACTIVE);
  return TRUE;
}

HWND WINAPI GetForegroundWindow() { return wk::A().app_active ? wk::ActiveHwnd() : nullptr; }

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Get(hwnd);
  if (!w || wk::IsRoot(hwnd)) return FALSE;
  const bool was_disabled = (w->style & WS_DISABLED) != 0;
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    wk::Send(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    wk::Send(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = Get(hwnd))) return FALSE;
    // A child holding the mouse would keep it with no input reaching it
    // any more: it is told to let go as well.
    const HWND capture = wk::CaptureHwnd();
    if (capture && capture != hwnd && wk::IsDescendant(hwnd, capture)) {
      wk::Send(capture, WM_CANCELMODE, 0, 0);
      if (!(w = Get(hwnd))) return FALSE;
    }
    // The bit is set before the focus is dropped, so a WM_KILLFOCUS handler trying to take it back
    // meets the IsEnabledChain test with the window already disabled.
    w->style |= WS_DISABLED;
    const HWND f = wk::FocusHwnd();
    if (f && wk::IsDescendant(hwnd, f)) SetFocus(nullptr);
    if (Get(hwnd)) wk::Send(hwnd, WM_ENABLE, FALSE, 0);
  }
  return was_disabled ? TRUE : FALSE;
}

namespace platform {

void Input_AppActivate(bool active) {
  auto& s = wk::A();
  if (!active) {
    if (s.app_blocked) return;
    const HWND old = wk::ActiveHwnd();
    s.pending = old;
    if (old) {
      wk::Send(old, WM_NCACTIVATE, FALSE, 0);
      if (Get(old)) wk::Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), 0);
    }
    s.active = nullptr;
    const HWND f = wk::FocusHwnd();
    s.focus = nullptr;
    if (f) wk::Send(f, WM_KILLFOCUS, 0, 0);
    wk::SetAppActive(false);
    s.app_blocked = true;
    return;
  }
  if (!s.app_blocked) return;
  // Must come before ActivateWindow, which would otherwise just store the target in pending again.
  s.app_blocked = false;
  HWND target = s.pending;
  s.pending = nullptr;
  if (!wk::Activatable(target, nullptr)) target = nullptr;
  if (!target) {
    for (HWND h : wk::TopLevelWindows()) {
      if (wk::Activatable(h, nullptr)) {
        target = h;
        break;
      }
    }
  }
  if (target) {
    wk::ActivateWindow(target, WA_ACTIVE);
  } else {
    // With no window to activate, the application still has to be told that it is in front;
    // otherwise ActivateWindow does this.
    wk::SetAppActive(true);
  }
}

}  // namespace platform
