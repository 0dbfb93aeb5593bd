/*
 * Runs a player's change of pitching or batting form from start to end. A commit lowers the
 * abilities of the old form, saves three bits of the form word, writes the new form and sets a day
 * counter. The evening entry point walks the club's players, takes days off and, when a counter
 * reaches 0, rolls for gains or puts the saved bits back. It ends at most one change per call, so
 * a caller has to repeat it on the same date until it returns 0; g_day holds the position in
 * between.
 */
#include "screens/commands/changetd_rules.h"

#include <algorithm>

#include "data/game_state.h"
#include "media/random.h"
#include "screens/commands/lines/changetd.tsv.h"
#include "screens/planning/schedule.h"
#include "season/training/growth.h"

const char* const kPitchingFormNames[FORM_COUNT] = {"オーバースロー", "サイドスロー", "アンダースロー", "トルネード"};
const char* const kBattingFormNames[FORM_COUNT] = {"スタンダード", "一本足打法", "振り子打法", "スイッチヒッター"};
const char* const kPitchingFormWords[FORM_COUNT] = {"オーバースロー", "サイドスロー", "アンダースロー",
                                                    "トルネード投法"};
const char* const kBattingFormWords[FORM_COUNT] = {"スタンダード打法", "一本足打法", "振り子打法", "スイッチ"};

std::uint8_t FormChangeNoticePending = 0;

