// The SDL2 backend: one window that shows the desktop framebuffer, and the
// host's mouse, keyboard and input method turned into the layer's input.
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cp932.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "platform/pump_hooks.h"
#include "platform/resources.h"
#include "platform/sdl_display_link.h"
#include "platform/text_input.h"
#include "platform/win_user.h"
#include "platform/library_calls.h"  // last: SDL through the table loaded on first use

namespace platform {
namespace {

constexpr int kBaseWidth = 1024;
constexpr int kBaseHeight = 768;
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;
constexpr std::uint64_t kQuietAfterMs = 1000;
constexpr std::uint64_t kQuietWaitMs = 5;
constexpr std::uint64_t kSocketSliceMs = 2;
// Input is looked for at least this often while the program is busy (the
// display server is not asked more often: each look costs system calls).
constexpr std::uint64_t kPumpEveryMs = 4;
// The longest wait in SDL alone before SIGINT and SIGTERM are looked at.
constexpr std::uint64_t kSignalLookMs = 100;
// A present of at most this many window pixels is sent in the connection
// (256 KB): about what a round trip to the server costs to copy.
constexpr std::size_t kPutPixels = 64 * 1024;

// Set while the main loop rests in SDL's wait; the waker (any thread) then
// posts an event of its own that ends the wait.
std::atomic<bool> g_resting{false};
Uint32 g_wake_event = 0;
// A rest on the display's connection waits on this counter as well; a wake
// that comes before the rest begins ends it at once.
std::atomic<int> g_wake_fd{-1};

void WakeTheRest() {
  if (const int fd = g_wake_fd.load(); fd >= 0) {
    const std::uint64_t one = 1;
    if (write(fd, &one, sizeof one) < 0) {
      // The counter is full: the rest ends anyway.
    }
  }
  if (!g_resting.load() || g_wake_event == 0) return;
  SDL_Event e{};
  e.type = g_wake_event;
  SDL_PushEvent(&e);
}

// Windows virtual keys of the SDL scan codes (the position of the key on a
// US keyboard, as virtual keys are for letters, digits and the rest).
int VirtualKey(SDL_Scancode sc, bool* extended) {
  *extended = false;
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_NONUSHASH: return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    case SDL_SCANCODE_INTERNATIONAL1: return VK_OEM_102;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE: *extended = true; return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_ENTER: *extended = true; return VK_RETURN;
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_LCTRL: return VK_LCONTROL;
    case SDL_SCANCODE_LSHIFT: return VK_LSHIFT;
    case SDL_SCANCODE_LALT: return VK_LMENU;
    case SDL_SCANCODE_RSHIFT: return VK_RSHIFT;
    case SDL_SCANCODE_RCTRL: *extended = true; return VK_RCONTROL;
    case SDL_SCANCODE_RALT: *extended = true; return VK_RMENU;
    case SDL_SCANCODE_LGUI: *extended = true; return VK_LWIN;
    case SDL_SCANCODE_RGUI: *extended = true; return VK_RWIN;
    case SDL_SCANCODE_APPLICATION: *extended = true; return VK_APPS;
    case SDL_SCANCODE_LANG1: return VK_KANA;
    case SDL_SCANCODE_LANG2: return VK_KANJI;
    case SDL_SCANCODE_LANG3:
    case SDL_SCANCODE_LANG4:
    case SDL_SCANCODE_LANG5: return VK_KANA;
    case SDL_SCANCODE_INTERNATIONAL2: return VK_KANA;
    case SDL_SCANCODE_INTERNATIONAL4: return VK_CONVERT;
    case SDL_SCANCODE_INTERNATIONAL5: return VK_NONCONVERT;
    default: break;
  }
  *extended = true;
  switch (sc) {
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    default: break;
  }
  *extended = false;
  return 0;
}

SDL_SystemCursor SystemCursor(WORD id) {
  switch (id) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The program's own top-level window: the first visible one, topmost
// first, that has no owner (message boxes and the composition window are
// owned or the layer's own).
HWND ProgramWindow() {
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h) || GetWindow(h, GW_OWNER)) continue;
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::strcmp(cls, "ZRN IME COMPOSITION") == 0 || std::strcmp(cls, "ZRN MESSAGE BOX") == 0) continue;
    return h;
  }
  return nullptr;
}

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override { Close(); }

  bool Open(std::string* error);
  void Close();

  std::uint64_t NowMs() override { return SDL_GetTicks64(); }
  void SleepMs(std::uint64_t ms) override { SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(ms, 0x7FFFFFFF))); }
  void PumpInput() override;
  void IdleWait(std::uint64_t deadline_ms, std::uint64_t rest_until_ms) override;
  bool WaitForEvent(std::uint64_t deadline_ms) override;
  void Present(const RECT& dirty) override { PresentAreas(&dirty, 1); }
  void PresentAreas(const RECT* areas, std::size_t count) override;
  void BringToFront() override {
    if (window_) SDL_RaiseWindow(window_);
  }
  void SetScreenSaverAllowed(bool allowed) override {
    if (allowed) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  }

  bool ReadBack(Image* out);

 private:
  void Handle(const SDL_Event& e);
  void WaitWithSockets(std::uint64_t until_ms, const PumpWaitSet& sockets);
  void Rest(std::uint64_t until_ms);
  void RestOnDisplay(std::uint64_t now, std::uint64_t until_ms);
  void OnWindowSize(int w, int h);
  SDL_Surface* Surface();
  void CopyToSurface(SDL_Surface* surface, const RECT& area);
  void FollowTheProgram();
  POINT ToDesktop(int x, int y) const {
    return POINT{std::clamp(x / scale_, 0, Desktop_Width() - 1), std::clamp(y / scale_, 0, Desktop_Height() - 1)};
  }

  SDL_Window* window_ = nullptr;
  // The window's own surface: each present copies only the changed area
  // into it and sends only that area to the display (a renderer drew and
  // sent the whole window every time, a large share of an idle core for a
  // few moving pixels).
  SDL_Surface* surface_ = nullptr;
  int surface_w_ = 0;
  int surface_h_ = 0;
  int shown_w_ = 0;  // the desktop size the surface holds
  int shown_h_ = 0;
  int shown_scale_ = 0;
  std::vector<std::uint32_t> row_;
  std::vector<SDL_Rect> sent_;  // the window's areas of one present
  int scale_ = 1;
  bool text_input_ = false;
  RECT text_rect_{0, 0, 0, 0};
  bool captured_ = false;
  HCURSOR cursor_ = nullptr;
  bool cursor_known_ = false;
  std::map<HCURSOR, SDL_Cursor*> cursors_;
  std::string title_;
  HICON icon_ = nullptr;
  std::uint64_t last_pump_ = 0;
  DisplayLink link_;  // the X display's connection, when there is one
  int wake_fd_ = -1;
  bool waited_ = false;
  std::uint64_t last_activity_ = 0;  // the last input or present
};

