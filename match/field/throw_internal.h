// Helpers shared by the throw decision and the throwing.
#pragma once

#include "match/context.h"
#include "match/field/field.h"

// The point of base 0..4 (0: second base as the neutral point); any other
// number gives second base.
inline FieldPoint16 Field_ThrowBasePoint(int base) { return kBasePositions[base >= 0 && base <= 4 ? base : 0]; }

// The fielder 1..9 who gets to base B first (frames to run there + his
// timer + 5), the first in number order on equal times; `skip` and
// fielders re-deciding after a muff are passed over. Fielder 9 when none
// qualifies.
int Fielder_QuickestToBase(MatchContext& m, int base, int skip);
// f runs the ball to base B himself; others sent to cover B and not yet on
// it stop.
void Fielder_RunBallToBase(MatchContext& m, int f, int base);
