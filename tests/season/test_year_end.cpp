// The club's year's end: retirement, graduation with a full alumni table,
// the new school year's moves and rolls, and the year's results.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "media/random.h"
#include "season/calendar/year_end.h"
#include "tests/season/season_fixture.h"

namespace {

using seasontest::DrawScript;

// Works on the global game state, which is reset before and after each test; the fixed seed makes
// draws without a script repeatable. MakeClub and MakeManagers set up the people, whose two-letter
// names show after a move who ended up in which record.
class YearEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Rand_Seed(5);
  }
  void TearDown() override { Game_Reset(); }

  // Players of the given grades (1-3) in this order, each named "P<i>";
  // uniform number u[i] (0 none).
  static void MakeClub(const std::vector<int>& grades, const std::vector<int>& numbers) {
    GameState& g = Game_State();
    // The counters start from 0 because the loop counts up and some tests call MakeClub
    // repeatedly. Only the first grades.size() records are rewritten; those behind them keep their
    // old contents but lie outside the new counts.
    g.school.first_years = g.school.second_years = g.school.third_years = 0;
    for (std::size_t i = 0; i < grades.size(); ++i) {
      PlayerRecord& p = g.team[i];
      p = PlayerRecord{};
      p.index = static_cast<U8>(i);
      Player_SetYear(p, static_cast<unsigned>(grades[i] - 1));
      Player_SetUniformNumber(p, static_cast<unsigned>(numbers[i]));
      SetName(reinterpret_cast<char*>(&p.family_name), 'P', i);
      U8& count = grades[i] == 1 ? g.school.first_years : (grades[i] == 2 ? g.school.second_years : g.school.third_years);
      ++count;
    }
    for (int k = 0; k < REGISTERED_SLOTS; ++k) g.school.registered[k] = REGISTERED_EMPTY;
  }

  static void MakeManagers(const std::vector<int>& grades) {
    GameState& g = Game_State();
    for (std::size_t i = 0; i < grades.size(); ++i) {
      ManagerRecord& m = g.managers[i];
      m = ManagerRecord{};
      m.index_word = static_cast<U8>(i);
      Manager_SetYear(m, static_cast<unsigned>(grades[i] - 1));
      SetName(reinterpret_cast<char*>(&m.family_name), 'M', i);
    }
    g.school.manager_count = static_cast<U8>(grades.size());
  }

  // "P0".."P9": a letter and one digit.
  static void SetName(char* field, char letter, std::size_t i) {
    field[0] = letter;
    field[1] = static_cast<char>('0' + i % 10);
  }

  // SetName writes two bytes and no terminator, so exactly two are read back.
  static std::string Family(const PlayerRecord& p) { return std::string(reinterpret_cast<const char*>(&p.family_name), 2); }
};