bool SdlBackend::Open(std::string* error) {
  if (!Sdl_Load(error)) return false;
  // SIGINT and SIGTERM are the program's own (stop_signals.h), not a
  // close of the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window's surface is the display's own (shared memory on X11), not
  // a texture drawn whole through OpenGL: a present sends only what changed.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, System_ScreenSaverActive() ? "1" : "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  // SDL falls back to drivers that show nothing when the display cannot be
  // reached; only someone who asked for one by name gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    const char* display = std::getenv("DISPLAY");
    *error = std::string("the display \"") + (display ? display : "") + "\" cannot be reached";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The largest integer scale at which the default desktop fits the display.
  scale_ = 1;
  if (const char* s = std::getenv("ZRN_SCALE"); s && std::atoi(s) >= 1) {
    scale_ = std::min(std::atoi(s), 8);
  } else {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale_ = std::max(1, std::min(usable.w / kBaseWidth, usable.h / kBaseHeight));
    }
  }
  const int w = Desktop_Width() * scale_;
  const int h = Desktop_Height() * scale_;
  window_ = SDL_CreateWindow("zrn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  if (!Surface()) {
    *error = SDL_GetError();
    Close();
    return false;
  }
  // Text input runs only while an edit control has the focus.
  SDL_StopTextInput();
  // A signalled event ends the main loop's rest (Pump_Wake).
  if (g_wake_event == 0) {
    const Uint32 wake = SDL_RegisterEvents(1);
    if (wake != static_cast<Uint32>(-1)) g_wake_event = wake;
  }
  link_.Open(window_);
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  g_wake_fd.store(wake_fd_);
  Pump_SetWaker(&WakeTheRest);
  SetScreenSaverAllowed(System_ScreenSaverActive());
  Desktop_ShowAgain();
  Desktop_MarkDirty(RECT{0, 0, Desktop_Width(), Desktop_Height()});
  return true;
}

