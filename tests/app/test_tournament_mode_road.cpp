// The tournament mode played to its champion in the running program on the
// forged world, along the user's own road: top-menu item 3, the first way
// into the mode, the eight forged tournament files picked in the open box
// and marked, OK; then every match of the bracket watched at the fastest
// speed on the virtual clock, each started with the next-day command from
// the tournament table. Each match is played once; its teams are the two
// files' schools with their own players in the panels; its result pages
// hold its box score; after it the table comes back with its result; the
// champion is announced in the message window, and its close returns to
// the top menu with no screen left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "data/person.h"
#include "data/school_file.h"
#include "match/score/result_record.h"
#include "matchui/kekka.h"
#include "matchui/match_window.h"
#include "matchui/settlement_service.h"
#include "platform/headless.h"
#include "platform/win_user.h"
#include "screens/title/topmenu.h"
#include "screens/title/tournamentmode.h"
#include "screens/title/toursel.h"
#include "season/tournament/tournament.h"
#include "tests/app/running_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSchools = 8;
constexpr int kMatches = kSchools - 1;

// One tournament file as the test reads it itself.
struct Entrant {
  std::string path;
  SchoolRecord school{};
  DirectorRecord director{};
  ManagerRecord managers[SCHOOL_MANAGERS]{};
  PlayerRecord players[TEAM_PLAYERS]{};
};

std::string Chars(const char* p, std::size_t n) { return std::string(p, strnlen(p, n)); }
std::string SchoolName(const SchoolRecord& s) { return Chars(s.name, sizeof s.name); }
std::string Family(const PlayerRecord& p) { return Chars(p.family_name, sizeof p.family_name); }

// Types a file name into the open box once it is up.
std::string g_typed;
void CALLBACK TypeName(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  platform::Headless_Text(g_typed);
  platform::Headless_KeyPress(VK_RETURN);
}

class TournamentModeRoadTest : public RunningProgramTest {
 protected:
  TournamentModeRoadTest() : RunningProgramTest("zrn_tmoderoad_") {}

  // The forged tournament files linked into the test folder's "Tnmt".
  void SetUp() override {
    RunningProgramTest::SetUp();
    if (HasFatalFailure()) return;
    const fs::path mine = fs::path(folder_.root) / "Tnmt";
    fs::create_directories(mine);
    for (const auto& e : fs::directory_iterator(fs::path(ZRN_GAME_DIR) / "Tnmt")) {
      if (e.path().extension() != ".tnt") continue;
      fs::create_symlink(e.path(), mine / e.path().filename());
      files_.push_back(e.path().stem().string());
    }
    std::sort(files_.begin(), files_.end());
  }
  // At the fastest speed a match runs a frame on every turn, whatever the
  // clock: its turns move the clock by a millisecond, the others by 50.
  void BeforeTurn() override { platform::Headless_AdvanceClock(Match_Current() ? 1 : 50); }

  static HWND Table() { return Holder(HOLDER_TOURNAMENT).frame; }
  static bool TableUp() { return Table() && IsWindow(Table()) && IsWindowVisible(Table()); }

  // The open box of an empty cell gets the file's name typed once it is up
  // (the timer is set after the pointer's rest, which moves the clock).
  void PickInto(int e, const std::string& name) {
    const POINT at = Toursel_CellAt(e);
    POINT p{at.x + 60, at.y + 10};
    ClientToScreen(Holder(HOLDER_TOURSEL).client, &p);
    platform::Headless_MouseMove(p.x, p.y);
    RunTurns(20);
    g_typed = name;
    SetTimer(MainFrame.frame, 77, 20, TypeName);
    platform::Headless_Click(p.x, p.y);
    RunTurns(40);
  }
  void ClickCell(int e) {
    const POINT at = Toursel_CellAt(e);
    ClickIn(Holder(HOLDER_TOURSEL).client, at.x + 60, at.y + 10);
  }

