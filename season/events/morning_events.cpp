/*
 * Plays the scenes that can open a day: an old boy's visit, a transfer student, the training-camp
 * question, two kinds of donation and the rival scene. Each step tests the date, the advance mode
 * and flags in the SystemRecord, then changes the saved game and builds a script for the message
 * window. The changes to budget, team and flags stand even if the window does not open. Scripts
 * and composed texts are static because the window reads them after the step has returned, and the
 * scene's reply id tells the main loop how to go on. Months and days count from 0, so month 3, day
 * 0 is April 1.
 */
#include "season/events/morning_events.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/menu_commands.h"
#include "data/school_file.h"
#include "media/grade.h"
#include "media/picture.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "platform/win_user.h"
#include "season/calendar/calendar.h"
#include "season/events/event_records.h"
#include "season/events/event_scene.h"
#include "season/events/event_talk.lines.h"
#include "season/services.h"
#include "season/tournament/tournament.h"
#include "season/replies.h"

using namespace evt;

// Fixed dates first, then the weekday rules (weekday 1 Monday, 6 Saturday).
// The February and June Monday rules stand for the first Monday (the school
// trip's start and the ball games).
const std::uint32_t NoVisitDays[NO_VISIT_ENTRIES] = {
    Evt_NoVisitDate(6, 20),    Evt_NoVisitDate(11, 24),  Evt_NoVisitDate(2, 19),  Evt_NoVisitDate(8, 0),
    Evt_NoVisitDate(0, 6),     Evt_NoVisitDate(1, 13),   Evt_NoVisitDate(11, 23), Evt_NoVisitRule(8, 4, 1),
    Evt_NoVisitRule(9, 4, 1),  Evt_NoVisitRule(6, 3, 1), Evt_NoVisitRule(11, 2, 1), Evt_NoVisitRule(2, 1, 1),
    Evt_NoVisitRule(6, 3, 6),  Evt_NoVisitRule(1, 1, 1), Evt_NoVisitRule(5, 1, 1),
};

namespace {

constexpr ScriptEntry kMorningEventsEnd{nullptr, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, SCRIPT_NONE, 0, 0, SCRIPT_NONE};

// Builds a line that uses only the two outer portrait places. The scenes here pass background 0
// for their first line and leave 0xFF on the lines after it.
ScriptEntry MorningEventsLine(const char* text, std::uint8_t left, std::uint8_t right, int speaker,
                              std::uint8_t background = 0xFF) {
  return ScriptEntry{text, left, right, 0xFF, 0xFF, speaker, 0, background};
}

GameState& G() { return Game_State(); }

// The play mode sits in the two low bits; the mask keeps the other flags out of the comparison.
int DayMode(const SystemRecord& s) { return s.mode_flags & 0x03; }

// Raises the budget but stops it at 9999: 9900 + 304 gives 9999. The sum is formed as an int, so
// the cap applies before the value goes back into the U16.
void ClampAdd(SchoolRecord& school, int amount) {
  school.budget = static_cast<U16>(std::min(9999, static_cast<int>(school.budget) + amount));
}

// The old boys' command of the manager menu.
void EnableOBCommand(bool on) { Season_Services().SetCommandEnabled(CMD_OB, on); }

// --- The old boys' visit ----------------------------------------------------------

MessageRequest VisitRequest;
MessageCast VisitCast;

// k must be 0 to 9, as there is no range check; the caller's Rand_Range(0, 9) has to change
// together with the number of lines.
const char* VisitManagerLine(int k) {
  static const char* const lines[10] = {
      "監督、ＯＢの方が来てます。"_sj,
      "失礼します、監督。ＯＢの方がみえられましたが。"_sj,
      "あ、監督。ＯＢが来ましたよ。"_sj,
      "野球部のＯＢが来てるそうですよ。何でも練習を見学したいとか。"_sj,
      "監督、野球部のＯＢって人が来てますが。"_sj,
      "すいません、監督。ＯＢって人が来てますよ。"_sj,
      "監督、ＯＢの人が練習を見に来ました。"_sj,
      "あ、監督。野球部の卒業生が来たらしいですけど。"_sj,
      "すいません、監督。野球部の卒業生が練習を見に来たそうです。"_sj,
      "失礼します。卒業生の方が練習を見たいそうです。"_sj,
  };
  return lines[k];
}

const char* VisitAlumnusLine(int k) {
  static const char* const lines[6] = {
      "監督、お久しぶりです。"_sj, "ども、お久しぶりです。"_sj, "ご無沙汰しています。"_sj,
      "こんにちは、やってますね。"_sj, "どうですか？"_sj, "ＯＢはいかがっすかー？"_sj,
  };
  return lines[k];
}

const char* VisitDirectorLine(int k) {
  static const char* const lines[7] = {
      "お、よく来たな。\nゆっくりしていってくれ。"_sj,
      "よう。久しぶりじゃないか。"_sj,
      "久しぶりだな。元気か？\nまあ、練習でも見てやってくれよ。"_sj,
      "元気そうじゃないか。\nちょっと、練習を見てやってくれないか。"_sj,
      "ちょうど練習を始めるところだ。ちょっと見てやってくれ。"_sj,
      "ちょうどいいところに来たな。"_sj,
      "そっちはどうだ？\nこっちも頑張っているぞ。"_sj,
  };
  return lines[k];
}

}  // namespace

