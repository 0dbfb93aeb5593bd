// The message pump of the window layer over a window tree the size of the
// game's (a main frame, a base window, ten screen frames of ten buttons):
// the empty look of the busy main loop, posting and dispatching, sending,
// and routing a mouse move through hit testing.
#include <benchmark/benchmark.h>

#include "platform/headless.h"
#include "platform/win.h"

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_USER) return static_cast<LRESULT>(wparam) + 1;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HWND BuildTree() {
  platform::Headless_Reset();
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "BENCH";
  RegisterClassA(&wc);
  HWND main = CreateWindowExA(0, "BENCH", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 802, 617, nullptr,
                              nullptr, nullptr, nullptr);
  HWND base = CreateWindowExA(0, "BENCH", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 3, 40,
                              796, 575, main, nullptr, nullptr, nullptr);
  for (int f = 0; f < 10; ++f) {
    HWND frame = CreateWindowExA(0, "BENCH", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                 f * 20, f * 20, 400, 300, base, nullptr, nullptr, nullptr);
    for (int b = 0; b < 10; ++b) {
      CreateWindowExA(0, "BENCH", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10 + b * 36, 250, 32, 32, frame,
                      reinterpret_cast<HMENU>(static_cast<LONG_PTR>(100 + b)), nullptr, nullptr);
    }
  }
  platform::Headless_RunUntilIdle();
  return main;
}

void BM_EmptyPeek(benchmark::State& state) {
  BuildTree();
  MSG m;
  for (auto _ : state) benchmark::DoNotOptimize(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}
BENCHMARK(BM_EmptyPeek);

void BM_PostAndDispatch(benchmark::State& state) {
  HWND main = BuildTree();
  MSG m;
  for (auto _ : state) {
    PostMessageA(main, WM_USER, 1, 0);
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    benchmark::DoNotOptimize(DispatchMessageA(&m));
  }
}
BENCHMARK(BM_PostAndDispatch);

void BM_Send(benchmark::State& state) {
  HWND main = BuildTree();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(main, WM_USER, 1, 0));
}
BENCHMARK(BM_Send);

void BM_MouseMoveRouting(benchmark::State& state) {
  BuildTree();
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 400;
    platform::Headless_MouseMove(200 + x, 480);
    benchmark::DoNotOptimize(platform::Headless_RunUntilIdle());
  }
}
BENCHMARK(BM_MouseMoveRouting);

}  // namespace
