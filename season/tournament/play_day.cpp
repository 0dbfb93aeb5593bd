// The tournament day step: after a tournament day's matches the final is
// settled and announced, the remaining reserved days are skipped, and once
// they are over the other prefectures' or regions' tournaments are played
// and the club returns to the school screen.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/message_scenery.h"
#include "platform/cp932.h"
#include "season/calendar/calendar.h"
#include "season/calendar/day_advance.h"
#include "season/calendar/today.h"
#include "season/events/event_scene.h"
#include "season/services.h"
#include "season/tournament/play_day.h"
#include "season/tournament/tournament.h"
#include "season/replies.h"

namespace {

constexpr int kAdvances = 0x1d;  // SystemRecord byte: the own school goes on
constexpr int kReplyTopMenu = REPLY_TOP_MENU;

char g_text[512];
ScriptEntry g_play_day_script[2];
MessageCast g_play_day_cast;
MessageRequest g_play_day_request;

bool TournamentCode(int code) { return code >= 10 && code <= 14; }

// Where the announcements stand over the tournament table: the place of
// the day's conversations, on the notice background.
constexpr int kAnnounceX = 72;
constexpr int kAnnounceY = 115;

// A one-line announcement spoken by the club's first manager, or by the
// navigator where no club of the user's plays (the tournament mode, or a
// club without managers). reply 0 with no owner: nobody is told when it
// ends.
void Announce(const std::string& text, int reply, int buttons) {
  const std::size_t n = std::min(text.size(), sizeof g_text - 1);
  std::memcpy(g_text, text.data(), n);
  g_text[n] = '\0';
  const bool club = System_PlayMode(Game_State().system) != PLAY_MODE_TOURNAMENT;
  const bool has_manager = club && Game_State().school.manager_count > 0;
  std::memset(&g_play_day_cast, 0xFF, sizeof g_play_day_cast);
  g_play_day_cast.index[CAST_MANAGER1] = has_manager ? 0 : -1;
  const std::uint8_t speaker = has_manager ? 0 : CHR_NAVIGATOR;
  g_play_day_script[0] =
      ScriptEntry{g_text, speaker, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_SPEAKER_LEFT, 0, MSGBG_NOTICE};
  g_play_day_script[1] = ScriptEntry{nullptr, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF};
  g_play_day_request = MessageRequest{};
  g_play_day_request.owner = reply != 0 ? Season_Services().ReplyWindow() : nullptr;
  g_play_day_request.reply_id = reply;
  g_play_day_request.kind = MSGWND_CONVERSATION;
  g_play_day_request.x = kAnnounceX;
  g_play_day_request.y = kAnnounceY;
  g_play_day_request.width = 400;
  g_play_day_request.width_from_text = 1;
  g_play_day_request.script = g_play_day_script;
  g_play_day_request.cast = &g_play_day_cast;
  g_play_day_request.buttons = buttons;
  Season_Services().ShowMessage(nullptr, g_play_day_request, 1);
}

std::string FinalTeamName() {
  const int final_node = Tnmt_FinalNode();
  if (final_node < 0) return {};
  const BracketNode& f = Tnmt_Nodes()[final_node];
  const int t = Tnmt_FindTeam(Tnmt_TeamCount(), f.school, f.prefecture);
  if (t < 0) return {};
  char name[sizeof(TournamentTeam::name) + 1];
  Day_CopyName(name, sizeof name, Tnmt_Teams()[t].name, sizeof Tnmt_Teams()[t].name);
  return name;
}

std::string ChampionText(const std::string& name) {
  const std::string format = "%sが優勝を決めました！"_sj;
  return format.substr(0, format.find("%s")) + name + format.substr(format.find("%s") + 2);
}

}  // namespace

TournamentDayOutcome Tnmt_PlayDay() {
  GameState& g = Game_State();
  SystemRecord& sys = g.system;
  TournamentInfo& info = g.tournament_info;
  SeasonServices& shell = Season_Services();

  if (System_PlayMode(sys) == PLAY_MODE_TOURNAMENT) {
    if (info.rounds_left != 0) return TournamentDayOutcome::Unchanged;
    info.rounds_left = -1;
    Rec_SetU8(sys, kAdvances, 0);
    Announce(ChampionText(FinalTeamName()), kReplyTopMenu, MSGWND_BUTTON_NONE);
    return TournamentDayOutcome::Announced;
  }

  if (!TournamentCode(Tnmt_TodayCode(sys))) return TournamentDayOutcome::NothingToDo;

  if (info.rounds_left == 0) {  // the final was played today
    shell.PumpMessages();
    const TnmtAnnouncement a = Tnmt_SettleFinal(Tnmt_TodayCode(sys));
    Announce(a.text, a.reply, MSGWND_BUTTON_NONE);
    return TournamentDayOutcome::Announced;
  }
  if (info.rounds_left != -1) return TournamentDayOutcome::NothingToDo;

  // The tournament is settled: its remaining days are skipped.
  const int today = Cal_TodayScheduleCode(sys, g.schedule, 1);
  if (!TournamentCode(today)) {
    TnmtSkipping = 0;
    return TournamentDayOutcome::NothingToDo;
  }
  shell.PumpMessages();
  if (!TnmtSkipping) Announce("大会終了日まで日程をスキップします。"_sj, 0, MSGWND_BUTTON_LOCKED);
  shell.EnableTournamentWindow(0);
  TnmtSkipping = 1;
  Cal_AdvanceDay(&sys);
  shell.RepaintCaption();
  if (TournamentCode(Tnmt_TomorrowCode(sys, 1))) return TournamentDayOutcome::SkipAgain;  // the step runs again tomorrow

  Tnmt_CloseTournament(today);
  shell.CloseTournamentWindow();
  shell.CloseMessageFrame();
  shell.PlayMusic(8);
  shell.OpenSchoolScreen();
  return TournamentDayOutcome::Over;
}
