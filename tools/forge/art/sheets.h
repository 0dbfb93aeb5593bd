// Contact sheets of the drawn pictures, for review.
#pragma once

#include <string>

namespace art {

// Writes the sheets (PNG) into folder: "pictures-shared.png",
// "pictures-buttons.png", the portraits, screens, menus, figures and the
// message window's backgrounds and mood backdrops.
bool WriteSheets(const std::string& folder, std::string* error);

}  // namespace art
