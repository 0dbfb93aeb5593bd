// The morning's calendar event through whole school years: the event of
// each date, the events moved off Sundays and vacation days, the school
// trip, and the event's direct effects applied once per date however often
// the morning asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"

namespace {

struct Event {
  int month;  // 1-12
  int day;    // 1-31
  int code;
  bool operator==(const Event&) const = default;
};

std::string Describe(const std::vector<Event>& events) {
  std::string s;
  for (const Event& e : events) s += std::to_string(e.month) + "/" + std::to_string(e.day) + ":" + std::to_string(e.code) + " ";
  return s;
}

class CalendarEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Cal_ResetDayEvents();
    Rand_Seed(11);
  }
  void TearDown() override {
    Cal_ResetDayEvents();
    Game_Reset();
  }

  // Game year 0 from April 1, whose weekday is the first-day offset.
  static void StartYear(int offset) {
    GameState& g = Game_State();
    g.schedule.first_day_offset = static_cast<I8>(offset);
    Cal_BuildDayMarks(g.schedule);
    DateWord d = 0;
    DateWord_SetMonth(d, 3);
    DateWord_SetWeekday(d, static_cast<unsigned>(offset));
    g.system.date = d;
  }

  // One day on, as the day advance moves the date.
  static void NextDate() {
    SystemRecord& s = Game_State().system;
    DateWord d = s.date;
    DateWord_SetWeekday(d, (DateWord_Weekday(d) + 1) % 7);
    DateWord_SetDay(d, DateWord_Day(d) + 1);
    if (static_cast<int>(DateWord_Day(d)) >= Cal_MonthDays(static_cast<int>(DateWord_Month(d)))) {
      DateWord_SetDay(d, 0);
      DateWord_SetMonth(d, (DateWord_Month(d) + 1) % 12);
    }
    s.date = d;
  }

  // Every non-zero event of the school year; the morning's second look
  // must see the first's code.
  static std::vector<Event> YearLog(int offset, const std::function<void(const Event&)>& each = nullptr) {
    StartYear(offset);
    std::vector<Event> log;
    for (int i = 0; i < SCHOOL_YEAR_DAYS; ++i) {
      const DateWord d = Game_State().system.date;
      const int code = Cal_RunSpecialDay(nullptr);
      EXPECT_EQ(Cal_RunSpecialDay(nullptr), code) << "day " << i;
      const Event e{static_cast<int>(DateWord_Month(d)) + 1, static_cast<int>(DateWord_Day(d)) + 1, code};
      if (each) each(e);
      if (code != 0) log.push_back(e);
      NextDate();
    }
    return log;
  }
};

TEST_F(CalendarEventsTest, AYearFromASundayAprilFirstWithoutCampQualificationOrSelection) {
  // April 8 is a Sunday: the entrance moves to April 9. July 1 is a Sunday
  // as well: its row moves with code 0, so that morning has nothing, not
  // even the 1st-of-July picture. January 8 is a vacation day: the third
  // term's picture comes on January 9. The camp (August), the summer
  // national draw (July 28) and the invitational (February 13) need a
  // booking, a qualification or a selection and give nothing; the school
  // trip's end (February 9) is no event.
  const std::vector<Event> expected = {
      {4, 1, 28},   {4, 9, 1},    {4, 20, 2},   {4, 23, 10},  {5, 1, 29},  {6, 1, 30},  {6, 4, 18},
      {7, 21, 99},  {8, 1, 32},   {9, 1, 98},   {9, 24, 20},  {10, 1, 34}, {10, 22, 19}, {11, 1, 35},
      {12, 1, 36},  {12, 10, 12}, {12, 24, 24}, {12, 25, 5},  {1, 1, 22},  {1, 9, 6},   {2, 1, 26},
      {2, 4, 21},   {2, 14, 23},  {2, 28, 7},   {3, 1, 27},   {3, 4, 12},  {3, 20, 8},
  };
  const std::vector<Event> log = YearLog(0);
  EXPECT_EQ(log, expected) << Describe(log);
}

