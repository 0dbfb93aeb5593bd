// The text sample page: every text effect, vertical text, the text
// printer, picture-font digits, grade letters, a meter and a team chart,
// composed in an 8-bit DIB page with the game colours and compared with
// its golden screenshot (tests/media/golden/text_page.png;
// ZRN_UPDATE_GOLDEN=1 rewrites it).
//
// The picture fonts and the chart background are made here from GDI text
// and lines, so the page does not depend on the picture archive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/dib.h"
#include "media/display.h"
#include "media/gdi_draw.h"
#include "media/membitmap.h"
#include "media/memory.h"
#include "media/palette.h"
#include "media/printer.h"
#include "media/team_chart.h"
#include "media/text_draw.h"
#include "media/util.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"

namespace {

// MakeTextFont fills each cell with this index before drawing, and a pixel that still holds it
// afterwards is background. An ink equal to it could not be told from the background.
constexpr int kKey = 1;  // transparent colour of the made pictures

// A picture of one frame per text (CP932), each w x h, the text's ink in
// the colour index `ink`, everything else transparent.
void MakeTextFont(Picture& pic, const std::vector<std::string>& texts, int w, int h, int font_height, int ink) {
  std::vector<std::vector<std::uint8_t>> headers;
  std::vector<std::uint8_t*> rows;
  HFONT font = Font_Create(-font_height, 0);
  for (const std::string& t : texts) {
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    std::uint8_t* bits = nullptr;
    MemDc_CreateDib8(&dc, &old, nullptr, &bits, w, -h);
    // DIB rows are padded to a multiple of 4 bytes, so a cell 10 wide has a stride of 12 and one
    // 18 wide a stride of 20. The fill and the recolouring both run over stride * h, padding
    // included.
    const int stride = (w + 3) / 4 * 4;
    std::memset(bits, kKey, static_cast<std::size_t>(stride * h));
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PALETTERGB(0, 0, 0));
    RECT r{0, 0, w, h};
    DrawTextA(dc, t.c_str(), -1, &r, DT_CENTER | DT_NOPREFIX);
    // Both sides move by one pixel, so the width and with it the centring stay the same and the
    // second pass lands exactly one pixel to the right.
    r.left += 1;
    r.right += 1;
    DrawTextA(dc, t.c_str(), -1, &r, DT_CENTER | DT_NOPREFIX);  // bold by overstrike
    SelectObject(dc, old_font);
    // Whatever index GDI chose for the black text becomes `ink`, so one routine makes fonts of
    // different colours without relying on how black maps to the palette.
    for (int i = 0; i < stride * h; ++i) {
      if (bits[i] != kKey) bits[i] = static_cast<std::uint8_t>(ink);
    }
    headers.emplace_back(16, 0);
    rows.push_back(Pict_EncodeFrame(headers.back().data(), bits, w, h, kKey));
    MemDc_Delete(&dc, &old);
  }
  DeleteObject(font);
  std::vector<V12FrameData> frames;
  // Each frame only points at its header and rows, so both lists must stay alive and unchanged
  // until Pict_BuildImage returns. The pointers are therefore taken after the loop, when neither
  // list grows any more.
  for (std::size_t i = 0; i < rows.size(); ++i) frames.push_back(V12FrameData{headers[i].data(), rows[i]});
  std::vector<std::uint8_t> palette(768, 0);
  std::uint32_t size = 0;
  std::uint8_t* image = Pict_BuildImage(frames.data(), static_cast<std::uint16_t>(frames.size()), palette.data(), 1, &size);
  for (auto* r : rows) Mem_Free(r);
  Pict_Attach(pic, image, size);
}

// Glyph frames 0..17 of a picture font: the digits, then . / ( ) and the
// sign that backslash-D draws, then : for frame 10's own character place.
std::vector<std::string> DigitTexts() {
  std::vector<std::string> t;
  const char glyphs[] = "0123456789./()-?@A";
  for (int n = 0; n < 18; ++n) t.emplace_back(1, glyphs[n]);
  return t;
}

