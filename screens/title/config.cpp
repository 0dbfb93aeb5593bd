/*
 * Shows rows of picture buttons and writes the chosen values into the system record when OK is
 * pressed. Config_Create reads the record into the state's values; clicks change only those, and
 * Draw repaints the page from values and hover. OK passes them to Config_Commit, which stores them
 * and then stops or restarts the music under the resulting mode. Row number, values index and the
 * fields in Config_ReadValues and Config_StoreValues go together, so a change to one needs the
 * others. ConfigHandles names the open screen's holder.
 */
#include "screens/title/config.h"

#include <cstdio>

#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/music_mode.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/sound_channels.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "screens/page_paint.h"
#include "screens/title/title_frame.h"
#include "screens/title/topmenu.h"

WindowHolder* ConfigHandles = nullptr;

namespace config {
namespace {

constexpr char kClass[] = "ZRN CONFIG WINDOW";
constexpr int kFrameWidth = 642;
constexpr int kFrameHeight = 483;
constexpr int kCentreWidth = 640;
constexpr int kCentreHeight = 480;
constexpr int kScreenIndex = 28;
constexpr int kOkX = 565;
constexpr int kOkY = 427;
constexpr UINT kLookForCd = 0xC006;

struct Row {
  int count;
  int width;
  POINT at[4];
  int picture[4];  // 1 + the number of "Mk0_btNN.v12"
};
// The place of a choice in its row is the value stored for the setting, so reordering choices
// changes what is saved. The first row's pictures 1 + 4, 1 + 5 and 1 + 1 are files 04, 05 and 01,
// since pictures[0] is the wall.
constexpr Row kRows[CONFIG_SETTINGS] = {
    {3, 72, {{58, 112}, {140, 112}, {222, 112}}, {1 + 4, 1 + 5, 1 + 1}},
    {2, 72, {{82, 196}, {194, 196}}, {1 + 2, 1 + 3}},
    {2, 72, {{82, 280}, {194, 280}}, {1 + 0, 1 + 1}},
    {3, 48, {{76, 364}, {146, 364}, {216, 364}}, {1 + 6, 1 + 7, 1 + 8}},
    {2, 72, {{368, 160}, {480, 160}}, {1 + 0, 1 + 1}},
    {2, 72, {{368, 244}, {480, 244}}, {1 + 0, 1 + 1}},
    {4, 48, {{350, 328}, {406, 328}, {462, 328}, {518, 328}}, {1 + 6, 1 + 7, 1 + 8, 1 + 9}},
};
constexpr int kButtonHeight = 32;

ConfigState* StateOf(HWND client) { return reinterpret_cast<ConfigState*>(GetWindowLongPtrA(client, GWLP_USERDATA)); }

void Draw(HWND client, ConfigState& s) {
  Pict_DrawClipped(s.pictures[0], &s.view, &s.view, 0, 0, 0);
  for (int row = 0; row < CONFIG_SETTINGS; ++row) {
    for (int choice = 0; choice < kRows[row].count; ++choice) {
      // The chosen button keeps frame 3 even under the pointer; hover gives frame 2 only to the
      // others.
      const int frame = choice == s.values[row] ? 3 : choice == s.hover[row] ? 2 : 1;
      Pict_DrawClipped(s.pictures[kRows[row].picture[choice]], &s.view, &s.view, kRows[row].at[choice].x,
                       kRows[row].at[choice].y, static_cast<std::uint16_t>(frame));
    }
  }
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

int Initialise(HWND client, ConfigState& s) {
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, area.right - area.left, area.bottom - area.top) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  if (Pict_Load(s.pictures[0], "config\\Mk0_wall.v12", nullptr) != 0) return -1;
  for (int i = 0; i < 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "config\\Mk0_bt%02d.v12", i);
    if (Pict_Load(s.pictures[1 + i], name, nullptr) != 0) return -1;
  }
  for (int row = 0; row < CONFIG_SETTINGS; ++row) {
    if (ButtonSet_Create(&s.buttons[row], kRows[row].count, client) != 0) return -1;
    for (int choice = 0; choice < kRows[row].count; ++choice) {
      // OnButtonDown stores the hit as the setting's value, so each button has to answer with its
      // choice number.
      ButtonSet_Add(&s.buttons[row], kRows[row].at[choice].x, kRows[row].at[choice].y, kRows[row].width,
                    kButtonHeight, static_cast<std::uint16_t>(choice), 0, 0, 0);
    }
    ButtonSet_Select(&s.buttons[row], -1, nullptr);
  }
  if (!IconWnd_Create(kOkX, kOkY, client, CMD_OK, client, 1, 0, 0, ICONWND_KIND_V12, "btn\\btn_ok.v12",
                      "btn\\btn_ok.v12", "btn\\btn_ok.v12", "btn\\btn_ok.v12")) {
    return -1;
  }
  return 0;
}

void OnButtonDown(HWND client, ConfigState& s, LPARAM lparam) {
  const POINT pt = PointFromLParam(lparam);
  for (int row = 0; row < CONFIG_SETTINGS; ++row) {
    const int hit = ButtonSet_HitTest(&s.buttons[row], pt, nullptr);
    // Pressing the button already chosen does nothing, without sound or redraw.
    if (hit >= 0 && hit != s.values[row]) {
      s.values[row] = hit;
      Draw(client, s);
      Snd_PlaySe(1);
      return;
    }
  }
}

// hover is -1 or the choice under the pointer. Capture is taken on entering a button so that moves
// outside the client still arrive and the highlight can be cleared; one redraw at the end covers
// the changes.
void OnMouseMove(HWND client, ConfigState& s, LPARAM lparam) {
  const POINT pt = PointFromLParam(lparam);
  bool changed = false;
  for (int row = 0; row < CONFIG_SETTINGS; ++row) {
    const int hit = ButtonSet_HitTest(&s.buttons[row], pt, nullptr);
    if (hit < 0) {
      if (s.hover[row] != -1) {
        s.hover[row] = -1;
        changed = true;
        ReleaseCapture();
      }
      continue;
    }
    if (hit != s.hover[row]) {
      s.hover[row] = hit;
      SetCapture(client);
      changed = true;
      break;
    }
  }
  if (changed) Draw(client, s);
}

// OK, the screen's only command, writes the settings and closes it.
void Config_OnCommand(ConfigState& s, int id) {
  if (id != CMD_OK) return;
  // The values live in s, which goes with the window, so they are committed before Frame_Close.
  Config_Commit(Game_State().system, s.values);
  Snd_PlaySe(0);
  if (ConfigHandles && ConfigHandles->frame && IsWindow(ConfigHandles->frame)) Frame_Close(ConfigHandles->frame);
  ConfigHandles = nullptr;
  Topmenu_Enable(true);
}

// Destroys the frame first, so that the client's WM_DESTROY frees the state while ConfigHandles is
// still set, and returns -1 for Config_Create to pass on.
int Fail(WindowHolder* holder, HWND frame) {
  if (frame && IsWindow(frame)) DestroyWindow(frame);
  if (holder) *holder = WindowHolder{};
  ConfigHandles = nullptr;
  return -1;
}

}  // namespace
}  // namespace config

