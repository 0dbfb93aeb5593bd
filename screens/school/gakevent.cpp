/*
 * Shows calendar pictures in child windows and lets the game go on when they close. WM_CREATE
 * allocates a record and stores it in GWLP_USERDATA; the create function then fills it, composes
 * an off-screen page and shows the window. Painting copies that page; the season timer redraws it,
 * while the event timer closes its window. WM_DESTROY frees the record and requests the next scene
 * if the game still waits on the date and in the mode noted at opening; the game over goes to the
 * top menu instead. Each class must be registered before its create function runs.
 */
#include "screens/school/gakevent.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "media/dib.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/picture.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/school/school_hooks.h"
#include "screens/school/season_rules.h"
#include "season/calendar/year_end.h"
#include "season/replies.h"

namespace gakevent {
namespace {

// What holds the game while a picture is open: the sequencer waits (scene
// 0) for its closing on that date, in that kind of screen. The player can
// carry the day on past an open picture (the next day from the menu bar,
// the day's match); a picture closed after that moves nothing on, or its
// closing would throw a running match or a later day back to the morning.
struct GameHeld {
  DateWord date = 0;
  int mode = 0;
};

// Taken when a picture opens, or when an open season picture is asked for again, and compared by
// StillHeld at closing.
GameHeld HeldNow() { return {Game_State().system.date, ScreenMode}; }

// Three things must agree: if the sequencer left its waiting scene, the day changed or the screen
// mode changed, the closing picture requests no scene.
bool StillHeld(const GameHeld& held) {
  return Screen_Host().CurrentScene() == SCENE_WAIT && Game_State().system.date == held.date &&
         ScreenMode == held.mode;
}

// ---- The event picture ------------------------------------------------------

struct GakeventState {
  DibSurface page;
  // The pixels stay null until the page is made, and PaintPage then passes no page on.
  ImageView view{};
  Picture picture;
  WindowHolder* holder = nullptr;
  GameHeld held;
};

HWND g_event = nullptr;

// Null for a null window, before WM_CREATE has stored the record, and once EventDestroy has
// cleared it, so callers must test the result.
GakeventState* EventOf(HWND window) {
  return window ? reinterpret_cast<GakeventState*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

// Screens closed by a reset or by the game over leave the scene to it.
void RequestNextScene(int scene) {
  if (!Shell_IsClosingAllScreens()) Screen_Host().RequestScene(scene);
}

void PaintPage(HWND window, DibSurface& page, const ImageView& view) {
  Page_PaintInPalette(window, view.pixels ? &page : nullptr, view.width, view.height);
}

// Draws the picture once into the page; later paints reuse it. It returns nothing because a
// failure is not fatal: Gakevent_Create still shows the window and starts the timer that closes
// it.
void EventSetUp(GakeventState& s, int picture) {
  if (Dib_AllocPages(s.page, 1) != 0 || Dib_CreatePage(s.page, 0, GAKEVENT_WIDTH, GAKEVENT_HEIGHT) != 0) return;
  s.view = Dib_GetPageView(s.page, 0);
  // Without its picture the window stays empty and closes as usual.
  if (Pict_Load(s.picture, "event\\EVENT_MINI.v12", nullptr) != 0) return;
  const int frame = Gakevent_FrameOfPicture(picture);
  if (frame < 0 || frame >= Pict_FrameCount(s.picture)) return;
  Pict_DrawClipped(s.picture, &s.view, &s.view, 0, 0, static_cast<std::uint16_t>(frame));
}

// Everything needed from the record is read before the delete, and the window's pointer to it is
// cleared first so that no later message can reach freed memory.
void EventDestroy(HWND window) {
  KillTimer(window, GAKEVENT_TIMER);
  GakeventState* s = EventOf(window);
  WindowHolder* holder = s ? s->holder : nullptr;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  // With no record there is no date to compare, so the picture counts as held and the morning is
  // requested.
  const bool held = s == nullptr || StillHeld(s->held);
  delete s;
  if (g_event == window) g_event = nullptr;
  // The holder is emptied only while it still names this window; if another window has been put
  // there since, that entry survives.
  if (holder && (holder->frame == window || holder->client == window)) *holder = WindowHolder{};
  if (held) RequestNextScene(SCENE_MORNING_SECOND_LOOK);
}

// ---- The season picture -----------------------------------------------------

struct SeasonState {
  DibSurface page;
  ImageView view{};
  Picture pictures[5];  // background, animation, roll panel, two spare
  int frame = 0;
  int kind = 0;
  bool roll = false;
  WindowHolder* holder = nullptr;
  GameHeld held;
};

// Size of the composed page; the frame around it is slightly larger, 640 x 480.
constexpr int kSeasonWidth = 636;
constexpr int kSeasonHeight = 455;
constexpr int kSeasonFrameWidth = 640;
constexpr int kSeasonFrameHeight = 480;
constexpr std::uint32_t kFrameFlags = 0x620000;
constexpr DWORD kFrameStyle = 0x44000000;
constexpr int kSeasonScreenIndex = 52;
constexpr int kSeasonClientId = 527;

HWND g_season = nullptr;

SeasonState* SeasonOf(HWND window) {
  return window ? reinterpret_cast<SeasonState*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

// Makes the page, loads the pictures of this kind and starts music and timer last, so a file that
// fails to load returns -1 with neither started. The caller then destroys the window.
int SeasonSetUp(HWND window, SeasonState& s) {
  if (Dib_AllocPages(s.page, 1) != 0 || Dib_CreatePage(s.page, 0, kSeasonWidth, kSeasonHeight) != 0) return -1;
  s.view = Dib_GetPageView(s.page, 0);
  const SeasonPictures p = Season_PicturesOf(s.kind);
  s.roll = p.roll;
  const char* files[3] = {p.background, p.animation, p.panel};
  for (int i = 0; i < 3; ++i) {
    // A null name means this kind has no such picture: the slot stays empty and DrawPicture skips
    // it.
    if (files[i] && Pict_Load(s.pictures[i], files[i], nullptr) != 0) return -1;
  }
  if (p.music != 0) Bgm_Play(static_cast<std::int8_t>(p.music), 1);
  s.frame = 0;
  SetTimer(window, SEASON_TIMER, SEASON_TIMER_MS, nullptr);
  return 0;
}

// An empty slot or a frame outside the picture draws nothing: with 4 frames, 0 to 3 are drawn and
// 4 is skipped.
void DrawPicture(SeasonState& s, int slot, int frame, int x, int y) {
  const Picture& p = s.pictures[slot];
  if (!p.data || frame < 0 || frame >= Pict_FrameCount(p)) return;
  Pict_DrawClipped(p, &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

// Draws the panel and then the names straight into the page's device context. It runs again at
// each step because SeasonDraw puts the background down first.
void DrawRoll(SeasonState& s) {
  const GraduateNameLists& names = GraduateNames;
  // The stored counts are capped at the array sizes, so a larger count cannot make the layout
  // index past the name lists.
  const int members = std::min(names.player_count, TEAM_PLAYERS);
  const int managers = std::min(names.manager_count, SCHOOL_MANAGERS);
  const std::vector<RollText> roll = Season_RollLayout(members, managers);
  if (roll.empty()) return;
  DrawPicture(s, 2, 0, SEASON_PANEL_X, SEASON_PANEL_Y);
  HDC dc = s.page.dc;
  if (!dc) return;
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = SetTextColor(dc, PALETTERGB(255, 255, 255));
  char name[GRADUATE_NAME_BYTES + 1] = {};
  for (const RollText& t : roll) {
    const char* text = nullptr;
    switch (t.item) {
      case ROLL_MEMBER_HEADING:
        text = "＜部員＞"_sj;
        break;
      case ROLL_MANAGER_HEADING:
        text = "＜マネージャー＞"_sj;
        break;
      case ROLL_MEMBER:
      case ROLL_MANAGER: {
        const char* from = t.item == ROLL_MEMBER ? names.players[t.index] : names.managers[t.index];
        std::memcpy(name, from, GRADUATE_NAME_BYTES);
        // The stored name may fill its field without a terminator, so it is copied and its last
        // byte is set to zero before it is used as a string.
        name[GRADUATE_NAME_BYTES - 1] = 0;
        text = name;
        break;
      }
    }
    Draw_TextBox(dc, t.x, t.y, ROLL_BOX_WIDTH, ROLL_BOX_HEIGHT, text, t.style);
  }
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The font must be out of the device context before it is deleted; GDI does not properly delete
  // a selected object.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

// One step: the picture as it stands now, then the animation moves on.
int SeasonDraw(HWND window, SeasonState& s) {
  // A missing background counts as failure even if loading reported none, because a kind without a
  // background name passes SeasonSetUp.
  if (!s.view.pixels || !s.pictures[0].data) return -1;
  DrawPicture(s, 0, 0, 0, 0);
  if (Season_HasAnimation(s.kind)) {
    DrawPicture(s, 1, s.frame, SEASON_ANIMATION_X, SEASON_ANIMATION_Y);
    if (s.roll) DrawRoll(s);
  }
  s.frame = Season_NextAnimationFrame(s.frame);
  InvalidateRect(window, nullptr, TRUE);
  // Paints at once instead of waiting for the message queue to run dry. WM_PAINT copies the page
  // and does not advance the frame, so extra paints leave the animation's pace alone.
  UpdateWindow(window);
  return 0;
}

// Moves the game on after a season picture. The game over ignores held and goes to the top menu
// even if the date or mode has changed; the other kinds need held to be true.
void SeasonGoOn(int kind, bool held) {
  if (Shell_IsClosingAllScreens()) return;
  if (kind == SEASON_KIND_GAME_OVER) {
    // Back to the top menu through the loop window's router: returning from
    // here would close every screen, this one included, inside its own
    // destruction.
    if (NetLoopHolder.frame && IsWindow(NetLoopHolder.frame)) {
      PostMessageA(NetLoopHolder.frame, WM_COMMAND, REPLY_TOP_MENU, 0);
    }
    return;
  }
  if (held) Screen_Host().RequestScene(Season_NextScene(kind));
}

void SeasonDestroy(HWND window) {
  SeasonState* s = SeasonOf(window);
  HWND frame = GetParent(window);
  // Without a record nothing is moved on here; Season_Create does that itself when its client
  // could not be made.
  if (!s) return;
  // Kind and held are copied out because SeasonGoOn runs last, after the record is gone and the
  // globals and holder no longer name this window.
  const int kind = s->kind;
  const bool held = StillHeld(s->held);
  WinList_Remove(frame);
  KillTimer(window, SEASON_TIMER);
  WindowHolder* holder = s->holder;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  delete s;
  if (g_season == window) g_season = nullptr;
  if (holder && (holder->client == window || holder->frame == frame)) *holder = WindowHolder{};
  SeasonGoOn(kind, held);
}

}  // namespace
}  // namespace gakevent

// ---- The event picture ------------------------------------------------------

HWND Gakevent_Window() { return gakevent::g_event; }

int Gakevent_Register() {
  return Frame_RegisterClientClass(GAKEVENT_CLASS, Gakevent_WndProc);
}

// WM_CREATE runs inside CreateWindowExA, so the record exists once the window handle is returned.
// The window is created hidden and shown after EventSetUp, which gives its first paint a finished
// page.
int Gakevent_Create(WindowHolder* holder, HWND parent, int picture) {
  Shell_FlushClicks();
  Menu_ResetCommandState(0, 3);
  RECT area{};
  if (parent) GetClientRect(parent, &area);
  // Centres the picture: a 640 x 480 parent area gives x = 320 - 160 = 160 and y = 240 - 120 =
  // 120.
  const int x = area.left + (area.right - area.left) / 2 - GAKEVENT_WIDTH / 2;
  const int y = area.top + (area.bottom - area.top) / 2 - GAKEVENT_HEIGHT / 2;
  HWND window = parent ? CreateWindowExA(0, GAKEVENT_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y,
                                         GAKEVENT_WIDTH, GAKEVENT_HEIGHT, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(GAKEVENT_ID)),
                                         DisplayInfo.instance, nullptr)
                       : nullptr;
  gakevent::GakeventState* s = gakevent::EventOf(window);
  if (!s) {
    // Without the school map there is nothing to show it over: the morning
    // goes on.
    if (window) DestroyWindow(window);
    gakevent::RequestNextScene(SCENE_MORNING_SECOND_LOOK);
    return -1;
  }
  gakevent::g_event = window;
  s->holder = holder;
  s->held = gakevent::HeldNow();
  // This picture has no frame of its own, so the one window fills both places in the holder.
  if (holder) *holder = WindowHolder{window, window};
  gakevent::EventSetUp(*s, picture);
  ShowWindow(window, SW_SHOW);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(window);
  SetTimer(window, GAKEVENT_TIMER, GAKEVENT_TIMER_MS, nullptr);
  return 0;
}

LRESULT CALLBACK Gakevent_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) gakevent::GakeventState;
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // Posted, not sent, so the current handler returns before the window is destroyed. This
      // matters for the school map, which sends its click here and carries on with its own work.
      // DefWindowProcA answers WM_CLOSE by destroying the window.
      PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT: {
      gakevent::GakeventState* s = gakevent::EventOf(window);
      // Default handling still validates the area; returning 0 without painting would make
      // WM_PAINT come again and again.
      if (!s) break;
      gakevent::PaintPage(window, s->page, s->view);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background as erased, so no blank flash appears before the page is copied.
      return 1;
    case WM_DESTROY:
      gakevent::EventDestroy(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// ---- The season picture -----------------------------------------------------

int Season_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Season_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = SEASON_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

// Looks for an open frame by its child id first. If one is found it keeps its own kind and
// picture, whatever kind is passed, and the call returns 0.
int Season_Create(WindowHolder* holder, HWND parent, int kind) {
  if (HWND open = parent ? GetDlgItem(parent, SEASON_FRAME_ID) : nullptr) {
    Frame_ShowAgain(open);
    // Opened again for a day or a match's end (not from the Window menu):
    // the game now waits for this picture's closing.
    if (gakevent::SeasonState* s = gakevent::SeasonOf(gakevent::g_season);
        s && kind != SEASON_BRING_BACK && GetParent(gakevent::g_season) == open) {
      s->held = gakevent::HeldNow();
    }
    return 0;
  }
  // The Window menu only brings an open picture back.
  if (kind < 0 || kind >= SEASON_KINDS) return kind == SEASON_BRING_BACK ? 0 : -1;
  // This must come before the new frame is made, or the game over picture would be closed along
  // with the other screens.
  if (kind == SEASON_KIND_GAME_OVER && SchoolHooks.close_all_screens) SchoolHooks.close_all_screens();
  const char* caption = kind == SEASON_KIND_GAME_OVER ? "［ ゲームオーバー ］"_sj : "［ イベント ］"_sj;
  RECT area{};
  if (parent) GetClientRect(parent, &area);
  // Filled by Frame_Create and kept local, so the caller's holder stays untouched until the client
  // and its record exist. The page size sets the centring: an 800 x 600 parent area gives x = (800
  // - 636) / 2 = 82 and y = (600 - 455) / 2 = 72.
  WindowHolder made{};
  if (!parent ||
      Frame_Create(&made, caption, gakevent::kFrameStyle, gakevent::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, (area.right - area.left - gakevent::kSeasonWidth) / 2,
                   (area.bottom - area.top - gakevent::kSeasonHeight) / 2, gakevent::kSeasonFrameWidth,
                   gakevent::kSeasonFrameHeight, parent, SEASON_FRAME_ID, gakevent::kSeasonScreenIndex) != 0) {
    // No picture window exists whose closing could move the game on, so it is done here, with held
    // taken as true.
    gakevent::SeasonGoOn(kind, true);
    return -1;
  }
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  HWND client = Frame_CreateClient(made.frame, SEASON_CLASS, gakevent::kSeasonClientId);
  gakevent::SeasonState* s = gakevent::SeasonOf(client);
  if (!s) {
    DestroyWindow(made.frame);
    gakevent::SeasonGoOn(kind, true);
    return -1;
  }
  s->kind = kind;
  s->holder = holder;
  // Must be set before SeasonSetUp can fail: SeasonDestroy compares against it, and the zero
  // defaults could leave the game waiting.
  s->held = gakevent::HeldNow();
  if (holder) *holder = made.frame ? WindowHolder{made.frame, client} : WindowHolder{};
  gakevent::g_season = client;
  // A picture that cannot be set up or drawn closes again; its closing
  // moves the game on.
  if (gakevent::SeasonSetUp(client, *s) != 0 || gakevent::SeasonDraw(client, *s) != 0) {
    // Takes the client with it, and SeasonDestroy then frees the record and moves the game on.
    // Calling SeasonGoOn here too would do it twice, and s must not be used after this.
    DestroyWindow(made.frame);
    return -1;
  }
  ShowWindow(client, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  SetWindowPos(made.frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Menu_ResetCommandState(0, 3);
  Shell_FlushClicks();
  Frame_Activate(made.frame, made.frame, 1);
  return 0;
}

// Either pointer may be null, and nothing is written when the result is false. Season_Create has
// already drawn once, so the frame reported right after opening is the one that follows 0.
bool Season_Inspect(int* kind, int* frame) {
  const gakevent::SeasonState* s = gakevent::SeasonOf(gakevent::g_season);
  if (!s) return false;
  if (kind) *kind = s->kind;
  if (frame) *frame = s->frame;
  return true;
}

LRESULT CALLBACK Season_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  gakevent::SeasonState* s = gakevent::SeasonOf(window);
  switch (message) {
    case WM_CREATE: {
      auto* state = new (std::nothrow) gakevent::SeasonState;
      if (!state) return -1;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
      return 0;
    }
    case WM_TIMER:
      // This timer animates and does not close: unlike the event picture, the season picture has
      // no time limit.
      if (s && wparam == SEASON_TIMER) gakevent::SeasonDraw(window, *s);
      return 0;
    case WM_LBUTTONDOWN:
      // The close goes to the frame, since this client is its child and is destroyed together with
      // it.
      PostMessageA(GetParent(window), WM_CLOSE, 0, 0);
      Snd_PlaySe(0);
      return 0;
    case WM_PAINT:
      if (!s) break;
      gakevent::PaintPage(window, s->page, s->view);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      gakevent::SeasonDestroy(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
