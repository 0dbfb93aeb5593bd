/*
 * Builds the version window out of a titled frame, a client window inside it and an OK button,
 * with an off-screen page as its picture. Version_Create composes that page once through
 * Initialise and Draw, and each WM_PAINT then copies it to the screen. The page and the background
 * pixels live in a VersionState hung on the client window's user data, which WM_DESTROY frees. The
 * OK button sends CMD_OK to the client, and that closes the frame. Version_Register has to succeed
 * before the first Version_Create.
 */
#include "screens/title/version.h"

#include <cstdio>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/shell_globals.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/title/title_frame.h"

HWND VersionHandles = nullptr;

namespace version {
namespace {

constexpr char kClass[] = "ZRN VERSION WINDOW";
constexpr int kFrameWidth = 256;
constexpr int kFrameHeight = 190;
// The frame is centred by the size of its contents, not by its own size.
constexpr int kCentreWidth = 248;
constexpr int kCentreHeight = 140;
constexpr int kScreenIndex = 33;
constexpr int kOkX = 182;
constexpr int kOkY = 137;
// Left 4, top 121, right 172, bottom 133: as high as the 12-pixel font and well inside the 165
// rows of the page.
constexpr RECT kVersionLine{4, 121, 4 + 168, 121 + 12};

// Null until Version_Create stores the record at its end, and again after WM_DESTROY, so Paint
// tests the result.
VersionState* StateOf(HWND client) { return reinterpret_cast<VersionState*>(GetWindowLongPtrA(client, GWLP_USERDATA)); }

// The page and the background picture: the picture's colours go to the
// shared palette buffer and into the page's colour table.
int Initialise(VersionState& s) {
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, VERSION_PAGE_WIDTH, VERSION_PAGE_HEIGHT) != 0) {
    return -1;
  }
  Picture picture;
  if (Pict_Load(picture, "version\\VER_BG.v12", SharedPaletteBuffer) != 0) return -1;
  Dib_SetColors(s.surface, SharedPaletteBuffer, 10, 245);
  const int width = Pict_GetFrameWidth(picture, 0);
  const int height = Pict_GetFrameHeight(picture, 0);
  // A picture whose first frame reports no size counts as a failed load, so the pixel surface is
  // not asked for zero rows or columns.
  if (width <= 0 || height <= 0 || Surf_Alloc(s.pixels, width, height) != 0) return -1;
  ImageView view;
  Surf_GetView(s.pixels, &view);
  Pict_DrawClipped(picture, &view, &view, 0, 0, 0);
  return 0;  // the picture goes with this scope
}

HFONT VersionFont() {
  LOGFONTA f{};
  // A negative height asks GDI for 12-pixel characters rather than a 12-pixel line cell.
  f.lfHeight = -12;
  f.lfWeight = 400;
  f.lfCharSet = 128;
  std::snprintf(f.lfFaceName, sizeof f.lfFaceName, "%s", Sj("標準ゴシック"));
  return CreateFontIndirectA(&f);
}

// Composes the page: light grey, the picture in the top-left corner, the
// version line over it.
void Draw(HWND client, VersionState& s) {
  RECT page{0, 0, VERSION_PAGE_WIDTH, VERSION_PAGE_HEIGHT};
  FillRect(s.surface.dc, &page, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  ImageView target = Dib_GetPageView(s.surface, 0);
  // A picture larger than the page in either direction is left out; the grey ground and the
  // version line still appear.
  if (s.pixels.width <= VERSION_PAGE_WIDTH && s.pixels.height <= VERSION_PAGE_HEIGHT) {
    Surf_DrawTo(s.pixels, &target, 0, 0, -1);
  }
  HFONT font = VersionFont();
  HGDIOBJ previous = SelectObject(s.surface.dc, font);
  SetBkMode(s.surface.dc, TRANSPARENT);
  RECT line = kVersionLine;
  DrawTextA(s.surface.dc, Sj("バージョン1.02"), -1, &line, DT_LEFT);
  // GDI does not delete a font that is still selected, so the old one goes back into the page's DC
  // first.
  SelectObject(s.surface.dc, previous);
  DeleteObject(font);
  InvalidateRect(client, nullptr, TRUE);
  UpdateWindow(client);
}

void Paint(HWND client) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(client, &ps);
  RECT area;
  GetClientRect(client, &area);
  // The whole client area is painted, since the page covers just 252 x 165 of it and WM_ERASEBKGND
  // erases nothing.
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  if (VersionState* s = StateOf(client)) {
    Dib_DrawPage(s->surface, 0, dc, 0, 0, VERSION_PAGE_WIDTH, VERSION_PAGE_HEIGHT);
  }
  EndPaint(client, &ps);
}

