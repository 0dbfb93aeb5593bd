/*
 * Works out position changes on plain lists of player indices and leaves the player records alone
 * until the end. Convert_BuildLists sorts the players into nine lists by position, Convert_Press
 * turns clicks into a descending set of selected rows, and Convert_MoveSelection shifts those
 * rows' players between lists. Convert_Commit then compares each listed player's list with his
 * recorded position and writes the differences. The lists and the selection belong to the caller;
 * nothing is remembered here between calls.
 */
#include "screens/commands/convert_rules.h"

#include <algorithm>
#include <cstring>

const int kConvertSlotPosition[CONVERT_BOXES] = {POS_LEFT_FIELD, POS_CENTRE_FIELD, POS_RIGHT_FIELD,
                                                 POS_SHORTSTOP,  POS_PITCHER,      POS_SECOND_BASE,
                                                 POS_THIRD_BASE, POS_CATCHER,      POS_FIRST_BASE};

namespace {

// Lowers a value by `by`, not below 1; a value already at or below 1 stays.
std::uint8_t LowerTo1(std::uint8_t value, int by) {
  // 0 has to stay 0, since Convert_Commit reads it as a position without a value yet; 2 lowered by
  // 2 becomes 1.
  if (value <= 1) return value;
  const int v = static_cast<int>(value) - by;
  return static_cast<std::uint8_t>(v < 1 ? 1 : v);
}

void SortDescending(ConvertSelection& s) {
  std::sort(s.rows, s.rows + s.count, [](std::uint8_t a, std::uint8_t b) { return a > b; });
  std::fill(s.rows + s.count, s.rows + CONVERT_LIST_MAX, CONVERT_NONE);
}

// Counts from the fixed end towards the pressed row, both included, so the cap cuts off the far
// side: fixed 4 and row 2 give 4, 3, 2. The caller sorts afterwards.
void SelectRun(ConvertSelection& s, int fixed, int row) {
  const int step = row >= fixed ? 1 : -1;
  s.count = 0;
  for (int r = fixed; s.count < CONVERT_RUN_MAX; r += step) {
    s.rows[s.count++] = static_cast<std::uint8_t>(r);
    if (r == row) break;
  }
}

// The fixed end of a Shift click: the far end of a selected run of two or
// more rows when the anchor is one of its ends, else the anchor (row 0
// without one).
int FixedEnd(const ConvertSelection& s) {
  if (s.count >= 2 && s.anchor >= 0) {
    const int high = s.rows[0], low = s.rows[s.count - 1];  // kept in descending order
    // The rows are distinct, so the span equals the count only for a run without gaps. With 5, 4,
    // 3 selected and anchor 3, row 5 stays fixed, and a Shift click on 7 selects 5 to 7.
    if (high - low + 1 == s.count) {
      if (s.anchor == high) return low;
      if (s.anchor == low) return high;
    }
  }
  return s.anchor >= 0 ? s.anchor : 0;
}

}  // namespace

int Convert_SlotOfPosition(int position) {
  for (int s = 0; s < CONVERT_BOXES; ++s) {
    if (kConvertSlotPosition[s] == position) return s;
  }
  return -1;
}

void Convert_BuildLists(const PlayerRecord* team, int count, ConvertLists& lists) {
  std::memset(lists.list, CONVERT_NONE, sizeof lists.list);
  for (int& n : lists.count) n = 0;
  if (count > TEAM_PLAYERS) count = TEAM_PLAYERS;
  for (int i = 0; i < count; ++i) {
    if (team[i].lineup_block != 0) continue;
    const int p = static_cast<int>(Player_Position(team[i]));
    // A position of 9 or more has no list; such a player is left out, and Convert_Commit then
    // skips him.
    if (p >= CONVERT_BOXES) continue;
    lists.list[p][lists.count[p]++] = static_cast<std::uint8_t>(i);
  }
}

int Convert_ListOf(const ConvertLists& lists, int player) {
  for (int p = 0; p < CONVERT_BOXES; ++p) {
    for (int k = 0; k < lists.count[p]; ++k) {
      if (lists.list[p][k] == player) return p;
    }
  }
  return -1;
}

