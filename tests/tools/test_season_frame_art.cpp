// The new members screen's pictures and the uniform-number and meeting sets:
// every label turns into CP932 and fits its box.
#include <gtest/gtest.h>

#include <string>

#include "tools/forge/art/season_frame_art.h"

namespace {

TEST(SeasonFrameArt, EveryLabelFitsItsBox) {
  std::string report;
  EXPECT_TRUE(art::SeasonFrameArt_CheckWords(&report)) << report;
}

}  // namespace
