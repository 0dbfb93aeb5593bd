// The match state and side switch, the match set-up and the play start and
// end glue, on the fixture teams of tests/match/fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/record_books.h"
#include "match/field/field.h"
#include "match/field/throwing.h"
#include "match/flow/match_screen.h"
#include "platform/cp932.h"
#include "tests/match/team_fixture.h"

namespace {

using matchtest::LoadTeamFixture;

std::string FixturePath(const char* name) { return std::string(ZRN_MATCH_FIXTURES) + "/" + name; }

// The statistics credits the match state makes, as text.
class CreditLog : public MatchRecords {
 public:
  void MarkSpecial(MatchContext&, int) override {}
  void AddEarnedRuns(MatchContext&, int) override {}
  void AddRunsAllowed(MatchContext&, int) override {}
  void AddRunsScored(MatchContext&, int) override {}
  void AddGamesPlayed(MatchContext&, int side, int player) override { played[side].push_back(player); }
  void AddGamesPitched(MatchContext&, int side, int player) override { pitched[side].push_back(player); }
  void AddOutsPitched(MatchContext&, int player) override { outs.push_back(player); }
  void ChargeError(MatchContext&, int fielder) override { errors.push_back(fielder); }
  std::vector<int> played[2], pitched[2], outs, errors;
};

class SideSwitchTest : public ::testing::Test {
 protected:
  SideSwitchTest()
      : ctx_(std::make_unique<MatchContext>()),
        m(*ctx_),
        scope_(m),
        east(LoadTeamFixture(FixturePath("team_east.txt"))),
        west(LoadTeamFixture(FixturePath("team_west.txt"))) {
    m.services.records = &credits;
    m.services.screen = &Match_ScreenLogic();
  }

  void Reset() { Siai_ResetMatchState(m, east, west); }

  // The set-up of a computer match of `kind` on an empty ground.
  void SetUp(std::uint8_t kind, bool tournamentMode = true) {
    MatchStart start;
    start.kind = kind;
    start.tournamentMode = tournamentMode;
    start.speed = 3;
    const std::vector<std::uint8_t> ground(kGroundFileBytes, kGroundFair);
    Siai_InitMatch(m, start, east, west, ground.data(), ground.size());
  }

