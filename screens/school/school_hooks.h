// What the school's report and pictures reach in the program around the
// screens: the closing zoom of the daily report and the closing of every
// screen before the game-over picture. Both live in the program's own
// library, so the program binds them here at start-up; unbound, the zoom
// fails (the report then sets the scene as the zoom's end would) and the
// closing does nothing.
#pragma once

#include "platform/win_types.h"

struct SchoolScreenHooks {
  // The zoom from the rectangle at (left, top) of width x height, in
  // parent's coordinates, toward (end_left, end_top); at its end the scene
  // moves on to the evening unless keep_scene. 0, or -1 when it did not
  // start.
  int (*zoom_open)(HWND parent, int left, int top, int end_left, int end_top, int width, int height,
                   int keep_scene) = nullptr;
  // Every open screen closes (the shortcut bar goes too).
  void (*close_all_screens)() = nullptr;
};
extern SchoolScreenHooks SchoolHooks;
