// hap009, the lazy holiday (New Year, game year 7): two second-years meet
// after the holidays; one ate and slept through them and has put on weight.
// He is rested to the full and heavier, and his pitching stamina slips.
// Rain or snow does not matter: they meet whatever the weather.
#include "plugin/events/events.h"
#include "plugin/scripts/hap009.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

// The school's count of second-year players (SchoolRecord +73).
bool TwoSecondYears(EvlContext& ctx) { return ctx.school && ctx.school->second_years >= 2; }

bool Pick(EvlContext& ctx) {
  if (!Evl_PickPlayerPair(ctx, 2)) return false;
  return true;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& p = *cast.players[0];
  Evl_RaiseMaxStamina(p, 1);
  // Rested: his current physical strength (u16 +95) comes up to his
  // maximum (u16 +93).
  p.strength_max = static_cast<U16>(p.strength);
  Evl_RaiseField79High(p, 5);  // the weight bits of u16 +79
  Evl_LowerPitchingStamina(p, 1);
}

}  // namespace

extern const EvlEvent kHap009 = {
    9,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 7, -1, 1, 1},
    kScriptHap009,
    EVL_CODE_NEW_YEAR,
    &TwoSecondYears,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the one who put on weight
    &Outcome,
};
