/*
 * Fills a plug-in's context from the program's table, supplies its random integers and resets its
 * picks. The pointers are copied as they are, so null entries stay null.
 */
#include "plugin/support/context.h"

void Evl_BindInterface(EvlContext& ctx, const PluginInterface& table) {
  ctx.system = static_cast<SystemRecord*>(table.record[PLI_SYSTEM]);
  ctx.school = static_cast<SchoolRecord*>(table.record[PLI_SCHOOL]);
  ctx.director = static_cast<DirectorRecord*>(table.record[PLI_DIRECTOR]);
  ctx.managers = static_cast<ManagerRecord*>(table.record[PLI_MANAGERS]);
  ctx.players = static_cast<PlayerRecord*>(table.record[PLI_PLAYERS]);
  ctx.kounai = static_cast<PlayerRecord*>(table.record[PLI_KOUNAI]);
  ctx.schedule = static_cast<ScheduleRecord*>(table.record[PLI_SCHEDULE]);
  ctx.events = static_cast<EventStateTable*>(table.record[PLI_EVENT_STATES]);
}

int Evl_RandRange(EvlContext& ctx, int lo, int hi) {
  if (hi <= lo) return lo;
  int r;
  if (ctx.module_rand) {
    r = ctx.module_rand();
  } else {
    // From state 1 this gives 2745024, whose upper bits are 41; for the range 14 to 15 the result
    // is 14 + 41 % 2 = 15.
    ctx.rand_state = ctx.rand_state * 214013u + 2531011u;
    r = static_cast<int>((ctx.rand_state >> 16) & 0x7FFFu);
  }
  // Counts both sources, but not the early return.
  ++ctx.draws;
  const long long span = static_cast<long long>(hi) - lo + 1;
  return static_cast<int>(lo + r % span);
}

void Evl_ClearPicks(EvlContext& ctx) { ctx.picks = PickSet{}; }
