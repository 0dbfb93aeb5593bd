// The exact sequence of random draws of scripted situations, as an internet
// match's two copies must make them, and the independence of contexts.
#include <thread>
#include <vector>

#include "match_fixture.h"

namespace matchtest {
namespace {

// Scripts the values that successive random draws return, runs the batter's evaluation or one
// pitch, and compares the recorded ranges with an exact list, so that an added, dropped or
// reordered draw fails a test even when the outcome is right. In the pitch tests NewBatter goes
// first, because the evaluation wipes the orders and draws a new swing pattern; orders and the
// count are set after it, and then Pitch runs. The last two tests leave the draws free and compare
// whole runs, interleaved or on two threads, with the same match played alone.
constexpr std::int32_t K = DrawScript::kKeep;

Draws Repeat(Draw d, int n) { return Draws(static_cast<std::size_t>(n), d); }

Draws Concat(std::initializer_list<Draws> parts) {
  Draws out;
  for (const Draws& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The selection comes first: it settles the pitch in m.atBat that the batter then reacts to, and
// the expected lists below rely on its draws preceding his.
void Pitch(MatchContext& m) {
  Siai_SelectPitch(m);
  Siai_BatterReact(m);
}

class Sequence : public MatchFixture {
 protected:
  // A new batter without streaks, his swing pattern forced.
  void NewBatter(std::int32_t pattern) {
    // The first value becomes the swing pattern. The six values of 254, the top of the range, are
    // too high for the pitcher's three streak draws and the batter's three, so the ratings stay
    // plain.
    DrawScript script({pattern, 254, 254, 254, 254, 254, 254});
    Siai_EvalBatter(m, -1);
  }
};

TEST_F(Sequence, NewBatterWithoutStreaks) {
  Pitcher().nerve = 255;
  Batter().nerve = 3;
  Prepare();
  // The pitcher needs draws below half his nerve, 255 / 2 = 127, and the batter draws below his
  // full nerve of 3. The first draw of each group lands exactly on its limit and misses, yet the
  // other two are still made, so a miss does not shorten the sequence.
  DrawScript script({K, 127, 0, 0, 3, 0, 0});
  Siai_EvalBatter(m, -1);
  EXPECT_EQ(script.draws(), Concat({{Draw(0, 65535)}, Repeat(Draw(0, 254), 6)}));
  EXPECT_FALSE(m.atBat.pitcherWord & kTopForm);
  EXPECT_FALSE(m.atBat.batterWord & kTopForm);
}

TEST_F(Sequence, NewBatterWithThePitchersStreak) {
  Pitcher().nerve = 255;
  Prepare();
  // 126 is just under the limit of 127, so the streak comes and adds six draws over 0..2. They
  // fall between the pitcher's three and the batter's three, not at the end.
  DrawScript script({K, 126, 126, 126, 2, 2, 2, 2, 2, 2, 0, 0, 0});
  Siai_EvalBatter(m, -1);
  EXPECT_EQ(script.draws(),
            Concat({{Draw(0, 65535)}, Repeat(Draw(0, 254), 3), Repeat(Draw(0, 2), 6), Repeat(Draw(0, 254), 3)}));
  EXPECT_TRUE(m.atBat.pitcherWord & kTopForm);
  EXPECT_FALSE(m.atBat.batterWord & kTopForm);
}

TEST_F(Sequence, NewBatterWithBothStreaks) {
  Pitcher().nerve = 2;
  Batter().nerve = 1;
  Prepare();
  // Nerve 2 gives the pitcher a limit of 1 and nerve 1 gives the batter the same, so zeros pass
  // for both. The batter's streak adds four draws over 1..2, which makes 1 + 3 + 6 + 3 + 4 = 17 in
  // all.
  DrawScript script({K, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1});
  Siai_EvalBatter(m, -1);
  EXPECT_EQ(script.draws(), Concat({{Draw(0, 65535)}, Repeat(Draw(0, 254), 3), Repeat(Draw(0, 2), 6),
                                    Repeat(Draw(0, 254), 3), Repeat(Draw(1, 2), 4)}));
  // The batter's streak shows in the offence word and the pitcher's in the defence word.
  EXPECT_TRUE(m.atBat.offenceWord & kTopForm);
  EXPECT_TRUE(m.atBat.defenceWord & kTopForm);
}

TEST_F(Sequence, FirstPitchPutInPlay) {
  Prepare();
  NewBatter(1);  // aim 1: equal experience against a style-0 pitcher
  // Straight ball at 134 (q1 128, q2 192), read and hit in play: a liner
  // of 67 lifted into a fly of 60 degrees at 85, scaled to 80.
  DrawScript script({0, 0, 0, 0, 0, 0, 0, 80, 2401, 1, 2401, 5, 40, 2401, 0, 20, 0, 100, 1000, 100, 100, 60, 0, 350,
                     2, 15, 5, 2, 3, 60, 85});
  Pitch(m);
  // The ranges carry computed state as well as the order: 0..80 is the hit-by-pitch range for
  // control 5 (2 x 5 + 70), and 0..192 is q2 itself. A changed rating therefore shows up here
  // before it changes a result.
  EXPECT_EQ(script.draws(),
            Concat({Repeat(Draw(0, 30), 7),
                    {Draw(0, 100), Draw(0, 2401), Draw(0, 3), Draw(0, 2401), Draw(0, 28), Draw(0, 80)},
                    {Draw(0, 2401), Draw(0, 44), Draw(10, 30)},
                    {Draw(0, 144), Draw(0, 290), Draw(0, 1728), Draw(0, 500), Draw(0, 192), Draw(0, 110)},
                    {Draw(0, 2), Draw(315, 360), Draw(0, 13), Draw(10, 40), Draw(0, 8), Draw(0, 9), Draw(0, 10),
                     Draw(55, 65), Draw(80, 100)}}));
  const AtBatWork& a = m.atBat;
  EXPECT_EQ(a.pitch.type, 6);
  EXPECT_EQ(a.pitch.speed, 134);
  EXPECT_EQ(a.pitch.contact, 2);
  EXPECT_EQ(a.launch.speed, 80);
  EXPECT_EQ(a.launch.angle, 60);
  // The scripted 350, drawn from 315..360, comes through unchanged as the direction.
  EXPECT_EQ(a.launch.direction, 350);
}

TEST_F(Sequence, IntentionalWalkWithAPitchOutOrdered) {
  Prepare();
  NewBatter(1);
  // Set after NewBatter, since the batter's evaluation clears both of these orders.
  m.atBat.defenceWord = kDefIntentionalWalk | kDefPitchOut;
  DrawScript script({0, 0, 0, 0, 0, 0, 0, 80, 2401, 0, 2401, 0, 0});
  Pitch(m);
  // No hit-by-pitch draw over 0..80 is made here, and none of the batter's draws follow.
  EXPECT_EQ(script.draws(),
            Concat({Repeat(Draw(0, 30), 7),
                    {Draw(0, 100), Draw(0, 2401), Draw(0, 3), Draw(0, 2401), Draw(0, 28), Draw(0, 2401)}}));
  EXPECT_EQ(m.atBat.pitch.type, 6);
  EXPECT_EQ(m.atBat.pitch.speed, 80);
  // With both orders given, the intentional walk wins over the pitch-out.
  EXPECT_EQ(m.atBat.pitch.kind, kPitchIntentional);
  EXPECT_EQ(m.atBat.pitch.swing, 0);
  // The launch speed holds 114 although the batter did not swing, so a value there is no sign of
  // contact.
  EXPECT_EQ(m.atBat.launch.speed, 114);
}

TEST_F(Sequence, SqueezeAgainstAPitchOut) {
  PutRunner(3, 4);
  Prepare();
  NewBatter(0);
  // Both orders go in after NewBatter, which would have wiped them.
  m.atBat.offenceWord = kOrderSqueeze;
  m.atBat.defenceWord = kDefPitchOut;
  // The pitch-out gets through (0 < 100), the squeeze too; a bunt of 5
  // cannot reach a pitch-out of q1 390.
  DrawScript script({0, 0, 0, 0, 0, 0, 0, 80, 2401, 0, 2401, 28, 0, 0, 0});
  Pitch(m);
  EXPECT_EQ(script.draws(), Concat({Repeat(Draw(0, 30), 7),
                                    {Draw(0, 100), Draw(0, 2401), Draw(0, 3), Draw(0, 2401), Draw(0, 28), Draw(0, 2401)},
                                    {Draw(0, 2401), Draw(0, 100)}}));
  EXPECT_EQ(m.atBat.pitch.kind, kPitchOut);
  EXPECT_EQ(m.atBat.pitch.speed, 125);
  EXPECT_EQ(m.atBat.pitch.swing, 1);
  EXPECT_EQ(m.atBat.pitch.contact, 0);
  // The order moves from the offence word into the batter's word once the squeeze goes through.
  EXPECT_EQ(m.atBat.batterWord & kOrderSqueeze, kOrderSqueeze);
}

TEST_F(Sequence, StealAlertWithARunnerOnFirst) {
  // The runner has to be on base before NewBatter evaluates the pitcher, because he lowers the
  // control from 5 to 4 and with it the hit-by-pitch range from 80 to 78.
  PutRunner(1, 4);
  Prepare();
  NewBatter(0);  // the pattern leaves the first pitch alone
  m.atBat.defenceWord = kDefStealAlert;
  // The ninth value, 0 over 0..2401, lets the steal alert through and is followed by a draw over
  // 0..3601 that the other sequences here do not have.
  DrawScript script({0, 0, 0, 0, 0, 0, 0, 80, 0, 0, 0, 2401, 0, 1, 2401});
  Pitch(m);
  // Control 4 with a runner on: hit-by-pitch range 2 x 4 + 70.
  EXPECT_EQ(script.draws(),
            Concat({Repeat(Draw(0, 30), 7),
                    {Draw(0, 100), Draw(0, 2401), Draw(0, 3601), Draw(0, 3), Draw(0, 2401), Draw(0, 28), Draw(0, 78)},
                    {Draw(0, 2401)}}));
  EXPECT_EQ(m.atBat.pitcherWord & kDefStealAlert, kDefStealAlert);
  EXPECT_EQ(m.atBat.pitch.swing, 0);
}

TEST_F(Sequence, TwoStrikeFoul) {
  Prepare();
  // Pattern 0 would let the first pitch go by; the two strikes set below turn it into 0xFFFF, so
  // he swings all the same.
  NewBatter(0);
  m.score.strikes = 2;
  m.score.balls = 1;
  // Two strikes fill the pattern; q2 269 against a batter sitting on
  // breaking balls: missed by solid contact, fouled back over the left line.
  DrawScript script({0, 0, 0, 0, 0, 0, 0, 0, 2401, 0, 2401, 0, 1, 2401, 0, 20, 0, 0, 2416, 0, 0, 100, 0, 1, 300, 1,
                     20, 0, 0, 0, 0});
  Pitch(m);
  EXPECT_EQ(script.draws(),
            Concat({Repeat(Draw(0, 30), 7),
                    {Draw(0, 100), Draw(0, 2401), Draw(0, 3), Draw(0, 2401), Draw(0, 28), Draw(0, 80)},
                    {Draw(0, 2401), Draw(0, 44), Draw(10, 30)},
                    {Draw(0, 146), Draw(0, 290), Draw(0, 2416), Draw(0, 500), Draw(0, 269), Draw(0, 110)},
                    {Draw(0, 2), Draw(0, 1), Draw(270, 315), Draw(0, 2), Draw(0, 55), Draw(0, 8), Draw(0, 9),
                     Draw(0, 12), Draw(0, 10)}}));
  EXPECT_EQ(m.atBat.pitch.contact, 1);
  EXPECT_EQ(m.atBat.swingPattern, 0xFFFF);
  // The foul direction comes from 270..315, to the left of the 315..360 used for the ball put in
  // play above.
  EXPECT_EQ(m.atBat.launch.direction, 300);
  EXPECT_EQ(m.atBat.launch.angle, 23);
  EXPECT_EQ(m.atBat.launch.speed, 38);
}

// Pitches of one plate appearance with free draws: what the engine made
// of each, then the generator state.
void RecordPitch(MatchContext& m, std::vector<int>& out) {
  Pitch(m);
  const AtBatWork& a = m.atBat;
  out.insert(out.end(), {a.pitch.type, a.pitch.speed, a.pitch.contact, a.launch.speed, a.launch.angle,
                         a.launch.direction});
}

// Evaluates the batter once and then throws without a new evaluation, so state builds up from
// pitch to pitch. The result holds six numbers a pitch plus the generator state: 40 pitches give
// 241 values. The closing state catches a surplus draw that changed no pitch.
std::vector<int> PlayPitches(MatchContext& m, int pitches) {
  std::vector<int> out;
  Siai_EvalBatter(m, -1);
  for (int i = 0; i < pitches; ++i) RecordPitch(m, out);
  out.push_back(m.rand);
  return out;
}

TEST(Contexts, TwoMatchesInterleavedDrawTheirOwnSequences) {
  std::vector<int> alone;
  {
    MatchHarness h;
    h.m.rand = 77;
    h.Prepare();
    alone = PlayPitches(h.m, 40);
  }
  // Seeded after the lone run, so the check at the end covers the whole interleaved part.
  Rand_Seed(5);
  MatchHarness a;
  MatchHarness b;
  a.m.rand = 77;
  // A different seed from the first match: if the two shared a generator, the numbers of a would
  // drift from the lone run.
  b.m.rand = 991;
  for (MatchHarness* h : {&a, &b}) {
    // The same steps as in the lone run, Prepare and then one evaluation, taken inside a scope on
    // the match whose generator is to be used.
    MatchRandScope scope(h->m);
    h->Prepare();
    Siai_EvalBatter(h->m, -1);
  }
  std::vector<int> ra, rb;
  for (int i = 0; i < 40; ++i) {
    {
      // The inner block ends this scope before the one for b opens, so the scopes never overlap
      // and the turns alternate pitch by pitch.
      MatchRandScope scope(a.m);
      RecordPitch(a.m, ra);
    }
    MatchRandScope scope(b.m);
    RecordPitch(b.m, rb);
  }
  ra.push_back(a.m.rand);
  EXPECT_EQ(ra, alone);
  EXPECT_EQ(RandSeed, 5);  // the program's own generator was never touched
}

TEST(Contexts, MatchesOnTwoThreads) {
  auto run = [](std::int32_t seed) {
    // The harness is built inside the lambda, so each thread owns its match and shares none of it
    // with the other.
    MatchHarness h;
    h.m.rand = seed;
    h.Prepare();
    return PlayPitches(h.m, 200);
  };
  std::vector<int> one, two;
  std::thread t1([&] { one = run(1); });
  std::thread t2([&] { two = run(2); });
  // Both joins must come before the vectors are read, since the threads write them.
  t1.join();
  t2.join();
  EXPECT_EQ(one, run(1));
  EXPECT_EQ(two, run(2));
  // Guards the two comparisons above: they would also hold if the seed had no effect.
  EXPECT_NE(one, two);
}

}  // namespace
}  // namespace matchtest
