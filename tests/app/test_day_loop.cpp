// One season day end to end on the real sequencer, dispatcher and the
// placeholders of the screens and day steps not built yet: a game saved to
// a slot and loaded back, the next-day command, and the scenes up to the
// next morning's wait.
#include <cstring>
#include <memory>

#include "app/menu_command.h"
#include "data/school_file.h"
#include "tests/app/scene_test_util.h"
#include "tests/data/test_save_fixture.h"

namespace {

class DayLoopTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    platform::Headless_Reset();
    Scene_ResetState();
    MenuMode = 0;
  }
  void TearDown() override {
    MenuMode = -1;
    Scene_ResetState();
    platform::Headless_Reset();
    SaveTest::TearDown();
  }

  // A game on May 10 of its first year (a Wednesday), practice planned
  // today and tomorrow, saved into slot 1 and loaded back.
  void LoadFixtureGame() {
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
    g.school.first_years = 4;
    g.school.second_years = 4;
    g.school.third_years = 4;
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, 34);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, g.school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
    ASSERT_EQ(Save_SaveGame(1), 0);
    Game_Reset();
    ASSERT_EQ(Save_LoadGame(1), 0);
    ASSERT_EQ(Game_State().system.date, d);
  }
};

TEST_F(DayLoopTest, NextDayRunsTheEveningAndTheNextMorningAndMovesTheDateOnByOneDay) {
  LoadFixtureGame();
  SceneState = 0;
  Menu_Command(nullptr, CMD_NEXT_DAY, 0);
  std::vector<int> scenes = {SceneState};
  for (int step = 0; step < 5000 && SceneState != 0; ++step) {
    Scene_RunStep();
    if (SceneState != scenes.back()) scenes.push_back(SceneState);
  }
  // No school asks for a match on a Thursday in May: 3230 follows 3220.
  const std::vector<int> expected = {3630, 3631, 3633, 3400, 3500, 3600, 3620, 3621, 3623, 3700, 3710,
                                     3720, 3730, 6800, 3900, 3200, 3205, 3210, 3211, 3213, 3215,
                                     3220, 3230, 3235, 3255, 3260, 3265, 3300, 0};
  EXPECT_EQ(scenes, expected);
  const DateWord date = Game_State().system.date;
  EXPECT_EQ(DateWord_Month(date), 4u);
  EXPECT_EQ(DateWord_Day(date), 10u);
  EXPECT_EQ(DateWord_Weekday(date), 4u);
  EXPECT_EQ(DateWord_Year(date), 0u);

  // The day screen waits: a second next-day command starts the next day.
  Menu_Command(nullptr, CMD_NEXT_DAY, 0);
  EXPECT_EQ(SceneState, 3630);
}

TEST_F(DayLoopTest, PrefectureSchoolsAreReadBackFromTheirFilesExceptTheUsersOwn) {
  GameState& g = Game_State();
  g.system.prefecture = 12;
  g.system.school = 1;
  g.school.school = 1;
  g.school.prefecture = 12;
  g.school.strength = 6;
  g.prefectures[12].school_count = 4;
  // Files of schools 0, 1 (the user's) and 3; school 2 has none.
  for (int n : {0, 1, 3}) {
    SchoolRecord school{};
    school.school = static_cast<std::uint8_t>(n);
    school.prefecture = 12;
    school.strength = static_cast<std::uint8_t>(n + 2);
    school.second_years = 5;
    char name[16];
    Save_MakeSchoolFileName(name, sizeof name, 12, n);
    ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, school, g.director, g.managers.data(),
                                     g.team.data()),
              0);
  }
  for (SchoolRecord& s : g.school_db[12]) std::memset(static_cast<void*>(&s), 0xEE, sizeof s);

  Shell_RefreshPrefectureSchools();

  EXPECT_EQ(g.school_db[12][0].school, 0);
  EXPECT_EQ(g.school_db[12][0].strength, 2);
  EXPECT_EQ(g.school_db[12][3].school, 3);
  EXPECT_EQ(g.school_db[12][3].strength, 5);
  // The user's own school is not read from a file: its row is the school
  // as the game holds it.
  EXPECT_EQ(std::memcmp(&g.school_db[12][1], &g.school, sizeof g.school), 0);
  EXPECT_EQ(g.school_db[12][2].school, 0xEE);  // no file: left as it was
  EXPECT_EQ(g.school_db[12][4].school, 0xEE);  // beyond the prefecture's count
}

}  // namespace
