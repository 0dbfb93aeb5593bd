/*
 * Reads, builds and unpacks archives made of an 8-byte head, a directory of nested folder records
 * and the members' bytes. Opening loads the directory into memory and has CheckFolder prove that
 * its records tile, so the later walks can step from record to record by the stored sizes. Lookups
 * and Fos_ExtractFolder move the shared fos.cursor, and reads move the file pointer, so two
 * threads must not use one archive object at once. Building measures the source tree, reserves
 * room for the directory, writes the members behind it and fills in the directory last.
 */
#include "media/fos.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/buffer.h"
#include "media/file_util.h"
#include "media/le.h"
#include "media/lzss.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "media/sys_util.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"

namespace {

// Byte 0 is the name length, the words at 4 and 8 are the byte sizes of the files area and the
// subfolder area, and the name follows the header.
constexpr std::uint32_t kFolderHeader = 12;
// Byte 0 is the name length, byte 1 the packed flag; the words at 4, 8 and 12 are the unpacked
// size, the stored size and the offset from the start of the archive. The name follows.
constexpr std::uint32_t kFileHeader = 16;

// Checks the folder record at pos, which must lie inside [pos, end): its
// file entries tile its files area and its subfolder records tile its
// subfolder area. On success *size is the record's size.
bool CheckFolder(const std::uint8_t* dir, std::uint64_t pos, std::uint64_t end, int depth, std::uint64_t* size) {
  // The depth limit bounds the recursion, since the nesting comes from the file. Callers keep pos
  // at or below end, so the subtraction cannot wrap.
  if (depth > FOS_MAX_DEPTH || end - pos < kFolderHeader) return false;
  const std::uint8_t* rec = dir + pos;
  const std::uint64_t name_len = rec[0];
  const std::uint64_t files = Le32(rec + 4);
  const std::uint64_t folders = Le32(rec + 8);
  // Summed in 64 bits, because two 32-bit areas could wrap and pass the next test. A 4-byte name
  // with a 21-byte files area and no subfolders gives 12 + 4 + 21 = 37.
  const std::uint64_t total = kFolderHeader + name_len + files + folders;
  if (total > end - pos) return false;
  std::uint64_t p = pos + kFolderHeader + name_len;
  const std::uint64_t files_end = p + files;
  while (p < files_end) {
    if (files_end - p < kFileHeader || files_end - p < kFileHeader + dir[p]) return false;
    p += kFileHeader + dir[p];
  }
  const std::uint64_t folders_end = files_end + folders;
  while (p < folders_end) {
    std::uint64_t sub = 0;
    // Bounded by the parent's subfolder area, not by the whole directory, so a record cannot reach
    // beyond its parent. An accepted record is at least 12 bytes long, so the loop moves on.
    if (!CheckFolder(dir, p, folders_end, depth + 1, &sub)) return false;
    p += sub;
  }
  *size = total;
  return true;
}

// The first backslash of a CP932 text that is not the second byte of a
// double-byte character, or null.
const char* FindBackslash(const char* s) {
  for (; *s; ++s) {
    if (Str_IsLeadByte(static_cast<unsigned char>(*s))) {
      // A lead byte at the very end has no partner; stepping over a pair here would run past the
      // terminator.
      if (!s[1]) return nullptr;
      ++s;
      continue;
    }
    if (*s == '\\') return s;
  }
  return nullptr;
}

// Upper-cased copy of a stored name (at most 255 bytes) into out.
void UpperName(const std::uint8_t* name, std::uint32_t len, char* out) {
  std::memcpy(out, name, len);
  out[len] = 0;
  Str_UpperAscii(out);
}

bool HasPrefix(const char* text, std::size_t text_len, const char* prefix, std::size_t prefix_len) {
  return text_len >= prefix_len && std::memcmp(text, prefix, prefix_len) == 0;
}

using FosReader = FosMember (*)(FosArchive&, std::uint32_t);

// Looks for the member at remaining below the folder record at the cursor
// and hands its file entry to read.
FosMember Fos_FindEntry(FosArchive& fos, const char* remaining, FosReader read) {
  FosMember not_found;
  if (fos.cursor >= fos.directory_size) return not_found;
  const std::uint8_t* rec = fos.directory + fos.cursor;
  const std::uint32_t name_len = rec[0];
  const std::uint32_t files = Le32(rec + 4);
  const std::uint32_t folders = Le32(rec + 8);
  const std::uint32_t start = fos.cursor + kFolderHeader + name_len;
  const std::uint32_t next = start + files + folders;

  char candidate[258];
  UpperName(rec + kFolderHeader, name_len, candidate);
  candidate[name_len] = '\\';
  const std::size_t remaining_len = std::strlen(remaining);
  if (!HasPrefix(remaining, remaining_len, candidate, name_len + 1)) {
    // A miss still moves the cursor past this record, so the caller's loop goes on with the next
    // sibling.
    fos.cursor = next;
    return not_found;
  }
  const char* rest = remaining + name_len + 1;
  if (FindBackslash(rest)) {
    fos.cursor = start + files;
    while (fos.cursor < next) {
      FosMember m = Fos_FindEntry(fos, rest, read);
      if (m.status != FosStatus::NotFound) return m;
    }
  } else {
    const std::size_t rest_len = std::strlen(rest);
    fos.cursor = start;
    while (fos.cursor < start + files) {
      const std::uint32_t entry = fos.cursor;
      const std::uint32_t len = fos.directory[entry];
      char name[256];
      UpperName(fos.directory + entry + kFileHeader, len, name);
      fos.cursor = entry + kFileHeader + len;
      // The stored name need only begin the rest of the path, and the first fit wins. The order of
      // the entries therefore matters; ListedBefore provides it when an archive is built.
      if (HasPrefix(rest, rest_len, name, len)) return read(fos, entry);
    }
  }
  fos.cursor = next;
  return not_found;
}

}  // namespace

