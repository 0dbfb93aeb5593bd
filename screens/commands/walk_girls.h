// The school walk's scenes with a female student (screens/commands/lines/
// girls.tsv). Each scene function is its conditions, its block draw and its
// cast; it plays through Walk_PlayBlock and returns 1, or 0 when its
// conditions do not hold. The student met is the talk's partner (%a1); a
// cast call that needs more girls is left out at a boys-only school.
#pragma once

#include "screens/commands/walk_talk.h"

// The step scenes (S by place, G, M, R, O by place, F).
int Girl_ClassroomEvent(WalkTalk& t);
int Girl_GymEvent(WalkTalk& t);
int Girl_PoolEvent(WalkTalk& t);
int Girl_GroundEvent(WalkTalk& t);
int Girl_InfirmaryEvent(WalkTalk& t);
int Girl_Season(WalkTalk& t);
int Girl_MatchTalk(WalkTalk& t);
int Girl_Reputation(WalkTalk& t);
int Girl_StaffRoom(WalkTalk& t);
int Girl_Cafeteria(WalkTalk& t);
int Girl_Classroom(WalkTalk& t);
int Girl_Gym(WalkTalk& t);
int Girl_Pool(WalkTalk& t);
int Girl_Chat(WalkTalk& t);

// The female students' set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkGirlScenes;

// The female student's half of Walk_TalkStudent: the steps (she is
// never offered the recruiting talk).
void Walk_TalkGirl(WalkTalk& t);
