/*
 * Decides how the director's meetings turn out, by random draws weighted with values from the
 * player, manager, school and director records. A player meeting goes through a topic number: one
 * is chosen from the player's state, it picks the row of kMeetingTopics against which the answer
 * is judged, and that row's effect group tells what the judgement changes in the record. For a
 * manager, the lesson and the reports each return 1 with their outputs filled or 0 when nothing
 * came of them, and small talk yields just a line number. The lecture is drawn apart from its
 * effect on the squad. Effects go straight into the records passed in, and no state is kept here
 * between calls.
 */
#include "screens/commands/meeting_rules.h"

#include <algorithm>
#include <vector>

#include "media/random.h"
#include "screens/commands/skills.h"
#include "season/calendar/calendar.h"
#include "season/training/growth.h"

// choices, opening line, per answer the results of columns 0-2 and the
// lines of a good / bad answer, effect group.
const MeetingTopic kMeetingTopics[MEETING_TOPICS] = {
    {2, false, {{"GGB", 2, 2}, {"BBG", 4, 2}, {}}, MEETING_E1},
    {3, false, {{"GBB", 2, 4}, {"BBG", 4, 4}, {"BGB", 4, 6}}, MEETING_E1},
    {3, false, {{"GBB", 4, 2}, {"BBG", 4, 4}, {"BGB", 4, 4}}, MEETING_E1},
    {2, false, {{"BBG", 4, 2}, {"GGB", 3, 2}, {}}, MEETING_E1},
    {2, false, {{"BBG", 4, 4}, {"GGB", 4, 6}, {}}, MEETING_E1},
    {2, false, {{"GGB", 4, 6}, {"BBG", 4, 4}, {}}, MEETING_E2},
    {3, false, {{"GBB", 4, 6}, {"BBG", 5, 4}, {"BGB", 4, 4}}, MEETING_E2},
    {2, false, {{"BBG", 4, 4}, {"GGB", 4, 7}, {}}, MEETING_E2},
    {2, true, {{"GGB", 4, 4}, {"BBG", 4, 5}, {}}, MEETING_E2},
    {2, false, {{"BBG", 4, 4}, {"GGB", 4, 4}, {}}, MEETING_E2},
    {3, false, {{"GBB", 4, 4}, {"BBG", 4, 5}, {"BGB", 6, 5}}, MEETING_E3},
    {3, true, {{"GBB", 4, 3}, {"BBG", 4, 5}, {"BGB", 4, 5}}, MEETING_E3},
    {2, false, {{"GBB", 4, 5}, {"BGG", 4, 5}, {}}, MEETING_E3},
    {2, false, {{"GGB", 4, 5}, {"BBG", 4, 5}, {}}, MEETING_E3},
    {2, false, {{"GGB", 2, 3}, {"BBG", 4, 5}, {}}, MEETING_E3},
    {3, false, {{"BBG", 4, 4}, {"GBB", 4, 4}, {"BGB", 6, 6}}, MEETING_E4},
    {2, true, {{"GBG", 4, 4}, {"BGB", 4, 4}, {}}, MEETING_E4},
    {3, false, {{"BBG", 4, 4}, {"BGB", 6, 6}, {"GBB", 6, 4}}, MEETING_E4},
    {2, false, {{"GGG", 4, 0}, {"BBB", 0, 6}, {}}, MEETING_E4},
    {2, false, {{"GGB", 2, 4}, {"BBG", 4, 4}, {}}, MEETING_E5},
    {3, false, {{"GBB", 4, 4}, {"BBB", 0, 6}, {"GGG", 4, 0}}, MEETING_E5},
    {3, false, {{"GGG", 4, 0}, {"BGB", 4, 6}, {"BBB", 0, 4}}, MEETING_E5},
    {2, false, {{"GGG", 4, 0}, {"BBB", 0, 4}, {}}, MEETING_E5},
    {3, false, {{"BGG", 4, 4}, {"GBB", 4, 4}, {"GGG", 4, 0}}, MEETING_E6},
    {2, true, {{"BBG", 2, 2}, {"GGB", 2, 2}, {}}, MEETING_E6},
    {2, false, {{"GGB", 2, 2}, {"BBG", 4, 4}, {}}, MEETING_E6},
    {3, true, {{"GGG", 2, 0}, {"BBG", 4, 2}, {"GGB", 4, 2}}, MEETING_E6},
    {3, false, {{"GGG", 2, 0}, {"GGB", 2, 2}, {"BBB", 0, 2}}, MEETING_E6},
    {2, true, {{"BGG", 2, 2}, {"GGB", 2, 2}, {}}, MEETING_E6},
    {2, true, {{"BGG", 2, 2}, {"BBG", 2, 2}, {}}, MEETING_E6},
    {3, true, {{"GGG", 2, 0}, {"BBB", 0, 4}, {"GGG", 2, 0}}, MEETING_E6},
    {3, false, {{"BGG", 2, 2}, {"GGB", 4, 4}, {"BBB", 0, 2}}, MEETING_E6},
    {2, false, {{"GBB", 4, 4}, {"BGG", 6, 4}, {}}, MEETING_E6},
};

