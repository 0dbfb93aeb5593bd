// V12 pictures: one or more frames of 8-bit colour indices, run-length
// coded with transparency, plus the 256-colour palettes they refer to.
//
// Image layout (little-endian):
//   0  "V12\0"   4  zero (2)   6  frame count N (2)
//   8  N frame offsets (4 each), from the start of the image
//   8 + 4N  palettes of 768 bytes (r, g, b), as many as the frames use
//   frames: 16-byte header {size = 16 + row bytes, W, H, palette number,
//   transparent colour, top rows, bottom rows, 3 zero}, then the stored rows
//   H - top - bottom, each a 16-bit length L and L bytes of runs: 16-bit
//   skip, 16-bit count, count pixels; a row may end with a lone skip, and
//   its skips and counts add up to W. L = 0 is a wholly transparent row.
//
// A Picture holds either nothing or an image that passed Pict_ValidateImage,
// so the draws and accessors can trust it; on an empty picture or a frame
// number at or above the count they do nothing and return 0 or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

constexpr std::uint32_t V12_HEADER_SIZE = 8;
constexpr std::uint32_t V12_PALETTE_SIZE = 768;
constexpr std::uint32_t V12_FRAME_HEADER_SIZE = 16;

class Picture {
 public:
  Picture() = default;
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  std::uint8_t* data = nullptr;           // the whole image; null when empty
  std::uint8_t* frame_offsets = nullptr;  // data + 8
  std::uint8_t* palettes = nullptr;       // data + 8 + 4 * N
  std::uint32_t size = 0;
};

// Where a screen finds a picture that others own: a plain pointer (or
// null), or a picture of a set that is unpacked when it is first used. The
// first use calls the set's loader with the slot; its answer (the picture,
// or null when it could not be loaded) is kept and given from then on. It
// reads as the pointer it stands for, so it is used as one.
class PictureRef {
 public:
  using Loader = const Picture* (*)(int slot);

  PictureRef() = default;
  // A set written out in place ({&a, &b, nullptr}) takes plain pointers.
  // Only a pointer to a picture that is not const converts this way, so
  // that "p ? p : ref" with a const pointer p has one meaning (the pointer).
  PictureRef(Picture* picture) : picture_(picture) {}  // NOLINT(google-explicit-constructor)
  PictureRef(std::nullptr_t) {}                        // NOLINT(google-explicit-constructor)
  PictureRef& operator=(const Picture* picture) {
    picture_ = picture;
    loader_ = nullptr;
    return *this;
  }
  // A picture that loader(slot) gives when it is first used.
  static PictureRef Deferred(Loader loader, int slot) {
    PictureRef r;
    r.loader_ = loader;
    r.slot_ = slot;
    return r;
  }

  const Picture* get() const {
    if (loader_) {
      picture_ = loader_(slot_);
      loader_ = nullptr;
    }
    return picture_;
  }
  operator const Picture*() const { return get(); }
  const Picture* operator->() const { return get(); }
  const Picture& operator*() const { return *get(); }
  // Whether the first use is still to come (nothing loaded for it yet).
  bool deferred() const { return loader_ != nullptr; }

 private:
  mutable const Picture* picture_ = nullptr;
  mutable Loader loader_ = nullptr;
  int slot_ = 0;
};

// Releases the image; data null, size 0.
void Pict_Free(Picture& pic);
void Pict_FreeData(Picture& pic);

// Frees, then allocates n bytes (n >= 8) holding the magic and a frame
// count of 0. 0, or -1 with OutOfMemoryFlag set.
int Pict_CreateEmpty(Picture& pic, std::uint32_t n);

// Takes ownership of a Mem_Alloc block holding a V12 image. A null block
// does nothing (-1). A block that fails Pict_ValidateImage is released and
// the picture keeps what it held (-1). Otherwise the old image is released
// and the picture refers to the block (0).
int Pict_Attach(Picture& pic, std::uint8_t* block, std::uint32_t size);

// Checks a V12 image once: the magic, the frame offsets and frame sizes
// inside the image and behind the palettes, the top and bottom counts, every
// stored row inside its frame with runs adding up to exactly the width, and
// every palette number inside the palette area (before the first frame).
bool Pict_ValidateImage(const std::uint8_t* data, std::uint32_t size);

std::uint16_t Pict_FrameCount(const Picture& pic);
const std::uint8_t* Pict_FrameHeader(const Picture& pic, std::uint32_t n);
const std::uint8_t* Pict_FrameRows(const Picture& pic, std::uint32_t n);
const std::uint8_t* Pict_FramePalette(const Picture& pic, std::uint32_t n);
int Pict_GetFrameWidth(const Picture& pic, std::uint32_t n);
int Pict_GetFrameHeight(const Picture& pic, std::uint32_t n);

