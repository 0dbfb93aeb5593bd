// The uniform numbers on the main frame, drawn with the forged art and
// worked with injected pointer paths: players dragged from the list onto an
// empty and onto a filled plate, plate onto plate, the right button's mini
// pop-up, the managers tab with its head manager, and how OK, Cancel and a
// close of every screen leave the numbers, before a match too.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/command_enable.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "media/text_draw.h"
#include "screens/commands/sebango.h"
#include "tests/screens/making_desktop.h"

namespace {

// The array index is the player's index in the team. SetUp converts each name to cp932, the
// encoding the records hold, so the literals here can stay UTF-8.
const char* const kNames[20] = {"青木", "井上", "上田", "江藤", "大野", "加藤", "木村", "工藤", "小林", "佐藤",
                                "清水", "鈴木", "高橋", "田中", "千葉", "土屋", "中村", "西田", "野口", "浜田"};
const char* const kManagers[3] = {"森", "山本", "吉田"};

// Stands in for the host so that a request for a player's card is recorded instead of opening a
// window. The pointers are kept untouched, which lets a test compare them with the address of a
// team record.
class CardHost : public MakingTestHost {
 public:
  std::vector<const void*> cards;
  int OpenPlayerCard(const void* player) override {
    cards.push_back(player);
    return 0;
  }
};

// Every test starts from the same team: players 0 to 13 hold numbers 1 to 14, players 14 to 19
// hold none, and plates 15 and 16 are empty. The game state, the window holder and the picture
// sets are globals, so TearDown has to reset whatever could reach the next test.
class SebangoScreen : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, but TearDown still runs, so it has to
  // cope with a screen that was never opened.
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Sebango_Register(), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      // The global set only points at the fixture's pictures. It therefore has to be cleared
      // before they are freed, as TearDown does.
      PvlistPicts.pictures[i] = &pvlist_[i];
    }
    ASSERT_EQ(Pict_Load(black_, "system\\SSFN1_B.V12", nullptr), 0);
    TextPicts.glyphs_black = &black_;
    TextPicts.alphabet = &pvlist_[PVP_ALPHABET];
    GameState& g = Game_State();
    System_SetBalloonsOff(g.system, 1);
    ScreenMode = SCREEN_MODE_SEASON;
    // The three year counts add up to the 20 players filled in below, and the year given to each
    // player follows the same split of 8, 6 and 6.
    g.school.first_years = 8;
    g.school.second_years = 6;
    g.school.third_years = 6;
    g.school.manager_count = 3;
    for (int i = 0; i < 20; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetYear(p, static_cast<unsigned>(i < 8 ? 0 : (i < 14 ? 1 : 2)));
      // With 20 players over nine positions, each position has at least two holders, which is what
      // keeps Auto available. Position 7, for example, belongs to players 7 and 16.
      Player_SetPosition(p, static_cast<unsigned>(i % 9));
      p.fielding[static_cast<std::size_t>(i % 9)] = static_cast<U8>(4 + i % 5);
      // A round 100 in both mood values makes the changes written by OK easy to read: 90 is a loss
      // of ten, 105 a gain of five.
      p.motivation = 100;
      p.mental_112 = 100;
      // Numbers 1 to 14 on players 0 to 13; 14 to 19 without one.
      if (i < 14) Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
    }
    // The last two entries get 63, which is no player of this team, because nobody holds numbers
    // 15 and 16.
    for (int k = 0; k < 16; ++k) g.school.registered[static_cast<std::size_t>(k)] = static_cast<U8>(k < 14 ? k : 63);
    Player_SetCaptain(g.team[2], 1);
    g.team[19].lineup_block = 1;  // not listed
    for (int i = 0; i < 3; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      // The byte carries the manager's index in its low bits, with 0x20 added for managers 0 and
      // 2, giving 0x20, 0x01 and 0x22.
      Rec_SetU8(m, 0, static_cast<U8>(i | (i != 1 ? 0x20 : 0)));
      const std::string sj = cp932::FromUtf8(kManagers[i]);
      std::memcpy(m.family_name, sj.data(), sj.size());
      Manager_SetYear(m, static_cast<unsigned>(i));
      // The abilities alternate between 12 and 13 for manager 0, 9 and 10 for manager 1, 6 and 7
      // for manager 2. Their sums are 100, 76 and 52, so the automatic choice has no tie.
      for (int k = 0; k < 8; ++k) m.abilities[k] = static_cast<U8>(12 - 3 * i + k % 2);
    }
    SceneState = SCENE_WAIT;
  }
  // The order matters: the window goes first, while its pictures still exist, then the global
  // pointers are cleared, and only then are the pictures freed. The IsWindow test covers the tests
  // that have already closed the screen.
  void TearDown() override {
    if (H().frame && IsWindow(H().frame)) DestroyWindow(H().frame);
    H() = WindowHolder{};
    ScreenMode = SCREEN_MODE_SEASON;
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    desktop_.Close();
    for (Picture& p : pvlist_) Pict_Free(p);
    Pict_Free(black_);
  }

  static WindowHolder& H() { return Holder(HOLDER_SEBANGO); }
  static HWND Client() { return H().client; }
  // Looks the state up from the client window at every call, so it may be used only while the
  // screen is open. After a close the tests read the holder and the records instead.
  static SebangoState& S() { return *Sebango_StateOf(Client()); }
  static PlayerRecord& P(int i) { return Game_State().team[static_cast<std::size_t>(i)]; }
  static unsigned Number(int i) { return Player_UniformNumber(P(i)); }

  void Open() {
    ASSERT_EQ(Sebango_Create(&H(), MakingTest_BaseWindow()), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  static POINT OnClient(int x, int y) {
    POINT p{x, y};
    ClientToScreen(Client(), &p);
    return p;
  }
  // k counts from 0 while the numbers count from 1, so SlotPoint(14) is the plate of number 15.
  // The offset of 80 and 10 moves the point from the plate's corner to its inside.
  static POINT SlotPoint(int k) { return OnClient(kSebangoSlotPlace[k].x + 80, kSebangoSlotPlace[k].y + 10); }
  // The list row of a player, on the screen.
  static POINT ListRow(int player) {
    int row = -1;
    Pvlist_FindRow(S().playerList, &P(player), &row);
    EXPECT_GE(row, 0) << player;
    PvlistState st;
    Pvlist_GetState(S().playerList, &st);
    // Takes the middle of the row as currently scrolled: row 3 with firstRow 1 lies two and a half
    // row heights below the top of the area. Nothing is scrolled here, so the player's row has to
    // be in view.
    POINT p{st.area.left + 40, st.area.top + PVLIST_ROW_HEIGHT * (row - st.firstRow) + PVLIST_ROW_HEIGHT / 2};
    ClientToScreen(S().playerList, &p);
    return p;
  }
  static bool Listed(int player) {
    int row = -1;
    return Pvlist_FindRow(S().playerList, &P(player), &row) == 0 && row >= 0;
  }
  // Press at from, move in steps to to; released there when release is set.
  static void Drag(POINT from, POINT to, bool release = true) {
    // The pointer is moved and the messages are handled before the press, so the screen already
    // knows where the pointer is when the button goes down.
    platform::Headless_MouseMove(from.x, from.y);
    platform::Headless_RunUntilIdle();
    platform::Headless_MouseDown(from.x, from.y);
    platform::Headless_RunUntilIdle();
    for (int step = 1; step <= 4; ++step) {
      // Multiplying before dividing makes the fourth step land exactly on the target. A distance
      // of 11 gives offsets 2, 5, 8 and 11.
      platform::Headless_MouseMove(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      platform::Headless_RunUntilIdle();
    }
    if (release) {
      platform::Headless_MouseUp(to.x, to.y);
      platform::Headless_RunUntilIdle();
    }
  }
  static void Command(int id) {
    // The message goes straight to the client window and not through the button, so the button's
    // enabled state is not exercised here. Tests that care about it check IsWindowEnabled
    // separately.
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  static void ExpectGolden(const char* name) {
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(H().frame, &r);
    // GetWindowRect gives screen coordinates, which is why the rectangle can be cut directly out
    // of the desktop snapshot.
    MakingTest_ExpectImage(platform::Png_Crop(platform::Png_SnapshotDesktop(), r), name);
  }

  MakingDesktop desktop_;
  CardHost host_;
  Picture pvlist_[PVP_COUNT];
  Picture black_;
};

TEST_F(SebangoScreen, OpensWithTheNumbersAndListsThoseWithout) {
  Open();
  EXPECT_EQ(GetDlgCtrlID(H().frame), 51);
  EXPECT_EQ(S().tab, 0);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(S().slots.player[k], k) << k;
  EXPECT_EQ(S().slots.player[14], -1);
  EXPECT_FALSE(IsWindowEnabled(S().ok));  // two plates empty
  EXPECT_TRUE(IsWindowEnabled(S().cancel));
  EXPECT_TRUE(IsWindowEnabled(S().autoButton));
  EXPECT_TRUE(IsWindowVisible(S().playerList));
  EXPECT_FALSE(IsWindowVisible(S().managerList));
  // Player 19 has no number either, but his lineup_block keeps him off the list, so the loop stops
  // at 18.
  for (int i = 14; i < 19; ++i) EXPECT_TRUE(Listed(i)) << i;
  EXPECT_FALSE(Listed(19));
  EXPECT_FALSE(Listed(3));
}

TEST_F(SebangoScreen, PlayersDraggedFromTheListAndBetweenPlates) {
  Open();
  // From the list onto the empty plate 15.
  Drag(ListRow(14), SlotPoint(14));
  EXPECT_EQ(Number(14), 15u);
  EXPECT_EQ(S().slots.player[14], 14);
  EXPECT_FALSE(Listed(14));
  // Plate 16 is still empty, and OK needs all sixteen.
  EXPECT_FALSE(IsWindowEnabled(S().ok));
  // From the list onto the filled plate 3: the holder goes back numberless.
  Drag(ListRow(15), SlotPoint(2));
  EXPECT_EQ(Number(15), 3u);
  EXPECT_EQ(Number(2), 0u);
  // Losing the number must not touch the captaincy, which SetUp gave to this same player.
  EXPECT_EQ(Player_Captain(P(2)), 1u);
  EXPECT_TRUE(Listed(2));
  // The last empty plate filled: OK comes on.
  Drag(ListRow(16), SlotPoint(15));
  EXPECT_EQ(Number(16), 16u);
  EXPECT_TRUE(IsWindowEnabled(S().ok));
  // Plate onto plate: plate 1 and plate 12 exchange their players.
  Drag(SlotPoint(0), SlotPoint(11));
  EXPECT_EQ(Number(0), 12u);
  EXPECT_EQ(Number(11), 1u);
  EXPECT_EQ(S().slots.player[0], 11);
  EXPECT_EQ(S().slots.player[11], 0);
  // A press let go on its own plate moves nobody.
  Drag(SlotPoint(4), SlotPoint(4));
  EXPECT_EQ(Number(4), 5u);
  EXPECT_EQ(S().pressed, -1);
  ExpectGolden("sebango_players_filled");
}

TEST_F(SebangoScreen, ADragLightsThePlateUnderThePointer) {
  Open();
  // The button stays down, so the state in the middle of a drag can be read and drawn before the
  // release below completes the move.
  Drag(SlotPoint(6), SlotPoint(14), false);
  EXPECT_TRUE(S().dragging);
  EXPECT_EQ(S().pressed, 6);
  EXPECT_EQ(S().hover, 14);
  ExpectGolden("sebango_drag_hover");
  platform::Headless_MouseUp(SlotPoint(14).x, SlotPoint(14).y);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Number(6), 15u);
  EXPECT_EQ(S().slots.player[6], -1);
}

TEST_F(SebangoScreen, TheRightButtonOpensTheMiniCardOfAPlatesPlayer) {
  Open();
  const POINT p = SlotPoint(8);
  platform::Headless_MouseMove(p.x, p.y);
  platform::Headless_Click(p.x, p.y, 1);
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(host_.cards.size(), 1u);
  EXPECT_EQ(host_.cards[0], &P(8));
  // On an empty plate nothing opens.
  const POINT q = SlotPoint(15);
  platform::Headless_MouseMove(q.x, q.y);
  platform::Headless_Click(q.x, q.y, 1);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(host_.cards.size(), 1u);
}

TEST_F(SebangoScreen, TheManagersTabNamesTheHeadManager) {
  GameState& g = Game_State();
  // Byte 57 marks the head manager. It is set before Open because the screen is expected to show
  // him as head from the start.
  Rec_SetU8(g.managers[1], 57, 1);
  Open();
  EXPECT_EQ(S().head, 1);
  const POINT tab = OnClient(SEBANGO_TAB_X + SEBANGO_TAB_WIDTH + 50, 10);
  platform::Headless_MouseMove(tab.x, tab.y);
  platform::Headless_Click(tab.x, tab.y);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(S().tab, 1);
  EXPECT_TRUE(IsWindowVisible(S().managerList));
  EXPECT_FALSE(IsWindowVisible(S().playerList));
  // Auto: manager 0 has the highest figures.
  Command(SEBANGO_AUTO);
  EXPECT_EQ(S().head, 0);
  EXPECT_EQ(S().shown, 0);
  ExpectGolden("sebango_managers_tab");
  // OK (all plates filled by Auto on the players tab) writes the head manager.
  const POINT back = OnClient(SEBANGO_TAB_X + 50, 10);
  platform::Headless_Click(back.x, back.y);
  platform::Headless_RunUntilIdle();
  // The same command acts on the tab in front: on the managers tab it chose the head manager, here
  // it fills the plates.
  Command(SEBANGO_AUTO);
  ASSERT_TRUE(IsWindowEnabled(S().ok));
  Command(COMMAND_OK);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(Rec_U8(g.managers[0], 57), 1);
  EXPECT_EQ(Rec_U8(g.managers[1], 57), 0);
  // Entry n - 1 of the registered members has to name the holder of number n, so the school's list
  // and the players' own numbers agree after OK.
  for (int n = 1; n <= 16; ++n)
    EXPECT_EQ(Number(g.school.registered[static_cast<std::size_t>(n - 1)]), static_cast<unsigned>(n));
  EXPECT_EQ(g.system.command_used, 0);
}

TEST_F(SebangoScreen, CancelAndEveryOtherCloseButOkPutTheNumbersBack) {
  GameState& g = Game_State();
  // Copied once, before the first case. Each case must restore everything, because the next one
  // opens on what it left behind.
  const SchoolRecord school = g.school;
  const struct {
    const char* name;
    int mode;
    bool by_cancel;
    int scene;
  } cases[] = {
      {"Cancel in the season", SCREEN_MODE_SEASON, true, SCENE_WAIT},
      {"closed with every screen", SCREEN_MODE_SEASON, false, SCENE_WAIT},
      {"closed with every screen before a match", SCREEN_MODE_BEFORE_MATCH, false, SCENE_STARTING_ORDER},
  };
  for (const auto& c : cases) {
    ScreenMode = c.mode;
    SceneState = SCENE_WAIT;
    Open();
    EXPECT_EQ(IsWindowEnabled(S().cancel) != 0, c.mode != SCREEN_MODE_BEFORE_MATCH) << c.name;
    // Player 14 takes number 1 from player 0, then player 3 moves from number 4 to 16. The restore
    // thus has to undo a gain, a loss and a move together.
    Drag(ListRow(14), SlotPoint(0));
    Drag(SlotPoint(3), SlotPoint(15));
    ASSERT_EQ(Number(14), 1u) << c.name;
    if (c.by_cancel) {
      Command(COMMAND_CANCEL);
    } else {
      // Destroying the frame directly ends the screen with neither OK nor Cancel.
      DestroyWindow(H().frame);
      platform::Headless_RunUntilIdle();
    }
    EXPECT_EQ(H().frame, nullptr) << c.name;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Number(i), i < 14 ? static_cast<unsigned>(i + 1) : 0u) << c.name << i;
    EXPECT_EQ(Player_Captain(P(2)), 1u) << c.name;
    EXPECT_EQ(std::memcmp(&school, &g.school, sizeof school), 0) << c.name;
    // Player 0 lost his number during the drag, yet his mood is unchanged, since mood is written
    // only when OK commits.
    EXPECT_EQ(P(0).motivation, 100) << c.name;
    EXPECT_EQ(SceneState, c.scene) << c.name;
  }
}

TEST_F(SebangoScreen, OkBeforeAMatchWritesTheMembersAndGoesToTheStartingOrder) {
  ScreenMode = SCREEN_MODE_BEFORE_MATCH;
  Open();
  EXPECT_FALSE(IsWindowEnabled(S().cancel));
  Drag(ListRow(14), SlotPoint(14));
  Drag(ListRow(15), SlotPoint(15));
  Drag(ListRow(16), SlotPoint(1));  // player 1 loses number 2
  Command(COMMAND_OK);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(SceneState, SCENE_STARTING_ORDER);
  GameState& g = Game_State();
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(Number(g.school.registered[static_cast<std::size_t>(n - 1)]), static_cast<unsigned>(n)) << n;
  }
  EXPECT_EQ(g.school.registered[1], 16);
  EXPECT_EQ(P(1).motivation, 90);  // a regular without a number
  EXPECT_EQ(P(1).mental_112, 90);
  EXPECT_EQ(P(16).motivation, 110);  // none to 2
  // From no number to 15 is a place on the bench: motivation rises by the full ten, but this value
  // only by five. Player 16, who got number 2, is among the regulars.
  EXPECT_EQ(P(14).mental_112, 105);  // none to 15
}

TEST_F(SebangoScreen, AutoIsRefusedWhenAPositionHasNobody) {
  // Moves players 7 and 16, the two holders of position 7, to position 6. This has to happen
  // before Open, as the button is checked right after it.
  for (int i = 0; i < 20; ++i) {
    if (Player_Position(P(i)) == 7) Player_SetPosition(P(i), 6);
  }
  Open();
  EXPECT_FALSE(IsWindowEnabled(S().autoButton));
}

}  // namespace
