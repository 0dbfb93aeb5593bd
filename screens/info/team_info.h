// "［ チーム情報 ］": the club as a whole. The left half shows the school,
// its people and its record; the right half one of five pages chosen by
// tabs: team totals with the radar chart of the team grades, the registered
// members on a field diagram, ten years of spring and of summer national
// results, and the equipment owned (a scroll bar past five items). Menu
// command 1220; redrawn by the information refresh. The rules are in
// team_info_rules.h.
#pragma once

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "platform/win_types.h"

constexpr int TEAM_INFO_FRAME_ID = 27;
constexpr int TEAM_INFO_CONTENT_ID = 28;
constexpr int TEAM_INFO_SCREEN_INDEX = 17;
constexpr int TEAM_INFO_SCROLL_BAR_ID = 1000;
constexpr char TEAM_INFO_CLASS[] = "ZRN TEAM INFO WINDOW";

// The handle pair of the open screen; null while it is closed.
extern WindowHolder* TeamInfoHandles;

int TeamInfo_Register();
// Opens the screen (refresh 0) or, when it is open, re-reads the records,
// rebuilds the equipment list and redraws it (refresh 1: without restoring
// or activating it). Opening it anew first sums the own team totals and
// rates the registered members into the team grades. 0 or -1.
int TeamInfo_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, DirectorRecord* director,
                    PlayerRecord* players, ManagerRecord* managers, int refresh);
// Redraws the open screen from the game's records; nothing when closed. 0.
int TeamInfo_Refresh();
LRESULT CALLBACK TeamInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// What the open screen shows, for tests: the page, the first equipment row,
// the item count and the scroll bar (null without one). False when closed.
struct TeamInfoView {
  int page;
  int first_row;
  int item_count;
  HWND scroll_bar;
};
bool TeamInfo_Current(TeamInfoView* out);
