// hap013, dodgeball against the teachers (ball-games tournament, game year
// 6): two second-years' class meets the teachers in the final; they keep
// aiming at the director and win, and he looks forward to today's
// practice. Both come out of it tired, bolder and grown.
#include "plugin/events/events.h"
#include "plugin/scripts/hap013.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

// Fine weather and the school's count of second-year players (+73).
bool Conditions(EvlContext& ctx) { return Evl_FineWeather(ctx) && ctx.school && ctx.school->second_years >= 2; }

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  return true;
}

void Grow(EvlContext& ctx, PlayerRecord& p) {
  Evl_RaiseRank(p, 1);
  Evl_RaiseAbilityLimits(ctx, p);
  Evl_DrainStamina(p, 200);
  Evl_RaiseNerve(p, 50);
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  Grow(ctx, *cast.players[0]);
  if (PlayerRecord* second = cast.players[1]) Grow(ctx, *second);  // touched, not required
}

}  // namespace

extern const EvlEvent kHap013 = {
    13,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 6, -1, 6, 6},
    kScriptHap013,
    EVL_CODE_BALL_GAMES,
    &Conditions,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the first player
    &Outcome,
};
