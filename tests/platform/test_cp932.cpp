/*
 * Checks the conversion between UTF-8 and CP932, the double-byte Japanese code page, from single
 * characters up to the whole double-byte range. Pairs that convert exactly both ways go through
 * one parameterized test, while folding, replacement of bad input, stepping and lead bytes have
 * tests of their own. The last test takes iconv as the reference and compares it with Decode for
 * each lead and trail pair, gathering the lowest code of each character on the way. It then feeds
 * those characters to Encode and expects that code back.
 */
#include "platform/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <map>

#include <ostream>
#include <string>

namespace {

// Takes ints so that values above 0x7F can be written without a cast at each use.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters and
// digits.
struct Case {
  const char* name;
  const char* utf8;
  std::string sjis;
};

// GoogleTest finds this by its signature and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Cp932RoundTrip : public ::testing::TestWithParam<Case> {};

// Only exact pairs belong in this table. A character that merely folds onto a code would fail on
// the way back.
TEST_P(Cp932RoundTrip, ConvertsBothWays) {
  const Case& c = GetParam();
  EXPECT_EQ(cp932::FromUtf8(c.utf8), c.sjis);
  EXPECT_EQ(cp932::ToUtf8(c.sjis), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Cp932RoundTrip,
    ::testing::Values(
        Case{"Ascii", "abc 123", "abc 123"},
        Case{"Hiragana", "あいう", Bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4})},              // hiragana
        Case{"Katakana", "カタカナ", Bytes({0x83, 0x4A, 0x83, 0x5E, 0x83, 0x4A, 0x83, 0x69})},  // katakana
        Case{"HalfWidthKana", "ﾄﾞﾗｲﾌﾞ", Bytes({0xC4, 0xDE, 0xD7, 0xB2, 0xCC, 0xDE})},             // half-width kana
        Case{"Kanji", "野球", Bytes({0x96, 0xEC, 0x8B, 0x85})},                            // kanji
        Case{"FullWidthDigits", "０９", Bytes({0x82, 0x4F, 0x82, 0x58})},                            // full-width digits
        Case{"CircledOne", "①", Bytes({0x87, 0x40})},                                          // NEC special row
        Case{"FullWidthTilde", "～", Bytes({0x81, 0x60})},                                          // full-width tilde
        Case{"FullWidthMinus", "－", Bytes({0x81, 0x7C})},                                          // full-width minus
        Case{"FontName", "ＭＳ ゴシック", Bytes({0x82, 0x6C, 0x82, 0x72, 0x20, 0x83, 0x53, 0x83, 0x56, 0x83, 0x62, 0x83, 0x4E})}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Cp932, UnicodeVariantsFoldOntoCp932) {
  // WAVE DASH and MINUS SIGN are what other code pages call these; CP932
  // holds them as the full-width tilde and hyphen-minus.
  EXPECT_EQ(cp932::FromUtf8("\u301C"), Bytes({0x81, 0x60}));
  EXPECT_EQ(cp932::FromUtf8("\u2212"), Bytes({0x81, 0x7C}));
}

TEST(Cp932, UnmappableAndBrokenInputIsReplaced) {
  EXPECT_EQ(cp932::FromUtf8("a\U0001F600b"), "a?b");  // emoji
  // The two bytes left of a three-byte sequence give one question mark, not one each.
  EXPECT_EQ(cp932::FromUtf8("a\xE3\x81"), "a?");      // cut UTF-8 sequence
  // A lead byte at the end and a bad trail byte decode as U+FFFD.
  EXPECT_EQ(cp932::ToUtf8(Bytes({'a', 0x82})), "a\uFFFD");
  // 0x20 cannot be a trail byte, so only the lead byte is replaced; the space is then decoded
  // again as itself.
  EXPECT_EQ(cp932::ToUtf8(Bytes({0x82, 0x20})), "\uFFFD ");
}

// Decode reads at pos and moves it past the character: one byte for ASCII and half-width kana, two
// for the others, hence 1, 2, 4, 6.
TEST(Cp932, DecodeStepsOverWholeCharacters) {
  const std::string text = Bytes({'A', 0xB1, 0x96, 0xEC, 0x87, 0x40});
  std::size_t pos = 0;
  EXPECT_EQ(cp932::Decode(text, pos), U'A');
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(cp932::Decode(text, pos), U'ｱ');
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(cp932::Decode(text, pos), U'野');
  EXPECT_EQ(pos, 4u);
  EXPECT_EQ(cp932::Decode(text, pos), U'①');
  EXPECT_EQ(pos, 6u);
}

// Lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC. The edges are tested from both sides, as 0xA0 to
// 0xDF in between are single bytes.
TEST(Cp932, LeadBytes) {
  EXPECT_TRUE(cp932::IsLeadByte(0x81));
  EXPECT_TRUE(cp932::IsLeadByte(0x9F));
  EXPECT_TRUE(cp932::IsLeadByte(0xE0));
  EXPECT_TRUE(cp932::IsLeadByte(0xFC));
  EXPECT_FALSE(cp932::IsLeadByte(0x80));
  EXPECT_FALSE(cp932::IsLeadByte(0xA0));
  EXPECT_FALSE(cp932::IsLeadByte(0xB1));  // half-width kana
  EXPECT_FALSE(cp932::IsLeadByte(0xFD));
}

TEST(Cp932, LiteralsAreConvertedOnceAndStayValid) {
  const char* a = "監督"_sj;
  const char* b = "監督"_sj;
  // Read after the second conversion, so the first pointer has to have stayed valid.
  EXPECT_EQ(std::string(a), Bytes({0x8A, 0xC4, 0x93, 0xC2}));
  // The same literal gives the same stored bytes.
  EXPECT_STREQ(a, b);
  EXPECT_STREQ(Sj("甲子園"), cp932::FromUtf8("甲子園").c_str());
}

}  // namespace

