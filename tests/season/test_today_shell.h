// A recording DayShell for the day's steps: every notice the steps open
// and every shell hook they call, without windows.
#pragma once

#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "platform/cp932.h"
#include "season/calendar/today_shell.h"

namespace daytest {

struct ShownNotice {
  std::vector<std::string> lines;  // UTF-8
  int reply = 0;
  int buttons = 0;
  int x = 0, y = 0;
  bool has_owner = false;
  int cast_manager = 0;  // cast byte 1
  int cast_player = 0;   // cast byte 3
};

struct Recorder {
  std::vector<ShownNotice> notices;
  std::vector<std::string> calls;
  int advance_mode = 0;
  int show_result = 0;
};

// The hooks are lambdas without captures, so they reach the recorder through this static pointer.
// It is null while no RecordingShell is alive, and a logging hook called then would dereference
// null.
inline Recorder*& Current() {
  static Recorder* r = nullptr;
  return r;
}

// Installs the recording hooks for its lifetime.
class RecordingShell {
 public:
  RecordingShell() {
    Current() = &rec;
    DayShell s;
    s.main_loop_window = [] { return reinterpret_cast<HWND>(0x1002); };
    s.advance_mode = [] { return Current()->advance_mode; };
    s.enable_school_screen = [](int e) { Log(e ? "school on" : "school off"); };
    s.reset_commands = [] { Log("reset commands"); };
    s.play_music = [](int n) { Log("music " + std::to_string(n)); };
    s.leave_advance_mode = [] { Log("leave advance"); };
    s.enable_tournament_window = [](int e) { Log(e ? "table on" : "table off"); };
    s.close_tournament_window = [] { Log("close table"); };
    s.open_school_screen = [] { Log("open school"); };
    s.close_message_frame = [] { Log("close message"); };
    s.repaint_caption = [] { Log("caption"); };
    s.start_practice_animation = [](int kind) { Log("animation " + std::to_string(kind)); };
    s.wait_ms = [](int ms) { Log("wait " + std::to_string(ms)); };
    s.show_message = [](HWND* out, const MessageRequest* q) {
      ShownNotice n;
      // The script ends at the first entry without text; a null script gives no lines.
      for (const ScriptEntry* e = q->script; e && e->text; ++e) n.lines.push_back(cp932::ToUtf8(e->text));
      n.reply = q->reply_id;
      n.buttons = q->buttons;
      n.x = q->x;
      n.y = q->y;
      n.has_owner = q->owner != nullptr;
      // A request without a cast records 0, the same as a cast whose byte is 0.
      n.cast_manager = q->cast ? q->cast->index[1] : 0;
      n.cast_player = q->cast ? q->cast->index[3] : 0;
      Current()->notices.push_back(n);
      // No window is made, so the caller's handle becomes null, and show_result lets a test choose
      // the return value.
      if (out) *out = nullptr;
      return Current()->show_result;
    };
    previous_ = Day_SetShell(s);
  }
  ~RecordingShell() {
    // The shell installed before comes back, but Current becomes null and not an earlier recorder.
    // An outer RecordingShell would lose its recorder when an inner one ends, so keep one alive at
    // a time.
    Day_SetShell(previous_);
    Current() = nullptr;
  }
  // Current points at this object's own rec and the destructor restores the shell, so a copy would
  // restore it a second time.
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  static void Log(const std::string& s) { Current()->calls.push_back(s); }
  bool Called(const std::string& s) const {
    for (const std::string& c : rec.calls) {
      if (c == s) return true;
    }
    return false;
  }

  Recorder rec;

 private:
  DayShell previous_;
};

}  // namespace daytest
