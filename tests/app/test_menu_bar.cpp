// The menu bar: the buttons and pop-up items of each mode, the item model,
// the scripted mouse and keyboard over the owner-drawn pop-ups, and the
// Window pop-up following the window list.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "media/display.h"
#include "tests/app/menu_test_util.h"

namespace {

using platform::Headless_RunUntilIdle;

// One pop-up as "id" per item, with a mark: "-" disabled, "*" checked,
// "h" header, "|" separator.
std::string Dump(HMENU menu) {
  std::string out;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_ID;
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    const auto* d = reinterpret_cast<const MenuItemData*>(info.dwItemData);
    if (!out.empty()) out += ' ';
    out += std::to_string(info.wID);
    if (!d) {
      out += '?';
    } else if (d->flags & MENU_ITEM_SEPARATOR) {
      out += '|';
    } else if (d->flags & MENU_ITEM_HEADER) {
      out += 'h';
    } else if (d->flags & MENU_ITEM_DISABLED) {
      out += '-';
    } else if (d->flags & MENU_ITEM_CHECKED) {
      out += '*';
    }
  }
  return out;
}

class MenuBarTest : public menu_test::MenuShellTest {
 protected:
  void SetUp() override {
    MenuShellTest::SetUp();
    // Watch the menu window: pop-ups opened and items measured.
    previous_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(MenuWindow, GWLP_WNDPROC));
    self_ = this;
    SetWindowLongPtrA(MenuWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watch));
  }
  static LRESULT CALLBACK Watch(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_MEASUREITEM) ++self_->measured_;
    const LRESULT r = CallWindowProcA(self_->previous_, h, m, w, l);
    if (m == WM_INITMENUPOPUP) {
      self_->opened_.push_back(reinterpret_cast<HMENU>(w));
      if (self_->on_open_) self_->on_open_(static_cast<int>(self_->opened_.size()));
    }
    return r;
  }
  // The centre of item i of the pop-up opened under a button.
  static POINT ItemCentre(int button, int i) {
    RECT r;
    GetWindowRect(Button(button), &r);
    return POINT{r.left + 3 + 20, r.bottom + 3 + 18 * i + 9};
  }

  static inline MenuBarTest* self_ = nullptr;
  WNDPROC previous_ = nullptr;
  int measured_ = 0;
  std::vector<HMENU> opened_;
  std::function<void(int)> on_open_;
};

