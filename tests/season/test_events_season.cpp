// Events tied to the tournaments: the standout pairing of a won regional
// or invitational match, the tournament data export and its file name, the
// summer national draw talk and the three farewells of the last year.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "data/save_slots.h"
#include "data/school_file.h"
#include "media/path_util.h"
#include "platform/headless.h"
#include "season/events/season_events.h"
#include "season/tournament/tournament.h"
#include "tests/season/event_test_util.h"
#include "tests/season/season_fixture.h"

namespace {

using evttest::EventTest;
using evttest::Scenes;
using seasontest::DrawScript;

// --- Standout players ---------------------------------------------------------------

// A roster of 50 in which the listed players wear numbers: 'P' a pitcher
// candidate, 'F' a fielder candidate, 'p' a pitcher and 'f' a fielder who
// are no candidates; values by index.
struct Roster {
  TeamBlock team{};
  // Indexed like the team, so a value belongs to the player at the same position.
  int values[50] = {};
  SchoolRecord school{};

  // The kinds string fills the team from position 0 and must stay short of position 40, which is
  // reserved for the player without a number.
  Roster(const char* kinds, std::initializer_list<int> vals, int school_number, int prefecture) {
    school.school = static_cast<U8>(school_number);
    school.prefecture = static_cast<U8>(prefecture);
    int i = 0;
    for (const char* k = kinds; *k; ++k, ++i) {
      PlayerRecord& p = team[static_cast<std::size_t>(i)];
      // A number is needed to be considered at all, so each listed player gets his position plus
      // one.
      Player_SetUniformNumber(p, static_cast<unsigned>(i + 1));
      const bool pitcher = *k == 'P' || *k == 'p';
      Player_SetPosition(p, pitcher ? 0u : 5u);
      const bool good = *k == 'P' || *k == 'F';
      if (pitcher) {
        // 10 and 9 lie on either side of the grade limit, so a 'p' misses being a candidate by one
        // point.
        Rec_SetU8(p, 228, good ? 10 : 9);  // control: grade 2 / 3
        Rec_SetU8(p, 234, 2);
      } else {
        Rec_SetU8(p, 141, good ? 15 : 9);
        Rec_SetU16(p, 152, 13);          // one point for every fielder
        Rec_SetU8(p, 160, 2);
      }
    }
    int j = 0;
    for (int v : vals) values[j++] = v;
    // A candidate-worthy player without a number is left out.
    PlayerRecord& unnumbered = team[40];
    Player_SetPosition(unnumbered, 0u);
    Rec_SetU8(unnumbered, 228, 15);
    // The highest value in the roster: if the missing number were ignored, this player would lead
    // the pitchers and the expected order would break.
    values[40] = 999;
  }
};

class StandoutTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    SystemRecord& sys = Game_State().system;
    // 77 is neither -1 nor an index used here, which separates a field left alone from one that
    // was deliberately cleared.
    for (int off : {evt::kBeatenSchool, evt::kBeatenPrefecture, evt::kCandidateRival, evt::kCandidateOwn})
      Rec_SetI32(sys, off, 77);
  }
  // Puts the user's data at index user_side and the opponent's at the other one. The match holds
  // plain pointers into both rosters, so they must outlive it.
  static StandoutMatch Match(const Roster& user, const Roster& other, int user_runs, int other_runs,
                             int user_side = 0, int kind = MATCH_KIND_SPRING_INVITATIONAL) {
    StandoutMatch m;
    m.kind = kind;
    m.user_side = user_side;
    const int u = user_side, o = 1 - user_side;
    m.runs[u] = user_runs;
    m.runs[o] = other_runs;
    m.schools[u] = &user.school;
    m.schools[o] = &other.school;
    m.players[u] = user.team.data();
    m.players[o] = other.team.data();
    m.values[u] = user.values;
    m.values[o] = other.values;
    return m;
  }
  static int Sys(int off) { return Rec_I32(Game_State().system, off); }
};

TEST_F(StandoutTest, CollectsAndSortsTheCandidates) {
  // The pitcher candidates are 0 and 4 with 3 and 9, sorted to 4, 0. The fielders 1, 5 and 6 have
  // 4, 1 and 4, sorted to 4, 4, 1. Players 2 and 3 have the highest listed values but are no
  // candidates.
  const Roster r("PFpfPFF", {3, 4, 50, 50, 9, 1, 4}, 1, 2);
  StandoutList p, f;
  Evt_CollectStandouts(r.team.data(), r.values, &p, &f);
  ASSERT_EQ(p.count, 2);
  EXPECT_EQ(p.player[0], 4);
  EXPECT_EQ(p.player[1], 0);
  ASSERT_EQ(f.count, 3);
  EXPECT_EQ(f.value[0], 4);
  EXPECT_EQ(f.value[1], 4);
  EXPECT_EQ(f.value[2], 1);
  // Places behind the last candidate hold -1 in both arrays, so a reader that goes past the count
  // finds no player 0 by mistake.
  EXPECT_EQ(p.player[2], -1);
  EXPECT_EQ(p.value[2], -1);
}

