// The old boys in the running program on the forged game folder, on a
// practice day with a visiting alumnus, opened through the menu command
// 1160: the practice help with and without an awakening (the coaching
// bytes written at OK, counted by the day's practice, cleared by the day
// advance); the skill judgement inheriting from an alumnus of the same
// position, and teaching a player of another position a new skill listed
// in that evening's daily report; the lecture that starts by itself and
// applies only at its commit; the frame closed during the last scene; the
// rest day without practice help; Cancel out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/pvlist.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/menu_commands.h"
#include "media/grade.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/commands/ob.h"
#include "screens/commands/skills.h"
#include "screens/school/gakreport.h"
#include "screens/school/gakreport_rules.h"
#include "season/events/practice_report.h"
#include "season/training/practice.h"
#include "tests/app/running_program.h"
#include "tests/app/season_club.h"

namespace {

constexpr int kVisitor = 3;  // an entry of the table
constexpr int kLatent = 4;   // the one player with a latent batting sense
constexpr int kItem = 9;     // the batting item everybody practises on slot 1

// While armed, every draw of 1..100 (the chances) gives `value`.
struct ForcedChance {
  bool armed = false;
  std::int32_t value = 1;
};
std::int32_t ForceChance(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
  const auto* f = static_cast<const ForcedChance*>(user);
  return f->armed && lo == 1 && hi == 100 ? f->value : value;
}

class ObRoadTest : public RunningProgramTest {
 protected:
  ObRoadTest() : RunningProgramTest("zrn_ob_") {}
  void TearDown() override {
    Rand_SetDrawHook(nullptr, nullptr);
    RunningProgramTest::TearDown();
  }
  static HWND Client() { return Holder(HOLDER_OB).client; }
  static ObState* State() { return Ob_StateOf(Client()); }
  void ClickThrough() {
    for (int i = 0; i < 10 && MsgWndHolder.client && IsWindow(MsgWndHolder.client); ++i) {
      ClickIn(MsgWndHolder.client, 200, 120);
    }
    RunTurns(50);
  }
  // Clicks the open scene on to its line `line` (0 the first).
  void ClickToLine(int line) {
    for (int i = 0; i < 5; ++i) {
      MsgWndState st{};
      if (!MsgWndHolder.client || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0 || st.line >= line) return;
      ClickIn(MsgWndHolder.client, 200, 120);
    }
  }
  // A club of twelve practising item 9 every day, on May 10 of its first
  // year; saved into slot 1 and loaded back.
  void LoadSeasonDay() {
    GameState& g = Game_State();
    seasonclub::SetSeasonDay(g, 0, 4, 9, 3);
    g.system.screen_flags[28] = 1;  // explained before
    seasonclub::PlanPracticeEveryDay(g);
    g.school.reputation = 999;
    Rec_SetU8(g.school, 1070 + 4 * EQUIP_OWN_GROUND, 1);
    seasonclub::FillTwelvePlayers(g, kLatent);
    for (int i = 0; i < 12; ++i) {
      PlayerRecord& p = g.team[static_cast<std::size_t>(i)];
      Player_SetPosition(p, static_cast<unsigned>(i % 9));
      for (int k = 0; k < 5; ++k) Rec_SetU16(p, 1101 + 2 * static_cast<std::size_t>(k), kItem);
    }
    Rec_SetU8(g.team[kLatent], 123, 2);
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  }
  // The morning, waiting on the school map; then the alumnus visits: a
  // pitcher of much experience with the batting sense and コントロール＋３.
  void ReachTheVisit() {
    LoadSeasonDay();
    ASSERT_NO_FATAL_FAILURE(EnterSeason());
    RunTurns(100);
    if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) ClickThrough();
    GameState& g = Game_State();
    ObRecord& o = g.alumni[kVisitor];
    o.index = kVisitor;
    const std::string sj = cp932::FromUtf8("長嶋");
    std::memcpy(o.family_name, sj.data(), sj.size());
    Rec_SetU8(o, 82, 0x00);
    Rec_SetU8(o, 121 + 1, 1);
    Rec_SetU16(o, 114, 950);
    Rec_SetU8(o, 140, 15);
    Rec_SetU8(o, 143, 15);
    Rec_SetU16(o, 151, 15);
    Rec_SetU16(o, 126, 6);
    Rec_SetU16(o, 128, 0);
    Rec_SetU16(g.system, 39, 1);
    Rec_SetU16(g.system, 41, kVisitor);
    g.director.daily_item = 0;
    Rand_SetDrawHook(&ForceChance, &forced_);
  }
  void OpenOb() {
    Menu_Command(MainFrame.frame, CMD_OB, 0);
    RunTurns(50);
    ASSERT_NE(State(), nullptr);
  }
  void ChooseRequest(int k) { ClickIn(Client(), 247 + 110 * k, 104); }
  // The practice help of item 9 (category 0, button 3) to its outcome,
  // the awakening chance drawn as `chance`.
  void HelpWithItem9(std::int32_t chance) {
    ChooseRequest(0);
    ASSERT_EQ(State()->mode, OB_MODE_HELP);
    ClickIn(Client(), 367 + 60, 74 + 16);
    ASSERT_EQ(State()->item, 3);
    ASSERT_NE(MsgWndHolder.client, nullptr);
    ClickToLine(1);  // the alumnus' answer
    forced_.value = chance;
    forced_.armed = true;
    ClickIn(MsgWndHolder.client, 200, 120);
    forced_.armed = false;
  }
  int EffectOf(int item) {
    GameState& g = Game_State();
    const PracticeEnv env{&g.school, &g.director, g.managers.data(), 0};
    int effect = 0, factor = 10;
    Train_ApplyPracticeModifiers(g.team[0], effect, factor, 0, item, env);
    return effect;
  }
  void RunTheDay() {
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client); }));
  }
  // The evening runs on to the next morning's wait, its report and notices
  // closed on the way.
  bool RunToTheNextMorning() {
    for (int i = 0; i < 400; ++i) {
      if (SceneState == SCENE_WAIT && DateWord_Day(Game_State().system.date) == 10u) return true;
      if (Holder(HOLDER_GAKREPORT).client && IsWindow(Holder(HOLDER_GAKREPORT).client)) {
        SendMessageA(Holder(HOLDER_GAKREPORT).client, WM_COMMAND, GAKREPORT_CMD_OK, 0);
      } else if (MsgWndHolder.client && IsWindow(MsgWndHolder.client)) {
        ClickIn(MsgWndHolder.client, 200, 120);
      }
      RunTurns(50);
    }
    return false;
  }
  void CloseTheReport() {
    SendMessageA(Holder(HOLDER_GAKREPORT).client, WM_COMMAND, GAKREPORT_CMD_OK, 0);
    ASSERT_TRUE(RunUntil([] { return SceneState != SCENE_WAIT; }));
    ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && DateWord_Day(Game_State().system.date) == 10u; }));
  }

  ForcedChance forced_;
};

