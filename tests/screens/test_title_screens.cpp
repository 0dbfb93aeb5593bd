// The title screens over the BASE window, drawn with the forged art and
// with the save slots in memory: the top menu with and without a saved
// game, the data select in load and save mode, a save and a load through
// the confirmation, the settings and the end question.
#include <gtest/gtest.h>

#include <functional>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/base_window.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/picture.h"
#include "media/sound_channels.h"
#include "media/text_draw.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/win_user.h"
#include "screens/title/config.h"
#include "screens/title/confirm.h"
#include "screens/title/selectdata.h"
#include "screens/title/topmenu.h"
#include "season/plugin_host.h"
#include "tests/data/test_save_fixture.h"
#include "tools/forge/art/art_resources.h"

namespace {

using test_save::Fill;

// Records what the title screens ask of the shell and of the program.
struct Recorder {
  std::vector<std::string> calls;
  WindowHolder selectdata, config;
};
Recorder* g_rec = nullptr;

HWND BaseWnd() { return WindowHolderBlock[1].frame; }

// The shell around the title screens: the data select and the settings
// open over the BASE window into the recorder's holders, the session steps
// are recorded, the return to the title asks for the top menu's scene.
class TitleHost : public NullScreenHost {
 public:
  HWND BaseWindow() override { return BaseWnd(); }
  HWND MainFrameWindow() override { return MainFrame.frame; }
  int OpenScreen(ScreenId screen, int arg) override {
    g_rec->calls.push_back("open " + std::to_string(screen.value) + " " + std::to_string(arg));
    if (screen == SCREEN_SELECTDATA) return Selectdata_Create(&g_rec->selectdata, BaseWnd(), arg);
    if (screen == CMD_CONFIG) return Config_Create(&g_rec->config, BaseWnd());
    return -1;
  }
  void CloseScreen(ScreenId screen) override { g_rec->calls.push_back("close " + std::to_string(screen.value)); }
  int CurrentScene() override { return SceneState; }
  void RequestScene(int scene) override { SceneState = scene; }
  HWND ShowMessageLine(HWND, int, int, int, int, const char* text) override {
    g_rec->calls.push_back(std::string("line ") + cp932::ToUtf8(text));
    return nullptr;
  }
  void EndGameInPlay() override { g_rec->calls.push_back("reset"); }
  void ReturnToTitle() override {
    g_rec->calls.push_back("title");
    SceneState = SCENE_TOP_MENU;
  }
  void RefreshPrefectureSchools() override { g_rec->calls.push_back("refresh"); }
};

class TitleScreensTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    test_save::SaveTest::SetUp();
    platform::Headless_Reset();
    Frame_ResetState();
    ArtResources_Register();
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", ZRN_GAME_DIR);
    mem_.AddFolder(std::string(ZRN_GAME_DIR) + "/MasterEX");
    for (int n = 1; n <= 5; ++n) mem_.AddFolder(std::string(ZRN_GAME_DIR) + "/DATA" + std::to_string(n));
    previous_host_ = Screen_InstallHost(&host_);
    g_rec = &rec_;
    // The cards' date digits are the white picture font, as start-up binds it.
    ASSERT_EQ(Pict_Load(digits_, "system\\SSFN1_W.V12", nullptr), 0);
    ASSERT_EQ(Pict_Load(digit_escapes_, "system\\SSFN2_W.V12", nullptr), 0);
    TextPicts.glyphs_white = &digits_;
    TextPicts.escapes_white = &digit_escapes_;
    ASSERT_EQ(Frame_Register(nullptr), 0);
    ASSERT_EQ(Base_Register(nullptr), 0);
    ASSERT_NE(IconWnd_Register(nullptr), 0);
    ASSERT_EQ(MsgWnd_Register(nullptr), 0);
    ASSERT_EQ(Topmenu_Register(), 0);
    ASSERT_EQ(Selectdata_Register(), 0);
    ASSERT_EQ(Config_Register(), 0);
    ASSERT_EQ(Frame_Create(&MainFrame, Sj("ルーデン２"), WS_POPUP, 0x610000, 208, 209, 112, 84, 802, 617, nullptr, 0, -1),
              0);
    ASSERT_EQ(Base_Create(&WindowHolderBlock[1], MainFrame.frame), 0);
    Base_SetPicture(WindowHolderBlock[1].frame, BASE_TILE);
    ShowWindow(WindowHolderBlock[1].frame, SW_SHOW);
    ShowWindow(MainFrame.frame, SW_SHOW);
    platform::Headless_SetAppActive(true);
    Frame_Relayout(MainFrame.frame, 1);
    DisplayInfo.screen_width = 1024;
    DisplayInfo.screen_height = 768;
    // Music through MIDI with DirectSound running: a load keeps mode 1.
    MidiState = 1;
    DirectSoundReady = 1;
    SceneState = SCENE_WAIT;
  }
  void TearDown() override {
    DestroyWindow(MainFrame.frame);
    MainFrame = WindowHolder{};
    WindowHolderBlock[1] = WindowHolder{};
    Screen_InstallHost(previous_host_);
    TextPicts = TextPictures{};
    g_rec = nullptr;
    Frame_ResetState();
    Pict_CloseArchive();
    platform::Headless_Reset();
    test_save::SaveTest::TearDown();
  }
  static HWND Base() { return WindowHolderBlock[1].frame; }

  // A game of school 34 of prefecture 12 whose records hold a pattern of
  // the seed, saved into slot.
  void SaveGameInto(int slot, std::uint32_t seed) {
    GameState& g = Game_State();
    Fill(&g.school, sizeof g.school, seed);
    Fill(&g.director, sizeof g.director, seed + 1);
    Fill(g.team.data(), sizeof g.team, seed + 2);
    Fill(g.managers.data(), sizeof g.managers, seed + 3);
    Fill(&g.alumni, sizeof g.alumni, seed + 4);
    g.system.prefecture = 12;
    g.system.school = 34;
    g.system.date = (3u << 8) | (6u << 12);  // 7 April of the first year
    g.system.mode_flags = PLAY_MODE_SEASON_DAY;
    g.system.music_mode = 1;
    g.school.prefecture = 12;
    g.school.school = 34;
    g.school.first_years = 10;
    g.school.second_years = 10;
    g.school.third_years = 10;
    g.school.manager_count = 2;
    std::memcpy(g.school.name, Sj("桜丘"), std::strlen(Sj("桜丘")) + 1);
    std::memset(g.director.family_name, 0, 8);
    std::memset(g.director.given_name, 0, 6);
    std::memcpy(g.director.family_name, Sj("山田"), 4);
    std::memcpy(g.director.given_name, Sj("太郎"), 4);
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, 34);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
    ASSERT_EQ(Save_SaveGame(slot), 0);
  }

  void ExpectGolden(const char* name) {
    platform::Headless_RunUntilIdle();
    const platform::Image shot =
        platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
    const platform::GoldenResult result =
        platform::Png_CompareGolden(shot, std::string(ZRN_GOLDEN_DIR) + "/" + name + ".png");
    EXPECT_TRUE(result.ok) << result.message;
  }

  // A click at a point of a window's client area.
  static void ClickAt(HWND client, int x, int y) {
    SendMessageA(client, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(client, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(client, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  TitleHost host_;
  Recorder rec_;
  WindowHolder topmenu_;
  DibSurface colours_;
  Picture digits_, digit_escapes_;

 private:
  ScreenHost* previous_host_ = nullptr;
};

TEST_F(TitleScreensTest, WithoutASavedGameTheLoadItemIsGreyAndOpensNothing) {
  ASSERT_EQ(Topmenu_Create(&topmenu_, Base()), 0);
  ASSERT_NE(Topmenu_Frame(), nullptr);
  TopmenuState* s =
      reinterpret_cast<TopmenuState*>(GetWindowLongPtrA(topmenu_.client, GWLP_USERDATA));
  ASSERT_NE(s, nullptr);
  const std::uint8_t expected[TOPMENU_ITEMS] = {1, 0, 0, 1, 0, 0, 1, 1};
  EXPECT_EQ(std::memcmp(s->itemAvailable, expected, sizeof expected), 0);
  ExpectGolden("topmenu-empty");
  ClickAt(topmenu_.client, 320 + 10, 76 + 10);  // item 1
  EXPECT_TRUE(rec_.calls.empty());
  EXPECT_TRUE(IsWindowEnabled(Topmenu_Frame()));
  // A second opening only re-shows the menu.
  ASSERT_EQ(Topmenu_Create(&topmenu_, Base()), 0);
  EXPECT_EQ(GetDlgItem(Base(), TOPMENU_FRAME_ID), topmenu_.frame);
}

TEST_F(TitleScreensTest, OneSlotMakesTheItemsAvailableAndLoadOpensTheDataSelect) {
  SaveGameInto(1, 7);
  ASSERT_EQ(Topmenu_Create(&topmenu_, Base()), 0);
  auto* s = reinterpret_cast<TopmenuState*>(GetWindowLongPtrA(topmenu_.client, GWLP_USERDATA));
  for (int i = 0; i < TOPMENU_ITEMS; ++i) EXPECT_EQ(s->itemAvailable[i], 1) << i;
  SendMessageA(topmenu_.client, WM_MOUSEMOVE, 0, MAKELPARAM(320 + 40, 76 + 40));
  ExpectGolden("topmenu-one-slot-hover");
  // Press on one item and release over another: nothing.
  SendMessageA(topmenu_.client, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(320 + 40, 76 + 40));
  SendMessageA(topmenu_.client, WM_LBUTTONUP, 0, MAKELPARAM(16 + 40, 168 + 40));
  EXPECT_TRUE(rec_.calls.empty());
  ClickAt(topmenu_.client, 320 + 40, 76 + 40);
  ASSERT_EQ(rec_.calls.size(), 1u);
  EXPECT_FALSE(IsWindowEnabled(Topmenu_Frame()));
  ASSERT_NE(rec_.selectdata.frame, nullptr);
}

// A slot whose own school's file or system record does not read is shown
// as damaged, never as free, and the probe ends nothing; a slot without
// files is free.
TEST_F(TitleScreensTest, ADamagedSlotIsShownDamagedAndEndsNothing) {
  SaveGameInto(0, 3);
  SaveGameInto(2, 5);
  SaveGameInto(3, 6);
  // Slot 3's school file with a wrong magic.
  const std::string school = std::string(ZRN_GAME_DIR) + "/DATA3/C12034.ZRD";
  std::vector<std::uint8_t> bytes = *mem_.Bytes(school);
  bytes[0] = 'X';
  mem_.Put(school, bytes);
  // Slot 4's system record cut short.
  const std::string system = std::string(ZRN_GAME_DIR) + "/DATA4/SYSTEM.ZRD";
  std::vector<std::uint8_t> cut = *mem_.Bytes(system);
  cut.resize(100);
  mem_.Put(system, cut);
  auto probe = std::make_unique<SlotProbe>();
  EXPECT_EQ(Selectdata_ProbeSlots(*probe), 1);
  const std::uint8_t used[] = {1, 0, 0, 0, 0};
  const std::uint8_t damaged[] = {0, 0, 1, 1, 0};
  for (int n = 0; n < SAVE_SLOT_COUNT; ++n) {
    EXPECT_EQ(probe->used[n], used[n]) << n;
    EXPECT_EQ(probe->damaged[n], damaged[n]) << n;
  }
  EXPECT_TRUE(test_save::Notices().empty());
  // The load screen shows the two damaged slots with their word; neither
  // can be chosen. The save screen asks before it overwrites one.
  ASSERT_EQ(Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_LOAD), 0);
  ExpectGolden("selectdata-load-damaged");
  ClickAt(rec_.selectdata.client, 358 + 20, 15 + 20);
  EXPECT_EQ(MsgWndHolder.frame, nullptr);
  Frame_Close(rec_.selectdata.frame);
  platform::Headless_RunUntilIdle();
  ASSERT_EQ(Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_SAVE), 0);
  ClickAt(rec_.selectdata.client, 358 + 20, 15 + 20);
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  MsgWndState shown{};
  ASSERT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &shown), 0);
  ASSERT_NE(shown.text, nullptr);
  EXPECT_EQ(cp932::ToUtf8(shown.text), "データ３を上書きセーブします\nよろしいですか？");
}

