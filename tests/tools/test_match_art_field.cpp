// The field view's pictures as the forge draws them: each sheet holds every
// frame its action rows can ask for in all eight facings, the feet stand
// where the field draw puts them, colours stay in the wearer's block, and a
// figure in a facing's row looks the way that facing points.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "tools/forge/art/art.h"
#include "tools/forge/art/manifest.h"
#include "tools/forge/art/pictures.h"

namespace {

enum Side { kFielding, kBatting, kUmpire };

struct SheetUse {
  const char* sheet;
  std::vector<int> actions;  // the action rows that draw it
  Side side;
  bool shadow;               // drawn with the shadowed draw
};

// Who wears each sheet, from the field play: fielders, catcher and pitcher
// the fielding side; runners, the batting file of the opening scene and the
// base coaches (figures 19, 20, action 40) the batting side; the umpires
// (figures 22-25: 30-32 at the plate, 33-35 at the bases) fixed colours.
const std::vector<SheetUse>& Uses() {
  static const std::vector<SheetUse> uses = {
      {"s01", {0, 1, 10}, kFielding, true}, {"s02", {2}, kFielding, true},     {"s03", {3}, kFielding, true},
      {"s04", {4}, kFielding, true},        {"s05", {5}, kFielding, true},     {"s06", {20}, kFielding, true},
      {"s07", {15}, kFielding, true},       {"s08", {13}, kFielding, false},   {"s09", {22}, kFielding, true},
      {"s10", {21}, kFielding, true},       {"s11", {19}, kFielding, true},    {"s12", {14}, kFielding, true},
      {"s13", {45}, kFielding, true},       {"c01", {0, 1, 10}, kFielding, true}, {"c02", {2}, kFielding, true},
      {"c03", {3}, kFielding, true},        {"c04", {4}, kFielding, true},     {"c05", {5}, kFielding, true},
      {"c06", {20}, kFielding, true},       {"c07", {15}, kFielding, true},    {"c09", {22}, kFielding, true},
      {"c10", {21}, kFielding, true},       {"c11", {19}, kFielding, true},    {"r01", {11, 12}, kBatting, true},
      {"r02", {16}, kBatting, true},        {"r03", {17}, kBatting, true},     {"r04", {18}, kBatting, true},
      {"m01", {30, 32}, kUmpire, true},     {"m02", {31}, kUmpire, true},      {"a01", {33, 35}, kUmpire, true},
      {"a02", {34}, kUmpire, true},         {"k01", {40}, kBatting, false},    {"k02", {41}, kBatting, false},
      {"k04", {42}, kBatting, true},        {"k05", {48}, kFielding, true},    {"f15-1", {43}, kBatting, true},
      {"f15-2", {44}, kFielding, true},     {"f15-3", {46}, kFielding, true},  {"f15-4", {47}, kFielding, true},
      {"f15-5", {47}, kFielding, true}};
  return uses;
}

const art::PictureMaker* Maker(const std::string& path) {
  for (const art::PictureMaker& m : art::Pictures())
    if (m.path == path) return &m;
  return nullptr;
}

std::string Path(const char* sheet) { return std::string("siai\\") + sheet + ".v12"; }

// Frames per facing (byte 2, the same for every row of a sheet) and the
// highest picture frame any of the rows shows.
int PerFacing(const SheetUse& u) { return Field_ActionRow(u.actions.front())[2]; }
int HighestStep(const SheetUse& u) {
  int highest = 0;
  for (int a : u.actions) {
    for (int i = kActionFirstFrame; Field_ActionRow(a)[i] != 255; ++i) highest = std::max<int>(highest, Field_ActionRow(a)[i]);
  }
  return highest;
}

bool Uniform(int v) { return v >= 22 && v <= 81; }

// The cache of drawn sheets: drawing them all once keeps the tests quick.
const std::vector<art::Frame>& Drawn(const std::string& path) {
  static std::vector<std::pair<std::string, std::vector<art::Frame>>> cache;
  for (const auto& c : cache)
    if (c.first == path) return c.second;
  const art::PictureMaker* m = Maker(path);
  cache.emplace_back(path, m ? m->draw() : std::vector<art::Frame>{});
  return cache.back().second;
}

TEST(MatchFieldArt, SheetsHoldEveryFrameTheirRowsAskForInEveryFacing) {
  for (const SheetUse& u : Uses()) {
    const int per = PerFacing(u);
    for (int a : u.actions) EXPECT_EQ(Field_ActionRow(a)[2], per) << u.sheet << " row " << a;
    const std::vector<art::Frame>& frames = Drawn(Path(u.sheet));
    ASSERT_FALSE(frames.empty()) << u.sheet;
    EXPECT_GT(static_cast<int>(frames.size()), 7 * per + HighestStep(u)) << u.sheet;
    EXPECT_GE(static_cast<int>(frames.size()), 8 * per) << u.sheet;
    const art::ManifestEntry* e = art::Manifest_Find(art::Manifest(), Path(u.sheet));
    ASSERT_NE(e, nullptr) << u.sheet;
    EXPECT_EQ(e->frames, static_cast<int>(frames.size())) << u.sheet;
    // The row says its layout.
    EXPECT_NE(e->what.find("frame = facing x " + std::to_string(per) + " + step"), std::string::npos) << u.sheet;
  }
  // The school's practice animation reads the run sheet as facing x 73 + step.
  EXPECT_GE(Drawn(Path("r01")).size(), 146u);
}

TEST(MatchFieldArt, OtherPicturesHoldTheirHighestFrame) {
  struct Need {
    const char* path;
    int highest;
  };
  // ball: 10 x 6 + 9 in flight, 90 the shadow, 92 + timer the bounce marks
  // (eight frames); the dust: facing 7 x 11 + its last dust frame; the
  // markers: frame 2 played in; t_ball: 10 the shadow.
  const Need needs[] = {{"siai\\ball.v12", 99},     {"siai\\t_ball.v12", 10},   {"siai\\r03sn.v12", 7 * 11 + 7},
                        {"siai\\r04sn.v12", 7 * 11 + 9}, {"siai\\t_sen04.v12", 2}, {"siai\\t_sen06.v12", 2},
                        {"siai\\t_sen08.v12", 2},  {"siai\\t_sens04.v12", 2}, {"siai\\t_sens06.v12", 2},
                        {"siai\\t_sens08.v12", 2}};
  for (const Need& n : needs) {
    const std::vector<art::Frame>& frames = Drawn(n.path);
    EXPECT_GT(static_cast<int>(frames.size()), n.highest) << n.path;
  }
  const std::vector<art::Frame>& ball = Drawn("siai\\ball.v12");
  ASSERT_GE(ball.size(), 100u);
  for (int f : {0, 69, 90, 92, 99}) {
    const auto& px = ball[static_cast<std::size_t>(f)].canvas.px;
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](std::uint8_t v) { return v != art::kKey; })) << "ball " << f;
  }
}

