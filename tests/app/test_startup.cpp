// The program on the forged game folder: start-up, turns of the main loop,
// a scripted quit and shut-down, the start-up's refusals, and a second copy
// of the real program refused while the first runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/class_registration.h"
#include "app/menu_command.h"
#include "app/shared_pictures.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell_helpers.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/gen_players.h"
#include "data/list_columns.h"
#include "data/lyrics.h"
#include "data/prefecture_map.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "app/shell/pvlist_columns.h"
#include "media/text_draw.h"
#include "media/portrait.h"
#include "media/sound_channels.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "platform/kernel_objects.h"
#include "platform/png.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/help.h"
#include "screens/info/data_detail.h"
#include "screens/info/data_wnd.h"
#include "screens/info/info_frame.h"
#include "screens/info/sortmenu.h"
#include "screens/making/eventmode.h"
#include "screens/making/kantoku.h"
#include "screens/making/kouka.h"
#include "screens/making/kousya.h"
#include "screens/making/kousyo.h"
#include "screens/making/school.h"
#include "screens/making/seihuku.h"
#include "screens/making/uniform.h"
#include "screens/school/gakreport.h"
#include "tests/app/program_folder.h"
#include "tests/app/running_program.h"
#include "tests/app/title_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the day on to the next wait; a daily report that opens on the way is
// closed with its OK, and the wait of its zoom is run through.
void RunDayToWait(int* code) {
  bool zooming = false;
  for (int turn = 0; turn < 20000; ++turn) {
    if (SceneState != 0) zooming = false;
    if (SceneState == 0 && !zooming) {
      HWND report = Holder(HOLDER_GAKREPORT).client;
      if (!report || !IsWindow(report)) break;
      SendMessageA(report, WM_COMMAND, GAKREPORT_CMD_OK, 0);
      zooming = true;
    }
    // The map's repaints keep the loop busy: the zoom's timer needs the
    // clock moved on.
    if (zooming) platform::Headless_AdvanceClock(1);
    App_RunTurn(code);
  }
}

// A game folder of its own for each test: the forged archives and master
// files linked in, so that what start-up writes and deletes stays here.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Open("zrn_startup_");
    root_ = folder_.root;
  }
  void TearDown() override {
    if (InstanceMutex) App_Shutdown(0);
    StartupFaultsForTest = StartupFaults{};
    folder_.Close();
  }
  void Write(const std::string& rel, const std::string& text) const {
    std::ofstream(root_ + "/" + rel, std::ios::binary) << text;
  }
  bool Exists(const std::string& rel) const { return fs::exists(root_ + "/" + rel); }

  // Runs turns of the main loop until the quit message (true, with its
  // code) or until `turns` have run.
  static bool RunTurns(int turns, int* exit_code) {
    for (int i = 0; i < turns; ++i) {
      if (App_RunTurn(exit_code)) return true;
    }
    return false;
  }

  static constexpr const std::uint64_t& kPlenty = ProgramFolder::kPlenty;
  ProgramFolder folder_;
  std::string root_;
};

