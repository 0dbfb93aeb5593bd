// The runners' starts at a play start: run for the next base, hold, return,
// or a steal start whose jump depends on the runner's speed, the catcher's
// arm, the pitch speed and two draws; the lead-off and return of a play
// from the pitcher's hand; the helpers that send a runner to a base and the
// counts over the runner slots.
#include <cassert>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"

using field::Trunc32;

// Both parts grow with the index, so a higher index puts the runner's starting point further from
// the fixed corner used in Runner_StartSteal. That function clamps its index to this table before
// reading it.
const FieldPoint16 kStealLeadOffsets[kStealLeadEntries] = {
    {62, 67},  {63, 68},  {64, 69},  {65, 70},  {66, 71},  {67, 72},  {68, 73},  {69, 75},  {70, 76},  {72, 77},
    {73, 79},  {74, 80},  {76, 82},  {77, 84},  {79, 85},  {80, 87},  {82, 89},  {84, 91},  {86, 93},  {88, 95},
    {90, 97},  {92, 99},  {94, 101}, {96, 104}, {99, 107}, {101, 109}, {103, 112}, {106, 115}, {109, 118}, {113, 122}};

// The row is the base being left (0 for first, 1 for second) and the column the runner's running
// ability, 0 to 15. A steal of home doesn't read it.
const std::uint8_t kStealJumpIndex[2][16] = {
    {17, 16, 14, 14, 12, 12, 9, 22, 22, 20, 19, 19, 18, 17, 17, 16},
    {17, 16, 15, 13, 13, 12, 11, 23, 22, 21, 20, 20, 19, 19, 18, 17},
};

namespace {

constexpr int kRunnerStartsHome = 4;

RunnerSlot& Slot(MatchContext& m, int slot) {
  assert(slot >= 0 && slot < 4);
  return m.runners[slot];
}

// The slot must hold a runner: an actor of -1, which Counts takes as no runner, trips the
// assertion.
MatchActor& RunnerOf(MatchContext& m, int slot) {
  const int a = Slot(m, slot).actor;
  assert(a >= 0 && a < kActorCount);
  return m.actors[a];
}

void MoveBetween(MatchActor& a, FieldPoint16 from, FieldPoint16 to) { Actor_SetMove(a, from.x, from.y, to.x, to.y); }

void RunnerStartsMoveToBase(MatchActor& a, int base) {
  const FieldPoint16 p = Field_BasePoint(base);
  Actor_SetMove(a, Trunc32(a.x), Trunc32(a.y), p.x, p.y);
}

// A player's ability byte, or 0 when the side's records are not there.
int RunningOf(const MatchContext& m, int side, int player) {
  const PlayerRecord* players = m.side[side].players;
  return players != nullptr && player >= 0 && player < TEAM_PLAYERS ? players[player].running : 0;
}

// A missing record reads as arm 0, which gives a steal the largest arm term, 3 * 15 = 45.
int ArmOf(const MatchContext& m, int side, int player) {
  const PlayerRecord* players = m.side[side].players;
  return players != nullptr && player >= 0 && player < TEAM_PLAYERS ? players[player].arm : 0;
}

// The batting side's player in a runner slot has the skill in one of his
// six slots.
bool RunnerHasSkill(const MatchContext& m, int slot, int skill) {
  const int actor = m.runners[slot].actor;
  const PlayerRecord* players = m.side[Match_BattingSide(m)].players;
  if (actor < 0 || actor >= kActorCount || players == nullptr) return false;
  const int player = m.actors[actor].playerIndex;
  if (player >= TEAM_PLAYERS) return false;
  for (int j = 0; j < 6; ++j)
    if (players[player].skills[static_cast<std::size_t>(j)] == skill) return true;
  return false;
}

// A point of the pre-computed path; indices outside the written entries
// are brought to the nearest one, and an empty path gives the ball's start.
FieldPoint16 PathPoint(const MatchContext& m, int index) {
  const int count = m.field.paths.count;
  if (count <= 0) {
    const MatchActor& ball = m.actors[kActorBall];
    return {field::Trunc16(ball.startX), field::Trunc16(ball.startY)};
  }
  // Runner_StartOnBattedBall may ask for the entry before the meeting point, so a meeting index of
  // 0 arrives here as -1 and becomes 0.
  if (index < 0) index = 0;
  if (index >= count) index = count - 1;
  const BallPathEntry& e = m.field.paths.path[static_cast<std::size_t>(index)];
  return {e.x, e.y};
}

double DistanceTo(FieldPoint16 a, FieldPoint16 b) { return Field_Distance(a.x, a.y, b.x, b.y); }

// The runner on base b (1..3) runs for the next base.
void RunForNextBase(MatchContext& m, int b, int steps) {
  // The runner ends up already some steps along the base line, so a caller that then sends him
  // back starts his return from there.
  RunnerSlot& r = Slot(m, b);
  MatchActor& a = RunnerOf(m, b);
  a.timer = 0;
  MoveBetween(a, Field_BasePoint(b), Field_BasePoint(b + 1));
  r.base = static_cast<std::int8_t>(b);
  r.target = static_cast<std::int8_t>(b + 1);
  a.state = kStateWalkIn;
  Actor_SetAction(m, r.actor, kActionRunnerRun);
  Runner_Advance(m, b, steps);
}

// The runner on base b stands on it (another runner was sent).
void StandOnBase(MatchContext& m, int b) {
  RunnerSlot& r = Slot(m, b);
  MatchActor& a = RunnerOf(m, b);
  a.timer = 0;
  MoveBetween(a, Field_BasePoint(b), Field_BasePoint(b + 1));
  r.base = static_cast<std::int8_t>(b);
  // With the target equal to his own base and holding set, Runner_CountRunning leaves him out
  // while Runner_CountBaseRunners still counts him.
  r.target = static_cast<std::int8_t>(b);
  r.holding = 1;
  a.state = kStateHold;
  Actor_SetAction(m, r.actor, kActionRunnerStop);
}

}  // namespace

