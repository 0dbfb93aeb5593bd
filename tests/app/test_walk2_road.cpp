// The school walk's talks with the club's own people and a girl in the
// running program on the forged game folder: a club player on the ground,
// a manager in the staff room (her scene of the place) and at the pool (the
// collision in the corridor), and a girl in a classroom, each chosen by
// clicks, read to its end, and the walk closed; none of them stands in
// with a placeholder any more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_text.h"
#include "app/shell/message_window.h"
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
#include "data/speech.h"
#include "screens/commands/conv.h"
#include "screens/commands/walk.h"
#include "screens/commands/walk_talk.h"
#include "tests/season/season_world_fixture.h"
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
};

TEST_F(Walk2RoadTest, AClubPlayerOnTheGroundTalksOfHisDreams) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  const WalkTalk talk = TalkAt(WALK_GROUND, WALK_PLAYER_ID + kPlayer);
  EXPECT_EQ(talk.player, kPlayer);
  EXPECT_STREQ(talk.played.scene, "ground");
  EXPECT_EQ(talk.played.block, 1);
  EXPECT_EQ(Game_State().system.command_used, 1);
}

TEST_F(Walk2RoadTest, AManagerInTheStaffRoomPlaysHerScene) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  const WalkTalk talk = TalkAt(WALK_STAFF_ROOM, 0);  // her copy in the walk's first slot
  EXPECT_EQ(talk.manager, 0);
  EXPECT_STREQ(talk.played.scene, "staff_room");
  EXPECT_EQ(talk.played.lines, 5);
}

TEST_F(Walk2RoadTest, AMaleManagerAtThePoolBumpsIntoTheDirector) {
  ASSERT_NO_FATAL_FAILURE(LoadSeasonDay());
  const WalkTalk talk = TalkAt(WALK_POOL, 1);
  EXPECT_EQ(talk.manager, 1);
  EXPECT_STREQ(talk.played.scene, "bump");
  EXPECT_EQ(talk.played.block, 2);  // his block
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
}

// The partner of a talk in a whole generated school (real names, faces and
// the day's people as the walk draws them): whoever is chosen from the
// list, every line that shows the partner shows that person, by name and
// face, from the first line to the last.
class WalkPartnerRoadTest : public RunningProgramTest {
 protected:
  WalkPartnerRoadTest() : RunningProgramTest("zrn_walkp_") {}
  void SetUp() override {
    RunningProgramTest::SetUp();
    seasontest::SeasonWorld w = seasontest::ClubWorld(23);
    w.month = 5;  // June 11
    w.day = 10;
    seasontest::NewSeasonGame(w);
    seasontest::WriteSeasonSchoolFiles(w);
    std::memset(Game_State().system.screen_flags, 1, sizeof Game_State().system.screen_flags);
    ASSERT_EQ(Save_SaveGame(1), 0);
    ASSERT_EQ(Save_LoadGame(1), 0);
    ASSERT_NO_FATAL_FAILURE(EnterSeason(200000));
  }
  static HWND Client() { return Holder(HOLDER_WALK).client; }
  static WalkState* State() { return Client() ? Walk_StateOf(Client()) : nullptr; }

  struct Partner {
    int code = -1;  // the character code that stands for the partner
    std::string name;
    int face[5] = {};
  };
  static Partner Expected(const PlayerRecord& chosen) {
    Partner p;
    char name[32] = {};
    const GameState& g = Game_State();
    const int category = chosen.category;
    const U8* face = chosen.face;
    if (category == WALK_CAT_PLAYER) {
      p.code = 2;
      Name_FormatPlayer(name, chosen);
    } else if (category == WALK_CAT_MANAGER) {
      const ManagerRecord& m = g.managers[static_cast<std::size_t>(chosen.index - 1)];
      p.code = 0;
      Name_FormatManager(name, m);
      face = m.face;
    } else {
      p.code = 23;
      Name_FormatPlayer(name, chosen);
    }
    p.name = cp932::ToUtf8(name);
    // The portrait parts the message window composes: face, eyes, hair,
    // mouth and accessory (the clothes go by the kind of person).
    const int parts[5] = {face[0], face[3], face[1], face[4], face[6]};
    std::copy(parts, parts + 5, p.face);
    return p;
  }
  static std::string Described(int code, int* face) {
    MsgCharacter c;
    MsgChar_Describe(code, &ConvParticipants, nullptr, &c);
    const int parts[5] = {c.parts[0], c.parts[2], c.parts[3], c.parts[4], c.parts[5]};
    std::copy(parts, parts + 5, face);
    return cp932::ToUtf8(c.name);
  }