TEST_F(StartupTest, StartsRunsToTheTopMenuAndQuitsCleanly) {
  Write("OLD.ZRD", "work");
  // Saves cut short in a run before: a staging folder beside its slot, and
  // an old slot whose replacement never arrived.
  fs::create_directories(fs::path(root_) / "DATA2");
  fs::create_directories(fs::path(root_) / "DATA2.NEW");
  Write("DATA2.NEW/system.zrd", "half");
  fs::create_directories(fs::path(root_) / "DATA3.OLD");
  Write("DATA3.OLD/SYSTEM.ZRD", "old");
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  EXPECT_FALSE(Exists("OLD.ZRD"));  // the work files of a run before are gone
  EXPECT_FALSE(Exists("DATA2.NEW"));
  EXPECT_TRUE(Exists("DATA2"));
  EXPECT_FALSE(Exists("DATA3.OLD"));
  EXPECT_TRUE(Exists("DATA3/SYSTEM.ZRD"));
  EXPECT_EQ(fs::current_path(), fs::path(root_));

  // Every class, the main frame where it belongs, the shared pictures.
  for (int s = 0; s < kClassRegistrationSteps; ++s) {
    for (const char* name : Wnd_RegistrationSteps()[s].names) {
      if (!name) break;
      WNDCLASSA wc{};
      EXPECT_TRUE(GetClassInfoA(nullptr, name, &wc)) << name;
    }
  }
  ASSERT_TRUE(IsWindow(MainFrame.frame));
  RECT r{};
  GetWindowRect(MainFrame.frame, &r);
  EXPECT_EQ(r.left, (1024 - 800) / 2);
  EXPECT_EQ(r.top, (768 - 600) / 2);
  EXPECT_EQ(r.right - r.left, 802);
  EXPECT_EQ(r.bottom - r.top, 617);
  EXPECT_EQ(GetWindowLongPtrA(MainFrame.frame, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(MainFrame_WndProc));
  EXPECT_TRUE(IsWindowVisible(WindowHolderBlock[1].frame));
  EXPECT_EQ(Shell_CountLoadedSharedPictures(), kSharedPictureCount + kPvlistPictureCount);
  // The message window's page-advance marker is the shared "Push01".
  ASSERT_NE(MsgWndPushMarker, nullptr);
  EXPECT_EQ(MsgWndPushMarker, &SharedPictures[61]);
  EXPECT_STREQ(SharedPictureNames[61], "system\\Push01.v12");
  EXPECT_NE(MiniIcon.data, nullptr);
  EXPECT_TRUE(IsWindow(MidiWindow));
  EXPECT_EQ(DirectMusicOption, 0);
  EXPECT_EQ(SceneRunFlag, 1);
  EXPECT_EQ(SceneState, 9000);
  // The program for HTML pages is known before any help command.
  EXPECT_EQ(HelpBrowser.found, 1);
  EXPECT_STREQ(HelpBrowser.program, "xdg-open");
  // The master data are in: the user's prefecture table and system record.
  const auto& g = Game_State();
  EXPECT_NE(std::memcmp(&g.system, std::vector<std::uint8_t>(sizeof g.system).data(), sizeof g.system), 0);

  // The opening movie is the first step; the top menu follows.
  int code = -5;
  ASSERT_FALSE(RunTurns(400, &code));
  EXPECT_NE(SceneState, 9000);
  ASSERT_NE(Holder(HOLDER_TOPMENU).client, nullptr);
  EXPECT_EQ(Wnd_IsStandInClass("ZRN TOPMENU WINDOW"), 0);

  // A picture of the main frame after start-up, to look at.
  platform::Headless_RunUntilIdle();
  const platform::Image shot = platform::Png_Crop(platform::Png_SnapshotDesktop(), RECT{112, 84, 112 + 802, 84 + 617});
  if (const char* dir = std::getenv("ZRN_SHOT_DIR")) platform::Png_Save(std::string(dir) + "/startup.png", shot);

  // The scripted quit: the frame's close asks the quit question in the
  // message window, its OK ends the loop with exit code 0, and shut-down
  // deletes the work files.
  Write("SYSTEM.ZRD", "work");
  Write("C01001.ZRD", "work");
  platform::Headless_ClearMessageBoxLog();
  PostMessageA(MainFrame.frame, WM_CLOSE, 0, 0);
  ASSERT_FALSE(RunTurns(50, &code));
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  platform::Headless_Click(title_script::kQuestionOkX, title_script::kQuestionOkY);
  ASSERT_TRUE(RunTurns(2000, &code));
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(IsWindow(MainFrame.frame));
  EXPECT_EQ(App_Shutdown(code), 0);
  EXPECT_FALSE(Exists("SYSTEM.ZRD"));
  EXPECT_FALSE(Exists("C01001.ZRD"));
  EXPECT_TRUE(Exists("MasterEX/DMUSIC.INI"));
  EXPECT_EQ(Shell_CountLoadedSharedPictures(), 0);
  EXPECT_EQ(MsgWndPushMarker, nullptr);
  // The instance guard is free again.
  HANDLE again = nullptr;
  EXPECT_EQ(Shell_IsAlreadyRunning(&again, FRAME_CLASS, Shell_Caption()), 0);
  Shell_ReleaseInstance(again);
}

// The shared pictures are looked up at start-up and unpacked only when a
// screen first uses one: every bound reference then gives its set's picture
// with exactly the bytes a load at start-up gave, and the top menu with its
// quit question unpacks none but the page-advance marker.
TEST_F(StartupTest, SharedPicturesUnpackOnFirstUseAsAStartUpLoadWould) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  EXPECT_EQ(Shell_CountLoadedSharedPictures(), kSharedPictureCount + kPvlistPictureCount);
  EXPECT_EQ(Shell_CountUnpackedSharedPictures(), 0);
  int code = -5;
  ASSERT_FALSE(RunTurns(400, &code));
  ASSERT_NE(Holder(HOLDER_TOPMENU).client, nullptr);
  PostMessageA(MainFrame.frame, WM_CLOSE, 0, 0);
  ASSERT_FALSE(RunTurns(50, &code));
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  // The quit question's speaker is drawn (her portrait's parts) with the
  // page-advance marker; nothing else of the sets is unpacked.
  int unpacked = 0;
  for (int i = 0; i < kSharedPictureCount; ++i) {
    if (!SharedPictures[i].data) continue;
    ++unpacked;
    const std::string name = SharedPictureNames[i];
    EXPECT_TRUE(name.rfind("message\\", 0) == 0 || name == "system\\Push01.v12") << name;
  }
  for (const Picture& p : PvlistPictures) EXPECT_EQ(p.data, nullptr);
  EXPECT_EQ(Shell_CountUnpackedSharedPictures(), unpacked);
  EXPECT_LE(unpacked, 9);

  // Every reference start-up bound, each checked against a load of its own.
  std::vector<std::pair<std::string, PictureRef>> bound = {
      {"system\\SSFN1_B.V12", TextPicts.glyphs_black},  {"system\\SSFN2_B.V12", TextPicts.escapes_black},
      {"system\\SSFN1_W.V12", TextPicts.glyphs_white},  {"system\\SSFN2_W.V12", TextPicts.escapes_white},
      {"system\\SSFN1_R.V12", TextPicts.glyphs_red},    {"system\\Alphabet.v12", TextPicts.alphabet},
      {"system\\Push01.v12", MsgWndPushMarker},
  };
  for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) bound.emplace_back(PortraitPictureNames[i], Portraits.pictures[i]);
  for (int i = 0; i < PVP_COUNT; ++i) bound.emplace_back(PvlistBoundPictureNames[i], PvlistPicts.pictures[i]);
  int checked = 0;
  for (const auto& [name, ref] : bound) {
    SCOPED_TRACE(name);
    // The slot of the sets the name stands for (the shared set first).
    const Picture* owner = nullptr;
    for (int i = 0; i < kSharedPictureCount && !owner; ++i) {
      if (strcasecmp(SharedPictureNames[i], name.c_str()) == 0) owner = &SharedPictures[i];
    }
    for (int i = 0; i < kPvlistPictureCount && !owner; ++i) {
      if (strcasecmp(PvlistPictureNames[i], name.c_str()) == 0) owner = &PvlistPictures[i];
    }
    if (!owner) {
      EXPECT_EQ(ref.get(), nullptr) << "a name of neither set stays unbound";
      continue;
    }
    const Picture* p = ref;
    ASSERT_EQ(p, owner);
    ASSERT_NE(p->data, nullptr);
    Picture eager;
    ASSERT_EQ(Pict_Load(eager, name.c_str(), nullptr), 0);
    ASSERT_EQ(p->size, eager.size);
    EXPECT_EQ(std::memcmp(p->data, eager.data, eager.size), 0);
    ++checked;
  }
  EXPECT_GT(checked, 40);
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
  // The quit question's OK ends the run.
  platform::Headless_Click(title_script::kQuestionOkX, title_script::kQuestionOkY);
  ASSERT_TRUE(RunTurns(2000, &code));
  EXPECT_EQ(code, 0);
}

