// Bevels, boxes, meters, strips, memory DCs and the view pixel routines,
// checked against pixel grids drawn by hand.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "media/gdi_draw.h"
#include "media/palette.h"
#include "platform/headless.h"
#include "tests/platform/gdi_test_util.h"

namespace {

// Letters of the grids and their colours; '.' is the untouched background.
const std::map<char, RGBQUAD> kLetters = {
    {'.', {200, 0, 200, 0}},    {'K', {0, 0, 0, 0}},        {'L', {10, 20, 30, 0}},
    {'D', {90, 90, 10, 0}},     {'C', {150, 40, 200, 0}},   {'F', {60, 200, 60, 0}},
    {'a', {4, 250, 247, 0}},    {'b', {73, 104, 161, 0}},   {'c', {30, 145, 243, 0}},  // filled: light, dark, corner
    {'e', {230, 142, 82, 0}},   {'f', {25, 34, 20, 0}},     {'g', {169, 42, 32, 0}},   // empty
    {'u', {196, 220, 249, 0}},  {'v', {11, 7, 141, 0}},     {'w', {76, 84, 247, 0}},   // full
};

// An 8-bit top-down DC whose colour table holds exactly the grid colours.
class GridDc {
 public:
  // The negative height makes the bitmap top-down, so y = 0 is the first stored row, as in the
  // hand-drawn grids.
  GridDc(int w, int h) : dib_(w, -h, 8, Table()) { dib_.Fill(Index('.')); }
  HDC dc() const { return dib_.dc(); }
  // The index is the letter's rank in the map's key order, '.' being 0, 'C' 1 and 'D' 2. Table()
  // fills the colour table in the same order, so the two must keep walking the same map. An
  // unknown letter gives -1.
  static int Index(char c) {
    int i = 0;
    for (const auto& [k, v] : kLetters) {
      if (k == c) return i;
      ++i;
    }
    return -1;
  }
  // Turns each pixel's colour index back into its letter. An index beyond the letters shows as
  // '?', so a drawing that lands on a spare table entry fails the comparison even though that
  // entry has the background colour.
  std::vector<std::string> Grid() const {
    std::vector<std::string> rows;
    for (int y = 0; y < dib_.height(); ++y) {
      std::string row;
      for (int x = 0; x < dib_.width(); ++x) {
        const auto v = dib_.At(x, y);
        char c = '?';
        int i = 0;
        for (const auto& kv : kLetters) {
          if (static_cast<std::uint32_t>(i++) == v) c = kv.first;
        }
        row += c;
      }
      rows.push_back(row);
    }
    return rows;
  }

