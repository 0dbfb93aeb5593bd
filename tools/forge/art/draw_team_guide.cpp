// Pictures of the team information screen ("team_i": the left half's
// background with its labels, the four page backgrounds, the tabs, the
// equipment pictures, the result marks and the summer heading) and of the
// tournament guide ("guide": the overview and school-page walls, the player
// card, the featured photos, the region plates, the school marks, the
// positions, the title plates and the edition digits). The words come from
// team_guide.lines; a word that does not fit its box stops the forge.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "screens/info/team_info_layout.h"
#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_rules.h"

namespace art {

namespace draw_team_guide {
namespace {

namespace L = team_layout;

std::uint8_t C(Rgb c) { return Near(c.r, c.g, c.b); }
// A colour scaled by percent (at most 255 a channel).
std::uint8_t Scaled(Rgb c, int percent) {
  // The product is divided as an integer, so fractions are dropped: {190, 196, 206} at 50 percent
  // gives {95, 98, 103}. Only the top is capped, so percent must not be negative.
  return Near(std::min(255, c.r * percent / 100), std::min(255, c.g * percent / 100), std::min(255, c.b * percent / 100));
}
// Adds the same amount to each channel rather than scaling it, so dark channels gain as much as
// bright ones: {236, 196, 70} by 40 gives {255, 236, 110}, with red stopped at the cap.
std::uint8_t Lighter(Rgb c, int amount) {
  return Near(std::min(255, c.r + amount), std::min(255, c.g + amount), std::min(255, c.b + amount));
}

const std::map<std::string, std::string>& Labels() {
  // The static is filled on the first call and kept for the rest of the run, so the file is read
  // once and a later change to it is not seen. References into the map stay good because nothing
  // alters it.
  static const std::map<std::string, std::string> labels = ReadLabels("team_guide.lines");
  return labels;
}

// Returns a reference into the label map, so a missing key needs a string that outlives the call:
// the static empty one. Label and LabelLeft take an empty result as a failure, which is how a
// missing word reaches their callers.
const std::string& Word(const std::string& key) {
  static const std::string none;
  const auto it = Labels().find(key);
  if (it == Labels().end()) {
    std::fprintf(stderr, "forge: team_guide.lines has no %s\n", key.c_str());
    return none;
  }
  return it->second;
}

// A word centred in its box; false (and a message) when it does not fit.
bool Label(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  // One test covers a missing key, an empty word, a word too wide and a letter size taller than
  // the box. Nothing is drawn in those cases. A missing key prints two messages, the one from Word
  // and the one here.
  const std::string& text = Word(key);
  if (text.empty() || TextWidth(text, style) > w || style.size > h) {
    std::fprintf(stderr, "forge: team or guide label %s does not fit %d x %d px\n", key.c_str(), w, h);
    return false;
  }
  TextCentred(c, x, y, w, h, text, style);
  return true;
}

// A word from the left of its box, vertically centred.
bool LabelLeft(Canvas& c, const std::string& key, int x, int y, int w, int h, const TextStyle& style) {
  const std::string& text = Word(key);
  const int tw = TextWidth(text, style);
  if (text.empty() || tw > w || style.size > h) {
    std::fprintf(stderr, "forge: team or guide label %s does not fit %d x %d px\n", key.c_str(), w, h);
    return false;
  }
  // The box handed on is as wide as the word itself, so centring across it puts the word at x,
  // while the full height h still centres it vertically.
  TextCentred(c, x, y, tw, h, text, style);
  return true;
}

// Draws n frames with a callback that returns whether its labels fitted. One bad frame empties the
// whole result, so a caller gets either all n frames or none, not a partly labelled set.
template <typename Fn>
std::vector<Frame> Checked(int n, int w, int h, Fn fn, int key = kKey) {
  bool ok = true;
  // The callback stands before "&& ok" so that it still runs after an earlier frame failed. Turned
  // round, the first fault would skip the drawing of later frames and hide their messages.
  std::vector<Frame> out = Frames(
      n, w, h, [&](Canvas& c, int i) { ok = fn(c, i) && ok; }, key);
  if (!ok) out.clear();
  return out;
}

const Rgb kPaper{246, 242, 230};
const Rgb kInk{50, 50, 70};
const Rgb kNavy{40, 56, 96};

// A white box with a thin edge, where the program writes a figure.
void Box(Canvas& c, int x, int y, int w, int h) {
  // The edge colour fills the whole box first and white then covers all but one pixel on each
  // side, so w and h are outer sizes: a 20 x 16 box leaves 18 x 14 for the figure.
  FillRect(c, x, y, w, h, C({150, 146, 134}));
  FillRect(c, x + 1, y + 1, w - 2, h - 2, kWhite);
}

// ---- Team information --------------------------------------------------------

std::vector<Frame> LeftBackground() {
  return Checked(
      1, L::kLeftWidth, L::kLeftHeight,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, L::kLeftWidth, L::kLeftHeight, Ramp({236, 232, 216}, {222, 216, 196}, 6));
        FrameRect(c, 0, 0, L::kLeftWidth, L::kLeftHeight, C({120, 110, 90}));
        // The name strip.
        FillRect(c, 4, 4, L::kLeftWidth - 8, 24, C(kNavy));
        // These white fields lie on the navy strip drawn just before, so they must come after it.
        // Like the boxes below, they begin two pixels left of and above the place named in the
        // layout, which leaves a margin round the text.
        FillRect(c, 8, L::kNameY - 2, 202, 18, kWhite);
        FillRect(c, L::kPrefectureX - 2, L::kPrefectureY - 2, 68, 20, kWhite);
        const TextStyle ts{12, C(kInk), Face::Gothic, true};
        bool ok = true;
        // Labels at the common left column, in a box 70 wide and 18 high starting two pixels above
        // y. LabelLeft is called before ok is looked at, so each row is tried and reported even
        // after a failure.
        auto row = [&](const char* key, int y) { ok = LabelLeft(c, key, L::kLabelX, y - 2, 70, 18, ts) && ok; };
        row("LeftHead", L::kHeadY);
        row("LeftDirector", L::kDirectorY);
        row("LeftReputation", L::kReputationY);
        row("LeftBudget", L::kBudgetY);
        row("LeftMembers", L::kMembersY);
        Box(c, L::kValueX - 2, L::kHeadY - 2, 154, 18);
        Box(c, L::kValueX - 2, L::kDirectorY - 2, 154, 18);
        Box(c, L::kValueX - 2, L::kReputationY - 3, 52, 20);
        Box(c, L::kValueX - 2, L::kBudgetY - 3, 38, 19);
        static const char* const kYears[4] = {"LeftThird", "LeftSecond", "LeftFirst", "LeftSum"};
        const TextStyle small{11, C(kInk), Face::Gothic, false};
        for (int i = 0; i < 4; ++i) {
          // The four rows share one start and step, so the label and its box move together when
          // the layout changes; row 3, the sum, stands at kMembersY + 3 * kMemberStep.
          const int y = L::kMembersY + L::kMemberStep * i;
          ok = Label(c, kYears[i], L::kMemberLabelX, y - 2, 28, 16, small) && ok;
          Box(c, L::kMemberValueX - 2, y - 2, 20, 16);
        }
        ok = LabelLeft(c, "LeftManagers", L::kManagersLabelX, L::kMembersY - 3, 86, 18, small) && ok;
        Box(c, L::kManagersValueX - 2, L::kMembersY - 2, 12, 16);
        row("LeftCounts", L::kCountsY);
        for (int x : L::kCountsX) Box(c, x - 2, L::kCountsY - 2, 28, 16);
        // The national records: appearances and titles.
        Line(c, 8, L::kSpringY - 8, L::kLeftWidth - 8, L::kSpringY - 8, C({170, 160, 140}));
        row("LeftSpring", L::kSpringY);
        row("LeftSummer", L::kSummerY);
        // Spring and summer use the same words and columns and differ only in y, so a change here
        // affects both rows alike.
        for (int y : {L::kSpringY, L::kSummerY}) {
          ok = Label(c, "LeftAppear", L::kAppearLabelX, y - 2, 26, 18, small) && ok;
          ok = Label(c, "LeftTitle", L::kTitleLabelX, y - 2, 26, 18, small) && ok;
          Box(c, L::kAppearX - 2, y - 2, L::kResultWidth + 4, 18);
          Box(c, L::kTitleX - 2, y - 2, L::kResultWidth + 4, 18);
        }
        // The match counts.
        Line(c, 8, L::kMatchHeadY - 6, L::kLeftWidth - 8, L::kMatchHeadY - 6, C({170, 160, 140}));
        ok = LabelLeft(c, "LeftMatches", L::kLabelX, L::kMatchHeadY - 2, 80, 16, small) && ok;
        static const char* const kHeads[4] = {"LeftGames", "LeftWins", "LeftLosses", "LeftDraws"};
        // The headings take their x from kMatchX, as the boxes of the rows below do, so each
        // heading stays over its column. The array must hold at least the four entries read here.
        for (int i = 0; i < 4; ++i) ok = Label(c, kHeads[i], L::kMatchX[i], L::kMatchHeadY - 2, 32, 16, small) && ok;
        static const char* const kRows[4] = {"LeftThisYear", "LeftThisYear2", "LeftCareer", "LeftNet"};
        for (int r = 0; r < 4; ++r) {
          ok = LabelLeft(c, kRows[r], L::kLabelX, L::kMatchY[r] - 3, 80, 18, small) && ok;
          for (int x : L::kMatchX) Box(c, x - 2, L::kMatchY[r] - 2, 36, 17);
        }
        return ok;
      },
      -1);
}

// The diamond of the members' page, its places drawn by the program.
void Field(Canvas& c) {
  Gradient(c, 0, 0, L::kRightWidth, 300, Ramp({120, 176, 110}, {96, 150, 90}, 6));
  const double hx = 158, hy = 270;  // home plate, page-relative
  // The shapes are laid from the bottom up: dirt, the smaller grass diamond, the chalk, then the
  // ellipse. The dirt's corners work out at (158, 286), (268, 180), (158, 74) and (48, 180), and
  // the grass lies inside them; drawn first, it would be hidden.
  std::vector<Pt> dirt = {{hx, hy + 16}, {hx + 110, hy - 90}, {hx, hy - 196}, {hx - 110, hy - 90}};
  FillPolygon(c, dirt, C({196, 160, 110}));
  std::vector<Pt> grass = {{hx, hy - 20}, {hx + 80, hy - 96}, {hx, hy - 172}, {hx - 80, hy - 96}};
  FillPolygon(c, grass, C({110, 170, 100}));
  const std::uint8_t chalk = C({244, 244, 236});
  // Equal steps of 150 across and up give two lines at 45 degrees from (158, 270), ending at (308,
  // 120) and (8, 120).
  ThickLine(c, hx, hy, hx + 150, hy - 150, 2, chalk);
  ThickLine(c, hx, hy, hx - 150, hy - 150, 2, chalk);
  // The ellipse is placed by its corner and size, so its centre is (158, 170), close to the middle
  // of the grass at (158, 174).
  FillEllipse(c, hx - 10, hy - 106, 20, 12, C({206, 170, 120}));
}

std::vector<Frame> PageBackgrounds() {
  return Checked(
      4, L::kRightWidth, L::kRightHeight,
      [](Canvas& c, int page) {
        Gradient(c, 0, 0, L::kRightWidth, L::kRightHeight, Ramp({240, 236, 222}, {226, 220, 202}, 6));
        FrameRect(c, 0, 0, L::kRightWidth, L::kRightHeight, C({120, 110, 90}));
        const TextStyle ts{12, C(kInk), Face::Gothic, true};
        bool ok = true;
        // The layout's places for this half count from the screen, the canvas from the page's own
        // corner, so rx and ry are taken off each of them. Plain numbers, as in Field, are already
        // relative to the page.
        const int rx = L::kRightX, ry = L::kRightY;
        if (page == 0) {
          FillRoundRect(c, L::kChartX - rx - 4, L::kChartY - ry - 4, 300, 234, 6, C({214, 206, 184}));
          for (int col = 0; col < 2; ++col) {
            static const char* const kKeys[2][5] = {
                {"TotalAverage", "TotalHomeRuns", "TotalRbi", "TotalSteals", "TotalErrors"},
                {"TotalEra", "TotalComplete", "TotalStrikeouts", "TotalEarned", nullptr}};
            // The second column has four words, and its nullptr ends the loop at row 4. Without
            // that test a null pointer would be turned into a std::string in the LabelLeft call,
            // which is undefined behaviour.
            for (int row = 0; row < 5 && kKeys[col][row]; ++row) {
              const int y = L::kTotalsY - ry + L::kTotalsStep * row;
              ok = LabelLeft(c, kKeys[col][row], L::kTotalsLabelX[col] - rx, y - 3, 60, 18, ts) && ok;
              // The layout gives the right edge of the figure, so the box is set out from there:
              // it starts 52 pixels to the left and, being 56 wide, ends 4 pixels past that edge.
              Box(c, L::kTotalsValueRight[col] - rx - 52, y - 3, 56, 19);
            }
          }
        } else if (page == 1) {
          Field(c);
          // Field paints the upper 300 rows and this strip the rest, so together they cover the
          // gradient and frame drawn for this page above. The bench label starts at y 284 and
          // therefore stands on the green, in white.
          FillRect(c, 0, 300, L::kRightWidth, L::kRightHeight - 300, C({200, 190, 160}));
          ok = LabelLeft(c, "Bench", 6, 284, 60, 16, TextStyle{12, kWhite, Face::Gothic, true}) && ok;
        } else if (page == 2) {
          // The bar is 290 x 24, the size of the picture SummerHeading makes, so that picture
          // covers it exactly when drawn at the same place. Change the two sizes together.
          FillRect(c, L::kSummerHeadingX - rx, L::kSummerHeadingY - ry, 290, 24, C({70, 110, 170}));
          ok = Label(c, "SpringHeading", L::kSummerHeadingX - rx, L::kSummerHeadingY - ry, 290, 24,
                     TextStyle{14, kWhite, Face::Gothic, true}) &&
               ok;
          // Ten cells in two rows of five: the remainder gives the column and the quotient the
          // row, so i = 7 is column 2 of row 1. kYearY needs an entry for both rows.
          for (int i = 0; i < 10; ++i) {
            const int x = L::kYearX - rx + L::kYearStepX * (i % 5);
            const int y = L::kYearY[i / 5] - ry;
            FillRoundRect(c, x - 3, y - 4, 54, 76, 5, C({214, 206, 184}));
            FillRect(c, x + 13, y - 2, 28, 17, C({90, 90, 110}));
          }
        } else {
          for (int row = 0; row < 5; ++row) {
            const int y = L::kItemY - ry + L::kItemStep * row;
            FillRoundRect(c, 4, y - 2, 280, 62, 5, C({232, 226, 208}));
            Box(c, L::kItemDateX - rx - 2, y, 98, 18);
          }
        }
        return ok;
      },
      -1);
}

// The tabs differ in width, while Checked makes all its frames one size, so the frames are built
// by hand here, with the same rule that one bad label empties the result.
std::vector<Frame> Tabs() {
  static const int kWidth[5] = {64, 64, 62, 62, 64};
  std::vector<Frame> out;
  bool ok = true;
  for (int f = 0; f < 10; ++f) {
    // The first five frames are the plain tabs and the next five the chosen ones, in the same
    // order: frame 7 is tab 2 chosen, 62 pixels wide. Both states use the same word, here Tab2.
    const int t = f % 5;
    const bool chosen = f >= 5;
    Frame frame{Canvas(kWidth[t], 24, kKey), kKey};
    Canvas& c = frame.canvas;
    const Rgb face = chosen ? Rgb{250, 214, 120} : Rgb{120, 146, 206};
    // The shape is 28 high on a canvas of 24, so its lower rounded corners fall outside the
    // picture and the tab keeps a straight foot.
    FillRoundRect(c, 0, 0, kWidth[t], 28, 5, C({60, 60, 80}));
    // The sums are capped before the cast to a byte: the chosen face's red, 250 + 30 = 280, would
    // otherwise wrap to 24 and spoil the top of the gradient.
    Gradient(c, 1, 1, kWidth[t] - 2, 23, Ramp({static_cast<std::uint8_t>(std::min(255, face.r + 30)),
                                                static_cast<std::uint8_t>(std::min(255, face.g + 30)),
                                                static_cast<std::uint8_t>(std::min(255, face.b + 30))},
                                               face, 4));
    const TextStyle ts{12, chosen ? C({60, 40, 10}) : kWhite, Face::Gothic, true};
    ok = Label(c, "Tab" + std::to_string(t), 1, 1, kWidth[t] - 2, 22, ts) && ok;
    out.push_back(std::move(frame));
  }
  if (!ok) out.clear();
  return out;
}

// The shopping screen's item pictures, 100 x 100, halved in the middle
// to 60 x 60 (nearest pixel).
std::vector<Frame> EquipmentPictures() {
  // The shopping pictures are gathered into a list of their own and only the wanted one is drawn.
  // It is found by its exact path, so if that path is renamed there, source stays empty and this
  // function returns no frames.
  std::vector<PictureMaker> shop;
  AddShoppingPictures(shop);
  std::vector<Frame> source;
  for (const PictureMaker& m : shop) {
    if (m.path == "shopping\\SHPVP.v12") source = m.draw();
  }
  std::vector<Frame> out;
  for (const Frame& f : source) {
    Frame small{Canvas(60, 60, kWhite), -1};
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        // Integer scaling picks one source column for each target column: from 100 wide, x = 30
        // reads column 50 and x = 59 reads column 98. The limit keeps the index inside the canvas,
        // and the frame count follows the source.
        const int sx = std::min(f.canvas.w - 1, x * f.canvas.w / 60);
        const int sy = std::min(f.canvas.h - 1, y * f.canvas.h / 60);
        // The pixel's byte is copied as it is. These bytes are colour numbers, so averaging
        // neighbours would give unrelated colours; picking one pixel keeps to colours the source
        // has.
        small.canvas.Set(x, y, f.canvas.At(sx, sy));
      }
    }
    out.push_back(std::move(small));
  }
  return out;
}

