/*
 * Checks the team guide: strength levels worked out from the members, comments picked from those
 * levels, made-up season statistics, the removal of the graduating year, and the survey that
 * features one player among the entrants. Team builds a school of near-identical players in
 * memory, and a test then changes single fields. The survey tests write four such teams as school
 * files into a temporary folder, point the global GameDirectory at it and let Guide_SurveyEntrants
 * work from them. Many fields are reached by byte offset, so the offsets must follow the record
 * layouts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "data/data_files.h"
#include "data/game_state.h"
#include "media/path_util.h"
#include "data/school_file.h"
#include "data/team_guide.h"
#include "media/random.h"

namespace {

struct Team {
  SchoolRecord school{};
  DirectorRecord director{};
  std::unique_ptr<TeamBlock> players = std::make_unique<TeamBlock>();

  // `members` registered members, slot i holding player i; player 0 the
  // only pitcher unless `no_pitcher`.
  explicit Team(int members, bool no_pitcher = false) {
    std::memset(players.get(), 0, sizeof(TeamBlock));
    school.second_years = static_cast<U8>(members);
    // A slot byte of 63 stands for an empty place: Team(12) has 0 to 11 in the first twelve slots
    // and 63 in the last four.
    for (int slot = 0; slot < 16; ++slot) Rec_SetU8(school, 984 + slot, static_cast<U8>(slot < members ? slot : 63));
    for (int i = 0; i < members; ++i) {
      PlayerRecord& p = (*players)[static_cast<std::size_t>(i)];
      p.index = static_cast<U8>(i);
      // The position sits in the high four bits. Player 0 gets 0, the pitcher; the others cycle
      // through 1 to 8, so player 7 gets 8 and player 8 gets 1 again. With no_pitcher, player 0
      // gets 1 too.
      Rec_SetU8(p, 83, static_cast<U8>((i == 0 && !no_pitcher ? 0 : 1 + i % 8) << 4));
      Rec_SetU8(p, 141, 12);       // contact
      Rec_SetU8(p, 144, 8);        // eye
      Rec_SetU16(p, 152, 14);      // power
      Rec_SetU8(p, 157, 4);        // bunting
      Rec_SetU8(p, 160, 11);       // running
      Rec_SetU8(p, 164, 9);        // arm
      for (int pos = 0; pos < 9; ++pos) Rec_SetU8(p, 202 + pos, 10);
      Rec_SetU8(p, 228, 13);       // control
      Rec_SetU8(p, 231, 12);       // pitch power
      Rec_SetU8(p, 234, 11);       // speed code
      Rec_SetU16(p, 93, 600);      // maximum stamina
    }
  }
  PlayerRecord* data() { return players->data(); }
};

TEST(TeamGrades, RegisteredMembersAreAveragedOverSixteenSlots) {
  Team full(16);
  Team twelve(12);
  // The levels are written into the school record, batting in byte 44 and pitching in byte 48.
  // Grade 2 is stored as 170, grade 3 as 120 and grade 6 as 0.
  Team_RateStrength(full.school, full.data(), full.director, 0, 0);
  Team_RateStrength(twelve.school, twelve.data(), twelve.director, 0, 0);
  // Batting (12 + 8) / 2 = 10: grade 2 over 16 members; 10 x 12 / 16 = 7
  // drops to grade 3 when four slots are empty.
  EXPECT_EQ(Rec_U8(full.school, 44), 170);
  EXPECT_EQ(Rec_U8(twelve.school, 44), 120);
  // The one pitcher: (13 + 12 + 11) / 3 = 12, grade 2 whatever the count.
  EXPECT_EQ(Rec_U8(full.school, 48), 170);
  EXPECT_EQ(Rec_U8(twelve.school, 48), 170);

  Team none(16, true);
  Team_RateStrength(none.school, none.data(), none.director, 0, 0);
  EXPECT_EQ(Rec_U8(none.school, 48), 0) << "no pitcher rates grade 6";
}

TEST(TeamGrades, CommentBandsFromTheHighestGrade) {
  struct Case {
    const char* what;
    int bat, power, run, field, pitch, overall, bunt;
    int first_lo, first_hi, second_lo, second_hi;
  };
  // A row gives seven levels, stored in this order in bytes 44 to 50, then the ranges for two
  // comments. With batting and power at 210 and the rest at 70, the first comment must fall in 32
  // to 34 and the second in 33 to 35.
  const Case cases[] = {
      {"all equal: batting equals pitching", 120, 120, 120, 120, 120, 120, 120, 26, 28, 27, 29},
      {"pitching alone on top", 70, 70, 70, 70, 170, 70, 70, 0, 3, 0, 3},
      {"batting with running and fielding", 210, 210, 210, 210, 70, 70, 70, 29, 31, 30, 32},
      {"batting with power only", 210, 210, 70, 70, 70, 70, 70, 32, 34, 33, 35},
      {"bunting alone on top", 70, 70, 70, 70, 70, 70, 240, 23, 25, 24, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int seed = 0; seed < 40; ++seed) {
      SchoolRecord s{};
      const int levels[7] = {c.bat, c.power, c.run, c.field, c.pitch, c.overall, c.bunt};
      for (int k = 0; k < 7; ++k) Rec_SetU8(s, 44 + k, static_cast<U8>(levels[k]));
      Rand_Seed(seed);
      Guide_RollSchoolComments(s);
      EXPECT_GE(Rec_U8(s, 1033), c.first_lo);
      EXPECT_LE(Rec_U8(s, 1033), c.first_hi);
      EXPECT_GE(Rec_U8(s, 1034), c.second_lo);
      EXPECT_LE(Rec_U8(s, 1034), c.second_hi);
    }
  }
}

TEST(TeamGrades, MadeUpSeasonsStayWithinTheirBounds) {
  for (int entrants : {32, 49}) {
    for (int seed = 1; seed < 60; ++seed) {
      SCOPED_TRACE(entrants * 1000 + seed);
      Team t(14);
      Rec_SetU8(t.data()[3], 224, 25);  // fielding 10 + 25: no errors
      Team_RateStrength(t.school, t.data(), t.director, 0, 0);
      Rand_Seed(seed);
      Guide_GenerateEntrantStats(t.school, t.data(), entrants);
      const int games = Rec_U16(t.school, 84);
      if (entrants == 32) {
        EXPECT_GE(games, 22);
        EXPECT_LE(games, 44);
      } else {
        EXPECT_GE(games, 8);
        EXPECT_LE(games, 16);
      }
      EXPECT_EQ(Rec_U16(t.school, 86) + Rec_U16(t.school, 88), games);
      for (int i = 0; i < 14; ++i) {
        const StatBlock& b = t.data()[i].stats[3];
        const int ab = b.cells[STAT_AT_BATS].count;
        const int hits = b.cells[STAT_HITS].count;
        EXPECT_GE(ab, 0);
        EXPECT_LE(hits, ab);
        EXPECT_LE(b.cells[STAT_GAMES_PLAYED].count, games);
      }
      EXPECT_EQ(t.data()[3].stats[3].cells[STAT_ERRORS].count, 0);
      const StatBlock& ace = t.data()[0].stats[3];
      // Integer division rounds down: 25 games give the ace 15 wins, and 22 games give 13.
      EXPECT_EQ(ace.cells[STAT_WINS].count, games * 6 / 10);
      EXPECT_GE(ace.cells[STAT_EARNED_RUNS].count, ace.cells[STAT_OUTS_PITCHED].count > 0 ? 1 : 0);
      EXPECT_LE(Rec_I32(t.school, 124), 1000);
    }
  }
}

TEST(TeamGrades, GraduatingYearLeavesAndTheRestMoveUp) {
  Team t(0);
  t.school.third_years = 3;
  t.school.second_years = 4;
  t.school.first_years = 2;
  // The block holds third-years first, then second-years and first-years: 3 + 4 + 2 records.
  // Contact marks the player and index the slot. Once the first three leave, slot 0 holds contact
  // 103 with index 0, so the records move up and are numbered anew, and slots 6 to 8 are cleared.
  for (int i = 0; i < 9; ++i) {
    t.data()[i].index = static_cast<U8>(i);
    Rec_SetU8(t.data()[i], 141, static_cast<U8>(100 + i));
  }
  Team_RemoveGraduatingYear(t.school, t.data());
  EXPECT_EQ(t.school.third_years, 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(t.data()[i].index, i);
    EXPECT_EQ(Rec_U8(t.data()[i], 141), 103 + i);
  }
  for (int i = 6; i < 9; ++i) EXPECT_EQ(Rec_U8(t.data()[i], 141), 0);
}

}  // namespace

// ---- The entrant survey over school files ------------------------------------------

namespace survey {

// Sets one field of a packed DateWord.
template <class Field>
void SetDate(Field& date, void (*set)(DateWord&, unsigned), unsigned value) {
  DateWord d = date;
  set(d, value);
  date = d;
}


// Four schools of 16 ordinary players, each below every category's
// threshold, written into a game folder of their own.
class SurveyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/zrn_survey_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s/", root_.c_str());
    GameState& g = Game_State();
    SetDate(g.system.date, &DateWord_SetMonth, 7);
    for (int i = 0; i < TAIKAI_ENTRIES; ++i) {
      g.taikai.prefecture[i] = static_cast<I8>(i % 49);
      g.taikai.school[i] = static_cast<U16>(0xFFFF);  // no school
    }
    for (int i = 0; i < 4; ++i) {
      g.taikai.prefecture[i] = static_cast<I8>(10 + i);
      g.taikai.school[i] = static_cast<U16>(3 + i);
      teams_[i] = std::make_unique<Team>(16);
      Team& t = *teams_[i];
      t.school.prefecture = static_cast<U8>(10 + i);
      t.school.school = static_cast<U8>(3 + i);
      for (int k = 0; k < 16; ++k) {
        PlayerRecord& p = t.data()[k];
        // Lowers the values that Team gave out, so that nobody reaches a threshold (running needs
        // 14 and gets 10) and a single raised field decides the survey.
        for (int off : {141, 144, 228, 234}) Rec_SetU8(p, static_cast<std::size_t>(off), 8);
        Rec_SetU16(p, 152, 8);
        Rec_SetU8(p, 160, 10);
      }
    }
  }
  void TearDown() override {
    GameDirectory[0] = 0;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Kept apart from SetUp so that a test can change its teams before they are written. A failed
  // ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
  // well.
  void WriteAll() {
    for (int i = 0; i < 4; ++i) {
      Team& t = *teams_[i];
      char name[16];
      ASSERT_EQ(Save_MakeSchoolFileName(name, sizeof name, t.school.prefecture, t.school.school), 0);
      ASSERT_EQ(Save_WriteSchoolFileOf(1, DATA_FOLDER_GAME, name, nullptr, t.school, t.director, nullptr, t.data()), 0);
    }
  }

  std::string root_;
  std::unique_ptr<Team> teams_[4];
};

TEST_F(SurveyTest, TheOnlyCategoryReachedGivesTheFeatureWithTheSeedsDraws) {
  Rec_SetU8(teams_[1]->data()[3], 160, 14);  // reaches the running threshold
  Rec_SetU8(teams_[2]->data()[5], 160, 15);  // and beats it
  ASSERT_NO_FATAL_FAILURE(WriteAll());
  // An older survey's entrant in a slot this list leaves empty is not offered.
  Guide_Entrants()[7].school.prefecture = 30;
  Rec_SetU8(Guide_Entrants()[7].team[0], 160, 20);

  Rand_SetSeed(4242);
  ASSERT_EQ(Guide_SurveyEntrants(), 0);
  // The same draws by hand: the category until running (3), then the
  // phrase of the running group and the goal.
  Rand_SetSeed(4242);
  // A category that nobody reaches still costs a draw. The loop uses up the same draws, or the
  // phrase and the goal after it would not match.
  while (Rand_Range(0, 4) != 3) {
  }
  const int phrase = Rand_Range(0, 11) + 36;
  const int goal = Rand_Range(0, 19);
  const SystemRecord& sys = Game_State().system;
  EXPECT_EQ(Rec_U8(sys, 0x5c), 12);
  EXPECT_EQ(Rec_U16(sys, 0x5d), 2);
  EXPECT_EQ(Rec_U8(sys, 0x5f), 5);
  EXPECT_EQ(Rec_I32(sys, 0x64), 3);
  EXPECT_EQ(Rec_I32(sys, 0x68), phrase);
  EXPECT_EQ(Rec_I32(sys, 0x6c), goal);
}

TEST_F(SurveyTest, NoMemberReachingAThresholdLeavesNoFeature) {
  ASSERT_NO_FATAL_FAILURE(WriteAll());
  SystemRecord& sys = Game_State().system;
  // Leftover values show that the 255 comes from the survey and was not there before.
  Rec_SetU8(sys, 0x5c, 12);  // an older feature
  Rec_SetU16(sys, 0x5d, 40);
  EXPECT_EQ(Guide_SurveyEntrants(), -1);
  EXPECT_EQ(Rec_U8(sys, 0x5c), 255);
}

}  // namespace survey
