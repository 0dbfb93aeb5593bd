// The data-file layer over the platform's Windows-shaped file calls.
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "platform/files.h"
#include "platform/win_kernel.h"

namespace {

HANDLE ToHandle(DataFileLayer::Handle f) { return static_cast<HANDLE>(f); }

// The platform marks a failed open with INVALID_HANDLE_VALUE, the layer with null. Each open
// passes through here so that callers can test for null.
DataFileLayer::Handle FromHandle(HANDLE h) { return h == INVALID_HANDLE_VALUE ? nullptr : static_cast<void*>(h); }

// Holds no data of its own; all state is in the handles, so one object serves every caller.
class SystemLayer final : public DataFileLayer {
 public:
  Handle OpenRead(const std::string& path) override {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return nullptr;
    // Other readers may share the file while it is open, but an open for writing is refused.
    return FromHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  attributes | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  }

  Handle CreateWrite(const std::string& path) override {
    // An existing file is emptied first; only if that fails is a new one created. CREATE_NEW
    // refuses an existing name, so a file that is there but cannot be opened ends as null. Sharing
    // is 0, so nobody else can open the file until it is closed.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    }
    return FromHandle(h);
  }

  Handle OpenWrite(const std::string& path) override {
    return FromHandle(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_ARCHIVE, nullptr));
  }

  int Read(Handle file, void* buffer, int n) override {
    // A negative count would become a huge unsigned one in the cast below.
    if (n < 0) return -1;
    DWORD got = 0;
    if (!ReadFile(ToHandle(file), buffer, static_cast<DWORD>(n), &got, nullptr)) return -1;
    return static_cast<int>(got);
  }

  bool Write(Handle file, const void* data, int n) override {
    if (n < 0) return false;
    DWORD done = 0;
    // A call that succeeds but writes fewer bytes also counts as a failure, which
    // DataFiles_WriteDirect relies on.
    return WriteFile(ToHandle(file), data, static_cast<DWORD>(n), &done, nullptr) && done == static_cast<DWORD>(n);
  }

  bool Seek(Handle file, std::int64_t offset) override {
    if (offset < 0) return false;
    // The offset is passed in two 32-bit halves: 5 GiB (0x140000000) becomes high 1 and low
    // 0x40000000.
    LONG high = static_cast<LONG>(offset >> 32);
    const DWORD low = SetFilePointer(ToHandle(file), static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN);
    // The low half of a valid position can equal the error value, so only the error code tells the
    // two apart.
    return !(low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR);
  }

  std::int64_t Size(Handle file) override {
    DWORD high = 0;
    // Cleared first because a file of 4294967295 bytes returns the same low half as a failure, and
    // an old error code would then make it look like one.
    SetLastError(NO_ERROR);
    const DWORD low = GetFileSize(ToHandle(file), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return -1;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
  }

  bool Flush(Handle file) override { return FlushFileBuffers(ToHandle(file)) != FALSE; }
  bool Close(Handle file) override { return CloseHandle(ToHandle(file)) != FALSE; }
  bool Delete(const std::string& path) override { return DeleteFileA(path.c_str()) != FALSE; }

  bool Rename(const std::string& from, const std::string& to, bool write_through) override {
    // Without REPLACE_EXISTING the rename in DataFiles_WriteReplace would fail whenever the old
    // file exists.
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (write_through ? MOVEFILE_WRITE_THROUGH : 0);
    return MoveFileExA(from.c_str(), to.c_str(), flags) != FALSE;
  }

  bool MakeFolder(const std::string& path) override {
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    // Creation also fails when the name is taken: a folder there counts as success, a file does
    // not. Missing parent folders are not created.
    return Kind(path) == 2;
  }

  bool RemoveFolder(const std::string& path) override { return RemoveDirectoryA(path.c_str()) != FALSE; }
  void RemoveFolderLater(const std::string& path) override { Files_RemoveFolderLater(path.c_str()); }

  // One flush of the volume: a slot's files written one after another and
  // flushed each cost a flush of the disk apiece (seconds for a prefecture
  // of school files on a slow disk).
  bool SyncFolder(const std::string& path) override { return Files_FlushVolume(path.c_str()) != FALSE; }

  int Kind(const std::string& path) override {
    const DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return 0;
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
  }

  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((folder + pattern).c_str(), &d);
    // A missing folder and a pattern without a match both give an empty list.
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      // Skips "." and "..", and with them any file whose name begins with a dot.
      if (d.cFileName[0] == '.' || (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      names.emplace_back(d.cFileName);
    } while (FindNextFileA(h, &d));
    FindClose(h);
    return names;
  }

  bool LastWriteTime(const std::string& path, FILETIME* out) override {
    HANDLE h = ToHandle(OpenRead(path));
    // Without a file there is no handle to close, and out is left unwritten.
    if (!h) return false;
    const bool ok = GetFileTime(h, nullptr, nullptr, out) != FALSE;
    CloseHandle(h);
    return ok;
  }

  // Ask for it straight after the failed call, since a later system call can overwrite the code.
  unsigned long LastError() override { return GetLastError(); }
};

}  // namespace

DataFileLayer& DataFiles_SystemLayer() {
  // Built at the first call, so the layer can be used even while other globals are being
  // initialised. Callers get a reference and must not delete it.
  static SystemLayer layer;
  return layer;
}
