// The staging record of the substitution window: opening, the rows built
// from the registered members, the assistant's roll, the picks and the two
// row-changing operations of the defensive change.
#include <utility>

#include "match/subst/subst.h"
#include "media/grade.h"
#include "media/random.h"

namespace {

constexpr std::size_t kSubstRowsBenchFlagByte = 3;  // +57: the manager goes with the team
constexpr std::size_t kAdviceAbility = 4;  // +46

}  // namespace

int Subst_SideForMode(const MatchContext& m, int mode) {
  const bool batting = mode == SUBST_PINCH_HITTER || mode == SUBST_PINCH_RUNNER;
  return batting ? Match_BattingSide(m) : Match_FieldingSide(m);
}

// Scans the managers in index order and stops at the first whose bench flag byte is exactly 1,
// then turns one of her abilities into a grade. Grade 255 and index -1 stay when nobody qualifies,
// and the advice then stays unreliable whatever is drawn.
void Subst_RollReliability(SubstData& d) {
  d.assistantGrade = 255;
  d.assistant = -1;
  if (d.managers != nullptr) {
    for (int i = 0; i < SCHOOL_MANAGERS; ++i) {
      const ManagerRecord& mg = d.managers[i];
      if (mg.reserved_54[kSubstRowsBenchFlagByte] != 1) continue;
      d.assistant = i;
      d.assistantGrade = static_cast<std::uint8_t>(Gen_GradeOfValue(mg.abilities[kAdviceAbility], 1));
      break;
    }
  }
  d.adviceReliable = 0;
  // Drawn even without an assistant, so that every opening moves the
  // sequence alike.
  const int r = Rand_NextAux() % 100;
  if (d.assistant < 0) return;
  const int g = d.assistantGrade;
  // Lower grades are better: grade 0 passes on any roll, 1 and 2 up to 85, 3 and 4 up to 60, 5 and
  // 6 up to 40, and higher grades fail. Grade 3 with r = 70 fails every clause, while r = 55
  // passes the third.
  const bool reliable = g == 0 || (g <= 2 && r <= 85) || (g <= 4 && r <= 60) || (g <= 6 && r <= 40);
  d.adviceReliable = reliable ? 1 : 0;
}

// Reads d.mode, d.school and d.players, so these must be set first. Without school or players the
// record is left with no occupied row.
void Subst_BuildRows(SubstData& d) {
  for (SubstRow& r : d.rows) r = SubstRow{};
  d.benchCount = 0;
  d.replacedCount = 0;
  d.placeRowsBuilt = 0;
  if (d.school == nullptr || d.players == nullptr) return;
  const bool defence = d.mode == SUBST_DEFENCE_CHANGE;
  for (int i = 0; i < REGISTERED_SLOTS; ++i) {
    const int player = School_RegisteredPlayer(*d.school, i);
    if (player < 0 || player >= TEAM_PLAYERS) continue;
    const PlayerRecord& record = d.players[player];
    if (record.prefecture == kSubstStatusOut) continue;  // taken out of the game
    const int position = d.school->registered_position[i];
    const int order = d.school->batting_place[i];
    bool bench;
    if (defence) {
      if (order == kSubstTagOut) continue;
      bench = order > 8;
    } else if (position >= kSubstRoleBench && position <= 11) {
      if (order == kSubstTagOut) continue;
      bench = true;
    } else {
      // A place row; a slot whose batting order names no place is listed
      // with the bench rather than over another row.
      bench = order > 8;
    }
    int row;
    if (bench) {
      // Rows 9..15 hold seven bench players; a further one is dropped rather than written past the
      // array.
      if (d.benchCount >= kSubstMaxBench) continue;
      row = kSubstFirstBenchRow + d.benchCount++;
    } else {
      // Here order is at most 8, so it can serve directly as the row index and the bit number.
      row = order;
      d.placeRowsBuilt = static_cast<std::uint16_t>(d.placeRowsBuilt | (1u << row));
    }
    SubstRow& r = d.rows[row];
    r.player = record;
    r.orderTag = static_cast<std::uint16_t>(order);
    r.playerIndex = static_cast<std::uint32_t>(player);
    SubstRow_SetRole(r, position);
    // Held starts equal to the role, and the defensive commit skips rows where the two still
    // match. Roles 14 and 15 keep the held bits copied from the record, which carry the position a
    // pinch hitter or runner inherited.
    if (position <= 13) SubstRow_SetHeld(r, position);
  }
}

bool Subst_RowHasPlayer(const SubstData& d, int row) {
  if (row < 0 || row >= kSubstRows) return false;
  if (row < kSubstPlaceRows) return (d.placeRowsBuilt >> row) & 1u;
  // Replaced rows count too, so the commit still reaches players who have left the bench list.
  return row < kSubstFirstBenchRow + d.benchCount + d.replacedCount;
}

