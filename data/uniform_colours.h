// Uniform colours of two teams in the game palette. Each team has a block
// of 30 entries (the first block 22..51, the second 52..81) with six uniform
// parts, each a short ramp of shades from dark to light. A school's six
// colour choices (+60..+70) pick one row of each part's table.
#pragma once

#include "data/records.h"
#include "media/dib.h"
#include "platform/win_gdi.h"

constexpr int kUniformParts = 6;
constexpr int kUniformFirstBlock = 0;
constexpr int kUniformSecondBlock = 1;
// Choices of parts 2 and 3 from this row on are special colours.
constexpr int kUniformSpecialRow = 13;

struct UniformPartInfo {
  int shades;
  int first_entry[2];  // first palette entry in the first and second block
  int rows;
};

// Part 1..6; null for any other.
const UniformPartInfo* Uniform_PartInfo(int part);

// Red, green and blue of shade k of a row of the part's table, or null when
// the part, the row or the shade is outside the table.
const U8* Uniform_Shade(int part, int row, int k);

// Receives one palette entry and its colour.
using UniformColourSink = void (*)(void* user, int entry, U8 red, U8 green, U8 blue);

// Writes the shades of a row of the part into the block (0 first, 1
// second). A row outside the table writes nothing.
void Uniform_WriteColours(int part, int row, int block, UniformColourSink sink, void* user);

// The special step of a match: when the choice of part 2 or part 3 is a
// special colour, both parts take the colour of the part 2 choice.
void Uniform_WriteSpecialColours(int block, const SchoolRecord& school, UniformColourSink sink, void* user);

// The part's shades computed from one base colour.
void Uniform_WriteRamp(int part, U8 red, U8 green, U8 blue, int block, UniformColourSink sink, void* user);

// The same into a caller's 256-entry colour table.
void Uniform_FillColours(RGBQUAD* palette, int part, int row, int block);
void Uniform_FillSchool(RGBQUAD* palette, const SchoolRecord& school, int block);
void Uniform_FillSpecialColours(RGBQUAD* palette, const SchoolRecord& school, int block);
void Uniform_FillRamp(RGBQUAD* palette, int part, U8 red, U8 green, U8 blue, int block);

// --- On a DIB surface and the game palette ---------------------------------------
//
// Each writes the part's shades of the chosen block (flag 1 second block,
// 0 first) with Dib_SetColor, so the surface's colour table and the game
// palette both take them; Uniform_GetPalette then makes the palette handle
// anew from the game palette.

void Uniform_SetColours1(DibSurface& s, int row, int flag);
void Uniform_SetColours2(DibSurface& s, int row, int flag);
void Uniform_SetColours3(DibSurface& s, int row, int flag);
void Uniform_SetColours4(DibSurface& s, int row, int flag);
void Uniform_SetColours5(DibSurface& s, int row, int flag);
void Uniform_SetColours6(DibSurface& s, int row, int flag);
// Parts 1 to 6 of the school's choices into one block.
void Uniform_SetSchoolColours(DibSurface& s, const SchoolRecord& school, int flag);
void Uniform_SetSpecialColours(int flag, const SchoolRecord& school, DibSurface& s);
HPALETTE Uniform_GetPalette(DibSurface& s);

void Uniform_RampColours1(DibSurface& s, U8 red, U8 green, U8 blue, int flag);
void Uniform_RampColours2(DibSurface& s, U8 red, U8 green, U8 blue, int flag);
void Uniform_RampColours3(DibSurface& s, U8 red, U8 green, U8 blue, int flag);
void Uniform_RampColours4(DibSurface& s, U8 red, U8 green, U8 blue, int flag);
void Uniform_RampColours5(DibSurface& s, U8 red, U8 green, U8 blue, int flag);
void Uniform_RampColours6(DibSurface& s, U8 red, U8 green, U8 blue, int flag);
