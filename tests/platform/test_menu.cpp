// Pop-up menus: the item calls and the TrackPopupMenu loop (owner-drawn
// items, keyboard, mouse, dismissal by Escape, by a click elsewhere and by
// a button-down posted to another window).
#include <gtest/gtest.h>

#include "platform/win_controls.h"
#include "tests/platform/window_test_util.h"

namespace {

using wtest::Handlers;
using wtest::On;

// Each test builds a menu, queues the input it needs with the Headless calls and only then calls
// Track, which runs the menu loop and uses that input up. Input has to be queued first because
// Track does not return until the menu closes.
class MenuTest : public wtest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    owner_ = Top(0, 0, 640, 480);
    // Owner-drawn items are 18 pixels high and 80 wide.
    On(owner_, WM_MEASUREITEM, [](HWND, WPARAM, LPARAM l, LRESULT* r) {
      // The owner sizes an item through this struct before the menu is laid out. The item data 99
      // that Build gives the separator makes it 2 pixels high; the others get 18.
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      mis->itemWidth = 80;
      mis->itemHeight = mis->itemData == 99 ? 2 : 18;
      *r = TRUE;
      return true;
    });
    On(owner_, WM_DRAWITEM, [this](HWND, WPARAM, LPARAM l, LRESULT* r) {
      // The struct is copied because the pointer in lParam is good only while the message is
      // handled.
      drawn_.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
      *r = TRUE;
      return true;
    });
  }
  void TearDown() override {
    // Tests that destroy the menu themselves set menu_ to null, so it is not destroyed twice here.
    if (menu_) DestroyMenu(menu_);
    LayerTest::TearDown();
  }
  // Items 101, 102 (disabled), separator, 103; owner-drawn with data = id.
  HMENU Build() {
    menu_ = CreatePopupMenu();
    // With MF_OWNERDRAW the last argument is not text but a value handed back as itemData in the
    // measure and draw messages.
    AppendMenuA(menu_, MF_OWNERDRAW, 101, reinterpret_cast<LPCSTR>(101));
    AppendMenuA(menu_, MF_OWNERDRAW | MF_GRAYED, 102, reinterpret_cast<LPCSTR>(102));
    AppendMenuA(menu_, MF_OWNERDRAW | MF_SEPARATOR, 0, reinterpret_cast<LPCSTR>(99));
    AppendMenuA(menu_, MF_OWNERDRAW | MF_CHECKED, 103, reinterpret_cast<LPCSTR>(103));
    return menu_;
  }
  // The centre of item i of a menu tracked at (kX, kY).
  static POINT ItemCentre(int i) {
    // Tops follow from the measured heights: 18 + 18 = 36 for the separator, and its 2 pixels put
    // the last item at 38. Item 3 is therefore hit at y = 50 + 3 + 38 + 9 = 100. The 9 is half of
    // an 18 pixel item, so for the separator, i = 2, the point falls into the item below it.
    const int tops[] = {0, 18, 36, 38};
    return POINT{kX + 40, kY + 3 + tops[i] + 9};
  }
  // With TPM_RETURNCMD the result is the chosen id, or 0 when the menu is dismissed.
  int Track(UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON) {
    return TrackPopupMenu(menu_, flags, kX, kY, 0, owner_, nullptr);
  }
  static constexpr int kX = 100;
  static constexpr int kY = 50;
  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
  std::vector<DRAWITEMSTRUCT> drawn_;
};