  // Opens the walk, finds the first person listed today whose category
  // passes `wanted`, chooses him or her by clicks on the place and the
  // row, says OK and reads the talk to its end (the second choice when a
  // choice comes). Returns the names shown for the partner, line by line,
  // and sets `expected`; empty when nobody of the kind is listed today.
  template <class Wanted>
  std::vector<std::string> Talk(Wanted wanted, Partner& expected) {
    Game_State().system.command_used = 0;
    Menu_Command(MainFrame.frame, CMD_WALK, 0);
    RunTurns(50);
    std::vector<std::string> shown;
    WalkState* s = State();
    EXPECT_NE(s, nullptr);
    if (!s) return shown;
    int place = -1, id = -1;
    for (int p = 0; p < WALK_PLACES && place < 0; ++p) {
      for (int k = 0; k < s->lists.count[p] && k < WALK_PLACE_ROOM; ++k) {
        const int i = s->lists.list[p][k];
        if (i < 0 || i >= WALK_PERSON_IDS) continue;
        const GameState& g = Game_State();
        const PlayerRecord& r = i < WALK_PLAYER_ID ? g.kounai[static_cast<std::size_t>(i)]
                                                   : g.team[static_cast<std::size_t>(i - WALK_PLAYER_ID)];
        if (Player_Absent(r) || !wanted(r)) continue;
        place = p;
        id = i;
        break;
      }
    }
    if (place < 0) {
      SendMessageA(Client(), WM_COMMAND, COMMAND_CANCEL, 0);
      RunTurns(20);
      return shown;
    }
    const POINT at = Walk_PlaceButton(place);
    ClickIn(Client(), at.x + 40, at.y + 16);
    const GameState& g = Game_State();
    const PlayerRecord* target = id < WALK_PLAYER_ID ? &g.kounai[static_cast<std::size_t>(id)]
                                                     : &g.team[static_cast<std::size_t>(id - WALK_PLAYER_ID)];
    int rows = 0;
    Pvlist_GetRowCount(s->list, &rows);
    for (int row = 0; row < rows; ++row) {
      PvlistRow entry;
      if (Pvlist_GetRow(s->list, row, &entry) == 0 && entry.source == target) {
        ClickRow(s->list, row);
        break;
      }
    }
    EXPECT_EQ(s->chosen, target);
    if (s->chosen != target) return shown;
    expected = Expected(*target);
    SendMessageA(Client(), WM_COMMAND, COMMAND_OK, 0);
    RunTurns(50);
    int last_line = -1;
    for (int i = 0; i < 60 && Client(); ++i) {
      MsgWndState st{};
      if (!MsgWndHolder.client || !IsWindow(MsgWndHolder.client) || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0) {
        RunTurns(20);
        continue;
      }
      // The partner stands on one side of every line.
      if (st.line != last_line) {
        last_line = st.line;
        std::string name = "(nobody: " + std::to_string(st.left) + ", " + std::to_string(st.right) + ")";
        for (int code : {st.left, st.right}) {
          if (code != expected.code) continue;
          int face[5];
          name = Described(code, face);
          if (!std::equal(face, face + 5, expected.face)) name += " (another face)";
        }
        shown.push_back(name);
      }
      RECT r{};
      GetWindowRect(MsgWndHolder.frame ? MsgWndHolder.frame : MsgWndHolder.client, &r);
      if (st.choice_count > 0) {
        ClickAt(POINT{r.left + 150, r.top + 180 + 13});
      } else {
        GetWindowRect(MsgWndHolder.client, &r);
        ClickAt(POINT{r.left + 200, r.top + 120});
      }
    }
    EXPECT_EQ(Client(), nullptr) << "the walk stays open";
    return shown;
  }
};

TEST_F(WalkPartnerRoadTest, ThePartnerIsTheOneChosenOnEveryLine) {
  struct Case {
    const char* kind;
    bool (*wanted)(const PlayerRecord&);
  };
  const Case cases[] = {
      {"club player", [](const PlayerRecord& r) { return r.category == WALK_CAT_PLAYER; }},
      {"club manager", [](const PlayerRecord& r) { return r.category == WALK_CAT_MANAGER; }},
      {"male student", [](const PlayerRecord& r) { return r.category >= 2 && r.category <= 9 && r.sex == 0; }},
      {"female student", [](const PlayerRecord& r) { return r.category >= 2 && r.category <= 9 && r.sex != 0; }},
      {"newspaper club", [](const PlayerRecord& r) { return r.category == WALK_CAT_NEWSPAPER; }},
  };
  int talks = 0;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      Partner expected;
      const std::vector<std::string> shown = Talk(c.wanted, expected);
      if (shown.empty() && expected.code < 0) continue;  // nobody of the kind about today
      ++talks;
      EXPECT_FALSE(shown.empty()) << c.kind << " " << expected.name << " never shows on a line";
      for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], expected.name) << c.kind << ", line " << i;
      }
    }
  }
  EXPECT_GE(talks, 7);
}

}  // namespace