// Codes one frame from top-down 8-bit pixels whose rows are W rounded up to
// a multiple of 4 bytes apart. transparent in 0..255 makes that colour
// transparent; any other value codes every row as one opaque run. Fills the
// 16-byte header except the palette number (left as it was) and returns a
// Mem_Alloc block of the row data (frame size - 16 bytes); null when memory
// runs out or W or H exceed 65,535. Top and bottom counts never exceed 255:
// further transparent edge rows are stored as empty rows.
std::uint8_t* Pict_EncodeFrame(std::uint8_t header[16], const std::uint8_t* pixels, int width, int height,
                               int transparent);

// Writes a frame's opaque pixels into dest, whose rows are exactly W bytes
// apart, starting at the row given by the top count; transparent pixels
// leave dest unchanged. The frame must be valid (as in a Picture).
void Pict_DecodeFrame(std::uint8_t* dest, const std::uint8_t* header, const std::uint8_t* rows);

// One coded frame for Pict_BuildImage: its header and row data.
struct V12FrameData {
  const std::uint8_t* header;
  const std::uint8_t* rows;
};

// Writes a whole V12 image from coded frames and palette_count palettes of
// 768 bytes: header, offsets, palettes, frames. Returns a Mem_Alloc block
// and its size, or null when memory runs out or it would exceed 4 GB.
std::uint8_t* Pict_BuildImage(const V12FrameData* frames, std::uint16_t frame_count, const std::uint8_t* palettes,
                              std::uint32_t palette_count, std::uint32_t* size_out);


// ---- Loading from the picture archive -----------------------------------

class FosArchive;

// The archive object of "v12.fos", shared by every load.
extern FosArchive PictureArchive;

// Loads the member "v12\" + name into pic. With a palette buffer (768
// bytes), colours 10 to 245 of frame 0's palette are copied into it and
// the rest of the buffer is left alone. A failure shows a box captioned
// "V12 READ ERROR" ("<name>が見あたりません"), after the box of the step
// that failed; the picture keeps what it held. 0 or -1.
std::int8_t Pict_Load(Picture& pic, const char* name, std::uint8_t* palette);

// The archive step of Pict_Load: opens the archive when it is closed (and
// closes it again after a successful load), extracts and attaches the
// member. A missing member shows its path in a "Box" box. 0 or -1.
int Pict_LoadFromArchive(const char* path, Picture& pic);

// The index of the first of count names (as Pict_Load takes them) that is
// not a member of the archive, or count when all are. The archive is
// opened for the look-up when it is closed (and closed again); when it
// cannot be opened the first name counts as missing (its load says why).
int Pict_FirstMissing(const char* const* names, int count);

// Opens PictureArchive on GameDirectory + "v12.fos"; 0, or -1 after a box
// with the text "v12.fos".
int Pict_OpenArchive();
void Pict_CloseArchive();

// Reads a palette member (path used as given): byte 1 the first colour f,
// byte 2 the last colour l, then l - f + 1 colours for buffer positions f
// to l. 0 or -1.
int Pict_LoadPalette(const char* path, std::uint8_t* palette);

// Reads a whole V12 file from disk into pic; 0, or -1 when it cannot be
// read or is not a valid V12 image.
int Pict_LoadFile(Picture& pic, const char* path);

// ---- A picture kept packed, unpacked a frame at a time --------------------

// A large picture of the archive of which a window draws one frame at a
// time (the message window's backgrounds): it keeps the member's stored
// bytes, the header and the palettes, and unpacks a frame alone into a
// one-frame Picture the first time it is asked for. The frame keeps its
// width, height, transparency and rows; its palette becomes the picture's
// only one.
class FramePicture {
 public:
  FramePicture() = default;
  ~FramePicture();
  FramePicture(const FramePicture&) = delete;
  FramePicture& operator=(const FramePicture&) = delete;

  // Reads the member "v12\" + name as Pict_Load does (a missing member
  // shows the same boxes): the header, the frame offsets and the palettes
  // must lie inside the unpacked size. 0 or -1; on -1 the picture is empty.
  int Load(const char* name);
  void Free();
  bool loaded() const { return !head_.empty(); }
  std::uint16_t frame_count() const { return frame_count_; }

  // Frame n as frame 0 of a picture of its own, unpacked on the first
  // call; null when n is not a frame or the frame is not valid.
  const Picture* Frame(std::uint32_t n);
  // Frame n's width and height from its header alone; 0 when n is not a
  // frame.
  int FrameWidth(std::uint32_t n);
  int FrameHeight(std::uint32_t n);

 private:
  // Unpacked bytes at .. at + count into out; false when they lie outside.
  bool Unpack(std::uint32_t at, std::uint8_t* out, std::uint32_t count) const;
  bool FrameHeader(std::uint32_t n, std::uint8_t header[V12_FRAME_HEADER_SIZE]);

  std::uint8_t* stored_ = nullptr;  // a Mem_Alloc block: the member as the archive stores it
  std::uint32_t stored_size_ = 0;
  bool packed_ = false;
  std::uint32_t unpacked_ = 0;
  std::uint16_t frame_count_ = 0;
  std::vector<std::uint8_t> head_;  // header, frame offsets and palettes: up to the first frame
  std::vector<std::unique_ptr<Picture>> frames_;
};
