// What the title screens ask of the program around them, in one place: the
// screens they open by name and the session steps of a load and of the
// return to the title. The program installs its calls at start-up
// (TitleShell); until then nothing opens and the steps do nothing.
#pragma once

#include "platform/win_types.h"

enum TitleScreen {
  TITLE_SCREEN_SELECTDATA,       // arg: the data select mode
  TITLE_SCREEN_CONFIG,
  TITLE_SCREEN_TOURNAMENT_MODE,
  TITLE_SCREEN_DATA_CHANGE,      // arg: the slot
  TITLE_SCREEN_NEW_MEMBERS,      // arg: the slot
  TITLE_SCREEN_SCHOOL,           // the school screen (close only)
  TITLE_SCREEN_TOURNAMENT_TABLE  // the tournament table (close only)
};

// Opens the screen; 0, or -1 when it did not open.
int Title_Open(TitleScreen screen, int arg);
// Closes the screen when it is open.
void Title_Close(TitleScreen screen);
// The game in play ends: the shortcut bar, master data and music mode are
// reset and every screen but the data select is closed.
void Title_ResetSession();
// Back to the title: the session reset, the title's menu and scene.
void Title_ReturnToTopMenu();
// Re-reads the other schools of the user's prefecture.
void Title_RefreshPrefectureSchools();
// Prepares the internet match of the loaded game.
void Title_InitPeerMatch();

// The program's side of the calls above; a null entry does nothing (and
// opens nothing).
struct TitleShell {
  int (*open)(TitleScreen screen, int arg) = nullptr;
  void (*close)(TitleScreen screen) = nullptr;
  void (*reset_session)() = nullptr;
  void (*return_to_top_menu)() = nullptr;
  void (*refresh_prefecture_schools)() = nullptr;
  void (*init_peer_match)() = nullptr;
};
// Installs the calls (null: none); returns the previous ones.
const TitleShell* Title_InstallShell(const TitleShell* shell);