TEST_F(TitleScreensTest, SaveThenReturnToTheTitleThenLoadGivesTheSameGame) {
  SaveGameInto(0, 11);
  SaveGameInto(4, 13);
  GameState& g = Game_State();
  Fill(g.team.data(), sizeof g.team, 99);
  g.system.desktop_widths[0] = 0;
  SavedPositionTable[5] = RECT{10, 20, 300, 400};
  const auto saved_team = std::make_unique<TeamBlock>(g.team);
  char name[16];
  Save_MakeSchoolFileName(name, sizeof name, 12, 34);
  ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                   g.team.data()),
            0);

  // 1400: slot 2, OK.
  ASSERT_EQ(Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_SAVE), 0);
  ExpectGolden("selectdata-save-empty");
  ClickAt(rec_.selectdata.client, 358 + 20, 15 + 20);
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(rec_.selectdata.frame, nullptr);
  const auto saved_system = std::make_unique<SystemRecord>(g.system);

  // Back at the title, the game in play is gone.
  Fill(g.team.data(), sizeof g.team, 5);
  SavedPositionTable[5] = RECT{};
  ASSERT_EQ(Topmenu_Create(&topmenu_, Base()), 0);
  ClickAt(topmenu_.client, 320 + 40, 76 + 40);
  ASSERT_NE(rec_.selectdata.client, nullptr);
  ExpectGolden("selectdata-load-3slots");
  ClickAt(rec_.selectdata.client, 358 + 20, 15 + 20);
  SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
  platform::Headless_RunUntilIdle();

  EXPECT_EQ(SceneState, SCENE_SEASON_START);
  EXPECT_EQ(Topmenu_Frame(), nullptr);
  EXPECT_EQ(rec_.selectdata.frame, nullptr);
  // The school file keeps the players of the three grades.
  EXPECT_EQ(std::memcmp(g.team.data(), saved_team->data(), 30 * sizeof(PlayerRecord)), 0);
  EXPECT_EQ(std::memcmp(static_cast<const void*>(&g.system), saved_system.get(), sizeof(SystemRecord)), 0);
  EXPECT_EQ(SavedPositionTable[5].right, 300);
}

