// The scene sequencer over recording doubles: for each state the screen
// mode it writes, the calls it makes in order and the state it leaves.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/net_loop_window.h"
#include "app/program_host.h"
#include "app/shell/screen_host.h"
#include "screens/planning/schedule.h"
#include "tests/app/scene_test_util.h"
#include "data/match_teams.h"
#include "data/school_file.h"
#include "data/system.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "season/tournament/tournament.h"

namespace {

using scene_test::Returns;
using scene_test::SceneTest;
using scene_test::TakeCalls;

// The step test puts 99 into ScreenMode before the step, so a row that expects no write can be
// told from one that writes a mode. The modes written by the rows run from 1 to 8, so 99 cannot be
// mistaken for one of them.
constexpr int kModeUntouched = 99;

// One row is one transition: setup prepares the world, a single step runs from state, and the row
// names the whole visible outcome. A setup is a plain function pointer, so it takes no arguments
// and each variation needs its own small function.
struct StepCase {
  const char* what;
  int state;
  void (*setup)();
  int mode;  // the ScreenMode written, kModeUntouched when none
  // Recorded calls in order, joined by single spaces, with arguments in brackets and no space
  // after the comma. The string is compared whole, so an added, lost or reordered call fails the
  // row; an empty string demands that nothing was called.
  const char* calls;
  // SceneState after the single step. Where it equals state, the step either stays there on
  // purpose or leaves the choice to the called function, whose recording double writes no state
  // unless told to.
  int next;
};

void None() {}
void TournamentDay() { System_SetPlayMode(Game_State().system, PLAY_MODE_TOURNAMENT_DAY); }
// With depth 6 and 3 rounds left, the rows at state 3400 expect Tnmt_PlayDueMatches(5,0). Changing
// either number here changes the round that those rows have to name.
void TournamentMode() {
  System_SetPlayMode(Game_State().system, PLAY_MODE_TOURNAMENT);
  Game_State().tournament_info.depth = 6;
  Game_State().tournament_info.rounds_left = 3;
}
// An answer of 1 means a match was due, so the step leaves mode 8 and goes on to 4200. Under plain
// TournamentMode the same call finds none, and the step ends in mode 3 with state 0.
void TournamentModeMatchDue() {
  TournamentMode();
  Returns("Tnmt_PlayDueMatches", {1});
}
// Advance mode skips the pauses: state 3300 leaves the menus alone, and a form change that would
// otherwise stop the sequence at 0 stays at 3700 to be asked again.
void AdvanceMode() { AdvanceModeFlag = 1; }
// For the morning events -1 means that nothing was shown, and the step moves straight on to the
// next state. The doubles' usual answer counts as shown and leaves 0, which is why the rows
// without a setup expect a wait.
void NothingDue() { Returns("Evt_TransferStudent", {-1}); }
// Scripts -1, so the row using it expects no offer: state 3230 goes on to 3235 instead of waiting
// at 0.
void OfferDue() { Returns("Evt_PracticeMatchOffer", {-1}); }
void NoDonation() { Returns("Evt_OBDonation", {-1}); }
void NoShopDonation() { Returns("Evt_ShopDonation", {-1}); }
// The date is a packed word, so it is copied, changed and stored back. Year 9 is the value at
// which the evening state 3610 turns to the term end at 9100; with qualified_onward set, the same
// year still goes on to 3620.
void LastYear() {
  DateWord d = Game_State().system.date;
  DateWord_SetYear(d, 9);
  Game_State().system.date = d;
}
void LastYearQualified() {
  LastYear();
  Game_State().system.qualified_onward = 1;
}
void FormChangeShown() { Returns("Changetd_AdvanceFormChanges", {1}); }
void FormChangeShownInAdvance() {
  FormChangeShown();
  AdvanceMode();
}
void Returns1(const char* name) { Returns(name, {1}); }
// The scouting and recruit steps share one set of answers: 1 shows a notice and waits at 0, 2
// keeps the state so that the step runs again, and the doubles' usual answer goes on. For
// scouting, -1 also keeps the state.
void ScoutShown() { Returns1("Evt_FinishScouting"); }
void ScoutAgain() { Returns("Evt_FinishScouting", {2}); }
void ScoutError() { Returns("Evt_FinishScouting", {-1}); }
void RecruitShown() { Returns1("Evt_FinishRecruitSearch"); }
void RecruitAgain() { Returns("Evt_FinishRecruitSearch", {2}); }
// The day change asks for the schedule code after Cal_AdvanceDay, so the scripted code belongs to
// the new day. Code 12 makes it build the autumn qualifier, code 11 the summer national.
void TomorrowAutumnQualifier() { Returns("Cal_TodayScheduleCode", {12}); }
void TomorrowSummerNational() { Returns("Cal_TodayScheduleCode", {11}); }
// The same code 12 as on the first day, but the count is already 1, so the tournament is under way
// and must not be built a second time.
void TomorrowSecondTournamentDay() {
  Returns("Cal_TodayScheduleCode", {12});
  Game_State().system.tournament_day_count = 1;
}
// With the numbers settled, state 4000 goes on to 4100 in both play modes. The two setups differ
// in the music: a tournament day makes no call, while a season day still starts Bgm_Play(12,-1).
void NumbersSettledOnTournamentDay() {
  TournamentDay();
  Game_State().system.numbers_settled = 1;
}
void NumbersSettledOnSeasonDay() { Game_State().system.numbers_settled = 1; }
void InternetMatch() { ActiveMatchKind = MATCH_KIND_INTERNET; }
// Ending_GraduationFarewell answers 0 for a line shown, which waits at 0; 1 to be called again,
// which keeps 6800; and -1 when it is done, which sums the team totals and moves to the day change
// at 3900.
void FarewellShown() { Returns("Ending_GraduationFarewell", {0}); }
void FarewellAgain() { Returns("Ending_GraduationFarewell", {1}); }
void FarewellDone() { Returns("Ending_GraduationFarewell", {-1}); }
void CampDue() { Game_State().system.camp_state = 1; }

// Several states have more than one row, 3900 for example, so the state and the description
// together must be unique: the test names are built from both, and GoogleTest does not accept
// duplicates. A new branch in a step needs a row of its own with a setup that reaches it.
const StepCase kSteps[] = {
    {"top menu", 1000, None, 1, "Bgm_Play(2,-1) Master_ReadForTopMenu", 0},
    {"tournament table", 1100, None, 3, "Bgm_Play(14,-1) Menu_Build(0) Menu_RefreshCommands(0,1)", 0},
    {"school creation", 2000, None, 2, "Bgm_Play(10,-1)", 8300},
    {"event mode page", 8300, None, kModeUntouched, "", 0},
    {"school page", 2100, None, kModeUntouched, "", 0},
    {"emblem page", 2200, None, kModeUntouched, "", 0},
    {"song page", 2300, None, kModeUntouched, "", 0},
    {"uniform page", 2400, None, kModeUntouched, "", 0},
    {"school wear page", 2500, None, kModeUntouched, "", 0},
    {"building page", 2600, None, kModeUntouched, "", 0},
    {"director page", 2700, None, kModeUntouched, "", 0},
    {"season start", 3100, None, 3,
     "Bgm_Play(8,-1) Menu_Build(0) Menu_ResetCommandState(0,3) Gakkou_Create Shortcut_Build(0)", 3200},
    {"second morning look", 3205, None, kModeUntouched, "Cal_RunSpecialDay", 3210},
    {"morning plug-ins start", 3210, None, kModeUntouched, "", 3211},
    {"morning plug-ins end", 3213, None, kModeUntouched, "", 3215},
    {"alumnus visit writes its own state", 3215, None, kModeUntouched, "Evt_OBVisit", 3215},
    {"match request writes its own state", 3220, None, kModeUntouched, "Appeve_Create", 3220},
    {"transfer student shown", 3225, None, kModeUntouched, "Evt_TransferStudent", 0},
    {"no transfer student", 3225, NothingDue, kModeUntouched, "Evt_TransferStudent", 3230},
    {"practice match offered", 3230, None, kModeUntouched, "Evt_PracticeMatchOffer", 0},
    {"no practice match offer", 3230, OfferDue, kModeUntouched, "Evt_PracticeMatchOffer", 3235},
    {"after the offer", 3235, None, kModeUntouched, "", 3255},
    {"alumni donation shown", 3255, None, kModeUntouched, "Evt_OBDonation(0)", 0},
    {"no alumni donation", 3255, NoDonation, kModeUntouched, "Evt_OBDonation(0)", 3260},
    {"shop donation shown", 3260, None, kModeUntouched, "Evt_ShopDonation(0)", 0},
    {"no shop donation", 3260, NoShopDonation, kModeUntouched, "Evt_ShopDonation(0)", 3265},
    {"end of the morning", 3265, None, kModeUntouched, "", 3300},
    {"day screen waits", 3300, None, 3, "Menu_RefreshCommands(0,1) Menu_RefreshCommands(0,0)", 0},
    {"day screen in advance mode", 3300, AdvanceMode, 3, "", 0},
    {"tournament day table", 3300, TournamentDay, 3, "Menu_RefreshCommands(1,0)", 1100},
    {"run the day", 3400, None, 8, "Menu_ResetCommandState(0,0) Cal_RunTodaySchedule(0)", 3400},
    {"tournament mode plays due matches", 3400, TournamentModeMatchDue, 8,
     "Menu_ResetCommandState(0,0) Tnmt_PlayDueMatches(5,0)", 4200},
    {"tournament mode with no match left starts none", 3400, TournamentMode, 3,
     "Menu_ResetCommandState(0,0) Tnmt_PlayDueMatches(5,0)", 0},
    {"daily report", 3500, None, kModeUntouched, "Gakreport_Create(0)", 3500},
    {"tournament step", 3600, None, kModeUntouched, "Tnmt_PlayDay", 3600},
    {"evening", 3610, None, kModeUntouched, "", 3620},
    {"term ends in the last year", 3610, LastYear, kModeUntouched, "", 9100},
    {"last year but qualified onward", 3610, LastYearQualified, kModeUntouched, "", 3620},
    {"evening plug-ins start", 3620, None, kModeUntouched, "", 3621},
    {"evening plug-ins end", 3623, None, kModeUntouched, "", 3700},
    {"next-day plug-ins start", 3630, None, kModeUntouched, "", 3631},
    {"next-day plug-ins end", 3633, None, kModeUntouched, "", 3400},
    {"no form change", 3700, None, kModeUntouched, "Changetd_AdvanceFormChanges", 3710},
    {"form change shown", 3700, FormChangeShown, kModeUntouched, "Changetd_AdvanceFormChanges", 0},
    {"form change in advance mode", 3700, FormChangeShownInAdvance, kModeUntouched, "Changetd_AdvanceFormChanges",
     3700},
    {"scouting done", 3710, None, kModeUntouched, "Evt_FinishScouting", 3720},
    {"scouting notice shown", 3710, ScoutShown, kModeUntouched, "Evt_FinishScouting", 0},
    {"scouting again", 3710, ScoutAgain, kModeUntouched, "Evt_FinishScouting", 3710},
    {"scouting error keeps the state", 3710, ScoutError, kModeUntouched, "Evt_FinishScouting", 3710},
    {"recruit search done", 3720, None, kModeUntouched, "Evt_FinishRecruitSearch", 3730},
    {"recruit notice shown", 3720, RecruitShown, kModeUntouched, "Evt_FinishRecruitSearch", 0},
    {"recruit search again", 3720, RecruitAgain, kModeUntouched, "Evt_FinishRecruitSearch", 3720},
    {"day change", 3900, None, 7, "Cal_AdvanceDay Cal_TodayScheduleCode(1)", 3200},
    {"first day of the autumn qualifier", 3900, TomorrowAutumnQualifier, 7,
     "Cal_AdvanceDay Cal_TodayScheduleCode(1) Tnmt_CreateAutumnQualifier", 3200},
    {"first day of the summer national", 3900, TomorrowSummerNational, 7,
     "Cal_AdvanceDay Cal_TodayScheduleCode(1) Tnmt_CreateSummerNational", 3200},
    {"second tournament day builds nothing", 3900, TomorrowSecondTournamentDay, 7,
     "Cal_AdvanceDay Cal_TodayScheduleCode(1)", 3200},
    // Without a base window the numbers screen cannot open: the match goes on.
    {"before a match", 4000, None, 4, "Bgm_Play(12,-1)", 4100},
    {"numbers settled on a tournament day", 4000, NumbersSettledOnTournamentDay, 4, "", 4100},
    {"numbers settled on a season day", 4000, NumbersSettledOnSeasonDay, 4, "Bgm_Play(12,-1)", 4100},
    // Without a base window the order cannot be shown: the match goes on.
    {"starting order", 4100, None, kModeUntouched, "Bgm_Play(12,-1)", 4200},
    {"match start", 4200, None, 5,
     "Shortcut_Destroy Siai_OpenFrame Siai_CreateWindow SiaiSub_MakeRoom SiaiSubP_Create SiaiSubR_Create "
     "SiaiSubB_Create",
     4300},
    {"internet match start", 4200, InternetMatch, kModeUntouched, "MsgWnd_ShowLine(500,3,400,8)", 9120},
    {"match tick", 4300, None, kModeUntouched, "Field_AnimationTick", 4300},
    {"result", 4400, None, 6, "Kekka_Create Bgm_Play(1,-1)", 0},
    {"lottery", 4500, None, 6, "Hikiwake_Create Bgm_Play(3,-1)", 0},
    {"after the match", 4600, None, kModeUntouched, "Scene_ReturnAfterMatch Stat_SumOwnTeamTotals", 4600},
    {"farewell line shown", 6800, FarewellShown, kModeUntouched, "Ending_GraduationFarewell", 0},
    {"farewell again", 6800, FarewellAgain, kModeUntouched, "Ending_GraduationFarewell", 6800},
    {"farewell done", 6800, FarewellDone, kModeUntouched, "Ending_GraduationFarewell Stat_SumOwnTeamTotals", 3900},
    {"no camp due", 6900, None, kModeUntouched, "Bgm_Play(8,-1) Gakkou_Create", 3610},
    {"camp question", 6900, CampDue, kModeUntouched, "Bgm_Play(8,-1) Gakkou_Create Evt_AskTrainingCamp", 0},
    {"school song", 7200, None, kModeUntouched, "Kouka_Create", 0},
    {"game over", 8210, None, kModeUntouched, "Season_Create(9)", 0},
    // Without a base window the movie screen cannot open, and a movie that
    // cannot be shown counts as played.
    {"opening movie", 9000, None, kModeUntouched, "", 1000},
    {"summer national movie", 9001, None, kModeUntouched, "Bgm_Stop", 3300},
    {"spring invitational movie", 9002, None, kModeUntouched, "Bgm_Stop", 3300},
    {"term end", 9100, None, kModeUntouched, "Evt_ShowTermEnd", 0},
    {"internet match agreed", 9110, None, kModeUntouched, "", 4000},
    {"an unknown state", 4242, None, kModeUntouched, "", 4242},
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of StepCase.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.state << " " << c.what; }

class SequencerStep : public SceneTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SequencerStep, WritesModeCallsInOrderAndLeavesTheNextState) {
  const StepCase& c = GetParam();
  // The setup runs before ScreenMode and SceneState are written, so whatever it changes, the step
  // starts from exactly the row's state and from the marker mode.
  c.setup();
  ScreenMode = kModeUntouched;
  SceneState = c.state;
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(), c.calls);
  EXPECT_EQ(SceneState, c.next);
  EXPECT_EQ(ScreenMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(States, SequencerStep, ::testing::ValuesIn(kSteps), [](const auto& info) {
  std::string name = std::to_string(info.param.state) + "_";
  // Parameter names may hold only letters, digits and underscores, so other characters are
  // replaced: state 3210 with "morning plug-ins start" gives "3210_morning_plug_ins_start". The
  // cast matters because isalnum is undefined for negative char values.
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

// The morning's calendar event by its code, on a season day and on a
// tournament day.
struct MorningCase {
  int code;
  bool tournament;
  const char* calls;
  int next;
};

// The code is not the picture number: 1 opens Season_Create(0) and 99 opens Season_Create(1),
// while 6 and 98 share Season_Create(2). A tournament day drops the picture and goes to 3300, but
// not the work behind it: code 7 still graduates the seniors, and code 2 still holds the budget
// meeting and waits.
const MorningCase kMornings[] = {
    {0, false, "Cal_RunSpecialDay", 3205},
    {1, false, "Cal_RunSpecialDay Season_Create(0)", 0},
    {2, false, "Cal_RunSpecialDay Budget_EvaluationMeeting(0)", 0},
    {5, false, "Cal_RunSpecialDay Season_Create(4)", 0},
    {6, false, "Cal_RunSpecialDay Season_Create(2)", 0},
    {98, false, "Cal_RunSpecialDay Season_Create(2)", 0},
    {7, false, "Cal_RunSpecialDay Cal_GraduateSeniors(0) Season_Create(5)", 0},
    {8, false, "Cal_RunSpecialDay Season_Create(3)", 0},
    {99, false, "Cal_RunSpecialDay Season_Create(1)", 0},
    {96, false, "Cal_RunSpecialDay Gakevent_Create(15)", 0},
    {97, false, "Cal_RunSpecialDay Gakevent_Create(3)", 0},
    {31, false, "Cal_RunSpecialDay Gakevent_Create(31)", 0},
    {0, true, "Cal_RunSpecialDay Cal_TodayScheduleCode(1)", 3300},
    {1, true, "Cal_RunSpecialDay Cal_TodayScheduleCode(1)", 3300},
    {2, true, "Cal_RunSpecialDay Budget_EvaluationMeeting(0)", 0},
    {7, true, "Cal_RunSpecialDay Cal_GraduateSeniors(0) Cal_TodayScheduleCode(1)", 3300},
    {31, true, "Cal_RunSpecialDay Cal_TodayScheduleCode(1)", 3300},
};

// The making of a new game seeds the generator with the calendar time in
// seconds as the layer's clock tells it, so a headless run on a fixed
// virtual clock makes the same game every time.
TEST_F(SceneTest, TheMakingSeedsTheGeneratorFromTheLayersClock) {
  SYSTEMTIME clock{};
  clock.wYear = 2025;
  clock.wMonth = 4;
  clock.wDay = 1;
  clock.wHour = 9;
  clock.wMinute = 30;
  clock.wSecond = 15;
  platform::Headless_SetLocalTimeBase(clock);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // The clock is read back before the step, so a clock that did not take the base time is reported
  // here and not as a wrong seed.
  ASSERT_EQ(now.wMinute, 30);
  ASSERT_EQ(now.wSecond, 15);
  // Cleared so that the seed can only come from the step. The clock's time is counted as it
  // stands, with no time zone shift: 20,179 days of 86,400 seconds make 1,743,465,600, and
  // 09:30:15 adds 34,215.
  RandSeed = 0;
  SceneState = 8300;
  Scene_RunStep();
  // 2025-04-01 09:30:15 is 1,743,499,815 seconds after 1970-01-01.
  EXPECT_EQ(RandSeed, 1743499815);
  EXPECT_EQ(SceneState, 0);
}

TEST_F(SceneTest, DayStartOpensTheCalendarEventsPictureOrSkipsItOnATournamentDay) {
  for (const MorningCase& c : kMornings) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << (c.tournament ? " tournament day" : ""));
    SetPlayMode(c.tournament ? PLAY_MODE_TOURNAMENT_DAY : PLAY_MODE_SEASON_DAY);
    // Day 2 keeps these rows clear of the first-day movies, which the next test reaches with a
    // count of 1.
    Game_State().system.tournament_day_count = 2;
    Returns("Cal_RunSpecialDay", {c.code});
    SceneState = 3200;
    Scene_RunStep();
    EXPECT_EQ(TakeCalls(), c.calls);
    EXPECT_EQ(SceneState, c.next);
  }
}

TEST_F(SceneTest, FirstDayOfANationalTournamentPlaysItsMovieAndClosesTheSchoolScreen) {
  // The movie needs both a national tournament's code and day 1: 11 leads to 9001 and 14 to 9002.
  // Code 11 on day 2 and the qualifier's code 12 on day 1 both go to the day screen at 3300.
  const struct {
    int code;
    int count;
    int next;
  } cases[] = {{11, 1, 9001}, {14, 1, 9002}, {11, 2, 3300}, {12, 1, 3300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " day " << c.count);
    SetPlayMode(PLAY_MODE_TOURNAMENT_DAY);
    Game_State().system.tournament_day_count = static_cast<U8>(c.count);
    Holder(HOLDER_GAKKOU).frame = reinterpret_cast<HWND>(0x1234);  // not a window: only the holder is cleared
    Returns("Cal_RunSpecialDay", {0});
    Returns("Cal_TodayScheduleCode", {c.code});
    SceneState = 3200;
    Scene_RunStep();
    EXPECT_EQ(SceneState, c.next);
    // Checks both directions at once: the school screen's holder must be cleared when a movie
    // follows, and must keep its handle when the day goes straight to 3300.
    EXPECT_EQ(Holder(HOLDER_GAKKOU).frame == nullptr, c.next != 3300);
  }
}

TEST_F(SceneTest, SecondMorningLookBringsNewMembersOrBuildsTheSummerNationalOnce) {
  // The three parts share one world and must stay in this order, because the last one depends on
  // the summer national having been built by the second.
  Returns("Cal_RunSpecialDay", {10});
  SceneState = 3205;
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(), "Cal_RunSpecialDay Cal_UpdateOtherSchools(5,1) Cal_UpdateOtherSchools(5,2) Newbuin_Create(0)");
  EXPECT_EQ(SceneState, 0);

  Returns("Cal_RunSpecialDay", {96});
  // The double writes 3210 itself, so the check below proves that the step leaves the state chosen
  // by Evt_NeighbourGreeting in place.
  scene_test::WritesState("Evt_NeighbourGreeting", 3210);
  SceneState = 3205;
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(), "Cal_RunSpecialDay Tnmt_CreateSummerNational Evt_NeighbourGreeting");
  EXPECT_EQ(SceneState, 3210);
  EXPECT_EQ(Tnmt_SummerNationalBuilt(), 1);

  // The first day of the summer national does not build it again.
  Returns("Cal_TodayScheduleCode", {11});
  // In the step table the same code 11 does call Tnmt_CreateSummerNational. Here the built mark
  // from the morning before stops it, while the tournament's day count still goes up to 1.
  SceneState = 3900;
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(), "Cal_AdvanceDay Cal_TodayScheduleCode(1)");
  EXPECT_EQ(Game_State().system.tournament_day_count, 1);
}

