/*
 * Pays the yearly grant into the club budget and, unless silent, stages the meeting as a scripted
 * conversation. One total feeds the payment, the sum the principal names and the tier that picks
 * both speakers' wording, so these agree. The texts, script, cast and request refer to each other
 * by pointer and sit in static storage, so they outlast the call; the next meeting shown
 * overwrites them. Control returns to the main loop through a command to its window, whether the
 * conversation ends or cannot be shown.
 */
#include "screens/planning/budget.h"

#include <cstdio>
#include <cstring>

#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "platform/cp932.h"
#include "season/calendar/budget.h"
#include "platform/win_user.h"
#include "season/replies.h"

namespace budget {
namespace {

constexpr int kLines = 4;
constexpr int kTextSize = 1024;
char g_texts[kLines][kTextSize];
// One entry more than there are lines, for the closing entry with a null text.
ScriptEntry g_script[kLines + 1];
MessageCast g_cast;
MessageRequest g_request;
HWND g_window = nullptr;

// Fills any speaker, face or background field that names nothing.
constexpr std::uint8_t kNobody = 0xFF;
constexpr std::uint8_t kPrincipal = 13;
constexpr std::uint8_t kDirector = 7;
constexpr std::uint8_t kFace = 15;
constexpr std::uint8_t kStaffRoom = 4;

// Each text is used as a format string and must hold exactly one %d for the total. The default
// also takes any tier outside 0 to 2.
const char* PrincipalText(int tier) {
  switch (tier) {
    case 0: return "野球部には、もう少し頑張ってもらわないといけませんね\n今年は%d万円です。"_sj;
    case 1: return "野球部は、今年は%d万円ですね。\nこれからも頑張ってください。期待していますよ。"_sj;
    case 2: return "野球部は、頑張っているようですね。\n今年は%d万円です。\n甲子園への出場も期待していますよ。"_sj;
    default:
      return "野球部は、今年は%d万円ですね。\n野球部は我が校の顔ですからね。この評価を落とさないように頑張ってください。"_sj;
  }
}

const char* DirectorText(int tier) {
  switch (tier) {
    case 0: return "善処いたします。"_sj;
    case 1: return "ご期待に添えるように頑張ります。"_sj;
    case 2: return "そうですね。ぜひとも期待していてください。"_sj;
    default: return "はい。今まで以上に頑張ります。"_sj;
  }
}

ScriptEntry Entry(char* text, std::uint8_t left, std::uint8_t right, std::uint8_t face_left, std::uint8_t face_right,
                  int speaker, std::uint8_t background) {
  return ScriptEntry{text, left, right, face_left, face_right, speaker, kNobody, background};
}

}  // namespace
}  // namespace budget

// A silent call returns before the texts are touched, so Budget_MeetingLine then still gives the
// lines of the last meeting that was not silent, or empty ones if there was none.
void Budget_EvaluationMeeting(SchoolRecord* school, int silent) {
  if (!school) return;
  const int total = Budget_Grant(*school, Game_State().system.date);
  Budget_AddGrant(*school, total);
  if (silent == 1) return;
  const int tier = Budget_TextTier(total);
  std::snprintf(budget::g_texts[0], budget::kTextSize, "%s", "－部活動評価会－"_sj);
  std::snprintf(budget::g_texts[1], budget::kTextSize, "%s", "さて、次は野球部ですね…"_sj);
  std::snprintf(budget::g_texts[2], budget::kTextSize, budget::PrincipalText(tier), total);
  std::snprintf(budget::g_texts[3], budget::kTextSize, "%s", budget::DirectorText(tier));
  budget::g_script[0] = budget::Entry(budget::g_texts[0], budget::kNobody, budget::kNobody, 0, 0,
                                      SCRIPT_SPEAKER_NARRATION, budget::kStaffRoom);
  budget::g_script[1] = budget::Entry(budget::g_texts[1], budget::kPrincipal, budget::kDirector, budget::kFace,
                                      budget::kFace, SCRIPT_SPEAKER_LEFT, budget::kNobody);
  budget::g_script[2] = budget::Entry(budget::g_texts[2], budget::kPrincipal, budget::kDirector, budget::kFace,
                                      budget::kFace, SCRIPT_SPEAKER_LEFT, budget::kNobody);
  budget::g_script[3] = budget::Entry(budget::g_texts[3], budget::kPrincipal, budget::kDirector, budget::kNobody,
                                      budget::kNobody, SCRIPT_SPEAKER_RIGHT, budget::kNobody);
  // Built without Entry, which would put kNobody in the field before the background, where this
  // entry has 0.
  budget::g_script[4] =
      ScriptEntry{nullptr, budget::kNobody, budget::kNobody, budget::kNobody, budget::kNobody, 0, 0, budget::kNobody};
  // The fill must come first, as it would wipe the one index set after it.
  std::memset(&budget::g_cast, 0xFF, sizeof budget::g_cast);
  budget::g_cast.index[1] = 1;
  budget::g_request = MessageRequest{};
  budget::g_request.x = 0;
  budget::g_request.y = 0;
  budget::g_request.width = 400;
  budget::g_request.width_from_text = 0;
  budget::g_request.kind = MSGWND_CONVERSATION;
  budget::g_request.script = budget::g_script;
  budget::g_request.cast = &budget::g_cast;
  budget::g_request.owner = NetLoopHolder.frame;
  budget::g_request.reply_id = REPLY_MORNING_PLUGINS;
  // A meeting that cannot be shown ends at once, so the morning goes on.
  if (MsgWnd_Show(&budget::g_window, Screen_Host().BaseWindow(), &budget::g_request, 1) != 0 &&
      budget::g_request.owner) {
    // Posted rather than sent, so the main loop handles it only after this function has returned.
    // It carries the same reply id as the request, with the end code in the high word.
    PostMessageA(budget::g_request.owner, WM_COMMAND, MAKEWPARAM(REPLY_MORNING_PLUGINS, MSGWND_REPLY_END), 0);
  }
}

const char* Budget_MeetingLine(int line) { return line >= 0 && line < budget::kLines ? budget::g_texts[line] : ""; }
