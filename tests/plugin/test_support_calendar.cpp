// The plug-ins' reading of today's calendar event against the program's
// calendar, on the same records: through whole school years starting on
// each weekday, the days of the plug-ins' events (codes 18 to 24) agree,
// and on a day whose event moves off a Sunday or a vacation day both write
// the same pending code.
#include <gtest/gtest.h>

#include <string>

#include "data/game_state.h"
#include "media/random.h"
#include "plugin/support/dates.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"

namespace {

bool PluginsEvent(int code) { return code >= 18 && code <= 24; }

void NextDate(SystemRecord& s) {
  DateWord d = s.date;
  DateWord_SetWeekday(d, (DateWord_Weekday(d) + 1) % 7);
  DateWord_SetDay(d, DateWord_Day(d) + 1);
  if (static_cast<int>(DateWord_Day(d)) >= Cal_MonthDays(static_cast<int>(DateWord_Month(d)))) {
    DateWord_SetDay(d, 0);
    DateWord_SetMonth(d, (DateWord_Month(d) + 1) % 12);
  }
  s.date = d;
}

class EvlCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Cal_ResetDayEvents();
    Rand_Seed(5);
  }
  void TearDown() override {
    Cal_ResetDayEvents();
    Game_Reset();
  }
};

TEST_F(EvlCalendarTest, ThePluginsAndTheCalendarAgreeOnEveryDayOfTheYear) {
  int moved = 0;
  for (int april = 0; april < 7; ++april) {
    SCOPED_TRACE("April 1 on weekday " + std::to_string(april));
    Game_Reset();
    Cal_ResetDayEvents();
    GameState& g = Game_State();
    g.schedule.first_day_offset = static_cast<I8>(april);
    Cal_BuildDayMarks(g.schedule);
    DateWord d = 0;
    DateWord_SetMonth(d, 3);
    DateWord_SetWeekday(d, static_cast<unsigned>(april));
    g.system.date = d;
    EvlContext ctx;
    ctx.system = &g.system;
    ctx.schedule = &g.schedule;

    int plugin_days = 0;
    for (int day = 0; day < SCHOOL_YEAR_DAYS; ++day) {
      const std::string when =
          std::to_string(DateWord_Month(g.system.date) + 1) + "/" + std::to_string(DateWord_Day(g.system.date) + 1);
      const I8 before = g.schedule.carried_event;
      const int host = Cal_RunSpecialDay(nullptr);
      const I8 host_pending = g.schedule.carried_event;
      g.schedule.carried_event = before;
      const int plugin = Evl_TodaySpecialDay(ctx);
      const I8 plugin_pending = g.schedule.carried_event;

      if (PluginsEvent(host) || PluginsEvent(plugin)) {
        EXPECT_EQ(plugin, host) << when;
        ++plugin_days;
      }
      // The calendar consumes a pending code on the day after; a pending
      // byte it leaves set was written today, by a moving row.
      if (host_pending != 0 || plugin_pending != before) {
        EXPECT_EQ(plugin_pending, host_pending) << when;
        EXPECT_EQ(plugin, 0) << when;
        ++moved;
      }
      g.schedule.carried_event = host_pending;  // the program's calendar runs first
      NextDate(g.system);
    }
    // New Year, Valentine's Day unless lost, the three festivals, December
    // 24 and the school trip's Monday.
    EXPECT_GE(plugin_days, 6);
  }
  // January 8 in the winter vacation moves every year but those where it is
  // the holiday of the 2nd Monday; Sundays move the others now and then.
  EXPECT_GE(moved, 6);
}

}  // namespace
