// File layers for the data-file tests: a file system in memory and a layer
// that records every call on the way to another one and fails the calls a
// test picks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "media/path_util.h"

namespace test_save {

// Folders and files in memory. Paths are compared without regard to ASCII
// case, '/' and '\' both separate and doubled separators collapse, as the
// platform does. A file can only be made in an existing folder.
class MemoryLayer : public DataFileLayer {
 public:
  // The bytes a file holds, or null.
  const std::vector<std::uint8_t>* Bytes(const std::string& path) const {
    auto it = files_.find(Key(path));
    return it == files_.end() ? nullptr : &it->second.bytes;
  }
  // Put writes directly: it does not ask whether the parent folder exists and does not count
  // against the space left. The name keeps its letter case for listings, while the key is folded
  // to capitals.
  void Put(const std::string& path, std::vector<std::uint8_t> bytes) {
    File& f = files_[Key(path)];
    f.name = LastName(path);
    f.bytes = std::move(bytes);
    f.time = ++clock_;
  }
  void AddFolder(const std::string& path) {
    std::string k;
    // Each level is added on the way down, so "\GAME\MasterEX" creates "\GAME" as well.
    for (const std::string& part : Split(path)) {
      k += '\\';
      k += Upper(part);
      folders_.insert(k);
    }
  }
  // Every file below a folder (keys relative to it), for comparing states.
  std::map<std::string, std::vector<std::uint8_t>> Tree(const std::string& folder) const {
    std::map<std::string, std::vector<std::uint8_t>> out;
    // The closing separator keeps siblings out: "\GAME\DATA2" as a bare prefix would also match
    // "\GAME\DATA2.NEW\OB.ZRD".
    const std::string prefix = Key(folder) + "\\";
    for (const auto& [k, f] : files_) {
      if (k.compare(0, prefix.size(), prefix) == 0) out[k.substr(prefix.size())] = f.bytes;
    }
    return out;
  }
  bool HasFolder(const std::string& path) const { return folders_.count(Key(path)) != 0; }
  // Writes fail once this many more bytes have been written (disk full).
  void SetSpaceLeft(long long bytes) { space_left_ = bytes; }

  // The two flags are write and create. Only CreateWrite makes or empties a file; OpenWrite needs
  // an existing one and keeps its bytes.
  Handle OpenRead(const std::string& path) override { return Open(path, false, false); }
  Handle CreateWrite(const std::string& path) override { return Open(path, true, true); }
  Handle OpenWrite(const std::string& path) override { return Open(path, true, false); }

  int Read(Handle h, void* buffer, int n) override {
    OpenFile* o = Get(h);
    if (!o || o->write) return Fail(5), -1;
    // A handle keeps the key and not the file, so the file is looked up at each call. Once it is
    // deleted or renamed, reading fails instead of following a dangling pointer.
    auto it = files_.find(o->key);
    if (it == files_.end()) return Fail(6), -1;
    const auto& b = it->second.bytes;
    // Seek may leave the position past the end; the comparison avoids an unsigned underflow and
    // gives a read of 0 bytes.
    const std::size_t left = o->pos < b.size() ? b.size() - o->pos : 0;
    const std::size_t got = std::min<std::size_t>(left, static_cast<std::size_t>(std::max(n, 0)));
    if (got > 0) std::memcpy(buffer, b.data() + o->pos, got);  // an empty file has no data() to copy from
    o->pos += got;
    return static_cast<int>(got);
  }
  bool Write(Handle h, const void* data, int n) override {
    OpenFile* o = Get(h);
    if (!o || !o->write || n < 0) return Fail(5);
    auto it = files_.find(o->key);
    if (it == files_.end()) return Fail(6);
    // A write that does not fit is refused whole, leaving the bytes and the budget as they were.
    // Overwriting old bytes uses up the budget too, and a negative budget means no limit.
    if (space_left_ >= 0 && n > space_left_) return Fail(112);
    if (space_left_ >= 0) space_left_ -= n;
    auto& b = it->second.bytes;
    // Writing past the end extends the file, and resize fills a gap left by Seek with zeros. Bytes
    // after the written range stay.
    if (b.size() < o->pos + static_cast<std::size_t>(n)) b.resize(o->pos + static_cast<std::size_t>(n));
    if (n > 0) std::memcpy(b.data() + o->pos, data, static_cast<std::size_t>(n));
    o->pos += static_cast<std::size_t>(n);
    it->second.time = ++clock_;
    return true;
  }
  bool Seek(Handle h, std::int64_t offset) override {
    OpenFile* o = Get(h);
    if (!o || offset < 0) return Fail(87);
    o->pos = static_cast<std::size_t>(offset);
    return true;
  }
  std::int64_t Size(Handle h) override {
    OpenFile* o = Get(h);
    if (!o) return -1;
    auto it = files_.find(o->key);
    return it == files_.end() ? -1 : static_cast<std::int64_t>(it->second.bytes.size());
  }
  bool Flush(Handle h) override { return Get(h) != nullptr || Fail(6); }
  bool Close(Handle h) override { return open_.erase(Id(h)) == 1 || Fail(6); }

