// The school screen of a new game's making (scene 2100): a prefecture is
// picked on the map of Japan, then one of its schools from the list on the
// left, or a new school is founded through the form (name, kind, boys' or
// co-educational). Next copies the chosen school into the own school record
// and counts a founded school in its prefecture.
#pragma once

#include "app/shell/button_set.h"
#include "data/school.h"
#include "screens/making/making_base.h"

constexpr char MAKING_SCHOOL_CLASS[] = "ZRN MAKING SCHOOL WINDOW";
constexpr int MAKING_SCHOOL_LIST_ID = 5000;
constexpr int MAKING_SCHOOL_FOUND_ID = 200;
constexpr int MAKING_SCHOOL_COMBO_ID = 4000;
constexpr int MAKING_SCHOOL_EDIT_ID = 3000;

// Modes: no prefecture yet, a prefecture, a school chosen, the new-school form.
enum MakingSchoolMode { MAKING_SCHOOL_NONE = 0, MAKING_SCHOOL_PREFECTURE, MAKING_SCHOOL_CHOSEN, MAKING_SCHOOL_FORM };

struct MakingSchoolState : MakingPageHead {
  ButtonSet map;      // the 51 entries of the prefecture map
  ButtonSet choices;  // boys' school, co-educational
  int prefecture = -1;
  int prefectureKind = -1;
  const SchoolRecord* chosen = nullptr;  // a database row or newSchool
  SchoolRecord newSchool{};
  int newSchoolFlag = 0;
  int choice = 1;  // 0 boys' school, 1 co-educational
  int choiceHover = -1;
  int mode = MAKING_SCHOOL_NONE;
  int pointed = -1;  // the prefecture under the pointer
  int nameMessage = 0;
  HFONT font = nullptr;
  HWND list = nullptr, next = nullptr, found = nullptr, ok = nullptr, cancel = nullptr;
  HWND combo = nullptr, edit = nullptr;
};

int MakingSchool_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingSchool_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingSchool_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Shows the one-line message that asks for a school name (a conversation
// line of the club's manager); its end comes back to owner as command 132.
void MakingSchool_ShowNameMessage(HWND owner);
