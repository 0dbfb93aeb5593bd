// The director and club-manager information screens over the BASE window
// and the information cards, drawn with the forged art: the frame pattern
// (reopen, refresh, placement), the screens' tables and the goldens of the
// cards and both screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/cards.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/panels.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/portrait.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/controls.h"
#include "screens/info/info_frame.h"
#include "screens/info/kantoku_info.h"
#include "screens/info/manager_info.h"
#include "tests/media/blit_test_util.h"
#include "tools/forge/art/art_resources.h"
#include "tests/screens/list_art.h"

namespace {

// The information screens are children of this window. It is read from the holder on each call
// because every test creates a new one.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// Writes a name as CP932 into a fixed field and fills the rest with zeros. A name as long as the
// field gets no terminator: "さくら" takes all 6 bytes of a given name, while "大河内" leaves 2 of 8
// free.
void Name(char* field, int size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), static_cast<std::size_t>(size)));
}

// Gives the director a different value in nearly every field, so that a figure drawn in the wrong
// place shows in the golden. Month and day count from 0, which makes him born on October 3.
void Fill(DirectorRecord& d) {
  Name(d.family_name, 8, "大河内");
  Name(d.given_name, 6, "剛");
  d.level = 47;
  d.birth_month = 9;  // October
  d.birth_day = 2;
  d.pitching_form = 2;
  d.position = 5;
  Rec_SetU8(d, 22, 1);
  const U8 face[8] = {14, 3, 0, 7, 5, 0, 0, 0};
  std::memcpy(d.face, face, 8);
  d.batting_form = 6;
  const U16 abilities[5] = {999, 420, 615, 88, 300};
  for (int i = 0; i < 5; ++i) d.abilities[i] = abilities[i];
  d.recruiting = 512;
  d.ability = 377;
  Rec_SetU16(d, 48, 640);
  d.first_ability = 905;
  // The values take in both ends of the range that has labels, 1 and 26, and the two neighbours
  // without one, 0 and 27.
  const U8 items[5] = {1, 17, 0, 26, 27};
  for (int i = 0; i < 5; ++i) Rec_SetU8(d, 77 + static_cast<std::size_t>(i), items[i]);
}

// Fills a manager whose values all follow from i, so each card looks different and stays the same
// on each run. i must be 0 to 5, the size of the name tables, and only 1 is male.
void Fill(ManagerRecord& m, int i) {
  const char* family[6] = {"春川", "夏目", "秋山", "冬木", "小春", "千夏"};
  const char* given[6] = {"さくら", "葵", "楓", "雪", "陽", "茜"};
  Name(m.family_name, 8, family[i]);
  Name(m.given_name, 6, given[i]);
  const bool female = i != 1;
  // The low bits hold the index and 0x20 marks a woman: manager 2 gets 0x22, manager 1 plain 0x01.
  m.index_word = static_cast<U8>(i | (female ? 0x20 : 0));
  const U8 face[8] = {static_cast<U8>(3 + i), static_cast<U8>(10 + i), static_cast<U8>(2 * i), static_cast<U8>(i),
                      static_cast<U8>(4 + i), 0, 0, 0};
  std::memcpy(m.face, face, 8);
  // The lowest two bits take i % 3 and the rest starts at bit 2: for i = 2 that is 2 + 22 * 4 =
  // 90.
  m.body = static_cast<U8>((i % 3) | ((20 + i) << 2));
  // Three values of five bits each, at bits 0, 5 and 10. For i = 2 they are 16, 10 and 20,
  // together 16 + 320 + 20480 = 20816. The largest, 18 + 5 = 23, still fits below 32.
  m.figure = static_cast<U16>(female ? (14 + i) | ((8 + i) << 5) | ((18 + i) << 10) : 0);
  m.blood_type = static_cast<U8>(i % 4);
  for (int k = 0; k < 8; ++k) m.abilities[k] = static_cast<U8>((i * 3 + k * 2) % 16);
  // The low four bits stay at 11 or less through the % 12, so they cannot run into the value above
  // them: i = 3 gives 3 + 3 * 16 = 51.
  m.sign_task = static_cast<U8>((i * 5) % 12 | ((i % 5) << 4));
  // The top three bits hold the days of the talent search, here 3; the refresh test lowers them to
  // 1.
  Rec_SetU8(m, 55, static_cast<U8>(3 << 5));
}