void SdlBackend::Close() {
  Pump_SetWaker(nullptr);
  g_wake_fd.store(-1);
  if (wake_fd_ >= 0) close(wake_fd_);
  wake_fd_ = -1;
  link_.Close();
  for (auto& [h, c] : cursors_) SDL_FreeCursor(c);
  cursors_.clear();
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  surface_ = nullptr;
  window_ = nullptr;
}

// The window's surface, fetched again when the window's size changed (the
// old one is then gone): black where the desktop does not reach, then the
// whole desktop copied in and sent.
SDL_Surface* SdlBackend::Surface() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return nullptr;
  if (s != surface_ || s->w != surface_w_ || s->h != surface_h_ || shown_w_ != Desktop_Width() ||
      shown_h_ != Desktop_Height() || shown_scale_ != scale_) {
    shown_scale_ = scale_;
    surface_ = s;
    surface_w_ = s->w;
    surface_h_ = s->h;
    shown_w_ = Desktop_Width();
    shown_h_ = Desktop_Height();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    CopyToSurface(s, RECT{0, 0, shown_w_, shown_h_});
    SDL_UpdateWindowSurface(window_);
  }
  return s;
}

// The desktop's pixels of area, each scale x scale, into the surface (in
// the surface's own pixel format).
void SdlBackend::CopyToSurface(SDL_Surface* surface, const RECT& area) {
  const int x = std::clamp<int>(area.left, 0, shown_w_);
  const int y = std::clamp<int>(area.top, 0, shown_h_);
  const int r = std::clamp<int>(area.right, x, std::min(shown_w_, surface->w / scale_));
  const int b = std::clamp<int>(area.bottom, y, std::min(shown_h_, surface->h / scale_));
  if (r <= x || b <= y) return;
  const int out_w = (r - x) * scale_;
  row_.resize(static_cast<std::size_t>(out_w));
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const std::uint32_t* pixels = Desktop_Pixels();
  for (int sy = y; sy < b; ++sy) {
    const std::uint32_t* from = pixels + static_cast<std::size_t>(sy) * shown_w_ + x;
    const std::uint32_t* row = from;
    if (scale_ > 1) {
      for (int i = 0; i < out_w; ++i) row_[static_cast<std::size_t>(i)] = from[i / scale_];
      row = row_.data();
    }
    for (int k = 0; k < scale_; ++k) {
      auto* to = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(sy * scale_ + k) * surface->pitch +
                 static_cast<std::size_t>(x * scale_) * surface->format->BytesPerPixel;
      SDL_ConvertPixels(out_w, 1, SDL_PIXELFORMAT_RGB888, row, out_w * 4, surface->format->format, to, surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Each area is copied into the window's surface and all of them go to the
// display together: a few pixels on X11 in one write to the server and no
// wait for it, else in one update through SDL (one round trip, not one per
// area).
void SdlBackend::PresentAreas(const RECT* areas, std::size_t count) {
  if (!window_) return;
  last_activity_ = NowMs();
  const bool fresh = surface_ == nullptr || shown_w_ != Desktop_Width() || shown_h_ != Desktop_Height() ||
                     shown_scale_ != scale_;
  SDL_Surface* s = Surface();
  if (!s) return;
  FollowTheProgram();
  if (fresh) return;  // Surface() sent the whole desktop
  sent_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const RECT& dirty = areas[i];
    CopyToSurface(s, dirty);
    const int x = std::clamp<int>(dirty.left, 0, shown_w_);
    const int y = std::clamp<int>(dirty.top, 0, shown_h_);
    const int r = std::clamp<int>(dirty.right, x, shown_w_);
    const int b = std::clamp<int>(dirty.bottom, y, shown_h_);
    if (r <= x || b <= y) continue;
    sent_.push_back(SDL_Rect{x * scale_, y * scale_, (r - x) * scale_, (b - y) * scale_});
  }
  if (sent_.empty()) return;
  // On X11 the link sends a few changed pixels in its requests, without
  // SDL's round trip to the server; larger areas go through SDL's shared
  // memory, which copies nothing into the connection.
  const int n = static_cast<int>(sent_.size());
  std::size_t pixels = 0;
  for (const SDL_Rect& r : sent_) pixels += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
  if (pixels > kPutPixels || !link_.Put(s, sent_.data(), n)) SDL_UpdateWindowSurfaceRects(window_, sent_.data(), n);
}

// The SDL window takes the title and icon of the program's window.
void SdlBackend::FollowTheProgram() {
  const HWND top = ProgramWindow();
  if (!top) return;
  char text[256] = "";
  GetWindowTextA(top, text, sizeof text);
  if (title_ != text) {
    title_ = text;
    SDL_SetWindowTitle(window_, cp932::ToUtf8(title_).c_str());
  }
  const HICON icon = reinterpret_cast<HICON>(GetClassLongPtrA(top, GCLP_HICON));
  if (icon != icon_) {
    icon_ = icon;
    IconImage img;
    if (icon && Res_GetIconImage(icon, &img) && !img.argb.empty()) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32, img.width * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
      if (s) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
      }
    }
  }
}

bool SdlBackend::ReadBack(Image* out) {
  if (!window_) return false;
  SDL_Surface* s = Surface();
  if (!s) return false;
  out->width = shown_w_;
  out->height = shown_h_;
  out->pixels.assign(static_cast<std::size_t>(shown_w_) * shown_h_, 0);
  const int w = std::min(shown_w_, s->w / scale_);
  const int h = std::min(shown_h_, s->h / scale_);
  // What the display server shows, where it can say; else the surface.
  std::vector<std::uint32_t> shown;
  if (link_.Read(w * scale_, h * scale_, &shown)) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        out->pixels[static_cast<std::size_t>(y) * shown_w_ + x] =
            shown[static_cast<std::size_t>(y) * scale_ * w * scale_ + static_cast<std::size_t>(x) * scale_];
      }
    }
    return true;
  }
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w) * scale_);
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    const auto* from = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y * scale_) * s->pitch;
    SDL_ConvertPixels(w * scale_, 1, s->format->format, from, s->pitch, SDL_PIXELFORMAT_RGB888, row.data(),
                      w * scale_ * 4);
    for (int x = 0; x < w; ++x) {
      out->pixels[static_cast<std::size_t>(y) * shown_w_ + x] = row[static_cast<std::size_t>(x) * scale_] & 0xFFFFFFu;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

void SdlBackend::OnWindowSize(int w, int h) {
  scale_ = std::max(1, std::min(w / kBaseWidth, h / kBaseHeight));
  if (const char* s = std::getenv("ZRN_SCALE"); s && std::atoi(s) >= 1) scale_ = std::min(std::atoi(s), 8);
  const int dw = std::max(kMinWidth, w / scale_);
  const int dh = std::max(kMinHeight, h / scale_);
  if (dw != Desktop_Width() || dh != Desktop_Height()) Desktop_Resize(dw, dh);  // WM_DISPLAYCHANGE
  Desktop_ShowAgain();
  Desktop_MarkDirty(RECT{0, 0, Desktop_Width(), Desktop_Height()});
}

void SdlBackend::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (HWND top = ProgramWindow()) {
        PostMessageA(top, WM_CLOSE, 0, 0);
      } else {
        PostQuitMessage(0);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          OnWindowSize(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (window_ && Surface()) SDL_UpdateWindowSurface(window_);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Input_AppActivate(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Input_AppActivate(false);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION: {
      const POINT p = ToDesktop(e.motion.x, e.motion.y);
      Input_MouseMove(p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                         : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      if (button < 0) break;
      const POINT p = ToDesktop(e.button.x, e.button.y);
      Input_MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, p.x, p.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int dy = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy == 0) break;
      POINT p;
      GetCursorPos(&p);
      Input_MouseWheel(dy * WHEEL_DELTA, p.x, p.y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Alt+Return toggles full screen and never reaches the program.
      if (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        if (down && !e.key.repeat && window_) {
          const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        break;
      }
      bool extended = false;
      const int vk = VirtualKey(e.key.keysym.scancode, &extended);
      if (vk) Input_Key(vk, down, static_cast<unsigned>(e.key.keysym.scancode) & 0xFF, extended);
      break;
    }
    case SDL_TEXTEDITING:
      TextInput_Editing(e.edit.text, e.edit.start);
      break;
    case SDL_TEXTEDITING_EXT:
      if (e.editExt.text) {
        TextInput_Editing(e.editExt.text, e.editExt.start);
        SDL_free(e.editExt.text);
      }
      break;
    case SDL_TEXTINPUT:
      TextInput_Text(e.text.text);
      break;
    default:
      break;
  }
}

void SdlBackend::PumpInput() {
  if (!window_) return;
  // Asking the display server costs a dozen system calls: at most every
  // kPumpEveryMs while the program is busy, and after every wait. A rest
  // asked it as it ended, and asks again before the next one.
  const std::uint64_t now = NowMs();
  if (now - last_pump_ >= kPumpEveryMs || waited_) {
    SDL_PumpEvents();
    last_pump_ = now;
    waited_ = false;
  }
  SDL_Event e;
  bool any = false;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (g_wake_event != 0 && e.type == g_wake_event) continue;  // it only ended a rest
    Handle(e);
    any = true;
  }
  if (any) {
    TextInput_EndOfBatch();
    last_activity_ = now;
  }

  // Text input follows the focus: on while an edit control has it, with
  // the host's candidate window at the composition point.
  RECT at{0, 0, 0, 0};
  const bool want = TextInput_Wanted(&at);
  if (want != text_input_) {
    text_input_ = want;
    if (want) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  if (want && !EqualRect(&at, &text_rect_)) {
    text_rect_ = at;
    SDL_Rect r{at.left * scale_, at.top * scale_, (at.right - at.left) * scale_, (at.bottom - at.top) * scale_};
    SDL_SetTextInputRect(&r);
  }
  // A captured mouse keeps coming while it is outside the window.
  const bool capture = GetCapture() != nullptr;
  if (capture != captured_) {
    captured_ = capture;
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
  }
  const HCURSOR c = Input_CurrentCursor();
  if (!cursor_known_ || c != cursor_) {
    cursor_known_ = true;
    cursor_ = c;
    if (!c) {
      SDL_ShowCursor(SDL_DISABLE);
    } else {
      SDL_Cursor*& sc = cursors_[c];
      if (!sc) {
        IconImage img;
        if (Res_GetIconImage(c, &img)) {
          if (img.system_id || img.argb.empty()) {
            sc = SDL_CreateSystemCursor(SystemCursor(img.system_id));
          } else {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32,
                                                                img.width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (s) {
              sc = SDL_CreateColorCursor(s, img.hot_x, img.hot_y);
              SDL_FreeSurface(s);
            }
          }
        }
      }
      if (sc) SDL_SetCursor(sc);
      SDL_ShowCursor(SDL_ENABLE);
    }
  }
}

// The busy main loop rests about 1 ms per empty turn while the program is
// drawing or getting input; after a second without either it rests up to
// kQuietWaitMs (waking at once for input or the next deadline), so an idle
// program does not wake a thousand times a second. A rest the main loop
// declared (nothing to do before a moment) is one wait until then.
void SdlBackend::IdleWait(std::uint64_t deadline_ms, std::uint64_t rest_until_ms) {
  const std::uint64_t now = NowMs();
  if (deadline_ms <= now) return;
  if (rest_until_ms != 0) {
    Rest(std::min(deadline_ms, rest_until_ms));
    return;
  }
  const std::uint64_t cap = now - last_activity_ >= kQuietAfterMs ? kQuietWaitMs : 1;
  waited_ = true;
  PumpWaitSet sockets;
  Pump_CollectWaits(&sockets);
  if (sockets.armed) {
    WaitWithSockets(std::min(deadline_ms, now + cap), sockets);
    return;
  }
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint64_t>(deadline_ms - now, cap)));
}

// The main loop has nothing to do until until_ms: one blocking wait for
// input, the sockets, a signalled event (the waker posts an event of its
// own) or that moment. SDL's wait still ends every kSignalLookMs so that the
// stop signals are looked at.
void SdlBackend::Rest(std::uint64_t until_ms) {
  const std::uint64_t now = NowMs();
  if (until_ms <= now) return;
  PumpWaitSet sockets;
  Pump_CollectWaits(&sockets);
  if (sockets.armed) {
    waited_ = true;
    WaitWithSockets(until_ms, sockets);
    return;
  }
  if (link_.Linked()) {
    RestOnDisplay(now, until_ms);
    return;
  }
  g_resting.store(true);
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint64_t>(until_ms - now, kSignalLookMs)));
  g_resting.store(false);
  // SDL's wait asked the display server last: the next look at the input
  // in this millisecond takes what it queued without asking again.
  last_pump_ = NowMs();
}

