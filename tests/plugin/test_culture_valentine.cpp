// The culture festival's five events and Valentine's Day's four, in-process
// on the rich club of the season tests: their declarations and the
// backgrounds of their lines, the check table (what each writes on its day,
// and the days and clubs on which it writes nothing), the outcomes through
// the record differ, and the error box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "plugin/events/events.h"
#include "tests/plugin/record_differ.h"
#include "tests/plugin/rich_club.h"

namespace {

using evltest::DiffPluginRecords;
using evltest::PluginRecords;

// Sorted by event number without gaps, because Event() finds an entry by its distance from kFirst.
// A new event has to go in at its own position, and kFirst and kLast must move with the ends of
// the table.
const EvlEvent* const kEvents[] = {&kHap016, &kHap017, &kHap018, &kHap019, &kHap020,
                                   &kHap021, &kHap022, &kHap023, &kHap024};
constexpr int kFirst = 16, kLast = 24;
// Takes an event number from kFirst to kLast with no range check. Event(19), for example, reads
// kEvents[3], which is &kHap019.
const EvlEvent& Event(int number) { return *kEvents[number - kFirst]; }
// The prefix carries one zero, so the names come out right for two-digit numbers only: 16 gives
// hap016.
std::string Name(int number) { return "hap0" + std::to_string(number); }

// Months count from 0 here, as the calendar functions take them, while the declared months in the
// slots count from 1. Weekdays count from 0 for Sunday.
constexpr int kFebruary = 1;
constexpr int kOctober = 9;
constexpr int kMonday = 1;
constexpr int kWednesday = 3;
constexpr int kSaturday = 6;
// Differs from every value the checks are expected to write, including 255, so a write over it
// always shows as a change.
constexpr std::uint8_t kStale = 42;  // a participant byte left from before
constexpr std::uint8_t kNobody = EVENT_NOBODY;

// Gives access to a record by byte offset, the form in which the tables below name participants:
// +1 and +2 are managers[0] and [1], +3 and +4 are players[0] and [1], and +7 holds a schoolmate.
// The loops over participants start at 1 to leave the done flag alone.
std::uint8_t* Bytes(EventState& s) { return reinterpret_cast<std::uint8_t*>(&s); }
const std::uint8_t* Bytes(const EventState& s) { return reinterpret_cast<const std::uint8_t*>(&s); }

// Cast() gives the people values that leave the pickers a known answer, and the date helpers then
// put the game on a day when an event may fire. A check leaves its done flag and picks behind in
// the shared game state, so tests that run several cases call SetUp() again before each one and
// set the day afterwards.
class CultureValentineTest : public evltest::RichClubTest {
 public:
  // The people the pickers read. Managers: 0 and 1 the second-year girls
  // (0 with the higher ability +45), 2 the only first-year (a girl), 3 a
  // third-year boy. Players: 3 and 4 the only second-years (3 with the
  // higher +112 and +120), 5 the only first-year, every other one a
  // third-year. Schoolmates: 10 the only first-year boy, 11 the only
  // second-year boy, 12 and 13 girls of those grades; nobody else is a
  // student outside the club.
  void Cast() override {
    GameState& g = Game_State();
    for (int i = 0; i < SCHOOL_MANAGERS; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Manager_SetIndex(m, static_cast<unsigned>(i));
      Manager_SetYear(m, 2);
      // A low starting value for all managers, so that the 10 and 6 given below to managers 0 and
      // 1 decide the best-of picks.
      m.abilities[3] = 3;
    }
    Manager_SetYear(g.managers[0], 1);
    Manager_SetYear(g.managers[1], 1);
    Manager_SetYear(g.managers[2], 0);
    for (int i = 0; i < 3; ++i) Manager_SetFemale(g.managers[static_cast<std::size_t>(i)], 1);
    Manager_SetFemale(g.managers[3], 0);
    // abilities[3] is the value the comments call +45. Manager 0 leads with 10 against 6, and
    // tests that want another winner raise manager 1.
    g.managers[0].abilities[3] = 10;
    g.managers[1].abilities[3] = 6;
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      Player_SetYear(p, 2);
      // The third-years get the lowest values in both ranked fields, mental_112 and ranks[3]
      // (+120), leaving players 3 and 4 ahead in both.
      p.mental_112 = 0;
      p.ranks[3] = 1;
    }
    Player_SetYear(g.team[3], 1);
    Player_SetYear(g.team[4], 1);
    Player_SetYear(g.team[5], 0);
    g.team[3].mental_112 = 90;
    g.team[4].mental_112 = 60;
    g.team[3].ranks[3] = 12;
    g.team[4].ranks[3] = 7;
    // Category 0 takes everybody out of the pool of students first; the four calls below then put
    // back the people the pickers may find.
    for (PlayerRecord& k : g.kounai) k.category = 0;
    Schoolmate(10, 1, 0);
    Schoolmate(11, 2, 0);
    Schoolmate(12, 1, 1);
    Schoolmate(13, 2, 1);
    for (int n = kFirst; n <= kLast; ++n) {
      // Participant bytes start as nobody, so an outcome test that sets just one of them knows the
      // others are empty.
      for (int b = 1; b <= 9; ++b) Bytes(g.events[static_cast<std::size_t>(n)])[b] = EVENT_NOBODY;
    }
  }
  // The grade counts from 1 and is stored from 0, so grade 2 becomes year 1. Sex 0 is a boy and 1
  // a girl. It is static so that the case lambdas, which receive just the game state, can call it
  // too.
  static void Schoolmate(int k, int grade, int sex) {
    PlayerRecord& p = Game_State().kounai[static_cast<std::size_t>(k)];
    p.category = 5;
    Player_SetYear(p, static_cast<unsigned>(grade - 1));
    p.sex = static_cast<U16>(sex);
  }

