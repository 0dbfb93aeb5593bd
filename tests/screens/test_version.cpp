// The version window over the BASE window, drawn with the forged art: its
// picture, line and OK button; a second opening raises the open window and
// restores a minimised one; OK closes it; a missing picture leaves nothing
// behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "data/game_state.h"
#include "media/dib.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/title/version.h"
#include "tools/forge/art/art_resources.h"

namespace {

class VersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(Version_Register(), 0);
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
  }
  void TearDown() override {
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    VersionHandles = nullptr;
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }
  static HWND Base() { return WindowHolderBlock[1].frame; }

  DibSurface colours_;  // puts the game palette and the system colours in place
};

TEST_F(VersionTest, OpensOnceShowsTheVersionAndClosesOnOk) {
  ASSERT_EQ(Version_Create(Base()), 0);
  HWND frame = VersionHandles;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetDlgItem(Base(), VERSION_FRAME_ID), frame);
  HWND client = GetDlgItem(frame, VERSION_CLIENT_ID);
  EXPECT_TRUE(Wnd_IsClass(client, "ZRN VERSION WINDOW"));
  HWND ok = GetDlgItem(client, CMD_OK);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(IsWindowEnabled(ok));
  platform::Headless_RunUntilIdle();

  const platform::Image shot =
      platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
  const platform::GoldenResult result =
      platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/version_window.png");
  EXPECT_TRUE(result.ok) << result.message;

  // A second command raises the open window instead of making another.
  ASSERT_EQ(Version_Create(Base()), 0);
  EXPECT_EQ(VersionHandles, frame);
  EXPECT_EQ(GetDlgItem(Base(), VERSION_FRAME_ID), frame);

  SendMessageA(client, WM_COMMAND, CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(VersionHandles, nullptr);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(GetDlgItem(Base(), VERSION_FRAME_ID), nullptr);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

// The command given again (the Window menu's item) while the window is
// minimised restores it, on top and active.
TEST_F(VersionTest, ASecondCommandRestoresAMinimisedWindow) {
  ASSERT_EQ(Version_Create(Base()), 0);
  HWND frame = VersionHandles;
  ASSERT_NE(frame, nullptr);
  ShowWindow(frame, SW_MINIMIZE);
  platform::Headless_RunUntilIdle();
  ASSERT_TRUE(IsIconic(frame));

  ASSERT_EQ(Version_Create(Base()), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(VersionHandles, frame);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_EQ(GetTopWindow(Base()), frame);
  EXPECT_EQ(ActiveFrame, frame);
}

TEST_F(VersionTest, AMissingPictureLeavesNoWindow) {
  Pict_CloseArchive();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ::testing::TempDir().c_str());
  EXPECT_EQ(Version_Create(Base()), -1);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(VersionHandles, nullptr);
  EXPECT_EQ(GetDlgItem(Base(), VERSION_FRAME_ID), nullptr);
  EXPECT_FALSE(platform::Headless_MessageBoxLog().empty());
}

}  // namespace