// --- Day count decoding ------------------------------------------------------------

DecodedDay Cal_DecodeDayCount(const SystemRecord& system, int count) {
  // Walks forward from the first month, taking off whole months until the rest falls inside one,
  // and carries the weekday of each month's first day along. Example: count 35, first weekday 2,
  // months of 30 and 31 days. One month comes off, leaving day 5; the new first weekday is (2 +
  // 30) % 7 = 4, so the day's weekday is (5 + 4) % 7 = 2, in week 1.
  DecodedDay d;
  int month = static_cast<int>(System_FirstMonth(system)) % 12;
  int first = static_cast<int>(DateWord_FirstWeekday(system.date)) % 7;
  // A negative count is read as day 0 of the first month.
  int left = std::max(0, count);
  while (left >= Cal_MonthDays(month)) {
    left -= Cal_MonthDays(month);
    first = (first + Cal_MonthDays(month)) % 7;
    month = (month + 1) % 12;
  }
  d.month = month;
  d.day = left;
  // Weeks are blocks of seven days from the 1st, not calendar rows, so week 2 with weekday 1 means
  // the second Monday of the month.
  d.week = left / 7 + 1;
  d.weeks = (Cal_MonthDays(month) + first + 6) / 7;
  // A month of 31 days starting on weekday 6 touches (31 + 6 + 6) / 7 = 6 calendar rows. The day's
  // own week never passes 5, since day 30 gives 30 / 7 + 1, so a 6 could match no day.
  if (d.weeks == 6) d.weeks = 5;
  d.weekday = (left + first) % 7;
  return d;
}

// The same decoding for the running game, for callers that want single values; a null pointer
// skips that value.
void Cal_DecodeDayCount(int* month, int* day, int* week, int* weeks, int* weekday, int count) {
  const DecodedDay d = Cal_DecodeDayCount(Game_State().system, count);
  if (month) *month = d.month;
  if (day) *day = d.day;
  if (week) *week = d.week;
  if (weeks) *weeks = d.weeks;
  if (weekday) *weekday = d.weekday;
}

bool Evt_IsNoVisitDay(const SystemRecord& system) {
  // Two sources describe today: fixed dates are compared with the date word, weekday rules with
  // the decoded day count. kDayCount must therefore be up to date before this is called.
  const DecodedDay d = Cal_DecodeDayCount(system, Rec_U16(system, kDayCount));
  const int month = static_cast<int>(DateWord_Month(system.date));
  const int day = static_cast<int>(DateWord_Day(system.date));
  for (std::uint32_t e : NoVisitDays) {
    // An entry packs its kind in bits 0-1, its value in bits 2-10, the month in bits 11-14 and the
    // weekday in bits 15-17. The value is a day of the month for kind 0 and a week number for kind
    // 1. Entries of another kind match nothing.
    const int kind = static_cast<int>(e & 3);
    const int value = static_cast<int>((e >> 2) & 0x1FF);
    const int entry_month = static_cast<int>((e >> 11) & 0xF);
    const int entry_weekday = static_cast<int>((e >> 15) & 7);
    if (kind == 0) {
      if (entry_month == month && value == day) return true;
    } else if (kind == 1) {
      const bool week = value == 4 ? d.week == d.weeks : d.week == value;
      if (entry_month == d.month && entry_weekday == d.weekday && week) return true;
    }
  }
  return false;
}

bool Evt_OBVisitAllowedToday(const SystemRecord& system, const SchoolRecord& school) {
  const int mode = DayMode(system);
  if (mode == PLAY_MODE_TOURNAMENT_DAY || mode == PLAY_MODE_TOURNAMENT) return false;
  const int year = static_cast<int>(DateWord_Year(system.date));
  const int month = static_cast<int>(DateWord_Month(system.date));
  // With a nonzero founding value, years 0 and 1 have no visits and year 2 has them only in months
  // 4 to 7, May to August. From year 3 on this block no longer matters.
  if (school.founding != 0) {
    if (year < 2) return false;
    if (year == 2 && (month < 4 || month > 7)) return false;
  }
  // Only the last two digits of the schedule code count here: 103 is read as 3 and allows a visit,
  // 105 is read as 5 and does not.
  const int code = Cal_TodayScheduleCode(system, Game_State().schedule, 0) % 100;
  if (code < 1 || code > 4) return false;
  if (DateWord_Day(system.date) == 0) return false;
  return !Evt_IsNoVisitDay(system);
}

