// "［ チーム情報 ］": its rules as tables (equipment list and scroll range,
// the field diagram's places, result marks, digit fields, tab clicks) and
// the screen over the BASE window with the forged art: the scroll bar of
// page 4 through a refresh, the tabs, and the goldens of the five pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/info_refresh.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/palette.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/info/info_frame.h"
#include "screens/info/team_info.h"
#include "screens/info/team_info_rules.h"
#include "tests/screens/list_art.h"
#include "tools/forge/art/art_resources.h"

namespace {

// ---- Rules ----------------------------------------------------------------------

void Own(SchoolRecord& s, std::initializer_list<int> items) {
  // An entry takes four bytes from 1070 + 4 * k, and a nonzero first byte marks item k as owned.
  // The other three only need varied values: item 30 gets 0, 6 and 2. Entries not named here keep
  // their contents, so a second call adds to the list.
  for (int k : items) {
    Rec_SetU8(s, static_cast<std::size_t>(1070 + 4 * k), 1);
    Rec_SetU8(s, static_cast<std::size_t>(1071 + 4 * k), static_cast<U8>(k % 3));
    Rec_SetU8(s, static_cast<std::size_t>(1072 + 4 * k), static_cast<U8>(k % 12));
    Rec_SetU8(s, static_cast<std::size_t>(1073 + 4 * k), static_cast<U8>(k % 28));
  }
}

// The list comes back in ascending item order whatever order the items were marked in. Five rows
// fit without a bar; beyond that the maximum is the count less five, so six items give 1 and eight
// give 3.
TEST(TeamInfoRules, EquipmentListAndItsScrollBar) {
  const struct {
    std::vector<int> owned;
    bool bar;
    int maximum;
  } cases[] = {{{}, false, 0}, {{3, 0, 31, 7, 12}, false, 0}, {{0, 1, 2, 3, 4, 31}, true, 1}, {{5, 6, 7, 8, 9, 10, 11, 12}, true, 3}};
  for (const auto& c : cases) {
    SchoolRecord s{};
    // Even items are marked with 1 and odd ones with 2, so a test for exactly 1 instead of nonzero
    // would lose the odd items.
    for (int k : c.owned) Rec_SetU8(s, static_cast<std::size_t>(1070 + 4 * k), static_cast<U8>(1 + k % 2));
    std::uint8_t items[TEAM_INFO_ITEMS];
    const int n = TeamInfo_EquipmentList(s, items);
    std::vector<int> expected = c.owned;
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    for (int i = 0; i < n; ++i) EXPECT_EQ(items[i], expected[static_cast<std::size_t>(i)]);
    // Starting from -1 shows that the maximum is written even when no bar is needed, where 0 is
    // expected.
    int maximum = -1;
    EXPECT_EQ(TeamInfo_ScrollRange(n, &maximum), c.bar) << n;
    EXPECT_EQ(maximum, c.maximum);
  }
}

// Results are clamped to 0..maximum. A page moves five rows: down from 0 gives 5, up from 4 stops
// at 0. A thumb request takes the thumb value instead of the position, so 9 is cut to 3. SCBAR_TOP
// leaves position 2 as it is.
TEST(TeamInfoRules, ScrollRequestsStayInTheRange) {
  const struct {
    int request, position, thumb, maximum, expected;
  } cases[] = {{SCBAR_LINE_UP, 0, 0, 3, 0},   {SCBAR_LINE_DOWN, 2, 0, 3, 3}, {SCBAR_LINE_DOWN, 3, 0, 3, 3},
               {SCBAR_PAGE_DOWN, 0, 0, 27, 5}, {SCBAR_PAGE_UP, 4, 0, 27, 0}, {SCBAR_THUMB, 1, 9, 3, 3},
               {SCBAR_THUMB, 1, 2, 3, 2},      {SCBAR_TOP, 2, 0, 3, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(TeamInfo_ScrollTarget(c.request, c.position, c.thumb, c.maximum), c.expected) << c.request;
  }
}

TEST(TeamInfoRules, TheDiagramPlacesRegisteredMembersAndTrustsNoSlot) {
  SchoolRecord s{};
  for (int k = 0; k < 16; ++k) Rec_SetU8(s, static_cast<std::size_t>(984 + k), 63);
  // Slot 0 the pitcher, slot 1 holds 63 (empty), slot 2 an index of 50,
  // slot 3 the right fielder, slots 4 and 6 two bench members, slot 5 255.
  const int players[16] = {7, 63, 50, 12, 20, 255, 3, 63, 63, 63, 63, 63, 63, 63, 63, 63};
  // Positions 0 to 8 have their own spot on the field, while 9 and above mean the bench: both 9
  // and 12 land there.
  const int positions[16] = {0, 1, 2, 8, 9, 3, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 16; ++k) {
    Rec_SetU8(s, static_cast<std::size_t>(984 + k), static_cast<U8>(players[k]));
    Rec_SetU8(s, static_cast<std::size_t>(1000 + k), static_cast<U8>(positions[k]));
  }
  TeamInfoPlace places[16];
  ASSERT_EQ(TeamInfo_DiagramPlaces(s, places), 4);
  // Columns are slot, player, x and y. Slots 1, 2 and 5 leave no gap in the output, so slot 3
  // becomes entry 1. The bench fills in order of arrival: slot 4 takes its first place at y 331,
  // slot 6 the next one 20 pixels lower.
  const TeamInfoPlace expected[4] = {{0, 7, 400, 228}, {3, 12, 480, 92}, {4, 20, 326, 331}, {6, 3, 326, 351}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(places[i].slot, expected[i].slot);
    EXPECT_EQ(places[i].player, expected[i].player);
    EXPECT_EQ(places[i].x, expected[i].x);
    EXPECT_EQ(places[i].y, expected[i].y);
  }
  // Nine bench members: the seven places fill in slot order, two stay out.
  for (int k = 0; k < 9; ++k) {
    // Player index 0 is a valid member here, which is why an empty slot holds 63 and not 0.
    Rec_SetU8(s, static_cast<std::size_t>(984 + k), static_cast<U8>(k));
    Rec_SetU8(s, static_cast<std::size_t>(1000 + k), 10);
  }
  for (int k = 9; k < 16; ++k) Rec_SetU8(s, static_cast<std::size_t>(984 + k), 63);
  ASSERT_EQ(TeamInfo_DiagramPlaces(s, places), 7);
  EXPECT_EQ(places[6].slot, 6);
  EXPECT_EQ(places[6].x, 478);
  EXPECT_EQ(places[6].y, 371);
}

// Only results 2, 3 and 4 have a mark, numbered 0 to 2; all other values give -1, which stands for
// no picture.
TEST(TeamInfoRules, ResultMarksCountsAndDigitFields) {
  const int marks[7][2] = {{0, -1}, {1, -1}, {2, 0}, {3, 1}, {4, 2}, {5, -1}, {255, -1}};
  for (const auto& m : marks) EXPECT_EQ(TeamInfo_ResultMark(m[0]), m[1]) << m[0];

  SchoolRecord s{};
  // Every nonzero year counts as taken part, even the unknown value 9: 2, 4, 1, 3, 4 and 9 make
  // six. Only a 4 is a title, so there are two.
  const int spring[10] = {0, 2, 4, 1, 0, 3, 4, 0, 0, 9};
  for (int i = 0; i < 10; ++i) Rec_SetU8(s, static_cast<std::size_t>(944 + i), static_cast<U8>(spring[i]));
  const TeamInfoResultCounts c = TeamInfo_CountResults(s, 944);
  EXPECT_EQ(c.taken_part, 6);
  EXPECT_EQ(c.titles, 2);

  // Numbers are right-aligned with blank (-1) leading places, yet the last digit is shown even for
  // 0. A value too long keeps its low digits, 12345 becoming 2345, and a negative one is shown as
  // 0.
  const struct {
    int value, digits;
    int frames[4];
  } fields[] = {{1005, 4, {1, 0, 0, 5}}, {7, 4, {-1, -1, -1, 7}}, {0, 3, {-1, -1, 0, -1}},
                {12345, 4, {2, 3, 4, 5}}, {6, 1, {6, -1, -1, -1}}, {-3, 2, {-1, 0, -1, -1}}};
  for (const auto& f : fields) {
    // Left uninitialised on purpose of the check: all four places are compared, so the function
    // has to write -1 into those beyond the field's digits as well.
    int frames[4];
    TeamInfo_DigitField(f.value, f.digits, frames);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frames[i], f.frames[i]) << f.value << " place " << i;
  }
}

// The return value tells whether the page has to be drawn. A fresh TeamInfoTabs already stands on
// page 0 but still accepts one click there; afterwards a click on the current page, or on a number
// outside 0..4, returns false and leaves the page alone.
TEST(TeamInfoRules, OnlyTheFirstClickOnTheShownTabCounts) {
  TeamInfoTabs tabs;
  EXPECT_EQ(tabs.page, 0);
  EXPECT_TRUE(TeamInfo_ClickTab(tabs, 0));  // the first click after creation
  EXPECT_FALSE(TeamInfo_ClickTab(tabs, 0));
  EXPECT_TRUE(TeamInfo_ClickTab(tabs, 3));
  EXPECT_EQ(tabs.page, 3);
  EXPECT_FALSE(TeamInfo_ClickTab(tabs, 3));
  EXPECT_FALSE(TeamInfo_ClickTab(tabs, 5));
  EXPECT_FALSE(TeamInfo_ClickTab(tabs, -1));
  EXPECT_EQ(tabs.page, 3);
}

// ---- The screen -----------------------------------------------------------------

HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// Fills a fixed-size CP932 field. Unused bytes become zero, but a text that takes the whole field
// gets no terminator, and a longer one is cut by bytes, which can split a two-byte character. Five
// kanji take 10 of the 14 bytes of the school name.
void Name(char* field, int size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), static_cast<std::size_t>(size)));
}

