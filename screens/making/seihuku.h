// The school wear screen of a new game's making (scene 2500): the design of
// the students' everyday school wear, one of 30, shown 15 to a page. A boys'
// school sees the boys-only pictures of each design. Next stores the choice
// in the system record's uniform word, where the portraits take it as the
// default clothes of boy and girl students.
#pragma once

#include "app/shell/button_set.h"
#include "data/system.h"
#include "screens/making/making_base.h"

constexpr char MAKING_SEIHUKU_CLASS[] = "ZRN MAKING SEIHUKU WINDOW";
constexpr int MAKING_SEIHUKU_PAGE_BACK = 270;
constexpr int MAKING_SEIHUKU_PAGE_ON = 271;

constexpr int SEIHUKU_DESIGNS = 30;
constexpr int SEIHUKU_CELLS = 15;  // designs on one page
constexpr int SEIHUKU_CELL_WIDTH = 100;
constexpr int SEIHUKU_CELL_HEIGHT = 134;
// The girls' design of a boys' school: none.
constexpr int SEIHUKU_NO_DESIGN = 63;

// ---- The rules, as plain functions -------------------------------------------------

// The top-left corner of a cell: five to a row, rows at y 4, 142 and 280.
POINT MakingSeihuku_CellAt(int cell);
// The design a cell shows on a page.
int MakingSeihuku_DesignOf(int page, int cell);
// The cell of a design on a page, or -1 when the design is on another page
// (or is no design at all).
int MakingSeihuku_CellOf(int page, int design);
// The picture frame of a design's thumbnail and name plate: the design, or
// the boys-only picture 30 further on at a boys' school.
int MakingSeihuku_Frame(int design, bool boys_school);
// The page after turning by step (-1 back, +1 on) among design_count /
// 15 pages; turning wraps both ways.
int MakingSeihuku_TurnPage(int page, int step, int design_count);
// Stores the chosen design in the system record's uniform word: bits 0-5
// the boys' design, bits 6-11 the girls' (none at a boys' school); every
// other bit of the record stays as it was.
void MakingSeihuku_StoreDesign(SystemRecord& system, int chosen, bool boys_school);

// ---- The screen --------------------------------------------------------------------

struct SeihukuState : MakingPageHead {
  ButtonSet cells;  // the 15 cells of a page; command = cell
  int page = 0;
  int chosen = 0;
  int hover = -1;  // the design under the mouse
  int designCount = SEIHUKU_DESIGNS;
  bool boysSchool = false;
};

int MakingSeihuku_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingSeihuku_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingSeihuku_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
