// Heap blocks of the media library.
//
// Every block the library hands to a caller (archive members, picture
// images, unpacked files, coded frame rows) comes from Mem_Alloc and is
// released with Mem_Free. A failed allocation sets bit 0 of
// OutOfMemoryFlag; nothing clears or reads it, it records that memory ran
// out at least once.
#pragma once

#include <cstddef>
#include <cstdint>

extern std::uint16_t OutOfMemoryFlag;

// A new block of n bytes (content undefined), or null with bit 0 of
// OutOfMemoryFlag set. A request for 0 bytes still gives a distinct block.
void* Mem_Alloc(std::size_t n);

// Releases a block from Mem_Alloc; null is allowed.
void Mem_Free(void* block);

// Fills size bytes at address with 0.
void Mem_Zero(void* address, std::size_t size);

// Test support: the allocation after the next `count` successful ones fails
// (count 0: the very next one). -1 switches failures off again.
void Mem_FailAllocationAfter(int count);
