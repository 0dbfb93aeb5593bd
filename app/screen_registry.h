// The screen registry: one row per screen that a command opens, with the
// screen's id (its command id), the holder it is opened into, the menu
// modes whose command opens it, its window class and its opener. The
// command dispatcher and the screen host open screens only through it, so
// a new screen is one row here; a screen not built yet has its placeholder
// as the opener (through the call table, app/scene_calls.h), and building
// it replaces that one opener.
#pragma once

#include <span>

#include "app/shell/screen_holders.h"
#include "data/menu_commands.h"
#include "platform/win_types.h"

// Opens the screen into holder (null for a screen without one) under
// parent; 0, or -1 when it did not open.
using ScreenOpener = int (*)(WindowHolder* holder, HWND parent);

// The menu modes (Menu_GetMode) in which the screen's command opens it.
constexpr unsigned SCREEN_IN_SEASON = 1u << 0;    // mode 0
constexpr unsigned SCREEN_IN_BATTING = 1u << 1;   // mode 1
constexpr unsigned SCREEN_IN_FIELDING = 1u << 2;  // mode 2
constexpr unsigned SCREEN_IN_MATCH = SCREEN_IN_BATTING | SCREEN_IN_FIELDING;
// Every mode, and no menu at all.
constexpr unsigned SCREEN_IN_ANY_MODE = SCREEN_IN_SEASON | SCREEN_IN_MATCH;

struct ScreenRegistryRow {
  MenuCommandId screen;
  ScreenHolderId holder;  // HOLDER_NONE: the screen keeps its own handle
  unsigned menu_modes;
  const char* class_name;  // the client window's class
  // Registers the class at its place in the start-up's registration order;
  // null while the screen is not built (the class is a stand-in then).
  int (*register_class)();
  ScreenOpener open;
};

std::span<const ScreenRegistryRow> Screen_Registry();
// The row of a screen; null when no row has that id.
const ScreenRegistryRow* Screen_Find(int screen);
// The first row of a window class; null when no row has it.
const ScreenRegistryRow* Screen_FindClass(const char* class_name);
// The screen's holder; null for a screen without one or without a row.
WindowHolder* Screen_Holder(int screen);
// Opens the screen into its holder under the BASE window; -1 without a row.
int Screen_Open(int screen);
