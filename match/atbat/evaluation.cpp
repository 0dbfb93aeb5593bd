// Player evaluation for a pitch: the working ratings of the pitcher, the
// batter and the fielders, and the per-half-inning set-up of the sides.
#include <algorithm>

#include "data/ability.h"
#include "match/atbat/atbat.h"
#include "match/atbat/atbat_internal.h"
#include "match/manager/tendencies.h"

using namespace atbat;

namespace {

// Ratings are bytes: every change is stored back at once and wraps as a
// byte would.
void Add(std::int8_t& v, int d) { v = static_cast<std::int8_t>(v + d); }

// Applied after the adjustments rather than between them, so a rating may dip below zero and
// recover on the way.
void ClampAtZero(std::int8_t& v) {
  if (v < 0) v = 0;
}

// A rating lowered by one, not below 0.
void LowerToZero(std::int8_t& v) { v = static_cast<std::int8_t>(std::max(v - 1, 0)); }

// Experience factor: 16 against a human opponent outside an internet match,
// else a fifth of the player's own steadiness (truncated).
int ExperienceFactor(const MatchContext& m, int opponentSide, const PlayerRecord& p) {
  if (m.userSide[opponentSide] != 0 && m.setup.kind != kMatchKindInternet) return 16;
  return static_cast<int>(p.teamwork * 0.2);
}

// A factor of 20 leaves the value unchanged. With 16, a value of 12 becomes 11 and a value of 1
// becomes 0, as the division truncates.
int ScaleByExperience(int value, int x) { return value * (80 + x) / 100; }

// The highest bench-support ability of a side's six club managers, / 3.
std::uint8_t BenchSupport(const ManagerRecord* managers) {
  int best = 0;
  for (int i = 0; i < 6; ++i) best = std::max<int>(best, managers[i].abilities[5]);
  return static_cast<std::uint8_t>(best / 3);
}

// Three draws against a nerve threshold; true when all three fall below it.
bool HotStreakDraw(int threshold) {
  // All three draws are taken even after a failure, so the sequence advances by the same amount
  // either way. A threshold near 127 succeeds about one time in eight.
  int below = 0;
  for (int i = 0; i < 3; ++i)
    if (Rand_Range(0, 254) < threshold) ++below;
  return below == 3;
}

}  // namespace

int Siai_GetSkillSlot(const PlayerRecord& player, int slot) {
  if (slot < 0 || slot > 4) return 0;
  return player.skills[static_cast<std::size_t>(slot)] & 0xFF;
}

// Replaces the whole work record, including the side pointers, so Siai_SetupSides has to run again
// before any evaluation.
void Siai_ResetAtBatEngine(MatchContext& m) {
  m.atBat = AtBatWork{};
  for (auto& side : m.pitchTypeCount) side[0] = side[1] = 0;
  Siai_ResetDirectorMatchFields(m.side[kSideSecond].director);
  Siai_ResetDirectorMatchFields(m.side[kSideFirst].director);
}

// The pointers refer into the sides of the match itself. They must be in place before
// Siai_EvalDefence, which looks up its players through them.
void Siai_SetupSides(MatchContext& m) {
  AtBatWork& a = m.atBat;
  MatchSide& bat = m.side[Match_BattingSide(m)];
  MatchSide& fld = m.side[Match_FieldingSide(m)];
  a.battingPlayers = bat.players;
  a.fieldingPlayers = fld.players;
  a.battingDirector = &bat.director;
  a.fieldingDirector = &fld.director;
  a.battingSchool = bat.school;
  a.fieldingSchool = fld.school;
  a.battingManagers = bat.managers;
  a.fieldingManagers = fld.managers;

  a.pitcher = static_cast<std::int8_t>(m.actors[kActorPitcher].playerIndex);
  a.pitch.previousSpeed = 130;
  // The defence is evaluated before the support values of this half-inning
  // are taken; a new half-inning starts with the bases empty, so the
  // late-and-close bonus that reads them cannot apply here.
  Siai_EvalDefence(m);
  a.battingSupport = BenchSupport(a.battingManagers);
  a.fieldingSupport = BenchSupport(a.fieldingManagers);
  for (auto& r : a.runnerOrders) r.occupant = -1;
}

