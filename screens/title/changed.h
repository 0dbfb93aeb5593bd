// The data change screens: a loaded slot's own players ("ZRN CHANGED
// WINDOW") or club managers ("ZRN CHANGEM WINDOW") in a list at the left;
// the selected one's names, hands or star sign and blood type, portrait
// parts and body sizes are edited straight in the loaded records. OK
// saves the slot and goes back to the top menu, Cancel puts the records
// back as they were; closing either screen brings back the running
// program's settings (SystemRecordBackup).
#pragma once

#include <cstdint>
#include <memory>

#include "app/shell/shell_globals.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr char CHANGED_CLASS[] = "ZRN CHANGED WINDOW";
constexpr int CHANGE_LIST_ID = 8000;
constexpr int CHANGE_EDITS = 4;
constexpr int CHANGE_LISTS = 2;
constexpr int CHANGE_MAX_ITEMS = 11;

// Control ids of the players screen.
constexpr int CHANGED_FAMILY_ID = 520;
constexpr int CHANGED_GIVEN_ID = 521;
constexpr int CHANGED_FAMILY_READING_ID = 522;
constexpr int CHANGED_GIVEN_READING_ID = 524;
constexpr int CHANGED_HANDS_ID = 530;
constexpr int CHANGED_SEARCH_ID = 540;
constexpr int CHANGED_UP_ID = 500;    // + item
constexpr int CHANGED_DOWN_ID = 510;  // + item

struct ChangeKind;

// The record of an open change screen (the client's user data).
struct ChangeScreenState {
  const ChangeKind* kind = nullptr;
  WindowHolder* holder = nullptr;
  DibSurface surface;
  ImageView view{};
  Picture wall, backdrop;
  HFONT font = nullptr;
  int selected = -1;    // index into the loaded records; -1 none
  bool message = false; // a message is showing; the next OK only dismisses it
  int slot = 0;
  HWND list = nullptr;
  HWND edits[CHANGE_EDITS] = {};
  HWND lists[CHANGE_LISTS] = {};
  HWND up[CHANGE_MAX_ITEMS] = {};
  HWND down[CHANGE_MAX_ITEMS] = {};
  HWND search = nullptr;
  std::unique_ptr<std::uint8_t[]> backup;  // the records as the screen found them
};

// The holder of the open players screen.
extern WindowHolder ChangedHandles;

int Changed_Register();
// Opens the players screen for the loaded slot under parent (the BASE
// window), or shows, enables and raises the open one. 0, or -1.
int Changed_Create(WindowHolder* holder, HWND parent, int slot);
// The record of a change screen's client, or null.
ChangeScreenState* ChangeScreen_StateOf(HWND client);
LRESULT CALLBACK ChangeScreen_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// --- What the two screens share (changed.cpp); each screen gives its kind.

// What sets one change screen apart.
struct ChangeKind {
  const char* class_name;
  const char* caption;  // UTF-8
  int frame_id, client_id, screen_index;
  const char* wall;
  int records;  // 50 players or 6 managers
  int record_size;
  void* (*record)(int index);
  bool (*listed)(int index);
  int list_column_set;
  int list_columns[3];
  int items;
  int up_id, down_id;  // + item
  POINT up_at[CHANGE_MAX_ITEMS];  // the up button; the down button 16 pixels to the left
  POINT number_at[CHANGE_MAX_ITEMS];
  int number_box[CHANGE_MAX_ITEMS], number_width[CHANGE_MAX_ITEMS];
  // The selected record's item as shown, whether it is shown, one step.
  int (*shown)(int index, int item);
  bool (*item_shown)(int index, int item);
  bool (*step)(int index, int item, int delta);
  // Makes the edits, the lists and the kind's own buttons; 0 or -1.
  int (*make_controls)(HWND client, ChangeScreenState& s);
  // Fills the controls from the record.
  void (*fill)(ChangeScreenState& s, int index);
  // Reads the controls into the record: false when a name box is empty.
  bool (*check)(ChangeScreenState& s, int index);
  // Draws the portrait and anything of the kind's own.
  void (*draw)(ChangeScreenState& s, int index);
  // A command of the kind's own: true when handled.
  bool (*command)(HWND client, ChangeScreenState& s, int id);
  // OK with nothing selected saves (players) or only closes (managers).
  bool save_without_selection;
};

// Opens a change screen of the kind (see Changed_Create).
int ChangeScreen_Create(const ChangeKind& kind, WindowHolder* holder, HWND parent, int slot);
// Registers the kind's class with the shared window procedure.
int ChangeScreen_Register(const char* class_name);
// The screen drawn again and shown.
void ChangeScreen_Redraw(HWND client, ChangeScreenState& s);
