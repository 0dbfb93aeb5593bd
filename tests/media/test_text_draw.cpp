// Text boxes and their effects, vertical text, picture fonts, grade
// letters, full-width conversion and the measuring helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/display.h"
#include "media/palette.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "tests/media/text_test_util.h"

namespace {

using text_test::Page;

// Checks text drawing mostly by comparing whole pages: one drawn by the function under test, the
// other composed from plain GDI calls or painted pixel by pixel. Picture fonts use solid frames
// instead, so a single pixel identifies the glyph, while conversion and measuring are checked by
// their results. Prepare must run on both pages of a pair, since it selects the shared font and
// sets the mode and colour. The picture sets are reached through the global TextPicts, which a
// test points at its own local pictures and TearDown clears.
class TextDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    GamePalette_Reset();
    // The negative height asks GDI for 12-pixel characters; the expected positions below rely on
    // this, with 6 pixels for a single-byte character and 12 for a double-byte one.
    font_ = Font_Create(-12, 0);
  }
  void TearDown() override {
    // The pages are locals of the test body and are destroyed before this runs, so no page still
    // has the font selected.
    DeleteObject(font_);
    // The global outlives the test, and its pointers would otherwise refer to pictures that no
    // longer exist.
    TextPicts = TextPictures{};
  }
  void Prepare(Page& p, COLORREF colour) {
    SelectObject(p.dc(), font_);
    // An opaque background would fill the glyph cells and spoil the pixel comparisons, above all
    // where passes overlap.
    SetBkMode(p.dc(), TRANSPARENT);
    SetTextColor(p.dc(), colour);
  }
  HFONT font_ = nullptr;
};

constexpr COLORREF kInk = PALETTERGB(0, 0, 0);

TEST_F(TextDrawTest, TextBoxCentresItsLineInTheBox) {
  Page box(120, 60, COLOUR_WHITE);
  Prepare(box, kInk);
  Draw_TextBox(box.dc(), 10, 30, 0, 20, "Abc", 1);
  // 12-pixel text in a 20-pixel box: 4 pixels down.
  Page ref(120, 60, COLOUR_WHITE);
  Prepare(ref, kInk);
  // The rectangle is far wider than the text, so DT_WORDBREAK has nothing to wrap.
  RECT r{10, 34, 200, 46};
  DrawTextA(ref.dc(), "Abc", -1, &r, DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK);
  EXPECT_EQ(box.Pixels(), ref.Pixels());

  // Centred in a box of the given width.
  Page centred(120, 60, COLOUR_WHITE);
  Prepare(centred, kInk);
  Draw_TextBox(centred.dc(), 0, 0, 100, 12, "Abc", 0);
  Page cref(120, 60, COLOUR_WHITE);
  Prepare(cref, kInk);
  // Three 6-pixel characters take 18 of the 100 pixels, so the text starts at x = 41. The box is
  // as high as the text, which leaves y at 0.
  TextOutA(cref.dc(), (100 - 3 * 6) / 2, 0, "Abc", 3);
  EXPECT_EQ(centred.Pixels(), cref.Pixels());
}

