// Work that runs on the user-interface thread from the message pump.
//
// Services that on Windows would call back from elsewhere (multimedia
// timers, socket notifications, sound end events) register a hook here.
// The message pump polls every hook whenever it looks for messages, and
// asks for the earliest deadline before it blocks, so nothing races with
// the window procedures.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

constexpr std::uint64_t kNoDeadline = std::numeric_limits<std::uint64_t>::max();

struct PumpHook {
  // Runs whatever is due at now_ms (the layer's clock, timeGetTime units).
  void (*poll)(void* context, std::uint64_t now_ms) = nullptr;
  // The next time the hook needs to run, or kNoDeadline.
  std::uint64_t (*next_deadline)(void* context) = nullptr;
  void* context = nullptr;
};

// Returns an id for Pump_RemoveHook.
int Pump_AddHook(const PumpHook& hook);
void Pump_RemoveHook(int id);

// Called by the message pump.
void Pump_PollHooks(std::uint64_t now_ms);
std::uint64_t Pump_NextDeadline();

}  // namespace platform
