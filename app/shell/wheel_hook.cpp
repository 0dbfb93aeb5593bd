/*
 * Turns wheel messages taken from one thread's queue into line requests for the scroll bar under
 * the pointer. Wheel_Install sets the hook and fills the shared Wheel state; Wheel_HookProc then
 * reads the roll message number from it for each message. The bar itself is not scrolled here: its
 * notify window receives WM_VSCROLL and decides what to do.
 */
#include "app/shell/wheel_hook.h"

#include <strings.h>

#include "app/shell/scroll_bar.h"
#include "platform/win_user.h"

WheelState Wheel = {nullptr, 0, 0, 0, FALSE, 3};

namespace {

bool IsScrollBar(HWND window) {
  char name[64] = {};
  return GetClassNameA(window, name, sizeof name) > 0 && strcasecmp(name, SCBAR_CLASS) == 0;
}

}  // namespace

HWND Wheel_QueryMsWheel(UINT* roll_message, UINT* support_message, UINT* scroll_lines_message, BOOL* support,
                        int* scroll_lines) {
  HWND window = FindWindowA("MouseZ", "Magellan MSWHEEL");
  *roll_message = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
  *support_message = RegisterWindowMessageA("MSH_WHEELSUPPORT_MSG");
  *scroll_lines_message = RegisterWindowMessageA("MSH_SCROLL_LINES_MSG");
  *support = (*support_message && window) ? static_cast<BOOL>(SendMessageA(window, *support_message, 0, 0)) : FALSE;
  *scroll_lines = (*scroll_lines_message && window) ? static_cast<int>(SendMessageA(window, *scroll_lines_message, 0, 0))
                                                    : 3;
  return window;
}

int Wheel_Install(DWORD thread_id) {
  // A null module handle works only because the procedure lies in this process, so thread_id must
  // name one of its own threads.
  Wheel.hook = SetWindowsHookExA(WH_GETMESSAGE, Wheel_HookProc, nullptr, thread_id);
  if (!Wheel.hook) return -1;
  const HWND support = Wheel_QueryMsWheel(&Wheel.roll_message, &Wheel.support_message, &Wheel.scroll_lines_message,
                                          &Wheel.support, &Wheel.scroll_lines);
  // Without the support window nobody sends the roll message: only the
  // system's wheel message counts.
  if (!support) Wheel.roll_message = 0;
  if (Wheel.scroll_lines == -1) Wheel.scroll_lines = 1;  // page scrolling: one line per notch
  return 0;
}

int Wheel_Remove() {
  if (!Wheel.hook) return 0;
  // On failure the handle is kept, so a later call can try again.
  if (!UnhookWindowsHookEx(Wheel.hook)) return -1;
  Wheel.hook = nullptr;
  return 0;
}

LRESULT CALLBACK Wheel_HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code < 0) return CallNextHookEx(Wheel.hook, code, wparam, lparam);
  const MSG* msg = reinterpret_cast<const MSG*>(lparam);
  // A look at the queue that leaves the message there (a modal wait's pump
  // peeks first) is not a notch of its own: act when it is taken out.
  if (!msg || (wparam & PM_REMOVE) == 0) return 0;
  const bool system_wheel = msg->message == WM_MOUSEWHEEL;
  if (!system_wheel && (Wheel.roll_message == 0 || msg->message != Wheel.roll_message)) return 0;
  // The halves are signed: 0xFFF6 means -10, a point left of the primary monitor.
  const POINT point{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
  const int delta = static_cast<short>(HIWORD(msg->wParam));
  HWND target = WindowFromPoint(point);
  // A window that is not a bar is searched among its direct children only, and the first bar found
  // is taken.
  if (target && !IsScrollBar(target)) target = FindWindowExA(target, nullptr, SCBAR_CLASS, nullptr);
  if (!target || !IsWindowEnabled(target)) return 0;
  const auto* bar = reinterpret_cast<const ScBarRecord*>(GetWindowLongPtrA(target, GWLP_USERDATA));
  if (!bar) return 0;
  if (!(bar->style & 1)) return system_wheel ? 1 : 0;
  // Only the sign counts, so a delta of 240 still makes one request. A high word of 0 is down for
  // the system message but up for the roll message: a roll wParam of 120 has high word 0, while
  // -120 has -1.
  const int request = system_wheel ? (delta <= 0 ? SCBAR_LINE_DOWN : SCBAR_LINE_UP)
                                   : (delta < 0 ? SCBAR_LINE_DOWN : SCBAR_LINE_UP);
  SendMessageA(bar->notify, WM_VSCROLL, static_cast<WPARAM>(request), reinterpret_cast<LPARAM>(target));
  return 1;
}
