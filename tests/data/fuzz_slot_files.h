// The slot fuzz targets' short form of a slot's system record: the record
// is 33,393 bytes and almost all zero, so an input may give only its first
// bytes; the file is then written as a save writes it (magic, the whole
// length, the bytes given and zeros to the end of the record). The seeds
// stay small, and a mutation changes the record rather than moving it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/data_files.h"
#include "data/system.h"

namespace fuzz_slot {

inline std::vector<std::uint8_t> WholeSystemFile(const std::uint8_t* head, std::size_t n) {
  std::vector<std::uint8_t> file(DATA_HEADER_BYTES + sizeof(SystemRecord), 0);
  std::memcpy(file.data(), "ZRNSYSTM", DATA_MAGIC_BYTES);
  const auto length = static_cast<std::uint32_t>(sizeof(SystemRecord));
  for (int i = 0; i < 4; ++i) file[DATA_MAGIC_BYTES + i] = static_cast<std::uint8_t>(length >> (8 * i));
  if (n > 0) std::memcpy(file.data() + DATA_HEADER_BYTES, head, std::min(n, sizeof(SystemRecord)));
  return file;
}

}  // namespace fuzz_slot
