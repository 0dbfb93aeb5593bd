#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/class_registration.h"
#include "app/game_data_check.h"
#include "app/menu_command.h"
#include "app/net_loop_window.h"
#include "app/program_host.h"
#include "app/scene_calls.h"
#include "app/scene_sequencer.h"
#include "app/season_services_impl.h"
#include "app/shared_pictures.h"
#include "app/shell/base_window.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/info_refresh.h"
#include "app/shell/menu_window.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "app/shell/shortcut_bar.h"
#include "app/shell/sound_output.h"
#include "app/shell_helpers.h"
#include "app/zoom_window.h"
#include "data/game_state.h"
#include "data/master_data.h"
#include "data/person.h"
#include "data/save_slots.h"
#include "data/school.h"
#include "data/tables.h"
#include "matchui/match_orders.h"
#include "media/display.h"
#include "media/game_sound.h"
#include "media/midi_window.h"
#include "media/path_util.h"
#include "platform/crt.h"
#include "platform/win_gdi.h"
#include "platform/win_kernel.h"
#include "platform/win_types.h"
#include "platform/win_user.h"
#include "screens/help.h"
#include "screens/info/data_detail.h"
#include "screens/info/data_wnd.h"
#include "screens/info/kantoku_info.h"
#include "screens/info/manager_info.h"
#include "screens/info/team_info.h"
#include "screens/planning/schedule.h"
#include "screens/school/school_hooks.h"
#include "season/calendar/calendar.h"
#include "season/plugin_host.h"
#include "season/tournament/tournament.h"
#include "tools/forge/art/art_resources.h"

int SceneRunFlag = 0;
BYTE KeyboardState[256];
HANDLE InstanceMutex = nullptr;
Picture MiniIcon;
StartupFaults StartupFaultsForTest;

namespace {

constexpr int kMainFrameWidth = 802;
constexpr int kMainFrameHeight = 617;
constexpr std::uint32_t kMainFrameFlags = 0x610000;

std::uint8_t* SystemBytes() { return reinterpret_cast<std::uint8_t*>(&Game_State().system); }

// Every failure of start-up after the instance guard ends here.
int Fail() {
  Shell_ReleaseInstance(InstanceMutex);
  InstanceMutex = nullptr;
  return -1;
}

int CreateMainFrame() {
  if (StartupFaultsForTest.main_frame) return -1;
  RECT desktop{};
  GetClientRect(GetDesktopWindow(), &desktop);
  const int x = (desktop.right - desktop.left - 800) / 2;
  const int y = (desktop.bottom - desktop.top - 600) / 2;
  return Frame_Create(&MainFrame, Shell_Caption(), WS_POPUP, kMainFrameFlags, FRAME_PICTURE_MAIN_ACTIVE,
                      FRAME_PICTURE_MAIN_INACTIVE, x, y, kMainFrameWidth, kMainFrameHeight, nullptr, 0, -1);
}

// The sound output (shared with the movie screen's rebuild) and, at
// start-up only, the MIDI window.
void StartSound() {
  Shell_BuildSoundOutput(&GameData_SoundArchiveUsable);
  Midi_CreateWindow(&MidiWindow, MainFrame.frame);
}

}  // namespace


