// The match window: its tables (stadium, picture pairs, the panels'
// numbers), its set-up on the forged game folder, the pitching view's
// goldens, and that drawing changes nothing in a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "match/field/field.h"
#include "match/runner/match_runner.h"
#include "match/score/box_score.h"
#include "matchui/match_art.h"
#include "matchui/pitching_view.h"
#include "media/sound_channels.h"
#include "tests/matchui/match_harness.h"
#include "tests/matchui/recording_media.h"

namespace {

using matchuitest::MatchDesktop;
using matchuitest::MatchSpec;
using matchuitest::RecordingMedia;

// --- Tables -----------------------------------------------------------------------------

TEST(MatchArtTables, StadiumByKindAndPrefecture) {
  struct Case {
    int kind, prefecture, stadium;
  };
  const Case cases[] = {
      {0, 13, 3}, {1, 13, 1}, {2, 13, 1}, {4, 13, 1}, {1, 0, 2},  {2, 0, 2},  {4, 0, 2},
      {1, 48, 2}, {4, 48, 2}, {3, 13, 0}, {5, 13, 0}, {6, 13, 0}, {7, 13, 0}, {4, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " prefecture " << c.prefecture);
    EXPECT_EQ(Siai_StadiumKind(c.kind, c.prefecture), c.stadium);
  }
  // Stadiums 1 and 2 share the prefectural map and its tables.
  EXPECT_EQ(Siai_StadiumGroundMap(1), GroundMapKind::Prefectural);
  EXPECT_EQ(Siai_StadiumGroundMap(2), GroundMapKind::Prefectural);
  EXPECT_EQ(Siai_StadiumGroundMap(3), GroundMapKind::Practice);
  EXPECT_EQ(Siai_StadiumGroundMap(0), GroundMapKind::National);
}

TEST(MatchArtTables, PicturePairsOfTheForms) {
  // Batting form / 2: 0, 1, 2, 3 -> pairs 1, 2, 3, 1; pitching form / 2 -> 1..4.
  const int batting[7] = {1, 1, 2, 2, 3, 3, 1};
  for (int form = 0; form <= 6; ++form) EXPECT_EQ(Siai_BatterPairOfForm(form), batting[form]) << form;
  for (int form = 0; form <= 7; ++form) EXPECT_EQ(Siai_PitcherPairOfForm(form), form / 2 + 1) << form;
  // The fixed set keeps the two names that end in a blank.
  EXPECT_GE(Siai_FixedIndex("siai\\timer_base.v12 "), 0);
  EXPECT_GE(Siai_FixedIndex("siai\\timer_gauge.v12 "), 0);
  EXPECT_EQ(kMatchFixedNames[kFixedBeforeInsets], "siai\\ball.v12");
}

TEST(PitchingViewPanels, NumbersAsThePanelsDrawThem) {
  // Averages: 1000 -> "1.00", 0 -> ".000".
  const PanelGlyphs full = Siai_AverageGlyphs(1000, 12);
  EXPECT_EQ(std::vector<int>(full.glyph, full.glyph + 4), (std::vector<int>{1, 10, 0, 0}));
  EXPECT_EQ(std::vector<int>(full.x, full.x + 4), (std::vector<int>{62, 70, 78, 86}));
  const PanelGlyphs none = Siai_AverageGlyphs(0, 12);
  EXPECT_EQ(std::vector<int>(none.glyph, none.glyph + 4), (std::vector<int>{10, 0, 0, 0}));
  EXPECT_EQ(Siai_PanelAverage(1, 3), 333);
  EXPECT_EQ(Siai_PanelAverage(2, 3), 667);

  // ERA 350, 1234, 99999 (earned runs with no out).
  struct Era {
    std::int32_t value;
    std::vector<int> glyphs, xs;
  };
  const Era eras[] = {
      {350, {3, 10, 5, 0}, {62, 70, 78, 86}},
      {1234, {1, 2, 10, 3, 4}, {62, 70, 78, 86, 94}},
      {99999, {9, 9, 9, 10, 9}, {62, 70, 78, 86, 94}},
  };
  for (const Era& e : eras) {
    const PanelGlyphs g = Siai_EraGlyphs(e.value);
    EXPECT_EQ(std::vector<int>(g.glyph, g.glyph + g.count), e.glyphs) << e.value;
    EXPECT_EQ(std::vector<int>(g.x, g.x + g.count), e.xs) << e.value;
  }
  EXPECT_EQ(Siai_PanelEra(2, 0), 99999);
  EXPECT_EQ(Siai_PanelEra(0, 0), 0);
  EXPECT_EQ(Siai_PanelEra(35, 270), 350);

  // The pitch timer.
  EXPECT_EQ(Siai_TimerSegments(0, 0), 43);
  EXPECT_EQ(Siai_TimerSegments(0, 85), 1);
  EXPECT_EQ(Siai_TimerSegments(2, 5), 16);
  EXPECT_EQ(Siai_TimerSegments(1, 60), 0);

  // Innings: half-inning 17 one digit, 18 two and the top/bottom glyph 6 further.
  int topBottom = 0;
  const PanelGlyphs ninth = Siai_InningGlyphs(17, &topBottom);
  EXPECT_EQ(ninth.count, 1);
  EXPECT_EQ(ninth.glyph[0], 9);
  EXPECT_EQ(topBottom, 538);
  const PanelGlyphs tenth = Siai_InningGlyphs(18, &topBottom);
  EXPECT_EQ(tenth.count, 2);
  EXPECT_EQ(tenth.glyph[0], 1);
  EXPECT_EQ(tenth.glyph[1], 0);
  EXPECT_EQ(topBottom, 544);

  // The batter panel's side.
  const PanelOrigin left = Siai_BatterPanelOrigin(true);
  EXPECT_EQ(left.x, 12);
  EXPECT_EQ(left.y, 414);
  EXPECT_EQ(Siai_BatterPanelOrigin(false).x, 460);

  // Speed grades.
  const int speeds[7] = {15, 13, 10, 6, 3, 1, 0};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Siai_SpeedGradeFrame(speeds[k]), k) << speeds[k];

