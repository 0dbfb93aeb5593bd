// Saves and loads that go wrong in the running program on the forged world,
// clicked where a user clicks: a save into a slot whose folder name a plain
// file holds says so in a box and the game goes on; a slot that does not
// read whole is refused with a box at the top menu and in the middle of a
// game, where the game in play is kept; a slot whose files are damaged is
// shown as damaged, not as free.
#include <gtest/gtest.h>
#include <strings.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "screens/title/selectdata.h"
#include "screens/title/topmenu.h"
#include "tests/app/running_program.h"
#include "tests/app/scripted_director.h"
#include "tests/app/title_script.h"
#include "tests/season/season_world_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace title_script;

// The data select's slot n, where its panel is (client coordinates).
constexpr POINT kSlotIn[SAVE_SLOT_COUNT] = {
    {8 + 80, 15 + 64}, {183 + 80, 15 + 64}, {358 + 80, 15 + 64}, {100 + 80, 159 + 64}, {275 + 80, 159 + 64}};

class SaveLoadRoadTest : public RunningProgramTest {
 protected:
  SaveLoadRoadTest() : RunningProgramTest("zrn_save_load_road_") {}

  // A new season game saved into slot 1 and loaded back, up to the first
  // morning's wait.
  void NewGame() {
    ASSERT_NO_FATAL_FAILURE(running_program::LoadClubWorld(11));
    // As a load from the title does, the top menu goes.
    if (HWND top = Topmenu_Frame()) Frame_Close(top);
    ASSERT_NO_FATAL_FAILURE(EnterSeason(200000));
    RunTurns(100);
  }
  fs::path Game() const { return fs::path(folder_.root); }
  // Slot n's "ob.zrd" cut to half: the slot's cards still read, its load
  // does not.
  void CutAlumniFile(int slot) {
    const fs::path ob = InSlot(slot, "ob.zrd");
    ASSERT_TRUE(fs::exists(ob));
    fs::resize_file(ob, fs::file_size(ob) / 2);
  }
  // The game menu's save or load command: the data select opens.
  HWND OpenDataSelect(int command) {
    Menu_Command(MainFrame.frame, command, 0);
    RunTurns(60);
    return Holder(HOLDER_SELECTDATA).client;
  }
  // Slot n of the open data select, then OK on its question.
  void ChooseSlot(HWND client, int slot) {
    ClickIn(client, kSlotIn[slot].x, kSlotIn[slot].y);
    ASSERT_TRUE(MsgWndHolder.client && IsWindow(MsgWndHolder.client)) << "no question for slot " << slot;
    ClickAt(POINT{kQuestionOkX, kQuestionOkY});
    RunTurns(60);
  }
  static std::string BoxText(std::size_t i) {
    const auto& log = platform::Headless_MessageBoxLog();
    return i < log.size() ? cp932::ToUtf8(log[i].text) : std::string();
  }
  // The game in play's school files in the game folder.
  std::size_t SchoolFilesInPlay() const {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(Game())) {
      const std::string name = e.path().filename().string();
      n += e.is_regular_file() && name.size() == 10 && name[0] == 'C' && name.ends_with(".ZRD");
    }
    return n;
  }
  // The game goes on: the day waits for the director's commands, the next
  // day can be given and starts.
  void GameGoesOn() {
    ASSERT_EQ(SceneState, SCENE_WAIT);
    ASSERT_EQ(MenuMode, 0);
    ASSERT_TRUE(soak::Offered(CMD_NEXT_DAY));
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    EXPECT_TRUE(RunUntil([] { return SceneState != SCENE_WAIT; }, 2000)) << "the next day did not start";
  }
  // A file of slot n's folder, its name matched without regard to case.
  fs::path InSlot(int slot, const std::string& name) const {
    const fs::path folder = Game() / ("DATA" + std::to_string(slot + 1));
    if (fs::is_directory(folder)) {
      for (const auto& e : fs::directory_iterator(folder)) {
        if (strcasecmp(e.path().filename().c_str(), name.c_str()) == 0) return e.path();
      }
    }
    return folder / name;
  }
};

TEST_F(SaveLoadRoadTest, ASaveIntoABlockedSlotSaysSoAndTheGameGoesOn) {
  ASSERT_NO_FATAL_FAILURE(NewGame());
  std::ofstream(Game() / "DATA3.NEW") << "in the way";
  platform::Headless_ClearMessageBoxLog();
  const auto team = std::make_unique<TeamBlock>(Game_State().team);
  const SystemRecord system = Game_State().system;

  HWND client = OpenDataSelect(CMD_SAVE);
  ASSERT_NE(client, nullptr);
  ASSERT_NO_FATAL_FAILURE(ChooseSlot(client, 2));
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(BoxText(0),
            "ゲームはデータ３にセーブされていません。\n同じ名前のファイル「DATA3.NEW」があります。\n"
            "ゲームはそのまま続けられます。");
  EXPECT_FALSE(fs::exists(InSlot(2, "SYSTEM.ZRD")));
  // The game in play is as it was and the screen waits for another slot.
  EXPECT_EQ(std::memcmp(Game_State().team.data(), team->data(), sizeof(TeamBlock)), 0);
  EXPECT_EQ(Game_State().system.date, system.date);
  ASSERT_EQ(Holder(HOLDER_SELECTDATA).client, client);
  EXPECT_TRUE(IsWindowEnabled(client));
  ASSERT_NO_FATAL_FAILURE(ChooseSlot(client, 3));
  EXPECT_EQ(Holder(HOLDER_SELECTDATA).frame, nullptr);
  EXPECT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(Save_CheckSlot(3), 0);
  ASSERT_NO_FATAL_FAILURE(GameGoesOn());
}

