#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <string_view>
#include <tuple>

#include "platform/cp932.h"

namespace platform::font {

// The designed bitmaps of one size (JIS X 0208 full-width characters,
// ASCII and half-width katakana), drawn where the outlines of dense kanji
// fill in at small sizes.
struct Strike::Bitmaps {
  FT_Face full = nullptr;   // JIS X 0208, codes (row + 0x20) << 8 | (cell + 0x20)
  FT_Face ascii = nullptr;  // ISO 8859-1
  FT_Face kana = nullptr;   // JIS X 0201 right half, codes 0xA1..0xDF
  int ascent = 0;
};

struct Strike::Face {
  FT_Face ft = nullptr;
  int size_w = -1;
  int size_h = -1;
  // Vertical extent of the face in font units, for the ascent of a cell.
  long ascender = 0;
  long descender = 0;

  void SetSize(int w, int h) {
    if (w == size_w && h == size_h) return;
    FT_Set_Pixel_Sizes(ft, static_cast<FT_UInt>(w), static_cast<FT_UInt>(h));
    size_w = w;
    size_h = h;
  }
};

namespace {

struct FaceName {
  const char* utf8;  // as the program names it
  Family family;
};

// Face names the program uses, and the IPA families that stand for them.
const FaceName kFaceNames[] = {
    {"ＭＳ ゴシック", Family::Gothic},   {"標準ゴシック", Family::Gothic},   {"IPAGothic", Family::Gothic},
    {"ＭＳ Ｐゴシック", Family::PGothic}, {"IPAPGothic", Family::PGothic},
    {"ＭＳ 明朝", Family::Mincho},       {"標準明朝", Family::Mincho},       {"IPAMincho", Family::Mincho},
    {"ＭＳ Ｐ明朝", Family::PMincho},     {"IPAPMincho", Family::PMincho},
};

FaceChoice ChoiceOf(Family f) {
  switch (f) {
    case Family::Gothic: return {f, "IPAGothic", true};
    case Family::PGothic: return {f, "IPAPGothic", false};
    case Family::Mincho: return {f, "IPAMincho", true};
    case Family::PMincho: return {f, "IPAPMincho", false};
  }
  return {Family::Gothic, "IPAGothic", true};
}

const char* PackageOf(Family f) {
  return (f == Family::Mincho || f == Family::PMincho) ? "fonts-ipafont-mincho" : "fonts-ipafont-gothic";
}

// Where Debian installs the X11 bitmap fonts. fontconfig is not asked:
// its default configuration hides bitmap fonts.
const char* const kBitmapDirs[] = {"/usr/share/fonts/X11/misc/", "/usr/local/share/fonts/X11/misc/"};

// The cell heights with designed bitmaps (the game draws 12 nearly
// everywhere, 14 for its base font, 16 in a few places).
bool HasBitmapSize(int height) { return height == 12 || height == 14 || height == 16; }

struct Library {
  FT_Library ft = nullptr;
  std::map<Family, std::unique_ptr<Strike::Face>> faces;
  std::map<std::tuple<Family, int, int>, std::unique_ptr<Strike>> strikes;
  std::map<std::pair<Family, int>, std::unique_ptr<Strike::Bitmaps>> bitmaps;
  bool bitmaps_missing_told = false;

  Library() {
    if (FT_Init_FreeType(&ft) != 0) {
      std::fprintf(stderr, "zrn: FreeType could not be initialised\n");
      std::abort();
    }
  }
  ~Library() {
    strikes.clear();
    for (auto& b : bitmaps) {
      if (!b.second) continue;
      for (FT_Face f : {b.second->full, b.second->ascii, b.second->kana}) {
        if (f) FT_Done_Face(f);
      }
    }
    bitmaps.clear();
    for (auto& f : faces) FT_Done_Face(f.second->ft);
    faces.clear();
    FT_Done_FreeType(ft);
    FcFini();  // fontconfig's caches, so that leak checkers see a clean exit
  }

  Strike::Face* FaceFor(const FaceChoice& choice) {
    auto it = faces.find(choice.family);
    if (it != faces.end()) return it->second.get();
    std::string path, error;
    int index = 0;
    if (!FindFamilyFile(choice.name, &path, &index, &error)) {
      std::fprintf(stderr, "zrn: no Japanese font for text: %s (install the Debian package %s)\n", error.c_str(),
                   PackageOf(choice.family));
      std::abort();
    }
    auto face = std::make_unique<Strike::Face>();
    if (FT_New_Face(ft, path.c_str(), index, &face->ft) != 0) {
      std::fprintf(stderr, "zrn: FreeType cannot open the font file %s\n", path.c_str());
      std::abort();
    }
    // The Windows ascent and descent of the face, as GDI builds its cells
    // from them; the typographic values when the face lacks them.
    face->ascender = face->ft->ascender;
    face->descender = -face->ft->descender;
    if (face->ascender <= 0 || face->descender < 0) {
      face->ascender = face->ft->units_per_EM * 7 / 8;
      face->descender = face->ft->units_per_EM / 8;
    }
    Strike::Face* raw = face.get();
    faces.emplace(choice.family, std::move(face));
    return raw;
  }