namespace {

// Whether a file entry's header could be read: a known flag, sizes the
// reader accepts and stored bytes inside the data area of the file.
bool EntryReadable(const FosArchive& fos, const std::uint8_t* e) {
  const std::uint32_t flag = e[1];
  const std::uint32_t unpacked = Le32(e + 4);
  const std::uint32_t stored = Le32(e + 8);
  const std::uint32_t offset = Le32(e + 12);
  if (flag > 1 || unpacked > FOS_MAX_MEMBER_SIZE) return false;
  // A packed member may claim at most nine times its stored size: 100 stored bytes allow 900
  // unpacked ones. The 64-bit factor keeps the product from wrapping.
  if (flag && unpacked > 9ull * stored) return false;
  const std::uint64_t need = flag ? stored : unpacked;
  // Data begins after the head and the directory, so with a 37-byte directory the lowest offset is
  // 45. This is stricter than Fos_ReadStoredEntry, which checks only the end.
  return offset >= 8ull + fos.directory_size && offset + need <= fos.file_size;
}

// The entries of the (already checked) folder record at pos and of its
// subfolders; *size is the record's size.
bool FolderReadable(const FosArchive& fos, std::uint32_t pos, std::uint32_t* size) {
  const std::uint8_t* rec = fos.directory + pos;
  const std::uint32_t name_len = rec[0];
  const std::uint32_t files = Le32(rec + 4);
  const std::uint32_t folders = Le32(rec + 8);
  std::uint32_t p = pos + kFolderHeader + name_len;
  const std::uint32_t files_end = p + files;
  for (; p < files_end; p += kFileHeader + fos.directory[p]) {
    if (!EntryReadable(fos, fos.directory + p)) return false;
  }
  const std::uint32_t folders_end = files_end + folders;
  while (p < folders_end) {
    std::uint32_t sub = 0;
    if (!FolderReadable(fos, p, &sub)) return false;
    p += sub;
  }
  *size = kFolderHeader + name_len + files + folders;
  return true;
}

}  // namespace

// Looks at entry headers only; no member is read or unpacked. An empty directory passes, a
// directory that was not loaded does not.
bool Fos_CheckMembers(const FosArchive& fos) {
  if (!fos.directory) return false;
  std::uint32_t size = 0;
  return fos.directory_size == 0 || FolderReadable(fos, 0, &size);
}

