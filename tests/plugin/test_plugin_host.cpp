// The event plug-in host with real plug-in libraries in a temporary game
// folder: the start-up reading, the yearly loading, the day's checks with
// the script in the message window and the results, the unloading.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/season_services_impl.h"
#include "app/shell/scene_state.h"
#include "app/shell/shell_globals.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/library_trial.h"
#include "platform/win_kernel.h"
#include "platform/win_types.h"
#include "screens/making/new_game.h"
#include "season/calendar/other_schools.h"
#include "season/plugin_host.h"
#include "tests/app/elf_sections.h"
#include "tests/app/message_test_util.h"
#include "tests/app/screen_host_test_util.h"

namespace {

std::string U(const char* sj) { return cp932::ToUtf8(sj); }

class PluginHostTest : public msg_test::MessageTest {
 protected:
  void SetUp() override {
    msg_test::MessageTest::SetUp();
    std::filesystem::create_directory(Host("plugin"));
    WindowHolderBlock[1].frame = parent_;
    PluginReplyWindow = owner_;
    App_InstallSeasonServices();
    Plugin_InitTable();
  }

  void TearDown() override {
    Plugin_FreeAll();
    platform::Module_SetLibraryTrial(nullptr, "");
    PluginReplyWindow = nullptr;
    Season_InstallServices(nullptr);
    WindowHolderBlock[1].frame = nullptr;
    msg_test::MessageTest::TearDown();
  }

