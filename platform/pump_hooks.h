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
#include <vector>

namespace platform {

constexpr std::uint64_t kNoDeadline = std::numeric_limits<std::uint64_t>::max();

// A file descriptor a blocking wait also wakes for.
struct PumpFd {
  int fd = -1;
  bool read = false;   // readable, a peer closed, an error
  bool write = false;  // writable, a connect finished, an error
};

// What a blocking wait waits on besides input and the deadline.
struct PumpWaitSet {
  std::vector<PumpFd> fds;
  // Something from outside may still arrive (an armed socket, a lookup):
  // a wait without a deadline is then not a stall.
  bool armed = false;
  // Something finishes on its own in a moment (a connect under way, a
  // lookup running), so a wait that would skip time looks a little first.
  bool in_flight = false;
};

struct PumpHook {
  // Runs whatever is due at now_ms (the layer's clock, timeGetTime units).
  void (*poll)(void* context, std::uint64_t now_ms) = nullptr;
  // The next time the hook needs to run, or kNoDeadline.
  std::uint64_t (*next_deadline)(void* context) = nullptr;
  void* context = nullptr;
  // Adds the hook's file descriptors to a blocking wait (may be null).
  void (*wait)(void* context, PumpWaitSet* out) = nullptr;
};

// Returns an id for Pump_RemoveHook.
int Pump_AddHook(const PumpHook& hook);
void Pump_RemoveHook(int id);

// Called by the message pump.
void Pump_PollHooks(std::uint64_t now_ms);
std::uint64_t Pump_NextDeadline();

// Called by the backends before they block: what every hook waits on.
void Pump_CollectWaits(PumpWaitSet* out);
// Waits up to timeout_us (negative: without limit) until one of the set's
// descriptors is ready; true when one is. An empty set just sleeps.
bool Pump_WaitFds(const PumpWaitSet& set, std::int64_t timeout_us);

// The program's own main loop says it has nothing to do for the next ms
// milliseconds (kNoDeadline: until a message comes or an event is
// signalled). The next look of the pump that finds nothing may then block
// until that moment, the next timer or hook deadline, input or an event,
// instead of resting about a millisecond; a message retrieved first ends
// the rest unused.
void Pump_Rest(std::uint64_t ms);
// The end of the declared rest on the layer's clock (kNoDeadline: none),
// or 0 when none was declared; the declaration is used up.
std::uint64_t Pump_TakeRest();
void Pump_CancelRest();

// Any thread: an event the main loop looks at was signalled. A blocked
// rest wakes at once (through the waker the backend installed).
void Pump_Wake();
// The backend's waker (called from any thread; may be null).
void Pump_SetWaker(void (*waker)());

}  // namespace platform
