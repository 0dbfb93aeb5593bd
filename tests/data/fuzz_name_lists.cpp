// The three name lists of "MasterEX" ("Mname0.zrd" family names,
// "Mname1.zrd" boys', "Mname2.zrd" girls') of any bytes, read as the game
// reads them and drawn from. The input: two 16-bit lengths (little-endian)
// of the first two files, then the three files' bytes one after the other.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/names.h"
#include "media/path_util.h"
#include "media/random.h"
#include "tests/fuzz/fuzz_temp_folder.h"

namespace {

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder("fuzz_name_lists");
  static const bool ready = [] {
    if (folder.Path().empty()) std::abort();
    std::filesystem::create_directories(folder.Path() + "/MasterEX");
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", folder.Path().c_str());
    return true;
  }();
  (void)ready;
  if (size < 4) return 0;
  std::size_t pos = 4;
  std::size_t lengths[3];
  lengths[0] = std::min<std::size_t>(data[0] | data[1] << 8, size - pos);
  lengths[1] = std::min<std::size_t>(data[2] | data[3] << 8, size - pos - lengths[0]);
  lengths[2] = size - pos - lengths[0] - lengths[1];
  const char* const names[3] = {"Mname0.zrd", "Mname1.zrd", "Mname2.zrd"};
  for (int i = 0; i < 3; ++i) {
    WriteFile(folder.Path() + "/MasterEX/" + names[i], data + pos, lengths[i]);
    pos += lengths[i];
  }

  // The rows as each reader gives them.
  const int row_sizes[3] = {kFamilyNameRowSize, kBoyNameRowSize, kGirlNameRowSize};
  std::int32_t bytes = 0, count = 0;
  for (int i = 0; i < 3; ++i) {
    auto rows = i == 0 ? Master_LoadNames0(&bytes, &count)
                       : i == 1 ? Master_LoadNames1(&bytes, &count) : Master_LoadNames2(&bytes, &count);
    if (bytes < 0 || count < 0 || static_cast<std::int64_t>(count) * row_sizes[i] > bytes) std::abort();
    volatile std::uint8_t sink = 0;
    for (std::int32_t k = 0; k < bytes; k += 61) sink = static_cast<std::uint8_t>(sink + rows[static_cast<std::size_t>(k)]);
    (void)sink;
  }

  // Names drawn and copied from them: fixed-size fields, never past them.
  char family[8], given[6], reading[14];
  std::int32_t family_id = 0, given_id = 0;
  Rand_Seed(data[0]);
  for (int female = 0; female < 2; ++female) {
    Gen_MakeName(family, given, reading, &family_id, &given_id, female);
    if (family_id < 0 || family_id > 0x7FF || given_id < 0) std::abort();
    Gen_CopyName(family, given, nullptr, data[1] % 2100, data[2] % 1100, female);
  }
  char text[16] = {};
  std::memcpy(text, reading, sizeof reading);
  const int row = Gen_FindFamilyName(text);
  if (row < 0 || row > kFamilySearchLastRow) std::abort();
  return 0;
}
