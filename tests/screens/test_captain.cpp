// The captain, club-motto and home-visit screens on the main frame, drawn
// with the forged art and worked with the pointer and their commands.
#include <gtest/gtest.h>

#include <cstring>

#include "media/random.h"
#include "platform/win_controls.h"
#include "screens/commands/captain.h"
#include "screens/commands/katei.h"
#include "screens/commands/kyoukun.h"
#include "tests/screens/captain_fixture.h"

namespace {

// ---- Captain -----------------------------------------------------------------

constexpr int kOldCaptain = 3;  // rank 5, first year

// The captain screen with an old captain in office and one player who cannot be listed. The window
// holder is global and its client handle leads to the screen's state, so State() may be used only
// while the window is open; tests look at Client() first once a step may have closed it.
class CaptainScreen : public CommandDesktopTest {
 protected:
  void SetUp() override {
    CommandDesktopTest::SetUp();
    ASSERT_EQ(Captain_Register(), 0);
    Explained(13);
    GameState& g = Game_State();
    Player_SetCaptain(g.team[kOldCaptain], 1);
    Player_SetInHospital(g.team[6], 1);  // not listed
  }
  void TearDown() override {
    // The holder outlives the test, so it is emptied here; otherwise the next test could start
    // with the handle of a window that is gone.
    Holder(HOLDER_CAPTAIN) = WindowHolder{};
    CommandDesktopTest::TearDown();
  }
  static int Open() {
    GameState& g = Game_State();
    const int r = Captain_Create(&Holder(HOLDER_CAPTAIN), MakingTest_BaseWindow(), g.team.data(), &g.school);
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_CAPTAIN).client; }
  static CaptainState& State() { return *Captain_StateOf(Client()); }
};

TEST_F(CaptainScreen, OpensWithTheCaptainInOfficeMarkedAndListsWhoCanBeNamed) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(State().currentCaptain, kOldCaptain);
  EXPECT_EQ(State().oldCaptainIndex, kOldCaptain);
  int rows = 0;
  Pvlist_GetRowCount(State().list, &rows);
  EXPECT_EQ(rows, 11);  // one of twelve in hospital
  PvlistRow entry;
  ASSERT_EQ(Pvlist_GetRow(State().list, kOldCaptain, &entry), 0);
  // The old captain's row is marked on opening, but that does not count as a choice, so OK stays
  // hidden.
  EXPECT_NE(entry.flags & PVF_SELECTED, 0u);
  EXPECT_FALSE(IsWindowVisible(State().ok));
}

TEST_F(CaptainScreen, ASecondYearCaptainCostsTheThirdYearsAndTheBadgePassesAtTheSceneEnd) {
  ASSERT_EQ(Open(), 0);
  Click(Row(State().list, 5));  // 加藤, second year, rank 7
  // Rows match team indices only up to player 5, since player 6 is left out of the list and later
  // rows move up by one.
  ASSERT_EQ(State().selected, 5);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  Point(OnFrame(500, 60));
  MakingTest_ExpectGolden("captain_selected");
  // The change is made after the screen opened and must survive the scene's end. Writing back a
  // copy of the team taken at opening would lose it.
  Game_State().team[11].experience = 999;  // the day changes another player meanwhile
  Send(Client(), COMMAND_OK);
  // The day is spent at OK, while the badge and the motivation wait for the end of the scene.
  EXPECT_EQ(Game_State().system.command_used, 1);
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(Player_Captain(Game_State().team[5]), 0u);  // nothing before the end of the scene
  NextLine();
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Client(), nullptr);
  const GameState& g = Game_State();
  EXPECT_EQ(Player_Captain(g.team[5]), 1u);
  EXPECT_EQ(Player_Captain(g.team[kOldCaptain]), 0u);
  EXPECT_EQ(g.team[11].experience, 999);
  // Rank 7 outranks the old captain's 5: ranks below 7 gain 30; the third
  // years (8..11) lose 50; the captain gains 50.
  EXPECT_EQ(g.team[0].motivation, 90);
  // The figures fit starting motivations of 60 + 10 x index: player 3 goes 90 + 30, player 5 goes
  // 110 + 50, player 8 goes 140 - 50 and player 11 goes 170 - 50.
  EXPECT_EQ(g.team[kOldCaptain].motivation, 120);
  EXPECT_EQ(g.team[5].motivation, 160);
  EXPECT_EQ(g.team[7].motivation, 130);  // rank 9, second year: unchanged
  EXPECT_EQ(g.team[8].motivation, 90);
  EXPECT_EQ(g.team[11].motivation, 120);
}

