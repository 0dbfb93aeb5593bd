// Matches of tournament mode in the running program, on the virtual clock:
// the sequencer opens the match window at scene 4200 and runs its frames at
// 4300 until the end chooses the next scene. At a watched speed the
// window's match is the frame-exact runner's, frame for frame (the count
// and the generator at every pitch of the first inning; with ZRN_SOAK=1
// the whole match, its box score and its generator at the end), and its
// first half-inning is heard (the mixer's output is not silent); at speed
// 3 it is the fastest runner's, to the result screen; a drawn match goes
// on to the lottery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/system.h"
#include "match/field/field.h"
#include "match/field/play_hooks.h"
#include "match/runner/match_runner.h"
#include "match/score/box_score.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "media/sound_channels.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "tests/app/program_folder.h"
#include "tests/app/running_program.h"
#include "tests/match/team_fixture.h"

namespace {

// A seed of the fixture teams whose tournament-mode match is drawn after
// fifteen innings (the runner confirms it below).
constexpr std::uint32_t kDrawnSeed = 100011;

// Looks at the match when it is settled, then lets the program's settlement
// do its work: the books and the generator as the match left them.
class WatchedSettlement final : public MatchSettlement {
 public:
  explicit WatchedSettlement(MatchSettlement& real) : real_(real) {}
  void Settle(MatchContext& m) override {
    box = Box_Format(Box_Build(m));
    rand = m.rand;
    settled = true;
    real_.Settle(m);
  }
  void ResultBuilt(MatchContext& m) override { real_.ResultBuilt(m); }
  MatchSettlement& real() { return real_; }

  std::string box;
  std::int32_t rand = 0;
  bool settled = false;

 private:
  MatchSettlement& real_;
};

bool Soak() { return std::getenv("ZRN_SOAK") != nullptr; }

// The field's own play, with every pitch noted as it begins, as the
// runner's trace notes it: the half-inning, the count and the generator.
class PitchTracer final : public FieldPlayHooks {
 public:
  void PitchingViewFrame(MatchContext& m) override {
    if (MatchTrace_PitchBegins(m)) trace.push_back(MatchTrace_EntryOf(m));
    FieldPlayHooks::PitchingViewFrame(m);
  }
  std::vector<PitchTraceEntry> trace;
};

// The pitches of the half-innings before `half`, as text.
std::string TraceBefore(const std::vector<PitchTraceEntry>& trace, int half) {
  std::vector<PitchTraceEntry> kept;
  for (const PitchTraceEntry& e : trace) {
    if (e.halfInning < half) kept.push_back(e);
  }
  return MatchTrace_ToText(kept);
}

struct ProgramMatch {
  std::uint32_t seed = 0;
  std::string box;
  std::int32_t rand = 0;
  std::vector<int> scenes;  // every scene the sequencer stood in from 4200 on
  std::vector<std::int16_t> firstHalfHeard;  // the mixer's output in the first half-inning
  bool firstHalfEnded = false;
  std::vector<PitchTraceEntry> trace;  // every pitch as it began (with a tracer)
};

class MatchModesRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Open("zrn_match_modes_");
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    int code = 0;
    for (int i = 0; i < 400; ++i) {
      platform::Headless_AdvanceClock(10);
      ASSERT_FALSE(App_RunTurn(&code));
    }
    first_ = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_east.txt");
    second_ = matchtest::LoadTeamFixture(std::string(ZRN_MATCH_FIXTURES) + "/team_west.txt");
  }
  void TearDown() override {
    running_program::CloseProgramIfRunning();
    folder_.Close();
  }

  // A tournament-mode match of the fixture teams at `speed`, its window
  // opened when the clock reads `clockMs` (0: now), played by turns of the
  // main loop `stepMs` apart until the sequencer leaves the match scenes,
  // or with `untilHalf` >= 0 until that half-inning has begun (every pitch
  // traced; the match is left where it stands).
  ProgramMatch Play(int speed, std::uint64_t clockMs, std::uint64_t stepMs, bool listen, int untilHalf = -1) {
    ProgramMatch out;
    GameState& g = Game_State();
    System_SetPlayMode(g.system, PLAY_MODE_TOURNAMENT);
    g.system.match_speed = static_cast<std::uint8_t>(speed);
    g.system.match_pace = 0;
    MatchTeam_Slot(MATCH_SLOT_A) = first_;
    MatchTeam_Slot(MATCH_SLOT_B) = second_;
    if (clockMs > platform::Headless_NowMs()) platform::Headless_AdvanceClock(clockMs - platform::Headless_NowMs());
    SceneState = SCENE_MATCH_START;
    int code = 0;
    for (int i = 0; i < 50 && Match_Current() == nullptr; ++i) {
      if (App_RunTurn(&code)) return out;
    }
    MatchContext* m = Match_Current();
    if (m == nullptr) {
      ADD_FAILURE() << "the match window did not open";
      return out;
    }
    out.seed = m->field.tick.matchSeed;
    WatchedSettlement watched(*m->services.settlement);
    m->services.settlement = &watched;
    if (untilHalf >= 0) m->field.hooks = &tracer_;
    if (listen) platform::Audio_StartCapture();
    out.scenes.push_back(SceneState);
    for (int turn = 0; turn < 4000000; ++turn) {
      platform::Headless_AdvanceClock(stepMs);
      if (App_RunTurn(&code)) break;
      if (out.scenes.back() != SceneState) out.scenes.push_back(SceneState);
      if (listen && !out.firstHalfEnded && Match_Current() != nullptr && Match_Current()->progress.halfInning == 1) {
        out.firstHalfHeard = platform::Audio_TakeCapture();
        out.firstHalfEnded = true;
      }
      // The result screen, or the lottery waiting for the director's pick.
      if (Holder(HOLDER_KEKKA).client != nullptr || Holder(HOLDER_HIKIWAKE).client != nullptr) break;
      if (untilHalf >= 0 && (Match_Current() == nullptr || Match_Current()->progress.halfInning >= untilHalf)) break;
    }
    if (listen && !out.firstHalfEnded) platform::Audio_TakeCapture();
    if (untilHalf >= 0) {
      if (Match_Current() == m) {
        m->field.hooks = nullptr;
        m->services.settlement = &watched.real();
      }
      out.trace = tracer_.trace;
      return out;
    }
    EXPECT_TRUE(watched.settled) << "the match did not end";
    out.box = watched.box;
    out.rand = watched.rand;
    return out;
  }

  // The same match in the runner (with `trace`, every pitch as it began).
  MatchRunResult Run(MatchRunMode mode, std::uint32_t seed, int speed, bool trace = false) {
    const GroundMapKind kind = Field_GroundMapForMatchKind(6);
    std::string path = folder_.root + "/" + Field_GroundMapFileName(kind);
    std::replace(path.begin(), path.end(), '\\', '/');
    ground_.assign(kGroundFileBytes, 0);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr) << path;
    if (f != nullptr) {
      EXPECT_EQ(std::fread(ground_.data(), 1, ground_.size(), f), ground_.size());
      std::fclose(f);
    }
    MatchRunSpec spec;
    spec.kind = 6;
    spec.seed = seed;
    spec.mode = mode;
    spec.speed = static_cast<std::uint8_t>(speed);
    spec.first = &first_;
    spec.second = &second_;
    spec.groundMap = &ground_;
    spec.skipOpening = false;
    spec.trace = trace;
    return Match_Run(spec);
  }

  static bool Contains(const std::vector<int>& scenes, int scene) {
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
  }

  ProgramFolder folder_;
  PitchTracer tracer_;
  MatchTeamSlot first_, second_;
  std::vector<std::uint8_t> ground_;
};

