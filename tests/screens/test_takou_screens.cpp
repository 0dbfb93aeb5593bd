// The scouting report selection, the other-school data screen and the
// recruiting list over the BASE window, drawn with the forged art: the
// selection's rows and choice, the report read from a school file in a
// game folder of the test's own, the data screen's tabs, grid and missing
// report, and the recruiting list's grid and card; goldens of each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/screen_holders.h"
#include "app/shell/scroll_bar.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/school_file.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/gdi_draw.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/commands/chousa_rules.h"
#include "screens/info/kanyu.h"
#include "screens/info/seltakou.h"
#include "screens/info/takou.h"
#include "tests/screens/effect_probe.h"
#include "tests/screens/list_art.h"
#include "tools/forge/art/art_resources.h"

namespace {

namespace fs = std::filesystem;

// Parent of the screens under test. It is valid just between SetUp, which creates the BASE window,
// and TearDown, which clears the holder.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// Fills a fixed-size record field with CP932 text padded with zeros. Text that is too long is cut
// at the byte size, and a full field has no terminator, so readers must go by the size: five kanji
// take 10 bytes of a 14-byte field.
void Name(char* field, int size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), static_cast<std::size_t>(size)));
}

// The report file below is named C05003.ZRD after this prefecture and the scouted school, so a
// change to either number needs the new file name as well.
constexpr int kPrefecture = 5;
constexpr int kScouted = 3;  // the school of the finished report
constexpr int kOther = 6;    // the school being scouted

// The whole record is cleared first, so callers must set counts and figures after this call. Both
// name fields get the same text, which keeps the pictures independent of which of the two names is
// in use.
void FillSchool(SchoolRecord& s, int number, const char* name) {
  s = SchoolRecord{};
  s.school = static_cast<U8>(number);
  s.prefecture = kPrefecture;
  Name(s.name, 14, name);
  Name(s.name2, 14, name);
  Rec_SetU16(s, 41, 8);  // a private school
  const U8 grades[8] = {210, 170, 240, 120, 170, 210, 70, 170};
  std::memcpy(s.team_grades, grades, 8);
  s.teacher2_family_row = 3;
  s.teacher2_given_row = 4;
}

// A report school with a club of 3 + 4 + 5 players and three managers,
// and its season figures.
void FillReport(SchoolRecord& s, DirectorRecord& d, PlayerRecord* players) {
  // Must come first, because it clears the record that the lines below fill in.
  FillSchool(s, kScouted, "青葉台学園");
  s.third_years = 3;
  s.second_years = 4;
  s.first_years = 5;
  s.manager_count = 3;
  const U16 figures[8] = {24, 16, 7, 1, 310, 198, 104, 8};
  // Eight 16-bit numbers one after another, at offsets 84 to 98.
  for (int k = 0; k < 8; ++k) Rec_SetU16(s, 84 + 2 * static_cast<std::size_t>(k), figures[k]);
  Rec_SetU32(s, 124, 287);
  Rec_SetU8(s, 128, 19);
  Rec_SetU32(s, 129, 131);
  Rec_SetU32(s, 133, 402);
  Rec_SetU32(s, 137, 56);
  Rec_SetU16(s, 141, 241);
  Rec_SetU32(s, 143, 9);
  Rec_SetU32(s, 147, 187);
  Rec_SetU32(s, 151, 61);
  Name(d.family_name, 8, "鬼塚");
  Name(d.given_name, 6, "剛");
  // Twelve names for the 3 + 4 + 5 players; a change to those counts needs these arrays, the loop
  // limit and the year split below changed too.
  const char* family[12] = {"山田", "佐藤", "鈴木", "高橋", "田中", "渡辺", "伊藤", "中村", "小林", "加藤", "吉田", "山本"};
  const char* given[12] = {"太郎", "健", "翔", "大輔", "誠", "拓也", "亮", "光", "蓮", "陸", "海斗", "悠"};
  for (int i = 0; i < 12; ++i) {
    PlayerRecord& p = players[i];
    p = PlayerRecord{};
    p.index = static_cast<U8>(i);
    Name(p.family_name, 8, family[i]);
    Name(p.given_name, 6, given[i]);
    // The year is stored counting from 0, and third-years come first: players 0 to 2 get 2,
    // players 3 to 6 get 1 and players 7 to 11 get 0. The members page relies on that order when
    // it looks at player 0.
    Player_SetYear(p, static_cast<unsigned>(i < 3 ? 2 : (i < 7 ? 1 : 0)));
    // Players 0 to 9 wear 1 to 10; the last two get 0, so the grids are also drawn with players
    // who have no number.
    Player_SetUniformNumber(p, static_cast<unsigned>(i < 10 ? i + 1 : 0));
    // The position sits in the upper four bits and runs through 0 to 8. The values below vary by
    // row in the same way, so a swapped row or column would show in the goldens.
    p.position_type = static_cast<U8>((i % 9) << 4);
    p.form_word = static_cast<U16>((i % 3 == 0 ? 1u : 0u) << 6);
    p.contact = static_cast<U8>(4 + i % 9);
    p.running = static_cast<U8>(3 + i % 11);
  }
  players[11].lineup_block = 1;  // left the club: not in the grid
}