ObVisitOutcome Evt_OBVisit(HWND, SystemRecord* system, SchoolRecord* school, DirectorRecord* director) {
  if (!system || !school || !director) return ObVisitOutcome::Unchanged;
  const bool advance = Evt_InAdvanceMode();
  const ObVisitOutcome no_scene = advance ? ObVisitOutcome::Unchanged : ObVisitOutcome::NoVisit;
  // Cleared before anything is drawn, so a day without a visit cannot keep yesterday's flag.
  Rec_SetU16(*system, kVisitFlag, 0);

  bool visit = Evt_OBVisitAllowedToday(*system, *school);
  if (visit) {
    // Better recruiting makes visits likelier. A value of 299 gives 29 and the argument 3, 300 to
    // 699 give 5, and from 700 on it is 7.
    const int v = director->recruiting / 10;
    visit = Rand_Chance(v < 30 ? 3 : v < 70 ? 5 : 7) != 0;
    // With nobody in the alumni table the visit is dropped, so the pick further down cannot return
    // -1 and store that as an alumnus index.
    if (Evt_CountAlumni() == 0) visit = false;
  }
  if (!visit) {
    EnableOBCommand(false);
    return no_scene;
  }

  Rec_SetU16(*system, kVisitFlag, 1);
  const int r = Rand_Range(0, 1);
  const int manager = Evt_PickRandomManager();
  const int alumnus = Evt_PickRandomAlumnus();
  // Flag and alumnus are saved before the advance mode is looked at. A visit during automatic days
  // therefore counts and enables the old boys' command; only the scene is left out.
  Rec_SetU16(*system, kVisitAlumnus, static_cast<U16>(alumnus));
  static ScriptEntry script[3];
  if (r == 0) {
    const char* text = VisitManagerLine(Rand_Range(0, 9));
    script[0] = MorningEventsLine(text, manager >= 0 ? CHR_MANAGER1 : CHR_NONE, CHR_NONE, SCRIPT_SPEAKER_LEFT, 0);
    // This variant needs two of the three static entries. The end mark also hides anything an
    // earlier visit left in the third.
    script[1] = kMorningEventsEnd;
  } else {
    const char* greeting = VisitAlumnusLine(Rand_Range(0, 5));
    const char* answer = VisitDirectorLine(Rand_Range(0, 6));
    script[0] = MorningEventsLine(greeting, CHR_ALUMNUS, CHR_DIRECTOR, SCRIPT_SPEAKER_LEFT, 0);
    script[1] = MorningEventsLine(answer, CHR_ALUMNUS, CHR_DIRECTOR, SCRIPT_SPEAKER_RIGHT);
    script[2] = kMorningEventsEnd;
  }
  EnableOBCommand(true);
  if (advance) return no_scene;
  EvtScene scene;
  scene.script = script;
  // With no manager the index is -1, and the announcing line above then uses CHR_NONE instead of a
  // cast slot.
  scene.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(manager);
  scene.cast.index[CAST_ALUMNUS] = static_cast<std::int8_t>(alumnus);
  scene.reply_id = REPLY_MATCH_OFFER;
  scene.x = 72;
  scene.y = 115;
  scene.fitted = 1;
  Evt_PlayScene(VisitRequest, VisitCast, scene);
  return ObVisitOutcome::Visit;
}

// Accepts null, in which case nothing is freed.
void Pict_ReleaseObject(Picture* picture) {
  if (picture) Pict_Free(*picture);
}

// --- The transfer student ------------------------------------------------------------

int Evt_ShowPlayerNotice(HWND owner, HWND* out, int x, int y, int framed, int player, const ScriptEntry* script,
                         int style) {
  // All notices opened here share this request and cast, so a second call overwrites what a window
  // still open from the first one reads. The script belongs to the caller and must outlive the
  // call as well.
  static MessageRequest request;
  static MessageCast cast;
  request = MessageRequest{};
  cast = MessageCast{};
  cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(player);
  request.x = x;
  request.y = y;
  request.width = 400;
  request.width_from_text = 1;
  request.script = script;
  request.cast = &cast;
  if (style == 1) {
    // The end of the line itself replies, so that the reply id reaches the
    // main loop as the scene to go on with.
    request.owner = Evt_ReplyWindow();
    request.reply_id = REPLY_PRACTICE_MATCH_OFFER;
    request.buttons = MSGWND_BUTTON_NONE;
  } else {
    request.owner = owner;
    request.reply_id = REPLY_OK;
    request.buttons = MSGWND_BUTTON_OK;
  }
  const int r = Evt_OpenScene(request, framed, out);
  // The owner is locked only once the notice is really open; after a failure it would otherwise
  // wait for an answer that nobody can give.
  if (r == 0 && owner && IsWindow(owner)) EnableWindow(owner, FALSE);
  return r;
}

int Evt_TransferStudent(HWND owner) {
  if (Evt_InAdvanceMode()) return -1;
  GameState& g = G();
  SystemRecord& sys = g.system;
  // Month 8 and weekday 1 are the Mondays of September.
  if (DateWord_Month(sys.date) != 8 || DateWord_Weekday(sys.date) != 1) return -1;
  if (Rec_U8(sys, kTransferFlag) == 1) return -1;
  // One slot is drawn, and an empty one ends the attempt. The year's flag is still unset then, so
  // the next Monday of the month tries again.
  PlayerRecord& member = g.new_members[static_cast<std::size_t>(Rand_Range(0, NEW_MEMBERS - 1))];
  if (member.index == 0xFF) return -1;
  SchoolRecord& school = g.school;
  const int count = School_PlayerCount(school);
  if (school.first_years >= 20 || school.second_years >= 20 || count >= TEAM_PLAYERS) return -1;

  // The player count is also the first free team index. It was read before first_years goes up,
  // and the new record's index must equal its place in the team because the notice's cast refers
  // to it.
  PlayerRecord& joined = g.team[static_cast<std::size_t>(count)];
  joined = member;
  Player_SetYear(joined, 0);
  joined.index = static_cast<U8>(count);
  school.first_years = static_cast<U8>(school.first_years + 1);

  // The script entry keeps a pointer to this text, so it has to be static. The family buffer may
  // be local, since snprintf copies it.
  static char text[128];
  char family[9];
  Evt_CopyName(family, sizeof family, joined.family_name, sizeof joined.family_name);
  std::snprintf(text, sizeof text, "転校生の%sです。今日からよろしくお願いします。"_sj, family);
  static ScriptEntry script[2];
  script[0] = MorningEventsLine(text, CHR_PLAYER1, CHR_NONE, SCRIPT_SPEAKER_LEFT, 0);
  script[1] = kMorningEventsEnd;
  Evt_ShowPlayerNotice(owner, nullptr, 72, 115, 1, count, script, 1);

  // The new member has been copied into the team, so the source slot is marked empty and cannot
  // supply the same student twice. This and the flag follow whatever the notice returned, because
  // the student has already joined.
  member.index = 0xFF;
  Rec_SetU8(sys, kTransferFlag, 1);
  return 0;
}

