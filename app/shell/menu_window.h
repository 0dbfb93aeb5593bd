// The menu window ("ZRN MENU WINDOW"): a hidden child of the main frame that
// owns the pop-up menus of the menu bar, opens a button's pop-up under it,
// draws every item itself (game palette, 16 x 16 picture per item), follows
// the mouse from button to button while a pop-up is open, and posts the
// chosen command to the main frame. It also keeps the Window pop-up in step
// with the window list.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

constexpr char MENUWND_CLASS[] = "ZRN MENU WINDOW";

// The window's record (user data).
struct MenuPopupEntry {
  HMENU menu = nullptr;
  HWND owner = nullptr;  // receives the pop-up's commands
};

struct MenuWndRecord {
  std::int32_t popup_count = 0;
  std::int32_t mode = -1;
  HANDLE heap = nullptr;
  MenuPopupEntry* popups = nullptr;
  HMENU selected_menu = nullptr;  // last reported by WM_MENUSELECT
  HMENU first_popup = nullptr;    // of the current menu loop
  HWND hot_button = nullptr;      // the menu-bar button under the cursor
  std::uint32_t select_flags = 0;
  std::int32_t spare = 0;
  std::int32_t switching = 0;  // closing a pop-up to move to a button without items
  std::int32_t cursor_x = 0, cursor_y = 0;
  std::int32_t in_loop = 0;  // from the first WM_INITMENUPOPUP until the buttons are reset
};

// The program's menu window (null before MenuWnd_Create).
extern HWND MenuWindow;

int MenuWnd_Register(HINSTANCE instance);  // 0, or -1
// Creates the hidden window with the given id; holder gets {window, null}.
int MenuWnd_Create(WindowHolder* holder, HWND parent, HMENU id);
LRESULT CALLBACK MenuWnd_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
MenuWndRecord* MenuWnd_Record(HWND menu_window);

// A closing screen: removes its item from the Window pop-up and frees its
// window-list entry.
void WinList_Remove(HWND screen);
// Appends an item to the Window pop-up for every open listed screen.
void WinList_AddFrames();