std::vector<Frame> ResultMarks() {
  return Checked(3, 48, 48, [](Canvas& c, int n) {
    // The frame number n picks both the metal here and the word in kKeys below, so the two lists
    // must stay in the same order.
    static const Rgb kMetal[3] = {{170, 140, 110}, {190, 196, 206}, {236, 196, 70}};
    const Rgb m = kMetal[n];
    // The half-bright disc of 44 lies under the full one of 40 with the same centre, which leaves
    // a dark rim two pixels wide.
    FillEllipse(c, 2, 2, 44, 44, Scaled(m, 50));
    FillEllipse(c, 4, 4, 40, 40, C(m));
    RingEllipse(c, 8, 8, 32, 32, 1.5, Lighter(m, 40));
    const TextStyle ts{n == 1 ? 10 : 12, C({60, 40, 20}), Face::Gothic, true};
    static const char* const kKeys[3] = {"Mark2", "Mark3", "Mark4"};
    return Label(c, kKeys[n], 4, 14, 40, 20, ts);
  });
}

std::vector<Frame> SummerHeading() {
  return Checked(
      1, 290, 24,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 290, 24, Ramp({220, 110, 60}, {180, 70, 40}, 4));
        return Label(c, "SummerHeading", 0, 0, 290, 24, TextStyle{14, kWhite, Face::Gothic, true});
      },
      -1);
}

