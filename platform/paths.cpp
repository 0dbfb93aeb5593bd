#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/cp932.h"

namespace platform {
namespace {

using Components = std::vector<std::string>;

struct Overlay {
  Components game;
  Components user;
  std::string user_path;
  bool active = false;
};

Overlay& TheOverlay() {
  static Overlay overlay;
  return overlay;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits a host path (UTF-8, '/') into its components.
Components SplitHost(std::string_view path) {
  Components out;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    std::size_t j = i;
    while (j < path.size() && path[j] != '/') ++j;
    if (j > i) out.emplace_back(path.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string Join(const Components& comps, std::size_t count) {
  if (count == 0) return "/";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out += '/';
    out += comps[i];
  }
  return out;
}

std::string Join(const Components& comps) { return Join(comps, comps.size()); }

void Apply(Components& stack, std::string comp) {
  if (comp == ".") return;
  if (comp == "..") {
    if (!stack.empty()) stack.pop_back();
    return;
  }
  stack.push_back(std::move(comp));
}

// Program path to absolute, normalised host components (names not yet
// matched against the disk).
Components ParseProgramPath(std::string_view path) {
  bool absolute = false;
  std::size_t i = 0;
  if (path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    i = 2;
  }
  if (i < path.size() && (path[i] == '\\' || path[i] == '/')) absolute = true;

  Components stack;
  if (!absolute) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) stack = SplitHost(cwd);
  }
  std::string comp;
  auto flush = [&] {
    if (comp.empty()) return;
    Apply(stack, IsAscii(comp) ? comp : cp932::ToUtf8(comp));
    comp.clear();
  };
  while (i < path.size()) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (cp932::IsLeadByte(c) && i + 1 < path.size()) {
      // A trail byte may be 0x5C; it belongs to the character.
      comp += path[i];
      comp += path[i + 1];
      i += 2;
      continue;
    }
    if (c == '\\' || c == '/') {
      flush();
    } else {
      comp += static_cast<char>(c);
    }
    ++i;
  }
  flush();
  return stack;
}

bool Exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

bool IsFolder(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

// What the case-blind match has read of a folder: its names by their
// folded spelling. A listing is used again while the folder's identity and
// last-change time are those it was read at; the layer's own creations,
// renames and removals change it in place (and take the new time), so a
// save that adds a hundred files to one folder reads it once.
struct Listing {
  dev_t dev = 0;
  ino_t ino = 0;
  timespec changed{};
  std::map<std::string, std::set<std::string>> names;  // folded -> names on disk, in byte order
};

struct ListingCache {
  std::mutex lock;  // the slot's old files are removed on a thread of their own
  std::unordered_map<std::string, Listing> folders;
  long reads = 0;
};

ListingCache& Listings() {
  static ListingCache* cache = new ListingCache;  // used by the remover thread until exit
  return *cache;
}

bool SameStamp(const Listing& l, const struct stat& st) {
  return l.dev == st.st_dev && l.ino == st.st_ino && l.changed.tv_sec == st.st_mtim.tv_sec &&
         l.changed.tv_nsec == st.st_mtim.tv_nsec;
}

void TakeStamp(Listing& l, const struct stat& st) {
  l.dev = st.st_dev;
  l.ino = st.st_ino;
  l.changed = st.st_mtim;
}

// The kept listing of a folder the layer itself just changed, its stamp
// taken again so that the change does not count as another program's;
// null (and the listing dropped) when none is kept or the folder is gone.
// The cache's lock is held.
Listing* Restamped(ListingCache& cache, const std::string& folder) {
  const auto it = cache.folders.find(folder);
  if (it == cache.folders.end()) return nullptr;
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) {
    cache.folders.erase(it);
    return nullptr;
  }
  TakeStamp(it->second, st);
  return &it->second;
}

// The folder's listing, read again when the folder changed since; null
// when it cannot be read. The cache's lock is held.
const Listing* ListingOf(ListingCache& cache, const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    cache.folders.erase(folder);
    return nullptr;
  }
  auto it = cache.folders.find(folder);
  if (it != cache.folders.end() && SameStamp(it->second, st)) return &it->second;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return nullptr;
  Listing l;
  // The time taken before the names: a change while they are read makes
  // the next look read them again.
  TakeStamp(l, st);
  while (const dirent* e = readdir(dir)) {
    const std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    l.names[Folded(entry)].emplace(entry);
  }
  closedir(dir);
  ++cache.reads;
  return &(cache.folders[folder] = std::move(l));
}

