/*
 * Keeps the menu mode in a shared global and derives the function-key set from it; the button and
 * window-item calls do nothing.
 */
#include "app/menu_bar.h"

#include "data/game_state.h"

int MenuMode = -1;
int WindowListPopup = 0;

int Menu_GetMode() { return MenuMode; }

int Menu_KeySetOfMode(int flag) {
  // A non-zero flag overrides every mode.
  if (flag != 0) return -1;
  switch (MenuMode) {
    case 0:
      return 0;
    case 1:
    case 2:
      return System_PlayMode(Game_State().system) == PLAY_MODE_TOURNAMENT ? 0 : 4;
    default:
      return -1;
  }
}

void MenuWnd_ResetButtons() {}

int MenuWnd_ButtonCount() { return 0; }

HWND MenuWnd_Button(int) { return nullptr; }

void MenuWnd_AddWindowItem(int, const char*) {}
