// The program's own scroll bar ("ZRN SCBAR WINDOW"): two picture-button
// arrows, a grey track and a bevelled thumb. Like a system scroll bar it
// does not move by itself: it sends WM_VSCROLL / WM_HSCROLL requests to its
// notify window, which sets the new position.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

constexpr char SCBAR_CLASS[] = "ZRN SCBAR WINDOW";
// Styles: bit 0 set for a vertical bar (callers pass 9), clear for a
// horizontal one (10).
constexpr std::uint32_t SCBAR_VERTICAL = 9;
constexpr std::uint32_t SCBAR_HORIZONTAL = 10;

// Requests in the low word of the scroll message's wParam.
constexpr int SCBAR_LINE_UP = 0;
constexpr int SCBAR_LINE_DOWN = 1;
constexpr int SCBAR_PAGE_UP = 2;
constexpr int SCBAR_PAGE_DOWN = 3;
constexpr int SCBAR_THUMB = 5;
constexpr int SCBAR_TOP = 6;
constexpr int SCBAR_BOTTOM = 7;

struct ScBarRecord {
  std::uint32_t style = 0;
  HWND notify = nullptr;
  std::int32_t width = 0, height = 0;
  std::int32_t minimum = 0, maximum = 99, position = 0;
  std::int32_t enabled = 1;
  std::int32_t page = -1;
};

// Thumb geometry along a bar of length L (arrows of 16 at both ends). An
// empty range puts the thumb at the start of the track.
int ScBar_ThumbLength(const ScBarRecord& r, int length);
int ScBar_ThumbStart(const ScBarRecord& r, int length);
// The position a thumb start stands for, within minimum .. maximum.
int ScBar_PositionAt(const ScBarRecord& r, int length, int thumb_start);

ATOM ScBar_Register(HINSTANCE instance);
int ScBar_Create(HWND* out, std::uint32_t style, int x, int y, int width, int height, HWND parent, int id,
                 HWND notify);
int ScBar_SetPos(HWND bar, int position, int redraw);
int ScBar_SetRange(HWND bar, int minimum, int maximum, int redraw);
int ScBar_SetPage(HWND bar, int page, int redraw);
int ScBar_GetPos(HWND bar, int* position);
int ScBar_GetRange(HWND bar, int* minimum, int* maximum);
int ScBar_GetPage(HWND bar, int* page);
