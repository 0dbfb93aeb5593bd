// The name plates of the tournament-mode school selection, which the
// scouting report selection draws too: one centred line of at most 14
// bytes, grey one pixel to the right and then in place, in a 12-pixel
// font, through the one shadowed-label drawer (Card_DrawNamePlate).
#pragma once

#include "data/records.h"
#include "media/dib.h"
#include "platform/win_gdi.h"

enum TourselLabelKind : int {
  TOURSEL_LABEL_SCHOOL = 0,    // the school's name (+13, or +27 by the name setting)
  TOURSEL_LABEL_DIRECTOR = 1,  // the director's name
  TOURSEL_LABEL_ENTRIES = 2,   // "校登録", in white
  TOURSEL_LABEL_SCOUTING = 3,  // "調査中", in the school's box
};

// The plate's box at (x, y): kinds 0 and 3 (x + 26, y + 4)-(x + 116, y + 16),
// kinds 1 and 2 (x, y)-(x + 90, y + 12).
RECT Toursel_LabelBox(int x, int y, int kind);
// The plate's text, CP932, cut to 14 bytes (never inside a double-byte
// character), into out (at least 15 bytes); empty when the kind has no
// record to name or is unknown.
void Toursel_LabelText(const SchoolRecord* school, const DirectorRecord* director, int kind, char* out);
// Draws the plate of kind 0..3 into the surface's device context.
void Toursel_DrawLabel(DibSurface& surface, const SchoolRecord* school, const DirectorRecord* director, int x, int y,
                       int kind);