FieldPoint16 Field_BasePoint(int base) {
  // Base 4 is home. Other numbers outside 1 to 4 give (0, 0), which callers can't tell from a real
  // point.
  if (base >= 1 && base <= 4) return kBasePositions[base];
  return {0, 0};
}

// The move must be set beforehand, as the steps follow it. Each step uses the whole part of the
// base speed, and n of 0 or less does nothing.
void Runner_Advance(MatchContext& m, int slot, int n) {
  MatchActor& a = RunnerOf(m, slot);
  for (int i = 0; i < n; ++i) Actor_Step(a, a.x, a.y, a.z, Trunc32(a.baseSpeed));
}

void Runner_ReturnToBase(MatchContext& m, int slot, int base) {
  RunnerSlot& r = Slot(m, slot);
  MatchActor& a = RunnerOf(m, slot);
  a.timer = 0;
  RunnerStartsMoveToBase(a, base);
  r.base = static_cast<std::int8_t>(base);
  r.target = static_cast<std::int8_t>(base);
  a.state = kStateWalkToPosition;
  r.retouch = 1;
  Actor_SetAction(m, r.actor, kActionRunnerRun);
}

// Unlike Runner_ReturnToBase, this leaves the slot's base and the actor's timer as they were and
// changes only where he is heading.
void Runner_RunToBase(MatchContext& m, int slot, int base) {
  RunnerSlot& r = Slot(m, slot);
  MatchActor& a = RunnerOf(m, slot);
  RunnerStartsMoveToBase(a, base);
  Actor_SetAction(m, r.actor, kActionRunnerRun);
  r.target = static_cast<std::int8_t>(base);
  a.state = kStateWalkToPosition;
  r.retouch = 1;
}