namespace {

constexpr std::size_t kDirectorPitchingForm = 20;
constexpr std::size_t kDirectorBattingForm = 31;
constexpr std::size_t kDirectorPitchingCoaching = 34;
constexpr std::size_t kDirectorBattingCoaching = 36;
constexpr std::size_t kDirectorPersuasion = 48;
constexpr std::size_t kSavedForms = 86;
constexpr std::size_t kListBlock = 78;
constexpr std::size_t kHospitalDays = 88;
constexpr std::size_t kManagerHidden = 41;
constexpr std::size_t kManagerTask = 55;

// Bits of the form word (+84).
constexpr unsigned kPitchingLo = 6;  // arm and pitching form, bits 6-8
constexpr unsigned kBattingLo = 9;   // side and batting form, bits 9-11

// A row table: the amount of the first row whose bound lies above v.
struct Row {
  int below, amount;
};
// The rows must stand in rising order of their bounds, since the first match wins. A bound itself
// belongs to the next row: in kDaysByCoaching 299 gives 5 but 300 gives 0. A value at or above the
// last bound gets otherwise.
template <std::size_t N>
int RowAmount(const Row (&rows)[N], int v, int otherwise) {
  for (const Row& r : rows) {
    if (v < r.below) return r.amount;
  }
  return otherwise;
}

constexpr Row kDaysByCoaching[] = {{300, 5}, {600, 0}, {800, -1}, {950, -3}, {1000, -3}};
constexpr Row kChanceByCoaching[] = {{300, -10}, {600, 2}, {800, 8}, {950, 15}, {1000, 25}};
constexpr Row kAnswerByDirector[] = {{300, -20}, {600, 30}, {999, 60}};
constexpr Row kAnswerByMotivation[] = {{119, -30}, {209, 60}, {255, 80}};

int Coaching(const DirectorRecord& d, FormKind kind) {
  return Rec_U16(d, kind == FORM_PITCHING ? kDirectorPitchingCoaching : kDirectorBattingCoaching);
}

int Aptitude(const PlayerRecord& p, FormKind kind) { return p.traits[kind == FORM_PITCHING ? 0 : 1]; }

bool DirectorsForm(const DirectorRecord& d, const PlayerRecord& p, FormKind kind) {
  return Changetd_DirectorForm(d, kind) == Changetd_PlayerForm(p, kind);
}

void SetDays(PlayerRecord& p, FormKind kind, int days) {
  if (kind == FORM_PITCHING) {
    Player_SetPitchingChangeDays(p, static_cast<unsigned>(days));
  } else {
    Player_SetBattingChangeDays(p, static_cast<unsigned>(days));
  }
}

// The saved three bits of a kind in +86, and putting them back into +84.
unsigned Saved(const PlayerRecord& p, FormKind kind) {
  return Bits_Get(Rec_U8(p, kSavedForms), kind == FORM_PITCHING ? 0 : 3, 3);
}
void Save(PlayerRecord& p, FormKind kind) {
  // All three bits are kept, not just the form, because a change to batting form 3 also clears the
  // side bit and Restore has to bring that back.
  const unsigned bits = Bits_Get(p.form_word, kind == FORM_PITCHING ? kPitchingLo : kBattingLo, 3);
  Rec_SetU8(p, kSavedForms, static_cast<U8>(Bits_With(Rec_U8(p, kSavedForms), kind == FORM_PITCHING ? 0 : 3, 3, bits)));
}
void Restore(PlayerRecord& p, FormKind kind) {
  p.form_word =
      static_cast<U16>(Bits_With(p.form_word, kind == FORM_PITCHING ? kPitchingLo : kBattingLo, 3, Saved(p, kind)));
}

void FloorAt1(U8& v) {
  if (v == 0) v = 1;
}

// A breaking ball drops only while it is above 1.
void DropBall(PlayerRecord& p, int k) {
  if (p.breaking[k] > 1) Train_RaiseBreakingBall(p, -1, k);
}

struct NoticeGroup {
  const ConvBlockList* list;
  int first, last;  // line numbers of the group in its table
};
// Batting success by form, pitching success by form, failure by kind.
const NoticeGroup kBattingSuccess[FORM_COUNT] = {{&convlines::kChangetdSuccessStandard, 0, 3},
                                                 {&convlines::kChangetdSuccessOneLeg, 4, 7},
                                                 {&convlines::kChangetdSuccessPendulum, 8, 12},
                                                 {&convlines::kChangetdSuccessSwitch, 13, 17}};
const NoticeGroup kPitchingSuccess[FORM_COUNT] = {{&convlines::kChangetdSuccessOverhand, 0, 2},
                                                  {&convlines::kChangetdSuccessSidearm, 3, 6},
                                                  {&convlines::kChangetdSuccessUnderhand, 7, 10},
                                                  {&convlines::kChangetdSuccessTornado, 11, 14}};
const NoticeGroup kFailure[2] = {{&convlines::kChangetdFailurePitching, 3, 6},
                                 {&convlines::kChangetdFailureBatting, 0, 2}};

const NoticeGroup& GroupOf(const FormChangeOutcome& o) {
  if (!o.success) return kFailure[o.kind];
  const int form = std::clamp(o.form, 0, FORM_COUNT - 1);
  return o.kind == FORM_PITCHING ? kPitchingSuccess[form] : kBattingSuccess[form];
}

FormChangeDay g_day;
ScriptEntry g_entries[CONV_MAX_LINES + 1];
char g_texts[CONV_MAX_LINES][CONV_TEXT_SIZE];
ConvLine g_line;
ConvCast g_cast;

bool Available(const ManagerRecord& m) {
  return Rec_U8(m, kManagerHidden) == 0 && (Rec_U8(m, kManagerTask) & 0x1F) == 0;
}

}  // namespace

int Changetd_PlayerForm(const PlayerRecord& p, FormKind kind) {
  return static_cast<int>(Bits_Get(p.form_word, kind == FORM_PITCHING ? 7 : 10, 2));
}

int Changetd_DirectorForm(const DirectorRecord& d, FormKind kind) {
  return Rec_U8(d, kind == FORM_PITCHING ? kDirectorPitchingForm : kDirectorBattingForm) / 2;
}

int Changetd_DaysLeft(const PlayerRecord& p, FormKind kind) {
  return static_cast<int>(kind == FORM_PITCHING ? Player_PitchingChangeDays(p) : Player_BattingChangeDays(p));
}

int Changetd_ChangeDays(const DirectorRecord& d, const PlayerRecord& p, FormKind kind) {
  // For example, coaching 850 gives -3, a matching form -8 and aptitude 1 another -3, so 30
  // becomes 16, the shortest run. Coaching below 300 with no other cut gives 35, the longest.
  int days = 30 + RowAmount(kDaysByCoaching, Coaching(d, kind), 0);
  if (DirectorsForm(d, p, kind)) days -= 8;
  const int aptitude = Aptitude(p, kind);
  if (aptitude == 1) days -= 3;
  if (aptitude == 2) days -= 1;
  return days;
}

