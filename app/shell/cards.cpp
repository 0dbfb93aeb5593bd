/*
 * Turns player and manager records into drawn figures along two paths. Grades, numbers, averages
 * and badges are reduced to a frame number and a position, and CardsFrame draws that frame from a
 * shared picture. Names and guide labels go through GDI on the surface's device context, whose
 * font, colour and background mode are put back afterwards. The two statistics blocks combine
 * effective abilities, raw record fields and 16-bit counters, and place each result at a fixed
 * offset from the block's corner.
 */
#include "app/shell/cards.h"

#include <cstdio>
#include <cstring>

#include "app/shell/pvlist_columns.h"
#include "data/effective_ability.h"
#include "data/speech.h"
#include "media/display.h"
#include "media/grade.h"
#include "media/picture.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/cp932.h"

namespace {

const Picture* Bound(int id) { return PvlistPicts.pictures[id]; }

// The one gate to the shared pictures: a missing picture or a frame outside its range is skipped,
// so callers may pass a computed frame unchecked. The range test comes before the cast to 16 bits,
// which would otherwise turn -1 into 65535.
void CardsFrame(const Picture* p, const ImageView& view, int x, int y, int frame) {
  if (!p || !p->data || frame < 0 || frame >= Pict_FrameCount(*p)) return;
  Pict_DrawClipped(*p, &view, &view, x, y, static_cast<std::uint16_t>(frame));
}

const Picture* Digits(int alignment) { return alignment >= 3 ? TextPicts.glyphs_white : TextPicts.glyphs_black; }

// Low 16 bits of counter `cell` of the first statistics block.
std::uint32_t Cell(const PlayerRecord& p, int cell) { return Rec_U16(p, 281 + 5 * static_cast<std::size_t>(cell)); }

// The position is held above the low four bits: 0x35 gives 3.
int Position(const PlayerRecord& p) { return p.position_type >> 4; }

// A picture-font text centred in a box, in black.
void BoxText(const ImageView& view, int x, int y, int width, const char* text) {
  Draw_PictText(view, x, y, width, 16, text, PICTFONT_BLACK | 4);
}

void CountText(const ImageView& view, int x, int y, int width, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  BoxText(view, x, y, width, text);
}

}  // namespace

void Card_DrawGrade(ImageView view, int value, int scale_kind, int x, int y) {
  CardsFrame(Bound(PVP_ALPHABET), view, x, y, Gen_GradeOfValue(value, scale_kind));
}

// The number is never cut to the width, which only serves to place it. For 125 at x = 100 and
// width 60, the first digit stands at 100 (left), 100 + 30 - 13 = 117 (centred) or 160 - 27 = 133
// (right).
void Card_DrawNumber(ImageView view, int number, int x, int y, int width, int alignment) {
  // A number from outside (the internet record book) may be negative.
  const unsigned value = number < 0 ? 0u : static_cast<unsigned>(number);
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%u", value);
  int left = x;
  switch (alignment % 3) {
    case 1: left = x + width / 2 - (CARD_DIGIT_STEP * n) / 2; break;
    case 2: left = x + width - CARD_DIGIT_STEP * n; break;
    default: break;
  }
  const Picture* font = Digits(alignment);
  for (int i = 0; i < n; ++i) CardsFrame(font, view, left + CARD_DIGIT_STEP * i, y, digits[i] - '0');
}

void Card_DrawAverage(ImageView view, int at_bats, int hits, int average, int x, int y, int width, int alignment) {
  if (average == -1) {
    // The product is formed in 64 bits so that hits x 1000 cannot overflow, and the division cuts
    // rather than rounds: 2 hits in 3 at-bats give 666.
    const long long ab = at_bats == 0 ? 1 : at_bats;
    average = static_cast<int>(static_cast<long long>(hits) * 1000 / ab);
  }
  int point = x;
  switch (alignment % 3) {
    // The point and three digits take four 9 px steps, 36 px in all, hence 18 for half. The
    // leading "1" is not counted, so the point stays in the same column for every average.
    case 1: point = x + width / 2 - 18; break;
    case 2: point = x + width - 36; break;
    default: break;
  }
  const Picture* font = Digits(alignment);
  int fraction = average < 0 ? 0 : average;
  if (fraction >= 1000) {
    CardsFrame(font, view, point - CARD_DIGIT_STEP, y, 1);
    fraction = 0;
  }
  CardsFrame(font, view, point, y, CARD_DIGIT_POINT);
  CardsFrame(font, view, point + 9, y, fraction / 100);
  CardsFrame(font, view, point + 18, y, fraction / 10 % 10);
  CardsFrame(font, view, point + 27, y, fraction % 10);
}

