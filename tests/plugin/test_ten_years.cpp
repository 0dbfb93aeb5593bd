// Ten years of a career on the real program, headless, with the game's 33
// event plug-ins in its game folder: from April 1 of year 0 (a Sunday,
// events on) to the day after June 2 of year 9. The matches, the camp
// question and the farewell's conversations are scripted as in the one-year
// run (tests/app/test_season_year.cpp); the day's notices are answered at
// once; the plug-ins' scripts open in the real message window and are
// clicked through; the season pictures are clicked away and the day's
// practice on the school map is hurried to its end by a click, as the
// director does. Practice is planned on every free day of each school
// year. On each event's reference date the driver sets fine weather in the
// morning and makes that event's pools hold on the game's own records, and
// does nothing else. Checks the log of firings (number, date, moment), the
// clicks of each script, each outcome, that a fired non-repeatable plug-in
// is never loaded again, and that one seed gives one log and one game.
//
// The ten unbroken years are a soak (ZRN_SOAK=1). The default run plays the
// first two school years as eight quarters side by side, each a new game
// whose first morning is the quarter's first day (the weekday that day has
// in the unbroken career), and compares two careers of one seed over a
// month.
//
// ZRN_TEN_YEAR_EVENTS (for example "1-5,25-33"; all 33 when unset) limits
// the run to those plug-ins: only they are installed and expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/net_loop_window.h"
#include "app/scene_calls.h"
#include "app/season_services_impl.h"
#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/game_sound.h"
#include "media/random.h"
#include "platform/headless.h"
#include "screens/planning/appeve.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "screens/season_frame/farewell.h"
#include "season/calendar/calendar.h"
#include "season/calendar/other_schools.h"
#include "season/calendar/year_end.h"
#include "season/plugin_host.h"
#include "season/replies.h"
#include "season/tournament/tournament.h"
#include "tests/app/running_program.h"
#include "tests/app/scripted_season.h"
#include "tests/plugin/record_differ.h"
#include "tests/season/season_world_fixture.h"