// ---- The tournament guide ------------------------------------------------------

std::vector<Frame> OverviewWall() {
  return Checked(
      1, 636, 455,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 320, 455, Ramp({30, 44, 86}, {60, 80, 130}, 8));
        Gradient(c, 320, 0, 316, 455, Ramp({248, 244, 232}, {232, 226, 208}, 6));
        // The photo's frame and the columns of the phrase and the goal.
        FillRect(c, 12, 32, 238, 238, C({220, 190, 90}));
        FillRect(c, 15, 35, 232, 232, C({20, 20, 30}));
        FillRect(c, 252, 10, 26, 440, C({90, 30, 40}));
        FillRect(c, 282, 10, 26, 440, C({160, 40, 40}));
        // The name plates under the photo.
        FillRoundRect(c, 12, 268, 238, 40, 4, C({236, 232, 214}));
        bool ok = Label(c, "GuideFeatured", 12, 6, 120, 24, TextStyle{16, kWhite, Face::Gothic, true});
        FillRect(c, 324, 40, 308, 2, C({160, 150, 120}));
        // Rows are 15 high and i goes up by two, so every other row is tinted: 13 stripes, the
        // first at y 42 and the last from 402 to 417.
        for (int i = 0; i < 25; i += 2) FillRect(c, 326, 42 + 15 * i, 306, 15, C({238, 232, 214}));
        return ok;
      },
      -1);
}