FosArchive::~FosArchive() { Fos_Close(*this); }

namespace {

// pos is shared with the caller: a call leaves it just past its own record, which is what drives
// the loop over the subfolders. visit must not close or reopen the archive, since the walk goes on
// in fos.directory.
void ReadFolderMembers(FosArchive& fos, std::uint32_t& pos, const std::string& parent,
                       const std::function<void(const FosWalkEntry&)>& visit) {
  const std::uint8_t* rec = fos.directory + pos;
  const std::uint32_t name_len = rec[0];
  const std::uint32_t files = Le32(rec + 4);
  const std::uint32_t folders = Le32(rec + 8);
  const std::string here = parent + std::string(reinterpret_cast<const char*>(rec + 12), name_len) + "\\";
  const std::uint32_t start = pos + 12 + name_len;
  for (pos = start; pos < start + files; pos += 16 + fos.directory[pos]) {
    const std::uint8_t* e = fos.directory + pos;
    const FosMember m = Fos_ReadEntry(fos, pos);
    // A failed read is reported through the status and the walk goes on. The data is freed right
    // after the call, so a visitor that wants it later has to copy it.
    visit({here + std::string(reinterpret_cast<const char*>(e + 16), e[0]), e, m.status, m.data, m.size});
    Mem_Free(m.data);
  }
  while (pos < start + files + folders) ReadFolderMembers(fos, pos, here, visit);
}

}  // namespace

void Fos_ReadEveryMember(FosArchive& fos, const std::function<void(const FosWalkEntry&)>& visit) {
  if (!fos.directory || fos.directory_size == 0) return;
  std::uint32_t pos = 0;
  ReadFolderMembers(fos, pos, "", visit);
}

int Fos_Open(FosArchive& fos, const char* path) {
  Fos_Close(fos);
  if (File_Open(fos.file, path, FILE_MODE_READ) != 0) return -1;
  if (Fos_ReadDirectory(fos) != 0) {
    File_Close(fos.file);
    return -1;
  }
  return 0;
}

int Fos_ReadDirectory(FosArchive& fos) {
  if (!fos.file.handle) return -1;
  Mem_Free(fos.directory);
  fos.directory = nullptr;
  fos.directory_size = 0;
  fos.cursor = 0;
  if (File_Seek(fos.file, 0, FILE_BEGIN) != 0) return -1;
  std::uint8_t head[8];
  if (File_ReadBlock(fos.file.handle, head, sizeof head) != 0) return -1;
  if (std::memcmp(head, "FOS1", 4) != 0) {
    Dbg_Box("%s", Sj("ファイル形式が違います！"));
    return -1;
  }
  const std::uint32_t size = Le32(head + 4);
  const std::uint32_t file_size = File_GetSize(fos.file);
  // The order of the tests matters: below 8 bytes the subtraction would wrap. A 100-byte file can
  // hold a directory of at most 92 bytes.
  if (file_size < sizeof head || size > file_size - sizeof head) return -1;
  auto* dir = static_cast<std::uint8_t*>(Mem_Alloc(size));
  if (!dir) return -1;
  std::uint64_t root = 0;
  // An empty directory skips the check, because even an empty folder record needs 12 bytes and
  // would be refused.
  if (File_ReadBlock(fos.file.handle, dir, size) != 0 || (size > 0 && !CheckFolder(dir, 0, size, 1, &root))) {
    Mem_Free(dir);
    return -1;
  }
  fos.directory = dir;
  fos.directory_size = size;
  fos.file_size = file_size;
  return 0;
}

void Fos_Close(FosArchive& fos) {
  Mem_Free(fos.directory);
  fos.directory = nullptr;
  fos.directory_size = 0;
  fos.cursor = 0;
  fos.file_size = 0;
  File_Close(fos.file);
}