TEST_F(CaptainScreen, NamingTheCaptainAgainClosesWithTheDayUsedAndNoChange) {
  ASSERT_EQ(Open(), 0);
  Click(Row(State().list, kOldCaptain));
  ASSERT_EQ(State().selected, kOldCaptain);
  // This is a copy by value, so the byte comparison below catches a change to any field of any
  // player.
  const auto before = Game_State().team;
  Send(Client(), COMMAND_OK);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_FALSE(MessageShown());
  EXPECT_EQ(Game_State().system.command_used, 1);
  EXPECT_EQ(std::memcmp(before.data(), Game_State().team.data(), sizeof(PlayerRecord) * TEAM_PLAYERS), 0);
}

TEST_F(CaptainScreen, ClosingDuringTheSceneLeavesTheRecords) {
  ASSERT_EQ(Open(), 0);
  Click(Row(State().list, 9));
  const auto before = Game_State().team;
  Send(Client(), COMMAND_OK);
  // Closing the frame skips the step that writes the new captain, so the team stays as it was. The
  // day was already taken at OK and is not given back.
  Frame_Close(Holder(HOLDER_CAPTAIN).frame);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(Game_State().system.command_used, 1);
  EXPECT_EQ(std::memcmp(before.data(), Game_State().team.data(), sizeof(PlayerRecord) * TEAM_PLAYERS), 0);
}

// ---- Club motto -----------------------------------------------------------------

class KyoukunScreen : public CommandDesktopTest {
 protected:
  void SetUp() override {
    CommandDesktopTest::SetUp();
    ASSERT_EQ(Kyoukun_Register(), 0);
    Explained(18);
    GameState& g = Game_State();
    System_SetClubMotto(g.system, 2);
    Rec_SetU16(g.director, 48, 300);
    // Player 12 lies just past the twelve club players. His 77 must come through both the motto's
    // cost and the penalty, which shows that the loops stop at the club's count.
    g.team[12].motivation = 77;  // not a club player
  }
  void TearDown() override {
    Holder(HOLDER_KYOUKUN) = WindowHolder{};
    CommandDesktopTest::TearDown();
  }
  static int Open() {
    const int r = Kyoukun_Create(&Holder(HOLDER_KYOUKUN), MakingTest_BaseWindow(), &Game_State().system);
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_KYOUKUN).client; }
  static KyoukunState& State() { return *Kyoukun_StateOf(Client()); }
  static void Select(int motto) {
    SendMessageA(State().list, CB_SETCURSEL, static_cast<WPARAM>(motto), 0);
    // CB_SETCURSEL does not notify the parent window, so the change message is sent by hand;
    // without it the screen would not learn of the selection.
    Send(Client(), KYOUKUN_LIST, CBN_SELCHANGE);
  }
};

