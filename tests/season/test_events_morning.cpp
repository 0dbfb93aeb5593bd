// The program's own morning events: the old boys' visit rules, the transfer
// student, the camp question and its costs, the two donations and the
// rival scene, each read through the scene it hands to the message window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "data/game_state.h"
#include "season/events/morning_events.h"
#include "tests/season/event_test_util.h"
#include "tests/season/season_fixture.h"

namespace {

using evttest::EventTest;
using evttest::Scenes;
using seasontest::DrawScript;
using K = DrawScript;

// Adds nothing to EventTest but a common base: the fixtures below first run its SetUp and then put
// in their own date and club.
class MorningTest : public EventTest {};

// With April 1 on a Tuesday: September 1 is a Monday, February 1 and June 1
// Sundays, July 1 a Tuesday.
TEST_F(MorningTest, OldBoyVisitRules) {
  struct Case {
    const char* name;
    int year, month, day;  // month 0 = January, day 1-based
    std::function<void(GameState&)> setup;
    bool allowed;
  };
  const auto none = [](GameState&) {};
  // Neighbouring rows pin the edges of a rule. September 29 is refused and the 30th allowed; the
  // first Monday of February or June is refused and the second allowed. A new club is refused in
  // year 1, in year 2 is allowed in May but not in September, and is free again by September of
  // year 3. Code 204 is judged by its hundreds, so its final 4 does not matter.
  const Case cases[] = {
      {"an ordinary practice day", 0, 4, 13, none, true},
      {"team practice code 5", 0, 4, 13, [this](GameState&) { SetTodayCode(5); }, false},
      {"practice match", 0, 4, 13, [this](GameState&) { SetTodayCode(106); }, false},
      {"rest day", 0, 4, 13, [this](GameState&) { SetTodayCode(7); }, false},
      {"practice code 4 of a run day counts by its hundreds", 0, 4, 13, [this](GameState&) { SetTodayCode(204); },
       true},
      {"the 1st of a month", 0, 4, 1, none, false},
      {"September 1", 0, 8, 1, none, false},
      {"Monday of September's last week", 0, 8, 29, none, false},
      {"Tuesday of September's last week", 0, 8, 30, none, true},
      {"Saturday of July's 3rd week", 0, 6, 19, none, false},
      {"July 21", 0, 6, 21, none, false},
      {"December 24", 0, 11, 24, none, false},
      {"first Monday of February", 0, 1, 2, none, false},
      {"second Monday of February", 0, 1, 9, none, true},
      {"first Monday of June", 0, 5, 2, none, false},
      {"second Monday of June", 0, 5, 9, none, true},
      {"tournament day", 0, 4, 13, [](GameState& g) { System_SetPlayMode(g.system, 2); }, false},
      {"tournament mode", 0, 4, 13, [](GameState& g) { System_SetPlayMode(g.system, 3); }, false},
      {"new club in year 1", 1, 4, 13, [](GameState& g) { g.school.founding = 1; }, false},
      {"new club in year 2, May", 2, 4, 13, [](GameState& g) { g.school.founding = 1; }, true},
      {"new club in year 2, September", 2, 8, 9, [](GameState& g) { g.school.founding = 1; }, false},
      {"new club in year 3, September", 3, 8, 9, [](GameState& g) { g.school.founding = 1; }, true},
  };
  for (const Case& c : cases) {
    // A fresh club for each row, or the today code, play mode and founding value of an earlier row
    // would decide this one.
    SetUp();
    SetDate(c.year, c.month, c.day);
    GameState& g = Game_State();
    // Runs after SetDate, so that the row's change is made with the tested day already in place.
    c.setup(g);
    EXPECT_EQ(Evt_OBVisitAllowedToday(g.system, g.school), c.allowed) << c.name;
  }
}

TEST_F(MorningTest, DayCountDecodesAcrossMonths) {
  SetDate(0, 8, 29);  // April 1 a Tuesday
  // September 29 lies 181 days after April 1. 181 leaves 6 when divided by 7, and six days after a
  // Tuesday is a Monday, weekday 1. The decoded day counts from 0, so the 29th comes back as 28.
  const DecodedDay d = Cal_DecodeDayCount(Game_State().system, Rec_U16(Game_State().system, evt::kDayCount));
  EXPECT_EQ(d.month, 8);
  EXPECT_EQ(d.day, 28);
  EXPECT_EQ(d.week, 5);
  EXPECT_EQ(d.weeks, 5);
  EXPECT_EQ(d.weekday, 1);
}

class VisitTest : public MorningTest {
 protected:
  void SetUp() override {
    MorningTest::SetUp();
    SetDate(0, 4, 13);
    GameState& g = Game_State();
    g.school.manager_count = 2;
    // The visitor is drawn among the entries in use, so all are emptied first and exactly two, 4
    // and 9, are filled. Their gaps show that the draw counts used entries and not positions.
    for (ObRecord& o : g.alumni) o.index = OB_EMPTY;
    g.alumni[4].index = 4;
    g.alumni[9].index = 9;
    g.director.recruiting = 500;  // value 50: a chance of 5
  }
};

TEST_F(VisitTest, AVisitShowsTheOldBoysGreetingAndKeepsHisIndex) {
  GameState& g = Game_State();
  // The chance draw of 2 is within the 5 that the director's value gives. The alumnus draw of 1
  // then picks the second used entry, record 9.
  DrawScript draws({2, 1, K::kKeep, 1, 5, 5});  // chance, r, manager, alumnus, greeting, answer
  EXPECT_EQ(Evt_OBVisit(nullptr, &g.system, &g.school, &g.director), ObVisitOutcome::Visit);
  // The chance is drawn from 1 to 100, so a chance of 5 means five days in a hundred.
  EXPECT_EQ(draws.draws()[0], (seasontest::Draw{1, 100}));
  EXPECT_EQ(Rec_U16(g.system, evt::kVisitFlag), 1);
  EXPECT_EQ(Rec_U16(g.system, evt::kVisitAlumnus), 9);  // the second alumnus in use
  ASSERT_EQ(Scenes().size(), 1u);
  const auto& s = Scenes()[0];
  EXPECT_EQ(s.request.reply_id, 70);
  EXPECT_EQ(s.request.x, 72);
  EXPECT_EQ(s.request.y, 115);
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0], "ＯＢはいかがっすかー？");
  // The answer is a second line of the same scene, so one window request carries the whole
  // exchange.
  EXPECT_EQ(s.lines[1], "ちょうどいいところに来たな。");
  EXPECT_EQ(s.cast.index[CAST_ALUMNUS], 9);
}

