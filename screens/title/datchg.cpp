/*
 * Runs a small pop-up with two choice buttons and a cancel button, kept as a frame with one child
 * client window. Creating the client allocates its record in WM_CREATE; the page and buttons are
 * then built, and the slot is stored before anything is shown. Button presses arrive as WM_COMMAND
 * and either open one of the two change screens on that slot or return to the top menu. A single
 * file-level holder tracks the windows, so just one pop-up can be open at a time.
 */
#include "screens/title/datchg.h"

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_host.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "media/dib.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/title/changed.h"
#include "screens/title/changem.h"
#include "screens/title/title_frame.h"
#include "screens/title/topmenu.h"

namespace datchg {
namespace {

constexpr int kFrameWidth = 256;
constexpr int kFrameHeight = 165;
constexpr int kCentreWidth = 248;
constexpr int kCentreHeight = 115;
constexpr int kPageWidth = 252;
constexpr int kPageHeight = 140;
constexpr int kScreenIndexNone = 255;

// The pop-up's record.
struct ModeSelectData {
  DibSurface surface;
  ImageView view{};
  Picture wall;
  HWND cancel = nullptr;
  int slot = 0;
};

// The frame is set while the pop-up is being created, the client not until its contents are built.
// Both are cleared again when the client is destroyed or creation fails.
WindowHolder g_holder;

// Gives null before WM_CREATE has stored the record and after WM_DESTROY has freed it, so callers
// check the result.
ModeSelectData* StateOf(HWND window) {
  return reinterpret_cast<ModeSelectData*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Prepares the off-screen page with its background first, then the three buttons as children of
// the client. It stops with -1 at the first failure and undoes nothing itself: the caller destroys
// the frame, which takes the client, its buttons and the record with it.
int Build(HWND client, ModeSelectData& s) {
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, kPageWidth, kPageHeight) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.wall, "version\\VER_BG.v12", nullptr) != 0) return -1;
  Pict_DrawClipped(s.wall, &s.view, &s.view, 0, 0, 0);
  if (!IconWnd_Create(13, 20, client, DATCHGMODE_CMD_PLAYERS, client, 1, 0, 0, ICONWND_KIND_V12,
                      "system\\Chgd_sel.v12", "system\\Chgd_sel.v12", "system\\Chgd_sel.v12", "system\\Chgd_sel.v12") ||
      !IconWnd_Create(13, 60, client, DATCHGMODE_CMD_MANAGERS, client, 1, 0, 0, ICONWND_KIND_V12,
                      "system\\Chgm_sel.v12", "system\\Chgm_sel.v12", "system\\Chgm_sel.v12", "system\\Chgm_sel.v12")) {
    return -1;
  }
  // This handle alone is kept, because Datchgmode_Create enables the button once the windows are
  // shown.
  s.cancel = IconWnd_Create(182, 112, client, CMD_CANCEL, client, 1, 0, 1, ICONWND_KIND_V12, "btn\\btn_cancel.v12",
                            "btn\\btn_cancel.v12", "btn\\btn_cancel.v12", "btn\\btn_cancel.v12");
  return s.cancel ? 0 : -1;
}

void Close() {
  if (g_holder.frame && IsWindow(g_holder.frame)) Frame_Close(g_holder.frame);
}

// The parent and the slot are read before Close, since the frame and the record behind s go away
// with the windows. Only cancel puts the system record back and enables the top menu; the other
// two choices leave both as they are and hand over to the screen they open.
void OnCommand(HWND, ModeSelectData& s, int id) {
  HWND parent = g_holder.frame ? GetParent(g_holder.frame) : nullptr;
  switch (id) {
    case DATCHGMODE_CMD_PLAYERS:
      Changed_Create(&ChangedHandles, parent, s.slot);
      Snd_PlaySe(0);
      Close();
      return;
    case DATCHGMODE_CMD_MANAGERS:
      Changem_Create(&ChangemHandles, parent, s.slot);
      Snd_PlaySe(0);
      Close();
      return;
    case CMD_CANCEL:
      // The data select is gone: back to the top menu with the running
      // program's settings.
      Snd_PlaySe(0);
      Close();
      Game_State().system = SystemRecordBackup;
      Topmenu_Enable(true);
      return;
    default:
      return;
  }
}

// Painting copies the page prepared by Build; with no record a null surface is passed on.
void Paint(HWND window) {
  ModeSelectData* s = StateOf(window);
  Page_Paint(window, s ? &s->surface : nullptr, kPageWidth, kPageHeight);
}

// Frees the pop-up's record.
void ModeSelect_OnDestroy(HWND window) {
  delete StateOf(window);
  // Cleared so that messages still to come, such as WM_NCDESTROY, cannot reach the deleted record.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  // During a failed build the holder has no client yet, so this does not match and
  // Datchgmode_Create resets the holder itself.
  if (g_holder.client == window) g_holder = WindowHolder{};
}

}  // namespace
}  // namespace datchg

// Must succeed before Datchgmode_Create is called, as the client window is made from this class.
int Datchgmode_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Datchgmode_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = DATCHGMODE_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

// IsWindow is asked as well, so a handle left over from a destroyed frame counts as not open.
HWND Datchgmode_Frame() {
  return datchg::g_holder.frame && IsWindow(datchg::g_holder.frame) ? datchg::g_holder.frame : nullptr;
}

HWND Datchgmode_Client() { return Datchgmode_Frame() ? datchg::g_holder.client : nullptr; }

// Every failure after the frame exists destroys it and empties the holder, so a later call can try
// again.
int Datchgmode_Create(HWND parent, int slot) {
  if (Datchgmode_Frame() || !parent) return -1;
  if (TitleFrame_Create(&datchg::g_holder, parent, Sj("［ データ変更モード選択 ］"), datchg::kCentreWidth,
                        datchg::kCentreHeight, datchg::kFrameWidth, datchg::kFrameHeight, DATCHGMODE_FRAME_ID,
                        datchg::kScreenIndexNone) != 0) {
    datchg::g_holder = WindowHolder{};
    return -1;
  }
  HWND frame = datchg::g_holder.frame;
  RECT client_area{};
  Frame_GetClientArea(frame, &client_area);
  // The client fills exactly the area the frame reports as its inside.
  HWND client = CreateWindowExA(0, DATCHGMODE_CLASS, "", WS_CHILD | WS_CLIPCHILDREN, client_area.left, client_area.top,
                                client_area.right - client_area.left, client_area.bottom - client_area.top, frame,
                                nullptr, DisplayInfo.instance, nullptr);
  // CreateWindowExA sends WM_CREATE before it returns, so the record already exists here.
  datchg::ModeSelectData* s = client ? datchg::StateOf(client) : nullptr;
  if (!s || datchg::Build(client, *s) != 0) {
    DestroyWindow(frame);
    datchg::g_holder = WindowHolder{};
    return -1;
  }
  datchg::g_holder.client = client;
  // Set before the windows are shown, so a button press finds the right slot.
  s->slot = slot;
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
  IconWnd_SetEnable(s->cancel, 1, 0);
  return 0;
}

LRESULT CALLBACK Datchgmode_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new datchg::ModeSelectData));
      return 0;
    case WM_DESTROY:
      datchg::ModeSelect_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, which avoids a flicker before the page is painted.
      return 1;
    case WM_PAINT:
      datchg::Paint(window);
      return 0;
    case WM_COMMAND:
      if (datchg::ModeSelectData* s = datchg::StateOf(window)) datchg::OnCommand(window, *s, LOWORD(wparam));
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