// The rest on the X display's connection itself: one wait for the server
// to send something, a wake or the moment, and SDL asked for its events
// only when the server sent some (SDL's own wait asks the server before
// and after waiting, a dozen system calls on each of the idle map's thirty
// wakes a second). What SDL or the display library already holds ends the
// rest at once.
void SdlBackend::RestOnDisplay(std::uint64_t now, std::uint64_t until_ms) {
  link_.Flush();
  if (link_.Queued() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    SDL_PumpEvents();
    last_pump_ = NowMs();
    return;
  }
  pollfd fds[2] = {{link_.Fd(), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  const nfds_t count = wake_fd_ >= 0 ? 2 : 1;
  const int ready = poll(fds, count, static_cast<int>(std::min<std::uint64_t>(until_ms - now, kSignalLookMs)));
  if (count == 2 && (fds[1].revents & POLLIN)) {
    std::uint64_t wakes = 0;
    if (read(wake_fd_, &wakes, sizeof wakes) < 0) {
      // Another look emptied it.
    }
  }
  if (ready > 0 && fds[0].revents != 0) SDL_PumpEvents();
  last_pump_ = NowMs();
}

bool SdlBackend::WaitForEvent(std::uint64_t deadline_ms) {
  waited_ = true;
  PumpWaitSet sockets;
  Pump_CollectWaits(&sockets);
  if (sockets.armed) {
    WaitWithSockets(deadline_ms, sockets);
    return true;
  }
  // SDL's own wait cannot watch the pipe of the stop signals: it rests at
  // most kSignalLookMs, and the pump then looks at them again.
  const std::uint64_t now = NowMs();
  if (deadline_ms <= now) return true;
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::uint64_t>(deadline_ms - now, kSignalLookMs)));
  return true;
}