// A game saved on a tournament day goes on at its tournament table, with the
// school screen closed; one saved on another day at the school.
TEST_F(TitleScreensTest, AGameSavedOnATournamentDayResumesAtTheTournamentTable) {
  std::uint8_t setup[27] = {};
  void* const kept = PluginInterfaceTable.record[PLI_MATCH_SETUP];
  PluginInterfaceTable.record[PLI_MATCH_SETUP] = setup;
  for (const int mode : {PLAY_MODE_TOURNAMENT_DAY, PLAY_MODE_SEASON_DAY}) {
    SCOPED_TRACE(mode);
    setup[0] = 0;  // a match talk would still be due
    SaveGameInto(3, 41);
    System_SetPlayMode(Game_State().system, mode);
    ASSERT_EQ(Save_SaveGame(3), 0);
    rec_.calls.clear();
    SceneState = SCENE_WAIT;
    ASSERT_EQ(Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_LOAD), 0);
    ClickAt(rec_.selectdata.client, 100 + 20, 159 + 20);
    SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
    platform::Headless_RunUntilIdle();
    if (mode == PLAY_MODE_TOURNAMENT_DAY) {
      EXPECT_EQ(SceneState, SCENE_TOURNAMENT_TABLE);
      EXPECT_EQ(rec_.calls, (std::vector<std::string>{"reset", "refresh", "close " + std::to_string(CMD_GAKKOU)}));
    } else {
      EXPECT_EQ(SceneState, SCENE_SEASON_START);
      EXPECT_EQ(rec_.calls,
                (std::vector<std::string>{"reset", "refresh", "close " + std::to_string(SCREEN_TOURNAMENT_TABLE)}));
    }
    EXPECT_EQ(rec_.selectdata.frame, nullptr);
    EXPECT_EQ(setup[0], 255);  // the loaded game has no match set up
  }
  PluginInterfaceTable.record[PLI_MATCH_SETUP] = kept;
}