namespace {

// Upper-cases a copy of the path and starts the search at the root record, so the path has to
// begin with the root folder's name. Without a directory the result is ReadError, while an
// overlong path is reported like a missing member.
FosMember ExtractWith(FosArchive& fos, const char* path, FosReader read) {
  fos.cursor = 0;
  if (!fos.directory) return FosMember{FosStatus::ReadError, nullptr, 0};
  // A longer path could only be cut short and then match another member.
  if (std::strlen(path) >= 260) return FosMember{};
  char work[260];
  std::snprintf(work, sizeof work, "%s", path);
  Str_UpperAscii(work);
  return Fos_FindEntry(fos, work, read);
}

}  // namespace

FosMember Fos_Extract(FosArchive& fos, const char* path) { return ExtractWith(fos, path, &Fos_ReadEntry); }

bool Fos_Contains(FosArchive& fos, const char* path) {
  // The lookup of Fos_Extract with a reader that reads nothing.
  const FosReader found = [](FosArchive&, std::uint32_t) { return FosMember{FosStatus::Ok, nullptr, 0}; };
  return ExtractWith(fos, path, found).status == FosStatus::Ok;
}

bool Fos_Locate(FosArchive& fos, const char* path, std::uint32_t* entry) {
  // The lookup of Fos_Extract with a reader that reads nothing and passes
  // on where the entry is.
  const FosReader where = [](FosArchive&, std::uint32_t e) { return FosMember{FosStatus::Ok, nullptr, e}; };
  const FosMember m = ExtractWith(fos, path, where);
  if (m.status != FosStatus::Ok) return false;
  *entry = m.size;
  return true;
}

FosMember Fos_ExtractStored(FosArchive& fos, const char* path) {
  return ExtractWith(fos, path, &Fos_ReadStoredEntry);
}

// entry must be the offset of a file entry in the checked directory; it is not tested here. On
// success the allocated data passes to the caller, still packed if the entry says so.
FosMember Fos_ReadStoredEntry(FosArchive& fos, std::uint32_t entry) {
  FosMember failed{FosStatus::ReadError, nullptr, 0};
  const std::uint8_t* e = fos.directory + entry;
  const std::uint32_t flag = e[1];
  const std::uint32_t unpacked = Le32(e + 4);
  const std::uint32_t stored = Le32(e + 8);
  const std::uint32_t offset = Le32(e + 12);
  if (flag > 1 || unpacked > FOS_MAX_MEMBER_SIZE) return failed;
  if (flag && unpacked > 9ull * stored) return failed;
  const std::uint32_t need = flag ? stored : unpacked;
  if (static_cast<std::uint64_t>(offset) + need > fos.file_size) return failed;
  if (File_Seek(fos.file, static_cast<std::int32_t>(offset), FILE_BEGIN) != offset) return failed;
  auto* data = static_cast<std::uint8_t*>(Mem_Alloc(need));
  if (!data) return failed;
  if (File_ReadBlock(fos.file.handle, data, need) != 0) {
    Mem_Free(data);
    return failed;
  }
  return FosMember{FosStatus::Ok, data, need, flag != 0, unpacked};
}

FosMember Fos_ReadEntry(FosArchive& fos, std::uint32_t entry) {
  FosMember m = Fos_ReadStoredEntry(fos, entry);
  if (m.status != FosStatus::Ok || !m.packed) return m;
  auto* data = static_cast<std::uint8_t*>(Mem_Alloc(m.unpacked));
  // The decoder must fill exactly the promised size; a different result or a failed allocation
  // becomes ReadError.
  const bool ok = data && Lzss_Decode(m.size, m.data, data, m.unpacked) == static_cast<std::int32_t>(m.unpacked);
  Mem_Free(m.data);
  if (!ok) {
    Mem_Free(data);
    return FosMember{FosStatus::ReadError, nullptr, 0};
  }
  return FosMember{FosStatus::Ok, data, m.unpacked, false, m.unpacked};
}

// ---- Building -----------------------------------------------------------