  std::unique_ptr<MatchContext> ctx_;
  MatchContext& m;
  MatchRandScope scope_;
  MatchTeamSlot east, west;
  CreditLog credits;
};

TEST_F(SideSwitchTest, ResetBuildsTheLineupsFromTheRegisteredMembers) {
  Reset();
  // East registers 16 players, West 15: West's last slot is empty.
  const MatchSide& second = m.side[kSideSecond];
  EXPECT_EQ(second.lineup[15].player, 63);
  EXPECT_EQ(second.lineup[15].record, nullptr);
  EXPECT_EQ(second.lineup[7].player, 7);
  EXPECT_EQ(second.lineup[7].position, 7);
  EXPECT_EQ(second.lineup[7].order, 0);
  EXPECT_EQ(second.lineup[7].record, &m.screen.roster[kSideSecond].team[7]);
  // The match plays on copies.
  EXPECT_NE(m.side[kSideFirst].players, east.team.data());
  EXPECT_EQ(m.screen.playerCount[kSideSecond], 16);

  // Starters in the field and bench players carry their match bytes.
  const PlayerRecord& starter = m.side[kSideFirst].players[3];
  const PlayerRecord& bench = m.side[kSideFirst].players[12];
  EXPECT_EQ(starter.prefecture, 1);
  EXPECT_EQ(starter.school, 1);
  EXPECT_EQ(bench.prefecture, 2);
  EXPECT_EQ(bench.school, 0);
  EXPECT_EQ(m.side[kSideFirst].players[30].prefecture, 0);

  // Only the nine in the batting order are credited, each once, and their
  // slot history opens with minus (position + 1).
  EXPECT_EQ(credits.played[kSideFirst].size(), 9u);
  EXPECT_EQ(credits.played[kSideSecond].size(), 9u);
  const SlotHistoryEntry& leadOff = m.side[kSideFirst].slotHistory[0][0];
  EXPECT_EQ(leadOff.player, 7);
  EXPECT_EQ(leadOff.marks[0], -8);
  EXPECT_EQ(m.side[kSideFirst].slotHistory[0][1].player, -1);

  EXPECT_EQ(m.score.lineScore[0][0], 255);
  EXPECT_EQ(m.score.lineScore[14][1], 255);
  EXPECT_EQ(m.runners[2].actor, -1);
  EXPECT_EQ(m.winningPitcher, 255);
}

// A registration that does not field nine is made whole at the reset: each
// place of the field and of the batting order is held by exactly one
// member, the first history entry of every batting place names him, and
// the school copy lists the same nine. East's bench: 9 a pitcher, 10 a
// catcher, 11 a second baseman, 12 a left fielder.
TEST_F(SideSwitchTest, ResetMakesALineupThatDoesNotFieldNineWhole) {
  struct Case {
    const char* what;
    void (*change)(SchoolRecord&);
    int slot, position, order;  // the member who fills the gap
  };
  const Case cases[] = {
      {"the catcher's slot empty",
       [](SchoolRecord& s) {
         s.registered[1] = REGISTERED_EMPTY;
         s.registered_position[1] = s.batting_place[1] = 9;
       },
       10, 1, 5},
      {"an empty slot keeps its place bytes", [](SchoolRecord& s) { s.registered[1] = REGISTERED_EMPTY; }, 10, 1, 5},
      {"no bench member plays the position",
       [](SchoolRecord& s) {
         s.registered[1] = s.registered[10] = REGISTERED_EMPTY;
         s.registered_position[1] = s.batting_place[1] = 9;
       },
       9, 1, 5},
      {"a starter left out of the batting order", [](SchoolRecord& s) { s.batting_place[4] = 9; }, 4, 4, 4},
      {"nobody in left field: the bench member who plays it",
       [](SchoolRecord& s) {
         s.registered[6] = REGISTERED_EMPTY;
         s.registered_position[6] = s.batting_place[6] = 9;
       },
       12, 6, 6},
  };
  const MatchTeamSlot original = east;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    east = original;
    c.change(east.school);
    credits.played[kSideFirst].clear();
    Reset();
    const MatchSide& side = m.side[kSideFirst];
    const SchoolRecord& copy = m.screen.roster[kSideFirst].school;
    int positions[9] = {}, orders[9] = {};
    for (int k = 0; k < 16; ++k) {
      const MatchLineupEntry& e = side.lineup[k];
      EXPECT_EQ(copy.registered_position[k], e.position) << k;
      EXPECT_EQ(copy.batting_place[k], e.order) << k;
      if (e.record == nullptr) {
        EXPECT_GT(e.position, 8) << k;
        EXPECT_GT(e.order, 8) << k;
        continue;
      }
      if (e.position <= 8) ++positions[e.position];
      if (e.order <= 8) {
        ++orders[e.order];
        EXPECT_LE(e.position, 8) << "slot " << k << " bats without a place in the field";
      }
    }
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(positions[i], 1) << "position " << i;
      EXPECT_EQ(orders[i], 1) << "batting place " << i;
      EXPECT_NE(side.slotHistory[i][0].player, -1) << "batting place " << i;
    }
    EXPECT_EQ(side.lineup[c.slot].position, c.position);
    EXPECT_EQ(side.lineup[c.slot].order, c.order);
    EXPECT_EQ(side.slotHistory[c.order][0].player, side.lineup[c.slot].player);
    EXPECT_EQ(side.slotHistory[c.order][0].marks[0], -(c.position + 1));
    EXPECT_EQ(side.players[side.lineup[c.slot].player].prefecture, 1) << "in the field";
    EXPECT_EQ(credits.played[kSideFirst].size(), 9u);
  }
}

// Both scorebooks start empty in both bytes: a code byte of 0 would read
// as a single, and a batter thrown out at first after a fielded grounder
// (whose cell gets the ground-ball code only while it is still empty)
// would be booked a hit.
TEST_F(SideSwitchTest, ResetLeavesBothScorebooksEmpty) {
  m.side[kSideFirst].scorebook.cells[3][2] = ScoreCell{4, 8};
  m.side[kSideSecond].scorebook.columns = 5;
  Reset();
  for (const MatchSide& side : m.side) {
    EXPECT_EQ(side.scorebook.columns, 0);
    int filled = 0;
    for (const auto& row : side.scorebook.cells)
      for (const ScoreCell& c : row) filled += c.fielder != 255 || c.code != 255;
    EXPECT_EQ(filled, 0);
  }
}

