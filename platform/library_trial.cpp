/*
 * Runs trial loads from both sides and reads and writes the record of libraries that passed.
 * LibraryTrial_Run starts the program again with a pipe as its output, and the child writes a
 * marked "trying" and "done" line around each load. From these lines the parent knows which
 * library was in hand when the child ended. Each round of the parent either ends the loop or moves
 * past at least one library, so a run of bad files still comes to an end. The record functions
 * share no state with the trial.
 */
#include "platform/library_trial.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// The names a library exports (defined global and weak functions and
// objects of its dynamic symbol table), read from the file. Empty when the
// file has no readable table; the child then only maps and frees it.
std::vector<std::string> ExportedNames(const char* path) {
  std::vector<std::string> names;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return names;
  struct stat st {};
  // The whole file is read into memory, so one above 64 MiB (67108864 bytes) yields no names.
  constexpr off_t kLargest = 64 << 20;
  if (fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > kLargest) {
    close(fd);
    return names;
  }
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    // An error or an early end of the file stops the reading; the resize below then cuts the
    // buffer to the bytes really read, and the bounds checks count only those.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  const auto inside = [&](std::uint64_t offset, std::uint64_t size) {
    // Subtracting avoids the sum offset + size, which could wrap around, and the first test keeps
    // the subtraction from going below zero. With 100 bytes, offset 90 and size 20 fail because 20
    // is more than 10.
    return offset <= bytes.size() && size <= bytes.size() - offset;
  };
  ElfW(Ehdr) eh{};
  if (!inside(0, sizeof eh)) return names;
  std::memcpy(&eh, bytes.data(), sizeof eh);
  // The whole section table is checked here once, so section(i) needs no check of its own as long
  // as i is below e_shnum. The entry size must match because section() steps by the size of the
  // structure.
  if (eh.e_shentsize != sizeof(ElfW(Shdr)) || !inside(eh.e_shoff, std::uint64_t{eh.e_shnum} * sizeof(ElfW(Shdr))))
    return names;
  const auto section = [&](std::size_t i) {
    ElfW(Shdr) sh{};
    std::memcpy(&sh, bytes.data() + eh.e_shoff + i * sizeof sh, sizeof sh);
    return sh;
  };
  for (std::size_t i = 0; i < eh.e_shnum; ++i) {
    const ElfW(Shdr) symtab = section(i);
    // For a dynamic symbol table sh_link is the index of the section holding its names; it comes
    // from the file, so it is checked before section() uses it.
    if (symtab.sh_type != SHT_DYNSYM || symtab.sh_link >= eh.e_shnum) continue;
    const ElfW(Shdr) strtab = section(symtab.sh_link);
    if (!inside(symtab.sh_offset, symtab.sh_size) || !inside(strtab.sh_offset, strtab.sh_size)) continue;
    const std::size_t count = symtab.sh_size / sizeof(ElfW(Sym));
    for (std::size_t k = 0; k < count; ++k) {
      ElfW(Sym) sym{};
      std::memcpy(&sym, bytes.data() + symtab.sh_offset + k * sizeof sym, sizeof sym);
      const int bind = ELF64_ST_BIND(sym.st_info);
      const int type = ELF64_ST_TYPE(sym.st_info);
      if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      if (type != STT_FUNC && type != STT_OBJECT) continue;
      if (sym.st_name >= strtab.sh_size) continue;
      const char* name = bytes.data() + strtab.sh_offset + sym.st_name;
      const std::size_t room = strtab.sh_size - sym.st_name;
      const std::size_t length = strnlen(name, room);
      // A length equal to the room left means that no terminating zero was found inside the string
      // table.
      if (length == 0 || length == room) continue;
      names.emplace_back(name, length);
    }
  }
  return names;
}

// Marks the child's own lines about its progress among whatever the loader
// writes.
constexpr char kProgressMark[] = "\x01trial ";

