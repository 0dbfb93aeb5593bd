/*
 * Settles which folder holds the game's data and where writes go when that folder is read-only.
 * GameFolder_RequestFromProcess gathers the inputs from the process, GameFolder_Find tests them in
 * order of priority and fills a GameFolder, and GameFolder_Use hands that result to the module
 * path and the path overlay. Use relies on the writable flag and the per-user folder that Find
 * worked out, so Find must have succeeded first. Only Use creates the per-user folder.
 */
#include "platform/game_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/kernel_objects.h"
#include "platform/paths.h"

namespace platform {
namespace {

// What the folder lacks to be a game folder; empty when it is one.
std::string Lacks(const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "no such folder";
  std::string lacks;
  bool has_archive = false;
  bool has_master = false;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return "cannot be read";
  while (const dirent* e = readdir(dir)) {
    struct stat entry;
    // stat follows symbolic links, so a linked archive or folder counts; a dangling link is
    // skipped. The whole folder is listed because the names match without regard to case, which a
    // direct lookup could not do.
    if (stat((folder + "/" + e->d_name).c_str(), &entry) != 0) continue;
    if (Path_NameEquals(e->d_name, "v12.fos") && S_ISREG(entry.st_mode)) has_archive = true;
    if (Path_NameEquals(e->d_name, "MasterEX") && S_ISDIR(entry.st_mode)) has_master = true;
  }
  closedir(dir);
  if (!has_archive) lacks = "v12.fos";
  if (!has_master) lacks += lacks.empty() ? "MasterEX" : " and MasterEX";
  return lacks.empty() ? lacks : "no " + lacks;
}

// Resolving links and ".." gives different spellings of one folder the same text, and so the same
// hash in UserFolderFor. A path that does not exist cannot be resolved; it is only joined to the
// current folder, which is enough for a report.
std::string Absolute(const std::string& path) {
  char real[PATH_MAX];
  if (realpath(path.c_str(), real)) return real;
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

// "/zrn" gives "/", and a bare "zrn" gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool ProbeWritable(const std::string& folder) {
  const std::string probe = folder + "/.zrn-write-probe-" + std::to_string(getpid());
  // O_EXCL refuses a name that already exists, so the unlink below can only remove the file made
  // here.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

// The per-user folder of one game folder: its base name for the reader and
// a hash of its canonical path, so two read-only game folders (two
// installs, two versions) never share settings or save slots.
std::string UserFolderFor(const std::string& base, const std::string& game_folder) {
  // The hash is part of a folder name on disk: changing the constants or the order of the steps
  // would leave existing settings and saves under a name no longer looked up.
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : game_folder) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  const std::size_t slash = game_folder.find_last_of('/');
  std::string name = slash == std::string::npos ? game_folder : game_folder.substr(slash + 1);
  // The root folder "/" has nothing after its last slash.
  if (name.empty()) name = "root";
  return base + "/" + name + "-" + hex;
}

bool MakeFolders(const std::string& path) {
  std::string sofar;
  std::size_t i = 0;
  while (i <= path.size()) {
    const std::size_t j = path.find('/', i);
    // For "/a/b" the prefixes are "", "/a" and "/a/b"; the empty one is skipped.
    sofar = path.substr(0, j == std::string::npos ? path.size() : j);
    if (!sofar.empty() && mkdir(sofar.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (j == std::string::npos) break;
    i = j + 1;
  }
  // EEXIST is also what mkdir reports for a plain file, so the end result is checked to be a
  // folder.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

GameFolderRequest GameFolder_RequestFromProcess(int argc, char** argv) {
  GameFolderRequest request;
  const std::string_view flag = "--game-folder";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == flag && i + 1 < argc) {
      // Takes the next argument as the value and steps over it. When the option is repeated, the
      // last one wins.
      request.option = argv[++i];
    } else if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
      request.option = std::string(arg.substr(flag.size() + 1));
    }
  }
  if (const char* env = std::getenv("ZRN_GAME_FOLDER")) request.environment = env;
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  // readlink does not terminate the text, so its length is passed along.
  if (n > 0) request.executable.assign(exe, static_cast<std::size_t>(n));
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_DATA_HOME is ignored and HOME is tried instead; with neither absolute,
  // user_folder stays empty.
  if (data_home && data_home[0] == '/') {
    request.user_folder = std::string(data_home) + "/zrn";
  } else if (home && home[0] == '/') {
    request.user_folder = std::string(home) + "/.local/share/zrn";
  }
  return request;
}

bool GameFolder_Find(const GameFolderRequest& request, GameFolder* out, std::string* report) {
  struct Candidate {
    std::string folder;
    const char* source;
    bool named;  // given by the user (option or variable), not guessed
  };
  // The order of insertion is the order of priority.
  std::vector<Candidate> candidates;
  if (!request.option.empty()) candidates.push_back({request.option, "--game-folder", true});
  if (!request.environment.empty()) candidates.push_back({request.environment, "ZRN_GAME_FOLDER", true});
  if (!request.executable.empty()) candidates.push_back({FolderOf(request.executable), "beside the program", false});

  std::string tried;
  for (const Candidate& c : candidates) {
    const std::string folder = Absolute(c.folder);
    const std::string lacks = Lacks(folder);
    if (!lacks.empty()) {
      tried += "  " + folder + " (" + c.source + "): " + lacks + "\n";
      // A folder the user named is the one meant: running another one
      // instead would hide the typo.
      if (c.named) {
        if (report) {
          *report = std::string("zrn: the game folder given by ") + c.source + " cannot be used: " + folder + ": " +
                    lacks + "\n(a game folder holds v12.fos and the folder MasterEX)\n";
        }
        return false;
      }
      continue;
    }
    out->folder = folder;
    out->executable = request.executable;
    out->writable = (request.is_writable ? request.is_writable : &ProbeWritable)(folder);
    out->user_folder = request.user_folder.empty() ? std::string() : UserFolderFor(request.user_folder, folder);
    if (report) report->clear();
    return true;
  }
  if (report) {
    *report = "zrn: no game folder found; it needs v12.fos and the folder MasterEX.\n";
    *report += tried.empty() ? "  (no folder to try)\n" : "Tried:\n" + tried;
    *report += "Name it with --game-folder=PATH or ZRN_GAME_FOLDER.\n";
  }
  return false;
}

bool GameFolder_Use(const GameFolder& folder, std::string* report) {
  const std::size_t slash = folder.executable.find_last_of('/');
  const std::string program = slash == std::string::npos ? folder.executable : folder.executable.substr(slash + 1);
  // With the game in "/games/x" and the program at "/usr/bin/zrn", this becomes "/games/x/zrn",
  // whether or not such a file exists.
  Module_SetProgramPath(folder.folder + "/" + (program.empty() ? std::string("zrn") : program));
  if (folder.writable) {
    // Drops an overlay that an earlier call may have set.
    Path_ClearOverlay();
    return true;
  }
  if (folder.user_folder.empty() || !MakeFolders(folder.user_folder)) {
    if (report) {
      *report = "zrn: the game folder " + folder.folder + " cannot be written and the per-user folder " +
                (folder.user_folder.empty() ? std::string("(no HOME)") : folder.user_folder) +
                " cannot be made.\n";
    }
    return false;
  }
  // Made absolute only now, since the folder has to exist for its links to be resolved.
  Path_SetOverlay(folder.folder, Absolute(folder.user_folder));
  return true;
}

}  // namespace platform
