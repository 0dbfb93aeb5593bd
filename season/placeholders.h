// Entry points of the calendar, the events, the tournaments and the plug-in
// host that are not built yet. Each placeholder says so once on screen and
// returns what lets the day go on; the scene sequencer reaches them through
// its call table (app/scene_calls.h).
#pragma once

#include <cstdint>

#include "app/shell/shell_globals.h"
#include "data/person.h"
#include "data/school.h"
#include "data/system.h"
#include "platform/win_types.h"
#include "season/plugin_host.h"  // the plug-in host, once a placeholder here

// The message window the day's schedule run opened for one of its notices
// (reply ids 1, 2, 3); the sequencer closes its frame and the reply router
// forgets it.
extern HWND DayNoticeWindow;

int Tnmt_ShowTable(WindowHolder* holder, HWND parent, SchoolRecord* school, DirectorRecord* director);
