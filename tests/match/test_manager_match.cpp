// The computer manager inside the pitch cycle: the draws of whole computer
// turns, and a soak of computer-managed half-innings in the drawn pitching
// view with the field play replaced by a simple rule.
#include <algorithm>
#include <random>
#include <sstream>

#include "match/flow/flow.h"
#include "manager_fixture.h"

namespace matchtest {
namespace {

std::string Trace(const Draws& draws) {
  std::ostringstream out;
  for (const Draw& d : draws) out << d.first << '-' << d.second << ' ';
  return out.str();
}

struct TurnCase {
  const char* name;
  std::function<void(ManagerHarness&)> set;
  const char* draws;  // "lo-hi " per draw, in order
  std::int32_t offence;
  std::int32_t defence;
};

// Four whole turns of both computer managers (between pitches), each from
// the fixture's seed: the order and bounds of every draw and the words
// they leave.
TEST(ComputerTurns, DrawTracesAreFixed) {
  const TurnCase cases[] = {
      {"first pitch of the match", [](ManagerHarness&) {},
       "0-2400 0-2400 0-4 0-4 0-3 0-100 0-20 0-20 0-330 0-100 0-50 0-50 0-100 ",
       kOrderSitBreaking, kDefLeftShift},
      {"top of the eighth, a slow runner on first, one run down",
       [](ManagerHarness& h) {
         h.m.progress.halfInning = 14;
         h.m.score.runsSecond = 1;
         h.PutRunner(1, 5);
         h.BattingTeam().players[5].running = 4;
         Director_SetInsight(h.BattingDirector(), 4);
         Director_SetInsight(h.FieldingDirector(), 4);
       },
       "0-2400 0-2400 0-200 0-4 0-4 0-4 0-4 0-4 0-4 0-4 0-200 0-14 0-20 0-20 0-330 0-100 0-612 ",
       kOrderPinchRunner | kOrderBunt | kOrderPowerSwing, 0},
      {"bottom of the ninth, second and third, 1-1, insight 7 against 15",
       [](ManagerHarness& h) {
         h.m.progress.halfInning = 17;
         Siai_SetupSides(h.m);
         h.m.score.runsFirst = 2;
         h.m.score.runsSecond = 1;
         h.m.score.outs = 1;
         h.m.score.balls = 1;
         h.m.score.strikes = 1;
         h.PutRunner(2, 3);
         h.PutRunner(3, 4);
         h.m.side[kSideSecond].battingSlot = 5;
         Director_SetInsight(h.BattingDirector(), 7);
         Director_SetInsight(h.FieldingDirector(), 15);
         h.BattingDirector().ability = 300;
         h.FieldingDirector().ability = 200;
       },
       "0-2400 0-2400 0-200 0-4 0-4 0-4 0-4 0-4 0-4 0-4 0-200 0-4 0-4 0-3 0-100 0-20 0-20 0-330 0-100 0-1224 "
       "0-3 0-3 0-200 0-100 0-100 0-300 0-100 0-100 0-100 0-50 0-50 0-300 0-200 0-100 0-1224 ",
       0, kDefInfieldIn},
      {"3-1 on the clean-up hitter, first and second, a tired pitcher",
       [](ManagerHarness& h) {
         h.m.progress.halfInning = 10;
         h.m.score.balls = 3;
         h.m.score.strikes = 1;
         h.PutRunner(1, 1);
         h.PutRunner(2, 2);
         h.m.side[kSideFirst].battingSlot = 3;
         h.SetPitchesThrown(140);
         h.Pitcher().control = 2;
         Director_SetInsight(h.BattingDirector(), 8);
         Director_SetInsight(h.FieldingDirector(), 5);
         h.BattingDirector().ability = 150;
         h.FieldingDirector().ability = 150;
       },
       "0-2400 0-2400 0-4 0-4 0-4 0-4 0-4 0-4 0-4 0-200 0-14 0-20 0-20 0-330 0-100 0-1224 "
       "0-4 0-3 0-1 0-2 0-150 0-100 0-100 0-150 0-100 0-100 0-500 0-50 0-50 0-150 0-150 0-100 0-1224 ",
       kOrderBunt, 0},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = std::make_unique<ManagerHarness>();
    c.set(*h);
    Siai_EvalBatter(h->m, -1);
    DrawScript script;
    Siai_BetweenPitches(h->m);
    EXPECT_EQ(Trace(script.draws()), c.draws);
    EXPECT_EQ(h->m.atBat.offenceWord, c.offence);
    EXPECT_EQ(h->m.atBat.defenceWord, c.defence);
  }
}


// What the match screen and the field do around the pitching view, cut
// down to what a soak of the pitch cycle needs: the next batter, the side
// change (pinch hitters and runners take the positions they came in for),
// a tally entry for each new pitcher, and a batted ball or a runners' play
// settled at once by the test's own generator.
class PitchingSoak {
 public:
  explicit PitchingSoak(ManagerHarness& h) : h_(h), m_(h.m), rng_(20261213) {
    // Nothing is recorded: the soak runs millions of frames.
    const MatchServices quiet;
    m_.services.menu = quiet.menu;
    m_.services.sound = quiet.sound;
    m_.services.drawing = quiet.drawing;
    m_.services.records = quiet.records;
    m_.services.screen = &screen_;
    m_.settings.speed = 0;
    m_.settings.wait = 2;
    NewGame();
  }