namespace meeting_rules {
namespace {

// Player record offsets of the meeting.
constexpr std::size_t kStrengthMax = 93;
// Both strength values and the experience are read as 16-bit words, the other offsets here as
// single bytes.
constexpr std::size_t kStrengthNow = 95;
constexpr std::size_t kGuts = 109;
constexpr std::size_t kMotivation = 111;
constexpr std::size_t kNerve = 113;
constexpr std::size_t kExperience = 115;
constexpr std::size_t kTemperament = 121;
constexpr std::size_t kLineupBlock = 78;
constexpr std::size_t kFlags = 86;  // bit 7 skips practice
constexpr std::size_t kInjuryLevel = 89;
// Manager abilities (0..15).
constexpr std::size_t kAbilityA = 44;
constexpr std::size_t kAbilityCare = 47;
constexpr std::size_t kAbilityB = 49;
constexpr std::size_t kDirectorColumn = 22;
constexpr std::size_t kSchoolGrade = 50;
constexpr std::size_t kQualified = 0x99;  // SystemRecord: bit 3 qualified for the summer nationals
// Lies between the limits 70 and 224 that the topic choice tests, so a player set to it falls in
// neither nerve group.
constexpr int kGoodNerve = 170;

// Both ends are included, as the index draws rely on: R(0, count - 1) can give the last element,
// and R(0, 99) < n holds in n of 100 cases.
int R(int a, int b) { return Rand_Range(a, b); }

bool Skips(const PlayerRecord& p) { return (Rec_U8(p, kFlags) & 0x80) != 0; }

// The first row whose threshold the ability reaches.
int ByThreshold(int ability, const int (&thresholds)[7], const int (&values)[7]) {
  // Thresholds must fall from first to last, because the first one reached wins. With kThresholds
  // an ability of 12 misses 15 and 13, reaches 10 and takes values[2].
  for (int i = 0; i < 7; ++i) {
    if (ability >= thresholds[i]) return values[i];
  }
  return values[6];
}
// Ends in 0, so each ability from 0 to 15 finds a row.
constexpr int kThresholds[7] = {15, 13, 10, 6, 3, 1, 0};

int ReportChance(int ability) {
  static constexpr int kChance[7] = {100, 75, 50, 50, 35, 35, 20};
  return ByThreshold(ability, kThresholds, kChance);
}

}  // namespace
}  // namespace meeting_rules

// Gives 0 for a topic or answer out of range and for an answer the topic does not offer. A 0 also
// stands in the table where a result cannot occur: the first answer of topic 18 is "GGG", so it
// has no bad lines.
int Meeting_AnswerLines(int topic, int answer, MeetingResult result) {
  if (topic < 0 || topic >= MEETING_TOPICS || answer < 1 || answer > MEETING_ANSWERS) return 0;
  const MeetingAnswer& a = kMeetingTopics[topic].answers[answer - 1];
  if (!a.results) return 0;
  return result == MEETING_GOOD ? a.good_lines : a.bad_lines;
}

