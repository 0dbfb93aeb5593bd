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
#include <map>
#include <string_view>
#include <tuple>

#include "platform/cp932.h"

namespace platform::font {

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

struct Library {
  FT_Library ft = nullptr;
  std::map<Family, std::unique_ptr<Strike::Face>> faces;
  std::map<std::tuple<Family, int, int>, std::unique_ptr<Strike>> strikes;

  Library() {
    if (FT_Init_FreeType(&ft) != 0) {
      std::fprintf(stderr, "zrn: FreeType could not be initialised\n");
      std::abort();
    }
  }
  ~Library() {
    strikes.clear();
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

Strike::Strike(Face* face, bool fixed_pitch, int height, int width)
    : face_(face), fixed_pitch_(fixed_pitch), height_(height), em_width_(width > 0 ? 2 * width : 0) {
  const double total = static_cast<double>(face->ascender + face->descender);
  ascent_ = static_cast<int>(std::lround(height * static_cast<double>(face->ascender) / total));
  half_ = width > 0 ? width : height / 2;
  full_ = width > 0 ? 2 * width : height;
}

const Glyph& Strike::GetGlyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (cp >= 0x20) {
    face_->SetSize(em_width_, height_);
    FT_Face ft = face_->ft;
    const FT_UInt index = FT_Get_Char_Index(ft, cp);
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
      const FT_Bitmap& bm = ft->glyph->bitmap;
      g.advance = static_cast<int>((ft->glyph->advance.x + 32) >> 6);
      g.left = ft->glyph->bitmap_left;
      g.top = ascent_ - ft->glyph->bitmap_top;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.ink.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
      for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
          std::uint8_t on = 0;
          if (bm.pixel_mode == FT_PIXEL_MODE_MONO) on = (row[x >> 3] >> (7 - (x & 7))) & 1;
          else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) on = row[x] >= 128 ? 1 : 0;
          g.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] = on;
        }
      }
    }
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
  auto strike = std::make_unique<Strike>(face, choice.fixed_pitch, height, width);
  Strike* raw = strike.get();
  lib.strikes.emplace(key, std::move(strike));
  return raw;
}

}  // namespace platform::font