  // Runs frames until `halves` half-innings are over; returns the longest
  // run of frames that ended with a substitution under way.
  int Run(int halves) {
    int longest = 0;
    int run = 0;
    while (halves_ < halves) {
      const int before = m_.substitutionPhase;
      Siai_FrameUpdate(m_);
      if (m_.substitutionPhase != 0) {
        if (before == 0) ++(m_.substitutionPhase == 1 ? offenceChanges : fieldingChanges);
        longest = std::max(longest, ++run);
      } else {
        run = 0;
      }
      NoteNewPitcher();
      if (++frames > 50000000) {
        ADD_FAILURE() << "the soak does not end";
        break;
      }
      if (m_.viewMode == 0) {
        // The runners' play: the walk has advanced them already; runners
        // who went on their own stay where they were.
        m_.viewMode = 1;
        EndOfPlay(false);
      } else if (m_.atBat.pitch.swingState == 2) {
        m_.atBat.pitch.swingState = 0;
        BattedBall();
        EndOfPlay(true);
      } else if (m_.flow.framesReady == kPitchOver) {
        EndOfPlay(m_.score.plateAppearanceComplete != 0);
      }
    }
    return longest;
  }

  int offenceChanges = 0;
  int fieldingChanges = 0;
  long frames = 0;

 private:
  void NewGame() {
    for (int s = 0; s < 2; ++s) {
      MatchSide& side = m_.side[s];
      for (auto& row : side.slotHistory)
        for (auto& e : row) e = SlotHistoryEntry{};
      for (auto& t : side.pitchers) t = PitcherTally{};
      side.pitchers[0].player = 0;
      side.currentPitcherEntry = 1;
      side.pitcherPresent = 1;
      side.battingSlot = 0;
    }
    for (Team& t : h_.teams) {
      for (int i = 0; i < 18; ++i) {
        PlayerRecord& p = t.players[static_cast<std::size_t>(i)];
        p.contact = static_cast<U8>(Pick(2, 14));
        p.eye = static_cast<U8>(Pick(2, 14));
        p.power = static_cast<U16>(Pick(0, 15));
        p.running = static_cast<U8>(Pick(2, 15));
        p.control = static_cast<U8>(Pick(2, 20));
        p.pitch_power = static_cast<U8>(Pick(2, 20));
        p.speed = static_cast<U8>(Pick(2, 15));
        p.experience = static_cast<U16>(Pick(0, 300));
      }
    }
    FillLineups(m_);
    Siai_ResetAtBatEngine(m_);
    for (int s = 0; s < 2; ++s) {
      DirectorRecord& d = m_.side[s].director;
      SetAllTendencies(d, static_cast<unsigned>(Pick(10, 100)));
      Director_SetInsight(d, static_cast<unsigned>(Pick(0, 15)));
      d.ability = static_cast<U16>(Pick(0, 400));
    }
    m_.score = MatchScore{};
    m_.progress.halfInning = 0;
    m_.matchEndHandled = 0;
    StartHalf();
  }

  void StartHalf() {
    m_.score.outs = m_.score.strikes = m_.score.balls = 0;
    m_.score.halfInningRuns = 0;
    m_.score.plateAppearanceComplete = 0;
    for (RunnerSlot& r : m_.runners) r.actor = -1;
    m_.pinchHitterIn = m_.pinchRunnerIn = 0;
    m_.plateAppearanceGuard = 1;
    for (MatchSide& side : m_.side) {
      for (MatchLineupEntry& e : side.lineup) {
        if (e.record == nullptr || (e.position != 14 && e.position != 15)) continue;
        e.position = static_cast<std::uint8_t>((e.record->sign_blood >> 2) & 0x0F);
        Player_SetPosition(*e.record, e.position);
      }
    }
    FollowLineups(m_);
    Siai_SetupSides(m_);
    NoteNewPitcher();
    h_.NewBatter();
  }

