// The tournament day step of the evening (scene 3600).
#pragma once

// Settles and announces a final played today, skips the remaining
// reserved days of a settled tournament, and when they are over plays the
// other prefectures' or regions' tournaments and returns the club to the
// school screen. Writes the next scene: 0 while an announcement waits,
// 3600 the step again (the next skipped day), 3620 nothing to do, 6900
// the tournament's days are over.
void Tnmt_PlayDay();
