/*
 * Chooses a short CP932 text for a plate, cuts it to a fixed byte count and draws it in a box that
 * depends on the kind. Toursel_DrawLabel runs the whole path: Toursel_LabelText fills a local
 * buffer through CopyCut, and Toursel_LabelBox gives the rectangle. Both must get the same kind,
 * as it selects the wording and the position.
 */
#include "screens/info/toursel_label.h"

#include <cstring>

#include "app/shell/cards.h"
#include "data/game_state.h"
#include "data/speech.h"
#include "platform/cp932.h"

namespace {

constexpr std::size_t kTextBytes = 14;

// Copies at most 14 bytes of a CP932 text, stopping before a lead byte
// whose trail would not fit.
void CopyCut(const char* text, std::size_t size, char* out) {
  std::size_t n = 0;
  while (n < size && n < kTextBytes && text[n] != '\0') {
    const auto b = static_cast<unsigned char>(text[n]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead) {
      // After 13 single bytes a double-byte character would need 15, so the copy ends at 13. A
      // lead byte followed by the terminator or by the end of the source is dropped too.
      if (n + 1 >= kTextBytes || n + 1 >= size || text[n + 1] == '\0') break;
      n += 2;
    } else {
      ++n;
    }
  }
  std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace

RECT Toursel_LabelBox(int x, int y, int kind) {
  if (kind == TOURSEL_LABEL_SCHOOL || kind == TOURSEL_LABEL_SCOUTING) return RECT{x + 26, y + 4, x + 116, y + 16};
  return RECT{x, y, x + 90, y + 12};
}

void Toursel_LabelText(const SchoolRecord* school, const DirectorRecord* director, int kind, char* out) {
  out[0] = '\0';
  switch (kind) {
    case TOURSEL_LABEL_SCHOOL:
      if (school) {
        const bool second = System_SecondSchoolName(Game_State().system) != 0;
        CopyCut(second ? school->name2 : school->name, sizeof school->name, out);
      }
      return;
    case TOURSEL_LABEL_DIRECTOR:
      if (director) {
        char name[NAME_BUFFER_SIZE] = {};
        Name_FormatDirector(name, *director);
        CopyCut(name, sizeof name, out);
      }
      return;
    case TOURSEL_LABEL_ENTRIES:
      // The size is only an upper limit here; the copy ends earlier, at the terminator of the
      // literal.
      CopyCut(Sj("校登録"), kTextBytes, out);
      return;
    case TOURSEL_LABEL_SCOUTING:
      CopyCut(Sj("調査中"), kTextBytes, out);
      return;
    default:
      return;
  }
}

void Toursel_DrawLabel(DibSurface& surface, const SchoolRecord* school, const DirectorRecord* director, int x, int y,
                       int kind) {
  char text[kTextBytes + 1];
  Toursel_LabelText(school, director, kind, text);
  // A missing record leaves the text empty, and then no plate is drawn at all.
  if (!text[0] || !surface.dc) return;
  const COLORREF top = kind == TOURSEL_LABEL_ENTRIES ? PALETTERGB(255, 255, 255) : PALETTERGB(0, 0, 0);
  Card_DrawNamePlate(surface.dc, text, Toursel_LabelBox(x, y, kind), 12, top);
}
