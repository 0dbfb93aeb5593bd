// Labels the screens rely on their walls for: each named place of a
// picture holds ink of its label's colour (the director's 姓, 名 and 職業
// beside their boxes, the team chart's axes, the flag colour's number field,
// the version picture's title), and a label moved away leaves its old place
// (the school choice's prompt keeps clear of the new-school button).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tools/forge/art/art.h"
#include "tools/forge/art/pictures.h"

namespace {

art::Canvas FrameOf(const std::string& path, std::size_t frame) {
  for (const art::PictureMaker& m : art::Pictures()) {
    if (m.path.size() != path.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < path.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(m.path[i])) ==
                         std::tolower(static_cast<unsigned char>(path[i]));
    }
    if (same) return m.draw().at(frame).canvas;
  }
  ADD_FAILURE() << "no picture " << path;
  return art::Canvas(1, 1);
}

// Pixels of one colour in a rectangle.
int Count(const art::Canvas& c, int x, int y, int w, int h, std::uint8_t colour) {
  int n = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) n += c.Inside(i, j) && c.At(i, j) == colour;
  }
  return n;
}

struct Place {
  const char* what;
  const char* picture;
  std::size_t frame;
  int x, y, w, h;
  int r, g, b;  // the label's ink
  bool inked;   // true: a label stands here; false: none may
};

TEST(LabelPictures, EachLabelStandsWhereItsBoxIs) {
  const Place places[] = {
      {"director: 名前 on the name boxes' row", "making\\MK7WALL.v12", 0, 20, 218, 26, 14, 40, 60, 40, true},
      {"director: 姓 before the family-name box", "making\\MK7WALL.v12", 0, 74, 218, 16, 14, 40, 60, 40, true},
      {"director: 名 before the given-name box", "making\\MK7WALL.v12", 0, 227, 218, 16, 14, 40, 60, 40, true},
      {"director: 職業 before the job list", "making\\MK7WALL.v12", 0, 204, 249, 36, 14, 40, 60, 40, true},
      {"director: nothing left where 職業 stood", "making\\MK7WALL.v12", 0, 18, 386, 40, 16, 40, 60, 40, false},
      {"chart: the top axis", "making\\RdrChart.v12", 0, 116, 15, 60, 12, 236, 236, 200, true},
      {"chart: the right axis", "making\\RdrChart.v12", 0, 234, 107, 40, 12, 236, 236, 200, true},
      {"chart: the bottom axis", "making\\RdrChart.v12", 0, 116, 199, 60, 12, 236, 236, 200, true},
      {"chart: the left axis", "making\\RdrChart.v12", 0, 20, 107, 40, 12, 236, 236, 200, true},
      {"chart: the upper-right axis", "making\\RdrChart.v12", 0, 210, 41, 30, 12, 236, 236, 200, true},
      {"chart: the lower-left axis", "making\\RdrChart.v12", 0, 50, 169, 34, 12, 236, 236, 200, true},
      {"emblem: the flag colour's number label", "making\\BgKsyo01.v12", 0, 420, 253, 72, 14, 50, 70, 50, true},
      {"version: the title", "version\\VER_BG.v12", 0, 60, 20, 172, 32, 40, 70, 140, true},
      // The version wall also lies under the two wide buttons of the data-change and
      // tournament-mode choices: nothing of the title, the ball or its seams between them.
      {"version: no title between the choice buttons", "version\\VER_BG.v12", 0, 13, 52, 226, 8, 40, 70, 140, false},
      {"version: no ball between the choice buttons", "version\\VER_BG.v12", 0, 13, 52, 226, 8, 150, 150, 160, false},
      {"version: no seam between the choice buttons", "version\\VER_BG.v12", 0, 13, 52, 226, 8, 210, 50, 50, false},
      {"school choice: the prompt's words", "making\\PfScSe04.v12", 1, 0, 0, 200, 32, 40, 60, 40, true},
      {"school choice: no words under the new-school button", "making\\PfScSe04.v12", 1, 2, 32, 140, 28, 40, 60,
       40, false},
  };
  for (const Place& p : places) {
    const art::Canvas c = FrameOf(p.picture, p.frame);
    const int n = Count(c, p.x, p.y, p.w, p.h, art::Near(p.r, p.g, p.b));
    if (p.inked) {
      EXPECT_GE(n, 12) << p.what;
    } else {
      EXPECT_EQ(n, 0) << p.what;
    }
  }
}

}  // namespace
