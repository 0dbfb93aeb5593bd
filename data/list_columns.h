// The player list's column settings: the ListColumnTable of the system
// record (one row of 68 display items per display mode, 0xFF = none) and
// the built-in defaults the display-selection menu resets a mode to. A
// display item is one of the 68 captions of the menu (0 uniform number, 1
// name, 2 school year, ..., 67 the separator line under the fixed items).
#pragma once

#include <cstdint>

#include "data/system.h"

constexpr int LIST_MODES = 11;
constexpr int LIST_ROW_BYTES = 68;
constexpr int DISPLAY_ITEMS = 68;           // items 0..67
constexpr int DISPLAY_ITEM_SEPARATOR = 67;  // the line under the fixed items
constexpr int DISPLAY_DEFAULT_ITEMS = 67;   // entries of a row of DisplayItemDefaults
constexpr std::uint8_t LIST_NO_ITEM = 0xFF;

// The built-in rows, item numbers in column order, -1 = none.
extern const std::int16_t DisplayItemDefaults[LIST_MODES][DISPLAY_DEFAULT_ITEMS];

// The mode's row of the table (mode 0..10).
std::uint8_t* ListColumns_Row(SystemRecord& system, int mode);
const std::uint8_t* ListColumns_Row(const SystemRecord& system, int mode);

// The row as the screens use it: every byte that names no display item
// (68 to 254) and every repeat of an item is dropped, the rest keep their
// order and 0xFF their places. A saved row is outside input.
void ListColumns_Clean(const std::uint8_t in[LIST_ROW_BYTES], std::uint8_t out[LIST_ROW_BYTES]);

// Writes each mode's default row without the separator, the rest 0xFF:
// the columns of a new game.
void ListColumns_WriteDefaults(SystemRecord& system);
