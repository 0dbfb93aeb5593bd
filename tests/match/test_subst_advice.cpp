// The assistant's reliability roll and the choice of her lines.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "match/subst/advice.h"
#include "media/random.h"
#include "platform/cp932.h"

namespace {

// Places the auxiliary sequence so that its next value modulo `mod` is `r`.
void AuxNextModIs(int mod, int r) {
  // The local copy below starts from 1 like the sequence after a reset, so both run in step and
  // the number of values to skip can be counted without drawing any.
  Rand_ResetAux();
  std::uint32_t s = 1;
  int skip = 0;
  // The loop ends only if r can occur, so r must lie in 0 to mod - 1. With mod 100, r = 41 needs
  // no skip because the first value is 41, and r = 67 skips one because the second is 18467.
  for (;;) {
    // The unsigned product is meant to wrap at 32 bits; that is part of the generator.
    s = s * 214013u + 2531011u;
    if (static_cast<int>((s >> 16) & 0x7FFF) % mod == r) break;
    ++skip;
  }
  for (int i = 0; i < skip; ++i) Rand_NextAux();
}

// The value of the advice ability that gives each grade 0..6.
constexpr int kAbilityOfGrade[7] = {15, 13, 10, 6, 3, 1, 0};

class AdviceTest : public ::testing::Test {
 protected:
  // The remembered pairs live outside SubstData and would carry over from one test to the next,
  // where a line expected by the test would then stay silent.
  AdviceTest() : ctx_(std::make_unique<MatchContext>()), m(*ctx_) {
    Rand_ResetAux();
    Advice_ForgetPairs();
    d.players = players.data();
    d.managers = managers.data();
    // Advice is on by default, so tests of the lines need no roll; the reliability tests overwrite
    // it.
    d.adviceReliable = 1;
    d.placeRowsBuilt = 0x1FF;
    d.benchCount = 7;
    for (int r = 0; r < kSubstRows; ++r) {
      PlayerRecord& p = players[static_cast<std::size_t>(r)];
      p.index = static_cast<U8>(r);
      p.clutch = 120;  // neither strong nor weak in a pinch
      std::snprintf(p.family_name, sizeof p.family_name, "N%02d", r);
      // The row keeps a copy of the record, not a reference, so a later change to the player
      // reaches the row only through Sync.
      d.rows[r].player = p;
      d.rows[r].playerIndex = static_cast<std::uint32_t>(r);
    }
  }
  ~AdviceTest() override { Rand_ResetAux(); }

  // The candidate's own record and its row copy alike.
  PlayerRecord& Candidate(int row) { return players[static_cast<std::size_t>(row)]; }
  // Needed before asking a routine that reads the row. The pinch hitter's routine reads the
  // player's own record and works without it.
  void Sync(int row) { d.rows[row].player = players[static_cast<std::size_t>(row)]; }

  // Manager 2 is marked as the assistant, so the roll must find index 2. Calling this again only
  // changes the grade, as there is still one marked manager.
  void Assistant(int grade) {
    managers[2].reserved_54[3] = 1;
    managers[2].abilities[4] = static_cast<U8>(kAbilityOfGrade[grade]);
  }

