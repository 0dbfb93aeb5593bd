// The checker of a whole game folder: the master data (forge_check.cpp) and
// every other file the program reads, each read the way the program reads
// it, so that a broken install is told file by file.
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "match/field/field_types.h"
#include "media/fos.h"
#include "media/game_sound.h"
#include "media/le.h"
#include "media/memory.h"
#include "media/picture.h"
#include "media/wave.h"
#include "platform/cp932.h"
#include "platform/kernel_objects.h"
#include "platform/midi_file.h"
#include "tools/forge/art/manifest.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/forge_check.h"
#include "tools/forge/forge_tnmt.h"
#include "tools/forge/ground_map_check.h"

namespace forge {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// No data file of the game comes near this; a larger one is not read.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The file or folder at a backslash path under root, each part matched
// without regard to case as the program's file layer matches it; empty
// when a part is missing.
fs::path Find(const fs::path& root, const std::string& backslash_path) {
  fs::path here = root;
  std::size_t start = 0;
  while (start <= backslash_path.size()) {
    const std::size_t end = std::min(backslash_path.find('\\', start), backslash_path.size());
    const std::string part = Lower(backslash_path.substr(start, end - start));
    start = end + 1;
    std::error_code ec;
    fs::path found;
    if (fs::is_directory(here, ec)) {
      for (const auto& e : fs::directory_iterator(here, ec)) {
        if (Lower(e.path().filename().string()) == part) {
          found = e.path();
          break;
        }
      }
    }
    if (found.empty()) return {};
    here = found;
  }
  return here;
}

class GameChecker {
 public:
  explicit GameChecker(const std::string& folder) : root_(folder) {}

  std::vector<std::string> Run() {
    CheckPictures();
    CheckSounds();
    CheckTunes();
    CheckGroundMaps();
    CheckScript();
    CheckPlugins();
    return problems_;
  }

 private:
  void Fail(const std::string& what) {
    if (problems_.size() < 200) problems_.push_back(what);
  }

  // The bytes of the file at a backslash path, or nothing after a finding.
  std::optional<Bytes> Read(const std::string& name) {
    const fs::path path = Find(root_, name);
    std::error_code ec;
    if (path.empty()) {
      Fail(name + ": missing");
      return std::nullopt;
    }
    if (!fs::is_regular_file(path, ec)) {
      Fail(name + ": not a file");
      return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
      Fail(name + (ec ? ": cannot be read" : ": too large"));
      return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      Fail(name + ": cannot be read");
      return std::nullopt;
    }
    return bytes;
  }

  // "v12.fos": the directory parses, every member unpacks, and every
  // picture the forge draws for the program is there and sound.
  void CheckPictures() {
    const fs::path path = Find(root_, "v12.fos");
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
      Fail(path.empty() ? "v12.fos: missing" : "v12.fos: not a file");
      return;
    }
    FosArchive fos;
    if (Fos_Open(fos, cp932::FromUtf8(path.string()).c_str()) != 0) {
      Fail("v12.fos: not a FOS1 archive, or its directory is damaged or cut short");
      return;
    }
    // The pictures this build's program asks for are the ones the forge
    // draws (the manifest also lists pictures of screens still to come);
    // each must be there, valid, and of the manifest's frames and size.
    // They are found in the directory first and checked as the walk over
    // every member reads them, so that each member is unpacked once.
    const std::vector<art::PictureMaker>& makers = art::Pictures();
    std::vector<std::string> members(makers.size());
    std::vector<bool> found(makers.size(), false);
    std::vector<std::vector<std::string>> findings(makers.size());
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> at_entry;
    for (std::size_t i = 0; i < makers.size(); ++i) {
      members[i] = "v12\\" + makers[i].path;
      std::uint32_t entry = 0;
      if (Fos_Locate(fos, members[i].c_str(), &entry)) {
        found[i] = true;
        at_entry[entry].push_back(i);
      }
    }
    Fos_ReadEveryMember(fos, [&](const FosWalkEntry& m) {
      if (m.status != FosStatus::Ok) {
        Fail("v12.fos: member " + cp932::ToUtf8(m.path) + " is damaged or cut short");
        return;
      }
      const auto pictures = at_entry.find(static_cast<std::uint32_t>(m.entry - fos.directory));
      if (pictures == at_entry.end()) return;
      for (const std::size_t i : pictures->second) {
        findings[i] = PictureFindings(members[i], m.data, m.size, art::Manifest_Find(art::Manifest(), makers[i].path));
      }
    });
    for (std::size_t i = 0; i < makers.size(); ++i) {
      if (!found[i]) Fail("v12.fos: picture " + members[i] + " missing");
      for (const std::string& f : findings[i]) Fail(f);
    }
  }

