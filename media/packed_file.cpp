/*
 * Holds packed file images and converts between plain data and their packed streams. D1 ranks byte
 * values by frequency and writes each group of n bytes with just enough bits for its highest rank;
 * D2 leaves its stream to Lzss_Decode. The D1 routines share the global BitPos, which packing and
 * unpacking reset at their start, so only one stream can be worked on at a time. Both unpackers
 * check the header against the image before allocating.
 */
#include "media/packed_file.h"

#include <cstring>
#include <vector>

#include "media/le.h"
#include "media/lzss.h"
#include "media/memory.h"

BitPosition BitPos;

PackedFile::~PackedFile() { Pack_Free(*this); }

int Pack_Alloc(PackedFile& pf, std::uint32_t n) {
  // The old block goes first, so after a failed allocation the object is empty.
  Pack_Free(pf);
  auto* p = static_cast<std::uint8_t*>(Mem_Alloc(n));
  if (!p) return 0;
  pf.data = p;
  pf.length = n;
  return 1;
}

PackedFile& Pack_Free(PackedFile& pf) {
  // An attached block still belongs to whoever supplied it and is only forgotten here.
  if (pf.data && !(pf.flags & 1)) Mem_Free(pf.data);
  pf.data = nullptr;
  pf.length = 0;
  pf.flags = 0;
  pf.format = 0;
  return pf;
}

PackedFile& Pack_Attach(PackedFile& pf, void* p, std::uint32_t n) {
  Pack_Free(pf);
  pf.data = static_cast<std::uint8_t*>(p);
  pf.length = n;
  pf.flags = 1;
  return pf;
}

void Bits_Write(std::uint8_t* buffer, int count, std::uint32_t value) {
  for (int i = count - 1; i >= 0; --i) {
    // Bits are only ever set, so the buffer must start as zeros. Writing 5 in 3 bits at a byte's
    // start gives 0xA0.
    if ((value >> i) & 1) buffer[BitPos.byte] |= static_cast<std::uint8_t>(0x80 >> BitPos.bit);
    Bits_Skip(1);
  }
}

std::uint32_t Bits_Read(const std::uint8_t* stream, int count) {
  std::uint32_t v = 0;
  for (int i = 0; i < count; ++i) {
    v = (v << 1) | ((stream[BitPos.byte] >> (7 - BitPos.bit)) & 1u);
    Bits_Skip(1);
  }
  return v;
}

void Bits_Skip(int count) {
  // From bit 6, skipping 5 makes 11: one byte further, at bit 3.
  const std::uint32_t bits = static_cast<std::uint32_t>(BitPos.bit) + static_cast<std::uint32_t>(count);
  BitPos.byte += bits >> 3;
  BitPos.bit = static_cast<int>(bits & 7);
}

void D1_RankBytes(std::uint8_t table[256], const std::uint8_t* data, std::uint32_t length) {
  std::uint32_t count[256] = {};
  for (std::uint32_t i = 0; i < length; ++i) ++count[data[i]];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 255; ++i) {
    for (int j = i + 1; j < 256; ++j) {
      // Count and byte value move together, so table stays a permutation of 0 to 255. The order
      // among equal counts does not matter to the reader, which uses the stored table.
      if (count[i] < count[j]) {
        const std::uint32_t c = count[i];
        count[i] = count[j];
        count[j] = c;
        const std::uint8_t t = table[i];
        table[i] = table[j];
        table[j] = t;
      }
    }
  }
}

namespace {

// The smallest code whose w + 1 bits hold the rank: up to 3 gives 1, 4 to 7 gives 2, and 128 or
// more gives 7. Code 0 is left for equal bytes.
int RankCode(std::uint32_t highest_rank) {
  int w = 1;
  while (w < 7 && highest_rank > (2u << w) - 1) ++w;
  return w;
}

}  // namespace