// A slot that does not read whole is refused before anything of the game
// in play is touched: the box says so (the confirmation is still open in
// the message window), the game goes on and another slot can be chosen.
TEST_F(TitleScreensTest, ARefusedLoadIsToldInABoxAndKeepsTheGameInPlay) {
  SaveGameInto(1, 21);
  SaveGameInto(3, 23);
  GameState& g = Game_State();
  Fill(g.team.data(), sizeof g.team, 77);
  const auto team = std::make_unique<TeamBlock>(g.team);
  ASSERT_EQ(Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_LOAD), 0);
  // The slot's tournament file goes missing after the probe.
  mem_.Delete(std::string(ZRN_GAME_DIR) + "/DATA2/TNMT_INF.ZRD");
  const auto before = mem_.Tree(ZRN_GAME_DIR);
  ClickAt(rec_.selectdata.client, 183 + 20, 15 + 20);
  SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
  platform::Headless_RunUntilIdle();
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(cp932::ToUtf8(boxes[0].text), "データの読み込みに失敗しました。");
  EXPECT_TRUE(rec_.calls.empty());  // no reset, no return to the title
  EXPECT_EQ(SceneState, SCENE_WAIT);
  EXPECT_EQ(std::memcmp(g.team.data(), team->data(), sizeof(TeamBlock)), 0);
  EXPECT_TRUE(mem_.Tree(ZRN_GAME_DIR) == before);
  ASSERT_NE(rec_.selectdata.frame, nullptr);
  EXPECT_TRUE(IsWindowEnabled(rec_.selectdata.client));
  // Another slot loads.
  ClickAt(rec_.selectdata.client, 100 + 20, 159 + 20);
  SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(SceneState, SCENE_SEASON_START);
  EXPECT_EQ(rec_.selectdata.frame, nullptr);
}