TEST_F(MenuTest, ItemCallsKeepIdsFlagsAndData) {
  HMENU m = Build();
  EXPECT_EQ(GetMenuItemCount(m), 4);
  EXPECT_EQ(GetMenuItemID(m, 0), 101u);
  EXPECT_EQ(GetMenuItemID(m, 9), 0xFFFFFFFFu);
  ASSERT_TRUE(InsertMenuA(m, 0, MF_BYPOSITION | MF_STRING, 100, "\x83\x65\x83\x58\x83\x67"));
  EXPECT_EQ(GetMenuItemID(m, 0), 100u);
  ASSERT_TRUE(DeleteMenu(m, 102, MF_BYCOMMAND));
  // Four items, one inserted and one deleted, make four again.
  EXPECT_EQ(GetMenuItemCount(m), 4);
  EXPECT_FALSE(DeleteMenu(m, 555, MF_BYCOMMAND));

  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA | MIIM_ID | MIIM_STATE | MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoA(m, 103, FALSE, &info));
  EXPECT_EQ(info.wID, 103u);
  EXPECT_EQ(info.dwItemData, 103u);
  EXPECT_TRUE(info.fState & MFS_CHECKED);
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);

  char text[4];
  info = MENUITEMINFOA{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  // Four bytes leave room for three and the terminator. The third byte of the text is the lead
  // byte 0x83 whose partner would not fit, so only two are copied.
  info.cch = sizeof text;
  ASSERT_TRUE(GetMenuItemInfoA(m, 0, TRUE, &info));
  EXPECT_EQ(std::string(text), "\x83\x65");  // a lead byte is never left alone

  // The return value is the state before the call, and Build made this item checked.
  EXPECT_EQ(CheckMenuItem(m, 103, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(m, 103, MF_BYCOMMAND) & MF_CHECKED, 0u);
  ASSERT_TRUE(DestroyMenu(m));
  menu_ = nullptr;
  EXPECT_FALSE(IsMenu(m));
  EXPECT_EQ(GetMenuItemCount(m), -1);
}

TEST_F(MenuTest, EscapeDismissesAfterMeasuringAndDrawingOwnerDrawnItems) {
  Build();
  Clear();
  platform::Headless_KeyPress(VK_ESCAPE);
  EXPECT_EQ(Track(), 0);
  const std::vector<std::string> seen =
      wtest::Names(owner_, {WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MEASUREITEM, WM_DRAWITEM, WM_EXITMENULOOP});
  // All four items, the separator included, are measured before the first is drawn, since the size
  // of the pop-up depends on all of them.
  const std::vector<std::string> want = {"WM_ENTERMENULOOP", "WM_INITMENUPOPUP", "WM_MEASUREITEM", "WM_MEASUREITEM",
                                         "WM_MEASUREITEM",   "WM_MEASUREITEM",   "WM_DRAWITEM",    "WM_DRAWITEM",
                                         "WM_DRAWITEM",      "WM_DRAWITEM",      "WM_EXITMENULOOP"};
  EXPECT_EQ(seen, want);
  ASSERT_EQ(drawn_.size(), 4u);
  EXPECT_EQ(drawn_[0].CtlType, ODT_MENU);
  EXPECT_EQ(drawn_[0].itemData, 101u);
  EXPECT_EQ(drawn_[0].hwndItem, reinterpret_cast<HWND>(menu_));
  // The check-mark cell is added to the measured width.
  EXPECT_EQ(drawn_[0].rcItem.right - drawn_[0].rcItem.left, 80 + kMenuCheckWidth - 1);
  EXPECT_EQ(drawn_[2].rcItem.bottom - drawn_[2].rcItem.top, 2);
  EXPECT_TRUE(drawn_[1].itemState & ODS_GRAYED);
  EXPECT_TRUE(drawn_[3].itemState & ODS_CHECKED);
  EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), kMenuCheckWidth);
}

TEST_F(MenuTest, KeyboardSkipsSeparatorsAndChoosesWithReturn) {
  Build();
  // The first two presses select 101 and the disabled 102; the third passes over the separator to
  // 103. If the separator took a stop, Return would not choose 103.
  for (int vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) platform::Headless_KeyPress(vk);
  EXPECT_EQ(Track(), 103);
}

TEST_F(MenuTest, ClickChoosesAnEnabledItemOnly) {
  struct Case {
    int item;
    int want;
  };
  for (const Case& c : {Case{0, 101}, Case{3, 103}}) {
    Build();
    const POINT p = ItemCentre(c.item);
    platform::Headless_Click(p.x, p.y);
    EXPECT_EQ(Track(), c.want) << c.item;
    DestroyMenu(menu_);
  }
  // A click on a disabled item does nothing; Escape then dismisses.
  Build();
  const POINT p = ItemCentre(1);
  platform::Headless_Click(p.x, p.y);
  // The click leaves the menu open, so without this key the loop would have nothing to end it.
  platform::Headless_KeyPress(VK_ESCAPE);
  EXPECT_EQ(Track(), 0);
}

