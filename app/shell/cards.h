// The drawing vocabulary of every screen that shows a person: a grade
// letter, a number and a batting average in the picture digits, the name
// plate (the one shadowed label of the game), the uniform-number badge with
// the school-year plate, and the two ready-made blocks of batting and
// pitching figures. Nothing here keeps state, loads a picture or allocates:
// the drawers use the shared pictures start-up binds (PvlistPicts for the
// grade letters, badges, plates, condition faces and form pictures,
// TextPicts for the digits), and an unbound picture draws nothing.
//
// Positions are in the view's buffer coordinates; every picture is clipped
// to the view's rectangle.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "media/blit.h"
#include "media/dib.h"
#include "platform/win_gdi.h"

// Alignment of Card_DrawNumber and Card_DrawAverage: value mod 3 gives left,
// centred or right inside the width; 0..2 draw black digits, 3..5 white.
enum CardAlignment : int {
  CARD_LEFT = 0,
  CARD_CENTRE = 1,
  CARD_RIGHT = 2,
  CARD_WHITE_LEFT = 3,
  CARD_WHITE_CENTRE = 4,
  CARD_WHITE_RIGHT = 5,
};

// The step between two card digits (the digit frames themselves are 8 px
// wide, as Draw_PictText advances).
constexpr int CARD_DIGIT_STEP = 9;
// Frames of the digit pictures beyond the ten digits.
constexpr int CARD_DIGIT_POINT = 10;
constexpr int CARD_DIGIT_SLASH = 11;
// Frame of "system\Alphabet.v12" that marks a missing value.
constexpr int CARD_NO_VALUE = 7;

// Frame Gen_GradeOfValue(value, scale kind) of the grade letters at (x, y).
void Card_DrawGrade(ImageView view, int value, int scale_kind, int x, int y);
// The decimal digits of number, most significant first, 9 px apart (0 is
// one "0"; a negative number draws as 0). The first digit stands at x
// (left), x + width / 2 - 9n / 2 (centred) or x + width - 9n (right).
void Card_DrawNumber(ImageView view, int number, int x, int y, int width, int alignment);
// An average in thousandths as a point and three digits (-1: hits x 1000 /
// at-bats, 0 at-bats counted as 1). The point stands at x, x + width / 2 -
// 18 or x + width - 36; an average of 1000 or more draws "1" 9 px left of
// the point and three zeros.
void Card_DrawAverage(ImageView view, int at_bats, int hits, int average, int x, int y, int width, int alignment);

// The name plate: the manager's name when one is given, else the player's,
// else nothing, centred in (x + 26, bottom - 16)-(x + 114, bottom), 12 px.
void Card_DrawNamePlate(DibSurface& surface, const PlayerRecord* player, const ManagerRecord* manager, int x,
                        int bottom);
// The same label for any text: word-wrapped and centred in the box, in a
// font of font_height pixels, first in grey one pixel to the right, then in
// the top colour (black for names; white for some captions). The font is
// made and deleted here; the device context keeps its font, colour and
// background mode.
void Card_DrawNamePlate(HDC dc, const char* text, const RECT& box, int font_height, COLORREF top);

// Which parts Card_DrawBadges draws.
enum CardBadges : int { CARD_BADGES_BOTH = 0, CARD_BADGES_PLATE = 1, CARD_BADGES_NUMBER = 2 };
// The uniform-number badge at (x, y - 20) (the captain's picture for a
// captain; frame 16 of the captain's picture for a player without a number)
// and the school-year plate at (x + 120, y - 21).
void Card_DrawBadges(ImageView view, const PlayerRecord& player, int x, int y, int which);

// The batting and the pitching block of figures at (x, y); both return 0.
int Card_DrawBatterStats(ImageView view, const PlayerRecord& player, int x, int y);
int Card_DrawPitcherStats(ImageView view, const PlayerRecord& player, int x, int y);

// The texts of the blocks, shared with the cards: a batting average in
// thousandths as "1.00", ".000" or ".%03u", and an earned run average in
// hundredths as "%u.%02u". out holds at least 16 bytes.
void Card_FormatAverage(char* out, std::int32_t thousandths);
void Card_FormatEra(char* out, std::int32_t hundredths);
// The earned run average of a statistics block's earned runs and outs, in
// hundredths: the runs times 27 kept to 16 bits, over the outs, half up.
std::int32_t Card_EarnedRunAverage(std::uint32_t earned_runs, std::uint32_t outs);

// One label of the tournament guide and the screens that share its look.
// The text is the family and given name joined (both given) or the plain
// text; the font is font_height pixels; a grey copy one pixel to the right,
// then the text in grey level `grey` (0 black .. 255 white). A box no taller
// than 32, or at least as wide as tall, or wider than 32 holds one centred,
// word-wrapped line; any other box a column from its top: each double-byte
// character centred in the box width and a box width further down ("ー"
// and "－" drawn as "｜"), each single-byte character a quarter of the width
// in from the left and a box width down ("-" drawn as "|"), a space a
// quarter of the width down. Returns 0.
int GuideInfo_DrawLabel(DibSurface& surface, const char* family, const char* given, const char* text,
                        int font_height, int grey, int x, int y, int width, int height);
