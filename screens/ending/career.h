// What became of the club's alumni and how the director is rated: the
// ending's year pages rebuilt from the alumni table each time the ending
// opens, and the director's score from the ten-year record. Plain code over
// the records; every draw is Rand_Range in the documented order, so tests
// script them with Rand_SetDrawHook. The texts come from an EndingTexts
// table (the screen's authored lines); this file only chooses them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/school.h"
#include "data/tables.h"

// The course an alumnus took after school (pages 0-8), or his wish (page 9).
enum CourseCode : std::uint8_t {
  COURSE_UNIVERSITY = 0,
  COURSE_EMPLOYED = 1,
  COURSE_PROFESSIONAL = 2,
  COURSE_PRO_FOR_MAJORS = 3,
  COURSE_MAJORS = 4,
  COURSE_NO_JOB = 5,
  COURSE_AMERICA = 6,
  COURSE_SPECIAL = 7,
};
constexpr int kCourseCodes = 8;

// The career of course 7, kept in the variant byte.
enum SpecialCareer : std::uint8_t {
  CAREER_MISSING = 1,
  CAREER_REPORTER = 2,
  CAREER_STAFF = 3,
  CAREER_POLITICIAN = 5,
  CAREER_EXPLORER = 6,
  CAREER_FIGHTER = 7,
  CAREER_VOLUNTEER = 8,
  CAREER_DEVELOPER = 9,
};

constexpr int kEndingPages = 10;
constexpr int kEndingEntries = 250;
constexpr int kEndingTextBytes = 512;  // a status line or a career text, with its end
constexpr std::uint8_t kNoStage = 255;
constexpr int kStageSlots = 4;

struct CareerRecord {
  std::uint8_t index = 255;  // position in the alumni table; 255 ends the page
  char family_name[9] = {};
  char given_name[7] = {};
  std::uint8_t course = 0;
  std::uint8_t stages[kStageSlots] = {kNoStage, kNoStage, kNoStage, kNoStage};
  std::uint8_t variant = 0;
  std::uint8_t before_change = 0;
  std::string status;  // at most 511 bytes
  std::string career;  // at most 511 bytes
};

// The authored lines the choices index. Counts are fixed by the design:
// status lines per course {11, 10, 6, 9, 3, 7, 3} (course 2 uses the last
// six of course 3) and three per special career; page-9 wishes {5, 5, 5, 5,
// 8 + 2}; closing sentences per (course, variant band); course-7 stories
// per (career, course before the change); three stage phrases; verdict
// sentences per rating {5, 5, 4, 4, 5, 5, 6}.
struct EndingTexts {
  std::span<const char* const> status[kCourseCodes - 1];  // courses 0..6
  std::span<const char* const> special_status[10];        // by SpecialCareer code
  std::span<const char* const> wishes[5];                 // professional, university, majors, company, undecided
  std::span<const char* const> closing[11];               // by closing band (Ending_ClosingBand)
  std::span<const char* const> stories[10][3];            // by career and by the course before: 6, 1, 5
  const char* stage_phrase[3] = {};                       // by the first stage slot: 6, 1, 5
  std::span<const char* const> verdicts[7];
};

// The alumni of page p (0..9): those with (10 - 1 - years since
// graduation) == p, in table order, up to the first empty entry; at most
// 250. Each gets his course evolved, a status line and a career text.
// Returns the number of entries; `out` holds them and then an entry with
// index 255 when there is room.
int Ending_BuildPage(const ObTable& alumni, int year_field, int page, const EndingTexts& texts,
                     CareerRecord out[kEndingEntries]);

// The closing-sentence list of a course and variant: 0 university, quit
// (8-10); 1 university (0-7); 2 employed, playing on (0-3); 3 employed,
// weekend baseball (4-6); 4 employed, quit (7-9); 5 professional; 6
// professional aiming at the majors; 7 major leagues; 8 no steady job,
// playing (0-3); 9 no steady job, quit (4-6); 10 America. -1 for course 7.
int Ending_ClosingBand(int course, int variant);

// The three steps for one alumnus, in this order.
void Ending_EvolveCourse(CareerRecord& r, int page);
void Ending_PickStatus(CareerRecord& r, int page, const ObRecord& ob, const EndingTexts& texts);
void Ending_ComposeCareer(CareerRecord& r, int page, const ObRecord& ob, const EndingTexts& texts);

// The ten-year record the director is scored on.
struct DirectorRecordSummary {
  int national_titles = 0;       // spring + summer titles
  int national_appearances = 0;  // spring + summer appearances
  int wins = 0;                  // ten-year wins
  int reputation = 0;            // the school's, signed
  int standing = 0;              // the director's standing value, signed
  bool equipment[4] = {};        // equipment entries 16, 17, 18, 19 owned
};
// The summary of the own school's and director's records.
DirectorRecordSummary Ending_SummaryOf(const SchoolRecord& school, const DirectorRecord& director);
int Ending_ScoreDirector(const DirectorRecordSummary& s);
// 0 (S) .. 6 (F).
int Ending_RatingOfScore(int score);
// The verdict of a rating: the screen joins its sentences with line breaks,
// the report page ends each with "<br>".
std::string Ending_VerdictScreen(const EndingTexts& texts, int rating);
std::string Ending_VerdictPage(const EndingTexts& texts, int rating);
