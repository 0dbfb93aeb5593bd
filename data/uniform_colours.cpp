/*
 * Supplies the colours of six uniform parts and writes them into two blocks of palette entries. A
 * part's shades come either from a row of a fixed table or from a ramp worked out from one given
 * colour. Both ways hand each shade to a sink function, which stores it in an RGBQUAD array or in
 * a DibSurface, so the choice of colours is written once for both targets. The functions at the
 * end only fix the part and the sink.
 */
#include "data/uniform_colours.h"

#include <cstddef>

namespace {

// 17 rows of 6 shades, darkest first.
constexpr U8 kPart1[17][18] = {
    {50, 50, 50, 90, 90, 90, 130, 130, 130, 170, 170, 170, 200, 200, 200, 220, 220, 220},  // 0 grey to white
    {70, 60, 30, 110, 95, 55, 150, 130, 80, 190, 170, 110, 220, 205, 150, 240, 230, 190},  // 1 khaki to cream
    {70, 70, 0, 115, 110, 0, 160, 150, 10, 200, 190, 30, 235, 225, 60, 255, 250, 120},  // 2 olive to yellow
    {0, 50, 0, 0, 85, 10, 10, 120, 25, 30, 155, 45, 60, 190, 70, 110, 225, 110},  // 3 green
    {20, 70, 110, 40, 105, 150, 70, 140, 190, 100, 175, 220, 140, 205, 240, 190, 230, 255},  // 4 light blue
    {85, 0, 0, 125, 0, 0, 165, 0, 0, 195, 0, 0, 235, 10, 10, 255, 43, 43},  // 5 red
    {0, 0, 80, 0, 20, 120, 10, 45, 165, 30, 75, 205, 60, 110, 235, 105, 150, 255},  // 6 blue
    {50, 0, 60, 80, 15, 95, 110, 35, 130, 140, 60, 165, 175, 95, 200, 210, 140, 230},  // 7 purple
    {0, 0, 45, 5, 10, 70, 15, 25, 95, 30, 45, 120, 55, 70, 150, 90, 105, 180},  // 8 navy
    {40, 40, 45, 65, 65, 70, 95, 95, 100, 125, 125, 130, 155, 155, 160, 185, 185, 190},  // 9 grey
    {20, 20, 20, 40, 40, 40, 60, 60, 60, 85, 85, 85, 110, 110, 110, 140, 140, 140},  // 10 dark grey
    {0, 0, 0, 10, 10, 10, 20, 20, 20, 35, 35, 35, 50, 50, 50, 70, 70, 70},  // 11 black
    {50, 0, 10, 75, 5, 20, 100, 15, 30, 125, 25, 40, 150, 40, 55, 180, 65, 80},  // 12 maroon
    {150, 145, 120, 180, 175, 150, 205, 200, 175, 225, 220, 195, 240, 236, 215, 252, 250, 235},  // 13 ivory
    {0, 0, 25, 0, 5, 40, 5, 10, 55, 10, 20, 70, 20, 30, 90, 35, 50, 115},  // 14 dark navy
    {0, 25, 10, 0, 40, 15, 5, 55, 25, 10, 75, 35, 20, 95, 50, 40, 120, 70},  // 15 dark green
    {0, 50, 50, 0, 80, 80, 10, 110, 110, 25, 140, 140, 50, 170, 170, 90, 200, 200},  // 16 teal
};

// 19 rows of 6 shades, darkest first.
constexpr U8 kPart23[19][18] = {
    {40, 40, 40, 90, 90, 90, 130, 130, 130, 170, 170, 170, 210, 210, 210, 251, 251, 251},  // 0 grey to white
    {70, 60, 30, 110, 95, 55, 150, 130, 80, 190, 170, 110, 220, 205, 150, 240, 230, 190},  // 1 khaki to cream
    {70, 70, 0, 115, 110, 0, 160, 150, 10, 200, 190, 30, 235, 225, 60, 255, 250, 120},  // 2 olive to yellow
    {0, 50, 0, 0, 85, 10, 10, 120, 25, 30, 155, 45, 60, 190, 70, 110, 225, 110},  // 3 green
    {20, 70, 110, 40, 105, 150, 70, 140, 190, 100, 175, 220, 140, 205, 240, 190, 230, 255},  // 4 light blue
    {85, 0, 0, 125, 0, 0, 165, 0, 0, 195, 0, 0, 235, 10, 10, 255, 43, 43},  // 5 red
    {0, 0, 80, 0, 20, 120, 10, 45, 165, 30, 75, 205, 60, 110, 235, 105, 150, 255},  // 6 blue
    {50, 0, 60, 80, 15, 95, 110, 35, 130, 140, 60, 165, 175, 95, 200, 210, 140, 230},  // 7 purple
    {0, 0, 45, 5, 10, 70, 15, 25, 95, 30, 45, 120, 55, 70, 150, 90, 105, 180},  // 8 navy
    {40, 40, 45, 65, 65, 70, 95, 95, 100, 125, 125, 130, 155, 155, 160, 185, 185, 190},  // 9 grey
    {20, 20, 20, 40, 40, 40, 60, 60, 60, 85, 85, 85, 110, 110, 110, 140, 140, 140},  // 10 dark grey
    {0, 0, 0, 10, 10, 10, 20, 20, 20, 35, 35, 35, 50, 50, 50, 70, 70, 70},  // 11 black
    {150, 145, 120, 180, 175, 150, 205, 200, 175, 225, 220, 195, 240, 236, 215, 252, 250, 235},  // 12 ivory
    {50, 0, 10, 75, 5, 20, 100, 15, 30, 125, 25, 40, 150, 40, 55, 180, 65, 80},  // 13 maroon
    {150, 145, 120, 180, 175, 150, 205, 200, 175, 225, 220, 195, 240, 236, 215, 252, 250, 235},  // 14 ivory
    {40, 40, 40, 90, 90, 90, 130, 130, 130, 170, 170, 170, 210, 210, 210, 251, 251, 251},  // 15 grey to white
    {0, 0, 25, 0, 5, 40, 5, 10, 55, 10, 20, 70, 20, 30, 90, 35, 50, 115},  // 16 dark navy
    {0, 25, 10, 0, 40, 15, 5, 55, 25, 10, 75, 35, 20, 95, 50, 40, 120, 70},  // 17 dark green
    {0, 50, 50, 0, 80, 80, 10, 110, 110, 25, 140, 140, 50, 170, 170, 90, 200, 200},  // 18 teal
};

// 17 rows of 5 shades, darkest first.
constexpr U8 kPart4[17][15] = {
    {90, 90, 90, 130, 130, 130, 170, 170, 170, 200, 200, 200, 220, 220, 220},  // 0 grey to white
    {110, 95, 55, 150, 130, 80, 190, 170, 110, 220, 205, 150, 240, 230, 190},  // 1 khaki to cream
    {115, 110, 0, 160, 150, 10, 200, 190, 30, 235, 225, 60, 255, 250, 120},  // 2 olive to yellow
    {0, 85, 10, 10, 120, 25, 30, 155, 45, 60, 190, 70, 110, 225, 110},  // 3 green
    {40, 105, 150, 70, 140, 190, 100, 175, 220, 140, 205, 240, 190, 230, 255},  // 4 light blue
    {125, 0, 0, 165, 0, 0, 195, 0, 0, 235, 10, 10, 255, 43, 43},  // 5 red
    {0, 20, 120, 10, 45, 165, 30, 75, 205, 60, 110, 235, 105, 150, 255},  // 6 blue
    {80, 15, 95, 110, 35, 130, 140, 60, 165, 175, 95, 200, 210, 140, 230},  // 7 purple
    {5, 10, 70, 15, 25, 95, 30, 45, 120, 55, 70, 150, 90, 105, 180},  // 8 navy
    {65, 65, 70, 95, 95, 100, 125, 125, 130, 155, 155, 160, 185, 185, 190},  // 9 grey
    {40, 40, 40, 60, 60, 60, 85, 85, 85, 110, 110, 110, 140, 140, 140},  // 10 dark grey
    {10, 10, 10, 20, 20, 20, 35, 35, 35, 50, 50, 50, 70, 70, 70},  // 11 black
    {75, 5, 20, 100, 15, 30, 125, 25, 40, 150, 40, 55, 180, 65, 80},  // 12 maroon
    {180, 175, 150, 205, 200, 175, 225, 220, 195, 240, 236, 215, 252, 250, 235},  // 13 ivory
    {0, 5, 40, 5, 10, 55, 10, 20, 70, 20, 30, 90, 35, 50, 115},  // 14 dark navy
    {0, 40, 15, 5, 55, 25, 10, 75, 35, 20, 95, 50, 40, 120, 70},  // 15 dark green
    {0, 80, 80, 10, 110, 110, 25, 140, 140, 50, 170, 170, 90, 200, 200},  // 16 teal
};

// 17 rows of 2 shades, darkest first.
constexpr U8 kPart5[17][6] = {
    {160, 160, 160, 251, 251, 251},  // 0 grey to white
    {176, 156, 100, 240, 230, 190},  // 1 khaki to cream
    {186, 176, 23, 255, 250, 120},  // 2 olive to yellow
    {23, 143, 38, 110, 225, 110},  // 3 green
    {90, 163, 210, 190, 230, 255},  // 4 light blue
    {185, 0, 0, 255, 43, 43},  // 5 red
    {23, 65, 191, 105, 150, 255},  // 6 blue
    {130, 51, 153, 210, 140, 230},  // 7 purple
    {25, 38, 111, 90, 105, 180},  // 8 navy
    {115, 115, 120, 185, 185, 190},  // 9 grey
    {76, 76, 76, 140, 140, 140},  // 10 dark grey
    {30, 30, 30, 70, 70, 70},  // 11 black
    {116, 21, 36, 180, 65, 80},  // 12 maroon
    {218, 213, 188, 252, 250, 235},  // 13 ivory
    {8, 16, 65, 35, 50, 115},  // 14 dark navy
    {8, 68, 31, 40, 120, 70},  // 15 dark green
    {20, 130, 130, 90, 200, 200},  // 16 teal
};


// Parts 4 and 6 use the same five shades of each ramp.
constexpr auto& kPart6 = kPart4;

// Shades per row, first entry in each block, and number of rows, for parts 1 to 6. The first block
// fills entries 22 to 51 without a gap and the second lies 30 higher, at 52 to 81; part 6 comes
// before part 5 in both. Shades and rows must match the tables above, because the bounds check in
// Uniform_Shade relies on them.
constexpr UniformPartInfo kParts[kUniformParts] = {
    {6, {22, 52}, 17}, {6, {28, 58}, 19}, {6, {34, 64}, 19},
    {5, {40, 70}, 17}, {2, {50, 80}, 17}, {5, {45, 75}, 17},
};

// Does no check of the row; Uniform_Shade tests it first. A row number is not the same colour in
// every part: from row 12 on, the table of parts 2 and 3 differs from the others, with ivory at 12
// and maroon at 13, where part 1 has maroon and ivory.
const U8* RowOf(int part, int row) {
  switch (part) {
    case 1: return kPart1[row];
    case 2:
    case 3: return kPart23[row];
    case 4: return kPart4[row];
    case 5: return kPart5[row];
    case 6: return kPart6[row];
    default: return nullptr;
  }
}

// Shade multipliers of the ramps: the unit is the component divided by
// `divisor`; 0 is black and -1 the component with its two low bits cleared.
struct Ramp {
  int divisor;
  // Parts with fewer than six shades leave the tail at 0; it is not read, since the loop ends at
  // the part's shade count.
  int units[6];
};
// One entry per part, in part order. In every part but 5 the last unit used equals the divisor, so
// the brightest shade is the given colour less what the division drops. Parts 1 and 4 start from
// black.
constexpr Ramp kRamps[kUniformParts] = {
    {5, {0, 1, 2, 3, 4, 5}}, {6, {3, 3, 4, 5, 5, 6}}, {6, {3, 3, 4, 4, 5, 6}},
    {4, {0, 1, 2, 3, 4, 0}}, {4, {3, -1, 0, 0, 0, 0}}, {6, {2, 3, 4, 5, 6, 0}},
};

// Divides before multiplying, so the remainder is lost: 200 in the brightest shade of part 2
// becomes 33 * 6 = 198. No unit exceeds its divisor, so the result never passes c and fits a byte.
U8 RampComponent(int part, int k, U8 c) {
  const Ramp& ramp = kRamps[part - 1];
  const int units = ramp.units[k];
  // Clears the two low bits, so 255 becomes 252.
  if (units < 0) return static_cast<U8>(c & ~3);
  return static_cast<U8>((c / ramp.divisor) * units);
}

// Sink for a plain colour table: user is the first element of an RGBQUAD array. The highest entry
// written is 81, so the array needs at least 82 elements.
void ToPalette(void* user, int entry, U8 red, U8 green, U8 blue) {
  RGBQUAD& q = static_cast<RGBQUAD*>(user)[entry];
  q.rgbRed = red;
  q.rgbGreen = green;
  q.rgbBlue = blue;
  q.rgbReserved = 0;
}

// Sink for a surface: user must point to a DibSurface. Passing it with an RGBQUAD array would
// compile just the same, as void* hides the type.
void ToSurface(void* user, int entry, U8 red, U8 green, U8 blue) {
  Dib_SetColor(*static_cast<DibSurface*>(user), entry, red, green, blue);
}

// Any value other than kUniformSecondBlock selects the first block.
int BlockOf(int block) { return block == kUniformSecondBlock ? 1 : 0; }

}  // namespace

