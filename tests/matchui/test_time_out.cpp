// The director's time-outs as rules: the click on the match window and the
// pause before a substitution command (49202).
#include <gtest/gtest.h>

#include "matchui/time_out.h"

namespace {

// Each table row feeds one input state to a time-out rule, and Check compares the six result
// fields, so a row pins what must stay unchanged as well as what changes. In the rows pause is 0
// while play runs, 1 once time is called and 2 for a request made during a pitch. Rows don't
// depend on each other, as each result comes from its own input.
struct Case {
  const char* what;
  TimeOutInput in;
  bool callTime, playBall, scoreboard, restartWait;
  std::uint8_t pause, ordersLocked;
};

// The three flags are positional and default to off: In(1, 0, false, true) is a mound visit, not a
// substitution.
TimeOutInput In(std::uint8_t pause, std::uint8_t locked, bool substitution = false, bool mound = false,
                bool settings = false) {
  TimeOutInput in;
  in.pause = pause;
  in.ordersLocked = locked;
  in.substitutionOpen = substitution;
  in.moundVisit = mound;
  in.settingsOpen = settings;
  return in;
}

// EXPECT_EQ carries on after a mismatch, so one bad row reports each differing field; the trace
// names the row, since the failing line is the same for all rows.
void Check(const Case& c, const TimeOutResult& r) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(r.callTime, c.callTime);
  EXPECT_EQ(r.playBall, c.playBall);
  EXPECT_EQ(r.scoreboard, c.scoreboard);
  EXPECT_EQ(r.restartWait, c.restartWait);
  EXPECT_EQ(r.pause, c.pause);
  EXPECT_EQ(r.ordersLocked, c.ordersLocked);
}

TEST(TimeOut, AClickCallsTimeResumesOrRequests) {
  const Case cases[] = {
      {"orders open, running: time", In(0, 0), true, false, true, false, 1, 0},
      {"orders open, time called: play", In(1, 0), false, true, false, true, 0, 0},
      {"time called, the settings open: nothing", In(1, 0, false, false, true), false, false, false, false, 1, 0},
      {"the settings open do not stop a call", In(0, 0, false, false, true), true, false, true, false, 1, 0},
      {"during a pitch: requested", In(0, 1), false, false, false, false, 2, 1},
      {"during a pitch, already requested", In(2, 1), false, false, false, false, 2, 1},
      {"a substitution open: nothing", In(1, 0, true), false, false, false, false, 1, 0},
      {"a substitution open, running: nothing", In(0, 0, true), false, false, false, false, 0, 0},
      {"a mound visit: nothing", In(1, 0, false, true), false, false, false, false, 1, 0},
      {"a mound visit during a pitch: nothing", In(0, 1, false, true), false, false, false, false, 0, 1},
  };
  for (const Case& c : cases) Check(c, Siai_ClickTimeOut(c.in));
}

// Unlike a click, this pause shows the scoreboard without callTime, and during a pitch it leaves
// no request: pause 2 comes back as 0.
TEST(TimeOut, TheSubstitutionCommandsPauseFirst) {
  const Case cases[] = {
      {"orders open, running: paused", In(0, 0), false, false, true, false, 1, 0},
      {"orders open, time already called", In(1, 0), false, false, false, false, 1, 0},
      {"during a pitch: no time-out", In(0, 1), false, false, false, false, 0, 1},
      {"during a pitch, a request dropped", In(2, 1), false, false, false, false, 0, 1},
      {"a substitution open: nothing", In(0, 0, true), false, false, false, false, 0, 0},
  };
  for (const Case& c : cases) Check(c, Siai_PauseForSubstitution(c.in));
}

}  // namespace