// The on-disk name in folder that matches name without regard to case:
// the exact name when it exists, else the first match in byte order.
bool MatchName(const std::string& folder, const std::string& name, std::string* found) {
  ListingCache& cache = Listings();
  std::lock_guard<std::mutex> hold(cache.lock);
  const Listing* l = ListingOf(cache, folder);
  if (!l) return false;
  const auto it = l->names.find(Folded(name));
  if (it == l->names.end() || it->second.empty()) return false;
  *found = it->second.count(name) ? name : *it->second.begin();
  return true;
}

// The folder part and the name of a host path.
bool SplitLast(const std::string& host, std::string* folder, std::string* name) {
  const std::size_t slash = host.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == host.size()) return false;
  *folder = slash == 0 ? "/" : host.substr(0, slash);
  *name = host.substr(slash + 1);
  return true;
}

// Matches every component against the disk, in place; true when the whole
// path exists. Components past the first missing one stay as given.
bool MatchCase(Components& comps) {
  if (Exists(Join(comps))) return true;
  if (comps.empty()) return false;
  // Mostly only the last name is new or spelt otherwise: when its folder
  // exists as given, only that name is looked for.
  const std::size_t last = comps.size() - 1;
  std::size_t from = 0;
  if (last > 0 && Exists(Join(comps, last))) from = last;
  for (std::size_t i = from; i < comps.size(); ++i) {
    const std::string prefix = Join(comps, i);
    if (i != last) {
      std::string candidate = prefix == "/" ? "/" + comps[i] : prefix + "/" + comps[i];
      if (Exists(candidate)) continue;
    }
    std::string found;
    if (!MatchName(prefix, comps[i], &found)) return false;
    comps[i] = found;
  }
  return true;
}

// Components relative to base when path lies at or below it.
bool Below(const Components& path, const Components& base, Components* rel) {
  if (path.size() < base.size()) return false;
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (!Path_NameEquals(path[i], base[i])) return false;
  }
  rel->assign(path.begin() + static_cast<std::ptrdiff_t>(base.size()), path.end());
  return true;
}

Components Concat(const Components& a, const Components& b, std::size_t b_count) {
  Components out = a;
  out.insert(out.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b_count));
  return out;
}

// Creates the overlay copies of the game folder's sub-folders that lead to
// rel's last component.
void MirrorFolders(const Overlay& ov, const Components& rel) {
  for (std::size_t k = 1; k < rel.size(); ++k) {
    Components user = Concat(ov.user, rel, k);
    if (MatchCase(user)) continue;
    Components game = Concat(ov.game, rel, k);
    if (!MatchCase(game) || !IsFolder(Join(game))) return;
    // Same name on both sides: take the game folder's spelling.
    user.back() = game.back();
    if (mkdir(Join(user).c_str(), 0777) != 0) return;
    Path_NoteAdded(Join(user));
  }
}

}  // namespace

bool Path_NameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