// Each test gets freshly reset globals, registered window classes, a visible main frame with the
// BASE window in it, and a filled game state. The info screen itself is not open yet: a test first
// adjusts the data if it needs to, then calls Open. State, Page, ClickTab and Check all need that
// open window.
class TeamInfoScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    // Success is reported in two ways: the Frame, Base and TeamInfo calls return 0, the IconWnd
    // and ScBar registrations a nonzero value.
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(TeamInfo_Register(), 0);
    // A fatal assertion inside Load would only leave Load itself; the wrapper makes SetUp stop
    // here too.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    ASSERT_EQ(Frame_Create(&MainFrame, "ZRN", WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    // Both windows have to be shown, because IsWindowVisible is true only if all ancestors are
    // visible, and the scroll bar test relies on it.
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    Fill();
  }
  void TearDown() override {
    // Destroying the main frame takes its child windows along. The holders are globals that
    // outlive the fixture, so they are cleared right after and no stale handle reaches the next
    // test.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_TEAM_INFO) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  // A club of 18 players, 16 registered (two on the bench), a record and
  // six items of equipment.
  static void Fill() {
    GameState& g = Game_State();
    SchoolRecord& s = g.school;
    Name(s.name, 14, "青葉台高校");
    s.prefecture = 27;
    Rec_SetU16(g.prefectures[27], 0, static_cast<U16>(6 << 6));
    s.teacher2_family_row = 120;
    s.teacher2_given_row = 33;
    s.first_years = 6;
    s.second_years = 6;
    s.third_years = 6;
    s.manager_count = 3;
    s.reputation = 640;
    s.budget = 1005;
    const U8 counts[4] = {12, 7, 130, 5};
    for (int i = 0; i < 4; ++i) Rec_SetU8(s, static_cast<std::size_t>(80 + i), counts[i]);
    for (int i = 0; i < 4; ++i) Rec_SetU8(s, static_cast<std::size_t>(76 + i), static_cast<U8>(i + 1));
    const U16 matches[16] = {24, 15, 8, 1, 12, 9, 3, 0, 240, 151, 80, 9, 7, 1005, 3, 0};
    // Byte offsets of the four rows of matches, each four 16-bit values long. They are not
    // ascending: row 1 goes to 100..107 and row 2 to 92..99, so the 9 at index 5 is stored at 102.
    const int rows[4] = {84, 100, 92, 116};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) Rec_SetU16(s, static_cast<std::size_t>(rows[r] + 2 * c), matches[r * 4 + c]);
    const int spring[10] = {0, 2, 0, 3, 1, 0, 4, 0, 2, 0};
    const int summer[10] = {2, 0, 4, 0, 0, 3, 0, 1, 2, 4};
    for (int i = 0; i < 10; ++i) {
      Rec_SetU8(s, static_cast<std::size_t>(944 + i), static_cast<U8>(spring[i]));
      Rec_SetU8(s, static_cast<std::size_t>(954 + i), static_cast<U8>(summer[i]));
    }
    Rec_SetU16(g.system, 32, 70);
    Rec_SetU16(g.system, 34, 80);
    Own(s, {0, 3, 9, 14, 20, 27});
    Name(g.director.family_name, 8, "大河内");
    Name(g.director.given_name, 6, "剛");
    static const char* const kFamily[6] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺"};
    static const char* const kGiven[6] = {"太郎", "翔", "大輔", "健", "拓也", "蓮"};
    for (int i = 0; i < 18; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      Name(p.family_name, 8, kFamily[i % 6]);
      // Adding i / 6 shifts the given names by one for each round of family names, so all 18 full
      // names differ: players 0, 6 and 12 share a family name but take given names 0, 1 and 2.
      Name(p.given_name, 6, kGiven[(i / 6 + i) % 6]);
      // The high nibble runs 0 to 8 for the first nine players and stays within 1 to 8 for the
      // rest, so 0 occurs only for player 0, who also gets the pitching numbers below.
      Rec_SetU8(p, 83, static_cast<U8>((i < 9 ? i : 1 + i % 8) << 4));
      Rec_SetU8(p, 141, static_cast<U8>(8 + i % 7));
      Rec_SetU8(p, 144, static_cast<U8>(6 + i % 5));
      Rec_SetU16(p, 152, static_cast<U16>(9 + i % 6));
      Rec_SetU8(p, 160, static_cast<U8>(7 + i % 8));
      // The largest value is 17 * 14 = 238, which still fits the byte.
      Rec_SetU8(p, 110, static_cast<U8>(i * 14));
      for (int pos = 0; pos < 9; ++pos) Rec_SetU8(p, static_cast<std::size_t>(202 + pos), 10);
      Rec_SetU8(p, 228, 12);
      Rec_SetU8(p, 231, 11);
      Rec_SetU8(p, 234, 13);
      p.stats[0].cells[STAT_AT_BATS].count = 40 + i;
      p.stats[0].cells[STAT_HITS].count = 12 + i % 5;
      p.stats[0].cells[STAT_HOME_RUNS].count = i % 3;
      p.stats[0].cells[STAT_RUNS_BATTED_IN].count = 3 + i % 4;
      // With a single pitcher, the team's pitching totals equal his own numbers, which is why the
      // strikeout total can be checked as 77. His 270 outs are 90 innings, and 21 earned runs make
      // an average of 2.10.
      if (i == 0) {
        p.stats[0].cells[STAT_OUTS_PITCHED].count = 270;
        p.stats[0].cells[STAT_EARNED_RUNS].count = 21;
        p.stats[0].cells[STAT_STRIKEOUTS_PITCHED].count = 77;
        p.stats[0].cells[STAT_COMPLETE_GAMES].count = 4;
      }
    }
    // Slots 0 to 8 take the field positions, and slots 9 to 15 all get position 9, which exactly
    // fills the diagram's seven bench places. Players 16 and 17 stay unregistered.
    for (int k = 0; k < 16; ++k) {
      Rec_SetU8(s, static_cast<std::size_t>(984 + k), static_cast<U8>(k));
      Rec_SetU8(s, static_cast<std::size_t>(1000 + k), static_cast<U8>(k < 9 ? k : 9));
      // The number sits in the top five bits of the word; the highest, 16, gives 32768 and just
      // fits.
      Rec_SetU16(g.team[static_cast<std::size_t>(k)], 5, static_cast<U16>((k + 1) << 11));
    }
  }

  // Draining the message queue after creation lets pending work finish before a test looks at the
  // state or the pixels.
  int Open() {
    GameState& g = Game_State();
    const int r = TeamInfo_Create(&Holder(HOLDER_TEAM_INFO), BaseWnd(), &g.school, &g.director, g.team.data(),
                                  g.managers.data(), 0);
    platform::Headless_RunUntilIdle();
    return r;
  }
  static InfoScreenState* State() {
    // The state hangs on the client window's user data, so the pointer is good only while that
    // window exists.
    return reinterpret_cast<InfoScreenState*>(GetWindowLongPtrA(Holder(HOLDER_TEAM_INFO).client, GWLP_USERDATA));
  }
  static void ClickTab(int x) {
    // With y fixed at 10, x alone picks the tab: the tests use 330, 400, 460, 520 and 580 for
    // pages 0 to 4.
    SendMessageA(Holder(HOLDER_TEAM_INFO).client, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10));
    platform::Headless_RunUntilIdle();
  }
  static std::vector<std::uint8_t> Page() {
    // Copies the view, one palette index per byte, because a later redraw changes the screen's own
    // buffer.
    const InfoScreenState* s = State();
    return std::vector<std::uint8_t>(s->view.pixels, s->view.pixels + s->view.stride * s->view.height);
  }
  static void Check(const char* name) {
    const platform::GoldenResult r =
        platform::Png_CompareGolden(platform::Png_SnapshotBitmap(State()->surface.bitmap),
                                    std::string(ZRN_GOLDEN_DIR) + "/" + name);
    // A mismatch does not end the test, so the remaining pages are still compared.
    EXPECT_TRUE(r.ok) << r.message;
  }

  ListArt art_;
};

