// An internet match played between two copies of the real program over a
// direct link on 127.0.0.1: the program in this process hosts, a second one
// run headless as a child joins; each starts from the data select screen's
// internet mode on a saved club of its own (the child's school is named
// <b>&" so that its name, which reaches this program from the peer, has to
// be escaped on the result page). Both run at the fastest speed, which draws
// nothing, on a paced clock.
//
// The roads:
//   - the first half-inning and its change of sides with signs given on
//     both sides (each only while its menu item can be clicked), then the
//     other program quits: this one ends the
//     match as a game set at the score it has, settles it, saves its slot
//     and shows the result, and its Return goes to the top menu without the
//     quit question; neither copy goes astray (with ZRN_SOAK=1: the whole
//     nine innings, this side also sending in a pinch hitter, changing its
//     pitcher and moving two fielders, both programs to their result
//     screens, whose pages must be the same; this one closes first and is
//     asked, the other is told the link and the mode ended and saves its
//     own view of the result);
//   - the other program killed in the middle of a pitch of the first
//     half-inning (with ZRN_SOAK=1, past the first half-inning, and again
//     while this one waits in a pitch's synchronisation): the same game
//     set, the settlement and the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/menu_command.h"
#include "app/program_host.h"
#include "app/scene_calls.h"
#include "app/shell/command_enable.h"
#include "app/shell/menu_bar.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "match/flow/internet.h"
#include "match/lockstep.h"
#include "matchui/kekka.h"
#include "matchui/kekka_html.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "matchui/settlement_service.h"
#include "matchui/substitution_window.h"
#include "match/subst/subst.h"
#include "media/path_util.h"
#include "net/context.h"
#include "net/dialogs.h"
#include "net/peer_chat.h"
#include "net/peer_data.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/net_test.h"
#include "platform/paths.h"
#include "platform/win_controls.h"
#include "platform/win_kernel.h"
#include "screens/commands/command_screen.h"
#include "screens/info/starting_order.h"
#include "screens/title/selectdata.h"
#include "tests/app/free_port.h"
#include "tests/app/peer_programs.h"
#include "tests/app/running_program.h"