  // Top-menu item 3, the first way in, the eight files picked and marked,
  // OK: the table of the eight. Call with ASSERT_NO_FATAL_FAILURE.
  void EnterTheTournament() {
    ASSERT_GE(files_.size(), static_cast<std::size_t>(kSchools));
    ASSERT_NE(Topmenu_Frame(), nullptr);
    ClickIn(Holder(HOLDER_TOPMENU).client, 320 + 150, 168 + 40);  // item 3
    ASSERT_TRUE(RunUntil([] { return TournamentmodeFrame != nullptr; }, 200));
    ClickIn(GetDlgItem(TournamentmodeFrame, TOURNAMENTMODE_CLIENT_ID), 13 + 113, 20 + 18);  // the first way
    ASSERT_TRUE(RunUntil([] { return TourselFrame != nullptr; }, 200));
    RunTurns(50);
    if (HWND notice = Toursel_StateOf(Holder(HOLDER_TOURSEL).client)->notice) {
      SendMessageA(notice, WM_COMMAND, CMD_CLOSE, 0);
      RunTurns(20);
    }
    for (int k = 0; k < kSchools; ++k) PickInto(k, files_[static_cast<std::size_t>(k)]);
    const TModeTable& t = Game_State().tmode;
    for (int k = 0; k < kSchools; ++k) {
      ASSERT_EQ(t.states[k], TMODE_LISTED) << k;
      Entrant& e = entrants_[static_cast<std::size_t>(k)];
      e.path = Chars(t.paths[k], TMODE_PATH_BYTES);
      ASSERT_EQ(SchoolFile_ReadQuietly(e.path.c_str(), &e.school, &e.director, e.managers, e.players), 0) << e.path;
    }
    for (int k = 0; k < kSchools; ++k) ClickCell(k);
    ASSERT_EQ(Toursel_MarkedCount(t), kSchools);
    Game_State().system.match_speed = 3;  // the fastest
    ClickIn(Holder(HOLDER_TOURSEL).client, 498 + 32, 427 + 12);  // OK
    ASSERT_TRUE(RunUntil([] { return TableUp(); }, 2000));
    ASSERT_EQ(Tnmt_TeamCount(), kSchools);
  }

  // The entrant whose file a bracket team was read from.
  const Entrant& EntrantOfTeam(const TournamentTeam& team) const {
    return entrants_[static_cast<std::size_t>(team.school)];
  }
  // The entrant in a node of the bracket (an entrant node or a winner).
  const Entrant& EntrantOfNode(int node) const {
    const BracketNode& n = Tnmt_Nodes()[node];
    const int t = Tnmt_FindTeam(Tnmt_TeamCount(), n.school, n.prefecture);
    EXPECT_GE(t, 0);
    return EntrantOfTeam(Tnmt_Teams()[std::max(t, 0)]);
  }

  std::vector<std::string> files_;
  std::vector<Entrant> entrants_ = std::vector<Entrant>(kSchools);
};

// The players the panels show, against the side's file: the pitcher on the
// mound and the batter up are that school's players, with their names in
// the labels and their school years on the plates.
void ExpectPanelsOf(const MatchContext& m, const Entrant& fielding, const Entrant& batting, int match) {
  const int f = Match_FieldingSide(m);
  const int b = Match_BattingSide(m);
  const MatchActor& pitcher = m.actors[kActorPitcher];
  ASSERT_LT(pitcher.playerIndex, TEAM_PLAYERS) << "match " << match;
  const PlayerRecord& p = fielding.players[pitcher.playerIndex];
  EXPECT_FALSE(Family(p).empty()) << "match " << match;
  EXPECT_EQ(Family(m.side[f].players[pitcher.playerIndex]), Family(p)) << "match " << match;
  EXPECT_GT(pitcher.shortNameLength, 0) << "match " << match;
  EXPECT_EQ(pitcher.lineupInfo[1], Player_Year(p)) << "match " << match;
  EXPECT_GT(m.side[f].currentPitcherEntry, 0) << "match " << match;
  const int slot = std::clamp<int>(m.side[b].battingSlot, 0, 8);
  const MatchActor& batter = m.actors[static_cast<std::size_t>(kActorFirstBatter + slot)];
  ASSERT_LT(batter.playerIndex, TEAM_PLAYERS) << "match " << match;
  const PlayerRecord& q = batting.players[batter.playerIndex];
  EXPECT_FALSE(Family(q).empty()) << "match " << match;
  EXPECT_GT(batter.shortNameLength, 0) << "match " << match;
  EXPECT_EQ(batter.lineupInfo[1], Player_Year(q)) << "match " << match;
  // The name labels the panels copy carry ink.
  const MatchArtStore* art = Siai_ArtStore();
  ASSERT_NE(art, nullptr);
  const auto& label = art->labels[0].shortName;
  EXPECT_TRUE(std::any_of(label.begin(), label.end(), [](std::uint8_t v) { return v != 0; })) << "match " << match;
}

