/*
 * Settles the evening's club business: hospital stays, injuries, scouting reports, recruit
 * searches and recruiting visits. Apart from the strain pass, each step walks the club with a
 * cursor that moves on before a person is handled, so a call can stop for a notice and the next
 * call goes on behind that person. Records are changed before the notice is shown, so a notice
 * that is suppressed or fails loses no progress. EVENING_DONE means the walk has reached its end.
 * Hospital stays and injuries share one cursor, so the first has to finish before the second
 * starts.
 */
#include "season/events/evening.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "data/gen_players.h"
#include "media/random.h"
#include "platform/cp932.h"
#include "season/calendar/today.h"
#include "season/services.h"

namespace {

// ManagerRecord bytes of the club managers' tasks.
constexpr int kTask = 50;          // high nibble: 1 scouting, 2 search, 3 recruiting
constexpr int kScoutDays = 53;
constexpr int kRecruitTarget = 54;  // school-people number, from 1
constexpr int kSearchDays = 55;     // bits 5-7
constexpr int kSearchFlag = 56;     // bit 0
constexpr int kAbilityRecruit = 45;

constexpr int kRecruitFirst = 36;  // school people 36..55: the recruit list
constexpr int kRecruitEntries = 20;
constexpr int kMaxPlayersForRecruit = 45;
constexpr int kGradeLimit = 20;
constexpr int kScoutingValidDays = 30;

// One cursor per step; each starts again on a new date.
struct Cursor {
  int next = 0;
  int kind = -1;
  bool valid = false;
  DateWord date = 0;
};
Cursor g_scouting, g_recruit, g_recovery;
// Players whose hospital stay ended today: their injuries heal from tomorrow.
std::uint64_t g_released_today = 0;
DateWord g_released_date = 0;

// Clears bits 20 to 28 of the date word, so dates that differ only there count as one evening and
// neither restart a cursor nor empty the release set.
DateWord EveningDateKey(DateWord d) { return d & ~(0x1FFu << 20); }

// Returns a reference into the cursor, so the caller's increment is kept for the next call. A new
// date or another kind starts again at 0; the same pair resumes, which keeps a day from being
// taken off the same person twice.
int& CursorOf(Cursor& c, int kind = -1) {
  const DateWord today = EveningDateKey(Game_State().system.date);
  if (!c.valid || c.date != today || c.kind != kind) c = Cursor{0, kind, true, today};
  return c.next;
}

int EveningClubPlayers() { return std::min(School_PlayerCount(Game_State().school), TEAM_PLAYERS); }
int EveningClubManagers() { return std::min<int>(Game_State().school.manager_count, SCHOOL_MANAGERS); }

bool TournamentDay() { return System_PlayMode(Game_State().system) == PLAY_MODE_TOURNAMENT_DAY; }

int TaskKind(const ManagerRecord& m) { return Rec_U8(m, kTask) >> 4; }
// The low nibble of the byte is not part of the task and is kept.
void ClearTask(ManagerRecord& m) { Rec_SetU8(m, kTask, static_cast<U8>(Rec_U8(m, kTask) & 0x0F)); }

// --- Notices ---------------------------------------------------------------------

struct Notice {
  char text[2][512];
  ScriptEntry script[3];
  MessageCast cast;
  MessageRequest request;
};
// Static because the request points at the notice's own script and cast, and the script at its
// texts, which must outlive the call while the message is open. One notice per step keeps the
// steps from overwriting each other's text.
Notice g_recovery_notice, g_scouting_notice, g_recruit_notice;

// Shows up to two lines: line 1 spoken by `first` (a character code), line
// 2 by `second`. Nothing is shown in the advance mode.
int ShowNotice(Notice& n, const MessageCast& cast, int reply, const char* line1, int first, const char* line2 = nullptr,
               int second = 0xFF, int backdrop = 0xFF) {
  if (Season_Services().AdvanceMode()) return EVENING_AGAIN;
  n.cast = cast;
  // At most 511 bytes are copied and the last one is never written, so it keeps the zero of static
  // storage and ends a line that was cut.
  std::strncpy(n.text[0], line1, sizeof n.text[0] - 1);
  n.script[0] = ScriptEntry{n.text[0], static_cast<std::uint8_t>(first), 0xFF, static_cast<std::uint8_t>(backdrop),
                            0xFF, SCRIPT_SPEAKER_LEFT, 0, 0xFF};
  int lines = 1;
  if (line2) {
    std::strncpy(n.text[1], line2, sizeof n.text[1] - 1);
    n.script[1] = ScriptEntry{n.text[1], static_cast<std::uint8_t>(second), 0xFF, 0xFF, 0xFF, SCRIPT_SPEAKER_LEFT, 0,
                              0xFF};
    lines = 2;
  }
  // The entry with null text closes the script right behind the last line: entry 1 after one line,
  // entry 2 after two, hence three entries.
  n.script[lines] = ScriptEntry{nullptr, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF};
  n.request = MessageRequest{};
  n.request.owner = Season_Services().ReplyWindow();
  n.request.reply_id = reply;
  n.request.kind = MSGWND_CONVERSATION;
  n.request.x = 72;
  n.request.y = 115;
  n.request.width = 400;
  n.request.width_from_text = 1;
  n.request.script = n.script;
  n.request.cast = &n.cast;
  n.request.buttons = MSGWND_BUTTON_NONE;
  return Season_Services().ShowMessage(nullptr, n.request, 1) == 0 ? EVENING_NOTICE : EVENING_FAILED;
}

MessageCast CastOf(int byte, int index) {
  MessageCast cast;
  // Every index byte starts as 0xFF, which reads as -1 in a signed byte; then only the named place
  // gets a person.
  std::memset(&cast, 0xFF, sizeof cast);
  cast.index[byte] = static_cast<std::int8_t>(index);
  return cast;
}

// Character codes: 0 the cast's first manager, 2 its first player.
constexpr int kCharManager = 0;
constexpr int kCharPlayer = 2;

int PlayerNotice(int player, const char* text) {
  // On a tournament day the caller's changes to the player stand, but nothing is shown.
  if (TournamentDay()) return EVENING_AGAIN;
  const std::string line = std::string("%s1\n"_sj) + text;
  return ShowNotice(g_recovery_notice, CastOf(CAST_PLAYER1, player), REPLY_RECOVERY, line.c_str(), kCharPlayer);
}

// --- Recovery --------------------------------------------------------------------

void ForgetReleases() {
  const DateWord today = EveningDateKey(Game_State().system.date);
  if (g_released_date != today) {
    g_released_date = today;
    g_released_today = 0;
  }
}

void SetCondition1AndFullStrength(PlayerRecord& p, bool full_strength) {
  Player_SetCondition(p, 1);
  if (full_strength) Rec_SetU16(p, 95, Rec_U16(p, 93));
}

// Takes 4 off byte +89 wherever it is above 3, which leaves its low two bits alone: 9 becomes 5, 3
// stays. It has no cursor, so each further call on the same day takes off another 4.
int StrainWarnings() {
  for (PlayerRecord& p : Game_State().team) {
    const U8 v = Rec_U8(p, 89);
    if (v > 3) Rec_SetU8(p, 89, static_cast<U8>(v - 4));
  }
  return EVENING_DONE;
}

int HospitalStays() {
  ForgetReleases();
  int& cursor = CursorOf(g_recovery, 1);
  const int count = EveningClubPlayers();
  while (cursor < count) {
    const int i = cursor++;
    PlayerRecord& p = Game_State().team[static_cast<std::size_t>(i)];
    const U8 h = Rec_U8(p, 88);
    const int days = h >> 1;
    // A stay with no days left (the byte 1) ends now as well.
    if (days == 0 && (h & 1) == 0) continue;
    // The days sit above bit 0: byte 7 is 3 days with the bit set and becomes 5; byte 3 is the
    // last day and ends the stay.
    const int left = days > 0 ? days - 1 : 0;
    Rec_SetU8(p, 88, static_cast<U8>((left << 1) | (h & 1)));
    if (left > 0) continue;
    Rec_SetU8(p, 88, 0);
    SetCondition1AndFullStrength(p, true);
    // Injuries() skips the players marked here, so the day a stay ends does not count toward
    // healing as well. One bit per team index fits, as a team has at most 50 players.
    g_released_today |= std::uint64_t{1} << i;
    return PlayerNotice(i, "療養が終わりました！"_sj);
  }
  return EVENING_DONE;
}

int Injuries() {
  ForgetReleases();
  int& cursor = CursorOf(g_recovery, 2);
  const int count = EveningClubPlayers();
  while (cursor < count) {
    const int i = cursor++;
    PlayerRecord& p = Game_State().team[static_cast<std::size_t>(i)];
    // An injury does not heal while hospital days are left; its count waits until the stay is
    // over.
    if (p.injury_days == 0 || (Rec_U8(p, 88) >> 1) != 0) continue;
    if (g_released_today & (std::uint64_t{1} << i)) continue;
    p.injury_days = static_cast<U8>(p.injury_days - 1);
    if (p.injury_days > 0) continue;
    Rec_SetU16(p, 1114, static_cast<U16>(Rec_U16(p, 1114) & ~0xC0));
    SetCondition1AndFullStrength(p, false);
    return PlayerNotice(i, "怪我が治りました！"_sj);
  }
  return EVENING_DONE;
}

// --- Recruit search and recruiting ---------------------------------------------

int FreeRecruitEntry() {
  for (int j = 0; j < kRecruitEntries; ++j) {
    if (Game_State().kounai[static_cast<std::size_t>(kRecruitFirst + j)].index == 0) return j;
  }
  return -1;
}

// The limits a search or a visit must pass, after the ability draw. A
// visit brings a listed student in: it needs no free entry of the list.
bool RecruitRoll(const ManagerRecord& m, bool needs_free_entry) {
  const GameState& g = Game_State();
  const int draw = Rand_Range(0, 30);
  // The manager's ability must reach the draw: with 15, a draw of 15 passes and one of 16 fails.
  if (Rec_U8(m, kAbilityRecruit) < draw) return false;
  if (needs_free_entry && FreeRecruitEntry() < 0) return false;
  const SchoolRecord& s = g.school;
  if (School_PlayerCount(s) >= kMaxPlayersForRecruit) return false;
  const int year = static_cast<int>(DateWord_Year(g.system.date));
  // In year 0 of a school with founding 1 only the first-years need room. Otherwise room in either
  // of the two lower grades is enough: 20 first-years and 12 second-years pass.
  if (s.founding == 1 && year == 0) {
    if (s.first_years >= kGradeLimit) return false;
  } else if (s.first_years >= kGradeLimit && s.second_years >= kGradeLimit) {
    return false;
  }
  // Year 1 also needs room among the second-years, so 5 first-years and 20 second-years fail here
  // though the test above let them through.
  if (year == 1 && s.second_years >= kGradeLimit) return false;
  return true;
}

int GradeCount(const SchoolRecord& s, int grade) {
  return grade == 0 ? s.first_years : grade == 1 ? s.second_years : s.third_years;
}

// The fifth line of the found and not-found tables is drawn only for a manager who is not female.
int RecruitLineDraw(const ManagerRecord& m) { return Manager_Female(m) ? Rand_Range(0, 3) : Rand_Range(0, 4); }

int RecruitNotice(int manager, const char* line1, int backdrop, const char* line2 = nullptr, int player = -1) {
  if (TournamentDay()) return EVENING_AGAIN;
  MessageCast cast = CastOf(CAST_MANAGER1, manager);
  if (player >= 0) cast.index[CAST_PLAYER1] = static_cast<std::int8_t>(player);
  return ShowNotice(g_recruit_notice, cast, REPLY_RECRUIT_DONE, line1, kCharManager, line2, kCharPlayer, backdrop);
}

constexpr int kFaceSuccess = 13;
constexpr int kFaceFailure = 15;

const char* const kFoundLines[5] = {
    "監督！　いい人見つけましたよ！　勧誘リストに登録しますね！",
    "バッチリいい人見つけてきましたよ！　それじゃ、勧誘リストに登録しておきますね！",
    "監督、見つけてきました。勧誘リストに登録します。",
    "選手候補発見！　勧誘リストに加えます！！",
    "任務完了…。これより勧誘リストに登録する。",
};
const char* const kNotFoundLines[5] = {
    "すいません。めぼしい人はいませんでした。",
    "特にコレといった選手候補はいませんね。",
    "ダメです。部員になってくれる人はいませんでした～。",
    "見つかりませんでした。次こそは！",
    "任務失敗…。目標は発見できず…。",
};
const char* const kNewMemberLines[10] = {
    "　野球部に入部したいと思っています。とにかく頑張りますのでよろしくお願いします。",
    "　昔から野球が好きでした。将来の夢はプロ野球選手です。よろしくお願いします。",
    "　とにかく頑張りますので、よろしくお願いします！",
    "　何か打ち込めるモノが欲しくて入部しました。足を引っ張らないように頑張りますのでよろしく！",
    "　練習で頑張っているのを見てると、自分も頑張ってみたくなりました。よろしくお願いします。",
    "　野球が好きなので、入部しました。",
    "　えーと、入部希望です。よろしく。",
    "　野球っておもしろいですか？",
    "　とりあえずなんかクラブやりたかったんで、入部したんですが…。",
    "　かわいいマネージャーがいるって聞いたんですけど。",
};

// A finished search: a new candidate on the recruit list, or nobody.
int FinishSearch(int manager) {
  GameState& g = Game_State();
  ManagerRecord& m = g.managers[static_cast<std::size_t>(manager)];
  const bool found = RecruitRoll(m, true);
  const int j = FreeRecruitEntry();
  if (found && j >= 0) {
    PlayerRecord& person = g.kounai[static_cast<std::size_t>(kRecruitFirst + j)];
    Gen_GeneratePlayers(kGenOnePlayer, g.school.founding, 0, &person, g.school, g.director);
    // School-people numbers count from 1, so array place 36 holds number 37. A number other than 0
    // is also what makes FreeRecruitEntry treat the place as taken.
    person.index = static_cast<U8>(kRecruitFirst + j + 1);
    person.category = static_cast<U16>(Rand_Range(4, 9));
    Rec_SetU8(person, 77, 1);
    const unsigned month = DateWord_Month(g.system.date);  // 0 = January
    const unsigned grade = Player_Year(person);
    // Years count from 0 here: a first-year found in April becomes a second-year, and a third-year
    // found outside April to June becomes one too.
    if (grade == 0 && month == 3) Player_SetYear(person, 1);
    if (grade == 2 && (month < 3 || month > 5)) Player_SetYear(person, 1);
    // The candidate is already on the list; leaving here skips only the notice and the draw of its
    // line.
    if (TournamentDay()) return EVENING_AGAIN;
    return RecruitNotice(manager, Sj(kFoundLines[RecruitLineDraw(m)]), kFaceSuccess);
  }
  if (TournamentDay()) return EVENING_AGAIN;
  return RecruitNotice(manager, Sj(kNotFoundLines[RecruitLineDraw(m)]), kFaceFailure);
}

// A recruitment visit: the listed student joins the club, or not.
int FinishVisit(int manager) {
  GameState& g = Game_State();
  ManagerRecord& m = g.managers[static_cast<std::size_t>(manager)];
  // Cleared before the roll, so a visit is over whether it succeeds or not and is not repeated the
  // next evening.
  ClearTask(m);
  // The stored number counts from 1; a 0 gives -1 and the visit fails at the range test.
  const int target = Rec_U8(m, kRecruitTarget) - 1;
  SchoolRecord& s = g.school;
  if (RecruitRoll(m, false) && target >= 0 && target < KOUNAI_PEOPLE) {
    PlayerRecord& person = g.kounai[static_cast<std::size_t>(target)];
    const int grade = static_cast<int>(Player_Year(person));
    const int index = School_PlayerCount(s);
    // RecruitRoll looks at the club as a whole, so the student's own grade is tested again here.
    // An emptied entry, a barred student (+78) or a full team also ends as a failed visit.
    if (person.index != 0 && grade <= 2 && GradeCount(s, grade) < kGradeLimit && Rec_U8(person, 78) != 1 &&
        index < TEAM_PLAYERS) {
      PlayerRecord& player = g.team[static_cast<std::size_t>(index)];
      player = person;
      player.index = static_cast<U8>(index);
      player.category = 0;
      if (grade == 0) ++s.first_years;
      if (grade == 1) ++s.second_years;
      if (grade == 2) ++s.third_years;
      // Wiped only after the copy into the team; the zero index frees the entry for a later
      // search.
      std::memset(static_cast<void*>(&person), 0, sizeof person);
      if (TournamentDay()) return EVENING_AGAIN;
      // A boys' school never draws the last of the ten lines.
      const int line = School_BoysSchool(s) ? Rand_Range(0, 8) : Rand_Range(0, 9);
      return RecruitNotice(manager, "勧誘できました！"_sj, kFaceSuccess, Sj(kNewMemberLines[line]), index);
    }
  }
  if (TournamentDay()) return EVENING_AGAIN;
  return RecruitNotice(manager, "勧誘出来ませんでした。"_sj, kFaceFailure);
}

}  // namespace

