// The director screen of a new game's making (scene 2700), the last of the
// chain: the director's name, birthday, position, pitching and batting
// forms and job, his face from six parts, his level and the points spread
// over seven abilities. Next asks for confirmation; its OK builds the new
// game (screens/making/new_game.h), closes the making frame and starts the
// season.
#pragma once

#include <cstdint>

#include "screens/making/kantoku_rules.h"
#include "screens/making/making_base.h"

constexpr char MAKING_KANTOKU_CLASS[] = "ZRN MAKING KANTOKU WINDOW";

// Control ids of the screen.
constexpr int MAKING_KANTOKU_FAMILY_ID = 3100;
constexpr int MAKING_KANTOKU_GIVEN_ID = 3101;
constexpr int MAKING_KANTOKU_LIST_ID = 4100;  // + KantokuList
constexpr int MAKING_KANTOKU_DOWN_ID = 232;   // + value
constexpr int MAKING_KANTOKU_UP_ID = 246;     // + value
constexpr int MAKING_KANTOKU_REROLL_ID = 260;

constexpr int MAKING_KANTOKU_PICTURES = 16;
static_assert(MAKING_KANTOKU_PICTURES <= MAKING_PICTURE_SLOTS);

struct KantokuState : MakingPageHead {
  KantokuValues values;
  // The last roll of the abilities; used once `rolled` is set.
  std::int32_t roll[kDirectorValues] = {};
  bool rolled = false;
  int choices[KANTOKU_LISTS] = {};  // the selected row of each list
  HFONT font = nullptr;
  HWND edits[2] = {};
  HWND lists[KANTOKU_LISTS] = {};
  HWND message = nullptr;  // the confirmation or the progress notice while open
  bool building = false;
};

int MakingKantoku_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingKantoku_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingKantoku_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
