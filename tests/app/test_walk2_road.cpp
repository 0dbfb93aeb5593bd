// The school walk's talks with the club's own people and a girl in the
// running program on the forged game folder: a club player on the ground,
// a manager in the staff room (her scene of the place) and at the pool (the
// collision in the corridor), and a girl in a classroom, each chosen by
// clicks, read to its end, and the walk closed; none of them stands in
// with a placeholder any more.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/placeholder.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/startup.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/lines/girls.tsv.h"
#include "screens/commands/walk.h"
#include "screens/commands/walk_talk.h"
#include "tests/app/running_program.h"
#include "tests/app/walk_season_day.h"

namespace {

constexpr int kGirlSlot = 20;  // person number 21
constexpr int kPlayer = 2;     // the club's third player

// Every draw answers its low end: the 70 % gate opens, and each scene
// plays its first block.
std::int32_t Lowest(void*, std::int32_t lo, std::int32_t, std::int32_t) { return lo; }

class Walk2RoadTest : public RunningProgramTest {
 protected:
  Walk2RoadTest() : RunningProgramTest("zrn_walk2_") {}
  void TearDown() override {
    Rand_SetDrawHook(nullptr, nullptr);
    RunningProgramTest::TearDown();
  }
  // A club of eight with a female and a male manager on a June weekday,
  // saved into slot 1 and loaded back, the season entered up to the day's
  // commands.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    walkday::FillClub(g);
    g.school.manager_count = 2;
    for (int i = 0; i < 2; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Manager_SetIndex(m, static_cast<unsigned>(i));
      Manager_SetFemale(m, i == 0 ? 1 : 0);
      const std::string sj = cp932::FromUtf8(i == 0 ? "早川" : "森田");
      std::memcpy(m.family_name, sj.data(), sj.size());
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
  }
  static HWND Client() { return Holder(HOLDER_WALK).client; }
  static WalkState* State() { return Client() ? Walk_StateOf(Client()) : nullptr; }
  // Opens the walk with the one person `id` (a PersonId) at `place` (the
  // school's people are drawn when the walk opens; `after_opening` may
  // change them),
  // chooses him or her and says OK with every draw at its low end; the
  // talk is read to its end. Returns the talk as it was played.
  WalkTalk TalkAt(int place, int id, void (*after_opening)() = nullptr) {
    Menu_Command(MainFrame.frame, CMD_WALK, 0);
    RunTurns(50);
    EXPECT_NE(State(), nullptr);
    if (!State()) return {};
    if (after_opening) after_opening();
    State()->lists.count[place] = 1;
    State()->lists.list[place][0] = id;
    const POINT at = Walk_PlaceButton(place);
    ClickIn(Client(), at.x + 40, at.y + 16);
    ClickRow(State()->list, 0);
    EXPECT_NE(State()->chosen, nullptr);
    Rand_SetDrawHook(&Lowest, nullptr);
    SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
    RunTurns(50);
    Rand_SetDrawHook(nullptr, nullptr);
    if (!State()) return {};
    const WalkTalk talk = State()->talk;
    // Click past the lines until the walk has closed.
    for (int i = 0; i < 20 && Client(); ++i) {
      if (!MsgWndHolder.client || !IsWindow(MsgWndHolder.client)) {
        RunTurns(20);
        continue;
      }
      RECT r{};
      GetWindowRect(MsgWndHolder.client, &r);
      ClickAt(POINT{r.left + 200, r.top + 120});
    }
    EXPECT_EQ(Client(), nullptr) << "the walk stays open";
    return talk;
  }
  static void ExpectNoStandIns() {
    for (const char* built : {"Walk_TalkPlayer", "Walk_TalkManager", "Walk_TalkGirl"}) {
      EXPECT_EQ(Placeholder_Uses().count(built), 0u) << built;
    }
  }
};

TEST_F(Walk2RoadTest, AClubPlayerOnTheGroundTalksOfHisDreams) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  const WalkTalk talk = TalkAt(WALK_GROUND, WALK_PLAYER_ID + kPlayer);
  EXPECT_EQ(talk.player, kPlayer);
  EXPECT_STREQ(talk.played.scene, "ground");
  EXPECT_EQ(talk.played.block, 1);
  EXPECT_EQ(Game_State().system.command_used, 1);
  ExpectNoStandIns();
}

TEST_F(Walk2RoadTest, AManagerInTheStaffRoomPlaysHerScene) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  const WalkTalk talk = TalkAt(WALK_STAFF_ROOM, 0);  // her copy in the walk's first slot
  EXPECT_EQ(talk.manager, 0);
  EXPECT_STREQ(talk.played.scene, "staff_room");
  EXPECT_EQ(talk.played.lines, 5);
  ExpectNoStandIns();
}

TEST_F(Walk2RoadTest, AMaleManagerAtThePoolBumpsIntoTheDirector) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  const WalkTalk talk = TalkAt(WALK_POOL, 1);
  EXPECT_EQ(talk.manager, 1);
  EXPECT_STREQ(talk.played.scene, "bump");
  EXPECT_EQ(talk.played.block, 2);  // his block
  ExpectNoStandIns();
}

TEST_F(Walk2RoadTest, AGirlInAClassroomTalksToTheEnd) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  const WalkTalk talk = TalkAt(WALK_CLASSROOM_2, kGirlSlot, [] {
    PlayerRecord& girl = Game_State().kounai[kGirlSlot];
    std::memset(&girl, 0, sizeof girl);
    girl.index = kGirlSlot + 1;
    girl.category = 4;
    girl.sex = 1;
    Player_SetYear(girl, 1);
    const std::string sj = cp932::FromUtf8("中村");
    std::memcpy(girl.family_name, sj.data(), sj.size());
  });
  EXPECT_EQ(talk.number, kGirlSlot + 1);
  ASSERT_NE(talk.played.scene, nullptr);
  const WalkLineSet girls{convlines::kGirlsIndex, static_cast<int>(std::size(convlines::kGirlsIndex))};
  EXPECT_NE(Walk_FindBlock(girls, talk.played.scene, "b", talk.played.block), nullptr) << talk.played.scene;
  ExpectNoStandIns();
}

}  // namespace
