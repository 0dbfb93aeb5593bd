#include "platform/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/pump_hooks.h"

namespace platform {
namespace {

volatile std::sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};
int g_hook = 0;
bool g_handled = false;
StopHandler g_handler = nullptr;

constexpr int kSignals[] = {SIGINT, SIGTERM};

// Async-signal-safe: a flag and one byte into the pipe.
extern "C" void OnStopSignal(int number) {
  const int saved = errno;
  g_signal = number;
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
  }
  errno = saved;
}

void Drain() {
  char buffer[64];
  while (g_pipe[0] >= 0 && read(g_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

void DefaultEffects() {
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int number : kSignals) sigaction(number, &action, nullptr);
}

void Poll(void*, std::uint64_t) {
  const int number = g_signal;
  if (number == 0 || g_handled) return;
  g_handled = true;
  Drain();
  // A second signal while the program ends ends it at once, the hard way.
  DefaultEffects();
  if (g_handler) g_handler(number);
}

// While a signal waits to be handled the pump must not block.
std::uint64_t NextDeadline(void*) { return g_signal != 0 && !g_handled ? 0 : kNoDeadline; }

void Wait(void*, PumpWaitSet* out) {
  if (g_pipe[0] >= 0) out->fds.push_back(PumpFd{g_pipe[0], true, false});
}

void ClosePipe() {
  for (int& fd : g_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

}  // namespace

bool StopSignals_Install(StopHandler handler) {
  StopSignals_Remove();
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return false;
  }
  g_handler = handler;
  g_signal = 0;
  g_handled = false;
  PumpHook hook;
  hook.poll = &Poll;
  hook.next_deadline = &NextDeadline;
  hook.wait = &Wait;
  g_hook = Pump_AddHook(hook);
  struct sigaction action{};
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call the signal interrupts returns, so its
  // caller looks at the flag.
  action.sa_flags = 0;
  for (const int number : kSignals) {
    if (sigaction(number, &action, nullptr) != 0) {
      StopSignals_Remove();
      return false;
    }
  }
  return true;
}

void StopSignals_Remove() {
  if (g_hook != 0) {
    DefaultEffects();
    Pump_RemoveHook(g_hook);
    g_hook = 0;
  }
  ClosePipe();
  g_handler = nullptr;
  g_signal = 0;
  g_handled = false;
}

int StopSignals_Pending() { return g_handled ? 0 : static_cast<int>(g_signal); }

}  // namespace platform