  // Prefecture strips: 2 characters 40, 80; 3 characters 30, 60, 90; 4 characters 24 .. 96.
  EXPECT_EQ(Siai_PrefectureRow(2, 0), 40);
  EXPECT_EQ(Siai_PrefectureRow(2, 1), 80);
  EXPECT_EQ(Siai_PrefectureRow(3, 2), 90);
  EXPECT_EQ(Siai_PrefectureRow(4, 0), 24);
  EXPECT_EQ(Siai_PrefectureRow(4, 3), 96);
}

// The batter panel's mark is frame 34 + s of the mini icons, s the sign of
// the checked batting item; the pitcher panel's 52 + d for the pitching item.
TEST(PitchingViewPanels, SignMarkFramesOfTheCheckedItems) {
  struct Case {
    int command, frame;
  };
  const Case batting[] = {
      {1600, 34}, {1610, 35}, {1620, 36}, {1630, 37}, {1640, 38}, {1650, 39},  // leave it .. squeeze
      {1660, 41}, {1670, 42}, {1680, 40},                                      // contact, power, to right
      {1690, 43}, {1700, 44},                                                  // fastball, breaking ball
  };
  for (const Case& c : batting) EXPECT_EQ(Siai_OffenceSignFrame((c.command - 1600) / 10), c.frame) << c.command;
  const Case pitching[] = {
      {2100, 52}, {2110, 53}, {2120, 54}, {2130, 56}, {2140, 55}, {2150, 57}, {2160, 58},
  };
  for (const Case& c : pitching) EXPECT_EQ(Siai_DefenceSignFrame((c.command - 2100) / 10), c.frame) << c.command;
}

TEST(MatchEnd, TheNextSceneByResultKindAndRound) {
  struct Case {
    const char* what;
    int first, second, kind;
    bool tournament;
    int userSide, roundsLeft;
    int scene, picture;
  };
  const Case cases[] = {
      {"a draw in a tournament match", 3, 3, 4, true, 0, 3, 4500, -1},
      {"a drawn final of the invitational goes to the lottery too", 2, 2, 3, true, 1, 1, 4500, -1},
      {"invitational, the user batting first lost", 1, 2, 3, true, 0, 2, 0, 8},
      {"national, the user batting second lost", 5, 4, 5, true, 1, 2, 0, 8},
      {"national final won", 1, 4, 5, true, 1, 1, 0, 7},
      {"invitational won in an earlier round", 6, 0, 3, true, 0, 2, 4400, -1},
      {"a drawn practice match", 2, 2, 0, false, 0, 0, 4400, -1},
      {"a drawn tournament-mode match", 0, 0, 6, true, 1, 1, 4500, -1},
      {"a summer qualifier lost: the result", 0, 5, 4, true, 0, 1, 4400, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MatchNextScene next =
        Siai_ChooseNextScene(c.first, c.second, c.kind, c.tournament, c.userSide, c.roundsLeft);
    EXPECT_EQ(next.scene, c.scene);
    EXPECT_EQ(next.seasonPicture, c.picture);
  }
}

// --- The window ---------------------------------------------------------------------------

class MatchWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    desktop.Close();
    Siai_UseSoundMedia(nullptr);
  }
  MatchDesktop desktop;
};