  // Copies test plug-in `number` (or a library from elsewhere) in as
  // "plugin\hapNNN.pli".
  void Install(int number, const std::string& from = "") {
    char name[16];
    std::snprintf(name, sizeof name, "hap%03d.pli", number);
    const std::string source = from.empty() ? std::string(ZRN_TEST_PLUGIN_DIR) + "/" + name : from;
    std::filesystem::copy_file(source, Host(std::string("plugin/") + name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void InstallAll() {
    for (int n : {1, 2, 3, 4, 5, 249}) Install(n);
  }

  // Reads declarations as the splash does: 0 up, until one fails.
  static int ReadAll() {
    int n = 0;
    while (n < PLUGIN_NUMBERS && Plugin_ReadInfo(n) == 0) ++n;
    return n;
  }

  static PluginSlot& Slot(int n) { return PluginSlots[static_cast<std::size_t>(n)]; }
  static EventState& State(int n) { return Game_State().events[static_cast<std::size_t>(n)]; }
  static void SetYear(int year) {
    DateWord date = Game_State().system.date;
    DateWord_SetYear(date, static_cast<unsigned>(year));
    Game_State().system.date = date;
  }

  // True while the library file is mapped in this process.
  bool Mapped(int number) const {
    char name[16];
    std::snprintf(name, sizeof name, "hap%03d.pli", number);
    void* h = dlopen(Host(std::string("plugin/") + name).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return false;
    dlclose(h);
    return true;
  }

  std::vector<int> Loaded() const {
    std::vector<int> out;
    for (int n = 0; n < PLUGIN_NUMBERS; ++n) {
      if (Slot(n).module) {
        EXPECT_EQ(Slot(n).loaded, 1) << n;
        out.push_back(n);
      }
    }
    return out;
  }

  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (const auto& b : platform::Headless_MessageBoxLog()) out.push_back(U(b.text.c_str()));
    return out;
  }

  void InstallGamePlugins() {
    for (int n = 1; n <= 33; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "/hap%03d.pli", n);
      Install(n, std::string(ZRN_GAME_PLUGIN_DIR) + name);
    }
  }

  // The program started again: its plug-ins tried out by the real program
  // in a child (each library handed to a child counted in tried_), those
  // that loaded before remembered in the per-user record.
  void StartWithTrials() {
    platform::Module_SetLibraryTrial(
        [this](const std::vector<std::string>& libraries) {
          for (const std::string& l : libraries) tried_.push_back(std::filesystem::path(l).filename().string());
          return platform::LibraryTrial_Run(std::string(ZRN_GAME_DIR) + "/zrn", libraries, 20000);
        },
        Host("user/.checked-libraries"));
    Plugin_InitTable();
    platform::Headless_ClearMessageBoxLog();
  }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  template <class F>
  static F Export(int number, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(static_cast<HMODULE>(Slot(number).module), name));
  }

  std::vector<std::string> tried_;
};

TEST_F(PluginHostTest, StartupReadsEveryNumberInOrderAndLeavesNothingLoaded) {
  InstallAll();
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  // Every plug-in's pli_init counted itself in EventState 0: numbers in order.
  const int numbers[] = {1, 2, 3, 4, 5, 249};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(numbers[i]);
    EXPECT_EQ(State(numbers[i]).value, i + 1);
    EXPECT_EQ(Slot(numbers[i]).number, numbers[i]);
    EXPECT_EQ(Slot(numbers[i]).script, nullptr);
    EXPECT_FALSE(Mapped(numbers[i]));
  }
  EXPECT_EQ(Slot(1).repeatable, 1);
  EXPECT_EQ(Slot(1).first_year, 1);
  EXPECT_EQ(Slot(1).last_year, 9);
  EXPECT_EQ(Slot(5).moment, PLUGIN_MOMENT_EVENING);
  EXPECT_EQ(Slot(6).number, -1);
  EXPECT_EQ(Slot(6).repeatable, -1);
  EXPECT_EQ(Slot(6).single_year, -1);
  EXPECT_TRUE(Loaded().empty());
  EXPECT_TRUE(BoxTexts().empty());
  // The interface points at the game's records.
  EXPECT_EQ(PluginInterfaceTable.record[PLI_EVENT_STATES], &Game_State().events);
  EXPECT_EQ(PluginInterfaceTable.record[PLI_SYSTEM], &Game_State().system);
  EXPECT_EQ(PluginInterfaceTable.record[1], nullptr);
  // The other school being updated, field by field.
  OtherSchoolWorkSet& work = Cal_OtherSchoolWorkSet();
  EXPECT_EQ(PluginInterfaceTable.record[PLI_WORK_SCHOOL], &work.school);
  EXPECT_EQ(PluginInterfaceTable.record[PLI_WORK_DIRECTOR], &work.director);
  EXPECT_EQ(PluginInterfaceTable.record[PLI_WORK_MANAGERS], &work.managers[0]);
  EXPECT_EQ(PluginInterfaceTable.record[PLI_WORK_PLAYERS], &work.players[0]);
}

// The end of a new game's making: the event states of whatever game was
// in memory are forgotten and the first year's plug-ins are loaded.
TEST_F(PluginHostTest, ANewGameStartsTheEventStatesAfreshAndLoadsTheFirstYear) {
  InstallAll();
  ReadAll();
  SetYear(0);
  State(3).done = 1;  // fired in the game played before
  State(2).players[0] = 7;
  NewGame_StartEvents(Game_State().events);
  EXPECT_EQ(Loaded(), (std::vector<int>{1, 3, 4, 5, 249}));
  EXPECT_EQ(State(3).done, 0);
  EXPECT_EQ(State(2).done, 0);
  EXPECT_EQ(State(2).players[0], EVENT_NOBODY);
  EXPECT_EQ(State(2).extra[4], 0xFF);
  // The pli_init count starts again from the cleared value: five loads.
  EXPECT_EQ(State(0).value, 5);
  EXPECT_EQ(State(0).managers[0], EVENT_NOBODY);
}

TEST_F(PluginHostTest, ALibraryWithoutInitStopsTheStartupReading) {
  InstallAll();
  Install(7, std::string(ZRN_TEST_PLUGIN_DIR) + "/no_init/hap007.pli");
  EXPECT_EQ(ReadAll(), 7);
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  const auto& box = platform::Headless_MessageBoxLog()[0];
  EXPECT_EQ(U(box.text.c_str()), "プラグイン007の情報取得に失敗しました");
  EXPECT_EQ(U(box.caption.c_str()), "ルーデン２プラグイン");
  EXPECT_EQ(Slot(5).number, 5);
  EXPECT_EQ(Slot(249).number, -1);  // never read
  EXPECT_FALSE(Mapped(7));
}

// The splash reads the declarations in its own message loop, one number
// per message, and closes at the first failure.
TEST_F(PluginHostTest, TheSplashReadsUntilTheFirstFailureAndCloses) {
  Pict_CloseArchive();
  WriteHost("art/V12/version/splash.v12", app_test::SolidFrames(1, 400, 300));
  ASSERT_GT(Fos_Build("art\\V12\\", "v12.fos"), 0u);
  InstallAll();
  Install(7, std::string(ZRN_TEST_PLUGIN_DIR) + "/no_init/hap007.pli");
  EXPECT_EQ(Plugin_CreateSplash(), 0);
  EXPECT_EQ(Slot(5).number, 5);
  EXPECT_EQ(Slot(249).number, -1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"プラグイン007の情報取得に失敗しました"});
  WNDCLASSA wc{};
  EXPECT_FALSE(GetClassInfoA(nullptr, "ZRN SPLASH", &wc));  // the class is gone with the window
  // Without failures it reads all 250 numbers.
  std::filesystem::remove(Host("plugin/hap007.pli"));
  platform::Headless_ClearMessageBoxLog();
  Plugin_InitTable();
  EXPECT_EQ(Plugin_CreateSplash(), 0);
  EXPECT_EQ(Slot(249).number, 249);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PluginHostTest, ALibraryTheLoaderRefusesIsSaidWithTheLoadersReason) {
  WriteHost("plugin/hap006.pli", media_test::Str("not a library"));
  Install(249);
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("hap006.pli"), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("プラグイン6の読み込みに失敗しました"), std::string::npos) << texts[0];
  EXPECT_EQ(Slot(6).number, -1);
  EXPECT_EQ(Slot(249).number, 249);
}