// A load that fails after the slot was read whole (its school files cannot
// be put into the game folder) has ended the game in play already: the box
// says so and the game goes back to the title.
TEST_F(TitleScreensTest, ALoadThatFailsLateTellsTheUserAndGoesBackToTheTitle) {
  SaveGameInto(1, 21);
  ASSERT_EQ(Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_LOAD), 0);
  ClickAt(rec_.selectdata.client, 183 + 20, 15 + 20);
  mem_.SetSpaceLeft(0);
  SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
  mem_.SetSpaceLeft(-1);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(SceneState, SCENE_TOP_MENU);
  ASSERT_FALSE(rec_.calls.empty());
  EXPECT_EQ(rec_.calls.back(), "title");
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(cp932::ToUtf8(boxes[0].text), "データの読み込みに失敗しました。");
}

// A save that fails says so and why, and leaves the game in play and the
// screen as they were, so that another slot can be chosen.
TEST_F(TitleScreensTest, AFailedSaveIsToldWithItsReasonAndTheGameGoesOn) {
  SaveGameInto(0, 31);
  GameState& g = Game_State();
  Fill(g.team.data(), sizeof g.team, 55);
  const auto team = std::make_unique<TeamBlock>(g.team);
  // A file holds the name of slot 3's staging folder.
  mem_.Put(std::string(ZRN_GAME_DIR) + "/DATA3.NEW", {1, 2, 3});
  ASSERT_EQ(Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_SAVE), 0);
  ClickAt(rec_.selectdata.client, 358 + 20, 15 + 20);
  SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
  platform::Headless_RunUntilIdle();
  const auto& boxes = platform::Headless_MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(cp932::ToUtf8(boxes[0].text),
            "ゲームはデータ３にセーブされていません。\n同じ名前のファイル「DATA3.NEW」があります。\n"
            "ゲームはそのまま続けられます。");
  EXPECT_TRUE(mem_.Tree(std::string(ZRN_GAME_DIR) + "/DATA3").empty());
  EXPECT_EQ(std::memcmp(g.team.data(), team->data(), sizeof(TeamBlock)), 0);
  ASSERT_NE(rec_.selectdata.frame, nullptr);
  EXPECT_TRUE(IsWindowEnabled(rec_.selectdata.client));
  // Slot 4 takes the game.
  ClickAt(rec_.selectdata.client, 100 + 20, 159 + 20);
  SendMessageA(rec_.selectdata.client, WM_COMMAND, MAKEWPARAM(CMD_OK, SELECTDATA_REPLY), 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(rec_.selectdata.frame, nullptr);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Save_LoadGame(3), 0);
}