void Config_ReadValues(const SystemRecord& system, std::int32_t values[CONFIG_SETTINGS]) {
  values[0] = system.music_mode;
  values[1] = system.voice;
  values[2] = static_cast<std::int32_t>(System_BalloonsOff(system));
  values[3] = system.match_pace;
  values[4] = system.effects_off;
  values[5] = system.umpire_voice_off;
  values[6] = system.match_speed;
}

void Config_StoreValues(SystemRecord& system, const std::int32_t values[CONFIG_SETTINGS]) {
  system.music_mode = static_cast<U8>(values[0]);
  system.voice = static_cast<U8>(values[1]);
  // This setting goes through accessors instead of a byte field of its own, and the mask keeps
  // only bit 0.
  System_SetBalloonsOff(system, static_cast<unsigned>(values[2]) & 1u);
  system.match_pace = static_cast<U8>(values[3]);
  system.effects_off = static_cast<U8>(values[4]);
  system.umpire_voice_off = static_cast<U8>(values[5]);
  system.match_speed = static_cast<U8>(values[6]);
}

// The order matters: on a change of mode the tune is stopped while the record still holds the old
// one, then the values are stored, and only then is the mode worked out again, so music_mode may
// end up other than the one chosen.
void Config_Commit(SystemRecord& system, const std::int32_t values[CONFIG_SETTINGS]) {
  // CurrentBgm is put back from this copy after each Bgm_Stop. With tune 5 current and mode 2
  // resulting, the music stops but CurrentBgm stays 5, so a later commit that results in another
  // mode can play 5 again.
  const std::int32_t remembered = CurrentBgm;
  if (values[0] != system.music_mode) {
    Bgm_Stop();
    CurrentBgm = remembered;
  }
  Config_StoreValues(system, values);
  // SendMessageA returns only once the window has handled the message, so CdState is tested after
  // that and not before.
  if (MidiWindow && IsWindow(MidiWindow)) SendMessageA(MidiWindow, config::kLookForCd, 0, 0);
  if (DirectMusicOption == 1 && CdState != 0) MidiState = 2;
  system.music_mode = Music_DeriveMode(system.music_mode, MidiState, DirectSoundReady, DirectMusicOption, true);
  if (system.music_mode == 2) {
    Bgm_Stop();
    CurrentBgm = remembered;
  } else if (remembered != -1) {
    // With -1 here Bgm_Play does not find the remembered tune already current. The tune is started
    // again even if the mode did not change; a remembered -1 leaves nothing to play.
    CurrentBgm = -1;
    Bgm_Play(static_cast<std::int8_t>(remembered), -1);
  }
}

