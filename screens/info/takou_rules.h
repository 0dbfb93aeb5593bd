// The scouting reports' rules, without windows: what a club manager's row
// of the report selection shows and whether it can be chosen, the master
// school of a target (only a valid pair), the data screen's grid (its
// columns per tab and the players it lists), the members page's counts
// and the texts of the record page.
#pragma once

#include <cstdint>

#include "data/records.h"

// The report selection's rows: one per club manager, six in all.
constexpr int SELTAKOU_ROWS = 6;
// Days done of a finished scouting.
constexpr int SELTAKOU_DAYS_DONE = 8;

// What a row shows.
enum SeltakouRowKind : int {
  SELTAKOU_ROW_EMPTY = 0,     // no manager: the plate only
  SELTAKOU_ROW_NAME = 1,      // no target: the manager's name
  SELTAKOU_ROW_SCOUTING = 2,  // a scouting still running: "調査中"
  SELTAKOU_ROW_SCHOOL = 3,    // a finished report: emblem, region and school
};

// The master school of the manager's target (+51 prefecture, +52 school),
// or null when she has none or the pair lies outside the prefecture's
// schools (prefecture below 49, school below the prefecture's count).
const SchoolRecord* Seltakou_Target(const SchoolDatabase& db, const PrefectureTable& prefectures,
                                    const ManagerRecord& manager);

// The kind of row `row` for the club's manager_count managers (the row's
// manager is managers[row]). A target that names no school of the table
// shows the manager's name.
SeltakouRowKind Seltakou_RowKind(const SchoolDatabase& db, const PrefectureTable& prefectures,
                                 const ManagerRecord* managers, int manager_count, int row);
// A row can be chosen when it shows a finished report.
bool Seltakou_Selectable(const SchoolDatabase& db, const PrefectureTable& prefectures, const ManagerRecord* managers,
                         int manager_count, int row);

// The school file of a report: "C%02d%03d.ZRD" of the target pair, into
// out (at least 16 bytes).
void Seltakou_FileName(const ManagerRecord& manager, char* out);

// The data screen's tabs and their grids.
constexpr int TAKOU_TABS = 3;
constexpr int TAKOU_GRID_COLUMNS_NARROW = 5;
constexpr int TAKOU_GRID_COLUMNS_WIDE = 37;
struct TakouGridShape {
  int columns;
  int width;  // 0: the client's width
  int height;
};
// Tab 1 (members): 37 columns over the full width, 260 high; tabs 0 and 2
// (and anything else): 5 columns, 320 x 240.
TakouGridShape Takou_GridShape(int tab);
// The grid's first n column ids through the player list's item-to-column
// map (display items 0 .. n - 1); out has room for n. Returns n (at most
// the 68 items).
int Takou_GridColumns(int n, int* out);
// The report's players the grid lists: index 0 .. (+72 + +73 + +74) - 1,
// at most 50, whose +78 is 0, in order into out (room for 50). Returns
// how many.
int Takou_ListedPlayers(const SchoolRecord& school, const PlayerRecord* players, int* out);

// The members page: third-, second- and first-year counts (+74, +73, +72),
// the third-years drawn as 0 when the report's own first player has +78
// set (third-years come first; set means they have left), and their sum.
struct TakouMembers {
  int third, second, first, total, managers;
};
TakouMembers Takou_Members(const SchoolRecord& school, const PlayerRecord* players);

// The record page's two texts: a batting figure in thousandths ("1.00" for
// 1000, ".000" for 0, else ".%03u" of the value mod 1000) and an earned
// run figure in hundredths ("%u.%02u"); out holds at least 16 bytes.
void Takou_AverageText(std::uint32_t thousandths, char* out);
void Takou_EraText(std::uint32_t hundredths, char* out);
