// The settings screen: the seven settings of the game (music, announcer,
// explanations, match pace, sound effects, umpire voice, match speed) as
// rows of picture buttons, stored into the system record on OK, after
// which the music is checked against the sound devices and restarted.
#pragma once

#include <cstdint>

#include "app/shell/button_set.h"
#include "app/shell/shell_globals.h"
#include "data/system.h"
#include "media/dib.h"
#include "media/picture.h"
#include "platform/win_types.h"

constexpr int CONFIG_FRAME_ID = 8;
constexpr int CONFIG_CLIENT_ID = 8;
constexpr int CONFIG_SETTINGS = 7;

struct ConfigState {
  DibSurface surface;
  ImageView view{};
  Picture pictures[11];  // the wall and "Mk0_bt00.v12" .. "Mk0_bt09.v12"
  ButtonSet buttons[CONFIG_SETTINGS];
  std::int32_t values[CONFIG_SETTINGS] = {};
  std::int32_t hover[CONFIG_SETTINGS] = {-1, -1, -1, -1, -1, -1, -1};
};

// The holder of the open settings screen.
extern WindowHolder* ConfigHandles;

// The seven values as the system record holds them, and back: setting 2 is
// bit 4 of byte +0x99, whose other bits are kept.
void Config_ReadValues(const SystemRecord& system, std::int32_t values[CONFIG_SETTINGS]);
void Config_StoreValues(SystemRecord& system, const std::int32_t values[CONFIG_SETTINGS]);
// OK: the values stored, the game CD looked for again, the music mode
// checked against the devices; then the music is stopped for no music, or
// the piece that played starts again from its beginning under the new mode.
void Config_Commit(SystemRecord& system, const std::int32_t values[CONFIG_SETTINGS]);

int Config_Register();
// Opens the settings under parent into holder, or re-shows the open one;
// -1 when it cannot be made.
int Config_Create(WindowHolder* holder, HWND parent);
LRESULT CALLBACK Config_WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
