// The wheel hook: notches over a vertical picture scroll bar, or over a
// window that holds one, become line requests to the bar's notify window.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/icon_window.h"
#include "app/shell/scroll_bar.h"
#include "app/shell/wheel_hook.h"
#include "tests/app/app_test_util.h"

namespace {

using app_test::Sent;

class WheelHookTest : public app_test::ShellTest {
 protected:
  void SetUp() override {
    app_test::ShellTest::SetUp();
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    // A vertical bar inside the notify window, and a second window holding
    // only a horizontal bar.
    ASSERT_EQ(ScBar_Create(&vertical_, SCBAR_VERTICAL, 100, 20, 16, 200, notify_, 7, notify_), 0);
    flat_parent_ = CreateWindowExA(0, "SHELL TEST NOTIFY", "", WS_POPUP | WS_VISIBLE, 500, 0, 300, 300, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_EQ(ScBar_Create(&horizontal_, SCBAR_HORIZONTAL, 20, 100, 200, 16, flat_parent_, 8, flat_parent_), 0);
    platform::Headless_RunUntilIdle();
    app_test::Log().clear();
  }
  void TearDown() override {
    Wheel_Remove();
    if (IsWindow(flat_parent_)) DestroyWindow(flat_parent_);  // frees its bar's records
    app_test::ShellTest::TearDown();
  }
  // The requests the notify windows received, with the bar they name.
  static std::vector<std::pair<WPARAM, LPARAM>> Requests() {
    std::vector<std::pair<WPARAM, LPARAM>> out;
    for (const Sent& s : Of(WM_VSCROLL)) out.push_back({s.wparam, s.lparam});
    for (const Sent& s : Of(WM_HSCROLL)) out.push_back({s.wparam | 0x1000, s.lparam});
    return out;
  }
  LPARAM Bar() const { return reinterpret_cast<LPARAM>(vertical_); }
  HWND vertical_ = nullptr, horizontal_ = nullptr, flat_parent_ = nullptr;
};

TEST_F(WheelHookTest, NotchesBecomeLineRequests) {
  ASSERT_EQ(Wheel_Install(0), 0);
  struct Case {
    const char* what;
    int x, y, delta;
    bool disable;
    std::vector<std::pair<WPARAM, LPARAM>> expected;
  };
  const Case cases[] = {
      {"towards the user over the bar", 108, 100, -120, false, {{SCBAR_LINE_DOWN, 0}}},
      {"away over the bar", 108, 100, 120, false, {{SCBAR_LINE_UP, 0}}},
      {"over the window holding the bar", 300, 300, -240, false, {{SCBAR_LINE_DOWN, 0}}},
      {"over a horizontal bar", 600, 108, -120, false, {}},
      {"over the window holding a horizontal bar", 700, 250, -120, false, {}},
      {"over a disabled bar", 108, 100, -120, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnableWindow(vertical_, c.disable ? FALSE : TRUE);
    app_test::Log().clear();
    platform::Headless_Wheel(c.x, c.y, c.delta);
    platform::Headless_RunUntilIdle();
    auto expected = c.expected;
    for (auto& e : expected) e.second = Bar();
    EXPECT_EQ(Requests(), expected);
  }
  // No support window: three lines a notch and only the system's message.
  EXPECT_EQ(Wheel.scroll_lines, 3);
  EXPECT_EQ(Wheel.roll_message, 0u);
}

TEST_F(WheelHookTest, NothingWithoutTheHookOrAfterItsRemoval) {
  platform::Headless_Wheel(108, 100, -120);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(Requests().empty());
  ASSERT_EQ(Wheel_Install(0), 0);
  ASSERT_EQ(Wheel_Remove(), 0);
  EXPECT_EQ(Wheel.hook, nullptr);
  EXPECT_EQ(Wheel_Remove(), 0);
  platform::Headless_Wheel(108, 100, -120);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(Requests().empty());
}

}  // namespace
