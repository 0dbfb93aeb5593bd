// The step counter of the year-end graduation farewell: the sequencer
// starts it at 0 before the farewell's first step.
#pragma once

extern int FarewellStep;
