// The individual meeting's scenes as message-window scripts, built from the
// lines of screens/commands/lines/meeting_*.tsv: the player meeting's topic
// and answer scenes, the club manager's lesson, reports and small talk, and
// the squad lecture. Pure: nothing is shown here.
#pragma once

#include "data/records.h"
#include "screens/commands/conv.h"
#include "screens/commands/meeting_rules.h"
#include "season/message.h"

// A script and its text buffers; the entries point into texts, so a
// script is built where it stays (the screen's record) and never copied.
struct MeetingScript {
  ScriptEntry entries[CONV_MAX_LINES + 1]{};
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE]{};
  int count = 0;
};

enum MeetingManagerScene : int {
  MEETING_LESSON_SKILL = 0,  // a skill learnt (face delighted)
  MEETING_LESSON_TRAIT,      // one of the six weaknesses (face gloomy)
  MEETING_REPORT_INJURY,
  MEETING_REPORT_FATIGUE,
  MEETING_REPORT_SPIRITS,
  MEETING_REPORT_SKIPPING,
  MEETING_REPORT_EXPERIENCE,
  MEETING_SMALL_TALK,
  MEETING_MANAGER_SCENES
};

// The director's scold and the sleeper's apology after reaction 9 (UTF-8).
extern const char* const kMeetingScold;
extern const char* const kMeetingApology;

// The lines of a player topic's part: "opening", "topic", "question",
// "a1_good" .. "a3_bad"; null when the topic has no such part.
const ConvBlockList* Meeting_PlayerLines(int topic, const char* part);
// The lines of a manager scene (blocks = its lines to draw from).
const ConvBlockList& Meeting_ManagerLines(MeetingManagerScene scene);

// The first scene of a player meeting: the opening line when the topic has
// one, the player's topic line and the director's question with the
// topic's choices. Returns the number of lines.
int Meeting_BuildTopicScript(int topic, MeetingScript& script);
// The answer scene of answer 1..3 with its result: 2 to 7 lines (0 when
// the table has none).
int Meeting_BuildAnswerScript(int topic, int answer, MeetingResult result, MeetingScript& script);
// One line of a manager scene, {player} filled with the family name (CP932,
// up to 8 bytes, null for none) and {skill} with the skill's name.
int Meeting_BuildManagerScript(MeetingManagerScene scene, int line, const char* family_name, int skill,
                               MeetingScript& script);
// The lecture, the reaction and, after reaction 9, the scold and the
// apology; without a player the lecture alone.
int Meeting_BuildLectureScript(const MeetingLecture& lecture, MeetingScript& script);

// A player's family name as a terminated CP932 string (out: 9 bytes).
void Meeting_FamilyName(const PlayerRecord& p, char* out);
