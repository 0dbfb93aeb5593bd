#include "app/shell/scene_state.h"

#include "app/shell/scene_ids.h"
#include "app/shell/screen_host.h"

// Written by the sequencer only (app/scene_sequencer.cpp).
int SceneState{SCENE_WAIT};
std::uint8_t PendingExitAction = EXIT_ACTION_NONE;

int Scene_StartNewGame() {
  Screen_Host().RequestScene(SCENE_MAKING);
  return 0;
}
