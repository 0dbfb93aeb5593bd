// "［ 他校調査 ］" (menu 1150): the director sends one of the club managers
// to scout a school of the own prefecture. The manager grid chooses her;
// she asks which school, and the school grid (the prefecture's schools but
// the own one) chooses it. OK uses the day's command; her confirmation's
// reply commits the dispatch on the screen's copy of the six managers and
// copies it back. The evenings count her scouting days; after eight the
// report is readable for thirty days. The menu is locked while it is open.
// The frame, the explanation and the closing are the command scaffold's
// (command_screen.h); the rules are in chousa_rules.h.
#pragma once

#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/chousa_rules.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/conv.h"

// The screen's pictures, in the order they are loaded.
enum ChousaPicture : int {
  CHOUSA_PICT_GAUGE = 0,  // "chousa\ts_bg2": the frame of the level gauge
  CHOUSA_PICT_MARKS,      // "chousa\ts_lv": mark i in frame i
  CHOUSA_PICT_PANEL,      // "chousa\tc_bg"
  CHOUSA_PICT_IDLE,       // "chousa\tc_hga": an idle manager
  CHOUSA_PICT_SCOUTING,   // "chousa\tc_hgb": a scouting manager, or a chosen school
  CHOUSA_PICT_SEARCHING,  // "chousa\tc_hgc": a manager on talent search
  CHOUSA_PICT_LIST_A,     // "pvlist\PfScSe03", loaded with them
  CHOUSA_PICT_LIST_B,     // "pvlist\PfScSe06"
  CHOUSA_PICTURES
};

constexpr int CHOUSA_MANAGER_GRID = 100;
constexpr int CHOUSA_SCHOOL_GRID = 200;
constexpr int CHOUSA_ASKED = 10;       // the manager's question was answered
constexpr int CHOUSA_CONFIRMED = 102;  // her confirmation ended: commit
constexpr POINT CHOUSA_PANEL_AT{204, 12};
constexpr POINT CHOUSA_GAUGE_AT{147, 55};  // within the panel
constexpr POINT CHOUSA_MARK_AT{151, 59};   // mark i 16 i further right
constexpr POINT CHOUSA_ROW_AT{140, 10};
constexpr POINT CHOUSA_CARD_AT{222, 251};

struct ChousaState : CommandScreenState {
  Picture pictures[CHOUSA_PICTURES];
  PanelPictureSet managerPanel;
  HWND managerGrid = nullptr;
  HWND schoolGrid = nullptr;
  SchoolRecord* school = nullptr;
  ManagerRecord managerCopy[SCHOOL_MANAGERS]{};
  ManagerRecord* managers = nullptr;          // the real six
  ManagerRecord* chosenManager = nullptr;     // in managerCopy
  ManagerRecord* displacedManager = nullptr;  // in managerCopy
  SchoolDatabase* db = nullptr;
  SchoolRecord* chosenSchool = nullptr;  // in the master table
  PrefectureTable* prefectures = nullptr;
  int schoolNumbers[SCHOOLS_PER_PREFECTURE]{};  // the grid's rows
  int schoolCount = 0;
  int question = -1;  // the question line asked
  ScriptEntry entries[2]{};
  char text[CONV_TEXT_SIZE]{};
  MessageCast cast{};
};

int Chousa_Register();
// Opens the screen, or shows the open one again. 0 / -1.
int Chousa_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, ManagerRecord* managers, SchoolDatabase* db,
                  PrefectureTable* prefectures);
LRESULT CALLBACK Chousa_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Chousa_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
ChousaState* Chousa_StateOf(HWND client);
// After a dispatch: the menu bar is drawn again (a message box when that fails).
void ChousaAddMenu(int manager, const char* cp932_name);
// The scouting panel of a manager at the panel's place of the page: by her
// errand, or for the chosen school; scout, when given, shows her level.
void Chousa_DrawTargetPanel(ChousaState& s, const ManagerRecord& manager, const ManagerRecord* scout);
