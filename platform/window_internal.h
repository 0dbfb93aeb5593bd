// Window-kernel services for the rest of the platform layer (GDI in
// particular). Not for game code.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace platform {

// The window's rectangle and its client rectangle in desktop (screen)
// coordinates. False for a handle that is not a live window.
bool Wnd_GetScreenRects(HWND hwnd, RECT* window, RECT* client);

// The part of the window (its client area, or the whole window) that is
// visible, as disjoint rectangles in desktop coordinates: clipped by the
// client areas of its ancestors and by the desktop, by the siblings above
// it (and above each ancestor) that have WS_CLIPSIBLINGS, and by its own
// child windows when it has WS_CLIPCHILDREN. Empty when the window or an
// ancestor is hidden.
std::vector<RECT> Wnd_VisibleRegion(HWND hwnd, bool client_area);

// The class style of the window's class (CS_OWNDC, CS_PARENTDC ...); 0 for
// a handle that is not a live window.
UINT Wnd_ClassStyle(HWND hwnd);

}  // namespace platform