  // Weather 0 is fine and 1 is rain. FestivalDay() and ValentineDay() set the weather themselves,
  // so a test that wants rain through this helper must call it after them.
  static void SetWeather(int weather) {
    DateWord d = Game_State().system.date;
    DateWord_SetWeather(d, static_cast<unsigned>(weather));
    Game_State().system.date = d;
  }
  // The 4th Monday of October (or a day near it), April 1 on weekday april1.
  void FestivalDay(int april1, int weather = 0, int days_before = 0) {
    // The weekday of October 1, counted on from April 1. With april1 = 2 (a Tuesday), October 1 is
    // day 183 of the school year, and (2 + 183) % 7 = 3, a Wednesday.
    const int oct1 = (april1 + Cal_DayOfSchoolYearFor(kOctober, 0)) % 7;
    // The 0-based date of the first Monday; the added 7 keeps the left side of % from going
    // negative. With October 1 on weekday 3 it is (1 - 3 + 7) % 7 = 5, which is October 6.
    const int first_monday = (kMonday - oct1 + 7) % 7;
    // Three weeks on, plus 1 because SetDate counts days from 1: 5 + 21 + 1 gives October 27. The
    // fourth Monday falls between the 22nd and the 28th, so one day either way, with a negative
    // days_before for later, stays in October.
    SetDate(0, kOctober, first_monday + 21 + 1 - days_before, april1);
    SetWeather(weather);
  }
  // February 14, April 1 on weekday april1; its weekday is returned.
  int ValentineDay(int april1, int weather = 0) {
    SetDate(1, kFebruary, 14, april1);
    SetWeather(weather);
    // February 14 is day 13 when counted from 0, day 319 of the school year. The weekday is
    // therefore (april1 + 4) % 7: 2 gives a Saturday and 6 a Wednesday.
    return (april1 + Cal_DayOfSchoolYearFor(kFebruary, 13)) % 7;
  }
  // April 1 on a Tuesday makes this February 13 a Friday, neither of the two weekdays on which the
  // Valentine events stay quiet, so the date alone has to stop them.
  void DayBeforeValentine() { SetDate(1, kFebruary, 13, 2); }
  // A February 14 on a Monday.
  void Valentine() {
    // Seven starting weekdays give seven different weekdays for February 14, so one of them is a
    // Monday; it is april1 = 4. The loop returns at once because the matching call has already set
    // the date and weather.
    for (int april1 = 0; april1 < 7; ++april1) {
      if (ValentineDay(april1) == kMonday) return;
    }
  }
  void EventDay(int number) {
    // Numbers 16 to 20 belong to the festival and 21 to 24 to Valentine's Day.
    if (number <= 20) {
      FestivalDay(2);
    } else {
      Valentine();
    }
  }
  // Today's schedule code.
  static void TodaysCode(int code) {
    GameState& g = Game_State();
    // The schedule holds one code per day of the school year, shifted by first_day_offset. The
    // cell is found from the current date, so the day must be set before this is called.
    const int day = Cal_DayOfSchoolYearFor(static_cast<int>(DateWord_Month(g.system.date)),
                                        static_cast<int>(DateWord_Day(g.system.date)));
    g.schedule.codes[day + g.schedule.first_day_offset] = code;
  }
};

