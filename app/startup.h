// The program's entry and outermost control: start-up brings the whole
// system up in a fixed order, the main loop feeds both the message queue
// and the scene sequencer, and shut-down releases what it must. WinMain is
// the three in a row; tests and benchmarks drive them turn by turn.
#pragma once

#include <cstdint>

#include "media/picture.h"
#include "platform/win_types.h"

// 1: the main loop runs one sequencer step whenever the queue is empty.
extern int SceneRunFlag;
// The virtual-key table, refreshed on every idle turn of the main loop.
extern BYTE KeyboardState[256];
// The single-instance mutex (null when not held).
extern HANDLE InstanceMutex;
// The mini icon "icon\IC_MINI_00.V12", held for the whole run.
extern Picture MiniIcon;

// Steps of start-up that can be told to fail, for tests of the failure
// rule (none by default).
struct StartupFaults {
  bool main_frame = false;  // the main frame cannot be made
};
extern StartupFaults StartupFaultsForTest;

// Start-up: 0 when the program is up (the main frame open, the sequencer on
// at the opening movie), -1 when it must end (another copy runs, too
// little disk space, an over-long game folder, a class or the main frame
// that cannot be made, a missing mini icon).
int App_Startup(HINSTANCE instance);
// One turn of the main loop: sound events, then one message, else the
// keyboard state and one sequencer step. 1 when the quit message was taken
// (*exit_code = its wParam), else 0.
int App_RunTurn(int* exit_code);
// Runs turns until the quit message; returns its wParam.
int App_RunLoop();
// Shut-down after the loop: frees the shared pictures, the palette, the
// sound and the instance guard, deletes the work files ("*.ZRD") of the
// game folder; returns exit_code.
int App_Shutdown(int exit_code);

// SIGINT or SIGTERM while the program runs: ends the run where it stands as
// the end question's OK does (the main frame destroyed with every screen,
// nothing saved), then shut-down (work files deleted, the instance guard
// released). Returns the exit code; the caller ends the process at once,
// without going back into whatever screen or box was running. 1 when no
// run was under way (the instance guard not held).
int App_EndAtSignal();

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// Installs MainFrame_WndProc on the main frame; the previous procedure is
// kept in window long 0.
void Frame_Subclass(HWND main_frame);
LRESULT CALLBACK MainFrame_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
