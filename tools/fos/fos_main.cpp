// fos: makes, lists and unpacks FOS1 archives.
//   fos pack <folder> <archive>      the folder becomes the archive's root folder
//   fos list <archive>               path, packed or stored, unpacked size, stored size
//   fos extract <archive> <folder>   the root folder is recreated inside <folder>
// Damaged input gives a message and exit code 1; wrong usage exit code 2.
// Paths are taken and printed in UTF-8; inside, names are CP932.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "media/fos.h"
#include "media/le.h"
#include "media/memory.h"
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

namespace fs = std::filesystem;

// A hidden name beside `path` for an output in the making: the same folder,
// so the finished output is renamed into place, and a leading '.' keeps it
// out of an archive packed from that folder.
fs::path TempBeside(const fs::path& path) {
  fs::path whole = fs::absolute(path).lexically_normal();
  if (!whole.has_filename()) whole = whole.parent_path();
  const std::string tag = ".part-" + std::to_string(::getpid());
  if (!whole.has_filename()) return whole / (".fos" + tag);
  return whole.parent_path() / ("." + whole.filename().string() + tag);
}

int Pack(const char* folder, const char* archive) {
  // The archive is built under a temporary name and only a whole one
  // replaces the file named: a failed pack leaves an existing archive as
  // it was.
  const std::string out = cp932::FromUtf8(archive);
  const std::string temp = cp932::FromUtf8(TempBeside(archive).string().c_str());
  const std::uint32_t size = Fos_Build(FolderPath(folder).c_str(), temp.c_str());
  if (size == 0) {
    DeleteFileA(temp.c_str());
    return Fail(std::string("cannot pack ") + folder + " (missing folder, unreadable file, or a name over 255 bytes)");
  }
  if (!MoveFileExA(temp.c_str(), out.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temp.c_str());
    return Fail(std::string("cannot write ") + archive);
  }
  std::printf("%s: %u bytes\n", archive, size);
  return 0;
}

int List(const char* archive) {
  FosArchive fos;
  if (Fos_Open(fos, cp932::FromUtf8(archive).c_str()) != 0)
    return Fail(std::string(archive) + ": cannot be read, or not a sound FOS1 archive");
  // Each member is printed and read whole; the first that cannot be read
  // is named.
  std::string damaged;
  Fos_ReadEveryMember(fos, [&](const FosWalkEntry& m) {
    const std::uint8_t* e = m.entry;
    std::printf("%s\t%s\t%u\t%u\n", cp932::ToUtf8(m.path).c_str(), e[1] == 1 ? "packed" : "stored", Le32(e + 4),
                Le32(e + 8));
    if (m.status != FosStatus::Ok && damaged.empty()) damaged = cp932::ToUtf8(m.path);
  });
  if (!damaged.empty()) return Fail(std::string(archive) + ": member " + damaged + " is damaged or cut short");
  return 0;
}

// Moves the tree `from` into `to`: folders are merged, files replace files
// of the same name. False with the reason when a file and a folder meet.
bool MoveInto(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(from, ec) && fs::is_directory(to, ec)) {
    for (const auto& entry : fs::directory_iterator(from, ec)) {
      if (!MoveInto(entry.path(), to / entry.path().filename(), error)) return false;
    }
    return !ec;
  }
  if (fs::is_directory(to, ec)) {
    *error = to.string() + " is a folder";
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) *error = to.string() + ": " + ec.message();
  return !ec;
}

int Extract(const char* archive, const char* folder) {
  // Unpacked whole into a temporary folder beside the destination first:
  // a damaged archive leaves nothing behind, and only then is the tree
  // moved into place.
  const fs::path temp = TempBeside(folder);
  std::error_code ec;
  fs::remove_all(temp, ec);
  const auto fail = [&](const std::string& message) {
    fs::remove_all(temp, ec);
    return Fail(message);
  };
  if (Fos_ExtractAll(cp932::FromUtf8(archive).c_str(), FolderPath(temp.string().c_str()).c_str()) != 0)
    return fail(std::string("cannot unpack ") + archive +
                " (not a sound FOS1 archive, a damaged member, an unsafe name, or a file that cannot be written)");
  fs::create_directories(folder, ec);
  std::string error;
  if (!MoveInto(temp, folder, &error)) return fail(std::string("cannot unpack ") + archive + " into " + folder + ": " + error);
  fs::remove_all(temp, ec);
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
