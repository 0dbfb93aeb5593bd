/*
 * Shows a small window with two choices and Cancel, and passes the choice on to the school
 * selection. Tournamentmode_Create makes the frame, the client and the picture buttons, whose
 * command numbers arrive in WM_COMMAND and go to Tournamentmode_OnCommand. A choice becomes the
 * value 0 or 1 for Toursel_Create, while Cancel enables the top menu again. TournamentmodeFrame is
 * the shared mark of an open window: while it names a living one, no second is made.
 */
#include "screens/title/tournamentmode.h"

#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/title/title_frame.h"
#include "screens/title/topmenu.h"
#include "screens/title/toursel.h"

HWND TournamentmodeFrame = nullptr;

namespace tournamentmode {
namespace {

constexpr int kFrameWidth = 256;
constexpr int kFrameHeight = 165;
// The frame is centred by the size of its contents.
constexpr int kCentreWidth = 248;
constexpr int kCentreHeight = 115;
constexpr int kScreenIndex = 255;
constexpr int kCancelX = 182, kCancelY = 112;
constexpr int kChoiceX = 13;
constexpr int kFirstY = 20, kSecondY = 60;

TournamentmodeState* StateOf(HWND client) {
  // Accepting null lets Tournamentmode_Create catch a client that was not made and a client
  // without a record with one test.
  return client ? reinterpret_cast<TournamentmodeState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

HWND Button(HWND client, int x, int y, int command, const char* picture, int disabled) {
  return IconWnd_Create(x, y, client, command, client, 1, 0, disabled, ICONWND_KIND_V12, picture, picture, picture,
                        picture);
}

int Tournamentmode_Init(HWND client, TournamentmodeState& s) {
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, TOURNAMENTMODE_PAGE_WIDTH, TOURNAMENTMODE_PAGE_HEIGHT) != 0) {
    return -1;
  }
  // The picture is loaded to fill SharedPaletteBuffer, from which the next call sets the page's
  // colours, so the two cannot change places. It is not drawn here.
  if (Pict_Load(s.picture, "version\\VER_BG.v12", SharedPaletteBuffer) != 0) return -1;
  Dib_SetColors(s.surface, SharedPaletteBuffer, 10, 245);
  if (!Button(client, kChoiceX, kFirstY, TOURNAMENTMODE_CMD_FIRST, "tournament\\TMODE_SEL01.v12", 0) ||
      !Button(client, kChoiceX, kSecondY, TOURNAMENTMODE_CMD_SECOND, "tournament\\TMODE_SEL02.v12", 0)) {
    return -1;
  }
  return 0;
}

void CloseFrame() {
  // The global is cleared before the closing, so code that runs during it already sees the
  // selection as closed. The local copy keeps the handle for Frame_Close.
  HWND frame = TournamentmodeFrame;
  TournamentmodeFrame = nullptr;
  if (frame && IsWindow(frame)) Frame_Close(frame);
}

void Tournamentmode_OnCommand(TournamentmodeState& s, int id) {
  switch (id) {
    case CMD_CANCEL:
      Snd_PlaySe(0);
      CloseFrame();
      Topmenu_Enable(true);
      return;
    case TOURNAMENTMODE_CMD_FIRST:
    case TOURNAMENTMODE_CMD_SECOND: {
      // Both ways lead to the same selection; the top menu stays disabled.
      const int value = id == TOURNAMENTMODE_CMD_FIRST ? 0 : 1;
      (void)s;
      // The next screen is opened over the base window and not over this frame, so closing this
      // frame afterwards does not take it along. CloseFrame comes last because destroying the
      // client deletes s.
      Toursel_Create(&Holder(HOLDER_TOURSEL), Screen_Host().BaseWindow(), value);
      Snd_PlaySe(0);
      CloseFrame();
      return;
    }
    default:
      return;
  }
}

}  // namespace
}  // namespace tournamentmode

int Tournamentmode_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Tournamentmode_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = TOURNAMENTMODE_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Tournamentmode_Create(HWND parent, int value) {
  // Unlike Topmenu_Create, a second call does not raise the open window but is refused.
  if (TournamentmodeFrame && IsWindow(TournamentmodeFrame)) return -1;
  if (!parent) return -1;
  // The holder lasts only for this call. Later code finds the frame through TournamentmodeFrame.
  WindowHolder holder;
  if (TitleFrame_Create(&holder, parent, Sj("［ トーナメントモード選択 ］"), tournamentmode::kCentreWidth,
                        tournamentmode::kCentreHeight, tournamentmode::kFrameWidth, tournamentmode::kFrameHeight,
                        TOURNAMENTMODE_FRAME_ID, tournamentmode::kScreenIndex) != 0) {
    TournamentmodeFrame = nullptr;
    return -1;
  }
  TournamentmodeFrame = holder.frame;
  Frame_SetSizeLimits(holder.frame, -1, -1, -1, -1);
  HWND client = Frame_CreateClient(holder.frame, TOURNAMENTMODE_CLASS, TOURNAMENTMODE_CLIENT_ID);
  TournamentmodeState* s = tournamentmode::StateOf(client);
  if (!s) {
    DestroyWindow(holder.frame);
    TournamentmodeFrame = nullptr;
    return -1;
  }
  s->value = value;
  const char* cancel_picture = "btn\\btn_cancel.v12";
  // Made before Tournamentmode_Init, so that Cancel is there even when the set-up fails. It starts
  // disabled and is enabled as the last step, once the windows are shown.
  HWND cancel =
      tournamentmode::Button(client, tournamentmode::kCancelX, tournamentmode::kCancelY, CMD_CANCEL, cancel_picture, 1);
  // Without its page or pictures the frame stays, empty, and the opening
  // fails; Cancel still leads back to the title.
  const int made = tournamentmode::Tournamentmode_Init(client, *s);
  // The page is filled only after a complete set-up, since after a failure it may not exist.
  if (made == 0) {
    View_FillRect(Dib_GetPageView(s->surface, 0), 0, 0, TOURNAMENTMODE_PAGE_WIDTH, TOURNAMENTMODE_PAGE_HEIGHT,
                  COLOUR_WHITE);
  }
  InvalidateRect(client, nullptr, FALSE);
  ShowWindow(client, SW_SHOW);
  ShowWindow(holder.frame, SW_SHOW);
  BringWindowToTop(holder.frame);
  if (cancel) IconWnd_SetEnable(cancel, 1, 0);
  return made;
}

LRESULT CALLBACK Tournamentmode_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TournamentmodeState* s = tournamentmode::StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) TournamentmodeState;
      // Returning -1 makes the window creation fail, so Tournamentmode_Create gets no state and
      // destroys the frame.
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        Pict_Free(s->picture);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
      }
      // Cleared only when the closing client belongs to the frame the global names. After
      // CloseFrame it is null already, and this line then does nothing.
      if (TournamentmodeFrame && GetParent(window) == TournamentmodeFrame) TournamentmodeFrame = nullptr;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      // A state whose surface has no device context is passed as null, which is the case to expect
      // when the page could not be made.
      Page_Paint(window, s && s->surface.dc ? &s->surface : nullptr, TOURNAMENTMODE_PAGE_WIDTH,
                 TOURNAMENTMODE_PAGE_HEIGHT);
      return 0;
    case WM_COMMAND:
      if (s) tournamentmode::Tournamentmode_OnCommand(*s, LOWORD(wparam));
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
