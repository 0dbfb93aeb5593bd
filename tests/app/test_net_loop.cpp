// The reply router of the NetLoop window: every reply code to its scene,
// the OK of the day notices, the exit questions and the internet mode.
#include "app/menu_command.h"
#include "app/net_loop_window.h"
#include "screens/commands/changetd_rules.h"
#include "screens/title/confirm.h"
#include "tests/app/scene_test_util.h"

namespace {

using scene_test::SceneTest;
using scene_test::TakeCalls;

// Sends packed replies to the NetLoop window and checks what they change: the next scene, the
// schedule, the camp state, the pending exit or the network mode. The low word holds a reply code
// or a button, where 132 is the OK and 133 the Cancel of a notice; the high word then tells which
// choice or which notice was answered. Calls that leave the window are recorded by the scene
// fixture as text, and TakeCalls returns those made since it was last asked. Scenes are not run
// here, only the number written to SceneState is compared.
WPARAM Reply(int low, int high) { return static_cast<WPARAM>((low & 0xFFFF) | ((high & 0xFFFF) << 16)); }

class NetLoopTest : public SceneTest {
 protected:
  // The main frame must exist before NetLoop_Create, which makes the loop window inside it. The
  // school window is a plain stand-alone one, put in its holder so that a test can see whether a
  // reply enables it.
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_EQ(NetLoop_Register(nullptr), 0);
    main_ = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    MainFrame.frame = main_;
    ASSERT_EQ(NetLoop_Create(nullptr, main_), 0);
    loop_ = NetLoopHolder.frame;
    ASSERT_NE(loop_, nullptr);
    school_ = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Holder(HOLDER_GAKKOU).frame = school_;
  }
  void TearDown() override {
    // Some tests end the program and so destroy the main frame themselves; the check keeps it from
    // being destroyed twice.
    if (IsWindow(main_)) DestroyWindow(main_);
    MainFrame = WindowHolder{};
    SceneTest::TearDown();
  }
  void Send(int low, int high) { SendMessageA(loop_, WM_COMMAND, Reply(low, high), 0); }

  HWND main_ = nullptr;
  HWND loop_ = nullptr;
  HWND school_ = nullptr;
};

struct RouteCase {
  int code;
  int next;           // the scene written (-1: unchanged)
  bool enables;       // the school screen is enabled again
  const char* calls;  // calls made besides
};

// Different codes may share a scene, as 30 and 50 both lead to 3710, and differ only in other
// effects. Code 220 makes a call without changing the scene, and 999 stands for a code without a
// route, which must change nothing.
const RouteCase kRoutes[] = {
    {10, 3600, false, ""},    {30, 3710, true, ""},     {50, 3710, true, ""},     {40, 3720, true, ""},
    {60, 3730, true, ""},     {70, 3220, true, ""},     {80, 3210, true, ""},     {90, 3230, true, ""},
    {100, 6900, true, ""},    {110, 6900, true, ""},    {120, 3610, true, ""},    {130, 6800, true, ""},
    {140, 3235, false, ""},   {170, 3260, false, ""},   {180, 3265, false, ""},
    {200, 1000, false, "Bgm_Stop Shortcut_Destroy Master_ReadForReset Menu_Build(-1)"},
    {210, 3600, false, ""},   {220, -1, false, "Evt_AskTournamentExport(0)"},
    {300, 8210, false, ""},   {400, 9101, false, ""},   {450, 3210, false, ""},   {500, 3212, false, ""},
    {510, 3622, false, ""},   {520, 3632, false, ""},   {999, -1, false, ""},
};

TEST_F(NetLoopTest, EveryReplyCodeLeadsToItsScene) {
  for (const RouteCase& c : kRoutes) {
    SCOPED_TRACE(::testing::Message() << "reply " << c.code);
    // No route leads to 4242, so finding it afterwards proves that the scene was not written.
    SceneState = 4242;
    // The school window is disabled before each reply, so that being enabled afterwards can only
    // come from the reply.
    EnableWindow(school_, FALSE);
    Send(c.code, 0xFFFF);
    EXPECT_EQ(SceneState, c.next == -1 ? 4242 : c.next);
    EXPECT_EQ(IsWindowEnabled(school_) != FALSE, c.enables);
    EXPECT_EQ(TakeCalls(), c.calls);
  }
}

