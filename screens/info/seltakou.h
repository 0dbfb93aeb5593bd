// "［ 他校戦力 ］", the scouting report selection (menu 1240): a small pop-up
// with one row plate per club manager, showing her name, "調査中" while her
// scouting runs, or the school of her finished report. Choosing a report
// reads the school's file into the report copies, opens the other-school
// data screen on it (closing an open one first) and closes the selection.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/info/takou_rules.h"

constexpr char SELTAKOU_CLASS[] = "ZRN SELTAKOU WINDOW";
constexpr int SELTAKOU_FRAME_ID = 537;
constexpr int SELTAKOU_CONTENT_ID = 538;
constexpr int SELTAKOU_SCREEN_INDEX = 56;
constexpr int SELTAKOU_PICTURES = 3;  // the row plate, the region marks, the emblems

// Where row i's plate stands.
constexpr int SELTAKOU_ROW_X = 20;
constexpr int SELTAKOU_ROW_Y = 10;
constexpr int SELTAKOU_ROW_STEP = 35;
constexpr int SELTAKOU_ROW_WIDTH = 144;
constexpr int SELTAKOU_ROW_HEIGHT = 20;

struct SeltakouState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[SELTAKOU_PICTURES];
  ButtonSet rows;
  int chosen = -1;
  int pointed = -1;
};

// The report copies: the school file of the report last chosen (school,
// director, six managers, 50 players). The data screen shows them.
extern SchoolRecord TakouReportSchool;
extern DirectorRecord TakouReportDirector;
extern ManagerRecord TakouReportManagers[6];
extern PlayerRecord TakouReportPlayers[50];

// Clears the report copies and reads the manager's target's school file
// from the game folder into them; an unreadable file leaves them empty.
// 0, or -1 when the file could not be read.
int Seltakou_ReadReport(const ManagerRecord& manager);

int Seltakou_Register();
// Opens the selection under parent, or brings the open one to the front.
// 0, or -1 when it could not be made (nothing is left open then).
int Seltakou_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Seltakou_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Draws the six rows from the game's managers onto the state's page.
void Seltakou_DrawRows(SeltakouState& s);
// The row under a client point, or -1.
int Seltakou_RowAt(const SeltakouState& s, POINT pt);