TEST_F(MatchWindowTest, SetUpLoadsThePicturesAndTheStrips) {
  desktop.Open(MatchSpec{});
  const MatchContext& m = desktop.match();
  EXPECT_EQ(m.field.ground.outfieldDepth, 800) << "the practice ground";
  EXPECT_EQ(MatchOrders.half_inning, 0);
  // The figures' name lengths: "山田　太郎" and "山田".
  EXPECT_EQ(m.actors[kActorFirstBatter].nameLength, 10);
  EXPECT_EQ(m.actors[kActorFirstBatter].shortNameLength, 4);
  ASSERT_NE(Siai_BackBuffer(), nullptr);
}

TEST_F(MatchWindowTest, TeamSetsAreReloadedOnlyWhenTheVariantsDiffer) {
  desktop.Open(MatchSpec{});
  auto art = std::make_unique<MatchArtStore>();
  auto m = std::make_unique<MatchContext>();
  SchoolRecord first = MatchTeam_Slot(MATCH_SLOT_A).school;
  SchoolRecord second = MatchTeam_Slot(MATCH_SLOT_B).school;
  first.uniform_colours[1] = 12;
  second.uniform_colours[1] = 12;
  m->side[0].school = &first;
  m->side[1].school = &second;
  WindowMatchArt service(*art);
  ASSERT_EQ(Siai_LoadBattingTeamArt(*art, *m, true), 0);
  ASSERT_EQ(Siai_LoadFieldingTeamArt(*art, *m, true), 0);
  EXPECT_EQ(art->battingVariant, 0);
  EXPECT_EQ(art->fieldingVariant, 0);

  // Equal variants: the change of sides reloads nothing.
  constexpr std::uint8_t kUntouched = 77;
  art->battingVariant = art->fieldingVariant = kUntouched;
  m->progress.halfInning = 1;
  service.TeamSets(*m);
  EXPECT_EQ(art->battingVariant, kUntouched);
  EXPECT_EQ(art->fieldingVariant, kUntouched);

  // The second school wears the special sets (+62 word 13): both sets come
  // again at every change of sides, each in the variant of its side.
  second.uniform_colours[1] = 13;
  EXPECT_TRUE(Siai_TeamUsesSpecialArt(second));
  EXPECT_FALSE(Siai_TeamUsesSpecialArt(first));
  service.TeamSets(*m);
  EXPECT_EQ(art->battingVariant, 1);
  EXPECT_EQ(art->fieldingVariant, 0);
  m->progress.halfInning = 2;
  service.TeamSets(*m);
  EXPECT_EQ(art->battingVariant, 0);
  EXPECT_EQ(art->fieldingVariant, 1);
  EXPECT_FALSE(art->failed);
  Siai_FreeMatchArt(*art);
}

// The ink rows and columns of a w-wide buffer's rows [top, bottom).
struct InkBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};
InkBox InkIn(const std::uint8_t* buffer, int width, int top, int bottom) {
  InkBox box;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < width; ++x) {
      if (buffer[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] == 0)
        continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y + 1);
    }
  return box;
}