TEST_F(TeamInfoScreenTest, OpeningRatesTheTeamAndSumsItsTotals) {
  GameState& g = Game_State();
  ASSERT_EQ(Open(), 0);
  TeamInfoView v{};
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.page, 0);
  EXPECT_EQ(v.item_count, 6);
  // The totals of StatBlock 0 and the grades of the registered members.
  EXPECT_GT(Rec_I32(g.school, 124), 0);
  // Only player 0 has strikeouts, so the sum over the team is his 77.
  EXPECT_EQ(Rec_I32(g.school, 147), 77);
  EXPECT_NE(Rec_U8(g.school, 44), 0);
  // A refresh does not compute them again.
  Rec_SetI32(g.school, 147, 5);
  EXPECT_EQ(TeamInfo_Refresh(), 0);
  // The planted 5 would turn back into 77 if the refresh summed the statistics again.
  EXPECT_EQ(Rec_I32(g.school, 147), 5);
}

TEST_F(TeamInfoScreenTest, TheScrollBarFollowsTheEquipmentAndThePage) {
  GameState& g = Game_State();
  ASSERT_EQ(Open(), 0);
  TeamInfoView v{};
  ASSERT_TRUE(TeamInfo_Current(&v));
  ASSERT_NE(v.scroll_bar, nullptr);
  int lo = -1, hi = -1;
  ScBar_GetRange(v.scroll_bar, &lo, &hi);
  EXPECT_EQ(lo, 0);
  // Six items less five visible rows. The bar exists from creation on, but stays hidden while
  // another page is shown.
  EXPECT_EQ(hi, 1);
  EXPECT_FALSE(IsWindowVisible(v.scroll_bar));
  ClickTab(580);  // page 4
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.page, 4);
  EXPECT_TRUE(IsWindowVisible(v.scroll_bar));
  SendMessageA(Holder(HOLDER_TEAM_INFO).client, WM_VSCROLL, SCBAR_LINE_DOWN, 0);
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.first_row, 1);

  // A seventh item bought: the refresh rebuilds the list and the bar and
  // starts at the first row again, still on page 4.
  Own(g.school, {30});
  EXPECT_EQ(TeamInfo_Refresh(), 0);
  platform::Headless_RunUntilIdle();
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.item_count, 7);
  EXPECT_EQ(v.first_row, 0);
  // The handle is read anew through TeamInfo_Current, since the refresh replaced the bar.
  ASSERT_NE(v.scroll_bar, nullptr);
  ScBar_GetRange(v.scroll_bar, &lo, &hi);
  EXPECT_EQ(hi, 2);
  EXPECT_TRUE(IsWindowVisible(v.scroll_bar));

  // Back to five: no bar.
  for (int k : {3, 9}) Rec_SetU8(g.school, static_cast<std::size_t>(1070 + 4 * k), 0);
  EXPECT_EQ(TeamInfo_Refresh(), 0);
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.item_count, 5);
  EXPECT_EQ(v.scroll_bar, nullptr);
}

