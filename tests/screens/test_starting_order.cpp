// The starting-order screen on the main frame, drawn with the forged art and
// worked with the pointer: the opening state with the manager's advice, a
// bench player sent in and OK written back, a position pick with the bench
// list shut, the explanation once per game, the return to the front without
// a rebuild, and the scene it asks for when it closes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/panels.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/scroll_bar.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "screens/info/starting_order.h"
#include "season/events/notice_table.h"
#include "tests/screens/making_desktop.h"
#include "tests/screens/starting_order_fixture.h"
#include "tests/screens/list_art.h"

namespace {

using order_fixture::MemberAt;

constexpr std::size_t kExplainedByte = 0x819f;

// Records the notices instead of showing them.
class NoticeServices : public SeasonServices {
 public:
  int ShowLine(HWND* out, HWND, int, int, int, int, const char* text) override {
    texts.push_back(text ? text : "");
    if (out) *out = nullptr;
    return 0;
  }
  std::vector<std::string> texts;
};

int FixedDraw() { return 29; }  // variant 0

class StartingOrderScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR, &services_);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(StartingMember_Register(), 0);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    GameState& g = Game_State();
    order_fixture::Fill(g.school, g.team.data());
    // A strong first batter for the manager to talk about.
    g.team[static_cast<std::size_t>(MemberAt(0))].contact = 15;
    ManagerRecord& m = g.managers[1];
    const std::string name = cp932::FromUtf8("春川");
    std::memcpy(m.family_name, name.data(), name.size());
    m.index_word = 0x21;
    const U8 face[8] = {4, 11, 2, 1, 5, 0, 0, 0};
    std::memcpy(m.face, face, 8);
    m.reserved_54[3] = 1;
    StartingAdvice = StartingAdviceMemory{};
    StartingMember_SetAdviceDraw(&FixedDraw);
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    StartingMember_SetAdviceDraw(nullptr);
    StartingAdvice = StartingAdviceMemory{};
    Holder(HOLDER_STARTING_MEMBER) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    desktop_.Close();
    art_.Free();
  }

  int Open() {
    GameState& g = Game_State();
    const int r = StartingMember_Create(&Holder(HOLDER_STARTING_MEMBER), MakingTest_BaseWindow(), &g.school,
                                        g.team.data(), g.managers.data());
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_STARTING_MEMBER).client; }
  static StartingMemberState& State() { return *StartingMember_StateOf(Client()); }
  static int FramesWithId(int id) {
    int n = 0;
    for (HWND w = GetWindow(MakingTest_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      n += GetDlgCtrlID(w) == id;
    }
    return n;
  }
  // The screen point of a cell: row r of a list at x within the row.
  static POINT Cell(HWND grid, int row, int x) {
    PvlistState st;
    Pvlist_GetState(grid, &st);
    POINT p{st.area.left + x, st.area.top + PVLIST_ROW_HEIGHT * row + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(grid, &p);
    return p;
  }
  static void Point(POINT p) {
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static void Click(POINT p) {
    Point(p);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  // Name at x 60, position at x 236 of the starters list; name of the bench.
  static POINT StarterName(int row) { return Cell(State().starters, row, 60); }
  static POINT StarterPosition(int row) { return Cell(State().starters, row, 236); }
  static POINT BenchName(int row) { return Cell(State().bench, row, 60); }
  int Explanations() const {
    const std::string wanted = Evt_NoticeEntry(STARTING_MEMBER_EXPLANATION)->text;
    int n = 0;
    for (const std::string& t : services_.texts) n += t == wanted;
    return n;
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  NoticeServices services_;
  ListArt art_;
};

TEST_F(StartingOrderScreen, OpensWithTheAdviceTheExplanationOnceAndComesBackWithoutARebuild) {
  ASSERT_EQ(Open(), 0);
  ASSERT_NE(Client(), nullptr);
  EXPECT_EQ(State().manager, 1);
  EXPECT_EQ(Explanations(), 1);
  EXPECT_EQ(Rec_U8(Game_State().system, kExplainedByte), 1);
  EXPECT_TRUE(IsWindowEnabled(State().ok));
  // Every member's lineup byte starts at his natural position.
  for (int s : {0, 4, 9, 13}) {
    const PlayerRecord& p = Game_State().team[static_cast<std::size_t>(MemberAt(s))];
    EXPECT_EQ(Rec_I8(p, LINEUP_POSITION_BYTE), static_cast<int>(Player_Position(p))) << s;
  }
  // The pointer over the first batter: his card on the left, the manager
  // suggests the clean-up.
  Point(StarterName(0));
  EXPECT_EQ(StartingAdvice.expression, STARTING_FACE_SUGGESTS);
  MakingTest_ExpectGolden("starting-order-open");

  // Opened again (menu 5000): the same screen to the front, nothing rebuilt.
  const StartingMemberState* before = &State();
  EXPECT_EQ(StartingMember_Create(nullptr, MakingTest_BaseWindow(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(&State(), before);
  EXPECT_EQ(FramesWithId(STARTING_MEMBER_FRAME_ID), 1);
  EXPECT_EQ(Explanations(), 1);
  // The left card's pitching tab.
  POINT tab{8 + 56 + 28, 278 + 8};
  ClientToScreen(Client(), &tab);
  platform::Headless_Click(tab.x, tab.y);
  platform::Headless_RunUntilIdle();
  int selected = -1;
  ButtonSet_GetSelected(&State().tabs[0], &selected);
  EXPECT_EQ(selected, 1);
  // The frame's help button shows it again.
  SendMessageA(Client(), WM_COMMAND, STARTING_MEMBER_CMD_HELP, 0);
  EXPECT_EQ(Explanations(), 2);

  // Closed without OK: the match starts with the order as it was.
  const SchoolRecord school = Game_State().school;
  Frame_Close(Holder(HOLDER_STARTING_MEMBER).frame);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(SceneState, SCENE_MATCH_START);
  EXPECT_EQ(Holder(HOLDER_STARTING_MEMBER).frame, nullptr);
  EXPECT_EQ(0, std::memcmp(&school, &Game_State().school, sizeof school));

  // The next match of this game: no explanation.
  SceneState = SCENE_WAIT;
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(Explanations(), 2);
}

TEST_F(StartingOrderScreen, NoExplanationWithTheBalloonsOffAndNoSceneWhenTheResetClosesIt) {
  System_SetBalloonsOff(Game_State().system, 1);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(Explanations(), 0);
  EXPECT_EQ(Rec_U8(Game_State().system, kExplainedByte), 0);
  ScreenHolders_CloseAll();
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(Client()));
  EXPECT_EQ(SceneState, SCENE_WAIT);
}

TEST_F(StartingOrderScreen, ABenchPlayerSentInForTheFourthBatterAndOkWritesTheOrder) {
  ASSERT_EQ(Open(), 0);
  // Bench row 2 (slot 11), then the fourth batter's name.
  Click(BenchName(2));
  EXPECT_TRUE(State().pick.picking);
  EXPECT_EQ(State().pick.mode, STARTING_PICK_BENCH);
  Click(StarterName(3));
  EXPECT_FALSE(State().pick.picking);
  EXPECT_EQ(static_cast<int>(State().lineup.slots[3].playerIndex), MemberAt(11));
  EXPECT_EQ(static_cast<int>(State().lineup.slots[11].playerIndex), MemberAt(3));
  // The lists show the new order.
  PvlistRow row;
  ASSERT_EQ(Pvlist_GetRow(State().starters, 3, &row), 0);
  EXPECT_EQ(static_cast<int>(static_cast<const LineupSlot*>(row.copy)->playerIndex), MemberAt(11));
  EXPECT_EQ(row.flags & PVF_SELECTED, 0u);
  Point(StarterName(7));
  MakingTest_ExpectGolden("starting-order-bench-exchange");

  SendMessageA(Client(), WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  const SchoolRecord& s = Game_State().school;
  EXPECT_EQ(s.registered_position[11], 3);
  EXPECT_EQ(s.batting_place[11], 3);
  EXPECT_EQ(s.registered_position[3], 9);
  EXPECT_EQ(s.batting_place[3], 9);
  EXPECT_EQ(SceneState, SCENE_MATCH_START);
  EXPECT_EQ(Holder(HOLDER_STARTING_MEMBER).client, nullptr);
}

TEST_F(StartingOrderScreen, APositionPickShutsTheBenchListUntilTheSecondPosition) {
  ASSERT_EQ(Open(), 0);
  Click(StarterPosition(2));
  EXPECT_EQ(State().pick.mode, STARTING_PICK_POSITION);
  EXPECT_FALSE(IsWindowEnabled(State().bench));
  PvlistState st;
  Pvlist_GetState(State().starters, &st);
  EXPECT_EQ(st.selectRule, PVH_COLUMN);
  Point(StarterPosition(6));
  MakingTest_ExpectGolden("starting-order-position-pick");

  Click(StarterPosition(6));
  EXPECT_FALSE(State().pick.picking);
  EXPECT_TRUE(IsWindowEnabled(State().bench));
  EXPECT_EQ(Lineup_Position(State().lineup.slots[2]), 6);
  EXPECT_EQ(Lineup_Position(State().lineup.slots[6]), 5);
  EXPECT_EQ(static_cast<int>(State().lineup.slots[2].playerIndex), MemberAt(2));

  // A position pick dropped by a click on a name: the bench list opens again.
  Click(StarterPosition(4));
  EXPECT_FALSE(IsWindowEnabled(State().bench));
  Click(StarterName(1));
  EXPECT_TRUE(IsWindowEnabled(State().bench));
  EXPECT_EQ(State().pick.mode, STARTING_PICK_STARTER);
  EXPECT_EQ(State().pick.slot, 1);
}

}  // namespace
