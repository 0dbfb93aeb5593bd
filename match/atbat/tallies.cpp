// Per-match tallies of pitchers and batters and the look-ups the engine and
// the computer manager make on them.
#include <algorithm>

#include "match/atbat/atbat.h"
#include "match/atbat/atbat_internal.h"

using namespace atbat;

namespace {

// The entries of the fielding side's pitcher table up to the end of the list.
template <class Fn>
void ForEachPitcherEntry(const MatchContext& m, int player, Fn fn) {
  const MatchSide& side = m.side[Match_FieldingSide(m)];
  for (const PitcherTally& t : side.pitchers) {
    if (t.player == -1) break;
    if (t.player == player) fn(t);
  }
}

}  // namespace

int Siai_PitchesThrown(const MatchContext& m, int player) {
  int sum = 0;
  ForEachPitcherEntry(m, player, [&sum](const PitcherTally& t) { sum += t.pitches; });
  return sum;
}

std::uint8_t Siai_SumPitcherTallyMarks(const MatchContext& m, int player) {
  std::uint8_t sum = 0;
  ForEachPitcherEntry(m, player, [&sum](const PitcherTally& t) {
    sum = static_cast<std::uint8_t>(sum + t.earnedRuns);
  });
  return sum;
}

void Siai_ListBatterResults(const MatchContext& m, BatterResultList& list, int player) {
  list[0] = 99;
  int row = -1;
  for (int i = 0; i < 16; ++i) {
    const MatchActor& actor = m.actors[kActorFirstBatter + i];
    if (actor.playerIndex == player) {
      row = actor.tallyIndex;
      break;
    }
  }
  if (row < 0 || row >= kScorebookRows) return;

  const Scorebook& book = m.side[Match_BattingSide(m)].scorebook;
  const int columns = std::min<int>(book.columns, kScorebookColumns);
  std::size_t at = 0;
  for (int c = 0; c < columns; ++c) {
    const ScoreCell& cell = book.cells[row][c];
    if (cell.fielder == 255) continue;
    std::uint8_t code;
    if (cell.fielder == 10) {
      code = cell.code <= 3 ? static_cast<std::uint8_t>(cell.code + 1) : 255;
    } else if (cell.code == 0) {
      code = 4;
    } else if (cell.code == 1 || cell.code == 2) {
      code = 0;
    } else {
      code = 255;
    }
    // At most 100 codes and the closing 99 fit the list.
    list[at++] = code;
    list[at] = 99;
  }
}

std::uint8_t Siai_PlayerLineupPosition(const MatchContext& m, int player) {
  const MatchSide& side = m.side[Match_BattingSide(m)];
  const int count = side.school->third_years + side.school->second_years + side.school->first_years;
  // A player index equal to the count still reads a record (the first one
  // past the players); beyond the team block there is none.
  if (count < player || player < 0 || player >= TEAM_PLAYERS) return 255;
  const PlayerRecord& p = side.players[player];
  const unsigned code = Player_Position(p);
  if (code <= 13) return static_cast<std::uint8_t>(code);
  return static_cast<std::uint8_t>((p.sign_blood >> 2) & 0x0F);
}

void Siai_FieldingBattingOrder(const MatchContext& m, FieldingOrder& out) {
  for (const MatchLineupEntry& e : m.side[Match_FieldingSide(m)].lineup) {
    if (e.position < 9 && e.order < out.size()) out[e.order] = e.player;
  }
}
