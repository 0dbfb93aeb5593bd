// hap014, the softball slugfest (ball-games tournament, game year 8): two
// third-years pitch and bat against each other class against class while
// two third-year boys of the school look on; the score reaches 37 to 40 and
// the game ends just before the end of school. Both batters grow.
#include "plugin/events/events.h"
#include "plugin/scripts/hap014.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

constexpr int kMale = 0;

// Fine weather, two third-year players by the school's count (+74), and two
// third-year boys among the schoolmates: the count covers exactly the pool
// the pair of schoolmates is drawn from, so the pair's repeated draw ends.
bool Conditions(EvlContext& ctx) {
  return Evl_FineWeather(ctx) && ctx.school && ctx.school->third_years >= 2 &&
         Evl_CountSchoolmatesByGradeSex(ctx, 3, kMale) >= 2;
}

bool Pick(EvlContext& ctx) {
  int first = -1, second = -1;
  if (!Evl_PickPlayerPair(ctx, 3)) return false;
  if (!Evl_PickPair(ctx, Evl_WhoSchoolmateByGradeSex(3, kMale), &first, &second)) return false;
  ctx.picks.schoolmate1 = static_cast<std::int8_t>(first);
  ctx.picks.schoolmate2 = static_cast<std::int8_t>(second);
  return true;
}

void Grow(EvlContext& ctx, PlayerRecord& p) {
  Evl_RaiseRank(p, 1);
  Evl_RaiseAbilityLimits(ctx, p);
  Evl_RaisePair141(p, 1);
  Evl_RaisePair144(p, 1);
  Evl_RaisePair148(p, 1);
  Evl_RaisePair152(p, 2);
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  Grow(ctx, *cast.players[0]);
  if (PlayerRecord* second = cast.players[1]) Grow(ctx, *second);  // touched, not required
}

}  // namespace

extern const EvlEvent kHap014 = {
    14,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 8, -1, 6, 6},
    kScriptHap014,
    EVL_CODE_BALL_GAMES,
    &Conditions,
    &Pick,
    EVL_WRITE_PLAYER1 | EVL_WRITE_PLAYER2 | EVL_WRITE_SCHOOLMATE1 | EVL_WRITE_SCHOOLMATE2,
    3,  // the first player
    &Outcome,
};
