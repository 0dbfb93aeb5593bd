/*
 * Carries out the season's requests on the real windows and turns the season's outcomes into the
 * sequencer's next scene. Requests become short calls into the shell, and window handles are
 * tested with IsWindow before they are enabled, closed or written to. The two halves share one
 * flag: StartPracticeAnimation sets it, and the next Scene_AfterToday reads and clears it to
 * choose between the animation scene and the daily report. App_InstallSeasonServices hands the
 * season the object through which it makes its requests.
 */
#include "app/season_services_impl.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/scene_calls.h"
#include "app/scene_sequencer.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/info_refresh.h"
#include "app/shell/menu_bar.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_ids.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/person.h"
#include "data/tables.h"
#include "media/sys_util.h"
#include "platform/cp932.h"
#include "platform/win_kernel.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakkou.h"
#include "screens/school/ground_scene.h"

namespace {

// A handle can outlive its window, so a null or dead frame is passed over and the caller need not
// know whether the screen is open.
void EnableFrame(HWND frame, int enable) {
  if (frame && IsWindow(frame)) EnableWindow(frame, enable ? TRUE : FALSE);
}

// The holder is emptied even when its frame had already gone, so no old handle stays behind and
// the holder can be filled again.
void CloseHolder(ScreenHolderId id) {
  WindowHolder& holder = Holder(id);
  if (holder.frame && IsWindow(holder.frame)) Frame_Close(holder.frame);
  holder = WindowHolder{};
}

// The school map's practice animation is not built: it ends as soon as it
// starts, and the day goes on to the daily report as the animation's end
// would (Scene_AfterToday reads this).
bool g_practice_animation_ended = false;

}  // namespace

HWND AppSeasonServices::ReplyWindow() { return NetLoopHolder.frame; }

int AppSeasonServices::ShowMessage(HWND* out, const MessageRequest& request, int framed) {
  return MsgWnd_Show(out, Scene_BaseWindow(), &request, framed);
}

int AppSeasonServices::ShowLine(HWND* out, HWND owner, int reply_id, int kind, int width, int buttons,
                                const char* text) {
  return MsgWnd_ShowLine(out, Scene_BaseWindow(), owner, reply_id, kind, width, buttons, text);
}

void AppSeasonServices::SetMessageText(HWND window, const char* text) {
  if (!window || !IsWindow(window)) return;
  // The window's buffer is taken to hold 2048 bytes: at most 2047 of text and the closing zero.
  // The text goes in through "%s", so a percent sign in it is copied as it stands.
  if (char* buffer = MsgWnd_GetTextBuffer(window)) std::snprintf(buffer, 2048, "%s", text);
}

void AppSeasonServices::CloseMessage(HWND window) {
  // SendMessageA returns after the window has handled the command, so the close request does not
  // wait in the queue.
  if (window && IsWindow(window)) SendMessageA(window, WM_COMMAND, MSGWND_CMD_CLOSE_QUIET, 0);
}

void AppSeasonServices::CloseMessageFrame() {
  if (MsgWndHolder.frame && IsWindow(MsgWndHolder.frame)) Frame_Close(MsgWndHolder.frame);
}

// Centres the notice by the main frame's client size: in a client 800 wide, a width of 300 gives x
// = 250. A notice larger than the client starts at 0, and so does one without a main frame, since
// the rectangle then stays zero.
HWND AppSeasonServices::OpenProgressNotice(const MessageRequest& request, int width, int height) {
  HWND parent = Scene_BaseWindow();
  if (!parent || !IsWindow(parent)) return nullptr;
  RECT client{};
  if (MainFrame.frame && IsWindow(MainFrame.frame)) GetClientRect(MainFrame.frame, &client);
  MessageRequest centred = request;
  centred.x = std::max(0, static_cast<int>(client.right - client.left - width) / 2);
  centred.y = std::max(0, static_cast<int>(client.bottom - client.top - height) / 2);
  HWND notice = nullptr;
  if (MsgWnd_Show(&notice, parent, &centred, 1) != 0) return nullptr;
  return notice;
}

void AppSeasonServices::EnableSchoolScreen(int enable) { EnableFrame(Holder(HOLDER_GAKKOU).frame, enable); }

void AppSeasonServices::OpenSchoolScreen() { Scene_Calls().Gakkou_Create(&Holder(HOLDER_GAKKOU), Scene_BaseWindow()); }

void AppSeasonServices::EnableTournamentWindow(int enable) { EnableFrame(Holder(HOLDER_TOURNAMENT).frame, enable); }

void AppSeasonServices::CloseTournamentWindow() { CloseHolder(HOLDER_TOURNAMENT); }

