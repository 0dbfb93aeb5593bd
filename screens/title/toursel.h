// The school selection of the tournament mode ("［ トーナメント参加高校 ］"):
// 52 entry cells, each loaded with a tournament file the user picks in the
// open box ("Tnmt\*.tnt"), marked to take part with a left click and
// emptied with a right click. OK with at least four marked schools writes
// the entry table (t_mode.dat) and starts the tournament at scene 3299.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "data/tables.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char TOURSEL_CLASS[] = "ZRN TOURSEL WINDOW";
constexpr int TOURSEL_FRAME_ID = 531;
constexpr int TOURSEL_CLIENT_ID = 532;
constexpr int TOURSEL_PICTURES = 10;  // slots; nine are loaded
constexpr int TOURSEL_COLUMNS = 4;
constexpr int TOURSEL_ROWS = 13;
constexpr int TOURSEL_CELL_X[TOURSEL_COLUMNS] = {28, 172, 316, 460};
constexpr int TOURSEL_CELL_Y = 151;
constexpr int TOURSEL_CELL_STEP = 20;
constexpr int TOURSEL_CELL_WIDTH = 144;
constexpr int TOURSEL_CELL_HEIGHT = 20;
constexpr int TOURSEL_MIN_SCHOOLS = 4;
constexpr int TOURSEL_NOTICE = 37;

// The school of one entry as its tournament file holds it.
struct TmodeEntrant {
  SchoolRecord school;
  DirectorRecord director;
  ManagerRecord managers[6];
  PlayerRecord players[50];
};
// The TMODE_ENTRIES entries (3 MB, set aside on the first call).
TmodeEntrant* Tmode_Entrants();

// The frame of the open school selection; null when it is not open.
extern HWND TourselFrame;

struct TourselState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[TOURSEL_PICTURES];
  ButtonSet cells;
  int clicked = -1;
  int hovered = -1;
  int value = 0;  // which button of the mode selection opened it; changes nothing
  HWND notice = nullptr;  // the explanation window
};

// Cell e's top-left corner: column e / 13, row e % 13.
POINT Toursel_CellAt(int e);
// The look of cell e: 2 pressed (the clicked entry, or marked), 1 under the
// pointer, else 0.
int Toursel_CellLook(const TModeTable& table, int e, int clicked, int hovered);
int Toursel_MarkedCount(const TModeTable& table);

int Toursel_Register();
// Opens the school selection over parent (or brings the open one up); the
// frame goes into holder. 0, or -1.
int Toursel_Create(WindowHolder* holder, HWND parent, int value);
LRESULT CALLBACK Toursel_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
TourselState* Toursel_StateOf(HWND client);
// Reads entry e's file into its entrant slot, quietly; 0, or -1 when the
// file is missing or damaged.
int Toursel_LoadEntry(int e);
