/*
 * Works out both directions of a practice-match application: the answer of a school the director
 * asks, and the Monday request in which other schools ask. For a request, Appeve_RollRequest
 * decides who asks and for which day; its result and day offset then drive the texts, the choice
 * count and the accepted line, and Appeve_Accept writes the schedule. Nothing is remembered here
 * between calls, so the caller must carry the roll along and use it with the same date.
 */
#include "screens/planning/appsiai_rules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/planning/schedule_rules.h"
#include "season/calendar/calendar.h"

// The order matters: Appsiai_AnswerIndex reaches the second and third blocks of seven by adding 7
// or 14.
const char* const kAppsiaiAnswerTexts[APPSIAI_ANSWERS] = {
    "\nでは、お願いします。"_sj,
    "\nぜひやりましょう！"_sj,
    "\n私たちでいいのなら、いくらでもお相\n手しますよ。"_sj,
    "\n共に鍛えあって、甲子園を目指しまし\nょう！"_sj,
    "\nお互い学ぶところがありそうですね。\nこちらからもせひお願いします。"_sj,
    "\n良い試合が出来ればいいですね。"_sj,
    "\nわかりました。試合を楽しみにしてお\nります。"_sj,
    "\nそうですね。まあ、お相手しましょう\nか。"_sj,
    "\n時間の無駄にならないのなら良いので\nすがね。"_sj,
    "\nまあ、結果は分かってますが、やりま\nすか。"_sj,
    "\nちょうど他に練習試合の相手もいませ\nんし、構いませんよ。"_sj,
    "\nわかりました。その申し込みを受けさ\nせてもらいます。"_sj,
    "\n本当にいいんですか？　構わないなら\nお相手しますがね。"_sj,
    "\n手加減はしませんよ。"_sj,
    "\nうちのチームでよろしければ、お相手\nいたしますが…。"_sj,
    "\nせっかく申し込んでいただいたのです\nし、受けさせていただきます。"_sj,
    "\nこちらからも、ぜひお願いしたいと思\nってたんですよ。"_sj,
    "\nお手柔らかにお願いします。"_sj,
    "\n少しは手加減してくださいよ？"_sj,
    "\n申し込む相手間違ってません？\nいいならお相手しますが。"_sj,
    "\nはあ、よろしくお願いします。"_sj,
};

// Own grade 5 against 2 differs by 3 with the own side higher, so a draw of 4 gives 18; against 6
// the difference is 1 and the same draw stays 4.
int Appsiai_AnswerIndex(int own_grade, int chosen_grade) {
  const int d = std::abs(own_grade - chosen_grade);
  const int drawn = Rand_Range(0, 6);
  if (d < 2) return drawn;
  return drawn + (own_grade > chosen_grade ? 14 : 7);
}

void Appsiai_SchoolName(const SystemRecord& system, const SchoolRecord& school, char* out) {
  const char* field = System_SecondSchoolName(system) ? school.name2 : school.name;
  constexpr std::size_t kWidth = sizeof school.name;
  std::size_t n = 0;
  while (n < kWidth && field[n] != 0) {
    // The cast matters where char is signed, since a lead byte would otherwise arrive as a
    // negative value.
    const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(field[n])) ? 2 : 1;
    // Stops before a character cut off by the field's end or by a zero: a lead byte in the last
    // place of a 14-byte field would need a fifteenth.
    if (n + step > kWidth || (step == 2 && field[n + 1] == 0)) break;
    n += step;
  }
  std::memcpy(out, field, n);
  out[n] = 0;
}

// --- The Monday request -------------------------------------------------------------

namespace {

constexpr int kMarkLimit = 3;
constexpr int kMonday = 1;

int Grade(const SchoolRecord& school) { return school.strength; }

}  // namespace

int Appeve_RollRequest(const AppeveRollInput& in, AppeveRoll* out) {
  AppeveRoll roll;
  const SystemRecord& sys = *in.system;
  const ScheduleRecord& schedule = *in.schedule;
  // Read as signed, so a stored byte of 0x80 or more counts as negative and fails the minimum.
  const int counter = static_cast<std::int8_t>(sys.reserved_3);
  const int weekday = static_cast<int>(DateWord_Weekday(sys.date));
  // Every exit goes through here, so out is filled on a refusal too; until the schools are drawn
  // its offset and school numbers are still 0.
  auto done = [&](int result) {
    roll.result = result;
    if (out) *out = roll;
    return result;
  };
  if (counter < APPEVE_COUNTER_MIN || weekday != kMonday) return done(APPEVE_NONE);
  const int today = Cal_SchoolDayOfWord(sys.date);
  if (today < 0 || today >= SCHOOL_YEAR_DAYS || schedule.marks[today] > kMarkLimit) return done(APPEVE_NONE);
  const int offset = Rand_Range(6, 7);
  // Taking the weekday off leads back to the start of the week: Monday (1) on day 100 with offset
  // 6 gives 105, the Saturday.
  const int target = today + offset - weekday;
  // The last Mondays of March reach into the next school year, which this
  // year's marks and codes do not cover.
  if (target >= SCHOOL_YEAR_DAYS || schedule.marks[target] > kMarkLimit) return done(APPEVE_NONE);
  const int cell = schedule.first_day_offset + target;
  if (cell < 0 || cell >= SCHEDULE_CELLS || schedule.codes[cell] > 100) return done(APPEVE_NONE);
  // At counter 7 the limit is 50, so 51 of the 101 possible rolls go on; from 17 the limit reaches
  // 100 and the roll cannot fail.
  if (Rand_Range(0, 100) > 5 * counter + 15) return done(APPEVE_NONE);
  // A second school different from the first needs two in the prefecture.
  if (in.school_count < 2 || !in.schools) return done(APPEVE_NONE);
  roll.day_offset = offset;
  roll.first = Rand_Range(0, in.school_count - 1);
  // Ends only because the count was checked to be at least 2 above.
  do {
    roll.second = Rand_Range(0, in.school_count - 1);
  } while (roll.second == roll.first);
  const int own_number = in.own->school;
  const int own_grade = Grade(*in.own);
  int result = APPEVE_NONE;
  const int asking[2] = {roll.first, roll.second};
  for (int i = 0; i < 2; ++i) {
    // The own school can be among the two drawn; it is passed over without a roll, leaving at most
    // one request.
    if (asking[i] == own_number) continue;
    const int d = std::abs(own_grade - Grade(in.schools[asking[i]]));
    // Adding 1 for the first and 2 for the second makes 3, APPEVE_BOTH, when both pass. Equal
    // grades have the threshold 95, so 96 to 99 pass; differences of 6 or more share the last
    // entry.
    if (Rand_Range(0, 99) > RequestRollThreshold[d < 7 ? d : 6]) result += i + 1;
  }
  return done(result);
}

