// The drawn-match lottery's rules without a window: the slot order, the
// cards under the pointer, hover and take, the computer's turns, the whole
// both-computer run tick by tick with forced draws, the lottery decided at
// once making the window's draws, and the booking of the result.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/layout.h"
#include "matchui/hikiwake_rules.h"
#include "media/random.h"
#include "platform/cp932.h"

namespace {

// Forces the values of Rand_Range(0, 17) draws from a queue (the drawn value
// once the queue is empty).
struct ForcedDraws {
  // Consumed from the front, so a test has to queue values in the exact order the lottery draws
  // them.
  std::deque<int> values;
  // Counts every draw that reaches the hook, including those that keep their own value once the
  // queue is empty.
  int draws = 0;
  // Static so that it can be passed as a plain function; the ForcedDraws comes back through user.
  // The range checks run on each draw, so a draw from any range other than 0..17 fails the test
  // that caused it.
  static std::int32_t Hook(void* user, std::int32_t lo, std::int32_t hi, std::int32_t value) {
    auto* f = static_cast<ForcedDraws*>(user);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 17);
    ++f->draws;
    if (f->values.empty()) return value;
    const int v = f->values.front();
    f->values.pop_front();
    return v;
  }
};

class HikiwakeRules : public ::testing::Test {
 protected:
  void SetUp() override { Rand_SetSeed(12345); }
  // The hook outlives a test unless it is cleared, and it points at a ForcedDraws on that test's
  // stack.
  void TearDown() override { Rand_SetDrawHook(nullptr, nullptr); }
  void Force(ForcedDraws& f) { Rand_SetDrawHook(&ForcedDraws::Hook, &f); }
};

// From a slot below 9 the turn goes to slot + 9, and from there back to slot - 8: 0, 9, 1, 10 and
// so on up to 17.
TEST_F(HikiwakeRules, SlotsAlternateBetweenTheTeamsFirstTeamFirst) {
  std::vector<int> order;
  int slot = 0;
  for (int i = 0; i < HIKIWAKE_CARDS; ++i, slot = Hikiwake_NextSlot(slot)) order.push_back(slot);
  EXPECT_EQ(order, (std::vector<int>{0, 9, 1, 10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 15, 7, 16, 8, 17}));
}

