// The defence before a play: the fielding positions from the shift and
// depth orders, the fielder who goes for a batted ball (scanning the ball's
// pre-computed path for the first point someone reaches in time), the base
// coverers, the outfield back-ups and the cut-off man; and the set-ups of
// the plays that start with the ball in the catcher's or pitcher's hand.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/field/field.h"
#include "match/field/field_internal.h"
#include "match/field/play.h"
#include "match/field/running.h"

using field::Trunc32;
using field::Trunc8;

namespace {

constexpr int kFirst = 1, kSecond = 2, kThird = 3, kDefenceSetupHome = 4;
constexpr double kFenceCatchDistance = 1130;

FieldPoint16 TableEntry(const MatchContext& m, int k) { return m.field.fielderPositions[static_cast<std::size_t>(k)]; }

// Where a fielder is put at his position: the pitcher 32 units lower.
FieldPoint16 PlacedEntry(const MatchContext& m, int k) {
  FieldPoint16 p = TableEntry(m, k);
  if (k == kActorPitcher) p.y = static_cast<std::int16_t>(p.y + kPitcherOffsetY);
  return p;
}

void Place(MatchContext& m, int k, std::int16_t timer) {
  MatchActor& a = m.actors[k];
  const FieldPoint16 p = PlacedEntry(m, k);
  Actor_SetMove(a, p.x, p.y, p.x, p.y);
  a.timer = timer;
  a.state = kStateStand;
  Actor_SetAction(m, k, kActionStand);
}

void StartRun(MatchContext& m, int k, double fromX, double fromY, double toX, double toY) {
  MatchActor& a = m.actors[k];
  Actor_SetMove(a, fromX, fromY, toX, toY);
  a.state = kStateRun;
  Actor_SetAction(m, k, kActionRun);
}

void RunFromEntry(MatchContext& m, int k, int x, int y) {
  const FieldPoint16 e = TableEntry(m, k);
  StartRun(m, k, e.x, e.y, x, y);
}

void RunFromHere(MatchContext& m, int k, int x, int y) {
  const MatchActor& a = m.actors[k];
  StartRun(m, k, a.x, a.y, x, y);
}

// The nearest of the candidate fielders to (x, y) by where they stand
// (truncated); on equal distances the lower number. 0 when none.
int Nearest(MatchContext& m, std::initializer_list<int> candidates, int x, int y, const bool* eligible = nullptr) {
  Actor_ClearDistanceList(m);
  int n = 0;
  for (int k : candidates) {
    if (eligible != nullptr && !eligible[k]) continue;
    const MatchActor& a = m.actors[k];
    Actor_DistanceToPoint(m, k, n++, Trunc32(a.x), Trunc32(a.y), x, y);
  }
  if (n == 0) return 0;
  return Actor_SortFirstByDistance(m, n);
}

int NearestOfNine(MatchContext& m, int x, int y, const bool* eligible = nullptr) {
  return Nearest(m, {1, 2, 3, 4, 5, 6, 7, 8, 9}, x, y, eligible);
}

// NearestOfNine without the nearest-actor list: the list's first entry after
// the sort is the first fielder entered with the smallest distance, and the
// square roots of distinct whole sums of squares are distinct and in the
// same order, so the sums decide. The call is remembered so that the list
// can be written once as the last call would have left it.
struct NearestCall {
  bool made = false;
  int x = 0, y = 0, n = 0;
  int id[9] = {}, px[9] = {}, py[9] = {};
};

int NearestOfNineBySums(const MatchContext& m, int x, int y, const bool* eligible, NearestCall& call) {
  call.made = true;
  call.x = x;
  call.y = y;
  call.n = 0;
  int best = 0;
  std::int32_t bestSum = 0;
  for (int k = 1; k <= 9; ++k) {
    if (eligible != nullptr && !eligible[k]) continue;
    const MatchActor& a = m.actors[k];
    const int ax = Trunc32(a.x), ay = Trunc32(a.y);
    call.id[call.n] = k;
    call.px[call.n] = ax;
    call.py[call.n] = ay;
    ++call.n;
    const std::int16_t dx = static_cast<std::int16_t>(std::abs(ax - x));
    const std::int16_t dy = static_cast<std::int16_t>(std::abs(ay - y));
    const std::int32_t sum = static_cast<std::int32_t>(dx) * dx + static_cast<std::int32_t>(dy) * dy;
    if (best == 0 || sum < bestSum) {
      best = k;
      bestSum = sum;
    }
  }
  return best;
}

// The nearest-actor list as the remembered call leaves it.
void WriteNearestList(MatchContext& m, const NearestCall& call) {
  Actor_ClearDistanceList(m);
  for (int i = 0; i < call.n; ++i) Actor_DistanceToPoint(m, call.id[i], i, call.px[i], call.py[i], call.x, call.y);
  if (call.n > 0) Actor_SortFirstByDistance(m, call.n);
}

// A lower bound of the frames that fielder `a`, sent running from `from` to
// (x, y), counts to his target (Actor_SetMove, then
// Actor_CountFramesToTarget): the move has trunc(d + 0.9999) unit steps, the
// count is past them only after that many plus one sub-steps (a sub-step
// takes one unit step at most), and a frame takes Trunc8(speed) sub-steps.
std::int64_t LeastFramesToRun(const MatchActor& a, FieldPoint16 from, int x, int y) {
  const int n = Trunc8(a.speed);
  if (n < 1) return kFramesNever;
  const double adx = std::fabs(x - static_cast<double>(from.x));
  const double ady = std::fabs(y - static_cast<double>(from.y));
  const double d = std::sqrt(adx * adx + ady * ady);
  const std::int64_t need = static_cast<std::int64_t>(std::trunc(d + 0.9999)) + 1;
  const std::int64_t frames = need / n;
  return frames < kFramesNever ? frames : kFramesNever;
}

// E(k, B): frames of a copy of fielder k running from his table entry to
// base B, plus his timer and 5.
std::int32_t CoverEstimate(const MatchContext& m, int k, int base) {
  MatchActor copy = m.actors[k];
  const FieldPoint16 e = TableEntry(m, k);
  const FieldPoint16 b = Field_BasePoint(base);
  Actor_SetMove(copy, e.x, e.y, b.x, b.y);
  Actor_CountFramesToTarget(copy);
  return copy.framesToTarget + m.actors[k].timer + 5;
}

// The fielder not excluded with the smallest estimate for a base; ties go
// to the lower number.
int BestCoverer(const MatchContext& m, int base, std::initializer_list<int> excluded) {
  int best = 0;
  std::int32_t bestE = 0;
  for (int k = 1; k <= 9; ++k) {
    bool skip = false;
    for (int x : excluded)
      if (x == k) skip = true;
    if (skip) continue;
    const std::int32_t e = CoverEstimate(m, k, base);
    if (best == 0 || e < bestE) {
      best = k;
      bestE = e;
    }
  }
  return best;
}

bool RightSide(int dir) { return dir > 0 && dir < 180; }

bool Bunt(const MatchContext& m) { return (m.atBat.batterWord & (kOrderBunt | kOrderSqueeze)) != 0; }

int RunnersOn(const MatchContext& m) {
  int n = 0;
  for (int s = 1; s <= 3; ++s)
    if (Match_RunnerOn(m, s)) ++n;
  return n;
}

// The batter's side from the stance of the player due at the plate.
bool BatterBatsLeft(const MatchContext& m) {
  const MatchSide& side = m.side[Match_BattingSide(m)];
  if (side.players == nullptr || side.battingSlot < 0 || side.battingSlot > 8) return false;
  const int player = m.actors[kActorFirstBatter + side.battingSlot].playerIndex;
  if (player >= TEAM_PLAYERS) return false;
  return (Player_BattingForm(side.players[player]) & 1) != 0;
}

void SetPosition(MatchContext& m, int k, int angle, int distance) {
  FieldPoint16& p = m.field.fielderPositions[static_cast<std::size_t>(k)];
  Field_PolarToField(p.x, p.y, angle, distance);
}

// The lead runner of a hand-ball play: the highest slot whose runner
// steals or runs back to his base; -1 when there is none.
int LeadRunnerSlot(const MatchContext& m) {
  for (int s = 3; s >= 1; --s) {
    const int a = m.runners[s].actor;
    if (a < 0 || a >= kActorCount) continue;
    const std::uint8_t st = m.actors[a].state;
    if (st == kStateSteal || st == kStateWalkToPosition) return s;
  }
  return -1;
}

// Coverers and receiver of a play that starts with the ball in a fielder's
// hand; `lead` is the base the defence plays on (1..4; anything else picks
// no receiver, and the first-base coverer receives).
void HandBallCoverers(MatchContext& m, int lead) {
  LivePlayState& live = m.field.live;
  int receiver = 0;
  int covers[3] = {};
  const int bases[3] = {kFirst, kThird, kSecond};
  const int roles[3] = {1, 3, 2};
  for (int i = 0; i < 3; ++i) {
    const int k = BestCoverer(m, bases[i], {covers[0], covers[1]});
    covers[i] = k;
    const FieldPoint16 b = Field_BasePoint(bases[i]);
    StartRun(m, k, b.x + 3, b.y + 3, b.x, b.y);
    m.actors[k].coverRole = static_cast<std::uint8_t>(roles[i]);
    if (lead == bases[i]) receiver = k;
  }
  MatchActor& catcher = m.actors[kActorCatcher];
  const FieldPoint16 home = Field_BasePoint(kDefenceSetupHome);
  Actor_SetMove(catcher, catcher.x, catcher.y, home.x, home.y);
  catcher.state = kStateStand;
  Actor_SetAction(m, kActorCatcher, kActionStand);
  catcher.coverRole = 4;
  if (lead == kDefenceSetupHome) receiver = kActorCatcher;
  if (!Field_IsFielder(receiver)) receiver = covers[0];
  live.runnerPlayReceiver = static_cast<std::uint8_t>(receiver);
}

void HandBallFinish(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  play.thrownBall = 1;
  play.homeRun = 0;
  play.groundRuleFlag = 0;
  play.ballChaser = m.field.live.runnerPlayReceiver;
  if (const std::optional<int> receiver = Field_RunnerPlayReceiver(m); receiver && m.actors[*receiver].state == kStateRun)
    for (int i = 0; i < 10; ++i) Actor_DispatchState(m, *receiver);
}

void HandBallStart(MatchContext& m) {
  LivePlayState& live = m.field.live;
  Field_ComputeShiftPositions(m);
  Field_PlaceFieldersReady(m);
  live.chosenFielder = 2;
  live.interceptRechosen = 0;
  m.field.play.meetBounceCount = 1;
  live.runnersOnAtPlayStart = static_cast<std::uint8_t>(RunnersOn(m));
  m.field.play.outsBeforePlay = m.score.outs;
  Runner_SetUpSpeeds(m);
}

}  // namespace

