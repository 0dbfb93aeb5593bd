// Where the game's data lives.
//
// The game folder holds "v12.fos" and the folder "MasterEX" (names matched
// without regard to case). It is looked for, in this order, in the folder
// given by the command-line option "--game-folder=PATH" (or
// "--game-folder PATH"), in the one named by the environment variable
// ZRN_GAME_FOLDER, and beside the executable. A folder named by the option
// or the variable must hold both (otherwise nothing else is tried and the
// program ends); beside the executable is the fallback. When the game
// folder cannot be written, what the game writes below it (save slots, work
// files, "html", "Tnmt", "t_mode.dat", "MasterEX\DMUSIC.INI" ...) goes to a
// per-user folder that mirrors it, one per game folder:
// $XDG_DATA_HOME/zrn/<base name>-<hash of its canonical path> (default
// ~/.local/share/zrn/...), and reads look there first (see platform/paths.h).
//
// The application shell calls, before anything else:
//   platform::GameFolder folder;
//   std::string report;
//   if (!platform::GameFolder_Find(platform::GameFolder_RequestFromProcess(argc, argv), &folder, &report)) {
//     fputs(report.c_str(), stderr);  // every path tried and what it lacked
//     return 1;
//   }
//   platform::GameFolder_Use(folder, &report);
// after which GetModuleFileNameA(NULL) names a file in the game folder, so
// the game takes its folder from its module path as it always did.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct GameFolderRequest {
  std::string option;       // the command-line option's folder, empty when not given
  std::string environment;  // ZRN_GAME_FOLDER, empty when unset
  std::string executable;   // host path of the program
  std::string user_folder;  // the root of the per-user folders, empty when no home is known
  // Whether a folder can be written; null probes it by creating a file.
  bool (*is_writable)(const std::string& folder) = nullptr;
};

// Takes the option from argv, the variable from the environment, the
// executable from /proc/self/exe and the per-user folder from
// XDG_DATA_HOME or HOME.
GameFolderRequest GameFolder_RequestFromProcess(int argc, char** argv);

struct GameFolder {
  std::string folder;       // absolute host path of the game folder
  std::string executable;   // host path of the program
  bool writable = true;
  // This folder's own per-user folder below the root (empty when no home is
  // known): where writes go when the folder is read-only, and where the
  // program keeps what it learnt of the folder's plug-ins (made when first
  // written).
  std::string user_folder;
};

// Finds the game folder. On failure returns false and puts what was wrong
// into report: the named folder and what it lacks, or every folder tried.
bool GameFolder_Find(const GameFolderRequest& request, GameFolder* out, std::string* report);

// Makes the folder the program's: GetModuleFileNameA(NULL) names the
// program inside it and, when it is read-only, the per-user folder is
// created and put over it. Returns false (with the reason in report) when
// a read-only folder has no usable per-user folder.
bool GameFolder_Use(const GameFolder& folder, std::string* report);

}  // namespace platform