// The x limits are exclusive and the y limits inclusive. Cards lie 48 apart but are hit over less
// than 40, so x 132..140 falls between upper cards 0 and 1, and row 216 belongs to neither row.
// For upper card 8 the left limit is 92 + 48 * 8 = 476, so 477 is its first hit.
TEST_F(HikiwakeRules, CardUnderThePointer) {
  struct Case {
    int x, y, card;
  } cases[] = {
      // Upper card i: 92 + 48i < x < 132 + 48i, 177 <= y <= 215.
      {93, 177, 0},
      {131, 215, 0},
      {92, 190, -1},
      {132, 190, -1},
      {93, 176, -1},
      {93, 216, -1},
      {141, 200, 1},
      {477, 180, 8},
      {476, 180, -1},
      // Lower card 9 + i: 116 + 48i < x < 156 + 48i, 217 <= y <= 279.
      {117, 217, 9},
      {155, 279, 9},
      {116, 250, -1},
      {156, 250, -1},
      {117, 280, -1},
      {501, 250, 17},
      {500, 250, -1},
      {549, 250, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Hikiwake_CardAt(c.x, c.y), c.card) << c.x << "," << c.y;
}

TEST_F(HikiwakeRules, HoverHighlightsOneFaceDownCardAndNeverATakenOne) {
  HikiwakeLottery lot;
  Hikiwake_Start(lot, 0, false);
  // Set by hand because a started lottery is not yet picking; its opening message comes first.
  lot.input = HIKIWAKE_INPUT_PICKING;
  ASSERT_TRUE(Hikiwake_Hover(lot, 100, 190));
  EXPECT_EQ(lot.card[0], HIKIWAKE_CARD_HOVER);
  ASSERT_TRUE(Hikiwake_Hover(lot, 120, 250));
  EXPECT_EQ(lot.card[0], HIKIWAKE_CARD_DOWN);
  EXPECT_EQ(lot.card[9], HIKIWAKE_CARD_HOVER);
  // Takes the highlighted card, here card 9, and fills the current slot, 0. pick then names the
  // next slot to fill, which is also 9 but has nothing to do with the card's number.
  ASSERT_TRUE(Hikiwake_Take(lot));
  EXPECT_EQ(lot.card[9], HIKIWAKE_CARD_TAKEN);
  EXPECT_EQ(lot.slot[0], 1);
  EXPECT_EQ(lot.pick, 9);
  EXPECT_EQ(lot.input, HIKIWAKE_INPUT_CLICKED);
  // Pointing at the taken card highlights nothing; moving off the table
  // turns every highlighted card down.
  Hikiwake_Hover(lot, 120, 250);
  EXPECT_EQ(lot.card[9], HIKIWAKE_CARD_TAKEN);
  Hikiwake_Hover(lot, 100, 190);
  Hikiwake_Hover(lot, 10, 10);
  for (int c = 0; c < HIKIWAKE_CARDS; ++c) EXPECT_NE(lot.card[c], HIKIWAKE_CARD_HOVER) << c;
  // A click with nothing highlighted takes nothing.
  Hikiwake_Take(lot);
  EXPECT_EQ(lot.pick, 9);
}

// Input is set to picking, so it is the both-computer flag alone that makes hover and take refuse
// and leave cards and slot as they were.
TEST_F(HikiwakeRules, NoPickingWhenBothTeamsAreTheComputers) {
  HikiwakeLottery lot;
  Hikiwake_Start(lot, 0, true);
  lot.input = HIKIWAKE_INPUT_PICKING;
  EXPECT_FALSE(Hikiwake_Hover(lot, 100, 190));
  EXPECT_FALSE(Hikiwake_Take(lot));
  EXPECT_EQ(lot.card[0], HIKIWAKE_CARD_DOWN);
  EXPECT_EQ(lot.pick, 0);
}

TEST_F(HikiwakeRules, ComputerTakesOnlyOnItsTurnsAndAClickTakesWhateverTheTurn) {
  // The user manages the team batting first: the computer fills 9..17.
  HikiwakeLottery lot;
  // The second argument is the user's side: 0 gives the user slots 0..8, 1 gives slots 9..17.
  Hikiwake_Start(lot, 0, false);
  EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Nothing) << "the opening message is up";
  lot.input = HIKIWAKE_INPUT_PICKING;
  EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Nothing) << "slot 0 is the user's";
  EXPECT_EQ(lot.pick, 0);
  Hikiwake_Hover(lot, 100, 190);
  Hikiwake_Take(lot);
  EXPECT_EQ(lot.pick, 9);
  // Which card the computer takes depends on the seed, so only the slot is checked: 9 is filled
  // and the turn passes to 1.
  EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Redraw);
  EXPECT_EQ(lot.pick, 1);
  EXPECT_EQ(lot.slot[9], 1);
  // The user manages the team batting second: the computer takes slot 0,
  // and a click on the computer's turn still fills the next slot.
  Hikiwake_Start(lot, 1, false);
  lot.input = HIKIWAKE_INPUT_PICKING;
  // The point lies on lower card 10, whose x range is 164 to 204.
  Hikiwake_Hover(lot, 200, 250);
  Hikiwake_Take(lot);
  EXPECT_EQ(lot.slot[0], 1);
  EXPECT_EQ(lot.pick, 9);
  EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Nothing) << "slot 9 is the user's";
}

