/*
 * Checks, stores, encodes and decodes V12 images. To make a picture, Pict_EncodeFrame codes each
 * frame, Pict_BuildImage joins the frames and palettes into one block, and Pict_Attach checks that
 * block and takes it over. The accessors and Pict_DecodeFrame test little themselves: they follow
 * the offsets, sizes and run lengths in the data, which is why the full check must come before a
 * block is attached. Image blocks come from Mem_Alloc and are released with Mem_Free.
 */
#include "media/picture.h"

#include <cstring>

#include "media/le.h"
#include "media/memory.h"

Picture::~Picture() { Pict_Free(*this); }

void Pict_Free(Picture& pic) {
  Mem_Free(pic.data);
  pic.data = nullptr;
  pic.frame_offsets = nullptr;
  pic.palettes = nullptr;
  pic.size = 0;
}

void Pict_FreeData(Picture& pic) { Pict_Free(pic); }

int Pict_CreateEmpty(Picture& pic, std::uint32_t n) {
  // The old image is released before the size test, so even a call that returns -1 leaves the
  // picture empty, unlike Pict_Attach.
  Pict_Free(pic);
  if (n < V12_HEADER_SIZE) return -1;
  auto* p = static_cast<std::uint8_t*>(Mem_Alloc(n));
  if (!p) return -1;
  std::memset(p, 0, V12_HEADER_SIZE);
  std::memcpy(p, "V12", 4);
  pic.data = p;
  pic.size = n;
  // With a frame count of 0 the offset table takes no room, so both pointers name the same place.
  // Only the 8 header bytes are filled in here.
  pic.frame_offsets = p + V12_HEADER_SIZE;
  pic.palettes = p + V12_HEADER_SIZE;
  return 0;
}

int Pict_Attach(Picture& pic, std::uint8_t* block, std::uint32_t size) {
  if (!block) return -1;
  // The check runs before the old image is released, so a bad block costs the picture nothing. The
  // caller must not use or free the block after either result.
  if (!Pict_ValidateImage(block, size)) {
    Mem_Free(block);
    return -1;
  }
  Pict_Free(pic);
  pic.data = block;
  pic.size = size;
  pic.frame_offsets = block + V12_HEADER_SIZE;
  pic.palettes = block + V12_HEADER_SIZE + 4u * Le16(block + 6);
  return 0;
}

namespace {

// Checks one stored row of width w at p (limit: the end of the frame) and
// returns the position after it, or null.
const std::uint8_t* CheckRow(const std::uint8_t* p, const std::uint8_t* limit, std::uint32_t w) {
  if (limit - p < 2) return nullptr;
  const std::uint32_t len = Le16(p);
  p += 2;
  if (static_cast<std::uint32_t>(limit - p) < len) return nullptr;
  const std::uint8_t* const end = p + len;
  if (len == 0) return end;
  std::uint32_t c = 0;
  while (p < end) {
    if (end - p < 2) return nullptr;
    c += Le16(p);
    p += 2;
    if (p == end) break;
    if (end - p < 2) return nullptr;
    const std::uint32_t count = Le16(p);
    p += 2;
    if (static_cast<std::uint32_t>(end - p) < count) return nullptr;
    p += count;
    c += count;
    // Testing after each run keeps c small, so the sum cannot wrap round and end up equal to w by
    // chance.
    if (c > w) return nullptr;
  }
  return c == w ? end : nullptr;
}

}  // namespace