// Parts count from 1. Other numbers give null, which the writers below take as a sign to do
// nothing.
const UniformPartInfo* Uniform_PartInfo(int part) {
  return part >= 1 && part <= kUniformParts ? &kParts[part - 1] : nullptr;
}

// Returns a pointer to three bytes, red, green and blue, inside the constant table, or null when
// the part, row or shade is out of range. Part 1, row 5, shade 2 starts 6 bytes into the row and
// reads 165, 0, 0.
const U8* Uniform_Shade(int part, int row, int k) {
  const UniformPartInfo* info = Uniform_PartInfo(part);
  if (info == nullptr || row < 0 || row >= info->rows || k < 0 || k >= info->shades) return nullptr;
  return RowOf(part, row) + 3 * k;
}

// Writes a part's shades to consecutive entries, darkest first. A bad row already fails at the
// first shade, so the entries then keep their earlier colours instead of being half changed.
void Uniform_WriteColours(int part, int row, int block, UniformColourSink sink, void* user) {
  const UniformPartInfo* info = Uniform_PartInfo(part);
  if (info == nullptr) return;
  for (int k = 0; k < info->shades; ++k) {
    const U8* rgb = Uniform_Shade(part, row, k);
    if (rgb == nullptr) return;
    sink(user, info->first_entry[BlockOf(block)] + k, rgb[0], rgb[1], rgb[2]);
  }
}

