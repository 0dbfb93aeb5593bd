// The New Year events (hap006-010) and the ball-games events (hap011-015)
// in-process on the rich club of the season tests: their declarations, the
// check table (what each writes on its day, and the days, weathers and clubs
// on which it writes nothing), the outcomes through the record differ, and
// the error box.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "plugin/events/events.h"
#include "tests/plugin/record_differ.h"
#include "tests/plugin/rich_club.h"

namespace {

using evltest::DiffPluginRecords;
using evltest::PluginRecords;

const EvlEvent* const kEvents[] = {&kHap006, &kHap007, &kHap008, &kHap009, &kHap010,
                                   &kHap011, &kHap012, &kHap013, &kHap014, &kHap015};
const EvlEvent& Event(int number) { return *kEvents[number - 6]; }
std::string Name(int number) { return (number < 10 ? "hap00" : "hap0") + std::to_string(number); }

constexpr int kJanuary = 0;
constexpr int kJune = 5;
constexpr int kMonday = 1;
constexpr int kSnow = 2;

class NewYearBallGamesTest : public evltest::RichClubTest {
 public:
  // The people the pickers read. Managers: 0 the only second-year, 1 the
  // only first-year (ability +49 at 8), the others third-years. Players: 3
  // (numbered) and 4 the only second-years, 5 the only first-year, every
  // other a third-year. Schoolmates: 0 and 1 the only third-year boys, 2
  // the only third-year girl, the rest first-year boys, all students.
  void Cast() override {
    GameState& g = Game_State();
    for (ManagerRecord& m : g.managers) Manager_SetYear(m, 2);
    Manager_SetYear(g.managers[0], 1);
    Manager_SetYear(g.managers[1], 0);
    g.managers[1].abilities[7] = 8;
    for (PlayerRecord& p : g.team) {
      Player_SetYear(p, 2);
      Player_SetUniformNumber(p, 0);
    }
    Player_SetYear(g.team[3], 1);
    Player_SetUniformNumber(g.team[3], 5);
    Player_SetYear(g.team[4], 1);
    Player_SetYear(g.team[5], 0);
    for (PlayerRecord& k : g.kounai) {
      k.category = 2;
      k.sex = 0;
      Player_SetYear(k, 0);
    }
    Player_SetYear(g.kounai[0], 2);
    Player_SetYear(g.kounai[1], 2);
    Player_SetYear(g.kounai[2], 2);
    g.kounai[2].sex = 1;
    for (int n = 6; n <= 15; ++n) {
      auto* bytes = reinterpret_cast<std::uint8_t*>(&g.events[static_cast<std::size_t>(n)]);
      for (int b = 1; b <= 9; ++b) bytes[b] = EVENT_NOBODY;
    }
  }

  void SetWeather(int weather) {
    DateWord d = Game_State().system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(weather));
    Game_State().system.date = d;
  }
  // January 1 of year 0 (April 1 on weekday april1), or days_before it.
  void NewYear(int april1 = 2, int weather = 0, int days_before = 0) {
    if (days_before > 0) {
      SetDate(0, 11, 32 - days_before, april1);  // December 31 and before
    } else {
      SetDate(0, kJanuary, 1 - days_before, april1);
    }
    SetWeather(weather);
  }
  // The first Monday of June of year 0, or a day around it.
  void BallGamesDay(int april1 = 2, int weather = 0, int days_before = 0) {
    const int june1 = (april1 + Cal_DayOfSchoolYearFor(kJune, 0)) % 7;
    const int first_monday = (kMonday - june1 + 7) % 7;
    SetDate(0, kJune, first_monday + 1 - days_before, april1);
    SetWeather(weather);
  }
  void EventDay(int number, int april1 = 2, int weather = 0, int days_before = 0) {
    if (number <= 10) {
      NewYear(april1, weather, days_before);
    } else {
      BallGamesDay(april1, weather, days_before);
    }
  }
};

