// The school walk's scenes with one of the club's own players (screens/
// commands/lines/players.tsv). Each scene function is its conditions, its
// block draw and its cast; it plays through Walk_PlayBlock and returns 1,
// or 0 when its conditions do not hold. The player met stands in the first
// player slot (%s1): the talk's `player` is his index in the club and its
// `person` his record.
#pragma once

#include "screens/commands/walk_talk.h"

// The step scenes (S by place, G, O by place, F).
int PlayerCafeteriaEvent(WalkTalk& t);
int PlayerClassroomExam(WalkTalk& t);
int PlayerGymEvent(WalkTalk& t);
int PlayerPoolEvent(WalkTalk& t);
int PlayerClubRoomEvent(WalkTalk& t);
int PlayerGroundEvent(WalkTalk& t);
int PlayerInfirmaryEvent(WalkTalk& t);
int PlayerSeason(WalkTalk& t);
int PlayerStaffRoom(WalkTalk& t);
int PlayerCafeteria(WalkTalk& t);
int PlayerClassroom(WalkTalk& t);
int PlayerPool(WalkTalk& t);
int PlayerClubRoom(WalkTalk& t);
int PlayerGround(WalkTalk& t);
int PlayerInfirmary(WalkTalk& t);
int PlayerChat(WalkTalk& t);

// The club players' set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkPlayerScenes;

// Walk_TalkPlayer: the steps of a talk with a club player.
void Walk_TalkPlayer(WalkTalk& t);
