// Names written into the program's HTML pages: the characters of markup are
// escaped and only whole CP932 characters are copied, so a name (from a
// save file or from the peer of an internet match) never opens a tag.
#include <gtest/gtest.h>

#include <string>

#include "data/html_text.h"
#include "platform/cp932.h"
#include "tests/data/html_tags.h"

namespace {

struct Case {
  const char* what;
  std::string field;
  int bytes;
  std::string expected;
};

TEST(HtmlText, LeadBytesTakeOnlyATrailByteWithThem) {
  const std::string yama = Sj("山田");
  const Case cases[] = {
      {"markup characters", "A&B<C>D\"E'F", 11, "A&amp;B&lt;C&gt;D&quot;E&#39;F"},
      {"a whole double-byte name", yama, 4, yama},
      {"a lead byte before <", "\x81<svg onload=", 13, "?&lt;svg onload="},
      {"a lead byte before &", "\x9F&amp;", 6, "?&amp;amp;"},
      {"a lead byte before \"", "\xE0\" x", 4, "?&quot; x"},
      {"a lead byte before >", "\xFC>", 2, "?&gt;"},
      {"a lead byte before a space", "\x81 a", 3, "? a"},
      {"a lead byte before NUL", std::string("\x81\0<b>", 5), 5, ""},
      {"a lead byte at the end of the field", "AB\x81<b>", 3, "AB"},
      {"a lead byte at the end of the string", "AB\x81", 3, "AB"},
      {"trail bytes at both ends of their range", "\x81\x40\x81\x7E\x81\x80\x81\xFC", 8,
       "\x81\x40\x81\x7E\x81\x80\x81\xFC"},
      {"0x7F and 0xFD are no trail bytes", "\x81\x7F\x81\xFD", 4, "?\x7F??"},
      {"half-width katakana stay", "\xB1\xDF", 2, "\xB1\xDF"},
      {"bytes that are no character", "\x80\xA0\xFD\xFE\xFF", 5, "?????"},
      {"a field without a terminator", "ABCDEFGH", 4, "ABCD"},
      {"a lead byte cut by the field after a pair", yama + yama, 5, yama},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Html_EscapedText(c.field.data(), c.bytes), c.expected);
  }
  EXPECT_EQ(Html_EscapedText(nullptr, 4), "");
}

// Every escaped name inside a cell of a page leaves the page's own tags
// the only tags, however a browser takes the double-byte characters.
TEST(HtmlText, NoNameOpensATagOfItsOwn) {
  const char* const names[] = {"\x81<svg onload=alert(1)>", "\x81", "\x82\"><script>", "<\x81/td>", "\xE0<", "\x81\x81<"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string page = "<td title=\"" + Html_EscapedText(name, 30) + "\">" + Html_EscapedText(name, 30) + "</td>";
    for (const auto reading : {html_tags::Reading::kBytes, html_tags::Reading::kGreedyPairs}) {
      const auto tags = html_tags::Tags(page, reading);
      ASSERT_EQ(tags.size(), 2u);
      EXPECT_EQ(tags[0].substr(0, 11), "<td title=\"");
      EXPECT_EQ(tags[1], "</td>");
    }
  }
}

}  // namespace
