// Bringing back a screen whose frame still stands when it is opened again.
#pragma once

#include "platform/win_types.h"

// The frame with frame_id under parent, when one stands, shown, enabled,
// restored when minimised, put on top and made active: 0, or -1 when none
// stands (or no parent).
int FrameAgain_Raise(HWND parent, int frame_id);