  bool Delete(const std::string& path) override { return files_.erase(Key(path)) == 1 || Fail(2); }

  bool Rename(const std::string& from, const std::string& to, bool) override {
    const std::string f = Key(from);
    const std::string t = Key(to);
    if (!folders_.count(Parent(t))) return Fail(3);
    // A file may replace another file but not a folder; a folder can move only to a name that is
    // free. A save that renames its temporary file over the old one relies on the first rule.
    if (files_.count(f)) {
      if (folders_.count(t)) return Fail(5);
      // Taking the file out and erasing the old key before the new one is stored also keeps a
      // rename that changes only the letter case, where both keys are equal.
      File moved = std::move(files_[f]);  // the bytes move with the name, not copied
      moved.name = LastName(to);
      files_.erase(f);
      files_[t] = std::move(moved);
      return true;
    }
    if (!folders_.count(f)) return Fail(2);
    if (folders_.count(t) || files_.count(t)) return Fail(183);
    MoveTree(f, t);
    return true;
  }
  bool MakeFolder(const std::string& path) override {
    const std::string k = Key(path);
    if (folders_.count(k)) return true;
    // Only the last level is made; the parent has to exist. A folder that is already there counts
    // as success.
    if (files_.count(k) || !folders_.count(Parent(k))) return Fail(3);
    folders_.insert(k);
    return true;
  }
  bool RemoveFolder(const std::string& path) override {
    const std::string k = Key(path);
    if (!folders_.count(k)) return Fail(2);
    const std::string prefix = k + "\\";
    // A folder must be empty: one file or sub-folder at any depth below it refuses the removal, so
    // callers have to delete the contents first.
    for (const auto& [fk, file] : files_) {
      if (fk.compare(0, prefix.size(), prefix) == 0) return Fail(145);
    }
    for (const std::string& d : folders_) {
      if (d.compare(0, prefix.size(), prefix) == 0) return Fail(145);
    }
    folders_.erase(k);
    return true;
  }
  bool SyncFolder(const std::string& path) override { return folders_.count(Key(path)) != 0 || Fail(3); }
  int Kind(const std::string& path) override {
    const std::string k = Key(path);
    return files_.count(k) ? 1 : folders_.count(k) ? 2 : 0;
  }
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override {
    std::vector<std::string> names;
    const std::string k = Key(folder);
    for (const auto& [fk, file] : files_) {
      // Comparing the parent leaves out files in sub-folders. The map is sorted by key, so names
      // come back in the same order on each run, as with C05007 before C12000.
      if (Parent(fk) == k && Match(Upper(pattern), Upper(file.name))) names.push_back(file.name);
    }
    return names;
  }
  bool LastWriteTime(const std::string& path, FILETIME* out) override {
    auto it = files_.find(Key(path));
    if (it == files_.end()) return Fail(2);
    // Ticks of 100 ns from 1601; one day per write from 2000-01-01.
    const std::uint64_t t = 125911584000000000ULL + it->second.time * 864000000000ULL;
    out->dwLowDateTime = static_cast<DWORD>(t & 0xFFFFFFFF);
    out->dwHighDateTime = static_cast<DWORD>(t >> 32);
    return true;
  }
  unsigned long LastError() override { return error_; }

 private:
  struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::uint64_t time = 0;
  };
  struct OpenFile {
    std::string key;
    std::size_t pos = 0;
    bool write = false;
  };

