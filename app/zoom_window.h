// The closing zoom of the daily report: ten nested one-pixel outlines (child
// windows that draw only their WS_BORDER) shrink from the report's
// rectangle toward a point on the school screen, appear one after the other
// and then vanish one by one; afterwards the scene sequencer moves on to
// the evening (scene 3600) unless the caller keeps the scene.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

constexpr int kZoomWindows = 10;
constexpr int kZoomSteps = 11;
constexpr int kZoomControlId = 44;
constexpr UINT kZoomTimerId = 2;
constexpr UINT kZoomTimerMs = 30;

// Where the outline starts and where it moves to, its starting size and the
// step at which window 0 is first placed (callers pass 0).
struct ZoomRect {
  std::int32_t start_left, start_top, end_left, end_top, width, height, start_step;
};

// Window 0's record (the other nine windows keep an empty one).
struct ZoomRecord {
  HWND parent;
  HWND notify;  // told WM_COMMAND 132 when the closing half starts; null: none
  std::int32_t start_left, start_top, end_left, end_top, width, height, start_step;
  std::uint8_t keep_scene;  // non-zero: the scene is left as it is at the end
  HWND windows[kZoomWindows];
};

// Left, top, width and height of the outline at steps 0 to 10.
extern std::int32_t ZoomX[kZoomSteps], ZoomY[kZoomSteps], ZoomW[kZoomSteps], ZoomH[kZoomSteps];

// The ten class names "ZRN ZOOM-IO WINDOW 0" .. "9".
extern const char ZoomClassNames[kZoomWindows][50];

// Registers the ten classes; -1 at the first failure, else 0.
int Zoom_Register();
// Runs the opening half and arms the closing half (a 30 ms timer on window
// 0). 0, or -1 when window 0 cannot be made. *out_window receives window 0.
int Zoom_Open(HWND* out_window, HWND parent, HWND notify, const ZoomRect& rect, std::uint8_t keep_scene);
// Fills the step tables; shrink non-zero: from the full size down by
// elevenths, else up from nothing.
void Zoom_ComputeSteps(int start_left, int start_top, int end_left, int end_top, int width, int height, int shrink);
void Zoom_Prepare(HWND window0, const ZoomRect& rect);
void Zoom_PlaceFirst(HWND window0);
LRESULT CALLBACK Zoom_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