// The shadow (82) is an ellipse round the feet at (30, 50); sheets
// drawn plainly carry none, and their lowest pixels (the shoes) stand about
// row 50 at the first step of each facing.
TEST(MatchFieldArt, FeetStandAtTheDrawPoint) {
  for (const SheetUse& u : Uses()) {
    const std::vector<art::Frame>& frames = Drawn(Path(u.sheet));
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const art::Canvas& c = frames[i].canvas;
      ASSERT_EQ(c.w, 60);
      ASSERT_EQ(c.h, 60);
      int minx = 99, maxx = -1, miny = 99, maxy = -1, lowest = -1;
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
          const int v = c.At(x, y);
          if (v != art::kKey) lowest = y;
          if (v != art::kShadowKey) continue;
          minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
      }
      if (u.shadow) {
        // The body covers part of the shadow; what shows lies in the ellipse
        // round the feet.
        if (maxx < 0) {
          // A figure lying over its place hides the whole shadow.
          EXPECT_NE(c.At(30, 50), art::kKey) << u.sheet << " frame " << i << " has no shadow";
          continue;
        }
        EXPECT_GE(minx, 20) << u.sheet << " frame " << i;
        EXPECT_LE(maxx, 40) << u.sheet << " frame " << i;
        EXPECT_GE(miny, 46) << u.sheet << " frame " << i;
        EXPECT_LE(maxy, 54) << u.sheet << " frame " << i;
      } else {
        EXPECT_LT(maxx, 0) << u.sheet << " frame " << i << " carries a shadow";
        if (i % static_cast<std::size_t>(PerFacing(u)) == 0) {
          EXPECT_NEAR(lowest, 52, 3) << u.sheet << " frame " << i;
        }
      }
    }
  }
}

TEST(MatchFieldArt, UniformPixelsStayInTheWearersBlock) {
  for (const SheetUse& u : Uses()) {
    const int lo = u.side == kBatting ? 52 : 22, hi = u.side == kBatting ? 81 : 51;
    int uniform = 0, skin = 0;
    for (const art::Frame& f : Drawn(Path(u.sheet))) {
      for (std::uint8_t v : f.canvas.px) {
        if (Uniform(v)) {
          ++uniform;
          EXPECT_TRUE(u.side != kUmpire && v >= lo && v <= hi) << u.sheet << " colour " << int(v);
        }
        skin += v >= 16 && v <= 21;
      }
    }
    if (u.side != kUmpire) {
      EXPECT_GT(uniform, 1000) << u.sheet;
    }
    EXPECT_GT(skin, 100) << u.sheet;
  }
  // Dust and balls are scenery: no uniform colour; the markers wear the
  // fielding side's.
  for (const char* p : {"siai\\r03sn.v12", "siai\\r04sn.v12", "siai\\ball.v12", "siai\\t_ball.v12"}) {
    for (const art::Frame& f : Drawn(p))
      for (std::uint8_t v : f.canvas.px) EXPECT_FALSE(Uniform(v)) << p << " colour " << int(v);
  }
  for (const char* p : {"siai\\r03sn.v12", "siai\\r04sn.v12"}) {
    for (const art::Frame& f : Drawn(p))
      for (std::uint8_t v : f.canvas.px) EXPECT_NE(v, art::kShadowKey) << p;
  }
  for (const char* p : {"siai\\t_sen04.v12", "siai\\t_sen08.v12", "siai\\t_sens06.v12"}) {
    int uniform = 0;
    for (const art::Frame& f : Drawn(p)) {
      for (std::uint8_t v : f.canvas.px) {
        if (Uniform(v)) {
          EXPECT_LE(v, 51) << p;
        }
        uniform += Uniform(v);
      }
    }
    EXPECT_GT(uniform, 50) << p;
  }
}

