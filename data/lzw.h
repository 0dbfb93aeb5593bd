// The LZW coder of the data files and school files.
//
// 12-bit codes written most significant bit first, packed without gaps into
// bytes from bit 7 down (two codes per three bytes). Codes 0-255 are the
// single bytes, 256 ends a stream, 257-4095 are built while coding; the
// dictionary stops growing when it is full (no reset code, fixed width).
// Whole buffers only: no header, no checksum; the file formats store the
// compressed length. Each call builds its own dictionary on the stack, so
// calls are independent and reentrant.
#pragma once

#include <cstdint>

constexpr int LZW_CODE_BITS = 12;
constexpr int LZW_END_CODE = 256;
constexpr int LZW_FIRST_FREE_CODE = 257;
constexpr int LZW_DICTIONARY_SIZE = 4096;

// Compresses src_len bytes of src into dst, which holds dst_capacity bytes.
// Returns the number of bytes written, or -1 for a source length of 0 or
// less or output that does not fit. Nothing is written at or past
// dst + dst_capacity; the destination need not be cleared beforehand.
int Lzw_Compress(std::uint8_t* dst, int dst_capacity, const std::uint8_t* src, int src_len);

// Expands the stream of src_len bytes at src into dst (dst_capacity bytes).
// Returns the number of bytes written, or -1 for a source length of 0 or
// less, output that does not fit, a stream that runs out before its end
// code, or a code that the dictionary cannot have yet. Reads nothing at or
// past src + src_len and writes nothing at or past dst + dst_capacity; after
// a failure the destination may be partly written.
int Lzw_Decompress(std::uint8_t* dst, int dst_capacity, const std::uint8_t* src, int src_len);
