/*
 * Fills and keeps the table of function pointers through which scenes, menus, sound and windows
 * are reached, so that a caller of Scene_Calls() gets whatever implementation is installed. The
 * first access binds the real functions and, along with them, the season services, the screen host
 * and the internet match links. Some entries are adapters: they turn the outcome of a step into a
 * scene request, check for null or convert arguments. Scene_InstallCalls can swap the whole table
 * and hands back the old one.
 */
#include "app/scene_calls.h"
#include "app/scene_return_after_match.h"

#include "app/program_host.h"
#include "app/scene_sequencer.h"
#include "app/season_services_impl.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/menu_bar.h"
#include "app/shell/menu_window.h"
#include "app/shell/message_window.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shortcut_bar.h"
#include "app/shell_helpers.h"
#include "data/game_state.h"
#include "data/master_data.h"
#include "data/person.h"
#include "data/tables.h"
#include "data/team_guide.h"
#include "data/team_totals.h"
#include "matchui/hikiwake.h"
#include "matchui/kekka.h"
#include "matchui/kouka.h"
#include "matchui/match_commands.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/match_window.h"
#include "matchui/mound_visit.h"
#include "matchui/scoreboard.h"
#include "matchui/settlement_service.h"
#include "matchui/siai_sub.h"
#include "matchui/substitution_window.h"
#include "media/game_sound.h"
#include "media/sys_util.h"
#include "net/peer_data.h"
#include "net/peer_link.h"
#include "net/socket_window.h"
#include "screens/commands/changetd_rules.h"
#include "screens/ending/ending.h"
#include "screens/help.h"
#include "screens/info/data_detail.h"
#include "screens/info/data_wnd.h"
#include "screens/info/guide_info.h"
#include "screens/info/mini.h"
#include "screens/info/team_info.h"
#include "screens/planning/appeve.h"
#include "screens/planning/appsiai.h"
#include "screens/planning/budget.h"
#include "screens/school/gakevent.h"
#include "screens/school/gakkou.h"
#include "screens/school/gakreport.h"
#include "screens/season_frame/farewell.h"
#include "screens/season_frame/newbuin.h"
#include "screens/title/confirm.h"
#include "screens/title/datchg.h"
#include "screens/title/selectdata.h"
#include "screens/title/sinjinsel.h"
#include "screens/tournament/table.h"
#include "season/calendar/calendar.h"
#include "season/calendar/calendar_events.h"
#include "season/calendar/day_advance.h"
#include "season/calendar/other_schools.h"
#include "season/calendar/today.h"
#include "season/calendar/year_end.h"
#include "season/events/evening.h"
#include "season/events/event_scene.h"
#include "season/events/morning_events.h"
#include "season/events/season_events.h"
#include "season/plugin_host.h"
#include "season/tournament/play_day.h"
#include "season/tournament/tournament.h"

