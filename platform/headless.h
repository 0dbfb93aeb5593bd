// The headless backend and the test driver of the window layer.
//
// The clock is virtual: it starts at 0 and moves only when a test advances
// it (Headless_AdvanceClock, Headless_Step) or code sleeps or blocks in a
// wait that has a deadline (Sleep, GetMessage waiting for a timer). Input
// is injected at desktop coordinates. A blocking wait with nothing pending
// and no deadline can never end: it is reported through the stall handler
// (by default a readable message on stderr and abort()).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// ---- Clock
std::uint64_t Headless_NowMs();
// Moves the virtual clock on without running anything.
void Headless_AdvanceClock(std::uint64_t ms);
// Makes every PeekMessage that finds nothing move the clock on by ms (at
// most to the next timer or pump-hook deadline); 0, the default, keeps it
// still. A program run headless uses 1, so its own busy main loop sees
// time pass; tests leave it off.
void Headless_SetIdleAdvance(std::uint64_t ms);
// Waits while sockets are armed (platform/win_sock.h). Pace 0, "still",
// the default and what unit tests use: a wait looks at the sockets and then
// moves the clock by its whole timeout, so long time-outs take no real time.
// Pace F > 0, "paced" (a program run headless, F from ZRN_HEADLESS_PACE,
// default 1): waits really wait on the sockets, and the virtual clock moves
// at most F times as fast as real time while they do. Without armed
// sockets the pace changes nothing.
void Headless_SetPace(double factor);
double Headless_Pace();
// The wall-clock time that virtual time 0 stands for (GetLocalTime).
void Headless_SetLocalTimeBase(const SYSTEMTIME& base);

// ---- Running the pump
// Retrieves and dispatches messages (TranslateMessage + DispatchMessageA)
// until nothing is pending at the current virtual time: posted and input
// messages, paints, due timers and pump hooks. Stops in front of WM_QUIT,
// leaving it in the queue. Returns the number of messages dispatched.
int Headless_RunUntilIdle();
// Advances the virtual clock by ms, stopping at every deadline in between
// (timers, pump hooks) to run until idle there, and once more at the end.
// Returns the number of messages dispatched. Stops early, with the clock
// where it got to, when WM_QUIT is waiting.
int Headless_Step(std::uint64_t ms);
// True when a WM_QUIT is waiting (posted or from PostQuitMessage).
bool Headless_QuitPending(int* exit_code = nullptr);

// Called with a description when a blocking wait would never end. The
// default prints it and aborts; tests may install one that throws. If the
// handler returns, GetMessage returns as though WM_QUIT had arrived.
void Headless_SetStallHandler(std::function<void(const std::string&)> handler);

// ---- Input injection (desktop coordinates). Events are queued; they
// become messages when the pump runs (so the window they go to is decided
// then). Moves queued one after another coalesce into the last one, as on
// Windows. Buttons: 0 left, 1 right, 2 middle.
void Headless_MouseMove(int x, int y);
void Headless_MouseDown(int x, int y, int button = 0);
void Headless_MouseUp(int x, int y, int button = 0);
void Headless_Click(int x, int y, int button = 0);
// Press at (x1, y1), move in `steps` equal steps to (x2, y2), release there.
void Headless_Drag(int x1, int y1, int x2, int y2, int steps = 4, int button = 0);
void Headless_Wheel(int x, int y, int delta);
void Headless_KeyDown(int vk);
void Headless_KeyUp(int vk);
void Headless_KeyPress(int vk);
// Text as CP932 bytes: one WM_CHAR per byte (two for a double-byte
// character), as an input method delivers it.
void Headless_Text(const std::string& cp932);
// Input-method events as the host delivers them (UTF-8), each one batch:
// the reading being composed (empty: the composition is cancelled; cursor
// in characters, -1 at the end) and committed text (inside a composition
// its result, otherwise typed characters). See platform/text_input.h.
void Headless_ImeEditing(const std::string& utf8_reading, int cursor = -1);
void Headless_ImeText(const std::string& utf8_text);
// The application loses or regains the foreground.
void Headless_SetAppActive(bool active);

// ---- Presenting
// Number of Present calls and the union of the areas presented since the
// last reset.
int Headless_PresentCount();
RECT Headless_PresentedArea();
// A program run headless has no screen to keep in step: with this on, the
// pump hands each dirty area over as it is, without comparing it with a
// copy of what was shown last (a second framebuffer, touched only to be
// compared). Off by default and after Headless_Reset: a present then
// carries only what changed, as a window's would.
void Headless_SetNoScreenCopy(bool on);

// ---- Message boxes (the headless answer path of MessageBoxA)
struct MessageBoxRecord {
  HWND owner;
  std::string caption;  // CP932 bytes
  std::string text;     // CP932 bytes
  UINT style;
  int answer;
};
const std::vector<MessageBoxRecord>& Headless_MessageBoxLog();
void Headless_ClearMessageBoxLog();
// Queues the answer of the next message box; without a queued answer a box
// answers IDOK (IDYES for MB_YESNO and MB_YESNOCANCEL, IDRETRY for
// MB_RETRYCANCEL, IDABORT for MB_ABORTRETRYIGNORE).
void Headless_QueueMessageBoxAnswer(int answer);
// With drawn boxes on, a box without a queued answer is shown and runs its
// modal loop (answered by injected keys or clicks), as in the window;
// off (the default, and after Headless_Reset) it answers at once.
void Headless_SetMessageBoxesDrawn(bool drawn);
bool Headless_MessageBoxesDrawn();

// ---- Reset
// Destroys every window, unregisters every class, empties the queues,
// timers, hooks, key state, capture, focus, the message-box log and the
// trace, and sets the clock back to 0 and the desktop to 1024 x 768.
// Test fixtures call it first.
void Headless_Reset();

}  // namespace platform
