// Thin wrappers over the system file calls, and FileFinder, which lists
// the entries of a folder. They report 0 / -1 (or an invalid handle) and
// never show messages; closing handles is the caller's business.
#pragma once

#include <cstdint>

#include "platform/win_kernel.h"
#include "platform/win_types.h"

// Shared sequential read of an existing file; INVALID_HANDLE_VALUE when the
// file has no attributes (missing) or cannot be opened.
HANDLE File_OpenRead(const char* name);
// Write from an empty file: truncates an existing one, else creates it.
HANDLE File_CreateWrite(const char* name);
// Write keeping an existing file's contents, else creates it.
HANDLE File_OpenWrite(const char* name);

// 0 when exactly n bytes were moved, else -1 (a short transfer is a failure).
int File_ReadBlock(HANDLE h, void* buffer, std::uint32_t n);
int File_ReadBlockCount(HANDLE h, void* buffer, std::uint32_t n, std::uint32_t* count);
int File_WriteBlock(HANDLE h, const void* buffer, std::uint32_t n);
int File_WriteBlockCount(HANDLE h, const void* buffer, std::uint32_t n, std::uint32_t* count);

// origin 0 from the start, 1 from the current position, 2 from the end;
// any other origin does nothing. Returns 0.
int File_SeekFromOrigin(HANDLE h, std::int32_t distance, int origin);

class FileFinder {
 public:
  FileFinder() = default;
  ~FileFinder();
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  HANDLE search = nullptr;  // null when no search is open
  WIN32_FIND_DATAA entry{};
};

// Closes any open search and searches folder (ending with a backslash)
// followed by pattern, skipping entries whose names begin with '.'. 0 with
// the first entry current (a dot entry when only those exist), -1 when
// nothing matches (no search left open).
int Finder_First(FileFinder& ff, const char* folder, const char* pattern);
// The next entry (dot entries are not skipped here); nonzero while there is one.
int Finder_Next(FileFinder& ff);
void Finder_Close(FileFinder& ff);
// 0 for a name beginning with '.', else 1 for a folder, 0 for a file.
int Finder_IsFolder(const FileFinder& ff);
const char* Finder_Name(const FileFinder& ff);
