/*
 * Parses a picture list of five bar-separated cells per row (path, frames, size, key, description)
 * into entries, and finds entries by path. Parsing is all or nothing: the first bad or repeated
 * row gives an empty list. Manifest parses pictures.txt on its first call and returns that same
 * list afterwards.
 */
#include "tools/forge/art/manifest.h"

#include <cctype>
#include <cstdlib>

#include "tools/forge/forge_data.h"

namespace art {

namespace {

std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Running i one past the last character closes the final cell; "a||b" gives three cells, the
  // middle one empty.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '|') {
      out.push_back(Trim(line.substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

// A lone dash becomes -1. Otherwise at most six digits are taken, which keeps atoi within int, and
// 0 is refused.
bool Number(const std::string& s, int* out) {
  if (s == "-") {
    *out = -1;
    return true;
  }
  if (s.empty() || s.size() > 6) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  *out = std::atoi(s.c_str());
  return *out > 0;
}

std::string Normal(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '/') c = '\\';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::vector<ManifestEntry> Manifest_Parse(std::string_view text, std::string* error) {
  std::vector<ManifestEntry> out;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    const std::vector<std::string> f = Split(t);
    ManifestEntry e;
    bool ok = f.size() == 5;
    if (ok) {
      e.path = f[0];
      const std::size_t x = f[2].find('x');
      // The length test must come before the suffix test, or size() - 4 would wrap on a short
      // path.
      ok = e.path.find('\\') != std::string::npos && e.path.size() > 4 &&
           Normal(e.path.substr(e.path.size() - 4)) == ".V12" && Number(f[1], &e.frames);
      if (ok && f[2] == "-") {
        e.width = e.height = -1;
      } else if (ok) {
        // Number lets a dash through as -1, so "-x60" is stopped only by the tests against 0.
        ok = x != std::string::npos && Number(f[2].substr(0, x), &e.width) && Number(f[2].substr(x + 1), &e.height) &&
             e.width > 0 && e.height > 0;
      }
      ok = ok && f[3].size() == 1 && (f[3][0] == 't' || f[3][0] == 'o' || f[3][0] == '-');
      if (ok) e.key = f[3][0];
      e.what = f[4];
      ok = ok && !e.what.empty();
    }
    if (!ok || Manifest_Find(out, e.path)) {
      // Here ok is still true only if the path was already listed.
      if (error) *error = "line " + std::to_string(number) + (ok ? ": repeated: " : ": ") + std::string(line);
      return {};
    }
    out.push_back(std::move(e));
  }
  return out;
}

const std::vector<ManifestEntry>& Manifest() {
  static const std::vector<ManifestEntry> m = Manifest_Parse(forge::Data_File("pictures.txt"), nullptr);
  return m;
}

// Case and slash direction are ignored. The pointer leads into m and holds only while m is
// unchanged.
const ManifestEntry* Manifest_Find(const std::vector<ManifestEntry>& m, std::string_view path) {
  const std::string key = Normal(path);
  for (const ManifestEntry& e : m) {
    if (Normal(e.path) == key) return &e;
  }
  return nullptr;
}

}  // namespace art
