// hap015, the basketball defence (ball-games tournament, game year 10): a
// third-year's defence stopped nearly every shot in the gymnasium; a
// third-year girl of his class asks him to win the final. At a boys' school
// no girl is generated, so this never happens there.
#include "plugin/events/events.h"
#include "plugin/scripts/hap015.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kFemale = 1;
constexpr int kDefenceSkill = 44;

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 3));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.schoolmate1 = static_cast<std::int8_t>(Evl_PickSchoolmate(ctx, 3, kFemale));
  return ctx.picks.schoolmate1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  PlayerRecord& p = *cast.players[0];
  Evl_RaiseRank(p, 2);
  Evl_RaiseAbilityLimits(ctx, p);
  Evl_RaiseValue112(p, 30);
  Evl_AddSkill(p, kDefenceSkill);
}

}  // namespace

extern const EvlEvent kHap015 = {
    15,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 10, -1, 6, 6},
    kScriptHap015,
    EVL_CODE_BALL_GAMES,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_SCHOOLMATE1,
    3,  // the player
    &Outcome,
};
