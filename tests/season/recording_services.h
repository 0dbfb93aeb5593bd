// A recording double of the season's services: every message the season
// opens (the request, its cast and the script's lines as UTF-8) and every
// other call as a short text, without windows. Installed for its lifetime.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "season/services.h"

namespace seasontest {

// The request is kept as a plain copy, so its cast and script pointers still lead to the caller's
// data. The cast and lines held here are copies of their own and stay valid once the caller's data
// is gone.
struct ShownMessage {
  MessageRequest request;
  MessageCast cast{};
  int framed = 1;
  std::vector<std::string> lines;  // UTF-8
  // Filled in step with lines: entry i of each vector belongs to lines[i].
  std::vector<int> choices, left, right, speaker;
  // From the request, for short checks.
  int reply = 0;
  int buttons = 0;
  int x = 0, y = 0;
  bool has_owner = false;
  // Zero stands both for a request without a cast and for a cast byte that is 0; request.cast
  // tells the two apart.
  int cast_manager = 0;  // cast byte 1
  int cast_player = 0;   // cast byte 3
};

class RecordingServices : public SeasonServices {
 public:
  // Made-up handles, non-null and distinct, to be compared but not passed to window functions.
  static inline const HWND kReplyWindow = reinterpret_cast<HWND>(0x1002);
  static inline const HWND kNotice = reinterpret_cast<HWND>(0x2002);

  // Keeps the services it replaces, which the destructor puts back, so nested recorders must end
  // in reverse order.
  RecordingServices() { previous_ = Season_InstallServices(this); }
  ~RecordingServices() override { Season_InstallServices(previous_); }
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;

  std::vector<ShownMessage> shown;
  std::vector<std::string> calls;
  // AdvanceMode answers true for exactly 1. LeaveAdvanceMode only logs and does not reset this.
  int advance_mode = 0;
  int show_result = 0;  // of ShowMessage and ShowLine

  // Matches the whole text: "wait 50" does not find "wait 500".
  bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

  HWND ReplyWindow() override { return kReplyWindow; }
  // Goes to shown, not calls, so the order between a message and a logged call is not kept.
  int ShowMessage(HWND* out, const MessageRequest& request, int framed) override {
    Record(request, framed);
    if (out) *out = nullptr;
    return show_result;
  }
  int ShowLine(HWND* out, HWND owner, int reply_id, int kind, int width, int buttons, const char* text) override {
    Log("line " + std::to_string(reply_id) + "/" + std::to_string(kind) + "/" + std::to_string(width) + "/" +
        std::to_string(buttons) + (owner ? "" : "/none") + " " + cp932::ToUtf8(text));
    if (out) *out = nullptr;
    return show_result;
  }
  void SetMessageText(HWND, const char* text) override { Log("text " + cp932::ToUtf8(text)); }
  void CloseMessage(HWND) override { Log("close notice"); }
  void CloseMessageFrame() override { Log("close message"); }
  // Recorded among the shown messages as framed; the two numbers are dropped.
  HWND OpenProgressNotice(const MessageRequest& request, int, int) override {
    Record(request, 1);
    return kNotice;
  }
  void EnableSchoolScreen(int e) override { Log(e ? "school on" : "school off"); }
  void OpenSchoolScreen() override { Log("open school"); }
  void EnableTournamentWindow(int e) override { Log(e ? "table on" : "table off"); }
  void CloseTournamentWindow() override { Log("close table"); }
  void StartPracticeAnimation(int kind) override { Log("animation " + std::to_string(kind)); }
  bool AdvanceMode() override { return advance_mode == 1; }
  void LeaveAdvanceMode() override { Log("leave advance"); }
  void RepaintCaption() override { Log("caption"); }
  void RefreshPrefectureSchools() override { Log("refresh schools"); }
  void ReloadSchoolBackground() override { Log("school background"); }
  void DayChanged() override { Log("day changed"); }
  void SetCommandEnabled(MenuCommandId command, bool enabled) override {
    // The command appears as its number, so expected texts change if the enum is renumbered.
    Log("command " + std::to_string(command) + (enabled ? " on" : " off"));
  }
  void ResetCommands() override { Log("reset commands"); }
  void PlayMusic(int number) override { Log("music " + std::to_string(number)); }
  void PumpMessages() override { Log("pump"); }
  void Wait(int ms) override { Log("wait " + std::to_string(ms)); }

 protected:
  void Log(const std::string& s) { calls.push_back(s); }

  void Record(const MessageRequest& q, int framed) {
    ShownMessage s;
    s.request = q;
    s.framed = framed;
    if (q.cast) s.cast = *q.cast;
    // The script ends at the first entry with null text; a null script leaves lines empty.
    for (const ScriptEntry* e = q.script; e && e->text; ++e) {
      const ScriptEntry line = *e;  // packed: copy before taking the fields
      s.lines.push_back(cp932::ToUtf8(line.text));
      s.choices.push_back(line.choices);
      s.left.push_back(line.left);
      s.right.push_back(line.right);
      s.speaker.push_back(static_cast<int>(line.speaker));
    }
    s.reply = q.reply_id;
    s.buttons = q.buttons;
    s.x = q.x;
    s.y = q.y;
    s.has_owner = q.owner != nullptr;
    s.cast_manager = q.cast ? q.cast->index[1] : 0;
    s.cast_player = q.cast ? q.cast->index[3] : 0;
    shown.push_back(s);
  }

 private:
  // The null default is set before the constructor body runs, so it does not overwrite the saved
  // pointer.
  SeasonServices* previous_ = nullptr;
};

}  // namespace seasontest
