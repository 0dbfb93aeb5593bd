// The message queue: sending, posting, retrieval in the Windows order
// (posted, input, quit, WM_PAINT, WM_TIMER), dispatching, translation of
// keys into characters, and registered message numbers.
//
// There is one user-interface thread, so a sent message is a direct call
// of the window procedure and always comes before anything queued.
#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/pump_hooks.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quit_code = 0;
  DWORD last_time = 0;
  POINT last_pos{0, 0};
  int depth = 0;
  std::map<std::string, UINT> registered;
};

Queue& Q() {
  static Queue q;
  return q;
}

bool InRange(UINT msg, UINT lo, UINT hi) {
  if (lo == 0 && hi == 0) return true;
  return msg >= lo && msg <= hi;
}

// Everything a retrieval looks at, in the Windows order. Pump hooks run
// and backend input is collected first.
bool Retrieve(MSG* out, HWND filter, UINT lo, UINT hi, UINT flags) {
  const std::uint64_t now = Clock_NowMs();
  Pump_PollHooks(now);
  Backend_Get().PumpInput();
  const bool remove = (flags & PM_REMOVE) != 0;
  Queue& q = Q();
  bool found = false;

  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (it->message == WM_QUIT || MatchFilter(it->hwnd, it->message, filter, lo, hi)) {
      *out = *it;
      if (remove) q.posted.erase(it);
      found = true;
      break;
    }
  }
  if (!found) found = InputRetrieve(out, filter, lo, hi, remove);
  if (!found && q.quit) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, static_cast<DWORD>(now), CursorPos()};
    if (remove) q.quit = false;
    found = true;
  }
  if (!found && InRange(WM_PAINT, lo, hi)) {
    if (HWND h = PaintFindWindow(filter)) {
      *out = MSG{h, WM_PAINT, 0, 0, static_cast<DWORD>(now), CursorPos()};
      found = true;
    }
  }
  if (!found && InRange(WM_TIMER, lo, hi) && TimerRetrieve(out, filter, remove)) {
    out->time = static_cast<DWORD>(now);
    out->pt = CursorPos();
    found = true;
  }
  if (!found) return false;
  // What the message does may give the main loop work again.
  Pump_CancelRest();
  CallGetMessageHooks(out, remove);
  if (remove) {
    q.last_time = out->time;
    q.last_pos = out->pt;
  }
  return true;
}

}  // namespace

bool MatchFilter(HWND hwnd, UINT msg, HWND filter, UINT lo, UINT hi) {
  if (!InRange(msg, lo, hi)) return false;
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) return hwnd == nullptr;
  return hwnd == filter || IsChild(filter, hwnd);
}

LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, bool posted) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  const WNDPROC proc = w->proc;
  Queue& q = Q();
  TraceDelivery(hwnd, msg, wparam, lparam, posted, q.depth);
  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
  } depth(q.depth);
  return proc ? proc(hwnd, msg, wparam, lparam) : DefWindowProcA(hwnd, msg, wparam, lparam);
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) { return Deliver(hwnd, msg, wparam, lparam, false); }

std::uint64_t NextDeadline() { return std::min(TimerNextDue(), Pump_NextDeadline()); }

void PresentIfDirty() {
  RECT r;
  Backend& backend = Backend_Get();
  if (!backend.ComparesWithShown()) {
    if (Desktop_TakeDirty(&r)) backend.Present(r);
    return;
  }
  // What was drawn again exactly as it was is not shown again.
  static std::vector<RECT> areas;
  if (Desktop_TakeChangedAreas(&areas)) backend.PresentAreas(areas.data(), areas.size());
}

bool GetMessageForModalLoop(MSG* msg) { return GetMessageA(msg, nullptr, 0, 0) > 0; }

void PurgeWindowMessages(HWND hwnd) {
  auto& v = Q().posted;
  v.erase(std::remove_if(v.begin(), v.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }), v.end());
}

bool QuitPending(int* exit_code) {
  Queue& q = Q();
  for (const MSG& m : q.posted) {
    if (m.message == WM_QUIT) {
      if (exit_code) *exit_code = static_cast<int>(m.wParam);
      return true;
    }
  }
  if (q.quit && exit_code) *exit_code = q.quit_code;
  return q.quit;
}

