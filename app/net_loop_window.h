// The NetLoop window ("ZRN N_mode_loop WINDOW"): a hidden child of the main
// frame to which the conversations of the day, the day notices, the event
// plug-in scripts and the exit questions send their replies, and which
// starts and ends the internet mode (message 1044).
#pragma once

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

constexpr char NETLOOP_CLASS[] = "ZRN N_mode_loop WINDOW";
constexpr int NETLOOP_ID = 1002;
constexpr UINT NETLOOP_MSG_INTERNET_MODE = 1044;

int NetLoop_Register(HINSTANCE instance);  // 0, or -1
// Creates the window in parent and keeps it in holder->frame; 0, or -1.
int NetLoop_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK NetLoop_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Turns a reply (reply id or button in the low word, the answer or the
// reply id in the high word) into the next scene or the pending exit.
void NetLoop_OnCommand(HWND hwnd, WPARAM wparam);
// Starts (0, 2) or ends (1, 3) the internet mode.
void NetLoop_OnInternetMode(HWND hwnd, LPARAM mode);

// Today's day of the school year (April 1 = 0) plus the schedule's first-day
// offset: today's cell of the schedule.
int NetLoop_TodayCell();
