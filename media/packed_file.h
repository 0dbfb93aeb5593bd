// Packed single files "D1" and "D2": a 2-byte magic, a 3-byte tag chosen by
// the writer, the unpacked length and the packed bytes.
//
//   D2: "D2", tag(3), unpacked length(4), packed length(4), LZSS stream.
//   D1: "D1", tag(3), unpacked length(4), group size n(1, 2..32),
//       packed length(4), rank table(256), bit stream (most significant bit
//       first). One record per n bytes of data: code 0 (3 bits) and one
//       8-bit value for n equal bytes, or code w = 1..7 and n ranks of w + 1
//       bits each. The packed length is every byte the stream touches.
#pragma once

#include <cstdint>

constexpr std::uint32_t D1_HEADER_SIZE = 270;
constexpr std::uint32_t D2_HEADER_SIZE = 13;

// The largest unpacked length the readers accept.
constexpr std::uint32_t PACK_MAX_UNPACKED = 256u << 20;

class PackedFile {
 public:
  PackedFile() = default;
  ~PackedFile();
  PackedFile(const PackedFile&) = delete;
  PackedFile& operator=(const PackedFile&) = delete;

  std::uint8_t* data = nullptr;  // the file image or an attached block
  std::uint32_t length = 0;      // bytes held; the writers leave the packed length here
  std::uint8_t flags = 0;        // bit 0: the block is attached (not owned)
  std::uint8_t format = 0;       // byte 1 of a loaded file: '1' or '2'
};

// Frees, then takes n new bytes. 1, or 0 with OutOfMemoryFlag set.
int Pack_Alloc(PackedFile& pf, std::uint32_t n);
// Releases an owned block; every field 0.
PackedFile& Pack_Free(PackedFile& pf);
// Frees, then refers to n bytes at p without owning them.
PackedFile& Pack_Attach(PackedFile& pf, void* p, std::uint32_t n);
// Frees, then reads the whole file; format = its byte 1. The file's length, 0 on failure.
std::uint32_t Pack_Load(PackedFile& pf, const char* path);
// Writes a D2 file; the packed length, 0 when the file cannot be written.
std::uint32_t Pack_WriteD2(PackedFile& pf, const char* path, const std::uint8_t tag[3], const std::uint8_t* data,
                           std::uint32_t length);
// Writes a D1 file with the best group size; the packed length, 0 when no
// group size packs below the unpacked length or the file cannot be written.
std::uint32_t Pack_WriteD1(PackedFile& pf, const char* path, const std::uint8_t tag[3], const std::uint8_t* data,
                           std::uint32_t length);

// Unpack a file image of image_size bytes. Result: a new Mem_Alloc block
// with the data (D1: room for one further group behind it); null when the
// magic differs, the header or stream lies outside the image, the stream
// does not give exactly the unpacked length, or memory runs out. The
// outputs are set only on success.
std::uint8_t* D2_Unpack(const std::uint8_t* image, std::uint32_t image_size, std::uint32_t* length_out,
                        std::uint8_t tag_out[3]);
std::uint8_t* D1_Unpack(const std::uint8_t* image, std::uint32_t image_size, std::uint32_t* length_out,
                        std::uint8_t tag_out[3]);

// The D1 stream of length bytes with group size n into out (zero-filled,
// D1_MaxPacked bytes); the packed length. Bytes of the last group beyond the
// data count as copies of the data's last byte.
std::uint32_t D1_Pack(std::uint8_t* out, const std::uint8_t* data, std::uint32_t length, int n);
constexpr std::uint64_t D1_MaxPacked(std::uint32_t length, int n) {
  return ((static_cast<std::uint64_t>(length) + n - 1) / n * (3 + 8ull * n) + 7) / 8;
}

// table[r] = the byte value of rank r, by falling frequency.
void D1_RankBytes(std::uint8_t table[256], const std::uint8_t* data, std::uint32_t length);

// The program-wide bit position of the D1 stream: a byte index and a bit
// index 0..7 (0 = most significant).
struct BitPosition {
  std::uint32_t byte = 0;
  int bit = 0;
};
extern BitPosition BitPos;

// ORs the low `count` (<= 8) bits of value into buffer at the bit position, advancing it.
void Bits_Write(std::uint8_t* buffer, int count, std::uint32_t value);
// Reads `count` (<= 8) bits at the bit position, advancing it.
std::uint32_t Bits_Read(const std::uint8_t* stream, int count);
void Bits_Skip(int count);