// Each plug-in scan asks slots 0 to 249 in order at its moment, waits when
// an event fires and goes on with the next slot after the event's result.
TEST_F(SceneTest, PluginScansVisitEverySlotInOrderAndResumeAfterAResult) {
  // Each scan has four consecutive states, a moment that indexes PluginCursor, and the command id
  // that reports the end of its script. The firing slots 7, 0 and 249 cover the middle and both
  // ends of the range.
  const struct {
    int start, scan, result, end, moment, reply, fired;
  } scans[] = {
      {3210, 3211, 3212, 3213, 0, 500, 7},
      {3620, 3621, 3622, 3623, 1, 510, 0},
      {3630, 3631, 3632, 3633, 2, 520, 249},
  };
  // NetLoop_OnCommand is called directly below, so a plain STATIC window is enough to give it a
  // handle.
  HWND loop = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  for (const auto& s : scans) {
    SCOPED_TRACE(::testing::Message() << "moment " << s.moment);
    // Clears the answers of the previous scan, which would otherwise shift the slot at which this
    // one fires.
    scene_test::Scripts().clear();
    // One answer per slot: for a firing slot of 7, seven zeros cover slots 0 to 6 and the 1 falls
    // on slot 7. The closing 0 passed to Returns lets the slots after it go by without an event.
    std::vector<long long> answers(static_cast<std::size_t>(s.fired), 0);
    answers.push_back(1);
    Returns("Plugin_Check", answers, 0);
    SceneState = s.start;
    std::vector<std::string> expected;
    int steps = 0;
    bool fired = false;
    // The limit of 1000 steps ends the loop if a scan never reaches its end state; the call
    // comparison below then fails instead of the test hanging.
    while (SceneState != s.end && steps++ < 1000) {
      Scene_RunStep();
      if (SceneState == 0) {
        ASSERT_FALSE(fired);
        fired = true;
        // While the script runs, the cursor still names the slot that fired. The result step needs
        // it to report the right slot, and the scan then resumes at the one after it.
        EXPECT_EQ(PluginCursor[s.moment], s.fired);
        // The command id sits in the low word under a high word of 0xFFFF, so reply 500 gives
        // 0xFFFF01F4 in the low 32 bits.
        NetLoop_OnCommand(loop, static_cast<WPARAM>(s.reply | (0xFFFF << 16)));  // the script ended
        EXPECT_EQ(SceneState, s.result);
      }
    }
    ASSERT_TRUE(fired);
    // Every slot is asked exactly once, and the result follows directly after the check that
    // fired: for slot 0 at moment 1 the list begins Plugin_Check(0,1) Plugin_Result(0)
    // Plugin_Check(1,1). With slot 249 the result comes last, and the scan must still reach its
    // end.
    for (int slot = 0; slot < PLUGIN_SLOTS; ++slot) {
      expected.push_back("Plugin_Check(" + std::to_string(slot) + "," + std::to_string(s.moment) + ")");
      if (slot == s.fired) expected.push_back("Plugin_Result(" + std::to_string(slot) + ")");
    }
    std::string joined;
    for (const std::string& e : expected) joined += (joined.empty() ? "" : " ") + e;
    EXPECT_EQ(TakeCalls(), joined);
    Scene_RunStep();
    EXPECT_NE(SceneState, s.end);  // the step after the scan moves on
  }
}

