// hap010, the director's last New Year (game year 9): the director, his
// last summer ahead, offers a large note for the national title; a
// numbered second-year hopes to be the tournament guide's featured player;
// the crowd carries him off on the way out. The whole club is lifted, the
// player grows, and the director's standing and recruiting power rise.
// Rain or snow does not matter.
#include <algorithm>
#include <cstddef>

#include "plugin/events/events.h"
#include "plugin/scripts/hap010.tsv.h"
#include "plugin/support/adjusters.h"
#include "plugin/support/pickers.h"

namespace {

// The director's two values this event raises, u16 +44 (recruiting power)
// and u16 +48, both at most 999.
static_assert(offsetof(DirectorRecord, recruiting) == 44);
static_assert(offsetof(DirectorRecord, standing) == 48);
constexpr int kDirectorValueMax = 999;
constexpr int kDirectorRaise = 50;

void RaiseDirectorValue(Packed<U16>& field) {
  field = static_cast<U16>(std::min<int>(static_cast<int>(field) + kDirectorRaise, kDirectorValueMax));
}

bool Pick(EvlContext& ctx) {
  ctx.picks.player1 = static_cast<std::int8_t>(Evl_PickNumberedPlayer(ctx, 2));
  return ctx.picks.player1 >= 0;
}

void Outcome(EvlContext& ctx, const EvlCast& cast) {
  // Every club player, as many as the school's counts give (at most 50).
  const int club = Evl_PoolSize(ctx, EVL_POOL_PLAYERS);
  for (int i = 0; i < club; ++i) {
    PlayerRecord& p = ctx.players[i];
    Evl_RaiseValue113(p, 100);
    Evl_RaiseNerve(p, 100);
    Evl_RaiseValue114(p, 100);
  }
  PlayerRecord& player = *cast.players[0];
  Evl_RaisePair141(player, 1);
  Evl_RaisePair160(player, 1);
  Evl_RaiseValue112(player, 30);
  if (ctx.director) {
    RaiseDirectorValue(ctx.director->standing);
    RaiseDirectorValue(ctx.director->recruiting);
  }
}

}  // namespace

extern const EvlEvent kHap010 = {
    10,
    {0, PLUGIN_MOMENT_MORNING, -1, -1, 9, -1, 1, 1},
    kScriptHap010,
    EVL_CODE_NEW_YEAR,
    nullptr,
    &Pick,
    EVL_WRITE_PLAYER1,
    3,  // the player
    &Outcome,
};
