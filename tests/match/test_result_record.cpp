// The band's tune choice and the match result record: its preset and the
// edge cases of its filling at the end of a match.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "match/flow/flow.h"
#include "match/score/result_record.h"
#include "match_fixture.h"
#include "platform/cp932.h"
#include "recording_services.h"

namespace {

using matchtest::DrawScript;
using matchtest::MatchFixture;

// --- Cheering tunes -----------------------------------------------------------------------

class CheerTest : public MatchFixture {
 protected:
  // The services hold only a pointer to the recorder, which is a member of the fixture and so
  // lives as long as the test that plays into it.
  void SetUp() override { m.services.sound = &sound; }
  matchtest::RecordingSound sound;
};

// Each case forces the draw, requests one tune and reads back its number, its loop flag and the
// bounds of the draw. The parity of the half-inning picks the set: in mode 0 a draw of 3 gives
// tune 21 in half 0 and tune 27 in half 1. Mode 2 takes tune 16 without a draw and does not loop
// it.
TEST_F(CheerTest, TuneByHalfInningModeAndDraw) {
  struct Case {
    int half, mode, forced;
    int music;
    bool loop;
    bool draws;
  };
  // A tune number is not simply 17 plus the draw: on an even half a draw of 0 gives 17 in mode 0,
  // a draw of 1 gives 19 in mode 99, and 18 belongs to mode 1.
  const Case cases[] = {
      {0, 0, 0, 17, true, true},   {0, 0, 3, 21, true, true},   {1, 0, 0, 24, true, true},
      {1, 0, 3, 27, true, true},   {2, 99, 1, 19, true, true},  {3, 99, 2, 26, true, true},
      {4, 1, 0, 18, true, true},   {5, 1, 1, 22, true, true},   {6, 2, 0, 16, false, false},
      {7, 2, 0, 16, false, false},
  };
  for (const Case& c : cases) {
    sound.music.clear();
    // The second case repeats half 0 and mode 0 of the first. With the memory kept it would count
    // as the same request and no tune would be recorded.
    m.cheer = MatchContext::CheerMemory{};
    m.progress.halfInning = static_cast<std::uint8_t>(c.half);
    DrawScript script({c.forced});
    Siai_PlayCheerMusic(m, c.mode);
    ASSERT_EQ(sound.music.size(), 1u) << c.half << " " << c.mode;
    EXPECT_EQ(sound.music[0], std::make_pair(c.music, c.loop)) << c.half << " " << c.mode;
    EXPECT_EQ(script.draws().size(), c.draws ? 1u : 0u);
    if (c.draws) {
      EXPECT_EQ(script.draws()[0], (matchtest::Draw{0, c.mode == 1 ? 1 : 3}));
    }
  }
}

// A request is skipped only when both its mode and its half-inning match the memory. Mode 0 plays,
// its repeat does not, 99 plays because the mode differs, 3 is ignored, and 99 plays again in half
// 5. That makes three tunes and three draws, so a skipped request uses up no random number.
TEST_F(CheerTest, TheSameRequestTwiceKeepsTheTuneAndOtherModesDoNothing) {
  m.progress.halfInning = 4;
  DrawScript script;
  Siai_PlayCheerMusic(m, 0);
  Siai_PlayCheerMusic(m, 0);
  EXPECT_EQ(sound.music.size(), 1u);
  EXPECT_EQ(script.draws().size(), 1u);
  Siai_PlayCheerMusic(m, 99);  // the opening's request after a tune of mode 0
  EXPECT_EQ(sound.music.size(), 2u);
  Siai_PlayCheerMusic(m, 3);
  EXPECT_EQ(sound.music.size(), 2u);
  EXPECT_EQ(m.cheer.mode, 99) << "an unknown mode leaves the memory";
  m.progress.halfInning = 5;
  Siai_PlayCheerMusic(m, 99);
  EXPECT_EQ(sound.music.size(), 3u) << "a new half-inning plays again";
  EXPECT_EQ(script.draws().size(), 3u);
}

// --- The result record --------------------------------------------------------------------

std::string Text(const char* bytes, std::size_t n) { return std::string(bytes, strnlen(bytes, n)); }

// Both sides get the same shape, but each name tells its player and side, so a lookup in the wrong
// place shows in the text. Tests call SetUp again between cases. It rewrites only the fields it
// names, so other values a case changes, such as a pitcher's outs or a batter's home runs, stay
// until the test sets them again.
class ResultRecordTest : public MatchFixture {
 protected:
  void SetUp() override {
    for (int s = 0; s < 2; ++s) {
      m.screen.playerCount[s] = 18;
      for (int e = 0; e < 16; ++e) {
        m.side[s].lineup[e].player = static_cast<std::uint8_t>(e);
        // Entries 0 to 8 bat in their own slot; entries 9 to 15 get 10, which lies outside the
        // nine batting slots.
        m.side[s].lineup[e].order = static_cast<std::uint8_t>(e < 9 ? e : 10);
        m.side[s].lineup[e].record = &teams[s].players[static_cast<std::size_t>(e)];
      }
      for (int o = 0; o < 9; ++o) {
        m.side[s].slotHistory[o][0].player = o;
        // Starting marks are negative: slot 0 gets -1 and slot 8 gets -9.
        m.side[s].slotHistory[o][0].marks[0] = static_cast<std::int8_t>(-(o + 1));
      }
      for (int i = 0; i < TEAM_PLAYERS; ++i) {
        char name[8] = {};
        // Two digits of player index, then the side: player 4 of side 1 is "P041". The buffer is
        // zeroed beforehand because all eight bytes are copied, not just the text.
        std::snprintf(name, sizeof name, "P%02d%d", i, s);
        std::memcpy(Rec_Span(teams[s].players[static_cast<std::size_t>(i)], 7, 8), name, 8);
      }
      m.side[s].pitchers[0].player = 0;
    }
    // Columns 0 and 1 hold the runs of the sides batting first and second, columns 2 and 3 their
    // hits. A run value of 255 marks an inning not reached.
    for (auto& inning : m.score.lineScore) {
      inning[0] = inning[1] = 255;
      inning[2] = inning[3] = 0;
    }
    Kekka_ResetResultRecord(r);
  }
  MatchOutcome Build() { return Kekka_BuildResultRecord(m, r, false); }
  MatchResultRecord r;
};

// In the preset, 255 stands for "no row" and for an empty cell, and a uniform number is the row
// index plus one. The row counts start high and Build cuts them to what was used: the tests below
// get 9 scorecard rows and 1 pitching row.
TEST_F(ResultRecordTest, PresetBeforeAnyMatch) {
  EXPECT_EQ(Text(r.title, sizeof r.title), std::string("全国高校野球選手権(地方大会)"_sj));
  EXPECT_EQ(r.innings, 9);
  EXPECT_EQ(r.lastHalf, 0);
  for (const ResultMark& mark : r.marks) EXPECT_EQ(mark.kind, kResultMarkNone);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(r.scorecard[s].rows, 16);
    EXPECT_EQ(r.batting[s].rows, 16);
    EXPECT_EQ(r.pitching[s].rows, 101);
    EXPECT_EQ(r.pitching[s].winningRow, 255);
    EXPECT_EQ(r.scorecard[s].columns[17], 1);
    EXPECT_EQ(r.scorecard[s].row[15].uniformNumber, 16);
    EXPECT_EQ(r.scorecard[s].row[3].cells[53], (ResultCell{255, 255}));
  }
}

