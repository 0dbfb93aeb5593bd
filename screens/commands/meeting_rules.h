// The individual meeting's rules, without windows: the player meeting's
// topic (from his stamina, motivation, nerve, experience and condition),
// the judgement of the director's answer by the player's temperament and
// what it does to guts, motivation and nerve; the club manager's lesson,
// reports and small talk; the squad lecture. Every effect is written into
// the records at once (the meeting keeps no working copy).
#pragma once

#include "data/records.h"

constexpr int MEETING_TOPICS = 33;
constexpr int MEETING_ANSWERS = 3;
constexpr int MEETING_REPORT_LINES = 5;
constexpr int MEETING_SMALL_TALK_LINES = 48;
constexpr int MEETING_LECTURES = 16;
constexpr int MEETING_REACTIONS = 10;
constexpr int MEETING_REACTION_ASLEEP = 9;

enum MeetingResult : int { MEETING_GOOD = 0, MEETING_BAD = 1 };

// What an answer does, by the topic's group.
enum MeetingEffect : int {
  MEETING_E1 = 1,  // tired: guts and motivation +-10
  MEETING_E2,      // low spirits: motivation +-R(10, 20)
  MEETING_E3,      // at ease in matches: motivation +-10; good sets nerve to 170
  MEETING_E4,      // nervous: motivation +-10; nerve +20 / -10
  MEETING_E5,      // little experience: guts and motivation +-10
  MEETING_E6,      // everyday: motivation +-10
};

// One answer of a topic: the result for temperament columns 0, 1, 2 ('G'
// good, 'B' bad) and the lines of its scene for a good and a bad result
// (0 where that result cannot occur). An answer not offered has no results.
struct MeetingAnswer {
  const char* results;  // null: not offered
  int good_lines;
  int bad_lines;
};
struct MeetingTopic {
  int choices;  // 2 or 3
  bool opening;  // the director opens with a line of his own
  MeetingAnswer answers[MEETING_ANSWERS];
  MeetingEffect effect;
};
extern const MeetingTopic kMeetingTopics[MEETING_TOPICS];

// The lines of an answer scene: 2 to 7, or 0 when that answer cannot give
// that result (answer 1..3).
int Meeting_AnswerLines(int topic, int answer, MeetingResult result);

// What the topic draw looks at besides the player.
struct MeetingDay {
  int day_mark = 0;                // today's DayMarks entry (4: exams)
  bool ground_unavailable = false;  // Train_IsGroundUnavailable for today's weekday
};

// The topic of a player meeting (0..32), with the draws of the gates.
int Meeting_ChoosePlayerTopic(const PlayerRecord& p, const MeetingDay& day);

// The temperament column of an answer: +121 (above 3 read as 3), and for 3
// a draw of 0..2; topic 32's answers 1 and 2 take the director's +22
// (above 2 read as 2) instead.
int Meeting_AnswerColumn(const PlayerRecord& p, int topic, int answer, const DirectorRecord& director);
// The judgement of answer 1..3 of the topic.
MeetingResult Meeting_JudgeAnswer(const PlayerRecord& p, int topic, int answer, const DirectorRecord& director);
// The answer's effect on the player (through the ability raisers, within
// 0 and each value's cap).
void Meeting_ApplyAnswer(PlayerRecord& p, int topic, MeetingResult result);

// --- The club manager meeting ------------------------------------------------------

// Whether the manager teaches today: R(0, 99) < bonus(+44) + bonus(+49).
int Meeting_LessonChance(const ManagerRecord& manager);
// The lesson bonus total of the manager (may be negative).
int Meeting_LessonBonus(const ManagerRecord& manager);
// The lesson: the chance, a player with a free slot (up to 1,000 picks of
// players 0 .. count - 1), the category by his position and
// Meeting_LearnSkill into pair 0 of log. 1 with *skill and *player set,
// else 0 (no players: no draw at all).
int Meeting_TryLesson(const ManagerRecord& manager, PlayerRecord* players, int count, U8 (*log)[2], int* skill,
                      int* player);
// The category of a lesson for a player at the position, drawn.
int Meeting_LessonCategory(int position);

// A report that happens: the player it names (-1 for the experience report)
// and which of its five lines; skipping for the motivation report of a
// player who skips practice.
struct MeetingReport {
  int player = -1;
  int line = 0;
  bool skipping = false;
};
// Each returns 1 and fills out when the report happens, else 0. The list of
// players it may name comes first (an empty one: no draw), then the chance,
// then the player and the line.
int Meeting_ReportInjury(const ManagerRecord& m, const PlayerRecord* players, int count, MeetingReport* out);
int Meeting_ReportFatigue(const ManagerRecord& m, const PlayerRecord* players, int count, MeetingReport* out);
int Meeting_ReportMotivation(const ManagerRecord& m, const PlayerRecord* players, int count, MeetingReport* out);
int Meeting_ReportExperience(const ManagerRecord& m, const SchoolRecord& school, MeetingReport* out);

// The small talk's line 0..47: R(0, 17), and for 15..17 the line the date
// gives (Meeting_SmallTalkOfDate).
int Meeting_SmallTalkLine(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school);
int Meeting_SmallTalkOfDate(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school);

// --- The squad lecture ---------------------------------------------------------------

// Raises motivation, +110 and experience of players 0 .. count - 1 by the
// draws of the row of the director's value (+50); 1000 or more: nothing.
void Meeting_ApplyLecture(int director_value, PlayerRecord* players, int count);

struct MeetingLecture {
  int lecture = 0;   // 0..15
  int reaction = 0;  // 0..9; 9 falls asleep
  int player = -1;   // the player who reacts; -1 without players
};
// The lecture's draws: the lecture and the reaction, then the player among
// those of the range who are not absent (all of the range when every one
// is): players from the number of third-years when the first player's +78
// is 1, else from 0. Without players only the lecture is drawn.
MeetingLecture Meeting_DrawLecture(const PlayerRecord* players, const SchoolRecord& school);
