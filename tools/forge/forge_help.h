// The help page of the game folder, "help\index.htm", which the game menu's
// help command opens in the web browser. Shift-JIS, as the program's own
// HTML pages are.
#pragma once

#include <string>

namespace forge {

// The page's bytes.
std::string Help_PageBytes();

// Writes "<folder>/help/index.htm". false with the reason on failure.
bool Help_WriteFile(const std::string& folder, std::string* error);

}  // namespace forge
