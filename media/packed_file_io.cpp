/*
 * Loads a whole file into a PackedFile and writes data out packed as D1 or D2. Both writers pack
 * into memory first, then build a header with the format mark, the caller's three tag bytes and
 * both lengths, and pass header and body to one shared helper. The packed length is stored in
 * pf.length and returned; a failure returns 0.
 */
#include <cstring>
#include <vector>

#include "media/file_handle.h"
#include "media/file_util.h"
#include "media/le.h"
#include "media/lzss.h"
#include "media/packed_file.h"


std::uint32_t Pack_Load(PackedFile& pf, const char* path) {
  // The old contents go first, so a failed load does not keep them.
  Pack_Free(pf);
  FileHandle f;
  if (File_Open(f, path, FILE_MODE_READ) != 0) return 0;
  const std::uint32_t size = File_GetSize(f);
  if (size == 0 || size == 0xFFFFFFFFu) return 0;
  if (!Pack_Alloc(pf, size)) return 0;
  if (File_ReadBlock(f.handle, pf.data, size) != 0) {
    Pack_Free(pf);
    return 0;
  }
  // The second byte is the format mark, '1' or '2' in files written below; a one-byte file has
  // none and gets 0.
  pf.format = size > 1 ? pf.data[1] : 0;
  return size;
}

namespace {

bool WritePackedFile(const char* path, const std::uint8_t* head, std::uint32_t head_size, const std::uint8_t* body,
               std::uint32_t body_size) {
  FileHandle f;
  return File_Open(f, path, FILE_MODE_CREATE) == 0 && File_WriteBlock(f.handle, head, head_size) == 0 &&
         (body_size == 0 || File_WriteBlock(f.handle, body, body_size) == 0);
}

}  // namespace

std::uint32_t Pack_WriteD2(PackedFile& pf, const char* path, const std::uint8_t tag[3], const std::uint8_t* data,
                           std::uint32_t length) {
  std::vector<std::uint8_t> stream(static_cast<std::size_t>(Lzss_MaxPacked(length)) + 1, 0);
  const std::uint32_t packed = Lzss_Encode(length, data, stream.data());
  if (length > 0 && packed == 0) return 0;
  std::uint8_t head[D2_HEADER_SIZE];
  head[0] = 'D';
  head[1] = '2';
  std::memcpy(head + 2, tag, 3);
  PutLe32(head + 5, length);
  PutLe32(head + 9, packed);
  if (!WritePackedFile(path, head, sizeof head, stream.data(), packed)) return 0;
  pf.length = packed;
  return packed;
}

std::uint32_t Pack_WriteD1(PackedFile& pf, const char* path, const std::uint8_t tag[3], const std::uint8_t* data,
                           std::uint32_t length) {
  // Starting from the unpacked length means a packing larger than the input is never chosen; if
  // none fits, best_n stays 0 and nothing is written.
  pf.length = length;
  int best_n = 0;
  std::vector<std::uint8_t> buf;
  for (int n = 2; n <= 32; ++n) {
    buf.assign(static_cast<std::size_t>(D1_MaxPacked(length, n)) + 1, 0);
    const std::uint32_t packed = D1_Pack(buf.data(), data, length, n);
    // A tie goes to the larger n. With best_n at 5, a worse result at 6 is let pass and another at
    // 7 ends the search.
    if (packed <= pf.length) {
      pf.length = packed;
      best_n = n;
    } else if (best_n > 2 && n >= best_n + 2) {
      break;
    }
  }
  if (best_n == 0) return 0;
  // buf holds the last n tried, which need not be the best, so the chosen one is packed again.
  buf.assign(static_cast<std::size_t>(D1_MaxPacked(length, best_n)) + 1, 0);
  const std::uint32_t packed = D1_Pack(buf.data(), data, length, best_n);
  std::uint8_t head[D1_HEADER_SIZE];
  head[0] = 'D';
  head[1] = '1';
  std::memcpy(head + 2, tag, 3);
  PutLe32(head + 5, length);
  head[9] = static_cast<std::uint8_t>(best_n);
  PutLe32(head + 10, packed);
  D1_RankBytes(head + 14, data, length);
  if (!WritePackedFile(path, head, sizeof head, buf.data(), packed)) return 0;
  pf.length = packed;
  return packed;
}
