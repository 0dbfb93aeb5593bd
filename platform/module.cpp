// Program modules (plug-ins) over dlopen, and the built-in libraries.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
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

}  // namespace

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
