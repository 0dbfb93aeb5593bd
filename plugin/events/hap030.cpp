// hap030, the snow-mountain climb (the day after the school trip, game
// year 4): two second-years grumble about practice after a trip that made
// them climb a snowy mountain to a hot spring, and decide to count it as a
// training camp. The whole grade comes out of it tougher.
#include "plugin/events/events.h"
#include "plugin/events/second_years.h"
#include "plugin/scripts/hap030.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Conditions(EvlContext& ctx) {
  return ctx.today.code >= 1 && ctx.today.code <= 5 &&  // a practice day
         ctx.school && ctx.school->second_years >= 2;
}

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  return true;
}

void Outcome(EvlContext& ctx, const EvlCast&) {
  Evl_ForEachSecondYear(ctx, [](PlayerRecord& p) {
    Evl_RaiseMaxStamina(p, 50);
    Evl_RaisePitchingStamina(p, 3);
    Evl_RaiseNerve(p, 100);
    Evl_RaiseValue114(p, 30);
    Evl_RaiseValue113(p, 50);
    Evl_LowerMotivation(p, 30);
  });
}

}  // namespace

extern const EvlEvent kHap030 = {
    30,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 4, -1, 2, 2},
    kScriptHap030,
    EVL_DAY_AFTER_SCHOOL_TRIP,
    &Conditions,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    EVL_NOBODY_REQUIRED,
    &Outcome,
};
