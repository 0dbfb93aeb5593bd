// The ending over the built game folder: the fixture career's pages
// against goldens, the buttons and the scroll bar page by page, the detail
// opened and closed by clicks, the text drawing's colour codes and limit,
// the HTML button's file with every image it names, and Close.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/shortcut_bar.h"
#include "data/game_state.h"
#include "ending_fixture.h"
#include "list_art.h"
#include "media/dib.h"
#include "media/gdi_draw.h"
#include "media/path_util.h"
#include "media/palette.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"
#include "screens/ending/ending.h"
#include "screens/ending/ending_rules.h"
#include "screens/ending/ending_texts.h"
#include "screens/ending/report.h"
#include "screens/school/anim_tick.h"
#include "tools/forge/art/art_resources.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the game around the screen: it hands out the two windows and counts returns to the
// title, so that Close can be checked without a real top menu.
class TitleHost : public NullScreenHost {
 public:
  int returned = 0;
  HWND BaseWindow() override { return WindowHolderBlock[1].frame; }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  void ReturnToTitle() override { ++returned; }
};

// Builds the main frame and the base window the ending lives in, with the real art loaded, and
// afterwards puts every global it touched back so that tests do not affect each other.
class EndingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    Frame_ResetState();
    ArtResources_Register();
    // The trailing slash is needed because file names are appended to this string directly.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    // The former host is kept because host_ dies with the fixture; TearDown must put the old one
    // back before that.
    previous_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // The success values differ: the frame, base and ending registrations return 0, while the icon
    // window and scroll bar return something other than 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Ending_Register(), 0);
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    // IsWindowVisible is true only when every parent is visible too, so without these two calls
    // Shown would be false for every button.
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    ASSERT_NO_FATAL_FAILURE(art_.Load());
  }
  void TearDown() override {
    // The shared picture sets are emptied before the art is freed, so that none of them still
    // refers to it.
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    Portraits = PortraitResources{};
    art_.Free();
    // Destroying the main frame takes its child windows with it. The holders are cleared
    // afterwards because they would keep handles to windows that are gone.
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_ENDING) = WindowHolder{};
    Screen_InstallHost(previous_);
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  static HWND Base() { return WindowHolderBlock[1].frame; }
  static WindowHolder& Ending() { return Holder(HOLDER_ENDING); }
  // Looked up from the client window on each call, so it may be used only while the ending is
  // open; after Close the client is null.
  static EndingState& State() { return *Ending_StateOf(Ending().client); }

  // The game must be filled before Ending_Create, which builds the screen from it. The draws
  // object lives until the end of this function and so covers the creation and the first messages.
  void Open(bool best) {
    endingtest::FillGame(Game_State(), best);
    endingtest::PatternDraws draws;
    ASSERT_EQ(Ending_Create(&Ending(), Base()), 0);
    ASSERT_NE(Ending().client, nullptr);
    platform::Headless_RunUntilIdle();
  }
  // Sends the command straight to the client, past the button itself. It therefore arrives even
  // when the button is hidden or disabled, which lets tests check that the screen's own handler
  // refuses it.
  static void Command(int id) {
    SendMessageA(Ending().client, WM_COMMAND, static_cast<WPARAM>(id), 0);
    platform::Headless_RunUntilIdle();
  }
  static void Click(int x, int y) {
    SendMessageA(Ending().client, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  static HWND Button(int id) { return GetDlgItem(Ending().client, id); }
  // A null handle counts as not shown, so a control that does not exist can be asked about too.
  static bool Shown(HWND w) { return w && IsWindowVisible(w); }
  static bool Enabled(HWND w) { return w && IsWindowEnabled(w); }
  // Compares only the ending's frame, cut from a picture of the whole desktop; GetWindowRect gives
  // screen coordinates, so the rectangle fits that picture as it is.
  static void ExpectGolden(const std::string& name) {
    // The animation stands still for the picture: the strip at its start.
    State().strip_offset = kEndingStripStart + 1;
    Anim_Tick() = 0;
    SendMessageA(Ending().client, WM_USER, 0, 0);
    platform::Headless_RunUntilIdle();
    RECT r{};
    GetWindowRect(Ending().frame, &r);
    const platform::GoldenResult result = platform::Png_CompareGolden(
        platform::Png_Crop(platform::Png_SnapshotDesktop(), r), std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << name << ": " << result.message;
  }

  TitleHost host_;
  ScreenHost* previous_ = nullptr;
  ListArt art_;
};

TEST_F(EndingScreen, YearPagesThenTheRatingPage) {
  Open(false);
  EXPECT_EQ(GetDlgItem(Base(), ENDING_FRAME_ID), Ending().frame);
  EXPECT_EQ(GetDlgItem(Ending().frame, ENDING_CLIENT_ID), Ending().client);
  EXPECT_EQ(State().page, 0);
  EXPECT_TRUE(Shown(Button(ENDING_CMD_NEXT)) && Enabled(Button(ENDING_CMD_NEXT)));
  EXPECT_TRUE(Shown(Button(ENDING_CMD_BACK)));
  EXPECT_FALSE(Enabled(Button(ENDING_CMD_BACK))) << "Back is disabled on page 0";
  EXPECT_FALSE(Shown(Button(ENDING_CMD_HTML)));
  EXPECT_FALSE(Shown(Button(ENDING_CMD_CLOSE)));
  // Eight alumni on page 0: the bar with the range 0..1.
  EXPECT_EQ(Ending_CountAlumni(State(), 0), 8);
  EXPECT_TRUE(Shown(State().bar));
  int lo = -1, hi = -1;
  ScBar_GetRange(State().bar, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1);
  ExpectGolden("ending-year-8alumni");
  // The button is disabled, but the command still reaches the client, so this checks the handler's
  // own limit at page 0.
  Command(ENDING_CMD_BACK);
  EXPECT_EQ(State().page, 0);
  EXPECT_FALSE(Enabled(Button(ENDING_CMD_BACK)));
  // Expected alumni by page; entry 0 only keeps the indexes aligned, as the loop starts at 1. Page
  // 10 is the rating page and has no entry, hence the check for page < 10. With at most three
  // alumni, none of these pages needs the bar.
  const int alumni[10] = {8, 1, 1, 1, 1, 1, 1, 1, 1, 3};
  for (int page = 1; page <= 10; ++page) {
    Command(ENDING_CMD_NEXT);
    ASSERT_EQ(State().page, page);
    EXPECT_EQ(State().list_top, 0);
    if (page < 10) {
      EXPECT_EQ(Ending_CountAlumni(State(), page), alumni[page]) << page;
      EXPECT_FALSE(Shown(State().bar)) << page;
      EXPECT_TRUE(Enabled(Button(ENDING_CMD_BACK))) << page;
    }
  }
  EXPECT_TRUE(State().rating_page);
  EXPECT_FALSE(Shown(Button(ENDING_CMD_NEXT)));
  EXPECT_FALSE(Shown(Button(ENDING_CMD_BACK)));
  EXPECT_TRUE(Shown(Button(ENDING_CMD_HTML)));
  EXPECT_TRUE(Shown(Button(ENDING_CMD_CLOSE)));
  EXPECT_FALSE(Shown(State().bar));
  ExpectGolden("ending-rating-6");
  EXPECT_EQ(State().rating, 6);
  Command(ENDING_CMD_NEXT);
  Command(ENDING_CMD_BACK);
  EXPECT_EQ(State().page, 10) << "no way back from the rating page";
  // Close: the frame goes and the game returns to the top menu.
  HWND frame = Ending().frame;
  Command(ENDING_CMD_CLOSE);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(Ending().client, nullptr);
  EXPECT_EQ(host_.returned, 1);
}

TEST_F(EndingScreen, OpeningTakesTheShortcutIconsDown) {
  ASSERT_EQ(Shortcut_Register(nullptr), 0);
  HWND bar = nullptr;
  ASSERT_EQ(Shortcut_CreateBase(&bar, MainFrame.frame), 0);
  std::uint8_t* slots = Game_State().system.season_commands;
  const int chosen[] = {1, 2, 3, 8, 16};
  for (int i = 0; i < 5; ++i) slots[i] = static_cast<std::uint8_t>(chosen[i]);
  ASSERT_EQ(Shortcut_Build(0), 0);
  // Starts at -1 so that a call which leaves the count unwritten cannot pass for an empty bar.
  int count = -1;
  ASSERT_EQ(Shortcut_GetCount(bar, &count), 0);
  ASSERT_EQ(count, 5) << "the season's icons stand on the bar before the ending";
  Open(false);
  ASSERT_EQ(Shortcut_GetCount(bar, &count), 0);
  EXPECT_EQ(count, 0) << "no shortcut icon is left over the ending";
  // Showing the open ending again leaves the bar as it is.
  ASSERT_EQ(Shortcut_Build(0), 0);
  ASSERT_EQ(Ending_Create(&Ending(), Base()), 0);
  ASSERT_EQ(Shortcut_GetCount(bar, &count), 0);
  EXPECT_EQ(count, 5);
}

TEST_F(EndingScreen, TheBestRecordRatesS) {
  Open(true);
  // Ten steps lead from page 0 over the ten year pages to the rating page.
  for (int page = 1; page <= 10; ++page) Command(ENDING_CMD_NEXT);
  ExpectGolden("ending-rating-0");
  EXPECT_EQ(State().rating, 0);
  EXPECT_EQ(State().verdict_page, Ending_VerdictPage(Ending_Texts(), 0));
}

TEST_F(EndingScreen, TheDetailOpensOnARowAndClosesInside) {
  Open(false);
  // Scrolled down one: the second row shows the third alumnus.
  SendMessageA(Ending().client, WM_VSCROLL, MAKEWPARAM(SCBAR_LINE_DOWN, 0), reinterpret_cast<LPARAM>(State().bar));
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(State().list_top, 1);
  Click(500, 330);  // row 1's button
  ASSERT_TRUE(State().detail_open);
  // This is the row on the screen, not the alumnus: row 1 with list_top at 1 means entry 2.
  // Changing list_top while the detail is open would therefore point it at someone else.
  EXPECT_EQ(State().clicked, 1);
  EXPECT_FALSE(Shown(State().bar));
  EXPECT_FALSE(Shown(Button(ENDING_CMD_NEXT)));
  EXPECT_FALSE(Shown(Button(ENDING_CMD_BACK)));
  ExpectGolden("ending-detail");
  Command(ENDING_CMD_NEXT);
  EXPECT_EQ(State().page, 0) << "Next is ignored while the detail is open";
  SendMessageA(Ending().client, WM_VSCROLL, MAKEWPARAM(SCBAR_LINE_DOWN, 0), reinterpret_cast<LPARAM>(State().bar));
  EXPECT_EQ(State().list_top, 1) << "no scrolling under the detail";
  Click(600, 200);  // outside: ignored
  EXPECT_TRUE(State().detail_open);
  // Inside the detail's area, 120 to 506 by 100 to 350. Closing brings the bar back because page 0
  // has more than seven alumni.
  Click(300, 200);
  EXPECT_FALSE(State().detail_open);
  EXPECT_TRUE(Shown(State().bar));
  EXPECT_TRUE(Shown(Button(ENDING_CMD_NEXT)));
  // A page with one alumnus: rows below him and the bar stay as they are.
  Command(ENDING_CMD_NEXT);
  // y = 330 is row 1, but this page has only one alumnus, in row 0, so the click opens nothing; y
  // = 310 hits him.
  Click(500, 330);
  EXPECT_FALSE(State().detail_open);
  Click(500, 310);
  EXPECT_TRUE(State().detail_open);
  Click(300, 200);
  // Closing the detail must not simply show the bar again: with one alumnus it was hidden before
  // and stays hidden.
  EXPECT_FALSE(Shown(State().bar));
}

TEST_F(EndingScreen, TextsColourCodesAndTheirLimit) {
  DibSurface page;
  ASSERT_EQ(Dib_AllocPages(page, 1), 0);
  ASSERT_EQ(Dib_CreatePage(page, 0, 200, 40), 0);
  const ImageView v = Dib_GetPageView(page, 0);
  // Pixels drawn red, and pixels drawn at all, by the page's colours.
  auto count = [&](bool red) {
    int n = 0;
    for (int y = 0; y < v.height; ++y) {
      for (int x = 0; x < v.width; ++x) {
        const int i = v.pixels[y * v.stride + x];
        std::uint8_t r = 0, g = 0, b = 0;
        Dib_GetColor(page, i, &r, &g, &b);
        n += red ? (r > 200 && g < 60 && b < 60) : i != COLOUR_WHITE;
      }
    }
    return n;
  };
  View_FillRect(v, 0, 0, 200, 40, COLOUR_WHITE);
  // The first character takes the colour passed in and "$4" switches to red for the second. The
  // red pixels must therefore exist and be fewer than all drawn pixels; the code itself takes no
  // place as text.
  EXPECT_EQ(Ending_DrawText(page.dc, 0, 0, Sj("黒$4赤"), 46, PALETTERGB(8, 8, 8)), 0);
  const int red = count(true);
  EXPECT_GT(red, 0);
  EXPECT_GT(count(false), red);
  View_FillRect(v, 0, 0, 200, 40, COLOUR_WHITE);
  EXPECT_EQ(Ending_DrawText(page.dc, 0, 0, "ab$", 46, PALETTERGB(8, 8, 8)), 0);  // a final "$" stops the run
  EXPECT_GT(count(false), 0);
  EXPECT_EQ(count(true), 0);
  View_FillRect(v, 0, 0, 200, 40, COLOUR_WHITE);
  // 2048 bytes are refused with -1 before anything is drawn, so the page stays white; 2047 is the
  // longest text accepted.
  const std::string long_text(2048, 'a');
  EXPECT_EQ(Ending_DrawText(page.dc, 0, 0, long_text.c_str(), 46, PALETTERGB(8, 8, 8)), -1);
  EXPECT_EQ(count(false), 0);
  EXPECT_EQ(Ending_DrawText(page.dc, 0, 0, long_text.substr(0, 2047).c_str(), 46, PALETTERGB(8, 8, 8)), 0);
}

// (width, height) of a GIF or a baseline JPEG.
std::pair<int, int> ImageSize(const fs::path& path) {
  // Reads the size from the file's own header, without decoding. An unknown format gives -1 for
  // both values, which matches no size a page can name.
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
  // GIF stores width and then height from byte 6, low byte first.
  if (b.size() > 10 && b.compare(0, 3, "GIF") == 0) return {u8(6) | u8(7) << 8, u8(8) | u8(9) << 8};
  // Walks the JPEG segments from byte 2, behind the start marker. The bound keeps the reads up to
  // i + 8 inside the file.
  for (std::size_t i = 2; i + 9 < b.size();) {
    if (u8(i) != 0xFF) return {-1, -1};
    const int marker = u8(i + 1);
    const std::size_t length = static_cast<std::size_t>(u8(i + 2) << 8 | u8(i + 3));
    // The frame header stores height before width, high byte first, so the two are swapped for the
    // result.
    if (marker == 0xC0 || marker == 0xC2) return {u8(i + 7) << 8 | u8(i + 8), u8(i + 5) << 8 | u8(i + 6)};
    // A segment's length counts its own two bytes but not the two of the marker: a segment at 2
    // with length 16 is followed by one at 20.
    i += 2 + length;
  }
  return {-1, -1};
}

TEST_F(EndingScreen, TheHtmlButtonWritesTheReportWithItsImages) {
  const fs::path folder = fs::path(::testing::TempDir()) / "ending_screen_html";
  // Leftovers of an earlier run would make the exists check pass without a new report. The "html"
  // folder is not created here, so the button has to make it.
  fs::remove_all(folder);
  fs::create_directories(folder);
  Open(false);
  for (int page = 1; page <= 10; ++page) Command(ENDING_CMD_NEXT);
  // Redirected only after the pages have been opened from the real game folder, so that just the
  // report goes to the temporary one.
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder.string().c_str());
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 7;
  t.wDay = 9;
  t.wHour = 14;
  t.wMinute = 5;
  platform::Headless_SetLocalTimeBase(t);
  Command(ENDING_CMD_HTML);
  const fs::path written = folder / "html" / "ending-7-9--14-5.html";
  ASSERT_TRUE(fs::exists(written));
  std::ifstream in(written, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(page.find("img/ed_ct06.jpg"), std::string::npos);
  Command(ENDING_CMD_HTML);  // the same minute: the same file again
  // An equal size after the second press shows that the file was replaced and not appended to.
  EXPECT_EQ(fs::file_size(written), page.size());
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  fs::remove_all(folder);
  // Every image any report names is in the game folder's "html", at the
  // size the page gives it.
  for (int rating = 0; rating <= 6; ++rating) {
    // Only school, director and rating are set. The page must name its full set of images even
    // without career pages or a verdict.
    EndingReportInput report;
    report.school = &Game_State().school;
    report.director = &Game_State().director;
    report.rating = rating;
    const std::string html = Ending_BuildReport(report);
    // Group 1 is the path, groups 2 and 3 the size. The size part is optional, so an image without
    // it is still found and counted.
    const std::regex img(R"re(<img (?:name="[^"]*" )?src="([^"]+)"(?: width="(\d+)" height="(\d+)")?)re");
    int seen = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), img); it != std::sregex_iterator(); ++it, ++seen) {
      // The report is written into "html", so its relative image paths start from there.
      const fs::path file = fs::path(ZRN_GAME_DIR) / "html" / (*it)[1].str();
      ASSERT_TRUE(fs::exists(file)) << file;
      const auto [w, h] = ImageSize(file);
      if ((*it)[2].matched) {
        EXPECT_EQ(w, std::stoi((*it)[2].str())) << file;
        EXPECT_EQ(h, std::stoi((*it)[3].str())) << file;
      } else {
        // The page gives no size for these, so the file itself must be 145 by 200.
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(145, 200)) << file;
      }
    }
    EXPECT_EQ(seen, 46 + 10) << "44 slices, the picture, the letter and ten year pictures";
  }
}

}  // namespace
