#include <gtest/gtest.h>

#include <cstring>

#include "data/lineup.h"

namespace {

// A player of `position` whose unweighted rating is `value`: a fielder's
// contact, a pitcher's control; everything else 0.
PlayerRecord Member(int position, int value) {
  PlayerRecord p{};
  Player_SetPosition(p, static_cast<unsigned>(position));
  if (position == 0) {
    p.control = static_cast<U8>(value);
  } else {
    p.contact = static_cast<U8>(value);
  }
  p.strength = 100;
  return p;
}

class Lineup : public ::testing::Test {
 protected:
  // Players are added in index order.
  int Add(const PlayerRecord& p) {
    team_[static_cast<std::size_t>(n_)] = p;
    school_.second_years = static_cast<U8>(++n_);
    return n_ - 1;
  }
  int Number(int i) const { return static_cast<int>(Player_UniformNumber(team_[static_cast<std::size_t>(i)])); }
  void Select() { Lineup_AutoSelectMembers(team_.data(), school_, director_); }
  void Order() { Lineup_AutoOrder(team_.data(), school_, director_); }

  TeamBlock team_{};
  SchoolRecord school_{};
  DirectorRecord director_{};
  int n_ = 0;
};

TEST(LineupWeights, PolicyFieldsWeightThePairAndWrapToEightBits) {
  struct Case {
    unsigned field;
    int a, b, want_a, want_b;
  };
  const Case cases[] = {
      {1, 15, 15, 7, 22}, {2, 15, 15, 11, 18}, {4, 15, 15, 18, 11}, {5, 15, 15, 22, 7},
      {0, 15, 9, 15, 9},  {3, 15, 9, 15, 9},   {6, 15, 9, 15, 9},   {7, 15, 9, 15, 9},
      {5, 200, 9, 44, 4},  // 300 keeps its low byte
      {1, 9, 200, 4, 44},
  };
  for (const Case& c : cases) {
    U8 a = 0, b = 0;
    Lineup_WeightPair(c.field, c.a, c.b, a, b);
    EXPECT_EQ(a, c.want_a) << c.field << " " << c.a;
    EXPECT_EQ(b, c.want_b) << c.field << " " << c.b;
  }
}

TEST(LineupWeights, RatingsUseTheDirectorsFields) {
  PlayerRecord p{};
  Player_SetPosition(p, 3);
  p.contact = 10;
  p.power = 2;
  p.fielding[3] = 8;
  p.arm = 4;
  p.running = 6;
  p.bunt = 2;
  p.eye = 5;
  DirectorRecord d{};
  EXPECT_EQ(Lineup_RateFielder(p, d, 8), 10 + 2 + 8 + 4 + 6 + 2 + 5);
  Director_SetBatterWeighting(d, 5);   // contact x 1.5, power x 0.5
  Director_SetFieldingWeighting(d, 1); // fielding x 0.5, arm x 1.5
  Director_SetRunnerWeighting(d, 4);   // running x 1.25, bunt x 0.75
  EXPECT_EQ(Lineup_RateFielder(p, d, 8), 15 + 1 + 4 + 6 + 7 + 1 + 5);

  PlayerRecord q{};
  q.control = 9;
  q.pitch_power = 8;
  q.speed = 10;
  q.breaking[0] = 3;
  q.breaking[4] = 6;  // (9 / 2 + 2) x 2 = 12
  q.arm = 2;
  q.strength = 1000;
  q.strength_max = 999;  // 15
  EXPECT_EQ(Lineup_BreakingBallScore(q), 12);
  DirectorRecord plain{};
  int32_t total = 0, count = 0;
  EXPECT_EQ(Lineup_RatePitcher(q, plain, total, count, 3), 9 + 8 + 10 + 12 + 3 + 2 + 15);
  EXPECT_EQ(total, 1000);
  EXPECT_EQ(count, 1);
  Lineup_RatePitcher(q, plain, total, count, 3);
  Lineup_RatePitcher(q, plain, total, count, 3);  // 2,000 reached: no more counted
  EXPECT_EQ(count, 2);
  EXPECT_EQ(total, 2000);
}

TEST_F(Lineup, SecondCatcherWalksTheBenchFromAfterTheExtraPitchers) {
  int pitchers[5];
  for (int k = 0; k < 5; ++k) pitchers[k] = Add(Member(0, 50 - k));
  const int catcher_b = Add(Member(1, 35));
  const int catcher_a = Add(Member(1, 40));
  int fielders[7];
  // The shortstop (36) rates above the second catcher and loses his place
  // to a better one (38), so he walks the bench first.
  for (int pos = 2; pos <= 8; ++pos) fielders[pos - 2] = Add(Member(pos, pos == 5 ? 36 : 30));
  const int short2 = Add(Member(5, 38));
  PlayerRecord sick = Member(6, 60);
  Player_SetInHospital(sick, 1);
  const int hospital = Add(sick);
  Select();

  EXPECT_EQ(Number(pitchers[0]), 1);
  EXPECT_EQ(Number(pitchers[1]), 10);
  EXPECT_EQ(Number(pitchers[2]), 11);
  EXPECT_EQ(Number(pitchers[3]), 12);
  EXPECT_EQ(Number(pitchers[4]), 0);  // a fifth pitcher has no slot
  EXPECT_EQ(Number(catcher_a), 2);
  EXPECT_EQ(Number(short2), 6);  // the better shortstop takes the position
  EXPECT_EQ(Number(fielders[3]), 13);  // the displaced one starts at slot 12
  EXPECT_EQ(Number(catcher_b), 14);    // and the catcher takes the next free one
  EXPECT_EQ(Number(hospital), 0);      // rated 0 as a pitcher: no extra pitcher slot left
  for (int pos = 2; pos <= 8; ++pos) {
    if (pos != 5) {
      EXPECT_EQ(Number(fielders[pos - 2]), pos + 1);
    }
  }
  EXPECT_EQ(school_.registered[1], catcher_a);
  EXPECT_EQ(school_.registered[13], catcher_b);
  EXPECT_EQ(school_.registered[14], REGISTERED_EMPTY);
  EXPECT_EQ(school_.registered[15], REGISTERED_EMPTY);
}

TEST_F(Lineup, EqualRatingsKeepIndexOrderAndConditionSixHalves) {
  Add(Member(0, 30));
  const int first = Add(Member(4, 20));
  const int second = Add(Member(4, 20));
  PlayerRecord tired = Member(4, 30);
  Player_SetCondition(tired, 6);  // 15 after halving
  const int third = Add(tired);
  Select();
  EXPECT_EQ(Number(first), 5);
  EXPECT_EQ(Number(second), 10);  // one pitcher counted: bench from slot 9
  EXPECT_EQ(Number(third), 11);
}

TEST_F(Lineup, HospitalPlayerTakesAnEmptyPitcherSlotAndNoPitcherTerminates) {
  PlayerRecord sick = Member(3, 60);
  Player_SetInHospital(sick, 1);
  const int hospital = Add(sick);
  PlayerRecord kept_out = Member(2, 60);
  kept_out.lineup_block = 1;
  const int blocked = Add(kept_out);
  int catchers[3];
  for (int k = 0; k < 3; ++k) catchers[k] = Add(Member(1, 30 - k));
  const int right = Add(Member(8, 25));
  Select();  // no able pitcher: the displaced catchers must not loop on slot 8
  EXPECT_EQ(Number(catchers[0]), 2);
  EXPECT_EQ(Number(catchers[1]), 10);
  EXPECT_EQ(Number(catchers[2]), 11);
  EXPECT_EQ(Number(right), 9);
  EXPECT_EQ(Number(hospital), 1);  // slot 0 was still empty
  EXPECT_EQ(Number(blocked), 0);   // a second rating-0 pitcher has nowhere to go
}

TEST_F(Lineup, SelectClearsEveryNumberFirst) {
  for (int k = 0; k < 20; ++k) {
    PlayerRecord p = Member(k % 9, 10 + k);
    Player_SetUniformNumber(p, 16);
    Add(p);
  }
  Select();
  int seen[17] = {};
  for (int i = 0; i < n_; ++i) ++seen[Number(i)];
  for (int s = 1; s <= 16; ++s) EXPECT_EQ(seen[s], 1) << s;
  EXPECT_EQ(seen[0], 4);
}

TEST_F(Lineup, BenchCatcherWhoRatesHigherStarts) {
  Add(Member(0, 40));
  PlayerRecord starter = Member(1, 40);
  Player_SetCondition(starter, 4);  // 40 - 16 in the placement rating
  const int a = Add(starter);
  const int b = Add(Member(1, 35));
  for (int pos = 2; pos <= 8; ++pos) Add(Member(pos, 20));
  Select();
  const int slot_b = Number(b) - 1;
  ASSERT_EQ(Number(a), 2);
  ASSERT_GE(slot_b, 9);
  Order();
  EXPECT_EQ(school_.registered_position[slot_b], 1);
  EXPECT_EQ(school_.registered_position[1], 9);
  EXPECT_EQ(school_.registered_position[0], 0);
  for (int pos = 2; pos <= 8; ++pos) EXPECT_EQ(school_.registered_position[pos], pos);
  EXPECT_EQ(school_.registered[1], a);  // the registered slots stay
  // The promoted catcher came from slot 9, which is also the number that
  // stands for "no place": he still bats, and the benched starter does not.
  int places[10] = {};
  for (int k = 0; k < 16; ++k) ++places[school_.batting_place[k]];
  for (int r = 0; r < 9; ++r) EXPECT_LE(places[r], 1) << r;
  EXPECT_NE(school_.batting_place[slot_b], 9);
  EXPECT_EQ(school_.batting_place[1], 9);
}

TEST_F(Lineup, DisplacedRoleHolderTakesHisNextRole) {
  // Starters 0 and 1 are registered by hand; everyone else has no score.
  PlayerRecord lead = Member(2, 0);
  lead.eye = 5;
  lead.running = 4;  // role 3: 2 + 5 = 7, role 0: 5 + 6 = 11
  lead.power = 1;
  PlayerRecord slugger = Member(3, 3);
  slugger.power = 5;
  slugger.eye = 2;  // role 3: 10 + 3 + 2 = 15
  const int a = Add(lead);
  const int b = Add(slugger);
  std::memset(school_.registered, REGISTERED_EMPTY, sizeof school_.registered);
  school_.registered[0] = static_cast<U8>(a);
  school_.registered[1] = static_cast<U8>(b);
  Player_SetUniformNumber(team_[0], 1);
  Player_SetUniformNumber(team_[1], 2);
  Order();
  EXPECT_EQ(school_.batting_place[0], 0);  // leadoff
  EXPECT_EQ(school_.batting_place[1], 3);  // fourth
  for (int k = 2; k < 16; ++k) {
    EXPECT_EQ(school_.batting_place[k], 9) << k;
    EXPECT_EQ(school_.registered_position[k], 9) << k;  // empty slots
  }
}

TEST_F(Lineup, NoScoreAboveTheKeptOneGivesNoPlace) {
  for (int pos = 0; pos <= 8; ++pos) {
    PlayerRecord p{};
    Player_SetPosition(p, static_cast<unsigned>(pos));
    Player_SetCondition(p, 1);  // placement ratings of -4
    Add(p);
  }
  PlayerRecord hitter = Member(4, 1);
  Add(hitter);
  Select();
  Order();
  int placed = 0;
  for (int k = 0; k < 16; ++k) placed += school_.batting_place[k] != 9;
  EXPECT_EQ(placed, 1);
}

TEST_F(Lineup, MemberWhoseNumberDisagreesIsTakenAtHisSlot) {
  for (int pos = 0; pos <= 8; ++pos) Add(Member(pos, 10 + pos));
  Select();
  Order();
  const SchoolRecord expected = school_;
  Player_SetUniformNumber(team_[3], 0);  // number lost; slot 3 still holds him
  Player_SetUniformNumber(team_[4], 9);  // points at another member's slot
  Order();
  EXPECT_EQ(std::memcmp(school_.registered_position, expected.registered_position, 16), 0);
  EXPECT_EQ(std::memcmp(school_.batting_place, expected.batting_place, 16), 0);
}

// A club of a new game: its numbers given, its positions and batting places
// still the uniform numbers in a row (slot j plays j and bats j + 1-th).
TEST_F(Lineup, AClubThatNeverArrangedItsOrderGetsTheAutomaticOne) {
  for (int pos = 0; pos <= 8; ++pos) {
    PlayerRecord p = Member(pos, 10 + pos);
    p.eye = static_cast<U8>(3 + pos);
    p.running = static_cast<U8>(2 + pos);  // the pitcher runs slowest
    p.power = static_cast<U16>(2 * pos);
    Add(p);
  }
  for (int k = 0; k < 7; ++k) Add(Member(1 + k, 5));
  Select();
  for (int j = 0; j < 16; ++j) {
    school_.registered_position[j] = static_cast<U8>(j <= 9 ? j : 9);
    school_.batting_place[j] = static_cast<U8>(j <= 9 ? j : 9);
  }
  ASSERT_TRUE(Lineup_IsNewGameOrder(school_));
  SchoolRecord automatic = school_;
  Lineup_AutoOrder(team_.data(), automatic, director_);

  ASSERT_TRUE(Lineup_AutoOrderIfUnarranged(team_.data(), school_, director_));
  EXPECT_EQ(std::memcmp(school_.batting_place, automatic.batting_place, 16), 0);
  EXPECT_EQ(std::memcmp(school_.registered_position, automatic.registered_position, 16), 0);
  EXPECT_NE(school_.batting_place[0], 0) << "the pitcher still leads off";
  EXPECT_FALSE(Lineup_IsNewGameOrder(school_));

  // An order the club arranged stays as it is.
  std::swap(school_.batting_place[2], school_.batting_place[5]);
  const SchoolRecord arranged = school_;
  EXPECT_FALSE(Lineup_AutoOrderIfUnarranged(team_.data(), school_, director_));
  EXPECT_EQ(std::memcmp(&school_, &arranged, sizeof school_), 0);
}

TEST_F(Lineup, TheNewGameOrderStaysWhenTheAutomaticOneCannotFieldNine) {
  // Nobody scores for a batting role: the automatic order would leave the
  // starters without places, so the club keeps the order it has.
  for (int pos = 0; pos <= 8; ++pos) {
    PlayerRecord p{};
    Player_SetPosition(p, static_cast<unsigned>(pos));
    Player_SetCondition(p, 1);
    Add(p);
  }
  Select();
  for (int j = 0; j < 16; ++j) {
    school_.registered_position[j] = static_cast<U8>(j <= 9 ? j : 9);
    school_.batting_place[j] = static_cast<U8>(j <= 9 ? j : 9);
  }
  const SchoolRecord before = school_;
  EXPECT_FALSE(Lineup_AutoOrderIfUnarranged(team_.data(), school_, director_));
  EXPECT_EQ(std::memcmp(&school_, &before, sizeof school_), 0);
  // A starting slot without a member is no new-game order to replace.
  school_.registered[4] = REGISTERED_EMPTY;
  EXPECT_FALSE(Lineup_IsNewGameOrder(school_));
}

}  // namespace