bool Pict_ValidateImage(const std::uint8_t* data, std::uint32_t size) {
  // Four bytes are compared, so the zero after "V12" is part of the magic.
  if (!data || size < V12_HEADER_SIZE || std::memcmp(data, "V12", 4) != 0) return false;
  const std::uint32_t n = Le16(data + 6);
  const std::uint64_t palette_start = V12_HEADER_SIZE + 4ull * n;
  if (palette_start > size) return false;
  // Finds the lowest frame offset, which is where the palette area must end. Frames need not be
  // stored in order, so all offsets are looked at first. Without frames the area reaches to the
  // end of the image.
  std::uint64_t first_frame = size;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t off = Le32(data + V12_HEADER_SIZE + 4 * i);
    if (off < first_frame) first_frame = off;
  }
  if (first_frame < palette_start) return false;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t off = Le32(data + V12_HEADER_SIZE + 4 * i);
    // The sum is made in 64 bits, since an offset near 4 GB would wrap in 32 and pass. The frame
    // header may be read only after this test.
    if (static_cast<std::uint64_t>(off) + V12_FRAME_HEADER_SIZE > size) return false;
    const std::uint8_t* h = data + off;
    const std::uint32_t frame_size = Le32(h);
    // A size below 16 would put limit before the first row.
    if (frame_size < V12_FRAME_HEADER_SIZE || static_cast<std::uint64_t>(off) + frame_size > size) return false;
    const std::uint32_t w = Le16(h + 4);
    const std::uint32_t height = Le16(h + 6);
    const std::uint32_t palette = Le16(h + 8);
    const std::uint32_t top = h[11];
    const std::uint32_t bottom = h[12];
    if (top + bottom > height) return false;
    // With two frames the palettes start at 8 + 4 * 2 = 16, so a frame using palette 0 needs the
    // first frame at 784 or later.
    if (palette_start + V12_PALETTE_SIZE * (static_cast<std::uint64_t>(palette) + 1) > first_frame) return false;
    const std::uint8_t* p = h + V12_FRAME_HEADER_SIZE;
    const std::uint8_t* const limit = h + frame_size;
    // Only the rows between the top and bottom counts are stored, so the loop runs height - top -
    // bottom times.
    for (std::uint32_t r = top + bottom; r < height; ++r) {
      p = CheckRow(p, limit, w);
      if (!p) return false;
    }
  }
  return true;
}

std::uint16_t Pict_FrameCount(const Picture& pic) { return pic.data ? Le16(pic.data + 6) : 0; }

const std::uint8_t* Pict_FrameHeader(const Picture& pic, std::uint32_t n) {
  // An empty picture has a count of 0, so this one test also covers null data, and the accessors
  // built on this function inherit it.
  if (n >= Pict_FrameCount(pic)) return nullptr;
  return pic.data + Le32(pic.frame_offsets + 4 * n);
}

const std::uint8_t* Pict_FrameRows(const Picture& pic, std::uint32_t n) {
  const std::uint8_t* h = Pict_FrameHeader(pic, n);
  return h ? h + V12_FRAME_HEADER_SIZE : nullptr;
}

const std::uint8_t* Pict_FramePalette(const Picture& pic, std::uint32_t n) {
  const std::uint8_t* h = Pict_FrameHeader(pic, n);
  return h ? pic.palettes + V12_PALETTE_SIZE * Le16(h + 8) : nullptr;
}

int Pict_GetFrameWidth(const Picture& pic, std::uint32_t n) {
  const std::uint8_t* h = Pict_FrameHeader(pic, n);
  return h ? Le16(h + 4) : 0;
}

int Pict_GetFrameHeight(const Picture& pic, std::uint32_t n) {
  const std::uint8_t* h = Pict_FrameHeader(pic, n);
  return h ? Le16(h + 6) : 0;
}

namespace {

constexpr std::uint32_t kMaxEdgeRows = 255;  // top and bottom counts are single bytes

// Describes the source pixels of one frame for coding. Rows are stride bytes apart but only the
// first w bytes of each are read.
struct FrameCoder {
  const std::uint8_t* pixels;
  std::uint32_t w, h, stride;
  int t;  // transparent colour, or -1

  const std::uint8_t* Row(std::uint32_t y) const { return pixels + static_cast<std::size_t>(y) * stride; }

  bool RowAllT(std::uint32_t y) const {
    if (t < 0) return false;
    const std::uint8_t* r = Row(y);
    for (std::uint32_t x = 0; x < w; ++x)
      if (r[x] != t) return false;
    return true;
  }

