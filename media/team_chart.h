// The octagonal team chart of a school: eight team grades as a closed line
// round a centre over a background picture, the school's grade letter and a
// plate with its name.
#pragma once

#include <cstdint>

#include "media/blit.h"
#include "media/picture.h"
#include "platform/win_gdi.h"

// Chart step 0..6 of a stored team value (240 and above 6, 210 5, 170 4,
// 120 3, 70 2, 30 1, below 30 0).
int Abil_Grade(int value);

// Draws the chart of a school record (its bytes: +13 and +27 the two forms of
// the name, 14 bytes each; +43 the value of the letter; +44..+51 the eight
// team grades) at (x, y). The HDC and the view address the same 8-bit page:
// pictures go into the view, lines and text through the HDC. system_flags
// is the first byte of the system record (bit 3: show the second form of
// names). With no_plate the name plate is left out. Returns 0.
int Abil_DrawChart(HDC dc, int x, int y, const ImageView* target, const ImageView* clip, const Picture& chart,
                   const Picture& letters, const std::uint8_t* school, int no_plate, std::uint8_t system_flags);
