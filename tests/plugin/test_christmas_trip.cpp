// The Christmas events (hap025-028) and the events after the school trip
// (hap029-033) in-process on the rich club of the season tests: their
// declarations and scripts, the check table (what each writes on its day,
// and the days and clubs on which it writes nothing), the outcomes through
// the record differ, and the error box.
#include <gtest/gtest.h>

#include <algorithm>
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

const EvlEvent* const kEvents[] = {&kHap025, &kHap026, &kHap027, &kHap028, &kHap029,
                                   &kHap030, &kHap031, &kHap032, &kHap033};
const EvlEvent& Event(int number) { return *kEvents[number - 25]; }
std::string Name(int number) { return "hap0" + std::to_string(number); }

constexpr int kFebruary = 1;
constexpr int kDecember = 11;
constexpr int kMonday = 1;
constexpr int kSnow = 2;
constexpr int kRestDay = 7;
constexpr int kPracticeMatch = 6 + 100 * 3;  // against school 2

class ChristmasTripTest : public evltest::RichClubTest {
 public:
  // The people the pickers read: manager 0 the only second-year, manager 1
  // the only first-year (both female); players 3 and 4 the two
  // second-years (3 a pitcher without a number, 4 numbered), players 5 and
  // 6 the two first-years, every other manager and player a third-year;
  // schoolmates 10 and 11 the only second-year boys, 12 a second-year girl.
  void Cast() override {
    GameState& g = Game_State();
    for (ManagerRecord& m : g.managers) Manager_SetYear(m, 2);
    Manager_SetYear(g.managers[0], 1);
    Manager_SetYear(g.managers[1], 0);
    const int n = School_PlayerCount(g.school);
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      Player_SetYear(p, 2);
      Player_SetPosition(p, 7);
      Player_SetUniformNumber(p, 5);
    }
    Player_SetYear(g.team[3], 1);
    Player_SetUniformNumber(g.team[3], 0);
    Player_SetPosition(g.team[3], 0);
    Player_SetYear(g.team[4], 1);
    Player_SetYear(g.team[5], 0);
    Player_SetYear(g.team[6], 0);
    g.school.first_years = 2;
    g.school.second_years = 2;
    g.school.third_years = static_cast<U8>(n - 4);
    for (PlayerRecord& k : g.kounai) k.category = 11;  // teachers: never schoolmates
    for (int i : {10, 11, 12}) {
      PlayerRecord& k = g.kounai[static_cast<std::size_t>(i)];
      k.category = 2;
      k.sex = i == 12 ? 1 : 0;
      Player_SetYear(k, 1);
    }
    for (int e = 25; e <= 33; ++e) {
      auto* bytes = reinterpret_cast<std::uint8_t*>(&g.events[static_cast<std::size_t>(e)]);
      for (int b = 1; b <= 9; ++b) bytes[b] = EVENT_NOBODY;
    }
  }

  void Day(int year, int month, int day, int april1 = 2) { SetDate(year, month, day, april1); }
  // One second-year left: player 4 becomes a third-year.
  static void OneSecondYear() {
    Player_SetYear(Game_State().team[4], 2);
    Game_State().school.second_years = 1;
    ++Game_State().school.third_years;
  }

  // Today's schedule code.
  void SetTodayCode(int code) {
    GameState& g = Game_State();
    const DateWord d = g.system.date;
    const int school_day = Cal_DayOfSchoolYearFor(static_cast<int>(DateWord_Month(d)), static_cast<int>(DateWord_Day(d)));
    g.schedule.codes[static_cast<std::size_t>(school_day + g.schedule.first_day_offset)] = code;
  }
  static void SetWeather(int weather) {
    DateWord d = Game_State().system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(weather));
    Game_State().system.date = d;
  }

  // December 24 of 0-based year `year`, April 1 on weekday april1.
  void ChristmasEve(int year, int april1 = 2, int weather = 0) {
    SetDate(year, kDecember, 24, april1);
    SetWeather(weather);
  }
  // The day after the school trip (the first Monday of February + 5) of
  // `year`, or `offset` days from it; returns its 1-based day.
  int TripDay(int year, int april1 = 2, int offset = 0) {
    const int feb1 = (april1 + Cal_DayOfSchoolYearFor(kFebruary, 0)) % 7;
    const int day = (kMonday - feb1 + 7) % 7 + 5 + offset + 1;
    SetDate(year, kFebruary, day, april1);
    return day;
  }
  // An event on its own day in its own (0-based) year.
  void OwnDay(int number, int april1 = 2) {
    if (number <= 28) {
      ChristmasEve((number - 25) * 2 + 1, april1);  // 25 -> year 1, 26 -> 3, ...
    } else if (number <= 32) {
      TripDay((number - 28) * 2 - 1, april1);
    } else {
      TripDay(0, april1);
    }
  }
};

