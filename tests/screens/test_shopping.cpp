// The equipment shopping screen drawn with the forged art: hovering, the
// cart and its remove buttons, buying (budget, entries, unlocks), the grid
// scrolled to its last row with owned items stamped, the information
// refresh on closing and the explanation on the first opening only.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/info_refresh.h"
#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/planning/shopping.h"
#include "season/events/notice_table.h"
#include "season/services.h"
#include "tools/forge/art/art_resources.h"

namespace {

// Works the shopping screen through window messages on a headless desktop and checks its state,
// the game records and its picture. SetUp builds the main frame, the base window and the pictures,
// and fixes the budget and date; each test then calls Open itself. The helpers send their messages
// and run the queue until idle, so a check after them sees a settled screen. State is reached
// through the shopping holder and may be read only while the screen is open. TearDown resets the
// shared globals, so no handle or hook reaches the next test.
HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// Both handles are looked up at the call, so the host can be installed in SetUp before either
// window exists.
class ShopHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return BaseWnd(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }
};

// At namespace scope because the refresh hooks are lambdas without captures. Both hooks add to
// this one count, so it tells how many refreshes ran but not which.
int g_refreshes = 0;

// The navigator's lines, noted by text; each gets a window of its own.
class NoticeRecorder : public SeasonServices {
 public:
  std::vector<std::string> lines;
  int ShowLine(HWND* out, HWND owner, int, int, int, int, const char* text) override {
    lines.push_back(text);
    if (out) *out = owner;  // any live window stands for the notice
    return 0;
  }
};

class ShoppingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    Frame_ResetState();
    ArtResources_Register();
    g_refreshes = 0;
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    previous_host_ = Screen_InstallHost(&host_);
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    // The icon window and the scroll bar report success with a nonzero value, the other
    // registrations with 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Shopping_Register(), 0);
    ASSERT_EQ(Pict_Load(digits_, "system\\SSFN1_B.V12", nullptr), 0);
    // Points into the fixture, so TearDown has to clear TextPicts before it frees the picture.
    TextPicts.glyphs_black = &digits_;
    InfoRefresh = InfoRefreshHooks{};
    // The comma operator counts the call and then returns 0.
    InfoRefresh.refresh[INFO_REFRESH_TEAM] = [] { return ++g_refreshes, 0; };
    InfoRefresh.refresh[INFO_REFRESH_DIRECTOR] = [] { return ++g_refreshes, 0; };
    ASSERT_EQ(
        Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1), 0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    Holder(HOLDER_SHOPPING) = WindowHolder{};
    GameState& g = Game_State();
    // Keeps the explanation out of the tests that are not about it; the explanation test switches
    // the balloons on again before it opens the screen.
    System_SetBalloonsOff(g.system, 1);
    g.school.budget = 1000;
    // Year 1, month 4, day 9 are the values the purchase test later finds in the bytes of each
    // bought item.
    DateWord date = 0;
    DateWord_SetYear(date, 1);
    DateWord_SetMonth(date, 4);
    DateWord_SetDay(date, 9);
    g.system.date = date;
  }
  void TearDown() override {
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) DestroyWindow(MsgWndHolder.frame);
    MsgWndHolder = WindowHolder{};
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Holder(HOLDER_SHOPPING) = WindowHolder{};
    InfoRefresh = InfoRefreshHooks{};
    TextPicts = TextPictures{};
    Pict_Free(digits_);
    Screen_InstallHost(previous_host_);
    Frame_ResetState();
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }

  WindowHolder& H() { return Holder(HOLDER_SHOPPING); }
  HWND Client() { return H().client; }
  // Dereferences the state without a check, so call it only after Open and before the return
  // command, and fetch it again after a reopening.
  ShopState& S() { return *Shopping_StateOf(Client()); }

  void Open() {
    ASSERT_EQ(Shopping_Create(&H(), BaseWnd()), 0);
    ASSERT_NE(Client(), nullptr);
    platform::Headless_RunUntilIdle();
  }
  void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  // The position counts visible cells from the top left, not items. Unscrolled they agree;
  // scrolled by 2, position 17 is item 25, a shift of 8. The 30 pixels move the point from the
  // cell's corner into the cell.
  static LPARAM At(int position) {
    return MAKELPARAM(SHOPPING_GRID_X[position % SHOP_COLUMNS] + 30, SHOPPING_GRID_Y[position / SHOP_COLUMNS] + 30);
  }
  void Hover(int position) {
    SendMessageA(Client(), WM_MOUSEMOVE, 0, At(position));
    platform::Headless_RunUntilIdle();
  }
  void Click(int position) {
    SendMessageA(Client(), WM_MOUSEMOVE, 0, At(position));
    SendMessageA(Client(), WM_LBUTTONDOWN, MK_LBUTTON, At(position));
    SendMessageA(Client(), WM_LBUTTONUP, 0, At(position));
    platform::Headless_RunUntilIdle();
  }
  void Scroll(int request, int thumb = 0) {
    SendMessageA(Client(), WM_VSCROLL, MAKEWPARAM(request, thumb), 0);
    platform::Headless_RunUntilIdle();
  }
  // IsWindowVisible also asks the parents, which is why SetUp shows the base window and the main
  // frame. A missing button counts as not visible.
  bool Visible(int id) { return IsWindowVisible(GetDlgItem(Client(), id)) != 0; }

  // The crop has the main frame's place and size from SetUp, 802 by 617 at (112, 84); a change to
  // one needs the same change to the other.
  void ExpectGolden(const char* name) {
    platform::Headless_RunUntilIdle();
    const platform::Image shot =
        platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
    const platform::GoldenResult result =
        platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

  ShopHost host_;
  Picture digits_;

 private:
  ScreenHost* previous_host_ = nullptr;
};

