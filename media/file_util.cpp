/*
 * Wraps the system calls for opening, block transfer and seeking on raw handles, and walks a
 * folder with a FileFinder. The open functions hand back a handle the caller must close, and the
 * block functions turn a short transfer into -1. A FileFinder holds one search handle:
 * Finder_First opens it, Finder_Next moves the shared entry on, and Finder_Close or the destructor
 * releases it.
 */
#include "media/file_util.h"

#include <string>

HANDLE File_OpenRead(const char* name) {
  // The attributes serve twice: they show early that the file is missing, and they are passed on
  // as flags of the open.
  const DWORD attributes = GetFileAttributesA(name);
  if (attributes == INVALID_FILE_ATTRIBUTES) return INVALID_HANDLE_VALUE;
  return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     attributes | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

namespace {

HANDLE OpenForWriting(const char* name, DWORD first_disposition) {
  HANDLE h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, first_disposition, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  // Both first dispositions fail on a missing file. CREATE_NEW fails on an existing one, so a file
  // that is there but cannot be opened is not replaced.
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  return h;
}

}  // namespace

HANDLE File_CreateWrite(const char* name) { return OpenForWriting(name, TRUNCATE_EXISTING); }

HANDLE File_OpenWrite(const char* name) { return OpenForWriting(name, OPEN_EXISTING); }

int File_ReadBlockCount(HANDLE h, void* buffer, std::uint32_t n, std::uint32_t* count) {
  DWORD moved = 0;
  const BOOL ok = ReadFile(h, buffer, n, &moved, nullptr);
  if (count) *count = moved;
  // ReadFile also succeeds at the end of the file with fewer bytes, so the count has to be
  // compared too.
  return ok && moved == n ? 0 : -1;
}

int File_ReadBlock(HANDLE h, void* buffer, std::uint32_t n) { return File_ReadBlockCount(h, buffer, n, nullptr); }

int File_WriteBlockCount(HANDLE h, const void* buffer, std::uint32_t n, std::uint32_t* count) {
  DWORD moved = 0;
  const BOOL ok = WriteFile(h, buffer, n, &moved, nullptr);
  if (count) *count = moved;
  return ok && moved == n ? 0 : -1;
}

int File_WriteBlock(HANDLE h, const void* buffer, std::uint32_t n) {
  return File_WriteBlockCount(h, buffer, n, nullptr);
}

int File_SeekFromOrigin(HANDLE h, std::int32_t distance, int origin) {
  static const DWORD kMethods[3] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
  if (origin >= 0 && origin <= 2) SetFilePointer(h, distance, nullptr, kMethods[origin]);
  return 0;
}

FileFinder::~FileFinder() { Finder_Close(*this); }

int Finder_First(FileFinder& ff, const char* folder, const char* pattern) {
  Finder_Close(ff);
  const std::string spec = std::string(folder) + pattern;
  HANDLE h = FindFirstFileA(spec.c_str(), &ff.entry);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return -1;
  ff.search = h;
  while (ff.entry.cFileName[0] == '.' && FindNextFileA(ff.search, &ff.entry)) {
  }
  return 0;
}

int Finder_Next(FileFinder& ff) {
  if (!ff.search) return 0;
  return FindNextFileA(ff.search, &ff.entry) ? 1 : 0;
}

void Finder_Close(FileFinder& ff) {
  if (ff.search) {
    FindClose(ff.search);
    ff.search = nullptr;
  }
}

int Finder_IsFolder(const FileFinder& ff) {
  if (ff.entry.cFileName[0] == '.') return 0;
  return (ff.entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

const char* Finder_Name(const FileFinder& ff) { return ff.entry.cFileName; }
