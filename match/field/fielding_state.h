// Play variables of the fielding side beyond the ball and the defence
// set-up: the throw being planned or under way, the marks of the outs made
// at the bases, the pending runs, and what the throw's advance runs leave
// for the ball pursuit. FieldState holds one FieldingState (`fielding`);
// Field_ResetFieldingState (match/field/throwing.h) clears it at a play
// start.
#pragma once

#include <cstdint>

// The work of one throw decision: where the planned throw goes and from
// where.
struct ThrowPlan {
  std::int16_t targetBase = 0;  // 1..4
  std::int16_t relayFlag = 0;   // 1: an outfielder's throw goes through the cut-off man
  std::uint8_t shortThrow = 0;  // 1: the release point is less than 100 from the base
  std::uint8_t throwsPlanned = 0;
  std::int32_t releaseX = 0, releaseY = 0;  // the ball (whole units) when the decision began
  double savedTargetX = 0, savedTargetY = 0;  // the planned end point while the path is run out
};

// Runs that crossed the plate while the play may still take them back: the
// runner figures and the pitchers charged with each run (255 = empty; the
// earned-run pitcher 255 when the run is unearned).
struct PendingRuns {
  std::uint8_t count = 0;
  std::uint8_t runner[4] = {255, 255, 255, 255};
  std::uint8_t earnedPitcher[4] = {255, 255, 255, 255};
  std::uint8_t chargedPitcher[4] = {255, 255, 255, 255};
};

struct FieldingState {
  // The throw: the fielder whose throw is decided and not yet released (0
  // none), the base it goes to (0 none, kept until the next throw).
  std::uint8_t thrower = 0;
  std::uint8_t throwTargetBase = 0;
  ThrowPlan plan;

  // First fielder to touch the batted ball (-1 none), and the fielder who
  // deflected it (0 none).
  std::int8_t firstTouch = -1;
  std::uint8_t muffedBy = 0;

  // Outs at the bases on this play.
  std::uint8_t outAtFirstMark = 0;   // the batter-runner was put out at first by a covering fielder
  std::uint8_t runnerOutMark = 0;    // a runner other than the batter was put out at a base
  std::uint8_t outsOnPlay = 0;       // above 1: a double play
  std::uint8_t thirdOutByForce = 0;  // the third out was a force: no pending run counts
  std::uint8_t sacrificeMark = 0;    // the batter was put out at first on a bunt or squeeze
  PendingRuns pending;

  // Runs and advances on this play (match/field/runs.h, arrival.h).
  std::uint8_t runnerAdvancedMark = 0;  // a runner other than the batter reached a new base safely
  std::uint8_t runScoredMark = 0;       // a run scored on this play (for the display)
  // The runner figure who stole each base (by base number 2..4; -1 none),
  // kept for the credit at the end of the play after he left his slot.
  std::int8_t stealer[5] = {-1, -1, -1, -1, -1};

  // What the advance runs of a throw leave for the ball pursuit: the point
  // counts of the path table (the last throw run out, and the batted ball's
  // as every aim rewrites it) and where the run-out throw came to rest.
  std::int16_t throwPointCount = 0;
  std::int16_t battedPointCount = 0;
  double runOutEndX = 0, runOutEndY = 0;

  // 1 after a wall contact of the ball: its next restart recomputes the
  // flight from the wall.
  std::uint8_t fenceMark = 0;

  // Frames of the second caption (a safe call on an odd play, the infield
  // fly), and the close-play mark at first (255 cleared by an out call).
  std::uint8_t captionCountdown = 0;
  std::uint8_t closePlayAtFirst = 255;
};