TEST_F(SceneTest, RecoveryRunsKindsZeroToTwoThenTheFarewell) {
  // Kind 0 done at once; kind 1 shows a notice, then asks again and is
  // done; kind 2 calls again once, then is done.
  Returns("Evt_RunRecoveryStep", {0, 1, 0, 2, 0});
  // A leftover value, so that the final check proves the farewell is started from step 0 when the
  // recovery hands over to it.
  FarewellStep = 5;
  SceneState = 3720;
  Scene_RunStep();
  ASSERT_EQ(SceneState, 3730);
  Scene_RunStep();
  Scene_RunStep();
  EXPECT_EQ(SceneState, 0);
  HWND loop = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Command 60 reports that the notice was closed and takes the waiting scene back to 3730. The
  // kind must survive the wait: the next call is again for kind 1.
  NetLoop_OnCommand(loop, static_cast<WPARAM>(60 | (0xFFFF << 16)));
  EXPECT_EQ(SceneState, 3730);
  // The three steps use up the script: kind 1 answers 0 and is done, kind 2 answers 2 and is asked
  // again, then answers 0, which leads to 6800.
  for (int i = 0; i < 3; ++i) Scene_RunStep();
  EXPECT_EQ(TakeCalls(),
            "Evt_FinishRecruitSearch Evt_RunRecoveryStep(0) Evt_RunRecoveryStep(1) Evt_RunRecoveryStep(1) "
            "Evt_RunRecoveryStep(2) Evt_RunRecoveryStep(2)");
  EXPECT_EQ(SceneState, 6800);
  EXPECT_EQ(FarewellStep, 0);
}