// The result record against the match's teams: names from the files,
// every batter's line named and the hits adding up to the line score's,
// the winning and the losing pitcher marked and named.
void ExpectResultOf(const MatchResultRecord& r, const Entrant& first, const Entrant& second, int match) {
  const Entrant* side[2] = {&first, &second};
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(Chars(r.team[t].name, sizeof r.team[t].name), SchoolName(side[t]->school)) << "match " << match;
    const ResultBattingTable& bt = r.batting[t];
    EXPECT_GE(bt.rows, 9) << "match " << match << " side " << t;
    int hits = 0;
    for (int i = 0; i < bt.rows && i < kResultBatterRows; ++i) {
      const std::string name = Chars(bt.line[i].name, sizeof bt.line[i].name);
      EXPECT_FALSE(name.empty()) << "match " << match << " side " << t << " row " << i;
      bool known = false;
      for (const PlayerRecord& p : side[t]->players)
        if (!Family(p).empty() && name.rfind(Family(p), 0) == 0) known = true;
      EXPECT_TRUE(known) << "match " << match << " side " << t << " row " << i;
      hits += bt.line[i].hits;
    }
    EXPECT_EQ(hits, r.team[t].hitsTotal) << "match " << match << " side " << t;
    int inning_hits = 0;
    for (int i = 0; i < r.innings && i < kResultInnings; ++i)
      if (r.team[t].hits[i] != 255) inning_hits += r.team[t].hits[i];
    EXPECT_EQ(inning_hits, r.team[t].hitsTotal) << "match " << match << " side " << t;
    EXPECT_EQ(r.scorecard[t].rows, bt.rows) << "match " << match;
    EXPECT_GE(r.pitching[t].rows, 1) << "match " << match;
    EXPECT_FALSE(Chars(r.pitching[t].line[0].name, kResultNameBytes).empty()) << "match " << match;
  }
  // A drawn match (decided by the lottery) has no pitchers of record.
  if (r.team[0].runsTotal == r.team[1].runsTotal) return;
  const int winner = r.team[0].runsTotal > r.team[1].runsTotal ? 0 : 1;
  const ResultPitchingTable& wp = r.pitching[winner];
  const ResultPitchingTable& lp = r.pitching[1 - winner];
  ASSERT_NE(wp.winningRow, kResultNone) << "match " << match;
  ASSERT_NE(lp.losingRow, kResultNone) << "match " << match;
  EXPECT_EQ(r.marks[0].kind, kResultMarkWinner) << "match " << match;
  EXPECT_EQ(Chars(r.marks[0].name, kResultMarkNameBytes), Chars(wp.line[wp.winningRow].name, kResultNameBytes))
      << "match " << match;
  EXPECT_FALSE(Chars(r.marks[0].name, kResultMarkNameBytes).empty()) << "match " << match;
  EXPECT_EQ(r.marks[1].kind, kResultMarkLoser) << "match " << match;
  EXPECT_EQ(Chars(r.marks[1].name, kResultMarkNameBytes), Chars(lp.line[lp.losingRow].name, kResultNameBytes))
      << "match " << match;
}

