// Fuzz target: a save slot, its school files and the master data of any
// bytes, loaded from a file layer in memory. The input is a list of files:
// one byte choosing the file, three bytes of length (little-endian), the
// bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/master_data.h"
#include "data/save_slots.h"
#include "media/path_util.h"
#include "tests/data/test_save_layers.h"

namespace {

const char* const kFiles[] = {
    "DATA1\\SYSTEM.ZRD",        "DATA1\\sche.zrd",          "DATA1\\ob.zrd",           "DATA1\\NWSTD.ZRD",
    "DATA1\\bosyu.zrd",         "DATA1\\intai_s.zrd",       "DATA1\\intai_m.zrd",      "DATA1\\tdfken.zrd",
    "DATA1\\kkiroku_h.zrd",     "DATA1\\kkiroku_n.zrd",     "DATA1\\kkiroku_k.zrd",    "DATA1\\kkiroku_i.zrd",
    "DATA1\\kounai.zrd",        "DATA1\\taikai.zrd",        "DATA1\\hap.zrd",          "DATA1\\TNMT_INF.ZRD",
    "DATA1\\C00000.ZRD",        "DATA1\\C00001.ZRD",        "DATA1\\C00230.ZRD",       "C00000.ZRD",
    "MasterEX\\Mgakkou.zrd",    "MasterEX\\Mtdfken.zrd",    "MasterEX\\Msystem.zrd",   "MasterEX\\MKKiroku_h.zrd",
    "MasterEX\\MKKiroku_n.zrd", "MasterEX\\MKKiroku.zrd",   "MasterEX\\MMKOUNAI.zrd",  "MasterEX\\MBOSYU.zrd",
    "t_mode.dat",
};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

void IgnoreDamage(DataDamage, const char*) {}
void IgnoreSystemError(unsigned long) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Save_SetDamagedDataHandler(&IgnoreDamage);
    Save_SetSystemErrorHandler(&IgnoreSystemError);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\FUZZ\\");
    return true;
  }();
  (void)ready;
  test_save::MemoryLayer layer;
  layer.AddFolder("\\FUZZ\\DATA1");
  layer.AddFolder("\\FUZZ\\MasterEX");
  std::size_t pos = 0;
  while (size - pos >= 4) {
    const std::size_t which = data[pos] % kFileCount;
    std::size_t n = data[pos + 1] | data[pos + 2] << 8 | data[pos + 3] << 16;
    pos += 4;
    n = std::min(n, size - pos);
    layer.Put(std::string("\\FUZZ\\") + kFiles[which], std::vector<std::uint8_t>(data + pos, data + pos + n));
    pos += n;
  }
  DataFiles_SetLayer(&layer);
  Save_LoadGame(0);
  Master_ReadAtStartup();
  Save_ReadTMode();
  DataFiles_SetLayer(nullptr);
  return 0;
}
