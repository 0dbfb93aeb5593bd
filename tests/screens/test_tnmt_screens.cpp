// The shortcut settings, the tournament mode selection and the school
// selection over the BASE window, drawn with the forged art, in a game
// folder of the test's own: goldens of each, OK and Cancel of the shortcut
// settings against the stored slots, the scroll bars, the way from the top
// menu through the selection to scene 3299, the refusal of three schools
// and of a damaged file, and the table that a Cancel leaves alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/command_enable.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/title/shortcut_cfg.h"
#include "screens/title/topmenu.h"
#include "screens/title/tournamentmode.h"
#include "screens/title/toursel.h"
#include "season/events/notice_table.h"
#include "tests/screens/list_art.h"
#include "tools/forge/art/art_resources.h"

namespace {

namespace fs = std::filesystem;

// Drives the screens with synthetic mouse and command messages in a headless window system and
// checks the result in the game state, the window holders and the golden images. SetUp builds a
// temporary game folder, registers the window classes and puts the main frame and its BASE window
// up before a test creates a screen. The input helpers send their messages and then let the queue
// run idle, so a check after them sees the settled state. What a screen asks of the shell lands in
// TnmtHost, where the tests read it back. Game state, holders and notice flags are process-wide,
// so SetUp and TearDown clear them between tests.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// The shell around the screens: the tournament mode opens over the BASE
// window; messages and scenes are recorded.
class TnmtHost : public NullScreenHost {
 public:
  std::vector<std::string> lines;
  std::vector<int> scenes;
  HWND BaseWindow() override { return BaseWnd(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  // An id other than the tournament mode gives -1 and opens nothing.
  int OpenScreen(ScreenId screen, int arg) override {
    if (screen == SCREEN_TOURNAMENT_MODE) return Tournamentmode_Create(BaseWnd(), arg);
    return -1;
  }
  int CurrentScene() override { return SceneState; }
  // The request is both recorded and carried out at once, so a test can count the requests while
  // CurrentScene already reports the new scene.
  void RequestScene(int scene) override {
    scenes.push_back(scene);
    SceneState = scene;
  }
  // The text is kept as UTF-8 so that it compares with plain literals. No message window is made
  // here, so a test plays the closing of a message itself by sending CMD_CLOSE to the screen.
  HWND ShowMessageLine(HWND, int, int, int, int, const char* text) override {
    lines.push_back(cp932::ToUtf8(text));
    return nullptr;
  }
};

// Converts to CP932, zeroes the field and copies at most size bytes. 青葉台学園 takes 10 bytes, so a
// 14-byte field ends in 4 zeros; a name that fills the field gets no terminator. The cut counts
// bytes, not characters.
void Name(char* field, int size, const char* utf8) {
  const std::string sj = cp932::FromUtf8(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, sj.data(), std::min<std::size_t>(sj.size(), static_cast<std::size_t>(size)));
}

// Indexed by the k of WriteSchool, which therefore has to stay within 0 to 6; the family names
// there follow the same index.
constexpr const char* kSchools[7] = {"青葉台学園", "緑ヶ丘高校", "桜丘高校", "白鷺実業", "港南工業", "北斗学院",
                                     "天神商業"};

class TnmtScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    // The tests write straight into the global game state, so it has to start fresh each time.
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    // mkdtemp replaces the six X's in place, so this has to be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/zrn_tnmt_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The archives are linked, not copied. remove_all in TearDown deletes the links without
    // following them, so the files in ZRN_GAME_DIR stay.
    for (const char* file : {"v12.fos", "d_wave.pac"}) {
      fs::create_symlink(fs::path(ZRN_GAME_DIR) / file, fs::path(folder_) / file);
    }
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder_.c_str());
    // host_ is a member of the fixture and dies with it, so the previous host is kept for TearDown
    // to put back.
    previous_host_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // The icon window and the scroll bar report success with a nonzero value, the other
    // registrations with 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    ASSERT_EQ(Topmenu_Register(), 0);
    ASSERT_EQ(ShortcutCfg_Register(), 0);
    ASSERT_EQ(Tournamentmode_Register(), 0);
    ASSERT_EQ(Toursel_Register(), 0);
    // A fatal failure inside a helper returns from that helper only; the macro makes it end SetUp
    // as well.
    ASSERT_NO_FATAL_FAILURE(art_.Load());
    // Position 112, 84 and size 802 by 617 are the rectangle that ExpectGolden cuts out of the
    // desktop, so the two have to change together.
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    SceneState = SCENE_WAIT;
    // With the flags zeroed, a set flag found later can only come from the running test.
    std::memset(NoticeShownFlags, 0, sizeof NoticeShownFlags);
  }
  void TearDown() override {
    // Destroying a window sends messages to its procedure, so this comes first, while the host,
    // the pictures and the art are still in place.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    for (WindowHolder& h : ScreenHolders) h = WindowHolder{};
    // The screens' own globals are cleared too, so that no later test finds the handle of a
    // destroyed window in them.
    TournamentmodeFrame = nullptr;
    TourselFrame = nullptr;
    TopmenuHandles = nullptr;
    Screen_InstallHost(previous_host_);
    // The picture sets are dropped before art_.Free, so that none can be left referring to
    // released art.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    // The error goes into ec and is ignored, so a failed clean-up does not fail the test. TearDown
    // also runs after a failed SetUp; an empty folder_ then removes nothing.
    std::error_code ec;
    fs::remove_all(folder_, ec);
    platform::Headless_Reset();
  }

