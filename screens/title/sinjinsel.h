// The new-member selection screen: the five places of a loaded slot's
// created members, a stored member by name; pressing a place opens the
// creation screen (screens/title/makesin.h) on it.
#pragma once

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char SINJINSEL_CLASS[] = "ZRN SINJINSEL WINDOW";
constexpr int SINJINSEL_FRAME_ID = 0x1FF;
constexpr int SINJINSEL_CLIENT_ID = 0x200;
constexpr int SINJINSEL_PLACE_X = 13;
constexpr int SINJINSEL_PLACE_Y = 20;  // + 40 x place
constexpr int SINJINSEL_PLACE_STEP = 40;

struct SinjinselState {
  DibSurface surface;
  ImageView view{};
  Picture stored, empty;  // "SINJIN_SEL0", "SINJIN_SEL1"
  ButtonSet places;
  HWND cancel = nullptr;
  int hover = -1;
  int pressed = -1;
  int slot = 0;
};

// The holder of the open selection screen.
extern WindowHolder SinjinselHandles;

int Sinjinsel_Register();
// Opens the screen under parent (the BASE window) for the loaded slot. 0,
// or -1 when it is open already or cannot be made.
int Sinjinsel_Create(HWND parent, int slot);
SinjinselState* Sinjinsel_StateOf(HWND client);
LRESULT CALLBACK Sinjinsel_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
