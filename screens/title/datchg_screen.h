// What the data change screens and the new-member creation screen share:
// edit boxes held to their field's width in full-width characters, Tab
// from box to box and on to the lists, the drop-down lists, the one-line
// messages in the conversation window, the value numbers and the
// portraits.
#pragma once

#include "data/records.h"
#include "media/blit.h"
#include "media/picture.h"
#include "platform/win_types.h"

// The text the change screens and the creation screen show when a name
// box is empty.
constexpr char DATCHG_BLANK_MESSAGE[] = "データ変更欄に空白があります。\n正しく入力してください。";

// An edit box at (x, y), width x 14, that takes at most `chars` characters
// (a double-byte character counts one). Tab moves on to the next control
// made with this or Datchg_MakeList. Null when it cannot be made.
HWND Datchg_MakeEdit(HWND client, HFONT font, int id, int x, int y, int width, int chars);
// A drop-down list at (x, y), width x 180 when open, with the UTF-8 texts
// in their order and `selected` chosen.
HWND Datchg_MakeList(HWND client, HFONT font, int id, int x, int y, int width, const char* const* texts, int count,
                     int selected);
// After EN_CHANGE of an edit made by Datchg_MakeEdit: a text longer than
// its characters is cut at the last whole character that fits.
void Datchg_KeepEditWidth(HWND edit);
// The edit shows a record field of `bytes` bytes (not terminated).
void Datchg_SetEditField(HWND edit, const char* field, int bytes);
// The box's text into the field: DataChange_ReadName. False (field
// untouched) when the box is empty.
bool Datchg_ReadEdit(HWND edit, char* field, int bytes);
// The drop-down's selection, 0 when none.
int Datchg_ListIndex(HWND list);

// One line (CP932) in the conversation window, spoken by the navigator;
// owner is disabled until the reply 132 comes back.
void Datchg_ShowLine(HWND owner, const char* text);

// A number centred in `width` after its box of box_width x 12 at (x, y)
// is cleared to white.
void Datchg_DrawNumber(ImageView view, int number, int x, int y, int box_width, int width);
// The portraits over frame 4 of "message\BG0.v12" at (x, y).
void Datchg_DrawPlayerPortrait(ImageView view, const Picture& backdrop, int x, int y, const PlayerRecord& p);
void Datchg_DrawManagerPortrait(ImageView view, const Picture& backdrop, int x, int y, const ManagerRecord& m);

// Destroys the window (when it is one) and clears the handle.
void Datchg_DestroyControl(HWND& control);
