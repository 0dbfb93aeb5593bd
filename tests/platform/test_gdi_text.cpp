// Fonts and text: face mapping, cell metrics, bold, escapement, TextOutA,
// DrawTextA and measuring. All text arguments are CP932.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/font.h"
#include "platform/win_gdi.h"
#include "tests/platform/gdi_test_util.h"

namespace {

using gdi_test::DibDc;

// Checks font selection, measuring and drawing by rendering into small DIBs and reading the pixels
// back. Strings are written in UTF-8 and converted to CP932 before a GDI call, so the lengths
// passed are byte counts. UseFont keeps a font selected while a test draws, and InkOf and DrawWith
// turn a drawing into a pixel array. Expected pictures come from designed bitmaps, from
// transformed upright text, or from TextOutA at computed positions. Much of the arithmetic rests
// on a 12-pixel font with cells of 6 pixels for half-width and 12 for full-width characters.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Builds the description from a zeroed structure, so copying at most LF_FACESIZE - 1 bytes of the
// CP932 name leaves it terminated. A negative height asks for a character height, a positive one
// for a cell height.
LOGFONTA Font(const char* utf8_face, LONG height, LONG width = 0, LONG weight = 0, LONG escapement = 0) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = FF_MODERN;
  const std::string face = cp932::FromUtf8(utf8_face);
  std::memcpy(lf.lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
  return lf;
}

// Selects a font into a DC for the life of the object.
class UseFont {
 public:
  // The members are initialised in the order of their declaration, and old_ needs font_ to exist
  // already, so dc_, font_, old_ must keep that order. The DC has to outlive this object: declare
  // it after the DibDc.
  UseFont(HDC dc, const LOGFONTA& lf) : dc_(dc), font_(CreateFontIndirectA(&lf)), old_(SelectObject(dc, font_)) {}
  ~UseFont() {
    // The old font goes back first, because GDI objects must not be deleted while they are
    // selected into a DC. Copying is disabled since a second owner would restore and delete again.
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  UseFont(const UseFont&) = delete;
  UseFont& operator=(const UseFont&) = delete;

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

SIZE Extent(const LOGFONTA& lf, const char* utf8) {
  DibDc dib(4, 4, 32);
  UseFont use(dib.dc(), lf);
  const std::string text = cp932::FromUtf8(utf8);
  // Starting at -1 keeps a call that writes nothing from passing as the zero width of an empty
  // string.
  SIZE s{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(dib.dc(), text.data(), static_cast<int>(text.size()), &s));
  return s;
}

// ---------------------------------------------------------------------------
// Faces.

struct FaceCase {
  const char* face;  // UTF-8
  BYTE pitch_family;
  const char* family;
  bool fixed;
};
// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the structure.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.face; }

class FaceMapping : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceMapping, NamesMapToIpaFamilies) {
  LOGFONTA lf = Font(GetParam().face, -12);
  lf.lfPitchAndFamily = GetParam().pitch_family;
  const platform::font::FaceChoice choice = platform::font::ChooseFace(lf);
  EXPECT_STREQ(choice.name, GetParam().family);
  EXPECT_EQ(choice.fixed_pitch, GetParam().fixed);
}

// A known name decides by itself: the proportional Gothic is chosen although its flags say only
// FF_MODERN. With an empty or unknown name the family and pitch flags decide, so FF_ROMAN leads to
// Mincho.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceMapping,
    ::testing::Values(FaceCase{"ＭＳ ゴシック", FF_MODERN, "IPAGothic", true},
                      FaceCase{"標準ゴシック", FF_MODERN, "IPAGothic", true},
                      FaceCase{"標準明朝", FF_MODERN, "IPAMincho", true},
                      FaceCase{"ＭＳ Ｐゴシック", FF_MODERN, "IPAPGothic", false},
                      FaceCase{"", FF_MODERN | FIXED_PITCH, "IPAGothic", true},
                      FaceCase{"", FF_ROMAN, "IPAMincho", true},
                      FaceCase{"Unknown Face", FF_SWISS | VARIABLE_PITCH, "IPAPGothic", false}));

TEST(FaceFiles, InstalledFamiliesAreFoundAndSubstitutesRefused) {
  for (const char* family : {"IPAGothic", "IPAPGothic", "IPAMincho"}) {
    std::string path, error;
    int index = -1;
    ASSERT_TRUE(platform::font::FindFamilyFile(family, &path, &index, &error)) << family << ": " << error;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  std::string path, error;
  int index = 0;
  // Fontconfig normally answers an unknown family with its closest match, so success here would
  // mean that a substitute was accepted. The error has to name the family that was asked for.
  EXPECT_FALSE(platform::font::FindFamilyFile("NoSuchFamilyAnywhere", &path, &index, &error));
  EXPECT_NE(error.find("NoSuchFamilyAnywhere"), std::string::npos) << error;
}

TEST(FaceFilesDeathTest, NoJapaneseFontStopsTheProgramWithAMessage) {
  // In this style the child process runs the test afresh from the start, so no font loaded by
  // earlier tests is at hand. The variable is set inside the death statement, which leaves the
  // parent's font set-up alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fontconfig set-up that knows no fonts at all.
  const std::string conf = testing::TempDir() + "zrn_no_fonts.conf";
  std::FILE* f = std::fopen(conf.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
  std::fclose(f);
  EXPECT_DEATH(
      {
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        platform::font::StrikeFor(Font("標準明朝", -13));
      },
      "no Japanese font.*IPAMincho.*fonts-ipafont-mincho");
}

TEST(GlyphCache, FontsOfOneFaceAndSizeShareTheirStrike) {
  const LOGFONTA a = Font("ＭＳ ゴシック", -12);
  const LOGFONTA b = Font("標準ゴシック", -12);
  const LOGFONTA c = Font("ＭＳ ゴシック", -14);
  // Both names map to IPAGothic, so at the same height they must yield the same pointer, while a
  // height of 14 needs a strike of its own.
  platform::font::Strike* sa = platform::font::StrikeFor(a);
  EXPECT_EQ(sa, platform::font::StrikeFor(b));
  EXPECT_NE(sa, platform::font::StrikeFor(c));
  // The address is kept across a second lookup, so the test demands that the glyph is cached and
  // stays in place, not merely that an equal one is drawn again.
  const platform::font::Glyph* g = &sa->GetGlyph(U'野');
  EXPECT_EQ(g, &platform::font::StrikeFor(a)->GetGlyph(U'野'));
  EXPECT_GT(g->width, 0);
}

// ---------------------------------------------------------------------------
// Metrics.

struct ExtentCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only letters,
  // digits and underscores.
  const char* name;
  const char* face;
  LONG height, width, weight;
  const char* text;
  LONG cx, cy;
};
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }

class TextExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(TextExtent, CellsFollowTheSystemFaces) {
  const ExtentCase& c = GetParam();
  const SIZE s = Extent(Font(c.face, c.height, c.width, c.weight), c.text);
  EXPECT_EQ(s.cx, c.cx);
  EXPECT_EQ(s.cy, c.cy);
}

// A full-width cell is as wide as the height and a half-width cell is half of it; bold adds one
// pixel per character, so two full-width bold characters take 2 * (12 + 1) = 26. An explicit width
// of 5 sets the half-width cell and doubles for full width: 10 + 10 + 5 + 5 = 30.
INSTANTIATE_TEST_SUITE_P(
    Extents, TextExtent,
    ::testing::Values(ExtentCase{"FullWidthPair", "ＭＳ ゴシック", -12, 0, 0, "ＡＢ", 24, 12},
                      ExtentCase{"HalfWidthPair", "ＭＳ ゴシック", -12, 0, 0, "AB", 12, 12},
                      ExtentCase{"BoldCell", "ＭＳ ゴシック", -12, 0, FW_BOLD, "A", 7, 12},
                      ExtentCase{"BoldFullWidth", "ＭＳ ゴシック", -12, 0, FW_BOLD, "ＡＢ", 26, 12},
                      ExtentCase{"Mixed", "標準ゴシック", -12, 0, 0, "野球ab", 36, 12},
                      ExtentCase{"HalfWidthKana", "標準ゴシック", -12, 0, 0, "ｶﾀｶﾅ", 24, 12},
                      ExtentCase{"PositiveHeight", "ＭＳ ゴシック", 16, 0, 0, "Aあ", 24, 16},
                      ExtentCase{"Width5", "ＭＳ ゴシック", -12, 5, 0, "ＡＢab", 30, 12},
                      ExtentCase{"Mincho", "標準明朝", -14, 0, 0, "明朝a", 35, 14},
                      ExtentCase{"Empty", "ＭＳ ゴシック", -12, 0, 0, "", 0, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextExtent, ProportionalFaceUsesGlyphAdvances) {
  const LOGFONTA lf = Font("ＭＳ Ｐゴシック", -12);
  // The two strings have equal length, so in a fixed-pitch face their widths would be equal.
  EXPECT_LT(Extent(lf, "iiii").cx, Extent(lf, "WWWW").cx);
  EXPECT_EQ(Extent(lf, "W").cy, 12);
}

TEST(TextMetrics, CellHeightAndWidths) {
  DibDc dib(4, 4, 32);
  UseFont use(dib.dc(), Font("ＭＳ ゴシック", -12));
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dib.dc(), &tm));
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 12);
  EXPECT_GT(tm.tmDescent, 0);
  // Without internal leading the cell height equals the character height, so heights of 12 and -12
  // ask for the same size.
  EXPECT_EQ(tm.tmInternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  EXPECT_EQ(tm.tmMaxCharWidth, 12);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // set means variable pitch
  EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
}

TEST(Dbcs, LeadBytesOfCp932) {
  // The values stand on both sides of the edges of the two lead ranges, 0x81 to 0x9F and 0xE0 to
  // 0xFC. Between the ranges lie the single-byte half-width katakana, such as 0xB1.
  const std::pair<int, bool> cases[] = {{0x40, false}, {0x80, false}, {0x81, true},  {0x9F, true},
                                        {0xA0, false}, {0xB1, false}, {0xDF, false}, {0xE0, true},
                                        {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const auto& [byte, lead] : cases) EXPECT_EQ(IsDBCSLeadByte(static_cast<BYTE>(byte)) != FALSE, lead) << byte;
}

// ---------------------------------------------------------------------------
// Drawing text.

// Draws text with TextOutA into a fresh white 8-bit DIB (white 0, black 1,
// grey 2 ...) and returns it.
std::vector<RGBQUAD> TextTable() {
  // RGBQUAD lists blue, green, red, so the unused entries are pure green and entry 3 is red. Grey
  // at 2 gives smoothed edges an index of their own, which a test for 0 and 1 then catches.
  std::vector<RGBQUAD> t(256, RGBQUAD{0, 255, 0, 0});
  t[0] = RGBQUAD{255, 255, 255, 0};
  t[1] = RGBQUAD{0, 0, 0, 0};
  t[2] = RGBQUAD{128, 128, 128, 0};
  t[3] = RGBQUAD{0, 0, 255, 0};
  return t;
}

TEST(TextOut, MonochromeInkOnlyTwoIndices) {
  // There is no Fill here: the fresh bitmap is expected to hold index 0, which this table makes
  // white.
  DibDc dib(120, -16, 8, TextTable());
  UseFont use(dib.dc(), Font("ＭＳ ゴシック", -12));
  SetBkMode(dib.dc(), TRANSPARENT);
  SetTextColor(dib.dc(), PALETTERGB(0, 0, 0));
  const std::string text = cp932::FromUtf8("野球部の監督 Abc");
  ASSERT_TRUE(TextOutA(dib.dc(), 2, 2, text.data(), static_cast<int>(text.size())));
  int ink = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 120; ++x) {
      const std::uint32_t v = dib.At(x, y);
      ASSERT_TRUE(v == 0 || v == 1) << x << "," << y << " = " << v;
      if (v == 1) {
        ++ink;
        EXPECT_GE(x, 2);
        // Six full-width characters and four half-width ones, the space included, end at 2 + 72 +
        // 24 = 98.
        EXPECT_LT(x, 2 + 6 * 12 + 4 * 6);
        EXPECT_GE(y, 2);
        EXPECT_LT(y, 14);
      }
    }
  }
  EXPECT_GT(ink, 150);
}

