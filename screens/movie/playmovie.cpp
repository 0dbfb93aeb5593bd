/*
 * Plays a movie in a child window that hosts the platform's MCI video window, and moves on by
 * itself when playback stops. Playmovie_Create builds the windows, releases the game's sound, has
 * Playmovie_Open hand over the file and posts command 132; from there the window procedure drives
 * everything. A stop reported by the video window leads to MovieEnded, which posts either WM_USER
 * for the march or command 133 for the end. The record travels in the window's user data and is
 * deleted in WM_DESTROY, which also requests the next scene and clears the caller's holder through
 * Handles.
 */
#include "screens/movie/playmovie.h"

#include <cstdio>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/sound_output.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/music_player.h"
#include "media/path_util.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "platform/cp932.h"
#include "platform/vfw.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"

PlaymovieFaults PlaymovieFaultsForTest;

namespace playmovie {
namespace {

constexpr char kClass[] = "ZRN PLAYMOVIE WINDOW";
constexpr int kFrameWidth = 646;
constexpr int kFrameHeight = 506;
constexpr int kMovieWidth = 640;
constexpr int kMovieHeight = 480;
constexpr int kScreenIndex = 59;
constexpr DWORD kFrameStyle = 0x44000000;  // child, clip siblings
constexpr std::uint32_t kFrameFlags = 0x620000;
// MCIWNDF_NOTIFYMODE is what makes the video window report a stop to its parent, and the screen
// learns of the movie's end in no other way. MCIWNDF_NOERRORDLG keeps a failed open from raising a
// dialog, as Playmovie_Open deals with it.
constexpr DWORD kVideoStyle = WS_CHILD | WS_VISIBLE | MCIWNDF_NOPLAYBAR | MCIWNDF_NOMENU | MCIWNDF_NOERRORDLG |
                              MCIWNDF_NOOPEN | MCIWNDF_NOAUTOSIZEMOVIE | MCIWNDF_NOTIFYMODE | MCIWNDF_NOTIFYPOS |
                              MCIWNDF_NOTIFYSIZE | MCIWNDF_NOTIFYMEDIA | MCIWNDF_NOTIFYERROR;
// Indexed by the record's movie number, so the order is fixed.
constexpr const char* kMovieFiles[4] = {"movie\\OP.avi", "movie\\enter01.avi", "movie\\enter02.avi",
                                        "movie\\main.avi"};

// The holder the open screen was given; its frame is cleared when the
// screen goes.
WindowHolder* Handles = nullptr;

PlaymovieState* StateOf(HWND window) {
  return reinterpret_cast<PlaymovieState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

HWND CreateVideoWindow(HWND window) {
  if (PlaymovieFaultsForTest.video_window) return nullptr;
  // No file is given here; Playmovie_Open sends it later, which lets a missing window and a
  // missing movie be handled separately.
  HWND mci = MCIWndCreateA(window, DisplayInfo.instance, kVideoStyle, nullptr);
  if (mci) SetWindowPos(mci, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return mci;
}

// Command 132: twice the movie's size, its own volume, play.
void Start(HWND window, PlaymovieState& s) {
  if (!s.mci) return;
  // The zoom is in percent: at 200, a 320 by 240 movie fills 640 by 480.
  SendMessageA(s.mci, MCIWNDM_SETZOOM, 0, 200);
  const LRESULT volume = SendMessageA(s.mci, MCIWNDM_GETVOLUME, 0, 0);
  SendMessageA(s.mci, MCIWNDM_SETVOLUME, 0, volume);
  SendMessageA(s.mci, MCI_PLAY, 0, 0);
  // While this is 1, a click can skip the movie and a reported stop counts as its end.
  s.playing = 1;
  (void)window;
}

// The movie ended (or was skipped): movies 1 and 2 go on to the march,
// the others end the screen.
void MovieEnded(HWND window, const PlaymovieState& s) {
  // Both messages are posted, not sent, because this can run inside a notification from the video
  // window. Closing that window has to wait until the notification has returned.
  if (s.movie == 1 || s.movie == 2) {
    PostMessageA(window, WM_USER, 0, 0);
  } else {
    PostMessageA(window, WM_COMMAND, PLAYMOVIE_CMD_END, 0);
  }
}

// WM_USER: the march follows in the same window.
void SwitchToMarch(HWND window, PlaymovieState& s) {
  // A second WM_USER does nothing, since movie is 3 after the first.
  if (s.movie != 1 && s.movie != 2) return;
  if (s.mci) SendMessageA(s.mci, WM_CLOSE, 0, 0);
  s.playing = 0;
  // Set before Playmovie_Open, which picks the file by this number, and before the march ends, so
  // that MovieEnded then chooses command 133.
  s.movie = 3;
  s.mci = CreateVideoWindow(window);
  if (!s.mci) {  // nothing left to play
    PostMessageA(window, WM_COMMAND, PLAYMOVIE_CMD_END, 0);
    return;
  }
  // On failure nothing is posted here, because Playmovie_Open has already posted the end through
  // MovieEnded.
  if (Playmovie_Open(window) == 0) PostMessageA(window, WM_COMMAND, PLAYMOVIE_CMD_START, 0);
}

// Command 133: the video window goes, the frame closes (the window's
// destruction asks for the next scene), the game's sound comes back.
void End(HWND window, PlaymovieState& s) {
  if (s.mci) SendMessageA(s.mci, WM_CLOSE, 0, 0);
  s.mci = nullptr;
  s.playing = 0;
  Frame_Close(GetParent(window));  // the record is gone from here on
  Shell_BuildSoundOutput(nullptr);
}

}  // namespace
}  // namespace playmovie

// The class has no background brush; WM_PAINT fills the window black instead.
int Playmovie_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Playmovie_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = playmovie::kClass;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Playmovie_Create(WindowHolder* holder, HWND parent, int movie) {
  MSG waiting;
  // Takes waiting left clicks off the queue, so that one made before the screen existed cannot
  // skip the movie.
  while (PeekMessageA(&waiting, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  // With the screen already open, holder and movie are ignored and the running movie goes on.
  if (HWND open = GetDlgItem(parent, PLAYMOVIE_FRAME_ID)) {
    Frame_ShowAgain(open);
    return 0;
  }
  // Needed only while no movie window exists. Once there is one, its WM_DESTROY requests the
  // scene.
  const auto next_scene = [movie] { Screen_Host().RequestScene(movie == 0 ? SCENE_TOP_MENU : SCENE_DAY_COMMANDS); };
  RECT area{};
  GetClientRect(parent, &area);
  WindowHolder made;
  // The position is worked out from the movie's size, not the frame's: in an 800 by 600 parent,
  // left is (800 - 640) / 2 = 80 and top is (600 - 480) / 2 = 60.
  if (Frame_Create(&made, Sj("［ ムービー ］"), playmovie::kFrameStyle, playmovie::kFrameFlags, FRAME_PICTURE_ACTIVE,
                   FRAME_PICTURE_INACTIVE, (area.right - area.left - playmovie::kMovieWidth) / 2,
                   (area.bottom - area.top - playmovie::kMovieHeight) / 2, playmovie::kFrameWidth,
                   playmovie::kFrameHeight, parent, PLAYMOVIE_FRAME_ID, playmovie::kScreenIndex) != 0) {
    next_scene();  // nothing can play: the movie counts as ended
    return -1;
  }
  RECT client{};
  Frame_GetClientArea(made.frame, &client);
  Frame_SetSizeLimits(made.frame, -1, -1, -1, -1);
  ShowWindow(made.frame, SW_SHOW);
  // Handed to the window as its creation parameter; WM_CREATE stores it and WM_DESTROY deletes it.
  auto* state = new PlaymovieState;
  state->movie = movie;
  HWND window =
      CreateWindowExA(0, playmovie::kClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client.left, client.top,
                      client.right - client.left, client.bottom - client.top, made.frame,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(PLAYMOVIE_CLIENT_ID)), DisplayInfo.instance, state);
  if (!window) {
    delete state;
    DestroyWindow(made.frame);
    next_scene();
    return -1;
  }
  made.client = window;
  if (holder) *holder = made;
  // Set before the video window is tried, so that a failure there still clears the holder in
  // WM_DESTROY.
  playmovie::Handles = holder;

  state->mci = playmovie::CreateVideoWindow(window);
  if (!state->mci) {
    // Its destruction asks for the scene that follows the movie.
    DestroyWindow(window);
    DestroyWindow(made.frame);
    return -1;
  }
  // The sound goes only after the video window exists, so the failure exits above have nothing to
  // build again. End restores it.
  Bgm_Stop();
  Sleep(1);
  Dm_Release(&GameMusicPlayer);
  Ds_Release(&GameSoundChannels);
  SndEvt_Release(&GameSoundEvents);

  const bool opened = Playmovie_Open(window) == 0;
  ShowWindow(state->mci, SW_SHOW);
  ShowWindow(window, SW_SHOW);
  ShowWindow(made.frame, SW_SHOW);
  Menu_ResetCommandState(0, 3);
  Shell_FlushClicks();
  BringWindowToTop(made.frame);
  Frame_Activate(made.frame, made.frame, 1);
  // If the open failed, the message that carries the screen on is already waiting, and Create
  // still returns 0.
  if (opened && state->playing == 0) PostMessageA(window, WM_COMMAND, PLAYMOVIE_CMD_START, 0);
  return 0;
}

int Playmovie_Open(HWND window) {
  PlaymovieState* s = playmovie::StateOf(window);
  if (!s) return -1;
  char path[MAX_PATH + 32];
  // The two parts are joined without a separator, so GameDirectory has to end in one. The mask
  // keeps the index within the four files.
  std::snprintf(path, sizeof path, "%s%s", GameDirectory, playmovie::kMovieFiles[s->movie & 3]);
  if (!s->mci || SendMessageA(s->mci, MCIWNDM_OPEN, 0, reinterpret_cast<LPARAM>(path)) != 0) {
    playmovie::MovieEnded(window, *s);  // a movie that cannot play counts as played
    return -1;
  }
  return 0;
}

namespace playmovie {
namespace {

// 132 starts the movie, 133 ends it.
void Playmovie_OnCommand(HWND window, PlaymovieState& s, int id) {
  if (id == PLAYMOVIE_CMD_START) Start(window, s);
  if (id == PLAYMOVIE_CMD_END) End(window, s);
}

}  // namespace
}  // namespace playmovie

LRESULT CALLBACK Playmovie_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null before WM_CREATE has stored the record and after WM_DESTROY has cleared it, hence the
  // checks below.
  PlaymovieState* s = playmovie::StateOf(window);
  switch (message) {
    case WM_CREATE: {
      const auto* created = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT area;
      GetClientRect(window, &area);
      FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EndPaint(window, &ps);
      return 0;
    }
    case WM_COMMAND:
      if (s) playmovie::Playmovie_OnCommand(window, *s, LOWORD(wparam));
      return 0;
    case WM_PARENTNOTIFY:
      // A click on the video child arrives here as a parent notification. It only stops playback;
      // the stop notification then takes the same way as a movie that ran out.
      if (s && LOWORD(wparam) == WM_LBUTTONDOWN && s->playing == 1 && s->mci) SendMessageA(s->mci, MCI_STOP, 0, 0);
      return 0;
    case WM_USER:
      if (s) playmovie::SwitchToMarch(window, *s);
      return 0;
    case MCIWNDM_NOTIFYMODE:
      // Child windows are destroyed after their parent's WM_DESTROY, so a late notification can
      // find no record.
      if (!s) return 0;
      if (lparam == MCI_MODE_STOP && s->playing == 1) playmovie::MovieEnded(window, *s);
      if (lparam == MCI_MODE_OPEN) ShowWindow(window, SW_SHOW);
      return 0;
    case WM_DESTROY:
      if (s) {
        // After the opening the top menu; after anything else the day goes
        // on. Closed by a return to the title, the scene it set stands.
        if (!Shell_IsClosingAllScreens()) {
          Screen_Host().RequestScene(s->movie == 0 ? SCENE_TOP_MENU : SCENE_DAY_COMMANDS);
        }
        WinList_Remove(window);
        // Cleared before the delete, so that later messages see null and not a dangling pointer.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete s;
      }
      if (playmovie::Handles) *playmovie::Handles = WindowHolder{};
      playmovie::Handles = nullptr;
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
