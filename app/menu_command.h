// The command dispatcher: every command of the program (menu items,
// shortcut buttons, function keys, commands posted by the peer link or the
// message window) reaches the main frame as WM_COMMAND and is handled here.
#pragma once

#include "platform/win_types.h"

// Command ids handled here besides the screen table's.
constexpr int CMD_NEXT_DAY = 140;
constexpr int CMD_MESSENGER = 152;
// The other-school data screen's own id: its Window-menu entry brings the
// open screen back (the school song keeps 5180).
constexpr int CMD_OTHER_SCHOOL_DATA = 5181;
constexpr int CMD_SCHOOL_SONG = 5180;

// Handles the command in the low word of wparam by the menu mode in force:
// season commands (mode 0), batting orders (1), fielding orders (2), then
// the commands of every mode. Returns 0.
LRESULT Menu_Command(HWND window, WPARAM wparam, LPARAM lparam);