TEST_F(MenuBarTest, EachModeBuildsItsButtonsAndItems) {
  const std::string common_season[] = {"1200 1210 1220 1230 1240 1270- 1250 1290 1300 1260 1280-", "",
                                       "1400 1410 1420 1430 1440 1450", "1500 1510"};
  const std::string common_match[] = {"1200 1210 1220 1230 1240 1270- 1250 1290 1300 1260- 1280-", "",
                                      "1400- 1410- 1420 1430 1440- 1450-", "1500 1510"};
  struct Case {
    int mode;
    std::vector<int> buttons;
    std::vector<std::string> popups;
    int window_popup;
  };
  const Case cases[] = {
      {0,
       {140, 142, 143, 141, 144, 146, 145},
       {"", "1000 1010 1020 1030 1040", "1110 1140 1190 1120 1100 1130 1150 1170 1160- 1180-", common_season[0],
        common_season[1], common_season[2], common_season[3], "", ""},
       4},
      {1,
       {147, 148, 149, 152, 141, 144, 146, 145},
       {"1600* 1610 1620 1630 1640 1650 1660 1670 1680 1690 1700",
        "1810h 1800| 1820* 1830 1840 1800| 1850h 1800| 1860* 1870 1880 1800| 1890h 1800| 1900* 1910 1920",
        "2000 2010", "", common_match[0], common_match[1], common_match[2], common_match[3]},
       5},
      {2,
       {150, 151, 149, 152, 141, 144, 146, 145},
       {"2100* 2110 2120 2130 2140 2150 2160",
        "2210h 2200| 2220* 2230 2240 2200| 2250h 2200| 2260 2270 2280 2200| 2290h 2200| 2300 2310", "2400 2410", "",
        common_match[0], common_match[1], common_match[2], common_match[3]},
       5},
      {-1, {}, {}, 0},
  };
  const int all_ids[] = {140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152};
  for (const Case& c : cases) {
    // Built twice over another mode: the same bar, and no item data left behind.
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(Menu_Build(MainFrame.frame, c.mode), 0);
      EXPECT_EQ(Menu_GetMode(), c.mode);
      ASSERT_EQ(MenuWnd_ButtonCount(), static_cast<int>(c.buttons.size())) << c.mode;
      int x = 40;
      for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        HWND b = Button(c.buttons[i]);
        ASSERT_NE(b, nullptr) << c.mode << " " << c.buttons[i];
        EXPECT_EQ(MenuWnd_Button(static_cast<int>(i)), b);
        EXPECT_EQ(InParent(b).x, x) << c.mode << " " << c.buttons[i];
        EXPECT_EQ(InParent(b).y, 23);
        x += 72;
      }
      int present = 0;
      for (int id : all_ids) present += Button(id) != nullptr;
      EXPECT_EQ(present, static_cast<int>(c.buttons.size())) << c.mode;
      int count = -1;
      ASSERT_EQ(MenuWnd_GetPopupCount(MenuWindow, &count), 0);
      ASSERT_EQ(count, static_cast<int>(c.popups.size())) << c.mode;
      int items = 0;
      for (int p = 0; p < count; ++p) {
        EXPECT_EQ(Dump(Popup(p)), c.popups[static_cast<std::size_t>(p)]) << "mode " << c.mode << " pop-up " << p;
        items += GetMenuItemCount(Popup(p));
      }
      EXPECT_EQ(MenuWnd_ItemDataCount(), items);
      EXPECT_EQ(WindowListPopup, c.window_popup);
      Menu_Build(MainFrame.frame, c.mode == 0 ? 1 : 0);
    }
  }
  // The messenger has no orders until the match flow opens them; with the
  // user fielding it starts enabled.
  Menu_Build(MainFrame.frame, 1);
  EXPECT_FALSE(IsWindowEnabled(Button(152)));
  Menu_Build(MainFrame.frame, 2);
  EXPECT_TRUE(IsWindowEnabled(Button(152)));

  // Labels and pictures as drawn.
  Menu_Build(MainFrame.frame, 0);
  MenuItemData d;
  ASSERT_EQ(MenuWnd_GetItem(MenuWindow, 1, 1010, 0, &d), 0);
  EXPECT_STREQ(d.label, Sj(" 練習メニュー"));
  EXPECT_EQ(d.picture, 224);
  EXPECT_EQ(d.picture_hot, 225);
  EXPECT_EQ(d.flags & ~MENU_POPUP_BITS, MENU_ON);
  EXPECT_EQ(d.flags & MENU_POPUP_BITS, MENU_POPUP_PICTURE);

  Menu_Build(MainFrame.frame, -1);
  EXPECT_EQ(MenuWnd_ItemDataCount(), 0);
  EXPECT_EQ(MenuWnd_ButtonCount(), 0);
}

TEST_F(MenuBarTest, ButtonsWrapToASecondRowWhenTheFrameIsNarrow) {
  Menu_Build(MainFrame.frame, 1);
  SetWindowPos(MainFrame.frame, nullptr, 0, 0, 400, 400, SWP_NOMOVE | SWP_NOZORDER);
  Frame_Relayout(MainFrame.frame, 1);
  // 40 + 4 x 72 = 328; the fifth button (ending at 400) does not fit in 397.
  EXPECT_EQ(InParent(Button(152)).x, 40 + 3 * 72);
  EXPECT_EQ(InParent(Button(141)).x, 5);
  EXPECT_EQ(InParent(Button(141)).y, 23 + 14);
}

