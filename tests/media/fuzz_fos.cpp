// FOS reader: arbitrary bytes as an archive file. An accepted directory is
// walked and every member is looked up by its path and read.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/fos.h"
#include "media/le.h"
#include "media/memory.h"
#include "platform/headless.h"

namespace {

// Writes each input to one per-process archive file, opens it with Fos_Open and walks the
// directory records to gather member paths. Each path then goes back through Fos_Extract, so the
// lookup is tried with names the directory itself holds. The file's path is built once and kept;
// g_reads restarts for each accepted archive.
char g_archive[64];

void RemoveArchive() { std::remove(g_archive); }

// The archive file, in memory-backed /dev/shm when there is one; removed at exit.
const char* ArchivePath() {
  if (!g_archive[0]) {
    std::snprintf(g_archive, sizeof g_archive, "%s/fuzz_fos_%d.fos", ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp",
                  static_cast<int>(::getpid()));
    std::atexit(RemoveArchive);
  }
  return g_archive;
}

int g_reads = 0;

// Does no bounds checks of its own, so pos must lie in a directory that Fos_Open accepted. The
// byte sizes of the file entries and subfolder records are at 4 and 8, the name at 12: with a
// 3-byte name at pos 0, files start at 15.
void Walk(FosArchive& fos, std::uint32_t pos, const std::string& parent, std::string* paths, int depth) {
  const std::uint8_t* rec = fos.directory + pos;
  const std::uint32_t len = rec[0];
  const std::uint32_t files = Le32(rec + 4);
  const std::uint32_t folders = Le32(rec + 8);
  const std::string here = parent + std::string(reinterpret_cast<const char*>(rec + 12), len) + "\\";
  const std::uint32_t start = pos + 12 + len;
  // The limit of 64 is the size of the caller's paths array, shared by all levels of the
  // recursion.
  for (std::uint32_t p = start; p < start + files && g_reads < 64; p += 16 + fos.directory[p]) {
    paths[g_reads++] = here + std::string(reinterpret_cast<const char*>(fos.directory + p + 16), fos.directory[p]);
  }
  for (std::uint32_t p = start + files; p < start + files + folders && depth < FOS_MAX_DEPTH;) {
    const std::uint8_t* sub = fos.directory + p;
    Walk(fos, p, here, paths, depth + 1);
    p += 12 + sub[0] + Le32(sub + 4) + Le32(sub + 8);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(ArchivePath(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  FosArchive fos;
  if (Fos_Open(fos, ArchivePath()) == 0) {
    std::string paths[64];
    g_reads = 0;
    // An empty directory has no root record to read.
    if (fos.directory_size > 0) Walk(fos, 0, "", paths, 1);
    for (int i = 0; i < g_reads; ++i) {
      FosMember m = Fos_Extract(fos, paths[i].c_str());
      if (m.status == FosStatus::Ok && m.size > FOS_MAX_MEMBER_SIZE) std::abort();
      Mem_Free(m.data);
    }
    Mem_Free(Fos_Extract(fos, "V12\\SYSTEM\\SYSBTN_CLOSE.V12").data);
  }
  platform::Headless_ClearMessageBoxLog();
  return 0;
}