TEST_F(MatchWindowTest, SchoolStripsStandOneCharacterPerRowOfFortyEight) {
  desktop.Open(MatchSpec{});
  auto art = std::make_unique<MatchArtStore>();
  ASSERT_EQ(Siai_SetUpPrinters(*art), 0);
  auto m = std::make_unique<MatchContext>();
  SchoolRecord school{};
  const char* name = Sj("東（1高");
  std::memcpy(school.name, name, std::strlen(name));
  school.prefecture = 13;
  m->side[0].school = &school;
  Siai_DrawSchoolNames(*art, *m);

  // Four characters, the single-byte one among them.
  EXPECT_EQ(art->schoolNameLength[0], 4);
  EXPECT_EQ(art->schoolNameLength[1], 0);
  const std::uint8_t* strip = art->schoolStrips[0].data();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const InkBox box = InkIn(strip, kSchoolStripWidth, 48 * k, 48 * (k + 1));
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 8) << "the strip's characters start at x 8";
    EXPECT_LE(box.right, 8 + 48);
  }
  EXPECT_TRUE(InkIn(strip, kSchoolStripWidth, 48 * 4, kSchoolStripHeight).empty());
  // The bracket is turned: wider than tall in vertical writing.
  const InkBox bracket = InkIn(strip, kSchoolStripWidth, 48, 96);
  EXPECT_GT(bracket.right - bracket.left, bracket.bottom - bracket.top);
  // The single-byte character brings half a cell of ink.
  const InkBox digit = InkIn(strip, kSchoolStripWidth, 96, 144);
  EXPECT_LE(digit.right, 8 + 24);

  // The prefecture (3 characters): brackets at rows 0 and 120, turned, and
  // nothing below row 144 of the buffer.
  const std::uint8_t* pref = art->schoolStrips[2].data();
  const InkBox open = InkIn(pref, kPrefectureStripWidth, 0, 24);
  const InkBox close = InkIn(pref, kPrefectureStripWidth, 120, 144);
  ASSERT_FALSE(open.empty());
  ASSERT_FALSE(close.empty());
  EXPECT_GT(open.right - open.left, open.bottom - open.top);
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(InkIn(pref, kPrefectureStripWidth, 30 * (c + 1), 30 * (c + 1) + 24).empty());
  for (std::size_t i = static_cast<std::size_t>(kPrefectureStripWidth) * kPrefectureStripHeight;
       i < art->schoolStrips[2].size(); ++i)
    ASSERT_EQ(art->schoolStrips[2][i], 0) << "byte " << i;
}

TEST_F(MatchWindowTest, TheBatterInHisStanceAtTheFirstPitch) {
  desktop.Open(MatchSpec{});
  ASSERT_TRUE(desktop.RunUntil(
      [](const MatchContext& m) { return m.flow.batterPhase == 2 && m.flow.batterState == kBatterSignCheck; }));
  desktop.ExpectGolden("stance_first_pitch");
}

TEST_F(MatchWindowTest, TheBallAtFlightFrameFive) {
  desktop.Open(MatchSpec{});
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) { return m.ball.visible && m.flow.flightFrames == 5; }));
  desktop.ExpectGolden("ball_flight_5");
}

TEST_F(MatchWindowTest, AfterPitchFrameThirtyOfACalledStrike) {
  desktop.Open(MatchSpec{});
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) {
    return m.flow.afterPitch == 30 && m.flow.callPicture == 1 && m.atBat.pitch.outcome == 2;
  }));
  desktop.ExpectGolden("called_strike_30");
}

TEST_F(MatchWindowTest, TheTimeOutBoardShowsBothSchools) {
  desktop.Open(MatchSpec{});
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) { return m.flow.batterState == kBatterSignCheck; }));
  desktop.match().pause = 1;
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext&) { return true; }));
  EXPECT_EQ(MatchOrders.timeout, 1);
  desktop.ExpectGolden("timeout_board");
}

TEST_F(MatchWindowTest, ARunnerLeadingOffFirst) {
  desktop.Open(MatchSpec{});
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) {
    return Match_BattingSide(m) == 0 && Match_RunnerOn(m, 1) && !Match_RunnerOn(m, 2) && !Match_RunnerOn(m, 3) &&
           m.viewMode == 1 && m.flow.inset[0].leadOff == 24;
  }));
  EXPECT_EQ(MatchOrders.runner_on[0], 1);
  desktop.ExpectGolden("runner_first_lead");
}

TEST_F(MatchWindowTest, ASwitchHitterOnASpecialVariantTeam) {
  MatchSpec spec;
  spec.teams = [](MatchTeamSlot& first, MatchTeamSlot&) {
    first.school.uniform_colours[1] = 13;
    for (int i = 0; i < 16; ++i) Player_SetBattingForm(first.team[static_cast<std::size_t>(i)], 6);
  };
  desktop.Open(spec);
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) { return m.flow.batterState == kBatterSignCheck; }));
  desktop.ExpectGolden("switch_hitter_special");
}

