// The tournament files of a new game folder: eight schools of the forged
// world, of varied strength and from different prefectures, each with a
// generated team, written into "Tnmt" as the game exports a school
// ("<month>-<day>--<hour>-<minute>.tnt") through the program's own
// school-file writer, so the tournament mode has entrants from the start.
// The entry table "t_mode.dat" is not written: it holds absolute paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/forge_world.h"

namespace forge {

constexpr int kTnmtFiles = 8;

// The file names of a seed, in writing order.
std::vector<std::string> Tnmt_FileNames(std::uint32_t seed);
// Writes the files of the world into folder's "Tnmt"; the name lists must
// already lie in "MasterEX". False with the reason when one cannot be
// written.
bool Tnmt_Write(const std::string& folder, const World& world, std::uint32_t seed, std::string* error);
// Reads every "*.tnt" of folder's "Tnmt" with the program's reader: each
// must read whole and hold a named school of a prefecture with a team;
// at least eight must be there, and no "t_mode.dat" in the folder. The
// findings, each naming its file.
std::vector<std::string> Tnmt_Check(const std::string& folder);

}  // namespace forge
