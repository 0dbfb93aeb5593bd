// The old boys' screen on the main frame, drawn with the forged art and
// worked with the pointer: the requests with the alumnus' card, the
// practice items of today's menu, the player card of the skill judgement,
// the rest day that offers no practice help, Cancel back and out, and a
// visitor the save cannot name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "media/portrait.h"
#include "media/random.h"
#include "media/text_draw.h"
#include "screens/commands/ob.h"
#include "season/events/practice_report.h"
#include "tests/screens/list_art.h"
#include "tests/screens/making_desktop.h"

namespace {

// Written as UTF-8 here and converted to CP932 in SetUp, the encoding the records hold. The
// position in the list is the player's place in the team.
const char* const kNames[12] = {"青木", "井上", "上田", "江藤", "大野", "加藤",
                                "木村", "工藤", "小林", "佐藤", "清水", "鈴木"};
// The visitor's place in the alumni table. SetUp writes it both into that entry's index and into
// the system word at 41 that names today's visitor.
constexpr int kVisitor = 37;

// Runs the real screen on a headless desktop. SetUp fills the global game state, a test calls Open
// and then works the window through the pointer helpers, and TearDown clears the globals so that
// nothing reaches the next test.
class ObScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Ob_Register(), 0);
    // A fatal failure inside a helper returns only from that helper; the wrapper makes it end
    // SetUp too, and the test body is then skipped.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    g.system.screen_flags[28] = 1;  // explained before
    SetDay(2);
    // The counts agree with the years given out in the loop: players 0 to 5, 6 to 9 and 10 to 11
    // make 6, 4 and 2.
    g.school.first_years = 6;
    g.school.second_years = 4;
    g.school.third_years = 2;
    g.school.reputation = 500;
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      Player_SetYear(p, static_cast<unsigned>(i < 6 ? 0 : (i < 10 ? 1 : 2)));
      Player_SetPosition(p, static_cast<unsigned>(i % 9));
      Rec_SetU16(p, 93, 120);
      Rec_SetU16(p, 95, 110);
      Rec_SetU8(p, 111, 100);
      Rec_SetU16(p, 115, 300);
      // Slot 2: batting items 7, 8, 9 (not 10, 11, 12).
      Rec_SetU16(p, 1103, static_cast<U16>(7 + i % 3));
    }
    // The judgement list depends on these three players. Player 3 has two of the six skill slots
    // filled and stays listed; player 4 has all six filled, at 127 to 137, and player 5 is absent,
    // so both drop out.
    Rec_SetU16(g.team[3], 127, 4);  // コントロール＋１
    Rec_SetU16(g.team[3], 129, 13);
    for (int k = 0; k < 6; ++k) Rec_SetU16(g.team[4], 127 + 2 * static_cast<std::size_t>(k), 21);  // no free slot
    Player_SetAbsent(g.team[5], 1);
    // Empties the whole table first, so that the visitor's entry is the only one that can be
    // found.
    for (auto& a : g.alumni) a.index = OB_EMPTY;
    ObRecord& o = g.alumni[kVisitor];
    o.index = kVisitor;
    const std::string sj = cp932::FromUtf8("長嶋");
    std::memcpy(o.family_name, sj.data(), sj.size());
    Rec_SetU8(o, 82, 0x00);
    Rec_SetU16(o, 83, 1 << 6);
    Rec_SetU8(o, 140, 13);
    Rec_SetU8(o, 143, 12);
    Rec_SetU16(o, 151, 14);
    Rec_SetU16(o, 114, 720);
    Rec_SetU8(o, 113, 180);
    Rec_SetU16(o, 126, 6);
    Rec_SetU16(o, 128, 13);
    Rec_SetU16(o, 130, 0);
    Rec_SetU16(g.system, 41, kVisitor);
    SceneState = SCENE_WAIT;
    Practice_Report() = PracticeReport{};
  }
  // A test may end with the message window still open, as the rest day does, so it is destroyed
  // here if it still exists. Holders and picture sets are reset because they are globals and would
  // otherwise keep handles to closed windows and freed art.
  void TearDown() override {
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    Holder(HOLDER_OB) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
  }
  // Today (May 10, a Tuesday, fine) with the schedule code of every day.
  static void SetDay(int code) {
    GameState& g = Game_State();
    DateWord d = 0;
    DateWord_SetMonth(d, 4);
    DateWord_SetDay(d, 9);
    DateWord_SetWeekday(d, 2);
    g.system.date = d;
    // Every day gets the same code, so the tests need not know which school day May 10 is. The
    // screen must be opened after this call to see the change.
    for (std::size_t i = 0; i < 380; ++i) g.schedule.codes[i] = code;
  }
  // Passes on the creation result, -1 when the screen refuses to open, and first runs the waiting
  // messages so that the window has settled before a test looks at it.
  static int Open() {
    GameState& g = Game_State();
    const int r = Ob_Create(&Holder(HOLDER_OB), MakingTest_BaseWindow(), g.team.data(), &g.school, g.managers.data(),
                            g.alumni.data());
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_OB).client; }
  // Valid only while the screen is open. After it closes, Client is null, and tests must check
  // that instead.
  static ObState& State() { return *Ob_StateOf(Client()); }
  // A point inside a list row, halfway down it, in screen coordinates: row 3 lies three and a half
  // row heights below the top of the list area.
  static POINT Row(int row) {
    PvlistState st;
    Pvlist_GetState(State().list, &st);
    POINT p{st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(State().list, &p);
    return p;
  }
  static void Point(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void PointIn(int x, int y) {
    POINT p{x, y};
    ClientToScreen(Client(), &p);
    Point(p);
  }
  // Moves the pointer before pressing, so the hover state is up to date when the click arrives.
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
  // Sends the command straight to the client window without needing a visible button, then runs
  // whatever messages it left waiting.
  static void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }
  // Clicks the messages away one by one. The window is looked up afresh each round because a click
  // may close it, and ten rounds bound the loop if it never closes.
  static void ClickThrough() {
    for (int i = 0; i < 10 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++i) {
      ClickIn(MsgWndHolder.client, 200, 120);
    }
    platform::Headless_RunUntilIdle();
  }

  // The desktop keeps being used with a pointer to host_, which is declared later and so destroyed
  // first; TearDown therefore closes the desktop while both still exist.
  MakingDesktop desktop_;
  MakingTestHost host_;
  ListArt art_;
};