TEST_F(TournamentModeRoadTest, EightSchoolsPlayedToTheChampionAndBackToTheTopMenu) {
  // What the top menu's Window list holds before the mode.
  std::multiset<int> listed_before;
  for (const WindowListEntry& e : WindowList)
    if (e.command != -1) listed_before.insert(e.command);

  ASSERT_NO_FATAL_FAILURE(EnterTheTournament());

  std::set<int> played;
  for (int match = 0; match < kMatches; ++match) {
    // The table waits for the next day's command.
    ASSERT_TRUE(RunUntil([] { return SceneState == SCENE_WAIT && TableUp(); }, 2000)) << "match " << match;
    Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
    ASSERT_TRUE(RunUntil([] { return Match_Current() != nullptr; }, 2000)) << "match " << match;
    const int node = Game_State().tournament_info.own_node;
    ASSERT_GE(node, 0);
    EXPECT_TRUE(played.insert(node).second) << "node " << node << " played again";
    const BracketNode n = Tnmt_Nodes()[node];
    EXPECT_EQ(n.result, -1);
    const Entrant& first = EntrantOfNode(n.left);
    const Entrant& second = EntrantOfNode(n.right);
    EXPECT_EQ(SchoolName(MatchTeam_Slot(MATCH_SLOT_A).school), SchoolName(first.school));
    EXPECT_EQ(SchoolName(MatchTeam_Slot(MATCH_SLOT_B).school), SchoolName(second.school));

    // Into the match: the panels show the two files' players.
    ASSERT_TRUE(RunUntil(
        [] {
          const MatchContext* m = Match_Current();
          return m == nullptr || m->progress.halfInning >= 3;
        },
        200000));
    if (const MatchContext* m = Match_Current()) {
      const bool top = m->progress.halfInning % 2 == 0;
      ExpectPanelsOf(*m, top ? second : first, top ? first : second, match);
    }

    // The result screen, or the lottery of a drawn match first.
    ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_KEKKA).client || Holder(HOLDER_HIKIWAKE).client; }, 400000))
        << "match " << match;
    if (Holder(HOLDER_HIKIWAKE).client) {
      ASSERT_TRUE(RunUntil([] { return Holder(HOLDER_KEKKA).client != nullptr; }, 20000)) << "match " << match;
    }
    RunTurns(10);
    const MatchResultRecord r = LastMatchResult;
    ExpectResultOf(r, first, second, match);
    // The headline: the four first-round games, the two semi-finals and the
    // final, each numbered within its round; every match has its length.
    const int rounds[kMatches] = {1, 1, 1, 1, 2, 2, 3};
    const int games[kMatches] = {1, 2, 3, 4, 1, 2, 1};
    EXPECT_EQ(r.round, rounds[match]) << "match " << match;
    EXPECT_EQ(r.gameOfDay, games[match]) << "match " << match;
    EXPECT_GT(r.hours * 60 + r.minutes, 30) << "match " << match;
    KekkaState* ks = Kekka_StateOf(Holder(HOLDER_KEKKA).client);
    ASSERT_NE(ks, nullptr);
    EXPECT_EQ(ks->record, &LastMatchResult);
    ClickIn(Holder(HOLDER_KEKKA).client, 566 + 32, 427 + 12);  // Return

    // The table comes back with the match's result in the bracket.
    ASSERT_TRUE(RunUntil([] { return TableUp() || MsgWndHolder.client != nullptr; }, 4000)) << "match " << match;
    EXPECT_TRUE(TableUp()) << "match " << match;
    const BracketNode& after = Tnmt_Nodes()[node];
    EXPECT_NE(after.result, -1) << "match " << match;
    EXPECT_EQ(after.left_runs, r.team[0].runsTotal) << "match " << match;
    EXPECT_EQ(after.right_runs, r.team[1].runsTotal) << "match " << match;
    if (r.team[0].runsTotal != r.team[1].runsTotal) {
      EXPECT_EQ(after.result, r.team[0].runsTotal > r.team[1].runsTotal ? 0 : 1) << "match " << match;
    }
    EXPECT_EQ(Holder(HOLDER_GAKKOU).frame, nullptr) << "match " << match;
  }
  EXPECT_EQ(played.size(), static_cast<std::size_t>(kMatches));

  // The champion in the message window, in its usual place and look.
  ASSERT_TRUE(RunUntil([] { return MsgWndHolder.client != nullptr; }, 2000));
  RunTurns(20);
  EXPECT_EQ(Match_Current(), nullptr) << "the final was started again";
  const int final_node = Tnmt_FinalNode();
  ASSERT_GE(final_node, 0);
  const std::string champion = SchoolName(EntrantOfNode(final_node).school);
  MsgWndState ms{};
  ASSERT_EQ(MsgWnd_Inspect(MsgWndHolder.client, &ms), 0);
  ASSERT_NE(ms.text, nullptr);
  EXPECT_NE(std::string(ms.text).find(champion), std::string::npos);
  EXPECT_NE(ms.background, 0xFF);
  RECT frame{};
  GetWindowRect(MsgWndHolder.frame, &frame);
  RECT base{};
  GetWindowRect(Scene_BaseWindow(), &base);
  EXPECT_GT(frame.left, base.left);
  EXPECT_GT(frame.top, base.top);

  // The next day's command meanwhile starts no match again: the table
  // waits with the notice.
  Menu_Command(MainFrame.frame, CMD_NEXT_DAY, 0);
  RunTurns(400);
  EXPECT_EQ(Match_Current(), nullptr) << "the final was started again";
  EXPECT_EQ(Holder(HOLDER_SIAI).frame, nullptr);
  EXPECT_TRUE(TableUp());
  ASSERT_NE(MsgWndHolder.client, nullptr);

  // Its close: the top menu, and no screen of the tournament left.
  ClickIn(MsgWndHolder.client, 200, 120);
  ASSERT_TRUE(RunUntil([] { return Topmenu_Frame() != nullptr; }, 4000));
  RunTurns(50);
  EXPECT_EQ(Table(), nullptr);
  EXPECT_EQ(MsgWndHolder.frame, nullptr);
  EXPECT_EQ(Match_Current(), nullptr);
  std::vector<HWND> frames;
  for (HWND w = GetWindow(Scene_BaseWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w)) frames.push_back(w);
  EXPECT_EQ(frames, std::vector<HWND>{Topmenu_Frame()});
  std::multiset<int> listed_after;
  for (const WindowListEntry& e : WindowList)
    if (e.command != -1) listed_after.insert(e.command);
  EXPECT_EQ(listed_after, listed_before);
}

}  // namespace
