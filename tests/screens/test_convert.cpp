// The position change on the main frame, drawn with the forged art and
// worked with injected pointer paths: a Shift selection dragged from one
// box to another arrives reversed, the sixth player of a box brings its
// scroll bar, OK writes the positions without using the day's command and
// Cancel writes nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "media/text_draw.h"
#include "screens/commands/convert.h"
#include "tests/screens/making_desktop.h"

namespace {

// Opens the position-change window on a headless desktop and compares what input does to it with
// what reaches the game state. Set-up fills sixteen players from this table and the next, index by
// index; a test then opens the window, feeds it mouse, key and command messages, and reads the
// window's ConvertState or the player records. The state can be read only while the window exists,
// so checks made after OK or Cancel turn to the holder and the records. The input helpers take
// screen points and drain the message queue before they return.
const char* const kNames[16] = {"青木", "井上", "上田", "江藤", "大野", "加藤", "木村", "工藤",
                                "小林", "佐藤", "清水", "鈴木", "高橋", "田中", "千葉", "土屋"};
// Positions: six second basemen (players 0-5), two shortstops, one of each
// other position, and player 15 kept out at first base.
const int kPositions[16] = {3, 3, 3, 3, 3, 3, 5, 5, 0, 1, 2, 4, 6, 7, 8, 2};

class ConvertScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Convert_Register(), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      // The global set keeps only the address of this fixture's picture, so it must be cleared
      // before the picture goes away.
      PvlistPicts.pictures[i] = &pvlist_[i];
    }
    GameState& g = Game_State();
    System_SetBalloonsOff(g.system, 1);
    g.school.first_years = 16;
    // Position 5 is shortstop, which is what earns the extra point for the player moved there in
    // the OK test.
    g.director.position = 5;
    for (int i = 0; i < 16; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetYear(p, static_cast<unsigned>(i % 3));
      Player_SetPosition(p, static_cast<unsigned>(kPositions[i]));
      Player_SetPlayerType(p, 3);
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      // The rating at a player's own position is 10 plus his index, so no two are equal: player 9
      // starts as a catcher with 19.
      p.fielding[static_cast<std::size_t>(kPositions[i])] = static_cast<U8>(10 + i);
      p.fielding_rank = 6;
    }
    g.team[15].lineup_block = 1;
    SceneState = SCENE_WAIT;
  }
  // The frame goes first, while its pictures still exist; then the globals that point at them are
  // cleared, and the pictures are freed last. OK and Cancel leave the frame null, hence the check.
  void TearDown() override {
    if (H().frame && IsWindow(H().frame)) DestroyWindow(H().frame);
    H() = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    desktop_.Close();
    for (Picture& p : pvlist_) Pict_Free(p);
  }

  static WindowHolder& H() { return Holder(HOLDER_CONVERT); }
  static HWND Client() { return H().client; }
  // Dereferences the state without a check, so call it only while the window is open.
  static ConvertState& S() { return *Convert_StateOf(Client()); }
  static PlayerRecord& P(int i) { return Game_State().team[static_cast<std::size_t>(i)]; }

  void Open() {
    ASSERT_EQ(Convert_Create(&H(), MakingTest_BaseWindow()), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  // Visible row j of the box showing a position, on the screen.
  static POINT Row(int position, int j) {
    // Boxes are placed by slot, not by position number. Row j counts from the first visible row:
    // in a box scrolled by one, j = 0 is list row 1.
    const POINT& o = kConvertBoxPlace[Convert_SlotOfPosition(position)];
    POINT p{o.x + 60, o.y + 24 + CONVERT_ROW_HEIGHT * j + 10};
    ClientToScreen(Client(), &p);
    return p;
  }
  static POINT Box(int position) {
    const POINT& o = kConvertBoxPlace[Convert_SlotOfPosition(position)];
    // Ten pixels down is still above row 0, which starts at 24, so this point suits a drop
    // whatever the box holds.
    POINT p{o.x + 60, o.y + 10};
    ClientToScreen(Client(), &p);
    return p;
  }
  static void Click(POINT p, int key = 0) {
    if (key) platform::Headless_KeyDown(key);
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
    // The key goes up only after the queue has drained, so the click is handled with the key still
    // down.
    if (key) platform::Headless_KeyUp(key);
    platform::Headless_RunUntilIdle();
  }
  static void Drag(POINT from, POINT to, bool release = true) {
    platform::Headless_MouseMove(from.x, from.y);
    platform::Headless_RunUntilIdle();
    platform::Headless_MouseDown(from.x, from.y);
    platform::Headless_RunUntilIdle();
    for (int step = 1; step <= 4; ++step) {
      // Multiplying before dividing makes step 4 land exactly on the target: from 0 to 50 the
      // stops are 12, 25, 37 and 50.
      platform::Headless_MouseMove(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      platform::Headless_RunUntilIdle();
    }
    if (release) {
      platform::Headless_MouseUp(to.x, to.y);
      platform::Headless_RunUntilIdle();
    }
  }
  static void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  static std::vector<int> List(int position) {
    std::vector<int> out;
    // Lists are indexed by position, while bars and first are indexed by slot; mixing the two
    // reads another box.
    for (int k = 0; k < S().lists.count[position]; ++k) out.push_back(S().lists.list[position][k]);
    return out;
  }
  static void ExpectGolden(const char* name) {
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(H().frame, &r);
    MakingTest_ExpectImage(platform::Png_Crop(platform::Png_SnapshotDesktop(), r), name);
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  Picture pvlist_[PVP_COUNT];
};

TEST_F(ConvertScreen, TheSixthPlayerOfABoxBringsItsScrollBar) {
  Open();
  EXPECT_EQ(GetDlgCtrlID(H().frame), 49);
  EXPECT_EQ(List(POS_SECOND_BASE), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(List(POS_FIRST_BASE), (std::vector<int>{10}));  // 15 is kept out
  HWND bar = S().bars[Convert_SlotOfPosition(POS_SECOND_BASE)];
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(IsWindowVisible(bar));
  int low = -1, high = -1, page = -1;
  ScBar_GetRange(bar, &low, &high);
  ScBar_GetPage(bar, &page);
  EXPECT_EQ(low, 0);
  // Five rows fit, so six players leave 6 - 5 = 1 as the highest first row. The page down below
  // cannot pass it.
  EXPECT_EQ(high, 1);
  EXPECT_EQ(page, 5);
  EXPECT_FALSE(IsWindowVisible(S().bars[Convert_SlotOfPosition(POS_SHORTSTOP)]));
  // One line down shows rows 1 to 5.
  SendMessageA(Client(), WM_VSCROLL, MAKEWPARAM(SCBAR_LINE_DOWN, 0), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(S().first[Convert_SlotOfPosition(POS_SECOND_BASE)], 1);
  SendMessageA(Client(), WM_VSCROLL, MAKEWPARAM(SCBAR_PAGE_DOWN, 0), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(S().first[Convert_SlotOfPosition(POS_SECOND_BASE)], 1);
  // Rows 1 and 3 (Ctrl) selected in the scrolled box.
  Click(Row(POS_SECOND_BASE, 0));
  Click(Row(POS_SECOND_BASE, 2), VK_CONTROL);
  // The selection holds list rows, not visible ones: with first at 1, visible rows 0 and 2 are
  // list rows 1 and 3.
  EXPECT_TRUE(Convert_IsSelected(S().selection, 1));
  EXPECT_TRUE(Convert_IsSelected(S().selection, 3));
  EXPECT_EQ(S().selection.count, 2);
  ExpectGolden("convert_boxes_scroll_selection");
}

TEST_F(ConvertScreen, AShiftRunDraggedToAnotherBoxArrivesReversed) {
  Open();
  Click(Row(POS_SECOND_BASE, 1));
  Click(Row(POS_SECOND_BASE, 3), VK_SHIFT);
  EXPECT_EQ(S().selection.count, 3);
  // Pressed again on the row pressed last, the selection stays whole.
  Drag(Row(POS_SECOND_BASE, 3), Box(POS_SHORTSTOP));
  // A run is stored from its highest row down and appended in that order, so 3, 2, 1 follow the 6
  // and 7 already there.
  EXPECT_EQ(List(POS_SHORTSTOP), (std::vector<int>{6, 7, 3, 2, 1}));
  EXPECT_EQ(List(POS_SECOND_BASE), (std::vector<int>{0, 4, 5}));
  EXPECT_EQ(S().selection.count, 0);
  EXPECT_FALSE(IsWindowVisible(S().bars[Convert_SlotOfPosition(POS_SECOND_BASE)]));
  EXPECT_FALSE(IsWindowVisible(S().bars[Convert_SlotOfPosition(POS_SHORTSTOP)]));  // five: no bar
  // Nothing is written before OK.
  EXPECT_EQ(Player_Position(P(1)), static_cast<unsigned>(POS_SECOND_BASE));
  // A drag let go on its own box moves nobody.
  Click(Row(POS_SECOND_BASE, 0));
  Drag(Row(POS_SECOND_BASE, 0), Row(POS_SECOND_BASE, 2));
  EXPECT_EQ(List(POS_SECOND_BASE), (std::vector<int>{0, 4, 5}));
}

TEST_F(ConvertScreen, OkWritesTheMovesAndLeavesTheDayCommand) {
  const std::array<PlayerRecord, TEAM_PLAYERS> before = Game_State().team;
  Open();
  Click(Row(POS_CATCHER, 0));
  Drag(Row(POS_CATCHER, 0), Box(POS_SHORTSTOP));  // player 9 to shortstop: the director's
  Click(Row(POS_PITCHER, 0));
  Drag(Row(POS_PITCHER, 0), Box(POS_LEFT_FIELD));  // player 8 there and back
  // Left field already holds player 12, so player 8 was appended as row 1.
  Click(Row(POS_LEFT_FIELD, 1));
  Drag(Row(POS_LEFT_FIELD, 1), Box(POS_PITCHER));
  Command(COMMAND_OK);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(Player_Position(P(9)), static_cast<unsigned>(POS_SHORTSTOP));
  EXPECT_EQ(Player_PlayerType(P(9)), 3u);
  EXPECT_EQ(P(9).fielding[POS_CATCHER], 17);                  // 19 - 2
  // The lowered 17 plus 1 for each of the eight unrated positions is 25; 25 / 9 gives 2, and the
  // director's point makes 3.
  EXPECT_EQ(P(9).fielding[POS_SHORTSTOP], (17 + 8) / 9 + 1);  // + 1: the director's position
  EXPECT_EQ(P(9).fielding_rank, 5);
  // The whole record is compared, so a round trip that still cost him rating points would show
  // here.
  EXPECT_EQ(std::memcmp(&P(8), &before[8], sizeof(PlayerRecord)), 0);
  EXPECT_EQ(std::memcmp(&P(15), &before[15], sizeof(PlayerRecord)), 0);
  EXPECT_EQ(Game_State().system.command_used, 0);
  // The command stays available: the screen opens again.
  Open();
  // Reopening builds the lists from the saved positions in player order, which puts 9 after 6 and
  // 7.
  EXPECT_EQ(List(POS_SHORTSTOP), (std::vector<int>{6, 7, 9}));
}

TEST_F(ConvertScreen, CancelWritesNothing) {
  const std::array<PlayerRecord, TEAM_PLAYERS> before = Game_State().team;
  Open();
  Click(Row(POS_SHORTSTOP, 0));
  Drag(Row(POS_SHORTSTOP, 0), Box(POS_RIGHT_FIELD));
  // A moved player goes to the end instead of being sorted in, so 6 stands after 14.
  EXPECT_EQ(List(POS_RIGHT_FIELD), (std::vector<int>{14, 6}));
  Command(COMMAND_CANCEL);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(std::memcmp(Game_State().team.data(), before.data(), sizeof(PlayerRecord) * TEAM_PLAYERS), 0);
}

}  // namespace
