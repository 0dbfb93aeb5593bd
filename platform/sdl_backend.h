// The windowed backend over SDL2, and the choice of backend at start-up.
//
// The SDL window shows the desktop framebuffer at an integer scale (the
// largest that fits the display at start; a resize keeps the scale that
// fits the new size and gives the desktop the rest, with WM_DISPLAYCHANGE
// to the top-level windows); Alt+Return toggles full screen. Only the
// dirty area of the framebuffer is uploaded on each present. Mouse, keys
// (Windows virtual-key numbers) and the host's input method become the
// layer's input; closing the SDL window posts WM_CLOSE to the program's
// top-level window. No header of the layer exposes SDL itself.
#pragma once

#include <string>

#include "platform/png.h"

namespace platform {

// Picks the backend: "--headless" among the arguments, or the environment
// variable ZRN_BACKEND=headless, keeps the headless one; otherwise
// (ZRN_BACKEND unset or "sdl") the SDL window is opened. False, with a
// message for the user in *message (each line begins "zrn: "), when no
// window can be opened (no display, or SDL refuses), ZRN_BACKEND names no
// backend or the script cannot be read. Under either backend
// "--headless-script=FILE" starts the script (headless_script.h).
bool Backend_StartFromCommandLine(int argc, char** argv, std::string* message);
// Closes the SDL window (if any) and goes back to the headless backend.
void Backend_Shutdown();
// True while the SDL backend is the installed one.
bool Backend_IsWindowed();

// The picture the SDL window shows at the desktop's size: read back from
// the X display server where it can give it (what reached the screen),
// else from the window's surface (what the last present uploaded). False
// without the SDL backend.
bool SdlBackend_ReadBack(Image* out);

}  // namespace platform
