// "［ キャプテン指名 ］" (menu 1100): the director names the club's captain.
// The list on the left shows the players who can be named, with the captain
// in office marked; the right shows the name of the chosen player (or of
// the captain in office) and the card of the player under the pointer, with
// two pages. OK with the captain in office closes without a change; with
// another player he says a few words and, at the end of the scene, the
// captain's badge passes to him and every player's motivation moves by how
// he compares with the old captain and the others (captain_rules.h). The
// screen edits a working copy and commits only the bytes it changed. The
// frame, the explanation, the day's command and the closing are the
// command scaffold's (command_screen.h).
#pragma once

#include <memory>

#include "app/shell/panels.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "screens/commands/captain_rules.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/conv.h"

constexpr int CAPTAIN_PANEL_X = 204;
constexpr int CAPTAIN_PANEL_Y = 194;
constexpr int CAPTAIN_TAB_WIDTH = 56;
constexpr int CAPTAIN_TAB_HEIGHT = 17;
constexpr int CAPTAIN_STRIP_X = 341;
constexpr int CAPTAIN_STRIP_Y = 22;

// The screen's record, in its client window's user data.
struct CaptainState : CommandScreenState {
  Picture background;  // "captain\Cp_bg"
  Picture nameArea;    // "captain\Cp_win1"
  PanelPictureSet panel;
  PlayerRecord* players = nullptr;  // the real 50
  SchoolRecord* school = nullptr;
  int count = 0;
  std::unique_ptr<PlayerRecord[]> copy;      // the working copy of all 50
  std::unique_ptr<PlayerRecord[]> original;  // the 50 as they were copied
  HWND list = nullptr;
  int currentCaptain = -1;  // the captain in office (copy index), or -1
  int selected = -1;        // chosen by click, or -1
  int hovered = -1;
  int oldCaptainIndex = -1;  // the listed captain in office, or -1
  int newCaptainIndex = -1;
  int page = 1;  // the card's page (0 or 1)
  int line = 0;  // the acceptance line drawn
  ScriptEntry entries[CONV_MAX_LINES + 1]{};
  char texts[CONV_MAX_LINES][CONV_TEXT_SIZE]{};
  MessageCast cast{};
};

int Captain_Register();
// Opens the screen over the real players and the school, or shows the open
// one again. 0 / -1.
int Captain_Create(WindowHolder* holder, HWND parent, PlayerRecord* players, SchoolRecord* school);
LRESULT CALLBACK Captain_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT Captain_OnCommand(HWND window, WPARAM wparam, LPARAM lparam);
CaptainState* Captain_StateOf(HWND client);
// The new captain's words (one of three, drawn) for the working copy's
// player new_captain, reply 200; the client is disabled until it. 0, or -1
// without a screen record.
int Captain_PlayAcceptance(HWND window, int new_captain);
