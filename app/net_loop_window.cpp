/*
 * Turns the replies that the day's windows send as WM_COMMAND into the next scene for the
 * sequencer. NetLoop_WndProc passes them to NetLoop_OnCommand, which settles plain replies itself
 * and hands OK and Cancel on with the id of the question answered. The handlers also change shared
 * state on the way: the schedule, ScreenMode, DayNoticeWindow and PendingExitAction.
 * NetLoop_Register has to succeed before NetLoop_Create, which leaves the handle in NetLoopHolder
 * for the rest of the program to send to.
 */
#include "app/net_loop_window.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "app/scene_calls.h"
#include "app/scene_sequencer.h"
#include "app/screen_registry.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
#include "net/context.h"
#include "platform/cp932.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "screens/commands/changetd_rules.h"
#include "season/calendar/today.h"
#include "season/calendar/year_end.h"
#include "season/plugin_host.h"
#include "season/replies.h"

namespace {

// Month lengths of the school year from April (February always 28).
constexpr int kSchoolMonthDays[12] = {30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28, 31};

// Reads the holder at each call, so BringUpSchool works on the current frame even after the
// withdrawal reply has run Screen_Open. The handle may be null or belong to a window already gone,
// hence the IsWindow tests.
HWND NetLoopWindowSchoolFrame() { return Holder(HOLDER_GAKKOU).frame; }

void EnableSchool() {
  if (NetLoopWindowSchoolFrame() && IsWindow(NetLoopWindowSchoolFrame()))
    EnableWindow(NetLoopWindowSchoolFrame(), TRUE);
}

void BringUpSchool() {
  HWND frame = NetLoopWindowSchoolFrame();
  if (!frame || !IsWindow(frame)) return;
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
}

void OnOk(HWND hwnd, int reply) {
  ScheduleRecord& schedule = Game_State().schedule;
  if (reply == REPLY_NO_SCHEDULE) {
    Scene_Calls().Menu_RefreshCommands(0, 1);
    EnableSchool();
    DayNoticeWindow = nullptr;
    BringUpSchool();
    ScreenMode = SCREEN_MODE_SEASON;
  } else if (reply == REPLY_MATCH_CANCELLED) {
    // The date plus the offset can fall outside the schedule, so the mark is written only within
    // bounds; the next scene is requested either way.
    const int cell = NetLoop_TodayCell();
    if (cell >= 0 && cell < SCHEDULE_CELLS) schedule.codes[cell] = 7;
    Scene_Request(SCENE_NEXT_DAY_PLUGINS);
    EnableSchool();
    DayNoticeWindow = nullptr;
    BringUpSchool();
  } else if (reply == REPLY_WITHDRAWAL) {
    DayNoticeWindow = nullptr;
    const int cell = NetLoop_TodayCell();
    if (cell >= 0 && cell < SCHEDULE_CELLS) {
      // Kept before the mark overwrites it, because the loop below follows the run by this code.
      // Codes 5 5 5 3 from today on end as 7 0 0 3; the first different code stops the loop, so a
      // 5 further on would stay.
      const std::int32_t given_up = schedule.codes[cell];
      schedule.codes[cell] = 7;
      Cal_NoteTournamentWithdrawal(given_up);
      // The rest of the tournament is dropped, up to the schedule's last
      // day (379).
      for (int day = cell + 1; day < SCHEDULE_CELLS && schedule.codes[day] == given_up; ++day) {
        schedule.codes[day] = 0;
      }
    }
    WindowHolder& table = Holder(HOLDER_TOURNAMENT);
    if (table.frame && IsWindow(table.frame)) Frame_Close(table.frame);
    table = WindowHolder{};
    System_SetPlayMode(Game_State().system, PLAY_MODE_NONE);
    Scene_Calls().Menu_Build(MainFrame.frame, 0);
    ScreenMode = SCREEN_MODE_RUN_DAY;
    Scene_Calls().Bgm_Play(8, -1);
    Frame_RepaintMainCaption();
    Scene_Request(SCENE_NEXT_DAY_PLUGINS);
    Screen_Open(CMD_GAKKOU);
    BringUpSchool();
  }
  // The exit and back-to-title questions act only on their own OK.
  if (reply == REPLY_CONFIRM_EXIT || reply == REPLY_CONFIRM_BACK_TO_TITLE) {
    if (PendingExitAction == EXIT_ACTION_QUIT) {
      // Destroying the main frame destroys this child window too, and its WM_DESTROY frees the
      // record before the call returns, so hwnd must not be used afterwards.
      if (MainFrame.frame && IsWindow(MainFrame.frame)) DestroyWindow(MainFrame.frame);
    } else if (PendingExitAction == EXIT_ACTION_TITLE) {
      PendingExitAction = EXIT_ACTION_NONE;
      Shell_ReturnToTopMenu(hwnd);
    }
  }
  if (reply == REPLY_TOURNAMENT_EXPORT) Scene_Calls().Evt_SaveTournamentRecord();
}

// Gives back what the question had blocked. On the top menu its frame is enabled even with no exit
// pending; elsewhere the commands are enabled again only if an exit question was open.
void OnCancel(int reply) {
  const bool pending = PendingExitAction == EXIT_ACTION_QUIT || PendingExitAction == EXIT_ACTION_TITLE;
  if (ScreenMode == SCREEN_MODE_TOP_MENU) {
    HWND top = Holder(HOLDER_TOPMENU).frame;
    if (top && IsWindow(top)) EnableWindow(top, TRUE);
    if (pending) PendingExitAction = EXIT_ACTION_NONE;
  } else if (pending) {
    PendingExitAction = EXIT_ACTION_NONE;
    Scene_Calls().Menu_EnableCommands(0);
  }
  if (reply == REPLY_TOURNAMENT_EXPORT) Scene_Request(SCENE_TOURNAMENT_DAY);
}

LRESULT NetLoop_OnCreate(HWND hwnd) {
  // A failed allocation gives null here instead of throwing; the -1 then makes CreateWindowExA
  // return null, and NetLoop_Create reports -1.
  auto* record = new (std::nothrow) std::uint32_t(0);
  if (!record) return -1;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
  return 0;
}

void NetLoop_OnDestroy(HWND hwnd) {
  delete reinterpret_cast<std::uint32_t*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // The zero makes NetLoop_WndProc drop commands that arrive after the record is freed.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
}

}  // namespace

