// The starting order without a window: the slots built from the school
// record (also from faulty records), the picks and exchanges, the marking
// rules of the lists, the write-back, and the bench manager's advice with
// its draw fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/pvlist.h"
#include "platform/cp932.h"
#include "screens/info/starting_order_rules.h"
#include "tests/screens/starting_order_fixture.h"

namespace {

using order_fixture::MemberAt;
using order_fixture::NameAt;

// Checks the starting order's rules on plain records, with no window. The fixture fills a school
// and a team, Build turns them into lineup slots, and the tests click through exchanges, write the
// lineup back or ask for advice. Slots 0 to 8 are the batting places and slots from 9 on the
// bench; the registered members are team indexes 20 to 35. Comparing Members with AllRegistered
// shows after a build or an exchange that nobody was lost. The advice tests add rankings, a
// manager and a fixed draw on top of the same records.
class StartingOrderRules : public ::testing::Test {
 protected:
  void SetUp() override { order_fixture::Fill(school, team); }
  void Build() { StartingMember_BuildSlots(school, team, lineup); }
  // Empty slots are left out. A member standing in two slots appears once in the set, so with all
  // sixteen slots filled a duplicate shows as somebody else missing.
  std::set<std::uint32_t> Members() const {
    std::set<std::uint32_t> out;
    for (const LineupSlot& s : lineup.slots) {
      if (Lineup_Filled(s)) out.insert(static_cast<std::uint32_t>(s.playerIndex));
    }
    return out;
  }
  static std::set<std::uint32_t> AllRegistered() {
    std::set<std::uint32_t> out;
    for (int r = 0; r < REGISTERED_SLOTS; ++r) out.insert(static_cast<std::uint32_t>(order_fixture::kFirstMember + r));
    return out;
  }

