/*
 * Carries out what screens ask of the program by passing each request to the registry, the
 * sequencer, the shell or the call table. The host keeps no state of its own: it works on the
 * shared window holders, whose handles may be stale and are checked with IsWindow before a frame
 * is raised, closed or returned.
 */
#include "app/program_host.h"

#include <cstdint>
#include <cstring>

#include "app/net_loop_window.h"
#include "app/scene_calls.h"
#include "app/scene_sequencer.h"
#include "app/screen_registry.h"
#include "app/shell/frame.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "net/context.h"
#include "net/socket_window.h"
#include "platform/win_user.h"

namespace {

class ProgramScreenHost final : public ScreenHost {
 public:
  HWND BaseWindow() override { return Scene_BaseWindow(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }

  int OpenScreen(ScreenId screen, int arg) override { return Screen_Open(screen, arg); }

  void BringUpScreen(ScreenId screen) override {
    const WindowHolder* holder = Screen_Holder(screen);
    if (!holder || !holder->frame || !IsWindow(holder->frame)) return;
    BringWindowToTop(holder->frame);
    Frame_Activate(holder->frame, holder->frame, 1);
  }

  void CloseScreen(ScreenId screen) override {
    // The holder is emptied even when its window is already gone, so a stale handle does not stay
    // behind. A screen without a holder is passed over.
    WindowHolder* holder = Screen_Holder(screen);
    if (!holder) return;
    if (holder->frame && IsWindow(holder->frame)) Frame_Close(holder->frame);
    *holder = WindowHolder{};
  }

  HWND ScreenFrame(ScreenId screen) override {
    const WindowHolder* holder = Screen_Holder(screen);
    return holder && holder->frame && IsWindow(holder->frame) ? holder->frame : nullptr;
  }

  // The card is the mini pop-up, pointed at the player.
  int OpenPlayerCard(const void* player) override {
    // With no player the card opens through the registry like any other screen.
    if (!player) return Screen_Open(CMD_MINI);
    return Scene_Calls().Mini_Create(Screen_Holder(CMD_MINI), Scene_BaseWindow(),
                                     static_cast<const PlayerRecord*>(player));
  }

  // A list of one entry over an array of one record, captioned as the
  // starting members.
  int OpenPlayerDetail(const void* player) override {
    if (!player) return -1;
    // Entry 0 points at the single record; the 0xFF fill leaves the other 49 bytes different from
    // a valid index 0.
    std::uint8_t list[50];
    std::memset(list, 0xFF, sizeof list);
    list[0] = 0;
    return Scene_Calls().DataDetail_Create(Screen_Holder(CMD_DATA_DETAIL), Scene_BaseWindow(),
                                           static_cast<const PlayerRecord*>(player), 1, list, 0, 4);
  }

  HWND LoopWindow() override { return NetLoopHolder.frame; }

  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override { Scene_Request(scene); }

  // The number is narrowed to eight bits, so it has to stay within -128 to 127.
  void PlayMusic(int number) override { Scene_Calls().Bgm_Play(static_cast<std::int8_t>(number), -1); }
  void StopMusic() override { Scene_Calls().Bgm_Stop(); }

  HWND ShowMessageLine(HWND owner, int reply_id, int kind, int width, int buttons, const char* text) override {
    return Scene_Calls().MsgWnd_ShowLine(owner, reply_id, kind, width, buttons, text);
  }

  void EndGameInPlay() override { Shell_ResetSession(nullptr, 1); }
  void ReturnToTitle() override { Shell_ReturnToTopMenu(NetLoopHolder.frame); }
  void RefreshPrefectureSchools() override { Shell_RefreshPrefectureSchools(); }

  bool InternetLinkUp() override { return Net_PeerLinkUp(); }
  void EndInternetMode() override { Net_Terminate(1); }

  // The loop window's message with lparam 0 starts the mode.
  void StartInternetMode() override {
    // The peer match is set up before the message goes out. SendMessageA returns only after the
    // loop window has handled it; without that window the mode does not start.
    Scene_Calls().Net_InitPeerMatch();
    if (NetLoopHolder.frame && IsWindow(NetLoopHolder.frame)) {
      SendMessageA(NetLoopHolder.frame, NETLOOP_MSG_INTERNET_MODE, 0, 0);
    }
  }
};

}  // namespace

// Built at the first call and kept until the program ends, so its address can be installed as the
// screen host.
ScreenHost& Program_ScreenHost() {
  static ProgramScreenHost host;
  return host;
}
