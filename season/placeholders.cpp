// Placeholders of the calendar, event, tournament and plug-in entry points
// that are not built yet (see placeholders.h).
#include "season/placeholders.h"

#include "app/placeholder.h"
#include "app/scene_state.h"
#include "data/game_state.h"
#include "season/calendar/calendar.h"
#include "season/calendar/day_advance.h"

HWND DayNoticeWindow = nullptr;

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

// No plug-in is loaded for the new year.
std::uint8_t Plugin_LoadForYear(int) {
  Placeholder_Notice("Plugin_LoadForYear", Sj("イベントプラグインの読み込み"));
  return 0;
}
