// The tournament mode selection ("［ トーナメントモード選択 ］"): a small
// frame over the title with the two ways into the tournament mode and
// Cancel. Either way opens the school selection (screens/title/toursel.h);
// Cancel goes back to the top menu.
#pragma once

#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char TOURNAMENTMODE_CLASS[] = "ZRN TOURNAMENTMODE WINDOW";
constexpr int TOURNAMENTMODE_FRAME_ID = 529;
constexpr int TOURNAMENTMODE_CLIENT_ID = 529;
constexpr int TOURNAMENTMODE_PAGE_WIDTH = 252;
constexpr int TOURNAMENTMODE_PAGE_HEIGHT = 140;
constexpr int TOURNAMENTMODE_CMD_FIRST = 500;   // "tournament\TMODE_SEL01"
constexpr int TOURNAMENTMODE_CMD_SECOND = 510;  // "tournament\TMODE_SEL02"

// The frame of the open selection; null when it is not open.
extern HWND TournamentmodeFrame;

struct TournamentmodeState {
  DibSurface surface;
  Picture picture;  // the version picture, read for its colours
  int value = 0;
};

int Tournamentmode_Register();
// Opens the selection over parent; -1 when it is open already or cannot
// be made.
int Tournamentmode_Create(HWND parent, int value);
LRESULT CALLBACK Tournamentmode_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
