// The pitching view's figures: every picture holds the highest frame its
// animation rows can ask for, number overlays have sixteen numbers of their
// body's frames and sit on the body's shirt, left-hand pictures mirror the
// right-hand ones about the middle of the screen, and uniform colours stay
// in the block of the side that wears them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/manifest.h"
#include "tools/forge/art/pictures.h"

namespace {

const std::vector<art::PictureMaker>& Pitching() {
  static const std::vector<art::PictureMaker> all = [] {
    std::vector<art::PictureMaker> out;
    art::AddMatchPitchingPictures(out);
    return out;
  }();
  return all;
}

// Drawn once per test run: the overlays are large.
const std::vector<art::Frame>& Drawn(const std::string& path) {
  static std::map<std::string, std::vector<art::Frame>> cache;
  auto it = cache.find(path);
  if (it == cache.end()) {
    std::vector<art::Frame> frames;
    for (const art::PictureMaker& m : Pitching()) {
      if (m.path == path) frames = m.draw();
    }
    it = cache.emplace(path, std::move(frames)).first;
  }
  return it->second;
}

// The animation rows of the pitching view, as the match plays them.
// Pitcher: delivery picture frames 0..19 (21 holds, the last the end
// marker); windup holds 1,1,1,2,4,1 (frames 0..5); set position holds
// 1,1,1,2,4,1,9 (frames 0..6); mood rows by picture frame.
const int kTired[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const int kVeryTired[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const int kDizzy[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const int kSweat[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
const int kHot[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1};
// Batter rows: set rows (forms 0,1,3 and 2), stance rows (forms 0/3, 1, 2),
// bunt, squeeze, pulled back, hit by pitch.
const int kSetRow[] = {0, 1, 1};
const int kSetRow2[] = {0, 1, 2};
const int kStance0[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
const int kStance1[] = {2, 3, 4, 5, 6, 7, 8, 8, 8, 9, 9, 10, 11, 12, 13, 14, 15, 16, 17};
const int kStance2[] = {3, 4, 5, 5, 6, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
const int kBunt[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 6};
const int kSqueeze[] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};
const int kPulledBack[] = {0, 1, 2, 3, 4, 5};
const int kHitByPitch[] = {0, 1, 2, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 12, 12, 12, 12, 12, 12};

template <std::size_t N>
int Top(const int (&row)[N]) {
  return *std::max_element(row, row + N);
}

// The highest frame of each picture, from the rows above and the draw rules.
std::vector<std::pair<std::string, int>> Needs() {
  std::vector<std::pair<std::string, int>> out;
  auto both = [&](const char* letters, int n, int highest) {
    for (const char* s : {"", "s"}) {
      for (const char* h : {"r", "l"}) {
        char name[40];
        std::snprintf(name, sizeof name, "siai\\%s%s%02d%s.v12", letters, s, n, h);
        out.push_back({name, highest});
      }
    }
  };
  for (int p = 1; p <= 4; ++p) both("pit", p, 19);  // delivery frames 0..19 (windup 0..5 inside)
  both("pit", 5, 6);                                 // seven set-position holds
  both("pit", 6, Top(kTired));
  both("pit", 7, Top(kVeryTired));
  both("pit", 8, Top(kDizzy));
  both("pit", 9, 0);
  for (int p = 10; p <= 12; ++p) both("pit", p, 0);  // the glance shows frame 0
  both("pit", 13, Top(kSweat));
  const int set_top = std::max(Top(kSetRow), Top(kSetRow2));
  both("b", 1, std::max({set_top, Top(kStance0)}));
  both("b", 2, std::max({Top(kSetRow), Top(kStance1)}));
  both("b", 3, std::max({Top(kSetRow2), Top(kStance2)}) + 1);  // its overlay rows are 19 long
  both("b", 4, 29 / 2);                                          // walk counter up to 29, frame w / 2
  both("b", 5, std::max(Top(kBunt), Top(kSqueeze)));
  both("b", 7, 8);  // the set state's frames 0..8
  both("b", 8, Top(kPulledBack));
  both("b", 9, Top(kHitByPitch));
  for (int b = 10; b <= 12; ++b) both("b", b, 14);  // the swing frame rises to 14
  both("b", 15, 8);
  // Number overlays: number index 0..15 times the row length plus the frame.
  const std::pair<const char*, std::pair<int, int>> overlays[] = {
      {"01", {18, 17}}, {"02", {18, 17}}, {"03", {19, 18}}, {"04", {15, 14}},
      {"05", {7, std::max(Top(kBunt), Top(kSqueeze))}},      {"08", {6, Top(kPulledBack)}},
      {"09", {13, Top(kHitByPitch)}},                         {"10", {15, 14}}};
  for (const auto& [n, len] : overlays) {
    for (const char* h : {"R", "L"}) out.push_back({std::string("siai\\BTS01_") + n + h + ".v12", 15 * len.first + len.second});
  }
  for (const char* s : {"", "s"}) {
    // Lead-off frames (c / 2) mod 11 (mod 9 at second); steal frames k / 2, k up to 9.
    out.push_back({std::string("siai\\run") + s + "1.v12", 10});
    out.push_back({std::string("siai\\run") + s + "2.v12", 8});
    out.push_back({std::string("siai\\run") + s + "3.v12", 10});
    for (const char* b : {"1", "2", "3"}) out.push_back({std::string("siai\\run") + s + b + "d.v12", 9 / 2});
  }
  out.push_back({"siai\\hiyoko.v12", Top(kDizzy)});
  out.push_back({"siai\\ase.v12", Top(kSweat)});
  out.push_back({"siai\\ikn.v12", Top(kHot)});
  out.push_back({"siai\\idn.v12", 20 / 2});     // 21 frames of the aura, frame counter / 2
  out.push_back({"siai\\hatena.v12", 20});      // the sign counter 0..20
  out.push_back({"siai\\bikkuri.v12", 17});     // the shared counter 0..17
  out.push_back({"siai\\ptksyo01A.v12", 71});   // making\PtKsyo01 frames 0..71
  out.push_back({"siai\\ptksyo01B.v12", 159 - 72});
  out.push_back({"siai\\ptksyo01C.v12", 295 - 160});
  return out;
}

TEST(MatchArtPitching, EveryRowHoldsTheHighestFrameItsRulesAskFor) {
  const auto& m = art::Manifest();
  const auto needs = Needs();
  EXPECT_EQ(needs.size(), Pitching().size());  // every picture of the group has its rule
  for (const auto& [name, highest] : needs) {
    const art::ManifestEntry* e = art::Manifest_Find(m, name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_GT(e->frames, highest) << name;
    EXPECT_EQ(e->key, 't') << name;
    EXPECT_TRUE(std::any_of(Pitching().begin(), Pitching().end(), [&](const art::PictureMaker& p) { return p.path == name; }))
        << name << " is not drawn";
  }
}

// Every overlay is its body's frames sixteen times over, and each number's
// pixels lie on the body's shirt in the same frame: body and number are
// drawn from one pose.
TEST(MatchArtPitching, NumberOverlaysMatchTheirBodiesFrameByFrame) {
  const std::pair<const char*, const char*> families[] = {{"01", "b01"}, {"02", "b02"}, {"03", "b03"}, {"04", "b04"},
                                                          {"05", "b05"}, {"08", "b08"}, {"09", "b09"}, {"10", "b10"}};
  const int shirt0 = art::Figure_PartFirst(2, 1), shirt1 = shirt0 + art::Figure_PartShades(2);
  for (const auto& [n, body] : families) {
    for (const char* h : {"r", "l"}) {
      const std::string upper = h[0] == 'r' ? "R" : "L";
      const auto& bodies = Drawn(std::string("siai\\") + body + h + ".v12");
      const auto& numbers = Drawn(std::string("siai\\BTS01_") + n + upper + ".v12");
      ASSERT_FALSE(bodies.empty()) << body << h;
      ASSERT_EQ(numbers.size(), 16 * bodies.size()) << n << upper;
      const int frames = static_cast<int>(bodies.size());
      int shown = 0;
      for (int num : {0, 7, 15}) {
        for (int f = 0; f < frames; ++f) {
          const art::Canvas& o = numbers[static_cast<std::size_t>(num * frames + f)].canvas;
          const art::Canvas& b = bodies[static_cast<std::size_t>(f)].canvas;
          ASSERT_LE(o.w, b.w);
          ASSERT_LE(o.h, b.h);
          for (int y = 0; y < o.h; ++y) {
            for (int x = 0; x < o.w; ++x) {
              if (o.At(x, y) == art::kKey) continue;
              ++shown;
              ASSERT_TRUE(b.At(x, y) >= shirt0 && b.At(x, y) < shirt1)
                  << n << upper << " number " << num << " frame " << f << " at " << x << "," << y;
            }
          }
        }
      }
      EXPECT_GT(shown, 60 * frames) << n << upper;  // the number shows in the frames, not just a speck
    }
  }
  // Two numbers differ.
  const auto& stance = Drawn("siai\\BTS01_01R.v12");
  EXPECT_NE(stance[0].canvas.px, stance[18].canvas.px);
}

// A left-hand picture is its right-hand twin mirrored, and the frame is as
// wide as the two draw positions leave, so both stand mirrored about x 320.
TEST(MatchArtPitching, LeftHandPicturesMirrorTheRightAboutTheMiddle) {
  const struct {
    const char* stem;
    int x_right, x_left;
  } bodies[] = {{"b01", 33, 259}, {"b03", 33, 259}, {"b04", 31, 251}, {"b05", 53, 229}, {"b07", 33, 259},
                {"b08", 53, 229}, {"b09", 30, 265}, {"b10", 33, 229}, {"b12", 33, 229}, {"pit01", 271, 271},
                {"pit04", 271, 271}, {"pit10", 271, 271}};
  for (const auto& b : bodies) {
    const auto& r = Drawn(std::string("siai\\") + b.stem + "r.v12");
    const auto& l = Drawn(std::string("siai\\") + b.stem + "l.v12");
    ASSERT_EQ(r.size(), l.size()) << b.stem;
    const int w = r[0].canvas.w;
    EXPECT_EQ(b.x_right + w, 640 - b.x_left) << b.stem;
    for (std::size_t f = 0; f < r.size(); ++f) {
      for (int y = 0; y < r[f].canvas.h; y += 3) {
        for (int x = 0; x < w; ++x) ASSERT_EQ(r[f].canvas.At(x, y), l[f].canvas.At(w - 1 - x, y)) << b.stem << " " << f;
      }
    }
  }
}

// Pitchers wear the fielding block, batters, runners and numbers the
// batting block; the effect overlays use neither and no shadow key.
TEST(MatchArtPitching, UniformColoursStayInTheirSidesBlock) {
  for (const art::PictureMaker& m : Pitching()) {
    const std::string base = m.path.substr(5);
    const bool pitcher = base.rfind("pit", 0) == 0;
    const bool batting = (base[0] == 'b' && (std::isdigit(static_cast<unsigned char>(base[1])) || base[1] == 's')) ||
                         base.rfind("BTS", 0) == 0 || base.rfind("run", 0) == 0;
    const bool figure = pitcher || (batting && base.rfind("BTS", 0) != 0);
    const auto& frames = Drawn(m.path);
    int uniform = 0;
    for (std::size_t f = 0; f < frames.size(); f += std::max<std::size_t>(1, frames.size() / 24)) {
      for (std::uint8_t v : frames[f].canvas.px) {
        if (v == art::kShadowKey) {
          EXPECT_TRUE(figure) << m.path << " uses the shadow key";
          continue;
        }
        if (v < 22 || v > 81) continue;
        ++uniform;
        if (pitcher) {
          EXPECT_LE(v, 51) << m.path;
        } else if (batting) {
          EXPECT_GE(v, 52) << m.path;
        } else {
          ADD_FAILURE() << m.path << " uses uniform colour " << int(v);
          break;
        }
      }
    }
    if (pitcher || batting) {
      EXPECT_GT(uniform, 0) << m.path;
    }
  }
}

// The emblem cuts are the school-creation emblem drawings, re-based.
TEST(MatchArtPitching, EmblemCutsAreTheMakingDrawings) {
  std::vector<art::PictureMaker> making;
  art::AddMakingPictures(making);
  std::vector<art::Frame> parts;
  for (const art::PictureMaker& m : making) {
    if (m.path == "making\\PtKsyo01.v12") parts = m.draw();
  }
  ASSERT_EQ(parts.size(), 296u);
  const std::pair<const char*, int> cuts[] = {{"siai\\ptksyo01A.v12", 0}, {"siai\\ptksyo01B.v12", 72}, {"siai\\ptksyo01C.v12", 160}};
  std::size_t total = 0;
  for (const auto& [name, first] : cuts) {
    const auto& cut = Drawn(name);
    total += cut.size();
    for (std::size_t i = 0; i < cut.size(); ++i) EXPECT_EQ(cut[i].canvas.px, parts[first + i].canvas.px) << name << " " << i;
  }
  EXPECT_EQ(total, parts.size());
}

// The dizzy stars circle the dizzy pitcher's head in every frame, and the
// same pictures come out the same.
TEST(MatchArtPitching, StarsFollowTheDizzyHeadAndDrawingRepeats) {
  const auto& body = Drawn("siai\\pit08r.v12");
  const auto& stars = Drawn("siai\\hiyoko.v12");
  ASSERT_EQ(body.size(), stars.size());
  for (std::size_t f = 0; f < body.size(); ++f) {
    // The body's top (head) row and the stars' lowest row: the stars sit
    // just over the cap, whatever the sway.
    int head = -1;
    for (int y = 0; y < body[f].canvas.h && head < 0; ++y) {
      for (int x = 0; x < body[f].canvas.w; ++x) {
        if (body[f].canvas.At(x, y) != art::kKey) {
          head = y + 227;
          break;
        }
      }
    }
    int low = -1;
    for (int y = 0; y < stars[f].canvas.h; ++y) {
      for (int x = 0; x < stars[f].canvas.w; ++x) {
        if (stars[f].canvas.At(x, y) != art::kKey) low = y + 199;
      }
    }
    EXPECT_NEAR(low, head, 12) << f;
  }
  const auto again = Pitching()[0].draw();
  EXPECT_EQ(art::EncodeV12(again), art::EncodeV12(Drawn(Pitching()[0].path)));
}

}  // namespace
