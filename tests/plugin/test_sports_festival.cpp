// The five sports-festival events run in-process on the rich club of the
// season tests: their declarations, the check table (what each writes on
// the festival day, and the days and clubs on which it writes nothing),
// the outcomes through the record differ, and the error box.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "plugin/events/events.h"
#include "plugin/support/adjusters.h"
#include "tests/plugin/record_differ.h"
#include "tests/plugin/rich_club.h"

namespace {

using evltest::DiffPluginRecords;
using evltest::PluginRecords;

const EvlEvent* const kEvents[] = {&kHap001, &kHap002, &kHap003, &kHap004, &kHap005};
const EvlEvent& Event(int number) { return *kEvents[number - 1]; }

constexpr int kSeptember = 8;
constexpr int kMonday = 1;

class SportsFestivalTest : public evltest::RichClubTest {
 public:
  // The people the pickers read: manager 0 the only second-year, manager 1
  // the only first-year (female); player 3 the only second-year with a
  // number (fast, a pitcher), player 4 a second-year catcher without a
  // number, player 5 the only first-year; every other manager and player a
  // third-year.
  void Cast() override {
    GameState& g = Game_State();
    for (ManagerRecord& m : g.managers) Manager_SetYear(m, 2);
    Manager_SetYear(g.managers[0], 1);
    Manager_SetYear(g.managers[1], 0);
    Manager_SetFemale(g.managers[1], 1);
    for (PlayerRecord& p : g.team) {
      Player_SetYear(p, 2);
      Player_SetPosition(p, 7);
    }
    PlayerRecord& runner = g.team[3];
    Player_SetYear(runner, 1);
    Player_SetUniformNumber(runner, 2);
    Player_SetPosition(runner, 0);
    runner.running = 10;
    PlayerRecord& catcher = g.team[4];
    Player_SetYear(catcher, 1);
    Player_SetUniformNumber(catcher, 0);
    Player_SetPosition(catcher, 1);
    Player_SetYear(g.team[5], 0);
    // Nobody in the festival events' participant bytes yet.
    for (int n = 1; n <= 5; ++n) {
      auto* bytes = reinterpret_cast<std::uint8_t*>(&g.events[static_cast<std::size_t>(n)]);
      for (int b = 1; b <= 9; ++b) bytes[b] = EVENT_NOBODY;
    }
  }

  // The 4th Monday of September of year 0 (or the day before), April 1 on
  // weekday april1.
  void FestivalDay(int april1, int weather = 0, int days_before = 0) {
    const int sept1 = (april1 + Cal_DayOfSchoolYearFor(kSeptember, 0)) % 7;
    const int first_monday = (kMonday - sept1 + 7) % 7;
    SetDate(0, kSeptember, first_monday + 21 + 1 - days_before, april1);
    DateWord d = Game_State().system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(weather));
    Game_State().system.date = d;
  }
};

// Which EventState bytes of its own number each event writes, besides done.
struct CheckRow {
  int number;
  std::vector<int> bytes;
};
const CheckRow kChecks[] = {{1, {1, 3}}, {2, {1, 3, 4}}, {3, {1}}, {4, {3, 4}}, {5, {3}}};

TEST_F(SportsFestivalTest, EachEventDeclaresItsYearAndItsScript) {
  const int years[] = {1, 3, 5, 7, 9};
  const int lines[] = {18, 6, 11, 9, 13};
  for (int n = 1; n <= 5; ++n) {
    PluginSlot slot{};
    slot.loaded = 7;  // the host's bytes stay
    Evl_Declare(Event(n), slot);
    EXPECT_EQ(slot.number, n);
    EXPECT_EQ(slot.loaded, 7);
    EXPECT_EQ(slot.repeatable, 0);
    EXPECT_EQ(slot.moment, PLUGIN_MOMENT_MORNING);
    EXPECT_EQ(slot.single_year, years[n - 1]);
    EXPECT_EQ(slot.first_year, -1);
    EXPECT_EQ(slot.last_year, -1);
    EXPECT_EQ(slot.second_year, -1);
    EXPECT_EQ(slot.first_month, 9);
    EXPECT_EQ(slot.last_month, 9);
    ASSERT_NE(slot.script, nullptr);
    int count = 0;
    while (slot.script[count].text) {
      const ScriptEntry& e = slot.script[count];
      EXPECT_EQ(e.background, 3) << n << " line " << count + 1;
      EXPECT_EQ(e.choices, 255) << n << " line " << count + 1;
      ++count;
    }
    EXPECT_EQ(count, lines[n - 1]) << n;
  }
}