// A box one character wide sets double-byte text top to bottom: word wrap
// breaks beside every double-byte character, in a box of 12 pixels as in
// one of 10. The top-aligned box starts at its top, the other is centred.
TEST_F(TextDrawTest, TextBoxTopSetsANarrowBoxTopToBottom) {
  const char* text = Sj("校歌国");
  for (const int width : {12, 10}) {
    Page top(40, 130, COLOUR_WHITE);
    Prepare(top, kInk);
    Draw_TextBoxTop(top.dc(), 10, 5, width, 120, text, 0);
    Page ref(40, 130, COLOUR_WHITE);
    Prepare(ref, kInk);
    // In the 10-pixel box this gives 10 - 1 = 9: the 12-pixel character sticks out one pixel on
    // each side.
    const int x = 10 + (width - 12) / 2;
    for (int i = 0; i < 3; ++i) TextOutA(ref.dc(), x, 5 + 12 * i, text + 2 * i, 2);
    EXPECT_EQ(top.Pixels(), ref.Pixels()) << width;

    Page middle(40, 130, COLOUR_WHITE);
    Prepare(middle, kInk);
    Draw_TextBox(middle.dc(), 10, 5, width, 120, text, 0);
    Page mref(40, 130, COLOUR_WHITE);
    Prepare(mref, kInk);
    // Three 12-pixel lines take 36 of the 120 pixels, so the centred column starts at 5 + 42 = 47.
    for (int i = 0; i < 3; ++i) TextOutA(mref.dc(), x, 5 + (120 - 36) / 2 + 12 * i, text + 2 * i, 2);
    EXPECT_EQ(middle.Pixels(), mref.Pixels()) << width;
  }
  // The effects are the text box's: at the top of a tall box the raised
  // text is the one of a box just as high as the text.
  Page raised(40, 130, 100);
  Prepare(raised, kInk);
  Draw_TextBoxTop(raised.dc(), 10, 5, 12, 120, text, TEXT_RAISED);
  Page fitted(40, 130, 100);
  Prepare(fitted, kInk);
  Draw_TextBox(fitted.dc(), 10, 5, 12, 36, text, TEXT_RAISED);
  EXPECT_EQ(raised.Pixels(), fitted.Pixels());
  // Two blank pages would also be equal, so this makes sure something was drawn.
  EXPECT_NE(raised.Pixels(), std::vector<std::uint8_t>(static_cast<std::size_t>(40 * 130), 100));
}

TEST_F(TextDrawTest, EffectsDrawTheirPassesInOrder) {
  Page plain(80, 30, COLOUR_WHITE);
  Prepare(plain, kInk);
  // This page serves as a mask: its black pixels mark where the glyphs have ink, and each expected
  // pass is made from them.
  Draw_TextBox(plain.dc(), 5, 5, 0, 12, Sj("国A"), 1);
  const std::uint8_t black = plain.IndexOf(kInk);
  const std::uint8_t grey = plain.IndexOf(PALETTERGB(128, 128, 128));
  const std::uint8_t light = plain.IndexOf(PALETTERGB(192, 192, 192));
  const std::uint8_t white = plain.IndexOf(PALETTERGB(255, 255, 255));
  // If both colours mapped to one palette index, the shadow pass could not be told from the text.
  ASSERT_NE(grey, black);

  struct Case {
    const char* name;
    std::uint32_t flags;
    // Expected colour where the plain text has ink, shifted by dx, in order.
    std::vector<std::pair<int, std::uint8_t>> passes;
    // The effects do not put the caller's text colour back: after raised text the DC is left with
    // the white of the last pass.
    COLORREF colour_after;
  } cases[] = {
      {"bold", TEXT_BOLD, {{0, black}, {1, black}}, kInk},
      {"shadow", TEXT_SHADOW, {{1, grey}, {0, black}}, PALETTERGB(0, 0, 0)},
      {"raised", TEXT_RAISED, {{2, grey}, {0, light}, {1, white}}, PALETTERGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    Page page(80, 30, 100);
    Prepare(page, kInk);
    Draw_TextBox(page.dc(), 5, 5, 0, 12, Sj("国A"), 1 | c.flags);
    // Build the expected page by painting the plain ink shifted, pass by pass.
    std::vector<std::uint8_t> want(static_cast<std::size_t>(80 * 30), 100);
    const auto ink = plain.Pixels();
    // Later passes overwrite earlier ones, so the order matters: with the shadow, a pixel hit by
    // both passes ends up black, not grey.
    for (const auto& [dx, colour] : c.passes) {
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x + dx < 80; ++x)
          if (ink[static_cast<std::size_t>(y * 80 + x)] == black) want[static_cast<std::size_t>(y * 80 + x + dx)] = colour;
    }
    EXPECT_EQ(page.Pixels(), want) << c.name;
    EXPECT_EQ(GetTextColor(page.dc()), c.colour_after) << c.name;
  }
  Page none(80, 30, 100);
  Prepare(none, kInk);
  // Two effects combined are not drawn one after the other; the call leaves the page untouched.
  Draw_TextBox(none.dc(), 5, 5, 0, 12, "A", TEXT_BOLD | TEXT_SHADOW);  // 0x30000
  Draw_TextVertical(none.dc(), 5, 5, 20, 40, "A", 0x80000);
  EXPECT_EQ(none.Pixels(), std::vector<std::uint8_t>(static_cast<std::size_t>(80 * 30), 100));
}