TEST_F(ObScreen, TheRequestsOverTheAlumnusCard) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(State().mode, OB_MODE_REQUEST);
  EXPECT_EQ(State().alumnus, &Game_State().alumni[kVisitor]);
  EXPECT_FALSE(IsWindowVisible(State().ok));
  EXPECT_FALSE(IsWindowVisible(State().list));
  PointIn(357, 104);  // over スキル判断
  EXPECT_EQ(State().hoverRequest, 1);
  MakingTest_ExpectGolden("ob_requests_card");
  // Cancel on the request choice closes and uses nothing.
  Command(COMMAND_CANCEL);
  EXPECT_EQ(Client(), nullptr);
  // Leaving from the request choice must not count as the day's command; only a finished request
  // sets this to 1.
  EXPECT_EQ(Game_State().system.command_used, 0);
  EXPECT_EQ(CommandScreen_Find(1160)->cancel_sound, 0);
}

TEST_F(ObScreen, ThePracticeItemsOfTodaysMenu) {
  ASSERT_EQ(Open(), 0);
  ClickIn(Client(), 247, 104);  // 練習補助
  ASSERT_EQ(State().mode, OB_MODE_HELP);
  EXPECT_EQ(State().category, 0);
  // 0 means that somebody practises the item today, -1 that nobody does. The items lie in two
  // columns, so 0 and 1 share the top row and 2 starts the next one.
  EXPECT_EQ(Ob_IsItemPractisedToday(Client(), 0, 0), 0);   // 7
  EXPECT_EQ(Ob_IsItemPractisedToday(Client(), 0, 1), -1);  // 11
  EXPECT_EQ(Ob_IsItemPractisedToday(Client(), 0, 2), 0);   // 8
  EXPECT_EQ(State().todaySlot, 2);
  PointIn(367 + 60, 40 + 16);  // over 11, which nobody practises
  EXPECT_EQ(State().hoverItem, 1);
  PointIn(215 + 60, 74 + 16);  // over 8
  EXPECT_EQ(State().hoverItem, 2);
  MakingTest_ExpectGolden("ob_practice_items");
  // An item nobody practises cannot be chosen; another category can.
  ClickIn(Client(), 367 + 60, 40 + 16);
  EXPECT_EQ(State().item, -1);
  ClickIn(Client(), 234 + 30, 12);
  EXPECT_EQ(State().category, 1);
  EXPECT_EQ(Ob_IsItemPractisedToday(Client(), 1, 0), -1);
  // Cancel: back to the requests with the first category.
  Command(COMMAND_CANCEL);
  EXPECT_EQ(State().mode, OB_MODE_REQUEST);
  EXPECT_EQ(State().category, 0);
  // Choosing a practised item plays the answer at once.
  ClickIn(Client(), 247, 104);
  ClickIn(Client(), 215 + 60, 40 + 16);
  EXPECT_EQ(State().item, 0);
  EXPECT_EQ(State().stage, OB_LEAD_SCENE);
  EXPECT_NE(MsgWndHolder.client, nullptr);
  // While the answer plays, the screen takes no input of its own; the clicks go to the message
  // window.
  EXPECT_FALSE(IsWindowEnabled(Client()));
  EXPECT_EQ(Game_State().director.daily_item, 0);  // not before OK
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Game_State().system.command_used, 1);
  // Item 0 of the first category is practice item 7, recorded together with the bonus for this
  // alumnus' grade only once the messages have been clicked through.
  EXPECT_EQ(Game_State().director.daily_item, 7);
  EXPECT_EQ(Rec_U8(Game_State().director, 83), ObCoachingBonus[Ob_Grade(Game_State().alumni[kVisitor], 0, 7)]);
}

