// Renames in one step and flushing to disk.
#include <sys/stat.h>

#include "platform/win_kernel.h"
#include "tests/platform/test_kernel_support.h"

namespace {

using MoveTest = TempFolderTest;

TEST_F(MoveTest, RenamesFilesAndFoldersWithoutRegardToCase) {
  WriteHost("data1/system.zrd", "new");
  WriteHost("data1/ob.zrd", "old");
  // A file replaces an existing case variant only when asked to.
  EXPECT_FALSE(MoveFileExA("DATA1\\SYSTEM.ZRD", "Data1\\OB.ZRD", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExA("DATA1\\SYSTEM.ZRD", "Data1\\OB.ZRD", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(List("data1"), std::vector<std::string>{"ob.zrd"});
  EXPECT_EQ(ReadHost("data1/ob.zrd"), "new");

  // Folders move whole; they never replace anything, nor are replaced.
  WriteHost("data2/x.zrd", "x");
  EXPECT_FALSE(MoveFileExA("DATA1", "data2", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(MoveFileExA("data2\\X.ZRD", "DATA1", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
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
  EXPECT_FALSE(FlushFileBuffers(r));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(r);
  EXPECT_FALSE(FlushFileBuffers(r));
}

}  // namespace
