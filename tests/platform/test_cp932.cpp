#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

struct Case {
  const char* name;
  const char* utf8;
  std::string sjis;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Cp932RoundTrip : public ::testing::TestWithParam<Case> {};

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
  EXPECT_EQ(cp932::FromUtf8("a\xE3\x81"), "a?");      // cut UTF-8 sequence
  // A lead byte at the end and a bad trail byte decode as U+FFFD.
  EXPECT_EQ(cp932::ToUtf8(Bytes({'a', 0x82})), "a\uFFFD");
  EXPECT_EQ(cp932::ToUtf8(Bytes({0x82, 0x20})), "\uFFFD ");
}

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
  EXPECT_EQ(std::string(a), Bytes({0x8A, 0xC4, 0x93, 0xC2}));
  // The same literal gives the same stored bytes.
  EXPECT_STREQ(a, b);
  EXPECT_STREQ(Sj("甲子園"), cp932::FromUtf8("甲子園").c_str());
}

}  // namespace
