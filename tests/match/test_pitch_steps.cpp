// The steps of a pitch on their own: the release, the count, the automatic
// steal, the runners' chance with the ball in the pitcher's hand, the
// between-pitches turns, and the evaluation at speed 3.
#include <gtest/gtest.h>

#include <memory>

#include "match/flow/flow.h"
#include "recording_services.h"

namespace matchtest {
namespace {

TEST_F(PitchFixture, BuntShownAgainstAPitchOutCountsAsTaken) {
  const struct {
    std::int32_t batterWord;
    std::int32_t pitcherWord;
    int swing;
    std::uint8_t buntMode;
    int outcome;
  } cases[] = {
      // Shows the bunt without offering.
      {kOrderBunt, kDefPitchOut, 0, kBuntShowed, 2},
      {kOrderSlash, 0, 0, kBuntShowed, 2},
      // Offers at a pitch-out with a squeeze: pulls back, misses.
      {kOrderSqueeze, kDefPitchOut, 1, kBuntShowed, 1},
      {kOrderBunt, 0, 1, kBuntBunt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.batterWord);
    NewBatter();
    m.score.strikes = 0;
    m.score.balls = 0;
    m.atBat.batterWord = c.batterWord;
    m.atBat.pitcherWord = c.pitcherWord;
    PitchState& p = m.atBat.pitch;
    p.kind = c.pitcherWord ? kPitchOut : kPitchNormal;
    p.type = kStraightBall;
    p.speed = 125;
    p.swing = static_cast<std::int8_t>(c.swing);
    p.contact = 0;
    p.inZone = 0;
    m.signs.buntMode = kBuntNone;
    Siai_PitchRelease(m);
    EXPECT_EQ(m.signs.buntMode, c.buntMode);
    EXPECT_EQ(p.outcome, c.outcome);
    // The swing starts for a shown bunt as for an offer; the count is a
    // ball unless the batter really offered.
    if (p.outcome != 2 || m.signs.buntMode == kBuntShowed) p.swingState = 1;
    Siai_PitchArrive(m);
    Siai_CountUpdate(m);
    EXPECT_EQ(m.score.balls, c.buntMode == kBuntShowed ? 1 : 0);
    EXPECT_EQ(m.score.strikes, c.buntMode == kBuntShowed ? 0 : 1);
    EXPECT_EQ(m.flow.missedBunt, c.swing == 1 ? 1 : 0);
  }
}

TEST_F(PitchFixture, CountUpdateSetsTheRunnerOrders) {
  const struct {
    int outs, strikes, balls;
    bool inZone;
    int swingState;
    std::uint8_t buntMode;
    std::uint8_t orderAfter;
  } cases[] = {
      {0, 0, 3, false, 0, kBuntNone, kRunnerHold},  // ball four: hold
      {0, 2, 0, true, 0, kBuntNone, kRunnerHold},   // called third strike: hold
      {2, 2, 0, true, 0, kBuntNone, kRunnerFree},   // third out: free
      {2, 2, 0, false, 3, kBuntNone, kRunnerFree},  // swinging third out: free
      {1, 2, 0, false, 3, kBuntNone, kRunnerGo},    // swinging third strike: as they were
      {0, 0, 0, true, 0, kBuntBunt, kRunnerHold},   // a bunt taken: hold
      {0, 0, 0, false, 0, kBuntNone, kRunnerGo},    // ball one: as they were
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outs * 1000 + c.strikes * 100 + c.balls * 10 + c.swingState);
    m.score.outs = static_cast<std::int8_t>(c.outs);
    m.score.strikes = static_cast<std::int8_t>(c.strikes);
    m.score.balls = static_cast<std::int8_t>(c.balls);
    PitchState& p = m.atBat.pitch;
    p.kind = kPitchNormal;
    p.inZone = c.inZone ? 1 : 0;
    p.swingState = static_cast<std::int8_t>(c.swingState);
    m.signs.buntMode = c.buntMode;
    for (auto& o : m.signs.runnerOrder) o = kRunnerGo;
    Siai_CountUpdate(m);
    for (std::uint8_t o : m.signs.runnerOrder) EXPECT_EQ(o, c.orderAfter);
  }
}

TEST_F(PitchFixture, MissedSqueezeCommitsTheRunners) {
  // Runners on first, second and third all going on a squeeze the batter
  // missed; draw -> orders of first, second, third.
  const struct {
    bool thirdGoing;
    std::int32_t draw;
    std::uint8_t first, second, third;
  } cases[] = {
      {true, DrawScript::kKeep, kRunnerCommitted, kRunnerCommitted, kRunnerCommitted},
      {false, 49, kRunnerCommitted, kRunnerCommitted, kRunnerFree},
      {false, 50, kRunnerGo, kRunnerGo, kRunnerFree},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    for (int base = 1; base <= 3; ++base) {
      PutRunner(base, base);
      m.atBat.runnerOrders[base].orders = kOrderSqueeze;
    }
    m.score.strikes = 0;
    m.score.outs = 0;
    m.atBat.pitch.kind = kPitchNormal;
    m.atBat.pitch.swingState = 3;
    m.atBat.batterWord = kOrderSqueeze;
    m.signs.buntMode = kBuntBunt;
    m.signs.runnerOrder[0] = kRunnerGo;
    m.signs.runnerOrder[1] = kRunnerGo;
    m.signs.runnerOrder[2] = c.thirdGoing ? kRunnerGo : kRunnerFree;
    DrawScript script(c.thirdGoing ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{c.draw});
    Siai_CountUpdate(m);
    EXPECT_EQ(script.draws().size(), c.thirdGoing ? 0u : 1u);
    EXPECT_EQ(m.signs.runnerOrder[0], c.first);
    EXPECT_EQ(m.signs.runnerOrder[1], c.second);
    EXPECT_EQ(m.signs.runnerOrder[2], c.third);
  }
}

// The draws of a pitch start, and those of the same start with the runner
// on first held (no automatic steal).
struct StartDraws {
  Draws held;
  Draws free;
};

StartDraws PitchStartDraws(PitchHarness& h, const std::vector<std::int32_t>& forced = {}) {
  const MatchContext before = h.m;
  StartDraws out;
  h.m.signs.runnerOrder[0] = kRunnerHold;
  {
    DrawScript probe;
    Siai_PitchStart(h.m);
    out.held = probe.draws();
  }
  h.m = before;
  std::vector<std::int32_t> script(out.held.size(), DrawScript::kKeep);
  script.insert(script.end(), forced.begin(), forced.end());
  DrawScript probe(script);
  Siai_PitchStart(h.m);
  out.free = probe.draws();
  return out;
}

TEST(PitchStart, AutomaticStealOfTheRunnerOnFirst) {
  const struct {
    int runsFirst;
    bool specialist;
    int balls, strikes, displayType, leadCounter;
    bool draws;
  } cases[] = {
      {4, false, 0, 0, 0, 0, true},   // four runs apart: anyone
      {3, false, 0, 0, 0, 0, false},  // three apart: only a specialist
      {3, true, 0, 0, 0, 0, true},
      {4, false, 3, 1, 0, 0, false},  // three balls and fewer than two strikes
      {4, false, 3, 2, 0, 0, true},
      {4, false, 0, 0, kStraightBall, 0, false},  // after a straight ball
      {4, false, 0, 0, 0, 1, false},              // runners already leading off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runsFirst << " " << c.specialist << " " << c.balls << c.strikes << " "
                                    << c.displayType << " " << c.leadCounter);
    auto h = std::make_unique<PitchHarness>();
    h->PutRunner(1, 5);
    h->m.score.runsFirst = static_cast<std::int8_t>(c.runsFirst);
    h->m.score.balls = static_cast<std::int8_t>(c.balls);
    h->m.score.strikes = static_cast<std::int8_t>(c.strikes);
    h->m.atBat.pitch.displayType = static_cast<std::int8_t>(c.displayType);
    h->m.flow.leadCounter = static_cast<std::uint8_t>(c.leadCounter);
    if (c.specialist) {
      SetSkill(h->BattingTeam().players[5], 5, 19);
      h->BattingTeam().players[5].running = 13;
    }
    const StartDraws d = PitchStartDraws(*h);
    Draws expected = d.held;
    if (c.draws) expected.push_back({0, 100});
    EXPECT_EQ(d.free, expected);
  }
  // One draw in five goes: below 20.
  for (std::int32_t draw : {19, 20}) {
    SCOPED_TRACE(draw);
    PitchHarness h;
    h.PutRunner(1, 5);
    h.m.score.runsFirst = 5;
    h.m.atBat.pitch.displayType = 0;
    PitchStartDraws(h, {draw});
    EXPECT_EQ(h.m.signs.runnerOrder[0], draw < 20 ? kRunnerGo : kRunnerFree);
  }
}

