// Placeholders of the calendar, event, tournament and plug-in entry points
// that are not built yet (see placeholders.h).
#include "season/placeholders.h"

#include "app/shell/placeholder.h"
#include "app/shell/scene_state.h"
#include "data/game_state.h"
#include "season/calendar/calendar.h"
#include "season/calendar/day_advance.h"

HWND DayNoticeWindow = nullptr;

int Tnmt_ShowTable(WindowHolder*, HWND, SchoolRecord*, DirectorRecord*) {
  Placeholder_Notice("Tnmt_ShowTable", Sj("トーナメント表"));
  return -1;
}
