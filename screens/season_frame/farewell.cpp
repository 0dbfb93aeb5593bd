/*
 * Plays the graduation farewell as a small state machine whose state word lives in the
 * SystemRecord, so each call does one step and returns. An armed farewell clears the cast and the
 * set of used pairs and opens the announcement; a running one looks at one player per call, at the
 * place FarewellStep gives, and opens a conversation for a third-year. After the last player it
 * closes the player screens, retires the seniors and updates the other schools, in that order.
 * FarewellStep is only advanced here, so it must be zero when the farewell is armed for the walk
 * to start with the first player.
 */
#include "screens/season_frame/farewell.h"

#include <cstdio>
#include <cstring>

#include "app/shell/message_window.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "media/random.h"
#include "screens/ending/farewell_step.h"
#include "screens/season_frame/farewell.lines.h"
#include "season/calendar/other_schools.h"
#include "season/calendar/year_end.h"
#include "season/events/event_records.h"
#include "season/replies.h"

namespace farewell {
namespace {

// Pair k is entry k here and entry k of kDirectorLines, so both tables must keep the same order or
// the answers no longer fit.
const char* const kPlayerLines[FAREWELL_PAIRS] = {
    kLinePair0Player,  kLinePair1Player,  kLinePair2Player,  kLinePair3Player,  kLinePair4Player,
    kLinePair5Player,  kLinePair6Player,  kLinePair7Player,  kLinePair8Player,  kLinePair9Player,
    kLinePair10Player, kLinePair11Player, kLinePair12Player, kLinePair13Player, kLinePair14Player,
};
const char* const kDirectorLines[FAREWELL_PAIRS] = {
    kLinePair0Director,  kLinePair1Director,  kLinePair2Director,  kLinePair3Director,  kLinePair4Director,
    kLinePair5Director,  kLinePair6Director,  kLinePair7Director,  kLinePair8Director,  kLinePair9Director,
    kLinePair10Director, kLinePair11Director, kLinePair12Director, kLinePair13Director, kLinePair14Director,
};

// The request holds pointers to the cast and the script, and the conversation goes on after Show
// returns; these objects therefore have static lifetime instead of living on a step's stack.
MessageRequest g_request;
MessageCast g_cast;
// g_conversation points at these two buffers, so a new player's words are set by rewriting the
// buffers while the script entries stay unchanged.
char g_player_text[FAREWELL_TEXT_SIZE];
char g_director_text[FAREWELL_TEXT_SIZE];

constexpr std::uint8_t kNoChoices = 0xFF;

// The pairs already said in this farewell (bit k: pair k): each third-year
// gets a pair nobody before him got, until all of them have been said.
std::uint32_t g_said = 0;

// Picks a random unsaid pair by drawing a rank among those left and walking to it. With pairs 0
// and 2 said, 13 are left; a draw of 1 skips 0, counts down at 1, skips 2 and returns 3. Clearing
// a full set first keeps at least one pair left, so the range is never empty; a sixteenth
// conversation starts a new round.
int DrawPair() {
  constexpr std::uint32_t kAll = (1u << FAREWELL_PAIRS) - 1;
  if ((g_said & kAll) == kAll) g_said = 0;
  int left = 0;
  for (int k = 0; k < FAREWELL_PAIRS; ++k) left += (g_said >> k & 1u) ? 0 : 1;
  int n = Rand_Range(0, left - 1);
  for (int k = 0; k < FAREWELL_PAIRS; ++k) {
    if (g_said >> k & 1u) continue;
    if (n-- == 0) {
      g_said |= 1u << k;
      return k;
    }
  }
  return 0;
}

// The director holds the left place in every script entry built here; only the right-hand
// character and the speaker vary.
ScriptEntry Line(const char* text, std::uint8_t right, std::int32_t speaker) {
  return ScriptEntry{text, FAREWELL_DIRECTOR, right, 0, 0, speaker, kNoChoices, FAREWELL_BACKGROUND};
}

// The opening: the manager's announcement, or the narration of a club
// without a manager.
ScriptEntry g_opening[2] = {Line(kLineAnnouncement, FAREWELL_MANAGER, SCRIPT_SPEAKER_RIGHT), {}};
// One third-year's conversation: his line, then the director's answer.
ScriptEntry g_conversation[3] = {Line(g_player_text, FAREWELL_PLAYER, SCRIPT_SPEAKER_RIGHT),
                                 Line(g_director_text, FAREWELL_PLAYER, SCRIPT_SPEAKER_LEFT),
                                 {}};

SystemRecord& Sys() { return Game_State().system; }
int State() { return Rec_U16(Sys(), evt::kFarewellState); }
void SetState(int state) { Rec_SetU16(Sys(), evt::kFarewellState, static_cast<std::uint16_t>(state)); }

// Returns the service's result, or -1 without one; callers take anything but 0 as not shown. The
// request is filled before that test, so Farewell_Request can report it even when no window opens.
int Show(const FarewellServices& services, const ScriptEntry* script) {
  g_request = MessageRequest{};
  g_request.owner = services.owner;
  g_request.reply_id = REPLY_GRADUATION_FAREWELL;  // the conversation's end brings the sequencer back
  g_request.kind = MSGWND_CONVERSATION;
  g_request.x = 0;
  g_request.y = 0;
  g_request.width = 400;
  g_request.width_from_text = 0;
  g_request.speech_style = SPEECH_PLAIN;
  g_request.buttons = MSGWND_BUTTON_NONE;
  g_request.script = script;
  g_request.cast = &g_cast;
  if (!services.show) return -1;
  HWND shown = nullptr;
  return services.show(&shown, services.parent, &g_request, 1);
}

void CloseHostScreens() {
  ScreenHost& host = Screen_Host();
  host.CloseScreen(CMD_DATA_WND);
  host.CloseScreen(CMD_DATA_DETAIL);
  host.CloseScreen(CMD_MINI);
}

void RetireOwnSeniors(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers, PlayerRecord* kounai) {
  Cal_RetireSeniors(school, players, managers, kounai);
}

// Null selects the program's services. Only the pointer is kept, not a copy.
const FarewellServices* g_installed = nullptr;

}  // namespace
}  // namespace farewell

