#include "data/game_state.h"

#include <cstring>

#include "platform/kernel_objects.h"

namespace {

// The game state (13 MB, most of it the prefectures' schools) in memory of
// its own that the system can give in large pages: the school masters
// filling it at start-up then fault in a few pages instead of a thousand.
GameState& Allocate() { return *static_cast<GameState*>(platform::Memory_AllocLastingZeroed(sizeof(GameState))); }

}  // namespace

GameState& Game_State() {
  static GameState& state = Allocate();
  return state;
}

SystemRecord SystemRecordBackup;

void Game_Reset() {
  std::memset(static_cast<void*>(&Game_State()), 0, sizeof(GameState));
  std::memset(static_cast<void*>(&SystemRecordBackup), 0, sizeof(SystemRecordBackup));
}