std::vector<Frame> SchoolWall() {
  return Checked(
      1, 636, 455,
      [](Canvas& c, int) {
        Gradient(c, 0, 0, 302, 455, Ramp({36, 52, 96}, {64, 84, 134}, 8));
        Gradient(c, 302, 0, 240, 455, Ramp({240, 236, 222}, {222, 216, 198}, 6));
        FillRect(c, 543, 0, 38, 455, C({236, 230, 206}));
        Gradient(c, 581, 0, 55, 455, Ramp({120, 30, 40}, {70, 20, 30}, 6));
        const TextStyle ts{12, kWhite, Face::Gothic, true};
        bool ok = true;
        static const char* const kPeople[3] = {"GuidePrincipal", "GuideHead", "GuideDirector"};
        for (int i = 0; i < 3; ++i) {
          ok = LabelLeft(c, kPeople[i], 60, 34 + 18 * i, 40, 17, ts) && ok;
          FillRect(c, 103, 35 + 18 * i, 98, 15, C({70, 90, 140}));
        }
        static const char* const kYears[3] = {"GuideThird", "GuideSecond", "GuideFirst"};
        for (int i = 0; i < 3; ++i) ok = LabelLeft(c, kYears[i], 232, 52 + 14 * i, 30, 14, ts) && ok;
        ok = LabelLeft(c, "GuideManagers", 188, 100, 74, 16, TextStyle{11, kWhite, Face::Gothic, true}) && ok;
        ok = LabelLeft(c, "GuideHistory", 60, 90, 40, 16, ts) && ok;
        ok = LabelLeft(c, "GuideYears", 130, 90, 16, 16, ts) && ok;
        ok = LabelLeft(c, "GuideRecord", 20, 117, 40, 16, ts) && ok;
        // The pale strip comes before the two words that stand on it. They begin at x 119 and 165,
        // which leaves 84 to 119 and 132 to 165 free for the figures.
        FillRect(c, 84, 116, 96, 16, C({236, 232, 214}));
        ok = LabelLeft(c, "GuideWins", 119, 117, 13, 16, TextStyle{11, C(kInk), Face::Gothic, false}) && ok;
        ok = LabelLeft(c, "GuideLosses", 165, 117, 13, 16, TextStyle{11, C(kInk), Face::Gothic, false}) && ok;
        ok = LabelLeft(c, "GuideAverage", 60, 135, 44, 16, ts) && ok;
        ok = LabelLeft(c, "GuideEra", 48, 153, 56, 16, ts) && ok;
        FillRect(c, 108, 135, 42, 16, C({236, 232, 214}));
        FillRect(c, 108, 153, 42, 16, C({236, 232, 214}));
        return ok;
      },
      -1);
}

