// hap006, fortune slips at the shrine (New Year, game year 1): a
// second-year meets a first-year at the shrine and they draw fortune
// slips; the senior's is ordinary good luck, the junior hoped for great
// luck and got small luck. Both start the year keener.
#include "plugin/events/events.h"
#include "plugin/scripts/hap006.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.player2 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 1));
  return ctx.picks.player2 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& senior = *cast.players[0];
  Evl_RaiseValue114(senior, 30);
  Evl_RaiseNerve(senior, 20);
  if (PlayerRecord* junior = cast.players[1]) {  // touched, not required
    Evl_RaiseValue114(*junior, 30);
    Evl_RaiseMotivation(*junior, 30);
  }
}

}  // namespace

extern const EvlEvent kHap006 = {
    6,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 1, -1, 1, 1},
    kScriptHap006,
    EVL_CODE_NEW_YEAR,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the second-year
    &Outcome,
};
