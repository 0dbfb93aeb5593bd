// The fixture match with lineups for the computer manager and the
// substitution phases: in each team players 0..8 start (player i fields
// position i and bats in slot i), players 9..15 wait on the bench, players
// 16 and 17 are not registered. Bench positions: 9 and 10 pitchers, 11
// catcher, 12 second base, 13 shortstop, 14 left field, 15 centre field.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "match/manager/manager.h"
#include "match/manager/tendencies.h"
#include "recording_services.h"

namespace matchtest {

constexpr int kBenchPositions[7] = {0, 0, 1, 3, 5, 6, 7};

inline void FillLineups(MatchContext& m) {
  for (int s = 0; s < 2; ++s) {
    MatchSide& side = m.side[s];
    for (int i = 0; i < 18; ++i) {
      PlayerRecord& p = side.players[i];
      if (i < 9) {
        Player_SetPosition(p, static_cast<unsigned>(i));
        Match_SetInGame(p, 1);
        side.lineup[i] = MatchLineupEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                          static_cast<std::uint8_t>(i), &p};
        side.slotHistory[i][0].player = i;
        side.slotHistory[i][0].marks[0] = static_cast<std::int8_t>(i + 1);
      } else if (i < 16) {
        Player_SetPosition(p, static_cast<unsigned>(kBenchPositions[i - 9]));
        p.prefecture = kInGameBench;
        p.school = 0;
        side.lineup[i] = MatchLineupEntry{9, 10, static_cast<std::uint8_t>(i), &p};
      } else {
        Player_SetPosition(p, 4);
      }
    }
  }
}

// Every tendency of a director set to one value.
inline void SetAllTendencies(DirectorRecord& d, unsigned v) {
  for (int t = 0; t < TEND_COUNT; ++t) Director_SetTendency(d, static_cast<DirectorTendency>(t), v);
}

// The side switch as the match screen makes it: the lineup's players go
// into the field and batting figures.
inline void FollowLineups(MatchContext& m) {
    const MatchSide& fld = m.side[Match_FieldingSide(m)];
    for (int i = 0; i < 16; ++i) {
      const MatchLineupEntry& e = fld.lineup[i];
      if (e.record != nullptr && e.position <= 8) m.actors[1 + e.position].playerIndex = e.player;
    }
    const MatchSide& bat = m.side[Match_BattingSide(m)];
    for (int i = 0; i < 16; ++i) {
      const MatchLineupEntry& e = bat.lineup[i];
      if (e.record == nullptr || e.order > 8) continue;
      MatchActor& a = m.actors[kActorFirstBatter + e.order];
      a.playerIndex = e.player;
      a.tallyIndex = static_cast<std::uint8_t>(i);
    }
}

// A recording match screen whose side switch and fielder placing follow
// the lineups.
class LineupScreen : public RecordingScreen {
 public:
  void SwitchSides(MatchContext& m) override {
    RecordingScreen::SwitchSides(m);
    FollowLineups(m);
  }
  void PlaceFielders(MatchContext& m) override {
    RecordingScreen::PlaceFielders(m);
    FollowLineups(m);
  }
};

// The pitching view with lineups and the real manager and substitution
// phases; both sides computer-managed.
class ManagerHarness : public PitchHarness {
 public:
  ManagerHarness() {
    FillLineups(m);
    Match_InstallManager(m.services);
    m.services.screen = &lineupScreen;
    for (int s = 0; s < 2; ++s) SetAllTendencies(m.side[s].director, 50);
  }
  DirectorRecord& BattingDirector() { return m.side[Match_BattingSide(m)].director; }
  DirectorRecord& FieldingDirector() { return m.side[Match_FieldingSide(m)].director; }

  LineupScreen lineupScreen;
};

class ManagerFixture : public ::testing::Test, public ManagerHarness {};

}  // namespace matchtest
