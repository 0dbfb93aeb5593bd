// The entry points of the calendar, match, screen and network code that the
// scene sequencer, the command dispatcher and the reply router call, as one
// table of function pointers.
//
// Scene_BindDefaultCalls fills the table with the real functions. Tests
// install doubles that record the calls and return scripted values.
//
// ZRN_SCENE_CALLS(X) lists every entry as X(name, result, (parameters)).
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
#include "platform/win_types.h"

// Declares the calls as an X-macro list, which is expanded once below into a struct with one
// function pointer for each entry, so a name, its result and its parameters are written in a
// single place. The sequencer asks Scene_Calls() for the table at the moment of a call, so a table
// installed between two steps takes effect at the next call; Scene_ReturnAfterMatch instead holds
// one reference for its whole run. The inner parentheses around the parameters let their commas
// reach X as one argument. Notes inside the list have to be block comments, since a line comment
// would swallow the continued lines after it.
#define ZRN_SCENE_CALLS(X)                                                                                        \
  /* Calendar, events, tournaments and plug-ins. */                                                               \
  X(Cal_RunSpecialDay, int, (HWND owner))                                                                         \
  X(Cal_GraduateSeniors, void,                                                                                    \
    (SchoolRecord * school, PlayerRecord * players, ManagerRecord * managers, PlayerRecord * kounai, int mode))   \
  X(Cal_RetireSeniors, void,                                                                                      \
    (SchoolRecord * school, PlayerRecord * players, ManagerRecord * managers, PlayerRecord * kounai))             \
  X(Cal_CloseYearResults, void, ())                                                                               \
  X(Cal_RunTodaySchedule, int, (SystemRecord * system, int no_scene))                                             \
  X(Cal_AdvanceDay, void, (SystemRecord * system))                                                                \
  X(Cal_TodayScheduleCode, int, (SystemRecord * system, int fold))                                                \
  X(Cal_UpdateOtherSchools, int, (int folder, int mode))                                                          \
  X(Evt_TransferStudent, int, (HWND owner))                                                                       \
  X(Evt_AskTrainingCamp, int, (HWND owner))                                                                       \
  X(Evt_OBVisit, int, (HWND owner, SystemRecord * system, SchoolRecord * school, DirectorRecord * director))        \
  X(Evt_PracticeMatchOffer, int, ())                                                                              \
  X(Evt_OBDonation, int, (int flag))                                                                              \
  X(Evt_ShopDonation, int, (int flag))                                                                            \
  X(Evt_FinishScouting, int, (HWND owner))                                                                        \
  X(Evt_FinishRecruitSearch, int, (HWND owner))                                                                   \
  X(Evt_RunRecoveryStep, int, (HWND owner, int kind))                                                             \
  X(Evt_ShowTermEnd, void, ())                                                                                    \
  X(Evt_NeighbourGreeting, void, ())                                                                              \
  X(Evt_AskTournamentExport, void, (int flag))                                                                    \
  X(Evt_SaveTournamentRecord, void, ())                                                                           \
  X(Tnmt_PlayDay, void, ())                                                                                       \
  X(Tnmt_ShowTable, int, (WindowHolder * holder, HWND parent, SchoolRecord * school, DirectorRecord * director))    \
  X(Tnmt_PlayDueMatches, int, (int count, int mode))                                                              \
  X(Tnmt_CreateSummerQualifier, int, ())                                                                         \
  X(Tnmt_CreateSummerNational, int, ())                                                                          \
  X(Tnmt_CreateAutumnQualifier, int, ())                                                                         \
  X(Tnmt_CreateAutumnRegional, int, ())                                                                          \
  X(Tnmt_CreateSpringInvitational, int, ())                                                                      \
  X(Tnmt_CreateCustom, int, (int count))                                                                         \
  X(Plugin_Check, int, (int slot, int moment))                                                                    \
  X(Plugin_Result, int, (int slot))                                                                               \
  /* Match flow and field. */                                                                                     \
  X(Siai_EnableSignMenus, void, ())                                                                               \
  X(Siai_DisableSignMenus, void, ())                                                                              \
  X(Siai_EnableBatterSideSigns, void, ())                                                                         \
  X(Siai_ReadOffenceSigns, void, ())                                                                              \
  X(Siai_ReadDefenceSigns, void, ())                                                                              \
  X(Siai_SendNetSignal, void, (int signal))                                                                       \
  X(Siai_SendOrderCommand, void, ())                                                                              \
  X(Siai_SendLineupBlock, void, ())                                                                               \
  X(Siai_RedrawScoreboard, void, ())                                                                              \
  X(Field_AnimationTick, void, ())                                                                                \
  /* Match screen, substitutions, results. */                                                                     \
  X(Siai_OpenFrame, int, (WindowHolder * holder, HWND parent))                                                    \
  X(Siai_CreateWindow, int, ())                                                                                   \
  X(SiaiSub_MakeRoom, void, (HWND parent))                                                                        \
  X(SiaiSubP_Create, int, (WindowHolder * holder, HWND parent))                                                   \
  X(SiaiSubR_Create, int, (WindowHolder * holder, HWND parent))                                                   \
  X(SiaiSubB_Create, int, (WindowHolder * holder, HWND parent))                                                   \
  X(Siai_OpenSubstitution, int, (WindowHolder * holder, HWND parent, int side, int mode))                         \
  X(Siai_VoiceTime, void, ())                                                                                     \
  X(Siai_MoundVisitPrompt, void, ())                                                                              \
  X(Siai_CallTimeForSettings, int, ())                                                                            \
  X(Stat_SumOwnTeamTotals, void, ())                                                                              \
  X(Kekka_Create, int, (WindowHolder * holder, HWND parent))                                                      \
  X(Hikiwake_Create, int, (WindowHolder * holder, HWND parent))                                                   \
  X(Kouka_Create, int, (WindowHolder * holder, HWND parent))                                                      \
  /* School and planning screens. */                                                                              \
  X(Gakkou_Create, int, (WindowHolder * holder, HWND parent))                                                     \
  X(Gakevent_Create, int, (WindowHolder * holder, HWND parent, int picture))                                      \
  X(Season_Create, int, (WindowHolder * holder, HWND parent, int kind))                                           \
  X(Gakreport_Create, int, (WindowHolder * holder, HWND parent, int user))                                        \
  X(Appsiai_Create, int, (WindowHolder * holder, HWND parent))                                                    \
  X(Appeve_Create, int, (WindowHolder * holder, HWND parent))                                                     \
  X(Budget_EvaluationMeeting, void, (SchoolRecord * school, int flag))                                            \
  /* Manager command screens. */                                                                                  \
  X(Changetd_AdvanceFormChanges, int, (HWND owner, SchoolRecord * school))                                        \
  /* Information screens. */                                                                                      \
  X(DataWnd_Create, int, (WindowHolder * holder, HWND parent, SchoolRecord * school, PlayerRecord * players, int flag)) \
  X(TeamInfo_Create, int,                                                                                         \
    (WindowHolder * holder, HWND parent, SchoolRecord * school, DirectorRecord * director, PlayerRecord * players, \
     ManagerRecord * managers, int flag))                                                                         \
  X(GuideInfo_Create, int, (WindowHolder * holder, HWND parent))                                                  \
  X(DataDetail_Create, int,                                                                                       \
    (WindowHolder * holder, HWND parent, const PlayerRecord* players, int player_count, const std::uint8_t* list,   \
     int start, int kind))                                                                                        \
  X(Mini_Create, int, (WindowHolder * holder, HWND parent, const PlayerRecord* player))                           \
  X(Team_RateStrength, void,                                                                                      \
    (SchoolRecord * school, PlayerRecord * players, DirectorRecord * director, int mode, int flag))               \
  /* Title, setup and ending screens. */                                                                          \
  X(Datchgmode_Create, int, (HWND parent, int slot))                                                              \
  X(Sinjinsel_Create, int, (HWND parent, int slot))                                                               \
  X(Help_Open, void, ())                                                                                          \
  X(Sys_ConfirmExit, void, (HWND owner))                                                                          \
  X(Sys_ConfirmBackToTitle, void, (HWND owner))                                                                   \
  X(Newbuin_Create, int, (WindowHolder * holder, HWND parent, int flag))                                          \
  X(Scene_ReturnAfterMatch, void, ())                                                                             \
  X(Ending_Create, int, (WindowHolder * holder, HWND parent))                                                     \
  X(Ending_GraduationFarewell, int, ())                                                                           \
  /* Network mode. */                                                                                             \
  X(Net_CreateSocketWindow, int, (int create))                                                                    \
  X(Net_InitPeerMatch, int, ())                                                                                   \
  X(Net_PrepareUserRecord, void, ())                                                                              \
  X(Net_ExchangeTeamData, int, ())                                                                                \
  /* The shell's menus, shortcut bar and message window. */                                                      \
  X(Menu_Build, void, (HWND main_frame, int mode))                                                                \
  X(Menu_ResetCommandState, void, (int a, int b))                                                                 \
  X(Menu_RefreshCommands, void, (int a, int b))                                                                   \
  X(Menu_EnableCommands, void, (int lock))                                                                        \
  X(MenuWnd_GetItemFlags, std::uint32_t, (int item))                                                              \
  X(MenuWnd_SetItemFlags, void, (int item, std::uint32_t flags))                                                  \
  X(Shortcut_Build, void, (int mode))                                                                             \
  X(Shortcut_Destroy, void, ())                                                                                   \
  X(MsgWnd_ShowLine, HWND,                                                                                        \
    (HWND owner, int reply_id, int kind, int width, int buttons, const char* text))                               \
  X(MsgWnd_Frame, HWND, ())                                                                                       \
  X(Navi_Frame, HWND, ())                                                                                         \
  /* Sound and master data. */                                                                                    \
  X(Bgm_Play, void, (std::int8_t number, std::int8_t repeat))                                                     \
  X(Bgm_Stop, void, ())                                                                                           \
  X(Snd_PlaySe, void, (int number))                                                                               \
  X(Master_ReadForTopMenu, void, ())                                                                              \
  X(Master_ReadForReset, void, ())

