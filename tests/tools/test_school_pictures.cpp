// The school map's pictures: every picture the practice scene and the school
// screen load, by the names they build, with the frames their sprite types
// reach; the maps' palette and page size; the figures' colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "media/blit.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/headless.h"
#include "screens/school/ground_layout.h"
#include "screens/school/sprite_types.h"
#include "tools/forge/art/art.h"
#include "tools/forge/art/manifest.h"
#include "tools/forge/art/pictures.h"
#include "tests/tools/drawn_pictures.h"

namespace {

// The archive finds its members whatever the case of the name, and so
// does this lookup ("siai\\T_BALL.v12" is the forge's "siai\\t_ball.v12").
const art::PictureMaker* Maker(const std::string& path) {
  for (const art::PictureMaker& m : art::Pictures()) {
    if (m.path.size() == path.size() &&
        std::equal(m.path.begin(), m.path.end(), path.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return &m;
    }
  }
  return nullptr;
}

bool Shared(const std::string& path) { return path.rfind("siai\\", 0) == 0; }

// The largest frames x directions of the types naming each picture.
std::map<std::string, int> Minimums() {
  std::map<std::string, int> need;
  for (const school::SpriteType& t : school::kSpriteTypes) {
    int& n = need[t.picture];
    n = std::max(n, t.frames * t.directions);
  }
  return need;
}

// Every name the two screens build, as they build it.
std::vector<std::string> ScreenNames() {
  std::vector<std::string> names;
  for (const school::SpriteType& t : school::kSpriteTypes) names.push_back(t.picture);
  names.push_back(school::kBallPicture);
  for (const char* p : school::kParticlePictures) names.push_back(p);
  for (const char* p : school::kPanelPictures) names.push_back(p);
  char buf[64];
  for (const char* bare : {school::kReportButtonPicture, school::kBalloonPicture}) {
    std::snprintf(buf, sizeof buf, school::kMapFolderPattern, bare);
    names.push_back(buf);
  }
  for (const auto& row : school::kMapPictures) {
    for (const char* bare : row) {
      std::snprintf(buf, sizeof buf, school::kMapFolderPattern, bare);
      names.push_back(buf);
    }
  }
  for (const char* bare : school::kCampMapPictures) {
    std::snprintf(buf, sizeof buf, school::kMapFolderPattern, bare);
    names.push_back(buf);
  }
  return names;
}

TEST(SchoolPictures, TheSpriteTableHoldsItsScalesAndPlaceholder) {
  ASSERT_EQ(std::size(school::kSpriteTypes), 97u);
  EXPECT_EQ(school::kSpriteTypes[0].frames, 0);
  for (int t = 0; t < school::kSpriteTypeCount; ++t) {
    const float want = t == 17 || (t >= 91 && t <= 93) ? 0.6f : t == 89 ? 0.7f : t == 32 ? 0.15f : 0.4f;
    EXPECT_EQ(school::kSpriteTypes[t].scale, want) << "type " << t;
  }
  // The shared field sheet of the runners is the one largest need: 146.
  EXPECT_EQ(Minimums()["siai\\r01.v12"], 146);
  EXPECT_EQ(Minimums()["tr_anime\\RN00N_1.v12"], 168);
  EXPECT_EQ(Minimums()["tr_anime\\RN02N_1.v12"], 184);
  EXPECT_EQ(Minimums()["tr_anime\\RN39_1A.v12"], 42);
  EXPECT_EQ(Minimums()["tr_anime\\Gk03n_1.v12"], 200);
}

// Each sheet holds at least frames x directions of every type naming it,
// in the manifest and as drawn. The shared field sheets are the match
// pictures' own; those the forge does not draw yet are left out by name.
TEST(SchoolPictures, EverySheetHoldsTheFramesItsTypesReach) {
  const auto& m = art::Manifest();
  for (const auto& [path, need] : Minimums()) {
    SCOPED_TRACE(path);
    const art::ManifestEntry* e = art::Manifest_Find(m, path);
    ASSERT_NE(e, nullptr) << "not in the manifest";
    const art::PictureMaker* maker = Maker(path);
    if (!maker) {
      ASSERT_TRUE(Shared(path)) << "the forge does not draw it";
      std::printf("[ skipped  ] %s is a shared match picture the forge does not draw yet (needs %d frames)\n",
                  path.c_str(), need);
      continue;
    }
    if (!Shared(path)) {
      EXPECT_EQ(e->frames, need) << "the manifest's frame count";
    }
    if (e->frames > 0) {
      EXPECT_GE(e->frames, need);
    }
    EXPECT_GE(static_cast<int>(arttest::Drawn(*maker).size()), need);
  }
}

// The screens load every picture by the full name they build; the archive
// of the build gives each, with its frames.
TEST(SchoolPictures, TheBuildsArchiveLoadsEveryNameTheScreensBuild) {
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  platform::Headless_ClearMessageBoxLog();
  const auto& m = art::Manifest();
  const std::map<std::string, int> need = Minimums();
  std::set<std::string> done;
  for (const std::string& name : ScreenNames()) {
    if (!done.insert(name).second) continue;
    SCOPED_TRACE(name);
    ASSERT_NE(art::Manifest_Find(m, name), nullptr) << "not in the manifest";
    if (!Maker(name)) {
      ASSERT_TRUE(Shared(name)) << "the forge does not draw it";
      std::printf("[ skipped  ] %s: a shared match picture the forge does not draw yet\n", name.c_str());
      continue;
    }
    Picture pic;
    ASSERT_EQ(Pict_Load(pic, name.c_str(), nullptr), 0);
    const auto it = need.find(name);
    if (it != need.end()) {
      EXPECT_GE(Pict_FrameCount(pic), it->second);
    }
  }
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  // The balloon of the map is its own picture (32 x 32), not the scene's.
  ASSERT_NE(Maker("gakkou\\Fukid_00.v12"), nullptr);
  EXPECT_EQ(arttest::Drawn(*Maker("gakkou\\Fukid_00.v12"))[0].canvas.w, 32);
  EXPECT_EQ(arttest::Drawn(*Maker("tr_anime\\Fukid_00.v12")).size(), 4u);
  Pict_CloseArchive();
  GameDirectory[0] = 0;
}

bool IsMap(const std::string& path) {
  return path.rfind("gakkou\\GAK_WALL", 0) == 0 || path.rfind("gakkou\\GAS", 0) == 0;
}

// The uniform blocks take the school's colours and 82 is the shadow key:
// no map pixel may use 16..82. Every frame is a whole opaque page of the
// map's size, drawn unclipped at (0, 0) just as it was drawn.
TEST(SchoolPictures, MapsAvoidTheUniformBlocksAndFillThePageUnclipped) {
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
  int maps = 0;
  std::vector<std::uint8_t> page(static_cast<std::size_t>(school::kMapWidth) * school::kMapHeight);
  ImageView view = View_Make(page.data(), school::kMapWidth, school::kMapHeight, school::kMapWidth);
  for (const art::PictureMaker& maker : art::Pictures()) {
    if (!IsMap(maker.path)) continue;
    SCOPED_TRACE(maker.path);
    ++maps;
    const std::vector<art::Frame>& frames = arttest::Drawn(maker);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(school::kMapFrameCount));
    Picture pic;
    ASSERT_EQ(Pict_Load(pic, maker.path.c_str(), nullptr), 0);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      const art::Canvas& c = frames[f].canvas;
      ASSERT_EQ(c.w, school::kMapWidth);
      ASSERT_EQ(c.h, school::kMapHeight);
      ASSERT_EQ(frames[f].key, -1) << "frame " << f << " is not opaque";
      for (std::uint8_t v : c.px) {
        ASSERT_FALSE(v >= art::kSkin0 && v <= art::kShadowKey) << "frame " << f << " uses colour " << int(v);
      }
      std::fill(page.begin(), page.end(), 1);
      Pict_Draw(pic, &view, 0, 0, static_cast<std::uint16_t>(f));
      ASSERT_TRUE(page == c.px) << "frame " << f << " does not fill the page as drawn";
    }
    // Each frame is the same layout: rain and dusk change colours, not places.
    EXPECT_NE(frames[0].canvas.px, frames[1].canvas.px);
  }
  EXPECT_EQ(maps, 26);
  Pict_CloseArchive();
  GameDirectory[0] = 0;
}