TEST_F(PluginHostTest, ALibraryCutShortIsRefusedWithTheLoadersBoxNotACrash) {
  // A plug-in cut short at 4,000 bytes: mapped, it would end the program
  // with SIGBUS at start-up.
  const std::string whole = std::string(ZRN_TEST_PLUGIN_DIR) + "/hap001.pli";
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 4000u);
  WriteHost("plugin/hap006.pli", media_test::Str(bytes.substr(0, 4000)));
  Install(249);
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(U(boxes[0].caption.c_str()), "ルーデン２プラグイン");
  const std::string text = U(boxes[0].text.c_str());
  EXPECT_NE(text.find("hap006.pli: the file is cut short"), std::string::npos) << text;
  EXPECT_NE(text.find("プラグイン6の読み込みに失敗しました"), std::string::npos) << text;
  EXPECT_EQ(Slot(6).number, -1);
  EXPECT_EQ(Slot(249).number, 249);
}

// The game's plug-ins, some damaged as a disk or a copy damages a file: 16
// random bytes written over a seeded place of the relocations the loader
// applies (a fault while relocating, or the loader's own assertion, ends
// the process that maps it), or of a part it never reads. Each is tried in
// a child first: those that kill it are refused with the loader's box, the
// start-up reading goes on and every other plug-in is read and loads.
// The trials run real children: a suite of their own, run beside the rest.
class PluginTrialTest : public PluginHostTest {};