// Small text: at 12, 14 and 16 pixels the outlines of dense kanji fill in
// (鶴 at 12 pixels was one smudge), so the fixed-pitch faces draw the
// designed bitmaps of those sizes. Every JIS X 0208 level-1 and level-2
// kanji drawn with TextOutA must match its designed bitmap pixel for pixel,
// at its place in the cell.
TEST(SmallText, EveryJisKanjiIsDrawnFromItsDesignedBitmap) {
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  for (const int size : {12, 14, 16}) {
    SCOPED_TRACE(size);
    const std::string file = "/usr/share/fonts/X11/misc/shnmk" + std::to_string(size) + ".pcf.gz";
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0) << file << " (Debian package xfonts-shinonome)";
    ASSERT_EQ(FT_Select_Size(face, 0), 0);
    // The lookup below passes the raw JIS code, row in the high byte and cell in the low one, so
    // the font's own first charmap has to be selected rather than a Unicode one.
    ASSERT_EQ(FT_Set_Charmap(face, face->charmaps[0]), 0);
    // FreeType keeps this metric in 64ths of a pixel; the shift gives whole pixels.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);

    // Four spare pixels to the right and below let ink outside the cell count as a difference.
    DibDc dib(size + 4, -(size + 4), 8, TextTable());
    UseFont use(dib.dc(), Font("ＭＳ ゴシック", -size));
    SetBkMode(dib.dc(), TRANSPARENT);
    SetTextColor(dib.dc(), PALETTERGB(0, 0, 0));
    int checked = 0, differing = 0;
    std::string first_difference;
    for (unsigned row = 0x30; row <= 0x74; ++row) {
      // The code is turned into Shift-JIS, where two rows share a lead byte. Row 0x30, cell 0x21
      // gives lead 0x31 / 2 + 0x70 = 0x88 and, the row being even, trail 0x21 + 0x7E = 0x9F. In
      // odd rows the offset grows by one from cell 0x60 on, because 0x7F is no trail byte.
      for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
        // The 69 rows of 94 cells make 6486; leaving out 43 cells at the end of row 0x4F and 88 at
        // the end of row 0x74 gives the 6355 checked below.
        if ((row == 0x4F && cell > 0x53) || (row == 0x74 && cell > 0x26)) continue;  // the rows' gaps
        // Shift-JIS of the JIS code.
        const char sj[2] = {static_cast<char>((row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0)),
                            static_cast<char>(row % 2 ? cell + (cell < 0x60 ? 0x1F : 0x20) : cell + 0x7E)};
        // One bitmap serves all characters of a size, so the previous one has to be wiped to white
        // first.
        dib.Fill(0);
        ASSERT_TRUE(TextOutA(dib.dc(), 0, 0, sj, 2));
        const FT_UInt index = FT_Get_Char_Index(face, row << 8 | cell);
        ASSERT_NE(index, 0u);
        ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        const FT_Bitmap& bm = face->glyph->bitmap;
        // bitmap_top counts upwards from the baseline; subtracting it from the ascent gives the
        // row counted down from the top of the cell.
        const int left = face->glyph->bitmap_left, top = ascent - face->glyph->bitmap_top;
        bool same = true;
        for (int y = 0; y < size + 4 && same; ++y) {
          for (int x = 0; x < size + 4 && same; ++x) {
            const int bx = x - left, by = y - top;
            // Outside the glyph's bitmap no ink is wanted. Inside, a byte holds eight pixels with
            // the leftmost in the highest bit: bx = 10 reads bit 5 of byte 1.
            const bool want = bx >= 0 && by >= 0 && bx < static_cast<int>(bm.width) && by < static_cast<int>(bm.rows) &&
                              ((bm.buffer[by * bm.pitch + (bx >> 3)] >> (7 - (bx & 7))) & 1);
            same = (dib.At(x, y) == 1) == want;
          }
        }
        ++checked;
        // The counter is raised only for a differing character, and the first of them is kept for
        // the message.
        if (!same && differing++ == 0) first_difference = cp932::ToUtf8(std::string(sj, 2));
      }
    }
    EXPECT_EQ(checked, 6355);
    EXPECT_EQ(differing, 0) << "first: " << first_difference;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
}

