// hap025, night fishing (Christmas Eve, game year 2, in the evening): after
// practice one first-year talks another into going night fishing on
// Christmas Eve; snow begins to fall, and he comes home with no fish and a
// slight cold. He comes out of it bolder, and worn out.
#include "plugin/events/events.h"
#include "plugin/scripts/hap025.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Conditions(EvlContext& ctx) {
  return ctx.today.code >= 1 && ctx.today.code <= 5 &&  // a practice day
         ctx.school && ctx.school->first_years >= 2;
}

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 1)) return false;
  return true;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& angler = *cast.players[0];
  Evl_RaiseNerve(angler, 50);
  Evl_RaiseValue114(angler, 50);
  Evl_DrainStamina(angler, 100);
  Evl_LowerMotivation(angler, 10);
  Evl_LowerValue112(angler, 10);
}

}  // namespace

extern const EvlEvent kHap025 = {
    25,
    {0, PLUGIN_MOMENT_EVENING, -1, -1, 2, -1, 12, 12},
    kScriptHap025,
    EVL_CODE_CHRISTMAS_EVE,
    &Conditions,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the angler
    &Outcome,
};
