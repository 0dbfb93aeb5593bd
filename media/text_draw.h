// Text on screens: GDI text in a box with an outline or shadow effect,
// vertical text, picture-font strings (digits and a few signs drawn from
// pictures), grade letters, the half-width to full-width conversion of name
// entry, and a few measuring and rotated-text helpers.
#pragma once

#include <cstdint>

#include "media/blit.h"
#include "media/picture.h"
#include "platform/win_gdi.h"

// Effects (high word of the flags of Draw_TextBox and Draw_TextVertical) and
// picture-font sets (high word of the flags of Draw_PictText).
constexpr std::uint32_t TEXT_BOLD = 0x10000;
constexpr std::uint32_t TEXT_SHADOW = 0x20000;
constexpr std::uint32_t TEXT_RAISED = 0x40000;
constexpr std::uint32_t PICTFONT_BLACK = 0x10000;  // "system\SSFN1_B.V12", escapes "system\SSFN2_B.V12"
constexpr std::uint32_t PICTFONT_WHITE = 0x20000;  // "system\SSFN1_W.V12", escapes "system\SSFN2_W.V12"
constexpr std::uint32_t PICTFONT_RED = 0x40000;    // "system\SSFN1_R.V12", no escapes
constexpr std::uint32_t GRADE_ZERO_MARK = 0x10000; // a value of 0 shows frame 7

// The pictures the picture fonts and grade letters draw from; start-up
// binds them to its shared pictures. Unbound sets draw nothing.
struct TextPictures {
  PictureRef glyphs_black;
  PictureRef escapes_black;
  PictureRef glyphs_white;
  PictureRef escapes_white;
  PictureRef glyphs_red;
  PictureRef alphabet;  // "system\Alphabet.v12": grades 0..6, frame 7 the zero mark
};
extern TextPictures TextPicts;

// Text in the DC's font and colour, left at x, centred vertically in the box
// (box width 0: one line as wide as the text). Low word of the flags: 0
// centre, 2 right, other left; high word: the effect (any other value draws
// nothing).
void Draw_TextBox(HDC dc, int x, int y, int box_width, int box_height, const char* text, std::uint32_t flags);
// The same text from the top of the box instead of its middle. Word wrap
// breaks beside every double-byte character, so a box one character wide
// sets the text top to bottom.
void Draw_TextBoxTop(HDC dc, int x, int y, int box_width, int box_height, const char* text, std::uint32_t flags);
// The same text set top to bottom from (x, y); brackets, dashes and the
// like turned a quarter turn.
void Draw_TextVertical(HDC dc, int x, int y, int box_width, int box_height, const char* text, std::uint32_t flags);
// Picture-font text into the view, clipped to it. Low word: 1 left, 2
// right, 4 centre in the box; box height 0: at y, else centred.
void Draw_PictText(ImageView target, int x, int y, int box_width, int box_height, const char* text,
                   std::uint32_t flags);
// One grade letter for the value on a scale of 8, 16, 100, 256 or 1000
// (others draw nothing), placed as Draw_PictText places one glyph.
void Draw_GradeLetter(ImageView target, int x, int y, int box_width, int box_height, int value, int scale,
                      std::uint32_t flags);

// Converts half-width characters to full-width (ｶﾞ to ガ, "a" to "ａ", ...);
// double-byte characters are copied. The output is cut at a character
// boundary to fit dest_size - 1 bytes (and 512) and always terminated. 1
// when the source held a single-byte character, else 0.
int Str_ToFullWidth(char* dest, int dest_size, const char* source, int source_length);

// TextOutA in a base-font copy turned by the escapement (tenths of a degree);
// 0 (nothing drawn) for an escapement of 0, else 1.
int Text_DrawEscaped(HDC dc, int x, int y, const char* text, int length, int escapement, int font_height,
                     int font_width);
// One glyph drawn into an s x s cell and turned by -900 or -1800 through
// pixel copies. 1, or 0 on failure.
int Text_DrawRotatedGlyph(HDC dc, int x, int y, const char* text, int length, int turn, int cell);
// -900, -1800 or 0: the turn a character needs in vertical text.
int Text_TurnForVertical(const char* character, int bytes);
// Widest line in columns; -1 for no text.
int Text_MaxLineWidth(const char* text);
int Text_Width(const char* text, int single_as_two, int double_as_one);
// Line-feed and carriage-return bytes.
int Text_CountLines(const char* text);
void Text_CentreOffsets(HDC dc, const char* text, int length, int* out_x, int* out_y, int box_width, int box_height);
// Moves (x, y) along the axis (0 horizontal, 1 vertical) forward (0) or
// back (1) by the larger of the minimum step and the text's extent, and
// keeps the largest extent across the axis.
void Text_Advance(HDC dc, const char* text, int length, int axis, int direction, int* x, int* y, int min_step_x,
                  int min_step_y, int* cross_extent);
