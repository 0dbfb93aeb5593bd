// The music-device setting file "MasterEX\DMUSIC.INI" of any bytes, read at
// start-up: the setting comes out 0 or 1 and the file is left as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/shell_helpers.h"
#include "media/game_sound.h"
#include "media/path_util.h"
#include "platform/headless.h"
#include "tests/fuzz/fuzz_temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder("fuzz_music_setting");
  // The lambda runs on the first input only; later inputs reuse the same folder and GameDirectory,
  // and just the setting file is rewritten.
  static const bool ready = [] {
    if (folder.Path().empty()) std::abort();
    std::filesystem::create_directories(folder.Path() + "/MasterEX");
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder.Path().c_str());
    return true;
  }();
  (void)ready;
  const std::string path = folder.Path() + "/MasterEX/DMUSIC.INI";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  // Set before each read, so that no value carries over from the previous input.
  DirectMusicOption = 1;
  Shell_ReadMusicSetting();
  if (DirectMusicOption != 0 && DirectMusicOption != 1) std::abort();
  std::ifstream in(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty input may come with a null data pointer, from which a string must not be built, so ""
  // stands in for it.
  if (after != std::string(size ? reinterpret_cast<const char*>(data) : "", size)) std::abort();
  // The fuzzer runs many inputs in one process, so the log is emptied each time to keep it from
  // growing.
  platform::Headless_ClearMessageBoxLog();
  return 0;
}