// The top menu left alone is not shown again turn after turn; a change on
// it (the pointer over an item lights it) is.
TEST_F(StartupTest, TheIdleTopMenuIsNotShownAgainButAChangeIs) {
  // What a window is shown: each present compared with the last one.
  platform::Headless_SetNoScreenCopy(false);
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  int code = -5;
  ASSERT_FALSE(RunTurns(400, &code));
  ASSERT_NE(Holder(HOLDER_TOPMENU).client, nullptr);
  platform::Headless_MouseMove(1010, 750);
  ASSERT_FALSE(RunTurns(200, &code));
  const int presents = platform::Headless_PresentCount();
  // Three seconds on the clock, a turn every 10 ms.
  for (int i = 0; i < 300; ++i) {
    platform::Headless_AdvanceClock(10);
    ASSERT_FALSE(App_RunTurn(&code));
  }
  EXPECT_EQ(platform::Headless_PresentCount(), presents);
  platform::Headless_MouseMove(title_script::ItemX(0), title_script::ItemY(0));
  ASSERT_FALSE(RunTurns(50, &code));
  EXPECT_GT(platform::Headless_PresentCount(), presents);
  // Out through the end question.
  PostMessageA(MainFrame.frame, WM_CLOSE, 0, 0);
  ASSERT_FALSE(RunTurns(50, &code));
  platform::Headless_Click(title_script::kQuestionOkX, title_script::kQuestionOkY);
  ASSERT_TRUE(RunTurns(2000, &code));
  EXPECT_EQ(App_Shutdown(code), 0);
}

// The player list grid is the real class in the running program: a test
// frame in the BASE window holds two drag grids of the own team of a loaded
// slot, and rows dragged from one land in the other.
TEST_F(StartupTest, TheGridsOfTheRunningProgramDragTheOwnTeam) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  EXPECT_EQ(Wnd_IsStandInClass("ZRN PVLIST WINDOW"), 0);
  int code = 0;
  ASSERT_FALSE(RunTurns(400, &code));

  // A slot with a generated team, saved and loaded back.
  GameState& g = Game_State();
  g.system.prefecture = 12;
  g.system.school = 34;
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  g.school.prefecture = 12;
  g.school.school = 34;
  g.school.second_years = 5;
  g.school.third_years = 5;
  Gen_GeneratePlayers(kGenWholeTeam, 0, 0, g.team.data(), g.school, g.director);
  const int players = School_PlayerCount(g.school);
  ASSERT_GE(players, 6);
  char name[16];
  Save_MakeSchoolFileName(name, sizeof name, 12, 34);
  ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                   g.team.data()),
            0);
  ASSERT_EQ(Save_SaveGame(1), 0);
  const PlayerRecord first = g.team[0];
  std::memset(static_cast<void*>(g.team.data()), 0, sizeof(PlayerRecord) * 50);
  ASSERT_EQ(Save_LoadGame(1), 0);
  ASSERT_EQ(std::memcmp(&g.team[0], &first, sizeof first), 0);

  WindowHolder holder;
  ASSERT_EQ(Frame_Create(&holder, Sj("［ テスト ］"), 0x44000000, 0x620000, FRAME_PICTURE_ACTIVE,
                         FRAME_PICTURE_INACTIVE, 20, 20, 640, 300, WindowHolderBlock[1].frame, 0, -1),
            0);
  RECT client{};
  Frame_GetClientArea(holder.frame, &client);
  HWND grids[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Pvlist_Create(&grids[i], WS_CHILD, PVS_DRAG | PVS_DROPTARGET | PVS_MULTISEL | PVS_BORDER | PVS_SELECTABLE,
                            client.left + 300 * i, client.top, 290, 220, holder.frame, 100 + i, 0, 8, holder.frame),
              0);
    for (int id : {0, 71, 2, 3}) Pvlist_AddColumn(grids[i], id, 0);
    Pvlist_SetFrozenColumns(grids[i], 3);
  }
  for (int p = 0; p < players; ++p) Pvlist_AddRow(grids[p % 2], &g.team[static_cast<std::size_t>(p)], sizeof(PlayerRecord));
  for (HWND grid : grids) {
    Pvlist_Relayout(grid, 0);
    ShowWindow(grid, SW_SHOW);
  }
  ShowWindow(holder.frame, SW_SHOW);
  BringWindowToTop(holder.frame);
  platform::Headless_RunUntilIdle();

  // Row 1 of the left grid (own player 2) dragged onto the right grid.
  RECT left{}, right{};
  GetWindowRect(grids[0], &left);
  GetWindowRect(grids[1], &right);
  const int from_x = left.left + 20, from_y = left.top + 31 + 20 + 10;
  platform::Headless_MouseMove(from_x, from_y);
  platform::Headless_Click(from_x, from_y);
  platform::Headless_RunUntilIdle();
  platform::Headless_Drag(from_x, from_y, right.left + 40, right.top + 60, 6);
  platform::Headless_RunUntilIdle();
  int left_rows = 0, right_rows = 0;
  Pvlist_GetRowCount(grids[0], &left_rows);
  Pvlist_GetRowCount(grids[1], &right_rows);
  EXPECT_EQ(left_rows, (players + 1) / 2 - 1);
  EXPECT_EQ(right_rows, players / 2 + 1);
  PvlistRow moved;
  ASSERT_EQ(Pvlist_GetRow(grids[1], right_rows - 1, &moved), 0);
  EXPECT_EQ(moved.source, &g.team[2]);
  EXPECT_EQ(std::memcmp(moved.copy, &g.team[2], sizeof(PlayerRecord)), 0);
  DestroyWindow(holder.frame);
  // The end without the quit question (a close would ask it).
  DestroyWindow(MainFrame.frame);
  ASSERT_TRUE(RunTurns(2000, &code));
  EXPECT_EQ(App_Shutdown(code), 0);
}

