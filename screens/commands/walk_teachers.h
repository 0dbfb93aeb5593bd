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

int Teacher_Reputation(WalkTalk& t);
int Teacher_MatchTalk(WalkTalk& t);
int Teacher_EventDay(WalkTalk& t);
int Teacher_ExamClassroom(WalkTalk& t);
int Teacher_StaffRoom(WalkTalk& t);
int Teacher_Cafeteria(WalkTalk& t);
int Teacher_Classroom(WalkTalk& t);
int Teacher_Gym(WalkTalk& t);
int Teacher_Ground(WalkTalk& t);
int Teacher_Infirmary(WalkTalk& t);
int Teacher_SpringInvitation(WalkTalk& t);
int Teacher_EarlySummerInvitation(WalkTalk& t);
int Teacher_SummerInvitation(WalkTalk& t);
int Teacher_AutumnInvitation(WalkTalk& t);
int Teacher_WinterInvitation(WalkTalk& t);
int Teacher_Chat(WalkTalk& t);

extern const WalkSceneSet kWalkTeacherScenes;

// Walk_TalkTeacher: the steps at the talk's place, the fallback the chain
// of the five invitations and the chat.
void Walk_TalkTeacher(WalkTalk& t);

// The character code of teacher 0 in the lines, and of teacher 1.
constexpr int WALK_CHAR_TEACHER_0 = 18;
constexpr int WALK_CHAR_TEACHER_1 = 19;