namespace {

struct Listed {
  std::string name;
  std::string key;  // upper-cased name
  bool folder;
};

// Upper-cased names compared bytewise; where one name begins the other,
// the longer comes first. Same upper-cased names fall back to the bytes.
bool ListedBefore(const Listed& a, const Listed& b) {
  const std::size_t n = std::min(a.key.size(), b.key.size());
  const int c = std::memcmp(a.key.data(), b.key.data(), n);
  if (c != 0) return c < 0;
  // For DATA and DATA1 the first four bytes agree, so DATA1 goes first. Fos_FindEntry takes the
  // first stored name that begins the request; with DATA in front, a request for DATA1 would
  // return DATA.
  if (a.key.size() != b.key.size()) return a.key.size() > b.key.size();
  return a.name < b.name;
}

// The folder's entries (without names starting with '.'), sorted.
std::vector<Listed> ListFolder(const std::string& folder) {
  std::vector<Listed> out;
  FileFinder ff;
  if (Finder_First(ff, folder.c_str(), "*") != 0) return out;
  do {
    const char* name = Finder_Name(ff);
    // Needed although Finder_First skips such names: it can end on one when nothing else exists,
    // and Finder_Next does not skip them.
    if (name[0] == '.') continue;
    Listed l{name, name, Finder_IsFolder(ff) != 0};
    Str_UpperAscii(l.key.data());
    out.push_back(std::move(l));
  } while (Finder_Next(ff));
  std::sort(out.begin(), out.end(), ListedBefore);
  return out;
}

// Has to count the bytes AddFolder will place. Folder DATA with the one file A.TXT gives 12 + 4 +
// 16 + 5 = 37. Too deep a folder counts as its bare record; AddFolder then refuses it and the
// build fails.
std::uint64_t Measure(const std::string& folder, const std::string& name, int depth) {
  std::uint64_t size = kFolderHeader + name.size();
  if (depth > FOS_MAX_DEPTH) return size;
  for (const Listed& l : ListFolder(folder)) {
    size += l.folder ? Measure(folder + l.name + "\\", l.name, depth + 1) : kFileHeader + l.name.size();
  }
  return size;
}

bool IsSeparator(const std::string& s, std::size_t i) {
  if (s[i] == '/') return true;
  if (s[i] != '\\') return false;
  // A backslash that is the second byte of a double-byte character is not one.
  std::size_t k = 0;
  while (k < i) k += Str_IsLeadByte(static_cast<unsigned char>(s[k])) ? 2 : 1;
  // For the bytes 0x83 0x5C and i = 1, k steps from 0 to 2 and misses i, so the backslash belongs
  // to the character.
  return k == i;
}

// The last component of a folder path that ends with a separator.
std::string RootName(const std::string& source) {
  std::size_t end = source.size();
  if (end > 0 && IsSeparator(source, end - 1)) --end;
  std::size_t begin = end;
  while (begin > 0 && !IsSeparator(source, begin - 1)) --begin;
  return source.substr(begin, end - begin);
}

// One member on its way into the archive: read on the writing thread,
// packed on any thread, written in directory order.
struct Member {
  std::string path;
  std::size_t index = 0;    // its place in directory order
  std::uint64_t entry = 0;  // offset of its file entry in the directory
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> packed;
  std::uint32_t packed_size = 0;
  bool wav = false;
  bool packed_ok = true;
};

// Packs the member's bytes unless it is a WAV file or empty.
void PackMember(Member& m) {
  if (m.wav || m.bytes.empty()) return;
  const auto size = static_cast<std::uint32_t>(m.bytes.size());
  // Lzss_Encode is given no output size, so the buffer has to hold the worst case.
  m.packed.assign(static_cast<std::size_t>(Lzss_MaxPacked(size)), 0);
  m.packed_size = Lzss_Encode(size, m.bytes.data(), m.packed.data());
  m.packed_ok = m.packed_size != 0;
}

// Members waiting to be packed and members packed, shared between the
// writing thread and the packing threads.
struct PackQueue {
  // Guards waiting, done and closing. The member's own bytes are not under it: they belong to the
  // packing thread from the pop until done is set.
  std::mutex lock;
  std::condition_variable wake;  // a member queued, a member packed or the end
  std::deque<Member*> waiting;
  std::vector<char> done;
  bool closing = false;