  std::unique_ptr<MatchContext> ctx_;
  MatchContext& m;
  std::array<PlayerRecord, TEAM_PLAYERS> players{};
  std::array<ManagerRecord, 6> managers{};
  SubstData d;
};

TEST_F(AdviceTest, ReliabilityByGrade) {
  struct Case {
    int grade, r, reliable;
  };
  // The cases sit on the edges of the roll. A value below the limit is reliable: 85 passes for
  // grade 1 while 86 fails for grade 2, and 40 passes for grade 5 while 41 fails for grade 6.
  const Case cases[] = {{0, 99, 1}, {1, 85, 1}, {2, 86, 0}, {3, 60, 1}, {4, 61, 0},
                        {5, 40, 1}, {6, 41, 0}, {6, 0, 1},  {2, 0, 1}};
  for (const Case& c : cases) {
    Assistant(c.grade);
    AuxNextModIs(100, c.r);
    Subst_RollReliability(d);
    EXPECT_EQ(d.assistant, 2);
    EXPECT_EQ(d.assistantGrade, c.grade);
    EXPECT_EQ(d.adviceReliable, c.reliable) << "grade " << c.grade << " r " << c.r;
  }
}

TEST_F(AdviceTest, ReliabilityOverManyOpenings) {
  const struct {
    int grade;
    double percent;
  } cases[] = {{0, 100}, {1, 86}, {3, 61}, {5, 41}};
  for (const auto& c : cases) {
    Assistant(c.grade);
    int reliable = 0;
    for (int i = 0; i < 10000; ++i) {
      Subst_RollReliability(d);
      // The sequence runs on between rolls, so the openings draw different values. The count over
      // 10000 divided by 100 is the percentage.
      reliable += d.adviceReliable;
    }
    EXPECT_NEAR(reliable / 100.0, c.percent, 1.5) << "grade " << c.grade;
  }
}

TEST_F(AdviceTest, TheFirstOpeningOfTheProgram) {
  Assistant(4);
  Subst_RollReliability(d);
  // The same first value, 41, is below the limit of 61 for grade 4 but not below the limit of 41
  // for grade 5, so only the second assistant fails.
  EXPECT_EQ(d.adviceReliable, 1);  // 41
  Rand_ResetAux();
  Assistant(5);
  Subst_RollReliability(d);
  EXPECT_EQ(d.adviceReliable, 0);
}

TEST_F(AdviceTest, WithoutAnAssistantTheRollStillDrawsOnce) {
  // A draw of 0 would be reliable even for the worst grade, so the result below can only come from
  // the missing assistant.
  AuxNextModIs(100, 0);
  Subst_RollReliability(d);
  EXPECT_EQ(d.assistant, -1);
  EXPECT_EQ(d.assistantGrade, 255);
  EXPECT_EQ(d.adviceReliable, 0);
  // One draw: from the start the second value follows.
  Rand_ResetAux();
  Subst_RollReliability(d);
  // The values after a reset are 41 and 18467; seeing the second one here proves that the roll
  // took exactly one.
  EXPECT_EQ(Rand_NextAux(), 18467);
}

TEST_F(AdviceTest, PinchHitterOpenings) {
  m.score.outs = 2;
  m.runners[3].actor = 10;
  // With two out the runner on third gives the scoring position line, with one out the line about
  // third base; the score is not looked at until the bases are empty.
  EXPECT_EQ(Siai_AdviceOpenPinchHitter(m, d).group, AdviceGroup::HitterScoringPosition);
  m.score.outs = 1;
  EXPECT_EQ(Siai_AdviceOpenPinchHitter(m, d).group, AdviceGroup::HitterRunnerOnThird);
  m.runners[3].actor = -1;
  m.score.runsFirst = m.score.runsSecond = 2;
  // The variant is the draw modulo 90 divided by 30, so 29 is the last value that still gives
  // variant 0.
  AuxNextModIs(90, 29);
  const AdviceLine tied = Siai_AdviceOpenPinchHitter(m, d);
  EXPECT_EQ(tied.group, AdviceGroup::HitterTied);
  EXPECT_EQ(tied.variant, 0);
  EXPECT_EQ(tied.text, cp932::FromUtf8("なんとしても点数を入れないと…。"));
  m.score.runsSecond = 3;  // the side batting first trails
  AuxNextModIs(90, 0);
  const AdviceLine trailing = Siai_AdviceOpenPinchHitter(m, d);
  EXPECT_EQ(trailing.group, AdviceGroup::HitterTrailing);
  EXPECT_EQ(trailing.text, tied.text);
  // The score stays 2 to 3, but now the side batting second is at bat and its 3 runs are the lead.
  m.progress.halfInning = 1;  // now the leading side bats
  EXPECT_EQ(Siai_AdviceOpenPinchHitter(m, d).group, AdviceGroup::HitterLeading);
  d.adviceReliable = 0;
  AuxNextModIs(90, 60);
  const AdviceLine generic = Siai_AdviceOpenPinchHitter(m, d);
  EXPECT_EQ(generic.group, AdviceGroup::Generic);
  EXPECT_EQ(generic.text, cp932::FromUtf8("……………。"));
}

TEST_F(AdviceTest, PitcherOpeningSpeaksOfFatigueOnlyAtLevelTwo) {
  m.screen.currentPitcher = 8;
  for (int fatigue : {1, 2, 3}) {
    m.atBat.fatigue = static_cast<std::uint8_t>(fatigue);
    // The draw is fixed again in each pass because the routine consumes it, which keeps fatigue
    // the only difference between the three.
    AuxNextModIs(100, 10);
    const AdviceLine line = Siai_AdviceOpenPitcherChange(m, d);
    EXPECT_EQ(line.variant, 0);
    if (fatigue == 2) {
      EXPECT_EQ(line.group, AdviceGroup::PitcherTired);
    } else {
      EXPECT_EQ(line.group, AdviceGroup::PitcherChange);
      EXPECT_EQ(line.text, "N08" + cp932::FromUtf8("くんを交代させますか？"));
    }
  }
  // Not reliable: two draws, the second picks the generic line.
  d.adviceReliable = 0;
  Rand_ResetAux();
  const AdviceLine generic = Siai_AdviceOpenPitcherChange(m, d);
  EXPECT_EQ(generic.group, AdviceGroup::Generic);
  // The second value decides: 18467 modulo 89 is 44, and 44 / 30 gives variant 1.
  EXPECT_EQ(generic.variant, (18467 % 89) / 30);
}

TEST_F(AdviceTest, PinchHitterCandidateThresholds) {
  struct Case {
    const char* name;
    int outs, runnerBase;
    int contact, eye, power, running, clutch;
    AdviceGroup want;
  };
  // Each limit is tried from both sides. The long hitter also has contact + eye of 33, which would
  // make him a good hitter with the bases empty, so the runner on second changes which sum counts.
  // In the last case both limits are passed and the hitting line wins over the running one.
  const Case cases[] = {
      {"contact + eye 26", 0, 0, 13, 13, 0, 0, 120, AdviceGroup::Neutral},
      {"contact + eye 27", 0, 0, 13, 14, 0, 0, 120, AdviceGroup::GoodHitter},
      {"running 12", 0, 0, 0, 0, 0, 12, 120, AdviceGroup::Neutral},
      {"running 13", 0, 0, 0, 0, 0, 13, 120, AdviceGroup::FastRunner},
      {"clutch 69", 1, 3, 0, 0, 0, 0, 69, AdviceGroup::WeakInAPinch},
      {"clutch 70", 1, 3, 0, 0, 0, 0, 70, AdviceGroup::Neutral},
      {"contact + power 26", 0, 2, 13, 0, 13, 0, 120, AdviceGroup::Neutral},
      {"contact + power 27", 0, 2, 13, 20, 14, 0, 120, AdviceGroup::LongHitter},
      {"good before fast", 0, 0, 14, 14, 0, 15, 120, AdviceGroup::GoodHitter},
  };
  for (const Case& c : cases) {
    // All cases ask about the same pair, 0 and 9, which would get no line from the second case on.
    Advice_ForgetPairs();
    m.score.outs = static_cast<std::int8_t>(c.outs);
    for (int b = 1; b <= 3; ++b) m.runners[b].actor = b == c.runnerBase ? 10 : -1;
    PlayerRecord& p = Candidate(9);
    p.contact = static_cast<U8>(c.contact);
    p.eye = static_cast<U8>(c.eye);
    p.power = static_cast<U16>(c.power);
    p.running = static_cast<U8>(c.running);
    p.clutch = static_cast<U8>(c.clutch);
    EXPECT_EQ(Siai_AdvicePinchHitter(m, d, 0, 9).group, c.want) << c.name;
  }
}

TEST_F(AdviceTest, OtherCandidateThresholds) {
  // A pinch runner of the best grade still gets the cautious group.
  Candidate(10).running = 15;
  Sync(10);
  EXPECT_EQ(Siai_AdvicePinchRunner(m, d, 0, 10).group, AdviceGroup::RunnerJustEnough);
  Candidate(11).running = 6;  // grade 3
  Sync(11);
  EXPECT_EQ(Siai_AdvicePinchRunner(m, d, 0, 11).group, AdviceGroup::RunnerAverage);

  // A fielder with pitching values of 2 is no pitcher; with 3 he has some
  // aptitude.
  Player_SetPosition(Candidate(12), 6);
  Candidate(12).control = 2;
  Sync(12);
  EXPECT_EQ(Siai_AdvicePitcherChange(m, d, 8, 12).group, AdviceGroup::NotAPitcher);
  Candidate(12).breaking[5] = 3;
  Sync(12);
  // Control is still 2, so a single pitching value of 3 is enough. The other first row makes this
  // a new pair, which the routine does not silence.
  EXPECT_EQ(Siai_AdvicePitcherChange(m, d, 7, 12).group, AdviceGroup::FielderWithAptitude);

  // A pitcher (his own record says so, whatever role the row stages).
  Player_SetPosition(Candidate(13), 0);
  d.rows[13].player = Candidate(13);
  SubstRow_SetRole(d.rows[13], 9);
  m.atBat.fatigue = 1;
  // Fatigue leads to the stamina line before clutch is considered. The checks below set it to 0
  // and put a runner on second, so that clutch decides: 210 is strong, 69 weak and 120 neither.
  EXPECT_EQ(Siai_AdvicePitcherChange(m, d, 8, 13).group, AdviceGroup::Stamina);
  m.atBat.fatigue = 0;
  m.runners[2].actor = 11;
  d.rows[13].player.clutch = 210;
  EXPECT_EQ(Siai_AdvicePitcherChange(m, d, 7, 13).group, AdviceGroup::StrongInAPinchPitcher);
  d.rows[13].player.clutch = 69;
  EXPECT_EQ(Siai_AdvicePitcherChange(m, d, 6, 13).group, AdviceGroup::WeakInAPinchPitcher);
  d.rows[13].player.clutch = 120;
  EXPECT_EQ(Siai_AdvicePitcherChange(m, d, 5, 13).group, AdviceGroup::Decide);

  // Defensive sums: arm + pitcher fielding + fielding value.
  d.rows[3].player.arm = 10;
  d.rows[3].player.fielding[0] = 5;
  d.rows[3].player.fielding_rank = 5;
  d.rows[14].player.arm = 12;
  d.rows[14].player.fielding[0] = 4;
  d.rows[14].player.fielding_rank = 4;
  AuxNextModIs(90, 0);
  // Both sums are 20, 10 + 5 + 5 against 12 + 4 + 4, and a tie keeps the man in the field.
  const AdviceLine keep = Siai_AdviceDefenceChange(m, d, 3, 14);
  EXPECT_EQ(keep.group, AdviceGroup::KeepFielder);
  EXPECT_EQ(keep.text, "N03" + cp932::FromUtf8("くんの方が守備は上手いですね。"));
  d.rows[14].player.fielding_rank = 5;
  AuxNextModIs(90, 89);
  const AdviceLine change = Siai_AdviceDefenceChange(m, d, 3, 15);
  EXPECT_EQ(change.group, AdviceGroup::KeepFielder);  // row 15 is an ordinary player
  d.rows[15].player = d.rows[14].player;
  // The pair 3 and 15 has just been asked about, so it must be forgotten before row 15, now with a
  // sum of 21 against 20, can get a line.
  Advice_ForgetPairs();
  AuxNextModIs(90, 89);
  const AdviceLine better = Siai_AdviceDefenceChange(m, d, 3, 15);
  EXPECT_EQ(better.group, AdviceGroup::ChangeFielder);
  EXPECT_EQ(better.variant, 2);
  // The name comes from the row's copy, so row 15 speaks of N14 after the assignment above.
  EXPECT_EQ(better.text, cp932::FromUtf8("代えます？\n守備は") + "N14" + cp932::FromUtf8("くんの方がうまいですから。"));
}

TEST_F(AdviceTest, TheThirdStaminaLineReadsRight) {
  Player_SetPosition(Candidate(9), 0);
  Sync(9);
  m.atBat.fatigue = 3;
  AuxNextModIs(90, 0);
  EXPECT_EQ(Siai_AdvicePitcherChange(m, d, 8, 9).text,
            cp932::FromUtf8("体力があまりありませんから、長いイニングには耐えられそうにないですよ。"));
}

TEST_F(AdviceTest, ARememberedPairGetsNoLineInThisOpeningOrTheNext) {
  EXPECT_NE(Siai_AdvicePinchRunner(m, d, 0, 10).group, AdviceGroup::None);
  Rand_ResetAux();
  // The reset just before lets the next check see whether this silent call drew a value.
  EXPECT_EQ(Siai_AdvicePinchRunner(m, d, 0, 10).group, AdviceGroup::None);
  EXPECT_EQ(Rand_NextAux(), 41) << "a silent routine draws nothing";
  // Each routine remembers its own pair.
  EXPECT_NE(Siai_AdvicePinchHitter(m, d, 0, 10).group, AdviceGroup::None);
  // A later opening: the same pair is still remembered; another speaks.
  SubstData later = d;
  // The copied record stands for a new window, yet the pair stays silent, so the memory does not
  // belong to the record.
  EXPECT_EQ(Siai_AdvicePinchRunner(m, later, 0, 10).group, AdviceGroup::None);
  EXPECT_NE(Siai_AdvicePinchRunner(m, later, 0, 11).group, AdviceGroup::None);
  // Each routine remembers only its latest pair: the line for 11 pushed out 10, who gets one
  // again.
  EXPECT_NE(Siai_AdvicePinchRunner(m, later, 0, 10).group, AdviceGroup::None);
  // Without reliable advice nothing at all.
  later.adviceReliable = 0;
  // The pair is new, so the silence comes from the missing reliability and not from the memory.
  EXPECT_EQ(Siai_AdvicePinchRunner(m, later, 1, 12).group, AdviceGroup::None);
}

}  // namespace
