// Hot-spot lists: hit-testing, selection, posting and the fixed capacity.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/button_set.h"
#include "platform/headless.h"
#include "platform/win_user.h"

namespace {

// Exercises the hot-spot list against an owner window on the headless platform. The window
// procedure copies each WM_COMMAND it receives into one static vector, which it can reach without
// the fixture. The fixture empties that vector and builds a new owner and set before each test.
// Clicks only queue their commands, so a test must run the pump before it reads the vector for
// them.
std::vector<MSG>& Commands() {
  static std::vector<MSG> commands;
  return commands;
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) Commands().push_back(MSG{hwnd, msg, wparam, lparam, 0, {}});
  // A nonzero return tells Windows the background is handled; the class registers no brush to
  // erase with.
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class ButtonSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    Commands().clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "SET OWNER";
    ASSERT_NE(RegisterClassA(&wc), 0);
    owner_ = CreateWindowExA(0, "SET OWNER", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(owner_, nullptr);
    // The capacity of 5 is what the test of the full set fills exactly.
    ASSERT_EQ(ButtonSet_Create(&set_, 5, owner_), 0);
    // Drains what creating the window queued, so the tests start with an idle queue.
    platform::Headless_RunUntilIdle();
  }
  void TearDown() override {
    ButtonSet_Destroy(&set_);
    platform::Headless_Reset();
  }
  HWND owner_ = nullptr;
  ButtonSet set_;
};

// Right and bottom edges are exclusive: entry 0 covers x 10 to 59 and y 10 to 29, entry 1 covers x
// 40 to 89 and y 15 to 34. The point (45, 20) lies in both and goes to the lower index, while x 90
// is one past entry 1.
TEST_F(ButtonSetTest, TheFirstEntryAddedWinsAnOverlapAndEveryClickPosts) {
  ASSERT_EQ(ButtonSet_Add(&set_, 10, 10, 50, 20, 700, 0, 0, 0), 0);
  ASSERT_EQ(ButtonSet_Add(&set_, 40, 15, 50, 20, 701, 0, 0, 0), 0);
  RECT r{};
  EXPECT_EQ(ButtonSet_HitTest(&set_, POINT{45, 20}, &r), 0);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 30);
  EXPECT_EQ(ButtonSet_HitTest(&set_, POINT{59, 29}, nullptr), 0);  // last pixel of entry 0
  EXPECT_EQ(ButtonSet_HitTest(&set_, POINT{60, 30}, nullptr), 1);
  EXPECT_EQ(ButtonSet_HitTest(&set_, POINT{90, 20}, nullptr), -1);

  // Neither a hit nor the -1 for no selection gives -2, so a value left unwritten would show.
  int index = -2, previous = -2;
  ASSERT_EQ(ButtonSet_Click(&set_, POINT{45, 20}, owner_, &index, &previous), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(previous, -1);
  ASSERT_EQ(ButtonSet_Click(&set_, POINT{45, 20}, owner_, &index, &previous), 0);
  EXPECT_EQ(previous, 0);  // already selected: posted again all the same
  ASSERT_EQ(ButtonSet_Click(&set_, POINT{85, 30}, owner_, &index, &previous), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(previous, 0);
  // Posted, not sent: nothing arrives before the pump runs.
  EXPECT_TRUE(Commands().empty());
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(Commands().size(), 3u);
  EXPECT_EQ(Commands()[0].wParam, 700u);
  EXPECT_EQ(Commands()[1].wParam, 700u);
  EXPECT_EQ(Commands()[2].wParam, 701u);
  EXPECT_EQ(Commands()[2].lParam, reinterpret_cast<LPARAM>(owner_));
}

TEST_F(ButtonSetTest, DisabledEntriesAndEmptySpaceChangeNothing) {
  ASSERT_EQ(ButtonSet_Add(&set_, 0, 0, 10, 10, 700, kButtonSetDisabled, 0, 0), 0);
  // Index 3 has no entry behind it; it serves as a mark that a refused click must leave alone.
  ButtonSet_Select(&set_, 3, nullptr);
  int index = -2;
  EXPECT_EQ(ButtonSet_Click(&set_, POINT{5, 5}, owner_, &index, nullptr), -1);
  EXPECT_EQ(ButtonSet_Click(&set_, POINT{50, 50}, owner_, &index, nullptr), -1);
  EXPECT_EQ(index, -2);
  int selected = 0;
  ButtonSet_GetSelected(&set_, &selected);
  EXPECT_EQ(selected, 3);
  platform::Headless_RunUntilIdle();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ButtonSetTest, RemoveShiftsClearsTheOldLastSlotAndKeepsTheSelection) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(ButtonSet_Add(&set_, i * 20, 0, 10, 10, 700 + i, 0, i, -i), 0);
  ButtonSet_Select(&set_, 2, nullptr);
  // Command 702 at x 40 moves from slot 2 to slot 1, and slot 2 is zeroed. The selection is a
  // plain index that does not follow its entry, so it stays 2 with a count of 2.
  ASSERT_EQ(ButtonSet_Remove(&set_, 1), 0);
  int count = 0;
  ButtonSet_GetCount(&set_, &count);
  EXPECT_EQ(count, 2);
  ButtonSetEntry e;
  ButtonSet_GetEntry(&set_, 1, &e);
  EXPECT_EQ(e.command, 702);
  EXPECT_EQ(e.x, 40);
  ButtonSet_GetEntry(&set_, 2, &e);
  EXPECT_EQ(e.command, 0);
  EXPECT_EQ(e.width, 0);
  int selected = 0;
  ButtonSet_GetSelected(&set_, &selected);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(ButtonSet_Remove(&set_, 2), -1);
}

TEST_F(ButtonSetTest, ASetNeverGrowsAndANullSetIsRefused) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ButtonSet_Add(&set_, 0, 0, 1, 1, 1, 0, 0, 0), 0);
  EXPECT_EQ(ButtonSet_Add(&set_, 0, 0, 1, 1, 1, 0, 0, 0), -1);

  EXPECT_EQ(ButtonSet_HitTest(nullptr, POINT{0, 0}, nullptr), -1);
  EXPECT_EQ(ButtonSet_Click(nullptr, POINT{0, 0}, owner_, nullptr, nullptr), -1);
  // Emptied here so that the size of 1 below counts Paint's box alone.
  platform::Headless_ClearMessageBoxLog();
  EXPECT_EQ(ButtonSet_Paint(nullptr, nullptr, nullptr, nullptr), -1);
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, "ERR");
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].caption, "ERR1");
}

TEST_F(ButtonSetTest, PaintVisitsEntriesInOrderMarkingTheSelectedOne) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(ButtonSet_Add(&set_, 0, 0, 1, 1, 1, 0, 0, 0), 0);
  ButtonSet_Select(&set_, 1, nullptr);
  std::vector<std::pair<int, int>> calls;
  // The lambda captures nothing and gets the vector through the extra pointer; it draws nothing,
  // so a null device context will do.
  ButtonSet_Paint(nullptr, &set_, &calls, [](HDC, int i, int selected, const ButtonSetEntry&, void* extra) {
    static_cast<std::vector<std::pair<int, int>>*>(extra)->push_back({i, selected});
  });
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}}));
}

}  // namespace
