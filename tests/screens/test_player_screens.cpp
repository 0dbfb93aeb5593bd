// The player screens over the BASE window with the forged art: the player
// list and its tabs, the display menu, the detail screen's browse list and
// pages, the mini pop-up, and the goldens of each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/list_columns.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/info/data_detail.h"
#include "screens/info/data_wnd.h"
#include "screens/info/mini.h"
#include "screens/info/sortmenu.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Slot 1 of the block holds the base window, the parent of the screens. The handle is read at each
// call because SetUp makes a new window for each test.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// The grid's right button reaches the pop-up through the host.
class PlayerHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return BaseWnd(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  // The grid passes its row's data untyped, so the cast holds only while the rows are player
  // records.
  int OpenPlayerCard(const void* player) override {
    return Mini_Create(Mini_Handles(), BaseWnd(), static_cast<const PlayerRecord*>(player));
  }
};

// Fills a fixed field with CP932 bytes and pads it with zeros. A two-character name takes 4 bytes,
// and a text longer than the field is cut, which leaves no terminating zero.
void Name(char* field, int size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), static_cast<std::size_t>(size)));
}

// Twelve players: grades 0, 1, 2 in turn, positions 0..8, 0..2; numbers on
// the first nine; 3 and 7 kept out of the lineup.
void FillClub(GameState& g) {
  // Gives each of the twelve players his own figures by formulas on his index, with no random
  // draw, so that the goldens come out alike on each run.
  const char* family[12] = {"青木", "石田", "上野", "江藤", "小川", "加藤",
                            "木村", "工藤", "近藤", "佐藤", "清水", "須藤"};
  const char* given[12] = {"一郎", "二郎", "三郎", "四郎", "五郎", "六助", "七海", "八雲", "九朗", "十蔵", "健", "翔"};
  for (int i = 0; i < 12; ++i) {
    PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    p = PlayerRecord{};
    p.index = static_cast<U8>(i);
    Name(p.family_name, 8, family[i]);
    Name(p.given_name, 6, given[i]);
    Name(p.given_reading, 14, family[i]);
    // Three values share the word: the year in bits 2 and 3, then six bits from bit 4 and six from
    // bit 10. Player 11 has 41 and 39 there, both below 64, so no value spills into the next.
    p.body_word = static_cast<U16>((i % 3) << 2 | (30 + i) << 4 | (28 + i) << 10);
    p.position_type = static_cast<U8>((i % 9) << 4);
    p.uniform_word = static_cast<U16>(i < 9 ? (i + 1) << 11 : 0);
    // The four values take bit 6, bits 7 to 8, bits 9 to 10 and bits 12 to 14; each modulus keeps
    // its value within its own bits.
    p.form_word = static_cast<U16>((i % 2) << 6 | (i % 4) << 7 | (i % 3) << 9 | (i % 5) << 12);
    p.sign_blood = static_cast<U8>((i % 12) << 2 | (i % 4) << 6);
    p.strength_max = static_cast<U16>(80 + i);
    p.strength = static_cast<U16>(100 + i);
    p.strength_limit = 200;
    p.stamina = static_cast<U16>(4 + i % 10);
    p.stamina_limit = 15;
    // The steps in this group are chosen by the byte's range: player 11 reaches 40 + 165 = 205
    // here and 220 in mental_110, so nothing wraps past 255.
    p.motivation = static_cast<U8>(40 + 15 * i);
    p.experience = static_cast<U16>(10 * i);
    p.mental_110 = static_cast<U8>(20 * i);
    p.nerve = static_cast<U8>(100 + 10 * i);
    p.clutch = static_cast<U8>(60 + 12 * i);
    p.teamwork = static_cast<U8>(90 + 9 * i);
    for (int k = 0; k < 4; ++k) p.ranks[k] = static_cast<U8>(3 + (i + k) % 12);
    for (int k = 0; k < 5; ++k) p.traits[k] = static_cast<U8>((i + k) % 3);
    // Slots 0 to 2 get numbers from 0 to 53, slot 3 a zero and the last two 0xFFFF, which is -1 in
    // 16 bits. Both marks of an empty slot are thus present in each player.
    for (int k = 0; k < 6; ++k) p.skills[k] = static_cast<U16>(k < 3 ? (i * 7 + k * 11) % 54 : k == 3 ? 0 : 0xFFFF);
    p.contact = static_cast<U8>(3 + i % 12);
    p.contact_max = 14;
    p.eye = static_cast<U8>(5 + i % 9);
    p.eye_max = 13;
    p.power = static_cast<U16>(2 + i);
    p.power_max = 15;
    p.bunt = static_cast<U8>(1 + i);
    p.bunt_max = 12;
    p.running = static_cast<U8>(6 + i % 8);
    p.running_max = 15;
    p.arm = static_cast<U8>(4 + i % 10);
    p.arm_max = 14;
    p.batting_rank = static_cast<U8>(2 + i);
    for (int k = 0; k < 9; ++k) {
      p.fielding[k] = static_cast<U8>((i + 2 * k) % 16);
      p.fielding_max[k] = 15;
      p.fielding_growth[k] = static_cast<U8>(20 * k + i);
    }
    p.fielding_rank = static_cast<U8>(i % 16);
    p.fielding_rank_limit = 15;
    p.control = static_cast<U8>(5 + i % 10);
    p.control_max = 15;
    p.pitch_power = static_cast<U8>(4 + i % 11);
    p.pitch_power_max = 13;
    p.speed = static_cast<U8>(6 + i % 9);
    p.speed_max = 15;
    for (int k = 0; k < 6; ++k) {
      // Two of the six pitches are zero for each player: player 0 gets 0, 1, 2, 0, 4, 5. The
      // others stay within the limit of 7 set below.
      p.breaking[k] = static_cast<U8>((i + k) % 3 == 0 ? 0 : (i + k) % 8);
      p.breaking_limit[k] = 7;
    }
    for (int k = 0; k < 10; ++k) p.pitching_growth[k] = static_cast<U8>(25 * k + i);
    p.contact_growth = 120;
    p.eye_growth = 60;
    p.power_growth = 200;
    p.bunt_growth = 30;
    p.running_growth = 90;
    p.arm_growth = 150;
    // The third slot is left without an item and the others get 1 to 26: player 0 has 1, 4, 0, 10,
    // 13.
    for (int k = 0; k < 5; ++k) p.practice_menu[k] = static_cast<U16>(k == 2 ? 0 : 1 + (i * 5 + k * 3) % 26);
    const std::uint8_t face[8] = {static_cast<U8>(i % 33),
                                  static_cast<U8>(i * 7 % 92),
                                  0,
                                  static_cast<U8>(i * 13 % 177),
                                  static_cast<U8>(i * 5 % 92),
                                  0,
                                  static_cast<U8>(i % 5),
                                  0};
    std::memcpy(p.face, face, 8);
  }
  g.team[3].lineup_block = 1;
  g.team[7].lineup_block = 1;
  Rec_SetU8(g.school, 72, 4);
  Rec_SetU8(g.school, 73, 4);
  Rec_SetU8(g.school, 74, 4);
  // Player 0, a pitcher, with a season of figures.
  PlayerRecord& ace = g.team[0];
  const int pitching[13] = {6, 3, 2, 1, 1, 44, 30, 2, 9, 1, 35, 12, 10};
  for (int c = 0; c < 13; ++c) ace.stats[0].cells[c].count = pitching[c];
  const int batting[22] = {6, 20, 4, 6, 3, 0, 1, 0, 1, 0, 0, 3, 2, 1, 3, 5, 1, 0, 0, 1, 0, 2};
  // The 22 batting figures go to the cells 15 to 36 in order; the cells 13 and 14 lie between the
  // two groups and stay at zero.
  for (int c = 15; c < 37; ++c) ace.stats[0].cells[c].count = c - 15 < 22 ? batting[c - 15] : 1;
  ace.stats[2].cells[15].count = 2;
  ace.stats[2].cells[16].count = 3;
  ace.stats[2].cells[18].count = 3;
  // Player 4 (second base) in the middle of a batting-form change.
  g.team[4].form_change_days = static_cast<U16>(5 << 6);
}