// The reply to a form-change notice goes back to the progress once.
TEST_F(NetLoopTest, AFormChangeNoticesReplyReturnsToTheProgress) {
  FormChangeNoticePending = 1;
  SceneState = 4242;
  EnableWindow(school_, FALSE);
  // With the notice pending, reply 50 leads to 3700 and uses the flag up; the same reply sent
  // again takes its normal way to 3710.
  Send(50, 0xFFFF);
  EXPECT_EQ(SceneState, 3700);
  EXPECT_TRUE(IsWindowEnabled(school_));
  EXPECT_EQ(FormChangeNoticePending, 0);
  Send(50, 0xFFFF);
  EXPECT_EQ(SceneState, 3710);
  // 30 is the scouting notice's own reply: never taken for the progress.
  FormChangeNoticePending = 1;
  Send(30, 0xFFFF);
  EXPECT_EQ(SceneState, 3710);
  FormChangeNoticePending = 0;
}

TEST_F(NetLoopTest, CampAnswersBecomeTheCampState) {
  // The state is the answer plus one, so the four choices give 2 to 5. Reply 110, which carries no
  // choice, sets the remaining value 1.
  for (int answer = 1; answer <= 4; ++answer) {
    Send(100, answer);
    EXPECT_EQ(Game_State().system.camp_state, answer + 1);
  }
  Send(110, 0xFFFF);
  EXPECT_EQ(Game_State().system.camp_state, 1);
}

// Today's cell: April 1 is cell `offset`; a March day counts the eleven
// months April to February (334 days).
TEST_F(NetLoopTest, TodaysCellCountsTheSchoolYearFromApril) {
  // Month and day count from 0, so month 3 is April and day 0 the first. The cell is the offset
  // plus the days since April 1: January 1 with offset 1 gives 275 + 1 = 276, and March 31 with
  // offset 6 gives 334 + 30 + 6 = 370. The 334 days count February with 28.
  const struct {
    int month, day, offset, cell;
  } cases[] = {{3, 0, 0, 0}, {3, 29, 2, 31}, {4, 0, 0, 30}, {0, 0, 1, 276}, {2, 5, 0, 339}, {2, 30, 6, 370}};
  for (const auto& c : cases) {
    DateWord d = 0;
    DateWord_SetMonth(d, static_cast<unsigned>(c.month));
    DateWord_SetDay(d, static_cast<unsigned>(c.day));
    Game_State().system.date = d;
    Game_State().schedule.first_day_offset = static_cast<I8>(c.offset);
    EXPECT_EQ(NetLoop_TodayCell(), c.cell) << c.month << "/" << c.day;
  }
}

// Today's cell depends on both the date and the offset, so the two are set together. Month and day
// count from 0 here too.
void SetToday(int month, int day, int offset) {
  DateWord d = 0;
  DateWord_SetMonth(d, static_cast<unsigned>(month));
  DateWord_SetDay(d, static_cast<unsigned>(day));
  Game_State().system.date = d;
  Game_State().schedule.first_day_offset = static_cast<I8>(offset);
}

TEST_F(NetLoopTest, CancelledPracticeMatchBecomesARestDay) {
  SetToday(4, 3, 0);  // May 4: cell 33
  Game_State().schedule.codes[33] = 6;
  // Tomorrow holds the same code, which shows that cancelling changes today's cell alone.
  Game_State().schedule.codes[34] = 6;
  // The handle is made up; the test only needs a value that is not null, to see it cleared.
  DayNoticeWindow = reinterpret_cast<HWND>(0x77);
  Send(132, 2);
  EXPECT_EQ(Game_State().schedule.codes[33], 7);
  EXPECT_EQ(Game_State().schedule.codes[34], 6);
  EXPECT_EQ(SceneState, 3630);
  EXPECT_EQ(DayNoticeWindow, nullptr);
}

TEST_F(NetLoopTest, NoScheduleNoticeLeavesTheDayWaiting) {
  SceneState = 0;
  // Reply 1 only refreshes the menu commands and leaves the scene as it is.
  Send(132, 1);
  EXPECT_EQ(TakeCalls(), "Menu_RefreshCommands(0,1)");
  EXPECT_EQ(SceneState, 0);
  EXPECT_EQ(ScreenMode, SCREEN_MODE_SEASON);
}