void Subst_Open(SubstData& d, MatchContext& m, int mode) {
  d = SubstData{};
  const int side = Subst_SideForMode(m, mode);
  MatchSide& s = m.side[side];
  d.school = s.school;
  d.players = s.players;
  d.managers = s.managers;
  d.mode = static_cast<std::int8_t>(mode);
  for (SubstRowFlags& f : d.flags) f = SubstRowFlags{1, 0, 0};
  d.pickState = 0;
  d.pickedBenchRow = -1;
  d.pickedRunner = -1;
  // The roll needs d.managers and the row building needs d.mode, so both calls follow the
  // assignments above.
  Subst_RollReliability(d);
  Subst_BuildRows(d);
  switch (mode) {
    case SUBST_PINCH_HITTER:
    case SUBST_PITCHER_CHANGE:
      d.runnerCount = 1;
      break;
    case SUBST_PINCH_RUNNER:
      // Third, second, first: the last one listed is the first runner shown.
      for (int base = 3; base >= 1; --base) {
        if (!Match_RunnerOn(m, base)) continue;
        ++d.runnerCount;
        d.firstRunner = base;
      }
      break;
    default:
      d.runnerCount = 0;
      break;
  }
}

// Picking a row leaves other picked flags set, because the pinch-runner commit gathers several
// bench rows from them.
void Subst_SetBenchPicked(SubstData& d, int benchRow, bool picked) {
  if (benchRow < kSubstFirstBenchRow || benchRow >= kSubstRows) return;
  SubstRowFlags& f = d.flags[Subst_RowFlagSet(benchRow)];
  f.picked = picked ? 1 : 0;
  f.highlighted = picked ? 1 : 0;
  if (picked)
    d.pickedBenchRow = benchRow;
  else if (d.pickedBenchRow == benchRow)
    d.pickedBenchRow = -1;
}

void Subst_SetRunnerPicked(SubstData& d, int runnerRow, bool picked) {
  if (runnerRow < 0 || runnerRow > 2) return;
  SubstRowFlags& f = d.flags[runnerRow];
  f.picked = picked ? 1 : 0;
  f.highlighted = picked ? 1 : 0;
  if (picked)
    d.pickedRunner = runnerRow;
  else if (d.pickedRunner == runnerRow)
    d.pickedRunner = -1;
}

// Returns the lowest picked row, not the latest; 0 can mean none because bench rows start at 9.
int Subst_PickedBench(const SubstData& d) {
  for (int row = kSubstFirstBenchRow; row < kSubstRows; ++row)
    if (d.flags[Subst_RowFlagSet(row)].picked) return row;
  return 0;
}

// Only roles move, not held positions, so the commit sees each row as changed; exchanging the same
// two rows again restores the match.
bool Subst_ExchangePositions(SubstData& d, int rowA, int rowB) {
  if (d.mode != SUBST_DEFENCE_CHANGE || rowA == rowB) return false;
  if (rowA < 0 || rowA >= kSubstPlaceRows || rowB < 0 || rowB >= kSubstPlaceRows) return false;
  if (!Subst_RowHasPlayer(d, rowA) || !Subst_RowHasPlayer(d, rowB)) return false;
  SubstRow& a = d.rows[rowA];
  SubstRow& b = d.rows[rowB];
  const int roleA = SubstRow_Role(a);
  SubstRow_SetRole(a, SubstRow_Role(b));
  SubstRow_SetRole(b, roleA);
  return true;
}

bool Subst_ReplaceFromBench(SubstData& d, int fieldRow, int benchRow) {
  if (d.mode != SUBST_DEFENCE_CHANGE) return false;
  if (fieldRow < 0 || fieldRow >= kSubstPlaceRows || !Subst_RowHasPlayer(d, fieldRow)) return false;
  // The bound leaves out replaced rows, so a player replaced in this window cannot be brought in
  // again.
  if (benchRow < kSubstFirstBenchRow || benchRow >= kSubstFirstBenchRow + d.benchCount) return false;
  SubstRow& f = d.rows[fieldRow];
  SubstRow& b = d.rows[benchRow];
  // Players change rows; roles and order tags stay with the rows.
  const int fieldRole = SubstRow_Role(f);
  const int benchRole = SubstRow_Role(b);
  std::swap(f.player, b.player);
  std::swap(f.playerIndex, b.playerIndex);
  // The role is stored inside the player copy and travelled with the swap, so it is put back; the
  // held position stays with the player.
  SubstRow_SetRole(f, fieldRole);
  SubstRow_SetRole(b, benchRole);
  // The bench closes up; the replaced player goes right after it.
  const SubstRow replaced = b;
  // With five on the bench and row 10 chosen, lastBench is 13: rows 11..13 move to 10..12 and the
  // replaced player lands in 13. The counts become 4 and 1, so their sum and the occupied range
  // stay the same.
  const int lastBench = kSubstFirstBenchRow + d.benchCount - 1;
  for (int row = benchRow; row < lastBench; ++row) d.rows[row] = d.rows[row + 1];
  d.rows[lastBench] = replaced;
  --d.benchCount;
  ++d.replacedCount;
  return true;
}