 private:
  static std::vector<RGBQUAD> Table() {
    std::vector<RGBQUAD> t(256, kLetters.at('.'));
    int i = 0;
    for (const auto& kv : kLetters) t[static_cast<std::size_t>(i++)] = kv.second;
    return t;
  }
  gdi_test::DibDc dib_;
};

// Each letter's colour stands in the DC's table exactly, so matching to the nearest colour finds
// the letter itself rather than a neighbour.
COLORREF Pal(char c) {
  const RGBQUAD q = kLetters.at(c);
  return PALETTERGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

std::string Rep(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
// A row of the expected grid from its runs, joined.
std::string Row(std::initializer_list<std::string> runs) {
  std::string row;
  for (const std::string& run : runs) row += run;
  return row;
}

class GdiDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Headless_Reset(); }
};

TEST_F(GdiDrawTest, BevelHasLightTopLeftDarkBottomRightAndCorners) {
  GridDc g(8, 7);
  // The right and bottom edges of the RECT are exclusive: 1,1,7,6 covers columns 1 to 6 and rows 1
  // to 5. The corner colour belongs to the top right and bottom left, where light meets dark, and
  // the 1 asks for the fill.
  Draw_Bevel(g.dc(), RECT{1, 1, 7, 6}, Pal('L'), Pal('D'), Pal('C'), 1, Pal('F'));
  const std::vector<std::string> want = {
      "........",
      ".LLLLLC.",
      ".LFFFFD.",
      ".LFFFFD.",
      ".LFFFFD.",
      ".CDDDDD.",
      "........",
  };
  EXPECT_EQ(g.Grid(), want);

  GridDc hollow(8, 7);
  Draw_Bevel(hollow.dc(), RECT{1, 1, 7, 6}, Pal('L'), Pal('D'), Pal('C'), 0, Pal('F'));
  EXPECT_EQ(hollow.Grid()[3], ".L....D.");
}

TEST_F(GdiDrawTest, BoxesFrameInsideTheRectangle) {
  GridDc g(9, 8);
  // Here too 8 and 7 are exclusive edges, not a size, so the box is 7 x 6. The frame of 2 grows
  // inwards and leaves 3 x 2 pixels to fill.
  Draw_Box(g.dc(), 1, 1, 8, 7, 2, Pal('L'), 1, Pal('F'));
  const std::vector<std::string> want = {
      ".........",
      ".LLLLLLL.",
      ".LLLLLLL.",
      ".LLFFFLL.",
      ".LLFFFLL.",
      ".LLLLLLL.",
      ".LLLLLLL.",
      ".........",
  };
  EXPECT_EQ(g.Grid(), want);

  GridDc hollow(5, 5);
  Draw_Box(hollow.dc(), 0, 0, 5, 5, 1, Pal('K'), 0, Pal('F'));
  EXPECT_EQ(hollow.Grid()[0], "KKKKK");
  EXPECT_EQ(hollow.Grid()[2], "K...K");
}

TEST_F(GdiDrawTest, MeterOfAnInformationScreen) {
  // 76 x 6, range 0..255, value 100: filled length 74 x 101 / 256 = 29.
  GridDc g(78, 8);
  // The empty part takes the other 45 of the 74 inner pixels. In the last inner row its dark line
  // is 46 long and covers the right frame pixel, hence no 'K' there in the grid below.
  Draw_Meter(g.dc(), 1, 1, 76, 6, 0, 255, 100, 0);
  const std::vector<std::string> want = {
      Rep(78, '.'),
      Row({".", Rep(76, 'K'), "."}),
      Row({".K", Rep(29, 'a'), Rep(44, 'e'), "gK."}),
      Row({".Ka", Rep(28, 'c'), Rep(44, 'g'), "fK."}),
      Row({".Ka", Rep(28, 'c'), Rep(44, 'g'), "fK."}),
      Row({".Kc", Rep(28, 'b'), Rep(46, 'f'), "."}),
      Row({".", Rep(76, 'K'), "."}),
      Rep(78, '.'),
  };
  EXPECT_EQ(g.Grid(), want);

  // The viewport origin is back where it was.
  POINT origin{};
  GetViewportOrgEx(g.dc(), &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
}

TEST_F(GdiDrawTest, MeterEndsAndSteps) {
  struct Case {
    const char* name;
    int start, end, value;
    bool alt;
    std::string row2;  // meter-local row 2 of a 12 x 6 bar
  } cases[] = {
      {"empty", 0, 255, 0, false, "KeggggggggfK"},
      {"start equals end: empty first", 5, 5, 5, false, "KeggggggggfK"},
      {"full", 0, 255, 255, false, "KuwwwwwwwwvK"},
      {"full, other colours", 0, 255, 255, true, "KaccccccccbK"},
      {"one step: at least one pixel", 0, 255, 1, false, "KaggggggggfK"},
      {"reversed range", 10, 0, 12, false, "KacgggggggfK"},
  };
  // Each inner bar is 10 pixels long. Value 1 of 0..255 would come to 10 x 2 / 256 = 0 pixels, yet
  // one is shown, while value 0 shows none. With start equal to end the value is at both limits,
  // and empty wins.
  for (const Case& c : cases) {
    GridDc g(12, 6);
    (c.alt ? Draw_MeterAlt : Draw_Meter)(g.dc(), 0, 0, 12, 6, c.start, c.end, c.value, 0);
    EXPECT_EQ(g.Grid()[2], c.row2) << c.name;
  }
  GridDc skipped(12, 6);
  // A last argument other than 0 suppresses the drawing. Row 0 is enough to look at, since a drawn
  // meter has its black frame there.
  Draw_Meter(skipped.dc(), 0, 0, 12, 6, 0, 255, 100, 1);
  EXPECT_EQ(skipped.Grid()[0], Rep(12, '.'));
}

TEST_F(GdiDrawTest, StripCellsBothWaysAndBothOrientations) {
  // A 4 x 6 bitmap of three stacked 2-row cells (0, 1, 2) side by side
  // columns 0-1 and 2-3 differing, to tell the layouts apart.
  for (int top_down = 0; top_down <= 1; ++top_down) {
    std::vector<std::uint8_t> info = gdi_test::MakeInfo(4, top_down ? -6 : 6, 8, [] {
      std::vector<RGBQUAD> t(256, kLetters.at('.'));
      int i = 0;
      for (const auto& kv : kLetters) t[static_cast<std::size_t>(i++)] = kv.second;
      return t;
    }());
    const char cell_letter[3] = {'L', 'D', 'C'};
    // Four 8-bit pixels already fill a DWORD, so the rows need no padding and the stride equals
    // the width.
    std::vector<std::uint8_t> bits(4 * 6);
    for (int y = 0; y < 6; ++y) {
      // A positive height stores the bottom row first: picture row 0 goes to stored row 5. Both
      // layouts hold the same picture and must draw alike.
      const int stored = top_down ? y : 5 - y;
      for (int x = 0; x < 4; ++x) {
        bits[static_cast<std::size_t>(stored * 4 + x)] =
            static_cast<std::uint8_t>(GridDc::Index(x < 2 ? cell_letter[y / 2] : 'F'));
      }
    }
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
    GridDc rows(4, 2);
    // The 0 selects stacked cells; cell 1 of size 2 is picture rows 2 and 3, the 'D' rows.
    EXPECT_EQ(Draw_DibStrip(rows.dc(), 0, 0, bmi, bits.data(), 0, 2, 1), 0);
    EXPECT_EQ(rows.Grid(), (std::vector<std::string>{"DDFF", "DDFF"})) << top_down;
    GridDc cols(2, 6);
    // The 1 selects cells side by side; cell 1 is then columns 2 and 3, all 'F'.
    Draw_DibStrip(cols.dc(), 0, 0, bmi, bits.data(), 1, 2, 1);
    EXPECT_EQ(cols.Grid()[0], "FF") << top_down;
  }
}

TEST_F(GdiDrawTest, MemoryDcsAndViewRoutines) {
  GamePalette_Reset();
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  MemDc_Delete(&dc, &old);  // a null pair: nothing happens
  // 1064 bytes hold the 40-byte header and 256 colour entries of 4 bytes. The block stays the
  // caller's: it is freed below, after the DC is gone, and as the byte array it was allocated as.
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(new std::uint8_t[1064]);
  std::uint8_t* bits = nullptr;
  ASSERT_EQ(MemDc_CreateDib8(&dc, &old, info, &bits, 6, -3), 0);
  // Rows of 6 pixels are padded to 8 bytes, and the negative height must not make the size
  // negative.
  EXPECT_EQ(info->bmiHeader.biSizeImage, 8u * 3u);
  EXPECT_EQ(info->bmiHeader.biClrImportant, 256u);
  EXPECT_EQ(info->bmiColors[16].rgbRed, 89);  // the game colours
  // In a bottom-up bitmap this pixel would be byte 2 x 8 + 1 = 17 instead of byte 1.
  SetPixel(dc, 1, 0, PALETTERGB(89, 69, 68));
  EXPECT_EQ(bits[1], COLOUR_SKIN_RAMP);  // top-down: row 0 first
  MemDc_Delete(&dc, &old);
  EXPECT_EQ(dc, nullptr);
  EXPECT_EQ(old, nullptr);
  delete[] reinterpret_cast<std::uint8_t*>(info);
  ASSERT_EQ(MemDc_CreateCompatible(&dc, &old, 4, 4), 0);
  MemDc_Delete(&dc, &old);

  std::vector<std::uint8_t> pixels(8 * 6, 0);
  // The view is 7 pixels wide on a stride of 8. Column 7 belongs to no pixel and catches writes
  // beyond the width: it prints as '.' while zero and as '!' once touched.
  const ImageView v = View_Make(pixels.data(), 7, 6, 8);
  View_DrawFrame(v, 1, 1, 5, 4, 3);
  View_FillRect(v, 2, 2, 3, 2, 9);
  // Of the 10 x 10 asked for, columns 5 and 6 of rows 4 and 5 remain. The frame's corner at 5,4 is
  // painted over.
  View_FillRect(v, 5, 4, 10, 10, 7);  // cut to the view
  const char* want[6] = {"0000000.", "0333330.", "0399930.", "0399930.", "0333377.", "0000077."};
  for (int y = 0; y < 6; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) {
      const int p = pixels[static_cast<std::size_t>(y * 8 + x)];
      row += x == 7 ? (p == 0 ? '.' : '!') : static_cast<char>('0' + p);
    }
    EXPECT_EQ(row, want[y]) << y;
  }
}

}  // namespace