  // What is wrong with one picture of the archive (nothing when it is sound).
  static std::vector<std::string> PictureFindings(const std::string& member, const std::uint8_t* data,
                                                  std::uint32_t size, const art::ManifestEntry* entry) {
    if (!Pict_ValidateImage(data, size)) return {"v12.fos: picture " + member + " is not a valid V12 picture"};
    if (!entry) return {};
    const unsigned frames = Le16(data + 6);
    if (entry->frames >= 0 && frames != static_cast<unsigned>(entry->frames)) {
      return {"v12.fos: picture " + member + " has " + std::to_string(frames) + " frames, not " +
              std::to_string(entry->frames)};
    }
    if (entry->width >= 0 && frames > 0) {
      const std::uint8_t* h = data + Le32(data + V12_HEADER_SIZE);
      if (Le16(h + 4) != static_cast<unsigned>(entry->width) || Le16(h + 6) != static_cast<unsigned>(entry->height))
        return {"v12.fos: picture " + member + " is " + std::to_string(Le16(h + 4)) + "x" +
                std::to_string(Le16(h + 6)) + ", not " + std::to_string(entry->width) + "x" +
                std::to_string(entry->height)};
    }
    return {};
  }

  // "d_wave.pac": the directory and every sound it points at lie inside
  // the file, and each sound is a RIFF WAVE file with its format and data.
  void CheckSounds() {
    const auto bytes = Read("d_wave.pac");
    if (!bytes) return;
    const Bytes& b = *bytes;
    if (b.size() < static_cast<std::size_t>(kWaveDirectoryBytes)) {
      Fail("d_wave.pac: " + std::to_string(b.size()) + " bytes, shorter than its directory");
      return;
    }
    for (int i = 0; i < kWaveArchiveEntries; ++i) {
      const std::uint32_t offset = Le32(b.data() + 8 * i);
      const std::uint32_t size = Le32(b.data() + 8 * i + 4);
      const char* named = Wav_ArchiveName(i);
      const std::string name = named ? named : [&] {
        char voice[16];
        std::snprintf(voice, sizeof voice, "%04d.wav", i - kWaveArchiveNamed + 1);
        return std::string(voice);
      }();
      const std::string where = "d_wave.pac: sound " + std::to_string(i) + " (" + name + ")";
      if (size == 0 || offset < static_cast<std::uint32_t>(kWaveDirectoryBytes) ||
          static_cast<std::uint64_t>(offset) + size > b.size()) {
        Fail(where + (size == 0 ? ": empty" : ": lies outside the file"));
        continue;
      }
      if (!WaveOk(b.data() + offset, size)) Fail(where + ": not a RIFF WAVE file with a format and data");
    }
  }

