// The talent search and recruiting rules, without windows: the recruiting
// list, the remarks, the acceptance line ranges by grade and sex (and that
// the lines file agrees with them), the two commits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/random.h"
#include "platform/cp932.h"
#include "screens/commands/jinzai_rules.h"

namespace {

// The game's texts are in code page 932 and the literals here in UTF-8, so texts are converted
// before they are compared.
std::string Utf8(const char* cp932) { return cp932::ToUtf8(cp932); }

// A manager in the middle of a scouting errand with other bits set.
ManagerRecord Busy() {
  ManagerRecord m{};
  Rec_SetU8(m, 0, 0x23);   // index 3, bit 5 set
  Rec_SetU8(m, 50, 0x1B);  // scouting, star sign 11
  Rec_SetU8(m, 51, 12);
  Rec_SetU8(m, 52, 34);
  Rec_SetU8(m, 53, 5);
  Rec_SetU8(m, 54, 9);
  Rec_SetU8(m, 55, 0x40 | 0x02);  // two search days left, absence bits 0-4 = 2
  Rec_SetU8(m, 56, 0x06);
  return m;
}

// Both commits start from the same busy record, so each expected byte shows either what was
// written or what had to survive.
TEST(JinzaiRules, TheCommitsWriteTheErrandAndKeepTheOtherBits) {
  ManagerRecord search = Busy();
  Jinzai_CommitSearch(search);
  PlayerRecord student{};
  Rec_SetU8(student, 0, 17);
  ManagerRecord recruit = Busy();
  Jinzai_CommitRecruit(recruit, student);
  // In byte 50 the low four bits stay: 0x1B becomes 0x2B for a search and 0x3B for recruiting. In
  // byte 55 a search replaces the top three bits with 6, so 0x42 becomes 0xC0 | 0x02 = 0xC2, while
  // recruiting clears them and leaves 0x02. Bit 0 of byte 56 is set only by the search, 0x06 to
  // 0x07.
  const struct {
    const char* name;
    const ManagerRecord& m;
    int b50, b51, b52, b53, b54, b55, b56;
  } cases[] = {
      {"search", search, 0x2B, 255, 255, 0, 0, 0xC2, 0x07},
      {"recruit", recruit, 0x3B, 255, 255, 0, 17, 0x02, 0x06},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rec_U8(c.m, 50), c.b50);
    EXPECT_EQ(Rec_U8(c.m, 51), c.b51);
    EXPECT_EQ(Rec_U8(c.m, 52), c.b52);
    EXPECT_EQ(Rec_U8(c.m, 53), c.b53);
    EXPECT_EQ(Rec_U8(c.m, 54), c.b54);
    EXPECT_EQ(Rec_U8(c.m, 55), c.b55);
    EXPECT_EQ(Rec_U8(c.m, 56), c.b56);
    EXPECT_EQ(Rec_U8(c.m, 0), 0x23);
  }
}

TEST(JinzaiRules, TheRecruitingListIsSlotsZeroTo55ListedAndRecruitable) {
  KounaiTable people{};
  // The first and last slots are included to pin both ends of the range, and the result must come
  // back in this order.
  const int listed[] = {0, 7, 36, 55};
  for (int slot : listed) Rec_SetU8(people[static_cast<std::size_t>(slot)], 77, 1);
  Rec_SetU8(people[8], 77, 1);
  Rec_SetU8(people[8], 78, 1);   // not recruitable
  Rec_SetU8(people[9], 77, 2);   // not 1
  Rec_SetU8(people[56], 77, 1);  // past the list's slots
  Rec_SetU8(people[10], 78, 1);  // not listed at all
  // The array has room for every slot the list can hold, so a full list fits.
  const PlayerRecord* out[JINZAI_LIST_SLOTS];
  ASSERT_EQ(Jinzai_RecruitingList(people.data(), out), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], &people[static_cast<std::size_t>(listed[i])]);
  EXPECT_EQ(Jinzai_CountRecruitingList(people.data()), 4);
  // A null table counts as an empty list.
  EXPECT_EQ(Jinzai_CountRecruitingList(nullptr), 0);
}

TEST(JinzaiRules, TheAcceptanceRangeFollowsTheGradeAndBitFive) {
  const struct {
    int value, grade;
    JinzaiLineRange search_male, search_female, recruit_male, recruit_female;
  } cases[] = {
      {15, 0, {0, 4, 13}, {0, 3, 13}, {0, 4, 14}, {0, 7, 14}},
      {13, 1, {0, 4, 13}, {0, 3, 13}, {0, 4, 14}, {0, 7, 14}},
      {10, 2, {5, 9, 14}, {5, 9, 14}, {0, 4, 14}, {0, 6, 14}},
      {6, 3, {5, 9, 14}, {5, 9, 14}, {0, 4, 14}, {0, 6, 14}},
      {3, 4, {5, 9, 14}, {5, 9, 14}, {0, 4, 14}, {0, 6, 14}},
      {1, 5, {10, 13, 15}, {10, 13, 15}, {8, 15, 15}, {8, 15, 15}},
      {0, 6, {10, 13, 15}, {10, 13, 15}, {8, 15, 15}, {8, 15, 15}},
  };
  auto same = [](JinzaiLineRange a, JinzaiLineRange b) {
    return a.first == b.first && a.last == b.last && a.mood == b.mood;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ManagerRecord m{};
    // Both bytes get the same value, so the expected grade holds for either command.
    Rec_SetU8(m, 42, static_cast<U8>(c.value));
    Rec_SetU8(m, 45, static_cast<U8>(c.value));
    EXPECT_EQ(Jinzai_AcceptanceGrade(JINZAI_SEARCH, m), c.grade);
    EXPECT_EQ(Jinzai_AcceptanceGrade(JINZAI_RECRUIT, m), c.grade);
    EXPECT_TRUE(same(Jinzai_AcceptanceRange(JINZAI_SEARCH, c.grade, false), c.search_male));
    EXPECT_TRUE(same(Jinzai_AcceptanceRange(JINZAI_SEARCH, c.grade, true), c.search_female));
    EXPECT_TRUE(same(Jinzai_AcceptanceRange(JINZAI_RECRUIT, c.grade, false), c.recruit_male));
    EXPECT_TRUE(same(Jinzai_AcceptanceRange(JINZAI_RECRUIT, c.grade, true), c.recruit_female));
  }
}

