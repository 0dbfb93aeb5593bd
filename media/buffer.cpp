/*
 * Manages a byte block through a pointer, a length and one ownership bit in the flags. Buf_Alloc
 * and Buf_Attach both empty the buffer through Buf_Free before they take on new bytes, and the
 * destructor ends there too.
 */
#include "media/buffer.h"

#include <cstring>

#include "media/memory.h"

ByteBuffer::~ByteBuffer() { Buf_Free(*this); }

int Buf_Alloc(ByteBuffer& buf, std::uint32_t n) {
  Buf_Free(buf);
  auto* p = static_cast<std::uint8_t*>(Mem_Alloc(n));
  if (!p) return -1;
  buf.data = p;
  buf.length = n;
  // Buf_Free leaves the attached bit as it was. Were it still set here, the next Buf_Free would
  // skip Mem_Free and the new block would leak.
  buf.flags &= static_cast<std::uint16_t>(~BUF_ATTACHED);
  return 0;
}

ByteBuffer& Buf_Free(ByteBuffer& buf) {
  if (buf.data && !(buf.flags & BUF_ATTACHED)) Mem_Free(buf.data);
  buf.data = nullptr;
  buf.length = 0;
  return buf;
}

void Buf_Attach(ByteBuffer& buf, void* p, std::uint32_t n) {
  Buf_Free(buf);
  // Set only after Buf_Free, which would otherwise take an owned block for an attached one.
  buf.flags |= BUF_ATTACHED;
  buf.data = static_cast<std::uint8_t*>(p);
  buf.length = n;
}

void Buf_Fill(ByteBuffer& buf, std::uint32_t v) {
  if (buf.data) std::memset(buf.data, static_cast<int>(v & 0xFF), buf.length);
}

void Buf_Fill16(ByteBuffer& buf, std::uint32_t v) {
  if (!buf.data) return;
  const std::uint8_t lo = static_cast<std::uint8_t>(v);
  const std::uint8_t hi = static_cast<std::uint8_t>(v >> 8);
  for (std::uint32_t i = 0; i + 1 < buf.length; i += 2) {
    buf.data[i] = lo;
    buf.data[i + 1] = hi;
  }
}

void Buf_Fill32(ByteBuffer& buf, std::uint32_t v) {
  if (!buf.data) return;
  for (std::uint32_t i = 0; i + 3 < buf.length; i += 4) {
    buf.data[i] = static_cast<std::uint8_t>(v);
    buf.data[i + 1] = static_cast<std::uint8_t>(v >> 8);
    buf.data[i + 2] = static_cast<std::uint8_t>(v >> 16);
    buf.data[i + 3] = static_cast<std::uint8_t>(v >> 24);
  }
}