// Tests the player's states in a fixed order, and a state that applies must also win its draw; if
// it loses, the next one is tried. The ranges drawn match the effect groups of kMeetingTopics (0-4
// are E1, 5-9 E2, 10-14 E3, 15-18 E4, 19-22 E5, the rest E6), so reordering the table means
// changing them too.
int Meeting_ChoosePlayerTopic(const PlayerRecord& p, const MeetingDay& day) {
  static constexpr int kGateByYear[4] = {10, 20, 50, 50};
  // The mask keeps the index inside the four entries whatever the year function returns.
  const int gate = kGateByYear[Player_Year(p) & 3];
  const int max = Rec_U16(p, meeting_rules::kStrengthMax);
  // With a maximum of 200 the limit is 40, so a strength of 39 qualifies and 40 does not.
  if (Rec_U16(p, meeting_rules::kStrengthNow) < max / 5 && meeting_rules::R(0, 99) < 50) return meeting_rules::R(0, 4);
  if (Rec_U8(p, meeting_rules::kMotivation) < 30 && meeting_rules::R(0, 99) < 50) return meeting_rules::R(5, 9);
  if (Rec_U8(p, meeting_rules::kNerve) > 224 && meeting_rules::R(0, 99) < gate) return meeting_rules::R(10, 14);
  if (Rec_U8(p, meeting_rules::kNerve) < 70 && meeting_rules::R(0, 99) < gate) return meeting_rules::R(15, 18);
  if (Rec_U16(p, meeting_rules::kExperience) < 400 && meeting_rules::R(0, 99) < gate) return meeting_rules::R(19, 22);
  const int topic = meeting_rules::R(23, 28);
  // 28 is not final but opens the choice among 28 to 32: condition decides first, and only the
  // middle value 2 goes on to the day's mark and the ground.
  if (topic != 28) return topic;
  const int condition = static_cast<int>(Player_Condition(p));
  if (condition <= 1) return 28;
  if (condition >= 3) return 29;
  if (day.day_mark == 4) return 30;
  return day.ground_unavailable ? 31 : 32;
}

// Gives the column, 0 to 2, of the answer's result string. A temperament of 3 or more has no
// column of its own and draws one on each call, so two calls for the same player can differ.
int Meeting_AnswerColumn(const PlayerRecord& p, int topic, int answer, const DirectorRecord& director) {
  int column = std::min<int>(Rec_U8(p, meeting_rules::kTemperament), 3);
  if (column == 3) column = meeting_rules::R(0, 2);
  // These two answers depend on the director instead of the player; the cap at 2 keeps the column
  // inside the three-letter string.
  if (topic == 32 && (answer == 1 || answer == 2))
    column = std::min<int>(Rec_U8(director, meeting_rules::kDirectorColumn), 2);
  return column;
}

// A letter G in the column is good and anything else is bad, including an answer not offered. For
// topic 0, answer 1 is "GGB": good in columns 0 and 1, bad in column 2. As the column may be
// random, judge once and pass the result on to the lines and the effect.
MeetingResult Meeting_JudgeAnswer(const PlayerRecord& p, int topic, int answer, const DirectorRecord& director) {
  const int column = Meeting_AnswerColumn(p, topic, answer, director);
  if (topic < 0 || topic >= MEETING_TOPICS || answer < 1 || answer > MEETING_ANSWERS) return MEETING_BAD;
  const char* results = kMeetingTopics[topic].answers[answer - 1].results;
  return results && results[column] == 'G' ? MEETING_GOOD : MEETING_BAD;
}

// The sign s turns the same amounts into a gain or a loss, except in E4, where the nerve-side
// value gains 20 but loses 10.
void Meeting_ApplyAnswer(PlayerRecord& p, int topic, MeetingResult result) {
  if (topic < 0 || topic >= MEETING_TOPICS) return;
  const int s = result == MEETING_GOOD ? 1 : -1;
  switch (kMeetingTopics[topic].effect) {
    case MEETING_E1:
    case MEETING_E5:
      Train_RaiseAbility(p, GROW_STRAIN, 10 * s);
      Train_RaiseAbility(p, GROW_SPIRIT, 10 * s);
      break;
    case MEETING_E2:
      // The amount is drawn once, then signed: a good answer gives 10 to 20, a bad one takes as
      // much.
      Train_RaiseAbility(p, GROW_SPIRIT, s * meeting_rules::R(10, 20));
      break;
    case MEETING_E3:
      Train_RaiseAbility(p, GROW_SPIRIT, 10 * s);
      // Sets the value outright instead of adding to it, since this group is chosen for a nerve
      // above 224. A bad answer leaves it alone.
      if (result == MEETING_GOOD) Rec_SetU8(p, meeting_rules::kNerve, meeting_rules::kGoodNerve);
      break;
    case MEETING_E4:
      Train_RaiseAbility(p, GROW_SPIRIT, 10 * s);
      Train_RaiseAbility(p, GROW_MENTAL_113, result == MEETING_GOOD ? 20 : -10);
      break;
    case MEETING_E6:
      Train_RaiseAbility(p, GROW_SPIRIT, 10 * s);
      break;
  }
}

