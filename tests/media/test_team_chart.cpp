// The octagonal team chart.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/palette.h"
#include "media/team_chart.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "tests/media/text_test_util.h"

namespace {

using text_test::Page;

// Checks the grade scale and the pixels that Abil_DrawChart leaves on an 8-bit page. The fixture
// resets the headless platform and the palette before each test, then builds pictures whose frames
// are one solid colour, so a pixel read back tells which frame was drawn. A school is a zeroed
// byte record with only the names and abilities filled in. The DC and the view passed to the chart
// share the page's bits, so both kinds of drawing can be read from the same page.
class TeamChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    GamePalette_Reset();
    text_test::MakeSolidFrames(chart_, 1, 4, 4, 120);
    text_test::MakeSolidFrames(letters_, 8, 8, 8, 130);
  }
  // The zeros left after each copied name act as its terminator: the 6 bytes at 13 end at 19, the
  // 10 bytes at 27 end at 37.
  std::vector<std::uint8_t> School(std::uint8_t letter, std::uint8_t grade) {
    std::vector<std::uint8_t> s(1198, 0);
    std::memcpy(&s[13], Sj("甲子園"), 6);
    std::memcpy(&s[27], Sj("こうしえん"), 10);
    s[43] = letter;
    for (int i = 44; i <= 51; ++i) s[static_cast<std::size_t>(i)] = grade;
    return s;
  }
  Picture chart_, letters_;
};

TEST_F(TeamChartTest, GradeThresholds) {
  // Both ends of each band are listed, so a threshold off by one fails: 240 is still grade 6, 239
  // is already 5.
  const int cases[][2] = {{255, 6}, {240, 6}, {239, 5}, {210, 5}, {209, 4}, {170, 4}, {169, 3},
                          {120, 3}, {119, 2}, {70, 2},  {69, 1},  {30, 1},  {29, 0},  {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(Abil_Grade(c[0]), c[1]) << c[0];
}

TEST_F(TeamChartTest, ChartLetterAndOctagon) {
  // The letter frame runs against the grade: 170 is grade 4 and shows frame 6 - 4 = 2. The step is
  // the grade itself, but at least 1.
  struct Case {
    std::uint8_t letter, grade;
    int letter_frame, step;
  } cases[] = {{240, 0, 0, 1}, {0, 240, 6, 6}, {170, 120, 2, 3}};
  for (const Case& c : cases) {
    Page page(320, 240, COLOUR_WHITE);
    const std::vector<std::uint8_t> school = School(c.letter, c.grade);
    const ImageView v = page.View();
    EXPECT_EQ(Abil_DrawChart(page.dc(), 0, 0, &v, &v, chart_, letters_, school.data(), 1, 0), 0);
    // IndexOf restores the pixel it borrows at (0, 0), so the background check that follows still
    // sees the chart's own pixel.
    const std::uint8_t line = page.IndexOf(PALETTERGB(17, 243, 144));
    EXPECT_EQ(page.At(0, 0), 120);  // the background picture
    EXPECT_EQ(page.At(264, 206), 130 + c.letter_frame);
    const int cx = 146, cy = 113;
    // An all-zero school still draws step 1, not a point.
    EXPECT_EQ(page.At(cx + 14 * c.step, cy), line) << int(c.grade);
    EXPECT_EQ(page.At(cx, cy + 14 * c.step), line) << int(c.grade);
    EXPECT_EQ(page.At(cx - 14 * c.step, cy), line) << int(c.grade);
    EXPECT_EQ(page.At(cx, cy - 14 * c.step), line) << int(c.grade);
    // Three pixels past the corner the line must have ended, which catches an octagon drawn a step
    // too large.
    EXPECT_NE(page.At(cx + 14 * c.step + 3, cy), line);
    EXPECT_NE(page.At(cx, cy), line);
    EXPECT_EQ(page.At(10, 10), COLOUR_WHITE);  // no plate
  }
}

TEST_F(TeamChartTest, NamePlateShowsTheChosenFormOfTheName) {
  Page first(320, 240, COLOUR_WHITE);
  const std::vector<std::uint8_t> school = School(100, 100);
  const ImageView v1 = first.View();
  Abil_DrawChart(first.dc(), 0, 0, &v1, &v1, chart_, letters_, school.data(), 0, 0);
  EXPECT_EQ(first.At(3, 17), COLOUR_GREY_RAMP + 1);  // plate (53, 53, 53)
  // Two-pixel lines: grey under the plate, white below and right of it.
  EXPECT_EQ(first.At(50, 19), first.IndexOf(PALETTERGB(172, 172, 172)));
  EXPECT_EQ(first.At(50, 21), first.IndexOf(PALETTERGB(255, 255, 255)));
  EXPECT_EQ(first.At(98, 10), first.IndexOf(PALETTERGB(255, 255, 255)));

  // With bit 3 of the system flags the plate shows the second form.
  Page second(320, 240, COLOUR_WHITE);
  const ImageView v2 = second.View();
  Abil_DrawChart(second.dc(), 0, 0, &v2, &v2, chart_, letters_, school.data(), 0, 0x08);
  std::vector<std::uint8_t> swapped = school;
  // The 14 bytes cover the second name with its terminator and stop just before offset 27, so
  // source and destination do not overlap.
  std::memcpy(&swapped[13], &school[27], 14);
  Page expect(320, 240, COLOUR_WHITE);
  const ImageView v3 = expect.View();
  Abil_DrawChart(expect.dc(), 0, 0, &v3, &v3, chart_, letters_, swapped.data(), 0, 0);
  EXPECT_EQ(second.Pixels(), expect.Pixels());
  // Without this, a plate that showed no name at all would pass the comparison above.
  EXPECT_NE(second.Pixels(), first.Pixels());
  // The name's ink is the light grey over its grey shadow.
  int light = 0;
  const std::uint8_t ink = first.IndexOf(PALETTERGB(219, 219, 219));
  for (int y = 2; y < 20; ++y)
    for (int x = 2; x < 96; ++x) light += first.At(x, y) == ink;
  EXPECT_GT(light, 20);
}

}  // namespace
