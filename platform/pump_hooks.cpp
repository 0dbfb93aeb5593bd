/*
 * Keeps the registered hooks in order of registration, runs them, and merges their deadlines and
 * descriptors for the pump. It also holds the single declared rest, which taking or cancelling
 * clears. The hook list and the rest have no locking and belong to the pump's thread; only the
 * waker is atomic, because any thread may call it.
 */
#include "platform/pump_hooks.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <vector>

#include "platform/clock.h"

namespace platform {
namespace {

struct Entry {
  int id;
  PumpHook hook;
};

std::vector<Entry>& Hooks() {
  static std::vector<Entry> hooks;
  return hooks;
}

int g_next_id = 1;
std::uint64_t g_rest_until = 0;  // 0: no rest declared
std::atomic<void (*)()> g_waker{nullptr};

}  // namespace

int Pump_AddHook(const PumpHook& hook) {
  const int id = g_next_id++;
  Hooks().push_back({id, hook});
  return id;
}

void Pump_RemoveHook(int id) {
  auto& hooks = Hooks();
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const Entry& e) { return e.id == id; }), hooks.end());
}

void Pump_PollHooks(std::uint64_t now_ms) {
  // A hook may add or remove hooks while it runs: walk a copy.
  const std::vector<Entry> snapshot = Hooks();
  for (const Entry& e : snapshot) {
    if (e.hook.poll) e.hook.poll(e.hook.context, now_ms);
  }
}

std::uint64_t Pump_NextDeadline() {
  // kNoDeadline is the largest value, so it survives only when no hook names an earlier time.
  std::uint64_t deadline = kNoDeadline;
  for (const Entry& e : Hooks()) {
    if (e.hook.next_deadline) deadline = std::min(deadline, e.hook.next_deadline(e.hook.context));
  }
  return deadline;
}

void Pump_CollectWaits(PumpWaitSet* out) {
  // Hooks only add to the set, so leftovers of an earlier wait must go first.
  out->fds.clear();
  out->armed = false;
  out->in_flight = false;
  for (const Entry& e : Hooks()) {
    if (e.hook.wait) e.hook.wait(e.hook.context, out);
  }
}

bool Pump_WaitFds(const PumpWaitSet& set, std::int64_t timeout_us) {
  std::vector<pollfd> fds;
  fds.reserve(set.fds.size());
  for (const PumpFd& f : set.fds) {
    if (f.fd < 0 || (!f.read && !f.write)) continue;
    fds.push_back(pollfd{f.fd, static_cast<short>((f.read ? POLLIN : 0) | (f.write ? POLLOUT : 0)), 0});
  }
  timespec ts{};
  timespec* limit = nullptr;
  if (timeout_us >= 0) {
    ts.tv_sec = static_cast<time_t>(timeout_us / 1000000);
    // The remainder becomes nanoseconds: 2,500,000 us is 2 s and 500,000,000 ns.
    ts.tv_nsec = static_cast<long>((timeout_us % 1000000) * 1000);
    limit = &ts;
  }
  const int n = ppoll(fds.data(), fds.size(), limit, nullptr);
  // A timeout gives 0 and an interrupting signal -1, so false does not prove that the full time
  // has passed.
  return n > 0;
}

void Pump_Rest(std::uint64_t ms) {
  // kNoDeadline is stored as it is, since adding the clock to it would wrap round to a small time.
  g_rest_until = ms == kNoDeadline ? kNoDeadline : Clock_NowMs() + ms;
  // 0 stands for no rest, so a rest ending at 0 is moved to 1.
  if (g_rest_until == 0) g_rest_until = 1;
}

std::uint64_t Pump_TakeRest() {
  const std::uint64_t until = g_rest_until;
  g_rest_until = 0;
  return until;
}

void Pump_CancelRest() { g_rest_until = 0; }

void Pump_Wake() {
  if (void (*waker)() = g_waker.load()) waker();
}

void Pump_SetWaker(void (*waker)()) { g_waker.store(waker); }

}  // namespace platform
