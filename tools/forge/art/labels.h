// The words the forge writes into pictures come from its ".lines" files
// (name | box | text rows), so authored text stays out of the drawing code.
#pragma once

#include <map>
#include <string>

namespace art {

// The rows of a labels file of the forge's data, by name.
std::map<std::string, std::string> ReadLabels(const char* file);

// The row `key` of a labels file, read once per file; a missing row stops
// the forge (every picture's words are checked when the archive is drawn).
const char* Label(const char* file, const char* key);

}  // namespace art
