// The player list grid as a window: geometry, rows, the state copy, and the
// mouse (selection, drag and drop, sorting, the bars) driven headless.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "data/records.h"
#include "media/memory.h"
#include "media/random.h"
#include "tests/app/app_test_util.h"

namespace {

using platform::Headless_RunUntilIdle;

// One message as an owner window received it. For WM_COMMAND the tests read the notification code
// from the high word of `wparam` and the control id from the low word; for PVM_CELLCLICK the high
// word is the column position instead.
struct Seen {
  HWND to;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// The log lives in a function static because OwnerProc is a free function and has no fixture to
// write to. It therefore outlives a test: SetUp clears it, and so do Make and several tests, to
// drop the messages of their own preparation.
std::vector<Seen>& Seen_() {
  static std::vector<Seen> log;
  return log;
}
// A hook to run inside the owner's handling of PVM_CELLCLICK; empty means the owner just records.
// It is static too, so SetUp and TearDown both reset it, or a lambda from one test would run in
// the next.
std::function<void(HWND grid)>& OnCellClick() {
  static std::function<void(HWND)> hook;
  return hook;
}

// The grids' owners: they record the grid's notifications and may change
// the grid's state while a press is being handled.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case PVM_CELLCLICK:
      Seen_().push_back({hwnd, msg, wparam, lparam});
      // The cell click carries the grid's handle in `lparam`. The hook runs before this message
      // returns, so a state it sets is in place when the grid goes on with the press.
      if (OnCellClick()) OnCellClick()(reinterpret_cast<HWND>(lparam));
      return 0;
    case PVM_CELLHOVER:
    case WM_COMMAND:
      Seen_().push_back({hwnd, msg, wparam, lparam});
      return 0;
    // Non-zero claims the background as erased; the owner classes have no brush, and what the
    // owner looks like does not matter here.
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// Player records 0..n-1 with distinct uniform numbers and a games-pitched
// count on every other one.
std::vector<PlayerRecord> Players(int n) {
  std::vector<PlayerRecord> p(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    PlayerRecord& r = p[static_cast<std::size_t>(i)];
    // The uniform number sits in the top five bits of the 16-bit field at offset 5: record 0
    // stores 1 << 11 = 2048, record 15 stores 16 << 11 = 32768, which still fits. Both values
    // repeat after 16 records, so record 16 equals record 0.
    Rec_SetU16(r, 5, static_cast<U16>(((i % 16) + 1) << 11));
    Rec_SetU8(r, 228, static_cast<U8>(i % 16));  // control
  }
  return p;
}

// Gives each test a 900 x 460 owner window at the screen origin and twelve player records. With
// the owner at (0, 0), the owner's client points and the screen points given to the headless mouse
// are the same numbers.
class PvlistTest : public app_test::ShellTest {
 protected:
  void SetUp() override {
    app_test::ShellTest::SetUp();
    Seen_().clear();
    OnCellClick() = nullptr;
    // The window classes must exist before the first grid is made. Note the differing results: the
    // icon window and scroll bar registrations give non-zero on success, Pvlist_Register gives 0.
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ZRN TEST OWNER";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // This class differs from the owner's by name alone and shares OwnerProc, so a drop posted to
    // such a window would show up in the log.
    wc.lpszClassName = "OTHER PROGRAM";
    ASSERT_NE(RegisterClassA(&wc), 0);
    owner_ = CreateWindowExA(0, "ZRN TEST OWNER", "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 460, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    players_ = Players(12);
  }
  void TearDown() override {
    OnCellClick() = nullptr;
    // Switches the allocation failures off again, in case an assertion left a test between arming
    // them and its own reset. It has to happen before the windows and the shell are torn down.
    Mem_FailAllocationAfter(-1);
    if (IsWindow(owner_)) DestroyWindow(owner_);
    app_test::ShellTest::TearDown();
  }

  // Makes a grid with the five columns 0, 71, 2, 3 and 4, the first three frozen, and the first
  // `rows` records of `players_`, so `rows` must not exceed that vector's size. The grid is a
  // child of `owner_` and goes with it unless a test destroys it sooner.
  HWND Make(std::uint32_t style, int rows, int x = 0, int y = 0, int w = 400, int h = 200, int id = 7,
            int set = PVLIST_SET_PLAYERS) {
    HWND g = nullptr;
    // The 68 is the header's capacity in columns; RowsColumnsAndTheirEdges passes 2 in the same
    // place and has its third column refused.
    EXPECT_EQ(Pvlist_Create(&g, WS_CHILD | WS_VISIBLE, style, x, y, w, h, owner_, id, set, 68, owner_), 0);
    for (int c : {0, 71, 2, 3, 4}) Pvlist_AddColumn(g, c, 0);
    Pvlist_SetFrozenColumns(g, 3);
    for (int i = 0; i < rows; ++i) Pvlist_AddRow(g, &players_[static_cast<std::size_t>(i)], sizeof(PlayerRecord));
    Pvlist_Relayout(g, 1);
    Headless_RunUntilIdle();
    // Clears the whole log after the queue has run dry, so counts start from zero. Making a second
    // grid also drops what the first one had reported.
    Seen_().clear();
    return g;
  }
  // The record is a copy, but its `rows` and bar handles still refer to what the grid owns. Take a
  // new one after adding or removing rows; an old copy may point to a freed array.
  static PvlistState State(HWND g) {
    PvlistState s;
    EXPECT_EQ(Pvlist_GetState(g, &s), 0);
    return s;
  }
  // Collects the selected rows from the row flags rather than from `selectionCount`, which lets
  // tests check the count against an independent source.
  static std::set<int> Selected(HWND g) {
    std::set<int> out;
    const PvlistState s = State(g);
    for (int i = 0; i < s.rowCount; ++i) {
      if (s.rows[i].flags & PVF_SELECTED) out.insert(i);
    }
    return out;
  }
  // Client point of a row of a grid placed at (gx, gy) in the owner.
  static POINT RowPoint(int row, int gx = 0, int gy = 0) { return POINT{gx + 15, gy + 31 + 20 * row + 10}; }
  // Moves to the row, then presses. `row` counts visible places: RowPoint puts row 2 of a grid at
  // the origin at (15, 31 + 40 + 10) = (15, 81), which is another row once the grid is scrolled.
  // The modifier keys are held around the button press alone and are up again before the queue is
  // emptied.
  static void Press(int row, int keys = 0, int gx = 0, int gy = 0, int button = 0) {
    if (keys & MK_CONTROL) platform::Headless_KeyDown(VK_CONTROL);
    if (keys & MK_SHIFT) platform::Headless_KeyDown(VK_SHIFT);
    const POINT p = RowPoint(row, gx, gy);
    platform::Headless_MouseMove(p.x, p.y);
    platform::Headless_MouseDown(p.x, p.y, button);
    if (keys & MK_CONTROL) platform::Headless_KeyUp(VK_CONTROL);
    if (keys & MK_SHIFT) platform::Headless_KeyUp(VK_SHIFT);
    Headless_RunUntilIdle();
  }
  // Releases without moving the mouse first, so a release at another place than the press tests a
  // drop that had no move message before it.
  static void Release(int row, int gx = 0, int gy = 0) {
    const POINT p = RowPoint(row, gx, gy);
    platform::Headless_MouseUp(p.x, p.y);
    Headless_RunUntilIdle();
  }
  static void Click(int row, int keys = 0) {
    Press(row, keys);
    Release(row);
  }
  // Copies the matching notifications in order of arrival, so the result stays valid when the log
  // is cleared afterwards.
  static std::vector<Seen> Commands(WORD code) {
    std::vector<Seen> out;
    for (const Seen& s : Seen_()) {
      if (s.msg == WM_COMMAND && HIWORD(s.wparam) == code) out.push_back(s);
    }
    return out;
  }
  static int Count(UINT msg) {
    int n = 0;
    for (const Seen& s : Seen_()) n += s.msg == msg;
    return n;
  }

  HWND owner_ = nullptr;
  // The grids keep the addresses of these records as their rows' sources. Do not resize or replace
  // the vector while a grid holds rows from it; the tests that need other records assign them
  // before making a grid.
  std::vector<PlayerRecord> players_;
};

TEST_F(PvlistTest, GeometryOfAMarginedGridWithAVerticalBar) {
  HWND g = Make(0x1a01, 12);
  const PvlistState s = State(g);
  EXPECT_EQ(s.area.left, 5);
  EXPECT_EQ(s.area.top, 31);
  // The right edge is 400 less a margin of 5 and a bar of 16. The height is 196 - 31 = 165, which
  // holds eight whole rows of 20, hence a page of 8 and a range of 12 - 8 = 4 below.
  EXPECT_EQ(s.area.right, 379);
  EXPECT_EQ(s.area.bottom, 196);
  EXPECT_EQ(s.header.entries[0].y, 10);
  EXPECT_EQ(s.header.entries[3].x, 5 + 32 + 88 + 40);
  ASSERT_NE(s.vBar, nullptr);
  // The five columns take 278 pixels and the area is 374 wide, so no horizontal bar is needed.
  EXPECT_EQ(s.hBar, nullptr);
  int lo = -1, hi = -1, page = -1;
  ScBar_GetRange(s.vBar, &lo, &hi);
  ScBar_GetPage(s.vBar, &page);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 4);
  EXPECT_EQ(page, 8);
  // Ids 1 and 71 never sort; the others keep their flag.
  Pvlist_AddColumn(g, 1, 0);
  // The new column 1 lands at position 5 and column 71 is at position 1. A set bit 0 marks a
  // header cell that does not sort.
  const PvlistState t = State(g);
  EXPECT_EQ(t.header.entries[1].flags & 1, 1u);
  EXPECT_EQ(t.header.entries[5].flags & 1, 1u);
  EXPECT_EQ(t.header.entries[0].flags & 1, 0u);
}

TEST_F(PvlistTest, FittingGridsFollowTheirRows) {
  HWND g = Make(PVS_FIT4, 3);
  RECT c{};
  GetClientRect(g, &c);
  // Without margins the window is exactly its content: 278 for the columns and 3 x 20 for the
  // rows.
  EXPECT_EQ(c.right, 278);
  EXPECT_EQ(c.bottom, 60);
  for (int i = 3; i < 6; ++i) Pvlist_AddRow(g, &players_[static_cast<std::size_t>(i)], sizeof(PlayerRecord));
  Headless_RunUntilIdle();
  GetClientRect(g, &c);
  // Six rows exceed the four this style shows, so the height stops at 4 x 20 = 80 and a bar adds
  // 16 to the width: 278 + 16 = 294.
  EXPECT_EQ(c.right, 294);
  EXPECT_EQ(c.bottom, 80);
  EXPECT_NE(State(g).vBar, nullptr);
}

TEST_F(PvlistTest, RowsColumnsAndTheirEdges) {
  HWND g = nullptr;
  ASSERT_EQ(Pvlist_Create(&g, WS_CHILD, 0x1005, 0, 0, 300, 200, owner_, 9, 0, 2, owner_), 0);
  EXPECT_EQ(Pvlist_AddColumn(g, 0, 0), 0);
  EXPECT_EQ(Pvlist_AddColumn(g, 2, 0), 0);
  EXPECT_EQ(Pvlist_AddColumn(g, 3, 0), -1);  // the header is full
  int n = 0;
  Pvlist_GetColumnCount(g, &n);
  EXPECT_EQ(n, 2);

  int row = 99;
  EXPECT_EQ(Pvlist_GetSelectedRow(g, &row), -1);  // no rows
  EXPECT_EQ(row, -1);
  ASSERT_EQ(Pvlist_AddRow(g, &players_[0], sizeof(PlayerRecord)), 0);
  ASSERT_EQ(Pvlist_AddRow(g, &players_[1], sizeof(PlayerRecord)), 0);
  PvlistRow r;
  EXPECT_EQ(Pvlist_GetRow(g, 2, &r), -1);
  // The result tells the two empty cases apart: -1 when there are no rows, 0 when there are rows
  // but none is selected. The row is -1 in both.
  EXPECT_EQ(Pvlist_GetSelectedRow(g, &row), 0);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(Pvlist_RemoveRow(g, 2), -1);

  // Pvlist_SetRow takes the source and the flags, never the copy.
  ASSERT_EQ(Pvlist_GetRow(g, 1, &r), 0);
  void* own_copy = r.copy;
  // A record with a null copy and a false size of 3. The grid must keep its own buffer and the
  // true size, or the next reload would copy to the wrong place or the wrong length.
  PvlistRow bad{&players_[5], nullptr, 3, PVF_SELECTED};
  EXPECT_EQ(Pvlist_SetRow(g, 1, &bad), 0);
  ASSERT_EQ(Pvlist_GetRow(g, 1, &r), 0);
  EXPECT_EQ(r.copy, own_copy);
  EXPECT_EQ(r.size, static_cast<int>(sizeof(PlayerRecord)));
  EXPECT_EQ(r.source, &players_[5]);
  // Setting PVF_SELECTED through the row also updates the count and the anchor, as a press would.
  EXPECT_EQ(State(g).selectionCount, 1);
  EXPECT_EQ(State(g).anchorRow, 1);

  // A reload copies the sources again.
  Rec_SetU8(players_[5], 228, 13);
  Pvlist_ReloadRows(g, 0);
  ASSERT_EQ(Pvlist_GetRow(g, 1, &r), 0);
  EXPECT_EQ(Rec_U8(*static_cast<const PlayerRecord*>(r.copy), 228), 13);

  int found = -1;
  // The search goes by the source's address, which is now record 5 at row 1.
  Pvlist_FindRow(g, &players_[5], &found);
  EXPECT_EQ(found, 1);

  // The last removal frees the rows; the next add makes them anew.
  EXPECT_EQ(Pvlist_RemoveRow(g, 1), 0);
  EXPECT_EQ(State(g).anchorRow, -1);
  EXPECT_EQ(Pvlist_RemoveRow(g, 0), 0);
  EXPECT_EQ(State(g).rows, nullptr);
  EXPECT_EQ(Pvlist_SortRows(g, 0), -1);
  EXPECT_EQ(Pvlist_AddRow(g, &players_[2], sizeof(PlayerRecord)), 0);
  EXPECT_NE(State(g).rows, nullptr);

  // No grid behind a window: -1 everywhere.
  EXPECT_EQ(Pvlist_AddColumn(owner_, 0, 0), -1);
  EXPECT_EQ(Pvlist_GetRowCount(owner_, &n), -1);
}

// Mem_FailAllocationAfter(0) makes the next allocation fail and -1 ends that. An empty grid
// allocates its row array first, while a grid that has rows goes straight to the row's copy, so
// the same setting reaches a different step in each half.
TEST_F(PvlistTest, FailedAllocationsLeaveTheRowsAsTheyWere) {
  HWND g = Make(0x1005, 0);
  // The row array: a message box and -1.
  platform::Headless_ClearMessageBoxLog();
  Mem_FailAllocationAfter(0);
  EXPECT_EQ(Pvlist_AddRow(g, &players_[0], sizeof(PlayerRecord)), -1);
  Mem_FailAllocationAfter(-1);
  EXPECT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(State(g).rowCount, 0);
  EXPECT_EQ(State(g).rows, nullptr);
  // The row's copy: -1 without a message.
  ASSERT_EQ(Pvlist_AddRow(g, &players_[0], sizeof(PlayerRecord)), 0);
  platform::Headless_ClearMessageBoxLog();
  Mem_FailAllocationAfter(0);
  EXPECT_EQ(Pvlist_AddRow(g, &players_[1], sizeof(PlayerRecord)), -1);
  Mem_FailAllocationAfter(-1);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  EXPECT_EQ(State(g).rowCount, 1);
}

TEST_F(PvlistTest, SetStateTakesOnlyWhatScreensMayChange) {
  HWND g = Make(0x1a01, 12);
  // Taken while the grid has twelve rows and a bar. Removing the rows frees the array and destroys
  // the bar, which leaves this copy with dead pointers that Pvlist_SetState must not take over.
  PvlistState stale = State(g);
  // From the last row up, so that the indices still to come stay valid.
  for (int i = 11; i >= 0; --i) Pvlist_RemoveRow(g, i);
  Headless_RunUntilIdle();
  ASSERT_EQ(State(g).rows, nullptr);
  ASSERT_EQ(State(g).vBar, nullptr);
  stale.selectRule = PVH_COLUMN;
  stale.selectFirst = 4;
  stale.keepSelection = 1;
  ASSERT_EQ(Pvlist_SetState(g, &stale), 0);
  const PvlistState now = State(g);
  EXPECT_EQ(now.rows, nullptr);  // not the freed array
  EXPECT_EQ(now.rowCount, 0);
  EXPECT_EQ(now.vBar, nullptr);
  EXPECT_EQ(now.selectRule, PVH_COLUMN);
  EXPECT_EQ(now.selectFirst, 4);
  EXPECT_EQ(now.keepSelection, 1);
  // Adding rows again shows that the grid works on its own array and count, not on those of the
  // stale record.
  for (int i = 0; i < 3; ++i) Pvlist_AddRow(g, &players_[static_cast<std::size_t>(i)], sizeof(PlayerRecord));
  EXPECT_EQ(State(g).rowCount, 3);
}

// The selection by presses, as the owner sees it.
TEST_F(PvlistTest, SelectionByPresses) {
  struct Step {
    char op;  // p press, r release, c click (press and release)
    int row;
    int keys;
  };
  // A case is played on a fresh grid of eight rows. In the cases below 0x2e01 is a style with
  // multiple selection and 0x1201 one with single selection.
  struct Case {
    const char* what;
    std::uint32_t style;
    std::vector<Step> steps;
    std::set<int> selected;
    int anchor;
    int clicks;  // PVN_CLICK posted
  };
  // The anchor can outlive the selection: in the first case row 1 is deselected and nothing is
  // selected, yet the anchor stays 1. PVN_CLICK belongs to the press, not the release: three
  // control clicks and a bare press give 4, the same as four full clicks.
  const Case cases[] = {
      {"a control press on the only selected row deselects it", 0x2e01,
       {{'c', 1, 0}, {'c', 1, MK_CONTROL}}, {}, 1, 2},
      {"a shift press without an anchor selects the row alone", 0x2e01, {{'c', 3, MK_SHIFT}}, {3}, 3, 1},
      {"a shift press selects from the anchor", 0x2e01, {{'c', 1, 0}, {'c', 4, MK_SHIFT}}, {1, 2, 3, 4}, 1, 2},
      {"a plain press keeps a multiple selection until release", 0x2e01,
       {{'c', 0, MK_CONTROL}, {'c', 2, MK_CONTROL}, {'c', 3, MK_CONTROL}, {'p', 2, 0}}, {0, 2, 3}, 2, 4},
      {"releasing without a drag leaves the pressed row", 0x2e01,
       {{'c', 0, MK_CONTROL}, {'c', 2, MK_CONTROL}, {'c', 3, MK_CONTROL}, {'c', 2, 0}}, {2}, 2, 4},
      {"a plain press moves a single selection", 0x1201, {{'c', 1, 0}, {'c', 5, 0}}, {5}, 5, 2},
      {"single selection ignores the control key", 0x1201, {{'c', 1, 0}, {'c', 2, MK_CONTROL}}, {2}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND g = Make(c.style, 8);
    for (const Step& s : c.steps) {
      if (s.op == 'p' || s.op == 'c') Press(s.row, s.keys);
      if (s.op == 'r' || s.op == 'c') Release(s.row);
    }
    EXPECT_EQ(Selected(g), c.selected);
    EXPECT_EQ(State(g).anchorRow, c.anchor);
    EXPECT_EQ(State(g).selectionCount, static_cast<int>(Selected(g).size()));
    EXPECT_EQ(static_cast<int>(Commands(PVN_CLICK).size()), c.clicks);
    // A press sends one PVM_CELLCLICK, whatever it does to the selection.
    EXPECT_EQ(Count(PVM_CELLCLICK), static_cast<int>(c.steps.size()) - (c.steps.back().op == 'r' ? 1 : 0));
    // A case may end with the button still down, so the grid is destroyed in the middle of a press
    // and the next case starts from a new one.
    DestroyWindow(g);
    Seen_().clear();
  }
}

TEST_F(PvlistTest, TheOwnerDecidesDuringTheCellClick) {
  // Single selection: keepSelection set by the owner keeps the old row.
  HWND g = Make(0x1201, 8);
  Click(1);
  // Pvlist_SetState takes a whole record, so the hook reads the present one and changes a single
  // field. Row 1 was selected before the hook was set, which is why it is the row that remains
  // beside 4.
  OnCellClick() = [](HWND grid) {
    PvlistState s;
    Pvlist_GetState(grid, &s);
    s.keepSelection = 1;
    Pvlist_SetState(grid, &s);
  };
  Click(4);
  EXPECT_EQ(Selected(g), (std::set<int>{1, 4}));
  DestroyWindow(g);

  // The select rule off: the cell click is sent, nothing else happens.
  Seen_().clear();
  g = Make(0x1201, 8);
  OnCellClick() = [](HWND grid) {
    PvlistState s;
    Pvlist_GetState(grid, &s);
    s.selectRule = PVH_OFF;
    Pvlist_SetState(grid, &s);
  };
  Click(3);
  EXPECT_TRUE(Selected(g).empty());
  EXPECT_EQ(Count(PVM_CELLCLICK), 1);
  EXPECT_TRUE(Commands(PVN_CLICK).empty());
  // The column position under the press travels in the high word.
  for (const Seen& s : Seen_()) {
    if (s.msg == PVM_CELLCLICK) {
      // 7 is the grid's control id. The press is at x = 15, inside the first column (5 to 37), so
      // the position is 0.
      EXPECT_EQ(LOWORD(s.wparam), 7);
      EXPECT_EQ(HIWORD(s.wparam), 0);
      EXPECT_EQ(s.lparam, reinterpret_cast<LPARAM>(g));
    }
  }
}

TEST_F(PvlistTest, HoverMovesTheCursorRow) {
  HWND g = Make(0x1a01, 8);
  const POINT p = RowPoint(2);
  platform::Headless_MouseMove(p.x, p.y);
  Headless_RunUntilIdle();
  platform::Headless_MouseMove(p.x + 100, p.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(State(g).cursorRow, 2);
  // Both moves were over row 2: hovering is reported for a move within the same row too, not just
  // on a change of row.
  EXPECT_EQ(Count(PVM_CELLHOVER), 2);
  EXPECT_EQ(Commands(PVN_HOVER).size(), 2u);
  // Off the rows the cursor row stays.
  platform::Headless_MouseMove(300, 5);
  Headless_RunUntilIdle();
  EXPECT_EQ(State(g).cursorRow, 2);
}

TEST_F(PvlistTest, DraggingSelectedRowsMovesThemIntoADropTarget) {
  HWND a = Make(0x2e01 | PVS_DRAG, 8, 0, 0, 400, 200, 7);
  HWND b = Make(0x2e01 | PVS_DROPTARGET, 2, 450, 0, 400, 200, 8);
  Click(1, MK_CONTROL);
  Click(4, MK_CONTROL);
  Seen_().clear();
  // A plain press on a row of a multiple selection keeps the selection until release, so rows 1
  // and 4 travel together.
  Press(4);
  const POINT to = RowPoint(0, 450, 0);
  // The first move, to x = 365, is still over the source; the second enters the target at x = 465.
  platform::Headless_MouseMove(to.x - 100, to.y);
  platform::Headless_MouseMove(to.x, to.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(PvlistDragActive, 1);
  EXPECT_EQ(State(a).dragging, 1);
  platform::Headless_MouseUp(to.x, to.y);
  Headless_RunUntilIdle();
  EXPECT_EQ(PvlistDragActive, 0);
  int n = 0;
  Pvlist_GetRowCount(a, &n);
  EXPECT_EQ(n, 6);
  Pvlist_GetRowCount(b, &n);
  ASSERT_EQ(n, 4);
  PvlistRow r;
  // The rows are appended in their old order, after the two the target had, although the release
  // was over its row 0. Record 1 is now in the target twice; equal sources are not refused.
  Pvlist_GetRow(b, 2, &r);
  EXPECT_EQ(r.source, &players_[1]);
  Pvlist_GetRow(b, 3, &r);
  EXPECT_EQ(r.source, &players_[4]);
  const std::vector<Seen> drops = Commands(PVN_DROP);
  ASSERT_EQ(drops.size(), 1u);
  // The low word names the grid the rows came from, `lparam` the grid that received them.
  EXPECT_EQ(LOWORD(drops[0].wparam), 7);
  EXPECT_EQ(drops[0].lparam, reinterpret_cast<LPARAM>(b));
  // Every index the source keeps names a row or nobody.
  const PvlistState s = State(a);
  EXPECT_LT(s.anchorRow, s.rowCount);
  EXPECT_EQ(s.selectionCount, 0);
}

TEST_F(PvlistTest, DropsThatAreRefusedOrOnlyReported) {
  // Manager rows never move into a player grid.
  std::vector<unsigned char> managers(58 * 3, 0);
  HWND m = nullptr;
  ASSERT_EQ(Pvlist_Create(&m, WS_CHILD | WS_VISIBLE, 0x2e01 | PVS_DRAG, 0, 0, 400, 200, owner_, 5, 2, 8, owner_), 0);
  for (int c : {0, 3, 2}) Pvlist_AddColumn(m, c, 0);
  for (int i = 0; i < 3; ++i) Pvlist_AddRow(m, &managers[58 * static_cast<std::size_t>(i)], 58);
  HWND p = Make(0x2e01 | PVS_DROPTARGET, 2, 450, 0, 400, 200, 8);
  Click(0);
  Seen_().clear();
  Press(0);
  Release(0, 450, 0);
  int n = 0;
  Pvlist_GetRowCount(m, &n);
  EXPECT_EQ(n, 3);
  Pvlist_GetRowCount(p, &n);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(Commands(PVN_DROP).empty());
  DestroyWindow(m);
  DestroyWindow(p);

  // A drop-notify grid tells its owner; the rows stay.
  HWND a = Make(0x2e01 | PVS_DRAG, 4, 0, 0, 400, 200, 7);
  HWND b = Make(0x2e01 | PVS_DROPNOTIFY, 2, 450, 0, 400, 200, 8);
  Click(2);
  Seen_().clear();
  Press(2);
  Release(1, 450, 0);
  std::vector<Seen> drops = Commands(PVN_DROP);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(LOWORD(drops[0].wparam), 7);
  // Here `lparam` is the source grid, unlike the drop into a PVS_DROPTARGET grid, where it is the
  // target.
  EXPECT_EQ(drops[0].lparam, reinterpret_cast<LPARAM>(a));
  Pvlist_GetRowCount(b, &n);
  EXPECT_EQ(n, 2);

  // A release over a program window that is no grid: reported to it.
  Seen_().clear();
  Press(2);
  // (420, 300) is inside the owner but beside and below both grids: the first ends at x = 400, the
  // second starts at 450, and both end at y = 200.
  platform::Headless_MouseUp(420, 300);
  Headless_RunUntilIdle();
  drops = Commands(PVN_DROP);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].to, owner_);

  // A release over a window of another program posts nothing.
  HWND other = CreateWindowExA(0, "OTHER PROGRAM", "", WS_POPUP | WS_VISIBLE, 0, 600, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
  Seen_().clear();
  Press(2);
  // The middle of the other window, which lies below the owner's bottom edge at 460.
  platform::Headless_MouseUp(50, 650);
  Headless_RunUntilIdle();
  EXPECT_TRUE(Commands(PVN_DROP).empty());
  DestroyWindow(other);
}

TEST_F(PvlistTest, SortingByTheHeader) {
  // Rows 0..5: control 0..5; uniform numbers 1..6, row 2 without one; rows
  // 1 and 4 have pitched games and earned runs.
  players_ = Players(6);
  // A uniform number of 0 means the player has none.
  Rec_SetU16(players_[2], 5, 0);
  for (int i : {1, 4}) {
    Rec_SetI32(players_[static_cast<std::size_t>(i)], 281, 3);               // games pitched
    // Record 1 gets 5 - 1 = 4 wins and record 4 gets 5 - 4 = 1, so the two directions give
    // different orders.
    Rec_SetI32(players_[static_cast<std::size_t>(i)], 281 + 5 * 1, 5 - i);    // wins
  }
  HWND g = nullptr;
  // 800 pixels of width keep the five header cells in view, so they can be clicked without
  // scrolling.
  ASSERT_EQ(Pvlist_Create(&g, WS_CHILD | WS_VISIBLE, 0x1a01, 0, 0, 800, 200, owner_, 7, 0, 8, owner_), 0);
  for (int c : {0, 71, 2, 13, 39}) Pvlist_AddColumn(g, c, 0);
  Pvlist_SetFrozenColumns(g, 3);
  for (auto& p : players_) Pvlist_AddRow(g, &p, sizeof p);
  Headless_RunUntilIdle();
  // Turns the source addresses back into record numbers by subtracting the start of `players_`; it
  // holds because the rows' sources are elements of that one vector.
  auto order = [&] {
    std::vector<int> out;
    const PvlistState s = State(g);
    for (int i = 0; i < s.rowCount; ++i) {
      out.push_back(static_cast<int>(static_cast<const PlayerRecord*>(s.rows[i].source) - players_.data()));
    }
    return out;
  };
  auto header = [&](int position) {
    const PvlistState s = State(g);
    const ButtonSetEntry& e = s.header.entries[position];
    platform::Headless_Click(e.x + 5, e.y + 5);
    Headless_RunUntilIdle();
  };
  Click(3);  // selected and cursor: row 3
  header(3);  // control: descending first
  EXPECT_EQ(order(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
  // Record 3 stands third in 5, 4, 3, 2, 1, 0, so its index is 2. The anchor and the cursor follow
  // the record, not the place.
  EXPECT_EQ(State(g).anchorRow, 2);  // the selected row's new place
  EXPECT_EQ(State(g).cursorRow, 2);
  header(3);  // the same cell again: ascending
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  header(0);  // uniform number, ascending: "no number" last
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 4, 5, 2}));
  header(4);  // wins, descending: rows without games last
  // The rows without games keep the order the last sort gave them: 0, 1, 3, 4, 5, 2 without 1 and
  // 4 is 0, 3, 5, 2. The sort must stay stable for this and for the next check.
  EXPECT_EQ(order(), (std::vector<int>{1, 4, 0, 3, 5, 2}));
  header(4);  // ascending: rows without games last as well
  EXPECT_EQ(order(), (std::vector<int>{4, 1, 0, 3, 5, 2}));
  EXPECT_EQ(State(g).header.selected, 4);
  // Names never sort.
  header(1);
  EXPECT_EQ(State(g).header.selected, 4);
  // A column without a sort value keeps the order.
  EXPECT_EQ(Pvlist_SortRows(g, 92), 0);
  EXPECT_EQ(order(), (std::vector<int>{4, 1, 0, 3, 5, 2}));
}

TEST_F(PvlistTest, RowIndicesFollowARemoval) {
  HWND g = Make(0x2e01, 6);
  // One click sets the anchor, the cursor and the pressed row together, so the removals below can
  // check the three at once.
  Click(3);
  PvlistState s = State(g);
  ASSERT_EQ(s.anchorRow, 3);
  ASSERT_EQ(s.cursorRow, 3);
  ASSERT_EQ(s.pressedRow, 3);
  Pvlist_RemoveRow(g, 1);  // above them: they move down with their row
  s = State(g);
  EXPECT_EQ(s.anchorRow, 2);
  EXPECT_EQ(s.cursorRow, 2);
  EXPECT_EQ(s.pressedRow, 2);
  EXPECT_EQ(s.selectionCount, 1);
  Pvlist_RemoveRow(g, 2);  // the row itself: nobody
  s = State(g);
  EXPECT_EQ(s.anchorRow, -1);
  EXPECT_EQ(s.cursorRow, -1);
  EXPECT_EQ(s.pressedRow, -1);
  EXPECT_EQ(s.selectionCount, 0);
}

TEST_F(PvlistTest, TheVerticalBar) {
  // Room for 5 rows (client 100 + 35 of margins), 7 rows: range 0..2.
  HWND g = Make(0x1a01, 7, 0, 0, 400, 135);
  PvlistState s = State(g);
  ASSERT_NE(s.vBar, nullptr);
  int lo = -1, hi = -1;
  ScBar_GetRange(s.vBar, &lo, &hi);
  EXPECT_EQ(hi, 2);
  SendMessageA(g, WM_VSCROLL, MAKEWPARAM(SCBAR_PAGE_DOWN, 0), reinterpret_cast<LPARAM>(s.vBar));
  // A page is five rows, but the range ends at 2, so the step is cut short there.
  EXPECT_EQ(State(g).firstRow, 2);
  int row = -1;
  Pvlist_RowFromPoint(g, RowPoint(0), &row);
  // The first visible place now shows row 2: the lookup adds the scroll position to the place
  // under the point.
  EXPECT_EQ(row, 2);
  SendMessageA(g, WM_VSCROLL, MAKEWPARAM(SCBAR_LINE_UP, 0), reinterpret_cast<LPARAM>(s.vBar));
  EXPECT_EQ(State(g).firstRow, 1);
  // The bar's own down arrow, clicked: one row.
  platform::Headless_Click(400 - 8, 135 - 8);
  Headless_RunUntilIdle();
  EXPECT_EQ(State(g).firstRow, 2);
  Pvlist_ScrollToRow(g, 6);
  EXPECT_EQ(State(g).firstRow, 2);  // (6 div 5) x 5 clamped to the range
  // Removing rows until they fit destroys the bar and goes back to the top.
  Pvlist_RemoveRow(g, 6);
  Pvlist_RemoveRow(g, 5);
  Headless_RunUntilIdle();
  s = State(g);
  // Five rows are left and five fit. The top row must return to 0 with the bar gone, as nothing
  // could scroll it back.
  EXPECT_EQ(s.vBar, nullptr);
  EXPECT_EQ(s.firstRow, 0);
}

TEST_F(PvlistTest, TheHorizontalBarScrollsTheColumnsRightOfTheFrozenOnes) {
  HWND g = Make(0x1a01, 3, 0, 0, 260, 200);
  PvlistState s = State(g);
  ASSERT_NE(s.hBar, nullptr);
  // Content 278, frozen 160, area 250: W = 118, V = 90, range 0..28.
  int lo = -1, hi = -1;
  ScBar_GetRange(s.hBar, &lo, &hi);
  // W = 278 - 160 is what the scrolling columns need, V = 250 - 160 is what is visible of them,
  // and 118 - 90 = 28 is left to scroll.
  EXPECT_EQ(hi, 28);
  SendMessageA(g, WM_HSCROLL, MAKEWPARAM(SCBAR_LINE_DOWN, 0), reinterpret_cast<LPARAM>(s.hBar));
  s = State(g);
  EXPECT_EQ(s.hOffset, 16);
  EXPECT_EQ(s.header.entries[3].x, 5 + 160 - 16);  // the header cell follows
  EXPECT_EQ(s.header.entries[2].x, 5 + 32 + 88);   // a frozen one stays
  // The point is 60 pixels past the frozen edge; with 16 scrolled away it is 76 into the scrolling
  // columns. A lookup has to add the offset there but not over the frozen columns.
  EXPECT_EQ(Pvlist_ColumnAt(s, 5 + 160 + 60), 4);
  SendMessageA(g, WM_HSCROLL, MAKEWPARAM(SCBAR_BOTTOM, 0), reinterpret_cast<LPARAM>(s.hBar));
  EXPECT_EQ(State(g).hOffset, 28);
}

// Presses with modifiers, moves, releases, drags and removals in a random
// order: the selection count and every stored row index stay consistent.
TEST_F(PvlistTest, RandomInputKeepsTheRecordConsistent) {
  players_ = Players(40);
  HWND a = Make(0x2e01 | PVS_DRAG | PVS_DROPTARGET, 30, 0, 0, 400, 200, 7);
  HWND b = Make(0x2e01 | PVS_DRAG | PVS_DROPTARGET, 10, 450, 0, 400, 200, 8);
  // A fixed seed repeats the same sequence of steps, so the step number in a failure message can
  // be found again.
  Rand_Seed(20261214);
  int most_selected = 0;
  for (int step = 0; step < 600; ++step) {
    const int gx = Rand_Range(0, 1) ? 450 : 0;
    // The ranges run 20 past the grids' 400 x 200, so some of the input lands just outside them.
    const int x = gx + Rand_Range(0, 420), y = Rand_Range(0, 220);
    const int keys = Rand_Range(0, 3);
    switch (Rand_Range(0, 6)) {
      case 0:
      case 1:
        if (keys & 1) platform::Headless_KeyDown(VK_CONTROL);
        if (keys & 2) platform::Headless_KeyDown(VK_SHIFT);
        platform::Headless_MouseDown(x, y);
        // Both keys go up whether or not they were pressed, so no modifier leaks into a later
        // step.
        platform::Headless_KeyUp(VK_CONTROL);
        platform::Headless_KeyUp(VK_SHIFT);
        break;
      // Presses and releases are drawn independently. A button can stay down over several steps,
      // which lets rows be added or removed in the middle of a press or a drag.
      case 2: platform::Headless_MouseUp(x, y); break;
      case 3: platform::Headless_MouseMove(x, y); break;
      case 4: platform::Headless_Drag(x, y, Rand_Range(0, 860), Rand_Range(0, 220), 3); break;
      case 5: {
        HWND g = Rand_Range(0, 1) ? a : b;
        int n = 0;
        Pvlist_GetRowCount(g, &n);
        // The check on `n` keeps the range from becoming 0..-1 on an empty grid.
        if (n > 0) Pvlist_RemoveRow(g, Rand_Range(0, n - 1));
        break;
      }
      default: {
        HWND g = Rand_Range(0, 1) ? a : b;
        Pvlist_AddRow(g, &players_[static_cast<std::size_t>(Rand_Range(0, 39))], sizeof(PlayerRecord));
        break;
      }
    }
    // The queue is emptied before checking, so what a step posted has been handled by then.
    Headless_RunUntilIdle();
    for (HWND g : {a, b}) {
      const PvlistState s = State(g);
      ASSERT_EQ(s.selectionCount, static_cast<int>(Selected(g).size())) << "step " << step;
      for (int index : {s.cursorRow, s.anchorRow, s.pressedRow}) {
        // -1 is the one value allowed for nobody; any other index must name a row that exists now.
        ASSERT_TRUE(index == -1 || (index >= 0 && index < s.rowCount)) << "step " << step << " index " << index;
      }
      ASSERT_GE(s.firstRow, 0);
      if (s.selectionCount > most_selected) most_selected = s.selectionCount;
    }
  }
  // The input did reach the grids: multiple selections and drops happened.
  EXPECT_GT(most_selected, 1);
  EXPECT_FALSE(Commands(PVN_DROP).empty());
  // Lets go of a button the last step may have left down, before the fixture destroys the windows.
  platform::Headless_MouseUp(0, 0);
  Headless_RunUntilIdle();
}

}  // namespace
