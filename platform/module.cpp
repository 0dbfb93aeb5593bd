// Program modules (plug-ins) over dlopen, and the built-in libraries.
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>
#include <memory>
#include <string>

#include "platform/handles.h"
#include "platform/controls_internal.h"
#include "platform/kernel_objects.h"
#include "platform/paths.h"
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
  dlerror();
  void* library = dlopen(path.host.c_str(), RTLD_NOW | RTLD_LOCAL);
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
