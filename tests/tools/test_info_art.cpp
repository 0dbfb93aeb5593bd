// The information cards' and screens' pictures: every label fits its box
// and turns into CP932, the practice-item names (practice_items.texts) are
// 26 and each fits its label frame, and the label map covers every frame.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/skill_names.h"
#include "platform/cp932.h"

#include "tools/forge/art/info_art.h"

namespace {

TEST(InfoArt, EveryLabelFitsItsBox) {
  std::string report;
  EXPECT_TRUE(art::InfoArt_CheckWords(&report)) << report;
}

TEST(InfoArt, EachPracticeItemHasItsOwnLabelFrame) {
  std::set<int> frames;
  for (int item = 1; item <= 26; ++item) frames.insert(art::InfoArt_FocusFrame(item));
  EXPECT_EQ(frames.size(), 26u);
  EXPECT_EQ(*frames.begin(), 0);
  EXPECT_EQ(*frames.rbegin(), 25);
  EXPECT_EQ(art::InfoArt_FocusFrame(0), -1);
  EXPECT_EQ(art::InfoArt_FocusFrame(27), -1);
}

// A skill's name on its icon breaks between words where it can ("スタミナ"
// and "＋１", not "スタミ" and "ナ＋１"), never puts a small kana or the
// long mark at the head of a line, and keeps every line to four characters.
TEST(InfoArt, SkillNamesBreakBetweenWords) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* name;
    Lines lines;
  } cases[] = {
      {"スタミナ＋１", {"スタミナ", "＋１"}},
      {"重い球＋２", {"重い球", "＋２"}},
      {"走塁技術＋３", {"走塁技術", "＋３"}},
      {"ヘッドスライディング", {"ヘッド", "スライ", "ディング"}},
      {"豪腕", {"豪腕"}},
  };
  for (const auto& c : cases) EXPECT_EQ(art::InfoArt_SkillNameLines(c.name), c.lines) << c.name;
  for (int n = 1; n < SKILL_NAME_COUNT; ++n) {
    const std::string name = Skill_NameUtf8(n);
    const Lines lines = art::InfoArt_SkillNameLines(name);
    std::string joined;
    for (const std::string& line : lines) {
      joined += line;
      EXPECT_LE(cp932::FromUtf8(line).size(), 8u) << name;  // four full-width characters
      for (const char* head : {"ー", "ッ", "ャ", "ュ", "ョ", "ィ", "ェ", "ァ", "ゥ", "ォ", "っ", "ゃ", "ゅ", "ょ"}) {
        EXPECT_NE(line.rfind(head, 0), 0u) << name << ": a line starts with " << head;
      }
    }
    EXPECT_EQ(joined, name);
    EXPECT_LE(lines.size(), 3u) << name;
  }
}

}  // namespace