namespace {

constexpr int kPrefecture = 13;
constexpr int kSchools = 8;

// One firing: plug-in, 0-based game year, 1-based month and day, moment.
struct Firing {
  int number, year, month, day, moment;
  bool operator==(const Firing&) const = default;
  bool operator<(const Firing& o) const {
    return std::tie(year, month, day, number) < std::tie(o.year, o.month, o.day, o.number);
  }
};
void PrintTo(const Firing& f, std::ostream* os) {
  *os << f.number << "@" << f.year << "/" << f.month << "/" << f.day << (f.moment == 1 ? " evening" : "");
}

// Every event's day in the ten years, in the order they come.
const std::vector<Firing>& AllFirings() {
  constexpr int E = PLUGIN_MOMENT_EVENING;
  static const std::vector<Firing> all = {
      {1, 0, 9, 24, 0},  {16, 0, 10, 22, 0}, {6, 0, 1, 1, 0},   {33, 0, 2, 9, 0},
      {11, 1, 6, 3, 0},  {25, 1, 12, 24, E}, {29, 1, 2, 8, 0},  {21, 1, 2, 14, 0},
      {2, 2, 9, 22, 0},  {17, 2, 10, 27, 0}, {7, 2, 1, 1, 0},   {33, 2, 2, 7, 0},
      {12, 3, 6, 1, 0},  {26, 3, 12, 24, 0}, {30, 3, 2, 6, 0},  {22, 3, 2, 14, 0},
      {3, 4, 9, 27, 0},  {18, 4, 10, 25, 0}, {8, 4, 1, 1, 0},   {33, 4, 2, 12, 0},
      {13, 5, 6, 6, 0},  {27, 5, 12, 24, E}, {31, 5, 2, 11, 0}, {23, 5, 2, 14, 0},
      {4, 6, 9, 25, 0},  {19, 6, 10, 23, 0}, {9, 6, 1, 1, 0},   {33, 6, 2, 10, 0},
      {14, 7, 6, 4, 0},  {28, 7, 12, 24, 0}, {32, 7, 2, 9, 0},  {24, 7, 2, 14, 0},
      {5, 8, 9, 23, 0},  {20, 8, 10, 28, 0}, {10, 8, 1, 1, 0},  {33, 8, 2, 8, 0},
      {15, 9, 6, 2, 0},
  };
  return all;
}

// The lines of each event's script, hap001 to hap033.
constexpr int kScriptLines[33] = {18, 6,  11, 9,  13, 14, 6,  21, 7,  25, 13, 24, 28, 16, 7,  9, 16,
                                  24, 11, 9,  11, 14, 15, 12, 11, 12, 17, 11, 7,  8,  11, 7, 5};

// The plug-ins of the run: ZRN_TEN_YEAR_EVENTS or all 33.
std::set<int> RunNumbers() {
  std::set<int> out;
  const char* env = std::getenv("ZRN_TEN_YEAR_EVENTS");
  if (!env || !*env) {
    for (int n = 1; n <= 33; ++n) out.insert(n);
    return out;
  }
  std::string spec = env;
  std::size_t at = 0;
  while (at < spec.size()) {
    std::size_t comma = spec.find(',', at);
    if (comma == std::string::npos) comma = spec.size();
    const std::string part = spec.substr(at, comma - at);
    const std::size_t dash = part.find('-');
    const int lo = std::atoi(part.c_str());
    const int hi = dash == std::string::npos ? lo : std::atoi(part.c_str() + dash + 1);
    for (int n = lo; n <= hi; ++n) out.insert(n);
    at = comma + 1;
  }
  return out;
}

bool Soak() { return std::getenv("ZRN_SOAK") && std::string(std::getenv("ZRN_SOAK")) == "1"; }

// A stretch of a career: from the morning of the first of `from_month` to
// the morning of `to_day` of `to_month` (months 1-12, years from 0; a
// school year runs from April to March).
struct Span {
  const char* name;
  int from_year, from_month;
  int to_year, to_month, to_day;
};

void PrintTo(const Span& s, std::ostream* os) { *os << s.name; }

// A date in the order of the school years.
int DateKey(int year, int month, int day) { return year * 10000 + ((month + 8) % 12) * 100 + day; }

// Days from April 1 of year 0 to the first of the month (February has 28).
int DaysBefore(int year, int month) {
  constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = 365 * year;
  for (int m = 4; m != month; m = m % 12 + 1) days += kLength[m - 1];
  return days;
}

// The whole career: April 1 of year 0 to the day after June 2 of year 9.
constexpr Span kTenYears{"TenYears", 0, 4, 9, 6, 3};

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
std::string HapName(int n) { return "hap0" + Two(n) + ".pli"; }

struct Career;
Career* g_run = nullptr;

struct Career {
  std::vector<Firing> log;
  std::vector<int> clicks;           // per firing, clicks until its script closed
  std::vector<int> results;          // per firing, pli_Kekka's answer
  std::vector<bool> changed;         // per firing, the outcome changed a person
  std::vector<std::string> failures;
  std::map<std::string, std::vector<char>> folder;
  evltest::PluginRecords before_result;
};

// What a career holds at one moment: its log of firings and its game's
// records and files.
struct CareerAt {
  std::vector<Firing> log;
  std::map<std::string, std::vector<char>> folder;
};

// The program's checks at each moment, with every firing logged.
int (*g_real_check)(int, int) = nullptr;
int (*g_real_result)(int) = nullptr;

int LoggedCheck(int slot, int moment) {
  const int fired = g_real_check(slot, moment);
  if (fired == 1 && g_run) {
    const DateWord d = Game_State().system.date;
    g_run->log.push_back({slot, static_cast<int>(DateWord_Year(d)), static_cast<int>(DateWord_Month(d)) + 1,
                          static_cast<int>(DateWord_Day(d)) + 1, moment});
    g_run->clicks.push_back(0);
    if (std::getenv("ZRN_TEN_YEAR_TRACE")) {
      std::fprintf(stderr, "fired %d on %d/%d/%d at scene %d\n", slot, g_run->log.back().year, g_run->log.back().month,
                   g_run->log.back().day, SceneState);
    }
    g_run->before_result = evltest::PluginRecords::Of(Game_State());
  }
  return fired;
}

int LoggedResult(int slot) {
  const int result = g_real_result(slot);
  if (g_run && slot >= 1 && slot <= 33 && !g_run->log.empty() && g_run->log.back().number == slot &&
      g_run->results.size() < g_run->log.size()) {
    g_run->results.push_back(result);
    bool person = false;
    for (const std::string& line : evltest::DiffPluginRecords(g_run->before_result, Game_State())) {
      if (line.rfind("team[", 0) == 0 || line.rfind("managers[", 0) == 0) person = true;
    }
    if (slot == 33) {
      // Back from the trip only rests the second-years: rested they are,
      // whether or not one of them was tired.
      const GameState& g = Game_State();
      person = true;
      for (int i = 0; i < School_PlayerCount(g.school) && i < TEAM_PLAYERS; ++i) {
        const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
        if (Player_Year(p) == 1 && p.strength_max != p.strength) person = false;
      }
    }
    g_run->changed.push_back(person);
  }
  return result;
}

int FarewellShow(HWND* out, HWND, const MessageRequest* request, int) { return scripted::AnswerNotice(out, request); }

bool PluginScript(const MessageRequest& r) {
  return r.reply_id == REPLY_MORNING_PLUGIN_RESULT || r.reply_id == REPLY_EVENING_PLUGIN_RESULT ||
         r.reply_id == REPLY_NEXT_DAY_PLUGIN_RESULT;
}

// The program's services, but every notice answered at once and no waits;
// a plug-in's script opens in the real message window.
class TenYearServices : public AppSeasonServices {
 public:
  int ShowMessage(HWND* out, const MessageRequest& request, int framed) override {
    if (PluginScript(request)) return AppSeasonServices::ShowMessage(out, request, framed);
    return scripted::AnswerNotice(out, &request);
  }
  void Wait(int) override {}
};

class TenYearRoadTest : public RunningProgramTest {
 protected:
  TenYearRoadTest() : RunningProgramTest("zrn_ten_years_") {}

