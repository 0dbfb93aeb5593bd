/*
 * Checks two packed image formats, D1 and D2, by building images in memory and unpacking them
 * again. MakeD1 and MakeD2 write the header fields at fixed offsets in front of a stream from the
 * packers, and Unpacks compares length, bytes and tag with the source. Other tests pin exact
 * stream bytes, damage an image and expect a null result, or check who owns the block of a
 * PackedFile. The bit test works on the global BitPos, which has to be reset before writing and
 * again before reading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "media/le.h"
#include "media/lzss.h"
#include "media/memory.h"
#include "media/packed_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A D1 image the way the writer lays it out.
Bytes MakeD1(const Bytes& data, int n) {
  // Packed into a scratch buffer first, since the final image can only be sized once the packed
  // length is known.
  Bytes stream(D1_MaxPacked(static_cast<std::uint32_t>(data.size()), n) + 1, 0);
  const std::uint32_t packed = D1_Pack(stream.data(), data.data(), static_cast<std::uint32_t>(data.size()), n);
  Bytes img(D1_HEADER_SIZE + packed, 0);
  img[0] = 'D';
  img[1] = '1';
  img[2] = 'a';
  img[3] = 'b';
  img[4] = 'c';
  PutLe32(img.data() + 5, static_cast<std::uint32_t>(data.size()));
  img[9] = static_cast<std::uint8_t>(n);
  // The tag sits at 2 to 4, the unpacked length at 5, the group size at 9, the packed length at 10
  // and the rank table from 14. The damage cases below patch these offsets directly.
  PutLe32(img.data() + 10, packed);
  D1_RankBytes(img.data() + 14, data.data(), static_cast<std::uint32_t>(data.size()));
  std::memcpy(img.data() + D1_HEADER_SIZE, stream.data(), packed);
  return img;
}

Bytes MakeD2(const Bytes& data) {
  Bytes stream(2 * data.size() + 1);
  const std::uint32_t packed = Lzss_Encode(static_cast<std::uint32_t>(data.size()), data.data(), stream.data());
  Bytes img(D2_HEADER_SIZE + packed);
  img[0] = 'D';
  img[1] = '2';
  img[2] = 'x';
  img[3] = 'y';
  img[4] = 'z';
  PutLe32(img.data() + 5, static_cast<std::uint32_t>(data.size()));
  PutLe32(img.data() + 9, packed);
  std::memcpy(img.data() + D2_HEADER_SIZE, stream.data(), packed);
  return img;
}

// True only if the unpacker returns a block and its length, bytes and tag all match. The tag is
// compared with bytes 2 to 4 of the image, so both formats must keep it there. The empty check
// keeps memcmp away from the possibly null data() of an empty vector.
bool Unpacks(const Bytes& img, const Bytes& want, bool d1) {
  std::uint32_t len = 0xDEAD;
  std::uint8_t tag[3] = {};
  std::uint8_t* out = d1 ? D1_Unpack(img.data(), static_cast<std::uint32_t>(img.size()), &len, tag)
                         : D2_Unpack(img.data(), static_cast<std::uint32_t>(img.size()), &len, tag);
  if (!out) return false;
  const bool ok = len == want.size() && (want.empty() || std::memcmp(out, want.data(), want.size()) == 0) &&
                  std::memcmp(tag, img.data() + 2, 3) == 0;
  Mem_Free(out);
  return ok;
}

TEST(D1, EqualBytesTakeElevenBitsPerGroup) {
  const Bytes data(64, 0x42);
  for (int n = 2; n <= 32; ++n) {
    const Bytes img = MakeD1(data, n);
    // Rounds up, so a short last group costs a whole record: n = 3 gives 22 groups, 242 bits and
    // 31 bytes.
    const std::uint32_t groups = (64 + n - 1) / n;
    EXPECT_EQ(Le32(img.data() + 10), (groups * 11 + 7) / 8) << n;
    EXPECT_TRUE(Unpacks(img, data, true)) << n;
  }
  // n = 32: two records, 22 bits, carried in 3 bytes.
  const Bytes img = MakeD1(data, 32);
  EXPECT_EQ(Le32(img.data() + 10), 3u);
  const Bytes stream(img.begin() + D1_HEADER_SIZE, img.end());
  // Each record is a 3-bit code 0 and the byte 0x42, so 000 01000010 twice, then two zero bits to
  // fill the last byte.
  EXPECT_EQ(stream, (Bytes{0x08, 0x41, 0x08}));
}

TEST(D1, TwoTopRanksInAGroupOfFourTakeElevenBits) {
  // 'a' most frequent, 'b' second: the group a,b,a,b is code 1 and four 2-bit ranks.
  const Bytes data = {'a', 'b', 'a', 'b', 'a', 'a', 'a', 'a'};
  // 'a' occurs six times and 'b' twice, hence ranks 0 and 1. The second group has four equal bytes
  // and carries the byte itself, 0x61, not its rank.
  const Bytes img = MakeD1(data, 4);
  EXPECT_EQ(img[14], 'a');
  EXPECT_EQ(img[15], 'b');
  // 001 00 01 00 01 | 000 01100001 -> 22 bits in 3 bytes.
  const Bytes stream(img.begin() + D1_HEADER_SIZE, img.end());
  EXPECT_EQ(stream, (Bytes{0x22, 0x21, 0x84}));
  EXPECT_TRUE(Unpacks(img, data, true));
}

TEST(D1, RankTableByFallingFrequency) {
  // The counts 3, 2 and 1 differ, so the result does not depend on how ties are ordered.
  const Bytes data = {3, 3, 3, 9, 9, 1};
  std::uint8_t table[256];
  D1_RankBytes(table, data.data(), static_cast<std::uint32_t>(data.size()));
  EXPECT_EQ(table[0], 3);
  EXPECT_EQ(table[1], 9);
  EXPECT_EQ(table[2], 1);
}

TEST(D1, LastPartlyFilledByteIsKept) {
  // Lengths and group sizes whose streams end inside a byte: every group,
  // the last one too, must come back.
  std::mt19937 rng(5);
  for (int trial = 0; trial < 200; ++trial) {
    Bytes data(1 + rng() % 90);
    const int symbols = 1 + static_cast<int>(rng() % 40);
    for (auto& b : data) b = static_cast<std::uint8_t>(rng() % static_cast<unsigned>(symbols));
    if (trial % 7 == 0) data.back() = static_cast<std::uint8_t>(200 + rng() % 50);  // a rare last byte
    const int n = 2 + static_cast<int>(rng() % 31);
    EXPECT_TRUE(Unpacks(MakeD1(data, n), data, true)) << "trial " << trial;
  }
}

TEST(D2, RandomDataRoundTrips) {
  std::mt19937 rng(8);
  for (int trial = 0; trial < 20; ++trial) {
    // The length can be 0, so empty input must round trip too.
    Bytes data(rng() % 5000);
    for (auto& b : data) b = static_cast<std::uint8_t>(trial % 2 ? rng() : rng() % 4);
    EXPECT_TRUE(Unpacks(MakeD2(data), data, false)) << trial;
  }
}

struct Damage {
  const char* name;
  bool d1;
  void (*apply)(Bytes&);
};

TEST(Packed, DamagedImagesGiveNull) {
  const Bytes data = {1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 9};
  // Each case breaks one rule. The 18 bytes at group size 3 make six groups, while a length of 400
  // would need 134. Cutting a D2 image to 12 bytes removes the last byte of its packed length.
  // 0xFFFFFFF0 lies so close to the 32-bit limit that adding 16 to it wraps to 0.
  const Damage cases[] = {
      {"D2Magic", false, [](Bytes& b) { b[1] = '1'; }},
      {"D2StreamPastImage", false, [](Bytes& b) { PutLe32(b.data() + 9, Le32(b.data() + 9) + 1); }},
      {"D2ShortHeader", false, [](Bytes& b) { b.resize(12); }},
      {"D2LongerThanStream", false, [](Bytes& b) { PutLe32(b.data() + 5, Le32(b.data() + 5) + 1); }},
      {"D2ShorterThanStream", false, [](Bytes& b) { PutLe32(b.data() + 5, Le32(b.data() + 5) - 1); }},
      {"D2Huge", false, [](Bytes& b) { PutLe32(b.data() + 5, 0xFFFFFFF0u); }},
      {"D1Magic", true, [](Bytes& b) { b[0] = 'X'; }},
      {"D1GroupSizeOne", true, [](Bytes& b) { b[9] = 1; }},
      {"D1GroupSize33", true, [](Bytes& b) { b[9] = 33; }},
      {"D1StreamPastImage", true, [](Bytes& b) { b.pop_back(); }},
      {"D1MoreGroupsThanStream", true, [](Bytes& b) { PutLe32(b.data() + 5, 400); }},
      {"D1Huge", true, [](Bytes& b) { PutLe32(b.data() + 5, 0xFFFFFFF0u); }},
  };
  for (const Damage& c : cases) {
    Bytes img = c.d1 ? MakeD1(data, 3) : MakeD2(data);
    // The image must unpack before it is damaged, otherwise a null result afterwards would prove
    // nothing.
    ASSERT_TRUE(Unpacks(img, data, c.d1)) << c.name;
    c.apply(img);
    std::uint32_t len = 77;
    std::uint8_t tag[3] = {1, 2, 3};
    std::uint8_t* out = c.d1 ? D1_Unpack(img.data(), static_cast<std::uint32_t>(img.size()), &len, tag)
                             : D2_Unpack(img.data(), static_cast<std::uint32_t>(img.size()), &len, tag);
    EXPECT_EQ(out, nullptr) << c.name;
    Mem_Free(out);
    // A failed unpack must leave the caller's length and tag as they were, hence the marker values
    // set above.
    EXPECT_EQ(len, 77u) << c.name;
    EXPECT_EQ(tag[0], 1) << c.name;
  }
}

TEST(Packed, FreeOfAttachedBlockLeavesItAlone) {
  std::uint8_t outside[4] = {1, 2, 3, 4};
  PackedFile pf;
  Pack_Attach(pf, outside, 4);
  // Bit 0 of flags marks a borrowed block. Pack_Free then only forgets the pointer; this one is on
  // the stack and must not reach the allocator.
  EXPECT_EQ(pf.flags & 1, 1);
  Pack_Free(pf);
  EXPECT_EQ(pf.data, nullptr);
  EXPECT_EQ(pf.length, 0u);
  EXPECT_EQ(pf.flags, 0);
  EXPECT_EQ(outside[3], 4);
  EXPECT_EQ(Pack_Alloc(pf, 16), 1);
  EXPECT_EQ(pf.length, 16u);
  Pack_Attach(pf, outside, 4);  // releases the owned block (ASan would see a leak)
  EXPECT_EQ(pf.data, outside);
}

TEST(Bits, WriteAndReadMostSignificantFirst) {
  std::uint8_t buf[4] = {};
  BitPos = BitPosition{};
  Bits_Write(buf, 3, 5);
  Bits_Write(buf, 8, 0xC3);
  Bits_Skip(2);
  Bits_Write(buf, 1, 1);
  EXPECT_EQ(buf[0], 0xB8);  // 101 11000
  EXPECT_EQ(buf[1], 0x64);  // 011 00 1 00
  BitPos = BitPosition{};
  EXPECT_EQ(Bits_Read(buf, 3), 5u);
  EXPECT_EQ(Bits_Read(buf, 8), 0xC3u);
  Bits_Skip(2);
  EXPECT_EQ(Bits_Read(buf, 1), 1u);
  // 3 + 8 + 2 + 1 = 14 bits, which is byte 1, bit 6. Skipped bits move the position just as read
  // or written ones do.
  EXPECT_EQ(BitPos.byte, 1u);
  EXPECT_EQ(BitPos.bit, 6);
}

}  // namespace
