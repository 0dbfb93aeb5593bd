// Fuzz target: names of any bytes escaped into a small page, as the result
// pages and the career report write them (in a cell and in a quoted
// attribute). The page's tags, read strictly (every '<' byte) and as a
// browser that lets a lead byte take any byte after it, must be exactly
// the tags the writer wrote.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/html_text.h"
#include "tests/data/html_tags.h"

namespace {

void Check(bool ok, const char* what, const std::string& page) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_html_text: %s\npage: %s\n", what, page.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte splits the input into two names; each is given to the
  // escaper with its field size (it may hold NULs).
  if (size == 0) return 0;
  const std::size_t split = 1 + (size > 1 ? data[0] % size : 0);
  const std::string all(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string a = all.substr(0, std::min(split - 1, all.size()));
  const std::string b = all.substr(a.size());
  const std::string page = "<tr><td nowrap>" + Html_EscapedText(a.data(), static_cast<int>(a.size())) +
                           "</td><td title=\"" + Html_EscapedText(b.data(), static_cast<int>(b.size())) + "\">" +
                           Html_EscapedText(b.data(), static_cast<int>(b.size())) + "</td></tr>";
  for (const auto reading : {html_tags::Reading::kBytes, html_tags::Reading::kGreedyPairs}) {
    const std::vector<std::string> tags = html_tags::Tags(page, reading);
    Check(tags.size() == 6, "a tag the writer did not write", page);
    Check(tags[0] == "<tr>" && tags[1] == "<td nowrap>" && tags[2] == "</td>" && tags[4] == "</td>" &&
              tags[5] == "</tr>",
          "the writer's tags changed", page);
    Check(tags[3].rfind("<td title=\"", 0) == 0 && tags[3].back() == '>' &&
              tags[3].find('"', 11) == tags[3].size() - 2,
          "the attribute was left", page);
  }
  return 0;
}
