// Frames ("ZRN FRAME WINDOW"): every window the player sees as a window of
// its own, with a caption, borders and system buttons the program draws.
// The main frame (802 x 617) holds the menu bar, the shortcut bar and the
// BASE window; every screen is a frame inside the BASE window holding one
// client window of its own class.
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "data/menu_commands.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

// FrameFlags.
constexpr std::uint32_t FRAME_MAIN = 0x10000;      // the main frame's tall caption
constexpr std::uint32_t FRAME_SCREEN = 0x20000;    // a screen inside the BASE window
constexpr std::uint32_t FRAME_FLOATING = 0x40000;  // the floating shortcut frame
constexpr std::uint32_t FRAME_DOCKED = 0x80000;    // holds the shortcut bar
constexpr std::uint32_t FRAME_CLOSE = 0x100000;
constexpr std::uint32_t FRAME_MAXIMIZE = 0x200000;
constexpr std::uint32_t FRAME_MINIMIZE = 0x400000;
constexpr std::uint32_t FRAME_RESTORE = 0x800000;
constexpr std::uint32_t FRAME_HELP = 0x2000000;

// Caption pictures (bitmap resources).
constexpr int FRAME_PICTURE_MAIN_ACTIVE = 208;
constexpr int FRAME_PICTURE_MAIN_INACTIVE = 209;
constexpr int FRAME_PICTURE_ACTIVE = 210;
constexpr int FRAME_PICTURE_INACTIVE = 211;

// Command ids shared by every frame and screen.
constexpr int FRAME_NOTIFY_CREATED = 100;
constexpr int FRAME_NOTIFY_CLOSING = 200;
constexpr int FRAME_NOTIFY_MOVED = 300;
constexpr int CMD_SYS_CLOSE = 110;
constexpr int CMD_SYS_CLOSE2 = 120;
constexpr int CMD_SYS_MAXIMIZE = 111;
constexpr int CMD_SYS_RESTORE = 112;
constexpr int CMD_SYS_MINIMIZE = 113;
constexpr int CMD_SYS_HELP = 114;
constexpr int CMD_OK = 132;
constexpr int CMD_CANCEL = 133;
constexpr int CMD_LEFT = 134;
constexpr int CMD_RIGHT = 135;
constexpr int CMD_RETURN = 136;
constexpr int CMD_CLOSE = 138;
constexpr WPARAM SC_FRAME_HELP = 2000;

// Hit codes a frame records (besides the window system's 2 and 10 to 17).
constexpr int FRAME_HIT_NONE = -2;
constexpr int FRAME_HIT_CLOSE = 20;
constexpr int FRAME_HIT_MAXIMIZE = 9;
constexpr int FRAME_HIT_MINIMIZE = 8;

constexpr char FRAME_CLASS[] = "ZRN FRAME WINDOW";

struct FrameRecord {
  std::uint32_t flags = 0;
  std::int32_t active_picture = 0;
  std::int32_t inactive_picture = 0;
  std::int32_t min_width = -1, min_height = -1;
  std::int32_t max_width = -1, max_height = -1;
  std::int32_t last_hit = FRAME_HIT_NONE;
  HWND vscroll = nullptr;
  HWND hscroll = nullptr;
  std::int32_t screen_index = -1;
};

constexpr int FRAME_TABLE_SIZE = 100;
extern HWND FrameTable[FRAME_TABLE_SIZE];

// The one frame drawn active, which also holds the keyboard focus.
extern HWND ActiveFrame;
// The wParam of the last WM_ACTIVATEAPP a frame received.
extern int AppActive;

struct WindowListEntry {
  std::int32_t command = -1;  // -1: free
  char title[256] = {};
};
constexpr int WINDOW_LIST_SIZE = 100;
extern WindowListEntry WindowList[WINDOW_LIST_SIZE];

// Each screen's last placement in the BASE window's content coordinates,
// by screen index; a right or bottom of 0 means none.
constexpr int SAVED_POSITIONS = 200;
extern RECT SavedPositionTable[SAVED_POSITIONS];

int Frame_Register(HINSTANCE instance);  // 0, or -1
int Frame_Create(WindowHolder* holder, const char* caption, DWORD style, std::uint32_t flags, int active_picture,
                 int inactive_picture, int x, int y, int width, int height, HWND parent, int id, int screen_index);
void Frame_GetClientArea(HWND frame, RECT* out);
// A screen's client window of the given class filling the frame's client
// area, with the given child id; null when it cannot be made.
HWND Frame_CreateClient(HWND frame, const char* class_name, int id);
// Registers a screen's client window class: byte-aligned, drawn through its
// parent's device context, with the arrow cursor. 0, or -1 on failure.
int Frame_RegisterClientClass(const char* class_name, WNDPROC proc);

// A screen's frame centred in `parent` over a picture of picture_width x
// picture_height, unbounded in size, with its client window of
// `client_class` (Frame_CreateClient). `made` receives the frame (null when
// none could be made); returns the client, or null.
struct ScreenFrameSpec {
  const char* caption;
  std::uint32_t flags;
  int picture_width, picture_height;
  int width, height;
  int frame_id;
  int screen_index;
  const char* client_class;
  int client_id;
};
HWND Frame_OpenScreen(WindowHolder* made, HWND parent, const ScreenFrameSpec& spec);
int Frame_SetSizeLimits(HWND frame, int min_width, int min_height, int max_width, int max_height);
int Frame_GetRecord(HWND frame, FrameRecord* out);
int Frame_SetRecord(HWND frame, const FrameRecord& record);
LRESULT Frame_Close(HWND window);
void Frame_Restore(HWND frame);
// A screen opened again while its frame stands: shown, enabled and restored.
void Frame_ShowAgain(HWND frame);
// The record itself, or null for a window that is no frame.
FrameRecord* Frame_Record(HWND frame);

// Caption geometry, in the frame's client coordinates.
void Frame_GetCaptionRect(HWND frame, RECT* out);
void Frame_GetDragBand(HWND frame, RECT* out);
void Frame_GetIconRect(HWND frame, RECT* out);
void Frame_GetTitlePictureRect(HWND frame, RECT* out);

void Frame_PaintCaption(HDC dc, HWND frame, std::uint32_t flags, int active_picture, int inactive_picture,
                        int active);
int Frame_HitTestBorder(HWND frame, int x, int y);
void Frame_PlaceSystemButtons(HWND frame);
void Frame_PlaceMenuButtons(HWND frame);
void Frame_Relayout(HWND frame, int redraw);
void Frame_RepaintMainCaption();

// Activation: mode 1 make target active, 2 target goes away (choose
// another), 4 paint every caption inactive.
void Frame_Activate(HWND frame, HWND target, int mode);
// Stores the placement of every open listed screen.
void Frame_SaveAllPositions();
// Stores one frame's placement under its screen index.
void Frame_SavePlacement(HWND frame, int screen_index);
// Adds a screen to the window list and the Window menu.
void WinList_Add(int screen_index, const char* caption);
// The frame of screen-table row `screen_index` has gone: the row's
// Window-menu item and its window-list entry are removed, unless another
// open frame still stands for the same command.
void WinList_RemoveRow(int screen_index);

// Test access: resets frames, activation, window list and saved positions.
void Frame_ResetState();
