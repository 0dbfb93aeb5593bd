// A whole archive of any bytes unpacked with Fos_ExtractAll: whatever its
// names say, nothing may be written outside the destination folder, and
// nothing there may be a link.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "media/fos.h"
#include "platform/headless.h"
#include "tests/fuzz/fuzz_temp_folder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder("fuzz_fos_extract");
  if (folder.Path().empty()) std::abort();
  // <folder>/in.fos and <folder>/out/dest/: the archive and a destination
  // two levels down, so that a name climbing out lands in a folder seen here.
  const fs::path root = folder.Path();
  const fs::path archive = root / "in.fos";
  const fs::path dest = root / "out" / "dest";
  std::error_code ec;
  fs::remove_all(root / "out", ec);
  if (std::FILE* f = std::fopen(archive.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  Fos_ExtractAll(archive.c_str(), (dest.string() + "/").c_str());
  platform::Headless_ClearMessageBoxLog();

  // The folder holds the archive and out/, out holds dest/ at most, and
  // every entry under dest is a plain folder or file.
  for (const auto& e : fs::directory_iterator(root, ec)) {
    if (e.path() != archive && e.path() != root / "out") std::abort();
  }
  if (fs::exists(root / "out", ec)) {
    for (const auto& e : fs::directory_iterator(root / "out", ec)) {
      if (e.path() != dest) std::abort();
    }
  }
  if (fs::exists(dest, ec)) {
    for (const auto& e : fs::recursive_directory_iterator(dest, ec)) {
      if (e.is_symlink(ec) || !(e.is_directory(ec) || e.is_regular_file(ec))) std::abort();
      const std::string rel = fs::relative(e.path(), dest, ec).string();
      if (ec || rel.empty() || rel.starts_with("..")) std::abort();
    }
  }
  return 0;
}
