/*
 * Runs the shared life of the framed info screens, each described by an InfoScreenSpec that
 * supplies ids, captions and the copy, load, draw and release steps. InfoScreen_Open builds a
 * frame with a client window inside it, or redraws the one already open. The InfoScreenState hangs
 * in the client's user data from WM_CREATE to WM_DESTROY, so the registered window procedure has
 * to pass those messages to InfoScreen_Handle. Drawing goes into an off-screen page that WM_PAINT
 * shows. The holder recorded in *spec.handles is how InfoScreen_Refresh finds the open screen.
 */
#include "screens/info/info_frame.h"

#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr std::uint32_t kFrameFlags = 0x620000;  // minimise and maximise buttons, active at once
constexpr int kReturnX = 566;
constexpr int kReturnY = 427;

// Null before WM_CREATE has stored the record and again once WM_DESTROY has cleared it, so callers
// test the result.
InfoScreenState* StateOf(HWND client) {
  return reinterpret_cast<InfoScreenState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}

// Copies the records again, draws the page and repaints the window at once.
void Redraw(const InfoScreenSpec& spec, HWND client, InfoScreenState& s) {
  spec.copy(s);
  spec.draw(s);
  InvalidateRect(client, nullptr, FALSE);
  // Sends WM_PAINT directly instead of leaving it to the message queue.
  UpdateWindow(client);
}

// Destroying the frame takes the client with it, and the client's WM_DESTROY frees the state. The
// holder is cleared only afterwards, because that handler compares holder->client to know whether
// to reset *spec.handles. Returns -1 so that callers can return it directly.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

void Paint(HWND client) {
  InfoScreenState* s = StateOf(client);
  Page_Paint(client, s ? &s->surface : nullptr, INFO_PAGE_WIDTH, INFO_PAGE_HEIGHT);
}

}  // namespace

// RegisterClassA also fails when the class name is already registered, so a second call for the
// same class gives -1.
int InfoScreen_Register(const char* class_name, WNDPROC procedure) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = procedure;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = class_name;
  return RegisterClassA(&wc) ? 0 : -1;
}

int InfoScreen_Open(const InfoScreenSpec& spec, WindowHolder* holder, HWND parent, SchoolRecord* school, void* source,
                    int refresh) {
  Shell_FlushClicks();
  if (!parent) return -1;
  // The frame is looked up by its id among the parent's children, so a parent holds one such
  // screen at a time. This path does not use holder, which is why that is checked only later.
  if (HWND open = GetDlgItem(parent, spec.frame_id)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    if (HWND client = GetDlgItem(open, spec.content_id)) {
      if (InfoScreenState* s = StateOf(client)) {
        s->school = school;
        s->source = source;
        Redraw(spec, client, *s);
      }
    }
    // InfoScreen_Refresh passes 1 and so updates the page without this step.
    if (refresh == 0) Frame_Restore(open);
    return 0;
  }
  if (!holder) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  // Centres the frame: a parent area of 1024 x 768 gives 192, 144. A parent smaller than the frame
  // gives negative offsets.
  const int x = (area.right - area.left - kFrameWidth) / 2;
  const int y = (area.bottom - area.top - kFrameHeight) / 2;
  if (Frame_Create(holder, spec.caption, WS_CHILD | WS_CLIPSIBLINGS, kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, x, y, kFrameWidth, kFrameHeight, parent, spec.frame_id,
                   spec.screen_index) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  RECT client_area{};
  Frame_GetClientArea(frame, &client_area);
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  // WM_CREATE runs inside this call, so the state exists by the time it returns. If its allocation
  // failed, WM_CREATE answers -1 and the client comes back null, which the test below catches.
  HWND client = CreateWindowExA(0, spec.class_name, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client_area.left,
                                client_area.top, client_area.right - client_area.left,
                                client_area.bottom - client_area.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.content_id)), DisplayInfo.instance,
                                nullptr);
  InfoScreenState* s = client ? StateOf(client) : nullptr;
  if (!s) return Fail(holder, frame);
  // Set before the holder is published in *spec.handles, since WM_DESTROY matches its window
  // against this field. From here on a failure also has that pointer reset.
  holder->client = client;
  *spec.handles = holder;
  s->school = school;
  s->source = source;
  spec.copy(*s);
  // The tests run left to right: the page list has to be allocated before page 0 can be created in
  // it.
  if (!IconWnd_Create(kReturnX, kReturnY, client, CMD_RETURN, client, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_return.v12",
                      "btn\\btn_return.v12", "btn\\btn_return.v12", "btn\\btn_return.v12") ||
      Dib_AllocPages(s->surface, 1) != 0 || Dib_CreatePage(s->surface, 0, INFO_PAGE_WIDTH, INFO_PAGE_HEIGHT) != 0) {
    return Fail(holder, frame);
  }
  // Taken only once page 0 exists, and before the load and draw steps receive the state.
  s->view = Dib_GetPageView(s->surface, 0);
  if (spec.load(*s) != 0) return Fail(holder, frame);
  spec.draw(*s);
  // A child stays invisible until its parent is shown, so the frame then appears with its content
  // already in place.
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(frame, frame, 1);
  return 0;
}

LRESULT InfoScreen_Handle(const InfoScreenSpec& spec, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      auto* s = new (std::nothrow) InfoScreenState;
      // Returning -1 from WM_CREATE makes Windows abandon the window.
      if (!s) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
      return 0;
    }
    case WM_DESTROY:
      if (InfoScreenState* s = StateOf(window)) {
        WinList_Remove(window);
        // The screen's own release step runs while the state is still whole. The user data is
        // cleared before the delete, so a later message finds null and not a dangling pointer.
        if (spec.release) spec.release(*s);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
        // The screen is closed; its content handle stays as it was.
        if (*spec.handles && (*spec.handles)->client == window) {
          (*spec.handles)->frame = nullptr;
          *spec.handles = nullptr;
        }
      }
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids flicker before the page is painted over it.
      return 1;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == CMD_RETURN) {
        Snd_PlaySe(0);
        Frame_Close(GetParent(window));
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

// Does nothing when the screen is closed. Otherwise InfoScreen_Open finds the existing frame and
// redraws it from the live school record and the given source. The result is 0 in either case;
// what InfoScreen_Open returns is not passed on.
int InfoScreen_Refresh(const InfoScreenSpec& spec, void* source) {
  WindowHolder* handles = *spec.handles;
  if (!handles || !handles->frame || !IsWindow(handles->frame)) return 0;
  InfoScreen_Open(spec, handles, GetParent(handles->frame), &Game_State().school, source, 1);
  return 0;
}
