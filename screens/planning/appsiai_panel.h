// The data panel of a school that the practice-match screens show beside
// the chart, and its shadowed name labels; the other-school data screens
// draw the same panel into their header.
#pragma once

#include "data/records.h"
#include "media/blit.h"
#include "media/dib.h"
#include "media/picture.h"

// Label kinds: the teacher's name from the master name lists, the school's
// name, or a dash.
constexpr int APPSIAI_LABEL_TEACHER = 0;
constexpr int APPSIAI_LABEL_SCHOOL = 1;
constexpr int APPSIAI_LABEL_DASH = 2;

// The label's box: 86 x 16 from (x, y).
constexpr int APPSIAI_LABEL_WIDTH = 86;
constexpr int APPSIAI_LABEL_HEIGHT = 16;

// One label into the page's device context: kind 2 a dash; with a record
// its teacher (kind 0) or its name (kind 1); without one the director's
// name when a director is given; else nothing. Centred in its box, in grey
// one pixel right and then in black.
void Appsiai_DrawNameLabel(DibSurface& page, const SchoolRecord* school, const DirectorRecord* director, int x, int y,
                           int kind);

// The panel's pictures: the school kind words ("pvlist\Pfscse06"), the
// region plates ("pvlist\Pfscse03") and the prefecture names
// ("team_i\Gs_TDFK").
struct AppsiaiPanelPictures {
  const Picture* kind = nullptr;
  const Picture* region = nullptr;
  const Picture* prefecture = nullptr;
};

// The panel of a school at (x, y) over what the page holds there: its kind
// word, its region, its prefecture, its name, its teacher, the director
// given and three dashes.
void Appsiai_DrawSchoolPanel(DibSurface& page, const ImageView& view, const AppsiaiPanelPictures& pictures,
                             const SchoolRecord& school, const DirectorRecord* director, int x, int y);
