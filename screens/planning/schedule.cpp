/*
 * Shows the school year's plan as a month calendar, lets the player set or clear plans for chosen
 * days, and plays day after day while advance mode is on. Schedule_Create opens the window, loads
 * the plan state and starts the timer; Schedule_WndProc then sends buttons and pointer events to
 * handlers that change the game's schedule record and repaint an off-screen page. The
 * ScheduleState behind the client window is shared by them all, and its plan.copy of the codes is
 * what Cancel writes back. In advance mode each free timer tick runs Schedule_PlayOneDay, which
 * ends the current day, moves the date and reports whether to go on, stop or leave the state alone
 * because the screen is gone.
 */
#include "screens/planning/schedule.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/icon_window.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "app/shell/shell_globals.h"
#include "data/data_files.h"
#include "data/game_state.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
#include "media/blit.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "platform/cp932.h"
#include "platform/win_gdi.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "screens/commands/changetd_rules.h"
#include "screens/commands/conv.h"
#include "screens/page_paint.h"
#include "screens/planning/budget.h"
#include "screens/planning/planning_screen.h"
#include "screens/planning/schedule.lines.h"
#include "screens/school/ground_scene.h"
#include "screens/season_frame/newbuin.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"
#include "season/calendar/day_advance.h"
#include "season/calendar/other_schools.h"
#include "season/calendar/today.h"
#include "season/calendar/year_end.h"
#include "season/events/evening.h"
#include "season/events/morning_events.h"
#include "season/events/notice_table.h"
#include "season/tournament/tournament.h"
#include "season/training/practice.h"

// Kept in step with the state's advance member: StartAdvance sets both, and LeaveAdvance, Close
// and the stop branch of Schedule_OnTimer clear this one. A new way out of advance mode must clear
// it too.
std::uint8_t AdvanceModeFlag = 0;