void Field_ComputeShiftPositions(MatchContext& m) {
  const SignState& s = m.signs;
  const bool left = BatterBatsLeft(m);
  int c = left ? 3 : -3;
  if (s.shift == 1) c = 7;
  if (s.shift == 2) c = -7;
  int e = 0;
  if (s.outfieldDepth == 1) e = m.field.ground.outfieldInShift;
  if (s.outfieldDepth == 2) e = 60;
  const int d = m.field.ground.outfieldDepth + e - 32;
  SetPosition(m, 7, c + 332, d);
  SetPosition(m, 8, c, d);
  SetPosition(m, 9, c + 28, d);

  if (s.infieldDepth == 3) {
    SetPosition(m, 3, 43, 248);
    SetPosition(m, 4, 20, 388);
    SetPosition(m, 5, 322, 268);
    SetPosition(m, 6, 336, 398);
    return;
  }
  const int f = s.infieldDepth == 1 ? -50 : (s.infieldDepth == 2 ? 50 : 0);
  struct Row {
    int a3, d3, a4, d4, a5, d5, a6, d6;
  };
  static constexpr Row kRows[4] = {
      {43, 298, 13, 388, 322, 318, 343, 398},  // runners on, right-handed batter
      {38, 308, 18, 388, 321, 296, 348, 398},  // runners on, left-handed
      {38, 328, 18, 388, 322, 318, 343, 398},  // bases empty, right-handed
      {38, 308, 18, 388, 326, 298, 345, 403},  // bases empty, left-handed
  };
  const Row& r = kRows[(Match_AnyRunnerOnBase(m) ? 0 : 2) + (left ? 1 : 0)];
  SetPosition(m, 3, c + r.a3, f + r.d3);
  SetPosition(m, 4, c + r.a4, f + r.d4);
  SetPosition(m, 5, c + r.a5, f + r.d5);
  SetPosition(m, 6, c + r.a6, f + r.d6);
}

