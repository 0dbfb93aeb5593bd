// Named mutexes across processes: the single-instance check of the program.
//
// A named mutex is a lock file in the user's runtime folder
// ($XDG_RUNTIME_DIR, else a private folder under /tmp), held with flock for
// as long as the process that made it keeps a handle open. Another process
// finds it with OpenMutexA (or CreateMutexA answering ERROR_ALREADY_EXISTS)
// while the lock is held; the system drops the lock when the holder exits,
// however it ends. Within one process the handles of one name share one
// object; ownership counts are kept per object (one thread).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/handles.h"
#include "platform/kernel_objects.h"
#include "platform/win_kernel.h"

namespace platform {
namespace mutex {
namespace {

struct MutexObject {
  std::string name;  // empty: unnamed
  int fd = -1;       // the held lock file (this process made the mutex)
  pid_t pid = 0;     // the process the object belongs to
  DWORD owned = 0;   // recursion count of the owning thread
  ~MutexObject();
};

struct MutexHandle {
  std::shared_ptr<MutexObject> object;
};

struct MutexState {
  HandleTable<MutexHandle> handles{HandleKind::Mutex};
  std::map<std::string, std::weak_ptr<MutexObject>> named;
};

// Kept for the whole run (handles may still be open at exit).
MutexState& M() {
  static MutexState* s = new MutexState;
  return *s;
}

MutexObject::~MutexObject() {
  if (fd >= 0) close(fd);  // drops the flock
  auto& named = M().named;
  auto it = named.find(name);
  if (!name.empty() && it != named.end() && it->second.expired()) named.erase(it);
}

// The folder of the lock files; empty when there is none we can trust.
std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st{};
  if (runtime && *runtime == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return runtime;
  std::string dir = "/tmp/zrn-" + std::to_string(getuid());
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // Only a private folder of our own: another user could otherwise hold
  // or fake our locks.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 0077)) return {};
  return dir;
}

// The lock file of a name: bytes other than letters, digits, '-', '_' and
// '.' are written as %XX, so any name (CP932 included) is one file name.
std::string LockPath(const std::string& name) {
  const std::string dir = LockFolder();
  if (dir.empty()) return {};
  std::string file = "zrn-mutex-";
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || (c == '.' && file.size() > 10);
    if (plain) {
      file += static_cast<char>(c);
    } else {
      file += '%';
      file += hex[c >> 4];
      file += hex[c & 15];
    }
  }
  return dir + "/" + file + ".lock";
}

std::shared_ptr<MutexObject> FindLocal(const std::string& name) {
  auto it = M().named.find(name);
  if (it == M().named.end()) return nullptr;
  auto obj = it->second.lock();
  // A forked child inherits the table but is another process.
  if (!obj || obj->pid != getpid()) return nullptr;
  return obj;
}

HANDLE NewHandle(std::shared_ptr<MutexObject> obj) {
  return M().handles.Add<HANDLE>(std::make_unique<MutexHandle>(MutexHandle{std::move(obj)}));
}

std::shared_ptr<MutexObject> NewObject(const std::string& name, int fd) {
  auto obj = std::make_shared<MutexObject>();
  obj->name = name;
  obj->fd = fd;
  obj->pid = getpid();
  if (!name.empty()) M().named[name] = obj;
  return obj;
}

// Whether another process holds the lock of path; false when the file is
// missing or nobody holds it.
bool HeldElsewhere(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // also drops the lock when we got it
  return held;
}

BOOL CloseMutex(HANDLE h) {
  if (!M().handles.Get(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  M().handles.Remove(h);
  return TRUE;
}

const bool g_closer_registered = [] {
  Kernel_SetCloser(HandleKind::Mutex, &CloseMutex);
  return true;
}();

}  // namespace
}  // namespace mutex
}  // namespace platform

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCSTR name) {
  const std::string n = name ? name : "";
  if (n.empty()) {
    auto obj = platform::mutex::NewObject({}, -1);
    obj->owned = initial_owner ? 1 : 0;
    SetLastError(ERROR_SUCCESS);
    return platform::mutex::NewHandle(std::move(obj));
  }
  if (auto obj = platform::mutex::FindLocal(n)) {
    HANDLE h = platform::mutex::NewHandle(std::move(obj));
    SetLastError(ERROR_ALREADY_EXISTS);
    return h;
  }
  const std::string path = platform::mutex::LockPath(n);
  if (path.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    platform::Kernel_SetLastErrorFromErrno();
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
    if (err != EWOULDBLOCK) {
      errno = err;
      platform::Kernel_SetLastErrorFromErrno();
      return nullptr;
    }
    // Another process has it: a handle to that mutex, which we never own.
    HANDLE h = platform::mutex::NewHandle(platform::mutex::NewObject(n, -1));
    SetLastError(ERROR_ALREADY_EXISTS);
    return h;
  }
  auto obj = platform::mutex::NewObject(n, fd);
  obj->owned = initial_owner ? 1 : 0;
  SetLastError(ERROR_SUCCESS);
  return platform::mutex::NewHandle(std::move(obj));
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string n = name;
  if (auto obj = platform::mutex::FindLocal(n)) return platform::mutex::NewHandle(std::move(obj));
  const std::string path = platform::mutex::LockPath(n);
  if (path.empty() || !platform::mutex::HeldElsewhere(path)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return platform::mutex::NewHandle(platform::mutex::NewObject(n, -1));
}

BOOL ReleaseMutex(HANDLE mutex) {
  platform::mutex::MutexHandle* h = platform::mutex::M().handles.Get(mutex);
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (h->object->owned == 0) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  --h->object->owned;
  return TRUE;
}