int Appeve_RequestDay(DateWord date, int day_offset) {
  const int length = Cal_MonthDays(static_cast<int>(DateWord_Month(date)));
  // The remainder carries the day into the next month: a day value of 28 on a Monday with offset 6
  // sums to 34, which in a month of 31 gives 3.
  const int day =
      (day_offset + static_cast<int>(DateWord_Day(date)) - static_cast<int>(DateWord_Weekday(date)) + 1) % length;
  // A sum equal to the month's length leaves 0, which means its last day.
  return day == 0 ? length : day;
}

// The same sum as in the roll but without its range checks, so a caller must test the cell before
// using it as an index.
int Appeve_TargetCell(const ScheduleRecord& schedule, DateWord date, int day_offset) {
  return schedule.first_day_offset + Cal_SchoolDayOfWord(date) + day_offset - static_cast<int>(DateWord_Weekday(date));
}

int Appeve_ReportingManager(const ManagerRecord* managers, int count) {
  if (!managers || count <= 0) return -1;
  if (count > SCHOOL_MANAGERS) count = SCHOOL_MANAGERS;
  int chosen = -1;
  for (int i = 0; i < count; ++i) {
    const ManagerRecord& m = managers[i];
    // There is no break, so a later match replaces an earlier one.
    if (m.hidden == 0 && (Rec_U8(m, 55) & 0x1F) == 0) chosen = i;
  }
  return chosen >= 0 ? chosen : count - 1;
}

// The result is a place in the asking order, not a school number; the roll's first or second gives
// the number for Appeve_Accept.
int Appeve_AcceptedSchool(int result, int line) {
  switch (result) {
    case APPEVE_FIRST:
      return line == 1 ? 0 : -1;
    case APPEVE_SECOND:
      return line == 1 ? 1 : -1;
    case APPEVE_BOTH:
      return line == 1 ? 0 : (line == 2 ? 1 : -1);
    default:
      return -1;
  }
}

void Appeve_Accept(SystemRecord& system, ScheduleRecord& schedule, int school, int day_offset) {
  const int cell = Appeve_TargetCell(schedule, system.date, day_offset);
  if (cell >= 0 && cell < SCHEDULE_CELLS) schedule.codes[cell] = Schedule_PracticeMatchCode(school);
  // This puts the counter below APPEVE_COUNTER_MIN, so no Monday brings a request until it has
  // climbed back to 7.
  system.reserved_3 = 0;
}

int Appeve_ChoiceCount(int result) { return result == APPEVE_BOTH ? 3 : 2; }

void Appeve_FormatRequest(char* out, std::size_t size, int result, const char* first, const char* second, int day) {
  if (result == APPEVE_BOTH) {
    std::snprintf(out, size,
                  "監督、%s高校と%s高校から練習試合の申し込みがありました。両校とも%d日はどうかということですが。"_sj,
                  first, second, day);
  } else {
    std::snprintf(out, size, "監督、%s高校から練習試合の申し込みがありました。%d日はどうかということですが。"_sj,
                  result == APPEVE_SECOND ? second : first, day);
  }
}

// The order of these lines must match Appeve_AcceptedSchool, and their number Appeve_ChoiceCount.
void Appeve_FormatChoices(char* out, std::size_t size, int result, const char* first, const char* second) {
  if (result == APPEVE_BOTH) {
    std::snprintf(out, size, "■%s高校の試合を受ける\n■%s高校の試合を受ける\n■断わる"_sj, first, second);
  } else {
    std::snprintf(out, size, "%s", "■受ける\n■受けない"_sj);
  }
}

void Appeve_FormatAnswer(char* out, std::size_t size, int result, int line, const char* first, const char* second) {
  // A single asking school gets the same sentence whether it was accepted or declined, so line is
  // not looked at here.
  if (result != APPEVE_BOTH) {
    std::snprintf(out, size, "わかりました、%s高校の監督さんにそう伝えておきます。"_sj,
                  result == APPEVE_SECOND ? second : first);
    return;
  }
  const int accepted = Appeve_AcceptedSchool(result, line);
  if (accepted < 0) {
    std::snprintf(out, size, "%s", "わかりました。両校の監督さんに断わっておきますね。"_sj);
    return;
  }
  std::snprintf(out, size, "わかりました。%s高校の監督さんにそう伝えます。%s高校の方は断っておきますね。"_sj,
                accepted == 0 ? first : second, accepted == 0 ? second : first);
}
