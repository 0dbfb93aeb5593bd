// Hot-spot lists: the clickable areas a screen draws itself (choices, list
// rows, calendar cells) instead of making a window for each. A click selects
// the first entry under the point, repaints the old and new selection and
// posts the entry's command to the notify window.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

struct ButtonSetEntry {
  std::int32_t x = 0, y = 0;
  std::int32_t width = 0, height = 0;
  std::uint16_t command = 0;
  std::uint32_t flags = 0;  // bit 0: disabled
  std::int32_t value = 0, value2 = 0;
};

struct ButtonSet {
  ButtonSetEntry* entries = nullptr;
  std::int32_t capacity = 0;
  std::int32_t count = 0;
  std::int32_t selected = -1;
  HWND notify = nullptr;
};

constexpr std::uint32_t kButtonSetDisabled = 1;

// Paint callback: (device context, index, 1 for the selected entry, entry, extra).
using ButtonSetPaintProc = void (*)(HDC, int, int, const ButtonSetEntry&, void*);

// Every operation returns 0, or -1 when the set is null (and as noted).
int ButtonSet_Create(ButtonSet* set, int capacity, HWND notify);  // -1 also when out of memory
int ButtonSet_Destroy(ButtonSet* set);
int ButtonSet_Add(ButtonSet* set, int x, int y, int width, int height, std::uint16_t command, std::uint32_t flags,
                  int value, int value2);  // -1 when full
int ButtonSet_Remove(ButtonSet* set, int index);  // -1 when index >= count; the selection is not adjusted
int ButtonSet_GetCount(const ButtonSet* set, int* count);
int ButtonSet_GetEntry(const ButtonSet* set, int index, ButtonSetEntry* entry);
int ButtonSet_SetEntry(ButtonSet* set, int index, const ButtonSetEntry& entry);
int ButtonSet_Select(ButtonSet* set, int index, int* previous);
int ButtonSet_GetSelected(const ButtonSet* set, int* index);
// Index of the first entry containing the point (its rectangle in out), or -1.
int ButtonSet_HitTest(const ButtonSet* set, POINT pt, RECT* out);
// 0 when an enabled entry was hit (selected, repainted, its command posted), else -1.
int ButtonSet_Click(ButtonSet* set, POINT pt, HWND owner, int* index, int* previous);
int ButtonSet_Paint(HDC dc, const ButtonSet* set, void* extra, ButtonSetPaintProc paint);
int ButtonSet_PaintOne(HDC dc, const ButtonSet* set, int index, void* extra, ButtonSetPaintProc paint);

// "ZRN BTN MANAGE WINDOW": a window whose whole record is a set. Part of the
// module's interface; no screen of the game creates one.
ATOM BtnManage_Register(HINSTANCE instance);
int BtnManage_Create(HWND* out, int x, int y, int width, int height, HWND parent, int id, int capacity, HWND notify);