int Changetd_SuccessChance(const DirectorRecord& d, const PlayerRecord& p, FormKind kind) {
  int chance = 50;
  if (DirectorsForm(d, p, kind)) chance += 30;
  chance += RowAmount(kChanceByCoaching, Coaching(d, kind), 0);
  const int aptitude = Aptitude(p, kind);
  if (aptitude == 1) chance += 10;
  if (aptitude == 2) chance += 3;
  // The sum can reach 50 + 30 + 25 + 10 = 115; the cap means that a roll of 99 in
  // Changetd_StepPlayer still fails.
  return std::min(chance, 99);
}

void Changetd_LeaveOldForm(PlayerRecord& p, FormKind kind) {
  // The form is read from the record, so the commit functions have to call this while the old form
  // is still in place.
  const int form = Changetd_PlayerForm(p, kind);
  if (kind == FORM_PITCHING) {
    // control, pitch power, speed by the form left
    static const int kDrop[FORM_COUNT][3] = {{-1, -2, -3}, {-2, -3, -1}, {-3, -1, -2}, {-1, -2, -3}};
    Train_RaisePair228(p, kDrop[form][0]);
    Train_RaisePair231(p, kDrop[form][1]);
    Train_RaisePitchSpeed(p, kDrop[form][2]);
    if (form == 0) DropBall(p, 3);
    if (form == 1) {
      DropBall(p, 0);
      DropBall(p, 5);
    }
    if (form == 2) DropBall(p, 4);
    FloorAt1(p.control);
    FloorAt1(p.pitch_power);
    FloorAt1(p.speed);
    return;
  }
  // contact, eye, power, the third batting rank
  static const int kDrop[FORM_COUNT][4] = {{-1, -1, -2, 0}, {-1, 0, -3, 0}, {-3, -1, 0, 0}, {-1, -1, -2, -2}};
  if (kDrop[form][0]) Train_RaisePair141(p, kDrop[form][0]);
  if (kDrop[form][1]) Train_RaisePair144(p, kDrop[form][1]);
  if (kDrop[form][2]) Train_RaisePair152(p, kDrop[form][2]);
  if (kDrop[form][3]) Train_RaisePair148(p, kDrop[form][3]);
  FloorAt1(p.contact);
  FloorAt1(p.eye);
  if (p.power == 0) p.power = 1;
  FloorAt1(p.batting_rank);
}

void Changetd_GainNewForm(const DirectorRecord& d, PlayerRecord& p, FormKind kind) {
  const int form = Changetd_PlayerForm(p, kind);
  if (kind == FORM_BATTING) {
    // Some entries are negative: form 1 trades 2 of contact for 3 of power, so a successful change
    // can still lower a value.
    static const int kGain[FORM_COUNT][4] = {{2, 2, 1, 0}, {-2, 1, 3, 0}, {3, 1, -2, 0}, {1, 1, 1, 3}};
    Train_RaisePair141(p, kGain[form][0]);
    Train_RaisePair144(p, kGain[form][1]);
    Train_RaisePair152(p, kGain[form][2]);
    if (kGain[form][3]) Train_RaisePair148(p, kGain[form][3]);
    return;
  }
  int e = 50;
  if (DirectorsForm(d, p, FORM_PITCHING)) e += 20;
  if (Aptitude(p, FORM_PITCHING) == 1) e += 10;
  switch (form) {
    case 0:
      Train_RaisePair231(p, 1);
      Train_RaisePitchSpeed(p, 2);
      if (Rand_Range(0, 99) < e) Train_RaiseBreakingBall(p, 1, 3);
      break;
    case 1:
      Train_RaisePair228(p, 1);
      Train_RaisePitchSpeed(p, 2);
      if (Rand_Range(0, 99) < e) {
        // A ball above 0 rises whatever k is; one at 0 depends on the draw. With both at 0 just
        // one rises: ball 0 for k = 1, ball 5 for k = 0. With ball 0 at 3 and ball 5 at 0, ball 0
        // rises and ball 5 joins it when k = 0.
        const int k = Rand_Range(0, 1);
        if (p.breaking[0] != 0 || k == 1) Train_RaiseBreakingBall(p, 1, 0);
        if (p.breaking[5] != 0 || k == 0) Train_RaiseBreakingBall(p, 1, 5);
      }
      break;
    case 2:
      Train_RaisePair228(p, 2);
      Train_RaisePitchSpeed(p, 1);
      if (Rand_Range(0, 99) < e) Train_RaiseBreakingBall(p, 1, 4);
      break;
    default:
      Train_RaisePitchSpeed(p, 2);
      if (Rand_Range(0, 99) < e) Train_RaiseBreakingBall(p, 2, 3);
      break;
  }
}

