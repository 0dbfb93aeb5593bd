// The picture manifest: every picture the program asks for, with its frame
// count, frame size, transparency and what it shows (tools/forge/data/
// pictures.txt). Frame count and size are "-" where the screen that owns
// the picture decides them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace art {

struct ManifestEntry {
  std::string path;   // folder\name.v12 as written
  int frames = -1;    // -1: not fixed here
  int width = -1;     // of frame 0; -1: not fixed here
  int height = -1;
  char key = '-';     // 't' transparent, 'o' opaque, '-' not fixed
  std::string what;
};

// Parses the manifest text; a malformed line is reported in *error (line
// number and text) and the result is empty.
std::vector<ManifestEntry> Manifest_Parse(std::string_view text, std::string* error);
// The manifest compiled into the forge.
const std::vector<ManifestEntry>& Manifest();
// The entry of a path (ASCII case ignored, '\\' or '/'), or null.
const ManifestEntry* Manifest_Find(const std::vector<ManifestEntry>& m, std::string_view path);

}  // namespace art