bool ParseNumber(std::string_view text, std::uint64_t* out) {
  // The largest 64-bit value, 18446744073709551615, has 20 digits. A 20-digit number above it
  // passes this test and is refused by from_chars.
  if (text.empty() || text.size() > 20) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseTime(std::string_view text, std::int64_t* out) {
  const bool negative = !text.empty() && text[0] == '-';
  std::uint64_t magnitude = 0;
  if (!ParseNumber(negative ? text.substr(1) : text, &magnitude)) return false;
  // The same limit holds for both signs, so the negation below cannot overflow; the lowest value,
  // -9223372036854775808, is therefore refused.
  if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) return false;
  *out = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The next space-separated word of `line`, taken off its front.
std::string_view Word(std::string_view* line) {
  const std::size_t space = line->find(' ');
  // Without a space the count is npos, so the word is the whole rest and the line becomes empty.
  // Two spaces in a row give an empty word, which the number and digest checks refuse.
  const std::string_view word = line->substr(0, space);
  *line = space == std::string_view::npos ? std::string_view() : line->substr(space + 1);
  return word;
}

// Accepts an absolute path that fits on one line of the record. Spaces are allowed, since the path
// is the last field there.
bool Printable(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  for (const char c : path) {
    if (c == '\n' || c == '\r' || c == '\0') return false;
  }
  return true;
}

}  // namespace

bool LibraryTrial_Requested(int argc, char** argv) {
  return argc >= 2 && argv[1] && std::strcmp(argv[1], kLibraryTrialOption) == 0;
}

void LibraryTrial_RunChild(int argc, char** argv) {
  if (argc < 3) _exit(2);
  // A fault ends the child at once: no handler of the program's own (or a
  // sanitizer's) reports it at length before the program sees the signal.
  for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) signal(sig, SIG_DFL);
  const auto say = [](const char* what, int index) {
    const std::string line = std::string(kProgressMark) + what + " " + std::to_string(index) + "\n";
    // write may take only part of the line, so the rest is sent in further rounds. Nothing is held
    // in a stream buffer that would be lost if the next load killed the child.
    for (std::size_t done = 0; done < line.size();) {
      const ssize_t n = write(1, line.data() + done, line.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(3);
      done += static_cast<std::size_t>(n);
    }
  };
  for (int i = 2; i < argc; ++i) {
    // Announced before the file is even read, so a death anywhere from here on is put down to this
    // library.
    say("trying", i - 2);
    const std::vector<std::string> names = ExportedNames(argv[i]);
    if (void* library = dlopen(argv[i], RTLD_NOW | RTLD_LOCAL)) {
      // The addresses are not needed; the lookups make the loader go through the library's symbol
      // tables, where a damaged file can fault.
      for (const std::string& name : names) dlsym(library, name.c_str());
      dlclose(library);
    }
    say("done", i - 2);
  }
  // Ends without the program's exit handlers and static destructors, which have no part in a
  // trial.
  _exit(0);
}

