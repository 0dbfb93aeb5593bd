// layer_demo: a small program on the platform layer, run by the window
// demo test and by hand.
//
//   layer_demo [--headless] [--shots DIR] [--idle SECONDS]
//
// It opens an 802 x 617 WS_POPUP top-level window holding a child that
// parents two overlapping panels with caption bands. With --shots it plays
// a script (drag a panel by its caption, minimise and restore the other,
// a Japanese message box that Return dismisses) and writes a PNG of what
// the backend shows after each step; with --idle it sits in a busy
// PeekMessage loop, as the game's main loop does, and prints the CPU time
// it used. Otherwise it runs until its window is closed.
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/sdl_backend.h"
#include "platform/win.h"

namespace {

constexpr int kBand = 20;     // caption band of a panel
constexpr int kMinBox = 16;   // the minimise box at the band's right end

HWND g_main = nullptr;
HWND g_base = nullptr;
HWND g_panel[2] = {};
std::function<void()> g_on_idle;  // run when the message box waits
LPARAM g_display_change = 0;       // lParam of the last WM_DISPLAYCHANGE

HFONT Font(int height) {
  LOGFONTA lf{};
  lf.lfHeight = -height;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "ＭＳ ゴシック"_sj);
  return CreateFontIndirectA(&lf);
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void Text(HDC dc, int x, int y, const char* cp932, COLORREF c, int height = 12) {
  HFONT f = Font(height);
  HGDIOBJ old = SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, c);
  TextOutA(dc, x, y, cp932, static_cast<int>(std::strlen(cp932)));
  SelectObject(dc, old);
  DeleteObject(f);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      Fill(dc, r, RGB(40, 40, 72));
      Text(dc, 12, 12, "レイヤーのデモ　野球部の窓"_sj, RGB(255, 255, 255), 16);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_ENTERIDLE:
      if (g_on_idle) {
        auto f = std::move(g_on_idle);
        g_on_idle = nullptr;
        f();
      }
      return 0;
    case WM_DISPLAYCHANGE:
      g_display_change = lparam;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

LRESULT CALLBACK BaseProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    Fill(dc, r, RGB(0, 96, 48));
    Text(dc, r.right - 200, 6, "親ウィンドウ（子を二つ持つ）"_sj, RGB(224, 255, 224));
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

RECT MinimiseBox(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return RECT{r.right - kMinBox - 2, 2, r.right - 2, 2 + kMinBox};
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const int index = hwnd == g_panel[1] ? 1 : 0;
  switch (msg) {
    case WM_NCHITTEST: {
      if (IsIconic(hwnd)) return HTCAPTION;
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(hwnd, &p);
      const RECT box = MinimiseBox(hwnd);
      if (p.y < kBand && !PtInRect(&box, p)) return HTCAPTION;
      return HTCLIENT;
    }
    case WM_LBUTTONDOWN: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      const RECT box = MinimiseBox(hwnd);
      if (PtInRect(&box, p)) PostMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return 0;
    }
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      // A minimised panel is all frame: it paints its bar here.
      if (IsIconic(hwnd)) {
        HDC dc = GetWindowDC(hwnd);
        RECT r;
        GetWindowRect(hwnd, &r);
        OffsetRect(&r, -r.left, -r.top);
        Fill(dc, r, RGB(0, 0, 128));
        Text(dc, 4, 2, index ? "二番目の窓"_sj : "一番目の窓"_sj, RGB(255, 255, 255));
        ReleaseDC(hwnd, dc);
        return 0;
      }
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      const char* title = index ? "二番目の窓"_sj : "一番目の窓"_sj;
      {
        Fill(dc, r, index ? RGB(255, 248, 220) : RGB(220, 236, 255));
        Fill(dc, RECT{0, 0, r.right, kBand}, index ? RGB(160, 64, 0) : RGB(0, 64, 160));
        Text(dc, 6, 4, title, RGB(255, 255, 255));
        const RECT box = MinimiseBox(hwnd);
        Fill(dc, box, RGB(192, 192, 192));
        Fill(dc, RECT{box.left + 4, box.bottom - 5, box.right - 4, box.bottom - 3}, RGB(0, 0, 0));
        Text(dc, 10, 32, "打席　投手　捕手　一塁手"_sj, RGB(0, 0, 0), 16);
        Text(dc, 10, 56, index ? "夏の全国大会へ向けて練習する。"_sj : "春の選抜大会に出場が決まった。"_sj,
             RGB(0, 0, 0));
        Text(dc, 10, 76, "ｶﾀｶﾅ ABC 123"_sj, RGB(96, 0, 0));
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

bool CreateWindows() {
  const struct {
    const char* name;
    WNDPROC proc;
  } classes[] = {{"DEMO MAIN", MainProc}, {"DEMO BASE", BaseProc}, {"DEMO PANEL", PanelProc}};
  for (const auto& c : classes) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = c.proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = c.name;
    if (!RegisterClassA(&wc)) return false;
  }
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 800) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - 600) / 2;
  g_main = CreateWindowExA(0, "DEMO MAIN", "レイヤーのデモ"_sj, WS_POPUP | WS_CLIPCHILDREN, x, y, 802, 617, nullptr,
                           nullptr, nullptr, nullptr);
  if (!g_main) return false;
  g_base = CreateWindowExA(0, "DEMO BASE", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 1, 40, 800, 576, g_main,
                           nullptr, nullptr, nullptr);
  g_panel[0] = CreateWindowExA(0, "DEMO PANEL", "一"_sj, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 40, 40, 320, 200,
                               g_base, nullptr, nullptr, nullptr);
  g_panel[1] = CreateWindowExA(0, "DEMO PANEL", "二"_sj, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 220, 130, 320, 200,
                               g_base, nullptr, nullptr, nullptr);
  if (!g_base || !g_panel[0] || !g_panel[1]) return false;
  ShowWindow(g_main, SW_SHOW);
  UpdateWindow(g_main);
  return true;
}

