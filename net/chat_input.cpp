/*
 * Watches a list of input windows through one shared message hook, installed with the first gate
 * and removed with the last. The hook procedure finds the gate of a message's window, follows
 * composition start and end in it, and calls the gate's handler for Enter outside a composition.
 * Gates and hook handle sit in one static object, so attaching, detaching and the hook procedure
 * work on the same state.
 */
#include "net/chat_input.h"

#include <algorithm>
#include <vector>

#include "platform/win_ime.h"
#include "platform/win_user.h"

namespace {

struct Gate {
  HWND input = nullptr;
  std::uint8_t* composing = nullptr;  // the owner's mirror, may be null
  bool composing_now = false;
  std::function<void()> on_enter;
};

struct Gates {
  std::vector<Gate> gates;
  HHOOK hook = nullptr;
};

Gates& G() {
  static Gates g;
  return g;
}

// The pointer may go stale once the vector gains or loses a gate, so it must not be kept.
Gate* Find(HWND input) {
  for (Gate& g : G().gates) {
    if (g.input == input) return &g;
  }
  return nullptr;
}

void SetState(Gate& g, bool composing) {
  g.composing_now = composing;
  if (g.composing) *g.composing = composing ? 1 : 0;
}

}  // namespace

bool ChatInput_Attach(HWND input, std::uint8_t* composing, std::function<void()> on_enter) {
  if (input == nullptr) return false;
  Gates& gs = G();
  if (gs.hook == nullptr) {
    gs.hook = SetWindowsHookExA(WH_GETMESSAGE, Chat_HookProc, nullptr, 0);
    if (gs.hook == nullptr) return false;
  }
  // Attaching a window again replaces its mirror and handler in place; Find would never reach a
  // second gate for the same handle.
  if (Gate* old = Find(input)) {
    old->composing = composing;
    old->on_enter = std::move(on_enter);
    SetState(*old, false);
    return true;
  }
  Gate g;
  g.input = input;
  g.composing = composing;
  g.on_enter = std::move(on_enter);
  SetState(g, false);
  gs.gates.push_back(std::move(g));
  return true;
}

void ChatInput_Detach(HWND input) {
  Gates& gs = G();
  // Puts the owner's mirror back to 0 before the gate goes; a composition still open would
  // otherwise leave it at 1.
  if (Gate* g = Find(input)) SetState(*g, false);
  gs.gates.erase(std::remove_if(gs.gates.begin(), gs.gates.end(), [input](const Gate& g) { return g.input == input; }),
                 gs.gates.end());
  if (gs.gates.empty() && gs.hook != nullptr) {
    UnhookWindowsHookEx(gs.hook);
    gs.hook = nullptr;
  }
}

bool ChatInput_Composing(HWND input) {
  const Gate* g = Find(input);
  return g != nullptr && g->composing_now;
}

void ChatInput_SetComposing(HWND input, bool composing) {
  if (Gate* g = Find(input)) SetState(*g, composing);
}

LRESULT CALLBACK Chat_HookProc(int code, WPARAM wparam, LPARAM lparam) {
  // Read first, since the Enter handler may detach the last input and clear the stored handle
  // before the message is passed on.
  HHOOK self = G().hook;
  const MSG* msg = reinterpret_cast<const MSG*>(lparam);
  // Only a message taken out of the queue counts: a look that leaves it
  // there (a wait's pump peeks first) would send the line twice.
  if (code >= 0 && msg != nullptr && (wparam & PM_REMOVE) != 0) {
    if (Gate* g = Find(msg->hwnd)) {
      switch (msg->message) {
        case WM_IME_STARTCOMPOSITION:
          SetState(*g, true);
          break;
        case WM_IME_ENDCOMPOSITION:
          SetState(*g, false);
          break;
        case WM_KEYDOWN:
          if (msg->wParam == VK_RETURN && !g->composing_now && g->on_enter) {
            // A copy: the handler may detach the gate.
            const std::function<void()> enter = g->on_enter;
            enter();
          }
          break;
        default:
          break;
      }
    }
  }
  return CallNextHookEx(self, code, wparam, lparam);
}