namespace {

using peer_programs::ActiveBoxWith;
using peer_programs::Boxes;
using peer_programs::BoxLines;
using peer_programs::ChildScript;
using peer_programs::WaitText;

constexpr const char* kOwnSchoolName = "青葉";
constexpr const char* kPeerSchoolName = "<b>&\"";
// Virtual milliseconds per real one, on both sides: as fast as the two
// programs keep up with under the sanitizers.
constexpr int kPace = 16;
// The match speed that draws nothing.
constexpr int kFastest = 3;
// The internet set of a school's result counters.
constexpr std::size_t kGames = 116, kWins = 118, kLosses = 120, kDraws = 122;

bool Soak() { return std::getenv("ZRN_SOAK") != nullptr; }

// Everything the network trace writes (the "乱数がズレました" line among it).
std::string& Trace() {
  static std::string trace;
  return trace;
}
void KeepTrace(const char* text) { Trace() += text; }

int QuitQuestions() {
  int n = 0;
  for (const auto& box : platform::Headless_MessageBoxLog()) n += box.caption == Sj("終了") && box.text.find(Sj("チャットを終了")) != std::string::npos;
  return n;
}

// The line score of a result page: from its table's start to its end.
std::string LineScore(const std::string& page) {
  const std::size_t from = page.find("<TABLE BORDER=\"0\" CELLPADDING=\"0\" BGCOLOR=\"#284830\"");
  if (from == std::string::npos) return "";
  const std::size_t to = page.find("</TABLE>\n", from);
  return to == std::string::npos ? "" : page.substr(from, to - from);
}

// The one "net-" page of a game folder's html folder ("" when there is not
// exactly one).
std::string NetPage(const std::string& root) {
  namespace fs = std::filesystem;
  std::string found;
  int n = 0;
  if (!fs::exists(root + "/html")) return "";
  for (const auto& e : fs::directory_iterator(root + "/html")) {
    if (e.path().filename().string().rfind("net-", 0) != 0) continue;
    ++n;
    found = Slurp(e.path().string());
  }
  return n == 1 ? found : "";
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The internet counters of a school record.
struct Counters {
  int games = 0, wins = 0, losses = 0, draws = 0;
};
Counters CountersOf(const SchoolRecord& s) {
  return {Rec_U16(s, kGames), Rec_U16(s, kWins), Rec_U16(s, kLosses), Rec_U16(s, kDraws)};
}

class InternetMatchRoadTest : public RunningProgramTest {
 protected:
  InternetMatchRoadTest() : RunningProgramTest("zrn_net_match_road_") {}
  void SetUp() override {
    peer_programs::UseLoopbackNetwork();
    Trace().clear();
    Debug_SetOutputSink(&KeepTrace);
    RunningProgramTest::SetUp();
    if (HasFatalFailure()) return;
    child_root_ = folder_.root + "-other";
    // The other program's club first, copied into its folder; then this
    // program's own, left loaded. Both play at the fastest speed.
    ASSERT_NO_FATAL_FAILURE(peer_programs::SaveClub(kPeerSchoolName, kFastest, peer_programs::ClubPlay::kPitchersDuel));
    peer_programs::CopySavedFolders(folder_.root, child_root_);
    // Its result pages go into a folder of its own.
    std::filesystem::create_directories(child_root_ + "/html");
    ASSERT_NO_FATAL_FAILURE(peer_programs::SaveClub(kOwnSchoolName, kFastest, peer_programs::ClubPlay::kPitchersDuel));
    before_ = CountersOf(Game_State().school);
    InternetMatchSlot = 1;
    platform::Headless_SetPace(kPace);
    // This program's busy main loop sees time pass, as a program run
    // headless does.
    platform::Headless_SetIdleAdvance(1);
    platform::Headless_ClearMessageBoxLog();
    ChoosePorts();
  }
  void TearDown() override {
    WriteTraces();
    script_.Stop();
    if (watch_ >= 0) platform::Pump_RemoveHook(watch_);
    if (child_stopped_) ::kill(child_pid(), SIGCONT);
    child_.Kill();
    platform::Headless_SetPace(0);
    platform::Headless_SetIdleAdvance(0);
    RunningProgramTest::TearDown();
    Debug_SetOutputSink(nullptr);
    peer_programs::LeaveLoopbackNetwork(child_root_);
  }
  pid_t child_pid() const { return child_.Pid(); }

  // With ZRN_NET_TRACE_OUT=DIR both programs' traces are written there at
  // the end of the road (own.txt, other.txt), to be read side by side.
  void KeepTracesWhenAsked() {
    if (const char* dir = std::getenv("ZRN_NET_TRACE_OUT")) trace_dir_ = dir;
  }
  void WriteTraces() {
    if (trace_dir_.empty()) return;
    std::ofstream(trace_dir_ + "/own.txt") << Trace();
    std::ofstream(trace_dir_ + "/other.txt") << child_.Log();
  }

  // Two kernel-chosen ports: this program's is the smaller, so it hosts.
  void ChoosePorts() {
    int a = FreePort(), b = FreePort();
    while (b == a) b = FreePort();
    own_port_ = std::min(a, b);
    child_port_ = std::max(a, b);
  }
  // The other program's road up to its match window.
  ChildScript ChildToTheMatch() const {
    ChildScript s;
    s.EnterInternetMode()
        .UserBox("bee", child_port_, true)
        .DirectBox(own_port_)
        .Line("wait-caption チャット <対戦モード(クライアント側) >")
        .AcceptStartingOrder()
        .Line("wait-class ZRN SIAI");
    return s;
  }
  // This program's road: the user and direct boxes (starting the other
  // program once this one listens), the starting order, the mode.
  void StartTheMatch(const std::string& child_script) {
    script_.Add(
        "the user box", [] { return ActiveBoxWith(NET_ID_HANDLE) != nullptr; },
        [this] {
          HWND box = ActiveBoxWith(NET_ID_HANDLE);
          SetDlgItemTextA(box, NET_ID_HANDLE, "aki");
          SetDlgItemInt(box, NET_ID_PORT, static_cast<UINT>(own_port_), FALSE);
          CheckDlgButton(box, NET_ID_DIRECT_CHECK, BST_CHECKED);
          PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
    script_.Add(
        "the direct box", [] { return ActiveBoxWith(NET_ID_PEER_ADDRESS) != nullptr; },
        [this] {
          HWND box = ActiveBoxWith(NET_ID_PEER_ADDRESS);
          SendDlgItemMessageA(box, NET_ID_PEER_ADDRESS, IPM_SETADDRESS, 0, MAKEIPADDRESS(127, 0, 0, 1));
          SetDlgItemInt(box, NET_ID_PORT, static_cast<UINT>(child_port_), FALSE);
          PostMessageA(box, WM_COMMAND, NET_ID_DIRECT_OK, 0);
        });
    script_.Add(
        "this host waits", [] { return WaitText() == Sj("対戦相手の接続を待っています"); },
        [this, child_script] {
          ASSERT_TRUE(child_.Start(child_root_, child_script, {"ZRN_HEADLESS_PACE=" + std::to_string(kPace)}));
        });
    script_.Add("the link is up and the chat window open", [] { return PeerChat_Window() != nullptr; });
    script_.Add(
        "the uniform numbers", [] { return IsWindowVisible(Holder(HOLDER_SEBANGO).client) != FALSE; },
        [] { PostMessageA(Holder(HOLDER_SEBANGO).client, WM_COMMAND, COMMAND_OK, 0); });
    script_.Add(
        "the starting order", [] { return IsWindowVisible(Holder(HOLDER_STARTING_MEMBER).client) != FALSE; },
        [] { PostMessageA(Holder(HOLDER_STARTING_MEMBER).client, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0); });
    script_.Start();
    Program_ScreenHost().StartInternetMode();
    ASSERT_TRUE(RunFor([] { return Match_Current() != nullptr; }, 150))
        << script_.Waiting() << "\nscene " << SceneState << "\n" << child_.Log();
    match_started_ = std::chrono::steady_clock::now();
  }

  // While the match runs: now and then a sign of the menu this side has (a
  // batting sign at bat, a pitching sign in the field), only while it can
  // be clicked; notes the last state of the match seen.
  void WatchTheMatch() {
    platform::PumpHook hook;
    hook.context = this;
    hook.poll = [](void* self, std::uint64_t) { static_cast<InternetMatchRoadTest*>(self)->Watch(); };
    hook.next_deadline = [](void*) { return platform::Headless_NowMs() + 5; };
    watch_ = platform::Pump_AddHook(hook);
  }
  void Watch() {
    MatchContext* m = Match_Current();
    if (m == nullptr) return;
    last_half_ = m->progress.halfInning;
    const int pitches = m->pitchCounter[0] + m->pitchCounter[1];
    if (pitches != pitches_ || m->score.matchOver != 0) last_progress_ = std::chrono::steady_clock::now();
    pitches_ = pitches;
    if (m->matchEndHandled != 0) game_set_seen_ = true;
    if (on_watch_) on_watch_(*m);
    if (on_subst_) on_subst_(*m);
  }
  // One sign now and then, from the signs the menu offers this side.
  void GiveSigns() {
    on_watch_ = [this](MatchContext& m) {
      if (m.score.matchOver != 0 || m.field.tick.openingStage != 0 || pitches_ < last_sign_pitch_ + 3) return;
      if (std::uniform_int_distribution<int>(0, 5)(rng_) != 0) return;
      const int mode = Menu_GetMode();
      int item = 0;
      if (mode == 1) item = CMD_BAT_SIGN_FIRST + 10 * std::uniform_int_distribution<int>(0, 9)(rng_);
      if (mode == 2) item = CMD_PITCH_SIGN_FIRST + 10 * std::uniform_int_distribution<int>(0, 6)(rng_);
      if (item == 0 || !Menu_CommandGivable(MainFrame.frame, item)) return;
      last_sign_pitch_ = pitches_;
      ++signs_;
      PostMessageA(MainFrame.frame, WM_COMMAND, static_cast<WPARAM>(item), 0);
    };
  }

  // This side's substitutions in the whole match, one of each kind, made
  // as its user makes them: the item clicked between pitches, the window the
  // peer's grant opens, a pick, OK, and a click on the match to play on. A
  // pinch hitter at bat from the 3rd inning, a pitcher change in the field
  // from the 4th and a defensive change with a move from the 5th (or in the
  // window that opens by itself after the pinch hitter's half).
  void MakeSubstitutions() {
    on_subst_ = [this](MatchContext& m) { Substitute(m); };
  }
  void Substitute(MatchContext& m) {
    if (m.score.matchOver != 0) return;
    if (SubstitutionWindow* w = Siai_OpenSubstitutionWindow()) {
      StageAndCommit(m, *w);
      return;
    }
    // Play goes on at a click on the match: after the change, or after a
    // request that could not go (the notice says the peer is busy), which
    // leaves the match paused for it. A click that came while the match
    // could not take it is given again.
    if (resume_ || asked_) {
      if (m.pause == 0 && clicked_) {
        resume_ = asked_ = clicked_ = false;
      } else if (m.pause != 0 && MatchOrders.substitution_open == 0) {
        const std::uint64_t now = platform::Headless_NowMs();
        if (MatchWindow != nullptr && now >= last_click_ms_ + 500 && Siai_NetMayCallTime(m)) {
          last_click_ms_ = now;
          clicked_ = true;
          PostMessageA(MatchWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(320, 240));
          PostMessageA(MatchWindow, WM_LBUTTONUP, 0, MAKELPARAM(320, 240));
        }
        return;
      }
    }
    if (MatchOrders.substitution_open != 0 || m.viewMode != 1 || m.flow.ordersLocked != 0 ||
        m.substitutionPhase != 0 || m.field.tick.openingStage != 0 || m.pause != 0)
      return;
    if (pitches_ < last_request_pitch_ + 4) return;
    const int mode = Menu_GetMode();
    int command = 0;
    if (mode == 1 && !made_[0] && m.progress.halfInning >= 4) command = CMD_PINCH_HITTER;
    if (mode == 2 && !made_[1] && m.progress.halfInning >= 6) command = CMD_PITCHER_CHANGE;
    if (mode == 2 && made_[1] && !made_[2] && m.progress.halfInning >= 8) command = CMD_FIELDER_CHANGE;
    if (command == 0 || !Menu_CommandGivable(MainFrame.frame, command)) return;
    last_request_pitch_ = pitches_;
    ++requests_;
    asked_ = true;
    PostMessageA(MainFrame.frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
  }
  // The user's pick in the open window, then OK.
  void StageAndCommit(MatchContext& m, SubstitutionWindow& w) {
    SubstData& d = w.data;
    if (w.notice != nullptr && IsWindow(w.notice)) {
      SendMessageA(w.notice, WM_COMMAND, CMD_CLOSE, 0);
      return;
    }
    bool picked = false;
    int kind = -1;
    if (d.mode == 4) {
      // A move: the first two fielders but the pitcher trade places.
      int rows[2] = {-1, -1};
      int n = 0;
      for (int r = 0; r < kSubstPlaceRows && n < 2; ++r)
        if (Subst_RowHasPlayer(d, r) && SubstRow_Role(d.rows[r]) != 0) rows[n++] = r;
      picked = n == 2 && Subst_ExchangePositions(d, rows[0], rows[1]);
      kind = 2;
    } else if (d.benchCount > 0 && (d.mode == 0 || d.mode == 3)) {
      Subst_SetBenchPicked(d, kSubstFirstBenchRow, true);
      picked = true;
      kind = d.mode == 0 ? 0 : 1;
    }
    std::printf("substitution window mode %d in half-inning %d: %s\n", d.mode, m.progress.halfInning,
                picked ? "changed" : "closed unchanged");
    std::fflush(stdout);
    SendMessageA(Holder(HOLDER_SUBSTITUTION).client, WM_COMMAND, picked ? SUBSTITUTION_CMD_OK : SUBSTITUTION_CMD_CANCEL, 0);
    if (picked && kind >= 0) made_[kind] = true;
    resume_ = true;
  }

  // The result screen of this program, once the match is over.
  bool ResultShown(int seconds) {
    return RunFor([] { return Holder(HOLDER_KEKKA).client != nullptr && SceneState != SCENE_MATCH; }, seconds);
  }
  // What every road checks of this program once its result is shown: the
  // game set, the slot saved with its counters from its own view, the
  // "net-" page (the peer's name escaped, the line score of the screen).
  void ExpectSettledAndSaved() {
    EXPECT_TRUE(game_set_seen_) << "the match did not end with its game-set call";
    const MatchResultRecord shown = LastMatchResult;
    const int own = MatchOrders.setup[MATCH_SETUP_USER_SIDE] != 0 ? 1 : 0;  // this program hosts: 1
    EXPECT_EQ(own, 1);
    const int runs_own = own == 0 ? shown.team[0].runsTotal : shown.team[1].runsTotal;
    const int runs_other = own == 0 ? shown.team[1].runsTotal : shown.team[0].runsTotal;
    const Counters now = CountersOf(Game_State().school);
    EXPECT_EQ(now.games, before_.games + 1) << "games + 1 exactly";
    EXPECT_EQ(now.wins, before_.wins + (runs_own > runs_other));
    EXPECT_EQ(now.losses, before_.losses + (runs_own < runs_other));
    EXPECT_EQ(now.draws, before_.draws + (runs_own == runs_other));
    EXPECT_EQ(Game_State().system.match_speed, kFastest);
    EXPECT_EQ(System_PlayMode(Game_State().system), static_cast<unsigned>(PLAY_MODE_SEASON_DAY));
    // The page as the result screen's button writes it.
    SendMessageA(Holder(HOLDER_KEKKA).client, WM_COMMAND, KEKKA_CMD_HTML, 0);
    page_ = NetPage(folder_.root);
    ASSERT_FALSE(page_.empty()) << "no single net- page in " << folder_.root << "/html";
    EXPECT_EQ(page_, Kekka_BuildHtml(shown)) << "the page is not the box score the screen shows";
    EXPECT_EQ(page_.find("<b>&\""), std::string::npos);
    EXPECT_EQ(Count(page_, "&lt;b&gt;&amp;&quot;"), 5u);
    const std::size_t astray = Trace().find(Sj("乱数がズレました"));
    EXPECT_EQ(astray, std::string::npos)
        << "this program's copy went astray; the trace before it:\n"
        << Trace().substr(astray > 1500 ? astray - 1500 : 0, 1700);
  }
  // The slot as it was saved, read back: the counters must be those the
  // program has now.
  void ExpectSlotHolds(const Counters& want) {
    ASSERT_EQ(Save_LoadGame(1), 0);
    const Counters saved = CountersOf(Game_State().school);
    EXPECT_EQ(saved.games, want.games);
    EXPECT_EQ(saved.wins, want.wins);
    EXPECT_EQ(saved.losses, want.losses);
    EXPECT_EQ(saved.draws, want.draws);
  }
  // This program's Return after the other has gone: no question, the mode
  // over once, the top menu.
  void ReturnToTheTopMenu() {
    PostMessageA(Holder(HOLDER_KEKKA).client, WM_COMMAND, KEKKA_CMD_RETURN, 0);
    ASSERT_TRUE(RunFor([] { return Holder(HOLDER_TOPMENU).frame != nullptr; }, 60)) << "scene " << SceneState;
    RunTurns(50);
    EXPECT_EQ(QuitQuestions(), 0);
    EXPECT_EQ(Boxes("対戦相手との接続が切断されました"), 1);
    EXPECT_EQ(Boxes("インターネットモードは終了しました"), 1);
    EXPECT_EQ(NetCtx.socket_window, nullptr);
    EXPECT_EQ(platform::NetTest_OpenSockets(), 0);
  }
  void ReportPace(const char* what) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - match_started_).count();
    std::printf("%s: %d pitches in %.1f s of wall time (%.1f pitches per second), %d signs given\n", what, pitches_,
                seconds, seconds > 0 ? pitches_ / seconds : 0.0, signs_);
  }

  PumpScript script_;
  ProgramChild child_;
  std::string child_root_;
  std::string trace_dir_;
  int own_port_ = 0;
  int child_port_ = 0;
  int watch_ = -1;
  Counters before_;
  std::string page_;
  int last_half_ = 0;
  int pitches_ = 0;
  int last_sign_pitch_ = -3;
  int signs_ = 0;
  bool game_set_seen_ = false;
  bool child_stopped_ = false;
  std::function<void(MatchContext&)> on_watch_;
  std::function<void(MatchContext&)> on_subst_;
  bool made_[3] = {};  // pinch hitter, pitcher change, defensive change with a move
  bool resume_ = false;
  bool asked_ = false;
  bool clicked_ = false;
  std::uint64_t last_click_ms_ = 0;
  int requests_ = 0;
  int last_request_pitch_ = -4;
  std::mt19937 rng_{20240401};
  std::chrono::steady_clock::time_point match_started_;
  std::chrono::steady_clock::time_point last_progress_ = std::chrono::steady_clock::now();
  // No pitch for two minutes of wall time: the two programs are stuck.
  bool Stalled() const { return std::chrono::steady_clock::now() - last_progress_ > std::chrono::minutes(2); }
};

// The other program's sign clicks in the short form.
constexpr int kShortSignRounds = 20;

// The other program's signs: each of a few batting and pitching signs in
// turn, a few seconds apart; the menu it has takes the one that fits.
void ChildSigns(ChildScript& s, int rounds) {
  static const int kItems[] = {CMD_BAT_SIGN_FIRST + 10, CMD_PITCH_SIGN_FIRST + 20, CMD_BAT_SIGN_FIRST + 60,
                               CMD_PITCH_SIGN_FIRST + 50, CMD_BAT_SIGN_FIRST, CMD_PITCH_SIGN_FIRST};
  for (int r = 0; r < rounds; ++r) {
    s.Line("wait-ms " + std::to_string(2300 + 700 * (r % 5)));
    s.Line("command-enabled " + std::to_string(kItems[r % 6]) + " ZRN FRAME WINDOW");
  }
}

// --- A half-inning, then the other program quits (nine innings, both to
// the end, with ZRN_SOAK=1) ---------------------------------------------------------------------

TEST_F(InternetMatchRoadTest, AMatchBetweenTwoPrograms) {
  const bool whole = Soak();
  const std::string go = child_root_ + "/quit-now";
  ChildScript child = ChildToTheMatch();
  // Signs on both sides.
  ChildSigns(child, whole ? 150 : kShortSignRounds);
  if (!whole) {
    // It quits the program when told (this one has seen the sides change).
    child.Line("wait-file " + go)
        .Line("close ZRN FRAME WINDOW")
        .Line("wait-class ZRN SELECT WINDOW2")
        .Line(title_script::ClickQuestionOk());
  } else {
    // Its result screen: the page written, then, once this program has
    // closed its own and ended the mode, Return.
    child.Line("wait-class ZRN KEKKA WINDOW")
        .Line("wait-ms 1000")
        .Line("command " + std::to_string(KEKKA_CMD_HTML) + " ZRN KEKKA WINDOW")
        .Line("wait-box インターネットモードは終了しました")
        .Line("wait-ms 500")
        .Line("command " + std::to_string(KEKKA_CMD_RETURN) + " ZRN KEKKA WINDOW")
        .Line("wait-class ZRN TOPMENU WINDOW")
        .Line("wait-ms 500")
        .Line("close ZRN FRAME WINDOW")
        .Line("wait-class ZRN SELECT WINDOW2")
        .Line(title_script::ClickQuestionOk());
  }
  ASSERT_NO_FATAL_FAILURE(StartTheMatch(child.Text()));
  GiveSigns();
  if (whole) MakeSubstitutions();
  WatchTheMatch();
  KeepTracesWhenAsked();

  if (!whole) {
    ASSERT_TRUE(RunFor([this] { return last_half_ >= 1 || Match_Current() == nullptr; }, 800))
        << "half-inning " << last_half_ << "\n" << child_.Log();
    ASSERT_NE(Match_Current(), nullptr) << "the match ended before the first change of sides\n" << child_.Log();
    ReportPace("one half-inning");
    std::printf("the other program has tried %zu of its sign clicks\n", Count(child_.Log(), "zrn: script: command"));
    std::ofstream(go) << "quit";
    ASSERT_TRUE(ResultShown(180)) << "scene " << SceneState << "\n" << child_.Log();
    EXPECT_EQ(child_.Wait(60), 0) << child_.Log();
    ASSERT_NO_FATAL_FAILURE(ExpectSettledAndSaved());
    const Counters saved = CountersOf(Game_State().school);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheTopMenu());
    ExpectSlotHolds(saved);
    EXPECT_EQ(BoxLines(child_.Log(), "乱数がズレました"), 0);
    EXPECT_EQ(child_.Log().find(Sj("乱数がズレました")), std::string::npos) << "the other copy went astray";
    return;
  }

  // The whole match.
  ASSERT_TRUE(RunFor([this] { return Stalled() || (Holder(HOLDER_KEKKA).client != nullptr && SceneState != SCENE_MATCH); },
                     3600) &&
              !Stalled())
      << "half-inning " << last_half_ << ", " << pitches_ << " pitches, paused " << (Match_Current() ? Match_Current()->pause : -1)
      << "\n" << child_.Log();
  ReportPace("nine innings");
  EXPECT_GE(last_half_, 16);
  ASSERT_NO_FATAL_FAILURE(ExpectSettledAndSaved());
  const Counters saved = CountersOf(Game_State().school);
  // The other program's page, written once its result screen is up.
  ASSERT_TRUE(RunFor([this] { return !NetPage(child_root_).empty(); }, 120)) << child_.Log();
  const std::string other_page = NetPage(child_root_);
  EXPECT_EQ(LineScore(other_page), LineScore(page_)) << "the two result pages show different line scores";
  EXPECT_EQ(other_page, page_) << "the two copies' box scores differ";
  // This side's changes are in its box score, which the peer's is equal to:
  // the peer showed each of them as that change.
  EXPECT_TRUE(made_[0]) << "no pinch hitter was sent in (" << requests_ << " requests)";
  EXPECT_TRUE(made_[1]) << "no pitcher change was made";
  EXPECT_TRUE(made_[2]) << "no defensive change with a move was made";
  {
    const MatchResultRecord& shown = LastMatchResult;
    int pitchers = 0, pinch = 0, moved = 0;
    std::string marks;
    for (const ResultScoreRow& r : shown.scorecard[1].row)
      marks += " " + std::to_string(r.positions[0]) + "/" + std::to_string(r.positions[1]) + "/" +
               std::to_string(r.positions[2]);
    for (const ResultPitcherLine& p : shown.pitching[1].line) pitchers += p.name[0] != 0;
    for (const ResultScoreRow& r : shown.scorecard[1].row) {
      pinch += r.positions[0] == kHistoryPinchHitter || r.positions[1] == kHistoryPinchHitter;
      moved += r.positions[1] != 0 && r.positions[0] != kHistoryPinchHitter;
    }
    EXPECT_GE(pitchers, 2) << "the pitcher change is not in the box score";
    EXPECT_GE(pinch, 1) << "the pinch hitter is not in the box score:" << marks;
    EXPECT_GE(moved, 1) << "no fielder of this side changed his position in the box score:" << marks;
  }
  // This program closes first: asked, OK ends the mode.
  platform::Headless_QueueMessageBoxAnswer(IDOK);
  PostMessageA(Holder(HOLDER_KEKKA).client, WM_COMMAND, KEKKA_CMD_RETURN, 0);
  ASSERT_TRUE(RunFor([] { return Holder(HOLDER_TOPMENU).frame != nullptr && NetCtx.socket_window == nullptr; }, 60));
  RunTurns(50);
  EXPECT_EQ(QuitQuestions(), 1);
  EXPECT_EQ(Boxes("対戦相手との接続が切断されました"), 0);
  // The other: the link and the mode ended, no question, its top menu.
  EXPECT_EQ(child_.Wait(120), 0) << child_.Log();
  const std::string log = child_.Log();
  EXPECT_EQ(BoxLines(log, "対戦相手との接続が切断されました"), 1) << log;
  EXPECT_EQ(BoxLines(log, "インターネットモードは終了しました"), 1) << log;
  EXPECT_EQ(BoxLines(log, "チャットを終了しますよろしいですか"), 0) << log;
  EXPECT_EQ(log.find(Sj("乱数がズレました")), std::string::npos) << "the other copy went astray";
  ExpectSlotHolds(saved);
  // The other program's slot, read from its folder: its own view of the
  // same result.
  const std::string own_dir = GameDirectory;
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s\\", platform::Path_ToProgram(child_root_).c_str());
  const int loaded = Save_LoadGame(1);
  const Counters other = CountersOf(Game_State().school);
  std::snprintf(GameDirectory, sizeof GameDirectory, "%s", own_dir.c_str());
  ASSERT_EQ(loaded, 0);
  EXPECT_EQ(other.games, before_.games + 1);
  EXPECT_EQ(other.wins, saved.losses - before_.losses);
  EXPECT_EQ(other.losses, saved.wins - before_.wins);
  EXPECT_EQ(other.draws, saved.draws - before_.draws);
}

// --- The other program killed ------------------------------------------------------------------

struct KillCase {
  const char* name;
  bool in_sync_wait;
};

class InternetMatchKillTest : public InternetMatchRoadTest, public ::testing::WithParamInterface<KillCase> {};

// Whether this program waits for the answer of a pitch's synchronisation
// query: both ready signals of the step in, the query out, no answer.
bool InSyncWait(const MatchContext& m) {
  const LockstepState* s = m.lockstep;
  if (s == nullptr) return false;
  const int k = s->match_step;
  return s->own_ready[k] == 1 && s->opponent_ready[k] == 1 && s->sync_answer == -1 && s->drain_mark == -1;
}

TEST_P(InternetMatchKillTest, TheOtherProgramKilledEndsThisMatchAsAGameSet) {
  const bool in_sync = GetParam().in_sync_wait;
  // Two programs in real time: the default run kills mid-pitch; the kill in
  // a synchronisation wait runs with the soaks (ZRN_SOAK=1).
  if (in_sync && !Soak()) GTEST_SKIP() << "the kill in a synchronisation wait runs with ZRN_SOAK=1";
  ASSERT_NO_FATAL_FAILURE(StartTheMatch(ChildToTheMatch().Text()));
  WatchTheMatch();
  // The default run kills within the first half-inning, after a few
  // pitches (the road through a change of sides is the quit road's); the
  // soak past the first half-inning.
  ASSERT_TRUE(RunFor([this] { return (Soak() ? last_half_ >= 1 : pitches_ >= 3) || Match_Current() == nullptr; }, 300))
      << child_.Log();
  ASSERT_NE(Match_Current(), nullptr);
  bool killed = false;
  int stalled_at = -1;
  std::uint64_t stopped_at = 0;
  on_watch_ = [&](MatchContext& m) {
    if (killed || m.score.matchOver != 0) return;
    if (!in_sync) {
      // A pitch on its way: the orders locked and the ball released.
      if (m.viewMode == 1 && m.flow.ordersLocked == 1) {
        child_.Kill();
        killed = true;
      }
      return;
    }
    // In the wait for the answer, the other program is stopped; if the
    // answer does not come within a second (it was not sent yet), this one
    // is stuck in the wait and the other is killed there. An answer that
    // was already on its way lets the pitch go on: the other resumes and
    // the next pitch is tried.
    if (!child_stopped_) {
      if (InSyncWait(m)) {
        ::kill(child_pid(), SIGSTOP);
        child_stopped_ = true;
        stalled_at = m.lockstep->match_step;
        stopped_at = platform::Headless_NowMs();
      }
      return;
    }
    if (!InSyncWait(m) || m.lockstep->match_step != stalled_at) {
      ::kill(child_pid(), SIGCONT);
      child_stopped_ = false;
      return;
    }
    if (platform::Headless_NowMs() - stopped_at >= 1000) {
      ::kill(child_pid(), SIGCONT);
      child_stopped_ = false;
      child_.Kill();
      killed = true;
    }
  };
  ASSERT_TRUE(RunFor([&] { return killed || Match_Current() == nullptr; }, 300)) << child_.Log();
  ASSERT_TRUE(killed) << "the match ended first";
  ASSERT_TRUE(ResultShown(120)) << "scene " << SceneState;
  ASSERT_NO_FATAL_FAILURE(ExpectSettledAndSaved());
  const Counters saved = CountersOf(Game_State().school);
  ASSERT_NO_FATAL_FAILURE(ReturnToTheTopMenu());
  ExpectSlotHolds(saved);
}

INSTANTIATE_TEST_SUITE_P(Moments, InternetMatchKillTest,
                         ::testing::Values(KillCase{"MidPitch", false}, KillCase{"DuringASyncWait", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