// Acts only if part 2 or part 3 has a row at or above kUniformSpecialRow. Both parts then take the
// row of part 2; that of part 3 counts only in the test. Where the normal school colours are
// written too, this must come after them, or part 3 gets its own row back.
void Uniform_WriteSpecialColours(int block, const SchoolRecord& school, UniformColourSink sink, void* user) {
  const int a = school.uniform_colours[1] & 0xFF;
  const int b = school.uniform_colours[2] & 0xFF;
  if (a < kUniformSpecialRow && b < kUniformSpecialRow) return;
  Uniform_WriteColours(2, a, block, sink, user);
  Uniform_WriteColours(3, a, block, sink, user);
}

// Fills the same entries as Uniform_WriteColours, so whichever runs last decides the colours. For
// part 4 a component of 200 gives 0, 50, 100, 150 and 200, in entries 40 to 44 of the first block
// or 70 to 74 of the second.
void Uniform_WriteRamp(int part, U8 red, U8 green, U8 blue, int block, UniformColourSink sink, void* user) {
  const UniformPartInfo* info = Uniform_PartInfo(part);
  if (info == nullptr) return;
  for (int k = 0; k < info->shades; ++k) {
    sink(user, info->first_entry[BlockOf(block)] + k, RampComponent(part, k, red), RampComponent(part, k, green),
         RampComponent(part, k, blue));
  }
}

