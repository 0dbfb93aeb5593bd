// Text helpers of the forge: UTF-8 data turned into the CP932 fields of the
// records, and the checks of such fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forge {

// CP932 bytes of UTF-8 text; false when the text is not valid UTF-8 or a
// character has no CP932 form.
bool Text_ToCp932(std::string_view utf8, std::string* out);

// The text of a fixed-size, zero-padded field: its bytes up to the first
// zero byte (all of them when the field is full).
std::string Text_Field(const void* field, std::size_t size);

// Copies text into a field of `size` bytes, zero-padded; false when it does
// not fit.
bool Text_Put(void* field, std::size_t size, std::string_view text);

// The number of characters of CP932 text when every one is double-byte
// (full-width), else -1.
int Text_FullWidthLength(std::string_view cp932);

// True when the CP932 text is non-empty and all full-width katakana
// (ァ..ヶ and the long mark).
bool Text_IsKatakana(std::string_view cp932);

// True when the CP932 text is non-empty and contains no katakana and no
// hiragana, only kanji (and the iteration mark).
bool Text_IsKanji(std::string_view cp932);

// Lines of a UTF-8 data file, without comments ("#" first) and blank lines,
// each split at tabs.
std::vector<std::vector<std::string>> Text_Rows(std::string_view file);

}  // namespace forge
