// hap008, the New Year lottery (game year 5): a second-year manager helps
// at her family's lottery stand in the shopping street; a second-year
// player draws second prize, five kilograms of rice, and carries it home.
// The manager is the one the outcome needs, though only the player changes:
// the walk home with the rice tires and strengthens him.
#include "plugin/events/events.h"
#include "plugin/scripts/hap008.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickRandomManagerGrade2(ctx));
  if (ctx.picks.manager1 < 0) return false;
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  PlayerRecord* player = cast.players[0];
  if (!player) return;  // the player is touched, not required: a saved game without him changes nothing
  Evl_RaiseRank(*player, 1);
  Evl_RaiseAbilityLimits(ctx, *player);
  Evl_RaiseMaxStamina(*player, 50);
  Evl_DrainStamina(*player, 30);
  Evl_RaiseValue114(*player, 30);
  Evl_RaisePitchingStamina(*player, 1);
}

}  // namespace

extern const EvlEvent kHap008 = {
    8,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 5, -1, 1, 1},
    kScriptHap008,
    EVL_CODE_NEW_YEAR,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1,
    1,  // the manager
    &Outcome,
};
