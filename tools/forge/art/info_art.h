// The information cards' and screens' pictures (draw_info.cpp): the player
// and alumnus cards, the club-manager card and screen, the director screen
// with its practice-focus labels, the recruiting list's wall and the
// starting order's background, card place and list headings.
#pragma once

#include <string>
#include <vector>

#include "tools/forge/art/pictures.h"

namespace art {

void AddInfoPictures(std::vector<PictureMaker>& out);
// True for a picture of this set (the contact sheet of the shared set
// leaves them out).
bool InfoArt_IsInfoPicture(const std::string& path);
// Draws every picture of the set once and checks each label: it turns into
// CP932 and fits the box it is drawn in; the practice-item names are 26 and
// each fits its label frame. False with the faults listed in *report.
bool InfoArt_CheckWords(std::string* report);
// The frame of "kantoku_i\KS_Rnl0.V12" that shows practice item 1..26; -1
// for any other number.
int InfoArt_FocusFrame(int item);
// The player card's pages in the order basic, personal, batting, pitching,
// 306 x 141 (the card window of the meeting and the form change).
std::vector<Frame> InfoArt_CardPages();
// The lines a skill's name takes on its icon (UTF-8): at most three of at
// most four characters, split where the fewest words break and never
// against the Japanese line-breaking rules.
std::vector<std::string> InfoArt_SkillNameLines(const std::string& name);
// The contact sheet of the set.
bool WriteInfoSheet(const std::string& path);

}  // namespace art