// The screens work through process-wide state: window holders, picture sets, the game state and
// the screen host. SetUp builds all of it and TearDown takes it down again, so each test starts
// from the same windows and the same club. The pictures belong to the fixture and the global sets
// only point at them.
class PlayerScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resets come before anything is created, so that no window, palette or record of an
    // earlier test is carried over.
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    // The picture names below are relative, so the directory and the art have to be in place
    // before the first Pict_Load.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    // The earlier host is kept and put back in TearDown, since host_ dies with the fixture.
    previous_host_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // These two report success with a value other than zero, unlike the registrations around them,
    // which return 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(DataWnd_Register(), 0);
    ASSERT_EQ(DataDetail_Register(), 0);
    ASSERT_EQ(Sortmenu_Register(), 0);
    ASSERT_EQ(Mini_Register(), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pvlist_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      PvlistPicts.pictures[i] = &pvlist_[i];
    }
    const char* const fonts[5] = {"system\\SSFN1_B.V12", "system\\SSFN1_W.V12", "system\\SSFN1_R.V12",
                                  "system\\SSFN2_B.V12", "system\\SSFN2_W.V12"};
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Pict_Load(fonts_[i], fonts[i], nullptr), 0) << fonts[i];
    TextPicts.glyphs_black = &fonts_[0];
    TextPicts.glyphs_white = &fonts_[1];
    TextPicts.glyphs_red = &fonts_[2];
    TextPicts.escapes_black = &fonts_[3];
    TextPicts.escapes_white = &fonts_[4];
    // The alphabet is one of the grid's pictures and not a sixth font, so the grid's pictures have
    // to be loaded first.
    TextPicts.alphabet = &pvlist_[PVP_ALPHABET];
    for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(portraits_[i], PortraitPictureNames[i], nullptr), 0) << PortraitPictureNames[i];
      Portraits.pictures[i] = &portraits_[i];
    }
    ASSERT_EQ(Surf_Alloc(hair_, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    // The work surface for the hair starts out filled with the empty value, before it is handed to
    // the portraits.
    Surf_Fill(hair_, PORTRAIT_EMPTY);
    Portraits.work = &hair_;
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    // The base window is created inside the main frame, whose handle must exist by now. The layout
    // is done again once both are shown and the application is active.
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    GameState& g = Game_State();
    FillClub(g);
    // The list takes its columns from these rows, so they must be written before a test opens it.
    ListColumns_WriteDefaults(g.system);
  }
  void TearDown() override {
    // The windows go first, while the pictures and the host they may still use are in place.
    // Windows owned by the main frame are destroyed along with it.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    // Cleared holders keep the next test from taking a dead handle for an open screen.
    for (WindowHolder& h : ScreenHolders) h = WindowHolder{};
    DataWndHandles = nullptr;
    Screen_InstallHost(previous_host_);
    // The global sets let go of the fixture's pictures before these are freed, so no pointer to a
    // freed picture stays behind.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    for (Picture& p : pvlist_) Pict_Free(p);
    for (Picture& p : portraits_) Pict_Free(p);
    for (Picture& p : fonts_) Pict_Free(p);
    Surf_Free(hair_);
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  // ---- The list
  int OpenList() {
    const int r = DataWnd_Create(&Holder(HOLDER_DATA_WND), BaseWnd(), nullptr, nullptr, 0);
    // Runs the messages still waiting, so that the caller sees a screen that is laid out and
    // painted.
    platform::Headless_RunUntilIdle();
    return r;
  }
  // The window keeps its state in its user data, so the pointer is good only while the window
  // lives. The helpers below use it without a check and need an open list.
  static DataWndState* List() {
    const WindowHolder& h = Holder(HOLDER_DATA_WND);
    return h.client ? reinterpret_cast<DataWndState*>(GetWindowLongPtrA(h.client, GWLP_USERDATA)) : nullptr;
  }
  static int Rows() {
    // Stays -1 if the call leaves it unset, which cannot be mistaken for an empty list.
    int n = -1;
    Pvlist_GetRowCount(List()->grid, &n);
    return n;
  }
  static int Columns() {
    int n = -1;
    Pvlist_GetColumnCount(List()->grid, &n);
    return n;
  }
  // Reads the players in the order the grid shows them, from the record that each row carries.
  // After a sort this differs from the club's order.
  static std::vector<int> RowPlayers() {
    std::vector<int> out;
    for (int r = 0; r < Rows(); ++r) {
      PvlistRow row;
      Pvlist_GetRow(List()->grid, r, &row);
      out.push_back(static_cast<const PlayerRecord*>(row.copy)->index);
    }
    return out;
  }
  // A point of a window's client area in desktop coordinates.
  static POINT Desktop(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
  }
  static void ClickTab(int tab, int button = 0) {
    ButtonSetEntry e;
    // The place is asked of the button set and not computed, because tab 0 is wider than the
    // others by the remainder. Button 0 is the left one and 1 the right.
    ButtonSet_GetEntry(&List()->tabs, tab, &e);
    const POINT p = Desktop(Holder(HOLDER_DATA_WND).client, e.x + e.width / 2, 8);
    platform::Headless_Click(p.x, p.y, button);
    platform::Headless_RunUntilIdle();
  }
  static void ClickRow(int row, int button = 0) {
    PvlistState s;
    Pvlist_GetState(List()->grid, &s);
    // Rows are 20 pixels high, and the point is the middle of one: row 2 is clicked 50 pixels
    // below the top of the area. The row must be in view.
    const POINT p = Desktop(List()->grid, s.area.left + 40, s.area.top + 20 * row + 10);
    platform::Headless_Click(p.x, p.y, button);
    platform::Headless_RunUntilIdle();
  }

  // ---- The detail screen
  static DataDetailState* Detail() {
    const WindowHolder* h = DataDetail_Handles();
    return h->client ? reinterpret_cast<DataDetailState*>(GetWindowLongPtrA(h->client, GWLP_USERDATA)) : nullptr;
  }
  // Builds the browse list from the entries and fills the rest with 0xFF, the mark for nobody; a
  // 255 among the entries makes a hole. The entries must fit into DETAIL_LIST. Without a player
  // array the club's own is used.
  int OpenDetail(std::vector<int> entries, int start, int kind, const PlayerRecord* players = nullptr, int count = 50) {
    std::uint8_t list[DETAIL_LIST];
    std::memset(list, 0xFF, sizeof list);
    for (std::size_t i = 0; i < entries.size(); ++i) list[i] = static_cast<std::uint8_t>(entries[i]);
    const int r = DataDetail_Create(DataDetail_Handles(), BaseWnd(), players ? players : Game_State().team.data(),
                                    count, list, start, kind);
    platform::Headless_RunUntilIdle();
    return r;
  }
  static void DetailCommand(int id) {
    // Command 135 is Next and 134 is Back. The message goes straight to the client window, so the
    // way the button itself is pressed is not tested.
    SendMessageA(DataDetail_Handles()->client, WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }
  static void ClickDetailTab(int tab) {
    // The tabs begin at 321 and are 79 wide, and 39 more reaches the middle: tab 2 is clicked at
    // 321 + 158 + 39 = 518.
    const POINT p = Desktop(DataDetail_Handles()->client, 321 + 79 * tab + 39, 12);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }
  static std::string Caption(HWND frame) {
    char text[128] = {};
    GetWindowTextA(frame, text, sizeof text);
    // The window text is CP932 and the expected texts here are UTF-8, so it is converted before
    // the comparison.
    return cp932::ToUtf8(text);
  }

  // ---- The pop-up
  static MiniState* Mini() {
    const WindowHolder* h = Mini_Handles();
    // Null means that no pop-up is open, which the tests use to see that it has closed.
    return h->frame && h->client ? reinterpret_cast<MiniState*>(GetWindowLongPtrA(h->client, GWLP_USERDATA)) : nullptr;
  }
  // A left click inside the pop-up turns to the next page, and after the third page back to the
  // first.
  static void ClickMini() {
    const POINT p = Desktop(Mini_Handles()->client, 30, 120);
    platform::Headless_Click(p.x, p.y);
    platform::Headless_RunUntilIdle();
  }

  // Cuts the frame's rectangle out of a picture of the whole desktop. A window lying over the
  // frame would be in it too, so the frame must be in front.
  static platform::Image Shot(HWND frame) {
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(frame, &r);
    return platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
  }
  static void Check(HWND frame, const char* name) {
    const platform::GoldenResult r =
        platform::Png_CompareGolden(Shot(frame), std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(r.ok) << r.message;
  }

  PlayerHost host_;
  // Null until SetUp has installed the host.
  ScreenHost* previous_host_ = nullptr;
  Picture pvlist_[PVP_COUNT];
  Picture fonts_[5];
  Picture portraits_[PORTRAIT_PICTURE_COUNT];
  PixelSurface hair_;
};

TEST_F(PlayerScreensTest, TabsChooseTheModeAndARefreshKeepsIt) {
  ASSERT_EQ(OpenList(), 0);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(RowPlayers(), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9, 10, 11}));
  // These are the 40 columns of the default row of mode 0, the separator not counted.
  EXPECT_EQ(Columns(), 40);
  Check(Holder(HOLDER_DATA_WND).frame, "player-list-mode0");
  ClickTab(2);
  EXPECT_EQ(List()->mode, 2);
  EXPECT_EQ(RowPlayers(), (std::vector<int>{1, 4, 7, 10}));
  // Another screen on top; the refresh rebuilds in the mode without raising.
  HWND list_frame = Holder(HOLDER_DATA_WND).frame;
  ASSERT_EQ(OpenDetail({0, 1}, 0, 0), 0);
  // Remembers which window lies directly above the list, to compare after the refresh. A refresh
  // that raised the list would change it.
  HWND above = GetWindow(list_frame, GW_HWNDPREV);
  Game_State().team[10].lineup_block = 0;
  // Clears bits 2 and 3, which turns player 4 from a second year into a first year. He must drop
  // out of mode 2 at the refresh.
  Game_State().team[4].body_word = static_cast<U16>(Game_State().team[4].body_word & ~0xC);
  EXPECT_EQ(DataWnd_Refresh(), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(List()->mode, 2);
  EXPECT_EQ(RowPlayers(), (std::vector<int>{1, 7, 10}));
  EXPECT_EQ(GetWindow(list_frame, GW_HWNDPREV), above);
  Frame_Close(DataDetail_Handles()->frame);
  platform::Headless_RunUntilIdle();
  ClickTab(9);
  // The menu shows 19 items for mode 9 but one of them is the separator, which is not stored, so
  // 18 columns remain.
  EXPECT_EQ(Columns(), 18);
  Check(Holder(HOLDER_DATA_WND).frame, "player-list-mode9");
}

// Even at the minimum size the last tab has to keep some width and end at the client's right edge.
// The division's remainder goes to tab 0.
TEST_F(PlayerScreensTest, TheSmallestFrameKeepsElevenTabs) {
  ASSERT_EQ(OpenList(), 0);
  HWND frame = Holder(HOLDER_DATA_WND).frame;
  SetWindowPos(frame, nullptr, 0, 0, DATAWND_MIN_WIDTH, DATAWND_MIN_HEIGHT, SWP_NOMOVE | SWP_NOZORDER);
  platform::Headless_RunUntilIdle();
  RECT c{};
  GetClientRect(Holder(HOLDER_DATA_WND).client, &c);
  ButtonSetEntry first, last;
  ButtonSet_GetEntry(&List()->tabs, 0, &first);
  ButtonSet_GetEntry(&List()->tabs, 10, &last);
  EXPECT_EQ(first.width, c.right / 11 + c.right % 11);
  EXPECT_EQ(last.x + last.width, c.right);
  EXPECT_GT(last.width, 0);
}

TEST_F(PlayerScreensTest, ARowOpensTheDetailInTheListsOrder) {
  ASSERT_EQ(OpenList(), 0);
  ASSERT_EQ(Pvlist_SortRows(List()->grid, 2), 0);  // by school year
  // The order is taken after the sort, since the detail screen gets its browse list from the rows
  // as shown. Next must then lead to the row below and not to the next club index.
  const std::vector<int> order = RowPlayers();
  ClickRow(2);
  DataDetailState* d = Detail();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->current.index, order[2]);
  EXPECT_EQ(Caption(DataDetail_Handles()->frame), "［ 選手詳細情報（全員）］");
  DetailCommand(135);
  EXPECT_EQ(Detail()->current.index, order[3]);
  // The list never shows a selection.
  PvlistState s;
  Pvlist_GetState(List()->grid, &s);
  EXPECT_EQ(s.selectRule, 0x40000u);
}

TEST_F(PlayerScreensTest, DetailBrowsesItsListAndWraps) {
  ASSERT_EQ(OpenDetail({3, 255, 7}, 1, 3), 0);
  ASSERT_NE(Detail(), nullptr);
  // The hole is dropped before the start is applied, so position 1 of the packed list 3, 7 is
  // player 7.
  EXPECT_EQ(Detail()->count, 2);
  EXPECT_EQ(Detail()->current.index, 7);
  // Next exists because this window was first opened with more than one player. Reopening keeps
  // the window and its buttons, whatever the new list holds.
  EXPECT_NE(GetDlgItem(DataDetail_Handles()->client, 135), nullptr);
  DetailCommand(135);
  EXPECT_EQ(Detail()->current.index, 3);  // Next on the last: the first
  DetailCommand(134);
  EXPECT_EQ(Detail()->current.index, 7);  // Back on the first: the last
  // Reopened with one player: the buttons stay and stay on him.
  ASSERT_EQ(OpenDetail({5}, 0, 6), 0);
  EXPECT_EQ(Detail()->current.index, 5);
  EXPECT_EQ(Caption(DataDetail_Handles()->frame), "［ 選手詳細情報（捕手）］");
  DetailCommand(135);
  EXPECT_EQ(Detail()->current.index, 5);
  // A list naming nobody fails and changes nothing.
  EXPECT_EQ(OpenDetail({}, 0, 1), -1);
  EXPECT_EQ(Detail()->current.index, 5);
  Frame_Close(DataDetail_Handles()->frame);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Detail(), nullptr);
  // First opened with one player: no Next and Back, even after a longer list.
  ASSERT_EQ(OpenDetail({2}, 0, 0), 0);
  EXPECT_EQ(GetDlgItem(DataDetail_Handles()->client, 135), nullptr);
  // The window made for one player is used again, so it stays without the buttons. The start 9
  // lies past the three entries and is clamped to position 2, player 6.
  ASSERT_EQ(OpenDetail({2, 4, 6}, 9, 0), 0);
  EXPECT_EQ(GetDlgItem(DataDetail_Handles()->client, 135), nullptr);
  EXPECT_EQ(Detail()->current.index, 6);  // the start clamped into the list
}

