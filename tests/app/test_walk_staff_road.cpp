// The school walk's talks with the newspaper club's member, the cafeteria
// cook, the school nurse, a teacher and the principal in the running
// program on the forged game folder: each one is put alone at a place,
// chosen by clicks, and the talk is read by clicks to its end, which
// closes the walk; none of them plays a stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "screens/commands/walk.h"
#include "tests/app/running_program.h"
#include "tests/app/walk_season_day.h"

namespace {

class WalkStaffRoadTest : public RunningProgramTest {
 protected:
  WalkStaffRoadTest() : RunningProgramTest("zrn_walk_staff_") {}

  // A club of eight on a June weekday with the school's staff and the
  // newspaper club's member, saved into slot 1 and loaded back, the season
  // entered up to the day's commands.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    walkday::FillClub(g);
    // Students for the scenes' casts, and the people met.
    for (int slot = 6; slot < 30; ++slot) Person(slot, 2 + slot % 8, "学生", slot % 3 == 0 ? 1 : 0);
    Person(56, WALK_CAT_NEWSPAPER, "記者", 0);
    Person(57, WALK_CAT_PRINCIPAL, "校長", 0);
    for (int slot = 59; slot <= 61; ++slot) Person(slot, WALK_CAT_TEACHER, "先生", 0);
    Person(62, WALK_CAT_COOK, "食堂", 1);
    Person(63, WALK_CAT_NURSE, "保健", 1);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
  }
  static void Person(int slot, int category, const char* family, int sex) {
    PlayerRecord& p = Game_State().kounai[static_cast<std::size_t>(slot)];
    std::memset(&p, 0, sizeof p);
    p.index = static_cast<U8>(slot + 1);
    p.category = static_cast<U16>(category);
    p.sex = static_cast<U16>(sex);
    Player_SetYear(p, 1);
    const std::string sj = cp932::FromUtf8(family);
    std::memcpy(p.family_name, sj.data(), sj.size());
  }
  static HWND Client() { return Holder(HOLDER_WALK).client; }
  static WalkState* State() { return Client() ? Walk_StateOf(Client()) : nullptr; }
};

TEST_F(WalkStaffRoadTest, EachTalkPlaysToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  struct Case {
    const char* who;
    int slot, place;
  } cases[] = {
      {"the newspaper club's member", 56, WALK_CLUB_ROOM}, {"the cook", 62, WALK_CAFETERIA},
      {"the nurse", 63, WALK_INFIRMARY},                   {"teacher 1", 60, WALK_GYM},
      {"teacher 2", 61, WALK_STAFF_ROOM},                  {"the principal", 57, WALK_GROUND},
  };
  for (const Case& c : cases) {
    Game_State().system.command_used = 0;
    Menu_Command(MainFrame.frame, CMD_WALK, 0);
    RunTurns(50);
    ASSERT_NE(State(), nullptr) << c.who;
    State()->lists.count[c.place] = 1;
    State()->lists.list[c.place][0] = c.slot;
    const POINT at = Walk_PlaceButton(c.place);
    ClickIn(Client(), at.x + 40, at.y + 16);
    ClickRow(State()->list, 0);
    ASSERT_EQ(State()->chosenNumber, c.slot + 1) << c.who;
    SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
    RunTurns(50);
    ASSERT_NE(State(), nullptr) << c.who;
    ASSERT_NE(State()->talk.played.scene, nullptr) << c.who;
    const std::string scene = State()->talk.played.scene;
    EXPECT_EQ(scene.rfind("Walk_Talk", 0), std::string::npos) << c.who << " played a stand-in";
    EXPECT_GT(State()->talk.played.lines, 0) << c.who << " " << scene;
    // Its lines read to the end close the walk.
    for (int i = 0; i < 20 && Client(); ++i) {
      if (!MsgWndHolder.client || !IsWindow(MsgWndHolder.client)) {
        RunTurns(20);
        continue;
      }
      RECT r{};
      GetWindowRect(MsgWndHolder.client, &r);
      ClickAt(POINT{r.left + 200, r.top + 120});
    }
    EXPECT_EQ(Client(), nullptr) << c.who << " " << scene << " did not end";
    if (Client()) Frame_Close(GetParent(Client()));
    RunTurns(50);
  }
}

}  // namespace
