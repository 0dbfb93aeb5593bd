// The position change's rules, without windows: the nine position lists,
// the selection of rows in a box (plain, Ctrl and Shift clicks), the move
// of a selection to another box, and what OK writes into the players
// (position nibble, fielding values, +224). Nothing is written before OK.
#pragma once

#include <cstdint>

#include "data/records.h"

constexpr int CONVERT_BOXES = 9;
constexpr int CONVERT_VISIBLE_ROWS = 5;
constexpr int CONVERT_LIST_MAX = TEAM_PLAYERS;
constexpr int CONVERT_RUN_MAX = 42;  // the longest run a Shift click selects
constexpr std::uint8_t CONVERT_NONE = 0xFF;

// The position shown by each box of the screen, in reading order: the
// outfield on top, shortstop, pitcher and second base in the middle, third
// base, catcher and first base below.
extern const int kConvertSlotPosition[CONVERT_BOXES];
// The box that shows a position (0-8).
int Convert_SlotOfPosition(int position);

// The players of each position (indexed by position), in player order;
// CONVERT_NONE after the last.
struct ConvertLists {
  std::uint8_t list[CONVERT_BOXES][CONVERT_LIST_MAX];
  int count[CONVERT_BOXES];
};
// Every club player not kept out (+78) in the list of his position.
void Convert_BuildLists(const PlayerRecord* team, int count, ConvertLists& lists);
// The position whose list holds the player, or -1.
int Convert_ListOf(const ConvertLists& lists, int player);

// The first visible row of a box of n players, as the drawing keeps it:
// never leaving empty rows below a longer list, 0 for five or fewer.
int Convert_ClampFirstVisible(int n, int first);

// The selected rows (list indices) of the pressed box, highest first, and
// the anchor: the row pressed before the current one in the same box.
struct ConvertSelection {
  std::uint8_t rows[CONVERT_LIST_MAX];
  int count;
  int anchor;  // -1 none
};
void Convert_ClearSelection(ConvertSelection& selection);
bool Convert_IsSelected(const ConvertSelection& selection, int row);

// A press in the pressed box on list row `row` (-1: in the box but on no
// row) with `previous` the row pressed before in that box (-1 none), which
// becomes the anchor when a row is hit.
//   plain: that row alone (none outside the rows);
//   Ctrl: the row toggled, put back when nothing would stay selected;
//   Shift: exactly the run from the fixed end to the row, where the fixed
//   end is the anchor (row 0 without one), or the far end of the selected
//   run when the anchor is one of its ends; at most 42 rows, those nearest
//   the fixed end.
void Convert_Press(ConvertSelection& selection, int row, int previous, bool ctrl, bool shift);

// Moves the selected players of the list of position `from` to the end of
// the list of `to`, highest list index first (a run arrives reversed); the
// source closes up in order and the selection and its anchor are emptied.
// The number moved.
int Convert_MoveSelection(ConvertLists& lists, int from, int to, ConvertSelection& selection);

// The fielding value a player gets at a position he has never played: the
// average of his nine values (0 counted as 1), plus 3 - (+126) when +126 is
// set, plus 1 when the director once played that position; within 0..255.
int Convert_NewFieldingValue(const PlayerRecord& player, int position, int director_position);

// OK: each listed player whose box differs from his position loses 2 at
// the old position (not below 1), gets a starting value at the new one when
// it is 0 (and +224 loses 1, not below 1), and takes the new position.
void Convert_Commit(PlayerRecord* team, int count, const ConvertLists& lists, int director_position);