// The director and club-manager screens in the running program on a loaded
// slot: their menu commands open them, the next-day command redraws both
// from the records the day changed (a manager's days of talent search),
// Return closes one, and its command restores it when it was minimised.
TEST_F(StartupTest, TheInformationScreensFollowTheDayInTheRunningProgram) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  EXPECT_EQ(Wnd_IsStandInClass("ZRN KANTOKU INFO WINDOW"), 0);
  EXPECT_EQ(Wnd_IsStandInClass("ZRN MANAGER INFO WINDOW"), 0);
  int code = 0;
  ASSERT_FALSE(RunTurns(400, &code));

  // May 10 of the first year, practice planned today and tomorrow; two club
  // managers, the first on a talent search with three days left.
  GameState& g = Game_State();
  g.system.prefecture = 12;
  g.system.school = 34;
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  DateWord d = 0;
  DateWord_SetMonth(d, 4);
  DateWord_SetDay(d, 9);
  DateWord_SetWeekday(d, 3);
  g.system.date = d;
  g.schedule.first_day_offset = 0;
  g.schedule.codes[39] = 1;
  g.schedule.codes[40] = 1;
  g.school.prefecture = 12;
  g.school.school = 34;
  g.school.second_years = 5;
  g.school.third_years = 5;
  Rec_SetU8(g.school, 75, 2);
  Gen_GeneratePlayers(kGenWholeTeam, 0, 0, g.team.data(), g.school, g.director);
  g.managers[0].sign_task = static_cast<U8>(2 << 4);
  Rec_SetU8(g.managers[0], 55, static_cast<U8>(3 << 5));
  ASSERT_NO_FATAL_FAILURE(running_program::SaveAndLoad());

  Menu_Command(MainFrame.frame, CMD_KANTOKU_INFO, 0);
  Menu_Command(MainFrame.frame, CMD_MANAGER_INFO, 0);
  ASSERT_FALSE(RunTurns(200, &code));
  const WindowHolder& director = Holder(HOLDER_KANTOKU_INFO);
  const WindowHolder& managers = Holder(HOLDER_MANAGER_INFO);
  ASSERT_NE(director.frame, nullptr);
  ASSERT_NE(managers.frame, nullptr);
  auto state = [](const WindowHolder& h) {
    return reinterpret_cast<InfoScreenState*>(GetWindowLongPtrA(h.client, GWLP_USERDATA));
  };
  ASSERT_NE(state(managers), nullptr);
  EXPECT_EQ(Rec_U8(state(managers)->managers_copy[0], 55) >> 5, 3);

  // The next day: the search has two days left, and the screen shows it.
  SceneState = 0;
  MenuMode = 0;  // the season's menu, whose next-day command runs the day
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  RunDayToWait(&code);
  ASSERT_EQ(Rec_U8(g.managers[0], 55) >> 5, 2);
  EXPECT_EQ(Rec_U8(state(managers)->managers_copy[0], 55) >> 5, 2);
  EXPECT_EQ(std::memcmp(&state(director)->director_copy, &g.director, sizeof g.director), 0);

  // Return closes the managers screen.
  SendMessageA(managers.client, WM_COMMAND, CMD_RETURN, 0);
  ASSERT_FALSE(RunTurns(50, &code));
  EXPECT_EQ(managers.frame, nullptr);
  // The director screen minimised comes back with its command.
  HWND frame = director.frame;
  ShowWindow(frame, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(frame));
  Menu_Command(MainFrame.frame, CMD_KANTOKU_INFO, 0);
  ASSERT_FALSE(RunTurns(50, &code));
  EXPECT_EQ(director.frame, frame);
  EXPECT_FALSE(IsIconic(frame));

  DestroyWindow(MainFrame.frame);
  ASSERT_TRUE(RunTurns(2000, &code));
  EXPECT_EQ(App_Shutdown(code), 0);
}

