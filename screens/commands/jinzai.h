// "［ 人材発掘 ］" (menu 1140): the director sends one of the club managers
// on a talent search (a student she finds goes on the recruiting list after
// six evenings) or to recruit one student of the list (that evening). Two
// large buttons choose the errand; the manager grid, then for recruiting
// the student grid, choose who. The manager's acceptance line ends the
// order: its reply writes the errand into her record, uses the day's
// command and closes the screen. The menu stays usable while it is open.
// The frame, the explanation and the closing are the command scaffold's
// (command_screen.h); the rules are in jinzai_rules.h.
#pragma once

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/jinzai_rules.h"

// The screen's pictures, in the order they are loaded.
enum JinzaiPicture : int {
  JINZAI_PICT_SEARCH_BUTTON = 0,  // "jinzai\JIN_IC0": frames 0 off, 1 normal, 2 hovered, 3 chosen
  JINZAI_PICT_RECRUIT_BUTTON,     // "jinzai\JIN_IC1"
  JINZAI_PICT_BACKGROUND,         // "jinzai\jin_bg"
  JINZAI_PICT_JIN_HGA,            // headings of a talent search: an idle manager
  JINZAI_PICT_JIN_HGB,            // scouting
  JINZAI_PICT_JIN_HGC,            // searching, or chosen
  JINZAI_PICT_JIN_HGD,            // choose a manager
  JINZAI_PICT_KAN_BG,             // headings of a recruiting order: the panel
  JINZAI_PICT_KAN_HGA,            // an idle manager
  JINZAI_PICT_KAN_HGB,            // scouting
  JINZAI_PICT_KAN_HGC,            // searching
  JINZAI_PICT_KAN_HGD,
  JINZAI_PICT_MANAGER_BACKDROP,  // "jinzai\kt_mng": behind the manager card
  JINZAI_PICT_KAN_HGE,           // choose a student
  JINZAI_PICTURES
};

constexpr int JINZAI_MANAGER_GRID = 100;
constexpr int JINZAI_STUDENT_GRID = 110;
constexpr int JINZAI_SHOW_STUDENTS = 10;  // posted, or the reply to a remark of a recruiting order
constexpr int JINZAI_BUTTON_SIZE = 192;
constexpr POINT JINZAI_SEARCH_AT{261, 8};
constexpr POINT JINZAI_RECRUIT_AT{261, 218};
constexpr POINT JINZAI_TAB_AT[2] = {{204, 194}, {260, 194}};
constexpr int JINZAI_TAB_WIDTH = 56, JINZAI_TAB_HEIGHT = 17;

// The screen's record, in its client window's user data.
struct JinzaiState : CommandScreenState {
  Picture pictures[JINZAI_PICTURES];
  PanelPictureSet managerPanel;
  PanelPictureSet playerPanel;
  ButtonSet commands;
  ButtonSet tabs;
  HWND managerGrid = nullptr;  // null while not shown
  HWND studentGrid = nullptr;
  PlayerRecord* players = nullptr;
  SchoolRecord* school = nullptr;
  ManagerRecord* managers = nullptr;  // the real six
  PlayerRecord* kounai = nullptr;     // the school's people
  ManagerRecord* chosenManager = nullptr;
  const PlayerRecord* chosenStudent = nullptr;
  JinzaiCommand command = JINZAI_NONE;
  int tab = 0;
  int hovered = -1;    // the command button under the pointer
  int listed = 0;      // students on the recruiting list when the screen was built
  int replyPhase = 0;  // 1 while the answer to a remark (or the screen's own post) is awaited
  int line = -1;       // the acceptance line shown
  ScriptEntry entries[2]{};
  char text[CONV_TEXT_SIZE]{};
  MessageCast cast{};
};

int Jinzai_Register();
// Opens the screen over the club's records, or shows the open one again. 0 / -1.
int Jinzai_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school,
                  ManagerRecord* managers);
LRESULT CALLBACK Jinzai_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Jinzai_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
JinzaiState* Jinzai_StateOf(HWND client);
