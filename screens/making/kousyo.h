// The emblem screen of a new game's making (scene 2200): the school emblem
// is layered from three parts, each picked from a scrolling row of small
// pictures, and the flag gets one of eight colours. The flag with the
// composed emblem and the school's name shows the result; Next stores the
// four choices in the own school record.
#pragma once

#include "app/shell/button_set.h"
#include "screens/making/making_base.h"
#include "screens/making/making_rules.h"

constexpr char MAKING_KOUSYO_CLASS[] = "ZRN MAKING KOUSYO WINDOW";
constexpr int MAKING_KOUSYO_BAR_ID = 1000;  // + row

struct KousyoRow {
  ButtonSet items;  // the visible items; command = item index
  int chosen = 0;
  int hover = -1;
  int first = 0;  // first visible value
  int count = 0;  // values offered
  HWND bar = nullptr;
};

struct MakingKousyoState : MakingPageHead {
  KousyoRow rows[KOUSYO_ROWS];
  HFONT font = nullptr;
};

int MakingKousyo_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingKousyo_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingKousyo_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
