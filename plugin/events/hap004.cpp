// hap004, the cheering squad (sports festival, game year 7): a second-year
// praises a first-year's cheering, the first-year credits the club's hard
// training, and the senior promises harder still. The first-year grows.
#include "plugin/events/events.h"
#include "plugin/scripts/hap004.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 1));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.player2 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  return ctx.picks.player2 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& junior = *cast.players[0];
  Evl_RaiseNerve(junior, 80);
  Evl_RaisePitchingStamina(junior, 1);
  Evl_RaisePair152(junior, 1);
  Evl_RaiseArm(junior, 1);
}

}  // namespace

extern const EvlEvent kHap004 = {
    4,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 7, -1, 9, 9},
    kScriptHap004,
    EVL_CODE_SPORTS_FESTIVAL,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the first-year
    &Outcome,
};
