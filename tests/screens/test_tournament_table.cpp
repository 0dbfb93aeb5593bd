// The tournament table over the BASE window with the forged art: opening,
// bringing forward, Return, the redraw after a simulated match, the view
// button, dragging the view window, the full view's scroll bar, and the
// goldens of a small bracket in the middle of its tournament and of a
// large one in both views.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell/command_enable.h"
#include "app/shell/scroll_bar.h"
#include "data/save_slots.h"
#include "media/random.h"
#include "screens/tournament/table.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_layers.h"
#include "tests/screens/making_desktop.h"

namespace {

const char* const kNames[] = {"青葉", "桜ヶ丘", "白鷺", "東雲",   "若葉台", "港南",   "北斗", "ローレル",
                              "朝霧", "青雲",   "光陵", "緑ヶ浜", "星野",   "南風原", "天神", "大河"};
constexpr int kNameCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

class TournamentTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Tnmt_RegisterClass(), 0);
    Holder(HOLDER_TOURNAMENT) = WindowHolder{};
    ActiveMatchKind = 0;
  }
  void TearDown() override {
    Holder(HOLDER_TOURNAMENT) = WindowHolder{};
    Save_ResetTournament();
    desktop_.Close();
  }

  // A qualifier of n teams with names and emblems, the own school the
  // team at `own`, a season's tournament day of code `code`.
  void Build(int n, int own, int code = 10) {
    // The bracket's file goes to a folder in memory, not the forged game.
    char pictures[sizeof GameDirectory];
    std::memcpy(pictures, GameDirectory, sizeof pictures);
    int built = -1;
    {
      test_save::MemoryGameFolder folder;
      Rand_Seed(7);
      Tnmt_ResetTables(n);
      built = Tnmt_BuildBracket(3, 1, TNMT_KIND_QUALIFIER);
    }
    std::memcpy(GameDirectory, pictures, sizeof pictures);
    ASSERT_EQ(built, 0);
    TournamentTeam* teams = Tnmt_Teams();
    for (int i = 0; i < n; ++i) {
      const std::string name = cp932::FromUtf8(kNames[i % kNameCount]);
      std::memset(teams[i].name, 0, sizeof teams[i].name);
      std::memcpy(teams[i].name, name.data(), std::min(name.size(), sizeof teams[i].name));
      teams[i].emblems[0] = static_cast<U16>(1 + i * 9 % 70);
      teams[i].emblems[1] = static_cast<U16>(1 + i * 5 % 80);
      teams[i].emblems[2] = static_cast<U16>(1 + i * 7 % 130);
      teams[i].prefecture = i % 49;
    }
    // The entrant nodes hold the same teams.
    for (int i = 0; i < n; ++i) {
      Tnmt_Nodes()[i].prefecture = teams[i].prefecture;
      Tnmt_Nodes()[i].school = teams[i].school;
    }
    GameState& g = Game_State();
    g.school.prefecture = static_cast<decltype(g.school.prefecture)>(teams[own].prefecture);
    g.school.school = static_cast<decltype(g.school.school)>(teams[own].school);
    System_SetPlayMode(g.system, PLAY_MODE_TOURNAMENT_DAY);
    for (auto& c : g.schedule.codes) c = code;
    Rec_SetU16(g.system, 0x22, 86);
    Rec_SetU16(g.system, 0x20, 40);
    DateWord date = g.system.date;
    DateWord_SetYear(date, 2);
    g.system.date = date;
  }

  // Plays a match node: the side with more runs wins and moves up.
  static void Play(int node, int left_runs, int right_runs) {
    BracketNode* nodes = Tnmt_Nodes();
    BracketNode& m = nodes[node];
    m.left_runs = left_runs;
    m.right_runs = right_runs;
    m.result = left_runs > right_runs ? 0 : 1;
    const BracketNode& winner = nodes[m.result == 0 ? m.left : m.right];
    const BracketNode& loser = nodes[m.result == 0 ? m.right : m.left];
    const int n = Tnmt_TeamCount();
    Tnmt_Teams()[Tnmt_FindTeam(n, winner.school, winner.prefecture)].outcome = 1;
    Tnmt_Teams()[Tnmt_FindTeam(n, loser.school, loser.prefecture)].outcome = 0;
    m.prefecture = winner.prefecture;
    m.school = winner.school;
  }

  // Plays every match of round r (1 the first round) with scores from i.
  static void PlayRound(int r) {
    const TournamentInfo& info = Game_State().tournament_info;
    for (int i = 0; i < Tnmt_NodeCount(); ++i) {
      const BracketNode& m = Tnmt_Nodes()[i];
      if (m.left < 0 || info.depth - m.depth != r) continue;
      const int left = (i * 7) % 12, right = (i * 5 + 3) % 9;
      Play(i, left, right == left ? right + 1 : right);
    }
  }

  int Open() {
    return Tnmt_ShowTable(&Holder(HOLDER_TOURNAMENT), MakingTest_BaseWindow(), &Game_State().school,
                          &Game_State().director);
  }

  static TnmtTableState& State() {
    HWND w = Tnmt_TableWindow();
    EXPECT_NE(w, nullptr);
    return *reinterpret_cast<TnmtTableState*>(GetWindowLongPtrA(w, GWLP_USERDATA));
  }

  static void Mouse(UINT message, int x, int y) { SendMessageA(Tnmt_TableWindow(), message, 0, MAKELPARAM(x, y)); }
  static void ClickViewButton() {
    const TnmtPoint at = TnmtTable_ButtonAt(State().mode);
    Mouse(WM_MOUSEMOVE, at.x + 20, at.y + 10);
    Mouse(WM_LBUTTONDOWN, at.x + 20, at.y + 10);
    Mouse(WM_LBUTTONUP, at.x + 20, at.y + 10);
    Mouse(WM_MOUSEMOVE, 300, 100);
  }

  MakingTestHost host_;
  MakingDesktop desktop_;
};