// The chart background: rings of steps 1..6 and the axes on a dark panel.
void MakeChartBackground(Picture& pic) {
  const int w = 300, h = 230;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  std::uint8_t* bits = nullptr;
  MemDc_CreateDib8(&dc, &old, nullptr, &bits, w, -h);
  const int stride = (w + 3) / 4 * 4;
  std::memset(bits, GameColour_Hue(HUE_NAVY, 1), static_cast<std::size_t>(stride * h));
  // Centre of the rings. Corners, axes and labels are all placed relative to it, so they move
  // together.
  const int cx = 146, cy = 113;
  const COLORREF ring = PALETTERGB(100, 110, 150);
  for (int s = 1; s <= 6; ++s) {
    // The corners run clockwise from the upper right, the same order as the labels below. 14 is
    // close to 10 times the square root of 2, so diagonal and straight corners lie about equally
    // far from the centre: at step 6 they are 60 off on both axes, or 84 off on one.
    const POINT v[8] = {{cx + 10 * s, cy - 10 * s}, {cx + 14 * s, cy}, {cx + 10 * s, cy + 10 * s},
                        {cx, cy + 14 * s},          {cx - 10 * s, cy + 10 * s}, {cx - 14 * s, cy},
                        {cx - 10 * s, cy - 10 * s}, {cx, cy - 14 * s}};
    // The modulo joins corner 7 back to corner 0 and closes the ring.
    for (int i = 0; i < 8; ++i) Draw_Line(dc, v[i].x, v[i].y, v[(i + 1) % 8].x, v[(i + 1) % 8].y, ring);
    // The axes are drawn once, out to the corners of the outermost ring, and so cross the inner
    // rings as well.
    if (s == 6) {
      for (int i = 0; i < 8; ++i) Draw_Line(dc, cx, cy, v[i].x, v[i].y, ring);
    }
  }
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(219, 219, 219));
  const char* labels[8] = {"打撃", "走塁", "守備", "投手", "控え", "監督", "人気", "伝統"};
  const POINT at[8] = {{cx + 64, cy - 78}, {cx + 88, cy - 6}, {cx + 62, cy + 64}, {cx - 12, cy + 88},
                       {cx - 88, cy + 64}, {cx - 116, cy - 6}, {cx - 90, cy - 78}, {cx - 12, cy - 102}};
  // The length is in bytes: each label is two double-byte characters in CP932.
  for (int i = 0; i < 8; ++i) TextOutA(dc, at[i].x, at[i].y, Sj(labels[i]), 4);
  SelectObject(dc, old_font);
  DeleteObject(font);
  std::vector<std::uint8_t> header(16, 0);
  // Passes -1 where MakeTextFont passes kKey, because this panel has no transparent colour.
  std::uint8_t* rows = Pict_EncodeFrame(header.data(), bits, w, h, -1);
  MemDc_Delete(&dc, &old);
  V12FrameData frame{header.data(), rows};
  std::vector<std::uint8_t> palette(768, 0);
  std::uint32_t size = 0;
  std::uint8_t* image = Pict_BuildImage(&frame, 1, palette.data(), 1, &size);
  Mem_Free(rows);
  Pict_Attach(pic, image, size);
}

// `fill` is a palette index, but the bevel takes a COLORREF, so the index is looked up in the
// built-in palette first.
void Panel(HDC dc, int l, int t, int r, int b, int fill) {
  const PaletteRgb& c = GamePalette_BuiltIn()[fill];
  Draw_Bevel(dc, RECT{l, t, r, b}, PALETTERGB(255, 255, 255), PALETTERGB(93, 93, 93), PALETTERGB(172, 172, 172), 1,
             PALETTERGB(c.red, c.green, c.blue));
}

