/*
 * Builds and runs the title window and its eight picture items. Topmenu_Create makes the frame and
 * the client; WM_CREATE, sent while the client is being made, attaches the TopmenuState that
 * Topmenu_Create then fetches, sets up and draws. Mouse messages are turned into item numbers,
 * change the hover and press state and redraw the whole page, and a completed click goes to
 * Topmenu_Activate. That method requests a scene, opens a screen with the menu frame disabled, or
 * asks about leaving. TopmenuHandles ties the parts together: Topmenu_Frame and Topmenu_Enable
 * reach the window through it.
 */
#include "screens/title/topmenu.h"

#include "app/shell/frame.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "data/save_slots.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/title/confirm.h"
#include "screens/title/selectdata.h"
#include "screens/title/title_frame.h"

WindowHolder* TopmenuHandles = nullptr;

namespace topmenu {
namespace {

constexpr char kClass[] = "ZRN TOPMENU WINDOW";
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kScreenIndex = 255;  // no saved position, no window-list entry
constexpr int kItemWidth = 304;
constexpr int kItemHeight = 86;
// Items run row by row: x is 16 or 320, y is 76 + 92 * (item / 2). Item 5 is in row 2, right
// column, so it lies at (320, 260). With a height of 86 there is a gap of 6 between rows, while
// the two columns touch at x = 320.
constexpr POINT kItemAt[TOPMENU_ITEMS] = {{16, 76}, {320, 76}, {16, 168}, {320, 168},
                                          {16, 260}, {320, 260}, {16, 352}, {320, 352}};
constexpr const char* kPictures[1 + TOPMENU_ITEMS] = {
    "topmenu\\Mnw_bg.v12", "topmenu\\Mnw_01.v12", "topmenu\\Mnw_02.v12", "topmenu\\Mnw_03.v12",
    "topmenu\\Mnw_04.v12", "topmenu\\Mnw_05.v12", "topmenu\\Mnw_06.v12", "topmenu\\Mnw_07.v12",
    "topmenu\\Mnw_08.v12"};

// Null until WM_CREATE has stored the record and again after WM_DESTROY, so the window procedure
// tests it before use.
TopmenuState* StateOf(HWND client) { return reinterpret_cast<TopmenuState*>(GetWindowLongPtrA(client, GWLP_USERDATA)); }

bool SavedGameExists() { return Selectdata_CountUsedSlots() > 0; }

// Items 0, 3, 6 and 7 are always available, the others with a saved game
// (counted anew for each). A slot folder that cannot be asked leaves every
// item unavailable.
void ComputeItemFlags(TopmenuState& s) {
  // The zeros must be in place before the slots are asked, because the early return below relies
  // on them.
  for (std::uint8_t& f : s.itemAvailable) f = 0;
  for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
    if (Save_SlotFileExists(slot, 0) == -1) return;
  }
  for (int item = 0; item < TOPMENU_ITEMS; ++item) {
    const bool always = Topmenu_ItemAvailable(item, false);
    // This reads as (always || saved) ? 1 : 0. The slots are therefore counted only for the items
    // that need a saved game.
    s.itemAvailable[item] = always || SavedGameExists() ? 1 : 0;
  }
}

// Paints the whole page, background first because the items lie on top of it. UpdateWindow forces
// the paint at once, so a new look is on the screen before the caller plays a sound or activates
// an item.
void Draw(HWND client, TopmenuState& s) {
  Pict_DrawClipped(s.pictures[0], &s.view, &s.view, 0, 0, 0);
  for (int item = 0; item < TOPMENU_ITEMS; ++item) {
    const int frame = Topmenu_ItemFrame(item, s.itemAvailable[item] != 0, s.hoverItem, s.pointer.pressed);
    Pict_DrawClipped(s.pictures[1 + item], &s.view, &s.view, kItemAt[item].x, kItemAt[item].y,
                     static_cast<std::uint16_t>(frame));
  }
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

// Stops at the first failure without undoing anything. The caller then destroys the frame, and the
// client's WM_DESTROY releases the record.
int Initialise(HWND client, TopmenuState& s) {
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, TOPMENU_PAGE_WIDTH, TOPMENU_PAGE_HEIGHT) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < 1 + TOPMENU_ITEMS; ++i) {
    if (Pict_Load(s.pictures[i], kPictures[i], nullptr) != 0) return -1;
  }
  if (ButtonSet_Create(&s.buttons, TOPMENU_ITEMS, client) != 0) return -1;
  for (int item = 0; item < TOPMENU_ITEMS; ++item) {
    ButtonSet_Add(&s.buttons, kItemAt[item].x, kItemAt[item].y, kItemWidth, kItemHeight,
                  static_cast<std::uint16_t>(item), 0, 0, 0);
  }
  ButtonSet_Select(&s.buttons, -1, nullptr);
  // Done once per window, so the drawn availability stays as it was at opening. Topmenu_Activate
  // does not read these flags but counts the saved games again.
  ComputeItemFlags(s);
  return 0;
}

int HitTest(const TopmenuState& s, LPARAM lparam) {
  const POINT pt = PointFromLParam(lparam);
  return ButtonSet_HitTest(&s.buttons, pt, nullptr);
}

void OnMouseMove(HWND client, TopmenuState& s, LPARAM lparam) {
  const int hit = HitTest(s, lparam);
  if (hit == s.hoverItem) return;
  // Every negative number means "no item", so a change between two of them needs no redraw. Going
  // from item 2 to -1 does, since item 2 must lose its hover look.
  if (hit < 0 && s.hoverItem < 0) return;
  s.hoverItem = hit;
  Draw(client, s);
}

