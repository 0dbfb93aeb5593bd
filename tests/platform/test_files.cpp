/*
 * Runs the Win32 file, folder, search, time and system calls against a real folder on a
 * case-sensitive Linux disk. WriteHost, ReadHost and Host work with the names on disk, while
 * ReadAll, WriteAll and Find go through the calls under test, so most checks set up one side and
 * look from the other. Program paths use backslashes, any letter case and CP932 bytes; names on
 * disk use slashes and UTF-8. The last-error value is shared state and has to be read before
 * another call can replace it. Some tests also change process-wide settings such as the time zone
 * or the file size limit and put them back.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/win_kernel.h"
#include "tests/platform/test_kernel_support.h"

namespace {

using FilesTest = TempFolderTest;

// Whole content through the file calls; "<error N>" when the open fails.
std::string ReadAll(const std::string& name) {
  HANDLE h = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<error " + std::to_string(GetLastError()) + ">";
  std::string out;
  char buf[7];  // small on purpose: several reads per file
  // A successful read of zero bytes marks the end of the file. A failing read ends the loop too,
  // and the bytes gathered so far are returned.
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  CloseHandle(h);
  return out;
}

// Creates the file or replaces its whole content. True means that the call succeeded and also that
// the full count was written; a failed open leaves its error for the caller to read.
bool WriteAll(const std::string& name, const std::string& bytes) {
  HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
  return ok && n == bytes.size();
}

TEST_F(FilesTest, MixedCaseProgramPathsReachTheFileOnDisk) {
  WriteHost("masterex/MNAME0.ZRD", "names");
  // The folder of the test in program form, used below to build absolute paths.
  const std::string absolute = platform::Path_ToProgram(root_);
  const char* cases[] = {
      "MasterEX\\Mname0.zrd",
      "MASTEREX\\\\mname0.ZRD",
      "masterex/MNAME0.ZRD",
      ".\\MasterEX\\..\\MASTEREX\\.\\Mname0.zrd",
  };
  for (const char* name : cases) {
    SCOPED_TRACE(name);
    // Path_Resolve is checked beside ReadAll so that the name found on disk is pinned as well as
    // the content: doubled separators, "." and ".." must all fold into the one real spelling.
    const platform::ResolvedPath p = platform::Path_Resolve(name, platform::PathUse::Read);
    EXPECT_TRUE(p.exists);
    EXPECT_EQ(p.host, Host("masterex/MNAME0.ZRD"));
    EXPECT_EQ(ReadAll(name), "names");
  }
  // Absolute program paths, with or without a drive, and backslashes.
  EXPECT_EQ(ReadAll(absolute + "\\MasterEX\\Mname0.zrd"), "names");
  // The drive letter is dropped, as the disk has a single root.
  EXPECT_EQ(ReadAll("C:" + absolute + "\\MASTEREX\\MNAME0.ZRD"), "names");
}

TEST_F(FilesTest, WriterReplacesAnExistingCaseVariant) {
  ASSERT_TRUE(WriteAll("DATA1\\system.zrd", "x") == false);  // folder missing
  // A missing folder is a path error, distinct from the file error given for a missing name inside
  // an existing folder.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  ASSERT_TRUE(CreateDirectoryA("Data1", nullptr));
  ASSERT_TRUE(WriteAll("DATA1\\system.zrd", "first"));
  // The second spelling must land in the file the first one made. A plain create on this disk
  // would leave two files side by side.
  ASSERT_TRUE(WriteAll("data1\\SYSTEM.ZRD", "second"));
  EXPECT_EQ(ReadAll("Data1\\System.Zrd"), "second");
  EXPECT_EQ(List(""), std::vector<std::string>{"Data1"});
  // Replacing the content keeps the name given at creation, system.zrd, and not the later
  // SYSTEM.ZRD.
  EXPECT_EQ(List("Data1"), std::vector<std::string>{"system.zrd"});
}

// The case-blind match keeps what it read of a folder: every creation,
// rename and removal the program makes afterwards must show in the next
// lookup of another spelling, and none of them reads the folder again.
TEST_F(FilesTest, TheCaseBlindMatchFollowsTheProgramsOwnChanges) {
  ASSERT_TRUE(CreateDirectoryA("Data1", nullptr));
  ASSERT_TRUE(CreateDirectoryA("Data1\\Old", nullptr));
  ASSERT_TRUE(WriteAll("Data1\\Old\\Kept.zrd", "k"));
  // Looks a spelling up and gives the name on disk, or "(none)" when nothing matches. Path_Resolve
  // can return a host path for a missing file too, so exists decides.
  const auto found = [](const char* name) {
    const platform::ResolvedPath p = platform::Path_Resolve(name, platform::PathUse::Write);
    return p.exists ? p.host : std::string("(none)");
  };
  EXPECT_EQ(found("DATA1\\ABC.ZRD"), "(none)");  // the listing of Data1 is read here
  // This brings the listing of Data1\Old in as well, before the counter is sampled.
  EXPECT_EQ(found("DATA1\\OLD\\KEPT.ZRD"), Host("Data1/Old/Kept.zrd"));
  // The baseline for the count at the end: folder reads made up to here do not matter.
  const long reads = platform::Path_FolderReadsForTest();
  // One change made through the file calls, and the lookups that must hold right after it. The
  // steps build on each other, so their order matters: the copy and the rename need Abc.zrd from
  // the first step, and the last removal needs the folder moved before it.
  struct Step {
    const char* what;
    std::function<bool()> change;
    std::vector<std::pair<const char*, std::string>> then;  // spelling looked up, host found
  };
  const std::vector<Step> steps = {
      {"created", [] { return WriteAll("Data1\\Abc.zrd", "a"); }, {{"DATA1\\ABC.ZRD", Host("Data1/Abc.zrd")}}},
      {"copied", [] { return CopyFileA("Data1\\Abc.zrd", "Data1\\Copy.zrd", TRUE) != 0; },
       {{"data1\\COPY.ZRD", Host("Data1/Copy.zrd")}}},
      {"renamed", [] { return MoveFileExA("Data1\\Abc.zrd", "Data1\\Def.zrd", 0) != 0; },
       {{"DATA1\\ABC.ZRD", "(none)"}, {"data1\\DEF.zrd", Host("Data1/Def.zrd")}}},
      {"deleted", [] { return DeleteFileA("Data1\\Def.zrd") != 0; }, {{"DATA1\\DEF.ZRD", "(none)"}}},
      {"folder made", [] { return CreateDirectoryA("Data1\\Sub", nullptr) != 0; },
       {{"DATA1\\SUB", Host("Data1/Sub")}}},
      {"folder removed", [] { return RemoveDirectoryA("Data1\\Sub") != 0; }, {{"DATA1\\SUB", "(none)"}}},
      {"folder moved", [] { return MoveFileExA("Data1\\Old", "Data1\\New", 0) != 0; },
       {{"DATA1\\OLD\\KEPT.ZRD", "(none)"}, {"DATA1\\NEW\\KEPT.ZRD", Host("Data1/New/Kept.zrd")}}},
      {"removed later",
       [] {
         // The removal may finish after the call returns, so the wait has to come before the
         // lookups and before the test ends.
         Files_RemoveFolderLater("Data1\\New");
         Files_WaitForRemovals();
         return true;
       },
       {{"DATA1\\NEW\\KEPT.ZRD", "(none)"}, {"DATA1\\NEW", "(none)"}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A step that fails stops the test, since the later steps work on what it leaves behind.
    ASSERT_TRUE(step.change());
    for (const auto& [spelling, host] : step.then) EXPECT_EQ(found(spelling), host) << spelling;
  }
  // Only the folders first seen after the start were read (Data1\New, whose
  // name came in by the move).
  EXPECT_LE(platform::Path_FolderReadsForTest() - reads, 1);
}

// A change by another program shows in the folder's change time.
TEST_F(FilesTest, TheCaseBlindMatchSeesAnotherProgramsChange) {
  ASSERT_TRUE(CreateDirectoryA("Data1", nullptr));
  const auto found = [](const char* name) {
    const platform::ResolvedPath p = platform::Path_Resolve(name, platform::PathUse::Read);
    return p.exists ? p.host : std::string("(none)");
  };
  // This miss is the point of the setup: it makes the matcher remember a listing without the file.
  EXPECT_EQ(found("DATA1\\ABC.ZRD"), "(none)");
  // Written straight to the disk, so the matcher is not told of it.
  WriteHost("Data1/Abc.zrd", "a");
  // Another time than the listing's even where the clock is coarse.
  const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
  // The time is set on the folder, not on the file, because the folder's change time is what
  // reveals a stale listing. UTIME_OMIT leaves the access time alone.
  ASSERT_EQ(utimensat(AT_FDCWD, Host("Data1").c_str(), times, 0), 0);
  EXPECT_EQ(found("DATA1\\ABC.ZRD"), Host("Data1/Abc.zrd"));
  std::filesystem::remove(Host("Data1/Abc.zrd"));
  const timespec later[2] = {{0, UTIME_OMIT}, {2000000, 0}};
  // The second time differs from the first, 2000000 against 1000000 seconds, so the removal shows
  // as one more change.
  ASSERT_EQ(utimensat(AT_FDCWD, Host("Data1").c_str(), later, 0), 0);
  EXPECT_EQ(found("DATA1\\ABC.ZRD"), "(none)");
}

TEST_F(FilesTest, ExactSpellingWinsOverACaseVariant) {
  WriteHost("a.txt", "lower");
  WriteHost("A.TXT", "upper");
  EXPECT_EQ(ReadAll("A.TXT"), "upper");
  EXPECT_EQ(ReadAll("a.txt"), "lower");
  // Neither file is spelled this way. 'A' is 0x41 and 'a' is 0x61, so A.TXT sorts before a.txt and
  // is taken.
  EXPECT_EQ(ReadAll("A.txt"), "upper");  // first in byte order
}

TEST_F(FilesTest, DoubleByteNamesKeepTrailBackslash) {
  // U+8868 is 0x95 0x5C in CP932: its trail byte is not a separator.
  const std::string folder = Sj("表");
  ASSERT_EQ(folder, "\x95\x5C");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  // The path starts with the bytes 95 5C 5C: the first 5C belongs to the character and the second
  // is the separator. Splitting at the first one would look for a folder named by the lone byte
  // 95.
  ASSERT_TRUE(WriteAll(folder + "\\data.txt", "x"));
  EXPECT_EQ(ReadHost("表/data.txt"), "x");
  WIN32_FIND_DATAA fd;
  // The pattern is 95 5C 2A, one character and a star. It must search the current folder for names
  // that start with the character, not list a folder called 95.
  HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::string(fd.cFileName), folder);
  EXPECT_TRUE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
}

// Walks the creation modes over a present and a missing file and checks the result, the last error
// and what is left on disk. CREATE_ALWAYS and OPEN_ALWAYS succeed on a present file yet report
// ERROR_ALREADY_EXISTS, which is how a caller learns that the file was there.
TEST_F(FilesTest, CreateDispositions) {
  struct Case {
    const char* what;
    bool exists;
    DWORD access;
    DWORD disposition;
    bool opens;
    DWORD error;
    const char* content_after;  // null: no file afterwards
  };
  const Case cases[] = {
      {"create new, missing", false, GENERIC_WRITE, CREATE_NEW, true, ERROR_SUCCESS, ""},
      {"create new, present", true, GENERIC_WRITE, CREATE_NEW, false, ERROR_FILE_EXISTS, "old"},
      {"create always, present", true, GENERIC_WRITE, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {"open existing, missing", false, GENERIC_READ, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"open existing, present", true, GENERIC_READ, OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
      {"open always, present", true, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
      {"open always, missing", false, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
      {"truncate, present", true, GENERIC_WRITE, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
      {"truncate, missing", false, GENERIC_WRITE, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"truncate without write", true, GENERIC_READ, TRUNCATE_EXISTING, false, ERROR_INVALID_PARAMETER, "old"},
      {"bad disposition", true, GENERIC_READ, 0, false, ERROR_INVALID_PARAMETER, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder. List has returned its names by then, so removing
    // files does not disturb the loop.
    for (const std::string& name : List("")) std::filesystem::remove(Host(name));
    if (c.exists) WriteHost("f.dat", "old");
    // A value that no case expects. A success that left the last error untouched would show up as
    // 12345 instead of ERROR_SUCCESS.
    SetLastError(12345);
    // The file on disk is f.dat, so the cases with a present file also go through the case-blind
    // match.
    HANDLE h = CreateFileA("F.DAT", c.access, 0, nullptr, c.disposition, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) {
      // Closed before the content is read and before the next case removes the file.
      EXPECT_TRUE(CloseHandle(h));
    }
    if (c.content_after) {
      // One entry proves that no second file F.DAT was made beside f.dat.
      ASSERT_EQ(List("").size(), 1u);
      // The names are compared without regard to case, because a file created by the call is
      // spelled F.DAT and one made by the setup f.dat.
      EXPECT_TRUE(platform::Path_NameEquals(List("")[0], "f.dat"));
      EXPECT_EQ(ReadHost(List("")[0]), c.content_after);
    } else {
      EXPECT_TRUE(List("").empty());
    }
  }
}

// Opens that must fail, each with its own error. A folder is refused as access denied, a read-only
// file that exists reports ERROR_FILE_EXISTS for CREATE_NEW rather than a denial, and an empty
// name is a path error.
TEST_F(FilesTest, OpenRefusals) {
  std::filesystem::create_directory(Host("folder"));
  WriteHost("locked.dat", "keep");
  // Mode 0444 takes the write permission away, which the program sees as the read-only attribute.
  chmod(Host("locked.dat").c_str(), 0444);
  struct Case {
    const char* name;
    DWORD access;
    DWORD disposition;
    DWORD error;
  };
  const Case cases[] = {
      {"folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"FOLDER", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_ACCESS_DENIED},
      {"locked.dat", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_ACCESS_DENIED},
      {"locked.dat", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
      {"nofolder\\x.dat", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"nofolder\\x.dat", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateFileA(c.name, c.access, 0, nullptr, c.disposition, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // Truncation was asked for above, so this shows that the refusal came before any content was
  // lost.
  EXPECT_EQ(ReadHost("locked.dat"), "keep");
  EXPECT_EQ(GetFileAttributesA("LOCKED.DAT"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA("Folder"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  // INVALID_FILE_ATTRIBUTES is the failure value here; the reason follows in the last error.
  EXPECT_EQ(GetFileAttributesA("missing"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, ReadPastTheEndSucceedsShortAndLeavesTheTail) {
  WriteHost("f.dat", std::string(200, 'a'));
  HANDLE h = CreateFileA("f.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // 50 bytes back from the end of 200 is position 150, which leaves 50 bytes to read.
  EXPECT_EQ(SetFilePointer(h, -50, nullptr, FILE_END), 150u);
  char buf[100];
  // The filler shows which bytes a read wrote: after the short read the second half must still be
  // 'z'.
  std::memset(buf, 'z', sizeof buf);
  DWORD n = 12345;
  EXPECT_TRUE(ReadFile(h, buf, 100, &n, nullptr));
  EXPECT_EQ(n, 50u);
  EXPECT_EQ(std::string(buf, 100), std::string(50, 'a') + std::string(50, 'z'));
  // At the end of the file a read still succeeds and reports zero bytes. Loops such as the one in
  // ReadAll rely on this.
  EXPECT_TRUE(ReadFile(h, buf, 100, &n, nullptr));
  EXPECT_EQ(n, 0u);
  // A read-only handle does not write.
  EXPECT_FALSE(WriteFile(h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(CloseHandle(h));
  // Closing must retire the handle, so a second close and a later read both report an invalid
  // handle instead of reaching a closed file.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(CloseHandle(nullptr));
}

// A read at an offset reads there, short at the end and nothing past it,
// and leaves the file pointer where it was.
TEST_F(FilesTest, ReadAtAnOffsetLeavesTheFilePointer) {
  std::string bytes;
  // The letters repeat every 26 bytes, so a read from a slightly wrong offset gives different
  // text.
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>('A' + i % 26);
  WriteHost("f.dat", bytes);
  HANDLE h = CreateFileA("f.dat", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Moved off zero, so that a read which resets the pointer is caught as well as one which
  // advances it.
  EXPECT_EQ(SetFilePointer(h, 7, nullptr, FILE_BEGIN), 7u);
  struct Case {
    unsigned long long offset;
    // From 290 only 300 - 290 = 10 of the 12 bytes asked for exist. At the end, beyond it, or with
    // nothing asked for, the call succeeds with a count of zero.
    DWORD want, got;
  } cases[] = {{0, 12, 12}, {250, 12, 12}, {290, 12, 10}, {300, 12, 0}, {5000, 12, 0}, {42, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    char buf[16];
    std::memset(buf, 'z', sizeof buf);
    DWORD n = 12345;
    EXPECT_TRUE(Files_ReadAt(h, buf, c.want, c.offset, &n));
    EXPECT_EQ(n, c.got);
    // substr throws when its start lies past the end of the string, so offset 5000 is held to 300,
    // where it yields an empty string.
    EXPECT_EQ(std::string(buf, c.got), bytes.substr(std::min<std::size_t>(c.offset, bytes.size()), c.got));
    // The byte after the last one delivered must be untouched. At most 12 bytes arrive, so the
    // index stays inside the 16-byte buffer.
    EXPECT_EQ(buf[c.got], 'z');
  }
  char c = 0;
  DWORD n = 0;
  EXPECT_TRUE(ReadFile(h, &c, 1, &n, nullptr));
  EXPECT_EQ(c, bytes[7]) << "the pointer did not move";
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(Files_ReadAt(h, &c, 1, 0, &n));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A handle opened for writing alone refuses the positioned read, with the same error that a
  // read-only handle gives for a write.
  HANDLE w = CreateFileA("w.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(Files_ReadAt(w, &c, 1, 0, &n));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(CloseHandle(w));
}

TEST_F(FilesTest, ShortWriteIsReportedWithItsCount) {
  HANDLE h = CreateFileA("big.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // A file size limit of 100 bytes stands in for a full disk.
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  // Exceeding the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
  // the write fail with an error instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  // Just the soft limit is lowered; the hard limit stays, so the old value can be put back without
  // privileges.
  rlimit small = old;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string data(300, 'x');
  DWORD n = 0;
  const BOOL ok = WriteFile(h, data.data(), 300, &n, nullptr);
  // Saved at once, since the calls that follow may change the last error.
  const DWORD error = GetLastError();
  // The limit covers every file of the process, so it is lifted before the checks below can print
  // anything to a log file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  // The first 100 bytes did reach the file. The call fails as a whole, yet the count tells how
  // much was stored.
  EXPECT_EQ(n, 100u);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(GetFileSize(h, nullptr), 100u);
  CloseHandle(h);
}

TEST_F(FilesTest, FilePointerSizeAndEndOfFile) {
  HANDLE h = CreateFileA("f.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  struct Case {
    LONG distance;
    DWORD method;
    DWORD result;
    DWORD error;
  };
  // The cases run in order on one pointer: 3 from the start, 3 + 2 = 5, 10 - 1 = 9, then 20. From
  // there -21 would give -1 and is refused, and 7 is no valid method.
  const Case cases[] = {
      {3, FILE_BEGIN, 3, 0},
      {2, FILE_CURRENT, 5, 0},
      {-1, FILE_END, 9, 0},
      {20, FILE_BEGIN, 20, 0},  // past the end is allowed
      {-21, FILE_CURRENT, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
      {0, 7, INVALID_SET_FILE_POINTER, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // Cleared so that a successful move can be checked for an error of zero. The failure value
    // alone is ambiguous, as it could also be the low half of a valid large position.
    SetLastError(0);
    EXPECT_EQ(SetFilePointer(h, c.distance, nullptr, c.method), c.result);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // The failed moves left the pointer at 20.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 20u);
  EXPECT_EQ(SetFilePointer(h, 4, nullptr, FILE_BEGIN), 4u);
  // Cuts the file at the pointer: of the ten bytes the first four remain.
  EXPECT_TRUE(SetEndOfFile(h));
  // Starts with a wrong value, so a call that did not store the high part would be noticed.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(h, &high), 4u);
  EXPECT_EQ(high, 0u);
  // 64-bit positions through the high part.
  LONG hi = 1;
  // High part 1 and low part 5 make 4294967296 + 5 = 4294967301. With a high part given, the
  // distance is one 64-bit number and the new high half comes back in the same variable.
  EXPECT_EQ(SetFilePointer(h, 5, &hi, FILE_BEGIN), 5u);
  EXPECT_EQ(hi, 1);
  // The same call also extends: the file grows to the pointer, although no byte is written there.
  EXPECT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, &high), 5u);
  EXPECT_EQ(high, 1u);
  // The file is sparse past 4 bytes; read just its start back.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
  char head[4];
  ASSERT_TRUE(ReadFile(h, head, 4, &n, nullptr));
  EXPECT_EQ(std::string(head, n), "0123");
  CloseHandle(h);
}

// Collects the names for a pattern in the order the search gives them. The error is stored just
// when the search cannot start, so a caller passes a pointer for patterns that are expected to
// fail.
std::vector<std::string> Find(const std::string& pattern, DWORD* error = nullptr) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) {
    if (error) *error = GetLastError();
    return names;
  }
  // FindFirstFileA has already filled in the first match, so it is taken before the search is
  // advanced.
  do {
    names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  // The loop also stops on a real failure; this error is what tells a finished search from a
  // broken one. It is checked before FindClose can change it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(h));
  return names;
}

TEST_F(FilesTest, FindMatchesPatternsWithoutRegardToCase) {
  for (const char* name : {"C01001.ZRD", "c01002.zrd", "C01003.Zrd", "D01001.ZRD", "C01004.TXT", "CX.ZRD"}) {
    WriteHost(std::string("Data1/") + name, "x");
  }
  std::filesystem::create_directory(Host("Data1/CDIR.ZRD"));
  std::filesystem::create_directory(Host("empty"));
  using V = std::vector<std::string>;
  struct Case {
    const char* pattern;
    V names;
  };
  // The expected lists fix the order too: names sort without regard to case, so c01002.zrd stands
  // between C01001.ZRD and C01003.Zrd, with folders mixed in among the files. "?" stands for one
  // character, and a bare star brings "." and ".." first.
  const Case cases[] = {
      {"DATA1\\C*.ZRD", V{"C01001.ZRD", "c01002.zrd", "C01003.Zrd", "CDIR.ZRD", "CX.ZRD"}},
      {"data1\\c0100?.zrd", V{"C01001.ZRD", "c01002.zrd", "C01003.Zrd"}},
      {"Data1\\*.txt", V{"C01004.TXT"}},
      {"Data1\\*", V{".", "..", "C01001.ZRD", "c01002.zrd", "C01003.Zrd", "C01004.TXT", "CDIR.ZRD", "CX.ZRD",
                     "D01001.ZRD"}},
      {"empty\\*.*", V{".", ".."}},
      {"Data1\\CX.ZRD", V{"CX.ZRD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Find(c.pattern), c.names);
  }
  DWORD error = 0;
  // The folder exists but holds no one-letter name, which is a file error. In the next search the
  // folder itself is missing, which is a path error.
  EXPECT_TRUE(Find("Data1\\?.zrd", &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(Find("nowhere\\*", &error).empty());
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA("data1\\c01001.zrd", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The setup wrote the single byte "x".
  EXPECT_EQ(fd.nFileSizeLow, 1u);
  EXPECT_EQ(fd.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_FALSE(CloseHandle(h));  // a search is closed with FindClose only
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindClose(h));
}

TEST_F(FilesTest, DeleteCopyAndFolders) {
  WriteHost("src.dat", "payload");
  std::filesystem::create_directory(Host("dir"));
  // A fixed time long past, so a copy that keeps its source's time can be told from one stamped
  // with the present.
  timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, Host("src.dat").c_str(), times, 0);

  EXPECT_TRUE(CopyFileA("SRC.DAT", "dir\\Copy.dat", TRUE));
  EXPECT_EQ(ReadHost("dir/Copy.dat"), "payload");
  struct stat st;
  ASSERT_EQ(stat(Host("dir/Copy.dat").c_str(), &st), 0);
  // The copy carries the source's modification time.
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  // TRUE as the last argument forbids replacing, and the match is case-blind: COPY.DAT collides
  // with Copy.dat.
  EXPECT_FALSE(CopyFileA("src.dat", "DIR\\COPY.DAT", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  WriteHost("src.dat", "changed");
  EXPECT_TRUE(CopyFileA("src.dat", "DIR\\COPY.DAT", FALSE));
  // Overwriting through another spelling changed the content but neither added a file nor renamed
  // the old one.
  EXPECT_EQ(List("dir"), std::vector<std::string>{"Copy.dat"});
  EXPECT_EQ(ReadHost("dir/Copy.dat"), "changed");
  // Copying a file onto itself must not empty it.
  EXPECT_FALSE(CopyFileA("src.dat", "SRC.DAT", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(ReadHost("src.dat"), "changed");
  EXPECT_FALSE(CopyFileA("missing.dat", "x.dat", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  EXPECT_FALSE(DeleteFileA("dir"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The folder still holds Copy.dat here; it can be removed further down, once the file is
  // deleted.
  EXPECT_FALSE(RemoveDirectoryA("DIR"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_TRUE(DeleteFileA("dir\\copy.DAT"));
  EXPECT_FALSE(DeleteFileA("dir\\copy.DAT"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(CreateDirectoryA("Dir", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(RemoveDirectoryA("DIR"));
  // Folders are made one level at a time, so the missing parent a is an error and is not created
  // along the way.
  EXPECT_FALSE(CreateDirectoryA("a\\b", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // Confirms that the failed calls left nothing behind, neither x.dat nor a.
  EXPECT_EQ(List(""), std::vector<std::string>{"src.dat"});
}

TEST_F(FilesTest, CurrentDirectoryFollowsProgramPaths) {
  WriteHost("Sub/Inner/f.txt", "deep");
  EXPECT_TRUE(SetCurrentDirectoryA("SUB\\inner"));
  // Relative names now start in Sub/Inner, although the folder was given in another letter case.
  EXPECT_EQ(ReadAll("F.TXT"), "deep");
  EXPECT_EQ(ReadAll("..\\INNER\\f.txt"), "deep");
  // A path that exists but is a file gets ERROR_DIRECTORY.
  EXPECT_FALSE(SetCurrentDirectoryA("f.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(SetCurrentDirectoryA("nowhere"));
}

TEST(FileTimeTest, ConvertsToCalendarTime) {
  struct Case {
    std::uint64_t ticks;
    SYSTEMTIME expected;
  };
  // Ticks are 100 nanoseconds counted from 1601-01-01, and the third field of the expected time is
  // the day of the week, with Sunday as 0. 12345678 ticks are 1.2345678 seconds, cut to 1 second
  // and 234 milliseconds. 59 days after 1 January 2000 is 29 February, as 31 + 28 = 59, and 3723
  // seconds are 1:02:03.
  const Case cases[] = {
      {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
      {125911584000000000ULL, {2000, 1, 6, 1, 0, 0, 0, 0}},
      {125911584000000000ULL + 12345678ULL, {2000, 1, 6, 1, 0, 0, 1, 234}},
      {125911584000000000ULL + 59ULL * 86400ULL * 10000000ULL + 3723ULL * 10000000ULL, {2000, 2, 2, 29, 1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    // A FILETIME holds the 64-bit count as two halves, the low one first.
    const FILETIME ft{static_cast<DWORD>(c.ticks & 0xFFFFFFFFu), static_cast<DWORD>(c.ticks >> 32)};
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    // SYSTEMTIME is eight 16-bit fields without padding, so comparing the bytes compares all the
    // fields.
    EXPECT_EQ(std::memcmp(&st, &c.expected, sizeof st), 0)
        << st.wYear << "-" << st.wMonth << "-" << st.wDay << " dow " << st.wDayOfWeek << " " << st.wHour << ":"
        << st.wMinute << ":" << st.wSecond << "." << st.wMilliseconds;
  }
  // The top bit of the 64-bit count is set, which is out of range and must be refused.
  const FILETIME bad{0, 0x80000000u};
  SYSTEMTIME st;
  EXPECT_FALSE(FileTimeToSystemTime(&bad, &st));
}

TEST_F(FilesTest, FileTimeOfAFileInLocalTime) {
  WriteHost("t.dat", "x");
  // 2000-01-01 00:00:00 UTC.
  timespec times[2] = {{946684800, 0}, {946684800, 0}};
  utimensat(AT_FDCWD, Host("t.dat").c_str(), times, 0);
  const char* old_tz = std::getenv("TZ");
  // Copied because setenv below may invalidate the pointer that getenv returned.
  const std::string saved = old_tz ? old_tz : "";
  // In the POSIX form the sign is reversed: JST-9 lies nine hours ahead of UTC.
  setenv("TZ", "JST-9", 1);
  // Makes the C library take up the changed variable.
  tzset();
  HANDLE h = CreateFileA("T.DAT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME written, local;
  ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &written));
  CloseHandle(h);
  ASSERT_TRUE(FileTimeToLocalFileTime(&written, &local));
  SYSTEMTIME st;
  ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
  // An unset variable and an empty one mean different things to the C library, so the earlier
  // state is restored exactly.
  if (old_tz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(st.wYear, 2000);
  EXPECT_EQ(st.wMonth, 1);
  EXPECT_EQ(st.wDay, 1);
  // Midnight UTC is nine in the morning at UTC+9, on the same day.
  EXPECT_EQ(st.wHour, 9);
}

TEST_F(FilesTest, SystemQueries) {
  char buf[MAX_PATH];
  // On success the result is the length without the terminator, 10 for this path.
  EXPECT_EQ(GetWindowsDirectoryA(buf, sizeof buf), 10u);
  EXPECT_STREQ(buf, "C:\\WINDOWS");
  // When the buffer is too small the result is the size needed, terminator included: 10 + 1 = 11.
  EXPECT_EQ(GetWindowsDirectoryA(buf, 5), 11u);

  OSVERSIONINFOA info{};
  // The caller states the size of the structure, which must be set before the call.
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));

  DWORD sectors = 0, bytes = 0, free_clusters = 0, total_clusters = 0;
  ASSERT_TRUE(GetDiskFreeSpaceA("C:\\", &sectors, &bytes, &free_clusters, &total_clusters));
  EXPECT_EQ(bytes, 512u);
  EXPECT_GT(sectors, 0u);
  EXPECT_GT(total_clusters, 0u);
  EXPECT_GE(total_clusters, free_clusters);
  ULARGE_INTEGER caller, total, total_free;
  ASSERT_TRUE(GetDiskFreeSpaceExA(".", &caller, &total, &total_free));
  // The space open to the caller can be less than all the free space, because of quotas or
  // reserved blocks, but not more.
  EXPECT_GE(total.QuadPart, caller.QuadPart);
  EXPECT_GE(total_free.QuadPart, caller.QuadPart);
  EXPECT_FALSE(GetDiskFreeSpaceA("nowhere\\", &sectors, &bytes, &free_clusters, &total_clusters));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(ModuleFileNameTest, ReportsTheExecutableAsABackslashPath) {
  char buf[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  // On Linux this link names the running executable, which gives an independent value to compare
  // with.
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(std::string(buf, n), platform::Path_ToProgram(exe));
  const std::string name = buf;
  // The + 1 keeps the final backslash, so the next check also covers a folder path that ends in a
  // separator.
  const std::string folder = name.substr(0, name.rfind('\\') + 1);
  EXPECT_EQ(GetFileAttributesA(folder.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  // A short buffer gets a cut, terminated name.
  char small[5];
  // A cut name returns the full buffer size, 5, although four characters and the terminator were
  // stored. This is how a caller detects the cut.
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small), name.substr(0, 4));
}

TEST(ErrorTextTest, FormatsSystemTextsAndFreesThem) {
  char* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer,
  // hence the cast. The call allocates the text, and the caller owns it until LocalFree.
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      ERROR_FILE_NOT_FOUND, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0, nullptr);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::string(text, n), std::string(Sj("ファイルが見つかりません。")) + "\r\n");
  // A null result means that the block was freed.
  EXPECT_EQ(LocalFree(text), nullptr);
  char fixed[8];
  // Without the allocate flag the text has to fit. A buffer of 8 bytes does not hold it, and the
  // call returns 0 instead of a cut text.
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, fixed, sizeof fixed,
                           nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  char other[64];
  // An error number without a text of its own must still give the caller something to show.
  EXPECT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, other, sizeof other, nullptr), 0u);
  int local = 0;
  EXPECT_EQ(LocalFree(&local), &local);  // not a block of ours
}

}  // namespace

namespace {

// The debugger output reaches standard error (as UTF-8) only when
// ZRN_DEBUG_OUTPUT=1 asks for it; otherwise nothing is written.
TEST(DebugOutputTest, GoesToStandardErrorAsUtf8OnlyWhenAskedFor) {
  // Just the value "1" turns the output on; "0" and an empty value count as off, like an unset
  // variable.
  const struct {
    const char* value;  // null: unset
    const char* heard;
  } cases[] = {{nullptr, ""}, {"0", ""}, {"", ""}, {"1", "試合 start\n"}};
  // The cases share one process and the enabling one comes last, so a setting remembered from the
  // first call would fail it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value) {
      setenv("ZRN_DEBUG_OUTPUT", c.value, 1);
    } else {
      unsetenv("ZRN_DEBUG_OUTPUT");
    }
    testing::internal::CaptureStderr();
    OutputDebugStringA((std::string(Sj("試合")) + " start\n").c_str());
    // A null text must be accepted and add nothing, even while the output is on.
    OutputDebugStringA(nullptr);
    // The input went in as CP932 and the expected text is UTF-8, so this also checks the
    // conversion.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.heard);
  }
  unsetenv("ZRN_DEBUG_OUTPUT");
}

}  // namespace
