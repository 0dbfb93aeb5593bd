// FileHandle, the file helpers, FileFinder and the small system helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "media/file_handle.h"
#include "media/file_util.h"
#include "media/sys_util.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "tests/media/media_test_util.h"

namespace {

using media_test::Bytes;
using media_test::Str;
using FileHandleTest = media_test::TempFolder;

// Each row works on a file of its own name, so no row sees what another left. Writing the three
// bytes "NEW" tells the modes apart: over the eleven bytes of "old content" a mode that keeps the
// file gives "NEW content", one that empties it gives just "NEW".
TEST_F(FileHandleTest, OpenModes) {
  struct Case {
    const char* name;
    int mode;
    bool existing;  // "old content" is there before the open
    int result;
    Bytes after;  // content after writing "NEW" (or just opening, for mode 2)
  };
  const Case cases[] = {
      {"KeepWrites", FILE_MODE_WRITE_KEEP, true, 0, Str("NEW content")},
      {"KeepCreates", FILE_MODE_WRITE_KEEP, false, 0, Str("NEW")},
      {"UpdateWrites", FILE_MODE_UPDATE, true, 0, Str("NEW content")},
      {"UpdateCreates", FILE_MODE_UPDATE, false, 0, Str("NEW")},
      {"CreateTruncates", FILE_MODE_CREATE, true, 0, Str("NEW")},
      {"CreateCreates", FILE_MODE_CREATE, false, 0, Str("NEW")},
      {"ReadExisting", FILE_MODE_READ, true, 0, Str("old content")},
      {"ReadMissing", FILE_MODE_READ, false, -1, {}},
  };
  for (const Case& c : cases) {
    const std::string file = std::string(c.name) + ".DAT";
    if (c.existing) WriteHost(file, Str("old content"));
    FileHandle f;
    EXPECT_EQ(File_Open(f, file.c_str(), c.mode), c.result) << c.name;
    EXPECT_EQ(File_GetLastResult(f), c.result) << c.name;
    // A row whose open fails has no handle to write to or close and no file to compare, so it ends
    // here.
    if (c.result != 0) {
      EXPECT_EQ(f.handle, nullptr) << "a failed open leaves the handle closed: " << c.name;
      continue;
    }
    if (c.mode != FILE_MODE_READ) {
      EXPECT_NE(File_Write(f, "NEW", 3), 0) << c.name;
    }
    File_Close(f);
    EXPECT_EQ(f.handle, nullptr);
    EXPECT_EQ(ReadHost(file), c.after) << c.name;
  }
}

// The mode has to be judged before the old handle is closed. An unknown mode thus differs from a
// failed reopen with a known mode, which does close the old file.
TEST_F(FileHandleTest, UnknownModeLeavesAnOpenHandleAlone) {
  WriteHost("a.dat", Str("abc"));
  FileHandle f;
  ASSERT_EQ(File_Open(f, "a.dat", FILE_MODE_READ), 0);
  const HANDLE h = f.handle;
  for (int mode : {0, 5, -1}) {
    EXPECT_EQ(File_Open(f, "a.dat", mode), -1);
    EXPECT_EQ(f.handle, h);
  }
  // Reading 'a' shows that the handle is still open and still at the first byte after three
  // refused opens.
  EXPECT_EQ(File_ReadUInt8(f), 'a');
}

TEST_F(FileHandleTest, OpeningAnOpenHandleClosesTheFirstFile) {
  WriteHost("a.dat", Str("aaaa"));
  WriteHost("b.dat", Str("bb"));
  FileHandle f;
  ASSERT_EQ(File_Open(f, "a.dat", FILE_MODE_READ), 0);
  // The raw handle is copied because the second open overwrites f.handle, and the copy is the only
  // way left to ask whether the first file was closed.
  const HANDLE first = f.handle;
  ASSERT_EQ(File_Open(f, "b.dat", FILE_MODE_READ), 0);
  EXPECT_EQ(GetFileSize(first, nullptr), INVALID_FILE_SIZE) << "the first handle was closed";
  EXPECT_EQ(File_GetSize(f), 2u);
  // A failed reopen closes the old file too and leaves nothing to close later.
  EXPECT_EQ(File_Open(f, "missing.dat", FILE_MODE_READ), -1);
  EXPECT_EQ(f.handle, nullptr);
}

TEST_F(FileHandleTest, TypedValuesAreLittleEndianAndChain) {
  FileHandle f;
  ASSERT_EQ(File_Open(f, "typed.dat", FILE_MODE_CREATE), 0);
  // Each Put call returns the handle it was given, so the nesting runs from the inside out: FE,
  // then -2 as FE, -3 as FD FF, and last 78 56 34 12.
  File_PutInt32(File_PutInt16(File_PutInt8(File_PutUInt8(f, 0xFE), -2), -3), 0x12345678);
  File_WriteInt32(f, -1);
  // The length set here is the byte count for the block call that follows, so it must come first.
  // "xyz" takes four bytes with its terminator, and only three reach the file.
  File_SetLength(f, 3);
  File_PutBlock(f, "xyz");
  File_Close(f);
  EXPECT_EQ(ReadHost("typed.dat"),
            (Bytes{0xFE, 0xFE, 0xFD, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 'x', 'y', 'z'}));

  ASSERT_EQ(File_Open(f, "typed.dat", FILE_MODE_READ), 0);
  std::uint8_t u8 = 0;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  File_GetInt32(File_GetInt16(File_GetInt8(File_GetUInt8(f, u8), i8), i16), i32);
  EXPECT_EQ(u8, 0xFE);
  EXPECT_EQ(i8, -2);
  EXPECT_EQ(i16, -3);
  EXPECT_EQ(i32, 0x12345678);
  EXPECT_EQ(File_ReadInt32(f), -1);
  // The buffer's own terminator is its fourth byte. A block read of three bytes leaves it in
  // place, so the string compare below also shows that no more than the set length was stored.
  char block[4] = "___";
  File_SetLength(f, 3);
  File_GetBlock(f, block);
  EXPECT_STREQ(block, "xyz");
  // After a read the last result is nonzero for success, the reverse of the 0 that a good open
  // leaves.
  EXPECT_NE(File_GetLastResult(f), 0);
  // The file holds 1 + 1 + 2 + 4 + 4 + 3 = 15 bytes, so three back from the end is offset 12,
  // where the 'x' of the block stands.
  EXPECT_EQ(File_Seek(f, -3, FILE_END), 12u);
  EXPECT_EQ(File_ReadInt8(f), 'x');
}

// A nonzero result does not mean that the buffer was filled: five of the eight bytes arrive here
// and the last three keep their '#'. A caller that needs the full count must check it in another
// way.
TEST_F(FileHandleTest, ReadPastTheEndSucceedsWithTheTailUnchanged) {
  WriteHost("short.dat", Str("12345"));
  FileHandle f;
  ASSERT_EQ(File_Open(f, "short.dat", FILE_MODE_READ), 0);
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  EXPECT_NE(File_Read(f, buf, 8), 0);
  EXPECT_EQ(std::string(buf, 8), "12345###");
}

using FileHelperTest = media_test::TempFolder;

TEST_F(FileHelperTest, CreateWriteEmptiesCreatesOrFails) {
  WriteHost("old.dat", Str("content"));
  HANDLE h = File_CreateWrite("old.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(ReadHost("old.dat").empty());
  h = File_CreateWrite("new.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(File_WriteBlock(h, "abc", 3), 0);
  CloseHandle(h);
  EXPECT_EQ(ReadHost("new.dat"), Str("abc"));
  // Unlike File_CreateWrite, this open keeps the content: one byte written over "abc" leaves
  // "Xbc".
  h = File_OpenWrite("new.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(File_WriteBlock(h, "X", 1), 0);
  CloseHandle(h);
  EXPECT_EQ(ReadHost("new.dat"), Str("Xbc"));
  if (geteuid() != 0) {  // root ignores file permissions
    WriteHost("ro.dat", Str("keep"));
    chmod(Host("ro.dat").c_str(), 0444);
    EXPECT_EQ(File_CreateWrite("ro.dat"), INVALID_HANDLE_VALUE);
    // A refused create must not have emptied the file on its way to failing.
    EXPECT_EQ(ReadHost("ro.dat"), Str("keep"));
  }
}

TEST_F(FileHelperTest, OpenReadOfMissingFileOrFolder) {
  std::filesystem::create_directories(Host("dir"));
  EXPECT_EQ(File_OpenRead("missing.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(File_OpenRead("dir"), INVALID_HANDLE_VALUE);
}

TEST_F(FileHelperTest, BlocksMustMoveExactlyTheCount) {
  WriteHost("f.dat", Bytes(150, 7));
  HANDLE h = File_OpenRead("f.dat");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::uint8_t buf[100];
  // Origin 0 counts from the start: from offset 50 exactly 100 of the 150 bytes remain, so a block
  // of 100 just fits.
  File_SeekFromOrigin(h, 50, 0);
  EXPECT_EQ(File_ReadBlock(h, buf, 100), 0);
  // Origin 2 counts from the end and lands on offset 100. Only 50 bytes are left for a block of
  // 100, so the call fails, yet still reports the 50 it got.
  File_SeekFromOrigin(h, -50, 2);
  std::uint32_t got = 0;
  EXPECT_EQ(File_ReadBlockCount(h, buf, 100, &got), -1);
  EXPECT_EQ(got, 50u);
  File_SeekFromOrigin(h, 0, 7);  // unknown origin: nothing moves
  // A move of zero from the current position only reports it. The short read stopped at the end,
  // 150, and the unknown origin must leave it there.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 150u);
  CloseHandle(h);
}

TEST_F(FileHelperTest, FinderListsMatchesAndSkipsDotNames) {
  for (const char* n : {".hidden", "b.v12", "A.V12", "c.wav"}) WriteHost(std::string("pics/") + n, Str("x"));
  std::filesystem::create_directories(Host("pics/sub"));
  FileFinder ff;
  // The folder was made as "pics", so the search has to ignore case in the folder name as well as
  // in the pattern.
  ASSERT_EQ(Finder_First(ff, "PICS\\", "*.v12"), 0);
  std::vector<std::string> names;
  // Finder_First already stands on the first match, so the name is taken before the first
  // Finder_Next. A loop that stepped first would lose it.
  do names.push_back(Finder_Name(ff));
  while (Finder_Next(ff));
  // The order in which the finder lists names is not part of the contract, so they are sorted
  // before the compare.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.V12", "b.v12"}));

  ASSERT_EQ(Finder_First(ff, "pics\\", "*"), 0);
  int folders = 0;
  do {
    EXPECT_NE(Finder_Name(ff)[0], '.');
    folders += Finder_IsFolder(ff);
  } while (Finder_Next(ff));
  EXPECT_EQ(folders, 1);

  EXPECT_EQ(Finder_First(ff, "pics\\", "*.bmp"), -1);
  EXPECT_EQ(ff.search, nullptr);
  // A failed search leaves no search handle, and closing the finder must still be allowed then.
  Finder_Close(ff);
}

// Dot names are skipped only while another entry can be found. With nothing else in the folder the
// search succeeds and stands on a dot name, so a caller that must not use one has to test the name
// itself.
TEST_F(FileHelperTest, FinderInFolderWithOnlyDotEntries) {
  WriteHost("dots/.a", Str("x"));
  WriteHost("dots/.b", Str("x"));
  FileFinder ff;
  ASSERT_EQ(Finder_First(ff, "dots\\", "*"), 0);
  EXPECT_EQ(Finder_Name(ff)[0], '.');
  EXPECT_EQ(Finder_IsFolder(ff), 0);
}

using SysUtilTest = media_test::TempFolder;

TEST_F(SysUtilTest, DebugBoxFormatsIntoItsBufferAndShowsBox) {
  EXPECT_EQ(Dbg_Box("%d-%s", 42, "x"), IDOK);
  const std::string long_text(400, 'L');
  Dbg_Box("%s", long_text.c_str());
  const auto& log = platform::Headless_MessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].caption, "Box");
  EXPECT_EQ(log[0].text, "42-x");
  EXPECT_EQ(log[0].style, MB_OK);
  EXPECT_EQ(log[0].owner, InfoWindow);
  // The text is cut to 255 characters, so the 400 letters arrive shortened and nothing is written
  // beyond the buffer.
  EXPECT_EQ(log[1].text, std::string(255, 'L'));
}

TEST_F(SysUtilTest, CreateDirectory) {
  EXPECT_EQ(Fs_CreateDirectory("NEWDIR"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(Host("NEWDIR")));
  EXPECT_EQ(Fs_CreateDirectory("newdir"), -1);  // exists already
  // Only the last folder of a path is created; absent parents make the call fail.
  EXPECT_EQ(Fs_CreateDirectory("no\\such\\parent"), -1);
  EXPECT_EQ(Str_IsLeadByte(0x82), 1);
  EXPECT_EQ(Str_IsLeadByte('a'), 0);
}

}  // namespace