// Builds the main frame with the BASE window inside it on the headless platform, and fills the
// game state before any screen opens. Windows, holders and picture sets are globals, so TearDown
// has to put back what SetUp and the tests changed.
class InfoScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    // The window classes must be registered before a window of that class can be created.
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // These two report success with a nonzero value, while the other register calls here return 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(KantokuInfo_Register(), 0);
    ASSERT_EQ(ManagerInfo_Register(), 0);
    // A fatal failure inside Load would only leave Load itself; the wrapper makes it end SetUp
    // too.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    GameState& g = Game_State();
    Fill(g.director);
    for (int i = 0; i < 6; ++i) Fill(g.managers[static_cast<std::size_t>(i)], i);
    // Byte 75 is the number of managers the school has. Six records are filled but only five
    // count, so the sixth must not appear.
    Rec_SetU8(g.school, 75, 5);
  }
  void TearDown() override {
    // Destroying the main frame takes its child windows along, the BASE window and any open screen
    // included. The holders are cleared afterwards, as they would otherwise keep dead handles for
    // the next test.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_KANTOKU_INFO) = WindowHolder{};
    Holder(HOLDER_MANAGER_INFO) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  // Opens the screen, or reopens it if the holder already has one, and then handles the waiting
  // messages so that the checks see the finished window.
  int OpenDirector(int refresh = 0) {
    GameState& g = Game_State();
    const int r = KantokuInfo_Create(&Holder(HOLDER_KANTOKU_INFO), BaseWnd(), &g.school, &g.director, refresh);
    platform::Headless_RunUntilIdle();
    return r;
  }
  int OpenManagers(int refresh = 0) {
    GameState& g = Game_State();
    const int r = ManagerInfo_Create(&Holder(HOLDER_MANAGER_INFO), BaseWnd(), &g.school, g.managers.data(), refresh);
    platform::Headless_RunUntilIdle();
    return r;
  }
  // The state hangs on the client window's user data, so the pointer is good only while that
  // window lives. Fetch it again after a screen has been closed.
  static InfoScreenState* State(const WindowHolder& h) {
    return reinterpret_cast<InfoScreenState*>(GetWindowLongPtrA(h.client, GWLP_USERDATA));
  }
  // Returns a copy of the pixels, which a later redraw cannot change, so pages from before and
  // after can be compared. Without a state it is empty.
  static std::vector<std::uint8_t> Page(const WindowHolder& h) {
    const InfoScreenState* s = State(h);
    if (!s) return {};
    return std::vector<std::uint8_t>(s->view.pixels, s->view.pixels + s->view.stride * s->view.height);
  }
  // Counts the direct children of the BASE window with this id; a second frame made by a faulty
  // reopening would show as 2.
  static int FramesWithId(int id) {
    int n = 0;
    for (HWND w = GetWindow(BaseWnd(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) n += GetDlgCtrlID(w) == id;
    return n;
  }
  static void Check(const platform::Image& image, const char* name) {
    const platform::GoldenResult r = platform::Png_CompareGolden(image, std::string(ZRN_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(r.ok) << r.message;
  }

  ListArt art_;
};

// The screen draws from its own copy of the director, so the ability lowered from 999 to 120 shows
// only once the second opening has read the records again. That opening must also reuse the
// minimized frame, restore it and make it active.
TEST_F(InfoScreensTest, OpeningAnOpenScreenRereadsTheRecordsKeepsOneFrameAndRestoresIt) {
  ASSERT_EQ(OpenDirector(), 0);
  const WindowHolder& h = Holder(HOLDER_KANTOKU_INFO);
  ASSERT_NE(h.frame, nullptr);
  EXPECT_EQ(KantokuInfoHandles, &h);
  EXPECT_EQ(ActiveFrame, h.frame);
  const std::vector<std::uint8_t> before = Page(h);
  ShowWindow(h.frame, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(h.frame));
  Game_State().director.abilities[0] = 120;
  ASSERT_EQ(OpenDirector(), 0);
  EXPECT_EQ(FramesWithId(KANTOKU_INFO_FRAME_ID), 1);
  EXPECT_FALSE(IsIconic(h.frame));
  EXPECT_EQ(ActiveFrame, h.frame);
  EXPECT_NE(Page(h), before);
  EXPECT_EQ(State(h)->director_copy.abilities[0], 120);
}

// Opened first, then minimized, the manager screen is neither visible nor active when it is
// refreshed. The refresh has to redraw its page and leave the window state and the director's
// active frame as they are.
TEST_F(InfoScreensTest, ARefreshRedrawsWithoutRestoringOrActivating) {
  ASSERT_EQ(OpenManagers(), 0);
  ASSERT_EQ(OpenDirector(), 0);
  const WindowHolder& m = Holder(HOLDER_MANAGER_INFO);
  const WindowHolder& d = Holder(HOLDER_KANTOKU_INFO);
  ShowWindow(m.frame, SW_MINIMIZE);
  // Minimizing may move the activation, so the director's frame is made active explicitly before
  // the check.
  Frame_Activate(d.frame, d.frame, 1);
  const std::vector<std::uint8_t> before = Page(m);
  Rec_SetU8(Game_State().managers[2], 55, 1 << 5);  // two days fewer of the talent search
  EXPECT_EQ(ManagerInfo_Refresh(), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(IsIconic(m.frame));
  EXPECT_EQ(ActiveFrame, d.frame);
  EXPECT_NE(Page(m), before);
}

// A refresh must not open a screen: before the first opening and after closing it returns 0 and
// creates no frame. Closing also has to clear the holder and KantokuInfoHandles, by which the rest
// of the program finds the screen.
TEST_F(InfoScreensTest, AClosedScreenIgnoresItsRefreshAndReturnClosesIt) {
  EXPECT_EQ(KantokuInfo_Refresh(), 0);
  EXPECT_EQ(ManagerInfo_Refresh(), 0);
  EXPECT_EQ(FramesWithId(KANTOKU_INFO_FRAME_ID) + FramesWithId(MANAGER_INFO_FRAME_ID), 0);
  ASSERT_EQ(OpenDirector(), 0);
  HWND client = Holder(HOLDER_KANTOKU_INFO).client;
  SendMessageA(client, WM_COMMAND, CMD_RETURN, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(FramesWithId(KANTOKU_INFO_FRAME_ID), 0);
  EXPECT_EQ(KantokuInfoHandles, nullptr);
  EXPECT_EQ(Holder(HOLDER_KANTOKU_INFO).frame, nullptr);
  EXPECT_EQ(KantokuInfo_Refresh(), 0);
  EXPECT_EQ(FramesWithId(KANTOKU_INFO_FRAME_ID), 0);
}

TEST_F(InfoScreensTest, AMovedScreenReopensWhereItWas) {
  ASSERT_EQ(OpenManagers(), 0);
  HWND frame = Holder(HOLDER_MANAGER_INFO).frame;
  // SWP_NOSIZE makes the call ignore the two zeros for the size. The position is relative to the
  // BASE window, while GetWindowRect gives screen coordinates; the two can be compared below
  // because the BASE window stays put.
  SetWindowPos(frame, nullptr, 37, 21, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT moved{};
  GetWindowRect(frame, &moved);
  SendMessageA(Holder(HOLDER_MANAGER_INFO).client, WM_COMMAND, CMD_RETURN, 0);
  platform::Headless_RunUntilIdle();
  // Without this check, a frame that had not closed would keep its place and pass the test without
  // being reopened.
  ASSERT_EQ(FramesWithId(MANAGER_INFO_FRAME_ID), 0);
  ASSERT_EQ(OpenManagers(), 0);
  RECT again{};
  GetWindowRect(Holder(HOLDER_MANAGER_INFO).frame, &again);
  EXPECT_EQ(again.left, moved.left);
  EXPECT_EQ(again.top, moved.top);
}

TEST_F(InfoScreensTest, ManagersFillTheirPlacesAndNoManagersLeaveTheBackground) {
  // Two columns 300 apart and rows 140 apart, filled from left to right: place 3 is the second
  // column of the second row, 32 + 300 and 4 + 140.
  const POINT expected[5] = {{32, 4}, {332, 4}, {32, 144}, {332, 144}, {32, 284}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ManagerInfo_CardPlace(i).x, expected[i].x);
    EXPECT_EQ(ManagerInfo_CardPlace(i).y, expected[i].y);
  }
  Rec_SetU8(Game_State().school, 75, 0);
  ASSERT_EQ(OpenManagers(), 0);
  InfoScreenState* s = State(Holder(HOLDER_MANAGER_INFO));
  ASSERT_NE(s, nullptr);
  std::vector<std::uint8_t> background(static_cast<std::size_t>(s->view.stride * s->view.height), 0);
  // A copy of the screen's view that points to a buffer of its own. Drawing only the background
  // picture there gives the page expected when no card is drawn, without touching the screen.
  ImageView v = s->view;
  v.pixels = background.data();
  Pict_DrawClipped(s->pictures[0], &v, &v, 0, 0, 0);
  EXPECT_EQ(Page(Holder(HOLDER_MANAGER_INFO)), background);
}

// The label frame is not the byte less a fixed amount: 1 gives 0, but 5 gives 2 and 26 gives 24.
// New values have to be looked up, not calculated.
TEST_F(InfoScreensTest, DirectorScreenTables) {
  // Practice-focus bytes: 1..26 name a label frame, others nothing.
  EXPECT_EQ(KantokuInfo_ItemFrame(0), -1);
  EXPECT_EQ(KantokuInfo_ItemFrame(27), -1);
  EXPECT_EQ(KantokuInfo_ItemFrame(1), 0);
  EXPECT_EQ(KantokuInfo_ItemFrame(5), 2);
  EXPECT_EQ(KantokuInfo_ItemFrame(26), 24);
  // Birthday and age figures on marker digits (colour 20 + digit).
  Picture digits;
  std::vector<blit_test::Coded> coded;
  for (int i = 0; i < 10; ++i) {
    blit_test::Grid g(2, 1, 0);
    // Each digit is a single marked pixel, so its colour tells which digit was drawn and its
    // position where. The second pixel, 0, must leave the target alone, or it would be found as a
    // digit too.
    g.At(0, 0) = static_cast<std::uint8_t>(20 + i);
    coded.push_back(blit_test::Encode(g, 0));
  }
  blit_test::MakePicture(digits, coded);
  // Month and day are stored from 0 and drawn one higher, the age as it is. Ones stand at x 94,
  // 126 and 255, tens 8 to the left, and a single figure gets no leading zero: September has a
  // mark at 94 but none at 86.
  const struct {
    int month, day, age;
    std::vector<std::pair<int, int>> marks;  // (x, digit) on the line y 101
  } cases[] = {
      {8, 0, 9, {{94, 9}, {126, 1}, {255, 9}}},                  // September, the first, 9 years
      {9, 29, 10, {{86, 1}, {94, 0}, {118, 3}, {126, 0}, {247, 1}, {255, 0}}},  // October 30, 10 years
  };
  for (const auto& c : cases) {
    DirectorRecord d{};
    d.birth_month = static_cast<U8>(c.month);
    d.birth_day = static_cast<U8>(c.day);
    d.level = static_cast<U8>(c.age);
    blit_test::Target t(300, 110, 300, 1);
    KantokuInfo_DrawDateFigures(t.View(), d, &digits);
    std::vector<std::pair<int, int>> found;
    for (int x = 0; x < 300; ++x) {
      // The target is filled with 1, so any other value on the line is a drawn digit. The scan
      // goes from left to right, and the expected marks must be listed in that order.
      if (t.At(x, 101) != 1) found.push_back({x, t.At(x, 101) - 20});
    }
    EXPECT_EQ(found, c.marks) << c.month;
  }
  Pict_Free(digits);
}

TEST_F(InfoScreensTest, ControlHelpers) {
  const char* texts[3] = {"a", "b", "c"};
  // Filling fails with -1 both when the parent has no such control and when there is no parent.
  EXPECT_EQ(Ctl_FillComboBox(BaseWnd(), 4711, 3, texts), -1);
  EXPECT_EQ(Ctl_FillComboBox(nullptr, 4711, 3, texts), -1);
  HWND box = nullptr;
  ASSERT_EQ(Ctl_CreateStandard(&box, CTL_COMBOBOX, 0, WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 100, 80,
                               BaseWnd(), 4711, nullptr),
            0);
  ASSERT_NE(box, nullptr);
  // The old entry shows that filling replaces the list: two texts must give a count of 2, not 3.
  SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("old"));
  EXPECT_EQ(Ctl_FillComboBox(BaseWnd(), 4711, 2, texts), 0);
  EXPECT_EQ(SendMessageA(box, CB_GETCOUNT, 0, 0), 2);
  // Starts as a non-null value to prove that a failed creation sets the handle to null. The
  // creation fails because a child window needs a parent.
  HWND none = reinterpret_cast<HWND>(1);
  EXPECT_EQ(Ctl_CreateStandard(&none, CTL_STATIC, 0, WS_CHILD, 0, 0, 1, 1, nullptr, 1, nullptr), -1);
  EXPECT_EQ(none, nullptr);
  DestroyWindow(box);
}

// ---- Goldens ---------------------------------------------------------------------

TEST_F(InfoScreensTest, GoldenDirectorScreen) {
  ASSERT_EQ(OpenDirector(), 0);
  // The picture comes from the screen's own surface bitmap, not from the window.
  Check(platform::Png_SnapshotBitmap(State(Holder(HOLDER_KANTOKU_INFO))->surface.bitmap), "info_director.png");
}

TEST_F(InfoScreensTest, GoldenManagersScreenWithFiveManagers) {
  ASSERT_EQ(OpenManagers(), 0);
  Check(platform::Png_SnapshotBitmap(State(Holder(HOLDER_MANAGER_INFO))->surface.bitmap), "info_managers.png");
}

// A page of cards: player pages 0-3 with tabs and page 2 in lineup mode,
// alumnus pages 0-3, a female and a male club manager, a recruit.
PlayerRecord CardPlayer() {
  PlayerRecord p{};
  Name(p.family_name, 8, "佐々木");
  Name(p.given_name, 6, "翔太");
  Player_SetUniformNumber(p, 1);
  p.uniform_word = static_cast<U16>(p.uniform_word | 1 << 10);
  // Three values side by side at bits 2, 4 and 10: 4 + 640 + 30720 = 31364. The 40 needs six bits
  // and so ends just below bit 10.
  p.body_word = static_cast<U16>(1 << 2 | 40 << 4 | 30 << 10);
  p.position_type = 0x00;
  p.form_word = static_cast<U16>(1 << 6 | 1 << 7 | 6 << 9 | 3 << 12);
  p.strength = 812;
  p.strength_max = 640;
  p.stamina = 11;
  p.nerve = 190;
  p.motivation = 170;
  p.mental_112 = 140;
  p.teamwork = 120;
  p.clutch = 210;
  p.experience = 245;
  const U8 ranks[4] = {9, 12, 4, 14};
  std::memcpy(p.ranks, ranks, 4);
  const U8 senses[5] = {1, 0, 2, 1, 0};
  std::memcpy(p.traits, senses, 5);
  p.contact = 9;
  p.eye = 12;
  p.batting_rank = 7;
  p.power = 13;
  p.bunt = 5;
  p.running = 10;
  p.arm = 14;
  for (int k = 0; k < 9; ++k) p.fielding[k] = static_cast<U8>(4 + k);
  p.control = 11;
  p.pitch_power = 13;
  p.speed = 12;
  const U8 balls[6] = {5, 0, 3, 0, 6, 0};
  std::memcpy(p.breaking, balls, 6);
  const U8 face[8] = {12, 20, 0, 31, 8, 0, 0, 0};
  std::memcpy(p.face, face, 8);
  const int cells[][2] = {{0, 14}, {5, 300}, {12, 23}, {16, 120}, {18, 41}, {25, 6}, {26, 29}, {34, 8}};
  // The cells are 32-bit values five bytes apart, so cell 5 starts at 281 + 25 = 306 and one byte
  // is left between neighbours.
  for (const auto& c : cells) Rec_SetI32(p, 281 + 5 * static_cast<std::size_t>(c[0]), c[1]);
  Rec_SetI8(p, 1137, 6);
  return p;
}

TEST_F(InfoScreensTest, GoldenCards) {
  DibSurface surface;
  ASSERT_EQ(Dib_AllocPages(surface, 1), 0);
  ASSERT_EQ(Dib_CreatePage(surface, 0, 1600, 1120), 0);
  Dib_FillPage(surface, 0, 14);
  const ImageView view = Dib_GetPageView(surface, 0);
  PanelPictureSet player, alumnus, manager, recruit;
  ASSERT_EQ(PlayerPanel_LoadPictures(player), 0);
  ASSERT_EQ(ObPanel_LoadPictures(alumnus), 0);
  ASSERT_EQ(ManagerPanel_LoadPictures(manager), 0);
  ASSERT_EQ(RecruitPanel_LoadPictures(recruit), 0);
  const PlayerRecord p = CardPlayer();
  for (int page = 0; page < 4; ++page) {
    // The cards stand 316 apart, at x 8, 324, 640 and 956; the lineup card follows at 1272.
    EXPECT_EQ(PlayerPanel_Draw(nullptr, surface.dc, view, 8 + 316 * page, 8, p, player, page, 1, 0), 0);
  }
  EXPECT_EQ(PlayerPanel_Draw(nullptr, surface.dc, view, 8 + 316 * 4, 8, p, player, 2, 1, 1), 0);
  ObRecord o{};
  // Makes the alumnus from the player. Bytes 0 to 81 match, player byte 82 is left out, and what
  // follows moves down by one, so player byte 93 becomes alumnus byte 92. The position is set
  // after both copies so that they cannot overwrite it.
  std::memcpy(&o, &p, 82);
  std::memcpy(reinterpret_cast<std::uint8_t*>(&o) + 82, reinterpret_cast<const std::uint8_t*>(&p) + 83, 1107 - 82);
  o.position_type = 0x30;
  for (int page = 0; page < 4; ++page) {
    EXPECT_EQ(ObPanel_Draw(nullptr, surface.dc, view, 8 + 316 * page, 220, o, alumnus, page, 1), 0);
  }
  ManagerRecord female{}, male{};
  // Index 2 gives a woman and index 1 the only man. The tasks are set after Fill, which would
  // replace them.
  Fill(female, 2);
  female.sign_task = static_cast<U8>(2 << 4 | 5);
  Fill(male, 1);
  male.sign_task = static_cast<U8>(0 << 4 | 9);
  EXPECT_EQ(ManagerPanel_Draw(surface.dc, view, 8, 440, female, manager), 0);
  EXPECT_EQ(ManagerPanel_Draw(surface.dc, view, 300, 440, male, manager), 0);
  PlayerRecord student = p;
  // Replaces the whole word, so the other form bits that CardPlayer sets are gone on this card.
  student.form_word = static_cast<U16>(6 << 9);  // both sides
  student.category = 7;
  student.position_type = 0x50;
  // The wall goes first, since the card is drawn over it at the same place.
  Pict_DrawClipped(recruit.pictures[RECRUIT_PANEL_WALL], &view, &view, 600, 440 + 0, 0);
  EXPECT_EQ(RecruitPanel_Draw(nullptr, surface.dc, view, 600, 440, student, recruit), 0);
  Check(platform::Png_SnapshotBitmap(surface.bitmap), "info_cards.png");
  PlayerPanel_FreePictures(player);
  ObPanel_FreePictures(alumnus);
  ManagerPanel_FreePictures(manager);
  RecruitPanel_FreePictures(recruit);
}

}  // namespace