  static std::string Upper(std::string s) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
  }
  static std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
      if (c == '\\' || c == '/') {
        if (!cur.empty()) parts.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
  }
  // "\PART\PART" in capitals, in one pass (the fuzz targets make hundreds
  // of these per input).
  static std::string Key(const std::string& path) {
    std::string k;
    k.reserve(path.size() + 1);
    // Starting as if after a separator gives relative paths a leading "\" too, and a separator is
    // written only when a character follows. "GAME//DATA1/" and "\game\data1" both become
    // "\GAME\DATA1".
    bool at_separator = true;
    for (char c : path) {
      if (c == '\\' || c == '/') {
        at_separator = true;
        continue;
      }
      if (at_separator) k += '\\';
      at_separator = false;
      k += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return k;
  }
  static std::string LastName(const std::string& path) {
    std::size_t end = path.size();
    while (end > 0 && (path[end - 1] == '\\' || path[end - 1] == '/')) --end;
    std::size_t start = end;
    while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/') --start;
    return path.substr(start, end - start);
  }
  // For "\GAME" this yields the empty string, the key of the root, which the folder set holds from
  // the start.
  static std::string Parent(const std::string& key) { return key.substr(0, key.find_last_of('\\')); }
  static bool Match(const std::string& p, const std::string& n, std::size_t i = 0, std::size_t j = 0) {
    if (i == p.size()) return j == n.size();
    // A star either matches nothing more or takes one more character and stays in the pattern.
    // "*.ZRD" tries each start in "OB.ZRD" until the rest fits.
    if (p[i] == '*') return Match(p, n, i + 1, j) || (j < n.size() && Match(p, n, i, j + 1));
    return j < n.size() && (p[i] == '?' || p[i] == n[j]) && Match(p, n, i + 1, j + 1);
  }
  static std::intptr_t Id(Handle h) { return reinterpret_cast<std::intptr_t>(h); }

  // Returning false lets a caller record the code and fail in one expression. A later success does
  // not clear the code.
  bool Fail(unsigned long code) {
    error_ = code;
    return false;
  }
  OpenFile* Get(Handle h) {
    auto it = open_.find(Id(h));
    return it == open_.end() ? nullptr : &it->second;
  }
  Handle Open(const std::string& path, bool write, bool create) {
    const std::string k = Key(path);
    if (folders_.count(k)) return Fail(5), nullptr;
    if (!files_.count(k)) {
      if (!create || !folders_.count(Parent(k))) return Fail(2), nullptr;
      files_[k].name = LastName(path);
    }
    if (create) {
      files_[k].bytes.clear();
      files_[k].time = ++clock_;
    }
    // Counting up before use keeps 0 free, since a null handle means that opening failed. Numbers
    // are not used twice, so a closed handle cannot be taken for a newer one.
    const std::intptr_t id = ++next_handle_;
    open_[id] = OpenFile{k, 0, write};
    return reinterpret_cast<Handle>(id);
  }
  void MoveTree(const std::string& from, const std::string& to) {
    std::map<std::string, File> files;
    for (auto& [k, f] : files_) {
      // Keys of a map cannot be changed in place, so both containers are rebuilt. Moving
      // "\GAME\DATA2.NEW" to "\GAME\DATA2" turns "\GAME\DATA2.NEW\OB.ZRD" into
      // "\GAME\DATA2\OB.ZRD"; the separator in the comparison leaves names that only begin alike
      // in place.
      files[k == from || k.compare(0, from.size() + 1, from + "\\") == 0 ? to + k.substr(from.size()) : k] =
          std::move(f);
    }
    files_ = std::move(files);
    std::set<std::string> folders;
    for (const std::string& d : folders_) {
      folders.insert(d == from || d.compare(0, from.size() + 1, from + "\\") == 0 ? to + d.substr(from.size()) : d);
    }
    folders_ = std::move(folders);
  }

  std::map<std::string, File> files_;
  std::set<std::string> folders_{""};
  std::map<std::intptr_t, OpenFile> open_;
  std::intptr_t next_handle_ = 0;
  std::uint64_t clock_ = 0;
  long long space_left_ = -1;
  unsigned long error_ = 0;
};

// Passes every call to another layer and writes it down as "Op path" (Op:
// OpenRead, CreateWrite, OpenWrite, Write, Flush, Close, Delete, Rename,
// MakeFolder, RemoveFolder, SyncFolder, List); Write, Flush and Close name
// the path the file was opened with. A call for which fail() answers true fails without
// reaching the other layer.
class RecordingLayer : public DataFileLayer {
 public:
  explicit RecordingLayer(DataFileLayer& inner) : inner_(inner) {}