TEST_F(ObRoadTest, PracticeHelpAwakensALatentSenseAndCoachesTheDay) {
  ReachTheVisit();
  OpenOb();
  const int plain = EffectOf(kItem);
  const int other = EffectOf(8);
  HelpWithItem9(1);
  GameState& g = Game_State();
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->awakened, kLatent);
  // The coaching bytes are written at OK, the sense only at the commit.
  const int bonus = ObCoachingBonus[Ob_Grade(g.alumni[kVisitor], 0, kItem)];
  EXPECT_EQ(bonus, 8);
  EXPECT_EQ(g.director.daily_item, kItem);
  EXPECT_EQ(Rec_U8(g.director, 83), bonus);
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_EQ(Rec_U8(g.team[kLatent], 123), 2);
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Rec_U8(g.team[kLatent], 123), 1);
  // The day's practice adds the bonus to the coached item only.
  EXPECT_EQ(EffectOf(kItem), plain + bonus);
  EXPECT_EQ(EffectOf(8), other);
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  ASSERT_TRUE(RunToTheNextMorning());
  EXPECT_EQ(g.director.daily_item, 0);
}

TEST_F(ObRoadTest, PracticeHelpWithoutAnAwakeningStillCoaches) {
  ReachTheVisit();
  OpenOb();
  HelpWithItem9(100);
  RunTurns(50);
  GameState& g = Game_State();
  EXPECT_EQ(Client(), nullptr);  // no scene: committed and closed at once
  EXPECT_EQ(MsgWndHolder.client && IsWindow(MsgWndHolder.client), false);
  EXPECT_EQ(g.director.daily_item, kItem);
  EXPECT_EQ(Rec_U8(g.director, 83), 8);
  EXPECT_EQ(Rec_U8(g.team[kLatent], 123), 2);
  EXPECT_EQ(g.system.command_used, 1);
}

