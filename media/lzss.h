// LZSS codec of the picture archive members and the D2 packed files.
//
// Stream: groups of one flag byte and up to eight items, flag bits used
// from bit 0 up. Bit 1: a literal byte. Bit 0: a match of two bytes b0, b1
// copying (b1 & 0x0F) + 3 bytes from ring position b0 | (b1 & 0xF0) << 4.
// The ring holds 4,096 bytes, starts zero-filled and is written from
// position 4,078 on; a match reads the ring one byte at a time, so it may
// repeat bytes it is writing itself.
//
// Both directions keep their state per call, so they are reentrant.
#pragma once

#include <cstdint>

constexpr std::uint32_t LZSS_RING_SIZE = 4096;
constexpr std::uint32_t LZSS_MAX_MATCH = 18;
constexpr std::uint32_t LZSS_MIN_MATCH = 3;
constexpr std::uint32_t LZSS_START = LZSS_RING_SIZE - LZSS_MAX_MATCH;  // 4,078

// Decodes packed_len bytes of stream into dest, never writing more than
// dest_size bytes. Decoding ends when the stream runs out (an item cut off
// at the end is dropped). Result: the number of bytes written, or -1 when
// the stream describes more than dest_size bytes (dest then holds the first
// dest_size of them). dest_size above INT32_MAX is treated as INT32_MAX.
std::int32_t Lzss_Decode(std::uint32_t packed_len, const std::uint8_t* packed, std::uint8_t* dest,
                         std::uint32_t dest_size);

// Decodes the stream only as far as output byte from + count and writes
// output bytes from .. from + count - 1 into dest (count bytes), keeping
// nothing else: the ring alone holds what the matches read. Result: the
// bytes written into dest, fewer than count when the stream ends first.
std::uint32_t Lzss_DecodeWindow(std::uint32_t packed_len, const std::uint8_t* packed, std::uint32_t from,
                                std::uint8_t* dest, std::uint32_t count);

// The largest stream Lzss_Encode can write for in_len input bytes: every
// item a literal, one flag byte per eight.
constexpr std::uint64_t Lzss_MaxPacked(std::uint32_t in_len) {
  return static_cast<std::uint64_t>(in_len) + (static_cast<std::uint64_t>(in_len) + 7) / 8;
}

// Encodes in_len bytes into dest, which must hold Lzss_MaxPacked(in_len)
// bytes (twice the input length always does). Result: the stream length,
// 0 for an empty input.
std::uint32_t Lzss_Encode(std::uint32_t in_len, const std::uint8_t* in, std::uint8_t* dest);