// Months in the date word count from 0, so April is 3 and (3 + 9) % 12 gives position 0. June,
// month 5, has position 2 and adds 30 + 31 = 61 to the offset and the day. The result is not
// limited to the schedule; callers check it against SCHEDULE_CELLS before indexing.
int NetLoop_TodayCell() {
  const DateWord date = Game_State().system.date;
  const int month = static_cast<int>(DateWord_Month(date));
  const int position = (month + 9) % 12;  // April 0 .. March 11
  int cell = Game_State().schedule.first_day_offset + static_cast<int>(DateWord_Day(date));
  for (int m = 0; m < position; ++m) cell += kSchoolMonthDays[m];
  return cell;
}

// The high word matters in three cases: it is the choice for REPLY_CAMP_ANSWER and the question's
// reply id for REPLY_OK and REPLY_CANCEL. The other cases ignore it, and unknown codes do nothing.
void NetLoop_OnCommand(HWND hwnd, WPARAM wparam) {
  const int code = static_cast<int>(wparam & 0xFFFF);
  const int high = static_cast<int>((wparam >> 16) & 0xFFFF);
  switch (code) {
    case REPLY_TOURNAMENT_DAY: Scene_Request(SCENE_TOURNAMENT_DAY); return;
    case REPLY_SCOUTING_AGAIN:
      // The reply to a form-change notice goes back to the progress, so
      // every player is stepped once a day.
      if (FormChangeNoticePending) {
        FormChangeNoticePending = 0;
        EnableSchool();
        Scene_Request(SCENE_FORM_CHANGES);
        return;
      }
      EnableSchool();
      Scene_Request(SCENE_SCOUTING_NOTICE);
      return;
    case REPLY_SCOUTING_DONE: EnableSchool(); Scene_Request(SCENE_SCOUTING_NOTICE); return;
    case REPLY_RECRUIT_DONE: EnableSchool(); Scene_Request(SCENE_RECRUIT_NOTICE); return;
    case REPLY_RECOVERY: EnableSchool(); Scene_Request(SCENE_RECOVERY_NOTICE); return;
    case REPLY_MATCH_OFFER: EnableSchool(); Scene_Request(SCENE_MATCH_OFFER); return;
    case REPLY_MORNING_PLUGINS: EnableSchool(); Scene_Request(SCENE_MORNING_PLUGINS); return;
    case REPLY_PRACTICE_MATCH_OFFER: EnableSchool(); Scene_Request(SCENE_PRACTICE_MATCH_OFFER); return;
    case REPLY_CAMP_ANSWER:
      EnableSchool();
      // Answers 1 to 4 are stored as 2 to 5, since 1 is the state for a declined camp. Another
      // answer leaves the state alone, but the scene still follows.
      if (high >= 1 && high <= 4) Game_State().system.camp_state = static_cast<U8>(high + 1);
      Scene_Request(SCENE_BACK_TO_SCHOOL);
      return;
    case REPLY_CAMP_DECLINED:
      EnableSchool();
      Game_State().system.camp_state = 1;
      Scene_Request(SCENE_BACK_TO_SCHOOL);
      return;
    case REPLY_AFTER_ACTIVITY: EnableSchool(); Scene_Request(SCENE_AFTER_ACTIVITY); return;
    case REPLY_GRADUATION_FAREWELL: EnableSchool(); Scene_Request(SCENE_GRADUATION_FAREWELL); return;
    case REPLY_OK: OnOk(hwnd, high); return;
    case REPLY_CANCEL: OnCancel(high); return;
    case REPLY_MORNING_OFFERS_DONE: Scene_Request(SCENE_MORNING_OFFERS_DONE); return;
    case REPLY_OB_DONATION_DONE: Scene_Request(SCENE_SHOP_DONATION); return;
    case REPLY_SHOP_DONATION_DONE: Scene_Request(SCENE_MORNING_DONE); return;
    case REPLY_TOP_MENU: Shell_ReturnToTopMenu(hwnd); return;
    case REPLY_TOURNAMENT_EXPORT: Scene_Request(SCENE_TOURNAMENT_DAY); return;
    case REPLY_OFFER_EXPORT:
      // No scene is requested here; with the default call table, a question that cannot open
      // requests the tournament day itself.
      Scene_Calls().Evt_AskTournamentExport(0);
      return;
    case REPLY_DISMISSAL: Scene_Request(SCENE_SEASON_PICTURE_9); return;
    case REPLY_ENDING: Scene_Request(SCENE_ENDING); return;
    case REPLY_REST_OF_MORNING: Scene_Request(SCENE_MORNING_PLUGINS); return;
    case REPLY_MORNING_PLUGIN_RESULT: Scene_Request(SCENE_MORNING_PLUGIN_RESULT); return;
    case REPLY_EVENING_PLUGIN_RESULT: Scene_Request(SCENE_EVENING_PLUGIN_RESULT); return;
    case REPLY_NEXT_DAY_PLUGIN_RESULT: Scene_Request(SCENE_NEXT_DAY_PLUGIN_RESULT); return;
    default: return;
  }
}

