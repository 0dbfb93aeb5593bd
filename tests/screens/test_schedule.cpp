// The schedule screen and the budget meeting drawn with the forged art:
// plans by buttons and clicks, OK and Cancel, the refusals as one-line
// conversations given back on 132, the calendar driver's day (its order,
// the dismissal that closes the screen under the tick, the stop), and the
// meeting's script.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/pixel_surface.h"
#include "media/picture.h"
#include "media/portrait.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/commands/conv.h"
#include "screens/planning/budget.h"
#include "screens/planning/schedule.h"
#include "season/calendar/calendar.h"
#include "season/calendar/other_schools.h"
#include "tools/forge/art/art_resources.h"

namespace {

// The base window lives in slot 1 of the holder block; SetUp creates it and TearDown clears the
// slot.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// The one log that both the host and the recorded day steps append to, so the order between them
// can be checked too.
std::vector<std::string> g_calls;

// Logs the screens asked for and opens none of them. OpenScreen answers -1, as a screen that
// failed to open would, and scene requests go straight into SceneState where a test can read them.
class PlanHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return BaseWnd(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int OpenScreen(ScreenId screen, int) override {
    g_calls.push_back("open " + std::to_string(screen.value));
    return -1;
  }
  void CloseScreen(ScreenId screen) override { g_calls.push_back("close " + std::to_string(screen.value)); }
  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override { SceneState = scene; }
};

// Month, day and weekday all count from 0, with Sunday as weekday 0: Date(3, 0, 0) is Sunday,
// April 1.
DateWord Date(int month, int day, int weekday) {
  DateWord d = 0;
  DateWord_SetMonth(d, static_cast<unsigned>(month));
  DateWord_SetDay(d, static_cast<unsigned>(day));
  DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
  return d;
}

// ---- Recorded day steps ----------------------------------------------------------------

int g_run_result = 0;
// The event code that SpecialDay answers; a test sets it before a tick to choose what the driver
// does after the day.
int g_special = 0;
int g_form_calls = 0;
// When set, RunToday closes this frame in the middle of the tick, which is how a dismissal reaches
// the driver.
HWND g_close_on_run = nullptr;

void Call(const std::string& what) { g_calls.push_back(what); }

int RunToday(SystemRecord*, int advance) {
  Call("run(" + std::to_string(advance) + ")");
  if (g_close_on_run) Frame_Close(g_close_on_run);
  return g_run_result;
}
int FormChanges(HWND, SchoolRecord*) {
  Call("form");
  // Starting from 0 this answers 1, 1, 0, so the driver asks three times. A test that presets the
  // counter to 2 gets a single call.
  return ++g_form_calls < 3 ? 1 : 0;
}
int Scouting(HWND) {
  Call("scouting");
  return -1;  // a notice that failed: nothing more
}
int Recruit(HWND) {
  Call("recruit");
  return 0;
}
int Recovery(HWND, int kind) {
  // Kept across calls and not reset by SetUp, so kind 1 answers 2 once in the whole run; that
  // answer makes the driver call the same kind again.
  static int again = 0;
  Call("recovery" + std::to_string(kind));
  return kind == 1 && again++ == 0 ? 2 : 0;
}
// The date one day on (inside a month).
void AdvanceDay(SystemRecord* system) {
  Call("advance");
  DateWord d = system->date;
  DateWord_SetDay(d, DateWord_Day(d) + 1);
  DateWord_SetWeekday(d, (DateWord_Weekday(d) + 1) % 7);
  system->date = d;
  // The date has already moved on here, so the index less one is the day just played. Adding 14
  // marks it as played: practice 1 becomes 15.
  Game_State().schedule.codes[Cal_DayOfSchoolYear() - 1] += 14;
}
int ObVisit(HWND, SystemRecord*, SchoolRecord*, DirectorRecord*) {
  Call("ob");
  return 0;
}
int SpecialDay(HWND) {
  Call("special");
  return g_special;
}
void Budget(SchoolRecord*, int silent) { Call("budget(" + std::to_string(silent) + ")"); }
void Graduate(SchoolRecord*, PlayerRecord*, ManagerRecord*, PlayerRecord*, int mode) {
  Call("graduate(" + std::to_string(mode) + ")");
}
int Update(int folder, int mode) {
  Call("update(" + std::to_string(folder) + "," + std::to_string(mode) + ")");
  return 0;
}
int NewMembers(WindowHolder*, HWND, int flag) {
  Call("newbuin(" + std::to_string(flag) + ")");
  return -1;
}
int SummerNational() {
  Call("national");
  return 0;
}

// Hands the driver recording functions, so a tick shows its order of calls without running the
// real season code.
ScheduleDaySteps Recorded() {
  ScheduleDaySteps s;
  s.run_today = &RunToday;
  s.form_changes = &FormChanges;
  s.finish_scouting = &Scouting;
  s.finish_recruit_search = &Recruit;
  s.recovery_step = &Recovery;
  s.advance_day = &AdvanceDay;
  s.ob_visit = &ObVisit;
  s.special_day = &SpecialDay;
  s.budget_meeting = &Budget;
  s.graduate_seniors = &Graduate;
  s.update_other_schools = &Update;
  s.new_members = &NewMembers;
  s.create_summer_national = &SummerNational;
  return s;
}

// Returns the log as one line and empties it, so each call covers what happened since the one
// before. A bare call just throws the log away.
std::string Joined() {
  std::string out;
  for (const std::string& c : g_calls) out += (out.empty() ? "" : " ") + c;
  g_calls.clear();
  return out;
}

// Builds a main frame with the base window inside it, dated April 1 with 18 players, and leaves
// the schedule screen closed until a test calls Open.
class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    Frame_ResetState();
    ArtResources_Register();
    g_calls.clear();
    g_run_result = 0;
    g_special = 0;
    g_form_calls = 0;
    g_close_on_run = nullptr;
    AdvanceModeFlag = 0;
    // Set before the first picture is loaded, as pictures are found under this directory.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    // The old host is kept so that TearDown can put it back; host_ goes away with the fixture and
    // must not stay installed.
    previous_host_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // Success is non-zero here, unlike the neighbouring registrations, which answer 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Schedule_Register(), 0);
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    SceneState = SCENE_WAIT;
    Holder(HOLDER_SCHEDULE) = WindowHolder{};
    GameState& g = Game_State();
    System_SetBalloonsOff(g.system, 1);
    g.system.date = Date(3, 0, 0);  // April 1 of year 0, a Sunday
    g.schedule.first_day_offset = 0;
    // The marks are built from the schedule, so the offset of the first day has to be in place
    // before this call.
    Cal_BuildDayMarks(g.schedule);
    // Six in each year make 18 players, enough for the intra-squad game and the practice match to
    // be offered.
    g.school.first_years = 6;
    g.school.second_years = 6;
    g.school.third_years = 6;
  }
  void TearDown() override {
    // A test may stop with a message window still open. It goes first, and its holder is cleared
    // so that the next test does not find a dead handle.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_SCHEDULE) = WindowHolder{};
    NetLoopHolder = WindowHolder{};
    AdvanceModeFlag = 0;
    // The host goes back after the windows are destroyed, so anything they still ask for while
    // closing reaches host_.
    Screen_InstallHost(previous_host_);
    // The budget test points Portraits at its own local pictures, which no longer exist by now.
    Portraits = PortraitResources{};
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  WindowHolder& H() { return Holder(HOLDER_SCHEDULE); }
  HWND Client() { return H().client; }
  // Valid only while the screen is open, because the state is reached through its client window.
  ScheduleState& S() { return *Schedule_StateOf(Client()); }

  void Open() {
    // A failed ASSERT leaves this helper but not the calling test, which then goes on without a
    // screen.
    ASSERT_EQ(Schedule_Create(&H(), BaseWnd()), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  // Sends the command straight to the client, so it arrives whether or not the button is enabled
  // or visible.
  void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  // Goes through move, press and release at a point inside the cell, with the key flags in each
  // message; MK_SHIFT extends the selection from the earlier click.
  void Click(int cell, WPARAM keys = 0) {
    const int x = Schedule_CellX(cell) + 30, y = Schedule_CellY(cell) + 10;
    SendMessageA(Client(), WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONUP, keys, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  bool Visible(int id) { return IsWindowVisible(GetDlgItem(Client(), id)) != 0; }
  // Reads the icon window's own disabled flag, so the id must belong to an icon button of the open
  // screen.
  bool Enabled(int id) { return IconWnd_GetRecord(GetDlgItem(Client(), id))->disabled == 0; }

  void ExpectGolden(const char* name) {
    platform::Headless_RunUntilIdle();
    // The crop has the position and size given to Frame_Create in SetUp, 802 by 617 at 112, 84; if
    // one changes, the other must follow.
    const platform::Image shot =
        platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
    const platform::GoldenResult result =
        platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

  PlanHost host_;

 private:
  ScreenHost* previous_host_ = nullptr;
};

// Each plan is written to the selected days at once, and OK merely closes the screen over the
// codes already there. As April 1 is a Sunday and the offset is 0, cell numbers and day indexes
// are the same in April.
TEST_F(ScheduleTest, PlansByButtonsAndShiftClicksKeptByOk) {
  GameState& g = Game_State();
  Open();
  EXPECT_EQ(GetDlgCtrlID(H().frame), SCHEDULE_FRAME_ID);
  EXPECT_EQ(GetDlgCtrlID(Client()), SCHEDULE_CLIENT_ID);
  EXPECT_FALSE(Visible(SCHEDULE_CMD_STOP));
  EXPECT_FALSE(Enabled(SCHEDULE_CMD_INDOOR));      // no indoor hall
  EXPECT_TRUE(Enabled(SCHEDULE_CMD_INTRA_SQUAD));  // 18 players
  EXPECT_TRUE(Enabled(SCHEDULE_CMD_PRACTICE_MATCH));  // a Sunday
  // Practice 1 three times from April 1, then a Shift run of practice 3.
  for (int i = 0; i < 3; ++i) Command(SCHEDULE_CMD_PRACTICE_1);
  Click(8);
  // Shift selects everything from cell 8 to cell 12, so one command writes code 3 to five days.
  Click(12, MK_SHIFT);
  EXPECT_FALSE(Enabled(SCHEDULE_CMD_PRACTICE_MATCH));  // several days
  Command(SCHEDULE_CMD_PRACTICE_3);
  Click(14);
  Command(SCHEDULE_CMD_REST);
  Click(17);
  Command(SCHEDULE_CMD_INTRA_SQUAD);
  Click(22);
  // This last selection gets no command; it is there for the picture, and the codes checked below
  // stop at day 17.
  Click(25, MK_SHIFT);
  const int want[] = {1, 1, 1, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 0, 7, 0, 0, 5};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(g.schedule.codes[i], want[i]) << i;
  ExpectGolden("schedule-april");
  Command(SCHEDULE_CMD_OK);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(g.schedule.codes[9], 3);
}

TEST_F(ScheduleTest, CancelPutsBackEveryCodeAndTheNextYearIsRefused) {
  GameState& g = Game_State();
  // A copy of the whole record from before the screen opens, to compare with after Cancel.
  const auto before = std::make_unique<ScheduleRecord>(g.schedule);
  Open();
  Click(3);
  Click(6, MK_SHIFT);
  Command(SCHEDULE_CMD_PRACTICE_2);
  // The plan is already in the game's schedule while the screen is open, so Cancel has to write
  // the old codes back rather than just drop the changes.
  EXPECT_EQ(g.schedule.codes[5], 2);
  Command(SCHEDULE_CMD_CANCEL);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(std::memcmp(g.schedule.codes, before->codes, sizeof before->codes), 0);
}

// A refusal disables the client and shows one line; the reply sent by hand then enables it again.
// The order of the checks matters as well: the number of players is looked at before the day.
TEST_F(ScheduleTest, RefusalsAreConversationsThatGiveTheScreenBackOn132) {
  GameState& g = Game_State();
  g.school.first_years = 5;
  g.school.second_years = 5;
  g.school.third_years = 5;  // 15 players, none able to play in this empty team anyway
  Open();
  const struct {
    const char* what;
    void (*arrange)();
    const char* text;
  } cases[] = {
      {"too few players", [] {}, "試合に出場できる選手が足りません。"},
  };
  for (const auto& c : cases) {
    c.arrange();
    Command(SCHEDULE_CMD_PRACTICE_MATCH);
    EXPECT_EQ(S().message_shown, 1) << c.what;
    EXPECT_FALSE(IsWindowEnabled(Client())) << c.what;
    const ScriptEntry first = ConvRequest.script[0];
    EXPECT_EQ(cp932::ToUtf8(first.text), c.text) << c.what;
    EXPECT_EQ(first.left, 8);
    EXPECT_EQ(first.background, 3);
    EXPECT_EQ(ConvRequest.owner, Client());
    EXPECT_EQ(ConvRequest.reply_id, CONV_REPLY);
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(CONV_REPLY, MSGWND_REPLY_END), 0);
    EXPECT_EQ(S().message_shown, 0) << c.what;
    EXPECT_TRUE(IsWindowEnabled(Client())) << c.what;
    EXPECT_NE(H().frame, nullptr) << c.what;  // the screen stays
  }
  // A fixed day and the next school year.
  g.schedule.codes[30] = 10;
  // The cursor is set directly, which spares the test from turning to the page of that month.
  S().plan.cursor = 30;
  Command(SCHEDULE_CMD_PRACTICE_MATCH);
  // 15 players are too few whatever the day.
  EXPECT_EQ(cp932::ToUtf8(ConvRequest.script[0].text), "試合に出場できる選手が足りません。");
  SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(CONV_REPLY, MSGWND_REPLY_END), 0);
  // With 18 players the first check passes, so the same command now reaches the refusal of the day
  // itself.
  g.school.first_years = 6;
  g.school.second_years = 6;
  g.school.third_years = 6;
  Command(SCHEDULE_CMD_PRACTICE_MATCH);
  EXPECT_EQ(cp932::ToUtf8(ConvRequest.script[0].text), "その日は練習試合を設定することができません。");
  SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(CONV_REPLY, MSGWND_REPLY_END), 0);
  // An application that does not open: the screen shows again.
  S().plan.cursor = 6;
  Command(SCHEDULE_CMD_PRACTICE_MATCH);
  // The log has not been read since SetUp, so this also shows that the refusals before it opened
  // no screen.
  EXPECT_EQ(Joined(), "open " + std::to_string(SCREEN_MATCH_APPLICATION));
  EXPECT_TRUE(IsWindowVisible(H().frame));
  EXPECT_TRUE(IsWindowEnabled(H().frame));
  // A day of the next school year.
  Schedule_ClickMonth(S().plan, g.schedule, Schedule_TodayOf(S().plan.tables, g.system.date), 11);
  // Cell 40 on the last month's page lies past the end of the school year, so the plan is refused
  // instead of being written beyond it.
  S().plan.selection.cells[0] = 40;
  Command(SCHEDULE_CMD_PRACTICE_1);
  EXPECT_EQ(cp932::ToUtf8(ConvRequest.script[0].text), "来年度の日程は設定できません。");
  EXPECT_EQ(S().message_shown, 1);
  // The practice match chosen by the application is stored with its school.
  SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(CONV_REPLY, MSGWND_REPLY_END), 0);
  Schedule_ClickMonth(S().plan, g.schedule, Schedule_TodayOf(S().plan.tables, g.system.date), 0);
  S().plan.selection.cells[0] = 13;
  // Stands in for the choice the application screen would make before it sends the command below.
  S().opponent = 4;
  Command(SCHEDULE_CMD_MATCH_CHOSEN);
  EXPECT_EQ(g.schedule.codes[13], 506);
}

// Each Schedule_OnTimer call plays one day. The steps repeat while they ask for it, the date
// advances after recovery, and the special event comes after that, so it belongs to the new day.
TEST_F(ScheduleTest, TheDriverPlaysADayInItsOrderAndStopsWhereTheDirectorIsNeeded) {
  GameState& g = Game_State();
  // Gives the first ten days a plan, so that the driver has days to play and the button is
  // enabled.
  for (int i = 0; i < 10; ++i) g.schedule.codes[i] = 1;
  Open();
  ASSERT_TRUE(Enabled(SCHEDULE_CMD_ADVANCE));
  Command(SCHEDULE_CMD_ADVANCE);
  EXPECT_EQ(AdvanceModeFlag, 1);
  EXPECT_EQ(Joined(), "close " + std::to_string(CMD_GAKKOU));
  EXPECT_TRUE(Visible(SCHEDULE_CMD_STOP));
  EXPECT_FALSE(Visible(SCHEDULE_CMD_PRACTICE_1));
  EXPECT_FALSE(Enabled(SCHEDULE_CMD_OK));
  EXPECT_FALSE(Enabled(SCHEDULE_CMD_CANCEL));
  ExpectGolden("schedule-advance");

  const ScheduleDaySteps steps = Recorded();
  g_special = 2;
  // The tick is called directly with the recording steps. Form changes run until they answer 0,
  // recovery 1 runs twice because of its first answer, and event 2 leads to the silent budget
  // meeting.
  Schedule_OnTimer(Client(), steps);
  EXPECT_EQ(Joined(),
            "run(1) form form form scouting recruit recovery0 recovery1 recovery1 recovery2 advance ob special "
            "budget(1)");
  EXPECT_EQ(DateWord_Day(g.system.date), 1u);
  // Code 1 plus 14. The copy is what Cancel restores, so a played day has to reach it or Cancel
  // would turn it back into a plan.
  EXPECT_EQ(S().plan.copy[0], 15);  // the played day follows into the copy
  EXPECT_EQ(S().plan.cursor, 1);
  EXPECT_EQ(AdvanceModeFlag, 1);
  // The other days' events.
  const struct {
    int code;
    const char* calls;
  } events[] = {
      {7, "graduate(0)"},
      {10, "update(5,1) update(5,2) newbuin(1)"},
      {96, "national"},
      {31, ""},
  };
  for (const auto& e : events) {
    g_special = e.code;
    // The next call makes the counter 3 and answers 0, so each of these days has one form step.
    g_form_calls = 2;
    Schedule_OnTimer(Client(), steps);
    const std::string calls = Joined();
    // Skips the word special, which is seven letters long, and leaves the calls that the event
    // itself caused, with their leading space.
    const std::string tail = calls.substr(calls.find("special") + 7);
    EXPECT_EQ(tail, std::string(*e.calls ? " " : "") + e.calls) << e.code;
  }
  EXPECT_EQ(g.tournament_info.reserved_100, 1);
  // While the other schools are updated no day is played.
  OtherSchoolsUpdating = 1;
  Schedule_OnTimer(Client(), steps);
  EXPECT_EQ(Joined(), "");
  OtherSchoolsUpdating = 0;
  // April 7 is a practice match: the driver stops on its day.
  g.schedule.codes[6] = 106;
  g_special = 0;
  // Any scene other than SCENE_WAIT will do, so that the stop can be seen to put the waiting scene
  // back.
  SceneState = 3300;
  Schedule_OnTimer(Client(), steps);
  EXPECT_EQ(DateWord_Day(g.system.date), 6u);
  EXPECT_EQ(AdvanceModeFlag, 0);
  EXPECT_EQ(S().advance, 0);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  EXPECT_FALSE(Enabled(SCHEDULE_CMD_ADVANCE));
  EXPECT_TRUE(Enabled(SCHEDULE_CMD_OK));
  EXPECT_TRUE(Visible(SCHEDULE_CMD_PRACTICE_1));
  EXPECT_FALSE(Visible(SCHEDULE_CMD_STOP));
  EXPECT_NE(Joined().find("open " + std::to_string(CMD_GAKKOU)), std::string::npos);
  // Cancel keeps the played days.
  Command(SCHEDULE_CMD_CANCEL);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.schedule.codes[i], 15) << i;
  // The 106 was written straight into the schedule after the copy was taken, so Cancel brings back
  // the plan of 1 for that day.
  EXPECT_EQ(g.schedule.codes[6], 1);  // the match came behind the screen's back
}

