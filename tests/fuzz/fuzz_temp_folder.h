// A temporary folder for a fuzz target that must hand its input to a
// reader as a file: made once per process under the system's temporary
// directory and removed, with everything in it, when the process ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fuzz {

class TempFolder {
 public:
  explicit TempFolder(const char* tag) {
    const std::string base = std::filesystem::temp_directory_path().string() + "/zrn_" + tag + "_XXXXXX";
    std::vector<char> pattern(base.begin(), base.end());
    pattern.push_back('\0');
    if (mkdtemp(pattern.data())) path_ = pattern.data();
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's host path without a trailing separator; empty when it
  // could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fuzz