  void InstallPlugins() {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder_.root) / "plugin");
    for (int n : numbers_) {
      const fs::path to = fs::path(folder_.root) / "plugin" / HapName(n);
      if (!fs::exists(to)) fs::copy_file(std::string(ZRN_GAME_DIR) + "/plugin/" + HapName(n), to);
    }
    Plugin_InitTable();
    int n = 0;
    while (n < PLUGIN_NUMBERS && Plugin_ReadInfo(n) == 0) ++n;
    ASSERT_EQ(n, PLUGIN_NUMBERS);
  }

  // Practice on every free day of the school year's schedule.
  static void PlanPractice() {
    ScheduleRecord& s = Game_State().schedule;
    for (int c = 0; c < SCHEDULE_CELLS; ++c) {
      if (s.codes[c] == 0) s.codes[c] = 1 + c % 4;
    }
  }

  // The morning of a reference date: fine weather, and the pools of its
  // event hold on the game's own records (the club keeps at least three
  // players of each grade; two managers, a second-year and a first-year,
  // both female and able; a fast, numbered second-year pitcher, a numbered
  // second-year catcher and an unnumbered second-year; schoolmates of each
  // grade and sex among the first 60; the school flag bit 4 clear).
  static void MakePoolsHold() {
    GameState& g = Game_State();
    DateWord d = g.system.date;
    DateWord_SetWeather(d, 0);
    g.system.date = d;
    SchoolRecord& s = g.school;
    if (s.manager_count < 2) s.manager_count = 2;
    for (int i = 0; i < 2; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Manager_SetYear(m, i == 0 ? 1u : 0u);
      Manager_SetFemale(m, 1);
      for (auto& a : m.abilities) a = 15;
    }
    // Three players of each grade, taken from the largest grade.
    const int n = School_PlayerCount(s);
    auto count = [&](int year) {
      int c = 0;
      for (int i = 0; i < n; ++i) c += static_cast<int>(Player_Year(g.team[static_cast<std::size_t>(i)])) == year;
      return c;
    };
    for (int year = 0; year < 3; ++year) {
      while (count(year) < 3) {
        int from = 0;
        for (int y = 1; y < 3; ++y) if (count(y) > count(from)) from = y;
        if (count(from) <= 3) break;
        for (int i = n - 1; i >= 0; --i) {
          PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
          if (static_cast<int>(Player_Year(p)) == from) {
            Player_SetYear(p, static_cast<unsigned>(year));
            break;
          }
        }
      }
    }
    s.first_years = static_cast<U8>(count(0));
    s.second_years = static_cast<U8>(count(1));
    s.third_years = static_cast<U8>(count(2));
    int k = 0;
    for (int i = 0; i < n; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      if (Player_Year(p) != 1) continue;
      if (k == 0) {
        Player_SetPosition(p, 0);
        Player_SetUniformNumber(p, 1);
        p.running_max = 15;
        p.running = 12;
      } else if (k == 1) {
        Player_SetPosition(p, 1);
        Player_SetUniformNumber(p, 2);
      } else if (k == 2) {
        Player_SetUniformNumber(p, 0);
      }
      ++k;
    }
    const int people[][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}};
    for (int i = 0; i < 8; ++i) {
      PlayerRecord& p = g.kounai[static_cast<std::size_t>(i)];
      p.category = 2;
      Player_SetYear(p, static_cast<unsigned>(people[i][0]));
      p.sex = static_cast<U16>(people[i][1]);
    }
    s.school_flags = static_cast<U8>(s.school_flags & ~0x10u);
  }

  // The game's records and files as they stand, and the log so far.
  CareerAt Snapshot(const Career& run) const {
    CareerAt at;
    at.log = run.log;
    namespace fs = std::filesystem;
    const fs::path game = fs::path(folder_.root) / "GAME";
    for (const auto& e : fs::recursive_directory_iterator(fs::exists(game) ? game : fs::path(folder_.root))) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::vector<char>& bytes = at.folder[fs::relative(e.path(), folder_.root).string()];
      bytes.resize(static_cast<std::size_t>(e.file_size()));
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (in.gcount() != static_cast<std::streamsize>(bytes.size())) bytes.clear();
    }
    const evltest::PluginRecords records = evltest::PluginRecords::Of(Game_State());
    at.folder["records"] = std::vector<char>(reinterpret_cast<const char*>(&records),
                                             reinterpret_cast<const char*>(&records) + sizeof records);
    return at;
  }

  // A career over `span`: a new game whose first morning is the span's
  // first day, played to the span's last morning.
  Career RunCareer(std::int32_t seed, const Span& span) {
    Career run;
    g_run = &run;
    seasontest::SeasonWorld w;
    w.seed = seed;
    w.prefecture = kPrefecture;
    w.own_schools = kSchools;
    w.own_managers = 3;
    w.own_second_years = 18;
    w.own_third_years = 10;
    w.files_copy_own_club = true;
    w.write_own_file = true;
    seasontest::NewSeasonGame(w);
    seasontest::WriteSeasonSchoolFiles(w);
    GameState& g = Game_State();
    g.system.plugin_events = 1;
    g.system.music_mode = 2;  // no music: ten years of it would only cost time
    Bgm_Stop();
    DateWord d = g.system.date;
    DateWord_SetFirstWeekday(d, 0);  // April 1 of year 0, a Sunday
    DateWord_SetYear(d, static_cast<unsigned>(span.from_year));
    DateWord_SetMonth(d, static_cast<unsigned>(span.from_month - 1));
    DateWord_SetDay(d, 0);
    DateWord_SetWeekday(d, static_cast<unsigned>(DaysBefore(span.from_year, span.from_month) % 7));
    g.system.date = d;
    for (auto& e : g.events) {
      e = EventState{};
      auto* bytes = reinterpret_cast<std::uint8_t*>(&e);
      for (int b = 1; b < static_cast<int>(sizeof e); ++b) bytes[b] = EVENT_NOBODY;
    }
    Plugin_LoadForYear(1);

    SceneCalls calls;
    Scene_BindDefaultCalls(calls);
    g_real_check = calls.Plugin_Check;
    g_real_result = calls.Plugin_Result;
    calls.Plugin_Check = &LoggedCheck;
    calls.Plugin_Result = &LoggedResult;
    scripted::BindUnplayedMatches(calls);
    Scene_InstallCalls(calls);
    SeasonServices* previous_services = Season_InstallServices(&services_);
    FarewellServices farewell;
    farewell.show = &FarewellShow;
    farewell.owner = NetLoopHolder.frame;
    farewell.retire_seniors = &Cal_RetireSeniors;
    farewell.update_other_schools = &Cal_UpdateOtherSchools;
    const FarewellServices* previous_farewell = Farewell_InstallServices(&farewell);

    std::set<std::pair<int, int>> prepared;  // (year, school day) of the mornings made ready
    std::map<int, int> fired_year;           // non-repeatable plug-in -> the year it fired
    PlanPractice();
    SceneState = 3100;
    int last = 0;
    int code = 0;
    // A click where the director clicks: the pointer rests on the point,
    // then clicks.
    auto click_centre = [&code](HWND window) {
      RECT r{};
      GetWindowRect(window, &r);
      const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      platform::Headless_MouseMove(x, y);
      for (int i = 0; i < 3; ++i) App_RunTurn(&code);
      platform::Headless_Click(x, y);
      for (int i = 0; i < 3; ++i) App_RunTurn(&code);
    };
    DateWord seen = g.system.date;
    long seen_at = 0;  // the turn the date last moved
    bool hurried = false;  // the practice scene on the map was clicked on
    for (long turn = 0; turn < 40000000; ++turn) {
      const DateWord now = g.system.date;
      const int year = static_cast<int>(DateWord_Year(now));
      const int month = static_cast<int>(DateWord_Month(now)) + 1;
      const int day = static_cast<int>(DateWord_Day(now)) + 1;
      if ((now & 0xFFFFF) != (seen & 0xFFFFF)) {
        if (std::getenv("ZRN_TEN_YEAR_TRACE") && DateWord_Month(now) != DateWord_Month(seen)) {
          std::fprintf(stderr, "year %d month %d turn %ld\n", year, month, turn);
        }
        seen = now;
        seen_at = turn;
        if (month == 4 && day == 1) PlanPractice();
        // A fired non-repeatable plug-in stays out of every later year.
        for (const auto& [number, when] : fired_year) {
          if (year > when && PluginSlots[static_cast<std::size_t>(number)].module) {
            run.failures.push_back("hap" + std::to_string(number) + " loaded again in year " + std::to_string(year));
          }
        }
      }
      if (DateKey(year, month, day) >= DateKey(span.to_year, span.to_month, span.to_day)) break;
      // A day takes a few thousand turns: one that takes thirty times as
      // many waits on something nobody answers.
      if (turn - seen_at > 100000) {
        run.failures.push_back("stalled on " + std::to_string(year) + "/" + std::to_string(month) + "/" +
                               std::to_string(day) + " at scene " + std::to_string(SceneState));
        break;
      }
      // The morning of a reference date.
      if (!prepared.count({year, Cal_DayOfSchoolYearFor(month - 1, day - 1)})) {
        for (const Firing& f : expected_) {
          if (f.year == year && f.month == month && f.day == day) {
            prepared.insert({year, Cal_DayOfSchoolYearFor(month - 1, day - 1)});
            MakePoolsHold();
          }
        }
      }
      // A plug-in's script: clicked through, counting the clicks.
      if (HWND msg = MsgWndHolder.client; msg && IsWindow(msg) && !run.log.empty() &&
                                          run.results.size() < run.log.size()) {
        POINT p{200, 120};
        ClientToScreen(msg, &p);
        platform::Headless_MouseMove(p.x, p.y);
        for (int i = 0; i < 3; ++i) App_RunTurn(&code);
        platform::Headless_Click(p.x, p.y);
        ++run.clicks.back();
        for (int i = 0; i < 3; ++i) App_RunTurn(&code);
        continue;
      }
      // The conversation the day's first look opens (the budget meeting) is
      // read and clicked through as well.
      if (HWND msg = MsgWndHolder.client;
          msg && IsWindow(msg) && IsWindowVisible(msg) && SceneState == 0 && last == SCENE_DAY_START) {
        POINT p{200, 120};
        ClientToScreen(msg, &p);
        platform::Headless_MouseMove(p.x, p.y);
        for (int i = 0; i < 3; ++i) App_RunTurn(&code);
        platform::Headless_Click(p.x, p.y);
        for (int i = 0; i < 3; ++i) App_RunTurn(&code);
        continue;
      }
      // A season picture is clicked away: its closing moves the morning on.
      if (HWND season = Holder(HOLDER_SEASON).client; season && IsWindow(season) && IsWindowVisible(season)) {
        click_centre(season);
        continue;
      }
      // A school's practice-match request is let go, as the end of its
      // answer does.
      if (HWND request = Scene_BaseWindow() ? GetDlgItem(Scene_BaseWindow(), APPEVE_FRAME_ID) : nullptr) {
        if (HWND msg = MsgWndHolder.frame; msg && IsWindow(msg)) Frame_Close(msg);
        Frame_Close(request);
        Holder(HOLDER_APPEVE) = WindowHolder{};
        SceneState = SCENE_TRANSFER_STUDENT;
      }
      // The uniform numbers and the starting order stand as they are.
      if (IsWindow(Holder(HOLDER_SEBANGO).frame)) {
        Frame_Close(Holder(HOLDER_SEBANGO).frame);
        Holder(HOLDER_SEBANGO) = WindowHolder{};
        SceneState = SCENE_STARTING_ORDER;
      }
      if (IsWindow(Holder(HOLDER_STARTING_MEMBER).frame)) {
        Frame_Close(Holder(HOLDER_STARTING_MEMBER).frame);
        Holder(HOLDER_STARTING_MEMBER) = WindowHolder{};
        SceneState = SCENE_MATCH_START;
      }
      HWND report = Holder(HOLDER_GAKREPORT).client;
      if (report && IsWindow(report)) SendMessageA(report, WM_COMMAND, GAKREPORT_CMD_OK, 0);
      const bool waiting = SceneState == 0 && (last == 3300 || last == 1100);
      // The day's pictures and notices close on their timers and the map
      // steps its practice scene: the clock runs on while the sequencer
      // waits for them.
      if ((SceneState == 0 && !waiting) || SceneState == SCENE_PRACTICE_ANIMATION) platform::Headless_AdvanceClock(20);
      // The practice scene is hurried on: a click on the map brings it to
      // its end, and the map asks for the day's report.
      if (SceneState != SCENE_PRACTICE_ANIMATION) hurried = false;
      if (SceneState == SCENE_PRACTICE_ANIMATION && !hurried) {
        if (HWND map = Gakkou_Window(); map && IsWindow(map)) click_centre(map);
        hurried = true;
        continue;
      }
      if (waiting) Menu_Command(nullptr, CMD_NEXT_DAY, 0);
      if (SceneState != 0) last = SceneState;
      if (std::getenv("ZRN_TEN_YEAR_TRACE") && turn % 20000 == 0) {
        std::fprintf(stderr, "turn %ld scene %d last %d date %d/%d/%d\n", turn, SceneState, last, year, month, day);
      }
      if (App_RunTurn(&code)) {
        run.failures.push_back("the program quit");
        break;
      }
      if (!run.log.empty() && run.results.size() == run.log.size()) {
        const Firing& f = run.log.back();
        if (!PluginSlots[static_cast<std::size_t>(f.number)].repeatable) fired_year[f.number] = f.year;
      }
    }
    const DateWord end = g.system.date;
    if (DateWord_Year(end) != static_cast<unsigned>(span.to_year) ||
        DateWord_Month(end) + 1 != static_cast<unsigned>(span.to_month) ||
        DateWord_Day(end) + 1 != static_cast<unsigned>(span.to_day)) {
      run.failures.push_back("stopped on " + std::to_string(DateWord_Year(end)) + "/" +
                             std::to_string(DateWord_Month(end) + 1) + "/" + std::to_string(DateWord_Day(end) + 1) +
                             " at scene " + std::to_string(SceneState));
    }
    // The game's records and files as they stand.
    run.folder = Snapshot(run).folder;
    Farewell_InstallServices(previous_farewell);
    Season_InstallServices(previous_services);
    Scene_BindDefaultCalls(Scene_Calls());
    g_run = nullptr;
    return run;
  }

  void SetUp() override {
    // The ten unbroken years run with the soaks; the default run plays the
    // first two school years in quarters side by side.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!Soak() && info && std::string(info->name()) == "EveryEventFiresOnItsDayInTenYears") {
      GTEST_SKIP() << "the default run plays the first two years in Quarters/TenYearSpanTest";
    }
    RunningProgramTest::SetUp();
    started_ = true;
    numbers_ = RunNumbers();
    expected_.clear();
    for (const Firing& f : AllFirings()) {
      if (numbers_.count(f.number)) expected_.push_back(f);
    }
  }

  void TearDown() override {
    if (started_) RunningProgramTest::TearDown();
    started_ = false;
  }

  // The second career is the first one as it was: the same log of
  // firings and the same game records and files.
  static void ExpectSameCareer(const Career& first, const Career& second) {
    EXPECT_TRUE(second.failures.empty()) << ::testing::PrintToString(second.failures);
    EXPECT_FALSE(first.log.empty());
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.folder.size(), first.folder.size());
    for (const auto& [name, bytes] : first.folder) {
      const auto it = second.folder.find(name);
      ASSERT_NE(it, second.folder.end()) << name;
      EXPECT_TRUE(it->second == bytes) << name;
    }
  }

  // Expects only the firings inside `span`.
  void LimitTo(const Span& span) {
    const int from = DateKey(span.from_year, span.from_month, 1);
    const int to = DateKey(span.to_year, span.to_month, span.to_day);
    std::erase_if(expected_, [&](const Firing& f) {
      const int at = DateKey(f.year, f.month, f.day);
      return at < from || at >= to;
    });
  }

  // Plays `span` and checks every firing in it: on its day, at its moment,
  // its script clicked through line by line, its outcome applied, and no
  // fired non-repeatable plug-in loaded again.
  void ExpectEveryFiringOf(const Span& span) {
    LimitTo(span);
    InstallPlugins();
    const Career run = RunCareer(77, span);
    EXPECT_TRUE(run.failures.empty()) << ::testing::PrintToString(run.failures);
    EXPECT_EQ(run.log, expected_);
    ASSERT_EQ(run.clicks.size(), run.log.size());
    for (std::size_t i = 0; i < run.log.size(); ++i) {
      const int n = run.log[i].number;
      const int lines = kScriptLines[n - 1];
      EXPECT_EQ(run.clicks[i], lines) << "hap" << n;
      ASSERT_LT(i, run.results.size());
      EXPECT_EQ(run.results[i], 0) << "hap" << n;
      EXPECT_TRUE(run.changed[i]) << "hap" << n << ": its outcome was not applied";
    }
    EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  }

  // Two careers of one seed over `span`, each in a program and a game
  // folder of its own: the same log and the same game records and files.
  void ExpectOneCareer(const Span& span) {
    InstallPlugins();
    const Career first = RunCareer(77, span);
    EXPECT_TRUE(first.failures.empty()) << ::testing::PrintToString(first.failures);
    TearDown();
    SetUp();
    InstallPlugins();
    const Career second = RunCareer(77, span);
    ExpectSameCareer(first, second);
  }

  bool started_ = false;  // the program was started (the case was not skipped)
  std::set<int> numbers_;
  std::vector<Firing> expected_;
  TenYearServices services_;
};