  // Codes row y at out (null: only measure); returns the bytes including
  // the length field, or 0 when the row does not fit a 16-bit length.
  std::uint32_t CodeRow(std::uint32_t y, std::uint8_t* out) const {
    const std::uint8_t* r = Row(y);
    std::uint64_t n = 2;
    // A wholly transparent row is stored as length 0, which takes 2 bytes where a lone skip would
    // take 4.
    if (RowAllT(y)) {
      if (out) PutLe16(out, 0);
      return 2;
    }
    // Alternates skips and pixel runs. With t = 0, the row 0 0 5 5 0 0 becomes skip 2, count 2, 5
    // 5, skip 2: 8 bytes after the length field, so 10 is returned.
    std::uint32_t x = 0;
    while (x < w) {
      std::uint32_t skip = 0;
      if (t >= 0)
        while (x + skip < w && r[x + skip] == t) ++skip;
      if (out) PutLe16(out + n, skip);
      n += 2;
      x += skip;
      // Transparent pixels at the end of a row finish it with a lone skip and no count.
      if (x == w) break;
      std::uint32_t count = 0;
      while (x + count < w && (t < 0 || r[x + count] != t)) ++count;
      if (out) {
        PutLe16(out + n, count);
        std::memcpy(out + n + 2, r + x, count);
      }
      n += 2 + count;
      x += count;
    }
    // An opaque row needs 4 bytes besides its pixels, so it fits only up to a width of 65,531.
    if (n - 2 > 0xFFFF) return 0;
    if (out) PutLe16(out, static_cast<std::uint32_t>(n - 2));
    return static_cast<std::uint32_t>(n);
  }
};

}  // namespace

std::uint8_t* Pict_EncodeFrame(std::uint8_t header[16], const std::uint8_t* pixels, int width, int height,
                               int transparent) {
  if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF) return nullptr;
  // Rounds the row distance up to a multiple of 4: a width of 5 gives 8. Any transparent value
  // outside 0 to 255 becomes -1, which matches no pixel.
  FrameCoder c{pixels, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
               (static_cast<std::uint32_t>(width) + 3) & ~3u, transparent >= 0 && transparent <= 255 ? transparent : -1};

  std::uint32_t top = 0;
  std::uint32_t bottom = 0;
  // The bottom count stops where the top count ended, so no row is counted twice. A wholly
  // transparent frame of 300 rows gives top 255 and bottom 45; one of 600 gives 255 and 255, with
  // 90 empty rows stored.
  if (c.t >= 0) {
    while (top < c.h && top < kMaxEdgeRows && c.RowAllT(top)) ++top;
    while (bottom < kMaxEdgeRows && c.h - bottom > top && c.RowAllT(c.h - 1 - bottom)) ++bottom;
  }
  const std::uint32_t first = top;
  const std::uint32_t end = c.h - bottom;
  // A transparent frame without stored rows still carries one 16-bit zero.
  const bool no_rows = c.t >= 0 && first == end;

  std::uint64_t total = no_rows ? 2 : 0;
  // The first pass only measures, so that one block of the exact size can be allocated. The second
  // pass must code the same rows in the same way, or it would write past the block.
  for (std::uint32_t y = first; y < end; ++y) {
    const std::uint32_t n = c.CodeRow(y, nullptr);
    if (n == 0) return nullptr;
    total += n;
  }
  if (total + V12_FRAME_HEADER_SIZE > 0xFFFFFFFFull) return nullptr;
  auto* rows = static_cast<std::uint8_t*>(Mem_Alloc(static_cast<std::size_t>(total)));
  if (!rows) return nullptr;
  std::uint8_t* p = rows;
  if (no_rows) {
    PutLe16(p, 0);
    p += 2;
  }
  for (std::uint32_t y = first; y < end; ++y) p += c.CodeRow(y, p);

  PutLe32(header, static_cast<std::uint32_t>(total + V12_FRAME_HEADER_SIZE));
  PutLe16(header + 4, c.w);
  PutLe16(header + 6, c.h);
  header[10] = static_cast<std::uint8_t>(transparent);
  header[11] = static_cast<std::uint8_t>(top);
  header[12] = static_cast<std::uint8_t>(bottom);
  header[13] = header[14] = header[15] = 0;
  return rows;
}

