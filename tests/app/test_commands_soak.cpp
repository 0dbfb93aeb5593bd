// The director's commands soaked through school days in the running
// program on the forged game folder: a new season game, and each day one
// command screen the menu offers, chosen at random, worked by clicks (the
// conversations answered by clicks too), then the next-day command and its
// evening. Every evening the club's records hold their invariants; nothing
// hangs, and two runs of one seed leave byte-identical game folders. The
// default run covers April in one test and compares two
// runs of ten days in another; with ZRN_SOAK=1 (the slow label) the whole
// school year twice, its tournaments played out by a stand-in that loses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/scene_calls.h"
#include "app/shell/icon_window.h"
#include "app/shell/shortcut_bar.h"
#include "data/save_slots.h"
#include "matchui/kekka.h"
#include "matchui/match_window.h"
#include "platform/cp932.h"
#include "screens/commands/command_screen.h"
#include "screens/info/starting_order.h"
#include "season/message.h"
#include "season/tournament/tournament.h"
#include "tests/app/running_program.h"
#include "tests/app/scripted_director.h"
#include "tests/app/scripted_season.h"
#include "tests/season/season_world_fixture.h"

namespace {

std::vector<std::string>* g_faults = nullptr;
SceneCalls g_real;

// The evening's invariants, before the day changes.
void CheckedAdvanceDay(SystemRecord* system) {
  if (g_faults) soak::CheckClub(*g_faults);
  g_real.Cal_AdvanceDay(system);
}

struct SoakRecord {
  int days = 0;
  std::map<int, int> opened;  // command -> days it was worked
  std::vector<std::string> faults;
  std::map<std::string, std::string> folder;  // relative path -> bytes
  // The game folder on the first morning `mark` held, and the days run to it.
  std::map<std::string, std::string> marked_folder;
  int marked_days = -1;
};

class CommandsSoakTest : public RunningProgramTest {
 protected:
  CommandsSoakTest() : RunningProgramTest("zrn_soak_") {}
  void TearDown() override {
    g_faults = nullptr;
    RunningProgramTest::TearDown();
  }

  static bool MessageOpen() { return MsgWndHolder.client && IsWindow(MsgWndHolder.client); }

  // One click on the message window (RunningProgramTest::ClickMessageWindow).
  void AnswerMessage() { ClickMessageWindow(rng_, button_tries_); }

  static std::string MessageText() {
    MsgWndState st{};
    if (MsgWnd_Inspect(MsgWndHolder.client, &st) != 0) return "?";
    return cp932::ToUtf8(st.text ? st.text : "") + " (choices " + std::to_string(st.choice_count) + ", buttons " +
           std::to_string(st.buttons) + ", kind " + std::to_string(st.kind) + ")";
  }

  // A new season game on April 1 of year 0, saved into slot 1 and loaded
  // back, up to the first morning's wait.
  void NewGame(std::int32_t seed) {
    seasontest::SeasonWorld w = seasontest::ClubWorld(seed);
    seasontest::NewSeasonGame(w);
    seasontest::WriteSeasonSchoolFiles(w);
    GameState& g = Game_State();
    std::memset(g.system.screen_flags, 1, sizeof g.system.screen_flags);  // every explanation seen
    ASSERT_EQ(Save_SaveGame(1), 0);
    ASSERT_EQ(Save_LoadGame(1), 0);
    ASSERT_NO_FATAL_FAILURE(EnterSeason(200000));
    RunTurns(100);
  }

