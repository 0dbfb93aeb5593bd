// The tournament day step of the evening (scene 3600).
#pragma once

// Settles and announces a final played today, skips the remaining
// reserved days of a settled tournament, and when they are over plays the
// other prefectures' or regions' tournaments and returns the club to the
// school screen.
enum class TournamentDayOutcome {
  Unchanged,    // the tournament mode's rounds go on: the scene stays
  Announced,    // an announcement waits for its reply
  NothingToDo,  // the evening goes on
  SkipAgain,    // one reserved day skipped: the step runs again
  Over,         // the tournament's days are over: back to the school screen
};
TournamentDayOutcome Tnmt_PlayDay();
