// hap007, the offering (New Year, game year 3): a first-year without coins
// offers a thousand-yen note at the shrine and means to get his money's
// worth. He comes away bolder and readier for the team.
#include "plugin/events/events.h"
#include "plugin/scripts/hap007.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 1));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& player = *cast.players[0];
  Evl_RaiseValue113(player, 100);
  Evl_RaiseNerve(player, 100);
  Evl_RaiseValue114(player, 100);
  Evl_RaiseStat120(player, 1);
}

}  // namespace

extern const EvlEvent kHap007 = {
    7,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 3, -1, 1, 1},
    kScriptHap007,
    EVL_CODE_NEW_YEAR,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_PLAYER1,
    3,  // the player
    &Outcome,
};
