// A practice match in the running program on the forged game folder: a
// saved club with a practice match planned today goes, by the next-day
// command, through the uniform numbers and the starting order into the
// match window, whose match is played to its end, on to the result screen,
// and by its Return to the after-match step and the day's evening; and the
// same day driven by clicks in an SDL window, where a half-inning is watched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "matchui/kekka.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "matchui/settlement_service.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/info/starting_order.h"
#include "tests/app/practice_match_day.h"
#include "tests/app/title_script.h"
#include "tests/match/team_fixture.h"
#include "tests/screens/starting_order_fixture.h"

namespace {

using practice_day::kOpponent;
using practice_day::kOwnSchool;

class MatchRoadTest : public practice_day::PracticeMatchDayTest {
 protected:
  MatchRoadTest() : PracticeMatchDayTest("zrn_match_road_") {}
};

TEST_F(MatchRoadTest, APracticeMatchIsPlayedInTheMatchWindowToItsResult) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  platform::Headless_SetAppActive(true);
  ASSERT_FALSE(RunUntil([] { return false; }, 400));
  LoadPracticeMatchDay(3);
  SceneState = SCENE_WAIT;
  scenes_.clear();
  Menu_Build(MainFrame.frame, 0);  // the season's menu, as a loaded game has it
  TournamentGame = TournamentGamePlace{4, 9};  // the place of an earlier tournament's match

  // The next-day command runs today's schedule: the match day.
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_STARTING_MEMBER).client != nullptr; }, 3000))
      << "the starting order did not open; scenes " << ::testing::PrintToString(scenes_);
  EXPECT_TRUE(Seen(SCENE_RUN_SCHEDULE));
  EXPECT_TRUE(Seen(SCENE_BEFORE_MATCH));
  EXPECT_TRUE(Seen(SCENE_STARTING_ORDER));
  RunUntil([] { return false; }, 20);
  SendMessageA(Holder(HOLDER_STARTING_MEMBER).client, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);

  // The match window opens at 4200 and its match runs on the idle turns.
  ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr; }, 400)) << "the match window did not open";
  EXPECT_TRUE(Seen(SCENE_MATCH_START));
  EXPECT_EQ(SceneState, SCENE_MATCH);
  EXPECT_EQ(Holder(HOLDER_SIAI).client, MatchWindow);
  const int ownSide = MatchOrders.setup[MATCH_SETUP_USER_SIDE];
  EXPECT_EQ(MatchTeam_Slot(ownSide).school.school, kOwnSchool);
  EXPECT_EQ(MatchTeam_Slot(1 - ownSide).school.school, kOpponent);
  int lastHalf = 0;
  ASSERT_TRUE(RunUntil(
      [this, &lastHalf] {
        if (const MatchContext* m = Match_Current()) lastHalf = m->progress.halfInning;
        return Seen(SCENE_MATCH_RESULT);
      },
      200000))
      << "the match did not end; last half-inning " << lastHalf;

  // The windows are gone and the result follows.
  EXPECT_EQ(Match_Current(), nullptr);
  EXPECT_EQ(MatchWindow, nullptr);
  EXPECT_EQ(Holder(HOLDER_SIAI).frame, nullptr);
  const std::vector<int> road = {SCENE_RUN_SCHEDULE, SCENE_BEFORE_MATCH, SCENE_STARTING_ORDER,
                                 SCENE_MATCH_START,  SCENE_MATCH,        SCENE_MATCH_RESULT};
  std::vector<int> seen;
  for (int s : scenes_)
    if (std::find(road.begin(), road.end(), s) != road.end() && (seen.empty() || seen.back() != s)) seen.push_back(s);
  EXPECT_EQ(seen, road);
  // The settlement wrote the outcome for the result screen: the result
  // byte agrees with the runs of both sides, and a match was played.
  const int opponentRuns = MatchOrders.setup[2];
  const int userRuns = MatchOrders.setup[6];
  EXPECT_GT(opponentRuns + userRuns, 0);
  EXPECT_EQ(MatchOrders.setup[5], userRuns > opponentRuns    ? 2
                                  : userRuns == opponentRuns ? 1
                                                             : 0)
      << userRuns << " to " << opponentRuns << ", last half-inning " << lastHalf;
  // The result's headline: no place in a bracket, nothing left of the
  // earlier one, and a length that follows the half-innings played (5 to
  // 20 minutes each).
  EXPECT_EQ(LastMatchResult.round, 0);
  EXPECT_EQ(LastMatchResult.gameOfDay, 0);
  const int minutes = LastMatchResult.hours * 60 + LastMatchResult.minutes;
  EXPECT_GE(minutes, 5 * (lastHalf + 1)) << "last half-inning " << lastHalf;
  EXPECT_LE(minutes, 20 * (lastHalf + 2)) << "last half-inning " << lastHalf;
  EXPECT_EQ(LastMatchResult.attendance, 0);

  // The result screen's Return: the after-match step, then the evening of
  // the practice-match day on the school map.
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_KEKKA).client != nullptr; }, 400)) << "no result screen";
  RunUntil([] { return false; }, 20);
  scenes_.clear();
  SendMessageA(Holder(HOLDER_KEKKA).client, WM_COMMAND, KEKKA_CMD_RETURN, 0);
  ASSERT_TRUE(RunUntil([this] { return Seen(SCENE_EVENING_PLUGINS); }, 2000))
      << "scenes " << ::testing::PrintToString(scenes_);
  EXPECT_EQ(Holder(HOLDER_KEKKA).client, nullptr);
  ASSERT_FALSE(scenes_.empty());
  EXPECT_EQ(scenes_.front(), SCENE_AFTER_MATCH);
  EXPECT_FALSE(Seen(SCENE_NEXT_DAY_PLUGINS)) << "a practice match is no tournament round";
  EXPECT_NE(Holder(HOLDER_GAKKOU).client, nullptr) << "the school map is back";

  running_program::CloseProgram();
}