// The player screens in the running program on a loaded slot: menu 1210
// opens the list, a tab changes the mode, a right click on a tab opens its
// display menu, whose OK saves the row and rebuilds the list; a row opens
// the detail screen in the list's order, the grid's right button the
// pop-up; the next day redraws them, 5010 restores the minimised detail,
// and the return to the title closes all four.
TEST_F(StartupTest, ThePlayerScreensWorkInTheRunningProgram) {
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  for (const char* name : {"ZRN DATA WINDOW", "ZRN DATA DETAIL WINDOW", "ZRN SORTMENU WINDOW", "ZRN MINI WINDOW"}) {
    EXPECT_EQ(Wnd_IsStandInClass(name), 0) << name;
  }
  int code = 0;
  ASSERT_FALSE(RunTurns(400, &code));
  GameState& g = Game_State();
  g.system.prefecture = 12;
  g.system.school = 34;
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  DateWord d = 0;
  DateWord_SetMonth(d, 4);
  DateWord_SetDay(d, 9);
  DateWord_SetWeekday(d, 3);
  g.system.date = d;
  g.schedule.first_day_offset = 0;
  g.schedule.codes[39] = 1;
  g.schedule.codes[40] = 1;
  g.school.prefecture = 12;
  g.school.school = 34;
  g.school.second_years = 5;
  g.school.third_years = 5;
  Gen_GeneratePlayers(kGenWholeTeam, 0, 0, g.team.data(), g.school, g.director);
  ListColumns_WriteDefaults(g.system);
  ASSERT_NO_FATAL_FAILURE(running_program::SaveAndLoad());

  Menu_Command(MainFrame.frame, CMD_DATA_WND, 0);
  ASSERT_FALSE(RunTurns(200, &code));
  const WindowHolder& list = Holder(HOLDER_DATA_WND);
  ASSERT_NE(list.frame, nullptr);
  auto* s = reinterpret_cast<DataWndState*>(GetWindowLongPtrA(list.client, GWLP_USERDATA));
  ASSERT_NE(s, nullptr);
  auto tab_point = [&](int tab) {
    ButtonSetEntry e;
    ButtonSet_GetEntry(&s->tabs, tab, &e);
    POINT p{e.x + e.width / 2, 8};
    ClientToScreen(list.client, &p);
    return p;
  };
  POINT p = tab_point(9);
  platform::Headless_Click(p.x, p.y);
  ASSERT_FALSE(RunTurns(100, &code));
  EXPECT_EQ(s->mode, 9);
  p = tab_point(5);
  platform::Headless_Click(p.x, p.y, 1);
  ASSERT_FALSE(RunTurns(100, &code));
  EXPECT_EQ(s->mode, 5);
  const WindowHolder& menu = Holder(HOLDER_SORTMENU);
  ASSERT_TRUE(menu.frame && IsWindow(menu.frame));
  // The first item of the left box, double clicked, goes to the right box.
  POINT item{30, 12 + 9};
  ClientToScreen(menu.client, &item);
  platform::Headless_MouseDown(item.x, item.y);
  platform::Headless_MouseUp(item.x, item.y);
  platform::Headless_MouseDown(item.x, item.y);
  platform::Headless_MouseUp(item.x, item.y);
  ASSERT_FALSE(RunTurns(100, &code));
  SendMessageA(menu.client, WM_COMMAND, CMD_OK, 0);
  ASSERT_FALSE(RunTurns(100, &code));
  EXPECT_FALSE(IsWindow(menu.frame));
  const std::uint8_t* row = ListColumns_Row(g.system, 5);
  EXPECT_EQ(row[27], 24);  // the first item not shown, now the last column
  int columns = 0;
  Pvlist_GetColumnCount(s->grid, &columns);
  EXPECT_EQ(columns, 28);
  ASSERT_EQ(Save_SaveGame(1), 0);
  ASSERT_EQ(Save_LoadGame(1), 0);
  EXPECT_EQ(ListColumns_Row(g.system, 5)[27], 24);  // saved with the game

  // A row opens the detail screen; Next follows the list's order.
  p = tab_point(0);
  platform::Headless_Click(p.x, p.y);
  ASSERT_FALSE(RunTurns(100, &code));
  PvlistState gs;
  Pvlist_GetState(s->grid, &gs);
  POINT r{gs.area.left + 40, gs.area.top + 20 + 10};
  ClientToScreen(s->grid, &r);
  platform::Headless_Click(r.x, r.y);
  ASSERT_FALSE(RunTurns(100, &code));
  const WindowHolder& detail = Holder(HOLDER_DATA_DETAIL);
  ASSERT_NE(detail.frame, nullptr);
  auto* ds = reinterpret_cast<DataDetailState*>(GetWindowLongPtrA(detail.client, GWLP_USERDATA));
  PvlistRow second, third;
  Pvlist_GetRow(s->grid, 1, &second);
  Pvlist_GetRow(s->grid, 2, &third);
  EXPECT_EQ(ds->current.index, static_cast<const PlayerRecord*>(second.copy)->index);
  SendMessageA(detail.client, WM_COMMAND, 135, 0);
  EXPECT_EQ(ds->current.index, static_cast<const PlayerRecord*>(third.copy)->index);

  // The grid's right button on the cursor row opens the pop-up.
  BringWindowToTop(list.frame);
  Pvlist_SetCursorRow(s->grid, 0);
  POINT top_row{gs.area.left + 40, gs.area.top + 10};
  ClientToScreen(s->grid, &top_row);
  platform::Headless_Click(top_row.x, top_row.y, 1);
  ASSERT_FALSE(RunTurns(100, &code));
  const WindowHolder& mini = Holder(HOLDER_MINI);
  ASSERT_TRUE(mini.frame && IsWindow(mini.frame));

  // The next day redraws the open screens from the day's records.
  const int shown = ds->current.index;
  SceneState = 0;
  MenuMode = 0;
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  RunDayToWait(&code);
  EXPECT_EQ(std::memcmp(&ds->current, &g.team[static_cast<std::size_t>(shown)], sizeof(PlayerRecord)), 0);
  // 5010 restores the minimised detail screen.
  ShowWindow(detail.frame, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(detail.frame));
  Menu_Command(MainFrame.frame, CMD_DATA_DETAIL, 0);
  ASSERT_FALSE(RunTurns(50, &code));
  EXPECT_FALSE(IsIconic(detail.frame));

  // A match window's player: one record, copied, captioned as a starter.
  PlayerRecord starter = g.team[4];
  starter.index = 0;
  EXPECT_EQ(Screen_Host().OpenPlayerDetail(&starter), 0);
  EXPECT_EQ(std::memcmp(&ds->current, &starter, sizeof starter), 0);
  char caption[64] = {};
  GetWindowTextA(detail.frame, caption, sizeof caption);
  EXPECT_EQ(cp932::ToUtf8(caption), "［ 選手詳細情報（ｽﾀﾒﾝ）］");

  // Back to the title: all four close.
  ASSERT_EQ(Sortmenu_Create(&Holder(HOLDER_SORTMENU), WindowHolderBlock[1].frame, 2), 0);
  const HWND frames[4] = {list.frame, detail.frame, mini.frame, menu.frame};
  ScreenHolders_CloseAll();
  ASSERT_FALSE(RunTurns(50, &code));
  for (HWND f : frames) EXPECT_FALSE(IsWindow(f));

  DestroyWindow(MainFrame.frame);
  ASSERT_TRUE(RunTurns(2000, &code));
  EXPECT_EQ(App_Shutdown(code), 0);
}

TEST_F(StartupTest, RefusalsEndStartUpAndFreeTheInstanceGuard) {
  const std::uint64_t short_of_space = kShellMinimumFreeBytes - 1;
  struct Case {
    const char* what;
    int setup;  // 0 class 35 taken, 1 too little space, 2 long folder, 3 another copy, 4 no main frame
    const char* box_caption;  // CP932 (UTF-8 here); null: no box of start-up's own
  } cases[] = {
      {"a class that cannot be registered", 0, nullptr},
      {"too little disk space", 1, "ハードディスク"},
      {"a game folder too long for its buffer", 2, "ルーデン２"},
      {"another copy running", 3, "ルーデン２"},
      {"no main frame", 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Headless_Reset();
    Frame_ResetState();
    StartupFaultsForTest = StartupFaults{};
    Shell_SetFreeSpaceForTest(&kPlenty);
    platform::Module_SetProgramPath(root_ + "/zrn");
    HANDLE other = nullptr;
    switch (c.setup) {
      case 0: {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "ZRN ZOOM-IO WINDOW 0";
        ASSERT_NE(RegisterClassA(&wc), 0);
        break;
      }
      case 1:
        Shell_SetFreeSpaceForTest(&short_of_space);
        break;
      case 2:
        platform::Module_SetProgramPath("/" + std::string(300, 'd') + "/zrn");
        break;
      case 3:
        other = CreateMutexA(nullptr, TRUE, "ZRN");
        break;
      case 4:
        StartupFaultsForTest.main_frame = true;
        break;
    }
    EXPECT_EQ(App_Startup(GetModuleHandleA(nullptr)), -1);
    EXPECT_EQ(InstanceMutex, nullptr);
    EXPECT_FALSE(IsWindow(MainFrame.frame));
    const auto& log = platform::Headless_MessageBoxLog();
    if (c.box_caption) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].caption, Sj(c.box_caption));
    } else {
      EXPECT_TRUE(log.empty());
    }
    if (c.setup == 0) {
      // Steps 1 to 34 registered, 36 to 81 not.
      for (int s = 0; s < kClassRegistrationSteps; ++s) {
        if (s == 34) continue;
        WNDCLASSA wc{};
        EXPECT_EQ(GetClassInfoA(nullptr, Wnd_RegistrationSteps()[s].names[0], &wc) != 0, s < 34) << s + 1;
      }
    }
    if (other) Shell_ReleaseInstance(other);
    Shell_FreeSharedPictures();
  }
}