TEST_F(SaveLoadRoadTest, ASlotThatDoesNotLoadIsRefusedAtTheTopMenu) {
  ASSERT_NO_FATAL_FAILURE(NewGame());
  ASSERT_EQ(Save_SaveGame(2), 0);
  ASSERT_NO_FATAL_FAILURE(CutAlumniFile(2));
  // Back at the title: the top menu offers the load.
  Screen_Host().ReturnToTitle();
  ASSERT_TRUE(RunUntil([] { return Topmenu_Frame() != nullptr; }, 2000));
  RunTurns(40);
  platform::Headless_ClearMessageBoxLog();
  ClickAt(POINT{ItemX(1), ItemY(1)});
  HWND client = Holder(HOLDER_SELECTDATA).client;
  ASSERT_NE(client, nullptr);
  ASSERT_NO_FATAL_FAILURE(ChooseSlot(client, 2));
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(BoxText(0), "データの読み込みに失敗しました。");
  EXPECT_NE(Topmenu_Frame(), nullptr);
  EXPECT_EQ(SceneState, SCENE_WAIT);
  ASSERT_EQ(Holder(HOLDER_SELECTDATA).client, client);
  EXPECT_TRUE(IsWindowEnabled(client));
  // The good slot loads.
  ASSERT_NO_FATAL_FAILURE(ChooseSlot(client, 1));
  EXPECT_TRUE(RunUntil([] { return Topmenu_Frame() == nullptr && SceneState == SCENE_WAIT && MenuMode == 0; }, 200000));
}

TEST_F(SaveLoadRoadTest, ASlotThatDoesNotLoadIsRefusedInTheMiddleOfAGameAndTheGameIsKept) {
  ASSERT_NO_FATAL_FAILURE(NewGame());
  ASSERT_EQ(Save_SaveGame(2), 0);
  ASSERT_NO_FATAL_FAILURE(CutAlumniFile(2));
  platform::Headless_ClearMessageBoxLog();
  const auto team = std::make_unique<TeamBlock>(Game_State().team);
  const SystemRecord system = Game_State().system;
  const std::size_t schools = SchoolFilesInPlay();
  ASSERT_GT(schools, 0u);

  HWND client = OpenDataSelect(CMD_LOAD);
  ASSERT_NE(client, nullptr);
  ASSERT_NO_FATAL_FAILURE(ChooseSlot(client, 2));
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  EXPECT_EQ(BoxText(0), "データの読み込みに失敗しました。");
  EXPECT_EQ(Topmenu_Frame(), nullptr);
  EXPECT_EQ(std::memcmp(Game_State().team.data(), team->data(), sizeof(TeamBlock)), 0);
  EXPECT_EQ(std::memcmp(&Game_State().system, &system, sizeof system), 0);
  EXPECT_EQ(SchoolFilesInPlay(), schools);
  // The user gives up the load and plays on.
  ClickIn(client, 236 + 8, 305 + 8);
  RunTurns(60);
  EXPECT_EQ(Holder(HOLDER_SELECTDATA).frame, nullptr);
  ASSERT_NO_FATAL_FAILURE(GameGoesOn());
}

TEST_F(SaveLoadRoadTest, ASlotWithDamagedFilesIsShownDamaged) {
  ASSERT_NO_FATAL_FAILURE(NewGame());
  ASSERT_EQ(Save_SaveGame(2), 0);
  ASSERT_EQ(Save_SaveGame(3), 0);
  // Slot 3's system record cut short; slot 4's own school file with a
  // wrong magic.
  fs::resize_file(InSlot(2, "SYSTEM.ZRD"), 100);
  char own[16];
  ASSERT_EQ(Save_MakeSchoolFileName(own, sizeof own, Game_State().system.prefecture, Game_State().system.school), 0);
  {
    std::fstream f(InSlot(3, own), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.good());
    f.write("XXXXXXXX", 8);
  }
  HWND client = OpenDataSelect(CMD_SAVE);
  ASSERT_NE(client, nullptr);
  const SelectdataState* s = reinterpret_cast<SelectdataState*>(GetWindowLongPtrA(client, GWLP_USERDATA));
  ASSERT_NE(s, nullptr);
  const std::uint8_t used[] = {0, 1, 0, 0, 0};
  const std::uint8_t damaged[] = {0, 0, 1, 1, 0};
  for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
    EXPECT_EQ(s->probe->used[n], used[n]) << n;
    EXPECT_EQ(s->probe->damaged[n], damaged[n]) << n;
  }
  // Saving over a damaged slot asks as over a used one.
  ClickIn(client, kSlotIn[2].x, kSlotIn[2].y);
  MsgWndState shown{};
  ASSERT_TRUE(MsgWndHolder.client && MsgWnd_Inspect(MsgWndHolder.client, &shown) == 0 && shown.text);
  EXPECT_EQ(cp932::ToUtf8(shown.text), "データ３を上書きセーブします\nよろしいですか？");
  ClickAt(POINT{kQuestionOkX, kQuestionOkY});
  RunTurns(60);
  EXPECT_EQ(Holder(HOLDER_SELECTDATA).frame, nullptr);
  EXPECT_EQ(Save_CheckSlot(2), 0);
}

}  // namespace
