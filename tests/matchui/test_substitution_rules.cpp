// The substitution window's hit rectangles as plain code: the left rows by
// mode, the mode-4 name and position parts, the bench rows (the last one
// wider) within the bench count, and the card tabs only while usable.
#include <gtest/gtest.h>

#include <memory>

#include "matchui/substitution_rules.h"

namespace {

struct HitCase {
  int mode;
  int benchCount;
  int x, y;
  SubstHitKind kind;
  int item;
};

TEST(SubstitutionRules, HitRectangles) {
  using K = SubstHitKind;
  const HitCase cases[] = {
      // Mode 4: the name part from 56 to 216, the position part to 288.
      {4, 7, 56, 90, K::Field, 0},
      {4, 7, 215, 109, K::Field, 0},
      {4, 7, 216, 90, K::Field, 9},
      {4, 7, 287, 269, K::Field, 17},
      {4, 7, 288, 90, K::None, -1},
      {4, 7, 55, 90, K::None, -1},
      {4, 7, 100, 270, K::None, -1},
      // Modes 0, 1, 3: the rows to x 256; mode 1 at the three bases.
      {0, 7, 255, 100, K::Field, 0},
      {0, 7, 256, 100, K::None, -1},
      {0, 7, 100, 115, K::None, -1},
      {1, 7, 100, 160, K::Field, 1},
      {1, 7, 100, 230, K::Field, 2},
      {1, 7, 100, 120, K::None, -1},
      {3, 7, 100, 95, K::Field, 0},
      // Bench rows 9..14 from x 418 to 618, row 15 to 664.
      {0, 7, 418, 130, K::Bench, 9},
      {0, 7, 617, 249, K::Bench, 14},
      {0, 7, 618, 240, K::None, -1},
      {0, 7, 663, 260, K::Bench, 15},
      {0, 7, 664, 260, K::None, -1},
      {0, 7, 417, 130, K::None, -1},
      // Only rows within the bench count.
      {0, 2, 500, 165, K::Bench, 10},
      {0, 2, 500, 175, K::None, -1},
      {4, 0, 500, 135, K::None, -1},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    auto d = std::make_unique<SubstData>();
    d->mode = static_cast<std::int8_t>(c.mode);
    d->benchCount = c.benchCount;
    const SubstHit hit = Subst_HitTest(*d, SubstWindowState{}, c.x, c.y);
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.item, c.item);
  }
}

TEST(SubstitutionRules, TabsAreHitOnlyWhileUsable) {
  auto d = std::make_unique<SubstData>();
  SubstWindowState st;
  EXPECT_EQ(Subst_HitTest(*d, st, 430, 280).kind, SubstHitKind::None);
  st.tabsUsable[1] = 1;
  const SubstHit hit = Subst_HitTest(*d, st, 430, 280);
  EXPECT_EQ(hit.kind, SubstHitKind::Tab);
  EXPECT_EQ(hit.item, 3);  // the right panel's pitching tab
  EXPECT_EQ(Subst_HitTest(*d, st, 20, 280).kind, SubstHitKind::None);
}

}  // namespace