// After the run step closes the frame, the screen's state must not be used again, so no later step
// may run and the log holds run(1) alone.
TEST_F(ScheduleTest, ADismissalClosesTheScreenUnderTheTickWhichTouchesNothing) {
  Game_State().schedule.codes[0] = 1;
  Game_State().schedule.codes[1] = 1;
  Open();
  Command(SCHEDULE_CMD_ADVANCE);
  Joined();
  g_run_result = 255;
  g_close_on_run = H().frame;
  // Kept in a local because the holder is cleared when the screen closes, and the dead handle is
  // still needed for the check.
  HWND client = Client();
  Schedule_OnTimer(client, Recorded());
  EXPECT_EQ(Joined(), "run(1)");
  EXPECT_FALSE(IsWindow(client));
  EXPECT_EQ(H().frame, nullptr);
}

TEST_F(ScheduleTest, TheInvitationalDaysFollowIntoTheCopy) {
  GameState& g = Game_State();
  // Day index 339 counted from April 1 is March 6, a Wednesday, so the three codes below plan the
  // current day and the two after it.
  g.system.date = Date(2, 5, 3);  // March 6
  g.schedule.codes[339] = 1;
  g.schedule.codes[340] = 1;
  g.schedule.codes[341] = 1;
  Open();
  Command(SCHEDULE_CMD_ADVANCE);
  Joined();
  // The day's event writes the invitational's codes as Cal_RunSpecialDay does.
  const int first = Cal_SchoolDayOfNthWeekday(g.system, 3, 3, 4);
  // The recorded special day step writes nothing, so the test places the eleven codes itself
  // before the tick.
  for (int i = 0; i < 11; ++i) g.schedule.codes[first + i] = 14;
  g_special = 97;
  Schedule_OnTimer(Client(), Recorded());
  for (int i = 0; i < 11; ++i) {
    // Without this the copy would still hold the old codes, and Cancel would wipe out the
    // invitational days.
    EXPECT_EQ(S().plan.copy[first + i], 14) << i;
    EXPECT_EQ(g.schedule.marks[first + i], 9) << i;
  }
}

