// A whole school year on the real sequencer, headless: from April 1 of
// year 0 to April 1 of year 1 on the virtual clock, the screens not built
// yet standing in as placeholders and the few that decide something
// (the match, its result, the camp question, the practice animation's end)
// scripted; the April intake and the third-years' farewell are the real
// ones, their conversations answered at once. Checks the calendar events,
// the summer qualifier, the farewell and the third-years' retirement and
// graduation, the intake, the other schools' files, invariants every
// evening, and that one seed gives one game folder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/net_loop_window.h"
#include "app/season_services_impl.h"
#include "data/school_file.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"
#include "season/calendar/day_advance.h"
#include "season/calendar/other_schools.h"
#include "season/calendar/today.h"
#include "season/events/evening.h"
#include "season/events/event_scene.h"
#include "season/calendar/year_end.h"
#include "season/tournament/tournament.h"
#include "media/random.h"
#include "screens/season_frame/farewell.h"
#include "screens/season_frame/newbuin.h"
#include "media/sys_util.h"
#include "tests/app/scene_test_util.h"
#include "tests/app/scripted_season.h"
#include "tests/data/test_save_fixture.h"
#include "tests/season/season_world_fixture.h"

namespace {

constexpr int kPrefecture = 13;
constexpr int kSchools = 8;  // schools of the user's prefecture, the user's is 0

struct Event {
  int month, day, code;
  bool operator==(const Event&) const = default;
};

struct YearRecord {
  std::vector<Event> events;
  int day_moves = 0;
  int summer_built = 0;
  int retired = 0;
  int farewell_conversations = 0;
  int new_members = 0;
  int intakes = 0;
  int graduated_alumni = 0;
  std::map<int, int> update_modes;  // mode -> calls
  std::vector<std::string> invariant_failures;
  std::map<std::string, std::vector<std::uint8_t>> folder;
};

void PrintTo(const Event& e, std::ostream* os) { *os << e.month << "/" << e.day << ":" << e.code; }

YearRecord* g_year = nullptr;

int RecordedSpecialDay(HWND owner) {
  const DateWord d = Game_State().system.date;
  const int code = Cal_RunSpecialDay(owner);
  const Event e{static_cast<int>(DateWord_Month(d)) + 1, static_cast<int>(DateWord_Day(d)) + 1, code};
  if (code != 0 && (g_year->events.empty() || !(g_year->events.back() == e))) g_year->events.push_back(e);
  return code;
}

int RecordedUpdate(int folder, int mode) {
  ++g_year->update_modes[mode];
  return Cal_UpdateOtherSchools(folder, mode);
}

// Evening invariants, checked before the day changes.
void CheckInvariants() {
  const GameState& g = Game_State();
  const SchoolRecord& s = g.school;
  const int players = School_PlayerCount(s);
  int by_year[3] = {};
  for (int i = 0; i < players && i < TEAM_PLAYERS; ++i) {
    const PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
    ++by_year[Player_Year(p) < 3 ? Player_Year(p) : 0];
    if (p.index != i) g_year->invariant_failures.push_back("index of player " + std::to_string(i));
    if (p.contact > p.contact_max || p.running > p.running_max || p.bunt > p.bunt_max) {
      g_year->invariant_failures.push_back("ability over its ceiling, player " + std::to_string(i));
    }
    if (Player_Condition(p) > 6) g_year->invariant_failures.push_back("condition");
  }
  if (players > TEAM_PLAYERS || by_year[0] != s.first_years || by_year[1] != s.second_years ||
      by_year[2] != s.third_years) {
    g_year->invariant_failures.push_back("grade counts on " + std::to_string(DateWord_Month(g.system.date) + 1) + "/" +
                                         std::to_string(DateWord_Day(g.system.date) + 1));
  }
  if (s.manager_count > SCHOOL_MANAGERS) g_year->invariant_failures.push_back("managers");
  if (s.budget > 9999) g_year->invariant_failures.push_back("budget");
  if (s.reputation > 999) g_year->invariant_failures.push_back("reputation");
}

void AdvanceDay(SystemRecord* system) {
  CheckInvariants();
  Cal_AdvanceDay(system);
}

int CreateSummerQualifier() {
  ++g_year->summer_built;
  return Tnmt_CreateSummerQualifier();
}

std::vector<std::string> g_notices;

// A notice of the day answered at once, as its buttons or its end would.
int ShowNotice(HWND* out, const MessageRequest* request) {
  HWND owner = request->owner;
  g_notices.push_back(std::to_string(request->reply_id) + "/" + std::to_string(request->buttons) + (owner ? "" : "/none"));
  return scripted::AnswerNotice(out, request);
}

// The farewell's conversations answered at once, as their last click
// would; the retirement counted.
int FarewellShow(HWND* out, HWND, const MessageRequest* request, int) {
  ++g_year->farewell_conversations;
  return ShowNotice(out, request);
}
void CountedRetirement(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai) {
  Cal_RetireSeniors(school, players, managers, kounai);
  g_year->retired += Rec_U8(Game_State().system, 33283);
}

// The April intake: the first-years it leaves, once.
int CountedNewMembers(WindowHolder* holder, HWND parent, int flag) {
  const int result = Newbuin_Create(holder, parent, flag);
  ++g_year->intakes;
  g_year->new_members = Game_State().school.first_years;
  return result;
}

// The program's services with the notices and the events' scenes answered
// at once and no waits.
class YearServices : public AppSeasonServices {
 public:
  int ShowMessage(HWND* out, const MessageRequest& request, int) override { return ShowNotice(out, &request); }
  void Wait(int) override {}
};

class SeasonYearTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    platform::Headless_Reset();
    Scene_ResetState();
    MenuMode = 0;
    ASSERT_EQ(NetLoop_Register(nullptr), 0);
    main_ = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    MainFrame.frame = main_;
    ASSERT_EQ(NetLoop_Create(nullptr, main_), 0);
  }
  void TearDown() override {
    if (IsWindow(main_)) DestroyWindow(main_);
    MainFrame = WindowHolder{};
    MenuMode = -1;
    Scene_ResetState();
    Scene_BindDefaultCalls(Scene_Calls());
    App_InstallSeasonServices();
    platform::Headless_Reset();
    SaveTest::TearDown();
  }

  // A new game on April 1 of year 0 (a Sunday): a generated club, school
  // people and alumni; practice planned on every free day; a school file
  // for every school of the prefecture.
  static void NewGame(std::int32_t seed) {
    const WindowHolder loop = NetLoopHolder;
    Scene_ResetState();
    NetLoopHolder = loop;
    Cal_ForgetTodaySchedule();
    Evt_ResetEveningCursors();
    DataFiles_ClearFolder("\\GAME\\", "*", false);
    Save_ResetTournament();
    seasontest::SeasonWorld w;
    w.seed = seed;
    w.prefecture = kPrefecture;
    w.own_schools = kSchools;
    w.own_managers = 3;
    w.own_second_years = 18;  // enough players for the autumn after the seniors leave
    w.own_third_years = 10;
    w.files_copy_own_club = true;
    w.write_own_file = true;
    seasontest::NewSeasonGame(w);
    seasontest::WriteSeasonSchoolFiles(w);
  }

  // Runs the year on the sequencer; the day screen's waits are answered
  // with the next-day command.
  YearRecord RunYear(std::int32_t seed) {
    YearRecord year;
    g_year = &year;
    g_notices.clear();
    NewGame(seed);
    SceneCalls calls;
    Scene_BindDefaultCalls(calls);
    calls.Cal_RunSpecialDay = &RecordedSpecialDay;
    calls.Cal_UpdateOtherSchools = &RecordedUpdate;
    calls.Cal_AdvanceDay = &AdvanceDay;
    calls.Tnmt_CreateSummerQualifier = &CreateSummerQualifier;
    scripted::BindUnplayedMatches(calls);
    calls.Newbuin_Create = &CountedNewMembers;
    Scene_InstallCalls(calls);  // the table's first use installs the program's services: ours come after
    Season_InstallServices(&services_);
    FarewellServices farewell;
    farewell.show = &FarewellShow;
    farewell.owner = NetLoopHolder.frame;
    farewell.retire_seniors = &CountedRetirement;
    farewell.update_other_schools = &RecordedUpdate;
    const FarewellServices* previous_farewell = Farewell_InstallServices(&farewell);

    SceneState = 3100;
    int last = 0;
    std::vector<int> trail;
    DateWord seen = Game_State().system.date;
    for (long step = 0; step < 2000000; ++step) {
      // Each move of the date is one day on (the weather aside).
      const DateWord now = Game_State().system.date;
      if ((now & 0xFFFFF) != (seen & 0xFFFFF)) {
        ++year.day_moves;
        seen = now;
      }
      if (trail.empty() || trail.back() != SceneState) trail.push_back(SceneState);
      if (trail.size() > 60) trail.erase(trail.begin());
      const DateWord d = Game_State().system.date;
      const bool waiting = SceneState == 0 && (last == 3300 || last == 1100);  // the day screen or the table
      if (DateWord_Year(d) == 1 && waiting) break;
      if (SceneState == 1300) SceneState = 3500;  // the practice animation ends
      if (waiting) Menu_Command(nullptr, CMD_NEXT_DAY, 0);
      if (SceneState != 0) last = SceneState;
      Scene_RunStep();
      Msg_Pump();
    }
    if (DateWord_Year(Game_State().system.date) != 1) {
      std::string t;
      for (int v : trail) t += std::to_string(v) + " ";
      std::string n;
      for (const std::string& v : g_notices) n += v + " ";
      ADD_FAILURE() << "the year stopped at scenes " << t << " notices " << n;
    }
    for (int i = 0; i < OB_ENTRIES; ++i) {
      if (Game_State().alumni[static_cast<std::size_t>(i)].index != OB_EMPTY) ++year.graduated_alumni;
    }
    year.folder = mem_.Tree("\\GAME\\");
    Farewell_InstallServices(previous_farewell);
    g_year = nullptr;
    return year;
  }

  YearServices services_;
  HWND main_ = nullptr;
};