TEST_F(CultureValentineTest, EachEventDeclaresItsYearsMonthAndScriptWithItsBackgrounds) {
  struct Row {
    int number;
    int year;
    int month;
    std::vector<int> backgrounds;  // of each line
  };
  // Spells out runs of (background, count) as one entry per line. {{1, 1}, {28, 8}} becomes a 1
  // followed by eight 28s, so comparing the lists checks the length of the script as well.
  const auto lines = [](std::initializer_list<std::pair<int, int>> stretches) {
    std::vector<int> out;
    for (auto [background, count] : stretches) out.insert(out.end(), static_cast<std::size_t>(count), background);
    return out;
  };
  // The month column counts from 1, as the slot does: 10 is October and 2 is February.
  const Row rows[] = {
      {16, 1, 10, lines({{28, 9}})},
      {17, 3, 10, lines({{28, 16}})},
      {18, 5, 10, lines({{3, 24}})},
      {19, 7, 10, lines({{1, 11}})},
      {20, 9, 10, lines({{1, 1}, {28, 8}})},
      {21, 2, 2, lines({{1, 11}})},
      {22, 4, 2, lines({{1, 10}, {3, 4}})},
      {23, 6, 2, lines({{1, 11}, {3, 4}})},
      {24, 8, 2, lines({{1, 12}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Name(row.number));
    PluginSlot slot{};
    slot.loaded = 7;  // the host's bytes stay
    Evl_Declare(Event(row.number), slot);
    EXPECT_EQ(slot.number, row.number);
    EXPECT_EQ(slot.loaded, 7);
    EXPECT_EQ(slot.repeatable, 0);
    EXPECT_EQ(slot.moment, PLUGIN_MOMENT_MORNING);
    EXPECT_EQ(slot.single_year, row.year);
    // With a single year declared, the other year fields hold -1.
    EXPECT_EQ(slot.first_year, -1);
    EXPECT_EQ(slot.last_year, -1);
    EXPECT_EQ(slot.second_year, -1);
    EXPECT_EQ(slot.first_month, row.month);
    EXPECT_EQ(slot.last_month, row.month);
    // Stops the test here, since the loop below reads through this pointer.
    ASSERT_NE(slot.script, nullptr);
    std::vector<int> backgrounds;
    // A null text marks the end of the script.
    for (int i = 0; slot.script[i].text; ++i) {
      backgrounds.push_back(slot.script[i].background);
      EXPECT_EQ(slot.script[i].choices, 255) << "line " << i + 1;
      const int speaker = slot.script[i].speaker;  // left, right or narration
      EXPECT_TRUE(speaker == SCRIPT_SPEAKER_LEFT || speaker == SCRIPT_SPEAKER_RIGHT ||
                  speaker == SCRIPT_SPEAKER_NARRATION)
          << "line " << i + 1;
    }
    EXPECT_EQ(backgrounds, row.backgrounds);
  }
}

// Which EventState bytes of its own number each event writes, besides done,
// and what they hold: one person, or (for a pair) either of two.
struct CheckRow {
  int number;
  std::vector<std::pair<int, std::set<int>>> bytes;
};
// A set with two or more numbers means the draw may give any of them. The 255 for hap018 is a real
// write: the event puts nobody into +1, which shows because the byte held 42 before.
const CheckRow kChecks[] = {
    {16, {{3, {5}}, {7, {10}}}},
    {17, {{3, {3, 4}}, {4, {3, 4}}, {7, {11}}}},
    {18, {{1, {255}}, {3, {3, 4}}, {4, {3, 4}}, {7, {11}}}},
    {19, {{3, {3, 4}}}},
    {20, {{3, {5}}}},
    {21, {{1, {0}}, {3, {3}}, {4, {4}}}},
    {22, {{1, {0}}, {3, {3, 4}}, {4, {3, 4}}}},
    {23, {{1, {2}}, {3, {3}}, {4, {5}}}},
    {24, {{1, {0, 1, 2}}, {2, {0, 1, 2}}, {3, {3, 4}}, {4, {3, 4}}}},
};

TEST_F(CultureValentineTest, OnItsDayEachEventWritesExactlyItsPicksAndItsDoneFlag) {
  for (int april1 = 0; april1 < 7; ++april1) {
    for (const CheckRow& row : kChecks) {
      SCOPED_TRACE(Name(row.number) + ", April 1 on weekday " + std::to_string(april1));
      // Clears the done flag and picks of the previous round, which would otherwise keep the event
      // from firing again under the next April 1.
      SetUp();
      if (row.number <= 20) {
        FestivalDay(april1);
      } else {
        const int weekday = ValentineDay(april1);
        if (weekday == kWednesday || weekday == kSaturday) continue;  // another code that day
      }
      EventState& s = Game_State().events[static_cast<std::size_t>(row.number)];
      // Must come before the snapshot, so that the differ and the byte comparison measure from the
      // stale values.
      for (int b = 1; b <= 9; ++b) Bytes(s)[b] = kStale;
      const PluginRecords before = PluginRecords::Of(Game_State());
      ASSERT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 1);
      // Nothing but its own EventState changed, and of it the done flag and
      // exactly the named bytes (every one held a stale 42 before).
      const std::vector<std::string> diff = DiffPluginRecords(before, Game_State());
      const std::string own = "events[" + std::to_string(row.number) + "].";
      ASSERT_FALSE(diff.empty());
      EXPECT_EQ(diff[0], own + "done 0 → 1");
      // rfind with position 0 matches only at the start of the string, so this asks that the
      // changed field belongs to the event's own record.
      for (const std::string& line : diff) EXPECT_EQ(line.rfind(own, 0), 0u) << line;
      std::set<int> written;
      for (int b = 1; b <= 16; ++b) {
        if (Bytes(s)[b] != Bytes(before.events[static_cast<std::size_t>(row.number)])[b]) written.insert(b);
      }
      std::set<int> named;
      for (const auto& [b, who] : row.bytes) named.insert(b);
      // Comparing whole sets catches a byte that was left unwritten as well as one written without
      // being named.
      EXPECT_EQ(written, named);
      for (const auto& [b, who] : row.bytes) {
        EXPECT_TRUE(who.count(Bytes(s)[b])) << "+" << b << " = " << int{Bytes(s)[b]};
      }
      // Membership alone would accept the same person twice: hap017 allows 3 or 4 in both +3 and
      // +4, so 3 and 3 would pass without this comparison.
      if (row.bytes.size() >= 2 && row.bytes[1].second.size() > 1) {
        EXPECT_NE(Bytes(s)[row.bytes[0].first], Bytes(s)[row.bytes[1].first]);  // a pair of two people
      }
      // For hap024 the first two entries are the managers, so its two players need a comparison of
      // their own.
      if (row.number == 24) {
        EXPECT_NE(s.players[0], s.players[1]);
      }
      EXPECT_EQ(Evl_RunCheck(ctx_, Event(row.number)), 0);  // fired: not again the same day
    }
  }
}

TEST_F(CultureValentineTest, TheFestivalIsIndoorsSoOnlyTheQuietRoomWantsFineWeather) {
  for (int number = 16; number <= 20; ++number) {
    SCOPED_TRACE(Name(number));
    SetUp();
    // Weather 1 on the right day: hap016, hap017, hap018 and hap020 still fire, and hap019 does
    // not.
    FestivalDay(4, 1);
    EXPECT_EQ(Evl_RunCheck(ctx_, Event(number)), number == 19 ? 0 : 1);
  }
}

TEST_F(CultureValentineTest, ACheckThatDoesNotFireWritesNothing) {
  using T = CultureValentineTest;
  struct Case {
    const char* what;
    std::vector<int> numbers;
    // Sets the day and then breaks one condition. It runs after SetUp(), so everything else stays
    // as Cast() left it.
    std::function<void(T&)> spoil;
  };
  const std::vector<int> festival = {16, 17, 18, 19, 20}, valentine = {21, 22, 23, 24};
  // Sets a sound festival day before the edit, so that the edit is the one thing left to stop the
  // event. The edit is captured by copy because the returned function runs after this call has
  // ended.
  const auto on_day = [](std::function<void(GameState&)> edit) {
    return [edit](T& t) {
      t.FestivalDay(2);
      edit(Game_State());
    };
  };
  const auto on_valentine = [](std::function<void(GameState&)> edit) {
    return [edit](T& t) {
      t.Valentine();
      edit(Game_State());
    };
  };
  const Case cases[] = {
      {"the day before the festival", festival, [](T& t) { t.FestivalDay(2, 0, 1); }},
      {"the day after the festival", festival, [](T& t) { t.FestivalDay(2, 0, -1); }},
      {"the day before Valentine's Day", valentine, [](T& t) { t.DayBeforeValentine(); }},
      {"done already", festival, [](T& t) {
         t.FestivalDay(2);
         for (int n = kFirst; n <= kLast; ++n) Game_State().events[static_cast<std::size_t>(n)].done = 1;
       }},
      {"done already (Valentine's Day)", valentine, [](T& t) {
         t.Valentine();
         for (int n = kFirst; n <= kLast; ++n) Game_State().events[static_cast<std::size_t>(n)].done = 1;
       }},
      {"no first-year boy among the first 60 schoolmates", {16}, on_day([](GameState& g) {
         // The boy moves from index 10 to 60. The pool covers 0 to 59, so he still exists as a
         // student but cannot be picked.
         g.kounai[10].category = 0;
         T::Schoolmate(60, 1, 0);  // beyond the pool
       })},
      {"no first-year players", {16, 20}, on_day([](GameState& g) { Player_SetYear(g.team[5], 2); })},
      {"the school counts one second-year", {17, 18}, on_day([](GameState& g) { g.school.second_years = 1; })},
      {"one second-year player though the school counts more", {17, 18},
       on_day([](GameState& g) { Player_SetYear(g.team[4], 2); })},
      {"no second-year boy among the schoolmates", {17, 18}, on_day([](GameState& g) { g.kounai[11].sex = 1; })},
      {"no second-year players", {19}, on_day([](GameState& g) {
         Player_SetYear(g.team[3], 2);
         Player_SetYear(g.team[4], 2);
       })},
      {"a rest day", {22}, on_valentine([](GameState&) { T::TodaysCode(SCHED_REST); })},
      {"a practice match", {22}, on_valentine([](GameState&) { T::TodaysCode(SCHED_PRACTICE_MATCH + 100); })},
      {"an exam", {22}, on_valentine([](GameState&) { T::TodaysCode(SCHED_EXAM); })},
      {"a practice day with rain", {22}, [](T& t) {
         t.Valentine();
         T::SetWeather(1);
       }},
      {"a boys' school, whatever the managers", {24}, on_valentine([](GameState& g) { School_SetBoysSchool(g.school, 1); })},
      {"one female manager", {24}, on_valentine([](GameState& g) {
         // Manager 3 is a boy already, so manager 0 is the one girl left of the four the cast
         // describes, too few for a pair.
         Manager_SetFemale(g.managers[1], 0);
         Manager_SetFemale(g.managers[2], 0);
       })},
      {"the school counts one second-year (Valentine's Day)", {21, 22, 24},
       on_valentine([](GameState& g) { g.school.second_years = 1; })},
      {"one second-year player though the school counts more (Valentine's Day)", {21, 22, 24},
       on_valentine([](GameState& g) { Player_SetYear(g.team[4], 2); })},
      {"no second-year female manager", {21, 22}, on_valentine([](GameState& g) {
         Manager_SetFemale(g.managers[0], 0);
         Manager_SetFemale(g.managers[1], 0);
       })},
      {"no first-year female manager", {23}, on_valentine([](GameState& g) { Manager_SetFemale(g.managers[2], 0); })},
      {"no first-year player", {23}, on_valentine([](GameState& g) { Player_SetYear(g.team[5], 2); })},
  };
  for (const Case& c : cases) {
    for (int n : c.numbers) {
      SCOPED_TRACE(std::string(c.what) + ", " + Name(n));
      SetUp();
      c.spoil(*this);
      const PluginRecords before = PluginRecords::Of(Game_State());
      // A marker set after SetUp(). It is looked at only in the cases of an event already done,
      // where the check has to return before it touches the picks.
      ctx_.picks.player1 = 9;  // a done event leaves the picks as they were
      EXPECT_EQ(Evl_RunCheck(ctx_, Event(n)), 0);
      // An empty difference also covers the done flag, so an event that did not fire today can
      // still fire later.
      EXPECT_EQ(DiffPluginRecords(before, Game_State()), std::vector<std::string>{});
      // Matches both labels that begin with these words, the festival one and the Valentine one,
      // so a new case of this kind needs the same beginning.
      if (std::string(c.what).rfind("done already", 0) == 0) {
        EXPECT_EQ(ctx_.picks.player1, 9);
      }
    }
  }
  // The spoiled days above fire on a sound day: a practice day of code 5.
  for (int n : {21, 22, 23, 24}) {
    SetUp();
    Valentine();
    TodaysCode(SCHED_TEAM_PRACTICE);
    EXPECT_EQ(Evl_RunCheck(ctx_, Event(n)), 1) << Name(n);
  }
}

TEST_F(CultureValentineTest, NoValentineEventOnASecondSaturdayOrAWednesday) {
  int quiet = 0;
  for (int april1 = 0; april1 < 7; ++april1) {
    for (int n = 21; n <= 24; ++n) {
      SetUp();
      const int weekday = ValentineDay(april1);
      // February 14 is always the second Saturday when it is a Saturday, since that one falls
      // between the 8th and the 14th.
      const bool fires = weekday != kWednesday && weekday != kSaturday;
      quiet += fires ? 0 : 1;
      EXPECT_EQ(Evl_RunCheck(ctx_, Event(n)), fires ? 1 : 0) << Name(n) << " on weekday " << weekday;
    }
  }
  // Guards against a loop that never meets a quiet day: april1 = 2 gives the Saturday and 6 the
  // Wednesday, with four events on each.
  EXPECT_EQ(quiet, 2 * 4);  // each weekday once: a Wednesday and a Saturday
}

TEST_F(CultureValentineTest, TheBestOfPicksTakeTheHighestValueAndTheLowerIndexOnATie) {
  // hap021: a tie at the highest +112 goes to the lower index.
  Valentine();
  GameState& g = Game_State();
  g.team[3].mental_112 = 70;
  g.team[4].mental_112 = 70;
  // Raises manager 1 to the 10 that manager 0 has from Cast().
  g.managers[1].abilities[3] = 10;  // the managers tie too
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap021), 1);
  EXPECT_EQ(g.events[21].players[0], 3);
  EXPECT_EQ(g.events[21].players[1], 4);
  EXPECT_EQ(g.events[21].managers[0], 0);

  // hap023: the highest +120.
  SetUp();
  Valentine();
  // Turns the cast's order round, where player 3 led 12 to 7. Player 4 now wins 9 to 4, which a
  // pick by lower index would get wrong.
  g.team[3].ranks[3] = 4;
  g.team[4].ranks[3] = 9;
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap023), 1);
  EXPECT_EQ(g.events[23].players[0], 4);

  // hap022: the manager of the higher +45, as its own byte says.
  SetUp();
  Valentine();
  // 13 beats manager 0's 10, so the pick has to move away from the lower index.
  g.managers[1].abilities[3] = 13;
  ASSERT_EQ(Evl_RunCheck(ctx_, kHap022), 1);
  EXPECT_EQ(g.events[22].managers[0], 1);
}