TEST_F(SceneTest, MatchStartFillsTheUsersSideAndTakesTheKindFromTodaysCode) {
  // Prefecture 17 in an otherwise zeroed school, and index 49 in the team, are marks that show
  // whether both records reached the match slot.
  std::memset(&Game_State().school, 0, sizeof(SchoolRecord));
  Game_State().school.prefecture = 17;
  Game_State().team[49].index = 49;
  // The kind depends on the play mode as well as the code: code 10 is kind 0 on a season day and
  // kind 4 on a tournament day. A side of -1 skips the side checks, as the tournament mode row
  // does.
  const struct {
    int play_mode, code, user_first, kind, side;
  } cases[] = {
      {PLAY_MODE_SEASON_DAY, 10, 1, 0, 0},       {PLAY_MODE_TOURNAMENT_DAY, 111, 0, 5, 1},
      {PLAY_MODE_TOURNAMENT_DAY, 10, 1, 4, 0},   {PLAY_MODE_TOURNAMENT_DAY, 12, 1, 1, 0},
      {PLAY_MODE_TOURNAMENT_DAY, 13, 0, 2, 1},   {PLAY_MODE_TOURNAMENT_DAY, 14, 1, 3, 0},
      {PLAY_MODE_TOURNAMENT_DAY, 106, 1, 0, 0},  {PLAY_MODE_TOURNAMENT, 0, 1, 6, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "play mode " << c.play_mode << " code " << c.code);
    MatchOrders = MatchOrderState{};
    // No row expects kind 9, so a step that failed to write the kind could not pass on a value
    // left by the row before.
    ActiveMatchKind = 9;
    PracticeOpponentSide = static_cast<std::uint8_t>(c.user_first == 1 ? 1 : 2);
    // Both slots are filled with 0xAB, so the opposite side can be shown to be untouched: its
    // prefecture must still read 0xAB after the step.
    for (int side = 0; side < 2; ++side)
      std::memset(static_cast<void*>(&MatchTeam_Slot(side)), 0xAB, sizeof(MatchTeamSlot));
    SetPlayMode(c.play_mode);
    Returns("Cal_TodayScheduleCode", {c.code});
    SceneState = 4200;
    Scene_RunStep();
    EXPECT_EQ(SceneState, 4300);
    EXPECT_EQ(ActiveMatchKind, c.kind);
    if (c.side >= 0) {
      EXPECT_EQ(MatchOrders.setup[MATCH_SETUP_USER_SIDE], c.side);
      EXPECT_EQ(MatchTeam_Slot(c.side).school.prefecture, 17);
      EXPECT_EQ(MatchTeam_Slot(c.side).team[49].index, 49);
      EXPECT_EQ(MatchTeam_Slot(1 - c.side).school.prefecture, 0xAB);
    }
  }
}

