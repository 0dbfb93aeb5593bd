// hap032, his own pillow (the day after the school trip, game year 8): a
// second-year tells a first-year manager that home is the best place to
// sleep; she jokes he should take his own pillow next time, and he means
// to. He recovers best; every other second-year is rested.
#include "plugin/events/events.h"
#include "plugin/events/second_years.h"
#include "plugin/scripts/hap032.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickRandomManagerGrade1(ctx));
  return ctx.picks.manager1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  const PlayerRecord* picked = cast.players[0];
  Evl_ForEachSecondYear(ctx, [picked](PlayerRecord& p) {
    if (&p == picked) {
      Evl_RecoverStamina(p, 100);
      Evl_RaiseValue114(p, 50);
      Evl_RaiseValue113(p, 10);
      Evl_RaiseMotivation(p, 30);
    } else {
      Evl_Refresh(p);
    }
  });
}

}  // namespace

extern const EvlEvent kHap032 = {
    32,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 8, -1, 2, 2},
    kScriptHap032,
    EVL_DAY_AFTER_SCHOOL_TRIP,
    nullptr,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1,
    EVL_NOBODY_REQUIRED,
    &Outcome,
};
