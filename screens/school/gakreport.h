// The daily report "［ レポート ］": what the day's practice did to the club
// on five list pages (abilities that rose, skills learned, the exhausted,
// the injured, the absent) and a sixth page of options that leave lists
// out. The sequencer opens it at the end of a practice day (nothing to
// report: no window, the evening goes on); the map's report button and
// menu 5060 open it at any time. OK closes it with the zoom toward the
// school map.
#pragma once

#include "app/shell/screen_holders.h"
#include "platform/win_types.h"
#include "screens/school/gakreport_rules.h"

inline constexpr const char* GAKREPORT_CLASS = "ZRN GAKREPORT WINDOW";
inline constexpr int GAKREPORT_FRAME_ID = 17;
inline constexpr int GAKREPORT_CLIENT_ID = 18;
inline constexpr int GAKREPORT_CMD_OK = 132;

int Gakreport_Register();
// Opens the report (user 0 at the end of the day, 1 from the button or the
// menu) into holder. 0, or -1 when the frame cannot be made or the record
// is missing.
int Gakreport_Create(WindowHolder* holder, HWND parent, int user);
LRESULT CALLBACK Gakreport_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The open report's state, for tests: the page shown, its first row, the
// page mask, the option values and the manager drawn. False when closed.
struct GakreportView {
  int page = 0;
  int first_row = 0;
  int mask = 0;
  int options[5] = {};
  int manager = 0;
  bool scroll_shown = false;
  ReportNobody nobody = ReportNobody::kSomebodyPractised;  // the note under the page
};
bool Gakreport_Inspect(GakreportView* out);