// Rows in dest are W bytes apart, without the rounding to 4 that Pict_EncodeFrame expects of its
// input. No run is checked against the width here; that relies on Pict_ValidateImage.
void Pict_DecodeFrame(std::uint8_t* dest, const std::uint8_t* header, const std::uint8_t* rows) {
  const std::uint32_t w = Le16(header + 4);
  const std::uint32_t h = Le16(header + 6);
  const std::uint32_t top = header[11];
  const std::uint32_t bottom = header[12];
  // A frame without width or without stored rows has nothing to draw (and
  // its buffer may be empty: no destination to write to at all).
  if (w == 0 || top + bottom >= h) return;
  std::uint8_t* line = dest + static_cast<std::size_t>(top) * w;
  const std::uint8_t* p = rows;
  for (std::uint32_t r = top + bottom; r < h; ++r, line += w) {
    const std::uint32_t len = Le16(p);
    const std::uint8_t* q = p + 2;
    const std::uint8_t* const end = q + len;
    std::uint32_t x = 0;
    while (q < end) {
      x += Le16(q);
      q += 2;
      // After a lone skip the row is over; reading on would take the next row's length field for a
      // count.
      if (q >= end) break;
      const std::uint32_t count = Le16(q);
      std::memcpy(line + x, q + 2, count);
      q += 2 + count;
      x += count;
    }
    p = end;
  }
}

// Joins frames by copying them, so the caller still owns the row blocks. The palette numbers in
// the headers are not compared with palette_count here; Pict_ValidateImage does that when the
// image is attached.
std::uint8_t* Pict_BuildImage(const V12FrameData* frames, std::uint16_t frame_count, const std::uint8_t* palettes,
                              std::uint32_t palette_count, std::uint32_t* size_out) {
  // For two frames and one palette, head is 8 + 8 + 768 = 784, the offset of the first frame.
  const std::uint64_t head = V12_HEADER_SIZE + 4ull * frame_count + static_cast<std::uint64_t>(V12_PALETTE_SIZE) * palette_count;
  std::uint64_t total = head;
  for (std::uint32_t i = 0; i < frame_count; ++i) total += Le32(frames[i].header);
  if (total > 0xFFFFFFFFull) return nullptr;
  auto* img = static_cast<std::uint8_t*>(Mem_Alloc(static_cast<std::size_t>(total)));
  if (!img) return nullptr;
  std::memset(img, 0, V12_HEADER_SIZE);
  std::memcpy(img, "V12", 4);
  PutLe16(img + 6, frame_count);
  // The test lets palettes be null when there are none.
  if (palette_count) std::memcpy(img + V12_HEADER_SIZE + 4u * frame_count, palettes, V12_PALETTE_SIZE * palette_count);
  std::uint64_t at = head;
  for (std::uint32_t i = 0; i < frame_count; ++i) {
    // The size in the header must be at least 16 and match the row block, since it decides how
    // many row bytes are copied and where the next frame starts.
    const std::uint32_t frame_size = Le32(frames[i].header);
    PutLe32(img + V12_HEADER_SIZE + 4 * i, static_cast<std::uint32_t>(at));
    std::memcpy(img + at, frames[i].header, V12_FRAME_HEADER_SIZE);
    std::memcpy(img + at + V12_FRAME_HEADER_SIZE, frames[i].rows, frame_size - V12_FRAME_HEADER_SIZE);
    at += frame_size;
  }
  *size_out = static_cast<std::uint32_t>(total);
  return img;
}
