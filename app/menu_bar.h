// The menu bar's state as the frames see it: the menu-bar mode, the Window
// pop-up and the menu window's buttons.
//
// The menu bar itself (its buttons, pop-ups and items) is not built yet: the
// mode stays -1 and there is no Window pop-up, so the frames lay out no
// menu buttons and keep no Window-menu items.
#pragma once

#include "platform/win_types.h"

// The current menu-bar mode: 0 season, 1 and 2 match (batting, fielding),
// -1 none.
extern int MenuMode;
// Index of the Window pop-up in the current menu bar; 0 while none exists.
extern int WindowListPopup;

int Menu_GetMode();
// The function-key set in force: -1 when flag is non-zero; by MenuMode:
// 0 -> 0 (season); 1 or 2 -> 0 in tournament mode, else 4 (match); -1 -> -1.
int Menu_KeySetOfMode(int flag);
// Puts the menu-bar buttons back to their resting look.
void MenuWnd_ResetButtons();
// The buttons of the current mode, in order (none while there is no menu bar).
int MenuWnd_ButtonCount();
HWND MenuWnd_Button(int index);

// The Window pop-up's items: one per listed screen (nothing while there is
// no Window pop-up).
void MenuWnd_AddWindowItem(int command, const char* label);
