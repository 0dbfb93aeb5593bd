// The school wear and school building screens of a new game's making, drawn
// with the forged art: their rules as plain functions (pages, cells, the
// stored uniform word), choosing, hovering and paging, what Next stores and
// what Back leaves, and a girl student's clothes at a boys' school.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/palette.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/portrait.h"
#include "media/sound_channels.h"
#include "media/sound_events.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/making/kousya.h"
#include "screens/making/making_base.h"
#include "screens/making/seihuku.h"
#include "tests/screens/making_desktop.h"
#include "tools/forge/art/art_resources.h"

namespace {

// ---- The rules ---------------------------------------------------------------------

TEST(MakingWearRules, PagesWrapBothWays) {
  // Fifteen designs fill a page, so a count of 30 makes pages 0 and 1, 45 makes three and 15 only
  // one. Back from page 0 of 45 therefore lands on 2, and with 15 either step stays on 0.
  const struct {
    int page, step, count, want;
  } cases[] = {
      {0, -1, 30, 1}, {1, +1, 30, 0}, {0, +1, 30, 1}, {1, -1, 30, 0},
      {2, +1, 45, 0}, {0, -1, 45, 2}, {0, +1, 15, 0}, {0, -1, 15, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakingSeihuku_TurnPage(c.page, c.step, c.count), c.want)
        << c.page << " by " << c.step << " of " << c.count;
  }
}

// A design's number is 15 * page + cell, and the reverse lookup gives -1 when the design is not on
// the page asked for: 17 is cell 2 of page 1 but -1 on page 0. The value 63, stored where there is
// no girls' design, falls on neither page.
TEST(MakingWearRules, CellsShowTheirPagesDesigns) {
  EXPECT_EQ(MakingSeihuku_DesignOf(0, 0), 0);
  EXPECT_EQ(MakingSeihuku_DesignOf(0, 14), 14);
  EXPECT_EQ(MakingSeihuku_DesignOf(1, 0), 15);
  EXPECT_EQ(MakingSeihuku_DesignOf(1, 14), 29);
  const struct {
    int page, design, cell;
  } cases[] = {{0, 7, 7},   {1, 7, -1},  {0, 17, -1}, {1, 17, 2}, {1, 29, 14},
               {0, -1, -1}, {1, -1, -1}, {0, 63, -1}, {1, 63, -1}};
  for (const auto& c : cases) EXPECT_EQ(MakingSeihuku_CellOf(c.page, c.design), c.cell) << c.page << "/" << c.design;
  // The flag moves the picture frame on by 30, so design 5 is drawn from frame 35.
  EXPECT_EQ(MakingSeihuku_Frame(5, false), 5);
  EXPECT_EQ(MakingSeihuku_Frame(5, true), 35);
  EXPECT_EQ(MakingSeihuku_Frame(29, true), 59);
  // Cells run in rows of five, 110 across and 138 down from (48, 4). Cell 9 is column 4 of row 1:
  // 48 + 440 = 488 and 4 + 138 = 142.
  const POINT corners[] = {MakingSeihuku_CellAt(0), MakingSeihuku_CellAt(9), MakingSeihuku_CellAt(12)};
  EXPECT_EQ(corners[0].x, 48);
  EXPECT_EQ(corners[0].y, 4);
  EXPECT_EQ(corners[1].x, 488);
  EXPECT_EQ(corners[1].y, 142);
  EXPECT_EQ(corners[2].x, 268);
  EXPECT_EQ(corners[2].y, 280);
}

// Bits 0 to 5 of the word hold the boys' design and bits 6 to 11 the girls', with 63 meaning none.
// Cases that start with low bits already set show that both fields are cleared before the new
// numbers go in; merely or-ing 29 over 0xFFF would leave 0xFFF.
TEST(MakingWearRules, TheStoredWordKeepsItsOtherBits) {
  const struct {
    const char* what;
    std::uint32_t before;
    int chosen;
    bool boys;
    std::uint32_t want;
  } cases[] = {
      {"co-educational: both fields", 0, 7, false, 7u | (7u << 6)},
      {"boys' school: no girls' design", 0, 22, true, 22u | (63u << 6)},
      {"other bits kept", 0xABCDE000u | 0xFFFu, 29, false, 0xABCDE000u | 29u | (29u << 6)},
      {"other bits kept at a boys' school", 0x80001000u | 0x5A5u, 0, true, 0x80001000u | (63u << 6)},
  };
  for (const auto& c : cases) {
    auto system = std::make_unique<SystemRecord>();
    // The fill must come before the word is set, as it covers the whole record. A nonzero pattern
    // lets a stray zeroing show up in the comparison below.
    std::memset(static_cast<void*>(system.get()), 0x5A, sizeof *system);
    system->uniform_word = c.before;
    const auto before = std::make_unique<SystemRecord>(*system);
    MakingSeihuku_StoreDesign(*system, c.chosen, c.boys);
    EXPECT_EQ(system->uniform_word, c.want) << c.what;
    // Nothing outside the word changes.
    const auto* a = reinterpret_cast<const std::uint8_t*>(system.get());
    const auto* b = reinterpret_cast<const std::uint8_t*>(before.get());
    // The two comparisons leave out bytes 9 to 12, where the word lies in the record.
    EXPECT_EQ(std::memcmp(a, b, 9), 0) << c.what;
    EXPECT_EQ(std::memcmp(a + 13, b + 13, sizeof *system - 13), 0) << c.what;
  }
}

TEST(MakingWearRules, TheBuildingIsByte58OfTheSchool) {
  SchoolRecord school{};
  std::memset(static_cast<void*>(&school), 0x11, sizeof school);
  const SchoolRecord before = school;
  MakingKousya_StoreBuilding(school, 5);
  EXPECT_EQ(MakingKousya_Building(school), 5);
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&school)[58], 5);
  // Compares byte by byte so that 58 alone can be skipped; a neighbour touched by a store wider
  // than one byte would fail here.
  for (int i = 0; i < static_cast<int>(sizeof school); ++i) {
    if (i == 58) continue;
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&school)[i], reinterpret_cast<const std::uint8_t*>(&before)[i]);
  }
}

