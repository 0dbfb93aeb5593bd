// The checker of a whole game folder on the build's forged folder and on
// copies of it with one file damaged each: every finding names its file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "media/fos.h"
#include "tools/forge/forge_check.h"

namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Reads byte for byte in binary mode; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// next step reads it. Opening follows links, so the path must come from Own, or the build's own
// file would be overwritten.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A copy of the build's game folder made of links to its files; Own(rel)
// turns one path into a real file of the copy (its folders into real
// folders of links) so that it can be damaged without touching the build's.
class GameCopy {
 public:
  // The process number keeps test programs running side by side out of each other's folder. Within
  // one process the name is the same each time, so leftovers are removed first and only one
  // GameCopy may exist at a time.
  GameCopy() : root_(fs::temp_directory_path() / ("zrn_check_game_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    Mirror(ZRN_GAME_DIR, root_);
  }
  // remove_all deletes links without following them, so the build's files stay. The error code
  // keeps the destructor from throwing.
  ~GameCopy() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Root() const { return root_; }

  // The real file at rel ('/' separated), a copy of the build's.
  fs::path Own(const std::string& rel) {
    fs::path here = root_;
    fs::path source = ZRN_GAME_DIR;
    const fs::path path(rel);
    // Walks the path part by part. For "midi/MAIN.MID" the link "midi" becomes a real folder full
    // of links, then the link MAIN.MID in it becomes a copied file.
    for (auto it = path.begin(); it != path.end(); ++it) {
      here /= *it;
      source /= *it;
      // Parts that are already real are left alone, so a second call for the same path keeps the
      // damage done before.
      if (!fs::is_symlink(here)) continue;
      fs::remove(here);
      if (std::next(it) == path.end()) {
        fs::copy_file(source, here);
      } else {
        Mirror(source, here);
      }
    }
    return here;
  }

 private:
  // Links only the direct entries; a subfolder is one link until Own opens it. The source path
  // must be absolute, since a relative link would be resolved from the copy's folder.
  static void Mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) fs::create_symlink(e.path(), to / e.path().filename());
  }
  fs::path root_;
};

TEST(ForgeCheckGame, TheBuildsGameFolderPasses) {
  EXPECT_EQ(Joined(forge::Check_Game(ZRN_GAME_DIR)), "");
}

using Edit = std::function<void(GameCopy&)>;

// Returns an edit to be run later on a copy. It keeps only the pointer to rel, which is enough for
// the string literals in the table.
Edit Cut(const char* rel, std::size_t keep) {
  return [=](GameCopy& g) {
    const fs::path p = g.Own(rel);
    WriteFile(p, ReadFile(p).substr(0, keep));
  };
}
// Cuts at the end, so everything before the last bytes stays readable, the archive's directory at
// the front included.
Edit CutEnd(const char* rel, std::size_t drop) {
  return [=](GameCopy& g) {
    const fs::path p = g.Own(rel);
    const std::string bytes = ReadFile(p);
    WriteFile(p, bytes.substr(0, bytes.size() - drop));
  };
}
Edit Replace(const char* rel, std::string bytes) {
  return [=](GameCopy& g) { WriteFile(g.Own(rel), bytes); };
}
// Own comes first even for a deletion: through a linked folder, remove would delete the build's
// file.
Edit Remove(const char* rel) {
  return [=](GameCopy& g) { fs::remove(g.Own(rel)); };
}

struct Damage {
  const char* what;
  Edit edit;
  const char* expected;  // in the report
};

const Damage kDamages[] = {
    {"picture archive cut in its directory", Cut("v12.fos", 100), "v12.fos: not a FOS1 archive, or its directory"},
    {"picture archive cut in its members", CutEnd("v12.fos", 1000), " is damaged or cut short"},
    {"picture archive without the program's pictures",
     [](GameCopy& g) {
       // Builds a well-formed archive that holds one other picture, so only the search for the
       // program's pictures can fail.
       const fs::path source = g.Root() / "only" / "V12" / "icon";
       fs::create_directories(source);
       WriteFile(source / "extra.v12", "V12");
       const fs::path archive = g.Own("v12.fos");
       fs::remove(archive);
       ASSERT_GT(Fos_Build(((g.Root() / "only" / "V12").string() + "/").c_str(), archive.string().c_str()), 0u);
       // The source folder lies inside the copy and is removed before the checker sees it.
       fs::remove_all(g.Root() / "only");
     },
     "v12.fos: picture v12\\btn\\btn_back.v12 missing"},
    {"wave archive shorter than its directory", Cut("d_wave.pac", 10000), "d_wave.pac: 10000 bytes, shorter than"},
    {"wave archive cut in its last sound", CutEnd("d_wave.pac", 100), "d_wave.pac: sound 2122 (2001.wav): lies outside"},
    {"wave archive missing", Remove("d_wave.pac"), "d_wave.pac: missing"},
    {"tune missing", Remove("midi/MAIN.MID"), "MIDI\\MAIN.MID: missing"},
    {"tune not MIDI", Replace("midi/KO01.MID", "not a tune"), "MIDI\\KO01.MID: not a MIDI file"},
    {"ground map cut", Cut("mask/mask2.dat", 5000), "mask\\mask2.dat: "},
    {"ground map missing", Remove("mask/mask1.dat"), "mask\\mask1.dat: missing"},
    {"script without its header", Replace("script/mes.scr", "hello\r\nworld"), "script\\mes.scr: first line"},
    {"script without a message", Replace("script/mes.scr", "zrn_script_file\r\n"), "script\\mes.scr: no message"},
    {"plug-in cut short", Cut("plugin/hap006.pli", 4000), "plugin\\hap006.pli: cut short"},
    {"plug-in not a library", Replace("plugin/hap007.pli", "not a library"), "plugin\\hap007.pli: does not load"},
    {"master file a folder",
     [](GameCopy& g) {
       // The name still exists but is a folder now, which must be told apart from a missing file.
       const fs::path p = g.Own("MasterEX/Mname1.zrd");
       fs::remove(p);
       fs::create_directory(p);
     },
     "Mname1.zrd: not a file"},
};

// GoogleTest finds this by its name and argument type and prints the case's words in place of the
// struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedGame : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedGame, TheFindingNamesTheFile) {
  const Damage& d = GetParam();
  GameCopy game;
  d.edit(game);
  const std::string report = Joined(forge::Check_Game(game.Root().string()));
  // Other findings may stand beside the expected one, so it is only searched for.
  EXPECT_NE(report.find(d.expected), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(EachFile, DamagedGame, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           // GoogleTest allows only letters, digits and underscores in a name and
                           // wants each one unique: "tune not MIDI" becomes "tune_not_MIDI". New
                           // entries need a text that still differs after this change.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