int Config_Register() {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = Config_WndProc;
  wc.hInstance = DisplayInfo.instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = config::kClass;
  return RegisterClassA(&wc) ? 0 : -1;
}

int Config_Create(WindowHolder* holder, HWND parent) {
  Shell_FlushClicks();
  if (HWND open = GetDlgItem(parent, CONFIG_FRAME_ID)) {
    // Shown, enabled, restored when minimised, on top and active.
    Frame_ShowAgain(open);
    return 0;
  }
  // Only one screen may stand at a time: one still open that was not found under this parent makes
  // the call fail, as ConfigHandles can name a single holder.
  if (!holder || !parent || (ConfigHandles && ConfigHandles->frame && IsWindow(ConfigHandles->frame))) return -1;
  if (TitleFrame_Create(holder, parent, Sj("［ 環境設定 ］"), config::kCentreWidth, config::kCentreHeight,
                        config::kFrameWidth, config::kFrameHeight, CONFIG_FRAME_ID, config::kScreenIndex) != 0) {
    return -1;
  }
  HWND frame = holder->frame;
  ConfigHandles = holder;
  Frame_SetSizeLimits(frame, -1, -1, -1, -1);
  HWND client = Frame_CreateClient(frame, config::kClass, CONFIG_CLIENT_ID);
  if (!client) return config::Fail(holder, frame);
  holder->client = client;
  ConfigState* state = config::StateOf(client);
  if (!state) return config::Fail(holder, frame);
  Config_ReadValues(Game_State().system, state->values);
  if (config::Initialise(client, *state) != 0) return config::Fail(holder, frame);
  config::Draw(client, *state);
  ShowWindow(frame, SW_SHOW);
  ShowWindow(client, SW_SHOW);
  BringWindowToTop(frame);
  return 0;
}

LRESULT CALLBACK Config_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ConfigState* s = config::StateOf(window);
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ConfigState));
      return 0;
    case WM_DESTROY:
      if (s) {
        // The button sets are released before the state that holds them.
        for (ButtonSet& b : s->buttons) ButtonSet_Destroy(&b);
        delete s;
      }
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      Holder_ForgetClosing(ConfigHandles, window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Page_Paint(window, s ? &s->surface : nullptr, s ? s->view.width : 0, s ? s->view.height : 0);
      return 0;
    case WM_COMMAND:
      if (s) config::Config_OnCommand(*s, LOWORD(wparam));
      return 0;
    case WM_MOUSEMOVE:
      if (s) config::OnMouseMove(window, *s, lparam);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) config::OnButtonDown(window, *s, lparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