// The platform and the palette are reset before anything is drawn, so the page does not depend on
// earlier tests. GDI text goes through `dc` and picture text through `page`, both onto the same
// page, and later items paint over earlier ones. The comparison comes last and covers the whole
// page, so moving any item changes the golden picture.
TEST(TextPage, GoldenScreenshot) {
  platform::Headless_Reset();
  GamePalette_Reset();
  DibSurface surface;
  ASSERT_EQ(Dib_AllocPages(surface, 1), 0);
  ASSERT_EQ(Dib_CreatePage(surface, 0, 640, 480), 0);
  Dib_FillPage(surface, 0, GameColour_Grey(15));
  HDC dc = surface.dc;
  ImageView page = Dib_GetPageView(surface, 0);
  HFONT f12 = Font_Create(-12, 0);
  HFONT f16 = Font_Create(-16, 0);
  HGDIOBJ old_font = SelectObject(dc, f16);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, PALETTERGB(0, 0, 0));

  // Title.
  Draw_TextBox(dc, 0, 6, 640, 20, Sj("文字の見本　Text sample"), 0 | TEXT_BOLD);
  SelectObject(dc, f12);

  // Effects.
  Panel(dc, 12, 34, 308, 206, GameColour_Grey(16));
  struct Line {
    const char* text;
    std::uint32_t flags;
  } lines[] = {
      {"普通の文字　plain", 1},
      {"太字の文字　bold", 1 | TEXT_BOLD},
      {"影つきの文字　shadow", 1 | TEXT_SHADOW},
      {"中央揃え　centre", 0},
      {"右揃え　right", 2},
  };
  int y = 42;
  // The low value of the flags picks the alignment: 1 left, 0 centred, 2 right. The colour is set
  // on each pass so that a line starts black whatever the previous effect left in the DC.
  for (const Line& l : lines) {
    SetTextColor(dc, PALETTERGB(0, 0, 0));
    Draw_TextBox(dc, 24, y, 272, 20, Sj(l.text), l.flags);
    y += 24;
  }
  Panel(dc, 20, y, 300, y + 26, GameColour_Grey(9));
  Draw_TextBox(dc, 30, y + 3, 260, 20, Sj("浮き出し文字　raised"), 1 | TEXT_RAISED);
  // Five lines of 24 take y from 42 to 162 and this step takes it to 198, so the meters, 6 high,
  // end at 204, just inside the panel that ends at 206.
  y += 36;
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  Draw_TextBox(dc, 24, y - 4, 0, 12, Sj("能力"), 1);
  Draw_Meter(dc, 64, y, 76, 6, 0, 255, 0, 0);
  Draw_Meter(dc, 146, y, 76, 6, 0, 255, 150, 0);
  Draw_Meter(dc, 228, y, 76, 6, 0, 255, 255, 0);

  // Vertical text.
  Panel(dc, 320, 34, 388, 226, GameColour_Grey(16));
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  Draw_TextVertical(dc, 330, 42, 16, 180, Sj("（ガンバレ）"), 0);
  Draw_TextVertical(dc, 360, 42, 16, 180, Sj("「夏ー甲子園」"), 0 | TEXT_SHADOW);

  // Text printer: a scoreboard line with a shadow, and a ruby.
  MemBitmap board;
  MemBmp_CreateDC(board, 0);
  ASSERT_NE(MemBmp_Create(board, 228, 56, 1), nullptr);
  MemBmp_Fill(board, GameColour_Hue(HUE_TURF, 1));
  TextPrinter printer;
  ASSERT_EQ(Printer_Setup(printer, &board, 6, 4, 35, 1, 6, 12, 6, 8, 2, 0), 0);
  Printer_UseGothic(printer);
  Printer_SetColor(printer, COLOUR_WHITE);
  Printer_SetShadowColor(printer, COLOUR_BLACK);
  printer.shadow_offset = 1;
  Printer_Print(printer, Sj("得点"));
  Printer_PrintShort(printer, 42);
  // The \x07 bytes separate the base text from its ruby. A hex escape swallows every hex digit
  // that follows it, so a text starting with a digit or a to f would need the literal split.
  Printer_Print(printer, Sj("　\x07投手\x07とうしゅ\x07\n"));
  Printer_SetColor(printer, GameColour_Hue(HUE_YELLOW, 3));
  Printer_Print(printer, Sj("回"));
  printer.full_width_digits = 0;
  Printer_PrintByte(printer, 9);
  // The board's rows are stored bottom-up and the page's top-down, so the copy reads from row 55
  // down to row 0. The width of 228 is a multiple of 4, so a row has no padding that would spill
  // onto the page.
  for (int r = 0; r < board.height; ++r) {
    std::memcpy(page.pixels + (232 + r) * page.stride + 12, board.bits + (board.height - 1 - r) * board.stride,
                static_cast<std::size_t>(board.stride));
  }

  // Picture fonts and grade letters.
  Picture black, white, red, esc_black, esc_white, letters;
  MakeTextFont(black, DigitTexts(), 10, 16, 16, COLOUR_BLACK);
  MakeTextFont(white, DigitTexts(), 10, 16, 16, COLOUR_WHITE);
  MakeTextFont(red, DigitTexts(), 10, 16, 16, GameColour_Hue(HUE_RED, 3));
  MakeTextFont(esc_black, {Sj("回"), Sj("点")}, 18, 16, 16, COLOUR_BLACK);
  MakeTextFont(esc_white, {Sj("回"), Sj("点")}, 18, 16, 16, COLOUR_WHITE);
  MakeTextFont(letters, {"S", "A", "B", "C", "D", "E", "F", "-"}, 14, 16, 16, GameColour_Hue(HUE_ORANGE, 2));
  // The global table holds pointers to local pictures, so it must be set before the first picture
  // text is drawn and cleared before the test ends.
  TextPicts = TextPictures{&black, &esc_black, &white, &esc_white, &red, &letters};
  Panel(dc, 12, 298, 308, 470, GameColour_Grey(16));
  Draw_PictText(page, 20, 306, 280, 0, "123.45", PICTFONT_BLACK | 1);
  Draw_PictText(page, 20, 306, 280, 0, "9\\1", PICTFONT_BLACK | 2);
  View_FillRect(page, 16, 328, 288, 22, GameColour_Hue(HUE_NAVY, 1));
  Draw_PictText(page, 20, 328, 280, 22, "(3/10) \\D5\\2", PICTFONT_WHITE | 4);
  Draw_PictText(page, 20, 354, 280, 0, "2024/08/15", PICTFONT_RED | 1);
  const int values[8] = {250, 220, 180, 130, 80, 40, 10, 0};
  // The letters stand 34 apart, from x = 24 to 262. The last cell ends at 292, inside the panel's
  // edge at 308.
  for (int i = 0; i < 8; ++i) Draw_GradeLetter(page, 24 + 34 * i, 380, 30, 20, values[i], 256, 4 | GRADE_ZERO_MARK);
  SetTextColor(dc, PALETTERGB(0, 0, 0));
  Draw_TextBox(dc, 20, 404, 280, 20, Sj("ﾊﾟﾜﾌﾙ → ") , 1);
  char wide[64];
  // The length is counted on the CP932 text, where each half-width kana is one byte: 5 + 4 = 9.
  // The UTF-8 literal is longer and would give a wrong count.
  Str_ToFullWidth(wide, sizeof wide, Sj("ﾊﾟﾜﾌﾙ abc"), static_cast<int>(std::strlen(Sj("ﾊﾟﾜﾌﾙ abc"))));
  Draw_TextBox(dc, 100, 404, 200, 20, wide, 1);
  char money[32];
  Fmt_Money(12345, money, sizeof money);
  Draw_TextBox(dc, 20, 430, 280, 20, money, 1 | TEXT_SHADOW);

  // Team chart.
  Picture chart;
  MakeChartBackground(chart);
  // A zeroed record of which only a few fields are filled. The name takes bytes 13 to 20 and is
  // copied without a terminator, so the zero after it ends the text. The eight grades take bytes
  // 44 to 51.
  std::vector<std::uint8_t> school(1198, 0);
  std::memcpy(&school[13], Sj("青葉学園"), 8);
  school[43] = 200;
  const std::uint8_t grades[8] = {240, 210, 170, 120, 70, 30, 0, 200};
  std::memcpy(&school[44], grades, 8);
  EXPECT_EQ(Abil_DrawChart(dc, 320, 240, &page, &page, chart, letters, school.data(), 0, 0), 0);

  // GDI does not free a font that is still selected into a DC, so the old font goes back before
  // the two are deleted.
  SelectObject(dc, old_font);
  DeleteObject(f12);
  DeleteObject(f16);
  TextPicts = TextPictures{};

  const platform::Image image = platform::Png_SnapshotBitmap(surface.bitmap);
  const platform::GoldenResult r = platform::Png_CompareGolden(image, std::string(ZRN_MEDIA_GOLDEN_DIR) + "/text_page.png");
  EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
