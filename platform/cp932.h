// Code page 932 (Shift-JIS) text.
//
// Text inside the program is CP932 bytes, as the records, files and scripts
// hold it. Sources are UTF-8: a literal is written in UTF-8 and turned into
// its CP932 bytes once, e.g. `"打席"_sj` or `Sj("打席")`. Drawing code asks
// for Unicode code points with Cp932_Decode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cp932 {

// Converts UTF-8 to CP932. Characters without a CP932 form become '?'.
std::string FromUtf8(std::string_view utf8);

// Converts CP932 to UTF-8. Invalid bytes become U+FFFD.
std::string ToUtf8(std::string_view sjis);

// True for the first byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Decodes the character at text[pos], advancing pos past it. Returns the
// Unicode code point, or U+FFFD for a byte sequence that is not CP932
// (a lead byte at the end of the text consumes just that byte).
char32_t Decode(std::string_view text, std::size_t& pos);

// Encodes one code point as CP932 into out (1 or 2 bytes); returns the
// number of bytes written, 0 when the character has no CP932 form.
int Encode(char32_t cp, char out[2]);

}  // namespace cp932

// The CP932 bytes of a UTF-8 string literal. The result stays valid for the
// life of the program; repeated calls with the same literal are cheap.
// Only for literals: the cache is keyed by the literal's address.
const char* Sj(const char* utf8_literal);

inline const char* operator""_sj(const char* utf8, std::size_t) { return Sj(utf8); }
