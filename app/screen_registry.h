// The screen registry: one row per screen, with the screen's id (its
// command id, or the sequencer's own id, app/shell/screen_ids.h), the
// holder it is opened into and the holder whose frame is its parent, the
// menu modes whose command opens it, its window class and its opener. The
// command dispatcher, the scene sequencer and the screen host open screens
// only through it, so a new screen is one row here. Openers that tests
// replace go through the call table (app/scene_calls.h).
#pragma once

#include <span>

#include "app/shell/screen_holders.h"
#include "app/shell/screen_ids.h"
#include "data/menu_commands.h"
#include "platform/win_types.h"

// Opens the screen into holder (null for a screen without one) under
// parent; arg is what the opener of the screen reads (a picture's kind, a
// movie's number; 0 from a menu command). 0, or -1 when it did not open.
using ScreenOpener = int (*)(WindowHolder* holder, HWND parent, int arg);

// The menu modes (Menu_GetMode) in which the screen's command opens it.
constexpr unsigned SCREEN_IN_SEASON = 1u << 0;    // mode 0
constexpr unsigned SCREEN_IN_BATTING = 1u << 1;   // mode 1
constexpr unsigned SCREEN_IN_FIELDING = 1u << 2;  // mode 2
constexpr unsigned SCREEN_IN_MATCH = SCREEN_IN_BATTING | SCREEN_IN_FIELDING;
// Every mode, and no menu at all.
constexpr unsigned SCREEN_IN_ANY_MODE = SCREEN_IN_SEASON | SCREEN_IN_MATCH;
// No command opens it: only the scene sequencer does.
constexpr unsigned SCREEN_BY_SEQUENCER = 0;

struct ScreenRegistryRow {
  ScreenId screen;
  ScreenHolderId holder;  // HOLDER_NONE: the screen keeps its own handle
  ScreenHolderId inside;  // HOLDER_NONE: under the BASE window; else that holder's frame
  unsigned menu_modes;
  const char* class_name;  // the client window's class; null for a bare frame
  // Registers the class at its place in the start-up's registration order;
  // null while the screen is not built (the class is a stand-in then).
  int (*register_class)();
  ScreenOpener open;
};

std::span<const ScreenRegistryRow> Screen_Registry();
// The row of a screen; null when no row has that id.
const ScreenRegistryRow* Screen_Find(ScreenId screen);
// The first row of a window class; null when no row has it.
const ScreenRegistryRow* Screen_FindClass(const char* class_name);
// The screen's holder; null for a screen without one or without a row.
WindowHolder* Screen_Holder(ScreenId screen);
// Opens the screen into its holder under its parent (the BASE window or
// the frame of the holder it opens inside), passing arg to its opener; -1
// without a row.
int Screen_Open(ScreenId screen, int arg = 0);
