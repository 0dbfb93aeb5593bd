// Window timers: WM_TIMER is generated when a timer is due and nothing
// else is pending. Periods that pass unobserved do not pile up: a due
// timer yields one WM_TIMER and is then due again one period after it was
// retrieved.
#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/pump_hooks.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  std::uint64_t due;
  TIMERPROC proc;
  std::uint64_t seq;
};

struct Timers {
  std::vector<Timer> list;
  std::uint64_t seq = 0;
  UINT_PTR next_thread_id = 1;
};

Timers& T() {
  static Timers t;
  return t;
}

}  // namespace

bool TimerRetrieve(MSG* out, HWND filter, bool remove) {
  const std::uint64_t now = Clock_NowMs();
  Timer* best = nullptr;
  for (Timer& t : T().list) {
    if (t.due > now || !MatchFilter(t.hwnd, WM_TIMER, filter, 0, 0)) continue;
    if (t.hwnd && !Get(t.hwnd)) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) best = &t;
  }
  if (!best) return false;
  *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), 0, POINT{0, 0}};
  if (remove) best->due = now + best->period;
  return true;
}

std::uint64_t TimerNextDue() {
  std::uint64_t due = kNoDeadline;
  for (const Timer& t : T().list) due = std::min(due, t.due);
  return due;
}

void KillWindowTimers(HWND hwnd) {
  auto& v = T().list;
  v.erase(std::remove_if(v.begin(), v.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }), v.end());
}

bool TimerProcValid(HWND hwnd, UINT_PTR id, LPARAM proc) {
  for (const Timer& t : T().list) {
    if (t.hwnd == hwnd && t.id == id && reinterpret_cast<LPARAM>(t.proc) == proc) return true;
  }
  return false;
}

void ResetTimers() { T() = Timers{}; }

}  // namespace platform::wk

namespace wk = platform::wk;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  if (hwnd && !wk::Get(hwnd)) return 0;
  auto& s = wk::T();
  elapse_ms = std::clamp(elapse_ms, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  const std::uint64_t due = platform::Clock_NowMs() + elapse_ms;
  // The same window and id replaces the timer (a new period from now); a
  // thread timer is replaced when its id is given back.
  if (hwnd || id) {
    for (wk::Timer& t : s.list) {
      if (t.hwnd == hwnd && t.id == id) {
        t.period = elapse_ms;
        t.due = due;
        t.proc = proc;
        t.seq = ++s.seq;
        return hwnd ? (id ? id : 1) : id;
      }
    }
  }
  if (!hwnd) {
    auto in_use = [&s](UINT_PTR x) {
      return std::any_of(s.list.begin(), s.list.end(), [x](const wk::Timer& t) { return !t.hwnd && t.id == x; });
    };
    do {
      id = s.next_thread_id++;
    } while (id == 0 || in_use(id));
  }
  s.list.push_back(wk::Timer{hwnd, id, elapse_ms, due, proc, ++s.seq});
  return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  auto& v = wk::T().list;
  const auto it = std::find_if(v.begin(), v.end(), [&](const wk::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == v.end()) return FALSE;
  v.erase(it);
  return TRUE;
}