TEST_F(CalendarEventsTest, MovedEventsAndTheMonthsFirstByTheWeekdayOfAprilFirst) {
  struct Case {
    int offset;
    std::vector<Event> present;  // in the log
    std::vector<Event> absent;   // not in it
  };
  const Case cases[] = {
      // February 28 on a Sunday: the graduation comes on March 1, the 1st
      // Monday of March, and wins over the exams' picture.
      {3, {{3, 1, 7}, {3, 20, 8}}, {{2, 28, 7}, {3, 1, 12}, {3, 1, 27}}},
      // July 1 on a Monday: the 1st of the month has its picture;
      // September 1 on a Sunday moves to the 2nd.
      {1, {{7, 1, 31}, {4, 8, 1}, {9, 2, 98}}, {{9, 1, 98}}},
      // January 8 is always a vacation day; September 1 on a Monday stays.
      {2, {{1, 9, 6}, {9, 1, 98}}, {{1, 8, 6}}},
  };
  for (const Case& c : cases) {
    Cal_ResetDayEvents();
    const std::vector<Event> log = YearLog(c.offset);
    for (const Event& e : c.present) {
      EXPECT_NE(std::find(log.begin(), log.end(), e), log.end()) << "offset " << c.offset << " " << e.month << "/" << e.day;
    }
    for (const Event& e : c.absent) {
      EXPECT_EQ(std::find(log.begin(), log.end(), e), log.end()) << "offset " << c.offset << " " << e.month << "/" << e.day;
    }
  }
}

TEST_F(CalendarEventsTest, TheSchoolTripRunsFromTheFirstMondayOfFebruaryToTheSaturdayAfterIt) {
  GameState& g = Game_State();
  g.school.second_years = 1;
  g.school.first_years = 1;
  Player_SetYear(g.team[0], 1);  // a second-year
  Player_SetYear(g.team[1], 0);
  for (int offset = 0; offset < 7; ++offset) {
    Cal_ResetDayEvents();
    int left = 0, back = 0;
    bool away = false;
    YearLog(offset, [&](const Event& e) {
      const bool now = (Rec_U16(g.team[0], 1114) & 0x2000) != 0;
      if (now && !away) left = e.month * 100 + e.day;
      if (!now && away) back = e.month * 100 + e.day;
      away = now;
      EXPECT_EQ(Rec_U16(g.team[1], 1114) & 0x2000, 0);
    });
    // Day of February 1 in the school year: 306.
    const int first_monday = 1 + (1 - (offset + 306) % 7 + 7) % 7;
    EXPECT_EQ(left, 200 + first_monday) << "offset " << offset;
    EXPECT_EQ(back, 200 + first_monday + 5) << "offset " << offset;
  }
}

TEST_F(CalendarEventsTest, TheInvitationalSelectionTakesEffectOnceADate) {
  GameState& g = Game_State();
  StartYear(0);
  // February 13, the 2nd Wednesday of February (day 318).
  DateWord d = g.system.date;
  DateWord_SetMonth(d, 1);
  DateWord_SetDay(d, 12);
  DateWord_SetWeekday(d, 3);
  g.system.date = d;
  Rec_SetU16(g.director, 50, 980);
  g.school.team_base = 200;

  EXPECT_EQ(Cal_RunSpecialDay(nullptr), 0);  // not selected: nothing
  EXPECT_EQ(Rec_U16(g.director, 50), 980);

  Cal_ResetDayEvents();
  Rec_SetU8(g.system, 0x99, 2);
  for (int call = 0; call < 3; ++call) EXPECT_EQ(Cal_RunSpecialDay(nullptr), 97);
  EXPECT_EQ(Rec_U16(g.director, 50), 999);
  EXPECT_EQ(g.school.team_base, 230);
  EXPECT_EQ(Rec_I32(g.system, 0x60), 1);
  EXPECT_EQ(g.schedule.codes[Cal_SchoolDayOfNthWeekday(g.schedule, 3, 3, 4)], 14);

  // A game loaded on that date lives its morning again.
  Cal_ResetDayEvents();
  EXPECT_EQ(Cal_RunSpecialDay(nullptr), 97);
  EXPECT_EQ(g.school.team_base, 255);
}

TEST_F(CalendarEventsTest, TheCampAndTheSummerNationalNeedTheirBookingOrQualification) {
  GameState& g = Game_State();
  Rec_SetU8(g.system, 0x98, 6);  // a camp at school booked
  Rec_SetU8(g.system, 0x1d, 1);  // the summer qualifier won
  const std::vector<Event> log = YearLog(0);
  EXPECT_NE(std::find(log.begin(), log.end(), Event{8, 12, 17}), log.end()) << Describe(log);
  EXPECT_NE(std::find(log.begin(), log.end(), Event{7, 28, 96}), log.end()) << Describe(log);
}

}  // namespace
