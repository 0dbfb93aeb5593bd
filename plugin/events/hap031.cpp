// hap031, the trip essay (the day after the school trip, game year 6): a
// second-year and a schoolmate of his grade talk about the essay they have
// to write on the trip; another schoolmate fell asleep while made to kneel
// for being noisy at night. The player recovers best; every other
// second-year is rested.
#include "plugin/events/events.h"
#include "plugin/events/second_years.h"
#include "plugin/scripts/hap031.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kBoy = 0;

// Two boys of the second year among the schoolmates: the count is the one
// over exactly the pool the pair is drawn from, so the pair always ends.
bool Conditions(EvlContext& ctx) { return Evl_CountSchoolmatesByGradeSex(ctx, 2, kBoy) >= 2; }

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  if (ctx.picks.player1 < 0) return false;
  int first = -1, second = -1;
  if (!Evl_PickPair(ctx, Evl_WhoSchoolmateByGradeSex(2, kBoy), &first, &second)) return false;
  ctx.picks.schoolmate1 = static_cast<std::int8_t>(first);
  ctx.picks.schoolmate2 = static_cast<std::int8_t>(second);
  return true;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  const PlayerRecord* picked = cast.players[0];
  Evl_ForEachSecondYear(ctx, [picked](PlayerRecord& p) {
    if (&p == picked) {
      Evl_RecoverStamina(p, 300);
      Evl_RaisePitchingStamina(p, 1);
      Evl_RaiseValue114(p, 50);
    } else {
      Evl_Refresh(p);
    }
  });
}

}  // namespace

extern const EvlEvent kHap031 = {
    31,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 6, -1, 2, 2},
    kScriptHap031,
    EVL_DAY_AFTER_SCHOOL_TRIP,
    &Conditions,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_SCHOOLMATE1 | EVL_WRITE_SCHOOLMATE2,
    EVL_NOBODY_REQUIRED,
    &Outcome,
};
