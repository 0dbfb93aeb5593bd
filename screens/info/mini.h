// "［ ミニ詳細 ］": the small pop-up of one player of the own club on three
// pages (batting and fielding, pitching, practice menu); a click anywhere
// turns the page. The grid's right button, the match windows and the
// planning screens point it at a player; the player is always the own
// club's record of the given record's team index, so a caller may hand a
// copy. Menu command 5140 only brings it back.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char MINI_CLASS[] = "ZRN MINI WINDOW";
constexpr int MINI_FRAME_ID = 507;
constexpr int MINI_CONTENT_ID = 508;
constexpr int MINI_SCREEN_INDEX = 50;
constexpr int MINI_PICTURES = 5;

struct MiniState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[MINI_PICTURES];
  int loaded = 0;  // 1 once every picture of the last set-up loaded
  int page = 0;
  int index = 0;  // the player's team index
};

// The pop-up's own handle pair.
WindowHolder* Mini_Handles();

int Mini_Register();
// Opens the pop-up on the player or, when it is open, brings it back and
// shows the player (keeping the page); without a player it only brings the
// open pop-up back. 0 or -1.
int Mini_Create(WindowHolder* holder, HWND parent, const PlayerRecord* player);
LRESULT CALLBACK Mini_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Draws the page (0..2) of the own player at the index onto the state's
// page.
void Mini_DrawPage(MiniState& s);