// Fills the fielder table first and rates the pitcher last, because Siai_EvalPlayers looks up the
// catcher in that table. A fielding value of 9 halves to 5; top condition and one matching skill
// make it 7, and the closing bonus 9.
void Siai_EvalDefence(MatchContext& m) {
  AtBatWork& a = m.atBat;
  const bool lateAndClose = Match_LateAndClose(m);
  for (int f = 1; f <= 9; ++f) {
    const int index = m.actors[f].playerIndex;
    a.fielder[f - 1].player = static_cast<std::int8_t>(index);
    const PlayerRecord& p = FieldingPlayer(m, index);

    // +202 pitcher .. +207 shortstop; an outfielder plays with his best
    // outfield value (the generator fills only his own place of the three).
    int v = HalvedUp(f <= 6 ? p.fielding[static_cast<std::size_t>(f - 1)] : Ability_OutfieldFielding(p));
    const int g = ConditionGrade(p);
    if (g == 0) v += 1;
    if (g == 5) v -= 1;
    if (g == 6) v -= 2;
    for (int j = 0; j < 5; ++j) {
      const int skill = Siai_GetSkillSlot(p, j);
      // Counted per slot, so a skill held twice gives two points. Skill 23 serves positions 1 to
      // 6, skill 24 the outfield.
      if (skill == 23 && f <= 6) v += 1;
      if (skill == 24 && f >= 7) v += 1;
    }
    if (lateAndClose) v += a.fieldingSupport;
    if (v < 0) v = 0;
    // Zero stays zero while any other value gains 2, so a stored defence is either 0 or at least
    // 3.
    if (v != 0) v += 2;
    a.fielder[f - 1].defence = v;
  }
  // Passing 0 leaves out the hot streak and its draws, so this call needs no live random scope.
  Siai_EvalPlayers(m, m.actors[kActorPitcher].playerIndex, 0);
}