// The percentage for a lesson, summed from two abilities. With 12 and 4 it is 15 + 1 = 16; the
// highest is 30, and with both at 0 it is -3, which no draw can fall below.
int Meeting_LessonBonus(const ManagerRecord& manager) {
  static constexpr int kA[7] = {20, 17, 15, 10, 7, 5, 0};
  static constexpr int kB[7] = {10, 7, 5, 3, 1, 0, -3};
  return meeting_rules::ByThreshold(Rec_U8(manager, meeting_rules::kAbilityA), meeting_rules::kThresholds, kA) +
         meeting_rules::ByThreshold(Rec_U8(manager, meeting_rules::kAbilityB), meeting_rules::kThresholds, kB);
}

int Meeting_LessonChance(const ManagerRecord& manager) {
  return meeting_rules::R(0, 99) < Meeting_LessonBonus(manager) ? 1 : 0;
}

int Meeting_LessonCategory(int position) {
  // Running upper limits for a draw of 0 to 99, one row for position 0, one for 1 and one for the
  // rest. A draw of 55 gives category 1 in the first row and 2 in the other two. The leading 0
  // means category 0 can come up only for position 0.
  static constexpr int kLimits[3][5] = {{50, 60, 70, 85, 100}, {0, 50, 60, 88, 100}, {0, 45, 65, 85, 100}};
  const int* limits = kLimits[position == 0 ? 0 : (position == 1 ? 1 : 2)];
  const int r = meeting_rules::R(0, 99);
  for (int k = 0; k < 5; ++k) {
    if (r < limits[k]) return k;
  }
  return 4;
}

// Changes the record of the player who learns. skill and player are written only on success, and
// either may be null, as may log.
int Meeting_TryLesson(const ManagerRecord& manager, PlayerRecord* players, int count, U8 (*log)[2], int* skill,
                      int* player) {
  if (!players || count <= 0) return 0;
  if (!Meeting_LessonChance(manager)) return 0;
  // Players without a free slot are drawn again; the limit ends the search when the whole squad is
  // full.
  for (int pick = 0; pick < 1000; ++pick) {
    PlayerRecord& p = players[meeting_rules::R(0, count - 1)];
    const int slot = Skill_FreeSlot(p);
    if (slot < 0) continue;
    const int category = Meeting_LessonCategory(Player_Position(p));
    const int learnt = Meeting_LearnSkill(p, category, slot, log ? log[0] : nullptr);
    // A skill that could not be learnt ends the lesson; no other player is tried.
    if (learnt == 0) return 0;
    if (skill) *skill = learnt;
    if (player) *player = static_cast<int>(&p - players);
    return 1;
  }
  return 0;
}

// Looks at the first match in list order only: lineup block 0, not absent, and one of the two low
// injury bits set. out is filled only when 1 is returned, as in the other reports.
int Meeting_ReportInjury(const ManagerRecord& m, const PlayerRecord* players, int count, MeetingReport* out) {
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i) {
    const PlayerRecord& p = players[i];
    if (Rec_U8(p, meeting_rules::kLineupBlock) == 0 && !Player_Absent(p) &&
        (Rec_U8(p, meeting_rules::kInjuryLevel) & 3) != 0)
      found = i;
  }
  if (found < 0) return 0;
  const int a = Rec_U8(m, meeting_rules::kAbilityA), care = Rec_U8(m, meeting_rules::kAbilityCare);
  // Both abilities must be at least 14. From there the chance is 60, plus 10 for each one at 15,
  // so 15 and 14 give 70.
  if (a <= 13 || care <= 13) return 0;
  if (meeting_rules::R(0, 99) >= 60 + (a == 15 ? 10 : 0) + (care == 15 ? 10 : 0)) return 0;
  out->player = found;
  out->line = meeting_rules::R(0, MEETING_REPORT_LINES - 1);
  out->skipping = false;
  return 1;
}