int App_Startup(HINSTANCE instance) {
  _controlfp(_PC_53, _MCW_PC);
  if (Shell_IsAlreadyRunning(&InstanceMutex, FRAME_CLASS, Shell_Caption()) != 0) {
    Shell_ReportAlreadyRunning();
    return -1;
  }
  Shell_DisableScreenSaver();
  Sys_InitDisplayInfo(instance, &DisplayInfo);
  ScreenMode = 0;
  PendingExitAction = 0;
  for (WindowListEntry& entry : WindowList) entry = WindowListEntry{};

  // The game folder is kept in a 260-byte buffer: a longer one is refused
  // here rather than cut into the name of some other folder.
  if (Shell_GetGameDirectory() != 0) {
    Shell_RefuseLongGameDirectory();
    return Fail();
  }
  if (Shell_CheckFreeSpace() != 0) return Fail();
  SetCurrentDirectoryA(GameDirectory);
  if (GameData_CheckAtStartup() != 0) return Fail();
  DirectMusicOption = 1;
  Shell_ReadMusicSetting();

  // The plug-ins' view of the records, then their declarations.
  Plugin_InitTable();
  PluginInterfaceTable.record[PLI_MATCH_SETUP] = MatchOrders.setup;
  PluginInterfaceTable.record[PLI_ADVANCE_MODE] = &AdvanceModeFlag;
  Save_SetAfterLoadHook(&Plugin_ReloadAfterLoad);
  Plugin_CreateSplash();
  Help_FindBrowser();

  ArtResources_Register();
  if (Wnd_RegisterAllClasses() != 0) return Fail();
  Save_DeleteDataFiles(5);
  // What a save cut short left in the slots is finished or undone.
  Save_RecoverSlots();

  if (CreateMainFrame() != 0) return Fail();
  Frame_Subclass(MainFrame.frame);
  Frame_SetSizeLimits(MainFrame.frame, 320, 240, -1, -1);
  Shell_LoadSharedPictures();
  Shell_BindSharedPictures();

  HWND shortcut_base = nullptr;
  Shortcut_CreateBase(&shortcut_base, MainFrame.frame);
  WindowHolder& base = WindowHolderBlock[1];
  Base_Create(&base, MainFrame.frame);
  Base_SetPicture(base.frame, BASE_TILE);
  NetLoop_Create(&NetLoopHolder, MainFrame.frame);
  PluginReplyWindow = NetLoopHolder.frame;
  App_InstallSeasonServices();  // the season's notices and scenes open in the base window from now on
  // The information refresh reaches every information screen.
  InfoRefresh = InfoRefreshHooks{};
  InfoRefresh.refresh[INFO_REFRESH_MANAGERS] = &ManagerInfo_Refresh;
  InfoRefresh.refresh[INFO_REFRESH_DIRECTOR] = &KantokuInfo_Refresh;
  InfoRefresh.refresh[INFO_REFRESH_DATA_DETAIL] = &DataDetail_Refresh;
  InfoRefresh.refresh[INFO_REFRESH_DATA_WND] = &DataWnd_Refresh;
  InfoRefresh.refresh[INFO_REFRESH_TEAM] = &TeamInfo_Refresh;
  // The daily report's zoom and the game over's closing of every screen.
  SchoolHooks.zoom_open = [](HWND parent, int left, int top, int end_left, int end_top, int width, int height,
                             int keep_scene) {
    const ZoomRect rect{left, top, end_left, end_top, width, height, 0};
    return Zoom_Open(nullptr, parent, nullptr, rect, static_cast<std::uint8_t>(keep_scene != 0));
  };
  SchoolHooks.close_all_screens = &Shell_CloseAllScreens;
  ShowWindow(base.frame, SW_SHOW);
  ShowWindow(MainFrame.frame, SW_SHOW);
  if (shortcut_base) ShowWindow(shortcut_base, SW_SHOW);

  if (static_cast<std::uint8_t>(Pict_Load(MiniIcon, "icon\\IC_MINI_00.V12", nullptr)) == 255) return Fail();

  MenuWnd_Create(&WindowHolderBlock[3], MainFrame.frame, reinterpret_cast<HMENU>(2));

  Screen_InstallHost(&Program_ScreenHost());
  SceneRunFlag = 1;
  Scene_Request(SCENE_OPENING_MOVIE);

  // The record books, the schools and the prefectures are read as the top
  // menu opens, which the opening movie always leads to: here only what the
  // top menu does not read (the new-game defaults, people, recruits).
  Master_ReadForReset();
  Cal_BuildDayMarks(Game_State().schedule);
  Snd_BindSettings(SystemBytes());
  StartSound();
  Shell_DeriveMusicMode();
  return 0;
}

int App_RunTurn(int* exit_code) {
  CheckEvent(&GameSoundEvents);
  MSG msg;
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      if (exit_code) *exit_code = static_cast<int>(msg.wParam);
      return 1;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return 0;
  }
  GetKeyboardState(KeyboardState);
  if (SceneRunFlag == 1) Scene_RunStep();
  return 0;
}

int App_RunLoop() {
  int exit_code = 0;
  while (App_RunTurn(&exit_code) == 0) {
  }
  return exit_code;
}