int Convert_ClampFirstVisible(int n, int first) {
  // Pulls the view back when the list ends above the last visible row: 8 players with first 5 give
  // 3.
  if (n > CONVERT_VISIBLE_ROWS - 1 && n < first + CONVERT_VISIBLE_ROWS) first = n - CONVERT_VISIBLE_ROWS;
  if (n <= CONVERT_VISIBLE_ROWS) first = 0;
  return first;
}

void Convert_ClearSelection(ConvertSelection& selection) {
  std::memset(selection.rows, CONVERT_NONE, sizeof selection.rows);
  selection.count = 0;
  selection.anchor = -1;
}

bool Convert_IsSelected(const ConvertSelection& selection, int row) {
  for (int k = 0; k < selection.count; ++k) {
    if (selection.rows[k] == row) return true;
  }
  return false;
}

void Convert_Press(ConvertSelection& s, int row, int previous, bool ctrl, bool shift) {
  // Set before the Shift branch, because FixedEnd reads the anchor.
  if (row >= 0) s.anchor = previous;
  if (ctrl) {
    if (row < 0) return;
    int k = 0;
    while (k < s.count && s.rows[k] != row) ++k;
    if (k < s.count) {
      if (s.count > 1) {
        std::memmove(s.rows + k, s.rows + k + 1, static_cast<std::size_t>(s.count - k - 1));
        --s.count;
      }
    } else if (s.count < CONVERT_LIST_MAX) {
      s.rows[s.count++] = static_cast<std::uint8_t>(row);
    }
  } else if (shift) {
    if (row < 0) return;
    SelectRun(s, FixedEnd(s), row);
  } else {
    s.count = 0;
    if (row >= 0) s.rows[s.count++] = static_cast<std::uint8_t>(row);
  }
  SortDescending(s);
}

int Convert_MoveSelection(ConvertLists& lists, int from, int to, ConvertSelection& selection) {
  int moved = 0;
  if (from >= 0 && from < CONVERT_BOXES && to >= 0 && to < CONVERT_BOXES && from != to) {
    std::uint8_t* source = lists.list[from];
    for (int k = 0; k < selection.count; ++k) {
      const int row = selection.rows[k];
      if (row >= lists.count[from] || lists.count[to] >= CONVERT_LIST_MAX) continue;
      lists.list[to][lists.count[to]++] = source[row];
      source[row] = CONVERT_NONE;
      ++moved;
    }
    // The gaps close only after the loop, since closing them earlier would shift the rows still to
    // be moved.
    int kept = 0;
    for (int k = 0; k < lists.count[from]; ++k) {
      if (source[k] != CONVERT_NONE) source[kept++] = source[k];
    }
    std::fill(source + kept, source + CONVERT_LIST_MAX, CONVERT_NONE);
    lists.count[from] = kept;
  }
  Convert_ClearSelection(selection);
  return moved;
}

int Convert_NewFieldingValue(const PlayerRecord& player, int position, int director_position) {
  int sum = 0;
  for (int p = 0; p < CONVERT_BOXES; ++p) {
    const int v = player.fielding[static_cast<std::size_t>(p)];
    sum += v == 0 ? 1 : v;
  }
  // A single 10 and eight zeros sum to 18 and average 2; a sense of 1 then gives 4, and the
  // director's old position 5.
  int value = sum / CONVERT_BOXES;
  const int sense = player.traits[4];  // +126
  if (sense != 0) value += 3 - sense;
  if (director_position == position) value += 1;
  return std::clamp(value, 0, 255);
}

void Convert_Commit(PlayerRecord* team, int count, const ConvertLists& lists, int director_position) {
  if (count > TEAM_PLAYERS) count = TEAM_PLAYERS;
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = team[i];
    const int to = Convert_ListOf(lists, i);
    if (to < 0) continue;
    const int from = static_cast<int>(Player_Position(p));
    if (to == from) continue;
    // Lowered before the new value is worked out, so the average below already contains the loss.
    if (from < CONVERT_BOXES) {
      p.fielding[static_cast<std::size_t>(from)] = LowerTo1(p.fielding[static_cast<std::size_t>(from)], 2);
    }
    if (p.fielding[static_cast<std::size_t>(to)] == 0) {
      p.fielding[static_cast<std::size_t>(to)] =
          static_cast<std::uint8_t>(Convert_NewFieldingValue(p, to, director_position));
      p.fielding_rank = LowerTo1(p.fielding_rank, 1);
    }
    Player_SetPosition(p, static_cast<unsigned>(to));
  }
}