TEST_F(SceneTest, TournamentModeStartReadsTheChosenSchoolsAndOpensTheTable) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes running at the same time from sharing
  // or deleting each other's files.
  const fs::path dir = fs::temp_directory_path() / ("zrn_tmode_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  GameState& g = Game_State();
  // Three chosen entries (the second file is missing) and one only listed.
  const struct {
    int entry, prefecture;
    bool written;
    std::uint8_t state;
  } entries[] = {{3, 12, true, TMODE_CHOSEN}, {7, 30, false, TMODE_CHOSEN}, {9, 5, true, TMODE_CHOSEN},
                 {11, 40, true, TMODE_LISTED}};
  for (const auto& e : entries) {
    const std::string path = (dir / std::string("C").append(std::to_string(e.entry)).append(".ZRD")).string();
    if (e.written) {
      SchoolRecord school{};
      school.prefecture = static_cast<std::uint8_t>(e.prefecture);
      ASSERT_EQ(Save_WriteSchoolFileOf(1, 99, path.c_str(), nullptr, school, g.director, g.managers.data(),
                                       g.team.data()),
                0);
    }
    std::snprintf(g.tmode.paths[e.entry], TMODE_PATH_BYTES, "%s", path.c_str());
    g.tmode.states[e.entry] = e.state;
  }
  // Entries without a path are set empty here, so the chosen ones are exactly 3, 7 and 9, whatever
  // the table held before.
  for (int i = 0; i < TMODE_ENTRIES; ++i)
    if (g.tmode.paths[i][0] == 0) g.tmode.states[i] = TMODE_EMPTY;

  SceneState = 3299;
  Scene_RunStep();
  // The step has read the files by now and the checks below look only at memory, so the folder can
  // go first.
  fs::remove_all(dir);

  // Three entries are chosen but only 3 and 9 can be read, so the tournament is created for 2
  // schools.
  EXPECT_EQ(TakeCalls(),
            "Tnmt_CreateCustom(2) Menu_Build(0) Bgm_Play(14,-1) Menu_RefreshCommands(0,2) "
            "Menu_EnableCommands(0)");
  EXPECT_EQ(SceneState, 0);
  EXPECT_EQ(ScreenMode, SCREEN_MODE_SEASON);
  EXPECT_EQ(ActiveMatchKind, MATCH_KIND_TOURNAMENT_MODE);
  EXPECT_EQ(static_cast<int>(System_PlayMode(g.system)), PLAY_MODE_TOURNAMENT);
  EXPECT_EQ(MatchOrders.setup[MATCH_SETUP_TOURNAMENT_MODE], 1);
  // The schools read, in table order: prefecture and entry index.
  EXPECT_EQ(g.taikai.prefecture[0], 12);
  EXPECT_EQ(g.taikai.school[0], 3);
  // The unreadable entry 7 leaves no gap: entry 9 moves up to row 1, and row 2 has no school.
  EXPECT_EQ(g.taikai.prefecture[1], 5);
  EXPECT_EQ(g.taikai.school[1], 9);
  EXPECT_EQ(g.taikai.school[2], 0);
  // The unreadable file's entry is emptied; the listed one is left alone.
  EXPECT_EQ(g.tmode.states[7], TMODE_EMPTY);
  EXPECT_EQ(g.tmode.states[11], TMODE_LISTED);
}

