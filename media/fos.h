// FOS1 archive: a folder tree packed into one file, directory in front,
// member bytes behind it, most members LZSS-packed.
//
//   0 "FOS1"   4 directory size D   8 directory (the root folder record)
//   8 + D      data area
// Folder record: name length L(1), 0(3), files area size F(4), subfolder
// area size S(4), name(L), then the file entries (F bytes), then the
// subfolder records (S bytes). File entry: name length(1), packed flag(1),
// 0(2), unpacked size(4), stored size(4), data offset from the start of
// the file(4), name. Names are CP932 without terminator; lookups ignore the
// case of ASCII letters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "media/file_handle.h"

// Deepest folder nesting an archive may have (the root is level 1).
constexpr int FOS_MAX_DEPTH = 64;
// Largest member size the reader unpacks.
constexpr std::uint32_t FOS_MAX_MEMBER_SIZE = 64u << 20;

class FosArchive {
 public:
  FosArchive() = default;
  ~FosArchive();
  FosArchive(const FosArchive&) = delete;
  FosArchive& operator=(const FosArchive&) = delete;

  std::uint8_t* directory = nullptr;  // the whole directory; null when no archive is open
  std::uint32_t directory_size = 0;
  std::uint32_t cursor = 0;            // where the next record is read during one search
  FileHandle file;
  std::uint32_t file_size = 0;         // archive length, for the members' bounds
};

enum class FosStatus { Ok, NotFound, ReadError };

// A member read from an archive. Ok: data is a Mem_Alloc block of size
// bytes that the caller releases. NotFound: no member has that path.
// ReadError: the member exists but its bytes cannot be read or unpacked.
struct FosMember {
  FosStatus status = FosStatus::NotFound;
  std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  // Fos_ExtractStored: data is the LZSS stream of a packed member, which
  // unpacks to unpacked bytes (of an unpacked member, size == unpacked).
  bool packed = false;
  std::uint32_t unpacked = 0;
};

// Opens the file for reading and reads its directory; 0 or -1.
int Fos_Open(FosArchive& fos, const char* path);

// Reads and checks the directory of the open file: the magic (a wrong one
// shows "ファイル形式が違います！"), D inside the file, every folder record
// inside its parent's area, every file entry inside its folder's files
// area, and at most FOS_MAX_DEPTH levels. 0, or -1 with no directory.
int Fos_ReadDirectory(FosArchive& fos);

// Whether every member of the open archive could be read: each file
// entry's flag and sizes are ones Fos_ReadEntry accepts and its stored
// bytes lie in the data area of the file (a cut-short archive fails).
bool Fos_CheckMembers(const FosArchive& fos);

// Frees the directory and closes the file.
void Fos_Close(FosArchive& fos);

// Finds a member by its backslash path (ASCII case ignored; a path of 260
// characters or more is not found) and reads it. A file entry matches when its name is a prefix of
// the requested name; the first in directory order wins.
FosMember Fos_Extract(FosArchive& fos, const char* path);

// Whether Fos_Extract would find a member at path (its bytes not read).
bool Fos_Contains(FosArchive& fos, const char* path);

// The directory offset of the file entry Fos_Extract would read for path
// (its bytes not read); false when there is none.
bool Fos_Locate(FosArchive& fos, const char* path, std::uint32_t* entry);

// Reads the member whose file entry is at directory offset entry: checks
// its flag, sizes and data against the file, reads exactly the stored
// bytes and, when packed, unpacks exactly the unpacked size.
FosMember Fos_ReadEntry(FosArchive& fos, std::uint32_t entry);

// Fos_Extract and Fos_ReadEntry without the unpacking: the member's bytes as
// the archive stores them, with its packed flag and unpacked size, for a
// reader that unpacks only the part it needs (Lzss_DecodeWindow).
FosMember Fos_ExtractStored(FosArchive& fos, const char* path);
FosMember Fos_ReadStoredEntry(FosArchive& fos, std::uint32_t entry);

// One member as Fos_ReadEveryMember meets it: its backslash path below the
// archive (CP932, the root record's name first), its file entry in the
// directory, whether it could be read whole and, when it could, its bytes
// (unpacked; valid only during the visit).
struct FosWalkEntry {
  std::string path;
  const std::uint8_t* entry = nullptr;
  FosStatus status = FosStatus::Ok;
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
};

// Reads every member of the open archive whole (unpacked when packed), in
// directory order, and hands each to visit; the member's bytes are freed
// again at once.
void Fos_ReadEveryMember(FosArchive& fos, const std::function<void(const FosWalkEntry&)>& visit);

// Builds an archive of the folder source (a path ending with a backslash;
// the root record is named after its last component). Each folder's files
// and subfolders are written sorted by upper-cased name, a name sorting
// after every longer name it begins; names starting with '.' are left out;
// "WAV" files and files that LZSS does not make smaller are stored as they
// are. Result: the archive's size, 0 on failure. With jobs above 1 that
// many threads pack the members; the archive's bytes are the same for any
// jobs.
std::uint32_t Fos_Build(const char* source, const char* archive, int jobs = 1);

// The directory size Fos_Build gives for the folder source (ending with a
// backslash) whose record is named name: 12 + name length per folder, 16 +
// name length per file.
std::uint32_t Fos_MeasureFolder(const char* source, const char* name);

// Unpacks a whole archive under dest (ending with a backslash; created
// when missing). Names that could leave the destination ("", ".", "..",
// names holding '/', ':' or a lone backslash) fail the operation. 0 or -1.
int Fos_ExtractAll(const char* archive, const char* dest);
