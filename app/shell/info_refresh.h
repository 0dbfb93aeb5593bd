// The information refresh: after the club's data changed outside the
// information screens (the day advance, a command screen closing, the
// practice-menu and shopping screens closing, the return after a match),
// every open information screen redraws itself from the records. The
// screens live above the shell, so the program binds their refresh entries
// here at start-up; an unbound entry does nothing.
#pragma once

// The five refresh entries, always called in this order.
enum InfoRefreshEntry : int {
  INFO_REFRESH_MANAGERS = 0,  // "［ マネージャー情報 ］"
  INFO_REFRESH_DIRECTOR,      // "［ 監督情報 ］"
  INFO_REFRESH_DATA_DETAIL,   // the player detail screen
  INFO_REFRESH_DATA_WND,      // the player list
  INFO_REFRESH_TEAM,          // "［ チーム情報 ］"
  INFO_REFRESH_COUNT
};

// Each entry redraws its screen when it is open and returns 0; a closed
// screen ignores it.
struct InfoRefreshHooks {
  int (*refresh[INFO_REFRESH_COUNT])() = {};
};
extern InfoRefreshHooks InfoRefresh;

// Calls the bound entries in order. It runs inside the caller's own message
// handling: the screens are redrawn and repainted, never restored from the
// minimised state nor made active.
void Info_RefreshAll();
