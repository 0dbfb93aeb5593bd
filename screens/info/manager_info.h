// "［ マネージャー情報 ］": a card for each of the club's managers, two to
// a row. Menu command 1230; redrawn by the information refresh.
#pragma once

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "platform/win_types.h"

constexpr int MANAGER_INFO_FRAME_ID = 23;
constexpr int MANAGER_INFO_CONTENT_ID = 24;
constexpr int MANAGER_INFO_SCREEN_INDEX = 18;

extern WindowHolder* ManagerInfoHandles;

int ManagerInfo_Register();
// As KantokuInfo_Create, with the array of six ManagerRecords (as many are
// shown as the school has managers, SchoolRecord +75).
int ManagerInfo_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, ManagerRecord* managers, int refresh);
int ManagerInfo_Refresh();
LRESULT CALLBACK ManagerInfo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Where card i stands: x 32 for even i and 332 for odd, y (i / 2) x 140 + 4.
POINT ManagerInfo_CardPlace(int i);
