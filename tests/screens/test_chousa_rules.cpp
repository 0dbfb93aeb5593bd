// The scouting rules, without windows: the school rows, the scout already
// on a school, the level marks, the names and texts a manager speaks, the
// report days' bounds and the dispatch on the copy of the managers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/chousa_rules.h"
#include "screens/commands/jinzai_rules.h"

namespace {

// The parameter may share its name with the namespace: before the :: the compiler looks up
// namespaces and types and passes over variables.
std::string Utf8(const char* cp932) { return cp932::ToUtf8(cp932); }

// Builds a manager who is out scouting. The high half of byte 50 is the task, 1 for scouting, and
// the low half her star sign, here 5. Bytes 51 to 53 hold the target's prefecture, its school and
// the days reported.
ManagerRecord Scout(int index, int prefecture, int school, int days) {
  ManagerRecord m{};
  Rec_SetU8(m, 0, static_cast<U8>(index));
  Rec_SetU8(m, 50, 0x10 | 0x05);
  Rec_SetU8(m, 51, static_cast<U8>(prefecture));
  Rec_SetU8(m, 52, static_cast<U8>(school));
  Rec_SetU8(m, 53, static_cast<U8>(days));
  return m;
}

// The list has one row fewer than the prefecture has schools. With own school 5, rows 0-4 keep
// their number and row 5 becomes school 6, up to row 28 for school 29. Both the filled array and
// the single lookup must follow this, or a click would pick a different school than the row shows.
TEST(ChousaRules, TheOwnSchoolIsLeftOutAndLaterRowsMoveOnByOne) {
  PrefectureTable prefectures{};
  prefectures[12].school_count = 30;
  prefectures[3].school_count = 250;  // damaged: more than the table holds
  int numbers[SCHOOLS_PER_PREFECTURE];
  ASSERT_EQ(Chousa_SchoolNumbers(prefectures, 12, 5, numbers), 29);
  const struct { int row, school; } rows[] = {{0, 0}, {4, 4}, {5, 6}, {28, 29}};
  for (const auto& r : rows) {
    EXPECT_EQ(numbers[r.row], r.school);
    EXPECT_EQ(Chousa_SchoolOfRow(r.row, 5), r.school);
  }
  // The count of 250 is cut to the table's size before the own school is taken off, so the array
  // cannot overflow. As the own school is 0, every row is moved by one and the last row names the
  // last school.
  EXPECT_EQ(Chousa_SchoolNumbers(prefectures, 3, 0, numbers), SCHOOLS_PER_PREFECTURE - 1);
  EXPECT_EQ(numbers[SCHOOLS_PER_PREFECTURE - 2], SCHOOLS_PER_PREFECTURE - 1);
  EXPECT_EQ(Chousa_SchoolNumbers(prefectures, 49, 0, numbers), 0);
}

// Manager 1 leaves a talent search for school 7, which manager 0 already scouts. The commit moves
// the five days over and sends manager 0 home, while manager 2 at school 9 serves as a witness
// that no one else changes.
TEST(ChousaRules, AManagerSentToAnotherScoutsSchoolTakesOverHerDays) {
  ManagerRecord copy[SCHOOL_MANAGERS] = {Scout(0, 12, 7, 5), {}, Scout(2, 12, 9, 3)};
  Rec_SetU8(copy[1], 0, 0x21);   // manager 1, bit 5
  Rec_SetU8(copy[1], 50, 0x23);  // on a talent search, star sign 3
  Rec_SetU8(copy[1], 55, 0xA1);  // five days left, absence bits 1
  Rec_SetU8(copy[1], 56, 0x03);
  auto system = std::make_unique<SystemRecord>();
  Chousa_SetReportDays(*system, 1, 20);  // an older report of hers
  SchoolRecord school{};
  school.school = 7;
  school.prefecture = 12;
  ASSERT_EQ(Chousa_FindScout(copy, 3, 7), 0);
  ASSERT_EQ(Chousa_FindScout(copy, 3, 9), 2);
  EXPECT_EQ(Chousa_FindScout(copy, 2, 9), -1);  // past the club's managers
  EXPECT_EQ(Chousa_FindScout(copy, 3, 8), -1);
  // Static, so that the lambda can write to it without a capture; a lambda that captures would not
  // convert to a plain function pointer.
  static int told = -1;
  Chousa_Commit(copy[1], &copy[0], school, *system, [](int index, const char*) { told = index; });
  EXPECT_EQ(told, 1);
  // The task goes from 2 to 1 and the star sign 3 in the low half survives.
  EXPECT_EQ(Rec_U8(copy[1], 50), 0x13);
  EXPECT_EQ(Rec_U8(copy[1], 51), 12);
  EXPECT_EQ(Rec_U8(copy[1], 52), 7);
  EXPECT_EQ(Rec_U8(copy[1], 53), 5);
  // The upper bits with the days of the old errand are cleared (0xA1 becomes 0x01), and so is bit
  // 0 of byte 56 (0x03 becomes 0x02). The remaining bits of both bytes have to stay.
  EXPECT_EQ(Rec_U8(copy[1], 55), 0x01);
  EXPECT_EQ(Rec_U8(copy[1], 56), 0x02);
  // The 20 days of her older report must go, as they belong to another school.
  EXPECT_EQ(Chousa_ReportDays(*system, 1), 0);
  // The displaced scout is back at task 0 with her star sign kept. Her target becomes 255/255 and
  // her days 0, so a later search does not find her at this school.
  EXPECT_EQ(Rec_U8(copy[0], 50), 0x05);
  EXPECT_EQ(Rec_U8(copy[0], 51), 255);
  EXPECT_EQ(Rec_U8(copy[0], 52), 255);
  EXPECT_EQ(Rec_U8(copy[0], 53), 0);
  EXPECT_EQ(Rec_U8(copy[2], 53), 3);  // the other scout is untouched
}

// Her own record still shows 8 days from an earlier target. With nullptr for the displaced scout
// they must not count for school 11, so they go to 0. The last nullptr shows that the callback may
// be left out.
TEST(ChousaRules, ADispatchWithoutADisplacedScoutStartsAtDayZero) {
  ManagerRecord m = Scout(4, 12, 3, 8);  // a complete report
  Rec_SetU8(m, 50, 0x05);                // task 0 again
  auto system = std::make_unique<SystemRecord>();
  Chousa_SetReportDays(*system, 4, 17);
  SchoolRecord school{};
  school.school = 11;
  school.prefecture = 12;
  Chousa_Commit(m, nullptr, school, *system, nullptr);
  EXPECT_EQ(Manager_Task(m), MANAGER_TASK_SCOUTING);
  EXPECT_EQ(Rec_U8(m, 52), 11);
  EXPECT_EQ(Rec_U8(m, 53), 0);
  EXPECT_EQ(Chousa_ReportDays(*system, 4), 0);
}

// Reports exist for managers 0-5. Twelve bytes get distinct values, so a write past the sixth
// would show up in its neighbours.
TEST(ChousaRules, ReportDaysHaveOnlySixBytes) {
  auto system = std::make_unique<SystemRecord>();
  for (int k = 0; k < 12; ++k) Rec_SetU8(*system, SYSTEM_REPORT_DAYS + k, static_cast<U8>(100 + k));
  ManagerRecord m = Scout(7, 12, 3, 0);
  SchoolRecord school{};
  // Manager 7 would land on byte 7, which holds 107. The commit still has to run, just without
  // touching the report days.
  Chousa_Commit(m, nullptr, school, *system, nullptr);
  Chousa_SetReportDays(*system, 6, 0);
  Chousa_SetReportDays(*system, -1, 0);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(Rec_U8(*system, SYSTEM_REPORT_DAYS + k), 100 + k) << k;
  // An index outside the six reads as 0 and not as the 107 stored there; index 5, the last valid
  // one, gives its 105.
  EXPECT_EQ(Chousa_ReportDays(*system, 7), 0);
  EXPECT_EQ(Chousa_ReportDays(*system, 5), 105);
}

// The marks are the days, cut to 8, plus 1 if the school is known: 3 days give 4 at the known
// school 12/7, and 8 or 20 days give 9. Prefecture and school must both match, so 12/8 and 13/7
// stay at 3.
TEST(ChousaRules, AKnownSchoolGivesOneMoreMarkAndAStoredMinusOneMatchesNothing) {
  auto system = std::make_unique<SystemRecord>();
  for (int k = 0; k < SYSTEM_KNOWN_ENTRIES; ++k) {
    // Empty entries are filled with -1. A scout without a target carries 255/255, which looks the
    // same, and must still get 0 marks instead of the extra one.
    Rec_SetU8(*system, SYSTEM_KNOWN_PREFECTURES + k, 0xFF);
    Rec_SetU16(*system, SYSTEM_KNOWN_SCHOOLS + 2 * k, 0xFFFF);
  }
  Rec_SetU8(*system, SYSTEM_KNOWN_PREFECTURES + 6, 12);
  // Entry 6 again: the schools are 16-bit words, so its offset is 2 * 6 = 12.
  Rec_SetU16(*system, SYSTEM_KNOWN_SCHOOLS + 12, 7);
  const struct {
    int prefecture, school, days, marks;
  } cases[] = {
      {12, 7, 3, 4}, {12, 8, 3, 3}, {13, 7, 3, 3}, {255, 255, 0, 0}, {12, 7, 8, 9}, {12, 7, 20, 9}, {12, 9, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Chousa_LevelMarks(Scout(0, c.prefecture, c.school, c.days), *system), c.marks)
        << c.prefecture << "/" << c.school << " " << c.days;
  }
}

TEST(ChousaRules, TheTargetNameIsEmptyOutsideTheTable) {
  auto db = std::make_unique<SchoolDatabase>();
  auto system = std::make_unique<SystemRecord>();
  SchoolRecord& s = (*db)[12][7];
  const std::string first = cp932::FromUtf8("北山高校"), second = cp932::FromUtf8("北山");
  // Copied without a terminator; the freshly created database is zeroed, so the bytes behind the
  // name end it.
  std::memcpy(s.name, first.data(), first.size());
  std::memcpy(s.name2, second.data(), second.size());
  char name[CHOUSA_NAME_BYTES + 1];
  Chousa_TargetName(*db, *system, 12, 7, name);
  EXPECT_EQ(Utf8(name), "北山高校");
  System_SetSecondSchoolName(*system, 1);
  Chousa_TargetName(*db, *system, 12, 7, name);
  EXPECT_EQ(Utf8(name), "北山");
  // Pairs such as 12/220 have one valid part and one outside the table. Each part must be checked
  // before the table is indexed, and the result is an empty string, not the name left from the
  // call before.
  for (auto [p, n] : {std::pair{255, 255}, std::pair{60, 230}, std::pair{12, 220}, std::pair{49, 0}}) {
    Chousa_TargetName(*db, *system, p, n, name);
    EXPECT_STREQ(name, "") << p << "/" << n;
  }
  // A name that fills all fourteen bytes stays terminated.
  std::memset(s.name2, 'A', sizeof s.name2);
  Chousa_TargetName(*db, *system, 12, 7, name);
  EXPECT_EQ(std::string(name), std::string(14, 'A'));
}

// The drawn number picks an opener and closer that belong together. The name is passed as CP932
// and goes between them, so each number has one fixed sentence.
TEST(ChousaRules, TheConfirmationIsOpenerNameCloser) {
  const char* const expected[CHOUSA_CONFIRMATIONS] = {
      "わかりました！　北山を調査してきます！", "それでは北山を調査しますね。", "では北山を調査します。",
      "了解！　北山の調査に向かいます！", "それじゃ、北山に行って来ます～。"};
  const std::string name = cp932::FromUtf8("北山");
  for (int r = 0; r < CHOUSA_CONFIRMATIONS; ++r) {
    char text[256];
    Chousa_ConfirmText(r, name.c_str(), text, sizeof text);
    EXPECT_EQ(Utf8(text), expected[r]);
  }
}

TEST(ChousaRules, TheQuestionFollowsTheErrand) {
  const struct { int task, lo, hi, mood; } cases[] = {{0, 0, 2, 14}, {1, 3, 7, 15}, {2, 8, 10, 15}, {3, 0, 2, 14}};
  for (const auto& c : cases) {
    Rand_Seed(7);
    const int line = Chousa_DrawQuestion(c.task);
    // Seeding again with the same number and drawing from the expected range must give the same
    // line. This fails if the function uses another range or draws something else first.
    Rand_Seed(7);
    EXPECT_EQ(line, Rand_Range(c.lo, c.hi));
    EXPECT_EQ(Chousa_QuestionMood(line), c.mood);
  }
  const std::string name = cp932::FromUtf8("北山");
  char text[256];
  Chousa_QuestionText(3, name.c_str(), text, sizeof text);
  EXPECT_EQ(Utf8(text), "今、北山を調査してますが…？");
  Chousa_QuestionText(4, name.c_str(), text, sizeof text);
  EXPECT_EQ(Utf8(text), "北山を調査してるんですけど、他の学校を調査するんですね？");
  for (int line : {0, 1, 2, 5, 6, 7, 8, 9, 10}) {
    Chousa_QuestionText(line, name.c_str(), text, sizeof text);
    EXPECT_GT(std::strlen(text), 0u) << line;
  }
  Chousa_QuestionText(11, name.c_str(), text, sizeof text);
  EXPECT_STREQ(text, "");
}

}  // namespace
