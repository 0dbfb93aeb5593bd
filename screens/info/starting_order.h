// "［ オーダー ］": the starting order before a match. Two lists, the nine
// starters (batting place, name, year, batting style, position) and the
// bench; clicking a name and then another batting place or bench player
// exchanges them, clicking two position cells exchanges positions only. The
// bench manager comments on the player under the pointer, the two player
// cards show the player under the pointer and the one picked, and OK writes
// the order into the school record. The scene sequencer opens it before a
// match; however it closes, the match starts next.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/panels.h"
#include "app/shell/pvlist.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/info/starting_order_rules.h"

constexpr char STARTING_MEMBER_CLASS[] = "ZRN STARTINGMEMBER WINDOW";
constexpr int STARTING_MEMBER_FRAME_ID = 21;
constexpr int STARTING_MEMBER_CLIENT_ID = 22;
constexpr int STARTING_MEMBER_STARTERS_ID = 100;
constexpr int STARTING_MEMBER_BENCH_ID = 101;
constexpr int STARTING_MEMBER_PAGE_WIDTH = 684;
constexpr int STARTING_MEMBER_PAGE_HEIGHT = 520;
constexpr int STARTING_MEMBER_EXPLANATION = 50;  // notice code

enum StartingMemberCommand : int {
  STARTING_MEMBER_CMD_HELP = 114,
  STARTING_MEMBER_CMD_NOTICE_GONE = 120,
  STARTING_MEMBER_CMD_OK = 132,
};

// The record of the open screen, in its window's user data.
struct StartingMemberState {
  WindowHolder* holder = nullptr;
  SchoolRecord* school = nullptr;
  PlayerRecord* team = nullptr;       // 50
  ManagerRecord* managers = nullptr;  // 6
  StartingLineup lineup;
  ButtonSet tabs[2];
  int tabsMade[2] = {};
  HWND ok = nullptr;
  Picture background;  // "stamen\Order_BG"
  Picture panelBack;   // "stamen\SMBG_01"
  Picture headings;    // "stamen\SmMN"
  Picture faces;       // "message\bg0": the manager's expressions
  PanelPictureSet cards;
  DibSurface surface;
  ImageView view{};
  HWND starters = nullptr;
  HWND bench = nullptr;
  int manager = -1;
  StartingPick pick;
  int hovered[2] = {-1, -1};
  PvlistState saved{};  // the starters list's marking before the last change
  int savedValid = 0;
  HWND notice = nullptr;
  StartingRanking batting{};
  StartingRanking running{};
};

int StartingMember_Register();
// Opens the screen in holder under parent over the school's records; with
// the screen open (a child of parent with the frame's id) it only brings it
// to the front. With the records null nothing is opened. 0 or -1.
int StartingMember_Create(WindowHolder* holder, HWND parent, SchoolRecord* school, PlayerRecord* players,
                          ManagerRecord* managers);
LRESULT CALLBACK StartingMember_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
StartingMemberState* StartingMember_StateOf(HWND client);
// The advice draws from the C library's rand unless a test sets another
// draw (null puts rand back).
void StartingMember_SetAdviceDraw(int (*draw)());