// Where the figure goes, measured cheaply on the sheets of figures on the
// move (runs and walks lean their heads ahead of their feet): the mean
// column of the top rows (head, cap bill) lies left of the feet in the
// left-facing rows (1 down-left, 2 left, 3 up-left) and right of them in
// the right-facing ones (5, 6, 7), at every step; the number on the back
// shows more going away (4) than toward home (0).
struct Look {
  double head_x = 0;
  int number = 0;  // pixels of the number on the back (the trim colours)
};
Look Measure(const art::Canvas& c) {
  int top = -1;
  for (int y = 0; y < c.h && top < 0; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.At(x, y) != art::kKey && c.At(x, y) != art::kShadowKey) top = y;
  Look l;
  if (top < 0) return l;
  double sum = 0;
  int n = 0;
  for (int y = top; y < std::min(c.h, top + 10); ++y) {
    for (int x = 0; x < c.w; ++x) {
      const int v = c.At(x, y);
      if (v == art::kKey || v == art::kShadowKey) continue;
      sum += x, ++n;
    }
  }
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      const int v = c.At(x, y);
      l.number += (v >= 50 && v <= 51) || (v >= 80 && v <= 81);
    }
  }
  l.head_x = n ? sum / n - 30.0 : 0.0;
  return l;
}

TEST(MatchFieldArt, FacingRowsPointTheWayTheFieldTurnsTheFigure) {
  // The field's own convention: a figure going left faces 2, right 6, down
  // toward home 0, up-left 3.
  MatchActor a{};
  Actor_Face8(a, 100, 100, 50, 100);
  EXPECT_EQ(a.facing, 2);
  Actor_Face8(a, 100, 100, 150, 100);
  EXPECT_EQ(a.facing, 6);
  Actor_Face8(a, 100, 100, 100, 150);
  EXPECT_EQ(a.facing, 0);
  Actor_Face8(a, 100, 100, 60, 60);
  EXPECT_EQ(a.facing, 3);
  for (const char* sheet : {"s04", "c04", "r01", "r02", "k04", "k05", "f15-3"}) {
    const SheetUse* u = nullptr;
    for (const SheetUse& x : Uses())
      if (std::string(x.sheet) == sheet) u = &x;
    ASSERT_NE(u, nullptr);
    const std::vector<art::Frame>& frames = Drawn(Path(sheet));
    const int per = PerFacing(*u);
    for (int step = 0; step <= HighestStep(*u); ++step) {
      Look look[8];
      for (int f = 0; f < 8; ++f) look[f] = Measure(frames[static_cast<std::size_t>(f * per + step)].canvas);
      for (int f : {1, 2, 3}) EXPECT_LT(look[f].head_x, -0.5) << sheet << " facing " << f << " step " << step;
      for (int f : {5, 6, 7}) EXPECT_GT(look[f].head_x, 0.5) << sheet << " facing " << f << " step " << step;
      EXPECT_GT(look[4].number, look[0].number) << sheet << " step " << step;
    }
  }
}

TEST(MatchFieldArt, SameSourcesGiveTheSameBytesQuickly) {
  const auto start = std::chrono::steady_clock::now();
  std::size_t frames = 0;
  for (const art::PictureMaker& m : art::Pictures()) {
    if (m.path.rfind("siai\\", 0) != 0) continue;
    bool mine = m.path.find("sn.v12") != std::string::npos || m.path.find("ball") != std::string::npos ||
                m.path.find("t_sen") != std::string::npos;
    for (const SheetUse& u : Uses()) mine = mine || m.path == Path(u.sheet);
    if (!mine) continue;
    const std::vector<art::Frame> again = m.draw();
    const std::vector<art::Frame>& first = Drawn(m.path);
    ASSERT_EQ(again.size(), first.size()) << m.path;
    for (std::size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i].canvas.px, first[i].canvas.px) << m.path << " " << i;
    frames += again.size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("field pictures: %zu frames drawn in %.2f s\n", frames, seconds);
  EXPECT_GT(frames, 4000u);
}

}  // namespace
