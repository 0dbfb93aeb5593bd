// The record adjusters of the plug-ins' support library: the plain raises
// and lowers with their bounds, the special skills, the growth of the
// ability limits with its draws, the manager scale and the effective
// abilities.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "plugin/support/adjusters.h"
#include "tests/plugin/support_world.h"

namespace {

using evltest::NewWorld;

// One table row: setup fills a zeroed record, adjust makes a single change, read picks out the
// field that must show it. The reader widens to long long so that bytes, words and signed fields
// all compare against one expected type.
struct AdjustCase {
  const char* name;
  std::function<void(PlayerRecord&)> setup;
  std::function<void(PlayerRecord&)> adjust;
  std::function<long long(const PlayerRecord&)> read;
  long long expected;
};

// A typical row starts close enough to a bound that the plain sum would pass it, so the expected
// number is the bound and not the sum: motivation 240 + 30 would be 270 and must stop at 255. Rows
// that stay below their bound, such as nerve 100 + 30 = 130, show that the full amount is added.
TEST(EvlAdjusters, PlainAdjustersKeepTheirFieldWithinItsBound) {
  const AdjustCase cases[] = {
      {"motivation up to 255", [](PlayerRecord& p) { p.motivation = 240; },
       [](PlayerRecord& p) { Evl_RaiseMotivation(p, 30); }, [](const PlayerRecord& p) { return p.motivation; }, 255},
      {"motivation down to 0", [](PlayerRecord& p) { p.motivation = 20; },
       [](PlayerRecord& p) { Evl_LowerMotivation(p, 30); }, [](const PlayerRecord& p) { return p.motivation; }, 0},
      {"nerve", [](PlayerRecord& p) { p.nerve = 100; }, [](PlayerRecord& p) { Evl_RaiseNerve(p, 30); },
       [](const PlayerRecord& p) { return p.nerve; }, 130},
      {"nerve down", [](PlayerRecord& p) { p.nerve = 100; }, [](PlayerRecord& p) { Evl_LowerNerve(p, 130); },
       [](const PlayerRecord& p) { return p.nerve; }, 0},
      {"strength recovers up to +93",
       [](PlayerRecord& p) {
         // The roles run against the names here: strength_max holds the current value that is
         // recovered and drained, and strength is its ceiling. 120 + 300 = 420, so the result is
         // 350.
         p.strength_max = 120;  // +95
         p.strength = 350;      // +93
       },
       [](PlayerRecord& p) { Evl_RecoverStamina(p, 300); }, [](const PlayerRecord& p) { return p.strength_max; }, 350},
      {"strength drains to 0", [](PlayerRecord& p) { p.strength_max = 120; },
       [](PlayerRecord& p) { Evl_DrainStamina(p, 300); }, [](const PlayerRecord& p) { return p.strength_max; }, 0},
      {"the strength maximum up to +91",
       [](PlayerRecord& p) {
         // The next level of the same chain: strength, the ceiling of the row above, is itself
         // held by strength_limit. 500 + 50 = 550 comes down to 520.
         p.strength = 500;
         p.strength_limit = 520;
       },
       [](PlayerRecord& p) { Evl_RaiseMaxStamina(p, 50); }, [](const PlayerRecord& p) { return p.strength; }, 520},
      {"+110", [](PlayerRecord& p) { p.mental_110 = 250; }, [](PlayerRecord& p) { Evl_RaiseValue110(p, 9); },
       [](const PlayerRecord& p) { return p.mental_110; }, 255},
      {"+112 up to +106",
       [](PlayerRecord& p) {
         // The bound comes from the record and not from the width of the field: 40 + 9 = 49 is cut
         // to the 45 stored beside it.
         p.mental_112 = 40;
         p.mental_112_limit = 45;
       },
       [](PlayerRecord& p) { Evl_RaiseValue112(p, 9); }, [](const PlayerRecord& p) { return p.mental_112; }, 45},
      {"+112 down", [](PlayerRecord& p) { p.mental_112 = 40; }, [](PlayerRecord& p) { Evl_LowerValue112(p, 9); },
       [](const PlayerRecord& p) { return p.mental_112; }, 31},
      {"+113", [](PlayerRecord& p) { p.teamwork = 3; }, [](PlayerRecord& p) { Evl_RaiseValue113(p, 9); },
       [](const PlayerRecord& p) { return p.teamwork; }, 12},
      {"+114 up to +108",
       [](PlayerRecord& p) {
         // 3 + 9 = 12 passes the stored limit, so the value ends at 10.
         p.clutch = 3;
         p.clutch_limit = 10;
       },
       [](PlayerRecord& p) { Evl_RaiseValue114(p, 9); }, [](const PlayerRecord& p) { return p.clutch; }, 10},
      {"+79 bits 10-15 up to 63, bits 0-9 kept",
       [](PlayerRecord& p) { p.body_word = static_cast<U16>((60 << 10) | 0x2AB); },
       [](PlayerRecord& p) { Evl_RaiseField79High(p, 5); }, [](const PlayerRecord& p) { return p.body_word; },
       (63 << 10) | 0x2AB},
      {"rank", [](PlayerRecord& p) { p.ranks[1] = 14; }, [](PlayerRecord& p) { Evl_RaiseRank(p, 3); },
       [](const PlayerRecord& p) { return p.ranks[1]; }, 15},
      {"+117", [](PlayerRecord& p) { p.ranks[0] = 4; }, [](PlayerRecord& p) { Evl_RaiseStat117(p, 3); },
       [](const PlayerRecord& p) { return p.ranks[0]; }, 7},
      {"+120", [](PlayerRecord& p) { p.ranks[3] = 13; }, [](PlayerRecord& p) { Evl_RaiseStat120(p, 3); },
       [](const PlayerRecord& p) { return p.ranks[3]; }, 15},
      {"pitching stamina up to +97",
       [](PlayerRecord& p) {
         // 9 + 5 = 14 is cut to 11. The lowering row that follows sets no limit, since going down
         // needs none.
         p.stamina = 9;
         p.stamina_limit = 11;
       },
       [](PlayerRecord& p) { Evl_RaisePitchingStamina(p, 5); }, [](const PlayerRecord& p) { return p.stamina; }, 11},
      {"pitching stamina down", [](PlayerRecord& p) { p.stamina = 9; },
       [](PlayerRecord& p) { Evl_LowerPitchingStamina(p, 5); }, [](const PlayerRecord& p) { return p.stamina; }, 4},
      {"contact above its limit comes down to it",
       [](PlayerRecord& p) {
         // The clamp applies to the result whatever the starting value was, so a raise can lower a
         // field: 15 + 1 = 16 becomes 12. An adjuster that returned early for values already above
         // the limit would leave 15.
         p.contact = 15;
         p.contact_max = 12;
       },
       [](PlayerRecord& p) { Evl_RaisePair141(p, 1); }, [](const PlayerRecord& p) { return p.contact; }, 12},
      {"batting eye",
       [](PlayerRecord& p) {
         p.eye = 5;
         p.eye_max = 12;
       },
       [](PlayerRecord& p) { Evl_RaisePair144(p, 2); }, [](const PlayerRecord& p) { return p.eye; }, 7},
      {"+148 up to u16 +146",
       [](PlayerRecord& p) {
         // 5 + 2 = 7 is cut to the limit of 6.
         p.batting_rank = 5;
         p.batting_rank_limit = 6;
       },
       [](PlayerRecord& p) { Evl_RaisePair148(p, 2); }, [](const PlayerRecord& p) { return p.batting_rank; }, 6},
      {"+148 with a limit beyond a byte stops at 255",
       [](PlayerRecord& p) {
         // The limit of 1000 does not stop 250 + 10 = 260, and a byte would wrap that to 4. A
         // second bound of 255 has to apply before the value is stored.
         p.batting_rank = 250;
         p.batting_rank_limit = 1000;
       },
       [](PlayerRecord& p) { Evl_RaisePair148(p, 10); }, [](const PlayerRecord& p) { return p.batting_rank; }, 255},
      {"power",
       [](PlayerRecord& p) {
         // Power goes beyond a byte, so its sum must be kept wide: 300 + 150 = 450, cut to 400.
         p.power = 300;
         p.power_max = 400;
       },
       [](PlayerRecord& p) { Evl_RaisePair152(p, 150); }, [](const PlayerRecord& p) { return p.power; }, 400},
      {"running",
       [](PlayerRecord& p) {
         p.running = 5;
         p.running_max = 12;
       },
       [](PlayerRecord& p) { Evl_RaisePair160(p, 2); }, [](const PlayerRecord& p) { return p.running; }, 7},
      {"arm",
       [](PlayerRecord& p) {
         p.arm = 5;
         p.arm_max = 6;
       },
       [](PlayerRecord& p) { Evl_RaiseArm(p, 2); }, [](const PlayerRecord& p) { return p.arm; }, 6},
      {"+224 up to +220",
       [](PlayerRecord& p) {
         p.fielding_rank = 5;
         p.fielding_rank_limit = 6;
       },
       [](PlayerRecord& p) { Evl_RaiseValue224(p, 2); }, [](const PlayerRecord& p) { return p.fielding_rank; }, 6},
      {"+224 against a negative +220, compared unsigned",
       [](PlayerRecord& p) {
         // As an unsigned number -1 is larger than any rank, so it does not hold back 5 + 2 = 7. A
         // signed comparison would take 7 as above the limit and pull it down.
         p.fielding_rank = 5;
         p.fielding_rank_limit = -1;
       },
       [](PlayerRecord& p) { Evl_RaiseValue224(p, 2); }, [](const PlayerRecord& p) { return p.fielding_rank; }, 7},
      {"control",
       [](PlayerRecord& p) {
         p.control = 5;
         p.control_max = 6;
       },
       [](PlayerRecord& p) { Evl_RaisePair228(p, 2); }, [](const PlayerRecord& p) { return p.control; }, 6},
      {"pitch power",
       [](PlayerRecord& p) {
         p.pitch_power = 5;
         p.pitch_power_max = 9;
       },
       [](PlayerRecord& p) { Evl_RaisePair231(p, 2); }, [](const PlayerRecord& p) { return p.pitch_power; }, 7},
      {"pitch speed stops at its own limit, not the control limit",
       [](PlayerRecord& p) {
         // The two limits differ so that a mix-up shows: 5 + 5 = 10 must give 8, while clamping to
         // control_max would give 6.
         p.speed = 5;
         p.speed_max = 8;
         p.control_max = 6;
       },
       [](PlayerRecord& p) { Evl_RaisePitchSpeed(p, 5); }, [](const PlayerRecord& p) { return p.speed; }, 8},
      {"limit +220", [](PlayerRecord&) {}, [](PlayerRecord& p) { Evl_SetLimit220(p); },
       [](const PlayerRecord& p) { return p.fielding_rank_limit; }, 15},
      {"fielding limit", [](PlayerRecord&) {}, [](PlayerRecord& p) { Evl_SetFieldingLimit(p, 8); },
       [](const PlayerRecord& p) { return p.fielding_max[8]; }, 15},
      {"flag byte", [](PlayerRecord&) {}, [](PlayerRecord& p) { Evl_SetFlagByte(p, 4); },
       [](const PlayerRecord& p) { return p.traits[4]; }, 1},
  };
  for (const AdjustCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new zeroed record, so a limit that setup leaves out is 0. A row for a raise
    // with a stored limit has to set that limit, or the clamp would act on 0.
    PlayerRecord p{};
    c.setup(p);
    c.adjust(p);
    EXPECT_EQ(c.read(p), c.expected);
  }
}

// The table above reads back one field per row; this test compares whole records, so a write to a
// neighbouring position or limit fails as well.
TEST(EvlAdjusters, FieldingChangesOnlyItsPositionWithinItsLimit) {
  PlayerRecord p{};
  for (int pos = 0; pos < 9; ++pos) {
    p.fielding[pos] = 5;
    p.fielding_max[pos] = 20;
  }
  // Position 3 alone gets a low limit: 5 + 6 = 11 becomes 8. Using another position's limit of 20
  // would leave 11.
  p.fielding_max[3] = 8;  // +178
  PlayerRecord before = p;
  Evl_RaiseFielding(p, 3, 6);
  EXPECT_EQ(p.fielding[3], 8);  // +205
  before.fielding[3] = 8;
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
  // Outside 0-8 nothing changes.
  Evl_RaiseFielding(p, 9, 6);
  // Index -1 would land on the byte in front of the array, so the range check has to cover both
  // ends.
  Evl_RaiseFielding(p, -1, 6);
  Evl_SetFieldingLimit(p, 9);
  // The flag bytes have a shorter range than the positions: index 4 is written in the table above,
  // and 5 must already be refused.
  Evl_SetFlagByte(p, 5);
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

// A slot holding 0 is free, and held skills need not be contiguous. With 7 in slot 0 and 9 in slot
// 2, the new skill goes into the gap at slot 1.
TEST(EvlAdjusters, SkillsTakeTheFirstFreeSlotOnce) {
  PlayerRecord p{};
  p.skills[0] = 7;
  p.skills[2] = 9;
  Evl_AddSkill(p, 33);
  EXPECT_EQ(p.skills[1], 33);
  Evl_AddSkill(p, 33);  // already held
  // Slots 0 to 2 are taken by now, so a second copy of 33 would have gone here.
  EXPECT_EQ(p.skills[3], 0);
  EXPECT_EQ(Evl_HasSkill(p, 33), 1);
  EXPECT_EQ(Evl_HasSkill(p, 34), 0);
  Evl_RemoveSkill(p, 9);
  EXPECT_EQ(p.skills[2], 0);
  // Fills the six slots with 1 to 6. With no free slot, adding 40 must drop the skill and not
  // overwrite a held one or write past the array.
  for (int s = 0; s < 6; ++s) p.skills[s] = static_cast<U16>(s + 1);
  const PlayerRecord full = p;
  Evl_AddSkill(p, 40);
  EXPECT_EQ(std::memcmp(&p, &full, sizeof p), 0);
}

// A step moves to the next entry of an uneven scale, as 8 by 1 gives 10. A value between entries
// first drops to the one below, so 7 by 0 gives 6, and anything past the top ends at 15. A
// negative count changes nothing: 9 stays 9, although it lies between 8 and 10.
TEST(EvlAdjusters, ManagerAbilitiesStepAlongTheirScale) {
  struct Case {
    int value, steps, expected;
  } cases[] = {{8, 1, 10}, {14, 2, 15}, {0, 1, 1},   {15, 1, 15},  {0, 0, 0},
               {7, 0, 6},  {2, 3, 10},  {0, 99, 15}, {200, 1, 15}, {9, -1, 9}};
  for (const Case& c : cases) {
    ManagerRecord m{};
    m.abilities[5] = static_cast<U8>(c.value);
    Evl_StepManagerRank(m, 5, c.steps);
    EXPECT_EQ(m.abilities[5], c.expected) << c.value << " by " << c.steps;
  }
  const ManagerRecord zero{};
  ManagerRecord m{};
  // One step from 0 gives 1, as the table shows, so a zeroed record would reveal a write through
  // either bad index.
  Evl_StepManagerRank(m, 8, 1);
  Evl_StepManagerRank(m, -1, 1);
  EXPECT_EQ(std::memcmp(&m, &zero, sizeof m), 0);
}

// The kind number selects the ability; the result is the record's field plus what the held skills
// add or take away, then clamped. Running 6 with skill 33 gives 9, but 14 with the same skill
// stops at 15. Kinds without an ability, such as 16 and -1, give 0 even when the record has
// values.
TEST(EvlAdjusters, EffectiveAbilitiesAddTheSkillsAndKeepTheirBounds) {
  struct Case {
    const char* name;
    std::function<void(PlayerRecord&)> setup;
    std::vector<int> skills;
    int kind;
    int expected;
  } cases[] = {
      {"running with skill 33", [](PlayerRecord& p) { p.running = 6; }, {33}, 9, 9},
      {"running with 31, 32, 37", [](PlayerRecord& p) { p.running = 6; }, {31, 32, 37}, 9, 12},
      {"running at most 15", [](PlayerRecord& p) { p.running = 14; }, {33}, 9, 15},
      {"an outfielder's +224 with 40 and 42",
       [](PlayerRecord& p) {
         p.fielding_rank = 7;
         Player_SetPosition(p, 7);
       },
       {40, 42},
       4,
       8},
      {"an infielder's +224 with 40 and 42",
       [](PlayerRecord& p) {
         p.fielding_rank = 7;
         Player_SetPosition(p, 5);
       },
       {40, 42, 44},
       4,
       11},
      {"own fielding",
       [](PlayerRecord& p) {
         Player_SetPosition(p, 8);
         p.fielding[8] = 9;
       },
       {43},
       5,
       11},
      {"a position outside the field has no fielding",
       [](PlayerRecord& p) {
         // Position 12 has no entry among the nine fielding values, so the base must be 0 and the
         // 3 comes from skill 44 alone. The 9 is planted behind the fielding array: an unchecked
         // read at index 12 would pick it up and raise the result.
         Player_SetPosition(p, 12);
         p.reserved_211[3] = 9;
       },
       {44},
       5,
       3},
      {"pitcher's fielding, an outfielder",
       [](PlayerRecord& p) {
         // Kind 3 reads the pitcher's entry, index 0, whatever the player's own position is: 4
         // from the record and 3 from the skills make 7.
         Player_SetPosition(p, 6);
         p.fielding[0] = 4;
       },
       {40, 41, 44},
       3,
       7},
      {"contact at least 1", [](PlayerRecord& p) { p.contact = 1; }, {20}, 6, 1},
      {"contact with 29", [](PlayerRecord& p) { p.contact = 15; }, {29}, 6, 15},
      {"power", [](PlayerRecord& p) { p.power = 10; }, {20, 28, 29}, 7, 11},
      {"power at most 15", [](PlayerRecord& p) { p.power = 300; }, {}, 7, 15},
      {"control", [](PlayerRecord& p) { p.control = 8; }, {4, 7}, 0, 10},
      {"pitch power", [](PlayerRecord& p) { p.pitch_power = 8; }, {8, 3}, 1, 13},
      {"stamina", [](PlayerRecord& p) { p.stamina = 8; }, {47}, 2, 11},
      {"bunting", [](PlayerRecord& p) { p.bunt = 2; }, {26}, 8, 4},
      {"clutch to the next step", [](PlayerRecord& p) { p.clutch = 100; }, {49}, 10, 120},
      {"clutch below 30", [](PlayerRecord& p) { p.clutch = 0; }, {49}, 10, 30},
      {"clutch of 240 stays", [](PlayerRecord& p) { p.clutch = 240; }, {49}, 10, 240},
      {"clutch limit with 48",
       [](PlayerRecord& p) {
         // Skill 48 makes the limit count in place of the current value, so the 3 is ignored. The
         // limit of 255 is then held to 254, the same top that the teamwork row shows.
         p.clutch = 3;
         p.clutch_limit = 255;
       },
       {48},
       10,
       254},
      {"teamwork 255", [](PlayerRecord& p) { p.teamwork = 255; }, {}, 11, 254},
      {"teamwork limit with 48", [](PlayerRecord& p) { p.teamwork_limit = 77; }, {48}, 11, 77},
      {"kind 12", [](PlayerRecord& p) { p.fielding[0] = 2; }, {41, 44}, 12, 7},
      {"kind 13", [](PlayerRecord&) {}, {40, 44}, 13, 4},
      {"kind 14", [](PlayerRecord&) {}, {43}, 14, 2},
      {"batting eye", [](PlayerRecord& p) { p.eye = 2; }, {20}, 15, 1},
      {"kind 16", [](PlayerRecord& p) { p.running = 6; }, {}, 16, 0},
      {"kind -1", [](PlayerRecord& p) { p.running = 6; }, {}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRecord p{};
    c.setup(p);
    // Skills fill the slots from 0 upward and the record has six, so a case must not list more
    // than six.
    for (std::size_t i = 0; i < c.skills.size(); ++i) p.skills[i] = static_cast<U16>(c.skills[i]);
    EXPECT_EQ(Evl_EffectiveAbility(p, c.kind), c.expected);
  }
}

// ---- The growth of the ability limits -------------------------------------------------

struct Limits {
  // Breaking and infield stand for several limits each and hold the entry at index 0; the tests
  // compare the other entries separately.
  long long strength, control, pitch_power, speed, breaking, contact, eye, batting, power, bunt, running, rank220, arm,
      infield;
  // The defaulted comparison lets EXPECT_EQ check all fourteen limits at once.
  bool operator==(const Limits&) const = default;
};

Limits Read(const PlayerRecord& p) {
  // The values are matched to the members by position, so this order must follow the declaration
  // in Limits, as must the expected rows below. Two swapped entries would still compile.
  return Limits{p.strength_limit,    p.control_max,    p.pitch_power_max, p.speed_max,
                p.breaking_limit[0], p.contact_max,    p.eye_max,         p.batting_rank_limit,
                p.power_max,         p.bunt_max,       p.running_max,     p.fielding_rank_limit,
                p.arm_max,           p.fielding_max[0]};
}

// GoogleTest finds this function through the namespace of Limits and uses it for failure messages;
// without it a mismatch would be printed as raw bytes.
void PrintTo(const Limits& l, std::ostream* os) {
  *os << l.strength << " " << l.control << " " << l.pitch_power << " " << l.speed << " " << l.breaking << " "
      << l.contact << " " << l.eye << " " << l.batting << " " << l.power << " " << l.bunt << " " << l.running << " "
      << l.rank220 << " " << l.arm << " " << l.infield;
}

// Limits at 0 take every draw; the fielding limits at 99 take draw 14.
PlayerRecord Grower(int rank) {
  PlayerRecord p{};
  // The cast keeps the bits of a rank such as 200, which read as a signed byte is -56. That is how
  // a case asks for a negative rank.
  p.ranks[1] = static_cast<U8>(rank);
  for (int pos = 0; pos < 9; ++pos) p.fielding_max[pos] = 99;
  return p;
}

// The expected rows are exact results of one fixed random sequence, so they depend on the order
// and number of draws as well as on the ranges. Ranks 5 and 12 share class C, while 13 and 15 lie
// in the two classes above. A director value of 400 is still strong enough; at 399 running, +220,
// arm and infield each drop from 14 to 13.
TEST(EvlAbilityLimits, EachClassDrawsItsRanges) {
  struct Case {
    const char* what;
    int rank;
    int director38;
    Limits expected;
  } cases[] = {
      {"class C", 5, 400, {941, 14, 13, 13, 7, 13, 13, 13, 13, 13, 14, 14, 14, 14}},
      {"class C, rank 12", 12, 400, {941, 14, 13, 13, 7, 13, 13, 13, 13, 13, 14, 14, 14, 14}},
      {"class D", 2, 400, {841, 13, 12, 12, 6, 13, 12, 12, 13, 14, 14, 14, 13, 12}},
      {"class D, a negative rank", 200, 400, {841, 13, 12, 12, 6, 13, 12, 12, 13, 14, 14, 14, 13, 12}},
      {"class B", 13, 400, {991, 15, 14, 14, 7, 14, 14, 14, 14, 14, 15, 15, 15, 15}},
      {"class A keeps its strength limit", 15, 400, {0, 15, 15, 14, 7, 15, 14, 14, 14, 14, 14, 15, 15, 15}},
      {"class C, a weak director's +38", 5, 399, {941, 14, 13, 13, 7, 13, 13, 13, 13, 13, 13, 13, 13, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world per case restarts the sequence and the draw counter; sharing one would shift
    // each later case's values.
    auto w = NewWorld();
    w->director.abilities[3] = static_cast<U16>(c.director38);
    PlayerRecord p = Grower(c.rank);
    Evl_RaiseAbilityLimits(w->ctx, p);
    EXPECT_EQ(Read(p), c.expected);
    // Class A makes no strength draw at all, hence 13. Drawing and discarding the value would move
    // all its later limits along the sequence.
    EXPECT_EQ(w->ctx.draws, c.rank == 15 ? 13u : 14u);
    for (int b = 1; b < 6; ++b) EXPECT_EQ(p.breaking_limit[b], p.breaking_limit[0]);
    // One draw serves the whole infield, positions 1 to 5 as well as 0, so these limits must be
    // equal.
    for (int pos = 1; pos <= 5; ++pos) EXPECT_EQ(p.fielding_max[pos], p.fielding_max[0]);
    for (int pos = 6; pos <= 8; ++pos) EXPECT_EQ(p.fielding_max[pos], 99) << pos;  // the outfield stays
  }
}

// Each director ability lowers its own group by one and leaves the rest as drawn. Index 0 takes
// strength from 941 to 940, index 1 the four pitching limits, index 2 contact through bunt. The
// unchanged columns also show that a weak director uses no extra draw.
TEST(EvlAbilityLimits, AWeakDirectorLowersTheDrawsOfHisField) {
  struct Case {
    int field;  // index of DirectorRecord::abilities (+32 + 2i)
    Limits expected;
  } cases[] = {
      {0, {940, 14, 13, 13, 7, 13, 13, 13, 13, 13, 14, 14, 14, 14}},
      {1, {941, 13, 12, 12, 6, 13, 13, 13, 13, 13, 14, 14, 14, 14}},
      {2, {941, 14, 13, 13, 7, 12, 12, 12, 12, 12, 14, 14, 14, 14}},
      {4, {941, 14, 13, 13, 7, 13, 13, 13, 13, 13, 14, 14, 14, 14}},  // +40 lowers nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto w = NewWorld();
    w->director.abilities[c.field] = 0;
    PlayerRecord p = Grower(5);
    Evl_RaiseAbilityLimits(w->ctx, p);
    EXPECT_EQ(Read(p), c.expected);
  }
}

TEST(EvlAbilityLimits, LimitsAboveTheirDrawsStayAndOnlyLimitsChange) {
  auto w = NewWorld();
  PlayerRecord p{};
  // A record full of values: every limit above its draw, the infield
  // limits at or below draw 14 (14 for class C), the rank 5.
  for (std::size_t i = 0; i < sizeof p; ++i) reinterpret_cast<U8*>(&p)[i] = static_cast<U8>(i * 7 + 3);
  p.ranks[1] = 5;
  p.strength_limit = 999;
  p.control_max = p.pitch_power_max = p.speed_max = 15;
  for (U8& b : p.breaking_limit) b = 7;
  p.contact_max = p.eye_max = p.bunt_max = p.running_max = 15;
  p.batting_rank_limit = p.power_max = p.arm_max = 15;
  p.fielding_rank_limit = 15;
  // The infield rule runs the other way from the rest: a draw can lower these limits but not raise
  // them. 14 equals the draw and stays, and 2 must not grow to 14.
  for (int pos = 0; pos < 9; ++pos) p.fielding_max[pos] = pos < 3 ? 14 : 2;
  const PlayerRecord before = p;
  Evl_RaiseAbilityLimits(w->ctx, p);
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);

  // From a fresh sequence (class C: control 14, draw 14 is 14) the limits
  // below their draws rise; nothing but limits changes.
  auto fresh = NewWorld();
  PlayerRecord q = before;
  q.control_max = 3;
  // Position 4 is in the infield and above the draw, so it falls to 14. Position 7 gets the same
  // 15 but is in the outfield and must keep it.
  q.fielding_max[4] = 15;
  q.fielding_max[7] = 15;
  PlayerRecord expected = q;
  expected.control_max = 14;
  expected.fielding_max[4] = 14;
  Evl_RaiseAbilityLimits(fresh->ctx, q);
  EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0);
}

// A second baseman of rank 2 with the top limit at second: 12 to 14 there
// (one less with a weak +38), and right field stays.
TEST(EvlAbilityLimits, ALowRankedInfieldersLimitComesDown) {
  for (int director38 : {400, 399}) {
    for (int run = 0; run < 20; ++run) {
      auto w = NewWorld();
      // Each run starts the sequence elsewhere, so the draws differ and the checks below test a
      // range and not exact values.
      w->ctx.rand_state = static_cast<std::uint32_t>(run * 7919 + 1);
      w->director.abilities[3] = static_cast<U16>(director38);
      PlayerRecord p{};
      p.ranks[1] = 2;
      p.fielding_max[3] = 15;
      p.fielding_max[8] = 15;
      Evl_RaiseAbilityLimits(w->ctx, p);
      // The range is three wide and moves as a whole: 12 to 14, or 11 to 13 with the weak
      // director. Both lie below the starting 15, so the limit has to come down in each run.
      const int lo = director38 == 400 ? 12 : 11;
      EXPECT_GE(static_cast<int>(p.fielding_max[3]), lo);
      EXPECT_LE(static_cast<int>(p.fielding_max[3]), lo + 2);
      EXPECT_EQ(static_cast<int>(p.fielding_max[8]), 15);
    }
  }
}

TEST(EvlAbilityLimits, ATopRankedPlayersStrengthLimitNeverMoves) {
  // A weak director lowers the strength limit of a class C player by one, so both strengths are
  // tried: with no draw made, that reduction must not reach the stored 812 either.
  for (int director32 : {400, 0}) {
    auto w = NewWorld();
    w->director.abilities[0] = static_cast<U16>(director32);
    PlayerRecord p{};
    p.ranks[1] = 15;
    p.strength_limit = 812;
    Evl_RaiseAbilityLimits(w->ctx, p);
    EXPECT_EQ(p.strength_limit, 812);
  }
}

}  // namespace