int Meeting_ReportFatigue(const ManagerRecord& m, const PlayerRecord* players, int count, MeetingReport* out) {
  std::vector<int> tired;
  for (int i = 0; i < count; ++i) {
    const int now = Rec_U16(players[i], meeting_rules::kStrengthNow);
    // The fixed limit of 50 catches players with a low maximum: at 100 the three-tenths limit is
    // only 30, while at 200 it is 60 and takes over.
    if (now < Rec_U16(players[i], meeting_rules::kStrengthMax) * 3 / 10 || now < 50) tired.push_back(i);
  }
  if (tired.empty()) return 0;
  const int care = Rec_U8(m, meeting_rules::kAbilityCare);
  if (care <= 6) return 0;
  // The steps add up: an ability of 14 passes two of them and gives 70, 15 gives 80, and 7 to 10
  // stay at 50.
  const int chance = 50 + (care > 10 ? 10 : 0) + (care > 13 ? 10 : 0) + (care == 15 ? 10 : 0);
  if (meeting_rules::R(0, 99) >= chance) return 0;
  out->player = tired[static_cast<std::size_t>(meeting_rules::R(0, static_cast<int>(tired.size()) - 1))];
  out->line = meeting_rules::R(0, MEETING_REPORT_LINES - 1);
  out->skipping = false;
  return 1;
}

int Meeting_ReportMotivation(const ManagerRecord& m, const PlayerRecord* players, int count, MeetingReport* out) {
  std::vector<int> low;
  for (int i = 0; i < count; ++i) {
    // Either reason puts a player on the list, so the report has to say afterwards which one holds
    // for the player drawn; skipping carries that.
    if (meeting_rules::Skips(players[i]) || Rec_U8(players[i], meeting_rules::kMotivation) < 30) low.push_back(i);
  }
  if (low.empty()) return 0;
  if (meeting_rules::R(0, 99) >= meeting_rules::ReportChance(Rec_U8(m, meeting_rules::kAbilityCare))) return 0;
  out->player = low[static_cast<std::size_t>(meeting_rules::R(0, static_cast<int>(low.size()) - 1))];
  out->line = meeting_rules::R(0, MEETING_REPORT_LINES - 1);
  out->skipping = meeting_rules::Skips(players[out->player]);
  return 1;
}

int Meeting_ReportExperience(const ManagerRecord& m, const SchoolRecord& school, MeetingReport* out) {
  if (Rec_U8(school, meeting_rules::kSchoolGrade) > 240) return 0;
  if (meeting_rules::R(0, 99) >= meeting_rules::ReportChance(Rec_U8(m, meeting_rules::kAbilityA))) return 0;
  // This report is about the school, so it names no player.
  out->player = -1;
  out->line = meeting_rules::R(0, MEETING_REPORT_LINES - 1);
  out->skipping = false;
  return 1;
}

// Returns a line from 15 to 47. The single days are tested before the month ranges, which would
// otherwise take them first, so the order of the tests matters.
int Meeting_SmallTalkOfDate(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school) {
  const int today = Cal_SchoolDayOfWord(system.date);
  const int month = static_cast<int>(DateWord_Month(system.date));
  const int day = static_cast<int>(DateWord_Day(system.date));
  // Days outside the year's 365 marks count as unmarked, which lets the autumn search reach seven
  // days past either end.
  auto mark = [&schedule](int d) { return d >= 0 && d < 365 ? static_cast<int>(schedule.marks[d]) : 0; };
  auto nth = [&schedule](int m, int n, int weekday) { return Cal_SchoolDayOfNthWeekday(schedule, m, n, weekday); };
  if (today == nth(9, 4, 1)) return meeting_rules::R(33, 35);
  if (today == nth(10, 4, 1)) return meeting_rules::R(36, 38);
  if (month == 0 && day == 0) return meeting_rules::R(42, 44);
  if (mark(today) == 4) return meeting_rules::R(39, 41);
  const bool qualified = (Rec_U8(system, meeting_rules::kQualified) & 8) != 0;
  if ((!qualified && today == nth(7, 1, 0) + 14) || (qualified && today == nth(8, 1, 6) + 20)) {
    if (school.founding == 1 && DateWord_Year(system.date) == 0) return meeting_rules::R(24, 25);
    return meeting_rules::R(45, 47);
  }
  if (month == 3 && today < nth(4, 4, 1)) return meeting_rules::R(18, 20);
  if (month >= 2 && month <= 4) return meeting_rules::R(15, 17);
  if (month == 5) return meeting_rules::R(21, 23);
  if (month >= 6 && month <= 8) return mark(today) == 8 ? meeting_rules::R(24, 26) : meeting_rules::R(24, 25);
  if (month == 9 || month == 10) {
    int line = 28;
    // There is no break, so the farthest marked day within a week decides, and at equal distance
    // the one ahead wins. With a mark 6 two days ahead and a 7 five days back, the line is drawn
    // from 28-29. Without a mark it stays 28.
    for (int d = 0; d <= 7; ++d) {
      const int ahead = mark(today + d), behind = mark(today - d);
      if (ahead == 6 || ahead == 7) {
        line = meeting_rules::R(27, 28);
      } else if (behind == 6 || behind == 7) {
        line = meeting_rules::R(28, 29);
      }
    }
    return line;
  }
  return meeting_rules::R(30, 32);
}