// ---- The real program, twice.

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// The exit status, or -1 when the process has not ended within the time.
int WaitExit(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

TEST_F(StartupTest, ASecondCopyOfTheProgramExitsWhileTheFirstRuns) {
  const std::string program = std::string(ZRN_GAME_DIR) + "/zrn";
  const std::vector<std::string> args = {program, "--headless", "--game-folder=" + root_};
  const pid_t first = Spawn(args);
  ASSERT_GT(first, 0);
  // Wait until the first copy holds the instance mutex.
  bool running = false;
  for (int i = 0; i < 600 && !running; ++i) {
    if (HANDLE m = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "ZRN")) {
      CloseHandle(m);
      running = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_TRUE(running);
  const pid_t second = Spawn(args);
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitExit(second, 60), 255);  // -1 from WinMain
  // The first is still running; end it.
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0);
  kill(first, SIGTERM);
  WaitExit(first, 30);
}

}  // namespace

namespace {

// At the title, by a script: the settings' "no music" and OK stop the
// music and the title's piece stays the one to come back; the end question's
// Cancel leaves the menu usable.
TEST_F(StartupTest, AtTheTitleTheSettingsAndTheEndQuestionAnswerTheScript) {
  using namespace title_script;
  const auto click = [](int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; };
  Write("title.txt", "wait-class ZRN TOPMENU WINDOW\n" + click(ItemX(6), ItemY(6)) + "wait-class ZRN CONFIG WINDOW\n" +
                         click(kSettingsNoMusicX, kSettingsNoMusicY) + click(kSettingsOkX, kSettingsOkY));
  ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
  std::string error;
  ASSERT_TRUE(platform::HeadlessScript_Start(root_ + "/title.txt", &error)) << error;
  int code = -5;
  for (int turn = 0; turn < 2000 && platform::HeadlessScript_StepsDone() < 5; ++turn) ASSERT_FALSE(RunTurns(1, &code));
  ASSERT_FALSE(RunTurns(20, &code));
  EXPECT_EQ(Holder(HOLDER_CONFIG).frame, nullptr);
  EXPECT_EQ(Game_State().system.music_mode, 2);
  EXPECT_EQ(CurrentBgm, 2);
  ASSERT_NE(Holder(HOLDER_TOPMENU).frame, nullptr);
  EXPECT_TRUE(IsWindowEnabled(Holder(HOLDER_TOPMENU).frame));

  Write("cancel.txt", click(ItemX(7), ItemY(7)) + "wait-class ZRN SELECT WINDOW2\n" +
                          click(kQuestionCancelX, kQuestionCancelY));
  ASSERT_TRUE(platform::HeadlessScript_Start(root_ + "/cancel.txt", &error)) << error;
  for (int turn = 0; turn < 2000 && platform::HeadlessScript_StepsDone() < 3; ++turn) ASSERT_FALSE(RunTurns(1, &code));
  ASSERT_FALSE(RunTurns(20, &code));
  EXPECT_EQ(PendingExitAction, EXIT_ACTION_NONE);
  EXPECT_EQ(MsgWndHolder.frame, nullptr);
  EXPECT_TRUE(IsWindowEnabled(Holder(HOLDER_TOPMENU).frame));
  // The menu is usable: the settings open again.
  platform::Headless_Click(ItemX(6), ItemY(6));
  ASSERT_FALSE(RunTurns(20, &code));
  EXPECT_NE(Holder(HOLDER_CONFIG).frame, nullptr);
  platform::HeadlessScript_Stop();
  DestroyWindow(MainFrame.frame);
  EXPECT_TRUE(RunTurns(2000, &code));
}

// A new game's making by script: top-menu item 0, the event mode, the
// school screen and the emblem screen, each step clicked where the user
// clicks; the path ends when the song screen's entry is called.
class MakingPathTest : public StartupTest {
 protected:
  // Runs a script (lines of steps) to its end.
  void Run(const std::string& steps) {
    static int n = 0;
    const std::string name = "making" + std::to_string(++n) + ".txt";
    Write(name, steps);
    std::string error;
    ASSERT_TRUE(platform::HeadlessScript_Start(root_ + "/" + name, &error)) << error;
    const int count = static_cast<int>(std::count(steps.begin(), steps.end(), '\n'));
    int code = -5;
    for (int turn = 0; turn < 4000 && platform::HeadlessScript_StepsDone() < count; ++turn) {
      ASSERT_FALSE(RunTurns(1, &code));
    }
    ASSERT_EQ(platform::HeadlessScript_StepsDone(), count) << steps;
    platform::HeadlessScript_Stop();
    ASSERT_FALSE(RunTurns(5, &code));
  }
  // A click at (x, y) of the current chain screen.
  static std::string At(int x, int y) {
    POINT p{x, y};
    ClientToScreen(Holder(HOLDER_MAKING).client, &p);
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }
  static std::string Wait(const char* class_name) { return std::string("wait-class ") + class_name + "\n"; }
  template <class State>
  static State& Screen() {
    return *MakingPage_StateOf<State>(Holder(HOLDER_MAKING).client);
  }
  static std::string Prefecture(int p) {
    const PrefectureMapEntry& e = PrefectureMap[p];
    return At((e.left + e.right) / 2, (e.top + e.bottom) / 2);
  }
  static std::string Row(int r) {
    PvlistState st;
    Pvlist_GetState(Screen<MakingSchoolState>().list, &st);
    POINT p{st.area.left + 30, st.area.top + PVLIST_ROW_HEIGHT * r + 10};
    ClientToScreen(Screen<MakingSchoolState>().list, &p);
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }
  static std::string Next() { return At(566 + 32, 427 + 12); }
  static std::string Back() { return At(498 + 32, 427 + 12); }

