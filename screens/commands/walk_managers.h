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
int ManagerClassroomExam(WalkTalk& t);
int ManagerGymEvent(WalkTalk& t);
int ManagerPoolEvent(WalkTalk& t);
int ManagerClubRoomEvent(WalkTalk& t);
int ManagerGroundEvent(WalkTalk& t);
int ManagerInfirmaryEvent(WalkTalk& t);
int ManagerSeason(WalkTalk& t);
int ManagerStaffRoom(WalkTalk& t);
int ManagerCafeteria(WalkTalk& t);
int ManagerClubRoom(WalkTalk& t);
int ManagerBump(WalkTalk& t);

// The club managers' set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkManagerScenes;

// Walk_TalkManager: the steps of a talk with a club manager.
void Walk_TalkManager(WalkTalk& t);
