/*
 * Runs the game as a state machine: Scene_RunStep looks at SceneState, does one short step and
 * mostly leaves the next state behind for the following call. Steps that open a window usually
 * store SCENE_WAIT first, and a later Scene_Request moves the game on. A season day goes from
 * DayStart through the morning plug-ins, offers and donations to the day's commands, then through
 * the schedule, the evening plug-ins and the notices to DayChange, which leads back to DayStart.
 * Matches pass through BeforeMatch and MatchStart, with InternetHandshake in between for a network
 * game. The steps share the screen holders, the play mode, the match kind and the cursors below,
 * which keep a scan's place while a window is open.
 */
#include "app/scene_sequencer.h"

#include <cstdio>
#include <cstring>

#include "app/program_host.h"
#include "app/scene_calls.h"
#include "app/screen_registry.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/music_mode.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/lineup.h"
#include "data/match_teams.h"
#include "data/person.h"
#include "data/school.h"
#include "data/school_file.h"
#include "data/system.h"
#include "data/tables.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/random.h"
#include "media/sound_channels.h"
#include "media/sys_util.h"
#include "net/context.h"
#include "net/peer_data.h"
#include "net/peer_link.h"
#include "platform/cp932.h"
#include "platform/pump_hooks.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "screens/commands/changetd_rules.h"
#include "screens/ending/farewell_step.h"
#include "screens/making/practice_settings.h"
#include "screens/planning/schedule.h"
#include "screens/school/gakkou.h"
#include "screens/school/ground_scene.h"
#include "screens/school/season_rules.h"
#include "season/calendar/calendar_events.h"
#include "season/calendar/today.h"
#include "season/events/evening.h"
#include "season/plugin_host.h"
#include "season/tournament/tournament.h"

// One cursor for each plug-in moment: 0 for the morning, 1 for the evening, 2 before the next day.
// The value is the slot being asked, and a value of PLUGIN_SLOTS means the scan is over. It lives
// outside the functions because a scan stretches over many steps and pauses while an event is
// shown.
std::uint16_t PluginCursor[3] = {};
// Progress of the evening notices. The step before a notice zeroes that notice's cursor, so a
// notice that waits and is entered again goes on from where it stood.
NoticeCursorState NoticeCursor;
// Set by Scene_ShowMatchWait and closed either by a completed handshake or by LostLink. Both put
// it back to null, so a stale handle is not closed a second time.
HWND MatchWaitWindow = nullptr;