// The slot picks the runner and b the base he leaves. From first or second, ability and two draws
// pick his starting point; from third he starts on the base and is moved on by a number of steps.
void Runner_StartSteal(MatchContext& m, int slot, int b) {
  assert(b >= 1 && b <= 3);
  RunnerSlot& r = Slot(m, slot);
  MatchActor& a = RunnerOf(m, slot);
  a.timer = 0;
  r.base = static_cast<std::int8_t>(b);
  r.target = static_cast<std::int8_t>(b + 1);
  a.state = kStateSteal;
  Actor_SetAction(m, r.actor, kActionRunnerRun);

  const int p = m.atBat.pitch.displaySpeed;
  if (b == 3) {
    MoveBetween(a, Field_BasePoint(3), Field_BasePoint(kRunnerStartsHome));
  } else {
    const int v = RunningOf(m, Match_BattingSide(m), a.playerIndex);
    const int arm = ArmOf(m, Match_FieldingSide(m), m.actors[kActorCatcher].playerIndex);
    // With abilities of 0 to 15 this runs from 0 to 90. The cut below makes a jump at its limit:
    // from first, 39 becomes -1 but 40 becomes 25.
    int h = 3 * v + 3 * (15 - arm);
    if (b == 1)
      h = h < 40 ? h - 40 : h - 15;
    else
      h = h < 50 ? h - 50 : h - 20;
    const int r1 = Rand_Range(0, 15);
    // Running 12, arm 10, from first: h = 36 + 15 = 51, less 15 is 36. With pitch speed 140 and r1
    // = 5, s = 36 + 145 - 140 - 5 = 36.
    int s = h + 145 - p - r1;
    if (s < 0) s = 0;
    int o = kStealJumpIndex[b - 1][v < 0 ? 0 : (v > 15 ? 15 : v)];
    const int r2 = Rand_Range(0, 100);
    // A draw below s keeps or lowers the index; otherwise it rises by at least 2. In the same
    // example the table gives 18, which stays on a draw below 36 and else becomes 18 + 12 - 10 + 2
    // = 22.
    if (r2 < s) {
      if (v < arm) o = o + v - arm - 2;
    } else if (v > arm) {
      o = o + v - arm + 2;
    } else {
      o = o + 2;
    }
    // The ability gap can leave the table at both ends: from first, running 6 against arm 15 gives
    // 9 + 6 - 15 - 2 = -2, and running 15 against arm 0 can give 16 + 15 + 2 = 33.
    if (o < 0) o = 0;
    if (o > kStealLeadEntries - 1) o = kStealLeadEntries - 1;
    const FieldPoint16 d = kStealLeadOffsets[o];
    if (b == 1)
      Actor_SetMove(a, 830 + d.x, 1091 + d.y, kBasePositions[2].x, kBasePositions[2].y);
    else
      Actor_SetMove(a, 627 + d.x, 1304 - d.y, kBasePositions[3].x, kBasePositions[3].y);
  }

  int n = (m.atBat.pitcherWord & kDefPitchOut) ? 22 : 27;
  // A slower pitch gives more steps: at 138, 12 / 5 adds 2. From 150 up nothing is added.
  n += (150 - p > 0 ? 150 - p : 0) / 5;
  if (RunnerHasSkill(m, slot, 34)) n += 3;
  n += Rand_Range(15, 25);
  if (slot == 3 && m.flow.missedBunt == 1) n += 5;
  const std::int8_t steps = static_cast<std::int8_t>(n);
  // Only the steal of home walks these steps. From first and second the lead is already in the
  // starting point, so one step at speed 0 is made.
  if (b == 3) {
    for (int i = 0; i < steps; ++i) Actor_Step(a, a.x, a.y, a.z, Trunc32(a.baseSpeed));
  } else {
    Actor_Step(a, a.x, a.y, a.z, 0);
  }
}

