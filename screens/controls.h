// Two helpers that create and fill the standard Windows controls the
// command screens use (the club-motto screen's drop-down list).
#pragma once

#include "platform/win_types.h"

// Class indexes of Ctl_CreateStandard.
enum CtlClass : int { CTL_BUTTON = 0, CTL_COMBOBOX = 1, CTL_EDIT = 2, CTL_STATIC = 3 };

// Empties the combo box with the id under parent and adds the first count
// texts in their order (no sorting). 0, or -1 when parent is no window or
// has no child with that id.
int Ctl_FillComboBox(HWND parent, int id, int count, const char* const* texts);
// Creates a control of the class index with an empty title; *out (may be
// null) is set to null first and to the control on success. With a font
// the control takes it (WM_SETFONT, no redraw). 0, or -1 when parent is no
// window, the class index is outside 0..3 or the creation fails.
int Ctl_CreateStandard(HWND* out, int class_index, DWORD ex_style, DWORD style, int x, int y, int width, int height,
                       HWND parent, int id, HFONT font);