void Field_PlaceFieldersReady(MatchContext& m) {
  for (int k = 1; k <= 9; ++k) Place(m, k, 0);
}

void Field_PlaceFieldersDefault(MatchContext& m) {
  for (int k = 1; k <= 9; ++k) Place(m, k, m.actors[k].reaction);
}

void Field_PlaceBaseCoverers(MatchContext& m) {
  const int fielders[3] = {3, 6, 5};
  for (int i = 0; i < 3; ++i) {
    const int k = fielders[i];
    MatchActor& a = m.actors[k];
    const FieldPoint16 b = Field_BasePoint(i + 1);
    Actor_SetMove(a, b.x, b.y, b.x, b.y);
    a.timer = 0;
    a.state = kStateStand;
    Actor_SetAction(m, k, kActionStand);
  }
}

std::uint8_t Field_ChooseFieldingFielder(MatchContext& m) { return field::ChooseFieldingFielder(m, false); }

std::uint8_t field::ChooseFieldingFielder(MatchContext& m, bool plain) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  const BallPathTables& paths = m.field.paths;
  const bool bunt = Bunt(m);
  const int raise = bunt ? 5 : 10;
  MatchActor& pitcher = m.actors[kActorPitcher];
  pitcher.reaction = static_cast<std::int16_t>(pitcher.reaction + raise);
  const int la = play.battedLaunchAngle;
  const int count = paths.count < 0 ? 0 : (paths.count > kBallPathEntries ? kBallPathEntries : paths.count);

  // Placing a fielder who already stands where Place put him, with the timer
  // it gave him, changes nothing: each path point places again only the
  // fielders whose timer differs or who were moved since (the one sent
  // running to the point before, and the first baseman on a bunt). The
  // nearest fielder is found by the sums of squares, and the list written
  // once after the scan.
  //
  // A fielder to be placed again is first only put on his spot with his
  // timer, which is all the search for the nearest reads; the rest of the
  // placing waits until the nearest is known. When he is the nearest he is
  // sent running from his table entry at once, which overwrites everything
  // else the placing would have set, so his move is not set up twice.
  bool placed[10] = {};
  std::int16_t placedTimer[10] = {};
  bool pending[10] = {};
  const auto placeOnce = [&](int k, std::int16_t timer) {
    if (!plain && placed[k] && placedTimer[k] == timer) return;
    if (!plain) {
      MatchActor& a = m.actors[k];
      const FieldPoint16 p = PlacedEntry(m, k);
      a.x = p.x;
      a.y = p.y;
      a.timer = timer;
      pending[k] = true;
    } else {
      Place(m, k, timer);
    }
    placed[k] = true;
    placedTimer[k] = timer;
  };
  // The placings left waiting, done for every fielder but `runner`; the
  // timer is the one he holds now (a bunt changes the first baseman's).
  const auto finishPlacing = [&](int runner) {
    for (int k = 1; k <= 9; ++k) {
      if (!pending[k]) continue;
      pending[k] = false;
      if (k != runner) {
        Place(m, k, m.actors[k].timer);
      } else {
        // His standing action still restarts the running one's frames.
        Actor_SetAction(m, k, kActionStand);
      }
    }
  };

  NearestCall lastNearest;

  // A fielder sent running to a point that he cannot reach in time by any
  // of the point's tests is only turned and given his running action (all
  // that outlives his placing again at the next point looked at); his move
  // and frame count are set up only when no such point follows.
  int lightRunner = 0, lightX = 0, lightY = 0;
  const auto runLightly = [&](int k, int x, int y) {
    MatchActor& a = m.actors[k];
    const FieldPoint16 e = TableEntry(m, k);
    Actor_Face8(a, e.x, e.y, x, y);
    a.state = kStateRun;
    Actor_SetAction(m, k, kActionRun);
    placed[k] = false;
    lightRunner = k;
    lightX = x;
    lightY = y;
  };

  int chosen = 0;
  int e = 0;
  for (; e < count && chosen == 0; ++e) {
    live.meetEntryIndex = static_cast<std::int16_t>(e);
    const BallPathEntry& p = paths.path[static_cast<std::size_t>(e)];
    const int x = p.x, y = p.y, h = p.height;
    const std::int64_t t = p.time;
    const int b = p.bounceCount;

    if (h <= 24) {
      for (int k = 1; k <= 9; ++k) {
        const int extra = k == kActorCatcher ? 13 : 3;
        placeOnce(k, static_cast<std::int16_t>(m.actors[k].reaction + extra));
      }
      bool eligible[10] = {false, false, true, false, true, true, true, true, true, true};
      const MatchActor& p1 = m.actors[kActorPitcher];
      eligible[1] = Field_Distance(Trunc32(p1.x), Trunc32(p1.y), x, y) < 50;
      const MatchActor& p3 = m.actors[3];
      eligible[3] = bunt || Field_Distance(Trunc32(p3.x), Trunc32(p3.y), x, y) < 30;
      if (bunt) {
        const int timer = m.actors[3].reaction - 5;
        m.actors[3].timer = static_cast<std::int16_t>(timer < 0 ? 0 : timer);
        placed[3] = false;
      }
      eligible[2] = play.battedBallKind == 1;
      const int i = plain ? NearestOfNine(m, x, y, eligible) : NearestOfNineBySums(m, x, y, eligible, lastNearest);
      finishPlacing(Field_IsFielder(i) ? i : 0);
      lightRunner = 0;  // placed again or sent running anew
      if (!Field_IsFielder(i)) continue;
      MatchActor& a = m.actors[i];
      // Every test below needs t >= frames + timer or t >= frames +
      // reaction - 16 at least.
      if (!plain && t < LeastFramesToRun(a, TableEntry(m, i), x, y) + std::min<std::int64_t>(a.timer, a.reaction - 16)) {
        runLightly(i, x, y);
        continue;
      }
      RunFromEntry(m, i, x, y);
      placed[i] = false;
      Actor_CountFramesToTarget(a);
      const std::int64_t frames = a.framesToTarget;
      const std::int64_t reaction = a.reaction;
      if (t >= frames + a.timer) {
        chosen = i;
        break;
      }
      if (Field_IsBlockedAt(m, x, y)) continue;
      if (h <= 6 && b == 0 && la > 45 && la < 90 && a.lowCatch == 0) {
        if (frames + reaction - 5 <= t && t <= frames + reaction - 1) {
          const std::int16_t delay = static_cast<std::int16_t>(t - (reaction + 1));
          if (delay > reaction) {
            a.catchDelay = delay;
            a.lowCatch = 1;
            chosen = i;
            break;
          }
        }
        continue;
      }
      if (h <= 12 && b <= 1 && la < 45 && a.reachPlusX == 0 && a.reachMinusX == 0 &&
          frames + reaction - 16 <= t && t <= frames + reaction + 10) {
        const FieldPoint16 from = TableEntry(m, i);
        const int angle = Field_VectorAngle(from.x, from.y, x, y);
        const bool plus = angle > 90 && angle < 157;
        const bool minus = angle > 203 && angle < 270;
        if (plus || minus) {
          const std::int16_t delay = static_cast<std::int16_t>(t - (reaction + 1));
          a.catchDelay = delay;
          if (delay + 10 > reaction) {
            (plus ? a.reachPlusX : a.reachMinusX) = 1;
            chosen = i;
            break;
          }
        }
      }
    } else if (h <= 42 && la < 50) {
      for (int k = 1; k <= 9; ++k) placeOnce(k, m.actors[k].reaction);
      const int i = plain ? NearestOfNine(m, x, y) : NearestOfNineBySums(m, x, y, nullptr, lastNearest);
      finishPlacing(Field_IsFielder(i) ? i : 0);
      lightRunner = 0;
      if (!Field_IsFielder(i)) continue;
      MatchActor& a = m.actors[i];
      // The fence catch needs t >= frames + reaction + 9.
      if (!plain && t < LeastFramesToRun(a, TableEntry(m, i), x, y) + a.reaction + 9) {
        runLightly(i, x, y);
        continue;
      }
      RunFromEntry(m, i, x, y);
      placed[i] = false;
      Actor_CountFramesToTarget(a);
      const std::int64_t frames = a.framesToTarget;
      const std::int64_t reaction = a.reaction;
      if (frames + reaction + 9 <= t && t <= frames + reaction + 18 &&
          Field_Distance(x, y, kHomeX, kHomeY) > kFenceCatchDistance) {
        a.fenceCatch = 1;
        a.catchDelay = static_cast<std::int16_t>(t - (reaction + 9));
        chosen = i;
        break;
      }
    }
  }

  // The last fielder sent running lightly runs as the full set-up leaves him.
  if (lightRunner != 0) {
    RunFromEntry(m, lightRunner, lightX, lightY);
    Actor_CountFramesToTarget(m.actors[lightRunner]);
  }
  if (lastNearest.made) WriteNearestList(m, lastNearest);

  int bounceEntry;
  if (chosen != 0) {
    bounceEntry = live.meetEntryIndex;
  } else {
    live.meetEntryIndex = static_cast<std::int16_t>(count);
    bounceEntry = count - 1;
    // The fallback: the nearest fielder runs to where the ball leaves the
    // picture (a foul fly) or to the end of its path; an empty path ends
    // where the ball starts.
    int x, y;
    if (play.foulFlag == 1) {
      x = play.ballExitPoint.x;
      y = play.ballExitPoint.y;
    } else if (count > 0) {
      x = paths.path[static_cast<std::size_t>(count - 1)].x;
      y = paths.path[static_cast<std::size_t>(count - 1)].y;
    } else {
      x = Trunc32(m.actors[kActorBall].startX);
      y = Trunc32(m.actors[kActorBall].startY);
    }
    chosen = NearestOfNine(m, x, y);
    if (!Field_IsFielder(chosen)) chosen = kActorPitcher;
    RunFromEntry(m, chosen, x, y);
    Actor_CountFramesToTarget(m.actors[chosen]);
  }
  // The pre-computed flight marked a ball that leaves the picture on the fly
  // as foul only to give the choice its exit point; the real flight calls
  // the ball itself. A fielder chosen along the path who reached a marked
  // ball took it as a dead ball with no end of play set, and the play never
  // ended.
  play.foulFlag = 0;
  if (bounceEntry < 0) bounceEntry = 0;
  play.meetBounceCount = count > 0 ? paths.path[static_cast<std::size_t>(bounceEntry)].bounceCount : 0;
  pitcher.reaction = static_cast<std::int16_t>(pitcher.reaction - raise);
  return static_cast<std::uint8_t>(chosen);
}

