// The packed YCbCr image format: brightness at full resolution, the two
// colour differences at half resolution in both directions, each plane
// run-length coded.
//
// File (little-endian):
//   0  width (2)   2  height (2)
//   4  packed size of the Y plane (4)   8  of the Cb plane (4)   12  of the Cr plane (4)
//   16 the packed planes, Y then Cb then Cr
// The Y plane holds width x height values 0 to 254 in row order; Cb and Cr
// hold (width / 2) x (height / 2) signed values -127 to 127, one per 2 x 2
// block (rows 0-1, 2-3, ...; columns 0-1, 2-3, ...).
//
// Plane packing: value bytes, each optionally followed by the escape byte
// and count bytes; counts of 255 continue, the first count below 255 ends
// them, and the value repeats once more for every unit of their sum. The
// escape is 255 for Y and 128 for Cb and Cr, values no plane holds.
//
// Pixels are 24-bit: three bytes per pixel, rows `stride` bytes apart. In RGB
// form the bytes are blue, green, red; in YCbCr form Cr, Cb, Y.
// In an image of odd width or height the last column or row has no 2 x 2
// block: it keeps its brightness and is stored and restored as grey.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::uint8_t YCC_ESCAPE_Y = 255;
constexpr std::uint8_t YCC_ESCAPE_CHROMA = 128;
constexpr std::uint32_t YCC_HEADER_SIZE = 16;

// Writes a packed file from the pixels: clears the lowest bit of every
// colour byte, converts and averages the chroma, packs and writes the
// planes, then converts back, so the pixels hold what the file decodes to.
// Returns the total packed size of the three planes; 0 when the size is not
// storable, memory runs out (pixels untouched) or the file cannot be
// written (pixels converted as the file would have decoded).
std::uint32_t Ycc_Save(const char* path, std::uint8_t* pixels, int width, int height, int stride);

// Checks a packed file's header before anything is allocated for it: the
// plane sizes lie inside the file and each plane is large enough for its
// values (a packed byte stands for at most 255 values).
bool Ycc_CheckHeader(const std::uint8_t* file, std::size_t size);

// Decodes the packed planes into 24-bit pixels. `packed` is the file from
// offset 4 (the three plane sizes, then the planes) and holds packed_size
// bytes. 0, or -1 when the plane sizes exceed the data, a plane does not
// unpack to exactly its size, or memory runs out.
std::int8_t Ycc_Decode(const std::uint8_t* packed, std::size_t packed_size, std::uint8_t* pixels, int width,
                       int height, int stride);

// In-place conversions. FromRgb: per pixel, Y = 0.299 R + 0.587 G + 0.114 B
// (0 to 254), Cb = 0.5 B - 0.1684 R - 0.3316 G and Cr = 0.5 R - 0.4187 G -
// 0.0813 B (-127 to 127). AverageChroma: per 2 x 2 block, the mean of the
// four Cb and of the four Cr values into all four pixels. ToRgb: per 2 x 2
// block with the top-left pixel's chroma, R = Y + 1.402 Cr, G = Y - 0.3441 Cb
// - 0.7139 Cr, B = Y + 1.7718 Cb - 0.0012 Cr (0 to 255); pixels outside the
// blocks with their own chroma.
void Ycc_FromRgb(std::uint8_t* pixels, int width, int height, int stride);
void Ycc_ToRgb(std::uint8_t* pixels, int width, int height, int stride);
void Ycc_AverageChroma(std::uint8_t* pixels, int width, int height, int stride);

// Packs `length` bytes; the destination needs `length` bytes (packing never
// grows a plane). Returns the packed size.
std::uint32_t Ycc_RleEncode(const std::uint8_t* source, std::uint8_t* destination, std::uint32_t length,
                            std::uint8_t escape);

// Unpacks packed_size bytes, writing at most `capacity` bytes. Returns the
// number of bytes produced.
std::uint32_t Ycc_RleDecode(const std::uint8_t* packed, std::uint8_t* destination, std::uint32_t packed_size,
                            std::uint8_t escape, std::uint32_t capacity);