int App_Shutdown(int exit_code) {
  Shell_FreeSharedPictures();
  Tnmt_FreeTeamTable();
  Tnmt_FreeNodeTable();
  Plugin_FreeAll();
  // The system would take these back with the process; releasing them here
  // keeps a run inside a test or benchmark clean.
  Pict_Free(MiniIcon);
  Snd_UnloadAllSe();
  Dm_Release(&GameMusicPlayer);
  Ds_Release(&GameSoundChannels);
  SndEvt_Release(&GameSoundEvents);
  if (DisplayInfo.palette) {
    DeleteObject(DisplayInfo.palette);
    DisplayInfo.palette = nullptr;
  }
  Save_DeleteDataFiles(5);
  Shell_ReleaseInstance(InstanceMutex);
  InstanceMutex = nullptr;
  return exit_code;
}

int App_EndAtSignal() {
  // Before the instance guard was passed nothing of the run is held (and a
  // second copy holds nothing at all).
  if (InstanceMutex == nullptr) return 1;
  // The end question's OK: the main frame goes with every screen in it,
  // nothing is saved.
  if (MainFrame.frame && IsWindow(MainFrame.frame)) DestroyWindow(MainFrame.frame);
  const int code = App_Shutdown(0);
  Dm_Destroy(&GameMusicPlayer);
  return code;
}

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  (void)previous;
  (void)command_line;
  (void)show;
  // The music player lives from before start-up to after shut-down: its
  // construction starts COM, which the DirectMusic start-up needs.
  Dm_Construct(&GameMusicPlayer);
  const int code = App_Startup(instance) != 0 ? -1 : App_Shutdown(App_RunLoop());
  Dm_Destroy(&GameMusicPlayer);
  return code;
}

// ---- The main frame's subclass

void Frame_Subclass(HWND main_frame) {
  const LONG_PTR previous = SetWindowLongPtrA(main_frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainFrame_WndProc));
  SetWindowLongPtrA(main_frame, 0, previous);
}

namespace {

// The frame's size or colours changed on the desktop: the frame keeps them for the
// pictures that are drawn to fit.
void MainFrame_OnDisplayChange(WPARAM wparam, LPARAM lparam) {
  DisplayInfo.screen_width = LOWORD(lparam);
  DisplayInfo.screen_height = HIWORD(lparam);
  DisplayInfo.colour_depth = static_cast<std::int32_t>(wparam);
}

// The frame gets the palette: everything in it is drawn again with it.
void MainFrame_OnQueryNewPalette(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

// Another window changed the palette: redraw, unless it was one of our own
// windows other than the help viewer.
void MainFrame_OnPaletteChanged(HWND window, HWND changer) {
  char name[64] = {};
  const bool ours =
      changer && reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(changer, GWLP_HINSTANCE)) == DisplayInfo.instance;
  if (ours) GetClassNameA(changer, name, sizeof name);
  if (!ours || std::strcmp(name, "MS_WINTOPIC") == 0) MainFrame_OnQueryNewPalette(window);
}

// The previous procedure goes back and the message loop ends.
void MainFrame_OnDestroy(HWND window, WNDPROC previous) {
  if (previous) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  PostQuitMessage(0);
}

}  // namespace

LRESULT CALLBACK MainFrame_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, 0));
  switch (message) {
    case WM_COMMAND:
      Menu_Command(window, wparam, lparam);
      break;
    case WM_SETCURSOR:
      // A press on a disabled or locked command control, passed up by its
      // default procedure: the game may say why nothing happens.
      if (static_cast<SHORT>(LOWORD(lparam)) == HTERROR && HIWORD(lparam) == WM_LBUTTONDOWN) {
        Menu_PressRefused(reinterpret_cast<HWND>(wparam));
        return TRUE;
      }
      break;
    case WM_DISPLAYCHANGE:
      MainFrame_OnDisplayChange(wparam, lparam);
      break;
    case WM_QUERYNEWPALETTE:
      MainFrame_OnQueryNewPalette(window);
      break;
    case WM_PALETTECHANGED:
      MainFrame_OnPaletteChanged(window, reinterpret_cast<HWND>(wparam));
      break;
    case WM_DESTROY:
      MainFrame_OnDestroy(window, previous);
      break;
    default:
      break;
  }
  return previous ? CallWindowProcA(previous, window, message, wparam, lparam)
                  : DefWindowProcA(window, message, wparam, lparam);
}