void Uniform_FillColours(RGBQUAD* palette, int part, int row, int block) {
  Uniform_WriteColours(part, row, block, ToPalette, palette);
}

// Part p takes its row from uniform_colours[p - 1]. A part whose row is out of range is skipped
// and the others are still written.
void Uniform_FillSchool(RGBQUAD* palette, const SchoolRecord& school, int block) {
  for (int part = 1; part <= kUniformParts; ++part) {
    Uniform_FillColours(palette, part, school.uniform_colours[static_cast<std::size_t>(part - 1)], block);
  }
}

void Uniform_FillSpecialColours(RGBQUAD* palette, const SchoolRecord& school, int block) {
  Uniform_WriteSpecialColours(block, school, ToPalette, palette);
}

// Needs no table row, so a part can take a colour that the tables do not hold.
void Uniform_FillRamp(RGBQUAD* palette, int part, U8 red, U8 green, U8 blue, int block) {
  Uniform_WriteRamp(part, red, green, blue, block, ToPalette, palette);
}

// In this group the digit in the name is the part number and flag is the block, read by BlockOf
// like any other.
void Uniform_SetColours1(DibSurface& s, int row, int flag) { Uniform_WriteColours(1, row, flag, ToSurface, &s); }
void Uniform_SetColours2(DibSurface& s, int row, int flag) { Uniform_WriteColours(2, row, flag, ToSurface, &s); }
void Uniform_SetColours3(DibSurface& s, int row, int flag) { Uniform_WriteColours(3, row, flag, ToSurface, &s); }
void Uniform_SetColours4(DibSurface& s, int row, int flag) { Uniform_WriteColours(4, row, flag, ToSurface, &s); }
void Uniform_SetColours5(DibSurface& s, int row, int flag) { Uniform_WriteColours(5, row, flag, ToSurface, &s); }
void Uniform_SetColours6(DibSurface& s, int row, int flag) { Uniform_WriteColours(6, row, flag, ToSurface, &s); }

