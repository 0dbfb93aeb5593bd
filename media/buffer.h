// ByteBuffer: a block of heap bytes that either owns its memory or refers
// to somebody else's (attached, never released by the buffer).
#pragma once

#include <cstdint>

constexpr std::uint16_t BUF_ATTACHED = 0x8000;

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  std::uint8_t* data = nullptr;  // null when empty
  std::uint32_t length = 0;
  std::uint16_t flags = 0;       // BUF_ATTACHED: data belongs to somebody else
};

// Frees, then takes n new bytes (content undefined). 0, or -1 with the
// buffer empty and bit 0 of OutOfMemoryFlag set.
int Buf_Alloc(ByteBuffer& buf, std::uint32_t n);

// Releases an owned block; data null, length 0. The attached flag keeps its value.
ByteBuffer& Buf_Free(ByteBuffer& buf);

// Frees, then refers to n bytes at p without owning them.
void Buf_Attach(ByteBuffer& buf, void* p, std::uint32_t n);

// Every byte = low 8 bits of v.
void Buf_Fill(ByteBuffer& buf, std::uint32_t v);
// The first length / 2 16-bit words = low 16 bits of v; an odd last byte is left alone.
void Buf_Fill16(ByteBuffer& buf, std::uint32_t v);
// The first length / 4 32-bit words = v; the last length mod 4 bytes are left alone.
void Buf_Fill32(ByteBuffer& buf, std::uint32_t v);