 public:  // the cases' changes reach the club
  SchoolRecord school{};
  PlayerRecord team[TEAM_PLAYERS]{};
  StartingLineup lineup;
};

// Starters stand at the slot of their order value: member 21 has order 4 and so slot 4. Bench
// members follow from slot 9 in registered order. In the last case members 28 to 35 want the seven
// bench slots; 28 to 34 get them and 35 moves to slot 5, the place 28 left. He takes order 5 but
// keeps the bench position 9.
TEST_F(StartingOrderRules, TheSlotsFollowTheRecordAndFaultyRecordsLoseNobody) {
  struct Case {
    const char* name;
    std::function<void(SchoolRecord&)> change;
    // (slot, team index, order value, position) expected.
    std::vector<std::array<int, 4>> slots;
    int bench;
  };
  const Case cases[] = {
      {"the record's layout",
       [](SchoolRecord&) {},
       {{0, 20, 0, 0}, {4, 21, 4, 1}, {8, 22, 8, 2}, {1, 27, 1, 7}, {5, 28, 5, 8}, {9, 29, 9, 9}, {15, 35, 9, 9}},
       7},
      // Member 22 (order 8) has a value past the batting places: the place
      // he leaves is the first free one.
      {"order value 9", [](SchoolRecord& s) { s.batting_place[2] = 9; }, {{8, 22, 8, 2}, {0, 20, 0, 0}}, 7},
      {"order value 12", [](SchoolRecord& s) { s.batting_place[2] = 12; }, {{8, 22, 8, 2}, {0, 20, 0, 0}}, 7},
      // Member 23 claims the first place, which member 20 holds by right.
      {"a duplicated order value", [](SchoolRecord& s) { s.batting_place[3] = 0; }, {{0, 20, 0, 0}, {3, 23, 3, 3}}, 7},
      // Member 28 (place 5) is sent to the bench: eight bench members; the
      // last of them takes the free batting place.
      {"nine bench members",
       [](SchoolRecord& s) { s.registered_position[8] = 9; },
       {{9, 28, 5, 9}, {10, 29, 9, 9}, {15, 34, 9, 9}, {5, 35, 5, 9}},
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case changed the school, so each one starts from a fresh record.
    order_fixture::Fill(school, team);
    c.change(school);
    Build();
    // Holds for the faulty records as well: a bad order value may move a member, but must not drop
    // him.
    EXPECT_EQ(Members(), AllRegistered());
    // Nine of the sixteen members are placed as batters in each case, which leaves seven.
    EXPECT_EQ(lineup.benchCount, c.bench);
    for (const auto& [slot, member, order, position] : c.slots) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(static_cast<int>(lineup.slots[slot].playerIndex), member);
      EXPECT_EQ(static_cast<int>(lineup.slots[slot].orderTag), order);
      EXPECT_EQ(Lineup_Position(lineup.slots[slot]), position);
    }
  }
}

TEST_F(StartingOrderRules, EmptyRegisteredSlotsLeaveSlotsThatNobodyFillsAndTheWriteBackSkips) {
  // Two different values mark an empty registered slot, and both have to be recognised.
  school.registered[15] = REGISTERED_EMPTY;
  school.registered[14] = REGISTERED_EMPTY_NEW_GAME;
  Build();
  // Seven bench members less the two empty slots.
  EXPECT_EQ(lineup.benchCount, 5);
  EXPECT_FALSE(Lineup_Filled(lineup.slots[14]));
  EXPECT_FALSE(Lineup_Filled(lineup.slots[15]));
  // Member 0 of the team is not registered: an empty slot must not pass
  // for him.
  school.registered[15] = 0;
  school.registered_position[15] = 7;
  // Taken after the record was changed, so that the comparison sees only what the write-back does.
  const SchoolRecord before = school;
  StartingMember_WriteBack(lineup, school);
  EXPECT_EQ(school.registered_position[15], before.registered_position[15]);
  // The lineup was not touched after Build, so writing it back must leave the whole record as it
  // was, byte for byte.
  EXPECT_EQ(0, std::memcmp(&school, &before, sizeof school));
}

// One click of the director: its mode and the slot.
struct Step {
  int mode;
  int slot;
  StartingClick expect;
};

// What moves depends on the pair. Two starters picked by name take their positions along: slot 0
// gets the fourth batter with position 3 but keeps order 0. A bench player takes over both order
// and position of the starter, who gets 9 and 9. Two position clicks leave the players where they
// are and swap 5 and 6.
TEST_F(StartingOrderRules, ExchangesOverTheSixteenMembers) {
  struct Case {
    const char* name;
    std::vector<Step> clicks;
    // (slot, team index, order value, position) afterwards.
    std::vector<std::array<int, 4>> slots;
    // An exchange or a dropped pick ends in the default pick. An ignored click leaves the pick in
    // hand as it was, such as the position pick on slot 2.
    StartingPick after;
  };
  const int fourth = 3;  // the fourth batter's slot
  const Case cases[] = {
      {"two starters by name swap batting places and keep their positions",
       {{STARTING_PICK_STARTER, 0, StartingClick::Picked}, {STARTING_PICK_ORDER, fourth, StartingClick::Exchanged}},
       {{0, MemberAt(fourth), 0, 3}, {fourth, MemberAt(0), 3, 0}},
       {}},
      {"a bench player in for the fourth batter bats fourth at his position",
       {{STARTING_PICK_BENCH, 11, StartingClick::Picked}, {STARTING_PICK_STARTER, fourth, StartingClick::Exchanged}},
       {{fourth, MemberAt(11), 3, 3}, {11, MemberAt(fourth), 9, 9}},
       {}},
      {"the same from the starter's side",
       {{STARTING_PICK_STARTER, fourth, StartingClick::Picked}, {STARTING_PICK_BENCH, 11, StartingClick::Exchanged}},
       {{fourth, MemberAt(11), 3, 3}, {11, MemberAt(fourth), 9, 9}},
       {}},
      {"two bench players change places",
       {{STARTING_PICK_BENCH, 9, StartingClick::Picked}, {STARTING_PICK_BENCH, 15, StartingClick::Exchanged}},
       {{9, MemberAt(15), 9, 9}, {15, MemberAt(9), 9, 9}},
       {}},
      {"two position clicks exchange the positions only",
       {{STARTING_PICK_POSITION, 2, StartingClick::Picked}, {STARTING_PICK_POSITION, 6, StartingClick::Exchanged}},
       {{2, MemberAt(2), 2, 6}, {6, MemberAt(6), 6, 5}},
       {}},
      {"the same name twice changes nothing",
       {{STARTING_PICK_STARTER, 4, StartingClick::Picked}, {STARTING_PICK_ORDER, 4, StartingClick::Dropped}},
       {{4, MemberAt(4), 4, 1}},
       {}},
      {"a name click during a position pick is ignored",
       {{STARTING_PICK_POSITION, 2, StartingClick::Picked},
        {STARTING_PICK_STARTER, 5, StartingClick::Ignored},
        {STARTING_PICK_ORDER, 5, StartingClick::Ignored}},
       {{2, MemberAt(2), 2, 5}, {5, MemberAt(5), 5, 8}},
       {1, STARTING_PICK_POSITION, 2}},
      {"a position click without a position pick is ignored",
       {{STARTING_PICK_STARTER, 1, StartingClick::Picked}, {STARTING_PICK_POSITION, 7, StartingClick::Ignored}},
       {{1, MemberAt(1), 1, 7}, {7, MemberAt(7), 7, 4}},
       {1, STARTING_PICK_STARTER, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    order_fixture::Fill(school, team);
    Build();
    StartingPick pick;
    // The pick is carried from click to click, so the result of a step depends on the ones before
    // it.
    for (const Step& s : c.clicks) EXPECT_EQ(StartingMember_Click(lineup, pick, s.mode, s.slot), s.expect);
    for (const auto& [slot, member, order, position] : c.slots) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(static_cast<int>(lineup.slots[slot].playerIndex), member);
      EXPECT_EQ(static_cast<int>(lineup.slots[slot].orderTag), order);
      EXPECT_EQ(Lineup_Position(lineup.slots[slot]), position);
    }
    EXPECT_EQ(pick.picking, c.after.picking);
    EXPECT_EQ(pick.mode, c.after.mode);
    EXPECT_EQ(pick.slot, c.after.slot);
    // An exchange only moves members, so the set of sixteen stays the same.
    EXPECT_EQ(Members(), AllRegistered());
  }
}

// The write-back finds each registered member in the lineup and stores his position and order
// under his registered slot, not under his lineup slot. After the exchange, member 31 stands in
// lineup slot 3, yet his values go to registered slot 11.
TEST_F(StartingOrderRules, TheWriteBackPutsPositionNibblesAndOrderBytesIntoTheRecord) {
  Build();
  StartingPick pick;
  StartingMember_Click(lineup, pick, STARTING_PICK_BENCH, 11);
  StartingMember_Click(lineup, pick, STARTING_PICK_STARTER, 3);
  lineup.slots[0].orderTag = 0x0100;  // only the low byte is written
  // Written into a copy, so that school still has the old values to compare with.
  SchoolRecord written = school;
  StartingMember_WriteBack(lineup, written);
  // Registered slot 11 (the bench player) now bats fourth at third base;
  // registered slot 3, the old fourth batter, sits on the bench.
  EXPECT_EQ(written.registered_position[11], 3);
  EXPECT_EQ(written.batting_place[11], 3);
  EXPECT_EQ(written.registered_position[3], 9);
  EXPECT_EQ(written.batting_place[3], 9);
  // The low byte of 0x0100 is 0.
  EXPECT_EQ(written.batting_place[0], 0);
  // Members who took no part in the exchange keep their values.
  for (int r : {1, 2, 4, 5, 6, 7, 8, 9, 15}) {
    EXPECT_EQ(written.registered_position[r], school.registered_position[r]) << r;
    EXPECT_EQ(written.batting_place[r], school.batting_place[r]) << r;
  }
  // Which members are registered is not the write-back's to change.
  EXPECT_EQ(0, std::memcmp(written.registered, school.registered, sizeof school.registered));
}

// The marking depends on the pick in hand, on the column and on whether the button was pressed.
// With a starter in hand, the pointer over the position column marks the name columns 0 to 3, but
// a click there marks column 4 and cancels the pick. With a bench player in hand the position
// column is switched off.
TEST(StartingOrderPicks, TheListsMarkingAndTheClickMode) {
  const StartingPick none{};
  const StartingPick starter{1, STARTING_PICK_STARTER, 4};
  const StartingPick order{1, STARTING_PICK_ORDER, 4};
  const StartingPick bench{1, STARTING_PICK_BENCH, 10};
  const StartingPick position{1, STARTING_PICK_POSITION, 2};
  struct Case {
    const char* name;
    StartingPick pick;
    int list, column;
    // True for a click, false when the pointer only passes over the cell. In these cases a pick is
    // cancelled only by a click.
    bool click;
    std::uint32_t rule;
    int first, last;
    bool cancel;
  };
  const Case cases[] = {
      {"bench list", none, STARTING_LIST_BENCH, 2, true, PVH_ROW, 0, 0, false},
      {"bench list during a pick", starter, STARTING_LIST_BENCH, 1, false, PVH_ROW, 0, 0, false},
      {"position cell", none, STARTING_LIST_STARTERS, 4, true, PVH_COLUMN, 4, 4, false},
      {"position cell, second of a pair", position, STARTING_LIST_STARTERS, 4, true, PVH_COLUMN, 4, 4, false},
      {"position cell with a bench player in hand", bench, STARTING_LIST_STARTERS, 4, true, PVH_OFF, 0, 0, false},
      {"position cell clicked with a starter in hand", starter, STARTING_LIST_STARTERS, 4, true, PVH_COLUMN, 4, 4,
       true},
      {"position cell clicked with an order pick", order, STARTING_LIST_STARTERS, 4, true, PVH_COLUMN, 4, 4, true},
      {"position cell under the pointer with a starter in hand", starter, STARTING_LIST_STARTERS, 4, false, PVH_RANGE,
       0, 3, false},
      {"name cell", none, STARTING_LIST_STARTERS, 1, true, PVH_RANGE, 0, 3, false},
      {"name cell clicked during a position pick", position, STARTING_LIST_STARTERS, 1, true, PVH_RANGE, 0, 3, true},
      {"name cell under the pointer during a position pick", position, STARTING_LIST_STARTERS, 0, false, PVH_RANGE, 0,
       3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StartingMarking m = StartingMember_MarkingFor(c.pick, c.list, c.column, c.click);
    EXPECT_EQ(m.rule, c.rule);
    // The row and off rules do not use a column range, so first and last are not compared for
    // them.
    if (c.rule != PVH_ROW && c.rule != PVH_OFF) {
      EXPECT_EQ(m.first, c.first);
      EXPECT_EQ(m.last, c.last);
    }
    EXPECT_EQ(m.cancelPick, c.cancel);
  }

  // The returned mode says how this click counts, and the call may change the mode of the pick as
  // well. With a starter in hand, a second name click counts as an order click and turns the pick
  // into an order pick; with a bench player in hand it counts as a starter click and the pick
  // stays a bench pick.
  struct ModeCase {
    StartingPick pick;
    int list;
    std::uint32_t rule;
    int mode, pick_mode_after;
  };
  const ModeCase modes[] = {
      {none, STARTING_LIST_STARTERS, PVH_RANGE, STARTING_PICK_STARTER, STARTING_PICK_ORDER},
      {starter, STARTING_LIST_STARTERS, PVH_RANGE, STARTING_PICK_ORDER, STARTING_PICK_ORDER},
      {bench, STARTING_LIST_STARTERS, PVH_RANGE, STARTING_PICK_STARTER, STARTING_PICK_BENCH},
      {none, STARTING_LIST_STARTERS, PVH_COLUMN, STARTING_PICK_POSITION, STARTING_PICK_ORDER},
      {position, STARTING_LIST_STARTERS, PVH_COLUMN, STARTING_PICK_POSITION, STARTING_PICK_POSITION},
      {starter, STARTING_LIST_BENCH, PVH_ROW, STARTING_PICK_BENCH, STARTING_PICK_STARTER},
  };
  for (const ModeCase& c : modes) {
    // A copy, because the call writes to the pick and the table must stay as it is.
    StartingPick pick = c.pick;
    EXPECT_EQ(StartingMember_ClickMode(pick, c.list, c.rule), c.mode);
    EXPECT_EQ(pick.mode, c.pick_mode_after);
  }
}

// --- Advice ----------------------------------------------------------------------------

int g_fixed = 0;
// The advice takes its draw as a function without arguments, so the wanted value has to reach it
// through a global.
int Fixed() { return g_fixed; }

class StartingAdviceTest : public StartingOrderRules {
 protected:
  void SetUp() override {
    // First the plain club, then the changes; the other way round the fill would overwrite them.
    StartingOrderRules::SetUp();
    // Batting: the first batter (contact 15), the fourth (power 40) and
    // bench slot 9 (power 35) lead; running: slot 5 (running 20).
    team[MemberAt(0)].contact = 15;
    team[MemberAt(3)].power = 40;
    team[MemberAt(9)].power = 35;
    team[MemberAt(5)].running = 20;
    // The seventh batter (left field) is out of form; bench slot 13 plays
    // left field too.
    Player_SetCondition(team[MemberAt(6)], 3);
    // The value 1 makes this manager the adviser; with 2 there is no advice, as a later test
    // shows.
    managers[2].reserved_54[3] = 1;
  }
  // Takes the two slots of the pair, -1 for none, and runs the whole chain from the current
  // records: slots, rankings, manager, advice. A change to school, team or managers therefore
  // counts at the next call without further steps.
  StartingAdviceResult Advise(int a, int b, int draw, StartingAdviceMemory* memory = nullptr) {
    Build();
    StartingMember_RankMembers(school, team, batting, running);
    StartingAdviceInput in;
    in.lineup = &lineup;
    in.team = team;
    in.batting = &batting;
    in.running = &running;
    in.manager = StartingMember_AdvisingManager(managers);
    g_fixed = draw;
    // Used when the caller passes no memory. An empty one for each call keeps the rule against
    // repeated pairs from swallowing the advice.
    StartingAdviceMemory fresh;
    return StartingMember_Advise(memory ? *memory : fresh, in, a, b, &Fixed);
  }

  ManagerRecord managers[SCHOOL_MANAGERS]{};
  StartingRanking batting{}, running{};
};

// Advice texts are in code page 932 while the expected strings are UTF-8, so they are converted
// before comparing; a failure then prints readable text too.
std::string Utf8(const std::string& sj) { return cp932::ToUtf8(sj); }

TEST_F(StartingAdviceTest, RankingsPutTheBestFirstAndSkipMembersWithoutANumber) {
  // With power 40 he would lead the batting ranking at 5 + 5 + 40 = 50. Without a number he is
  // left out, and slot 9 comes first with 45.
  Player_SetUniformNumber(team[MemberAt(3)], 0);
  StartingMember_RankMembers(school, team, batting, running);
  EXPECT_EQ(batting.index[0], MemberAt(9));
  EXPECT_EQ(batting.score[0], 5 + 5 + 35);
  EXPECT_EQ(batting.index[1], MemberAt(0));
  // Running is ranked on its own: slot 5, raised to 20 in SetUp, leads here though he is not among
  // the first two batters.
  EXPECT_EQ(running.index[0], MemberAt(5));
  EXPECT_EQ(running.score[0], 5 + 5 + 20);
  int ranked = 0;
  for (int i = 0; i < TEAM_PLAYERS; ++i) ranked += batting.index[i] >= 0;
  // Sixteen registered members less the one without a number. Unused places at the end hold -1, so
  // the entry after the fifteenth is the first free one.
  EXPECT_EQ(ranked, 15);
  EXPECT_EQ(batting.index[15], -1);
}

// Each case names the rule that must win for a pair of slots and the text of its three wordings.
// Rule 0 is the general line when nothing applies. A hitter or runner without a uniform number
// falls back to it, because he is missing from the rankings.
TEST_F(StartingAdviceTest, EachRuleAndWording) {
  const std::string n0 = NameAt(0), n3 = NameAt(3), n5 = NameAt(5), n6 = NameAt(6), n9 = NameAt(9), n13 = NameAt(13);
  struct Case {
    const char* name;
    // Gets the fixture itself, so a case can alter the records after SetUp and before the advice
    // is worked out.
    std::function<void(StartingAdviceTest&)> change;
    // Slots of the lineup, not team indexes; -1 leaves that side of the pair empty.
    int a, b;
    int rule;
    std::string texts[3];
    int expression;
  };
  const auto none = [](StartingAdviceTest&) {};
  // Slot 6 is out of form in all cases, but only those asking about him reach rule 2; its second
  // sentence appears only if the bench player in the pair rates better. Slot 9 as the second of
  // the pair gives rule 4, and slot 5 gives rule 5 or 6 depending on the side he is on. The
  // clean-up and lead-off suggestions come with expression 14, the other lines with 15.
  const Case cases[] = {
      {"1: a starter away from his position",
       [](StartingAdviceTest& t) { Player_SetPosition(t.team[MemberAt(1)], 4); },
       1,
       -1,
       1,
       {NameAt(1) + "くんのポジションが違いますが？", "ポジションが違ってますけど、いいんですか？",
        "守備位置、これでいいんですか？"},
       15},
      {"2: out of form, no better bench player",
       none,
       6,
       -1,
       2,
       {n6 + "くんはあまり調子がよくないですね。",
        "調子がよくないようです。他の選手と交代させた方がいいかもしれません。",
        "調子はよくないですね。いつも通りの活躍はできないかも。"},
       15},
      {"2: out of form, the bench player at his position is better",
       none,
       6,
       13,
       2,
       {n6 + "くんはあまり調子がよくないですね。\n" + n6 + "くんより、" + n13 +
            "くんの方が総合的に見てよいと思いますが。",
        "調子がよくないようです。他の選手と交代させた方がいいかもしれません。\n今日は" + n13 +
            "くんを使った方がよいかもしれませんよ。",
        "調子はよくないですね。いつも通りの活躍はできないかも。\nうーん、どっちかというと" + n13 +
            "くんの方がいいかも…。"},
       15},
      {"2: the bench player is not better",
       [](StartingAdviceTest& t) { Player_SetCondition(t.team[MemberAt(13)], 6); },
       6,
       13,
       2,
       {n6 + "くんはあまり調子がよくないですね。",
        "調子がよくないようです。他の選手と交代させた方がいいかもしれません。",
        "調子はよくないですね。いつも通りの活躍はできないかも。"},
       15},
      {"3: a strong hitter outside the clean-up",
       none,
       0,
       -1,
       3,
       {n0 + "くんは打撃力が高いですし、クリンナップ任せても大丈夫じゃないでしょうか。",
        "彼の打撃力なら、クリンナップでしょう。",
        "チーム内でかなり打撃力高い方ですし、クリンナップにした方がよいかも。"},
       14},
      {"4: the bench player under the pointer is a strong hitter",
       none,
       7,
       9,
       4,
       {n9 + "くんは打撃力が高いですし、クリンナップ任せても大丈夫じゃないでしょうか。",
        "彼の打撃力なら、クリンナップでしょう。",
        "チーム内でかなり打撃力高い方ですし、クリンナップにした方がよいかも。"},
       14},
      {"5: the fastest runner outside the lead-off spot",
       none,
       5,
       -1,
       5,
       {n5 + "くんは足も速いし、１番の方がいいんじゃないですか？", "足の速い" + n5 + "くんは、１番の方がよいのでは？",
        "そうですね。" + n5 + "くんは１番かな？"},
       14},
      {"6: the fastest runner as the second of the pair",
       none,
       -1,
       5,
       6,
       {n5 + "くんは足も速いし、１番の方がいいんじゃないですか？", "足の速い" + n5 + "くんは、１番の方がよいのでは？",
        "そうですね。" + n5 + "くんは１番かな？"},
       14},
      {"none",
       none,
       7,
       -1,
       0,
       {"オーダーを決めてください。", "オーダーを決めてください。", "オーダーを決めてください。"},
       15},
      {"a hitter without a uniform number is no clean-up candidate",
       [](StartingAdviceTest& t) { Player_SetUniformNumber(t.team[MemberAt(0)], 0); },
       0,
       -1,
       0,
       {"オーダーを決めてください。", "オーダーを決めてください。", "オーダーを決めてください。"},
       15},
      {"a runner without a uniform number is no lead-off candidate",
       [](StartingAdviceTest& t) { Player_SetUniformNumber(t.team[MemberAt(5)], 0); },
       -1,
       5,
       0,
       {"オーダーを決めてください。", "オーダーを決めてください。", "オーダーを決めてください。"},
       15},
  };
  for (const Case& c : cases) {
    // The draws are 659, 689 and 719, which leave 29, 59 and 89 when divided by 90. Each is the
    // last value of its band of 30, so a band that ended one too early would give the wrong
    // wording.
    for (int v = 0; v < 3; ++v) {
      SCOPED_TRACE(std::string(c.name) + " variant " + std::to_string(v));
      // Called by hand to undo the change of the case before, since the whole table runs inside
      // one test.
      SetUp();
      c.change(*this);
      // r mod 90 = 30 v + 29 picks variant v; the draw is taken mod 90.
      const StartingAdviceResult r = Advise(c.a, c.b, 90 * 7 + 30 * v + 29);
      // Without advice the fields below mean nothing, so the test stops here.
      ASSERT_TRUE(r.shown);
      EXPECT_EQ(r.rule, c.rule);
      EXPECT_EQ(r.variant, v);
      EXPECT_EQ(Utf8(r.text), c.texts[v]);
      EXPECT_EQ(r.expression, c.expression);
    }
  }
}

TEST_F(StartingAdviceTest, NoManagerOnTheBenchNoAdviceAndThePairShownLastIsNotRepeated) {
  managers[2].reserved_54[3] = 2;
  EXPECT_FALSE(Advise(0, -1, 0).shown);
  managers[2].reserved_54[3] = 1;
  // Kept across the calls below, unlike the fresh one Advise uses by default.
  StartingAdviceMemory memory;
  EXPECT_TRUE(Advise(0, -1, 0, &memory).shown);
  EXPECT_EQ(memory.expression, STARTING_FACE_SUGGESTS);
  // The same pair again is not shown, and the expression stays as the last advice left it.
  EXPECT_FALSE(Advise(0, -1, 0, &memory).shown);
  EXPECT_EQ(memory.expression, STARTING_FACE_SUGGESTS);
  EXPECT_TRUE(Advise(7, -1, 0, &memory).shown);
  EXPECT_EQ(memory.expression, STARTING_FACE_NEUTRAL);
  // Only the last pair is remembered: after slot 7 was asked about, slot 0 gets his advice again.
  EXPECT_TRUE(Advise(0, -1, 0, &memory).shown);
  // A pair of one slot twice is answered as that slot alone, and remembered
  // as it was asked.
  const StartingAdviceResult same = Advise(9, 9, 0, &memory);
  // Rule 3 is the one for the first slot of a pair; as the second of a real pair, slot 9 gets rule
  // 4.
  EXPECT_EQ(same.rule, 3);
  EXPECT_EQ(memory.lastA, 9);
  EXPECT_EQ(memory.lastB, 9);
}

// Expects a C library whose sequence from seed 1 begins 41, 18467, 6334, as in Microsoft's
// runtime. Modulo 90 these leave 41, 17 and 34, which lie in the bands of variants 1, 0 and 1.
TEST_F(StartingAdviceTest, TheCLibrarySequenceFromTheStartGivesVariantsOneZeroOne) {
  Build();
  StartingMember_RankMembers(school, team, batting, running);
  StartingAdviceInput in;
  in.lineup = &lineup;
  in.team = team;
  in.batting = &batting;
  in.running = &running;
  in.manager = StartingMember_AdvisingManager(managers);
  StartingAdviceMemory memory;
  // Seed 1 is also what the C standard gives a program that never calls srand, hence the start of
  // the sequence.
  std::srand(1);
  std::vector<int> variants;
  // Neighbouring entries differ, so no call is dropped as a repeat and each one uses up a draw.
  for (int a : {7, 8, 7}) {
    const StartingAdviceResult r = StartingMember_Advise(memory, in, a, -1, [] { return std::rand(); });
    ASSERT_TRUE(r.shown);
    variants.push_back(r.variant);
  }
  EXPECT_EQ(variants, (std::vector<int>{1, 0, 1}));
}

// Kind 0 sums contact, eye, power and running, 3 + 4 + 300 + 5 = 312; kind 1 sums control, pitch
// power and speed, 6 + 7 + 8 = 21. The condition is added to either. The power of 300 makes sure
// that neither the field nor the sum is cut to a byte.
TEST(StartingOrderTotals, TheConditionBonusCoversTheInjuredCode) {
  PlayerRecord p{};
  p.contact = 3;
  p.eye = 4;
  p.power = 300;
  p.running = 5;
  p.control = 6;
  p.pitch_power = 7;
  p.speed = 8;
  // The bonus is 2 less the code and stops at -3, so codes 5, 6 and 7 count the same. Code 3 gives
  // 311 and 20.
  const int bonus[8] = {2, 1, 0, -1, -2, -3, -3, -3};
  for (int code = 0; code < 8; ++code) {
    Player_SetCondition(p, static_cast<unsigned>(code));
    EXPECT_EQ(StartingMember_RecommendTotal(p, 0), 312 + bonus[code]) << code;
    EXPECT_EQ(StartingMember_RecommendTotal(p, 1), 21 + bonus[code]) << code;
  }
}

}  // namespace
