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

// The whole game folder as the program reads it: the master data above,
// the picture archive "v12.fos" (every member unpacks; every picture the
// forge draws for the program is present, valid, and of the manifest's
// frame count and size), the wave archive "d_wave.pac"
// (every sound inside the file and a RIFF WAVE), the tunes of "MIDI", the
// ground maps of "mask", the script "script\mes.scr" and the plug-ins of
// "plugin" (whole, loadable, with their entry points). Each problem names
// its file; empty when the folder passes.
std::vector<std::string> Check_Game(const std::string& folder);

}  // namespace forge