TEST_F(SportsFestivalTest, OnTheFestivalDayEachEventWritesItsPicksAndItsDoneFlagOnly) {
  for (int april1 = 0; april1 < 7; ++april1) {
    for (const CheckRow& row : kChecks) {
      SCOPED_TRACE("hap00" + std::to_string(row.number) + ", April 1 on weekday " + std::to_string(april1));
      SetUp();
      FestivalDay(april1);
      const PluginRecords before = PluginRecords::Of(Game_State());
      ASSERT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 1);
      std::vector<std::string> diff = DiffPluginRecords(before, Game_State());
      ASSERT_EQ(diff.size(), row.bytes.size() + 1) << ::testing::PrintToString(diff);
      const std::string own = "events[" + std::to_string(row.number) + "].";
      EXPECT_EQ(diff[0], own + "done 0 → 1");
      const EventState& s = Game_State().events[static_cast<std::size_t>(row.number)];
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&s);
      for (int b : row.bytes) EXPECT_NE(bytes[b], EVENT_NOBODY) << "+" << b;
      // The picks are the people the club holds for the event.
      const std::array<int, 6> picks = {s.managers[0], s.managers[1], s.players[0], s.players[1], -1, -1};
      const std::array<std::array<int, 6>, 5> expected = {{{0, 255, 3, 255, -1, -1},
                                                           {0, 255, 3, 4, -1, -1},
                                                           {1, 255, 255, 255, -1, -1},
                                                           {255, 255, 5, picks[3], -1, -1},
                                                           {255, 255, picks[2], 255, -1, -1}}};
      EXPECT_EQ(picks, expected[static_cast<std::size_t>(row.number - 1)]);
      // Fired: not again the same day.
      EXPECT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 0);
    }
  }
}

TEST_F(SportsFestivalTest, ACheckThatDoesNotFireWritesNothing) {
  struct Case {
    const char* what;
    int number;  // 0: every event
    void (*spoil)(SportsFestivalTest&);
  };
  const Case cases[] = {
      {"rain", 0, [](SportsFestivalTest& t) { t.FestivalDay(2, 1); }},
      {"the day before", 0, [](SportsFestivalTest& t) { t.FestivalDay(2, 0, 1); }},
      {"the day after a rainy festival", 0, [](SportsFestivalTest& t) { t.FestivalDay(2, 0, -1); }},
      {"done already", 0, [](SportsFestivalTest& t) {
         t.FestivalDay(2);
         for (int n = 1; n <= 5; ++n) Game_State().events[static_cast<std::size_t>(n)].done = 1;
       }},
      {"no fast numbered second-year", 1, [](SportsFestivalTest& t) {
         t.FestivalDay(2);
         PlayerRecord& p = Game_State().team[3];
         p.running = 5;
         for (auto& s : p.skills) s = 0;  // no running skill lifts him to 8
       }},
      {"no second-year catcher", 2, [](SportsFestivalTest& t) {
         t.FestivalDay(2);
         Player_SetPosition(Game_State().team[4], 7);
       }},
      {"no female first-year manager", 3, [](SportsFestivalTest& t) {
         t.FestivalDay(2);
         Manager_SetFemale(Game_State().managers[1], 0);
       }},
      {"no second-year manager", 1, [](SportsFestivalTest& t) {
         t.FestivalDay(2);
         Manager_SetYear(Game_State().managers[0], 2);
       }},
  };
  for (const Case& c : cases) {
    for (int n = 1; n <= 5; ++n) {
      if (c.number != 0 && c.number != n) continue;
      SCOPED_TRACE(std::string(c.what) + ", hap00" + std::to_string(n));
      SetUp();
      c.spoil(*this);
      const PluginRecords before = PluginRecords::Of(Game_State());
      ctx_.picks.player1 = 9;  // a done event leaves the picks as they were
      EXPECT_EQ(Evl_RunCheck(ctx_, Event(n)), 0);
      EXPECT_EQ(DiffPluginRecords(before, Game_State()), std::vector<std::string>{});
      if (std::string(c.what) == "done already") {
        EXPECT_EQ(ctx_.picks.player1, 9);
      }
    }
  }
}