TEST_F(YearEndTest, RetiringMovesTheThirdYearsOutAndRenumbersWhoStays) {
  GameState& g = Game_State();
  // Uniform number 20 is no registered slot: it must not write past the 16.
  MakeClub({3, 1, 3, 2, 1, 3}, {1, 2, 3, 4, 20, 0});
  for (int i = 0; i < 5; ++i) g.school.registered[i] = static_cast<U8>(i);
  g.school.registered_position[3] = 7;
  MakeManagers({3, 2, 3, 1});
  // Two third-years on either side of the upper limit: 20 lies inside the range that retirement
  // marks, 56 is the first index past it.
  g.kounai[20].index = 5;
  Player_SetYear(g.kounai[20], 2);
  g.kounai[56].index = 6;
  Player_SetYear(g.kounai[56], 2);
  Rec_SetI32(g.system, 33313, 12);
  Rec_SetU16(g.system, 33295, 3);

  Cal_RetireSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data());

  EXPECT_EQ(Rec_U8(g.system, 33283), 3);
  EXPECT_EQ(Family(g.retired_players[0]), "P0");
  EXPECT_EQ(Family(g.retired_players[1]), "P2");
  EXPECT_EQ(Family(g.retired_players[2]), "P5");
  EXPECT_EQ(g.retired_players[2].lineup_block, 1);
  EXPECT_EQ(g.school.third_years, 0);
  EXPECT_EQ(School_PlayerCount(g.school), 3);
  const char* stay[] = {"P1", "P3", "P4"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Family(g.team[i]), stay[i]);
    EXPECT_EQ(g.team[i].index, i);
  }
  EXPECT_EQ(g.team[3].index, 0);  // the freed records are cleared
  // Slots: the leavers' (0, 2) are empty, the stayers' numbers hold their
  // new indices; number 20 wrote nothing.
  const U8 expected_slots[5] = {REGISTERED_EMPTY, 0, REGISTERED_EMPTY, 1, 4};
  // A stayer's new index goes into slot uniform number - 1: P1 has number 2, so slot 1 gets 0, and
  // P3 has number 4, so slot 3 gets 1. P4's number 20 would mean slot 19, past the last one, so
  // nothing is written and slot 4 keeps the 4 it started with.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(g.school.registered[k], expected_slots[k]) << k;
  for (int k = 5; k < REGISTERED_SLOTS; ++k) EXPECT_EQ(g.school.registered[k], REGISTERED_EMPTY) << k;
  EXPECT_EQ(g.school.registered_position[3], 7);

  EXPECT_EQ(g.school.manager_count, 2);
  EXPECT_EQ(Rec_U8(g.system, 33284), 2);
  EXPECT_EQ(Manager_Index(g.managers[1]), 1u);
  EXPECT_EQ(Manager_Year(g.managers[1]), 0u);
  EXPECT_EQ(g.retired_managers[1].hidden, 1);
  EXPECT_EQ(g.kounai[20].lineup_block, 1);
  EXPECT_EQ(g.kounai[56].lineup_block, 0);  // people 16-55 only
  EXPECT_EQ(Rec_I32(g.system, 33313), -1);
  EXPECT_EQ(Rec_U16(g.system, 33295), 0);
}

// A finished scouting report's valid days are kept by manager index: when
// the third-years leave and the others are renumbered, each one's days go
// with her, and the leavers' bytes are cleared. On April 1 (graduation in
// mode 1) the same holds; another school's managers leave the bytes alone.
TEST_F(YearEndTest, ReportDaysMoveWithTheRenumberedManagers) {
  GameState& g = Game_State();
  constexpr int kDays = 33286;
  const auto days = [&g] {
    std::vector<int> out;
    for (int i = 0; i < SCHOOL_MANAGERS; ++i) out.push_back(Rec_U8(g.system, static_cast<std::size_t>(kDays + i)));
    return out;
  };
  const auto set_days = [&g](std::vector<int> d) {
    for (int i = 0; i < SCHOOL_MANAGERS; ++i) Rec_SetU8(g.system, static_cast<std::size_t>(kDays + i), static_cast<U8>(d[static_cast<std::size_t>(i)]));
  };
  // Managers 0 and 2 leave; 1, 3, 4, 5 become 0, 1, 2, 3.
  MakeClub({1}, {0});
  MakeManagers({3, 2, 3, 1, 2, 1});
  set_days({30, 12, 7, 0, 25, 3});
  Cal_RetireSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data());
  EXPECT_EQ(g.school.manager_count, 4);
  // The 30 and the 7 go with managers 0 and 2. The others' 12, 0, 25 and 3 close up to indices 0
  // to 3, and the two freed bytes at the end become 0.
  EXPECT_EQ(days(), (std::vector<int>{12, 0, 25, 3, 0, 0}));

  // The same through April 1's graduation of remaining third-years.
  MakeManagers({2, 3, 1});
  set_days({9, 30, 4, 0, 0, 0});
  Cal_GraduateSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), 1);
  EXPECT_EQ(days(), (std::vector<int>{9, 4, 0, 0, 0, 0}));

  // Another school's managers: the own bytes stay.
  std::array<ManagerRecord, SCHOOL_MANAGERS> others{};
  SchoolRecord other{};
  for (int i = 0; i < 3; ++i) {
    others[static_cast<std::size_t>(i)].index_word = static_cast<U8>(i);
    Manager_SetYear(others[static_cast<std::size_t>(i)], i == 0 ? 2u : 0u);
  }
  other.manager_count = 3;
  set_days({5, 6, 7, 8, 0, 0});
  // School and managers are the other school's here, and its player counts are 0, so only its
  // managers move: the third-year in slot 0 leaves and two remain.
  Cal_GraduateSeniors(&other, g.team.data(), others.data(), nullptr, 1);
  EXPECT_EQ(other.manager_count, 2);
  EXPECT_EQ(days(), (std::vector<int>{5, 6, 7, 8, 0, 0}));
}