// --- The training-camp question --------------------------------------------------------

CampQuestionOutcome Evt_AskTrainingCamp(HWND) {
  // Each call handles the step stored in kCampKind: 1 asks the question, 2 to 5 carry out one of
  // the four answers. A booked camp is stored as 6 (at school), 7 (cheap) or 8 (expensive), and
  // declining the camp returns it to 0.
  static MessageRequest request;
  static MessageCast cast;
  static char question[256];
  static char choices[512];
  static ScriptEntry script[3];
  GameState& g = G();
  SystemRecord& sys = g.system;
  SchoolRecord& school = g.school;
  const int kind = Rec_U8(sys, kCampKind);
  // Kinds 6 to 8 are settled, so calling again neither asks nor charges a second time.
  if (kind == 0 || kind > 5 || Evt_InAdvanceMode()) return CampQuestionOutcome::NoQuestion;
  const int members = school.first_years + school.second_years;
  // Only first and second years are counted. With 30 of them the cheap place costs 30 and the
  // expensive one 150, in the budget's unit of 10,000 yen. The cost is charged for kinds 3 and 4
  // only.
  const int cost = kind == 3 ? members : members * 5;
  EvtScene scene;
  scene.script = script;
  scene.x = 72;
  scene.y = 115;
  scene.cast.index[CAST_MANAGER1] = static_cast<std::int8_t>(school.manager_count > 0 ? 0 : -1);
  const std::uint8_t speaker = school.manager_count > 0 ? CHR_MANAGER1 : CHR_NONE;
  const char* confirm =
      "わかりました。\nそれじゃ早速、手配しておきますね。\nあ、キャンセルはできませんから、後でやめるなんて言わないでくださいよ。"_sj;
  switch (kind) {
    case 1:
      std::snprintf(question, sizeof question, "今年の合宿はどうしますか？\n部費の残りは…%d万円です。"_sj,
                    static_cast<int>(school.budget));
      std::snprintf(choices, sizeof choices,
                    "■学校で（タダ）\n■安い所で（部員数×１万）合計%d万円\n■高い所で（部員数×５万）合計%d万円\n■やらない\n"_sj,
                    members, members * 5);
      script[0] = MorningEventsLine(question, speaker, CHR_DIRECTOR, SCRIPT_SPEAKER_LEFT, 0);
      script[1] = MorningEventsLine(choices, speaker, CHR_DIRECTOR, SCRIPT_SPEAKER_LEFT);
      // Must equal the number of marked lines in the choices text above.
      script[1].choices = 4;
      script[2] = kMorningEventsEnd;
      scene.reply_id = REPLY_CAMP_ANSWER;
      break;
    case 2:
      script[0] = MorningEventsLine(confirm, speaker, CHR_NONE, SCRIPT_SPEAKER_LEFT, 0);
      script[1] = kMorningEventsEnd;
      // The settled kind is stored before the days are marked, so Cal_MarkTrainingCampDays is
      // handed a record that already says 6. The paid places below keep the same order.
      Rec_SetU8(sys, kCampKind, 6);
      Cal_MarkTrainingCampDays(sys);
      scene.reply_id = REPLY_AFTER_ACTIVITY;
      break;
    case 5:
      script[0] = MorningEventsLine("わかりました。それじゃあ、今年は合宿はナシですね。"_sj, speaker, CHR_NONE,
                                    SCRIPT_SPEAKER_LEFT, 0);
      script[1] = kMorningEventsEnd;
      Rec_SetU8(sys, kCampKind, 0);
      scene.reply_id = REPLY_AFTER_ACTIVITY;
      break;
    default:  // 3 a cheap place, 4 an expensive one
      // This test also protects the unsigned budget, which would wrap on a cost above it. A budget
      // equal to the cost is enough and ends at 0.
      if (school.budget >= cost) {
        script[0] = MorningEventsLine(confirm, speaker, CHR_NONE, SCRIPT_SPEAKER_LEFT, 0);
        school.budget = static_cast<U16>(school.budget - cost);
        Rec_SetU8(sys, kCampKind, static_cast<U8>(kind == 3 ? 7 : 8));
        Cal_MarkTrainingCampDays(sys);
        scene.reply_id = REPLY_AFTER_ACTIVITY;
      } else {
        script[0] = MorningEventsLine("ちょっと監督、部費が足りませんよ。\nもう一回考え直してくれませんか？"_sj,
                                      speaker, CHR_NONE, SCRIPT_SPEAKER_LEFT, 0);
        // Nothing is charged or marked, and kCampKind still holds the refused choice while this
        // reply reports the refusal.
        scene.reply_id = REPLY_CAMP_DECLINED;
      }
      script[1] = kMorningEventsEnd;
      break;
  }
  // Payment and calendar marks are already done, so NotShown means only that the talk did not
  // open, not that the booking failed.
  return Evt_PlayScene(request, cast, scene) == 0 ? CampQuestionOutcome::Asked : CampQuestionOutcome::NotShown;
}

