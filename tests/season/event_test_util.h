// Shared pieces of the event tests: the recording services in place of
// the message window (the request, its cast and the script's lines as
// UTF-8; Scenes() are the ones shown) and a date setter whose calendar
// starts on a chosen weekday of April 1.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_state.h"
#include "platform/cp932.h"
#include "season/calendar/calendar.h"
#include "season/events/event_records.h"
#include "season/events/event_scene.h"
#include "tests/season/recording_services.h"

namespace evttest {

using Shown = seasontest::ShownMessage;

// The recording services of the running event test.
inline seasontest::RecordingServices*& CurrentServices() {
  static seasontest::RecordingServices* services = nullptr;
  return services;
}
inline std::vector<Shown>& Scenes() { return CurrentServices()->shown; }

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    CurrentServices() = &services_;
    Scenes().clear();
    advance_ = 0;
    GameState& g = Game_State();
    g.system.plugin_events = 1;
    for (int c = 0; c < SCHEDULE_CELLS; ++c) g.schedule.codes[c] = 1;
  }
  void TearDown() override {
    CurrentServices() = nullptr;
    Game_Reset();
  }

  // The game's first month is April of year 0; April 1 falls on weekday
  // april1. Sets the DateWord and the day count to month/day (day 1-based).
  void SetDate(int year, int month, int day, int april1 = 2) {
    SystemRecord& sys = Game_State().system;
    sys.mode_flags = static_cast<U8>((sys.mode_flags & 0x0F) | (3 << 4) | 1);
    Game_State().schedule.first_day_offset = static_cast<I8>(april1);
    const int school_day = Cal_DayOfSchoolYearFor(month, day - 1);
    DateWord d = 0;
    DateWord_SetFirstWeekday(d, static_cast<unsigned>(april1));
    DateWord_SetYear(d, static_cast<unsigned>(year));
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day - 1));
    DateWord_SetWeekday(d, static_cast<unsigned>((april1 + school_day) % 7));
    sys.date = d;
    Rec_SetU16(sys, evt::kDayCount, static_cast<U16>(school_day));
  }
  void SetTodayCode(int code) {
    GameState& g = Game_State();
    g.schedule.codes[g.schedule.first_day_offset + Cal_SchoolDayOfWord(g.system.date)] = code;
  }

  seasontest::RecordingServices services_;
  int& advance_ = services_.advance_mode;
};

}  // namespace evttest