TEST_F(MatchModesRoadTest, AtSpeedTwoTheWindowsMatchIsTheFrameExactRunnersAndIsHeard) {
  ASSERT_EQ(DirectSoundReady, 1) << "the forged sound archive did not start the sound layer";
  const bool whole = Soak();
  // By default the first inning, pitch by pitch; the soak plays it all.
  constexpr int kHalves = 2;
  const ProgramMatch played = Play(2, 0, 16, true, whole ? -1 : kHalves);
  EXPECT_TRUE(Contains(played.scenes, SCENE_MATCH));
  if (!whole) {
    ASSERT_NE(played.seed, 0u);
    const MatchRunResult r = Run(MatchRunMode::FrameExact, played.seed, 2, true);
    ASSERT_TRUE(r.finished) << r.dump;
    const std::string runner = TraceBefore(r.trace, kHalves);
    ASSERT_FALSE(runner.empty());
    EXPECT_EQ(TraceBefore(played.trace, kHalves), runner);
  } else {
    ASSERT_FALSE(played.box.empty());
    const MatchRunResult r = Run(MatchRunMode::FrameExact, played.seed, 2);
    ASSERT_TRUE(r.finished) << r.dump;
    EXPECT_EQ(played.box, Box_Format(r.box));
    EXPECT_EQ(played.rand, r.finalRand);
    EXPECT_TRUE(Contains(played.scenes, r.box.winningSide == -1 ? SCENE_DRAW_LOTTERY : SCENE_MATCH_RESULT));
  }

  // The announcer, the crowd, the bat, the mitt and the umpire of the first
  // half-inning reached the mixer.
  ASSERT_TRUE(played.firstHalfEnded);
  ASSERT_FALSE(played.firstHalfHeard.empty());
  const std::size_t loud = static_cast<std::size_t>(std::count_if(
      played.firstHalfHeard.begin(), played.firstHalfHeard.end(), [](std::int16_t v) { return v != 0; }));
  EXPECT_GT(loud, played.firstHalfHeard.size() / 100) << "the first half-inning was (nearly) silent";
}

TEST_F(MatchModesRoadTest, AtSpeedThreeTheWindowsMatchIsTheFastestRunners) {
  const ProgramMatch played = Play(3, 0, 10, false);
  ASSERT_FALSE(played.box.empty());
  const MatchRunResult r = Run(MatchRunMode::Fastest, played.seed, 0);
  ASSERT_TRUE(r.finished) << r.dump;
  EXPECT_EQ(played.box, Box_Format(r.box));
  EXPECT_EQ(played.rand, r.finalRand);
  EXPECT_TRUE(Contains(played.scenes, SCENE_MATCH));
  EXPECT_TRUE(Contains(played.scenes, r.box.winningSide == -1 ? SCENE_DRAW_LOTTERY : SCENE_MATCH_RESULT));
}

TEST_F(MatchModesRoadTest, ADrawnMatchGoesToTheLottery) {
  const MatchRunResult r = Run(MatchRunMode::Fastest, kDrawnSeed, 0);
  ASSERT_TRUE(r.finished) << r.dump;
  ASSERT_EQ(r.box.winningSide, -1) << "the seed no longer draws:\n" << Box_Format(r.box);
  const ProgramMatch played = Play(3, kDrawnSeed, 10, false);
  ASSERT_EQ(played.seed, kDrawnSeed) << "the window did not open at the clock's time";
  EXPECT_EQ(played.box, Box_Format(r.box));
  EXPECT_TRUE(Contains(played.scenes, SCENE_DRAW_LOTTERY)) << ::testing::PrintToString(played.scenes);
  EXPECT_EQ(MatchWindow, nullptr);
  EXPECT_EQ(Holder(HOLDER_SIAI).frame, nullptr);
}

}  // namespace