  // Runs the queue idle first so that pending painting is in the picture. RECT takes edges, not
  // sizes, hence 112 + 802 = 914 and 84 + 617 = 701. A mismatch is not fatal, so the test goes on
  // to its other checks.
  void ExpectGolden(const char* name) {
    platform::Headless_RunUntilIdle();
    const platform::Image shot =
        platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
    const platform::GoldenResult result =
        platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

  static void MoveTo(HWND window, int x, int y) {
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  // Moves to the point before pressing, so the screen has seen the pointer there. Only the
  // button-down is sent, never a release. The button bit follows the message, and keys adds
  // modifiers such as MK_SHIFT.
  static void Press(HWND window, UINT message, int x, int y, WPARAM keys = 0) {
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(window, message, keys | (message == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON), MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  // The id fills the low word with a zero high word and no control handle, as a menu item would
  // send it.
  static void Command(HWND window, int id) {
    SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }

  // ---- Shortcut settings ----

  static HWND ShortcutClient() { return Holder(HOLDER_SHORTCUT_CFG).client; }
  // Looked up through the holder at each call, so comparing two results tells whether the same
  // screen is still open.
  static ShortcutCfgState* Shortcut() { return ShortcutCfg_StateOf(ShortcutClient()); }
  // row counts from the top of the visible part, not from the start of the list: with the list
  // scrolled to 11, entry 23 is row 12.
  static void ClickRow(int list, int row, WPARAM keys = 0) {
    Press(ShortcutClient(), WM_LBUTTONDOWN, SHORTCUT_CFG_LIST_X[list] + 60,
          SHORTCUT_CFG_ROW_Y + SHORTCUT_CFG_ROW_STEP * row + 8, keys);
  }
  // Slots after the given values are left 0. The loop has no bound of its own, so values must not
  // number more than SHORTCUT_CFG_SLOTS.
  static void SetSlots(std::uint8_t* slots, std::initializer_list<int> values) {
    std::memset(slots, 0, SHORTCUT_CFG_SLOTS);
    int i = 0;
    for (int v : values) slots[i++] = static_cast<std::uint8_t>(v);
  }

  // ---- Tournament mode ----

  // A school file of the test's "Tnmt" folder; k gives its name, strength
  // and figures.
  std::string WriteSchool(int k, const char* file) {
    fs::create_directories(fs::path(folder_) / "Tnmt");
    SchoolRecord s{};
    // Prefectures run 3, 9, 15 up to 39 and school numbers 1 to 7, so no two files describe the
    // same school.
    s.prefecture = static_cast<U8>(3 + 6 * k);
    s.school = static_cast<U8>(k + 1);
    Name(s.name, 14, kSchools[k]);
    Name(s.name2, 14, kSchools[k]);
    // Each figure grows with k by its own step, so the schools differ in all four: k = 2 gives 6,
    // 54, 31 and 23.
    Rec_SetU16(s, 41, static_cast<U16>(k * 3));
    Rec_SetU16(s, 92, static_cast<U16>(40 + 7 * k));
    Rec_SetU16(s, 94, static_cast<U16>(25 + 3 * k));
    Rec_SetU16(s, 96, static_cast<U16>(15 + 4 * k));
    s.first_years = s.second_years = s.third_years = 5;
    DirectorRecord d{};
    const char* family[7] = {"鬼塚", "山本", "佐藤", "高田", "中川", "北村", "森"};
    Name(d.family_name, 8, family[k]);
    Name(d.given_name, 6, "剛");
    d.counter_76 = static_cast<U8>(k % 5);
    auto players = std::make_unique<PlayerRecord[]>(50);
    ManagerRecord managers[6]{};
    // EXPECT, since the ASSERT macros can only be used in functions that return void.
    EXPECT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_TNMT, file, nullptr, s, d, managers, players.get()), 0);
    // The last separator is a backslash, so the string is meant for the game's own file calls;
    // std::filesystem would take "Tnmt\S0.tnt" as a single name here.
    return folder_ + "/Tnmt\\" + file;
  }
  // A stored entry table: files of schools 0..count-1 in entries 0, 2, 4 ...
  // the first `marked` of them marked.
  void StoreTable(int count, int marked) {
    TModeTable& t = Game_State().tmode;
    std::memset(&t, 0, sizeof t);
    // Set apart from the zeroing, so unused entries are TMODE_EMPTY whatever value that constant
    // has.
    std::memset(t.states, TMODE_EMPTY, sizeof t.states);
    for (int k = 0; k < count; ++k) {
      const std::string file = std::string("S").append(std::to_string(k)).append(".tnt");
      const std::string path = WriteSchool(k, file.c_str());
      // k = 0 to 3 give entries 0, 2, 4 and 6; k = 4 and 5 give 17 and 18.
      const int e = k < 4 ? 2 * k : 13 + k;  // the first column and the second
      std::snprintf(t.paths[e], TMODE_PATH_BYTES, "%s", path.c_str());
      t.states[e] = k < marked ? TMODE_CHOSEN : TMODE_LISTED;
    }
    // The selection reads its table from the file when it opens, so filling the one in memory
    // would not be enough.
    ASSERT_EQ(Save_WriteTMode(), 0);
  }
  static HWND TourselClient() { return Holder(HOLDER_TOURSEL).client; }
  static POINT Cell(int e) {
    const POINT at = Toursel_CellAt(e);
    return POINT{at.x + 60, at.y + 10};
  }
  // As the tests use it, a left press switches a filled entry between listed and chosen and opens
  // the file box on an empty one, while a right press empties an entry.
  static void ClickCell(int e, UINT message = WM_LBUTTONDOWN) {
    const POINT p = Cell(e);
    Press(TourselClient(), message, p.x, p.y);
    MoveTo(TourselClient(), 5, 5);  // off the cells again
  }
  // Activates the item by its index instead of clicking it; the menu's request then comes back
  // through TnmtHost::OpenScreen, which creates the mode selection. Callers wrap this in
  // ASSERT_NO_FATAL_FAILURE because the ASSERT here only leaves the helper.
  void OpenFromTitle() {
    ASSERT_EQ(Topmenu_Create(&topmenu_, BaseWnd()), 0);
    Topmenu_Activate(3);
    platform::Headless_RunUntilIdle();
  }
  // False both when the menu is disabled and when there is none.
  static bool TopmenuEnabled() { return Topmenu_Frame() && IsWindowEnabled(Topmenu_Frame()); }

  TnmtHost host_;
  ListArt art_;
  std::string folder_;
  WindowHolder topmenu_;

 private:
  ScreenHost* previous_host_ = nullptr;
};

// ---- Shortcut settings --------------------------------------------------------------

TEST_F(TnmtScreensTest, ShortcutSettingsShowTheSeasonSetAndOkWritesIt) {
  SystemRecord& sys = Game_State().system;
  SetSlots(sys.season_commands, {1, 2, 3, 6, 4, 5, 7, 8, 11, 12, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30});
  const std::uint8_t keys[12] = {34, 1, 2, 3, 18, 19, 17, 12, 16, 28, 29, 30};
  std::memcpy(sys.season_keys, keys, sizeof keys);
  ScreenMode = SCREEN_MODE_SEASON;
  ASSERT_EQ(ShortcutCfg_Create(&Holder(HOLDER_SHORTCUT_CFG), BaseWnd()), 0);
  ShortcutCfgState* s = Shortcut();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->match);
  // The 21 stored commands leave 14 of the season's 35.
  EXPECT_EQ(s->model.count[SHORTCUT_LIST_AVAILABLE], 14);
  EXPECT_EQ(s->model.count[SHORTCUT_LIST_CHOSEN], 21);
  // Both lists scroll: 14 entries give the range 0..1.
  int lo = -1, hi = -1;
  ScBar_GetRange(s->bars[0], &lo, &hi);
  EXPECT_EQ(hi, 1);
  EXPECT_TRUE(IsWindowVisible(s->bars[0]));
  ClickRow(0, 1);
  // Shift extends the choice from row 1 to row 3. The available list starts 9, 10, 13, 14, so
  // these are commands 10, 13 and 14.
  ClickRow(0, 3, MK_SHIFT);
  // Leaving the available list clears its hover; the next move lights the
  // chosen list's row in navy.
  MoveTo(ShortcutClient(), SHORTCUT_CFG_LIST_X[1] + 60, SHORTCUT_CFG_ROW_Y + SHORTCUT_CFG_ROW_STEP * 4 + 8);
  EXPECT_EQ(s->model.hover[1], -1);
  // Two pixels further in the same row: the move before only cleared the old hover, and it takes
  // this one to set the new.
  MoveTo(ShortcutClient(), SHORTCUT_CFG_LIST_X[1] + 62, SHORTCUT_CFG_ROW_Y + SHORTCUT_CFG_ROW_STEP * 4 + 8);
  EXPECT_EQ(s->model.hover[1], 4);
  ExpectGolden("shortcut-season");

  // Add the three, move the last of them up and press F5's button: the key
  // takes the command now in the clicked row. OK.
  Command(ShortcutClient(), SHORTCUT_CFG_CMD_ADD);
  EXPECT_EQ(s->model.count[SHORTCUT_LIST_AVAILABLE], 11);
  EXPECT_FALSE(IsWindowVisible(s->bars[0]));  // 11 entries fit
  ScBar_GetRange(s->bars[1], &lo, &hi);
  // 21 + 3 = 24 entries with 13 rows in view, so the last possible first row is 11.
  EXPECT_EQ(hi, 24 - 13);
  SendMessageA(ShortcutClient(), WM_VSCROLL, MAKEWPARAM(SCBAR_PAGE_DOWN, 0), reinterpret_cast<LPARAM>(s->bars[1]));
  EXPECT_EQ(s->model.first_visible[1], 11);
  // Entry 23, the last one added, is row 12 of the scrolled view.
  ClickRow(1, 23 - 11);
  // The end of the list goes from 10, 13, 14 to 10, 14, 13. The choice stays on the clicked row,
  // which now holds 13, and that is what the key button below assigns.
  Command(ShortcutClient(), SHORTCUT_CFG_CMD_UP);
  // Key buttons count from 0, so + 4 is F5 and lands in season_keys[4], which held 18.
  Command(ShortcutClient(), SHORTCUT_CFG_CMD_KEY + 4);
  Command(ShortcutClient(), CMD_OK);
  EXPECT_EQ(Holder(HOLDER_SHORTCUT_CFG).frame, nullptr);
  const std::uint8_t bar[24] = {1, 2, 3, 6, 4, 5, 7, 8, 11, 12, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 10, 14, 13};
  EXPECT_EQ(std::memcmp(sys.season_commands, bar, sizeof bar), 0);
  // The slot after the 24 written ones is still unused.
  EXPECT_EQ(sys.season_commands[24], 0);
  EXPECT_EQ(sys.season_keys[4], 13);
}

TEST_F(TnmtScreensTest, ShortcutSettingsInAMatchShowTheMatchSetAndCancelKeepsTheSlots) {
  SystemRecord& sys = Game_State().system;
  SetSlots(sys.match_commands, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 40, 41});
  SetSlots(sys.season_commands, {1, 2, 3});
  const std::uint8_t keys[12] = {54, 40, 41, 42, 43, 52, 0, 0, 0, 0, 0, 0};
  std::memcpy(sys.match_keys, keys, sizeof keys);
  ScreenMode = SCREEN_MODE_MATCH;
  ASSERT_EQ(ShortcutCfg_Create(&Holder(HOLDER_SHORTCUT_CFG), BaseWnd()), 0);
  ShortcutCfgState* s = Shortcut();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->match);
  // Both lists together hold the whole match set, so the sum is 55 however the commands are
  // divided.
  EXPECT_EQ(s->model.count[SHORTCUT_LIST_AVAILABLE] + s->model.count[SHORTCUT_LIST_CHOSEN], 55);
  ClickRow(1, 2);
  ClickRow(1, 5, MK_CONTROL);
  ExpectGolden("shortcut-match");

  // Edits and Reset, then Cancel: the stored slots stay as they were.
  std::uint8_t before[SHORTCUT_CFG_SLOTS + SHORTCUT_CFG_KEYS];
  // The slots and then the keys go into one buffer, so the keys start at SHORTCUT_CFG_SLOTS.
  std::memcpy(before, sys.match_commands, SHORTCUT_CFG_SLOTS);
  std::memcpy(before + SHORTCUT_CFG_SLOTS, sys.match_keys, SHORTCUT_CFG_KEYS);
  Command(ShortcutClient(), SHORTCUT_CFG_CMD_REMOVE);
  Command(ShortcutClient(), SHORTCUT_CFG_CMD_RESET);
  // Reset empties the list in the screen's model only; the stored slots are written by OK, which
  // never comes here.
  EXPECT_EQ(s->model.count[SHORTCUT_LIST_CHOSEN], 0);
  Command(ShortcutClient(), CMD_CANCEL);
  EXPECT_EQ(Holder(HOLDER_SHORTCUT_CFG).frame, nullptr);
  EXPECT_EQ(std::memcmp(before, sys.match_commands, SHORTCUT_CFG_SLOTS), 0);
  EXPECT_EQ(std::memcmp(before + SHORTCUT_CFG_SLOTS, sys.match_keys, SHORTCUT_CFG_KEYS), 0);
  // The season set is not touched by a screen opened in match mode either.
  EXPECT_EQ(sys.season_commands[0], 1);
}

