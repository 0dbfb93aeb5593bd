// Entry points of the school, planning, command, information, title and
// ending screens that are not built yet. Each placeholder says so once on
// screen and returns, or writes the scene, that lets the game go on; the
// scene sequencer and the command dispatcher reach them through their call
// table (app/scene_calls.h).
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "screens/ending/farewell_step.h"
#include "screens/help.h"
#include "screens/making/practice_settings.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "data/tables.h"
#include "platform/win_types.h"

// Title, setup and ending screens.
// The title modes not built yet.
int Tournamentmode_Create(HWND parent);
int Datchgmode_Create(HWND parent, int slot);
int Sinjinsel_Create(HWND parent, int slot);
int ShortcutCfg_Create(WindowHolder* holder, HWND parent);
