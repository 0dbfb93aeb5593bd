// The information windows' family: opening beside the match frame, the
// record, paint, hover and clicks, the refresh, and the detail button.
// The pages are drawn in siai_sub_draw.cpp.
#include "matchui/siai_sub.h"

#include <algorithm>
#include <new>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/match_teams.h"
#include "matchui/match_window.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace {

// Runs the pitcher, batter and runner information windows with one window procedure and one state
// type; a table row supplies what differs between them. Opening creates a frame and a client
// window, and the client's WM_CREATE allocates the state and hangs it on the window. Pages are
// drawn into an off-screen surface, and painting only copies from it. Until that surface exists,
// and again after its release, the missing view pixels keep input and refreshes away. WM_DESTROY
// frees everything, also when opening failed halfway.
constexpr DWORD kFrameStyle = 0x44000000;
constexpr std::uint32_t kSiaiSubFrameFlags = 0x620000;
constexpr int kCommandRedraw = 100;

// Holds a position and a size, unlike the Windows RECT, which holds edges.
struct Rect {
  int x, y, w, h;
};

// One window kind's fixed data. The two counts say how many leading entries of `pictures` and
// `tabs` are in use, so they must be changed along with the lists.
struct Family {
  const char* caption;
  const char* className;
  WNDPROC proc;
  ScreenHolderId holder;
  int pictureCount;
  const char* pictures[kSiaiSubPictures];
  int tabCount;
  Rect tabs[3];
  bool button;
  Rect detail;
};

// Indexed by the window kind, so the rows must stay in the order of the SIAISUB_ values. The same
// index also selects the frame id, size and screen index in the kSiaiSub tables.
const Family kFamily[3] = {
    {"［投手情報］",
     SIAISUBP_CLASS,
     SiaiSubP_WndProc,
     HOLDER_SIAI_SUBP,
     8,
     {"siai\\Sbw_00a.v12", "siai\\Sbw_00b.v12", "siai\\SubW2_tag.v12", "siai\\Sbw_mk0.v12", "siai\\Sbw_bt0.v12",
      "siai\\Sbw_ob1.v12", "siai\\Sh_base.v12", "siai\\Sh_tip.v12"},
     2,
     {{0, 438, 80, 15}, {80, 438, 80, 15}},
     true,
     {25, 416, 112, 20}},
    {"［打者情報］",
     SIAISUBB_CLASS,
     SiaiSubB_WndProc,
     HOLDER_SIAI_SUBB,
     12,
     {"siai\\Sbw_01a.v12", "siai\\Sbw_01b.v12", "siai\\SubW1_tag.v12", "siai\\Sbw_mk0.v12", "siai\\Sbw_bt0.v12",
      "siai\\Sbw_ob0.v12", "siai\\Sub_sbld.v12", "siai\\Sub_scbr.v12", "siai\\tsbr_bg.v12", "siai\\tdbr_f01.v12",
      "siai\\tdbr_f02.v12", "siai\\tdbr_f03.v12"},
     2,
     {{0, 0, 20, 47}, {0, 47, 20, 47}},
     true,
     {275, 70, 112, 20}},
    {"［走者情報］",
     SIAISUBR_CLASS,
     SiaiSubR_WndProc,
     HOLDER_SIAI_SUBR,
     6,
     {"siai\\Sbw_02a.v12", "siai\\Sbw_02b.v12", "siai\\SubW3_tag.v12", "siai\\Sbw_mk0.v12", "siai\\Sbw_bt0.v12",
      "siai\\Sbw_ob0.v12"},
     3,
     {{0, 0, 53, 13}, {54, 0, 53, 13}, {108, 0, 53, 13}},
     false,
     {}},
};

const char* const kExtraPictures[SIAISUB_EXTRAS] = {"message\\bg0.v12", "siai\\td_nmbr.v12", "siai\\Td_nplt.v12",
                                                    "siai\\tm_kazuab.v12"};

int RegisterClassOf(int kind) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = kFamily[kind].proc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kFamily[kind].className;
  // RegisterClassA returns 0 on failure, which also happens when the class name is already
  // registered; this turns it into the 0 or -1 used here.
  return RegisterClassA(&wc) ? 0 : -1;
}

