// How the window layer obtains device contexts for windows.
//
// GetDC, GetWindowDC, BeginPaint and their releases go through these two
// calls, which GDI implements: the DC draws into the desktop framebuffer
// (platform/desktop.h), with its origin at the window's client area or, for
// the whole window, at its top-left corner, and clipped to clip_screen (a
// set of disjoint rectangles in desktop coordinates; empty: draws nothing).
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace platform {

HDC Gdi_OpenWindowDc(HWND hwnd, bool client_area, const std::vector<RECT>& clip_screen);
void Gdi_CloseWindowDc(HDC dc);

}  // namespace platform
