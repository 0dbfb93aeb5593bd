// Contact sheets of the drawn pictures, for review.
#pragma once

#include <string>

namespace art {

// Writes the sheets (PNG) into folder: "pictures-shared.png",
// "pictures-buttons.png" and, once drawn, "pictures-portraits.png".
bool WriteSheets(const std::string& folder, std::string* error);
// The pitching view's figures (pictures-match-pitchers/batters/runners.png)
// into dir, which ends in a separator.
bool WritePitchingSheets(const std::string& dir);

}  // namespace art
