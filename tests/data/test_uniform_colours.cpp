/*
 * Checks how uniform colours are put into a 256-entry palette. A colour choice is a row in a
 * part's table, and its shades go into a fixed run of entries in one of two blocks. The first
 * tests work on plain arrays: a marked palette is filled and then compared with expected colours
 * or an earlier copy. The later ones go through a DibSurface, the global GamePalette and the
 * palette handle in DisplayInfo, which their fixture resets, and take their expected colours from
 * the table and array functions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "data/uniform_colours.h"

namespace {

using Palette = std::array<RGBQUAD, 256>;

// RGBQUAD lists blue, green, red and reserved, so entry i has blue i and a reserved byte of 3. A
// fill sets the reserved byte to 0, so a written entry differs from its mark even if the colour
// happens to match.
Palette Marked() {
  Palette p;
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = RGBQUAD{static_cast<BYTE>(i), 1, 2, 3};
  return p;
}

std::vector<int> Changed(const Palette& before, const Palette& after) {
  std::vector<int> out;
  for (int i = 0; i < 256; ++i) {
    if (std::memcmp(&before[static_cast<std::size_t>(i)], &after[static_cast<std::size_t>(i)], sizeof(RGBQUAD)) != 0) {
      out.push_back(i);
    }
  }
  return out;
}

void ExpectEntry(const Palette& p, int i, int r, int g, int b) {
  const RGBQUAD& q = p[static_cast<std::size_t>(i)];
  EXPECT_EQ(q.rgbRed, r) << i;
  EXPECT_EQ(q.rgbGreen, g) << i;
  EXPECT_EQ(q.rgbBlue, b) << i;
  EXPECT_EQ(q.rgbReserved, 0) << i;
}

TEST(UniformColours, EachPartWritesOnlyItsEntries) {
  struct Case {
    int part, block, first, last;
  };
  // The six parts take 6 + 6 + 6 + 5 + 5 + 2 = 30 entries, so block 1 lies 30 above block 0 and
  // part 1 moves from 22 to 52. Part 6 comes before part 5 in the palette.
  const Case cases[] = {
      {1, 0, 22, 27}, {2, 0, 28, 33}, {3, 0, 34, 39}, {4, 0, 40, 44}, {6, 0, 45, 49}, {5, 0, 50, 51},
      {1, 1, 52, 57}, {2, 1, 58, 63}, {3, 1, 64, 69}, {4, 1, 70, 74}, {6, 1, 75, 79}, {5, 1, 80, 81},
  };
  for (const Case& c : cases) {
    const Palette before = Marked();
    Palette p = before;
    Uniform_FillColours(p.data(), c.part, 3, c.block);  // green: every entry changes
    std::vector<int> want;
    for (int i = c.first; i <= c.last; ++i) want.push_back(i);
    EXPECT_EQ(Changed(before, p), want) << "part " << c.part << " block " << c.block;
  }
}

TEST(UniformColours, GivenRowsAreExact) {
  Palette p = Marked();
  Uniform_FillColours(p.data(), 1, 0, 0);
  const int grey1[6] = {50, 90, 130, 170, 200, 220};
  for (int k = 0; k < 6; ++k) ExpectEntry(p, 22 + k, grey1[k], grey1[k], grey1[k]);
  Uniform_FillColours(p.data(), 1, 5, 1);
  const int red[6][3] = {{85, 0, 0}, {125, 0, 0}, {165, 0, 0}, {195, 0, 0}, {235, 10, 10}, {255, 43, 43}};
  for (int k = 0; k < 6; ++k) ExpectEntry(p, 52 + k, red[k][0], red[k][1], red[k][2]);
  const int grey23[6] = {40, 90, 130, 170, 210, 251};
  for (int part : {2, 3}) {
    Uniform_FillColours(p.data(), part, 0, 0);
    const int first = part == 2 ? 28 : 34;
    for (int k = 0; k < 6; ++k) ExpectEntry(p, first + k, grey23[k], grey23[k], grey23[k]);
  }
  Uniform_FillColours(p.data(), 5, 0, 0);
  ExpectEntry(p, 50, 160, 160, 160);
  ExpectEntry(p, 51, 251, 251, 251);
}

TEST(UniformColours, TablesHaveTheirRowsAndPartsTwoAndThreeMatch) {
  // Indexed by part, with a filler at 0 because parts count from 1. The last valid row is one
  // below the number given here.
  const int rows[7] = {0, 17, 19, 19, 17, 17, 17};
  for (int part = 1; part <= 6; ++part) {
    EXPECT_NE(Uniform_Shade(part, rows[part] - 1, 0), nullptr) << part;
    EXPECT_EQ(Uniform_Shade(part, rows[part], 0), nullptr) << part;
    EXPECT_EQ(Uniform_Shade(part, -1, 0), nullptr) << part;
  }
  for (int row = 0; row < 19; ++row) {
    for (int k = 0; k < 6; ++k) EXPECT_EQ(std::memcmp(Uniform_Shade(2, row, k), Uniform_Shade(3, row, k), 3), 0);
  }
  // Every ramp runs from dark to light.
  for (int part = 1; part <= 6; ++part) {
    const UniformPartInfo& info = *Uniform_PartInfo(part);
    for (int row = 0; row < info.rows; ++row) {
      for (int k = 1; k < info.shades; ++k) {
        const U8* a = Uniform_Shade(part, row, k - 1);
        const U8* b = Uniform_Shade(part, row, k);
        // The sum of the three channels must rise strictly. For row 5 of part 1 the sums are 85,
        // 125, 165, 195, 255 and 341.
        EXPECT_LT(a[0] + a[1] + a[2], b[0] + b[1] + b[2]) << part << " " << row << " " << k;
      }
    }
  }
  // A row outside the table (a choice read from a damaged file) writes nothing.
  const Palette before = Marked();
  Palette p = before;
  Uniform_FillColours(p.data(), 2, 19, 0);
  Uniform_FillColours(p.data(), 1, 65535, 1);
  Uniform_FillColours(p.data(), 7, 0, 0);
  EXPECT_TRUE(Changed(before, p).empty());
}

TEST(UniformColours, SpecialChoiceGivesBothPartsThePartTwoColour) {
  SchoolRecord school{};
  // Element part - 1 holds a part's row: 13 for part 2 and 4 for part 3. The 13 triggers the
  // special step, which replaces row 4 in entries 64 to 69 with row 13.
  school.uniform_colours[1] = 13;
  school.uniform_colours[2] = 4;
  Palette p = Marked();
  Uniform_FillSchool(p.data(), school, 1);
  const Palette plain = p;
  Uniform_FillSpecialColours(p.data(), school, 1);
  for (int k = 0; k < 6; ++k) {
    const U8* rgb = Uniform_Shade(3, 13, k);
    ExpectEntry(p, 64 + k, rgb[0], rgb[1], rgb[2]);
    ExpectEntry(p, 58 + k, rgb[0], rgb[1], rgb[2]);
  }
  EXPECT_EQ(Changed(plain, p).size(), 6u);  // part 2 already had row 13

  // This time part 3's own choice, 14, is the trigger, but the colour still comes from part 2's
  // row.
  school.uniform_colours[1] = 2;
  school.uniform_colours[2] = 14;
  Palette q = Marked();
  Uniform_FillSpecialColours(q.data(), school, 0);
  const U8* olive = Uniform_Shade(2, 2, 0);
  ExpectEntry(q, 34, olive[0], olive[1], olive[2]);  // part 3 takes row 2 of part 2

  school.uniform_colours[2] = 0x0104;  // only the low byte counts: 4
  const Palette before = Marked();
  Palette r = before;
  Uniform_FillSpecialColours(r.data(), school, 0);
  EXPECT_TRUE(Changed(before, r).empty());
}

TEST(UniformColours, RampsFromABaseColour) {
  Palette p = Marked();
  Uniform_FillRamp(p.data(), 1, 100, 51, 7, 0);
  // A ramp divides each channel by a number that depends on the part, rounding down, and
  // multiplies the result by a factor per shade. Part 1 divides by 5: 100, 51 and 7 become 20, 10
  // and 1, and the top factor 5 gives 100, 50 and 5.
  const int units1[6] = {0, 1, 2, 3, 4, 5};
  for (int k = 0; k < 6; ++k) ExpectEntry(p, 22 + k, 20 * units1[k], 10 * units1[k], 1 * units1[k]);
  Uniform_FillRamp(p.data(), 2, 100, 51, 7, 1);
  // Part 2 divides by 6, so the units are 16, 8 and 1, and the lightest shade is 96, 48 and 6, a
  // little below the base colour.
  const int units2[6] = {3, 3, 4, 5, 5, 6};
  for (int k = 0; k < 6; ++k) ExpectEntry(p, 58 + k, 16 * units2[k], 8 * units2[k], 1 * units2[k]);
  Uniform_FillRamp(p.data(), 3, 100, 51, 7, 0);
  const int units3[6] = {3, 3, 4, 4, 5, 6};
  for (int k = 0; k < 6; ++k) ExpectEntry(p, 34 + k, 16 * units3[k], 8 * units3[k], 1 * units3[k]);
  Uniform_FillRamp(p.data(), 4, 100, 51, 7, 1);
  for (int k = 0; k < 5; ++k) ExpectEntry(p, 70 + k, 25 * k, 12 * k, 1 * k);
  // Dividing 103 by 4 gives 25 and drops the remainder, so the two shades have red 25 * 3 = 75 and
  // 25 * 4 = 100.
  Uniform_FillRamp(p.data(), 5, 103, 51, 7, 1);
  ExpectEntry(p, 80, 75, 36, 3);
  ExpectEntry(p, 81, 100, 48, 4);
  Uniform_FillRamp(p.data(), 6, 100, 51, 7, 0);
  for (int k = 0; k < 5; ++k) ExpectEntry(p, 45 + k, 16 * (k + 2), 8 * (k + 2), 1 * (k + 2));
}

}  // namespace

#include "media/display.h"
#include "media/palette.h"
#include "platform/headless.h"

namespace {

class UniformSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    GamePalette_Reset();
  }
  // The palette handle is global, so it is deleted and set to null here; otherwise the next test
  // would meet a stale handle.
  void TearDown() override {
    if (DisplayInfo.palette) DeleteObject(DisplayInfo.palette);
    DisplayInfo.palette = nullptr;
    GamePalette_Reset();
  }
};

TEST_F(UniformSurface, PartFiveOfTheSecondBlockTouchesOnlyEightyAndEightyOne) {
  DibSurface s;
  const std::array<RGBQUAD, 256> before = GamePalette;
  Uniform_SetColours5(s, 7, 1);
  for (int i = 0; i < 256; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool same = std::memcmp(&before[k], &GamePalette[k], sizeof(RGBQUAD)) == 0;
    EXPECT_EQ(same, i != 80 && i != 81) << i;
  }
  const U8* light = Uniform_Shade(5, 7, 1);
  EXPECT_EQ(s.info.colours[81].rgbRed, light[0]);
  EXPECT_EQ(s.info.colours[81].rgbGreen, light[1]);
  EXPECT_EQ(s.info.colours[81].rgbBlue, light[2]);
}

TEST_F(UniformSurface, PaletteHandleReflectsBothTeamsAndTheSpecialStep) {
  DibSurface s;
  SchoolRecord home{}, away{};
  // Part 2 special at home, part 3 special away: either way part 3 takes
  // the part 2 choice.
  const int home_rows[6] = {5, 13, 4, 6, 0, 8};
  const int away_rows[6] = {16, 2, 17, 12, 16, 3};
  // The index is the part minus one. Home has the special row 13 in part 2 and away has 17 in part
  // 3, so part 3 must end up with row 13 in block 0 and row 2 in block 1.
  for (int k = 0; k < 6; ++k) {
    home.uniform_colours[k] = static_cast<U16>(home_rows[k]);
    away.uniform_colours[k] = static_cast<U16>(away_rows[k]);
  }
  Uniform_SetSchoolColours(s, home, 0);
  Uniform_SetSchoolColours(s, away, 1);
  // The special step has to follow the school colours, because those write part 3's own choice and
  // would undo it.
  Uniform_SetSpecialColours(0, home, s);
  Uniform_SetSpecialColours(1, away, s);
  const HPALETTE palette = Uniform_GetPalette(s);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette, DisplayInfo.palette);
  // Covers entries 22 to 81, the 30 of both blocks, so palette entry 80 is found at entries[58].
  PALETTEENTRY entries[60];
  ASSERT_EQ(GetPaletteEntries(palette, 22, 60, entries), 60u);
  for (int block = 0; block < 2; ++block) {
    const int* rows = block == 0 ? home_rows : away_rows;
    for (int part = 1; part <= 6; ++part) {
      const UniformPartInfo& info = *Uniform_PartInfo(part);
      const int row = part == 3 ? rows[1] : rows[part - 1];
      for (int k = 0; k < info.shades; ++k) {
        const PALETTEENTRY& e = entries[info.first_entry[block] + k - 22];
        const U8* rgb = Uniform_Shade(part, row, k);
        EXPECT_EQ(e.peRed, rgb[0]) << block << " " << part << " " << k;
        EXPECT_EQ(e.peGreen, rgb[1]) << block << " " << part << " " << k;
        EXPECT_EQ(e.peBlue, rgb[2]) << block << " " << part << " " << k;
      }
    }
  }
}

TEST_F(UniformSurface, RampOperationsWriteTheirBlock) {
  DibSurface s;
  void (*const ramps[6])(DibSurface&, U8, U8, U8, int) = {Uniform_RampColours1, Uniform_RampColours2,
                                                          Uniform_RampColours3, Uniform_RampColours4,
                                                          Uniform_RampColours5, Uniform_RampColours6};
  for (int part = 1; part <= 6; ++part) {
    // Uniform_FillRamp on a plain palette supplies the expected colours, and the surface operation
    // must put the same ones into GamePalette for the second block.
    Palette expected = Marked();
    Uniform_FillRamp(expected.data(), part, 200, 120, 40, 1);
    ramps[part - 1](s, 200, 120, 40, 1);
    const UniformPartInfo& info = *Uniform_PartInfo(part);
    for (int k = 0; k < info.shades; ++k) {
      const int i = info.first_entry[1] + k;
      EXPECT_EQ(GamePalette[static_cast<std::size_t>(i)].rgbRed, expected[static_cast<std::size_t>(i)].rgbRed) << i;
      EXPECT_EQ(GamePalette[static_cast<std::size_t>(i)].rgbBlue, expected[static_cast<std::size_t>(i)].rgbBlue) << i;
    }
  }
}

}  // namespace