TEST_F(KyoukunScreen, OkIsOfferedOnlyForAnotherMotto) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(SendMessageA(State().list, CB_GETCOUNT, 0, 0), KYOUKUN_ENTRIES);
  EXPECT_EQ(SendMessageA(State().list, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(IsWindowVisible(State().ok));
  Select(10);
  EXPECT_EQ(State().selected, 10);
  EXPECT_TRUE(IsWindowVisible(State().ok));
  EXPECT_TRUE(IsWindowEnabled(State().ok));
  MakingTest_ExpectGolden("motto_selected");
  // Going back to the motto in force withdraws the offer, so OK follows the difference from the
  // current motto and not the mere fact of a selection.
  Select(2);
  EXPECT_FALSE(IsWindowVisible(State().ok));
}

TEST_F(KyoukunScreen, OkWritesTheMottoAndItsCostToTheClubAndThePenaltyComesAfterTheAnnouncement) {
  GameState& g = Game_State();
  // One day short of the 30 that the next test shows to be enough, so this change draws the
  // penalty.
  g.school.day_counter = 29;
  ASSERT_EQ(Open(), 0);
  Select(10);  // スパルタ
  // The seed fixes who complains, which is checked further down as player 0.
  Rand_Seed(3);
  Send(Client(), COMMAND_OK);
  EXPECT_EQ(System_ClubMotto(g.system), 10u);
  EXPECT_EQ(g.system.command_used, 1);
  // The motto's own cost of 10 is taken at OK: 60 - 10 = 50. The penalty is still to come.
  EXPECT_EQ(g.team[0].motivation, 50);
  EXPECT_EQ(Rec_U16(g.team[0], 93), 119);
  EXPECT_EQ(g.team[12].motivation, 77);
  EXPECT_EQ(g.school.day_counter, 29);  // the check follows the announcement
  ASSERT_TRUE(MessageShown());
  NextLine();
  // Too soon: 100 off in two steps of 50, the director's standing -10.
  EXPECT_EQ(g.team[0].motivation, 0);
  // Player 0 had only 50 left and stops at 0, so player 11 is the one who shows the full 100.
  EXPECT_EQ(g.team[11].motivation, 60);  // 170 - 10 - 100
  EXPECT_EQ(g.team[12].motivation, 77);
  EXPECT_EQ(Rec_U16(g.director, 48), 290);
  EXPECT_EQ(g.school.day_counter, 0);
  // The window must stay open here because the complaint is still to be read; the line after it
  // closes the screen.
  ASSERT_NE(Client(), nullptr);
  EXPECT_EQ(State().complainer, 0);
  ASSERT_TRUE(MessageShown());
  NextLine();
  EXPECT_EQ(Client(), nullptr);
}

TEST_F(KyoukunScreen, AChangeAfter30DaysClosesAfterTheAnnouncement) {
  GameState& g = Game_State();
  g.school.day_counter = 30;
  ASSERT_EQ(Open(), 0);
  Select(3);  // a goal: no cost
  Send(Client(), COMMAND_OK);
  NextLine();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g.team[0].motivation, 60);
  EXPECT_EQ(Rec_U16(g.director, 48), 300);
  // The day count restarts after a change without penalty too, so the next change is measured from
  // this one.
  EXPECT_EQ(g.school.day_counter, 0);
  EXPECT_EQ(System_ClubMotto(g.system), 3u);
}

// ---- Home visit -----------------------------------------------------------------

constexpr int kSkipper = 1;  // 井上, first year
constexpr int kCaptain = 9;  // 佐藤, third year

