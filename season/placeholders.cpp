// Placeholders of the calendar, event, tournament and plug-in entry points
// that are not built yet (see placeholders.h).
#include "season/placeholders.h"

#include "app/placeholder.h"
#include "app/scene_state.h"
#include "data/game_state.h"
#include "season/calendar/calendar.h"

HWND DayNoticeWindow = nullptr;

namespace {

int TodayCell(const SystemRecord& system) {
  const ScheduleRecord& schedule = Game_State().schedule;
  const int cell = Cal_ScheduleCell(schedule, Cal_SchoolDayOfWord(system.date));
  return cell < 0 ? 0 : (cell >= SCHEDULE_CELLS ? SCHEDULE_CELLS - 1 : cell);
}

}  // namespace

int Cal_RunSpecialDay(HWND) {
  Placeholder_Notice("Cal_RunSpecialDay", Sj("カレンダーイベント"));
  return 0;
}

void Cal_GraduateSeniors(SchoolRecord*, PlayerRecord*, ManagerRecord*, PlayerRecord*, int) {
  Placeholder_Notice("Cal_GraduateSeniors", Sj("卒業"));
}

void Cal_RetireSeniors(SchoolRecord*, PlayerRecord*, ManagerRecord*, PlayerRecord*) {
  Placeholder_Notice("Cal_RetireSeniors", Sj("三年生の引退"));
}

void Cal_CloseYearResults() { Placeholder_Notice("Cal_CloseYearResults", Sj("年間成績のまとめ")); }

// The day's activity is taken as done at once.
int Cal_RunTodaySchedule(SystemRecord*, int no_scene) {
  Placeholder_Notice("Cal_RunTodaySchedule", Sj("今日のスケジュールの実行"));
  if (no_scene == 0) SceneState = 3600;
  return 0;
}

// Only the date moves on (day, weekday, month, and the game year on April
// 1) and the day mode follows the new day's code; nothing else of the day
// change is done.
void Cal_AdvanceDay(SystemRecord* system) {
  Placeholder_Notice("Cal_AdvanceDay", Sj("日付の変更"));
  if (!system) return;
  ScheduleRecord& schedule = Game_State().schedule;
  if (schedule.codes[TodayCell(*system)] == 0) return;
  DateWord date = system->date;
  int day = static_cast<int>(DateWord_Day(date)) + 1;
  int month = static_cast<int>(DateWord_Month(date));
  DateWord_SetWeekday(date, (DateWord_Weekday(date) + 1) % 7);
  if (day >= Cal_MonthDays(month)) {
    day = 0;
    month = (month + 1) % 12;
    if (month == 3) DateWord_SetYear(date, DateWord_Year(date) + 1);
  }
  DateWord_SetDay(date, static_cast<unsigned>(day));
  DateWord_SetMonth(date, static_cast<unsigned>(month));
  system->date = date;
  const int code = schedule.codes[TodayCell(*system)] % 100;
  System_SetPlayMode(*system, code >= 10 ? PLAY_MODE_TOURNAMENT_DAY : PLAY_MODE_SEASON_DAY);
}

int Cal_UpdateOtherSchools(int, int) {
  Placeholder_Notice("Cal_UpdateOtherSchools", Sj("他校の更新"));
  return 0;
}

int Evt_TransferStudent(HWND) {
  Placeholder_Notice("Evt_TransferStudent", Sj("転校生イベント"));
  return -1;
}

// No camp question is asked: the evening goes on as if it were settled.
int Evt_AskTrainingCamp(HWND) {
  Placeholder_Notice("Evt_AskTrainingCamp", Sj("合宿の相談"));
  SceneState = 3610;
  return -1;
}

// No alumnus visits: the morning goes on with the match requests.
int Evt_OBVisit(HWND, SystemRecord*, SchoolRecord*, DirectorRecord*) {
  Placeholder_Notice("Evt_OBVisit", Sj("ＯＢ来訪"));
  SceneState = 3220;
  return 0;
}

int Evt_PracticeMatchOffer() {
  Placeholder_Notice("Evt_PracticeMatchOffer", Sj("練習試合の申し込み"));
  return -1;
}

int Evt_OBDonation(int) {
  Placeholder_Notice("Evt_OBDonation", Sj("ＯＢの寄付"));
  return -1;
}

int Evt_ShopDonation(int) {
  Placeholder_Notice("Evt_ShopDonation", Sj("商店街の寄付"));
  return -1;
}

int Evt_FinishScouting(HWND) {
  Placeholder_Notice("Evt_FinishScouting", Sj("他校調査の報告"));
  return 0;
}

int Evt_FinishRecruitSearch(HWND) {
  Placeholder_Notice("Evt_FinishRecruitSearch", Sj("人材発掘の報告"));
  return 0;
}

int Evt_RunRecoveryStep(HWND, int) {
  Placeholder_Notice("Evt_RunRecoveryStep", Sj("回復の知らせ"));
  return 0;
}

// The term's last words are skipped: the ending follows.
void Evt_ShowTermEnd() {
  Placeholder_Notice("Evt_ShowTermEnd", Sj("任期終了の会話"));
  SceneState = 9101;
}

void Evt_NeighbourGreeting() {
  Placeholder_Notice("Evt_NeighbourGreeting", Sj("他県の学校のあいさつ"));
  SceneState = 3210;
}

void Evt_AskTournamentExport(int) { Placeholder_Notice("Evt_AskTournamentExport", Sj("大会データの書き出し")); }

void Evt_SaveTournamentRecord() { Placeholder_Notice("Evt_SaveTournamentRecord", Sj("大会記録の保存")); }

// No tournament runs: the evening goes on.
void Tnmt_PlayDay() {
  Placeholder_Notice("Tnmt_PlayDay", Sj("大会の進行"));
  SceneState = 3620;
}

int Tnmt_ShowTable(WindowHolder*, HWND, SchoolRecord*, DirectorRecord*) {
  Placeholder_Notice("Tnmt_ShowTable", Sj("トーナメント表"));
  return -1;
}

// No event plug-in fires.
int Plugin_Check(int, int) {
  Placeholder_Notice("Plugin_Check", Sj("イベントプラグイン"));
  return 0;
}

int Plugin_Result(int) {
  Placeholder_Notice("Plugin_Result", Sj("イベントプラグインの結果"));
  return 0;
}
