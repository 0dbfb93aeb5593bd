// The socket layer: what a blocked wait with two armed silent sockets costs
// in CPU (headless paced, and the SDL window), and the loopback round trip
// of a 100-byte message, plain and through the posted events. Figures
// only: the target for a blocked wait is below 5% of a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/sdl_backend.h"
#include "platform/win_sock.h"
#include "platform/win_user.h"

namespace {

constexpr UINT kSockMsg = 1034;
int g_reads = 0;

LRESULT CALLBACK CountProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kSockMsg && WSAGETSELECTEVENT(lparam) == FD_READ) ++g_reads;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Net {
  HWND hwnd = nullptr;
  SOCKET a = INVALID_SOCKET;
  SOCKET b = INVALID_SOCKET;

  bool Open(bool select_both) {
    platform::NetTest_Reset();
    platform::NetTest_SetLoopbackOnly(true);
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountProc;
    wc.lpszClassName = "ZRN BENCH SOCKETS";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    WSADATA data;
    if (!hwnd || WSAStartup(MAKEWORD(2, 0), &data) != 0 || !platform::NetTest_LoopbackPair(&a, &b)) return false;
    if (select_both) {
      WSAAsyncSelect(a, hwnd, kSockMsg, FD_READ | FD_WRITE | FD_CLOSE);
      WSAAsyncSelect(b, hwnd, kSockMsg, FD_READ | FD_WRITE | FD_CLOSE);
    }
    return true;
  }
  ~Net() {
    platform::NetTest_Reset();
    if (hwnd) DestroyWindow(hwnd);
    UnregisterClassA("ZRN BENCH SOCKETS", nullptr);
  }
};

// One blocked wait of 200 ms for a timer while two silent sockets are
// armed; the counter is the CPU used as a share of one core.
void BlockedWait(benchmark::State& state) {
  Net net;
  if (!net.Open(true)) {
    state.SkipWithError("no loopback pair");
    return;
  }
  platform::Headless_RunUntilIdle();
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    const double c0 = CpuSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    SetTimer(net.hwnd, 1, 200, nullptr);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0 && m.message != WM_TIMER) DispatchMessageA(&m);
    KillTimer(net.hwnd, 1);
    cpu += CpuSeconds() - c0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  }
  state.counters["cpu_percent_of_a_core"] = wall > 0 ? 100.0 * cpu / wall : 0;
}

void BM_BlockedWaitHeadlessPaced(benchmark::State& state) {
  platform::Headless_Reset();
  platform::Headless_SetPace(1);
  BlockedWait(state);
  platform::Headless_Reset();
}
BENCHMARK(BM_BlockedWaitHeadlessPaced)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BlockedWaitSdl(benchmark::State& state) {
  platform::Headless_Reset();
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  char arg0[] = "bench_net";
  char* argv[] = {arg0, nullptr};
  std::string message;
  if (!platform::Backend_StartFromCommandLine(1, argv, &message)) {
    state.SkipWithError(message.c_str());
    return;
  }
  BlockedWait(state);
  platform::Backend_Shutdown();
  platform::Headless_Reset();
}
BENCHMARK(BM_BlockedWaitSdl)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

// send, recv on the other side, send back, recv: plain blocking calls.
void BM_RoundTrip100BytesPlain(benchmark::State& state) {
  platform::Headless_Reset();
  Net net;
  if (!net.Open(false)) {
    state.SkipWithError("no loopback pair");
    return;
  }
  char out[100] = {1};
  char in[100];
  for (auto _ : state) {
    send(net.a, out, 100, 0);
    for (int got = 0; got < 100;) got += recv(net.b, in + got, 100 - got, 0);
    send(net.b, in, 100, 0);
    for (int got = 0; got < 100;) got += recv(net.a, in + got, 100 - got, 0);
  }
}
BENCHMARK(BM_RoundTrip100BytesPlain);

// The same through the message pump: each side reads on its FD_READ.
void BM_RoundTrip100BytesThroughEvents(benchmark::State& state) {
  platform::Headless_Reset();
  Net net;
  if (!net.Open(true)) {
    state.SkipWithError("no loopback pair");
    return;
  }
  platform::Headless_RunUntilIdle();
  char out[100] = {1};
  char in[100];
  MSG m;
  auto await_read = [&] {
    const int target = g_reads + 1;
    while (g_reads < target && GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  };
  for (auto _ : state) {
    send(net.a, out, 100, 0);
    await_read();
    recv(net.b, in, 100, 0);
    send(net.b, in, 100, 0);
    await_read();
    recv(net.a, in, 100, 0);
  }
}
BENCHMARK(BM_RoundTrip100BytesThroughEvents);

}  // namespace