TEST_F(YearEndTest, GraduationStopsWritingAlumniWhenTheTableIsFull) {
  GameState& g = Game_State();
  struct Case {
    int used;      // alumni records in use
    int written;   // new records expected
  };
  // The table has room for 250: with 248 records in use two graduates fit and the third gets none,
  // and with 250 in use nobody gets one.
  for (const Case c : {Case{0, 3}, Case{248, 2}, Case{250, 0}}) {
    Game_Reset();
    for (int i = 0; i < OB_ENTRIES; ++i) g.alumni[static_cast<std::size_t>(i)].index = i < c.used ? static_cast<U8>(i) : OB_EMPTY;
    MakeClub({3, 3, 3}, {0, 0, 0});
    MakeManagers({3, 1});
    Cal_RetireSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data());
    // The copy is taken between the two steps. The third-years have left the team by then, and
    // whatever differs in the alumni table afterwards is the work of the graduation alone.
    const auto before = std::make_unique<GameState>(g);
    Cal_GraduateSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), 0);
    int written = 0;
    for (int i = 0; i < OB_ENTRIES; ++i) {
      const bool changed = std::memcmp(&before->alumni[static_cast<std::size_t>(i)], &g.alumni[static_cast<std::size_t>(i)],
                                       sizeof(ObRecord)) != 0;
      if (changed) {
        ++written;
        EXPECT_GE(i, c.used);
        EXPECT_EQ(g.alumni[static_cast<std::size_t>(i)].index, i);
      }
    }
    EXPECT_EQ(written, c.written) << "used " << c.used;
    // Every graduate is named, whether he got a record or not.
    EXPECT_EQ(GraduateNames.player_count, 3);
    EXPECT_EQ(GraduateNames.manager_count, 1);
    EXPECT_EQ(std::string(GraduateNames.players[2]).substr(0, 2), "P2");
  }
}

TEST_F(YearEndTest, GraduatesNamesAreCutToTheListWidthAndTerminated) {
  GameState& g = Game_State();
  MakeClub({3}, {0});
  std::memset(&g.team[0].family_name, 'A', 8);  // unterminated fixed-width names
  std::memset(&g.team[0].given_name, 'B', 6);
  Cal_RetireSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data());
  // A fill of 0x7F leaves no zero byte behind, so a terminator or an empty entry found later must
  // have been written by the graduation.
  std::memset(&GraduateNames, 0x7F, sizeof GraduateNames);
  Cal_GraduateSeniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), 0);
  // strnlen stops at the size of the entry, so a missing terminator gives n == GRADUATE_NAME_BYTES
  // and fails the check without reading past the entry.
  const std::size_t n = strnlen(GraduateNames.players[0], GRADUATE_NAME_BYTES);
  EXPECT_LT(n, static_cast<std::size_t>(GRADUATE_NAME_BYTES));
  EXPECT_EQ(std::string(GraduateNames.players[0], 8), "AAAAAAAA");
  EXPECT_EQ(GraduateNames.players[1][0], '\0');  // the list was cleared
}

