// Text input from a backend: what the input method of the host delivers
// (UTF-8), turned into the layer's CP932 messages (platform/win_ime.h).
//
// A backend reports the reading being composed with TextInput_Editing and
// committed text with TextInput_Text, in the order its events came, and
// calls TextInput_EndOfBatch after each batch of events. Committed text
// outside a composition becomes WM_CHAR bytes, except ASCII characters,
// which key translation already makes from the key presses. Committed text
// inside a composition is its result: WM_IME_COMPOSITION (GCS_RESULTSTR),
// then WM_IME_ENDCOMPOSITION. An empty reading ends the composition at the
// end of the batch unless a commit follows in the same batch (input methods
// report the two in either order).
#pragma once

#include <string_view>

#include "platform/win_types.h"

namespace platform {

// cursor: the caret position in the reading, in characters (-1: at its end).
void TextInput_Editing(std::string_view utf8_reading, int cursor = -1);
void TextInput_Text(std::string_view utf8_text);
void TextInput_EndOfBatch();
// True when a composition is open (started and not yet ended).
bool TextInput_Composing();

// Whether text input should be on: input methods are enabled and the focus
// window wants characters (WM_GETDLGCODE answers DLGC_WANTCHARS). *at gets
// where the reading goes, in desktop coordinates (the composition point of
// the focus window and one line below it).
bool TextInput_Wanted(RECT* at);

}  // namespace platform
