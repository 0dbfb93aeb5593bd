// The headers of the match screen and the substitutions that the shell
// reaches them through; the match window itself is matchui/match_window.h.
#pragma once

#include <cstdint>

#include "app/shell/command_enable.h"
#include "app/shell/shell_globals.h"
#include "data/person.h"
#include "data/school.h"
#include "matchui/kekka.h"
#include "matchui/match_orders.h"
#include "matchui/match_session.h"
#include "matchui/substitution_window.h"  // Siai_OpenSubstitution
#include "platform/win_types.h"

