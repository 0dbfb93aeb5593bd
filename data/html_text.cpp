/*
 * Copies a record's name field into HTML text one CP932 character at a time, settling double-byte
 * characters before the markup characters are looked at. A null field gives an empty string.
 */
#include "data/html_text.h"

#include "platform/cp932.h"

namespace {

constexpr bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// 0x80, 0xA0 and 0xFD-0xFF are neither a single-byte character nor a lead.
constexpr bool IsStrayByte(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

}  // namespace

std::string Html_EscapedText(const char* field, int bytes) {
  std::string out;
  if (!field) return out;
  for (int i = 0; i < bytes && field[i]; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    if (cp932::IsLeadByte(c)) {
      // A full field may have no NUL, so the length is tested before the next byte is read.
      const bool cut = i + 1 >= bytes || field[i + 1] == '\0';
      if (cut) break;
      if (IsTrailByte(static_cast<unsigned char>(field[i + 1]))) {
        out += field[i];
        out += field[++i];
      } else {
        // The index stays on the lead byte, so the next byte gets its own turn: 0x81 followed by <
        // gives ?&lt;.
        out += '?';
      }
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += IsStrayByte(c) ? '?' : static_cast<char>(c);
    }
  }
  return out;
}