TEST_F(VisitTest, NoVisitLeavesTheSceneAtTheMatchRequests) {
  GameState& g = Game_State();
  // The old flag is set on purpose: a day without a visit has to clear it, or yesterday's visitor
  // would still count as present.
  Rec_SetU16(g.system, evt::kVisitFlag, 1);  // yesterday's visit
  DrawScript draws({6});                     // above the chance of 5
  EXPECT_EQ(Evt_OBVisit(nullptr, &g.system, &g.school, &g.director), ObVisitOutcome::NoVisit);
  EXPECT_EQ(Rec_U16(g.system, evt::kVisitFlag), 0);
  EXPECT_TRUE(Scenes().empty());
}

TEST_F(VisitTest, WithoutAlumniNobodyVisitsAndWithoutManagersNobodyAnnounces) {
  GameState& g = Game_State();
  for (ObRecord& o : g.alumni) o.index = OB_EMPTY;
  {
    DrawScript draws({1});
    EXPECT_EQ(Evt_OBVisit(nullptr, &g.system, &g.school, &g.director), ObVisitOutcome::NoVisit);
    EXPECT_EQ(Rec_U16(g.system, evt::kVisitFlag), 0);
    // The chance is drawn before anyone looks for an alumnus. A passed chance with an empty list
    // therefore ends after that single draw, with the flag still 0.
    EXPECT_EQ(draws.draws().size(), 1u);
  }
  g.alumni[0].index = 0;
  // With no managers the announcing line must still work: the line is shown, but no manager is
  // cast or drawn.
  g.school.manager_count = 0;
  DrawScript draws({1, 0, 0});  // chance, r = the manager's line, line 0
  EXPECT_EQ(Evt_OBVisit(nullptr, &g.system, &g.school, &g.director), ObVisitOutcome::Visit);
  ASSERT_EQ(Scenes().size(), 1u);
  EXPECT_EQ(Scenes()[0].lines[0], "監督、ＯＢの方が来てます。");
  EXPECT_EQ(Scenes()[0].left[0], SCRIPT_NONE);  // nobody drawn for an empty list
  EXPECT_EQ(Scenes()[0].cast.index[CAST_MANAGER1], -1);
}

