// The navigator help of the screens: 55 fixed explanations, numbered from
// 1, each shown in the navigator at its own size. A screen shows its
// explanation when it opens (the first time) and again from its frame's
// help button; the navigator tells the screen with command 120 when it
// closes, so the screen forgets the window.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

constexpr int NOTICE_COUNT = 55;

struct NoticeEntry {
  const char* text;   // CP932 (from notices.lines)
  std::int8_t size;   // navigator size: 1 large, 2 medium, 3 small
};

// Byte code - 1: 1 once a screen that explains itself once per run of the
// program has shown that notice (the tournament-mode school selection's
// 37). Never saved.
extern std::uint8_t NoticeShownFlags[NOTICE_COUNT];

// The entry of code 1..55; null for any other code.
const NoticeEntry* Evt_NoticeEntry(int code);

// Shows explanation `code` in the navigator (framed in the base window,
// one line spoken by the cast's first manager, a Close button). The
// navigator's Close sends command 120 (reply id 132 in the high word) to
// `owner` when there is one. The window is written through `out` (null
// when an open navigator was only brought forward). 0, or -1 for an
// unknown code or a window that cannot open.
int Evt_ShowNotice(HWND owner, HWND* out, int code);