ResolvedPath Path_Resolve(std::string_view program_path, PathUse use) {
  ResolvedPath out;
  if (program_path.empty()) return out;
  Components comps = ParseProgramPath(program_path);
  const Overlay& ov = TheOverlay();
  Components rel;
  if (ov.active && (Below(comps, ov.user, &rel) || Below(comps, ov.game, &rel))) {
    Components user = Concat(ov.user, rel, rel.size());
    Components game = Concat(ov.game, rel, rel.size());
    const bool game_exists = MatchCase(game);
    if (use == PathUse::Code) {
      out.host = Join(game);
      out.exists = game_exists;
      return out;
    }
    if (use == PathUse::Read) {
      if (MatchCase(user)) {
        out.host = Join(user);
        out.exists = true;
      } else {
        out.host = Join(game);
        out.exists = game_exists;
      }
      return out;
    }
    if (!rel.empty()) MirrorFolders(ov, rel);
    user = Concat(ov.user, rel, rel.size());
    out.exists = MatchCase(user);
    // A new overlay copy of a game-folder object keeps its spelling.
    if (!out.exists && game_exists && !rel.empty()) user.back() = game.back();
    out.host = Join(user);
    out.shadow = Join(game);
    return out;
  }
  out.exists = MatchCase(comps);
  out.host = Join(comps);
  return out;
}

std::vector<std::string> Path_ResolveFolders(std::string_view program_path) {
  std::vector<std::string> out;
  if (program_path.empty()) return out;
  Components comps = ParseProgramPath(program_path);
  const Overlay& ov = TheOverlay();
  Components rel;
  if (ov.active && (Below(comps, ov.user, &rel) || Below(comps, ov.game, &rel))) {
    Components user = Concat(ov.user, rel, rel.size());
    Components game = Concat(ov.game, rel, rel.size());
    if (MatchCase(user) && IsFolder(Join(user))) out.push_back(Join(user));
    if (MatchCase(game) && IsFolder(Join(game))) out.push_back(Join(game));
    return out;
  }
  if (MatchCase(comps) && IsFolder(Join(comps))) out.push_back(Join(comps));
  return out;
}

std::string Path_ToProgram(std::string_view host_path) {
  std::string out = IsAscii(host_path) ? std::string(host_path) : cp932::FromUtf8(host_path);
  // Only single bytes can be '/': UTF-8 never produces 0x2F inside a
  // character, and CP932 trail bytes start at 0x40.
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(out[i]))) {
      ++i;
    } else if (out[i] == '/') {
      out[i] = '\\';
    }
  }
  return out;
}

void Path_SetOverlay(const std::string& game_folder, const std::string& user_folder) {
  Overlay& ov = TheOverlay();
  ov.game = SplitHost(game_folder);
  ov.user = SplitHost(user_folder);
  ov.user_path = Join(ov.user);
  ov.active = true;
}

void Path_ClearOverlay() {
  Overlay& ov = TheOverlay();
  ov = Overlay{};
}

const std::string& Path_OverlayFolder() { return TheOverlay().user_path; }

void Path_NoteAdded(const std::string& host) {
  std::string folder, name;
  if (!SplitLast(host, &folder, &name)) return;
  ListingCache& cache = Listings();
  std::lock_guard<std::mutex> hold(cache.lock);
  if (Listing* l = Restamped(cache, folder)) l->names[Folded(name)].insert(name);
}

void Path_NoteRemoved(const std::string& host) {
  std::string folder, name;
  if (!SplitLast(host, &folder, &name)) return;
  ListingCache& cache = Listings();
  std::lock_guard<std::mutex> hold(cache.lock);
  // A folder that went (or moved) takes the listings of itself and of
  // everything below it along.
  const std::string below = host + "/";
  for (auto f = cache.folders.begin(); f != cache.folders.end();) {
    if (f->first == host || f->first.compare(0, below.size(), below) == 0) {
      f = cache.folders.erase(f);
    } else {
      ++f;
    }
  }
  Listing* l = Restamped(cache, folder);
  if (l == nullptr) return;
  const auto same = l->names.find(Folded(name));
  if (same != l->names.end()) {
    same->second.erase(name);
    if (same->second.empty()) l->names.erase(same);
  }
}

long Path_FolderReadsForTest() {
  ListingCache& cache = Listings();
  std::lock_guard<std::mutex> hold(cache.lock);
  return cache.reads;
}

}  // namespace platform