TEST_F(VisitTest, AdvanceModeDecidesWithoutAScene) {
  GameState& g = Game_State();
  advance_ = 1;
  DrawScript draws({1});
  // The visit is decided and its flag stored as on a normal day, but the outcome is Unchanged
  // because no window was opened for it.
  EXPECT_EQ(Evt_OBVisit(nullptr, &g.system, &g.school, &g.director), ObVisitOutcome::Unchanged);
  EXPECT_EQ(Rec_U16(g.system, evt::kVisitFlag), 1);
  EXPECT_TRUE(Scenes().empty());
}

// --- Transfer student ---------------------------------------------------------------

class TransferTest : public MorningTest {
 protected:
  void SetUp() override {
    MorningTest::SetUp();
    SetDate(0, 8, 8);  // a Monday of September
    GameState& g = Game_State();
    // 0xFF marks an empty slot. Only slot 2 is filled, so the slot draw decides whether there is a
    // student at all.
    for (PlayerRecord& m : g.new_members) m.index = 0xFF;
    PlayerRecord& m = g.new_members[2];
    m = PlayerRecord{};
    m.index = 7;
    std::memcpy(m.family_name, "転校生太"_sj, 8);  // the whole field, no terminating zero
    std::memcpy(m.given_name, "郎"_sj, 2);
    // Year value 2 is given so that the later check for 0 proves that joining rewrites it.
    Player_SetYear(m, 2);
    // Ten first-years and five second-years make 15 the next free place in the team.
    g.school.first_years = 10;
    g.school.second_years = 5;
  }
};

TEST_F(TransferTest, TheStudentJoinsAsAFirstYear) {
  GameState& g = Game_State();
  DrawScript draws({2});
  EXPECT_EQ(Evt_TransferStudent(nullptr), 0);
  // The student is put behind the 10 + 5 players already there, and the index follows the
  // position.
  const PlayerRecord& joined = g.team[15];
  EXPECT_EQ(joined.index, 15);
  EXPECT_EQ(Player_Year(joined), 0u);
  EXPECT_EQ(g.school.first_years, 11);
  // The slot is emptied on joining, so the same record cannot be taken a second time.
  EXPECT_EQ(g.new_members[2].index, 0xFF);
  EXPECT_EQ(Rec_U8(g.system, evt::kTransferFlag), 1);
  ASSERT_EQ(Scenes().size(), 1u);
  const auto& s = Scenes()[0];
  // The name fills its eight bytes with four characters. The text must stop at the field's length;
  // reading on to a zero would pull the given name into the sentence.
  EXPECT_EQ(s.lines[0], "転校生の転校生太です。今日からよろしくお願いします。");
  EXPECT_EQ(s.request.reply_id, 90);
  EXPECT_EQ(s.request.buttons, MSGWND_BUTTON_NONE);
  EXPECT_EQ(s.cast.index[CAST_PLAYER1], 15);

  // One a year: the flag stops a second one.
  Scenes().clear();
  EXPECT_EQ(Evt_TransferStudent(nullptr), -1);
  EXPECT_TRUE(Scenes().empty());
}

