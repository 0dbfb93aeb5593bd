/*
 * Loads V12 pictures and palettes from members of the v12.fos archive or from loose files. Archive
 * reads share PictureArchive: a function that finds it closed opens it and closes it again after
 * success, and one that finds it open leaves it open, so a caller can bracket a batch of loads
 * with Pict_OpenArchive and Pict_CloseArchive. FramePicture instead keeps the member in its stored
 * form after Load and unpacks ranges of it on demand. Its Frame method builds a one-frame Picture
 * at the first request and keeps it until Free.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "media/file_handle.h"
#include "media/file_util.h"
#include "media/fos.h"
#include "media/le.h"
#include "media/lzss.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/sys_util.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

FosArchive PictureArchive;

int Pict_OpenArchive() {
  const std::string path = std::string(GameDirectory) + "v12.fos";
  if (Fos_Open(PictureArchive, path.c_str()) != 0) {
    Dbg_Box("v12.fos");
    return -1;
  }
  return 0;
}

void Pict_CloseArchive() { Fos_Close(PictureArchive); }

namespace {

// Extracts a member from the shared archive, opening it when needed; a
// missing member shows its path. *opened tells whether this call opened it.
FosMember ExtractShared(const char* path, bool* opened) {
  *opened = false;
  // A null directory stands for a closed archive. When the caller has opened it beforehand,
  // *opened stays false and the caller keeps the duty to close it.
  if (!PictureArchive.directory) {
    if (Pict_OpenArchive() != 0) return FosMember{FosStatus::ReadError, nullptr, 0};
    *opened = true;
  }
  FosMember m = Fos_Extract(PictureArchive, path);
  if (m.status == FosStatus::NotFound) Dbg_Box("%s", path);
  return m;
}

}  // namespace

int Pict_LoadFromArchive(const char* path, Picture& pic) {
  bool opened = false;
  FosMember m = ExtractShared(path, &opened);
  if (m.status != FosStatus::Ok) return -1;
  if (Pict_Attach(pic, m.data, m.size) != 0) return -1;
  // Reached on success alone: after a failed extract or attach, an archive opened by this call
  // stays open.
  if (opened) Pict_CloseArchive();
  return 0;
}

std::int8_t Pict_Load(Picture& pic, const char* name, std::uint8_t* palette) {
  char path[256] = {};
  std::snprintf(path, sizeof path, "v12\\%s", name);
  if (Pict_LoadFromArchive(path, pic) != 0) {
    const std::string text = std::string(name) + Sj("が見あたりません");
    MessageBoxA(nullptr, text.c_str(), "V12 READ ERROR", MB_OK);
    return -1;
  }
  if (palette) {
    const std::uint8_t* colours = Pict_FramePalette(pic, 0);
    // At three bytes a colour, bytes 30 to 737 are entries 10 to 245. The caller's entries below
    // 10 and above 245 keep their values.
    if (colours) std::memcpy(palette + 30, colours + 30, 708);
  }
  return 0;
}

// Returns the index of the first name the archive lacks, or count when it has them all: if the
// second of three names is missing, the result is 1. An archive that can't be opened gives 0, the
// same as a missing first name. Fos_Open is called directly, so the message box of
// Pict_OpenArchive does not appear.
int Pict_FirstMissing(const char* const* names, int count) {
  const bool opened = !PictureArchive.directory;
  if (opened) {
    const std::string path = std::string(GameDirectory) + "v12.fos";
    if (Fos_Open(PictureArchive, path.c_str()) != 0) return 0;
  }
  int i = 0;
  for (; i < count; ++i) {
    char path[256] = {};
    std::snprintf(path, sizeof path, "v12\\%s", names[i]);
    if (!Fos_Contains(PictureArchive, path)) break;
  }
  if (opened) Pict_CloseArchive();
  return i;
}

int Pict_LoadPalette(const char* path, std::uint8_t* palette) {
  bool opened = false;
  FosMember m = ExtractShared(path, &opened);
  if (m.status != FosStatus::Ok) return -1;
  int result = -1;
  // Byte 1 holds the first entry, byte 2 the last one inclusive, and the colours start at byte 3.
  // Entries 10 to 245 need 3 + 3 x 236 = 711 bytes and are written from palette + 30. A reversed
  // range or a short member leaves the palette untouched. As the last entry can be 255, the
  // palette needs room for 768 bytes.
  if (m.size >= 3) {
    const std::uint32_t first = m.data[1];
    const std::uint32_t last = m.data[2];
    if (first <= last && m.size >= 3 + 3 * (last - first + 1)) {
      std::memcpy(palette + 3 * first, m.data + 3, 3 * (last - first + 1));
      result = 0;
    }
  }
  Mem_Free(m.data);
  if (result == 0 && opened) Pict_CloseArchive();
  return result;
}

int Pict_LoadFile(Picture& pic, const char* path) {
  FileHandle f;
  if (File_Open(f, path, FILE_MODE_READ) != 0) return -1;
  const std::uint32_t size = File_GetSize(f);
  // Four bytes are the least the signature comparison below can read.
  if (size == 0xFFFFFFFFu || size < 4) return -1;
  auto* data = static_cast<std::uint8_t*>(Mem_Alloc(size));
  if (!data) return -1;
  // The length of 4 takes in the terminating zero of the literal, so the file must start with V,
  // 1, 2 and a zero byte.
  if (File_ReadBlock(f.handle, data, size) != 0 || std::memcmp(data, "V12", 4) != 0) {
    Mem_Free(data);
    return -1;
  }
  return Pict_Attach(pic, data, size);
}

// ---- FramePicture -------------------------------------------------------

int FramePicture::Load(const char* name) {
  // Drops the previous member and its cached frames first, so an object can be loaded again.
  // Pointers obtained from Frame before this call become invalid.
  Free();
  char path[256] = {};
  std::snprintf(path, sizeof path, "v12\\%s", name);
  const bool opened = !PictureArchive.directory && Pict_OpenArchive() == 0;
  FosMember m{FosStatus::ReadError, nullptr, 0};
  // With the archive still closed, m keeps its ReadError status and the load runs on to the common
  // failure path at the end.
  if (PictureArchive.directory) {
    m = Fos_ExtractStored(PictureArchive, path);
    if (m.status == FosStatus::NotFound) Dbg_Box("%s", path);
  }
  bool ok = m.status == FosStatus::Ok;
  if (ok) {
    stored_ = m.data;
    stored_size_ = m.size;
    // Ownership passes to stored_. Without this null, the Mem_Free below would release the block
    // that stored_ now refers to.
    m.data = nullptr;
    packed_ = m.packed;
    unpacked_ = m.unpacked;
    std::uint8_t top[V12_HEADER_SIZE];
    ok = Unpack(0, top, sizeof top) && std::memcmp(top, "V12", 4) == 0;
    const std::uint32_t n = ok ? Le16(top + 6) : 0;
    std::vector<std::uint8_t> offsets(4u * n);
    ok = ok && Unpack(V12_HEADER_SIZE, offsets.data(), 4u * n);
    // Finds the earliest frame offset, whatever the order of the table: offsets 5000 and 3000 give
    // 3000. The bytes before it, with header, offset table and palettes, go into head_. Without
    // frames it stays at the full unpacked size.
    std::uint64_t first = unpacked_;
    for (std::uint32_t i = 0; ok && i < n; ++i) first = std::min<std::uint64_t>(first, Le32(offsets.data() + 4 * i));
    // Rejects a frame offset that points into the header or the table. This guarantees that head_
    // holds the whole table, which FrameHeader and Frame index without a further check.
    ok = ok && first >= V12_HEADER_SIZE + 4ull * n;
    if (ok) {
      head_.resize(static_cast<std::size_t>(first));
      ok = Unpack(0, head_.data(), static_cast<std::uint32_t>(first));
      frame_count_ = static_cast<std::uint16_t>(n);
      frames_.resize(n);
    }
  }
  Mem_Free(m.data);
  // As Pict_Load: a failure leaves the archive open.
  if (opened && ok) Pict_CloseArchive();
  if (!ok) {
    // Discards partly filled state, so frame_count_ is 0 and later frame queries fail at their
    // range check.
    Free();
    const std::string text = std::string(name) + Sj("が見あたりません");
    MessageBoxA(nullptr, text.c_str(), "V12 READ ERROR", MB_OK);
    return -1;
  }
  return 0;
}

FramePicture::~FramePicture() { Free(); }

void FramePicture::Free() {
  Mem_Free(stored_);
  stored_ = nullptr;
  stored_size_ = 0;
  head_.clear();
  head_.shrink_to_fit();
  frames_.clear();
  packed_ = false;
  unpacked_ = 0;
  frame_count_ = 0;
}

bool FramePicture::Unpack(std::uint32_t at, std::uint8_t* out, std::uint32_t count) const {
  // The sum is made in 64 bits because a 32-bit one could wrap: 0xFFFFFFF0 + 0x20 would become
  // 0x10 and pass.
  if (std::uint64_t{at} + count > unpacked_) return false;
  if (!packed_) {
    if (std::uint64_t{at} + count > stored_size_) return false;
    std::memcpy(out, stored_ + at, count);
    return true;
  }
  // A decode that yields fewer bytes than requested counts as a failure.
  return Lzss_DecodeWindow(stored_size_, stored_, at, out, count) == count;
}

bool FramePicture::FrameHeader(std::uint32_t n, std::uint8_t header[V12_FRAME_HEADER_SIZE]) {
  if (n >= frame_count_) return false;
  // A frame already built answers from its own picture, which saves unpacking the member again.
  if (frames_[n]) {
    std::memcpy(header, Pict_FrameHeader(*frames_[n], 0), V12_FRAME_HEADER_SIZE);
    return true;
  }
  return Unpack(Le32(head_.data() + V12_HEADER_SIZE + 4 * n), header, V12_FRAME_HEADER_SIZE);
}

int FramePicture::FrameWidth(std::uint32_t n) {
  std::uint8_t h[V12_FRAME_HEADER_SIZE];
  return FrameHeader(n, h) ? Le16(h + 4) : 0;
}

int FramePicture::FrameHeight(std::uint32_t n) {
  std::uint8_t h[V12_FRAME_HEADER_SIZE];
  return FrameHeader(n, h) ? Le16(h + 6) : 0;
}

// Returns a picture owned by this object, valid until Free or the next Load, or null on failure. A
// frame is cached only once complete, so a failed one is tried again at the next call.
const Picture* FramePicture::Frame(std::uint32_t n) {
  if (n >= frame_count_) return nullptr;
  if (frames_[n]) return frames_[n].get();
  std::uint8_t header[V12_FRAME_HEADER_SIZE];
  if (!FrameHeader(n, header)) return nullptr;
  const std::uint32_t at = Le32(head_.data() + V12_HEADER_SIZE + 4 * n);
  const std::uint32_t size = Le32(header);
  // The palettes follow the offset table, and the frame's bytes 8 and 9 select one: index 2 starts
  // two palette sizes after the table. It must lie wholly inside head_.
  const std::uint64_t palette_at = V12_HEADER_SIZE + 4ull * frame_count_ + V12_PALETTE_SIZE * std::uint64_t{Le16(header + 8)};
  // The frame's size includes its header. The lower limit keeps the subtraction for the row data
  // below from wrapping around.
  if (size < V12_FRAME_HEADER_SIZE || std::uint64_t{at} + size > unpacked_ || palette_at + V12_PALETTE_SIZE > head_.size()) {
    return nullptr;
  }
  std::vector<std::uint8_t> rows(size - V12_FRAME_HEADER_SIZE);
  if (!Unpack(at + V12_FRAME_HEADER_SIZE, rows.data(), static_cast<std::uint32_t>(rows.size()))) return nullptr;
  header[8] = 0;  // the one palette of the new picture
  header[9] = 0;
  const V12FrameData frame{header, rows.data()};
  std::uint32_t image_size = 0;
  std::uint8_t* image = Pict_BuildImage(&frame, 1, head_.data() + palette_at, 1, &image_size);
  if (!image) return nullptr;
  auto pic = std::make_unique<Picture>();
  if (Pict_Attach(*pic, image, image_size) != 0) return nullptr;
  frames_[n] = std::move(pic);
  return frames_[n].get();
}