TEST_F(NetLoopTest, GivingUpATournamentDropsItsRemainingDays) {
  SetToday(6, 10, 0);  // July 11: cell 101
  ScheduleRecord& s = Game_State().schedule;
  // Giving up works on the run of equal codes that starts today: cell 101 becomes the rest day 7,
  // cells 102 and 103 become 0, and the different code 12 in cell 104 ends the run.
  s.codes[101] = 10;
  s.codes[102] = 10;
  s.codes[103] = 10;
  s.codes[104] = 12;
  SetPlayMode(PLAY_MODE_TOURNAMENT_DAY);
  Send(132, 3);
  EXPECT_EQ(s.codes[101], 7);
  EXPECT_EQ(s.codes[102], 0);
  EXPECT_EQ(s.codes[103], 0);
  EXPECT_EQ(s.codes[104], 12);
  EXPECT_EQ(System_PlayMode(Game_State().system), static_cast<unsigned>(PLAY_MODE_NONE));
  EXPECT_EQ(ScreenMode, SCREEN_MODE_RUN_DAY);
  EXPECT_EQ(SceneState, 3630);
  EXPECT_EQ(TakeCalls(), "Menu_Build(0) Bgm_Play(8,-1) Gakkou_Create");
}

TEST_F(NetLoopTest, GivingUpAtTheEndOfTheScheduleStopsAtItsLastDay) {
  // Cell 368 (March 29 with April 1 on cell 6) to the last cell 379 hold
  // the same code; the bytes after the last cell are not schedule days.
  SetToday(2, 28, 6);
  ScheduleRecord& s = Game_State().schedule;
  // The offset 6, the 334 days before March and 28 days more make 368, which leaves eleven cells
  // after today.
  ASSERT_EQ(NetLoop_TodayCell(), 368);
  for (int cell = 368; cell < SCHEDULE_CELLS; ++cell) s.codes[cell] = 14;
  // The marks get the same code as the schedule, so a loop that ran on past the last cell would
  // clear them and be noticed.
  s.marks[0] = 14;
  s.marks[1] = 14;
  Send(132, 3);
  EXPECT_EQ(s.codes[368], 7);
  for (int cell = 369; cell < SCHEDULE_CELLS; ++cell) EXPECT_EQ(s.codes[cell], 0) << cell;
  EXPECT_EQ(s.marks[0], 14);
  EXPECT_EQ(s.marks[1], 14);
}