namespace {

// Every double-byte code decodes to what iconv makes of it alone, and each
// character encodes back to its lowest code.
TEST(Cp932Table, EveryCodeIsWhatAConversionOfItAloneGives) {
  // Naming the byte order keeps iconv from writing a byte order mark, so the four output bytes are
  // exactly one character.
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::map<char32_t, int> lowest;
  int converted = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      // Stays U+FFFD when iconv rejects the pair, and Decode must then return the same.
      char32_t alone = 0xFFFD;
      char* src = in;
      std::size_t src_left = 2;
      char32_t out = 0;
      char* dst = reinterpret_cast<char*>(&out);
      std::size_t dst_left = sizeof out;
      // A call without buffers resets the converter, so a failed pair cannot affect the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1) && dst_left == 0) {
        alone = out;
        // Codes are visited in ascending order and emplace keeps an existing entry, so a character
        // with several codes stays with its lowest.
        lowest.emplace(out, (lead << 8) | trail);
        ++converted;
      }
      std::size_t pos = 0;
      ASSERT_EQ(static_cast<std::uint32_t>(cp932::Decode(std::string_view(in, 2), pos)), static_cast<std::uint32_t>(alone))
          << std::hex << lead << " " << trail;
    }
  }
  iconv_close(cd);
  // Guards against a converter that rejects nearly everything, which would leave the comparison
  // above with little but U+FFFD.
  EXPECT_GT(converted, 7000);
  for (const auto& [cp, code] : lowest) {
    char bytes[2];
    ASSERT_EQ(cp932::Encode(cp, bytes), 2) << std::hex << static_cast<std::uint32_t>(cp);
    // The casts keep bytes such as 0x82 from being sign-extended before they are joined into
    // 0x82A0.
    EXPECT_EQ(((static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1])), code)
        << std::hex << static_cast<std::uint32_t>(cp);
  }
}

}  // namespace
