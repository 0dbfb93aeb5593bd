// hap026, the Christmas concert (Christmas Eve, game year 4): a second-year
// who must play at the shopping street's Christmas concert asks a
// classmate from the club not to come; the classmate brings friends, he
// plays his part well, and the concert is a success.
#include "plugin/events/events.h"
#include "plugin/scripts/hap026.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Conditions(EvlContext& ctx) { return ctx.school && ctx.school->second_years >= 2; }

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  return true;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& player = *cast.players[0];
  Evl_RaiseValue112(player, 30);
  Evl_RaiseValue113(player, 50);
  Evl_RaiseValue114(player, 30);
  Evl_RaiseNerve(player, 30);
}

}  // namespace

extern const EvlEvent kHap026 = {
    26,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 4, -1, 12, 12},
    kScriptHap026,
    EVL_CODE_CHRISTMAS_EVE,
    &Conditions,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the player on stage
    &Outcome,
};
