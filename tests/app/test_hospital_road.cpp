// The hospital in the running program on the forged game folder: a saved
// club on a season day, the menu's hospital command twice opens one frame,
// a player chosen by a click, OK and "はい" by clicks put him in hospital,
// the frame closes and the 監督 button stays off until the day moves on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/menu_command.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_kernel.h"
#include "platform/win_user.h"
#include "screens/commands/hospital.h"
#include "season/calendar/day_advance.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kDirectorButton = 143;  // 監督
constexpr int kPatient = 2;

class HospitalRoadTest : public RunningProgramTest {
 protected:
  HospitalRoadTest() : RunningProgramTest("zrn_hospital_") {}

  static HWND Client() { return Holder(HOLDER_HOSPITAL).client; }
  static HospitalState* State() { return Hospital_StateOf(Client()); }
  // A club of twelve on May 10 of its first year, practice planned, saved
  // into slot 1 and loaded back; the season starts on it.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3);
    g.system.screen_flags[32] = 1;  // explained before
    seasonclub::PlanPracticeDays(g, 39, 41);
    seasonclub::FillTwelveFirstYears(g);
    for (int i = 0; i < 12; ++i) {
      Rec_SetU16(g.team[static_cast<std::size_t>(i)], 93, 100);
      Rec_SetU16(g.team[static_cast<std::size_t>(i)], 95, 100);
    }
    const std::string patient = cp932::FromUtf8("江藤");
    std::memcpy(g.team[kPatient].family_name, patient.data(), patient.size());
    g.team[kPatient].injury_days = 7;
    g.school.registered[0] = kPatient;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }
};

TEST_F(HospitalRoadTest, OneFrameAChoiceByClicksAndTheDaysCommandUsed) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  ASSERT_NO_FATAL_FAILURE(EnterSeason());
  RunTurns(100);
  HWND director = GetDlgItem(MainFrame.frame, kDirectorButton);
  ASSERT_NE(director, nullptr);
  EXPECT_TRUE(IsWindowEnabled(director));

  Menu_Command(MainFrame.frame, CMD_HOSPITAL, 0);
  RunTurns(50);
  Menu_Command(MainFrame.frame, CMD_HOSPITAL, 0);
  RunTurns(50);
  ASSERT_NE(State(), nullptr);
  int frames = 0;
  for (HWND w = GetWindow(Scene_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(w) != 59) continue;
    ++frames;
    char caption[64] = {};
    GetWindowTextA(w, caption, sizeof caption);
    EXPECT_EQ(cp932::ToUtf8(caption), "［ 病院 ］");
  }
  EXPECT_EQ(frames, 1);

  PvlistState st;
  Pvlist_GetState(State()->list, &st);
  POINT row{st.area.left + 60, st.area.top + PVLIST_ROW_HEIGHT * kPatient + PVLIST_ROW_HEIGHT / 2};
  ClientToScreen(State()->list, &row);
  ClickAt(row);
  ASSERT_EQ(State()->selected, kPatient);
  Rand_Seed(0);  // the doctor
  SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
  RunTurns(50);
  ASSERT_NE(MsgWndHolder.frame, nullptr);
  RECT r{};
  GetWindowRect(MsgWndHolder.client, &r);
  ClickAt(POINT{r.left + 200, r.top + 120});  // past the doctor's line
  GetWindowRect(MsgWndHolder.frame, &r);
  ClickAt(POINT{r.left + 74, r.top + 49});  // ■はい
  ASSERT_EQ(State() ? State()->scene : HOSPITAL_ADMITTED, HOSPITAL_ADMITTED);
  GetWindowRect(MsgWndHolder.client, &r);
  ClickAt(POINT{r.left + 200, r.top + 120});
  RunTurns(50);

  EXPECT_EQ(Client(), nullptr);
  const GameState& g = Game_State();
  EXPECT_EQ(Rec_U8(g.team[kPatient], 88), 7);
  EXPECT_EQ(g.team[kPatient].injury_days, 0);
  EXPECT_EQ(Player_UniformNumber(g.team[kPatient]), 0u);
  EXPECT_EQ(g.school.registered[0], 63);
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_FALSE(IsWindowEnabled(director));
  // The next day frees the command again.
  Cal_AdvanceDay(&Game_State().system);
  Menu_RefreshCommands(0, 0);
  EXPECT_EQ(Game_State().system.command_used, 0);
  EXPECT_TRUE(IsWindowEnabled(director));

  running_program::CloseProgram();
}

}  // namespace