std::vector<Frame> PlayerCard() {
  return Checked(
      1, 212, 92,
      [](Canvas& c, int) {
        // The whole card is filled with the edge colour, and the gradient, one pixel smaller on
        // each side, leaves it showing as a border.
        FillRect(c, 0, 0, 212, 92, C({90, 80, 60}));
        Gradient(c, 1, 1, 210, 90, Ramp({250, 246, 232}, {232, 224, 200}, 6));
        FillRect(c, 1, 1, 90, 90, C({200, 214, 230}));
        FillRect(c, 116, 4, 94, 18, kWhite);
        const TextStyle ts{11, C(kInk), Face::Gothic, true};
        const bool ok = LabelLeft(c, "GuideCardAverage", 118, 40, 32, 14, ts);
        // The field starts at x 150, just where the label's box (118 plus 32) ends, so a wider
        // label box would run under it.
        FillRect(c, 150, 38, 40, 16, kWhite);
        return ok;
      },
      -1);
}

// A player in his pose for a category (0 batting, 1 pitching, 2 fielding,
// 3 running) in the first uniform block; the second group wears the
// special uniform.
Pose PhotoPose(int category) {
  // Begins with Pose's own defaults and sets only what the category needs, so a change to those
  // defaults shows in all four poses.
  Pose p;
  switch (category) {
    case 0:  // the stance at the plate
      p.crouch = 3;
      p.lean = 12;
      p.twist = 20;
      p.arm_swing[0] = 40;
      p.arm_swing[1] = 50;
      p.elbow[0] = 80;
      p.elbow[1] = 70;
      p.leg_spread[0] = 12;
      p.leg_spread[1] = 12;
      p.knee[0] = 18;
      p.knee[1] = 18;
      break;
    case 1:  // the delivery
      p.lean = 18;
      p.twist = -25;
      p.arm_swing[0] = 150;
      p.arm_swing[1] = -30;
      p.elbow[0] = 30;
      p.leg_swing[0] = -20;
      p.leg_swing[1] = 40;
      p.knee[1] = 40;
      break;
    case 2:  // ready in the field
      p.crouch = 8;
      p.lean = 35;
      p.arm_swing[0] = 40;
      p.arm_swing[1] = 45;
      p.arm_spread[0] = 18;
      p.arm_spread[1] = 18;
      p.leg_spread[0] = 16;
      p.leg_spread[1] = 16;
      p.knee[0] = 40;
      p.knee[1] = 40;
      break;
    // Category 3 arrives here, and so would any number outside 0 to 2: there is no error for an
    // unknown category.
    default:  // running
      p.lean = 20;
      p.arm_swing[0] = 60;
      p.arm_swing[1] = -50;
      p.elbow[0] = 90;
      p.elbow[1] = 90;
      p.leg_swing[0] = -35;
      p.leg_swing[1] = 45;
      p.knee[0] = 70;
      p.knee[1] = 30;
      break;
  }
  return p;
}

