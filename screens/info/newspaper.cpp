/*
 * Opens the school newspaper window, draws its page once into a DIB and lets WM_PAINT show that
 * picture. NewspaperInfo_Create makes the frame, WM_CREATE attaches a NewspaperState to the
 * content window, and then Newspaper_Build loads the pictures before Newspaper_Compose works out
 * the page and paints it; that order matters, because painting uses the surface, base and pictures
 * from the build. The content window owns the state and deletes it in WM_DESTROY, which also
 * clears the frame in the caller's holder.
 */
#include "screens/info/newspaper.h"

#include <algorithm>
#include <new>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/info/info_frame.h"
#include "screens/page_paint.h"

namespace newspaper {
namespace {

constexpr std::uint32_t kFrameFlags = 0x420000;  // minimise button, active at once
constexpr int kReturnX = 566;
constexpr int kReturnY = 427;
constexpr int kBaseRows = 423;

// Clears the holder's frame only while the holder still names this window, so a holder that has
// since been given another window is left alone. The holder is reached through a raw pointer and
// has to outlive the window.
void OnDestroy(HWND client, NewspaperState* s) {
  WinList_Remove(client);
  if (s->handles && s->handles->client == client) s->handles->frame = nullptr;
  // Cleared before the delete, so a message that arrives later in the teardown finds a null state
  // instead of a freed one.
  SetWindowLongPtrA(client, GWLP_USERDATA, 0);
  delete s;
}

}  // namespace
}  // namespace newspaper

NewspaperState* Newspaper_StateOf(HWND content) {
  return content ? reinterpret_cast<NewspaperState*>(GetWindowLongPtrA(content, GWLP_USERDATA)) : nullptr;
}

int NewspaperInfo_Register() { return InfoScreen_Register("ZRN NEWSPAPER INFO WINDOW", Newspaper_WndProc); }

int Newspaper_Build(NewspaperState& s) {
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, NEWSPAPER_PAGE_WIDTH, NEWSPAPER_PAGE_HEIGHT) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  s.senryu = Rand_Range(0, NEWS_SENRYU_FRAMES - 1);
  for (int i = 0; i < NEWS_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kNewsPictureNames[i], nullptr) != 0) return -1;
  }
  Picture base;
  if (Pict_Load(base, NEWS_BASE_PICTURE, SharedPaletteBuffer) != 0) return -1;
  const int width = Pict_GetFrameWidth(base, 0);
  const int height = Pict_GetFrameHeight(base, 0);
  if (width <= 0 || height <= 0 || Surf_Alloc(s.base, width, height) != 0) return -1;
  Surf_Fill(s.base, 0);
  ImageView view;
  Surf_GetView(s.base, &view);
  Pict_DrawClipped(base, &view, &view, 0, 0, 0);
  return 0;
}

int Newspaper_Compose(NewspaperState& s) {
  const GameState& g = Game_State();
  if (Newspaper_Compose(g.system, g.school, g.schedule, s.senryu, &s.page) != 0) return -1;
  Newspaper_Paint(s.surface, s.view, s.base, s.pictures, s.page);
  return 0;
}

void Newspaper_Paint(DibSurface& surface, ImageView view, const PixelSurface& base, const Picture* pictures,
                     const NewsPage& page) {
  HBRUSH white = CreateSolidBrush(PALETTERGB(255, 255, 255));
  const RECT all{0, 0, view.width, view.height};
  FillRect(surface.dc, &all, white);
  DeleteObject(white);
  if (base.pixels.data && base.width > 0 && base.height > 0) {
    SurfRect r;
    r.pixels = base.pixels.data;
    // With a base of 640 x 480 and the 636 x 455 page, 636 x 423 pixels are copied; the grey band
    // then starts at row 423 and takes the last 32.
    r.width = std::min<int>(base.width, view.width);
    r.height = std::min<int>({base.height, newspaper::kBaseRows, view.height});
    View_CopyRect(&view, &r, base.width);
  }
  HBRUSH grey = CreateSolidBrush(PALETTERGB(219, 219, 219));
  const RECT band{0, newspaper::kBaseRows, view.width, view.height};
  FillRect(surface.dc, &band, grey);
  DeleteObject(grey);
  for (const NewsDraw& d : page.draws) {
    if (d.picture < 0 || d.picture >= NEWS_PICTURES) continue;
    const Picture& p = pictures[d.picture];
    // The frame is checked before the cast below, where a negative number would turn into a large
    // 16-bit one.
    if (!p.data || d.frame < 0 || d.frame >= Pict_FrameCount(p)) continue;
    Pict_DrawClipped(p, &view, &view, d.x, d.y, static_cast<std::uint16_t>(d.frame));
  }
}

int NewspaperInfo_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  if (!parent) return -1;
  // An open newspaper is found by its control id under the parent, and this path leaves holder
  // alone, so a null holder is accepted here but not when a new window is made.
  if (HWND open = GetDlgItem(parent, NEWSPAPER_FRAME_ID)) {
    ShowWindow(open, SW_SHOW);
    EnableWindow(open, TRUE);
    Frame_Restore(open);
    return 0;
  }
  if (!holder) return -1;
  const ScreenFrameSpec spec{Sj("［ 学校新聞 ］"),
                             newspaper::kFrameFlags,
                             640,
                             480,
                             640,
                             480,
                             NEWSPAPER_FRAME_ID,
                             NEWSPAPER_SCREEN_INDEX,
                             "ZRN NEWSPAPER INFO WINDOW",
                             NEWSPAPER_CONTENT_ID};
  WindowHolder made;
  HWND client = Frame_OpenScreen(&made, parent, spec);
  if (!made.frame) return -1;
  NewspaperState* s = Newspaper_StateOf(client);
  if (!s) {
    DestroyWindow(made.frame);
    return -1;
  }
  made.client = client;
  *holder = made;
  s->handles = holder;
  IconWnd_Create(newspaper::kReturnX, newspaper::kReturnY, client, CMD_RETURN, client, 1, 0, 0, ICONWND_KIND_V12,
                 "btn\\btn_return.v12", "btn\\btn_return.v12", "btn\\btn_return.v12", "btn\\btn_return.v12");
  // If either step fails, DestroyWindow runs OnDestroy, which deletes s and writes to the holder,
  // so the holder is emptied only afterwards and s is not used again.
  if (Newspaper_Build(*s) != 0 || Newspaper_Compose(*s) != 0) {
    DestroyWindow(made.frame);
    *holder = WindowHolder{};
    return -1;
  }
  ShowWindow(client, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Shell_FlushClicks();
  Frame_Activate(made.frame, made.frame, 1);
  return 0;
}

LRESULT CALLBACK Newspaper_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  NewspaperState* s = Newspaper_StateOf(window);
  switch (message) {
    // Returning -1 makes the window creation fail, and NewspaperInfo_Create then finds no state
    // and removes the frame.
    case WM_CREATE: {
      auto* made = new (std::nothrow) NewspaperState;
      if (!made) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
      return 0;
    }
    case WM_DESTROY:
      if (s) newspaper::OnDestroy(window, s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_Paint(window, s && s->view.pixels ? &s->surface : nullptr, NEWSPAPER_PAGE_WIDTH, NEWSPAPER_PAGE_HEIGHT);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == CMD_RETURN) {
        // Closing the frame can destroy this window and delete s, so nothing after it reads s.
        Frame_Close(GetParent(window));
        Snd_PlaySe(1);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