void Changetd_CommitPitching(const DirectorRecord& d, PlayerRecord& p, int form) {
  // The drop and Save both read the old form, so they must come before the form bits are
  // overwritten. SetDays comes last, so a player moving from form 0 to the director's form 2 gets
  // the 8 days off.
  Changetd_LeaveOldForm(p, FORM_PITCHING);
  Save(p, FORM_PITCHING);
  p.form_word = static_cast<U16>(Bits_With(p.form_word, 7, 2, static_cast<unsigned>(form & 3)));
  SetDays(p, FORM_PITCHING, Changetd_ChangeDays(d, p, FORM_PITCHING));
}

void Changetd_CommitBatting(const DirectorRecord& d, PlayerRecord& p, int form) {
  Changetd_LeaveOldForm(p, FORM_BATTING);
  Save(p, FORM_BATTING);
  // Here the days are set before the new bits, so the 8 days come off when the form being left is
  // the director's. Going from form 0 to his form 2 gives no such cut.
  SetDays(p, FORM_BATTING, Changetd_ChangeDays(d, p, FORM_BATTING));
  p.form_word = static_cast<U16>(Bits_With(p.form_word, 10, 2, static_cast<unsigned>(form & 3)));
  // Runs after Save, so the old side bit is in the saved byte and returns if the change fails or
  // is stopped.
  if ((form & 3) == 3) p.form_word = static_cast<U16>(Bits_With(p.form_word, 9, 1, 0));
}

void Changetd_StopChange(PlayerRecord& p, FormKind kind) {
  // The saved bits are put back whatever the counter says, so call this just for a change that
  // runs; otherwise an older saved form would replace the current one.
  Restore(p, kind);
  SetDays(p, kind, 0);
}

int Changetd_DrawProposalLine(const DirectorRecord& d, const PlayerRecord& p, FormKind kind) {
  return DirectorsForm(d, p, kind) ? Rand_Range(0, 5) : Rand_Range(6, 9);
}

int Changetd_AnswerScore(const DirectorRecord& d, const PlayerRecord& p) {
  // The score may lie outside 0 to 100. A director value of 700 and motivation 150 give 60 + 60 =
  // 120, a sure willing answer; 200 and 100 give -20 - 30 = -50, a sure reluctant one.
  return RowAmount(kAnswerByDirector, Rec_U16(d, kDirectorPersuasion), 0) +
         RowAmount(kAnswerByMotivation, p.motivation, 0);
}

int Changetd_DrawAnswer(const DirectorRecord& d, const PlayerRecord& p) {
  return Rand_Range(0, 100) < Changetd_AnswerScore(d, p) ? Rand_Range(0, 3) : Rand_Range(4, 7);
}

int Changetd_StepPlayer(const DirectorRecord& d, PlayerRecord& p, FormChangeOutcome* out) {
  // The return below leaves the batting counter untouched on the day pitching ends: with 1 and 5
  // days left, pitching finishes and batting still has 5. While pitching goes on, both counters
  // drop in the same call.
  for (FormKind kind : {FORM_PITCHING, FORM_BATTING}) {
    const int days = Changetd_DaysLeft(p, kind);
    if (days <= 0) continue;
    SetDays(p, kind, days - 1);
    if (days - 1 != 0) continue;
    FormChangeOutcome o;
    o.player = p.index;
    o.kind = kind;
    o.success = Rand_Range(0, 99) < Changetd_SuccessChance(d, p, kind);
    if (o.success) {
      Changetd_GainNewForm(d, p, kind);
    } else {
      Restore(p, kind);
    }
    // Read after the gains or the restore, so a failure reports the old form.
    o.form = Changetd_PlayerForm(p, kind);
    if (out) *out = o;
    return 1;
  }
  return 0;
}

