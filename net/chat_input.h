// The Enter key of a chat window's input line. A message hook of the
// user-interface thread watches the input: Enter sends the line, except
// while the input method composes (then Enter belongs to the composition).
// Any chat window attaches its input here: the lobby's chat window and the
// peer link's.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win_types.h"

// Starts watching `input`. `composing` (may be null) mirrors the gate's
// state: 1 between the input method's start and end of a composition in
// the input. `on_enter` runs when Enter is taken from the queue for the
// input outside a composition. The first attached input installs the
// WH_GETMESSAGE hook; false when the hook cannot be installed.
bool ChatInput_Attach(HWND input, std::uint8_t* composing, std::function<void()> on_enter);
// Stops watching `input`; the last one removes the hook.
void ChatInput_Detach(HWND input);
// True while the input method composes in `input`.
bool ChatInput_Composing(HWND input);
// The composition state a chat window's own procedure learns from
// WM_IME_STARTCOMPOSITION / WM_IME_ENDCOMPOSITION, for the input it watches.
void ChatInput_SetComposing(HWND input, bool composing);

// The hook procedure (installed by ChatInput_Attach).
LRESULT CALLBACK Chat_HookProc(int code, WPARAM wparam, LPARAM lparam);
