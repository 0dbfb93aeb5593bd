// A watched practice match in the running program, interrupted as a
// director interrupts it: the daily report and the save screen brought up
// from the Window menu, the settings chosen in the middle of a pitch, a
// time-out asked for during a pitch, the speed changed in the settings, the
// program and the match frame minimised and restored, a picture of the
// morning left open into the match and closed in it; and a match at the
// fastest speed left alone to its result. Each time the match goes on to
// its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/screen_ids.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "match/context.h"
#include "matchui/match_orders.h"
#include "matchui/match_window.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/school/gakreport.h"
#include "tests/app/practice_match_day.h"

namespace {

constexpr int kDialogOk = 132;
constexpr int kDialogCancel = 133;

class MatchInterruptsRoadTest : public practice_day::PracticeMatchDayTest {
 protected:
  MatchInterruptsRoadTest() : PracticeMatchDayTest("zrn_match_interrupts_") {}

  static int Pitches() {
    const MatchContext* m = Match_Current();
    return m == nullptr ? -1 : m->pitchCounter[0] + m->pitchCounter[1];
  }
  // The practice match at `speed`, watched past its opening and its first
  // pitches. Call with ASSERT_NO_FATAL_FAILURE.
  void MatchUnderWay(int speed) {
    ASSERT_NO_FATAL_FAILURE(StartPracticeMatch(speed));
    ASSERT_TRUE(RunUntil(
        [] { return Match_Current() != nullptr && Match_Current()->field.tick.openingStage == 0 && Pitches() >= 2; },
        60000))
        << "the match did not get going";
  }
  // Turns until the pitching view is in the middle of a pitch: the pitch
  // has started and the orders are closed.
  bool MidPitch() {
    return RunUntil(
        [] {
          const MatchContext* m = Match_Current();
          return m != nullptr && m->viewMode == 1 && m->flow.ordersLocked == 1 && m->pause == 0 &&
                 m->atBat.pitch.ballPhase == 1;
        },
        20000);
  }
  // The match goes on: `more` pitches are thrown within `turns`.
  bool GoesOn(int more, int turns = 20000) {
    const int from = Pitches();
    return RunUntil([from, more] { return Pitches() >= from + more; }, turns);
  }
  bool ToTheResult(int turns = 600000) {
    return RunUntil([this] { return Seen(SCENE_MATCH_RESULT); }, turns);
  }
  // The program started on the morning of the practice-match day, waiting
  // for the day's command. Call with ASSERT_NO_FATAL_FAILURE.
  void OnTheMatchDayMorning() {
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    ASSERT_FALSE(RunUntil([] { return false; }, 400));
    ASSERT_NO_FATAL_FAILURE(LoadPracticeMatchDay(1));
    SceneState = SCENE_WAIT;
    Menu_Build(MainFrame.frame, 0);
  }
  static HWND Open(ScreenHolderId holder) {
    const HWND client = Holder(holder).client;
    return client != nullptr && IsWindow(client) ? client : nullptr;
  }
  // The item as the menu window holds it: on (chosen when clicked) or off.
  static bool ItemOn(int command) {
    int count = 0;
    if (MenuWnd_GetPopupCount(MenuWindow, &count) != 0) return false;
    for (int popup = 0; popup < count; ++popup) {
      MenuItemData item;
      if (MenuWnd_GetItem(MenuWindow, popup, command, 0, &item) == 0) return (item.flags & MENU_ITEM_DISABLED) == 0;
    }
    return false;
  }
  static std::string FrameCaption() {
    char text[128] = {};
    GetWindowTextA(Holder(HOLDER_SIAI).frame, text, sizeof text);
    return text;
  }
};

// The daily report and the save screen, brought up mid-match from the
// Window menu (whose entries post their commands) and closed again: the
// match is never left standing and plays on to its result.
TEST_F(MatchInterruptsRoadTest, TheReportAndTheSaveScreenLeaveTheMatchRunning) {
  ASSERT_NO_FATAL_FAILURE(MatchUnderWay(2));

  Menu_Command(MainFrame.frame, CMD_GAKREPORT, 0);
  ASSERT_TRUE(RunUntil([] { return Open(HOLDER_GAKREPORT) != nullptr; }, 400)) << "no report";
  EXPECT_TRUE(GoesOn(2)) << "the match stood still under the report; scene " << SceneState;
  SendMessageA(Open(HOLDER_GAKREPORT), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  RunUntil([] { return false; }, 100);
  EXPECT_EQ(Open(HOLDER_GAKREPORT), nullptr);
  EXPECT_EQ(SceneState, SCENE_MATCH);
  EXPECT_TRUE(GoesOn(2)) << "the match stood still after the report; scene " << SceneState;

  Menu_Command(MainFrame.frame, CMD_SAVE, 0);
  ASSERT_TRUE(RunUntil([] { return Open(HOLDER_SELECTDATA) != nullptr; }, 400)) << "no save screen";
  EXPECT_TRUE(GoesOn(2)) << "the match stood still under the save screen; scene " << SceneState;
  SendMessageA(Open(HOLDER_SELECTDATA), WM_COMMAND, kDialogCancel, 0);
  RunUntil([] { return false; }, 100);
  EXPECT_EQ(Open(HOLDER_SELECTDATA), nullptr);
  // The report once more, now over the pitching view, and the rest of the
  // match at the fastest speed.
  Menu_Command(MainFrame.frame, CMD_GAKREPORT, 0);
  ASSERT_TRUE(RunUntil([] { return Open(HOLDER_GAKREPORT) != nullptr; }, 400));
  SendMessageA(Open(HOLDER_GAKREPORT), WM_COMMAND, GAKREPORT_CMD_OK, 0);
  Game_State().system.match_speed = 3;
  EXPECT_TRUE(ToTheResult()) << "the match did not end; scene " << SceneState;

  running_program::CloseProgram();
}

// The settings chosen in the middle of a pitch: the item is there to be
// chosen, time is called and the pitch stands still while they are open;
// their OK closes them back into the match, which plays on. A time-out the
// director asked for by a click during a pitch is shown in the match
// frame's caption until it is taken at the end of the pitch; then the sign
// menus are open.
TEST_F(MatchInterruptsRoadTest, TheSettingsAndTheSignsOpenMidPitchAndTheMatchGoesOn) {
  ASSERT_NO_FATAL_FAILURE(MatchUnderWay(2));
  const std::string caption = FrameCaption();

  ASSERT_TRUE(MidPitch());
  EXPECT_TRUE(ItemOn(CMD_CONFIG)) << "the settings are greyed out during the pitch";
  Menu_Command(MainFrame.frame, CMD_CONFIG, 0);
  ASSERT_NE(Open(HOLDER_CONFIG), nullptr) << "the settings did not open";
  EXPECT_EQ(Match_Current()->pause, 1) << "time is called";
  const int stopped = Pitches();
  const auto ball = Match_Current()->atBat.pitch.ballPhase;
  RunUntil([] { return false; }, 300);
  EXPECT_EQ(Pitches(), stopped) << "the match ran on under the settings";
  EXPECT_EQ(Match_Current()->atBat.pitch.ballPhase, ball);
  SendMessageA(Open(HOLDER_CONFIG), WM_COMMAND, kDialogOk, 0);
  RunUntil([] { return false; }, 20);
  EXPECT_EQ(Open(HOLDER_CONFIG), nullptr);
  EXPECT_EQ(Match_Current()->pause, 0) << "play did not resume when the settings closed";
  EXPECT_TRUE(GoesOn(2)) << "the match stood still after the settings";

  // A click on the field during the pitch asks for time; the caption says
  // so until the pitch is over and time is called, when the director's
  // batting signs are open (the user's club bats in the first half).
  ASSERT_TRUE(MidPitch());
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(Match_Current()->pause, 2);
  RunUntil([] { return false; }, 2);
  EXPECT_NE(FrameCaption(), caption) << "the time-out asked for is not shown";
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(Match_Current()->pause, 2) << "a second click during the pitch dropped the request";
  ASSERT_TRUE(RunUntil([] { return Match_Current()->pause == 1; }, 20000)) << "time was never called";
  EXPECT_EQ(FrameCaption(), caption);
  const MatchContext& m = *Match_Current();
  const int ownSide = MatchOrders.setup[MATCH_SETUP_USER_SIDE];
  if (Match_BattingSide(m) == ownSide) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(MainFrame.frame, 147))) << "the batting signs stay shut in the time-out";
    EXPECT_TRUE(ItemOn(CMD_BAT_SIGN_FIRST));
  } else {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(MainFrame.frame, 150))) << "the pitching signs stay shut in the time-out";
  }
  // The director's click resumes play.
  SendMessageA(MatchWindow, WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(Match_Current()->pause, 0);
  Game_State().system.match_speed = 3;
  EXPECT_TRUE(ToTheResult()) << "the match did not end";

  running_program::CloseProgram();
}