TEST_F(SideSwitchTest, SwitchPointsTheFiguresAtTheSides) {
  Reset();
  Siai_SwitchSides(m);
  // Top of the 1st: West fields, East bats.
  for (int p = 0; p <= 8; ++p) {
    EXPECT_EQ(m.actors[p + 1].playerIndex, p) << "fielder " << p;
    EXPECT_EQ(m.actors[p + 1].lineupInfo[3], p);
  }
  EXPECT_EQ(m.actors[kActorFirstBatter + 0].playerIndex, 7);  // East's lead-off
  EXPECT_EQ(m.actors[kActorFirstBatter + 8].playerIndex, 0);
  EXPECT_EQ(m.screen.currentPitcher, 0);
  EXPECT_EQ(m.screen.sideStarter[kSideSecond], 0);
  EXPECT_EQ(m.side[kSideSecond].currentPitcherEntry, 1);
  EXPECT_EQ(credits.pitched[kSideSecond], std::vector<int>{0});
  EXPECT_EQ(m.plateAppearanceGuard, 1);

  // Switching again in the same half appends no second entry and credits
  // nothing again.
  Siai_SwitchSides(m);
  EXPECT_EQ(m.side[kSideSecond].currentPitcherEntry, 1);
  EXPECT_EQ(credits.pitched[kSideSecond].size(), 1u);
  EXPECT_EQ(credits.played[kSideSecond].size(), 9u);

  m.progress.halfInning = 1;
  Siai_SwitchSides(m);
  EXPECT_EQ(m.screen.sideStarter[kSideFirst], 0);
  EXPECT_EQ(m.side[kSideFirst].currentPitcherEntry, 1);
  EXPECT_EQ(m.actors[kActorFirstBatter].playerIndex, 7);  // West's lead-off is player 7 too
  EXPECT_EQ(m.actors[kActorFirstBatter + 1].playerIndex, 3);
}

TEST_F(SideSwitchTest, PitcherChangesAppendToThePitchersUsed) {
  Reset();
  Siai_SwitchSides(m);
  MatchSide& west = m.side[kSideSecond];
  // The reliever (slot 9) takes the mound, the starter leaves.
  west.lineup[0].position = 9;
  west.lineup[0].order = 10;
  west.lineup[9].position = 0;
  west.lineup[9].order = 8;
  Siai_PlaceFielders(m);
  EXPECT_EQ(m.screen.currentPitcher, 9);
  EXPECT_EQ(m.screen.sideStarter[kSideSecond], 0);  // unchanged
  EXPECT_EQ(west.currentPitcherEntry, 2);
  EXPECT_EQ(west.pitchers[1].player, 9);
  EXPECT_EQ(m.actors[1].playerIndex, 9);
  EXPECT_EQ(m.actors[1].tallyIndex, 9);
  EXPECT_EQ(credits.pitched[kSideSecond], (std::vector<int>{0, 9}));

  // A pinch hitter who has since taken the mound is not recorded as the
  // pitcher.
  west.lineup[9].position = 9;
  west.lineup[10].position = 0;
  m.screen.roster[kSideSecond].team[10].reserved_1111 |= 0x10;
  Siai_PlaceFielders(m);
  EXPECT_EQ(m.screen.currentPitcher, 9);
  EXPECT_EQ(west.currentPitcherEntry, 2);
}

TEST_F(SideSwitchTest, PitchersUsedStopAtTheTableSize) {
  Reset();
  MatchSide& west = m.side[kSideSecond];
  west.currentPitcherEntry = kPitcherTallyEntries;
  Siai_SwitchSides(m);
  EXPECT_EQ(west.currentPitcherEntry, kPitcherTallyEntries);
  EXPECT_EQ(m.screen.currentPitcher, 0);
}

