/*
 * Checks one day of practice: which slot the day gets, what a drill or a rest does to a player,
 * when he is injured, and what the director gains by coaching. Most tests make a fresh club, set
 * the weather and weekday, change a few fields, and put a DrawScript in place just before
 * Train_ApplyDailyPractice, so the random draws are known. They then compare record fields, the
 * draws asked for, or the changed byte offsets. The club and the practice report are shared state,
 * so each case starts with its own FreshClub. The number and order of the scripted draws are part
 * of what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "season/events/practice_report.h"
#include "season/training/growth.h"
#include "season/training/practice.h"
#include "tests/season/season_fixture.h"

namespace {

using seasontest::ChangedBytes;
using seasontest::Draw;
using seasontest::DrawScript;
using seasontest::FreshClub;
using seasontest::MakeOrdinaryPlayer;

// Holds a place in a script for a draw that happens but whose value the test does not fix.
constexpr std::int32_t K = DrawScript::kKeep;

void SetDay(SystemRecord& sys, int weather, int weekday) {
  // Changes a copy and stores the whole word back, so the other parts of the date stay as they
  // were.
  DateWord w = sys.date;
  DateWord_SetWeather(w, static_cast<unsigned>(weather));
  DateWord_SetWeekday(w, static_cast<unsigned>(weekday));
  sys.date = w;
}

// Equipment entries lie four bytes apart from offset 1070, and just the first byte is set: entry 6
// is at 1094.
void Own(SchoolRecord& s, int k) { Rec_SetU8(s, 1070 + 4 * static_cast<std::size_t>(k), 1); }

TEST(PracticeTest, GroundByReputationAndWeekday) {
  struct Case {
    int reputation;
    bool own_ground;
    int open[7];  // 1 = usable, Sunday first
  } cases[] = {
      {700, false, {1, 0, 1, 0, 1, 1, 0}}, {10, false, {0, 0, 1, 0, 0, 0, 0}}, {100, false, {1, 0, 1, 0, 1, 0, 0}},
      {950, false, {1, 1, 1, 0, 1, 1, 1}}, {10, true, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SchoolRecord s{};
    s.reputation = static_cast<U16>(c.reputation);
    if (c.own_ground) Own(s, EQUIP_OWN_GROUND);
    for (int wd = 0; wd < 7; ++wd) {
      // The function answers 0 for a usable ground, hence the comparison with 0. At reputation 10
      // only Tuesday is open, at 950 only Wednesday is closed, and an own ground opens the whole
      // week.
      EXPECT_EQ(Train_IsGroundUnavailable(s, wd) == 0, c.open[wd] == 1) << c.reputation << " weekday " << wd;
    }
  }
}

TEST(PracticeTest, SlotOfTheDay) {
  struct Case {
    int weather, reputation;
    bool indoor;
    int code, camp, weekday, slot;
  } cases[] = {
      {0, 999, false, 1, 0, 2, 0},   {0, 999, false, 4, 0, 2, 3},   {0, 999, false, 5, 0, 2, 5},
      {0, 999, false, 7, 0, 2, 6},   {1, 999, false, 2, 0, 2, 4},   {2, 999, true, 2, 0, 2, 3},
      {0, 700, false, 1, 0, 1, 4},   {0, 700, true, 1, 0, 3, 3},    {1, 999, false, 5, 0, 2, 4},
      {1, 999, false, 7, 0, 2, 6},   {0, 999, false, 9, 0, 2, 6},   {0, 999, false, 8, 6, 1, 9},
      {0, 999, false, 8, 6, 6, 10},  {0, 999, false, 8, 16, 0, 8},  {1, 999, true, 8, 16, 1, 11},
      {1, 999, false, 8, 6, 1, 12},  {1, 999, false, 8, 17, 1, 12}, {1, 999, false, 8, 18, 2, 11},
      {0, 999, false, 8, 16, 3, 6},  {1, 999, true, 8, 18, 3, 6},   {0, 10, false, 8, 16, 1, 9},
      {1, 999, false, 8, 0, 5, 9},
  };
  // Neighbouring rows differ in one or two inputs to show what decides. At reputation 700 the
  // ground is closed on Monday, so code 1 gives slot 4 instead of 0, and with an indoor facility
  // on the closed Wednesday it gives 3. On camp days the low reputation of 10 still gets slot 9 on
  // a Monday.
  for (const Case& c : cases) {
    SchoolRecord s{};
    s.reputation = static_cast<U16>(c.reputation);
    if (c.indoor) Own(s, EQUIP_INDOOR_FACILITY);
    SystemRecord sys{};
    SetDay(sys, c.weather, c.weekday);
    sys.camp_state = static_cast<U8>(c.camp);
    EXPECT_EQ(Train_DaySlot(s, sys, c.code), c.slot)
        << "weather " << c.weather << " rep " << c.reputation << " code " << c.code << " camp " << c.camp << " wd "
        << c.weekday;
  }
}

// Item 1 (strength training) on an ordinary player, on a menu day and on
// the camp days of an expensive camp, booked (8) or running (18).
TEST(PracticeTest, ItemOneExactChanges) {
  struct Case {
    int code, camp, weekday;
    int strength_max, strain, counter_stamina, counter_power, counter_running, counter_arm, strength;
  } cases[] = {
      {1, 0, 2, 605, 103, 5, 5, 1, 5, 385},
      {8, 8, 1, 612, 107, 12, 12, 2, 12, 370},
      {8, 18, 1, 612, 107, 12, 12, 2, 12, 370},
  };
  for (const Case& c : cases) {
    GameState& g = FreshClub(1);
    SetDay(g.system, WEATHER_FINE, c.weekday);
    g.system.camp_state = static_cast<U8>(c.camp);
    // A known start for the word at +93: the menu day raises it by 5 to 605, the camp days by 12
    // to 612.
    g.team[0].strength = 600;
    const PlayerRecord before = g.team[0];
    // The single draw is the injury roll. At 99 it is above the chance, so the drill's own effect
    // is seen alone.
    DrawScript script({99});
    Train_ApplyDailyPractice(g.team, g.school, g.system, c.code);
    const PlayerRecord& p = g.team[0];
    // draws() lists the range each draw was asked for, not the value it was given.
    EXPECT_EQ(script.draws(), (std::vector<Draw>{{0, 99}})) << c.camp;
    // The table's strength_max column belongs to p.strength and its strength column to
    // p.strength_max; the offsets tell the two words apart.
    EXPECT_EQ(p.strength, c.strength_max) << c.camp;  // +93
    EXPECT_EQ(p.nerve, c.strain) << c.camp;
    EXPECT_EQ(p.motivation, 126) << c.camp;
    EXPECT_EQ(p.pitching_growth[9], c.counter_stamina) << c.camp;
    EXPECT_EQ(p.power_growth, c.counter_power) << c.camp;
    EXPECT_EQ(p.running_growth, c.counter_running) << c.camp;
    EXPECT_EQ(p.arm_growth, c.counter_arm) << c.camp;
    EXPECT_EQ(p.strength_max, c.strength) << c.camp;  // +95
    // Nothing else moves: the drill raises the word at +93 and spends the
    // word at +95.
    EXPECT_EQ(ChangedBytes(before, p), (std::vector<int>{93, 95, 109, 111, 264, 267, 269, 270})) << c.camp;
  }
}

TEST(PracticeTest, RestRestoresTheWordAtNinetyFive) {
  struct Case {
    int spirit;
    U8 flags;
    std::vector<std::int32_t> forced;
    int spirit_after;
    U8 flags_after;
    std::size_t draws;
  } cases[] = {
      {128, 0, {8, 10}, 136, 0, 2},
      {205, 0, {8, 1}, 209, 0, 2},
      {220, 0x80, {1, 1, 74}, 221, 0, 3},
      {220, 0x80, {1, 1, 75}, 221, 0x80, 3},
      {220, 0, {1, 1}, 221, 0, 2},
  };
  // The first forced draw feeds the motivation gain: 8 is added in full at 128, but gives only 4
  // at 205. The second is taken off nerve, so 10 leaves 90. A third draw is made only when flag
  // 0x80 is set, and 74 clears the flag while 75 keeps it.
  for (const Case& c : cases) {
    PlayerRecord p;
    MakeOrdinaryPlayer(p, 0, 4);
    p.motivation = static_cast<U8>(c.spirit);
    p.flags = c.flags;
    // High enough that the recovery, 100 to 560, is not cut off by the maximum.
    p.strength = 800;
    p.strength_max = 100;
    const PlayerRecord before = p;
    DrawScript script(c.forced);
    Train_Rest(p);
    EXPECT_EQ(script.draws().size(), c.draws) << c.spirit;
    EXPECT_EQ(p.motivation, c.spirit_after) << c.spirit;
    EXPECT_EQ(p.flags, c.flags_after) << c.spirit;
    EXPECT_EQ(p.strength_max, 100 + 300 + 20 * 8) << c.spirit;
    EXPECT_EQ(p.nerve, 100 - c.forced[1]) << c.spirit;
    // Only bytes whose value differs are listed, so the check allows these offsets without
    // demanding all of them. Offset 96 is the high byte of the word at +95.
    for (int off : ChangedBytes(before, p)) {
      EXPECT_TRUE(off == 86 || off == 95 || off == 96 || off == 109 || off == 111) << "offset " << off;
    }
  }
  // Recovery stops at the strength maximum (+93).
  PlayerRecord p;
  MakeOrdinaryPlayer(p, 0, 4);
  // Runs without a script, as the result must be the maximum whatever is drawn.
  Train_Rest(p);
  EXPECT_EQ(p.strength_max, p.strength);
}

TEST(PracticeTest, InjuryAtStrengthZero) {
  struct Case {
    int strain;
    std::int32_t forced;
    int days_before, days;
  } cases[] = {
      {100, 7, 0, 7}, {100, 30, 0, 30}, {250, 7, 0, 27}, {0, 30, 0, 25},
      {250, 30, 240, 255},  // the day count stops at its byte's top
  };
  // The days are the draw adjusted by strain: at 100 it stands as drawn, at 250 it gains 20 (7
  // gives 27), and at 0 it loses 5 (30 gives 25). In the last row 240 + 50 would be 290, more than
  // a byte holds, so it stays at 255.
  for (const Case& c : cases) {
    GameState& g = FreshClub(1);
    SetDay(g.system, WEATHER_FINE, 2);
    PlayerRecord& p = g.team[0];
    p.injury_days = static_cast<U8>(c.days_before);
    p.strength_max = 0;  // +95
    p.nerve = static_cast<U8>(c.strain);
    DrawScript script({c.forced});
    Train_ApplyDailyPractice(g.team, g.school, g.system, 1);
    // The only draw is the length of the injury. With the word at +95 at 0 no chance is rolled;
    // the injury is certain.
    EXPECT_EQ(script.draws(), (std::vector<Draw>{{7, 30}})) << c.strain;
    EXPECT_EQ(p.injury_days, c.days) << c.strain;
    EXPECT_EQ(Player_Condition(p), 6u);
    EXPECT_EQ(Practice_Report().rows[0][REPORT_HURT], 1);
    EXPECT_EQ(Bits_Get(p.injury_level, 2, 6), 2u);  // the strain warning rose too
  }
}

TEST(PracticeTest, InjuryRoll) {
  struct Case {
    std::vector<std::int32_t> forced;
    bool coached;
    int days;
  } cases[] = {
      {{8, 3}, false, 4},  // chance 9: injured; 3 + strength 385 (+1)
      {{9}, false, 0},     // at the chance: not injured
      // The director coaching the drill halves the chance (14 -> 7; the
      // coaching also makes the drill a little harder).
      {{7, K}, true, 0},
      {{6, 3, K}, true, 4},
  };
  // A draw below the chance injures: 8 against 9 does, 9 does not. The second draw gives the days,
  // 3 + 1 = 4, and is made only after an injury. When coached, the last draw belongs to the
  // director's gain.
  for (const Case& c : cases) {
    GameState& g = FreshClub(1);
    SetDay(g.system, WEATHER_FINE, 2);
    if (c.coached) Rec_SetU8(g.director, 77, 1);
    DrawScript script(c.forced);
    Train_ApplyDailyPractice(g.team, g.school, g.system, 1);
    // The exact count shows that no length is drawn for a player who escaped injury.
    EXPECT_EQ(script.draws().size(), c.forced.size());
    EXPECT_EQ(g.team[0].injury_days, c.days);
    EXPECT_EQ(Practice_Report().rows[0][REPORT_HURT], c.days > 0 ? 1 : 0);
  }
  // Club managers lower the chance: with six of the best it falls to 0 and
  // even a draw of 0 does not injure.
  GameState& g = FreshClub(1);
  SetDay(g.system, WEATHER_FINE, 2);
  g.school.manager_count = 6;
  // Sets the whole table, while manager_count decides that six of them count.
  for (auto& m : g.managers) {
    m.abilities[1] = 15;
    m.abilities[2] = 15;
  }
  // 0 is the lowest possible draw and would injure at any chance above 0.
  DrawScript script({0});
  Train_ApplyDailyPractice(g.team, g.school, g.system, 1);
  EXPECT_EQ(g.team[0].injury_days, 0);
}

TEST(PracticeTest, StrengthPercentageWithoutAMaximumIsZero) {
  GameState& g = FreshClub(1);
  PlayerRecord& p = g.team[0];
  p.strength = 0;       // +93
  p.strength_max = 5;   // +95
  // Points into the live game state, so the check sees the school, director and managers as they
  // are now.
  const PracticeEnv env{&g.school, &g.director, g.managers.data(), 0};
  DrawScript script({99});
  Train_CheckInjury(p, g.managers.data(), 1, 0, env);
  // A percentage of 0 still raises the warning, while the forced 99 keeps the player from injury.
  EXPECT_EQ(Bits_Get(p.injury_level, 2, 6), 2u);
  EXPECT_EQ(p.injury_days, 0);
}

TEST(PracticeTest, EveryoneRestingStillSetsTheSlot) {
  GameState& g = FreshClub(3);
  Own(g.school, EQUIP_INDOOR_FACILITY);
  SetDay(g.system, WEATHER_RAIN, 2);
  // The three players miss practice for three different reasons: the lineup block, the absence
  // setting, and absent_today.
  g.team[0].lineup_block = 1;
  Player_SetAbsent(g.team[1], 1);
  g.team[2].absent_today = 4;
  // A stale value, so the check below fails if the slot is not written when nobody trains.
  Practice_Report().slot = 7;
  Train_ApplyDailyPractice(g.team, g.school, g.system, 2);
  EXPECT_EQ(Practice_Report().slot, SLOT_INDOOR_FACILITY);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.team[static_cast<std::size_t>(i)].strength_max, 500) << i;  // rested

  // With no players at all the slot is still the day's.
  GameState& h = FreshClub(0);
  SetDay(h.system, WEATHER_FINE, 2);
  // There is no player to loop over, so the slot has to be set apart from the players' work.
  Train_ApplyDailyPractice(h.team, h.school, h.system, 5);
  EXPECT_EQ(Practice_Report().slot, SLOT_TEAM);
}

TEST(PracticeTest, MenuEntriesOutsideTheItemsRest) {
  GameState& g = FreshClub(2);
  SetDay(g.system, WEATHER_FINE, 2);
  // Both entries lie past the last drill, 26, and lead to a rest. The difference is that 40 also
  // marks the player absent for the day and 27 does not.
  g.team[0].practice_menu[0] = 40;
  g.team[1].practice_menu[0] = 27;
  Train_ApplyDailyPractice(g.team, g.school, g.system, 1);
  EXPECT_EQ(g.team[0].absent_today, 1);
  EXPECT_EQ(g.team[1].absent_today, 0);
  EXPECT_EQ(g.team[0].strength_max, 500);
  EXPECT_EQ(g.team[1].strength_max, 500);
}

TEST(PracticeTest, TeamPracticeIgnoresEquipmentAndCamp) {
  GameState& g = FreshClub(1);
  SetDay(g.system, WEATHER_FINE, 2);
  // Owns all 32 entries, offsets 1070 to 1194, so any equipment bonus would show in the exact
  // figures below.
  for (int k = 0; k < 32; ++k) Own(g.school, k);
  g.system.camp_state = 18;
  DrawScript script({2, 99});
  Train_ApplyDailyPractice(g.team, g.school, g.system, 5);
  const PlayerRecord& p = g.team[0];
  // The drill draws from 2 to 5 before the injury roll from 0 to 99, the reverse of the coached
  // drills, where the roll comes first in most rows.
  EXPECT_EQ(script.draws(), (std::vector<Draw>{{2, 5}, {0, 99}}));
  EXPECT_EQ(p.strength, 501);
  EXPECT_EQ(p.experience, 2);
  EXPECT_EQ(p.strength_max, 387);
  EXPECT_EQ(p.mental_110, 151);
  EXPECT_EQ(p.pitching_growth[0], 3);  // control
  EXPECT_EQ(p.contact_growth, 3);
  EXPECT_EQ(p.power_growth, 1);
  EXPECT_EQ(p.fielding_growth[0], 3);
  EXPECT_EQ(p.fielding_rank_growth, 3);
}

TEST(PracticeTest, ModifiersAndEquipment) {
  struct Case {
    const char* what;
    int item, spirit, old_boy_item, old_boy_bonus, coached_entry0;
    std::vector<int> equipment;
    int counter;  // the growth counter the item's main ability fills
  } cases[] = {
      {"plain", 8, 128, 0, 0, 0, {}, 10},
      {"bats and machines", 8, 128, 0, 0, 0, {6, 7, 8}, 12},
      {"night lights, ground, indoor", 8, 128, 0, 0, 0, {17, 15, 18}, 16},
      {"high spirit", 8, 211, 0, 0, 0, {}, 11},
      {"low spirit", 8, 69, 0, 0, 0, {}, 9},
      {"old boy", 8, 128, 8, 3, 0, {}, 13},
      {"old boy on another item", 8, 128, 9, 3, 0, {}, 10},
      {"negative old boy", 8, 128, 8, -2, 0, {}, 8},
      {"director", 8, 128, 0, 0, 8, {}, 11},
      {"eye and six machines", 9, 128, 0, 0, 0, {6, 7, 8, 9, 10, 11}, 16},
      {"tube trainer", 15, 128, 0, 0, 0, {13}, 12},
  };
  // Each row changes one influence against the plain counter of 10. Motivation 211 adds 1 and 69
  // takes 1 away; an old boy's 3 gives 13, but nothing when his item is not the one practised.
  for (const Case& c : cases) {
    GameState& g = FreshClub(1);
    SetDay(g.system, WEATHER_FINE, 2);
    PlayerRecord& p = g.team[0];
    p.practice_menu[0] = static_cast<U16>(c.item);
    p.motivation = static_cast<U8>(c.spirit);
    g.director.daily_item = static_cast<U8>(c.old_boy_item);
    // A bonus of -2 is stored as the byte 254 and must be read back as signed, which the counter
    // of 8 shows.
    Rec_SetU8(g.director, 83, static_cast<U8>(c.old_boy_bonus));
    Rec_SetU8(g.director, 77, static_cast<U8>(c.coached_entry0));
    for (int k : c.equipment) Own(g.school, k);
    // The second place is used only in the row where the director coaches. The other rows make one
    // draw, so the count is not checked here.
    DrawScript script({99, K});
    Train_ApplyDailyPractice(g.team, g.school, g.system, 1);
    // Items 8 and 9 have their own counters and everything else is read as item 15. A row with a
    // new item needs its own branch here.
    const int counter = c.item == 8 ? p.contact_growth : c.item == 9 ? p.eye_growth : p.pitching_growth[1];
    EXPECT_EQ(counter, c.counter) << c.what;
  }
}

// The coaching bonus of item 7 reads the director's entry at slot mod 7: on
// the first camp slot (8, entry 0) that is entry 1.
TEST(PracticeTest, ItemSevenCoachingReadsSlotModSeven) {
  struct Case {
    int entry0, entry1, counter;
  } cases[] = {{0, 0, 5}, {0, 7, 6}, {7, 0, 6}, {7, 7, 7}};
  // Either entry set to 7 adds 1 to the plain 5, and both together add 2. Entry 0 acts as the
  // slot's usual coaching and entry 1 as the extra one, since 8 mod 7 is 1.
  for (const Case& c : cases) {
    GameState& g = FreshClub(1);
    SetDay(g.system, WEATHER_FINE, 0);  // Sunday: camp slot 8
    g.team[0].practice_menu[0] = 7;
    Rec_SetU8(g.director, 77, static_cast<U8>(c.entry0));
    Rec_SetU8(g.director, 78, static_cast<U8>(c.entry1));
    DrawScript script({99, K});
    Train_ApplyDailyPractice(g.team, g.school, g.system, 8);
    EXPECT_EQ(g.team[0].contact_growth, c.counter) << c.entry0 << " " << c.entry1;
  }
}

TEST(PracticeTest, DirectorCoaching) {
  struct Case {
    int coached, menu;
    std::vector<std::int32_t> forced;
    int coached_after;
    int value;  // 0 basics .. 4 mobility, -1 none
    int raised;
  } cases[] = {
      {1, 1, {99, 2}, 1, 0, 2},   {8, 8, {99, 1}, 8, 2, 1},  {14, 14, {99, 2}, 14, 1, 2},
      {21, 21, {K, K, 99, 2}, 21, 3, 2}, {23, 23, {99, 2}, 23, 4, 2}, {26, 26, {K, 99}, 26, -1, 0},
      {5, 1, {99}, 0, -1, 0},
  };
  // In the rows that raise a value, 99 avoids the injury and the last draw is the amount. Item 26
  // is coached without a gain. In the last row the director coaches item 5 while the player does
  // item 1, so the entry is cleared to 0.
  for (const Case& c : cases) {
    GameState& g = FreshClub(1);
    SetDay(g.system, WEATHER_FINE, 2);
    g.team[0].practice_menu[0] = static_cast<U16>(c.menu);
    Rec_SetU8(g.director, 77, static_cast<U8>(c.coached));
    // One below the top of 999, so a raise of 2 shows the limit: 998 + 2 stops at 999.
    for (int v = 0; v < 5; ++v) g.director.abilities[v] = 998;
    DrawScript script(c.forced);
    Train_ApplyDailyPractice(g.team, g.school, g.system, 1);
    EXPECT_EQ(Rec_U8(g.director, 77), c.coached_after) << c.coached;
    // Checks all five values, so a gain that went to the wrong one is caught as well.
    for (int v = 0; v < 5; ++v) {
      const int expected = v == c.value ? std::min(998 + c.raised, 999) : 998;
      EXPECT_EQ(g.director.abilities[v], expected) << c.coached << " value " << v;
    }
  }
}

TEST(PracticeTest, OwnPositionOfPinchCodes) {
  struct Case {
    int nibble, registered, position;
  } cases[] = {{3, 7, 3}, {8, 0, 8}, {15, 5, 5}, {14, 12, 8}, {15, 0, 0}};
  // Position codes 3 and 8 stand as they are, while 14 and 15 fall back on the registered
  // position. That is held to 8 at most, so a registered 12 gives 8, and 0 stays 0.
  for (const Case& c : cases) {
    PlayerRecord p{};
    Player_SetPosition(p, static_cast<unsigned>(c.nibble));
    // The registered position sits above the two lowest bits of this byte, so 7 is stored as 28.
    p.sign_blood = static_cast<U8>(c.registered << 2);
    EXPECT_EQ(Train_OwnPosition(p), c.position) << c.nibble << " " << c.registered;
  }
  // A pinch runner practising a fielding drill trains his registered position.
  GameState& g = FreshClub(1);
  SetDay(g.system, WEATHER_FINE, 2);
  PlayerRecord& p = g.team[0];
  Player_SetPosition(p, 14);
  p.sign_blood = static_cast<U8>(6 << 2);
  p.practice_menu[0] = 11;
  DrawScript script({99});
  Train_ApplyDailyPractice(g.team, g.school, g.system, 1);
  // The gain is at index 6, the registered position, and not at the pinch code 14.
  EXPECT_EQ(p.fielding_growth[6], 1);
}

}  // namespace
