// Entry points of the match screen and the substitutions that are not
// built yet; the match window itself is matchui/match_window.h.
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

// The match flow on the current match.
void Siai_SendNetSignal(int signal);
void Siai_SendOrderCommand();
void Siai_SendLineupBlock();
