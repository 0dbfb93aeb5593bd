// Batter reaction: which orders the batter follows, whether he swings, and
// how well he meets the ball.
#include "match/atbat/atbat.h"
#include "match/atbat/atbat_internal.h"
#include "match/diag.h"
#include "match/manager/tendencies.h"

using namespace atbat;

namespace {

// The pitcher's clutch step in a pinch: clutch / 60, + 1 per skill 8,
// - 1 per skill 9.
int PitcherClutchStep(const PlayerRecord& pitcher) {
  return pitcher.clutch / 60 + SkillCount(pitcher, 8) - SkillCount(pitcher, 9);
}

// Contact result of a bunt or squeeze.
int BuntContact(MatchContext& m, bool fooled) {
  AtBatWork& a = m.atBat;
  const PitchState& pitch = a.pitch;
  // Tells a bunt from a full swing; Siai_BatterReact clears it before each pitch.
  a.buntPath = 1;
  // A is weighed against the quality of the bunt, B against meeting the ball at all; larger values
  // favour the pitcher.
  std::int32_t A = pitch.q2;
  std::int32_t B = pitch.q1;
  if (pitch.type == 4) {
    A += A / 8;
    B += B / 8;
  }
  // Each slot holding skill 1 halves both values again, so two of them leave a quarter.
  for (int n = SkillCount(CurrentBatter(m), 1); n > 0; --n) {
    A /= 2;
    B /= 2;
  }
  if (fooled) {
    // The division truncates before the multiplication, so 57 gains 15 and not 17. The late-game
    // step then works on the raised value: 100 becomes 130, then 156.
    A += 3 * (A / 10);
    if (m.progress.halfInning >= 15) A += 2 * (A / 10);
    B += 3 * (B / 10);
  }
  // Drawn before the pitch-out test although a pitch-out does not use it, so both branches take
  // the same number of draws from the sequence.
  const std::int32_t r = Rand_Range(0, 100);
  if (IsPitchOut(pitch)) {
    if (BelowU(10 * a.bunt, B)) return 0;
  } else if (BelowU(2 * a.bunt + 88, r)) {
    return 0;
  }
  if (Match_RunDifference(m) < 20 && Match_RunnerInScoringPosition(m)) {
    switch (PitcherClutchStep(CurrentPitcher(m))) {
      case 0:
      case 3: A = 2 * (pitch.q2 / 10); break;
      case 1:
      case 2: A = pitch.q2 / 10; break;
      default: break;
    }
  }
  // A bunt rating of 4 draws up to 220 against A for the best result, 3. If that fails, the second
  // pair, up to 300 against one and a half times A, separates 1 from 2.
  std::int32_t r1 = Rand_Range(0, A);
  std::int32_t r2 = Rand_Range(0, (5 * a.bunt + 2) * 10);
  if (BelowU(r1, r2)) return 3;
  r1 = Rand_Range(0, A + A / 2);
  r2 = Rand_Range(0, (5 * a.bunt + 10) * 10);
  return BelowU(r1, r2) ? 1 : 2;
}

// Contact result of a full swing.
int HittingContact(MatchContext& m, bool fooled) {
  AtBatWork& a = m.atBat;
  const PitchState& pitch = a.pitch;
  const std::int32_t bw = a.batterWord;
  std::int32_t A = pitch.q2;
  std::int32_t B = pitch.q1;
  // Aim 0 waits for the straight ball, aim 1 for anything else. Siai_EvalBatter chooses it once
  // per batter.
  const bool aimMatched = (a.aim == 0 && pitch.type == kStraightBall) || (a.aim == 1 && pitch.type != kStraightBall);
  // From here each adjustment works on the result of the one before with truncating division, so
  // their order affects the outcome. A matched aim takes 80 down to 70, a wrong one raises it to
  // 90.
  if (aimMatched) {
    A -= A / 8;
    B -= B / 8;
  } else {
    A += A / 8;
    B += B / 8;
  }
  if (pitch.type == 3) {
    A += A / 10;
    B += B / 10;
  }
  if (bw & kOrderContactSwing) {
    A -= A / 8;
    B -= B / 8;
  }
  if (bw & kOrderPowerSwing) {
    A += A / 8;
    B += B / 8;
  }
  // The two values move in opposite directions: the batter meets the ball more often but less
  // cleanly. With both at 95, A becomes 131 and B 59.
  if (bw & (kOrderHitAndRun | kOrderAimRight)) {
    A += 4 * (A / 10);
    B -= 4 * (B / 10);
  }
  if (bw & kOrderSlash) {
    A += 3 * (A / 10);
    B += 3 * (B / 10);
  }
  if (fooled) {
    A += 3 * (A / 10);
    B += 3 * (B / 10);
  }

  // Meeting the ball at all.
  std::int32_t r1 = Rand_Range(0, B);
  std::int32_t r2 = Rand_Range(0, (5 * a.eye + 4) * 10);
  // Still far above the largest possible r2 after the 0.75 factor, so a full swing at a pitch-out
  // misses. Both draws have been taken by then, which keeps the sequence in step.
  if (IsPitchOut(pitch)) r1 = 999999;
  r1 = static_cast<std::int32_t>(r1 * 0.75);
  if (BelowU(r2, r1)) return 0;

  if (Match_RunDifference(m) < 2 && Match_RunnerInScoringPosition(m)) {
    // The clutch step is taken from the pitch's own q2, not the adjusted A. Step 2 is neutral;
    // with q2 at 90, step 0 takes 20 off A and step 4 adds 20.
    const std::int32_t g = pitch.q2 / 9;
    switch (PitcherClutchStep(CurrentPitcher(m))) {
      case 0: A -= 2 * g; break;
      case 1: A -= g; break;
      case 2: break;
      case 3: A += g; break;
      case 4: A += 2 * g; break;
      case 5: A += 3 * g; break;
      default: A -= 3 * g; break;
    }
  }
  int c = 10;
  // These two test the offence word, so the order counts here even when the batter did not read
  // it.
  if (a.offenceWord & kOrderContactSwing) c += 10;
  if (a.offenceWord & kOrderPowerSwing) c -= 10;
  r1 = Rand_Range(0, 8 * A);
  // A contact rating of 6 with c at 10 gives 580, to be compared with a draw of up to 8 * A.
  std::int32_t limit = (c + 8 * a.contact) * 10;
  if (limit < 0) limit = 0;
  r2 = Rand_Range(0, limit);
  if (BelowU(r1, r2)) return 3;
  // The weaker results 1 and 2 are separated by eye against the unadjusted q2, so orders and aim
  // no longer matter here.
  r1 = Rand_Range(0, pitch.q2);
  r2 = Rand_Range(0, (a.eye + 6) * 10);
  return BelowU(r1, r2) ? 1 : 2;
}

// Judge leaves the decision to the eye draw in Siai_BatterReact; the other two settle it without
// that draw.
enum class Reaction { Take, Judge, Swing };

// Applies the offence orders the batter reads; says whether he takes the
// pitch, goes straight to the swing, or judges the pitch.
Reaction TakeOrders(MatchContext& m) {
  AtBatWork& a = m.atBat;
  const std::int32_t ow = a.offenceWord;
  const std::int32_t threshold = a.battingDirector->ability + CurrentBatter(m).experience;
  // One draw serves all orders of the pitch, so the batter reads all of them or none. Ability 300
  // and experience 200 make every draw below 500 succeed.
  const std::int32_t d = Rand_Range(0, m.offenceReadRoll);
  const bool through = BelowU(d, threshold);
  auto follows = [&](std::int32_t order) { return (ow & order) && through; };
  auto swingAt = [&a] { a.swingPattern = static_cast<std::uint16_t>(a.swingPattern | a.pitchBit); };
  auto skip = [&a] { a.swingPattern = static_cast<std::uint16_t>(a.swingPattern & ~a.pitchBit); };

  // These four are only recorded for the contact calculation and do not decide the swing.
  for (std::int32_t order : {kOrderContactSwing, kOrderPowerSwing, kOrderSitBreaking, kOrderSitStraight})
    if (follows(order)) a.batterWord |= order;
  // Does not return: a bunt order read below can set the pitch's bit again.
  if (follows(kOrderTake)) {
    a.batterWord |= kOrderTake;
    skip();
  }
  // The tests from here on are in order of precedence, since a return hides the orders after it.
  if (follows(kOrderSqueeze)) {
    a.batterWord |= kOrderSqueeze;
    swingAt();
    return Reaction::Swing;
  }
  if (follows(kOrderHitAndRun)) {
    a.batterWord |= kOrderHitAndRun;
    swingAt();
    return Reaction::Swing;
  }
  if (follows(kOrderAimRight)) a.batterWord |= kOrderAimRight;
  if (follows(kOrderBunt)) {
    // Stays set until Siai_EvalBatter clears it for the next batter.
    m.buntAttempt = 1;
    a.batterWord |= kOrderBunt;
    swingAt();
    // On other pitches the bunter goes on to the tests below, so without a slash or steal order he
    // still judges the pitch.
    if (IsPitchOut(a.pitch)) return Reaction::Take;
  }
  if (follows(kOrderSlash)) {
    a.batterWord |= kOrderSlash;
    swingAt();
    return Reaction::Swing;
  }
  if (follows(kOrderSteal)) {
    a.batterWord |= kOrderSteal;
    skip();
    return Reaction::Take;
  }
  if (!(a.swingPattern & a.pitchBit)) return Reaction::Take;
  return Reaction::Judge;
}

}  // namespace

