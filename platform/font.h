// Fonts of the GDI layer: face names mapped with fontconfig to the IPA
// Japanese fonts, monochrome glyphs rendered with FreeType, GDI-like cell
// metrics, and a glyph cache per face and size that outlives the font
// objects (the program creates a font for every paint). At the small cell
// heights the game writes most (12, 14 and 16 pixels) the fixed-pitch faces
// draw designed bitmaps (the Shinonome fonts: JIS X 0208 levels 1 and 2,
// ASCII and half-width katakana), since the IPA outlines carry neither
// bitmaps nor useful hinting and dense kanji fill in at those sizes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win_gdi.h"

namespace platform::font {

// One character's ink, relative to the top-left corner of its cell.
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;                 // the face's own advance, for proportional faces
  std::vector<std::uint8_t> ink;   // width x height, 1 = ink
};

// The families text can be drawn in.
enum class Family { Gothic, PGothic, Mincho, PMincho };

struct FaceChoice {
  Family family;
  const char* name;   // fontconfig family name
  bool fixed_pitch;   // half-width and full-width cells
};

// The IPA family standing for a LOGFONT's face name (CP932), or, for an
// unknown or empty name, for its pitch and family bits.
FaceChoice ChooseFace(const LOGFONTA& lf);

// Asks fontconfig for a font file of exactly this family. On failure (the
// family is not installed and fontconfig offers only a substitute) returns
// false and explains in *error.
bool FindFamilyFile(const std::string& family, std::string* path, int* index, std::string* error);

// One face at one pixel size.
class Strike {
 public:
  struct Face;
  struct Bitmaps;
  Strike(Face* face, bool fixed_pitch, int height, int width, Bitmaps* bitmaps);

  int height() const { return height_; }      // cell height
  int ascent() const { return ascent_; }
  int half_advance() const { return half_; }  // single-byte cells of a fixed-pitch face
  int full_advance() const { return full_; }  // double-byte cells of a fixed-pitch face
  bool fixed_pitch() const { return fixed_pitch_; }

  const Glyph& GetGlyph(char32_t cp);
  // Advance of a character of `bytes` CP932 bytes, without bold.
  int Advance(char32_t cp, int bytes);
  // Whether the strike draws designed bitmaps rather than outlines.
  bool bitmaps() const { return bitmaps_ != nullptr; }

 private:
  bool BitmapGlyph(char32_t cp, Glyph* g);
  void FitInkInCell();

  Face* face_;
  Bitmaps* bitmaps_;
  bool fixed_pitch_;
  int height_;
  int em_width_;  // 0 = as high as wide
  int ascent_ = 0;
  int half_ = 0;
  int full_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// The strike for a font description. Strikes are made once per family and
// size and kept. When no Japanese font is installed this reports it on
// stderr and stops the program: text without its font would be silently
// wrong on every screen.
Strike* StrikeFor(const LOGFONTA& lf);

// Pixel height of the cell of a LOGFONT height (0 picks the default).
int CellHeight(LONG lf_height);

bool IsBold(const LOGFONTA& lf);

}  // namespace platform::font
