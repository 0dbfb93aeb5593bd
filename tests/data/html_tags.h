// A small, strict reader of the tags of an HTML page written in CP932, for
// the checks that text from the records never becomes markup.
#pragma once

#include <string>
#include <vector>

#include "platform/cp932.h"

namespace html_tags {

// How a browser may take the page's double-byte characters.
enum class Reading {
  kBytes,        // every '<' byte starts a tag, whatever stands before it
  kGreedyPairs,  // a lead byte takes the byte after it, whatever it is
};

// The tags of the page in order: the text from '<' up to and including the
// next '>' (or the end of the page) whenever '<' is followed by a letter,
// '/', '!' or '?'. Attribute values in double quotes may hold '>'.
inline std::vector<std::string> Tags(const std::string& page, Reading reading) {
  std::vector<std::string> tags;
  const std::size_t n = page.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(page[i]);
    if (reading == Reading::kGreedyPairs && cp932::IsLeadByte(c)) {
      ++i;
      continue;
    }
    if (c != '<' || i + 1 >= n) continue;
    const char next = page[i + 1];
    const bool starts = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' ||
                        next == '!' || next == '?';
    if (!starts) continue;
    std::size_t j = i + 1;
    bool quoted = false;
    for (; j < n; ++j) {
      if (page[j] == '"') quoted = !quoted;
      if (page[j] == '>' && !quoted) break;
    }
    tags.push_back(page.substr(i, j < n ? j - i + 1 : n - i));
    i = j < n ? j : n;
  }
  return tags;
}

}  // namespace html_tags