TEST_F(SideSwitchTest, FigureSpeedsFollowTheRunningValue) {
  struct Case {
    int running;
    int own;
    bool fielder;
    double raw;
    double speed;
    int slowStep;
  };
  // Raw speed = 2 x base + 2.5 (fielders) or 3.6 (batters); above 6 the
  // figure is held at 6 and ramps up every trunc((10 - raw) x 4) frames.
  const double infield = ((12 - 2) * 0.15 + 1.0) * 2.0 + 2.5;  // 7.5
  const double outfield = ((12 - 2) * 0.1 + 1.0) * 2.0 + 2.5;  // 6.5
  const double batter = (12 * 0.15 + 1.0) * 2.0 + 3.6;         // 9.2
  const double slow = ((4 - 2) * 0.15 + 1.0) * 2.0 + 2.5;      // 5.1
  const Case cases[] = {
      {1, 5, true, 4.5, 4.5, 0},  // below 2: base 1.0
      {4, 5, true, slow, slow, 0},  // 6 or less: neither held nor ramped
      {12, 5, true, infield, 6.0, 10},
      {12, 7, true, outfield, 6.0, 14},  // an outfielder's own position gains less
      {12, 7, false, batter, 6.0, 3},
  };
  for (const Case& c : cases) {
    Reset();
    // Player 4 of East bats fifth; of West he plays third base.
    PlayerRecord& p = m.screen.roster[c.fielder ? kSideSecond : kSideFirst].team[4];
    p.running = static_cast<U8>(c.running);
    Player_SetPosition(p, static_cast<unsigned>(c.own));
    Siai_SwitchSides(m);
    const MatchActor& a = m.actors[c.fielder ? 5 : kActorFirstBatter + 4];
    EXPECT_DOUBLE_EQ(a.baseSpeed, c.raw) << c.running << " " << c.fielder;
    EXPECT_DOUBLE_EQ(a.speed, c.speed) << c.running << " " << c.fielder;
    EXPECT_EQ(a.runFlagA, c.slowStep) << c.running << " " << c.fielder;
  }
  // Throwing strength and reaction of fielders: infielder arm + 30 and
  // grade x 7; outfielder arm + 22 and trunc(grade x 2.5).
  Reset();
  Siai_SwitchSides(m);
  const PlayerRecord& ss = m.screen.roster[kSideSecond].team[5];
  EXPECT_EQ(m.actors[6].throwPower, ss.arm + 30);
  const int ssGrade = (15 - ss.fielding[5]) / 3;
  EXPECT_EQ(m.actors[6].reaction, (ssGrade == 0 ? 1 : ssGrade) * 7);
  const PlayerRecord& cf = m.screen.roster[kSideSecond].team[7];
  const int best = std::max({cf.fielding[6], cf.fielding[7], cf.fielding[8]});
  const int g = (15 - static_cast<int>(best * 0.6)) / 3;
  EXPECT_EQ(m.actors[8].throwPower, cf.arm + 22);
  EXPECT_EQ(m.actors[8].reaction, static_cast<int>(g * 2.5));
}

TEST_F(SideSwitchTest, AbilityGradeReadsTheSideInTheField) {
  Reset();
  m.screen.roster[kSideFirst].team[5].fielding[5] = 15;
  m.screen.roster[kSideSecond].team[5].fielding[5] = 3;
  m.screen.roster[kSideFirst].team[7].fielding[6] = 15;
  EXPECT_EQ(Siai_AbilityGrade(m, 0, 5, 5), 1);  // the side batting first
  EXPECT_EQ(Siai_AbilityGrade(m, 1, 5, 5), 4);  // top: the side batting second fields
  m.progress.halfInning = 1;
  EXPECT_EQ(Siai_AbilityGrade(m, 1, 5, 5), 1);  // bottom: the side batting first fields
  EXPECT_EQ(Siai_AbilityGrade(m, 1, 7, 7), 2);  // an outfielder's best grade
  // A centre fielder with nothing in left field plays with his own place.
  PlayerRecord& cf = m.screen.roster[kSideFirst].team[8];
  cf.fielding[6] = 0;
  cf.fielding[7] = 15;
  cf.fielding[8] = 0;
  EXPECT_EQ(Siai_AbilityGrade(m, 1, 8, 7), 2);
}