TEST_F(TournamentTableTest, SmallBracketInTheMiddleOfItsTournament) {
  Build(8, 2);
  PlayRound(1);
  // The own school won its first match and is about to win the semi-final.
  const int semi = Game_State().tournament_info.level_start[2];
  const BracketNode& own = Tnmt_Nodes()[Tnmt_Nodes()[semi].left];
  Game_State().school.prefecture = static_cast<decltype(Game_State().school.prefecture)>(own.prefecture);
  Game_State().school.school = static_cast<decltype(Game_State().school.school)>(own.school);
  ASSERT_EQ(Open(), 0);
  const WindowHolder& h = Holder(HOLDER_TOURNAMENT);
  ASSERT_TRUE(IsWindow(h.frame));
  EXPECT_EQ(GetDlgCtrlID(h.frame), TNMT_TABLE_FRAME_ID);
  EXPECT_EQ(GetDlgCtrlID(h.client), TNMT_TABLE_CLIENT_ID);
  EXPECT_EQ(h.client, Tnmt_TableWindow());
  RECT r{};
  GetWindowRect(h.frame, &r);
  EXPECT_EQ(r.right - r.left, 646);
  EXPECT_EQ(r.bottom - r.top, 506);
  // One semi-final played after the table opened: the tournament's redraw.
  Play(semi, 4, 3);
  Tnmt_RefreshTable();
  TnmtTableState& s = State();
  EXPECT_EQ(s.layout.large, 0);
  MakingTest_ExpectGolden("tournament_table_8");

  // The view button toggles the view; a small bracket never gets a scroll bar.
  ClickViewButton();
  EXPECT_EQ(s.mode, TNMT_VIEW_FULL);
  EXPECT_EQ(s.scroll, nullptr);
  ClickViewButton();
  EXPECT_EQ(s.mode, TNMT_VIEW_COMPACT);
}