TEST_F(StandoutTest, PairsAPitcherWithAFielder) {
  struct Case {
    const char* name;
    const char* user_kinds;
    std::initializer_list<int> user_values;
    const char* other_kinds;
    std::initializer_list<int> other_values;
    int beaten, own;  // -1 none (and the school forgotten)
  };
  // The leader of one side is matched with the other role on the opposing side. In the first row
  // the user's pitcher (9 over 5) asks for the beaten fielder 0, and the beaten pitcher (8 over 7)
  // for the user's fielder 1. A pitcher leads only with a higher value, so at 5 against 5 the
  // fielders lead and both pitchers, index 0, are taken.
  const Case cases[] = {
      // The user's pitcher leads: the beaten side's fielder; its pitcher
      // leads: the user's fielder.
      {"both sides lead with pitchers", "PF", {9, 5}, "FP", {7, 8}, 0, 1},
      {"beaten side has only pitchers", "PF", {9, 5}, "PP", {7, 8}, -1, 1},
      {"user has only pitchers, beaten led by a fielder", "PP", {2, 6}, "PF", {4, 9}, 1, 1},
      {"equal values are not higher", "PF", {5, 5}, "PF", {5, 5}, 0, 0},
      {"beaten side without candidates", "PF", {9, 5}, "pf", {9, 9}, -1, -1},
  };
  for (const Case& c : cases) {
    // The user's side is tried at both indexes, since the result must not depend on who bats
    // first.
    for (int side : {0, 1}) {
      SetUp();
      const Roster user(c.user_kinds, c.user_values, 3, 13);
      const Roster other(c.other_kinds, c.other_values, 21, 27);
      Evt_NoteStandoutPlayers(Match(user, other, 5, 2, side));
      const std::string at = std::string(c.name) + (side ? " (batting second)" : " (batting first)");
      EXPECT_EQ(Sys(evt::kCandidateRival), c.beaten) << at;
      EXPECT_EQ(Sys(evt::kCandidateOwn), c.own) << at;
      // The school is kept only with a complete pair. If either player is missing, school and
      // prefecture both become -1, even when the other player's index was stored.
      const bool kept = c.beaten != -1 && c.own != -1;
      EXPECT_EQ(Sys(evt::kBeatenSchool), kept ? 21 : -1) << at;
      EXPECT_EQ(Sys(evt::kBeatenPrefecture), kept ? 27 : -1) << at;
    }
  }
}

TEST_F(StandoutTest, ALostOrDrawnMatchOrAnotherTournamentChangesNothing) {
  const Roster user("PF", {9, 5}, 3, 13);
  const Roster other("FP", {7, 8}, 21, 27);
  Evt_NoteStandoutPlayers(Match(user, other, 2, 5));
  Evt_NoteStandoutPlayers(Match(user, other, 3, 3));
  Evt_NoteStandoutPlayers(Match(user, other, 5, 2, 0, 1));
  for (int off : {evt::kBeatenSchool, evt::kBeatenPrefecture, evt::kCandidateRival, evt::kCandidateOwn})
    EXPECT_EQ(Sys(off), 77);
  // A won autumn regional does write, which shows that the four 77s above come from the rules and
  // not from a call that does nothing.
  Evt_NoteStandoutPlayers(Match(user, other, 5, 2, 1, MATCH_KIND_AUTUMN_REGIONAL));
  EXPECT_EQ(Sys(evt::kBeatenSchool), 21);
}

// --- Tournament data export --------------------------------------------------------

class ExportTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    // mkdtemp writes the final name into this buffer, so it has to be a modifiable array.
    char pattern[] = "/tmp/zrn_events_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The game folder is stored with its closing backslash, as file names are appended to it
    // directly.
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", root_.c_str());
    platform::Headless_Reset();
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 7;
    t.wDay = 28;
    t.wHour = 9;
    t.wMinute = 5;
    // Two seconds before the next minute, so that a small step of the clock is enough to change
    // the file name.
    t.wSecond = 58;
    platform::Headless_SetLocalTimeBase(t);
    std::memcpy(Game_State().school.name, "ABC", 3);
    Game_State().school.first_years = 2;
  }
  void TearDown() override {
    // The folder is global. It is cleared so that later tests do not write into a directory that
    // is about to be removed.
    GameDirectory[0] = 0;
    platform::Headless_Reset();
    // With an error code, remove_all reports a failure without throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    EventTest::TearDown();
  }
  std::string root_;
};