TEST(TextOut, OpaqueFillsTheCellsAndTransparentDoesNot) {
  const std::string text = cp932::FromUtf8("あA");  // 18 x 12
  for (int mode : {OPAQUE, TRANSPARENT}) {
    DibDc dib(40, -20, 8, TextTable());
    // Red differs from both text and background colour, so an untouched pixel can be told from a
    // painted one.
    dib.Fill(3);
    UseFont use(dib.dc(), Font("ＭＳ ゴシック", -12));
    // The setters return the previous value. Each round has a new DC, so the answer is the default
    // OPAQUE in both.
    EXPECT_EQ(SetBkMode(dib.dc(), mode), OPAQUE);  // the default
    EXPECT_EQ(GetBkMode(dib.dc()), mode);
    SetBkColor(dib.dc(), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dib.dc(), RGB(0, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dib.dc()), RGB(0, 0, 0));
    TextOutA(dib.dc(), 5, 4, text.data(), static_cast<int>(text.size()));
    int ink = 0, background = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool in_cell = x >= 5 && x < 23 && y >= 4 && y < 16;
        const std::uint32_t v = dib.At(x, y);
        if (!in_cell) EXPECT_EQ(v, 3u) << x << "," << y;
        else if (v == 1) ++ink;
        else if (v == 0) ++background;
        else EXPECT_EQ(mode, TRANSPARENT) << x << "," << y;
      }
    }
    EXPECT_GT(ink, 20);
    // In opaque mode the two counts must cover the whole 18 x 12 cell area, 216 pixels; in
    // transparent mode the red must show through wherever there is no ink.
    if (mode == OPAQUE) EXPECT_EQ(ink + background, 18 * 12);
    else EXPECT_EQ(background, 0);
  }
}

