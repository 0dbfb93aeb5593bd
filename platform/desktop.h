// The desktop framebuffer: the one composed 32-bit image of the screen.
//
// GDI draws window contents into it; the backend presents it. Pixels are
// 0x00RRGGBB, rows top-down, stride = width. Drawing code marks what it
// changed with Desktop_MarkDirty; the message pump hands the changed areas
// to the backend when it goes idle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace platform {

constexpr int kDefaultDesktopWidth = 1024;
constexpr int kDefaultDesktopHeight = 768;

int Desktop_Width();
int Desktop_Height();
std::uint32_t* Desktop_Pixels();

// Adds a rectangle (desktop coordinates, clipped to the desktop) to the
// dirty area.
void Desktop_MarkDirty(const RECT& r);
// The dirty area (empty rectangle when nothing is dirty).
RECT Desktop_Dirty();
// Returns the dirty area and clears it; false when nothing was dirty.
bool Desktop_TakeDirty(RECT* out);
// Takes the dirty area as Desktop_TakeDirty does, narrowed to the pixels
// that differ from what was shown (the image as of the last take): a window
// drawn again as it was is not shown again. False when no pixel changed.
bool Desktop_TakeChanged(RECT* out);
// As Desktop_TakeChanged, area by area: the rectangles marked dirty (kept
// apart while they are few and do not overlap, so that a few small moving
// things far apart are not one large area), each narrowed to the pixels
// that differ from what was shown. Their union holds every changed pixel
// and no rectangle is empty; false (and out empty) when no pixel changed.
bool Desktop_TakeChangedAreas(std::vector<RECT>* out);
// The next Desktop_TakeChanged hands over its whole dirty area: the backend
// shows a fresh window (opened, or its size changed) and needs it whole.
void Desktop_ShowAgain();

// Changes the desktop size: the image is cleared to black and all dirty,
// the desktop window takes the new size and every top-level window gets
// WM_DISPLAYCHANGE (wParam 32 bits per pixel, lParam width and height).
void Desktop_Resize(int width, int height);

}  // namespace platform
