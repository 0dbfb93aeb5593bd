/*
 * Checks the byte buffer and the path helpers through their results and through what they leave
 * untouched. The buffer tests follow ownership, fill patterns and a forced allocation failure. The
 * path tests cover upper-casing of double-byte text, extensions and numbered file names, often
 * filling the output beforehand to show whether anything was written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "media/buffer.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "platform/cp932.h"

namespace {

TEST(ByteBuffer, FreeOfAttachedBlockLeavesItUntouched) {
  std::uint8_t outside[5] = {1, 2, 3, 4, 5};
  ByteBuffer b;
  // The buffer now points at memory it does not own, here a stack array, so Buf_Free may only drop
  // the pointer.
  Buf_Attach(b, outside, 5);
  EXPECT_EQ(b.flags & BUF_ATTACHED, BUF_ATTACHED);
  // Only the low byte of the fill value counts, so 0x1FF writes 0xFF.
  Buf_Fill(b, 0x1FF);
  EXPECT_EQ(outside[4], 0xFF);
  Buf_Free(b);
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.length, 0u);
  EXPECT_EQ(b.flags & BUF_ATTACHED, BUF_ATTACHED);  // the flag keeps its value
  EXPECT_EQ(outside[0], 0xFF);
  ASSERT_EQ(Buf_Alloc(b, 8), 0);
  EXPECT_EQ(b.flags & BUF_ATTACHED, 0);
  EXPECT_EQ(b.length, 8u);
}

TEST(ByteBuffer, FillsLeaveThePartialTailAlone) {
  ByteBuffer b;
  ASSERT_EQ(Buf_Alloc(b, 7), 0);
  Buf_Fill(b, 0xEE);
  // Seven bytes hold one whole 32-bit value, stored low byte first, and the last 3 keep their old
  // content.
  Buf_Fill32(b, 0x11223344);
  const std::uint8_t want32[7] = {0x44, 0x33, 0x22, 0x11, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(std::memcmp(b.data, want32, 7), 0);
  Buf_Fill(b, 0xEE);
  // Just the low 16 bits, 0x1234, are used; three copies fit and one byte remains.
  Buf_Fill16(b, 0xABCD1234);
  const std::uint8_t want16[7] = {0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0xEE};
  EXPECT_EQ(std::memcmp(b.data, want16, 7), 0);
}

TEST(ByteBuffer, FailedAllocationLeavesItEmptyAndSetsTheFlag) {
  ByteBuffer b;
  ASSERT_EQ(Buf_Alloc(b, 16), 0);
  // Bit 15 is set beforehand to show that a failure adds bit 0 and keeps the other bits.
  OutOfMemoryFlag = 0x8000;
  Mem_FailAllocationAfter(0);
  // The old 16-byte block is gone even though the new one could not be had.
  EXPECT_EQ(Buf_Alloc(b, 32), -1);
  Mem_FailAllocationAfter(-1);
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.length, 0u);
  EXPECT_EQ(OutOfMemoryFlag, 0x8001);
}

TEST(Paths, UpperAsciiLeavesDoubleByteCharactersAlone) {
  // "表" is 0x95 0x5C and "ポ" is 0x83 0x7C; "ab" inside a character: 0x82 0x61 (Ａ) stays.
  std::string s = std::string("v12\\") + Sj("表") + "ab" + Sj("Ａ") + "z.v12";
  std::string want = std::string("V12\\") + Sj("表") + "AB" + Sj("Ａ") + "Z.V12";
  Str_UpperAscii(s.data());
  EXPECT_EQ(s, want);
  EXPECT_EQ(static_cast<unsigned char>(Sj("Ａ")[1]), 0x60);
  // The scan must not take the terminator for the second half of a character and run past it.
  char tail[] = {'a', static_cast<char>(0x82), 0};  // a lead byte at the very end
  Str_UpperAscii(tail);
  EXPECT_EQ(tail[0], 'A');
  char lead_then_letter[] = {static_cast<char>(0x82), 'a', 'b', 0};
  Str_UpperAscii(lead_then_letter);
  // The literal is split because a hex escape would otherwise swallow the following "aB" as more
  // digits.
  EXPECT_EQ(std::string(lead_then_letter), std::string("\x82" "aB"));
}

TEST(Paths, ExtensionIsEverythingAfterTheFirstDot) {
  struct Case {
    const char* name;
    const char* ext;
  };
  const Case cases[] = {{"a.tar.gz", "tar.gz"}, {"PIC.V12", "V12"}, {"NODOT", ""}, {"end.", ""}, {".wav", "wav"}};
  for (const Case& c : cases) {
    char out[16] = "junk";
    Path_GetExtension(c.name, out, sizeof out);
    EXPECT_STREQ(out, c.ext) << c.name;
  }
  char small[4];
  // Four bytes leave room for three characters and the terminator, so the extension is cut.
  Path_GetExtension("x.abcdef", small, sizeof small);
  EXPECT_STREQ(small, "abc");
}

TEST(Paths, NumberedNames) {
  EXPECT_STREQ(Path_MakeNumbered("SE", 7, "WAV"), "SE007.WAV");
  // Three digits are a minimum width, not a limit.
  EXPECT_STREQ(Path_MakeNumbered("BGM", 1234, "MID"), "BGM1234.MID");
}

TEST(Paths, IncrementNumber) {
  struct Case {
    const char* in;
    int result;
    const char* out;  // null: nothing written
  };
  // Only digits right before the first dot count. 999 wraps to 000 and is still written, though
  // the result is -1; a name without digits there is copied unchanged.
  const Case cases[] = {
      {"PIC007.V12", 0, "PIC008.V12"}, {"PIC009.V12", 0, "PIC010.V12"}, {"PIC999.V12", -1, "PIC000.V12"},
      {"PIC.V12", -1, "PIC.V12"},      {"999.X", -1, "000.X"},          {".V12", -1, nullptr},
      {"NODOT", -1, nullptr},          {"A1.B.C", 0, "A2.B.C"},
  };
  for (const Case& c : cases) {
    char out[32] = "untouched";
    EXPECT_EQ(Path_IncrementNumber(c.in, out, sizeof out), c.result) << c.in;
    EXPECT_STREQ(out, c.out ? c.out : "untouched") << c.in;
  }
  std::string far(300, 'A');
  far[280] = '.';
  char out[400] = "untouched";
  EXPECT_EQ(Path_IncrementNumber(far.c_str(), out, sizeof out), -1);  // the dot lies beyond 255
  EXPECT_STREQ(out, "untouched");
  char tiny[5] = "same";
  // The full name needs 11 bytes, so nothing is written rather than a shortened name.
  EXPECT_EQ(Path_IncrementNumber("PIC007.V12", tiny, sizeof tiny), -1);
  EXPECT_STREQ(tiny, "same");
}

}  // namespace