bool Changetd_Steps(const PlayerRecord& p) {
  // Bit 0 of the +88 byte is shifted out and does not hold a player back. A player who fails this
  // test keeps his counter, so his change is paused and not lost.
  return Rec_U8(p, kListBlock) == 0 && !Player_Absent(p) && p.injury_days == 0 && (Rec_U8(p, kHospitalDays) >> 1) == 0;
}

int Changetd_AdvanceOver(FormChangeDay& day, DateWord today, const DirectorRecord& d, PlayerRecord* players, int count,
                         FormChangeOutcome* out) {
  const DateWord date = Bits_With(today, 20, 9, 0);
  if (!day.started || day.date != date) {
    day.started = true;
    day.date = date;
    day.next = 0;
  }
  count = std::min(count, static_cast<int>(TEAM_PLAYERS));
  while (day.next < count) {
    // The position moves on before the player is tested or stepped, so the next call of the
    // evening starts behind him and cannot take a second day off his change.
    PlayerRecord& p = players[day.next++];
    if (!Changetd_Steps(p)) continue;
    if (Changetd_StepPlayer(d, p, out)) return 1;
  }
  return 0;
}

void Changetd_NoticeRange(const FormChangeOutcome& outcome, int* first, int* last) {
  const NoticeGroup& g = GroupOf(outcome);
  *first = g.first;
  *last = g.last;
}

const ConvLine& Changetd_NoticeLine(const FormChangeOutcome& outcome, int line) {
  const NoticeGroup& g = GroupOf(outcome);
  return Conv_Block(*g.list, std::clamp(line, g.first, g.last) - g.first).lines[0];
}

int Changetd_SpeakingManager(const SchoolRecord& school, const ManagerRecord* managers) {
  int speaker = -1;
  const int count = std::min<int>(school.manager_count, SCHOOL_MANAGERS);
  for (int i = 0; i < count; ++i) {
    if (Available(managers[i])) speaker = i;
  }
  return speaker;
}

int Changetd_NoticeManager(const SchoolRecord& school) {
  return school.manager_count > 0 ? 0 : -1;
}

int Changetd_AdvanceFormChanges(HWND owner, SchoolRecord* school) {
  if (!school) return 0;
  GameState& g = Game_State();
  FormChangeOutcome outcome;
  // By the time this returns 1 the player's record is changed. The silent return below leaves
  // FormChangeNoticePending as it was, so a result of 1 alone does not mean that a notice is
  // showing.
  if (Changetd_AdvanceOver(g_day, g.system.date, g.director, g.team.data(), School_PlayerCount(*school), &outcome) ==
      0) {
    return 0;
  }
  // While days are skipped and on a tournament day the outcome stands without a notice.
  if (AdvanceModeFlag == 1 || System_PlayMode(g.system) == PLAY_MODE_TOURNAMENT_DAY) return 1;
  int first = 0, last = 0;
  Changetd_NoticeRange(outcome, &first, &last);
  g_line = Changetd_NoticeLine(outcome, Rand_Range(first, last));
  const int manager = Changetd_NoticeManager(*school);
  if (manager < 0) g_line.left = CHANGETD_NAVIGATOR;
  Conv_ClearCast(&g_cast);
  Conv_SetManagerSlot(&g_cast, 0, manager);
  Conv_SetPlayerSlot(&g_cast, 0, outcome.player);
  FormChangeNoticePending = 1;
  Conv_Play(owner, g_entries, &g_line, &g_cast, g_texts, 1);
  return 1;
}

void Changetd_ResetProgress() {
  // Without this a loaded game with the same date would go on from the old position and skip the
  // players before it.
  g_day = FormChangeDay{};
  FormChangeNoticePending = 0;
}
