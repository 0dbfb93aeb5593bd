// The game records a plug-in sees, held by a test, with a support-library
// context bound to them (drawing from its own fresh generator).
#pragma once

#include <memory>

#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
#include "plugin/support/context.h"

namespace evltest {

struct World {
  SystemRecord system{};
  SchoolRecord school{};
  DirectorRecord director{};
  ManagerTable managers{};
  TeamBlock players{};
  KounaiTable kounai{};
  ScheduleRecord schedule{};
  EventStateTable events{};
  EvlContext ctx;

  World() {
    ctx.system = &system;
    ctx.school = &school;
    ctx.director = &director;
    ctx.managers = managers.data();
    ctx.players = players.data();
    ctx.kounai = kounai.data();
    ctx.schedule = &schedule;
    ctx.events = &events;
    for (auto& a : director.abilities) a = 400;
  }

  // Today: calendar month 0-11, 0-based day, weekday.
  void SetDate(int month, int day, int weekday) {
    DateWord d = system.date;
    DateWord_SetMonth(d, static_cast<unsigned>(month));
    DateWord_SetDay(d, static_cast<unsigned>(day));
    DateWord_SetWeekday(d, static_cast<unsigned>(weekday));
    system.date = d;
  }
};

// The records are large: tests keep them on the heap.
inline std::unique_ptr<World> NewWorld() { return std::make_unique<World>(); }

}  // namespace evltest