  // Starts the program and goes through the top menu and the event mode
  // to the school screen.
  void ToTheSchoolScreen() {
    ASSERT_EQ(App_Startup(GetModuleHandleA(nullptr)), 0);
    platform::Headless_SetAppActive(true);
    Run("wait-class ZRN TOPMENU WINDOW\nclick " + std::to_string(title_script::ItemX(0)) + " " +
        std::to_string(title_script::ItemY(0)) + "\n" + Wait(MAKING_EVENTMODE_CLASS));
    ASSERT_NE(Holder(HOLDER_MAKING).client, nullptr);
    Run(At(15 + 150, 147 + 75) + Wait(MAKING_SCHOOL_CLASS));
    EXPECT_EQ(Game_State().system.plugin_events, 1);
  }
  // Runs turns until the song screen is open.
  void RunToTheSongScreen() {
    Run(Wait(MAKING_KOUKA_CLASS));
    ASSERT_NE(Holder(HOLDER_MAKING).client, nullptr);
  }
  void Finish() {
    for (const char* name : {MAKING_EVENTMODE_CLASS, MAKING_SCHOOL_CLASS, MAKING_KOUSYO_CLASS, MAKING_KOUKA_CLASS}) {
      EXPECT_EQ(Wnd_IsStandInClass(name), 0) << name;
    }
    int code = -5;
    DestroyWindow(MainFrame.frame);
    EXPECT_TRUE(RunTurns(2000, &code));
  }
};

TEST_F(MakingPathTest, AnExistingSchoolAndItsEmblemReachTheSongScreen) {
  ToTheSchoolScreen();
  Run(Prefecture(13));
  Run(Row(3));
  const SchoolRecord* chosen = Screen<MakingSchoolState>().chosen;
  ASSERT_EQ(chosen, &Game_State().school_db[13][3]);
  Run(Next() + Wait(MAKING_KOUSYO_CLASS));
  // Row 2 scrolled (its track, then its arrows) until value 7 is in view,
  // then value 7 picked.
  const KousyoRow& row = Screen<MakingKousyoState>().rows[2];
  const int target = row.first == 5 ? 4 : 5;
  for (int press = 0; press < 80 && row.first != target; ++press) {
    const int diff = row.first - target;
    if (diff >= 5) {
      Run(At(18 + 16 + 3, 325 + 8));
    } else if (diff <= -5) {
      Run(At(18 + 264 - 16 - 3, 325 + 8));
    } else {
      Run(At(diff > 0 ? 18 + 8 : 18 + 264 - 8, 325 + 8));
    }
  }
  ASSERT_EQ(row.first, target);
  Run(At(22 + 52 * (7 - target) + 20, 274 + 20));
  EXPECT_EQ(row.chosen, 7);
  Run(Next());
  RunToTheSongScreen();
  const SchoolRecord& own = Game_State().school;
  const auto* a = reinterpret_cast<const std::uint8_t*>(&own);
  const auto* b = reinterpret_cast<const std::uint8_t*>(chosen);
  for (int i = 0; i < static_cast<int>(sizeof own); ++i) {
    if (i >= 52 && i <= 57) continue;
    if (i == 59) continue;
    EXPECT_EQ(a[i], b[i]) << "+" << i;
  }
  EXPECT_EQ(Rec_U16(own, 56), 7);
  EXPECT_EQ(Rec_U16(own, 52), Rec_U16(*chosen, 52));
  Finish();
}

// The four middle screens, each passed with a choice and Next, store the
// song, the colours, the wear and the building; Back from the building
// re-opens the wear screen on its first page with the stored design.
TEST_F(MakingPathTest, TheMiddleScreensStoreTheirChoicesOnTheWayToTheDirector) {
  ToTheSchoolScreen();
  Run(Prefecture(13));
  Run(Row(3));
  Run(Next() + Wait(MAKING_KOUSYO_CLASS));
  Run(Next());
  RunToTheSongScreen();
  GameState& g = Game_State();
  const std::uint32_t other_bits_21 = Rec_U32(g.system, 21) & ~0x1F000u;

  // The song: the next tune, and the opening's random lines.
  // The explanation stands over the tune buttons: its close button first.
  const HWND notice = Screen<MakingKoukaState>().notice;
  ASSERT_NE(notice, nullptr);
  RECT box{};
  GetWindowRect(notice, &box);
  Run("click " + std::to_string(box.right - 43) + " " + std::to_string(box.bottom - 21) + "\n");
  EXPECT_EQ(Screen<MakingKoukaState>().notice, nullptr);
  Run(At(298 + 10, 28 + 8));
  EXPECT_EQ(Screen<MakingKoukaState>().tune, 2);
  int lines[SONG_LINES];
  for (int i = 0; i < SONG_LINES; ++i) {
    lines[i] = Screen<MakingKoukaState>().lyrics.phrase[i];
    ASSERT_GE(lines[i], 0);
    ASSERT_LT(lines[i], LYRIC_GENERAL_PHRASES);
  }
  Run(Next() + Wait(MAKING_UNIFORM_CLASS));

  // The uniform: the shirt one colour up, the undershirt one down.
  int colours[UNIFORM_PARTS];
  for (int part = 0; part < UNIFORM_PARTS; ++part) colours[part] = Screen<MakingUniformState>().colours[part];
  Run(At(136 + 12, 212 + 12));
  Run(At(484 + 12, 100 + 12));
  MakingUniform_Step(colours, 2, +1);
  MakingUniform_Step(colours, 4, -1);
  for (int part = 0; part < UNIFORM_PARTS; ++part) EXPECT_EQ(Screen<MakingUniformState>().colours[part], colours[part]);
  Run(Next() + Wait(MAKING_SEIHUKU_CLASS));

  // The wear: design 3, then on to the building, back, and on again.
  const POINT wear = MakingSeihuku_CellAt(3);
  Run(At(wear.x + 50, wear.y + 60));
  Run(Next() + Wait(MAKING_KOUSYA_CLASS));
  Run(Back() + Wait(MAKING_SEIHUKU_CLASS));
  EXPECT_EQ(Screen<SeihukuState>().page, 0);
  EXPECT_EQ(Screen<SeihukuState>().chosen, 3);
  Run(Next() + Wait(MAKING_KOUSYA_CLASS));
  const POINT building = MakingKousya_CellAt(4);
  Run(At(building.x + 80, building.y + 70));
  Run(Next() + Wait(MAKING_KANTOKU_CLASS));

  const SchoolSong song = SchoolSong_Load(g.system);
  EXPECT_EQ(song.tune, 2);
  for (int i = 0; i < SONG_LINES; ++i) EXPECT_EQ(song.lines[i], StoredPhraseNumber(lines[i])) << i;
  EXPECT_EQ(Rec_U32(g.system, 21) & ~0x1F000u, other_bits_21);
  const bool boys = School_BoysSchool(g.school) != 0;
  EXPECT_EQ(System_BoysUniformFrame(g.system), 3);
  EXPECT_EQ(System_GirlsUniformFrame(g.system), boys ? 63 : 3);
  EXPECT_EQ(Rec_U8(g.school, 58), 4);
  for (int part = 0; part < UNIFORM_PARTS; ++part) EXPECT_EQ(Rec_U16(g.school, 60 + 2 * part), colours[part]) << part;
  Finish();
}

TEST_F(MakingPathTest, AFoundedSchoolTypedThroughTheInputMethodKeepsItsNumber) {
  ToTheSchoolScreen();
  const int count = Game_State().prefectures[13].school_count;
  // Founds "新星" in 東東京: the form, the name field cleared and typed, OK,
  // the new first row, Next.
  const auto found = [&] {
    Run(Prefecture(13));
    ASSERT_TRUE(IsWindowVisible(Screen<MakingSchoolState>().found));
    Run(At(240 + 70, 115 + 14));
    ASSERT_EQ(Screen<MakingSchoolState>().mode, MAKING_SCHOOL_FORM);
    // The field's proposed name is cleared, then the name typed into it.
    SetWindowTextA(Screen<MakingSchoolState>().edit, "");
    Run(At(312 + 20, 68 + 6) + "ime 新星\n");
    Run(At(252 + 32, 196 + 12));
    ASSERT_EQ(Screen<MakingSchoolState>().newSchoolFlag, 1);
    Run(Row(0));
    ASSERT_EQ(Screen<MakingSchoolState>().chosen, &Screen<MakingSchoolState>().newSchool);
    Run(Next() + Wait(MAKING_KOUSYO_CLASS));
  };
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    found();
    EXPECT_EQ(Game_State().prefectures[13].school_count, count + 1);
    EXPECT_EQ(Game_State().school.school, count);
    if (pass < 2) {
      Run(Back() + Wait(MAKING_SCHOOL_CLASS));
      EXPECT_EQ(Game_State().prefectures[13].school_count, count);
    }
  }
  Run(Next());
  RunToTheSongScreen();
  const SchoolRecord& own = Game_State().school;
  EXPECT_EQ(cp932::ToUtf8(std::string(own.name, strnlen(own.name, 14))), "新星");
  EXPECT_EQ(own.founding, 1);
  EXPECT_EQ(own.school, count);
  EXPECT_EQ(Game_State().prefectures[13].school_count, count + 1);
  EXPECT_EQ(Rec_U16(own, 52), 1);
  EXPECT_EQ(Rec_U16(own, 54), 12);
  Finish();
}