TEST_F(MatchWindowTest, AComputerPinchHitterBlinks) {
  desktop.Open(MatchSpec{});
  ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) { return m.flow.batterState == kBatterSignCheck; }));
  // The board of phase 1 as the computer's announcement draws it, on a
  // frame where the change is lit.
  MatchContext& m = desktop.match();
  m.substitutionPhase = 1;
  m.substitutionFrames = 0;
  m.atBat.offenceWord |= 0x800;
  m.services.drawing->LineupBoard(m);
  InvalidateRect(MatchWindow, nullptr, FALSE);
  desktop.ExpectGolden("pinch_hitter_phase1");
  m.substitutionPhase = 0;
  m.atBat.offenceWord &= ~0x800;
}

// The end of the match with the umpire's game-set call: heard before the
// scene changes, at once without the sound device or with the voice off,
// and left after 5 s when it never ends.
TEST_F(MatchWindowTest, TheEndWaitsForTheGameSetCall) {
  struct Case {
    const char* what;
    int directSound, voiceOff;
    bool voiceEnds;
    int closedAfterMs;
  };
  const Case cases[] = {
      {"no sound device", 0, 0, false, 0},
      {"umpire's voice off", 1, 1, false, 0},
      {"the call ends after 300 ms", 1, 0, true, 300},
      {"the call never ends", 1, 0, false, 5000},
  };
  const std::int32_t savedReady = DirectSoundReady;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop.Open(MatchSpec{});
    MatchContext& m = desktop.match();
    m.screen.endPosted = 1;
    m.matchEndHandled = 1;
    DirectSoundReady = c.directSound;
    Game_State().system.umpire_voice_off = static_cast<std::uint8_t>(c.voiceOff);
    WatchedChannelEnded = 0;
    SendMessageA(MatchWindow, SIAI_MSG_END, 0, 0);
    int waited = 0;
    while (Holder(HOLDER_SIAI).frame != nullptr && waited < 10000) {
      EXPECT_EQ(SceneState, SCENE_MATCH) << "the scene changed before the call ended";
      platform::Headless_AdvanceClock(50);
      waited += 50;
      if (c.voiceEnds && waited >= c.closedAfterMs) WatchedChannelEnded = 1;
      platform::Headless_RunUntilIdle();
    }
    EXPECT_EQ(Holder(HOLDER_SIAI).frame, nullptr);
    EXPECT_EQ(SceneState, SCENE_MATCH_RESULT);
    if (c.closedAfterMs == 0) {
      EXPECT_EQ(waited, 0);
    } else {
      EXPECT_GE(waited, c.closedAfterMs);
      EXPECT_LE(waited, c.closedAfterMs + 100);
    }
    desktop.Close();
  }
  DirectSoundReady = savedReady;
  WatchedChannelEnded = 0;
}

// --- The opening skip, the time call and the sounds of a half-inning ---------------------------

// A click of either button during the opening ends it: the generator starts
// again from the match's seed, the band strikes up, and the match goes on
// exactly as one whose opening was skipped at once.
TEST_F(MatchWindowTest, AClickOfEitherButtonSkipsTheOpening) {
  desktop.Open(MatchSpec{});
  const std::int32_t randAfterSkip = desktop.match().rand;
  int ran = 0;
  ASSERT_FALSE(desktop.RunUntil([&ran](const MatchContext&) { return ++ran > 600; }, 600));
  const std::string skippedAtOnce = Box_Format(Box_Build(desktop.match()));
  const std::int32_t skippedRand = desktop.match().rand;
  desktop.Close();

  for (UINT button : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
    SCOPED_TRACE(button == WM_LBUTTONDOWN ? "left" : "right");
    RecordingMedia media;
    Siai_UseSoundMedia(&media);
    MatchSpec spec;
    spec.skipOpening = false;
    desktop.Open(spec);
    ASSERT_TRUE(desktop.RunUntil([](const MatchContext& m) { return m.field.tick.openingScroll >= 120; }, 400));
    MatchContext& m = desktop.match();
    ASSERT_NE(m.field.tick.openingStage, 0);
    media.log.clear();
    SendMessageA(MatchWindow, button, 0, 0);
    EXPECT_EQ(m.field.tick.openingStage, 0);
    EXPECT_EQ(m.field.play.openingSceneFlag, 0);
    EXPECT_EQ(m.rand, randAfterSkip) << "the generator starts again from the seed";
    ASSERT_EQ(media.log.size(), 1u);
    EXPECT_EQ(media.log[0].rfind("music ", 0), 0u) << media.log[0];
    EXPECT_NE(media.log[0].find(" loop"), std::string::npos);

    // A second click is no longer a skip: nothing starts again.
    media.log.clear();
    SendMessageA(MatchWindow, WM_RBUTTONDOWN, 0, 0);
    EXPECT_TRUE(media.log.empty());
    EXPECT_EQ(m.rand, randAfterSkip);

    ran = 0;
    desktop.RunUntil([&ran](const MatchContext&) { return ++ran > 600; }, 600);
    EXPECT_EQ(Box_Format(Box_Build(desktop.match())), skippedAtOnce);
    EXPECT_EQ(desktop.match().rand, skippedRand);
    desktop.Close();
    Siai_UseSoundMedia(nullptr);
  }
}