  void Work() {
    for (;;) {
      Member* m;
      {
        std::unique_lock<std::mutex> hold(lock);
        wake.wait(hold, [&] { return closing || !waiting.empty(); });
        if (closing) return;
        m = waiting.front();
        waiting.pop_front();
      }
      PackMember(*m);
      {
        std::lock_guard<std::mutex> hold(lock);
        done[m->index] = 1;
      }
      // One condition serves both directions, so waking a single thread might reach another
      // packing thread and leave the writer asleep.
      wake.notify_all();
    }
  }
};

// dir has its final size from the start; dir_pos is the next free byte in it and data_pos the next
// free byte in the archive. AddFolder must have filled members before WriteMembers runs, because
// the queue holds pointers into that vector.
struct Builder {
  FileHandle out;
  std::vector<std::uint8_t> dir;
  std::uint64_t dir_pos = 0;
  std::uint64_t data_pos = 0;
  std::vector<Member> members;  // in directory order

  bool Reserve(std::uint64_t n) { return dir_pos + n <= dir.size(); }

  static bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    FileHandle in;
    if (File_Open(in, path.c_str(), FILE_MODE_READ) != 0) return false;
    const std::uint32_t size = File_GetSize(in);
    if (size == 0xFFFFFFFFu || size > FOS_MAX_MEMBER_SIZE) return false;
    bytes.resize(size);
    return size == 0 || File_ReadBlock(in.handle, bytes.data(), size) == 0;
  }