TEST_F(ObRoadTest, TheJudgementInheritsFromAnAlumnusOfTheSamePosition) {
  ReachTheVisit();
  GameState& g = Game_State();
  Rec_SetU16(g.team[0], 127, 4);  // the pitcher has コントロール＋１
  OpenOb();
  ChooseRequest(1);
  ASSERT_EQ(State()->mode, OB_MODE_JUDGE);
  ClickRow(State()->list, 0);
  ASSERT_EQ(State()->chosen, 0);
  ASSERT_NE(MsgWndHolder.client, nullptr);
  forced_.value = 100;  // the 20 percent fails: he inherits
  forced_.armed = true;
  ClickIn(MsgWndHolder.client, 200, 120);
  forced_.armed = false;
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->skill, 6);
  EXPECT_EQ(Practice_Report().today_events[0][0], 0);
  EXPECT_EQ(Practice_Report().today_events[0][1], 6);
  EXPECT_EQ(Skill_Slot(g.team[0], 0), 4);  // not before the commit
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(Skill_Slot(g.team[0], 0), 6);
}

TEST_F(ObRoadTest, APlayerOfAnotherPositionLearnsASkillListedInTheEveningsReport) {
  ReachTheVisit();
  OpenOb();
  ChooseRequest(1);
  ClickRow(State()->list, 2);  // a fielder
  ASSERT_EQ(State()->chosen, 2);
  ASSERT_NE(MsgWndHolder.client, nullptr);
  ClickIn(MsgWndHolder.client, 200, 120);
  ASSERT_NE(State(), nullptr);
  const int skill = State()->skill;
  ASSERT_GT(skill, 0);
  ClickThrough();
  GameState& g = Game_State();
  EXPECT_EQ(Skill_Slot(g.team[2], 0), skill);
  RunTheDay();
  EXPECT_EQ(Practice_Report().shown_events[0][0], 2);
  EXPECT_EQ(Practice_Report().shown_events[0][1], skill);
  const std::vector<ReportRow> rows = Gakreport_PageRows(1, Practice_Report(), g.team.data(), 12);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].player, 2);
  EXPECT_EQ(rows[0].plate, skill);
  CloseTheReport();
}

TEST_F(ObRoadTest, TheLectureStartsByItselfAndAppliesAtItsCommit) {
  ReachTheVisit();
  OpenOb();
  ChooseRequest(2);
  ASSERT_NE(State(), nullptr);
  EXPECT_EQ(State()->mode, OB_MODE_LECTURE);
  EXPECT_EQ(State()->stage, OB_OUTCOME);
  ASSERT_NE(MsgWndHolder.client, nullptr);
  GameState& g = Game_State();
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_EQ(g.team[0].motivation, 100);
  ClickThrough();
  EXPECT_EQ(Client(), nullptr);
  ASSERT_EQ(Gen_GradeOfValue(950, 4), 0);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(g.team[static_cast<std::size_t>(i)].motivation, 110) << i;
    EXPECT_EQ(g.team[static_cast<std::size_t>(i)].nerve, 105) << i;
    EXPECT_EQ(g.team[static_cast<std::size_t>(i)].experience, 510) << i;
  }
}

TEST_F(ObRoadTest, ClosingTheFrameDuringTheLastSceneKeepsThePlayersButUsesTheDay) {
  ReachTheVisit();
  OpenOb();
  ChooseRequest(2);
  ASSERT_NE(MsgWndHolder.client, nullptr);
  Frame_Close(Holder(HOLDER_OB).frame);
  RunTurns(50);
  ClickThrough();
  GameState& g = Game_State();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g.system.command_used, 1);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g.team[static_cast<std::size_t>(i)].motivation, 100) << i;
}

TEST_F(ObRoadTest, OnARestDayPracticeHelpIsOffAndCancelCloses) {
  ReachTheVisit();
  GameState& g = Game_State();
  for (int i = 0; i < 380; ++i) g.schedule.codes[static_cast<std::size_t>(i)] = 7;
  OpenOb();
  // The practice-help button's pixels on the page.
  const auto button = [] {
    const ImageView v = State()->view;
    std::vector<std::uint8_t> out;
    for (int y = 54; y < 154; ++y) {
      const std::uint8_t* row = v.pixels + static_cast<std::ptrdiff_t>(v.y + y) * v.stride + v.x;
      out.insert(out.end(), row + 197, row + 297);
    }
    return out;
  };
  const std::vector<std::uint8_t> before = button();
  POINT over{247, 104};
  ClientToScreen(Client(), &over);
  platform::Headless_MouseMove(over.x, over.y);
  RunTurns(20);
  EXPECT_EQ(State()->hoverRequest, 0);
  EXPECT_EQ(button(), before);
  ChooseRequest(0);
  EXPECT_EQ(State()->mode, OB_MODE_REQUEST);
  SendMessageA(Client(), WM_COMMAND, COMMAND_CANCEL, 0);
  RunTurns(20);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g.system.command_used, 0);
}

}  // namespace
