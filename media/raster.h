// RasterTarget: a small painter over an 8-bit bottom-up pixel buffer (the
// bits of a memory bitmap or a DIB section), and three pixel routines for
// 15- and 16-bit colour.
//
// Coordinates are (x, y) with y counted from the top; pixel (x, y) lies at
// pixels + (height - y - 1) x width + x. Only Raster_FillQuad clips: every
// other operation trusts its coordinates to lie inside the buffer.
#pragma once

#include <cstdint>

struct RasterTarget {
  std::uint8_t* pixels = nullptr;  // not owned
  std::int32_t width = 0;          // bytes per row
  std::int32_t height = 0;         // rows
};

void Raster_Clear(RasterTarget& r);
void Raster_Bind(RasterTarget& r, std::uint8_t* pixels, int width, int height);
void Raster_Set(RasterTarget& r, std::uint8_t* pixels, int width, int height);

// Every byte of the buffer (width x height / 4 words of the colour).
void Raster_Fill(RasterTarget& r, int colour);
void Raster_PutPixel(RasterTarget& r, int x, int y, int colour);
int Raster_GetPixel(const RasterTarget& r, int x, int y);

// Pixels x1 to x2 of row y (x1 <= x2).
void Raster_HSpan(RasterTarget& r, int x1, int y, int x2, int colour);
// Row y from x1 to x2 with the pattern repeated from x1; pattern bytes of 0
// leave the pixel unchanged.
void Raster_HSpanPattern(RasterTarget& r, int x1, int y, int x2, const std::uint8_t* pattern, int length);
// Row y from x1 to x2 with a four-byte pattern (byte i of the word is bits
// 8i to 8i + 7): for spans of 4 pixels or more a pixel takes the byte of its
// buffer offset mod 4, a shorter span takes byte i at x1 + i.
void Raster_HSpanPattern4(RasterTarget& r, int x1, int y, int x2, std::uint32_t pattern);
// Column x from y1 to y2 (y1 <= y2).
void Raster_VSpan(RasterTarget& r, int x, int y1, int y2, int colour);
// Column x from y2 upward to y1, the pattern repeated from y2.
void Raster_VSpanPattern(RasterTarget& r, int x, int y1, int y2, const std::uint8_t* pattern, int length);
void Raster_FillRect(RasterTarget& r, int x1, int y1, int x2, int y2, int colour);
// Rows y1 and y2 from x1 to x2, columns x1 and x2 from y1 + 1 to y2 - 1.
void Raster_FrameRect(RasterTarget& r, int x1, int y1, int x2, int y2, int colour);
// A straight line stepped with a 10^9 accumulator; both end points are set.
void Raster_Line(RasterTarget& r, int x1, int y1, int x2, int y2, int colour);
// A filled four-sided shape with horizontal top and bottom sides: the left
// edge runs from (top_left_x, top_y) to (bottom_left_x, bottom_y), the right
// edge from (top_right_x, top_y) to (bottom_right_x, bottom_y), each reduced
// to one x per row as Raster_Line steps it (the left edge keeping its
// leftmost pixel of a row, the right edge its rightmost). The shape is cut
// to the buffer; rows whose ends cross draw nothing.
void Raster_FillQuad(RasterTarget& r, int top_left_x, int top_y, int bottom_left_x, int bottom_y, int top_right_x,
                     int bottom_right_x, int colour);

// Block copies of w x h source bytes read in order to the block whose
// top-left pixel is (x, y). The keyed forms skip source bytes equal to the
// key's low byte.
//   Up:           source rows fill the block from its bottom row upward (a bottom-up source)
//   Down:         from row y downward (a top-down source)
//   DownMirror:   from row y downward, each row right to left
//   UpMirror:     from the bottom row upward, each row right to left
//   Columns:      each h bytes fill one column from row y down, columns left to right
//   ColumnsBack:  each h bytes fill one column from the bottom row up, columns right to left
void Raster_BlitUp(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitDown(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitDownMirror(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitUpMirror(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitColumns(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitColumnsBack(RasterTarget& r, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitUpKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitDownKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitDownMirrorKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitUpMirrorKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitColumnsKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source);
void Raster_BlitColumnsBackKeyed(RasterTarget& r, int key, int x, int y, int w, int h, const std::uint8_t* source);

// High-colour format: a component is read on an 8-bit scale as red =
// (pixel AND red mask) >> red shift, green likewise, blue = (pixel AND 0x1F)
// x 8, and put back as (value AND 0xF8) << shift (blue: value / 8). A value
// below 0 puts back 0, one of 256 or more the component's full mask. The
// values start as 5-6-5.
extern std::uint32_t Hi16_RedMask;
extern std::uint32_t Hi16_RedShift;
extern std::uint32_t Hi16_GreenMask;
extern std::uint32_t Hi16_GreenShift;

// component x t + given x (1 - t), per component.
std::uint16_t Hi16_Blend(std::uint16_t pixel, int red, int green, int blue, float t);
// component + delta, per component.
std::uint16_t Hi16_AddRgb(std::uint16_t pixel, int red_delta, int green_delta, int blue_delta);
// component x multiplier / divisor, per component; a divisor of 0 leaves the pixel as it is.
std::uint16_t Hi16_Scale(std::uint16_t pixel, int divisor, int multiplier);