// Every line a range can give exists, carries the range's mood, and names
// the student where it has a place for him.
TEST(JinzaiRules, EveryLineOfARangeExistsWithItsMood) {
  PlayerRecord student{};
  const std::string name = cp932::FromUtf8("間宮");
  std::memcpy(student.family_name, name.data(), name.size());
  for (JinzaiCommand command : {JINZAI_SEARCH, JINZAI_RECRUIT}) {
    for (int grade = 0; grade <= 6; ++grade) {
      for (bool bit5 : {false, true}) {
        // Walking through every command, grade and setting of bit 5 ties the range table to the
        // texts: a range reaching past the last line would return -1 here instead of its mood.
        const JinzaiLineRange r = Jinzai_AcceptanceRange(command, grade, bit5);
        for (int line = r.first; line <= r.last; ++line) {
          char text[CONV_TEXT_SIZE];
          EXPECT_EQ(Jinzai_AcceptanceText(command, line, &student, text, sizeof text), r.mood) << command << line;
          EXPECT_GT(std::strlen(text), 0u);
          // The placeholder must have been replaced by the student's name, not shown as it stands.
          EXPECT_EQ(std::string(text).find("{student}"), std::string::npos);
        }
      }
    }
  }
  char text[CONV_TEXT_SIZE];
  EXPECT_EQ(Jinzai_AcceptanceText(JINZAI_SEARCH, 14, nullptr, text, sizeof text), -1);
  EXPECT_EQ(Jinzai_AcceptanceText(JINZAI_RECRUIT, 16, nullptr, text, sizeof text), -1);
  // Not every line has to mention the student, so it is enough that one of the sixteen does.
  bool named = false;
  for (int line = 0; line < 16; ++line) {
    Jinzai_AcceptanceText(JINZAI_RECRUIT, line, &student, text, sizeof text);
    named = named || Utf8(text).find("間宮") != std::string::npos;
  }
  EXPECT_TRUE(named);
}

TEST(JinzaiRules, ARemarkIsDrawnOnlyWhenTheOrderTakesHerOffAnotherErrand) {
  const struct {
    JinzaiCommand command;
    int task, lo, hi;  // lo -1: no remark and no draw
  } cases[] = {
      {JINZAI_SEARCH, 0, -1, -1},  {JINZAI_SEARCH, 1, 0, 2},  {JINZAI_SEARCH, 2, -1, -1}, {JINZAI_SEARCH, 3, -1, -1},
      {JINZAI_RECRUIT, 0, -1, -1}, {JINZAI_RECRUIT, 1, 0, 2}, {JINZAI_RECRUIT, 2, 3, 5},  {JINZAI_RECRUIT, 3, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    Rand_Seed(99);
    // This is the first number after seed 99. If the call below draws nothing, the next draw from
    // the same seed must give it again.
    const int untouched = Rand_Range(0, 1000);
    Rand_Seed(99);
    const int line = Jinzai_DrawRemark(c.command, c.task);
    const int next = Rand_Range(0, 1000);
    if (c.lo < 0) {
      EXPECT_EQ(line, -1);
      EXPECT_EQ(next, untouched);
    } else {
      // Replaying the seed with the expected bounds must give the same line, which checks the
      // range and that the remark comes from the first draw.
      Rand_Seed(99);
      EXPECT_EQ(line, Rand_Range(c.lo, c.hi));
    }
  }
  // The same line number reads differently for the two commands, because the text names the errand
  // she is switching to.
  EXPECT_EQ(Utf8(Sj(Jinzai_RemarkText(JINZAI_SEARCH, 2))), "私、他校調査中なんですけど、人材発掘に切り替えますよ？");
  EXPECT_EQ(Utf8(Sj(Jinzai_RemarkText(JINZAI_RECRUIT, 2))), "私、他校調査中なんですけど、勧誘に切り替えますよ？");
  EXPECT_EQ(Utf8(Sj(Jinzai_RemarkText(JINZAI_RECRUIT, 4))), "人材発掘中でーす。いいんですね？");
}

// The argument is her current task. The answer is 1 for idle or scouting, 0 when she is already
// searching, and -1 as a separate result for task 3, recruiting.
TEST(JinzaiRules, AManagerAlreadySearchingGetsNoOkForASecondSearch) {
  EXPECT_EQ(Jinzai_SearchOkAfterRemark(0), 1);
  EXPECT_EQ(Jinzai_SearchOkAfterRemark(1), 1);
  EXPECT_EQ(Jinzai_SearchOkAfterRemark(2), 0);
  EXPECT_EQ(Jinzai_SearchOkAfterRemark(3), -1);
}

}  // namespace