// --- Donations -----------------------------------------------------------------------

int Evt_ReputationBand(int reputation) {
  // Each bound is the first value of the next band: 238 is in band 1, 239 in band 2. Below 99 the
  // band is 0 and from 899 on it is 6, which fits the seven-entry tables indexed with it.
  static const int bounds[6] = {99, 239, 399, 599, 759, 899};
  int band = 0;
  while (band < 6 && reputation >= bounds[band]) ++band;
  return band;
}

int Evt_OBDonationAmount(int band, int year) {
  static const int base[7] = {50, 70, 130, 190, 200, 220, 230};
  static const int tenths[10] = {10, 11, 16, 16, 20, 20, 22, 22, 23, 25};
  band = std::clamp(band, 0, 6);
  year = std::clamp(year, 0, 9);
  // The year's factor is in tenths: band 3 in year 2 gives 190 * 16 / 10 = 304. Years after 9 stay
  // at factor 25, so the top amount is 230 * 25 / 10 = 575.
  return base[band] * tenths[year] / 10;
}

namespace {

// Donations come only on days the user plays through, with the events on.
bool DonationsOn(const SystemRecord& sys) { return !Evt_InAdvanceMode() && Evt_EventsOn(sys); }

// A donation's scene (the budget already raised): it opens at (72, 115)
// and its end replies `reply`, the rest of the morning.
int PlayDonationScene(MessageRequest& request, MessageCast& cast, EvtScene scene, int reply) {
  // scene is a copy, so filling in the reply and position leaves the caller's untouched.
  scene.reply_id = reply;
  scene.x = 72;
  scene.y = 115;
  return Evt_PlayScene(request, cast, scene) == 0 ? 0 : -1;
}

}  // namespace

int Evt_OBDonation(int) {
  static MessageRequest request;
  static MessageCast cast;
  static ScriptEntry script[9];
  GameState& g = G();
  const SystemRecord& sys = g.system;
  SchoolRecord& school = g.school;
  if (!DonationsOn(sys)) return -1;
  const int year = static_cast<int>(DateWord_Year(sys.date));
  const int month = static_cast<int>(DateWord_Month(sys.date));
  // A school with founding value 1 waits until year 3 for its first donation, others until year 1.
  if (year < (school.founding == 1 ? 3 : 1)) return -1;
  // The 25th of January, April, July and October.
  if (month % 3 != 0 || DateWord_Day(sys.date) != 24) return -1;

  const int band = Evt_ReputationBand(school.reputation);
  static const int base_chance[7] = {50, 55, 60, 65, 70, 75, 80};
  // The director's value is graded on scale 4, which has no grade bounds:
  // it always reads as grade 6, so the chance ends at its floor of 75.
  constexpr int kDirectorGrade = 6;
  static const int shift[7] = {10, 7, 4, 0, 0, -5, -10};
  int chance = base_chance[band] + shift[kDirectorGrade];
  if (chance < 75) chance = 75;
  // Both ends are included, so a chance of 75 passes on 76 of the 101 possible draws.
  if (Rand_Range(0, 100) > chance) return -1;
  ClampAdd(school, Evt_OBDonationAmount(band, year));

  const int alumnus = Evt_PickRandomAlumnus();
  // Without alumni the pick is -1 and the old boy's lines run without a portrait; the money has
  // been added all the same.
  const std::uint8_t ob = alumnus >= 0 ? CHR_ALUMNUS : CHR_NONE;
  const std::uint8_t k = CHR_DIRECTOR;
  script[0] = MorningEventsLine(kLineObVisitGreeting, ob, k, SCRIPT_SPEAKER_LEFT, 0);
  script[1] = MorningEventsLine(kLineObVisitWelcome, ob, k, SCRIPT_SPEAKER_RIGHT);
  script[2] =
      MorningEventsLine(kLineObVisitBrought, ob, k, SCRIPT_SPEAKER_LEFT);
  script[3] =
      MorningEventsLine(kLineObVisitDonation,
                        ob, k, SCRIPT_SPEAKER_LEFT);
  script[4] = MorningEventsLine(kLineObVisitThanks, ob, k,
                                SCRIPT_SPEAKER_RIGHT);
  script[5] = MorningEventsLine(kLineObVisitCheer, ob, k,
                                SCRIPT_SPEAKER_LEFT);
  script[6] = MorningEventsLine(kLineObVisitPromise, ob, k, SCRIPT_SPEAKER_RIGHT);
  script[7] =
      MorningEventsLine("ＯＢ会の寄付により、部費がアップしました！"_sj, CHR_NONE, CHR_NONE, SCRIPT_SPEAKER_NARRATION);
  script[8] = kMorningEventsEnd;
  EvtScene scene;
  scene.script = script;
  scene.cast.index[CAST_ALUMNUS] = static_cast<std::int8_t>(alumnus);
  return PlayDonationScene(request, cast, scene, REPLY_OB_DONATION_DONE);
}