// The random state must be current because a steal start draws from it. Runners are first sent
// ahead, then turned back where the ball may be caught or fielded close in.
void Runner_StartOnBattedBall(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  const SignState& signs = m.signs;
  const FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  // One runner ordered to go or committed makes those without such an order stand on their bases.
  bool g = false;
  for (std::uint8_t o : signs.runnerOrder)
    if (o == kRunnerGo || o == kRunnerCommitted) g = true;
  const bool onTheFly = play.meetBounceCount == 0;
  const bool twoOut = m.score.outs == 2;

  if (onTheFly && live.chosenFielder > 6)
    for (int s = 3; s >= 1; --s) m.runners[s].tagUpPhase = 1;

  for (int b = 1; b <= 3; ++b) {
    if (!Match_RunnerOn(m, b)) continue;
    const std::uint8_t order = signs.runnerOrder[b - 1];
    if (order == kRunnerFree || order == kRunnerHold) {
      if (g) {
        StandOnBase(m, b);
        continue;
      }
      // These steps come before any turning back. With two out the runner simply keeps going.
      RunForNextBase(m, b, b == 2 ? 37 : 15);
      if (twoOut) continue;
      if (b == 1) {
        if (onTheFly) Runner_RunToBase(m, 1, 1);
      } else if (b == 2) {
        if (onTheFly || live.firstContactFoul == 1) {
          if (DistanceTo(PathPoint(m, live.meetEntryIndex), Field_BasePoint(3)) > 450) live.extraBase[3] = 1;
          Runner_RunToBase(m, 2, 2);
        } else {
          const FieldPoint16 catcher = m.field.fielderPositions[2];
          // On a fair bouncing ball the runner from second goes back only when the path point just
          // before the meeting is within 400 of the catcher's position.
          if (DistanceTo(PathPoint(m, live.meetEntryIndex - 1), catcher) < 400) Runner_RunToBase(m, 2, 2);
        }
      } else if (onTheFly) {
        if (DistanceTo(PathPoint(m, live.meetEntryIndex), Field_BasePoint(kRunnerStartsHome)) > 450)
          live.extraBase[4] = 1;
        Runner_RunToBase(m, 3, 3);
      }
    } else if (order == kRunnerCommitted) {
      Runner_ReturnToBase(m, b, b);
    } else {
      Runner_StartSteal(m, b, b);
    }
  }
}

// The lead must be walked before the return is set, since the return starts from where the runner
// then stands.
void Runner_LeadAndReturn(MatchContext& m) {
  for (int s = 1; s <= 3; ++s) {
    if (!Match_RunnerOn(m, s)) continue;
    MatchActor& a = RunnerOf(m, s);
    a.timer = 0;
    MoveBetween(a, Field_BasePoint(s), Field_BasePoint(s + 1));
    const std::uint8_t order = m.signs.runnerOrder[s - 1];
    int n = 20;
    // A repeated lead is the shortest and outranks the orders: 10 steps, against 15 for a runner
    // ordered to go or committed and 20 otherwise.
    if (m.flow.leadCounter == 1)
      n = 10;
    else if (order == kRunnerGo || order == kRunnerCommitted)
      n = 15;
    Runner_Advance(m, s, n);
    Runner_ReturnToBase(m, s, s);
  }
  // Set after the loop, so that all runners of this call are judged by the same earlier value.
  m.flow.leadCounter = 1;
}

namespace {

// A runner holding his base still counts here; a target of 0 or 5 rules him out, while 4, home,
// does not.
bool Counts(const RunnerSlot& r) { return r.actor != -1 && r.out != 1 && r.target != 0 && r.target != 5; }

}  // namespace

// Slot 0 is included here, unlike in Runner_CountBaseRunners.
std::uint8_t Runner_CountRunning(const MatchContext& m) {
  std::uint8_t n = 0;
  for (const RunnerSlot& r : m.runners)
    if (Counts(r) && r.holding != 1) ++n;
  return n;
}

std::uint8_t Runner_CountBaseRunners(const MatchContext& m) {
  std::uint8_t n = 0;
  for (int s = 1; s <= 3; ++s)
    if (Counts(m.runners[s])) ++n;
  return n;
}

// The search goes down from slot 3. A result of 0 means either slot 0 or no counting runner, so a
// caller who needs the difference must check the slot itself.
std::uint8_t Runner_LeadRunnerSlot(const MatchContext& m) {
  for (int s = 3; s >= 0; --s)
    if (Counts(m.runners[s])) return static_cast<std::uint8_t>(s);
  return 0;
}
