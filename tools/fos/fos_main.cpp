// fos: makes, lists and unpacks FOS1 archives.
//   fos pack <folder> <archive>      the folder becomes the archive's root folder
//   fos list <archive>               path, packed or stored, unpacked size, stored size
//   fos extract <archive> <folder>   the root folder is recreated inside <folder>
// Damaged input gives a message and exit code 1; wrong usage exit code 2.
// Paths are taken and printed in UTF-8; inside, names are CP932.
#include <cstdint>
#include <cstdio>
#include <string>

#include "media/fos.h"
#include "media/le.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: fos pack <folder> <archive>\n"
               "       fos list <archive>\n"
               "       fos extract <archive> <folder>\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "fos: %s\n", message.c_str());
  return 1;
}

// A folder argument as the library takes it: CP932, ending with a separator.
std::string FolderPath(const char* arg) {
  std::string p = cp932::FromUtf8(arg);
  if (p.empty() || (p.back() != '/' && p.back() != '\\')) p += '\\';
  return p;
}

int Pack(const char* folder, const char* archive) {
  const std::string out = cp932::FromUtf8(archive);
  const std::uint32_t size = Fos_Build(FolderPath(folder).c_str(), out.c_str());
  if (size == 0) {
    DeleteFileA(out.c_str());
    return Fail(std::string("cannot pack ") + folder + " (missing folder, unreadable file, or a name over 255 bytes)");
  }
  std::printf("%s: %u bytes\n", archive, size);
  return 0;
}

void ListFolder(const FosArchive& fos, std::uint32_t& pos, const std::string& parent) {
  const std::uint8_t* rec = fos.directory + pos;
  const std::uint32_t name_len = rec[0];
  const std::uint32_t files = Le32(rec + 4);
  const std::uint32_t folders = Le32(rec + 8);
  const std::string here = parent + std::string(reinterpret_cast<const char*>(rec + 12), name_len) + "\\";
  const std::uint32_t start = pos + 12 + name_len;
  for (pos = start; pos < start + files; pos += 16 + fos.directory[pos]) {
    const std::uint8_t* e = fos.directory + pos;
    const std::string name(reinterpret_cast<const char*>(e + 16), e[0]);
    std::printf("%s\t%s\t%u\t%u\n", cp932::ToUtf8(here + name).c_str(), e[1] == 1 ? "packed" : "stored", Le32(e + 4),
                Le32(e + 8));
  }
  while (pos < start + files + folders) ListFolder(fos, pos, here);
}

int List(const char* archive) {
  FosArchive fos;
  if (Fos_Open(fos, cp932::FromUtf8(archive).c_str()) != 0)
    return Fail(std::string(archive) + ": cannot be read, or not a sound FOS1 archive");
  std::uint32_t pos = 0;
  if (fos.directory_size > 0) ListFolder(fos, pos, "");
  return 0;
}

int Extract(const char* archive, const char* folder) {
  if (Fos_ExtractAll(cp932::FromUtf8(archive).c_str(), FolderPath(folder).c_str()) != 0)
    return Fail(std::string("cannot unpack ") + archive +
                " (not a sound FOS1 archive, a damaged member, an unsafe name, or a file that cannot be written)");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "pack" && argc == 4) return Pack(argv[2], argv[3]);
  if (cmd == "list" && argc == 3) return List(argv[2]);
  if (cmd == "extract" && argc == 4) return Extract(argv[2], argv[3]);
  return Usage();
}