TEST_F(TransferTest, NobodyComesWhenTheClubIsFullOrTheSlotEmpty) {
  struct Case {
    const char* name;
    int slot, first, second, third;
  };
  // Each row trips one limit. In the third, 15 + 15 + 20 makes 50 players while both lower years
  // are below 20, so the total alone refuses. In the last there is room, but slot 3 is empty.
  const Case cases[] = {
      {"20 first-years", 2, 20, 5, 0},
      {"20 second-years", 2, 10, 20, 0},
      {"50 players", 2, 15, 15, 20},
      {"empty slot", 3, 10, 5, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    GameState& g = Game_State();
    g.school.first_years = static_cast<U8>(c.first);
    g.school.second_years = static_cast<U8>(c.second);
    g.school.third_years = static_cast<U8>(c.third);
    DrawScript draws({c.slot});
    EXPECT_EQ(Evt_TransferStudent(nullptr), -1) << c.name;
    // A refusal leaves everything as it was: the yearly flag stays 0, the waiting student keeps
    // his slot and the first-year count does not move.
    EXPECT_EQ(Rec_U8(g.system, evt::kTransferFlag), 0) << c.name;
    EXPECT_EQ(g.new_members[2].index, 7) << c.name;
    EXPECT_EQ(g.school.first_years, c.first) << c.name;
  }
}

TEST_F(TransferTest, OnlyOnMondaysOfSeptember) {
  SetDate(0, 8, 9);  // Tuesday
  DrawScript draws;
  EXPECT_EQ(Evt_TransferStudent(nullptr), -1);
  SetDate(0, 9, 6);  // a Monday of October
  EXPECT_EQ(Evt_TransferStudent(nullptr), -1);
  // The day is checked before the slot is drawn, so on a wrong day no random number is used up.
  EXPECT_TRUE(draws.draws().empty());
}

// --- The camp question ---------------------------------------------------------------

class CampTest : public MorningTest {
 protected:
  void SetUp() override {
    MorningTest::SetUp();
    GameState& g = Game_State();
    // The cost counts first-years and second-years, 10 + 8 = 18. The nine third-years and the
    // manager are there to show that they are left out.
    g.school.first_years = 10;
    g.school.second_years = 8;
    g.school.third_years = 9;  // retired from the count of the camp
    g.school.manager_count = 1;
  }
  // The camp byte holds the state of the question: 1 is still to be asked, 2 to 5 are the four
  // answers, 6 to 8 are a booked camp and 0 is nothing planned.
  static void Kind(int k) { Rec_SetU8(Game_State().system, evt::kCampKind, static_cast<U8>(k)); }
  static int Kind() { return Rec_U8(Game_State().system, evt::kCampKind); }
};

TEST_F(CampTest, TheQuestionNamesTheBudgetAndBothCosts) {
  Game_State().school.budget = 120;
  Kind(1);
  EXPECT_EQ(Evt_AskTrainingCamp(nullptr), CampQuestionOutcome::Asked);
  ASSERT_EQ(Scenes().size(), 1u);
  const auto& s = Scenes()[0];
  EXPECT_EQ(s.request.reply_id, 100);
  // Amounts are in units of 10,000 yen, so a budget of 120 is shown as 120万円. With 18 players the
  // cheap place costs 18 and the expensive one 90.
  EXPECT_EQ(s.lines[0], "今年の合宿はどうしますか？\n部費の残りは…120万円です。");
  EXPECT_EQ(s.lines[1],
            "■学校で（タダ）\n■安い所で（部員数×１万）合計18万円\n■高い所で（部員数×５万）合計90万円\n■やらない\n");
  // The second line carries the four answers, in the order of the states 2 to 5.
  EXPECT_EQ(s.choices[1], 4);
}

TEST_F(CampTest, AnswersBookPayOrAskAgain) {
  struct Case {
    const char* name;
    int kind, budget;
    int reply, kind_after, budget_after;
  };
  // A paid answer books by adding 4: 3 becomes 7 and 4 becomes 8, with 18 or 90 taken from the
  // budget. The exact sum is enough and leaves 0. One short, the answer and budget stay as they
  // were and reply 110 comes instead of 120. Declining sets the byte to 0.
  const Case cases[] = {
      {"at school", 2, 50, 120, 6, 50},
      {"cheap place", 3, 18, 120, 7, 0},
      {"cheap place short by one", 3, 17, 110, 3, 17},
      {"expensive place", 4, 90, 120, 8, 0},
      {"expensive place short by one", 4, 89, 110, 4, 89},
      {"no camp", 5, 50, 120, 0, 50},
  };
  for (const Case& c : cases) {
    SetUp();
    Game_State().school.budget = static_cast<U16>(c.budget);
    Kind(c.kind);
    // Asked is returned for the replies too, since each of them opens a window that has to be
    // closed before the evening goes on.
    EXPECT_EQ(Evt_AskTrainingCamp(nullptr), CampQuestionOutcome::Asked) << c.name;
    ASSERT_EQ(Scenes().size(), 1u) << c.name;
    EXPECT_EQ(Scenes()[0].request.reply_id, c.reply) << c.name;
    EXPECT_EQ(Kind(), c.kind_after) << c.name;
    EXPECT_EQ(Game_State().school.budget, c.budget_after) << c.name;
  }
}

TEST_F(CampTest, NothingToAskGoesOnWithTheEvening) {
  // 0 has nothing planned, and 6 and 8 are already booked, so none of them may open a window or
  // charge again.
  for (int k : {0, 6, 8}) {
    SetUp();
    Kind(k);
    EXPECT_EQ(Evt_AskTrainingCamp(nullptr), CampQuestionOutcome::NoQuestion);
    EXPECT_TRUE(Scenes().empty());
  }
}

// --- Donations ---------------------------------------------------------------------

TEST_F(MorningTest, AlumniDonationAmounts) {
  // The amount comes from a base for the reputation band and a factor for the year: band 3 gives
  // 190 and year 8 the factor 2.3, together 437.
  EXPECT_EQ(Evt_OBDonationAmount(Evt_ReputationBand(950), 9), 575);
  EXPECT_EQ(Evt_OBDonationAmount(0, 0), 50);
  EXPECT_EQ(Evt_OBDonationAmount(1, 1), 77);  // 70 x 1.1
  EXPECT_EQ(Evt_OBDonationAmount(3, 8), 437);  // 190 x 2.3
  // The pairs sit on both sides of a limit. 98 is band 0 and 99 already band 1, 238 is band 1 and
  // 239 band 2, 898 is band 5 and 899 band 6, so a limit belongs to the higher band.
  const int bands[][2] = {{0, 0}, {98, 0}, {99, 1}, {238, 1}, {239, 2}, {599, 4}, {898, 5}, {899, 6}, {999, 6}};
  for (const auto& b : bands) EXPECT_EQ(Evt_ReputationBand(b[0]), b[1]) << b[0];
}

TEST_F(MorningTest, AlumniDonationInTheTenthYear) {
  // Years count from 0, so 9 is the tenth year, and month 0 is January.
  SetDate(9, 0, 25);
  GameState& g = Game_State();
  g.school.reputation = 950;
  g.school.budget = 100;
  // Emptying the alumni shows that the money does not depend on having someone to hand it over.
  for (ObRecord& o : g.alumni) o.index = OB_EMPTY;
  {
    DrawScript draws({76});  // the chance is 75 whatever the director
    // A failed chance changes nothing that would stop a later call: the next one, on the same day,
    // draws afresh and pays.
    EXPECT_EQ(Evt_OBDonation(0), -1);
    EXPECT_EQ(g.school.budget, 100);
  }
  DrawScript draws({75});
  EXPECT_EQ(Evt_OBDonation(0), 0);
  // Reputation 950 is band 6, which pays 575 in year 9, on top of the 100 already there.
  EXPECT_EQ(g.school.budget, 675);
  ASSERT_EQ(Scenes().size(), 1u);
  const auto& s = Scenes()[0];
  EXPECT_EQ(s.request.reply_id, 170);
  ASSERT_EQ(s.lines.size(), 8u);
  EXPECT_EQ(s.lines.back(), "ＯＢ会の寄付により、部費がアップしました！");
  EXPECT_EQ(s.cast.index[CAST_ALUMNUS], -1);  // nobody to bring it: nobody shown
  EXPECT_EQ(s.left[0], SCRIPT_NONE);
}

TEST_F(MorningTest, AlumniDonationDaysAndTheBudgetCap) {
  GameState& g = Game_State();
  g.school.reputation = 950;
  struct Case {
    const char* name;
    int year, month, day, founding;
    bool events;
    bool happens;
  };
  // The money comes on the 25th, here in April and October, and not in year 0. A new club has to
  // wait longer: it is refused in year 2 and paid in year 3.
  const Case cases[] = {
      {"April 25, year 1", 1, 3, 25, 0, true, true},
      {"April 24", 1, 3, 24, 0, true, false},
      {"May 25", 1, 4, 25, 0, true, false},
      {"year 0", 0, 3, 25, 0, true, false},
      {"new club, year 2", 2, 9, 25, 1, true, false},
      {"new club, year 3", 3, 9, 25, 1, true, true},
      {"events off", 1, 3, 25, 0, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SetDate(c.year, c.month, c.day);
    // SetUp has just replaced the club, so reputation, budget and founding are set again for each
    // row.
    g.school.reputation = 950;
    g.school.budget = 9900;
    g.school.founding = static_cast<U8>(c.founding);
    g.system.plugin_events = c.events ? 1 : 0;
    DrawScript draws({0});
    EXPECT_EQ(Evt_OBDonation(0), c.happens ? 0 : -1) << c.name;
    // 9900 plus the donation would pass the limit, so the budget stops at 9999.
    EXPECT_EQ(g.school.budget, c.happens ? 9999 : 9900) << c.name;
  }
}

TEST_F(MorningTest, ShopDonation) {
  GameState& g = Game_State();
  SetDate(0, 6, 28);
  // 100 lies between 99 and 238, hence band 1.
  g.school.reputation = 100;  // band 1: 150 to 200
  {
    DrawScript draws({76});  // no berth: the street gives at 75 or below
    EXPECT_EQ(Evt_ShopDonation(0), -1);
  }
  {
    // 75 just passes the chance and 180 is the amount within the band's range. The budget was 0,
    // so it ends at exactly 180.
    DrawScript draws({75, 180, 10});
    EXPECT_EQ(Evt_ShopDonation(0), 0);
    EXPECT_EQ(draws.draws()[1], (seasontest::Draw{150, 200}));
    EXPECT_EQ(g.school.budget, 180);
    ASSERT_EQ(Scenes().size(), 1u);
    EXPECT_EQ(Scenes()[0].lines.size(), 14u);
    EXPECT_NE(Scenes()[0].lines[9].find("レッドバッキーズ"), std::string::npos);
    EXPECT_EQ(Scenes()[0].lines.back(), "商店街からの寄付により、部費がアップしました！");
    EXPECT_EQ(Scenes()[0].request.reply_id, 180);
  }
  // The list keeps the earlier scene; without clearing it, index 0 below would still be the one
  // with 14 lines.
  Scenes().clear();
  Rec_SetU8(g.system, evt::kOwnAdvances, 1);
  DrawScript draws({160, 60});  // with the berth there is no chance draw
  EXPECT_EQ(Evt_ShopDonation(0), 0);
  // As no chance is drawn, the first scripted value, 160, is already the amount: 180 + 160 = 340.
  EXPECT_EQ(g.school.budget, 340);
  EXPECT_EQ(Scenes()[0].lines.size(), 7u);
}

// --- The rival scene -----------------------------------------------------------------

class RivalTest : public MorningTest {
 protected:
  void SetUp() override {
    MorningTest::SetUp();
    SystemRecord& sys = Game_State().system;
    // The remembered rival must come from the own region for the interview or visit; the
    // schoolmate test moves the club to another region.
    sys.prefecture = 13;  // same region as prefecture 14
    Rec_SetI32(sys, evt::kRivalSchool, 7);
    Rec_SetI32(sys, evt::kRivalPrefecture, 14);
    Rec_SetI32(sys, evt::kRivalPlayer, 3);
    Rec_SetI32(sys, evt::kOwnStandout, 5);
    Rec_SetI32(sys, evt::kInvitationalOver, 1);
    // A recognisable first letter in the master record, used below to tell which school record the
    // message text points to.
    Game_State().school_db[14][7].name[0] = 'R';
    Game_State().school.team_base = 250;
  }
};

TEST_F(RivalTest, InterviewOrVisitOnAprilFirst) {
  // The draw splits at 50: 49 gives the interview, state 1, and 50 the rival's visit, state 2. The
  // expected text still holds its %r marks, because the scene is recorded with them in place.
  const struct {
    int draw;
    int state;
    std::size_t lines;
    const char* first;
  } cases[] = {{49, 1, 14, "スポーツニュースにて…"}, {50, 2, 18, "ちょっとちょっと、%r2の%r1くんが見に来てるらしいよ！"}};
  for (const auto& c : cases) {
    SetUp();
    SetDate(1, 3, 1);
    DrawScript draws({c.draw});
    GameState& g = Game_State();
    EXPECT_EQ(Evt_RivalScene(), 0);
    EXPECT_EQ(Rec_U16(g.system, evt::kRivalState), c.state);
    EXPECT_EQ(Rec_U16(g.system, evt::kRivalDone), 1);
    EXPECT_EQ(Rec_I32(g.system, evt::kInvitationalOver), 0);
    // Showing the scene raises the team base by 5. The events-off test expects 250 to stay, so the
    // gain belongs to the scene and not to the decision.
    EXPECT_EQ(g.school.team_base, 255);
    ASSERT_EQ(Scenes().size(), 1u);
    const auto& s = Scenes()[0];
    EXPECT_EQ(s.lines.size(), c.lines);
    EXPECT_EQ(s.lines[0], c.first);
    EXPECT_EQ(s.request.reply_id, 140);
    // Both faces come from the remembered match: the rival's player 3 and the club's own standout
    // 5.
    EXPECT_EQ(s.cast.index[CAST_OPPONENT_PLAYER], 3);
    EXPECT_EQ(s.cast.index[CAST_PLAYER1], 5);
    EXPECT_EQ(MsgText_OpponentSchool->name[0], 'R');  // no school file: the master record
    EXPECT_EQ(Evt_RivalScene(), -1);  // done
  }
}

TEST_F(RivalTest, SchoolmateNewsWaitsForAprilNinth) {
  GameState& g = Game_State();
  Rec_SetI32(g.system, evt::kInvitationalOver, 0);
  g.system.prefecture = 40;  // another region: the news from a schoolmate
  SetDate(1, 3, 1);
  DrawScript draws;
  EXPECT_EQ(Evt_RivalScene(), -1);
  // On April 1 the state is already fixed at 3, without a draw, because the region alone decides
  // it. The call still returns -1, and the stored state lets the call on the 9th show the scene.
  EXPECT_EQ(Rec_U16(g.system, evt::kRivalState), 3);
  EXPECT_TRUE(draws.draws().empty());
  SetDate(1, 3, 9);
  EXPECT_EQ(Evt_RivalScene(), 0);
  ASSERT_EQ(Scenes().size(), 1u);
  EXPECT_EQ(Scenes()[0].lines.size(), 14u);
  EXPECT_EQ(Scenes()[0].lines.back(), "おう。任せとけ！");
}

TEST_F(RivalTest, NothingInTheFirstYearOrWithoutAMemoryOrWithEventsOff) {
  SetDate(0, 3, 1);
  EXPECT_EQ(Evt_RivalScene(), -1);
  SetUp();
  SetDate(1, 3, 1);
  // -1 means no rival is remembered, so not even a state is chosen.
  Rec_SetI32(Game_State().system, evt::kRivalPlayer, -1);
  EXPECT_EQ(Evt_RivalScene(), -1);
  EXPECT_EQ(Rec_U16(Game_State().system, evt::kRivalState), 0);
  SetUp();
  SetDate(1, 3, 1);
  Game_State().system.plugin_events = 0;
  DrawScript draws({10});
  EXPECT_EQ(Evt_RivalScene(), -1);
  EXPECT_EQ(Rec_U16(Game_State().system, evt::kRivalDone), 1);  // decided and spent all the same
  EXPECT_EQ(Game_State().school.team_base, 250);
  EXPECT_TRUE(Scenes().empty());
}

}  // namespace
