// hap019, the quiet room (culture festival, game year 7): the director and
// a second-year have both fled the noise to the club room; the player
// nods off and the director lets him sleep. Only on a fine day: in the
// rain the whole festival crowds indoors.
#include "plugin/events/events.h"
#include "plugin/scripts/hap019.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& player = *cast.players[0];
  Evl_RecoverStamina(player, 300);
  Evl_RaiseMotivation(player, 30);
  Evl_LowerNerve(player, 10);
}

}  // namespace

extern const EvlEvent kHap019 = {
    19,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 7, -1, 10, 10},
    kScriptHap019,
    EVL_CODE_CULTURE_FESTIVAL,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_PLAYER1,
    3,  // the player
    &Outcome,
};