// The home-visit screen with one player to visit and the captain, a manager or the director to
// send. The second manager starts out on another errand, so sending her must also clear that
// errand.
class KateiScreen : public CommandDesktopTest {
 protected:
  void SetUp() override {
    CommandDesktopTest::SetUp();
    ASSERT_EQ(Katei_Register(), 0);
    Explained(35);
    GameState& g = Game_State();
    // The top bit of byte 86 marks a player who skips practice. The list takes players by this
    // bit, and a successful visit clears it.
    Rec_SetU8(g.team[kSkipper], 86, 0x80);
    g.team[kSkipper].motivation = 30;
    g.team[kSkipper].nerve = 100;
    Rec_SetU8(g.team[4], 86, 0x80);
    Player_SetAbsent(g.team[4], 1);  // skipping but absent: not listed
    Player_SetCaptain(g.team[kCaptain], 1);
    g.school.manager_count = 2;
    const char* names[2] = {"中村", "山本"};
    for (int i = 0; i < 2; ++i) {
      ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
      Manager_SetIndex(m, static_cast<unsigned>(i));
      Manager_SetFemale(m, 1);
      Manager_SetYear(m, 1);
      const std::string sj = cp932::FromUtf8(names[i]);
      std::memcpy(m.family_name, sj.data(), sj.size());
      Rec_SetU8(m, 43, 10);
      Rec_SetU8(m, 45, 5);
    }
    // The second manager is on a talent search.
    Rec_SetU8(g.managers[1], 50, 0x20);
    Rec_SetU8(g.managers[1], 55, 0x60);
    Rec_SetU8(g.managers[1], 56, 1);
  }
  void TearDown() override {
    Holder(HOLDER_KATEI) = WindowHolder{};
    CommandDesktopTest::TearDown();
  }
  static int Open() {
    GameState& g = Game_State();
    const int r =
        Katei_Create(&Holder(HOLDER_KATEI), MakingTest_BaseWindow(), g.team.data(), &g.school, g.managers.data());
    platform::Headless_RunUntilIdle();
    return r;
  }
  static HWND Client() { return Holder(HOLDER_KATEI).client; }
  static KateiState& State() { return *Katei_StateOf(Client()); }
  // Answers the first scene's choice as the message window does.
  static void Choose(int choice) {
    platform::Headless_RunUntilIdle();
    if (MessageShown()) DestroyWindow(MsgWndHolder.frame);
    // The old message window is removed and its holder emptied before the choice is sent, because
    // the answer may open the next message at once in the same holder. Clearing afterwards would
    // lose the new window's handle.
    MsgWndHolder = WindowHolder{};
    Send(Client(), KATEI_VISITOR_CHOSEN, choice);
  }
};

TEST_F(KateiScreen, TheFirstSceneOffersThreeWithAFreeCaptainAndTwoWithout) {
  ASSERT_EQ(Open(), 0);
  int rows = 0;
  Pvlist_GetRowCount(State().playerList, &rows);
  EXPECT_EQ(rows, 1);
  Click(Row(State().playerList, 0));
  ASSERT_EQ(State().chosen, kSkipper);
  EXPECT_EQ(State().captain, kCaptain);
  // Entry 2 of the script carries the question. Its choices are counted when the player is picked,
  // which is why the two steps below lead up to it.
  EXPECT_EQ(State().script.entries[2].choices, 3);
  NextLine();
  NextLine();
  MakingTest_ExpectGolden("katei_first_scene");
  Choose(1);
  DestroyWindow(Holder(HOLDER_KATEI).frame);
  platform::Headless_RunUntilIdle();
  // The captain skipping himself cannot go.
  Rec_SetU8(Game_State().team[kCaptain], 86, 0x80);
  Holder(HOLDER_KATEI) = WindowHolder{};
  ASSERT_EQ(Open(), 0);
  // The captain now skips too and is listed as well, but row 0 is still player 1, who comes before
  // him in the team.
  Click(Row(State().playerList, 0));
  EXPECT_EQ(State().captain, -1);
  EXPECT_EQ(State().script.entries[2].choices, 2);
}