TEST_F(TnmtScreensTest, ThirteenEntriesHaveNoScrollBar) {
  SystemRecord& sys = Game_State().system;
  // 22 of the 35 commands are chosen, which leaves 13, exactly the rows in view. The chosen list
  // with its 22 still needs its bar.
  SetSlots(sys.season_commands, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
  ScreenMode = SCREEN_MODE_SEASON;
  ASSERT_EQ(ShortcutCfg_Create(&Holder(HOLDER_SHORTCUT_CFG), BaseWnd()), 0);
  ShortcutCfgState* s = Shortcut();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->model.count[SHORTCUT_LIST_AVAILABLE], 13);
  EXPECT_FALSE(IsWindowVisible(s->bars[0]));
  EXPECT_TRUE(IsWindowVisible(s->bars[1]));
  // A second 1430 only brings the open screen up.
  EXPECT_EQ(ShortcutCfg_Create(&Holder(HOLDER_SHORTCUT_CFG), BaseWnd()), 0);
  EXPECT_EQ(Shortcut(), s);
}

// The command given again (the Window menu's item) while the settings are
// minimised restores them, on top and active.
TEST_F(TnmtScreensTest, ASecondShortcutCommandRestoresTheMinimisedSettings) {
  ScreenMode = SCREEN_MODE_SEASON;
  ASSERT_EQ(ShortcutCfg_Create(&Holder(HOLDER_SHORTCUT_CFG), BaseWnd()), 0);
  HWND frame = Holder(HOLDER_SHORTCUT_CFG).frame;
  ASSERT_NE(frame, nullptr);
  ShowWindow(frame, SW_MINIMIZE);
  platform::Headless_RunUntilIdle();
  // Without this check the ones below would pass even if the minimise had done nothing.
  ASSERT_TRUE(IsIconic(frame));

  ASSERT_EQ(ShortcutCfg_Create(&Holder(HOLDER_SHORTCUT_CFG), BaseWnd()), 0);
  platform::Headless_RunUntilIdle();
  // The same handle shows that the window was restored and not replaced by a new one.
  EXPECT_EQ(Holder(HOLDER_SHORTCUT_CFG).frame, frame);
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_EQ(GetTopWindow(BaseWnd()), frame);
  EXPECT_EQ(ActiveFrame, frame);
}

