// The practice menu in its window on the forged pictures, over the school
// map whose practice pictures the preview draws: how it looks, the menu,
// category and item buttons, the club mark, AUTO, OK and Cancel, the
// information refresh on closing and the explanation on the first opening.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/info_refresh.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shell_globals.h"
#include "media/text_draw.h"
#include "screens/planning/rensyu.h"
#include "screens/school/gakkou.h"
#include "season/events/notice_table.h"
#include "season/training/practice_advice.h"
#include "tests/screens/making_desktop.h"

namespace {

constexpr int kPlayers = 14;
const char* const kNames[kPlayers] = {"青木", "石田", "上野", "江藤", "大西", "川口", "木村",
                                      "工藤", "小林", "佐野", "清水", "須藤", "関口", "田中"};
// Counts the team refreshes. It lives outside the fixture because the hook is a lambda without
// captures; SetUp sets it back to 0.
int g_refreshes = 0;

// Takes the place of the season services and keeps a copy of each text instead of showing it.
class NoticeRecorder : public SeasonServices {
 public:
  std::vector<std::string> lines;
  int ShowLine(HWND* out, HWND owner, int, int, int, int, const char* text) override {
    lines.push_back(text);
    // Hands back the owner as the notice window, so the screen sees a handle that is not null
    // although no window was made.
    if (out) *out = owner;
    return 0;
  }
};

class RensyuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.Open(&host_, ZRN_GAME_DIR);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Gakkou_Register(), 0);
    ASSERT_EQ(Rensyu_Register(), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(list_pictures_[i], PvlistBoundPictureNames[i], nullptr), 0);
      // The global table points into the fixture's own array, so it must be emptied before those
      // pictures are freed.
      PvlistPicts.pictures[i] = &list_pictures_[i];
    }
    ASSERT_EQ(Pict_Load(glyphs_, "system\\SSFN1_B.V12", nullptr), 0);
    TextPicts.glyphs_black = &glyphs_;
    TextPicts.alphabet = &list_pictures_[PVP_ALPHABET];
    g_refreshes = 0;
    InfoRefresh = InfoRefreshHooks{};
    // Only the team hook is set; the others were just cleared, so the counter shows this refresh
    // alone.
    InfoRefresh.refresh[INFO_REFRESH_TEAM] = [] { return ++g_refreshes, 0; };
    RensyuPreviewCounter = 0;
    GameState& g = Game_State();
    // With balloons off the explanation stays away; the test of the first opening switches them on
    // again.
    System_SetBalloonsOff(g.system, 1);
    // 5 + 5 + 4 makes the 14 players and agrees with the years given below by i % 3.
    g.school.first_years = 5;
    g.school.second_years = 5;
    g.school.third_years = 4;
    // Code 1 is left out, so that item is not unlocked here.
    for (int code = 2; code <= 26; ++code) Rec_SetU8(g.school, 1038 + static_cast<std::size_t>(code), 1);
    for (int i = 0; i < kPlayers; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      const std::string sj = cp932::FromUtf8(kNames[i]);
      std::memcpy(p.family_name, sj.data(), sj.size());
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      Player_SetYear(p, static_cast<unsigned>(i % 3));
      // The position sits in the upper four bits: player 8 gets 8 << 4 = 128, and player 9 starts
      // again at 0.
      p.position_type = static_cast<U8>((i % 9) << 4);
      const int menu_a[kPlayers] = {9, 9, 9, 7, 0, 0, 14, 0, 20, 0, 0, 23, 9, 0};
      // Menu A gets the mixed codes above, where 0 means rest; the other four menus get code 26
      // for everybody.
      for (int m = 0; m < 5; ++m)
        p.practice_menu[static_cast<std::size_t>(m)] = static_cast<U16>(m == 0 ? menu_a[i] : 26);
    }
    g.team[9].lineup_block = 1;  // out: in no list
    // Player 9 rests and player 12 has code 9, so leaving players out is tested on the rest list
    // and on an item list. Twelve players remain listed.
    g.team[12].lineup_block = 1;
    // Bytes 77 to 81 hold the club code of menus 0 to 4; these two are the first and the last.
    Rec_SetU8(g.director, 77, 9);
    Rec_SetU8(g.director, 81, 26);
    ASSERT_EQ(Gakkou_Create(&Holder(HOLDER_GAKKOU), MakingTest_BaseWindow()), 0);
  }
  void TearDown() override {
    // OK and Cancel may have closed the window already. If it is still open it goes before the
    // map, whose pictures its preview draws.
    if (H().frame && IsWindow(H().frame)) DestroyWindow(H().frame);
    if (HWND map = Holder(HOLDER_GAKKOU).frame; map && IsWindow(map)) DestroyWindow(map);
    Holder(HOLDER_GAKKOU) = WindowHolder{};
    H() = WindowHolder{};
    InfoRefresh = InfoRefreshHooks{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    for (Picture& p : list_pictures_) Pict_Free(p);
    Pict_Free(glyphs_);
    desktop_.Close();
  }

  static WindowHolder& H() { return Holder(HOLDER_RENSYU); }
  static HWND Client() { return H().client; }
  // Dereferences the state directly, so it may be used only while the menu is open.
  static RensyuState& S() { return *Rensyu_StateOf(Client()); }
  static PlayerRecord& P(int i) { return Game_State().team[static_cast<std::size_t>(i)]; }

  void Open() {
    ASSERT_EQ(Rensyu_Create(&H(), MakingTest_BaseWindow()), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  // Sends press and release at the same client position, then lets the resulting messages finish.
  void Click(int x, int y) {
    SendMessageA(Client(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  // Starts at -1, so a count that was never delivered is not mistaken for an empty list.
  static int Rows(HWND grid) {
    int n = -1;
    Pvlist_GetRowCount(grid, &n);
    return n;
  }
  // Cuts the window's rectangle out of the whole desktop, so the picture shows the window together
  // with its child windows.
  void ExpectGolden(const char* name) {
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(H().frame, &r);
    MakingTest_ExpectImage(platform::Png_Crop(platform::Png_SnapshotDesktop(), r), name);
  }

  MakingDesktop desktop_;
  MakingTestHost host_;
  Picture list_pictures_[PVP_COUNT];
  Picture glyphs_;
};

TEST_F(RensyuTest, MenuABattingWithTheListsCountsAndThePreview) {
  Open();
  EXPECT_EQ(GetDlgCtrlID(H().frame), RENSYU_FRAME_ID);
  EXPECT_EQ(S().sel.menu, 0);
  EXPECT_EQ(S().sel.category, 0);
  EXPECT_EQ(S().sel.item, 0);
  // Rest: 4, 5, 7, 10, 13 (9 is kept out); code 9 (item 3): 0, 1, 2 (12 is kept out).
  EXPECT_EQ(Rows(S().rest), 5);
  EXPECT_EQ(Rows(S().lists[3]), 3);
  EXPECT_EQ(Rows(S().lists[0]), 1);  // code 7
  EXPECT_TRUE(IsWindowVisible(S().lists[0]));
  EXPECT_FALSE(IsWindowVisible(S().lists[3]));
  // Item 3 current, its list on view.
  Click(RENSYU_ITEM_X + 60, RENSYU_ITEM_Y + 3 * RENSYU_ITEM_H + 16);
  EXPECT_EQ(S().sel.item, 3);
  // List ids are 10 apart: item 3 has the id of list 0 plus 30.
  EXPECT_EQ(S().shown_list, RENSYU_ITEM_LIST_0 + 30);
  EXPECT_TRUE(IsWindowVisible(S().lists[3]));
  EXPECT_FALSE(IsWindowVisible(S().lists[0]));
  // A fixed counter gives the golden a known animation frame; one drawing moves it on by exactly
  // one.
  RensyuPreviewCounter = 7;
  Rensyu_DrawPreview(Client());
  EXPECT_EQ(RensyuPreviewCounter, 8);
  ExpectGolden("rensyu-menu-a-batting");
}

TEST_F(RensyuTest, TagsButtonsClubMarkAndAutoWorkOnTheRecords) {
  GameState& g = Game_State();
  Open();
  // The rain menu has no fielding: its tag does nothing there.
  Click(RENSYU_TAG_X + 10, RENSYU_TAG_Y + 2 * RENSYU_TAG_H + 30);
  EXPECT_EQ(S().sel.category, 2);
  // Fielding is not offered in the rain, so changing the menu also falls back to batting.
  Click(RENSYU_MENU_TAG_X + 4 * RENSYU_MENU_TAG_W + 40, 12);
  EXPECT_EQ(S().sel.menu, 4);
  EXPECT_EQ(S().sel.category, 0);
  Click(RENSYU_TAG_X + 10, RENSYU_TAG_Y + 2 * RENSYU_TAG_H + 30);
  EXPECT_EQ(S().sel.category, 0);
  // Batting in the rain: only code 7 and the form check are offered; the
  // fielding tag and the second AUTO button are off.
  ExpectGolden("rensyu-rain-menu");
  // Everybody of the rain menu does code 26 (item 24): the other category.
  EXPECT_EQ(Rows(S().lists[24]), kPlayers - 2);
  EXPECT_EQ(Rows(S().rest), 0);
  // The second AUTO button is off in the rain; the fifth sends all to rest.
  Click(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + RENSYU_AUTO_STEP + 16);
  EXPECT_EQ(P(0).practice_menu[4], 26);
  Click(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 4 * RENSYU_AUTO_STEP + 16);
  // Runs over all fourteen, since the rest button clears the two players kept out as well.
  for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(P(i).practice_menu[4], 0) << i;
  EXPECT_EQ(Rows(S().rest), kPlayers - 2);
  EXPECT_EQ(Rows(S().lists[24]), 0);
  EXPECT_EQ(S().pressed_auto, -1);  // let go with the button

  // Menu A, AUTO 1 (balanced): every entry by the advice.
  Click(RENSYU_MENU_TAG_X + 40, 12);
  Click(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 16);
  for (int i = 0; i < kPlayers; ++i) {
    // The advice is asked again here as the reference. The players kept out must end at 0, even
    // player 12, who had code 9 before.
    const int want = P(i).lineup_block ? 0 : Train_RecomputeMenuSlot(P(i), g.school, 0, 0);
    EXPECT_EQ(P(i).practice_menu[0], want) << i;
  }
  // The club mark of an item nobody does is refused; of one somebody does taken.
  int busy = -1, idle = -1;
  for (int b = 0; b < 6; ++b) {
    const int n = Rensyu_PlayersOnItem(g.team.data(), kPlayers, 0, b);
    if (n > 0 && busy < 0) busy = b;
    if (n == 0 && idle < 0) idle = b;
  }
  ASSERT_GE(idle, 0);
  // SetUp left a 9 here; starting from 0 makes a refused click tell apart from a mark that was
  // already set.
  Rec_SetU8(g.director, 77, 0);
  Click(RENSYU_MARK_X + 8, RENSYU_MARK_Y + idle * RENSYU_ITEM_H + 6);
  EXPECT_EQ(Rec_U8(g.director, 77), 0);
  if (busy >= 0) {
    Click(RENSYU_MARK_X + 8, RENSYU_MARK_Y + busy * RENSYU_ITEM_H + 6);
    EXPECT_EQ(Rec_U8(g.director, 77), Rensyu_ItemToCode(busy));
  }
}

TEST_F(RensyuTest, CancelPutsEverythingBackAndOkKeepsIt) {
  GameState& g = Game_State();
  // A copy by value, taken before the menu touches the records.
  const TeamBlock before = g.team;
  Open();
  Click(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 4 * RENSYU_AUTO_STEP + 16);
  Click(RENSYU_MENU_TAG_X + 4 * RENSYU_MENU_TAG_W + 40, 12);
  Click(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 4 * RENSYU_AUTO_STEP + 16);
  // Changed directly in the record, to show that Cancel restores the club codes as well as the
  // players' entries.
  Rec_SetU8(g.director, 81, 0);
  EXPECT_EQ(P(0).practice_menu[0], 0);
  Command(RENSYU_CMD_CANCEL);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(g_refreshes, 1);
  // Covers the whole team block, also the places beyond the fourteen players.
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    for (int m = 0; m < 5; ++m) {
      EXPECT_EQ(P(i).practice_menu[static_cast<std::size_t>(m)],
                before[static_cast<std::size_t>(i)].practice_menu[static_cast<std::size_t>(m)]);
    }
  }
  EXPECT_EQ(Rec_U8(g.director, 77), 9);
  EXPECT_EQ(Rec_U8(g.director, 81), 26);

  // Opened anew from the restored records; this time OK must leave the rest entries in place and
  // refresh once more.
  Open();
  Click(RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 4 * RENSYU_AUTO_STEP + 16);
  Command(RENSYU_CMD_OK);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(g_refreshes, 2);
  for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(P(i).practice_menu[0], 0) << i;
}

TEST_F(RensyuTest, TheExplanationShowsOnTheFirstOpeningOnly) {
  GameState& g = Game_State();
  NoticeRecorder notices;
  SeasonServices* previous = Season_InstallServices(&notices);
  System_SetBalloonsOff(g.system, 0);
  Open();
  // This byte remembers that the explanation was shown, and so the second opening below stays
  // silent.
  EXPECT_EQ(Rec_U8(g.system, 33137), 1);
  EXPECT_NE(S().notice, nullptr);
  ASSERT_EQ(notices.lines.size(), 1u);
  EXPECT_EQ(notices.lines[0], Evt_NoticeEntry(4)->text);
  Command(RENSYU_CMD_NOTICE_GONE);
  Command(RENSYU_CMD_OK);
  Open();
  EXPECT_EQ(S().notice, nullptr);
  EXPECT_EQ(notices.lines.size(), 1u);
  // Asking for help shows the text again, whatever that byte says.
  Command(RENSYU_CMD_HELP);
  EXPECT_EQ(notices.lines.size(), 2u);
  // The recorder stored the owner's handle here and not a notice window, so it is cleared before
  // TearDown destroys the menu.
  S().notice = nullptr;
  // The recorder is a local object, so the earlier services must be back before it goes out of
  // scope.
  Season_InstallServices(previous);
}

}  // namespace
