// The school walk's rules, plain functions over the records: the people the
// walk prepares when it opens (copies of the club managers, the refill of
// the recruit candidates), who can be met at which of the ten places, the
// order of steps that chooses a talk's scene for every kind of person, the
// match-talk and recruiting chances and the student's answer. The screen
// (walk.*) and the scene sets (walk_boys.* and the later sets) use them;
// nothing here needs a window.
#pragma once

#include <cstdint>

#include "data/records.h"

// --- Places, kinds and people ----------------------------------------------------

enum WalkPlace : int {
  WALK_STAFF_ROOM = 0,
  WALK_CAFETERIA = 1,
  WALK_CLASSROOM_1 = 2,
  WALK_CLASSROOM_2 = 3,
  WALK_CLASSROOM_3 = 4,
  WALK_GYM = 5,
  WALK_POOL = 6,
  WALK_CLUB_ROOM = 7,
  WALK_GROUND = 8,
  WALK_INFIRMARY = 9,
};
constexpr int WALK_PLACES = 10;
constexpr int WALK_PLACE_ROOM = 10;  // people a place can list

// PersonId: 0..79 a KounaiTable index, 80..129 a club player + 80.
constexpr int WALK_PLAYER_ID = 80;
constexpr int WALK_PERSON_IDS = 130;

// Picker kinds of PlaceKindTable.
enum WalkPickKind : int {
  WALK_PICK_PLAYER = 1,
  WALK_PICK_MANAGER = 2,
  WALK_PICK_STUDENT = 3,
  WALK_PICK_CANDIDATE_A = 4,  // slots 16..25
  WALK_PICK_CANDIDATE_B = 5,  // slots 26..35
  WALK_PICK_SWIMMER = 6,
  WALK_PICK_NEWSPAPER = 7,
  WALK_PICK_STAFF = 8,
};

// PersonCategory (PlayerRecord +75) of the people the walk meets.
enum WalkCategory : int {
  WALK_CAT_PLAYER = 0,
  WALK_CAT_MANAGER = 1,
  WALK_CAT_NEWSPAPER = 10,
  WALK_CAT_PRINCIPAL = 11,
  WALK_CAT_FACULTY_HEAD = 12,
  WALK_CAT_TEACHER = 13,
  WALK_CAT_COOK = 14,
  WALK_CAT_NURSE = 15,
  WALK_CAT_SWIMMING = 9,
};

extern const int kWalkGradeByYear[3][10];
extern const int kWalkPlaceKinds[WALK_PLACES][10];
// Count ranges {low, high}: [0] Monday to Saturday, [1] Sunday.
extern const int kWalkPlaceCounts[2][WALK_PLACES][2];

// --- The day a talk reads ------------------------------------------------------------

enum WalkBand : int { WALK_BAND_LOW = 0, WALK_BAND_MIDDLE = 1, WALK_BAND_HIGH = 2 };
// The reputation band of the scene sets: low up to 150, middle to 760.
WalkBand Walk_Band(int reputation);

// Everything the scene conditions read, built once per talk.
struct WalkDay {
  int row = -1;               // today's row of the fixed calendar days, -1 none
  int marks[8] = {};          // day marks of today and the next seven days (0 outside the year)
  int yesterday_code = 0;     // yesterday's day code (0 on April 1)
  int today_code = 0;         // today's day code as scheduled (1-5 practice)
  int school_day = 0;         // today's day of the school year
  int weather = 0;            // 0 fine
  int weekday = 0;            // 0 Sunday
  int month = 0;              // 0 January
  int day = 0;                // day of the month, from 0
  int year = 0;               // game year
  bool boys_only = false;
  int reputation = 0;
  WalkBand band = WALK_BAND_LOW;
  int founding = 0;           // SchoolRecord +1
  bool fine() const { return weather == 0; }
  // A Sunday, a vacation, a holiday or an exam day: no lessons.
  bool no_lessons() const { return weekday == 0 || marks[0] == 2 || marks[0] == 3 || marks[0] == 4; }
  // A day of the summer national or the spring invitational from today to
  // seven days on.
  bool national_ahead() const;
};

// Today's WalkDay from the game's records (the calendar row once per date).
WalkDay Walk_MakeDay(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school);

// --- Opening ----------------------------------------------------------------------------