// ---- Tournament mode ----------------------------------------------------------------

TEST_F(TnmtScreensTest, TheModeSelectionOpensFromTheTitleAndCancelGoesBack) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTitle());
  ASSERT_NE(TournamentmodeFrame, nullptr);
  EXPECT_FALSE(TopmenuEnabled());
  ExpectGolden("tmode-select");
  // A second opening is refused while it stands.
  EXPECT_EQ(Tournamentmode_Create(BaseWnd(), 0), -1);
  // The mode selection has no holder in this test, so its client is found by its id under the
  // global frame.
  HWND client = GetDlgItem(TournamentmodeFrame, TOURNAMENTMODE_CLIENT_ID);
  ASSERT_NE(client, nullptr);
  Command(client, CMD_CANCEL);
  EXPECT_EQ(TournamentmodeFrame, nullptr);
  EXPECT_TRUE(TopmenuEnabled());
  EXPECT_EQ(TourselFrame, nullptr);
}

TEST_F(TnmtScreensTest, SchoolSelectionMarksFourSchoolsAndStartsTheTournament) {
  // Entries 0, 2, 4 and 6 are chosen, 17 and 18 only listed.
  ASSERT_NO_FATAL_FAILURE(StoreTable(6, 4));
  ASSERT_NO_FATAL_FAILURE(OpenFromTitle());
  HWND mode = GetDlgItem(TournamentmodeFrame, TOURNAMENTMODE_CLIENT_ID);
  Command(mode, TOURNAMENTMODE_CMD_SECOND);
  EXPECT_EQ(TournamentmodeFrame, nullptr);
  ASSERT_NE(TourselFrame, nullptr);
  EXPECT_FALSE(TopmenuEnabled());
  TourselState* s = Toursel_StateOf(TourselClient());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->value, 1);
  // Notice numbers count from 1, the flag array from 0.
  EXPECT_EQ(NoticeShownFlags[TOURSEL_NOTICE - 1], 1);
  EXPECT_EQ(Toursel_MarkedCount(Game_State().tmode), 4);
  ExpectGolden("toursel-6entries");
  MoveTo(TourselClient(), Cell(2).x, Cell(2).y);
  ExpectGolden("toursel-detail");

  // Three marked schools are refused with the message, the screen waits
  // disabled until the message closes.
  ClickCell(6);
  EXPECT_EQ(Game_State().tmode.states[6], TMODE_LISTED);
  Command(TourselClient(), CMD_OK);
  ASSERT_EQ(host_.lines.size(), 1u);
  EXPECT_EQ(host_.lines[0], "選択校数が少なすぎます。最低でも４校は必要です。");
  EXPECT_FALSE(IsWindowEnabled(TourselFrame));
  EXPECT_TRUE(host_.scenes.empty());
  Command(TourselClient(), CMD_CLOSE);
  EXPECT_TRUE(IsWindowEnabled(TourselFrame));

  // A right click empties an entry; on an empty cell it does nothing.
  ClickCell(17, WM_RBUTTONDOWN);
  EXPECT_EQ(Game_State().tmode.states[17], TMODE_EMPTY);
  EXPECT_EQ(Game_State().tmode.paths[17][0], 0);
  ClickCell(30, WM_RBUTTONDOWN);
  EXPECT_EQ(Game_State().tmode.states[30], TMODE_EMPTY);

  // Four: OK writes the table and starts the tournament.
  ClickCell(18);
  ClickCell(6);
  EXPECT_EQ(Toursel_MarkedCount(Game_State().tmode), 5);
  Command(TourselClient(), CMD_OK);
  EXPECT_EQ(TourselFrame, nullptr);
  EXPECT_TRUE(TopmenuEnabled());
  ASSERT_EQ(host_.scenes.size(), 1u);
  EXPECT_EQ(host_.scenes[0], SCENE_TOURNAMENT_MODE_START);
  // A copy, since the table in memory is wiped next.
  const TModeTable ok = Game_State().tmode;

  // Reopening shows the last OK's table, not what a Cancel left.
  Game_State().tmode = TModeTable{};
  ASSERT_EQ(Toursel_Create(&Holder(HOLDER_TOURSEL), BaseWnd(), 0), 0);
  EXPECT_EQ(std::memcmp(&Game_State().tmode, &ok, sizeof ok), 0);
  EXPECT_EQ(NoticeShownFlags[TOURSEL_NOTICE - 1], 1);
  // The clicks change the states in memory only. Cancel does not write them, so the next opening
  // reads the last OK's states again.
  ClickCell(0);
  ClickCell(2);
  Command(TourselClient(), CMD_CANCEL);
  EXPECT_EQ(TourselFrame, nullptr);
  ASSERT_EQ(Toursel_Create(&Holder(HOLDER_TOURSEL), BaseWnd(), 0), 0);
  EXPECT_EQ(std::memcmp(Game_State().tmode.states, ok.states, sizeof ok.states), 0);
}