  // One command screen worked by clicks until it closes.
  void Work(const soak::CommandScreenHolder& c, SoakRecord& record) {
    Menu_Command(MainFrame.frame, c.command, 0);
    RunTurns(60);
    auto open = [&c] { return Holder(c.holder).client && IsWindow(Holder(c.holder).client); };
    if (!open()) {
      // Only a notice, or nothing to do today.
      for (int i = 0; i < 20 && MessageOpen(); ++i) AnswerMessage();
      return;
    }
    ++record.opened[c.command];
    const int clicks = 6 + static_cast<int>(rng_() % 30);
    for (int i = 0; i < clicks && open(); ++i) {
      if (MessageOpen()) {
        AnswerMessage();
        continue;
      }
      HWND client = Holder(c.holder).client;
      RECT r{};
      GetClientRect(client, &r);
      if (r.right <= 0 || r.bottom <= 0) break;
      ClickIn(client, static_cast<int>(rng_() % static_cast<unsigned>(r.right)),
              static_cast<int>(rng_() % static_cast<unsigned>(r.bottom)));
    }
    // Done with it: the conversations read out, then Cancel clicked.
    for (int i = 0; i < 200 && open(); ++i) {
      if (MessageOpen()) {
        AnswerMessage();
        continue;
      }
      const CommandScreenState* st = CommandScreen_StateOf(Holder(c.holder).client);
      HWND cancel = st ? st->cancel : nullptr;
      if (cancel && IsWindow(cancel) && IsWindowVisible(cancel) && IsWindowEnabled(cancel)) {
        RECT r{};
        GetWindowRect(cancel, &r);
        ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      } else {
        RunTurns(20);
      }
    }
    ASSERT_FALSE(open()) << "command " << c.command << " would not close on " << soak::DateText();
    for (int i = 0; i < 40 && MessageOpen(); ++i) AnswerMessage();
    RunTurns(30);
  }

  // A picture of the day (the season's, a school event's, the new members)
  // waits for a click on it; true when one was clicked.
  bool ClickPicture() {
    for (ScreenHolderId h : {HOLDER_SEASON, HOLDER_GAKEVENT, HOLDER_NEWBUIN}) {
      HWND client = Holder(h).client;
      if (!client || !IsWindow(client) || !IsWindowVisible(client)) continue;
      // Its Return or OK button when it has one, else the picture itself.
      for (int id : {COMMAND_RETURN, COMMAND_OK}) {
        HWND b = GetDlgItem(client, id);
        if (!b || !IsWindowVisible(b)) continue;
        RECT r{};
        GetWindowRect(b, &r);
        ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        return true;
      }
      RECT r{};
      GetClientRect(client, &r);
      ClickIn(client, r.right / 2, r.bottom / 2);
      return true;
    }
    return false;
  }
  // The morning's pictures and notices clicked away until the day's
  // commands are offered.
  void SettleMorning() {
    int code = 0;
    int answers = 0;
    for (int turn = 0; turn < 20000; ++turn) {
      if (MessageOpen()) {
        ASSERT_LT(++answers, 150) << "a message would not go on " << soak::DateText() << ": " << MessageText();
        AnswerMessage();
        continue;
      }
      if (SceneState == SCENE_WAIT && MenuMode == 0 && soak::Offered(CMD_NEXT_DAY)) return;
      if (turn % 200 == 199) ClickPicture();
      ASSERT_FALSE(App_RunTurn(&code));
    }
  }

