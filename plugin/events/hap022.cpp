// hap022, the dream (Valentine's Day, game year 4): a second-year dreams
// that the best second-year female manager confesses to him, until a ball
// hits his head at practice and another second-year brings him round on
// the ground. He wakes sore and downcast; nobody else changes.
#include "plugin/events/events.h"
#include "plugin/scripts/hap022.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kFirstPracticeCode = 1;
constexpr int kLastPracticeCode = 5;

// A practice day, then fine weather, then two second-years.
bool Conditions(EvlContext& ctx) {
  if (ctx.today.code < kFirstPracticeCode || ctx.today.code > kLastPracticeCode) return false;
  if (!Evl_FineWeather(ctx)) return false;
  return ctx.school && ctx.school->second_years >= 2;
}

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickBestFemaleManager(ctx, 2));
  return ctx.picks.manager1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& dreamer = *cast.players[0];
  Evl_DrainStamina(dreamer, 30);
  Evl_LowerMotivation(dreamer, 20);
  Evl_LowerNerve(dreamer, 10);
  Evl_RaiseValue224(dreamer, 1);
}

}  // namespace

extern const EvlEvent kHap022 = {
    22,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 4, -1, 2, 2},
    kScriptHap022,
    EVL_CODE_VALENTINE,
    &Conditions,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the dreamer
    &Outcome,
};