TEST_F(PluginTrialTest, DamagedPluginsThatKillTheLoaderAreRefusedWithItsBoxAndTheOthersLoad) {
  InstallGamePlugins();
  struct Case {
    int number;
    const char* section;
    std::uint32_t seed;
    bool refused;
  };
  const Case cases[] = {
      {6, ".rela.dyn", 11, true},
      {16, ".rela.dyn", 23, true},
      {25, ".rela.dyn", 37, true},
      {33, ".comment", 5, false},
  };
  for (const Case& c : cases) {
    char name[32];
    std::snprintf(name, sizeof name, "/hap%03d.pli", c.number);
    std::string bytes = Slurp(std::string(ZRN_GAME_PLUGIN_DIR) + name);
    const auto [offset, size] = ElfSectionOf(bytes, c.section);
    ASSERT_GE(size, 48u) << c.section;
    std::uint32_t x = c.seed;
    const auto next = [&x] { return (x = x * 1664525u + 1013904223u) >> 8; };
    const std::size_t at = offset + next() % std::min<std::size_t>(size - 16, 2400);
    for (std::size_t i = 0; i < 16; ++i) bytes[at + i] = static_cast<char>(next());
    WriteHost(std::string("plugin") + name, media_test::Str(bytes));
  }
  StartWithTrials();
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  std::vector<std::string> boxes = BoxTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string words = "プラグイン" + std::to_string(c.number) + "の読み込みに失敗しました";
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [&](const std::string& b) { return b.find(words) != std::string::npos; });
    EXPECT_EQ(box != boxes.end(), c.refused);
    if (box != boxes.end()) {
      EXPECT_NE(box->find("a trial load"), std::string::npos) << *box;
      boxes.erase(box);
    }
    EXPECT_EQ(Slot(c.number).number, c.refused ? -1 : c.number);
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  // Every library was handed to a child once.
  EXPECT_EQ(tried_.size(), 33u);
  for (int n = 1; n <= 33; ++n) {
    if (n != 6 && n != 16 && n != 25) {
      EXPECT_EQ(Slot(n).number, n) << n;
    }
  }
  // The second year's plug-ins load but the refused one (25), which was
  // never read.
  platform::Headless_ClearMessageBoxLog();
  SetYear(1);
  Plugin_LoadForYear(1);
  EXPECT_EQ(Loaded(), (std::vector<int>{11, 21, 29, 33}));
  EXPECT_TRUE(BoxTexts().empty());
}