  // Places the member's file entry; its sizes and offset are filled in
  // when its bytes are written.
  bool AddFile(const std::string& folder, const std::string& name) {
    if (name.size() > 255 || !Reserve(kFileHeader + name.size())) return false;
    Member m;
    m.path = folder + name;
    m.index = members.size();
    m.entry = dir_pos;
    char ext[256];
    Path_GetExtension(name.c_str(), ext, sizeof ext);
    Str_UpperAscii(ext);
    m.wav = std::strcmp(ext, "WAV") == 0;
    members.push_back(std::move(m));
    std::uint8_t* e = dir.data() + dir_pos;
    std::memset(e, 0, kFileHeader);
    e[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(e + kFileHeader, name.data(), name.size());
    dir_pos += kFileHeader + name.size();
    return true;
  }

  // Lays out one record in the order the readers expect: header and name, the file entries, then
  // the subfolder records. The header is filled in last because the area sizes are known only
  // then.
  bool AddFolder(const std::string& folder, const std::string& name, int depth) {
    if (depth > FOS_MAX_DEPTH || name.size() > 255 || !Reserve(kFolderHeader + name.size())) return false;
    const std::uint64_t record = dir_pos;
    dir_pos += kFolderHeader + name.size();
    const std::vector<Listed> entries = ListFolder(folder);
    for (const Listed& l : entries)
      if (!l.folder && !AddFile(folder, l.name)) return false;
    // For DATA with A.TXT the position has moved from 0 to 37, and 37 - 0 - 12 - 4 leaves 21, the
    // size of one entry.
    const std::uint64_t files = dir_pos - record - kFolderHeader - name.size();
    for (const Listed& l : entries)
      if (l.folder && !AddFolder(folder + l.name + "\\", l.name, depth + 1)) return false;
    const std::uint64_t folders = dir_pos - record - kFolderHeader - name.size() - files;
    std::uint8_t* r = dir.data() + record;
    std::memset(r, 0, kFolderHeader);
    r[0] = static_cast<std::uint8_t>(name.size());
    PutLe32(r + 4, static_cast<std::uint32_t>(files));
    PutLe32(r + 8, static_cast<std::uint32_t>(folders));
    std::memcpy(r + kFolderHeader, name.data(), name.size());
    return true;
  }

  // Writes the packed (or, where packing does not make it smaller, the
  // plain) bytes of a member and fills in its file entry; frees its bytes.
  bool WriteMember(Member& m) {
    if (!m.packed_ok) return false;
    const auto size = static_cast<std::uint32_t>(m.bytes.size());
    const bool use_packed = m.packed_size > 0 && m.packed_size < size;
    const std::uint8_t* stored = use_packed ? m.packed.data() : m.bytes.data();
    const std::uint32_t stored_size = use_packed ? m.packed_size : size;
    if (data_pos + stored_size > 0xFFFFFFFFull) return false;
    if (stored_size && File_WriteBlock(out.handle, stored, stored_size) != 0) return false;
    std::uint8_t* e = dir.data() + m.entry;
    e[1] = use_packed ? 1 : 0;
    PutLe32(e + 4, size);
    PutLe32(e + 8, stored_size);
    PutLe32(e + 12, static_cast<std::uint32_t>(data_pos));
    data_pos += stored_size;
    // Swapping with an empty vector gives the memory back, which clear would not do; this keeps
    // memory use bounded by the read-ahead.
    std::vector<std::uint8_t>().swap(m.bytes);
    std::vector<std::uint8_t>().swap(m.packed);
    return true;
  }

  // Reads, packs and writes every member in directory order. Files are
  // read and written on this thread only; with jobs above 1 that many
  // threads pack the members, at most a few per thread read ahead.
  bool WriteMembers(int jobs) {
    const std::size_t n = members.size();
    // No more threads than members; a jobs value of zero or below counts as one. Without members
    // the simple loop runs zero times and succeeds.
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), n);
    if (threads <= 1) {
      for (Member& m : members) {
        if (!ReadWhole(m.path, m.bytes)) return false;
        PackMember(m);
        if (!WriteMember(m)) return false;
      }
      return true;
    }
    PackQueue q;
    q.done.assign(n, 0);
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t) pool.emplace_back([&q] { q.Work(); });
    // With 4 threads, 16 members may be in memory: while member 0 is awaited, 0 to 15 have been
    // read.
    const std::size_t ahead = threads * 4;
    bool ok = true;
    std::size_t read = 0;
    for (std::size_t i = 0; ok && i < n; ++i) {
      for (; ok && read < n && read < i + ahead; ++read) {
        ok = ReadWhole(members[read].path, members[read].bytes);
        if (!ok) break;
        {
          std::lock_guard<std::mutex> hold(q.lock);
          q.waiting.push_back(&members[read]);
        }
        q.wake.notify_all();
      }
      if (!ok) break;
      {
        std::unique_lock<std::mutex> hold(q.lock);
        // Member i was queued above, as read is already past i, so the wait ends once a thread has
        // packed it. Later members may finish first; they stay in memory until their turn.
        q.wake.wait(hold, [&] { return q.done[i] != 0; });
      }
      ok = WriteMember(members[i]);
    }
    {
      // Setting it under the lock keeps a thread from missing it between its test and its sleep.
      std::lock_guard<std::mutex> hold(q.lock);
      q.closing = true;
    }
    q.wake.notify_all();
    // Also reached after a failure: the threads use q, and destroying a std::thread that is still
    // joinable ends the program.
    for (std::thread& t : pool) t.join();
    return ok;
  }
};