// The day's practice scene starts whether or not the map is open; without
// the map there is nothing to watch and the day goes on to its report.
void AppSeasonServices::StartPracticeAnimation(int) {
  school::Ground_StartDay(AdvanceModeFlag == 1);
  // Written at each start, true or false, so it never tells of an earlier day.
  g_practice_animation_ended = Gakkou_Window() == nullptr;
}

void AppSeasonServices::ReloadSchoolBackground() { Gakkou_LoadBackground(1); }

bool AppSeasonServices::AdvanceMode() { return AdvanceModeFlag == 1; }

// The flag goes first, so that whatever runs while the screens close and open already finds
// advance mode off. The school's holder must be emptied before OpenSchoolScreen passes the same
// holder to the opener.
void AppSeasonServices::LeaveAdvanceMode() {
  AdvanceModeFlag = 0;
  CloseHolder(HOLDER_SCHEDULE);
  CloseHolder(HOLDER_GAKKOU);
  OpenSchoolScreen();
}

void AppSeasonServices::RepaintCaption() { Frame_RepaintMainCaption(); }

void AppSeasonServices::RefreshPrefectureSchools() { Shell_RefreshPrefectureSchools(); }

// The caption shows the date; the open information screens show the day's
// records.
void AppSeasonServices::DayChanged() {
  Frame_RepaintMainCaption();
  Info_RefreshAll();
}

void AppSeasonServices::SetCommandEnabled(MenuCommandId command, bool enabled) {
  Menu_SetItemState(command, 0, 2, enabled ? MENU_ON : MENU_OFF);
}

void AppSeasonServices::ResetCommands() { Scene_Calls().Menu_ResetCommandState(0, 3); }

// The number is narrowed to a signed byte, so it has to lie within -128 to 127.
void AppSeasonServices::PlayMusic(int number) { Scene_Calls().Bgm_Play(static_cast<std::int8_t>(number), -1); }

void AppSeasonServices::PumpMessages() { Msg_Pump(); }

// Blocks the thread and handles no messages meanwhile. ms must not be negative: -1 would become
// INFINITE.
void AppSeasonServices::Wait(int ms) { Sleep(static_cast<DWORD>(ms)); }

void App_InstallSeasonServices() {
  // Static because the season is given its address; calling again installs the same object.
  static AppSeasonServices services;
  Season_InstallServices(&services);
}

// The flag is cleared whatever the outcome, so an ended animation counts for one reading.
int Scene_AfterToday(TodayOutcome outcome, int scene) {
  const bool animation_ended = g_practice_animation_ended;
  g_practice_animation_ended = false;
  switch (outcome) {
    case TodayOutcome::Unchanged: return scene;
    case TodayOutcome::Wait: return SCENE_WAIT;
    case TodayOutcome::Dismissed: return SCENE_WAIT;
    case TodayOutcome::PracticeAnimation: return animation_ended ? SCENE_DAILY_REPORT : SCENE_PRACTICE_ANIMATION;
    case TodayOutcome::DailyReport: return SCENE_DAILY_REPORT;
    case TodayOutcome::Match: return SCENE_BEFORE_MATCH;
    case TodayOutcome::TournamentStep: return SCENE_TOURNAMENT_DAY;
  }
  // Reached only by a value outside the enumerators; it leaves the scene as it is.
  return scene;
}

// SkipAgain names the tournament scene itself, so the sequencer goes through that scene once more.
int Scene_AfterTournamentDay(TournamentDayOutcome outcome, int scene) {
  switch (outcome) {
    case TournamentDayOutcome::Unchanged: return scene;
    case TournamentDayOutcome::Announced: return SCENE_WAIT;
    case TournamentDayOutcome::NothingToDo: return SCENE_EVENING_PLUGINS;
    case TournamentDayOutcome::SkipAgain: return SCENE_TOURNAMENT_DAY;
    case TournamentDayOutcome::Over: return SCENE_BACK_TO_SCHOOL;
  }
  return scene;
}

int Scene_AfterOBVisit(ObVisitOutcome outcome, int scene) {
  switch (outcome) {
    case ObVisitOutcome::Unchanged: return scene;
    case ObVisitOutcome::NoVisit: return SCENE_MATCH_OFFER;
    case ObVisitOutcome::Visit: return SCENE_WAIT;
  }
  return scene;
}

// Only NoQuestion moves on; every other outcome keeps the current scene.
int Scene_AfterCampQuestion(CampQuestionOutcome outcome, int scene) {
  return outcome == CampQuestionOutcome::NoQuestion ? SCENE_AFTER_ACTIVITY : scene;
}

int Scene_AfterDrawTalk(DrawTalkOutcome outcome, int scene) {
  return outcome == DrawTalkOutcome::Skipped ? SCENE_MORNING_PLUGINS : scene;
}
