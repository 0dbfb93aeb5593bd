// The result screen over the built game folder: pages 0..6 of both
// fixture records against goldens, the scorecard scrolled both ways with
// its offsets kept per team, paging round both ways, the HTML button, and
// the screen's end: Return asks for the after-match step (after an
// internet match the top menu, with the quit question), a closing walk
// (a reset or the return to the title) leaves the scene to the reset.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "kekka_fixtures.h"
#include "matchui/kekka.h"
#include "matchui/settlement_service.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Records what the screen asks of its host, so the tests can tell a requested scene from a return
// to the top menu. The scene itself lives in the global SceneState, which the host both reads and
// writes.
class SceneHost : public NullScreenHost {
 public:
  std::vector<int> scenes;
  bool linkUp = false;
  int modeEnds = 0;
  int topMenus = 0;
  bool InternetLinkUp() override { return linkUp; }
  // Dropping the link here makes any later InternetLinkUp call answer no, as it would once the
  // mode has really ended.
  void EndInternetMode() override {
    ++modeEnds;
    linkUp = false;
  }
  void ReturnToTitle() override { ++topMenus; }
  HWND BaseWindow() override { return WindowHolderBlock[1].frame; }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int CurrentScene() override { return SceneState; }
  // The scene changes at once as well as being logged, so a request that should not have come
  // shows in both the list and SceneState.
  void RequestScene(int scene) override {
    scenes.push_back(scene);
    SceneState = scene;
  }
};

// Builds the real main frame and base window on the headless desktop, since the result screen is
// created as a child of the base window and its goldens are cut from the desktop.
class KekkaScreen : public ::testing::Test {
 protected:
  // The order matters: the host goes in before any window can call it, and the window classes are
  // registered before the windows that use them. The register calls disagree on success: frame,
  // base and result screen return 0, icon window and scroll bar something other than 0.
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    previous_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Kekka_RegisterClass(), 0);
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    SceneState = 0;
    ActiveMatchKind = 0;
  }
  // The main frame is destroyed first, taking its child windows with it while the host is still
  // installed. The holders are globals that outlive the test, so they are cleared by hand;
  // otherwise the next test would find handles of dead windows.
  void TearDown() override {
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_KEKKA) = WindowHolder{};
    Screen_InstallHost(previous_);
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    SceneState = 0;
    platform::Headless_Reset();
  }

  static HWND Base() { return WindowHolderBlock[1].frame; }
  static WindowHolder& Kekka() { return Holder(HOLDER_KEKKA); }
  // Usable only while the screen is open: the state hangs on the client window, and the holder's
  // client is null after Return.
  static KekkaState& State() { return *Kekka_StateOf(Kekka().client); }

  // Kekka_Create takes no record; the screen reads LastMatchResult, which therefore has to be set
  // first.
  void Open(const MatchResultRecord& r) {
    LastMatchResult = r;
    ASSERT_EQ(Kekka_Create(&Kekka(), Base()), 0);
    ASSERT_NE(Kekka().client, nullptr);
  }
  // Sends what a click on the button would send to its parent, then runs the queue dry so that
  // posted messages and repaints are done before the test looks.
  static void Command(int id) {
    SendMessageA(Kekka().client, WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }
  // Takes the place of the scroll bar's own message to the client: the scroll code in the low
  // word, the thumb position in the high word.
  static void Scroll(bool horizontal, int code, int thumb = 0) {
    SendMessageA(Kekka().client, horizontal ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(thumb)), 0);
    platform::Headless_RunUntilIdle();
  }
  // The frame as the desktop shows it.
  static void ExpectGolden(const std::string& name) {
    // Pending paints must run before the snapshot, or the picture would show the page before the
    // last command.
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(Kekka().frame, &r);
    const platform::GoldenResult result = platform::Png_CompareGolden(
        platform::Png_Crop(platform::Png_SnapshotDesktop(), r), std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << name << ": " << result.message;
  }

  SceneHost host_;
  ScreenHost* previous_ = nullptr;
};

