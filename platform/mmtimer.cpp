// Multimedia timers, run from the message pump on the user-interface
// thread.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/pump_hooks.h"
#include "platform/win_kernel.h"

namespace platform {
namespace mmtimer {
namespace {

// Keeps the timers in one list that the message pump drives through two hook functions:
// NextDeadline reports the earliest due time and Poll runs the callbacks that are due.
// timeSetEvent registers the hook with the first timer and appends to the list; timeKillEvent
// removes from it. The list has no lock, so these calls count on sharing the pump's thread.
constexpr UINT kMinPeriod = 1;
constexpr UINT kMaxPeriod = 1000000;

struct MmTimer {
  UINT id;
  std::uint64_t due;
  std::uint64_t period;  // 0: one-shot
  LPTIMECALLBACK callback;
  DWORD_PTR user;
};

struct TimerState {
  std::vector<MmTimer> timers;
  // Starts at 1 because timeSetEvent returns 0 for failure.
  UINT next_id = 1;
  int hook = 0;
};

TimerState& State() {
  static TimerState state;
  return state;
}

MmTimer* Find(UINT id) {
  for (MmTimer& t : State().timers) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

void Poll(void*, std::uint64_t now) {
  // Callbacks may set and kill timers: decide what is due first, then look
  // each one up again before it runs.
  std::vector<std::pair<std::uint64_t, UINT>> due;
  for (const MmTimer& t : State().timers) {
    if (t.due <= now) due.emplace_back(t.due, t.id);
  }
  // Earliest first; equal times go by id.
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const UINT id = entry.second;
    MmTimer* t = Find(id);
    if (!t) continue;
    // Copied out because the erase below, or the callback itself, can invalidate t.
    const LPTIMECALLBACK callback = t->callback;
    const DWORD_PTR user = t->user;
    if (t->period == 0) {
      auto& timers = State().timers;
      timers.erase(std::remove_if(timers.begin(), timers.end(), [id](const MmTimer& x) { return x.id == id; }),
                   timers.end());
    } else {
      t->due += t->period;
      // Missed periods collapse into one call: with period 10 and due 100, a poll at 135 moves due
      // to 145, while one at 105 keeps the beat at 110.
      if (t->due <= now) t->due = now + t->period;
    }
    callback(id, 0, user, 0, 0);
  }
}

std::uint64_t NextDeadline(void*) {
  std::uint64_t next = kNoDeadline;
  for (const MmTimer& t : State().timers) next = std::min(next, t.due);
  return next;
}

}  // namespace
}  // namespace mmtimer
}  // namespace platform

using namespace platform;

MMRESULT timeGetDevCaps(LPTIMECAPS caps, UINT size) {
  if (!caps || size < sizeof(TIMECAPS)) return TIMERR_NOCANDO;
  caps->wPeriodMin = mmtimer::kMinPeriod;
  caps->wPeriodMax = mmtimer::kMaxPeriod;
  return TIMERR_NOERROR;
}

// Checks the range only; no timer setting changes.
MMRESULT timeBeginPeriod(UINT period) {
  return (period < mmtimer::kMinPeriod || period > mmtimer::kMaxPeriod) ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT period) {
  return (period < mmtimer::kMinPeriod || period > mmtimer::kMaxPeriod) ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
  (void)resolution;
  // What remains is the callback kind; anything but a plain function is refused.
  const UINT kind = flags & ~static_cast<UINT>(TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
  if (delay < mmtimer::kMinPeriod || delay > mmtimer::kMaxPeriod || !callback || kind != TIME_CALLBACK_FUNCTION)
    return 0;
  mmtimer::TimerState& state = mmtimer::State();
  if (state.hook == 0) {
    PumpHook hook;
    hook.poll = &mmtimer::Poll;
    hook.next_deadline = &mmtimer::NextDeadline;
    state.hook = Pump_AddHook(hook);
  }
  UINT id = state.next_id++;
  // Skips 0 when the counter wraps.
  if (id == 0) id = state.next_id++;
  state.timers.push_back(mmtimer::MmTimer{
      id, Clock_NowMs() + delay, (flags & TIME_PERIODIC) ? static_cast<std::uint64_t>(delay) : 0, callback, user});
  return id;
}

// A one-shot is removed before its callback runs, so killing it from there reports an invalid
// parameter.
MMRESULT timeKillEvent(UINT timer_id) {
  auto& timers = mmtimer::State().timers;
  const auto it =
      std::find_if(timers.begin(), timers.end(), [timer_id](const mmtimer::MmTimer& t) { return t.id == timer_id; });
  if (it == timers.end()) return MMSYSERR_INVALPARAM;
  timers.erase(it);
  return TIMERR_NOERROR;
}
