// The practice-match rules without a window: the asked school's answer by
// the grade difference, the Monday roll (the seed-0 vector, the counter's
// chance, the days it never runs), the weekend's day and cell, the
// reporting manager, what the chosen line accepts and writes, the texts,
// and the bounded school names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/planning/appsiai_rules.h"
#include "screens/planning/schedule_rules.h"
#include "season/calendar/calendar.h"

namespace {

// Seeded draws drive the practice-match rules here, and a draw hook watches or replaces those
// draws. Prefecture builds one club and its schools on a Monday when a request can come; the roll
// tests change one condition of it and roll again. The later tests take what a roll yields, a day
// offset and a result of school bits, through the target cell, the player's choice, the schedule
// entry and the texts. The generator and its hook are shared by all the tests, so each test seeds
// before a roll it depends on and removes its hook before leaving.
TEST(AppsiaiAnswer, TheGradeDifferenceChoosesTheGroupOfSeven) {
  struct Case {
    int own, chosen, lo, hi;
  } const cases[] = {
      {3, 5, 7, 13},   // the asked school is stronger
      {3, 1, 14, 20},  // weaker
      {3, 4, 0, 6},    // about the same
      {3, 3, 0, 6},   {0, 6, 7, 13}, {6, 0, 14, 20},
  };
  for (const Case& c : cases) {
    Rand_Seed(11);
    std::set<int> seen;
    // The lowest and highest values together with seven distinct ones prove that the whole group
    // is reached without gaps: 7 to 13 is exactly seven numbers. The 200 draws leave room for each
    // of them to turn up.
    for (int i = 0; i < 200; ++i) seen.insert(Appsiai_AnswerIndex(c.own, c.chosen));
    EXPECT_EQ(*seen.begin(), c.lo) << c.own << " " << c.chosen;
    EXPECT_EQ(*seen.rbegin(), c.hi) << c.own << " " << c.chosen;
    EXPECT_EQ(seen.size(), 7u);
  }
  // One draw each.
  int draws = 0;
  // The hook keeps a pointer to the local counter, so it has to be taken off before the test
  // returns.
  Rand_SetDrawHook(
      [](void* user, std::int32_t, std::int32_t, std::int32_t value) {
        ++*static_cast<int*>(user);
        return value;
      },
      &draws);
  Appsiai_AnswerIndex(3, 5);
  Appsiai_AnswerIndex(3, 3);
  Rand_SetDrawHook(nullptr, nullptr);
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(cp932::ToUtf8(kAppsiaiAnswerTexts[17]), "\nお手柔らかにお願いします。");
}

// A club and its prefecture on a Monday in June with nothing planned.
struct Prefecture {
  std::unique_ptr<SystemRecord> system = std::make_unique<SystemRecord>();
  std::unique_ptr<ScheduleRecord> schedule = std::make_unique<ScheduleRecord>();
  std::unique_ptr<SchoolRecord[]> schools = std::make_unique<SchoolRecord[]>(10);
  int count = 10;

  Prefecture() {
    // The counter at 7 is the lowest the tests show passing, with a chance of 5 x 7 + 15 = 50.
    system->reserved_3 = 7;
    // Month and day count from 0, so this is Monday June 11. Counted from April 1 it is day 30 +
    // 31 + 10 = 71, the index used for today in the marks and codes.
    SetDate(5, 10, 1);
    for (int i = 0; i < 10; ++i) {
      schools[i].school = static_cast<U8>(i);
      schools[i].strength = 3;
    }
    schools[8].strength = 1;
  }
  void SetDate(int month, int day, int weekday) {
    DateWord d = 0;
    DateWord_SetYear(d, 1);
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day));
    DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
    system->date = d;
  }
  // The input only points into this Prefecture, which must outlive the roll. The own school is
  // also entry 0 of the list, so the roll itself has to keep it from asking.
  AppeveRollInput Input() const {
    AppeveRollInput in;
    in.system = system.get();
    in.schedule = schedule.get();
    in.own = &schools[0];
    in.schools = schools.get();
    in.school_count = count;
    return in;
  }
  // The roll always gets a real output record, so callers interested only in the result can leave
  // out the argument.
  int Roll(AppeveRoll* out = nullptr) const {
    AppeveRoll roll;
    const int result = Appeve_RollRequest(Input(), &roll);
    if (out) *out = roll;
    return result;
  }
};