namespace {

// The menus as the match orders read and write them: an item is found in
// whichever pop-up of the menu window holds it; a new flag word keeps the
// item's label and pictures.
int FindItem(int item, MenuItemData* out) {
  // The result is the pop-up's index, so 0 is a hit; -1 means no menu window, a failed count or no
  // such item. Use out only after a hit.
  int count = 0;
  if (!MenuWindow || MenuWnd_GetPopupCount(MenuWindow, &count) != 0) return -1;
  for (int popup = 0; popup < count; ++popup) {
    if (MenuWnd_GetItem(MenuWindow, popup, item, 0, out) == 0) return popup;
  }
  return -1;
}

// An item found in no pop-up reads as MENU_ON, so the result does not show whether the item
// exists.
std::uint32_t GetItemFlags(int item) {
  MenuItemData data;
  return FindItem(item, &data) >= 0 ? data.flags : MENU_ON;
}

// The item is read first and written back whole, because MENU_REPLACE sets all its data and not
// just the flags. An item that is not found is left out silently.
void SetItemFlags(int item, std::uint32_t flags) {
  MenuItemData data;
  const int popup = FindItem(item, &data);
  if (popup < 0) return;
  data.flags = flags;
  MenuWnd_SetItem(MenuWindow, popup, MENU_REPLACE, item, data.label, data);
}

// These adapters have the plain signatures the table's pointers need, and drop any result of the
// shell function.
void BuildMenu(HWND main_frame, int mode) { Menu_Build(main_frame, mode); }
void ResetCommandState(int flag, int set) { Menu_ResetCommandState(flag, set); }
void RefreshCommands(int kind, int argument) { Menu_RefreshCommands(kind, argument); }
void BuildShortcuts(int side) { Shortcut_Build(side); }

// The one-line notices of the sequencer and the dispatcher sit in the BASE
// window; their end goes back to the owner.
HWND ShowLine(HWND owner, int reply_id, int kind, int width, int buttons, const char* text) {
  // Starts as null, so the caller gets null if the message window call stores no handle.
  HWND shown = nullptr;
  MsgWnd_ShowLine(&shown, Scene_BaseWindow(), owner, reply_id, kind, width, buttons, text);
  return shown;
}
HWND MsgWndFrame() { return MsgWndHolder.frame; }
HWND NaviFrame() { return NaviWndHolder.frame; }

// The table takes an int, but the number is narrowed to 16 bits before it reaches the sound code.
void PlaySe(int number) { Snd_PlaySe(static_cast<std::int16_t>(number)); }

// The callers' pointer becomes a reference here, so null must be caught first; it gives code 0.
// The schedule is taken from the game state.
int TodayScheduleCode(SystemRecord* system, int fold) {
  return system ? Cal_TodayScheduleCode(*system, Game_State().schedule, fold) : 0;
}

// All three pointers are needed, as two are dereferenced for the call; if one is null, no rating
// is made and the caller is not told.
void RateStrength(SchoolRecord* school, PlayerRecord* players, DirectorRecord* director, int mode, int flag) {
  if (school && players && director) Team_RateStrength(*school, players, *director, mode, flag);
}

// The next-day plug-ins are asked once per date (see Cal_RepeatedNextDayScan).
int PluginCheckOncePerDate(int slot, int moment) {
  // Only moment 2 is tested for a repeat, and the test comes first so that a repeated scan returns
  // 0 without reaching Plugin_Check. Other moments go straight through.
  if (moment == 2 && Cal_RepeatedNextDayScan(Game_State().system, slot)) return 0;
  return Plugin_Check(slot, moment);
}

// The static is initialised by the first call, which also runs the installing steps of
// Scene_BindDefaultCalls. Nothing in that binding may call Scene_Calls(), because entering the
// initialisation of a static again while it is still running is undefined.
SceneCalls& Table() {
  static SceneCalls calls = [] {
    SceneCalls c;
    Scene_BindDefaultCalls(c);
    return c;
  }();
  return calls;
}

}  // namespace

SceneCalls& Scene_Calls() { return Table(); }

// Table() binds the defaults first if nothing has used it yet, so the returned copy is complete
// and can be passed back later to restore them. The assignment is made in place: references
// already taken from Scene_Calls() see the new functions too.
SceneCalls Scene_InstallCalls(const SceneCalls& calls) {
  SceneCalls previous = Table();
  Table() = calls;
  return previous;
}