namespace {

// The accessors below point into the one game state and own nothing. They look it up at each call,
// so no pointer is kept from one step to the next.
SystemRecord* Sys() { return &Game_State().system; }
SchoolRecord* OwnSchool() { return &Game_State().school; }
DirectorRecord* OwnDirector() { return &Game_State().director; }
PlayerRecord* OwnPlayers() { return Game_State().team.data(); }
ManagerRecord* OwnManagers() { return Game_State().managers.data(); }
PlayerRecord* Kounai() { return Game_State().kounai.data(); }
HWND Main() { return MainFrame.frame; }

// The repeat value -1 is the one Scene_ReturnAfterMatch calls kEndless. The number is narrowed to
// eight signed bits, so it has to stay between -128 and 127.
void Bgm(int number) { Scene_Calls().Bgm_Play(static_cast<std::int8_t>(number), -1); }

// A holder can still carry the handle of a window that has been destroyed, so a non-null frame
// alone does not prove that the screen is open.
bool IsOpen(const WindowHolder& h) { return h.frame && IsWindow(h.frame); }

// The calendar time in seconds (from 1970-01-01), read from the layer's
// clock: a headless run with a fixed virtual clock seeds the same way.
std::int64_t LocalTimeSeconds() {
  // GetLocalTime gives the wall clock of the local time zone and no zone correction follows, so
  // the result differs from UTC by the zone's offset.
  SYSTEMTIME t{};
  GetLocalTime(&t);
  // Days from the civil date (proleptic Gregorian).
  const int y = t.wMonth <= 2 ? t.wYear - 1 : t.wYear;
  // Years are counted from March, which puts the leap day at the end of the year, and are grouped
  // in 400-year cycles. For 1 March 2024 y is 2024, era is 5 and yoe is 24.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int m = t.wMonth;
  // Days since 1 March. March counts as month 0 and February as month 11, so 29 February gives
  // (153 * 11 + 2) / 5 + 29 - 1 = 365, the last day of the shifted year, and 1 March gives 0.
  const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + t.wDay - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year cycle has 146097 days, and 719468 is the number of days from 1 March of year 0 to
  // 1970-01-01. For 1 March 2024 doe is 8766, so the result is 5 * 146097 + 8766 - 719468 = 19783.
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  // days has 64 bits, so the product cannot overflow as a 32-bit one would. The caller that seeds
  // the random numbers cuts the sum down to 32 bits.
  return days * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

// Null while the school holder is empty, for instance after CloseScreen cleared it. BringUp
// accepts that and does nothing.
HWND SchoolFrame() { return Holder(HOLDER_GAKKOU).frame; }

// Closes a screen; with clear its holder forgets it.
void CloseScreen(ScreenHolderId id, bool clear) {
  // Taken by reference, because the handle is needed for closing before the holder is wiped.
  // Without clear the old handle stays in place, which is why users of a holder go through IsOpen.
  WindowHolder& h = Holder(id);
  if (h.frame && IsWindow(h.frame)) Frame_Close(h.frame);
  if (clear) h = WindowHolder{};
}

void BringUp(HWND frame) {
  if (!frame || !IsWindow(frame)) return;
  BringWindowToTop(frame);
  Frame_Activate(frame, frame, 1);
}

// UpdateWindow makes the window paint before the call returns instead of when the message queue
// runs empty. The FALSE leaves the background unerased, which avoids a flash between two pictures.
void SceneSequencerRedraw(HWND window) {
  if (!window || !IsWindow(window)) return;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// The school map steps at a steady pace, one practice-scene tick a step,
// so a scene lasts as long on any machine; the map is drawn again only when
// the step changed it. Between steps the idle loop rests.
constexpr DWORD kSchoolRepaintMs = 30;
// Time of the last map step in timeGetTime milliseconds. Scene_ResetState puts it back to 0.
DWORD g_last_school_repaint = 0;

// Runs while the sequencer waits or a practice scene plays. It sends the map window one
// GAKKOU_STEP when 30 ms have passed and otherwise tells the message pump how long it may rest, so
// the idle loop does not spin.
void RepaintSchoolMap() {
  if (!IsOpen(Holder(HOLDER_GAKKOU))) {
    // Nothing here moves on its own: the loop rests until a message, a
    // timer or a signalled event comes.
    platform::Pump_Rest(platform::kNoDeadline);
    return;
  }
  const DWORD now = timeGetTime();
  // Unsigned subtraction stays right when the millisecond counter wraps: with a last step at
  // 0xFFFFFFF0 and now at 0x00000010 the result is 32, and the step is due.
  const DWORD since = now - g_last_school_repaint;
  if (since < kSchoolRepaintMs) {
    // The loop rests until the next step is due (or something comes).
    platform::Pump_Rest(kSchoolRepaintMs - since);
    return;
  }
  g_last_school_repaint = now;
  // SendMessageA runs the map's window procedure before it returns, so SceneState can be a
  // different one afterwards. The saved value shows whether the next scene is already due and the
  // rest must be skipped.
  const int scene = SceneState;
  HWND map = Holder(HOLDER_GAKKOU).client;
  if (map && IsWindow(map)) SendMessageA(map, GAKKOU_STEP, 0, 0);
  // Until the next step, unless the step moved the scene on (the day's
  // report); what the step posted ends the rest at once.
  if (SceneState == scene) platform::Pump_Rest(kSchoolRepaintMs);
}

int PlayMode() { return static_cast<int>(System_PlayMode(Game_State().system)); }
// One tournament day inside a season. PLAY_MODE_TOURNAMENT is a different value, set for the
// separate tournament mode, and does not count here.
bool TournamentDay() { return PlayMode() == PLAY_MODE_TOURNAMENT_DAY; }
void SetPlayMode(int mode) { System_SetPlayMode(Game_State().system, static_cast<unsigned>(mode)); }
// Returns a reference, so MatchKind() = x writes ActiveMatchKind itself.
int& MatchKind() { return ActiveMatchKind; }

void CloseNoticeWindow() {
  if (DayNoticeWindow && IsWindow(DayNoticeWindow)) Frame_Close(DayNoticeWindow);
  DayNoticeWindow = nullptr;
}

// One step of a plug-in scan: the slot at the cursor is asked; the scan
// waits while a fired event's script is shown.
void PluginScan(int moment, int next_state) {
  // moment indexes the array unchecked and must be 0, 1 or 2. The reference makes the increment
  // below last until the next step.
  std::uint16_t& cursor = PluginCursor[moment];
  // Tested before a slot is asked, so no slot beyond the last one is reached. When nothing fires,
  // the scan takes PLUGIN_SLOTS + 1 steps, the last of which only changes the scene.
  if (cursor >= PLUGIN_SLOTS) {
    SceneState = next_state;
    return;
  }
  // When an event fires the cursor stays on its slot, because PluginResult needs the same slot
  // once the script is over. Advancing here would make it ask for the result of the wrong plug-in.
  if (Scene_Calls().Plugin_Check(cursor, moment) == 1) {
    SceneState = SCENE_WAIT;
    return;
  }
  ++cursor;
}

// The second half of a fired event: it fetches the result for the slot the scan stopped on, then
// steps past it and resumes the scan. Without the increment the scan would ask the same slot
// again.
void PluginResult(int moment, int scan_state) {
  std::uint16_t& cursor = PluginCursor[moment];
  Scene_Calls().Plugin_Result(cursor);
  ++cursor;
  SceneState = scan_state;
}

// The pages of school creation after the event mode, in their order; each
// opens into the making frame, and a page that is done asks for the next
// page's scene (the last one for the season start).
struct MakingPage {
  int scene;
  SequencerScreenId screen;
};
// Looked up by scene number, so the order of the rows has no effect on which page opens. The event
// mode page is absent because Scene_RunStep handles it in a case of its own.
constexpr MakingPage kMakingPages[] = {
    {SCENE_MAKING_SCHOOL, SCREEN_MAKING_SCHOOL},   {SCENE_MAKING_KOUSYO, SCREEN_MAKING_KOUSYO},
    {SCENE_MAKING_KOUKA, SCREEN_MAKING_KOUKA},     {SCENE_MAKING_UNIFORM, SCREEN_MAKING_UNIFORM},
    {SCENE_MAKING_SEIHUKU, SCREEN_MAKING_SEIHUKU}, {SCENE_MAKING_KOUSYA, SCREEN_MAKING_KOUSYA},
    {SCENE_MAKING_KANTOKU, SCREEN_MAKING_KANTOKU},
};

// Reached from the default branch of Scene_RunStep. A scene number that is not in the table
// changes nothing, so SceneState keeps it and the next step comes here again.
void OpenMakingPage(int scene) {
  for (const MakingPage& page : kMakingPages) {
    if (page.scene != scene) continue;
    // Stored before the page opens, so that a scene the page might ask for while opening is not
    // overwritten afterwards. The other steps that open screens mostly keep the same order.
    SceneState = SCENE_WAIT;
    Screen_Open(page.screen);
    return;
  }
}

// Opens a season picture (kind) or, on a tournament day, nothing.
void DayStart() {
  const int code = Scene_Calls().Cal_RunSpecialDay(SchoolFrame());
  const bool tournament = TournamentDay();
  bool opened = false;
  // On a tournament day the picture is skipped and opened stays false, so control goes on to the
  // tournament part after the switch instead of waiting for a window that does not exist.
  auto picture = [&](int kind) {
    if (tournament) return;
    SceneState = SCENE_WAIT;
    Screen_Open(SCREEN_SEASON_PICTURE, kind);
    opened = true;
  };
  switch (code) {
    case 0:
      break;
    case 1:
      picture(0);
      break;
    case 2:
      // Unlike the pictures, the meeting has no tournament check and is held on a tournament day
      // as well.
      SceneState = SCENE_WAIT;
      Scene_Calls().Budget_EvaluationMeeting(OwnSchool(), 0);
      opened = true;
      break;
    case 5:
      picture(4);
      break;
    case 6:
    case 98:
      picture(2);
      break;
    case 7:
      // The graduation is carried out even on a tournament day, when picture(5) shows nothing; it
      // changes the records and must not depend on the picture.
      Scene_Calls().Cal_GraduateSeniors(OwnSchool(), OwnPlayers(), OwnManagers(), Kounai(), 0);
      picture(5);
      break;
    case 8:
      picture(3);
      break;
    case 99:
      picture(1);
      break;
    default: {
      // The remaining codes stand for school events, whose picture number is worked out from the
      // code. On a tournament day they are dropped like the season pictures.
      if (tournament) break;
      const int picture_code = Gakevent_PictureOfCode(code);
      SceneState = SCENE_WAIT;
      Screen_Open(SCREEN_SCHOOL_EVENT, picture_code);
      opened = true;
      break;
    }
  }
  // A window or meeting is now in charge and the scene is SCENE_WAIT; going on would overwrite
  // that.
  if (opened) return;
  if (!tournament) {
    SceneState = SCENE_MORNING_SECOND_LOOK;
    return;
  }
  const int today = Scene_Calls().Cal_TodayScheduleCode(Sys(), 1);
  // DayChange raises the count to 1 on the first day of a tournament, so the movie runs once and
  // not on the days after. Codes 11 and 14 are the ones for which DayChange builds the summer
  // national and the spring invitational.
  if (Game_State().system.tournament_day_count == 1 && (today == 11 || today == 14)) {
    SceneState = today == 11 ? SCENE_MOVIE_1 : SCENE_MOVIE_2;
    CloseScreen(HOLDER_GAKKOU, true);
    return;
  }
  SceneState = SCENE_DAY_COMMANDS;
}

// Asks for the special day a second time, because DayStart handled one event and another can
// follow on the same morning. Codes 10 and 96 are acted on here; other results pass on to the
// morning plug-ins.
void MorningSecondLook() {
  const int code = Scene_Calls().Cal_RunSpecialDay(SchoolFrame());
  if (code == 10) {
    // Both updates run before the new members' screen opens, mode 1 ahead of mode 2.
    Scene_Calls().Cal_UpdateOtherSchools(5, 1);
    Scene_Calls().Cal_UpdateOtherSchools(5, 2);
    SceneState = SCENE_WAIT;
    Screen_Open(SCREEN_NEW_MEMBERS, 0);
  } else if (code == 96) {
    SceneState = SCENE_WAIT;
    // The bracket is built here ahead of its first day. DayChange asks Tnmt_SummerNationalBuilt
    // before it builds one for code 11, so that the draw is not made twice.
    Scene_Calls().Tnmt_CreateSummerNational();
    Game_State().tournament_info.reserved_100 = 1;  // the summer national of this year is built
    Scene_Calls().Evt_NeighbourGreeting();
  } else {
    SceneState = SCENE_MORNING_PLUGINS;
  }
}

// Moves the calendar first and then asks for the schedule code, so the code belongs to the new
// day. Codes from 10 up are tournament days.
void DayChange() {
  ScreenMode = SCREEN_MODE_DAY_CHANGE;
  Scene_Calls().Cal_AdvanceDay(Sys());
  school::Ground_DayChanged();
  const int code = Scene_Calls().Cal_TodayScheduleCode(Sys(), 1);
  if (code >= 10) {
    // A count of 0 means the tournament begins today, so its bracket is built once. For three days
    // in a row with code 12 the count goes 0, 1, 2, 3 and the autumn qualifier is created on the
    // first day alone.
    if (Game_State().system.tournament_day_count == 0) {
      switch (code) {
        case 10:
          Scene_Calls().Tnmt_CreateSummerQualifier();
          break;
        case 11:
          if (!Tnmt_SummerNationalBuilt()) Scene_Calls().Tnmt_CreateSummerNational();
          Game_State().tournament_info.reserved_100 = 1;
          break;
        case 12:
          Scene_Calls().Tnmt_CreateAutumnQualifier();
          break;
        case 13:
          Scene_Calls().Tnmt_CreateAutumnRegional();
          break;
        case 14:
          Scene_Calls().Tnmt_CreateSpringInvitational();
          break;
        default:
          break;
      }
    }
    // Raised on each tournament day, after the check above, so DayStart sees 1 on the opening day.
    Game_State().system.tournament_day_count = static_cast<U8>(Game_State().system.tournament_day_count + 1);
  }
  SceneState = SCENE_DAY_START;
}

void BeforeMatch() {
  ScreenMode = SCREEN_MODE_BEFORE_MATCH;
  CloseScreen(HOLDER_GAKKOU, true);
  CloseScreen(HOLDER_TOURNAMENT, true);
  // During a tournament the uniform numbers are settled once; later tournament games go straight
  // to the starting order. Before a match on another day the number screen comes up again.
  if (Game_State().system.numbers_settled && TournamentDay()) {
    SceneState = SCENE_STARTING_ORDER;
    return;
  }
  Bgm(12);
  // Marked before the screen opens, so the numbers count as settled even if the screen cannot
  // open.
  Game_State().system.numbers_settled = 1;
  SceneState = SCENE_WAIT;
  // The screen's closing asks for the starting order; a screen that cannot
  // open leaves the numbers as they stand and the match goes on.
  if (!IsOpen(Holder(HOLDER_SEBANGO)) && Screen_Open(CMD_SEBANGO) != 0) SceneState = SCENE_STARTING_ORDER;
}

// Copies the user's records into one pre-match slot.
void FillUserSide(int side) {
  // Takes a byte copy sized by the slot's own members, so the source records must have the same
  // layout and be at least as large. The slot is a snapshot: changes made to it do not reach the
  // game state by themselves.
  MatchTeamSlot& s = MatchTeam_Slot(side);
  std::memcpy(static_cast<void*>(&s.school), OwnSchool(), sizeof s.school);
  std::memcpy(static_cast<void*>(&s.director), OwnDirector(), sizeof s.director);
  std::memcpy(static_cast<void*>(s.managers.data()), OwnManagers(), sizeof s.managers);
  std::memcpy(static_cast<void*>(s.team.data()), OwnPlayers(), sizeof s.team);
}

void OpenMatchWindows() {
  // The match frame has to come first, since the match window and the side windows are set up
  // around it.
  Screen_Open(CMD_SIAI);
  Scene_Calls().Siai_CreateWindow();
  // The three information windows stand beside the match frame, inside
  // the base window.
  Scene_Calls().SiaiSub_MakeRoom(Scene_BaseWindow());
  Screen_Open(CMD_SIAI_SUBP);
  Screen_Open(CMD_SIAI_SUBR);
  Screen_Open(CMD_SIAI_SUBB);
  // The side windows were opened after the match frame, so it is raised again at the end to become
  // the active one.
  BringUp(Holder(HOLDER_SIAI).frame);
}

// Settles which side the user's team takes and what kind of match is played, then opens the match
// windows. An internet match leaves at once, because the opponent's data has to arrive before
// anything can be shown.
void MatchStart() {
  if (MatchKind() == MATCH_KIND_INTERNET) {
    // The handshake runs in the next step, so the waiting notice is created before that step
    // blocks in its loop.
    SceneState = SCENE_INTERNET_HANDSHAKE;
    Scene_ShowMatchWait();
    return;
  }
  CloseScreen(HOLDER_GAKKOU, true);
  Scene_Calls().Shortcut_Destroy();
  ScreenMode = SCREEN_MODE_MATCH;
  if (PlayMode() == PLAY_MODE_TOURNAMENT) {
    MatchKind() = MATCH_KIND_TOURNAMENT_MODE;
  } else {
    // The side the day's schedule or the tournament drew for the coming
    // match: 1, the user's team bats first.
    const int side = PracticeOpponentSide == 1 ? 0 : 1;
    // Side and slot must agree: PracticeOpponentSide 1 gives user side 0 and fills slot 0, and
    // other values give side 1 and slot 1.
    MatchOrders.setup[MATCH_SETUP_USER_SIDE] = static_cast<std::uint8_t>(side);
    FillUserSide(side);
    if (TournamentDay()) {
      // The remainder drops the hundreds, so 212 and 12 would both select kind 1. A code outside
      // the cases leaves the match kind as it was.
      switch (Scene_Calls().Cal_TodayScheduleCode(Sys(), 0) % 100) {
        case 6:
          MatchKind() = 0;
          break;
        case 10:
          MatchKind() = 4;
          break;
        case 11:
          MatchKind() = 5;
          break;
        case 12:
          MatchKind() = 1;
          break;
        case 13:
          MatchKind() = 2;
          break;
        case 14:
          MatchKind() = 3;
          break;
        default:
          break;
      }
    } else {
      MatchKind() = 0;
    }
    // A practice match has no place in a bracket.
    if (!TournamentDay()) TournamentGame = TournamentGamePlace{};
  }
  SceneState = SCENE_MATCH;
  OpenMatchWindows();
}

// Starts the stand-alone tournament mode: it gathers the chosen school files, packs those that can
// be read into the taikai lists without gaps and has a bracket made for that number of schools.
void TournamentModeStart() {
  CloseScreen(HOLDER_TOPMENU, true);
  MatchKind() = MATCH_KIND_TOURNAMENT_MODE;
  SetPlayMode(PLAY_MODE_TOURNAMENT);
  OfficialMatchFlag = 1;  // every game of the tournament mode is a tournament game
  // Cleared first, so the places after the last accepted school hold zeros and nothing of an
  // earlier tournament.
  std::memset(static_cast<void*>(&Game_State().taikai), 0, sizeof Game_State().taikai);
  // Static to keep these large records off the stack. They are scratch space that each file
  // overwrites, and the function must not be entered again while it runs.
  static SchoolRecord school;
  static DirectorRecord director;
  static ManagerRecord managers[SCHOOL_MANAGERS];
  static PlayerRecord players[TEAM_PLAYERS];
  TModeTable& table = Game_State().tmode;
  int n = 0;
  for (int i = 0; i < TMODE_ENTRIES; ++i) {
    if (table.states[i] != TMODE_CHOSEN) continue;
    // One byte longer than the stored path and zeroed, so a path that fills its whole field
    // without a terminator still ends properly.
    char path[TMODE_PATH_BYTES + 1] = {};
    std::memcpy(path, table.paths[i], TMODE_PATH_BYTES);
    // A file that no longer reads, or reads damaged, drops out quietly.
    if (SchoolFile_ReadQuietly(path, &school, &director, managers, players) != 0) {
      // n is not raised, so the lists stay dense: with entries 0, 3 and 5 chosen and 3 unreadable,
      // school[0] is 0, school[1] is 5 and n ends at 2.
      table.states[i] = TMODE_EMPTY;
      continue;
    }
    // Guards the fixed lists. Chosen entries beyond the limit keep their state but take no part.
    if (n >= TAIKAI_ENTRIES) break;
    Game_State().taikai.prefecture[n] = static_cast<I8>(school.prefecture);
    // Stores the index in the tmode table, not a school number, so the table's entries must stay
    // in place while the tournament uses them.
    Game_State().taikai.school[n] = static_cast<U16>(i);
    ++n;
  }
  MatchOrders.setup[MATCH_SETUP_TOURNAMENT_MODE] = 1;
  Scene_Calls().Tnmt_CreateCustom(n);
  Scene_Calls().Menu_Build(Main(), 0);
  ScreenMode = SCREEN_MODE_SEASON;
  Bgm(14);
  MatchSeed = timeGetTime();
  Frame_RepaintMainCaption();
  SceneState = SCENE_WAIT;
  Screen_Open(SCREEN_TOURNAMENT_TABLE);
  Scene_Calls().Menu_RefreshCommands(0, 2);
  Scene_Calls().Menu_EnableCommands(0);
}

// The ending repaints at most every 16 ms of the layer clock, one
// animation step a repaint; between repaints the idle loop rests.
constexpr DWORD kEndingRepaintMs = 16;
// Time of the last repaint of the ending in timeGetTime milliseconds, compared by unsigned
// subtraction so that a wrap of the counter does no harm.
DWORD g_last_ending_repaint = 0;

// Works in two phases told apart by the year. The first pass closes the club's last year, sets the
// year to 10 and opens the ending; SceneState is not changed here, so the following passes find
// year 10 and keep the picture moving.
void Ending() {
  HWND ending_client = Holder(HOLDER_ENDING).client;
  if (DateWord_Year(Game_State().system.date) == 10) {
    if (!IsOpen(Holder(HOLDER_ENDING))) return;
    const DWORD now = timeGetTime();
    if (now - g_last_ending_repaint < kEndingRepaintMs) {
      Sleep(1);
      return;
    }
    g_last_ending_repaint = now;
    SceneSequencerRedraw(ending_client);
    return;
  }
  Scene_Calls().Menu_ResetCommandState(0, 2);
  CloseScreen(HOLDER_GAKKOU, true);
  // The seniors retire before they graduate, while they are still in the records that both calls
  // receive.
  Scene_Calls().Cal_RetireSeniors(OwnSchool(), OwnPlayers(), OwnManagers(), Kounai());
  Scene_Calls().Cal_GraduateSeniors(OwnSchool(), OwnPlayers(), OwnManagers(), Kounai(), 0);
  DateWord date = Game_State().system.date;
  DateWord_SetYear(date, 10);
  // This is also the mark that the closing work is done. Without it the next step would retire and
  // graduate players again.
  Game_State().system.date = date;
  Scene_Calls().Cal_CloseYearResults();
  Screen_Open(SCREEN_ENDING);
}

// Common way out when the peer is gone. The flag belongs to the caller and keeps the message to
// one showing in a handshake.
void LostLink(bool* told) {
  // Taken down before the message box, which blocks until it is answered and would otherwise stand
  // beside a notice that still promises a transfer.
  if (MatchWaitWindow && IsWindow(MatchWaitWindow)) Frame_Close(MatchWaitWindow);
  MatchWaitWindow = nullptr;
  if (!*told) {
    *told = true;
    MessageBoxA(nullptr, Sj("回線が切断されましたので\nトップメニューに戻ります"), Sj("ルーデン２"), MB_OK);
  }
  Shell_ReturnToTopMenu(NetLoopHolder.frame);
}

// Blocks inside one sequencer step until both sides have reported ready and the team data is
// exchanged. It keeps pumping messages meanwhile, so windows and network events are still served.
void InternetHandshake() {
  SetPlayMode(PLAY_MODE_SEASON_DAY);
  MatchKind() = MATCH_KIND_INTERNET;
  SceneState = SCENE_WAIT;
  Net_CopyOwnTeam();
  // The counters are cleared before the signal goes out; done later, this could wipe what the
  // opponent has already sent in reply.
  Lockstep.command_count = 0;
  Lockstep.team_data_received = 0;
  Lockstep.opponent_done = 0;
  Lockstep.opponent_done_ahead = 0;
  // Sets the own bit and keeps the other one, which may already be there. The loop below waits for
  // 3: a starting value of 2 becomes 3 and ends it on the first pass, while 0 becomes 1 and has to
  // wait.
  Lockstep.handshake = static_cast<std::uint8_t>(Lockstep.handshake | 1);
  Scene_Calls().Siai_SendNetSignal(100);
  bool told = false;
  for (;;) {
    // The quit message ends the wait and the step: the main loop takes it.
    if (Msg_Pump() == -1) return;
    // Checked on each pass, since bit 1 would otherwise be awaited without end after the link has
    // dropped.
    if (!Net_PeerLinkUp()) {
      LostLink(&told);
      return;
    }
    if (Lockstep.handshake == 3) break;
  }
  const int exchanged = Scene_Calls().Net_ExchangeTeamData();
  // The link is tested again because it can fall during the exchange, even when the exchange
  // itself does not report -1.
  if (!Net_PeerLinkUp() || exchanged == -1) {
    LostLink(&told);
    return;
  }
  Scene_Calls().Shortcut_Destroy();
  ScreenMode = SCREEN_MODE_MATCH;
  OpenMatchWindows();
  if (MatchWaitWindow && IsWindow(MatchWaitWindow)) Frame_Close(MatchWaitWindow);
  MatchWaitWindow = nullptr;
  // Set last, after the windows exist and the notice is gone, so that a normal match step can
  // follow.
  SceneState = SCENE_MATCH;
}

}  // namespace

// The way for screens to name the next scene. Code that must get its scene through during a
// closing walk, such as Shell_ReturnToTopMenu, writes SceneState directly instead.
void Scene_Request(int scene) {
  // The closing walk of a reset closes screens that would ask for the scene
  // after their own; the reset's scene stands.
  if (Shell_IsClosingAllScreens()) return;
  SceneState = scene;
}

void Scene_ShowMatchWait() {
  // The handle is kept because the notice is taken down by the handshake code and not by the
  // user's answer.
  MatchWaitWindow =
      Scene_Calls().MsgWnd_ShowLine(nullptr, 500, 3, 400, 8, Sj("お互いのデータの転送中です\nしばらくお待ちください"));
}

// Does one step per call: a scene stored here runs at the next call, not in this one. A case that
// leaves SceneState alone is therefore repeated until something else changes it.
void Scene_RunStep() {
  switch (SceneState) {
    case SCENE_WAIT:
    case SCENE_PRACTICE_ANIMATION:
      RepaintSchoolMap();
      break;
    case SCENE_TOP_MENU:
      ScreenMode = SCREEN_MODE_TOP_MENU;
      SceneState = SCENE_WAIT;
      Bgm(2);
      Scene_Calls().Master_ReadForTopMenu();
      Screen_Open(SCREEN_TOPMENU);
      break;
    case SCENE_TOURNAMENT_TABLE:
      ScreenMode = SCREEN_MODE_SEASON;
      SceneState = SCENE_WAIT;
      Bgm(14);
      Frame_RepaintMainCaption();
      Scene_Calls().Menu_Build(Main(), 0);
      Screen_Open(SCREEN_TOURNAMENT_TABLE);
      Scene_Calls().Menu_RefreshCommands(0, 1);
      break;
    case SCENE_MAKING:
      ScreenMode = SCREEN_MODE_MAKING;
      MatchSeed = timeGetTime();
      // The frame opens in this step and the first page in the next one, since the pages are
      // placed inside the frame.
      SceneState = SCENE_MAKING_EVENT_MODE;
      Screen_Open(SCREEN_MAKING_FRAME);
      std::memset(PracticeSettingsBlock, 0, sizeof PracticeSettingsBlock);
      Bgm(10);
      break;
    case SCENE_MAKING_EVENT_MODE:
      // Seeded from the calendar time just before the event mode page opens, so two new games
      // started at different seconds draw different numbers.
      Rand_Seed(static_cast<std::int32_t>(LocalTimeSeconds()));
      SceneState = SCENE_WAIT;
      Screen_Open(SCREEN_MAKING_EVENT_MODE);
      break;
    case SCENE_SEASON_START:
      // A new game leaves the school creation with the title's menu still
      // open (disabled) beneath it; the season has no place for it.
      CloseScreen(HOLDER_TOPMENU, true);
      // A new or loaded game: the morning's calendar event is worked out afresh.
      Cal_ResetDayEvents();
      Changetd_ResetProgress();
      Cal_ForgetTodaySchedule();
      Evt_ResetEveningCursors();
      ScreenMode = SCREEN_MODE_SEASON;
      // The school screen is opened further down in this same step, so DayStart finds its frame as
      // owner when the next step runs.
      SceneState = SCENE_DAY_START;
      Bgm(8);
      Frame_RepaintMainCaption();
      Scene_Calls().Menu_Build(Main(), 0);
      Scene_Calls().Menu_ResetCommandState(0, 3);
      Screen_Open(CMD_GAKKOU);
      Scene_Calls().Shortcut_Build(0);
      break;
    case SCENE_DAY_START:
      DayStart();
      break;
    case SCENE_MORNING_SECOND_LOOK:
      MorningSecondLook();
      break;
    case SCENE_MORNING_PLUGINS:
      // Reset in a step of its own. The scan is entered again after each event, and a reset there
      // would start over at slot 0.
      PluginCursor[0] = 0;
      SceneState = SCENE_MORNING_PLUGIN_SCAN;
      break;
    case SCENE_MORNING_PLUGIN_SCAN:
      PluginScan(0, SCENE_MORNING_PLUGINS_DONE);
      break;
    case SCENE_MORNING_PLUGIN_RESULT:
      PluginResult(0, SCENE_MORNING_PLUGIN_SCAN);
      break;
    case SCENE_MORNING_PLUGINS_DONE:
      SceneState = SCENE_OB_VISIT;
      break;
    case SCENE_OB_VISIT:
      // The result is not looked at and the scene is not changed here, so the visit itself has to
      // move the game on; until then this step is repeated.
      Scene_Calls().Evt_OBVisit(SchoolFrame(), Sys(), OwnSchool(), OwnDirector());
      break;
    case SCENE_MATCH_OFFER:
      Screen_Open(SCREEN_MATCH_REQUEST);
      break;
    case SCENE_TRANSFER_STUDENT:
      // -1 means there was nothing to show and the next offer is tried; other results wait. The
      // assignment happens after the call, so a scene requested during the call would be
      // overwritten. The next offers and donations work the same way.
      SceneState = Scene_Calls().Evt_TransferStudent(SchoolFrame()) == -1 ? SCENE_PRACTICE_MATCH_OFFER : SCENE_WAIT;
      break;
    case SCENE_PRACTICE_MATCH_OFFER:
      SceneState = Scene_Calls().Evt_PracticeMatchOffer() == -1 ? SCENE_MORNING_OFFERS_DONE : SCENE_WAIT;
      break;
    case SCENE_MORNING_OFFERS_DONE:
      SceneState = SCENE_OB_DONATION;
      break;
    case SCENE_OB_DONATION:
      SceneState = Scene_Calls().Evt_OBDonation(0) == -1 ? SCENE_SHOP_DONATION : SCENE_WAIT;
      break;
    case SCENE_SHOP_DONATION:
      SceneState = Scene_Calls().Evt_ShopDonation(0) == -1 ? SCENE_MORNING_DONE : SCENE_WAIT;
      break;
    case SCENE_MORNING_DONE:
      SceneState = SCENE_DAY_COMMANDS;
      break;
    case SCENE_TOURNAMENT_MODE_START:
      TournamentModeStart();
      break;
    case SCENE_DAY_COMMANDS:
      ScreenMode = SCREEN_MODE_SEASON;
      if (TournamentDay()) {
        CloseScreen(HOLDER_GAKKOU, true);
        SceneState = SCENE_TOURNAMENT_TABLE;
        Scene_Calls().Menu_RefreshCommands(1, 0);
      } else {
        // While days are advanced automatically the menu is not refreshed, and the scene still
        // goes to waiting.
        if (AdvanceModeFlag != 1) {
          Scene_Calls().Menu_RefreshCommands(0, 1);
          Scene_Calls().Menu_RefreshCommands(0, 0);
        }
        SceneState = SCENE_WAIT;
      }
      break;
    case SCENE_RUN_SCHEDULE:
      ScreenMode = SCREEN_MODE_RUN_DAY;
      Scene_Calls().Menu_ResetCommandState(0, 0);
      if (IsOpen(Holder(HOLDER_KANYU))) Frame_Close(Holder(HOLDER_KANYU).frame);
      if (IsOpen(Holder(HOLDER_GUIDE))) Frame_Close(Holder(HOLDER_GUIDE).frame);
      if (PlayMode() == PLAY_MODE_TOURNAMENT) {
        // The first argument below grows by one with each round finished: with a depth of 4 it is
        // 2 while 4 rounds are left and 5 when 1 is left.
        const TournamentInfo& info = Game_State().tournament_info;
        // The bracket's next match is played; once none is left (the
        // champion is decided) no match starts again: the table stays
        // (or comes back) and waits.
        if (Scene_Calls().Tnmt_PlayDueMatches(info.depth - info.rounds_left + 2, 0) != 0) {
          CloseScreen(HOLDER_TOURNAMENT, true);
          SceneState = SCENE_MATCH_START;
        } else {
          ScreenMode = SCREEN_MODE_SEASON;
          SceneState = SCENE_WAIT;
          if (!IsOpen(Holder(HOLDER_TOURNAMENT))) Screen_Open(SCREEN_TOURNAMENT_TABLE);
        }
      } else {
        // The schedule decides what follows, so no scene is set here.
        Scene_Calls().Cal_RunTodaySchedule(Sys(), 0);
      }
      break;
    case SCENE_DAILY_REPORT:
      CloseNoticeWindow();
      // The holder is not cleared, because the report is opened again right after.
      CloseScreen(HOLDER_GAKREPORT, false);
      Screen_Open(SCREEN_DAILY_REPORT);
      SceneSequencerRedraw(Main());
      break;
    case SCENE_TOURNAMENT_DAY:
      CloseNoticeWindow();
      Scene_Calls().Tnmt_PlayDay();
      break;
    case SCENE_AFTER_ACTIVITY:
      // Both conditions are needed: in year 9 with qualified_onward still set, the evening goes on
      // as usual, and the term end waits until the value is 0.
      SceneState = (Game_State().system.qualified_onward == 0 && DateWord_Year(Game_State().system.date) == 9)
                       ? SCENE_TERM_END
                       : SCENE_EVENING_PLUGINS;
      break;
    case SCENE_EVENING_PLUGINS:
      PluginCursor[1] = 0;
      SceneState = SCENE_EVENING_PLUGIN_SCAN;
      break;
    case SCENE_EVENING_PLUGIN_SCAN:
      PluginScan(1, SCENE_EVENING_PLUGINS_DONE);
      break;
    case SCENE_EVENING_PLUGIN_RESULT:
      PluginResult(1, SCENE_EVENING_PLUGIN_SCAN);
      break;
    case SCENE_EVENING_PLUGINS_DONE:
      SceneState = SCENE_FORM_CHANGES;
      break;
    case SCENE_NEXT_DAY_PLUGINS:
      PluginCursor[2] = 0;
      SceneState = SCENE_NEXT_DAY_PLUGIN_SCAN;
      break;
    case SCENE_NEXT_DAY_PLUGIN_SCAN:
      PluginScan(2, SCENE_NEXT_DAY_PLUGINS_DONE);
      break;
    case SCENE_NEXT_DAY_PLUGIN_RESULT:
      PluginResult(2, SCENE_NEXT_DAY_PLUGIN_SCAN);
      break;
    case SCENE_NEXT_DAY_PLUGINS_DONE:
      // Leads back to the schedule and not to the day change, so that after a tournament game the
      // rest of that day's round is still handled.
      SceneState = SCENE_RUN_SCHEDULE;
      break;
    case SCENE_FORM_CHANGES:
      if (Scene_Calls().Changetd_AdvanceFormChanges(SchoolFrame(), OwnSchool()) != 0) {
        // Nonzero means a change was handled and more may follow. Automatic advance and tournament
        // days go round again without a pause; otherwise the game waits before it continues.
        SceneState = (AdvanceModeFlag == 1 || TournamentDay()) ? SCENE_FORM_CHANGES : SCENE_WAIT;
      } else {
        NoticeCursor.scouting = 0;
        SceneState = SCENE_SCOUTING_NOTICE;
        BringUp(SchoolFrame());
      }
      break;
    case SCENE_SCOUTING_NOTICE:
      // 0 means finished, 1 means a window is open and the scene waits, and other values run the
      // same step again. The recruit and recovery notices read their results in the same way.
      switch (Scene_Calls().Evt_FinishScouting(SchoolFrame())) {
        case 0:
          NoticeCursor.recruit = 0;
          SceneState = SCENE_RECRUIT_NOTICE;
          BringUp(SchoolFrame());
          break;
        case 1:
          SceneState = SCENE_WAIT;
          break;
        default:
          break;  // 2: again; anything else: the step runs again
      }
      break;
    case SCENE_RECRUIT_NOTICE:
      switch (Scene_Calls().Evt_FinishRecruitSearch(SchoolFrame())) {
        case 0:
          NoticeCursor.recovery_kind = 0;
          NoticeCursor.recovery_counter = 0;
          SceneState = SCENE_RECOVERY_NOTICE;
          BringUp(SchoolFrame());
          break;
        case 1:
          SceneState = SCENE_WAIT;
          break;
        default:
          break;
      }
      break;
    case SCENE_RECOVERY_NOTICE:
      // Runs once for each of the kinds 0, 1 and 2. A result of 0 moves to the next kind, and the
      // third 0 makes the kind 3, which ends the notices and starts the farewell with its step
      // counter at 0.
      switch (Scene_Calls().Evt_RunRecoveryStep(SchoolFrame(), NoticeCursor.recovery_kind)) {
        case 0:
          ++NoticeCursor.recovery_kind;
          NoticeCursor.recovery_counter = 0;
          if (NoticeCursor.recovery_kind > 2) {
            FarewellStep = 0;
            SceneState = SCENE_GRADUATION_FAREWELL;
            BringUp(SchoolFrame());
          }
          break;
        case 1:
          SceneState = SCENE_WAIT;
          break;
        default:
          break;
      }
      break;
    case SCENE_DAY_CHANGE:
      DayChange();
      break;
    case SCENE_BEFORE_MATCH:
      BeforeMatch();
      break;
    case SCENE_STARTING_ORDER:
      Bgm(12);
      SceneState = SCENE_WAIT;
      // A club that has never arranged its order is shown the automatic
      // one, not its uniform numbers in a row with the pitcher leading off.
      Lineup_AutoOrderIfUnarranged(OwnPlayers(), *OwnSchool(), *OwnDirector());
      Screen_Open(SCREEN_STARTING_ORDER);
      break;
    case SCENE_MATCH_START:
      MatchStart();
      break;
    case SCENE_MATCH:
      // SceneState stays at SCENE_MATCH, so each step gives one animation tick until a request
      // ends the match.
      Scene_Calls().Field_AnimationTick();
      break;
    case SCENE_MATCH_RESULT:
      ScreenMode = SCREEN_MODE_MATCH_RESULT;
      SceneState = SCENE_WAIT;
      Screen_Open(SCREEN_MATCH_RESULT);
      Bgm(1);
      break;
    case SCENE_DRAW_LOTTERY:
      ScreenMode = SCREEN_MODE_MATCH_RESULT;
      SceneState = SCENE_WAIT;
      Screen_Open(CMD_HIKIWAKE);
      Bgm(3);
      break;
    case SCENE_AFTER_MATCH:
      // Picks the following scene itself, so none is set here. The totals are summed afterwards,
      // once the return to the season is done.
      Scene_Calls().Scene_ReturnAfterMatch();
      Scene_Calls().Stat_SumOwnTeamTotals();
      break;
    case SCENE_GRADUATION_FAREWELL:
      // -1 is the end of the farewell and leads to the day change, 0 waits for a window, and other
      // values repeat the step.
      switch (Scene_Calls().Ending_GraduationFarewell()) {
        case -1:
          SceneState = SCENE_DAY_CHANGE;
          BringUp(SchoolFrame());
          Scene_Calls().Stat_SumOwnTeamTotals();
          break;
        case 0:
          SceneState = SCENE_WAIT;
          break;
        default:
          break;
      }
      break;
    case SCENE_BACK_TO_SCHOOL:
      Frame_RepaintMainCaption();
      Bgm(8);
      SceneState = SCENE_WAIT;
      Screen_Open(CMD_GAKKOU);
      // Without a camp the waiting scene stored above is replaced at once. With one it stands, and
      // the camp question has to move the game on.
      if (Game_State().system.camp_state == 0) {
        SceneState = SCENE_AFTER_ACTIVITY;
      } else {
        Scene_Calls().Evt_AskTrainingCamp(SchoolFrame());
      }
      break;
    case SCENE_SCHOOL_SONG:
      SceneState = SCENE_WAIT;
      Screen_Open(CMD_SCHOOL_SONG);
      break;
    case SCENE_SEASON_PICTURE_9:
      SceneState = SCENE_WAIT;
      Screen_Open(SCREEN_SEASON_PICTURE, 9);
      break;
    case SCENE_OPENING_MOVIE:
      SceneState = SCENE_WAIT;
      Screen_Open(SCREEN_MOVIE, 0);
      break;
    case SCENE_MOVIE_1:
    case SCENE_MOVIE_2:
      Scene_Calls().Bgm_Stop();
      {
        // Read before SceneState is overwritten on the next line; afterwards the two movies could
        // no longer be told apart.
        const int movie = SceneState == SCENE_MOVIE_1 ? 1 : 2;
        SceneState = SCENE_WAIT;
        Screen_Open(SCREEN_MOVIE, movie);
      }
      break;
    case SCENE_TERM_END:
      SceneState = SCENE_WAIT;
      Scene_Calls().Evt_ShowTermEnd();
      break;
    case SCENE_ENDING:
      Ending();
      break;
    case SCENE_INTERNET_MATCH:
      SetPlayMode(PLAY_MODE_SEASON_DAY);
      MatchKind() = MATCH_KIND_INTERNET;
      // Takes the same path as a season match. The play mode set above keeps TournamentDay()
      // false, so the number screen is offered, and the match kind later makes MatchStart branch
      // to the handshake.
      SceneState = SCENE_BEFORE_MATCH;
      break;
    case SCENE_INTERNET_HANDSHAKE:
      InternetHandshake();
      break;
    default:
      OpenMakingPage(SceneState);
      break;
  }
}

void Shell_DeriveMusicMode() {
  SystemRecord& s = Game_State().system;
  // The old mode is an input as well as the target, so calling this again after a change of the
  // sound devices starts from the mode in force.
  s.music_mode = Music_DeriveMode(s.music_mode, MidiState, DirectSoundReady, DirectMusicOption, false);
}

void Shell_ResetSession(HWND, int) {
  Scene_Calls().Shortcut_Destroy();
  Scene_Calls().Master_ReadForReset();
  // Sent and not posted, so the MIDI window has dealt with the message before MidiState is changed
  // and the music mode is derived from it.
  if (MidiWindow && IsWindow(MidiWindow)) SendMessageA(MidiWindow, 0xC006, 0, 0);
  if (DirectMusicOption == 1 && CdState != 0) MidiState = 2;
  Shell_DeriveMusicMode();
  ScreenHolders_CloseAll();
}

void Shell_CloseAllScreens() {
  Scene_Calls().Shortcut_Destroy();
  ScreenHolders_CloseAll();
}

// The order matters: the reset closes the screens, and only then are the title scene and match
// kind 0 stored. A leftover MATCH_KIND_INTERNET would send the next match into the handshake.
void Shell_ReturnToTopMenu(HWND owner) {
  Scene_Calls().Bgm_Stop();
  Shell_ResetSession(owner, 0);
  Scene_Calls().Menu_Build(Main(), -1);
  SceneState = SCENE_TOP_MENU;
  MatchKind() = 0;
}

// Rebuilds the rows of the user's prefecture from the school files: for each school it picks the
// members, arranges the order, rates the strength and keeps the resulting school record. The other
// records are scratch space.
void Shell_RefreshPrefectureSchools() {
  GameState& g = Game_State();
  const int prefecture = g.system.prefecture;
  if (prefecture < 0 || prefecture >= PREFECTURES) return;
  const int count = g.prefectures[static_cast<std::size_t>(prefecture)].school_count;
  static SchoolRecord school;
  static DirectorRecord director;
  static ManagerRecord managers[SCHOOL_MANAGERS];
  static PlayerRecord players[TEAM_PLAYERS];
  auto& row = g.school_db[static_cast<std::size_t>(prefecture)];
  // Two bounds, because the stored count comes from game data while the row has a fixed length.
  for (int n = 0; n < count && n < SCHOOLS_PER_PREFECTURE; ++n) {
    // The own school stands in its row as the game holds it (a founded
    // school has no row of the master data).
    if (n == g.system.school) {
      row[static_cast<std::size_t>(n)] = g.school;
      continue;
    }
    char name[32];
    // Two digits for the prefecture and three for the school: prefecture 5 and school 12 give
    // C05012.ZRD.
    std::snprintf(name, sizeof name, "C%02d%03d.ZRD", prefecture, n);
    char scratch[16] = {};
    std::uint8_t flag = 0;
    // A file that cannot be read leaves its row as it was and the loop goes on with the next
    // school.
    if (Save_ReadSchoolFile(5, name, scratch, &flag, &school, &director, managers, players) != 0) continue;
    // Members come before the order and the order before the rating, as each step works on what
    // the previous one left in the records.
    Lineup_AutoSelectMembers(players, school, director);
    Lineup_AutoOrder(players, school, director);
    Scene_Calls().Team_RateStrength(&school, players, &director, 0, 1);
    std::memcpy(static_cast<void*>(&row[static_cast<std::size_t>(n)]), &school, sizeof school);
  }
}

// Puts the variables back to their starting values without closing a window, so open screens have
// to be closed beforehand or their handles are lost.
void Scene_ResetState() {
  SceneState = SCENE_WAIT;
  ScreenMode = SCREEN_MODE_STARTUP;
  PendingExitAction = EXIT_ACTION_NONE;
  PluginCursor[0] = PluginCursor[1] = PluginCursor[2] = 0;
  NoticeCursor = NoticeCursorState{};
  MatchWaitWindow = nullptr;
  for (WindowHolder& h : ScreenHolders) h = WindowHolder{};
  NetLoopHolder = WindowHolder{};
  DayNoticeWindow = nullptr;
  AdvanceModeFlag = 0;
  school::Ground_ResetScene();
  g_last_school_repaint = 0;
  g_last_ending_repaint = 0;
  FarewellStep = 0;
  MatchOrders = MatchOrderState{};
  MatchWindow = nullptr;
  MatchHaltFlag = 0;
  ActiveMatchKind = 0;
  // Scene_ReturnAfterMatch passes this pointer on when it shows the table, so it has to point to a
  // real holder. Holders are cleared in place, which keeps the address valid.
  TournamentTableHolder = &Holder(HOLDER_TOURNAMENT);
  Net_ResetState();
}