// The cursors and the release set are tied to the date alone, so another game standing at the same
// date would otherwise resume in the middle of the previous one's walk.
void Evt_ResetEveningCursors() {
  g_scouting = Cursor{};
  g_recruit = Cursor{};
  g_recovery = Cursor{};
  g_released_today = 0;
  g_released_date = 0;
}

// Kinds 1 and 2 handle at most one finished player per call, so each has to be called until it
// returns EVENING_DONE. Going back and forth between them restarts the shared cursor and takes
// days off twice.
int Evt_RunRecoveryStep(HWND, int kind) {
  switch (kind) {
    case 0: return StrainWarnings();
    case 1: return HospitalStays();
    case 2: return Injuries();
    default: return EVENING_DONE;
  }
}

int Evt_FinishScouting(HWND) {
  GameState& g = Game_State();
  int& cursor = CursorOf(g_scouting);
  const int count = EveningClubManagers();
  while (cursor < count) {
    const int i = cursor++;
    ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
    if (TaskKind(m) != 1) continue;
    // From 0, seven evenings only count up and the eighth finishes the report. An unfinished one
    // also ends the call, and the next call goes on with the next manager.
    const int days = Rec_U8(m, kScoutDays) + 1;
    Rec_SetU8(m, kScoutDays, static_cast<U8>(days));
    if (days <= 7) return EVENING_AGAIN;
    ClearTask(m);
    Rec_SetU8(m, kScoutDays, 8);
    // The validity byte is filed under the manager's own index, not the loop position, and the
    // index is checked because it picks a byte in the system record.
    const int index = static_cast<int>(Manager_Index(m));
    if (index < SCHOOL_MANAGERS) Rec_SetU8(g.system, SYSTEM_SCOUTING_DAYS + index, kScoutingValidDays);
    if (TournamentDay()) return EVENING_AGAIN;
    const std::string line = std::string("%m1\n"_sj) + "調査が終わりました！\nこの調査内容は３０日間有効です。"_sj;
    return ShowNotice(g_scouting_notice, CastOf(CAST_MANAGER1, i), REPLY_SCOUTING_DONE, line.c_str(), kCharManager);
  }
  return EVENING_DONE;
}

int Evt_FinishRecruitSearch(HWND) {
  GameState& g = Game_State();
  int& cursor = CursorOf(g_recruit);
  const int count = EveningClubManagers();
  while (cursor < count) {
    const int i = cursor++;
    ManagerRecord& m = g.managers[static_cast<std::size_t>(i)];
    const int task = TaskKind(m);
    if (task == 2) {
      const U8 b = Rec_U8(m, kSearchDays);
      const int days = b >> 5;
      if (days == 0) continue;
      const int left = days - 1;
      // Only bits 5-7 count the days; the low five bits hold the manager's school-trip mark and
      // must survive. 0x41, two days left, becomes 0x21.
      Rec_SetU8(m, kSearchDays, static_cast<U8>((b & 0x1F) | (left << 5)));
      if (left > 0) continue;
      ClearTask(m);
      Rec_SetU8(m, kSearchFlag, static_cast<U8>(Rec_U8(m, kSearchFlag) & ~1));
      return FinishSearch(i);
    }
    // A visit has no day count: it is settled on the first evening the walk meets it.
    if (task == 3) return FinishVisit(i);
  }
  return EVENING_DONE;
}