TEST_F(ExportTest, TheQuestionIsAskedOnceWhenOffered) {
  EXPECT_EQ(Evt_AskTournamentExport(0), -1);
  EXPECT_TRUE(Scenes().empty());
  Rec_SetU16(Game_State().system, evt::kExportOffer, 1);
  EXPECT_EQ(Evt_AskTournamentExport(0), 0);
  // Asking uses up the offer, so a second call finds nothing to ask.
  EXPECT_EQ(Rec_U16(Game_State().system, evt::kExportOffer), 0);
  ASSERT_EQ(Scenes().size(), 1u);
  const auto& s = Scenes()[0];
  EXPECT_EQ(s.request.reply_id, 210);
  EXPECT_EQ(s.request.kind, MSGWND_NAVI_MEDIUM);
  EXPECT_EQ(s.request.buttons, MSGWND_BUTTON_OK_CANCEL);
  EXPECT_EQ(s.lines[0].rfind("トーナメントデータを出力しますか？", 0), 0u);
}

TEST_F(ExportTest, FileNamedByTheLocalTimeAndNeverOverwritten) {
  // Month, day, hour and minute are written without leading zeros, and the seconds are left out.
  // Two exports in one minute therefore want the same name.
  EXPECT_STREQ(Evt_SaveTournamentRecord(), "7-28--9-5.tnt");
  ASSERT_EQ(Scenes().size(), 1u);
  EXPECT_EQ(Scenes()[0].request.reply_id, 210);
  EXPECT_EQ(Scenes()[0].lines[0].rfind("トーナメントデータを出力しました。", 0), 0u);
  // The message shows the pattern of the name and not the real one.
  EXPECT_NE(Scenes()[0].lines[0].find("**-**--**-**.tnt"), std::string::npos);

  SchoolRecord back{};
  // Reads the file back and asks for the school record alone; the other outputs are passed as
  // null.
  ASSERT_EQ(Save_ReadSchoolFile(DATA_FOLDER_TNMT, "7-28--9-5.tnt", nullptr, nullptr, &back, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(std::string(back.name, 3), "ABC");

  // A taken name gets -2, then -3. The earlier file stays as it is.
  EXPECT_STREQ(Evt_SaveTournamentRecord(), "7-28--9-5-2.tnt");
  EXPECT_STREQ(Evt_SaveTournamentRecord(), "7-28--9-5-3.tnt");
  // 9:05:58 plus 2000 ms is 9:06:00, a new name, so the numbering starts over without a suffix.
  platform::Headless_AdvanceClock(2000);  // 9:06
  EXPECT_STREQ(Evt_SaveTournamentRecord(), "7-28--9-6.tnt");
}

TEST_F(ExportTest, AFailedWriteShowsNothing) {
  GameDirectory[0] = 0;  // no game folder: no path can be made
  // The empty string is the sign of failure, and no success message may follow it.
  EXPECT_STREQ(Evt_SaveTournamentRecord(), "");
  EXPECT_TRUE(Scenes().empty());
}

// --- The summer national draw talk -----------------------------------------------------

class DrawTalkTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    SystemRecord& sys = Game_State().system;
    sys.prefecture = 13;
    // School 4 of prefecture 13 is how the talk finds the club in the bracket.
    sys.school = 4;
    Game_State().school.manager_count = 1;
    // Each character takes two bytes in the game's encoding, so the two-character name is 4 bytes
    // and the three-character second name 6.
    std::memcpy(Game_State().school_db[27][9].name, "桜丘"_sj, 4);
    std::memcpy(Game_State().school_db[27][9].name2, "サクラ"_sj, 6);
  }
  void TearDown() override {
    // Bracket fills the shared tournament tables, which would otherwise carry over into the next
    // test.
    Save_ResetTournament();
    EventTest::TearDown();
  }
  // The root and two entrants: the user's school and `opponent` (school,
  // prefecture).
  static void Bracket(int opponent_school, int opponent_prefecture) {
    std::vector<BracketNode> nodes(3);
    // Filling with 0xFF makes integer fields -1, so links and entrants that are not set below read
    // as none.
    for (BracketNode& n : nodes) std::memset(&n, 0xFF, sizeof n);
    nodes[0].left = 1;
    nodes[0].right = 2;
    nodes[1].parent = 0;
    nodes[1].school = 4;
    nodes[1].prefecture = 13;
    nodes[2].parent = 0;
    nodes[2].school = opponent_school;
    nodes[2].prefecture = opponent_prefecture;
    const std::size_t size = nodes.size() * sizeof(BracketNode);
    auto& bytes = Save_TournamentTables().nodes;
    // The tables keep the nodes as raw bytes, so the buffer is sized in bytes and the nodes are
    // copied in as a block.
    bytes.resize(size);
    std::memcpy(bytes.data(), nodes.data(), size);
  }
};