namespace {

// The shopping street's four scenes; the shopkeeper speaks from the right
// without a portrait.
int ShopScript(ScriptEntry* s, bool berth, bool first) {
  // Fills s with the chosen talk, a narration line and the end mark, and returns the end mark's
  // index. The longest version has 13 spoken lines and so needs 15 entries; the caller's array
  // must stay at least that large.
  const std::uint8_t k = CHR_DIRECTOR;
  const std::uint8_t n = CHR_NONE;
  const int L = SCRIPT_SPEAKER_LEFT;
  const int R = SCRIPT_SPEAKER_RIGHT;
  int i = 0;
  auto add = [&](const char* t, int speaker) {
    s[i] = MorningEventsLine(t, k, n, speaker, i == 0 ? 0 : 0xFF);
    ++i;
  };
  if (berth && first) {
    add("監督さん、ちょっといいかい？\n商店街の者なんだけどね。"_sj, R);
    add("はい、どうされました？"_sj, L);
    add("甲子園出場、おめでとう！\n商店街はその話で持ちきりだよ。"_sj, R);
    add("ありがとうございます。\n選手たちが頑張ってくれたおかげです。"_sj, L);
    add("いやあ、地元の学校が甲子園なんて、\nこんなにうれしいことはないよ。"_sj, R);
    add("それでね、商店街のみんなでお金を出し合ったんだ。\n少ないけど、遠征の足しにしておくれ。"_sj, R);
    add("そんな、よろしいんですか？"_sj, L);
    add("いいんだよ。みんなの気持ちだからさ。"_sj, R);
    add("ありがとうございます。\n大切に使わせていただきます。"_sj, L);
    add("甲子園でも、思いっきり暴れてきておくれよ！"_sj, R);
    add("はい、期待していてください！"_sj, L);
  } else if (berth) {
    add("監督さん！　甲子園出場おめでとう！"_sj, R);
    add("ああ、商店街の。ありがとうございます。"_sj, L);
    add("これ、商店街からの寄付だよ。\nみんなで集めたんだ。受け取っておくれ。"_sj, R);
    add("こんなにたくさん…。ありがとうございます！"_sj, L);
    add("優勝旗、持って帰ってきておくれよ！"_sj, R);
    add("はい、全力で戦ってきます！"_sj, L);
  } else {
    const char* team = first ? "レッドバッキーズ"_sj : "アパッチーズ"_sj;
    // The finished sentence is read after this function returns, so it is static, with one buffer
    // for each team name.
    static char ask[2][160];
    std::snprintf(ask[first ? 0 : 1], sizeof ask[0], "実はね、商店街で草野球チームを作ったんだ。\n「%s」っていうんだけどさ。"_sj,
                  team);
    add("監督さん、ちょっといいかい？\n商店街の者なんだけどね。"_sj, R);
    add("はい、どうされました？"_sj, L);
    add("夏の大会、残念だったねえ。\nみんなテレビの前で応援してたんだよ。"_sj, R);
    add("応援ありがとうございました。\n力及ばず、申し訳ありません。"_sj, L);
    add("なに言ってんだい。いい試合だったよ。\n来年こそは甲子園に行っておくれよ。"_sj, R);
    add("はい、来年こそは必ず。"_sj, L);
    add("それでね、商店街のみんなで少しずつ出し合ったんだ。\n練習の足しにしておくれ。"_sj, R);
    add("そんな、よろしいんですか？"_sj, L);
    add("いいってことよ。その代わりと言っちゃなんだけど…。"_sj, R);
    add(ask[first ? 0 : 1], R);
    add("これが弱くってねえ。\n監督さん、暇なときでいいから教えてやってくれないかい？"_sj, R);
    add("ははは…。時間があるときでよければ。"_sj, L);
    add("頼んだよ！　じゃあ、野球部も頑張っておくれ！"_sj, R);
  }
  s[i] = MorningEventsLine("商店街からの寄付により、部費がアップしました！"_sj, n, n, SCRIPT_SPEAKER_NARRATION);
  ++i;
  s[i] = kMorningEventsEnd;
  return i;
}

}  // namespace

int Evt_ShopDonation(int) {
  static MessageRequest request;
  static MessageCast cast;
  static ScriptEntry script[16];
  GameState& g = G();
  const SystemRecord& sys = g.system;
  SchoolRecord& school = g.school;
  if (!DonationsOn(sys)) return -1;
  // July 28 only.
  if (DateWord_Month(sys.date) != 6 || DateWord_Day(sys.date) != 27) return -1;
  const bool berth = Rec_U8(sys, kOwnAdvances) == 1;
  // A school that won the summer qualifier gets its donation without a draw. Otherwise 0 to 75
  // pass, 76 of 101 draws.
  if (!berth && Rand_Range(0, 100) > 75) return -1;
  static const int range[7][2] = {{100, 130}, {150, 200}, {180, 250}, {200, 300}, {300, 450}, {400, 500}, {500, 700}};
  const int band = Evt_ReputationBand(school.reputation);
  // The amount is drawn evenly within the band's range, both ends included: band 3 gives 200 to
  // 300.
  ClampAdd(school, Rand_Range(range[band][0], range[band][1]));
  // Values 0 to 49 choose the first version, 50 of 101 draws. This picks between two texts only;
  // the amount is already settled.
  ShopScript(script, berth, Rand_Range(0, 100) < 50);
  EvtScene scene;
  scene.script = script;
  return PlayDonationScene(request, cast, scene, REPLY_SHOP_DONATION_DONE);
}

