// The school walk's scenes with one of the club's managers (screens/
// commands/lines/managers.tsv). Each scene function is its conditions, its
// block draw and its cast; it plays through Walk_PlayBlock and returns 1,
// or 0 when its conditions do not hold. The manager met stands in the
// first manager slot (%m1): the talk's `manager` is her index among the
// club's managers, whose records are the talk's `managers`.
#pragma once

#include "screens/commands/walk_talk.h"

// The step scenes (S by place, G, O at the staff room, cafeteria and club
// room, F everywhere else).
int Manager_ClassroomExam(WalkTalk& t);
int Manager_GymEvent(WalkTalk& t);
int Manager_PoolEvent(WalkTalk& t);
int Manager_ClubRoomEvent(WalkTalk& t);
int Manager_GroundEvent(WalkTalk& t);
int Manager_InfirmaryEvent(WalkTalk& t);
int Manager_Season(WalkTalk& t);
int Manager_StaffRoom(WalkTalk& t);
int Manager_Cafeteria(WalkTalk& t);
int Manager_ClubRoom(WalkTalk& t);
int Manager_Bump(WalkTalk& t);

// The club managers' set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkManagerScenes;

// Walk_TalkManager: the steps of a talk with a club manager.
void Walk_TalkManager(WalkTalk& t);
