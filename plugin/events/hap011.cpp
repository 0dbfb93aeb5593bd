// hap011, the infirmary (ball-games tournament, game year 2): a
// second-year comes to the infirmary with a scrape; the first-year manager
// on duty for the health committee treats him with practised hands. Her
// work shows in two of her abilities; the player is unchanged.
#include "plugin/events/events.h"
#include "plugin/scripts/hap011.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickManagerGrade1Ability7(ctx));
  if (ctx.picks.manager1 < 0) return false;
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  ManagerRecord& manager = *cast.managers[0];
  Evl_StepManagerRank(manager, 2, 2);
  Evl_StepManagerRank(manager, 1, 1);
}

}  // namespace

extern const EvlEvent kHap011 = {
    11,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 2, -1, 6, 6},
    kScriptHap011,
    EVL_CODE_BALL_GAMES,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1,
    1,  // the manager
    &Outcome,
};
