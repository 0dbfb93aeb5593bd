// The uniform colours screen of the school-creation chain: the arrow rule
// with the shirt and trousers sharing a striped pattern, the animation's
// step, and the screen over the forged art (the palette entries it sets,
// the timer, Next and Back, the goldens).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/uniform_colours.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/making/making_base.h"
#include "screens/making/uniform.h"
#include "tests/screens/making_desktop.h"
#include "tools/forge/art/art_resources.h"

namespace {

using Colours = std::array<int, UNIFORM_PARTS>;

// ---- The arrow rule ---------------------------------------------------------------------

struct StepCase {
  const char* what;
  Colours before;
  int part;
  int step;
  Colours after;
};

const StepCase kSteps[] = {
    {"shirt 12 up enters the stripes, the trousers follow", {1, 12, 0, 1, 1, 1}, 2, +1, {1, 13, 13, 1, 1, 1}},
    {"trousers 0 down wrap into the stripes, the shirt follows", {1, 0, 0, 1, 1, 1}, 3, -1, {1, 18, 18, 1, 1, 1}},
    {"shirt 18 up wraps out of the stripes, the trousers follow", {1, 18, 18, 1, 1, 1}, 2, +1, {1, 0, 0, 1, 1, 1}},
    {"shirt 5 down stays plain, the trousers stay", {1, 5, 7, 1, 1, 1}, 2, -1, {1, 4, 7, 1, 1, 1}},
    {"trousers 13 down leave the stripes, the shirt follows", {1, 13, 13, 1, 1, 1}, 3, -1, {1, 12, 12, 1, 1, 1}},
    {"shirt moving inside the stripes", {1, 14, 14, 1, 1, 1}, 2, +1, {1, 15, 15, 1, 1, 1}},
    {"a plain shirt 12 down leaves striped-looking trousers alone", {1, 12, 3, 1, 1, 1}, 2, -1, {1, 11, 3, 1, 1, 1}},
    {"cap 0 down wraps to 16", {0, 0, 0, 1, 1, 1}, 1, -1, {16, 0, 0, 1, 1, 1}},
    {"cap 16 up wraps to 0", {16, 0, 0, 1, 1, 1}, 1, +1, {0, 0, 0, 1, 1, 1}},
    {"undershirt 0 down", {1, 0, 0, 0, 1, 1}, 4, -1, {1, 0, 0, 16, 1, 1}},
    {"line 16 up", {1, 0, 0, 1, 16, 1}, 5, +1, {1, 0, 0, 1, 0, 1}},
    {"stockings 16 up", {1, 0, 0, 1, 1, 16}, 6, +1, {1, 0, 0, 1, 1, 0}},
    {"no part 0", {1, 0, 0, 1, 1, 1}, 0, +1, {1, 0, 0, 1, 1, 1}},
    {"no part 7", {1, 0, 0, 1, 1, 1}, 7, -1, {1, 0, 0, 1, 1, 1}},
};

TEST(UniformRule, ArrowsWrapAndTheShirtAndTrousersShareStripes) {
  for (const StepCase& c : kSteps) {
    Colours colours = c.before;
    MakingUniform_Step(colours.data(), c.part, c.step);
    EXPECT_EQ(colours, c.after) << c.what;
  }
}

TEST(UniformRule, EveryPartWrapsRoundItsColours) {
  const int counts[UNIFORM_PARTS] = {17, 19, 19, 17, 17, 17};
  for (int part = 1; part <= UNIFORM_PARTS; ++part) {
    ASSERT_EQ(MakingUniform_ColourCount(part), counts[part - 1]);
    Colours colours{};
    for (int i = 0; i < counts[part - 1]; ++i) MakingUniform_Step(colours.data(), part, +1);
    EXPECT_EQ(colours[static_cast<std::size_t>(part - 1)], 0) << part;
    MakingUniform_Step(colours.data(), part, -1);
    EXPECT_EQ(colours[static_cast<std::size_t>(part - 1)], counts[part - 1] - 1) << part;
  }
}

TEST(UniformRule, TheStripeFlagAndTheAnimationFrames) {
  const Colours plain{1, 12, 12, 16, 16, 16}, shirt{1, 13, 0, 1, 1, 1}, trousers{1, 0, 18, 1, 1, 1};
  EXPECT_EQ(MakingUniform_StripeFlag(plain.data()), 0);
  EXPECT_EQ(MakingUniform_StripeFlag(shirt.data()), 1);
  EXPECT_EQ(MakingUniform_StripeFlag(trousers.data()), 1);
  int frame = 1;
  for (int tick = 1; tick <= 16; ++tick) {
    frame = MakingUniform_NextFrame(frame);
    if (tick == 15) {
      EXPECT_EQ(frame, 0);
    }
  }
  EXPECT_EQ(frame, 1);
  EXPECT_EQ(MakingUniform_AnimationFrame(0, 5), 5);
  EXPECT_EQ(MakingUniform_AnimationFrame(1, 5), 21);
}

// ---- The screen ---------------------------------------------------------------------------

class UniformScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(desktop_.Open(&host_, ZRN_GAME_DIR));
    ASSERT_EQ(MakingUniform_Register(), 0);
    // No explanation notices: the season's message window is not here.
    System_SetBalloonsOff(Game_State().system, 1);
    ASSERT_EQ(Making_CreateFrame(&Holder(HOLDER_MAKING), MakingTest_BaseWindow()), 0);
  }
  void TearDown() override { desktop_.Close(); }

  // The own school's six colour numbers, then the screen opened.
  void Open(const Colours& colours) {
    for (int k = 0; k < UNIFORM_PARTS; ++k) {
      Game_State().school.uniform_colours[k] = static_cast<U16>(colours[static_cast<std::size_t>(k)]);
    }
    ASSERT_EQ(MakingUniform_Create(&Holder(HOLDER_MAKING), Holder(HOLDER_MAKING).frame), 0);
    ASSERT_NE(Client(), nullptr);
    ASSERT_NE(State().view.pixels, nullptr);
    SceneState = SCENE_WAIT;
    platform::Headless_RunUntilIdle();
  }
  HWND Client() { return Holder(HOLDER_MAKING).client; }
  MakingUniformState& State() { return *MakingPage_StateOf<MakingUniformState>(Client()); }
  Colours Shown() {
    Colours c{};
    for (int k = 0; k < UNIFORM_PARTS; ++k) c[static_cast<std::size_t>(k)] = State().colours[k];
    return c;
  }
  // The arrow button's own click, as the user makes it.
  void Arrow(int id) {
    HWND button = GetDlgItem(Client(), id);
    ASSERT_NE(button, nullptr) << id;
    RECT r{};
    GetWindowRect(button, &r);
    platform::Headless_Click(r.left + 10, r.top + 10);
    platform::Headless_RunUntilIdle();
  }
  void Command(int id) {
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }

  // Each part's palette entries of the screen's surface hold the row of
  // its colour table that its number picks.
  void ExpectPalette(const Colours& colours) {
    const DibSurface& surface = State().surface;
    for (int part = 1; part <= UNIFORM_PARTS; ++part) {
      const UniformPartInfo& info = *Uniform_PartInfo(part);
      for (int k = 0; k < info.shades; ++k) {
        const int entry = info.first_entry[0] + k;
        const U8* want = Uniform_Shade(part, colours[static_cast<std::size_t>(part - 1)], k);
        ASSERT_NE(want, nullptr);
        const RGBQUAD& got = surface.info.colours[entry];
        EXPECT_EQ(got.rgbRed, want[0]) << "entry " << entry;
        EXPECT_EQ(got.rgbGreen, want[1]) << "entry " << entry;
        EXPECT_EQ(got.rgbBlue, want[2]) << "entry " << entry;
      }
    }
  }

  // The figure's place on the page holds exactly what drawing animation
  // frame n over the page gives (the animation paints the whole box it
  // moves in, so the frame drawn last decides it).
  void ExpectAnimationFrame(int n) {
    const MakingUniformState& s = State();
    Picture animation;
    ASSERT_EQ(Pict_Load(animation, "making\\BgUnif03.v12", nullptr), 0);
    const int height = s.view.height;
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(s.view.stride) * static_cast<std::size_t>(height));
    std::memcpy(copy.data(), s.view.pixels, copy.size());
    ImageView view = s.view;
    view.pixels = copy.data();
    Pict_DrawClipped(animation, &view, &view, 184, 79, static_cast<std::uint16_t>(n));
    EXPECT_EQ(std::memcmp(copy.data(), s.view.pixels, copy.size()), 0) << "animation frame " << n;
    // And the frame of the other stripe flag is a different picture there.
    std::memcpy(copy.data(), s.view.pixels, copy.size());
    Pict_DrawClipped(animation, &view, &view, 184, 79, static_cast<std::uint16_t>((n + 16) % 32));
    EXPECT_NE(std::memcmp(copy.data(), s.view.pixels, copy.size()), 0) << "animation frame " << n;
  }

  static void ExpectGolden(const char* name) { MakingTest_ExpectGolden(name); }

  MakingTestHost host_;
  MakingDesktop desktop_;
};

