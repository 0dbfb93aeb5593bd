// hap021, the chocolate in the club room (Valentine's Day, game year 2):
// the best second-year female manager gives chocolate to the second-year
// with the highest +112; outside the club room another second-year, left
// without, regrets it alone. The one who got it is lifted, the one left
// out loses heart but hardens, and the manager grows at her work.
#include "plugin/events/events.h"
#include "plugin/scripts/hap021.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

bool TwoSecondYears(EvlContext& ctx) { return ctx.school && ctx.school->second_years >= 2; }

bool Pick(EvlContext& ctx) {
  // The first is the best-of pick (the record's own index byte); the second
  // is drawn among the second-years until it differs from him. The draws
  // can only end when at least two second-years are there to draw from,
  // whatever the school's own count says.
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickBestPlayerByValue112(ctx, 2));
  if (ctx.picks.player1 < 0) return false;
  if (Evl_CountWho(ctx, Evl_WhoPlayer(2)) < 2) return false;
  int second;
  do {
    second = Evl_PickRandomPlayer(ctx, 2);
  } while (second == ctx.picks.player1);
  ctx.picks.player2 = static_cast<std::int8_t>(second);
  ctx.picks.manager1 = static_cast<std::int8_t>(Evl_PickBestFemaleManager(ctx, 2));
  return ctx.picks.manager1 >= 0;
}

void Outcome(EvlContext&, const EvlCast& cast) {
  PlayerRecord& lucky = *cast.players[0];
  Evl_RaiseValue112(lucky, 10);
  Evl_RaiseMotivation(lucky, 20);
  Evl_RaiseValue113(lucky, 50);
  Evl_RaiseValue114(lucky, 10);
  if (PlayerRecord* left_out = cast.players[1]) {  // touched, not required
    Evl_LowerMotivation(*left_out, 30);
    Evl_RaiseNerve(*left_out, 10);
  }
  if (ManagerRecord* manager = cast.managers[0]) {  // touched, not required
    Evl_StepManagerRank(*manager, 1, 1);
  }
}

}  // namespace

extern const EvlEvent kHap021 = {
    21,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 2, -1, 2, 2},
    kScriptHap021,
    EVL_CODE_VALENTINE,
    &TwoSecondYears,
    &Pick,
    EVL_WRITE_MANAGER1 | EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2,
    3,  // the player who gets the chocolate
    &Outcome,
};