std::vector<Frame> FeaturedPhotos() {
  // No words are drawn on the photos, so plain Frames is enough and there is no label check that
  // could empty the result.
  return Frames(
      8, 230, 230,
      [](Canvas& c, int frame) {
        // Frames go in pairs by category, with the group changing fastest: frame 5 is category 2,
        // group 1, the fielder in the special uniform.
        const int group = frame % 2, category = frame / 2;
        // A stadium behind: stands, the fence and the turf.
        Gradient(c, 0, 0, 230, 90, Ramp({150, 190, 230}, {200, 220, 240}, 6));
        Gradient(c, 0, 90, 230, 40, Ramp({110, 110, 120}, {80, 80, 90}, 4));
        FillRect(c, 0, 130, 230, 6, C({40, 90, 60}));
        Gradient(c, 0, 136, 230, 94, Ramp({110, 170, 100}, {80, 140, 80}, 6));
        // The ellipse is centred at x 115 like the figure's foot point and spans y 178 to 218, so
        // the foot at y 212 stands on it. It has to be painted before the figure.
        if (category == 1) FillEllipse(c, 40, 178, 150, 40, C({196, 160, 110}));
        FigureLook look;
        look.side = 0;
        look.special = group == 1;
        look.right = category == 0 ? Held::Bat : category == 1 ? Held::Ball : Held::None;
        look.left = category == 0 ? Held::None : Held::Glove;
        look.helmet = category == 0 || category == 3;
        look.shadow = false;
        View v;
        v.w = 230;
        v.h = 230;
        v.foot_x = 115;
        v.foot_y = 212;
        v.scale = 4.0;
        v.tilt = 8;
        // The figure is drawn on a canvas of its own filled with the key colour, so that the Blit
        // below lays only the figure over the stadium.
        Canvas figure(230, 230, kKey);
        Figure_Draw(figure, PhotoPose(category), category == 3 ? 6 : category == 0 ? 2 : 1, look, v);
        Blit(c, figure, 0, 0);
      },
      -1);
}

