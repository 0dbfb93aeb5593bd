// The socket layer: what a blocked wait with two armed silent sockets costs
// in CPU (headless paced, and the SDL window), and the loopback round trip
// of a 100-byte message, plain and through the posted events; the network
// mode's framer (messages per second of 308 and 10,000 payload bytes read
// through the socket window) and the CPU of its wait on a silent link.
// Figures only: the target for a blocked wait is below 5% of a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <string>

#include "net/context.h"
#include "net/socket_layer.h"
#include "net/socket_window.h"
#include "net/trace.h"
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

// The framer: the peer writes one framed message, the socket window reads
// it through its FD_READ notices and delivers it whole.
int g_framed = 0;
void CountFramed(SOCKET) { ++g_framed; }

struct Framer {
  SOCKET peer = INVALID_SOCKET;
  SOCKET mine = INVALID_SOCKET;
  bool Open() {
    platform::Headless_Reset();
    platform::NetTest_Reset();
    platform::NetTest_SetLoopbackOnly(true);
    Net_ResetSocketLayer();
    Net_ResetState();
    Net_SetMonitor([](const char*) {});
    if (Net_CreateSocketWindow(1) != 1) return false;
    MSG m;
    while (PeekMessageA(&m, nullptr, NET_MSG_LOGIN, NET_MSG_LOGIN, PM_REMOVE)) {
    }
    KillTimer(NetCtx.socket_window, 0);
    if (!platform::NetTest_LoopbackPair(&peer, &mine)) return false;
    NetCtx.mode = NET_MODE_LOBBY;
    WSAAsyncSelect(mine, NetCtx.socket_window, NET_MSG_SOCKET, FD_READ | FD_WRITE | FD_CLOSE);
    Net_OnConnect(mine);
    Net_SetDispatchers(CountFramed, CountFramed, CountFramed);
    platform::Headless_RunUntilIdle();
    return true;
  }
  ~Framer() {
    Net_ResetSocketLayer();
    if (NetCtx.socket_window != nullptr) DestroyWindow(NetCtx.socket_window);
    Net_CreateSocketWindow(0);
    Net_SetMonitor(nullptr);
    platform::NetTest_Reset();
    platform::Headless_Reset();
  }
};

void BM_FramerMessages(benchmark::State& state) {
  Framer f;
  if (!f.Open()) {
    state.SkipWithError("no socket window or loopback pair");
    return;
  }
  const auto length = static_cast<std::uint32_t>(state.range(0));
  std::string bytes(NET_FRAME_BYTES + length, '\x07');
  NetHeader h{};
  h.code = CCR_CHATMSG;
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, &length, 4);
  g_framed = 0;
  for (auto _ : state) {
    const int target = g_framed + 1;
    for (std::size_t sent = 0; sent < bytes.size();)
      sent += static_cast<std::size_t>(send(f.peer, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0));
    while (g_framed < target) {
      WaitMessage();
      platform::Headless_RunUntilIdle();
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FramerMessages)->Arg(308)->Arg(10000);

// Net_WaitUntil on a silent lobby link for 200 ms of a timer (paced), as a
// share of one core.
bool g_timer_fired = false;
void CALLBACK FireTimer(HWND, UINT, UINT_PTR, DWORD) { g_timer_fired = true; }

void BM_WaitUntilOnASilentLink(benchmark::State& state) {
  Framer f;
  if (!f.Open()) {
    state.SkipWithError("no socket window or loopback pair");
    return;
  }
  platform::Headless_SetPace(1);
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    g_timer_fired = false;
    const double c0 = CpuSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, FireTimer);
    Net_WaitUntil([] { return g_timer_fired; }, NET_LINK_LOBBY);
    KillTimer(nullptr, timer);
    cpu += CpuSeconds() - c0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  }
  state.counters["cpu_percent_of_a_core"] = wall > 0 ? 100.0 * cpu / wall : 0;
}
BENCHMARK(BM_WaitUntilOnASilentLink)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