TEST_F(KateiScreen, AManagerVisitWritesHerErrandAtOkAndThePlayerAtTheLastReply) {
  GameState& g = Game_State();
  ASSERT_EQ(Open(), 0);
  Click(Row(State().playerList, 0));
  Choose(KATEI_MANAGER);
  ASSERT_TRUE(MessageShown());  // 誰に行かせますか？
  NextLine();
  ASSERT_NE(State().managerList, nullptr);
  EXPECT_FALSE(IsWindowVisible(State().playerList));
  Click(Row(State().managerList, 1));
  ASSERT_EQ(State().manager, 1);
  ASSERT_TRUE(MessageShown());  // her remark on the talent search
  NextLine();
  MakingTest_ExpectGolden("katei_manager_grid");
  // Picking the manager and hearing her remark cost nothing yet; the day and her old errand change
  // only at OK.
  EXPECT_EQ(g.system.command_used, 0);
  Rand_Seed(0);  // 38 < 55: she succeeds
  Send(Client(), COMMAND_OK);
  EXPECT_EQ(g.system.command_used, 1);
  EXPECT_EQ(Rec_U8(g.managers[1], 50), 0);
  EXPECT_EQ(Rec_U8(g.managers[1], 55), 0);
  EXPECT_EQ(Rec_U8(g.managers[1], 56), 0);
  NextLine();  // the departure line: the visit is decided
  EXPECT_TRUE(State().success);
  // The outcome is already known in the state, but the player's record waits for the last reply,
  // so closing in between leaves him unchanged.
  EXPECT_EQ(g.team[kSkipper].motivation, 30);  // not before the last reply
  // The number of reply lines is left open. The loop stops when the window closes, and its limit
  // keeps a screen that never closes from hanging the test.
  for (int i = 0; i < 5 && Client(); ++i) NextLine();
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g.team[kSkipper].motivation, 90);
  EXPECT_EQ(Rec_U8(g.team[kSkipper], 86) & 0x80, 0);
}

TEST_F(KateiScreen, ClosingDuringTheVisitLeavesThePlayerSkippingWithTheDayUsed) {
  GameState& g = Game_State();
  Rec_SetU16(g.director, 44, 600);
  Rec_SetU16(g.director, 48, 100);
  ASSERT_EQ(Open(), 0);
  Click(Row(State().playerList, 0));
  Choose(KATEI_DIRECTOR);
  NextLine();  // the departure line
  EXPECT_EQ(g.system.command_used, 1);
  // Both director values drop by 5 as soon as the visit is under way, unlike the player's record,
  // which the early close below leaves untouched.
  EXPECT_EQ(Rec_U16(g.director, 44), 595);  // written at once
  EXPECT_EQ(Rec_U16(g.director, 48), 95);
  Frame_Close(Holder(HOLDER_KATEI).frame);
  platform::Headless_RunUntilIdle();
  EXPECT_EQ(g.team[kSkipper].motivation, 30);
  EXPECT_NE(Rec_U8(g.team[kSkipper], 86) & 0x80, 0);
}

TEST_F(KateiScreen, WithoutManagersTheNavigatorSpeaksAndOnlyCancelLeadsOn) {
  GameState& g = Game_State();
  g.school.manager_count = 0;
  ASSERT_EQ(Open(), 0);
  Click(Row(State().playerList, 0));
  EXPECT_EQ(State().speaker, -1);
  EXPECT_EQ(State().script.entries[0].right, KATEI_NAVIGATOR);
  Choose(KATEI_MANAGER);
  NextLine();
  ASSERT_NE(State().managerList, nullptr);
  // Starting from -1 keeps a row count that was never written from passing as an empty list.
  int rows = -1;
  Pvlist_GetRowCount(State().managerList, &rows);
  EXPECT_EQ(rows, 0);
  // The first cancel goes back from the managers to the player list and forgets the chosen player;
  // the second closes the screen. Neither uses the day.
  Send(Client(), COMMAND_CANCEL);
  ASSERT_NE(Client(), nullptr);
  EXPECT_EQ(State().managerList, nullptr);
  EXPECT_TRUE(IsWindowVisible(State().playerList));
  EXPECT_EQ(State().chosen, -1);
  Send(Client(), COMMAND_CANCEL);
  EXPECT_EQ(Client(), nullptr);
  EXPECT_EQ(g.system.command_used, 0);
}

}  // namespace
