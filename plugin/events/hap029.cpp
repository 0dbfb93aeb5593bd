// hap029, the ski trip (the day after the school trip, game year 2): a
// second-year back from the trip tells a first-year about skiing. Every
// second-year is rested from the trip first; the one who tells it also
// grows.
#include "plugin/events/events.h"
#include "plugin/events/second_years.h"
#include "plugin/scripts/hap029.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 2));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.player2 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 1));
  return ctx.picks.player2 >= 0;
}

// The whole grade is back: this happens even when the outcome then finds
// its second-year missing and shows the box.
void RefreshGrade(EvlContext& ctx) { Evl_RefreshSecondYears(ctx); }

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  PlayerRecord& skier = *cast.players[0];
  Evl_RaiseRank(skier, 1);
  Evl_RaiseAbilityLimits(ctx, skier);
  Evl_Refresh(skier);
  Evl_RaisePair160(skier, 1);
}

}  // namespace

extern const EvlEvent kHap029 = {
    29,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 2, -1, 2, 2},
    kScriptHap029,
    EVL_DAY_AFTER_SCHOOL_TRIP,
    nullptr,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the second-year
    &Outcome,
    &RefreshGrade,
};