TEST_F(StartupTest, TheProgramRunsToTheTopMenuAndItsEndItemEndsItWithCodeZero) {
  Write("OLD.ZRD", "work");
  Write("quit.txt", title_script::kQuitAtTopMenu);
  const std::string program = std::string(ZRN_GAME_DIR) + "/zrn";
  const pid_t pid =
      Spawn({program, "--headless", "--game-folder=" + root_, "--headless-script=" + root_ + "/quit.txt"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitExit(pid, 120), 0);
  EXPECT_FALSE(Exists("OLD.ZRD"));
}

}  // namespace

namespace {

// The same script in an SDL window under Xvfb and headless: after the
// opening movie it waits for the top menu, parks the pointer, takes a shot
// and ends the program through the end item. Both shots are the same
// picture, byte for byte (ZRN_SHOT_DIR keeps a copy to look at).
TEST_F(StartupTest, TheTopMenuInAnSdlWindowIsTheHeadlessPicture) {
  if (!OnPath("xvfb-run") || !OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian packages xvfb, xauth)";
  const auto script = [&](const std::string& shot) {
    return "wait-class ZRN TOPMENU WINDOW\nmove 1010 750\nwait-ms 500\nshot " + root_ +
           "/" + shot + "\n" + title_script::kQuitAtTopMenu;
  };
  Write("headless.txt", script("headless.png"));
  Write("sdl.txt", script("sdl.png"));
  const std::string program = std::string(ZRN_GAME_DIR) + "/zrn";
  const std::string folder = " --game-folder=\"" + root_ + "\" --headless-script=\"" + root_;
  const std::string headless =
      "\"" + program + "\" --headless" + folder + "/headless.txt\" > \"" + root_ + "/headless.log\" 2>&1";
  ASSERT_EQ(std::system(headless.c_str()), 0) << Slurp(root_ + "/headless.log");
  // A display of its own, SDL's real video driver, and no leak report for
  // the X and SDL libraries' own allocations.
  const std::string windowed = "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x1024x24\" \"" +
                               program + "\"" + folder + "/sdl.txt\" > \"" + root_ + "/sdl.log\" 2>&1";
  const int rc = std::system(windowed.c_str());
  const std::string log = Slurp(root_ + "/sdl.log");
  if (log.find("Xvfb failed to start") != std::string::npos || log.find("xauth command not found") != std::string::npos) {
    GTEST_SKIP() << "Xvfb could not start here:\n" << log;
  }
  ASSERT_EQ(rc, 0) << log;
  const std::string a = Slurp(root_ + "/headless.png");
  const std::string b = Slurp(root_ + "/sdl.png");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the SDL window's top menu differs from the headless one";
  if (const char* dir = std::getenv("ZRN_SHOT_DIR")) {
    std::ofstream(std::string(dir) + "/title-topmenu.png", std::ios::binary) << a;
    std::ofstream(std::string(dir) + "/title-topmenu-sdl.png", std::ios::binary) << b;
  }
}

}  // namespace
