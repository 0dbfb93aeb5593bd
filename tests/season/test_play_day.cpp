#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "data/game_state.h"
#include "data/message_scenery.h"
#include "data/match_teams.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/calendar/day_advance.h"
#include "season/calendar/today.h"
#include "season/events/event_scene.h"
#include "season/events/practice_report.h"
#include "season/tournament/play_day.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_fixture.h"
#include "tests/season/season_fixture.h"
#include "tests/season/recording_services.h"

namespace {

constexpr int kJuly = 6;

// A four-school qualifier of prefecture 5 with the own school (5, 2) in it,
// its days reserved from July 20 for `days` days, then a practice day.
class PlayDayTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    GameState& g = seasontest::FreshClub(20);
    seasontest::NamedSchoolWorld(g);
    g.school.manager_count = 1;
    g.schedule.first_day_offset = 0;
    Cal_ForgetTodaySchedule();
    TnmtSkipping = 0;
  }
  void TearDown() override {
    Cal_ForgetTodaySchedule();
    TnmtSkipping = 0;
    DayNoticeWindow = nullptr;
    SaveTest::TearDown();
  }

  static int Cell(int day) { return Cal_DayOfSchoolYearFor(kJuly, day); }
  static void SetToday(int day) {
    DateWord d = Game_State().system.date;
    DateWord_SetMonth(d, kJuly);
    DateWord_SetDay(d, static_cast<unsigned>(day));
    Game_State().system.date = d;
  }
  static void Reserve(int code, int first_day, int days) {
    for (int k = 0; k < days; ++k) Game_State().schedule.codes[static_cast<std::size_t>(Cell(first_day + k))] = code;
    Game_State().schedule.codes[static_cast<std::size_t>(Cell(first_day + days))] = 1;
    SetToday(first_day);
    System_SetPlayMode(Game_State().system, PLAY_MODE_TOURNAMENT_DAY);
  }
  static void BuildQualifier() {
    Rand_Seed(3);
    Tnmt_ResetForPrefecture(5);
    ASSERT_EQ(Tnmt_BuildBracket(5, 1, TNMT_KIND_QUALIFIER), 0);
    Game_State().tournament_info.rounds_left = Game_State().tournament_info.depth;
  }
  // The own school wins the match the schedule step stopped at.
  static void OwnWins() {
    if (PracticeOpponentSide == 1) {
      Tnmt_RecordOwnResult(0, 5, 1, 0);
    } else {
      Tnmt_RecordOwnResult(0, 1, 5, 0);
    }
  }
};

TEST_F(PlayDayTest, AQualifierFromTheOwnMatchesToTheTitleAndTheSkippedDays) {
  GameState& g = Game_State();
  Reserve(10, 20, 3);
  BuildQualifier();
  ASSERT_EQ(g.tournament_info.depth, 2);
  g.managers[0].index_word = 0;
  Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS, 9);
  seasontest::RecordingServices shell;

  // Day 1: the own match stops the schedule step.
  EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 0), TodayOutcome::Match);
  EXPECT_EQ(OfficialMatchFlag, 1);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS), 8);
  OwnWins();
  Report_Put(0, 0, 77);  // written after the first run of the day
  // After the match the step runs again and finishes the round: the
  // countdown and the report's clearing are not repeated.
  EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 0), TodayOutcome::TournamentStep);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS), 8);
  EXPECT_EQ(Practice_Report().rows[0][0], 77);
  EXPECT_EQ(g.tournament_info.rounds_left, 1);
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::NothingToDo);
  EXPECT_TRUE(shell.shown.empty());

  // Day 2: the final.
  SetToday(21);
  EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 0), TodayOutcome::Match);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS), 7);
  OwnWins();
  EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 0), TodayOutcome::TournamentStep);
  EXPECT_EQ(g.tournament_info.rounds_left, 0);
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::Announced);
  EXPECT_EQ(g.tournament_info.rounds_left, -1);
  ASSERT_EQ(shell.shown.size(), 1u);
  EXPECT_EQ(shell.shown[0].lines[0], "監督！おめでとうございます！\n全国大会出場決定ですよ！");
  EXPECT_EQ(shell.shown[0].reply, 10);
  // The club's first manager tells it, in the conversations' place on the
  // notice background.
  EXPECT_EQ(shell.shown[0].left[0], 0);
  EXPECT_EQ(shell.shown[0].cast_manager, 0);
  EXPECT_EQ(shell.shown[0].x, 72);
  EXPECT_EQ(shell.shown[0].y, 115);
  EXPECT_EQ(shell.shown[0].request.script[0].background, MSGBG_NOTICE);
  EXPECT_EQ(Rec_U8(g.system, 0x1d), 1);

  // Reply 10: the last reserved day is skipped, then the tournament closes.
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::Over);
  ASSERT_EQ(shell.shown.size(), 2u);
  EXPECT_EQ(shell.shown[1].lines[0], "大会終了日まで日程をスキップします。");
  EXPECT_FALSE(shell.shown[1].has_owner);
  EXPECT_EQ(shell.shown[1].buttons, MSGWND_BUTTON_LOCKED);
  EXPECT_EQ(DateWord_Day(g.system.date), 22u);
  EXPECT_EQ(TnmtSkipping, 0);
  EXPECT_EQ(System_PlayMode(g.system), PLAY_MODE_SEASON_DAY);
  EXPECT_EQ(Rec_U8(g.system, 33285), 1);
  for (const char* call : {"table off", "close table", "close message", "music 8", "open school", "caption"}) {
    EXPECT_TRUE(shell.Called(call)) << call;
  }
}

