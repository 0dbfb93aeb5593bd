// The data change mode pop-up: over the top menu, after the data select
// loaded a slot, it asks whether the players or the club managers are to
// be changed and opens that screen on the slot.
#pragma once

#include "platform/win_types.h"

constexpr char DATCHGMODE_CLASS[] = "ZRN DATCHGMODE WINDOW";
constexpr int DATCHGMODE_FRAME_ID = 509;
constexpr int DATCHGMODE_CMD_PLAYERS = 273;
constexpr int DATCHGMODE_CMD_MANAGERS = 272;

int Datchgmode_Register();
// Opens the pop-up under parent for the loaded slot. 0, or -1 when it is
// open already or cannot be built.
int Datchgmode_Create(HWND parent, int slot);
// The open pop-up's frame and client, or null.
HWND Datchgmode_Frame();
HWND Datchgmode_Client();
LRESULT CALLBACK Datchgmode_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
