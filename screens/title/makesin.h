// The new-member creation screen: the member of one place of a loaded
// slot, his name and readings, forms, position and when he began, face,
// height and weight, and the roulette of six grades his abilities are
// rolled from. OK rolls and stores him in the place and saves the slot.
#pragma once

#include "app/shell/shell_globals.h"
#include "data/new_member.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char MAKESIN_CLASS[] = "ZRN MAKESIN WINDOW";
constexpr int MAKESIN_FRAME_ID = 501;
constexpr int MAKESIN_CLIENT_ID = 502;
constexpr int MAKESIN_UP_ID = 500;    // + part
constexpr int MAKESIN_DOWN_ID = 510;  // + part
constexpr int MAKESIN_FAMILY_ID = 520;
constexpr int MAKESIN_GIVEN_ID = 521;
constexpr int MAKESIN_FAMILY_READING_ID = 522;
constexpr int MAKESIN_GIVEN_READING_ID = 523;
constexpr int MAKESIN_PITCHING_ID = 530;
constexpr int MAKESIN_BATTING_ID = 531;
constexpr int MAKESIN_STARTED_ID = 532;
constexpr int MAKESIN_POSITION_ID = 533;
constexpr int MAKESIN_SEARCH_ID = 540;
constexpr int MAKESIN_START_ID = 550;
constexpr int MAKESIN_STOP_ID = 560;
constexpr int MAKESIN_TIMER = 1;
constexpr int MAKESIN_TICK_MS = 100;
constexpr int MAKESIN_PARTS = 8;

struct MakesinScreenState {
  MakesinState core;
  DibSurface surface;
  ImageView view{};
  Picture wall, letters, backdrop;
  HFONT font = nullptr;
  bool running = false;
  bool message = false;
  int slot = 0;
  HWND edits[4] = {};  // family, given, family reading, given reading
  HWND lists[4] = {};  // pitching form, batting form, started at, position
  HWND up[MAKESIN_PARTS] = {};
  HWND down[MAKESIN_PARTS] = {};
  HWND search = nullptr, start = nullptr, stop = nullptr;
};

// The holder of the open creation screen.
extern WindowHolder MakesinHandles;

int Makesin_Register();
// Opens the screen on place 0..4 of the loaded slot under parent (the BASE
// window), or shows, enables and raises the open one. 0, or -1.
int Makesin_Create(WindowHolder* holder, HWND parent, int slot, int place);
MakesinScreenState* Makesin_StateOf(HWND client);
LRESULT CALLBACK Makesin_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