void Field_SetupBattedBallDefence(MatchContext& m) {
  FieldPlayState& play = m.field.play;
  LivePlayState& live = m.field.live;
  Field_ComputeShiftPositions(m);
  const int c = Field_ChooseFieldingFielder(m);
  play.ballChaser = play.playFielder = live.chosenFielder = static_cast<std::uint8_t>(c);
  live.runnersOnAtPlayStart = static_cast<std::uint8_t>(RunnersOn(m));
  play.outsBeforePlay = m.score.outs;
  Runner_SetUpSpeeds(m);

  Runner_StartOnBattedBall(m);
  // The forces of the ball put in play: the runners pushed on by the
  // batter-runner, and the batter-runner himself.
  Runner_MarkForces(m);
  if (m.runners[0].actor != -1) {
    m.runners[0].forced = 1;
    const int a = m.runners[0].actor;
    if (a >= 0 && a < kActorCount) m.actors[a].timer = 12;
  }
  for (std::uint8_t& o : m.signs.runnerOrder) o = kRunnerFree;
  for (int s = 1; s <= 3; ++s) {
    const int a = m.runners[s].actor;
    if (a >= 0 && a < kActorCount && m.actors[a].state == kStateSteal) m.actors[a].state = kStateWalkIn;
  }

  const int dir = play.battedDirection;
  const FieldPoint16 first = Field_BasePoint(kFirst), second = Field_BasePoint(kSecond),
                     third = Field_BasePoint(kThird), home = Field_BasePoint(kDefenceSetupHome);

  const int cover1 = BestCoverer(m, kFirst, {c});
  RunFromHere(m, cover1, first.x, first.y);
  m.actors[cover1].coverRole = 1;

  int s;
  const bool forceAtSecond = Match_RunnerOn(m, 1) || Match_RunnerOn(m, 2);
  if (!forceAtSecond) {
    s = RightSide(dir) ? 6 : 4;
    if (c == 6) s = 4;
    if (c == 4) s = 6;
  } else {
    const int n = NearestOfNine(m, second.x, second.y);
    if (c == 4 || c == 6 || cover1 == 4 || cover1 == 6)
      s = (c == 4 || cover1 == 4) ? 6 : 4;
    else if (c < 7 && Field_IsFielder(n))
      s = n;
    else
      s = RightSide(dir) ? 6 : 4;
    MatchActor& sa = m.actors[s];
    sa.timer = static_cast<std::int16_t>(sa.timer <= 5 ? 0 : sa.timer - 5);
  }
  RunFromHere(m, s, second.x, second.y);
  m.actors[s].coverRole = 2;

  const bool scoringPosition = Match_RunnerInScoringPosition(m);
  if (scoringPosition) {
    int t = BestCoverer(m, kThird, {c, cover1, s});
    if (c == 5) t = 6;
    RunFromHere(m, t, third.x, third.y);
    m.actors[t].coverRole = 3;
  }
  if (c != kActorCatcher && scoringPosition) {
    RunFromHere(m, kActorCatcher, home.x, home.y);
    m.actors[kActorCatcher].coverRole = 4;
  } else if (c == kActorCatcher && Match_RunnerOn(m, 3)) {
    RunFromHere(m, kActorPitcher, home.x, home.y);
    m.actors[kActorPitcher].coverRole = 4;
  }

  live.cutoffMan = 255;
  const FieldPoint16 land = play.landingPoint;
  Actor_ClearDistanceList(m);
  for (int k = 1; k <= 9; ++k)
    Actor_DistanceToPoint(m, k, k - 1, Trunc32(m.actors[k].x), Trunc32(m.actors[k].y), land.x, land.y);
  Actor_SortFirstByDistance(m, 9);

  const MatchActor& chaser = m.actors[c];
  if (c >= 7) {
    int o = 0;
    for (int i = 0; i < 9 && o == 0; ++i) {
      const int k = m.field.nearest[static_cast<std::size_t>(i)].actor;
      if (k >= 7 && k <= 9 && k != c) o = k;
    }
    if (o != 0 && Field_Distance(chaser.targetX, chaser.targetY, land.x, land.y) > 20) {
      RunFromEntry(m, o, land.x, land.y);
      live.secondChaser = static_cast<std::uint8_t>(o);
    }
    const int cut = RightSide(dir) ? 4 : 6;
    live.cutoffMan = static_cast<std::uint8_t>(cut);
    const int a = Field_VectorAngle(home.x, home.y, Trunc32(chaser.targetX), Trunc32(chaser.targetY));
    FieldPoint16 p;
    Field_PolarFromPoint(p.x, p.y, home.x, home.y, a, 600);
    const FieldPoint16 e = TableEntry(m, cut);
    MatchActor& cm = m.actors[cut];
    Actor_SetMove(cm, e.x, e.y, p.x, p.y);
    cm.state = kStateWatch;
    Actor_SetAction(m, cut, kActionStand);
    cm.coverRole = 0;
  } else {
    FieldPoint16 p;
    if (!Match_AnyRunnerOnBase(m)) {
      Field_PolarToField(p.x, p.y, dir, 700);
      RunFromEntry(m, RightSide(dir) ? 9 : 7, p.x, p.y);
      Field_PolarToField(p.x, p.y, dir, 800);
      RunFromEntry(m, 8, p.x, p.y);
    } else if (Match_RunnerOn(m, 1)) {
      const int a = Field_VectorAngle(Trunc32(chaser.targetX), Trunc32(chaser.targetY), second.x, second.y);
      FieldPoint16 q;
      Field_PolarFromPoint(q.x, q.y, second.x, second.y, a, 100);
      Field_PolarToField(p.x, p.y, dir, 700);
      if (RightSide(dir)) {
        RunFromEntry(m, 7, q.x, q.y);
        if (c == 3)
          RunFromHere(m, 9, 1208, 1173);
        else
          RunFromEntry(m, 9, p.x, p.y);
      } else {
        RunFromEntry(m, 9, q.x, q.y);
        if (c == 5)
          RunFromHere(m, 7, 429, 1217);
        else
          RunFromEntry(m, 7, p.x, p.y);
      }
      Field_PolarToField(p.x, p.y, dir, 600);
      RunFromEntry(m, 8, p.x, p.y);
    }
    if (!Bunt(m)) {
      for (int r = 1; r <= 3; ++r) {
        const int ra = m.runners[r].actor;
        if (ra < 0 || ra >= kActorCount) continue;
        const MatchActor& runner = m.actors[ra];
        if (Field_Distance(chaser.targetX, chaser.targetY, Trunc32(runner.x), Trunc32(runner.y)) < 400)
          m.runners[r].tagUpPhase = 1;
      }
    }
  }
  play.homeRun = 0;
  play.groundRuleFlag = 0;
}

void Field_SetupCatcherBallDefence(MatchContext& m) {
  HandBallStart(m);
  Runner_StartOnBattedBall(m);
  const int lead = LeadRunnerSlot(m);
  const int base = lead >= 0 ? m.runners[lead].target : m.runners[0].target;
  m.field.play.ballChaser = m.field.play.playFielder = 2;
  HandBallCoverers(m, base);
  HandBallFinish(m);
}

void Field_SetupPitcherBallDefence(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  HandBallStart(m);
  Runner_LeadAndReturn(m);
  const int lead = LeadRunnerSlot(m);
  const int base = lead >= 0 ? m.runners[lead].base : -1;
  // The draw that might choose another runner to play on is made every
  // time; the defence keeps playing on the lead runner.
  Rand_Range(0, 100);
  m.field.play.ballChaser = m.field.play.playFielder = 1;
  HandBallCoverers(m, base);
  HandBallFinish(m);
}
