// The talent search and the scouting screens on the main frame, drawn with
// the forged art and worked with the pointer: the two command buttons (the
// recruit button off with an empty list), the heading over a manager under
// the pointer, the student card, the steps back, the commits and the day's
// command; the scouting screen's school grid and panel, the displaced
// scout and the dispatch on its copy of the managers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/scroll_bar.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "screens/commands/chousa.h"
#include "screens/commands/jinzai.h"
#include "tests/screens/making_desktop.h"
#include "tests/screens/list_art.h"

namespace {

const char* const kManagerNames[4] = {"春野", "夏目", "秋山", "冬木"};
const char* const kStudentNames[3] = {"間宮", "野口", "森田"};
// The school count includes the player's own school 2, so the scouting grid shows kSchools - 1 = 5
// rows.
constexpr int kPrefecture = 12, kOwnSchool = 2, kSchools = 6;

// The fixture fills the one global game state, and each test then opens a screen on it. The
// screens receive pointers into that state, so a test reads the outcome of a commit straight from
// Game_State(). Window handles and picture sets are globals as well, which is why TearDown empties
// them one by one.
class ErrandScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR, nullptr);
    // This registration reports success with a nonzero value, while the four after it report
    // success with 0.
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Jinzai_Register(), 0);
    ASSERT_EQ(Chousa_Register(), 0);
    // A fatal assertion inside Load would only return from Load. The wrapper makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    g.system.screen_flags[24] = 1;  // both explained before
    g.system.screen_flags[27] = 1;
    g.school.prefecture = kPrefecture;
    g.school.school = kOwnSchool;
    g.school.first_years = 10;
    g.school.manager_count = 4;
    for (int i = 0; i < 4; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      // Byte 0 holds the index in its low bits, and bit 5 is set for the even managers, giving
      // 0x20, 0x01, 0x22 and 0x03. Bit 5 is the one that selects between the two sets of
      // acceptance lines.
      Rec_SetU8(m, 0, static_cast<U8>(i | (i % 2 == 0 ? 0x20 : 0)));
      const std::string sj = cp932::FromUtf8(kManagerNames[i]);
      std::memcpy(m.family_name, sj.data(), sj.size());
      Rec_SetU8(m, 37, static_cast<U8>(i % 3));
      Rec_SetU8(m, 42, 12);
      Rec_SetU8(m, 45, 12);
      // 255 in bytes 51 and 52 means no target school; the commits write the same value when they
      // end a scouting errand.
      Rec_SetU8(m, 51, 255);
      Rec_SetU8(m, 52, 255);
    }
    // Manager 1 scouts school 4 with five days done; manager 3 is absent.
    Rec_SetU8(g.managers[1], 50, 0x10);
    // Bytes 51 to 53 hold the target's prefecture, its school number and the days done. Byte 50
    // above carries the task from bit 4 up, so 0x10 is task 1, scouting.
    Rec_SetU8(g.managers[1], 51, kPrefecture);
    Rec_SetU8(g.managers[1], 52, 4);
    Rec_SetU8(g.managers[1], 53, 5);
    // The low five bits of byte 55 are the absence count, so 1 is enough to drop manager 3 from
    // the grids and leave three rows.
    Rec_SetU8(g.managers[3], 55, 0x01);
    for (int i = 0; i < 3; ++i) {
      // The students sit in slots 36 to 38, inside the slots 0 to 55 that the recruiting list
      // looks through. Byte 0 is the slot plus one, here 37, 38 and 39, and it is this number that
      // a recruiting errand stores.
      PlayerRecord& p = g.kounai[static_cast<std::size_t>(36 + i)];
      Rec_SetU8(p, 0, static_cast<U8>(37 + i));
      const std::string sj = cp932::FromUtf8(kStudentNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      // A 1 in byte 77 puts the student on the recruiting list, as long as byte 78 stays 0.
      Rec_SetU8(p, 77, 1);
      Player_SetYear(p, static_cast<unsigned>(i));
      p.experience = static_cast<U16>(10 * i);
    }
    g.prefectures[kPrefecture].school_count = kSchools;
    const char* const schools[kSchools] = {"北山高校", "南川高校", "自校", "東野高校", "西浜高校", "中央高校"};
    for (int n = 0; n < kSchools; ++n) {
      SchoolRecord& s = g.school_db[kPrefecture][static_cast<std::size_t>(n)];
      // The school number equals its index in the table, so a test can name a school by its
      // position.
      s.school = static_cast<U8>(n);
      s.prefecture = kPrefecture;
      const std::string sj = cp932::FromUtf8(schools[n]);
      std::memcpy(s.name, sj.data(), sj.size());
    }
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    // A test may end while a line is still showing, so the message window is destroyed before its
    // holder is cleared and the handle lost.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    Holder(HOLDER_JINZAI) = WindowHolder{};
    Holder(HOLDER_CHOUSA) = WindowHolder{};
    // These picture sets are globals too. Emptying them keeps the next test from drawing with art
    // that art_.Free() releases below.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
  }

  // Returns the result of the creation, 0 on success, after the message queue has run dry, so the
  // tests find the screen fully built.
  static int OpenJinzai() {
    GameState& g = Game_State();
    const int r =
        Jinzai_Create(&Holder(HOLDER_JINZAI), MakingTest_BaseWindow(), g.team.data(), &g.school, g.managers.data());
    platform::Headless_RunUntilIdle();
    return r;
  }
  // Works like OpenJinzai, but also hands over the school and prefecture tables from which the
  // school grid is filled.
  static int OpenChousa() {
    GameState& g = Game_State();
    const int r = Chousa_Create(&Holder(HOLDER_CHOUSA), MakingTest_BaseWindow(), &g.school, g.managers.data(),
                                &g.school_db, &g.prefectures);
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND JClient() { return Holder(HOLDER_JINZAI).client; }
  // The state is looked up again on every call, so a grid that was rebuilt is seen at once. It
  // must not be called after the screen has closed; the tests check JClient() for null instead.
  static JinzaiState& J() { return *Jinzai_StateOf(JClient()); }
  static HWND CClient() { return Holder(HOLDER_CHOUSA).client; }
  static ChousaState& C() { return *Chousa_StateOf(CClient()); }
  // Gives the screen position of the middle of a row, counted from 0 at the top of the visible
  // area. Row 1 lies one and a half row heights below that top. The list is taken to be
  // unscrolled.
  static POINT Row(HWND grid, int row) {
    PvlistState st;
    Pvlist_GetState(grid, &st);
    POINT p{st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(grid, &p);
    return p;
  }
  static int Rows(HWND grid) {
    int n = 0;
    Pvlist_GetRowCount(grid, &n);
    return n;
  }
  static void Point(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  // The pointer is moved and the queue drained before the press, so the screen has already handled
  // the hover when the click arrives.
  static void Click(POINT p) {
    Point(p);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void ClickIn(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    Click(p);
  }
  // Clicks past the message window's line, until the window is gone.
  static void PastTheLine() {
    // A failed assertion here returns from this helper only, and the test itself goes on.
    ASSERT_TRUE(MsgWndHolder.client && IsWindow(MsgWndHolder.client));
    // The number of clicks differs with the line, so the loop watches for the window to go. The
    // limit of five keeps a window that never closes from hanging the run; the checks after the
    // call must then notice it.
    for (int i = 0; i < 5 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++i) {
      ClickIn(MsgWndHolder.client, 200, 120);
    }
  }
  static void Command(HWND client, int id) {
    // The message goes straight to the client, so it arrives whether or not the button is visible
    // or enabled. The tests therefore check the button's state separately.
    SendMessageA(client, WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  ListArt art_;
};

TEST_F(ErrandScreens, TheCommandsThenAManagerUnderThePointerWithHerHeading) {
  ASSERT_EQ(OpenJinzai(), 0);
  EXPECT_EQ(J().listed, 3);
  // OK stays hidden until a choice can be committed, while Cancel works from the start.
  EXPECT_FALSE(IsWindowVisible(J().ok));
  EXPECT_TRUE(IsWindowEnabled(J().cancel));
  ClickIn(JClient(), 220, 300);  // away from both buttons
  // The pointer is parked in the corner so that no hover effect gets into the picture.
  Point(POINT{0, 0});
  MakingTest_ExpectGolden("jinzai_commands");
  // The offset of 90 from the button's corner lands the click inside the button.
  ClickIn(JClient(), JINZAI_SEARCH_AT.x + 90, JINZAI_SEARCH_AT.y + 90);
  ASSERT_EQ(J().command, JINZAI_SEARCH);
  ASSERT_NE(J().managerGrid, nullptr);
  EXPECT_EQ(Rows(J().managerGrid), 3);  // the absent manager is left out
  Point(Row(J().managerGrid, 1));       // the scout
  MakingTest_ExpectGolden("jinzai_manager_heading");
}

TEST_F(ErrandScreens, ASearchCommitsAtTheEndOfHerLineAndClosingBeforeUsesNothing) {
  ASSERT_EQ(OpenJinzai(), 0);
  ClickIn(JClient(), JINZAI_SEARCH_AT.x + 90, JINZAI_SEARCH_AT.y + 90);
  Click(Row(J().managerGrid, 0));
  EXPECT_TRUE(IsWindowVisible(J().ok));
  EXPECT_TRUE(IsWindowEnabled(J().ok));
  Command(JClient(), COMMAND_OK);
  // The client is disabled while the manager speaks, so no second order can be given before the
  // first is written.
  EXPECT_FALSE(IsWindowEnabled(JClient()));
  EXPECT_GE(J().line, 0);
  // The frame closed during her line: nothing is written, the day is free.
  const ManagerRecord before = Game_State().managers[0];
  // The search is committed only when her line has ended, so closing the frame now must leave both
  // the record and the day's command alone.
  Frame_Close(Holder(HOLDER_JINZAI).frame);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(JClient(), nullptr);
  EXPECT_EQ(Game_State().system.command_used, 0);
  EXPECT_EQ(std::memcmp(&before, &Game_State().managers[0], sizeof before), 0);
}

TEST_F(ErrandScreens, AScoutSentOnASearchAfterHerRemark) {
  ASSERT_EQ(OpenJinzai(), 0);
  ClickIn(JClient(), JINZAI_SEARCH_AT.x + 90, JINZAI_SEARCH_AT.y + 90);
  Click(Row(J().managerGrid, 1));  // the scout: her remark first
  // She is already scouting, so OK waits until her remark has been read.
  EXPECT_FALSE(IsWindowEnabled(J().ok));
  PastTheLine();
  EXPECT_TRUE(IsWindowVisible(J().ok));
  Command(JClient(), COMMAND_OK);
  // This is the second line, the acceptance. The commit follows when its window is gone, and the
  // screen closes itself.
  PastTheLine();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(JClient(), nullptr);
  const ManagerRecord& m = Game_State().managers[1];
  EXPECT_EQ(Manager_Task(m), MANAGER_TASK_SEARCH);
  // The old scouting errand is wiped by the commit: no target school and no days done.
  EXPECT_EQ(Rec_U8(m, 51), 255);
  EXPECT_EQ(Rec_U8(m, 52), 255);
  EXPECT_EQ(Rec_U8(m, 53), 0);
  // The search puts 6 in the top three bits of byte 55 and sets bit 0 of byte 56.
  EXPECT_EQ(Rec_U8(m, 55) >> 5, 6);
  EXPECT_EQ(Rec_U8(m, 56) & 1, 1);
  EXPECT_EQ(Game_State().system.command_used, 1);
}

TEST_F(ErrandScreens, ASearchingManagerGetsNoSecondSearchAndCancelStepsBack) {
  // 0x20 is task 2, a search already under way.
  Rec_SetU8(Game_State().managers[2], 50, 0x20);
  ASSERT_EQ(OpenJinzai(), 0);
  ClickIn(JClient(), JINZAI_SEARCH_AT.x + 90, JINZAI_SEARCH_AT.y + 90);
  Click(Row(J().managerGrid, 2));
  EXPECT_EQ(J().chosenManager, &Game_State().managers[2]);
  // She can still be chosen, but the only way on is Cancel, since the rules refuse OK for a second
  // search.
  EXPECT_FALSE(IsWindowVisible(J().ok));
  EXPECT_TRUE(IsWindowEnabled(J().cancel));
  Command(JClient(), COMMAND_CANCEL);  // the manager goes, the grid stays
  EXPECT_EQ(J().chosenManager, nullptr);
  EXPECT_NE(J().managerGrid, nullptr);
  Command(JClient(), COMMAND_CANCEL);  // back to the commands
  EXPECT_EQ(J().command, JINZAI_NONE);
  EXPECT_EQ(J().managerGrid, nullptr);
  Command(JClient(), COMMAND_CANCEL);  // and closed
  EXPECT_EQ(JClient(), nullptr);
  EXPECT_EQ(Game_State().system.command_used, 0);
}

TEST_F(ErrandScreens, RecruitingAStudentOfTheList) {
  ASSERT_EQ(OpenJinzai(), 0);
  ClickIn(JClient(), JINZAI_RECRUIT_AT.x + 90, JINZAI_RECRUIT_AT.y + 90);
  ASSERT_EQ(J().command, JINZAI_RECRUIT);
  Click(Row(J().managerGrid, 0));
  ASSERT_NE(J().studentGrid, nullptr);
  // The student grid takes the place of the manager grid; the two are not open together.
  EXPECT_EQ(J().managerGrid, nullptr);
  EXPECT_EQ(Rows(J().studentGrid), 3);
  Click(Row(J().studentGrid, 1));
  // Row 1 is the second student, in slot 36 + 1 = 37.
  ASSERT_EQ(J().chosenStudent, &Game_State().kounai[37]);
  EXPECT_TRUE(IsWindowVisible(J().ok));
  // Switching to the second tab and back tests both directions and leaves the first one up for the
  // picture.
  ClickIn(JClient(), JINZAI_TAB_AT[1].x + 20, JINZAI_TAB_AT[1].y + 8);
  EXPECT_EQ(J().tab, 1);
  ClickIn(JClient(), JINZAI_TAB_AT[0].x + 20, JINZAI_TAB_AT[0].y + 8);
  Point(POINT{0, 0});
  MakingTest_ExpectGolden("jinzai_student_card");
  // Cancel goes back to the manager grid with nobody chosen.
  Command(JClient(), COMMAND_CANCEL);
  EXPECT_EQ(J().studentGrid, nullptr);
  ASSERT_NE(J().managerGrid, nullptr);
  EXPECT_EQ(J().chosenManager, nullptr);
  EXPECT_FALSE(IsWindowVisible(J().ok));
  Click(Row(J().managerGrid, 0));
  Click(Row(J().studentGrid, 2));
  Command(JClient(), COMMAND_OK);
  // Manager 0 is idle, so there is no remark and only the acceptance line has to be passed.
  PastTheLine();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(JClient(), nullptr);
  const ManagerRecord& m = Game_State().managers[0];
  EXPECT_EQ(Manager_Task(m), MANAGER_TASK_RECRUIT);
  // Row 2 is slot 38, whose byte 0 is 39, and that number is stored as the student to recruit.
  EXPECT_EQ(Rec_U8(m, 54), 39);
  EXPECT_EQ(Game_State().system.command_used, 1);
}

TEST_F(ErrandScreens, AnEmptyRecruitingListTurnsTheRecruitButtonOff) {
  // A nonzero byte 78 takes each student off the list although byte 77 still says 1.
  for (int i = 0; i < 3; ++i) Rec_SetU8(Game_State().kounai[static_cast<std::size_t>(36 + i)], 78, 1);
  ASSERT_EQ(OpenJinzai(), 0);
  EXPECT_EQ(J().listed, 0);
  // With nobody to recruit the button is off, so the click must leave the screen at the commands.
  ClickIn(JClient(), JINZAI_RECRUIT_AT.x + 90, JINZAI_RECRUIT_AT.y + 90);
  EXPECT_EQ(J().command, JINZAI_NONE);
  EXPECT_EQ(J().managerGrid, nullptr);
}

TEST_F(ErrandScreens, ScoutingTheSchoolAnotherManagerScoutsTakesOverHerDays) {
  ASSERT_EQ(OpenChousa(), 0);
  // Unlike the talent search, this screen has no command step and opens on the managers.
  ASSERT_NE(C().managerGrid, nullptr);
  EXPECT_EQ(Rows(C().managerGrid), 3);
  Click(Row(C().managerGrid, 2));  // manager 2, idle
  EXPECT_FALSE(IsWindowEnabled(CClient()));
  PastTheLine();
  EXPECT_TRUE(IsWindowEnabled(CClient()));
  ASSERT_NE(C().schoolGrid, nullptr);
  EXPECT_EQ(Rows(C().schoolGrid), kSchools - 1);
  // The own school 2 is left out, so the rows are schools 0, 1, 3, 4 and 5, and row 3 is school 4.
  Click(Row(C().schoolGrid, 3));  // school 4, which manager 1 scouts
  ASSERT_EQ(C().chosenSchool, &Game_State().school_db[kPrefecture][4]);
  // The displaced scout is found in the screen's own copy of the managers, not in the game state,
  // which stays as it was until the commit.
  EXPECT_EQ(C().displacedManager, &C().managerCopy[1]);
  EXPECT_TRUE(IsWindowVisible(C().ok));
  Point(POINT{0, 0});
  MakingTest_ExpectGolden("chousa_school_grid_panel");
  // A fixed seed makes the draws after this point the same on every run.
  Rand_Seed(3);
  Command(CClient(), COMMAND_OK);
  // Here the day's command is used as soon as OK is given, whereas the talent search uses it only
  // after the line.
  EXPECT_EQ(Game_State().system.command_used, 1);
  EXPECT_EQ(Manager_Task(Game_State().managers[2]), MANAGER_TASK_NONE);  // not yet committed
  PastTheLine();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(CClient(), nullptr);
  const ManagerRecord& b = Game_State().managers[2];
  EXPECT_EQ(Manager_Task(b), MANAGER_TASK_SCOUTING);
  EXPECT_EQ(Rec_U8(b, 51), kPrefecture);
  EXPECT_EQ(Rec_U8(b, 52), 4);
  // The five days manager 1 had already done pass to the new scout instead of starting from 0.
  EXPECT_EQ(Rec_U8(b, 53), 5);
  const ManagerRecord& a = Game_State().managers[1];
  // The displaced scout ends up idle, with her target and days cleared.
  EXPECT_EQ(Manager_Task(a), MANAGER_TASK_NONE);
  EXPECT_EQ(Rec_U8(a, 51), 255);
  EXPECT_EQ(Rec_U8(a, 52), 255);
  EXPECT_EQ(Rec_U8(a, 53), 0);
}

TEST_F(ErrandScreens, HerOwnTargetHidesOkAndCancelChangesNothing) {
  ASSERT_EQ(OpenChousa(), 0);
  Click(Row(C().managerGrid, 1));  // the scout asks about her school
  PastTheLine();
  Click(Row(C().schoolGrid, 3));  // her own target
  EXPECT_FALSE(IsWindowVisible(C().ok));
  EXPECT_FALSE(IsWindowEnabled(C().ok));
  // The whole table is copied, so the comparison at the end would show a change to any manager.
  const auto before = Game_State().managers;
  Command(CClient(), COMMAND_CANCEL);  // back to the managers
  EXPECT_EQ(C().schoolGrid, nullptr);
  EXPECT_EQ(C().chosenManager, nullptr);
  ASSERT_NE(C().managerGrid, nullptr);
  Command(CClient(), COMMAND_CANCEL);  // and closed
  EXPECT_EQ(CClient(), nullptr);
  EXPECT_EQ(std::memcmp(&before, &Game_State().managers, sizeof before), 0);
  EXPECT_EQ(Game_State().system.command_used, 0);
}

}  // namespace