// Does more than fill c: it also installs the season services and the screen host and binds the
// match links, all of them global. Calling it for a separate table therefore repeats those steps
// for the whole program.
void Scene_BindDefaultCalls(SceneCalls& c) {
  App_InstallSeasonServices();
  // The real entry points ask the program for scenes and screens.
  Screen_InstallHost(&Program_ScreenHost());
  // Calendar, events, tournaments and plug-ins; the sequencer's next scene
  // follows each step's outcome.
  c.Cal_RunSpecialDay = &Cal_RunSpecialDay;
  c.Cal_GraduateSeniors = &Cal_GraduateSeniors;
  c.Cal_RetireSeniors = &Cal_RetireSeniors;
  c.Cal_CloseYearResults = &Cal_CloseYearResults;
  // The outcome picks the next scene, which is requested whatever happened. The caller gets 255
  // only for a dismissal with no_scene set; a dismissal without it returns 0, like the other
  // outcomes.
  c.Cal_RunTodaySchedule = [](SystemRecord* system, int no_scene) {
    const TodayOutcome outcome = Cal_RunTodaySchedule(system, no_scene);
    Scene_Request(Scene_AfterToday(outcome, SceneState));
    return outcome == TodayOutcome::Dismissed && no_scene ? 255 : 0;
  };
  c.Cal_AdvanceDay = &Cal_AdvanceDay;
  c.Cal_TodayScheduleCode = &TodayScheduleCode;
  c.Cal_UpdateOtherSchools = &Cal_UpdateOtherSchools;
  c.Evt_TransferStudent = &Evt_TransferStudent;
  // A scene is requested whether or not the question was put. The result tells the caller which: 0
  // when it was asked, -1 otherwise.
  c.Evt_AskTrainingCamp = [](HWND owner) {
    const CampQuestionOutcome outcome = Evt_AskTrainingCamp(owner);
    Scene_Request(Scene_AfterCampQuestion(outcome, SceneState));
    return outcome == CampQuestionOutcome::Asked ? 0 : -1;
  };
  // The result reports only whether the three records were given, not how the visit went; the
  // outcome shows solely in the scene requested.
  c.Evt_OBVisit = [](HWND owner, SystemRecord* system, SchoolRecord* school, DirectorRecord* director) {
    Scene_Request(Scene_AfterOBVisit(Evt_OBVisit(owner, system, school, director), SceneState));
    return system && school && director ? 0 : -1;
  };
  c.Evt_PracticeMatchOffer = &Evt_RivalScene;  // the rival scene after a spring-invitational win
  c.Evt_OBDonation = &Evt_OBDonation;
  c.Evt_ShopDonation = &Evt_ShopDonation;
  c.Evt_FinishScouting = &Evt_FinishScouting;
  c.Evt_FinishRecruitSearch = &Evt_FinishRecruitSearch;
  c.Evt_RunRecoveryStep = &Evt_RunRecoveryStep;
  // The farewell, the summer national draw talk and the export run as
  // scenes of their own; a scene that cannot open lets the day go on.
  c.Evt_ShowTermEnd = [] {
    if (Evt_ShowTermEnd() != 0) Scene_Request(SCENE_ENDING);
  };
  c.Evt_NeighbourGreeting = [] { Scene_Request(Scene_AfterDrawTalk(Evt_NationalDrawTalk(), SceneState)); };
  // Goes on to the same scene that a Cancel of the export question leads to in the loop window, so
  // a question that fails to open does not halt the day.
  c.Evt_AskTournamentExport = [](int flag) {
    if (Evt_AskTournamentExport(flag) != 0) Scene_Request(SCENE_TOURNAMENT_DAY);
  };
  c.Evt_SaveTournamentRecord = [] { Evt_SaveTournamentRecord(); };
  c.Tnmt_PlayDay = [] { Scene_Request(Scene_AfterTournamentDay(Tnmt_PlayDay(), SceneState)); };
  c.Tnmt_ShowTable = &Tnmt_ShowTable;
  c.Tnmt_PlayDueMatches = &Tnmt_PlayDueMatches;
  c.Tnmt_CreateSummerQualifier = &Tnmt_CreateSummerQualifier;
  c.Tnmt_CreateSummerNational = &Tnmt_CreateSummerNational;
  c.Tnmt_CreateAutumnQualifier = &Tnmt_CreateAutumnQualifier;
  c.Tnmt_CreateAutumnRegional = &Tnmt_CreateAutumnRegional;
  c.Tnmt_CreateSpringInvitational = &Tnmt_CreateSpringInvitational;
  c.Tnmt_CreateCustom = &Tnmt_CreateCustom;
  // Bound to the wrapper and not to Plugin_Check itself, which would ask the next-day plug-ins
  // again on the same date.
  c.Plugin_Check = &PluginCheckOncePerDate;
  c.Plugin_Result = &Plugin_Result;
  // Match flow and field.
  c.Siai_EnableSignMenus = &Siai_EnableSignMenus;
  c.Siai_DisableSignMenus = &Siai_DisableSignMenus;
  c.Siai_EnableBatterSideSigns = &Siai_EnableBatterSideSigns;
  c.Siai_ReadOffenceSigns = &Siai_ReadOffenceSigns;
  c.Siai_ReadDefenceSigns = &Siai_ReadDefenceSigns;
  c.Siai_SendNetSignal = &Siai_SendNetSignal;
  c.Siai_SendOrderCommand = &Siai_SendOrderCommand;
  c.Siai_SendLineupBlock = &Siai_SendLineupBlock;
  c.Siai_RedrawScoreboard = &Siai_RedrawScoreboard;
  c.Field_AnimationTick = &Field_AnimationTick;
  // Match screen, substitutions, results.
  c.Siai_OpenFrame = &Siai_OpenFrame;
  c.Siai_CreateWindow = &Siai_CreateWindow;
  c.SiaiSub_MakeRoom = &SiaiSub_MakeRoom;
  c.SiaiSubP_Create = &SiaiSubP_Create;
  c.SiaiSubR_Create = &SiaiSubR_Create;
  c.SiaiSubB_Create = &SiaiSubB_Create;
  c.Siai_OpenSubstitution = &Siai_OpenSubstitution;
  c.Siai_VoiceTime = &Siai_VoiceTime;
  c.Siai_MoundVisitPrompt = &Siai_MoundVisitPrompt;
  c.Siai_CallTimeForSettings = &Siai_CallTimeForSettings;
  c.Stat_SumOwnTeamTotals = &Stat_SumOwnTeamTotals;
  c.Kekka_Create = &Kekka_Create;
  c.Hikiwake_Create = &Hikiwake_Create;
  c.Kouka_Create = &Kouka_Create;
  // School and planning screens.
  c.Gakkou_Create = &Gakkou_Create;
  c.Gakevent_Create = &Gakevent_Create;
  c.Season_Create = &Season_Create;
  c.Gakreport_Create = &Gakreport_Create;
  c.Appsiai_Create = &Appsiai_Create;
  c.Appeve_Create = &Appeve_Create;
  c.Budget_EvaluationMeeting = &Budget_EvaluationMeeting;
  // Manager command screens.
  c.Changetd_AdvanceFormChanges = &Changetd_AdvanceFormChanges;
  // Information screens.
  c.DataWnd_Create = &DataWnd_Create;
  c.TeamInfo_Create = &TeamInfo_Create;
  c.GuideInfo_Create = &GuideInfo_Create;
  c.DataDetail_Create = &DataDetail_Create;
  c.Mini_Create = &Mini_Create;
  c.Team_RateStrength = &RateStrength;
  // Title, setup and ending screens.
  c.Datchgmode_Create = &Datchgmode_Create;
  c.Sinjinsel_Create = &Sinjinsel_Create;
  c.Help_Open = &Help_Open;
  c.Sys_ConfirmExit = &Sys_ConfirmExit;
  c.Sys_ConfirmBackToTitle = &Sys_ConfirmBackToTitle;
  c.Newbuin_Create = &Newbuin_Create;
  c.Scene_ReturnAfterMatch = &Scene_ReturnAfterMatch;
  c.Ending_Create = &Ending_Create;
  c.Ending_GraduationFarewell = &Ending_GraduationFarewell;
  // Network mode.
  c.Net_CreateSocketWindow = &Net_CreateSocketWindow;
  c.Net_InitPeerMatch = &Net_InitPeerMatch;
  c.Net_PrepareUserRecord = &Net_PrepareUserRecord;
  c.Net_ExchangeTeamData = &Net_ExchangeTeamData;
  // The peer link is given addresses, not copies, so it works on the live match records; these
  // have to stay in place as long as the link may use them.
  Peer_BindMatchRecords({&MatchSeed, MatchOrders.setup, &MatchOrders.order_code, &MatchOrders.lineup_request,
                         &MatchOrders.substitution_open});
  // Internet matches play through the peer link.
  Siai_BindInternetLink(&Net_MatchLink(), &Lockstep);
  // Their settlement puts back the play mode the link kept and saves the
  // game into the slot the internet mode was loaded from.
  Kekka_BindInternetEnd(&PeerLinkStatus.kept_play_mode, &InternetMatchSlot);
  // The shell's menus, shortcut bar and message window.
  c.Menu_Build = &BuildMenu;
  c.Menu_ResetCommandState = &ResetCommandState;
  c.Menu_RefreshCommands = &RefreshCommands;
  c.Menu_EnableCommands = &Menu_EnableCommands;
  c.MenuWnd_GetItemFlags = &GetItemFlags;
  c.MenuWnd_SetItemFlags = &SetItemFlags;
  c.Shortcut_Build = &BuildShortcuts;
  c.Shortcut_Destroy = &Shortcut_Destroy;
  c.MsgWnd_ShowLine = &ShowLine;
  c.MsgWnd_Frame = &MsgWndFrame;
  c.Navi_Frame = &NaviFrame;
  // Sound and master data.
  c.Bgm_Play = &Bgm_Play;
  c.Bgm_Stop = &Bgm_Stop;
  c.Snd_PlaySe = &PlaySe;
  c.Master_ReadForTopMenu = &Master_ReadForTopMenu;
  c.Master_ReadForReset = &Master_ReadForReset;
}
