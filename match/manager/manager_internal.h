// Helpers shared by the computer manager's sources.
#pragma once

#include "match/atbat/atbat.h"
#include "match/atbat/atbat_internal.h"
#include "match/manager/manager.h"
#include "match/manager/tendencies.h"

namespace cpu {

// Succeeds when Rand_Range(0, n) is below the deciding director's insight;
// always draws.
inline bool InsightDraw(int n, const MatchContext& m) { return Rand_Range(0, n) < m.manager.insight; }

inline bool CountIsNew(const MatchContext& m) { return m.score.strikes == 0 && m.score.balls == 0; }
inline bool CountIsNewOrRunnersChanged(const MatchContext& m) { return CountIsNew(m) || m.atBat.runnerChange != 0; }

// The highest occupied base (3, 2, 1), 0 with the bases empty.
inline int LeadRunner(const MatchContext& m) {
  for (int b = 3; b >= 1; --b)
    if (Match_RunnerOn(m, b)) return b;
  return 0;
}

inline bool BasesLoaded(const MatchContext& m) {
  return Match_RunnerOn(m, 1) && Match_RunnerOn(m, 2) && Match_RunnerOn(m, 3);
}

// The batting side's player standing on base b (1..3).
inline PlayerRecord& RunnerOn(const MatchContext& m, int b) {
  return atbat::BattingPlayer(m, m.actors[m.runners[b].actor].playerIndex);
}

inline int BattingRuns(const MatchContext& m) {
  return Match_BattingSide(m) == kSideFirst ? m.score.runsFirst : m.score.runsSecond;
}
inline int FieldingRuns(const MatchContext& m) {
  return Match_BattingSide(m) == kSideFirst ? m.score.runsSecond : m.score.runsFirst;
}

inline int BattingSlot(const MatchContext& m) { return m.side[Match_BattingSide(m)].battingSlot; }

inline int Tendency(const DirectorRecord& d, DirectorTendency t) { return static_cast<int>(Director_Tendency(d, t)); }

// The side tables' target assignment taken from the fielders on the field.
inline void RefreshAssignment(MatchContext& m) {
  for (int p = 0; p < 9; ++p) m.atBat.fieldingAssignment[p] = m.atBat.fielder[p].player;
}

// The good (0..4, worth their value) and bad results of a results list.
template <class Good, class Bad>
void ForEachResult(const BatterResultList& list, Good good, Bad bad) {
  for (std::uint8_t code : list) {
    if (code == 99) break;
    if (code <= 4) {
      good(static_cast<int>(code));
    } else {
      bad();
    }
  }
}

}  // namespace cpu