TEST_F(SideSwitchTest, AccessorsAnswerMinusOneForWhatNoEntryHolds) {
  Reset();
  EXPECT_EQ(Siai_FirstPositionOfOrder(m, 0), 7);
  EXPECT_EQ(Siai_SecondPositionOfOrder(m, 4), 2);
  EXPECT_EQ(Siai_AttackPositionOfOrder(m, 8), 0);
  EXPECT_EQ(Siai_DefencePositionOfOrder(m, 9), 9);  // the first bench entry
  EXPECT_EQ(Siai_DefencePositionOfOrder(m, 12), -1);
  EXPECT_EQ(Siai_FindFirstSlotOfPlayer(m, 12), 12);
  EXPECT_EQ(Siai_FindSecondSlotOfPlayer(m, 40), -1);
  std::int16_t player = -5, order = -5;
  EXPECT_TRUE(Siai_GetDefenceLineupEntry(m, 3, &player, &order, nullptr));
  EXPECT_EQ(player, 3);
  EXPECT_EQ(order, 1);
  EXPECT_FALSE(Siai_GetAttackLineupEntry(m, 16, &player, nullptr, nullptr));
}

TEST_F(SideSwitchTest, PitchersOfRecordFollowTheLead) {
  Reset();
  MatchScreenState& st = m.screen;
  st.sidePitcher[kSideFirst] = 0;
  st.sideStarter[kSideFirst] = 0;
  st.sidePitcher[kSideSecond] = 0;
  st.sideStarter[kSideSecond] = 0;

  m.score.runsFirst = 1;  // East leads: West's starter is charged
  Siai_UpdatePitchersOfRecord(m, 0);
  EXPECT_EQ(m.winningPitcher, 0);
  EXPECT_EQ(m.losingPitcher, 0);

  st.sidePitcher[kSideSecond] = 9;
  m.score.runsSecond = 1;  // tied: both cleared at once
  Siai_UpdatePitchersOfRecord(m, 0);
  EXPECT_EQ(m.winningPitcher, 255);
  EXPECT_EQ(m.losingPitcher, 255);

  m.score.runsSecond = 2;  // West leads: its reliever is in, East's starter charged
  Siai_UpdatePitchersOfRecord(m, 0);
  EXPECT_EQ(m.winningPitcher, 9);
  EXPECT_EQ(m.losingPitcher, 0);

  // After the bottom of the 5th the reliever of a leading side whose starter
  // has left takes the win; a lead with no losing pitcher yet records 99
  // there, one already named stays.
  Reset();
  st.sidePitcher[kSideFirst] = 9;
  st.sideStarter[kSideFirst] = 0;
  m.winningPitcher = 0;
  m.score.runsFirst = 3;
  Siai_UpdatePitchersOfRecord(m, 99);
  EXPECT_EQ(m.winningPitcher, 9);
  EXPECT_EQ(m.losingPitcher, 99);
  m.losingPitcher = 4;
  Siai_UpdatePitchersOfRecord(m, 99);
  EXPECT_EQ(m.losingPitcher, 4);
  m.score.runsFirst = 0;  // no lead: nobody
  m.losingPitcher = m.winningPitcher = 255;
  Siai_UpdatePitchersOfRecord(m, 99);
  EXPECT_EQ(m.losingPitcher, 255);
  EXPECT_EQ(m.winningPitcher, 255);
}

TEST_F(SideSwitchTest, WindCorrectsSpeedAndDirection) {
  struct Case {
    int wind, strength, speed, direction, wantSpeed, wantDirection;
  };
  const Case cases[] = {
      {0, 3, 100, 10, 103, 7},     // 0 < d <= 180: against the wind's half
      {0, 3, 100, 358, 103, 1},    // wraps past 359
      {4, 4, 100, 300, 96, 296},   // 180 < d <= 360
      {5, 3, 100, 10, 102, 7},     // d <= 45
      {5, 3, 100, 100, 102, 103},  // outside the half-plane
      {2, 3, 100, 200, 101, 197},  // w / 2; 90 < d <= 270
      {2, 3, 100, 300, 101, 303},
      {3, 2, 100, 90, 100, 92},    // (2 / 3) x 2 = 0
      {0, 2, 100, 47, 102, 44},    // 45 is never used
      {0, 1, 100, 314, 101, 314},  // nor 315
  };
  for (const Case& c : cases) {
    int s = c.speed, d = c.direction;
    Siai_ApplyWind(c.wind, c.strength, s, d);
    EXPECT_EQ(s, c.wantSpeed) << c.wind << "/" << c.strength << " at " << c.direction;
    EXPECT_EQ(d, c.wantDirection) << c.wind << "/" << c.strength << " at " << c.direction;
  }
}

