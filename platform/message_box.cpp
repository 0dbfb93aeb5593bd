// MessageBoxA, headless answer path: every box is logged (owner, caption,
// text, style) and answered from a queue that tests fill, or with the
// default button of its type. Drawing the box and running its modal loop
// comes with the controls work; this path stays for the headless backend.
#include <deque>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/win_user.h"

namespace platform {
namespace {

struct BoxState {
  std::vector<MessageBoxRecord> log;
  std::deque<int> answers;
};

BoxState& Boxes() {
  static BoxState s;
  return s;
}

int DefaultAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDOK;
  }
}

}  // namespace

const std::vector<MessageBoxRecord>& Headless_MessageBoxLog() { return Boxes().log; }

void Headless_ClearMessageBoxLog() {
  Boxes().log.clear();
  Boxes().answers.clear();
}

void Headless_QueueMessageBoxAnswer(int answer) { Boxes().answers.push_back(answer); }

}  // namespace platform

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  auto& s = platform::Boxes();
  int answer = platform::DefaultAnswer(type);
  if (!s.answers.empty()) {
    answer = s.answers.front();
    s.answers.pop_front();
  }
  // A missing caption shows as "Error", as on Windows.
  s.log.push_back({owner, caption ? caption : "Error", text ? text : "", type, answer});
  return answer;
}
