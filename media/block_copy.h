// Copies of 8-bit pixel blocks eight bytes at a time, used for the match's
// 640 x 480 field view, and the processor test that chose them.
#pragma once

#include <cstdint>

// 1 when the processor reports the 64-bit multimedia extension, 0 until
// Cpu_DetectMmx runs. Both copies give the same pictures either way.
extern std::uint8_t MmxFlag;

// 480 rows of 640 bytes into a packed destination (stride 640) from a source
// whose rows are source_stride bytes apart.
void Blit_Copy640x480(std::uint8_t* destination, const std::uint8_t* source, int source_stride);

// row_count rows of 8 x units bytes from a packed source into a destination
// whose rows are destination_stride bytes apart.
void Blit_CopyRect(std::uint8_t* destination, const std::uint8_t* source, int destination_stride, int units,
                   int row_count);

// Asks the processor's identification (function 1) and sets MmxFlag from
// bit 23 of the feature flags.
void Cpu_DetectMmx();
