// Diagnostic counters of batted balls: for every ball put in play, its
// launch values, where its pre-computed flight first comes down, the
// fielder the defence set-up sent after it and where that fielder was when
// the live ball came down, and how the plate appearance was booked. The
// simulator prints a summary by launch angle and can write every ball as a
// CSV row for a closer look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/runner/match_runner.h"

namespace matchsim {

struct BattedBallRecord {
  // Launch values after the wind.
  int angle = 0, speed = 0, direction = 0;
  // The pre-computed path: entries, and its first ground contact (frame,
  // point, distance from home plate); frame -1 when it never lands in play.
  int pathEntries = 0;
  int landFrame = -1, landX = 0, landY = 0;
  double landDistance = 0;
  // The fielder chosen for the ball: his number, the path entry where he
  // meets it (frame, height, bounces), where he starts and where he runs,
  // his frames to get there and his wait, his speed and full speed.
  int chosen = 0;
  int meetEntry = -1, meetFrame = 0, meetHeight = 0, meetBounces = 0;
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
  int framesToTarget = 0, timer = 0, reaction = 0;
  double speedNow = 0, baseSpeed = 0;
  int catchMotion = 0;  // 1 fence, 2 low, 3 lunge +x, 4 lunge -x
  // The live ball: the frame of its first ground contact (-1: none), the
  // chaser then and his distance to the ball, his state.
  int liveLandFrame = -1, chaserAtLand = 0, chaserStateAtLand = 0;
  double chaserDistanceAtLand = 0;
  // How the play ended.
  bool caughtOnFly = false;  // a fielder held it before any ground contact
  bool muffed = false;       // a fielder muffed or deflected it
  bool homeRun = false, foul = false;
  bool booked = false, hit = false;
  int outsBefore = 0;
  // The batter-runner's slot when the plate appearance was booked: out,
  // and the base he reached or was running to (0: the slot was emptied).
  bool batterOut = false;
  int batterBase = 0;
  int bases = 0;  // of a hit: 1 single .. 4 home run, as the booking counted it
  int runs = 0;   // runs the batting side scored in the play
};

// The observer a run gives to Match_Run: it writes one record per batted
// ball into `records`.
class FlyObserver final : public MatchPlayObserver {
 public:
  explicit FlyObserver(std::vector<BattedBallRecord>& records) : records_(records) {}
  void BattedBallStarted(const MatchContext& m) override;
  void FieldFrame(const MatchContext& m) override;
  void PlayFinished(const MatchContext& m) override;
  void PlateAppearanceBooked(const MatchContext& m) override;

 private:
  BattedBallRecord* Open();
  std::vector<BattedBallRecord>& records_;
  bool open_ = false;
  int hitsBefore_ = 0;
  int runsBefore_ = 0;
  int extraBasesBefore_[3] = {};  // the batting side's doubles, triples, home runs
};

// The summary: per band of launch angle the balls in play (fair, not over
// the fence), how often they fell for hits, were caught on the fly, were
// expected to be caught on the fly by the set-up, and the distances.
std::string Fly_Report(const std::vector<BattedBallRecord>& records);
// Every record as a CSV row with a header.
std::string Fly_Csv(const std::vector<BattedBallRecord>& records);

}  // namespace matchsim
