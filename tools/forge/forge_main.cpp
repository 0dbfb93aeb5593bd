// forge: makes the game folder's data (master data, picture and sound
// archives, scripts, music). So far it lays out the folders the program
// expects; the generators are added as the world is built.
#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: forge <game-folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const char* sub : {"MasterEX", "script", "midi", "plugin"}) {
    std::error_code ec;
    std::filesystem::create_directories(root / sub, ec);
    if (ec) {
      std::fprintf(stderr, "forge: cannot create %s: %s\n", (root / sub).c_str(), ec.message().c_str());
      return 1;
    }
  }
  std::printf("forge: folders laid out in %s; data generation is not built yet\n", root.c_str());
  return 0;
}
