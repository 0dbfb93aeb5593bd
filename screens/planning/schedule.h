// The schedule screen "［ スケジュール ］" (menu command 1000): the school year a
// month at a time, days chosen by click, Ctrl and Shift, plans given from
// the buttons, OK and Cancel over a working copy of the day codes. Its
// 100-ms timer is the calendar driver of the advance mode: one whole day a
// tick, without the morning screens and the plug-ins, until a day needs
// the director.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/records.h"
#include "media/picture.h"
#include "media/dib.h"
#include "platform/win_types.h"
#include "screens/planning/schedule_rules.h"

constexpr char SCHEDULE_CLASS[] = "ZRN SCHEDULE WINDOW";
constexpr int SCHEDULE_FRAME_ID = 47;
constexpr int SCHEDULE_CLIENT_ID = 48;
constexpr int SCHEDULE_TIMER = 1;
constexpr int SCHEDULE_TICK_MS = 100;

// Commands of the screen.
enum ScheduleCommand : int {
  SCHEDULE_CMD_HELP = 114,
  SCHEDULE_CMD_NOTICE_GONE = 120,
  SCHEDULE_CMD_OK = 132,
  SCHEDULE_CMD_CANCEL = 133,
  SCHEDULE_CMD_PRACTICE_1 = 261,
  SCHEDULE_CMD_PRACTICE_2 = 262,
  SCHEDULE_CMD_PRACTICE_3 = 263,
  SCHEDULE_CMD_INDOOR = 264,
  SCHEDULE_CMD_PRACTICE_MATCH = 265,
  SCHEDULE_CMD_INTRA_SQUAD = 266,
  SCHEDULE_CMD_REST = 267,
  SCHEDULE_CMD_ADVANCE = 269,
  SCHEDULE_CMD_NO_PLAN = 270,
  SCHEDULE_CMD_CLEAR_MONTH = 271,
  SCHEDULE_CMD_STOP = 280,
  SCHEDULE_CMD_MATCH_CHOSEN = 8500,
};

// 1 while the schedule screen runs days by itself (the season's notices,
// the alumni's visit and the day's run show nothing meanwhile; the
// plug-ins read it too).
extern std::uint8_t AdvanceModeFlag;

constexpr int SCHEDULE_PICTURES = 13;

struct ScheduleState {
  DibSurface surface;
  ImageView view;
  Picture pictures[SCHEDULE_PICTURES];
  ButtonSet months;
  ButtonSet days;
  SchedulePlanState plan;
  int hovered_month = -1;
  std::uint8_t opponent = 0;  // written by the practice-match application before 8500
  std::int8_t counter = 0;    // 0..47, the animation
  std::uint8_t advance = 0;   // 1 in advance mode
  int message_shown = 0;      // 1 while a one-line conversation of the screen shows
  // Why the advance button is off (kNone while it is on), told under the
  // buttons.
  ScheduleAdvanceBlock advance_block = ScheduleAdvanceBlock::kNone;
  HWND notice = nullptr;      // the explanation while it is open
  WindowHolder* holder = nullptr;
  bool set_up = false;        // every picture loaded
};

// The state of an open screen's client window (null when none).
ScheduleState* Schedule_StateOf(HWND client);

int Schedule_Register();
// Opens the screen under parent into holder (or re-shows the open one): 0,
// or -1 when its frame cannot be made.
int Schedule_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Schedule_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// --- The calendar driver -------------------------------------------------------------

// The steps of one day in advance mode, in the order they run; each
// defaults to the real step, and tests put recorders in their place.
struct ScheduleDaySteps {
  // Today's schedule entry in advance mode; 255 in the low byte when the
  // director was dismissed (the schedule screen is gone then).
  int (*run_today)(SystemRecord* system, int advance);
  int (*form_changes)(HWND owner, SchoolRecord* school);
  int (*finish_scouting)(HWND owner);
  int (*finish_recruit_search)(HWND owner);
  int (*recovery_step)(HWND owner, int kind);
  void (*advance_day)(SystemRecord* system);
  int (*ob_visit)(HWND owner, SystemRecord* system, SchoolRecord* school, DirectorRecord* director);
  int (*special_day)(HWND owner);
  void (*budget_meeting)(SchoolRecord* school, int silent);
  void (*graduate_seniors)(SchoolRecord* school, PlayerRecord* players, ManagerRecord* managers,
                           PlayerRecord* kounai, int mode);
  int (*update_other_schools)(int folder, int mode);
  int (*new_members)(WindowHolder* holder, HWND parent, int flag);
  int (*create_summer_national)();
};
ScheduleDaySteps Schedule_DefaultDaySteps();

enum class ScheduleDayResult {
  Gone,   // the director was dismissed: the screen and its state no longer exist
  GoOn,   // the day was played; the next tick plays the next one
  Stop,   // the day was played and the next one needs the director
};

// Plays one whole day of the advance mode over the game's records.
ScheduleDayResult Schedule_PlayOneDay(ScheduleState& state, const ScheduleDaySteps& steps);

// One timer tick (the window's timer calls it with the default steps).
void Schedule_OnTimer(HWND client, const ScheduleDaySteps& steps);