// The speed chosen in the settings during a match is the match's speed
// from then on: the fastest speed plays pitches frame after frame, and a
// slower one again one frame each period.
TEST_F(MatchInterruptsRoadTest, ASpeedChosenMidMatchTakesEffect) {
  ASSERT_NO_FATAL_FAILURE(MatchUnderWay(0));
  EXPECT_EQ(Match_Current()->settings.speed, 0);

  Menu_Command(MainFrame.frame, CMD_CONFIG, 0);
  ASSERT_NE(Open(HOLDER_CONFIG), nullptr);
  // The speed row's fastest button, then OK.
  SendMessageA(Open(HOLDER_CONFIG), WM_LBUTTONDOWN, 0, MAKELPARAM(518 + 24, 328 + 16));
  SendMessageA(Open(HOLDER_CONFIG), WM_COMMAND, kDialogOk, 0);
  EXPECT_EQ(Game_State().system.match_speed, 3);
  ASSERT_TRUE(RunUntil([] { return Match_Current()->settings.speed == 3; }, 20000))
      << "the match kept its speed";
  // At the fastest speed every turn plays a frame and a pitch takes one:
  // 2000 turns throw many pitches; at speed 1 (a frame every 33 ms, turns
  // 10 ms apart) they throw two or three.
  EXPECT_TRUE(GoesOn(15, 2000)) << "the fastest speed is not in effect";

  Game_State().system.match_speed = 1;
  ASSERT_TRUE(RunUntil([] { return Match_Current()->settings.speed == 1; }, 200));
  EXPECT_FALSE(GoesOn(8, 2000)) << "still at the fastest speed";
  Game_State().system.match_speed = 3;
  EXPECT_TRUE(ToTheResult()) << "the match did not end";

  running_program::CloseProgram();
}