namespace schedule {
namespace {

// Indexes both s.pictures and kPictureNames, so the order here must stay the order of the file
// names below; an entry added to one list needs its partner at the same place in the other.
enum Pict {
  kMonth,
  kMonthHover,
  kMonthShown,
  kMonthPast,
  kDate,
  kLabel,
  kLongLabel,
  kWeek,
  kClub,
  kBarEnd,
  kAutoMessage,
  kMonthPicture,
  kOtherDate,
};
constexpr const char* kPictureNames[SCHEDULE_PICTURES] = {
    "schedule\\month01.v12", "schedule\\month02.V12", "schedule\\month03.V12", "schedule\\month04.V12",
    "schedule\\Date.V12",    "schedule\\NSPT01.V12",  "schedule\\NSPT02.v12",  "schedule\\WEEK.v12",
    "schedule\\CLUB.v12",    "schedule\\NSYJ.v12",    "schedule\\AUTOMSG.v12", "schedule\\MONTHCG.v12",
    "schedule\\SDate.v12"};

struct ButtonRow {
  int id;
  const char* picture;
  int x, y;
};
// Positions are client pixels. The stop button overlaps the place of the plan buttons, which works
// because ShowModeButtons never shows both at once.
constexpr ButtonRow kButtons[] = {
    {SCHEDULE_CMD_OK, "btn\\btn_ok.v12", 562, 427},
    {SCHEDULE_CMD_CANCEL, "btn\\btn_cancel.v12", 630, 427},
    {SCHEDULE_CMD_PRACTICE_1, "schedule\\BTN01.v12", 194, 341},
    {SCHEDULE_CMD_PRACTICE_2, "schedule\\BTN02.v12", 282, 341},
    {SCHEDULE_CMD_PRACTICE_3, "schedule\\BTN03.v12", 370, 341},
    {SCHEDULE_CMD_INDOOR, "schedule\\BTN04.v12", 458, 341},
    {SCHEDULE_CMD_PRACTICE_MATCH, "schedule\\BTN06.v12", 194, 365},
    {SCHEDULE_CMD_INTRA_SQUAD, "schedule\\BTN05.v12", 282, 365},
    {SCHEDULE_CMD_REST, "schedule\\BTN08.v12", 370, 365},
    {SCHEDULE_CMD_NO_PLAN, "schedule\\BTN09.v12", 386, 391},
    {SCHEDULE_CMD_CLEAR_MONTH, "schedule\\BTN10.v12", 466, 391},
    {SCHEDULE_CMD_ADVANCE, "schedule\\BTN11.v12", 558, 365},
    {SCHEDULE_CMD_STOP, "schedule\\BTNSTOP.v12", 325, 385},
};
// The buttons hidden while days advance by themselves.
constexpr int kModeButtons[] = {SCHEDULE_CMD_PRACTICE_1, SCHEDULE_CMD_PRACTICE_2,    SCHEDULE_CMD_PRACTICE_3,
                                SCHEDULE_CMD_INDOOR,     SCHEDULE_CMD_PRACTICE_MATCH, SCHEDULE_CMD_INTRA_SQUAD,
                                SCHEDULE_CMD_REST,       SCHEDULE_CMD_NO_PLAN,       SCHEDULE_CMD_CLEAR_MONTH};

constexpr int kFrameWidth = 706;
constexpr int kFrameHeight = 481;
constexpr std::uint32_t kFrameFlags = 0x2620000;
constexpr int kScreenIndex = 0;
constexpr int kExplanationByte = 33134;
constexpr int kExplanationNotice = 1;
// With fewer available players than this, PracticeMatch refuses with a message instead of opening
// the application screen.
constexpr int kPlayersForMatches = 16;
constexpr RECT kMessageArea{274, 358, 548, 392};
constexpr int kMonthPictureX = 32;
constexpr int kMonthPictureY = 364;
// The strip under the buttons' frame where the greyed advance button's
// reason stands: left and right, and top and bottom counted up from the
// client's bottom edge.
constexpr RECT kBlockArea{184, 28, 556, 6};

// The plan each button writes.
int PlanOf(int command) {
  // 0 is a real plan (the "no plan" button), so a command without a plan has to answer -1, and
  // callers test for >= 0. The practice match is left out on purpose of the table: its code
  // depends on the opponent and comes from Schedule_PracticeMatchCode.
  switch (command) {
    case SCHEDULE_CMD_PRACTICE_1: return 1;
    case SCHEDULE_CMD_PRACTICE_2: return 2;
    case SCHEDULE_CMD_PRACTICE_3: return 3;
    case SCHEDULE_CMD_INDOOR: return 4;
    case SCHEDULE_CMD_INTRA_SQUAD: return 5;
    case SCHEDULE_CMD_REST: return 7;
    case SCHEDULE_CMD_NO_PLAN: return 0;
    default: return -1;
  }
}

GameState& G() { return Game_State(); }

// Worked out anew from the game date on every call, so it follows the days as they advance. It
// reads plan.tables, which must be filled first.
ScheduleToday Today(const ScheduleState& s) { return Schedule_TodayOf(s.plan.tables, G().system.date); }

HWND Button(HWND client, int id) { return GetDlgItem(client, id); }

void Enable(HWND client, int id, bool on) {
  // A button that does not exist is passed over. That matters when Schedule_SetUp gave up before
  // creating the buttons.
  if (HWND b = Button(client, id)) IconWnd_SetEnable(b, on ? 1 : 0, on ? 0 : 1);
}

void Show(HWND client, int id, bool on) {
  if (HWND b = Button(client, id)) ShowWindow(b, on ? SW_SHOW : SW_HIDE);
}

// --- Drawing ---------------------------------------------------------------------------

void Fill(ScheduleState& s, int left, int top, int right, int bottom, ScheduleRgb c) {
  // FillRect leaves out the right column and the bottom row, so a call with x and x + 64 paints
  // exactly 64 columns.
  RECT r{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(PALETTERGB(c.r, c.g, c.b));
  FillRect(s.surface.dc, &r, brush);
  DeleteObject(brush);
}

// This function hides the enum of the same name from here on; its enumerators stay usable, which
// is why the picture is passed as an int.
void Pict(ScheduleState& s, int picture, int x, int y, int frame) {
  // A negative frame stands for "nothing to draw". Without this test the cast would turn -1 into
  // frame 65535.
  if (frame < 0) return;
  Pict_DrawClipped(s.pictures[picture], &s.view, &s.view, x, y, static_cast<std::uint16_t>(frame));
}

void DrawBase(ScheduleState& s) {
  const ScheduleRgb grey{219, 219, 219};
  // The white fill wipes the whole previous picture, so this has to run before the other drawing
  // steps of Redraw.
  Fill(s, 0, 0, s.view.width, s.view.height, {255, 255, 255});
  Fill(s, 0, s.view.height - 32, s.view.width, s.view.height, grey);
  // The 2-px frame round the button area.
  Fill(s, 176, 333, 650, 335, grey);
  Fill(s, 176, 416, 650, 418, grey);
  Fill(s, 176, 333, 178, 418, grey);
  Fill(s, 648, 333, 650, 418, grey);
  Pict(s, kWeek, 176, 6, 0);
}

// Draws each month's plain picture, then lays the past, hover and shown pictures over it in that
// order, so the shown month wins when several apply. k counts school months, while the frame is
// the calendar month. The y step must match the hit areas made in Schedule_SetUp: month 3 stands
// at 20 + 28 * 3 = 104 in both.
void DrawMonths(ScheduleState& s) {
  const int today = Today(s).month;
  for (int k = 0; k < SCHEDULE_MONTHS; ++k) {
    const int y = 20 + 28 * k;
    const int frame = Schedule_CalendarMonth(k);
    Pict(s, kMonth, 0, y, frame);
    if (k < today) Pict(s, kMonthPast, 0, y, frame);
    if (k == s.hovered_month) Pict(s, kMonthHover, 0, y, frame);
    if (k == s.plan.displayed) Pict(s, kMonthShown, 0, y, frame);
  }
}

// LineTo does not paint the end point, so callers pass an end one pixel beyond the last one
// wanted. The pen is taken out of the dc before it is deleted, since GDI must not delete a
// selected object.
void Line(ScheduleState& s, int x0, int y0, int x1, int y1, ScheduleRgb c) {
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTERGB(c.r, c.g, c.b));
  HGDIOBJ previous = SelectObject(s.surface.dc, pen);
  MoveToEx(s.surface.dc, x0, y0, nullptr);
  LineTo(s.surface.dc, x1, y1);
  SelectObject(s.surface.dc, previous);
  DeleteObject(pen);
}

// Paints in passes, because later ones must cover earlier ones: cell backgrounds and dates, single
// bars, joined bars of runs with their labels, labels of the remaining cells, and the bar ends
// last of all.
void DrawCalendar(ScheduleState& s) {
  GameState& g = G();
  ScheduleRecord& record = g.schedule;
  const ScheduleToday today = Today(s);
  // Comes before any look or label is read, so that the passes below all see the same codes in the
  // record.
  Schedule_ApplySubstituteHolidays(record, s.plan.tables, s.plan.displayed, today.index);
  for (int cell = 0; cell < SCHEDULE_GRID_CELLS; ++cell) {
    const ScheduleCellLook look = Schedule_CellLookOf(s.plan, record, today.index, cell);
    const int x = Schedule_CellX(cell), y = Schedule_CellY(cell);
    Fill(s, x, y, x + 64, y + 48, look.fill);
    const ScheduleRgb border = cell == s.plan.hovered_cell ? ScheduleRgb{53, 53, 53} : ScheduleRgb{172, 172, 172};
    // The four lines make a border two pixels thick on the right and bottom: columns x + 63 and x
    // + 64, rows y + 47 and y + 48. The outer line lies just beyond the 64 by 48 fill.
    Line(s, x + 63, y, x + 63, y + 48, border);
    Line(s, x + 63, y + 47, x - 1, y + 47, border);
    Line(s, x + 1, y + 48, x + 65, y + 48, border);
    Line(s, x + 64, y + 48, x + 64, y, border);
    Pict(s, look.date_picture == SCHEDULE_DATE ? kDate : kOtherDate, x, y, look.date_frame);
    // The question is asked by column, that is by weekday, so the mark appears in every cell of
    // that column whatever day the cell holds.
    if (Train_IsGroundUnavailable(g.school, cell % SCHEDULE_COLUMNS) == 1) Pict(s, kClub, x + 32, y, 0);
  }
  // The bars, one cell at a time, then each run as one bar.
  for (int cell = 0; cell < SCHEDULE_GRID_CELLS; ++cell) {
    const ScheduleCellLook look = Schedule_CellLookOf(s.plan, record, today.index, cell);
    if (!look.bar) continue;
    const int x = Schedule_CellX(cell), y = Schedule_CellY(cell) + 20;
    // A black bar of 60 by 24 with the colour set in by 2 pixels leaves a black rim round a 56 by
    // 20 field.
    Fill(s, x, y, x + 60, y + 24, {0, 0, 0});
    Fill(s, x + 2, y + 2, x + 58, y + 22, look.bar_fill);
  }
  ScheduleRun runs[SCHEDULE_GRID_CELLS];
  const int count = Schedule_Runs(s.plan, record, runs, SCHEDULE_GRID_CELLS);
  bool in_run[SCHEDULE_GRID_CELLS] = {};
  for (int i = 0; i < count; ++i) {
    const ScheduleRun& run = runs[i];
    const int x = Schedule_CellX(run.first), y = Schedule_CellY(run.first) + 20;
    // Cells stand 68 pixels apart and a single bar is 60 wide, so a run of three gives 68 * 2 + 60
    // = 196. Painting it over the single bars closes the 8-pixel gaps between them.
    const int w = 68 * (run.length - 1) + 60;
    // The whole run takes the bar colour of its first cell.
    const ScheduleCellLook look = Schedule_CellLookOf(s.plan, record, today.index, run.first);
    Fill(s, x, y, x + w, y + 24, {0, 0, 0});
    Fill(s, x + 2, y + 2, x + w - 2, y + 22, look.bar_fill);
    // Marks the cells the run's label already speaks for, so the next pass does not write a second
    // label on them.
    for (int c = 0; c < run.length; ++c) in_run[run.first + c] = true;
    const ScheduleLabel label = Schedule_RunLabel(s.plan, record, today.index, run);
    if (label.picture >= 0) Pict(s, label.picture == SCHEDULE_NSPT01 ? kLabel : kLongLabel, label.x, label.y, label.frame);
  }
  for (int cell = 0; cell < SCHEDULE_GRID_CELLS; ++cell) {
    if (in_run[cell]) continue;
    const ScheduleLabel label = Schedule_CellLabel(s.plan, record, today.index, cell);
    if (label.picture >= 0) Pict(s, kLabel, label.x, label.y, label.frame);
  }
  // The ends wait until now because the fill of a run would paint over them. The right end uses
  // the frame after the left one and starts at x + 52, 8 pixels before the end of the 60-pixel
  // bar.
  for (int cell = 0; cell < SCHEDULE_GRID_CELLS; ++cell) {
    const ScheduleCellLook look = Schedule_CellLookOf(s.plan, record, today.index, cell);
    if (!look.bar) continue;
    const int x = Schedule_CellX(cell), y = Schedule_CellY(cell) + 20;
    if (look.left_end) Pict(s, kBarEnd, x, y, look.end_frame);
    if (look.right_end) Pict(s, kBarEnd, x + 52, y, look.end_frame + 1);
  }
}

// Follows the month of the game date, not the month on view. Six frames belong to each month: with
// counter 8 and month value 3 the frame is 8 % 6 + 6 * 3 = 20.
void DrawMonthPicture(ScheduleState& s) {
  const int month = static_cast<int>(DateWord_Month(G().system.date));
  Pict(s, kMonthPicture, kMonthPictureX, kMonthPictureY, s.counter % 6 + 6 * month);
}

void DrawMessage(ScheduleState& s) {
  // While days advance, the timer's counter picks one of eight frames; otherwise the place is
  // painted white.
  if (s.advance) {
    Pict(s, kAutoMessage, 274, 348, s.counter % 8);
  } else {
    Fill(s, kMessageArea.left, kMessageArea.top, kMessageArea.right, kMessageArea.bottom, {255, 255, 255});
  }
}

// The line that tells why the advance button is off, in the strip under
// the buttons' frame; nothing while the days advance or the button is on.
const char* AdvanceBlockText(ScheduleAdvanceBlock block) {
  switch (block) {
    case ScheduleAdvanceBlock::kNoPlanToday: return kLineAdvanceNoPlan;
    case ScheduleAdvanceBlock::kMatchToday: return kLineAdvanceMatchToday;
    case ScheduleAdvanceBlock::kMatchTomorrow: return kLineAdvanceMatchTomorrow;
    case ScheduleAdvanceBlock::kYearEnd: return kLineAdvanceYearEnd;
    case ScheduleAdvanceBlock::kNone: break;
  }
  // kNone ends here, and DrawAdvanceBlock takes the null as "no line to show".
  return nullptr;
}

void DrawAdvanceBlock(ScheduleState& s) {
  const char* text = s.advance ? nullptr : AdvanceBlockText(s.advance_block);
  if (!text || !s.surface.dc) return;
  // The box is measured from the bottom edge: in a view 400 pixels high it runs from 372 to 394,
  // inside the grey strip DrawBase paints over the last 32 rows.
  RECT box{kBlockArea.left, s.view.height - kBlockArea.top, kBlockArea.right, s.view.height - kBlockArea.bottom};
  HFONT font = Font_Create(-12, 0);
  HGDIOBJ old_font = SelectObject(s.surface.dc, font);
  const int old_mode = SetBkMode(s.surface.dc, TRANSPARENT);
  const COLORREF old_colour = SetTextColor(s.surface.dc, PALETTERGB(160, 32, 32));
  DrawTextA(s.surface.dc, text, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // Colour, mode and font go back as they were, because the page's dc is shared by all drawing;
  // the font can be deleted only once it is no longer selected.
  SetTextColor(s.surface.dc, old_colour);
  SetBkMode(s.surface.dc, old_mode);
  SelectObject(s.surface.dc, old_font);
  DeleteObject(font);
}

// UpdateWindow has the window painted at once instead of when the message queue runs empty, so a
// new picture is seen before a long step that follows, such as the next day's work.
void Present(HWND client) {
  InvalidateRect(client, nullptr, FALSE);
  UpdateWindow(client);
}

void Redraw(HWND client, ScheduleState& s) {
  // Without a page there is nothing to paint into; that is the case when Schedule_SetUp could not
  // create it.
  if (!s.view.pixels) return;
  DrawBase(s);
  DrawMonths(s);
  DrawCalendar(s);
  DrawMonthPicture(s);
  DrawMessage(s);
  DrawAdvanceBlock(s);
  Present(client);
}

// --- Buttons --------------------------------------------------------------------------

void EnablePracticeMatch(HWND client, ScheduleState& s) {
  Enable(client, SCHEDULE_CMD_PRACTICE_MATCH, Schedule_PracticeMatchEnabled(s.plan, G().schedule));
}

// Stores the reason as well as switching the button, and DrawAdvanceBlock later prints that stored
// reason. It therefore has to run before Redraw, or the strip shows the old line. Callers pass
// raw_next as true after an edit of the plan and false when the screen opens.
void EnableAdvance(HWND client, ScheduleState& s, bool raw_next) {
  s.advance_block = Schedule_AdvanceBlockOf(G().schedule, Today(s), raw_next);
  Enable(client, SCHEDULE_CMD_ADVANCE, s.advance_block == ScheduleAdvanceBlock::kNone);
}

// The plan buttons and the stop button are opposites: one call shows the one and hides the other.
void ShowModeButtons(HWND client, bool on) {
  for (int id : kModeButtons) Show(client, id, on);
  Show(client, SCHEDULE_CMD_STOP, !on);
}

// --- Conversations ------------------------------------------------------------------

// The screen's one-line messages: the screen waits disabled for their end
// (command 132).
void Say(HWND client, ScheduleState& s, const char* text) {
  // Static storage, because the message is still up after this function returns. There is one set
  // of buffers, so one message at a time; the disabled client window keeps a second from being
  // started by the player.
  static ScriptEntry entries[CONV_MAX_LINES + 1];
  static char texts[CONV_MAX_LINES][CONV_TEXT_SIZE];
  static ConvLine line;
  std::memset(&line, 0, sizeof line);
  std::snprintf(line.text, sizeof line.text, "%s", text);
  line.left = 8;
  line.right = 255;
  line.left_face = 0;
  line.right_face = 0;
  line.speaker = 0;
  line.choices = 255;
  line.background = 3;
  ConvCast cast;
  std::fill(std::begin(cast.slot), std::end(cast.slot), -1);
  EnableWindow(client, FALSE);
  // Changes the meaning of the next SCHEDULE_CMD_OK: it then enables the client again instead of
  // closing the screen. Set before the conversation starts, so that its end finds the flag in
  // place.
  s.message_shown = 1;
  Conv_Play(client, entries, &line, &cast, texts, 1);
}

// Tells the player that next year's schedule cannot be set; used when the chosen day lies beyond
// the last day of this school year.
void SayNextYear(HWND client, ScheduleState& s) { Say(client, s, "来年度の日程は設定できません。"_sj); }

// --- The school screen ------------------------------------------------------------

bool SchoolScreenOpen() { return Screen_Host().ScreenFrame(CMD_GAKKOU) != nullptr; }

HWND FrameOf(HWND client) { return GetParent(client); }

// Back from the advance mode: the school screen is opened again and the
// schedule frame raised over it.
void BackToSchool(HWND client) {
  // StartAdvance closed the school screen, so it is normally opened again here. The schedule frame
  // is raised afterwards, since the newly opened screen would otherwise lie over it, and only if
  // the client still exists by then.
  if (!SchoolScreenOpen()) Screen_Host().OpenScreen(CMD_GAKKOU, 0);
  if (!IsWindow(client)) return;
  HWND frame = FrameOf(client);
  Frame_Activate(frame, frame, 1);
  BringWindowToTop(frame);
}

// --- Commands --------------------------------------------------------------------

void ApplyPlan(HWND client, ScheduleState& s, int code) {
  // Shared by the plan buttons and by a chosen practice match. On NextYear only the message
  // appears; otherwise both dependent buttons are judged again from the changed record before the
  // repaint, as the new plan may allow or block them.
  const SchedulePlanResult r = Schedule_ApplyPlan(s.plan, G().schedule, Today(s), code);
  if (r == SchedulePlanResult::NextYear) {
    SayNextYear(client, s);
    return;
  }
  EnablePracticeMatch(client, s);
  EnableAdvance(client, s, true);
  Redraw(client, s);
}

// Refuses in a fixed order, one message at a time: day beyond the school year, too few players,
// then no day chosen or a day already taken by a fixed event. If nothing stands against it, the
// application screen takes over, and its choice comes back as SCHEDULE_CMD_MATCH_CHOSEN.
void PracticeMatch(HWND client, ScheduleState& s) {
  GameState& g = G();
  const int index = Schedule_IndexOfCell(s.plan.tables, s.plan.displayed, s.plan.cursor);
  // Indices count from the start of the calendar grid, days from the start of the school year.
  // With first_day_offset 3, index 3 is day 0, and the last allowed day is SCHOOL_YEAR_DAYS - 1.
  if (index - g.schedule.first_day_offset > SCHOOL_YEAR_DAYS - 1) {
    SayNextYear(client, s);
  } else if (Schedule_CountAvailablePlayers(g.team.data(), g.school) < kPlayersForMatches) {
    Say(client, s, "試合に出場できる選手が足りません。"_sj);
  } else if (s.plan.cursor < 0 || Schedule_CodeAt(g.schedule, index) >= SCHEDULE_FIRST_FIXED) {
    Say(client, s, "その日は練習試合を設定することができません。"_sj);
  } else {
    // The schedule is hidden and disabled, not closed, so its state with the cursor and selection
    // is still there when the opponent has been chosen.
    HWND frame = FrameOf(client);
    ShowWindow(frame, SW_HIDE);
    EnableWindow(frame, FALSE);
    // The application gives the screen back itself; one that did not open
    // leaves it to us.
    if (Screen_Host().OpenScreen(SCREEN_MATCH_APPLICATION, 0) != 0 && IsWindow(frame)) {
      ShowWindow(frame, SW_SHOW);
      EnableWindow(frame, TRUE);
    }
  }
}

// Edits go straight into the game's record, so keeping them needs no work, while Cancel writes the
// whole copy back over the codes. The frame comes last: closing it can destroy the window and,
// through Schedule_OnDestroy, the state, so s must not be used after it.
void Close(HWND client, ScheduleState& s, bool keep) {
  GameState& g = G();
  if (!keep) std::copy(std::begin(s.plan.copy), std::end(s.plan.copy), std::begin(g.schedule.codes));
  HWND frame = FrameOf(client);
  if (keep) {
    ShowWindow(client, SW_HIDE);
    EnableWindow(client, FALSE);
  }
  AdvanceModeFlag = 0;
  Snd_PlaySe(keep ? 0 : 1);
  Frame_Close(frame);
}

// Puts the view on today and reduces the selection to today's cell, because cells[0] serves as the
// current day from here on: StopByHand reads it and Schedule_PlayOneDay moves it. Both hovers are
// cleared since pointer moves are ignored in this mode. The next timer tick plays the first day.
void StartAdvance(HWND client, ScheduleState& s) {
  s.advance = 1;
  AdvanceModeFlag = 1;
  const ScheduleToday today = Today(s);
  s.plan.displayed = today.month;
  Schedule_ClearSelection(s.plan.selection);
  s.plan.cursor = Schedule_CellOfDay(s.plan.tables, today.month, today.day);
  s.plan.selection.cells[0] = static_cast<std::int8_t>(s.plan.cursor);
  s.plan.hovered_cell = -1;
  s.hovered_month = -1;
  Enable(client, SCHEDULE_CMD_OK, false);
  Enable(client, SCHEDULE_CMD_CANCEL, false);
  ShowModeButtons(client, false);
  Redraw(client, s);
  Screen_Host().CloseScreen(CMD_GAKKOU);
}

// The flags are cleared before Redraw, since the drawing steps look at s.advance to choose between
// the advance message and the ordinary screen.
void LeaveAdvance(HWND client, ScheduleState& s) {
  s.advance = 0;
  AdvanceModeFlag = 0;
  Enable(client, SCHEDULE_CMD_OK, true);
  Enable(client, SCHEDULE_CMD_CANCEL, true);
  ShowModeButtons(client, true);
  Redraw(client, s);
  BackToSchool(client);
}

// Ends advance mode at the player's wish and puts the cursor on a day that can be planned. If
// fixed days follow today, it skips them: with today at index 40, fixed codes at 41 to 43 and a
// free day at 44, the cursor lands on 44. The search halts at the last day of the school year even
// if that one is fixed.
void StopByHand(HWND client, ScheduleState& s) {
  // A stop during the update of the other schools is ignored; the player has to press again once
  // it is finished.
  if (OtherSchoolsUpdating != 0) return;
  const ScheduleRecord& record = G().schedule;
  SchedulePlanState& p = s.plan;
  int index = Schedule_IndexOfCell(p.tables, p.displayed, p.selection.cells[0]);
  if (Schedule_CodeAt(record, index + 1) > SCHEDULE_FIRST_FIXED) {
    const int last = record.first_day_offset + SCHOOL_YEAR_DAYS - 1;
    ++index;
    while (index < last && Schedule_CodeAt(record, index) >= SCHEDULE_FIRST_FIXED) ++index;
    int cell = index - p.tables.grid_start[p.displayed];
    // The day found may lie below the grid of the month on view. The view then moves on a month at
    // a time and the cell is counted again from that month's grid start, until it fits or the last
    // month is reached.
    while (cell >= SCHEDULE_GRID_CELLS && p.displayed < SCHEDULE_LAST_MONTH) {
      ++p.displayed;
      cell = index - p.tables.grid_start[p.displayed];
    }
    // In the last month the cell may still be too large, so it is held to the last cell of the
    // grid.
    p.selection.cells[0] = static_cast<std::int8_t>(std::min(cell, SCHEDULE_GRID_CELLS - 1));
  }
  p.cursor = p.selection.cells[0];
  LeaveAdvance(client, s);
}

void Schedule_OnCommand(HWND client, ScheduleState& s, int id) {
  switch (id) {
    case SCHEDULE_CMD_HELP: {
      HWND notice = nullptr;
      // The window handle is kept so that Schedule_OnDestroy can reach a notice that is still
      // open; SCHEDULE_CMD_NOTICE_GONE clears it again.
      if (Evt_ShowNotice(FrameOf(client), &notice, kExplanationNotice) == 0 && notice) s.notice = notice;
      return;
    }
    case SCHEDULE_CMD_NOTICE_GONE:
      s.notice = nullptr;
      return;
    case SCHEDULE_CMD_OK:
      // The first OK after Say belongs to the message and only gives the client back; the screen
      // closes on the next one.
      if (s.message_shown == 1) {
        EnableWindow(client, TRUE);
        s.message_shown = 0;
        return;
      }
      Close(client, s, true);
      return;
    case SCHEDULE_CMD_CANCEL:
      Close(client, s, false);
      return;
    case SCHEDULE_CMD_PRACTICE_MATCH:
      PracticeMatch(client, s);
      return;
    case SCHEDULE_CMD_MATCH_CHOSEN:
      // s.opponent has to be set before this command arrives, since the code is built from it
      // here.
      ApplyPlan(client, s, Schedule_PracticeMatchCode(s.opponent));
      return;
    case SCHEDULE_CMD_CLEAR_MONTH:
      Schedule_ClearMonth(s.plan, G().schedule);
      EnableAdvance(client, s, true);
      Redraw(client, s);
      return;
    case SCHEDULE_CMD_ADVANCE:
      StartAdvance(client, s);
      return;
    case SCHEDULE_CMD_STOP:
      StopByHand(client, s);
      return;
    default:
      // Catches the buttons that map directly to a plan; an id unknown to PlanOf gives -1 and does
      // nothing.
      if (PlanOf(id) >= 0) ApplyPlan(client, s, PlanOf(id));
      return;
  }
}

// --- Pointer ------------------------------------------------------------------------

void Schedule_OnMouseMove(HWND client, ScheduleState& s, POINT pt) {
  // Hovering and clicking are off while days advance, because the view and the selection then
  // belong to the day being played.
  if (s.advance) return;
  const int month = ButtonSet_HitTest(&s.months, pt, nullptr);
  const int cell = ButtonSet_HitTest(&s.days, pt, nullptr);
  bool changed = false;
  if (month >= 0) {
    if (month != s.hovered_month) {
      s.hovered_month = month;
      // With the capture, moves outside the client still arrive here, so the highlight can be
      // removed when the pointer leaves quickly.
      SetCapture(client);
      changed = true;
    }
  } else if (s.hovered_month >= 0) {
    s.hovered_month = -1;
    changed = true;
  }
  if (cell >= 0) {
    const int index = Schedule_IndexOfCell(s.plan.tables, s.plan.displayed, cell);
    // Days whose code in the copy is a fixed event take no highlight. An index outside the table
    // counts as 0, so the array is never read out of range.
    const int copy = index >= 0 && index < SCHEDULE_CELLS ? s.plan.copy[index] : 0;
    if (cell != s.plan.hovered_cell && copy < SCHEDULE_FIRST_FIXED) {
      s.plan.hovered_cell = cell;
      SetCapture(client);
      changed = true;
    }
  } else if (s.plan.hovered_cell >= 0) {
    s.plan.hovered_cell = -1;
    changed = true;
  }
  // The capture is given back as soon as the pointer is on neither a month nor a day; while it is
  // held, the button windows get no mouse messages.
  if (month < 0 && cell < 0 && changed) ReleaseCapture();
  if (changed) Redraw(client, s);
}

void Schedule_OnLButtonDown(HWND client, ScheduleState& s, POINT pt, WPARAM keys) {
  if (s.advance) return;
  const int month = ButtonSet_HitTest(&s.months, pt, nullptr);
  if (month >= 0) {
    // A click on the month already shown ends here, without repaint or sound. Months are tried
    // before days, and a click on neither is ignored.
    if (month == s.plan.displayed) return;
    Schedule_ClickMonth(s.plan, G().schedule, Today(s), month);
  } else {
    const int cell = ButtonSet_HitTest(&s.days, pt, nullptr);
    if (cell < 0) return;
    // Ctrl and Shift are handed on as two flags for choosing several days; a false result means
    // that nothing changed, so nothing is repainted.
    if (!Schedule_ClickCell(s.plan, G().schedule, cell, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0)) return;
  }
  Redraw(client, s);
  EnablePracticeMatch(client, s);
  Snd_PlaySe(1);
}

// --- Creation and destruction ---------------------------------------------------------

int Schedule_SetUp(HWND client, ScheduleState& s) {
  // The timer and StopByHand both wait for this to be 0, so a value left from earlier would hold
  // up the advance.
  OtherSchoolsUpdating = 0;
  RECT area{};
  GetClientRect(client, &area);
  if (Dib_AllocPages(s.surface, 1) != 0 ||
      Dib_CreatePage(s.surface, 0, area.right - area.left, area.bottom - area.top) != 0) {
    return -1;
  }
  s.view = Dib_GetPageView(s.surface, 0);
  for (int i = 0; i < SCHEDULE_PICTURES; ++i) {
    if (Pict_Load(s.pictures[i], kPictureNames[i], nullptr) != 0) return -1;
  }
  if (ButtonSet_Create(&s.months, SCHEDULE_MONTHS, client) != 0 ||
      ButtonSet_Create(&s.days, SCHEDULE_GRID_CELLS, client) != 0) {
    return -1;
  }
  // These areas repeat the positions used by DrawMonths and DrawCalendar; move one and the other
  // must follow, or clicks miss what is seen.
  for (int k = 0; k < SCHEDULE_MONTHS; ++k) {
    ButtonSet_Add(&s.months, 0, 20 + 28 * k, 128, 28, static_cast<std::uint16_t>(k), 0, 0, 0);
  }
  for (int cell = 0; cell < SCHEDULE_GRID_CELLS; ++cell) {
    ButtonSet_Add(&s.days, Schedule_CellX(cell), Schedule_CellY(cell), 64, 48, static_cast<std::uint16_t>(cell), 0, 0,
                  0);
  }
  ButtonSet_Select(&s.months, -1, nullptr);
  ButtonSet_Select(&s.days, -1, nullptr);
  for (const ButtonRow& b : kButtons) {
    IconWnd_Create(b.x, b.y, client, b.id, client, 1, 0, 0, ICONWND_KIND_V12, b.picture, b.picture, b.picture,
                   b.picture);
  }
  Show(client, SCHEDULE_CMD_STOP, false);
  const GameState& g = G();
  const ScheduleToday today = Today(s);
  // Indoor practice and the intra-squad game are judged here only, once per opening. The practice
  // match and the advance button are judged again after later actions.
  Enable(client, SCHEDULE_CMD_INDOOR, Schedule_IndoorEnabled(g.school));
  Enable(client, SCHEDULE_CMD_INTRA_SQUAD, Schedule_IntraSquadEnabled(g.school));
  Enable(client, SCHEDULE_CMD_PRACTICE_MATCH, Schedule_PracticeMatchEnabledToday(g.schedule, today, g.system.date));
  EnableAdvance(client, s, false);
  // Reached only when everything above succeeded. Until then Schedule_WndProc drops pointer
  // messages, as the hit areas may not exist.
  s.set_up = true;
  return 0;
}

void Schedule_OnDestroy(HWND client) {
  ScheduleState* s = Schedule_StateOf(client);
  // No state means that WM_CREATE failed for want of memory, so there is nothing to free.
  if (!s) return;
  HWND frame = FrameOf(client);
  WinList_Remove(frame);
  if (s->surface.page_count > 0) Dib_FreePage(s->surface, 0);
  ButtonSet_Destroy(&s->months);
  ButtonSet_Destroy(&s->days);
  for (Picture& p : s->pictures) Pict_Free(p);
  // SendMessageA returns after the notice has handled the command, so this is finished before the
  // state is dropped on the next line. After that line s must not be used.
  if (s->notice && IsWindow(s->notice)) SendMessageA(s->notice, WM_COMMAND, SCHEDULE_CMD_NOTICE_GONE, 0);
  PlanningScreen_DropState(client, frame, s);
  // Counterpart of Menu_EnableCommands(1) at the end of Schedule_Create.
  Menu_EnableCommands(0);
  Menu_RefreshCommands(0, 1);
}

}  // namespace
}  // namespace schedule

// Null until WM_CREATE has stored the state, as Windows sends some messages earlier than that;
// callers have to test for it.
ScheduleState* Schedule_StateOf(HWND client) {
  return client ? reinterpret_cast<ScheduleState*>(GetWindowLongPtrA(client, GWLP_USERDATA)) : nullptr;
}

// The class must be registered before Schedule_Create can open a window of it.
int Schedule_Register() {
  return Frame_RegisterClientClass(SCHEDULE_CLASS, Schedule_WndProc);
}

int Schedule_Create(WindowHolder* holder, HWND parent) {
  const ScreenFrameSpec spec{"［ スケジュール ］"_sj,
                             schedule::kFrameFlags,
                             640,
                             480,
                             schedule::kFrameWidth,
                             schedule::kFrameHeight,
                             SCHEDULE_FRAME_ID,
                             schedule::kScreenIndex,
                             SCHEDULE_CLASS,
                             SCHEDULE_CLIENT_ID};
  // Handed back when no client window comes out of PlanningScreen_Open, which may put its own code
  // in here.
  int result = -1;
  HWND client = PlanningScreen_Open(holder, parent, spec, true, &result);
  if (!client) return result;
  HWND frame = holder->frame;
  ScheduleState* s = Schedule_StateOf(client);
  s->holder = holder;
  GameState& g = schedule::G();
  // Must come before Schedule_SetUp and Redraw: both ask for today, which is worked out from the
  // tables in the plan.
  Schedule_Open(s->plan, g.schedule, g.system.date);
  s->hovered_month = -1;
  s->counter = 0;
  schedule::Schedule_SetUp(client, *s);  // a missing picture leaves the screen open without the rest
  schedule::Redraw(client, *s);
  // Started last, when the state is filled and drawn, since each tick draws from it.
  SetTimer(client, SCHEDULE_TIMER, SCHEDULE_TICK_MS, nullptr);
  PlanningScreen_Raise(frame, client);
  PlanningScreen_ExplainOnce(Screen_Host().BaseWindow(), schedule::kExplanationByte, schedule::kExplanationNotice,
                             &s->notice);
  Menu_EnableCommands(1);
  return 0;
}

// Gathers the game's real day functions in one table, so that Schedule_PlayOneDay depends on the
// table alone and can be run with other steps. The two lambdas adapt results: a dismissal becomes
// 255, and the visit always reports 0.
ScheduleDaySteps Schedule_DefaultDaySteps() {
  ScheduleDaySteps d;
  d.run_today = [](SystemRecord* system, int advance) {
    return Cal_RunTodaySchedule(system, advance) == TodayOutcome::Dismissed ? 255 : 0;
  };
  d.form_changes = &Changetd_AdvanceFormChanges;
  d.finish_scouting = &Evt_FinishScouting;
  d.finish_recruit_search = &Evt_FinishRecruitSearch;
  d.recovery_step = &Evt_RunRecoveryStep;
  d.advance_day = &Cal_AdvanceDay;
  d.ob_visit = [](HWND owner, SystemRecord* system, SchoolRecord* school, DirectorRecord* director) {
    Evt_OBVisit(owner, system, school, director);
    return 0;
  };
  d.special_day = &Cal_RunSpecialDay;
  d.budget_meeting = &Budget_EvaluationMeeting;
  d.graduate_seniors = &Cal_GraduateSeniors;
  d.update_other_schools = &Cal_UpdateOtherSchools;
  d.new_members = &Newbuin_Create;
  d.create_summer_national = &Tnmt_CreateSummerNational;
  return d;
}

namespace schedule {
namespace {

// A step runs until it has nothing more to do (0) or its notice failed (-1).
template <class Step>
void UntilDone(Step step) {
  // The limit ends the loop even if a step keeps reporting work, which would otherwise freeze the
  // program inside one timer tick.
  constexpr int kMostCalls = 1000;  // more than every player and manager of a club
  for (int i = 0; i < kMostCalls; ++i) {
    const int r = step();
    if (r == 0 || r == -1) return;
  }
}

constexpr int kInvitationalDays = 11;
constexpr int kMarkInvitational = 9;

}  // namespace
}  // namespace schedule

// Plays one day in a strict order. Today's schedule and the steps that close the day run on the
// old date; advance_day then moves the date, and the visit, the special event, the view and the
// stop test all deal with the new one. Moving a step across advance_day would give it the wrong
// day.
ScheduleDayResult Schedule_PlayOneDay(ScheduleState& state, const ScheduleDaySteps& steps) {
  GameState& g = schedule::G();
  HWND school = Screen_Host().ScreenFrame(CMD_GAKKOU);
  // On 255 the screen may already be closed and the state freed, so nothing after this may touch
  // it; the caller returns at once as well.
  if ((steps.run_today(&g.system, 1) & 0xFF) == 255) return ScheduleDayResult::Gone;
  schedule::UntilDone([&] { return steps.form_changes(school, &g.school); });
  schedule::UntilDone([&] { return steps.finish_scouting(school); });
  schedule::UntilDone([&] { return steps.finish_recruit_search(school); });
  // Three kinds of recovery, 0 to 2, each repeated until it has nothing left to do before the next
  // begins.
  for (int kind = 0; kind < 3; ++kind) schedule::UntilDone([&] { return steps.recovery_step(school, kind); });
  steps.advance_day(&g.system);
  school::Ground_DayChanged();
  steps.ob_visit(school, &g.system, &g.school, &g.director);
  ScheduleRecord& record = g.schedule;
  SchedulePlanState& p = state.plan;
  switch (steps.special_day(school)) {
    case CAL_EVENT_BUDGET_MEETING:
      steps.budget_meeting(&g.school, 1);
      break;
    case CAL_EVENT_GRADUATION:
      steps.graduate_seniors(&g.school, g.team.data(), g.managers.data(), g.kounai.data(), 0);
      break;
    case CAL_EVENT_NEW_MEMBERS:
      // Three steps in a fixed order: the other schools take their intake, then grow, and only
      // then the club's own new members screen opens.
      steps.update_other_schools(DATA_FOLDER_GAME, OTHER_SCHOOLS_INTAKE);
      steps.update_other_schools(DATA_FOLDER_GAME, OTHER_SCHOOLS_GROWTH);
      steps.new_members(&Holder(HOLDER_NEWBUIN), Screen_Host().BaseWindow(), 1);
      break;
    case CAL_EVENT_SUMMER_NATIONAL:
      steps.create_summer_national();
      g.tournament_info.reserved_100 = 1;  // the summer national of this year is built
      break;
    case CAL_EVENT_INVITATIONAL: {
      // The day's event wrote the invitational's codes; the copy follows.
      const int first = Cal_SchoolDayOfNthWeekday(g.system, 3, 3, 4);
      for (int i = 0; i < schedule::kInvitationalDays; ++i) {
        const int day = first + i;
        // Days before the start or after the end of the school year are skipped, so marks is never
        // written out of range.
        if (day < 0 || day >= SCHOOL_YEAR_DAYS) continue;
        record.marks[day] = schedule::kMarkInvitational;
        // Marks go by school day, codes by grid index: with first_day_offset 2, day 10 is index
        // 12. Without the copy below, a later Cancel would put the codes from before the event
        // back.
        const int index = day + record.first_day_offset;
        if (index < SCHEDULE_CELLS) p.copy[index] = record.codes[index];
      }
      break;
    }
    default:
      break;
  }
  const int month = Schedule_SchoolMonthOf(static_cast<int>(DateWord_Month(g.system.date)));
  // The view changes only when the date has entered another month. Month 0 then means a new school
  // year with a new first_day_offset, so the month tables are computed again before they are used
  // below.
  if (month != p.displayed) {
    p.displayed = month;
    if (month == 0) p.tables = Schedule_ComputeMonthTables(record.first_day_offset);
  }
  const int day = static_cast<int>(DateWord_Day(g.system.date));
  const int y = p.tables.grid_start[month] + p.tables.first_column[month] + day - 1;
  p.cursor = day + p.tables.first_column[month];
  p.selection.cells[0] = static_cast<std::int8_t>(p.cursor);
  // The copy takes over the record's code at this index, so a Cancel after the advance leaves it
  // as it is.
  if (y >= 0 && y < SCHEDULE_CELLS) p.copy[y] = record.codes[y];
  if (Schedule_AdvanceStops(record, y)) return ScheduleDayResult::Stop;
  if (y >= 0 && y < SCHEDULE_CELLS) p.copy[y] = record.codes[y];
  return ScheduleDayResult::GoOn;
}

void Schedule_OnTimer(HWND client, const ScheduleDaySteps& steps) {
  ScheduleState* s = Schedule_StateOf(client);
  if (!s) return;
  // 48 is a multiple of both 6 and 8, so the month picture and the advance message each finish
  // their cycle at the wrap: 47 gives frames 5 and 7, then both start at 0. It also fits in the
  // 8-bit counter.
  s->counter = static_cast<std::int8_t>((s->counter + 1) % 48);
  // At most one day per tick. While the other schools are being updated no day is played, and the
  // tick falls through to the animation below.
  if (s->advance && OtherSchoolsUpdating == 0) {
    const ScheduleDayResult r = Schedule_PlayOneDay(*s, steps);
    // Dismissed: the screen was closed under the tick.
    if (r == ScheduleDayResult::Gone) return;
    // A step that pumps messages may have let the screen close.
    if (!IsWindow(client) || Schedule_StateOf(client) != s) return;
    if (r == ScheduleDayResult::Stop) {
      s->advance = 0;
      AdvanceModeFlag = 0;
      // Unlike a stop by hand, the advance button goes off here: the new day needs the player
      // first. An edit of the plan judges it again through EnableAdvance.
      schedule::Enable(client, SCHEDULE_CMD_ADVANCE, false);
      // The new day is the one that needs the director: the line under the
      // buttons says why the days stopped.
      s->advance_block = Schedule_AdvanceBlockOf(schedule::G().schedule, schedule::Today(*s), false);
      schedule::Enable(client, SCHEDULE_CMD_OK, true);
      schedule::Enable(client, SCHEDULE_CMD_CANCEL, true);
      schedule::ShowModeButtons(client, true);
      schedule::Redraw(client, *s);
      schedule::BackToSchool(client);
      Screen_Host().RequestScene(SCENE_WAIT);
      return;
    }
    schedule::Redraw(client, *s);
    return;
  }
  // The page is missing when the setup failed; the timer still runs then, so this has to be tested
  // on every tick.
  if (!s->view.pixels) return;
  // Only the month picture moves (and the advance message while the days
  // advance): only they are shown again.
  schedule::DrawMonthPicture(*s);
  RECT moved{schedule::kMonthPictureX, schedule::kMonthPictureY, schedule::kMonthPictureX, schedule::kMonthPictureY};
  const Picture& month = s->pictures[schedule::kMonthPicture];
  // A picture without frames leaves the rectangle empty, and then nothing is invalidated for it.
  if (Pict_FrameCount(month) > 0) {
    moved.right += Pict_GetFrameWidth(month, 0);
    moved.bottom += Pict_GetFrameHeight(month, 0);
  }
  InvalidateRect(client, &moved, FALSE);
  if (s->advance) {
    schedule::DrawMessage(*s);
    InvalidateRect(client, nullptr, FALSE);
  }
  UpdateWindow(client);
}

namespace schedule {
namespace {

// The record comes with its pictures and back buffer empty; -1 when memory runs out.
int Schedule_OnCreate(HWND window) {
  auto* state = new (std::nothrow) ScheduleState;
  // Returning -1 from WM_CREATE makes Windows destroy the window and the creation fail, so no
  // window stays open without a state.
  if (!state) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  return 0;
}

}  // namespace
}  // namespace schedule

LRESULT CALLBACK Schedule_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ScheduleState* s = Schedule_StateOf(window);
  switch (message) {
    case WM_CREATE:
      return schedule::Schedule_OnCreate(window);
    case WM_DESTROY:
      // The timer goes first, so that no further tick is set off for a state about to be freed.
      KillTimer(window, SCHEDULE_TIMER);
      schedule::Schedule_OnDestroy(window);
      return 0;
    case WM_ERASEBKGND:
      // Says the background is done: the page covers the client, and erasing it first would only
      // flicker.
      return 1;
    case WM_PAINT:
      Page_PaintView(window, s);
      return 0;
    case WM_TIMER:
      if (wparam == SCHEDULE_TIMER) Schedule_OnTimer(window, Schedule_DefaultDaySteps());
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->set_up) schedule::Schedule_OnMouseMove(window, *s, PointFromLParam(lparam));
      return 0;
    case WM_LBUTTONDOWN:
      if (s && s->set_up) schedule::Schedule_OnLButtonDown(window, *s, PointFromLParam(lparam), wparam);
      return 0;
    case WM_COMMAND:
      if (s) {
        const int id = LOWORD(wparam);
        // Only the screen's own commands are taken; other ids go on to DefWindowProcA. A new
        // button outside the range from PRACTICE_1 to REST must be added to this list or its
        // clicks are lost. After the call s may be gone, as OK and Cancel can close the screen.
        if (id == SCHEDULE_CMD_HELP || id == SCHEDULE_CMD_NOTICE_GONE || id == SCHEDULE_CMD_OK ||
            id == SCHEDULE_CMD_CANCEL || (id >= SCHEDULE_CMD_PRACTICE_1 && id <= SCHEDULE_CMD_REST) ||
            id == SCHEDULE_CMD_ADVANCE || id == SCHEDULE_CMD_NO_PLAN || id == SCHEDULE_CMD_CLEAR_MONTH ||
            id == SCHEDULE_CMD_STOP || id == SCHEDULE_CMD_MATCH_CHOSEN) {
          schedule::Schedule_OnCommand(window, *s, id);
          return 0;
        }
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