TEST_F(SceneTest, EndingRunsTheYearEndOnceThenOnlyRedraws) {
  DateWord d = 0;
  DateWord_SetYear(d, 9);
  DateWord_SetMonth(d, 2);
  Game_State().system.date = d;
  SceneState = 9101;
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(),
            "Menu_ResetCommandState(0,2) Cal_RetireSeniors Cal_GraduateSeniors(0) Cal_CloseYearResults Ending_Create");
  EXPECT_EQ(DateWord_Year(Game_State().system.date), 10u);
  EXPECT_EQ(DateWord_Month(Game_State().system.date), 2u);
  // The first step moved the year from 9 to 10, and in year 10 the same state makes no recorded
  // call. Without that, each further turn of the main loop would retire and graduate the seniors
  // again.
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(), "");
  EXPECT_EQ(SceneState, 9101);
}

// The ending's idle turns repaint it once every 16 ms of the layer clock
// and rest a millisecond in between.
int EndingPaints = 0;
LRESULT CALLBACK CountPaints(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint validate the window. Without the pair Windows would keep sending
    // WM_PAINT, and the counter would measure the message loop instead of the ending's own
    // repaints.
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    ++EndingPaints;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(SceneTest, TheEndingRepaintsEvery16Milliseconds) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountPaints;
  wc.lpszClassName = "ZRN TEST PAINT COUNTER";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr, nullptr, nullptr,
                           nullptr);
  ASSERT_NE(w, nullptr);
  // Lets the newly shown window do its first paint before the counter is set to zero, so that it
  // is not counted as one of the ending's.
  platform::Headless_RunUntilIdle();
  Holder(HOLDER_ENDING) = WindowHolder{w, w};
  DateWord d = 0;
  DateWord_SetYear(d, 10);
  // Year 10 keeps the year end out of the way, so the steps only redraw and the call record must
  // stay empty.
  Game_State().system.date = d;
  SceneState = 9101;
  EndingPaints = 0;
  const std::uint64_t start = platform::Headless_NowMs();
  std::uint64_t last_paint = start;
  // The loop ends only because the idle step moves the layer clock forward by its short rest. The
  // first paint is measured from start, so it too must wait its 16 ms.
  while (platform::Headless_NowMs() - start < 1000) {
    const int before = EndingPaints;
    Scene_RunStep();
    if (EndingPaints != before) {
      EXPECT_GE(platform::Headless_NowMs() - last_paint, 16u);
      last_paint = platform::Headless_NowMs();
    }
  }
  // 1000 ms at 16 ms each is 62.5 paints, so 63 is the ceiling, and 60 leaves a little room for
  // turns that run past the 16 ms.
  EXPECT_GE(EndingPaints, 60);
  EXPECT_LE(EndingPaints, 63);
  EXPECT_EQ(TakeCalls(), "");
  Holder(HOLDER_ENDING) = WindowHolder{};
  DestroyWindow(w);
}

