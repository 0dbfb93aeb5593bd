// Placeholders of the screens that are not built yet (see placeholders.h).
// A screen that would write the next scene when the user closes it writes
// it at once, so that the game goes on past it.
#include "screens/placeholders.h"

#include <cstring>

#include "app/shell/info_refresh.h"
#include "app/shell/placeholder.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_host.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "data/save_slots.h"
#include "season/plugin_host.h"
#include "season/tournament/play_day.h"
#include "season/tournament/tournament.h"
#include "platform/win_user.h"
#include "season/replies.h"

int Tournamentmode_Create(HWND) {
  Placeholder_Notice("Tournamentmode_Create", Sj("大会モード"));
  return -1;
}

int Datchgmode_Create(HWND, int) {
  Placeholder_Notice("Datchgmode_Create", Sj("データ変更"));
  return -1;
}

int Sinjinsel_Create(HWND, int) {
  Placeholder_Notice("Sinjinsel_Create", Sj("部員作成"));
  return -1;
}

int ShortcutCfg_Create(WindowHolder*, HWND) {
  Placeholder_Notice("ShortcutCfg_Create", Sj("ショートカット設定"));
  return -1;
}