TEST_F(SideSwitchTest, SetUpByMatchKind) {
  EXPECT_EQ(Match_StatBlockIndex(0), 0);
  EXPECT_EQ(Match_StatBlockIndex(4), 3);
  EXPECT_EQ(Match_StatBlockIndex(5), 1);
  EXPECT_EQ(Match_StatBlockIndex(7), 2);
  EXPECT_EQ(Match_SeedForKind(4, 12345, 7), 0u);
  EXPECT_EQ(Match_SeedForKind(6, 12345, 7), 12345u);
  EXPECT_EQ(Match_SeedForKind(7, 12345, 7), 7u);

  LastMatchKind = 0;
  east.team[0].form_word = static_cast<U16>((east.team[0].form_word & 0x0FFF) | (5u << 12));
  SetUp(5);
  EXPECT_EQ(LastMatchKind, 5);
  EXPECT_EQ(m.screen.statBlock, 1);
  EXPECT_EQ(m.progress.running, 1);
  EXPECT_EQ(m.userSide[0] + m.userSide[1], 0);  // the computer directs both
  EXPECT_EQ(Player_Condition(m.side[kSideFirst].players[0]), 3u);  // kept to 1..3
  EXPECT_EQ(m.field.tick.openingStage, 1);
  EXPECT_EQ(m.field.tick.matchSeed, 0u);
  EXPECT_EQ(m.viewMode, 1);
  EXPECT_EQ(m.flow.waitThreshold, 86);
  EXPECT_LE(m.screen.windBaseDirection, 7);
  EXPECT_LE(m.screen.windBaseStrength, 4);
  EXPECT_LE(m.screen.windDirection, 7);
  EXPECT_LE(m.screen.windStrength, 7);
  EXPECT_EQ(m.screen.currentPitcher, 0);
  EXPECT_EQ(m.actors[1].active, 0);

  // Outside tournament mode the user directs the side the set-up names.
  SetUp(0, false);
  EXPECT_EQ(m.userSide[kSideFirst], 1);
  EXPECT_EQ(m.userSide[kSideSecond], 0);
}

TEST_F(SideSwitchTest, SkippingTheOpeningReseedsTheMatch) {
  SetUp(4);
  m.rand = 999;
  Siai_SkipOpening(m);
  EXPECT_EQ(m.field.tick.openingStage, 0);
  EXPECT_EQ(m.rand, 2531011) << "seed 0, then the band's tune drawn";
}

TEST_F(SideSwitchTest, ShortNamesMarkTeamMatesOfTheSameFamily) {
  Reset();
  PlayerRecord* players = m.side[kSideSecond].players;
  const auto name = [&](int i, const char* family, const char* given) {
    std::memset(players[i].family_name, 0, sizeof players[i].family_name);
    std::memset(players[i].given_name, 0, sizeof players[i].given_name);
    std::memcpy(players[i].family_name, family, std::strlen(family));
    std::memcpy(players[i].given_name, given, std::strlen(given));
  };
  name(0, Sj("山田"), Sj("太郎"));
  name(1, Sj("山田"), Sj("次郎"));
  name(2, Sj("鈴木"), Sj("一郎"));
  name(3, "AB", "cd");
  name(4, "AB", "ef");
  struct Case {
    int player;
    const char* shortName;
    bool same;
  };
  const Case cases[] = {
      {0, Sj("山田(太)"), true},
      {1, Sj("山田(次)"), true},
      {2, Sj("鈴木"), false},  // compared with himself only
      {3, "AB(c)", true},      // a single-byte given name gives one byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    char out[kFigureNameBytes];
    bool same = false;
    EXPECT_EQ(Siai_ShortName(m, kSideSecond, c.player, out, &same), static_cast<int>(std::strlen(c.shortName)));
    EXPECT_STREQ(out, c.shortName);
    EXPECT_EQ(same, c.same);
  }
  char full[kFigureNameBytes];
  EXPECT_EQ(Siai_FullName(players[0], full), 10);
  EXPECT_STREQ(full, Sj("山田　太郎"));

  // The side switch stores the lengths and the flag in the figures.
  int pitcher = -1;
  for (const MatchLineupEntry& e : m.side[kSideSecond].lineup)
    if (e.position == 0 && pitcher < 0) pitcher = e.player;
  ASSERT_GE(pitcher, 0);
  name(pitcher, Sj("山田"), Sj("三郎"));
  Siai_SwitchSides(m);
  const MatchActor& a = m.actors[kActorPitcher];
  EXPECT_EQ(a.sameName, 1);
  EXPECT_EQ(a.shortNameLength, 8);
  EXPECT_EQ(a.nameLength, 10);
}