TEST_F(YearEndTest, GraduationOfAnotherSchoolDropsItsThirdYears) {
  GameState& g = Game_State();
  MakeClub({2, 3, 1, 3}, {0, 0, 0, 0});
  MakeManagers({3, 3, 2});
  // No retirement has run, so the third-years still stand in the team. P1 and P3 drop out, and P2
  // moves from record 2 to record 1 and takes that index; of the managers only the last stays, as
  // index 0.
  Cal_GraduateSeniors(&g.school, g.team.data(), g.managers.data(), nullptr, 1);
  EXPECT_EQ(School_PlayerCount(g.school), 2);
  EXPECT_EQ(Family(g.team[1]), "P2");
  EXPECT_EQ(g.team[1].index, 1);
  EXPECT_EQ(g.school.manager_count, 1);
  EXPECT_EQ(Manager_Index(g.managers[0]), 0u);
  EXPECT_EQ(Rec_U8(g.system, 33283), 0);  // the user's retired array is not touched
}

TEST_F(YearEndTest, TheNewYearLetsRemainingThirdYearsGoSoNoGradeWraps) {
  GameState& g = Game_State();
  for (int i = 0; i < OB_ENTRIES; ++i) g.alumni[static_cast<std::size_t>(i)].index = OB_EMPTY;
  // In both modes P0 and P3 leave first, and the grades 2, 1, 2 of the others become 3, 2, 3: no
  // first-years, one second-year and two third-years. Letting the third-years go before the others
  // move up is what keeps a grade from passing 3.
  for (int mode = 0; mode < 2; ++mode) {
    MakeClub({3, 2, 1, 3, 2}, {0, 0, 0, 0, 0});
    MakeManagers({3, 1});
    Cal_StartSchoolYear(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), g.alumni.data(), mode);
    EXPECT_EQ(g.school.first_years, 0) << mode;
    EXPECT_EQ(g.school.second_years, 1) << mode;
    EXPECT_EQ(g.school.third_years, 2) << mode;
    const int grades[3] = {3, 2, 3};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Player_Year(g.team[i]) + 1, static_cast<unsigned>(grades[i])) << mode;
    EXPECT_EQ(g.school.manager_count, 1);
    EXPECT_EQ(Manager_Year(g.managers[0]), 1u);
  }
  // The user's leavers became alumni.
  EXPECT_EQ(g.alumni[0].index, 0);
  EXPECT_EQ(g.alumni[1].index, 1);
  // Two players leave in each of the two passes, yet only two records are filled: mode 1 adds no
  // alumni.
  EXPECT_EQ(g.alumni[2].index, OB_EMPTY);
}

TEST_F(YearEndTest, RanksDriftByTheirRoll) {
  GameState& g = Game_State();
  struct Case {
    int rank, draw, after;
  };
  // n = bias + draw; bias +1 below 3, -1 above 9; n < 3 down, n > 7 up.
  const Case cases[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 7, 1}, {2, 1, 1}, {5, 2, 4}, {5, 3, 5},
                        {5, 7, 5}, {5, 8, 6}, {10, 8, 10}, {10, 9, 11}, {15, 10, 15}, {10, 3, 9}};
  // Rank 10 with draw 9 gives n = 9 - 1 = 8 and rises to 11; with draw 3 it gives n = 2 and falls
  // to 9. Rank 0 with draw 7 gives n = 7 + 1 = 8 and rises to 1. The ends hold: rank 0 with draw 0
  // has n = 1 but stays 0, and rank 15 with draw 10 has n = 9 but stays 15.
  for (const Case& c : cases) {
    MakeClub({2}, {0});
    g.team[0].ranks[0] = static_cast<U8>(c.rank);
    g.team[0].ranks[1] = static_cast<U8>(c.rank);
    // Draws: the school's value, then the player's height, weight and ranks.
    DrawScript script({DrawScript::kKeep, DrawScript::kKeep, DrawScript::kKeep, c.draw, c.draw});
    Cal_StartSchoolYear(&g.school, g.team.data(), g.managers.data(), nullptr, nullptr, 1);
    EXPECT_EQ(g.team[0].ranks[0], c.after) << c.rank << " " << c.draw;
    EXPECT_EQ(g.team[0].ranks[1], c.after) << c.rank << " " << c.draw;
    ASSERT_GE(script.draws().size(), 5u);
    EXPECT_EQ(script.draws()[0], seasontest::Draw(-1, 1));  // the school's value first
  }
}

