// The school walk's scenes with the school's staff (screens/commands/lines/
// teachers.tsv): the three teachers and the principal chat about lessons,
// exams and the club, meet the school's events, and each season one teacher
// invites a colleague for a drink. The staff are not cast; they stand in
// the lines by their character pictures. Most scenes keep one range of
// blocks per teacher (Walk_TeacherIndex). Each scene function returns 1
// when it played, 0 when its conditions do not hold. No scene writes a
// record.
#pragma once

#include "screens/commands/walk_talk.h"

// The staff met, by person number: 60, 61, 62 the three teachers (0, 1,
// 2), 58 the principal (3); any other number counts as teacher 0.
enum WalkTeacher : int { WALK_TEACHER_0 = 0, WALK_TEACHER_1, WALK_TEACHER_2, WALK_PRINCIPAL };
int Walk_TeacherIndex(int number);

int TeacherReputation(WalkTalk& t);
int TeacherMatchTalk(WalkTalk& t);
int TeacherEventDay(WalkTalk& t);
int TeacherExamClassroom(WalkTalk& t);
int TeacherStaffRoom(WalkTalk& t);
int TeacherCafeteria(WalkTalk& t);
int TeacherClassroom(WalkTalk& t);
int TeacherGym(WalkTalk& t);
int TeacherGround(WalkTalk& t);
int TeacherInfirmary(WalkTalk& t);
int TeacherSpringInvitation(WalkTalk& t);
int TeacherEarlySummerInvitation(WalkTalk& t);
int TeacherSummerInvitation(WalkTalk& t);
int TeacherAutumnInvitation(WalkTalk& t);
int TeacherWinterInvitation(WalkTalk& t);
int TeacherChat(WalkTalk& t);

extern const WalkSceneSet kWalkTeacherScenes;

// Walk_TalkTeacher: the steps at the talk's place, the fallback the chain
// of the five invitations and the chat.
void Walk_TalkTeacher(WalkTalk& t);

// The character code of teacher 0 in the lines, and of teacher 1.
constexpr int WALK_CHAR_TEACHER_0 = 18;
constexpr int WALK_CHAR_TEACHER_1 = 19;
