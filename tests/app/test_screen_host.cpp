// The screen registry, the program's screen host and the null host, and the
// placeholders' scene requests through the host.
#include <functional>
#include <set>
#include <string>

#include "app/menu_command.h"
#include "app/program_host.h"
#include "app/scene_calls.h"
#include "app/screen_registry.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"
#include "app/shell/screen_table.h"
#include "matchui/match_window.h"
#include "screens/planning/appeve.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakreport.h"
#include "screens/season_frame/newbuin.h"
#include "tests/app/scene_test_util.h"
#include "tests/app/screen_host_test_util.h"

namespace {

using scene_test::SceneTest;
using scene_test::TakeCalls;

// Every command's row names a screen of the screen table with the table's
// window class; two command rows share a holder only where the game opens
// two screens into one (the recruiting list and the tournament guide, save
// and load). The sequencer's own rows no command opens.
TEST(ScreenRegistry, RowsAgreeWithTheScreenTable) {
  std::set<int> ids;
  std::set<int> holders;
  std::set<std::pair<int, int>> shared;
  for (const ScreenRegistryRow& row : Screen_Registry()) {
    SCOPED_TRACE(row.screen.value);
    EXPECT_TRUE(ids.insert(row.screen.value).second);
    ASSERT_NE(row.open, nullptr);
    if (row.screen.value >= SCREEN_TOPMENU) {
      EXPECT_EQ(row.menu_modes, SCREEN_BY_SEQUENCER);
      continue;
    }
    const ScreenTableEntry* entry = nullptr;
    for (int i = 0; i < SCREEN_TABLE_ROWS; ++i) {
      if (ScreenTable()[i].command == row.screen.value) entry = &ScreenTable()[i];
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(row.class_name, entry->class_name);
    EXPECT_NE(row.menu_modes, 0u);
    if (row.holder != HOLDER_NONE && !holders.insert(row.holder).second) {
      for (const ScreenRegistryRow& first : Screen_Registry()) {
        if (first.holder == row.holder && first.screen != row.screen) {
          shared.insert({first.screen.value, row.screen.value});
          break;
        }
      }
    }
  }
  // Only saving and loading share a holder; the recruiting list and the
  // tournament guide have one each, so that closing one leaves the other.
  EXPECT_EQ(shared, (std::set<std::pair<int, int>>{{CMD_SAVE, CMD_LOAD}}));
  EXPECT_EQ(Screen_Find(CMD_NEXT_DAY), nullptr);
  EXPECT_TRUE(Screen_FindClass("ZRN VERSION WINDOW")->screen == CMD_VERSION);
  // The built screens register their own classes.
  for (ScreenId built : {ScreenId(SCREEN_TOPMENU), ScreenId(SCREEN_SELECTDATA), ScreenId(CMD_SAVE), ScreenId(CMD_LOAD),
                         ScreenId(CMD_CONFIG), ScreenId(CMD_VERSION), ScreenId(SCREEN_TOURNAMENT_MODE),
                         ScreenId(CMD_SHORTCUT_CFG), ScreenId(SCREEN_DATA_CHANGE), ScreenId(SCREEN_MEMBER_CREATION)}) {
    EXPECT_NE(Screen_Find(built)->register_class, nullptr) << built.value;
  }
}

// The sequencer's rows open into their holders under their parents (the
// BASE window, the school screen's frame) and hand the argument on: a
// season picture's kind, an event picture. The making frame's screens are
// all built: their rows open them directly.
TEST(ScreenRegistry, SequencerScreensOpenUnderTheirParentsWithTheirArgument) {
  static std::string seen;
  SceneCalls calls = Scene_Calls();
  calls.Season_Create = [](WindowHolder* h, HWND p, int kind) {
    seen = "season " + std::to_string(h == &Holder(HOLDER_SEASON)) + std::to_string(p == Scene_BaseWindow()) +
           " " + std::to_string(kind);
    return 0;
  };
  calls.Gakevent_Create = [](WindowHolder* h, HWND p, int picture) {
    seen = "event " + std::to_string(h == &Holder(HOLDER_GAKEVENT)) +
           std::to_string(p != nullptr && p == Holder(HOLDER_GAKKOU).frame) + " " + std::to_string(picture);
    return 0;
  };
  calls.Sinjinsel_Create = [](HWND p, int slot) {
    seen = "members " + std::to_string(p == Scene_BaseWindow()) + " " + std::to_string(slot);
    return 0;
  };
  const SceneCalls previous = Scene_InstallCalls(calls);
  HWND school = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const WindowHolder school_before = Holder(HOLDER_GAKKOU);
  Holder(HOLDER_GAKKOU).frame = school;

  const struct {
    ScreenId screen;
    int arg;
    const char* seen;
  } cases[] = {
      {SCREEN_SEASON_PICTURE, 9, "season 11 9"},
      {SCREEN_SCHOOL_EVENT, 31, "event 11 31"},
      {SCREEN_MEMBER_CREATION, 3, "members 1 3"},
  };
  for (const auto& c : cases) {
    seen.clear();
    EXPECT_EQ(Screen_Open(c.screen, c.arg), 0);
    EXPECT_EQ(seen, c.seen);
  }

  Holder(HOLDER_GAKKOU) = school_before;
  DestroyWindow(school);
  Scene_InstallCalls(previous);
}

class ScreenHostTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    previous_ = Screen_InstallHost(&Program_ScreenHost());
  }
  void TearDown() override {
    Screen_InstallHost(previous_);
    SceneTest::TearDown();
  }
  static void Command(int mode, int id) {
    MenuMode = mode;
    Menu_Command(nullptr, static_cast<WPARAM>(id), 0);
  }