TEST_F(YearEndTest, AttitudeFollowsTheNumberAndTheNationalQualification) {
  GameState& g = Game_State();
  struct Case {
    int attitude;
    bool numbered, national;
    int after;  // -1: 2 or 4 by the draw
  };
  const Case cases[] = {{3, true, true, 7},  {3, true, false, 3},  {8, false, false, -1}, {8, true, false, 8},
                        {12, false, false, -1}, {12, true, false, 0}, {12, true, true, 0},   {9, false, true, 9}};
  // Without a number and without the national qualification, 8 and 12 fall to 2 or 4; with a
  // number 8 stays and 12 becomes 0. The qualification lifts a numbered 3 to 7, while an
  // unnumbered 9 stays 9 with it.
  for (const Case& c : cases) {
    MakeClub({1}, {c.numbered ? 3 : 0});
    Rec_SetI8(g.team[0], 1122, static_cast<I8>(c.attitude));
    Rec_SetU8(g.system, 0x99, c.national ? 8 : 0);
    Cal_StartSchoolYear(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), nullptr, 0);
    const int after = Rec_I8(g.team[0], 1122);
    if (c.after == -1) {
      EXPECT_TRUE(after == 2 || after == 4) << c.attitude << " -> " << after;
    } else {
      EXPECT_EQ(after, c.after) << c.attitude;
    }
  }
}

TEST_F(YearEndTest, TheSchoolsElevenBitValueDoublesForANewClubsSecondYearAndWraps) {
  GameState& g = Game_State();
  struct Case {
    int founding, year, value, draw, after;
  };
  const Case cases[] = {{1, 1, 100, 0, 200}, {1, 2, 100, 1, 151}, {0, 1, 100, -1, 99}, {1, 3, 100, 0, 100},
                        {0, 1, 0, -1, 2047}, {1, 1, 1500, 0, 952}};
  // A new club's value doubles in year 1, 2 x 100 = 200, and grows by half in year 2, 150 + 1 =
  // 151; in year 3, or for an older school, only the draw is added. The result is kept to 11 bits:
  // 0 - 1 gives 2047, and 2 x 1500 = 3000 gives 3000 - 2048 = 952.
  for (const Case& c : cases) {
    MakeClub({1}, {0});
    g.school.founding = static_cast<U8>(c.founding);
    // The value sits in the upper 11 bits; the pattern 0x15 in the low 5 must come through
    // unchanged.
    Rec_SetU16(g.school, 41, static_cast<U16>((c.value << 5) | 0x15));
    DateWord d = 0;
    DateWord_SetYear(d, static_cast<unsigned>(c.year));
    g.system.date = d;
    DrawScript script({c.draw});
    Cal_StartSchoolYear(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), nullptr, 0);
    EXPECT_EQ(Rec_U16(g.school, 41) >> 5, c.after) << c.value;
    EXPECT_EQ(Rec_U16(g.school, 41) & 0x1F, 0x15);
  }
}

