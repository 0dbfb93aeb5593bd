// The information cards' and screens' pictures: every label fits its box
// and turns into CP932, the practice-item names (practice_items.texts) are
// 26 and each fits its label frame, and the label map covers every frame.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

}  // namespace