void Card_DrawNamePlate(HDC dc, const char* text, const RECT& box, int font_height, COLORREF top) {
  HFONT font = Font_Create(-font_height, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = GetTextColor(dc);
  const UINT format = DT_WORDBREAK | DT_CENTER | DT_NOCLIP | DT_NOPREFIX;
  if (text && *text) {
    // The grey copy goes first so that the top copy covers it. Each call gets its own rectangle
    // because DrawTextA takes a modifiable one.
    RECT shadow{box.left + 1, box.top, box.right + 1, box.bottom};
    SetTextColor(dc, PALETTERGB(128, 128, 128));
    DrawTextA(dc, text, -1, &shadow, format);
    RECT front = box;
    SetTextColor(dc, top);
    DrawTextA(dc, text, -1, &front, format);
  }
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  // The old font has to be selected back before the delete, since a GDI font must not be deleted
  // while a device context holds it.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

void Card_DrawNamePlate(DibSurface& surface, const PlayerRecord* player, const ManagerRecord* manager, int x,
                        int bottom) {
  // The joined name needs up to 16 bytes and its end.
  char name[NAME_BUFFER_SIZE] = {};
  // The manager wins when both are given. With neither, the name stays empty and the plate draws
  // no text.
  if (manager) {
    Name_FormatManager(name, *manager);
  } else if (player) {
    Name_FormatPlayer(name, *player);
  }
  const RECT box{x + 26, bottom - 16, x + 114, bottom};
  Card_DrawNamePlate(surface.dc, name, box, 12, PALETTERGB(0, 0, 0));
}

void Card_DrawBadges(ImageView view, const PlayerRecord& player, int x, int y, int which) {
  if (which == CARD_BADGES_BOTH || which == CARD_BADGES_NUMBER) {
    const int number = Player_UniformNumber(player);
    const bool captain = (player.uniform_word >> 10) & 1;
    if (number >= 1) {
      // Frames count from 0 and numbers from 1, so number 7 is frame 6.
      CardsFrame(Bound(captain ? PVP_NM_NMB2 : PVP_NM_NMBR), view, x, y - 20, number - 1);
    } else {
      CardsFrame(Bound(PVP_NM_NMB2), view, x, y - 20, 16);
    }
  }
  if (which == CARD_BADGES_BOTH || which == CARD_BADGES_PLATE) {
    const int g = (player.body_word >> 2) & 3;
    // The two-bit field can also hold 3, for which no plate is drawn.
    if (g < 3) CardsFrame(Bound(PVP_NPLT_1 + g), view, x + 120, y - 21, g);
  }
}

// Each result is four characters long, so the text keeps its length: 45 gives ".045", 333 gives
// ".333" and anything from 1000 up "1.00".
void Card_FormatAverage(char* out, std::int32_t thousandths) {
  if (thousandths >= 1000) {
    std::snprintf(out, 16, "1.00");
  } else if (thousandths <= 0) {
    std::snprintf(out, 16, ".000");
  } else {
    std::snprintf(out, 16, ".%03u", static_cast<unsigned>(thousandths % 1000));
  }
}

void Card_FormatEra(char* out, std::int32_t hundredths) {
  const auto v = static_cast<std::uint32_t>(hundredths < 0 ? 0 : hundredths);
  std::snprintf(out, 16, "%u.%02u", v / 100, v % 100);
}

// Nine innings are 27 outs, so 10 runs over 60 outs make 270 / 60 = 4.50, returned as 450. Up to
// 2427 runs the product (65529) fits in 16 bits.
std::int32_t Card_EarnedRunAverage(std::uint32_t earned_runs, std::uint32_t outs) {
  return Calc_Ratio((earned_runs * 27) & 0xFFFFu, outs, 2, 1);
}

int Card_DrawBatterStats(ImageView view, const PlayerRecord& p, int x, int y) {
  const int pos = Position(p);
  // Position 0 takes the effective ability, 1 to 8 read the fielding table, and higher values give
  // 0 instead of indexing the table.
  const int fielding = pos == 0 ? static_cast<int>(Player_EffectiveAbility(p, EA_OWN_POSITION))
                                : (pos < 9 ? p.fielding[pos] : 0);
  const struct {
    int dx, dy, value;
  } grades[] = {
      {106, 89, static_cast<int>(Player_EffectiveAbility(p, EA_EYE))},
      {240, 89, p.batting_rank},
      {106, 108, static_cast<int>(Player_EffectiveAbility(p, EA_CONTACT))},
      {240, 108, static_cast<int>(Player_EffectiveAbility(p, EA_POWER))},
      {106, 125, static_cast<int>(Player_EffectiveAbility(p, EA_BUNT))},
      {240, 125, static_cast<int>(Player_EffectiveAbility(p, EA_RUNNING))},
      {106, 143, fielding},
      {240, 143, p.arm},
  };
  for (const auto& g : grades) Card_DrawGrade(view, g.value, 1, x + g.dx, y + g.dy);
  char text[16];
  Card_FormatAverage(text, Calc_Ratio(Cell(p, 18), Cell(p, 16), 3, 1));
  BoxText(view, x + 96, y + 47, 32, text);
  CountText(view, x + 233, y + 47, 32, Cell(p, 25));
  CountText(view, x + 102, y + 65, 32, Cell(p, 26));
  CountText(view, x + 233, y + 65, 32, Cell(p, 34));
  Card_DrawNumber(view, p.experience, x + 102, y + 23, 0, CARD_LEFT);
  return 0;
}

int Card_DrawPitcherStats(ImageView view, const PlayerRecord& p, int x, int y) {
  Card_DrawGrade(view, static_cast<int>(Player_EffectiveAbility(p, EA_CONTROL)), 1, x + 106, y + 93);
  Card_DrawGrade(view, static_cast<int>(Player_EffectiveAbility(p, EA_STAMINA)), 1, x + 240, y + 93);
  Card_DrawGrade(view, static_cast<int>(Player_EffectiveAbility(p, EA_PITCH_POWER)), 1, x + 106, y + 111);
  Card_DrawGrade(view, static_cast<int>(Player_EffectiveAbility(p, EA_OWN_POSITION)), 1, x + 240, y + 111);
  int sum = 0, count = 0;
  for (int k = 0; k < 6; ++k) {
    // Zero entries are left out of the average, so 3, 0, 5, 0, 0, 4 gives 12 / 3 = 4. A positive
    // sum also guarantees that the count is not zero when dividing.
    if (p.breaking[k] != 0) {
      sum += p.breaking[k];
      ++count;
    }
  }
  if (sum > 0) {
    Card_DrawGrade(view, sum / count, 0, x + 106, y + 129);
  } else {
    CardsFrame(Bound(PVP_ALPHABET), view, x + 106, y + 129, CARD_NO_VALUE);
  }
  Card_DrawNumber(view, p.experience, x + 236, y + 37, 0, CARD_LEFT);
  // The stored speed counts steps of 2 above 120: 15 shows as 150.
  Card_DrawNumber(view, p.speed * 2 + 120, x + 100, y + 37, 0, CARD_LEFT);
  CountText(view, x + 102, y + 63, 32, Cell(p, 0));
  char text[16];
  Card_FormatEra(text, Card_EarnedRunAverage(Cell(p, 12), Cell(p, 5)));
  BoxText(view, x + 236, y + 63, 40, text);
  return 0;
}

int GuideInfo_DrawLabel(DibSurface& surface, const char* family, const char* given, const char* text,
                        int font_height, int grey, int x, int y, int width, int height) {
  char joined[NAME_BUFFER_SIZE] = {};
  const char* label = text;
  if (family && given) {
    Name_JoinWide(joined, family, given);
    label = joined;
  }
  if (!label) return 0;
  const COLORREF top = PALETTERGB(grey, grey, grey);
  HDC dc = surface.dc;
  // A 20 x 120 box goes on to the column below, while 40 x 120 is too wide and takes the plate.
  if (height <= 32 || width >= height || width > 32) {
    Card_DrawNamePlate(dc, label, RECT{x, y, x + width, y + height}, font_height, top);
    return 0;
  }
  // One column from the box's top.
  HFONT font = Font_Create(-font_height, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_colour = GetTextColor(dc);
  const UINT format = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
  const COLORREF colours[2] = {PALETTERGB(128, 128, 128), top};
  // The whole grey column is drawn before the top one, so no character's shadow falls on a
  // neighbour already drawn in the top colour.
  for (int pass = 0; pass < 2; ++pass) {
    SetTextColor(dc, colours[pass]);
    const int dx = pass == 0 ? 1 : 0;
    int cy = y;
    const auto* s = reinterpret_cast<const unsigned char*>(label);
    while (*s) {
      // A lead byte right before the terminator is handled as a single byte, so stepping by two
      // cannot run past the end of the text.
      if (cp932::IsLeadByte(s[0]) && s[1]) {
        const bool dash = (s[0] == 0x81 && (s[1] == 0x5B || s[1] == 0x7C));  // "ー", "－"
        const char* glyph = dash ? "\x81\x62" : reinterpret_cast<const char*>(s);  // "｜"
        RECT r{x + dx, cy, x + dx + width, cy + width};
        DrawTextA(dc, glyph, 2, &r, format | DT_CENTER);
        cy += width;
        s += 2;
      } else if (s[0] == ' ') {
        // With y = 100 and width 20, a character at 100 moves the pen to 120 and a following space
        // to 125. The box height does not stop the column, so a long label runs on below it.
        cy += width / 4;
        ++s;
      } else {
        const char glyph = s[0] == '-' ? '|' : static_cast<char>(s[0]);
        RECT r{x + dx + width / 4, cy, x + dx + width, cy + width};
        DrawTextA(dc, &glyph, 1, &r, format);
        cy += width;
        ++s;
      }
    }
  }
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
  DeleteObject(font);
  return 0;
}