bool IsFolder(const char* path) {
  const DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::uint32_t Fos_MeasureFolder(const char* source, const char* name) {
  const std::uint64_t size = Measure(source, name, 1);
  // 0 stands for too large; a measured folder takes at least 12 bytes, so the value is free for
  // this.
  return size > 0xFFFFFFFFull ? 0 : static_cast<std::uint32_t>(size);
}

// source must end with a separator, since names are appended to it directly. Returns the archive's
// size in bytes, or 0 on failure, when a file already begun stays in place.
std::uint32_t Fos_Build(const char* source, const char* archive, int jobs) {
  const std::string src = source;
  if (!IsFolder(src.c_str())) return 0;
  const std::string root = RootName(src);
  const std::uint32_t dir_size = Fos_MeasureFolder(source, root.c_str());
  if (dir_size == 0) return 0;

  Builder b;
  b.dir.assign(dir_size, 0);
  if (File_Open(b.out, archive, FILE_MODE_CREATE) != 0) return 0;
  std::uint8_t head[8];
  std::memcpy(head, "FOS1", 4);
  PutLe32(head + 4, dir_size);
  // The directory is written last; its place is held by zeros meanwhile.
  if (File_WriteBlock(b.out.handle, head, 8) != 0 || File_WriteBlock(b.out.handle, b.dir.data(), dir_size) != 0)
    return 0;
  b.data_pos = 8ull + dir_size;
  // The data offsets are built on the measured size, so a source tree that changed meanwhile and
  // no longer fills dir exactly fails the build.
  if (!b.AddFolder(src, root, 1) || b.dir_pos != dir_size || !b.WriteMembers(jobs)) return 0;
  if (File_Seek(b.out, 8, FILE_BEGIN) != 8 || File_WriteBlock(b.out.handle, b.dir.data(), dir_size) != 0) return 0;
  return static_cast<std::uint32_t>(b.data_pos);
}

// ---- Unpacking ----------------------------------------------------------

namespace {

// A stored name that names one entry inside its folder and nothing else.
bool SafeName(const std::uint8_t* name, std::uint32_t len) {
  if (len == 0) return false;
  if ((len == 1 && name[0] == '.') || (len == 2 && name[0] == '.' && name[1] == '.')) return false;
  for (std::uint32_t i = 0; i < len; ++i) {
    const std::uint8_t c = name[i];
    if (Str_IsLeadByte(c)) {
      if (i + 1 >= len || name[i + 1] == 0) return false;  // a lead byte would swallow the separator
      // The second byte may equal a backslash without being a separator, so it is skipped.
      ++i;
      continue;
    }
    if (c == 0 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

bool MakeFolder(const std::string& path_with_separator) {
  std::string path = path_with_separator;
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  // A failed creation is accepted when the folder is already there.
  return Fs_CreateDirectory(path.c_str()) == 0 || IsFolder(path.c_str());
}

// Expects the cursor on a folder record and leaves it just past that record on success. Names are
// checked before they become paths. What was written before a failure stays on disk.
bool Fos_ExtractFolder(FosArchive& fos, const std::string& parent) {
  const std::uint8_t* rec = fos.directory + fos.cursor;
  const std::uint32_t name_len = rec[0];
  const std::uint32_t files = Le32(rec + 4);
  const std::uint32_t folders = Le32(rec + 8);
  if (!SafeName(rec + kFolderHeader, name_len)) return false;
  const std::string here =
      parent + std::string(reinterpret_cast<const char*>(rec + kFolderHeader), name_len) + "\\";
  if (!MakeFolder(here)) return false;
  const std::uint32_t start = fos.cursor + kFolderHeader + name_len;
  fos.cursor = start;
  while (fos.cursor < start + files) {
    const std::uint32_t entry = fos.cursor;
    const std::uint32_t len = fos.directory[entry];
    const std::uint8_t* name = fos.directory + entry + kFileHeader;
    if (!SafeName(name, len)) return false;
    fos.cursor = entry + kFileHeader + len;
    FosMember m = Fos_ReadEntry(fos, entry);
    if (m.status != FosStatus::Ok) return false;
    FileHandle out;
    const std::string path = here + std::string(reinterpret_cast<const char*>(name), len);
    const bool ok = File_Open(out, path.c_str(), FILE_MODE_CREATE) == 0 &&
                    (m.size == 0 || File_WriteBlock(out.handle, m.data, m.size) == 0);
    Mem_Free(m.data);
    if (!ok) return false;
  }
  if (fos.cursor != start + files) return false;
  std::uint64_t sum = 0;
  while (fos.cursor < start + files + folders) {
    const std::uint32_t before = fos.cursor;
    if (!Fos_ExtractFolder(fos, here)) return false;
    sum += fos.cursor - before;
  }
  // The records must add up to exactly the subfolder area, or the caller would go on from a wrong
  // position.
  return sum == folders;
}

}  // namespace

int Fos_ExtractAll(const char* archive, const char* dest) {
  FosArchive fos;
  if (Fos_Open(fos, archive) != 0) return -1;
  const std::string root = dest;
  if (!MakeFolder(root)) return -1;
  fos.cursor = 0;
  if (fos.directory_size == 0) return 0;
  return Fos_ExtractFolder(fos, root) ? 0 : -1;
}
