// The BASE window ("ZRN BASE WINDOW"): the scrollable desktop inside the
// main frame that parents every screen frame, and the main frame's layout
// below its caption (shortcut rows, BASE window, scroll bars) with the
// floating shortcut frame's docking and snapping.
#pragma once

#include <cstdint>

#include "app/shell/frame.h"
#include "platform/win_types.h"
#include "platform/win_user.h"

constexpr char BASE_CLASS[] = "ZRN BASE WINDOW";
constexpr int BASE_ID = 1000;
constexpr int SHORTCUT_BAR_ID = 1001;
constexpr int DATA_WINDOW_ID = 30;
constexpr int BASE_TILE = 200;

struct BaseRecord {
  std::int32_t tile = 0;
  HWND vscroll = nullptr;
  HWND hscroll = nullptr;
  std::int32_t vpos = 0;
  std::int32_t hpos = 0;
  std::int32_t tile_height = 0;
  std::int32_t tile_width = 0;
  HWND frames[100] = {};
  std::uint32_t frame_count = 0;
};

extern RECT BaseClientRect;
extern RECT ShortcutBarClientRect;

int Base_Register(HINSTANCE instance);  // 0, or -1
int Base_Create(WindowHolder* holder, HWND main_frame);
int Base_SetPicture(HWND base, int bitmap_id);
int Base_UpdateScrollBars(HWND base, int redraw);
int Base_GetScrollPos(HWND base, int* out, int vertical);
// The scroll position on one axis, 0 without a bar (or without a BASE window).
int Base_ScrollOffset(HWND base, bool vertical);
BaseRecord* Base_Record(HWND base);

void Frame_GetShortcutRowsRect(HWND frame, RECT* out);
void Frame_PlaceShortcutBar(HWND frame);
void Frame_PlaceBase(HWND frame);
int Frame_CreateScrollBar(HWND frame, HWND* out, HWND notify, int vertical);
int Frame_DestroyScrollBar(HWND frame, int vertical);
void Frame_GetScrollBarRect(HWND frame, RECT* out, int horizontal);
void Frame_PlaceScrollBars(HWND frame);
int Frame_SetShortcutDocked(HWND frame, int docked, int redraw);

// The shortcut bar's icon count (0 without a bar).
int Shortcut_IconCount(HWND bar);
// A caption double-click on the floating frame puts the bar back.
void Shortcut_DockBack(HWND floating);
// WM_WINDOWPOSCHANGING of the floating frame: snaps to the icon grid.
LRESULT Shortcut_SnapFloatingFrame(HWND frame, const FrameRecord& r, WINDOWPOS* pos);

void Base_ResetState();