// Which EventState bytes of its own number each event writes, besides done,
// and whom: the people of the cast above who qualify for each byte.
struct CheckRow {
  int number;
  std::vector<std::pair<int, std::vector<int>>> bytes;  // byte, the indices it may hold
};
const std::vector<int> kThirdYears = [] {
  std::vector<int> out;
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    if (i < 3 || i > 5) out.push_back(i);
  }
  return out;
}();
const CheckRow kChecks[] = {
    {6, {{3, {3, 4}}, {4, {5}}}},
    {7, {{3, {5}}}},
    {8, {{1, {0}}, {3, {3, 4}}}},
    {9, {{3, {3, 4}}, {4, {3, 4}}}},
    {10, {{3, {3}}}},
    {11, {{1, {1}}, {3, {3, 4}}}},
    {12, {{3, kThirdYears}, {7, {0, 1}}}},
    {13, {{3, {3, 4}}, {4, {3, 4}}}},
    {14, {{3, kThirdYears}, {4, kThirdYears}, {7, {0, 1}}, {8, {0, 1}}}},
    {15, {{3, kThirdYears}, {7, {2}}}},
};

TEST_F(NewYearBallGamesTest, EachEventDeclaresItsYearItsMonthAndItsScript) {
  const int years[] = {1, 3, 5, 7, 9, 2, 4, 6, 8, 10};
  const int lines[] = {14, 6, 21, 7, 25, 13, 24, 28, 16, 7};
  const int backgrounds[] = {31, 31, 13, 13, 31, 9, 3, 3, 3, 2};
  for (int n = 6; n <= 15; ++n) {
    SCOPED_TRACE(Name(n));
    const auto i = static_cast<std::size_t>(n - 6);
    PluginSlot slot{};
    slot.loaded = 7;  // the host's bytes stay
    Evl_Declare(Event(n), slot);
    EXPECT_EQ(slot.number, n);
    EXPECT_EQ(slot.loaded, 7);
    EXPECT_EQ(slot.repeatable, 0);
    EXPECT_EQ(slot.moment, PLUGIN_MOMENT_MORNING);
    EXPECT_EQ(slot.single_year, years[i]);
    EXPECT_EQ(slot.first_year, -1);
    EXPECT_EQ(slot.last_year, -1);
    EXPECT_EQ(slot.second_year, -1);
    EXPECT_EQ(slot.first_month, n <= 10 ? 1 : 6);
    EXPECT_EQ(slot.last_month, n <= 10 ? 1 : 6);
    ASSERT_NE(slot.script, nullptr);
    int count = 0;
    while (slot.script[count].text) {
      EXPECT_EQ(slot.script[count].background, backgrounds[i]) << "line " << count + 1;
      EXPECT_EQ(slot.script[count].choices, 255) << "line " << count + 1;
      ++count;
    }
    EXPECT_EQ(count, lines[i]);
  }
}

TEST_F(NewYearBallGamesTest, OnItsDayEachEventWritesItsPicksAndItsDoneFlagOnly) {
  for (int april1 = 0; april1 < 7; ++april1) {
    for (const CheckRow& row : kChecks) {
      SCOPED_TRACE(Name(row.number) + ", April 1 on weekday " + std::to_string(april1));
      SetUp();
      EventDay(row.number, april1);
      const PluginRecords before = PluginRecords::Of(Game_State());
      ASSERT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 1);
      const std::vector<std::string> diff = DiffPluginRecords(before, Game_State());
      ASSERT_EQ(diff.size(), row.bytes.size() + 1) << ::testing::PrintToString(diff);
      EXPECT_EQ(diff[0], "events[" + std::to_string(row.number) + "].done 0 → 1");
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&Game_State().events[static_cast<std::size_t>(row.number)]);
      for (const auto& [b, who] : row.bytes) {
        EXPECT_NE(std::find(who.begin(), who.end(), bytes[b]), who.end()) << "+" << b << " = " << int{bytes[b]};
      }
      // A pair is two different people.
      if (row.bytes.size() >= 2 && row.bytes[0].first == 3 && row.bytes[1].first == 4) {
        EXPECT_NE(bytes[3], bytes[4]);
      }
      if (row.number == 14) {
        EXPECT_NE(bytes[7], bytes[8]);
      }
      EXPECT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 0);  // fired: not again
    }
  }
}

// A snowy New Year's Day: the two events that do not look at the weather
// still happen; the three outdoor ones do not.
TEST_F(NewYearBallGamesTest, OnASnowyNewYearOnlyTheLazyHolidayAndTheDirectorsLastNewYearHappen) {
  for (int n = 6; n <= 10; ++n) {
    SCOPED_TRACE(Name(n));
    SetUp();
    NewYear(2, kSnow);
    EXPECT_EQ(Evl_RunCheck(ctx_, Event(n)), n >= 9 ? 1 : 0);
  }
}