TEST_F(YearEndTest, AnAlumnusWithFiveYearsInTheFirstStateAlwaysMovesOn) {
  GameState& g = Game_State();
  for (int i = 0; i < OB_ENTRIES; ++i) g.alumni[static_cast<std::size_t>(i)].index = OB_EMPTY;
  // The next state depends on draws, so twenty seeds are tried. Record 0 is put back to state 0
  // with 4 years each time, and a club of one first-year has no leavers who could add alumni.
  for (int seed = 0; seed < 20; ++seed) {
    Rand_Seed(seed);
    g.alumni[0].index = 0;
    Rec_SetI8(g.alumni[0], 1104, 0);
    Rec_SetI8(g.alumni[0], 1105, 4);
    Rec_SetU16(g.alumni[0], 114, 100);
    MakeClub({1}, {0});
    Cal_StartSchoolYear(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), g.alumni.data(), 0);
    const int state = Rec_I8(g.alumni[0], 1104);
    EXPECT_TRUE(state == 1 || state == 5) << state;
    EXPECT_EQ(Rec_I8(g.alumni[0], 1105), 5);
    EXPECT_GE(Rec_U16(g.alumni[0], 114), 100);
  }
}

TEST_F(YearEndTest, ClosingTheYearKeepsItInTheHistoryAndClearsTheCounters) {
  GameState& g = Game_State();
  SchoolRecord& s = g.school;
  DateWord d = 0;
  DateWord_SetYear(d, 10);
  g.system.date = d;
  Rec_SetU16(s, 84, 11);
  Rec_SetU16(s, 90, 14);
  Rec_SetI32(s, 124, 1000);
  Rec_SetU8(s, 128, 7);
  Rec_SetI32(s, 151, 77);
  Rec_SetU16(s, 141, 9);
  Rec_SetU8(s, 110, 3);
  Rec_SetU8(g.system, 0x1d, 1);
  Rec_SetU8(g.system, 0x99, 0x1F);
  // An entry lies at base + width x year. For year 10 the two-byte array at 552 is written at 572,
  // the four-byte one at 630 at 670 and the byte array at 673 at 683. The entry at 940 takes bytes
  // 940 to 943, so 944 must stay 0.
  Cal_CloseYearResults();
  EXPECT_EQ(Rec_U16(s, 552 + 20), 11);
  EXPECT_EQ(Rec_U16(s, 612 + 20), 14);
  EXPECT_EQ(Rec_I32(s, 630 + 40), 1000);
  EXPECT_EQ(Rec_U8(s, 673 + 10), 7);
  EXPECT_EQ(Rec_I32(s, 900 + 40), 77);
  EXPECT_EQ(Rec_U16(s, 802 + 20), 9);
  EXPECT_EQ(Rec_U8(s, 944), 0);  // the year after the last array is untouched
  EXPECT_EQ(Rec_U16(s, 84), 0);
  EXPECT_EQ(Rec_I32(s, 124), 0);
  EXPECT_EQ(Rec_U8(s, 110), 0);
  EXPECT_EQ(Rec_U8(g.system, 0x1d), 0);
  EXPECT_EQ(Rec_U8(g.system, 0x99), 0x10);

  // A year outside 1-10 only clears.
  DateWord_SetYear(d, 0);
  g.system.date = d;
  Rec_SetU16(s, 84, 5);
  const auto before = std::make_unique<GameState>(g);
  Cal_CloseYearResults();
  EXPECT_EQ(Rec_U16(s, 84), 0);
  // Bytes 552 to 943 cover the history entries checked above, so a write to one of them in year 0
  // would show here.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const U8*>(&before->school) + 552, reinterpret_cast<const U8*>(&s) + 552, 944 - 552), 0);
}

TEST_F(YearEndTest, GivingUpTheSummerQualifierArmsTheFarewell) {
  GameState& g = Game_State();
  for (const auto& [code, armed] : std::vector<std::pair<int, int>>{{12, 0}, {14, 0}, {10, 1}}) {
    // Cleared before each code, so an armed word can only come from the call under test; of the
    // three codes only 10 sets it.
    Rec_SetU16(g.system, 33309, 0);
    Cal_NoteTournamentWithdrawal(code);
    EXPECT_EQ(Rec_U16(g.system, 33309), armed) << code;
  }
}

}  // namespace