// Scripted input through the backend in use: SDL events for the window
// (so they take the same path as a real mouse), injection for headless.
struct Driver {
  bool sdl = false;

  void Settle() {
    MSG m;
    if (!sdl) {
      platform::Headless_RunUntilIdle();
      return;
    }
    // Dispatch until the queue stays empty a little while (the X server's
    // own events about the new window come in their own time).
    Uint64 quiet_since = SDL_GetTicks64();
    while (SDL_GetTicks64() - quiet_since < 150) {
      bool any = false;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
          PostQuitMessage(static_cast<int>(m.wParam));
          return;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
        any = true;
      }
      if (any) quiet_since = SDL_GetTicks64();
    }
  }
  void Move(int x, int y) {
    if (!sdl) return platform::Headless_MouseMove(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  void Button(int x, int y, bool down) {
    if (!sdl) return down ? platform::Headless_MouseDown(x, y) : platform::Headless_MouseUp(x, y);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void Click(int x, int y) {
    Move(x, y);
    Button(x, y, true);
    Button(x, y, false);
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Move(x1, y1);
    Button(x1, y1, true);
    for (int i = 1; i <= 4; ++i) Move(x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
    Button(x2, y2, false);
  }
  void Key(SDL_Scancode sc, int vk) {
    if (!sdl) return platform::Headless_KeyPress(vk);
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = sc;
      e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
      SDL_PushEvent(&e);
    }
  }
  // The host window changed size (the user dragged its border).
  void Resize(int w, int h) {
    if (!sdl) return platform::Desktop_Resize(w, h);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    SDL_PushEvent(&e);
  }
  // What the backend shows now.
  bool Shot(const std::string& path) {
    platform::Image img;
    if (sdl) {
      if (!platform::SdlBackend_ReadBack(&img)) return false;
      // What the window shows must be what was drawn.
      const platform::Image drawn = platform::Png_SnapshotDesktop();
      if (drawn.pixels != img.pixels) {
        std::fprintf(stderr, "layer_demo: the window does not show the framebuffer at %s\n", path.c_str());
        return false;
      }
    } else {
      img = platform::Png_SnapshotDesktop();
    }
    return platform::Png_Save(path, img);
  }
};

POINT ScreenOf(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

int Script(Driver& d, const std::string& dir) {
  int failures = 0;
  auto shot = [&](const char* name) {
    if (!d.Shot(dir + "/" + name)) {
      std::fprintf(stderr, "layer_demo: could not take %s\n", name);
      ++failures;
    }
  };
  auto expect = [&](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "layer_demo: %s\n", what);
      ++failures;
    }
  };
  d.Settle();
  shot("1-start.png");

  // Drag the second panel by its caption band.
  RECT before;
  GetWindowRect(g_panel[1], &before);
  const POINT grab = ScreenOf(g_panel[1], 60, 8);
  d.Drag(grab.x, grab.y, grab.x + 150, grab.y + 110);
  d.Settle();
  RECT after;
  GetWindowRect(g_panel[1], &after);
  expect(after.left == before.left + 150 && after.top == before.top + 110, "the drag did not move the panel");
  shot("2-dragged.png");

  // Minimise the first panel with its box, restore it with a double click
  // on the minimised bar.
  const RECT box = MinimiseBox(g_panel[0]);
  const POINT press = ScreenOf(g_panel[0], (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  d.Click(press.x, press.y);
  d.Settle();
  expect(IsIconic(g_panel[0]) != FALSE, "the panel was not minimised");
  shot("3-minimised.png");
  RECT bar;
  GetWindowRect(g_panel[0], &bar);
  d.Click(bar.left + 20, bar.top + 6);
  d.Click(bar.left + 20, bar.top + 6);
  d.Settle();
  expect(!IsIconic(g_panel[0]), "the panel was not restored");
  shot("4-restored.png");

  // A Japanese message box, dismissed with Return.
  g_on_idle = [&] {
    shot("5-message-box.png");
    d.Key(SDL_SCANCODE_RETURN, VK_RETURN);
  };
  const int answer = MessageBoxA(g_main, "試合の結果を保存しますか？\n保存すると前の記録は消えます。"_sj, "確認"_sj,
                                 MB_OKCANCEL | MB_ICONQUESTION);
  expect(answer == IDOK, "Return did not answer OK");
  expect(!g_on_idle, "the message box never waited for input");
  d.Settle();
  shot("6-after-box.png");

  // A new window size is a new screen size for the program.
  g_display_change = 0;
  d.Resize(1300, 900);
  d.Settle();
  expect(g_display_change == MAKELPARAM(1300, 900), "no WM_DISPLAYCHANGE with the new size");
  expect(GetSystemMetrics(SM_CXSCREEN) == 1300 && GetSystemMetrics(SM_CYSCREEN) == 900, "the screen size did not follow");
  return failures;
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The game's main loop: never blocks itself, PeekMessageA lets the
// backend rest when there is nothing to do.
int Idle(double seconds) {
  // The first 1.5 s after the last drawing are not counted: the backend
  // only rests longer once nothing has happened for a while.
  MSG m;
  for (const DWORD warm = GetTickCount(); GetTickCount() - warm < 1500;) {
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  const DWORD start = GetTickCount();
  const double cpu0 = CpuSeconds();
  long turns = 0;
  while (GetTickCount() - start < static_cast<DWORD>(seconds * 1000)) {
    if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) break;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    } else {
      BYTE keys[256];
      GetKeyboardState(keys);
      ++turns;
    }
  }
  const double wall = (GetTickCount() - start) / 1000.0;
  const double cpu = CpuSeconds() - cpu0;
  std::printf("idle: %.1f s, %ld idle turns, CPU %.3f s = %.1f%% of one core\n", wall, turns, cpu,
              100.0 * cpu / wall);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string shots;
  double idle = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) shots = argv[++i];
    if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) idle = std::atof(argv[++i]);
  }
  std::string message;
  if (!platform::Backend_StartFromCommandLine(argc, argv, &message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
  }
  Driver d;
  d.sdl = platform::Backend_IsWindowed();
  platform::Headless_SetMessageBoxesDrawn(true);
  std::printf("backend: %s\n", d.sdl ? "sdl" : "headless");
  if (!CreateWindows()) {
    std::fprintf(stderr, "layer_demo: could not create the windows\n");
    return 1;
  }
  int rc = 0;
  if (!shots.empty()) {
    rc = Script(d, shots) ? 1 : 0;
  } else if (idle > 0) {
    if (!d.sdl) {
      std::fprintf(stderr, "layer_demo: --idle measures the window; the headless clock does not run by itself\n");
      return 2;
    }
    d.Settle();
    rc = Idle(idle);
  } else if (d.sdl) {
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  DestroyWindow(g_main);
  platform::Backend_Shutdown();
  std::fflush(stdout);
  return rc;
}