TEST_F(MenuBarTest, ReplacingAnItemKeepsItsPlaceAndTheWidthFollowsTheCheckMark) {
  Menu_Build(MainFrame.frame, 1);
  MenuItemData before;
  ASSERT_EQ(MenuWnd_GetItem(MenuWindow, 0, 1620, 0, &before), 0);
  EXPECT_EQ(Menu_SetItemState(1620, 0, 0, MENU_OFF), 0);
  EXPECT_EQ(GetMenuItemID(Popup(0), 2), 1620u);
  EXPECT_EQ(ItemState(0, 1620), "off");
  // Unchecking the only checked item narrows every item by the 16-pixel column.
  EXPECT_EQ(Menu_SetItemState(1600, 0, 0, MENU_ON), 0);
  MenuItemData after;
  ASSERT_EQ(MenuWnd_GetItem(MenuWindow, 0, 1700, 0, &after), 0);
  EXPECT_EQ(after.width, before.width - 16);
  EXPECT_EQ(after.flags & MENU_POPUP_CHECKED, 0u);
  // An id that is not there goes to the top.
  MenuItemData extra;
  extra.flags = MENU_ON;
  EXPECT_EQ(MenuWnd_SetItem(MenuWindow, 0, MENU_REPLACE, 1999, Sj(" 追加"), extra), 0);
  EXPECT_EQ(GetMenuItemID(Popup(0), 0), 1999u);
  // Menu_SetItemState only rewrites an existing item.
  EXPECT_EQ(Menu_SetItemState(1234, 0, 0, MENU_ON), -1);
  // The checked flag of an item's data, as a radio group.
  ASSERT_EQ(MenuWnd_CheckItem(MenuWindow, 1, 1830, 1, 1), 0);
  EXPECT_EQ(Dump(Popup(1)).substr(0, 25), "1810h 1800| 1820 1830* 18");
}

// Every label of every pop-up fits its item: the pop-up is as wide as its
// widest label, whether that label has the most characters or not (half-width
// kana are narrow: " ｼｮｰﾄｶｯﾄ設定" has more characters than " タイトルへ戻る").
TEST_F(MenuBarTest, EveryPopupIsAsWideAsItsWidestLabel) {
  for (int mode : {0, 1, 2}) {
    Menu_Build(MainFrame.frame, mode);
    // Window-list titles of different widths, the widest with the fewest characters.
    MenuItemData w;
    w.flags = MENU_ON;
    ASSERT_EQ(MenuWnd_SetItem(MenuWindow, WindowListPopup, MENU_APPEND, 1000, Sj("［ｽｹｼﾞｭｰﾙ決定］"), w), 0);
    ASSERT_EQ(MenuWnd_SetItem(MenuWindow, WindowListPopup, MENU_APPEND, 1210, Sj("［投手情報］"), w), 0);
    int popups = 0;
    MenuWnd_GetPopupCount(MenuWindow, &popups);
    HDC dc = GetDC(nullptr);
    HFONT font = Font_Create(-12, 0);
    HGDIOBJ old = SelectObject(dc, font);
    for (int p = 0; p < popups; ++p) {
      HMENU menu = Popup(p);
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
        const auto* d = reinterpret_cast<const MenuItemData*>(info.dwItemData);
        if (!d || (d->flags & MENU_ITEM_SEPARATOR)) continue;
        SIZE extent{};
        GetTextExtentPoint32A(dc, d->label, static_cast<int>(std::strlen(d->label)), &extent);
        // The columns before the text, as the model adds them.
        int columns = 8 + ((d->flags & MENU_POPUP_CHECKED) ? 16 : 0) + ((d->flags & MENU_POPUP_PICTURE) ? 16 : 0);
        if (!(d->flags & MENU_POPUP_FLAG1)) columns -= GetSystemMetrics(SM_CXMENUCHECK);
        EXPECT_GE(d->width - columns, extent.cx)
            << "mode " << mode << " pop-up " << p << " label \"" << cp932::ToUtf8(d->label) << "\"";
      }
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
  }
}

