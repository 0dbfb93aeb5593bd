// The uniform screen's pictures: the figure is painted on the uniform's
// palette entries 22..51 and nothing else of the screen is, the stripes lie
// on the shirt and the trousers in the line colour, and each step of the
// swing paints over the last one without a trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/forge/art/art.h"
#include "tools/forge/art/pictures.h"

namespace {

std::vector<art::Frame> Draw(const std::string& path) {
  for (const art::PictureMaker& m : art::Pictures()) {
    if (m.path == path) return m.draw();
  }
  ADD_FAILURE() << path << " is not drawn";
  return {};
}

// The uniform part (1..6) whose entry v is, 0 for none.
int PartOf(int v) {
  if (v >= 22 && v <= 27) return 1;
  if (v >= 28 && v <= 33) return 2;
  if (v >= 34 && v <= 39) return 3;
  if (v >= 40 && v <= 44) return 4;
  if (v >= 45 && v <= 49) return 6;
  if (v >= 50 && v <= 51) return 5;
  return 0;
}

bool Reserved(int v) { return v >= art::kSkin0 && v <= art::kShadowKey; }

// Frame `over` drawn onto `under` (its keyed pixels leave `under`).
std::vector<std::uint8_t> Over(const std::vector<std::uint8_t>& under, const art::Frame& over) {
  std::vector<std::uint8_t> out = under;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (over.key < 0 || over.canvas.px[i] != over.key) out[i] = over.canvas.px[i];
  }
  return out;
}

TEST(UniformPictures, TheFigureUsesTheUniformEntriesAndOnlyThoseOfTheReservedRange) {
  const std::vector<art::Frame> figure = Draw("making\\BgUnif02.v12");
  const std::vector<art::Frame> animation = Draw("making\\BgUnif03.v12");
  ASSERT_EQ(figure.size(), 2u);
  ASSERT_EQ(animation.size(), 32u);
  std::vector<const art::Frame*> all;
  for (const art::Frame& f : figure) all.push_back(&f);
  for (const art::Frame& f : animation) all.push_back(&f);
  for (std::size_t n = 0; n < all.size(); ++n) {
    const art::Frame& f = *all[n];
    bool parts[7] = {};
    for (std::uint8_t v : f.canvas.px) {
      if (f.key >= 0 && v == f.key) continue;
      const int part = PartOf(v);
      ASSERT_TRUE(part != 0 || !Reserved(v)) << "picture " << n << " uses entry " << int{v};
      parts[part] = true;
    }
    for (int part = 1; part <= 6; ++part) EXPECT_TRUE(parts[part]) << "picture " << n << " lacks part " << part;
  }
}

TEST(UniformPictures, TheRestOfTheScreenKeepsOutOfTheUniformEntries) {
  for (const char* path :
       {"making\\BgUnif01.v12", "making\\PtUnif01.v12", "making\\PtUnif02.v12", "making\\unifobt_l.v12",
        "making\\unifobt_r.v12", "btn\\btn_next.v12", "btn\\btn_back.v12"}) {
    for (const art::Frame& f : Draw(path)) {
      for (std::uint8_t v : f.canvas.px) {
        if (f.key >= 0 && v == f.key) continue;
        ASSERT_EQ(PartOf(v), 0) << path << " uses entry " << int{v};
      }
    }
  }
}

// A striped picture differs from its plain one only where the shirt or the
// trousers get a stripe in the line colour (part 5).
TEST(UniformPictures, StripesLieOnTheShirtAndTrousersInTheLineColour) {
  const std::vector<art::Frame> figure = Draw("making\\BgUnif02.v12");
  const std::vector<art::Frame> animation = Draw("making\\BgUnif03.v12");
  ASSERT_EQ(animation.size(), 32u);
  std::vector<std::pair<const art::Frame*, const art::Frame*>> pairs = {{&figure[0], &figure[1]}};
  for (int n = 0; n < 16; ++n)
    pairs.push_back({&animation[static_cast<std::size_t>(n)], &animation[static_cast<std::size_t>(n + 16)]});
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const art::Frame& plain = *pairs[p].first;
    const art::Frame& striped = *pairs[p].second;
    int shirt = 0, trousers = 0;
    for (std::size_t i = 0; i < plain.canvas.px.size(); ++i) {
      const int a = plain.canvas.px[i], b = striped.canvas.px[i];
      if (a == b) continue;
      ASSERT_TRUE(PartOf(a) == 2 || PartOf(a) == 3) << "pair " << p << " pixel " << i;
      ASSERT_EQ(PartOf(b), 5) << "pair " << p << " pixel " << i;
      (PartOf(a) == 2 ? shirt : trousers) += 1;
    }
    EXPECT_GT(shirt, 200) << "pair " << p;
    EXPECT_GT(trousers, 200) << "pair " << p;
  }
}

// The screen draws the figure, then a step of the swing over it, and every
// 100 ms the next step over the last: whatever came before, the page ends
// as figure plus that step. And the swing moves.
TEST(UniformPictures, EachStepOfTheSwingPaintsOverTheLastWithoutATrail) {
  const std::vector<art::Frame> figure = Draw("making\\BgUnif02.v12");
  const std::vector<art::Frame> animation = Draw("making\\BgUnif03.v12");
  const std::vector<art::Frame> wall = Draw("making\\BgUnif01.v12");
  ASSERT_EQ(animation.size(), 32u);
  ASSERT_EQ(wall.size(), 1u);
  // The swing's box is painted in the colour of the panel the figure
  // stands on (the box's lower right corner shows it).
  for (const art::Frame& f : animation) EXPECT_EQ(f.canvas.At(219, 193), wall[0].canvas.At(184 + 219, 79 + 193));
  for (int stripe = 0; stripe < 2; ++stripe) {
    const std::vector<std::uint8_t> panel(figure[0].canvas.px.size(), 99);
    const std::vector<std::uint8_t> base = Over(panel, figure[static_cast<std::size_t>(stripe)]);
    for (int a = 0; a < 16; ++a) {
      const art::Frame& fa = animation[static_cast<std::size_t>(16 * stripe + a)];
      const std::vector<std::uint8_t> after_a = Over(base, fa);
      const int b = (a + 1) % 16;
      const art::Frame& fb = animation[static_cast<std::size_t>(16 * stripe + b)];
      EXPECT_EQ(Over(after_a, fb), Over(base, fb)) << "stripe " << stripe << " step " << a << " to " << b;
      EXPECT_NE(fa.canvas.px, fb.canvas.px) << "stripe " << stripe << " step " << a;
    }
  }
}

}  // namespace
