// The seam between the window layer and whatever shows it.
//
// A backend owns the clock, turns its own input events into calls of the
// Input_* functions below (desktop coordinates), presents the desktop
// framebuffer (platform/desktop.h) and blocks when the message pump has
// nothing to do. The headless backend (platform/headless.h) is the default
// and runs the tests; a windowed backend installs itself with Backend_Set
// at start-up. No header of this layer exposes the backend's own library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win_types.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Milliseconds on the backend's clock (timeGetTime units).
  virtual std::uint64_t NowMs() = 0;

  // Sleep: the clock moves on by ms; no input is looked at.
  virtual void SleepMs(std::uint64_t ms) = 0;

  // Moves the backend's pending input into the layer (Input_* calls).
  // Never blocks. Called whenever the pump looks for messages.
  virtual void PumpInput() = 0;

  // The pump found nothing to do on a non-blocking look (PeekMessage). The
  // backend may block until input arrives or the clock reaches deadline_ms,
  // at most about 1 ms, so that a busy main loop does not burn a core (a
  // few ms once nothing has been drawn and no input has come for a while).
  // rest_until_ms is the end of the rest the main loop declared
  // (Pump_Rest; kNoDeadline: until something comes, 0: none): the backend
  // then blocks until the earlier of it and deadline_ms, input or a wake.
  virtual void IdleWait(std::uint64_t deadline_ms, std::uint64_t rest_until_ms) = 0;

  // A blocking wait (GetMessage, WaitMessage, modal loops): block until
  // input arrives or the clock reaches deadline_ms (kNoDeadline: none).
  // Returns false when the wait could never end (nothing can arrive and
  // there is no deadline); the pump then reports the stall.
  virtual bool WaitForEvent(std::uint64_t deadline_ms) = 0;

  // Shows the given area of the desktop framebuffer (desktop coordinates).
  virtual void Present(const RECT& dirty) = 0;
  // Shows several areas of the desktop framebuffer at once (count >= 1;
  // the pixels that changed, apart while they are few). The default shows
  // their union with one Present.
  virtual void PresentAreas(const RECT* areas, std::size_t count);
  // Whether a present carries only the pixels that changed since the last
  // one (the pump compares the dirty area with a copy of what was shown);
  // false hands each dirty area over as it is.
  virtual bool ComparesWithShown() { return true; }

  // The local date and time (GetLocalTime). The default reads the system's
  // local time; the headless backend derives it from its virtual clock.
  virtual void LocalTime(SYSTEMTIME* out);

  // Whether MessageBoxA shows the layer's box and waits for the user
  // (true); false answers every box at once with its default button.
  virtual bool DrawsMessageBoxes() { return true; }

  // Told of every message box as it opens (caption and text in CP932), so
  // a backend without a screen can still show it somewhere. The default
  // does nothing.
  virtual void MessageBoxOpened(const std::string& caption, const std::string& text) {
    (void)caption;
    (void)text;
  }

  // Raises the program's window above the host's other windows
  // (MB_SETFOREGROUND). The default does nothing.
  virtual void BringToFront() {}

  // The host's screen saver may run (SystemParametersInfoA
  // SPI_SETSCREENSAVEACTIVE). The default does nothing.
  virtual void SetScreenSaverAllowed(bool) {}

  // (Audio output will join this seam with the sound work.)
};

// Whether the screen saver may run, as SystemParametersInfoA last set it
// (true at start); a backend applies it when it starts.
bool System_ScreenSaverActive();

// Installs a backend (not owned); nullptr goes back to the headless one.
void Backend_Set(Backend* backend);
Backend& Backend_Get();

// Input from the backend, in desktop coordinates. Mouse buttons: 0 left,
// 1 right, 2 middle. Events are queued raw and become window messages when
// the pump retrieves them, so capture and focus changes made while earlier
// events are handled decide where later ones go, as on Windows.
void Input_MouseMove(int x, int y);
void Input_MouseButton(int button, bool down, int x, int y);
void Input_MouseWheel(int delta, int x, int y);
// vk: virtual-key code; scan: the hardware scan code for lParam bits 16-23;
// extended: lParam bit 24 (right-hand Ctrl/Alt, arrows and the like).
void Input_Key(int vk, bool down, unsigned scan = 0, bool extended = false);
// One byte of text that key translation does not produce itself (input
// method text, CP932). A double-byte character is sent as two calls, lead
// byte first; each becomes one WM_CHAR.
void Input_Char(unsigned char byte);
// The application gained or lost the foreground (WM_ACTIVATEAPP etc.).
void Input_AppActivate(bool active);

// The cursor to show (SetCursor), null when it is hidden (ShowCursor) or
// none is set; Res_GetIconImage (platform/resources.h) describes it.
HCURSOR Input_CurrentCursor();

}  // namespace platform
