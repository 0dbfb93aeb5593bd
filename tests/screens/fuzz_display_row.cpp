// A saved row of the player list's columns is outside input: arbitrary 68
// bytes through the display menu's boxes (fill, clicks, moves, up, down,
// OK) and through the list's column map.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "screens/info/player_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t row[LIST_ROW_BYTES];
  std::memset(row, 0xFF, sizeof row);
  std::memcpy(row, data, size < sizeof row ? size : sizeof row);
  int columns[LIST_ROW_BYTES];
  const int n = DataWnd_RowColumns(row, columns);
  if (n < 0 || n > DISPLAY_ITEMS) std::abort();
  for (int i = 0; i < n; ++i) {
    if (columns[i] < 0) std::abort();
  }
  SortModel m;
  Sortmenu_FillFromTable(m, row);
  // Every item once, the separator perhaps twice (after 2, and from the row).
  if (m.box[0].count + m.box[1].count > DISPLAY_ITEMS + 1) std::abort();
  // The bytes after the row drive the user's actions.
  for (std::size_t i = LIST_ROW_BYTES; i + 1 < size; i += 2) {
    const int box = data[i] & 1;
    const int slot = data[i + 1] % SORT_SLOTS;
    switch ((data[i] >> 1) % 6) {
      case 0:
        Sortmenu_Click(m, box, slot, (data[i] & 0x10) != 0, (data[i] & 0x20) != 0);
        break;
      case 1:
        Sortmenu_DoubleClick(m, box, slot);
        Sortmenu_Move(m, box);
        break;
      case 2:
        Sortmenu_Move(m, box);
        break;
      case 3:
        Sortmenu_Shift(m, box ? 1 : -1);
        break;
      case 4:
        Sortmenu_Hover(m, box ? -1 : slot, box ? slot : -1);
        break;
      default:
        Sortmenu_Reset(m, slot % LIST_MODES);
        break;
    }
    for (const SortBox& b : m.box) {
      if (b.count < 0 || b.count > SORT_SLOTS || b.first < 0 || b.anchor >= SORT_SLOTS) std::abort();
    }
  }
  std::uint8_t out[LIST_ROW_BYTES];
  std::memset(out, 0xEE, sizeof out);
  Sortmenu_WriteRow(m, out);
  bool seen[DISPLAY_ITEMS] = {};
  for (int i = 0; i < DISPLAY_DEFAULT_ITEMS; ++i) {
    if (out[i] == 0xFF) continue;
    if (out[i] >= DISPLAY_ITEM_SEPARATOR || seen[out[i]]) std::abort();  // no separator, no repeat
    seen[out[i]] = true;
  }
  if (out[LIST_ROW_BYTES - 1] != 0xEE) std::abort();
  return 0;
}