TEST(AppeveRoll, TheSeedZeroVectorGivesTheSecondSchoolOnSaturday) {
  Prefecture p;
  std::vector<std::int32_t> draws;
  Rand_SetDrawHook(
      [](void* user, std::int32_t, std::int32_t, std::int32_t value) {
        static_cast<std::vector<std::int32_t>*>(user)->push_back(value);
        return value;
      },
      &draws);
  Rand_Seed(0);
  AppeveRoll roll;
  EXPECT_EQ(p.Roll(&roll), APPEVE_SECOND);
  Rand_SetDrawHook(nullptr, nullptr);
  // The offset counts Monday as 1, so 6 is Saturday: 71 + 6 - 1 = day 76.
  EXPECT_EQ(roll.day_offset, 6);
  EXPECT_EQ(roll.first, 8);
  EXPECT_EQ(roll.second, 7);
  // The order of the draws is pinned as well: the day (6), the chance (43, within 50), the two
  // schools (8 and 7), then two more that leave only the second asking. An added, dropped or moved
  // draw breaks this vector.
  EXPECT_EQ(draws, (std::vector<std::int32_t>{6, 43, 8, 7, 55, 97}));
}

TEST(AppeveRoll, NoRequestOnTheDaysItNeverRuns) {
  struct Case {
    const char* what;
    void (*set)(Prefecture&);
  } const cases[] = {
      {"counter 6", [](Prefecture& p) { p.system->reserved_3 = 6; }},
      {"counter past 127 counts as negative", [](Prefecture& p) { p.system->reserved_3 = 200; }},
      {"a Tuesday", [](Prefecture& p) { p.SetDate(5, 11, 2); }},
      {"today marked as camp", [](Prefecture& p) { p.schedule->marks[71] = MARK_CAMP; }},
      // Saturday is day 76 (seed 0 draws 6).
      {"the Saturday marked", [](Prefecture& p) { p.schedule->marks[76] = 4; }},
      {"a practice match already on Saturday", [](Prefecture& p) { p.schedule->codes[76] = 106; }},
      {"one school in the prefecture", [](Prefecture& p) { p.count = 1; }},
      // Monday March 30: the Saturday is April 4 of the next year.
      {"the weekend after March 31", [](Prefecture& p) { p.SetDate(2, 29, 1); }},
  };
  for (const Case& c : cases) {
    Prefecture p;
    c.set(p);
    // With the same seed the unchanged Prefecture yields a request, so a result of none comes from
    // the one condition the case changed. A counter of 200 would pass easily if it were read as
    // unsigned.
    Rand_Seed(0);
    EXPECT_EQ(p.Roll(), APPEVE_NONE) << c.what;
  }
  // Monday March 23: the Saturday is March 28, in the year.
  Prefecture p;
  p.SetDate(2, 22, 1);
  // At 17 the chance is 5 x 17 + 15 = 100, so the chance step cannot be what stops this roll.
  p.system->reserved_3 = 17;
  Rand_Seed(0);
  AppeveRoll roll;
  p.Roll(&roll);
  EXPECT_EQ(roll.day_offset, 6);
}

// Step 4: Rand_Range(0, 100) against 5 x counter + 15.
std::int32_t g_forced = 0;

TEST(AppeveRoll, TheCounterSetsTheChanceOfTheSecondStep) {
  // A lambda without captures is needed for the hook's plain function pointer, so the forced value
  // travels through a global. Draws with other bounds keep their seeded value.
  Rand_SetDrawHook([](void*, std::int32_t lo, std::int32_t hi,
                      std::int32_t value) { return lo == 0 && hi == 100 ? g_forced : value; },
                   nullptr);
  struct Case {
    int counter, forced;
    bool passes;
  } const cases[] = {{7, 50, true}, {7, 51, false}, {16, 100, false}, {17, 100, true}, {100, 100, true}};
  for (const Case& c : cases) {
    Prefecture p;
    p.system->reserved_3 = static_cast<U8>(c.counter);
    g_forced = c.forced;
    Rand_Seed(0);
    AppeveRoll roll;
    p.Roll(&roll);
    // The day offset stays 0 when the chance fails, although the day is drawn first. It is tested
    // instead of the result because later draws can still leave no school asking. The limit is
    // inclusive: at counter 7, 50 passes and 51 does not.
    EXPECT_EQ(roll.day_offset != 0, c.passes) << c.counter << " " << c.forced;
  }
  Rand_SetDrawHook(nullptr, nullptr);
}

