/*
 * Turns a script text into a list of steps and plays it from a hook in the message pump. Starting
 * a script reads and parses the whole file first, then stops any script already running and hooks
 * up the new one. At a poll the steps run in order until one cannot go on yet; that step stays
 * current and is tried again at the next poll. A second callback tells the pump at what time the
 * current step wants another look, if time matters to it. Script() holds the state, so one script
 * runs at a time.
 */
#include "platform/headless_script.h"

#include <strings.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/pump_hooks.h"
#include "platform/sdl_backend.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"

namespace platform {
namespace {

// 1,048,576 bytes. A file of exactly this size is still accepted; one byte more is refused.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// A carriage return is cut at the end as well, so a script with CR LF line ends parses like one
// with LF. The result is a view into the caller's text, not a copy.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next blank-separated word of s, which moves past it.
std::string_view Word(std::string_view* s) {
  *s = Trim(*s);
  std::size_t end = 0;
  while (end < s->size() && (*s)[end] != ' ' && (*s)[end] != '\t') ++end;
  const std::string_view word = s->substr(0, end);
  s->remove_prefix(end);
  *s = Trim(*s);
  return word;
}

// Takes the next word as a decimal integer from lo to hi. The whole word must be the number: "12x"
// fails because parsing ends before the x, and an overflowing value fails through ec. On failure
// *out keeps its value, but the word has been consumed.
bool Number(std::string_view* s, int lo, int hi, int* out) {
  const std::string_view w = Word(s);
  int v = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (w.empty() || ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// next is the index of the current step; the steps before it have run. It equals steps.size() once
// the script is done.
struct Running {
  std::vector<ScriptStep> steps;
  std::size_t next = 0;
  std::size_t boxes_seen = 0;      // message boxes already looked at
  // kNoDeadline means that no timed wait has begun. Poll relies on this to tell the first look at
  // a wait-ms step from later ones.
  std::uint64_t wait_until = kNoDeadline;
  std::uint64_t last_poll = 0;     // the clock at the last poll
  int hook = -1;
};

// Kept outside Running, so an installed check outlives the start and stop of scripts.
ScriptCommandCheck g_command_check = nullptr;

// Owns the running script; null while there is none.
std::unique_ptr<Running>& Script() {
  static std::unique_ptr<Running> script;
  return script;
}

// Looks at log entries not examined before, and uses up those that do not match too. With boxes A,
// B and C logged, a wait for B leaves boxes_seen at 2: C can still satisfy the next wait, A no
// longer can.
bool BoxShown(Running& r, const std::string& text) {
  const auto& log = Headless_MessageBoxLog();
  if (r.boxes_seen > log.size()) r.boxes_seen = 0;  // the log was cleared
  for (; r.boxes_seen < log.size(); ++r.boxes_seen) {
    if (log[r.boxes_seen].text.find(text) != std::string::npos) {
      // Steps past the match, or the next wait-box could be satisfied by this same box.
      ++r.boxes_seen;
      return true;
    }
  }
  return false;
}

// The first window of the class: a top-level one, else one at any depth (a
// screen's client window is a child of its frame, which is a child of the
// BASE window).
struct ClassSearch {
  // Borrowed from the caller; it has to live as long as the enumeration.
  const std::string* name;
  HWND found;
};

// TRUE goes on with the enumeration, FALSE ends it at the first match. Case is ignored, as Windows
// does for class names.
BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ClassSearch*>(data);
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  if (strcasecmp(name, search->name->c_str()) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

// Runs for the top-level windows and looks through the descendants of each. The result is read
// from search->found, which also stops the outer enumeration.
BOOL CALLBACK SearchDescendants(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ClassSearch*>(data);
  EnumChildWindows(window, &MatchClass, data);
  return search->found ? FALSE : TRUE;
}

struct CaptionSearch {
  const std::string* text;
  HWND found;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<CaptionSearch*>(data);
  char caption[512] = {};
  GetWindowTextA(window, caption, sizeof caption);
  // A plain substring search over CP932 bytes, so case counts. A caption longer than the buffer is
  // compared by its first 511 bytes.
  if (std::string_view(caption).find(*search->text) == std::string_view::npos) return TRUE;
  search->found = window;
  return FALSE;
}

HWND FindCaption(const std::string& text) {
  CaptionSearch search{&text, nullptr};
  EnumWindows(&MatchCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Control `id` of the active window, or null while it has none.
HWND ActiveControl(int id) {
  const HWND active = GetActiveWindow();
  return active ? GetDlgItem(active, id) : nullptr;
}

HWND FindAnyWindow(const std::string& class_name) {
  // FindWindowA sees top-level windows only, hence the second search through their descendants
  // when it finds nothing.
  if (HWND top = FindWindowA(class_name.c_str(), nullptr)) return top;
  ClassSearch search{&class_name, nullptr};
  EnumWindows(&SearchDescendants, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A user's double click on an item of a list box (by its text) or of a list
// view (by its number); false while the control has no such item.
bool PickItem(HWND control, const std::string& item) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  // The control's class decides how item is read: as part of a line's text here, as a zero-based
  // number further down.
  if (strcasecmp(name, "LISTBOX") == 0) {
    const auto count = static_cast<int>(SendMessageA(control, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const auto length = static_cast<int>(SendMessageA(control, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
      if (length < 0) continue;
      // One byte more than the text, for the terminating zero that LB_GETTEXT writes.
      std::string line(static_cast<std::size_t>(length) + 1, '\0');
      SendMessageA(control, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
      if (line.find(item) == std::string::npos) continue;
      // LB_SETCURSEL does not notify the parent, so the two notifications a real double click
      // causes are sent by hand, selection change first.
      SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      const HWND parent = GetParent(control);
      const auto id = static_cast<WORD>(GetDlgCtrlID(control));
      SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
      SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(control));
      return true;
    }
    return false;
  }
  int index = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
  if (ec != std::errc() || end != item.data() + item.size()) return false;
  // Also refuses an item that has not been added yet, so the step waits until the list is long
  // enough.
  if (index < 0 || index >= static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0))) return false;
  LVITEMA state{};
  // The mask names the state bits to change; bits outside it stay as they are.
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(control, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
  return true;
}

// Runs the steps that can run now, in order.
void Poll(void*, std::uint64_t now_ms) {
  Running* r = Script().get();
  if (r) r->last_poll = now_ms;
  // One poll may run many steps. In the switch, return means "not yet" and keeps the step current,
  // while break means done and leads to the increment at the end.
  while (r && r->next < r->steps.size()) {
    const ScriptStep& step = r->steps[r->next];
    switch (step.kind) {
      case ScriptStep::Kind::WaitClass:
        if (!FindAnyWindow(step.text)) return;
        break;
      case ScriptStep::Kind::WaitBox:
        if (!BoxShown(*r, step.text)) return;
        break;
      case ScriptStep::Kind::WaitMs:
        // The wait counts from the poll that first reaches the step, not from the start of the
        // script. Reached at 500 with wait-ms 200, it sets 700, which NextDeadline then reports to
        // the pump.
        if (r->wait_until == kNoDeadline) r->wait_until = now_ms + static_cast<std::uint64_t>(step.x);
        if (now_ms < r->wait_until) return;
        // Cleared so that the next wait-ms starts its own count and NextDeadline stops reporting a
        // time already past.
        r->wait_until = kNoDeadline;
        break;
      case ScriptStep::Kind::WaitFile:
        if (::access(step.text.c_str(), F_OK) != 0) return;
        break;
      case ScriptStep::Kind::Close:
        // Does not wait: with no such window the step counts as done.
        if (HWND w = FindAnyWindow(step.text)) PostMessageA(w, WM_CLOSE, 0, 0);
        break;
      case ScriptStep::Kind::Click:
        Headless_Click(step.x, step.y);
        break;
      case ScriptStep::Kind::ClickIn: {
        const HWND w = FindAnyWindow(step.text);
        // Unlike close, this step stays current until the window exists.
        if (!w) return;
        POINT at{step.x, step.y};
        ClientToScreen(w, &at);
        Headless_Click(at.x, at.y);
        break;
      }
      case ScriptStep::Kind::Move:
        Headless_MouseMove(step.x, step.y);
        break;
      case ScriptStep::Kind::Shot: {
        Image shot;
        if (!SdlBackend_ReadBack(&shot)) shot = Png_SnapshotDesktop();
        // A failed write is reported but does not hold up the script.
        if (!Png_Save(step.text, shot)) std::fprintf(stderr, "zrn: script: cannot write %s\n", step.text.c_str());
        break;
      }
      case ScriptStep::Kind::Key:
        Headless_KeyPress(step.x);
        break;
      case ScriptStep::Kind::Ime:
        Headless_ImeText(step.text);
        break;
      case ScriptStep::Kind::Text: {
        const HWND control = ActiveControl(step.x);
        if (!control) return;
        SetWindowTextA(control, step.text.c_str());
        break;
      }
      case ScriptStep::Kind::Press: {
        const HWND control = ActiveControl(step.x);
        if (!control) return;
        SendMessageA(control, BM_CLICK, 0, 0);
        break;
      }
      case ScriptStep::Kind::Command: {
        const HWND target = FindAnyWindow(step.text);
        if (!target) return;
        // Posted, not sent: the handler runs later from the pump. If it opens a modal loop, the
        // script has already moved past this step.
        PostMessageA(target, WM_COMMAND, static_cast<WPARAM>(step.x), 0);
        break;
      }
      case ScriptStep::Kind::CommandEnabled: {
        const HWND target = FindAnyWindow(step.text);
        if (!target) return;
        // The check is asked once, when the target exists. A refusal skips the command instead of
        // waiting for it to become enabled.
        const bool enabled = g_command_check == nullptr || g_command_check(target, step.x);
        if (enabled) PostMessageA(target, WM_COMMAND, static_cast<WPARAM>(step.x), 0);
        std::fprintf(stderr, "zrn: script: command %d %s\n", step.x, enabled ? "given" : "not enabled, skipped");
        break;
      }
      case ScriptStep::Kind::Answer:
        Headless_QueueMessageBoxAnswer(step.x);
        break;
      case ScriptStep::Kind::WaitCaption:
        if (!FindCaption(step.text)) return;
        break;
      case ScriptStep::Kind::Pick: {
        const HWND control = ActiveControl(step.x);
        if (!control || !PickItem(control, step.text)) return;
        break;
      }
      case ScriptStep::Kind::Activate: {
        const HWND target = FindAnyWindow(step.text);
        if (!target) return;
        // The class may belong to a nested child, but activation is a matter of top-level windows,
        // so the root is taken.
        const HWND top = GetAncestor(target, GA_ROOT);
        SetForegroundWindow(top ? top : target);
        SetActiveWindow(top ? top : target);
        break;
      }
    }
    ++r->next;
  }
}

// Without a deadline the script depends on other pump activity to be polled again, as when it
// waits for a window or a box.
std::uint64_t NextDeadline(void*) {
  const Running* r = Script().get();
  if (!r || r->next >= r->steps.size()) return kNoDeadline;
  // A file nobody announces is looked for again every 20 ms.
  if (r->steps[r->next].kind == ScriptStep::Kind::WaitFile) return r->last_poll + 20;
  // Still kNoDeadline unless a wait-ms step has begun.
  return r->wait_until;
}

}  // namespace

// All or nothing: a bad line empties *steps, even if the lines before it were good. *error is
// written only on failure.
bool HeadlessScript_Parse(std::string_view text, std::vector<ScriptStep>* steps, std::string* error) {
  steps->clear();
  int line_number = 0;
  while (!text.empty()) {
    // Counts blank and comment lines too, so the number in an error matches the line in the file.
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a newline; then end is npos and all the remaining text is taken.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;

    ScriptStep step;
    // Word moves line on, so from here line holds just the arguments. Blanks inside them are kept,
    // which lets names and paths contain spaces.
    const std::string_view verb = Word(&line);
    bool ok = true;
    if (verb == "shot") {
      step.kind = ScriptStep::Kind::Shot;
      step.text = std::string(line);
      ok = !line.empty();
    } else if (verb == "pick") {
      step.kind = ScriptStep::Kind::Pick;
      // Number has to run before the text is taken from line, because it removes the ID from the
      // front.
      ok = Number(&line, 0, 65535, &step.x) && !line.empty();
      // Converted because it is compared with the bytes an ANSI control returns.
      step.text = cp932::FromUtf8(line);
    } else if (verb == "activate") {
      step.kind = ScriptStep::Kind::Activate;
      step.text = std::string(line);
      ok = !line.empty();
    } else if (verb == "wait-class" || verb == "close") {
      step.kind = verb == "close" ? ScriptStep::Kind::Close : ScriptStep::Kind::WaitClass;
      step.text = std::string(line);
      ok = !line.empty();
    } else if (verb == "wait-box") {
      step.kind = ScriptStep::Kind::WaitBox;
      step.text = cp932::FromUtf8(line);
      ok = !line.empty();
    } else if (verb == "wait-file") {
      step.kind = ScriptStep::Kind::WaitFile;
      step.text = std::string(line);
      ok = !line.empty();
    } else if (verb == "wait-ms") {
      step.kind = ScriptStep::Kind::WaitMs;
      // At most one day. The test for an empty rest refuses extra words, so "wait-ms 5 6" is an
      // error.
      ok = Number(&line, 0, 86'400'000, &step.x) && line.empty();
    } else if (verb == "click" || verb == "move") {
      step.kind = verb == "move" ? ScriptStep::Kind::Move : ScriptStep::Kind::Click;
      ok = Number(&line, -32768, 32767, &step.x) && Number(&line, -32768, 32767, &step.y) && line.empty();
    } else if (verb == "click-in") {
      step.kind = ScriptStep::Kind::ClickIn;
      ok = Number(&line, -32768, 32767, &step.x) && Number(&line, -32768, 32767, &step.y) && !line.empty();
      step.text = std::string(line);
    } else if (verb == "ime") {
      step.kind = ScriptStep::Kind::Ime;
      step.text = std::string(line);
      ok = !line.empty();
    } else if (verb == "text") {
      step.kind = ScriptStep::Kind::Text;
      // The one verb with a text argument that may be empty: "text 12" clears control 12.
      ok = Number(&line, 0, 65535, &step.x);
      step.text = cp932::FromUtf8(line);
    } else if (verb == "press") {
      step.kind = ScriptStep::Kind::Press;
      ok = Number(&line, 0, 65535, &step.x) && line.empty();
    } else if (verb == "command" || verb == "command-enabled") {
      step.kind = verb == "command" ? ScriptStep::Kind::Command : ScriptStep::Kind::CommandEnabled;
      ok = Number(&line, 0, 65535, &step.x) && !line.empty();
      step.text = std::string(line);
    } else if (verb == "answer") {
      step.kind = ScriptStep::Kind::Answer;
      ok = Number(&line, 1, 11, &step.x) && line.empty();
    } else if (verb == "wait-caption") {
      step.kind = ScriptStep::Kind::WaitCaption;
      step.text = cp932::FromUtf8(line);
      ok = !line.empty();
    } else if (verb == "key") {
      step.kind = ScriptStep::Kind::Key;
      ok = Number(&line, 1, 254, &step.x) && line.empty();
    } else {
      ok = false;
    }
    if (!ok) {
      *error = "line " + std::to_string(line_number) + ": not a step: " +
               std::string(verb.substr(0, 40));
      steps->clear();
      return false;
    }
    steps->push_back(std::move(step));
  }
  return true;
}

bool HeadlessScript_Start(const std::string& host_path, std::string* error) {
  std::ifstream in(host_path, std::ios::binary);
  if (!in) {
    *error = "cannot read the script " + host_path;
    return false;
  }
  // Read as far as it goes (a byte past the limit at most), not into a
  // buffer of the limit's size: a script is a few lines.
  std::string text;
  char chunk[4096];
  // The last read usually comes up short and sets the stream's fail state, so gcount decides, not
  // the stream. A file of 5000 bytes gives 4096, then 904, then 0, which ends the loop.
  while (text.size() <= kMaxScriptBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (text.size() > kMaxScriptBytes) {
    *error = "the script " + host_path + " is too long";
    return false;
  }
  auto running = std::make_unique<Running>();
  if (!HeadlessScript_Parse(text, &running->steps, error)) {
    *error = host_path + ": " + *error;
    return false;
  }
  // Comes after reading and parsing, so a script that fails to load leaves the running one
  // untouched.
  HeadlessScript_Stop();
  running->hook = Pump_AddHook(PumpHook{&Poll, &NextDeadline, nullptr});
  Script() = std::move(running);
  return true;
}

void HeadlessScript_SetCommandCheck(ScriptCommandCheck check) { g_command_check = check; }

// A finished script stays in place until it is stopped or replaced, so its full step count can
// still be read.
int HeadlessScript_StepsDone() { return Script() ? static_cast<int>(Script()->next) : -1; }

// Does nothing when no script is running, which lets HeadlessScript_Start call it unconditionally.
void HeadlessScript_Stop() {
  if (Script() && Script()->hook >= 0) Pump_RemoveHook(Script()->hook);
  Script().reset();
}

}  // namespace platform