// Both teams the computer's, the draws forced: per picking tick the winning
// slot, then card t (always face down).
TEST_F(HikiwakeRules, BothComputerLotteryRunsToItsResultOnItsOwn) {
  // One winning slot for each team: 12 is the second team's, 4 the first team's.
  for (int lastWinning : {12, 4}) {
    ForcedDraws f;
    f.values.push_back(0);  // the winning slot drawn at the start
    for (int t = 0; t < HIKIWAKE_CARDS; ++t) {
      // The winning slot is drawn again on each picking tick and only the last draw stands, so the
      // earlier 0 and 7 must leave no trace in the result.
      f.values.push_back(t == HIKIWAKE_CARDS - 1 ? lastWinning : 7);
      f.values.push_back(t);
    }
    Force(f);
    HikiwakeLottery lot;
    Hikiwake_Start(lot, 0, true);
    lot.input = HIKIWAKE_INPUT_PICKING;
    for (int t = 0; t < HIKIWAKE_CARDS; ++t) {
      ASSERT_FALSE(lot.allTaken) << t;
      EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Redraw) << t;
      EXPECT_EQ(lot.card[t], HIKIWAKE_CARD_TAKEN);
    }
    // One draw at the start and two for each of the 18 cards make 37.
    EXPECT_EQ(f.draws, 1 + 2 * HIKIWAKE_CARDS);
    ASSERT_TRUE(lot.allTaken);
    EXPECT_EQ(lot.winning, lastWinning);
    for (int s = 0; s < HIKIWAKE_CARDS; ++s) EXPECT_EQ(lot.slot[s], 1) << s;
    // One tick turns the cards, 63 draw the marks (a frame every three),
    // 27 open the ball, 20 pause, one books the result.
    Hikiwake_Decide(lot);
    EXPECT_EQ(lot.phase, HIKIWAKE_PHASE_MARKS);
    EXPECT_EQ(lot.winner[lastWinning], 1);
    for (int t = 1; t <= 63; ++t) {
      ASSERT_EQ(lot.phase, HIKIWAKE_PHASE_MARKS) << t;
      Hikiwake_Decide(lot);
      // The frame is the tick count divided by three, rounded down: ticks 1 and 2 stay on frame 0,
      // tick 3 shows frame 1 and tick 63 frame 21.
      EXPECT_EQ(lot.markFrame, t / 3) << t;
    }
    for (int t = 1; t <= 27; ++t) {
      ASSERT_EQ(lot.phase, HIKIWAKE_PHASE_BALL) << t;
      Hikiwake_Decide(lot);
      EXPECT_EQ(lot.ballFrame, t);
    }
    for (int t = 1; t <= 20; ++t) {
      ASSERT_EQ(lot.phase, HIKIWAKE_PHASE_PAUSE) << t;
      EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Redraw);
    }
    // Result is returned once; later ticks give Nothing, so a caller that keeps ticking does not
    // book the match twice.
    EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Result);
    EXPECT_EQ(Hikiwake_Decide(lot), HikiwakeTick::Nothing);
    EXPECT_EQ(f.draws, 1 + 2 * HIKIWAKE_CARDS) << "no draws once the cards are taken";
    // A winning slot below 9 is the team batting first's.
    EXPECT_EQ(Hikiwake_FirstWins(lot), lastWinning < 9);
    EXPECT_EQ(Hikiwake_UserWon(lot), lastWinning < 9);
    // f ends with this pass of the loop, so the hook must let go of it here and not wait for
    // TearDown.
    Rand_SetDrawHook(nullptr, nullptr);
  }
}

TEST_F(HikiwakeRules, DecidedAtOnceMakesTheSameDrawsAsTheComputersPicking) {
  for (int seed : {1, 2, 77, 4242}) {
    Rand_SetSeed(seed);
    HikiwakeLottery ticked;
    // Both sides are the computer's here because Decide would otherwise stop at the user's first
    // slot and the loop below would never end.
    Hikiwake_Start(ticked, 1, true);
    ticked.input = HIKIWAKE_INPUT_PICKING;
    while (Hikiwake_Decide(ticked) != HikiwakeTick::Result) {
    }
    // Read before reseeding. An equal seed afterwards shows that the quick way leaves the
    // generator where the ticked run does, so later random events in the match stay the same.
    const std::int32_t after = RandSeed;
    Rand_SetSeed(seed);
    HikiwakeLottery atOnce;
    Hikiwake_Start(atOnce, 1, false);
    Hikiwake_DecideAtOnce(atOnce);
    EXPECT_EQ(atOnce.winning, ticked.winning) << seed;
    EXPECT_EQ(RandSeed, after) << seed;
    EXPECT_EQ(atOnce.phase, HIKIWAKE_PHASE_DONE);
  }
}

struct Recorded {
  std::vector<std::string> calls;
};

