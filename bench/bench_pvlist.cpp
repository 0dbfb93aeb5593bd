// The player list grid: painting a full grid (636 x 430, 50 rows, 40
// columns, the forged pictures), sorting 50 rows by a column and reloading
// every row's copy. Target for the paint: under 1 ms in a release build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/shell/icon_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scroll_bar.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/text_draw.h"
#include "platform/headless.h"
#include "platform/win_user.h"

namespace {

// Builds a headless owner window with a filled list grid inside it, then times three operations on
// that grid. Each benchmark function constructs its own Fixture before its timing loop, so window
// creation, picture loading and row filling stay out of the measured time. The constructor
// publishes pointers to its own pictures through the globals PvlistPicts and TextPicts, so two
// fixtures must not be alive at once and a Fixture must not be copied. The destructor undoes this
// in an order that matters.
struct Fixture {
  Picture pictures[PVP_COUNT];
  Picture glyphs, escapes;
  // Sized up front and not resized, so the record addresses handed to Pvlist_AddRow stay valid.
  std::vector<PlayerRecord> team = std::vector<PlayerRecord>(50);
  HWND owner = nullptr;
  HWND grid = nullptr;

  Fixture() {
    platform::Headless_Reset();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    IconWnd_Register(nullptr);
    ScBar_Register(nullptr);
    Pvlist_Register();
    for (int i = 0; i < PVP_COUNT; ++i) {
      Pict_Load(pictures[i], PvlistBoundPictureNames[i], nullptr);
      PvlistPicts.pictures[i] = &pictures[i];
    }
    Pict_Load(glyphs, "system\\SSFN1_B.V12", nullptr);
    Pict_Load(escapes, "system\\SSFN2_B.V12", nullptr);
    TextPicts.glyphs_black = &glyphs;
    TextPicts.escapes_black = &escapes;
    TextPicts.alphabet = &pictures[PVP_ALPHABET];
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ZRN BENCH OWNER";
    RegisterClassA(&wc);
    owner = CreateWindowExA(0, "ZRN BENCH OWNER", "", WS_POPUP | WS_VISIBLE, 0, 0, 660, 460, nullptr, nullptr,
                                 nullptr, nullptr);
    Pvlist_Create(&grid, WS_CHILD | WS_VISIBLE, 0x1a05, 0, 0, 636, 430, owner, 1, 0, 68, owner);
    const int columns[40] = {0,  71, 2,  3,  4,  65, 5,  6,  7,  8,  9,  64, 10, 11, 12, 13, 14, 15, 16, 17,
                             22, 23, 24, 25, 26, 27, 28, 29, 30, 35, 37, 38, 39, 43, 44, 49, 50, 51, 90, 91};
    for (int id : columns) Pvlist_AddColumn(grid, id, 0);
    Pvlist_SetFrozenColumns(grid, 3);
    for (int i = 0; i < 50; ++i) {
      PlayerRecord& p = team[static_cast<std::size_t>(i)];
      // The value goes into the top five bits of the 16-bit field: i = 16 gives 16 << 11 = 32768,
      // which still fits, and i = 17 starts again at 0.
      Rec_SetU16(p, 5, static_cast<U16>((i % 17) << 11));
      Rec_SetU8(p, 228, static_cast<U8>(i % 16));
      Rec_SetI32(p, 281, i % 3);
      Rec_SetI32(p, 281 + 5 * 15, i % 4);
      Rec_SetI32(p, 281 + 5 * 16, 40 + i);
      Rec_SetI32(p, 281 + 5 * 18, 10 + i);
      Pvlist_AddRow(grid, &p, sizeof p);
    }
    Pvlist_Relayout(grid, 1);
    // Handles messages left over from the set-up now, so that they don't fall into the timed loop.
    platform::Headless_RunUntilIdle();
  }
  // The window goes first, while its pictures still exist; the globals are cleared before the
  // pictures they point to are freed.
  ~Fixture() {
    DestroyWindow(owner);
    platform::Headless_Reset();
    PvlistPicts = PvlistPictureSet{};
    TextPicts = TextPictures{};
    for (Picture& p : pictures) Pict_Free(p);
    Pict_Free(glyphs);
    Pict_Free(escapes);
    Pict_CloseArchive();
  }
};

void BM_PaintFullGrid(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    // UpdateWindow paints only when something is invalid, so without this each pass after the
    // first would measure nothing.
    InvalidateRect(f.grid, nullptr, FALSE);
    UpdateWindow(f.grid);
  }
}
BENCHMARK(BM_PaintFullGrid)->Unit(benchmark::kMicrosecond);

void BM_SortRows(benchmark::State& state) {
  Fixture f;
  int column = 0;
  const int ids[4] = {0, 13, 39, 50};
  // The index runs through 0, 13, 39, 50 and back to 0, so consecutive passes sort by different
  // columns.
  for (auto _ : state) benchmark::DoNotOptimize(Pvlist_SortRows(f.grid, ids[column++ % 4]));
}
BENCHMARK(BM_SortRows)->Unit(benchmark::kMicrosecond);

void BM_ReloadRows(benchmark::State& state) {
  Fixture f;
  // The source records stay unchanged between passes, so each one reloads the same data.
  for (auto _ : state) benchmark::DoNotOptimize(Pvlist_ReloadRows(f.grid, 0));
}
BENCHMARK(BM_ReloadRows)->Unit(benchmark::kMicrosecond);

}  // namespace
