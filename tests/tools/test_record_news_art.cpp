// The record books' and the school newspaper's pictures: every text is in
// its file, turns into CP932 and fits the frame it is written in; the
// article pictures carry the frames the newspaper draws.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/forge/art/labels.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/art/record_news_art.h"

namespace {

TEST(RecordNewsArt, EveryTextFitsItsFrame) {
  std::string report;
  EXPECT_TRUE(art::RecordNewsArt_CheckWords(&report)) << report;
}

// A senryu's row carries its reading in a fourth cell for the linter; the
// picture gets only the verse.
TEST(RecordNewsArt, ASenryusReadingStaysOutOfItsPicture) {
  const std::map<std::string, std::string> words = art::ReadLabels("newspaper.lines");
  int senryu = 0;
  for (const auto& [name, text] : words) {
    if (name.rfind("Senryu", 0) != 0 || name == "SenryuCorner") continue;
    ++senryu;
    EXPECT_EQ(text.find('|'), std::string::npos) << name;
    int breaks = 0;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks, 2) << name;  // three lines, the verse's own
  }
  EXPECT_EQ(senryu, 32);
}

TEST(RecordNewsArt, FrameCountsOfTheArticlePictures) {
  struct Case {
    const char* path;
    std::size_t frames;
  };
  const Case cases[] = {{"newspaper\\Nwstop1.v12", 16}, {"newspaper\\Nwstop2.v12", 16},
                        {"newspaper\\Nwscnt1b.v12", 10}, {"newspaper\\Nwscnt4c.v12", 8},
                        {"newspaper\\Nwscnt5e.v12", 8},  {"newspaper\\Senryu.v12", 32},
                        {"newspaper\\NWSCNT7.v12", 9},   {"record\\RECORDTTL.v12", 15}};
  for (const Case& c : cases) {
    bool found = false;
    for (const art::PictureMaker& m : art::Pictures()) {
      if (m.path != c.path) continue;
      found = true;
      EXPECT_EQ(m.draw().size(), c.frames) << c.path;
    }
    EXPECT_TRUE(found) << c.path;
  }
}

}  // namespace
