// The form change on the main frame, drawn with the forged art and worked
// with the pointer: the actions over a player's batting card, the pitching
// forms with the current one greyed and the director's mark, the choice of
// the change to stop, and the evening's notice of a change that ended.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "platform/png.h"
#include "screens/commands/changetd.h"
#include "tests/screens/making_desktop.h"
#include "tests/screens/list_art.h"

namespace {

// Six players, a manager and a director with past forms of his own are set up, and the form-change
// screen is worked by simulated pointer moves and clicks. The helpers turn a list row or an option
// entry into a screen point and let the message queue run dry, so that the state can be read right
// afterwards. A click in one option set decides which set comes next: set 0 holds the actions, set
// 2 the pitching forms and set 3 the change to stop. The last test opens no screen and runs the
// daily progress directly. Game records, window holders and pictures are global, so the fixture
// fills them before each test and resets what would carry over.
const char* const kNames[6] = {"青木", "井上", "上田", "江藤", "大野", "加藤"};

class ChangetdScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Changetd_Register(), 0);
    // A fatal failure inside a helper only leaves that helper, so this wrapper is needed to stop
    // the set-up when the art cannot be loaded.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    g.system.screen_flags[19] = 1;  // explained before
    g.school.first_years = 4;
    g.school.second_years = 2;
    g.school.manager_count = 1;
    const std::string manager = cp932::FromUtf8("森");
    std::memcpy(g.managers[0].family_name, manager.data(), manager.size());
    Rec_SetU8(g.managers[0], 0, 0x20);
    Rec_SetU16(g.director, 34, 700);
    Rec_SetU16(g.director, 36, 700);
    Rec_SetU8(g.director, 20, 2 * 2);  // he threw underhand
    Rec_SetU8(g.director, 31, 2 * 1);  // and batted on one leg
    for (int i = 0; i < 6; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      // The years have to agree with the counts set above: four first years at 0, then two second
      // years at 1.
      Player_SetYear(p, static_cast<unsigned>(i < 4 ? 0 : 1));
      Player_SetPosition(p, static_cast<unsigned>(i % 9));
      Player_SetBattingForm(p, static_cast<unsigned>(2 * (i % 3)));
      // Forms are stored as twice their index. Player 1 gets 2 x 1 = 2, which is entry 1 among the
      // pitching forms, the one the first test expects to be barred to him.
      Player_SetPitchingForm(p, static_cast<unsigned>(2 * (i % 4)));
      p.control = p.pitch_power = p.speed = 6;
      p.control_max = p.pitch_power_max = p.speed_max = 12;
      p.contact = p.eye = 7;
      p.contact_max = p.eye_max = 12;
      p.power = 8;
      p.power_max = 12;
      p.batting_rank = 5;
      p.batting_rank_limit = 12;
      Rec_SetU16(p, 115, 300);
      Rec_SetU8(p, 111, 150);
    }
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    // The notice test ends with its message still up, so it is taken down here. IsWindow covers a
    // handle whose window has already gone.
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    Holder(HOLDER_CHANGETD) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
    // The progress is kept outside the fixture and would otherwise reach into the next test.
    Changetd_ResetProgress();
  }

  static int Open() {
    const int r = Changetd_Create(&Holder(HOLDER_CHANGETD), MakingTest_BaseWindow());
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_CHANGETD).client; }
  static ChangetdState& State() { return *Changetd_StateOf(Client()); }
  static void Point(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void Click(POINT p) {
    // The pointer arrives and its messages are handled before the press, so hovering is settled
    // when the click comes.
    Point(p);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void ClickIn(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    Click(p);
  }
  static void PointIn(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    Point(p);
  }
  static void ClickRow(int row) {
    PvlistState st;
    Pvlist_GetState(State().list, &st);
    // The point is 60 pixels into the list area and halfway down the row. Rows count from the top
    // of the area and scrolling is not allowed for, so only a row in view can be clicked.
    POINT p{st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(State().list, &p);
    Click(p);
  }
  // The centre of entry e of option set k.
  static void ClickOption(int set, int e) {
    int x = 0, y = 0;
    ASSERT_TRUE(Changetd_OptionPlace(set, e, &x, &y));
    ClickIn(Client(), x + 40, y + 50);
  }
  static void PointOption(int set, int e) {
    int x = 0, y = 0;
    ASSERT_TRUE(Changetd_OptionPlace(set, e, &x, &y));
    PointIn(Client(), x + 40, y + 50);
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  ListArt art_;
};

TEST_F(ChangetdScreen, TheActionsTheFormsAndTheirCard) {
  ASSERT_EQ(Open(), 0);
  ClickRow(1);  // 井上: bats on one leg, throws side-arm
  ASSERT_EQ(State().selected, 1);
  PointOption(0, 1);
  EXPECT_EQ(State().hovered[0], 1);
  MakingTest_ExpectGolden("changetd_actions");
  ClickOption(0, 1);
  ASSERT_EQ(Changetd_Mode(State()), CHANGETD_MODE_PITCHING);
  // The player list is locked while a form is being chosen, so the player cannot change under the
  // open choice.
  EXPECT_FALSE(IsWindowEnabled(State().list));
  // His own form (side-arm) cannot be chosen, hovered or not.
  PointOption(2, 1);
  EXPECT_EQ(State().hovered[2], -1);
  ClickOption(2, 1);
  EXPECT_EQ(State().choice[2], -1);
  EXPECT_FALSE(IsWindowVisible(State().ok));
  ClickOption(2, 3);
  EXPECT_EQ(State().choice[2], 3);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  ClickIn(Client(), 204 + 56 + 20, 200);  // the pitcher's card
  EXPECT_EQ(State().tab, 1);
  // Hovering another entry while entry 3 stays chosen puts both looks into one picture.
  PointOption(2, 0);
  MakingTest_ExpectGolden("changetd_pitching_forms");
}

TEST_F(ChangetdScreen, BothChangesRunningOffersTheChoiceOfWhichToStop) {
  GameState& g = Game_State();
  Player_SetPitchingChangeDays(g.team[2], 12);
  // With days left on both changes, the stop action cannot tell which one is meant and has to ask;
  // OK waits for that answer.
  Player_SetBattingChangeDays(g.team[2], 20);
  ASSERT_EQ(Open(), 0);
  ClickRow(2);
  ClickOption(0, 2);
  ASSERT_EQ(Changetd_Mode(State()), CHANGETD_MODE_STOP);
  EXPECT_FALSE(IsWindowVisible(State().ok));
  ClickOption(3, 1);
  EXPECT_EQ(State().choice[3], 1);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  PointOption(3, 0);
  MakingTest_ExpectGolden("changetd_stop_both");
}

TEST_F(ChangetdScreen, TheEveningNoticeOfAChange) {
  // No screen open: the progress speaks over the base window.
  GameState& g = Game_State();
  g.system.date = 0;
  Changetd_ResetProgress();
  // One day left means that this very advance ends the change and brings up the notice.
  Player_SetBattingChangeDays(g.team[3], 1);
  Player_SetBattingForm(g.team[3], 2 * 2);
  Rand_Seed(3);
  ASSERT_EQ(Changetd_AdvanceFormChanges(MakingTest_BaseWindow(), &g.school), 1);
  EXPECT_EQ(FormChangeNoticePending, 1);
  platform::Headless_RunUntilIdle();
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  MakingTest_ExpectGolden("changetd_notice");
  // Called again with the date unchanged, the progress returns 0, so the same ending is not
  // announced twice.
  EXPECT_EQ(Changetd_AdvanceFormChanges(MakingTest_BaseWindow(), &g.school), 0);
}

}  // namespace
