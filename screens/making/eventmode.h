// The first screen of a new game's making (scene 8300): whether the new
// game has calendar events. Each of the two choices goes on at once to the
// school screen; Back puts the whole system record back as it was when the
// screen opened, closes the making frame and returns to the top menu.
#pragma once

#include "screens/making/making_base.h"

constexpr char MAKING_EVENTMODE_CLASS[] = "ZRN MAKING EVENTMODE WINDOW";
constexpr int MAKING_CMD_EVENTS_ON = 510;
constexpr int MAKING_CMD_EVENTS_OFF = 520;

struct MakingEventModeState : MakingPageHead {};

int MakingEventMode_Register();
// Opens the screen in the making frame (0), or -1 without a state record.
int MakingEventMode_Create(WindowHolder* handles, HWND frame);
LRESULT CALLBACK MakingEventMode_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
