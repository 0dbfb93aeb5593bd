// The scene sequencer: SceneState names the scene the game is in, and each
// call of Scene_RunStep (one per idle turn of the main loop) does the one
// thing that belongs to it and writes the next scene, 0 while it waits for
// the open screen. The sequencer is the only writer of the scene: screens
// ask for the scene that follows a wait through the screen host, the
// dispatcher and the reply router through Scene_Request.
#pragma once

#include <cstdint>

#include "app/shell/scene_ids.h"
#include "app/shell/scene_state.h"
#include "platform/win_types.h"

// The three plug-in scans of a day (0 morning, 1 evening, 2 next day), each
// running over the slots 0 to 249.
constexpr int PLUGIN_SLOTS = 250;
extern std::uint16_t PluginCursor[3];

// The counters of the evening notices.
struct NoticeCursorState {
  std::uint8_t scouting = 0;
  std::uint8_t recruit = 0;
  std::uint8_t recovery_kind = 0;  // 0 fatigue, 1 hospital stay over, 2 injury healed
  std::uint8_t recovery_counter = 0;
};
extern NoticeCursorState NoticeCursor;

// The frame of the data-transfer conversation of an internet match start.
extern HWND MatchWaitWindow;

// One step of the sequencer.
void Scene_RunStep();

// Sets the scene that the next step runs (a SceneId); ignored while the
// closing walk of a reset runs (Shell_IsClosingAllScreens).
void Scene_Request(int scene);

// Shows the data-transfer conversation of an internet match start and keeps
// its frame in MatchWaitWindow.
void Scene_ShowMatchWait();

// Back to the start data: the shortcut bar goes, the start system record,
// school people and recruits are read again, the MIDI window looks for the
// game CD again, the music mode is derived again, and every open screen but
// the data-select screen is closed (their holders are left as they are).
void Shell_ResetSession(HWND owner, int unused);
// The shortcut bar goes and every open screen but the data-select screen
// is closed.
void Shell_CloseAllScreens();
// Music off, the session reset, no menus, the top menu next.
void Shell_ReturnToTopMenu(HWND owner);
// Reads every other school of the user's prefecture from the game folder,
// rebuilds its lineup and rates it, and keeps the rated school record in
// the school database.
void Shell_RefreshPrefectureSchools();

// The music mode follows the devices: CD (0) becomes MIDI (1) when no MIDI
// device answered or DirectMusic took MIDI over; MIDI becomes none (2)
// without DirectSound.
void Shell_DeriveMusicMode();

// Resets the sequencer's own state (tests).
void Scene_ResetState();
