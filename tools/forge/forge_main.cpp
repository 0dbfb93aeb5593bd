// forge: writes the generated world into a game folder, or checks one.
//
//   forge [--seed N] [--small | --schools N] <game-folder>
//   forge --check <game-folder>       every file the program reads, checked
//   forge --pictures <game-folder>     draws the picture archive "v12.fos"
//   forge --sheets <folder>            contact sheets (PNG) of the pictures
//   forge --list-pictures              path, frames, frame-0 size, key
//   forge --resources <source.cpp>     the program's bitmap resources as C++
//
// The world is the master data of "MasterEX" (schools of every prefecture,
// prefectures, new-game defaults, record books, school people, recruiting
// list, name lists, "DMUSIC.INI"), the conversation script "script\mes.scr",
// the help page "help\index.htm" and the empty folders the game expects.
// The same seed gives the same bytes. --small makes six schools per
// prefecture, --schools N makes N.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/forge/art/pictures.h"
#include "tools/forge/art/resources.h"
#include "tools/forge/art/sheets.h"
#include "tools/forge/forge_check.h"
#include "tools/forge/forge_help.h"
#include "tools/forge/forge_rules.h"
#include "tools/forge/forge_script.h"
#include "tools/forge/forge_world.h"
#include "tools/forge/ground_map.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: forge [--seed N] [--small | --schools N] <game-folder>\n"
               "       forge --check <game-folder>\n"
               "       forge --pictures <game-folder> | --sheets <folder> | --list-pictures\n"
               "       forge --resources <source.cpp>\n");
  return 2;
}

bool ParseNumber(const char* text, long lo, long hi, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  forge::Options options;
  bool check = false;
  bool pictures = false;
  bool sheets = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    long value = 0;
    if (std::strcmp(arg, "--check") == 0) {
      check = true;
    } else if (std::strcmp(arg, "--pictures") == 0) {
      pictures = true;
    } else if (std::strcmp(arg, "--sheets") == 0) {
      sheets = true;
    } else if (std::strcmp(arg, "--resources") == 0 && i + 1 < argc) {
      std::string error;
      if (!art::WriteResourceSource(argv[i + 1], &error)) {
        std::fprintf(stderr, "forge: %s\n", error.c_str());
        return 1;
      }
      return 0;
    } else if (std::strcmp(arg, "--list-pictures") == 0) {
      for (const art::PictureMaker& m : art::Pictures()) {
        const std::vector<art::Frame> frames = m.draw();
        std::printf("%s | %zu | %dx%d | %c\n", m.path.c_str(), frames.size(), frames[0].canvas.w, frames[0].canvas.h,
                    frames[0].key >= 0 ? 't' : 'o');
      }
      return 0;
    } else if (std::strcmp(arg, "--small") == 0) {
      options.schools_per_prefecture = forge::kSmallWorldSchools;
    } else if (std::strcmp(arg, "--seed") == 0 && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, 0xFFFFFFFFL, &value)) return Usage();
      options.seed = static_cast<std::uint32_t>(value);
    } else if (std::strcmp(arg, "--schools") == 0 && i + 1 < argc) {
      if (!ParseNumber(argv[++i], forge::kMinSchools, forge::kMaxSchools, &value)) return Usage();
      options.schools_per_prefecture = static_cast<int>(value);
    } else if (arg[0] == '-' || !folder.empty()) {
      return Usage();
    } else {
      folder = arg;
    }
  }
  if (folder.empty()) return Usage();

  if (pictures || sheets) {
    std::string error;
    const unsigned cores = std::thread::hardware_concurrency();
    const int jobs = static_cast<int>(cores > 4 ? 4 : (cores == 0 ? 1 : cores));
    const bool ok = pictures ? art::WriteArchive(folder, jobs, &error) && art::WriteHtmlImages(folder, &error) &&
                                   art::WriteEndingHtmlImages(folder, &error)
                             : art::WriteSheets(folder, &error);
    if (!ok) {
      std::fprintf(stderr, "forge: %s\n", error.c_str());
      return 1;
    }
    std::printf("forge: %s written to %s\n", pictures ? "v12.fos" : "contact sheets", folder.c_str());
    return 0;
  }

  if (check) {
    const auto problems = forge::Check_Game(folder);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
      std::fprintf(stderr, "forge: %zu problem(s) in %s\n", problems.size(), folder.c_str());
      return 1;
    }
    std::printf("forge: %s passes\n", folder.c_str());
    return 0;
  }

  std::string error;
  if (!forge::Forge_Write(folder, options, &error) || !forge::GroundMap_WriteAll(folder, &error) ||
      !forge::Script_WriteFile(folder, &error) || !forge::Help_WriteFile(folder, &error)) {
    std::fprintf(stderr, "forge: %s\n", error.c_str());
    return 1;
  }
  std::printf("forge: world of seed %u written to %s\n", static_cast<unsigned>(options.seed), folder.c_str());
  return 0;
}
