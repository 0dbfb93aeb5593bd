/*
 * Unpacks and repacks the tendency fields of a director record and raises them according to the
 * orders given on a pitch. One table tells where each field lies, and reads and writes both go
 * through it, so the learning code never handles bits itself. Learning picks the directors whose
 * sides have a human manager, turns the order bits in m.atBat into raises and then caps the fields
 * at 100. It has to run while those order words still describe the pitch, because the next
 * decision overwrites them.
 */
#include "match/manager/tendencies.h"

#include "match/atbat/atbat_internal.h"

using namespace atbat;

namespace {

struct TendencyField {
  int word;  // -1 the policy word (+52), 0..4 the tendency words (+56 .. +72)
  unsigned lo;
  unsigned width;
};

// Indexed by DirectorTendency, so the rows must stay in the order of the enum. TEND_BUNT is 3 and
// therefore lies in bits 7 to 13 of tendencies[0]. Seven bits hold up to 127, which leaves room
// for a raise of 10 on a capped 100.
constexpr TendencyField kFields[TEND_COUNT] = {
    {-1, 18, 7}, {-1, 25, 7},                           // +52
    {0, 0, 7},   {0, 7, 7},  {0, 14, 7}, {0, 21, 11},  // +56
    {1, 0, 7},   {1, 7, 7},  {1, 14, 7}, {1, 21, 11},  // +60
    {2, 0, 7},   {2, 7, 7},  {2, 14, 7}, {2, 21, 11},  // +64
    {3, 0, 7},   {3, 7, 7},  {3, 14, 7}, {3, 21, 11},  // +68
    {4, 0, 7},   {4, 7, 7},  {4, 14, 7}, {4, 21, 11},  // +72
};

U32 Word(const DirectorRecord& d, int word) {
  return word < 0 ? d.policy : d.tendencies[static_cast<std::size_t>(word)];
}

void SetWord(DirectorRecord& d, int word, U32 value) {
  if (word < 0) {
    d.policy = value;
  } else {
    d.tendencies[word] = value;
  }
}

// Adds to a field modulo its width.
void Raise(DirectorRecord& d, DirectorTendency t, int amount) {
  Director_SetTendency(d, t, Director_Tendency(d, t) + static_cast<unsigned>(amount));
}

// Goes over every field, not just the raised ones, so one raised order is enough to bring the
// whole record within 100.
void CapAll(DirectorRecord& d) {
  for (int t = 0; t < TEND_COUNT; ++t)
    if (Director_Tendency(d, static_cast<DirectorTendency>(t)) > 100)
      Director_SetTendency(d, static_cast<DirectorTendency>(t), 100);
}

// Running value of the runner in a RunnerOrderWord slot.
int RunnerRunning(const MatchContext& m, int slot) {
  // The slot must be occupied: an occupant of -1 would index before the actors. Callers check the
  // result of LastOccupied first.
  const int actor = m.atBat.runnerOrders[slot].occupant;
  return BattingPlayer(m, m.actors[actor].playerIndex).running;
}

// Highest occupied RunnerOrderWord among slots from..3, -1 when none.
int LastOccupied(const MatchContext& m, int from) {
  // A later hit overwrites an earlier one, so runners in slots 1 and 3 give 3. Starting from 1
  // leaves slot 0 out.
  int last = -1;
  for (int s = from; s < 4; ++s)
    if (m.atBat.runnerOrders[s].occupant != -1) last = s;
  return last;
}

// Conditions count as 0 or 1 and add to a base amount, so an order given in a less usual situation
// teaches more. A hit-and-run adds 2, or 6 when all four conditions hold.
void LearnOffence(MatchContext& m, DirectorRecord& d) {
  const AtBatWork& a = m.atBat;
  const std::int32_t w = a.offenceWord;
  const int strikes = m.score.strikes;
  const int balls = m.score.balls;
  const int lead = LastOccupied(m, 1);
  const bool leadOnSecond = lead == 2;
  const bool leadSlow = lead != -1 && RunnerRunning(m, lead) < 7;
  const bool catcherArm = FielderPlayer(m, 2).arm > 6;

  // A take at one ball and one strike adds 2, at two balls and one strike only 1.
  if (w & kOrderTake) Raise(d, TEND_TAKE, 1 + (strikes >= balls));
  if (w & kOrderBunt)
    Raise(d, TEND_BUNT_RECORD,
          2 + (strikes == 2) + (m.score.outs == 1 || m.score.outs == 2) + leadOnSecond + (Match_RunDifference(m) > 2));
  if (w & kOrderHitAndRun) Raise(d, TEND_HIT_AND_RUN, 2 + leadOnSecond + leadSlow + (a.eye < 4) + catcherArm);
  if (w & kOrderSlash) Raise(d, TEND_BUNT, 5);
  if (w & kOrderSqueeze)
    Raise(d, TEND_SQUEEZE, 3 + 2 * (strikes == 1 || strikes == 2) + 2 * (balls > strikes));
  if (w & kOrderAimRight) Raise(d, TEND_AIM_RIGHT, 2 + (a.contact + a.eye > 9));
  if (w & kOrderContactSwing) Raise(d, TEND_CONTACT_SWING, 2);
  if (w & kOrderPowerSwing) Raise(d, TEND_POWER_SWING, 2);
  if (w & kOrderSitStraight) Raise(d, TEND_SIT_STRAIGHT, 2);
  if (w & kOrderSitBreaking) Raise(d, TEND_SIT_BREAKING, 2);
  if (w & kOrderSteal) {
    const int last = LastOccupied(m, 0);
    Raise(d, TEND_SIT_BREAKING,
          2 + (last == 2) + (last != -1 && RunnerRunning(m, last) < 7) + catcherArm);
  }
  if (w & kOrderPinchHitter) Raise(d, TEND_PINCH_HITTER, 10);
  if (w & kOrderPinchRunner) Raise(d, TEND_PINCH_RUNNER, 10);
  CapAll(d);
}

void LearnDefence(MatchContext& m, DirectorRecord& d) {
  const AtBatWork& a = m.atBat;
  const std::int32_t w = a.defenceWord;
  if (w & kDefPitchOut) Raise(d, TEND_PITCH_OUT, 1 + (m.score.balls >= m.score.strikes));
  if (w & kDefIntentionalWalk) Raise(d, TEND_WALK, 4);
  if (w & kDefStealAlert) {
    int inc = 1 + (a.contact + a.eye > 10);
    const int last = LastOccupied(m, 0);
    if (last >= 1) inc += (last == 2) + (RunnerRunning(m, last) < 7);
    Raise(d, TEND_STEAL_ALERT, inc);
  }
  if (w & kDefLongHitGuard) Raise(d, TEND_LONG_HIT_ALERT, 5);
  if (w & kDefManyStraight) Raise(d, TEND_MANY_STRAIGHT, 2);
  if (w & kDefManyBreaking) Raise(d, TEND_MANY_BREAKING, 2);
  // Several shifts ordered on the same pitch still add 1 together.
  if (w & (kDefRightShift | kDefLeftShift | kDefInfieldIn | kDefInfieldBack | kDefOutfieldIn | kDefOutfieldBack))
    Raise(d, TEND_SHIFT, 1);
  if (w & kDefPitcherChange) Raise(d, TEND_PITCHER_CHANGE, 2 * (6 - a.fatigue));
  CapAll(d);
}

}  // namespace