// The real program in an SDL window under Xvfb, driven as a user drives it:
// the saved club is loaded from the title, the next-day command of the
// menu bar runs the match day, the starting order is confirmed with its OK,
// and a shot of the first half-inning is taken while it is watched. The
// game then ends through the main frame's close question. ZRN_SHOT_DIR
// keeps the shot to look at.
TEST_F(MatchRoadTest, AWatchedHalfInningIsDrawnInAnSdlWindow) {
  if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian packages xvfb, xauth)";
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  ASSERT_FALSE(RunUntil([] { return false; }, 400));
  LoadPracticeMatchDay(1);
  running_program::CloseProgram();

  using namespace title_script;
  const std::string root = folder_.root;
  const std::string shot = root + "/half-inning.png";
  std::ofstream(root + "/match.txt") << "wait-class ZRN TOPMENU WINDOW\n"
                                     << "click " << ItemX(1) << ' ' << ItemY(1) << "\n"  // load
                                     << "wait-class ZRN SelectData Window\n"
                                     << "click " << kSecondSlotX << ' ' << kSlotY << "\n"  // the slot of the save
                                     << "wait-class ZRN SELECT WINDOW2\n"
                                     << "click " << kQuestionOkX << ' ' << kQuestionOkY << "\n"
                                     << "wait-class ZRN GAKKOU WINDOW\n"
                                     << "wait-ms 3000\n"
                                     << "click " << kMenuNextDayX << ' ' << kMenuBarY << "\n"  // 日程: the next day
                                     << "wait-class ZRN SEBANGO WINDOW\n"                      // the uniform numbers
                                     << "wait-ms 500\n"
                                     << "click 758 637\n"  // their OK: the numbers as they stand
                                     << "wait-class ZRN STARTINGMEMBER WINDOW\n"
                                     << "wait-ms 500\n"
                                     << "click " << kStartingOrderOkX << ' ' << kStartingOrderOkY << "\n"
                                     << "wait-class ZRN SIAI\n"
                                     << "wait-ms 25000\n"
                                     << "shot " << shot << "\n"
                                     << "close ZRN FRAME WINDOW\n"
                                     << "wait-class ZRN SELECT WINDOW2\n"
                                     << ClickQuestionOk() << "\n";
  const std::string run =
      "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 timeout 300 xvfb-run -a -s \"-screen 0 "
      "1280x1024x24\" \"" +
      std::string(ZRN_GAME_DIR) + "/zrn\" --game-folder=\"" + root + "\" --headless-script=\"" + root +
      "/match.txt\" > \"" + root + "/sdl.log\" 2>&1";
  const int rc = std::system(run.c_str());
  const std::string log = Slurp(root + "/sdl.log");
  if (log.find("Xvfb failed to start") != std::string::npos ||
      log.find("xauth command not found") != std::string::npos) {
    GTEST_SKIP() << "Xvfb could not start here:\n" << log;
  }
  ASSERT_EQ(rc, 0) << log;

  // The shot is the program's whole screen with the match drawn on it: the
  // field view's many colours, not a blank or single-coloured window.
  platform::Image image;
  ASSERT_TRUE(platform::Png_Load(shot, &image)) << "no shot was taken:\n" << log;
  EXPECT_EQ(image.width, 1024);
  EXPECT_EQ(image.height, 768);
  std::set<std::uint32_t> colours(image.pixels.begin(), image.pixels.end());
  EXPECT_GT(colours.size(), 64u);
  if (const char* dir = std::getenv("ZRN_SHOT_DIR")) {
    std::filesystem::copy_file(shot, std::string(dir) + "/match-half-inning-sdl.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