// Ink of one string drawn with TextOutA at (x, y) into a white 32-bit DIB.
std::vector<std::uint8_t> InkOf(const LOGFONTA& lf, const char* utf8, int w, int h, int x, int y) {
  DibDc dib(w, -h, 32);
  dib.Fill(kWhite);
  UseFont use(dib.dc(), lf);
  SetBkMode(dib.dc(), TRANSPARENT);
  const std::string text = cp932::FromUtf8(utf8);
  TextOutA(dib.dc(), x, y, text.data(), static_cast<int>(text.size()));
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(w * h));
  // Only exact black counts as ink, so a grey edge pixel would be missing from the result.
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) ink[static_cast<std::size_t>(py * w + px)] = dib.At(px, py) == kBlack;
  return ink;
}

TEST(TextOut, BoldIsOneExtraPixelOfOverstrike) {
  const int w = 20, h = 16;
  const auto normal = InkOf(Font("ＭＳ ゴシック", -12), "A", w, h, 2, 2);
  const auto bold = InkOf(Font("ＭＳ ゴシック", -12, 0, FW_BOLD), "A", w, h, 2, 2);
  int extra = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool n = normal[static_cast<std::size_t>(y * w + x)] != 0;
      // The x > 0 test keeps the first column from taking the last pixel of the row above as its
      // left neighbour.
      const bool left = x > 0 && normal[static_cast<std::size_t>(y * w + x - 1)] != 0;
      EXPECT_EQ(bold[static_cast<std::size_t>(y * w + x)] != 0, n || left) << x << "," << y;
      if (!n && left) ++extra;
      if (bold[static_cast<std::size_t>(y * w + x)]) {
        EXPECT_LT(x, 2 + 7);  // inside the 7 x 12 bold cell
        EXPECT_LT(y, 2 + 12);
      }
    }
  }
  // Proves that the glyph has a right edge where the overstrike shows; a blank glyph would satisfy
  // the comparison above.
  EXPECT_GT(extra, 0);
}