void OnButtonDown(HWND client, TopmenuState& s, LPARAM lparam) {
  Pointer_Down(s.pointer, HitTest(s, lparam));
  Draw(client, s);
  Snd_PlaySe(0);
}

void OnButtonUp(HWND client, TopmenuState& s, LPARAM lparam) {
  const int activated = Pointer_Up(s.pointer, HitTest(s, lparam));
  // Drawn before the activation, so the released look shows even if the item opens a screen.
  // Nothing uses s after Topmenu_Activate.
  Draw(client, s);
  if (activated >= 0) Topmenu_Activate(activated);
}

// Opens a screen from the title with the menu disabled behind it; the menu
// comes back when the screen does not open.
void OpenDisabled(ScreenId screen, int arg) {
  // Disabled before the opening, so no second click can reach the menu meanwhile. After a success
  // it stays disabled until the opened screen calls Topmenu_Enable(true).
  Topmenu_Enable(false);
  if (Screen_Host().OpenScreen(screen, arg) != 0) Topmenu_Enable(true);
}

int Fail(WindowHolder* holder, HWND frame) {
  // Destroying the frame also destroys the client, whose WM_DESTROY deletes the state. The holder
  // is emptied afterwards, so Topmenu_Frame finds no frame through it.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  return -1;
}

}  // namespace
}  // namespace topmenu

int Topmenu_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Topmenu_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = topmenu::kClass;
  return RegisterClassA(&wc) ? 0 : -1;
}

HWND Topmenu_Frame() {
  // IsWindow also catches a handle that is still in the holder after its window has gone.
  if (!TopmenuHandles || !TopmenuHandles->frame || !IsWindow(TopmenuHandles->frame)) return nullptr;
  return TopmenuHandles->frame;
}

void Topmenu_Enable(bool enable) {
  if (HWND frame = Topmenu_Frame()) EnableWindow(frame, enable ? TRUE : FALSE);
}

int Topmenu_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  // An open menu is found by its child id and used again. It may have been left disabled by
  // OpenDisabled, hence EnableWindow. This path needs no holder and returns before the work files
  // are deleted.
  if (HWND open = GetDlgItem(parent, TOPMENU_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    BringWindowToTop(open);
    Frame_Activate(open, open, 1);
    return 0;
  }
  if (!holder || !parent) return -1;
  // The title discards the work files of any game in play.
  Save_DeleteDataFiles(DATA_FOLDER_GAME);
  if (TitleFrame_Create(holder, parent, Sj("［ トップメニュー ］"), topmenu::kFrameWidth, topmenu::kFrameHeight,
                        topmenu::kFrameWidth, topmenu::kFrameHeight, TOPMENU_FRAME_ID, topmenu::kScreenIndex) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  HWND client = Frame_CreateClient(frame, topmenu::kClass, TOPMENU_CLIENT_ID);
  if (!client) return topmenu::Fail(holder, frame);
  holder->client = client;
  // Set before the set-up, so that WM_DESTROY can find the holder if Fail has to destroy the
  // window.
  TopmenuHandles = holder;
  TopmenuState* state = topmenu::StateOf(client);
  if (!state || topmenu::Initialise(client, *state) != 0) return topmenu::Fail(holder, frame);
  topmenu::Draw(client, *state);
  ShowWindow(client, SW_SHOW);
  ShowWindow(frame, SW_SHOW);
  BringWindowToTop(frame);
  return 0;
}

// Items 1, 2, 4 and 5 open the same selection screen in different modes and do nothing without a
// saved game. Items 0 and 7 disable the menu themselves, and nothing here enables it again after
// their calls.
void Topmenu_Activate(int item) {
  switch (item) {
    case 0:  // a new game: the school-creation chain
      Topmenu_Enable(false);
      Screen_Host().RequestScene(SCENE_MAKING);
      return;
    case 1:
      if (topmenu::SavedGameExists()) topmenu::OpenDisabled(SCREEN_SELECTDATA, SELECTDATA_MODE_LOAD);
      return;
    case 2:
      if (topmenu::SavedGameExists()) topmenu::OpenDisabled(SCREEN_SELECTDATA, SELECTDATA_MODE_DATA_CHANGE);
      return;
    case 3:
      topmenu::OpenDisabled(SCREEN_TOURNAMENT_MODE, 0);
      return;
    case 4:
      if (topmenu::SavedGameExists()) topmenu::OpenDisabled(SCREEN_SELECTDATA, SELECTDATA_MODE_MEMBERS);
      return;
    case 5:
      if (topmenu::SavedGameExists()) topmenu::OpenDisabled(SCREEN_SELECTDATA, SELECTDATA_MODE_INTERNET);
      return;
    case 6:
      topmenu::OpenDisabled(CMD_CONFIG, 0);
      return;
    case 7:
      Topmenu_Enable(false);
      Sys_ConfirmExit(NetLoopHolder.frame);
      return;
    default:
      return;
  }
}

LRESULT CALLBACK Topmenu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TopmenuState* s = topmenu::StateOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new TopmenuState;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_DESTROY:
      if (s) {
        ButtonSet_Destroy(&s->buttons);
        delete s;
      }
      // WM_NCDESTROY still follows, and StateOf must then return null instead of the deleted
      // record.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      Holder_ForgetClosing(TopmenuHandles, window);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, which avoids a flicker before WM_PAINT copies the page.
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, TOPMENU_PAGE_WIDTH, TOPMENU_PAGE_HEIGHT);
      return 0;
    case WM_MOUSEMOVE:
      if (s) topmenu::OnMouseMove(window, *s, lparam);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) topmenu::OnButtonDown(window, *s, lparam);
      return 0;
    case WM_LBUTTONUP:
      if (s) topmenu::OnButtonUp(window, *s, lparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