// A second create on an open holder reports success but keeps the same frame, and opening alone
// asks for no scene.
TEST_F(KekkaScreen, OpensOnTheSummaryWithItsButtonsAndOnlyOnce) {
  Open(kekkatest::WalkOff());
  HWND frame = Kekka().frame;
  EXPECT_EQ(GetDlgItem(Base(), KEKKA_FRAME_ID), frame);
  EXPECT_EQ(GetDlgItem(frame, KEKKA_CLIENT_ID), Kekka().client);
  EXPECT_TRUE(Wnd_IsClass(Kekka().client, KEKKA_CLASS));
  for (int id : {KEKKA_CMD_HTML, KEKKA_CMD_PREVIOUS, KEKKA_CMD_NEXT, KEKKA_CMD_RETURN}) {
    HWND button = GetDlgItem(Kekka().client, id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(IsWindowEnabled(button)) << id;
  }
  EXPECT_EQ(State().page, 0);
  ASSERT_EQ(Kekka_Create(&Kekka(), Base()), 0);
  EXPECT_EQ(Kekka().frame, frame);
  EXPECT_TRUE(host_.scenes.empty());
}

// Next is pressed after each page, the last one included, so the seventh press wraps to page 0;
// Previous from there wraps back to page 6.
TEST_F(KekkaScreen, PagesOfAWalkOff) {
  Open(kekkatest::WalkOff());
  for (int page = 0; page < KEKKA_PAGES; ++page) {
    EXPECT_EQ(State().page, page);
    // Scroll bars only on the scorecards, and only where they are needed:
    // the first team's 10 columns and 9 rows need none, the second team's
    // 12 columns and 10 rows both.
    EXPECT_EQ(State().hbar != nullptr, page == 4) << page;
    EXPECT_EQ(State().vbar != nullptr, page == 4) << page;
    ExpectGolden("kekka_walkoff_page" + std::to_string(page));
    Command(KEKKA_CMD_NEXT);
  }
  EXPECT_EQ(State().page, 0);
  Command(KEKKA_CMD_PREVIOUS);
  EXPECT_EQ(State().page, 6);
}

// The longer match goes through the same seven pages, which pins the layout for twelve innings and
// for the marks of a draw.
TEST_F(KekkaScreen, PagesOfATwelveInningDraw) {
  Open(kekkatest::Draw());
  for (int page = 0; page < KEKKA_PAGES; ++page) {
    ExpectGolden("kekka_draw_page" + std::to_string(page));
    Command(KEKKA_CMD_NEXT);
  }
}

// Page 4 is the second team's scorecard, so its offsets are kept at index 1; the first team's stay
// at index 0.
TEST_F(KekkaScreen, TheScorecardScrollsBothWaysAndKeepsItsOffsetsPerTeam) {
  Open(kekkatest::WalkOff());
  for (int i = 0; i < 4; ++i) Command(KEKKA_CMD_NEXT);
  ASSERT_EQ(State().page, 4);
  int low = -1, high = -1;
  ScBar_GetRange(State().hbar, &low, &high);
  EXPECT_EQ(high, 72);
  ScBar_GetRange(State().vbar, &low, &high);
  EXPECT_EQ(high, 20);
  // A page is wider than the 72 left to scroll, so one step goes to the end. The thumb position of
  // 500 below is likewise held to 20.
  Scroll(true, SCBAR_PAGE_DOWN);
  EXPECT_EQ(State().hOffset[1], 72);
  Scroll(false, SCBAR_THUMB, 500);
  EXPECT_EQ(State().vOffset[1], 20);
  Scroll(false, SCBAR_LINE_UP);
  EXPECT_EQ(State().vOffset[1], 19);
  Scroll(false, 8);  // the end of scrolling does nothing
  EXPECT_EQ(State().vOffset[1], 19);
  // Moves the vertical offset from 19 back to its end at 20, so the golden shows the bottom right
  // corner of the grid.
  Scroll(false, SCBAR_PAGE_DOWN);
  ExpectGolden("kekka_walkoff_page4_scrolled");
  int position = -1;
  ScBar_GetPos(State().hbar, &position);
  EXPECT_EQ(position, 72);
  // Away and back: the bars come again at the kept offsets.
  Command(KEKKA_CMD_NEXT);
  EXPECT_EQ(State().hbar, nullptr);
  Scroll(true, SCBAR_PAGE_UP);  // no scorecard shown: nothing moves
  EXPECT_EQ(State().hOffset[1], 72);
  Command(KEKKA_CMD_PREVIOUS);
  ScBar_GetPos(State().hbar, &position);
  EXPECT_EQ(position, 72);
  // Only the horizontal offset goes back to 0. The vertical one keeps its 20, and the first team's
  // offset was never touched.
  Scroll(true, SCBAR_PAGE_UP);
  EXPECT_EQ(State().hOffset[1], 0);
  EXPECT_EQ(State().vOffset[1], 20);
  EXPECT_EQ(State().hOffset[0], 0);
}

TEST_F(KekkaScreen, TheHtmlButtonWritesThePage) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "kekka_screen_html";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "html");
  Open(kekkatest::WalkOff());
  // Switched only after the screen is open, because creating it needs the pictures of the built
  // game folder; from here on only the export uses the directory.
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder.string().c_str());
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 8;
  t.wDay = 21;
  t.wHour = 14;
  t.wMinute = 30;
  platform::Headless_SetLocalTimeBase(t);
  Command(KEKKA_CMD_HTML);
  EXPECT_TRUE(std::filesystem::exists(folder / "html" / "8-21--14-30.html"));
  // Kind 7 is an internet match, which gives the file name its net- prefix. Both files come from
  // the same minute and differ only in that prefix.
  ActiveMatchKind = 7;
  Command(KEKKA_CMD_HTML);
  EXPECT_TRUE(std::filesystem::exists(folder / "html" / "net-8-21--14-30.html"));
  EXPECT_EQ(State().page, 0);
  EXPECT_TRUE(host_.scenes.empty());
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  std::filesystem::remove_all(folder);
}