// Turns one list entry into a data member that points to a function. The entry Cal_AdvanceDay
// becomes void(*Cal_AdvanceDay) (SystemRecord * system) = nullptr; with the parentheses of the
// parameters taken from the entry itself. The result is pasted in front of the declarator, so it
// has to be a type that can stand there as written, such as int or HWND; an array or function
// pointer result would need an alias first. The semicolon belongs to the macro, which is why the
// list has none between its entries.
#define ZRN_SCENE_CALL_MEMBER(name, result, params) result(*name) params = nullptr;

// Holds plain pointers and owns nothing, so a table can be copied by value, which is how
// Scene_InstallCalls hands back the previous one. A newly made table has null in each member, and
// calling through a null function pointer is undefined behaviour, so an entry must be filled
// before a scene that needs it runs. Fill members by name: neighbours such as SiaiSubP_Create and
// SiaiSubR_Create have the same signature, and a positional initializer that swapped them would
// still compile.
struct SceneCalls {
  // The members stand in the order of the list, and a name entered twice stops the build as a
  // redeclared member. A new entry therefore needs no change here, but it starts as null until the
  // code that fills the table sets it.
  ZRN_SCENE_CALLS(ZRN_SCENE_CALL_MEMBER)
};

// The table in force.
SceneCalls& Scene_Calls();
// Binds every entry to the real function.
void Scene_BindDefaultCalls(SceneCalls& calls);
// Installs a table (tests); returns the previous one.
SceneCalls Scene_InstallCalls(const SceneCalls& calls);
