// Shared fixture of the window-layer tests: a reset headless layer with the
// message trace on, a test window class whose procedure can be given
// behaviour per message, and helpers to read the trace.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/message_trace.h"
#include "platform/win.h"
#include "platform/window_internal.h"

namespace wtest {

// Behaviour for one message: return true with *result set to handle it,
// false to fall through to DefWindowProcA.
using Handler = std::function<bool(HWND, WPARAM, LPARAM, LRESULT*)>;

inline std::map<std::pair<HWND, UINT>, Handler>& Handlers() {
  static std::map<std::pair<HWND, UINT>, Handler> h;
  return h;
}

// Handlers for any window of the class (hwnd == nullptr key).
inline void On(HWND hwnd, UINT msg, Handler h) { Handlers()[{hwnd, msg}] = std::move(h); }

inline LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto& hs = Handlers();
  for (HWND key : {hwnd, static_cast<HWND>(nullptr)}) {
    auto it = hs.find({key, msg});
    if (it != hs.end()) {
      Handler copy = it->second;
      LRESULT r = 0;
      if (copy(hwnd, wparam, lparam, &r)) return r;
      break;
    }
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

inline ATOM Register(const char* name, UINT style = 0, int wnd_extra = 0, HBRUSH background = nullptr) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = TestProc;
  wc.cbWndExtra = wnd_extra;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

// Names of the messages the trace shows for hwnd, optionally only those
// in `only`.
inline std::vector<std::string> Names(HWND hwnd, const std::vector<UINT>& only = {}) {
  std::vector<std::string> out;
  for (const platform::TraceEntry& e : platform::Trace_Entries()) {
    if (hwnd && e.hwnd != hwnd) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), e.msg) == only.end()) continue;
    out.push_back(platform::Msg_Name(e.msg));
  }
  return out;
}

inline int Count(HWND hwnd, UINT msg) {
  int n = 0;
  for (const platform::TraceEntry& e : platform::Trace_Entries()) {
    if (e.hwnd == hwnd && e.msg == msg) ++n;
  }
  return n;
}

inline const platform::TraceEntry* Last(HWND hwnd, UINT msg) {
  const platform::TraceEntry* found = nullptr;
  for (const platform::TraceEntry& e : platform::Trace_Entries()) {
    if (e.hwnd == hwnd && e.msg == msg) found = &e;
  }
  return found;
}

struct StallError {
  std::string text;
};

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Handlers().clear();
    platform::Headless_SetStallHandler([](const std::string& text) { throw StallError{text}; });
    ASSERT_TRUE(Register("T"));
    ASSERT_TRUE(Register("D", CS_DBLCLKS));
    platform::Trace_Enable(true);
  }
  void TearDown() override { Handlers().clear(); }

  // A visible top-level popup covering (x, y, w, h) of the desktop.
  HWND Top(int x = 0, int y = 0, int w = 640, int h = 480, const char* cls = "T", DWORD style = 0) {
    return CreateWindowExA(0, cls, "top", WS_POPUP | WS_VISIBLE | style, x, y, w, h, nullptr, nullptr, nullptr,
                           nullptr);
  }
  HWND Child(HWND parent, int x, int y, int w, int h, int id = 0, DWORD style = WS_VISIBLE, const char* cls = "T") {
    return CreateWindowExA(0, cls, "child", WS_CHILD | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  }
  static void Run() { platform::Headless_RunUntilIdle(); }
  static void Clear() { platform::Trace_Clear(); }
};

}  // namespace wtest
