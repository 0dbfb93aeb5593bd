// Renames in one step, flushing to disk, and the hook on calls that change
// the disk.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/win_kernel.h"
#include "tests/platform/test_kernel_support.h"

namespace {

using MoveTest = TempFolderTest;

// The calls spell names differently from the host files, so each step also checks the lookup.
// Error codes are read straight after the failing call, since a later call may replace them.
TEST_F(MoveTest, RenamesFilesAndFoldersWithoutRegardToCase) {
  WriteHost("data1/system.zrd", "new");
  WriteHost("data1/ob.zrd", "old");
  // A file replaces an existing case variant only when asked to.
  EXPECT_FALSE(MoveFileExA("DATA1\\SYSTEM.ZRD", "Data1\\OB.ZRD", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExA("DATA1\\SYSTEM.ZRD", "Data1\\OB.ZRD", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  // The moved file takes over the spelling already on disk: the call says OB.ZRD, yet the host
  // still lists ob.zrd, and system.zrd is gone.
  EXPECT_EQ(List("data1"), std::vector<std::string>{"ob.zrd"});
  EXPECT_EQ(ReadHost("data1/ob.zrd"), "new");

  // Folders move whole; they never replace anything, nor are replaced.
  WriteHost("data2/x.zrd", "x");
  EXPECT_FALSE(MoveFileExA("DATA1", "data2", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // A file moved onto a folder gives a different error from a folder moved onto a folder, so
  // callers can tell the two apart.
  EXPECT_FALSE(MoveFileExA("data2\\X.ZRD", "DATA1", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // With no case variant in the way, the new name is created just as it is passed, hence DATA1.OLD
  // in the host path below.
  EXPECT_TRUE(MoveFileExA("DATA1", "DATA1.OLD", MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(ReadHost("DATA1.OLD/ob.zrd"), "new");

  EXPECT_FALSE(MoveFileExA("missing.zrd", "other.zrd", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(MoveTest, FlushNeedsAHandleOpenForWriting) {
  HANDLE w = CreateFileA("f.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(w, "abc", 3, &n, nullptr));
  EXPECT_TRUE(FlushFileBuffers(w));
  CloseHandle(w);
  HANDLE r = CreateFileA("F.BIN", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(r, INVALID_HANDLE_VALUE);
  // The handle is valid but was opened for reading, hence the access error. After CloseHandle the
  // same value must fail as a stale handle.
  EXPECT_FALSE(FlushFileBuffers(r));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(r);
  EXPECT_FALSE(FlushFileBuffers(r));
}

TEST_F(MoveTest, AFolderOpensForFlushingOnlyWithBackupSemantics) {
  WriteHost("data1/system.zrd", "x");
  EXPECT_EQ(CreateFileA("DATA1", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Even with backup semantics a folder cannot be opened for writing with CREATE_ALWAYS; the last
  // check shows that the attempt left its contents alone.
  EXPECT_EQ(CreateFileA("DATA1", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_BACKUP_SEMANTICS, nullptr),
            INVALID_HANDLE_VALUE);
  HANDLE folder =
      CreateFileA("Data1", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE);
  // A folder handle opened with GENERIC_READ can be flushed, unlike the file handle opened for
  // reading in the test above.
  EXPECT_TRUE(FlushFileBuffers(folder));
  char buffer[4];
  DWORD n = 0;
  EXPECT_FALSE(ReadFile(folder, buffer, sizeof buffer, &n, nullptr));
  EXPECT_FALSE(WriteFile(folder, "abc", 3, &n, nullptr));
  EXPECT_TRUE(CloseHandle(folder));
  EXPECT_EQ(ReadHost("data1/system.zrd"), "x");
}

// A folder flushed with its volume, and a folder removed on the remover's
// thread while the caller goes on.
TEST_F(MoveTest, AVolumeFlushAndAFolderRemovedLater) {
  // The name data1 is a prefix of data1.old, so the removal must match the whole name and leave
  // data1 standing.
  WriteHost("data1.old/system.zrd", "x");
  WriteHost("data1.old/C02003.ZRD", "y");
  WriteHost("data1/system.zrd", "z");
  EXPECT_TRUE(Files_FlushVolume("DATA1.OLD"));
  EXPECT_FALSE(Files_FlushVolume("missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  Files_RemoveFolderLater("Data1.Old");
  Files_RemoveFolderLater("missing");
  // Removals run on another thread, so the listing below means something only after this wait.
  Files_WaitForRemovals();
  EXPECT_EQ(List(""), std::vector<std::string>{"data1"});
  EXPECT_EQ(ReadHost("data1/system.zrd"), "z");
}

// The hook is a plain function pointer and carries no state of its own, so the names go into this
// shared list. It outlives a test, which is why the test clears it first.
std::vector<std::string>& HeardCalls() {
  static std::vector<std::string> calls;
  return calls;
}

void Hear(const char* call) { HeardCalls().push_back(call); }

// CreateFileA is expected once although it is called twice: opening an existing file for reading
// is not heard, nor are ReadFile, CloseHandle and GetFileAttributesA.
TEST_F(MoveTest, TheHookHearsEveryCallThatChangesTheDiskAndNoOther) {
  HeardCalls().clear();
  Files_SetCallHook(&Hear);
  HANDLE w = CreateFileA("f.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  DWORD n = 0;
  WriteFile(w, "abc", 3, &n, nullptr);
  SetEndOfFile(w);
  FlushFileBuffers(w);
  CloseHandle(w);
  HANDLE r = CreateFileA("f.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  char buffer[3];
  ReadFile(r, buffer, 3, &n, nullptr);
  CloseHandle(r);
  GetFileAttributesA("f.bin");
  CopyFileA("f.bin", "g.bin", FALSE);
  MoveFileExA("g.bin", "h.bin", 0);
  DeleteFileA("h.bin");
  CreateDirectoryA("d", nullptr);
  RemoveDirectoryA("d");
  EXPECT_EQ(Files_SetCallHook(nullptr), &Hear);
  EXPECT_EQ(HeardCalls(), (std::vector<std::string>{"CreateFileA", "WriteFile", "SetEndOfFile", "FlushFileBuffers",
                                                     "CopyFileA", "MoveFileExA", "DeleteFileA", "CreateDirectoryA",
                                                     "RemoveDirectoryA"}));
}

}  // namespace