// Only a new window picks the page by position. Player 4 is a fielder but still opens on page 0
// when reached by Next, because the page belongs to the window and not to the player.
TEST_F(PlayerScreensTest, ThePageSurvivesStepsReopeningAndRefreshes) {
  ASSERT_EQ(OpenDetail({9, 4}, 0, 0), 0);  // 9 is a pitcher
  EXPECT_EQ(Detail()->page, 0);
  DetailCommand(135);
  EXPECT_EQ(Detail()->page, 0);
  ClickDetailTab(2);
  EXPECT_EQ(Detail()->page, 2);
  DetailCommand(134);
  EXPECT_EQ(Detail()->page, 2);
  ASSERT_EQ(OpenDetail({1}, 0, 2), 0);
  EXPECT_EQ(Detail()->page, 2);
  // The screen shows its own copy of the record, so a change in the club is seen only after the
  // refresh has copied it again.
  Game_State().team[1].experience = 777;
  EXPECT_EQ(DataDetail_Refresh(), 0);
  EXPECT_EQ(Detail()->page, 2);
  EXPECT_EQ(Detail()->current.experience, 777);
  EXPECT_EQ(Caption(DataDetail_Handles()->frame), "［ 選手詳細情報（２年）］");  // the refresh keeps it
  Frame_Close(DataDetail_Handles()->frame);
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(OpenDetail({1}, 0, 0), 0);
  // Closing has dropped page 2. Player 1 has position 1, so the new window begins on the fielders'
  // page 1.
  EXPECT_EQ(Detail()->page, 1);  // a new screen starts on the position's page
}