std::uint32_t D1_Pack(std::uint8_t* out, const std::uint8_t* data, std::uint32_t length, int n) {
  std::uint8_t table[256];
  std::uint8_t rank[256];
  D1_RankBytes(table, data, length);
  // Inverts the table, so that each byte finds its rank directly.
  for (int r = 0; r < 256; ++r) rank[table[r]] = static_cast<std::uint8_t>(r);
  BitPos = BitPosition{};
  std::uint8_t group[32];
  for (std::uint32_t at = 0; at < length; at += static_cast<std::uint32_t>(n)) {
    // With 10 bytes and n = 4 the third group is bytes 8 and 9, then byte 9 twice more. group has
    // room for n up to 32.
    for (int k = 0; k < n; ++k) group[k] = at + k < length ? data[at + k] : data[length - 1];
    bool equal = true;
    std::uint32_t highest = 0;
    for (int k = 0; k < n; ++k) {
      if (group[k] != group[0]) equal = false;
      if (rank[group[k]] > highest) highest = rank[group[k]];
    }
    if (equal) {
      Bits_Write(out, 3, 0);
      Bits_Write(out, 8, group[0]);
      continue;
    }
    const int w = RankCode(highest);
    Bits_Write(out, 3, static_cast<std::uint32_t>(w));
    for (int k = 0; k < n; ++k) Bits_Write(out, w + 1, rank[group[k]]);
  }
  // A partly filled last byte counts as a whole one: 22 bits make 3 bytes.
  return BitPos.byte + (BitPos.bit ? 1 : 0);
}

std::uint8_t* D2_Unpack(const std::uint8_t* image, std::uint32_t image_size, std::uint32_t* length_out,
                        std::uint8_t tag_out[3]) {
  // The size test comes first because the subtraction below would wrap around for a shorter image.
  if (image_size < D2_HEADER_SIZE || image[0] != 'D' || image[1] != '2') return nullptr;
  const std::uint32_t unpacked = Le32(image + 5);
  const std::uint32_t packed = Le32(image + 9);
  if (packed > image_size - D2_HEADER_SIZE) return nullptr;
  // A stream cannot give more than 144 bytes per 17 of its own.
  if (unpacked > PACK_MAX_UNPACKED || unpacked > 9ull * packed) return nullptr;
  auto* out = static_cast<std::uint8_t*>(Mem_Alloc(unpacked));
  if (!out) return nullptr;
  if (Lzss_Decode(packed, image + D2_HEADER_SIZE, out, unpacked) != static_cast<std::int32_t>(unpacked)) {
    Mem_Free(out);
    return nullptr;
  }
  *length_out = unpacked;
  std::memcpy(tag_out, image + 2, 3);
  return out;
}

std::uint8_t* D1_Unpack(const std::uint8_t* image, std::uint32_t image_size, std::uint32_t* length_out,
                        std::uint8_t tag_out[3]) {
  if (image_size < D1_HEADER_SIZE || image[0] != 'D' || image[1] != '1') return nullptr;
  const std::uint32_t unpacked = Le32(image + 5);
  const int n = image[9];
  const std::uint32_t packed = Le32(image + 10);
  if (n < 2 || n > 32 || packed > image_size - D1_HEADER_SIZE) return nullptr;
  const std::uint64_t groups = (static_cast<std::uint64_t>(unpacked) + n - 1) / n;
  // The shortest record: 11 bits for equal bytes, 3 + 2n for ranks 0 to 3.
  const std::uint64_t min_record = n < 4 ? 3 + 2 * n : 11;
  if (unpacked > PACK_MAX_UNPACKED || groups * min_record > 8ull * packed) return nullptr;
  // The last group is written in full, so 10 bytes with n = 4 need room for 12.
  auto* out = static_cast<std::uint8_t*>(Mem_Alloc(unpacked + static_cast<std::uint32_t>(n)));
  if (!out) return nullptr;
  const std::uint8_t* table = image + 14;
  const std::uint8_t* stream = image + D1_HEADER_SIZE;
  const std::uint64_t total_bits = 8ull * packed;
  BitPos = BitPosition{};
  std::uint8_t* o = out;
  for (std::uint64_t g = 0; g < groups; ++g, o += n) {
    const auto used = [] { return 8ull * BitPos.byte + static_cast<std::uint64_t>(BitPos.bit); };
    // Each read is preceded by a check of the bits left, which keeps Bits_Read inside the stream.
    if (used() + 3 > total_bits) break;
    const std::uint32_t w = Bits_Read(stream, 3);
    if (w == 0) {
      if (used() + 8 > total_bits) break;
      std::memset(o, static_cast<int>(Bits_Read(stream, 8)), static_cast<std::size_t>(n));
      continue;
    }
    if (used() + static_cast<std::uint64_t>(n) * (w + 1) > total_bits) break;
    for (int k = 0; k < n; ++k) o[k] = table[Bits_Read(stream, static_cast<int>(w + 1))];
  }
  // A loop that broke off early leaves o short of the end, and the partial result is discarded.
  if (o != out + groups * static_cast<std::uint64_t>(n)) {
    Mem_Free(out);
    return nullptr;
  }
  *length_out = unpacked;
  std::memcpy(tag_out, image + 2, 3);
  return out;
}
