// The substitution window's pictures: every label turns into CP932 and fits
// its cell.
#include <gtest/gtest.h>

#include <string>

#include "tools/forge/art/pictures.h"

namespace {

TEST(SubstitutionArt, EveryLabelFitsItsCell) {
  std::string report;
  EXPECT_TRUE(art::SubstArt_CheckWords(&report)) << report;
}

}  // namespace
