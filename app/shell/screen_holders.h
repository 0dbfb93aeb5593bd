// The holders of the screens that the sequencer and the command dispatcher
// open, in the order in which the closing walk of a session reset visits
// them. These are shell mechanics: a screen is handed its own holder when
// it is opened and names every other screen by its id through the screen
// host (app/shell/screen_host.h), never by its holder.
#pragma once

#include "app/shell/shell_globals.h"

enum ScreenHolderId {
  HOLDER_NONE = -1,  // a screen that keeps its own handle
  HOLDER_SCHEDULE,
  HOLDER_RENSYU,
  HOLDER_SEBANGO,
  HOLDER_CONVERT,
  HOLDER_SHOPPING,
  HOLDER_CAPTAIN,
  HOLDER_MEETING,
  HOLDER_CHANGETD,
  HOLDER_KYOUKUN,
  HOLDER_JINZAI,
  HOLDER_CHOUSA,
  HOLDER_OB,
  HOLDER_HOSPITAL,
  HOLDER_KATEI,
  HOLDER_WALK,
  HOLDER_KANTOKU_INFO,
  HOLDER_SORTMENU,  // the player list's display menu
  HOLDER_DATA_WND,
  HOLDER_DATA_DETAIL,
  HOLDER_MINI,
  HOLDER_TEAM_INFO,
  HOLDER_MANAGER_INFO,
  HOLDER_TAKOU,
  HOLDER_KANYU,  // the recruiting list
  HOLDER_GUIDE,  // the tournament guide
  HOLDER_RECORD1,
  HOLDER_RECORD2,
  HOLDER_RECORD3,
  HOLDER_NEWSPAPER,
  HOLDER_SELECTDATA,  // left open by a session reset
  HOLDER_CONFIG,
  HOLDER_SHORTCUT_CFG,
  HOLDER_SUBSTITUTION,
  HOLDER_STARTING_MEMBER,
  HOLDER_APPSIAI,
  HOLDER_APPEVE,
  HOLDER_KEKKA,
  HOLDER_GAKKOU,
  HOLDER_GAKREPORT,
  HOLDER_SIAI_SUBB,
  HOLDER_SIAI_SUBR,
  HOLDER_SIAI_SUBP,
  HOLDER_SIAI,
  HOLDER_TOURNAMENT,
  HOLDER_NEWBUIN,
  HOLDER_SEASON,
  HOLDER_GAKEVENT,
  HOLDER_ENDING,
  HOLDER_SELTAKOU,
  HOLDER_KOUKA,
  HOLDER_PLAYMOVIE,
  HOLDER_HIKIWAKE,
  HOLDER_TOURSEL,  // the tournament mode's school selection
  HOLDER_TOPMENU,
  HOLDER_MAKING,
  SCREEN_HOLDER_COUNT
};

extern WindowHolder ScreenHolders[SCREEN_HOLDER_COUNT];

inline WindowHolder& Holder(ScreenHolderId id) { return ScreenHolders[id]; }

// The NetLoop window's holder {window, 0}.
extern WindowHolder NetLoopHolder;

// The BASE window, parent of every screen (null before start-up made it).
HWND Scene_BaseWindow();

// Closes every open screen in the holders' order, all but the data-select
// screen; the holders are left as they are.
void ScreenHolders_CloseAll();
// Whether ScreenHolders_CloseAll is closing the screens now. A screen that
// asks for a scene when it is destroyed (a starting order would start its
// match) is not heard while the walk runs: the session's reset decides the
// scene.
bool Shell_IsClosingAllScreens();

// A screen's destroy: when its handles point at a holder whose client is
// the closing window, the holder forgets the screen and the handles are
// let go.
void Holder_ForgetClosing(WindowHolder*& handles, HWND client);