// The club's figures wear the uniform blocks (the school's colours);
// students, other clubs, the coach, the manager and the things on the
// ground use none of them. The scene draws sprites plainly, so no sheet
// uses the shadow key either.
TEST(SchoolPictures, OnlyTheClubWearsTheUniformBlocks) {
  int club = 0, others = 0;
  for (const art::PictureMaker& maker : art::Pictures()) {
    if (maker.path.rfind("tr_anime\\", 0) != 0 && maker.path.rfind("gakkou\\", 0) != 0) continue;
    if (IsMap(maker.path)) continue;
    SCOPED_TRACE(maker.path);
    const bool is_club = maker.path.rfind("tr_anime\\RN", 0) == 0;
    bool uniform = false;
    for (const art::Frame& f : arttest::Drawn(maker)) {
      for (std::uint8_t v : f.canvas.px) {
        if (v >= art::kUniformA && v < art::kShadowKey) uniform = true;
        ASSERT_NE(v, art::kShadowKey);
      }
    }
    if (is_club) {
      ++club;
      EXPECT_TRUE(uniform) << "a club figure without its uniform";
    } else {
      ++others;
      EXPECT_FALSE(uniform) << "uses the uniform blocks";
    }
  }
  EXPECT_GT(club, 20);
  EXPECT_GT(others, 40);
}

// The layout's fixed points: anchors as the drills name them, every path
// ended, the panels inside the map.
TEST(SchoolPictures, TheGroundLayoutHoldsItsPoints) {
  EXPECT_EQ(school::kGroundAnchors[1].x, 269);
  EXPECT_EQ(school::kGroundAnchors[10].y, 292);
  EXPECT_EQ(school::PathLength(school::kLapPath), 8);
  EXPECT_EQ(school::PathLength(school::kZigzagPath), 28);
  EXPECT_EQ(school::PathLength(school::kJoggingPath), 12);
  for (const school::PathPoint& p : school::kPanelSpots) {
    EXPECT_LE(p.x + school::kPanelWidth, school::kMapWidth);
    EXPECT_LE(p.y + school::kPanelHeight, school::kMapHeight);
  }
  for (const char* panel : school::kPanelPictures) {
    const art::PictureMaker* m = Maker(panel);
    ASSERT_NE(m, nullptr) << panel;
    const auto& frames = arttest::Drawn(*m);
    EXPECT_EQ(frames[0].canvas.w, school::kPanelWidth);
    EXPECT_EQ(frames[0].canvas.h, school::kPanelHeight);
  }
}

}  // namespace
