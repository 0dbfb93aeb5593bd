// The tournament table ("［ トーナメント表 ］"): the current bracket as a row
// of vertical name cards (prefecture mark, emblem, the name written
// top-down) under the bracket lines coloured by the results, with the runs
// of every played match and, on a season's tournament day, the
// tournament's title and edition. A bracket of more than 15 teams shows a
// window of it, moved by dragging over an overview strip (compact view) or
// by a scroll bar (full view). The tournament code redraws it after every
// simulated match (Tnmt_RefreshTable).
#pragma once

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/tournament/table_rules.h"

constexpr char TNMT_TABLE_CLASS[] = "ZRN TOURNAMENT WINDOW";
// The frame's control id in its parent, the table's in the frame.
constexpr int TNMT_TABLE_FRAME_ID = 95;
constexpr int TNMT_TABLE_CLIENT_ID = 96;
constexpr int TNMT_TABLE_SCREEN_INDEX = 49;
constexpr int TNMT_TABLE_WIDTH = 640;
constexpr int TNMT_TABLE_HEIGHT = 480;

enum TnmtPictureSlot : int {
  TNMT_PICT_BG = 0,  // frame 0 season, 1 the full view's lower panel, 2 tournament mode
  TNMT_PICT_BUTTON_COMPACT,
  TNMT_PICT_BUTTON_FULL,
  TNMT_PICT_FONT,
  TNMT_PICT_EDITION_DIGITS,
  TNMT_PICT_RUN_DIGITS,
  TNMT_PICT_PREFECTURES,
  TNMT_PICT_EMBLEM_A,
  TNMT_PICT_EMBLEM_B,
  TNMT_PICT_EMBLEM_C,
  TNMT_PICT_TITLES,
  TNMT_PICTURE_COUNT
};
extern const char* const TnmtTablePictureNames[TNMT_PICTURE_COUNT];

// The table's record, in its window's user data from creation to
// destruction.
struct TnmtTableState {
  SchoolRecord school_copy{};
  SchoolRecord* school = nullptr;
  DirectorRecord director_copy{};
  DirectorRecord* director = nullptr;
  DibSurface surface;  // one 640 x 480 page
  ImageView view{};
  Picture pictures[TNMT_PICTURE_COUNT];
  int mode = TNMT_VIEW_COMPACT;
  int hovered = -1;  // the view button under the pointer, -1 none
  int pressed = -1;
  HWND scroll = nullptr;  // the full view's scroll bar of a large bracket
  TnmtLayout layout{};
  int view_start = 0;
  int dragging = 0;
  int drag_origin_start = 0;
  int drag_origin_x = 0;
};

// Registers "ZRN TOURNAMENT WINDOW" and installs the table's redraw behind
// Tnmt_RefreshTable; 0, or -1.
int Tnmt_RegisterClass();
// Opens the table into holder over parent with copies of the records, or
// brings the open one forward. 0, or -1 when it could not be made.
int Tnmt_ShowTable(WindowHolder* holder, HWND parent, SchoolRecord* school, DirectorRecord* director);
// Replaces the table's copies (window: the table or its frame) and redraws.
void Tnmt_SetRecords(HWND window, DirectorRecord* director, SchoolRecord* school);
// The open table's window, null while none is open.
HWND Tnmt_TableWindow();

// Draws the table from the state and the current bracket into its page.
void Tnmt_DrawTable(TnmtTableState& s);
// Takes the layout of the current bracket; the view starts at the left end.
void Tnmt_ResetLayout(TnmtTableState& s);

LRESULT CALLBACK Tnmt_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