// The art the side switch, the plate appearance and the set-up ask for.
class ArtLog : public MatchArt {
 public:
  void FigureLabels(const MatchContext&, int actor) override {
    log += 'L';
    log += std::to_string(actor);
    log += ' ';
  }
  void PitcherPair(const MatchContext&) override { log += "P "; }
  void BatterStance(const MatchContext&) override { log += "B "; }
  void TeamSets(const MatchContext&) override { log += "T "; }
  void SetUp(const MatchContext&) override { log += "S "; }
  std::string log;
};

TEST_F(SideSwitchTest, ArtIsAskedForWhereTheFiguresChange) {
  ArtLog art;
  m.services.art = &art;
  SetUp(4);
  std::string labels;
  for (int a = 1; a <= 18; ++a) {
    labels += 'L';
    labels += std::to_string(a);
    labels += ' ';
  }
  EXPECT_EQ(art.log, labels + "P B S ");
  art.log.clear();
  Siai_SkipOpening(m);
  Siai_EndPlateAppearance(m);
  EXPECT_EQ(art.log, "B ");
  art.log.clear();
  Siai_BetweenPlays(m);
  EXPECT_EQ(art.log, labels + "P B T B ");
}

// --- Play end --------------------------------------------------------------------------------

class PlayEndTest : public SideSwitchTest {
 protected:
  PlayEndTest() {
    SetUp(4);
    Siai_SkipOpening(m);
  }
  void PutRunner(int slot, int actor, int target, int out = 0) {
    RunnerSlot& r = m.runners[slot];
    r = RunnerSlot{};
    r.actor = static_cast<std::int8_t>(actor);
    r.target = static_cast<std::int8_t>(target);
    r.out = static_cast<std::int8_t>(out);
  }
};

TEST_F(PlayEndTest, FinishPlayRebuildsTheRunnerSlots) {
  struct Case {
    const char* name;
    int targets[4];  // -1 = no runner; 40 + t = out at t
    bool foul;
    int expect[4];     // actor in each slot after, -1 none
    int forced[4];
  };
  const Case cases[] = {
      {"single, runner to third, runner scores", {1, 3, 4, -1}, false, {-1, 10, -1, 11}, {0, 1, 0, 0}},
      {"batter out, runners hold", {41, 1, 2, -1}, false, {-1, 11, 12, -1}, {0, 1, 1, 0}},
      {"bases loaded walk-like", {1, 2, 3, 4}, false, {-1, 10, 11, 12}, {0, 1, 1, 1}},
      {"foul: everybody back", {1, 3, 3, -1}, true, {-1, 11, 12, -1}, {0, 1, 1, 0}},
      {"only third occupied", {41, -1, -1, 3}, false, {-1, -1, -1, 13}, {0, 0, 0, 0}},
      {"target 99 reads as first", {99, -1, -1, -1}, false, {-1, 10, -1, -1}, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    for (int s = 0; s < 4; ++s) {
      const int t = c.targets[s];
      if (t == -1)
        PutRunner(s, -1, -1);
      else if (t >= 40 && t < 50)
        PutRunner(s, 10 + s, t - 40, 1);
      else
        PutRunner(s, 10 + s, t);
    }
    m.field.play.foulFlag = c.foul ? 1 : 0;
    m.viewMode = 0;
    Siai_FinishPlay(m);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(m.runners[s].actor, c.expect[s]) << c.name << " slot " << s;
      EXPECT_EQ(m.runners[s].forced, c.forced[s]) << c.name << " slot " << s;
    }
    EXPECT_EQ(m.viewMode, 1) << c.name;
    EXPECT_EQ(m.flow.framesReady, 0) << c.name;
    EXPECT_EQ(m.flow.waitThreshold, 86) << c.name;
  }
}

