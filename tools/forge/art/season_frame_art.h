// The new members screen's pictures and the uniform-number and meeting
// sets it shares with the command screens (draw_season_frame.cpp).
#pragma once

#include <string>
#include <vector>

#include "tools/forge/art/pictures.h"

namespace art {

void AddSeasonFramePictures(std::vector<PictureMaker>& out);
// Draws every picture of the set once and checks each label: it turns into
// CP932 and fits the box it is drawn in. False with the faults in *report.
bool SeasonFrameArt_CheckWords(std::string* report);
// The contact sheet of the set.
bool WriteSeasonFrameSheet(const std::string& path);

}  // namespace art