// The program minimised mid-match by its caption's button and restored by
// the desktop (the system command its task bar sends), then the match frame
// minimised and restored by a double click on its bar: each time the main
// frame and its base window come back as they were, and the match plays on.
TEST_F(MatchInterruptsRoadTest, TheProgramAndTheMatchFrameMinimisedAndRestoredPlayOn) {
  ASSERT_NO_FATAL_FAILURE(MatchUnderWay(2));
  HWND base = WindowHolderBlock[1].frame;
  RECT mainBefore{}, baseBefore{};
  GetWindowRect(MainFrame.frame, &mainBefore);
  GetClientRect(base, &baseBefore);

  SendMessageA(MainFrame.frame, WM_COMMAND, CMD_SYS_MINIMIZE, 0);
  RunUntil([] { return false; }, 100);
  ASSERT_TRUE(IsIconic(MainFrame.frame));
  PostMessageA(MainFrame.frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  RunUntil([] { return false; }, 100);
  ASSERT_FALSE(IsIconic(MainFrame.frame));
  RECT mainAfter{}, baseAfter{};
  GetWindowRect(MainFrame.frame, &mainAfter);
  GetClientRect(base, &baseAfter);
  EXPECT_TRUE(EqualRect(&mainBefore, &mainAfter));
  EXPECT_EQ(baseAfter.right - baseAfter.left, baseBefore.right - baseBefore.left);
  EXPECT_EQ(baseAfter.bottom - baseAfter.top, baseBefore.bottom - baseBefore.top);
  EXPECT_TRUE(GoesOn(2)) << "the match stood still after the program was restored; scene " << SceneState;

  HWND match = Holder(HOLDER_SIAI).frame;
  SendMessageA(match, WM_COMMAND, CMD_SYS_MINIMIZE, 0);
  RunUntil([] { return false; }, 100);
  ASSERT_TRUE(IsIconic(match));
  RECT bar{};
  GetWindowRect(match, &bar);
  platform::Headless_Click(bar.left + 40, bar.top + 8);
  RunUntil([] { return false; }, 3);
  platform::Headless_Click(bar.left + 40, bar.top + 8);
  RunUntil([] { return false; }, 100);
  EXPECT_FALSE(IsIconic(match));
  EXPECT_TRUE(GoesOn(2)) << "the match stood still after its frame was restored; scene " << SceneState;
  running_program::CloseProgram();
}

// A picture of the morning left open while the director starts the day
// with the next-day command, closed only once the day's match is under way
// (the season picture by a click, the event picture by its own timer): the
// match plays on to its result, and the morning does not start again over
// it (the next-day command stays off until the day is done).
TEST_F(MatchInterruptsRoadTest, AMorningPictureClosedMidMatchLeavesTheMatchRunning) {
  struct Case {
    ScreenId screen;
    int arg;
    ScreenHolderId holder;
  };
  for (const Case c : {Case{SCREEN_SEASON_PICTURE, 2, HOLDER_SEASON}, Case{SCREEN_SCHOOL_EVENT, 5, HOLDER_GAKEVENT}}) {
    SCOPED_TRACE(c.holder);
    if (c.holder != HOLDER_SEASON) {
      TearDown();
      SetUp();
    }
    ASSERT_NO_FATAL_FAILURE(OnTheMatchDayMorning());
    // The event picture stands on the school map.
    if (Holder(HOLDER_GAKKOU).frame == nullptr) Menu_Command(MainFrame.frame, CMD_GAKKOU, 0);
    RunUntil([] { return false; }, 20);
    ASSERT_EQ(Screen_Host().OpenScreen(c.screen, c.arg), 0);
    ASSERT_NE(Open(c.holder), nullptr);
    scenes_.clear();
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_STARTING_MEMBER).client != nullptr; }, 3000));
    RunUntil([] { return false; }, 20);
    SendMessageA(Holder(HOLDER_STARTING_MEMBER).client, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
    ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr && Pitches() >= 1; }, 60000))
        << "the match did not get going";
    if (HWND picture = Open(c.holder)) SendMessageA(picture, WM_LBUTTONDOWN, 0, MAKELPARAM(200, 200));
    ASSERT_TRUE(RunUntil([&c] { return Open(c.holder) == nullptr; }, 300)) << "the picture did not close";
    EXPECT_TRUE(GoesOn(2)) << "the match stood still after the picture closed; scene " << SceneState;
    Game_State().system.match_speed = 3;
    EXPECT_TRUE(ToTheResult()) << "the match did not reach its result; scene " << SceneState;
    EXPECT_FALSE(Seen(SCENE_MORNING_SECOND_LOOK)) << "the morning started again";
    running_program::CloseProgram();
  }
}