// The match frame's rectangle in the parent's coordinates; its saved place
// while it is minimised, and without a match frame the saved rectangle (an
// empty one when any of its values is negative).
RECT MatchFrameRect(HWND parent) {
  HWND frame = GetDlgItem(parent, SIAI_FRAME_ID);
  RECT saved = SavedPositionTable[SIAI_SCREEN_INDEX];
  HWND base = WindowHolderBlock[1].frame;
  if (frame != nullptr && !IsIconic(frame)) {
    RECT r{};
    GetWindowRect(frame, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    // GetWindowRect gives screen coordinates, and a null source window tells MapWindowPoints to
    // convert from the screen into the parent's client area.
    MapWindowPoints(nullptr, parent, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  // The negative check applies only when there is no frame at all; a minimised one goes on with
  // its saved place.
  if (frame == nullptr && (saved.left < 0 || saved.top < 0 || saved.right < 0 || saved.bottom < 0)) return RECT{};
  // The saved place doesn't include scrolling, so the offsets are taken off: a saved left of 300
  // with the base scrolled by 40 gives 260.
  const int dx = Base_ScrollOffset(base, false);
  const int dy = Base_ScrollOffset(base, true);
  return RECT{saved.left - dx, saved.top - dy, saved.right - dx, saved.bottom - dy};
}

// Needs kind, width, height and window set beforehand. On failure it leaves what it has made so
// far; the caller destroys the frame, and WM_DESTROY then releases it.
int Initialise(SiaiSubState& s) {
  const Family& f = kFamily[s.kind];
  if (Dib_AllocPages(s.surface, 1) != 0 || Dib_CreatePage(s.surface, 0, s.width, s.height) != 0) return -1;
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < f.pictureCount; ++i)
    if (Pict_Load(s.pictures[static_cast<std::size_t>(i)], f.pictures[i], nullptr) != 0) return -1;
  for (int i = 0; i < SIAISUB_EXTRAS; ++i)
    if (Pict_Load(s.extras[static_cast<std::size_t>(i)], kExtraPictures[i], nullptr) != 0) return -1;
  if (ButtonSet_Create(&s.tabs, f.tabCount, s.window) != 0) return -1;
  // Each tab is added under its own index, in the order in which OnButtonDown compares the hit
  // with selectedTab.
  for (int t = 0; t < f.tabCount; ++t)
    ButtonSet_Add(&s.tabs, f.tabs[t].x, f.tabs[t].y, f.tabs[t].w, f.tabs[t].h, static_cast<std::uint16_t>(t), 0, 0, 0);
  if (f.button) {
    if (ButtonSet_Create(&s.buttons, 1, s.window) != 0) return -1;
    ButtonSet_Add(&s.buttons, f.detail.x, f.detail.y, f.detail.w, f.detail.h, 0, 0, 0, 0);
  }
  s.selectedTab = 0;
  // -1 means no button pressed, no tab hovered and the detail button idle.
  s.pressedButton = -1;
  s.hoveredTab = -1;
  s.buttonState = -1;
  return 0;
}

void Release(SiaiSubState& s) {
  ButtonSet_Destroy(&s.tabs);
  ButtonSet_Destroy(&s.buttons);
  Dib_Free(s.surface);
  // Clearing the view makes the window procedure and Refresh treat the window as having no page,
  // so nothing draws to the freed surface.
  s.view = ImageView{};
  for (Picture& p : s.pictures) Pict_Free(p);
  for (Picture& p : s.extras) Pict_Free(p);
}

void DrawPage(SiaiSubState& s, const MatchContext* m) {
  switch (s.kind) {
    case SIAISUB_PITCHER:
      SiaiSubP_Draw(s, m);
      break;
    case SIAISUB_BATTER:
      SiaiSubB_Draw(s, m, Siai_ArtStore());
      break;
    default:
      if (m != nullptr) {
        // Runners move between draws, so the tab is chosen again from the bases occupied now,
        // before the page is drawn. Without a match the selection stays.
        const bool occupied[3] = {Match_RunnerOn(*m, 1), Match_RunnerOn(*m, 2), Match_RunnerOn(*m, 3)};
        s.selectedTab = SiaiSub_RunnerTab(s.selectedTab, occupied);
      }
      SiaiSubR_Draw(s, m);
      break;
  }
}

// A redraw changes little of the page (a count, a runner's tab): when
// nothing waits to be painted, only the rows and columns that changed are
// copied to the window.
void Show(SiaiSubState& s) {
  // With an update region pending, parts of the window may be stale beyond this redraw's changes,
  // so the whole client area is invalidated instead.
  if (s.view.pixels != nullptr && !GetUpdateRect(s.window, nullptr, FALSE)) {
    Dib_ShowPageChanges(s.surface, 0, s.window, 0, 0, s.width, s.height);
  } else {
    InvalidateRect(s.window, nullptr, FALSE);
  }
  // Sends WM_PAINT at once if anything is invalid; after the partial copy there is nothing left to
  // paint.
  UpdateWindow(s.window);
}

void Redraw(SiaiSubState& s) {
  DrawPage(s, Match_Current());
  Show(s);
}

// The main frame grown, within the desktop, until its base window holds
// `need`; a maximised frame stays as it is.
void GrowMainFrame(HWND base, SIZE need) {
  // The base window is a child of the main frame, so the frame is resized to give the base more
  // room.
  HWND main = base ? GetParent(base) : nullptr;
  if (main == nullptr || IsZoomed(main) || IsIconic(main)) return;
  RECT area{};
  GetClientRect(base, &area);
  // Only the missing part counts: a need of 1000 in a client area 800 wide is short by 200, and a
  // larger area gives 0, never a shrink.
  const int shortX = std::max<int>(0, need.cx - (area.right - area.left));
  const int shortY = std::max<int>(0, need.cy - (area.bottom - area.top));
  if (shortX == 0 && shortY == 0) return;
  RECT outer{};
  GetWindowRect(main, &outer);
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  // Adding the shortfall to the outer size keeps borders and caption out of the sum. The screen
  // size caps the result, so the need may be met only in part.
  const int w = std::min<int>(outer.right - outer.left + shortX, screenW);
  const int h = std::min<int>(outer.bottom - outer.top + shortY, screenH);
  // Moving left by half the growth keeps the frame centred where it was, then the clamp holds it
  // on the screen: left 80 with 200 added would be -20 and becomes 0.
  const int x = std::clamp<int>(outer.left - shortX / 2, 0, std::max(0, screenW - w));
  const int y = std::clamp<int>(outer.top - shortY / 2, 0, std::max(0, screenH - h));
  SetWindowPos(main, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

int SiaiSubOpen(int kind, WindowHolder* holder, HWND parent) {
  const Family& f = kFamily[kind];
  Shell_FlushClicks();
  // A window of this kind that is already open is shown again, and `holder` isn't touched.
  if (HWND open = parent ? GetDlgItem(parent, kSiaiSubFrameId[kind]) : nullptr) {
    Frame_ShowAgain(open);
    return 0;
  }
  if (parent == nullptr) return -1;
  RECT area{};
  GetClientRect(parent, &area);
  const RECT match = MatchFrameRect(parent);
  // This is the default place beside the match frame. It is used for creation and once more below
  // if the remembered place doesn't hold.
  const POINT at = SiaiSub_Place(kind, match, area.right - area.left, area.bottom - area.top);
  WindowHolder made{};
  if (Frame_Create(&made, Sj(f.caption), kFrameStyle, kSiaiSubFrameFlags, FRAME_PICTURE_ACTIVE, FRAME_PICTURE_INACTIVE,
                   at.x, at.y, kSiaiSubSize[kind][0], kSiaiSubSize[kind][1], parent, kSiaiSubFrameId[kind],
                   kSiaiSubScreenIndex[kind]) != 0)
    return -1;
  // The place the window had when it was last closed stays when it is
  // still beside the match frame and inside the base window; a place left
  // over the field (by another match, another desktop or an older version)
  // gives way to the one beside the frame.
  RECT placed{};
  GetWindowRect(made.frame, &placed);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
  if (!SiaiSub_PlaceHolds(placed, match, area.right - area.left, area.bottom - area.top))
    SetWindowPos(made.frame, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  Frame_GetClientArea(made.frame, &client);
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  // The client's WM_CREATE runs inside this call, so the state can be fetched as soon as it
  // returns.
  HWND child = Frame_CreateClient(made.frame, f.className, kSiaiSubFrameId[kind] + 1);
  SiaiSubState* s = SiaiSub_StateOf(child);
  // Destroying the frame takes its child windows with it, so no separate clean-up is needed here.
  if (child == nullptr || s == nullptr) {
    DestroyWindow(made.frame);
    return -1;
  }
  // Initialise reads the kind and the size, so they are filled in first. Messages arriving before
  // then find no view pixels and get default handling.
  s->kind = kind;
  s->width = client.right - client.left;
  s->height = client.bottom - client.top;
  s->holder = holder;
  // The holder is filled before Initialise; if that fails, destroying the frame sends WM_DESTROY,
  // which empties the holder again.
  if (holder != nullptr) {
    holder->frame = made.frame;
    holder->client = child;
  }
  if (Initialise(*s) != 0) {
    DestroyWindow(made.frame);
    return -1;
  }
  // The page is drawn before either window is shown, so the first paint already has content to
  // copy.
  DrawPage(*s, Match_Current());
  ShowWindow(child, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  return 0;
}

// True when this window's frame is the topmost child of the base window. Hover and presses are
// ignored otherwise.
bool FrameOnTop(const SiaiSubState& s) {
  HWND frame = GetParent(s.window);
  HWND base = frame ? GetParent(frame) : nullptr;
  return base != nullptr && GetTopWindow(base) == frame;
}

// A set that was never created has no entries and counts as a miss; this covers the runner window,
// which has no detail button.
int HitOf(const ButtonSet& set, POINT pt) { return set.entries ? ButtonSet_HitTest(&set, pt, nullptr) : -1; }

void OnMouseMove(SiaiSubState& s, POINT pt) {
  if (!FrameOnTop(s)) return;
  bool changed = false;
  const int tab = HitOf(s.tabs, pt);
  // Tab hover is frozen while the detail button is held down.
  if (s.pressedButton < 0 && tab != s.hoveredTab) {
    s.hoveredTab = tab;
    changed = true;
  }
  const int button = HitOf(s.buttons, pt);
  // The button is -1 when idle, 0 under the pointer and -5 while pressed. Moves switch only
  // between the first two, so the pressed look survives until the button is released.
  if (button >= 0 && s.buttonState == -1) {
    s.buttonState = 0;
    changed = true;
  } else if (button < 0 && s.buttonState == 0) {
    s.buttonState = -1;
    changed = true;
  }
  // Capture keeps mouse moves coming after the pointer leaves the window; without it the hover
  // mark would stay lit. It is given up once the pointer is over nothing, unless a press is under
  // way.
  if (tab >= 0 || button >= 0)
    SetCapture(s.window);
  else if (s.pressedButton < 0)
    ReleaseCapture();
  if (changed) Redraw(s);
}

void OnButtonDown(SiaiSubState& s, POINT pt) {
  if (!FrameOnTop(s)) return;
  const int tab = HitOf(s.tabs, pt);
  if (tab >= 0) {
    if (s.kind == SIAISUB_RUNNER) {
      const MatchContext* m = Match_Current();
      // Tab 0 stands for first base, hence tab + 1. A tab whose base is empty, or which is already
      // shown, does nothing.
      if (m == nullptr || !Match_RunnerOn(*m, tab + 1) || tab == s.selectedTab) return;
      s.selectedTab = tab;
      Snd_PlaySe(1);
      Redraw(s);
      return;
    }
    if (tab != s.selectedTab) {
      s.selectedTab = tab;
      Redraw(s);
    }
    return;
  }
  if (HitOf(s.buttons, pt) >= 0) {
    // The press only marks the button; the detail opens on release, in OnButtonUp.
    s.pressedButton = 0;
    s.buttonState = -5;
    SetCapture(s.window);
    Redraw(s);
  }
}

void OnButtonUp(SiaiSubState& s, POINT pt) {
  if (s.pressedButton >= 0) {
    ReleaseCapture();
    // Releasing the mouse away from the button cancels the press.
    if (HitOf(s.buttons, pt) >= 0) SiaiSub_OpenDetail(s, Match_Current());
  }
  // Both marks are reset even when no press began here, and the redraw below shows the idle
  // button.
  s.pressedButton = -1;
  s.buttonState = -1;
  Redraw(s);
}

void SiaiSubOnDestroy(HWND window) {
  SiaiSubState* s = SiaiSub_StateOf(window);
  WinList_Remove(window);
  // The state is null when its allocation in WM_CREATE failed, and then there is nothing to
  // release.
  if (s == nullptr) return;
  Release(*s);
  // The holder is emptied only if it still names this window, so an entry for another window is
  // left alone.
  if (s->holder != nullptr && s->holder->client == window) *s->holder = WindowHolder{};
  // Messages still arrive after WM_DESTROY, such as WM_NCDESTROY. Clearing the pointer before the
  // delete makes them find no state.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;
}

LRESULT WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      auto* s = new (std::nothrow) SiaiSubState;
      // Returning -1 from WM_CREATE makes the window's creation fail, which SiaiSubOpen sees as a
      // null child.
      if (s == nullptr) return -1;
      s->window = window;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
      return 0;
    }
    case WM_DESTROY:
      SiaiSubOnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased; the page covers it anyway, and erasing first would
      // flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even without a page, because they clear the update region;
      // otherwise Windows would go on sending WM_PAINT.
      HDC dc = BeginPaint(window, &ps);
      if (SiaiSubState* s = SiaiSub_StateOf(window); s != nullptr && s->view.pixels != nullptr)
        Dib_DrawPage(s->surface, 0, dc, 0, 0, s->width, s->height);
      EndPaint(window, &ps);
      return 0;
    }
    default:
      break;
  }
  SiaiSubState* s = SiaiSub_StateOf(window);
  // Anything below needs a page to draw on, so messages before Initialise or after the release go
  // to the default handler.
  if (s == nullptr || s->view.pixels == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  // With the mouse captured, positions left of or above the window are negative. The cast to short
  // keeps the sign: 0xFFFB is -5, not 65531.
  const POINT pt{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) != kCommandRedraw) break;
      Redraw(*s);
      return 0;
    case WM_TIMER:
      Redraw(*s);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(*s, pt);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(*s, pt);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(*s, pt);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void Refresh(int kind, const MatchContext* m) {
  const WindowHolder& h = Holder(kFamily[kind].holder);
  // A window that isn't open has no frame in its holder, so callers may refresh without checking
  // first.
  if (h.frame == nullptr) return;
  SiaiSubState* s = SiaiSub_StateOf(h.client);
  if (s == nullptr || s->view.pixels == nullptr) return;
  DrawPage(*s, m);
  Show(*s);
}

}  // namespace

int SiaiSubP_RegisterClass() { return RegisterClassOf(SIAISUB_PITCHER); }
int SiaiSubB_RegisterClass() { return RegisterClassOf(SIAISUB_BATTER); }
int SiaiSubR_RegisterClass() { return RegisterClassOf(SIAISUB_RUNNER); }

int SiaiSubP_Create(WindowHolder* holder, HWND parent) { return SiaiSubOpen(SIAISUB_PITCHER, holder, parent); }
int SiaiSubB_Create(WindowHolder* holder, HWND parent) { return SiaiSubOpen(SIAISUB_BATTER, holder, parent); }
int SiaiSubR_Create(WindowHolder* holder, HWND parent) { return SiaiSubOpen(SIAISUB_RUNNER, holder, parent); }

LRESULT CALLBACK SiaiSubP_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return WndProc(window, message, wparam, lparam);
}
LRESULT CALLBACK SiaiSubB_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return WndProc(window, message, wparam, lparam);
}
LRESULT CALLBACK SiaiSubR_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return WndProc(window, message, wparam, lparam);
}

