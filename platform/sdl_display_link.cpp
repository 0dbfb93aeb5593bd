#include "platform/sdl_display_link.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/library_calls.h"  // last: SDL through the table loaded on first use

namespace platform {

bool DisplayLink::Open(SDL_Window* window) {
  Close();
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
      !info.info.x11.display) {
    return false;
  }
  // The display library SDL loaded (never a second copy).
  library_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!library_) return false;
  flush_ = reinterpret_cast<int (*)(void*)>(dlsym(library_, "XFlush"));
  if (!flush_) {
    Close();
    return false;
  }
  display_ = info.info.x11.display;
  return true;
#else
  (void)window;
  return false;
#endif
}

void DisplayLink::Close() {
  if (library_) dlclose(library_);
  library_ = nullptr;
  display_ = nullptr;
  flush_ = nullptr;
}

int DisplayLink::Fd() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  return display_ ? ConnectionNumber(static_cast<Display*>(display_)) : -1;
#else
  return -1;
#endif
}

bool DisplayLink::Queued() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  return display_ && QLength(static_cast<Display*>(display_)) > 0;
#else
  return false;
#endif
}

void DisplayLink::Flush() const {
  if (display_ && flush_) flush_(display_);
}

}  // namespace platform
