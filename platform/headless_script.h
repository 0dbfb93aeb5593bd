// Scripted input for a headless run of the program ("--headless-script
// FILE"), so that a whole process can be driven from outside: benchmarks
// and end-to-end checks start the real program, let the script reach a
// screen and quit.
//
// One step per line; blank lines and lines starting with '#' are skipped.
//   wait-class NAME     until a window of class NAME exists (at any depth)
//   wait-box TEXT       until a message box whose text holds TEXT (UTF-8)
//                       has been shown since the step before
//   wait-ms N           N milliseconds of virtual time
//   wait-file PATH      until the host file PATH exists (another process
//                       says when to go on)
//   close NAME          WM_CLOSE to the first window of class NAME (a
//                       top-level one before any child window)
//   click X Y           a left click at desktop (X, Y)
//   move X Y            the pointer to desktop (X, Y)
//   click-in X Y NAME   a left click at (X, Y) of the client area of the
//                       first window of class NAME, once there is one
//                       (wherever that window stands on the desktop)
//   shot FILE           a PNG of the desktop as the user sees it (the SDL
//                       window's picture read back, else the framebuffer)
//   key VK              a key press (virtual-key code, decimal)
//   ime TEXT            TEXT (UTF-8) committed by the input method into the
//                       window with the keyboard focus
//   text ID TEXT        sets the text (UTF-8, may be empty) of control ID of
//                       the active window, once it has one
//   press ID            BM_CLICK on control ID of the active window (a push
//                       button or a tick box), once it has one
//   command ID CLASS    posts WM_COMMAND ID (a menu command) to the first
//                       window of class CLASS, once there is one
//   command-enabled ID CLASS
//                       the same, but only when the program's command check
//                       says the user could give the command there now (a
//                       menu item he can reach and is not greyed out);
//                       either way a line on standard error says what
//                       happened, and the script goes on
//   answer N            N answers the next message box that is not yet
//                       answered (1 OK, 2 Cancel, 6 Yes, 7 No)
//   wait-caption TEXT   until a top-level window whose caption holds TEXT
//                       (UTF-8) exists
//   activate NAME       once a window of class NAME exists, makes its
//                       top-level window the active one (as a click on it
//                       does), so that `text` and `press` reach its controls
//   pick ID ITEM        a double click on an item of list control ID of the
//                       active window, once it has one and the item: a list
//                       box's first line holding ITEM (UTF-8), or item
//                       number ITEM (decimal) of a list view
// Steps run in order from the message pump, under either backend; when the
// last has run the script is done.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct ScriptStep {
  enum class Kind { WaitClass, WaitBox, WaitMs, Close, Click, Move, Key, Shot, Ime, Text, Press, Command, Answer, WaitCaption, Activate, Pick, WaitFile, CommandEnabled, ClickIn };
  Kind kind = Kind::WaitMs;
  // class name, box text or caption as CP932, the shot's or waited file, the committed
  // text (UTF-8) or a control's new text (CP932)
  std::string text;
  int x = 0;
  int y = 0;  // click position; x is the key code, the milliseconds, the control or command id, the answer
};

// Parses a script. false, with the line and the reason, for a line that is
// not a step.
bool HeadlessScript_Parse(std::string_view text, std::vector<ScriptStep>* steps, std::string* error);

// Reads the script from a host file and runs it from the message pump.
bool HeadlessScript_Start(const std::string& host_path, std::string* error);

// Whether the user could give command `command` to window `target` now.
// The program installs it (the platform knows no menus); with none
// installed every command counts as enabled.
using ScriptCommandCheck = bool (*)(HWND target, int command);
void HeadlessScript_SetCommandCheck(ScriptCommandCheck check);

// Steps run so far by the running script (tests); -1 with none running.
int HeadlessScript_StepsDone();

// Stops and forgets the running script.
void HeadlessScript_Stop();

}  // namespace platform