// --- The rival scene -----------------------------------------------------------------

namespace {

// 1: the sports news interview; 2: the rival watches practice; 3: a
// schoolmate brings the news. %r1 the rival, %r2 his school, %s1 the
// user's standout player.
int RivalScript(ScriptEntry* s, int state) {
  // Writes the talk for the state and returns the end mark's index; a state other than 1 or 2 gets
  // the schoolmate's talk. State 2 is the longest with 18 lines and its end mark, 19 of the
  // caller's 20 entries, so longer talks need a larger array.
  const std::uint8_t k = CHR_DIRECTOR, r = CHR_OPPONENT, p = CHR_PLAYER1, m = CHR_MANAGER1, n = CHR_NONE;
  const std::uint8_t reporter = CHR_REPORTER;
  const int L = SCRIPT_SPEAKER_LEFT, R = SCRIPT_SPEAKER_RIGHT, N = SCRIPT_SPEAKER_NARRATION;
  int i = 0;
  auto add = [&](const char* t, std::uint8_t left, std::uint8_t right, int speaker) {
    s[i] = MorningEventsLine(t, left, right, speaker, i == 0 ? 0 : 0xFF);
    ++i;
  };
  if (state == 1) {
    add("スポーツニュースにて…"_sj, n, n, N);
    add("続いては高校野球の話題です。\n選抜大会で惜しくも敗れた%r2の%r1選手にお話を伺いました。"_sj, reporter, r, L);
    add("%r1選手、選抜大会は残念な結果でしたね。"_sj, reporter, r, L);
    add("はい…。あの試合のことは、今でも忘れられません。"_sj, reporter, r, R);
    add("特に印象に残っている選手はいますか？"_sj, reporter, r, L);
    add("%gの%s1です。\nあいつには完全にやられました。"_sj, reporter, r, R);
    add("では、夏の大会に向けての目標は？"_sj, reporter, r, L);
    add("%s1に勝つことです。\nあいつは俺のライバルですから。"_sj, reporter, r, R);
    add("夏は絶対に負けません。\nそれまでに、もっと力をつけておきます。"_sj, reporter, r, R);
    add("ありがとうございました。\n%r1選手の夏の活躍に期待しましょう。"_sj, reporter, r, L);
    add("その夜、自宅にて…"_sj, n, n, N);
    add("%r2の%r1か…。\n%s1のことを、ずいぶん意識しているようだな。"_sj, k, n, L);
    add("ライバルがいるのは、%s1にとってもいいことだ。"_sj, k, n, L);
    add("夏に向けて、こっちもしっかり鍛えておかないとな。"_sj, k, n, L);
  } else if (state == 2) {
    add("ちょっとちょっと、%r2の%r1くんが見に来てるらしいよ！"_sj, m, n, L);
    add("え、%r2の？\n選抜で対戦したあの%r1か？"_sj, m, k, R);
    add("そうです。\nほら、あそこのフェンスの向こうに。"_sj, m, k, L);
    add("本当だ…。\n何をしに来たんだろうな。"_sj, m, k, R);
    add("私、ちょっと話を聞いてきます！"_sj, m, k, L);
    add("あの…%r1くん、ですよね？"_sj, m, r, L);
    add("ああ。練習の邪魔をしてすまない。"_sj, m, r, R);
    add("今日はどうしたんですか？"_sj, m, r, L);
    add("%s1の練習を見に来たんだ。\n選抜でやられてから、ずっと気になっててな。"_sj, m, r, R);
    add("%s1くんのこと、ライバルだと思ってるんですか？"_sj, m, r, L);
    add("ああ。夏は、あいつに勝つために練習してきた。"_sj, m, r, R);
    add("%s1に伝えておいてくれ。\n夏の大会で待ってるってな。"_sj, m, r, R);
    add("わかりました。\n伝えておきます。"_sj, m, r, L);
    add("じゃあな。"_sj, m, r, R);
    add("監督、%r1くん、%s1くんをライバルだと思ってるみたいです。\n夏の大会で待ってるって。"_sj, m, k, L);
    add("そうか…。\nわざわざそれを言いに来たのか。"_sj, m, k, R);
    add("すごい気迫でしたよ。"_sj, m, k, L);
    add("んー、やる気満々だなあ。\nウチもうかうかしてられないな。"_sj, m, k, R);
  } else {
    add("こんちわ～。"_sj, n, p, L);
    add("おう、どうした？"_sj, n, p, R);
    add("%s1、ちょっと聞いたか？\n%r2の%r1の話。"_sj, n, p, L);
    add("%r1？\n選抜で対戦した、あの%r1か？"_sj, n, p, R);
    add("そうそう。\n俺の友達が%r2に通ってるんだけどさ。"_sj, n, p, L);
    add("%r1のやつ、選抜で負けてから\n毎日遅くまで練習してるらしいぜ。"_sj, n, p, L);
    add("へえ…。"_sj, n, p, R);
    add("で、口癖が「夏は%s1に勝つ」なんだってさ。"_sj, n, p, L);
    add("俺に？"_sj, n, p, R);
    add("お前のこと、ライバルだと思ってるんだよ。"_sj, n, p, L);
    add("…そうか。\nそれなら、こっちも負けてられないな。"_sj, n, p, R);
    add("夏の大会、応援してるからな。\n%r1なんかに負けるなよ！"_sj, n, p, L);
    add("ああ。\n絶対に勝ってみせる。"_sj, n, p, R);
    add("おう。任せとけ！"_sj, n, p, R);
  }
  s[i] = kMorningEventsEnd;
  return i;
}

bool SameRegion(int a, int b) {
  // A prefecture number outside the table counts as another region, which keeps the lookup within
  // its bounds.
  if (a < 0 || a >= 49 || b < 0 || b >= 49) return false;
  return RegionOfPrefecture[static_cast<std::size_t>(a)] == RegionOfPrefecture[static_cast<std::size_t>(b)];
}

// The rival school into match slot B (its school file, else the master
// record) for the scene's names.
void LoadRivalSchool(int prefecture, int school) {
  // Slot B is emptied and refilled, so a team prepared there earlier is lost. The school file is
  // tried first because it brings director, managers and players too; the master record fills in
  // the school alone.
  MatchTeamSlot& slot = MatchTeam_Slot(MATCH_SLOT_B);
  MatchTeam_Clear(MATCH_SLOT_B);
  char name[32];
  char scratch[16];
  bool read = false;
  if (Save_MakeSchoolFileName(name, sizeof name, prefecture, school) == 0) {
    read = Save_ReadSchoolFile(DATA_FOLDER_GAME, name, scratch, nullptr, &slot.school, &slot.director,
                               slot.managers.data(), slot.team.data()) == 0;
  }
  if (!read && prefecture >= 0 && prefecture < PREFECTURES && school >= 0 && school < SCHOOLS_PER_PREFECTURE) {
    slot.school = Game_State().school_db[static_cast<std::size_t>(prefecture)][static_cast<std::size_t>(school)];
  }
  // The message texts read the rival's names through these pointers into slot B, so the slot must
  // not be reloaded while the scene is running.
  MsgText_OpponentSchool = &slot.school;
  MsgText_OpponentPlayers = slot.team.data();
}

}  // namespace