std::vector<std::string> LibraryTrial_Run(const std::string& program, const std::vector<std::string>& libraries,
                                          int timeout_ms) {
  std::vector<std::string> verdicts(libraries.size());
  std::size_t next = 0;  // the first library no child has finished with
  while (next < libraries.size()) {
    const std::size_t first = next;
    const auto refuse_rest = [&](const std::string& why) {
      for (std::size_t i = first; i < libraries.size(); ++i) verdicts[i] = libraries[i] + ": " + why;
    };
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
      refuse_rest(std::string("no trial load could be started (") + std::strerror(errno) + ")");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Error output shares the pipe, so the loader's complaints arrive in order between the
    // progress lines.
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(kLibraryTrialOption)};
    for (std::size_t i = first; i < libraries.size(); ++i) argv.push_back(const_cast<char*>(libraries[i].c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number, which is why the message below uses the result and not
    // errno.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own writing end, or read would not see the end of the pipe when
    // the child is gone.
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      refuse_rest("no trial load could be started (" + program + ": " + std::strerror(spawned) + ")");
      break;
    }
    using Clock = std::chrono::steady_clock;
    // Each library has its own time: the limit starts again whenever the
    // child says it is done with one.
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    const auto left_ms = [&] {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // Kept at zero or above because poll takes a negative timeout as waiting without limit.
      return static_cast<int>(std::max<long long>(0, left));
    };
    std::size_t trying = first;  // the library the child is on
    std::string said;            // what the child wrote about it
    std::string pending;         // an unfinished line
    bool timed_out = false;
    for (;;) {
      pollfd p{out[0], POLLIN, 0};
      const int ready = poll(&p, 1, left_ms());
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        timed_out = ready == 0;
        break;
      }
      char buf[4096];
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      pending.append(buf, static_cast<std::size_t>(n));
      // One read can bring several lines or half of one. Erasing in the loop's step takes a line
      // off even when the body leaves by continue; an unfinished line stays for the next read.
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        std::size_t index = 0;
        if (line.rfind(kProgressMark, 0) == 0) {
          const std::string what = line.substr(std::strlen(kProgressMark));
          const std::size_t space = what.find(' ');
          if (space == std::string::npos) continue;
          const auto [ptr, ec] = std::from_chars(what.data() + space + 1, what.data() + what.size(), index);
          if (ec != std::errc() || first + index >= libraries.size()) continue;
          if (what.compare(0, space, "trying") == 0) {
            // The child counts from its own first argument. If this round began at library 3,
            // "trying 1" means library 4.
            trying = first + index;
            said.clear();
          } else if (what.compare(0, space, "done") == 0) {
            next = first + index + 1;
            deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
          }
        } else if (said.size() < 4096) {
          said += line + "\n";
        }
      }
      // Output without a line break keeps only its last 4096 bytes, so it cannot grow without
      // bound.
      if (pending.size() > 4096) pending.erase(0, pending.size() - 4096);
    }
    close(out[0]);
    // The child may have died in the middle of a line; that text belongs to its last library too.
    said += pending;
    int status = 0;
    for (;;) {
      // The pipe can close a little before the child can be collected, so it is asked for every 2
      // ms until the deadline. After a timeout the wait is skipped and the child is killed below.
      const pid_t r = timed_out ? 0 : waitpid(pid, &status, WNOHANG);
      if (r == pid) break;
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 || timed_out || left_ms() == 0) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        timed_out = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Status 0 alone is not enough: a child that left before reporting every library as done is
    // treated as failed.
    if (!timed_out && WIFEXITED(status) && WEXITSTATUS(status) == 0 && next == libraries.size()) break;
    // The library the child was on when it ended is refused; the ones it
    // finished passed, and a new child goes on after it.
    const std::size_t culprit = std::max(trying, next);
    // The child finished its last library and failed only afterwards, so there is none left to
    // refuse.
    if (culprit >= libraries.size()) break;
    std::string reason;
    if (timed_out) {
      reason = "a trial load of the library did not end within " + std::to_string(timeout_ms) + " ms";
    } else if (WIFSIGNALED(status)) {
      const int sig = WTERMSIG(status);
      const char* name = strsignal(sig);
      reason = "the library killed a trial load (signal " + std::to_string(sig) + ", " + (name ? name : "unknown") + ")";
    } else {
      reason = "a trial load of the library ended with status " + std::to_string(WEXITSTATUS(status));
    }
    // The first line the child wrote about it (the loader's own complaint).
    const std::size_t start = said.find_first_not_of("\r\n");
    if (start != std::string::npos) {
      std::string line = said.substr(start, said.find_first_of("\r\n", start) - start);
      if (line.size() > 300) line.resize(300);
      reason += ": " + line;
    }
    verdicts[culprit] = libraries[culprit] + ": " + reason;
    next = culprit + 1;
  }
  return verdicts;
}

std::vector<CheckedLibrary> CheckedLibraries_Parse(std::string_view text) {
  std::vector<CheckedLibrary> out;
  // The limit counts entries kept, so skipped and replaced lines do not use it up.
  while (!text.empty() && out.size() < kCheckedLibrariesMax) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    CheckedLibrary c;
    const std::string_view digest = Word(&line);
    const std::string_view size = Word(&line);
    const std::string_view modified = Word(&line);
    const std::string_view changed = Word(&line);
    if (!IsDigest(digest) || !ParseNumber(size, &c.size) || !ParseTime(modified, &c.modified_ns) ||
        !ParseTime(changed, &c.changed_ns))
      continue;
    c.sha256 = std::string(digest);
    // Four words have been taken off, and what remains is the path with its spaces: "/opt/my
    // lib.so" comes through whole.
    c.path = std::string(line);
    if (!Printable(c.path)) continue;
    // The newer entry goes to the end, so the order follows each path's last appearance.
    std::erase_if(out, [&](const CheckedLibrary& have) { return have.path == c.path; });
    out.push_back(std::move(c));
  }
  return out;
}

std::string CheckedLibraries_Format(const std::vector<CheckedLibrary>& libraries) {
  std::string text;
  for (const CheckedLibrary& c : libraries) {
    // The digest and path checks are those of the parser; a line break inside a path would split
    // the entry in two.
    if (!IsDigest(c.sha256) || !Printable(c.path)) continue;
    text += c.sha256 + " " + std::to_string(c.size) + " " + std::to_string(c.modified_ns) + " " +
            std::to_string(c.changed_ns) + " " + c.path + "\n";
  }
  return text;
}

}  // namespace platform