 private:
  ScreenHost* previous_ = nullptr;
};

// A command opens its screen only in the menu modes of its row: the
// director's commands in the season, the match window in a match, the
// information screens in every mode and without menus.
TEST_F(ScreenHostTest, CommandsOpenTheirScreensOnlyInTheirModes) {
  const struct {
    int mode, id;
    const char* calls;
  } cases[] = {
      {2, CMD_HOSPITAL, ""},
      {-1, CMD_CAPTAIN, ""},                 {0, CMD_SIAI, ""},             {1, CMD_SIAI, "Siai_OpenFrame"},
      {2, CMD_SIAI, "Siai_OpenFrame"},       {-1, CMD_SIAI, ""},            {-1, CMD_TEAM_INFO, "TeamInfo_Create(0)"},
      {2, CMD_DATA_WND, "DataWnd_Create(0)"}, {1, CMD_DATA_WND, "DataWnd_Create(0)"},
  };
  for (const auto& c : cases) {
    Command(c.mode, c.id);
    EXPECT_EQ(TakeCalls(), c.calls) << c.mode << " " << c.id;
  }
}

TEST_F(ScreenHostTest, TheProgramHostOpensClosesAndAsksTheSequencer) {
  ScreenHost& host = Screen_Host();
  EXPECT_EQ(host.OpenScreen(CMD_GAKKOU, 0), 0);  // the recorded opener returns 0
  EXPECT_EQ(host.OpenScreen(CMD_NEXT_DAY, 0), -1);
  EXPECT_EQ(TakeCalls(), "Gakkou_Create");

  HWND stray = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Holder(HOLDER_GAKKOU).client = stray;
  host.CloseScreen(CMD_GAKKOU);
  EXPECT_EQ(Holder(HOLDER_GAKKOU).client, nullptr);
  DestroyWindow(stray);

  SceneState = SCENE_MATCH;
  host.RequestScene(SCENE_MATCH_RESULT);
  EXPECT_EQ(SceneState, 4400);
  host.PlayMusic(12);
  host.StopMusic();
  EXPECT_EQ(TakeCalls(), "Bgm_Play(12,-1) Bgm_Stop");
}

TEST_F(ScreenHostTest, TheNullHostOpensNothingAndDropsRequests) {
  NullScreenHost null_host;
  host_test::ScopedScreenHost installed(null_host);
  SceneState = SCENE_MATCH;
  Screen_Host().RequestScene(SCENE_MATCH_RESULT);
  EXPECT_EQ(Screen_Host().OpenScreen(CMD_GAKKOU, 0), -1);
  Screen_Host().PlayMusic(3);
  EXPECT_EQ(SceneState, SCENE_MATCH);
  EXPECT_EQ(Screen_Host().BaseWindow(), nullptr);
  EXPECT_EQ(TakeCalls(), "");
  // Installing null puts the shell's own null host in force.
  Screen_InstallHost(nullptr);
  EXPECT_NE(&Screen_Host(), &Program_ScreenHost());
  EXPECT_EQ(Screen_Host().OpenScreen(CMD_GAKKOU, 0), -1);
  EXPECT_EQ(TakeCalls(), "");
}

// The screens not built yet, and the built pictures and report that cannot
// open, ask for the scene that lets the game go on:
// school creation page after page, the morning pictures, the result screen.
TEST(PlaceholderScenes, EachPlaceholderAsksForTheSceneAfterIt) {
  const struct {
    const char* what;
    std::function<void()> call;
    int scene_before;
    std::vector<int> asked;
  } cases[] = {
      {"event picture", [] { Gakevent_Create(nullptr, nullptr, 3); }, 0, {3205}},
      {"morning season picture", [] { Season_Create(nullptr, nullptr, 5); }, 0, {3205}},
      {"other season picture", [] { Season_Create(nullptr, nullptr, 9); }, 0, {}},
      {"own daily report", [] { Gakreport_Create(nullptr, nullptr, 0); }, 0, {3600}},
      {"no match request in January", [] { Appeve_Create(nullptr, nullptr); }, 0, {3230}},
      {"new members", [] { Newbuin_Create(nullptr, nullptr, 0); }, 0, {3210}},
      {"match frame without a match window", [] { Field_AnimationTick(); }, 4300, {}},
      {"match result", [] { Kekka_Create(nullptr, nullptr); }, 0, {4600}},
  };
  platform::Headless_Reset();
  for (const auto& c : cases) {
    host_test::RecordingScreenHost host;
    host_test::ScopedScreenHost installed(host);
    SceneState = c.scene_before;
    c.call();
    EXPECT_EQ(host.scenes, c.asked) << c.what;
  }
  SceneState = 0;
  platform::Headless_Reset();
}

}  // namespace
