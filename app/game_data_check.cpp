/*
 * Checks the data files in the game folder and tells the player about a bad one. The Check
 * functions show no box themselves: each returns a Fault, and GameData_CheckAtStartup passes it to
 * ShowFault with what happens next. The first fault that ends the game returns at once, so later
 * files are not checked. Paths are GameDirectory joined directly to a relative name, so
 * GameDirectory must be set beforehand and end in a separator. The sound archive has its own entry
 * point, apart from this sequence.
 */
#include "app/game_data_check.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game_data_check.lines.h"
#include "app/shell/script_window.h"
#include "app/shell_helpers.h"
#include "data/master_data.h"
#include "match/field/field.h"
#include "media/file_handle.h"
#include "media/file_util.h"
#include "media/fos.h"
#include "media/path_util.h"
#include "media/wave.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "tools/forge/ground_map_check.h"

namespace {

// Missing means the path could not be found; Damaged covers a file that is there but cannot be
// opened, read or accepted.
enum class Fault { None, Missing, Damaged };

// What follows the file's path in the box.
enum class Outcome { Ends, Silent, NoScript };

// relative is the name below GameDirectory, such as "script\\mes.scr"; a full path would show the
// folder twice.
void ShowFault(const std::string& relative, Fault fault, Outcome outcome) {
  std::string text = fault == Fault::Missing ? kLineDataMissing : kLineDataDamaged;
  text += "\n\n";
  text += GameDirectory;
  text += relative;
  text += "\n\n";
  switch (outcome) {
    case Outcome::Ends: text += kLineGameEnds; break;
    case Outcome::Silent: text += kLineGoesOnSilent; break;
    case Outcome::NoScript: text += kLineGoesOnWithoutScript; break;
  }
  MessageBoxA(nullptr, text.c_str(), Shell_Caption(), MB_OK | (outcome == Outcome::Ends ? MB_ICONSTOP : MB_ICONEXCLAMATION));
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The whole file, or false when it cannot be read.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>* out) {
  FileHandle f;
  if (File_Open(f, path.c_str(), FILE_MODE_READ) != 0) return false;
  out->resize(File_GetSize(f));
  // An empty file succeeds with an empty buffer and no read, so callers must judge the content
  // themselves.
  const bool ok = out->empty() || File_ReadBlock(f.handle, out->data(), static_cast<std::uint32_t>(out->size())) == 0;
  File_Close(f);
  return ok;
}

Fault CheckPictureArchive() {
  const std::string path = std::string(GameDirectory) + "v12.fos";
  if (!Exists(path)) return Fault::Missing;
  // The magic first: the archive reader's own box for a wrong one would
  // come before ours and say less.
  FileHandle f;
  char magic[4] = {};
  // The order matters: nothing is read unless the open succeeded, and magic is compared only after
  // a full read.
  const bool fos = File_Open(f, path.c_str(), FILE_MODE_READ) == 0 && File_ReadBlock(f.handle, magic, 4) == 0 &&
                   std::memcmp(magic, "FOS1", 4) == 0;
  File_Close(f);
  if (!fos) return Fault::Damaged;
  auto archive = std::make_unique<FosArchive>();
  return Fos_Open(*archive, path.c_str()) == 0 && Fos_CheckMembers(*archive) ? Fault::None : Fault::Damaged;
}

Fault CheckGroundMap(GroundMapKind kind) {
  const std::string path = std::string(GameDirectory) + Field_GroundMapFileName(kind);
  if (!Exists(path)) return Fault::Missing;
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(path, &bytes)) return Fault::Damaged;
  // An empty result from GroundMap_Check means it found nothing wrong.
  return forge::GroundMap_Check(bytes.data(), bytes.size(), kind).empty() ? Fault::None : Fault::Damaged;
}

Fault CheckScript() {
  const std::string path = std::string(GameDirectory) + "script\\mes.scr";
  if (!Exists(path)) return Fault::Missing;
  std::vector<std::uint8_t> bytes;
  auto lines = std::make_unique<ScriptFileLines>();
  // A script that parses but yields no lines counts as damaged too.
  if (!ReadWhole(path, &bytes) || Script_ParseLines(bytes.data(), bytes.size(), lines.get()) != 0 ||
      lines->count == 0) {
    return Fault::Damaged;
  }
  return Fault::None;
}

}  // namespace

int GameData_CheckAtStartup() {
  if (const Fault f = CheckPictureArchive(); f != Fault::None) {
    ShowFault("v12.fos", f, Outcome::Ends);
    return -1;
  }
  // A null name means that no master file is at fault.
  if (const MasterFileCheck m = Master_CheckFiles(); m.name) {
    ShowFault(std::string("MasterEX\\") + m.name, m.state == MasterFileState::Missing ? Fault::Missing : Fault::Damaged,
              Outcome::Ends);
    return -1;
  }
  for (const GroundMapKind kind : {GroundMapKind::National, GroundMapKind::Prefectural, GroundMapKind::Practice}) {
    if (const Fault f = CheckGroundMap(kind); f != Fault::None) {
      ShowFault(Field_GroundMapFileName(kind), f, Outcome::Ends);
      return -1;
    }
  }
  // No return here: a bad script is reported and start-up still succeeds.
  if (const Fault f = CheckScript(); f != Fault::None) ShowFault("script\\mes.scr", f, Outcome::NoScript);
  return 0;
}

bool GameData_SoundArchiveUsable(const char* path) {
  if (Wav_CheckArchive(path)) return true;
  // Exists is asked only after the check failed, to choose between the two wordings.
  ShowFault("d_wave.pac", Exists(path) ? Fault::Damaged : Fault::Missing, Outcome::Silent);
  return false;
}
