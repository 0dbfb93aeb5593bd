// Program modules (plug-ins) over dlopen, and the built-in libraries.
#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#include <memory>
#include <string>

#include "platform/handles.h"
#include "platform/controls_internal.h"
#include "platform/kernel_objects.h"
#include "platform/library_trial.h"
#include "platform/paths.h"
#include "platform/sha256.h"
#include "platform/win_kernel.h"

namespace platform {
namespace {

enum class Builtin { None, Kernel32, RichEdit };

struct ModuleObject {
  void* library = nullptr;  // dlopen handle; null for a built-in module
  Builtin builtin = Builtin::None;
  int references = 1;
  std::string host_path;
};

HandleTable<ModuleObject>& Modules() {
  static HandleTable<ModuleObject> table(HandleKind::Module);
  return table;
}

std::string& ProgramPath() {
  static std::string path;
  return path;
}

// The layer's own rich edit control, unless a test installs another.
BOOL (*g_rich_edit_registrar)() = &ctl::RichEditRegistrar;

Builtin BuiltinByName(std::string_view name) {
  if (Path_NameEquals(name, "KERNEL32.DLL") || Path_NameEquals(name, "KERNEL32")) return Builtin::Kernel32;
  if (Path_NameEquals(name, "RICHED32.DLL") || Path_NameEquals(name, "RICHED32")) return Builtin::RichEdit;
  return Builtin::None;
}

HMODULE FindLoaded(void* library, Builtin builtin) {
  HMODULE found = nullptr;
  Modules().ForEach<HMODULE>([&](HMODULE h, ModuleObject* m) {
    if (m->library == library && m->builtin == builtin) found = h;
  });
  return found;
}

std::string ExecutablePath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

// Reads `size` bytes at `offset`; false when the file has fewer.
bool ReadAt(int fd, std::uint64_t offset, void* out, std::size_t size) {
  auto* p = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t n = pread(fd, p, size, static_cast<off_t>(offset));
    if (n <= 0) return false;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// True when [offset, offset + size) lies inside a file of file_size bytes.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t file_size) {
  return offset <= file_size && size <= file_size - offset;
}

// The libraries known to load, and how a new one is tried out
// (platform/library_trial.h).
struct TrialState {
  LibraryTrial trial;
  std::string record_path;
  bool read = false;
  std::vector<CheckedLibrary> known;
  // This run's verdicts of libraries tried but not yet loaded, with the file
  // as it was (size, times, digest) when tried.
  std::vector<std::pair<CheckedLibrary, std::string>> verdicts;
};

TrialState& Trials() {
  static TrialState state;
  return state;
}

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
}

void ReadRecord(TrialState& t) {
  t.read = true;
  t.known.clear();
  if (t.record_path.empty()) return;
  const int fd = open(t.record_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::string text;
  char buf[16384];
  constexpr std::size_t kLargest = 1 << 20;
  ssize_t n = 0;
  while (text.size() < kLargest && ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))) {
    if (n > 0) text.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  t.known = CheckedLibraries_Parse(text);
}

// Writes the record whole (a new file put in place of the old one), without
// the libraries that are gone; a record that cannot be written stays in
// memory for this run.
void WriteRecord(TrialState& t) {
  std::erase_if(t.known, [](const CheckedLibrary& c) {
    struct stat st {};
    return stat(c.path.c_str(), &st) != 0;
  });
  if (t.record_path.empty()) return;
  const std::size_t slash = t.record_path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const std::string folder = t.record_path.substr(0, slash);
    for (std::size_t i = 1; i <= folder.size(); ++i) {
      if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0700);
    }
  }
  const std::string text = CheckedLibraries_Format(t.known);
  const std::string temporary = t.record_path + "." + std::to_string(getpid()) + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  bool whole = true;
  for (std::size_t done = 0; whole && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (close(fd) != 0) whole = false;
  if (!whole || std::rename(temporary.c_str(), t.record_path.c_str()) != 0) unlink(temporary.c_str());
}

