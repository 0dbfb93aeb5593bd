// The school building screen of a new game's making (scene 2600): one of
// six school buildings. Next stores it in the own school record, from which
// the school map takes its background.
#pragma once

#include "app/shell/button_set.h"
#include "data/school.h"
#include "screens/making/making_base.h"

constexpr char MAKING_KOUSYA_CLASS[] = "ZRN MAKING KOUSYA WINDOW";
constexpr int KOUSYA_BUILDINGS = 6;
constexpr int KOUSYA_CELL_WIDTH = 160;
constexpr int KOUSYA_CELL_HEIGHT = 144;
// The byte of the school record that holds the building.
constexpr int SCHOOL_BUILDING_OFFSET = 58;

// The top-left corner of a building's cell: three to a row, rows at y 48
// and 232.
POINT MakingKousya_CellAt(int building);
// The building stored in a school record, and storing one.
int MakingKousya_Building(const SchoolRecord& school);
void MakingKousya_StoreBuilding(SchoolRecord& school, int building);

struct KousyaState : MakingPageHead {
  ButtonSet cells;  // the six buildings; command = building
  int chosen = 0;
  int hover = -1;
};

int MakingKousya_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingKousya_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingKousya_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