TEST(TextOut, WidthScalesTheGlyphs) {
  const int w = 40, h = 16;
  const auto narrow = InkOf(Font("ＭＳ ゴシック", -12, 3), "ＭＭ", w, h, 0, 0);
  int right = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (narrow[static_cast<std::size_t>(y * w + x)]) right = std::max(right, x);
  EXPECT_LT(right, 12);  // two full-width cells of 6 pixels
  // The second cell starts at 6, so ink at 8 or beyond shows that the second character was drawn
  // too.
  EXPECT_GE(right, 8);
}

// Escapement is in tenths of a degree, counter-clockwise, so -900 is a quarter turn clockwise and
// 2700 the same direction.
struct TurnCase {
  const char* name;
  LONG escapement;
  // Where upright text pixel (u, v), relative to the reference point, goes.
  int (*x)(int u, int v);
  int (*y)(int u, int v);
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class Escapement : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Escapement, QuarterTurnsRotateAboutTheReferencePoint) {
  // With the reference point in the middle, the 18 x 12 text stays on the canvas whichever way it
  // turns.
  const int size = 64, ref = 32;
  const auto upright = InkOf(Font("ＭＳ ゴシック", -12), "野a", size, size, ref, ref);
  const auto turned = InkOf(Font("ＭＳ ゴシック", -12, 0, 0, GetParam().escapement), "野a", size, size, ref, ref);
  std::vector<std::uint8_t> expected(static_cast<std::size_t>(size * size), 0);
  int ink = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!upright[static_cast<std::size_t>(y * size + x)]) continue;
      ++ink;
      // For -900 the upright pixel (5, 2) moves to (-2 - 1, 5), which is (29, 37) on the canvas.
      // The extra -1 is there because the turn is about the pixel's corner, not its centre.
      const int tx = ref + GetParam().x(x - ref, y - ref), ty = ref + GetParam().y(x - ref, y - ref);
      ASSERT_TRUE(tx >= 0 && ty >= 0 && tx < size && ty < size);
      expected[static_cast<std::size_t>(ty * size + tx)] = 1;
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(turned, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, Escapement,
    ::testing::Values(TurnCase{"Minus900", -900, [](int, int v) { return -v - 1; }, [](int u, int) { return u; }},
                      TurnCase{"Minus1800", -1800, [](int u, int) { return -u - 1; }, [](int, int v) { return -v - 1; }},
                      TurnCase{"Plus2700IsMinus900", 2700, [](int, int v) { return -v - 1; },
                               [](int u, int) { return u; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// DrawTextA.

// Draws with DrawTextA, and separately each expected line with TextOutA at
// the place the format puts it; the two images must match exactly.
struct Drawn {
  std::vector<std::uint32_t> pixels;
  int result = 0;
};

// Gives each drawing the same fresh canvas, font and background mode, so two results differ only
// by what the callback does. Pixel (x, y) lies at y * 160 + x, and later tests index the array
// with that width.
Drawn DrawWith(const std::function<int(HDC)>& draw) {
  DibDc dib(160, -80, 32);
  dib.Fill(kWhite);
  UseFont use(dib.dc(), Font("ＭＳ ゴシック", -12));
  SetBkMode(dib.dc(), TRANSPARENT);
  Drawn d;
  d.result = draw(dib.dc());
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 160; ++x) d.pixels.push_back(dib.At(x, y));
  return d;
}

void TextAt(HDC dc, int x, int y, const char* utf8) {
  const std::string s = cp932::FromUtf8(utf8);
  TextOutA(dc, x, y, s.data(), static_cast<int>(s.size()));
}

struct WrapCase {
  const char* name;
  const char* text;
  int width;
  // The expected lines leave out the space at which a line breaks, so joining them need not give
  // the text back.
  std::vector<const char*> lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WordBreak : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordBreak, BreaksAtSpacesAndBesideDoubleByteCharacters) {
  const WrapCase& c = GetParam();
  const std::string text = cp932::FromUtf8(c.text);
  const int h = 12 * static_cast<int>(c.lines.size());

  // The rectangle starts with no height; measuring must set its bottom to 12 pixels per line,
  // empty lines included.
  RECT calc{10, 5, 10 + c.width, 5};
  const Drawn measured = DrawWith([&](HDC dc) {
    return DrawTextA(dc, text.data(), static_cast<int>(text.size()), &calc,
                     DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  });
  EXPECT_EQ(measured.result, h);
  EXPECT_EQ(calc.bottom, 5 + h);

  const Drawn got = DrawWith([&](HDC dc) {
    // DT_NOCLIP matters for words wider than the box: "abcdefghij" takes 60 pixels in a width of
    // 30 and would otherwise be cut, while TextOutA draws it whole.
    RECT r{10, 5, 10 + c.width, 75};
    return DrawTextA(dc, text.data(), -1, &r, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
  });
  const Drawn want = DrawWith([&](HDC dc) {
    for (std::size_t i = 0; i < c.lines.size(); ++i) TextAt(dc, 10, 5 + 12 * static_cast<int>(i), c.lines[i]);
    return h;
  });
  EXPECT_EQ(got.result, h);
  EXPECT_TRUE(got.pixels == want.pixels) << "the lines differ from the expected breaks";
}

// A line may fill its width exactly: "abc" and one kana take 18 + 12 = 30. A character wider than
// the box still gets a line of its own. In 36 pixels three kana of "がんばってね" would fit, but the
// small っ may not start a line, so ば moves down with it. A carriage return and line feed make one
// break, so two pairs leave one empty line.
INSTANTIATE_TEST_SUITE_P(
    Wrap, WordBreak,
    ::testing::Values(
        WrapCase{"KanjiRun", "野球部の監督です", 50, {"野球部の", "監督です"}},
        WrapCase{"AtSpaces", "ab cd ef", 30, {"ab cd", "ef"}},
        WrapCase{"AsciiThenKana", "abcあいう", 30, {"abcあ", "いう"}},
        WrapCase{"KanaAsciiMix", "ボールBALLを打つ", 40, {"ボール", "BALLを", "打つ"}},
        WrapCase{"MixedWithSpace", "今日は good day です", 64, {"今日は", "good day", "です"}},
        WrapCase{"LongWordKeepsItsLine", "abcdefghij kl", 30, {"abcdefghij", "kl"}},
        WrapCase{"NarrowerThanOneCharacter", "あい", 8, {"あ", "い"}},
        WrapCase{"HalfWidthKanaStaysTogether", "ｶﾀｶﾅｶﾀｶﾅ あ", 30, {"ｶﾀｶﾅｶﾀｶﾅ", "あ"}},
        WrapCase{"LineFeeds", "ab\ncd\r\n\r\nef", 100, {"ab", "cd", "", "ef"}},
        // Japanese rules: small kana, the long mark and closing punctuation
        // never start a line, opening brackets never end one.
        WrapCase{"SmallKanaStaysWithTheCharacterBefore", "がんばってね", 36, {"がん", "ばって", "ね"}},
        WrapCase{"LongMarkStaysWithTheCharacterBefore", "アイウエーオ", 48, {"アイウ", "エーオ"}},
        WrapCase{"ClosingPunctuationStaysWithTheCharacterBefore", "はい。そうです", 24, {"は", "い。", "そう", "です"}},
        WrapCase{"OpeningBracketGoesWithTheCharacterAfter", "私の「球」", 36, {"私の", "「球」"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawText, CalcRectGivesTheWidestLine) {
  DibDc dib(4, 4, 32);
  UseFont use(dib.dc(), Font("ＭＳ ゴシック", -12));
  const std::string text = cp932::FromUtf8("野球\nabcdefg");
  RECT r{3, 4, 3, 4};
  EXPECT_EQ(DrawTextA(dib.dc(), text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX), 24);
  EXPECT_EQ(r.left, 3);
  // The second line is the widest: seven half-width characters of 6 pixels make 42, against 24 for
  // the first.
  EXPECT_EQ(r.right, 3 + 42);
  EXPECT_EQ(r.bottom, 4 + 24);
  RECT single{0, 0, 0, 0};
  // With DT_SINGLELINE the line feed starts no new line, so the height is that of one line.
  EXPECT_EQ(DrawTextA(dib.dc(), text.data(), -1, &single, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), 12);
  EXPECT_EQ(single.bottom, 12);
}

// A name's ink lies inside the box DT_CALCRECT gives it, in the designed
// bitmaps and in the outline faces at the small sizes whose rounded
// strokes reach below the cell, so a box of the measured size clips none
// of it.
struct InkCase {
  const char* name;
  const char* face;
  LONG height;
};
void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

class InkInBox : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkInBox, ANameStaysInsideItsMeasuredBox) {
  const InkCase& c = GetParam();
  // The last string has letters with descenders and an underscore, which reach the lowest rows of
  // the cell.
  for (const char* utf8 : {"兎内 晃一郎", "根本 光正", "gyj_国"}) {
    const std::string text = cp932::FromUtf8(utf8);
    DibDc dib(200, -60, 32);
    dib.Fill(kWhite);
    UseFont use(dib.dc(), Font(c.face, c.height));
    SetBkMode(dib.dc(), TRANSPARENT);
    RECT box{10, 20, 10, 20};
    DrawTextA(dib.dc(), text.data(), -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Drawing works on a copy, so the comparison below uses the measured box. DT_NOCLIP keeps ink
    // beyond the box visible instead of cutting it off.
    RECT drawn = box;
    DrawTextA(dib.dc(), text.data(), -1, &drawn, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    // The start values lie outside the picture on opposite sides, so the first ink pixel sets both
    // limits.
    int top = 60, bottom = -1, ink = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x)
        if (dib.At(x, y) != kWhite) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          ++ink;
        }
    ASSERT_GT(ink, 0) << utf8;
    EXPECT_GE(top, box.top) << utf8;
    EXPECT_LT(bottom, box.bottom) << utf8 << ": ink below the measured box";
  }
}

// The fixed-pitch face at 12 uses designed bitmaps; at 10 and 13 there are none, so it falls to
// the outlines.
INSTANTIATE_TEST_SUITE_P(
    Faces, InkInBox,
    ::testing::Values(InkCase{"GothicBitmaps12", "ＭＳ ゴシック", -12}, InkCase{"PGothic12", "ＭＳ Ｐゴシック", -12},
                      InkCase{"PGothic10", "ＭＳ Ｐゴシック", -10}, InkCase{"Gothic10", "ＭＳ ゴシック", -10},
                      InkCase{"PMincho12", "ＭＳ Ｐ明朝", -12}, InkCase{"Gothic13", "ＭＳ ゴシック", -13},
                      InkCase{"PGothic18", "ＭＳ Ｐゴシック", -18}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  const char* name;
  UINT format;
  int x, y;     // where TextOutA would put the text
  // Counted from the top of the rectangle to the bottom of the text, not simply the line height.
  int result;   // DrawTextA's answer
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, SingleLineAlignment) {
  // "ab野" is 24 x 12 in a box (20, 10)-(80, 41).
  const PlaceCase& c = GetParam();
  const std::string text = cp932::FromUtf8("ab野");
  const Drawn got = DrawWith([&](HDC dc) {
    RECT r{20, 10, 80, 41};
    return DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, c.format | DT_SINGLELINE | DT_NOPREFIX);
  });
  const Drawn want = DrawWith([&](HDC dc) {
    TextAt(dc, c.x, c.y, "ab野");
    return 0;
  });
  EXPECT_EQ(got.result, c.result);
  EXPECT_TRUE(got.pixels == want.pixels);
}

// The box is 60 x 31, so centring gives x = 20 + (60 - 24) / 2 = 38 and right alignment 80 - 24 =
// 56. At the bottom the text starts at 41 - 12 = 29, and the result is 29 + 12 - 10 = 31.
INSTANTIATE_TEST_SUITE_P(
    Formats, Placement,
    ::testing::Values(PlaceCase{"TopLeft", DT_LEFT, 20, 10, 12}, PlaceCase{"Center", DT_CENTER, 38, 10, 12},
                      PlaceCase{"Right", DT_RIGHT, 56, 10, 12},
                      PlaceCase{"VCenter", DT_VCENTER, 20, 19, 21},  // (31 - 12) / 2 = 9
                      PlaceCase{"Bottom", DT_BOTTOM, 20, 29, 31},
                      PlaceCase{"BottomRight", DT_BOTTOM | DT_RIGHT, 56, 29, 31}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
  const std::string text = cp932::FromUtf8("野球野球野球");
  for (UINT extra : {0u, DT_NOCLIP}) {
    const Drawn got = DrawWith([&](HDC dc) {
      // The box of 30 x 8 is smaller than the 72 x 12 text both ways, so without clipping ink must
      // fall outside it.
      RECT r{10, 10, 40, 18};
      return DrawTextA(dc, text.data(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | extra);
    });
    bool outside = false;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x)
        if (got.pixels[static_cast<std::size_t>(y * 160 + x)] == kBlack && (x < 10 || x >= 40 || y < 10 || y >= 18))
          outside = true;
    EXPECT_EQ(outside, extra == DT_NOCLIP);
  }
}

TEST(DrawText, PrefixUnderlinesUnlessNoPrefix) {
  // A single & disappears and underlines the next character, while && draws one &. The glyphs are
  // therefore those of "A&b".
  const std::string text = cp932::FromUtf8("&A&&b");
  const Drawn prefixed = DrawWith([&](HDC dc) {
    RECT r{0, 0, 100, 20};
    return DrawTextA(dc, text.data(), -1, &r, DT_SINGLELINE);
  });
  const Drawn plain = DrawWith([&](HDC dc) {
    TextAt(dc, 0, 0, "A&b");
    return 0;
  });
  // The same glyphs, plus an underline below the A (cell 0 .. 6).
  int underline = 0;
  // The plain ink must be present in full, and whatever is added must lie in the first cell; i %
  // 160 is the column.
  for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
    if (plain.pixels[i] == kBlack) EXPECT_EQ(prefixed.pixels[i], kBlack);
    else if (prefixed.pixels[i] == kBlack) {
      ++underline;
      EXPECT_LT(i % 160, 6u);
    }
  }
  EXPECT_GT(underline, 3);

  // With DT_NOPREFIX the five characters are drawn as they stand, with no underline.
  const Drawn raw = DrawWith([&](HDC dc) {
    RECT r{0, 0, 100, 20};
    return DrawTextA(dc, text.data(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  });
  const Drawn literal = DrawWith([&](HDC dc) {
    TextAt(dc, 0, 0, "&A&&b");
    return 0;
  });
  EXPECT_TRUE(raw.pixels == literal.pixels);
}

}  // namespace