TEST(AppeveRoll, TheOwnSchoolNeverAsksAndTheSecondDiffersFromTheFirst) {
  Prefecture p;
  // With two schools and two different picks, one pick must be the own school, so every seed
  // exercises the exclusion.
  p.count = 2;
  p.system->reserved_3 = 17;
  for (int seed = 0; seed < 40; ++seed) {
    Rand_Seed(seed);
    AppeveRoll roll;
    const int result = p.Roll(&roll);
    ASSERT_NE(roll.first, roll.second);
    // School 0 is the own one: only school 1 can ask.
    const int other_bit = roll.first == 1 ? APPEVE_FIRST : APPEVE_SECOND;
    // The result is a set of bits, and no request at all is allowed too; only the own school's bit
    // must stay clear.
    EXPECT_EQ(result & ~other_bit, 0) << seed;
  }
}

TEST(AppeveRequest, TheWeekendDayAndItsCell) {
  struct Case {
    int month, day, weekday, offset, expected;
  } const cases[] = {
      {5, 27, 1, 7, 4},   // Monday June 28: Sunday July 4 (34 mod 30)
      {5, 9, 1, 6, 15},   // Monday June 10: Saturday June 15
      {0, 24, 1, 7, 31},  // Monday January 25: Sunday January 31 (31 mod 31 is the month's length)
      {1, 22, 1, 6, 28},  // Monday February 23: Saturday February 28
  };
  for (const Case& c : cases) {
    DateWord d = 0;
    DateWord_SetMonth(d, static_cast<unsigned>(c.month));
    DateWord_SetDay(d, static_cast<unsigned>(c.day));
    DateWord_SetWeekday(d, static_cast<unsigned>(c.weekday));
    // The zero-based day plus the offset gives the date, wrapped by the month's length: 27 + 7 =
    // 34, less June's 30, is 4. A remainder of 0 stands for the last day of the month.
    EXPECT_EQ(Appeve_RequestDay(d, c.offset), c.expected) << c.month << "/" << c.day;
  }
  auto schedule = std::make_unique<ScheduleRecord>();
  schedule->first_day_offset = 3;
  DateWord d = 0;
  DateWord_SetMonth(d, 5);
  DateWord_SetDay(d, 10);
  DateWord_SetWeekday(d, 1);
  EXPECT_EQ(Appeve_TargetCell(*schedule, d, 7), 3 + 71 + 7 - 1);
}

TEST(AppeveRequest, TheLastQualifyingManagerReports) {
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  // Without managers there is no index to give, so callers must be ready for -1.
  EXPECT_EQ(Appeve_ReportingManager(managers, 0), -1);
  EXPECT_EQ(Appeve_ReportingManager(managers, 3), 2);
  managers[2].hidden = 1;
  EXPECT_EQ(Appeve_ReportingManager(managers, 3), 1);
  Rec_SetU8(managers[1], 55, 0x21);  // low bits set: away
  EXPECT_EQ(Appeve_ReportingManager(managers, 3), 0);
  Rec_SetU8(managers[0], 55, 0x20);  // only the high bits: still here
  EXPECT_EQ(Appeve_ReportingManager(managers, 3), 0);
  managers[0].hidden = 2;
  // Nobody qualifies: the last club manager reports.
  EXPECT_EQ(Appeve_ReportingManager(managers, 3), 2);
}

