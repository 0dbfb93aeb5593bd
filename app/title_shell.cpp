/*
 * Supplies the table of functions through which the title screens reach the rest of the program.
 * Opening and closing are chosen by a screen number; the other entries forward to shell and
 * network calls with fixed arguments.
 */
#include "app/title_shell.h"

#include "app/scene_sequencer.h"
#include "app/shell/frame.h"
#include "app/shell/screen_holders.h"
#include "app/shell/screen_host.h"
#include "net/placeholders.h"
#include "platform/win_user.h"
#include "screens/placeholders.h"

namespace {

int Open(TitleScreen screen, int arg) {
  HWND base = Scene_BaseWindow();
  switch (screen) {
    case TITLE_SCREEN_SELECTDATA:
      return Selectdata_Create(&Holder(HOLDER_SELECTDATA), base, arg);
    case TITLE_SCREEN_CONFIG:
      return Config_Create(&Holder(HOLDER_CONFIG), base);
    case TITLE_SCREEN_TOURNAMENT_MODE:
      return Tournamentmode_Create(base);
    case TITLE_SCREEN_DATA_CHANGE:
      return Datchgmode_Create(base, arg);
    case TITLE_SCREEN_NEW_MEMBERS:
      return Sinjinsel_Create(base, arg);
    default:
      return -1;
  }
}

// Handles two screens that Open does not; for other values it does nothing. IsWindow guards
// against a frame that is already destroyed, and clearing the holder makes a repeated close
// harmless.
void Close(TitleScreen screen) {
  WindowHolder* holder = nullptr;
  if (screen == TITLE_SCREEN_SCHOOL) holder = &Holder(HOLDER_GAKKOU);
  if (screen == TITLE_SCREEN_TOURNAMENT_TABLE) holder = &Holder(HOLDER_TOURNAMENT);
  if (!holder) return;
  if (holder->frame && IsWindow(holder->frame)) Frame_Close(holder->frame);
  *holder = WindowHolder{};
}

void ResetSession() { Shell_ResetSession(nullptr, 1); }
void ReturnToTopMenu() { Shell_ReturnToTopMenu(NetLoopHolder.frame); }
void RefreshPrefectureSchools() { Shell_RefreshPrefectureSchools(); }
void InitPeerMatch() { Net_InitPeerMatch(); }

// Filled by position: the last four entries have the same signature, so the compiler would not
// notice two of them swapped.
const TitleShell kShell{&Open, &Close, &ResetSession, &ReturnToTopMenu, &RefreshPrefectureSchools, &InitPeerMatch};

}  // namespace

const TitleShell* Program_TitleShell() { return &kShell; }