int Meeting_SmallTalkLine(const SystemRecord& system, const ScheduleRecord& schedule, const SchoolRecord& school) {
  // Draws 0 to 14 are used as they are; 15, 16 and 17 only send the choice to the date, so about
  // one talk in six is about the season.
  const int line = meeting_rules::R(0, 17);
  return line < 15 ? line : Meeting_SmallTalkOfDate(system, schedule, school);
}

// Each player draws his own gains within the ranges of the row.
void Meeting_ApplyLecture(int director_value, PlayerRecord* players, int count) {
  struct Row {
    int below;
    int motivation[2], value110[2], experience[2];
  };
  static constexpr Row kRows[5] = {{240, {0, 1}, {0, 0}, {1, 1}},
                                   {600, {0, 3}, {0, 1}, {1, 1}},
                                   {760, {0, 5}, {0, 3}, {1, 1}},
                                   {900, {1, 5}, {1, 3}, {1, 3}},
                                   {1000, {2, 5}, {2, 3}, {2, 3}}};
  const Row* row = nullptr;
  for (const Row& r : kRows) {
    // Rows must stay in rising order, as the first limit above the value wins: 650 passes 240 and
    // 600 and takes the row of 760, giving 0-5, 0-3 and exactly 1.
    if (director_value < r.below) {
      row = &r;
      break;
    }
  }
  if (!row || !players) return;
  for (int i = 0; i < count; ++i) {
    Train_RaiseAbility(players[i], GROW_SPIRIT, meeting_rules::R(row->motivation[0], row->motivation[1]));
    Train_RaiseAbility(players[i], GROW_VALUE_110, meeting_rules::R(row->value110[0], row->value110[1]));
    Train_RaiseAbility(players[i], GROW_EXPERIENCE, meeting_rules::R(row->experience[0], row->experience[1]));
  }
}

// Only draws the scene and changes no record. Without players the lecture is still drawn, but
// reaction and player keep their initial values.
MeetingLecture Meeting_DrawLecture(const PlayerRecord* players, const SchoolRecord& school) {
  MeetingLecture out;
  out.lecture = meeting_rules::R(0, MEETING_LECTURES - 1);
  const int count = std::min(School_PlayerCount(school), static_cast<int>(TEAM_PLAYERS));
  if (!players || count <= 0) return out;
  out.reaction = meeting_rules::R(0, MEETING_REACTIONS - 1);
  // When the first player's lineup block is 1, the third-years at the head of the list are passed
  // over, unless that would leave nobody.
  int low = Rec_U8(players[0], meeting_rules::kLineupBlock) == 1 ? static_cast<int>(school.third_years) : 0;
  if (low >= count) low = 0;
  std::vector<int> present;
  for (int i = low; i < count; ++i) {
    if (!Player_Absent(players[i])) present.push_back(i);
  }
  // With everyone absent the whole range is used, so the draw below never meets an empty list.
  if (present.empty()) {
    for (int i = low; i < count; ++i) present.push_back(i);
  }
  // present holds indexes into the full player array, not counted from low, so the result can be
  // used directly.
  out.player = present[static_cast<std::size_t>(meeting_rules::R(0, static_cast<int>(present.size()) - 1))];
  return out;
}
