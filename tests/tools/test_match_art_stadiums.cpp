// The stadium pictures of the match: their manifest rows, the field
// pictures against the ground maps of the build's game folder, the colours
// the match rewrites, and the runner insets' bases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "match/field/field.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "tools/forge/art/art.h"
#include "tools/forge/art/manifest.h"
#include "tools/forge/art/match_stadiums.h"

namespace {

const char* const kGround[art::kStadiumCount] = {"siai\\ground1.v12", "siai\\ground2.v12", "siai\\ground3.v12",
                                                 "siai\\ground5.v12"};
const char* const kView[art::kStadiumCount] = {"siai\\grtd_01.v12", "siai\\grtd_02.v12", "siai\\grtd_03.v12",
                                               "siai\\grtd_05.v12"};
struct Inset {
  const char* path;
  int x, y;          // where the runner routine draws it
  int baseX, baseY;  // where its base stands in it
};
const Inset kInsets[] = {{"siai\\grtd_011.v12", 450, 0, 103, 80}, {"siai\\grtd_013.v12", 2, 0, 20, 84},
                         {"siai\\grtd_021.v12", 450, 0, 103, 80}, {"siai\\grtd_023.v12", 2, 0, 20, 84},
                         {"siai\\grtd_031.v12", 450, 0, 103, 80}, {"siai\\grtd_033.v12", 2, 0, 20, 84}};

struct Decoded {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  std::vector<std::uint8_t> palette;
};

// Frame 0 of a picture of the build's archive, decoded.
Decoded LoadFrame0(const char* path) {
  Decoded d;
  Picture pic;
  if (Pict_Load(pic, path, nullptr) != 0 || Pict_FrameCount(pic) < 1) return d;
  d.w = Pict_GetFrameWidth(pic, 0);
  d.h = Pict_GetFrameHeight(pic, 0);
  d.px.assign(static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h), 0);
  Pict_DecodeFrame(d.px.data(), Pict_FrameHeader(pic, 0), Pict_FrameRows(pic, 0));
  const std::uint8_t* pal = Pict_FramePalette(pic, 0);
  d.palette.assign(pal, pal + V12_PALETTE_SIZE);
  return d;
}

class StadiumArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    platform::Headless_ClearMessageBoxLog();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
    Pict_CloseArchive();
    GameDirectory[0] = 0;
  }
};

bool In(const std::vector<std::uint8_t>& set, std::uint8_t v) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Every stadium row is filled: one frame (nothing asks for another), the
// size the drawing code works to, opaque; the insets fit where they are drawn.
TEST(StadiumManifest, RowsAreFilledAndHoldWhatTheMatchAsks) {
  const auto& m = art::Manifest();
  for (int s = 0; s < art::kStadiumCount; ++s) {
    const art::ManifestEntry* g = art::Manifest_Find(m, kGround[s]);
    ASSERT_NE(g, nullptr) << kGround[s];
    EXPECT_GE(g->frames, 1) << kGround[s];
    EXPECT_EQ(g->width, kFieldWidth) << kGround[s];
    EXPECT_EQ(g->height, kFieldHeight) << kGround[s];
    EXPECT_EQ(g->key, 'o') << kGround[s];
    const art::ManifestEntry* v = art::Manifest_Find(m, kView[s]);
    ASSERT_NE(v, nullptr) << kView[s];
    EXPECT_GE(v->frames, 1) << kView[s];
    EXPECT_EQ(v->width, 640) << kView[s];
    EXPECT_EQ(v->height, 480) << kView[s];
    EXPECT_EQ(v->key, 'o') << kView[s];
  }
  for (const Inset& in : kInsets) {
    const art::ManifestEntry* e = art::Manifest_Find(m, in.path);
    ASSERT_NE(e, nullptr) << in.path;
    EXPECT_GE(e->frames, 1) << in.path;
    EXPECT_EQ(e->key, 'o') << in.path;
    EXPECT_LE(in.x + e->width, 640) << in.path;
    EXPECT_LE(in.y + e->height, 480) << in.path;
    EXPECT_GT(in.baseX, 0);
    EXPECT_LT(in.baseX, e->width);
    EXPECT_LT(in.baseY, e->height);
  }
}

// The three colour groups of a stadium share no colour, and none is one
// the match rewrites (22-82) or the key.
TEST(StadiumColours, GroupsAreApartAndOutsideTheRewrittenBlocks) {
  for (int s = 0; s < art::kStadiumCount; ++s) {
    const art::StadiumColours c = art::Stadium_Colours(s);
    for (const auto* set : {&c.field, &c.outside, &c.walls}) {
      EXPECT_FALSE(set->empty());
      for (std::uint8_t v : *set) {
        EXPECT_TRUE(v >= 10 && (v < 22 || v > 82) && v <= 245) << "stadium " << s << " colour " << int(v);
      }
    }
    for (std::uint8_t v : c.field) {
      EXPECT_FALSE(In(c.outside, v)) << s << " " << int(v);
      EXPECT_FALSE(In(c.walls, v)) << s << " " << int(v);
    }
    for (std::uint8_t v : c.outside) EXPECT_FALSE(In(c.walls, v)) << s << " " << int(v);
  }
}

