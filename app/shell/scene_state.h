// The scene number, the kind of screen the game is in and the pending exit
// choice: the state that the sequencer, the screens and the reply router
// share.
#pragma once

#include <cstdint>

#include "app/shell/command_enable.h"

// The scene number (a SceneId, app/shell/scene_ids.h); 0 = waiting for the
// open screen. Only the sequencer writes it; everyone else asks for a scene
// through the screen host.
extern int SceneState;

// The kind of screen the game is in (ScreenMode, kept with the command
// enabling): besides before a match (4), a match (5) and its result (6):
constexpr int SCREEN_MODE_STARTUP = 0;
constexpr int SCREEN_MODE_TOP_MENU = 1;
constexpr int SCREEN_MODE_MAKING = 2;
constexpr int SCREEN_MODE_SEASON = 3;
constexpr int SCREEN_MODE_DAY_CHANGE = 7;
constexpr int SCREEN_MODE_RUN_DAY = 8;

// The answer the exit and back-to-title questions wait for: 0 none, 1 quit,
// 2 back to the top menu.
extern std::uint8_t PendingExitAction;
constexpr std::uint8_t EXIT_ACTION_NONE = 0;
constexpr std::uint8_t EXIT_ACTION_QUIT = 1;
constexpr std::uint8_t EXIT_ACTION_TITLE = 2;

// Reply ids of the exit and back-to-title questions: their OK (132) and
// Cancel (133) come back to the NetLoop window with these in the high word.
constexpr int REPLY_CONFIRM_BACK_TO_TITLE = 1440;
constexpr int REPLY_CONFIRM_EXIT = 1450;

// The top menu's new-game item: the scene of the start of school creation.
int Scene_StartNewGame();