// The relay anchor's outcome on a runner of rank 5 whose limits are all 10
// and fielding limits 15, under a director of 500: the draws of a fresh
// sequence (41, 18467, 6334, ...) set the limits.
TEST_F(SportsFestivalTest, TheRelayAnchorsOutcomeChangesTheRunnerAsTheDrawsSay) {
  FestivalDay(2);
  GameState& g = Game_State();
  PlayerRecord& p = g.team[3];
  p.motivation = 128;
  p.ranks[1] = 5;
  for (std::size_t off : {91u, 146u, 150u, 162u}) Rec_Put<U16>(p, off, 10);
  for (std::size_t off : {140u, 143u, 156u, 159u, 227u, 230u, 233u, 236u, 237u, 238u, 239u, 240u, 241u}) {
    Rec_Put<U8>(p, off, 10);
  }
  Rec_Put<I32>(p, 220, 10);
  for (auto& f : p.fielding_max) f = 15;
  for (auto& a : g.director.abilities) a = 500;
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap001), 1);
  ASSERT_EQ(ctx_.draws, 0u);  // one candidate each: no draw
  const PluginRecords before = PluginRecords::Of(g);
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap001, 1, &CountBox), 0);
  EXPECT_EQ(Boxes(), 0);
  std::vector<std::string> expected = {
      "team[3].strength_limit 10 → 941", "team[3].motivation 128 → 158", "team[3].ranks+1 5 → 7",
      "team[3].contact_max 10 → 13",     "team[3].eye_max 10 → 13",       "team[3].batting_rank_limit 10 → 13",
      "team[3].power_max 10 → 13",       "team[3].bunt_max 10 → 13",      "team[3].running_max 10 → 14",
      "team[3].running 10 → 11",         "team[3].arm_max 10 → 14",
  };
  for (int pos = 0; pos < 6; ++pos) {
    expected.push_back("team[3].fielding_max+" + std::to_string(4 * pos) + " 15 → 14");
  }
  for (const char* s : {"team[3].fielding_rank_limit 10 → 14", "team[3].control_max 10 → 14",
                        "team[3].pitch_power_max 10 → 13", "team[3].speed_max 10 → 13"}) {
    expected.push_back(s);
  }
  // The breaking-ball limits (10) stay above their draw (7); the outfield
  // fielding limits (15) are not touched.
  EXPECT_EQ(DiffPluginRecords(before, g), expected);
}