// Picture and map agree: 10,000 points of each field picture, a quarter of
// them on wall cells (the walls are thin), each drawn in the colours of its
// cell's code in the map file the build wrote.
TEST_F(StadiumArchive, PictureAndMapAgree) {
  for (int s = 0; s < art::kStadiumCount; ++s) {
    SCOPED_TRACE(kGround[s]);
    const GroundMapKind kind = art::Stadium_Map(s);
    std::string name = Field_GroundMapFileName(kind);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::ifstream f(std::string(ZRN_GAME_DIR) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> map{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    ASSERT_EQ(map.size(), static_cast<std::size_t>(kGroundFileBytes)) << name;
    const Decoded pic = LoadFrame0(kGround[s]);
    ASSERT_EQ(pic.w, kFieldWidth);
    ASSERT_EQ(pic.h, kFieldHeight);
    const art::StadiumColours colours = art::Stadium_Colours(s);
    std::vector<int> wallCells;
    for (int i = 0; i < kGroundCells; ++i) {
      if (map[static_cast<std::size_t>(i)] >= kGroundFirstWall) wallCells.push_back(i);
    }
    ASSERT_FALSE(wallCells.empty());
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(s);
    auto next = [&seed] {
      seed = seed * 214013u + 2531011u;
      return static_cast<int>((seed >> 16) & 0x7FFF);
    };
    int counts[3] = {0, 0, 0};
    for (int k = 0; k < 10000; ++k) {
      int x, y;
      if (k % 4 == 0) {
        const int cell = wallCells[static_cast<std::size_t>((next() * 32768 + next()) % static_cast<int>(wallCells.size()))];
        x = (cell % kGroundColumns) * 4 + next() % 4;
        y = (cell / kGroundColumns) * 4 + next() % 4;
        if (x >= kFieldWidth) continue;
      } else {
        x = (next() * 32768 + next()) % kFieldWidth;
        y = (next() * 32768 + next()) % kFieldHeight;
      }
      const std::uint8_t code = map[static_cast<std::size_t>(y / 4) * kGroundColumns + static_cast<std::size_t>(x / 4)];
      const std::uint8_t v = pic.px[static_cast<std::size_t>(y) * kFieldWidth + static_cast<std::size_t>(x)];
      if (code == kGroundFair || code == kGroundFoul) {
        ++counts[0];
        ASSERT_TRUE(In(colours.field, v)) << "(" << x << ", " << y << ") code " << int(code) << " colour " << int(v);
      } else if (code == kGroundBeyondFence || code == kGroundStands) {
        ++counts[1];
        ASSERT_TRUE(In(colours.outside, v)) << "(" << x << ", " << y << ") code " << int(code) << " colour " << int(v);
      } else {
        ++counts[2];
        ASSERT_TRUE(In(colours.walls, v)) << "(" << x << ", " << y << ") code " << int(code) << " colour " << int(v);
      }
    }
    EXPECT_GT(counts[0], 2000);
    EXPECT_GT(counts[1], 1000);
    EXPECT_GT(counts[2], 2000);
  }
}

// The match rewrites colours 22-82 every half-inning: no stadium picture
// uses one. The pitching views are the stand pictures whose colours
// 10-245 become the match colours: they carry the game palette unchanged.
TEST_F(StadiumArchive, NoPixelInTheRewrittenBlocksAndTheStandPicturesCarryTheGamePalette) {
  std::vector<const char*> all(std::begin(kGround), std::end(kGround));
  all.insert(all.end(), std::begin(kView), std::end(kView));
  for (const Inset& in : kInsets) all.push_back(in.path);
  const std::vector<std::uint8_t> game = art::PaletteBytes();
  for (const char* path : all) {
    const Decoded d = LoadFrame0(path);
    ASSERT_GT(d.w, 0) << path;
    const auto bad = std::find_if(d.px.begin(), d.px.end(), [](std::uint8_t v) { return v >= 22 && v <= 82; });
    EXPECT_EQ(bad, d.px.end()) << path << " uses colour " << (bad == d.px.end() ? 0 : int(*bad));
    EXPECT_TRUE(std::equal(game.begin() + 30, game.begin() + 3 * 246, d.palette.begin() + 30)) << path;
  }
  // What the match set-up does with the stand picture: the colours it
  // copies out are the game's.
  std::vector<std::uint8_t> buffer(768, 0);
  for (const char* path : kView) {
    Picture pic;
    ASSERT_EQ(Pict_Load(pic, path, buffer.data()), 0) << path;
    EXPECT_TRUE(std::equal(game.begin() + 30, game.begin() + 3 * 246, buffer.begin() + 30)) << path;
  }
}

// Each inset shows its base (white) under the runner's feet, where the
// runner routine stands him before his lead.
TEST_F(StadiumArchive, InsetsShowTheirBaseUnderTheRunner) {
  for (const Inset& in : kInsets) {
    const Decoded d = LoadFrame0(in.path);
    ASSERT_GT(d.w, 0) << in.path;
    int white = 0;
    for (int y = in.baseY - 6; y <= in.baseY + 6; ++y) {
      for (int x = in.baseX - 6; x <= in.baseX + 6; ++x) {
        if (x >= 0 && y >= 0 && x < d.w && y < d.h) white += d.px[static_cast<std::size_t>(y) * d.w + x] == art::kWhite;
      }
    }
    EXPECT_GE(white, 20) << in.path;
  }
}

}  // namespace