TEST_F(MenuTest, WithoutReturnCmdTheChoiceIsPostedAsACommand) {
  Build();
  const POINT p = ItemCentre(0);
  platform::Headless_Click(p.x, p.y);
  WPARAM got = 0;
  On(owner_, WM_COMMAND, [&](HWND, WPARAM w, LPARAM, LRESULT*) {
    got = w;
    return true;
  });
  EXPECT_EQ(Track(TPM_LEFTALIGN), TRUE);
  // The command is posted, not sent, so the handler has not run when Track returns; Run delivers
  // it.
  EXPECT_EQ(got, 0u);
  Run();
  EXPECT_EQ(LOWORD(got), 101);
}

// The menu bar moves between its buttons while a pop-up is open: a click on
// another button (real, or posted from WM_ENTERIDLE) closes the pop-up and
// still reaches that button.
TEST_F(MenuTest, ClickOnAnotherWindowDismissesAndIsDeliveredAfterwards) {
  for (const bool posted : {false, true}) {
    Handlers().erase({nullptr, WM_LBUTTONDOWN});
    HWND other = Child(owner_, 400, 10, 60, 20, 7);
    int downs = 0;
    On(other, WM_LBUTTONDOWN, [&](HWND, WPARAM, LPARAM, LRESULT*) {
      ++downs;
      return true;
    });
    bool sent = false;
    // Idling is noted in both passes, but the button-down is posted only on the first idle of the
    // posted pass, so that exactly one arrives.
    On(owner_, WM_ENTERIDLE, [&](HWND, WPARAM w, LPARAM, LRESULT*) {
      EXPECT_EQ(w, MSGF_MENU);
      if (posted && !sent) PostMessageA(other, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      sent = true;
      return true;
    });
    Build();
    if (!posted) platform::Headless_Click(420, 20);
    EXPECT_EQ(Track(), 0) << posted;
    // The press that closed the menu is still queued here and reaches the button only in Run.
    EXPECT_EQ(downs, 0) << posted;
    Run();
    EXPECT_EQ(downs, 1) << posted;
    EXPECT_EQ(sent, posted);  // a queued click closes the menu before it ever idles
    DestroyMenu(menu_);
    menu_ = nullptr;
    DestroyWindow(other);
  }
}

TEST_F(MenuTest, MenuCharAnswerExecutesAnItem) {
  Build();
  On(owner_, WM_MENUCHAR, [](HWND, WPARAM w, LPARAM, LRESULT* r) {
    EXPECT_EQ(LOWORD(w), 'x');
    EXPECT_TRUE(HIWORD(w) & MF_POPUP);
    *r = MAKELRESULT(3, MNC_EXECUTE);
    return true;
  });
  platform::Headless_Text("x");
  EXPECT_EQ(Track(), 103);
}

TEST_F(MenuTest, SelectionIsReportedAndTheEndOfTheLoopToo) {
  Build();
  const POINT p = ItemCentre(0);
  platform::Headless_MouseMove(p.x, p.y);
  platform::Headless_KeyPress(VK_ESCAPE);
  Clear();
  EXPECT_EQ(Track(), 0);
  std::vector<std::pair<WPARAM, LPARAM>> selects;
  for (const platform::TraceEntry& e : platform::Trace_Entries()) {
    if (e.hwnd == owner_ && e.msg == WM_MENUSELECT) selects.emplace_back(e.wparam, e.lparam);
  }
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(LOWORD(selects[0].first), 101);
  EXPECT_TRUE(HIWORD(selects[0].first) & MF_HILITE);
  EXPECT_EQ(selects[0].second, reinterpret_cast<LPARAM>(menu_));
  // Flags of 0xFFFF with a null menu handle tell the owner that the menu has closed.
  EXPECT_EQ(HIWORD(selects[1].first), 0xFFFF);
  EXPECT_EQ(selects[1].second, 0);
}

TEST_F(MenuTest, AnEmptyPopupReturnsAtOnceAfterItsInitMessage) {
  menu_ = CreatePopupMenu();
  Clear();
  EXPECT_EQ(Track(), 0);  // nothing queued: it must not wait
  EXPECT_EQ(wtest::Names(owner_, {WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP}),
            (std::vector<std::string>{"WM_ENTERMENULOOP", "WM_INITMENUPOPUP", "WM_EXITMENULOOP"}));
}

}  // namespace
