// hap027, practice on December 24 (Christmas Eve, game year 6, in the
// evening): on her way home a second-year manager finds a second-year
// without a uniform number practising alone to become a regular, and gives
// him cake. He grows as a pitcher or as a batter by his position; she gets
// better at her work.
#include "plugin/events/events.h"
#include "plugin/scripts/hap027.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kPitcher = 0;
constexpr int kManagerAbility = 1;

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickUnnumberedPlayer(ctx, 2));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickRandomManagerGrade2(ctx));
  return ctx.picks.manager1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& player = *cast.players[0];
  Evl_RaiseMotivation(player, 80);
  Evl_RaiseNerve(player, 30);
  Evl_RaiseValue114(player, 30);
  Evl_RaiseStat120(player, 1);
  if (static_cast<int>(Player_Position(player)) == kPitcher) {
    Evl_RaisePair228(player, 1);
    Evl_RaisePair231(player, 1);
    Evl_RaisePitchSpeed(player, 1);
  } else {
    Evl_RaisePair141(player, 1);
    Evl_RaisePair152(player, 1);
    Evl_RaisePitchSpeed(player, 1);
    Evl_RaisePair144(player, 1);
    Evl_RaisePair148(player, 1);
  }
  if (ManagerRecord* manager = cast.managers[0]) {  // touched, not required
    Evl_StepManagerRank(*manager, kManagerAbility, 1);
  }
}

}  // namespace

extern const EvlEvent kHap027 = {
    27,
    {0, PLUGIN_MOMENT_EVENING, -1, -1, 6, -1, 12, 12},
    kScriptHap027,
    EVL_CODE_CHRISTMAS_EVE,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1,
    3,  // the player
    &Outcome,
};
