// hap020, the committee's errand runner (culture festival, game year 9):
// the director meets a first-year worn out from running the festival
// committee's errands through the school, who hurries back to work. All
// that running builds him up.
#include "plugin/events/events.h"
#include "plugin/scripts/hap020.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 1));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& player = *cast.players[0];
  Evl_RaiseMaxStamina(player, 50);
  Evl_RaiseValue110(player, 50);
  Evl_RaiseNerve(player, 50);
}

}  // namespace

// The festival is indoors: it happens in any weather.
extern const EvlEvent kHap020 = {
    20,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 9, -1, 10, 10},
    kScriptHap020,
    EVL_CODE_CULTURE_FESTIVAL,
    nullptr,
    &Pick,
    EVL_WRITE_PLAYER1,
    3,  // the player
    &Outcome,
};