int Evt_RivalScene() {
  static MessageRequest request;
  static MessageCast cast;
  static ScriptEntry script[20];
  GameState& g = G();
  SystemRecord& sys = g.system;
  if (Evt_InAdvanceMode()) return -1;
  // Nothing happens in year 0, and once kRivalDone is set the scene does not come again.
  if (DateWord_Year(sys.date) == 0 || Rec_U16(sys, kRivalDone) != 0) return -1;
  const int school = Rec_I32(sys, kRivalSchool);
  const int prefecture = Rec_I32(sys, kRivalPrefecture);
  const int rival = Rec_I32(sys, kRivalPlayer);
  const int own = Rec_I32(sys, kOwnStandout);
  // School, prefecture and both players must be known; a single -1 ends the attempt without
  // touching the saved state.
  if (school == -1 || prefecture == -1 || rival == -1 || own == -1) return -1;

  const int month = static_cast<int>(DateWord_Month(sys.date));
  const int day = static_cast<int>(DateWord_Day(sys.date));
  const bool april1 = month == 3 && day == 0;
  int state = Rec_U16(sys, kRivalState);
  if (state == 0) {
    if (!april1) return -1;
    // The form is drawn on April 1. After the invitational, a rival from the same region is
    // interviewed on 50 of 101 draws and otherwise visits; one from elsewhere is interviewed on 90
    // of 101, else a schoolmate brings the news. Without the invitational flag, a rival from the
    // same region visits on 50 of 101, and the remaining cases use the schoolmate. Only a rival
    // from the same region comes in person.
    const bool same = SameRegion(sys.prefecture, prefecture);
    if (Rec_I32(sys, kInvitationalOver) == 1) {
      // The flag is used up here, so it cannot steer a later decision.
      Rec_SetI32(sys, kInvitationalOver, 0);
      if (same) state = Rand_Range(0, 100) < 50 ? 1 : 2;
      else state = Rand_Range(0, 100) < 90 ? 1 : 3;
    } else {
      state = same ? (Rand_Range(0, 100) < 50 ? 2 : 3) : 3;
    }
    // Saved because state 3 is decided on April 1 but plays on April 9; the days between find a
    // nonzero state and skip the draw.
    Rec_SetU16(sys, kRivalState, static_cast<U16>(state));
  }
  // States 1 and 2 are due on the day they are drawn, state 3 on day 8 of the same month.
  const bool due = (state == 1 || state == 2) ? april1 : state == 3 ? (month == 3 && day == 8) : false;
  if (!due) return -1;
  // Marked done before the events switch is tested, so a game with the events off passes its one
  // chance without a scene or the team bonus.
  Rec_SetU16(sys, kRivalDone, 1);
  if (!Evt_EventsOn(sys)) return -1;
  // The sum is capped at 255 because team_base is a single byte: 250 + 10 would otherwise wrap to
  // 4.
  g.school.team_base = static_cast<U8>(std::min(255, g.school.team_base + 10));
  LoadRivalSchool(prefecture, school);
  RivalScript(script, state);
  EvtScene scene;
  scene.script = script;
  scene.cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(own);
  scene.cast.index[CAST_OPPONENT_PLAYER] = static_cast<std::int8_t>(rival);
  scene.reply_id = REPLY_MORNING_OFFERS_DONE;
  scene.x = 72;
  scene.y = 115;
  return Evt_PlayScene(request, cast, scene) == 0 ? 0 : -1;
}
