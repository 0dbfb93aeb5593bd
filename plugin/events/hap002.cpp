// hap002, the battery in the gymnastics display (sports festival, game
// year 3): the director spots the second-year catcher paired with the
// second-year pitcher; the manager tells him the catcher gives the
// instructions. Both grow; the catcher may learn skill 39.
#include "plugin/events/events.h"
#include "plugin/scripts/hap002.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kPitcher = 0;
constexpr int kCatcher = 1;
constexpr int kCatcherSkill = 39;

bool Pick(EvlContext& ctx) {
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickRandomManagerGrade2(ctx));
  if (ctx.picks.manager1 < 0) return false;
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickPlayerByPosition(ctx, kPitcher));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.player2 = static_cast<std::int8_t>(Evl_PickPlayerByPosition(ctx, kCatcher));
  return ctx.picks.player2 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  PlayerRecord& pitcher = *cast.players[0];
  Evl_RaiseRank(pitcher, 2);
  Evl_RaiseAbilityLimits(ctx, pitcher);
  Evl_RaiseValue110(pitcher, 30);
  Evl_RaisePitchingStamina(pitcher, 2);
  if (PlayerRecord* catcher = cast.players[1]) {  // touched, not required
    Evl_RaiseRank(*catcher, 2);
    Evl_RaiseAbilityLimits(ctx, *catcher);
    Evl_RaiseValue110(*catcher, 30);
    Evl_AddSkill(*catcher, kCatcherSkill);
  }
}

}  // namespace

extern const EvlEvent kHap002 = {
    2,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 3, -1, 9, 9},
    kScriptHap002,
    EVL_CODE_SPORTS_FESTIVAL,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the pitcher
    &Outcome,
};