// SDL cannot wait on a socket and its own events together: while sockets
// are armed the wait polls them in slices of at most kSocketSliceMs and
// looks at SDL's events between the slices.
void SdlBackend::WaitWithSockets(std::uint64_t until_ms, const PumpWaitSet& sockets) {
  while (true) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const std::uint64_t now = NowMs();
    if (now >= until_ms) return;
    const std::uint64_t slice = std::min<std::uint64_t>(until_ms - now, kSocketSliceMs);
    if (Pump_WaitFds(sockets, static_cast<std::int64_t>(slice) * 1000)) return;
  }
}

std::unique_ptr<SdlBackend>& Sdl() {
  static std::unique_ptr<SdlBackend> b;
  return b;
}

bool HasArg(int argc, char** argv, const char* arg) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] && std::strcmp(argv[i], arg) == 0) return true;
  }
  return false;
}

// The value of "--name VALUE" or "--name=VALUE"; false when absent.
bool ArgValue(int argc, char** argv, std::string_view name, std::string* value) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == name && i + 1 < argc) {
      *value = argv[i + 1];
      return true;
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
      *value = std::string(arg.substr(name.size() + 1));
      return true;
    }
  }
  return false;
}

}  // namespace

bool Backend_StartFromCommandLine(int argc, char** argv, std::string* message) {
  std::string unused;
  if (!message) message = &unused;
  message->clear();
  const char* env = std::getenv("ZRN_BACKEND");
  const std::string choice = env ? env : "";
  if (HasArg(argc, argv, "--headless") || choice == "headless") {
    Backend_Shutdown();
    // The program's busy main loop moves the virtual clock on; while
    // sockets are armed, at most ZRN_HEADLESS_PACE times as fast as real
    // time (default 1), so a peer that starts slowly meets no false time-out.
    Headless_SetIdleAdvance(1);
    // Nothing is shown: no copy of the screen is kept.
    Headless_SetNoScreenCopy(true);
    double pace = 1;
    if (const char* text = std::getenv("ZRN_HEADLESS_PACE"); text && *text) {
      char* end = nullptr;
      const double f = std::strtod(text, &end);
      if (end && *end == '\0' && f > 0 && f < 1e9) pace = f;
    }
    Headless_SetPace(pace);
    std::string script;
    if (ArgValue(argc, argv, "--headless-script", &script) && !HeadlessScript_Start(script, message)) {
      *message = "zrn: " + *message;
      return false;
    }
    return true;
  }
  if (!choice.empty() && choice != "sdl") {
    *message = "zrn: ZRN_BACKEND=" + choice + " names no backend; use \"sdl\" (a window) or \"headless\".";
    return false;
  }
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!driver || !*driver) && (!x11 || !*x11) && (!wayland || !*wayland)) {
    *message =
        "zrn: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can be opened.\n"
        "zrn: start the game from a desktop session, or run it without a window with --headless.";
    return false;
  }
  auto backend = std::make_unique<SdlBackend>();
  std::string why;
  if (!backend->Open(&why)) {
    *message = "zrn: cannot open a window on this display: " + why +
               "\nzrn: check the display, or run the game without a window with --headless.";
    return false;
  }
  Backend_Shutdown();
  Sdl() = std::move(backend);
  Backend_Set(Sdl().get());
  // A script drives the window as it drives the headless desktop.
  std::string script;
  if (ArgValue(argc, argv, "--headless-script", &script) && !HeadlessScript_Start(script, message)) {
    *message = "zrn: " + *message;
    return false;
  }
  return true;
}

void Backend_Shutdown() {
  if (!Sdl()) return;
  Backend_Set(nullptr);
  Sdl().reset();
}

bool Backend_IsWindowed() { return Sdl() != nullptr; }

bool SdlBackend_ReadBack(Image* out) { return Sdl() && out && Sdl()->ReadBack(out); }

}  // namespace platform