TEST_F(SportsFestivalTest, TheBatteryGrowsOnOneSequenceAndTheCatcherLearnsSkill39OnlyWhereHeCan) {
  struct Case {
    const char* what;
    std::array<U16, 6> skills;
    std::array<U16, 6> after;
  };
  const Case cases[] = {
      {"a free slot", {5, 0, 7, 0, 0, 0}, {5, 39, 7, 0, 0, 0}},
      {"held already", {39, 0, 0, 0, 0, 0}, {39, 0, 0, 0, 0, 0}},
      {"no free slot", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    FestivalDay(2);
    GameState& g = Game_State();
    for (int s = 0; s < 6; ++s) g.team[4].skills[s] = c.skills[static_cast<std::size_t>(s)];
    ASSERT_EQ(Evl_RunCheck(ctx_, kHap002), 1);
    const std::uint32_t draws_before = ctx_.draws;
    // What the two growths draw when the catcher's follows the pitcher's.
    PlayerRecord pitcher = g.team[3], catcher = g.team[4];
    EvlContext reference = ctx_;
    Evl_RaiseRank(pitcher, 2);
    Evl_RaiseAbilityLimits(reference, pitcher);
    Evl_RaiseRank(catcher, 2);
    Evl_RaiseAbilityLimits(reference, catcher);
    ASSERT_EQ(Evl_RunOutcome(ctx_, kHap002, 2, &CountBox), 0);
    EXPECT_EQ(ctx_.draws, reference.draws);
    EXPECT_GT(ctx_.draws, draws_before + 14);  // two growths
    EXPECT_EQ(g.team[4].strength_limit, catcher.strength_limit);
    EXPECT_EQ(g.team[4].control_max, catcher.control_max);
    EXPECT_EQ(g.team[3].strength_limit, pitcher.strength_limit);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(g.team[4].skills[s], c.after[static_cast<std::size_t>(s)]) << s;
  }
}

// The outcome's participant bytes come from the saved game: the required
// one missing or outside its pool brings the box once, -1 and no change.
TEST_F(SportsFestivalTest, AMissingRequiredParticipantBringsTheBoxAndChangesNothing) {
  struct Case {
    int number;
    int byte;
    std::uint8_t value;
  };
  const Case cases[] = {{1, 3, 0xFF}, {1, 3, 50},  {2, 3, 0xFF}, {3, 1, 0xFF}, {3, 1, 6},
                        {4, 3, 0xFF}, {4, 3, 200}, {5, 3, 0xFF}, {5, 3, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hap00" + std::to_string(c.number) + " +" + std::to_string(c.byte) + " = " +
                 std::to_string(c.value));
    SetUp();
    FestivalDay(2);
    ASSERT_EQ(Evl_RunCheck(ctx_, Event(c.number)), 1);
    auto* bytes = reinterpret_cast<std::uint8_t*>(&Game_State().events[static_cast<std::size_t>(c.number)]);
    bytes[c.byte] = c.value;
    const PluginRecords before = PluginRecords::Of(Game_State());
    EXPECT_EQ(Evl_RunOutcome(ctx_, Event(c.number), c.number, &CountBox), -1);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(DiffPluginRecords(before, Game_State()), std::vector<std::string>{});
  }
}

TEST_F(SportsFestivalTest, ANumberOutsideTheTableGivesMinusOneWithoutTheBox) {
  FestivalDay(2);
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap001), 1);
  for (int number : {-1, 250, 100000}) {
    EXPECT_EQ(Evl_RunOutcome(ctx_, kHap001, number, &CountBox), -1) << number;
  }
  EXPECT_EQ(Boxes(), 0);
}

// hap002's catcher is touched but not required: without him the pitcher
// still grows and no box shows.
TEST_F(SportsFestivalTest, AMissingCatcherIsPassedOver) {
  FestivalDay(2);
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap002), 1);
  Game_State().events[2].players[1] = EVENT_NOBODY;
  const PluginRecords before = PluginRecords::Of(Game_State());
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap002, 2, &CountBox), 0);
  EXPECT_EQ(Boxes(), 0);
  for (const std::string& line : DiffPluginRecords(before, Game_State())) {
    EXPECT_EQ(line.rfind("team[3].", 0), 0u) << line;
  }
  EXPECT_EQ(Game_State().team[3].mental_110, std::min(255, before.team[3].mental_110 + 30));
}

// The three outcomes without growth draws, on their participants only.
TEST_F(SportsFestivalTest, TheOtherOutcomesChangeTheirParticipantsByTheirAdjusters) {
  FestivalDay(2);
  GameState& g = Game_State();
  ManagerRecord& m = g.managers[1];
  m.abilities[1] = 8;   // 8 counts as 6, one step up: 10
  m.abilities[2] = 3;   // two steps: 10
  m.abilities[3] = 15;  // stays
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap003), 1);
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap003, 3, &CountBox), 0);
  EXPECT_EQ(m.abilities[1], 10);
  EXPECT_EQ(m.abilities[2], 10);
  EXPECT_EQ(m.abilities[3], 15);

  PlayerRecord& junior = g.team[5];
  junior.nerve = 200;
  junior.stamina = 5;
  junior.stamina_limit = 9;
  junior.power = 7;
  junior.power_max = 7;  // at its limit: stays
  junior.arm = 3;
  junior.arm_max = 12;
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap004), 1);
  const PluginRecords before = PluginRecords::Of(g);
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap004, 4, &CountBox), 0);
  EXPECT_EQ(DiffPluginRecords(before, g),
            (std::vector<std::string>{"team[5].stamina 5 → 6", "team[5].nerve 200 → 255", "team[5].arm 3 → 4"}));
}

}  // namespace