TEST_F(PlayEndTest, FinishPlayAtTheMatchEndHandsTheEndOver) {
  m.score.matchOver = 1;
  m.viewMode = 0;
  Siai_FinishPlay(m);
  EXPECT_EQ(m.screen.endPosted, 1);
  EXPECT_EQ(m.viewMode, 0);
}

// A walk-off: the deciding run wrote the half's runs into the line score;
// a second runner crossed in the same play and counts in the total, so the
// end of the match writes the half's runs again and the line adds up.
TEST_F(PlayEndTest, FinishPlayAtTheMatchEndWritesTheLastHalfsRuns) {
  m.progress.halfInning = 17;
  m.score.lineScore[8][1] = 1;
  m.score.halfInningRuns = 2;
  m.score.runsSecond = 2;
  m.score.matchOver = 1;
  m.viewMode = 0;
  Siai_FinishPlay(m);
  EXPECT_EQ(m.score.lineScore[8][1], 2);
  EXPECT_EQ(m.result.team[kSideSecond].runs[8], 2);
  EXPECT_EQ(m.result.team[kSideSecond].runsTotal, 2);
}

TEST_F(PlayEndTest, EndOfPlateAppearanceBringsTheNextBatter) {
  MatchSide& east = m.side[kSideFirst];
  east.battingSlot = 8;
  m.score.balls = 3;
  m.score.strikes = 2;
  m.field.play.fieldedBy = 16;  // a muff on the fly by the shortstop
  Siai_EndPlateAppearance(m);
  EXPECT_EQ(east.battingSlot, 0);
  EXPECT_EQ(m.score.balls, 0);
  EXPECT_EQ(m.score.strikes, 0);
  EXPECT_EQ(credits.errors, std::vector<int>{6});
  EXPECT_EQ(m.plateAppearanceGuard, 0);
  EXPECT_EQ(m.screen.plateAppearances, 1);
  EXPECT_EQ(east.scorebook.columns, 0);

  // The batter due has a cell in this column already: he bats a second
  // time in the inning and opens a new column.
  const int row = m.actors[kActorFirstBatter + 1].tallyIndex;
  east.scorebook.cells[row][0].fielder = 7;
  m.field.play.fieldedBy = 0;
  Siai_EndPlateAppearance(m);
  EXPECT_EQ(east.battingSlot, 1);
  EXPECT_EQ(east.scorebook.columns, 1);
  EXPECT_EQ(m.screen.extraColumns[kSideFirst][0], 1);
}

TEST_F(PlayEndTest, ChangeOfSidesSettlesAPinchRunnerWhoStays) {
  // East's slot 11 came in as a pinch runner for the catcher, kept as
  // catcher.
  MatchSide& east = m.side[kSideFirst];
  PlayerRecord& runner = m.screen.roster[kSideFirst].team[11];
  east.lineup[11].position = 14;
  east.lineup[11].order = 5;
  east.lineup[1].position = 9;
  east.lineup[1].order = 10;
  runner.sign_blood = static_cast<U8>((runner.sign_blood & ~0x3C) | (1 << 2));
  east.slotHistory[5][1].player = 11;
  east.slotHistory[5][1].marks[0] = kHistoryPinchRunner;
  m.score.outs = 3;
  m.score.halfInningRuns = 2;
  Siai_BetweenPlays(m);

  EXPECT_EQ(east.lineup[11].position, 1);
  EXPECT_EQ(Player_Position(runner), 1u);
  EXPECT_EQ(east.slotHistory[5][1].marks[1], 2);
  EXPECT_EQ(runner.reserved_1111 & 0x08, 0x08);
  EXPECT_EQ(m.progress.halfInning, 1);
  EXPECT_EQ(m.score.outs, 0);
  EXPECT_EQ(m.score.halfInningRuns, 0);
  EXPECT_EQ(east.scorebook.columns, 1);
  // East now fields: the pinch runner is its catcher.
  EXPECT_EQ(m.actors[2].playerIndex, 11);
  EXPECT_EQ(m.runners[1].actor, -1);
}

}  // namespace
