// Trying a library out in a process of its own before the program maps it.
//
// The dynamic loader trusts a library's headers, relocations and symbol
// tables: a damaged file can kill the process inside dlopen or dlsym
// (a fault while relocating, an assertion of the loader) before anything
// could say which file it was. So a library the program has not loaded
// before is first loaded by a child: the program itself started again with
// the hidden option below (no shell; each path is one argument). The child
// maps each library it is given as the program would, looks up everything
// it exports, unmaps it and at the end exits with status 0; the library it
// was on when it died, ended otherwise or ran past its time limit is
// refused, and a new child goes on with the ones after it.
//
// Libraries that passed are remembered in a small record file (canonical
// path, size, change times, SHA-256 of the bytes), so an unchanged library
// is mapped directly on later starts: a stat of the file, no child and no
// hashing. A library whose size or times changed is hashed again; only one
// whose bytes changed is tried again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The hidden option: argv[1] of a child, followed by the libraries' host
// paths.
inline constexpr char kLibraryTrialOption[] = "--try-library";

// True when the command line asks for a trial load.
bool LibraryTrial_Requested(int argc, char** argv);

// The child's side: loads each library of argv[2...] in turn, looks up its
// exports and frees it, saying on its standard output when it starts and
// when it is done with each, and ends the process with status 0 (2 for a
// command line without a library). A library the loader refuses cleanly
// counts as done: the program's own load then says why. Never returns.
[[noreturn]] void LibraryTrial_RunChild(int argc, char** argv);

// The program's side: runs `program --try-library <libraries...>` and
// gives one verdict per library: empty when it loaded, else the reason,
// with its path and the first line the child wrote about it. A library that
// kills the child is refused and a new child goes on with the ones after
// it; one that keeps the child busy longer than timeout_ms is refused and
// the child killed.
std::vector<std::string> LibraryTrial_Run(const std::string& program, const std::vector<std::string>& libraries,
                                          int timeout_ms);

// How libraries are tried out: one verdict per host path (empty: it may be
// mapped).
using LibraryTrial = std::function<std::vector<std::string>(const std::vector<std::string>& host_paths)>;

// One library that loaded.
struct CheckedLibrary {
  std::string path;  // canonical host path
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;  // st_mtim
  std::int64_t changed_ns = 0;   // st_ctim
  std::string sha256;            // 64 lower-case hexadecimal digits

  bool operator==(const CheckedLibrary&) const = default;
};

// The record file's text: one library a line,
//   <sha256> <size> <modified ns> <changed ns> <path>
// Lines that do not parse are skipped; at most kCheckedLibrariesMax entries
// are read and a path that appears again replaces the earlier entry.
inline constexpr std::size_t kCheckedLibrariesMax = 1024;
std::vector<CheckedLibrary> CheckedLibraries_Parse(std::string_view text);
// Entries whose path cannot be written on one line are left out.
std::string CheckedLibraries_Format(const std::vector<CheckedLibrary>& libraries);

// Makes LoadLibraryA try a library out with `trial` before mapping it,
// unless the record file at record_path names it unchanged; a library that
// then loads is added to the record. The other files of its folder with
// its extension that the record does not name unchanged are tried in the
// same go (the splash loads them all next), their verdicts kept for this
// run. An empty record_path keeps the record in memory only. A null trial
// switches the check off (the default).
void Module_SetLibraryTrial(LibraryTrial trial, const std::string& record_path);

}  // namespace platform
