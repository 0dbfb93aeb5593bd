// The mound visit: the prompt (command 152), the pitcher's outcome and the
// start of the visit's scene.
#include "matchui/mound_visit.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "app/shell/message_window.h"
#include "data/person.h"
#include "match/context.h"
#include "match/field/field_types.h"
#include "match/flow/flow.h"
#include "match/flow/match_screen.h"
#include "match/services.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "matchui/time_out.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

// Opens the mound visit prompt, offering one line from each advice list plus a fourth that
// declines, and applies the visit to the match and the pitcher. Siai_MoundVisitPrompt first runs
// Siai_OpenMoundPrompt on the match, then fills the static text, script, cast and request below
// and shows the window. Siai_StartMoundVisit and Siai_EndMoundPrompt are the two ways on from
// there. moundVisitFlag ties the steps together: it is set on opening, refuses another prompt
// while it stays set, and is cleared when the prompt is declined.
const char* const kMoundAdvice[3][kMoundAdviceLines] = {
    {"■楽しんでやれ", "■どうするかは、みんなで決めろ", "■ファイト、一発っ！", "■気持ちを切り替えよう",
     "■勝ち負けはどうでもいい", "■結果を意識しすぎるな", "■落ち着いていこう", "■肩の力を抜いていけ"},
    {"■走者がいても気にするな", "■打者勝負だ", "■間合いをとり、ゆっくり投げろ", "■一つずつアウトを取っていこう",
     "■スピードより制球をしっかり", "■コーナーを突くんだ", "■ボールが浮かないように気を付けろ",
     "■手投げにならないように気を付けて"},
    {"■真っ向勝負だ", "■大胆に行け", "■逃げるな", "■弱気は最大の敵だ", "■次の点を絶対やるな",
     "■魂のこもった球を投げろ", "■四球を恐れるな", "■ここが踏ん張り所だ！"},
};

namespace {

constexpr std::uint8_t kDirector = 7;
constexpr std::uint8_t kBenchManager = 30;
constexpr int kBenchFlagByte = 3;  // ManagerRecord +57
// This and the next constant are indices into kMoundAdvice[1]. Reordering that list means changing
// them too, or the wrong lines are redrawn.
constexpr int kRunnersDontMatter = 0;
constexpr int kOneOutAtATime = 3;
constexpr int kPromptTextBytes = 256;

// The script points to this buffer and the request points to the script and the cast, so all four
// have static storage. The next prompt overwrites them.
char PromptText[kPromptTextBytes];
ScriptEntry MoundVisitScript[3];
MessageRequest MoundVisitRequest;
MessageCast MoundVisitCast;

ScriptEntry Line(const char* text, bool manager, std::int32_t speaker, std::uint8_t choices) {
  return ScriptEntry{text, kDirector, manager ? kBenchManager : SCRIPT_NONE, 0, 0, speaker, choices, 0};
}

// The scripts of the four cases; each ends with an entry without text.
void FillPrompt(bool manager) {
  if (manager) {
    MoundVisitScript[0] = Line(Sj("監督！なんて伝えましょう？"), true, SCRIPT_SPEAKER_RIGHT, 0);
    // The 4 choices match the four lines that Siai_FormatMoundPrompt writes into PromptText.
    MoundVisitScript[1] = Line(PromptText, true, SCRIPT_SPEAKER_LEFT, 4);
  } else {
    MoundVisitScript[0] = Line(Sj("うーん…。何を伝えればいいか…"), false, SCRIPT_SPEAKER_LEFT, 0);
    MoundVisitScript[1] = Line(PromptText, false, SCRIPT_SPEAKER_LEFT, 4);
  }
  MoundVisitScript[2] = ScriptEntry{};
}

void FillRefusal(bool manager) {
  if (manager) {
    MoundVisitScript[0] = Line(Sj("監督、もう３回使っちゃったじゃないですか。"), true, SCRIPT_SPEAKER_RIGHT, 0);
    MoundVisitScript[1] = Line(Sj("そうか、３回までだったな。"), true, SCRIPT_SPEAKER_LEFT, 0);
    MoundVisitScript[2] = ScriptEntry{};
  } else {
    MoundVisitScript[0] = Line(Sj("もう３回使ってしまったか…。"), false, SCRIPT_SPEAKER_LEFT, 0);
    // This script is one line shorter. Entry 2 may still hold an earlier script's data, but it
    // lies past the end.
    MoundVisitScript[1] = ScriptEntry{};
  }
}

// The fraction is dropped before the cap is applied: 55 with a share of 0.1 gives 60.5 and so 60,
// while 9 stays 9. 250 would give 275 and is held at 255.
unsigned MoundVisitAddCapped(unsigned v, double share, unsigned cap) {
  const double raised = std::trunc(v + v * share);
  return raised > cap ? cap : static_cast<unsigned>(raised);
}

// Never lowers a value: 49 raised by 2 toward 50 stops at 50, but a current 60 above a maximum of
// 50 stays 60.
std::uint8_t RaiseToward(std::uint8_t current, std::uint8_t maximum, int by) {
  const int v = current + by;
  return static_cast<std::uint8_t>(v > maximum ? (current > maximum ? current : maximum) : v);
}

}  // namespace

