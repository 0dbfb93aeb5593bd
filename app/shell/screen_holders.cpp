/*
 * Holds the screens' window handles, closes the open ones in one walk and empties a slot when its
 * client closes.
 */
#include "app/shell/screen_holders.h"

#include "app/shell/frame.h"
#include "platform/win_user.h"

WindowHolder ScreenHolders[SCREEN_HOLDER_COUNT];
WindowHolder NetLoopHolder;

HWND Scene_BaseWindow() { return WindowHolderBlock[1].frame; }

namespace {

int g_closing_walks = 0;  // walks under way (a screen's close may start another)

}  // namespace

void ScreenHolders_CloseAll() {
  ++g_closing_walks;
  for (int i = 0; i < SCREEN_HOLDER_COUNT; ++i) {
    if (i == HOLDER_SELECTDATA) continue;
    HWND frame = ScreenHolders[i].frame;
    if (frame && IsWindow(frame)) Frame_Close(frame);
  }
  // After a nested walk the count is still above zero, so the outer walk stays reported.
  --g_closing_walks;
}

bool Shell_IsClosingAllScreens() { return g_closing_walks > 0; }

// If the slot now holds another client, slot and caller's pointer stay unchanged.
void Holder_ForgetClosing(WindowHolder*& handles, HWND client) {
  if (!handles || handles->client != client) return;
  *handles = WindowHolder{};
  handles = nullptr;
}
