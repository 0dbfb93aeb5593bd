/*
 * Keeps one set of shell hooks and wraps the calls to them, so that a step can ask for a window,
 * the message pump or a notice without testing the hook itself. Each wrapper reads the set afresh,
 * so Day_SetShell takes effect at the next call.
 */
#include "season/calendar/today_shell.h"

#include <algorithm>
#include <cstring>

namespace {

DayShell& Shell() {
  static DayShell shell;
  return shell;
}

}  // namespace

DayShell Day_SetShell(const DayShell& shell) {
  const DayShell old = Shell();
  Shell() = shell;
  return old;
}

const DayShell& Day_Shell() { return Shell(); }

HWND Day_MainLoopWindow() { return Shell().main_loop_window ? Shell().main_loop_window() : nullptr; }

bool Day_AdvanceMode() { return Shell().advance_mode && Shell().advance_mode() == 1; }

void Day_EnableSchoolScreen(int enable) {
  if (Shell().enable_school_screen) Shell().enable_school_screen(enable);
}

void Day_PumpMessages() {
  if (Shell().pump_messages) Shell().pump_messages();
}

int Day_ShowMessage(HWND* out, const MessageRequest& request) {
  if (out) *out = nullptr;
  if (Shell().show_message) return Shell().show_message(out, &request);
  HWND parent = Shell().notice_parent ? Shell().notice_parent() : nullptr;
  return MsgWnd_Show(out, parent, &request, 1);
}

void Day_CopyName(char* dest, std::size_t dest_size, const char* field, std::size_t field_size) {
  if (!dest || dest_size == 0) return;
  // Leaves a byte for the terminator: a full 14-byte field gives 14 bytes in a 15-byte buffer, 9
  // in a 10-byte one.
  const std::size_t n = field ? strnlen(field, std::min(field_size, dest_size - 1)) : 0;
  if (n) std::memcpy(dest, field, n);
  dest[n] = '\0';
}