const Colours kNewSchool{1, 0, 0, 1, 1, 1};

TEST_F(UniformScreenTest, OpensOnTheSchoolsColoursAndSetsTheirPaletteEntries) {
  Open(kNewSchool);
  EXPECT_EQ(Shown(), kNewSchool);
  EXPECT_EQ(State().frame, 1);
  EXPECT_EQ(State().stripe, 0);
  EXPECT_EQ(GetDlgCtrlID(Client()), 6);
  ExpectPalette(kNewSchool);
  ExpectAnimationFrame(1);
  for (int id = UNIFORM_CMD_LOWER; id < UNIFORM_CMD_RAISE + UNIFORM_PARTS; ++id) {
    EXPECT_NE(GetDlgItem(Client(), id), nullptr) << id;
  }
  ExpectGolden("making-uniform-plain");
}

TEST_F(UniformScreenTest, RaisingTheShirtIntoTheStripesTakesTheTrousersAlong) {
  Open(kNewSchool);
  for (int i = 0; i < 12; ++i) Arrow(UNIFORM_CMD_RAISE + 1);
  EXPECT_EQ(Shown(), (Colours{1, 12, 0, 1, 1, 1}));
  EXPECT_EQ(State().stripe, 0);
  Arrow(UNIFORM_CMD_RAISE + 1);
  EXPECT_EQ(Shown(), (Colours{1, 13, 13, 1, 1, 1}));
  // The figure turns striped at once, before the next tick.
  EXPECT_EQ(State().stripe, 1);
  ExpectPalette(Shown());
  ExpectAnimationFrame(16 + 1);
  ExpectGolden("making-uniform-striped");
  // Part 1 wraps both ways; the others stay.
  Arrow(UNIFORM_CMD_LOWER);
  Arrow(UNIFORM_CMD_LOWER);
  EXPECT_EQ(Shown(), (Colours{16, 13, 13, 1, 1, 1}));
  Arrow(UNIFORM_CMD_RAISE);
  EXPECT_EQ(Shown(), (Colours{0, 13, 13, 1, 1, 1}));
  ExpectPalette(Shown());
}

