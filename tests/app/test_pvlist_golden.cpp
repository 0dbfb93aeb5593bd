// The player list grid drawn with the forged art: a player grid scrolled
// over every list column, the school and manager lists, and cell strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/command_enable.h"
#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/pvlist_columns.h"
#include "app/shell/scroll_bar.h"
#include "data/game_state.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "tools/forge/art/art_resources.h"

namespace {

// The list columns of the player lists, in their order.
const int kListColumns[] = {0,  71, 2,  3,  4,  65, 5,  6,  7,  8,  9,  64, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                            21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 43, 44,
                            45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 90, 91, 92};
// The player grid is created with a literal 68, so a column added to or removed from the list has
// to be matched there, and the golden picture changes with it.
static_assert(sizeof kListColumns / sizeof kListColumns[0] == 68);

// Converts the UTF-8 literal to code page 932 and copies at most size bytes over a cleared field.
// A name that fills the field gets no terminator: four double-byte characters take all 8 bytes of
// a family name.
void Name(char* field, int size, const char* utf8) {
  const char* sj = Sj(utf8);
  std::memset(field, 0, static_cast<std::size_t>(size));
  std::memcpy(field, sj, std::min<std::size_t>(std::strlen(sj), static_cast<std::size_t>(size)));
}

// Eight players of varied values, some with statistics.
std::vector<PlayerRecord> Team() {
  const char* const family[8] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村"};
  const char* const given[8] = {"一郎", "健太", "翔", "大輔", "拓也", "亮", "誠", "悠斗"};
  std::vector<PlayerRecord> team(8);
  // Every value is computed from the row number, so the picture is the same on each run while the
  // rows still differ.
  for (int i = 0; i < 8; ++i) {
    PlayerRecord& p = team[static_cast<std::size_t>(i)];
    Name(reinterpret_cast<char*>(&p) + 7, 8, family[i]);
    Name(reinterpret_cast<char*>(&p) + 15, 6, given[i]);
    // Number from bit 11, captain flag in bit 10. Row 5 has no number and row 2 is the captain,
    // which brings both special plates into the picture.
    Rec_SetU16(p, 5, static_cast<U16>(((i == 5 ? 0 : i + 1) << 11) | (i == 2 ? 1 << 10 : 0)));
    Rec_SetU16(p, 79, static_cast<U16>((i % 3) << 2));
    Rec_SetU8(p, 83, static_cast<U8>((i % 9) << 4));
    // Arm, pitching form, batting form and condition share this word at bits 6, 7, 9 and 12. The
    // remainders keep each value inside its own bits; row 3 gets 1, 3, 3 and 3.
    Rec_SetU16(p, 84, static_cast<U16>((i & 1) << 6 | ((i % 4) << 7) | ((i % 7) << 9) | ((i % 7) << 12)));
    Rec_SetU16(p, 93, static_cast<U16>(300 + 90 * i));
    // Passes 999 from row 5 on (500 + 600 = 1100), so the capped figure is drawn as well.
    Rec_SetU16(p, 95, static_cast<U16>(500 + 120 * i));
    Rec_SetU16(p, 99, static_cast<U16>(3 + i));
    Rec_SetU8(p, 109, static_cast<U8>(30 * i));
    // The teamwork byte one line down runs from 0 to 245 in steps of 35, which reaches all five of
    // its grades.
    Rec_SetU8(p, 110, static_cast<U8>(35 * i));
    Rec_SetU8(p, 111, static_cast<U8>(255 - 30 * i));
    Rec_SetU8(p, 113, static_cast<U8>(20 + 28 * i));
    Rec_SetU8(p, 114, static_cast<U8>(40 + 25 * i));
    Rec_SetU16(p, 115, static_cast<U16>(37 * i));
    for (int k = 0; k < 5; ++k) Rec_SetU8(p, 122 + static_cast<std::size_t>(k), static_cast<U8>((i + k) % 3));
    for (int k = 0; k < 6; ++k) {
      // The first i % 4 slots hold a skill, the last one holds -1 and the rest are 0. Row 3 gets
      // 4, 11, 18, 0, 0, -1, while rows 0 and 4 have no skill at all.
      Rec_SetI16(p, 127 + 2 * static_cast<std::size_t>(k), static_cast<I16>(k < i % 4 ? 1 + 7 * k + i : (k == 5 ? -1 : 0)));
    }
    // Gives 2, 7, 12, 3, 8, 13, 4, 9 down the rows, so no two players share an ability value.
    const U8 v = static_cast<U8>(2 + (i * 5) % 14);
    for (std::size_t off : {141u, 144u, 157u, 160u, 164u, 228u, 231u}) Rec_SetU8(p, off, v);
    Rec_SetU16(p, 152, v);
    for (int k = 0; k < 9; ++k) Rec_SetU8(p, 202 + static_cast<std::size_t>(k), static_cast<U8>((i + 2 * k) % 16));
    Rec_SetU8(p, 234, static_cast<U8>(i + 4));
    for (int k = 0; k < 6; ++k) Rec_SetU8(p, 242 + static_cast<std::size_t>(k), static_cast<U8>((i + k) % 8));
    // Odd rows keep zero pitching counters and so draw the no-value mark in those columns.
    if (i % 2 == 0) {  // pitching records
      const int counts[15] = {12, 5, 3, 2, 1, 250, 60, 4, 20, 3, 80, 25, 21, 0, 0};
      // Counters are 5 bytes apart but 4 bytes wide. The index into counts is the counter number,
      // so row 0 has 250 outs, shown as 83 innings and 1 out.
      for (int c = 0; c < 15; ++c) Rec_SetI32(p, 281 + 5 * static_cast<std::size_t>(c), counts[c] + i);
    }
    // Row 3 is skipped here and is odd as well, so it has neither kind of statistics. Batting
    // counters follow the pitching ones, from counter 15 on.
    if (i != 3) {  // batting records
      const int counts[22] = {30, 100, 30, 33, 9, 0, 0, 20, 5, 2, 3, 18, 15, 17, 4, 2, 1, 6, 3, 1, 8, 3};
      for (int c = 0; c < 22; ++c) Rec_SetI32(p, 281 + 5 * static_cast<std::size_t>(15 + c), counts[c] + i);
    }
  }
  return team;
}

class PvlistGolden : public ::testing::Test {
 protected:
  // Global state is reset first, then the window classes are registered and the pictures loaded,
  // because the grids created in the tests need both. A failed ASSERT ends SetUp early, but
  // TearDown still runs.
  void SetUp() override {
    platform::Headless_Reset();
    Game_Reset();
    GamePalette_Reset();
    ArtResources_Register();
    ActiveMatchKind = 0;
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_NE(ScBar_Register(nullptr), 0);
    ASSERT_EQ(Pvlist_Register(), 0);
    for (int i = 0; i < PVP_COUNT; ++i) {
      ASSERT_EQ(Pict_Load(pictures_[i], PvlistBoundPictureNames[i], nullptr), 0) << PvlistBoundPictureNames[i];
      // The global set only points at the fixture's pictures; the fixture owns them and must clear
      // these pointers before freeing.
      PvlistPicts.pictures[i] = &pictures_[i];
    }
    ASSERT_EQ(Pict_Load(glyphs_, "system\\SSFN1_B.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(escapes_, "system\\SSFN2_B.V12", nullptr), 0);
    TextPicts.glyphs_black = &glyphs_;
    TextPicts.escapes_black = &escapes_;
    // Shares the picture already loaded for the grid, so it has no separate one to free.
    TextPicts.alphabet = &pictures_[PVP_ALPHABET];
    WNDCLASSA wc{};
    // The owner only gives the grids a parent and handles nothing itself. Its 900 by 600 client
    // area covers every rectangle that is shot.
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ZRN GOLDEN OWNER";
    ASSERT_NE(RegisterClassA(&wc), 0);
    owner_ = CreateWindowExA(0, "ZRN GOLDEN OWNER", "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    // The window goes first, while the pictures its grids draw from still exist. Next the global
    // pointers are cleared, and only then are the pictures freed. The check also covers a SetUp
    // that failed before the window was made.
    if (IsWindow(owner_)) DestroyWindow(owner_);
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    for (Picture& p : pictures_) Pict_Free(p);
    Pict_Free(glyphs_);
    Pict_Free(escapes_);
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    platform::Headless_Reset();
  }
  static platform::Image Shot(const RECT& r) {
    // Pending paint messages have to run before the desktop is copied, or the shot would show an
    // older state.
    platform::Headless_RunUntilIdle();
    return platform::Png_Crop(platform::Png_SnapshotDesktop(), r);
  }
  static void Below(platform::Image& all, const platform::Image& next) {
    // The width comes from the first image only. Rows are simply appended, so each later image
    // must have the same width or the lines would shift against each other.
    if (all.width == 0) all.width = next.width;
    all.pixels.insert(all.pixels.end(), next.pixels.begin(), next.pixels.end());
    all.height += next.height;
  }
  static void Check(const platform::Image& image, const char* name) {
    const platform::GoldenResult r = platform::Png_CompareGolden(image, std::string(ZRN_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(r.ok) << r.message;
  }

  Picture pictures_[PVP_COUNT];
  Picture glyphs_, escapes_;
  HWND owner_ = nullptr;
};

TEST_F(PvlistGolden, PlayerGridOverEveryListColumn) {
  std::vector<PlayerRecord> team = Team();
  HWND g = nullptr;
  ASSERT_EQ(Pvlist_Create(&g, WS_CHILD | WS_VISIBLE, 0x1a05, 0, 0, 636, 170, owner_, 8000, 0, 68, owner_), 0);
  for (int id : kListColumns) ASSERT_EQ(Pvlist_AddColumn(g, id, 0), 0);
  // Freezes ids 0, 71 and 2, the first three of the list, which stay in place in every shot below.
  ASSERT_EQ(Pvlist_SetFrozenColumns(g, 3), 0);
  for (PlayerRecord& p : team) ASSERT_EQ(Pvlist_AddRow(g, &p, sizeof p), 0);
  // Laid out before the state is read, since the checks below expect both scroll bars to exist.
  Pvlist_Relayout(g, 1);
  PvlistState s;
  Pvlist_GetState(g, &s);
  ASSERT_NE(s.hBar, nullptr);
  ASSERT_NE(s.vBar, nullptr);
  // A selected row, a cursor row and a lit sort column (ERA).
  PvlistRow row;
  // The row is read whole, changed and written back, so its other members keep their values; only
  // the flags are replaced.
  Pvlist_GetRow(g, 1, &row);
  row.flags = PVF_SELECTED;
  Pvlist_SetRow(g, 1, &row);
  Pvlist_SetCursorRow(g, 3);
  // A position in the grid, not a column id: entry 39 of kListColumns is id 38.
  s.header.selected = 39;
  Pvlist_SetState(g, &s);
  Pvlist_GetState(g, &s);
  const RECT rr = Pvlist_RowRect(s);
  // The width left for scrolling columns. Stepping by exactly this much makes neighbouring shots
  // meet without a gap.
  const int page = rr.right - rr.left - Pvlist_FrozenWidth(s);
  int lo = 0, hi = 0;
  ScBar_GetRange(s.hBar, &lo, &hi);
  platform::Image all;
  for (int offset = 0;; offset += page) {
    // The last step is cut to the end of the range, so the final shot may overlap the one before
    // it. With a page of 400 and an end of 1000 the stops would be 0, 400, 800 and 1000. If the
    // range is empty, a single shot is taken. The page must be above zero for the loop to end.
    const int at = offset < hi ? offset : hi;
    SendMessageA(g, WM_HSCROLL, MAKEWPARAM(SCBAR_THUMB, at), reinterpret_cast<LPARAM>(s.hBar));
    Below(all, Shot(RECT{0, 0, 636, 170}));
    if (at >= hi) break;
  }
  Check(all, "pvlist_players.png");
}

TEST_F(PvlistGolden, SchoolAndManagerListsAndCellStrips) {
  std::vector<SchoolRecord> schools(6);
  const char* const names[6] = {"青葉", "桜ヶ丘", "北星", "南海", "緑陵", "東雲"};
  for (int i = 0; i < 6; ++i) {
    SchoolRecord& s = schools[static_cast<std::size_t>(i)];
    Name(reinterpret_cast<char*>(&s) + 13, 14, names[i]);
    // The second name field takes the same names in reverse order, so a mix-up of the two fields
    // would show.
    Name(reinterpret_cast<char*>(&s) + 27, 14, names[5 - i]);
    Rec_SetU8(s, 3, static_cast<U8>(i * 9));
    Rec_SetU16(s, 41, static_cast<U16>(i * 2));
  }
  HWND school_list = nullptr;
  ASSERT_EQ(Pvlist_Create(&school_list, WS_CHILD | WS_VISIBLE, 0x1005, 0, 0, 170, 160, owner_, 1, 1, 4, owner_), 0);
  Pvlist_AddColumn(school_list, 0, 0);
  Pvlist_AddColumn(school_list, 2, 0);
  Pvlist_SetFrozenColumns(school_list, 2);
  for (SchoolRecord& s : schools) Pvlist_AddRow(school_list, &s, sizeof s);
  PvlistRow row;
  Pvlist_GetRow(school_list, 2, &row);
  row.flags = PVF_SELECTED;
  Pvlist_SetRow(school_list, 2, &row);

  std::vector<ManagerRecord> managers(3);
  const char* const family[3] = {"小林", "加藤", "吉田"};
  const char* const given[3] = {"美咲", "陽菜", "健"};
  for (int i = 0; i < 3; ++i) {
    ManagerRecord& m = managers[static_cast<std::size_t>(i)];
    Name(reinterpret_cast<char*>(&m) + 1, 8, family[i]);
    Name(reinterpret_cast<char*>(&m) + 9, 6, given[i]);
    // Two managers with the flag bit and one without, so both pictures of column 0 appear.
    Rec_SetU8(m, 0, static_cast<U8>(i < 2 ? 0x20 : 0));
    Rec_SetU8(m, 37, static_cast<U8>(i));
  }
  HWND manager_list = nullptr;
  ASSERT_EQ(Pvlist_Create(&manager_list, WS_CHILD | WS_VISIBLE, 0x1c01, 180, 0, 170, 100, owner_, 2, 2, 4, owner_),
            0);
  // The ids are added out of numerical order; the grid shows them in the order they are added.
  for (int c : {0, 3, 2}) Pvlist_AddColumn(manager_list, c, 0);
  Pvlist_SetFrozenColumns(manager_list, 3);
  for (ManagerRecord& m : managers) Pvlist_AddRow(manager_list, &m, sizeof m);
  Pvlist_SetCursorRow(manager_list, 1);
  Pvlist_Relayout(school_list, 1);
  Pvlist_Relayout(manager_list, 1);
  // One shot takes in both lists: schools end at x = 170 and managers run from 180 to 350.
  platform::Image lists = Shot(RECT{0, 0, 360, 160});

  // Cell strips: one player plain, lit and highlighted, drawn into a page.
  std::vector<PlayerRecord> team = Team();
  const int ids[] = {0, 71, 2, 74, 7, 73, 26};
  DibSurface page;
  ASSERT_EQ(Dib_AllocPages(page, 1), 0);
  // 360 wide to match the shot of the lists, because Below needs equal widths.
  ASSERT_EQ(Dib_CreatePage(page, 0, 360, 72), 0);
  Dib_FillPage(page, 0, GamePalette_NearestBuiltIn(128, 128, 128));
  // Strips are 22 lines apart, enough for a 20-line row and a small gap in which the grey page
  // shows. They go straight to the page's device context, so no messages have to run before the
  // snapshot.
  Pvlist_DrawCellStrip(nullptr, page.dc, 4, 4, 0, 0, &team[2], sizeof(PlayerRecord), 0, ids, 7);
  Pvlist_DrawCellStrip(nullptr, page.dc, 4, 26, 0, 1, &team[2], sizeof(PlayerRecord), 0, ids, 7);
  Pvlist_DrawCellStrip(nullptr, page.dc, 4, 48, 1, 0, &team[2], sizeof(PlayerRecord), 0, ids, 7);
  Below(lists, platform::Png_SnapshotBitmap(page.bitmap));
  Check(lists, "pvlist_lists.png");
}

// A full name too wide for the name column stays on one line inside its
// row: nothing of it wraps into the rows above and below, and it keeps
// clear of the next column's picture.
TEST_F(PvlistGolden, AFullNameStaysOnOneLineInItsCell) {
  struct Case {
    const char* family;
    const char* given;
  };
  // From a short name up to one that fills both fields. In the third case the family name takes
  // all 8 bytes and the given name all 6, so no zero byte separates or ends them.
  const Case cases[] = {{"佐藤", "一郎"}, {"長谷川", "健太郎"}, {"勅使河原", "健太郎"}, {"勅使河原", "一"}};
  const int ids[] = {0, 71, 2};
  constexpr int kTop = 20, kRowHeight = 20;
  // The strip starts at x = 4 and the number column comes first, so the name cell begins after its
  // width.
  const int kNameLeft = 4 + PvlistColumnWidths[0][0], kNameWidth = PvlistColumnWidths[0][71];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    PlayerRecord p{};
    Name(reinterpret_cast<char*>(&p) + 7, 8, c.family);
    Name(reinterpret_cast<char*>(&p) + 15, 6, c.given);
    DibSurface page;
    ASSERT_EQ(Dib_AllocPages(page, 1), 0);
    ASSERT_EQ(Dib_CreatePage(page, 0, 200, 60), 0);
    Dib_FillPage(page, 0, GamePalette_NearestBuiltIn(128, 128, 128));
    // Taken before drawing, so that any change outside the row can be told from the background.
    const platform::Image before = platform::Png_SnapshotBitmap(page.bitmap);
    Pvlist_DrawCellStrip(nullptr, page.dc, 4, kTop, 0, 0, &p, sizeof p, 0, ids, 3);
    const platform::Image after = platform::Png_SnapshotBitmap(page.bitmap);
    ASSERT_EQ(after.width, 200);
    int outside = 0, ink = 0, rightmost = 0;
    // The background colour is sampled near the cell's upper right corner, where no glyph is
    // expected. Any other colour inside the cell then counts as ink.
    const std::uint32_t paper = after.At(kNameLeft + kNameWidth - 3, kTop + 2);
    for (int y = 0; y < after.height; ++y) {
      for (int x = 0; x < after.width; ++x) {
        const bool in_row = y >= kTop && y < kTop + kRowHeight;
        // Looks only at the lines above and below the row, where a wrapped name would land.
        if (!in_row && after.At(x, y) != before.At(x, y)) ++outside;
        // Leaves the cell's edges out, so that its frame is not taken for ink. The last x examined
        // is left + width - 2; with ink allowed up to left + width - 5, three columns must stay
        // clear.
        if (in_row && y > kTop + 1 && y < kTop + kRowHeight - 2 && x > kNameLeft + 1 && x < kNameLeft + kNameWidth - 1 &&
            after.At(x, y) != paper) {
          ++ink;
          rightmost = std::max(rightmost, x);
        }
      }
    }
    EXPECT_EQ(outside, 0);
    // Without this a cell with no text would pass, as rightmost would stay 0.
    EXPECT_GT(ink, 0);
    // At least three pixels of the cell clear before its frame.
    EXPECT_LE(rightmost, kNameLeft + kNameWidth - 5);
  }
}

}  // namespace
