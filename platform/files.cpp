// File handles and file-system calls over POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/kernel_objects.h"
#include "platform/paths.h"
#include "platform/win_kernel.h"

namespace platform {
namespace {

// Implements Win32-style file, folder, search, time and disk-space calls on top of POSIX system
// calls. Program paths go through Path_Resolve, which gives a host path and may give a shadow path
// in the read-only game folder; changes are made at the host path and then recorded with
// Path_NoteAdded or Path_NoteRemoved. CreateFileA stores a FileObject, which owns its descriptor
// and closes it on destruction, in the table behind Files(), and later calls reach it through
// GetFile. FindFirstFileA stores a finished listing that FindNextFileA steps through. Folder
// removals can run on a background thread, which Files_WaitForRemovals joins.
struct FileObject {
  int fd = -1;
  bool can_read = false;
  bool can_write = false;
  bool folder = false;  // opened for FlushFileBuffers only
  ~FileObject() {
    if (fd >= 0) close(fd);
  }
};

// State of one search. The entries are a snapshot taken by FindFirstFileA, so files created or
// removed afterwards do not alter a search in progress.
struct FindObject {
  std::vector<WIN32_FIND_DATAA> entries;
  // Index of the entry the next FindNextFileA hands out. It starts at 1 because FindFirstFileA has
  // already returned entry 0; a value equal to entries.size() means the search is used up.
  std::size_t next = 0;
};

// The table is a function-local static, so it is built on first use and does not depend on the
// order in which globals are initialised.
HandleTable<FileObject>& Files() {
  static HandleTable<FileObject> table(HandleKind::File);
  return table;
}

HandleTable<FindObject>& Finds() {
  static HandleTable<FindObject> table(HandleKind::FindFile);
  return table;
}

// Closer for handles of kind File. Taking the object out of the table ends its ownership there,
// and ~FileObject then closes the descriptor. An unknown handle gives ERROR_INVALID_HANDLE.
BOOL CloseFile(HANDLE h) {
  if (!Files().Remove(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

// The initialiser is run for its side effect: it registers CloseFile for file handles during
// static initialisation. The bool exists only to give the lambda a place to run.
const bool g_closer_registered = [] {
  Kernel_SetCloser(HandleKind::File, &CloseFile);
  return true;
}();

// Looks a handle up and sets the last error when it is unknown, so callers just return their own
// failure value. The table keeps ownership: the pointer must not be deleted, nor used after the
// handle is closed.
FileObject* GetFile(HANDLE h) {
  FileObject* f = Files().Get(h);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

// An empty host path counts as missing without a system call. Callers rely on this to test
// path.shadow directly, whether or not there is one.
bool StatOf(const std::string& host, struct stat* st) { return !host.empty() && stat(host.c_str(), st) == 0; }

// Optional observer told the name of a changing call; null means nobody listens. It runs on the
// thread that makes the change, which for RemoveHostFolder is the remover's thread.
FilesCallHook g_call_hook = nullptr;

// Every call that changes what is on the disk says so first.
void Changing(const char* call) {
  if (g_call_hook) g_call_hook(call);
}

// O_DIRECTORY makes the open fail if the path is not a folder. can_read and can_write stay false,
// so ReadFile and WriteFile refuse the handle, while the folder flag lets FlushFileBuffers accept
// it.
HANDLE OpenFolder(const std::string& host) {
  const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    Kernel_SetLastErrorFromErrno();
    return INVALID_HANDLE_VALUE;
  }
  auto file = std::make_unique<FileObject>();
  file->fd = fd;
  file->folder = true;
  SetLastError(ERROR_SUCCESS);
  return Files().Add<HANDLE>(std::move(file));
}

// Derives the read-only attribute from the permission bits: a regular file is read-only when
// owner, group and others all lack write permission. Mode 0444 counts, 0644 does not, and a folder
// never does, whatever its mode.
bool IsReadOnlyFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// ERROR_PATH_NOT_FOUND when the folder of host is missing, else
// ERROR_FILE_NOT_FOUND.
DWORD NotFoundError(const std::string& host) {
  // Three cases: "save/a.dat" checks the folder "save"; "/a.dat" has its slash at 0, so the parent
  // must be "/" rather than an empty string; a name without a slash, or an empty host, gives
  // ERROR_FILE_NOT_FOUND without looking at the disk.
  const std::size_t slash = host.find_last_of('/');
  const std::string parent = slash == 0 ? "/" : host.substr(0, slash);
  struct stat st;
  if (slash == std::string::npos || (stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    return ERROR_FILE_NOT_FOUND;
  }
  return ERROR_PATH_NOT_FOUND;
}

// FILETIME counts 100-nanosecond ticks from 1601, a timespec counts from 1970, so the seconds are
// shifted by the 11644473600 between them. For example 1 s and 500 ns gives 116444736000000000 +
// 10000000 + 5 = 116444736010000005. Times before 1601 would be negative and become 0, since the
// result is unsigned.
FILETIME ToFileTime(const timespec& ts) {
  const std::int64_t ticks = (static_cast<std::int64_t>(ts.tv_sec) + 11644473600LL) * 10000000LL + ts.tv_nsec / 100;
  const auto u = static_cast<std::uint64_t>(ticks < 0 ? 0 : ticks);
  return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

// Copies the bytes of from into a new or emptied file to; removes a
// partial copy. Keeps the last-write time. Sets the last error on failure.
bool CopyContents(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    Kernel_SetLastErrorFromErrno();
    return false;
  }
  // O_TRUNC empties an existing target at once, so the caller must already have made sure that
  // from and to are different files; CopyFileA compares device and inode for this.
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    Kernel_SetLastErrorFromErrno();
    close(in);
    return false;
  }
  // Recorded as soon as the file exists, before any bytes are copied. The failure path below takes
  // the record back only if the unlink succeeds.
  Path_NoteAdded(to);
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may accept only part of the buffer. If 65536 bytes were read and 40000 are taken, the
    // next round sends the remaining 25536 from buf + 40000.
    ssize_t done = 0;
    while (done < n) {
      const ssize_t w = write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        // A write that returns 0 does not set errno, so a disk-full error is put there for
        // Kernel_SetLastErrorFromErrno to translate further down.
        if (w == 0) errno = ENOSPC;
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  // The times are set after the last write, because writing would move the modification time
  // again. A failure to set them does not fail the copy.
  if (ok) {
    struct stat st;
    if (fstat(in, &st) == 0) {
      const timespec times[2] = {st.st_atim, st.st_mtim};
      futimens(out, times);
    }
  } else {
    Kernel_SetLastErrorFromErrno();
  }
  close(in);
  // Some file systems report a failed write only at close, so its result counts too. The ok test
  // keeps an earlier read or write error from being replaced by this one.
  if (close(out) != 0 && ok) {
    Kernel_SetLastErrorFromErrno();
    ok = false;
  }
  if (!ok && unlink(to.c_str()) == 0) Path_NoteRemoved(to);
  return ok;
}

// One character of CP932 text (1 or 2 bytes) at i.
std::size_t CharLength(std::string_view s, std::size_t i) {
  // The index must be inside the text. A lead byte that is the last byte counts as one character
  // of length 1, so callers never step past the end or read a missing second byte.
  return (cp932::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// Compares one character from each text, given their lengths in bytes. Single bytes ignore ASCII
// case; two-byte characters must match exactly, because their second byte can fall in the range a
// to z, and folding it would make different characters equal.
bool SameChar(std::string_view a, std::size_t ai, std::size_t an, std::string_view b, std::size_t bi, std::size_t bn) {
  if (an != bn) return false;
  if (an == 1) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return fold(a[ai]) == fold(b[bi]);
  }
  return a[ai] == b[bi] && a[ai + 1] == b[bi + 1];
}

// Matches pattern from p against name from n, where * stands for any run of characters and ? for
// exactly one. Both positions advance by whole CP932 characters, so a second byte is never taken
// for a wildcard. The end of the pattern matches only at the end of the name.
bool WildMatch(std::string_view pattern, std::size_t p, std::string_view name, std::size_t n) {
  while (p < pattern.size()) {
    if (pattern[p] == '*') {
      while (p < pattern.size() && pattern[p] == '*') ++p;
      // A trailing * accepts whatever is left, including nothing.
      if (p == pattern.size()) return true;
      // Tries the rest of the pattern at each later character. With "*.dat" and "a.dat", k = 0
      // fails on 'a' against '.', and k = 1 matches. k may equal name.size(), so that * can
      // swallow the whole name; there the step is a plain 1, which ends the loop without calling
      // CharLength past the end.
      for (std::size_t k = n; k <= name.size(); k += (k < name.size() ? CharLength(name, k) : 1)) {
        if (WildMatch(pattern, p, name, k)) return true;
      }
      return false;
    }
    if (n >= name.size()) return false;
    const std::size_t pl = CharLength(pattern, p);
    const std::size_t nl = CharLength(name, n);
    // A ? takes one whole character, so nl may be 1 or 2 while pl is 1; each position moves by its
    // own length.
    if (!(pl == 1 && pattern[p] == '?') && !SameChar(pattern, p, pl, name, n, nl)) return false;
    p += pl;
    n += nl;
  }
  return n == name.size();
}

// Position just past the last separator of a program path, 0 when none.
std::size_t AfterLastSeparator(std::string_view path) {
  std::size_t after = 0;
  // Steps by whole characters because the second byte of a CP932 character can be 0x5C, the same
  // value as a backslash, and must not split the path. For "save\*.dat" the result is 5, which
  // leaves "*.dat" as the last part.
  for (std::size_t i = 0; i < path.size(); i += CharLength(path, i)) {
    if (path[i] == '\\' || path[i] == '/') after = i + 1;
  }
  return after;
}

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Builds one search result from a name in program encoding and its stat data. The name plus its
// terminator must fit cFileName; FindFirstFileA ensures this by skipping names of MAX_PATH bytes
// or more.
void FillFindData(const std::string& program_name, const struct stat& st, WIN32_FIND_DATAA* d) {
  std::memset(d, 0, sizeof *d);
  d->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (IsReadOnlyFile(st)) d->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  d->ftCreationTime = ToFileTime(st.st_mtim);
  d->ftLastAccessTime = ToFileTime(st.st_atim);
  d->ftLastWriteTime = ToFileTime(st.st_mtim);
  // Folders keep the size 0 left by the memset. A file's size is split into two 32-bit halves:
  // 5368709120 bytes (0x140000000) gives high 1 and low 0x40000000.
  if (!S_ISDIR(st.st_mode)) {
    const auto size = static_cast<std::uint64_t>(st.st_size);
    d->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    d->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  }
  std::memcpy(d->cFileName, program_name.c_str(), program_name.size() + 1);
}

// Accepts a drive letter and colon with at most one separator after it: "C:" and "c:\" pass,
// "C:\save" does not.
bool IsDriveRoot(std::string_view p) {
  if (p.size() < 2 || p[1] != ':') return false;
  if (!((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) return false;
  return p.size() == 2 || (p.size() == 3 && (p[2] == '\\' || p[2] == '/'));
}

// The host folder a free-space query is about.
std::string FreeSpaceFolder(LPCSTR root) {
  // A null path or a bare drive root has no host folder of its own here, so the answer is about
  // the overlay folder, or the current folder when no overlay is set. Other paths are resolved
  // like any read.
  if (!root || IsDriveRoot(root)) {
    const std::string& overlay = Path_OverlayFolder();
    return overlay.empty() ? std::string(".") : overlay;
  }
  return Path_Resolve(root, PathUse::Read).host;
}

bool QueryFreeSpace(LPCSTR root, struct statvfs* vfs) {
  const std::string folder = FreeSpaceFolder(root);
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // A missing folder is reported as ERROR_PATH_NOT_FOUND, which replaces the general translation
  // of errno, since the argument names a folder and not a file.
  if (statvfs(folder.c_str(), vfs) != 0) {
    Kernel_SetLastErrorFromErrno();
    if (errno == ENOENT) SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

}  // namespace
}  // namespace platform

using namespace platform;

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share_mode, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags_and_attributes, HANDLE template_file) {
  (void)share_mode;
  (void)security;
  (void)template_file;
  // The arguments are checked before the path is resolved, so a bad call leaves the disk
  // untouched. Truncating an existing file also demands write access.
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
      (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const bool want_read = (access & GENERIC_READ) != 0;
  const bool want_write = (access & GENERIC_WRITE) != 0;

  ResolvedPath path;
  // A pure read of an existing file may be served from wherever the read lookup finds it.
  // OPEN_ALWAYS may have to create the file, so when nothing is found the name is resolved again
  // as a write, to get a place where creation is meant to happen.
  if (!want_write && (disposition == OPEN_EXISTING || disposition == OPEN_ALWAYS)) {
    path = Path_Resolve(name, PathUse::Read);
    if (!path.exists && disposition == OPEN_ALWAYS) path = Path_Resolve(name, PathUse::Write);
  } else {
    path = Path_Resolve(name, PathUse::Write);
  }

  struct stat st;
  struct stat shadow_st;
  // The host file hides the shadow file, which is looked at only when the host one is missing.
  // target refers to filled-in data only when exists is true, so test exists first.
  const bool host_exists = StatOf(path.host, &st);
  const bool shadow_exists = !host_exists && StatOf(path.shadow, &shadow_st);
  const bool exists = host_exists || shadow_exists;
  const struct stat& target = host_exists ? st : shadow_st;

  // Folders are opened only with FILE_FLAG_BACKUP_SEMANTICS and OPEN_EXISTING; otherwise the open
  // is denied. The requested access is not kept for a folder handle.
  if (exists && S_ISDIR(target.st_mode)) {
    if ((flags_and_attributes & FILE_FLAG_BACKUP_SEMANTICS) && disposition == OPEN_EXISTING) {
      return OpenFolder(host_exists ? path.host : path.shadow);
    }
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (disposition == CREATE_NEW && exists) {
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
  }
  if (!exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING)) {
    SetLastError(NotFoundError(path.host));
    return INVALID_HANDLE_VALUE;
  }
  // Tested explicitly because a process with root privileges could open the file for writing
  // despite its mode bits. st is valid here only because host_exists is checked first.
  if (want_write && host_exists && IsReadOnlyFile(st)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // A game-folder file that is changed in place is first copied into the
  // overlay.
  if (shadow_exists && (disposition == OPEN_EXISTING || disposition == OPEN_ALWAYS)) {
    // Only the two dispositions that keep the old contents need the copy. CREATE_ALWAYS and
    // TRUNCATE_EXISTING drop them anyway, so they go straight to the open and start an empty
    // overlay file.
    if (!CopyContents(path.shadow, path.host)) return INVALID_HANDLE_VALUE;
  }

  if (want_write) Changing("CreateFileA");
  int flags = O_CLOEXEC;
  if (want_read && want_write) {
    flags |= O_RDWR;
  } else if (want_write) {
    flags |= O_WRONLY;
  } else {
    flags |= O_RDONLY;
  }
  switch (disposition) {
    // O_EXCL makes the open itself fail if the file has appeared since the check above, so
    // CREATE_NEW never takes over a file made by somebody else.
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    // O_CREAT is needed although the file is known to exist: it may exist only as the shadow, in
    // which case the host file has to be created, empty, to hide it.
    case TRUNCATE_EXISTING: flags |= O_CREAT | O_TRUNC; break;
    default: break;
  }
  const int fd = open(path.host.c_str(), flags, 0666);
  if (fd < 0) {
    const int e = errno;
    SetLastError(e == ENOENT ? NotFoundError(path.host) : Kernel_ErrorFromErrno(e));
    return INVALID_HANDLE_VALUE;
  }
  // Recorded only for a file that was not at the host path before. This follows the successful
  // open, so a failed create leaves no record.
  if ((flags & O_CREAT) && !host_exists) Path_NoteAdded(path.host);
  struct stat opened;
  // The earlier folder test looked at the path; this one looks at what was really opened, and
  // gives the descriptor back if that is a folder. Until the FileObject takes fd over, each early
  // return has to close it by hand.
  if (fstat(fd, &opened) != 0 || S_ISDIR(opened.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  auto file = std::make_unique<FileObject>();
  file->fd = fd;
  file->can_read = want_read;
  file->can_write = want_write;
  // Success can still leave ERROR_ALREADY_EXISTS: that is how a caller of OPEN_ALWAYS or
  // CREATE_ALWAYS learns that the file was there before. A file found only as the shadow counts as
  // existing too.
  SetLastError((exists && (disposition == OPEN_ALWAYS || disposition == CREATE_ALWAYS)) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
  return Files().Add<HANDLE>(std::move(file));
}

namespace {

// The open file a read goes to, with the count cleared; null (and the
// error set) when it is not a file open for reading or the buffer is
// missing.
FileObject* ReadableFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read_count) {
  // Cleared before the first check, so a caller that ignores the result still sees 0 bytes after a
  // refused read.
  if (read_count) *read_count = 0;
  FileObject* f = GetFile(file);
  if (!f) return nullptr;
  if (!f->can_read) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // A null buffer is accepted when nothing is to be read; the loop in ReadAll then never runs.
  if (to_read > 0 && !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return f;
}

// Reads to_read bytes through read(destination, bytes, done so far) until
// they are all in or the file ends; interrupted calls are made again.
template <typename Read>
BOOL ReadAll(LPVOID buffer, DWORD to_read, LPDWORD read_count, Read read) {
  // Reaching the end of the file is success with a smaller count. Asking for 16 bytes of a 10-byte
  // file gets 10, then 0, and returns TRUE with a count of 10. After an error the count still
  // tells how many bytes had arrived.
  DWORD total = 0;
  while (total < to_read) {
    const ssize_t n = read(static_cast<char*>(buffer) + total, to_read - total, total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Kernel_SetLastErrorFromErrno();
      if (read_count) *read_count = total;
      return FALSE;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (read_count) *read_count = total;
  return TRUE;
}

}  // namespace

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read_count, LPOVERLAPPED overlapped) {
  (void)overlapped;
  FileObject* f = ReadableFile(file, buffer, to_read, read_count);
  if (!f) return FALSE;
  // read moves the descriptor's own position, so successive calls continue where the last one
  // stopped, and the third argument, the bytes done so far, is not needed.
  return ReadAll(buffer, to_read, read_count,
                 [f](char* at, DWORD bytes, DWORD) { return read(f->fd, at, bytes); });
}

BOOL Files_ReadAt(HANDLE file, LPVOID buffer, DWORD to_read, unsigned long long offset, LPDWORD read_count) {
  FileObject* f = ReadableFile(file, buffer, to_read, read_count);
  if (!f) return FALSE;
  // off_t is signed, so a larger offset would turn negative in the cast.
  if (offset > static_cast<unsigned long long>(INT64_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // pread takes an explicit position and leaves the descriptor's own one alone, so this can be
  // mixed with ReadFile and SetFilePointer. Since the position does not advance, done has to be
  // added on every round.
  return ReadAll(buffer, to_read, read_count, [f, offset](char* at, DWORD bytes, DWORD done) {
    return pread(f->fd, at, bytes, static_cast<off_t>(offset + done));
  });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED overlapped) {
  Changing("WriteFile");
  (void)overlapped;
  if (written) *written = 0;
  FileObject* f = GetFile(file);
  if (!f) return FALSE;
  if (!f->can_write) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (to_write > 0 && !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Partial writes are continued until everything is out. On failure the bytes already written
  // stay in the file, and written reports how many there are.
  DWORD total = 0;
  while (total < to_write) {
    const ssize_t n = write(f->fd, static_cast<const char*>(buffer) + total, to_write - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      Kernel_SetLastErrorFromErrno();
      if (written) *written = total;
      return FALSE;
    }
    total += static_cast<DWORD>(n);
  }
  if (written) *written = total;
  return TRUE;
}

// Works out the absolute target from the chosen base and then seeks there, so a refused move
// leaves the position unchanged. The low half of the new position is returned, the high half
// through distance_high.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method) {
  FileObject* f = GetFile(file);
  if (!f) return INVALID_SET_FILE_POINTER;
  std::int64_t move = distance;
  if (distance_high) {
    // With a high half the two parts form one signed 64-bit number, so the low half must be
    // widened without its sign. High -1 and low -10 give -10; sign-extending the low half in other
    // cases, such as high 0 and low 0x80000000, would turn 2 GiB into a negative move.
    move = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distance_high)) << 32) |
                                     static_cast<std::uint32_t>(distance));
  }
  std::int64_t base = 0;
  if (method == FILE_CURRENT) {
    base = lseek(f->fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat st;
    // -1 marks a failed fstat, so that this case shares the errno translation below with a failed
    // lseek.
    base = fstat(f->fd, &st) == 0 ? st.st_size : -1;
  } else if (method != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (base < 0) {
    Kernel_SetLastErrorFromErrno();
    return INVALID_SET_FILE_POINTER;
  }
  const std::int64_t target = base + move;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  // The highest position allowed without a high half is 0xFFFFFFFE, because 0xFFFFFFFF is the
  // value that signals failure.
  if (!distance_high && target > 0xFFFFFFFELL) {
    // The position would not fit the 32-bit result.
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(f->fd, static_cast<off_t>(target), SEEK_SET) < 0) {
    Kernel_SetLastErrorFromErrno();
    return INVALID_SET_FILE_POINTER;
  }
  if (distance_high) *distance_high = static_cast<LONG>(static_cast<std::uint64_t>(target) >> 32);
  const auto low = static_cast<DWORD>(static_cast<std::uint64_t>(target) & 0xFFFFFFFFu);
  // A valid position can have a low half equal to the failure value, for example 0x1FFFFFFFF.
  // Clearing the last error lets the caller tell this from a real failure.
  if (low == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);
  return low;
}

BOOL SetEndOfFile(HANDLE file) {
  Changing("SetEndOfFile");
  FileObject* f = GetFile(file);
  if (!f) return FALSE;
  if (!f->can_write) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The current position becomes the file's new length. A position beyond the end makes the file
  // longer, filled with zero bytes, and the position itself does not move.
  const off_t pos = lseek(f->fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd, pos) != 0) {
    Kernel_SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD size_high) {
  FileObject* f = GetFile(file);
  if (!f) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    Kernel_SetLastErrorFromErrno();
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size_high) *size_high = static_cast<DWORD>(size >> 32);
  const auto low = static_cast<DWORD>(size & 0xFFFFFFFFu);
  // As in SetFilePointer, a low half that happens to equal the failure value is marked as valid by
  // clearing the last error.
  if (low == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
  return low;
}

BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* last_access, FILETIME* last_write) {
  FileObject* f = GetFile(file);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    Kernel_SetLastErrorFromErrno();
    return FALSE;
  }
  // Linux file systems do not all keep a creation time: the last write
  // stands in for it.
  if (creation) *creation = ToFileTime(st.st_mtim);
  if (last_access) *last_access = ToFileTime(st.st_atim);
  if (last_write) *last_write = ToFileTime(st.st_mtim);
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const ResolvedPath path = Path_Resolve(name, PathUse::Read);
  struct stat st;
  if (!StatOf(path.host, &st)) {
    SetLastError(NotFoundError(path.host));
    return INVALID_FILE_ATTRIBUTES;
  }
  // Uses the same rules as FillFindData, so a file shows the same attributes here and in a search;
  // change both together.
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (IsReadOnlyFile(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

BOOL DeleteFileA(LPCSTR name) {
  Changing("DeleteFileA");
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ResolvedPath path = Path_Resolve(name, PathUse::Write);
  struct stat st;
  if (!StatOf(path.host, &st)) {
    struct stat shadow;
    // A file of a read-only game folder cannot be removed.
    SetLastError(StatOf(path.shadow, &shadow) ? ERROR_ACCESS_DENIED : NotFoundError(path.host));
    return FALSE;
  }
  // unlink depends on the permissions of the folder, not of the file, so a read-only file would be
  // deleted without this test.
  if (S_ISDIR(st.st_mode) || IsReadOnlyFile(st)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (unlink(path.host.c_str()) != 0) {
    Kernel_SetLastErrorFromErrno();
    return FALSE;
  }
  Path_NoteRemoved(path.host);
  return TRUE;
}

BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL fail_if_exists) {
  Changing("CopyFileA");
  if (!existing || !*existing || !target || !*target) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ResolvedPath from = Path_Resolve(existing, PathUse::Read);
  struct stat from_st;
  if (!StatOf(from.host, &from_st)) {
    SetLastError(NotFoundError(from.host));
    return FALSE;
  }
  if (S_ISDIR(from_st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const ResolvedPath to = Path_Resolve(target, PathUse::Write);
  struct stat to_st;
  struct stat shadow_st;
  const bool to_exists = StatOf(to.host, &to_st);
  // A copy in the game folder also counts as an existing target, because the program sees it under
  // that name. Without fail_if_exists the new host file simply hides it.
  if (fail_if_exists && (to_exists || StatOf(to.shadow, &shadow_st))) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  if (to_exists) {
    // Same device and inode means both names lead to one file. Opening it with O_TRUNC would empty
    // the source before a byte was read, so the copy is refused.
    if (to_st.st_dev == from_st.st_dev && to_st.st_ino == from_st.st_ino) {
      SetLastError(ERROR_SHARING_VIOLATION);
      return FALSE;
    }
    if (S_ISDIR(to_st.st_mode) || IsReadOnlyFile(to_st)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  return CopyContents(from.host, to.host) ? TRUE : FALSE;
}

BOOL FlushFileBuffers(HANDLE file) {
  Changing("FlushFileBuffers");
  FileObject* f = GetFile(file);
  if (!f) return FALSE;
  // Needs a handle open for writing, or a folder handle from OpenFolder; flushing the latter puts
  // the folder's entries on the disk.
  if (!f->can_write && !f->folder) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (fsync(f->fd) != 0) {
    Kernel_SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL Files_FlushVolume(LPCSTR folder) {
  Changing("Files_FlushVolume");
  if (!folder || !*folder) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ResolvedPath path = Path_Resolve(folder, PathUse::Write);
  const int fd = open(path.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? NotFoundError(path.host) : Kernel_ErrorFromErrno(errno));
    return FALSE;
  }
  // The file system's writes go out together and the disk is flushed once.
  const bool ok = syncfs(fd) == 0;
  // errno is saved before close, which may overwrite it.
  const int e = errno;
  close(fd);
  if (!ok) {
    SetLastError(Kernel_ErrorFromErrno(e));
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace {

// The removals handed to the remover's thread, one after another. The
// thread touches only the host paths it was given (no handles, no path
// lookups), so the program's own file calls go on beside it.
struct Remover {
  std::mutex mutex;
  std::thread thread;
  // Destroying a std::thread that is still joinable ends the process, so program exit waits here
  // for a running removal.
  ~Remover() { Wait(); }
  void Wait() {
    // The lock is held during the join, so other callers of Wait block until the removal is
    // finished too. Code that runs on the remover's thread must not call Wait, as it would wait
    // for itself.
    std::lock_guard<std::mutex> g(mutex);
    if (thread.joinable()) thread.join();
  }
};

Remover& TheRemover() {
  static Remover remover;
  return remover;
}

// Deletes the files directly inside host, then host itself. It does not descend: unlink fails on a
// subfolder, rmdir then fails on the non-empty folder, and both stay. Nothing is reported to the
// caller; only removals that succeeded are recorded.
void RemoveHostFolder(const std::string& host) {
  if (DIR* dir = opendir(host.c_str())) {
    // The names are gathered first and deleted after closedir, because changing a folder while
    // readdir walks it leaves open which entries it still returns.
    std::vector<std::string> names;
    while (const dirent* e = readdir(dir)) {
      const std::string_view name = e->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) {
      Changing("DeleteFileA");
      const std::string file = host + "/" + name;
      if (unlink(file.c_str()) == 0) Path_NoteRemoved(file);
    }
  }
  Changing("RemoveDirectoryA");
  if (rmdir(host.c_str()) == 0) Path_NoteRemoved(host);
}

}  // namespace

void Files_RemoveFolderLater(LPCSTR folder) {
  if (!folder || !*folder) return;
  const ResolvedPath path = Path_Resolve(folder, PathUse::Write);
  if (!path.exists) return;
  Remover& r = TheRemover();
  // The previous removal must be joined first, since assigning to a std::thread that is still
  // joinable ends the process. A second request therefore blocks its caller until the first is
  // done.
  r.Wait();
  std::lock_guard<std::mutex> g(r.mutex);
  // std::thread copies its arguments, so the host path outlives this function's local variable.
  r.thread = std::thread(&RemoveHostFolder, path.host);
}

// Returns at once when no removal was started. Call it before relying on the folder being gone;
// the removal itself may still have failed.
void Files_WaitForRemovals() { TheRemover().Wait(); }

namespace {

// Puts the entries of the folder that holds host on the disk.
bool SyncParentFolder(const std::string& host) {
  const std::size_t slash = host.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
  const int fd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // A new or changed name is part of the folder's data, so the folder has to be synced for a
  // rename to survive a crash; syncing the file would not be enough.
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

}  // namespace

BOOL MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags) {
  Changing("MoveFileExA");
  if (!existing || !*existing || !target || !*target) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ResolvedPath from = Path_Resolve(existing, PathUse::Write);
  struct stat from_st;
  if (!StatOf(from.host, &from_st)) {
    struct stat shadow;
    // An object of a read-only game folder cannot be moved.
    SetLastError(StatOf(from.shadow, &shadow) ? ERROR_ACCESS_DENIED : NotFoundError(from.host));
    return FALSE;
  }
  const ResolvedPath to = Path_Resolve(target, PathUse::Write);
  struct stat to_st;
  // A target that is the same object as the source, by device and inode, is not treated as an
  // obstacle. Otherwise a folder is never replaced, and a file only by another file, with
  // MOVEFILE_REPLACE_EXISTING, and if it is not read-only.
  if (StatOf(to.host, &to_st) && !(to_st.st_dev == from_st.st_dev && to_st.st_ino == from_st.st_ino)) {
    if (S_ISDIR(to_st.st_mode)) {
      SetLastError(S_ISDIR(from_st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (S_ISDIR(from_st.st_mode) || !(flags & MOVEFILE_REPLACE_EXISTING)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (IsReadOnlyFile(to_st)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  if (rename(from.host.c_str(), to.host.c_str()) != 0) {
    SetLastError(errno == ENOENT ? NotFoundError(to.host) : Kernel_ErrorFromErrno(errno));
    return FALSE;
  }
  // Removal is recorded before addition, so that when both names resolve to one host path the last
  // word is that it exists.
  Path_NoteRemoved(from.host);
  Path_NoteAdded(to.host);
  if (flags & MOVEFILE_WRITE_THROUGH) {
    bool ok = SyncParentFolder(to.host);
    // A move within one folder needs a single sync. Across folders both have changed, and putting
    // SyncParentFolder before && ok makes the second sync run even if the first failed.
    if (from.host.substr(0, from.host.find_last_of('/')) != to.host.substr(0, to.host.find_last_of('/'))) {
      ok = SyncParentFolder(from.host) && ok;
    }
    if (!ok) {
      // The rename has already happened at this point: FALSE here means the flush failed, not that
      // the file is still under its old name.
      Kernel_SetLastErrorFromErrno();
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES security) {
  Changing("CreateDirectoryA");
  (void)security;
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ResolvedPath path = Path_Resolve(name, PathUse::Write);
  struct stat st;
  // A folder known only from the game folder blocks creation as well, since the program already
  // sees that name as taken.
  if (path.exists || StatOf(path.shadow, &st)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (mkdir(path.host.c_str(), 0777) != 0) {
    // For mkdir, ENOENT means that a parent is missing, hence the path error rather than the file
    // error.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : Kernel_ErrorFromErrno(errno));
    return FALSE;
  }
  Path_NoteAdded(path.host);
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR name) {
  Changing("RemoveDirectoryA");
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ResolvedPath path = Path_Resolve(name, PathUse::Write);
  struct stat st;
  if (!StatOf(path.host, &st)) {
    struct stat shadow;
    SetLastError(StatOf(path.shadow, &shadow) ? ERROR_ACCESS_DENIED : NotFoundError(path.host));
    return FALSE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  if (rmdir(path.host.c_str()) != 0) {
    Kernel_SetLastErrorFromErrno();
    return FALSE;
  }
  Path_NoteRemoved(path.host);
  return TRUE;
}

BOOL SetCurrentDirectoryA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const ResolvedPath path = Path_Resolve(name, PathUse::Read);
  struct stat st;
  if (!StatOf(path.host, &st)) {
    SetLastError(NotFoundError(path.host));
    return FALSE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  // Changes the working directory of the whole process, so relative host paths in other threads
  // are affected as well.
  if (chdir(path.host.c_str()) != 0) {
    Kernel_SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

// Reads the matching entries of each resolved folder up front, merges and sorts them, and keeps
// the result for FindNextFileA. The first match goes to data. A successful search must be ended
// with FindClose, which frees the listing.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string_view full = pattern;
  const std::size_t cut = AfterLastSeparator(full);
  std::string folder(full.substr(0, cut));
  std::string wild(full.substr(cut));
  if (wild.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // "*.*" has to match names without a dot too, which WildMatch would refuse because it treats the
  // dot as an ordinary character.
  if (wild == "*.*") wild = "*";
  if (folder.empty()) folder.assign(1, '.');
  const std::vector<std::string> folders = Path_ResolveFolders(folder);
  if (folders.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }

  struct Found {
    std::string key;
    WIN32_FIND_DATAA data;
  };
  std::vector<Found> found;
  for (const std::string& host_folder : folders) {
    DIR* dir = opendir(host_folder.c_str());
    // A folder that cannot be opened is skipped; if no other folder supplies a match, the search
    // ends as ERROR_FILE_NOT_FOUND.
    if (!dir) continue;
    while (const dirent* e = readdir(dir)) {
      const std::string host_name = e->d_name;
      const std::string name = Path_ToProgram(host_name);
      // Names without a CP932 spelling cannot be opened by the game.
      if (name.size() >= MAX_PATH || cp932::ToUtf8(name) != host_name) continue;
      if (!WildMatch(wild, 0, name, 0)) continue;
      const std::string key = UpperAscii(name);
      // The overlay copy, listed first, hides the game folder's.
      if (std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.key == key; })) continue;
      struct stat st;
      // stat follows symbolic links, so a link is listed with the data of its target, and one that
      // leads nowhere is left out.
      if (stat((host_folder + "/" + host_name).c_str(), &st) != 0) continue;
      Found f;
      f.key = key;
      FillFindData(name, st, &f.data);
      found.push_back(f);
    }
    closedir(dir);
  }
  if (found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir promises no order, so the list is sorted: "." first, ".." second, then the rest by
  // key.
  auto rank = [](const std::string& key) { return key == "." ? 0 : key == ".." ? 1 : 2; };
  std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
    if (rank(a.key) != rank(b.key)) return rank(a.key) < rank(b.key);
    if (a.key != b.key) return a.key < b.key;
    return std::strcmp(a.data.cFileName, b.data.cFileName) < 0;
  });
  auto search = std::make_unique<FindObject>();
  for (const Found& f : found) search->entries.push_back(f.data);
  *data = search->entries[0];
  search->next = 1;
  return Finds().Add<HANDLE>(std::move(search));
}

BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data) {
  FindObject* s = Finds().Get(search);
  // The handle is judged before the buffer: with both bad, the caller gets ERROR_INVALID_HANDLE.
  if (!s || !data) {
    SetLastError(s ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (s->next >= s->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = s->entries[s->next++];
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  if (!Finds().Remove(search)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (!utc || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The ticks are turned into Unix seconds only to ask localtime_r for the zone offset at that
  // moment, daylight saving included. The offset is then added to the full tick count, so
  // fractions of a second survive. An offset of 3600 s adds 36000000000 ticks.
  const std::uint64_t ticks = (static_cast<std::uint64_t>(utc->dwHighDateTime) << 32) | utc->dwLowDateTime;
  const auto seconds = static_cast<time_t>(static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL);
  tm parts;
  if (!localtime_r(&seconds, &parts)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::int64_t shifted = static_cast<std::int64_t>(ticks) + static_cast<std::int64_t>(parts.tm_gmtoff) * 10000000LL;
  if (shifted < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto out = static_cast<std::uint64_t>(shifted);
  local->dwLowDateTime = static_cast<DWORD>(out & 0xFFFFFFFFu);
  local->dwHighDateTime = static_cast<DWORD>(out >> 32);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out) {
  // Times with the top bit set are refused; this also keeps the tick count within the signed
  // 64-bit range.
  if (!time || !out || (time->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::uint64_t ticks = (static_cast<std::uint64_t>(time->dwHighDateTime) << 32) | time->dwLowDateTime;
  const auto seconds = static_cast<time_t>(static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL);
  tm parts;
  if (!gmtime_r(&seconds, &parts)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // tm counts years from 1900 and months from 0, SYSTEMTIME uses the full year and months from 1.
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  out->wSecond = static_cast<WORD>(parts.tm_sec);
  // The ticks left over after whole seconds are cut down to milliseconds, not rounded: 1234567
  // ticks give 123.
  out->wMilliseconds = static_cast<WORD>((ticks % 10000000ULL) / 10000ULL);
  return TRUE;
}

BOOL GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectors_per_cluster, LPDWORD bytes_per_sector, LPDWORD free_clusters,
                       LPDWORD total_clusters) {
  struct statvfs vfs;
  if (!QueryFreeSpace(root, &vfs)) return FALSE;
  // statvfs counts its blocks in units of f_frsize; f_bsize is only the fallback when that is 0.
  const std::uint64_t block = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  // Describes the disk in 512-byte sectors: a block of 4096 gives 8 sectors per cluster. A block
  // smaller than 512 still gives 1 sector, so block counts are converted: 100 blocks of 256 bytes
  // become 50 clusters.
  const std::uint64_t sectors = std::max<std::uint64_t>(1, block / 512);
  const std::uint64_t cluster = sectors * 512;
  auto clusters = [&](std::uint64_t blocks) {
    // Counts beyond 32 bits are held at 0xFFFFFFFF, so a huge disk looks full-sized instead of
    // wrapping round to a small number.
    return static_cast<DWORD>(std::min<std::uint64_t>(blocks * block / cluster, 0xFFFFFFFFu));
  };
  if (sectors_per_cluster) *sectors_per_cluster = static_cast<DWORD>(sectors);
  if (bytes_per_sector) *bytes_per_sector = 512;
  if (free_clusters) *free_clusters = clusters(vfs.f_bavail);
  if (total_clusters) *total_clusters = clusters(vfs.f_blocks);
  return TRUE;
}

BOOL GetDiskFreeSpaceExA(LPCSTR directory, PULARGE_INTEGER free_to_caller, PULARGE_INTEGER total,
                         PULARGE_INTEGER total_free) {
  struct statvfs vfs;
  if (!QueryFreeSpace(directory, &vfs)) return FALSE;
  const std::uint64_t block = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  // f_bavail leaves out the blocks reserved for privileged users, f_bfree includes them, so the
  // caller's share can be smaller than the total free space.
  if (free_to_caller) free_to_caller->QuadPart = vfs.f_bavail * block;
  if (total) total->QuadPart = vfs.f_blocks * block;
  if (total_free) total_free->QuadPart = vfs.f_bfree * block;
  return TRUE;
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  static const char kFolder[] = "C:\\WINDOWS";
  const UINT length = sizeof kFolder - 1;
  // The return value has two meanings: on success the length without the terminator, 10, and for a
  // null or short buffer the size needed with it, 11. A buffer of exactly 10 is too short.
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, kFolder, sizeof kFolder);
  return length;
}

BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  // The caller must fill in dwOSVersionInfoSize first. A larger structure is accepted, but only
  // the fields of OSVERSIONINFOA are written.
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  return TRUE;
}

// Returns the hook that was set before, so a caller can put it back later; passing null switches
// the notifications off.
FilesCallHook Files_SetCallHook(FilesCallHook hook) {
  const FilesCallHook previous = g_call_hook;
  g_call_hook = hook;
  return previous;
}
