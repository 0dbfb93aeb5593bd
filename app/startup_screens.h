// Two early screens whose classes are registered at start-up although
// nothing opens them: a green title stand-in that leads to the top menu
// when clicked away, and an empty top menu that leads to school creation.
#pragma once

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

int DammyChild_Register();
// The frame "タイトルウィンドウ（仮）" (640 x 480, centred in the BASE window)
// with its green client. 0, or -1.
int DammyChild_Create(WindowHolder* holder);
LRESULT CALLBACK DammyChild_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

int MainMenu_Register();
// The frame "トップメニュー" (642 x 497, centred in the parent) with its
// empty client; *out_window receives the frame. 0, or -1.
int MainMenu_Create(HWND* out_window, HWND parent);
LRESULT CALLBACK MainMenu_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