  static bool WaveOk(const std::uint8_t* p, std::uint32_t size) {
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
    bool format = false, data = false;
    for (std::uint64_t at = 12; at + 8 <= size;) {
      const std::uint32_t length = Le32(p + at + 4);
      if (at + 8 + length > size) return false;
      if (std::memcmp(p + at, "fmt ", 4) == 0) {
        if (length < 16) return false;
        const unsigned tag = Le16(p + at + 8);
        format = tag == WAVE_FORMAT_PCM || tag == WAVE_FORMAT_ADPCM;
      }
      if (std::memcmp(p + at, "data", 4) == 0) data = true;
      at += 8 + length + (length & 1);
    }
    return format && data;
  }

  // The tunes: every MIDI file the program plays reads as MIDI.
  void CheckTunes() {
    for (const char* name : BgmNames) {
      const auto bytes = Read(name);
      if (!bytes) continue;
      platform::MidiSong song;
      if (platform::Midi_Parse(bytes->data(), bytes->size(), &song) != platform::MidiParse::Ok) Fail(std::string(name) + ": not a MIDI file");
    }
  }

  // The stadiums' ground maps hold what the field play needs of them.
  void CheckGroundMaps() {
    const struct {
      const char* name;
      GroundMapKind kind;
    } maps[] = {{"mask\\mask1.dat", GroundMapKind::National},
                {"mask\\mask2.dat", GroundMapKind::Prefectural},
                {"mask\\mask4.dat", GroundMapKind::Practice}};
    for (const auto& m : maps) {
      const auto bytes = Read(m.name);
      if (!bytes) continue;
      for (const std::string& p : GroundMap_Check(bytes->data(), bytes->size(), m.kind)) Fail(std::string(m.name) + ": " + p);
    }
  }

  // The conversation script: the header line, then at least one message.
  void CheckScript() {
    const char* name = "script\\mes.scr";
    const auto bytes = Read(name);
    if (!bytes) return;
    const std::string text(bytes->begin(), bytes->end());
    const std::size_t header_end = std::min(text.find_first_of("\r\n"), text.size());
    if (text.substr(0, header_end).find("zrn_script_file") == std::string::npos) {
      Fail(std::string(name) + ": first line is not the script file's header");
      return;
    }
    if (text.find_first_not_of("\r\n", header_end) == std::string::npos) Fail(std::string(name) + ": no message");
  }

  // The plug-ins: each "plugin\hapNNN.pli" is whole and a library of this
  // machine with the three entry points. The functions it takes from the
  // program are not bound here (lazy binding): only the program has them.
  void CheckPlugins() {
    const fs::path folder = Find(root_, "plugin");
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
      Fail("plugin: no folder");
      return;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      const std::string n = Lower(e.path().filename().string());
      if (n.size() == 10 && n.starts_with("hap") && n.ends_with(".pli") && std::isdigit(static_cast<unsigned char>(n[3])) &&
          std::isdigit(static_cast<unsigned char>(n[4])) && std::isdigit(static_cast<unsigned char>(n[5])))
        files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      const std::string where = "plugin\\" + f.filename().string();
      if (!fs::is_regular_file(f, ec)) {
        Fail(where + ": not a file");
        continue;
      }
      if (const std::string cut = platform::Module_CutShortReason(f.string()); !cut.empty()) {
        Fail(where + ": cut short");
        continue;
      }
      dlerror();
      void* library = dlopen(f.c_str(), RTLD_LAZY | RTLD_LOCAL);
      if (!library) {
        const char* why = dlerror();
        Fail(where + ": does not load (" + (why ? why : "unknown reason") + ")");
        continue;
      }
      for (const char* entry : {"pli_init", "pli_check", "pli_Kekka"}) {
        if (!dlsym(library, entry)) Fail(where + ": no entry point " + entry);
      }
      dlclose(library);
    }
  }

  fs::path root_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> Check_Game(const std::string& folder) {
  std::vector<std::string> problems = Check_World(folder);
  for (std::string& p : GameChecker(folder).Run()) problems.push_back(std::move(p));
  for (std::string& p : Tnmt_Check(folder)) problems.push_back(std::move(p));
  return problems;
}

}  // namespace forge
