// The captain's rules without windows: the clamped move and the motivation
// moves of naming a captain, with and without one before him.
#include <gtest/gtest.h>

#include "screens/commands/captain_rules.h"

namespace {

struct Player {
  int rank, year, motivation;  // year 1..3
};

struct Club {
  SchoolRecord school{};
  PlayerRecord players[TEAM_PLAYERS]{};
  explicit Club(std::initializer_list<Player> list) {
    int i = 0;
    for (const Player& p : list) {
      PlayerRecord& r = players[i];
      r.index = static_cast<U8>(i);
      Rec_SetU8(r, 120, static_cast<U8>(p.rank));
      Player_SetYear(r, static_cast<unsigned>(p.year - 1));
      r.motivation = static_cast<U8>(p.motivation);
      ++i;
    }
    school.first_years = static_cast<U8>(i);
  }
};

TEST(CaptainRules, ClampAddKeepsTheBounds) {
  struct Case {
    int value, amount, expected;
  } cases[] = {{100, 30, 130}, {20, -50, 0}, {240, 50, 254}, {254, 0, 254}, {0, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(Captain_ClampAdd(c.value, c.amount, 0, 254), c.expected) << c.value;
}

TEST(CaptainRules, AFirstCaptainMovesThoseAboveAndBelowHim) {
  // The new captain (rank 10, third year), players of ranks 12 and 5.
  Club club({{10, 3, 100}, {12, 3, 100}, {5, 2, 100}});
  EXPECT_EQ(Captain_ApplyMotivation(club.school, club.players, 0, -1), 130);
  EXPECT_EQ(club.players[1].motivation, 70);
  EXPECT_EQ(club.players[2].motivation, 150);
}

TEST(CaptainRules, ASecondYearWhoOutranksTheOldCaptainCostsTheThirdYears) {
  // Old captain rank 8 (third year), new rank 10 (second year), a third year of rank 12.
  Club club({{8, 3, 100}, {10, 2, 100}, {12, 3, 100}});
  EXPECT_EQ(Captain_ApplyMotivation(club.school, club.players, 1, 0), 150);
  EXPECT_EQ(club.players[0].motivation, 80);  // +30 below him, -50 older
  EXPECT_EQ(club.players[2].motivation, 50);
}

TEST(CaptainRules, ACaptainWhoDoesNotOutrankTheOldOneCostsThoseAtOrAboveHim) {
  // Old captain rank 12, new rank 10, another of rank 10 and one of rank 3; all first years.
  Club club({{12, 1, 100}, {10, 1, 100}, {10, 1, 100}, {3, 1, 100}});
  EXPECT_EQ(Captain_ApplyMotivation(club.school, club.players, 1, 0), 130);
  EXPECT_EQ(club.players[0].motivation, 50);
  EXPECT_EQ(club.players[2].motivation, 50);
  EXPECT_EQ(club.players[3].motivation, 100);
}

TEST(CaptainRules, MotivationStaysWithin0And254) {
  Club club({{10, 2, 240}, {12, 3, 20}, {5, 1, 230}});
  EXPECT_EQ(Captain_ApplyMotivation(club.school, club.players, 0, -1), 254);
  EXPECT_EQ(club.players[1].motivation, 0);    // -30, then -50 older
  EXPECT_EQ(club.players[2].motivation, 254);  // +50
}

TEST(CaptainRules, OnlyTheClubsPlayersAreMoved) {
  Club club({{10, 3, 100}, {12, 3, 100}});
  club.players[2].motivation = 100;  // beyond the club's count
  Captain_ApplyMotivation(club.school, club.players, 0, -1);
  EXPECT_EQ(club.players[2].motivation, 100);
}

TEST(CaptainRules, TheListLeavesOutAbsentHospitalisedAndBarredPlayers) {
  PlayerRecord p{};
  EXPECT_TRUE(Captain_Listed(p));
  PlayerRecord absent = p, hospital = p, barred = p;
  Player_SetAbsent(absent, 1);
  Player_SetInHospital(hospital, 1);
  Player_SetAbsent2(barred, 1);
  EXPECT_FALSE(Captain_Listed(absent));
  EXPECT_FALSE(Captain_Listed(hospital));
  EXPECT_FALSE(Captain_Listed(barred));
}

}  // namespace