// ---- Declarations and scripts -------------------------------------------------

struct DeclarationRow {
  int number;
  int repeatable, moment, first_year, last_year, single_year, month, lines;
  std::vector<int> backgrounds;  // per line
};
std::vector<int> Repeat(int bg, int n) { return std::vector<int>(static_cast<std::size_t>(n), bg); }
std::vector<int> ConcertBackgrounds() {
  std::vector<int> v = Repeat(5, 9);
  for (int i = 0; i < 3; ++i) v.push_back(13);
  return v;
}

TEST_F(ChristmasTripTest, EachEventDeclaresItsYearsMomentAndScript) {
  const DeclarationRow rows[] = {
      {25, 0, PLUGIN_MOMENT_EVENING, -1, -1, 2, 12, 11, Repeat(15, 11)},
      {26, 0, PLUGIN_MOMENT_MORNING, -1, -1, 4, 12, 12, ConcertBackgrounds()},
      {27, 0, PLUGIN_MOMENT_EVENING, -1, -1, 6, 12, 17, Repeat(32, 17)},
      {28, 0, PLUGIN_MOMENT_MORNING, -1, -1, 8, 12, 11, Repeat(1, 11)},
      {29, 0, PLUGIN_MOMENT_MORNING, -1, -1, 2, 2, 7, Repeat(28, 7)},
      {30, 0, PLUGIN_MOMENT_MORNING, -1, -1, 4, 2, 8, Repeat(5, 8)},
      {31, 0, PLUGIN_MOMENT_MORNING, -1, -1, 6, 2, 11, Repeat(5, 11)},
      {32, 0, PLUGIN_MOMENT_MORNING, -1, -1, 8, 2, 7, Repeat(28, 7)},
      {33, 1, PLUGIN_MOMENT_MORNING, 1, 9, -1, 2, 5, Repeat(28, 5)},
  };
  for (const DeclarationRow& r : rows) {
    SCOPED_TRACE(Name(r.number));
    PluginSlot slot{};
    slot.loaded = 7;  // the host's bytes stay
    Evl_Declare(Event(r.number), slot);
    EXPECT_EQ(slot.number, r.number);
    EXPECT_EQ(slot.loaded, 7);
    EXPECT_EQ(slot.repeatable, r.repeatable);
    EXPECT_EQ(slot.moment, r.moment);
    EXPECT_EQ(slot.first_year, r.first_year);
    EXPECT_EQ(slot.last_year, r.last_year);
    EXPECT_EQ(slot.single_year, r.single_year);
    EXPECT_EQ(slot.second_year, -1);
    EXPECT_EQ(slot.first_month, r.month);
    EXPECT_EQ(slot.last_month, r.month);
    ASSERT_NE(slot.script, nullptr);
    std::vector<int> backgrounds;
    for (int i = 0; slot.script[i].text; ++i) {
      const ScriptEntry& e = slot.script[i];
      backgrounds.push_back(e.background);
      EXPECT_EQ(int{e.choices}, 255) << "line " << i + 1;
      if (r.number <= 28) {
        // The Christmas scripts name nobody: no placeholder.
        EXPECT_EQ(std::string(e.text).find('%'), std::string::npos) << "line " << i + 1;
        EXPECT_TRUE(e.speaker == 0 || e.speaker == 1 || e.speaker == 3) << "line " << i + 1;
      } else {
        // The trip scripts: left and right only, no narration.
        EXPECT_TRUE(e.speaker == 0 || e.speaker == 1) << "line " << i + 1;
      }
    }
    EXPECT_EQ(static_cast<int>(backgrounds.size()), r.lines);
    EXPECT_EQ(backgrounds, r.backgrounds);
  }
  // The concert's tenth line is the quoted narration.
  EXPECT_EQ(std::string(kHap026.script[9].text), "\x82\xBB\x82\xCC\x96\xE9\x81\x63");  // その夜…
  EXPECT_EQ(int{kHap026.script[9].speaker}, 3);
}

