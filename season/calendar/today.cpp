/*
 * Carries out the plan in today's schedule cell and tells the caller through TodayOutcome what
 * should follow. Cal_RunTodaySchedule first tries the reasons not to run the day; those exits come
 * before g_ran is set, so the day does not yet count as run. It then counts scouting down once per
 * date and branches on the plan. A nonzero no_scene means advance mode, which leaves out the
 * refusals and passing notices but not the dismissal. Cal_ForgetTodaySchedule clears the
 * remembered days.
 */
#include "season/calendar/today.h"

#include <algorithm>
#include <cstring>

#include "data/daily_rolls.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/lineup.h"
#include "data/match_teams.h"
#include "data/message_scenery.h"
#include "data/school_file.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "season/calendar/calendar.h"
#include "season/events/injury_event.h"
#include "season/events/practice_report.h"
#include "season/services.h"
#include "season/tournament/tournament.h"
#include "season/training/ground_setup.h"
#include "season/training/practice.h"

HWND DayNoticeWindow = nullptr;

namespace {

// The dismissal notice spells this number out in its text, so the two must change together.
constexpr int kAvailableNeeded = 16;

// Today's notice: one request shared by every notice of the day, its
// script and cast kept for as long as the window shows them.
char g_notice_text[2][256];
// Room for two spoken lines and the entry with null text that ends the script.
ScriptEntry g_notice_script[3];
MessageCast g_notice_cast;
MessageRequest g_notice;

// The date whose schedule step has run (the weather bits left out).
struct RunDate {
  // False until a day is stored, so a fresh record matches no date, not even date word 0.
  bool valid = false;
  DateWord date = 0;
  // Cal_AdvanceDay raises this counter with every day moved, so two days with an equal date word
  // still differ.
  U16 day_counter = 0;
};
RunDate g_ran;
RunDate g_scanned;
bool g_repeated_scan = false;

// Masks out bits 20 to 28, so that weather set later in the day does not make it look like a new
// day.
DateWord DateKey(DateWord d) { return d & ~(0x1FFu << 20); }

// The cap keeps loops over the club inside the team array whatever count the record holds.
int TodayClubPlayers(const SchoolRecord& s) { return std::min(School_PlayerCount(s), TEAM_PLAYERS); }
int ClubManagers(const SchoolRecord& s) { return std::min<int>(s.manager_count, SCHOOL_MANAGERS); }

void CopyText(char* dest, const char* text) {
  std::strncpy(dest, text, sizeof g_notice_text[0] - 1);
  // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
  dest[sizeof g_notice_text[0] - 1] = '\0';
}

// Shows one to two lines spoken by a random club manager (nobody when the
// club has none: no draw is made). The frame is kept for the sequencer.
int ShowDayNotice(const char* line1, const char* line2, int reply, int buttons) {
  const int managers = ClubManagers(Game_State().school);
  const int speaker = managers > 0 ? Rand_Range(0, managers - 1) : -1;
  // Filling with 0xFF makes the signed one-byte indexes -1, nobody; only the first manager's place
  // is then given a speaker.
  std::memset(&g_notice_cast, 0xFF, sizeof g_notice_cast);
  g_notice_cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(speaker);
  const std::uint8_t character = speaker >= 0 ? 0 : 0xFF;
  const std::int32_t style = speaker >= 0 ? SCRIPT_SPEAKER_LEFT : SCRIPT_SPEAKER_NARRATION;
  CopyText(g_notice_text[0], line1);
  // The first line sets the scene: the notices' pink wash (a first line
  // keeps nothing from before, so 0xFF there would leave no background).
  g_notice_script[0] = ScriptEntry{g_notice_text[0], character, 0xFF, 0xFF, 0xFF, style, 0, MSGBG_NOTICE};
  int lines = 1;
  if (line2) {
    CopyText(g_notice_text[1], line2);
    g_notice_script[1] = ScriptEntry{g_notice_text[1], character, 0xFF, 0xFF, 0xFF, style, 0, 0xFF};
    lines = 2;
  }
  g_notice_script[lines] = ScriptEntry{nullptr, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF};
  g_notice = MessageRequest{};
  g_notice.owner = Season_Services().ReplyWindow();
  g_notice.reply_id = reply;
  g_notice.kind = MSGWND_CONVERSATION;
  g_notice.x = 0;
  g_notice.y = 0;
  g_notice.width = 400;
  g_notice.width_from_text = 1;
  g_notice.script = g_notice_script;
  g_notice.cast = &g_notice_cast;
  g_notice.speech_style = SPEECH_PLAIN;
  g_notice.buttons = buttons;
  HWND window = nullptr;
  const int result = Season_Services().ShowMessage(&window, g_notice, 1);
  DayNoticeWindow = window ? GetParent(window) : nullptr;
  return result;
}

// The day cannot be run as planned: a notice waits for its reply.
TodayOutcome Refuse(const char* text, int reply) {
  SeasonServices& shell = Season_Services();
  // The school screen is disabled and messages are pumped before the notice opens, so no further
  // command is taken from it while the reply is pending. Nothing in this function enables it
  // again.
  shell.EnableSchoolScreen(0);
  shell.PumpMessages();
  ShowDayNotice(text, nullptr, reply, MSGWND_BUTTON_OK);
  shell.ResetCommands();
  return TodayOutcome::Wait;
}

bool IsDismissalDay(DateWord date) {
  const unsigned month = DateWord_Month(date), day = DateWord_Day(date);
  return day == 0 && (month == 4 || month == 8);  // May 1, September 1
}

// A rest or examination day says so and goes on.
void PassingNotice(const char* text) {
  // Unlike Refuse, this waits for no reply: the locked notice stands for a moment and the caller
  // carries on with the day.
  ShowDayNotice(text, nullptr, REPLY_WITHDRAWAL, MSGWND_BUTTON_LOCKED);
  Season_Services().Wait(500);
}

// The practice match: the opponent of the prefecture read into the slot of
// its side, its players' conditions rolled and its lineup made.
void SetUpPracticeMatch(int code) {
  GameState& g = Game_State();
  OfficialMatchFlag = 0;
  // A draw of 1 puts the opponent in slot B and 2 puts it in slot A.
  PracticeOpponentSide = static_cast<std::uint8_t>(Rand_Range(1, 2));
  const int side = PracticeOpponentSide == 1 ? MATCH_SLOT_B : MATCH_SLOT_A;
  MatchTeam_Clear(side);
  MatchTeamSlot& slot = MatchTeam_Slot(side);
  char name[16] = {};
  // The hundreds of the code hold the opponent's number plus one: 1206 is plan 6 against school 11
  // of the user's prefecture. If no file name can be formed, the slot stays cleared.
  const int school = code / 100 - 1;
  if (Save_MakeSchoolFileName(name, sizeof name, g.system.prefecture, school) == 0 &&
      Save_ReadSchoolFile(DATA_FOLDER_GAME, name, nullptr, nullptr, &slot.school, &slot.director,
                          slot.managers.data(), slot.team.data()) != 0) {
    MatchTeam_Clear(side);  // a missing file leaves the records zero
  }
  const int count = TodayClubPlayers(slot.school);
  for (int i = 0; i < count; ++i) {
    PlayerRecord& p = slot.team[i];
    // The same rule as for the user's team at the day's change: values below 5 are rolled again, 5
    // and above stay.
    if (Player_Condition(p) < 5) Player_SetCondition(p, static_cast<unsigned>(Gen_RollCondition(0, p)) & 0x0F);
  }
  Lineup_AutoSelectMembers(slot.team.data(), slot.school, slot.director);
  Lineup_AutoOrder(slot.team.data(), slot.school, slot.director);
  // These point into the match slot itself, so the slot must stay filled for as long as message
  // texts use them.
  MsgText_OpponentSchool = &slot.school;
  MsgText_OpponentPlayers = slot.team.data();
}

}  // namespace