  FT_Face OpenBitmapFile(const std::string& name) {
    for (const char* dir : kBitmapDirs) {
      const std::string path = std::string(dir) + name;
      FT_Face f = nullptr;
      if (FT_New_Face(ft, path.c_str(), 0, &f) != 0) continue;
      if (f->num_fixed_sizes < 1 || FT_Select_Size(f, 0) != 0) {
        FT_Done_Face(f);
        continue;
      }
      // The JIS-coded files have one charmap without an encoding, which
      // FreeType does not select by itself.
      if (!f->charmap && f->num_charmaps > 0) FT_Set_Charmap(f, f->charmaps[0]);
      return f;
    }
    return nullptr;
  }

  // The bitmaps of a fixed-pitch family at a cell height, or null when that
  // size has none or the bitmap fonts are not installed (the outlines are
  // drawn then, and the program says once which package is missing).
  Strike::Bitmaps* BitmapsFor(Family family, int height) {
    if (!HasBitmapSize(height) || (family != Family::Gothic && family != Family::Mincho)) return nullptr;
    const auto key = std::make_pair(family, height);
    auto it = bitmaps.find(key);
    if (it != bitmaps.end()) return it->second.get();
    const std::string h = std::to_string(height), half = std::to_string(height / 2) + "x" + h;
    auto set = std::make_unique<Strike::Bitmaps>();
    set->full = OpenBitmapFile("shnmk" + h + (family == Family::Mincho ? "min" : "") + ".pcf.gz");
    set->ascii = OpenBitmapFile("shnm" + half + "a.pcf.gz");
    set->kana = OpenBitmapFile("shnm" + half + "r.pcf.gz");
    if (!set->full || !set->ascii || !set->kana) {
      for (FT_Face f : {set->full, set->ascii, set->kana}) {
        if (f) FT_Done_Face(f);
      }
      set.reset();
      if (!bitmaps_missing_told) {
        std::fprintf(stderr,
                     "zrn: the bitmap fonts for small text are not installed (Debian package xfonts-shinonome); "
                     "small kanji are drawn from outlines\n");
        bitmaps_missing_told = true;
      }
    } else {
      set->ascent = static_cast<int>(set->full->size->metrics.ascender >> 6);
    }
    Strike::Bitmaps* raw = set.get();
    bitmaps.emplace(key, std::move(set));
    return raw;
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

}  // namespace

FaceChoice ChooseFace(const LOGFONTA& lf) {
  const std::size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
  const std::string name = cp932::ToUtf8(std::string_view(lf.lfFaceName, n));
  for (const FaceName& f : kFaceNames) {
    if (SameName(name, f.utf8)) return ChoiceOf(f.family);
  }
  // Unknown or empty names: a serif request gets the Mincho faces, anything
  // else the Gothic ones; variable pitch the proportional member.
  const bool roman = (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN;
  const bool variable = (lf.lfPitchAndFamily & 0x03) == VARIABLE_PITCH;
  if (roman) return ChoiceOf(variable ? Family::PMincho : Family::Mincho);
  return ChoiceOf(variable ? Family::PGothic : Family::Gothic);
}

bool FindFamilyFile(const std::string& family, std::string* path, int* index, std::string* error) {
  Lib();  // owns fontconfig's shutdown
  if (!FcInit()) {
    *error = "fontconfig could not be initialised";
    return false;
  }
  // Listing by family (not matching) means fontconfig cannot hand us a
  // substitute from another family.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  std::vector<std::pair<std::string, int>> found;
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      int idx = 0;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &idx);
      found.emplace_back(reinterpret_cast<const char*>(file), idx);
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (found.empty()) {
    *error = "fontconfig knows no font of the family \"" + family + "\"";
    return false;
  }
  std::sort(found.begin(), found.end());
  *path = found.front().first;
  *index = found.front().second;
  return true;
}

int CellHeight(LONG lf_height) {
  if (lf_height == 0) return 12;
  return static_cast<int>(std::min<long>(std::labs(lf_height), 1000));
}

bool IsBold(const LOGFONTA& lf) { return lf.lfWeight >= 600; }

Strike::Strike(Face* face, bool fixed_pitch, int height, int width, Bitmaps* bitmaps)
    : face_(face), bitmaps_(bitmaps), fixed_pitch_(fixed_pitch), height_(height), em_width_(width > 0 ? 2 * width : 0) {
  const double total = static_cast<double>(face->ascender + face->descender);
  ascent_ = static_cast<int>(std::lround(height * static_cast<double>(face->ascender) / total));
  if (bitmaps_) ascent_ = bitmaps_->ascent;
  half_ = width > 0 ? width : height / 2;
  full_ = width > 0 ? 2 * width : height;
  if (!bitmaps_) FitInkInCell();
}

// At small sizes the rounded outlines of the deepest characters reach a
// pixel below the cell (kanji such as 郎 at 12 pixels), and text drawn in a
// box of its measured height loses its lowest row. The baseline moves up
// by that much, as long as the tallest ink still starts inside the cell.
void Strike::FitInkInCell() {
  face_->SetSize(em_width_, height_);
  FT_Face ft = face_->ft;
  int top = height_, bottom = 0;
  for (const char32_t cp : {U'郎', U'国', U'晃', U'根', U'g', U'y', U'j', U'_', U'A'}) {
    const FT_UInt index = FT_Get_Char_Index(ft, cp);
    if (index == 0 || FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    if (ft->glyph->bitmap.rows == 0) continue;
    const int glyph_top = ascent_ - ft->glyph->bitmap_top;
    top = std::min(top, glyph_top);
    bottom = std::max(bottom, glyph_top + static_cast<int>(ft->glyph->bitmap.rows));
  }
  const int shift = std::min(bottom - height_, top);
  if (shift > 0) ascent_ -= shift;
}

namespace {

// The JIS X 0208 code of a double-byte CP932 character, 0 for none (the
// vendor rows 13 and 89 to 92 and the user-defined area have no JIS form).
unsigned JisOf(unsigned char lead, unsigned char trail) {
  if (lead > 0xEF || trail < 0x40 || trail == 0x7F || trail > 0xFC) return 0;
  unsigned row = lead <= 0x9F ? (lead - 0x71u) * 2 + 1 : (lead - 0xB1u) * 2 + 1;
  unsigned cell;
  if (trail >= 0x9F) {
    ++row;
    cell = trail - 0x7Eu;
  } else {
    cell = trail - (trail >= 0x80 ? 0x20u : 0x1Fu);
  }
  return row << 8 | cell;
}

// Copies a monochrome FreeType bitmap into a glyph's ink.
void TakeInk(const FT_GlyphSlot slot, int ascent, Glyph* g) {
  const FT_Bitmap& bm = slot->bitmap;
  g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  g->left = slot->bitmap_left;
  g->top = ascent - slot->bitmap_top;
  g->width = static_cast<int>(bm.width);
  g->height = static_cast<int>(bm.rows);
  g->ink.assign(static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->height), 0);
  for (int y = 0; y < g->height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < g->width; ++x) {
      std::uint8_t on = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) on = (row[x >> 3] >> (7 - (x & 7))) & 1;
      else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) on = row[x] >= 128 ? 1 : 0;
      g->ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(g->width) + static_cast<std::size_t>(x)] = on;
    }
  }
}

}  // namespace