TEST_F(SeasonYearTest, AYearOfDaysFromAprilToApril) {
  const YearRecord year = RunYear(77);
  const std::vector<Event> expected = {
      {4, 1, 28},   {4, 9, 1},    {4, 20, 2},   {4, 23, 10},  {5, 1, 29},  {6, 1, 30},  {6, 4, 18},
      {7, 21, 99},  {8, 1, 32},   {9, 1, 98},   {9, 24, 20},  {10, 1, 34}, {10, 22, 19}, {11, 1, 35},
      {12, 1, 36},  {12, 10, 12}, {12, 24, 24}, {12, 25, 5},  {1, 1, 22},  {1, 9, 6},   {2, 1, 26},
      {2, 4, 21},   {2, 14, 23},  {2, 28, 7},   {3, 1, 27},   {3, 4, 12},  {3, 20, 8},  {4, 1, 28},
  };
  EXPECT_EQ(year.events, expected);
  EXPECT_EQ(year.day_moves, 365);
  const DateWord d = Game_State().system.date;
  EXPECT_EQ(DateWord_Year(d), 1u);
  EXPECT_EQ(DateWord_Month(d), 3u);
  EXPECT_EQ(DateWord_Day(d), 0u);
  EXPECT_EQ(year.summer_built, 1);
  EXPECT_GT(year.retired, 0);
  // The manager's announcement, then one conversation per third-year.
  EXPECT_EQ(year.farewell_conversations, 1 + year.retired);
  // The new first-years of April joined the club.
  EXPECT_EQ(year.intakes, 1);
  EXPECT_GT(year.new_members, 0);
  EXPECT_EQ(year.graduated_alumni, 5 + year.retired);  // the five of the new game and this year's
  // Graduation after the summer, intake and growth in April through the
  // sequencer; the new year's pass comes from the day advance (below).
  const std::map<int, int> modes = {{0, 1}, {1, 1}, {2, 1}};
  EXPECT_EQ(year.update_modes, modes);
  EXPECT_TRUE(year.invariant_failures.empty()) << year.invariant_failures.front();
  // Every other school of the prefecture was moved into the new year.
  for (int s = 1; s < kSchools; ++s) {
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, kPrefecture, s);
    SchoolRecord school{};
    ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &school, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(school.founding, 1) << name;
    EXPECT_EQ(school.first_years, 0) << name;
  }

  // One seed, one game folder.
  const YearRecord again = RunYear(77);
  EXPECT_EQ(again.folder, year.folder);
}

}  // namespace