TEST_F(PlayerScreensTest, TheMatchsOneRecordIsCopiedAndRestoredByTheWindowMenu) {
  // The array holds one record, so its index must be 0 to match the list, though the figures are
  // player 5's.
  std::vector<PlayerRecord> one(1, Game_State().team[5]);
  one[0].index = 0;
  ASSERT_EQ(OpenDetail({0}, 0, 4, one.data(), 1), 0);
  EXPECT_EQ(Caption(DataDetail_Handles()->frame), "［ 選手詳細情報（ｽﾀﾒﾝ）］");
  EXPECT_EQ(std::memcmp(Detail()->current.family_name, Game_State().team[5].family_name, 8), 0);
  one.clear();
  // Clearing alone would keep the memory, so the vector is also asked to give it back. The screen
  // must live on its copy from here on.
  one.shrink_to_fit();  // the match window closed
  ShowWindow(DataDetail_Handles()->frame, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(DataDetail_Handles()->frame));
  // Without holder, players and list the call only brings the open window back; it must not empty
  // the screen.
  EXPECT_EQ(DataDetail_Create(nullptr, BaseWnd(), nullptr, 0, nullptr, 0, 0), 0);  // menu 5010
  EXPECT_FALSE(IsIconic(DataDetail_Handles()->frame));
  EXPECT_EQ(std::memcmp(Detail()->current.family_name, Game_State().team[5].family_name, 8), 0);
}

