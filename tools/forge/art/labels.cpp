/*
 * Turns rows of bar-separated text into a name-to-text map and hands out single texts from it.
 * Label loads a file through ReadLabels on its first request and keeps the map until the program
 * ends.
 */
#include "tools/forge/art/labels.h"

#include <cstdio>
#include <cstdlib>

#include "tools/forge/forge_data.h"

namespace art {
namespace {

std::string Trim(const std::string& s) {
  const std::size_t f = s.find_first_not_of(' '), l = s.find_last_not_of(' ');
  return f == std::string::npos ? std::string() : s.substr(f, l - f + 1);
}

}  // namespace

std::map<std::string, std::string> ReadLabels(const char* file) {
  std::map<std::string, std::string> m;
  const std::string text(forge::Data_File(file));
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    // With no first bar, a + 1 wraps to 0 and the second search finds nothing either, so the row
    // is skipped.
    const std::size_t a = line.find('|'), b = line.find('|', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    // A fourth cell (a senryu's reading) is the linter's, not a text to draw.
    const std::size_t c = line.find('|', b + 1);
    // A name that occurs twice keeps its later text.
    m[Trim(line.substr(0, a))] = Trim(line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1));
  }
  return m;
}

const char* Label(const char* file, const char* key) {
  static std::map<std::string, std::map<std::string, std::string>> files;
  auto at = files.find(file);
  if (at == files.end()) at = files.emplace(file, ReadLabels(file)).first;
  const auto it = at->second.find(key);
  if (it == at->second.end()) {
    std::fprintf(stderr, "forge: %s has no %s\n", file, key);
    std::exit(1);
  }
  // The pointer outlives the call: loading further files adds map entries without moving this
  // text.
  return it->second.c_str();
}

}  // namespace art
