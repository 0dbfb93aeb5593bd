// What the events after the school trip do to the second-years who come
// back from it: each one's current physical strength (+95) is set back to
// his maximum (+93). Shared by hap029 to hap033.
#pragma once

#include "plugin/support/context.h"
#include "plugin/support/pickers.h"

// Current physical strength back to the maximum.
inline void Evl_Refresh(PlayerRecord& p) { p.strength_max = p.strength; }

// Calls fn(player) for every second-year of the club (players 0 to n - 1,
// n the school's three grade counts).
template <class Fn>
void Evl_ForEachSecondYear(EvlContext& ctx, Fn fn) {
  if (!ctx.players) return;
  const EvlWho second_year = Evl_WhoPlayer(2);
  const int n = Evl_PoolSize(ctx, EVL_POOL_PLAYERS);
  for (int i = 0; i < n; ++i) {
    PlayerRecord& p = ctx.players[i];
    if (second_year.person(ctx, p, second_year.a, second_year.b)) fn(p);
  }
}

// Every second-year refreshed but `except` (may be null).
inline void Evl_RefreshSecondYears(EvlContext& ctx, const PlayerRecord* except = nullptr) {
  Evl_ForEachSecondYear(ctx, [except](PlayerRecord& p) {
    if (&p != except) Evl_Refresh(p);
  });
}
