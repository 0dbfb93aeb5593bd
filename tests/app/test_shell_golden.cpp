// The main frame with two overlapping screens, drawn with the forged art.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/dib.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Compares the drawn main frame, holding two overlapping screens, with a stored picture pixel
// source. Global state is cleared first, then art, palette and window classes are put in place,
// because the windows created afterwards depend on them. The frame gets a tiled base window, the
// two screens become children of that base, and the message queue is drained before the desktop is
// captured.
TEST(ShellGolden, MainFrameWithTwoScreens) {
  platform::Headless_Reset();
  Game_Reset();
  Frame_ResetState();
  ArtResources_Register();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  DibSurface colours;  // puts the game palette and the system colours in place
  ASSERT_EQ(Frame_Register(nullptr), 0);
  ASSERT_EQ(Base_Register(nullptr), 0);
  ASSERT_NE(IconWnd_Register(nullptr), 0);
  ASSERT_NE(ScBar_Register(nullptr), 0);

  // A season day: 12 August of the second year, a Thursday.
  SystemRecord& sys = Game_State().system;
  System_SetPlayMode(sys, PLAY_MODE_SEASON_DAY);
  // The date fields count from zero: year 1 is the second year, month 7 is August and day 11 is
  // the 12th. Weekday 4 is Thursday, so Sunday is 0.
  DateWord date = 0;
  DateWord_SetYear(date, 1);
  DateWord_SetMonth(date, 7);
  DateWord_SetDay(date, 11);
  DateWord_SetWeekday(date, 4);
  sys.date = date;

  ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
            0);
  Frame_SetSizeLimits(MainFrame.frame, 320, 240, -1, -1);
  ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
  Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
  ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
  ShowWindow(MainFrame.frame, SW_SHOW);
  platform::Headless_SetAppActive(false);
  platform::Headless_SetAppActive(true);
  Frame_Relayout(MainFrame.frame, 1);

  const char* captions[2] = {Sj("［ スケジュール ］"), Sj("［ 練習メニュー ］")};
  // The screens start at (40, 30) and (190, 120), each 420 by 300, so they share an area of 270 by
  // 210. The second is raised and activated last and therefore covers the first.
  for (int i = 0; i < 2; ++i) {
    WindowHolder holder;
    ASSERT_EQ(Frame_Create(&holder, captions[i], 0x44000000, 0x720000, 210, 211, 40 + 150 * i, 30 + 90 * i, 420, 300,
                           WindowHolderBlock[1].frame, 0, -1),
              0);
    Frame_SetSizeLimits(holder.frame, -1, -1, -1, -1);
    ShowWindow(holder.frame, SW_SHOW);
    BringWindowToTop(holder.frame);
    Frame_Activate(holder.frame, holder.frame, 1);
  }
  platform::Headless_RunUntilIdle();

  // RECT takes right and bottom edges, not sizes, so the frame's position is added to its width
  // and height: 914 and 701.
  const platform::Image shot =
      platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
  const platform::GoldenResult result = platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/main_frame.png");
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());

  DestroyWindow(MainFrame.frame);
  Frame_ResetState();
  Pict_CloseArchive();
  GameDirectory[0] = 0;
  platform::Headless_Reset();
}

}  // namespace
