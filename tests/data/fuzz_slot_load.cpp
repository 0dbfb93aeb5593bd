// Fuzz target: a save slot, its school files and the master data of any
// bytes, loaded from a file layer in memory. The input is a list of files:
// one byte choosing the file, three bytes of length (little-endian), the
// bytes; a file named again takes the later bytes. The last choice is the
// slot's system record in its short form (fuzz_slot_files.h). The paths are made once,
// each file is put into the layer once, and only the readers whose files
// the input holds run (the slot, the master data, the tournament list).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/master_data.h"
#include "data/save_slots.h"
#include "media/path_util.h"
#include "tests/data/fuzz_slot_files.h"
#include "tests/data/test_save_layers.h"

namespace {

constexpr const char* kFiles[] = {
    "DATA1\\SYSTEM.ZRD",        "DATA1\\sche.zrd",          "DATA1\\ob.zrd",           "DATA1\\NWSTD.ZRD",
    "DATA1\\bosyu.zrd",         "DATA1\\intai_s.zrd",       "DATA1\\intai_m.zrd",      "DATA1\\tdfken.zrd",
    "DATA1\\kkiroku_h.zrd",     "DATA1\\kkiroku_n.zrd",     "DATA1\\kkiroku_k.zrd",    "DATA1\\kkiroku_i.zrd",
    "DATA1\\kounai.zrd",        "DATA1\\taikai.zrd",        "DATA1\\hap.zrd",          "DATA1\\TNMT_INF.ZRD",
    "DATA1\\C00000.ZRD",        "DATA1\\C00001.ZRD",        "DATA1\\C00230.ZRD",       "C00000.ZRD",
    "MasterEX\\Mgakkou.zrd",    "MasterEX\\Mtdfken.zrd",    "MasterEX\\Msystem.zrd",   "MasterEX\\MKKiroku_h.zrd",
    "MasterEX\\MKKiroku_n.zrd", "MasterEX\\MKKiroku.zrd",   "MasterEX\\MMKOUNAI.zrd",  "MasterEX\\MBOSYU.zrd",
    "t_mode.dat",       "DATA1\\SYSTEM.ZRD",
};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];
// kFiles: the slot's and the game folder's files, then the master data
// from here, then the tournament list, then the slot's system record in
// its short form (fuzz_slot_files.h).
constexpr std::size_t kFirstMasterFile = 20;
constexpr std::size_t kTModeFile = 28;
constexpr std::size_t kShortSystemFile = 29;
static_assert(kFiles[kFirstMasterFile][0] == 'M' && kFiles[kFirstMasterFile - 1][0] == 'C');

void IgnoreDamage(DataDamage, const char*) {}
void IgnoreSystemError(unsigned long) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> paths = [] {
    Save_SetDamagedDataHandler(&IgnoreDamage);
    Save_SetSystemErrorHandler(&IgnoreSystemError);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\FUZZ\\");
    std::vector<std::string> all;
    for (const char* name : kFiles) all.push_back(std::string("\\FUZZ\\") + name);
    return all;
  }();
  // Where each file's bytes start in the input, and how many; the last
  // naming wins.
  std::size_t at[kFileCount];
  std::size_t length[kFileCount];
  bool given[kFileCount] = {};
  std::size_t pos = 0;
  while (size - pos >= 4) {
    const std::size_t which = data[pos] % kFileCount;
    std::size_t n = data[pos + 1] | data[pos + 2] << 8 | data[pos + 3] << 16;
    pos += 4;
    n = std::min(n, size - pos);
    at[which] = pos;
    length[which] = n;
    given[which] = true;
    pos += n;
  }
  test_save::MemoryLayer layer;
  layer.AddFolder("\\FUZZ\\DATA1");
  layer.AddFolder("\\FUZZ\\MasterEX");
  bool slot = false;
  bool master = false;
  for (std::size_t i = 0; i < kFileCount; ++i) {
    if (!given[i]) continue;
    if (i == kShortSystemFile) {
      layer.Put(paths[i], fuzz_slot::WholeSystemFile(data + at[i], length[i]));
    } else {
      layer.Put(paths[i], std::vector<std::uint8_t>(data + at[i], data + at[i] + length[i]));
    }
    slot = slot || i < kFirstMasterFile || i == kShortSystemFile;
    master = master || (i >= kFirstMasterFile && i < kTModeFile);
  }
  DataFiles_SetLayer(&layer);
  if (slot) Save_LoadGame(0);
  if (master) Master_ReadAtStartup();
  if (given[kTModeFile]) Save_ReadTMode();
  DataFiles_SetLayer(nullptr);
  return 0;
}
