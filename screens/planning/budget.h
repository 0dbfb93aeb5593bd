// The yearly budget meeting: on the morning of the club evaluation meeting
// the school's grant is added to the club budget and, unless days advance
// by themselves, the principal names it in a short conversation.
#pragma once

#include "data/records.h"

// Adds the grant of today's school year. silent 1 (the advance mode) stops
// there; 0 shows the meeting framed over the base window, its end replying
// with command 80 to the main loop's window (the morning goes on).
void Budget_EvaluationMeeting(SchoolRecord* school, int silent);

// The meeting's four lines as the last call filled them (CP932).
const char* Budget_MeetingLine(int line);
