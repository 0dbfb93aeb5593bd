/*
 * Shows the places of the new members and leads from a pressed place to the creation screen.
 * Sinjinsel_Create builds the frame and its client window, whose state is allocated in WM_CREATE,
 * kept in the window's user data and freed in WM_DESTROY. Mouse messages change hover or pressed
 * and call Draw, which recomposes the page in memory for WM_PAINT to show. SinjinselHandles
 * records the one open screen and is emptied on closing. Sinjinsel_Register has to run before the
 * first Sinjinsel_Create.
 */
#include "screens/title/sinjinsel.h"

#include <cstring>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/title/makesin.h"
#include "screens/title/title_frame.h"
#include "screens/title/topmenu.h"

WindowHolder SinjinselHandles;

namespace sinjinsel {
namespace {

// The smaller box is what gets centred; the frame starts at its corner and extends 8 pixels
// further right and 50 further down.
constexpr int kCentreWidth = 208, kCentreHeight = 233;
constexpr int kFrameWidth = 216, kFrameHeight = 283;
constexpr int kPageWidth = 212, kPageHeight = 258;
constexpr int kPlaceWidth = 184, kPlaceHeight = 24;
constexpr int kNameX = 53, kNameY = 25, kNameWidth = 168, kNameHeight = 12;
constexpr int kScreenIndexNone = 255;

// Null until WM_CREATE has stored the state and again after WM_DESTROY, so callers that can run
// outside that span test it.
SinjinselState* StateOf(HWND client) {
  return reinterpret_cast<SinjinselState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
}

void Draw(HWND client, SinjinselState& s) {
  View_FillRect(s.view, 0, 0, kPageWidth, kPageHeight, COLOUR_WHITE);
  HDC dc = s.surface.dc;
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < NEW_MEMBERS; ++i) {
    const PlayerRecord& p = Game_State().new_members[static_cast<std::size_t>(i)];
    const bool empty = p.index == 255;
    // Pressed wins over hover, since the mouse is normally over the place it presses.
    const int frame = i == s.pressed ? 3 : i == s.hover ? 2 : 1;
    const int y = SINJINSEL_PLACE_Y + SINJINSEL_PLACE_STEP * i;
    Pict_DrawClipped(empty ? s.empty : s.stored, &s.view, &s.view, SINJINSEL_PLACE_X, y,
                     static_cast<std::uint16_t>(frame));
    if (empty) continue;
    char name[32] = {};
    Name_Join(p.family_name, 8, p.given_name, 6, name, 1);
    RECT box{kNameX, kNameY + SINJINSEL_PLACE_STEP * i, kNameX + kNameWidth,
             kNameY + SINJINSEL_PLACE_STEP * i + kNameHeight};
    DrawTextA(dc, name, -1, &box, DT_LEFT | DT_SINGLELINE);
  }
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
  DeleteObject(font);
  InvalidateRect(client, nullptr, FALSE);
}

int Build(HWND client, SinjinselState& s) {
  // A failure leaves whatever was already made in s; the caller destroys the frame, and WM_DESTROY
  // then releases the state.
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, kPageWidth, kPageHeight) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.stored, "system\\SINJIN_SEL0.v12", nullptr) != 0 ||
      Pict_Load(s.empty, "system\\SINJIN_SEL1.v12", nullptr) != 0) {
    return -1;
  }
  if (ButtonSet_Create(&s.places, NEW_MEMBERS, client) != 0) return -1;
  for (int i = 0; i < NEW_MEMBERS; ++i) {
    // The hot spots repeat the geometry that Draw uses for the pictures, so both must change
    // together.
    ButtonSet_Add(&s.places, SINJINSEL_PLACE_X, SINJINSEL_PLACE_Y + SINJINSEL_PLACE_STEP * i, kPlaceWidth,
                  kPlaceHeight, static_cast<std::uint16_t>(i), 0, 0, 0);
  }
  ButtonSet_Select(&s.places, -1, nullptr);
  return 0;
}

int HitTest(const SinjinselState& s, LPARAM lparam) { return ButtonSet_HitTest(&s.places, PointFromLParam(lparam), nullptr); }

void CloseFrame() {
  if (SinjinselHandles.frame && IsWindow(SinjinselHandles.frame)) Frame_Close(SinjinselHandles.frame);
  // Sinjinsel_Create refuses while the holder names a living frame, so the holder is emptied here.
  SinjinselHandles = WindowHolder{};
}

void OnMouseMove(HWND client, SinjinselState& s, LPARAM lparam) {
  const int hit = HitTest(s, lparam);
  if (hit == s.hover) return;
  s.hover = hit;
  Draw(client, s);
}