// One plate for each entry of kPrefectureRules, in that table's order, so the frame number is the
// table index. kind picks a face from three and is not checked: it must be 0, 1 or 2.
std::vector<Frame> RegionPlates(int kind) {
  return Frames(forge::kPrefectures, 50, 13, [kind](Canvas& c, int p) {
    static const Rgb kFace[3] = {{70, 100, 160}, {150, 150, 156}, {220, 120, 40}};
    const Rgb f = kFace[kind];
    FillRect(c, 0, 0, 50, 13, Scaled(f, 50));
    FillRect(c, 1, 1, 48, 11, C(f));
    const std::string name = forge::kPrefectureRules[static_cast<std::size_t>(p)].name;
    TextStyle ts{11, kWhite, Face::Gothic, false};
    // A name wider than the 48 pixel face is set one size smaller. That is the only fallback:
    // unlike the labels, a name that is still too wide is not reported.
    if (TextWidth(name, ts) > 48) ts.size = 10;
    TextCentred(c, 1, 0, 48, 13, name, ts);
  });
}

// Frame n carries keys[n], so the order of the keys fixes the frame numbers. The keys are held by
// reference only while the frames are drawn, so a list built for the call is enough.
std::vector<Frame> WordPlates(const std::vector<std::string>& keys, int w, Rgb face) {
  return Checked(static_cast<int>(keys.size()), w, 16, [&](Canvas& c, int n) {
    Plate(c, 0, 0, w, 16, face, "", 10);
    return Label(c, keys[static_cast<std::size_t>(n)], 0, 0, w, 16, TextStyle{11, kWhite, Face::Gothic, true});
  });
}

