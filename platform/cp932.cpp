#include "platform/cp932.h"

#include <errno.h>
#include <iconv.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace cp932 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decoding table for double-byte characters: lead 0x81-0xFC, trail 0x40-0xFC,
// built once from iconv so that drawing never calls iconv per character.
struct DecodeTable {
  static constexpr int kLeads = 0xFC - 0x81 + 1;
  static constexpr int kTrails = 0xFC - 0x40 + 1;
  std::vector<char32_t> cells = std::vector<char32_t>(kLeads * kTrails, kReplacement);
  // The code a conversion back gives for each character of the Basic
  // Multilingual Plane (every character CP932 has is there), 0 for none.
  std::vector<unsigned short> reverse = std::vector<unsigned short>(0x10000, 0);

  DecodeTable() {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (IsLeadByte(static_cast<unsigned char>(lead)) && !ConvertLead(cd, lead)) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
          if (trail != 0x7F) ConvertOne(cd, lead, trail);
        }
      }
    }
    iconv_close(cd);
  }

  void Keep(int lead, int trail, char32_t out) {
    cells[static_cast<std::size_t>((lead - 0x81) * kTrails + (trail - 0x40))] = out;
    // CP932 has duplicate codes (NEC and IBM extensions); the first
    // (lowest) code is the one a conversion back should produce.
    if (out < reverse.size() && reverse[out] == 0) reverse[out] = static_cast<unsigned short>((lead << 8) | trail);
  }

  void ConvertOne(iconv_t cd, int lead, int trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char32_t out = 0;
    char* src = in;
    std::size_t src_left = 2;
    char* dst = reinterpret_cast<char*>(&out);
    std::size_t dst_left = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || dst_left != 0) return;
    Keep(lead, trail, out);
  }

  // All the codes of one lead byte in one conversion (a code that does not
  // convert is stepped over), not one conversion each: the table is built
  // at every start. False, with nothing kept, when the conversion does not
  // give one character for each code; the codes are then taken one by one.
  bool ConvertLead(iconv_t cd, int lead) {
    char in[2 * kTrails];
    char32_t out[kTrails];
    int trails[kTrails];
    int count = 0;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      in[2 * count] = static_cast<char>(lead);
      in[2 * count + 1] = static_cast<char>(trail);
      trails[count++] = trail;
    }
    bool kept[kTrails] = {};
    int at = 0;
    while (at < count) {
      char* src = in + 2 * at;
      std::size_t src_left = static_cast<std::size_t>(2 * (count - at));
      char* dst = reinterpret_cast<char*>(out + at);
      std::size_t dst_left = sizeof(char32_t) * static_cast<std::size_t>(count - at);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      const bool failed = iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1);
      const std::ptrdiff_t taken = src - in;
      const std::ptrdiff_t made = (dst - reinterpret_cast<char*>(out)) / static_cast<std::ptrdiff_t>(sizeof(char32_t));
      if (taken % 2 != 0 || taken / 2 != made || (failed && errno != EILSEQ)) return false;
      for (std::ptrdiff_t k = at; k < made; ++k) kept[k] = true;
      at = static_cast<int>(made) + (failed ? 1 : 0);  // past the code that did not convert
    }
    for (int k = 0; k < count; ++k) {
      if (kept[k]) Keep(lead, trails[k], out[k]);
    }
    return true;
  }
};

const DecodeTable& Table() {
  static const DecodeTable table;
  return table;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  // Skip one byte of a bad UTF-8 sequence at a time; '?' stands in for
  // characters that CP932 cannot hold.
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // A bad or cut sequence counts once, however many of its bytes are there.
    int len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
    char32_t cp = (len > 1) ? static_cast<char32_t>(c & (0x7F >> len)) : kReplacement;
    for (int k = 1; k < len; ++k) {
      const std::size_t at = i + static_cast<std::size_t>(k);
      const unsigned char cc = at < utf8.size() ? static_cast<unsigned char>(utf8[at]) : 0;
      if ((cc & 0xC0) != 0x80) {
        cp = kReplacement;
        len = k;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    char buf[2];
    const int n = (cp == kReplacement) ? 0 : Encode(cp, buf);
    if (n == 0) {
      out.push_back('?');
    } else {
      out.append(buf, static_cast<std::size_t>(n));
    }
    i += static_cast<std::size_t>(len);
  }
  return out;
}

std::string ToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  std::size_t pos = 0;
  while (pos < sjis.size()) {
    const char32_t cp = Decode(sjis, pos);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

char32_t Decode(std::string_view text, std::size_t& pos) {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  if (c >= 0xA1 && c <= 0xDF) {  // half-width katakana
    ++pos;
    return 0xFF61 + (c - 0xA1);
  }
  if (!IsLeadByte(c) || pos + 1 >= text.size()) {
    ++pos;
    return kReplacement;
  }
  const unsigned char t = static_cast<unsigned char>(text[pos + 1]);
  if (t < 0x40 || t > 0xFC || t == 0x7F) {
    ++pos;
    return kReplacement;
  }
  pos += 2;
  return Table().cells[(c - 0x81) * DecodeTable::kTrails + (t - 0x40)];
}

int Encode(char32_t cp, char out[2]) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp >= 0xFF61 && cp <= 0xFF9F) {
    out[0] = static_cast<char>(0xA1 + (cp - 0xFF61));
    return 1;
  }
  const auto& reverse = Table().reverse;
  const auto code_of = [&reverse](char32_t c) -> unsigned { return c < reverse.size() ? reverse[c] : 0u; };
  unsigned code = code_of(cp);
  if (code == 0) {
    // Unicode characters that CP932 folds onto one of its own.
    switch (cp) {
      case 0x301C: code = code_of(0xFF5E); break;  // WAVE DASH -> FULLWIDTH TILDE
      case 0x2212: code = code_of(0xFF0D); break;  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
      case 0x2016: code = code_of(0x2225); break;  // DOUBLE VERTICAL LINE -> PARALLEL TO
      case 0x00A2: code = code_of(0xFFE0); break;
      case 0x00A3: code = code_of(0xFFE1); break;
      case 0x00AC: code = code_of(0xFFE2); break;
      case 0x2014: code = code_of(0x2015); break;  // EM DASH -> HORIZONTAL BAR
      default: return 0;
    }
    if (code == 0) return 0;
  }
  out[0] = static_cast<char>(code >> 8);
  out[1] = static_cast<char>(code & 0xFF);
  return 2;
}

}  // namespace cp932

const char* Sj(const char* utf8_literal) {
  static std::mutex mutex;
  static std::unordered_map<const char*, std::unique_ptr<std::string>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[utf8_literal];
  if (!slot) slot = std::make_unique<std::string>(cp932::FromUtf8(utf8_literal));
  return slot->c_str();
}