// The surface counterpart of Uniform_FillSchool, with the same rows and entries. It leaves out the
// special rule, which Uniform_SetSpecialColours applies as a separate step.
void Uniform_SetSchoolColours(DibSurface& s, const SchoolRecord& school, int flag) {
  for (int part = 1; part <= kUniformParts; ++part) {
    Uniform_WriteColours(part, school.uniform_colours[static_cast<std::size_t>(part - 1)], flag, ToSurface, &s);
  }
}

void Uniform_SetSpecialColours(int flag, const SchoolRecord& school, DibSurface& s) {
  Uniform_WriteSpecialColours(flag, school, ToSurface, &s);
}

// The setters here call only Dib_SetColor, so a caller that wants a palette with the new colours
// asks for it here, after its last change.
HPALETTE Uniform_GetPalette(DibSurface& s) { return Dib_RecreatePalette(s); }

// In this group too the digit is the part number, but the shades are worked out from r, g and b.
void Uniform_RampColours1(DibSurface& s, U8 r, U8 g, U8 b, int flag) { Uniform_WriteRamp(1, r, g, b, flag, ToSurface, &s); }
void Uniform_RampColours2(DibSurface& s, U8 r, U8 g, U8 b, int flag) { Uniform_WriteRamp(2, r, g, b, flag, ToSurface, &s); }
void Uniform_RampColours3(DibSurface& s, U8 r, U8 g, U8 b, int flag) { Uniform_WriteRamp(3, r, g, b, flag, ToSurface, &s); }
void Uniform_RampColours4(DibSurface& s, U8 r, U8 g, U8 b, int flag) { Uniform_WriteRamp(4, r, g, b, flag, ToSurface, &s); }
// Part 5 has just two shades: a component of 200 gives 150 and then 200, in entries 50 and 51 of
// the first block.
void Uniform_RampColours5(DibSurface& s, U8 r, U8 g, U8 b, int flag) { Uniform_WriteRamp(5, r, g, b, flag, ToSurface, &s); }
void Uniform_RampColours6(DibSurface& s, U8 r, U8 g, U8 b, int flag) { Uniform_WriteRamp(6, r, g, b, flag, ToSurface, &s); }
