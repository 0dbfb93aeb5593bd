// The checker of a game folder's world: every file of "MasterEX" that the
// forge makes, held to the layouts the game reads and to the rules of the
// forged world (tools/forge/forge_rules.h), and the folders the game
// expects. File and folder names are matched without regard to case.
#pragma once

#include <string>
#include <vector>

namespace forge {

// Every problem found, one line each; empty when the folder passes.
std::vector<std::string> Check_World(const std::string& folder);

}  // namespace forge
