// The version window: a small frame over the BASE window with the version
// picture, the version line and an OK button that closes it. The system
// menu's version command opens it; a second command brings the open one
// back to the front, restored when it was minimised.
#pragma once

#include "media/dib.h"
#include "media/pixel_surface.h"
#include "platform/win_types.h"

// The window's record, kept in the client window's user data from the
// creation to the destruction of the window.
struct VersionState {
  DibSurface surface;   // one page of VERSION_PAGE_WIDTH x VERSION_PAGE_HEIGHT
  PixelSurface pixels;  // the background picture
};

constexpr int VERSION_PAGE_WIDTH = 252;
constexpr int VERSION_PAGE_HEIGHT = 165;
// The frame's control id in its parent, the client window's in the frame.
constexpr int VERSION_FRAME_ID = 11;
constexpr int VERSION_CLIENT_ID = 12;

// The frame of the open version window, null while it is closed.
extern HWND VersionHandles;

// Registers "ZRN VERSION WINDOW"; 0, or -1.
int Version_Register();
// Opens the version window over parent, or brings the open one up; 0, or
// -1 when it could not be made (nothing is left behind then).
int Version_Create(HWND parent);
LRESULT CALLBACK Version_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