TEST_F(MatchWindowTest, TimeIsCalledInTheUmpiresVoice) {
  RecordingMedia media;
  Siai_UseSoundMedia(&media);
  desktop.Open(MatchSpec{});
  media.log.clear();
  Siai_VoiceTime();
  Game_State().system.umpire_voice_off = 1;
  Siai_VoiceTime();
  Game_State().system.umpire_voice_off = 0;
  media.present = false;
  Siai_VoiceTime();
  media.present = true;
  desktop.Close();
  Siai_VoiceTime();  // no match window
  EXPECT_EQ(media.log, std::vector<std::string>{"play 21"});
}

// The first half-inning of a practice match heard through the match window
// (seed 0, the fixture teams, the batters of the side batting first with
// name voices 101..116): each line one call of the sound layer, the mitt's
// with the pitch it took. The crowd starts at each play and stops at its
// end; the bat sounds once, when the ball meets it at the plate.
TEST_F(MatchWindowTest, TheSoundsOfTheFirstHalfInning) {
  RecordingMedia media;
  media.note = [](int effect) -> std::string {
    const MatchContext* m = Match_Current();
    if (m == nullptr || (effect != 9 && effect != 10)) return "";
    const PitchState& p = m->atBat.pitch;
    return " (" + std::string(p.displayType == 6 ? "straight " : "breaking ") + std::to_string(p.displaySpeed) + ")";
  };
  Siai_UseSoundMedia(&media);
  MatchSpec spec;
  spec.teams = [](MatchTeamSlot& first, MatchTeamSlot&) {
    for (int i = 0; i < 16; ++i)
      first.team[static_cast<std::size_t>(i)].family_name_id = static_cast<std::uint16_t>(101 + i);
  };
  desktop.Open(spec);
  const bool reached =
      desktop.RunUntil([](const MatchContext& m) { return m.progress.halfInning == 1 && m.viewMode == 1; });
  desktop.Close();  // the window plays through the media until it goes
  ASSERT_TRUE(reached);

  ASSERT_GE(media.log.size(), 27u);
  for (std::size_t i = 0; i < 27; ++i) ASSERT_EQ(media.log[i].rfind("load ", 0), 0u) << "the effects load first";
  const std::vector<std::string> heard(media.log.begin() + 27, media.log.end());
  const std::vector<std::string> expected = {
      // Set-up: the first plate appearance is prepared (no crowd yet), the
      // tune it picks stops; the band strikes up when the opening ends.
      "stop 6", "music 20 loop", "music stop", "music 20 loop",
      // 1st batter: strike, ball, a fly caught, out.
      "link a01.wav b08.wav 0108.wav", "play channel 3", "play 9 (straight 129)", "play 16",
      "play 9 (straight 130)", "play 18", "play 8", "play 6", "play 11", "play 24", "stop 6", "music 17 loop",
      // 2nd batter: ball, strike (a breaking ball in the soft mitt), strike,
      // a hit that bounces three times; a runner in scoring position.
      "link a02.wav b04.wav 0104.wav", "play channel 4", "play 9 (straight 130)", "play 18",
      "play 10 (breaking 122)", "play 16", "play 9 (straight 130)", "play 16", "play 8", "play 6", "play 13",
      "play 13", "play 13", "play 11", "stop 6", "music 18 loop",
      // 3rd batter: first pitch in play, safe.
      "link a03.wav b06.wav 0106.wav", "play channel 5", "play 8", "play 6", "play 11", "play 25", "stop 6",
      // 4th batter: first pitch in play, out.
      "link a04.wav b03.wav 0103.wav", "play channel 6", "play 8", "play 6", "play 11", "play 24", "stop 6",
      // 5th batter: a play from the pitcher's hand before his first pitch,
      // then ball, strike and the third out; the change of sides.
      "link a05.wav b05.wav 0105.wav", "play channel 7", "play 6", "play 11", "play 25", "stop 6",
      "play 9 (straight 131)", "play 18", "play 10 (breaking 124)", "play 16", "play 8", "play 6", "play 11",
      "play 24", "play 20", "music stop", "music 25 loop", "stop 6"};
  EXPECT_EQ(heard, expected);

  // The rules the sequence shows, over whatever it holds: the hard mitt for
  // a straight ball of 121 km/h or more, the soft one otherwise; the crowd
  // stopped once after each start; one announcement channel alive.
  bool crowd = false;
  for (const std::string& line : heard) {
    if (line.rfind("play 9 ", 0) == 0 || line.rfind("play 10 ", 0) == 0) {
      const bool straight = line.find("straight") != std::string::npos;
      const int speed = std::atoi(line.substr(line.rfind(' ') + 1).c_str());
      EXPECT_EQ(line.rfind("play 9 ", 0) == 0, straight && speed >= 121) << line;
    }
    if (line == "play 6") {
      EXPECT_FALSE(crowd) << "the crowd started twice";
      crowd = true;
    }
    if (line == "stop 6") crowd = false;
  }
  EXPECT_FALSE(crowd);
  EXPECT_EQ(media.live.size(), 0u) << "the window released its announcement channel";
}