int Siai_SideBenchManager(const MatchContext& m, int side) {
  const ManagerTable& managers = m.screen.roster[side].managers;
  for (int i = 0; i < SCHOOL_MANAGERS; ++i)
    if (managers[static_cast<std::size_t>(i)].reserved_54[kBenchFlagByte] == 1) return i;
  return -1;
}

// Dividing by ten makes the index 7 possible only from a draw of 70, so the last line of a list is
// rare. A rejected set costs three more draws from the match's generator.
MoundAdvice Siai_DrawMoundAdvice(bool basesEmpty, int outs) {
  MoundAdvice a;
  do {
    a.first = Rand_Range(0, 70) / 10;
    a.second = Rand_Range(0, 70) / 10;
    a.third = Rand_Range(0, 70) / 10;
  } while ((a.second == kRunnersDontMatter && basesEmpty) || (a.second == kOneOutAtATime && outs == 2));
  return a;
}

void Siai_FormatMoundPrompt(const MoundAdvice& advice, char* out, std::size_t size) {
  // Each line converted on its own: Sj keeps one converted copy per text.
  const char* first = Sj(kMoundAdvice[0][advice.first]);
  const char* second = Sj(kMoundAdvice[1][advice.second]);
  const char* third = Sj(kMoundAdvice[2][advice.third]);
  // The order of the lines fixes the reply numbers: the decline line must stay fourth to agree
  // with kMoundDecline.
  std::snprintf(out, size, "%s\n%s\n%s\n%s", first, second, third, Sj("■いや、今回はやめておこう。"));
}

MoundPrompt Siai_OpenMoundPrompt(MatchContext& m, MoundAdvice* advice) {
  assert(Match_RandIsCurrent(m));
  FieldPlayState& play = m.field.play;
  if (play.moundVisitFlag != 0 || m.flow.ordersLocked != 0) return MoundPrompt::kNothing;
  // The flag is set and time called before the limit is tested, so a refusal also holds the match
  // until it is read. A refusal draws no advice and leaves `advice` untouched.
  play.moundVisitFlag = 1;
  if (m.pause == kTimeRunning) {
    m.services.sound->Play(MatchSound::Time);
    m.services.drawing->Scoreboard(m);
  }
  m.pause = kTimeCalled;
  if (m.screen.moundVisits >= kMoundVisitLimit) return MoundPrompt::kRefusal;
  const MoundAdvice drawn = Siai_DrawMoundAdvice(!Match_AnyRunnerOnBase(m), m.score.outs);
  if (advice != nullptr) *advice = drawn;
  return MoundPrompt::kAdvice;
}