// Runs frames until the pitcher's delivery begins; the next frame makes the
// runners' draw.
void ToDelivery(PitchHarness& h) {
  for (int frame = 0; frame < 400 && h.m.flow.pitcherState != kPitcherDelivery; ++frame) Siai_FrameUpdate(h.m);
  ASSERT_EQ(h.m.flow.pitcherState, kPitcherDelivery);
}

TEST(RunnerPlay, ChanceWithTheBallInThePitchersHand) {
  const struct {
    std::int32_t defenceWord;
    int bases;
    std::int32_t pitcherWord;
    int leadCounter;
    std::int32_t draw;
    int draws;
    bool play;
  } cases[] = {
      {0, 1, 0, 0, 9, 1, true},
      {0, 1, 0, 0, 10, 1, false},
      {kDefStealAlert, 1, 0, 0, 19, 1, true},
      {kDefStealAlert, 1, 0, 0, 20, 1, false},
      {kTopForm, 1, 0, 0, 3, 1, true},
      {kTopForm, 1, 0, 0, 4, 1, false},
      {0, 0, 0, 0, 0, 1, false},                    // bases empty
      {0, 1, kDefIntentionalWalk, 0, 0, 1, false},  // intentional walk
      {0, 1, 0, 2, 0, 0, false},                    // runners leading off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.defenceWord << " " << c.bases << " " << c.pitcherWord << " "
                                    << c.leadCounter << " " << c.draw);
    auto h = std::make_unique<PitchHarness>();
    if (c.bases) h->PutRunner(1, 5);
    ToDelivery(*h);
    h->m.atBat.defenceWord = c.defenceWord;
    h->m.atBat.pitcherWord = c.pitcherWord;
    h->m.flow.leadCounter = static_cast<std::uint8_t>(c.leadCounter);
    {
      DrawScript script({c.draw});
      Siai_FrameUpdate(h->m);
      EXPECT_EQ(static_cast<int>(script.draws().size()), c.draws);
      if (c.draws) {
        EXPECT_EQ(script.draws()[0], (Draw{0, 100}));
      }
    }
    EXPECT_EQ(h->m.viewMode, c.play ? 0 : 1);
    EXPECT_EQ(h->screen.Count("runner play"), c.play ? 1 : 0);
    // Drawn once per pitch.
    if (!c.play) {
      DrawScript later;
      for (int frame = 0; frame < 5; ++frame) Siai_FrameUpdate(h->m);
      for (const Draw& d : later.draws()) EXPECT_NE(d, (Draw{0, 100}));
    }
  }
}

