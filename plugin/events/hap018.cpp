// hap018, the food stall (culture festival, game year 5): a second-year
// player runs his class's stall; another second-year buys, praises the
// food and, for one more helping, runs off for more meat while the
// second-year schoolmate comes back from a short-handed shopping trip.
// The cook is thrilled with his day; the runner comes back stronger. No
// manager takes part: the manager byte says nobody.
#include "plugin/events/events.h"
#include "plugin/scripts/hap018.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kBoy = 0;

bool TwoSecondYears(EvlContext& ctx) { return ctx.school && ctx.school->second_years >= 2; }

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  ctx.picks.schoolmate1 = static_cast<std::int8_t>(Evl_PickSchoolmate(ctx, 2, kBoy));
  return ctx.picks.schoolmate1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& cook = *cast.players[0];
  Evl_RaiseMotivation(cook, 100);
  Evl_RaiseValue112(cook, 30);
  Evl_RaiseValue114(cook, 30);
  if (PlayerRecord* runner = cast.players[1]) {  // touched, not required
    Evl_RaiseMaxStamina(*runner, 50);
    Evl_RaisePair152(*runner, 1);
    Evl_RaisePair141(*runner, 1);
  }
}

}  // namespace

extern const EvlEvent kHap018 = {
    18,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 5, -1, 10, 10},
    kScriptHap018,
    EVL_CODE_CULTURE_FESTIVAL,
    &TwoSecondYears,
    &Pick,
    // +1 gets the cleared manager pick: nobody.
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2 | EVL_WRITE_SCHOOLMATE1,
    3,  // the cook
    &Outcome,
};
