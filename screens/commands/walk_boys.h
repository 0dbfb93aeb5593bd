// The school walk's scenes with a male student (screens/commands/lines/
// boys.tsv) and the recruiting talk with its answers (recruit.tsv). Each
// scene function is its conditions, its block draw and its cast; it plays
// through Walk_PlayBlock and returns 1, or 0 when its conditions do not
// hold. The student met is the talk's partner (%a1).
#pragma once

#include "screens/commands/walk_talk.h"

// The step scenes (S by place, G, M, R, O by place, F).
int BoyCafeteriaEvent(WalkTalk& t);
int BoyClassroomExam(WalkTalk& t);
int BoyGymEvent(WalkTalk& t);
int BoyPoolEvent(WalkTalk& t);
int BoyGroundEvent(WalkTalk& t);
int BoyInfirmaryEvent(WalkTalk& t);
int BoySeason(WalkTalk& t);
int BoyMatchTalk(WalkTalk& t);
int BoyReputation(WalkTalk& t);
int BoyStaffRoom(WalkTalk& t);
int BoyCafeteria(WalkTalk& t);
int BoyClassroom(WalkTalk& t);
int BoyGym(WalkTalk& t);
int BoyPool(WalkTalk& t);
int BoyInfirmary(WalkTalk& t);
int BoyChat(WalkTalk& t);

// The male students' set for Walk_RunSteps (the talk is a WalkTalk).
extern const WalkSceneSet kWalkBoyScenes;

// The talk with student c (category - 2): a female student's steps; for a
// male student the recruiting talk when it is offered (returns its
// follow-up value, >= 0), else his steps (-1).
int Walk_TalkStudent(WalkTalk& t, int c);

// The recruiting scenes.
int Walk_RecruitTalk(WalkTalk& t);  // the follow-up value
int Walk_RecruitRefused(WalkTalk& t);
int Walk_RecruitThinking(WalkTalk& t);
int Walk_RecruitJoined(WalkTalk& t);
int Walk_RecruitDeclined(WalkTalk& t, int value);
// "■勧誘する": the answer rolled and played; a student who thinks it over
// becomes a prospect (+77 = 1). Returns the answer.
int Walk_AskToJoin(WalkTalk& t);

// The choice line that ends the recruiting talk.
extern const char* const kWalkRecruitChoice;  // UTF-8
