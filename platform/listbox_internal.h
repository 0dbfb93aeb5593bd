// The link between a combo box and its drop-down list ("ComboLBox").
#pragma once

#include "platform/win_types.h"

namespace platform::ctl {

// The list reports a selection change or focus notification.
void Combo_ListNotify(HWND combo, WORD code);
// A click chose an item (chosen) or fell outside the list (not chosen).
void Combo_ListDone(HWND combo, bool chosen);
// A button release outside the list.
void Combo_ListRelease(HWND combo);
int ListBox_ItemHeight(HWND list);

}  // namespace platform::ctl