TEST_F(PitchFixture, BetweenPitchesHumanAndComputerSides) {
  // A human batting side: its words keep only the top form; the computer
  // fielding side decides, and its shift and depths go to the field.
  m.userSide[kSideFirst] = 1;
  m.atBat.batterWord = kOrderBunt | kTopForm;
  m.atBat.offenceWord = kOrderHitAndRun;
  m.signs.buntMode = kBuntBunt;
  m.signs.runnerOrder[0] = kRunnerGo;
  computer.defence = [](MatchContext& c) {
    c.atBat.defenceWord = kDefRightShift | kDefLeftShift | kDefInfieldIn | kDefBuntShift | kDefOutfieldIn;
  };
  DrawScript script;
  Siai_BetweenPitches(m);
  EXPECT_EQ(script.draws(), (Draws{{0, 2400}, {0, 2400}}));
  EXPECT_EQ(m.atBat.batterWord, kTopForm);
  EXPECT_EQ(m.atBat.offenceWord, 0);
  EXPECT_EQ(m.signs.buntMode, kBuntNone);
  EXPECT_EQ(m.signs.runnerOrder[0], kRunnerFree);
  EXPECT_EQ(m.signs.shift, 2);
  EXPECT_EQ(m.signs.infieldDepth, 3);
  EXPECT_EQ(m.signs.outfieldDepth, 1);

  // A computer batting side: its runners go on the orders they read; a
  // pinch hitter keeps the fielding side from deciding.
  m.userSide[kSideFirst] = 0;
  PutRunner(2, 4);
  int defenceTurns = 0;
  computer.defence = [&defenceTurns](MatchContext&) { ++defenceTurns; };
  computer.offence = [](MatchContext& c) {
    c.atBat.runnerOrders[2].orders = kOrderSteal;
    c.atBat.offenceWord = kOrderPinchHitter;
  };
  Siai_BetweenPitches(m);
  EXPECT_EQ(m.substitutionPhase, 1);
  EXPECT_EQ(defenceTurns, 0);
  EXPECT_EQ(m.signs.runnerOrder[1], kRunnerGo);
  EXPECT_EQ(m.atBat.runnerChange, 1);
}

