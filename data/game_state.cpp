#include "data/game_state.h"

#include <cstring>

namespace {
GameState g_game;
}  // namespace

GameState& Game_State() { return g_game; }

SystemRecord SystemRecordBackup;

void Game_Reset() {
  std::memset(static_cast<void*>(&g_game), 0, sizeof(g_game));
  std::memset(static_cast<void*>(&SystemRecordBackup), 0, sizeof(SystemRecordBackup));
}
