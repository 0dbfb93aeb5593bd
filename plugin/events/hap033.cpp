// hap033, back from the trip (the day after the school trip, every other
// year): the director asks a second-year about the trip that ended
// yesterday; every second-year is rested. Loaded in game years 1 to 9 and
// repeatable (the host clears its done flag each April); it fires only in
// the years the other trip events leave free, the 0-based even ones.
#include "plugin/events/events.h"
#include "plugin/events/second_years.h"
#include "plugin/scripts/hap033.tsv.h"
#include "plugin/support/pickers.h"

namespace {

bool Conditions(EvlContext& ctx) {
  if (!ctx.system) return false;
  const unsigned year = DateWord_Year(ctx.system->date);  // from 0
  return year <= 8 && year % 2 == 0;
}

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast&) { Evl_RefreshSecondYears(ctx); }

}  // namespace

extern const EvlEvent kHap033 = {
    33,
    {1, PLUGIN_MOMENT_MORNING, 1, 9, -1, -1, 2, 2},
    kScriptHap033,
    EVL_DAY_AFTER_SCHOOL_TRIP,
    &Conditions,
    &Pick,
    EVL_WRITE_PLAYER1,
    EVL_NOBODY_REQUIRED,
    &Outcome,
};
