// D1 and D2 files written, loaded and unpacked.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "media/memory.h"
#include "media/packed_file.h"
#include "tests/media/media_test_util.h"

namespace {

using media_test::Bytes;
using PackedFileTest = media_test::TempFolder;

const std::uint8_t kTag[3] = {'T', 'A', 'G'};

// Unpacks by the format that the load stored in pf and copies the result, so the block can be
// freed here. A failure gives two marker bytes, which cannot equal the 3000 bytes expected below.
Bytes Unpack(PackedFile& pf, std::uint8_t* tag) {
  std::uint32_t len = 0;
  std::uint8_t* out = pf.format == '1' ? D1_Unpack(pf.data, pf.length, &len, tag) : D2_Unpack(pf.data, pf.length, &len, tag);
  if (!out) return Bytes{0xDE, 0xAD};
  Bytes b(out, out + len);
  Mem_Free(out);
  return b;
}

TEST_F(PackedFileTest, WriteLoadAndUnpackBothFormats) {
  Bytes data;
  // Every 97th byte, starting with the first, is raised by one, which breaks the six-byte pattern
  // but keeps the values within 'a' to 'd'.
  for (int i = 0; i < 3000; ++i) data.push_back(static_cast<std::uint8_t>("aabbbc"[i % 6] + (i % 97 == 0)));
  PackedFile writer;
  const std::uint32_t d2 = Pack_WriteD2(writer, "DATA.D2", kTag, data.data(), static_cast<std::uint32_t>(data.size()));
  ASSERT_GT(d2, 0u);
  EXPECT_EQ(writer.length, d2);
  const std::uint32_t d1 = Pack_WriteD1(writer, "data.d1", kTag, data.data(), static_cast<std::uint32_t>(data.size()));
  ASSERT_GT(d1, 0u);
  EXPECT_LT(d1, data.size());
  EXPECT_EQ(writer.length, d1);

  // The names differ in case from those used for writing, so loading has to find a file regardless
  // of case.
  for (const char* name : {"data.d2", "DATA.D1"}) {
    PackedFile pf;
    const std::uint32_t size = Pack_Load(pf, name);
    ASSERT_GT(size, 0u) << name;
    EXPECT_EQ(size, pf.length);
    EXPECT_EQ(pf.format, name[6] == '2' ? '2' : '1');
    std::uint8_t tag[3] = {};
    EXPECT_EQ(Unpack(pf, tag), data) << name;
    EXPECT_EQ(std::memcmp(tag, kTag, 3), 0);
  }
  const Bytes file = ReadHost("DATA.D2");
  // The writers return the stream length without the header, whereas Pack_Load returns the length
  // of the whole file.
  EXPECT_EQ(file.size(), D2_HEADER_SIZE + d2);
  EXPECT_EQ(ReadHost("data.d1").size(), D1_HEADER_SIZE + d1);
}

TEST_F(PackedFileTest, D1WritesNothingWhenNoGroupSizePacks) {
  Bytes data(512);
  std::mt19937 rng(1);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  PackedFile writer;
  EXPECT_EQ(Pack_WriteD1(writer, "noise.d1", kTag, data.data(), static_cast<std::uint32_t>(data.size())), 0u);
  EXPECT_FALSE(std::filesystem::exists(Host("noise.d1")));
}

TEST_F(PackedFileTest, LoadOfMissingFileGivesZeroAndAnEmptyObject) {
  PackedFile pf;
  // Starting with an allocated block shows that a failed load still drops the old contents.
  ASSERT_EQ(Pack_Alloc(pf, 8), 1);
  EXPECT_EQ(Pack_Load(pf, "missing.d2"), 0u);
  EXPECT_EQ(pf.data, nullptr);
  EXPECT_EQ(pf.length, 0u);
}

}  // namespace