// Plug-ins that loaded are remembered: the next start maps them directly,
// with no child; only one whose bytes changed is tried again.
TEST_F(PluginTrialTest, AnUnchangedPluginIsNotTriedAgainOnTheNextStartAndAChangedOneIs) {
  InstallGamePlugins();
  StartWithTrials();
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  EXPECT_EQ(tried_.size(), 33u);
  EXPECT_TRUE(BoxTexts().empty());
  tried_.clear();
  StartWithTrials();
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  SetYear(0);
  Plugin_LoadForYear(1);
  EXPECT_EQ(Loaded(), (std::vector<int>{1, 6, 16, 33}));
  EXPECT_TRUE(tried_.empty());
  // Plug-in 7 built again: other bytes.
  Plugin_FreeAll();
  std::ofstream(Host("plugin/hap007.pli"), std::ios::binary | std::ios::app) << std::string(16, '\0');
  StartWithTrials();
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  EXPECT_EQ(tried_, std::vector<std::string>{"hap007.pli"});
  EXPECT_EQ(Slot(7).number, 7);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PluginHostTest, EachYearLoadsThePluginsOfThatYear) {
  InstallAll();
  ReadAll();
  // Plug-in 1 is repeatable over game years 1-9, plug-in 2 declares year 10,
  // 249 is a once-only plug-in of years 1-10 that fires in the first year.
  for (int year = 0; year < 10; ++year) {
    SCOPED_TRACE(year);
    SetYear(year);
    State(1).done = 1;
    State(2).done = 1;  // a year-10 plug-in that has fired stays out as well
    if (year == 9) State(2).done = 0;
    EXPECT_EQ(Plugin_LoadForYear(1), 0);
    const std::vector<int> loaded = Loaded();
    std::vector<int> expected;
    if (year <= 8) expected.push_back(1);
    if (year == 9) expected.push_back(2);
    if (year == 0) expected.insert(expected.end(), {3, 4, 5, 249});
    EXPECT_EQ(loaded, expected);
    // April clears the done flag of the repeatable plug-in it loads.
    EXPECT_EQ(State(1).done, year <= 8 ? 0 : 1);
    if (year == 0) State(249).done = 1;  // it fired
  }
  // A load in the middle of a year keeps the done flags.
  SetYear(3);
  State(1).done = 1;
  Plugin_LoadForYear(0);
  EXPECT_EQ(Loaded(), std::vector<int>{1});
  EXPECT_EQ(State(1).done, 1);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PluginHostTest, TwoEventsOfOneMomentRunInOrderThroughTheMessageWindow) {
  InstallAll();
  ReadAll();
  SetYear(0);
  Game_State().system.plugin_events = 1;
  std::memcpy(Game_State().managers[0].family_name, "Mgr0", 4);
  std::memcpy(Game_State().team[1].family_name, "Pl1", 3);
  std::memcpy(Game_State().team[2].family_name, "Pl2", 3);
  std::memcpy(Game_State().kounai[3].family_name, "Ko3", 3);
  Plugin_LoadForYear(1);

  // The morning scan as the sequencer runs it: every number in turn; a
  // fired event's script is shown, its reply comes, then its result.
  std::vector<int> fired;
  for (int n = 0; n < PLUGIN_NUMBERS; ++n) {
    if (Plugin_Check(n, PLUGIN_MOMENT_MORNING) != 1) continue;
    fired.push_back(n);
    platform::Headless_RunUntilIdle();
    HWND window = MsgWndHolder.client;
    ASSERT_NE(window, nullptr);
    MsgWndState s{};
    ASSERT_EQ(MsgWnd_Inspect(window, &s), 0);
    EXPECT_EQ(std::string(s.text), "test " + std::to_string(n));
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.right, 2);
    char expanded[MSG_TEXT_SIZE];
    MsgWnd_ExpandCodes(window, "%m1/%m2/%s1/%s2/%s3/%a1", expanded);
    EXPECT_EQ(std::string(expanded), "Mgr0//Pl1/Pl2//Ko3");
    msg_test::Commands().clear();
    ClickIn(window, 100, 100);
    EXPECT_EQ(OwnerCommands(owner_), std::vector<WPARAM>{MAKEWPARAM(500, MSGWND_REPLY_END)});
    EXPECT_EQ(Plugin_Result(n), n + 1000);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(State(1).extra[0], 1);
  EXPECT_EQ(State(3).extra[0], 2);
  EXPECT_EQ(State(4).extra[0], 3);
  // Fired today: not again.
  EXPECT_EQ(Plugin_Check(3, PLUGIN_MOMENT_MORNING), 0);
  // The other moments ask their own plug-ins.
  EXPECT_EQ(Plugin_Check(5, PLUGIN_MOMENT_MORNING), 0);
  EXPECT_EQ(Plugin_Check(5, PLUGIN_MOMENT_EVENING), 1);
  platform::Headless_RunUntilIdle();
  msg_test::Commands().clear();
  ClickIn(MsgWndHolder.client, 100, 100);
  EXPECT_EQ(OwnerCommands(owner_), std::vector<WPARAM>{MAKEWPARAM(510, MSGWND_REPLY_END)});
  EXPECT_EQ(Plugin_Check(249, PLUGIN_MOMENT_BEFORE_SCHEDULE), 1);
}

TEST_F(PluginHostTest, NothingIsAskedWithEventsOff) {
  InstallAll();
  ReadAll();
  SetYear(0);
  Game_State().system.plugin_events = 0;
  Plugin_LoadForYear(1);
  EXPECT_EQ(Loaded().size(), 5u);  // loading still follows the year
  EXPECT_EQ(Plugin_Check(3, PLUGIN_MOMENT_MORNING), 0);
  EXPECT_EQ(State(3).done, 0);
  EXPECT_EQ(Plugin_Result(3), 0);
  EXPECT_EQ(State(3).extra[0], 0);
}

