// RIFF file reading (mmio) over the layer's files, and the drive queries.
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/handles.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"
#include "platform/win_mm.h"

namespace platform {
namespace {

// Serves the mmio calls for reading only, on top of the layer's CreateFileA and ReadFile.
// mmioOpenA stores the size and a position of 0 in a table entry, and the other mmio calls look
// that entry up by handle. They share its pos, which is the position that counts, since each read
// first moves the system file to it. mmioDescend leaves pos at a chunk's contents and mmioAscend
// puts it past the chunk, so a walk through siblings alternates the two. Sizes and positions stay
// within 0x7FFFFFFF to fit a LONG. The drive queries stand apart and know only drive C.
struct MmioFile {
  HANDLE file = nullptr;
  std::uint64_t size = 0;
  std::uint64_t pos = 0;
  ~MmioFile() {
    if (file) CloseHandle(file);
  }
};

HandleTable<MmioFile>& Files() {
  // A kind of its own, so a file handle is never taken for an mmio one.
  static HandleTable<MmioFile> table(static_cast<HandleKind>(24));
  return table;
}

constexpr FOURCC kRiff = MakeFourCC('R', 'I', 'F', 'F');
constexpr FOURCC kList = MakeFourCC('L', 'I', 'S', 'T');

// All or nothing: a range that passes the end fails before any read. Subtracting at from size,
// once at is known not to exceed it, avoids the overflow that at + n could give. pos is left for
// the caller to move.
bool ReadAt(MmioFile* f, std::uint64_t at, void* out, DWORD n) {
  if (at > f->size || f->size - at < n) return false;
  if (SetFilePointer(f->file, static_cast<LONG>(at), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  DWORD got = 0;
  return ReadFile(f->file, out, n, &got, nullptr) && got == n;
}

// Built byte by byte, so neither alignment nor host byte order matters: 24 08 00 00 gives 0x0824,
// or 2084.
std::uint32_t Le32(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace
}  // namespace platform

using namespace platform;

HMMIO mmioOpenA(LPSTR file_name, LPMMIOINFO info, DWORD flags) {
  auto fail = [info](UINT code) -> HMMIO {
    if (info) info->wErrorRet = code;
    return nullptr;
  };
  if (flags & (MMIO_WRITE | MMIO_READWRITE | MMIO_CREATE)) return fail(MMIOERR_CANNOTWRITE);
  if (!file_name || !*file_name) return fail(MMIOERR_FILENOTFOUND);
  HANDLE h = CreateFileA(file_name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE || !h) {
    const DWORD e = GetLastError();
    if (e == ERROR_FILE_NOT_FOUND) return fail(MMIOERR_FILENOTFOUND);
    if (e == ERROR_PATH_NOT_FOUND) return fail(MMIOERR_PATHNOTFOUND);
    if (e == ERROR_ACCESS_DENIED) return fail(MMIOERR_ACCESSDENIED);
    return fail(MMIOERR_CANNOTOPEN);
  }
  auto f = std::make_unique<MmioFile>();
  f->file = h;
  DWORD high = 0;
  const DWORD low = GetFileSize(h, &high);
  f->size = (static_cast<std::uint64_t>(high) << 32) | low;
  // A failed GetFileSize returns 0xFFFFFFFF as the low half, so it is refused here too. f already
  // owns the handle, and returning closes it.
  if (f->size > 0x7FFFFFFF) return fail(MMIOERR_INVALIDFILE);
  if (info) info->wErrorRet = 0;
  return Files().Add<HMMIO>(std::move(f));
}

MMRESULT mmioClose(HMMIO file, UINT) {
  return Files().Remove(file) ? MMSYSERR_NOERROR : static_cast<MMRESULT>(MMSYSERR_INVALPARAM);
}

LONG mmioRead(HMMIO file, char* buffer, LONG bytes) {
  MmioFile* f = Files().Get(file);
  if (!f || bytes < 0 || (!buffer && bytes > 0)) return -1;
  // mmioSeek may have put pos past the end; that counts as nothing left, where a plain subtraction
  // would wrap to a huge number.
  const std::uint64_t left = f->pos < f->size ? f->size - f->pos : 0;
  // A read at the end is shortened: with 100 bytes, pos 90 and 20 asked for, 10 are read.
  const DWORD n = static_cast<DWORD>(std::min<std::uint64_t>(left, static_cast<std::uint64_t>(bytes)));
  if (n == 0) return 0;
  if (!ReadAt(f, f->pos, buffer, n)) return -1;
  f->pos += n;
  return static_cast<LONG>(n);
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
  MmioFile* f = Files().Get(file);
  if (!f) return -1;
  std::int64_t base;
  switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<std::int64_t>(f->pos); break;
    case SEEK_END: base = static_cast<std::int64_t>(f->size); break;
    default: return -1;
  }
  // Added in 64 bits, so a large offset cannot overflow before the range check. A target past the
  // end of the file is accepted.
  const std::int64_t to = base + offset;
  if (to < 0 || to > 0x7FFFFFFF) return -1;
  f->pos = static_cast<std::uint64_t>(to);
  return static_cast<LONG>(to);
}

// Searches forward from pos among chunks on one level, up to the parent's end or the file's,
// whichever comes first. chunk carries the wanted ids in and the found header out; a failed search
// changes neither it nor pos.
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags) {
  MmioFile* f = Files().Get(file);
  if (!f || !chunk) return MMSYSERR_INVALPARAM;
  std::uint64_t end = f->size;
  if (parent) {
    const std::uint64_t pend = static_cast<std::uint64_t>(parent->dwDataOffset) + parent->cksize;
    if (pend < end) end = pend;
  }
  const FOURCC want_id = chunk->ckid;
  const FOURCC want_type = chunk->fccType;
  std::uint64_t at = f->pos;
  for (;;) {
    BYTE head[12];
    if (at + 8 > end || !ReadAt(f, at, head, 8)) return MMIOERR_CHUNKNOTFOUND;
    const FOURCC id = Le32(head);
    const std::uint32_t size = Le32(head + 4);
    const bool form = id == kRiff || id == kList;
    FOURCC type = 0;
    if (form) {
      if (at + 12 > end || !ReadAt(f, at + 8, head + 8, 4)) return MMIOERR_CHUNKNOTFOUND;
      type = Le32(head + 8);
    }
    // Without a find flag this stays true, so the chunk at pos is taken whatever its id.
    bool match = true;
    if (flags & MMIO_FINDRIFF) match = id == kRiff && type == want_type;
    else if (flags & MMIO_FINDLIST) match = id == kList && type == want_type;
    else if (flags & MMIO_FINDCHUNK) match = id == want_id;
    if (match) {
      chunk->ckid = id;
      chunk->cksize = size;
      chunk->fccType = type;
      // For RIFF and LIST the data offset still points at the form type, which cksize counts,
      // while pos goes beyond it: a RIFF at 0 gives offset 8 and pos 12.
      chunk->dwDataOffset = static_cast<DWORD>(at + 8);
      chunk->dwFlags = 0;
      f->pos = at + (form ? 12 : 8);
      return MMSYSERR_NOERROR;
    }
    if (!(flags & (MMIO_FINDRIFF | MMIO_FINDLIST | MMIO_FINDCHUNK))) return MMIOERR_CHUNKNOTFOUND;
    // Chunks are padded to even length: one at 12 with size 5 is followed by one at 26. The 64-bit
    // sum keeps a huge size from wrapping back into the file.
    at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
  }
}

// Works from the chunk info alone, without reading the file: data offset 20 and size 16 give
// position 36.
MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT) {
  MmioFile* f = Files().Get(file);
  if (!f || !chunk) return MMSYSERR_INVALPARAM;
  const std::uint64_t to = static_cast<std::uint64_t>(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
  if (to > 0x7FFFFFFF) return MMIOERR_CANNOTSEEK;
  f->pos = to;
  return MMSYSERR_NOERROR;
}

// ---------------------------------------------------------------------------

DWORD GetLogicalDrives() { return 1u << 2; }

// Looks only at the first two characters, so any path on C: counts as fixed, as does null.
UINT GetDriveTypeA(LPCSTR root) {
  if (!root) return DRIVE_FIXED;
  const char c = root[0];
  if ((c == 'C' || c == 'c') && root[1] == ':') return DRIVE_FIXED;
  return DRIVE_NO_ROOT_DIR;
}

BOOL GetVolumeInformationA(LPCSTR root, LPSTR volume_name, DWORD volume_name_size, LPDWORD serial_number,
                           LPDWORD max_component_length, LPDWORD file_system_flags, LPSTR file_system_name,
                           DWORD file_system_name_size) {
  if (GetDriveTypeA(root) != DRIVE_FIXED) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (volume_name && volume_name_size > 0) volume_name[0] = '\0';
  if (serial_number) *serial_number = 0x20000101;
  if (max_component_length) *max_component_length = 255;
  if (file_system_flags) *file_system_flags = 0;
  if (file_system_name && file_system_name_size > 0) {
    // strncpy leaves a full buffer unterminated, hence the explicit null: a size of 3 yields "ex".
    std::strncpy(file_system_name, "ext4", file_system_name_size - 1);
    file_system_name[file_system_name_size - 1] = '\0';
  }
  return TRUE;
}