// The cart holds 30 + 150 + 450 = 630 of the 1000, so 370 are left and the 350 of item 11 still
// fit. Hovering that item does not add it to the total.
TEST_F(ShoppingTest, AHoveredItemAndACartOfThreeAreBoughtTogether) {
  GameState& g = Game_State();
  Open();
  EXPECT_EQ(GetDlgCtrlID(H().frame), SHOPPING_FRAME_ID);
  EXPECT_EQ(GetDlgCtrlID(Client()), SHOPPING_CLIENT_ID);
  for (int i = 0; i < SHOP_CART_SIZE; ++i) EXPECT_FALSE(Visible(SHOPPING_CMD_REMOVE_0 + i));
  Click(3);   // a tyre, 30
  Click(12);  // the target panel, 150
  Click(0);   // strength training, 450
  Hover(11);  // the breaking-ball machine, 350, within the 370 left
  EXPECT_EQ(S().hovered, 11);
  EXPECT_EQ(S().cart.total, 630);
  EXPECT_TRUE(Visible(SHOPPING_CMD_REMOVE_0 + 2));
  EXPECT_FALSE(Visible(SHOPPING_CMD_REMOVE_0 + 3));
  ExpectGolden("shopping-hover-cart");
  Command(SHOPPING_CMD_BUY);
  EXPECT_EQ(g.school.budget, 370);
  for (int item : {3, 12, 0}) {
    // Four bytes for each item: the owned mark, then year, month and day of purchase. Item 3
    // starts at 1070 + 12 = 1082.
    const std::size_t at = 1070 + 4 * static_cast<std::size_t>(item);
    EXPECT_EQ(Rec_U8(g.school, at), 1) << item;
    EXPECT_EQ(Rec_U8(g.school, at + 1), 1);
    EXPECT_EQ(Rec_U8(g.school, at + 2), 4);
    EXPECT_EQ(Rec_U8(g.school, at + 3), 9);
  }
  // The purchase also sets two bytes outside the item entries, 1039 and 1055.
  EXPECT_EQ(Rec_U8(g.school, 1038 + 1), 1);
  EXPECT_EQ(Rec_U8(g.school, 1038 + 17), 1);
  EXPECT_FALSE(Visible(SHOPPING_CMD_REMOVE_0));
  // A bought item is no longer hovered nor taken.
  Hover(3);
  // Still the item hovered before the purchase: moving onto an owned item neither selects it nor
  // resets the value to -1.
  EXPECT_EQ(S().hovered, 11);
  Click(3);
  EXPECT_EQ(S().cart.total, 0);
  Command(SHOPPING_CMD_RETURN);
  EXPECT_EQ(H().frame, nullptr);
  EXPECT_EQ(g_refreshes, 2);
}

