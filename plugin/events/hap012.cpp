// hap012, the goalkeeper (ball-games tournament, game year 4): a third-year
// who lost at rock-paper-scissors keeps goal for his class in soccer,
// beside a classmate (a third-year boy of the school); he saves one shot,
// stops the next with his face, and his class wins, so his ordeal goes on.
// He comes out of it worn out, bolder and a better fielder at his own
// position.
#include "plugin/events/events.h"
#include "plugin/scripts/hap012.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kMale = 0;
constexpr int kPositions = 9;  // 0 pitcher ... 8 right field

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 3));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.schoolmate1 = static_cast<std::int8_t>(Evl_PickSchoolmate(ctx, 3, kMale));
  return ctx.picks.schoolmate1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  PlayerRecord& p = *cast.players[0];
  Evl_RaiseRank(p, 2);
  Evl_RaiseAbilityLimits(ctx, p);
  Evl_DrainStamina(p, 200);
  Evl_RaiseNerve(p, 30);
  // His own position, the high nibble of +83; a nibble outside 0-8 (a
  // damaged save) raises no fielding value, and the rest still applies.
  const int position = static_cast<int>(Player_Position(p));
  if (position < kPositions) Evl_RaiseFielding(p, position, 2);
  Evl_RaiseValue224(p, 2);
}

}  // namespace

extern const EvlEvent kHap012 = {
    12,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 4, -1, 6, 6},
    kScriptHap012,
    EVL_CODE_BALL_GAMES,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_SCHOOLMATE1,
    3,  // the goalkeeper
    &Outcome,
};