TEST_F(PlayerScreensTest, DetailPagesOfAPitcherAndOfAFielderChangingForm) {
  ASSERT_EQ(OpenDetail({0, 4}, 0, 5), 0);
  HWND frame = DataDetail_Handles()->frame;
  const char* const names[4] = {"player-detail-pitcher-p0", "player-detail-pitcher-p1", "player-detail-pitcher-p2",
                                "player-detail-pitcher-p3"};
  for (int page = 0; page < 4; ++page) {
    // Page 0 is where a pitcher opens, so the first shot needs no click.
    if (page > 0) ClickDetailTab(page);
    Check(frame, names[page]);
  }
  // Steps keep the page, so page 1 is chosen before Next leads to player 4.
  ClickDetailTab(1);
  DetailCommand(135);
  Check(frame, "player-detail-fielder-p1");
}

TEST_F(PlayerScreensTest, TheMenuStoresTheRowAndRebuildsTheList) {
  ASSERT_EQ(OpenList(), 0);
  ClickTab(0, 1);  // a right click: the menu of mode 0
  const WindowHolder* m = Sortmenu_Handles();
  ASSERT_TRUE(m->frame && IsWindow(m->frame));
  EXPECT_EQ(Caption(m->frame), "［ 表示選択項目－全員 ］");
  // While the menu is open the list cannot be used, and a second menu is refused. Both end when
  // the menu closes.
  EXPECT_FALSE(IsWindowEnabled(Holder(HOLDER_DATA_WND).frame));
  EXPECT_EQ(Sortmenu_Create(Sortmenu_Handles(), BaseWnd(), 3), -1);  // one at a time
  auto* s = reinterpret_cast<SortmenuState*>(GetWindowLongPtrA(m->client, GWLP_USERDATA));
  ASSERT_NE(s, nullptr);
  SendMessageA(m->client, WM_COMMAND, SORTMENU_RESET, 0);
  // The right box starts at 225, 12 with 18 pixels to a slot. Item 4 is in slot 5 and not 4, since
  // the separator takes slot 3, and the click falls at 12 + 90 + 9 = 111.
  const POINT row = Desktop(m->client, 225 + 30, 12 + 18 * 5 + 9);  // the right box's item 4
  platform::Headless_Click(row.x, row.y);
  platform::Headless_RunUntilIdle();
  Check(m->frame, "player-menu-mode0-reset");
  SendMessageA(m->client, WM_COMMAND, SORTMENU_TO_LEFT, 0);  // item 4 leaves
  SendMessageA(m->client, WM_COMMAND, CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(m->frame));
  EXPECT_TRUE(IsWindowEnabled(Holder(HOLDER_DATA_WND).frame));
  const std::uint8_t* stored = ListColumns_Row(Game_State().system, 0);
  // The separator is not stored, so item 3 follows directly at place 3, and 5 has moved up into
  // the place that item 4 left. The list is rebuilt with 40 - 1 = 39 columns.
  EXPECT_EQ(stored[3], 3);
  EXPECT_EQ(stored[4], 5);
  EXPECT_EQ(Columns(), 39);
  // The stale frame handle does not stop the next menu.
  EXPECT_EQ(Sortmenu_Create(Sortmenu_Handles(), BaseWnd(), 9), 0);
}

