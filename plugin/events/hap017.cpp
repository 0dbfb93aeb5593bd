// hap017, the sleeper in the corridor (culture festival, game year 3): a
// second-year schoolmate steps on a second-year player asleep on the
// corridor floor; another second-year of the club explains that he is
// only worn out and puts a sign up beside him. The sleeper gets his rest.
#include "plugin/events/events.h"
#include "plugin/scripts/hap017.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kBoy = 0;

// Two second-years on the school's own count.
bool TwoSecondYears(EvlContext& ctx) { return ctx.school && ctx.school->second_years >= 2; }

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  ctx.picks.schoolmate1 = static_cast<std::int8_t>(Evl_PickSchoolmate(ctx, 2, kBoy));
  return ctx.picks.schoolmate1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& sleeper = *cast.players[0];
  Evl_RecoverStamina(sleeper, 200);
  Evl_RaiseMotivation(sleeper, 30);
  Evl_RaiseValue113(sleeper, 10);
}

}  // namespace

extern const EvlEvent kHap017 = {
    17,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 3, -1, 10, 10},
    kScriptHap017,
    EVL_CODE_CULTURE_FESTIVAL,
    &TwoSecondYears,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2 | EVL_WRITE_SCHOOLMATE1,
    3,  // the sleeper
    &Outcome,
};