std::vector<Frame> TitlePlates() {
  return Checked(2, 300, 34, [](Canvas& c, int n) {
    Gradient(c, 0, 0, 300, 34, Ramp({150, 30, 40}, {100, 20, 30}, 4));
    FrameRect(c, 0, 0, 300, 34, C({230, 200, 120}));
    const TextStyle ts{14, kWhite, Face::Mincho, true};
    // The edition's two digits stand at x 16 (49 schools) or 40 (32).
    const int digits = n == 1 ? 40 : 16;
    bool ok = Label(c, "GuideTitleEdition", digits - 16, 1, 16, 20, ts);
    // The dark field is 20 x 18, room for two of the 10 x 18 pictures from EditionDigits side by
    // side.
    FillRect(c, digits, 1, 20, 18, C({60, 10, 20}));
    ok = Label(c, "GuideTitleTimes", digits + 21, 1, 16, 20, ts) && ok;
    ok = LabelLeft(c, n == 1 ? "GuideTitle32" : "GuideTitle49", digits + 42, 1, 120, 20, TextStyle{16, kWhite, Face::Mincho, true}) && ok;
    return LabelLeft(c, "GuideEntrants", 230, 18, 64, 14, TextStyle{11, C({240, 220, 160}), Face::Gothic, false}) && ok;
  });
}

std::vector<Frame> EditionDigits() {
  // Frame d shows the digit d, so a digit's value serves directly as its frame number.
  return Frames(10, 10, 18, [](Canvas& c, int d) {
    TextCentred(c, 0, 0, 10, 18, std::to_string(d), TextStyle{14, C({250, 230, 150}), Face::Gothic, true});
  });
}

}  // namespace
}  // namespace draw_team_guide

void AddTeamGuidePictures(std::vector<PictureMaker>& out) {
  // Only the path and the function are stored; nothing is drawn until an entry's draw is called.
  // Functions that need arguments are wrapped in lambdas below, since a draw function takes none.
  auto add = [&out](const char* path, DrawFn fn) { out.push_back({path, fn}); };
  add("team_i\\Tm_bgl.v12", draw_team_guide::LeftBackground);
  add("team_i\\Tm_bgr.v12", draw_team_guide::PageBackgrounds);
  add("team_i\\tag.v12", draw_team_guide::Tabs);
  add("team_i\\tm_kzct.v12", draw_team_guide::EquipmentPictures);
  add("team_i\\Gstk_pt.v12", draw_team_guide::ResultMarks);
  add("team_i\\Gs_bar4.v12", draw_team_guide::SummerHeading);
  add("guide\\GUIDEWALL01.v12", draw_team_guide::OverviewWall);
  add("guide\\GUIDEWALL02.v12", draw_team_guide::SchoolWall);
  add("guide\\GBSENSHUBG.v12", draw_team_guide::PlayerCard);
  add("guide\\TGPHOT.v12", draw_team_guide::FeaturedPhotos);
  add("guide\\GBTDFK01.v12", [] { return draw_team_guide::RegionPlates(0); });
  add("guide\\GBTDFK02.v12", [] { return draw_team_guide::RegionPlates(1); });
  add("guide\\GBTDFK03.v12", [] { return draw_team_guide::RegionPlates(2); });
  add("guide\\GBSTYPE01.v12", [] {
    std::vector<std::string> keys;
    // Makes the keys Kind0 to Kind10, so the number in the key is also the frame number.
    for (int k = 0; k < 11; ++k) keys.push_back("Kind" + std::to_string(k));
    return draw_team_guide::WordPlates(keys, 40, {90, 120, 170});
  });
  add("guide\\GBSTYPE02.v12", [] { return draw_team_guide::WordPlates({"CoEd", "Boys"}, 48, {150, 90, 60}); });
  add("guide\\GBPOSION.v12", [] {
    std::vector<std::string> keys;
    for (int k = 0; k < 9; ++k) keys.push_back("Pos" + std::to_string(k));
    return draw_team_guide::WordPlates(keys, 24, {60, 110, 170});
  });
  add("guide\\BGPRT.v12", draw_team_guide::TitlePlates);
  add("guide\\BGNUMBER.v12", draw_team_guide::EditionDigits);
}

bool WriteTeamGuideSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const PictureMaker& m : Pictures()) {
    // rfind with position 0 can match only at the start, so this keeps the paths that begin with
    // one of the two folders and passes over the rest of the full list.
    if (m.path.rfind("team_i\\", 0) != 0 && m.path.rfind("guide\\", 0) != 0) continue;
    const std::vector<Frame> frames = m.draw();
    // At most twelve frames of a picture go on the sheet, so long sets such as the region plates
    // are cut short. A picture whose labels failed has no frames and is simply absent.
    const std::size_t limit = frames.size() > 12 ? 12 : frames.size();
    for (std::size_t i = 0; i < limit; ++i) items.push_back({m.path + " " + std::to_string(i), frames[i]});
  }
  return WriteSheet(path, "Team information and tournament guide: their pictures", items, 1400);
}

}  // namespace art
