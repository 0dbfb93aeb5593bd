// Shared pieces of the event tests: a scene recorder in place of the
// message window (the request, its cast and the script's lines as UTF-8)
// and a date setter whose calendar starts on a chosen weekday of April 1.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/message_window.h"
#include "app/shell/scene_state.h"
#include "data/game_state.h"
#include "platform/cp932.h"
#include "season/calendar/calendar.h"
#include "season/events/event_records.h"
#include "season/events/event_scene.h"

namespace evttest {

struct Shown {
  MessageRequest request;
  MessageCast cast{};
  std::vector<std::string> lines;  // UTF-8
  std::vector<int> choices;
  std::vector<int> left, right, speaker;
};

inline std::vector<Shown>& Scenes() {
  static std::vector<Shown> log;
  return log;
}

inline int RecordScene(HWND* out, HWND, const MessageRequest* q, int) {
  Shown s;
  s.request = *q;
  if (q->cast) s.cast = *q->cast;
  for (const ScriptEntry* e = q->script; e && e->text; ++e) {
    s.lines.push_back(cp932::ToUtf8(e->text));
    const ScriptEntry line = *e;  // packed: copy before taking the fields
    s.choices.push_back(line.choices);
    s.left.push_back(line.left);
    s.right.push_back(line.right);
    s.speaker.push_back(static_cast<int>(line.speaker));
  }
  Scenes().push_back(s);
  if (out) *out = nullptr;
  return 0;
}

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Scenes().clear();
    Evt_ShowProc = &RecordScene;
    advance_ = 0;
    EvtAdvanceMode = &advance_;
    SceneState = -5;
    GameState& g = Game_State();
    g.system.plugin_events = 1;
    for (int c = 0; c < SCHEDULE_CELLS; ++c) g.schedule.codes[c] = 1;
  }
  void TearDown() override {
    Evt_ShowProc = &MsgWnd_Show;
    EvtAdvanceMode = nullptr;
    Game_Reset();
  }

  // The game's first month is April of year 0; April 1 falls on weekday
  // april1. Sets the DateWord and the day count to month/day (day 1-based).
  void SetDate(int year, int month, int day, int april1 = 2) {
    SystemRecord& sys = Game_State().system;
    sys.mode_flags = static_cast<U8>((sys.mode_flags & 0x0F) | (3 << 4) | 1);
    Game_State().schedule.first_day_offset = static_cast<I8>(april1);
    const int school_day = Cal_SchoolDayOfDate(month, day - 1);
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

  std::uint8_t advance_ = 0;
};

}  // namespace evttest
