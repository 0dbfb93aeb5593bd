// The school map's injury event: who finds a hurt player and how much the
// first aid of a manager shortens his injury.
#include <gtest/gtest.h>

#include "media/random.h"
#include "season/events/injury_event.h"
#include "season/events/practice_report.h"
#include "tests/season/event_test_util.h"
#include "tests/season/season_fixture.h"

namespace {

using evttest::EventTest;
using evttest::Scenes;
using seasontest::DrawScript;

class InjuryTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    SchoolMap_ClearEvent();
    Practice_Report() = PracticeReport{};
    GameState& g = Game_State();
    g.school.first_years = 6;
    g.school.manager_count = 3;
    g.managers[0].abilities[1] = 9;   // finding: grade 3
    g.managers[1].abilities[1] = 13;  // grade 1: the finder, chance 60
    g.managers[2].abilities[1] = 13;
    Practice_Report().rows[2][REPORT_HURT] = 1;
    Practice_Report().rows[4][REPORT_HURT] = 1;
  }
  void TearDown() override {
    SchoolMap_ClearEvent();
    EventTest::TearDown();
  }
};

// The best finder's grade gives the chance; the first manager reports.
TEST_F(InjuryTest, TheBestFinderMayNoticeAHurtPlayer) {
  DrawScript draws({60, 1});
  EXPECT_EQ(Evt_CheckInjuryFinding(), 0);
  EXPECT_EQ(draws.draws()[0], (seasontest::Draw{0, 100}));
  EXPECT_EQ(draws.draws()[1], (seasontest::Draw{0, 1}));
  const SchoolMapEvent& e = SchoolMap_Event();
  EXPECT_EQ(e.pending, 1);
  EXPECT_EQ(e.injury_found, 1);
  EXPECT_EQ(e.player, 4);
  EXPECT_EQ(e.manager, 0);  // the first manager speaks, not the finder
  // Pending: nothing is drawn or changed until the manager is clicked.
  EXPECT_EQ(Evt_CheckInjuryFinding(), 0);
  EXPECT_EQ(draws.draws().size(), 2u);
}

TEST_F(InjuryTest, NoEventWithoutChanceHurtPlayersManagersOrFineWeather) {
  {
    DrawScript draws({61});
    EXPECT_EQ(Evt_CheckInjuryFinding(), -1);
  }
  Practice_Report() = PracticeReport{};
  {
    DrawScript draws;
    EXPECT_EQ(Evt_CheckInjuryFinding(), -1);
    EXPECT_TRUE(draws.draws().empty());
  }
  Practice_Report().rows[2][REPORT_HURT] = 1;
  Game_State().school.manager_count = 0;
  {
    DrawScript draws;
    EXPECT_EQ(Evt_CheckInjuryFinding(), -1);
    EXPECT_TRUE(draws.draws().empty());
  }
  Game_State().school.manager_count = 3;
  DateWord date = Game_State().system.date;
  DateWord_SetWeather(date, WEATHER_RAIN);
  Game_State().system.date = date;
  DrawScript draws;
  EXPECT_EQ(Evt_CheckInjuryFinding(), -1);
  EXPECT_EQ(SchoolMap_Event().pending, 0);
}

TEST_F(InjuryTest, FirstAidShortensTheInjuryByGrade) {
  const int expected[7] = {1, 2, 4, 6, 8, 10, 10};
  for (int grade = 0; grade <= 6; ++grade) EXPECT_EQ(Evt_FirstAidDays(10, grade), expected[grade]) << grade;
  EXPECT_EQ(Evt_FirstAidDays(2, 1), 1);  // 0.4 truncates to 0: at least a day
  EXPECT_EQ(Evt_FirstAidDays(3, 3), 1);
}

TEST_F(InjuryTest, TheClickPlaysTheConversationAndTreatsThePlayer) {
  GameState& g = Game_State();
  // First-aid ability 6 is grade 3 on scale 1 (bounds 15, 13, 10, 6, 3, 1).
  g.managers[1].abilities[2] = 6;
  g.team[4].injury_days = 10;
  SchoolMap_Event().pending = 1;
  DrawScript draws({1});
  EXPECT_EQ(Evt_ManagerFindsInjury(nullptr, 1, 4), 1);
  EXPECT_EQ(g.team[4].injury_days, 6);
  EXPECT_EQ(SchoolMap_Event().pending, 0);
  EXPECT_EQ(draws.draws()[0], (seasontest::Draw{1, 3}));
  ASSERT_EQ(Scenes().size(), 1u);
  const auto& s = Scenes()[0];
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_EQ(s.lines[0], "あ、%s1くんがケガしちゃったみたいです！");
  EXPECT_EQ(s.lines[3], "%s1くんのケガが軽くなりました。");
  EXPECT_EQ(s.cast.index[CAST_MANAGER1], 1);
  EXPECT_EQ(s.cast.index[CAST_PLAYER1], 4);
  EXPECT_EQ(s.reply, 132);  // the map holds its clock until this reply

  const struct {
    int ability, draw, days;
    const char* second;
  } cases[] = {{15, 2, 1, "いてて…。"}, {1, 3, 10, "うーん…不覚…。"}};
  for (const auto& c : cases) {
    Scenes().clear();
    g.managers[1].abilities[2] = static_cast<U8>(c.ability);
    g.team[4].injury_days = 10;
    DrawScript more({c.draw});
    Evt_ManagerFindsInjury(nullptr, 1, 4);
    EXPECT_EQ(g.team[4].injury_days, c.days) << c.ability;
    EXPECT_EQ(Scenes()[0].lines[1], c.second);
  }
}

}  // namespace