TEST_F(PlayerScreensTest, TheMiniPopUpTurnsPagesAndFollowsTheClubsIndex) {
  ASSERT_EQ(OpenList(), 0);
  ASSERT_EQ(Pvlist_SetCursorRow(List()->grid, 0), 0);
  // The right click on row 0 passes from the grid to the host's OpenPlayerCard, which opens the
  // pop-up for player 0.
  ClickRow(0, 1);
  ASSERT_NE(Mini(), nullptr);
  HWND frame = Mini_Handles()->frame;
  EXPECT_EQ(Mini()->index, 0);
  EXPECT_EQ(Mini()->page, 0);
  Check(frame, "player-mini-p0");
  ClickMini();
  Check(frame, "player-mini-p1");
  ClickMini();
  Check(frame, "player-mini-p2");
  ClickMini();
  EXPECT_EQ(Mini()->page, 0);
  // Leaves the pop-up on page 1, so that the calls below show whether the page is kept.
  ClickMini();
  // A record of another team with +0 = 5 shows own player 5, on the page.
  PlayerRecord other = Game_State().team[9];
  other.index = 5;
  // Only the index is taken from the record. The pop-up shows the club's player with that index,
  // not the figures of the record passed in.
  EXPECT_EQ(Mini_Create(Mini_Handles(), BaseWnd(), &other), 0);
  EXPECT_EQ(Mini()->index, 5);
  EXPECT_EQ(Mini()->page, 1);
  other.index = 60;  // a school person: nothing changes
  // An index outside the club still returns 0 and leaves the pop-up as it was.
  EXPECT_EQ(Mini_Create(Mini_Handles(), BaseWnd(), &other), 0);
  EXPECT_EQ(Mini()->index, 5);
  EXPECT_EQ(Mini_Create(Mini_Handles(), BaseWnd(), nullptr), 0);  // menu 5140
  EXPECT_EQ(Mini()->index, 5);
  EXPECT_EQ(Mini()->page, 1);
  // A hundred calls reuse the one window: closing the frame taken at the start is enough to leave
  // no pop-up open.
  for (int i = 0; i < 100; ++i) Mini_Create(Mini_Handles(), BaseWnd(), &Game_State().team[i % 12]);
  Frame_Close(frame);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Mini(), nullptr);
  EXPECT_EQ(Mini_Create(Mini_Handles(), BaseWnd(), &Game_State().team[2]), 0);
  EXPECT_EQ(Mini()->page, 0);  // a new pop-up
}

TEST_F(PlayerScreensTest, TheSessionsCloseTakesAllFour) {
  ASSERT_EQ(OpenList(), 0);
  ASSERT_EQ(OpenDetail({1, 2}, 0, 0), 0);
  ASSERT_EQ(Mini_Create(Mini_Handles(), BaseWnd(), &Game_State().team[1]), 0);
  ASSERT_EQ(Sortmenu_Create(Sortmenu_Handles(), BaseWnd(), 4), 0);
  // The handles are copied first, because the holders may change when the screens close. The list
  // is among them although the open menu has disabled it.
  const HWND frames[4] = {Holder(HOLDER_DATA_WND).frame, DataDetail_Handles()->frame, Mini_Handles()->frame,
                          Sortmenu_Handles()->frame};
  ScreenHolders_CloseAll();
  platform::Headless_RunUntilIdle();
  for (HWND f : frames) EXPECT_FALSE(IsWindow(f));
}

}  // namespace
