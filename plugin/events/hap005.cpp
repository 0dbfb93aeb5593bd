// hap005, the obstacle race (sports festival, game year 9): the director
// watches a second-year stuck in the ladder run on with it, finish second
// and be disqualified. The player comes out of it bolder.
#include "plugin/events/events.h"
#include "plugin/scripts/hap005.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  PlayerRecord& player = *cast.players[0];
  Evl_RaiseNerve(player, 30);
  Evl_RaiseRank(player, 1);
  Evl_RaiseAbilityLimits(ctx, player);
  Evl_RaisePair152(player, 2);
}

}  // namespace

extern const EvlEvent kHap005 = {
    5,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 9, -1, 9, 9},
    kScriptHap005,
    EVL_CODE_SPORTS_FESTIVAL,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_PLAYER1,
    3,  // the player
    &Outcome,
};