void SiaiSubP_Refresh() { Refresh(SIAISUB_PITCHER, Match_Current()); }
void SiaiSubB_Refresh() { Refresh(SIAISUB_BATTER, Match_Current()); }
void SiaiSubR_Refresh() { Refresh(SIAISUB_RUNNER, Match_Current()); }

// The bits of `which` are tested one by one, so several windows can be refreshed in one call, all
// from the match passed in rather than the current one.
void SiaiSub_RefreshFrom(const MatchContext& m, unsigned which) {
  if (which & kInfoPitcher) Refresh(SIAISUB_PITCHER, &m);
  if (which & kInfoRunner) Refresh(SIAISUB_RUNNER, &m);
  if (which & kInfoBatter) Refresh(SIAISUB_BATTER, &m);
}

SiaiSubWindows& SiaiSub_Windows() {
  static SiaiSubWindows windows;
  return windows;
}

SiaiSubState* SiaiSub_StateOf(HWND child) {
  return child ? reinterpret_cast<SiaiSubState*>(GetWindowLongPtrA(child, GWLP_USERDATA)) : nullptr;
}

bool SiaiSub_Paused(const MatchContext& m) { return m.field.play.changeoverFlag == 1 || m.score.matchOver != 0; }

// Finds the player in three steps: the kind gives the side and the actor, the actor gives a roster
// index, and the index picks the record in that side's match copy. Returns null when there is
// nobody to show.
const PlayerRecord* SiaiSub_ShownPlayer(const SiaiSubState& s, const MatchContext& m, int* side) {
  int sd = 0;
  int actor = -1;
  switch (s.kind) {
    case SIAISUB_PITCHER:
      sd = Match_FieldingSide(m);
      actor = kActorPitcher;
      break;
    case SIAISUB_BATTER:
      sd = Match_BattingSide(m);
      // The slot is held within the nine batting places: slot 3 gives the fourth batter's actor,
      // and anything above 8 gives the last one.
      actor = kActorFirstBatter + std::clamp<int>(m.side[sd].battingSlot, 0, 8);
      break;
    default:
      sd = Match_BattingSide(m);
      if (s.selectedTab < 0 || s.selectedTab > 2) return nullptr;
      // The runners are indexed by base, so tabs 0 to 2 read entries 1 to 3.
      actor = m.runners[s.selectedTab + 1].actor;
      break;
  }
  if (actor < 0 || actor >= kActorCount || m.side[sd].players == nullptr) return nullptr;
  const int player = m.actors[actor].playerIndex;
  if (player >= TEAM_PLAYERS) return nullptr;
  // Written only when a player is found; callers that don't need the side pass null.
  if (side != nullptr) *side = sd;
  return &m.side[sd].players[player];
}

