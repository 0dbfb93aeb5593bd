// hap003, the busy health-committee manager (sports festival, game year
// 5): the director stops a female first-year manager rushing about for the
// day's many injuries. Her work shows in three of her abilities.
#include "plugin/events/events.h"
#include "plugin/scripts/hap003.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kFemale = 1;

bool Pick(EvlContext& ctx) {
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickManagerGrade1BySex(ctx, kFemale));
  return ctx.picks.manager1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  ManagerRecord& manager = *cast.managers[0];
  Evl_StepManagerRank(manager, 2, 2);
  Evl_StepManagerRank(manager, 1, 1);
  Evl_StepManagerRank(manager, 3, 1);
}

}  // namespace

extern const EvlEvent kHap003 = {
    3,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 5, -1, 9, 9},
    kScriptHap003,
    EVL_CODE_SPORTS_FESTIVAL,
    &Evl_FineWeather,
    &Pick,
    EVL_WRITE_MANAGER1,
    1,  // the manager
    &Outcome,
};
