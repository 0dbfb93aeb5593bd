// Fuzz target: a school file of any bytes, decoded directly and read through
// the reader (from a file layer in memory); a file that decodes whole must
// encode and decode back to the same records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "data/data_files.h"
#include "data/school_file.h"
#include "media/path_util.h"
#include "tests/data/test_save_layers.h"

namespace {

void IgnoreDamage(DataDamage, const char*) {}

// The caller passes only images whose blocks all decoded, so no length handed to the encoder is
// negative. The encoded bytes are decoded into a fresh image, which must match in block lengths as
// well as in records.
void CheckRoundTrip(const SchoolFileImage& image) {
  SchoolBlocks blocks{{&image.school, &image.director, image.managers.data(), image.players.data()},
                      {image.decoded[0], image.decoded[1], image.decoded[2], image.decoded[3]}};
  std::vector<std::uint8_t> again;
  if (!SchoolFile_Encode(again, SCHOOL_FILE_MAGIC, &image.flag, blocks)) std::abort();
  auto back = std::make_unique<SchoolFileImage>();
  SchoolFile_Decode(again.data(), again.size(), *back);
  for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) {
    if (back->decoded[i] != image.decoded[i]) std::abort();
  }
  // Whole records are compared, so bytes past the end of a block that decoded short count too;
  // make_unique value-initializes both images, which gives those tails a defined content.
  if (std::memcmp(&back->school, &image.school, sizeof image.school) != 0 ||
      std::memcmp(&back->director, &image.director, sizeof image.director) != 0 ||
      std::memcmp(back->managers.data(), image.managers.data(), sizeof image.managers) != 0 ||
      std::memcmp(back->players.data(), image.players.data(), sizeof image.players) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Set up once per process; the layer is never deleted because it stays installed between inputs.
  static test_save::MemoryLayer* layer = [] {
    auto* m = new test_save::MemoryLayer;
    m->AddFolder("\\FUZZ");
    DataFiles_SetLayer(m);
    Save_SetDamagedDataHandler(&IgnoreDamage);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\FUZZ\\");
    return m;
  }();

  auto image = std::make_unique<SchoolFileImage>();
  SchoolFile_Decode(data, size, *image);
  bool whole = image->magic_ok;
  for (int i = 0; i < SCHOOL_FILE_BLOCKS; ++i) {
    // A block gives -1 for failure or a length from 0 to its capacity, so capacity + 1 aborts. An
    // empty block, 0, still counts as whole below.
    if (image->decoded[i] < -1 || image->decoded[i] > SCHOOL_BLOCK_CAPACITY[i]) std::abort();
    whole = whole && image->decoded[i] >= 0;
  }
  if (whole) CheckRoundTrip(*image);

  // The reader hands out into buffers of exactly the records' sizes.
  layer->Put("\\FUZZ\\C01002.ZRD", std::vector<std::uint8_t>(data, data + size));
  // Each record is its own heap allocation, so ASan reports a write past its end instead of it
  // landing in a neighbouring record.
  auto school = std::make_unique<SchoolRecord>();
  auto director = std::make_unique<DirectorRecord>();
  auto managers = std::make_unique<ManagerTable>();
  auto players = std::make_unique<TeamBlock>();
  char scratch[10];
  std::uint8_t flag = 0;
  Save_ReadSchoolFile(DATA_FOLDER_GAME, "C01002.ZRD", scratch, &flag, school.get(), director.get(), managers->data(),
                      players->data());
  return 0;
}