  // A match day: the uniform numbers and the starting order taken as they
  // stand, the match played at the fastest speed, and the result screen's
  // Return. True when it pressed something.
  static bool PlayMatchDay() {
    HWND numbers = Holder(HOLDER_SEBANGO).client;
    if (numbers && IsWindow(numbers) && IsWindowVisible(numbers) && IsWindowEnabled(numbers)) {
      SendMessageA(numbers, WM_COMMAND, COMMAND_OK, 0);
      return true;
    }
    HWND order = Holder(HOLDER_STARTING_MEMBER).client;
    if (order && IsWindow(order) && IsWindowEnabled(order)) {
      SendMessageA(order, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
      return true;
    }
    if (MatchContext* m = Match_Current()) m->settings.speed = 3;
    HWND result = Holder(HOLDER_KEKKA).client;
    if (result && IsWindow(result) && IsWindowEnabled(result)) {
      SendMessageA(result, WM_COMMAND, KEKKA_CMD_RETURN, 0);
      return true;
    }
    return false;
  }

  // The next-day command and the evening, its notices and conversations
  // clicked away and the daily report closed, on to the next morning.
  void NextDay() {
    const DateWord from = Game_State().system.date & 0x1FFFF;
    if (soak::Offered(CMD_NEXT_DAY)) Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    int code = 0;
    int answers = 0;
    std::vector<int> trail;
    for (int turn = 0; turn < 600000; ++turn) {
      if (trail.empty() || trail.back() != SceneState) trail.push_back(SceneState);
      if (trail.size() > 40) trail.erase(trail.begin());
      if (Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client)) {
        SendMessageA(Holder(HOLDER_GAKREPORT).client, WM_COMMAND, GAKREPORT_CMD_OK, 0);
      }
      if (PlayMatchDay()) continue;
      if (MessageOpen()) {
        ASSERT_LT(++answers, 150) << "a message would not go on " << soak::DateText() << ": " << MessageText();
        AnswerMessage();
        continue;
      }
      if (SceneState == SCENE_WAIT && MenuMode == 0 && (Game_State().system.date & 0x1FFFF) != from) break;
      if (turn % 200 == 199 && ClickPicture()) continue;
      if (SceneState == SCENE_WAIT && MenuMode == 0 && turn > 2000 && turn % 500 == 0 && soak::Offered(CMD_NEXT_DAY)) {
        Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);  // a screen of the day waited for it
      }
      ASSERT_FALSE(App_RunTurn(&code));
    }
    std::string t;
    for (int v : trail) t += std::to_string(v) + " ";
    if (HWND b = GetDlgItem(MainFrame.frame, CMD_NEXT_DAY)) {
      t += "; next-day button state " + std::to_string(IconWnd_GetState(b)) + " locked " +
           std::to_string(IconWnd_IsDisabled(b));
    }
    t += "; open screens";
    for (int h = 0; h < SCREEN_HOLDER_COUNT; ++h) {
      if (ScreenHolders[h].client && IsWindow(ScreenHolders[h].client)) t += " " + std::to_string(h);
    }
    ASSERT_NE(Game_State().system.date & 0x1FFFF, from)
        << "the day did not end on " << soak::DateText() << ": scenes " << t;
    RunTurns(30);
  }

  // Every file of the game folder, by its path inside it.
  std::map<std::string, std::string> Folder() const {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> folder;
    for (const auto& e : fs::recursive_directory_iterator(folder_.root)) {
      if (!e.is_regular_file() || e.is_symlink()) continue;
      folder[fs::relative(e.path(), folder_.root).string()] = Slurp(e.path().string());
    }
    return folder;
  }

  // Runs the days from the new game until `done` holds; the game folder is
  // also kept as it stands on the first morning `mark` holds.
  template <typename Done, typename Mark>
  SoakRecord Run(std::int32_t seed, Done done, Mark mark) {
    SoakRecord record;
    rng_.seed(static_cast<std::uint32_t>(seed));
    NewGame(seed);
    if (HasFatalFailure()) return record;
    Scene_BindDefaultCalls(g_real);
    SceneCalls calls = g_real;
    calls.Cal_AdvanceDay = &CheckedAdvanceDay;
    scripted::BindUnplayedMatches(calls);
    const SceneCalls previous = Scene_InstallCalls(calls);
    g_faults = &record.faults;
    const bool trace = std::getenv("ZRN_SOAK_TRACE") != nullptr;
    for (int day = 0; day < 400; ++day) {
      if (record.marked_days < 0 && mark()) {
        record.marked_days = record.days;
        record.marked_folder = Folder();
      }
      if (done()) break;
      SettleMorning();
      if (HasFatalFailure()) break;
      std::vector<const soak::CommandScreenHolder*> offered;
      if (MenuMode == 0 && SceneState == SCENE_WAIT) {
        for (const auto& c : soak::kCommandScreenHolders) {
          if (soak::Offered(c.command)) offered.push_back(&c);
        }
      }
      const soak::CommandScreenHolder* chosen = offered.empty() ? nullptr : offered[rng_() % offered.size()];
      if (trace)
        std::fprintf(stderr, "day %d %s command %d\n", day, soak::DateText().c_str(), chosen ? chosen->command : 0);
      if (chosen) Work(*chosen, record);
      if (HasFatalFailure()) break;
      NextDay();
      if (HasFatalFailure()) break;
      ++record.days;
    }
    g_faults = nullptr;
    Scene_InstallCalls(previous);
    record.folder = Folder();
    return record;
  }