TEST_F(MenuBarTest, ScriptedMouseAndKeyboardOverTheBar) {
  Menu_Build(MainFrame.frame, 0);
  Headless_RunUntilIdle();

  // The next-day button has no items: its id at once, no pop-up shown.
  POINT p = Centre(Button(140));
  platform::Headless_Click(p.x, p.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{140});
  EXPECT_EQ(measured_, 0);

  // The team plan's pop-up: owner-drawn items; a click on the second chooses
  // the practice menu.
  menu_test::MainCommands().clear();
  p = Centre(Button(142));
  platform::Headless_Click(p.x, p.y);
  const POINT item = ItemCentre(142, 1);
  platform::Headless_Click(item.x, item.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{1010});
  EXPECT_EQ(measured_, 5);
  ASSERT_EQ(opened_.size(), 2u);  // the next-day button's empty pop-up, then the plan's
  EXPECT_EQ(opened_[1], Popup(1));

  // Escape closes without a choice: the button's own id, which the
  // dispatcher ignores. A typed letter that no label holds changes nothing.
  menu_test::MainCommands().clear();
  p = Centre(Button(143));
  platform::Headless_Click(p.x, p.y);
  platform::Headless_Text("x");
  platform::Headless_KeyPress(VK_ESCAPE);
  Headless_RunUntilIdle();
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{143});

  // Moving from the open plan pop-up onto the director button opens the
  // director's pop-up; Escape closes that one.
  menu_test::MainCommands().clear();
  opened_.clear();
  // (The mouse moves once the pop-up is open.)
  on_open_ = [](int n) {
    const POINT director = Centre(Button(143));
    if (n == 1) platform::Headless_MouseMove(director.x, director.y);
    if (n == 2) platform::Headless_KeyPress(VK_ESCAPE);
  };
  p = Centre(Button(142));
  platform::Headless_Click(p.x, p.y);
  Headless_RunUntilIdle();
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[0], Popup(1));
  EXPECT_EQ(opened_[1], Popup(2));
  EXPECT_EQ(menu_test::MainCommands(), (std::vector<WPARAM>{142, 143}));

  // Moving onto the next-day button closes the pop-up and shows it pressed;
  // a click then runs it.
  menu_test::MainCommands().clear();
  opened_.clear();
  const POINT next_day = Centre(Button(140));
  on_open_ = [next_day](int n) {
    if (n == 1) platform::Headless_MouseMove(next_day.x, next_day.y);
  };
  p = Centre(Button(142));
  platform::Headless_Click(p.x, p.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_EQ(IconWnd_GetState(Button(140)), 3);
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{142});
  on_open_ = nullptr;
  platform::Headless_Click(next_day.x, next_day.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(menu_test::MainCommands(), (std::vector<WPARAM>{142, 140}));
}

TEST_F(MenuBarTest, ADisabledItemCannotBeChosen) {
  Menu_Build(MainFrame.frame, 0);
  Headless_RunUntilIdle();
  // 1160 (the ninth director item) starts disabled.
  const POINT p = Centre(Button(143));
  platform::Headless_Click(p.x, p.y);
  const POINT item = ItemCentre(143, 8);
  platform::Headless_Click(item.x, item.y);
  platform::Headless_KeyPress(VK_ESCAPE);
  Headless_RunUntilIdle();
  EXPECT_EQ(menu_test::MainCommands(), std::vector<WPARAM>{143});
}

// A screen class that stands in two rows of the screen table (save and load).
LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

TEST_F(MenuBarTest, ClosingAScreenFreesTheWindowListEntryOfTheItemItRemoved) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "ZRN SelectData Window";
  ASSERT_NE(RegisterClassA(&wc), 0);
  Menu_Build(MainFrame.frame, 0);
  // The save screen (row of 1400) opens: the window list and the Window pop-up get it.
  int save_row = -1;
  for (int i = 0; i < SCREEN_TABLE_ROWS; ++i) {
    if (ScreenTable()[i].command == 1400) save_row = i;
  }
  ASSERT_GE(save_row, 0);
  WindowHolder holder;
  ASSERT_EQ(Frame_Create(&holder, Sj("［ セーブ ］"), 0x44000000, 0x620000, 210, 211, 10, 10, 300, 200, base(), 0,
                         save_row),
            0);
  EXPECT_EQ(Dump(Popup(WindowListPopup)), "1400");
  MenuItemData d;
  ASSERT_EQ(MenuWnd_GetItem(MenuWindow, WindowListPopup, 1400, 0, &d), 0);
  EXPECT_STREQ(d.label, Sj("［ セーブ ］"));
  HWND client = CreateWindowExA(0, "ZRN SelectData Window", "", WS_CHILD, 0, 0, 10, 10, holder.frame,
                                reinterpret_cast<HMENU>(3), nullptr, nullptr);

  WinList_Remove(client);
  EXPECT_EQ(Dump(Popup(WindowListPopup)), "");
  for (const WindowListEntry& e : WindowList) EXPECT_NE(e.command, 1400);
  // A rebuilt bar does not bring the closed screen back.
  Menu_Build(MainFrame.frame, 0);
  EXPECT_EQ(Dump(Popup(WindowListPopup)), "");

  // Without a menu bar the entry still goes.
  WinList_Add(save_row, Sj("［ セーブ ］"));
  Menu_Build(MainFrame.frame, -1);
  WinList_Remove(client);
  for (const WindowListEntry& e : WindowList) EXPECT_NE(e.command, 1400);
  DestroyWindow(holder.frame);
}

}  // namespace
