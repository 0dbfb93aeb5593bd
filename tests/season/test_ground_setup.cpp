// The practice scene's set-up over the club's records: the menu entry a
// practice kind becomes by the camp, the weather and the ground, the drill
// slots filled from the players' items with their ties drawn, and whether
// anybody practises on the ground.
#include <gtest/gtest.h>

#include <memory>

#include "data/layout.h"
#include "media/random.h"
#include "season/training/ground_setup.h"
#include "season/training/practice.h"

using namespace school;

namespace {

// The own club: 40 players, fine Monday in May, a reputation that leaves it
// the ground on every day but Wednesday.
struct Club {
  SchoolRecord school{};
  // make_unique value-initialises the block, so nobody holds a drill until Give assigns one. The
  // test with no counts relies on that blank start.
  std::unique_ptr<TeamBlock> team = std::make_unique<TeamBlock>();
  ScheduleRecord schedule{};
  DateWord date = 0;
  int camp_kind = 0;

  Club() {
    school.first_years = 40;
    school.reputation = 999;
    SetWeekday(1);
    // Months count from zero here, so 4 is May. Day numbers do the same further down, where day 0
    // is the 1st.
    DateWord_SetMonth(date, 4);
  }
  void SetWeekday(int wd) { DateWord_SetWeekday(date, static_cast<unsigned>(wd)); }
  void SetWeather(int w) { DateWord_SetWeather(date, static_cast<unsigned>(w)); }
  // Equipment flags lie four bytes apart starting at byte 1070, and only the first byte of each is
  // set. Equipment 2, for instance, would land at 1078.
  void Own(int equipment) { Rec_Put<U8>(school, 1070 + 4 * static_cast<std::size_t>(equipment), U8{1}); }
  void GroundTaken() { school.reputation = 0; }  // the ground is the club's on Tuesdays only
  // Gives `count` players item `item` in menu entry `entry`, after those given before.
  int next = 0;
  // `next` runs on across calls, so each player receives one item at most: Give(0, 9, 2) then
  // Give(0, 12, 2) fills players 0-1 and 2-3. Nothing checks the total, so the calls on one Club
  // must stay within the size of the team block.
  void Give(int entry, int item, int count) {
    for (int i = 0; i < count; ++i)
      (*team)[static_cast<std::size_t>(next++)].practice_menu[entry] = static_cast<U16>(item);
  }
  // The result points into this Club's school and team, so the Club must outlive it. The tests
  // call this after their setters, once the date and camp kind are final.
  GroundRecords Records() const { return {&school, team->data(), date, camp_kind}; }
};

TEST(GroundSetUp, MenuByKindWeatherGroundAndCamp) {
  struct Case {
    const char* name;
    int kind, weather;
    bool hall, own_ground, ground_taken;
    // Weekdays count from 0 for Sunday.
    int weekday, camp_kind;
    int entry;
    // In these rows `indoor` goes with entry 3 and no other. `moved` goes with entry 4, and also
    // with the hall row where practice C loses its ground in fine weather.
    bool indoor, moved, special, camp;
  };
  // The camp rows pin a weekday cycle: Sunday and Thursday give entry 0, Monday and Friday 1,
  // Tuesday and Saturday 2, Wednesday none, even in rain. In rain on a Monday, camp kind 16 needs
  // the hall to get entry 3, 17 gets 4 despite the hall, and 18 gets 3 without it. A taken ground
  // leaves the camp's entry alone.
  const Case cases[] = {
      {"A fine", 1, 0, false, false, false, 1, 0, 0, false, false, false, false},
      {"B rain, no hall", 2, 1, false, false, false, 1, 0, 4, false, true, false, false},
      {"B rain, hall", 2, 1, true, false, false, 1, 0, 3, true, false, false, false},
      {"C snow, hall", 3, 2, true, false, false, 1, 0, 3, true, false, false, false},
      {"C fine, ground taken, no hall", 3, 0, false, false, true, 1, 0, 4, false, true, false, false},
      {"C fine, ground taken, hall", 3, 0, true, false, true, 1, 0, 3, true, true, false, false},
      {"C fine, own ground", 3, 0, false, true, true, 1, 0, 2, false, false, false, false},
      {"indoor, fine", 4, 0, false, false, false, 1, 0, 3, true, false, false, false},
      {"intra-squad fine", 5, 0, false, false, false, 1, 0, kNoMenu, false, false, true, false},
      {"intra-squad rain, no hall", 5, 1, false, false, false, 1, 0, 4, false, true, false, false},
      {"camp Sunday", 8, 0, false, false, false, 0, 16, 0, false, false, false, true},
      {"camp Thursday", 8, 0, false, false, false, 4, 16, 0, false, false, false, true},
      {"camp Monday", 8, 0, false, false, false, 1, 17, 1, false, false, false, true},
      {"camp Friday", 8, 0, false, false, false, 5, 17, 1, false, false, false, true},
      {"camp Tuesday", 8, 0, false, false, false, 2, 18, 2, false, false, false, true},
      {"camp Saturday", 8, 0, false, false, false, 6, 18, 2, false, false, false, true},
      {"camp Wednesday", 8, 0, false, false, false, 3, 16, kNoMenu, false, false, false, true},
      {"camp Wednesday, rain", 8, 1, true, false, false, 3, 16, kNoMenu, false, false, false, true},
      {"camp at school, rain, hall", 8, 1, true, false, false, 1, 16, 3, true, false, false, true},
      {"camp at school, rain, no hall", 8, 1, false, false, false, 1, 16, 4, false, true, false, true},
      {"cheap camp, rain, hall", 8, 1, true, false, false, 1, 17, 4, false, true, false, true},
      {"dear camp, rain", 8, 1, false, false, false, 1, 18, 3, true, false, false, true},
      {"camp, ground taken", 8, 0, false, false, true, 1, 16, 1, false, false, false, true},
  };
  for (const Case& c : cases) {
    // A fresh Club per row keeps equipment and reputation from leaking into the next one.
    Club club;
    club.SetWeather(c.weather);
    club.SetWeekday(c.weekday);
    club.camp_kind = c.camp_kind;
    if (c.hall) club.Own(EQUIP_INDOOR_FACILITY);
    if (c.own_ground) club.Own(EQUIP_OWN_GROUND);
    // Taken and owned may both be set: the own-ground row does so to show that ownership wins and
    // practice C keeps entry 2.
    if (c.ground_taken) club.GroundTaken();
    Rand_Seed(0);
    const GroundSetUp s = Ground_SetUpScene(club.Records(), c.kind);
    EXPECT_EQ(s.menu_entry, c.entry) << c.name;
    EXPECT_EQ(s.indoor, c.indoor) << c.name;
    EXPECT_EQ(s.moved, c.moved) << c.name;
    EXPECT_EQ(s.special, c.special) << c.name;
    EXPECT_EQ(s.camp, c.camp) << c.name;
    // Kinds without a menu configure nothing, not even the laps.
    if (c.entry == kNoMenu) {
      for (std::uint8_t b : s.config) EXPECT_EQ(b, 0) << c.name;
    } else {
      EXPECT_EQ(s.config[CFG_LAP_RUNNERS], kLapRunners) << c.name;
    }
  }
}

TEST(GroundSetUp, DrillSlotsFromTheCountsWithTiesDrawn) {
  struct Case {
    const char* name;
    // The seed decides the ties: with two players each on items 9 and 12, seed 0 keeps 9 and seed
    // 3 takes 12.
    int seed;
    std::initializer_list<std::pair<int, int>> items;  // item, players
    std::initializer_list<std::pair<int, int>> bytes;  // non-zero configuration bytes
    // Empty counts tie too, which is why a menu without items costs the full ten draws, while
    // unequal counts settle a slot without one.
    std::uint64_t draws;
  };
  // Odd bytes hold player counts, and the even byte before them tells which of the competing items
  // won. Counts are capped: 20 players on item 6 become 16 in byte 7, and 4 on item 9 become 3 in
  // byte 1. Items 0 and 27 fill no byte at all.
  const Case cases[] = {
      {"no counts", 0, {}, {{25, 20}}, 10},
      {"9 and 12 tie, 9 kept", 0, {{9, 2}, {12, 2}}, {{1, 2}, {25, 20}}, 6},
      {"9 and 12 tie, 12 taken", 3, {{9, 2}, {12, 2}}, {{0, 4}, {1, 2}, {25, 20}}, 6},
      {"2 and 3 tie, 3 taken", 1, {{2, 3}, {3, 3}}, {{2, 1}, {3, 3}, {25, 20}}, 10},
      {"mixed, caps",
       0,
       {{6, 20}, {9, 4}, {3, 5}, {2, 5}, {13, 1}, {19, 1}},
       {{1, 3}, {3, 3}, {7, 16}, {11, 1}, {25, 20}},
       3},
      {"a larger count wins without a draw", 0, {{9, 1}, {21, 2}, {6, 8}}, {{0, 3}, {1, 2}, {7, 8}, {25, 20}}, 5},
      {"every single slot",
       0,
       {{7, 1}, {8, 2}, {24, 3}, {14, 1}, {15, 1}, {1, 5}, {25, 1}, {4, 4}, {5, 1}, {23, 1}, {26, 1}, {0, 3}, {27, 2}},
       {{5, 1}, {9, 2}, {13, 3}, {15, 1}, {17, 1}, {19, 5}, {21, 1}, {25, 20}, {27, 3}, {33, 1}, {35, 1}, {37, 1}},
       10},
  };
  for (const Case& c : cases) {
    Club club;
    for (const auto& [item, players] : c.items) club.Give(0, item, players);
    Rand_Seed(c.seed);
    // Read after seeding and compared as a difference, so draws made by earlier rows don't matter.
    const std::uint64_t before = RandDrawCount;
    const GroundSetUp s = Ground_SetUpScene(club.Records(), KIND_PRACTICE_A);
    EXPECT_EQ(RandDrawCount - before, c.draws) << c.name;
    // Starts at zero, so a byte missing from the row must come out as zero; a stray write anywhere
    // in the configuration fails the test.
    std::array<std::uint8_t, GROUND_CONFIG_BYTES> want{};
    for (const auto& [byte, value] : c.bytes) want[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(value);
    for (int b = 0; b < GROUND_CONFIG_BYTES; ++b)
      EXPECT_EQ(s.config[static_cast<std::size_t>(b)], want[static_cast<std::size_t>(b)]) << c.name << " byte " << b;
  }
  // Ten draws on an empty menu leave the generator here.
  Club club;
  Rand_Seed(0);
  (void)Ground_SetUpScene(club.Records(), KIND_PRACTICE_A);
  // This value depends on the seed and on the exact number of draws, so adding or dropping one in
  // the set-up changes it.
  EXPECT_EQ(Rand_Next(), 5853);
}

TEST(GroundSetUp, OnlyRegisteredPlayersOfTheEntryCount) {
  Club club;
  // Replaces the constructor's 40, so only players 0 and 1 are counted.
  club.school.first_years = 2;
  club.Give(2, 9, 2);  // entry 2 (practice C), the two players in use
  club.Give(2, 6, 5);  // players beyond the count
  club.Give(0, 6, 3);  // another entry
  Rand_Seed(0);
  const GroundSetUp s = Ground_SetUpScene(club.Records(), KIND_PRACTICE_C);
  EXPECT_EQ(s.config[CFG_MAIN + 1], 2);
  // Players 2 to 6 hold item 6 in this very entry, but they lie past the count of two.
  EXPECT_EQ(s.config[CFG_ITEM6 + 1], 0);
}

TEST(GroundSetUp, NobodyOnTheGround) {
  struct Case {
    const char* name;
    int weather, entry, code;
    // `camp` is handed to the check as an argument of its own; the Club's camp kind stays 0 in
    // these rows.
    bool ground_taken, own_ground, camp, items;
    int idle;
  };
  const Case cases[] = {
      {"fine, an item", 0, 0, 1, false, false, false, true, 0},
      {"rain", 1, 0, 1, false, false, false, true, 1},
      {"ground taken", 0, 0, 1, true, false, false, true, 1},
      {"ground taken, camp", 0, 0, 8, true, false, true, true, 0},
      {"ground taken, own ground", 0, 0, 1, true, true, false, true, 0},
      {"indoor practice day", 0, 0, 4, false, false, false, true, 1},
      {"practice match day", 0, 0, 6, false, false, false, true, 1},
      {"no items", 0, 0, 1, false, false, false, false, 1},
      {"no menu (kinds 5, 7)", 0, kNoMenu, 5, false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    Club club;
    club.SetWeather(c.weather);
    if (c.ground_taken) club.GroundTaken();
    if (c.own_ground) club.Own(EQUIP_OWN_GROUND);
    // One player on one item is enough to make the ground busy. The row without a menu has him as
    // well and is still idle.
    if (c.items) club.Give(0, 9, 1);
    // May 1st (school day 30) with April 1st on a Wednesday.
    DateWord_SetDay(club.date, 0);
    club.schedule.first_day_offset = 3;
    // The codes are indexed by school day plus the offset of April 1st: April's 30 days make May
    // 1st day 30, and Wednesday adds 3, giving slot 33.
    club.schedule.codes[30 + 3] = c.code;
    EXPECT_EQ(Ground_IsGroundIdle(club.Records(), club.schedule, c.entry, c.camp), c.idle) << c.name;
  }
}

}  // namespace