TEST_F(UniformScreenTest, TheTimerStepsTheAnimationAndFollowsTheStripeFlag) {
  Open(kNewSchool);
  for (int tick = 1; tick <= 15; ++tick) platform::Headless_Step(UNIFORM_TIMER_MS);
  EXPECT_EQ(State().frame, 0);
  ExpectAnimationFrame(0);
  platform::Headless_Step(UNIFORM_TIMER_MS);
  EXPECT_EQ(State().frame, 1);  // sixteen ticks bring step 1 back
  ExpectAnimationFrame(1);
  // Lowering the trousers from 0 gives stripes 18 on both; the next tick
  // draws the striped animation.
  Arrow(UNIFORM_CMD_LOWER + 2);
  EXPECT_EQ(Shown(), (Colours{1, 18, 18, 1, 1, 1}));
  platform::Headless_Step(UNIFORM_TIMER_MS);
  EXPECT_EQ(State().frame, 2);
  ExpectAnimationFrame(16 + 2);
  // Raising the shirt from 18 wraps both to plain 0.
  Arrow(UNIFORM_CMD_RAISE + 1);
  EXPECT_EQ(Shown(), kNewSchool);
  platform::Headless_Step(UNIFORM_TIMER_MS);
  ExpectAnimationFrame(3);
}

TEST_F(UniformScreenTest, NextStoresTheSixNumbersAndBackStoresNothing) {
  Open(kNewSchool);
  Arrow(UNIFORM_CMD_RAISE + 3);  // undershirt 2
  Arrow(UNIFORM_CMD_LOWER + 5);  // stockings 0
  Arrow(UNIFORM_CMD_LOWER + 4);  // line 0
  Arrow(UNIFORM_CMD_LOWER + 4);  // line 16
  Command(MAKING_CMD_BACK);
  EXPECT_EQ(SceneState, SCENE_MAKING_KOUKA);
  EXPECT_EQ(Client(), nullptr);
  for (int k = 0; k < UNIFORM_PARTS; ++k) {
    EXPECT_EQ(Game_State().school.uniform_colours[k], kNewSchool[static_cast<std::size_t>(k)]) << k;
  }
  // The timer went with the window.
  platform::Headless_Step(5 * UNIFORM_TIMER_MS);

  SchoolRecord& school = Game_State().school;
  Rec_Put<U16>(school, 58, 0xBEEF);  // the fields around the colours stay
  Rec_Put<U16>(school, 72, 0xCAFE);
  Open(Colours{3, 14, 14, 2, 9, 5});
  Arrow(UNIFORM_CMD_RAISE + 2);  // trousers 15, shirt too
  Arrow(UNIFORM_CMD_RAISE + 4);  // line 10
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(SceneState, SCENE_MAKING_SEIHUKU);
  EXPECT_EQ(Client(), nullptr);
  const int stored[UNIFORM_PARTS] = {3, 15, 15, 2, 10, 5};
  for (int k = 0; k < UNIFORM_PARTS; ++k) EXPECT_EQ(Rec_U16(school, 60 + 2 * k), stored[k]) << k;
  EXPECT_EQ(Rec_U16(school, 58), 0xBEEF);
  EXPECT_EQ(Rec_U16(school, 72), 0xCAFE);
}

}  // namespace