  std::mt19937 rng_;
  int button_tries_ = 0;
};

bool Soak() {
  const char* v = std::getenv("ZRN_SOAK");
  return v && v[0] == '1';
}

int Seed() { return std::getenv("ZRN_SOAK_SEED") ? std::atoi(std::getenv("ZRN_SOAK_SEED")) : 31; }

// Whether the morning's date is the end of a run: May 1 by default, April 1
// of year 1 in the soak.
bool MonthDone() {
  const DateWord d = Game_State().system.date;
  return Soak() ? DateWord_Year(d) == 1 : DateWord_Month(d) == 4;
}

// The end of a run that is compared with another: April 11 by default, the
// whole school year in the soak.
bool CompareDone() {
  const DateWord d = Game_State().system.date;
  return Soak() ? MonthDone() : DateWord_Month(d) > 3 || DateWord_Day(d) >= 10;
}

// A month of commands (the soak's year is OneSeedLeavesOneGameFolder's).
TEST_F(CommandsSoakTest, TheDirectorsCommandsThroughTheDays) {
  if (Soak()) GTEST_SKIP() << "the soak's school year runs in OneSeedLeavesOneGameFolder";
  const SoakRecord first = Run(Seed(), MonthDone, [] { return false; });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(MonthDone()) << "stopped on " << soak::DateText();
  EXPECT_TRUE(first.faults.empty()) << first.faults.size() << " faults, the first: " << first.faults.front();
  EXPECT_GE(first.days, 30);
  EXPECT_GE(first.opened.size(), 6u);  // most screens were worked
  std::string opened;
  for (const auto& [command, times] : first.opened)
    opened += std::to_string(command) + "x" + std::to_string(times) + " ";
  RecordProperty("opened", opened);
}

// One seed, one game folder: two runs of the seed, to their end, leave the
// same bytes (ten days by default, the school year twice in the soak, where
// the first run is also held to what the month's run is).
TEST_F(CommandsSoakTest, OneSeedLeavesOneGameFolder) {
  const SoakRecord first = Run(Seed(), CompareDone, CompareDone);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(CompareDone()) << "stopped on " << soak::DateText();
  EXPECT_TRUE(first.faults.empty()) << first.faults.size() << " faults, the first: " << first.faults.front();
  EXPECT_GE(first.days, 10);
  if (Soak()) {
    EXPECT_GE(first.opened.size(), 6u);
  }
  ASSERT_EQ(first.marked_days, first.days);

  RunningProgramTest::TearDown();
  RunningProgramTest::SetUp();
  const SoakRecord again = Run(Seed(), CompareDone, CompareDone);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(CompareDone()) << "stopped on " << soak::DateText();
  EXPECT_TRUE(again.faults.empty()) << again.faults.size() << " faults, the first: " << again.faults.front();
  EXPECT_EQ(again.days, first.days);
  ASSERT_EQ(again.folder.size(), first.marked_folder.size());
  for (const auto& [path, bytes] : first.marked_folder) {
    const auto it = again.folder.find(path);
    ASSERT_NE(it, again.folder.end()) << path;
    EXPECT_TRUE(it->second == bytes) << path << " differs";
  }
}

}  // namespace
