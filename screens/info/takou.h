// "［ 他校データ ］", the other-school data screen: what a club manager found
// out about the school she scouted. A header with the school's kind,
// region, prefecture, name, teacher and director; three tabbed pages (the
// manager's report with the team chart and the scouting level, the member
// counts, the season record and team totals); and a grid of the school's
// players. It only reads the report copies it was opened with; a new
// report is shown by closing it and opening it again. Menu 5181 brings a
// minimised one back.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/info/takou_rules.h"

constexpr char TAKOU_CLASS[] = "ZRN TAKOU WINDOW";
constexpr int TAKOU_FRAME_ID = 91;
constexpr int TAKOU_CONTENT_ID = 92;
constexpr int TAKOU_SCREEN_INDEX = 19;
constexpr int TAKOU_GRID_ID = 8000;
constexpr int TAKOU_PICTURE_SLOTS = 40;
constexpr int TAKOU_PICTURES = 10;

// The page's base point and the tabs' places.
constexpr int TAKOU_PAGE_X = 320;
constexpr int TAKOU_PAGE_Y = 32;
constexpr int TAKOU_TAB_X[TAKOU_TABS] = {321, 426, 531};
constexpr int TAKOU_TAB_WIDTH = 105;
constexpr int TAKOU_TAB_HEIGHT = 24;

struct TakouState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[TAKOU_PICTURE_SLOTS];
  int loaded = 0;  // 1 once all ten pictures are in
  ButtonSet tabs;
  int tab = 0;
  HWND grid = nullptr;
  // The records the screen shows, kept for its whole life.
  const SchoolRecord* school = nullptr;
  const PlayerRecord* players = nullptr;
  const ManagerRecord* manager = nullptr;
};

int Takou_Register();
// Opens the screen under parent on the report (school, its 50 players, the
// reporting manager); when it is open it is only shown, enabled and
// restored, with the report it shows. 0, or -1 when it could not be made.
int Takou_Create(WindowHolder* holder, HWND parent, const SchoolRecord* school, const PlayerRecord* players,
                 const ManagerRecord* manager);
LRESULT CALLBACK Takou_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The content functions. Takou_Build makes the page, the tabs, the Return
// button and the hidden grid, then loads the ten pictures (-1 at the first
// missing one: the screen keeps its Return button and draws nothing that
// needs a picture). Takou_DrawPage draws the header, the tab's page and
// the grid; -1 without a state or when the grid cannot be made.
int Takou_Build(HWND window);
void Takou_Destroy(HWND window);
void Takou_DrawWall(HWND window);
void Takou_DrawTabs(HWND window);
int Takou_DrawPage(HWND window, const ManagerRecord* manager, const SchoolRecord* school, const PlayerRecord* players,
                   const DirectorRecord* director);

// The director shown with a report: the DirectorIndex entry of the
// manager's target school number, or null when the number has none.
const DirectorRecord* Takou_Director(const ManagerRecord* manager);
TakouState* Takou_StateOf(HWND window);
