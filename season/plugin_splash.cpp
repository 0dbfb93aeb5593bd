// The start-up splash: a 400 x 300 picture with the version, and a progress
// line while it reads the declaration of every event plug-in, one number
// per posted message, in its own message loop.
#include <cstdio>
#include <cstring>

#include "media/blit.h"
#include "media/dib.h"
#include "media/display.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "season/plugin_host.h"

namespace {

constexpr char kClass[] = "ZRN SPLASH";
constexpr int kWidth = 400;
constexpr int kHeight = 300;
// Private messages, numbered from WM_USER (0x400) upwards so that they cannot be mistaken for
// system messages.
constexpr UINT kRepaint = 0x400;
constexpr UINT kReadNext = 0x401;
constexpr RECT kVersionRect{0, 12, 388, 36};
constexpr RECT kProgressBand{12, 276, 300, 300};

// Two off-screen copies: the clean picture, and the one shown with the
// progress line on it.
struct Splash {
  HFONT font = nullptr;
  HDC clean = nullptr;
  HDC shown = nullptr;
  HBITMAP clean_bitmap = nullptr;
  HBITMAP shown_bitmap = nullptr;
  // The objects each context held when it was made. Destroy selects them back before it deletes
  // the contexts, the bitmaps and the font.
  HGDIOBJ clean_previous = nullptr;
  HGDIOBJ shown_previous = nullptr;
  HGDIOBJ clean_font_previous = nullptr;
  HGDIOBJ shown_font_previous = nullptr;
  // Number of the next plug-in to read, and the number printed in its progress line.
  int count = 0;
};
Splash g_splash;

HFONT MakeFont() {
  LOGFONTA f{};
  // A negative height asks for the character height rather than the cell height with its leading.
  f.lfHeight = -12;
  f.lfWidth = -6;
  f.lfWeight = 400;
  f.lfCharSet = 128;
  std::snprintf(f.lfFaceName, sizeof f.lfFaceName, "%s", Sj("標準ゴシック"));
  return CreateFontIndirectA(&f);
}

// The splash picture drawn 1:1 into a device context; nothing when it does
// not load (the load has said so).
void DrawPicture(HDC dc) {
  Picture picture;
  std::uint8_t palette[768] = {};
  if (Pict_Load(picture, "version\\splash.v12", palette) != 0) return;
  DibSurface surface;
  Dib_SetColors(surface, palette, 10, 245);
  if (Dib_AllocPages(surface, 1) != 0 || Dib_CreatePage(surface, 0, kWidth, kHeight) != 0) return;
  ImageView view = Dib_GetPageView(surface, 0);
  Pict_DrawClipped(picture, &view, &view, 0, 0, 0);
  Dib_DrawPage(surface, 0, dc, 0, 0, kWidth, kHeight);
}

// Draws the text twice: grey against the right edge at 388, then near-black one pixel further
// left, ending at 387. The order matters, since the grey must lie underneath to show as a shadow.
void DrawVersion(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  RECT r = kVersionRect;
  SetTextColor(dc, RGB(128, 128, 128));
  DrawTextA(dc, Sj("バージョン 1.02"), -1, &r, DT_RIGHT);
  r = kVersionRect;
  OffsetRect(&r, -1, 0);
  SetTextColor(dc, RGB(1, 1, 1));
  DrawTextA(dc, Sj("バージョン 1.02"), -1, &r, DT_RIGHT);
}

void Create(HWND hwnd) {
  Splash& s = g_splash;
  s = Splash{};
  s.font = MakeFont();
  HDC window_dc = GetDC(hwnd);
  s.clean = CreateCompatibleDC(window_dc);
  s.shown = CreateCompatibleDC(window_dc);
  // Made from the window's context, because a fresh memory context holds a 1 x 1 monochrome bitmap
  // and would yield monochrome copies.
  s.clean_bitmap = CreateCompatibleBitmap(window_dc, kWidth, kHeight);
  s.shown_bitmap = CreateCompatibleBitmap(window_dc, kWidth, kHeight);
  ReleaseDC(hwnd, window_dc);
  s.clean_previous = SelectObject(s.clean, s.clean_bitmap);
  s.shown_previous = SelectObject(s.shown, s.shown_bitmap);
  s.clean_font_previous = SelectObject(s.clean, s.font);
  s.shown_font_previous = SelectObject(s.shown, s.font);
  for (HDC dc : {s.clean, s.shown}) {
    RECT all{0, 0, kWidth, kHeight};
    // A new bitmap has undefined contents and DrawPicture may leave the context untouched, so
    // white goes down first.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawPicture(dc);
    DrawVersion(dc);
  }
  // Posted, so that creation finishes before the chain starts: kRepaint shows the picture and
  // posts kReadNext, and each successful ReadNext posts the next one.
  PostMessageA(hwnd, kRepaint, 0, 0);
}

// Reads the declaration at the count; the first failure, or the end of the
// numbers, closes the splash.
void ReadNext(HWND hwnd) {
  Splash& s = g_splash;
  // The range test comes first, so no read is tried once the count has reached PLUGIN_NUMBERS.
  if (s.count >= PLUGIN_NUMBERS || Plugin_ReadInfo(s.count) != 0) {
    DestroyWindow(hwnd);
    return;
  }
  // The text is drawn with a transparent background, so the band is first restored from the clean
  // copy; otherwise each number would pile up on the one before.
  RECT band = kProgressBand;
  BitBlt(s.shown, band.left, band.top, band.right - band.left, band.bottom - band.top, s.clean, band.left, band.top,
         SRCCOPY);
  char name[64];
  std::snprintf(name, sizeof name, Sj("ルーデン２プラグイン【No-%d】"), s.count);
  char line[96];
  std::snprintf(line, sizeof line, Sj("%s読込中"), name);
  SetBkMode(s.shown, TRANSPARENT);
  SetTextColor(s.shown, RGB(1, 1, 1));
  DrawTextA(s.shown, line, -1, &band, DT_BOTTOM | DT_SINGLELINE);
  InvalidateRect(hwnd, &band, FALSE);
  // Paints at once. WM_PAINT is delivered only when no posted message waits, and the next
  // kReadNext follows immediately.
  UpdateWindow(hwnd);
  ++s.count;
  PostMessageA(hwnd, kReadNext, 0, 0);
}

// A bitmap or font cannot be properly deleted while a context still has it selected, hence the
// order: old objects back, contexts deleted, then bitmaps and font. PostQuitMessage ends the loop
// in Plugin_CreateSplash.
void Destroy() {
  Splash& s = g_splash;
  if (s.clean) {
    SelectObject(s.clean, s.clean_font_previous);
    SelectObject(s.clean, s.clean_previous);
    DeleteDC(s.clean);
  }
  if (s.shown) {
    SelectObject(s.shown, s.shown_font_previous);
    SelectObject(s.shown, s.shown_previous);
    DeleteDC(s.shown);
  }
  if (s.clean_bitmap) DeleteObject(s.clean_bitmap);
  if (s.shown_bitmap) DeleteObject(s.shown_bitmap);
  if (s.font) DeleteObject(s.font);
  s = Splash{};
  PostQuitMessage(0);
}

LRESULT CALLBACK Splash_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      Create(hwnd);
      return 0;
    case kRepaint:
      InvalidateRect(hwnd, nullptr, FALSE);
      UpdateWindow(hwnd);
      PostMessageA(hwnd, kReadNext, 0, 0);
      return 0;
    case kReadNext:
      ReadNext(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (g_splash.shown) BitBlt(dc, 0, 0, kWidth, kHeight, g_splash.shown, 0, 0, SRCCOPY);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background as erased. WM_PAINT covers the whole window, so erasing would only
      // add flicker.
      return 1;
    case WM_DESTROY:
      Destroy();
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

int Plugin_CreateSplash() {
  HINSTANCE instance = DisplayInfo.instance;
  WNDCLASSA wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = Splash_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClass;
  RegisterClassA(&wc);
  // Centres the window: on a 1024 x 768 screen it opens at (312, 234).
  const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  // WM_CREATE is handled inside this call, so both off-screen copies are drawn before it returns.
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "", WS_POPUP | WS_VISIBLE, x, y, kWidth, kHeight, nullptr,
                              nullptr, instance, nullptr);
  if (!hwnd) {
    UnregisterClassA(kClass, instance);
    return -1;
  }
  MSG msg{};
  // Ends on WM_QUIT (0) and also on an error (-1), which a plain non-zero test would take for a
  // message.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (!UnregisterClassA(kClass, instance)) MessageBoxA(nullptr, "ERROR", nullptr, MB_OK);
  return static_cast<int>(msg.wParam);
}
