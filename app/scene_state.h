// The scene number, the kind of screen the game is in and the pending exit
// choice: the state that the sequencer, the screens and the reply router
// share.
#pragma once

#include <cstdint>

// The scene number; 0 = waiting for the open screen.
extern int SceneState;

// The kind of screen the game is in.
extern std::uint8_t ScreenMode;
constexpr std::uint8_t SCREEN_MODE_STARTUP = 0;
constexpr std::uint8_t SCREEN_MODE_TOP_MENU = 1;
constexpr std::uint8_t SCREEN_MODE_MAKING = 2;
constexpr std::uint8_t SCREEN_MODE_SEASON = 3;
constexpr std::uint8_t SCREEN_MODE_BEFORE_MATCH = 4;
constexpr std::uint8_t SCREEN_MODE_MATCH = 5;
constexpr std::uint8_t SCREEN_MODE_RESULT = 6;
constexpr std::uint8_t SCREEN_MODE_DAY_CHANGE = 7;
constexpr std::uint8_t SCREEN_MODE_RUN_DAY = 8;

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