// Half-innings count from 0 with the tops even, so 16 and 17 both belong to the 9th. The last-half
// flag follows the end code, not the half: half 17 gives 1 after a walk-off and 0 after nine full
// innings.
TEST_F(ResultRecordTest, LineScoreInningsAndLastHalf) {
  struct Case {
    const char* what;
    int half;
    std::uint8_t endCode;
    std::uint8_t lastRunsSecond;  // the 9th inning's runs of the side batting second
    int innings, lastHalf, storedSecond;
  };
  const Case cases[] = {
      {"walk-off in the bottom of the 9th", 17, 1, 2, 9, 1, 2},
      {"home side ahead after the top of the 9th", 16, 1, 255, 9, 1, 0},
      {"nine full innings", 17, 0, 0, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    m.progress.halfInning = static_cast<std::uint8_t>(c.half);
    m.score.endCode = c.endCode;
    for (int i = 0; i < 9; ++i) {
      m.score.lineScore[i][0] = 0;
      m.score.lineScore[i][2] = 1;
      m.score.lineScore[i][1] = i < 8 ? 0 : c.lastRunsSecond;
      m.score.lineScore[i][3] = 2;
    }
    Build();
    EXPECT_EQ(r.innings, c.innings) << c.what;
    EXPECT_EQ(r.lastHalf, c.lastHalf) << c.what;
    EXPECT_EQ(r.team[1].runs[8], c.storedSecond) << c.what;
    // Runs of 255 mean the side did not bat, so its hits are stored as 0 even though the line
    // score holds 2 for that inning.
    EXPECT_EQ(r.team[1].hits[8], c.lastRunsSecond == 255 ? 0 : 2) << c.what;
    EXPECT_EQ(r.team[0].runs[9], 255) << c.what << ": an inning never reached";
    EXPECT_EQ(r.team[1].runs[9], 0) << c.what;
  }
}

TEST_F(ResultRecordTest, PitchingLinesAndRowsOfRecord) {
  struct Case {
    std::int32_t outs, pitches;
    int innings, thirds, shown;
  };
  // The thirds value is a code, not a count: the leftover outs plus one, or 0 after whole innings.
  // So 7 outs give 2 innings and code 2, 26 give 8 and code 3, 9 give 3 and code 0. A pitcher
  // without an out gets code 1. Pitches stop at 255, so 300 is stored as 255.
  const Case cases[] = {{0, 12, 0, 1, 12}, {7, 255, 2, 2, 255}, {9, 300, 3, 0, 255}, {26, 40, 8, 3, 40}};
  for (const Case& c : cases) {
    SetUp();
    m.side[0].pitchers[0].outs = c.outs;
    m.side[0].pitchers[0].pitches = c.pitches;
    Build();
    EXPECT_EQ(r.pitching[0].line[0].innings, c.innings) << c.outs;
    EXPECT_EQ(r.pitching[0].line[0].thirds, c.thirds) << c.outs;
    EXPECT_EQ(r.pitching[0].line[0].pitches, c.shown) << c.pitches;
  }
  // A draw: no rows of record, the two marks without names, home-run
  // hitters from mark 2.
  SetUp();
  // Two home runs by one batter take a single mark, which is why mark 3 stays empty.
  m.side[1].batters[4].homeRuns = 2;
  Build();
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(r.pitching[s].winningRow, 255);
    EXPECT_EQ(r.pitching[s].losingRow, 255);
    EXPECT_EQ(r.pitching[s].rows, 1);
  }
  EXPECT_EQ(r.marks[0].kind, kResultMarkWinner);
  EXPECT_EQ(r.marks[0].name[0], 0);
  EXPECT_EQ(r.marks[1].kind, kResultMarkLoser);
  EXPECT_EQ(r.marks[2].kind, kResultMarkHomeRun);
  EXPECT_EQ(Text(r.marks[2].name, 20), "P041");
  EXPECT_EQ(r.marks[3].kind, kResultMarkNone);
  // A win for the side batting second.
  SetUp();
  m.score.runsSecond = 3;
  // The winning and losing pitchers are given as player numbers, while the record wants rows.
  // Player 5 sits in entry 1 of his side's pitchers, so the winning row is 1.
  m.side[1].pitchers[1].player = 5;
  m.winningPitcher = 5;
  m.losingPitcher = 0;
  const MatchOutcome o = Build();
  EXPECT_EQ(r.pitching[1].winningRow, 1);
  EXPECT_EQ(r.pitching[0].losingRow, 0);
  EXPECT_EQ(Text(r.marks[0].name, 20), "P051");
  EXPECT_EQ(Text(r.marks[1].name, 20), "P000");
  EXPECT_EQ(o.result, 0) << "the user bats first and lost";
  EXPECT_EQ(o.opponentRuns, 3);
}