// A season picture left open from an earlier day is the one a later
// morning shows again (a second one does not open): the morning waits for
// it, and its closing carries that morning on.
TEST_F(MatchInterruptsRoadTest, ASeasonPictureShownAgainOnALaterMorningCarriesThatMorningOn) {
  ASSERT_NO_FATAL_FAILURE(OnTheMatchDayMorning());
  ASSERT_EQ(Screen_Host().OpenScreen(SCREEN_SEASON_PICTURE, 2), 0);
  const HWND picture = Open(HOLDER_SEASON);
  ASSERT_NE(picture, nullptr);
  // Days later, still open, the morning of a season day asks for it.
  DateWord date = Game_State().system.date;
  DateWord_SetDay(date, DateWord_Day(date) + 3);
  Game_State().system.date = date;
  SceneState = SCENE_WAIT;
  ASSERT_EQ(Screen_Host().OpenScreen(SCREEN_SEASON_PICTURE, 2), 0);
  ASSERT_EQ(Open(HOLDER_SEASON), picture);
  scenes_.clear();
  SendMessageA(picture, WM_LBUTTONDOWN, 0, MAKELPARAM(200, 200));
  ASSERT_TRUE(RunUntil([] { return Open(HOLDER_SEASON) == nullptr; }, 300)) << "the picture did not close";
  RunUntil([] { return false; }, 50);
  EXPECT_TRUE(Seen(SCENE_MORNING_SECOND_LOOK)) << "the morning stood still; scene " << SceneState;
  running_program::CloseProgram();
}

// At the fastest speed the match plays to its result screen with no input
// at all; its window shows a still of the pitching view while it runs
// (it never stays black), and when the result screen opens the match frame
// and its information windows are gone.
TEST_F(MatchInterruptsRoadTest, AtTheFastestSpeedTheMatchRunsToItsResultAlone) {
  ASSERT_NO_FATAL_FAILURE(MatchUnderWay(3));
  std::set<std::uint8_t> colours;
  ASSERT_TRUE(RunUntil(
      [&colours] {
        HWND w = MatchWindow;
        if (w == nullptr) return false;
        HDC dc = GetDC(w);
        for (int y = 20; y < 470; y += 30)
          for (int x = 20; x < 630; x += 30) colours.insert(static_cast<std::uint8_t>(GetPixel(dc, x, y) & 0xFF));
        ReleaseDC(w, dc);
        return colours.size() > 8;
      },
      2000))
      << "the match window stays blank";
  ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_KEKKA).client != nullptr; }, 600000))
      << "no result screen; scene " << SceneState;
  EXPECT_EQ(Holder(HOLDER_SIAI).frame, nullptr);
  EXPECT_EQ(MatchWindow, nullptr);
  for (ScreenHolderId h : {HOLDER_SIAI_SUBP, HOLDER_SIAI_SUBR, HOLDER_SIAI_SUBB}) EXPECT_EQ(Holder(h).frame, nullptr);
  EXPECT_TRUE(IsWindowVisible(Holder(HOLDER_KEKKA).frame));

  running_program::CloseProgram();
}

}  // namespace
