// Program paths to host paths.
//
// The game names files the Windows way: CP932 text, '\' separators, any
// mix of case ("MasterEX\Mname0.zrd" for "masterex/MNAME0.ZRD"). Every
// file call of the layer turns such a path into a host path here:
//   - '\' and '/' both separate (a 0x5C trail byte of a double-byte
//     character does not); doubled separators collapse; "." and ".." are
//     applied; a leading drive ("C:") is dropped;
//   - a relative path is taken from the current directory;
//   - every component is matched against what exists without regard to
//     ASCII case (an exact match wins, then the first in name order), so a
//     writer replaces an existing case variant instead of making a twin;
//   - components are stored on disk in UTF-8.
//
// A game folder that cannot be written gets an overlay: a per-user folder
// that mirrors it. Writes below the game folder then land in the overlay
// (creating the mirrored sub-folders as needed) and reads look in the
// overlay first, then in the game folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PathUse {
  Read,   // the object is looked at, listed or opened for reading
  Write,  // the object is created, changed or removed
  Code,   // the object is loaded as program code (a plug-in): only the game
          // folder's own copy counts, never a copy in the overlay
};

struct ResolvedPath {
  std::string host;    // where to operate
  std::string shadow;  // a write into the overlay: the game-folder object it hides (may not exist); else empty
  bool exists = false; // host names an existing object
};

// Resolves a program path. An empty path resolves to nothing (host empty).
ResolvedPath Path_Resolve(std::string_view program_path, PathUse use);

// Every existing folder that a program folder path stands for, in read
// order (the overlay copy first). Used to list a folder.
std::vector<std::string> Path_ResolveFolders(std::string_view program_path);

// Host path (UTF-8, '/') to program path (CP932, '\').
std::string Path_ToProgram(std::string_view host_path);

// Installs the overlay of a read-only game folder; both are absolute host
// paths. Path_ClearOverlay removes it.
void Path_SetOverlay(const std::string& game_folder, const std::string& user_folder);
void Path_ClearOverlay();
// The folder that writes below the game folder go to: the overlay folder,
// or empty when there is no overlay.
const std::string& Path_OverlayFolder();

// The layer's own changes on the disk, told after they happened (host
// paths): an object created or moved in, an object removed or moved away.
// The case-blind match keeps what it read of a folder and changes it by
// these, so they must follow every creation, rename and removal the layer
// makes; a change by another program shows in the folder's change time.
void Path_NoteAdded(const std::string& host);
void Path_NoteRemoved(const std::string& host);
// How many times a folder's names have been read for the case-blind match.
long Path_FolderReadsForTest();

// ASCII-only case-insensitive comparison of names.
bool Path_NameEquals(std::string_view a, std::string_view b);

}  // namespace platform
