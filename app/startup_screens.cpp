/*
 * Builds two framed screens from one shared recipe: a class registration, a centred frame, and a
 * client window filling that frame. Each class must be registered before its create function runs,
 * or the client window cannot be made and the result is -1. The window procedures turn the end of
 * a client window into a scene request, so destroying the window is what moves the program on.
 */
#include "app/startup_screens.h"

#include "app/shell/frame.h"
#include "app/scene_sequencer.h"
#include "app/shell/scene_state.h"
#include "app/startup.h"
#include "app/shell/screen_holders.h"
#include "media/display.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

constexpr int kClientId = 1000;

// The zeroed structure leaves the class without a background brush, so whatever a window shows
// must come from its own WM_PAINT.
int RegisterOne(const char* name, UINT style, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClassA(&wc) ? 0 : -1;
}

// A frame of the given size centred in the parent's client area, with one
// client window of the class filling the frame's client area.
int CreateFramed(WindowHolder* holder, HWND parent, const char* caption, DWORD style, std::uint32_t flags, int width,
                 int height, int id, const char* client_class) {
  RECT area{};
  GetClientRect(parent, &area);
  // Half the leftover space goes on each side: a 640-wide frame in an 800-wide parent starts at
  // 80. A parent smaller than the frame gives a negative offset, and the frame overhangs.
  const int x = (area.right - area.left - width) / 2;
  const int y = (area.bottom - area.top - height) / 2;
  if (Frame_Create(holder, caption, style, flags, FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE, x, y, width, height,
                   parent, id, -1) != 0) {
    return -1;
  }
  RECT client{};
  Frame_GetClientArea(holder->frame, &client);
  holder->client = CreateWindowExA(0, client_class, "", WS_CHILD | WS_VISIBLE, client.left, client.top,
                                   client.right - client.left, client.bottom - client.top, holder->frame,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kClientId)), DisplayInfo.instance,
                                   nullptr);
  ShowWindow(holder->frame, SW_SHOW);
  Frame_Activate(holder->frame, holder->frame, 1);
  return holder->client ? 0 : -1;
}

}  // namespace

int DammyChild_Register() {
  return RegisterOne("ZRN DAMMYCHILD WINDOW", CS_BYTEALIGNCLIENT | CS_SAVEBITS | CS_PARENTDC, DammyChild_WndProc);
}

int DammyChild_Create(WindowHolder* holder) {
  return CreateFramed(holder, WindowHolderBlock[1].frame, Sj("タイトルウィンドウ（仮）"), WS_CHILD | WS_CLIPSIBLINGS,
                      0x720000, 640, 480, 10, "ZRN DAMMYCHILD WINDOW");
}

LRESULT CALLBACK DammyChild_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT area;
      GetClientRect(window, &area);
      HBRUSH green = CreateSolidBrush(PALETTERGB(0, 128, 0));
      FillRect(dc, &area, green);
      // A new brush is made on each paint, so without this every repaint would leak a GDI object.
      DeleteObject(green);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // WM_DESTROY arrives inside this call, so the scene request is already made when it returns.
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      SceneRunFlag = 1;
      Scene_Request(SCENE_TOP_MENU);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

int MainMenu_Register() { return RegisterOne("ZRN MAINMENU WINDOW", CS_BYTEALIGNCLIENT | CS_PARENTDC, MainMenu_WndProc); }

int MainMenu_Create(HWND* out_window, HWND parent) {
  // Static, because the frame outlives the call; another call reuses the holder and overwrites the
  // handles.
  static WindowHolder holder;
  const int result = CreateFramed(&holder, parent, Sj("トップメニュー"), WS_CHILD | WS_CLIPSIBLINGS, 0x620000, 642, 497,
                                  0, "ZRN MAINMENU WINDOW");
  // Written on failure too, so callers must test the result and not the handle.
  if (out_window) *out_window = holder.frame;
  return result;
}

LRESULT CALLBACK MainMenu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair validates the window; without it Windows would keep sending
      // WM_PAINT.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      Frame_Close(GetParent(window));
      return 0;
    // The request sits here and not in the click handler, so it is made however the window comes
    // to be destroyed.
    case WM_DESTROY:
      Scene_Request(SCENE_MAKING_SCHOOL);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