bool SameFile(const CheckedLibrary& a, const CheckedLibrary& b) {
  return a.path == b.path && a.size == b.size && a.modified_ns == b.modified_ns && a.changed_ns == b.changed_ns;
}

// The file at `host` as it is now (canonical path, size, times; no digest
// yet); false when it is no regular file.
bool Stamp(const std::string& host, CheckedLibrary* out) {
  char real[PATH_MAX];
  struct stat st {};
  if (!realpath(host.c_str(), real) || stat(real, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out->path = real;
  out->size = static_cast<std::uint64_t>(st.st_size);
  out->modified_ns = Nanoseconds(st.st_mtim);
  out->changed_ns = Nanoseconds(st.st_ctim);
  out->sha256.clear();
  return true;
}

enum class Standing { Known, Tried, Unknown };

// Where a stamped library stands: named unchanged by the record (a copy or a
// touch with the same bytes is hashed and its new times recorded), tried in
// this run already (*verdict), or still to be tried (its digest filled in).
Standing StandingOf(TrialState& t, CheckedLibrary* now, std::string* verdict) {
  CheckedLibrary* known = nullptr;
  for (CheckedLibrary& c : t.known) {
    if (c.path == now->path) known = &c;
  }
  if (known && SameFile(*known, *now)) return Standing::Known;
  for (const auto& [file, why] : t.verdicts) {
    if (SameFile(file, *now)) {
      *now = file;
      *verdict = why;
      return Standing::Tried;
    }
  }
  now->sha256 = Sha256_OfFile(now->path);
  if (known && !now->sha256.empty() && known->sha256 == now->sha256) {
    *known = *now;
    WriteRecord(t);
    return Standing::Known;
  }
  return Standing::Unknown;
}

// The other files of the folder of `host` with its extension that are
// still to be tried (whole ones: a file cut short is refused before any
// trial).
std::vector<std::pair<std::string, CheckedLibrary>> UntriedSiblings(TrialState& t, const std::string& host,
                                                                     const std::string& real) {
  std::vector<std::pair<std::string, CheckedLibrary>> out;
  const std::size_t slash = host.find_last_of('/');
  const std::size_t dot = host.find_last_of('.');
  if (slash == std::string::npos || dot == std::string::npos || dot < slash) return out;
  const std::string folder = host.substr(0, slash);
  const std::string extension = host.substr(dot);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  constexpr std::size_t kMost = 512;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (out.size() >= kMost) break;
    if (name.size() <= extension.size() ||
        !Path_NameEquals(std::string_view(name).substr(name.size() - extension.size()), extension))
      continue;
    const std::string path = folder + "/" + name;
    CheckedLibrary now;
    std::string verdict;
    if (!Stamp(path, &now) || now.path == real || !Module_CutShortReason(path).empty()) continue;
    if (StandingOf(t, &now, &verdict) == Standing::Unknown) out.emplace_back(path, now);
  }
  closedir(dir);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// Whether the library at `host` may be mapped: empty when it may, else the
// reason. An unchanged library of the record costs one stat. A library that
// passed a trial is handed back in *passed, to be recorded once it loads.
std::string CheckBeforeMapping(const std::string& host, CheckedLibrary* passed) {
  passed->path.clear();
  TrialState& t = Trials();
  if (!t.trial) return {};
  CheckedLibrary now;
  if (!Stamp(host, &now)) return {};  // dlopen gives the reason
  if (!t.read) ReadRecord(t);
  std::string verdict;
  switch (StandingOf(t, &now, &verdict)) {
    case Standing::Known:
      return {};
    case Standing::Tried:
      if (verdict.empty()) *passed = now;
      return verdict;
    case Standing::Unknown:
      break;
  }
  std::vector<std::pair<std::string, CheckedLibrary>> batch = {{host, now}};
  for (auto& sibling : UntriedSiblings(t, host, now.path)) batch.push_back(std::move(sibling));
  std::vector<std::string> paths;
  for (const auto& [path, file] : batch) paths.push_back(path);
  std::vector<std::string> verdicts = t.trial(paths);
  verdicts.resize(batch.size());
  for (std::size_t i = 1; i < batch.size(); ++i) {
    if (!batch[i].second.sha256.empty()) t.verdicts.emplace_back(batch[i].second, verdicts[i]);
  }
  if (verdicts[0].empty() && !now.sha256.empty()) *passed = now;
  return verdicts[0];
}

void RecordLoaded(const CheckedLibrary& passed) {
  if (passed.path.empty()) return;
  TrialState& t = Trials();
  std::erase_if(t.known, [&](const CheckedLibrary& c) { return c.path == passed.path; });
  std::erase_if(t.verdicts, [&](const auto& v) { return v.first.path == passed.path; });
  t.known.push_back(passed);
  WriteRecord(t);
}

}  // namespace

// The dynamic loader maps a library's segments straight from the file and
// trusts its headers: a library cut short maps pages past the file's end,
// and the first touch of them kills the process with SIGBUS. So a native
// ELF file's headers, segments and sections are held to the file's size
// first. Returns an empty string when the file is whole (or not a native
// ELF file at all: dlopen says what is wrong with those), else the reason.
std::string Module_CutShortReason(const std::string& host) {
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};  // dlopen gives the reason
  struct stat st {};
  std::string reason;
  ElfW(Ehdr) eh{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return {};
  }
  const auto file_size = static_cast<std::uint64_t>(st.st_size);
  const auto cut = [&](const std::string& what) {
    reason = host + ": the file is cut short (" + std::to_string(file_size) + " bytes; " + what + " lies past its end)";
  };
  unsigned char ident[EI_NIDENT] = {};
  if (!ReadAt(fd, 0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
    close(fd);
    return {};
  }
  if (ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) {
    close(fd);
    return {};
  }
  // In the order the loader needs them: the header, the program headers
  // and the segments they map, then the section headers and sections.
  std::vector<ElfW(Phdr)> ph;
  std::vector<ElfW(Shdr)> sh;
  if (!ReadAt(fd, 0, &eh, sizeof eh)) {
    cut("the ELF header");
  } else if (eh.e_phnum > 0 && (eh.e_phentsize != sizeof(ElfW(Phdr)) ||
                                !Inside(eh.e_phoff, std::uint64_t{eh.e_phnum} * sizeof(ElfW(Phdr)), file_size))) {
    cut("the program header table");
  } else {
    ph.resize(eh.e_phnum);
    if (!ReadAt(fd, eh.e_phoff, ph.data(), ph.size() * sizeof(ElfW(Phdr)))) cut("the program header table");
  }
  for (std::size_t i = 0; reason.empty() && i < ph.size(); ++i) {
    if (!Inside(ph[i].p_offset, ph[i].p_filesz, file_size)) cut("segment " + std::to_string(i));
  }
  if (reason.empty() && eh.e_shnum > 0) {
    if (eh.e_shentsize != sizeof(ElfW(Shdr)) ||
        !Inside(eh.e_shoff, std::uint64_t{eh.e_shnum} * sizeof(ElfW(Shdr)), file_size)) {
      cut("the section header table");
    } else {
      sh.resize(eh.e_shnum);
      if (!ReadAt(fd, eh.e_shoff, sh.data(), sh.size() * sizeof(ElfW(Shdr)))) cut("the section header table");
    }
  }
  for (std::size_t i = 0; reason.empty() && i < sh.size(); ++i) {
    if (sh[i].sh_type != SHT_NOBITS && sh[i].sh_type != SHT_NULL && !Inside(sh[i].sh_offset, sh[i].sh_size, file_size))
      cut("section " + std::to_string(i));
  }
  close(fd);
  return reason;
}

void Module_SetProgramPath(const std::string& host_path) { ProgramPath() = host_path; }

void Module_SetRichEditRegistrar(BOOL (*registrar)()) { g_rich_edit_registrar = registrar; }

void Module_SetLibraryTrial(LibraryTrial trial, const std::string& record_path) {
  TrialState& t = Trials();
  t.trial = std::move(trial);
  t.record_path = record_path;
  t.read = false;
  t.known.clear();
  t.verdicts.clear();
}

}  // namespace platform