// The playing time is worked out from the tallies: 15 s a pitch, 20 s a batter faced, 90 s a
// half-inning and 120 s a reliever. Half 17 counts as 18 halves because numbering starts at 0.
// Minutes are rounded to the nearest: 10,900 s is 181.67 min and gives 3 h 02, where cutting off
// would give 3 h 01.
TEST_F(ResultRecordTest, TheHeadlineHoldsTheTournamentPlaceAndTheLengthOfWhatWasPlayed) {
  // Each side's pitchers as {pitches, batters faced}; a second entry is a
  // reliever.
  struct Case {
    const char* what;
    std::uint8_t round, gameOfDay;
    int half;
    std::int32_t pitches[2][2];
    std::uint16_t faced[2][2];
    int hours, minutes;
  };
  const Case cases[] = {
      // 15 x 280 + 20 x 76 + 90 x 18 + 120 = 7,460 s: 2 h 04 min.
      {"practice match, nine innings, one reliever", 0, 0, 17, {{140, 0}, {100, 40}}, {{38, 0}, {30, 8}}, 2, 4},
      {"the same match in a tournament's 3rd round", 3, 2, 17, {{140, 0}, {100, 40}}, {{38, 0}, {30, 8}}, 2, 4},
      // 15 x 110 + 20 x 38 + 90 x 10 = 3,310 s: 55 min, under the hour.
      {"called after five innings", 1, 7, 9, {{60, 0}, {50, 0}}, {{20, 0}, {18, 0}}, 0, 55},
      // 15 x 420 + 20 x 110 + 90 x 24 + 120 x 2 = 10,900 s: 3 h 02 min.
      {"twelve innings, a reliever each", 2, 1, 23, {{200, 60}, {90, 70}}, {{50, 14}, {24, 22}}, 3, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    m.setup.round = c.round;
    m.setup.gameOfDay = c.gameOfDay;
    m.progress.halfInning = static_cast<std::uint8_t>(c.half);
    for (int s = 0; s < 2; ++s) {
      for (int e = 0; e < 2; ++e) {
        m.side[s].pitchers[e] = PitcherTally{};
        // An entry that faced nobody keeps its default tally and must not count as a reliever; the
        // 3,310 s case has no 120 s in it.
        if (c.faced[s][e] == 0) continue;
        m.side[s].pitchers[e].player = static_cast<std::int8_t>(e == 0 ? 0 : 10);
        m.side[s].pitchers[e].pitches = c.pitches[s][e];
        m.side[s].pitchers[e].battersFaced = c.faced[s][e];
      }
    }
    DrawScript script;
    Build();
    EXPECT_TRUE(script.draws().empty()) << c.what << ": the record draws nothing from the match's sequence";
    EXPECT_EQ(r.round, c.round) << c.what;
    EXPECT_EQ(r.gameOfDay, c.gameOfDay) << c.what;
    EXPECT_EQ(r.hours, c.hours) << c.what;
    EXPECT_EQ(r.minutes, c.minutes) << c.what;
    EXPECT_EQ(r.attendance, 0) << c.what;
  }
}

TEST_F(ResultRecordTest, NamesPositionsTitleAndLimits) {
  // Players 1 and 2 share a surname, so the first character of the given name is added in
  // brackets. Player 3's name is unique and stays bare.
  std::memcpy(Rec_Span(teams[0].players[1], 7, 8), "山田\0\0\0\0"_sj, 8);
  std::memcpy(Rec_Span(teams[0].players[1], 15, 6), "太郎\0\0"_sj, 6);
  std::memcpy(Rec_Span(teams[0].players[2], 7, 8), "山田\0\0\0\0"_sj, 8);
  std::memcpy(Rec_Span(teams[0].players[2], 15, 6), "次郎\0\0"_sj, 6);
  m.side[0].slotHistory[1][0].marks[0] = -2;  // the starting catcher stayed behind the plate
  m.setup.kind = 4;
  // This makes 32 hitters for the 18 marks left after the winner and the loser.
  for (int s = 0; s < 2; ++s)
    for (int e = 0; e < 16; ++e) m.side[s].batters[e].homeRuns = 1;
  m.side[0].scorebook.columns = 60;
  m.side[0].scorebook.cells[1][53] = {8, 0};
  m.side[0].lineup[12].player = 63;  // an empty entry
  teams[0].players[10].prefecture = 2;  // still on the bench
  Build();
  EXPECT_EQ(Text(r.scorecard[0].row[1].name, 16), std::string("山田(太)"_sj));
  EXPECT_EQ(Text(r.scorecard[0].row[2].name, 16), std::string("山田(次)"_sj));
  EXPECT_EQ(Text(r.scorecard[0].row[3].name, 16), "P030");
  EXPECT_EQ(r.scorecard[0].row[1].positions[0], -2);
  EXPECT_EQ(r.scorecard[0].row[1].positions[1], 0);
  EXPECT_EQ(r.scorecard[0].row[1].positions[2], 0);
  EXPECT_EQ(r.scorecard[0].row[1].cells[53], (ResultCell{8, 0})) << "a row keeps 54 columns";
  EXPECT_EQ(r.scorecard[0].rows, 9);
  // The brackets here are full-width, while those of the preset title are half-width, so the two
  // expected texts are not interchangeable.
  EXPECT_EQ(Text(r.title, 40), std::string("全国高校野球選手権（地方大会）"_sj));
  // Winner, loser and 18 home-run hitters fill the 20 marks; the rest find no room.
  EXPECT_EQ(r.marks[19].kind, kResultMarkHomeRun);
  // With no runs set for either side the result is 1, against 0 for the loss tested above.
  const MatchOutcome o = Build();
  EXPECT_EQ(o.result, 1);
  EXPECT_EQ(o.appeared[0], 1);
  EXPECT_EQ(o.appeared[10], 0) << "a player still on the bench";
  EXPECT_EQ(o.appeared[12], 0) << "an entry without a player";
}

}  // namespace