// Ink bounding box of a page.
struct Box {
  // The start values lie outside any page, so the first ink pixel sets all four sides. A page
  // without ink keeps right at -1, which callers can test.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
// The edges are inclusive, so bottom - top is one less than the height in pixels.
Box InkBox(const Page& p, std::uint8_t ink) {
  Box b;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.At(x, y) == ink) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST_F(TextDrawTest, VerticalTextTurnsBracketsAndKeepsLettersUpright) {
  // ＡＢ: both upright, one below the other.
  Page v(40, 60, COLOUR_WHITE);
  Prepare(v, kInk);
  Draw_TextVertical(v.dc(), 4, 2, 12, 40, Sj("ＡＢ"), 1);
  Page ref(40, 60, COLOUR_WHITE);
  Prepare(ref, kInk);
  TextOutA(ref.dc(), 4, 2, Sj("Ａ"), 2);
  TextOutA(ref.dc(), 4, 14, Sj("Ｂ"), 2);
  EXPECT_EQ(v.Pixels(), ref.Pixels());

  // ー is a horizontal bar upright and a vertical one turned.
  const std::uint8_t black = v.IndexOf(kInk);
  Page bar(40, 60, COLOUR_WHITE);
  Prepare(bar, kInk);
  Draw_TextVertical(bar.dc(), 4, 2, 12, 40, Sj("ー"), 1);
  const Box b = InkBox(bar, black);
  ASSERT_GE(b.right, 0);
  EXPECT_GT(b.bottom - b.top, b.right - b.left);
  Page flat(40, 60, COLOUR_WHITE);
  Prepare(flat, kInk);
  // The upright glyph is the control: it shows that the font's bar really is horizontal, so the
  // tall box above must come from turning.
  TextOutA(flat.dc(), 4, 2, Sj("ー"), 2);
  const Box f = InkBox(flat, black);
  EXPECT_GT(f.right - f.left, f.bottom - f.top);

  // （ー）: all three turned; three cells down.
  Page three(40, 60, COLOUR_WHITE);
  Prepare(three, kInk);
  Draw_TextVertical(three.dc(), 4, 2, 12, 40, Sj("（ー）"), 1);
  Page turned_paren(40, 60, COLOUR_WHITE);
  Prepare(turned_paren, kInk);
  Draw_TextVertical(turned_paren.dc(), 4, 2, 12, 40, Sj("（"), 1);
  Page upright_paren(40, 60, COLOUR_WHITE);
  Prepare(upright_paren, kInk);
  TextOutA(upright_paren.dc(), 4, 2, Sj("（"), 2);
  EXPECT_NE(turned_paren.Pixels(), upright_paren.Pixels());
  // The first cell covers rows 2 to 13, so these 14 rows hold just the opening bracket and must
  // match it drawn alone.
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(three.At(x, y), turned_paren.At(x, y)) << x << "," << y;
  // The third cell starts two cells of 12 pixels below y = 2, so ink at row 26 or lower proves the
  // closing bracket was reached.
  EXPECT_GE(InkBox(three, black).bottom, 2 + 24);
}

TEST_F(TextDrawTest, PictureFontsPlaceAndClipTheirGlyphs) {
  Picture glyphs, escapes;
  // Digit d is frame d, so it shows as 100 + d. The full stop and the colon share frame 10,
  // followed by the slash, the two brackets and, at 14, the escaped D.
  text_test::MakeSolidFrames(glyphs, 18, 8, 10, 100);
  text_test::MakeSolidFrames(escapes, 2, 12, 10, 150);
  TextPicts.glyphs_black = &glyphs;
  TextPicts.escapes_black = &escapes;

  struct Case {
    const char* name;
    const char* text;
    std::uint32_t flags;
    int box_width, box_height;
    // Positions follow from the glyph widths: "12.5" is 32 pixels wide, so right-aligned in 40 it
    // starts at 8. A space advances 8 pixels but draws nothing, hence colour 0 at x = 16. An
    // escape picture advances by its own 12 pixels.
    std::vector<std::pair<int, int>> columns;  // (x, colour) at row y + (box height - 10) / 2
  } cases[] = {
      {"right: 12.5 starts at x + 8", "12.5", PICTFONT_BLACK | 2, 40, 0, {{8, 101}, {16, 102}, {24, 110}, {32, 105}}},
      {"left", "(3)/", PICTFONT_BLACK | 1, 40, 0, {{0, 112}, {8, 103}, {16, 113}, {24, 111}}},
      {"centre, box height", "9 :", PICTFONT_BLACK | 4, 40, 20, {{8, 109}, {16, 0}, {24, 110}}},
      {"escapes and D", "\\1\\D\\2", PICTFONT_BLACK | 1, 40, 0, {{0, 150}, {12, 114}, {20, 151}}},
  };
  for (const Case& c : cases) {
    Page page(64, 32, 0);
    Draw_PictText(page.View(), 0, 0, c.box_width, c.box_height, c.text, c.flags);
    const int y = c.box_height ? (c.box_height - 10) / 2 : 0;
    for (const auto& [x, colour] : c.columns) {
      EXPECT_EQ(page.At(x, y), colour) << c.name << " at " << x;
      // The far corner of an 8 x 10 glyph shows that the whole frame was drawn and not just its
      // first pixel.
      EXPECT_EQ(page.At(x + 7, y + 9), colour) << c.name << " at " << x;
    }
  }
  // Clipped to the view; an unbound set draws nothing.
  Page small(20, 6, 0);
  // The first glyph covers x 14 to 21 and loses its right edge and top three rows; the second
  // would start at 22, wholly outside the 20-pixel page.
  Draw_PictText(small.View(), 14, -3, 0, 0, "11", PICTFONT_BLACK | 1);
  EXPECT_EQ(small.At(19, 0), 101);
  EXPECT_EQ(small.At(13, 0), 0);
  Page none(20, 12, 0);
  // Only the black sets were bound above, so the red one has no picture.
  Draw_PictText(none.View(), 0, 0, 0, 0, "11", PICTFONT_RED | 1);
  EXPECT_EQ(none.Pixels(), std::vector<std::uint8_t>(static_cast<std::size_t>(20 * 12), 0));
}

TEST_F(TextDrawTest, GradeLettersFollowTheGradeScale) {
  Picture letters;
  text_test::MakeSolidFrames(letters, 8, 10, 10, 130);
  TextPicts.alphabet = &letters;
  // The scales are not converted proportionally: 900 on 1000 would be about 230 on 256, below the
  // 240 needed there, yet it gives frame 0. An unknown scale such as 7 draws nothing.
  struct Case {
    int value, scale;
    std::uint32_t flags;
    int frame;  // -1: nothing drawn
  } cases[] = {
      {0, 8, GRADE_ZERO_MARK | 4, 7}, {1, 8, 4, 5},  {0, 8, 4, 6},    {240, 256, 1, 0}, {239, 256, 1, 1},
      {15, 16, 1, 0},                 {900, 1000, 1, 0}, {90, 100, 1, 0}, {50, 7, 1, -1},
  };
  for (const Case& c : cases) {
    Page page(40, 30, 0);
    Draw_GradeLetter(page.View(), 0, 0, 30, 20, c.value, c.scale, c.flags);
    // The low 16 bits hold the alignment; 4 centres the 10-pixel letter in the 30-pixel box, at x
    // = 10.
    const int x = (c.flags & 0xFFFF) == 4 ? 10 : 0;
    EXPECT_EQ(page.At(x, 5), c.frame < 0 ? 0 : 130 + c.frame) << c.value << " on " << c.scale;
    // The letter is centred vertically too, (20 - 10) / 2 = 5, so row 4 must stay untouched.
    EXPECT_EQ(page.At(x, 4), 0);
  }
}

TEST_F(TextDrawTest, FullWidthConversion) {
  struct Case {
    const char* source;  // CP932 bytes
    const char* want;    // UTF-8
    // 1 when something was converted or dropped, 0 when the text was double-byte throughout; the
    // output is written in both cases.
    int result;
  };
  // The table below keeps a pointer into this string, so it must live as long as the table.
  const std::string kana_ganbare = "\xb6\xde\xdd\xca\xde\xda";  // ｶﾞﾝﾊﾞﾚ
  // In the last entry the literal is split because "\x01b" would be read as one hexadecimal
  // escape.
  const Case cases[] = {
      {kana_ganbare.c_str(), "ガンバレ", 1},
      {"\xca\xdf\xdd", "パン", 1},              // ﾊﾟﾝ
      {"\xb6\xdf", "カ°", 1},                   // ｶﾟ: the degree sign
      {"\xb3\xde", "ウ゛", 1},                  // ｳﾞ is not combined
      {"abc", "ａｂｃ", 1},
      {"A \"'\\|~", "Ａ　″’￥｜～", 1},
      {"\xa1\xa2\xa3\xa4\xa5\xb0", "。「」、・ー", 1},
      {Sj("国語"), "国語", 0},                   // double-byte only: unchanged
      {"a\x01" "b", "ａｂ", 1},                  // no full-width form: dropped
  };
  for (const Case& c : cases) {
    char out[64];
    EXPECT_EQ(Str_ToFullWidth(out, sizeof out, c.source, static_cast<int>(std::strlen(c.source))), c.result)
        << cp932::ToUtf8(c.source);
    EXPECT_STREQ(out, Sj(c.want)) << cp932::ToUtf8(c.source);
  }
  // A lead byte followed by the end of the text stops the conversion there.
  const char cut[] = "a\x82";
  char out[16];
  // The filler makes a missing terminator show up in the string comparison.
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(Str_ToFullWidth(out, sizeof out, cut, 3), 1);
  EXPECT_STREQ(out, Sj("ａ"));
  EXPECT_EQ(Str_ToFullWidth(out, sizeof out, cut, 2), 1);
  EXPECT_STREQ(out, Sj("ａ"));
  // A small destination is cut at a character boundary and terminated.
  char small[6];
  // Two converted characters and the terminator take 5 bytes; a third would need 7, so the sixth
  // byte stays unused rather than holding half a character.
  EXPECT_EQ(Str_ToFullWidth(small, sizeof small, "abcd", 4), 1);
  EXPECT_STREQ(small, Sj("ａｂ"));
}

TEST_F(TextDrawTest, MeasuringHelpers) {
  // Angles are in tenths of a degree, as in GDI fonts: -900 is a quarter turn, -1800 a half turn.
  EXPECT_EQ(Text_TurnForVertical("(", 1), -900);
  EXPECT_EQ(Text_TurnForVertical("\xb0", 1), -900);  // ｰ
  EXPECT_EQ(Text_TurnForVertical(".", 1), -1800);
  EXPECT_EQ(Text_TurnForVertical("a", 1), 0);
  EXPECT_EQ(Text_TurnForVertical(Sj("。"), 2), -1800);
  EXPECT_EQ(Text_TurnForVertical(Sj("ー"), 2), -900);
  EXPECT_EQ(Text_TurnForVertical(Sj("「"), 2), -900);
  EXPECT_EQ(Text_TurnForVertical(Sj("国"), 2), 0);

  EXPECT_EQ(Text_MaxLineWidth(nullptr), -1);
  // The longest line counts, not the total: the three double-byte characters give 6 columns, and
  // the rest of that line adds only 1.
  EXPECT_EQ(Text_MaxLineWidth(Sj("ab\n国語語#12x@y")), 7);
  EXPECT_EQ(Text_Width(Sj("ab国#12x\nzq"), 0, 0), 6);
  EXPECT_EQ(Text_Width(Sj("ab国"), 1, 1), 5);
  // A carriage return with its line feed counts as one break, so there are two breaks and three
  // lines.
  EXPECT_EQ(Text_CountLines("a\nb\r\nc"), 3);

  Page p(100, 40, COLOUR_WHITE);
  Prepare(p, kInk);
  int x = 0, y = 0;
  // Four characters are 24 pixels wide and 12 high, so the offsets in a 40 x 20 box are 8 and 4.
  Text_CentreOffsets(p.dc(), "abcd", 4, &x, &y, 40, 20);
  EXPECT_EQ(x, (40 - 24) / 2);
  EXPECT_EQ(y, (20 - 12) / 2);
  // A zero or negative box size gives offset 0 instead of a negative one.
  Text_CentreOffsets(p.dc(), "abcd", 4, &x, &y, 0, -3);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  int cross = 0;
  x = 100;
  y = 5;
  // The x position moves left, by the 20 passed in, while cross receives the 12 pixels of the
  // text.
  Text_Advance(p.dc(), "ab", 2, 0, 1, &x, &y, 20, 0, &cross);
  EXPECT_EQ(x, 80);
  EXPECT_EQ(cross, 12);
  // Here y moves down by 12, from 5 to 17, and not by the 3 passed in.
  Text_Advance(p.dc(), "ab", 2, 1, 0, &x, &y, 0, 3, &cross);
  EXPECT_EQ(y, 17);
}

TEST_F(TextDrawTest, RotatedGlyphTurnsByPixelCopies) {
  const int s = 14;
  Page page(s, s, COLOUR_WHITE);
  SetTextColor(page.dc(), kInk);
  // An angle of 45 degrees is refused. Anything it drew would also break the pixel comparison
  // below, which uses the same page.
  EXPECT_EQ(Text_DrawRotatedGlyph(page.dc(), 0, 0, "L", 1, 450, s), 0);
  ASSERT_EQ(Text_DrawRotatedGlyph(page.dc(), 0, 0, "L", 1, -1800, s), 1);
  // The reference: the glyph drawn upright, turned here.
  Page upright(s, s, COLOUR_WHITE);
  // The font height equals the side of the square, unlike the fixture's 12-pixel font, so that the
  // glyph matches the size passed to the rotation.
  HFONT f = Font_Create(-s, 0);
  SelectObject(upright.dc(), f);
  SetBkMode(upright.dc(), TRANSPARENT);
  SetTextColor(upright.dc(), kInk);
  TextOutA(upright.dc(), 0, 0, "L", 1);
  int ink = 0;
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      const bool is_ink = upright.At(x, y) != COLOUR_WHITE;
      ink += is_ink;
      // A half turn maps (x, y) to (13 - x, 13 - y), so the top left pixel lands at the bottom
      // right.
      EXPECT_EQ(page.At(s - 1 - x, s - 1 - y) != COLOUR_WHITE, is_ink) << x << "," << y;
    }
  }
  // Two empty pages would satisfy the loop, so the reference must contain real ink.
  EXPECT_GT(ink, 5);
  // GDI does not delete a font properly while it is selected into a DC, so a stock font takes its
  // place first.
  SelectObject(upright.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(f);

  Page escaped(40, 40, COLOUR_WHITE);
  // The return value tells whether the text was drawn turned: 0 for angle 0, 1 for a quarter turn.
  EXPECT_EQ(Text_DrawEscaped(escaped.dc(), 5, 5, "ab", 2, 0, -12, 0), 0);
  EXPECT_EQ(Text_DrawEscaped(escaped.dc(), 5, 5, "ab", 2, -900, -12, 0), 1);
}

}  // namespace