using namespace platform;

HMODULE LoadLibraryA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const Builtin builtin = BuiltinByName(name);
  if (builtin != Builtin::None) {
    if (HMODULE h = FindLoaded(nullptr, builtin)) {
      ++Modules().Get(h)->references;
      return h;
    }
    if (builtin == Builtin::RichEdit && (!g_rich_edit_registrar || !g_rich_edit_registrar())) {
      Kernel_SetLastErrorWithDetail(ERROR_MOD_NOT_FOUND, "no rich edit control in this build");
      return nullptr;
    }
    auto m = std::make_unique<ModuleObject>();
    m->builtin = builtin;
    return Modules().Add<HMODULE>(std::move(m));
  }

  // Code runs only from the game folder itself: a per-user overlay is
  // writable by the user and must not be able to put a library in its place.
  const ResolvedPath path = Path_Resolve(name, PathUse::Code);
  if (!path.exists) {
    Kernel_SetLastErrorWithDetail(ERROR_MOD_NOT_FOUND, path.host + ": no such file");
    return nullptr;
  }
  if (const std::string cut = Module_CutShortReason(path.host); !cut.empty()) {
    Kernel_SetLastErrorWithDetail(ERROR_BAD_EXE_FORMAT, cut);
    return nullptr;
  }
  // A library this program has not loaded before is tried out in a child
  // first: the loader itself may crash on a damaged one.
  CheckedLibrary passed;
  if (const std::string refused = CheckBeforeMapping(path.host, &passed); !refused.empty()) {
    Kernel_SetLastErrorWithDetail(ERROR_BAD_EXE_FORMAT, refused);
    return nullptr;
  }
  dlerror();
  void* library = dlopen(path.host.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library) RecordLoaded(passed);
  if (!library) {
    const char* why = dlerror();
    Kernel_SetLastErrorWithDetail(ERROR_BAD_EXE_FORMAT, why ? why : path.host);
    return nullptr;
  }
  // dlopen counts references itself: one dlclose per LoadLibraryA.
  if (HMODULE h = FindLoaded(library, Builtin::None)) {
    ++Modules().Get(h)->references;
    return h;
  }
  auto m = std::make_unique<ModuleObject>();
  m->library = library;
  char real[PATH_MAX];
  m->host_path = realpath(path.host.c_str(), real) ? real : path.host;
  return Modules().Add<HMODULE>(std::move(m));
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  ModuleObject* m = Modules().Get(module);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Lookups by ordinal are not supported.
  if (!name || reinterpret_cast<std::uintptr_t>(name) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (m->builtin == Builtin::Kernel32) {
    if (std::strcmp(name, "GetDiskFreeSpaceExA") == 0) return reinterpret_cast<FARPROC>(&GetDiskFreeSpaceExA);
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (!m->library) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(m->library, name);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  ModuleObject* m = Modules().Get(module);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (m->library && dlclose(m->library) != 0) {
    const char* why = dlerror();
    Kernel_SetLastErrorWithDetail(ERROR_INVALID_HANDLE, why ? why : "");
    return FALSE;
  }
  if (--m->references == 0) Modules().Remove(module);
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR name) {
  if (name == nullptr) return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x400000));
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  std::string name;
  if (!module) {
    name = Path_ToProgram(ProgramPath().empty() ? ExecutablePath() : ProgramPath());
  } else if (ModuleObject* m = Modules().Get(module)) {
    if (m->builtin == Builtin::Kernel32) {
      name = "C:\\WINDOWS\\system32\\KERNEL32.DLL";
    } else if (m->builtin == Builtin::RichEdit) {
      name = "C:\\WINDOWS\\system32\\RICHED32.DLL";
    } else {
      name = Path_ToProgram(m->host_path);
    }
  } else {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (name.size() >= size) {
    // Cut to the buffer, still terminated.
    std::memcpy(buffer, name.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return static_cast<DWORD>(name.size());
}
