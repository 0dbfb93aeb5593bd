// The match screen's HUD, field-view panels and information-window
// pictures (draw_match_hud.cpp), and the check of their words.
#pragma once

#include <string>

namespace art {

// Draws every picture of the set once and checks each word drawn on them:
// it is in the captions file (tools/forge/data/match_captions.txt), turns
// into CP932 and fits the box it is drawn in; and every row of the file is
// drawn somewhere. False with the faults listed in *report.
bool MatchHud_CheckWords(std::string* report);

}  // namespace art
