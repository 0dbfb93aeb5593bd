/*
 * Draws one school's data as a block of pictures and name labels at fixed offsets from a corner
 * the caller gives. The pictures go through the view and the labels through the page's device
 * context, so a page without one still gets its pictures but no text. Frame numbers are unpacked
 * from bit fields of the school and prefecture records.
 */
#include "screens/planning/appsiai_panel.h"

#include <cstdio>

#include "app/shell/cards.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "platform/cp932.h"
#include "screens/planning/appsiai_rules.h"

namespace {

constexpr int kLabelFont = 12;
constexpr std::size_t kLabelBytes = 32;

void Frame(const Picture* picture, const ImageView& view, int x, int y, int frame) {
  if (!picture || frame < 0) return;
  Pict_DrawClipped(*picture, &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

}  // namespace

// The order of the tests sets the priority: a dash ignores both records, and a school wins over a
// director. With neither, the text stays empty but is still handed to the plate drawing.
void Appsiai_DrawNameLabel(DibSurface& page, const SchoolRecord* school, const DirectorRecord* director, int x, int y,
                           int kind) {
  char text[kLabelBytes] = {};
  if (kind == APPSIAI_LABEL_DASH) {
    std::snprintf(text, sizeof text, "%s", "－"_sj);
  } else if (school) {
    if (kind == APPSIAI_LABEL_TEACHER) {
      Name_FormatFromMaster(text, *school, 0);
    } else {
      Appsiai_SchoolName(Game_State().system, *school, text);
    }
  } else if (director) {
    Name_FormatDirector(text, *director);
  }
  if (!page.dc) return;
  const RECT box{x, y, x + APPSIAI_LABEL_WIDTH, y + APPSIAI_LABEL_HEIGHT};
  Card_DrawNamePlate(page.dc, text, box, kLabelFont, PALETTERGB(0, 0, 0));
}

void Appsiai_DrawSchoolPanel(DibSurface& page, const ImageView& view, const AppsiaiPanelPictures& pictures,
                             const SchoolRecord& school, const DirectorRecord* director, int x, int y) {
  const GameState& g = Game_State();
  Frame(pictures.kind, view, x + 1, y + 1, Rec_U16(school, 41) & 0x0F);
  // Guards the table read below. The region is bits 6 to 9 of the entry's first word, so 0x0140
  // gives 5.
  if (school.prefecture < PREFECTURES) {
    const int region = (Rec_U16(g.prefectures[school.prefecture], 0) >> 6) & 0x0F;
    Frame(pictures.region, view, x + 116, y, region);
  }
  Frame(pictures.prefecture, view, x + 214, y + 3, school.prefecture);
  Appsiai_DrawNameLabel(page, &school, nullptr, x + 24, y + 6, APPSIAI_LABEL_SCHOOL);
  Appsiai_DrawNameLabel(page, &school, nullptr, x + 62, y + 28, APPSIAI_LABEL_TEACHER);
  // With no school passed, the kind only has to differ from the dash for the director's name to be
  // used.
  Appsiai_DrawNameLabel(page, nullptr, director, x + 62, y + 50, APPSIAI_LABEL_SCHOOL);
  Appsiai_DrawNameLabel(page, nullptr, nullptr, x + 50, y + 72, APPSIAI_LABEL_DASH);
  Appsiai_DrawNameLabel(page, nullptr, nullptr, x + 83, y + 72, APPSIAI_LABEL_DASH);
  Appsiai_DrawNameLabel(page, nullptr, nullptr, x + 62, y + 94, APPSIAI_LABEL_DASH);
}