// Ten unbroken years (the soak, ZRN_SOAK=1): every event fires on its day.
TEST_F(TenYearRoadTest, EveryEventFiresOnItsDayInTenYears) { ExpectEveryFiringOf(kTenYears); }

// One seed, one career: the same log and the same game records and files,
// after ten years in the soak, and by default over October of year 0 (the
// culture festival's firing among its days).
TEST_F(TenYearRoadTest, OneSeedGivesOneCareer) {
  ExpectOneCareer(Soak() ? kTenYears : Span{"October", 0, 10, 0, 11, 1});
}

// The first two school years, every kind of day and both moments, in
// quarters that run side by side: each a new game on its first morning.
class TenYearSpanTest : public TenYearRoadTest, public ::testing::WithParamInterface<Span> {};

TEST_P(TenYearSpanTest, EveryEventFiresOnItsDay) { ExpectEveryFiringOf(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Quarters, TenYearSpanTest,
                         ::testing::Values(Span{"Year0AprilToJune", 0, 4, 0, 7, 1},
                                           Span{"Year0JulyToSeptember", 0, 7, 0, 10, 1},
                                           Span{"Year0OctoberToDecember", 0, 10, 0, 1, 1},
                                           Span{"Year0JanuaryToMarch", 0, 1, 1, 4, 1},
                                           Span{"Year1AprilToJune", 1, 4, 1, 7, 1},
                                           Span{"Year1JulyToSeptember", 1, 7, 1, 10, 1},
                                           Span{"Year1OctoberToDecember", 1, 10, 1, 1, 1},
                                           Span{"Year1JanuaryToMarch", 1, 1, 2, 4, 1},
                                           // A first morning that opens a season picture
                                           // (September 1 of year 0, a Saturday).
                                           Span{"Year0SeptemberFirstWeek", 0, 9, 0, 9, 8}),
                         [](const ::testing::TestParamInfo<Span>& info) { return std::string(info.param.name); });

}  // namespace
