// The main frame's menu bar: one picture button per menu across the top of
// the main frame, each owning an owner-drawn pop-up menu whose items carry
// the program's commands. The buttons and items depend on the menu mode:
// -1 no menus, 0 season, 1 match with the user's side batting, 2 match with
// the user's side fielding.
//
// The item model: every item of a pop-up carries its own MenuItemData (flags,
// label, width, two pictures); the pop-ups live in the menu window
// ("ZRN MENU WINDOW", app/menu_window.h), which opens and draws them.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// Item flags.
constexpr std::uint32_t MENU_ITEM_FLAG1 = 0x1;  // carried to the drawing
constexpr std::uint32_t MENU_ITEM_CHECKED = 0x2;
constexpr std::uint32_t MENU_ITEM_DISABLED = 0x4;
constexpr std::uint32_t MENU_ITEM_FLAG20 = 0x20;  // carried to the drawing
constexpr std::uint32_t MENU_ITEM_SEPARATOR = 0x400;
constexpr std::uint32_t MENU_ITEM_PICTURE = 0x10000;
constexpr std::uint32_t MENU_ITEM_HEADER = 0x20000;
// Set by the model on every item of a pop-up: some item is checked, shows a
// picture, has flag 0x1.
constexpr std::uint32_t MENU_POPUP_CHECKED = 1u << 28;
constexpr std::uint32_t MENU_POPUP_PICTURE = 1u << 29;
constexpr std::uint32_t MENU_POPUP_FLAG1 = 1u << 30;
constexpr std::uint32_t MENU_POPUP_BITS = MENU_POPUP_CHECKED | MENU_POPUP_PICTURE | MENU_POPUP_FLAG1;

// The usual flag words: enabled, disabled, checked.
constexpr std::uint32_t MENU_ON = 0x10000;
constexpr std::uint32_t MENU_OFF = 0x10004;
constexpr std::uint32_t MENU_CHK = 0x10002;

constexpr int MENU_LABEL_SIZE = 64;

struct MenuItemData {
  std::uint32_t flags = 0;
  char label[MENU_LABEL_SIZE] = {};  // CP932, starts with a blank; empty for a separator
  std::int32_t width = 0;            // computed by the model
  std::int32_t picture = 0;          // bitmap resource number, normal look
  std::int32_t picture_hot = 0;      // highlighted look
  std::int32_t spare = 0;
};

// Menu-bar button ids.
constexpr int MENU_BTN_NEXTDAY = 140;
constexpr int MENU_BTN_INFO = 141;
constexpr int MENU_BTN_PLAN = 142;
constexpr int MENU_BTN_DIRECTOR = 143;
constexpr int MENU_BTN_WINDOW = 144;
constexpr int MENU_BTN_HELP = 145;
constexpr int MENU_BTN_SYSTEM = 146;
constexpr int MENU_BTN_BATTING = 147;
constexpr int MENU_BTN_RUNNING = 148;
constexpr int MENU_BTN_SUBST = 149;
constexpr int MENU_BTN_PITCHING = 150;
constexpr int MENU_BTN_FIELDING = 151;
constexpr int MENU_BTN_MESSENGER = 152;

// The current menu-bar mode: 0 season, 1 and 2 match (batting, fielding),
// -1 none.
extern int MenuMode;
// Index of the Window pop-up in the current menu bar (4 in the season, 5 in
// a match); 0 while there is none.
extern int WindowListPopup;

// The fixed button tables of the modes 0, 1, 2: count, control ids and
// picture names in table order (position i owns pop-up i). 0 / null outside.
int Menu_ButtonCountOfMode(int mode);
int Menu_ButtonIdOfMode(int mode, int position);
const char* Menu_ButtonPictureOfMode(int mode, int position);
// The position of a button id in a mode's table, or -1.
int Menu_ButtonPosition(int mode, int id);

// Tears the current bar down and builds the bar of mode -1, 0, 1 or 2 on
// the main frame. 0, or -1 without a menu window.
int Menu_Build(HWND main_frame, int mode);
int Menu_GetMode();
// The Information, Window, System and Help pop-ups at base + 3 .. base + 6;
// with in_match 1 the four pop-ups are added first.
int Menu_AddCommonPopups(HWND main_frame, int mode, int in_match, int base);
// The function-key set in force: -1 when flag is non-zero; by MenuMode:
// 0 -> 0 (season); 1 or 2 -> 0 in tournament mode, else 4 (match); -1 -> -1.
int Menu_KeySetOfMode(int flag);
// Appends 1230 " ［ マネージャー情報 ］" to pop-up 4.
void Menu_AddManagerInfoItem();

// ---- The item model, on the menu window. Every operation returns -1 when
// the window has no record.
int MenuWnd_AddPopup(HWND menu_window, HWND owner);
// Frees the data of every item, destroys the pop-up and closes the gap.
int MenuWnd_RemovePopup(HWND menu_window, int index);
int MenuWnd_SetMode(HWND menu_window, int mode);
int MenuWnd_GetMode(HWND menu_window, int* mode);
int MenuWnd_GetPopupCount(HWND menu_window, int* count);
int MenuWnd_GetPopup(HWND menu_window, int index, HMENU* popup);
// Operation 1 appends, 2 replaces the first non-separator item with the
// command (or inserts at the top when there is none). label null: none.
constexpr int MENU_APPEND = 1;
constexpr int MENU_REPLACE = 2;
int MenuWnd_SetItem(HWND menu_window, int popup, int operation, int command, const char* label,
                    const MenuItemData& data);
// Deletes the first item with the command and frees its data; 0, or -1 when
// there is none.
int MenuWnd_DeleteItem(HWND menu_window, int popup, int command);
// 0 and the last item with the command copied out, or -1.
int MenuWnd_GetItem(HWND menu_window, int popup, int command, int button, MenuItemData* out);
// Operation 0 clears, 1 sets, other toggles the checked flag; with radio
// the flag is cleared on every other item of the pop-up.
int MenuWnd_CheckItem(HWND menu_window, int popup, int command, int operation, int radio);
// Clears the menu window's tracking state and gives every button of the
// mode its pictures back, with the menu window as notify window.
void MenuWnd_ResetButtons(HWND menu_window);
void MenuWnd_ResetButtons();

// The buttons of the current mode in table order (none while there is no
// menu bar), as the frames lay them out.
int MenuWnd_ButtonCount();
HWND MenuWnd_Button(int index);
// Appends a screen's item to the Window pop-up (nothing while there is none).
void MenuWnd_AddWindowItem(int command, const char* label);

// Number of MenuItemData blocks alive (every item holds one).
int MenuWnd_ItemDataCount();