TEST_F(DrawTalkTest, TheDirectorNamesTheFirstOpponent) {
  Bracket(9, 27);
  EXPECT_EQ(Evt_NationalDrawTalk(), DrawTalkOutcome::Talking);  // the sequencer waits for the talk
  ASSERT_EQ(Scenes().size(), 1u);
  const auto& s = Scenes()[0];
  ASSERT_EQ(s.lines.size(), 6u);
  EXPECT_EQ(s.lines[0], "監督！抽選の結果出たんですか？");
  EXPECT_EQ(s.lines[1], "ああ、京都の桜丘高校だ。");
  EXPECT_EQ(s.request.reply_id, 450);
  EXPECT_EQ(s.request.x, 0);

  Scenes().clear();
  // With the second name switched on, the same opponent is spoken of by the name2 field.
  System_SetSecondSchoolName(Game_State().system, 1);
  Evt_NationalDrawTalk();
  EXPECT_EQ(Scenes()[0].lines[1], "ああ、京都のサクラ高校だ。");
}

TEST_F(DrawTalkTest, SeededSchoolStartsInTheSecondRound) {
  // An entrant of -1 has no school, which the talk takes as a free first round.
  Bracket(-1, -1);
  EXPECT_EQ(Evt_NationalDrawTalk(), DrawTalkOutcome::Talking);
  ASSERT_EQ(Scenes().size(), 1u);
  ASSERT_EQ(Scenes()[0].lines.size(), 6u);
  EXPECT_EQ(Scenes()[0].lines[1], "ああ、シード権を得たから２回戦からだ。");
}

// Without installed services (no screens) the talk's window cannot open:
// the morning goes on as it does when a window fails.
TEST_F(DrawTalkTest, WithoutServicesTheTalkCannotOpenAndTheMorningGoesOn) {
  Bracket(9, 27);
  // Installing returns the previous services. They are kept and put back below, where the returned
  // null confirms that none were active during the talk.
  SeasonServices* const recording = Season_InstallServices(nullptr);
  EXPECT_EQ(Evt_NationalDrawTalk(), DrawTalkOutcome::Skipped);
  EXPECT_EQ(Season_InstallServices(recording), nullptr);
  EXPECT_TRUE(Scenes().empty());
}

TEST_F(DrawTalkTest, WithoutTheSchoolOrEventsTheMorningGoesOn) {
  Bracket(9, 27);
  // School 5 is not in the bracket, so there is no opponent to talk about.
  Game_State().system.school = 5;
  EXPECT_EQ(Evt_NationalDrawTalk(), DrawTalkOutcome::Skipped);
  // The right school is restored first, so that the second skip can come only from the events
  // being off.
  Game_State().system.school = 4;
  Game_State().system.plugin_events = 0;
  EXPECT_EQ(Evt_NationalDrawTalk(), DrawTalkOutcome::Skipped);
  EXPECT_TRUE(Scenes().empty());
}

// --- The end of the term ------------------------------------------------------------------

TEST_F(EventTest, TermEndByTheLastSummer) {
  // Results 2 and 3 give the same farewell for having reached the nationals, 4 the one for winning
  // them, and 0 the regret at not getting there. The line counts of 12, 10 and 8 tell the three
  // texts apart.
  const struct {
    int result;
    std::size_t lines;
    const char* key;
  } cases[] = {
      {2, 12, "最後に甲子園にも出場できたし、今まで監督として頑張ってきた証明にもなったな。"},
      {3, 12, "最後に甲子園にも出場できたし、今まで監督として頑張ってきた証明にもなったな。"},
      {4, 10, "最後に甲子園で優勝できたし、今まで監督として頑張ってきた証明にもなったな。"},
      {0, 8, "ただ、最後に甲子園に行けなかったのが心残りだな…。"},
  };
  for (const auto& c : cases) {
    SetUp();
    // Byte 963 holds the result of the last summer, and the byte before it belongs to an earlier
    // year.
    Rec_SetU8(Game_State().school, 963, static_cast<U8>(c.result));
    Rec_SetU8(Game_State().school, 962, 4);  // an earlier year does not count
    EXPECT_EQ(Evt_ShowTermEnd(), 0);
    ASSERT_EQ(Scenes().size(), 1u);
    const auto& s = Scenes()[0];
    EXPECT_EQ(s.lines.size(), c.lines) << c.result;
    EXPECT_EQ(s.lines.front(), "これで、私の任期も終了か…。");
    EXPECT_EQ(s.lines.back().rfind("こうして、あなたは１０年の任期を無事に終えることができました。", 0), 0u);
    // The deciding line sits inside the text at a place that differs by version, so it is searched
    // for anywhere; the first and last lines are common to all of them.
    EXPECT_NE(std::find(s.lines.begin(), s.lines.end(), c.key), s.lines.end()) << c.result;
    EXPECT_EQ(s.request.reply_id, 400);
  }
}

}  // namespace
