/*
 * Draws small encoded frames into guarded targets and compares the resulting pixels with what the
 * clipping, colour key and pattern rules demand. The first tests use hand-written grids, each
 * pinning down one rule with values that can be followed by eye. A table of draw calls with one
 * common signature then repeats the checks for missing frames and empty clips over the different
 * blitters. The model tests decode random frames, work out the expected target pixel by pixel and
 * compare it with the real draw. Their generators start from fixed seeds, so a failing iteration
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "media/blit.h"
#include "media/scaled.h"
#include "tests/media/blit_test_util.h"

namespace {

using namespace blit_test;

constexpr std::uint8_t T = 0;     // transparent colour of the test frames
constexpr std::uint8_t BG = 200;  // target background

// At x = -3 the first three frame columns fall off the target, so column 3, holding 4, lands in
// target column 0. Grid characters are hex digits, which is why the 'a' of the second row is read
// back as 10.
TEST(Blit, NegativeXLosesTheLeftColumns) {
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"12345", "6789a"}, T), T)});
  Target t(8, 3, 8, BG);
  const ImageView v = t.View();
  // The same view serves as target and clip, which makes the whole target drawable.
  Pict_DrawClipped(pic, &v, &v, -3, 1, 0);
  EXPECT_EQ(t.At(0, 1), 4);
  EXPECT_EQ(t.At(1, 1), 5);
  EXPECT_EQ(t.At(0, 2), 9);
  EXPECT_EQ(t.At(1, 2), 10);
  EXPECT_EQ(t.At(2, 1), BG);
  EXPECT_EQ(t.At(7, 0), BG);  // nothing wrapped into the row above
  EXPECT_EQ(t.GuardDamage(), 0);
}

TEST(Blit, RunStartingLeftOfTheClipIsWrittenFromTheClipEdge) {
  Picture pic;
  // One row: skip 1, a run of 5, skip 1.
  MakePicture(pic, {Raw(7, 1, 0, 0, T, {Cat({RunBytes(1, {1, 2, 3, 4, 5}), SkipBytes(1)})})});
  Target t(10, 1, 10, BG);
  ImageView v = t.View();
  ImageView clip = v;
  // The run covers target columns 1 to 5 and the clip columns 3 to 6. The blitter therefore has to
  // enter the run at its third byte: 3, 4 and 5 are written, and column 6 stays background because
  // the frame skips it.
  clip.x = 3;
  clip.width = 4;
  Pict_DrawClipped(pic, &v, &clip, 0, 0, 0);
  const Bytes want = {BG, BG, BG, 3, 4, 5, BG, BG, BG, BG};
  EXPECT_EQ(t.Pixels().px, want);
}

TEST(Blit, StrideApartFromWidthKeepsRowsStraight) {
  // A page 6 pixels wide whose rows are padded to 8 bytes.
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"123", "456", "789"}, T), T)});
  // Width 6 and stride 8 differ on purpose. A blitter stepping by the width would start each
  // further row 2 bytes too early.
  Target t(6, 4, 8, BG);
  const ImageView v = t.View();
  Pict_DrawClipped(pic, &v, &v, 2, 1, 0);
  EXPECT_EQ(t.At(2, 1), 1);
  EXPECT_EQ(t.At(2, 2), 4);
  EXPECT_EQ(t.At(4, 3), 9);
  EXPECT_EQ(t.GuardDamage(), 0);  // the padding bytes stay untouched
}

TEST(Blit, ShadowedKeyPixelsFollowTheFrame) {
  Picture pic;
  // A dot stands for the value passed to GridOf, here 77. Since the frame is encoded with T as its
  // transparent colour, all four pixels are stored as opaque.
  MakePicture(pic, {Encode(GridOf({"..", ".."}, 77), T)});  // all pixels are 77 (the key below)
  // Moving the draw by one column flips the parity of the target coordinates but not that of the
  // frame. The same black and untouched cells must come out both times, which shows that the
  // pattern is tied to the frame.
  for (int dx : {0, 1}) {
    SCOPED_TRACE(dx);
    Target t(6, 4, 6, 9);
    const ImageView v = t.View();
    Pict_DrawShadowed(77, pic, &v, &v, 1 + dx, 1, 0);
    EXPECT_EQ(t.At(1 + dx, 1), 0);
    EXPECT_EQ(t.At(2 + dx, 2), 0);
    EXPECT_EQ(t.At(2 + dx, 1), 9);
    EXPECT_EQ(t.At(1 + dx, 2), 9);
  }
}

// A cell is written when its frame column plus frame row is odd, so of the first frame only 2 at
// (1, 0) and 3 at (0, 1) appear.
TEST(Blit, MeshOfAnOpaqueTwoByTwoWritesTheOddCells) {
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"12", "34"}, T), T),
                    // top row transparent: the first stored row is frame row 1
                    Encode(GridOf({"..", "12", "34"}, T), T)});
  Target t(4, 4, 4, BG);
  const ImageView v = t.View();
  Pict_DrawMesh(pic, &v, &v, 1, 1, 0);
  EXPECT_EQ(t.At(1, 1), BG);
  EXPECT_EQ(t.At(2, 1), 2);
  EXPECT_EQ(t.At(1, 2), 3);
  EXPECT_EQ(t.At(2, 2), BG);
  Target u(4, 4, 4, BG);
  const ImageView w = u.View();
  // The first stored row is frame row 1, so parity has to include the skipped top row. Counted
  // from the stored row instead, 2 and 3 would be written in place of 1 and 4.
  Pict_DrawMesh(pic, &w, &w, 0, 0, 1);
  EXPECT_EQ(u.At(0, 1), 1);  // frame (0, 1): odd
  EXPECT_EQ(u.At(1, 1), BG);
  EXPECT_EQ(u.At(1, 2), 4);  // frame (1, 2): odd
}

TEST(Blit, OpaqueFillsTheWholeBox) {
  Picture pic;
  // The transparent colour is 7 here, not T, so a box filled with the frame's own colour can be
  // told from one filled with 0.
  Coded c = Encode(GridOf({"...", ".1.", "...", "2..", "..."}, 7), 7);
  MakePicture(pic, {c});
  ASSERT_EQ(c.header[11], 1);  // one top row, one bottom row, one empty stored row
  ASSERT_EQ(c.header[12], 1);
  struct Case {
    int fill;
    std::uint8_t want;
  };
  // A fill of -1 picks the frame's transparent colour, 7. Other values are cut to a byte, so 300
  // becomes 300 - 256 = 44.
  for (const Case& k : {Case{-1, 7}, Case{9, 9}, Case{300, 44}}) {
    SCOPED_TRACE(k.fill);
    Target t(5, 7, 5, BG);
    const ImageView v = t.View();
    Pict_DrawOpaque(pic, &v, &v, 1, 1, 0, k.fill);
    const std::uint8_t f = k.want;
    const Bytes want = {BG, BG, BG, BG, BG,  //
                        BG, f,  f,  f,  BG,  //
                        BG, f,  1,  f,  BG,  //
                        BG, f,  f,  f,  BG,  //
                        BG, 2,  f,  f,  BG,  //
                        BG, f,  f,  f,  BG,  //
                        BG, BG, BG, BG, BG};
    EXPECT_EQ(t.Pixels().px, want);
  }
}

TEST(Blit, WaveWritesOnlyShiftedPixelsInsideTheClip) {
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"1234", "5678", "9abc"}, T), T)});
  Target t(6, 3, 6, BG);
  const ImageView v = t.View();
  ImageView clip = v;
  clip.x = 1;
  clip.width = 4;
  // The frame starts at x = 1 and the clip covers columns 1 to 4. Row 0 shifts to start at column
  // -1, so 3 and 4 land in columns 1 and 2; row 1 starts at column 4, so only its first pixel
  // fits.
  const std::int16_t offsets[] = {-2, 3, 0};
  // A null map leaves the colours as they are.
  Pict_DrawWave(pic, &v, &clip, 1, 0, 0, nullptr, offsets);
  const Bytes want = {BG, 3,  4,  BG, BG, BG,   // shifted left by 2: 1 and 2 fall left of the clip
                      BG, BG, BG, BG, 5,  BG,   // shifted right by 3: only 5 lands inside
                      BG, 9,  10, 11, 12, BG};
  EXPECT_EQ(t.Pixels().px, want);
  EXPECT_EQ(t.GuardDamage(), 0);
}

// ---------------------------------------------------------------------------
// Every draw ignores out-of-range frames, frames without stored rows and
// clips that end where the stored rows begin.

struct Variant {
  const char* name;
  // One signature for every draw, so the tests can loop over them; keys, maps, fill colours and
  // scales are fixed inside the lambdas. The scaled draws have no clip parameter and ignore the
  // one passed in.
  std::function<void(const Picture&, const ImageView*, const ImageView*, int, int, std::uint16_t)> draw;
};

// All entries are 0, so a pixel written through this table would turn 0. That differs from the
// background of 200 and fails the comparison.
const std::uint8_t kIdentity[256] = {};
const std::int16_t kNoOffsets[256] = {};

std::vector<Variant> AllVariants() {
  return {
      {"Clipped", [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawClipped(p, t, c, x, y, f); }},
      {"Keyed", [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawKeyed(3, p, t, c, x, y, f); }},
      {"Remapped",
       [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawRemapped(p, t, c, x, y, f, kIdentity); }},
      {"Mesh", [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawMesh(p, t, c, x, y, f); }},
      {"Shadowed",
       [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawShadowed(3, p, t, c, x, y, f); }},
      {"Wave",
       [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) {
         Pict_DrawWave(p, t, c, x, y, f, kIdentity, kNoOffsets);
       }},
      {"Recolor",
       [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawRecolor(p, t, c, x, y, f, kIdentity); }},
      {"Opaque", [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawOpaque(p, t, c, x, y, f, 5); }},
      {"Scaled", [](auto& p, auto* t, auto*, int x, int y, std::uint16_t f) { Pict_DrawScaled(1.0f, p, t, x, y, f); }},
      {"ScaledShadowed",
       [](auto& p, auto* t, auto*, int x, int y, std::uint16_t f) { Pict_DrawScaledShadowed(3, 1.0f, p, t, x, y, f); }},
      {"ScaledPlain",
       [](auto& p, auto* t, auto*, int x, int y, std::uint16_t f) { Pict_DrawScaledPlain(1.0f, p, t, x, y, f); }},
  };
}

TEST(Blit, NothingIsDrawnForMissingFramesInEveryVariant) {
  Picture pic;
  // The second frame is fully transparent: it has a size but no stored rows, so its top count
  // equals its height.
  MakePicture(pic, {Encode(GridOf({"12", "34"}, T), T), Encode(GridOf({"..", ".."}, T), T)});
  ASSERT_EQ(Pict_GetFrameHeight(pic, 1), 2);
  Picture empty;
  struct Case {
    const char* name;
    const Picture* pic;
    std::uint16_t frame;
  };
  // Frame 2 is the first index past the end, and 65535 is the largest a uint16_t can hold. The
  // last case uses a picture without any frames.
  const Case cases[] = {{"frame equal to the count", &pic, 2},
                        {"frame 65535", &pic, 65535},
                        {"top equal to the height", &pic, 1},
                        {"empty picture", &empty, 0}};
  for (const Variant& var : AllVariants()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(var.name) + ": " + c.name);
      Target t(4, 4, 4, BG);
      const ImageView v = t.View();
      var.draw(*c.pic, &v, &v, 1, 1, c.frame);
      EXPECT_EQ(t.Pixels().px, Bytes(16, BG));
    }
  }
  // Pict_Draw too.
  for (const Case& c : cases) {
    Target t(4, 4, 4, BG);
    const ImageView v = t.View();
    Pict_Draw(*c.pic, &v, 1, 1, c.frame);
    EXPECT_EQ(t.Pixels().px, Bytes(16, BG)) << c.name;
  }
}

TEST(Blit, ClipEndingAtTheFirstStoredRowDrawsNothing) {
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"..", "..", "12", "34"}, T), T)});  // top = 2
  for (const Variant& var : AllVariants()) {
    // The scaled draws take no clip, and the opaque one also fills the transparent top rows, so it
    // would rightly write inside this clip.
    if (std::string(var.name).rfind("Scaled", 0) == 0 || std::string(var.name) == "Opaque") continue;
    SCOPED_TRACE(var.name);
    Target t(4, 8, 4, BG);
    const ImageView v = t.View();
    ImageView clip = v;
    clip.y = 0;
    // The clip covers rows 0 to 2, while the first stored row lands on row 3. Treating the clip's
    // end as inclusive would let that row through.
    clip.height = 3;  // y + top = 1 + 2
    var.draw(pic, &v, &clip, 1, 1, 0);
    EXPECT_EQ(t.Pixels().px, Bytes(32, BG));
  }
}

// ---------------------------------------------------------------------------
// Reference model: decode the frame to a bitmap, then copy it pixel by
// pixel under the clip. Random frames, positions (many off the target),
// clips and strides; the guard bytes around every target stay untouched.

struct Model {
  const char* name;
  // Draws with the real blitter.
  std::function<void(const Picture&, const ImageView*, const ImageView*, int, int, std::uint16_t)> draw;
  // The pixel the reference writes for an opaque (or, with `box`, any)
  // frame pixel, or -1 to leave the target as it is.
  std::function<int(std::uint8_t px, bool opaque, int fc, int fr, std::uint8_t under)> pixel;
  bool box = false;  // the whole W x H box is drawn (Opaque)
};

// Multiplying by an odd number modulo 256 keeps all results distinct, so a wrong lookup cannot
// hide behind two colours with the same result. With salt 13, colour 40 maps to 293 - 256 = 37.
std::array<std::uint8_t, 256> MakeMap(std::uint8_t salt) {
  std::array<std::uint8_t, 256> m{};
  for (int i = 0; i < 256; ++i) m[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + salt);
  return m;
}

TEST(BlitModel, ClippedDrawsEqualDecodeThenClippedCopy) {
  // Static, so the lambdas can use it without capturing it.
  static const auto map = MakeMap(13);
  const int key = 40;
  // Each entry pairs the real draw with the rule for a single pixel. Keyed is given key + 256 yet
  // its rule compares with key, because only the low byte counts. Recolor ignores the frame's
  // colour and maps the pixel already in the target.
  const std::vector<Model> models = {
      {"Clipped", [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawClipped(p, t, c, x, y, f); },
       [](std::uint8_t px, bool, int, int, std::uint8_t) { return int{px}; }},
      {"Keyed",
       [=](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawKeyed(key + 256, p, t, c, x, y, f); },
       [=](std::uint8_t px, bool, int, int, std::uint8_t) { return px == key ? -1 : int{px}; }},
      {"Remapped",
       [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawRemapped(p, t, c, x, y, f, map.data()); },
       [](std::uint8_t px, bool, int, int, std::uint8_t) { return int{map[px]}; }},
      {"RemappedNullMap",
       [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawRemapped(p, t, c, x, y, f, nullptr); },
       [](std::uint8_t px, bool, int, int, std::uint8_t) { return int{px}; }},
      {"Mesh", [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawMesh(p, t, c, x, y, f); },
       [](std::uint8_t px, bool, int fc, int fr, std::uint8_t) { return ((fc + fr) & 1) ? int{px} : -1; }},
      {"Shadowed",
       [=](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawShadowed(key, p, t, c, x, y, f); },
       [=](std::uint8_t px, bool, int fc, int fr, std::uint8_t) {
         if (px != key) return int{px};
         return ((fc + fr) & 1) ? -1 : 0;
       }},
      {"Recolor",
       [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawRecolor(p, t, c, x, y, f, map.data()); },
       [](std::uint8_t, bool, int, int, std::uint8_t under) { return int{map[under]}; }},
      {"Opaque", [](auto& p, auto* t, auto* c, int x, int y, std::uint16_t f) { Pict_DrawOpaque(p, t, c, x, y, f, -1); },
       [](std::uint8_t px, bool opaque, int, int, std::uint8_t) { return opaque ? int{px} : int{T}; }, true},
  };

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> dim(1, 40), edge_rows(0, 4), pct(0, 100);
  for (int iter = 0; iter < 300; ++iter) {
    // A frame with transparent rows at the top and bottom and some empty rows.
    const int w = dim(rng), h = dim(rng);
    Grid g = RandomGrid(rng, w, h, T, pct(rng));
    // The bottom count is limited to the rows left over, so both together never exceed the height.
    // When top reaches h, the frame has no opaque row at all.
    const int top = std::min(edge_rows(rng), h), bottom = std::min(edge_rows(rng), h - top);
    for (int y = 0; y < h; ++y) {
      if (y < top || y >= h - bottom || pct(rng) < 10) {
        for (int x = 0; x < w; ++x) g.At(x, y) = T;
      }
    }
    // Keep the key colour common enough to matter.
    for (auto& p : g.px) {
      if (p != T && pct(rng) < 15) p = static_cast<std::uint8_t>(key);
    }
    Picture pic;
    MakePicture(pic, {Encode(g, T)});
    const Decoded d = DecodeFrame(pic, 0);
    const bool no_stored_rows = Pict_FrameHeader(pic, 0)[11] == h;  // draws nothing, not even a box

    const int tw = dim(rng) + 4, th = dim(rng) + 4, stride = tw + (rng() % 5);
    // Positions run from wholly off one side to wholly off the other, by up to 3 pixels, so all
    // four edges get crossed.
    std::uniform_int_distribution<int> px(-w - 3, tw + 3), py(-h - 3, th + 3);
    const int x = px(rng), y = py(rng);
    // A clip inside the target, sometimes empty, often the whole target.
    ImageView clip;
    if (pct(rng) < 30) {
      // The clip supplies only a rectangle, so its pixel pointer can be null.
      clip = View_Make(nullptr, tw, th, stride);
    } else {
      std::uniform_int_distribution<int> cx(0, tw), cy(0, th);
      clip.x = cx(rng);
      clip.y = cy(rng);
      // The size is limited by the chosen corner, which keeps the clip inside the target; 0 is
      // possible and means an empty clip.
      clip.width = std::uniform_int_distribution<int>(0, tw - clip.x)(rng);
      clip.height = std::uniform_int_distribution<int>(0, th - clip.y)(rng);
    }

    for (const Model& m : models) {
      Target got(tw, th, stride, 0), want(tw, th, stride, 0);
      for (int yy = 0; yy < th; ++yy) {
        for (int xx = 0; xx < tw; ++xx) {
          // Both targets get the same random background. A pixel that should stay untouched is
          // thus checked against a varied value, and Recolor has different colours to work on.
          got.Ref(xx, yy) = want.Ref(xx, yy) = static_cast<std::uint8_t>(rng());
        }
      }
      for (int fr = 0; fr < (no_stored_rows ? 0 : h); ++fr) {
        for (int fc = 0; fc < w; ++fc) {
          const int tx = x + fc, ty = y + fr;
          if (tx < clip.x || tx >= clip.x + clip.width || ty < clip.y || ty >= clip.y + clip.height) continue;
          const std::size_t i = static_cast<std::size_t>(fr * w + fc);
          // Transparent pixels are skipped unless the model paints the whole box.
          if (!m.box && !d.opaque[i]) continue;
          // The pixel underneath is read from the expected image. Each target pixel is visited at
          // most once per draw, so this is still the original background.
          const int v = m.pixel(d.px[i], d.opaque[i] != 0, fc, fr, want.At(tx, ty));
          if (v >= 0) want.Ref(tx, ty) = static_cast<std::uint8_t>(v);
        }
      }
      const ImageView v = got.View();
      m.draw(pic, &v, &clip, x, y, 0);
      ASSERT_EQ(got.Pixels().px, want.Pixels().px)
          << m.name << " iteration " << iter << ": frame " << w << "x" << h << " at (" << x << ", " << y
          << "), clip (" << clip.x << ", " << clip.y << ", " << clip.width << ", " << clip.height << ")";
      // Equal pixels are not enough: a write into row padding or outside the buffer shows up only
      // in the guard bytes.
      ASSERT_EQ(got.GuardDamage(), 0) << m.name << " iteration " << iter;
    }

    // The wave with random row offsets: a pixel lands only where its shifted
    // column lies inside the clip.
    std::vector<std::int16_t> offsets(static_cast<std::size_t>(h));
    for (auto& o : offsets) o = static_cast<std::int16_t>(std::uniform_int_distribution<int>(-12, 12)(rng));
    // Offsets are indexed by stored row, counted from the coded top count.
    const int coded_top = Pict_FrameHeader(pic, 0)[11];
    Target got(tw, th, stride, 3), want(tw, th, stride, 3);
    // With two transparent top rows, frame row 2 uses offsets[0] and row 3 uses offsets[1]; the
    // last two offsets stay unused.
    for (int fr = coded_top; fr < h; ++fr) {
      for (int fc = 0; fc < w; ++fc) {
        const std::size_t i = static_cast<std::size_t>(fr * w + fc);
        // The shift comes before the clip test, so a pixel can be moved into the clip as well as
        // out of it.
        const int tx = x + fc + offsets[static_cast<std::size_t>(fr - coded_top)], ty = y + fr;
        if (!d.opaque[i] || tx < clip.x || tx >= clip.x + clip.width || ty < clip.y || ty >= clip.y + clip.height) {
          continue;
        }
        want.Ref(tx, ty) = map[d.px[i]];
      }
    }
    const ImageView v = got.View();
    Pict_DrawWave(pic, &v, &clip, x, y, 0, map.data(), offsets.data());
    ASSERT_EQ(got.Pixels().px, want.Pixels().px) << "Wave iteration " << iter;
    ASSERT_EQ(got.GuardDamage(), 0) << "Wave iteration " << iter;
  }
}

// Pict_Draw takes no clip and needs the frame to lie wholly inside the target. Where that holds,
// both draws must give the same pixels.
TEST(BlitModel, UnclippedDrawEqualsClippedDrawInsideTheTarget) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> dim(1, 30);
  for (int iter = 0; iter < 100; ++iter) {
    const int w = dim(rng), h = dim(rng);
    Picture pic;
    MakePicture(pic, {Encode(RandomGrid(rng, w, h, T, 40), T)});
    const int tw = w + dim(rng), th = h + dim(rng), stride = tw + 3;
    // The target is at least one pixel larger than the frame each way, so this range is never
    // empty and the frame always fits.
    const int x = std::uniform_int_distribution<int>(0, tw - w)(rng);
    const int y = std::uniform_int_distribution<int>(0, th - h)(rng);
    Target a(tw, th, stride, BG), b(tw, th, stride, BG);
    const ImageView va = a.View(), vb = b.View();
    Pict_Draw(pic, &va, x, y, 0);
    Pict_DrawClipped(pic, &vb, &vb, x, y, 0);
    ASSERT_EQ(a.Pixels().px, b.Pixels().px) << iter;
    ASSERT_EQ(a.GuardDamage(), 0);
  }
}

#ifndef NDEBUG
// Built only while assertions are compiled in, since with NDEBUG there is none to end the process.
TEST(BlitDeathTest, UnclippedDrawOutsideTheTargetAsserts) {
  // This style runs the test binary afresh for the dying child instead of carrying on from a bare
  // fork, which is more dependable when other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Picture pic;
  MakePicture(pic, {Encode(GridOf({"12", "34"}, T), T)});
  Target t(4, 4, 4, BG);
  const ImageView v = t.View();
  // At x = 3 a frame 2 pixels wide would need column 4 of a target that ends at column 3. The text
  // is matched against what the child prints to stderr.
  EXPECT_DEATH(Pict_Draw(pic, &v, 3, 0, 0), "outside the target");
  EXPECT_DEATH(Pict_Draw(pic, &v, 0, -1, 0), "outside the target");
}
#endif

}  // namespace
