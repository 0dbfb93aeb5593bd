#include "app/shell/scene_state.h"

int SceneState = 0;
std::uint8_t PendingExitAction = EXIT_ACTION_NONE;

int Scene_StartNewGame() {
  SceneState = 2000;
  return 0;
}
