// What the day's schedule run, the tournament day step and the evening
// steps ask of the shell: the windows they enable, close or open, the
// music, the message pump and the notices. The shell installs the hooks
// (app/scene_calls.cpp); a hook left null does nothing, so the steps run
// headless under tests with recording hooks.
#pragma once

#include "app/shell/message_window.h"
#include "platform/win_types.h"

struct DayShell {
  HWND (*main_loop_window)() = nullptr;   // owner of the day's notices (the reply router)
  HWND (*notice_parent)() = nullptr;      // the window the message window opens in
  int (*advance_mode)() = nullptr;        // 1 while the schedule screen runs days by itself
  void (*enable_school_screen)(int enable) = nullptr;
  void (*reset_commands)() = nullptr;     // the menu command state after a refused day
  void (*play_music)(int number) = nullptr;  // repeating
  void (*leave_advance_mode)() = nullptr;    // school screen made again, schedule screen closed
  void (*enable_tournament_window)(int enable) = nullptr;
  void (*close_tournament_window)() = nullptr;
  void (*open_school_screen)() = nullptr;
  void (*close_message_frame)() = nullptr;
  void (*repaint_caption)() = nullptr;
  // Resets and starts the school map's practice animation for the day's
  // practice kind and drops the clicks that wait.
  void (*start_practice_animation)(int kind) = nullptr;
  void (*wait_ms)(int ms) = nullptr;
  void (*pump_messages)() = nullptr;
  // Opens the message window for a request (framed); 0 or -1, the window
  // through out. Null: MsgWnd_Show in the notice parent.
  int (*show_message)(HWND* out, const MessageRequest* request) = nullptr;
};

// Installs the hooks; returns the previous set.
DayShell Day_SetShell(const DayShell& shell);
const DayShell& Day_Shell();

// Small helpers over the hooks (each does nothing without its hook).
HWND Day_MainLoopWindow();
bool Day_AdvanceMode();
void Day_EnableSchoolScreen(int enable);
void Day_PumpMessages();
// Opens a notice; 0 or -1 (out: the message window, may be null).
int Day_ShowMessage(HWND* out, const MessageRequest& request);

// A bounded, terminated copy of a fixed-width name field (no terminator
// when full) into dest of dest_size bytes.
void Day_CopyName(char* dest, std::size_t dest_size, const char* field, std::size_t field_size);