void Siai_MoundVisitOutcome(MatchContext& m, int r) {
  static constexpr double kShare[3] = {0.1, 0.05, 0.01};
  // Draws outside 1..3 are clamped, so the index always fits kShare: 0 gives row 0 and 5 gives row
  // 2.
  const int index = r < 1 ? 0 : r > 3 ? 2 : r - 1;
  m.field.tick.moundTalkRow = static_cast<std::uint8_t>(index);
  // The talk row and the fatigue are set before the check for a player record, so they change even
  // when the function returns early.
  m.atBat.fatigue = 0;
  const int pitcher = m.screen.currentPitcher;
  PlayerRecord* players = m.side[Match_FieldingSide(m)].players;
  if (players == nullptr || pitcher >= TEAM_PLAYERS) return;
  PlayerRecord& p = players[pitcher];
  p.teamwork = static_cast<U8>(MoundVisitAddCapped(p.teamwork, kShare[index], 255));
  const int by = index == 0 ? 2 : 1;
  p.control = RaiseToward(p.control, p.control_max, by);
  p.pitch_power = RaiseToward(p.pitch_power, p.pitch_power_max, by);
  p.speed = RaiseToward(p.speed, p.speed_max, by);
  const unsigned condition = Player_Condition(p);
  // The best outcome sets conditions 0 to 5 to 0, the middle one sets 1 to 5 to 1, and the last
  // leaves the condition alone. A condition of 6 or more is not touched.
  if (index == 0 && condition < 6) Player_SetCondition(p, 0);
  if (index == 1 && condition >= 1 && condition <= 5) Player_SetCondition(p, 1);
}

void Siai_StartMoundVisit(MatchContext& m) {
  assert(Match_RandIsCurrent(m));
  m.viewMode = 0;
  // The visit is counted here and not when the prompt opens, so declining costs none of the three.
  m.screen.moundVisits = static_cast<std::uint8_t>(m.screen.moundVisits + 1);
  Siai_MoundVisitOutcome(m, Rand_Range(1, 3));
  m.services.screen->RefreshInfoWindows(m, kInfoAll);
  Siai_StartMoundVisitScene(m);
}

void Siai_EndMoundPrompt(MatchContext& m) {
  m.field.play.moundVisitFlag = 0;
  Siai_EnableSignMenus(m);
}

const MessageRequest& Siai_MoundPromptRequest() { return MoundVisitRequest; }
const MessageCast& Siai_MoundPromptCast() { return MoundVisitCast; }

void Siai_MoundVisitPrompt() {
  MatchContext* m = Match_Current();
  if (m == nullptr || MatchWindow == nullptr) return;
  MoundAdvice advice;
  MoundPrompt prompt;
  {
    // Siai_OpenMoundPrompt asserts that the match's generator is current. The scope provides that
    // and ends before the window is shown.
    MatchRandScope scope(*m);
    prompt = Siai_OpenMoundPrompt(*m, &advice);
  }
  Siai_WriteMirrors(*m);
  if (prompt == MoundPrompt::kNothing) return;
  // The fielding side's bench manager decides the wording of the script. The face in the cast is
  // looked up separately, from the user's side.
  const int manager = Siai_SideBenchManager(*m, Match_FieldingSide(*m));
  if (prompt == MoundPrompt::kAdvice) {
    Siai_FormatMoundPrompt(advice, PromptText, sizeof PromptText);
    FillPrompt(manager >= 0);
  } else {
    FillRefusal(manager >= 0);
  }
  MoundVisitCast = MessageCast{};
  for (std::int8_t& i : MoundVisitCast.index) i = -1;
  const int userSide = m->setup.userBatsSecond == 0 ? kSideFirst : kSideSecond;
  // The refusal shows the same manager as the prompt (not manager 0).
  const int userManager = Siai_SideBenchManager(*m, userSide);
  MoundVisitCast.index[CAST_MANAGER1] = static_cast<std::int8_t>(userManager >= 0 ? userManager : 0);
  MoundVisitRequest = MessageRequest{};
  MoundVisitRequest.owner = MatchWindow;
  // The two replies need different ids because only the advice prompt returns a chosen line.
  MoundVisitRequest.reply_id = prompt == MoundPrompt::kAdvice ? kMoundPromptReply : kMoundRefusalReply;
  MoundVisitRequest.kind = MSGWND_CONVERSATION;
  MoundVisitRequest.x = 130;
  MoundVisitRequest.y = 150;
  MoundVisitRequest.width = 400;
  MoundVisitRequest.width_from_text = 1;
  MoundVisitRequest.script = MoundVisitScript;
  MoundVisitRequest.cast = &MoundVisitCast;
  HWND shown = nullptr;
  MsgWnd_Show(&shown, GetParent(MatchWindow), &MoundVisitRequest, 0);
}
