// Shared helpers of the media tests: a temporary folder that is the
// current directory, host-side file access, and an archive writer that can
// lay out any directory, sound or damaged.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/le.h"
#include "media/lzss.h"
#include "platform/headless.h"

namespace media_test {

using Bytes = std::vector<std::uint8_t>;

// Each test runs inside its own new directory, so a relative name such as "out.bmp" given to the
// code under test reaches the same file that Host() names by its full path. The current directory
// belongs to the whole process, so tests built on this fixture must not run side by side in one
// process.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Headless_Reset();
    char pattern[] = "/tmp/zrn_media_XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array;
    // afterwards it holds the real folder name.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    // Step out first, so the process is not left standing in a deleted directory.
    std::filesystem::current_path(old_cwd_);
    std::error_code ec;
    // Owner rights are added back because a directory without write permission would keep its
    // entries from being deleted.
    for (auto& e : std::filesystem::recursive_directory_iterator(root_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
  }

  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }

  void WriteHost(const std::string& rel, const Bytes& bytes) const {
    // ofstream creates the file but no missing folders, so the parents are made first.
    std::filesystem::create_directories(std::filesystem::path(Host(rel)).parent_path());
    std::ofstream out(Host(rel), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A file that cannot be opened gives an empty result, just as an empty file does.
  Bytes ReadHost(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string root_;
  std::filesystem::path old_cwd_;
};

inline Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }

// An archive laid out by hand. Member bytes are packed when `packed` is
// set; the entry fields can be overridden to make damaged archives.
struct TFile {
  std::string name;
  Bytes data;
  bool packed = false;
};
struct TFolder {
  std::string name;
  std::vector<TFile> files;
  std::vector<TFolder> folders;
};

// Directory size in bytes, which must agree with what WriteT emits. An unnamed root holding one
// file "a" takes 12 + 16 + 1 = 29.
inline std::uint64_t MeasureT(const TFolder& f) {
  std::uint64_t n = 12 + f.name.size();
  for (const TFile& file : f.files) n += 16 + file.name.size();
  for (const TFolder& sub : f.folders) n += MeasureT(sub);
  return n;
}

inline void WriteT(const TFolder& f, Bytes& dir, Bytes& data, std::uint32_t data_base) {
  // Kept as an index, not a pointer, because the inserts below can move the vector's storage.
  const std::size_t rec = dir.size();
  dir.resize(rec + 12);
  dir[rec] = static_cast<std::uint8_t>(f.name.size());
  dir.insert(dir.end(), f.name.begin(), f.name.end());
  const std::size_t files_start = dir.size();
  for (const TFile& file : f.files) {
    Bytes stored = file.data;
    if (file.packed) {
      stored.assign(2 * file.data.size() + 2, 0);
      stored.resize(Lzss_Encode(static_cast<std::uint32_t>(file.data.size()), file.data.data(), stored.data()));
    }
    std::uint8_t e[16] = {};
    e[0] = static_cast<std::uint8_t>(file.name.size());
    e[1] = file.packed ? 1 : 0;
    PutLe32(e + 4, static_cast<std::uint32_t>(file.data.size()));
    PutLe32(e + 8, static_cast<std::uint32_t>(stored.size()));
    // Offsets count from the start of the archive, hence the base of 8 header bytes plus the
    // directory.
    PutLe32(e + 12, static_cast<std::uint32_t>(data_base + data.size()));
    dir.insert(dir.end(), e, e + 16);
    dir.insert(dir.end(), file.name.begin(), file.name.end());
    data.insert(data.end(), stored.begin(), stored.end());
  }
  const std::size_t folders_start = dir.size();
  for (const TFolder& sub : f.folders) WriteT(sub, dir, data, data_base);
  // Both sizes are known only after the files and the nested folders have been appended.
  PutLe32(dir.data() + rec + 4, static_cast<std::uint32_t>(folders_start - files_start));
  PutLe32(dir.data() + rec + 8, static_cast<std::uint32_t>(dir.size() - folders_start));
}

inline Bytes MakeArchive(const TFolder& root) {
  // Measured before writing, since every file entry already needs the final directory size.
  const auto d = static_cast<std::uint32_t>(MeasureT(root));
  Bytes dir, data;
  WriteT(root, dir, data, 8 + d);
  // Sized once, each part copied into place.
  Bytes out(8 + dir.size() + data.size());
  std::memcpy(out.data(), "FOS1", 4);
  PutLe32(out.data() + 4, d);
  std::copy(dir.begin(), dir.end(), out.begin() + 8);
  std::copy(data.begin(), data.end(), out.begin() + 8 + static_cast<std::ptrdiff_t>(dir.size()));
  return out;
}

}  // namespace media_test
