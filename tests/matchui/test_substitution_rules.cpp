// The substitution window's hit rectangles as plain code: the left rows by
// mode, the mode-4 name and position parts, the bench rows (the last one
// wider) within the bench count, and the card tabs only while usable.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// Every card names a position: a fielder his staged one, a pinch hitter or
// runner the one kept for him, a bench player that of his own record.
TEST(SubstitutionRules, EachRowsCardShowsAFieldPosition) {
  auto d = std::make_unique<SubstData>();
  std::vector<PlayerRecord> team(TEAM_PLAYERS);
  d->players = team.data();
  const struct {
    const char* what;
    int role, held, own, shown;
  } cases[] = {
      {"a fielder: his staged position", 5, 5, 2, 5},
      {"a fielder moved in this window", 7, 4, 4, 7},
      {"a bench seat: his own position", 9, 9, 3, 3},
      {"the last bench seat", 11, 11, 0, 0},
      {"a pinch hitter: the position kept for him", kSubstRolePinchHitter, 6, kSubstRolePinchHitter, 6},
      {"a pinch runner: the position kept for him", kSubstRolePinchRunner, 1, kSubstRolePinchRunner, 1},
  };
  int row = 0;
  for (const auto& c : cases) {
    SubstRow& r = d->rows[row];
    r.playerIndex = static_cast<std::uint32_t>(10 + row);
    SubstRow_SetRole(r, c.role);
    SubstRow_SetHeld(r, c.held);
    Player_SetPosition(team[r.playerIndex], static_cast<unsigned>(c.own));
    ++row;
  }
  Subst_SyncCardPositions(*d);
  row = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(Rec_I8(d->rows[row].player, 1137), c.shown) << c.what;
    EXPECT_EQ(SubstRow_Role(d->rows[row]), c.role) << c.what;
    ++row;
  }
}

}  // namespace
