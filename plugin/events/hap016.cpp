// hap016, the patrol uniform (culture festival, game year 1): a first-year
// schoolmate finds a first-year player in the festival patrol's uniform,
// picked by a senior with a taste for military dress, until the player is
// called away to his rounds. Wearing it in front of everybody takes nerve.
#include "plugin/events/events.h"
#include "plugin/scripts/hap016.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kBoy = 0;

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickRandomPlayer(ctx, 1));
  if (ctx.picks.player1 < 0) return false;
  ctx.picks.schoolmate1 = static_cast<std::int8_t>(Evl_PickSchoolmate(ctx, 1, kBoy));
  return ctx.picks.schoolmate1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& player = *cast.players[0];
  Evl_RaiseValue110(player, 50);
  Evl_RaiseNerve(player, 50);
}

}  // namespace

// The festival is indoors: it happens in any weather.
extern const EvlEvent kHap016 = {
    16,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 1, -1, 10, 10},
    kScriptHap016,
    EVL_CODE_CULTURE_FESTIVAL,
    nullptr,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_SCHOOLMATE1,
    3,  // the player
    &Outcome,
};
