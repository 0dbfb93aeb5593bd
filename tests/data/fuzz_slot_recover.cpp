// Fuzz target: slot recovery over what an interrupted save can leave: the
// slot "DATA1", its staging folder "DATA1.NEW" and the old copy
// "DATA1.OLD", each present or not, holding files of any bytes, in a file
// layer in memory. The first byte says which folders exist (bit 0 the slot,
// bit 1 the staging folder, bit 2 the old copy); then a list of files: one
// byte choosing the folder and the file, three bytes of length
// (little-endian), the bytes. The three choices after the last folder's
// files are the system record of each folder in its short form
// (fuzz_slot_files.h).
//
// After recovery only the slot may be left; a slot that was there stays as
// it was, and an old copy that loads on its own is never replaced by a
// staged slot that does not load.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/save_slots.h"
#include "media/path_util.h"
#include "tests/data/fuzz_slot_files.h"
#include "tests/data/test_save_layers.h"

namespace {

const char* const kFolders[] = {"\\FUZZ\\DATA1", "\\FUZZ\\DATA1.NEW", "\\FUZZ\\DATA1.OLD"};
const char* const kNames[] = {
    "system.zrd",    "sche.zrd",      "ob.zrd",        "NWSTD.ZRD",     "bosyu.zrd",  "intai_s.zrd", "intai_m.zrd",
    "tdfken.zrd",    "kkiroku_h.zrd", "kkiroku_n.zrd", "kkiroku_k.zrd", "kkiroku_i.zrd", "kounai.zrd", "taikai.zrd",
    "hap.zrd",       "TNMT_INF.ZRD",  "C00000.ZRD",    "C00001.ZRD",    "C01000.ZRD",
};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

void IgnoreDamage(DataDamage, const char*) {}
void IgnoreSystemError(unsigned long) {}

// Whether the folder's files load as slot 1 on their own: the load's own
// check of the whole slot, which changes nothing of the game.
bool LoadsAlone(const test_save::MemoryLayer& from, const char* folder) {
  test_save::MemoryLayer alone;
  alone.AddFolder("\\FUZZ\\DATA1");
  for (const auto& [name, bytes] : from.Tree(folder)) alone.Put(std::string("\\FUZZ\\DATA1\\") + name, bytes);
  DataFiles_SetLayer(&alone);
  const bool loads = Save_CheckSlot(0) == 0;
  DataFiles_SetLayer(nullptr);
  return loads;
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "slot recovery: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Save_SetDamagedDataHandler(&IgnoreDamage);
    Save_SetSystemErrorHandler(&IgnoreSystemError);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\FUZZ\\");
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> all;
    for (const char* folder : kFolders) {
      for (const char* name : kNames) all.push_back(std::string(folder) + "\\" + name);
    }
    for (const char* folder : kFolders) all.push_back(std::string(folder) + "\\system.zrd");
    return all;
  }();
  test_save::MemoryLayer layer;
  layer.AddFolder("\\FUZZ");
  bool present[3];
  for (int f = 0; f < 3; ++f) {
    present[f] = (data[0] >> f & 1) != 0;
    if (present[f]) layer.AddFolder(kFolders[f]);
  }
  // Where each file's bytes start in the input, and how many; a file named
  // again takes the later bytes, and each goes into the layer once.
  constexpr std::size_t kShortSystems = 3 * kNameCount;
  constexpr std::size_t kSlots = kShortSystems + 3;
  std::size_t at[kSlots];
  std::size_t length[kSlots];
  bool given[kSlots] = {};
  std::size_t pos = 1;
  while (size - pos >= 4) {
    const std::size_t which = data[pos] % kSlots;
    std::size_t n = data[pos + 1] | data[pos + 2] << 8 | data[pos + 3] << 16;
    pos += 4;
    n = std::min(n, size - pos);
    at[which] = pos;
    length[which] = n;
    given[which] = present[which < kShortSystems ? which / kNameCount : which - kShortSystems];
    pos += n;
  }
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (!given[i]) continue;
    if (i >= kShortSystems) {
      layer.Put(paths[i], fuzz_slot::WholeSystemFile(data + at[i], length[i]));
    } else {
      layer.Put(paths[i], std::vector<std::uint8_t>(data + at[i], data + at[i] + length[i]));
    }
  }
  const bool old_loads = present[2] && LoadsAlone(layer, kFolders[2]);
  const auto slot_before = present[0] ? layer.Tree(kFolders[0]) : decltype(layer.Tree(kFolders[0])){};

  DataFiles_SetLayer(&layer);
  Check(Save_RecoverSlots() == 0, "a leftover folder was not cleared");
  Check(!layer.HasFolder(kFolders[1]) && !layer.HasFolder(kFolders[2]), "a leftover folder is still there");
  if (present[0]) Check(layer.Tree(kFolders[0]) == slot_before, "the slot changed");
  if (!present[0] && old_loads) {
    Check(Save_CheckSlot(0) == 0, "a loadable old slot was replaced by one that does not load");
  }
  DataFiles_SetLayer(nullptr);
  return 0;
}
