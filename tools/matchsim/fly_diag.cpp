// Batted-ball counters for the simulator (see fly_diag.h).
#include "tools/matchsim/fly_diag.h"

#include <cmath>
#include <cstdio>

#include "match/context.h"
#include "match/field/field.h"

namespace matchsim {
namespace {

constexpr int kMuffed = 10;  // retarget mark of a fielder who muffed or deflected the ball

double Distance(double x0, double y0, double x1, double y1) { return std::hypot(x0 - x1, y0 - y1); }

// A record that was never booked, such as one cut off by the next ball, counts in the report's
// total but not as in play.
bool InPlay(const BattedBallRecord& r) { return r.booked && !r.homeRun && !r.foul; }

struct FlyBand {
  const char* name;
  bool (*has)(int angle);
};

// Angles from 86 to 179 belong to no band, so the shares in the report can add up to less than
// 100%.
const FlyBand kBands[] = {
    {"down (ground balls)", [](int a) { return a >= 180 || a <= 0; }},
    {"1..15", [](int a) { return a >= 1 && a <= 15; }},
    {"16..24", [](int a) { return a >= 16 && a <= 24; }},
    {"25..44", [](int a) { return a >= 25 && a <= 44; }},
    {"45..85", [](int a) { return a >= 45 && a <= 85; }},
};

// The batting side's doubles, triples and home runs as its tallies count them.
void ExtraBases(const MatchContext& m, int out[3]) {
  // These are running totals over the side's batters. A single play shows only as the difference
  // between two calls.
  out[0] = out[1] = out[2] = 0;
  for (const BatterTally& t : m.side[Match_BattingSide(m)].batters) {
    out[0] += t.doubles;
    out[1] += t.triples;
    out[2] += t.homeRuns;
  }
}

int BattingRuns(const MatchContext& m) {
  return Match_BattingSide(m) == kSideFirst ? m.score.runsFirst : m.score.runsSecond;
}

// An empty group gives 0 instead of a division by zero; 3 of 8 gives 37.5.
double Pct(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

}  // namespace

// The record still waiting for its result, or null. The callbacks below do nothing without one, so
// calls outside a batted ball are harmless to the records.
BattedBallRecord* FlyObserver::Open() { return open_ && !records_.empty() ? &records_.back() : nullptr; }

// Starts a record with the planned flight and the chosen fielder as they stand at contact.
// FieldFrame then adds what really happens, PlayFinished the foul and home run marks, and
// PlateAppearanceBooked the result. That order matters: booking closes the record, and a later
// PlayFinished would find none.
void FlyObserver::BattedBallStarted(const MatchContext& m) {
  const FieldState& f = m.field;
  BattedBallRecord r;
  r.angle = f.play.battedLaunchAngle;
  r.speed = f.flight.speed;
  r.direction = f.play.battedDirection;
  r.outsBefore = m.score.outs;
  const int count = f.fielding.battedPointCount;
  r.pathEntries = count;
  // The first path entry with a bounce is the planned landing. Without one the landing fields keep
  // their defaults, and the report leaves the ball out of its landing means.
  for (int e = 0; e < count && e < kBallPathEntries; ++e) {
    const BallPathEntry& p = f.paths.path[static_cast<std::size_t>(e)];
    if (p.bounceCount >= 1) {
      r.landFrame = static_cast<int>(p.time);
      r.landX = p.x;
      r.landY = p.y;
      r.landDistance = Distance(p.x, p.y, kHomeX, kHomeY);
      break;
    }
  }
  r.chosen = f.live.chosenFielder;
  r.meetEntry = f.live.meetEntryIndex;
  // An index at or past the end of the path means that no meeting point was chosen. The index
  // itself is kept, because the report counts such balls under "no choice".
  if (r.meetEntry >= 0 && r.meetEntry < count && r.meetEntry < kBallPathEntries) {
    const BallPathEntry& p = f.paths.path[static_cast<std::size_t>(r.meetEntry)];
    r.meetFrame = static_cast<int>(p.time);
    r.meetHeight = p.height;
    r.meetBounces = p.bounceCount;
  }
  if (r.chosen >= 1 && r.chosen <= 9) {
    const MatchActor& a = m.actors[r.chosen];
    r.fromX = static_cast<int>(a.startX);
    r.fromY = static_cast<int>(a.startY);
    r.toX = static_cast<int>(a.targetX);
    r.toY = static_cast<int>(a.targetY);
    r.framesToTarget = a.framesToTarget;
    r.timer = a.timer;
    r.reaction = a.reaction;
    r.speedNow = a.speed;
    r.baseSpeed = a.baseSpeed;
    // One code for the planned catch, the first match winning: 1 at the fence, 2 low, 3 and 4
    // reaching to either side, 0 none. An actor with both fenceCatch and lowCatch set gives 1.
    r.catchMotion = a.fenceCatch ? 1 : a.lowCatch ? 2 : a.reachPlusX ? 3 : a.reachMinusX ? 4 : 0;
  }
  records_.push_back(r);
  open_ = true;
  // Baselines for PlateAppearanceBooked, which gets the play's hit, runs and bases by subtracting
  // them.
  hitsBefore_ = m.score.hits[Match_BattingSide(m)];
  runsBefore_ = BattingRuns(m);
  ExtraBases(m, extraBasesBefore_);
}

// Runs on each frame but records only the first event, a catch on the fly or the first bounce.
// After either, the check below makes further calls do nothing.
void FlyObserver::FieldFrame(const MatchContext& m) {
  BattedBallRecord* r = Open();
  if (r == nullptr || r->liveLandFrame >= 0 || r->caughtOnFly) return;
  const FieldPlayState& play = m.field.play;
  // Has to come before the bounce test, which returns for each ball that has not bounced yet.
  if (play.ballHolder != 0 && play.bounceCount == 0 && (m.playStatus == kBallHeld || m.playStatus == kBallDead)) {
    r->caughtOnFly = true;
    return;
  }
  if (play.bounceCount == 0) return;
  r->liveLandFrame = play.fieldFrameCounter;
  // Looked at in this one frame only, so a muff after the ball has come down is not marked.
  for (int k = 1; k <= 9; ++k)
    if (m.actors[k].retarget == kMuffed) r->muffed = true;
  const int c = play.ballChaser;
  // Kept even when it is no fielder's number; the distance and state are filled in for 1 to 9
  // only.
  r->chaserAtLand = c;
  if (c >= 1 && c <= 9) {
    const MatchActor& a = m.actors[c];
    const MatchActor& ball = m.actors[kActorBall];
    r->chaserDistanceAtLand = Distance(a.x, a.y, ball.x, ball.y);
    r->chaserStateAtLand = a.state;
  }
}

void FlyObserver::PlayFinished(const MatchContext& m) {
  BattedBallRecord* r = Open();
  if (r == nullptr) return;
  r->homeRun = m.field.play.homeRun == 1;
  // A home run takes precedence if both flags are set. It stays open, since its plate appearance
  // is still to be booked.
  r->foul = m.field.play.foulFlag == 1 && !r->homeRun;
  // A foul ball books no plate appearance.
  if (r->foul) open_ = false;
}

// Compares the score with the baselines, so it has to run while the same side is still batting;
// after a change of sides the differences would mix two teams.
void FlyObserver::PlateAppearanceBooked(const MatchContext& m) {
  BattedBallRecord* r = Open();
  if (r == nullptr) return;
  r->booked = true;
  r->hit = m.score.hits[Match_BattingSide(m)] > hitsBefore_;
  r->runs = BattingRuns(m) - runsBefore_;
  if (r->hit) {
    int now[3];
    ExtraBases(m, now);
    // Tested from the longest hit down: a risen home run total gives 4, triples 3, doubles 2. A
    // hit that raised none of them is a single, 1.
    r->bases = now[2] > extraBasesBefore_[2] ? 4 : now[1] > extraBasesBefore_[1] ? 3 : now[0] > extraBasesBefore_[0] ? 2 : 1;
  }
  // The slot keeps its marks when an out takes the batter-runner off.
  const RunnerSlot& br = m.runners[0];
  r->batterOut = br.out == 1;
  r->batterBase = br.target;
  open_ = false;
}

// Builds three text tables: by launch angle, by landing distance and by chosen fielder. The first
// two cover balls in play only. Their shares are taken of the row's own balls, except the "share"
// column, which is taken of all balls in play.
std::string Fly_Report(const std::vector<BattedBallRecord>& records) {
  std::string out;
  char line[256];
  int inPlay = 0, hits = 0, foul = 0, homeRuns = 0;
  for (const BattedBallRecord& r : records) {
    if (r.foul) ++foul;
    if (r.homeRun) ++homeRuns;
    if (!InPlay(r)) continue;
    ++inPlay;
    if (r.hit) ++hits;
  }
  std::snprintf(line, sizeof line,
                "batted balls %zu: foul %d, home runs %d, in play %d (hits %.1f%%)\n", records.size(), foul,
                homeRuns, inPlay, Pct(hits, inPlay));
  out += line;
  out += "launch angle          in play  share   hits  on the fly  set-up on fly  caught of those  hang fr  land dist\n";
  for (const FlyBand& b : kBands) {
    int n = 0, h = 0, fly = 0, expected = 0, expectedCaught = 0;
    double hang = 0, dist = 0;
    int landed = 0;
    for (const BattedBallRecord& r : records) {
      if (!InPlay(r) || !b.has(r.angle)) continue;
      ++n;
      if (r.hit) ++h;
      if (r.caughtOnFly) ++fly;
      // The plan made at contact was to meet the ball before it bounced. Set against
      // `caughtOnFly`, this shows how many planned catches came off: 40 planned and 30 of them
      // caught print as 75.0%.
      const bool onFly = r.meetEntry >= 0 && r.meetEntry < r.pathEntries && r.meetBounces == 0;
      if (onFly) {
        ++expected;
        if (r.caughtOnFly) ++expectedCaught;
      }
      if (r.landFrame >= 0) {
        ++landed;
        hang += r.landFrame;
        dist += r.landDistance;
      }
    }
    std::snprintf(line, sizeof line, "%-20s %8d %5.1f%% %5.1f%%     %5.1f%%         %5.1f%%           %5.1f%%  %7.1f  %9.0f\n",
                  b.name, n, Pct(n, inPlay), Pct(h, n), Pct(fly, n), Pct(expected, n), Pct(expectedCaught, expected),
                  landed ? hang / landed : 0.0, landed ? dist / landed : 0.0);
    out += line;
  }

  // Balls of 25 degrees and more by where they come down.
  out += "\nangle 25+ by landing distance   in play   hits  on the fly  set-up on fly  no choice  chaser at landing (mean)\n";
  // Each row includes its lower edge and excludes its upper one, so a ball landing at exactly 300
  // counts under 300 .. 500.
  const int edges[] = {0, 300, 500, 700, 800, 900, 1000, 100000};
  for (int i = 0; i + 1 < static_cast<int>(sizeof edges / sizeof edges[0]); ++i) {
    int n = 0, h = 0, fly = 0, expected = 0, none = 0, far = 0;
    double chaser = 0;
    for (const BattedBallRecord& r : records) {
      if (!InPlay(r) || r.angle < 25 || r.angle > 85 || r.landFrame < 0) continue;
      if (r.landDistance < edges[i] || r.landDistance >= edges[i + 1]) continue;
      ++n;
      if (r.hit) ++h;
      if (r.caughtOnFly) ++fly;
      if (r.meetEntry >= r.pathEntries) ++none;
      if (r.meetEntry >= 0 && r.meetEntry < r.pathEntries && r.meetBounces == 0) ++expected;
      // A ball caught on the fly has no live landing frame, so the mean distance covers only balls
      // that really came down and had a chaser.
      if (r.liveLandFrame >= 0 && r.chaserAtLand != 0) {
        ++far;
        chaser += r.chaserDistanceAtLand;
      }
    }
    std::snprintf(line, sizeof line, "  %5d .. %-6d               %7d %5.1f%%     %5.1f%%         %5.1f%%     %5.1f%%   %6.0f\n",
                  edges[i], edges[i + 1], n, Pct(h, n), Pct(fly, n), Pct(expected, n), Pct(none, n),
                  far ? chaser / far : 0.0);
    out += line;
  }

  // How fast the chosen fielders go: movement sub-steps a frame (whole
  // part of the speed; one unit along the longer axis each) and the wait.
  out += "\nchosen fielder       balls   sub-steps a frame: 1      2      3     4+   wait (frames, mean)\n";
  for (int group = 0; group < 2; ++group) {
    int n = 0, steps[5] = {};
    double wait = 0;
    for (const BattedBallRecord& r : records) {
      // The first pass keeps fielders 1 to 6, the second 7 to 9. Fouls and home runs count here
      // too, as the choice was made at contact.
      if (r.chosen < 1 || r.chosen > 9 || (r.chosen >= 7) != (group == 1)) continue;
      ++n;
      const int s = static_cast<int>(r.speedNow);
      // The speed is cut to its whole part and limited to 0..4: 2.9 counts as 2 and 5.3 as 4. Slot
      // 0 is not printed, so a row with such slow fielders adds up to less than 100%.
      ++steps[s < 1 ? 0 : (s > 4 ? 4 : s)];
      wait += r.timer;
    }
    std::snprintf(line, sizeof line, "%-20s %6d %21.1f%% %5.1f%% %5.1f%% %5.1f%%   %5.1f\n",
                  group == 0 ? "infield (1..6)" : "outfield (7..9)", n, Pct(steps[1], n), Pct(steps[2], n),
                  Pct(steps[3], n), Pct(steps[4], n), n > 0 ? wait / n : 0.0);
    out += line;
  }
  return out;
}

// One row per record, fouls and unbooked ones included, with flags as 0 or 1. The header, the
// format and the arguments share one order, so a new field has to go into the same place in all
// three.
std::string Fly_Csv(const std::vector<BattedBallRecord>& records) {
  std::string out =
      "angle,speed,direction,path_entries,land_frame,land_x,land_y,land_distance,chosen,meet_entry,meet_frame,"
      "meet_height,meet_bounces,from_x,from_y,to_x,to_y,frames_to_target,timer,reaction,speed_now,base_speed,"
      "catch_motion,live_land_frame,chaser_at_land,chaser_state_at_land,chaser_distance_at_land,caught_on_fly,"
      "muffed,home_run,foul,booked,hit,outs_before,batter_out,batter_base,bases,runs\n";
  // snprintf cuts a longer row at this size, and the line end would go with it; keep room when
  // adding columns.
  char line[512];
  for (const BattedBallRecord& r : records) {
    std::snprintf(line, sizeof line,
                  "%d,%d,%d,%d,%d,%d,%d,%.1f,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%.2f,%.2f,%d,%d,%d,%d,%.1f,%d,%d,%d,%d,"
                  "%d,%d,%d,%d,%d,%d,%d\n",
                  r.angle, r.speed, r.direction, r.pathEntries, r.landFrame, r.landX, r.landY, r.landDistance, r.chosen,
                  r.meetEntry, r.meetFrame, r.meetHeight, r.meetBounces, r.fromX, r.fromY, r.toX, r.toY,
                  r.framesToTarget, r.timer, r.reaction, r.speedNow, r.baseSpeed, r.catchMotion, r.liveLandFrame,
                  r.chaserAtLand, r.chaserStateAtLand, r.chaserDistanceAtLand, r.caughtOnFly, r.muffed, r.homeRun,
                  r.foul, r.booked, r.hit, r.outsBefore, r.batterOut, r.batterBase, r.bases, r.runs);
    out += line;
  }
  return out;
}

}  // namespace matchsim