// A win raises byte 80 (kind 3) or 81 (kind 5) of the own record and the byte two higher in the
// opponent's; a loss swaps the two. With user side 1, winning slot 12 is a win, so kind 5 raises
// own 81 and opponent 83. Kind 4 touches no counter and no school file.
TEST_F(HikiwakeRules, BookingTheResult) {
  struct Case {
    int kind;
    int userSide;
    int winning;
    bool tournament;
    std::size_t ownByte, opponentByte;  // -1: none changes
    std::uint8_t setup5;
    const char* calls;
  } cases[] = {
      {3, 0, 2, true, 80, 82, 2, "file report(2) standouts"},  {3, 0, 12, true, 82, 80, 0, "file report(1)"},
      {5, 1, 12, true, 81, 83, 2, "file report(2) standouts"}, {5, 1, 3, true, 83, 81, 0, "file report(1)"},
      {4, 0, 0, true, 0, 0, 2, "report(2) standouts"},         {4, 1, 0, false, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    MatchTeamSlot slots[2]{};
    SchoolRecord own{};
    Recorded rec;
    SettlementPorts ports;
    ports.preMatch[0] = &slots[0];
    ports.preMatch[1] = &slots[1];
    ports.ownSchool = &own;
    ports.tournament = c.tournament;
    // how is 2 for a win and 1 for a loss.
    ports.recordOwnResult = [&](int a, int b, int d, int how) {
      EXPECT_EQ(a, 0);
      EXPECT_EQ(b, 0);
      EXPECT_EQ(d, 0);
      rec.calls.push_back("report(" + std::to_string(how) + ")");
    };
    ports.updateSchoolFile = [&](MatchTeamSlot& slot) {
      EXPECT_EQ(&slot, &slots[1 - c.userSide]);
      rec.calls.push_back("file");
    };
    ports.noteStandouts = [&](const StandoutMatch& s) {
      EXPECT_EQ(s.kind, c.kind);
      EXPECT_EQ(s.user_side, c.userSide);
      EXPECT_GT(s.runs[c.userSide], s.runs[1 - c.userSide]) << "the user's side counts as the winner";
      // The players are passed in slot order, first team first, whichever side the user has.
      EXPECT_EQ(s.players[0], slots[0].team.data());
      rec.calls.push_back("standouts");
    };
    HikiwakeLottery lot;
    Hikiwake_Start(lot, c.userSide, false);
    // The lottery is not played; booking needs just the winning slot and the user's side.
    lot.winning = c.winning;
    std::uint8_t setup[27] = {};
    // Starts at 9, a value booking does not write in these cases, so a stored 0 can be told from
    // an untouched byte.
    setup[5] = 9;
    HikiwakeBooking booking;
    booking.kind = c.kind;
    booking.setup = setup;
    Hikiwake_BookResult(lot, ports, booking);
    // Joined into one string so that the order of the calls is checked along with their number.
    std::string calls;
    for (const std::string& s : rec.calls) calls += (calls.empty() ? "" : " ") + s;
    EXPECT_EQ(calls, c.calls) << c.kind << " " << c.winning;
    EXPECT_EQ(setup[5], c.setup5);
    const SchoolRecord& opponent = slots[1 - c.userSide].school;
    for (std::size_t offset = 80; offset <= 83; ++offset) {
      // A 0 in the table expects all four counters to stay at zero.
      EXPECT_EQ(Rec_U8(own, offset), c.ownByte != 0 && offset == c.ownByte ? 1 : 0) << c.kind << " own " << offset;
      EXPECT_EQ(Rec_U8(opponent, offset), c.opponentByte != 0 && offset == c.opponentByte ? 1 : 0)
          << c.kind << " opponent " << offset;
    }
    EXPECT_EQ(Rec_U8(slots[c.userSide].school, 80) + Rec_U8(slots[c.userSide].school, 81), 0)
        << "the own side's match copy is not the record";
  }
}

// One more win on a full byte would wrap to 0 if it were simply added. The opponent's counter
// still goes from 0 to 1.
TEST_F(HikiwakeRules, CountersStopAt255) {
  MatchTeamSlot slots[2]{};
  SchoolRecord own{};
  Rec_SetU8(own, 80, 255);
  SettlementPorts ports;
  ports.preMatch[0] = &slots[0];
  ports.preMatch[1] = &slots[1];
  ports.ownSchool = &own;
  HikiwakeLottery lot;
  Hikiwake_Start(lot, 0, false);
  lot.winning = 0;
  HikiwakeBooking booking;
  booking.kind = 3;
  Hikiwake_BookResult(lot, ports, booking);
  EXPECT_EQ(Rec_U8(own, 80), 255);
  EXPECT_EQ(Rec_U8(slots[1].school, 82), 1);
}

TEST_F(HikiwakeRules, ResultTexts) {
  HikiwakeLottery lot;
  Hikiwake_Start(lot, 0, false);
  lot.winning = 3;
  EXPECT_EQ(Hikiwake_ResultText(lot, "x"), std::string(Sj("おめでとうございます！\nあなたの学校が勝ちました！")));
  // Slot 9 is the second team's first, so the user on side 0 has now lost. The name passed in
  // shows only once both teams are the computer's.
  lot.winning = 9;
  EXPECT_EQ(Hikiwake_ResultText(lot, "x"), std::string(Sj("あなたの学校の負けです。\n残念ですが、これも勝負です。")));
  lot.bothComputer = true;
  EXPECT_EQ(Hikiwake_ResultText(lot, Sj("青葉")), std::string(Sj("青葉が勝ちました。\nおめでとうございます！")));
}

}  // namespace
