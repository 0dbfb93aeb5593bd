// Picture buttons ("ZRN ICON WINDOW"): a child window that shows one of four
// pictures by state (0 disabled, 1 normal, 2 hover, 3 pressed), holds the
// mouse capture while the cursor is over it and sends WM_COMMAND with its
// control id to a notify window, on press or on release, optionally
// repeating while held.
#pragma once

#include <cstdint>

#include "media/blit.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

// Sent (not posted) to the notify window: wParam low word the control id,
// high word 1 when the cursor has just entered the button, 0 for later moves
// and for leaving; lParam the button.
constexpr UINT ICONWND_HOVER = 0xC064;

// -20000 in a coordinate, code or disabled argument leaves the value as it was.
constexpr int ICONWND_KEEP = -20000;

// Source kinds: BMP files, BMP resources, or one V12 picture whose frames 0
// to 3 are the four states (kind 3 behaves as 2).
constexpr int ICONWND_KIND_FILES = 0;
constexpr int ICONWND_KIND_RESOURCES = 1;
constexpr int ICONWND_KIND_V12 = 2;

constexpr char ICONWND_CLASS[] = "ZRN ICON WINDOW";

struct IconWndLabel {
  HANDLE heap = nullptr;
  char* text = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  std::int32_t value = 0;
  int visible = 0;
};

struct IconWndOverlay {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  int side = 0;
  int visible = 0;
};

struct IconWndExtra {
  int kind = 0;
  std::int32_t value1 = 0, value2 = 0;
  char text[257] = {};
  std::int32_t value3 = 0;
};

struct IconWndRecord {
  std::int32_t x = 0, y = 0;
  HWND parent = nullptr;
  HWND notify = nullptr;
  std::int32_t width = 0, height = 0;
  std::int32_t state = 0;
  std::int32_t fire_on_press = 0;
  std::int32_t pressed = 0;
  std::int32_t disabled = 0;
  std::int32_t kind = 0;
  char file_names[4][260] = {};
  const char* resource_names[4] = {};
  std::int32_t auto_repeat = 0;
  std::uint16_t repeat_phase = 0;
  std::int32_t client_width = 0, client_height = 0;
  IconWndLabel* label = nullptr;
  IconWndOverlay* overlay = nullptr;
  IconWndExtra* extra = nullptr;
  ImageView view;
  DibSurface surface;
  Picture picture;
  std::uint8_t loaded = 255;
};

// The program's shared palette buffer (red, green, blue per colour index)
// into which screens load the palettes of their pictures.
extern std::uint8_t SharedPaletteBuffer[768];

ATOM IconWnd_Register(HINSTANCE instance);

HWND IconWnd_Create(int x, int y, HWND parent, int id, HWND notify, int code, int fire_on_press, int disabled,
                    int kind, const char* name0, const char* name1, const char* name2, const char* name3);
// 1 done, 0 failure.
int IconWnd_Change(HWND button, int x, int y, HWND notify, int code, int fire_on_press, int disabled, int kind,
                   const char* name0, const char* name1, const char* name2, const char* name3);
int IconWnd_SetEnable(HWND button, int code, int disabled);
int IconWnd_SetStateFromCode(int mode, HWND button, IconWndRecord* record, int code);
void IconWnd_SetState(HWND button, int state, int redraw);
int IconWnd_GetState(HWND button);
int IconWnd_SetNotify(HWND button, HWND notify);
int IconWnd_SetRepeat(HWND button, int on);
int IconWnd_HoverCheck(HWND button);
// Bounded copy into a 260-byte name field; never splits a double-byte
// character. 1 copied, 0 after the failure box.
int IconWnd_CopyFileName(char* destination, const char* name);

// Optional parts of a button: a label, an overlay bitmap and an extra record.
int IconWnd_SetLabel(HWND button, const char* text, int x, int y, int width, int height, int value, int visible,
                     int redraw);
void IconWnd_ShowLabel(HWND button, int visible, int redraw);
int IconWnd_SetOverlay(HWND button, HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int side, int visible,
                       int redraw);
void IconWnd_ShowOverlay(HWND button, int visible, int redraw);
int IconWnd_SetExtraData(int kind, HWND button, int value1, int value2, int value3, const char* text);

// The button's record, or null when the window is no picture button.
IconWndRecord* IconWnd_GetRecord(HWND button);