// --- Drawing changes nothing ---------------------------------------------------------------

class NoSettlementHere final : public MatchSettlement {
 public:
  void Settle(MatchContext&) override {}
  void ResultBuilt(MatchContext&) override {}
};

// The drawn match against the frame-exact runner without drawing: the
// same frames leave the same books and the same generator. By default one
// seed for its first 1,500 frames; with ZRN_SOAK=1 fifty seeds to the end.
TEST_F(MatchWindowTest, DrawingChangesNothingInTheMatch) {
  const char* soakValue = std::getenv("ZRN_SOAK");
  const bool soak = soakValue != nullptr && soakValue[0] == '1';
  const int seeds = soak ? 50 : 1;
  const int frames = soak ? 1000000 : 1500;
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(seed);
    // Tournament mode: the clock is the seed, the computer directs both.
    MatchSpec spec;
    spec.kind = 6;
    spec.playMode = 3;
    spec.teams = [seed](MatchTeamSlot&, MatchTeamSlot&) {
      platform::Headless_AdvanceClock(static_cast<std::uint64_t>(seed) * 7919);
    };
    desktop.Open(spec);
    MatchContext& m = desktop.match();
    NoSettlementHere none;
    m.services.settlement = &none;
    const MatchTeamSlot first = m.screen.roster[kSideFirst];
    const MatchTeamSlot second = m.screen.roster[kSideSecond];
    const std::uint32_t matchSeed = m.field.tick.matchSeed;
    int ran = 0;
    desktop.RunUntil([&ran, frames](const MatchContext& c) { return ++ran >= frames || c.screen.endPosted != 0; },
                     frames);
    const std::string drawn = Box_Format(Box_Build(m));
    const std::int32_t drawnRand = m.rand;
    const bool ended = m.screen.endPosted != 0;
    desktop.Close();

    std::vector<std::uint8_t> ground(kGroundFileBytes);
    {
      char path[512];
      std::snprintf(path, sizeof path, "%s/mask/mask1.dat", ZRN_GAME_DIR);
      std::FILE* f = std::fopen(path, "rb");
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(std::fread(ground.data(), 1, ground.size(), f), ground.size());
      std::fclose(f);
    }
    MatchRunSpec run;
    run.kind = 6;
    run.seed = matchSeed;
    run.first = &first;
    run.second = &second;
    run.groundMap = &ground;
    run.mode = MatchRunMode::FrameExact;
    run.speed = 0;
    run.clockStepMs = 50;
    if (!ended) run.frameLimit = ran;
    const MatchRunResult r = Match_Run(run);
    EXPECT_EQ(r.finished, ended) << r.dump;
    EXPECT_EQ(drawn, Box_Format(r.box));
    EXPECT_EQ(drawnRand, r.finalRand);
  }
}

}  // namespace
