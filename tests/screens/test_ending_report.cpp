// The ending's rules apart from its window: the year texts, the scroll bar
// and the clicks, the panorama's step, the real texts' cut and fit, and the
// career report (its plate, its file name, its escaping and its golden).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/shell/message_text.h"
#include "app/shell/scroll_bar.h"
#include "ending_fixture.h"
#include "data/html_text.h"
#include "platform/cp932.h"
#include "screens/ending/ending_rules.h"
#include "screens/ending/ending_texts.h"
#include "screens/ending/report.h"

namespace {

namespace fs = std::filesystem;

// Checks how stored integers become display text. Rates carry no decimal point in the record:
// batting is in thousandths and the earned run average in hundredths, so Ending_YearTexts has to
// place the point itself.
TEST(EndingScreenRules, YearTexts) {
  struct Case {
    unsigned value;
    std::string batting;
  };
  // 1000 is the one value shown with a leading digit and only two decimals. Below it the zero
  // before the point is dropped and three digits are kept, so 87 must pad to ".087" and 0 to
  // ".000".
  for (const Case& c : {Case{1000, "打率1.00"}, Case{0, "打率.000"}, Case{87, "打率.087"}, Case{305, "打率.305"}}) {
    EndingYear y;
    y.batting = c.value;
    EXPECT_EQ(Ending_YearTexts(0, y).batting, Sj(c.batting.c_str())) << c.value;
  }
  EndingYear y;
  y.era = 305;
  y.games = 25;
  y.wins = 17;
  y.losses = 7;
  y.draws = 1;
  // The year argument counts from 0, so 9 reads as year 10. Year and counts are right-aligned to
  // two places with a blank, which is why year 1 and the single-digit losses and draws carry a
  // leading space.
  const EndingYearTexts t = Ending_YearTexts(9, y);
  EXPECT_EQ(t.era, Sj("防御率3.05"));
  EXPECT_EQ(t.year, Sj("10年目"));
  EXPECT_EQ(Ending_YearTexts(0, y).year, Sj(" 1年目"));
  EXPECT_EQ(t.games, Sj("試合数 25　勝数 17　敗数  7　分数  1"));
  // Results 0 and 1 share the "did not appear" text; 2 is an appearance, 3 runner-up and 4
  // champion. The table is indexed by the stored value, so its order matters.
  const char* const spring[] = {"春大会：未出場", "春大会：未出場", "春大会：出場", "春大会：準優勝", "春大会：優勝"};
  for (unsigned r = 0; r < 5; ++r) {
    y.spring = r;
    y.summer = r;
    EXPECT_EQ(Ending_YearTexts(0, y).spring, Sj(spring[r])) << r;
    // Only the tournament's name is compared here: three double-byte characters are 6 bytes.
    EXPECT_EQ(Ending_YearTexts(0, y).summer.substr(0, 6), Sj("夏大会")) << r;
  }
}

TEST(EndingScreenRules, ScrollBarAndClicks) {
  // The list has seven rows, so the bar appears from the eighth alumnus and its maximum is the
  // count less seven: 8 gives 1 and 250 gives 243.
  EXPECT_FALSE(Ending_BarRule(0).shown);
  EXPECT_FALSE(Ending_BarRule(7).shown);
  EXPECT_TRUE(Ending_BarRule(8).shown);
  EXPECT_EQ(Ending_BarRule(8).maximum, 1);
  EXPECT_EQ(Ending_BarRule(250).maximum, 243);
  // Row buttons: 470 < x < 526 and 300 + 20 i < y < 320 + 20 i.
  const struct {
    // Both bounds are exclusive, so y = 320 belongs to neither row 0 nor row 1 and gives -1, while
    // 321 is already row 1. Row 6 is the last, ending at 439.
    int x, y, row;
  } rows[] = {{471, 301, 0}, {525, 319, 0}, {470, 310, -1}, {526, 310, -1}, {500, 300, -1},
              {500, 320, -1}, {500, 321, 1}, {500, 439, 6}, {500, 440, -1}};
  for (const auto& r : rows) EXPECT_EQ(Ending_RowAt(r.x, r.y), r.row) << r.x << "," << r.y;
  // The open detail closes on 120 < x < 506 and 100 < y < 350.
  const struct {
    int x, y;
    bool inside;
  } detail[] = {{121, 101, true}, {505, 349, true}, {120, 200, false}, {506, 200, false}, {300, 100, false},
                {300, 350, false}};
  for (const auto& d : detail) EXPECT_EQ(Ending_InsideDetail(d.x, d.y), d.inside) << d.x << "," << d.y;
  // Scroll requests within 0..5.
  const struct {
    // The result is the new top row, or -1 when nothing has to move: a line up at 0, a line down
    // at 5, a thumb dropped where it already stands, or SCBAR_TOP. Targets past the end are
    // clamped, so a thumb at 9 gives 5.
    int from, code, track, to;
  } scrolls[] = {{0, SCBAR_LINE_DOWN, 0, 1}, {0, SCBAR_LINE_UP, 0, -1},  {5, SCBAR_LINE_DOWN, 0, -1},
                 {1, SCBAR_PAGE_DOWN, 0, 5}, {4, SCBAR_PAGE_UP, 0, 0},   {2, SCBAR_THUMB, 4, 4},
                 {2, SCBAR_THUMB, 9, 5},     {2, SCBAR_THUMB, 2, -1},    {2, SCBAR_TOP, 0, -1}};
  for (const auto& s : scrolls) EXPECT_EQ(Ending_ScrollTo(s.from, 5, s.code, s.track), s.to) << s.from << "/" << s.code;
}

TEST(EndingScreenRules, TheStripRunsDownAndWrapsWithTheTick) {
  int offset = kEndingStripStart;
  std::uint32_t tick = 0;
  // Each step takes one off the offset and adds one to the tick, so after kEndingStripStart - 1
  // steps the offset is 1. The next step wraps instead of reaching 0, and puts the tick back to 0
  // as well.
  for (int step = 1; step < kEndingStripStart; ++step) {
    Ending_StepStrip(offset, tick, true);
    ASSERT_EQ(offset, kEndingStripStart - step);
    ASSERT_EQ(tick, static_cast<std::uint32_t>(step));
  }
  EXPECT_EQ(offset, 1);
  Ending_StepStrip(offset, tick, true);
  EXPECT_EQ(offset, kEndingStripWrap);
  EXPECT_EQ(tick, 0u);
  Ending_StepStrip(offset, tick, false);
  EXPECT_EQ(offset, kEndingStripWrap - 1);
  EXPECT_EQ(tick, 0u) << "the tick stands while the animation does not run";
  // The sprites change frame every second tick.
  EXPECT_EQ(Ending_SpriteFrame(0, 0, 10), 0);
  EXPECT_EQ(Ending_SpriteFrame(3, 0, 10), 1);
  // 27 / 2 is 13, which wraps to frame 0 of 13.
  EXPECT_EQ(Ending_SpriteFrame(27, 0, 13), 0);
  // 512 / 2 is 256, which the mod 256 turns into 0. Without that step 256 mod 12 would give frame
  // 4, so this case pins the order of the two reductions.
  EXPECT_EQ(Ending_SpriteFrame(512, 0, 12), 0) << "(tick / 2) mod 256 first";
}

// The authored texts: cut as the choices count them, each fitting where it
// is drawn.
TEST(EndingTexts, ListsFitTheirPlaces) {
  const EndingTexts& t = Ending_Texts();
  // These sizes are part of the rules: a choice picks an entry by index, so adding or removing a
  // text shifts what is chosen and must be matched here.
  const std::size_t status[7] = {11, 10, 6, 9, 3, 7, 3};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(t.status[c].size(), status[c]) << c;
  // The six texts of list 2 reappear as entries 3 to 8 of list 3, so an edit to one list has to be
  // made in the other too.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_STREQ(t.status[2][i], t.status[3][3 + i]);
  for (int k : {1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(t.special_status[k].size(), 3u) << k;
  const std::size_t closing[11] = {2, 3, 4, 3, 3, 5, 6, 7, 3, 3, 7};
  for (int b = 0; b < 11; ++b) EXPECT_EQ(t.closing[b].size(), closing[b]) << b;
  // Careers 0 and 4 have no stories, so their three lists must be empty; they are also the two
  // left out of the special status check above.
  const std::size_t stories[10][3] = {{}, {4, 4, 3}, {4, 4, 4}, {4, 4, 4}, {}, {4, 3, 4}, {5, 6, 5}, {4, 3, 3},
                                      {3, 3, 3}, {3, 3, 3}};
  for (int k = 0; k < 10; ++k) {
    for (int b = 0; b < 3; ++b) EXPECT_EQ(t.stories[k][b].size(), stories[k][b]) << k << "/" << b;
  }
  const std::size_t verdicts[7] = {5, 5, 4, 4, 5, 5, 6};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(t.verdicts[r].size(), verdicts[r]) << r;
  // The phrase is put directly before a story or sentence, so it must bring its own comma.
  const std::string comma = Sj("、");
  for (const char* phrase : t.stage_phrase) {
    const std::string p = phrase;
    EXPECT_EQ(p.substr(p.size() - comma.size()), comma) << p;
  }
  // A line's rows when wrapped at a width.
  auto rows = [](const std::string& text, int columns) {
    char buffer[2048] = {};
    std::memcpy(buffer, text.data(), text.size());
    EXPECT_EQ(MsgWnd_WrapText(buffer, sizeof buffer, columns), 0);
    return MsgWnd_WrapLineCount;
  };
  for (const auto& list : t.status)
    for (const char* s : list) EXPECT_EQ(rows(s, 46), 1) << s;
  for (const auto& list : t.special_status)
    for (const char* s : list) EXPECT_EQ(rows(s, 46), 1) << s;
  for (const auto& list : t.verdicts)
    for (const char* s : list) EXPECT_EQ(rows(s, 80), 1) << s;
  // The longest career text: the longest phrase before the longest story
  // or sentence, within 511 bytes and the detail's ten rows.
  std::size_t longest_phrase = 0;
  for (const char* p : t.stage_phrase) longest_phrase = std::max(longest_phrase, std::strlen(p));
  std::string longest;
  auto consider = [&](std::span<const char* const> list) {
    for (const char* s : list)
      if (std::strlen(s) > longest.size()) longest = s;
  };
  for (const auto& per_career : t.stories)
    for (const auto& list : per_career) consider(list);
  for (const auto& list : t.closing) consider(list);
  for (const auto& list : t.wishes) consider(list);
  const std::string career = std::string(t.stage_phrase[0]) + longest;
  // The two maxima are found separately, so their sum bounds every pairing of phrase and text, not
  // just one sample.
  EXPECT_LE(longest_phrase + longest.size(), 511u);
  EXPECT_LE(rows(career, 44), 10) << career;
}

// The plate: every cell is as wide and as tall as the columns and rows it
// spans, and every row and column of the grid is covered exactly once.
TEST(EndingReport, ThePlateCoversItsGridOnce) {
  // Counts how many cells lie over each grid square: 0 is a gap and 2 an overlap. Cell rows and
  // columns count from 1, so a cell at row 2 with a rowspan of 3 marks indexes 1 to 3.
  int covered[kPlateRows][kPlateColumns] = {};
  std::set<int> slices;
  for (const PlateCell& c : kPlateCells) {
    const PlateRect r = Ending_PlateRect(c);
    EXPECT_EQ(r.w, c.width) << "slice " << c.slice;
    EXPECT_EQ(r.h, c.height) << "slice " << c.slice;
    for (int row = c.row - 1; row < c.row - 1 + c.rowspan; ++row)
      for (int col = c.column - 1; col < c.column - 1 + c.colspan; ++col) ++covered[row][col];
    if (Ending_IsPlateSlice(c)) {
      EXPECT_TRUE(slices.insert(c.slice).second) << "slice " << c.slice << " twice";
    }
  }
  for (int row = 0; row < kPlateRows; ++row) {
    int width = 0;
    for (int col = 0; col < kPlateColumns; ++col) {
      EXPECT_EQ(covered[row][col], 1) << "row " << row + 1 << " column " << col + 1;
      width += covered[row][col] ? kPlateColumnWidth[col] : 0;
    }
    EXPECT_EQ(width, kPlateWidth) << "row " << row + 1;
  }
  int height = 0;
  for (int h : kPlateRowHeight) height += h;
  EXPECT_EQ(height, kPlateHeight);
  // Size, ends and gaps together fix the exact set: the numbers 1 to 50 without the six missing
  // ones leave 44.
  EXPECT_EQ(slices.size(), 44u);
  EXPECT_EQ(*slices.begin(), 1);
  EXPECT_EQ(*slices.rbegin(), 50);
  for (int missing : {12, 29, 40, 41, 42, 43}) EXPECT_EQ(slices.count(missing), 0u) << missing;
}

TEST(EndingReport, FileNameAndNames) {
  // Month, day, hour and minute in that order, without zero padding; the double dash parts the
  // date from the time.
  EXPECT_EQ(Ending_ReportFileName(7, 9, 14, 5), "ending-7-9--14-5.html");
  EXPECT_EQ(Ending_ReportFileName(12, 31, 0, 0), "ending-12-31--0-0.html");
  // Names from save files: escaped, bounded by their fields even when
  // unterminated, and never ending in half a character.
  const char full[8] = {'A', '&', 'B', '<', 'C', '>', 'D', 'E'};
  EXPECT_EQ(Html_EscapedText(full, 8), "A&amp;B&lt;C&gt;DE");
  const std::string yama = Sj("山田");
  char cut[6] = {};
  // Five bytes hold both two-byte characters and the first half of a third. That lone lead byte
  // must be dropped, as it would otherwise swallow the HTML character after it.
  std::memcpy(cut, (yama + yama).data(), 5);  // the last byte is a lead byte
  EXPECT_EQ(Html_EscapedText(cut, 5), yama);
  EXPECT_EQ(Ending_RatingPicture(3), "img/ed_ct03.jpg");
  // Ratings run downwards: 0 is the best, S, and 6 the lowest, F.
  EXPECT_EQ(Ending_RatingLetter(0), "img/alph/ed_s.jpg");
  EXPECT_EQ(Ending_RatingLetter(6), "img/alph/ed_f.jpg");
  // The index counts from 0 and the name comes without its extension. Not all names follow the
  // "se" numbering, so they cannot be computed from the index.
  EXPECT_STREQ(Ending_YearPicture(3), "se04");
  EXPECT_STREQ(Ending_YearPicture(6), "judg2");
}

// Reads in binary so that line ends and CP932 bytes arrive unchanged. A file that cannot be opened
// gives an empty string, which the golden test turns into a failure.
std::string ReadHost(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The report of the fixture career against its golden (ZRN_UPDATE_GOLDEN=1
// writes the golden).
TEST(EndingReport, FixtureCareerGolden) {
  auto g = std::make_unique<GameState>();
  endingtest::FillGame(*g, false);
  // One block holds all pages, page p starting at p * kEndingEntries. The report input only points
  // into it and into the game state, so both must outlive Ending_BuildReport.
  auto pages = std::make_unique<CareerRecord[]>(kEndingPages * kEndingEntries);
  EndingReportInput in;
  in.school = &g->school;
  in.director = &g->director;
  {
    endingtest::PatternDraws draws;
    for (int p = 0; p < kEndingPages; ++p) {
      CareerRecord* page = pages.get() + p * kEndingEntries;
      Ending_BuildPage(g->alumni, 10, p, Ending_Texts(), page);
      in.pages[p] = page;
    }
  }
  // The same chain as a real rating: school and director give a summary, the summary a score, the
  // score a rating. The fixture career lands on 6, which the picture name ed_ct06 below repeats.
  in.rating = Ending_RatingOfScore(Ending_ScoreDirector(Ending_SummaryOf(g->school, g->director)));
  EXPECT_EQ(in.rating, 6);
  in.verdict_page = Ending_VerdictPage(Ending_Texts(), in.rating);
  const std::string page = Ending_BuildReport(in);
  EXPECT_NE(page.find(Sj("青葉&amp;&lt;北&gt;高校")), std::string::npos);
  EXPECT_NE(page.find("img/ed_ct06.jpg"), std::string::npos);
  EXPECT_NE(page.find("img/se04.gif"), std::string::npos);
  const fs::path golden = fs::path(ZRN_GOLDEN_DIR) / "ending_report.html";
  // Any value of the variable turns writing on, even "0". The temporary stream closes at the end
  // of this statement, so the read below sees the whole file.
  if (std::getenv("ZRN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << page;
  const std::string want = ReadHost(golden);
  ASSERT_FALSE(want.empty()) << golden;
  // Compared as a bool so that a mismatch prints the two sizes and not two whole pages.
  EXPECT_TRUE(page == want) << "the report differs from its golden (" << page.size() << " bytes, golden "
                            << want.size() << ")";
}

}  // namespace
