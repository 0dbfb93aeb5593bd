// Contact sheets of the drawn pictures, for review.
#pragma once

#include <string>

namespace art {

// Writes the sheets (PNG) into folder: "pictures-shared.png",
// "pictures-buttons.png" and, once drawn, "pictures-portraits.png".
bool WriteSheets(const std::string& folder, std::string* error);

// The school map's sheets into dir (ending in '/'): "school-layout.png",
// "school-layout-detail.png",
// "school-map-frames.png", "school-maps.png", "school-figures.png".
bool WriteSchoolSheets(const std::string& dir);

}  // namespace art