TEST_F(SceneTest, ReturnToTopMenuResetsTheSessionAndLeavesTheDataSelectScreenOpen) {
  HWND select = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Being in a holder is what puts the window among the screens that the reset deals with. The
  // last check shows that this one survives, while a starting order in its holder is destroyed, as
  // a later test shows.
  Holder(HOLDER_SELECTDATA).frame = select;
  ActiveMatchKind = 7;
  Shell_ReturnToTopMenu(nullptr);
  EXPECT_EQ(TakeCalls(), "Bgm_Stop Shortcut_Destroy Master_ReadForReset Menu_Build(-1)");
  EXPECT_EQ(SceneState, 1000);
  EXPECT_EQ(ActiveMatchKind, 0);
  EXPECT_TRUE(IsWindow(select));
}

// The window procedure has no access to the test object, so the two share this flag through a
// reference. The test clears it before each round, since the static would otherwise keep the first
// round's answer.
bool& ClosingSeenOnDestroy() {
  static bool seen = false;
  return seen;
}

// A screen that asks for a scene when it is destroyed (as a starting order
// would start its match), still open when the game goes back to the title:
// the closing walk does not hear it, and the reset's scene stands.
LRESULT CALLBACK AsksForAMatchOnDestroy(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    ClosingSeenOnDestroy() = Shell_IsClosingAllScreens();
    Screen_Host().RequestScene(SCENE_BEFORE_MATCH);
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

TEST_F(SceneTest, AScreenAskingForASceneWhileTheResetClosesItLeavesTheResetsScene) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AsksForAMatchOnDestroy;
  wc.lpszClassName = "SCENE TEST ORDER";
  RegisterClassA(&wc);
  // The program's own screen host is installed because its RequestScene is what must ignore the
  // request during the closing walk. The earlier host is put back at the end.
  ScreenHost* previous = Screen_InstallHost(&Program_ScreenHost());
  // Two ways into the same walk: the plain session reset must leave SCENE_WAIT as it was, and the
  // return to the title must end at SCENE_TOP_MENU. SCENE_BEFORE_MATCH in either round would mean
  // that the dying screen was heard.
  for (bool back_to_title : {false, true}) {
    SCOPED_TRACE(back_to_title);
    HWND order = CreateWindowExA(0, "SCENE TEST ORDER", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Holder(HOLDER_STARTING_MEMBER).frame = order;
    ClosingSeenOnDestroy() = false;
    SceneState = SCENE_WAIT;
    if (back_to_title) {
      Shell_ReturnToTopMenu(nullptr);
    } else {
      Shell_ResetSession(nullptr, 1);
    }
    EXPECT_FALSE(IsWindow(order));
    EXPECT_TRUE(ClosingSeenOnDestroy());
    EXPECT_FALSE(Shell_IsClosingAllScreens());
    EXPECT_EQ(SceneState, back_to_title ? SCENE_TOP_MENU : SCENE_WAIT);
    Holder(HOLDER_STARTING_MEMBER) = WindowHolder{};
  }
  // Outside the walk the request is heard.
  Screen_Host().RequestScene(SCENE_BEFORE_MATCH);
  // Shows that the request itself works, so the rounds above passed because of the closing walk
  // and not because the host ignores every request.
  EXPECT_EQ(SceneState, SCENE_BEFORE_MATCH);
  Screen_InstallHost(previous);
  // Both resets recorded calls that this test does not compare; they are taken off the record
  // here.
  TakeCalls();
}

TEST(SceneCalls, DefaultTableBindsEveryEntryPoint) {
  SceneCalls c;
  Scene_BindDefaultCalls(c);
// The check is expanded over the same list that names the table's entries, so an entry added to
// ZRN_SCENE_CALLS is covered without a change here, and a failure prints its name.
#define SCENE_TEST_BOUND(name, result, params) EXPECT_NE(c.name, nullptr) << #name;
  ZRN_SCENE_CALLS(SCENE_TEST_BOUND)
#undef SCENE_TEST_BOUND
}

}  // namespace