TEST_F(ObScreen, TheJudgementListsThePlayersWhoCanTakeASkill) {
  ASSERT_EQ(Open(), 0);
  ClickIn(Client(), 357, 104);  // スキル判断
  ASSERT_EQ(State().mode, OB_MODE_JUDGE);
  EXPECT_EQ(State().page, 1);
  EXPECT_TRUE(IsWindowVisible(State().list));
  int rows = 0;
  Pvlist_GetRowCount(State().list, &rows);
  EXPECT_EQ(rows, 10);  // twelve, one absent, one without a free slot
  Point(Row(3));
  EXPECT_EQ(State().pointed, 3);
  MakingTest_ExpectGolden("ob_judgement_card");
  // The page tabs are 56 pixels wide from 205, so x = 337 falls on the third, page 2.
  ClickIn(Client(), 205 + 2 * 56 + 20, 204);  // the batting page
  EXPECT_EQ(State().page, 2);
  // Cancel without a chosen player: back to the requests.
  Command(COMMAND_CANCEL);
  EXPECT_EQ(State().mode, OB_MODE_REQUEST);
  EXPECT_FALSE(IsWindowVisible(State().list));
  EXPECT_EQ(State().pointed, -1);
}

TEST_F(ObScreen, OnARestDayPracticeHelpNeitherHoversNorOpens) {
  // Replaces the practice day from SetUp, and must come before Open.
  SetDay(7);
  ASSERT_EQ(Open(), 0);
  PointIn(500, 300);
  // The hover field alone cannot show that no frame is drawn, so the whole picture is kept with
  // the pointer elsewhere and compared after it moves onto the request.
  const platform::Image away = MakingTest_Shot();
  PointIn(247, 104);
  EXPECT_EQ(State().hoverRequest, 0);
  EXPECT_EQ(MakingTest_Shot().pixels, away.pixels);  // no hover frame
  ClickIn(Client(), 247, 104);
  EXPECT_EQ(State().mode, OB_MODE_REQUEST);
  // The lecture still works, and starts without a further click.
  ClickIn(Client(), 467, 104);
  EXPECT_EQ(State().mode, OB_MODE_LECTURE);
  EXPECT_EQ(State().stage, OB_OUTCOME);
  EXPECT_NE(MsgWndHolder.client, nullptr);
}

TEST_F(ObScreen, AVisitorTheTableDoesNotHoldOpensNothing) {
  // The last value, 38, is an entry that exists but that SetUp marked OB_EMPTY, so a place in the
  // table is not enough: the entry must be filled.
  for (int visiting : {250, 65535, kVisitor + 1}) {
    Rec_SetU16(Game_State().system, 41, static_cast<U16>(visiting));
    EXPECT_EQ(Open(), -1) << visiting;
    EXPECT_EQ(Client(), nullptr) << visiting;
  }
}

}  // namespace
