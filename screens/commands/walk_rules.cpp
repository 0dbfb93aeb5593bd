/*
 * Decides who stands where on the school walk, which step of a talk plays, and how a recruiting
 * invitation is offered and answered. Managers and candidates are written into the people table
 * first, since the picks refuse a candidate slot whose index is 0. Walk_BuildPlaceLists then draws
 * head counts, and Walk_FillPlaces turns them into lists of person ids through Walk_Pick. The
 * picks share the taken marks in WalkPlaces, which keep one person from being listed at two
 * places. Talks read the date and reputation from a WalkDay, and Walk_RunSteps uses it to choose
 * the scene.
 */
#include "screens/commands/walk_rules.h"

#include <cstring>
#include <initializer_list>

#include "data/gen_players.h"
#include "data/school_people.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"

namespace walk_rules {
namespace {

// Months count from 0, and so do days of the month: day 27 is the 28th.
constexpr int kApril = 3, kMarch = 2, kFebruary = 1;

// The three classrooms are consecutive places, so place - 2 is the grade taught there: place 3
// takes grade 1, the second-years.
bool IsClassroom(int place) { return place >= WALK_CLASSROOM_1 && place <= WALK_CLASSROOM_3; }
int Grade(const PlayerRecord& p) { return static_cast<int>(Player_Year(p)); }
// Scans the whole row, not just the filled part; the unfilled cells hold -1 and match no id.
bool InList(const WalkPlaces& w, int place, int id) {
  for (int k = 0; k < WALK_PLACE_ROOM; ++k) {
    if (w.list[place][k] == id) return true;
  }
  return false;
}
// February 28, the graduation day.
bool GraduationDay(const WalkDay& d) { return d.month == kFebruary && d.day == 27; }
// Shared by the candidate refill and the third-year classroom, so both treat the third-years as
// gone on the same days.
bool NoThirdYears(const WalkDay& d) {
  return d.month == kMarch || GraduationDay(d) || (d.year == 0 && d.founding == 1);
}

}  // namespace
}  // namespace walk_rules

// Row is the game year mod 3, column the slot within a block of ten. Down a column the grade rises
// by one each year and starts again at 0 after 2: column 3 reads 1, 2, 0. A slot thus keeps the
// same class of students until they graduate.
const int kWalkGradeByYear[3][10] = {
    {2, 2, 2, 1, 1, 1, 0, 0, 0, 0},
    {0, 0, 0, 2, 2, 2, 1, 1, 1, 1},
    {1, 1, 1, 0, 0, 0, 2, 2, 2, 2},
};

// Ten equally likely picker kinds for each place, so repeating a kind raises its odds. In the
// cafeteria row kind 1 stands three times, which makes 30% of the draws club players.
const int kWalkPlaceKinds[WALK_PLACES][10] = {
    {1, 2, 7, 8, 8, 8, 8, 4, 4, 5}, {1, 1, 1, 2, 7, 3, 4, 4, 5, 8}, {1, 1, 1, 1, 2, 7, 3, 4, 4, 8},
    {1, 1, 1, 1, 2, 7, 3, 4, 4, 8}, {1, 1, 1, 1, 2, 7, 3, 4, 4, 8}, {1, 1, 1, 2, 7, 3, 4, 4, 5, 8},
    {1, 2, 3, 4, 5, 7, 1, 6, 6, 6}, {1, 1, 1, 1, 1, 1, 2, 2, 2, 7}, {1, 1, 1, 1, 1, 2, 2, 5, 5, 7},
    {1, 1, 1, 2, 2, 3, 4, 4, 5, 5},
};

