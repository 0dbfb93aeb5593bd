// Placeholders of the calendar, event, tournament and plug-in entry points
// that are not built yet (see placeholders.h).
#include "season/placeholders.h"

#include "app/placeholder.h"
#include "app/scene_state.h"
#include "data/game_state.h"
#include "season/calendar/calendar.h"
#include "season/calendar/day_advance.h"

HWND DayNoticeWindow = nullptr;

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