unsigned Director_Tendency(const DirectorRecord& d, DirectorTendency t) {
  const TendencyField& f = kFields[t];
  return static_cast<unsigned>(Bits_Get(Word(d, f.word), f.lo, f.width));
}

void Director_SetTendency(DirectorRecord& d, DirectorTendency t, unsigned value) {
  const TendencyField& f = kFields[t];
  SetWord(d, f.word, Bits_With(Word(d, f.word), f.lo, f.width, value));
}

// The subtraction is unsigned and the result is cut to the field: in a field of seven bits 30
// becomes 20.
void Siai_ResetDirectorMatchFields(DirectorRecord& director) {
  for (int t = 0; t < TEND_COUNT; ++t) {
    const auto field = static_cast<DirectorTendency>(t);
    Director_SetTendency(director, field, Director_Tendency(director, field) - 10u);
  }
}

void Siai_LearnOrderTendencies(MatchContext& m) {
  const bool internet = m.setup.kind == kMatchKindInternet;
  const int bat = Match_BattingSide(m);
  const int fld = Match_FieldingSide(m);
  // The director of a computer side keeps his values, so the computer does not learn from its own
  // orders.
  if (internet || m.userSide[bat] != 0) LearnOffence(m, *m.atBat.battingDirector);
  if (internet || m.userSide[fld] != 0) LearnDefence(m, *m.atBat.fieldingDirector);
}
