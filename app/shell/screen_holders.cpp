#include "app/shell/screen_holders.h"

#include "app/shell/frame.h"
#include "platform/win_user.h"

WindowHolder ScreenHolders[SCREEN_HOLDER_COUNT];
WindowHolder NetLoopHolder;

HWND Scene_BaseWindow() { return WindowHolderBlock[1].frame; }

void ScreenHolders_CloseAll() {
  for (int i = 0; i < SCREEN_HOLDER_COUNT; ++i) {
    if (i == HOLDER_SELECTDATA) continue;
    HWND frame = ScreenHolders[i].frame;
    if (frame && IsWindow(frame)) Frame_Close(frame);
  }
}