// ---- The check table ------------------------------------------------------------

// Which EventState bytes of its own number each event writes, besides done.
struct CheckRow {
  int number;
  std::vector<int> bytes;
};
const CheckRow kChecks[] = {{25, {3, 4}}, {26, {3, 4}}, {27, {1, 3}},    {28, {1, 3, 4}}, {29, {3, 4}},
                            {30, {3, 4}}, {31, {3, 7, 8}}, {32, {1, 3}}, {33, {3}}};

TEST_F(ChristmasTripTest, OnItsDayEachEventWritesItsPicksAndItsDoneFlagOnly) {
  for (int april1 = 0; april1 < 7; ++april1) {
    for (const CheckRow& row : kChecks) {
      SCOPED_TRACE(Name(row.number) + ", April 1 on weekday " + std::to_string(april1));
      SetUp();
      OwnDay(row.number, april1);
      const PluginRecords before = PluginRecords::Of(Game_State());
      ASSERT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 1);
      std::vector<std::string> diff = DiffPluginRecords(before, Game_State());
      ASSERT_EQ(diff.size(), row.bytes.size() + 1) << ::testing::PrintToString(diff);
      EXPECT_EQ(diff[0], "events[" + std::to_string(row.number) + "].done 0 → 1");
      const EventState& s = Game_State().events[static_cast<std::size_t>(row.number)];
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&s);
      for (int b : row.bytes) EXPECT_NE(bytes[b], EVENT_NOBODY) << "+" << b;
      // The picks are the people the club holds for the event; a pair is
      // two different people.
      auto in = [](int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); };
      switch (row.number) {
        case 25:
        case 28:
          EXPECT_TRUE(in(s.players[0], {5, 6}) && in(s.players[1], {5, 6}) && s.players[0] != s.players[1]);
          if (row.number == 28) {
            EXPECT_EQ(s.managers[0], 1);
          }
          break;
        case 26:
        case 30:
          EXPECT_TRUE(in(s.players[0], {3, 4}) && in(s.players[1], {3, 4}) && s.players[0] != s.players[1]);
          break;
        case 27:
          EXPECT_EQ(s.players[0], 3);  // the only second-year without a number
          EXPECT_EQ(s.managers[0], 0);
          break;
        case 29:
          EXPECT_TRUE(in(s.players[0], {3, 4}) && in(s.players[1], {5, 6}));
          break;
        case 31:
          EXPECT_TRUE(in(s.players[0], {3, 4}));
          EXPECT_TRUE(in(s.people[0], {10, 11}) && in(s.people[1], {10, 11}) && s.people[0] != s.people[1]);
          break;
        case 32:
          EXPECT_TRUE(in(s.players[0], {3, 4}));
          EXPECT_EQ(s.managers[0], 1);
          break;
        case 33:
          EXPECT_TRUE(in(s.players[0], {3, 4}));
          break;
      }
      // Fired: not again the same day.
      EXPECT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 0);
    }
  }
}

// The day after the school trip: the first Monday of February + 5.
TEST_F(ChristmasTripTest, TheTripDayIsTheSaturdayAfterFebruarysFirstMonday) {
  struct Case {
    int april1;
    int feb1;  // the weekday of February 1 it gives
    int day;
  };
  for (const Case& c : {Case{3, 1, 6}, Case{4, 2, 12}, Case{2, 0, 7}, Case{1, 6, 8}}) {
    SetUp();
    EXPECT_EQ((c.april1 + Cal_DayOfSchoolYearFor(kFebruary, 0)) % 7, c.feb1);
    EXPECT_EQ(TripDay(0, c.april1), c.day);
    EXPECT_EQ(DateWord_Weekday(Game_State().system.date), 6u);  // a Saturday
    EXPECT_EQ(Evl_RunCheck(ctx_, kHap033), 1) << c.day;
  }
}