namespace {

// A peer link stand-in: a posted WM_USER + 1 makes both sides ready, + 2
// drops the link.
LRESULT CALLBACK PeerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_USER + 1) Lockstep.handshake = 3;
  if (msg == WM_USER + 2) NetCtx.link_connected[NET_LINK_PEER] = 0;
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

class HandshakeTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = PeerProc;
    wc.lpszClassName = "SEQ TEST PEER";
    ASSERT_NE(RegisterClassA(&wc), 0);
    peer_ = CreateWindowExA(0, "SEQ TEST PEER", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Game_State().school.prefecture = 21;
    // The link starts out connected, so only the posted WM_USER + 2 can break it, and the other
    // tests do not end in the lost-link branch.
    NetCtx.link_connected[NET_LINK_PEER] = 1;
    ActiveMatchKind = MATCH_KIND_INTERNET;
    // State 9120 is where an internet match goes from the match start at 4200, so the tests begin
    // at the wait itself.
    SceneState = 9120;
    platform::Headless_ClearMessageBoxLog();
  }
  HWND peer_ = nullptr;
};

TEST_F(HandshakeTest, BothReadyExchangesTheTeamsAndStartsTheMatch) {
  // Posted, not sent: the message stays in the queue until the step's own wait dispatches it. A
  // wait that did not handle messages would never see the peer become ready.
  PostMessageA(peer_, WM_USER + 1, 0, 0);
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(),
            "Siai_SendNetSignal(100) Net_ExchangeTeamData Shortcut_Destroy Siai_OpenFrame Siai_CreateWindow "
            "SiaiSub_MakeRoom SiaiSubP_Create SiaiSubR_Create SiaiSubB_Create");
  // A single step carries the match from the handshake through its start: after the exchange come
  // the same calls as for state 4200, and the scene is already at 4300.
  EXPECT_EQ(SceneState, 4300);
  EXPECT_EQ(ScreenMode, SCREEN_MODE_MATCH);
  EXPECT_EQ(PeerSendTeam.school[3], 21);  // the school record leads the buffer
  EXPECT_EQ(System_PlayMode(Game_State().system), static_cast<unsigned>(PLAY_MODE_SEASON_DAY));
}

TEST_F(HandshakeTest, ALostLinkShowsItsMessageOnceAndReturnsToTheTopMenuWithoutAnExchange) {
  PostMessageA(peer_, WM_USER + 2, 0, 0);
  Scene_RunStep();
  // The ready signal goes out before the loss is noticed, but Net_ExchangeTeamData must not
  // appear. The remaining calls are those of the return to the top menu.
  EXPECT_EQ(TakeCalls(), "Siai_SendNetSignal(100) Bgm_Stop Shortcut_Destroy Master_ReadForReset Menu_Build(-1)");
  EXPECT_EQ(SceneState, 1000);
  ASSERT_EQ(platform::Headless_MessageBoxLog().size(), 1u);
  // The log keeps the text in code page 932, so the expected text passes through Sj before the
  // comparison.
  EXPECT_EQ(platform::Headless_MessageBoxLog()[0].text, Sj("回線が切断されましたので\nトップメニューに戻ります"));
}

// The quit message ends the wait: nothing more is exchanged and the main
// loop still finds the quit message.
TEST_F(HandshakeTest, QuitDuringTheWaitAbandonsTheStep) {
  PostQuitMessage(0);
  Scene_RunStep();
  EXPECT_EQ(TakeCalls(), "Siai_SendNetSignal(100)");
  EXPECT_EQ(SceneState, 0);
  // Taking WM_QUIT off the queue uses it up, so the wait has to leave it pending or post it again;
  // otherwise the main loop would run on after the user has quit.
  EXPECT_TRUE(platform::Headless_QuitPending());
  EXPECT_TRUE(platform::Headless_MessageBoxLog().empty());
}

}  // namespace