// Types a file name into the open box once it is up.
const char* g_typed = nullptr;
// The open box runs its own message loop inside the click that opens it, so the test cannot type
// after that click; a timer message handled by that loop does it instead. The timer is killed
// first so that the name is typed once. g_typed has to be set before the timer.
void CALLBACK TypeName(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  platform::Headless_Text(g_typed);
  platform::Headless_KeyPress(VK_RETURN);
}

TEST_F(TnmtScreensTest, APickedFileIsLoadedAndADamagedOneIsRefused) {
  WriteSchool(4, "7-28--9-5.tnt");
  fs::create_directories(fs::path(folder_) / "Tnmt");
  std::ofstream(fs::path(folder_) / "Tnmt" / "bad.tnt", std::ios::binary) << "NOTASCHOOLFILE-------------------------";
  Game_State().tmode = TModeTable{};
  // No table has been stored in this test's folder, so the selection opens with its entries empty.
  ASSERT_EQ(Toursel_Create(&Holder(HOLDER_TOURSEL), BaseWnd(), 0), 0);
  for (std::uint8_t st : Game_State().tmode.states) ASSERT_EQ(st, TMODE_EMPTY);

  g_typed = "7-28--9-5";
  // Set before the click, because ClickCell does not return until the box has closed.
  SetTimer(BaseWnd(), 1, 10, TypeName);
  ClickCell(5);
  EXPECT_EQ(Game_State().tmode.states[5], TMODE_LISTED);
  // The name was typed without an extension, yet the stored path carries .tnt. Only the file name
  // is looked for, whatever form the folder part has.
  EXPECT_NE(std::string(Game_State().tmode.paths[5]).find("7-28--9-5.tnt"), std::string::npos);
  // The entrants use the same index as the entries; 港南工業 is the school of k = 4 written above.
  EXPECT_EQ(cp932::ToUtf8(Tmode_Entrants()[5].school.name), "港南工業");
  EXPECT_TRUE(host_.lines.empty());

  g_typed = "bad";
  // TypeName killed the first timer, so the second box needs a new one.
  SetTimer(BaseWnd(), 1, 10, TypeName);
  ClickCell(6);
  // A refused file leaves the entry as it was, with neither a state nor a path.
  EXPECT_EQ(Game_State().tmode.states[6], TMODE_EMPTY);
  EXPECT_EQ(Game_State().tmode.paths[6][0], 0);
  ASSERT_EQ(host_.lines.size(), 1u);
  EXPECT_EQ(host_.lines[0], "データに異常個所が見られます");
  EXPECT_FALSE(IsWindowEnabled(TourselFrame));
  Command(TourselClient(), CMD_CLOSE);
  EXPECT_TRUE(IsWindowEnabled(TourselFrame));
  // The refusal went through the host's message line, not through a system message box.
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

}  // namespace
