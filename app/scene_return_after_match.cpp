#include "app/scene_return_after_match.h"

#include "app/scene_calls.h"
#include "app/scene_sequencer.h"
#include "app/shell/command_enable.h"
#include "app/shell/frame.h"
#include "app/shell/info_refresh.h"
#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "app/shell/screen_holders.h"
#include "app/shell/shell_globals.h"
#include "data/game_state.h"
#include "data/match_teams.h"
#include "season/tournament/tournament.h"

namespace {

constexpr int kSeasonMenus = 0;
constexpr std::int8_t kSchoolMusic = 8;
constexpr std::int8_t kEndless = -1;

}  // namespace

// After a practice match the evening of the day follows (3620); after a
// tournament game the step before the schedule again (3630), which
// finishes the day's round; in the tournament mode the days without a due
// match are skipped and the day is played at once (then 0, wait).
void Scene_ReturnAfterMatch() {
  SceneCalls& c = Scene_Calls();
  GameState& g = Game_State();
  HWND main_frame = MainFrame.frame;
  if (OfficialMatchFlag != 1) {
    c.Shortcut_Destroy();
    ScreenMode = SCREEN_MODE_RUN_DAY;
    Frame_RepaintMainCaption();
    c.Bgm_Play(kSchoolMusic, kEndless);
    c.Gakkou_Create(&Holder(HOLDER_GAKKOU), Scene_BaseWindow());
    Scene_Request(SCENE_EVENING_PLUGINS);
    c.Menu_Build(main_frame, kSeasonMenus);
    c.Shortcut_Build(0);
    c.Menu_ResetCommandState(0, 0);
  } else {
    c.Menu_Build(main_frame, kSeasonMenus);
    c.Shortcut_Destroy();
    ScreenMode = SCREEN_MODE_RUN_DAY;
    Frame_RepaintMainCaption();
    c.Tnmt_ShowTable(TournamentTableHolder, Scene_BaseWindow(), &g.school, &g.director);
    Scene_Request(SCENE_NEXT_DAY_PLUGINS);
    c.Menu_Build(main_frame, kSeasonMenus);
    c.Shortcut_Build(0);
    c.Menu_EnableCommands(0);
    if (System_PlayMode(g.system) == PLAY_MODE_TOURNAMENT) {
      TournamentInfo& info = g.tournament_info;
      while (info.rounds_left > 0 && Tnmt_HasDueMatch(Tnmt_RoundLimit()) == 0) --info.rounds_left;
      c.Tnmt_PlayDay();
      Scene_Request(SCENE_WAIT);
    }
  }
  Info_RefreshAll();  // the match changed the club's records
}
