// The school walk's scenes with one of the club's own players (screens/
// commands/lines/players.tsv). Each scene function is its conditions, its
// block draw and its cast; it plays through Walk_PlayBlock and returns 1,
// or 0 when its conditions do not hold. The player met stands in the first
// player slot (%s1): the talk's `player` is his index in the club and its
// `person` his record.
#pragma once

#include "screens/commands/walk_talk.h"

// The step scenes (S by place, G, O by place, F).
int Player_CafeteriaEvent(WalkTalk& t);
int Player_ClassroomExam(WalkTalk& t);
int Player_GymEvent(WalkTalk& t);
int Player_PoolEvent(WalkTalk& t);
int Player_ClubRoomEvent(WalkTalk& t);
int Player_GroundEvent(WalkTalk& t);
int Player_InfirmaryEvent(WalkTalk& t);
int Player_Season(WalkTalk& t);
int Player_StaffRoom(WalkTalk& t);
int Player_Cafeteria(WalkTalk& t);
int Player_Classroom(WalkTalk& t);
int Player_Pool(WalkTalk& t);
int Player_ClubRoom(WalkTalk& t);
int Player_Ground(WalkTalk& t);
int Player_Infirmary(WalkTalk& t);
int Player_Chat(WalkTalk& t);

// The club players' set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkPlayerScenes;

// Walk_TalkPlayer: the steps of a talk with a club player.
void Walk_TalkPlayer(WalkTalk& t);