TEST_F(ShoppingTest, TheLastRowShowsOwnedItemsStampedAndItem31NeverHovers) {
  GameState& g = Game_State();
  // Marked before opening, so the screen finds these items already owned.
  for (int item : {24, 28, 30}) Rec_SetU8(g.school, 1070 + 4 * static_cast<std::size_t>(item), 1);
  Open();
  Scroll(SCBAR_PAGE_DOWN);
  EXPECT_EQ(S().scroll, 2);
  // One line further changes nothing, so 2 is the end of the range.
  Scroll(SCBAR_LINE_DOWN);
  EXPECT_EQ(S().scroll, 2);
  Hover(23);  // item 31
  // Nothing was hovered before on this opening, so the value is still the initial -1.
  EXPECT_EQ(S().hovered, -1);
  Click(23);
  EXPECT_EQ(S().cart.total, 0);
  Hover(22);  // item 30, owned
  EXPECT_EQ(S().hovered, -1);
  Click(17);  // item 25, a book of 50
  Click(1);   // item 9, 100
  // Item 25 is in the cart already and can still be hovered.
  Hover(17);
  EXPECT_EQ(S().hovered, 25);
  ExpectGolden("shopping-last-row");
  // Removing the first entry moves the second up; emptying clears them all.
  Command(SHOPPING_CMD_REMOVE_0);
  EXPECT_EQ(S().cart.items[0], 9);
  EXPECT_EQ(S().cart.total, 100);
  EXPECT_FALSE(Visible(SHOPPING_CMD_REMOVE_0 + 1));
  Command(SHOPPING_CMD_EMPTY);
  EXPECT_EQ(S().cart.items[0], -1);
  EXPECT_FALSE(Visible(SHOPPING_CMD_REMOVE_0));
  Scroll(SCBAR_THUMB, 0);
  EXPECT_EQ(S().scroll, 0);
}

TEST_F(ShoppingTest, TheExplanationShowsOnTheFirstOpeningOnly) {
  GameState& g = Game_State();
  NoticeRecorder notices;
  SeasonServices* previous = Season_InstallServices(&notices);
  System_SetBalloonsOff(g.system, 0);
  Open();
  // The mark lies in the system record, so it outlasts the closed window and keeps the second
  // opening silent.
  EXPECT_EQ(Rec_U8(g.system, 33143), 1);
  EXPECT_NE(S().notice, nullptr);
  const std::string explanation = Evt_NoticeEntry(10)->text;
  ASSERT_EQ(notices.lines.size(), 1u);
  EXPECT_EQ(notices.lines[0], explanation);
  Command(SHOPPING_CMD_NOTICE_GONE);
  Command(SHOPPING_CMD_RETURN);
  Open();
  EXPECT_EQ(S().notice, nullptr);
  EXPECT_EQ(notices.lines.size(), 1u);
  // The help button shows it again.
  Command(SHOPPING_CMD_HELP);
  EXPECT_NE(S().notice, nullptr);
  ASSERT_EQ(notices.lines.size(), 2u);
  EXPECT_EQ(notices.lines[1], explanation);
  // The recorder handed out the owner's window as the notice, so the handle is dropped before
  // TearDown destroys the windows.
  S().notice = nullptr;
  // The recorder is a local object and must not stay installed after the test returns.
  Season_InstallServices(previous);
}

}  // namespace