// Runs inside the client's own WM_COMMAND. The record may be gone once the frame closes, so
// nothing here reads it afterwards.
void Close() {
  Snd_PlaySe(0);
  if (VersionHandles && IsWindow(VersionHandles)) Frame_Close(VersionHandles);
  VersionHandles = nullptr;
}

// Undoes a creation that failed half way.
int Fail(HWND frame, VersionState* state) {
  // Destroying the frame takes the client with it. The client's user data is still null at this
  // stage, so WM_DESTROY deletes nothing and the record is freed once, below.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  delete state;
  VersionHandles = nullptr;
  return -1;
}

}  // namespace
}  // namespace version

int Version_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Version_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = version::kClass;
  // Registering the same class name a second time fails in Windows and gives -1.
  return RegisterClassA(&wc) ? 0 : -1;
}

int Version_Create(HWND parent) {
  Shell_FlushClicks();
  // The open window is found by its control id among parent's children, not through
  // VersionHandles.
  if (HWND open = GetDlgItem(parent, VERSION_FRAME_ID)) {
    // Shown, enabled, restored when minimised (the Window menu's item is
    // how a player gets a minimised window back), raised and activated.
    Frame_ShowAgain(open);
    return 0;
  }
  WindowHolder holder;
  if (TitleFrame_Create(&holder, parent, Sj("［ バージョン ］"), version::kCentreWidth, version::kCentreHeight,
                        version::kFrameWidth, version::kFrameHeight, VERSION_FRAME_ID, version::kScreenIndex) != 0) {
    return -1;
  }
  VersionHandles = holder.frame;
  RECT client_area{};
  Frame_GetClientArea(holder.frame, &client_area);
  HWND client =
      CreateWindowExA(0, version::kClass, "", WS_CHILD, client_area.left, client_area.top,
                      client_area.right - client_area.left, client_area.bottom - client_area.top, holder.frame,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(VERSION_CLIENT_ID)), DisplayInfo.instance, nullptr);
  if (!client) return version::Fail(holder.frame, nullptr);
  HWND ok = IconWnd_Create(version::kOkX, version::kOkY, client, CMD_OK, client, 1, 0, 1, ICONWND_KIND_V12,
                           "btn\\btn_ok.v12", "btn\\btn_ok.v12", "btn\\btn_ok.v12", "btn\\btn_ok.v12");
  auto* state = new VersionState;
  // The record is made before this test so that Fail can take it in either case; without a button
  // the pictures are not loaded at all.
  if (!ok || version::Initialise(*state) != 0) return version::Fail(holder.frame, state);
  // No failure exit may follow this line: from here on WM_DESTROY owns the record, and Fail would
  // delete it a second time.
  SetWindowLongPtrA(client, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  version::Draw(client, *state);
  ShowWindow(client, SW_SHOW);
  ShowWindow(holder.frame, SW_SHOW);
  IconWnd_SetEnable(ok, 1, 0);
  BringWindowToTop(holder.frame);
  Frame_Activate(holder.frame, holder.frame, 1);
  return 0;
}

LRESULT CALLBACK Version_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      version::Paint(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == CMD_OK) version::Close();
      return 0;
    case WM_DESTROY:
      delete version::StateOf(window);
      // Cleared so that a message arriving after the delete finds no record.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
