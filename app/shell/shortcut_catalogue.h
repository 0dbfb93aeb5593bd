// The two catalogues of commands the shortcut bar and the function keys can
// hold, and the last enable state given for each catalogue entry.
#pragma once

#include <cstdint>

struct ShortcutCatalogueEntry {
  int command;
  const char* picture;
};

constexpr int SHORTCUT_SEASON_ENTRIES = 35;
constexpr int SHORTCUT_MATCH_ENTRIES = 55;
extern const ShortcutCatalogueEntry ShortcutSeasonCatalogue[SHORTCUT_SEASON_ENTRIES];
extern const ShortcutCatalogueEntry ShortcutMatchCatalogue[SHORTCUT_MATCH_ENTRIES];

// Byte k - 1 of a set: 1 when catalogue entry k was last enabled. Set 0 is
// the season, set 1 the match.
extern std::uint8_t ShortcutEnableTable[2][60];

// The catalogue entry number k (1-based) of a set (1 season, 2 match), or
// null when k is 0 or out of range: slot numbers come from saved games.
const ShortcutCatalogueEntry* Shortcut_CatalogueEntry(int set, int k);