// Return destroys the frame and empties the holder, so the screen could be created again.
// Comparing the whole list also proves that the after-match step is asked for exactly once.
TEST_F(KekkaScreen, ReturnEndsTheMatchSequence) {
  Open(kekkatest::WalkOff());
  HWND frame = Kekka().frame;
  Command(KEKKA_CMD_RETURN);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(Kekka().frame, nullptr);
  EXPECT_EQ(Kekka().client, nullptr);
  EXPECT_EQ(GetDlgItem(Base(), KEKKA_FRAME_ID), nullptr);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_AFTER_MATCH});
}

// After an internet match Return goes back to the top menu. The side that
// closes first, its peer still linked, is asked whether the chat ends; OK
// ends the mode. A side whose peer has gone is not asked.
TEST_F(KekkaScreen, ReturnAfterAnInternetMatchGoesToTheTopMenu) {
  const struct Case {
    const char* what;
    bool linkUp;
    int answer;
    int questions, modeEnds;
  } cases[] = {
      {"first to close, OK", true, IDOK, 1, 1},
      {"first to close, Cancel", true, IDCANCEL, 1, 0},
      {"the peer has gone", false, IDOK, 0, 0},
  };
  for (const Case& c : cases) {
    platform::Headless_ClearMessageBoxLog();
    // Assigning a fresh value clears the counters in place; the installed host pointer still
    // points at host_ and needs no new install.
    host_ = SceneHost{};
    host_.linkUp = c.linkUp;
    ActiveMatchKind = 7;
    // Set to something other than none beforehand, so the check at the end of the loop proves that
    // Return itself clears it.
    PendingExitAction = EXIT_ACTION_TITLE;
    Open(kekkatest::WalkOff());
    // The answer has to be queued before the command, because the question is raised and answered
    // inside it.
    platform::Headless_QueueMessageBoxAnswer(c.answer);
    Command(KEKKA_CMD_RETURN);
    EXPECT_EQ(Kekka().frame, nullptr) << c.what;
    int questions = 0;
    for (const auto& box : platform::Headless_MessageBoxLog()) {
      // Other message boxes may be logged as well; only those with the quit question's caption
      // count.
      if (box.caption != Sj("終了")) continue;
      ++questions;
      EXPECT_EQ(box.text, Sj("チャットを終了しますよろしいですか？\nInternetに接続している場合は手動で切断してください"))
          << c.what;
    }
    EXPECT_EQ(questions, c.questions) << c.what;
    // Cancel only keeps the internet mode alive. The screen still closes and the top menu still
    // comes, as the next check shows for every case.
    EXPECT_EQ(host_.modeEnds, c.modeEnds) << c.what;
    EXPECT_EQ(host_.topMenus, 1) << c.what;
    EXPECT_TRUE(host_.scenes.empty()) << c.what << ": no after-match step";
    EXPECT_EQ(PendingExitAction, EXIT_ACTION_NONE) << c.what;
  }
}

// SceneState is given its value before the walk. If closing the screen asked for the after-match
// step as Return does, the host would log it and overwrite that value, so both are checked after
// the queue has run dry.
TEST_F(KekkaScreen, AClosingWalkKeepsTheResetsScene) {
  Open(kekkatest::Draw());
  SceneState = 1000;
  ScreenHolders_CloseAll();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(GetDlgItem(Base(), KEKKA_FRAME_ID), nullptr);
  EXPECT_TRUE(host_.scenes.empty());
  EXPECT_EQ(SceneState, 1000);
}

// Calls Kekka_Create directly, since Open insists on success. The failure leaves no window and an
// empty holder, but it still logs a message box and asks for the after-match step, without which
// the match sequence would stop here.
TEST_F(KekkaScreen, AMissingPictureOpensNothingAndTheGameGoesOn) {
  // An archive still open could go on serving pictures whatever the directory says, so it is
  // closed before the directory is pointed at a folder without them.
  Pict_CloseArchive();
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ::testing::TempDir().c_str());
  LastMatchResult = kekkatest::WalkOff();
  EXPECT_EQ(Kekka_Create(&Kekka(), Base()), -1);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(GetDlgItem(Base(), KEKKA_FRAME_ID), nullptr);
  EXPECT_EQ(Kekka().frame, nullptr);
  EXPECT_EQ(host_.scenes, std::vector<int>{SCENE_AFTER_MATCH});
  EXPECT_FALSE(platform::Headless_MessageBoxLog().empty());
}

}  // namespace
