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