// Base of the screen tests: it builds the frame and BASE windows on the headless platform, with a
// temporary game folder and the forged art. Tests open a screen through its holder, send it mouse
// messages, and read its state or compare its page with a golden picture.
class TakouScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    char pattern[] = "/tmp/zrn_takou_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Links let the game's own files be read from the test folder, while the school file a test
    // writes lands in that folder and not in the real game directory.
    for (const char* file : {"v12.fos", "d_wave.pac"}) {
      fs::create_symlink(fs::path(ZRN_GAME_DIR) / file, fs::path(folder_) / file);
    }
    // The closing slash is needed because file names are added straight to the end of this path.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder_.c_str());
    // The window classes must exist before anything is created from them. The return values
    // differ: IconWnd_Register and ScBar_Register give nonzero on success, the others 0.
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Seltakou_Register(), 0);
    ASSERT_EQ(Takou_Register(), 0);
    ASSERT_EQ(Kanyu_Register(), 0);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    // BASE is created inside the main frame, so the frame has to exist first.
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);

    GameState& g = Game_State();
    for (int p = 0; p < PREFECTURES; ++p) {
      // Ten schools put numbers 3, 6 and 9 in range, so school 9 later fails for want of a file
      // and not because of its number.
      g.prefectures[static_cast<std::size_t>(p)].school_count = 10;
      Rec_SetU16(g.prefectures[static_cast<std::size_t>(p)], 0, static_cast<U16>(4 << 6));
    }
    FillSchool(g.school_db[kPrefecture][kScouted], kScouted, "青葉台学園");
    FillSchool(g.school_db[kPrefecture][kOther], kOther, "緑ヶ丘高校");
    Name(g.director_index[kScouted].family_name, 8, "鬼塚");
    Name(g.director_index[kScouted].given_name, 6, "剛");
    // No school is known at first, so a report shows no extra mark until a test enters one.
    for (int k = 0; k < SYSTEM_KNOWN_ENTRIES; ++k) {
      Rec_SetU8(g.system, SYSTEM_KNOWN_PREFECTURES + static_cast<std::size_t>(k), 0xFF);
      Rec_SetU16(g.system, SYSTEM_KNOWN_SCHOOLS + 2 * static_cast<std::size_t>(k), 0xFFFF);
    }
  }
  void TearDown() override {
    // Destroying the frame takes its child windows with it. This comes before the pictures are
    // freed, so no living window is left that could still draw with them; the holders are cleared
    // next because their handles are now dead.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    for (ScreenHolderId h : {HOLDER_SELTAKOU, HOLDER_TAKOU, HOLDER_KANYU}) Holder(h) = WindowHolder{};
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    Frame_ResetState();
    // The archive was reached through the test folder, so it is closed before that folder is
    // removed.
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    std::error_code ec;
    // Removes the links themselves, not the files they point to. With the error code a failure
    // does not throw out of TearDown.
    fs::remove_all(folder_, ec);
    platform::Headless_Reset();
  }

  // Three managers: idle, scouting, back with a finished report.
  static void ThreeManagers() {
    GameState& g = Game_State();
    const char* family[3] = {"春川", "夏目", "秋山"};
    const char* given[3] = {"さくら", "葵", "楓"};
    for (int i = 0; i < 3; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      m = ManagerRecord{};
      m.index_word = static_cast<U8>(i | 0x20);
      Name(m.family_name, 8, family[i]);
      Name(m.given_name, 6, given[i]);
      // 255 in both fields means no target. Manager 0 keeps it and is shown by name; the next
      // lines give the other two their targets.
      m.task_prefecture = m.task_school = 255;
    }
    g.managers[1].task_prefecture = kPrefecture;
    g.managers[1].task_school = kOther;
    // 5 is a scouting still running; the 8 given to manager 2 below is a finished report. Rows 1
    // and 2 of the selection therefore behave differently although both have a valid target.
    g.managers[1].task_code = 5;
    g.managers[2].task_prefecture = kPrefecture;
    g.managers[2].task_school = kScouted;
    g.managers[2].task_code = 8;
    Manager_SetYear(g.managers[2], 1);
    g.school.manager_count = 3;
  }

  // The report's school file in the test's game folder.
  static void WriteReportFile() {
    SchoolRecord s;
    DirectorRecord d{};
    auto players = std::make_unique<PlayerRecord[]>(50);
    FillReport(s, d, players.get());
    ManagerRecord managers[6]{};
    // An ASSERT here ends just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise the test would go on without the file.
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, "C05003.ZRD", nullptr, s, d, managers, players.get()), 0);
  }

  // Runs the queue until idle, so messages posted while opening are done before a test looks at
  // the window. The result is returned for the test to check.
  static int OpenSelection() {
    const int r = Seltakou_Create(&Holder(HOLDER_SELTAKOU), BaseWnd());
    platform::Headless_RunUntilIdle();
    return r;
  }
  // Gives null once the selection is closed, since the holder then has no client. Tests use this
  // both to reach the state and to tell whether the window is still there.
  static SeltakouState* Selection() {
    HWND c = Holder(HOLDER_SELTAKOU).client;
    return c ? reinterpret_cast<SeltakouState*>(GetWindowLongPtrA(c, GWLP_USERDATA)) : nullptr;
  }
  // Null unless the holder's frame is a living window. Fetch it again after a step that may
  // replace the screen, because an older pointer would then belong to a destroyed one.
  static TakouState* Data() {
    const WindowHolder& h = Holder(HOLDER_TAKOU);
    return h.frame && IsWindow(h.frame) ? Takou_StateOf(h.client) : nullptr;
  }
  // The move goes first because the screens follow the pointed item through mouse moves. The
  // messages are sent and so handled at once; the idle run afterwards covers whatever they posted.
  static void ClickIn(HWND window, int x, int y) {
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  static void ClickRow(int row) {
    // Aims 60 to the right of the row's left edge and 10 below its top, so row 2 is hit at
    // SELTAKOU_ROW_Y + 2 * SELTAKOU_ROW_STEP + 10.
    ClickIn(Holder(HOLDER_SELTAKOU).client, SELTAKOU_ROW_X + 60, SELTAKOU_ROW_Y + SELTAKOU_ROW_STEP * row + 10);
  }
  static int GridColumns(HWND grid) {
    // Starting at -1 keeps a call that wrote nothing apart from a grid that really has 0 columns;
    // GridRows does the same.
    int n = -1;
    Pvlist_GetColumnCount(grid, &n);
    return n;
  }
  static int GridRows(HWND grid) {
    int n = -1;
    Pvlist_GetRowCount(grid, &n);
    return n;
  }
  // Takes a copy, because later drawing changes the pixels the view points to. Whole strides are
  // copied, so two pages compare equal just when their row padding matches too.
  static std::vector<std::uint8_t> Page(const ImageView& v) {
    return std::vector<std::uint8_t>(v.pixels, v.pixels + v.stride * v.height);
  }
  // A mismatch is reported without ending the test, so the checks after it still run.
  static void Check(const platform::Image& image, const char* name) {
    const platform::GoldenResult r = platform::Png_CompareGolden(image, std::string(ZRN_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(r.ok) << r.message;
  }

  // Loaded after the art resources are registered and freed after the windows are gone.
  ListArt art_;
  std::string folder_;
};

// ---- Report selection -------------------------------------------------------------

TEST_F(TakouScreensTest, SelectionShowsNameScoutingAndSchoolAndOnlyAReportCanBeChosen) {
  ThreeManagers();
  ASSERT_EQ(OpenSelection(), 0);
  SeltakouState* s = Selection();
  ASSERT_NE(s, nullptr);
  Check(platform::Png_SnapshotBitmap(s->surface.bitmap), "takou_selection.png");

  // The pointer over the running scouting does not light it; over the report it does.
  HWND client = Holder(HOLDER_SELTAKOU).client;
  SendMessageA(client, WM_MOUSEMOVE, 0, MAKELPARAM(80, SELTAKOU_ROW_Y + SELTAKOU_ROW_STEP + 10));
  EXPECT_EQ(s->pointed, -1);
  SendMessageA(client, WM_MOUSEMOVE, 0, MAKELPARAM(80, SELTAKOU_ROW_Y + SELTAKOU_ROW_STEP * 2 + 10));
  EXPECT_EQ(s->pointed, 2);
  // A point outside the rows must clear the light that row 2 has just received.
  SendMessageA(client, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(s->pointed, -1);

  // Clicks on the idle manager and on the running scouting choose nothing.
  ClickRow(0);
  ClickRow(1);
  // The same state pointer shows that the selection was neither closed nor built anew by the two
  // refused clicks.
  EXPECT_EQ(Selection(), s);
  EXPECT_EQ(s->chosen, -1);
  EXPECT_EQ(Data(), nullptr);

  // A second opening only brings it back: one frame.
  ASSERT_EQ(OpenSelection(), 0);
  int frames = 0;
  // Walks the direct children of BASE and counts those with the selection's control id, so a
  // second frame would be found even though the holder knows just one.
  for (HWND w = GetWindow(BaseWnd(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) frames += GetDlgCtrlID(w) == 537;
  EXPECT_EQ(frames, 1);
}

TEST_F(TakouScreensTest, SelectionWithoutManagersHasNothingToChoose) {
  ASSERT_EQ(OpenSelection(), 0);
  // ThreeManagers was not called, so each of the rows is clicked while empty and none may open a
  // report.
  for (int row = 0; row < SELTAKOU_ROWS; ++row) ClickRow(row);
  ASSERT_NE(Selection(), nullptr);
  EXPECT_EQ(Selection()->chosen, -1);
  EXPECT_EQ(Data(), nullptr);
}

// Choosing the finished report reads its school file, opens the data screen
// on it and closes the selection; a second choice replaces the open screen.
TEST_F(TakouScreensTest, ChoosingAReportOpensTheDataScreenAndClosesTheSelection) {
  ThreeManagers();
  ASSERT_NO_FATAL_FAILURE(WriteReportFile());
  ASSERT_EQ(OpenSelection(), 0);
  ClickRow(2);
  EXPECT_EQ(Holder(HOLDER_SELTAKOU).frame, nullptr);
  TakouState* d = Data();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->tab, 0);
  // The selection reads the file into the shared report records and the screen points at those, so
  // reading another report changes what an open screen refers to.
  EXPECT_EQ(d->school, &TakouReportSchool);
  EXPECT_EQ(d->manager, &Game_State().managers[2]);
  // The first 10 bytes are the five two-byte characters of the name; the rest of the field is zero
  // padding.
  EXPECT_EQ(cp932::ToUtf8(std::string(TakouReportSchool.name, 10)), "青葉台学園");
  EXPECT_EQ(GridRows(d->grid), 11);  // twelve players, one has left
  EXPECT_EQ(GridColumns(d->grid), 5);
  HWND first = Holder(HOLDER_TAKOU).frame;

  // The report again from a new selection: the old data screen is closed first.
  ClickIn(Holder(HOLDER_TAKOU).client, TAKOU_TAB_X[1] + 20, 10);
  ASSERT_EQ(OpenSelection(), 0);
  ClickRow(2);
  ASSERT_NE(Data(), nullptr);
  EXPECT_NE(Holder(HOLDER_TAKOU).frame, first);
  EXPECT_FALSE(IsWindow(first));
  // The old screen had been switched to tab 1, so tab 0 shows that this one was newly made and not
  // just brought back.
  EXPECT_EQ(Data()->tab, 0);
  int frames = 0;
  for (HWND w = GetWindow(BaseWnd(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) frames += GetDlgCtrlID(w) == 91;
  EXPECT_EQ(frames, 1);
}

// A school file that cannot be read leaves no earlier report behind.
TEST_F(TakouScreensTest, AnUnreadableFileShowsAnEmptyReportNotTheLastOne) {
  ThreeManagers();
  ASSERT_NO_FATAL_FAILURE(WriteReportFile());
  // A good read comes first so that the shared records hold something; without it the zeros
  // checked below would prove nothing.
  ASSERT_EQ(Seltakou_ReadReport(Game_State().managers[2]), 0);
  EXPECT_EQ(TakouReportSchool.third_years, 3);
  ManagerRecord missing = Game_State().managers[2];
  missing.task_school = 9;  // no file
  EXPECT_EQ(Seltakou_ReadReport(missing), -1);
  EXPECT_EQ(TakouReportSchool.third_years, 0);
  EXPECT_EQ(TakouReportSchool.name[0], 0);
  EXPECT_EQ(TakouReportPlayers[0].family_name[0], 0);
  // The cleared school has year counts of 0, so the screen opens normally with no rows in its
  // grid.
  ASSERT_EQ(Takou_Create(&Holder(HOLDER_TAKOU), BaseWnd(), &TakouReportSchool, TakouReportPlayers, &missing), 0);
  platform::Headless_RunUntilIdle();
  ASSERT_NE(Data(), nullptr);
  EXPECT_EQ(GridRows(Data()->grid), 0);
}

// ---- Data screen ------------------------------------------------------------------

class TakouDataTest : public TakouScreensTest {
 protected:
  void SetUp() override {
    // The base must run first: it resets the game state, which would wipe out the managers and the
    // known school set below.
    TakouScreensTest::SetUp();
    ThreeManagers();
    players_ = std::make_unique<PlayerRecord[]>(50);
    FillReport(school_, director_, players_.get());
    // The scouted school is a known one: nine marks.
    SystemRecord& sys = Game_State().system;
    // Offsets 3 and 6 are the two halves of entry 3, one byte for the prefecture and two for the
    // school. Task code 8 plus the known school gives the nine marks.
    Rec_SetU8(sys, SYSTEM_KNOWN_PREFECTURES + 3, kPrefecture);
    Rec_SetU16(sys, SYSTEM_KNOWN_SCHOOLS + 6, kScouted);
  }
  // The screen keeps the pointers it is given, as d->school shows in a later test. The records are
  // therefore fixture members, which live until TearDown has destroyed the window.
  int Open() {
    const int r = Takou_Create(&Holder(HOLDER_TAKOU), BaseWnd(), &school_, players_.get(), &Game_State().managers[2]);
    platform::Headless_RunUntilIdle();
    return r;
  }
  void ClickTab(int tab) { ClickIn(Holder(HOLDER_TAKOU).client, TAKOU_TAB_X[tab] + 50, 12); }
  // Needs an open data screen, because the state is used without a null check.
  void Golden(const char* name) { Check(platform::Png_SnapshotBitmap(Data()->surface.bitmap), name); }

  SchoolRecord school_{};
  DirectorRecord director_{};
  std::unique_ptr<PlayerRecord[]> players_;
};

TEST_F(TakouDataTest, TabsShowTheirPagesAndGrids) {
  ASSERT_EQ(Open(), 0);
  TakouState* d = Data();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->loaded, 1);
  RECT client{};
  GetClientRect(Holder(HOLDER_TAKOU).client, &client);
  const struct {
    int tab, columns, width, height;
    const char* golden;
  } cases[] = {
      {0, 5, 320, 240, "takou_report.png"},
      {1, 37, static_cast<int>(client.right), 260, "takou_members.png"},
      {2, 5, 320, 240, "takou_record.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    // Tab 0 is checked as the screen opens, without a click, because a click on the shown tab does
    // nothing.
    if (c.tab != 0) ClickTab(c.tab);
    d = Data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tab, c.tab);
    ASSERT_NE(d->grid, nullptr);
    EXPECT_EQ(GridColumns(d->grid), c.columns);
    EXPECT_EQ(GridRows(d->grid), 11);
    RECT r{};
    GetWindowRect(d->grid, &r);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    Golden(c.golden);
  }
}

// The shown tab again: no redraw, no sound.
TEST_F(TakouDataTest, AClickOnTheShownTabDoesNothing) {
  ASSERT_EQ(Open(), 0);
  ClickTab(2);
  TakouState* d = Data();
  ASSERT_NE(d, nullptr);
  HWND grid = d->grid;
  View_FillRect(d->view, 400, 200, 20, 20, 3);  // a mark a redraw would paint over
  const std::vector<std::uint8_t> before = Page(d->view);

  // Listening starts after the first tab change, so the sound of that click cannot be mistaken for
  // one from the repeated click.
  ASSERT_NO_FATAL_FAILURE(ListenForEffectZero());
  ClickTab(2);
  EXPECT_FALSE(EffectZeroPlaying());
  EXPECT_EQ(Page(Data()->view), before);
  EXPECT_EQ(Data()->grid, grid);
  // The counter-check: a real change of tab does play the effect, so the silence above was not a
  // deaf probe.
  ClickTab(0);
  EXPECT_TRUE(EffectZeroPlaying());
  EXPECT_EQ(Data()->tab, 0);
  // The fixture's TearDown does not touch the sound, so what this test started is taken down here.
  Snd_UnloadAllSe();
  Ds_Release(&GameSoundChannels);
  SndEvt_Release(&GameSoundEvents);
  Snd_ClearSeCache();
}

// Third-years come first: the first player's +78 set means they have left,
// and the members page then counts no third-years.
TEST_F(TakouDataTest, MembersPageLeavesOutThirdYearsWhoHaveLeft) {
  ASSERT_EQ(Open(), 0);
  ClickTab(1);
  const std::vector<std::uint8_t> with = Page(Data()->view);
  Frame_Close(Holder(HOLDER_TAKOU).frame);
  platform::Headless_RunUntilIdle();
  // All three third-years are marked, not just the first. The grid checks each player, so with
  // player 11 already gone 12 - 4 = 8 rows remain, while the page looks at player 0.
  for (int i = 0; i < 3; ++i) players_[static_cast<std::size_t>(i)].lineup_block = 1;
  ASSERT_EQ(Open(), 0);
  ClickTab(1);
  EXPECT_NE(Page(Data()->view), with);
  EXPECT_EQ(GridRows(Data()->grid), 8);
}

// Opening the open screen keeps its report and its tab; Return closes it.
TEST_F(TakouDataTest, OpeningItAgainKeepsTheReportAndReturnClosesIt) {
  ASSERT_EQ(Open(), 0);
  ClickTab(2);
  HWND frame = Holder(HOLDER_TAKOU).frame;
  // The screen is minimised before the second opening, so the call meets an existing window that
  // is not in its normal state.
  ShowWindow(frame, SW_MINIMIZE);
  SchoolRecord other{};
  // An empty school and no manager are passed in on purpose: had the open screen taken them over,
  // the school pointer and the tab checked next would differ.
  ASSERT_EQ(Takou_Create(&Holder(HOLDER_TAKOU), BaseWnd(), &other, players_.get(), nullptr), 0);
  EXPECT_EQ(Holder(HOLDER_TAKOU).frame, frame);
  EXPECT_EQ(Data()->school, &school_);
  EXPECT_EQ(Data()->tab, 2);
  SendMessageA(Holder(HOLDER_TAKOU).client, WM_COMMAND, CMD_RETURN, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(Holder(HOLDER_TAKOU).frame, nullptr);
}

// ---- Recruiting list --------------------------------------------------------------

class KanyuTest : public TakouScreensTest {
 protected:
  // Writes a person straight into the recruiting table. The record is cleared first, so
  // lineup_block is 0 and recruit_answer 1 is enough to be listed if the index is below 56. Apart
  // from index, names and category the values are fixed, which keeps the golden card repeatable.
  static void Prospect(int i, const char* family, const char* given, int category) {
    PlayerRecord& p = Game_State().kounai[static_cast<std::size_t>(i)];
    p = PlayerRecord{};
    p.index = static_cast<U8>(i);
    Name(p.family_name, 8, family);
    Name(p.given_name, 6, given);
    Player_SetYear(p, 0);
    p.category = static_cast<U16>(category);
    p.recruit_answer = 1;
    // Three values packed into one word, starting at bits 2, 4 and 10.
    p.body_word = static_cast<U16>((1u << 2) | (34u << 4) | (28u << 10));
    // Position 6 goes with fielding[6] below: the card takes the fielding value of the person's
    // own position, so the two must be changed together.
    p.position_type = 6 << 4;
    p.form_word = static_cast<U16>(6u << 9);  // a switch hitter
    const U8 face[8] = {14, 3, 2, 7, 5, 0, 0, 0};
    std::memcpy(p.face, face, 8);
    p.strength = 120;
    p.strength_max = 180;
    p.experience = 35;
    p.contact = 9;
    p.eye = 7;
    p.running = 12;
    p.bunt = 5;
    p.arm = 10;
    p.fielding[6] = 11;
    p.traits[0] = 1;
    p.traits[3] = 1;
    p.ranks[0] = 8;
    p.ranks[1] = 11;
    p.nerve = 150;
    p.teamwork = 90;
    p.clutch = 200;
  }
  static int Open() {
    const int r = Kanyu_Create(&Holder(HOLDER_KANYU), BaseWnd());
    platform::Headless_RunUntilIdle();
    return r;
  }
  // The state hangs on the content window inside the frame, which is looked up by its id here;
  // null means the screen is not open.
  static KanyuState* State() {
    const WindowHolder& h = Holder(HOLDER_KANYU);
    if (!h.frame || !IsWindow(h.frame)) return nullptr;
    return Kanyu_StateOf(GetDlgItem(h.frame, KANYU_CONTENT_ID));
  }
};

TEST_F(KanyuTest, ListsTheProspectsAndShowsTheCardUnderThePointer) {
  Prospect(4, "木村", "駿", 7);
  Prospect(12, "林", "大和", 6);
  Prospect(30, "森", "湊", 2);
  Prospect(33, "池田", "樹", 9);
  Game_State().kounai[33].lineup_block = 1;  // not recruitable: not listed
  Prospect(60, "石井", "颯", 8);             // past the first 56: never listed
  ASSERT_EQ(Open(), 0);
  KanyuState* s = State();
  ASSERT_NE(s, nullptr);
  // Of the five people, 4, 12 and 30 remain; 33 has lineup_block set and 60 is past the limit.
  EXPECT_EQ(GridRows(s->grid), 3);
  EXPECT_EQ(GridColumns(s->grid), 3);

  // The pointer over the second row shows his card.
  PvlistState st;
  Pvlist_GetState(s->grid, &st);
  // One row height below the top of the grid's area begins the second row; 10 more lands inside
  // it, which the cursor row of 1 confirms.
  const int x = st.area.left + 20, y = st.area.top + PVLIST_ROW_HEIGHT + 10;
  SendMessageA(s->grid, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  platform::Headless_RunUntilIdle();
  int row = -1;
  Pvlist_GetCursorRow(s->grid, &row);
  EXPECT_EQ(row, 1);
  Check(platform::Png_SnapshotBitmap(s->surface.bitmap), "kanyu_card.png");

  // A new prospect while it is open is not added; opening it again only
  // brings it back.
  Prospect(40, "岡田", "蒼", 3);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(State(), s);
  // Person 40 would be the fourth row if the list were read again; it stays at 3 because the grid
  // was filled when the screen opened.
  EXPECT_EQ(GridRows(s->grid), 3);
  SendMessageA(GetDlgItem(Holder(HOLDER_KANYU).frame, KANYU_CONTENT_ID), WM_COMMAND, CMD_RETURN, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Holder(HOLDER_KANYU).frame, nullptr);
}

TEST_F(KanyuTest, NoProspectsShowAnEmptyGridAndTheWall) {
  ASSERT_EQ(Open(), 0);
  KanyuState* s = State();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(GridRows(s->grid), 0);
  // The page is the wall alone.
  KanyuState wall_only;
  // The expected page is built by hand at the size of the screen's own, so the bytes can be
  // compared directly. Anything drawn on the screen beyond the wall, such as a card for nobody,
  // would make them differ.
  ASSERT_EQ(Dib_AllocPages(wall_only.surface, 1), 0);
  ASSERT_EQ(Dib_CreatePage(wall_only.surface, 0, s->view.width, s->view.height), 0);
  wall_only.view = Dib_GetPageView(wall_only.surface, 0);
  ASSERT_EQ(Pict_Load(wall_only.pictures[0], "kanyu\\KY_WALL.v12", nullptr), 0);
  Kanyu_DrawWall(wall_only);
  EXPECT_EQ(Page(s->view), Page(wall_only.view));
  Pict_Free(wall_only.pictures[0]);
}

}  // namespace
