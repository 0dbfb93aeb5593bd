// hap024, chocolate for everybody (Valentine's Day, game year 8): two
// female managers bring chocolate for the whole club and keep the queue in
// order, two second-years cheer, and the director gets one too. Every
// player is lifted. Not at a boys' school.
#include "plugin/events/events.h"
#include "plugin/scripts/hap024.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

// Not a boys' school, and two female managers at least: counted over the
// same pool the pair is drawn from.
bool Conditions(EvlContext& ctx) {
  if (!ctx.school || School_BoysSchool(*ctx.school) != 0) return false;
  return Evl_CountFemaleManagers(ctx) >= 2;
}

// The managers, then the school's count of second-years, then the players.
bool Pick(EvlContext& ctx) {
  int first = -1, second = -1;
  if (!Evl_PickPair(ctx, Evl_WhoFemaleManagers(), &first, &second)) return false;
  ctx.picks.manager1 = static_cast<std::int8_t>(first);
  ctx.picks.manager2 = static_cast<std::int8_t>(second);
  if (ctx.school->second_years < 2) return false;
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  return true;
}

// Every club player; nobody is required and it never fails.
void Outcome(EvlContext& ctx, const EvlCast&) {
  if (!ctx.players) return;
  const int players = Evl_PoolSize(ctx, EVL_POOL_PLAYERS);
  for (int i = 0; i < players; ++i) {
    Evl_RaiseMotivation(ctx.players[i], 30);
    Evl_RaiseValue114(ctx.players[i], 30);
  }
}

}  // namespace

extern const EvlEvent kHap024 = {
    24,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 8, -1, 2, 2},
    kScriptHap024,
    EVL_CODE_VALENTINE,
    &Conditions,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_MANAGER2 | EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    EVL_NOBODY_REQUIRED,
    &Outcome,
};