void NetLoop_OnInternetMode(HWND hwnd, LPARAM mode) {
  // Runs before the mode is looked at, so even an unknown mode clears the link state.
  Net_ClearLinkState();
  HWND top = Holder(HOLDER_TOPMENU).frame;
  switch (mode) {
    case 0:
    case 2:
      NetCtx.mode = NET_MODE_INFO;
      // The socket window's owner, which hears the mode's end; the data
      // select's preparation stores it too.
      if (NetCtx.owner == nullptr) NetCtx.owner = hwnd;
      std::strncpy(NetCtx.page_name, "zrn.html", sizeof NetCtx.page_name - 1);
      Scene_Calls().Net_PrepareUserRecord();
      // The one difference from mode 0; it is set before the socket window is created.
      if (mode == 2) NetCtx.record_exchange = 1;
      Scene_Calls().Net_CreateSocketWindow(1);
      return;
    case 1:
      MessageBoxA(hwnd, Sj("インターネットモードは終了しました"), Sj("終了"), MB_OK);
      Scene_Calls().Net_CreateSocketWindow(0);
      // Only the low two bits are compared. Above NET_MODE_LOBBY the socket window is still
      // closed, but the program does not go back to the title.
      if ((NetCtx.mode & 3) <= NET_MODE_LOBBY) {
        if (top && IsWindow(top)) EnableWindow(top, TRUE);
        Scene_Calls().Snd_PlaySe(1);
        Shell_ReturnToTopMenu(hwnd);
      }
      return;
    case 3:
      MessageBoxA(hwnd, Sj("インターネットモード(大会記録送受信モード)は終了しました"), Sj("終了"), MB_OK);
      Scene_Calls().Net_CreateSocketWindow(0);
      ActiveMatchKind = 0;
      return;
    default:
      return;
  }
}

LRESULT CALLBACK NetLoop_WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      return NetLoop_OnCreate(hwnd);
    case WM_DESTROY:
      NetLoop_OnDestroy(hwnd);
      return 0;
    case WM_COMMAND:
      if (GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0) NetLoop_OnCommand(hwnd, wparam);
      return 0;
    case NETLOOP_MSG_INTERNET_MODE:
      NetLoop_OnInternetMode(hwnd, lparam);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

int NetLoop_Register(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT | CS_PARENTDC;
  wc.lpfnWndProc = NetLoop_WndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = NETLOOP_CLASS;
  return RegisterClassA(&wc) ? 0 : -1;
}

int NetLoop_Create(WindowHolder* holder, HWND parent) {
  // The window has no size, so showing it displays nothing. For a child window the menu argument
  // carries its id. WM_CREATE runs inside this call, before NetLoopHolder is set.
  HWND hwnd = CreateWindowExA(0, NETLOOP_CLASS, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(NETLOOP_ID)), nullptr, nullptr);
  if (!hwnd) return -1;
  auto* record = reinterpret_cast<std::uint32_t*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (record) *record = 0;
  ShowWindow(hwnd, SW_SHOW);
  NetLoopHolder = WindowHolder{hwnd, nullptr};
  if (holder) *holder = NetLoopHolder;
  return 0;
}