TEST_F(PitchFixture, ComputerPitcherChangeWaitsForTheGuard) {
  computer.defence = [](MatchContext& c) { c.atBat.defenceWord = kDefPitcherChange; };
  m.plateAppearanceGuard = 1;
  Siai_BetweenPitches(m);
  EXPECT_EQ(m.substitutionPhase, 0);
  m.plateAppearanceGuard = 0;
  Siai_BetweenPitches(m);
  EXPECT_EQ(m.substitutionPhase, 7);  // nobody changes position
  m.substitutionMarks[4] = 1;
  Siai_BetweenPitches(m);
  EXPECT_EQ(m.substitutionPhase, 4);
}

// At speed 3 the batter is evaluated once per plate appearance: the
// computer's orders for the whole plate appearance survive its pitches.
TEST(FastSpeed, ComputerOrdersLastThePlateAppearance) {
  PitchHarness h;
  h.m.settings.speed = 3;
  int decided = -1;
  int battersSeen = 0;
  h.computer.defence = [&](MatchContext& c) {
    const int batter = c.side[kSideFirst].battingSlot;
    if (batter != decided) {
      decided = batter;
      ++battersSeen;
      c.atBat.defenceWord |= kDefIntentionalWalk | kDefRightShift | kDefOutfieldBack;
    }
  };
  std::vector<int> shifts;
  for (int pitch = 1; pitch <= 4; ++pitch) {
    SCOPED_TRACE(pitch);
    h.RunPitch();
    EXPECT_EQ(h.m.atBat.pitch.kind, kPitchIntentional);
    EXPECT_EQ(h.m.signs.shift, 1);
    EXPECT_EQ(h.m.signs.outfieldDepth, 2);
    h.TakePitchOver();
  }
  EXPECT_EQ(battersSeen, 1);
  EXPECT_EQ(h.records.marks, std::vector<int>{1});
  EXPECT_EQ(h.m.runners[1].actor, kActorFirstBatter + 0);
  // Nothing of the pitching view is drawn but the still pictures.
  EXPECT_EQ(h.drawing.Count("background"), 0);
  EXPECT_EQ(h.drawing.Count("ball"), 0);
  EXPECT_EQ(h.drawing.Count("panels"), 4);
}

