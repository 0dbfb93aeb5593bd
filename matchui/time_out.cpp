/*
 * Maps a snapshot of the match's time-out state to the next state and the actions to carry out.
 * Both rules start from an unchanged copy, so an early return means that nothing happens.
 */
#include "matchui/time_out.h"

namespace {

TimeOutResult Unchanged(const TimeOutInput& in) {
  TimeOutResult r;
  r.pause = in.pause;
  r.ordersLocked = in.ordersLocked;
  return r;
}

}  // namespace

TimeOutResult Siai_ClickTimeOut(const TimeOutInput& in) {
  TimeOutResult r = Unchanged(in);
  if (in.substitutionOpen || in.moundVisit) return r;
  if (in.ordersLocked != 0) {
    r.ordersLocked = 1;
    r.pause = kTimeRequested;
    return r;
  }
  // With the orders open, a pending request counts as not running, so a click then resumes play.
  if (in.pause == kTimeRunning) {
    r.callTime = true;
    r.scoreboard = true;
    r.pause = kTimeCalled;
  } else if (!in.settingsOpen) {
    r.playBall = true;
    r.restartWait = true;
    r.pause = kTimeRunning;
  }
  return r;
}

TimeOutResult Siai_PauseForSubstitution(const TimeOutInput& in) {
  TimeOutResult r = Unchanged(in);
  if (in.substitutionOpen) return r;
  if (in.ordersLocked != 0) {
    r.ordersLocked = 1;
    r.pause = kTimeRunning;
  } else if (in.pause == kTimeRunning) {
    r.scoreboard = true;
    r.pause = kTimeCalled;
  }
  return r;
}
