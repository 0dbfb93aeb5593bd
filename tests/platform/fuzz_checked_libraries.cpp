// The record of libraries known to load, of any text: every entry read has
// a digest, an absolute one-line path and no twin, and what is written back
// reads back the same.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/library_trial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<platform::CheckedLibrary> read = platform::CheckedLibraries_Parse(text);
  if (read.size() > platform::kCheckedLibrariesMax) std::abort();
  std::set<std::string> paths;
  for (const platform::CheckedLibrary& c : read) {
    if (c.sha256.size() != 64 || c.path.empty() || c.path[0] != '/') std::abort();
    if (c.path.find_first_of(std::string("\n\r\0", 3)) != std::string::npos) std::abort();
    if (!paths.insert(c.path).second) std::abort();
  }
  if (platform::CheckedLibraries_Parse(platform::CheckedLibraries_Format(read)) != read) std::abort();
  return 0;
}
