// The SDL window's connection to an X display server, for a rest that
// waits on the connection itself: SDL's own wait asks the server whether
// anything came (a dozen system calls) before it waits and again after,
// which an idle screen that wakes thirty times a second pays each time.
// The link also sends the changed parts of the window's surface itself:
// SDL ends each update with a round trip to the server (it waits until the
// server has taken the pixels), a blocking wait on every present.
// Only the SDL backend uses it; the display system's own headers stay in
// its source.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace platform {

class DisplayLink {
 public:
  DisplayLink() = default;
  DisplayLink(const DisplayLink&) = delete;
  DisplayLink& operator=(const DisplayLink&) = delete;
  ~DisplayLink() { Close(); }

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
  // Sends the areas of the window's surface (window pixels) to the window
  // and flushes them without waiting for the server: the pixels are copied
  // into the requests, so the surface may change at once. False, with
  // nothing sent, when the surface's pixels are not the display's own
  // 32-bit layout (the caller then updates through SDL).
  bool Put(const SDL_Surface* surface, const SDL_Rect* rects, int count);
  // What the display shows in the window's top-left w x h pixels, as
  // 0xRRGGBB rows; false when the display cannot give it (the window not
  // wholly on the screen, another pixel layout).
  bool Read(int w, int h, std::vector<std::uint32_t>* out) const;

 private:
  struct Calls;
  void* display_ = nullptr;
  void* library_ = nullptr;  // the display library, held while linked
  Calls* calls_ = nullptr;
  unsigned long window_ = 0;  // the SDL window's own X window
  void* gc_ = nullptr;        // the graphics context of the puts; null: no puts
  void* visual_ = nullptr;
  int depth_ = 0;
};

}  // namespace platform
