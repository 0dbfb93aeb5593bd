// The shortcut bar ("ZRN SHORTCUTBASE WINDOW", control id 1001): a strip of
// 48-pixel picture buttons below the menu bar, one per command the user put
// on it (60 season slots and 60 match slots of the system record, each a
// number of the season or match catalogue). An icon sends its command to the
// main frame as the menu item with the same id would; the icons follow the
// enable state of the menu commands they stand for.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

constexpr char SHORTCUT_CLASS[] = "ZRN SHORTCUTBASE WINDOW";
constexpr int SHORTCUT_ICON = 48;
constexpr int SHORTCUT_HANDLE = 12;  // the docked bar's grip at the left
constexpr int SHORTCUT_SLOTS = 60;
// Sets of Shortcut_EnableCommand.
constexpr int SHORTCUT_SET_SEASON = 1;
constexpr int SHORTCUT_SET_MATCH = 2;

struct ShortcutIcon {
  HWND button = nullptr;
  LONG_PTR value = 0;  // given when adding (the bar itself)
  std::uint16_t command = 0;
  const char* pictures[3] = {};  // as passed (normal, hover, disabled); static strings
  std::int32_t toggle = 0;
};

struct ShortcutBarRecord {
  std::int32_t count = 0;  // first: the frames read it
  HANDLE heap = nullptr;
  ShortcutIcon* icons = nullptr;
  std::int32_t docked = 1;
  std::int32_t no_toggle = 0;
  RECT last_client{};
  std::uint8_t spare = 0;
};

// The program's bar (null before Shortcut_CreateBase).
extern HWND ShortcutBar;

// The set of slots in force: the match set in a match and on its result,
// the season set otherwise. The bar, the shortcut settings and everything
// that reads or writes the slots ask this one rule.
bool MatchSetInForce();

int Shortcut_Register(HINSTANCE instance);  // 0, or -1
// Creates the bar in the main frame's shortcut band and clears both enable
// tables. 0, or -1.
int Shortcut_CreateBase(HWND* out, HWND main_frame);
LRESULT CALLBACK Shortcut_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
ShortcutBarRecord* Shortcut_Record(HWND bar);

// Rebuilds the icons from the slots (side 1: the user's team bats; any other
// value: fields, or the season); then follows the menus and lays out the
// main frame.
int Shortcut_Build(int side);
// Removes the icons of the set in force.
void Shortcut_Destroy();
int Shortcut_AddIcon(HWND bar, LONG_PTR value, int command, const char* picture, const char* picture2,
                     const char* picture3);
int Shortcut_RemoveIcon(HWND bar, int command);
// Writes the enable byte at position of the set's table, then enables or
// disables the first icon with the command. -1 when the bar has no record.
int Shortcut_EnableCommand(HWND bar, int command, int enable, int set, int position);
// Gives every icon the enable state of the menu command it stands for.
void Shortcut_SyncWithMenu();
int Shortcut_LayoutIcons(HWND bar);
int Shortcut_GetCount(HWND bar, int* count);
int Shortcut_GetDocked(HWND bar, int* docked);
int Shortcut_SetDocked(HWND bar, int docked);
int Shortcut_GetNoToggle(HWND bar, int* flag);
int Shortcut_SetNoToggle(HWND bar, int flag);
// Moves the bar into a floating frame or back into the main frame.
int Shortcut_ToggleDock(HWND bar);

// 1 when the window is no window, no picture button, or its disabled field
// is set (a disabled or locked button); else 0.
int IconWnd_IsDisabled(HWND button);