TEST_F(PluginHostTest, AFiredEventWithoutAScriptStillGetsItsResult) {
  InstallAll();
  ReadAll();
  SetYear(0);
  Game_State().system.plugin_events = 1;
  Plugin_LoadForYear(1);
  Slot(3).script = nullptr;  // a plug-in that declares no script
  msg_test::Commands().clear();
  EXPECT_EQ(Plugin_Check(3, PLUGIN_MOMENT_MORNING), 1);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(MsgWndHolder.frame, nullptr);
  EXPECT_EQ(OwnerCommands(owner_), std::vector<WPARAM>{MAKEWPARAM(500, MSGWND_REPLY_END)});
}

TEST_F(PluginHostTest, AFreedPluginIsUnloadedAndStartsItsRandomSequenceAgain) {
  InstallAll();
  ReadAll();
  SetYear(0);
  Plugin_LoadForYear(1);
  ASSERT_TRUE(Mapped(1));
  using RandProc = int (*)();
  EXPECT_EQ(Export<RandProc>(1, "test_rand")(), 41);
  EXPECT_EQ(Export<RandProc>(1, "test_rand")(), 18467);
  EXPECT_NE(Slot(1).script, nullptr);

  Plugin_FreeAll();
  EXPECT_TRUE(Loaded().empty());
  EXPECT_EQ(Slot(1).script, nullptr);
  EXPECT_FALSE(Mapped(1));
  EXPECT_FALSE(Mapped(3));

  Plugin_LoadForYear(0);
  const auto rand_again = Export<RandProc>(1, "test_rand");
  EXPECT_EQ(rand_again(), 41);
  EXPECT_EQ(rand_again(), 18467);
  EXPECT_EQ(rand_again(), 6334);
  // The program's own MessageBoxA answers the plug-in.
  using KekkaProc = std::int32_t (*)(std::int32_t);
  Export<KekkaProc>(1, "pli_Kekka")(3);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"PLI_K"});
}

// The support library draws from the module's own generator: every loaded
// plug-in has its own sequence, which starts again when it is loaded again.
TEST_F(PluginHostTest, TheSupportLibraryDrawsFromEachPluginsOwnSequence) {
  InstallAll();
  ReadAll();
  SetYear(0);
  Plugin_LoadForYear(1);
  using RandProc = int (*)();
  const auto first = Export<RandProc>(1, "test_evl_rand");
  const auto second = Export<RandProc>(3, "test_evl_rand");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first(), 41);
  EXPECT_EQ(first(), 18467);
  EXPECT_EQ(second(), 41);
  EXPECT_EQ(first(), 6334);
  EXPECT_EQ(Export<RandProc>(3, "test_rand")(), 18467);  // one generator per module

  Plugin_FreeAll();
  Plugin_LoadForYear(0);
  EXPECT_EQ(Export<RandProc>(1, "test_evl_rand")(), 41);
}

TEST_F(PluginHostTest, ALibraryThatCannotBeLoadedEndsTheYearsLoading) {
  InstallAll();
  ReadAll();
  std::filesystem::remove(Host("plugin/hap003.pli"));
  SetYear(0);
  Plugin_LoadForYear(1);
  EXPECT_EQ(Loaded(), std::vector<int>{1});
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("hap003.pli"), std::string::npos) << texts[0];
  EXPECT_TRUE(texts[0].ends_with("\nプラグイン3の読み込みに失敗しました")) << texts[0];
}