// The exit and back-to-title questions act on their own OK only: the OK of
// another notice leaves the game running.
TEST_F(NetLoopTest, PendingExitActsOnlyOnTheQuestionsOwnOk) {
  // Each case pairs a pending action with the reply that arrives, and only a matching pair may
  // act. The case that ends the program has to stay last, since it destroys the windows the others
  // need.
  const struct {
    std::uint8_t pending;
    int reply;
    bool ends;
    bool to_title;
  } cases[] = {
      {EXIT_ACTION_QUIT, 1, false, false},
      {EXIT_ACTION_QUIT, 210, false, false},
      {EXIT_ACTION_TITLE, REPLY_CONFIRM_BACK_TO_TITLE, false, true},
      {EXIT_ACTION_TITLE, 2, false, false},
      {EXIT_ACTION_NONE, REPLY_CONFIRM_EXIT, false, false},
      {EXIT_ACTION_QUIT, REPLY_CONFIRM_EXIT, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pending " << int(c.pending) << " reply " << c.reply);
    PendingExitAction = c.pending;
    SceneState = 4242;
    // The OK is always the same command 132; the notice it belongs to is known only by the high
    // word.
    Send(132, c.reply);
    EXPECT_EQ(IsWindow(main_) == FALSE, c.ends);
    EXPECT_EQ(SceneState == 1000, c.to_title);
    if (c.to_title) {
      EXPECT_EQ(PendingExitAction, EXIT_ACTION_NONE);
    }
    if (!IsWindow(main_)) break;
  }
}

TEST_F(NetLoopTest, CancelOfAQuestionClearsThePendingExit) {
  // On the top menu, Cancel has to make the menu window usable again, so it starts out disabled.
  HWND top = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Holder(HOLDER_TOPMENU).frame = top;
  EnableWindow(top, FALSE);
  ScreenMode = SCREEN_MODE_TOP_MENU;
  PendingExitAction = EXIT_ACTION_QUIT;
  Send(133, REPLY_CONFIRM_EXIT);
  EXPECT_TRUE(IsWindowEnabled(top));
  EXPECT_EQ(PendingExitAction, EXIT_ACTION_NONE);
  EXPECT_EQ(TakeCalls(), "");

  // During the season, Cancel enables the menu commands instead and still follows the notice's own
  // reply, here 210 to scene 3600.
  ScreenMode = SCREEN_MODE_SEASON;
  PendingExitAction = EXIT_ACTION_TITLE;
  SceneState = 4242;
  Send(133, 210);
  EXPECT_EQ(TakeCalls(), "Menu_EnableCommands(0)");
  EXPECT_EQ(PendingExitAction, EXIT_ACTION_NONE);
  EXPECT_EQ(SceneState, 3600);
}

// The quit command asks its question in the message window; Cancel clears
// the pending end, OK ends the program.
TEST_F(NetLoopTest, QuitCommandAsksAndItsOkDestroysTheMainFrame) {
  // The installed table is copied and only the exit question is replaced by the real function, so
  // the other calls are still recorded.
  SceneCalls calls = Scene_Calls();
  calls.Sys_ConfirmExit = &Sys_ConfirmExit;
  Scene_InstallCalls(calls);
  Menu_Command(main_, CMD_QUIT_GAME, 0);
  EXPECT_EQ(PendingExitAction, EXIT_ACTION_QUIT);
  // The answer goes straight to the router, as if Cancel had been pressed in the question's
  // window.
  SendMessageA(NetLoopHolder.frame, WM_COMMAND, MAKEWPARAM(133, REPLY_CONFIRM_EXIT), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(IsWindow(main_));
  EXPECT_EQ(PendingExitAction, EXIT_ACTION_NONE);

  // Cancel cleared the pending action, so the command has to set it again before an OK can end the
  // program.
  Menu_Command(main_, CMD_QUIT_GAME, 0);
  EXPECT_EQ(PendingExitAction, EXIT_ACTION_QUIT);
  SendMessageA(NetLoopHolder.frame, WM_COMMAND, MAKEWPARAM(132, REPLY_CONFIRM_EXIT), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(main_));
}

TEST_F(NetLoopTest, InternetModeStartsAndEnds) {
  NetCtx.link_connected[NET_LINK_PEER] = 1;
  NetCtx.mode = NET_MODE_CLOSING_LOBBY;
  // The last parameter chooses the step: 2 starts the internet mode, while 3 and 1 end it.
  // Starting drops the peer link that was still marked as connected and asks for a record
  // exchange.
  SendMessageA(loop_, NETLOOP_MSG_INTERNET_MODE, 0, 2);
  EXPECT_EQ(TakeCalls(), "Net_PrepareUserRecord Net_CreateSocketWindow(1)");
  EXPECT_EQ(NetCtx.link_connected[NET_LINK_PEER], 0);
  EXPECT_EQ(NetCtx.mode, NET_MODE_INFO);
  EXPECT_EQ(NetCtx.record_exchange, 1);
  EXPECT_STREQ(NetCtx.page_name, "zrn.html");

  // The log is emptied first so that the one box counted below belongs to the ending with 3.
  platform::Headless_ClearMessageBoxLog();
  ActiveMatchKind = 7;
  SendMessageA(loop_, NETLOOP_MSG_INTERNET_MODE, 0, 3);
  EXPECT_EQ(TakeCalls(), "Net_CreateSocketWindow(0)");
  EXPECT_EQ(ActiveMatchKind, 0);
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);

  NetCtx.mode = NET_MODE_LOBBY;
  // Ending with 1 from the lobby also returns to the title, with the same calls as reply code 200
  // and a sound before them.
  SendMessageA(loop_, NETLOOP_MSG_INTERNET_MODE, 0, 1);
  EXPECT_EQ(TakeCalls(),
            "Net_CreateSocketWindow(0) Snd_PlaySe(1) Bgm_Stop Shortcut_Destroy Master_ReadForReset Menu_Build(-1)");
  EXPECT_EQ(SceneState, 1000);

  NetCtx.mode = NET_MODE_PEER;  // the lobby was entered from a match: stay
  SceneState = 4242;
  SendMessageA(loop_, NETLOOP_MSG_INTERNET_MODE, 0, 1);
  EXPECT_EQ(TakeCalls(), "Net_CreateSocketWindow(0)");
  EXPECT_EQ(SceneState, 4242);
}

}  // namespace