// Runs once per pitch and relies on the ratings, swing pattern and pitch bit that Siai_EvalBatter
// prepared. TakeOrders settles the orders, a draw of eye against control judges the pitch if they
// left it open, and a swing goes to the bunt or the full-swing contact.
void Siai_BatterReact(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  PitchState& pitch = a.pitch;
  a.buntPath = 0;
  Siai_LearnOrderTendencies(m);

  Reaction reaction = Reaction::Take;
  bool fooled = false;
  const bool intentional = (a.defenceWord & kDefIntentionalWalk) != 0;
  if (!intentional) {
    // Replaces the random pattern with all bits set. It has to precede TakeOrders, where a take or
    // steal order may still clear the bit of this pitch.
    if (m.score.strikes >= 2) a.swingPattern = 0xFFFF;
    reaction = TakeOrders(m);
  }
  const bool judged = reaction == Reaction::Judge;
  bool read = false;

  if (judged) {
    // Control 7 and pitch value 5 give 0 to 48 against an eye of 6 with 12 to 36. A bunter draws
    // again from 24 to 48, which uses one more number of the sequence.
    std::int32_t r1 = Rand_Range(0, 4 * a.control + 4 * a.pitchValue[pitch.type]);
    std::int32_t r2 = Rand_Range(2 * a.eye, 6 * a.eye);
    if (a.batterWord & kOrderBunt) r2 = Rand_Range(4 * a.eye, 8 * a.eye);
    if (IsPitchOut(pitch)) r1 /= 2;
    read = BelowU(r1, r2);
    if (read) {
      reaction = pitch.inZone ? Reaction::Swing : Reaction::Take;
    } else if (!pitch.inZone) {
      reaction = Reaction::Swing;  // he chases
    } else if (Rand_Range(0, m.score.strikes) > 0) {
      fooled = true;  // he swings late
      reaction = Reaction::Swing;
    } else {
      // With no strikes the draw has nothing above 0 to give, so a misread strike is let go; more
      // strikes make the late swing likelier.
      reaction = Reaction::Take;
    }
  }

  pitch.swing = reaction == Reaction::Swing ? 1 : 0;
  if (pitch.swing) {
    const bool bunt = (a.batterWord & (kOrderBunt | kOrderSqueeze)) != 0;
    pitch.contact = static_cast<std::int8_t>(bunt ? BuntContact(m, fooled) : HittingContact(m, fooled));
  }

  // Counting is optional and draws no random numbers, so it cannot change the play. Index 1 is a
  // pitch in the zone, 0 one outside.
  if (MatchDiagnostics* d = m.diag) {
    const int z = pitch.inZone ? 1 : 0;
    if (intentional) {
      ++d->intentional[z];
    } else if (judged) {
      ++(read ? d->read : d->misread)[z];
    } else {
      ++(pitch.swing ? d->orderSwings : d->unlooked)[z];
    }
    if (pitch.swing) {
      ++d->swings[z];
      ++d->contact[z][pitch.contact & 3];
    }
  }

  // Moved on only after TakeOrders has used the bit, ready for the next pitch. The launch step
  // follows for taken pitches too.
  a.pitchBit = static_cast<std::uint16_t>(a.pitchBit << 1);
  Siai_ComputeLaunch(m);
}
