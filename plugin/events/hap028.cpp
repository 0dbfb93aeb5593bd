// hap028, the special practice menu (Christmas Eve, game year 8): a
// first-year and a first-year manager hope for a white Christmas; another
// first-year brings the news of a special practice menu, the director's
// present. Every player of the club goes through it.
#include "plugin/events/events.h"
#include "plugin/scripts/hap028.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kFemale = 1;

bool Conditions(EvlContext& ctx) {
  return ctx.today.code >= 1 && ctx.today.code <= 5 &&  // a practice day
         Evl_FineWeather(ctx) && ctx.school && ctx.school->first_years >= 2;
}

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 1)) return false;
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickManagerGrade1BySex(ctx, kFemale));
  return ctx.picks.manager1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast&) {
  const int n = Evl_PoolSize(ctx, EVL_POOL_PLAYERS);
  for (int i = 0; i < n; ++i) {
    PlayerRecord& p = ctx.players[i];
    Evl_RaiseMaxStamina(p, 50);
    Evl_DrainStamina(p, 100);
    Evl_RaisePitchingStamina(p, 1);
    Evl_RaiseNerve(p, 50);
    Evl_RaiseValue114(p, 30);
  }
}

}  // namespace

extern const EvlEvent kHap028 = {
    28,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 8, -1, 12, 12},
    kScriptHap028,
    EVL_CODE_CHRISTMAS_EVE,
    &Conditions,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    EVL_NOBODY_REQUIRED,
    &Outcome,
};