bool Strike::BitmapGlyph(char32_t cp, Glyph* g) {
  FT_Face face = nullptr;
  FT_ULong code = 0;
  if (cp >= 0x20 && cp < 0x7F) {
    face = bitmaps_->ascii;
    code = cp;
  } else if (cp >= 0xFF61 && cp <= 0xFF9F) {
    face = bitmaps_->kana;
    code = cp - 0xFF61 + 0xA1;
  } else {
    char sj[2];
    if (cp932::Encode(cp, sj) != 2) return false;
    face = bitmaps_->full;
    code = JisOf(static_cast<unsigned char>(sj[0]), static_cast<unsigned char>(sj[1]));
  }
  const FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  TakeInk(face->glyph, ascent_, g);
  return true;
}

const Glyph& Strike::GetGlyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (cp >= 0x20 && bitmaps_ && BitmapGlyph(cp, &g)) {
    return glyphs_.emplace(cp, std::move(g)).first->second;
  }
  if (cp >= 0x20) {
    face_->SetSize(em_width_, height_);
    FT_Face ft = face_->ft;
    const FT_UInt index = FT_Get_Char_Index(ft, cp);
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) TakeInk(ft->glyph, ascent_, &g);
  }
  if (g.advance == 0) g.advance = half_;
  return glyphs_.emplace(cp, std::move(g)).first->second;
}

int Strike::Advance(char32_t cp, int bytes) {
  if (fixed_pitch_) return bytes >= 2 ? full_ : half_;
  if (cp < 0x20) return half_;
  return GetGlyph(cp).advance;
}

Strike* StrikeFor(const LOGFONTA& lf) {
  const FaceChoice choice = ChooseFace(lf);
  const int height = CellHeight(lf.lfHeight);
  const int width = static_cast<int>(std::clamp<long>(std::labs(lf.lfWidth), 0, 1000));
  Library& lib = Lib();
  const auto key = std::make_tuple(choice.family, height, width);
  auto it = lib.strikes.find(key);
  if (it != lib.strikes.end()) return it->second.get();
  Strike::Face* face = lib.FaceFor(choice);
  // Designed bitmaps only for the fixed-pitch faces at their own proportions.
  Strike::Bitmaps* bitmaps =
      choice.fixed_pitch && (width == 0 || width * 2 == height) ? lib.BitmapsFor(choice.family, height) : nullptr;
  auto strike = std::make_unique<Strike>(face, choice.fixed_pitch, height, width, bitmaps);
  Strike* raw = strike.get();
  lib.strikes.emplace(key, std::move(strike));
  return raw;
}

}  // namespace platform::font