// The high ends must not pass WALK_PLACE_ROOM, the length of a place's list.
const int kWalkPlaceCounts[2][WALK_PLACES][2] = {
    {{1, 5}, {5, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {3, 10}, {1, 5}},
    {{1, 2}, {2, 8}, {1, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}, {5, 10}, {1, 2}},
};

namespace walk_rules {
namespace {
// Turns place numbers into the bit mask that Walk_RunSteps tests: places 2, 3 and 4 give 4 + 8 +
// 16 = 28.
constexpr unsigned Places(std::initializer_list<int> places) {
  unsigned mask = 0;
  for (int p : places) mask |= 1u << p;
  return mask;
}
}  // namespace
}  // namespace walk_rules

// S places, G, M chance, R, O places, O always plays.
const WalkStepRow kWalkSteps[WALK_KINDS] = {
    {walk_rules::Places({1, 2, 3, 4, 5, 6, 7, 8, 9}), true, 0, false, walk_rules::Places({0, 1, 2, 3, 4, 6, 7, 8, 9}),
     false},
    {walk_rules::Places({2, 3, 4, 5, 6, 7, 8, 9}), true, 0, false, walk_rules::Places({0, 1, 7}), true},
    {walk_rules::Places({1, 2, 3, 4, 5, 6, 8, 9}), true, 30, true, walk_rules::Places({0, 1, 2, 3, 4, 5, 6, 9}), false},
    {walk_rules::Places({2, 3, 4, 5, 6, 8, 9}), true, 30, true, walk_rules::Places({0, 1, 2, 3, 4, 5, 6}), false},
    {walk_rules::Places({2, 3, 4, 5, 6, 7, 8}), true, 60, true, walk_rules::Places({1, 2, 3, 4, 7, 8}), false},
    {walk_rules::Places({2, 3, 4}), true, 40, true, walk_rules::Places({0, 1, 2, 3, 4, 5, 8, 9}), false},
    {0, true, 30, true, 0, false},
    {0, true, 30, true, 0, false},
};

// Both limits belong to the lower band: 150 is low, 151 middle, 760 middle and 761 high.
WalkBand Walk_Band(int reputation) {
  if (reputation <= 150) return WALK_BAND_LOW;
  if (reputation <= 760) return WALK_BAND_MIDDLE;
  return WALK_BAND_HIGH;
}

bool WalkDay::national_ahead() const {
  for (int m : marks) {
    if (m == MARK_SUMMER_NATIONAL || m == MARK_SPRING_INVITATIONAL) return true;
  }
  return false;
}

WalkDay Walk_MakeDay(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school) {
  WalkDay d;
  const DateWord date = system.date;
  d.row = Cal_TodaySpecialRow(system, schedule);
  d.school_day = Cal_SchoolDayOfWord(date);
  // marks[0] is today and marks[7] the same weekday a week on; national_ahead and the newspaper
  // pick scan all eight.
  for (int k = 0; k < 8; ++k) d.marks[k] = Cal_DayMarkAt(schedule, d.school_day + k);
  d.yesterday_code = Cal_DayCodeAt(schedule, d.school_day - 1);
  d.today_code = Cal_DayCodeAt(schedule, d.school_day);
  d.weather = static_cast<int>(DateWord_Weather(date));
  d.weekday = static_cast<int>(DateWord_Weekday(date));
  d.month = static_cast<int>(DateWord_Month(date));
  d.day = static_cast<int>(DateWord_Day(date));
  d.year = static_cast<int>(DateWord_Year(date));
  d.boys_only = School_BoysSchool(school) != 0;
  d.reputation = school.reputation;
  d.band = Walk_Band(d.reputation);
  d.founding = school.founding;
  return d;
}

void Walk_CopyManagers(KounaiTable& people, const SchoolRecord& school, const ManagerRecord* managers) {
  const int count = school.manager_count < SCHOOL_MANAGERS ? school.manager_count : SCHOOL_MANAGERS;
  for (int i = 0; i < count; ++i) {
    const ManagerRecord& m = managers[i];
    // Only the fields set here change; whatever else the slot holds stays as it was.
    PlayerRecord& p = people[static_cast<std::size_t>(i)];
    std::memcpy(p.family_name, m.family_name, sizeof p.family_name);
    std::memcpy(p.given_name, m.given_name, sizeof p.given_name);
    p.sex = static_cast<U16>(Manager_Female(m));
    Player_SetYear(p, Manager_Year(m));
    // The index is the slot number plus one, because 0 marks an empty slot.
    p.index = static_cast<U8>(i + 1);
    p.category = WALK_CAT_MANAGER;
    static const int kFrom[6] = {0, 1, 2, 3, 4, 6};  // +29..+33, +35 into +51..+55, +57
    // Face byte 5 is left out, so the slot keeps its own value there.
    for (int k : kFrom) p.face[k] = m.face[k];
    Player_SetAbsent(p, Rec_U8(m, 55) & 1u);
  }
}

bool Walk_RefillBlocked(int grade, const WalkDay& day) {
  // Days count from 0, so this covers April 1 to 10.
  if (grade == 0) return day.month == walk_rules::kApril && day.day <= 9;
  if (grade == 2) return walk_rules::NoThirdYears(day);
  return false;
}

void Walk_RefillCandidates(KounaiTable& people, SchoolRecord& school, const DirectorRecord& director,
                           const WalkDay& day) {
  for (int i = 0; i < 10; ++i) {
    const int g = kWalkGradeByYear[day.year % 3][i];
    // Both slots of this column stay as they are; an empty one keeps index 0 and is refused by the
    // picks until a later refill.
    if (Walk_RefillBlocked(g, day)) continue;
    for (int block = 0; block < 2; ++block) {
      const int slot = (block == 0 ? KOUNAI_BLOCK0_FIRST : KOUNAI_BLOCK1_FIRST) + i;
      PlayerRecord& p = people[static_cast<std::size_t>(slot)];
      // A student already in the slot is kept; only empty slots are generated.
      if (p.index != 0) continue;
      PlayerRecord made{};
      Gen_GeneratePlayers(kGenOnePlayer, school.founding, 0, &made, school, director);
      // The copy replaces the whole record, so grade, index and category have to be set after it.
      std::memcpy(static_cast<void*>(&p), &made, sizeof p);
      Player_SetYear(p, static_cast<unsigned>(g));
      p.index = static_cast<U8>(slot + 1);
      // Only the second block can draw category 9, the swimming category, which is why the swimmer
      // pick looks there alone.
      p.category = static_cast<U16>(block == 0 ? Rand_Range(4, 5) : Rand_Range(6, 9));
    }
  }
}

void Walk_BuildPlaceLists(WalkPlaces& places, const WalkDay& day) {
  for (int p = 0; p < WALK_PLACES; ++p) {
    places.count[p] = 0;
    // Cleared to -1 because 0 is a valid id, the first manager.
    for (int& id : places.list[p]) id = -1;
  }
  std::memset(places.taken, 0, sizeof places.taken);
  const int sunday = day.weekday == 0 ? 1 : 0;
  for (int p = 0; p < WALK_PLACES; ++p) {
    places.count[p] = Rand_Range(kWalkPlaceCounts[sunday][p][0], kWalkPlaceCounts[sunday][p][1]);
  }
  // The counts are drawn first and closures applied over them. The first-year classroom is empty
  // from April 1 to 9, one day less than the refill block on first-years.
  if (day.month == walk_rules::kApril && day.day <= 8) places.count[WALK_CLASSROOM_1] = 0;
  if (walk_rules::NoThirdYears(day)) places.count[WALK_CLASSROOM_3] = 0;
}

// Makes a single random draw of a person and tests him; it does not look for a substitute. A
// refusal returns -1 and leaves trying again to Walk_FillPlaces. On success the taken mark is set
// here, but adding the id to the list is the caller's work.
int Walk_Pick(WalkPlaces& w, const WalkWorld& world, const WalkDay& day, int place, int kind) {
  const KounaiTable& people = *world.people;
  const bool classroom = walk_rules::IsClassroom(place);
  int id = -1;
  switch (kind) {
    case WALK_PICK_PLAYER: {
      const int players = School_PlayerCount(*world.school);
      if (players <= 0) return -1;
      const int b = Rand_Range(0, players - 1);
      const PlayerRecord& p = world.players[b];
      if (classroom && walk_rules::Grade(p) != place - 2) return -1;
      // Club players' ids start at 80, so player 5 is marked at taken[85], clear of the people
      // table's slots. A record without a family name is an unused one.
      if (Player_Absent(p) || w.taken[b + WALK_PLAYER_ID] || p.family_name[0] == 0) return -1;
      if (walk_rules::InList(w, place, b + WALK_PLAYER_ID)) return -1;
      id = b + WALK_PLAYER_ID;
      break;
    }
    case WALK_PICK_MANAGER: {
      const int managers = world.school->manager_count;
      if (managers <= 0) return -1;
      const int m = Rand_Range(0, managers - 1);
      const ManagerRecord& r = world.managers[m];
      if ((Rec_U8(r, 55) & 0x1F) == 1 || w.taken[m] || walk_rules::InList(w, place, m)) return -1;
      if (classroom && static_cast<int>(Manager_Year(r)) != place - 2) return -1;
      id = m;
      break;
    }
    case WALK_PICK_STUDENT:
    case WALK_PICK_CANDIDATE_A:
    case WALK_PICK_CANDIDATE_B: {
      // The kind selects its own ten slots: kind 3 gives 6 to 15, kind 4 gives 16 to 25, kind 5
      // gives 26 to 35.
      const int slot = Rand_Range(kind * 10 - 24, kind * 10 - 15);
      const PlayerRecord& p = people[static_cast<std::size_t>(slot)];
      if (Player_Absent(p) || w.taken[slot] || walk_rules::InList(w, place, slot) || p.index == 0) return -1;
      if (classroom && walk_rules::Grade(p) != place - 2) return -1;
      id = slot;
      break;
    }
    case WALK_PICK_SWIMMER: {
      const int slot = Rand_Range(KOUNAI_BLOCK1_FIRST, KOUNAI_BLOCK1_FIRST + 9);
      const PlayerRecord& p = people[static_cast<std::size_t>(slot)];
      if (Player_Absent(p) || w.taken[slot] || p.category != WALK_CAT_SWIMMING || p.index == 0) return -1;
      if (walk_rules::InList(w, place, slot)) return -1;
      id = slot;
      break;
    }
    case WALK_PICK_NEWSPAPER: {
      const PlayerRecord& p = people[KOUNAI_NEWSPAPER];
      if (w.taken[KOUNAI_NEWSPAPER] || Player_Absent(p) || p.index == 0) return -1;
      if (classroom && walk_rules::Grade(p) != place - 2) return -1;
      // On certain special calendar rows the newspaper member is kept away from some places; row
      // 24 leaves the pool as the only one.
      switch (day.row) {
        case 3:
          if (place == 0 || place == 1) return -1;
          break;
        case 9:
          if (place <= 1 || (place >= 5 && place <= 7)) return -1;
          break;
        case 10:
          if (place <= 1 || (place >= 6 && place <= 8)) return -1;
          break;
        case 24:
          if (place != WALK_POOL) return -1;
          break;
        default:
          break;
      }
      // Each tournament day among today and the next seven rolls separately, so outside the club
      // room he passes one such day 5 times in 1000, and two only if both rolls succeed.
      for (int mark : day.marks) {
        if (mark < MARK_SUMMER_QUALIFIER || mark > MARK_SPRING_INVITATIONAL) continue;
        if (place != WALK_CLUB_ROOM && Rand_Range(1, 1000) > 5) return -1;
      }
      if (walk_rules::InList(w, place, KOUNAI_NEWSPAPER)) return -1;
      id = KOUNAI_NEWSPAPER;
      break;
    }
    case WALK_PICK_STAFF: {
      // The range includes KOUNAI_TEACHER2, who is then refused; that draw counts as a failed
      // pick.
      const int s = Rand_Range(KOUNAI_TEACHER1, KOUNAI_TEACHERS + 2);
      if (s == KOUNAI_TEACHER2 || w.taken[s]) return -1;
      if (place == WALK_STAFF_ROOM) {
        if (walk_rules::InList(w, place, s)) return -1;
      } else {
        // Outside the staff room a place holds at most one person of the teacher category. Ids
        // from 80 up are club players and must not index the people table.
        for (int other : w.list[place]) {
          if (other >= 0 && other < KOUNAI_PEOPLE && people[static_cast<std::size_t>(other)].category ==
                                                         WALK_CAT_TEACHER) {
            return -1;
          }
        }
      }
      id = s;
      break;
    }
    default:
      return -1;
  }
  w.taken[id] = 1;
  return id;
}

void Walk_FillPlaces(WalkPlaces& w, const WalkWorld& world, const WalkDay& day) {
  for (int place = 0; place < WALK_PLACES; ++place) {
    // A closed classroom has count 0 and keeps its empty list.
    if (w.count[place] <= 0) continue;
    int filled = 0;
    bool head = false;
    if (place == WALK_CAFETERIA || place == WALK_INFIRMARY) {
      const int staff = place == WALK_CAFETERIA ? KOUNAI_CAFETERIA : KOUNAI_NURSE;
      // The cook or nurse takes the first cell and uses up one of the place's count.
      w.list[place][filled++] = staff;
      w.taken[staff] = 1;
      head = true;
    }
    int failures = 0;
    // Behind the cook or the nurse one person is drawn even when the count
    // leaves no room to show him.
    while ((filled < w.count[place] || head) && filled < WALK_PLACE_ROOM) {
      // The extra draw happens once. With an infirmary count of 1 the nurse fills it, one more
      // pick is tried, and a person found is listed and marked taken while the count stays 1.
      head = false;
      const int kind = kWalkPlaceKinds[place][Rand_Range(0, 9)];
      const int id = Walk_Pick(w, world, day, place, kind);
      if (id >= 0) {
        w.list[place][filled++] = id;
        continue;
      }
      // Failures add up over the whole place and are not reset by a success. The 26th ends the
      // filling and lowers the count to the people found, which keeps the loop finite when few
      // people qualify.
      if (++failures > 25) {
        if (filled < w.count[place]) w.count[place] = filled;
        break;
      }
    }
  }
}

// 0 never succeeds and 100 always does.
int Walk_Chance(int percent) { return percent >= Rand_Range(1, 100) ? 1 : 0; }

int Walk_MatchTalkChance(int percent, std::uint8_t* match_setup, const WalkDay& day) {
  if (!match_setup || match_setup[0] == 255) return 0;
  // Spent before the date and the roll are tested, so a match can be talked about at one attempt
  // only, even if that attempt fails.
  match_setup[0] = 255;
  if (day.yesterday_code % 100 != 20) return 0;
  return Walk_Chance(percent);
}

// S and G share one 70% roll and may decline; a decline falls through to the next step, and F
// plays when nothing else did. A club player at the gym, for example, may get S, but the gym is
// not in his O places, so he ends at F. Only s and g may be null; the others must exist wherever
// the kind's row can reach them.
WalkStep Walk_RunSteps(WalkKind kind, int place, const WalkSceneSet& set, void* talk, std::uint8_t* match_setup,
                       const WalkDay& day) {
  const WalkStepRow& row = kWalkSteps[kind];
  const bool at = place >= 0 && place < WALK_PLACES;
  // An unknown place gives an empty mask, which rules out S and O but leaves the other steps.
  const unsigned bit = at ? 1u << place : 0u;
  if (Walk_Chance(70)) {
    if ((row.s_places & bit) && set.s && set.s(talk, place)) return WALK_STEP_S;
    if (row.g && set.g && set.g(talk, place)) return WALK_STEP_G;
  }
  // The row's chance is tested first so that kinds without step M do not use up the match setup.
  if (row.m > 0 && Walk_MatchTalkChance(row.m, match_setup, day)) {
    set.m(talk);
    return WALK_STEP_M;
  }
  if (row.r && Walk_Chance(50)) {
    set.r(talk);
    return WALK_STEP_R;
  }
  if (row.o_places & bit) {
    if (row.o_always) {
      set.o(talk, place);
      return WALK_STEP_O;
    }
    if (set.o(talk, place)) return WALK_STEP_O;
  }
  set.f(talk);
  return WALK_STEP_F;
}

namespace walk_rules {
namespace {

// Two lookups share this table: the school's reputation picks the offer chances and thresholds,
// the director's recruiting value picks the modifier. One answer may therefore use two different
// rows.
struct RecruitRow {
  int limit;
  int prospect, other;  // offer chances
  int modifier, t0, t1;  // the answer's persuasion modifier and thresholds
};
constexpr RecruitRow kRecruitRows[7] = {
    {99, 20, 10, -30, 90, 100}, {239, 40, 20, -10, 80, 98}, {399, 50, 30, -5, 75, 92},
    {599, 65, 45, 0, 65, 88},   {759, 70, 65, 5, 50, 80},   {899, 75, 70, 10, 45, 70},
    {999, 80, 75, 15, 35, 65},
};
// Takes the first row whose limit reaches the value: 239 gives the second row, 240 the third.
// Above 999 there is none, and callers must handle null.
const RecruitRow* RowFor(int value) {
  for (const RecruitRow& r : kRecruitRows) {
    if (r.limit >= value) return &r;
  }
  return nullptr;
}

}  // namespace
}  // namespace walk_rules

int Walk_RecruitChance(const PlayerRecord& person, const SchoolRecord& school, int c) {
  if (School_PlayerCount(school) >= TEAM_PLAYERS) return 0;
  const walk_rules::RecruitRow* row = walk_rules::RowFor(school.reputation);
  if (!row) return 0;
  int chance = person.recruit_answer == 1 ? row->prospect : row->other;
  // Integer halving rounds down: 45 becomes 22.
  if (c > 1) chance /= 2;
  return chance;
}

int Walk_CanRecruit(const PlayerRecord& person, const SchoolRecord& school, int c, const WalkDay& day) {
  // Index is slot + 1, so 17 is slot 16, the first candidate slot; managers and the students below
  // it cannot be recruited.
  if (person.sex != 0 || person.index < 17 || person.lineup_block == 1) return 0;
  const int grade = walk_rules::Grade(person);
  if (grade == 0 && day.month == walk_rules::kApril) return 0;
  const int in_grade = grade == 0 ? school.first_years : grade == 1 ? school.second_years : school.third_years;
  // Each grade of the club is capped at 20, apart from the limit on the whole team.
  if (in_grade >= 20) return 0;
  const int chance = Walk_RecruitChance(person, school, c);
  if (chance == 0) return 0;
  return Walk_Chance(chance);
}

// A higher total is better. With recruiting 700 (modifier 5) and reputation 300 (thresholds 75 and
// 92), a roll of 70 makes 75 and refuses, 80 makes 85 and thinks, 88 makes 93 and joins.
int Walk_RecruitAnswer(const DirectorRecord& director, const SchoolRecord& school) {
  const walk_rules::RecruitRow* persuasion = walk_rules::RowFor(director.recruiting);
  int r = Rand_Range(1, 100) + (persuasion ? persuasion->modifier : 0);
  // The cap matters for a reputation up to 99: its upper threshold is 100, so no modifier can
  // bring the student to join.
  if (r >= 100) r = 100;
  const walk_rules::RecruitRow* band = walk_rules::RowFor(school.reputation);
  if (!band) return WALK_REFUSES;
  if (r <= band->t0) return WALK_REFUSES;
  if (r <= band->t1) return WALK_THINKS;
  return WALK_JOINS;
}
