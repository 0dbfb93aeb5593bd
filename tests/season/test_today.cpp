/*
 * Runs single days of the school calendar through Cal_RunTodaySchedule and checks the outcome, the
 * notice shown and the shell hooks called. Club puts a plan code on the date's place in the
 * schedule, a RecordingServices object stands in for the shell, and a DrawScript or a draw hook
 * fixes the random draws where a test depends on them. Other tests call the helpers for available
 * players, scouting reports and the next-day scan directly. What the schedule remembers of a date
 * lives outside the game state, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/school_file.h"
#include "media/random.h"
#include "season/calendar/calendar.h"
#include "season/calendar/today.h"
#include "season/events/injury_event.h"
#include "season/events/practice_report.h"
#include "season/tournament/tournament.h"
#include "tests/data/test_save_fixture.h"
#include "tests/season/season_fixture.h"
#include "tests/season/recording_services.h"

namespace {

// Month and day count from 0: Date(4, 0) is May 1 and Date(5, 9) is June 10.
DateWord Date(int month, int day, int weather = WEATHER_FINE) {
  DateWord d = 0;
  DateWord_SetMonth(d, static_cast<unsigned>(month));
  DateWord_SetDay(d, static_cast<unsigned>(day));
  DateWord_SetWeather(d, static_cast<unsigned>(weather));
  return d;
}

// A club of `players` on a date with today's code planned; two managers.
GameState& Club(int players, DateWord date, int code) {
  GameState& g = seasontest::FreshClub(players);
  g.system.date = date;
  g.school.manager_count = 2;
  for (int m = 0; m < 2; ++m) g.managers[static_cast<std::size_t>(m)].index_word = static_cast<U8>(m);
  g.schedule.first_day_offset = 0;
  // The code is stored under the school day of the same date, which is where the run finds today's
  // plan. A test that moves the date has to plan the new day as well, as the thirty-day loop
  // further down does.
  g.schedule.codes[static_cast<std::size_t>(Cal_SchoolDayOfWord(date))] = code;
  System_SetPlayMode(g.system, PLAY_MODE_SEASON_DAY);
  return g;
}

class TodayTest : public test_save::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Cal_ForgetTodaySchedule();
  }
  void TearDown() override {
    Cal_ForgetTodaySchedule();
    DayNoticeWindow = nullptr;
    SaveTest::TearDown();
  }
};

TEST_F(TodayTest, ScheduleTable) {
  const char* const kNoPlan = "スケジュールが設定されていません。\nスケジュールを設定してください。";
  const char* const kDismissal = "おや、部員数が１６人を下回ってしまったようですねえ。\nこれでは、試合には出られませんよねえ。";
  const char* const kRain = "今日は雨で練習試合は中止です。\n今日は休みにします。";
  const char* const kSnow = "今日は雪で練習試合は中止です。\n今日は休みにします。";
  const char* const kTooFew = "試合をするには人数が足りません。\n今日の試合は中止して休みにします。";
  const char* const kWithdraw =
      "試合をするには人数が足りないので、残念ですが公式戦は辞退します。\nとりあえず今日は休みにします。";
  const char* const kRest = "今日は休みです。";
  const char* const kExam = "テスト期間中なので練習はありません。";
  // One row plans a code with its weather, club size and date. month and day count from 0 as in
  // Date, and reply is compared only where a notice is expected.
  struct Case {
    const char* name;
    int code, weather, players, month, day, advance;
    const char* notice;  // null: none
    int reply;
    TodayOutcome outcome;
  };
  // The rows also pin which check comes first: with code 106, rain and 15 players, the rain notice
  // wins over the one for too few. The limit is 16 players; a club below it is dismissed on May 1
  // and September 1 but not on June 1. Codes 21, 120 and 24 are days already run and end in the
  // daily report without a notice, even with 15 players on the tournament day.
  const Case cases[] = {
      {"no plan", 0, 0, 20, 5, 9, 0, kNoPlan, 1, TodayOutcome::Wait},
      {"no plan, advance mode: not run", 0, 0, 20, 5, 9, 1, nullptr, 0, TodayOutcome::Unchanged},
      {"practice", 1, 0, 20, 5, 9, 0, nullptr, 0, TodayOutcome::PracticeAnimation},
      {"camp practice", 8, 0, 20, 7, 9, 0, nullptr, 0, TodayOutcome::PracticeAnimation},
      {"practice, advance mode", 3, 0, 20, 5, 9, 1, nullptr, 0, TodayOutcome::Wait},
      {"15 players on May 1: dismissed", 1, 0, 15, 4, 0, 0, kDismissal, 300, TodayOutcome::Dismissed},
      {"15 players on September 1 in advance mode", 1, 0, 15, 8, 0, 1, kDismissal, 300, TodayOutcome::Dismissed},
      {"15 players on June 1: no dismissal", 1, 0, 15, 5, 0, 0, nullptr, 0, TodayOutcome::PracticeAnimation},
      {"rain wins over too few players", 106, WEATHER_RAIN, 15, 5, 9, 0, kRain, 2, TodayOutcome::Wait},
      {"snow", 206, WEATHER_SNOW, 20, 0, 20, 0, kSnow, 2, TodayOutcome::Wait},
      {"practice match, too few", 106, 0, 15, 5, 9, 0, kTooFew, 2, TodayOutcome::Wait},
      {"practice match", 106, 0, 20, 5, 9, 0, nullptr, 0, TodayOutcome::Match},
      {"practice match, advance mode: nothing", 106, WEATHER_RAIN, 20, 5, 9, 1, nullptr, 0, TodayOutcome::Unchanged},
      {"tournament day, too few: withdrawal", 10, 0, 15, 6, 9, 0, kWithdraw, 3, TodayOutcome::Wait},
      {"rest", 7, 0, 20, 5, 9, 0, kRest, 3, TodayOutcome::DailyReport},
      {"rest, advance mode: no report scene", 7, 0, 20, 5, 9, 1, nullptr, 0, TodayOutcome::Unchanged},
      {"examinations", 9, 0, 20, 11, 9, 0, kExam, 3, TodayOutcome::TournamentStep},
      {"a run rest day", 21, 0, 20, 5, 9, 0, nullptr, 0, TodayOutcome::DailyReport},
      {"a run practice match is no match", 120, 0, 20, 5, 9, 0, nullptr, 0, TodayOutcome::DailyReport},
      {"a run tournament day is no tournament", 24, 0, 15, 6, 9, 0, nullptr, 0, TodayOutcome::DailyReport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp and TearDown are called by hand around each row, so no row inherits the remembered
    // date, the notice window or the club of the row before.
    SetUp();
    GameState& g = Club(c.players, Date(c.month, c.day, c.weather), c.code);
    seasontest::RecordingServices shell;
    shell.advance_mode = c.advance;
    EXPECT_EQ(Cal_RunTodaySchedule(&g.system, c.advance), c.outcome);
    if (c.notice) {
      ASSERT_EQ(shell.shown.size(), 1u);
      EXPECT_EQ(shell.shown[0].lines[0], c.notice);
      EXPECT_EQ(shell.shown[0].reply, c.reply);
      EXPECT_TRUE(shell.shown[0].has_owner);
    } else {
      EXPECT_TRUE(shell.shown.empty());
    }
    TearDown();
  }
}

TEST_F(TodayTest, RefusedDaysWaitForOkAndPassingDaysDoNot) {
  // g is bound once, while Club refills the state twice more below. The last block still runs on
  // g.system, so the test counts on FreshClub handing out the same GameState each time.
  GameState& g = Club(20, Date(5, 9), 0);
  {
    seasontest::RecordingServices shell;
    Cal_RunTodaySchedule(&g.system, 0);
    EXPECT_EQ(shell.shown[0].buttons, MSGWND_BUTTON_OK);
    EXPECT_TRUE(shell.Called("school off"));
    EXPECT_TRUE(shell.Called("reset commands"));
  }
  SetUp();
  Club(20, Date(5, 9), 7);
  {
    seasontest::RecordingServices shell;
    Cal_RunTodaySchedule(&g.system, 0);
    // A rest day asks for no answer: the buttons are locked and the run itself waits 500 ms before
    // it goes on.
    EXPECT_EQ(shell.shown[0].buttons, MSGWND_BUTTON_LOCKED);
    EXPECT_TRUE(shell.Called("wait 500"));
  }
  SetUp();
  // A dismissal breaks into advance mode: the run leaves that mode, plays music 13 and shows a
  // two-line notice without buttons.
  Club(15, Date(4, 0), 1);
  {
    seasontest::RecordingServices shell;
    shell.advance_mode = 1;
    EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 1), TodayOutcome::Dismissed);
    ASSERT_EQ(shell.shown.size(), 1u);
    EXPECT_EQ(shell.shown[0].lines.size(), 2u);
    EXPECT_EQ(shell.shown[0].buttons, MSGWND_BUTTON_NONE);
    EXPECT_TRUE(shell.Called("leave advance"));
    EXPECT_TRUE(shell.Called("music 13"));
  }
}

TEST_F(TodayTest, TheSpeakerIsARandomClubManagerOrNobody) {
  GameState& g = Club(20, Date(5, 9), 0);
  {
    seasontest::RecordingServices shell;
    // The script answers the first draw with 1 and records its range. Two managers give the range
    // 0 to 1, so manager 1 speaks. With manager_count 0, in the second half, no draw is made and
    // the cast holds -1.
    seasontest::DrawScript script({1});
    Cal_RunTodaySchedule(&g.system, 0);
    ASSERT_EQ(script.draws().size(), 1u);
    EXPECT_EQ(script.draws()[0], seasontest::Draw(0, 1));
    EXPECT_EQ(shell.shown[0].cast_manager, 1);
  }
  SetUp();
  Club(20, Date(5, 9), 0);
  g.school.manager_count = 0;
  {
    seasontest::RecordingServices shell;
    seasontest::DrawScript script;
    Cal_RunTodaySchedule(&g.system, 0);
    EXPECT_TRUE(script.draws().empty());
    EXPECT_EQ(shell.shown[0].cast_manager, -1);
  }
}

TEST_F(TodayTest, AvailablePlayersLeaveOutTheBarredTheAwayAndTheHospitalised) {
  GameState& g = Club(20, Date(5, 9), 1);
  Rec_SetU8(g.team[0], 78, 1);
  Player_SetAbsent(g.team[1], 1);
  Player_SetInHospital(g.team[2], 1);
  Rec_SetU8(g.team[3], 88, 0x08);  // days left but not in hospital
  Rec_SetU8(g.team[25], 78, 1);    // beyond the club
  // 20 players less the barred, the absent and the hospitalised one leave 17. Player 3 counts,
  // since the days in byte 88 alone do not exclude him, and record 25 lies outside the club of 20.
  EXPECT_EQ(Schedule_CountAvailablePlayers(g.team.data(), g.school), 17);
  g.school.first_years = 200;  // a damaged count reads the 50 records, no more
  // Now record 25 falls inside the range and drops out too: 50 - 4 = 46.
  EXPECT_EQ(Schedule_CountAvailablePlayers(g.team.data(), g.school), 46);
}

TEST_F(TodayTest, PracticeRunsTheDrillsTheMarksAndTheInjuryCheck) {
  GameState& g = Club(20, Date(5, 9), 2);
  seasontest::RecordingServices shell;
  const PlayerRecord before = g.team[0];
  EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 0), TodayOutcome::PracticeAnimation);
  EXPECT_TRUE(shell.Called("animation 2"));
  EXPECT_FALSE(seasontest::ChangedBytes(before, g.team[0]).empty());
}

// A player without strength gets hurt in practice; a sharp-eyed manager
// notices it after the drills on a fine day, when the managers stand on
// the map. Rest days hurt nobody and look for nobody.
TEST_F(TodayTest, AfterPracticeAManagerMayNoticeTheHurtPlayer) {
  struct Case {
    const char* name;
    int code, weather;
    bool pending;
  };
  const Case cases[] = {
      {"practice, fine", 2, WEATHER_FINE, true},
      {"camp practice, fine", 8, WEATHER_FINE, true},
      {"practice, rain: nobody on the map", 2, WEATHER_RAIN, false},
      {"rest day", 7, WEATHER_FINE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cal_ForgetTodaySchedule();
    // The map event outlives a run, so one left by an earlier row would make a row that expects
    // none fail.
    SchoolMap_ClearEvent();
    GameState& g = Club(20, Date(5, 9, c.weather), c.code);
    g.managers[1].abilities[1] = 15;  // finding: the best grade, chance 80
    g.team[5].strength_max = 0;       // no strength left: hurt for sure
    seasontest::RecordingServices shell;
    // Every percentage roll comes out lowest: the finder never misses.
    Rand_SetDrawHook([](void*, std::int32_t lo, std::int32_t hi, std::int32_t v) { return lo == 0 && hi == 100 ? 0 : v; },
                     nullptr);
    Cal_RunTodaySchedule(&g.system, 0);
    // The hook is global, so it comes off before the checks: a failing ASSERT returns from the
    // test at once and would leave it in force for later tests.
    Rand_SetDrawHook(nullptr, nullptr);
    const SchoolMapEvent& e = SchoolMap_Event();
    EXPECT_EQ(e.pending == 1, c.pending);
    if (!c.pending) continue;
    EXPECT_EQ(Practice_Report().rows[5][REPORT_HURT], 1);
    EXPECT_EQ(e.injury_found, 1);
    EXPECT_EQ(e.manager, 0);  // the first manager reports what the best finder saw
    // The event may name a hurt player other than player 5, so the check only asks that the
    // reported one is marked as hurt.
    ASSERT_GE(e.player, 0);
    EXPECT_EQ(Practice_Report().rows[static_cast<std::size_t>(e.player)][REPORT_HURT], 1);
  }
  SchoolMap_ClearEvent();
}

TEST_F(TodayTest, APracticeMatchReadsTheOpponentIntoTheSideItBats) {
  GameState& g = Club(20, Date(5, 9), 306);  // school 2 of the prefecture
  g.system.prefecture = 7;
  MatchTeamSlot opponent{};
  opponent.school.prefecture = 7;
  opponent.school.school = 2;
  opponent.school.first_years = 12;
  std::snprintf(opponent.school.name, sizeof opponent.school.name, "OPP");
  for (int i = 0; i < 12; ++i) {
    seasontest::MakeOrdinaryPlayer(opponent.team[static_cast<std::size_t>(i)], i, i % 9);
    Player_SetCondition(opponent.team[static_cast<std::size_t>(i)], i == 0 ? 6 : 3);
  }
  char name[16];
  ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, 7, 2), 0);
  EXPECT_STREQ(name, "C07002.ZRD");
  // The opponent has to be on disk before the run, because the schedule reads him back from
  // C07002.ZRD. Code 306 has 3 hundreds, which gives school 3 - 1 = 2; the bare 6 of the next test
  // gives 0 - 1 = -1.
  ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, opponent.school, opponent.director,
                                   opponent.managers.data(), opponent.team.data()),
            0);
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    Cal_ForgetTodaySchedule();
    // Both slots are emptied and the flag is set to 1, so a team left by the first pass cannot
    // pass for the second's, and the 0 found in the flag afterwards must come from the run.
    MatchTeam_Clear(MATCH_SLOT_A);
    MatchTeam_Clear(MATCH_SLOT_B);
    OfficialMatchFlag = 1;
    seasontest::RecordingServices shell;
    seasontest::DrawScript script({side});
    EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 0), TodayOutcome::Match);
    EXPECT_EQ(OfficialMatchFlag, 0);
    EXPECT_EQ(PracticeOpponentSide, side);
    ASSERT_FALSE(script.draws().empty());
    EXPECT_EQ(script.draws()[0], seasontest::Draw(1, 2));
    const MatchTeamSlot& slot = MatchTeam_Slot(side == 1 ? MATCH_SLOT_B : MATCH_SLOT_A);
    const MatchTeamSlot& other = MatchTeam_Slot(side == 1 ? MATCH_SLOT_A : MATCH_SLOT_B);
    EXPECT_STREQ(slot.school.name, "OPP");
    EXPECT_EQ(other.school.first_years, 0);
    EXPECT_EQ(Player_Condition(slot.team[0]), 6u);  // 5 or worse is kept
    EXPECT_LT(Player_Condition(slot.team[1]), 5u);
  }
}

TEST_F(TodayTest, AMissingOpponentFileLeavesTheSlotEmpty) {
  GameState& g = Club(20, Date(5, 9), 6);  // no school number: school -1
  // Both slots start with 9 first-years, so the 0 afterwards shows that the failed read cleared
  // the slot. Side 2 puts the opponent into slot A, and the day still ends in a match.
  MatchTeam_Slot(MATCH_SLOT_A).school.first_years = 9;
  MatchTeam_Slot(MATCH_SLOT_B).school.first_years = 9;
  seasontest::RecordingServices shell;
  seasontest::DrawScript script({2});
  EXPECT_EQ(Cal_RunTodaySchedule(&g.system, 0), TodayOutcome::Match);
  EXPECT_EQ(MatchTeam_Slot(MATCH_SLOT_A).school.first_years, 0);
}

TEST_F(TodayTest, ScoutingReportsCountDownAndRunOut) {
  GameState& g = Club(20, Date(5, 9), 1);
  g.school.manager_count = 3;
  for (int m = 0; m < 3; ++m) {
    ManagerRecord& r = g.managers[static_cast<std::size_t>(m)];
    r.index_word = static_cast<U8>(2 - m);  // indices in another order than the slots
    r.task_prefecture = 4;
    r.task_school = 9;
    r.task_code = 8;
  }
  // Days are found by manager index, not by slot: managers[0] has index 2 - 0 = 2. The step from 1
  // to 0 also wipes the target, with prefecture and school set to 255 and the code to 0.
  Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS + 2, 1);  // slot 0 runs out
  Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS + 1, 5);
  Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS + 0, 0);  // nothing to count
  Takou_CountDownScouting(g.managers.data(), 3, g.system);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 2), 0);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 1), 4);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 0), 0);
  EXPECT_EQ(g.managers[0].task_prefecture, 255);
  EXPECT_EQ(g.managers[0].task_school, 255);
  EXPECT_EQ(g.managers[0].task_code, 0);
  EXPECT_EQ(g.managers[1].task_code, 8);
  // This manager has index 0, whose count was already 0. Only the step from 1 to 0 ends a report,
  // so the task code stays.
  EXPECT_EQ(g.managers[2].task_code, 8);
  // A damaged index reads nothing.
  g.managers[1].index_word = 31;
  Takou_CountDownScouting(g.managers.data(), 3, g.system);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 1), 4);
}

// Managers of index 2 and 5 count their own report days down; a report
// valid 30 days runs out on the 30th day's run of the real schedule, and
// with it the manager's target.
TEST_F(TodayTest, EachManagerCountsHerOwnReportDownToItsLastDay) {
  GameState& g = Club(20, Date(4, 0), 1);
  g.school.manager_count = 2;
  g.managers[0].index_word = 2;
  g.managers[1].index_word = 5;
  for (int i = 0; i < 2; ++i) {
    ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
    m.task_prefecture = 3;
    m.task_school = 7;
    m.task_code = 8;
  }
  Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS + 2, 1);
  Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS + 5, 3);
  Takou_CountDownScouting(g.managers.data(), 2, g.system);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 2), 0);
  EXPECT_EQ(Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 5), 2);
  EXPECT_EQ(g.managers[0].task_prefecture, 255);
  EXPECT_EQ(g.managers[1].task_prefecture, 3);

  // Thirty days of practice through the day's schedule run.
  g.managers[1].task_prefecture = 3;
  Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS + 5, 30);
  // Day 0 takes 30 to 29 and day 29 takes 1 to 0, so 29 - day holds after each run. May has 31
  // days, so the thirty runs stay within month 4.
  for (int day = 0; day < 30; ++day) {
    g.system.date = Date(4, day);
    g.schedule.codes[static_cast<std::size_t>(Cal_SchoolDayOfWord(g.system.date))] = 1;
    Cal_RunTodaySchedule(&g.system, 1);
    const int left = Rec_U8(g.system, SYSTEM_SCOUTING_DAYS + 5);
    EXPECT_EQ(left, 29 - day) << day;
    EXPECT_EQ(g.managers[1].task_prefecture, day < 29 ? 3 : 255) << day;
  }
  EXPECT_EQ(g.managers[1].task_code, 0);
}

TEST_F(TodayTest, TheNextDayPlugInsAreAskedOncePerDate) {
  GameState& g = Club(20, Date(6, 9), 10);
  auto scan = [&g] {
    int asked = 0;
    // A return of 0 means the slot is still to be asked on this date. == binds tighter than +=, so
    // each such slot adds 1.
    for (int slot = 0; slot < 3; ++slot) asked += Cal_RepeatedNextDayScan(g.system, slot) == 0;
    return asked;
  };
  EXPECT_EQ(scan(), 3);
  EXPECT_EQ(scan(), 0);  // back after the own match, a cancelled match or a withdrawal
  EXPECT_EQ(scan(), 0);
  g.system.date = Date(6, 10, WEATHER_RAIN);
  EXPECT_EQ(scan(), 3);
  Cal_ForgetTodaySchedule();  // a game loaded on the same date
  EXPECT_EQ(scan(), 3);
}

}  // namespace
