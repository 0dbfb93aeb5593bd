// Starting other programs (the web browser for the help page) without a
// shell.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/handles.h"
#include "platform/kernel_objects.h"
#include "platform/paths.h"
#include "platform/win_kernel.h"

extern char** environ;

namespace platform {
namespace {

struct Child {
  pid_t pid = 0;
  bool reaped = false;
};

// The process and the thread handle share one child.
struct ProcessHandle {
  std::shared_ptr<Child> child;
};

// One table serves both the process and the thread handles, so either kind is looked up and closed
// the same way.
HandleTable<ProcessHandle>& Processes() {
  static HandleTable<ProcessHandle> table(HandleKind::Process);
  return table;
}

// Children whose handles are closed while they still run; reaped later so
// that none stays a zombie.
std::vector<pid_t>& Orphans() {
  static std::vector<pid_t> pids;
  return pids;
}

// Collects children that have ended without blocking. A result of 0 means still running and keeps
// the pid; ECHILD means there is nothing left to wait for, so the pid is dropped. After an erase
// the index stays, since the next pid has moved into its place.
void ReapOrphans() {
  auto& pids = Orphans();
  for (std::size_t i = 0; i < pids.size();) {
    const pid_t r = waitpid(pids[i], nullptr, WNOHANG);
    if (r == pids[i] || (r < 0 && errno == ECHILD)) {
      pids.erase(pids.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

BOOL CloseProcess(HANDLE h) {
  std::unique_ptr<ProcessHandle> p = Processes().Remove(h);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The removed handle still holds its share of the child, so a count of 1 means the other handle
  // is already closed. The first of the two closes sees 2 and leaves the child alone.
  if (p->child.use_count() == 1 && !p->child->reaped) Orphans().push_back(p->child->pid);
  ReapOrphans();
  return TRUE;
}

// Registers the closer during static initialisation, so no call has to set it up before the first
// process is started.
const bool g_closer_registered = [] {
  Kernel_SetCloser(HandleKind::Process, &CloseProcess);
  return true;
}();

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view s) {
  std::size_t a = 0;
  std::size_t b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

// The first word of a command line (quoted or up to a blank) and the rest.
void SplitFirstWord(std::string_view line, std::string* word, std::string* rest) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::size_t end;
  // A quoted word may hold blanks: "a b.exe" x y gives the word a b.exe and leaves x y with its
  // leading blank, which the caller trims later. Without a closing quote the word runs to the end
  // and nothing is left.
  if (i < line.size() && line[i] == '"') {
    end = line.find('"', i + 1);
    *word = std::string(line.substr(i + 1, (end == std::string_view::npos ? line.size() : end) - i - 1));
    end = end == std::string_view::npos ? line.size() : end + 1;
  } else {
    end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    *word = std::string(line.substr(i, end - i));
  }
  *rest = std::string(line.substr(end));
}

bool HasSeparator(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Steps over the second byte of a double-byte character, which can be 0x5C and would otherwise
    // count as a backslash.
    if (cp932::IsLeadByte(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (s[i] == '\\' || s[i] == '/') {
      return true;
    }
  }
  return false;
}

std::string ToHostText(const std::string& s) { return cp932::ToUtf8(s); }

}  // namespace
}  // namespace platform

using namespace platform;

BOOL CreateProcessA(LPCSTR application_name, LPSTR command_line, LPSECURITY_ATTRIBUTES process_security,
                    LPSECURITY_ATTRIBUTES thread_security, BOOL inherit_handles, DWORD creation_flags,
                    LPVOID environment, LPCSTR current_directory, LPSTARTUPINFOA startup_info,
                    LPPROCESS_INFORMATION info) {
  (void)process_security;
  (void)thread_security;
  (void)inherit_handles;  // the layer's own descriptors are close-on-exec
  (void)creation_flags;
  (void)startup_info;
  // The child inherits this process's environment, so a caller's own environment block is refused
  // rather than ignored.
  if (!info || environment || (!application_name && !command_line)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ReapOrphans();

  std::string program;
  std::string rest = command_line ? command_line : "";
  if (application_name) {
    program = application_name;
    // A command line that starts with the program's own name, as is the
    // custom, does not pass it on.
    std::string word;
    std::string after;
    SplitFirstWord(rest, &word, &after);
    // The match ignores ASCII case: for the program viewer.exe, the line "VIEWER.EXE page.htm"
    // passes on only page.htm. Any other first word stays part of the argument.
    if (!word.empty() && Path_NameEquals(word, program)) rest = after;
  } else {
    // rest is both source and target here. That works because the word is stored first and the
    // tail is copied to a new string before rest is overwritten.
    SplitFirstWord(rest, &program, &rest);
  }
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }

  // The program: a program path, or a bare name found through PATH.
  std::string host_program = ToHostText(program);
  // A name without a separator is not resolved as a file of the game; posix_spawnp looks it up in
  // PATH instead.
  const bool by_path = HasSeparator(program);
  if (by_path) {
    const ResolvedPath p = Path_Resolve(program, PathUse::Read);
    if (!p.exists) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return FALSE;
    }
    host_program = p.host;
  }

  // The rest is one argument, whatever it holds.
  std::string argument = Trim(rest);
  // One enclosing pair of quotes is removed, as no shell will do it. Blanks inside do not split
  // the text: a b.htm reaches the child as a single argument.
  if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
    argument = argument.substr(1, argument.size() - 2);
  }
  if (!argument.empty()) {
    const ResolvedPath p = Path_Resolve(argument, PathUse::Read);
    // An existing file is passed by its host path, so the child can open it. Other text, such as a
    // web address, is only converted to UTF-8.
    argument = p.exists ? p.host : ToHostText(argument);
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (current_directory && *current_directory) {
    const ResolvedPath p = Path_Resolve(current_directory, PathUse::Read);
    struct stat st;
    if (!p.exists || stat(p.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      posix_spawn_file_actions_destroy(&actions);
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    // The change of folder happens in the child alone; this process keeps its current directory.
    posix_spawn_file_actions_addchdir_np(&actions, p.host.c_str());
  }

  // The entries point into host_program and argument, so neither string may change until the spawn
  // call has returned.
  std::vector<char*> argv;
  argv.push_back(host_program.data());
  if (!argument.empty()) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Both calls return the error number itself, so errno is not consulted.
  const int error = by_path ? posix_spawn(&pid, host_program.c_str(), &actions, nullptr, argv.data(), environ)
                            : posix_spawnp(&pid, host_program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    SetLastError(error == ENOENT ? ERROR_FILE_NOT_FOUND : Kernel_ErrorFromErrno(error));
    return FALSE;
  }

  auto child = std::make_shared<Child>();
  child->pid = pid;
  // The caller gets two handles to the same child and has to close both; only the last close hands
  // a running child over for later reaping.
  info->hProcess = Processes().Add<HANDLE>(std::make_unique<ProcessHandle>(ProcessHandle{child}));
  info->hThread = Processes().Add<HANDLE>(std::make_unique<ProcessHandle>(ProcessHandle{child}));
  info->dwProcessId = static_cast<DWORD>(pid);
  info->dwThreadId = static_cast<DWORD>(pid);
  return TRUE;
}

DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds) {
  (void)milliseconds;
  // Does not wait at all: a valid handle is reported idle at once, whatever the child is doing.
  if (!Processes().Get(process)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return 0;
}
