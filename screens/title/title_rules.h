// The rules of the title screens as plain functions over numbers and
// records, so that they are tested without windows: which frame each
// top-menu item and save slot shows, the pointer's press and release, the
// texts of a slot card and of the slot confirmations, the window-position
// tables kept per desktop size, and the repair of a loaded game's club
// managers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/school.h"
#include "data/system.h"
#include "platform/win_types.h"

// --- Top menu --------------------------------------------------------------------

constexpr int TOPMENU_ITEMS = 8;

// The frame of an item's picture: 0 unavailable, 1 available, 2 available
// and under the mouse, 3 available and pressed. An unavailable item stays
// in frame 0 under the mouse and when pressed.
int Topmenu_ItemFrame(int item, bool available, int hover_item, int pressed_item);
// 1 for the items drawn available: items 0, 3, 6 and 7 always, the others
// only when a saved game exists.
bool Topmenu_ItemAvailable(int item, bool saved_game_exists);

// The pointer over a set of hot spots: the item under the button when it
// went down and the one activated by the release over that same item.
struct PointerPress {
  int pressed = -1;
  int activated = -1;
};
// The button goes down over hit (-1 none).
void Pointer_Down(PointerPress& p, int hit);
// The button comes up over hit: the item pressed and released over the
// same hot spot is activated and returned; any other release returns -1.
int Pointer_Up(PointerPress& p, int hit);

// --- Data select ---------------------------------------------------------------------

constexpr int SAVE_SLOT_COUNT = 5;
constexpr int SELECTDATA_MODE_LOAD = 0;
constexpr int SELECTDATA_MODE_SAVE = 1;
constexpr int SELECTDATA_MODE_DATA_CHANGE = 2;
constexpr int SELECTDATA_MODE_MEMBERS = 3;
constexpr int SELECTDATA_MODE_INTERNET = 4;

// The frame of a slot picture: 0 not selectable, 1 normal, 2 under the
// mouse, 3 pressed. Every slot is selectable in save mode, only used slots
// in the other modes.
int Selectdata_SlotFrame(int mode, bool used, bool hovered, bool pressed);
// Whether a slot can be pressed at all.
bool Selectdata_SlotSelectable(int mode, bool used);
// The question asked before slot (0-4) is saved or loaded, in CP932 into
// out; empty for a slot that asks nothing (an empty slot outside save mode).
void Selectdata_ConfirmText(int mode, int slot, bool used, char* out, std::size_t size);

// The texts of a slot card: the game date counted from 1 ("%d" each of
// year, month and day) and the save time "yy/mm/dd hh:mm".
struct SaveCardTexts {
  char year[8], month[8], day[8];
  char saved[24];
};
SaveCardTexts SaveCard_Texts(DateWord date, const SYSTEMTIME& saved);

// --- Window positions ------------------------------------------------------------------

// Copies the position table stored for a desktop of width x height over
// table (SAVED_POSITIONS rectangles, 3,200 bytes); false, with the table
// unchanged, when no stored size matches.
bool Positions_Restore(const SystemRecord& system, int width, int height, void* table);
// Stores table under the desktop's size: over the entry of that size, else
// into the first free entry (width and height 0), which takes the size;
// false when all ten entries hold other sizes.
bool Positions_Store(SystemRecord& system, int width, int height, const void* table);

// --- A loaded game --------------------------------------------------------------------

// Clears a stale task mark of the club's managers: a manager shown in the
// data change list (byte 41 is 0) without a task (target prefecture and
// school both 255) whose byte 50 has the high nibble 1 gets that nibble
// cleared. count is taken at most SCHOOL_MANAGERS.
void Title_RepairManagers(ManagerRecord* managers, int count);