int Schedule_CountAvailablePlayers(const PlayerRecord* team, const SchoolRecord& school) {
  if (!team) return 0;
  int n = 0;
  const int count = TodayClubPlayers(school);
  for (int i = 0; i < count; ++i) {
    const PlayerRecord& p = team[i];
    if (Rec_U8(p, 78) == 0 && !Player_Absent(p) && !Player_InHospital(p)) ++n;
  }
  return n;
}

void Takou_CountDownScouting(ManagerRecord* managers, int count, SystemRecord& system) {
  if (!managers) return;
  count = std::clamp(count, 0, SCHOOL_MANAGERS);
  for (int m = 0; m < count; ++m) {
    ManagerRecord& manager = managers[m];
    // The days left are stored in the system record by the manager's own index, not by position in
    // the array. An index out of range is skipped, as it would write over other bytes of the
    // record.
    const int index = static_cast<int>(Manager_Index(manager));
    if (index >= SCHOOL_MANAGERS) continue;
    const int days = static_cast<std::int8_t>(Rec_U8(system, SYSTEM_SCOUTING_DAYS + index));
    if (days == 0) continue;
    // A value of 2 goes to 1 and then to 0, and the task is released on the day it reaches 0. A
    // value already at 0 means no scouting and is left alone. Each call takes off a day, so the
    // caller must make it once per date.
    const int left = days - 1;
    Rec_SetU8(system, SYSTEM_SCOUTING_DAYS + index, static_cast<U8>(left));
    if (left == 0) {
      manager.task_prefecture = 255;
      manager.task_school = 255;
      manager.task_code = 0;
    }
  }
}