// The walk copies of the club managers into slots 0..count-1 (category 1).
void Walk_CopyManagers(KounaiTable& people, const SchoolRecord& school, const ManagerRecord* managers);
// Whether the refill of a candidate slot of grade g is blocked on `day`:
// first-years before April 11, third-years in March, on February 28 and
// in a new school's year 0.
bool Walk_RefillBlocked(int grade, const WalkDay& day);
// Refills the empty candidate slots 16..35 (grade by GradeByYear).
void Walk_RefillCandidates(KounaiTable& people, SchoolRecord& school, const DirectorRecord& director,
                           const WalkDay& day);

// --- Who can be met where ------------------------------------------------------------------

struct WalkPlaces {
  int count[WALK_PLACES] = {};
  int list[WALK_PLACES][WALK_PLACE_ROOM] = {};
  std::uint8_t taken[WALK_PERSON_IDS] = {};
};

// What the pickers read.
struct WalkWorld {
  const KounaiTable* people = nullptr;
  const PlayerRecord* players = nullptr;  // the club's 50
  const SchoolRecord* school = nullptr;
  const ManagerRecord* managers = nullptr;
};

// The lists cleared and each place's count drawn, closures applied.
void Walk_BuildPlaceLists(WalkPlaces& places, const WalkDay& day);
// Every place filled in order 0..9 by its pickers.
void Walk_FillPlaces(WalkPlaces& places, const WalkWorld& world, const WalkDay& day);
// One picker: a PersonId or -1 (then nothing is marked).
int Walk_Pick(WalkPlaces& places, const WalkWorld& world, const WalkDay& day, int place, int kind);

// --- The steps of a talk --------------------------------------------------------------------

enum WalkKind : int {
  WALK_KIND_PLAYER = 0,
  WALK_KIND_MANAGER,
  WALK_KIND_BOY,
  WALK_KIND_GIRL,
  WALK_KIND_NEWSPAPER,
  WALK_KIND_TEACHER,
  WALK_KIND_CANTEEN,
  WALK_KIND_NURSE,
  WALK_KINDS
};

// One kind's steps: places as bit masks (bit p = place p).
struct WalkStepRow {
  unsigned s_places;  // step S
  bool g;             // step G
  int m;              // step M chance, 0 none
  bool r;             // step R
  unsigned o_places;  // step O
  bool o_always;      // the O scene never declines (club managers)
};
extern const WalkStepRow kWalkSteps[WALK_KINDS];

enum WalkStep : int { WALK_STEP_S = 0, WALK_STEP_G, WALK_STEP_M, WALK_STEP_R, WALK_STEP_O, WALK_STEP_F };

// A scene set's steps. Each returns 1 when it played, 0 when it declined;
// m, r and f always play.
struct WalkSceneSet {
  int (*s)(void* talk, int place);
  int (*g)(void* talk, int place);
  int (*m)(void* talk);
  int (*r)(void* talk);
  int (*o)(void* talk, int place);
  int (*f)(void* talk);
};

// Tries the steps of `kind` at `place` in order; returns the step that played.
WalkStep Walk_RunSteps(WalkKind kind, int place, const WalkSceneSet& set, void* talk, std::uint8_t* match_setup,
                       const WalkDay& day);

// 1 when percent >= Rand_Range(1, 100).
int Walk_Chance(int percent);
// Step M's gate: 0 while MatchSetup byte 0 is 255; else byte 0 becomes 255
// and 1 when yesterday's code mod 100 is 20 and the roll of p succeeds.
int Walk_MatchTalkChance(int percent, std::uint8_t* match_setup, const WalkDay& day);

// MatchSetup byte 5, the result of the last match as the result record
// writes it.
enum WalkMatchResult : int { WALK_MATCH_LOST = 0, WALK_MATCH_DRAWN = 1, WALK_MATCH_WON = 2 };
constexpr int WALK_SETUP_RESULT = 5;

// --- Recruiting --------------------------------------------------------------------------------

// The percent chance of offering the recruiting talk (c = category - 2).
int Walk_RecruitChance(const PlayerRecord& person, const SchoolRecord& school, int c);
// Whether recruiting is offered: the tests, then the chance rolled.
int Walk_CanRecruit(const PlayerRecord& person, const SchoolRecord& school, int c, const WalkDay& day);
// The student's answer to the invitation.
enum WalkAnswer : int { WALK_REFUSES = 0, WALK_THINKS = 1, WALK_JOINS = 2 };
int Walk_RecruitAnswer(const DirectorRecord& director, const SchoolRecord& school);