  // The fielding set-up opens a tally entry for each new pitcher.
  void NoteNewPitcher() {
    MatchSide& side = m_.side[Match_FieldingSide(m_)];
    const int pitcher = m_.actors[kActorPitcher].playerIndex;
    if (side.pitchers[side.currentPitcherEntry - 1].player == pitcher) return;
    ASSERT_LT(side.currentPitcherEntry, kPitcherTallyEntries);
    side.pitchers[side.currentPitcherEntry].player = static_cast<std::int8_t>(pitcher);
    ++side.currentPitcherEntry;
  }

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Three balls in ten are singles: every runner moves up one base.
  void BattedBall() {
    if (Pick(0, 9) < 7) {
      ++m_.score.outs;
      return;
    }
    if (Match_RunnerOn(m_, 3)) {
      ++(Match_BattingSide(m_) == kSideFirst ? m_.score.runsFirst : m_.score.runsSecond);
      if (m_.score.runsFirst > 90 || m_.score.runsSecond > 90) m_.score.runsFirst = m_.score.runsSecond = 0;
    }
    m_.runners[3].actor = m_.runners[2].actor;
    m_.runners[2].actor = m_.runners[1].actor;
    m_.runners[1].actor = static_cast<std::int8_t>(kActorFirstBatter + m_.side[Match_BattingSide(m_)].battingSlot);
  }

  void EndOfPlay(bool plateAppearanceOver) {
    for (auto& o : m_.signs.runnerOrder) o = kRunnerFree;
    m_.flow.countApplied = 0;
    m_.flow.afterPitch = 0;
    if (m_.score.matchOver) {
      ++halves_;
      NewGame();
      return;
    }
    if (m_.score.outs >= 3) {
      ++halves_;
      MatchSide& bat = m_.side[Match_BattingSide(m_)];
      bat.battingSlot = static_cast<std::int8_t>((bat.battingSlot + 1) % 9);
      if (++m_.progress.halfInning >= 18) {
        NewGame();
      } else {
        StartHalf();
      }
      return;
    }
    if (plateAppearanceOver) {
      m_.score.plateAppearanceComplete = 0;
      m_.score.strikes = m_.score.balls = 0;
      m_.pinchHitterIn = m_.pinchRunnerIn = 0;
      m_.plateAppearanceGuard = 0;
      MatchSide& bat = m_.side[Match_BattingSide(m_)];
      bat.battingSlot = static_cast<std::int8_t>((bat.battingSlot + 1) % 9);
      h_.NewBatter();
    } else {
      h_.PrepareNextPitch();
    }
  }

  // The match screen's side switch without a record of its calls.
  class FollowingScreen final : public MatchScreen {
   public:
    void StartRunnerPlay(MatchContext&) override {}
    void StartWalkPlay(MatchContext&) override {}
    void RefreshInfoWindows(MatchContext&, unsigned) override {}
    void EndPlateAppearance(MatchContext&) override {}
    void CountPitcherOut(MatchContext&) override {}
    void UpdatePitchersOfRecord(MatchContext&, int) override {}
    void SwitchSides(MatchContext& m) override { FollowLineups(m); }
    void PlaceFielders(MatchContext& m) override { FollowLineups(m); }
    void OpenDefensiveChange(MatchContext&, int) override {}
  };