// Substitution steps that apply at once and log what they were asked.
class RecordingSubstitutions : public SubstitutionSteps {
 public:
  void ApplyPinchHitter(MatchContext& m) override {
    log.push_back("pinch hitter");
    if (m.atBat.offenceWord & kOrderPinchHitter) m.substitutionPhase = 3;
  }
  void ApplyPinchRunner(MatchContext& m) override {
    log.push_back("pinch runner");
    if (m.atBat.offenceWord & kOrderPinchRunner) m.substitutionPhase = 3;
  }
  void ApplyPitcherChange(MatchContext& m) override {
    log.push_back("pitcher change");
    for (int i = 0; i < 9; ++i) m.substitutionMarks[i] = static_cast<std::uint8_t>(marks[i]);
  }
  void ShowOffenceSubstitution(MatchContext&) override { log.push_back("show offence"); }
  void ShowPitcherChange(MatchContext&) override { log.push_back("show pitcher change"); }
  int marks[9] = {255, 255, 255, 255, 255, 255, 255, 255, 255};
  std::vector<std::string> log;
};

TEST(FastSpeed, SubstitutionsRunAtOnceBeforeThePitch) {
  const struct {
    const char* name;
    int moving;    // mark of batting slot 3
    int entering;  // mark of batting slot 5
    std::vector<std::string> screen;
  } cases[] = {
      {"pinch hitter", 255, 255, {}},
      // Nobody moves: straight to the entering stage (7, 8).
      {"new pitcher", 255, 2, {"switch sides"}},
      // Players move and one enters (4, 6, 7, 8).
      {"both", 1, 2, {"place fielders", "switch sides"}},
      // Players only move (4, 6).
      {"moves", 1, 255, {"place fielders", "switch sides"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PitchHarness h;
    RecordingSubstitutions subs;
    h.m.services.substitutions = &subs;
    h.m.settings.speed = 3;
    int orders = 0;
    if (std::string(c.name) == "pinch hitter") {
      h.computer.offence = [&orders](MatchContext& m) {
        if (orders++ == 0) m.atBat.offenceWord |= kOrderPinchHitter;
      };
    } else {
      subs.marks[3] = c.moving;
      subs.marks[5] = c.entering;
      // The manager writes its defence word afresh before every pitch.
      h.computer.defence = [&orders](MatchContext& m) {
        m.atBat.defenceWord = orders++ == 0 ? kDefPitcherChange : 0;
      };
    }
    h.RunPitch();
    EXPECT_EQ(h.m.substitutionPhase, 0);
    EXPECT_EQ(h.m.flow.newPitch, 1);
    EXPECT_EQ(orders, 2);  // the manager decided again after the change
    EXPECT_EQ(h.m.pitchCounter[kSideSecond], 1);
    // Nothing is announced or refreshed on the way.
    EXPECT_EQ(h.screen.log, c.screen);
    if (c.screen.empty()) {
      EXPECT_EQ(subs.log, (std::vector<std::string>{"pinch hitter", "pinch runner"}));
    }
  }
}

TEST_F(PitchFixture, SubstitutionAnnouncementHoldsThePitch) {
  RecordingSubstitutions subs;
  m.services.substitutions = &subs;
  computer.offence = [](MatchContext& c) { c.atBat.offenceWord |= kOrderPinchRunner; };
  PutRunner(1, 5);
  for (int frame = 0; frame < 50; ++frame) Siai_FrameUpdate(m);
  EXPECT_EQ(m.substitutionPhase, 1);
  EXPECT_EQ(m.flow.framesReady, 0);
  EXPECT_EQ(subs.log.size(), 50u);
  EXPECT_EQ(subs.log[0], "show offence");
  m.substitutionPhase = 2;
  Siai_FrameUpdate(m);
  EXPECT_EQ(subs.log[50], "pinch hitter");
  EXPECT_EQ(subs.log[51], "pinch runner");
  EXPECT_EQ(m.substitutionPhase, 3);
}

}  // namespace
}  // namespace matchtest
