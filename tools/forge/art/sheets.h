// Contact sheets of the drawn pictures, for review.
#pragma once

#include <string>

namespace art {

// Writes the sheets (PNG) into folder: "pictures-shared.png",
// "pictures-buttons.png", the portraits, screens, menus, figures and the
// message window's backgrounds and mood backdrops.
bool WriteSheets(const std::string& folder, std::string* error);
// The pitching view's figures (pictures-match-pitchers/batters/runners.png)
// into dir, which ends in a separator.
bool WritePitchingSheets(const std::string& dir);

// The school map's sheets into dir (ending in '/'): "school-layout.png",
// "school-layout-detail.png",
// "school-map-frames.png", "school-maps.png", "school-figures.png".
bool WriteSchoolSheets(const std::string& dir);
// The daily report's and the calendar pictures' sheets into dir:
// "report-pictures.png", "event-pictures.png", "season-pictures.png".
bool WriteReportSheets(const std::string& dir);

}  // namespace art
