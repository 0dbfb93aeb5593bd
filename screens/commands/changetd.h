// "［ 投打転向 ］" (menu 1120): the director starts a change of one player's
// pitching or batting form, or stops one that runs. The list on the left
// shows the club's players; the right side offers the three actions
// (batting change, pitching change, stop), then the four forms of the kind
// (the player's current form cannot be chosen) or the two running changes
// to stop, above the player's batting or pitching card. OK starts the
// change and the director proposes it in a two-line conversation, or stops
// the change with a word from the club manager; the reply closes the
// screen. The screen works on the real records and locks the menu while it
// is open. The frame, the explanation, the day's command and the closing
// are the command scaffold's (command_screen.h); the rules are in
// changetd_rules.h.
#pragma once

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/changetd_rules.h"
#include "screens/commands/command_screen.h"

enum ChangetdPicture : int {
  CHANGETD_PICT_WALL = 0,    // "changetd\TH_WALL"
  CHANGETD_PICT_ACTIONS,     // "changetd\TH_IC1": frame state + 4 x action
  CHANGETD_PICT_BATTING,     // "changetd\TH_IC2": frame state + 4 x form
  CHANGETD_PICT_PITCHING,    // "changetd\TH_IC3"
  CHANGETD_PICT_DIRECTOR,    // "changetd\TH_KN": 0 pitching, 1 batting
  CHANGETD_PICT_CARD,        // "meeting\CPWIN": the card pages
  CHANGETD_PICT_TABS,        // "meeting\CPTAG"
  CHANGETD_PICT_POSITION,    // "meeting\POSCHIP"
  CHANGETD_PICT_BAT_CHIP,    // "meeting\BTCHIP"
  CHANGETD_PICT_PITCH_CHIP,  // "meeting\PTCHIP"
  CHANGETD_PICTURES
};

// The mode: what the option sets offer.
enum ChangetdMode : int {
  CHANGETD_MODE_NONE = -1,  // the three actions
  CHANGETD_MODE_BATTING = 0,
  CHANGETD_MODE_PITCHING = 1,
  CHANGETD_MODE_STOP = 2,
};

// Commands the screen posts to itself: a change of that kind already runs.
constexpr int CHANGETD_BATTING_RUNS = 8010;
constexpr int CHANGETD_PITCHING_RUNS = 8020;
constexpr int CHANGETD_LIST = 8000;

// The icons' places: option set k's entries, all at y 53, 80 x 100.
constexpr int CHANGETD_OPTION_Y = 53;
constexpr int CHANGETD_ICON_WIDTH = 80;
constexpr int CHANGETD_ICON_HEIGHT = 100;

// The screen's record, in its client window's user data.
struct ChangetdState : CommandScreenState {
  Picture pictures[CHANGETD_PICTURES];
  ButtonSet options[4];  // actions, batting forms, pitching forms, changes to stop
  ButtonSet tabs;        // batter card, pitcher card
  // choice[0] the mode, then the chosen batting form, pitching form and
  // change to stop (0 batting, 1 pitching); -1 none.
  int choice[4] = {-1, -1, -1, -1};
  int tab = 0;
  int hovered[4] = {-1, -1, -1, -1};
  int selected = -1;  // player index, or -1
  int speaker = -1;   // the speaking club manager, or -1 (the navigator)
  int done = 0;       // 1 once OK has acted: the next reply closes
  HWND list = nullptr;
  ScriptEntry entries[CONV_MAX_LINES + 1]{};  // every one bound to its text buffer
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE]{};
  ConvCast cast{};
};

int Changetd_Register();
// Opens the screen over the club's records, or shows the open one again.
// 0 / -1.
int Changetd_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Changetd_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Changetd_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
ChangetdState* Changetd_StateOf(HWND client);

// The mode of the open screen's record (the choices array's first entry).
inline int Changetd_Mode(const ChangetdState& s) { return s.choice[0]; }

// The places of the option icons: set (0..3), entry; false outside.
bool Changetd_OptionPlace(int set, int entry, int* x, int* y);
