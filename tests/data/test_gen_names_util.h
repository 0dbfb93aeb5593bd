// A throw-away game folder with name master files for the generation tests.
// Family row r is "F%04d" read "R%04d" with id r + (5 << 11); boy row r is
// "B%04d" with id r; girl row r is "G%04d".
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/names.h"
#include "media/path_util.h"

namespace gentest {

class NameFolder {
 public:
  NameFolder() {
    char pattern[] = "/tmp/zrn_gen_XXXXXX";
    const char* made = mkdtemp(pattern);
    root_ = made ? made : "/tmp";
    std::memcpy(saved_, GameDirectory, sizeof saved_);
    UseFolder(root_);
  }
  ~NameFolder() {
    std::memcpy(GameDirectory, saved_, sizeof saved_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  NameFolder(const NameFolder&) = delete;
  NameFolder& operator=(const NameFolder&) = delete;

  // Points the game folder at `folder` (a folder holding "MasterEX").
  static void UseFolder(const std::string& folder) {
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", folder.c_str());
  }

  void Write(int families, int boys, int girls) {
    family_.assign(static_cast<std::size_t>(families) * kFamilyNameRowSize, 0);
    for (int r = 0; r < families; ++r) {
      uint8_t* row = family_.data() + static_cast<std::size_t>(r) * kFamilyNameRowSize;
      const uint32_t id = static_cast<uint32_t>(r) + (5u << 11);
      std::memcpy(row, &id, 4);
      Text(row + 4, 'F', r);
      Text(row + 12, 'R', r);
    }
    boys_.assign(static_cast<std::size_t>(boys) * kBoyNameRowSize, 0);
    for (int r = 0; r < boys; ++r) {
      uint8_t* row = boys_.data() + static_cast<std::size_t>(r) * kBoyNameRowSize;
      const uint16_t id = static_cast<uint16_t>(r);
      std::memcpy(row, &id, 2);
      Text(row + 2, 'B', r);
    }
    girls_.assign(static_cast<std::size_t>(girls) * kGirlNameRowSize, 0);
    for (int r = 0; r < girls; ++r) {
      uint8_t* row = girls_.data() + static_cast<std::size_t>(r) * kGirlNameRowSize;
      row[0] = static_cast<uint8_t>(r);
      Text(row + 1, 'G', r);
    }
    Flush();
  }
  void WriteFull() { Write(2002, 1024, 256); }

  // Replaces a family row's name and reading (each copied without a
  // terminator when it fills its field).
  void SetFamily(int row, const char* name, const char* reading) {
    uint8_t* p = family_.data() + static_cast<std::size_t>(row) * kFamilyNameRowSize;
    std::memset(p + 4, 0, 22);
    std::memcpy(p + 4, name, std::min<std::size_t>(std::strlen(name), 8));
    std::memcpy(p + 12, reading, std::min<std::size_t>(std::strlen(reading), 14));
    Flush();
  }

  void Remove() {
    std::error_code ec;
    for (const char* folder : {"/MasterEX", "/masterex"}) std::filesystem::remove_all(root_ + folder, ec);
  }

  const std::string& root() const { return root_; }

 private:
  // Writes letter and four digits of r (no terminator; the rows are zeroed).
  static void Text(uint8_t* out, char letter, int r) {
    out[0] = static_cast<uint8_t>(letter);
    for (int i = 4; i >= 1; --i, r /= 10) out[i] = static_cast<uint8_t>('0' + r % 10);
  }

  void Flush() {
    std::filesystem::create_directories(root_ + "/MasterEX");
    Put("Mname0.zrd", family_);
    Put("Mname1.zrd", boys_);
    Put("Mname2.zrd", girls_);
  }
  void Put(const char* name, const std::vector<uint8_t>& rows) {
    std::ofstream out(root_ + "/MasterEX/" + name, std::ios::binary | std::ios::trunc);
    const int32_t length = static_cast<int32_t>(rows.size());
    out.write("TESTNAME", 8);
    out.write(reinterpret_cast<const char*>(&length), 4);
    out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
  }

  std::string root_;
  char saved_[sizeof GameDirectory];
  std::vector<uint8_t> family_, boys_, girls_;
};

}  // namespace gentest
