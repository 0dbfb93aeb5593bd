#include "platform/pump_hooks.h"

#include <algorithm>
#include <vector>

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
  std::uint64_t deadline = kNoDeadline;
  for (const Entry& e : Hooks()) {
    if (e.hook.next_deadline) deadline = std::min(deadline, e.hook.next_deadline(e.hook.context));
  }
  return deadline;
}

}  // namespace platform
