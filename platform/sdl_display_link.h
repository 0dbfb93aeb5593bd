// The SDL window's connection to an X display server, for a rest that
// waits on the connection itself: SDL's own wait asks the server whether
// anything came (a dozen system calls) before it waits and again after,
// which an idle screen that wakes thirty times a second pays each time.
// Only the SDL backend uses it; the display system's own headers stay in
// its source.
#pragma once

struct SDL_Window;

namespace platform {

class DisplayLink {
 public:
  // Links to the window's X display; false (and unlinked) on any other
  // display system or when the display library cannot be reached.
  bool Open(SDL_Window* window);
  void Close();
  bool Linked() const { return display_ != nullptr; }
  // The connection's descriptor, readable when the server sent something.
  int Fd() const;
  // Whether events were already read from the connection and wait in the
  // display library's queue (no system call).
  bool Queued() const;
  // Sends the requests the display library holds back (SDL leaves some
  // there: titles, cursors), so that none waits through a rest.
  void Flush() const;

 private:
  void* display_ = nullptr;
  void* library_ = nullptr;  // the display library, held while linked
  int (*flush_)(void*) = nullptr;
};

}  // namespace platform