TEST_F(ChristmasTripTest, ACheckThatDoesNotFireWritesNothing) {
  using T = ChristmasTripTest;
  struct Case {
    const char* what;
    std::vector<int> numbers;
    std::function<void(T&)> spoil;
  };
  const std::vector<int> trip = {29, 30, 31, 32, 33};
  const std::vector<Case> cases = {
      {"the day before", {25, 26, 27, 28}, [](T& t) { t.Day(1, kDecember, 23); }},
      {"Christmas Day", {25, 26, 27, 28}, [](T& t) { t.Day(1, kDecember, 25); }},
      {"a rest day", {25, 28}, [](T& t) { t.ChristmasEve(1); t.SetTodayCode(kRestDay); }},
      {"a practice match", {25, 28}, [](T& t) { t.ChristmasEve(1); t.SetTodayCode(kPracticeMatch); }},
      {"snow", {27, 28}, [](T& t) { t.ChristmasEve(5, 2, kSnow); }},
      {"rain", {27, 28}, [](T& t) { t.ChristmasEve(5, 2, 1); }},
      {"one first-year", {25, 28}, [](T& t) {
         t.ChristmasEve(1);
         Player_SetYear(Game_State().team[6], 2);
         Game_State().school.first_years = 1;
         ++Game_State().school.third_years;
       }},
      {"one second-year", {26}, [](T& t) { t.ChristmasEve(3); T::OneSecondYear(); }},
      {"one second-year", {30}, [](T& t) { t.TripDay(3); T::OneSecondYear(); }},
      {"no second-year without a number", {27}, [](T& t) {
         t.ChristmasEve(5);
         Player_SetUniformNumber(Game_State().team[3], 4);
       }},
      {"no second-year manager", {27}, [](T& t) { t.ChristmasEve(5); Manager_SetYear(Game_State().managers[0], 2); }},
      {"no female first-year manager", {28}, [](T& t) {
         t.ChristmasEve(7);
         Manager_SetFemale(Game_State().managers[1], 0);
       }},
      {"the day before the trip day", trip, [](T& t) { t.TripDay(1, 2, -1); }},
      {"the day after the trip day", trip, [](T& t) { t.TripDay(1, 2, 1); }},
      {"a week after the trip day", trip, [](T& t) { t.TripDay(1, 2, 7); }},
      {"the trip day in March", trip, [](T& t) {
         const int day = t.TripDay(1);
         t.Day(1, 2, day);
       }},
      {"hap033 in an odd year", {33}, [](T& t) { t.TripDay(1); }},
      {"hap033 in year 9", {33}, [](T& t) { t.TripDay(9); }},
      {"no practice on the trip day", {30}, [](T& t) { t.TripDay(3); t.SetTodayCode(kRestDay); }},
      {"one second-year boy and a girl", {31}, [](T& t) {
         t.TripDay(5);
         Game_State().kounai[11].sex = 1;
       }},
      {"second-year boys past the 60th schoolmate", {31}, [](T& t) {
         t.TripDay(5);
         for (int i : {10, 11}) std::swap(Game_State().kounai[static_cast<std::size_t>(i)],
                                          Game_State().kounai[static_cast<std::size_t>(i + 60)]);
       }},
      {"no first-year manager", {32}, [](T& t) { t.TripDay(7); Manager_SetYear(Game_State().managers[1], 2); }},
      {"no second-years", trip, [](T& t) {
         t.TripDay(0);
         for (int i : {3, 4}) Player_SetYear(Game_State().team[static_cast<std::size_t>(i)], 2);
         Game_State().school.second_years = 0;
         Game_State().school.third_years += 2;
       }},
      {"done already", {25, 26, 27, 28, 29, 30, 31, 32, 33}, [](T& t) {
         for (int n = 25; n <= 33; ++n) Game_State().events[static_cast<std::size_t>(n)].done = 1;
         (void)t;
       }},
  };
  for (const Case& c : cases) {
    for (int n : c.numbers) {
      SCOPED_TRACE(std::string(c.what) + ", " + Name(n));
      SetUp();
      if (std::string(c.what) == "done already") OwnDay(n);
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

// A snowy Christmas Eve keeps the boy by the river and the concert; the
// evening practice on the grounds does not happen.
TEST_F(ChristmasTripTest, OnASnowyChristmasEveTheRiverAndTheConcertStillHappen) {
  for (int n : {25, 26}) {
    SCOPED_TRACE(Name(n));
    SetUp();
    ChristmasEve(n == 25 ? 1 : 3, 2, kSnow);
    EXPECT_EQ(Evl_RunCheck(ctx_, Event(n)), 1);
  }
  SetUp();
  ChristmasEve(5, 2, kSnow);
  EXPECT_EQ(Evl_RunCheck(ctx_, kHap027), 0);
}

// On the trip day of 0-based year 1, hap033 meets the date but not its
// year; hap029 fires.
TEST_F(ChristmasTripTest, InTheSkiTripsYearTheReturnEventStandsAside) {
  TripDay(1);
  EXPECT_EQ(Evl_RunCheck(ctx_, kHap033), 0);
  EXPECT_EQ(Game_State().events[33].done, 0);
  EXPECT_EQ(Evl_RunCheck(ctx_, kHap029), 1);
  for (int year : {0, 2, 4, 6, 8}) {
    SetUp();
    TripDay(year);
    EXPECT_EQ(Evl_RunCheck(ctx_, kHap033), 1) << year;
  }
}

// ---- Outcomes -------------------------------------------------------------------

// The second-years' strength: current (+95) 100 of a maximum (+93) 500.
void TiredSecondYears() {
  for (int i : {3, 4}) {
    PlayerRecord& p = Game_State().team[static_cast<std::size_t>(i)];
    p.strength_limit = 999;
    p.strength = 500;
    p.strength_max = 100;
  }
}

// hap027 grows the player by his position: a pitcher in control, pitch
// power and speed, any other in contact, power, speed, batting eye and
// +148, each within its limit; the manager moves one step.
TEST_F(ChristmasTripTest, ThePracticeOnDecember24GrowsThePlayerByHisPosition) {
  struct Case {
    const char* what;
    int position;
    bool manager;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> common = {"team[3].nerve 100 → 130", "team[3].motivation 100 → 180",
                                           "team[3].clutch 50 → 80", "team[3].ranks+3 5 → 6"};
  auto with = [&common](bool manager, std::vector<std::string> own) {
    std::vector<std::string> out;
    if (manager) out.push_back("managers[0].abilities+1 8 → 10");
    out.insert(out.end(), common.begin(), common.end());
    out.insert(out.end(), own.begin(), own.end());
    return out;
  };
  const Case cases[] = {
      {"a pitcher", 0, true,
       with(true, {"team[3].control 5 → 6", "team[3].pitch_power 5 → 6", "team[3].speed 5 → 6"})},
      // Contact stands at its limit and stays.
      {"a catcher", 1, true,
       with(true, {"team[3].eye 5 → 6", "team[3].batting_rank 5 → 6", "team[3].power 5 → 6", "team[3].speed 5 → 6"})},
      {"an outfielder without the manager", 8, false,
       with(false, {"team[3].eye 5 → 6", "team[3].batting_rank 5 → 6", "team[3].power 5 → 6", "team[3].speed 5 → 6"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ChristmasEve(5);
    GameState& g = Game_State();
    PlayerRecord& p = g.team[3];
    Player_SetPosition(p, static_cast<unsigned>(c.position));
    p.nerve = 100;
    p.motivation = 100;
    p.clutch = 50;
    p.clutch_limit = 200;
    p.ranks[3] = 5;
    p.control = p.pitch_power = p.speed = p.eye = p.batting_rank = 5;
    p.control_max = p.pitch_power_max = p.speed_max = p.eye_max = 10;
    p.batting_rank_limit = 10;
    p.power = 5;
    p.power_max = 10;
    p.contact = p.contact_max = 10;
    g.managers[0].abilities[1] = 8;  // counts as 6: one step up is 10
    ASSERT_EQ(Evl_RunCheck(ctx_, kHap027), 1);
    if (!c.manager) g.events[27].managers[0] = EVENT_NOBODY;  // touched, not required
    const PluginRecords before = PluginRecords::Of(g);
    EXPECT_EQ(Evl_RunOutcome(ctx_, kHap027, 27, &CountBox), 0);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(DiffPluginRecords(before, g), c.expected);
  }
}

// hap028: every player's maximum strength rises 50 before the current
// drops 100; a player left with 60 ends at 0.
TEST_F(ChristmasTripTest, TheSpecialPracticeMenuWorksEveryPlayer) {
  ChristmasEve(7);
  GameState& g = Game_State();
  const int n = School_PlayerCount(g.school);
  for (PlayerRecord& p : g.team) {
    p.strength_limit = 999;
    p.strength = 300;
    p.strength_max = 200;
    p.stamina = 5;
    p.stamina_limit = 9;
    p.nerve = 100;
    p.clutch = 50;
    p.clutch_limit = 200;
  }
  g.team[7].strength_max = 60;
  g.team[8].strength_limit = 320;  // the maximum stops at its limit
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap028), 1);
  // The outcome needs nobody: even with every participant gone it runs.
  for (int b = 1; b <= 9; ++b) reinterpret_cast<std::uint8_t*>(&g.events[28])[b] = EVENT_NOBODY;
  const PluginRecords before = PluginRecords::Of(g);
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap028, 28, &CountBox), 0);
  EXPECT_EQ(Boxes(), 0);
  std::vector<std::string> expected;
  for (int i = 0; i < n; ++i) {
    const std::string t = "team[" + std::to_string(i) + "].";
    expected.push_back(t + (i == 8 ? "strength 300 → 320" : "strength 300 → 350"));
    expected.push_back(t + (i == 7 ? "strength_max 60 → 0" : "strength_max 200 → 100"));
    expected.push_back(t + "stamina 5 → 6");
    expected.push_back(t + "nerve 100 → 150");
    expected.push_back(t + "clutch 50 → 80");
  }
  EXPECT_EQ(DiffPluginRecords(before, g), expected);
}

// hap029 without its second-year: the grade is rested, then the box, -1.
TEST_F(ChristmasTripTest, TheSkiTripWithoutItsSecondYearRestsTheGradeThenShowsTheBox) {
  TripDay(1);
  TiredSecondYears();
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap029), 1);
  Game_State().events[29].players[0] = EVENT_NOBODY;
  const PluginRecords before = PluginRecords::Of(Game_State());
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap029, 29, &CountBox), -1);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(DiffPluginRecords(before, Game_State()),
            (std::vector<std::string>{"team[3].strength_max 100 → 500", "team[4].strength_max 100 → 500"}));
}