// The settings or the save screen chosen again (the Window menu's item)
// while minimised come back restored, on top and active.
TEST_F(TitleScreensTest, ASecondCommandRestoresAMinimisedSettingsOrSaveScreen) {
  struct Case {
    const char* name;
    WindowHolder* holder;
    std::function<int()> open;
  };
  const Case cases[] = {
      {"settings", &rec_.config, [this] { return Config_Create(&rec_.config, Base()); }},
      {"save", &rec_.selectdata,
       [this] { return Selectdata_Create(&rec_.selectdata, Base(), SELECTDATA_MODE_SAVE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.open(), 0);
    HWND frame = c.holder->frame;
    ASSERT_NE(frame, nullptr);
    ShowWindow(frame, SW_MINIMIZE);
    platform::Headless_RunUntilIdle();
    ASSERT_TRUE(IsIconic(frame));
    ASSERT_EQ(c.open(), 0);
    platform::Headless_RunUntilIdle();
    EXPECT_EQ(c.holder->frame, frame);
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(GetTopWindow(Base()), frame);
    EXPECT_EQ(ActiveFrame, frame);
    DestroyWindow(frame);
    platform::Headless_RunUntilIdle();
  }
}

TEST_F(TitleScreensTest, SettingsDrawAndOkStoresKeepingTheOtherBits) {
  GameState& g = Game_State();
  g.system.help_flags = 0xEF;
  g.system.music_mode = 1;
  ASSERT_EQ(Config_Create(&rec_.config, Base()), 0);
  ExpectGolden("config-default");
  HWND client = rec_.config.client;
  ClickAt(client, 222 + 5, 112 + 5);   // music: none
  ClickAt(client, 194 + 5, 280 + 5);   // explanations off
  ClickAt(client, 518 + 5, 328 + 5);   // fastest
  SendMessageA(client, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  ExpectGolden("config-after-clicks");
  CurrentBgm = 2;
  SendMessageA(client, WM_COMMAND, CMD_OK, 0);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(g.system.music_mode, 2);
  EXPECT_EQ(g.system.help_flags, 0xFF);
  EXPECT_EQ(g.system.match_speed, 3);
  EXPECT_EQ(CurrentBgm, 2);
  EXPECT_EQ(rec_.config.frame, nullptr);
}

TEST_F(TitleScreensTest, TheEndQuestionShowsItsTextAndRepliesWithItsId) {
  ASSERT_EQ(Topmenu_Create(&topmenu_, Base()), 0);
  ClickAt(topmenu_.client, 320 + 40, 352 + 40);  // item 7
  EXPECT_FALSE(IsWindowEnabled(Topmenu_Frame()));
  EXPECT_EQ(PendingExitAction, EXIT_ACTION_QUIT);
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  ExpectGolden("confirm-exit");
  PendingExitAction = EXIT_ACTION_NONE;
}

}  // namespace