TEST(AppeveRequest, TheChosenLineAcceptsAndWritesTheMatch) {
  struct Case {
    int result, line, accepted;
  } const cases[] = {
      {APPEVE_FIRST, 1, 0}, {APPEVE_FIRST, 2, -1}, {APPEVE_SECOND, 1, 1}, {APPEVE_SECOND, 2, -1},
      {APPEVE_BOTH, 1, 0},  {APPEVE_BOTH, 2, 1},   {APPEVE_BOTH, 3, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Appeve_AcceptedSchool(c.result, c.line), c.accepted);
  EXPECT_EQ(Appeve_ChoiceCount(APPEVE_FIRST), 2);
  EXPECT_EQ(Appeve_ChoiceCount(APPEVE_BOTH), 3);

  Prefecture p;
  p.schedule->first_day_offset = 2;
  p.system->reserved_3 = 9;
  Appeve_Accept(*p.system, *p.schedule, 7, 7);
  EXPECT_EQ(p.schedule->codes[2 + 71 + 6], Schedule_PracticeMatchCode(7));
  // The literal stands beside the helper's value so that a change to the helper itself is noticed
  // too.
  EXPECT_EQ(p.schedule->codes[2 + 71 + 6], 806);
  EXPECT_EQ(p.system->reserved_3, 0);
}

TEST(AppeveRequest, TheTextsNameTheSchoolsAndTheDay) {
  const std::string a = Sj("青葉"), b = Sj("白山");
  char out[256];
  Appeve_FormatRequest(out, sizeof out, APPEVE_BOTH, a.c_str(), b.c_str(), 4);
  EXPECT_EQ(cp932::ToUtf8(out),
            "監督、青葉高校と白山高校から練習試合の申し込みがありました。両校とも4日はどうかということですが。");
  Appeve_FormatRequest(out, sizeof out, APPEVE_SECOND, a.c_str(), b.c_str(), 15);
  EXPECT_EQ(cp932::ToUtf8(out), "監督、白山高校から練習試合の申し込みがありました。15日はどうかということですが。");
  Appeve_FormatChoices(out, sizeof out, APPEVE_BOTH, a.c_str(), b.c_str());
  EXPECT_EQ(cp932::ToUtf8(out), "■青葉高校の試合を受ける\n■白山高校の試合を受ける\n■断わる");
  Appeve_FormatChoices(out, sizeof out, APPEVE_FIRST, a.c_str(), b.c_str());
  EXPECT_EQ(cp932::ToUtf8(out), "■受ける\n■受けない");
  Appeve_FormatAnswer(out, sizeof out, APPEVE_FIRST, 2, a.c_str(), b.c_str());
  EXPECT_EQ(cp932::ToUtf8(out), "わかりました、青葉高校の監督さんにそう伝えておきます。");
  Appeve_FormatAnswer(out, sizeof out, APPEVE_BOTH, 2, a.c_str(), b.c_str());
  EXPECT_EQ(cp932::ToUtf8(out), "わかりました。白山高校の監督さんにそう伝えます。青葉高校の方は断っておきますね。");
  Appeve_FormatAnswer(out, sizeof out, APPEVE_BOTH, 3, a.c_str(), b.c_str());
  EXPECT_EQ(cp932::ToUtf8(out), "わかりました。両校の監督さんに断わっておきますね。");
}

TEST(AppsiaiName, BoundedToTheFieldAndWholeCharacters) {
  auto system = std::make_unique<SystemRecord>();
  auto school = std::make_unique<SchoolRecord>();
  const std::string seven = Sj("一二三四五六七");  // 14 bytes, no terminator in the field
  std::memcpy(school->name, seven.data(), 14);
  std::memcpy(school->name2, Sj("第二"), 4);
  // Fifteen bytes hold the full 14-byte name and the terminator, which the field itself has no
  // room for.
  char out[15];
  Appsiai_SchoolName(*system, *school, out);
  EXPECT_EQ(std::string(out), seven);
  System_SetSecondSchoolName(*system, 1);
  Appsiai_SchoolName(*system, *school, out);
  EXPECT_EQ(cp932::ToUtf8(out), "第二");
  // A lead byte in the last place is left out.
  System_SetSecondSchoolName(*system, 0);
  std::memcpy(school->name, "ABCDEFGHIJKLM", 13);
  // 0x82 begins a two-byte character in CP932; copied alone it would leave half a character at the
  // end.
  school->name[13] = static_cast<char>(0x82);
  Appsiai_SchoolName(*system, *school, out);
  EXPECT_EQ(std::string(out), "ABCDEFGHIJKLM");
}

}  // namespace