void Cal_ForgetTodaySchedule() {
  g_ran = RunDate{};
  g_scanned = RunDate{};
  g_repeated_scan = false;
}

int Cal_RepeatedNextDayScan(const SystemRecord& system, int slot) {
  // Slot 0 opens a new scan: it is compared with the scan before and then replaces it. The other
  // slots return the answer kept from slot 0, so a scan has to ask for slot 0 first.
  if (slot == 0) {
    const RunDate now{true, DateKey(system.date), Game_State().school.day_counter};
    g_repeated_scan = g_scanned.valid && g_scanned.date == now.date && g_scanned.day_counter == now.day_counter;
    g_scanned = now;
  }
  return g_repeated_scan ? 1 : 0;
}

int Cal_TodayScheduleRan(const SystemRecord& system) {
  return g_ran.valid && g_ran.date == DateKey(system.date) &&
                 g_ran.day_counter == Game_State().school.day_counter
             ? 1
             : 0;
}

TodayOutcome Cal_RunTodaySchedule(SystemRecord* system, int no_scene) {
  if (!system) return TodayOutcome::Unchanged;
  GameState& g = Game_State();
  SeasonServices& shell = Season_Services();
  const bool advance = no_scene != 0;
  // A negative code is raised to 0 and so treated as a day with nothing planned.
  const int code = std::max(0, Cal_TodayScheduleCode(*system, g.schedule, 0));
  const int plan = code % 100;
  const bool repeat = Cal_TodayScheduleRan(*system) != 0;
  // On a repeated call the report is kept, since it belongs to this same day.
  if (!repeat) Cal_ClearPracticeReport(g.school);
  const int available = Schedule_CountAvailablePlayers(g.team.data(), g.school);

  // Nothing planned: the day is not run.
  if (code == 0) {
    if (advance) return TodayOutcome::Unchanged;
    return Refuse("スケジュールが設定されていません。\nスケジュールを設定してください。"_sj, REPLY_NO_SCHEDULE);
  }
  // This test also holds in advance mode, which is left first so that the notice is seen. It comes
  // after the empty-plan test, so an unplanned May 1 is refused for its missing plan instead.
  if (available < kAvailableNeeded && IsDismissalDay(system->date)) {
    if (advance) shell.LeaveAdvanceMode();
    shell.EnableSchoolScreen(0);
    ShowDayNotice("おや、部員数が１６人を下回ってしまったようですねえ。\nこれでは、試合には出られませんよねえ。"_sj,
                  "今まで頑張ってきた監督には申し訳ないけど、責任をとって辞めてもらうことになるんじゃないですかねえ…。"_sj,
                  REPLY_DISMISSAL, MSGWND_BUTTON_NONE);
    shell.ResetCommands();
    shell.PlayMusic(13);
    return TodayOutcome::Dismissed;
  }
  // Weather is tested before the head count, so a rainy day with too few players gives the rain as
  // its reason.
  if (!advance && plan == 6) {
    const unsigned weather = DateWord_Weather(system->date);
    if (weather == WEATHER_RAIN) {
      return Refuse("今日は雨で練習試合は中止です。\n今日は休みにします。"_sj, REPLY_MATCH_CANCELLED);
    }
    if (weather == WEATHER_SNOW) {
      return Refuse("今日は雪で練習試合は中止です。\n今日は休みにします。"_sj, REPLY_MATCH_CANCELLED);
    }
    if (available < kAvailableNeeded) {
      return Refuse("試合をするには人数が足りません。\n今日の試合は中止して休みにします。"_sj, REPLY_MATCH_CANCELLED);
    }
  }
  if (!advance && code >= 10 && code <= 14 && available < kAvailableNeeded) {
    shell.EnableTournamentWindow(0);
    shell.PumpMessages();
    ShowDayNotice("試合をするには人数が足りないので、残念ですが公式戦は辞退します。\nとりあえず今日は休みにします。"_sj,
                  nullptr, REPLY_WITHDRAWAL, MSGWND_BUTTON_OK);
    return TodayOutcome::Wait;
  }
  if (!advance && code == 7) PassingNotice("今日は休みです。"_sj);
  if (!advance && code == 9) PassingNotice("テスト期間中なので練習はありません。"_sj);

  if (!repeat) {
    Takou_CountDownScouting(g.managers.data(), ClubManagers(g.school), *system);
    // Marked together with the countdown so that a second call on this date takes no further day
    // off. The switch below has no such guard and runs on every call that reaches it.
    g_ran = RunDate{true, DateKey(system->date), g.school.day_counter};
  }

  TodayOutcome outcome = TodayOutcome::Unchanged;
  switch (plan) {
    case 1: case 2: case 3: case 4: case 5: case 8:
      outcome = advance ? TodayOutcome::Wait : TodayOutcome::PracticeAnimation;
      school::Ground_SetUpToday(plan);
      shell.StartPracticeAnimation(plan);
      // Practice gets the whole code, hundreds included, while the ground and the animation get
      // only the plan. Its effects are in the records before the tired and absent are marked, and
      // the injury check comes last.
      Train_ApplyDailyPractice(g.team, g.school, *system, code);
      Cal_MarkTiredAndAbsent(g.team, g.school, code);
      Cal_ShiftDailyEvents();
      Evt_CheckInjuryFinding();
      break;
    case 7:
      Train_ApplyDailyPractice(g.team, g.school, *system, 7);
      Cal_MarkTiredAndAbsent(g.team, g.school, 7);
      Cal_ShiftDailyEvents();
      if (!no_scene) outcome = TodayOutcome::DailyReport;
      break;
    case 6:
      // In advance mode the match is not set up and the outcome stays Unchanged.
      if (!advance) {
        SetUpPracticeMatch(code);
        outcome = TodayOutcome::Match;
      }
      break;
    case 9: {
      const int count = TodayClubPlayers(g.school);
      for (int i = 0; i < count; ++i) Train_Rest(g.team[i]);
      outcome = TodayOutcome::TournamentStep;
      break;
    }
    case 10: case 11: case 12: case 13: case 14:
      // A nonzero result means a match is to be shown, and the table and round count are left
      // alone here. Otherwise the table is refreshed and one round is taken off, never going below
      // 0.
      if (Tnmt_PlayDueMatches(Tnmt_RoundLimit(), 0) != 0) {
        OfficialMatchFlag = 1;
        outcome = TodayOutcome::Match;
      } else {
        Tnmt_RefreshTable();
        if (g.tournament_info.rounds_left > 0) --g.tournament_info.rounds_left;
        outcome = TodayOutcome::TournamentStep;
      }
      break;
    default:
      if (!no_scene) outcome = TodayOutcome::DailyReport;
      break;
  }
  return outcome;
}

void Day_CopyName(char* dest, std::size_t dest_size, const char* field, std::size_t field_size) {
  if (!dest || dest_size == 0) return;
  // The field may fill its whole width without a terminator, so the length is bounded by both
  // sizes. A full 8-byte field copied into 5 bytes gives 4 characters and the terminator; a null
  // field gives an empty string.
  const std::size_t n = field ? strnlen(field, std::min(field_size, dest_size - 1)) : 0;
  if (n) std::memcpy(dest, field, n);
  dest[n] = '\0';
}