// Built afresh for each use, so the window handles are those current at the time of the call.
FarewellServices Farewell_DefaultServices() {
  FarewellServices s;
  s.show = &MsgWnd_Show;
  s.parent = Screen_Host().BaseWindow();
  s.owner = NetLoopHolder.frame;
  s.close_player_screens = &farewell::CloseHostScreens;
  s.retire_seniors = &farewell::RetireOwnSeniors;
  s.update_other_schools = &Cal_UpdateOtherSchools;
  return s;
}

const FarewellServices* Farewell_InstallServices(const FarewellServices* services) {
  const FarewellServices* previous = farewell::g_installed;
  farewell::g_installed = services;
  return previous;
}

int Farewell_Step(const FarewellServices& services) {
  GameState& g = Game_State();
  const int state = farewell::State();
  if (state == FAREWELL_IDLE) return -1;
  // A new club in its first year has no seniors to see off.
  if (g.school.founding == 1 && DateWord_Year(g.system.date) == 0) {
    // The retirement is skipped but the other schools still take their pass. Returning to idle
    // keeps the next call from running that pass again.
    farewell::SetState(FAREWELL_IDLE);
    if (services.update_other_schools) services.update_other_schools(DATA_FOLDER_GAME, 0);
    return -1;
  }
  if (state == FAREWELL_ARMED) {
    // The cast and the used pairs are cleared only here, so the pairs stay distinct across the
    // separate calls of one farewell.
    std::memset(&farewell::g_cast, 0, sizeof farewell::g_cast);
    farewell::g_said = 0;
    const int managers = g.school.manager_count;
    if (managers > 0) {
      farewell::g_opening[0] = farewell::Line(kLineAnnouncement, FAREWELL_MANAGER, SCRIPT_SPEAKER_RIGHT);
      farewell::g_cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(Rand_Range(0, managers - 1));
    } else {
      // Nobody to announce it: the narration tells it, and no manager is
      // drawn.
      farewell::g_opening[0] = farewell::Line(kLineNarration, SCRIPT_NONE, SCRIPT_SPEAKER_NARRATION);
      farewell::g_cast.index[CAST_MANAGER1] = -1;
    }
    // Set before the window opens: if showing fails, the next call goes on to the players and does
    // not repeat the announcement.
    farewell::SetState(FAREWELL_RUNNING);
    // Shown, the reply brings the sequencer back; not shown, the players
    // follow on the next turn instead of a wait for a reply that never comes.
    return farewell::Show(services, farewell::g_opening) == 0 ? 0 : 1;
  }
  const int players = School_PlayerCount(g.school);
  // The second limit keeps the index inside the team array even if the school's count is larger.
  if (FarewellStep < players && FarewellStep < TEAM_PLAYERS) {
    // Advanced before the year test and the display, so a player who is skipped or cannot be shown
    // is not tried again and the walk must end.
    const int index = FarewellStep++;
    const PlayerRecord& p = g.team[static_cast<std::size_t>(index)];
    // Years count from 0, so 2 is a third-year. Other players cost one turn each and open nothing.
    if (Player_Year(p) != 2) return 1;
    const int pair = farewell::DrawPair();
    std::memset(farewell::g_player_text, 0, sizeof farewell::g_player_text);
    std::snprintf(farewell::g_player_text, sizeof farewell::g_player_text, "%s", farewell::kPlayerLines[pair]);
    std::snprintf(farewell::g_director_text, sizeof farewell::g_director_text, "%s", farewell::kDirectorLines[pair]);
    farewell::g_cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(index);
    return farewell::Show(services, farewell::g_conversation) == 0 ? 0 : 1;
  }
  // The player screens close while the records are still in place; the retirement changes those
  // records next.
  if (services.close_player_screens) services.close_player_screens();
  farewell::SetState(FAREWELL_IDLE);
  if (services.retire_seniors) services.retire_seniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data());
  if (services.update_other_schools) services.update_other_schools(DATA_FOLDER_GAME, 0);
  return -1;
}

// Refers to the shared request, which the next Show overwrites.
const MessageRequest& Farewell_Request() { return farewell::g_request; }
const MessageCast& Farewell_Cast() { return farewell::g_cast; }
const char* Farewell_Announcement() { return kLineAnnouncement; }
const char* Farewell_Narration() { return kLineNarration; }
const char* Farewell_PlayerLine(int pair) {
  return pair >= 0 && pair < FAREWELL_PAIRS ? farewell::kPlayerLines[pair] : nullptr;
}
const char* Farewell_DirectorLine(int pair) {
  return pair >= 0 && pair < FAREWELL_PAIRS ? farewell::kDirectorLines[pair] : nullptr;
}

int Ending_GraduationFarewell() {
  if (farewell::g_installed) return Farewell_Step(*farewell::g_installed);
  return Farewell_Step(Farewell_DefaultServices());
}