  ManagerHarness& h_;
  MatchContext& m_;
  FollowingScreen screen_;
  std::mt19937 rng_;
  int halves_ = 0;
};

TEST(ComputerMatch, SubstitutionsNeverHoldThePitchLongerThanFourStages) {
  constexpr int kHalfInnings = 1000;
  auto h = std::make_unique<ManagerHarness>();
  PitchingSoak soak(*h);
  const int longest = soak.Run(kHalfInnings);
  // A run of frames ending under way, plus the frame that ends it.
  EXPECT_LE(longest + 1, 4 * kSubstitutionStageFrames);
  EXPECT_GT(soak.offenceChanges, 0);
  EXPECT_GT(soak.fieldingChanges, 0);
  RecordProperty("frames", static_cast<int>(soak.frames));
}

// Random situations and records through both computer turns and whatever
// substitution they order: the order words hold only their own bits, the
// lineup keeps one player per fielding position, and the histories and
// marks stay in range (the test build runs it under the sanitizers).
TEST(ComputerMatch, RandomSituationsKeepTheLineupWhole) {
  auto h = std::make_unique<ManagerHarness>();
  MatchContext& m = h->m;
  std::mt19937 rng(424242);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  constexpr std::int32_t kOffenceBits = 0x5FFE | kTopForm;
  constexpr std::int32_t kDefenceBits = 0x3FF6 | kTopForm;
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    if (i % 50 == 0) FillLineups(m);
    m.progress.halfInning = static_cast<std::uint8_t>(pick(0, 24));
    m.score.runsFirst = static_cast<std::int8_t>(pick(0, 12));
    m.score.runsSecond = static_cast<std::int8_t>(pick(0, 12));
    m.score.outs = static_cast<std::int8_t>(pick(0, 2));
    m.score.balls = static_cast<std::int8_t>(pick(0, 3));
    m.score.strikes = static_cast<std::int8_t>(pick(0, 2));
    m.pinchHitterIn = static_cast<std::uint8_t>(pick(0, 1));
    m.pinchRunnerIn = static_cast<std::uint8_t>(pick(0, 1));
    m.plateAppearanceGuard = static_cast<std::uint16_t>(pick(0, 1));
    for (int s = 0; s < 2; ++s) {
      MatchSide& side = m.side[s];
      side.battingSlot = static_cast<std::int8_t>(pick(0, 8));
      side.director.policy = static_cast<U32>(rng());
      for (int w = 0; w < 5; ++w) side.director.tendencies[w] = static_cast<U32>(rng());
      side.director.ability = static_cast<U16>(pick(0, 999));
      side.pitchers[0].pitches = pick(0, 200);
      side.pitchers[0].earnedRuns = static_cast<std::uint8_t>(pick(0, 9));
      for (int p = 0; p < 18; ++p) {
        PlayerRecord& r = side.players[p];
        r.contact = static_cast<U8>(pick(0, 30));
        r.eye = static_cast<U8>(pick(0, 30));
        r.power = static_cast<U16>(pick(0, 15));
        r.running = static_cast<U8>(pick(0, 15));
        r.arm = static_cast<U8>(pick(0, 15));
        r.control = static_cast<U8>(pick(0, 30));
        r.experience = static_cast<U16>(pick(0, 999));
        for (auto& f : r.fielding) f = static_cast<U8>(pick(0, 2) == 0 ? 0 : pick(1, 15));
      }
      Scorebook& book = side.scorebook;
      book.columns = static_cast<std::uint8_t>(pick(0, 6));
      for (int c = 0; c < book.columns; ++c)
        for (auto& row : book.cells) row[c] = ScoreCell{static_cast<std::uint8_t>(pick(0, 10)), static_cast<std::uint8_t>(pick(0, 9))};
    }
    FollowLineups(m);
    Siai_SetupSides(m);
    for (int b = 1; b <= 3; ++b)
      m.runners[b].actor = static_cast<std::int8_t>(pick(0, 1) ? -1 : kActorFirstBatter + pick(0, 8));
    m.atBat.offenceWord = static_cast<std::int32_t>(rng()) & kOffenceBits & ~(kOrderPinchHitter | kOrderPinchRunner);
    m.atBat.defenceWord = static_cast<std::int32_t>(rng()) & kDefenceBits & ~kDefPitcherChange;
    Siai_EvalBatter(m, -1);
    Siai_BetweenPitches(m);
    ASSERT_EQ(m.atBat.offenceWord & ~kOffenceBits, 0);
    ASSERT_EQ(m.atBat.defenceWord & ~kDefenceBits, 0);
    // The phases as the frames would run them.
    for (int frame = 0; frame < 200 && m.substitutionPhase != 0; ++frame) {
      if (m.substitutionPhase == 2) {
        Siai_ApplyPinchHitter(m);
        Siai_ApplyPinchRunner(m);
      }
      if (m.substitutionPhase == 1 || m.substitutionPhase == 3) {
        Siai_ShowOffenceSubstitution(m);
      } else {
        Siai_ShowPitcherChange(m);
      }
    }
    ASSERT_EQ(m.substitutionPhase, 0);
    for (const MatchSide& side : m.side) {
      int holders[9] = {};
      for (const MatchLineupEntry& e : side.lineup) {
        if (e.record == nullptr) continue;
        if (e.position <= 8) ++holders[e.position];
        ASSERT_TRUE(e.position <= 9 || e.position == 14 || e.position == 15);
        ASSERT_TRUE(e.order <= 8 || e.order == 10);
      }
      for (int p = 0; p < 9; ++p) ASSERT_LE(holders[p], 1) << "position " << p;
    }
    for (int s = 0; s < 16; ++s) ASSERT_TRUE(m.substitutionMarks[s] == 255 || m.substitutionMarks[s] <= 2);
  }
}

}  // namespace
}  // namespace matchtest
