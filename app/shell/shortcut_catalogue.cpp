/*
 * Maps the numbers held in the user's slots to a menu command and its icon picture, with one table
 * for the season and one for matches. Numbers count from 1, which leaves 0 free for an empty slot.
 * The order of the entries is fixed by their users: saved slots hold these numbers, and the
 * shortcut bar addresses the tables by ranges of them. Moving an entry would change what a saved
 * slot means.
 */
#include "app/shell/shortcut_catalogue.h"

// Neighbouring entries form the menu groups: numbers 17 to 27, for example, are commands 1200 to
// 1280. Within a group the commands need not ascend, as 1270 stands before 1250.
const ShortcutCatalogueEntry ShortcutSeasonCatalogue[SHORTCUT_SEASON_ENTRIES] = {
    {140, "icon\\Ic00_01.v12"},  {1000, "icon\\Ic00_02.v12"}, {1010, "icon\\Ic00_03.v12"},
    {1020, "icon\\Ic00_05.v12"}, {1030, "icon\\Ic00_06.v12"}, {1040, "icon\\Ic00_28.v12"},
    {1100, "icon\\Ic00_04.v12"}, {1110, "icon\\Ic00_07.v12"}, {1120, "icon\\Ic00_30.v12"},
    {1130, "icon\\Ic00_09.v12"}, {1140, "icon\\Ic00_24.v12"}, {1150, "icon\\Ic00_08.v12"},
    {1160, "icon\\Ic00_29.v12"}, {1170, "icon\\Ic00_26.v12"}, {1180, "icon\\Ic00_25.v12"},
    {1190, "icon\\Ic00_27.v12"}, {1200, "icon\\Ic00_10.v12"}, {1210, "icon\\Ic00_11.v12"},
    {1220, "icon\\Ic00_12.v12"}, {1230, "icon\\Ic00_13.v12"}, {1240, "icon\\Ic00_14.v12"},
    {1270, "icon\\Ic00_31.v12"}, {1250, "icon\\Ic00_15.v12"}, {1290, "icon\\Ic00_36.v12"},
    {1300, "icon\\Ic00_35.v12"}, {1260, "icon\\Ic00_33.v12"}, {1280, "icon\\Ic00_23.v12"},
    {1400, "icon\\Ic00_17.v12"}, {1410, "icon\\Ic00_18.v12"}, {1420, "icon\\Ic00_19.v12"},
    {1430, "icon\\Ic00_34.v12"}, {1450, "icon\\Ic00_20.v12"}, {1440, "icon\\Ic00_32.v12"},
    {1500, "icon\\Ic00_21.v12"}, {1510, "icon\\Ic00_22.v12"},
};

// Numbers 41 to 51 repeat the season's 17 to 27, with the same commands and pictures in the same
// order.
const ShortcutCatalogueEntry ShortcutMatchCatalogue[SHORTCUT_MATCH_ENTRIES] = {
    {1600, "icon\\Ic02_01.v12"}, {1610, "icon\\Ic02_02.v12"}, {1620, "icon\\Ic02_03.v12"},
    {1630, "icon\\Ic02_04.v12"}, {1640, "icon\\Ic02_05.v12"}, {1650, "icon\\Ic02_06.v12"},
    {1660, "icon\\Ic02_07.v12"}, {1670, "icon\\Ic02_08.v12"}, {1680, "icon\\Ic02_09.v12"},
    {1690, "icon\\Ic02_10.v12"}, {1700, "icon\\Ic02_11.v12"}, {1820, "icon\\Ic02_37.v12"},
    {1830, "icon\\Ic02_38.v12"}, {1840, "icon\\Ic02_39.v12"}, {1860, "icon\\Ic02_40.v12"},
    {1870, "icon\\Ic02_41.v12"}, {1880, "icon\\Ic02_42.v12"}, {1900, "icon\\Ic02_43.v12"},
    {1910, "icon\\Ic02_44.v12"}, {1920, "icon\\Ic02_45.v12"}, {2000, "icon\\Ic02_15.v12"},
    {2010, "icon\\Ic02_16.v12"}, {2100, "icon\\Ic02_19.v12"}, {2110, "icon\\Ic02_20.v12"},
    {2120, "icon\\Ic02_21.v12"}, {2130, "icon\\Ic02_22.v12"}, {2140, "icon\\Ic02_23.v12"},
    {2150, "icon\\Ic02_24.v12"}, {2160, "icon\\Ic02_25.v12"}, {2220, "icon\\Ic02_26.v12"},
    {2230, "icon\\Ic02_27.v12"}, {2240, "icon\\Ic02_28.v12"}, {2260, "icon\\Ic02_29.v12"},
    {2270, "icon\\Ic02_30.v12"}, {2280, "icon\\Ic02_31.v12"}, {2300, "icon\\Ic02_32.v12"},
    {2310, "icon\\Ic02_33.v12"}, {2400, "icon\\Ic02_34.v12"}, {2410, "icon\\Ic02_35.v12"},
    {152, "icon\\Ic02_18.v12"},  {1200, "icon\\Ic00_10.v12"}, {1210, "icon\\Ic00_11.v12"},
    {1220, "icon\\Ic00_12.v12"}, {1230, "icon\\Ic00_13.v12"}, {1240, "icon\\Ic00_14.v12"},
    {1270, "icon\\Ic00_31.v12"}, {1250, "icon\\Ic00_15.v12"}, {1290, "icon\\Ic00_36.v12"},
    {1300, "icon\\Ic00_35.v12"}, {1260, "icon\\Ic00_33.v12"}, {1280, "icon\\Ic00_23.v12"},
    {1420, "icon\\Ic00_19.v12"}, {1430, "icon\\Ic00_34.v12"}, {1500, "icon\\Ic00_21.v12"},
    {1510, "icon\\Ic00_22.v12"},
};

// Indexed by set - 1 and number - 1, so match number 41 is at [1][40].
std::uint8_t ShortcutEnableTable[2][60];

// Set 2 with k = 41 gives command 1200. A k of 0, a k past the end of the table (36 in the season
// set) or an unknown set gives null.
const ShortcutCatalogueEntry* Shortcut_CatalogueEntry(int set, int k) {
  if (set == 1 && k >= 1 && k <= SHORTCUT_SEASON_ENTRIES) return &ShortcutSeasonCatalogue[k - 1];
  if (set == 2 && k >= 1 && k <= SHORTCUT_MATCH_ENTRIES) return &ShortcutMatchCatalogue[k - 1];
  return nullptr;
}