// Rebuilds the ratings from the player record on each call, so nothing accumulates between
// batters. The order counts: condition comes before the percentage scaling, fatigue and skills
// after it as whole points, and the clamp at zero last. The fielder table must already hold the
// catcher.
void Siai_EvalPlayers(MatchContext& m, int pitcher, int perAtBat) {
  assert(perAtBat != 1 || Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  a.pitcher = static_cast<std::int8_t>(pitcher);
  const PlayerRecord& p = FieldingPlayer(m, pitcher);
  const PlayerRecord& catcher = FielderPlayer(m, 2);
  const int thrown = Siai_PitchesThrown(m, pitcher);

  // Fatigue capacity and level.
  int capacity = static_cast<int>(p.strength_max * (p.stamina / 100.0 + 0.9));
  for (int j = 0; j < 5; ++j) {
    const int own = Siai_GetSkillSlot(p, j);
    // Each slot with one of these skills adds 200 to the capacity; the catcher's skill 39 adds 100
    // per slot.
    if (own == 45 || own == 46 || own == 47) capacity += 200;
    if (Siai_GetSkillSlot(catcher, j) == 39) capacity += 100;
  }
  const int u = static_cast<std::uint16_t>(capacity);
  // Capacity 600 gives q = 120, t1 = 80 and d = 40: level 1 starts at pitch 81, level 2 at 121,
  // then 3, 4 and 5 at 161, 201 and 241.
  const int q = u / 5;
  const int t1 = (q / 3) * 2;
  const int d = q - t1;
  int level = 0;
  if (q < thrown) {
    level = 2;
  } else if (t1 < thrown) {
    level = 1;
  }
  // These tests run in rising order, each overwriting the last, so the highest level reached
  // remains.
  if (q + d < thrown) level = 3;
  if (q + 2 * d < thrown) level = 4;
  if (q + 3 * d < thrown) level = 5;
  a.fatigue = static_cast<std::uint8_t>(level);

  // Base ratings; the preference weights start as copies of the values.
  a.control = static_cast<std::int8_t>(HalvedUp(p.control));
  a.pitchPower = static_cast<std::int8_t>(HalvedUp(p.pitch_power));
  a.speed = static_cast<std::int8_t>(p.speed);
  for (int k = 0; k < 6; ++k) a.pitchValue[k] = static_cast<std::int8_t>(p.breaking[k]);
  a.pitchValue[kStraightBall] = static_cast<std::int8_t>(HalvedUp(p.speed));
  // Copied before the adjustments below, so delivery, condition and fatigue change how good a
  // pitch is but not how much the pitcher prefers it.
  for (int k = 0; k < kPitchTypes; ++k) a.pitchWeight[k] = a.pitchValue[k];

  auto addToSpeedAndValues = [&a](int d) {
    Add(a.speed, d);
    for (auto& v : a.pitchValue) Add(v, d);
  };

  // Delivery (bits 7-8 of the form word).
  switch (Player_PitchingForm(p) >> 1) {
    // The shift drops the lowest bit of the form, so two neighbouring forms share a case: 2 and 3
    // both reach case 1.
    case 0:
    case 3:
      Add(a.pitchValue[6], 1);
      Add(a.pitchValue[3], 1);
      break;
    case 1:
      Add(a.pitchValue[1], 1);
      Add(a.pitchValue[5], 1);
      break;
    case 2:
      Add(a.pitchValue[4], 2);
      break;
  }

  const int e = ConditionShift(p);
  Add(a.control, e);
  Add(a.pitchPower, e);
  addToSpeedAndValues(e);

  // Only speed and the pitch values are scaled; control and pitch power keep their points.
  const int x = ExperienceFactor(m, Match_BattingSide(m), p);
  a.speed = static_cast<std::int8_t>(ScaleByExperience(a.speed, x));
  for (auto& v : a.pitchValue) v = static_cast<std::int8_t>(ScaleByExperience(v, x));

  // Taken off after the scaling, so level 3 costs three full points whatever the experience
  // factor.
  Add(a.control, -level);
  Add(a.pitchPower, -level);
  addToSpeedAndValues(-level);

  const bool runnerOn = Match_AnyRunnerOnBase(m);
  // One slot of skill 3 cancels this loss, one of skill 4 doubles it.
  if (runnerOn) Add(a.control, -1);

  for (int j = 0; j < 5; ++j) {
    switch (Siai_GetSkillSlot(p, j)) {
      case 1: Add(a.pitchPower, 1); break;
      case 3: if (runnerOn) Add(a.control, 1); break;
      case 4: if (runnerOn) Add(a.control, -1); break;
      // A slow starter: up to 35 pitches the quotient is 0 or 1 and he loses 2, from the 36th on
      // he gains 1.
      case 5: addToSpeedAndValues(thrown / 18 <= 1 ? -2 : 1); break;
      default: break;
    }
  }
  for (int j = 0; j < 5; ++j)
    if (Siai_GetSkillSlot(catcher, j) == 22) Add(a.control, 1);

  if (perAtBat == 1) {
    // Cleared before the new draw so that the mark of an earlier batter does not linger.
    a.pitcherWord &= ~kTopForm;
    // Nerve counts half here, while the batter's streak uses his in full.
    if (HotStreakDraw(p.nerve / 2)) {
      Add(a.control, 2);
      Add(a.pitchPower, 1);
      Add(a.speed, 1);
      for (int k = 0; k < 6; ++k) Add(a.pitchValue[k], Rand_Range(0, 2));
      Add(a.pitchValue[6], 1);
      a.pitcherWord |= kTopForm;
      // Mirrored into the defence word, where Siai_EvalBatter drops it for the next batter.
      a.defenceWord |= kTopForm;
    }
  }

  if (Match_LateAndClose(m)) {
    Add(a.control, a.fieldingSupport);
    Add(a.pitchPower, a.fieldingSupport);
  }

  // Keeps the draw ranges built from these ratings from going negative, for instance after fatigue
  // level 5 on a control of 3.
  ClampAtZero(a.control);
  ClampAtZero(a.pitchPower);
  for (auto& v : a.pitchValue) ClampAtZero(v);

  // Pitching style shapes the preference weights.
  auto& w = a.pitchWeight;
  // Styles 1 to 3 favour the same pitches as 4 to 6 but also halve the weight of type 6. The loop
  // after the switch has the last word: it removes even a bonus of 7 when the pitcher's value for
  // that ball is 0.
  switch (p.pitch_repertoire) {
    case 0:
      for (int k = 0; k < 6; ++k) w[k] = static_cast<std::int8_t>(std::max(w[k] - 2, 0));
      Add(w[6], 7);
      break;
    case 1:
      w[6] = static_cast<std::int8_t>(w[6] / 2);
      Add(w[0], 7);
      Add(w[5], 7);
      break;
    case 2:
      w[6] = static_cast<std::int8_t>(w[6] / 2);
      Add(w[1], 7);
      Add(w[4], 7);
      break;
    case 3:
      w[6] = static_cast<std::int8_t>(w[6] / 2);
      Add(w[3], 7);
      break;
    case 4:
      Add(w[0], 7);
      Add(w[5], 7);
      break;
    case 5:
      Add(w[1], 7);
      Add(w[4], 7);
      break;
    case 6:
      Add(w[3], 7);
      break;
    default:
      break;
  }
  // A breaking ball outside the repertoire is never preferred.
  for (int k = 0; k < 6; ++k)
    if (p.breaking[k] == 0) w[k] = 0;
}

// Prepares a whole plate appearance: clears the orders, rates the batter, draws his swing pattern,
// then rates the pitcher afresh with the hot-streak draw. Siai_SetupSides must have run for this
// half-inning, as the player pointers and fielder table are read here.
void Siai_EvalBatter(MatchContext& m, int player) {
  assert(Match_RandIsCurrent(m));
  AtBatWork& a = m.atBat;
  m.buntAttempt = 0;
  a.offenceWord = 0;
  // Of the defence orders only the pitcher change outlives the previous batter.
  a.defenceWord &= kDefPitcherChange;

  // Read from the side even when a player is passed in, and used again below for the batting-order
  // test.
  const int slot = m.side[Match_BattingSide(m)].battingSlot;
  const int index = player == -1 ? m.actors[kActorFirstBatter + slot].playerIndex : player;
  a.batter = static_cast<std::int8_t>(index);
  const PlayerRecord& b = BattingPlayer(m, index);
  const PlayerRecord& pitcher = FielderPlayer(m, 1);

  const int x = ExperienceFactor(m, Match_FieldingSide(m), b);
  // The only batter rating that is scaled. Power 14 gives 15 * 0.4 = 6, and a factor of 16 makes
  // it 5.
  a.power = static_cast<std::int8_t>(ScaleByExperience(static_cast<int>((b.power + 1) * 0.4), x));
  a.contact = static_cast<std::int8_t>(HalvedUp(b.contact));
  a.eye = static_cast<std::int8_t>(HalvedUp(b.eye));
  a.bunt = static_cast<std::int8_t>(HalvedUp(b.bunt));

  // The more experienced side of the duel sits on what the pitcher's style
  // throws most.
  const int style = pitcher.pitch_repertoire;
  // A style above 6 leaves the aim as it was.
  if (style <= 6) {
    const bool breakingStyle = style >= 1 && style <= 3;
    // On equal experience the batter counts as the less experienced and gets the opposite aim.
    // HittingContact then makes contact easier or harder by an eighth.
    if (b.experience > pitcher.experience) {
      a.aim = breakingStyle ? 1 : 0;
    } else {
      a.aim = breakingStyle ? 0 : 1;
    }
  }

  const int e = ConditionShift(b);
  Add(a.power, e);
  Add(a.contact, e);
  Add(a.eye, e);
  Add(a.bunt, e);

  if (Match_RunDifference(m) < 20 && Match_RunnerInScoringPosition(m)) {
    const int k = b.clutch / 60 + SkillCount(b, 16) - SkillCount(b, 17);
    // A step of 2 is neutral, so the change runs from -3 to +3; clutch 180 without either skill
    // gives +1.
    if (k >= -1 && k <= 5) {
      Add(a.contact, k - 2);
      Add(a.eye, k - 2);
    }
  }

  const int stance = Stance(b);
  if (stance == 6) {
    // Stance 6 takes the side opposite the pitcher's throwing arm. Its low bit is 0, so it also
    // escapes the left-against-left loss below.
    a.battingSide = ThrowsLeft(pitcher) ? 0 : 1;
  } else {
    a.battingSide = static_cast<std::int8_t>(stance & 1);
  }
  if (ThrowsLeft(pitcher)) {
    if (stance & 1) {
      Add(a.contact, -1);
      Add(a.eye, -1);
    }
    const int lefty = SkillCount(b, 14);
    // Skill 14 counts against any left-handed pitcher, whichever side the batter stands on.
    Add(a.contact, lefty);
    Add(a.eye, lefty);
  }
  Add(a.bunt, 2 * SkillCount(b, 15));
  // Each pair of stances is the right- and left-handed form of one style, trading eye for power or
  // power for contact.
  if (stance == 2 || stance == 3) {
    Add(a.eye, -2);
    Add(a.power, 2);
  } else if (stance == 4 || stance == 5) {
    Add(a.power, -2);
    Add(a.contact, 2);
  }
  // The pitcher's skill 25 works only against these places in the order, one point of power per
  // slot and not below 0.
  if (slot == 0 || slot == 2 || slot == 3 || slot == 4)
    for (int n = SkillCount(pitcher, 25); n > 0; --n) LowerToZero(a.power);

  if (Match_LateAndClose(m)) {
    Add(a.contact, a.battingSupport);
    Add(a.eye, a.battingSupport);
  }
  ClampAtZero(a.power);
  ClampAtZero(a.contact);
  ClampAtZero(a.eye);
  ClampAtZero(a.bunt);

  a.typeUseMask = 0;
  a.pitchBit = 1;
  // One random bit per pitch: a clear bit lets the pitch go by without judging it, unless an order
  // or two strikes set it.
  a.swingPattern = static_cast<std::uint16_t>(Rand_Range(0, 65535));

  // Has to come before the next step, because it rebuilds control from the pitcher's record and
  // would undo the reduction by the batter's skill 25.
  Siai_EvalPlayers(m, m.actors[kActorPitcher].playerIndex, 1);
  for (int n = SkillCount(b, 25); n > 0; --n) LowerToZero(a.control);

  a.batterWord &= ~kTopForm;
  // Follows the clamp, so the bonus adds to a rating of at least 0. Its draws come after the
  // pitcher's, an order the shared sequence depends on.
  if (HotStreakDraw(b.nerve)) {
    Add(a.power, Rand_Range(1, 2));
    Add(a.contact, Rand_Range(1, 2));
    Add(a.eye, Rand_Range(1, 2));
    Add(a.bunt, Rand_Range(1, 2));
    a.batterWord |= kTopForm;
    a.offenceWord |= kTopForm;
  }
  for (auto& c : a.typeCount) c = 0;
}
