/*
 * Checks how portraits are put together from layered part pictures, using made-up parts in place
 * of real art. Each part slot paints its own small region in a colour that encodes the frame
 * number, so Read can turn a finished portrait back into a map of slot to frame. The first fixture
 * points the global Portraits at these parts, a work surface and a uniform word, and its tests
 * call Portrait_Compose and compare the map. The second packs similar parts into an archive and
 * loads them by their names in PortraitPictureNames before composing. Both reset Portraits
 * afterwards, because it points at memory that the tests or fixtures own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/fos.h"
#include "media/le.h"
#include "media/path_util.h"
#include "media/portrait.h"
#include "tests/media/blit_test_util.h"
#include "tests/media/media_test_util.h"

namespace {

using namespace blit_test;

constexpr std::uint8_t T = 0;
constexpr std::uint8_t BG = 250;
// The highest frame colour is 159 + 2 = 161, which stays clear of the background 250. Raising this
// above 248 frames would make a frame look like background.
constexpr int kFrames = 160;
constexpr int kRegionW = 11;

// Every part picture draws into its own small region of the portrait, so a
// composed portrait shows which pictures were drawn; frame f is painted in
// colour f + 2 (0 is transparent, 1 the hair surface's empty colour).
int RegionX(int slot) { return (slot % 8) * kRegionW; }
// Regions are two rows high and three apart, eight to a row. The 12 rows of a part frame therefore
// have room for 32 slots.
int RegionY(int slot) { return (slot / 8) * 3; }

// Relies on the hair slots being numbered one after the other from boy to woman, as does the mask
// loop in PartFrame.
bool IsHair(int slot) { return slot >= PORTRAIT_BOY_HAIR && slot <= PORTRAIT_WOMAN_HAIR; }

// Frame f of a part picture: its region in colour f + 2. Frame m of the
// hair mask: colour 1 at column m of every hair region.
Grid PartFrame(int slot, int f) {
  Grid g(PORTRAIT_WIDTH, 12, T);
  if (slot == PORTRAIT_HAIR_MASK) {
    for (int h = PORTRAIT_BOY_HAIR; h <= PORTRAIT_WOMAN_HAIR; ++h) {
      // Mask frames from 11 on have no column to mark and stay fully transparent.
      if (f < kRegionW) {
        g.At(RegionX(h) + f, RegionY(h)) = PORTRAIT_EMPTY;
        g.At(RegionX(h) + f, RegionY(h) + 1) = PORTRAIT_EMPTY;
      }
    }
    return g;
  }
  // Both painted rows carry the same colour, so Read needs to look at just the first.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < kRegionW; ++x) g.At(RegionX(slot) + x, RegionY(slot) + y) = static_cast<std::uint8_t>(f + 2);
  }
  return g;
}

// What a portrait at (x, y) of the target shows: slot -> frame, and for
// the hair slot the column that the mask cut away (-1 for none).
struct Shown {
  std::map<int, int> frames;
  int hair_cut = -1;
};
// Samples the first row of every region. A column that is not background gives the frame, so
// colour 9 reads as frame 7; a slot whose columns are all background gets no entry. In a drawn
// hair region the background column is the one the mask removed, and its number is the mask frame.
Shown Read(Target& t, int x, int y) {
  Shown s;
  for (int slot = 0; slot < PORTRAIT_PICTURE_COUNT; ++slot) {
    // The mask is never drawn itself; it shows through the column missing from the hair.
    if (slot == PORTRAIT_HAIR_MASK) continue;
    int cut = -1;
    for (int c = 0; c < kRegionW; ++c) {
      const std::uint8_t v = t.At(x + RegionX(slot) + c, y + RegionY(slot));
      if (v == BG) {
        cut = c;
      } else {
        s.frames[slot] = v - 2;
      }
    }
    if (IsHair(slot) && s.frames.count(slot)) s.hair_cut = cut;
  }
  return s;
}

// The part pictures are built once for the whole suite and shared, so a test may swap the pointers
// in Portraits but must not change the pictures. SetUp points the global at them again for each
// test, together with the fixture's own work surface and uniform word.
class PortraitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    parts_ = new std::vector<std::unique_ptr<Picture>>();
    for (int s = 0; s < PORTRAIT_PICTURE_COUNT; ++s) {
      std::vector<Coded> frames;
      for (int f = 0; f < kFrames; ++f) frames.push_back(Encode(PartFrame(s, f), T));
      parts_->push_back(std::make_unique<Picture>());
      MakePicture(*parts_->back(), frames);
    }
  }
  static void TearDownTestSuite() {
    delete parts_;
    parts_ = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(Surf_Alloc(work_, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
    for (int s = 0; s < PORTRAIT_PICTURE_COUNT; ++s) Portraits.pictures[s] = (*parts_)[static_cast<std::size_t>(s)].get();
    Portraits.work = &work_;
    Portraits.uniform_word = uniform_;
  }
  // work_ and uniform_ end with the fixture object, so the global must let go of them here.
  void TearDown() override { Portraits = PortraitResources{}; }

  // Packs the boys' number into bits 0 to 5 and the girls' into bits 6 to 11, so both must be
  // below 64. Bits 12 to 17 are all set, so that a reader which forgets to mask the girls' number
  // gets a wrong frame.
  void SetUniform(int boys, int girls) { PutLe32(uniform_, static_cast<std::uint32_t>(boys | (girls << 6) | (0x3F << 12))); }

  PixelSurface work_;
  std::uint8_t uniform_[4] = {};
  static std::vector<std::unique_ptr<Picture>>* parts_;
};

std::vector<std::unique_ptr<Picture>>* PortraitTest::parts_ = nullptr;

// want lists every slot that may show. The maps are compared whole, so an extra layer fails as
// surely as a missing one.
struct Case {
  const char* name;
  PortraitDesc d;
  std::map<int, int> want;  // slot -> frame
  int hair_cut;             // mask frame
};

// Leaves target and position to the caller.
PortraitDesc Desc(int kind, int sex, int face, int clothes, int eyes, int hair, int mouth, int accessory, int ev = 0,
                  int mv = 0) {
  PortraitDesc d;
  d.kind = kind;
  d.sex = sex;
  d.face = face;
  d.clothes = clothes;
  d.eyes = eyes;
  d.hair = hair;
  d.mouth = mouth;
  d.accessory = accessory;
  d.eye_variant = ev;
  d.mouth_variant = mv;
  return d;
}

TEST_F(PortraitTest, LayersPickTheirFrames) {
  // The two numbers differ, so a uniform drawn from the wrong half of the word shows: frame 4 for
  // boys, frame 9 for girls.
  SetUniform(4, 9);
  // Apart from the fixed character, the face code gives three layers: 25 is body 25 / 11 = 2, face
  // 25 and mask 25 % 11 = 3. Boys' and girls' eyes and mouths come in sets of 50 shapes with three
  // variants each: eye 120, variant 1 is set 2, frame 20 * 3 + 1 = 61. Eyes have three sets and
  // mouths two, so eye 150 and mouth 100 are left out. Student clothes are shifted by 3, with -1
  // choosing the uniform. Accessory 0 is none and n is frame n - 1, except for kind 2, where 1 is
  // frame 4. Kind 5 keeps just its two variants.
  const Case cases[] = {
      {"face code 25, boy eye 120",
       Desc(0, 0, 25, 5, 120, 7, 12, 0, 1, 2),
       {{PORTRAIT_BODY, 2},
        {PORTRAIT_FACE, 25},
        {PORTRAIT_SCHOOL_CLOTHES, 8},
        {PORTRAIT_BOY_EYES0 + 2, 61},
        {PORTRAIT_BOY_HAIR, 7},
        {PORTRAIT_BOY_MOUTHS0, 38}},
       3},
      {"student in the girls' uniform",
       Desc(0, 1, 10, -1, 149, 2, 99, 1),
       {{PORTRAIT_BODY, 0},
        {PORTRAIT_FACE, 10},
        {PORTRAIT_GIRL_UNIFORM, 9},
        {PORTRAIT_GIRL_EYES0 + 2, 147},
        {PORTRAIT_GIRL_HAIR, 2},
        {PORTRAIT_GIRL_MOUTHS0 + 1, 147},
        {PORTRAIT_ACCESSORY, 0}},
       10},
      {"student in the boys' uniform, shapes outside their sets",
       Desc(0, 0, 11, -1, 250, 3, 100, 0),
       {{PORTRAIT_BODY, 1}, {PORTRAIT_FACE, 11}, {PORTRAIT_BOY_UNIFORM, 4}, {PORTRAIT_BOY_HAIR, 3}},
       0},
      {"student clothes -3 is frame 0", Desc(0, 0, 0, -3, 0, 0, 0, 0),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 0}, {PORTRAIT_SCHOOL_CLOTHES, 0}, {PORTRAIT_BOY_EYES0, 0},
        {PORTRAIT_BOY_HAIR, 0}, {PORTRAIT_BOY_MOUTHS0, 0}},
       0},
      {"club member clothes 0 is frame 0, girl eyes 150 not drawn", Desc(1, 1, 0, 0, 150, 0, 0, 3),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 0}, {PORTRAIT_SCHOOL_CLOTHES, 0}, {PORTRAIT_GIRL_HAIR, 0},
        {PORTRAIT_GIRL_MOUTHS0, 0}, {PORTRAIT_ACCESSORY, 2}},
       0},
      {"man, accessory 1 is frame 4", Desc(2, 0, 34, 6, 30, 5, 20, 1, 2, 1),
       {{PORTRAIT_BODY, 3}, {PORTRAIT_FACE, 34}, {PORTRAIT_MAN_CLOTHES, 6}, {PORTRAIT_MAN_EYES, 92},
        {PORTRAIT_MAN_HAIR, 5}, {PORTRAIT_MAN_MOUTHS0, 61}, {PORTRAIT_ACCESSORY, 4}},
       1},
      {"man with the second mouths", Desc(3, 0, 1, 2, 3, 4, 60, 1, 0, 2),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 1}, {PORTRAIT_MAN_CLOTHES, 2}, {PORTRAIT_MAN_EYES, 9},
        {PORTRAIT_MAN_HAIR, 4}, {PORTRAIT_MAN_MOUTHS0 + 1, 32}, {PORTRAIT_ACCESSORY, 0}},
       1},
      {"woman", Desc(4, 1, 5, 7, 8, 9, 10, 2, 1, 1),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 5}, {PORTRAIT_WOMAN_CLOTHES, 7}, {PORTRAIT_WOMAN_EYES, 25},
        {PORTRAIT_WOMAN_HAIR, 9}, {PORTRAIT_WOMAN_MOUTHS, 31}, {PORTRAIT_ACCESSORY, 1}},
       5},
      {"the fixed character", Desc(5, 0, 99, 1, 1, 1, 1, 5, 2, 1),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 3}, {PORTRAIT_WOMAN_CLOTHES, 23}, {PORTRAIT_GIRL_EYES0 + 1, 122},
        {PORTRAIT_WOMAN_HAIR, 13}, {PORTRAIT_GIRL_MOUTHS0 + 1, 37}},
       3},
      {"adult woman", Desc(6, 1, 2, 11, 60, 1, 51, 0),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 2}, {PORTRAIT_SCHOOL_CLOTHES, 11}, {PORTRAIT_GIRL_EYES0 + 1, 30},
        {PORTRAIT_GIRL_HAIR, 1}, {PORTRAIT_GIRL_MOUTHS0 + 1, 3}},
       2},
      {"adult man", Desc(6, 0, 2, 11, 60, 1, 51, 0),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 2}, {PORTRAIT_MAN_CLOTHES, 11}, {PORTRAIT_BOY_EYES0 + 1, 30},
        {PORTRAIT_BOY_HAIR, 1}, {PORTRAIT_BOY_MOUTHS0 + 1, 3}},
       2},
      {"girl in uniform", Desc(7, 0, 2, 12, 0, 1, 0, 0),
       {{PORTRAIT_BODY, 0}, {PORTRAIT_FACE, 2}, {PORTRAIT_GIRL_UNIFORM, 12}, {PORTRAIT_GIRL_EYES0, 0},
        {PORTRAIT_GIRL_HAIR, 1}, {PORTRAIT_GIRL_MOUTHS0, 0}},
       2},
      {"kind 8 draws nothing", Desc(8, 0, 2, 12, 0, 1, 0, 0), {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stride is wider than the target, and the portrait goes to (10, 5), so mixing up stride
    // and width or dropping the offset breaks the read.
    Target t(120, 100, 124, BG);
    PortraitDesc d = c.d;
    d.target = t.View();
    d.x = 10;
    d.y = 5;
    // Kind 8 returns 0 as well, although it draws nothing.
    EXPECT_EQ(Portrait_Compose(d), 0);
    const Shown s = Read(t, 10, 5);
    EXPECT_EQ(s.frames, c.want);
    EXPECT_EQ(s.hair_cut, c.want.empty() ? -1 : c.hair_cut);
    EXPECT_EQ(t.GuardDamage(), 0);
  }
}

TEST_F(PortraitTest, UniformWordIsReadOnEveryPortrait) {
  // Nothing but the word changes between the passes. If its value were remembered from the first
  // portrait, the second would still show frame 3.
  for (int girls : {3, 17}) {
    SetUniform(1, girls);
    Target t(120, 100, 120, BG);
    PortraitDesc d = Desc(0, 1, 0, -1, 0, 0, 0, 0);
    d.target = t.View();
    Portrait_Compose(d);
    EXPECT_EQ(Read(t, 0, 0).frames[PORTRAIT_GIRL_UNIFORM], girls);
  }
}

TEST_F(PortraitTest, HairCopyIsClippedToTheTargetRectangle) {
  const int hx = RegionX(PORTRAIT_BOY_HAIR), hy = RegionY(PORTRAIT_BOY_HAIR);
  // The hair region overhangs the target's left and bottom edges.
  {
    Target t(60, 40, 60, BG);
    PortraitDesc d = Desc(0, 0, 0, 0, 0, 7, 0, 0);
    d.target = t.View();
    // Hair column c lands at x = c - 4, so columns 4 to 10 show at x = 0 to 6 and the first four
    // fall off the left edge.
    d.x = -hx - 4;
    // The first hair row lands on 39, the last row of the target, and the second falls below it.
    d.y = 40 - hy - 1;
    Portrait_Compose(d);
    EXPECT_EQ(t.GuardDamage(), 0);
    // 9 is the colour of hair frame 7.
    EXPECT_EQ(t.At(0, 39), 9);  // hair column 4 (the mask cuts column 0)
    EXPECT_EQ(t.At(6, 39), 9);
    EXPECT_EQ(t.At(7, 39), BG);
  }
  // A clip rectangle inside the buffer keeps the hair inside it.
  {
    Target t(60, 40, 64, BG);
    PortraitDesc d = Desc(0, 0, 0, 0, 0, 7, 0, 0);
    d.target = t.View();
    d.target.x = 5;
    d.target.y = 3;
    // The clip starts at 5, so it ends before x = hx + 10.
    d.target.width = hx + 5;  // ends five columns into the hair
    d.target.height = 30;
    d.x = 3;
    d.y = 0;
    Portrait_Compose(d);
    // Hair column c lies at x = hx + 3 + c, so columns 1 to 6 are inside the clip and 7 to 10 must
    // stay background. Column 0 is skipped because mask frame 0 cuts it away.
    for (int c = 1; c < kRegionW; ++c) {
      const int tx = 3 + hx + c;
      EXPECT_EQ(t.At(tx, hy), tx < 5 + hx + 5 ? 9 : BG) << c;
    }
    // Nothing above the clip: row 0 to 2 of the buffer stay as they were.
    for (int x = 0; x < 60; ++x) EXPECT_EQ(t.At(x, 0), BG);
  }
}

// A part can be missing in two ways, as a null pointer or as a Picture without data, and both must
// simply skip the layer. The body is checked to show that the rest is still drawn.
TEST_F(PortraitTest, MissingPartsAreLeftOut) {
  Portraits.pictures[PORTRAIT_FACE] = nullptr;
  Picture empty;
  Portraits.pictures[PORTRAIT_BOY_HAIR] = &empty;
  Target t(120, 100, 120, BG);
  PortraitDesc d = Desc(0, 0, 0, 0, 0, 0, 0, 0);
  d.target = t.View();
  Portrait_Compose(d);
  const Shown s = Read(t, 0, 0);
  EXPECT_EQ(s.frames.count(PORTRAIT_FACE), 0u);
  EXPECT_EQ(s.frames.count(PORTRAIT_BOY_HAIR), 0u);
  EXPECT_EQ(s.frames.count(PORTRAIT_BODY), 1u);
}

// ---------------------------------------------------------------------------
// The part pictures by their archive names, loaded with Pict_Load.

class PortraitArchiveTest : public media_test::TempFolder {
 protected:
  void SetUp() override {
    media_test::TempFolder::SetUp();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
    // Stored in lower case: the archive finds members whatever their case.
    for (int s = 0; s < PORTRAIT_PICTURE_COUNT; ++s) {
      std::vector<Coded> frames;
      // 64 frames are enough here: the highest one the test asks for is 61.
      for (int f = 0; f < 64; ++f) frames.push_back(Encode(PartFrame(s, f), T));
      Picture pic;
      MakePicture(pic, frames);
      std::string name = PortraitPictureNames[s];
      // Turns the archive name into a host path with forward slashes. The cast to unsigned char
      // matters because tolower is undefined for negative values.
      for (char& c : name) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      WriteHost("art/v12/" + name, Bytes(pic.data, pic.data + pic.size));
    }
    ASSERT_GT(Fos_Build("art\\v12\\", "v12.fos"), 0u);
  }
  void TearDown() override {
    Pict_CloseArchive();
    GameDirectory[0] = 0;
    // The pictures and the work surface were locals of the test and are gone by now, so the
    // pointers to them are dropped.
    Portraits = PortraitResources{};
    media_test::TempFolder::TearDown();
  }
};

TEST_F(PortraitArchiveTest, PartPicturesLoadByTheirNames) {
  Picture parts[PORTRAIT_PICTURE_COUNT];
  // Loading by the table's own spelling proves that each name finds its member. Slot s receives
  // the picture stored for slot s, so a mixed-up order would show in the frames read back.
  for (int s = 0; s < PORTRAIT_PICTURE_COUNT; ++s) {
    ASSERT_EQ(Pict_Load(parts[s], PortraitPictureNames[s], nullptr), 0) << PortraitPictureNames[s];
    Portraits.pictures[s] = &parts[s];
  }
  PixelSurface work;
  ASSERT_EQ(Surf_Alloc(work, PORTRAIT_WIDTH, PORTRAIT_HEIGHT), 0);
  Portraits.work = &work;
  Target t(120, 100, 120, BG);
  // The first case of the layer test with accessory 1 added. Clothes 5 is not the uniform, so this
  // test can leave the uniform word unset.
  PortraitDesc d = Desc(0, 0, 25, 5, 120, 7, 12, 1, 1, 2);
  d.target = t.View();
  Portrait_Compose(d);
  const std::map<int, int> want = {{PORTRAIT_BODY, 2},          {PORTRAIT_FACE, 25},        {PORTRAIT_SCHOOL_CLOTHES, 8},
                                   {PORTRAIT_BOY_EYES0 + 2, 61}, {PORTRAIT_BOY_HAIR, 7},     {PORTRAIT_BOY_MOUTHS0, 38},
                                   {PORTRAIT_ACCESSORY, 0}};
  EXPECT_EQ(Read(t, 0, 0).frames, want);
}

}  // namespace