bool AnythingPending() {
  Backend_Get().PumpInput();
  Queue& q = Q();
  if (!q.posted.empty() || q.quit || InputPending()) return true;
  if (PaintFindWindow(nullptr)) return true;
  return TimerNextDue() <= Clock_NowMs();
}

void ResetMessages() {
  Queue& q = Q();
  q.posted.clear();
  q.quit = false;
  q.quit_code = 0;
  q.last_time = 0;
  q.last_pos = POINT{0, 0};
  q.depth = 0;
}

}  // namespace platform::wk

void platform::Backend::PresentAreas(const RECT* areas, std::size_t count) {
  RECT all = areas[0];
  for (std::size_t i = 1; i < count; ++i) UnionRect(&all, &all, &areas[i]);
  Present(all);
}

namespace wk = platform::wk;

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return wk::Send(hwnd, msg, wparam, lparam);
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (hwnd == HWND_BROADCAST) return FALSE;
  if (hwnd && !wk::Get(hwnd)) return FALSE;
  wk::Q().posted.push_back(
      MSG{hwnd, msg, wparam, lparam, static_cast<DWORD>(platform::Clock_NowMs()), wk::CursorPos()});
  return TRUE;
}

void WINAPI PostQuitMessage(int exit_code) {
  wk::Q().quit = true;
  wk::Q().quit_code = exit_code;
}

BOOL WINAPI PeekMessageA(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  if (!msg) return FALSE;
  if (wk::Retrieve(msg, hwnd, filter_min, filter_max, remove)) return TRUE;
  // Nothing to do: show what was drawn and let the backend rest a moment.
  wk::PresentIfDirty();
  // The backend decides how long it rests (at most until the next deadline,
  // or the end of the rest the main loop declared).
  platform::Backend_Get().IdleWait(wk::NextDeadline(), platform::Pump_TakeRest());
  return FALSE;
}

BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  if (!msg) return -1;
  if (hwnd && hwnd != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) && !wk::Get(hwnd)) return -1;
  while (true) {
    if (wk::Retrieve(msg, hwnd, filter_min, filter_max, PM_REMOVE)) return msg->message != WM_QUIT;
    wk::PresentIfDirty();
    if (!platform::Backend_Get().WaitForEvent(wk::NextDeadline())) {
      wk::ReportStall("GetMessage");
      // The stall handler returned: end the caller's loop as a quit would.
      *msg = MSG{nullptr, WM_QUIT, 0, 0, 0, wk::CursorPos()};
      return FALSE;
    }
  }
}

BOOL WINAPI WaitMessage() {
  if (wk::AnythingPending()) return TRUE;
  wk::PresentIfDirty();
  if (!platform::Backend_Get().WaitForEvent(wk::NextDeadline())) {
    wk::ReportStall("WaitMessage");
    return FALSE;
  }
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    if (!wk::TimerProcValid(msg->hwnd, msg->wParam, msg->lParam)) return 0;
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd || !wk::Get(msg->hwnd)) return 0;
  const LRESULT r = wk::Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam, true);
  // A WM_PAINT that left the window invalid would come back forever.
  if (msg->message == WM_PAINT) wk::ValidateAfterPaint(msg->hwnd);
  return r;
}

namespace {

// The character a key produces (US layout); 0 when it produces none.
int KeyChar(int vk) {
  const bool shift = wk::KeyDownSync(VK_SHIFT);
  const bool ctrl = wk::KeyDownSync(VK_CONTROL);
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    return (shift != caps) ? vk : vk + 32;
  }
  if (ctrl) return 0;
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return 0;
  }
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const int ch = KeyChar(static_cast<int>(msg->wParam));
  if (!ch) return FALSE;
  return PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch),
                      msg->lParam);
}

DWORD WINAPI GetMessageTime() { return wk::Q().last_time; }

DWORD WINAPI GetMessagePos() {
  const POINT p = wk::Q().last_pos;
  return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// Registered messages are numbered from 0xC100 up: the game uses
// 0xC000..0xC0FF as fixed numbers of its own.
UINT WINAPI RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) return 0;
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  auto& reg = wk::Q().registered;
  auto it = reg.find(key);
  if (it != reg.end()) return it->second;
  const UINT id = wk::AllocAtom();
  if (id) reg[key] = id;
  return id;
}
