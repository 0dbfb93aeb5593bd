// The plain rules of the player screens: which players a display mode of
// the player list shows and which grid columns its display items become;
// the browse list the detail screen steps through and its captions and
// figures; the display-selection menu's two boxes as a model; the mini
// pop-up's choice of player and its breaking-ball grade. No windows here.
#pragma once

#include <cstdint>

#include "data/list_columns.h"
#include "data/records.h"

// ---- The player list -------------------------------------------------------

constexpr int DATAWND_TABS = 11;
constexpr int DATAWND_TAB_HEIGHT = 16;

// 1 when the display mode (0..10) lists the player.
int DataWnd_ModeLists(int mode, const PlayerRecord& player);
// The grid column id of a display item 0..67; -1 for any other number.
int DataWnd_ItemColumn(int item);
// The grid columns of a mode's row, in order: the row cleaned
// (ListColumns_Clean), each item turned into its column. Returns the count.
int DataWnd_RowColumns(const std::uint8_t row[LIST_ROW_BYTES], int out[LIST_ROW_BYTES]);
// Place of tab i (0..10) in a client of the width: tab 0 takes the
// remainder of width / 11.
void DataWnd_TabPlace(int client_width, int tab, int* x, int* width);
// The caption word of a mode ("全員" ...), CP932; null outside 0..10.
const char* DataWnd_ModeWord(int mode);

// ---- The player detail screen ----------------------------------------------

constexpr int DETAIL_LIST = 50;
constexpr int DETAIL_KIND_REFRESH = 255;

// Compacts a caller's list: the entries other than 255 in order, and of
// those only the ones below array_count (the length of the caller's
// array). Returns the count.
int DataDetail_TakeList(const std::uint8_t list[DETAIL_LIST], int array_count, std::uint8_t out[DETAIL_LIST]);
// The frame caption of a list kind 0..10 (CP932); null for any other kind.
const char* DataDetail_Caption(int kind);
// The start position clamped into a list of count entries.
int DataDetail_ClampPosition(int position, int count);
// Back (-1) and Next (+1), wrapping at both ends.
int DataDetail_Step(int position, int count, int step);
// The first page of a player: 0 for a pitcher, 1 for every other position.
int DataDetail_FirstPage(const PlayerRecord& player);
// Innings from outs: "%lu" when whole, "%lu\%lu" with the outs left.
void DataDetail_FormatInnings(char* out, std::uint32_t outs);
// A batting ratio of hits over at-bats as the grid shows averages.
void DataDetail_FormatAverage(char* out, std::uint32_t hits, std::uint32_t at_bats);
// An earned run average of earned runs over outs (times 27), as "%u.%02u".
void DataDetail_FormatEra(char* out, std::uint32_t earned_runs, std::uint32_t outs);

// ---- The display-selection menu ---------------------------------------------

constexpr int SORT_SLOTS = 68;
constexpr int SORT_ROWS = 9;

enum SortSlotState : std::int8_t {
  SORT_FIXED = -1,  // fixed or empty
  SORT_NORMAL = 0,
  SORT_HOVER = 1,
  SORT_SELECTED = 2,
  SORT_SELECTED_HOVER = 3,
};

struct SortBox {
  std::int16_t item[SORT_SLOTS];
  std::int8_t state[SORT_SLOTS];
  std::uint8_t repaint[SORT_SLOTS];
  int count = 0;  // slots that hold an item
  int first = 0;  // first visible slot
  int anchor = -1;
};

// The two boxes: 0 the items not shown (left), 1 the items shown (right).
struct SortModel {
  SortBox box[2];
  int okEnabled = 0;
};

// Both boxes empty.
void Sortmenu_Clear(SortModel& m);
// Fills the boxes from a row of signed item numbers (-1 none): the right
// box in row order (0, 1 fixed; 2 fixed and followed by the fixed
// separator; any other item movable; -1 an empty slot), the left box every
// item 0..66 the row does not hold, ascending.
void Sortmenu_Fill(SortModel& m, const std::int16_t row[DISPLAY_DEFAULT_ITEMS]);
// Fills from a saved row of the table (cleaned first).
void Sortmenu_FillFromTable(SortModel& m, const std::uint8_t row[LIST_ROW_BYTES]);
// Reset: empties both boxes, fills them from the mode's default row and
// enables OK.
void Sortmenu_Reset(SortModel& m, int mode);
// A click on a slot of a box with the keys held.
void Sortmenu_Click(SortModel& m, int box, int slot, bool ctrl, bool shift);
// A double click: the slot alone selected and anchored; the caller then
// moves the box's selection (Sortmenu_Move).
void Sortmenu_DoubleClick(SortModel& m, int box, int slot);
// Moves the selection of box `from` to the end of the other box; the
// number moved (OK is enabled when it is not 0).
int Sortmenu_Move(SortModel& m, int from);
// Moves the right box's selection one place up (-1) or down (+1); 1 when
// anything moved.
int Sortmenu_Shift(SortModel& m, int direction);
// The pointer mark on the slot (-1: none) of each box.
void Sortmenu_Hover(SortModel& m, int left_slot, int right_slot);
// Pulls a box's first visible slot into its range (0 with 9 items or
// fewer).
void Sortmenu_ClampView(SortBox& b);
// The row OK stores: the right box's items in slot order without empty
// slots and without the separator, the first 67 bytes 0xFF beyond them;
// the 68th byte of row is left as it is.
void Sortmenu_WriteRow(const SortModel& m, std::uint8_t row[LIST_ROW_BYTES]);
// The caption of item i (CP932), null outside 0..67.
const char* Sortmenu_ItemCaption(int item);
// The caption of the menu frame for a mode (CP932).
const char* Sortmenu_Caption(int mode);

// ---- The mini pop-up --------------------------------------------------------

// The own player a record points at: its byte +0 when below the club's
// player count, else -1 (the pop-up keeps what it showed).
int Mini_TeamIndex(const PlayerRecord& record, int player_count);
// The mean of the breaking balls that are not 0 (integer division), -1
// when all six are 0.
int Mini_BreakingMean(const PlayerRecord& player);
