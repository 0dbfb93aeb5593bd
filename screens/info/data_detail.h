// "［ 選手詳細情報 ］": one player at a time, the profile on the left and one
// of four pages on the right (pitching, batting and fielding, and two
// pages of season figures), with Next and Back through the caller's browse
// list. The player list opens it on the clicked row in its own order; the
// match screen's windows on the one player they show. Redrawn by the
// information refresh; menu command 5010 brings it back.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"
#include "screens/info/player_rules.h"

constexpr char DATA_DETAIL_CLASS[] = "ZRN DATA DETAIL WINDOW";
constexpr int DATA_DETAIL_FRAME_ID = 31;
constexpr int DATA_DETAIL_CONTENT_ID = 32;
constexpr int DATA_DETAIL_SCREEN_INDEX = 37;
constexpr int DATA_DETAIL_PAGE_WIDTH = 636;
constexpr int DATA_DETAIL_PAGE_HEIGHT = 455;
// The screen's fourteen pictures and the two shared marks it draws.
constexpr int DATA_DETAIL_PICTURES = 16;
constexpr int DATA_DETAIL_TEAM = 50;

struct DataDetailState {
  PlayerRecord current{};                 // the player shown
  const PlayerRecord* players = nullptr;  // the caller's array while it is the own club's
  PlayerRecord copy[DATA_DETAIL_TEAM]{};  // any other array, copied at the opening
  int playerCount = 0;
  ButtonSet tabs;
  int page = 0;
  Picture pictures[DATA_DETAIL_PICTURES];
  DibSurface surface;
  ImageView view{};
  int position = 0;
  int count = 0;
  std::uint8_t list[DETAIL_LIST]{};
};

// The screen's own handle pair (the holder the program closes with the
// session).
WindowHolder* DataDetail_Handles();

int DataDetail_Register();
// Three ways in:
//  - holder, players and list null, start 0: redraw the open screen from
//    its array (kind 0 also restores it; kind 255 is the refresh);
//  - holder naming the open screen: take the new list (entries of 255 and
//    entries not below player_count skipped), show the player at the
//    start position, set the caption from the kind;
//  - otherwise open the screen.
// 0, or -1 when nothing is open or the list names no player.
int DataDetail_Create(WindowHolder* holder, HWND parent, const PlayerRecord* players, int player_count,
                      const std::uint8_t* list, int start, int kind);
// The information refresh: the open screen re-reads its player. 0.
int DataDetail_Refresh();
LRESULT CALLBACK DataDetail_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Drawing, for the screen and its tests: the profile of the current player
// and the page (0..3) onto the state's page.
void DataDetail_DrawProfile(DataDetailState& s);
void DataDetail_DrawPage(DataDetailState& s, int page);
