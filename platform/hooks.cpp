// Message hooks of the user-interface thread. WH_GETMESSAGE is the kind
// supported: its procedures see (and may change) every message that
// GetMessage or PeekMessage retrieves, wParam PM_REMOVE or PM_NOREMOVE.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/handles.h"
#include "platform/window_internal.h"

namespace platform::wk {
namespace {

struct Hook {
  int kind;
  HOOKPROC proc;
};

struct Hooks {
  HandleTable<Hook> table{HandleKind::Hook};
  std::vector<HHOOK> chain;    // most recently installed first
  std::vector<HHOOK> running;  // the hook each active call is in
};

Hooks& H() {
  static Hooks h;
  return h;
}

LRESULT CallFrom(std::size_t index, int code, WPARAM wparam, LPARAM lparam) {
  Hooks& h = H();
  const std::vector<HHOOK> chain = h.chain;
  for (std::size_t i = index; i < chain.size(); ++i) {
    Hook* hk = h.table.Get(chain[i]);
    if (!hk) continue;
    h.running.push_back(chain[i]);
    struct Pop {
      ~Pop() { H().running.pop_back(); }
    } pop;
    return hk->proc(code, wparam, lparam);
  }
  return 0;
}

}  // namespace

void CallGetMessageHooks(MSG* msg, bool removed) {
  if (H().chain.empty()) return;
  CallFrom(0, HC_ACTION, removed ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(msg));
}

void ResetHooks() {
  Hooks& h = H();
  h.table.Clear();
  h.chain.clear();
  h.running.clear();
}

}  // namespace platform::wk

namespace wk = platform::wk;

HHOOK WINAPI SetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE, DWORD) {
  if (id != WH_GETMESSAGE || !proc) return nullptr;
  auto& h = wk::H();
  HHOOK handle = h.table.Add<HHOOK>(std::make_unique<wk::Hook>(wk::Hook{id, proc}));
  h.chain.insert(h.chain.begin(), handle);
  return handle;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
  auto& h = wk::H();
  if (!h.table.Remove(hook)) return FALSE;
  h.chain.erase(std::remove(h.chain.begin(), h.chain.end(), hook), h.chain.end());
  return TRUE;
}

// Passes the call on to the hook installed before the one that is running.
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
  auto& h = wk::H();
  HHOOK current = h.running.empty() ? hook : h.running.back();
  const auto it = std::find(h.chain.begin(), h.chain.end(), current);
  if (it == h.chain.end()) return 0;
  return wk::CallFrom(static_cast<std::size_t>(it - h.chain.begin()) + 1, code, wparam, lparam);
}
