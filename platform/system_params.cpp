// SystemParametersInfoA: the few system parameters the program reads or
// sets (the screen saver and the work area).
#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/win_kernel.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// Answers three system parameter actions from the layer's own state. The screen saver flag is one
// process-wide variable that the setter changes and passes on to the backend, while the getter and
// System_ScreenSaverActive read it back; the work area is built from the desktop size at each
// call.
bool g_screen_saver_active = true;

}  // namespace

bool System_ScreenSaverActive() { return g_screen_saver_active; }

}  // namespace platform

BOOL WINAPI SystemParametersInfoA(UINT action, UINT uparam, PVOID pvparam, UINT winini) {
  switch (action) {
    case SPI_GETSCREENSAVEACTIVE:
      if (!pvparam) break;
      *static_cast<BOOL*>(pvparam) = platform::g_screen_saver_active ? TRUE : FALSE;
      return TRUE;
    case SPI_SETSCREENSAVEACTIVE:
      platform::g_screen_saver_active = uparam != 0;
      platform::Backend_Get().SetScreenSaverAllowed(platform::g_screen_saver_active);
      if (winini & SPIF_SENDCHANGE) {
        for (HWND h : platform::wk::TopLevelWindows()) {
          // Looked up again just before the send, since a handler run by an earlier send may have
          // destroyed this window.
          if (platform::wk::Get(h)) platform::wk::Send(h, WM_SETTINGCHANGE, action, 0);
        }
      }
      return TRUE;
    case SPI_GETWORKAREA:
      if (!pvparam) break;
      *static_cast<RECT*>(pvparam) = RECT{0, 0, platform::Desktop_Width(), platform::Desktop_Height()};
      return TRUE;
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
