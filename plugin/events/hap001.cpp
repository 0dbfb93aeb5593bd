// hap001, the relay anchor (sports festival, game year 1): a second-year
// manager meets the club's fast second-year runner before the relay he
// runs anchor in; he overtakes three, falls just short of the line, and the
// two console each other. The runner comes out of it stronger.
#include "plugin/events/events.h"
#include "plugin/scripts/hap001.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickRandomManagerGrade2(ctx));
  if (ctx.picks.manager1 < 0) return false;
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickFastNumberedPlayer(ctx));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  PlayerRecord& runner = *cast.players[0];
  Evl_RaiseMotivation(runner, 30);
  Evl_RaiseRank(runner, 2);
  Evl_RaiseAbilityLimits(ctx, runner);
  Evl_RaisePair160(runner, 1);
}

}  // namespace

extern const EvlEvent kHap001 = {
    1,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 1, -1, 9, 9},
    kScriptHap001,
    EVL_CODE_SPORTS_FESTIVAL,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1,
    3,  // the runner
    &Outcome,
};
