// The desktop a school-creation screen opens on in these tests: fresh
// headless state over a game folder's forged pictures, the program's main
// frame with its base window, a screen host that answers scene requests by
// writing the scene state, and the golden comparison of the frame's area.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "season/services.h"
#include "tools/forge/art/art_resources.h"

inline HWND MakingTest_BaseWindow() { return WindowHolderBlock[1].frame; }

class MakingTestHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return MakingTest_BaseWindow(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override { SceneState = scene; }
};

class MakingDesktop {
 public:
  // Fresh state reading the pictures of game_dir, host (and services, when
  // given) installed, the shell's classes registered, the main frame and
  // its base window shown, no scene pending and no making frame.
  void Open(ScreenHost* host, const std::string& game_dir, SeasonServices* services = nullptr) {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", game_dir.c_str());
    previous_host_ = Screen_InstallHost(host);
    services_installed_ = services != nullptr;
    if (services_installed_) previous_services_ = Season_InstallServices(services);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    SceneState = SCENE_WAIT;
    Holder(HOLDER_MAKING) = WindowHolder{};
  }

  // The windows gone, host and services restored, the state reset.
  void Close() {
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_MAKING) = WindowHolder{};
    Screen_InstallHost(previous_host_);
    if (services_installed_) Season_InstallServices(previous_services_);
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

 private:
  ScreenHost* previous_host_ = nullptr;
  SeasonServices* previous_services_ = nullptr;
  bool services_installed_ = false;
};

// The main frame's area of the desktop as it stands.
inline platform::Image MakingTest_Shot() {
  return platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
}

inline void MakingTest_ExpectImage(const platform::Image& shot, const char* name) {
  const platform::GoldenResult result =
      platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
  EXPECT_TRUE(result.ok) << result.message;
}

// The main frame's area, once every pending message ran, against golden name.
inline void MakingTest_ExpectGolden(const char* name) {
  platform::Headless_RunUntilIdle();
  MakingTest_ExpectImage(MakingTest_Shot(), name);
}