// ---- The screens -------------------------------------------------------------------

constexpr std::uint32_t kOtherBits = 0x12345000u;  // bits of the word beyond the two designs

// Both screens open as the client window of one making frame, and their state is looked up through
// that window on each call. Once Next or Back has closed a page, Client() is null until the next
// Open.
class MakingWearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT inside a helper only leaves that helper, so the wrapper is what stops SetUp
    // when the desktop does not open.
    ASSERT_NO_FATAL_FAILURE(desktop_.Open(&host_, ZRN_GAME_DIR));
    ASSERT_EQ(MakingSeihuku_Register(), 0);
    ASSERT_EQ(MakingKousya_Register(), 0);
    // Explanations off: the notices are the chain base's, tested with it.
    System_SetBalloonsOff(Game_State().system, 1);
    ASSERT_EQ(Making_CreateFrame(&H(), MakingTest_BaseWindow()), 0);
  }
  void TearDown() override {
    // Portraits is global and StudentClothesTest points it at its own members, so it is cleared
    // before those members go away.
    Portraits = PortraitResources{};
    desktop_.Close();
  }

  WindowHolder& H() { return Holder(HOLDER_MAKING); }
  HWND Client() { return H().client; }
  // Wear() and Building() dereference without a check: call them only while the matching screen is
  // open.
  SeihukuState& Wear() { return *MakingPage_StateOf<SeihukuState>(Client()); }
  KousyaState& Building() { return *MakingPage_StateOf<KousyaState>(Client()); }

  // The uniform word as a school of the kind would have it from an earlier game.
  void StoreWord(int boys, int girls) {
    // kOtherBits has its low twelve bits clear, so the fields can simply be or-ed in; each number
    // must lie in 0 to 63. StoreWord(20, 63) gives 0x12345FD4.
    Game_State().system.uniform_word =
        kOtherBits | static_cast<std::uint32_t>(boys) | (static_cast<std::uint32_t>(girls) << 6);
  }
  void BoysSchool() { School_SetBoysSchool(Game_State().school, 1); }

  void Open(int scene) {
    // Any scene other than SCENE_MAKING_SEIHUKU opens the building screen.
    const int r =
        scene == SCENE_MAKING_SEIHUKU ? MakingSeihuku_Create(&H(), H().frame) : MakingKousya_Create(&H(), H().frame);
    ASSERT_EQ(r, 0);
    ASSERT_NE(Client(), nullptr);
    // Resetting the scene here means a later check of SceneState sees what the page's command set,
    // not a value left by the screen before.
    SceneState = SCENE_WAIT;
    platform::Headless_RunUntilIdle();
  }
  void Command(int id) {
    // Goes straight to the page's window as a command, without touching a button; Press goes
    // through the button itself.
    SendMessageA(Client(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    platform::Headless_RunUntilIdle();
  }
  // A page button pressed as the user presses it.
  void Press(int id) {
    HWND button = GetDlgItem(Client(), id);
    ASSERT_NE(button, nullptr);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    platform::Headless_RunUntilIdle();
  }
  void Move(int x, int y) {
    SendMessageA(Client(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  void Click(int x, int y) {
    // The move comes first, as with a real mouse, so the hover is already on the spot when the
    // button goes down. Coordinates are those of the page's client area.
    SendMessageA(Client(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(Client(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::Headless_RunUntilIdle();
  }
  void ClickWearCell(int cell) {
    const POINT at = MakingSeihuku_CellAt(cell);
    // Aims inside the cell, clear of its edges: cell 12 at (268, 280) is clicked at (318, 340).
    Click(at.x + 50, at.y + 60);
  }
  void ClickBuilding(int b) {
    const POINT at = MakingKousya_CellAt(b);
    Click(at.x + 80, at.y + 70);
  }

  static void ExpectGolden(const char* name) { MakingTest_ExpectGolden(name); }

  // Which of sound effects 0 and 1 a step starts.
  struct Sounds {
    bool first = false, second = false;
  };
  template <class Step>
  Sounds SoundsOf(Step step) {
    // Each call builds the sound system afresh, loads both effects without starting them, runs the
    // step once and then asks which buffers play. The page's own state carries over between calls,
    // which is how a second click on the same cell can be tested for silence.
    SndEvt_Reset(&GameSoundEvents);
    Ds_Reset(&GameSoundChannels);
    SndEvt_Bind(&GameSoundEvents, nullptr, &GameSoundChannels);
    Sounds out;
    if (Ds_Init(&GameSoundChannels, nullptr, MainFrame.frame, 0, (std::string(ZRN_GAME_DIR) + "/d_wave.pac").c_str(),
                &GameSoundEvents) != 0) {
      // Without this failure a missing sound system would pass for silence, and the step would go
      // unrun unnoticed. ASSERT cannot be used in a function that returns a value.
      ADD_FAILURE() << "no sound";
      return out;
    }
    Snd_ClearSeCache();
    Snd_LoadSe(0);
    Snd_LoadSe(1);
    const auto playing = [](int effect) {
      // A negative cache entry has no buffer behind it and must not be used as an index.
      if (SeCache[effect] < 0) return false;
      DWORD status = 0;
      GameSoundChannels.buffer[SeCache[effect]]->GetStatus(&status);
      return (status & DSBSTATUS_PLAYING) != 0;
    };
    // An effect that failed to load would also read as silent, so both must be present before the
    // step runs.
    EXPECT_GE(SeCache[0], 0);
    EXPECT_GE(SeCache[1], 0);
    step();
    out.first = playing(0);
    out.second = playing(1);
    // The playing state has been read by now; unloading any earlier would lose it. The cache is
    // cleared last so that no entry refers to a released channel.
    Snd_UnloadAllSe();
    Ds_Release(&GameSoundChannels);
    SndEvt_Release(&GameSoundEvents);
    Snd_ClearSeCache();
    return out;
  }

  // Declared before desktop_, which is given its address in SetUp, so that it is destroyed after
  // it.
  MakingTestHost host_;
  MakingDesktop desktop_;
};

TEST_F(MakingWearTest, ACoeducationalSchoolStoresTheDesignInBothFields) {
  GameState& g = Game_State();
  StoreWord(7, 7);
  Open(SCENE_MAKING_SEIHUKU);
  EXPECT_EQ(GetDlgCtrlID(Client()), 2500);
  EXPECT_EQ(Wear().page, 0);
  EXPECT_EQ(Wear().chosen, 7);
  EXPECT_EQ(Wear().hover, -1);
  Move(MakingSeihuku_CellAt(3).x + 10, MakingSeihuku_CellAt(3).y + 10);
  EXPECT_EQ(Wear().hover, 3);
  ExpectGolden("making-seihuku-p0");
  // Off every cell the hover goes.
  Move(20, 20);
  EXPECT_EQ(Wear().hover, -1);

  // A click chooses with sound effect 0; the chosen design is no new choice.
  const Sounds chose = SoundsOf([&] { ClickWearCell(12); });
  EXPECT_TRUE(chose.first);
  EXPECT_EQ(Wear().chosen, 12);
  EXPECT_FALSE(SoundsOf([&] { ClickWearCell(12); }).first);

  // Paging wraps both ways and keeps the choice; a click on page 1 chooses
  // the page's design.
  Press(MAKING_SEIHUKU_PAGE_ON);
  EXPECT_EQ(Wear().page, 1);
  Press(MAKING_SEIHUKU_PAGE_ON);
  EXPECT_EQ(Wear().page, 0);
  const Sounds paged = SoundsOf([&] { Press(MAKING_SEIHUKU_PAGE_BACK); });
  EXPECT_TRUE(paged.first);
  EXPECT_EQ(Wear().page, 1);
  EXPECT_EQ(Wear().chosen, 12);
  // Cell 4 of page 1 is design 15 + 4 = 19.
  ClickWearCell(4);
  EXPECT_EQ(Wear().chosen, 19);

  const auto before = std::make_unique<SystemRecord>(g.system);
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(SceneState, SCENE_MAKING_KOUSYA);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g.system.uniform_word, kOtherBits | 19u | (19u << 6));
  // Copying the new word into the snapshot leaves the whole records comparable, so a change to any
  // other byte shows.
  before->uniform_word = g.system.uniform_word;
  EXPECT_EQ(std::memcmp(&g.system, before.get(), sizeof g.system), 0);
}

TEST_F(MakingWearTest, ABoysSchoolSeesBoysWearAndStoresNoGirlsDesign) {
  GameState& g = Game_State();
  BoysSchool();
  StoreWord(20, 63);
  Open(SCENE_MAKING_SEIHUKU);
  // Design 20 is on page 1: the screen opens on page 0 all the same.
  EXPECT_EQ(Wear().page, 0);
  EXPECT_EQ(Wear().chosen, 20);
  EXPECT_TRUE(Wear().boysSchool);
  Press(MAKING_SEIHUKU_PAGE_BACK);
  EXPECT_EQ(Wear().page, 1);
  Move(MakingSeihuku_CellAt(9).x + 90, MakingSeihuku_CellAt(9).y + 120);
  // The hover holds a design number, not a cell: cell 9 on page 1 is 15 + 9 = 24. On page 0 the
  // two are equal.
  EXPECT_EQ(Wear().hover, 24);
  ExpectGolden("making-seihuku-boys-p1");
  // Next without a click stores the design the screen opened with.
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(g.system.uniform_word, kOtherBits | 20u | (63u << 6));
}

TEST_F(MakingWearTest, BackWritesNothing) {
  StoreWord(3, 3);
  Open(SCENE_MAKING_SEIHUKU);
  // Changes only the page's choice; the stored word must still read 3 in both fields after Back.
  ClickWearCell(5);
  Command(MAKING_CMD_BACK);
  EXPECT_EQ(SceneState, SCENE_MAKING_UNIFORM);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Game_State().system.uniform_word, kOtherBits | 3u | (3u << 6));

  MakingKousya_StoreBuilding(Game_State().school, 1);
  Open(SCENE_MAKING_KOUSYA);
  ClickBuilding(4);
  Command(MAKING_CMD_BACK);
  EXPECT_EQ(SceneState, SCENE_MAKING_SEIHUKU);
  EXPECT_EQ(MakingKousya_Building(Game_State().school), 1);
}

TEST_F(MakingWearTest, TheChosenBuildingGoesToByte58) {
  GameState& g = Game_State();
  // The fill overwrites the whole record, so the kind of school and the building are set after it.
  std::memset(static_cast<void*>(&g.school), 0x03, sizeof g.school);
  School_SetBoysSchool(g.school, 0);
  MakingKousya_StoreBuilding(g.school, 4);
  Open(SCENE_MAKING_KOUSYA);
  EXPECT_EQ(GetDlgCtrlID(Client()), 2600);
  EXPECT_EQ(Building().chosen, 4);
  Move(MakingKousya_CellAt(1).x + 150, MakingKousya_CellAt(1).y + 5);
  EXPECT_EQ(Building().hover, 1);
  ExpectGolden("making-kousya");
  Move(10, 440);
  EXPECT_EQ(Building().hover, -1);

  // A choice sounds effect 1.
  const Sounds chose = SoundsOf([&] { ClickBuilding(2); });
  EXPECT_TRUE(chose.second);
  EXPECT_FALSE(chose.first);
  EXPECT_EQ(Building().chosen, 2);
  const auto before = std::make_unique<SchoolRecord>(g.school);
  Command(MAKING_CMD_NEXT);
  EXPECT_EQ(SceneState, SCENE_MAKING_KANTOKU);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(MakingKousya_Building(g.school), 2);
  // The snapshot gets the same building, so the comparison proves that Next changed nothing else
  // in the school.
  MakingKousya_StoreBuilding(*before, 2);
  EXPECT_EQ(std::memcmp(&g.school, before.get(), sizeof g.school), 0);
}

TEST_F(MakingWearTest, BackFromTheBuildingReopensTheWearOnPageZeroWithTheStoredDesign) {
  StoreWord(0, 0);
  Open(SCENE_MAKING_SEIHUKU);
  Press(MAKING_SEIHUKU_PAGE_ON);
  ClickWearCell(2);  // design 17
  Command(MAKING_CMD_NEXT);
  ASSERT_EQ(SceneState, SCENE_MAKING_KOUSYA);
  // SceneState only names the next screen; the test has to open it itself.
  Open(SCENE_MAKING_KOUSYA);
  Command(MAKING_CMD_BACK);
  ASSERT_EQ(SceneState, SCENE_MAKING_SEIHUKU);
  Open(SCENE_MAKING_SEIHUKU);
  EXPECT_EQ(Wear().page, 0);
  EXPECT_EQ(Wear().chosen, 17);
  Press(MAKING_SEIHUKU_PAGE_ON);
  EXPECT_EQ(MakingSeihuku_CellOf(Wear().page, Wear().chosen), 2);
}

// ---- A girl student's clothes at a boys' school ------------------------------------

// A student portrait's clothes layer alone, drawn from the forged pictures
// of the school's wear and of the students' own clothes.
class StudentClothesTest : public MakingWearTest {
 protected:
  void SetUp() override {
    MakingWearTest::SetUp();
    ASSERT_EQ(Pict_Load(fuku_, PortraitPictureNames[PORTRAIT_SCHOOL_CLOTHES], nullptr), 0);
    ASSERT_EQ(Pict_Load(boys_, PortraitPictureNames[PORTRAIT_BOY_UNIFORM], nullptr), 0);
    ASSERT_EQ(Pict_Load(girls_, PortraitPictureNames[PORTRAIT_GIRL_UNIFORM], nullptr), 0);
    Portraits.pictures[PORTRAIT_SCHOOL_CLOTHES] = &fuku_;
    Portraits.pictures[PORTRAIT_BOY_UNIFORM] = &boys_;
    Portraits.pictures[PORTRAIT_GIRL_UNIFORM] = &girls_;
    // Points at the live word rather than a copy, so a later StoreWord or Next shows in the next
    // Dressed call without setting this up again.
    Portraits.uniform_word = reinterpret_cast<const std::uint8_t*>(&Game_State().system.uniform_word);
  }
  void TearDown() override {
    // Portraits still points at these pictures until the base TearDown clears it, so no portrait
    // may be composed in between.
    Pict_Free(fuku_);
    Pict_Free(boys_);
    Pict_Free(girls_);
    MakingWearTest::TearDown();
  }
  // A student of the sex in the given clothes (-1 the school's wear).
  std::vector<std::uint8_t> Dressed(int sex, int clothes) {
    // One byte a pixel, starting at 0, so Blank is true when composing left no nonzero pixel.
    std::vector<std::uint8_t> pixels(PORTRAIT_WIDTH * PORTRAIT_HEIGHT, 0);
    PortraitDesc d;
    d.target = View_Make(pixels.data(), PORTRAIT_WIDTH, PORTRAIT_HEIGHT, PORTRAIT_WIDTH);
    d.kind = PORTRAIT_STUDENT;
    d.sex = sex;
    d.clothes = clothes;
    d.eyes = d.mouth = -1;  // no face parts: only the clothes
    Portrait_Compose(d);
    return pixels;
  }
  static bool Blank(const std::vector<std::uint8_t>& p) {
    for (std::uint8_t v : p) {
      if (v != 0) return false;
    }
    return true;
  }
  Picture fuku_, boys_, girls_;
};

TEST_F(StudentClothesTest, AGirlAtABoysSchoolWearsAPlainShirt) {
  BoysSchool();
  StoreWord(0, 0);
  Open(SCENE_MAKING_SEIHUKU);
  ClickWearCell(6);
  Command(MAKING_CMD_NEXT);
  ASSERT_EQ(System_GirlsUniformFrame(Game_State().system), 63u);
  // The boy wears design 6; the girl is not left without clothes: she wears
  // the students' own clothes 1, a plain white shirt.
  const std::vector<std::uint8_t> girl = Dressed(1, -1);
  EXPECT_FALSE(Blank(girl));
  EXPECT_TRUE(girl == Dressed(1, 1));
  // The control: a boy's school wear differs from clothes 1, so the girl's match above is not just
  // what everyone gets.
  EXPECT_TRUE(Dressed(0, -1) != Dressed(0, 1));
  // At a co-educational school she wears the school's design.
  StoreWord(6, 6);
  EXPECT_TRUE(Dressed(1, -1) != girl);
  EXPECT_FALSE(Blank(Dressed(1, -1)));
}

}  // namespace
