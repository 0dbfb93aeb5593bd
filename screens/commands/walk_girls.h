// The school walk's scenes with a female student (screens/commands/lines/
// girls.tsv). Each scene function is its conditions, its block draw and its
// cast; it plays through Walk_PlayBlock and returns 1, or 0 when its
// conditions do not hold. The student met is the talk's partner (%a1); a
// cast call that needs more girls is left out at a boys-only school.
#pragma once

#include "screens/commands/walk_talk.h"

// The step scenes (S by place, G, M, R, O by place, F).
int GirlClassroomEvent(WalkTalk& t);
int GirlGymEvent(WalkTalk& t);
int GirlPoolEvent(WalkTalk& t);
int GirlGroundEvent(WalkTalk& t);
int GirlInfirmaryEvent(WalkTalk& t);
int GirlSeason(WalkTalk& t);
int GirlMatchTalk(WalkTalk& t);
int GirlReputation(WalkTalk& t);
int GirlStaffRoom(WalkTalk& t);
int GirlCafeteria(WalkTalk& t);
int GirlClassroom(WalkTalk& t);
int GirlGym(WalkTalk& t);
int GirlPool(WalkTalk& t);
int GirlChat(WalkTalk& t);

// The female students' set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkGirlScenes;

// The female student's half of Walk_TalkStudent: the steps (she is
// never offered the recruiting talk).
void Walk_TalkGirl(WalkTalk& t);
