#include "platform/sdl_display_link.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>

#include "platform/library_calls.h"  // last: SDL through the table loaded on first use

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

// The display library's functions the link calls, taken from the copy SDL
// loaded.
struct DisplayLink::Calls {
  int (*flush)(Display*) = nullptr;
  Status (*get_window_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
  XPixmapFormatValues* (*list_pixmap_formats)(Display*, int*) = nullptr;
  int (*free)(void*) = nullptr;
  GC (*create_gc)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
  int (*free_gc)(Display*, GC) = nullptr;
  Status (*init_image)(XImage*) = nullptr;
  int (*put_image)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
  XImage* (*get_image)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  XErrorHandler (*set_error_handler)(XErrorHandler) = nullptr;
};

namespace {

template <class F>
bool Find(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

// Set by the error handler that stands in while the window is read back.
bool g_read_failed = false;

int NoteReadError(Display*, XErrorEvent*) {
  g_read_failed = true;
  return 0;
}

}  // namespace

bool DisplayLink::Open(SDL_Window* window) {
  Close();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
      !info.info.x11.display) {
    return false;
  }
  // The display library SDL loaded (never a second copy).
  library_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!library_) return false;
  calls_ = new Calls;
  Calls& x = *calls_;
  if (!Find(library_, "XFlush", &x.flush)) {
    Close();
    return false;
  }
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
  // The puts need the window's own visual in the layout the surface has:
  // red, green and blue in the low three bytes of 32 bits, the values the
  // colours themselves (true colour, or direct colour with the identity
  // ramps SDL gives the window's colour map).
  Display* d = static_cast<Display*>(display_);
  const bool found = Find(library_, "XGetWindowAttributes", &x.get_window_attributes) &&
                     Find(library_, "XListPixmapFormats", &x.list_pixmap_formats) &&
                     Find(library_, "XFree", &x.free) && Find(library_, "XCreateGC", &x.create_gc) &&
                     Find(library_, "XFreeGC", &x.free_gc) && Find(library_, "XInitImage", &x.init_image) &&
                     Find(library_, "XPutImage", &x.put_image) && Find(library_, "XGetImage", &x.get_image) &&
                     Find(library_, "XSetErrorHandler", &x.set_error_handler);
  XWindowAttributes attributes;
  if (!found || !window_ || !x.get_window_attributes(d, window_, &attributes) || !attributes.visual) return true;
  const Visual* v = attributes.visual;
  if ((v->c_class != TrueColor && v->c_class != DirectColor) || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF ||
      (attributes.depth != 24 && attributes.depth != 32)) {
    return true;
  }
  int formats = 0;
  XPixmapFormatValues* list = x.list_pixmap_formats(d, &formats);
  int bits = 0;
  for (int i = 0; list && i < formats; ++i) {
    if (list[i].depth == attributes.depth) bits = list[i].bits_per_pixel;
  }
  if (list) x.free(list);
  if (bits != 32) return true;
  gc_ = x.create_gc(d, window_, 0, nullptr);
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  return true;
}

void DisplayLink::Close() {
  if (gc_ && display_ && calls_) calls_->free_gc(static_cast<Display*>(display_), static_cast<GC>(gc_));
  gc_ = nullptr;
  visual_ = nullptr;
  depth_ = 0;
  window_ = 0;
  if (library_) dlclose(library_);
  library_ = nullptr;
  display_ = nullptr;
  delete calls_;
  calls_ = nullptr;
}

int DisplayLink::Fd() const { return display_ ? ConnectionNumber(static_cast<Display*>(display_)) : -1; }

bool DisplayLink::Queued() const { return display_ && QLength(static_cast<Display*>(display_)) > 0; }

void DisplayLink::Flush() const {
  if (display_ && calls_) calls_->flush(static_cast<Display*>(display_));
}

bool DisplayLink::Put(const SDL_Surface* surface, const SDL_Rect* rects, int count) {
  if (!gc_ || !surface || !surface->pixels) return false;
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4 || f->Rmask != 0xFF0000 || f->Gmask != 0xFF00 || f->Bmask != 0xFF) return false;
  // The surface as an image of the window's visual; the display library
  // copies each area's rows into its request.
  XImage image{};
  image.width = surface->w;
  image.height = surface->h;
  image.format = ZPixmap;
  image.data = static_cast<char*>(surface->pixels);
  image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = depth_;
  image.bytes_per_line = surface->pitch;
  image.bits_per_pixel = 32;
  image.red_mask = f->Rmask;
  image.green_mask = f->Gmask;
  image.blue_mask = f->Bmask;
  if (!calls_->init_image(&image)) return false;
  Display* d = static_cast<Display*>(display_);
  for (int i = 0; i < count; ++i) {
    const int x = std::clamp(rects[i].x, 0, surface->w);
    const int y = std::clamp(rects[i].y, 0, surface->h);
    const int w = std::min(rects[i].w, surface->w - x);
    const int h = std::min(rects[i].h, surface->h - y);
    if (w <= 0 || h <= 0) continue;
    calls_->put_image(d, window_, static_cast<GC>(gc_), &image, x, y, x, y, static_cast<unsigned>(w),
                      static_cast<unsigned>(h));
  }
  calls_->flush(d);
  return true;
}

bool DisplayLink::Read(int w, int h, std::vector<std::uint32_t>* out) const {
  if (!gc_ || w <= 0 || h <= 0) return false;
  Display* d = static_cast<Display*>(display_);
  // A window that is not wholly on the screen cannot be read: the server
  // answers with an error, which must not end the program.
  g_read_failed = false;
  const XErrorHandler previous = calls_->set_error_handler(&NoteReadError);
  XImage* image = calls_->get_image(d, window_, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                                    ZPixmap);
  calls_->set_error_handler(previous);
  if (!image) return false;
  const bool ok = !g_read_failed && image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                  image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  if (ok) {
    out->assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        (*out)[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
            static_cast<std::uint32_t>(image->f.get_pixel(image, x, y)) & 0xFFFFFFu;
      }
    }
  }
  image->f.destroy_image(image);
  return ok;
}

#else

struct DisplayLink::Calls {};

bool DisplayLink::Open(SDL_Window*) {
  Close();
  return false;
}
void DisplayLink::Close() {}
int DisplayLink::Fd() const { return -1; }
bool DisplayLink::Queued() const { return false; }
void DisplayLink::Flush() const {}
bool DisplayLink::Put(const SDL_Surface*, const SDL_Rect*, int) { return false; }
bool DisplayLink::Read(int, int, std::vector<std::uint32_t>*) const { return false; }

#endif

}  // namespace platform