bool SiaiSub_OpenDetail(SiaiSubState& s, const MatchContext* m) {
  // The detail opens only from the first tab, during play and not in a match between two computer
  // sides.
  if (m == nullptr || s.selectedTab != 0 || SiaiSub_Paused(*m) || m->settings.cpuVsCpu != 0) return false;
  int side = 0;
  const PlayerRecord* shown = SiaiSub_ShownPlayer(s, *m, &side);
  // Only players of the side directed on this machine can be opened.
  if (shown == nullptr || side != Match_LocalSide(*m)) return false;
  // Subtracting the start of the roster turns the pointer back into an index. The detail window
  // gets the pre-match record at that index, not the match copy, so both rosters must be in the
  // same order.
  const int index = static_cast<int>(shown - m->side[side].players);
  MatchTeamSlot& own = MatchTeam_Slot(side == kSideFirst ? MATCH_SLOT_A : MATCH_SLOT_B);
  Screen_Host().OpenPlayerDetail(&own.team[static_cast<std::size_t>(index)]);
  Snd_PlaySe(1);
  return true;
}

void SiaiSub_MakeRoom(HWND parent) {
  HWND frame = parent ? GetDlgItem(parent, SIAI_FRAME_ID) : nullptr;
  // A minimised or maximised match frame is left alone, and the main frame isn't grown for it.
  if (frame == nullptr || IsIconic(frame) || IsZoomed(frame)) return;
  RECT f = MatchFrameRect(parent);
  GrowMainFrame(parent, SiaiSub_GroupSize(f.right - f.left, f.bottom - f.top));
  RECT area{};
  GetClientRect(parent, &area);
  // Measured again because growing the main frame may have changed both the base's client area and
  // the match frame's position in it.
  f = MatchFrameRect(parent);
  const POINT at = SiaiSub_GroupOrigin(f, area.right - area.left, area.bottom - area.top);
  // The frame is moved only when its origin differs from the wanted one; its size and stacking
  // order stay the same.
  if (at.x != f.left || at.y != f.top)
    SetWindowPos(frame, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