void OnButtonDown(HWND client, SinjinselState& s, LPARAM lparam) {
  const int hit = HitTest(s, lparam);
  s.pressed = hit;
  Draw(client, s);
  Snd_PlaySe(0);
  if (hit < 0) return;
  // The parent is read while the holder still names the frame; CloseFrame empties the holder. The
  // state is deleted when the client is destroyed, so s is not used after the close.
  HWND parent = SinjinselHandles.frame ? GetParent(SinjinselHandles.frame) : nullptr;
  Makesin_Create(&MakesinHandles, parent, s.slot, hit);
  CloseFrame();
}

void OnButtonUp(HWND client, SinjinselState& s, LPARAM lparam) {
  const int hit = HitTest(s, lparam);
  // The press has already opened the place, so the release only settles the picture: when it comes
  // elsewhere, hover stays -1 until the mouse moves over a place.
  s.hover = hit >= 0 && hit == s.pressed ? hit : -1;
  s.pressed = -1;
  Draw(client, s);
}

void OnCancel() {
  Snd_PlaySe(0);
  CloseFrame();
  Topmenu_Enable(true);
  // Replaces the current system record with the backup copy, so changes made since that copy are
  // dropped; choosing a place does not do this.
  Game_State().system = SystemRecordBackup;
}

}  // namespace
}  // namespace sinjinsel

SinjinselState* Sinjinsel_StateOf(HWND client) { return client ? sinjinsel::StateOf(client) : nullptr; }

int Sinjinsel_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Sinjinsel_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SINJINSEL_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Sinjinsel_Create(HWND parent, int slot) {
  if ((SinjinselHandles.frame && IsWindow(SinjinselHandles.frame)) || !parent) return -1;
  if (TitleFrame_Create(&SinjinselHandles, parent, Sj("［ 部員作成 ］"), sinjinsel::kCentreWidth,
                        sinjinsel::kCentreHeight, sinjinsel::kFrameWidth, sinjinsel::kFrameHeight, SINJINSEL_FRAME_ID,
                        sinjinsel::kScreenIndexNone) != 0) {
    SinjinselHandles = WindowHolder{};
    return -1;
  }
  HWND frame = SinjinselHandles.frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  RECT client_area{};
  Frame_GetClientArea(frame, &client_area);
  HWND client = CreateWindowExA(0, SINJINSEL_CLASS, "", WS_CHILD | WS_CLIPCHILDREN, client_area.left, client_area.top,
                                client_area.right - client_area.left, client_area.bottom - client_area.top, frame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(SINJINSEL_CLIENT_ID)),
                                DisplayInfo.instance, nullptr);
  // CreateWindowExA runs WM_CREATE before it returns, so the state is already there.
  SinjinselState* s = client ? sinjinsel::StateOf(client) : nullptr;
  if (s) {
    s->slot = slot;
    s->cancel = IconWnd_Create(134, 226, client, CMD_CANCEL, client, 1, 0, 1, ICONWND_KIND_V12, "btn\\btn_cancel.v12",
                               "btn\\btn_cancel.v12", "btn\\btn_cancel.v12", "btn\\btn_cancel.v12");
  }
  if (!s || !s->cancel || sinjinsel::Build(client, *s) != 0) {
    // Destroying the frame takes the client with it, and the client's WM_DESTROY frees the state.
    DestroyWindow(frame);
    SinjinselHandles = WindowHolder{};
    return -1;
  }
  SinjinselHandles.client = client;
  // The page is composed before the windows are shown, so the first paint finds a finished
  // picture.
  sinjinsel::Draw(client, *s);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
  IconWnd_SetEnable(s->cancel, 1, 0);
  return 0;
}

LRESULT CALLBACK Sinjinsel_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  SinjinselState* s = sinjinsel::StateOf(window);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new SinjinselState));
      return 0;
    case WM_DESTROY:
      if (s) {
        ButtonSet_Destroy(&s->places);
        delete s;
      }
      // Later messages of the dying window, such as WM_NCDESTROY, then find no state instead of a
      // deleted one.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      // Covers a window destroyed by other means than CloseFrame; the comparison leaves the holder
      // alone when it names another client.
      if (SinjinselHandles.client == window) SinjinselHandles = WindowHolder{};
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since the page is painted over it and a separate erase
      // could flicker.
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, sinjinsel::kPageWidth, sinjinsel::kPageHeight);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == CMD_CANCEL) sinjinsel::OnCancel();
      return 0;
    case WM_MOUSEMOVE:
      if (s) sinjinsel::OnMouseMove(window, *s, lparam);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) sinjinsel::OnButtonDown(window, *s, lparam);
      return 0;
    case WM_LBUTTONUP:
      if (s) sinjinsel::OnButtonUp(window, *s, lparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
