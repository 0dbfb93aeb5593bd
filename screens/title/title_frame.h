// The frame every title and set-up screen opens in: the plain caption
// frame centred in the BASE window.
#pragma once

#include "app/shell/shell_globals.h"
#include "platform/win_types.h"

// Frame_Create of a title screen's frame of width x height with the caption
// (CP932), placed so that a box of centre_width x centre_height sits in the
// middle of parent's client area. Frame_Create's 0, or -1.
int TitleFrame_Create(WindowHolder* holder, HWND parent, const char* caption, int centre_width, int centre_height,
                      int width, int height, int frame_id, int screen_index);