TEST_F(ScheduleTest, TheBudgetMeetingAddsTheGrantAndShowsItsScript) {
  // The shared pictures the message window draws with.
  std::unique_ptr<Picture[]> parts(new Picture[PORTRAIT_PICTURE_COUNT]);
  for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
    ASSERT_EQ(Pict_Load(parts[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
    Portraits.pictures[i] = &parts[i];
  }
  PixelSurface work;
  ASSERT_EQ(Surf_Alloc(work, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
  Portraits.work = &work;
  GameState& g = Game_State();
  Portraits.uniform_word = reinterpret_cast<const std::uint8_t*>(&g.system.uniform_word);
  Picture push;
  ASSERT_EQ(Pict_Load(push, "system\\Push01.v12", nullptr), 0);
  MsgWndPushMarker = &push;
  g.school.reputation = 300;
  g.school.budget = 20;
  HWND loop = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  NetLoopHolder = WindowHolder{loop, nullptr};
  // With 1 the meeting adds the grant and opens no window; with 0 it adds the grant again and
  // shows the conversation. The budget therefore goes from 20 to 110 and then to 200.
  Budget_EvaluationMeeting(&g.school, 1);
  EXPECT_EQ(g.school.budget, 20 + 90);
  EXPECT_EQ(MsgWndHolder.frame, nullptr);  // silent
  Budget_EvaluationMeeting(&g.school, 0);
  EXPECT_EQ(g.school.budget, 20 + 180);
  EXPECT_EQ(cp932::ToUtf8(Budget_MeetingLine(0)), "－部活動評価会－");
  // The 90 added to the budget reads as 90万円 in the text, so the budget counts in units of 10,000
  // yen.
  EXPECT_EQ(cp932::ToUtf8(Budget_MeetingLine(2)), "野球部には、もう少し頑張ってもらわないといけませんね\n今年は90万円です。");
  EXPECT_EQ(cp932::ToUtf8(Budget_MeetingLine(3)), "善処いたします。");
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  // On to the principal's line.
  for (int i = 0; i < 2; ++i) {
    POINT pt{200, 120};
    // The click is given in screen coordinates, while the point was chosen inside the client area.
    ClientToScreen(MsgWndHolder.client, &pt);
    platform::Headless_Click(pt.x, pt.y);
    platform::Headless_RunUntilIdle();
  }
  ExpectGolden("budget-meeting");
  DestroyWindow(MsgWndHolder.frame);
  MsgWndHolder = WindowHolder{};
  // The marker points at the local picture push and has to be cleared before that goes out of
  // scope.
  MsgWndPushMarker = nullptr;
  DestroyWindow(loop);
}

}  // namespace
