/*
 * Converts UTF-8 text to CP932, moves it in and out of fixed-size record fields, and tests what
 * kind of characters it holds. NextUtf8 drives the conversion and EachWide drives the three tests,
 * each of which passes its own condition for a character. Text_Rows works on the UTF-8 side, so
 * its cells still need Text_ToCp932 before they go into a record.
 */
#include "tools/forge/forge_text.h"

#include <cstring>

#include "platform/cp932.h"

namespace forge {

namespace {

// Next code point of UTF-8 text at pos; false for an invalid sequence.
bool NextUtf8(std::string_view s, std::size_t& pos, char32_t* cp) {
  // The lead byte tells how many bytes follow, and each of those adds six bits. E3 81 82 starts
  // with v = 3, becomes 0xC1 and then 0x3042. pos moves only on success.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t v = 0;
  if (b0 < 0x80) {
    v = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    v = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    v = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    v = b0 & 0x07;
  } else {
    return false;
  }
  // The last byte of the sequence lies at pos + extra, so a three-byte character needs pos + 2
  // inside the text.
  if (pos + extra >= s.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return false;
    v = (v << 6) | (b & 0x3F);
  }
  pos += extra + 1;
  *cp = v;
  return true;
}

// Each character of full-width CP932 text, or false at a single-byte one.
template <class F>
bool EachWide(std::string_view s, F f) {
  // Empty text fails here, which gives -1 as its full-width length and false for both character
  // tests.
  if (s.empty()) return false;
  std::size_t pos = 0;
  while (pos < s.size()) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(s[pos])) || pos + 1 >= s.size()) return false;
    const char32_t cp = cp932::Decode(s, pos);
    if (cp == 0xFFFD || !f(cp)) return false;
  }
  return true;
}

}  // namespace

// On failure out keeps the characters converted before the bad one, so callers must go by the
// result.
bool Text_ToCp932(std::string_view utf8, std::string* out) {
  out->clear();
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (!NextUtf8(utf8, pos, &cp)) return false;
    char bytes[2];
    const int n = cp932::Encode(cp, bytes);
    if (n == 0) return false;
    out->append(bytes, static_cast<std::size_t>(n));
  }
  return true;
}

std::string Text_Field(const void* field, std::size_t size) {
  const char* p = static_cast<const char*>(field);
  std::size_t n = 0;
  while (n < size && p[n] != 0) ++n;
  return std::string(p, n);
}

bool Text_Put(void* field, std::size_t size, std::string_view text) {
  // Text of exactly `size` bytes fits and leaves no closing zero, which Text_Field allows for.
  // Longer text is refused before the field is touched.
  if (text.size() > size) return false;
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
  return true;
}

int Text_FullWidthLength(std::string_view cp932) {
  int count = 0;
  if (!EachWide(cp932, [&](char32_t) {
        ++count;
        return true;
      })) {
    return -1;
  }
  return count;
}

bool Text_IsKatakana(std::string_view cp932) {
  return EachWide(cp932, [](char32_t c) { return (c >= 0x30A1 && c <= 0x30F6) || c == 0x30FC; });
}

bool Text_IsKanji(std::string_view cp932) {
  return EachWide(cp932, [](char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005; });
}

// A row has at least one cell, so callers may read the first without a check. Two tabs in a row
// give an empty cell between them.
std::vector<std::vector<std::string>> Text_Rows(std::string_view file) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while (at < file.size()) {
    std::size_t end = file.find('\n', at);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> cells;
    std::size_t from = 0;
    while (true) {
      const std::size_t tab = line.find('\t', from);
      cells.emplace_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace forge