TEST_F(CultureValentineTest, WithExactlyTwoFemaleManagersBothBringTheChocolate) {
  for (int seed_draws = 0; seed_draws < 4; ++seed_draws) {
    SetUp();
    Valentine();
    GameState& g = Game_State();
    Manager_SetFemale(g.managers[2], 0);  // the girls: 0 and 1; the boys: 2 and 3
    // Draws zero to three numbers first, so the check starts from a different point in the random
    // sequence each round and the result cannot hang on one lucky draw.
    for (int k = 0; k < seed_draws; ++k) Evl_RandRange(ctx_, 0, 9);
    ASSERT_EQ(Evl_RunCheck(ctx_, kHap024), 1);
    // A set ignores who was picked first. If the same manager were picked twice it would hold one
    // number and not equal {0, 1}.
    const std::set<int> managers = {g.events[24].managers[0], g.events[24].managers[1]};
    EXPECT_EQ(managers, (std::set<int>{0, 1}));
  }
}

// The outcomes on set participants: the differ shows every change.
TEST_F(CultureValentineTest, EachOutcomeChangesItsPeopleByItsAdjusters) {
  struct Row {
    int number;
    // Element 0 is offset +1. In the first row the 5 in third place is therefore player 5 at +3,
    // and the 10 in seventh place is schoolmate 10 at +7.
    std::array<std::uint8_t, 9> bytes;  // +1 .. +9
    std::vector<std::string> expected;
  };
  constexpr std::uint8_t N = kNobody;
  const Row rows[] = {
      {16, {N, N, 5, N, N, N, 10, N, N}, {"team[5].nerve 200 → 250", "team[5].mental_110 120 → 170"}},
      // The sleeper recovers 200, but not beyond his +93.
      {17, {N, N, 3, 4, N, N, 11, N, N},
       {"team[3].strength_max 250 → 400", "team[3].motivation 100 → 130", "team[3].teamwork 20 → 30"}},
      {18, {N, N, 3, 4, N, N, 11, N, N},
       {"team[3].motivation 100 → 200", "team[3].mental_112 90 → 120", "team[3].clutch 10 → 40",
        "team[4].strength 400 → 450", "team[4].contact 5 → 6", "team[4].power 5 → 6"}},
      {19, {N, N, 4, N, N, N, N, N, N},
       {"team[4].strength_max 50 → 350", "team[4].nerve 5 → 0", "team[4].motivation 100 → 130"}},
      {20, {N, N, 5, N, N, N, N, N, N},
       {"team[5].strength 300 → 350", "team[5].nerve 200 → 250", "team[5].mental_110 120 → 170"}},
      {21, {0, N, 3, 4, N, N, N, N, N},
       {"managers[0].abilities+1 8 → 10", "team[3].motivation 100 → 120", "team[3].mental_112 90 → 100",
        "team[3].teamwork 20 → 70", "team[3].clutch 10 → 20", "team[4].nerve 5 → 15", "team[4].motivation 100 → 70"}},
      {22, {0, N, 3, 4, N, N, N, N, N},
       {"team[3].strength_max 250 → 220", "team[3].nerve 50 → 40", "team[3].motivation 100 → 80",
        "team[3].fielding_rank 5 → 6"}},
      {23, {2, N, 3, 5, N, N, N, N, N},
       {"team[3].strength_max 250 → 150", "team[3].motivation 100 → 200", "team[3].teamwork 20 → 70",
        "team[3].clutch 10 → 60"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Name(row.number));
    SetUp();
    GameState& g = Game_State();
    for (PlayerRecord* p : {&g.team[3], &g.team[4], &g.team[5]}) {
      // The limits and maxima are set well above the starting values, so most gains land in full
      // and a cap shows only where a row is meant to reach it. Player 3's mental_112 is not set
      // here and keeps the 90 from Cast().
      p->strength_limit = 999;
      p->strength = 300;
      p->strength_max = 250;
      p->motivation = 100;
      p->mental_110 = 120;
      p->mental_112_limit = 255;
      p->clutch_limit = 255;
      p->teamwork = 20;
      p->clutch = 10;
      p->contact = 5;
      p->contact_max = 10;
      p->power = 5;
      p->power_max = 10;
      p->fielding_rank = 5;
      p->fielding_rank_limit = 10;
    }
    // This is the ceiling for hap017's recovery: 250 + 200 would be 450, and strength_max stops at
    // 400.
    g.team[3].strength = 400;
    g.team[3].nerve = 50;
    g.team[4].strength = 400;
    // Leaves room under the strength of 400 for hap019's whole gain of 300, from 50 to 350.
    g.team[4].strength_max = 50;
    g.team[4].nerve = 5;
    g.team[5].nerve = 200;
    g.managers[0].abilities[1] = 8;
    // Starts one byte in, so +1 to +9 are filled and the done flag is kept. The outcome runs on
    // these people directly, without a check having picked them.
    std::copy(row.bytes.begin(), row.bytes.end(), Bytes(g.events[static_cast<std::size_t>(row.number)]) + 1);
    const PluginRecords before = PluginRecords::Of(g);
    // Returns 0 when the outcome was applied and -1 when a required participant is missing;
    // CountBox stands in for the error box, and Boxes() tells how often it was asked for.
    EXPECT_EQ(Evl_RunOutcome(ctx_, Event(row.number), row.number, &CountBox), 0);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(DiffPluginRecords(before, g), row.expected);
  }
}

// The dream's +224 stays within its limit +220.
TEST_F(CultureValentineTest, TheDreamsFieldingRankStopsAtItsLimit) {
  GameState& g = Game_State();
  // Already at the limit, so hap022's gain of one rank, seen above as 5 to 6, would make 11 if it
  // were not capped.
  g.team[3].fielding_rank = 10;
  g.team[3].fielding_rank_limit = 10;
  g.events[22].players[0] = 3;
  ASSERT_EQ(Evl_RunOutcome(ctx_, kHap022, 22, &CountBox), 0);
  EXPECT_EQ(g.team[3].fielding_rank, 10);
}

// hap021's second player and manager are touched but not required: each is
// passed over when missing, and no box shows.
TEST_F(CultureValentineTest, TheChocolateInTheClubRoomPassesOverAMissingSecondPlayerOrManager) {
  struct Case {
    std::uint8_t manager, second;
    const char* kept;  // the record that must not change
  };
  for (const Case& c : {Case{kNobody, 4, "managers[0]"}, Case{0, kNobody, "team[4]"}, Case{7, 50, "team[4]"}}) {
    SetUp();
    GameState& g = Game_State();
    // Known values on which a wrong change would show: hap021 would take this ability from 8 to 10
    // and player 4's motivation from 100 to 70.
    g.managers[0].abilities[1] = 8;
    g.team[4].motivation = 100;
    g.events[21].managers[0] = c.manager;
    g.events[21].players[0] = 3;
    g.events[21].players[1] = c.second;
    const PluginRecords before = PluginRecords::Of(g);
    EXPECT_EQ(Evl_RunOutcome(ctx_, kHap021, 21, &CountBox), 0);
    EXPECT_EQ(Boxes(), 0);
    bool first_changed = false;
    for (const std::string& line : DiffPluginRecords(before, g)) {
      EXPECT_NE(line.rfind(std::string(c.kept) + ".", 0), 0u) << line;
      first_changed = first_changed || line.rfind("team[3].", 0) == 0;
    }
    // Without this the loop would also pass on an empty difference, that is, if the outcome had
    // given up altogether because of the missing person.
    EXPECT_TRUE(first_changed);
  }
}

// Chocolate for everybody: every player of the club, 0 to n - 1, and
// nobody beyond; no box even with every participant byte 0xFF.
TEST_F(CultureValentineTest, ChocolateForEverybodyLiftsEveryPlayerAndNeverFails) {
  GameState& g = Game_State();
  g.school.first_years = 6;
  g.school.second_years = 7;
  g.school.third_years = 8;  // 21 players
  // Fills the whole team and not just the 21 players of the club, so a lift given to player 21 or
  // beyond would show up as an extra difference.
  for (PlayerRecord& p : g.team) {
    // Both values start close to their caps: motivation stops at 255, and clutch at the limit of
    // 120 set here.
    p.motivation = 240;
    p.clutch = 100;
    p.clutch_limit = 120;
  }
  // Covers offsets 0 to 16, the done flag included.
  for (int b = 0; b < 17; ++b) Bytes(g.events[24])[b] = 0xFF;
  const PluginRecords before = PluginRecords::Of(g);
  EXPECT_EQ(Evl_RunOutcome(ctx_, kHap024, 24, &CountBox), 0);
  EXPECT_EQ(Boxes(), 0);
  std::vector<std::string> expected;
  for (int i = 0; i < 21; ++i) {
    const std::string who = "team[" + std::to_string(i) + "].";
    // The differ reports player by player, with motivation before clutch, and the list has to
    // follow that order to compare equal.
    expected.push_back(who + "motivation 240 → 255");
    expected.push_back(who + "clutch 100 → 120");
  }
  EXPECT_EQ(DiffPluginRecords(before, g), expected);
}

// hap016 to hap023: the required participant missing or outside its pool
// brings the box once, -1 and no change.
TEST_F(CultureValentineTest, AMissingRequiredParticipantBringsTheBoxAndChangesNothing) {
  for (int n = 16; n <= 23; ++n) {
    for (std::uint8_t value : {std::uint8_t{0xFF}, std::uint8_t{50}}) {
      SCOPED_TRACE(Name(n) + " +3 = " + std::to_string(value));
      SetUp();
      EventDay(n);
      // Lets the real check fill in sound participants first, so that the byte overwritten next is
      // the one thing wrong.
      ASSERT_EQ(Evl_RunCheck(ctx_, Event(n)), 1);
      Game_State().events[static_cast<std::size_t>(n)].players[0] = value;
      // Taken after the check and the overwrite, so the comparison shows what the outcome alone
      // changed.
      const PluginRecords before = PluginRecords::Of(Game_State());
      EXPECT_EQ(Evl_RunOutcome(ctx_, Event(n), n, &CountBox), -1);
      EXPECT_EQ(Boxes(), 1);
      EXPECT_EQ(DiffPluginRecords(before, Game_State()), std::vector<std::string>{});
    }
  }
}

}  // namespace