// The game's own 33 plug-ins: each declares its event (game years, moment,
// month), and a year loads its own with their scripts.
TEST_F(PluginHostTest, TheGamesPluginsDeclareTheirEventsAndEachYearLoadsItsOwn) {
  InstallGamePlugins();
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  struct Row {
    int single_year;  // -1: the range 1 to 9, repeatable
    int month;
    int moment;
  };
  constexpr int E = PLUGIN_MOMENT_EVENING;
  const Row rows[33] = {
      {1, 9, 0},  {3, 9, 0},  {5, 9, 0},  {7, 9, 0},  {9, 9, 0},                // sports festival
      {1, 1, 0},  {3, 1, 0},  {5, 1, 0},  {7, 1, 0},  {9, 1, 0},                // New Year
      {2, 6, 0},  {4, 6, 0},  {6, 6, 0},  {8, 6, 0},  {10, 6, 0},               // ball games
      {1, 10, 0}, {3, 10, 0}, {5, 10, 0}, {7, 10, 0}, {9, 10, 0},               // culture festival
      {2, 2, 0},  {4, 2, 0},  {6, 2, 0},  {8, 2, 0},                            // Valentine's Day
      {2, 12, E}, {4, 12, 0}, {6, 12, E}, {8, 12, 0},                           // Christmas Eve
      {2, 2, 0},  {4, 2, 0},  {6, 2, 0},  {8, 2, 0},  {-1, 2, 0},               // after the school trip
  };
  for (int n = 1; n <= 33; ++n) {
    SCOPED_TRACE(n);
    const Row& r = rows[n - 1];
    EXPECT_EQ(Slot(n).number, n);
    EXPECT_FALSE(Mapped(n));  // freed for real after reading
    EXPECT_EQ(Slot(n).repeatable, r.single_year == -1 ? 1 : 0);
    EXPECT_EQ(Slot(n).moment, r.moment);
    EXPECT_EQ(Slot(n).single_year, r.single_year);
    EXPECT_EQ(Slot(n).second_year, -1);
    EXPECT_EQ(Slot(n).first_year, r.single_year == -1 ? 1 : -1);
    EXPECT_EQ(Slot(n).last_year, r.single_year == -1 ? 9 : -1);
    EXPECT_EQ(Slot(n).first_month, r.month);
    EXPECT_EQ(Slot(n).last_month, r.month);
  }

  // The second year's plug-ins with their scripts.
  Game_State().system.plugin_events = 1;
  SetYear(1);
  Plugin_LoadForYear(1);
  EXPECT_EQ(Loaded(), (std::vector<int>{11, 21, 25, 29, 33}));
  for (const auto& [n, count] : {std::pair{25, 11}, std::pair{29, 7}, std::pair{33, 5}}) {
    ASSERT_NE(Slot(n).script, nullptr) << n;
    int lines = 0;
    while (Slot(n).script[lines].text) ++lines;
    EXPECT_EQ(lines, count) << n;
  }

  SystemRecord& sys = Game_State().system;
  sys.plugin_events = 1;
  SetYear(0);
  Plugin_LoadForYear(1);
  EXPECT_EQ(Loaded(), (std::vector<int>{1, 6, 16, 33}));
  // The loaded scripts: 18 lines and the end entry.
  ASSERT_NE(Slot(1).script, nullptr);
  int lines = 0;
  while (Slot(1).script[lines].text) ++lines;
  EXPECT_EQ(lines, 18);
}

// A made event whose saved runner byte says nobody: its outcome shows the
// program's box once and changes nothing.
TEST_F(PluginHostTest, AMadeEventsOutcomeWithoutItsParticipantShowsTheErrorBox) {
  InstallGamePlugins();
  EXPECT_EQ(ReadAll(), PLUGIN_NUMBERS);
  Game_State().system.plugin_events = 1;
  SetYear(0);
  Plugin_LoadForYear(1);
  ASSERT_TRUE(Mapped(1));
  State(1).done = 1;
  State(1).managers[0] = 0;
  State(1).players[0] = EVENT_NOBODY;
  const TeamBlock team = Game_State().team;
  EXPECT_EQ(Plugin_Result(1), -1);
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(U(boxes[0].text.c_str()), "イベントエラー");
  EXPECT_EQ(U(boxes[0].caption.c_str()), "PLI_K");
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].style, MB_OK);
  EXPECT_EQ(std::memcmp(&team, &Game_State().team, sizeof team), 0);
}

}  // namespace