TEST_F(ChristmasTripTest, TheSkiTripRestsTheGradeAndTheSkierGrows) {
  TripDay(1);
  TiredSecondYears();
  GameState& g = Game_State();
  for (int i : {3, 4}) {
    g.team[static_cast<std::size_t>(i)].ranks[1] = 5;
    g.team[static_cast<std::size_t>(i)].running = 5;
    g.team[static_cast<std::size_t>(i)].running_max = 15;
  }
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap029), 1);
  const int skier = g.events[29].players[0];
  const int other = skier == 3 ? 4 : 3;
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap029, 29, &CountBox), 0);
  EXPECT_EQ(Boxes(), 0);
  const PlayerRecord& s = g.team[static_cast<std::size_t>(skier)];
  EXPECT_EQ(s.ranks[1], 6);
  EXPECT_EQ(s.running, 6);
  EXPECT_EQ(s.strength_max, s.strength);  // refreshed again after his limits grew
  EXPECT_EQ(g.team[static_cast<std::size_t>(other)].strength_max, 500);
  EXPECT_EQ(g.team[static_cast<std::size_t>(other)].running, 5);
}

// The outcomes over the second-years: hap030 hardens all of them; hap031
// and hap032 change the picked one their way and rest every other; hap033
// rests them all. First- and third-years are untouched.
TEST_F(ChristmasTripTest, TheTripOutcomesChangeTheSecondYears) {
  struct Case {
    int number;
    int year;
    // The expected lines for the picked player and for the other one.
    std::vector<std::string> picked, other;
  };
  const Case cases[] = {
      {30, 3,
       {"strength 500 → 550", "stamina 5 → 8", "nerve 100 → 200", "motivation 100 → 70", "teamwork 50 → 100",
        "clutch 50 → 80"},
       {"strength 500 → 550", "stamina 5 → 8", "nerve 100 → 200", "motivation 100 → 70", "teamwork 50 → 100",
        "clutch 50 → 80"}},
      {31, 5, {"strength_max 100 → 400", "stamina 5 → 6", "clutch 50 → 100"}, {"strength_max 100 → 500"}},
      {32, 7, {"strength_max 100 → 200", "motivation 100 → 130", "teamwork 50 → 60", "clutch 50 → 100"},
       {"strength_max 100 → 500"}},
      {33, 0, {"strength_max 100 → 500"}, {"strength_max 100 → 500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.number));
    SetUp();
    TripDay(c.year);
    TiredSecondYears();
    GameState& g = Game_State();
    for (int i : {3, 4}) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.strength_limit = 550;  // hap030's +50 meets the limit exactly
      p.stamina = 5;
      p.stamina_limit = 9;
      p.nerve = 100;
      p.motivation = 100;
      p.teamwork = 50;
      p.clutch = 50;
      p.clutch_limit = 200;
    }
    ASSERT_EQ(Evl_RunCheck(ctx_, Event(c.number)), 1);
    const int picked = g.events[static_cast<std::size_t>(c.number)].players[0];
    ASSERT_TRUE(picked == 3 || picked == 4);
    const PluginRecords before = PluginRecords::Of(g);
    EXPECT_EQ(Evl_RunOutcome(ctx_, Event(c.number), c.number, &CountBox), 0);
    EXPECT_EQ(Boxes(), 0);
    std::vector<std::string> expected;
    for (int i : {3, 4}) {
      for (const std::string& line : i == picked ? c.picked : c.other) {
        expected.push_back("team[" + std::to_string(i) + "]." + line);
      }
    }
    EXPECT_EQ(DiffPluginRecords(before, g), expected);
  }
}

// The Christmas pair's outcomes on the first player.
TEST_F(ChristmasTripTest, TheNightFishingAndTheConcertChangeTheFirstPlayer) {
  struct Case {
    int number;
    int year;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {25, 1, {"strength_max 200 → 100", "nerve 100 → 150", "motivation 100 → 90", "mental_112 50 → 40", "clutch 50 → 100"}},
      {26, 3, {"nerve 100 → 130", "mental_112 50 → 80", "teamwork 50 → 100", "clutch 50 → 80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.number));
    SetUp();
    ChristmasEve(c.year);
    GameState& g = Game_State();
    for (PlayerRecord& p : g.team) {
      p.strength_max = 200;
      p.nerve = 100;
      p.motivation = 100;
      p.mental_112 = 50;
      p.mental_112_limit = 200;
      p.teamwork = 50;
      p.clutch = 50;
      p.clutch_limit = 200;
    }
    ASSERT_EQ(Evl_RunCheck(ctx_, Event(c.number)), 1);
    const int first = g.events[static_cast<std::size_t>(c.number)].players[0];
    const PluginRecords before = PluginRecords::Of(g);
    EXPECT_EQ(Evl_RunOutcome(ctx_, Event(c.number), c.number, &CountBox), 0);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back("team[" + std::to_string(first) + "]." + line);
    EXPECT_EQ(DiffPluginRecords(before, g), expected);
  }
}

// The Christmas events' required participant missing or outside its pool:
// the box once, -1 and no change.
TEST_F(ChristmasTripTest, AMissingRequiredParticipantBringsTheBoxAndChangesNothing) {
  struct Case {
    int number;
    int byte;
    std::uint8_t value;
  };
  const Case cases[] = {{25, 3, 0xFF}, {25, 3, 50}, {26, 3, 0xFF}, {27, 3, 0xFF}, {27, 3, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.number) + " +" + std::to_string(c.byte) + " = " + std::to_string(c.value));
    SetUp();
    OwnDay(c.number);
    ASSERT_EQ(Evl_RunCheck(ctx_, Event(c.number)), 1);
    reinterpret_cast<std::uint8_t*>(&Game_State().events[static_cast<std::size_t>(c.number)])[c.byte] = c.value;
    const PluginRecords before = PluginRecords::Of(Game_State());
    EXPECT_EQ(Evl_RunOutcome(ctx_, Event(c.number), c.number, &CountBox), -1);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(DiffPluginRecords(before, Game_State()), std::vector<std::string>{});
  }
}

}  // namespace
