// Entry points of screens not built yet: none is left. The headers below are
// the ones the callers of the former placeholders still take from here.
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

