#include "tests/app/player_bot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/menu_command.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_table.h"
#include "app/shell/shortcut_bar.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "data/save_slots.h"
#include "match/context.h"
#include "match/flow/field_tick.h"
#include "match/score/result_record.h"
#include "matchui/kekka.h"
#include "matchui/hikiwake.h"
#include "matchui/hikiwake_rules.h"
#include "matchui/match_art.h"
#include "matchui/match_window.h"
#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "platform/win_controls.h"
#include "platform/win_user.h"
#include "screens/commands/command_screen.h"
#include "screens/commands/sebango.h"
#include "screens/ending/ending.h"
#include "screens/info/starting_order.h"
#include "screens/planning/appsiai.h"
#include "screens/planning/rensyu.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "screens/school/gakreport_rules.h"
#include "screens/title/tournamentmode.h"
#include "screens/title/toursel.h"
#include "screens/title/version.h"
#include "season/calendar/calendar.h"
#include "season/events/practice_report.h"
#include "season/tournament/tournament.h"
#include "tests/app/new_game_script.h"

namespace playbot {

KnownFault kKnownFaults[] = {
    // The match stops and nothing on screen moves it on (a screen opened
    // from the menu mid-match, or the fastest speed waiting for a click).
    {"frozen-match", "a match stops and only a click on it (or Escape) moves it on", false},
    // The result screen does not come up after the match's last out.
    {"result-late", "the finished match's window stays over the result screen", false},
    // A box of the program's own internals reaches the player.
    {"internal-box", "a message box whose text is a table or code name, or empty", false},
    // The match panels read records the match set-up did not fill.
    {"empty-panels", "names missing from the match panels", false},
    // The result pages miss the box score's lines.
    {"empty-result", "result pages without the box score's lines", false},
    // The Window menu lists windows that are no longer open.
    {"stale-window", "the Window menu lists a window that is not open", false},
    // The daily report lists the whole squad absent on a day the club practised.
    {"report-absent", "the daily report's absent list disagrees with the day's practice", false},
    // A tournament's match played twice, or the table gone after a match.
    {"bracket", "a bracket match played twice, or the champion not the final's winner", false},
    {"no-table", "the tournament table not shown again after a match", false},
    // The day does not go on (nothing the player can do moves it).
    {"stall", "the game waits and nothing a player can do moves it on", false},
    // A half-inning that never reaches its third out (the tournament mode's
    // matches on empty records: the runs mount and the match never ends).
    {"endless-inning", "a half-inning goes on past 40 batters", false},
    // A screen's own answer (the practice-match application's) shown while
    // a conversation of the day is open takes the message window's holder:
    // the conversation's frame stays on screen unknown to the program, and
    // the next announcement (a tournament's final) shows that frame again
    // instead of its own text, so the tournament is never settled.
    {"lost-conversation", "a conversation's frame left on screen after a screen's answer took its holder", false},
};
const int kKnownFaultCount = static_cast<int>(sizeof kKnownFaults / sizeof kKnownFaults[0]);

namespace {

constexpr std::uint64_t kTurnMs = 10;
// Virtual time within which something must move: a pitch in a running
// match, anything at all otherwise.
constexpr std::uint64_t kPitchBoundMs = 60'000;
constexpr std::uint64_t kStallBoundMs = 180'000;
constexpr std::uint64_t kResultBoundMs = 15'000;

bool Open(const WindowHolder& h) { return h.client && IsWindow(h.client); }
bool OpenFrame(const WindowHolder& h) { return h.frame && IsWindow(h.frame); }
bool MessageOpen() {
  return MsgWndHolder.client && IsWindow(MsgWndHolder.client) && IsWindowVisible(MsgWndHolder.client);
}

std::string MessageText() {
  MsgWndState st{};
  if (!MessageOpen() || MsgWnd_Inspect(MsgWndHolder.client, &st) != 0) return "";
  return cp932::ToUtf8(st.text ? st.text : "");
}

std::string Name(const char* sj, std::size_t n) { return cp932::ToUtf8(std::string(sj, strnlen(sj, n))); }

// The first window of class `name` at any depth under `root`, visible.
HWND FindClass(HWND root, const char* name) {
  for (HWND c = GetWindow(root, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[256] = {};
    if (GetClassNameA(c, cls, sizeof cls) > 0 && std::strcmp(cls, name) == 0 && IsWindowVisible(c)) return c;
    if (HWND d = FindClass(c, name)) return d;
  }
  return nullptr;
}

// A button with control id `id` under `parent` at any depth.
HWND FindControl(HWND parent, int id) {
  if (!parent) return nullptr;
  if (HWND b = GetDlgItem(parent, id)) return b;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (HWND d = FindControl(c, id)) return d;
  }
  return nullptr;
}

// An ASCII word in capitals and digits, as the program's internal notices
// name a table or a routine ("TABLE2 OVER").
bool CodeName(const std::string& s) {
  if (s.empty()) return false;
  bool upper = false;
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
    if (c >= 'A' && c <= 'Z') upper = true;
    if (c >= 'a' && c <= 'z') return false;
  }
  return upper;
}

// The screens a bot may open from the menu and close again, by command.
struct Openable {
  int command;
  ScreenHolderId holder;
};
constexpr Openable kInfoScreens[] = {
    {CMD_KANTOKU_INFO, HOLDER_KANTOKU_INFO},
    {CMD_DATA_WND, HOLDER_DATA_WND},
    {CMD_TEAM_INFO, HOLDER_TEAM_INFO},
    {CMD_MANAGER_INFO, HOLDER_MANAGER_INFO},
    {CMD_SELTAKOU, HOLDER_SELTAKOU},
    {CMD_RECORD1, HOLDER_RECORD1},
    {CMD_RECORD2, HOLDER_RECORD2},
    {CMD_RECORD3, HOLDER_RECORD3},
    {CMD_NEWSPAPER, HOLDER_NEWSPAPER},
    {CMD_KANYU, HOLDER_KANYU},
    {CMD_GUIDE, HOLDER_GUIDE},
    {CMD_GAKREPORT, HOLDER_GAKREPORT},
    {CMD_SCHEDULE, HOLDER_SCHEDULE},
    {CMD_RENSYU, HOLDER_RENSYU},
    {CMD_CONFIG, HOLDER_CONFIG},
    {CMD_SAVE, HOLDER_SELECTDATA},
    {CMD_SIAI_SUBP, HOLDER_SIAI_SUBP},
    {CMD_SIAI_SUBB, HOLDER_SIAI_SUBB},
    {CMD_SIAI_SUBR, HOLDER_SIAI_SUBR},
    {CMD_SHORTCUT_CFG, HOLDER_SHORTCUT_CFG},
};

// Commands the bot never gives: they leave the game.
bool Leaves(int id) { return id == CMD_BACK_TO_TITLE || id == CMD_QUIT_GAME || id == CMD_LOAD || id == CMD_HELP; }

// Holders of screens that come and go with the day or the match on their
// own: the bot does not close them.
bool OwnedByGame(int h) {
  switch (h) {
    case HOLDER_GAKKOU:
    case HOLDER_SIAI:
    case HOLDER_SIAI_SUBB:
    case HOLDER_SIAI_SUBR:
    case HOLDER_SIAI_SUBP:
    case HOLDER_TOURNAMENT:
    case HOLDER_TOPMENU:
    case HOLDER_TOURSEL:
    case HOLDER_MAKING:
    case HOLDER_ENDING:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Soak() {
  const char* v = std::getenv("ZRN_SOAK");
  return v && v[0] == '1';
}

std::vector<std::uint32_t> Seeds(std::uint32_t first, int count) {
  if (const char* s = std::getenv("ZRN_BOT_SEED")) return {static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10))};
  std::vector<std::uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(first + static_cast<std::uint32_t>(i));
  return out;
}

bool PlayerBot::FaultOpen(const char* id) {
  const char* strict = std::getenv("ZRN_BOT_STRICT");
  if (strict && strict[0] == '1') return false;
  for (int i = 0; i < kKnownFaultCount; ++i) {
    if (std::strcmp(kKnownFaults[i].id, id) == 0) return kKnownFaults[i].open;
  }
  return false;
}

void PlayerBot::TearDown() { RunningProgramTest::TearDown(); }

void PlayerBot::BeforeTurn() {
  if (!clock_still_) platform::Headless_AdvanceClock(kTurnMs);
}

void PlayerBot::AfterTurn() {
  static int last = -1;
  static const bool trace = std::getenv("ZRN_BOT_SCENES") != nullptr;
  if (trace && SceneState != last) {
    std::fprintf(stderr, "  scene %d -> %d (screen mode %d, day %x, tnmt rounds %d)\n", last, SceneState, ScreenMode,
                 static_cast<int>(Game_State().system.date & 0x1FFFF), static_cast<int>(Game_State().tournament_info.rounds_left));
    last = SceneState;
  }
  static HWND last_frame = nullptr, last_holder = nullptr, last_client = nullptr;
  if (trace) {
    HWND base = WindowHolderBlock[1].frame;
    HWND f = base ? GetDlgItem(base, MSGWND_FRAME_ID) : nullptr;
    if (f != last_frame || MsgWndHolder.frame != last_holder || MsgWndHolder.client != last_client) {
      std::fprintf(stderr, "  message frame %p (shown %d) holder %p client %p scene %d \"%s\"\n", (void*)f,
                   f ? (int)IsWindowVisible(f) : -1, (void*)MsgWndHolder.frame, (void*)MsgWndHolder.client, SceneState,
                   MessageText().substr(0, 40).c_str());
      last_frame = f;
      last_holder = MsgWndHolder.frame;
      last_client = MsgWndHolder.client;
    }
  }
}

void PlayerBot::Log(const std::string& line) {
  std::string l = "[" + std::to_string(fig_.steps) + " " + Where() + "] " + line;
  if (std::getenv("ZRN_BOT_TRACE")) std::fprintf(stderr, "%s\n", l.c_str());
  log_.push_back(std::move(l));
}

std::string PlayerBot::LogTail(std::size_t lines) const {
  std::string out;
  const std::size_t from = log_.size() > lines ? log_.size() - lines : 0;
  for (std::size_t i = from; i < log_.size(); ++i) out += "  " + log_[i] + "\n";
  return out;
}

std::string PlayerBot::Where() const {
  const DateWord d = Game_State().system.date;
  std::string w = "y" + std::to_string(DateWord_Year(d)) + " " + std::to_string(DateWord_Month(d) + 1) + "/" +
                  std::to_string(DateWord_Day(d) + 1) + " scene " + std::to_string(SceneState) + " t" +
                  std::to_string(platform::Headless_NowMs() / 1000);
  if (const MatchContext* m = Match_Current()) {
    w += " inn " + std::to_string(m->progress.halfInning) + " " + std::to_string(m->score.balls) + "-" +
         std::to_string(m->score.strikes) + " " + std::to_string(m->score.outs) + " out #" + std::to_string(Pitches() % 10'000'000'000LL) +
         " @" + std::to_string(pitch_at_ / 1000);
  }
  return w;
}

std::int64_t PlayerBot::Pitches() const {
  // The count, the outs, the batters due and the half-inning: a pitch
  // changes one of them; the pitches thrown in the half-inning count a
  // foul with two strikes too.
  const MatchContext* m = Match_Current();
  if (!m) return -1;
  const std::int64_t thrown = m->pitchCounter[0] + m->pitchCounter[1];
  return thrown * 10'000'000'000LL + m->score.balls +
         5 * (m->score.strikes +
              4 * (m->score.outs +
                   4 * (m->side[0].battingSlot +
                        10 * (m->side[1].battingSlot + 10 * (m->score.runsFirst + 100 * m->score.runsSecond))))) +
         1000000 * m->progress.halfInning;
}

bool PlayerBot::Fault(const char* id, const std::string& text) {
  if (FaultOpen(id)) {
    if (!fig_.faults.count(id)) {
      std::fprintf(stderr, "player bot: seed %u meets the known fault \"%s\" at step %d: %s\n", seed_, id, fig_.steps,
                   text.c_str());
    }
    fig_.faults.insert(id);
    if (fault_texts_.insert(text).second) Log(std::string("known fault ") + id + ": " + text);
    return false;
  }
  ADD_FAILURE() << "player bot, seed " << seed_ << " (replay: ZRN_BOT_SEED=" << seed_ << "), step " << fig_.steps
                << ", " << Where() << ": " << id << ": " << text << "\nlast steps:\n"
                << LogTail(60);
  stop_ = true;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Inputs

void PlayerBot::Idle(int turns) { RunTurns(turns); }

void PlayerBot::ClickCentre(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The frames of the game area that stand at a point, top first, each with
// its state (for a fault's message).
static std::string FramesAt(POINT pt) {
  std::string out;
  const HWND base = WindowHolderBlock[1].frame;
  if (!base) return out;
  for (HWND f = GetWindow(base, GW_CHILD); f; f = GetWindow(f, GW_HWNDNEXT)) {
    if (!IsWindowVisible(f)) continue;
    RECT r{};
    GetWindowRect(f, &r);
    if (!PtInRect(&r, pt)) continue;
    char caption[128] = "";
    GetWindowTextA(f, caption, sizeof caption);
    char cls[64] = "";
    GetClassNameA(f, cls, sizeof cls);
    out += std::string(out.empty() ? "" : "; ") + cls + " \"" + cp932::ToUtf8(caption) + "\"" +
           (IsWindowEnabled(f) ? "" : " disabled") + (IsIconic(f) ? " minimised" : "");
  }
  return out;
}

// Whether a click at the centre of `w` reaches it (no other window over it).
static bool Reachable(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  const HWND at = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  return at == w || (at && IsChild(w, at));
}

bool PlayerBot::ClickButton(HWND parent, int id) {
  HWND b = FindControl(parent, id);
  if (!b || !IsWindowVisible(b) || !IsWindowEnabled(b)) return false;
  if (!Reachable(b)) {
    // Another window lies over the button: its frame is brought forward
    // first, as a player does.
    HWND frame = b;
    while (frame && GetParent(frame) && GetParent(frame) != WindowHolderBlock[1].frame) frame = GetParent(frame);
    if (frame) BringFrameForward(frame);
    if (!Reachable(b)) {
      RECT br{};
      GetWindowRect(b, &br);
      const HWND at = WindowFromPoint(POINT{(br.left + br.right) / 2, (br.top + br.bottom) / 2});
      char cls[64] = "(none)";
      if (at) GetClassNameA(at, cls, sizeof cls);
      Log("button " + std::to_string(id) + " is covered by \"" + cls + "\" at " +
          std::to_string((br.left + br.right) / 2) + "," + std::to_string((br.top + br.bottom) / 2));
      return false;
    }
  }
  ClickCentre(b);
  return true;
}

// A frame brought to the top: a click on its caption when that shows,
// else its item of the Window menu.
bool PlayerBot::BringFrameForward(HWND frame) {
  if (!frame || !IsWindow(frame)) return false;
  RECT r{};
  GetWindowRect(frame, &r);
  const POINT caption{r.left + 12, r.top + 8};
  const HWND at = WindowFromPoint(caption);
  if (at == frame || (at && IsChild(frame, at))) {
    ClickAt(caption);
    return true;
  }
  // The frame over the caption is minimised by its own button; when yet
  // another frame lies over that button (a match window restored over an
  // information screen), that one goes first, as a player clears a pile
  // from the top.
  auto frame_of = [](HWND w) {
    while (w && GetParent(w) && GetParent(w) != WindowHolderBlock[1].frame) w = GetParent(w);
    return w;
  };
  HWND cover = frame_of(at);
  HWND minimise = nullptr;
  for (int level = 0; cover && cover != frame && level < 4; ++level) {
    minimise = GetDlgItem(cover, CMD_SYS_MINIMIZE);
    if (!minimise || !IsWindowVisible(minimise) || !IsWindowEnabled(minimise) || Reachable(minimise)) break;
    RECT mr{};
    GetWindowRect(minimise, &mr);
    const HWND over = frame_of(WindowFromPoint(POINT{(mr.left + mr.right) / 2, (mr.top + mr.bottom) / 2}));
    if (!over || over == cover) break;
    cover = over;
    minimise = nullptr;
  }
  if (cover == frame) minimise = nullptr;
  if (minimise && IsWindowVisible(minimise) && IsWindowEnabled(minimise) && Reachable(minimise)) {
    char cls[64] = "";
    if (HWND client = GetDlgItem(cover, 3)) GetClassNameA(client, cls, sizeof cls);
    std::string name = cls;
    if (name.empty()) {  // a frame without a screen's client: named by its caption
      char caption_text[128] = "";
      GetWindowTextA(cover, caption_text, sizeof caption_text);
      name = cp932::ToUtf8(caption_text);
    }
    Log("the window over it minimised: " + name);
    ClickCentre(minimise);
    RunTurns(20);
    if (IsWindow(cover) && IsIconic(cover)) NoteMinimised(cover, std::string("the window over it (") + cls + ")");
    return true;
  }
  const ScreenTableEntry* rows = ScreenTable();
  for (int k = 0; k < SCREEN_TABLE_ROWS; ++k) {
    if (rows[k].class_name && FindClass(frame, rows[k].class_name) && Command(rows[k].command)) {
      Log("a covered window brought forward from the Window menu");
      return true;
    }
  }
  return false;
}

bool PlayerBot::BringForward(int h) {
  const WindowHolder& holder = ScreenHolders[h];
  // The button the bot means to click: the first one offered now.
  auto offered = [](HWND c) { return c && IsWindowVisible(c) && IsWindowEnabled(c); };
  HWND b = nullptr;
  for (int id : {CMD_RETURN, CMD_OK, CMD_CLOSE, CMD_CANCEL}) {
    if (!b && holder.client && IsWindow(holder.client) && offered(FindControl(holder.client, id))) {
      b = FindControl(holder.client, id);
    }
  }
  if (!b && holder.frame && offered(GetDlgItem(holder.frame, CMD_SYS_CLOSE)))
    b = GetDlgItem(holder.frame, CMD_SYS_CLOSE);
  if (!b || Reachable(b)) return false;
  // Each try clicks the caption or minimises one window over it; in a match
  // the match frame, its three windows and the version window may all lie
  // over a screen opened before the match started.
  if (++forward_tries_[h] > 6) {
    RECT br{};
    GetWindowRect(b, &br);
    const HWND at = WindowFromPoint(POINT{(br.left + br.right) / 2, (br.top + br.bottom) / 2});
    char cls[64] = "(none)";
    if (at) GetClassNameA(at, cls, sizeof cls);
    // Where the frame stands, to tell a frame out of the game area from
    // one under another window.
    RECT fr{};
    if (holder.frame) GetWindowRect(holder.frame, &fr);
    RECT base{};
    if (WindowHolderBlock[1].frame) GetWindowRect(WindowHolderBlock[1].frame, &base);
    auto rect = [](const RECT& r) {
      return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
             std::to_string(r.bottom);
    };
    Fault("stall", "screen " + std::to_string(h) + "'s button " + std::to_string(GetDlgCtrlID(b)) +
                       " stays covered by \"" + cls + "\" (button " + rect(br) + ", frame " + rect(fr) +
                       (holder.frame && IsIconic(holder.frame) ? " minimised" : "") +
                       (holder.frame && !IsWindowVisible(holder.frame) ? " hidden" : "") + ", game area " +
                       rect(base) + "; frames there: " +
                       FramesAt(POINT{(br.left + br.right) / 2, (br.top + br.bottom) / 2}) + ")");
    return false;
  }
  Log("screen " + std::to_string(h) + " brought forward");
  return BringFrameForward(holder.frame);
}

bool PlayerBot::ClickFrameClose(HWND frame) {
  if (!frame || !IsWindow(frame)) return false;
  HWND b = GetDlgItem(frame, CMD_SYS_CLOSE);
  if (b && IsWindowVisible(b) && IsWindowEnabled(b)) {
    ClickCentre(b);
    return true;
  }
  return false;
}

bool PlayerBot::Command(int id) {
  if (!MainFrame.frame || !Menu_CommandGivable(MainFrame.frame, id)) return false;
  Log("command " + std::to_string(id));
  PostMessageA(MainFrame.frame, WM_COMMAND, static_cast<WPARAM>(id), 0);
  RunTurns(60);
  return true;
}

std::vector<int> PlayerBot::OfferedCommands(bool in_match) const {
  std::vector<int> out;
  int count = 0;
  if (!MenuWindow || MenuWnd_GetPopupCount(MenuWindow, &count) != 0) return out;
  for (int p = 0; p < count; ++p) {
    HMENU popup = nullptr;
    if (MenuWnd_GetPopup(MenuWindow, p, &popup) != 0 || !popup) continue;
    const int n = GetMenuItemCount(popup);
    for (int i = 0; i < n; ++i) {
      const UINT id = GetMenuItemID(popup, i);
      if (id == 0xFFFFFFFFu || id == 0) continue;
      const int c = static_cast<int>(id);
      if (Leaves(c)) continue;
      // In a match the sign menus are the match's own: the bot leaves the
      // signs to the computer and looks at the screens.
      if (in_match && c >= CMD_BAT_SIGN_FIRST && c < CMD_STARTING_MEMBER) continue;
      if (Menu_CommandGivable(MainFrame.frame, c)) out.push_back(c);
    }
  }
  return out;
}

void PlayerBot::ChangeSpeedInSettings(int speed) {
  if (!Command(CMD_CONFIG)) return;
  HWND client = Holder(HOLDER_CONFIG).client;
  if (!client || !IsWindow(client)) {
    Log("the settings did not open");
    return;
  }
  // The run's own speed chosen again, or any speed when the run changes it:
  // a player in a hurry mostly the fastest (70%; 12% speed 2, 10% speed 1,
  // 8% the slowest).
  if (speed < 0 && speed_ >= 0) speed = speed_;
  if (speed < 0) {
    const unsigned roll = rng_() % 100;
    speed = !Hurried() ? static_cast<int>(roll % 4) : roll < 70 ? 3 : roll < 82 ? 2 : roll < 92 ? 1 : 0;
  }
  ClickIn(client, 350 + 56 * speed + 24, 328 + 16);
  Log("settings: speed " + std::to_string(speed));
  if (!ClickButton(client, CMD_OK)) Log("the settings have no OK to click");
  RunTurns(40);
}

// ---------------------------------------------------------------------------------------------
// The roads' starts

void PlayerBot::RunScript(const std::string& steps) {
  static int n = 0;
  const std::string name = folder_.root + "/bot" + std::to_string(++n) + ".txt";
  std::ofstream(name) << steps;
  std::string error;
  ASSERT_TRUE(platform::HeadlessScript_Start(name, &error)) << error;
  const int count = static_cast<int>(std::count(steps.begin(), steps.end(), '\n'));
  const bool ran = RunUntil([&] { return platform::HeadlessScript_StepsDone() >= count; }, 6000);
  platform::HeadlessScript_Stop();
  ASSERT_TRUE(ran) << "the new game's script stopped at step " << platform::HeadlessScript_StepsDone() << " of:\n"
                   << steps;
  RunTurns(60);  // the input the last steps queued is worked off
}

// A new game made as a player makes it: a school of the seed's choosing
// from the top menu through the chain of school creation, the world built,
// on to the first morning's wait.
void PlayerBot::StartSeason() {
  auto run = [this](const std::string& steps) { RunScript(steps); };
  constexpr int kPrefectures[] = {13, 27, 1, 40};
  const int prefecture = kPrefectures[seed_ % 4];
  const int row = static_cast<int>(seed_ / 4 % 3);
  if (!Soak()) {
    // The quick runs play without music, as a player may choose at the
    // title (the synthesizer would take most of their time).
    using namespace title_script;
    const auto click = [](int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; };
    ASSERT_NO_FATAL_FAILURE(RunScript("wait-class ZRN TOPMENU WINDOW\n" + click(ItemX(6), ItemY(6)) +
                                      "wait-class ZRN CONFIG WINDOW\n" + click(kSettingsNoMusicX, kSettingsNoMusicY) +
                                      click(kSettingsOkX, kSettingsOkY)));
  }
  ASSERT_NO_FATAL_FAILURE(RunScript(new_game::ToTheSchoolScreen()));
  ASSERT_NO_FATAL_FAILURE(RunScript(new_game::EventMode()));
  new_game::ChooseSchool(run, prefecture, row);
  new_game::PassMiddleScreens(run);
  new_game::NameTheDirector(run, "やまだ", "たろう");
  ASSERT_NO_FATAL_FAILURE(RunScript(new_game::AskTheLastQuestion()));
  ASSERT_NO_FATAL_FAILURE(RunScript(new_game::ConfirmQuestion()));
  if (HasFatalFailure()) return;
  const bool morning = RunUntil(
      [] { return SceneState == SCENE_WAIT && MenuMode == 0 && Holder(HOLDER_GAKKOU).frame != nullptr; }, 200000);
  ASSERT_TRUE(morning) << "the new game did not reach its first morning; scene " << SceneState;
  GameState& g = Game_State();
  std::memset(g.system.screen_flags, 1, sizeof g.system.screen_flags);  // every explanation seen
  g.system.match_speed = static_cast<std::uint8_t>(speed_ < 0 ? 3 : speed_);
  Log("new game, music mode " + std::to_string(g.system.music_mode) + ": prefecture " + std::to_string(prefecture) +
      ", row " + std::to_string(row) + ", school \"" +
      cp932::ToUtf8(std::string(g.school.name, strnlen(g.school.name, sizeof g.school.name))) + "\"");
  Log("season entered");
  menus_needed_ = true;  // a new club has no practice menus
}

// The practice menus filled as a new club's director fills them: the
// practice menu screen, AUTO, OK.
bool PlayerBot::FillPracticeMenus() {
  menus_needed_ = false;
  if (!Command(CMD_RENSYU) || !Open(Holder(HOLDER_RENSYU))) return false;
  HWND client = Holder(HOLDER_RENSYU).client;
  Log("practice menu: AUTO 1, OK");
  ClickIn(client, RENSYU_AUTO_X + 40, RENSYU_AUTO_Y + 16);
  for (int i = 0; i < 20 && MessageOpen(); ++i) AnswerMessage();
  if (!ClickButton(client, RENSYU_CMD_OK)) SendMessageA(client, WM_COMMAND, RENSYU_CMD_OK, 0);
  RunTurns(40);
  return true;
}

void PlayerBot::StartTournament() {
  namespace fs = std::filesystem;
  const fs::path mine = fs::path(folder_.root) / "Tnmt";
  fs::create_directories(mine);
  for (const auto& e : fs::directory_iterator(fs::path(ZRN_GAME_DIR) / "Tnmt")) {
    if (e.path().extension() == ".tnt") fs::create_symlink(e.path(), mine / e.path().filename());
  }
  Game_State().system.match_speed = static_cast<std::uint8_t>(speed_ < 0 ? 3 : speed_);
  Log("at the title");
}

// ---------------------------------------------------------------------------------------------
// Steps

namespace {
std::vector<std::string> g_tnt_files;
std::string g_typed;
void CALLBACK TypeName(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  platform::Headless_Text(g_typed);
  platform::Headless_KeyPress(VK_RETURN);
}
}  // namespace

bool PlayerBot::AnswerMessage() {
  if (!MessageOpen()) {
    // A conversation the program lost track of is still on screen: a
    // player clicks it on.
    HWND base = WindowHolderBlock[1].frame;
    HWND lost = base ? GetDlgItem(base, MSGWND_FRAME_ID) : nullptr;
    HWND client = lost && lost != MsgWndHolder.frame ? FindClass(lost, MSGWND_CLASS_SELECT) : nullptr;
    if (!client || !IsWindowVisible(lost) || IsIconic(lost)) return false;
    Log("a click on a conversation the program lost");
    RECT r{};
    GetWindowRect(client, &r);
    ClickAt(POINT{r.left + 200, r.top + 120});
    return true;
  }
  MsgWndState st{};
  MsgWnd_Inspect(MsgWndHolder.client, &st);
  const std::string text = cp932::ToUtf8(st.text ? st.text : "");
  if (road_ == Road::Tournament && text.find("優勝") != std::string::npos) CheckBracket(true);
  if (text.find("スケジュールが設定されていません") != std::string::npos) plan_needed_ = true;
  // A message window that another screen covers, caption and all (a
  // screen brought forward from the Window menu while the message waits),
  // is brought up by its own Window-menu item, as a player does.
  if (MsgWndHolder.frame && !Reachable(MsgWndHolder.client)) {
    RECT f{};
    GetWindowRect(MsgWndHolder.frame, &f);
    const HWND at = WindowFromPoint(POINT{f.left + 60, f.top + 10});
    if (at != MsgWndHolder.frame && !IsChild(MsgWndHolder.frame, at) && Command(CMD_MESSAGE_WINDOW)) {
      Log("the covered message window brought up from the Window menu");
      return true;
    }
  }
  const int row = ClickMessageWindow(rng_, button_tries_);
  Log("message \"" + text.substr(0, 90) + "\"" + (row >= 0 ? " choice " + std::to_string(row) : ""));
  return true;
}

// A navigator's question (the tournament record's export after the summer
// national, OK or Cancel) answered by one of its buttons; navigators
// without buttons close by themselves.
bool PlayerBot::AnswerNavigator() {
  HWND navi = NaviWndHolder.client;
  if (!navi || !IsWindow(navi) || !IsWindowVisible(navi)) return false;
  MsgWndState st{};
  if (MsgWnd_Inspect(navi, &st) != 0 || st.buttons == 0 || (st.buttons & MSGWND_BUTTON_LOCKED) != 0) return false;
  const std::string text = cp932::ToUtf8(st.text ? st.text : "");
  std::vector<int> order{CMD_OK, CMD_CANCEL, CMD_RETURN, CMD_CLOSE};
  if (rng_() % 2) std::swap(order[0], order[1]);
  for (int id : order) {
    if (ClickButton(navi, id)) {
      Log("navigator \"" + text.substr(0, 60) + "\": button " + std::to_string(id));
      RunTurns(20);
      return true;
    }
  }
  return false;
}

bool PlayerBot::HandleTitle() {
  if (road_ != Road::Tournament) {
    // The top menu again after the career's ending (the season is entered
    // from a loaded game, past a top menu that stays behind it).
    if (ending_seen_ && OpenFrame(Holder(HOLDER_TOPMENU)) && !OpenFrame(Holder(HOLDER_ENDING))) {
      Log("back at the top menu");
      fig_.finished = true;
      stop_ = true;
      return true;
    }
    return false;
  }
  if (TourselFrame && IsWindow(TourselFrame)) {
    HWND client = Holder(HOLDER_TOURSEL).client;
    TourselState* s = Toursel_StateOf(client);
    if (s && s->notice && IsWindow(s->notice)) {
      Log("the selection's explanation closed");
      SendMessageA(s->notice, WM_COMMAND, CMD_CLOSE, 0);
      RunTurns(20);
      return true;
    }
    const TModeTable& t = Game_State().tmode;
    // Eight schools picked in the open box, one a cell, then marked.
    for (int k = 0; k < 8; ++k) {
      if (t.states[k] == TMODE_LISTED || t.states[k] == TMODE_CHOSEN) continue;
      g_typed = g_tnt_files[static_cast<std::size_t>(k) % g_tnt_files.size()];
      SetTimer(MainFrame.frame, 77, 20, TypeName);
      const POINT at = Toursel_CellAt(k);
      Log("school " + std::to_string(k) + " picked: " + g_typed);
      // The open box runs its own loop: the clock stands still outside it
      // so that the name is typed into the box, not before it opens.
      clock_still_ = true;
      ClickIn(client, at.x + 60, at.y + 10);
      RunTurns(20);
      clock_still_ = false;
      return true;
    }
    for (int k = 0; k < 8; ++k) {
      if (t.states[k] == TMODE_CHOSEN) continue;
      const POINT at = Toursel_CellAt(k);
      Log("school " + std::to_string(k) + " marked");
      ClickIn(client, at.x + 60, at.y + 10);
      return true;
    }
    Log("selection OK");
    ClickIn(client, 498 + 32, 427 + 12);
    RunTurns(100);
    return true;
  }
  if (TournamentmodeFrame && IsWindow(TournamentmodeFrame)) {
    Log("mode selection: the first way in");
    ClickIn(GetDlgItem(TournamentmodeFrame, TOURNAMENTMODE_CLIENT_ID), 13 + 113, 20 + 18);
    return true;
  }
  if (Open(Holder(HOLDER_TOPMENU)) && IsWindowEnabled(Holder(HOLDER_TOPMENU).client)) {
    if (fig_.matches > 0) {
      Log("back at the top menu");
      CheckBracket(true);
      fig_.finished = true;
      stop_ = true;
      return true;
    }
    Log("top menu: item 3");
    ClickIn(Holder(HOLDER_TOPMENU).client, 320 + 150, 168 + 40);
    return true;
  }
  return false;
}

bool PlayerBot::HandleMatchScreens() {
  HWND numbers = Holder(HOLDER_SEBANGO).client;
  if (numbers && IsWindow(numbers) && IsWindowVisible(numbers) && IsWindowEnabled(numbers) &&
      !opened_by_bot_.count(HOLDER_SEBANGO)) {
    // OK is offered once every number is given: a new club's director
    // lets AUTO give them first.
    HWND ok = FindControl(numbers, COMMAND_OK);
    if (ok && !IsWindowEnabled(ok)) {
      Log("uniform numbers: AUTO");
      if (!ClickButton(numbers, SEBANGO_AUTO)) {
        Fault("stall", "the uniform numbers' OK is off and AUTO is not offered");
        return false;
      }
      for (int i = 0; i < 20 && MessageOpen(); ++i) AnswerMessage();
      return true;
    }
    Log("uniform numbers: OK");
    if (!ClickButton(numbers, COMMAND_OK) && !ok) SendMessageA(numbers, WM_COMMAND, COMMAND_OK, 0);
    return true;
  }
  HWND order = Holder(HOLDER_STARTING_MEMBER).client;
  if (order && IsWindow(order) && IsWindowEnabled(order)) {
    Log("starting order: OK");
    if (!ClickButton(order, STARTING_MEMBER_CMD_OK) && !FindControl(order, STARTING_MEMBER_CMD_OK)) {
      SendMessageA(order, WM_COMMAND, STARTING_MEMBER_CMD_OK, 0);
    }
    return true;
  }
  HWND result = Holder(HOLDER_KEKKA).client;
  if (result && IsWindow(result) && IsWindowEnabled(result)) {
    if (!result_checked_) {
      result_checked_ = true;
      CheckResult();
      const int pages = static_cast<int>(rng_() % 8);
      for (int i = 0; i < pages && !stop_; ++i) {
        if (!ClickButton(result, KEKKA_CMD_NEXT)) break;
      }
      Log("result pages browsed: " + std::to_string(pages));
      return true;
    }
    Log("result: Return");
    if (!ClickButton(result, KEKKA_CMD_RETURN)) SendMessageA(result, WM_COMMAND, KEKKA_CMD_RETURN, 0);
    if (road_ == Road::Tournament) {
      // The tournament table comes back with the result drawn (or the
      // champion is announced).
      RunTurns(300);
      if (!OpenFrame(Holder(HOLDER_TOURNAMENT)) && !MessageOpen() && !OpenFrame(Holder(HOLDER_TOPMENU))) {
        Fault("no-table", "after the result's Return the tournament table is not shown");
      }
    }
    return true;
  }
  HWND lottery = Holder(HOLDER_HIKIWAKE).client;
  if (lottery && IsWindow(lottery) && IsWindowEnabled(lottery) && !MessageOpen()) {
    // A face-down card picked as a player picks one (a click on a card
    // already taken does nothing).
    const HikiwakeLottery& lot = Hikiwake_Lottery();
    std::vector<int> down;
    for (int c = 0; c < HIKIWAKE_CARDS; ++c) {
      if (lot.card[c] != HIKIWAKE_CARD_TAKEN) down.push_back(c);
    }
    if (down.empty() || !Hikiwake_UserMayPick(lot)) {
      Idle(50);
      return true;
    }
    const int card = down[rng_() % down.size()];
    const int i = card % HIKIWAKE_ROW;
    const int x = card < HIKIWAKE_ROW ? 112 + 48 * i : 136 + 48 * i;
    const int y = card < HIKIWAKE_ROW ? 196 : 248;
    Log("lottery: card " + std::to_string(card));
    ClickIn(lottery, x, y);
    return true;
  }
  return false;
}

bool PlayerBot::HandleSeasonScreens() {
  HWND report = Holder(HOLDER_GAKREPORT).client;
  if (report && IsWindow(report) && IsWindowEnabled(report)) {
    if (!report_checked_ && !opened_by_bot_.count(HOLDER_GAKREPORT)) {
      report_checked_ = true;
      CheckDailyReport();
    }
    Log("daily report: OK");
    opened_by_bot_.erase(HOLDER_GAKREPORT);
    if (!ClickButton(report, GAKREPORT_CMD_OK)) SendMessageA(report, WM_COMMAND, GAKREPORT_CMD_OK, 0);
    return true;
  }
  for (ScreenHolderId h : {HOLDER_SEASON, HOLDER_GAKEVENT, HOLDER_NEWBUIN, HOLDER_KOUKA, HOLDER_PLAYMOVIE}) {
    HWND client = Holder(h).client;
    if (!client || !IsWindow(client) || !IsWindowVisible(client) || !IsWindowEnabled(client)) continue;
    if (++screen_age_[h] < 3) return false;  // pictures close by their timers too
    screen_age_[h] = 0;
    for (int id : {COMMAND_RETURN, COMMAND_OK}) {
      if (ClickButton(client, id)) {
        Log("picture " + std::to_string(h) + ": button " + std::to_string(id));
        return true;
      }
    }
    Log("picture " + std::to_string(h) + ": a click");
    ClickCentre(client);
    return true;
  }
  HWND ending = Holder(HOLDER_ENDING).client;
  if (ending && IsWindow(ending) && IsWindowEnabled(ending)) {
    ending_seen_ = true;
    EndingState* s = Ending_StateOf(ending);
    if (s && s->rating_page) {
      namespace fs = std::filesystem;
      const fs::path html = fs::path(folder_.root) / "html";
      const auto count = [&html] {
        std::error_code ec;
        int n = 0;
        if (fs::exists(html, ec)) {
          for (const auto& e : fs::directory_iterator(html, ec)) n += e.path().extension() == ".html" ? 1 : 0;
        }
        return n;
      };
      const int before = count();
      Log("ending: HTML");
      ClickButton(ending, ENDING_CMD_HTML);
      if (count() <= before) Fault("ending-html", "the ending's HTML button wrote no career report");
      Log("ending: Close");
      ClickButton(ending, ENDING_CMD_CLOSE);
      fig_.finished = true;
      return true;
    }
    Log("ending: Next");
    if (!ClickButton(ending, ENDING_CMD_NEXT)) Idle(100);
    return true;
  }
  return false;
}

bool PlayerBot::HandleOwnScreens() {
  // Screens the bot opened: a look (a click or two inside), then closed.
  for (auto it = opened_by_bot_.begin(); it != opened_by_bot_.end();) {
    const int h = *it;
    const WindowHolder& holder = ScreenHolders[h];
    if (!OpenFrame(holder)) {
      screen_age_.erase(h);
      forward_tries_.erase(h);
      it = opened_by_bot_.erase(it);
      continue;
    }
    if (IsIconic(holder.frame)) {  // restored first (HandleMinimised)
      ++it;
      continue;
    }
    const int age = ++screen_age_[h];
    if (age <= 1 + static_cast<int>(rng_() % 3)) {
      Idle(50);
      return true;
    }
    // A window another one covers is brought forward first, as a player
    // does: a click on its caption when it shows, else its Window-menu item.
    if (BringForward(h)) return true;
    // Closed the way the screen offers: Return, OK, Close, Cancel, or the
    // frame's close button.
    for (int id : {CMD_RETURN, CMD_OK, CMD_CLOSE, CMD_CANCEL}) {
      if (holder.client && IsWindow(holder.client) && ClickButton(holder.client, id)) {
        Log("screen " + std::to_string(h) + " closed by its button " + std::to_string(id));
        return true;
      }
    }
    if (ClickFrameClose(holder.frame)) {
      Log("screen " + std::to_string(h) + " closed by its frame's close button");
      return true;
    }
    if (age > 12) {
      Log("screen " + std::to_string(h) + " will not close; Escape");
      platform::Headless_KeyPress(VK_ESCAPE);
      RunTurns(30);
      if (age > 20) {
        Fault("stall", "screen " + std::to_string(h) + " opened from the menu cannot be closed");
        it = opened_by_bot_.erase(it);
        continue;
      }
    }
    Idle(30);
    return true;
  }
  return false;
}

bool PlayerBot::MatchStep() {
  MatchContext* m = Match_Current();
  if (!m || SceneState != SCENE_MATCH) return false;
  const unsigned roll = rng_() % 100;
  if (roll < 8) {
    // A look at something mid-match: an information screen, a window of
    // the Window menu, the settings.
    std::vector<int> offered = OfferedCommands(true);
    if (!offered.empty()) {
      const int id = offered[rng_() % offered.size()];
      if (id == CMD_CONFIG) {
        ChangeSpeedInSettings();
        return true;
      }
      if (OpenScreenByCommand(id)) {
        // A window brought forward from the Window menu is closed again
        // when it is not the match's own.
        for (const Openable& o : kInfoScreens) {
          if (o.command == id && OpenFrame(Holder(o.holder)) && !OwnedByGame(o.holder)) opened_by_bot_.insert(o.holder);
        }
        return true;
      }
    }
  }
  if (roll >= 8 && roll < 10 && MinimiseSomething(true)) return true;
  if (roll == 10 && OpenVersion()) return true;
  Idle(200);
  return true;
}

// A menu command given as a player gives it; the frames it opened that the
// game does not own are the bot's to close again.
bool PlayerBot::OpenScreenByCommand(int id) {
  if (id == CMD_VERSION) return OpenVersion();
  std::set<int> before;
  for (int h = 0; h < SCREEN_HOLDER_COUNT; ++h) {
    if (OpenFrame(ScreenHolders[h])) before.insert(h);
  }
  if (!Command(id)) return false;
  ++fig_.screens_opened;
  for (int h = 0; h < SCREEN_HOLDER_COUNT; ++h) {
    if (OpenFrame(ScreenHolders[h]) && !before.count(h) && !OwnedByGame(h)) opened_by_bot_.insert(h);
  }
  return true;
}

// How the menu bar's next-day button looks, for a stall's report.
static std::string NextDayLook() {
  HWND b = MainFrame.frame ? GetDlgItem(MainFrame.frame, MENU_BTN_NEXTDAY) : nullptr;
  if (!b) return "no next-day button";
  return std::string("next-day button: ") + (IsWindowVisible(b) ? "shown" : "hidden") +
         (IsWindowEnabled(b) ? ", enabled" : ", disabled") + ", state " + std::to_string(IconWnd_GetState(b)) +
         (IconWnd_IsDisabled(b) ? ", locked" : "");
}

// A message frame under the base window the holder does not know of.
static std::string MessageFrameLook() {
  HWND base = WindowHolderBlock[1].frame;
  HWND f = base ? GetDlgItem(base, MSGWND_FRAME_ID) : nullptr;
  if (!f || f == MsgWndHolder.frame) return "";
  return std::string("; a message frame the holder does not know: ") + (IsWindowVisible(f) ? "shown" : "hidden") +
         (IsIconic(f) ? ", minimised" : "");
}

// The menu bar's next-day button when a click on it works now.
static HWND NextDayButton() {
  HWND b = MainFrame.frame ? GetDlgItem(MainFrame.frame, MENU_BTN_NEXTDAY) : nullptr;
  if (!b || !IsWindowVisible(b) || !IsWindowEnabled(b) || IconWnd_GetState(b) == 0 || IconWnd_IsDisabled(b)) {
    return nullptr;
  }
  return b;
}

// The coming weeks planned as a director plans them on the schedule
// screen: each plan button gives the chosen day its plan and moves on to
// the next day; mostly practice, now and then indoor work or an
// intra-squad game, a day of rest a week; OK keeps them.
bool PlayerBot::PlanSchedule() {
  plan_needed_ = false;
  if (!Command(CMD_SCHEDULE) || !Open(Holder(HOLDER_SCHEDULE))) return false;
  HWND client = Holder(HOLDER_SCHEDULE).client;
  // Three to six weeks; a player in a hurry plans up to three months.
  const int days = Hurried() ? 28 + static_cast<int>(rng_() % 63) : 21 + static_cast<int>(rng_() % 21);
  for (int d = 0; d < days && !MessageOpen(); ++d) {
    const unsigned roll = rng_() % 100;
    int plan = roll < 30   ? SCHEDULE_CMD_PRACTICE_1
               : roll < 55 ? SCHEDULE_CMD_PRACTICE_2
               : roll < 75 ? SCHEDULE_CMD_PRACTICE_3
               : roll < 85 ? SCHEDULE_CMD_INDOOR
                           : SCHEDULE_CMD_INTRA_SQUAD;
    if (d % 7 == 6) plan = SCHEDULE_CMD_REST;
    if (d % 7 == 5 && rng_() % 2 == 0) {
      ApplyForPracticeMatch(client);
      if (!Open(Holder(HOLDER_SCHEDULE))) break;
      client = Holder(HOLDER_SCHEDULE).client;
      continue;
    }
    if (!ClickButton(client, plan)) break;
  }
  Log("schedule: " + std::to_string(days) + " days planned, OK");
  for (int i = 0; i < 20 && MessageOpen(); ++i) AnswerMessage();
  if (Open(Holder(HOLDER_SCHEDULE)) && !ClickButton(Holder(HOLDER_SCHEDULE).client, SCHEDULE_CMD_OK)) {
    SendMessageA(Holder(HOLDER_SCHEDULE).client, WM_COMMAND, SCHEDULE_CMD_OK, 0);
  }
  RunTurns(40);
  return true;
}

// A practice match applied for from the schedule: the application lists
// the prefecture's schools, a click chooses one, OK asks it, and its
// answer (yes or no) brings the schedule back.
void PlayerBot::ApplyForPracticeMatch(HWND schedule) {
  if (!ClickButton(schedule, SCHEDULE_CMD_PRACTICE_MATCH)) return;
  RunTurns(30);
  HWND client = Holder(HOLDER_APPSIAI).client;
  AppsiaiState* a = client ? Appsiai_StateOf(client) : nullptr;
  if (!a || !a->list) return;
  PvlistState st;
  Pvlist_GetState(a->list, &st);
  const int row = static_cast<int>(rng_() % 4);
  ClickIn(a->list, st.area.left + 40, st.area.top + PVLIST_ROW_HEIGHT * row + 10);
  a = Holder(HOLDER_APPSIAI).client ? Appsiai_StateOf(Holder(HOLDER_APPSIAI).client) : nullptr;
  if (a && a->ok && IsWindowVisible(a->ok)) {
    Log("practice match applied for: row " + std::to_string(row));
    ClickCentre(a->ok);
    RunTurns(30);
    for (int i = 0; i < 20 && MessageOpen(); ++i) AnswerMessage();
    RunTurns(30);
  }
  if (Holder(HOLDER_APPSIAI).client && !ClickButton(Holder(HOLDER_APPSIAI).client, APPSIAI_CMD_CANCEL)) {
    SendMessageA(Holder(HOLDER_APPSIAI).client, WM_COMMAND, APPSIAI_CMD_CANCEL, 0);
  }
  RunTurns(30);
}

// The schedule opened and its advance button clicked when it is on (the
// days planned run by themselves up to the next one that needs the
// director); when it is off today the schedule is closed by Cancel and the
// bot goes day by day until the next day.
bool PlayerBot::AdvanceDays() {
  const int today = static_cast<int>(Game_State().system.date & 0x1FFFF);
  if (advance_refused_on_ == today || !Command(CMD_SCHEDULE) || !Open(Holder(HOLDER_SCHEDULE))) return false;
  HWND client = Holder(HOLDER_SCHEDULE).client;
  if (ClickButton(client, SCHEDULE_CMD_ADVANCE)) {
    RunTurns(20);
    if (AdvanceModeFlag == 1) {
      Log("schedule: advance");
      advancing_ = true;
      return true;
    }
  }
  const ScheduleState* st = Schedule_StateOf(client);
  Log("schedule: the advance is off (" + std::to_string(st ? static_cast<int>(st->advance_block) : -1) + "), Cancel");
  advance_refused_on_ = today;
  if (Open(Holder(HOLDER_SCHEDULE)) && !ClickButton(Holder(HOLDER_SCHEDULE).client, SCHEDULE_CMD_CANCEL)) {
    SendMessageA(Holder(HOLDER_SCHEDULE).client, WM_COMMAND, SCHEDULE_CMD_CANCEL, 0);
  }
  RunTurns(40);
  return true;
}

bool PlayerBot::HandleAdvance() {
  if (!advancing_) return false;
  if (!Open(Holder(HOLDER_SCHEDULE))) {
    Log("the schedule closed while advancing");
    advancing_ = false;
    return false;
  }
  if (AdvanceModeFlag == 1) {
    Idle(50);
    return true;
  }
  advancing_ = false;
  Log("schedule: the days stopped, OK");
  if (!ClickButton(Holder(HOLDER_SCHEDULE).client, SCHEDULE_CMD_OK)) {
    SendMessageA(Holder(HOLDER_SCHEDULE).client, WM_COMMAND, SCHEDULE_CMD_OK, 0);
  }
  RunTurns(40);
  return true;
}

// The day's practice on the school map hurried on: a first click brings
// the scene to its end, a second one past it.
bool PlayerBot::HurryPractice() {
  if (!Hurried() || SceneState != SCENE_PRACTICE_ANIMATION || MessageOpen()) return false;
  HWND map = Gakkou_Window();
  if (!map || !IsWindow(map) || !IsWindowVisible(map) || !IsWindowEnabled(map) || !Reachable(map)) return false;
  if (rng_() % 100 >= 80) return false;
  Log("practice: a click on the map");
  ++fig_.hurried;
  ClickCentre(map);
  return true;
}

bool PlayerBot::SeasonStep() {
  if (SceneState != SCENE_WAIT || MenuMode != 0) return false;
  if (plan_needed_ && road_ != Road::Tournament && PlanSchedule()) return true;
  if (menus_needed_ && road_ != Road::Tournament && FillPracticeMenus()) return true;
  if (want_fastest_) {
    want_fastest_ = false;
    ChangeSpeedInSettings(3);
    return true;
  }
  HWND next = NextDayButton();
  const unsigned roll = rng_() % 100;
  if (roll < 12 || !next) {
    std::vector<int> offered = OfferedCommands(false);
    // Screens that belong to the day's commands are the scripted
    // director's; the bot looks at information, plans and settings.
    offered.erase(
        std::remove_if(offered.begin(), offered.end(), [](int id) { return id >= CMD_CAPTAIN && id <= CMD_WALK; }),
        offered.end());
    if (!offered.empty() && (roll < 12 || rng_() % 3 == 0)) {
      const int id = offered[rng_() % offered.size()];
      if (id == CMD_CONFIG && rng_() % 2) {
        ChangeSpeedInSettings();
        return true;
      }
      if (OpenScreenByCommand(id)) return true;
    }
  }
  if (roll >= 12 && roll < 15 && road_ != Road::Tournament) {
    CheckSaveLoad();
    return true;
  }
  if (roll >= 15 && roll < 17 && MinimiseSomething(false)) return true;
  if (roll == 17 && OpenVersion()) return true;
  // A player in a hurry lets most days run in the schedule's advance mode.
  if (next && Hurried() && roll >= 25 && AdvanceDays()) return true;
  if (next) {
    Log("next day");
    report_checked_ = false;
    ClickCentre(next);
    RunTurns(40);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The version window and minimised frames

// Any window of class `name` under `root`, shown or hidden.
static HWND FindClassAny(HWND root, const char* name) {
  for (HWND c = root ? GetWindow(root, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[256] = {};
    if (GetClassNameA(c, cls, sizeof cls) > 0 && std::strcmp(cls, name) == 0) return c;
    if (HWND d = FindClassAny(c, name)) return d;
  }
  return nullptr;
}

bool PlayerBot::OpenVersion() {
  if (version_ && IsWindow(version_)) return false;
  if (!Command(CMD_VERSION)) return false;
  ++fig_.screens_opened;
  if (!VersionHandles || !IsWindow(VersionHandles) || !IsWindowVisible(VersionHandles)) {
    Fault("version", "the version command opened no window");
    return true;
  }
  version_ = VersionHandles;
  version_age_ = 0;
  Log("version window opened");
  return true;
}

// The version window stands for a few steps while the game goes on, then
// its OK closes it.
bool PlayerBot::HandleVersion() {
  if (!version_) return false;
  if (!IsWindow(version_)) {
    Log("the version window is gone");
    version_ = nullptr;
    version_check_ = true;
    return false;
  }
  if (IsIconic(version_)) return false;  // restored first (HandleMinimised)
  const int age = ++version_age_;
  if (age <= 1 + static_cast<int>(rng_() % 4)) return false;
  HWND client = GetDlgItem(version_, VERSION_CLIENT_ID);
  if (client && ClickButton(client, CMD_OK)) {
    RunTurns(20);
    Log("version window: OK");
    if (IsWindow(version_)) {
      Fault("version", "the version window's OK did not close it");
      return true;
    }
    ++fig_.versions;
    version_ = nullptr;
    version_check_ = true;
    return true;
  }
  if (age > 16) {
    Fault("stall", "the version window's OK cannot be clicked");
    version_ = nullptr;
    return false;
  }
  Log("the version window's OK is covered");
  BringFrameForward(version_);
  return true;
}

// A closed version window leaves nothing behind: no window of its class,
// no frame the program still counts as open.
void PlayerBot::CheckVersionClosed() {
  if (!version_check_) return;
  version_check_ = false;
  const HWND left = FindClassAny(MainFrame.frame, "ZRN VERSION WINDOW");
  if (left || (VersionHandles && IsWindow(VersionHandles))) {
    Fault("stale-window", "the version window was closed and a window of it stays behind");
  }
}

bool PlayerBot::MinimiseSomething(bool in_match) {
  std::vector<std::pair<HWND, std::string>> frames;
  auto add = [&frames](HWND f, const std::string& what) {
    if (!f || !IsWindow(f) || !IsWindowVisible(f) || !IsWindowEnabled(f) || IsIconic(f)) return;
    HWND b = GetDlgItem(f, CMD_SYS_MINIMIZE);
    if (!b || !IsWindowVisible(b) || !IsWindowEnabled(b)) return;
    frames.emplace_back(f, what);
  };
  if (in_match) {
    add(Holder(HOLDER_SIAI).frame, "the match");
    add(Holder(HOLDER_SIAI_SUBP).frame, "the pitcher's window");
    add(Holder(HOLDER_SIAI_SUBB).frame, "the batter's window");
    add(Holder(HOLDER_SIAI_SUBR).frame, "the runners' window");
  } else {
    add(Holder(HOLDER_GAKKOU).frame, "the school map");
    add(Holder(HOLDER_TOURNAMENT).frame, "the tournament table");
  }
  for (int h : opened_by_bot_) add(ScreenHolders[h].frame, "screen " + std::to_string(h));
  if (version_) add(version_, "the version window");
  if (rng_() % 6 == 0) add(MainFrame.frame, "the main frame");
  if (frames.empty()) return false;
  const auto [frame, what] = frames[rng_() % frames.size()];
  Log("minimise " + what);
  if (!ClickButton(frame, CMD_SYS_MINIMIZE)) {
    Log("its minimise button cannot be clicked");
    return true;
  }
  RunTurns(20);
  if (!IsWindow(frame)) {
    Log(what + " closed when minimised");
    return true;
  }
  if (!IsIconic(frame)) {
    Fault("minimise", what + "'s minimise button did not minimise it");
    return true;
  }
  NoteMinimised(frame, what);
  return true;
}

// A frame the bot minimised (by its own choice, or to uncover another) is
// restored some steps later; the main frame at the next step, since nothing
// inside it can be clicked while it is minimised.
void PlayerBot::NoteMinimised(HWND frame, const std::string& what) {
  for (const Minimised& m : minimised_) {
    if (m.frame == frame) return;
  }
  minimised_.push_back({frame, what, 0, frame == MainFrame.frame ? 0 : 1 + static_cast<int>(rng_() % 4)});
}

bool PlayerBot::HandleMinimised() {
  for (auto it = minimised_.begin(); it != minimised_.end();) {
    if (!IsWindow(it->frame)) {
      Log(it->what + " closed while minimised");
      it = minimised_.erase(it);
    } else if (!IsIconic(it->frame)) {
      Log(it->what + " restored by the game");
      it = minimised_.erase(it);
    } else {
      ++it;
    }
  }
  for (Minimised& m : minimised_) ++m.age;
  auto due = std::find_if(minimised_.begin(), minimised_.end(), [](const Minimised& m) { return m.age > m.steps; });
  if (due == minimised_.end()) return false;
  const HWND frame = due->frame;
  const std::string what = due->what;
  minimised_.erase(due);
  std::string how;
  if (frame == MainFrame.frame) {
    // The desktop's task bar restores a minimised program by the system
    // command.
    how = "the desktop's restore";
    PostMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    RunTurns(40);
  } else {
    const FrameRecord* r = Frame_Record(frame);
    const int command = r ? ScreenTable_CommandOfRow(r->screen_index) : 0;
    RECT wr{};
    GetWindowRect(frame, &wr);
    const POINT bar{wr.left + 40, wr.top + 8};
    const HWND at = WindowFromPoint(bar);
    const bool bar_shows = at == frame || (at && IsChild(frame, at));
    if (command != 0 && (!bar_shows || rng_() % 2 == 0) && Command(command)) {
      how = "its Window-menu item";
    } else if (bar_shows) {
      how = "a double click on its bar";
      platform::Headless_MouseMove(bar.x, bar.y);
      RunTurns(5);
      platform::Headless_Click(bar.x, bar.y);
      RunTurns(3);
      platform::Headless_Click(bar.x, bar.y);
      RunTurns(40);
    } else {
      Fault("minimise", what + " is minimised under another window and the Window menu does not offer it");
      return true;
    }
  }
  Log(what + " restored by " + how);
  if (IsWindow(frame) && IsIconic(frame)) {
    Fault("minimise", what + " stays minimised after " + how);
    return true;
  }
  if (IsWindow(frame) && !IsWindowVisible(frame)) {
    Fault("minimise", what + " is hidden after " + how);
    return true;
  }
  ++fig_.minimised;
  return true;
}

bool PlayerBot::Step() {
  ++fig_.steps;
  bool acted = HandleMinimised() || AnswerMessage() || AnswerNavigator() || HandleAdvance() || HandleTitle() || HandleMatchScreens() ||
               HandleSeasonScreens() || HandleVersion() || HandleOwnScreens() || MatchStep() || HurryPractice() ||
               SeasonStep();
  if (!acted) {
    ++idle_steps_;
    Idle(100);
  } else {
    idle_steps_ = 0;
  }
  CheckAfterStep();
  return !stop_;
}

// ---------------------------------------------------------------------------------------------
// Checks

void PlayerBot::CheckMessageBoxes() {
  const auto& boxes = platform::Headless_MessageBoxLog();
  for (; boxes_seen_ < boxes.size(); ++boxes_seen_) {
    const platform::MessageBoxRecord& b = boxes[boxes_seen_];
    const std::string caption = cp932::ToUtf8(b.caption);
    const std::string text = cp932::ToUtf8(b.text);
    Log("message box \"" + caption + "\": \"" + text + "\"");
    if (text.empty() || CodeName(text) || CodeName(caption)) {
      Fault("internal-box", "a box of the program's internals: caption \"" + caption + "\", text \"" + text + "\"");
    }
  }
}

void PlayerBot::CheckWindowMenu() {
  if (WindowListPopup == 0 || MenuMode == -1 || !MenuWindow) return;
  HMENU popup = nullptr;
  if (MenuWnd_GetPopup(MenuWindow, WindowListPopup, &popup) != 0 || !popup) return;
  const ScreenTableEntry* rows = ScreenTable();
  const int n = GetMenuItemCount(popup);
  for (int i = 0; i < n; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0xFFFFFFFFu || id == 0) continue;
    const ScreenTableEntry* row = nullptr;
    for (int k = 0; k < SCREEN_TABLE_ROWS; ++k) {
      if (rows[k].command == static_cast<int>(id) && rows[k].class_name) row = &rows[k];
    }
    if (!row) continue;
    if (!FindClass(WindowHolderBlock[1].frame, row->class_name) && !FindClass(MainFrame.frame, row->class_name)) {
      MenuItemData d;
      MenuWnd_GetItem(MenuWindow, WindowListPopup, static_cast<int>(id), 0, &d);
      Fault("stale-window", "the Window menu lists \"" + cp932::ToUtf8(d.label) + "\" (" + std::to_string(id) +
                                ", class " + row->class_name + ") and no such window is open");
      return;
    }
  }
}

void PlayerBot::CheckMatchPanels() {
  const MatchContext* m = Match_Current();
  const MatchArtStore* art = Siai_ArtStore();
  if (!m || !art || SceneState != SCENE_MATCH || match_pitches_ < 3 || panels_checked_) return;
  // The side change's pause draws the panels empty on purpose; they are
  // read once the next half-inning is under way.
  if (m->score.outs >= 3) return;
  panels_checked_ = true;
  const int fielding = Match_FieldingSide(*m);
  const int batting = Match_BattingSide(*m);
  const MatchActor& pitcher = m->actors[kActorPitcher];
  const PlayerRecord* players = m->side[fielding].players;
  std::string missing;
  if (!players || pitcher.playerIndex >= TEAM_PLAYERS) {
    missing = "the pitcher panel has no player record";
  } else if (Name(players[pitcher.playerIndex].family_name, sizeof players[0].family_name).empty()) {
    missing = "the pitcher's record has no name";
  } else if (pitcher.shortNameLength == 0 ||
             std::all_of(art->labels[0].shortName.begin(), art->labels[0].shortName.end(),
                         [](std::uint8_t v) { return v == 0; })) {
    missing = "the pitcher panel's name label is empty";
  }
  const int slot = std::clamp<int>(m->side[batting].battingSlot, 0, 8);
  const MatchActor& batter = m->actors[static_cast<std::size_t>(kActorFirstBatter + slot)];
  if (missing.empty() && (!m->side[batting].players || batter.shortNameLength == 0)) {
    missing = "the batter panel has no name (side " + std::to_string(batting) + ", slot " + std::to_string(slot) +
              (m->side[batting].players ? ", player " + std::to_string(batter.playerIndex) : ", no players") + ")";
  }
  if (missing.empty()) {
    // The school names on the board.
    for (int s = 0; s < 2 && missing.empty(); ++s) {
      if (art->schoolNameLength[static_cast<std::size_t>(s)] == 0) {
        const SchoolRecord* school = m->side[s].school;
        missing = "the school name strip of side " + std::to_string(s) + " is empty (" +
                  (school ? "school \"" + Name(school->name, sizeof school->name) + "\"" : "no school record") +
                  (m->secondSchoolNames ? ", second names" : "") + ")";
      }
    }
  }
  if (!missing.empty()) Fault("empty-panels", missing);
}

void PlayerBot::CheckResult() {
  KekkaState* s = Kekka_StateOf(Holder(HOLDER_KEKKA).client);
  if (!s || !s->record) {
    Fault("empty-result", "the result screen has no record");
    return;
  }
  const MatchResultRecord& r = *s->record;
  std::string what;
  for (int t = 0; t < 2 && what.empty(); ++t) {
    const ResultTeamLine& team = r.team[t];
    if (Name(team.name, sizeof team.name).empty()) what = "team " + std::to_string(t) + " has no name";
    int hits = 0, at_bats = 0, named = 0;
    for (const ResultBatterLine& l : r.batting[t].line) {
      hits += l.hits;
      at_bats += l.atBats;
      named += Name(l.name, sizeof l.name).empty() ? 0 : 1;
    }
    if (what.empty() && named < 9)
      what = "team " + std::to_string(t) + "'s batting page names " + std::to_string(named);
    if (what.empty() && hits != team.hitsTotal) {
      what = "team " + std::to_string(t) + "'s batting page has " + std::to_string(hits) + " hits, the line score " +
             std::to_string(team.hitsTotal);
    }
    if (what.empty() && at_bats == 0) what = "team " + std::to_string(t) + "'s batting page has no at-bat";
    if (what.empty() && Name(r.pitching[t].line[0].name, kResultNameBytes).empty()) {
      what = "team " + std::to_string(t) + "'s pitching page is empty";
    }
  }
  if (what.empty() && r.team[0].runsTotal != r.team[1].runsTotal) {
    bool winner = false, loser = false;
    for (const ResultMark& mk : r.marks) {
      winner = winner || (mk.kind == kResultMarkWinner && mk.name[0] != 0);
      loser = loser || (mk.kind == kResultMarkLoser && mk.name[0] != 0);
    }
    if (!winner || !loser) what = "the summary names no winning or losing pitcher";
  }
  Log("result " + Name(r.team[0].name, kResultNameBytes) + " " + std::to_string(r.team[0].runsTotal) + "-" +
      std::to_string(r.team[1].runsTotal) + " " + Name(r.team[1].name, kResultNameBytes));
  if (road_ == Road::Tournament) {
    std::string a = Name(r.team[0].name, kResultNameBytes), b = Name(r.team[1].name, kResultNameBytes);
    if (b < a) std::swap(a, b);
    matches_played_.push_back(a + " - " + b);
  }
  if (!what.empty()) {
    what += "; own school \"" + Name(Game_State().school.name, sizeof Game_State().school.name) + "\"";
    // The record's line score, for the replay.
    for (int t = 0; t < 2; ++t) {
      std::string runs;
      for (std::uint8_t v : r.team[t].runs) runs += v == 255 ? "x" : std::to_string(v) + " ";
      int lines = 0, bats = 0;
      for (const ResultBatterLine& l : r.batting[t].line) {
        lines += Name(l.name, sizeof l.name).empty() ? 0 : 1;
        bats += l.atBats;
      }
      what += "; team " + std::to_string(t) + " \"" + Name(r.team[t].name, sizeof r.team[t].name) + "\" runs " + runs +
              "hits " + std::to_string(r.team[t].hitsTotal) + ", " + std::to_string(lines) + " named lines, " +
              std::to_string(bats) + " at-bats";
    }
  }
  if (!what.empty()) Fault("empty-result", what);
}

void PlayerBot::CheckDailyReport() {
  const GameState& g = Game_State();
  const PracticeReport& rep = Practice_Report();
  const int players = std::min(School_PlayerCount(g.school), REPORT_PLAYERS);
  int absent = 0, both = 0;
  for (int i = 0; i < players; ++i) {
    const U8* row = rep.rows[i];
    bool grew = false;
    for (int e = 0; e < REPORT_GROWTH_ENTRIES; ++e) grew = grew || row[e] != 0;
    if (row[REPORT_ABSENCE] != 0) {
      ++absent;
      if (grew) ++both;
    }
  }
  Log("daily report: slot " + std::to_string(rep.slot) + ", " + std::to_string(absent) + " of " +
      std::to_string(players) + " absent");
  if (both > 0) Fault("report-absent", std::to_string(both) + " players listed absent grew today");
  // A day the club practised (any slot but the rest day) leaves some of
  // the squad at practice; a day nobody practised says why under the page
  // (a rest day, a menu that held nobody, everybody away).
  const ReportNobody nobody = Gakreport_NobodyPractised(rep, players);
  if (nobody == ReportNobody::kEmptyMenu && ++empty_menu_days_ <= 3) menus_needed_ = true;
  if (nobody != ReportNobody::kSomebodyPractised) {
    Log("daily report: the page says why nobody practised (" + std::to_string(static_cast<int>(nobody)) + ")");
  } else if (players > 3 && absent == players && rep.slot != 6) {
    Fault("report-absent", "the whole squad of " + std::to_string(players) + " listed absent on a practice day (slot " +
                               std::to_string(rep.slot) + ")");
  }
}

void PlayerBot::CheckBracket(bool at_end) {
  if (road_ != Road::Tournament || Tnmt_NodeCount() <= 0) return;
  std::set<std::string> seen;
  for (const std::string& p : matches_played_) {
    if (!seen.insert(p).second) {
      Fault("bracket", "the match " + p + " was played twice");
      return;
    }
  }
  if (!at_end) return;
  int match_nodes = 0;
  for (int i = 0; i < Tnmt_NodeCount(); ++i) match_nodes += Tnmt_Nodes()[i].left >= 0 ? 1 : 0;
  if (static_cast<int>(matches_played_.size()) != match_nodes) {
    Fault("bracket",
          std::to_string(matches_played_.size()) + " matches played for a bracket of " + std::to_string(match_nodes));
  }
  const int final_node = Tnmt_FinalNode();
  if (final_node < 0) return;
  const BracketNode& f = Tnmt_Nodes()[final_node];
  std::string champion;
  for (int i = 0; i < Tnmt_TeamCount(); ++i) {
    const TournamentTeam& t = Tnmt_Teams()[i];
    if (t.prefecture == f.prefecture && t.school == f.school) champion = Name(t.name, sizeof t.name);
  }
  const std::string text = MessageText();
  if (!champion.empty() && text.find("優勝") != std::string::npos && text.find(champion) == std::string::npos) {
    Fault("bracket", "the champion's notice \"" + text + "\" does not name the final's winner " + champion);
  }
}

void PlayerBot::CheckSaveLoad() {
  GameState& g = Game_State();
  const SystemRecord system = g.system;
  const SchoolRecord school = g.school;
  const DirectorRecord director = g.director;
  const ManagerTable managers = g.managers;
  const TeamBlock team = g.team;
  const ScheduleRecord schedule = g.schedule;
  Log("saved into slot 2 and loaded back");
  ++fig_.saves;
  if (Save_SaveGame(2) != 0 || Save_LoadGame(2) != 0) {
    Fault("save-load", "the game could not be saved and loaded");
    return;
  }
  std::string differs;
  if (std::memcmp(&system, &g.system, sizeof system) != 0) differs += " system";
  if (std::memcmp(&school, &g.school, sizeof school) != 0) differs += " school";
  if (std::memcmp(&director, &g.director, sizeof director) != 0) differs += " director";
  if (std::memcmp(&managers, &g.managers, sizeof managers) != 0) differs += " managers";
  if (std::memcmp(&team, &g.team, sizeof team) != 0) differs += " players";
  if (std::memcmp(&schedule, &g.schedule, sizeof schedule) != 0) differs += " schedule";
  if (!differs.empty()) Fault("save-load", "the saved game loads back different:" + differs);
}

void PlayerBot::CheckProgress() {
  const std::uint64_t now = platform::Headless_NowMs();
  // The match: a pitch within the bound while nothing the bot opened is up.
  const bool match = Match_Current() != nullptr && SceneState == SCENE_MATCH;
  if (match && !in_match_) {
    in_match_ = true;
    ++fig_.matches;
    ++fig_.speed_matches[std::min<int>(Game_State().system.match_speed, 3)];
    result_checked_ = false;
    panels_checked_ = false;
    pitches_ = -1;
    match_pitches_ = 0;
    frozen_ = 0;
    m_half_ = -1;
    Log("a match starts");
  }
  if (match) {
    const std::int64_t p = Pitches();
    if (m_half_ != Match_Current()->progress.halfInning) {
      m_half_ = Match_Current()->progress.halfInning;
      half_batters_ = 0;
      half_slot_ = -1;
    }
    const int slot = Match_Current()->side[Match_BattingSide(*Match_Current())].battingSlot;
    if (slot != half_slot_) {
      half_slot_ = slot;
      if (++half_batters_ > 40) {
        Fault("endless-inning", "half-inning " + std::to_string(m_half_) + " has had " + std::to_string(half_batters_) +
                                    " batters (runs " + std::to_string(Match_Current()->score.runsFirst) + "-" +
                                    std::to_string(Match_Current()->score.runsSecond) + ")");
        Log("the bot gives up: the match does not end");
        stop_ = true;
      }
    }
    if (p != pitches_) {
      if (pitches_ >= 0) {
        ++fig_.pitches;
        ++match_pitches_;
      }
      pitches_ = p;
      pitch_at_ = now;
      frozen_ = 0;
    } else if (now - pitch_at_ > (Game_State().system.match_speed == 0 ? 3 : 1) * kPitchBoundMs) {
      // (The slowest speed plays a match's end and its long plays over
      // minutes.)
      if (++frozen_ > 4) {
        Log("the bot gives up: the match does not go on");
        stop_ = true;
      }
      const MatchContext& mc = *Match_Current();
      Fault("frozen-match", "no pitch for " + std::to_string((now - pitch_at_) / 1000) + " s of game time (speed " +
                                std::to_string(Game_State().system.match_speed) + "; play start " +
                                std::to_string(mc.progress.playStart) + ", running " +
                                std::to_string(mc.progress.running) + ", frames ready " +
                                std::to_string(mc.flow.framesReady) + ", new pitch " +
                                std::to_string(mc.flow.newPitch) + ", after pitch " +
                                std::to_string(mc.flow.afterPitch) + ", ready " + std::to_string(mc.flow.readyFlag) +
                                ", orders locked " + std::to_string(mc.flow.ordersLocked) + ", substitution phase " +
                                std::to_string(mc.substitutionPhase) + ", pause " + std::to_string(mc.pause) + ", view " +
                                std::to_string(mc.viewMode) + ", pitcher " + std::to_string(mc.flow.pitcherState) +
                                ", batter " + std::to_string(mc.flow.batterPhase) + "/" +
                                std::to_string(mc.flow.batterState) + ", release " + std::to_string(mc.flow.release) +
                                ", ball " + std::to_string(mc.atBat.pitch.ballPhase) + ")\n" +
                                Field_DumpPlayState(mc));
      // As a player does: a click on the match, then Escape.
      if (HWND client = Holder(HOLDER_SIAI).client; client && IsWindow(client)) {
        Log("a click on the match area");
        ClickCentre(client);
      }
      platform::Headless_KeyPress(VK_ESCAPE);
      RunTurns(30);
      pitch_at_ = platform::Headless_NowMs();
    }
  }
  if (!match && in_match_) {
    in_match_ = false;
    match_ended_at_ = now;
    CheckBracket(false);
    // A player in a hurry sets the fastest speed again after most slow
    // matches.
    if (Hurried() && Game_State().system.match_speed != 3 && rng_() % 4 != 0) want_fastest_ = true;
  }
  // The result comes up within the bound after the match ends.
  if (match_ended_at_ != 0) {
    const bool shown = Open(Holder(HOLDER_KEKKA)) || Open(Holder(HOLDER_HIKIWAKE)) || MessageOpen() ||
                       Open(Holder(HOLDER_SEASON)) || SceneState == SCENE_WAIT;
    if (shown && !OpenFrame(Holder(HOLDER_SIAI))) {
      match_ended_at_ = 0;
      if (road_ == Road::Tournament && Open(Holder(HOLDER_KEKKA)) == false && SceneState == SCENE_WAIT &&
          !OpenFrame(Holder(HOLDER_TOURNAMENT)) && !OpenFrame(Holder(HOLDER_TOPMENU)) && !MessageOpen()) {
        Fault("no-table", "after the match the tournament table is not shown");
      }
    } else if (now - match_ended_at_ > kResultBoundMs) {
      Fault("result-late", "the match ended " + std::to_string((now - match_ended_at_) / 1000) +
                               " s ago and the result is not shown (the match window still open: " +
                               (OpenFrame(Holder(HOLDER_SIAI)) ? "yes" : "no") + ")");
      if (HWND client = Holder(HOLDER_SIAI).client; client && IsWindow(client)) {
        Log("a click on the match area");
        ClickCentre(client);
      }
      match_ended_at_ = 0;
    }
  }
  // Anything at all moves within the bound.
  std::string key = std::to_string(Game_State().system.date & 0x1FFFF) + "/" + std::to_string(SceneState) + "/" +
                    std::to_string(Pitches()) + "/" + MessageText().substr(0, 40);
  for (int h = 0; h < SCREEN_HOLDER_COUNT; ++h) key += OpenFrame(ScreenHolders[h]) ? "1" : "0";
  if (key != progress_key_) {
    const int day = static_cast<int>(Game_State().system.date & 0x1FFFF);
    if (day != last_day_key_) {
      // Days in the school year's order (the advance mode plays many in
      // one step).
      const DateWord d = Game_State().system.date;
      const int ordinal = static_cast<int>(DateWord_Year(d)) * 366 + Cal_SchoolDayOfWord(d);
      if (last_day_key_ >= 0) {
        const int passed = std::max(1, ordinal - last_day_ordinal_);
        fig_.days += passed;
        if (AdvanceModeFlag == 1 || advancing_) fig_.advanced += passed;
      }
      last_day_key_ = day;
      last_day_ordinal_ = ordinal;
    }
    progress_key_ = key;
    progress_at_ = now;
  } else if (now - progress_at_ > kStallBoundMs) {
    std::string open;
    for (int h = 0; h < SCREEN_HOLDER_COUNT; ++h) {
      if (OpenFrame(ScreenHolders[h])) open += " " + std::to_string(h);
    }
    const bool stopped =
        Fault("stall", "nothing moved for " + std::to_string((now - progress_at_) / 1000) +
                           " s of game time; open screens" + open + "; menu mode " + std::to_string(MenuMode) +
                           "; screen mode " + std::to_string(ScreenMode) + "; " + NextDayLook() + "; message window " +
                           (MsgWndHolder.frame ? (IsWindowVisible(MsgWndHolder.frame) ? "shown" : "hidden") : "none") +
                           (MsgWndHolder.client && IsWindow(MsgWndHolder.client) && !IsWindowVisible(MsgWndHolder.client)
                                ? " (its text hidden)" : "") + " \"" + MessageText().substr(0, 60) + "\"" + MessageFrameLook());
    if (!stopped) {
      Log("a click on the base window, then Escape");
      ClickCentre(WindowHolderBlock[1].frame);
      platform::Headless_KeyPress(VK_ESCAPE);
      RunTurns(30);
      progress_at_ = platform::Headless_NowMs();
      if (++idle_steps_ > 400) {
        Log("the bot gives up: the game does not move");
        stop_ = true;
      }
    }
  }
}

void PlayerBot::CheckAfterStep() {
  if (!MainFrame.frame || !IsWindow(MainFrame.frame)) {
    Fault("crash", "the program's main frame is gone");
    stop_ = true;
    return;
  }
  CheckMessageBoxes();
  CheckWindowMenu();
  if (const std::string orphan = MessageFrameLook(); !orphan.empty() && !orphan_seen_) {
    orphan_seen_ = true;
    Fault("lost-conversation", orphan.substr(2));
  }
  CheckVersionClosed();
  CheckMatchPanels();
  CheckProgress();
}

// ---------------------------------------------------------------------------------------------

Figures PlayerBot::Play(Road road, std::uint32_t seed, int speed) {
  road_ = road;
  seed_ = seed;
  speed_ = speed;
  rng_.seed(seed);
  fig_ = Figures{};
  log_.clear();
  fault_texts_.clear();
  stop_ = false;
  plan_needed_ = true;
  menus_needed_ = false;
  empty_menu_days_ = 0;
  matches_played_.clear();
  opened_by_bot_.clear();
  screen_age_.clear();
  forward_tries_.clear();
  progress_key_.clear();
  in_match_ = false;
  match_ended_at_ = 0;
  last_day_key_ = -1;
  last_day_ordinal_ = -1;
  advancing_ = false;
  advance_refused_on_ = -1;
  want_fastest_ = false;
  ending_seen_ = false;
  orphan_seen_ = false;
  version_ = nullptr;
  version_check_ = false;
  minimised_.clear();
  boxes_seen_ = platform::Headless_MessageBoxLog().size();
  const auto start = std::chrono::steady_clock::now();
  Log("seed " + std::to_string(seed) + " speed " + std::to_string(speed));
  if (road == Road::Tournament) {
    g_tnt_files.clear();
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ZRN_GAME_DIR) / "Tnmt")) {
      if (e.path().extension() == ".tnt") g_tnt_files.push_back(e.path().stem().string());
    }
    std::sort(g_tnt_files.begin(), g_tnt_files.end());
    std::shuffle(g_tnt_files.begin(), g_tnt_files.end(), rng_);
    if (g_tnt_files.size() < 8) {
      ADD_FAILURE() << "fewer than eight tournament files in the game folder";
      return fig_;
    }
    StartTournament();
  } else {
    StartSeason();
    if (HasFatalFailure()) return fig_;
  }
  int max_steps = road == Road::Career ? 400000 : road == Road::Season ? 60000 : 20000;
  if (const char* cap = std::getenv("ZRN_BOT_STEPS")) max_steps = std::atoi(cap);
  auto done = [&] {
    // The whole school year in the soak; April by default.
    const DateWord d = Game_State().system.date;
    if (road == Road::Season) return Soak() ? DateWord_Year(d) >= 1 : DateWord_Year(d) >= 1 || DateWord_Month(d) == 4;
    return false;
  };
  while (!stop_ && fig_.steps < max_steps && !done()) {
    if (!Step()) break;
    if (HasFatalFailure()) break;
  }
  if (done()) fig_.finished = true;
  fig_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!fig_.finished && !HasFailure()) {
    std::string note = fig_.faults.empty() ? "" : " (after known faults)";
    if (fig_.faults.empty()) {
      ADD_FAILURE() << "player bot, seed " << seed << ": the road did not reach its end in " << fig_.steps << " steps, "
                    << Where() << "\nlast steps:\n"
                    << LogTail(60);
    } else {
      std::fprintf(stderr, "player bot: seed %u stopped before the end%s\n", seed, note.c_str());
    }
  }
  if (HasFailure()) std::fprintf(stderr, "player bot: seed %u, replay with ZRN_BOT_SEED=%u\n", seed, seed);
  std::string faults;
  for (const std::string& f : fig_.faults) faults += " " + f;
  std::fprintf(
      stderr,
      "player bot: seed %u: %d steps, %d days, %d matches, %d pitches, %d screens opened, %d saves, %d version "
      "windows, %d frames minimised, %d days advanced, %d practices hurried, matches by speed %d/%d/%d/%d, %.1f s%s%s\n",
      seed, fig_.steps, fig_.days, fig_.matches, fig_.pitches, fig_.screens_opened, fig_.saves, fig_.versions,
      fig_.minimised, fig_.advanced, fig_.hurried, fig_.speed_matches[0], fig_.speed_matches[1], fig_.speed_matches[2],
      fig_.speed_matches[3], fig_.seconds,
      fig_.finished ? "" : " (not finished)", faults.empty() ? "" : (", known faults:" + faults).c_str());
  return fig_;
}

}  // namespace playbot