// With exactly two second-years [a, b] on a fresh sequence, the first draw
// (41) picks b, the second (18467) b again, the third (6334) a.
TEST_F(NewYearBallGamesTest, TheLazyHolidayPairsTheTwoSecondYearsByTheDraws) {
  NewYear();
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap009), 1);
  EXPECT_EQ(Game_State().events[9].players[0], 4);
  EXPECT_EQ(Game_State().events[9].players[1], 3);
  EXPECT_EQ(ctx_.draws, 3u);
}

// June 1 on a Monday is the first Monday of June: the one special-day table
// gives the ball-games code, and the events fire.
TEST_F(NewYearBallGamesTest, June1OnAMondayIsTheBallGamesDay) {
  for (int april1 = 0; april1 < 7; ++april1) {
    if ((april1 + Cal_DayOfSchoolYearFor(kJune, 0)) % 7 != kMonday) continue;
    SetDate(0, kJune, 1, april1);
    EXPECT_EQ(Evl_RunCheck(ctx_, kHap012), 1);
    return;
  }
  FAIL() << "no April 1 weekday puts June 1 on a Monday";
}

TEST_F(NewYearBallGamesTest, ACheckThatDoesNotFireWritesNothing) {
  using Spoil = std::function<void(NewYearBallGamesTest&, int)>;
  struct Case {
    const char* what;
    std::vector<int> numbers;  // empty: every event
    Spoil spoil;
  };
  const Case cases[] = {
      {"the day before", {}, [](NewYearBallGamesTest& t, int n) { t.EventDay(n, 2, 0, 1); }},
      {"the day after", {}, [](NewYearBallGamesTest& t, int n) { t.EventDay(n, 2, 0, -1); }},
      {"done already", {}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Game_State().events[static_cast<std::size_t>(n)].done = 1;
       }},
      {"rain", {6, 7, 8, 11, 12, 13, 14, 15}, [](NewYearBallGamesTest& t, int n) { t.EventDay(n, 2, 1); }},
      {"one second-year by the school's count", {9, 13}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Game_State().school.second_years = 1;
       }},
      {"one second-year player", {9, 13}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Player_SetYear(Game_State().team[4], 2);
       }},
      {"the first-year manager's +49 at 5", {11}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Game_State().managers[1].abilities[7] = 5;
       }},
      {"no second-year manager", {8}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Manager_SetYear(Game_State().managers[0], 2);
       }},
      {"no numbered second-year", {10}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Player_SetUniformNumber(Game_State().team[3], 0);
       }},
      {"one third-year by the school's count", {14}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Game_State().school.third_years = 1;
       }},
      // The pair's repeated draw could not end on one boy: the count stops it.
      {"one third-year boy and one girl", {14}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Game_State().kounai[1].sex = 1;
       }},
      {"the third-year boys outside the students", {12, 14}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         Game_State().kounai[0].category = 11;
         Game_State().kounai[1].category = 1;
       }},
      // At a boys' school no girl is generated.
      {"a boys' school", {15}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         for (PlayerRecord& k : Game_State().kounai) k.sex = 0;
       }},
      // The only third-year girl stands where the pickers do not look, and
      // a third-year girl of category 11 is no student.
      {"the only third-year girl at index 60", {15}, [](NewYearBallGamesTest& t, int n) {
         t.EventDay(n);
         GameState& g = Game_State();
         g.kounai[2].sex = 0;
         g.kounai[60].sex = 1;
         Player_SetYear(g.kounai[60], 2);
         g.kounai[61] = g.kounai[60];
         g.kounai[3].sex = 1;
         Player_SetYear(g.kounai[3], 2);
         g.kounai[3].category = 11;
       }},
  };
  for (const Case& c : cases) {
    for (int n = 6; n <= 15; ++n) {
      if (!c.numbers.empty() && std::find(c.numbers.begin(), c.numbers.end(), n) == c.numbers.end()) continue;
      SCOPED_TRACE(std::string(c.what) + ", " + Name(n));
      SetUp();
      c.spoil(*this, n);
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

// ---- Outcomes ---------------------------------------------------------------------

// Runs the event's check on its day, then its outcome; the differ's lines
// of the outcome.
std::vector<std::string> CheckAndOutcome(NewYearBallGamesTest& t, EvlContext& ctx, int number,
                                         bool fresh_sequence = false) {
  t.EventDay(number);
  EXPECT_EQ(Evl_RunCheck(ctx, Event(number)), 1);
  if (fresh_sequence) {
    ctx.rand_state = 1;
    ctx.draws = 0;
  }
  const PluginRecords before = PluginRecords::Of(Game_State());
  EXPECT_EQ(Evl_RunOutcome(ctx, Event(number), number, &NewYearBallGamesTest::CountBox), 0);
  EXPECT_EQ(NewYearBallGamesTest::Boxes(), 0);
  return DiffPluginRecords(before, Game_State());
}

TEST_F(NewYearBallGamesTest, TheLazyHolidayRestsHimToTheFullAndPutsOnWeight) {
  struct Case {
    int weight;  // u16 +79 bits 10-15
    int after;
  };
  for (const Case c : {Case{20, 25}, Case{60, 63}}) {
    SCOPED_TRACE(c.weight);
    SetUp();
    PlayerRecord& p = Game_State().team[4];  // the first pick (see the draws above)
    p.strength_limit = 800;
    p.strength = 600;      // +93, the maximum
    p.strength_max = 200;  // +95, the current
    p.stamina = 9;
    p.body_word = static_cast<U16>((p.body_word & 0x03FF) | (c.weight << 10));
    const U16 other_bits = p.body_word & 0x03FF;
    const std::vector<std::string> diff = CheckAndOutcome(*this, ctx_, 9);
    EXPECT_EQ(diff, (std::vector<std::string>{
                        "team[4].body_word " + std::to_string(other_bits | (c.weight << 10)) + " → " +
                            std::to_string(other_bits | (c.after << 10)),
                        "team[4].strength 600 → 601", "team[4].strength_max 200 → 601", "team[4].stamina 9 → 8"}));
  }
}

TEST_F(NewYearBallGamesTest, TheDirectorsLastNewYearLiftsTheWholeClubThePlayerAndTheDirector) {
  GameState& g = Game_State();
  const int club = School_PlayerCount(g.school);
  ASSERT_GT(club, 6);
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    p.teamwork = static_cast<U8>(100 + i);
    p.nerve = static_cast<U8>(200 + i % 50);
    p.clutch = 40;
    p.clutch_limit = static_cast<U8>(i % 2 ? 120 : 250);
  }
  g.team[6].clutch = 200;  // above its limit: comes down to it
  g.team[6].clutch_limit = 150;
  PlayerRecord& picked = g.team[3];
  picked.contact = 5;
  picked.contact_max = 9;
  picked.running = 9;
  picked.running_max = 9;  // at its limit: stays
  picked.mental_112 = 50;
  picked.mental_112_limit = 200;
  g.director.recruiting = 980;
  g.director.standing = 300;
  const PluginRecords before = PluginRecords::Of(g);
  const std::vector<std::string> diff = CheckAndOutcome(*this, ctx_, 10);
  for (int i = 0; i < TEAM_PLAYERS; ++i) {
    SCOPED_TRACE(i);
    const PlayerRecord& was = before.team[static_cast<std::size_t>(i)];
    const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    if (i < club) {
      EXPECT_EQ(p.teamwork, std::min(255, was.teamwork + 100));
      EXPECT_EQ(p.nerve, std::min(255, was.nerve + 100));
      EXPECT_EQ(p.clutch, std::min<int>(was.clutch + 100, was.clutch_limit));
    } else {
      EXPECT_EQ(p.teamwork, was.teamwork);
      EXPECT_EQ(p.nerve, was.nerve);
      EXPECT_EQ(p.clutch, was.clutch);
    }
  }
  EXPECT_EQ(g.team[6].clutch, 150);
  EXPECT_EQ(picked.contact, 6);
  EXPECT_EQ(picked.running, 9);
  EXPECT_EQ(picked.mental_112, 80);
  EXPECT_EQ(g.director.recruiting, 999);
  EXPECT_EQ(g.director.standing, 350);
  // Nothing else: the club's three values, the picked player's three, the director's two.
  for (const std::string& line : diff) {
    const bool club_value = line.find(".teamwork ") != std::string::npos || line.find(".nerve ") != std::string::npos ||
                            line.find(".clutch ") != std::string::npos;
    const bool own = line == "team[3].contact 5 → 6" || line == "team[3].mental_112 50 → 80";
    const bool director = line == "director.recruiting 980 → 999" || line == "director.standing 300 → 350";
    EXPECT_TRUE(club_value || own || director) << line;
  }
}

TEST_F(NewYearBallGamesTest, TheInfirmaryImprovesTheManagersWorkAndLeavesThePlayer) {
  ManagerRecord& m = Game_State().managers[1];
  m.abilities[1] = 8;  // 8 counts as 6, one step up: 10
  m.abilities[2] = 3;  // two steps: 10
  EXPECT_EQ(CheckAndOutcome(*this, ctx_, 11),
            (std::vector<std::string>{"managers[1].abilities+1 8 → 10", "managers[1].abilities+2 3 → 10"}));
}

// The goalkeeper's fielding raise goes to his own position only; a damaged
// position nibble raises none, and the rest of the outcome still applies.
TEST_F(NewYearBallGamesTest, TheGoalkeeperGrowsAtHisOwnPositionOnly) {
  struct Case {
    int position;
    bool raised;
  };
  for (const Case c : {Case{3, true}, Case{9, false}, Case{15, false}}) {
    SCOPED_TRACE(c.position);
    SetUp();
    GameState& g = Game_State();
    for (std::size_t i = 0; i < TEAM_PLAYERS; ++i) {
      if (i < 3 || i > 5) Player_SetYear(g.team[i], 0);
    }
    Player_SetYear(g.team[20], 2);  // the only third-year
    PlayerRecord& p = g.team[20];
    Player_SetPosition(p, static_cast<unsigned>(c.position));
    for (int pos = 0; pos < 9; ++pos) {
      p.fielding[static_cast<std::size_t>(pos)] = 12;
      p.fielding_max[static_cast<std::size_t>(pos)] = 15;
    }
    p.fielding_max[3] = 13;  // second base: rises to its limit only
    p.strength_max = 150;    // +95, the current strength: drained to 0
    p.nerve = 10;
    p.ranks[1] = 5;  // class C after the raise: the fielding limits come down to 13 or 14, not below 13
    for (auto& a : g.director.abilities) a = 500;
    const std::vector<std::string> diff = CheckAndOutcome(*this, ctx_, 12);
    std::vector<std::string> fielding;
    for (const std::string& line : diff) {
      if (line.rfind("team[20].fielding+", 0) == 0) fielding.push_back(line);
    }
    if (c.raised) {
      EXPECT_EQ(fielding, std::vector<std::string>{"team[20].fielding+3 12 → 13"});
    } else {
      EXPECT_EQ(fielding, std::vector<std::string>{});
    }
    EXPECT_EQ(p.strength_max, 0);
    EXPECT_EQ(p.nerve, 40);
    EXPECT_EQ(p.ranks[1], 7);
  }
}

// The limits of the softball slugfest's two batters, both class C, on a
// fresh sequence: the first takes draws 1-14, the second 15-28.
TEST_F(NewYearBallGamesTest, TheSlugfestsTwoBattersDrawTheirLimitsFromOneSequence) {
  GameState& g = Game_State();
  for (auto& a : g.director.abilities) a = 500;
  for (std::size_t i = 0; i < TEAM_PLAYERS; ++i) {
    if (i < 3 || i > 5) Player_SetYear(g.team[i], 0);
  }
  for (std::size_t i : {10u, 11u}) {
    PlayerRecord& p = g.team[i];
    Player_SetYear(p, 2);
    p.ranks[1] = 6;
    p.strength_limit = 1;
    for (std::size_t off : {146u, 150u, 162u}) Rec_Put<U16>(p, off, 1);
    for (std::size_t off : {140u, 143u, 156u, 159u, 227u, 230u, 233u, 236u}) Rec_Put<U8>(p, off, 1);
    Rec_Put<I32>(p, 220, 1);
    for (auto& f : p.fielding_max) f = 15;
  }
  ASSERT_EQ(CheckAndOutcome(*this, ctx_, 14, true).empty(), false);
  const auto& s = g.events[14];
  ASSERT_TRUE((s.players[0] == 10 && s.players[1] == 11) || (s.players[0] == 11 && s.players[1] == 10));
  auto limits = [](const PlayerRecord& p) {
    return std::array<int, 14>{p.strength_limit, p.control_max,        p.pitch_power_max,
                               p.speed_max,      p.breaking_limit[0],   p.contact_max,
                               p.eye_max,        p.batting_rank_limit,  p.power_max,
                               p.bunt_max,       p.running_max,         static_cast<int>(p.fielding_rank_limit),
                               p.arm_max,        static_cast<int>(p.fielding_max[0])};
  };
  EXPECT_EQ(limits(g.team[s.players[0]]), (std::array<int, 14>{941, 14, 13, 13, 7, 13, 13, 13, 13, 13, 14, 14, 14, 14}));
  EXPECT_EQ(limits(g.team[s.players[1]]), (std::array<int, 14>{961, 14, 14, 13, 7, 13, 14, 13, 13, 14, 13, 13, 14, 13}));
  EXPECT_EQ(ctx_.draws, 28u);
  for (std::size_t who : {s.players[0], s.players[1]}) {
    EXPECT_EQ(g.team[who].ranks[1], 7);
  }
}

// The outcome's participant bytes come from the saved game: the required
// one missing or outside its pool brings the box once, -1 and no change.
TEST_F(NewYearBallGamesTest, AMissingRequiredParticipantBringsTheBoxAndChangesNothing) {
  struct Case {
    int number;
    int byte;
  };
  const Case cases[] = {{6, 3}, {7, 3}, {8, 1}, {9, 3}, {10, 3}, {11, 1}, {12, 3}, {13, 3}, {14, 3}, {15, 3}};
  for (const Case& c : cases) {
    for (std::uint8_t value : {std::uint8_t{0xFF}, static_cast<std::uint8_t>(c.byte == 1 ? 6 : 50)}) {
      SCOPED_TRACE(Name(c.number) + " +" + std::to_string(c.byte) + " = " + std::to_string(value));
      SetUp();
      EventDay(c.number);
      ASSERT_EQ(Evl_RunCheck(ctx_, Event(c.number)), 1);
      auto* bytes = reinterpret_cast<std::uint8_t*>(&Game_State().events[static_cast<std::size_t>(c.number)]);
      bytes[c.byte] = value;
      const PluginRecords before = PluginRecords::Of(Game_State());
      EXPECT_EQ(Evl_RunOutcome(ctx_, Event(c.number), c.number, &CountBox), -1);
      EXPECT_EQ(Boxes(), 1);
      EXPECT_EQ(DiffPluginRecords(before, Game_State()), std::vector<std::string>{});
    }
  }
}

// A participant the outcome touches but does not need is passed over when
// the saved game has lost him: hap008's player (nothing changes, no box),
// hap013's and hap014's second player (only the first changes).
TEST_F(NewYearBallGamesTest, AMissingTouchedParticipantIsPassedOver) {
  struct Case {
    int number;
    int byte;
  };
  for (const Case c : {Case{6, 4}, Case{8, 3}, Case{13, 4}, Case{14, 4}}) {
    SCOPED_TRACE(Name(c.number));
    SetUp();
    EventDay(c.number);
    ASSERT_EQ(Evl_RunCheck(ctx_, Event(c.number)), 1);
    EventState& s = Game_State().events[static_cast<std::size_t>(c.number)];
    reinterpret_cast<std::uint8_t*>(&s)[c.byte] = EVENT_NOBODY;
    const PluginRecords before = PluginRecords::Of(Game_State());
    EXPECT_EQ(Evl_RunOutcome(ctx_, Event(c.number), c.number, &CountBox), 0);
    EXPECT_EQ(Boxes(), 0);
    const std::vector<std::string> diff = DiffPluginRecords(before, Game_State());
    if (c.number == 8) {
      EXPECT_EQ(diff, std::vector<std::string>{});
    } else {
      EXPECT_FALSE(diff.empty());
      const std::string first = "team[" + std::to_string(s.players[0]) + "].";
      for (const std::string& line : diff) EXPECT_EQ(line.rfind(first, 0), 0u) << line;
    }
  }
}

// hap008's manager is the one it needs, but only the player changes.
TEST_F(NewYearBallGamesTest, TheLotteryChangesThePlayerAndNotTheManager) {
  PlayerRecord& p = Game_State().team[3];
  PlayerRecord& other = Game_State().team[4];
  other = p;  // either second-year: the same outcome
  Player_SetYear(other, 1);
  const std::vector<std::string> diff = CheckAndOutcome(*this, ctx_, 8);
  ASSERT_FALSE(diff.empty());
  const std::string player = "team[" + std::to_string(Game_State().events[8].players[0]) + "].";
  for (const std::string& line : diff) EXPECT_EQ(line.rfind(player, 0), 0u) << line;
}

}  // namespace