TEST_F(TournamentTableTest, TheRedrawFollowsEachSimulatedMatch) {
  Build(8, 0);
  ASSERT_EQ(Open(), 0);
  TnmtTableState& s = State();
  const BracketNode& first = Tnmt_Nodes()[Game_State().tournament_info.level_start[1]];
  const int top = TnmtTable_CardTop(TNMT_VIEW_COMPACT) - TnmtTable_LevelHeight(s.layout, TNMT_VIEW_COMPACT);
  const int x = TnmtTable_CardX(s.layout, Tnmt_Nodes()[first.left].row, 0) + TNMT_CARD_WIDTH / 2 + 2;
  auto pixel = [&] { return s.view.pixels[top * s.view.stride + x]; };
  EXPECT_EQ(pixel(), TNMT_COLOUR_PENDING);
  Play(Game_State().tournament_info.level_start[1], 5, 1);
  EXPECT_EQ(pixel(), TNMT_COLOUR_PENDING) << "nothing redraws before the tournament asks";
  Tnmt_RefreshTable();
  EXPECT_EQ(pixel(), TNMT_COLOUR_IN);
}

TEST_F(TournamentTableTest, OpeningAgainBringsItForwardAndReturnLeavesTheDirector) {
  Build(49, 5);
  Game_State().director.level = 30;
  ASSERT_EQ(Open(), 0);
  const HWND frame = Holder(HOLDER_TOURNAMENT).frame;
  TnmtTableState& s = State();
  s.view_start = 100;
  // A manager command changes the director while the table is open.
  Game_State().director.level = 31;
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(Holder(HOLDER_TOURNAMENT).frame, frame);
  EXPECT_EQ(State().view_start, 100) << "the open table is only brought forward";
  int frames = 0;
  for (HWND c = GetWindow(MakingTest_BaseWindow(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(c) == TNMT_TABLE_FRAME_ID) ++frames;
  }
  EXPECT_EQ(frames, 1);

  SendMessageA(Tnmt_TableWindow(), WM_COMMAND, CMD_RETURN, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(Tnmt_TableWindow(), nullptr);
  EXPECT_EQ(Holder(HOLDER_TOURNAMENT).frame, nullptr);
  EXPECT_EQ(Game_State().director.level, 31) << "Return writes nothing back";
  Tnmt_RefreshTable();  // nothing to redraw
}

TEST_F(TournamentTableTest, SetRecordsReplacesTheCopiesThroughTheFrameOrTheTable) {
  Build(8, 2);
  ASSERT_EQ(Open(), 0);
  DirectorRecord director = Game_State().director;
  director.level = 77;
  SchoolRecord school = Game_State().school;
  school.name[0] = 'X';
  Tnmt_SetRecords(Holder(HOLDER_TOURNAMENT).frame, &director, nullptr);
  EXPECT_EQ(State().director, &director);
  EXPECT_EQ(State().director_copy.level, 77);
  EXPECT_EQ(State().school, &Game_State().school) << "a null record keeps its copy";
  Tnmt_SetRecords(Tnmt_TableWindow(), nullptr, &school);
  EXPECT_EQ(State().school, &school);
  EXPECT_EQ(State().school_copy.name[0], 'X');
  EXPECT_EQ(State().director_copy.level, 77);
  Tnmt_SetRecords(MakingTest_BaseWindow(), &Game_State().director, &Game_State().school);  // not the table
  EXPECT_EQ(State().school, &school);
}

TEST_F(TournamentTableTest, LargeBracketDraggedInTheCompactView) {
  Build(49, 20);
  PlayRound(1);
  PlayRound(2);
  ASSERT_EQ(Open(), 0);
  TnmtTableState& s = State();
  EXPECT_EQ(s.layout.large, 1);
  EXPECT_EQ(s.view_start, 31);
  EXPECT_EQ(TnmtLargeBracket, 1);
  // A press outside the view window does not drag.
  Mouse(WM_LBUTTONDOWN, 300, 400);
  Mouse(WM_MOUSEMOVE, 350, 400);
  Mouse(WM_LBUTTONUP, 350, 400);
  EXPECT_EQ(s.view_start, 31);
  // Dragged from inside the window, past the left end and back.
  Mouse(WM_LBUTTONDOWN, 60, 420);
  Mouse(WM_MOUSEMOVE, 20, 420);
  EXPECT_EQ(s.view_start, 31);
  Mouse(WM_MOUSEMOVE, 190, 420);
  EXPECT_EQ(s.view_start, 161);
  Mouse(WM_LBUTTONUP, 190, 420);
  EXPECT_EQ(s.view_start, 161);
  EXPECT_EQ(s.dragging, 0);
  MakingTest_ExpectGolden("tournament_table_49_compact");
}

TEST_F(TournamentTableTest, LargeBracketFullViewWithItsScrollBar) {
  Build(49, 20);
  PlayRound(1);
  ASSERT_EQ(Open(), 0);
  TnmtTableState& s = State();
  s.view_start = 111;
  ClickViewButton();
  EXPECT_EQ(s.mode, TNMT_VIEW_FULL);
  ASSERT_NE(s.scroll, nullptr);
  int lo = -1, hi = -1, page = -1, position = -1;
  ScBar_GetRange(s.scroll, &lo, &hi);
  ScBar_GetPage(s.scroll, &page);
  ScBar_GetPos(s.scroll, &position);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 266);
  EXPECT_EQ(page, 120);
  EXPECT_EQ(position, 80);
  // Dragging does nothing in the full view.
  Mouse(WM_LBUTTONDOWN, 120, 420);
  Mouse(WM_MOUSEMOVE, 200, 420);
  Mouse(WM_LBUTTONUP, 200, 420);
  EXPECT_EQ(s.view_start, 111);
  SendMessageA(Tnmt_TableWindow(), WM_HSCROLL, MAKEWPARAM(SCBAR_PAGE_DOWN, 0), 0);
  EXPECT_EQ(s.view_start, 116);
  SendMessageA(Tnmt_TableWindow(), WM_HSCROLL, MAKEWPARAM(SCBAR_THUMB, 400), 0);
  EXPECT_EQ(s.view_start, 31 + 266);
  SendMessageA(Tnmt_TableWindow(), WM_HSCROLL, MAKEWPARAM(SCBAR_THUMB, 150), 0);
  EXPECT_EQ(s.view_start, 181);
  MakingTest_ExpectGolden("tournament_table_49_full");

  // Back to the compact view: the bar goes, the window stays where the
  // full view left it; two more toggles change nothing.
  const HWND bar = s.scroll;
  ClickViewButton();
  EXPECT_EQ(s.mode, TNMT_VIEW_COMPACT);
  EXPECT_EQ(s.scroll, nullptr);
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_EQ(s.view_start, 181);
  ClickViewButton();
  ClickViewButton();
  EXPECT_EQ(s.mode, TNMT_VIEW_COMPACT);
  EXPECT_EQ(s.view_start, 181);
}

TEST_F(TournamentTableTest, BackgroundTitleAndMatchKindByTheDay) {
  Picture bg;
  ASSERT_EQ(Pict_Load(bg, "tnmt\\Tn_Bg.v12", nullptr), 0);
  std::vector<std::uint8_t> frame2(640 * 480, 0);
  ImageView v = View_Make(frame2.data(), 640, 480, 640);
  Pict_DrawClipped(bg, &v, &v, 0, 0, 2);

  // A practice-match day draws no title and leaves the match kind alone.
  Build(8, 1, 6);
  ActiveMatchKind = 4;
  ASSERT_EQ(Open(), 0);
  TnmtTableState& s = State();
  EXPECT_EQ(ActiveMatchKind, 4);
  auto at = [&](int x, int y) { return s.view.pixels[y * s.view.stride + x]; };
  const std::uint8_t no_title = at(540, 440);

  for (auto& c : Game_State().schedule.codes) c = 11;
  Tnmt_RefreshTable();
  EXPECT_NE(at(540, 440), no_title) << "the summer national's banner";

  // The tournament mode: its own background and no title.
  System_SetPlayMode(Game_State().system, PLAY_MODE_TOURNAMENT);
  Tnmt_RefreshTable();
  EXPECT_EQ(at(5, 5), frame2[5 * 640 + 5]);
  EXPECT_EQ(at(540, 440), frame2[440 * 640 + 540]);
}

}  // namespace