TEST_F(TeamInfoScreenTest, TabsChangeThePageAndTheShownTabDoesNothing) {
  ASSERT_EQ(Open(), 0);
  const std::vector<std::uint8_t> first = Page();
  ClickTab(330);  // tab 0, the first click after creation: redrawn, same page
  TeamInfoView v{};
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.page, 0);
  EXPECT_EQ(Page(), first);
  ClickTab(400);
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.page, 1);
  EXPECT_NE(Page(), first);
  ClickTab(200);  // outside the tabs
  ASSERT_TRUE(TeamInfo_Current(&v));
  EXPECT_EQ(v.page, 1);
}

// A club without equipment: the equipment page says so in black text on its
// first row instead of standing empty.
TEST_F(TeamInfoScreenTest, TheEquipmentPageOfAClubWithoutEquipmentSaysSo) {
  GameState& g = Game_State();
  // Has to happen before Open, which builds the list from these bytes.
  for (int k = 0; k < 32; ++k) Rec_SetU8(g.school, static_cast<std::size_t>(1070 + 4 * k), 0);
  ASSERT_EQ(Open(), 0);
  ClickTab(580);  // page 4
  TeamInfoView v{};
  ASSERT_TRUE(TeamInfo_Current(&v));
  ASSERT_EQ(v.page, 4);
  ASSERT_EQ(v.item_count, 0);
  const InfoScreenState* s = State();
  int ink = 0;
  // Scans pixel rows 87 to 100 and columns 320 to 635. A pixel counts as ink when its three colour
  // parts add up to less than 60, so the palette has to be looked up: the index alone says nothing
  // about brightness.
  for (int y = 79 + 8; y < 79 + 22; ++y) {
    for (int x = 320; x < 636; ++x) {
      const RGBQUAD c = GamePalette[s->view.pixels[y * s->view.stride + x]];
      if (c.rgbRed + c.rgbGreen + c.rgbBlue < 60) ++ink;
    }
  }
  EXPECT_GT(ink, 40);
}

TEST_F(TeamInfoScreenTest, GoldenPages) {
  // Page 0 is compared without a click, as the screen opens on it; the other four are reached
  // through their tabs in order.
  ASSERT_EQ(Open(), 0);
  Check("team_info_page0.png");
  const int tabs[4] = {400, 460, 520, 580};
  const char* names[4] = {"team_info_page1.png", "team_info_page2.png", "team_info_page3.png", "team_info_page4.png"};
  for (int i = 0; i < 4; ++i) {
    ClickTab(tabs[i]);
    Check(names[i]);
  }
}

}  // namespace
