// The command dispatcher: every command of the program (menu items,
// shortcut buttons, function keys, commands posted by the peer link or the
// message window) reaches the main frame as WM_COMMAND and is handled here.
#pragma once

#include "data/menu_commands.h"
#include "platform/win_types.h"

// Handles the command in the low word of wparam by the menu mode in force:
// the next day (mode 0), batting orders (1), fielding orders (2); then the
// screen the registry (app/screen_registry.h) has for the command in that
// mode, and the commands of every mode. Returns 0.
LRESULT Menu_Command(HWND window, WPARAM wparam, LPARAM lparam);

// Whether the user could give `command` to `target` now: to the main frame
// only through a menu item he can reach (its menu button enabled) and that
// is not greyed out; other windows take every command. The headless script
// asks it before a guarded command step.
bool Menu_CommandGivable(HWND target, int command);

// A press on a command the user cannot give now (a disabled or locked
// menu-bar button or shortcut icon, `control`): in the season, once the
// day's director command is used, a press on the director button or one of
// its icons has the club manager say why nothing opens. Any other press is
// passed over.
void Menu_PressRefused(HWND control);
