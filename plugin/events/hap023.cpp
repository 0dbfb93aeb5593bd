// hap023, the home-made chocolate (Valentine's Day, game year 6): a female
// first-year manager gives her senior, the second-year with the highest
// +120, chocolate of her own making; afterwards a first-year player brings
// him stomach medicine. He is delighted and sick at once.
#include "plugin/events/events.h"
#include "plugin/scripts/hap023.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kStat120 = 3;  // +117 + 3
constexpr int kFemale = 1;

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickBestPlayerByStat(ctx, kStat120, 2));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.player2 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 1));
  if (ctx.picks.player2 < 0) return false;
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickManagerGrade1BySex(ctx, kFemale));
  return ctx.picks.manager1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& senior = *cast.players[0];
  Evl_RaiseMotivation(senior, 100);
  Evl_RaiseValue114(senior, 50);
  Evl_RaiseValue113(senior, 50);
  Evl_DrainStamina(senior, 100);
}

}  // namespace

extern const EvlEvent kHap023 = {
    23,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 6, -1, 2, 2},
    kScriptHap023,
    EVL_CODE_VALENTINE,
    nullptr,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the senior
    &Outcome,
};