TEST_F(PlayDayTest, TheSkipWalksEveryRemainingDayWithOneNotice) {
  GameState& g = Game_State();
  Reserve(11, 10, 4);
  BuildQualifier();
  g.tournament_info.rounds_left = -1;
  seasontest::RecordingServices shell;
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::SkipAgain);
  EXPECT_EQ(TnmtSkipping, 1);
  EXPECT_EQ(DateWord_Day(g.system.date), 11u);
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::SkipAgain);
  EXPECT_EQ(DateWord_Day(g.system.date), 12u);
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::Over);
  EXPECT_EQ(DateWord_Day(g.system.date), 13u);
  EXPECT_EQ(shell.shown.size(), 1u);
  EXPECT_EQ(TnmtSkipping, 0);
  EXPECT_EQ(Rec_I32(g.system, 0x60), 0);
  // The next day is an ordinary day: the step has nothing to do.
  Cal_AdvanceDay(&g.system);
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::NothingToDo);
}

TEST_F(PlayDayTest, OnlyUnrunTournamentCodesAreTournamentDays) {
  GameState& g = Game_State();
  Reserve(10, 20, 2);
  BuildQualifier();
  g.tournament_info.rounds_left = 0;
  for (int code : {24, 6, 9, 15}) {  // a run tournament day, a practice match, ...
    SCOPED_TRACE(code);
    g.schedule.codes[static_cast<std::size_t>(Cell(20))] = code;
    seasontest::RecordingServices shell;
    EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::NothingToDo);
    EXPECT_TRUE(shell.shown.empty());
    EXPECT_EQ(g.tournament_info.rounds_left, 0);
  }
}

TEST_F(PlayDayTest, TournamentModeAnnouncesAFullWidthChampionAndGoesBackToTheTopMenu) {
  GameState& g = Game_State();
  BuildQualifier();
  System_SetPlayMode(g.system, PLAY_MODE_TOURNAMENT);
  Rec_SetU8(g.system, 0x1d, 1);
  BracketNode& final_node = Tnmt_Nodes()[Tnmt_FinalNode()];
  final_node.prefecture = Tnmt_Teams()[1].prefecture;
  final_node.school = Tnmt_Teams()[1].school;
  std::memcpy(Tnmt_Teams()[1].name, "ABCDEFGHIJKLMN", 14);  // fills the field: no terminator
  Tnmt_Teams()[1].emblems[0] = 0x5858;                    // "XX" right behind it
  seasontest::RecordingServices shell;
  g.tournament_info.rounds_left = 2;
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::Unchanged);
  EXPECT_TRUE(shell.shown.empty());
  g.tournament_info.rounds_left = 0;
  EXPECT_EQ(Tnmt_PlayDay(), TournamentDayOutcome::Announced);
  EXPECT_EQ(g.tournament_info.rounds_left, -1);
  EXPECT_EQ(Rec_U8(g.system, 0x1d), 0);
  ASSERT_EQ(shell.shown.size(), 1u);
  EXPECT_EQ(shell.shown[0].lines[0], "ABCDEFGHIJKLMNが優勝を決めました！");
  EXPECT_EQ(shell.shown[0].reply, 200);
  // In the conversations' place on the notice background, told by the
  // navigator: no club of the user's plays in the tournament mode, whatever
  // managers the session's school record names.
  EXPECT_EQ(shell.shown[0].x, 72);
  EXPECT_EQ(shell.shown[0].y, 115);
  EXPECT_EQ(shell.shown[0].request.script[0].background, MSGBG_NOTICE);
  EXPECT_EQ(shell.shown[0].left[0], CHR_NAVIGATOR);
  EXPECT_EQ(shell.shown[0].speaker[0], SCRIPT_SPEAKER_LEFT);
}

}  // namespace
