// The simulator's diagnostic report (--diag): how the pitches of a run
// were placed and answered, and how the catch draws went.
#pragma once

#include <string>

#include "match/diag.h"

namespace matchsim {

// `teamGames` scales the per team-game figures.
std::string Sim_DiagReport(const MatchDiagnostics& d, int teamGames);

}  // namespace matchsim