  std::vector<std::string> calls;
  std::function<bool(const std::string& op, const std::string& path)> fail;
  // The system error a failed call leaves (0: the other layer's).
  unsigned long fail_error = 0;

  Handle OpenRead(const std::string& path) override {
    return Note("OpenRead", path) ? Track(inner_.OpenRead(path), path) : nullptr;
  }
  Handle CreateWrite(const std::string& path) override {
    return Note("CreateWrite", path) ? Track(inner_.CreateWrite(path), path) : nullptr;
  }
  Handle OpenWrite(const std::string& path) override {
    return Note("OpenWrite", path) ? Track(inner_.OpenWrite(path), path) : nullptr;
  }
  int Read(Handle f, void* buffer, int n) override { return inner_.Read(f, buffer, n); }
  bool Write(Handle f, const void* data, int n) override {
    return Note("Write", paths_[f]) && inner_.Write(f, data, n);
  }
  bool Seek(Handle f, std::int64_t offset) override { return inner_.Seek(f, offset); }
  std::int64_t Size(Handle f) override { return inner_.Size(f); }
  bool Flush(Handle f) override { return Note("Flush", paths_[f]) && inner_.Flush(f); }
  bool Close(Handle f) override {
    // The path is copied before its entry goes, because the call is noted only after the inner
    // close. A close picked to fail thus still reaches the other layer.
    const std::string path = paths_[f];
    paths_.erase(f);
    const bool closed = inner_.Close(f);  // a refused close still releases the file
    return Note("Close", path) && closed;
  }
  bool Delete(const std::string& path) override { return Note("Delete", path) && inner_.Delete(path); }
  bool Rename(const std::string& from, const std::string& to, bool write_through) override {
    return Note("Rename", from + " -> " + to) && inner_.Rename(from, to, write_through);
  }
  bool MakeFolder(const std::string& path) override { return Note("MakeFolder", path) && inner_.MakeFolder(path); }
  bool RemoveFolder(const std::string& path) override {
    return Note("RemoveFolder", path) && inner_.RemoveFolder(path);
  }
  bool SyncFolder(const std::string& path) override { return Note("SyncFolder", path) && inner_.SyncFolder(path); }
  int Kind(const std::string& path) override { return inner_.Kind(path); }
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override {
    // The answer of Note is ignored: a listing is recorded, but the fail function cannot refuse
    // it.
    Note("List", folder + pattern);
    return inner_.ListFiles(folder, pattern);
  }
  bool LastWriteTime(const std::string& path, FILETIME* out) override { return inner_.LastWriteTime(path, out); }
  // After a refused call with a nonzero fail_error this returns fail_error, also once later calls
  // succeed, until a call is refused with fail_error 0.
  unsigned long LastError() override { return failed_ ? fail_error : inner_.LastError(); }

 private:
  bool Note(const char* op, const std::string& path) {
    // The call is noted before it is judged, so refused calls appear in the list too. An empty
    // fail function refuses nothing.
    calls.push_back(std::string(op) + " " + path);
    const bool failed = fail && fail(op, path);
    if (failed) failed_ = fail_error != 0;
    return !failed;
  }
  Handle Track(Handle h, const std::string& path) {
    if (h) paths_[h] = path;
    return h;
  }

  DataFileLayer& inner_;
  std::map<Handle, std::string> paths_;
  bool failed_ = false;
};

// The game folder "\BENCH\" held in memory for as long as this lives: the
// data files read and write the layer, and the layer before comes back at
// the end.
struct MemoryGameFolder {
  MemoryGameFolder() {
    layer.AddFolder("\\BENCH");
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\BENCH\\");
    previous = DataFiles_SetLayer(&layer);
  }
  // The destructor body runs before the members are destroyed, so the global pointer lets go of
  // the layer while it still exists. Copying is barred because that pointer refers to this one
  // object.
  ~MemoryGameFolder() { DataFiles_SetLayer(previous); }
  MemoryGameFolder(const MemoryGameFolder&) = delete;
  MemoryGameFolder& operator=(const MemoryGameFolder&) = delete;
  MemoryLayer layer;
  DataFileLayer* previous = nullptr;
};

}  // namespace test_save
